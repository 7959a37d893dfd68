/*
 * Hands players the installed engine, or a default built the first time it is needed. That choice
 * is made once and the engine is kept from then on, so later changes to the environment variables
 * have no effect.
 */
#include "platform/media/MediaEngine.h"

#include "platform/media/MpvEngine.h"
#include "platform/media/SimMediaEngine.h"

#include <cstdlib>
#include <cstring>

namespace {

TMediaEngine* g_engine = nullptr;

TMediaEngine& DefaultEngine()
{
  static TMediaEngine* engine = [] () -> TMediaEngine* {
    const char* choice = std::getenv("ORVA_MEDIA_ENGINE");
    if (!(choice && std::strcmp(choice, "sim") == 0) && TMpvEngine::Available()) {
      const char* out = std::getenv("ORVA_AUDIO_OUT");
      return new TMpvEngine(out ? out : "");
    }
    return new TSimMediaEngine;
  }();
  return *engine;
}

}  // namespace

TMediaEngine& MediaEngine()
{
  return g_engine ? *g_engine : DefaultEngine();
}

void SetMediaEngine(TMediaEngine* engine)
{
  g_engine = engine;
}
