#pragma once
// The real engine: libmpv plays files and audio CDs (one mpv instance per channel, exact seeks,
// the end of a play watched by a thread of the channel that pauses mpv on time), PulseAudio's
// simple API records. mpv's own threads never run system code: what they report is handed to
// the user-interface thread as a queued call on the clock's scheduler.
#include "platform/media/MediaEngine.h"

class TMpvEngine : public TMediaEngine {
public:
  // audioOut: mpv's audio-output list ("null" for a machine without sound); empty: the default
  // outputs with the null output as the last resort.
  explicit TMpvEngine(std::string audioOut = std::string());
  const char* Name() const override { return "mpv"; }
  std::unique_ptr<TPlaybackChannel> NewChannel() override;
  std::unique_ptr<TRecorder> NewRecorder() override;
  bool ProbeLengthMs(const std::string& hostPath, double& ms) override;

  const std::string& AudioOut() const { return audioOut_; }
  // Whether libmpv can be started in this process at all.
  static bool Available();

private:
  std::string audioOut_;
};
