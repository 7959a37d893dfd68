#pragma once
// A PulseAudio daemon of a test's own, with a null sink whose monitor is the source recordings
// capture from (PULSE_SERVER and PULSE_SOURCE point at it while it lives); and an engine that
// plays through the simulated device and records through PulseAudio.
#include "platform/media/SimMediaEngine.h"

#include <string>
#include <sys/types.h>

class PulseRecordingEngine : public TSimMediaEngine {
public:
  std::unique_ptr<TRecorder> NewRecorder() override;
};

// Ready() once the daemon takes connections (up to ten seconds); Why() says why not.
class PulseDaemon {
public:
  PulseDaemon();
  ~PulseDaemon();
  PulseDaemon(const PulseDaemon&) = delete;
  PulseDaemon& operator=(const PulseDaemon&) = delete;
  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }

private:
  std::string Log() const;
  std::string dir_;
  pid_t pid_ = 0;
  bool ready_ = false;
  std::string why_;
};
