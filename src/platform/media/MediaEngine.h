#pragma once
// The engines behind the media player: a playback channel plays one source at a time between two
// times of that source; a recorder captures samples at a wave format. The real engine sits on
// libmpv and PulseAudio; the simulated one runs on the clock's scheduler, for tests and for
// machines where the real one cannot start. Everything a channel reports reaches its owner on the
// user-interface thread.
#include "platform/media/MediaTypes.h"

#include <functional>
#include <memory>
#include <string>

class QImage;

class TPlaybackChannel {
public:
  virtual ~TPlaybackChannel() = default;

  // Opens a source (a host file, or a disc address the engine knows). False with a reason when
  // it cannot be played; the channel then has no source.
  virtual bool Load(const std::string& source, std::string& error) = 0;
  virtual void Unload() = 0;
  virtual bool Loaded() const = 0;

  virtual double LengthMs() = 0;
  virtual double FramesPerSecond() = 0;  // 0 when the source has no frame rate
  virtual bool HasVideo() = 0;
  virtual int VideoWidth() = 0;
  virtual int VideoHeight() = 0;

  // Starts playing at fromMs and stops by itself at toMs (negative: the end of the source),
  // calling OnEnd. False when the start failed; the channel then stays where it was.
  virtual bool Play(double fromMs, double toMs) = 0;
  // Holds the position (the rest of a play is forgotten).
  virtual void Pause() = 0;
  // Moves to a time without playing.
  virtual void Seek(double ms) = 0;
  virtual double PositionMs() = 0;
  virtual bool Playing() = 0;
  // Where the source really stood when the last play stopped at its end (the reported position
  // is then the end itself); for measuring how exactly ends are kept.
  virtual double LastStopMs() { return PositionMs(); }

  // Amplitude factor 0..1.
  virtual void SetGain(double gain) = 0;
  // Video frames of size w x h go to the sink while one is set (w, h of 0: the natural size).
  virtual void SetVideoSink(std::function<void(const QImage&)> sink, int w, int h) = 0;

  // A play reached its end.
  std::function<void()> OnEnd;
  // Playing failed after it had started.
  std::function<void()> OnFailure;
};

class TRecorder {
public:
  virtual ~TRecorder() = default;
  // Starts capturing; false with a reason when no capture device opens at this format.
  virtual bool Start(const TWaveFormat& format, std::string& error) = 0;
  virtual void Stop() = 0;
  virtual bool Recording() const = 0;
  // The samples captured so far, as the bytes of a PCM data chunk.
  virtual std::string Samples() = 0;
};

class TMediaEngine {
public:
  virtual ~TMediaEngine() = default;
  virtual const char* Name() const = 0;
  virtual std::unique_ptr<TPlaybackChannel> NewChannel() = 0;
  virtual std::unique_ptr<TRecorder> NewRecorder() = 0;
  // The playing time of a host file without opening a channel for it; false when unknown.
  virtual bool ProbeLengthMs(const std::string& hostPath, double& ms) = 0;
  // Whether another program holds the CD drive of this letter so that it cannot be opened for us
  // alone. Real drives are shared here (reading a disc locks nobody out), so only an engine that
  // simulates drives says yes.
  virtual bool CdDriveInUse(char /*letter*/) { return false; }
};

// The engine players open their devices on: the one a test or the start-up installed, else libmpv
// when it starts here (with the null audio output when no sound device exists), else the
// simulated engine. ORVA_MEDIA_ENGINE=sim chooses the simulated one; ORVA_AUDIO_OUT names mpv's
// audio outputs ("null" on machines without sound).
TMediaEngine& MediaEngine();
// Installs an engine (nullptr: back to the default). The installer keeps ownership.
void SetMediaEngine(TMediaEngine* engine);
