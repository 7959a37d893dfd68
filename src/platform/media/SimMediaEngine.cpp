/*
 * Plays and records by arithmetic on the clock, without moving any sound. A channel gets the facts
 * of its source from Lookup; Play then notes a start, a stop and a clock reading, from which
 * PositionMs works out where it is, and one scheduled call ends the play and reports OnEnd. Load
 * has to succeed before Play does anything. The recorder likewise makes its samples on demand from
 * the time elapsed. Both refer back to the engine that made them for its settings.
 */
#include "platform/media/SimMediaEngine.h"

#include "platform/fs/DrivesCd.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/Clock.h"

#include <algorithm>
#include <cmath>

namespace {

class TSimChannel : public TPlaybackChannel {
public:
  explicit TSimChannel(TSimMediaEngine& engine) : engine_(engine), engineAlive_(engine.Alive()) {}
  ~TSimChannel() override { CancelEnd(); }

  bool Load(const std::string& source, std::string& error) override
  {
    // Unloading first means that a failed load leaves the channel empty, not on its old source.
    Unload();
    TSimMediaEngine::TSimMedia media;
    if (!engine_.Lookup(source, media)) {
      error = "cannot open " + source;
      return false;
    }
    engine_.CountLoad();
    media_ = media;
    loaded_ = true;
    return true;
  }

  void Unload() override
  {
    CancelEnd();
    loaded_ = false;
    playing_ = false;
    pos_ = 0;
    media_ = {};
  }

  bool Loaded() const override { return loaded_; }
  double LengthMs() override { return media_.LengthMs; }
  double FramesPerSecond() override { return media_.FramesPerSecond; }
  bool HasVideo() override { return media_.Width > 0 && media_.Height > 0; }
  int VideoWidth() override { return media_.Width; }
  int VideoHeight() override { return media_.Height; }

  bool Play(double fromMs, double toMs) override
  {
    if (!loaded_)
      return false;
    engine_.CountPlay();
    if (engine_.TakeStartFailure())
      return false;
    HoldPosition();
    // A negative or too distant end means the end of the medium. An end before the start gives a
    // play of no length, whose OnEnd still comes through the scheduler.
    if (toMs < 0 || toMs > media_.LengthMs)
      toMs = media_.LengthMs;
    pos_ = std::clamp(fromMs, 0.0, media_.LengthMs);
    to_ = std::max(toMs, pos_);
    playing_ = true;
    clock_ = &Clock();
    // The anchor lies ahead by the start delay. Playing 2000 to 5000 with a delay of 100 schedules
    // the end after 3100 ms, and 600 ms after the command PositionMs gives 2000 + 500 = 2500.
    // Rounding up keeps the end from coming before the position reaches it.
    anchor_ = Clock().Milliseconds() + engine_.StartDelayMs();
    const auto due = static_cast<std::int64_t>(std::ceil(to_ - pos_)) + engine_.StartDelayMs();
    endId_ = Clock().Schedule(due, [this] {
      // The state is settled before OnEnd runs, so a handler that calls Play again finds a stopped
      // channel and no id of a call that has already fired.
      endId_ = 0;
      pos_ = to_;
      playing_ = false;
      if (OnEnd)
        OnEnd();
    });
    return true;
  }

  void Pause() override { HoldPosition(); }

  void Seek(double ms) override
  {
    HoldPosition();
    pos_ = std::clamp(ms, 0.0, media_.LengthMs);
  }

  double PositionMs() override
  {
    if (!playing_)
      return pos_;
    // Negative during the start delay; the clamp below then holds the position at the start.
    const double run = static_cast<double>(Clock().Milliseconds() - anchor_);
    return std::min(to_, pos_ + std::max(0.0, run));
  }

  bool Playing() override { return playing_; }
  void SetGain(double gain) override
  {
    if (!engineAlive_.expired())
      engine_.NoteGain(gain);
  }
  void SetVideoSink(std::function<void(const QImage&)>, int, int) override {}

private:
  void HoldPosition()
  {
    // PositionMs must be read while playing_ is still true; afterwards it returns only the stored
    // start position.
    if (playing_)
      pos_ = PositionMs();
    playing_ = false;
    CancelEnd();
  }

  void CancelEnd()
  {
    // An id means something only to the clock that issued it, so the clock remembered by Play is
    // asked, and only while it still exists.
    if (endId_ && ClockAlive(clock_))
      clock_->Cancel(endId_);
    endId_ = 0;
  }

