#include "platform/media/MpvEngine.h"
#include "platform/media/PulseRecorder.h"

#include "platform/media/WaveFile.h"
#include "platform/sys/Clock.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>


namespace {

using SteadyClock = std::chrono::steady_clock;

mpv_handle* CreateMpv(const std::string& audioOut, bool withVideo)
{
  // libmpv refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* h = mpv_create();
  if (!h)
    return nullptr;
  const std::pair<const char*, const char*> options[] = {
    {"config", "no"},          {"terminal", "no"},       {"idle", "yes"},
    {"pause", "yes"},          {"keep-open", "always"},  {"hr-seek", "yes"},
    {"hr-seek-framedrop", "no"}, {"audio-buffer", "0.05"}, {"ao-null-buffer", "0.05"},
    {"input-default-bindings", "no"}, {"input-vo-keyboard", "no"}, {"osc", "no"},
    {"load-scripts", "no"},    {"ytdl", "no"},           {"audio-display", "no"},
    {"sub-auto", "no"},        {"audio-file-auto", "no"}, {"resume-playback", "no"},
    {"vo", withVideo ? "libmpv" : "null"},
  };
  for (const auto& o : options)
    mpv_set_option_string(h, o.first, o.second);
  mpv_set_option_string(h, "ao", audioOut.empty() ? "pulse,alsa,null" : audioOut.c_str());
  if (mpv_initialize(h) < 0) {
    mpv_terminate_destroy(h);
    return nullptr;
  }
  return h;
}

class TMpvChannel : public TPlaybackChannel {
public:
  explicit TMpvChannel(std::string audioOut) : audioOut_(std::move(audioOut)), alive_(std::make_shared<bool>(true))
  {
    watcher_ = std::thread([this] { WatchEnds(); });
  }

  ~TMpvChannel() override
  {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    cv_.notify_all();
    watcher_.join();
    DestroyMpv();
    alive_.reset();
  }

  bool Load(const std::string& source, std::string& error) override
  {
    Unload();
    if (!h_ || withVideo_ != static_cast<bool>(sink_)) {
      DestroyMpv();
      if (!CreateInstance()) {
        error = "libmpv does not start";
        return false;
      }
    }
    source_ = source;
    disc_ = source.compare(0, 7, "cdda://") == 0;
    // The end of the last play would cut the new source short.
    GiveEnd(-1);
    const char* cmd[] = {"loadfile", source.c_str(), "replace", nullptr};
    if (mpv_command(h_, cmd) < 0) {
      error = "cannot load " + source;
      return false;
    }
    const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
    // The end of the file that was stopped before this one may still be queued: only the end of
    // this load's own entry says that it failed.
    std::int64_t entry = -1;
    while (SteadyClock::now() < deadline) {
      mpv_event* ev = mpv_wait_event(h_, 0.5);
      if (ev->event_id == MPV_EVENT_START_FILE) {
        entry = static_cast<mpv_event_start_file*>(ev->data)->playlist_entry_id;
        continue;
      }
      if (ev->event_id == MPV_EVENT_FILE_LOADED) {
        loaded_ = true;
        ReadFacts();
        WaitForRestart();
        return true;
      }
      if (ev->event_id == MPV_EVENT_END_FILE) {
        auto* end = static_cast<mpv_event_end_file*>(ev->data);
        if (entry < 0 || end->playlist_entry_id != entry)
          continue;
        error = end->reason == MPV_END_FILE_REASON_ERROR ? mpv_error_string(end->error) : "no media";
        return false;
      }
    }
    error = "timed out opening " + source;
    return false;
  }

  void Unload() override
  {
    Disarm();
    if (h_ && loaded_) {
      const char* cmd[] = {"stop", nullptr};
      mpv_command(h_, cmd);
    }
    loaded_ = false;
    Unfreeze();
    lengthMs_ = fps_ = 0;
    width_ = height_ = 0;
  }

  bool Loaded() const override { return loaded_; }
  double LengthMs() override { return lengthMs_; }
  double FramesPerSecond() override { return fps_; }
  bool HasVideo() override { return width_ > 0 && height_ > 0; }
  int VideoWidth() override { return width_; }
  int VideoHeight() override { return height_; }

