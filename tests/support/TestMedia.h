#pragma once
// Media of the test world: generated WAV files and the simulated media engine installed for one
// test.
#include "platform/media/SimMediaEngine.h"

#include <string>

// Writes a mono PCM WAV of ms milliseconds (a 440 Hz tone) to a host path; returns the path.
std::string MakeToneWave(const std::string& hostPath, int ms, int samplesPerSec = 8000, int bits = 16);

// The simulated engine, installed while the scope lives.
class SimMediaScope {
public:
  SimMediaScope();
  ~SimMediaScope();
  SimMediaScope(const SimMediaScope&) = delete;
  SimMediaScope& operator=(const SimMediaScope&) = delete;
  TSimMediaEngine& Engine() { return engine_; }

private:
  TSimMediaEngine engine_;
};