  TSimMediaEngine& engine_;
  std::weak_ptr<bool> engineAlive_;
  TSimMediaEngine::TSimMedia media_;
  bool loaded_ = false;
  bool playing_ = false;
  double pos_ = 0;
  double to_ = 0;
  std::int64_t anchor_ = 0;
  TScheduleId endId_ = 0;
  TClock* clock_ = &Clock();
};

// Captures a quiet 440 Hz tone for as long as the clock says it records.
class TSimRecorder : public TRecorder {
public:
  explicit TSimRecorder(TSimMediaEngine& engine) : engine_(engine) {}

  bool Start(const TWaveFormat& format, std::string& error) override
  {
    // A zero BlockAlign is refused because Capture divides by it.
    if (engine_.RecordingFails() || format.BlockAlign == 0) {
      error = "no capture device";
      return false;
    }
    format_ = format;
    started_ = Clock().Milliseconds();
    recording_ = true;
    samples_.clear();
    return true;
  }

  void Stop() override
  {
    if (!recording_)
      return;
    // The last stretch has to be added here: once recording_ is false, Samples() returns what is
    // stored and adds nothing.
    Capture();
    recording_ = false;
  }

  bool Recording() const override { return recording_; }

  std::string Samples() override
  {
    if (recording_)
      Capture();
    return samples_;
  }

private:
  // Appends the frames due since the last call. At 8000 Hz a call after 250 ms brings the total to
  // 2000 frames, and one after 300 ms adds 400 more. The sine is computed from the frame number
  // since the start, so the pieces join without a jump.
  void Capture()
  {
    const std::int64_t elapsed = Clock().Milliseconds() - started_;
    const std::uint64_t frames = static_cast<std::uint64_t>(elapsed) * format_.SamplesPerSec / 1000;
    const std::uint64_t have = samples_.size() / format_.BlockAlign;
    for (std::uint64_t i = have; i < frames; ++i) {
      const double v = 0.25 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / format_.SamplesPerSec);
      for (int c = 0; c < format_.Channels; ++c) {
        if (format_.BitsPerSample == 16) {
          const auto s = static_cast<std::int16_t>(v * 32767);
          samples_ += static_cast<char>(s & 0xFF);
          samples_ += static_cast<char>((s >> 8) & 0xFF);
        } else {
          samples_ += static_cast<char>(static_cast<int>(128 + v * 127));
        }
      }
    }
  }

  TSimMediaEngine& engine_;
  TWaveFormat format_;
  std::int64_t started_ = 0;
  bool recording_ = false;
  std::string samples_;
};

}  // namespace

std::unique_ptr<TPlaybackChannel> TSimMediaEngine::NewChannel()
{
  return std::make_unique<TSimChannel>(*this);
}

std::unique_ptr<TRecorder> TSimMediaEngine::NewRecorder()
{
  return std::make_unique<TSimRecorder>(*this);
}

// A source marked to fail wins over its table entry, and the table wins over discs and files. When
// this returns false, media is left as it was.
bool TSimMediaEngine::Lookup(const std::string& source, TSimMedia& media)
{
  if (failLoads_.count(source))
    return false;
  auto it = table_.find(source);
  if (it != table_.end()) {
    media = it->second;
    return true;
  }
  // A disc address plays the whole disc from the start of its first track, as the real engine
  // plays it: its length comes from the disc's table of contents.
  static const std::string disc = "cdda://";
  if (source.compare(0, disc.size(), disc) == 0) {
    TCdToc toc;
    std::string error;
    if (!ReadCdToc(source.substr(disc.size()), toc, error) || toc.Tracks.empty())
      return false;
    media = TSimMedia();
    // A CD runs at 75 sectors a second: a first track at sector 150 and a lead-out at 27150 give
    // 27000 sectors, or 360000 ms.
    media.LengthMs =
        (static_cast<double>(toc.LeadOutSector) - toc.Tracks.front().StartSector) * 1000.0 / 75.0;
    return true;
  }
  TWaveFileInfo info;
  if (!ReadWaveFileInfo(source, info))
    return false;
  media = TSimMedia();
  media.LengthMs = static_cast<double>(info.LengthMs);
  return true;
}

bool TSimMediaEngine::ProbeLengthMs(const std::string& hostPath, double& ms)
{
  TSimMedia media;
  if (!Lookup(hostPath, media))
    return false;
  ms = media.LengthMs;
  return true;
}

// Uses up one planned failure per call: after FailNextStarts(2) two plays of a loaded channel fail
// and the third starts.
bool TSimMediaEngine::TakeStartFailure()
{
  if (failStarts_ <= 0)
    return false;
  --failStarts_;
  return true;
}