  bool Play(double fromMs, double toMs) override
  {
    if (!loaded_)
      return false;
    Disarm();
    SetPause(true);
    // mpv learns an audio CD's length only as it reads the disc: a range of a disc comes from its
    // table of contents, and the end of the disc stops a play all the same.
    if (toMs < 0)
      toMs = disc_ ? 1e12 : lengthMs_;
    else if (!disc_ && toMs > lengthMs_)
      toMs = lengthMs_;
    if (fromMs < 0)
      fromMs = 0;
    Unfreeze();
    // mpv stops itself on the sample of the end, which no watch of its position can match: its
    // position comes only every 40 ms or so. A range without length, or with no end at all (a
    // whole disc), is left to the watcher.
    const bool given = toMs > fromMs && toMs < 1e12 && GiveEnd(toMs / 1000.0);
    if (!given)
      GiveEnd(-1);
    if (!SeekAndWait(fromMs))
      return false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      endSec_ = toMs / 1000.0;
      endGiven_ = given;
      armed_ = true;
      ++serial_;
    }
    cv_.notify_all();
    if (!SetPause(false)) {
      Disarm();
      return false;
    }
    return true;
  }

  // The position is held where mpv stood when it paused: mpv's own reading may still move on a
  // little while its audio output settles.
  void Pause() override
  {
    double held = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      double pos = 0;
      if (armed_ && EstimatePositionLocked(pos))
        held = std::max(0.0, pos * 1000.0);
    }
    Disarm();
    if (!loaded_)
      return;
    SetPause(true);
    if (held >= 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      frozenMs_ = held;
    }
  }

  double LastStopMs() override
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopMs_;
  }

  void Seek(double ms) override
  {
    Pause();
    Unfreeze();
    if (loaded_) {
      // A time past the last play's end would otherwise count as the end of the source.
      GiveEnd(-1);
      SeekAndWait(ms < 0 ? 0 : ms);
    }
  }

  double PositionMs() override
  {
    if (!loaded_)
      return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    if (frozenMs_ >= 0)
      return frozenMs_;
    double pos = 0;
    if (!EstimatePositionLocked(pos))
      return 0;
    return std::max(0.0, pos * 1000.0);
  }

  bool Playing() override
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return armed_;
  }

  void SetGain(double gain) override
  {
    gain_ = gain;
    if (h_) {
      // mpv's volume is cubic: 100 x cube root gives the amplitude factor asked for.
      double volume = 100.0 * std::cbrt(std::max(0.0, std::min(1.0, gain)));
      mpv_set_property(h_, "volume", MPV_FORMAT_DOUBLE, &volume);
    }
  }

  void SetVideoSink(std::function<void(const QImage&)> sink, int w, int h) override
  {
    sink_ = std::move(sink);
    sinkWidth_ = w;
    sinkHeight_ = h;
    // A video loaded while nobody showed it has no video output, and mpv cannot give it one
    // later: it is opened again with one, where it stood, playing on to the same end if it
    // played (a window that shows its video only after the file was opened, such as the monitor
    // coming up on an exercise).
    if (sink_ && !withVideo_ && loaded_ && HasVideo())
      ReopenWithVideo();
    if (sink_ && render_)
      Post([this] { Render(true); });
  }

private:
  void ReopenWithVideo()
  {
    const std::string source = source_;
    const double at = PositionMs();
    bool playing;
    double endMs;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      playing = armed_;
      endMs = endSec_ * 1000.0;
    }
    std::string error;
    if (!Load(source, error)) {
      // Reported as a play that failed, after the command that set the display has returned.
      Post([this] {
        if (OnFailure)
          OnFailure();
      });
      return;
    }
    if (playing)
      Play(at, endMs);
    else
      Seek(at);
  }

  // Hands work from mpv's or the watcher's thread to the user-interface thread; it is dropped
  // when the channel is gone by then (channels are destroyed on that thread too).
  void Post(std::function<void()> work)
  {
    std::weak_ptr<bool> alive = alive_;
    Clock().PostFromAnyThread([alive, work] {
      if (!alive.expired())
        work();
    });
  }

  bool CreateInstance()
  {
    withVideo_ = static_cast<bool>(sink_);
    h_ = CreateMpv(audioOut_, withVideo_);
    if (!h_)
      return false;
    mpv_set_wakeup_callback(h_, &TMpvChannel::Wakeup, this);
    if (withVideo_) {
      mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
      };
      if (mpv_render_context_create(&render_, h_, params) < 0)
        render_ = nullptr;
      else
        mpv_render_context_set_update_callback(render_, &TMpvChannel::RenderUpdate, this);
    }
    SetGain(gain_);
    return true;
  }

  void DestroyMpv()
  {
    Disarm();
    if (render_) {
      mpv_render_context_free(render_);
      render_ = nullptr;
    }
    if (h_) {
      mpv_handle* h = h_;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        h_ = nullptr;
      }
      mpv_terminate_destroy(h);
    }
    loaded_ = false;
  }

  // Called on an mpv thread: only hand the work to the user-interface thread.
  static void Wakeup(void* self)
  {
    auto* ch = static_cast<TMpvChannel*>(self);
    if (!ch->wakeQueued_.exchange(true))
      ch->Post([ch] { ch->DrainEvents(); });
  }

  static void RenderUpdate(void* self)
  {
    auto* ch = static_cast<TMpvChannel*>(self);
    if (!ch->renderQueued_.exchange(true))
      ch->Post([ch] { ch->Render(false); });
  }

  void DrainEvents()
  {
    wakeQueued_ = false;
    while (h_) {
      mpv_event* ev = mpv_wait_event(h_, 0);
      if (ev->event_id == MPV_EVENT_NONE)
        break;
      if (ev->event_id == MPV_EVENT_END_FILE) {
        auto* end = static_cast<mpv_event_end_file*>(ev->data);
        if (end->reason == MPV_END_FILE_REASON_ERROR && loaded_) {
          Disarm();
          loaded_ = false;
          if (OnFailure)
            OnFailure();
        }
      } else if (ev->event_id == MPV_EVENT_VIDEO_RECONFIG) {
        ReadVideoSize();
      }
    }
  }

  void Render(bool force)
  {
    renderQueued_ = false;
    if (!render_)
      return;
    const std::uint64_t flags = mpv_render_context_update(render_);
    if (!(flags & MPV_RENDER_UPDATE_FRAME) && !force)
      return;
    if (!sink_)
      return;
    int size[2] = {sinkWidth_ > 0 ? sinkWidth_ : width_, sinkHeight_ > 0 ? sinkHeight_ : height_};
    if (size[0] <= 0 || size[1] <= 0)
      return;
    QImage frame(size[0], size[1], QImage::Format_RGBX8888);
    std::size_t stride = static_cast<std::size_t>(frame.bytesPerLine());
    char format[] = "rgb0";
    mpv_render_param params[] = {
      {MPV_RENDER_PARAM_SW_SIZE, size},
      {MPV_RENDER_PARAM_SW_FORMAT, format},
      {MPV_RENDER_PARAM_SW_STRIDE, &stride},
      {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
      {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) >= 0)
      sink_(frame);
  }

  void ReadFacts()
  {
    double v = 0;
    lengthMs_ = mpv_get_property(h_, "duration", MPV_FORMAT_DOUBLE, &v) >= 0 ? v * 1000.0 : 0;
    fps_ = mpv_get_property(h_, "container-fps", MPV_FORMAT_DOUBLE, &v) >= 0 ? v : 0;
    ReadVideoSize();
  }

  void ReadVideoSize()
  {
    std::int64_t w = 0, h = 0;
    if (mpv_get_property(h_, "current-tracks/video/demux-w", MPV_FORMAT_INT64, &w) < 0 ||
        mpv_get_property(h_, "current-tracks/video/demux-h", MPV_FORMAT_INT64, &h) < 0) {
      w = h = 0;
      mpv_get_property(h_, "width", MPV_FORMAT_INT64, &w);
      mpv_get_property(h_, "height", MPV_FORMAT_INT64, &h);
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
  }

  // Where mpv is to stop by itself (seconds of the source; negative: nowhere before the end).
  bool GiveEnd(double sec)
  {
    if (!h_)
      return false;
    const std::string value = sec < 0 ? std::string("none") : std::to_string(sec);
    return mpv_set_property_string(h_, "end", value.c_str()) >= 0;
  }

  bool SetPause(bool pause)
  {
    int flag = pause ? 1 : 0;
    return mpv_set_property(h_, "pause", MPV_FORMAT_FLAG, &flag) >= 0;
  }

  // Seeks exactly and waits until mpv has arrived, so that the end watcher never sees the
  // position of the play before.
  bool SeekAndWait(double ms)
  {
    const std::string target = std::to_string(ms / 1000.0);
    const char* cmd[] = {"seek", target.c_str(), "absolute+exact", nullptr};
    if (mpv_command(h_, cmd) < 0)
      return false;
    const auto deadline = SteadyClock::now() + std::chrono::seconds(2);
    while (SteadyClock::now() < deadline) {
      mpv_event* ev = mpv_wait_event(h_, 0.1);
      if (ev->event_id == MPV_EVENT_PLAYBACK_RESTART)
        return true;
      if (ev->event_id == MPV_EVENT_END_FILE) {
        loaded_ = false;
        return false;
      }
    }
    return false;
  }

  // The first restart after loading, so that a later seek waits for its own.
  void WaitForRestart()
  {
    const auto deadline = SteadyClock::now() + std::chrono::seconds(2);
    while (SteadyClock::now() < deadline) {
      mpv_event* ev = mpv_wait_event(h_, 0.1);
      if (ev->event_id == MPV_EVENT_PLAYBACK_RESTART || ev->event_id == MPV_EVENT_END_FILE)
        return;
    }
  }

  // mpv renews its position only when it feeds the audio output (every 40 ms or so), but each
  // new value is exact when it comes. Between two values the position is the last one plus the
  // time since it came, once the play has been seen to move. Called with the mutex held.
  bool EstimatePositionLocked(double& pos)
  {
    if (!h_ || mpv_get_property(h_, "time-pos", MPV_FORMAT_DOUBLE, &pos) < 0)
      return false;
    const auto now = SteadyClock::now();
    if (pos != seenPos_) {
      seenMoved_ = seenPos_ >= 0 && armed_;
      lastPos_ = seenPos_;
      lastAt_ = seenAt_;
      seenPos_ = pos;
      seenAt_ = now;
    }
    if (seenMoved_ && armed_) {
      if (endGiven_ && seenPos_ >= endSec_ - 0.0005 && lastPos_ >= 0 &&
          lastPos_ < endSec_ - 0.0005) {
        // mpv says it is at the end as soon as its last samples are on their way out: they are
        // heard from the reading before on.
        const double since = std::chrono::duration<double>(now - lastAt_).count();
        pos = lastPos_ + since;
      } else {
        const double since = std::chrono::duration<double>(now - seenAt_).count();
        pos = seenPos_ + std::min(since, 0.05);
      }
      if (endGiven_)
        pos = std::min(pos, endSec_);
    }
    return true;
  }

  void Unfreeze()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    frozenMs_ = -1;
    seenPos_ = lastPos_ = -1;
    seenMoved_ = false;
  }

  void Disarm()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
    ++serial_;
    cv_.notify_all();
  }

  // The end watcher: sleeps until shortly before the end of the play, reads the position again
  // and pauses mpv the moment it is reached. The end is then reported on the user-interface
  // thread.
  void WatchEnds()
  {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      cv_.wait(lock, [this] { return quit_ || armed_; });
      if (quit_)
        return;
      const std::uint64_t serial = serial_;
      const double endSec = endSec_;
      // mpv is asked under the lock, so that the instance cannot go away meanwhile.
      double pos = 0;
      int eof = 0;
      const bool havePos = EstimatePositionLocked(pos);
      if (h_)
        mpv_get_property(h_, "eof-reached", MPV_FORMAT_FLAG, &eof);
      const double remain = havePos ? endSec - pos : 0.01;
      // When mpv keeps the end itself, the end is there once mpv has stopped and its last
      // samples have been heard; the watcher only steps in should mpv run on past it.
      // A source that ends a little before the range does stops moving short of it.
      const bool still =
          std::chrono::duration<double>(SteadyClock::now() - seenAt_).count() > 0.3;
      const bool ended = endGiven_
                             ? (eof && (remain <= 0.0003 || still)) || seenPos_ > endSec + 0.1
                             : eof || remain <= 0.0003;
      if (ended) {
        int flag = 1;
        if (h_) {
          mpv_set_property(h_, "pause", MPV_FORMAT_FLAG, &flag);
          double stopped = 0;
          stopMs_ = mpv_get_property(h_, "time-pos", MPV_FORMAT_DOUBLE, &stopped) >= 0 ? stopped * 1000.0 : -1;
        }
        // The play stopped at its end, as far as anyone asks: a stop a moment late (a busy
        // machine) does not move the reported position past it.
        frozenMs_ = endSec * 1000.0;
        if (serial == serial_ && armed_) {
          armed_ = false;
          Post([this, serial] { DeliverEnd(serial); });
        }
        continue;
      }
      // Sleep most of the way, then watch closely, so that each new reading of mpv is seen
      // within a millisecond of its coming.
      double wait = remain > 0.07 ? remain - 0.06 : std::min(remain, 0.001);
      wait = std::min(wait, 0.1);
      cv_.wait_for(lock, std::chrono::duration<double>(wait), [&] { return quit_ || serial_ != serial; });
    }
  }

  void DeliverEnd(std::uint64_t serial)
  {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (serial != serial_)
        return;  // another command came first
    }
    if (OnEnd)
      OnEnd();
  }

  std::string audioOut_;
  mpv_handle* h_ = nullptr;
  mpv_render_context* render_ = nullptr;
  bool withVideo_ = false;
  std::shared_ptr<bool> alive_;
  std::atomic<bool> wakeQueued_{false};
  std::atomic<bool> renderQueued_{false};
  bool loaded_ = false;
  std::string source_;  // the source loaded last
  bool disc_ = false;  // the source is an audio CD (cdda://)
  double lengthMs_ = 0;
  double fps_ = 0;
  int width_ = 0;
  int height_ = 0;
  double gain_ = 1.0;
  std::function<void(const QImage&)> sink_;
  int sinkWidth_ = 0;
  int sinkHeight_ = 0;

  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread watcher_;
  bool quit_ = false;
  bool armed_ = false;
  double endSec_ = 0;
  bool endGiven_ = false;  // mpv was told to stop at endSec_ itself
  double frozenMs_ = -1;  // the held position after a stop, or -1
  double seenPos_ = -1;   // mpv's last position reading and when it came
  SteadyClock::time_point seenAt_;
  double lastPos_ = -1;   // the reading before that one
  SteadyClock::time_point lastAt_;
  bool seenMoved_ = false;
  double stopMs_ = -1;    // where mpv really stood when the last play was stopped at its end
  std::uint64_t serial_ = 0;
};

}  // namespace

TMpvEngine::TMpvEngine(std::string audioOut) : audioOut_(std::move(audioOut)) {}

std::unique_ptr<TPlaybackChannel> TMpvEngine::NewChannel()
{
  return std::make_unique<TMpvChannel>(audioOut_);
}

std::unique_ptr<TRecorder> TMpvEngine::NewRecorder()
{
  return NewPulseRecorder();
}

bool TMpvEngine::ProbeLengthMs(const std::string& hostPath, double& ms)
{
  TWaveFileInfo info;
  if (ReadWaveFileInfo(hostPath, info)) {
    ms = static_cast<double>(info.LengthMs);
    return true;
  }
  TMpvChannel probe("null");
  std::string error;
  if (!probe.Load(hostPath, error))
    return false;
  ms = probe.LengthMs();
  return true;
}

bool TMpvEngine::Available()
{
  static const bool available = [] {
    mpv_handle* h = CreateMpv("null", false);
    if (!h)
      return false;
    mpv_terminate_destroy(h);
    return true;
  }();
  return available;
}
