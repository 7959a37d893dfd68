/*
 * Runs a playback channel and a recorder as one device with commands, notifications and selectable
 * time units. Open settles the kind of device; PlayCommand and Resume work out a range in
 * milliseconds, and StartChannel loads the source it needs and starts it. Playing commands call
 * CheckOpen, TakeNotify and StartCommand in that order, so that a notification owed by an earlier
 * play is settled before a new one is promised. The channel's end or failure comes back through
 * ChannelEnded and ChannelFailed, which post the result by way of the clock.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/fs/Drives.h"
#include "platform/fs/HostPath.h"
#include "platform/media/AudioCd.h"
#include "platform/media/LineVolumes.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/VideoExtensions.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/Clock.h"
#include "platform/text/Exceptions.h"

#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace {

unsigned g_nextDeviceId = 1;

// Packs track, minutes, seconds and frames from the low byte up; 4500 is a minute of 75 frames per
// second. Track 2 with 4660 frames gives the bytes 2, 1, 2, 10, that is 1 min 2 s 10 frames.
int PackTmsf(int track, int frames)
{
  frames = std::max(0, frames);
  return (track & 0xFF) | (((frames / 4500) & 0xFF) << 8) | (((frames / 75 % 60) & 0xFF) << 16) |
         ((frames % 75) << 24);
}

// Same layout without the track, so minutes take the low byte: 4660 frames give 0x0A0201.
int PackMsf(int frames)
{
  frames = std::max(0, frames);
  return ((frames / 4500) & 0xFF) | ((frames / 75 % 60) << 8) | ((frames % 75) << 16);
}

int FramesOfMs(double ms)
{
  // The small addition keeps floor from losing a frame to rounding when a time that was computed
  // from frames is turned back.
  return static_cast<int>(std::floor(ms * 75.0 / 1000.0 + 1e-3));
}

}  // namespace

TMediaPlayer::TMediaPlayer(TObject*) : alive_(std::make_shared<bool>(true))
{
  // A volume bar moved while a phrase or a whole track plays is heard at once.
  volumeWatch_ = WatchLineVolumes([this] { ApplyGain(); });
}

TMediaPlayer::~TMediaPlayer()
{
  // The watcher, the channel's handlers and the posted notifications all hold this pointer, so
  // they are cut off here before the members go.
  UnwatchLineVolumes(volumeWatch_);
  alive_.reset();
  if (recorder_)
    recorder_->Stop();
  channel_.reset();
  if (!tempWave_.empty())
    std::remove(tempWave_.c_str());
}

// Leaves by throwing, and callers rely on that to skip the rest of the command. The code is stored
// first, so it can still be read after the exception is caught.
void TMediaPlayer::Fail(int error, const char* what)
{
  error_ = error;
  throw EMCIDeviceError(AnsiString(what));
}

// Every command on an open device starts here, so Error tells of the last one only.
void TMediaPlayer::CheckOpen()
{
  error_ = 0;
  if (deviceId_ == 0)
    Fail(MCIERR_INVALID_DEVICE_ID, "デバイスがオープンされていません");
}

// A request for notification counts for one command: reading it also clears it.
bool TMediaPlayer::TakeNotify()
{
  const bool n = notify_;
  notify_ = false;
  return n;
}

void TMediaPlayer::Post(TMPNotifyValues value)
{
  // The player may be destroyed before the scheduler runs this, so the weak token is checked
  // before any member is touched. The value is stored on delivery, so OnNotify sees the one that
  // belongs to its own event.
  std::weak_ptr<bool> alive = alive_;
  Clock().Schedule(0, [this, alive, value] {
    if (alive.expired())
      return;
    notifyValue_ = value;
    if (OnNotify)
      OnNotify(this);
  });
}

void TMediaPlayer::StartCommand(bool notify)
{
  paused_ = false;
  // An earlier play still owes its notification: superseded when the new command asks for one as
  // well, otherwise aborted. This has to come before the command sets pending_ for itself.
  if (pending_) {
    pending_ = false;
    Post(notify ? nvSuperseded : nvAborted);
  }
  Commanded();
}

void TMediaPlayer::Commanded()
{
  if (OnCommand)
    OnCommand(this);
}

bool TMediaPlayer::LoadSource(const std::string& source)
{
  // Made at the first load and then kept, since Close just unloads it; the handlers are therefore
  // attached once.
  if (!channel_) {
    channel_ = MediaEngine().NewChannel();
    channel_->OnEnd = [this] { ChannelEnded(); };
    channel_->OnFailure = [this] { ChannelFailed(); };
    gainGeneration_ = 0;
  }
  ConnectVideo();
  std::string error;
  // Cleared before the attempt, so after a failed load StartChannel does not take the old source
  // for the loaded one.
  loadedSource_.clear();
  if (!channel_->Load(source, error))
    return false;
  loadedSource_ = source;
  // 0 matches no volume generation, so ApplyGain sets the gain again for the new source even when
  // no volume has changed.
  gainGeneration_ = 0;
  ApplyGain();
  return true;
}

void TMediaPlayer::ApplyGain()
{
  if (channel_ && gainGeneration_ != LineVolumeGeneration()) {
    gainGeneration_ = LineVolumeGeneration();
    channel_->SetGain(silent_ ? 0.0 : LineGain(kind_ == Kind::CD));
  }
}

void TMediaPlayer::SetSilent(bool value)
{
  silent_ = value;
  gainGeneration_ = 0;
  ApplyGain();
}

void TMediaPlayer::ConnectVideo()
{
  if (!channel_)
    return;
  if (!display_) {
    channel_->SetVideoSink(nullptr, 0, 0);
    return;
  }
  const TRect r = displayRect_;
  // Right and Bottom serve as the frame's width and height here, not as edges: (10, 20, 320, 240)
  // shows a 320 by 240 frame at 10, 20. Both 0 means natural size at the origin. The sink holds a
  // copy of the rectangle, so a change takes effect through another ConnectVideo.
  const bool natural = r.Right == 0 && r.Bottom == 0;
  channel_->SetVideoSink(
    [this, r, natural](const QImage& frame) {
      if (display_)
        display_->PresentVideoFrame(&frame, natural ? 0 : r.Left, natural ? 0 : r.Top);
    },
    natural ? 0 : r.Right, natural ? 0 : r.Bottom);
}

// Finds the track holding a time on the disc's time line. A time on a boundary belongs to the
// later track, and one past the end to the last: with lengths 1000 and 2000, both 1000 and 5000
// give track 2.
int TMediaPlayer::CdTrackAt(double ms) const
{
  const int count = static_cast<int>(disc_->Tracks.size());
  int track = 1;
  while (track < count && disc_->TrackStartMs(track + 1) <= ms + 1e-6)
    ++track;
  return track;
}

void TMediaPlayer::Open()
{
  if (deviceId_)
    Close();
  error_ = 0;
  notify_ = false;
  startSet_ = endSet_ = false;
  heldMs_ = 0;
  cdTrack_ = 0;
  recorded_.clear();
  recordedDirty_ = false;
  displayRect_ = TRect();
  if (deviceType_ == dtCDAudio) {
    if (fileName_.empty())
      Fail(MCIERR_INVALID_DEVICE_NAME, "CD ドライブが指定されていません");
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(fileName_[0])));
    TDriveEntry drive;
    if (!FindDrive(letter, drive) || drive.Type != DRIVE_CDROM)
      Fail(MCIERR_INVALID_DEVICE_NAME, "CD ドライブがありません");
    if (!shareable_ && MediaEngine().CdDriveInUse(letter))
      Fail(MCIERR_MUST_USE_SHAREABLE, "CD ドライブは他のアプリケーションが使っています");
    // Read into a local, so a failed read leaves no half-filled disc on the player.
    auto disc = std::make_unique<TCdDisc>();
    std::string error;
    if (!ReadAudioCd(letter, MediaEngine(), *disc, error))
      Fail(MCIERR_DEVICE_NOT_READY, "メディアがありません");
    disc_ = std::move(disc);
    kind_ = Kind::CD;
    source_ = fileName_.substr(0, 2);
    timeFormat_ = tfMSF;
  } else if (deviceType_ == dtWaveAudio && fileName_.empty()) {
    // A wave device without a file opens empty, ready to record; a channel is loaded when there is
    // something to play.
    kind_ = Kind::Wave;
    source_.clear();
    timeFormat_ = tfMilliseconds;
  } else {
    const std::string host = HostPath(fileName_);
    std::error_code ec;
    if (host.empty() || !std::filesystem::is_regular_file(host, ec))
      Fail(MCIERR_FILE_NOT_FOUND, "ファイルが見つかりません");
    kind_ = deviceType_ == dtWaveAudio ? Kind::Wave : Kind::File;
    if (!LoadSource(host)) {
      kind_ = Kind::None;
      Fail(MCIERR_INVALID_FILE, "ファイルを開けません");
    }
    source_ = host;
    // Asks the channel, so the source must be loaded by now. Video files count in frames by
    // default, except .wmv, which stays in milliseconds.
    const bool framesDefault = deviceType_ != dtWaveAudio && channel_->HasVideo() && IsVideoExtension(fileName_) &&
                               strcasecmp(fileName_.substr(fileName_.size() - 4).c_str(), ".wmv") != 0;
    timeFormat_ = framesDefault ? tfFrames : tfMilliseconds;
  }
  // Assigned last: a Fail further up leaves the id at 0, and the device still counts as closed.
  deviceId_ = g_nextDeviceId++;
  if (TakeNotify())
    Post(nvSuccessful);
}

// Does without CheckOpen, so closing a device that is not open raises no error.
void TMediaPlayer::Close()
{
  error_ = 0;
  const bool notify = TakeNotify();
  StartCommand(notify);
  if (recorder_)
    recorder_->Stop();
  recorder_.reset();
  if (channel_)
    channel_->Unload();
  if (display_)
    display_->PresentVideoFrame(nullptr, 0, 0);
  disc_.reset();
  kind_ = Kind::None;
  deviceId_ = 0;
  source_.clear();
  playToMs_ = -1;
  if (notify)
    Post(nvSuccessful);
}

double TMediaPlayer::DevicePositionMs()
{
  switch (kind_) {
  case Kind::CD:
    if (channel_ && channel_->Loaded() && cdTrack_ > 0) {
      const TCdTrack& t = disc_->Tracks[cdTrack_ - 1];
      // Turns a position in the source into one on the disc: 5000 ms into the file of a track that
      // starts at 180000 gives 185000. The clamp matters where one source holds the whole disc and
      // its position can lie outside the track.
      return disc_->TrackStartMs(cdTrack_) + std::clamp(channel_->PositionMs() - t.SourceStartMs, 0.0, t.LengthMs);
    }
    return heldMs_;
  case Kind::Wave:
    // While recording, the position follows from the bytes captured: 88200 bytes at 176400 bytes
    // per second are 500 ms.
    if (recorder_ && recorder_->Recording())
      return waveFormat_.AvgBytesPerSec ? recorder_->Samples().size() * 1000.0 / waveFormat_.AvgBytesPerSec : 0;
    [[fallthrough]];
  default:
    return channel_ && channel_->Loaded() ? channel_->PositionMs() : heldMs_;
  }
}

double TMediaPlayer::UnitsToMs(int units)
{
  // Unsigned, so that shifting down the top byte brings in no sign bits.
  const auto u = static_cast<std::uint32_t>(units);
  switch (timeFormat_) {
  case tfFrames: {
    // MsToUnits falls back to the same 25, so both directions agree for a source without a frame
    // rate.
    const double fps = channel_ && channel_->FramesPerSecond() > 0 ? channel_->FramesPerSecond() : 25.0;
    return units * 1000.0 / fps;
  }
  case tfTMSF: {
    // Undoes PackTmsf: 0x0A020102 is track 2 and 4660 frames, about 62133 ms after that track's
    // start. Track 0 is taken as track 1.
    const int track = u & 0xFF;
    const int frames = ((u >> 8) & 0xFF) * 4500 + ((u >> 16) & 0xFF) * 75 + ((u >> 24) & 0xFF);
    const double start = kind_ == Kind::CD ? disc_->TrackStartMs(std::max(1, track)) : 0.0;
    return start + frames * 1000.0 / 75.0;
  }
  case tfMSF:
    return ((u & 0xFF) * 4500 + ((u >> 8) & 0xFF) * 75 + ((u >> 16) & 0xFF)) * 1000.0 / 75.0;
  case tfHMS:
    return ((u & 0xFF) * 3600.0 + ((u >> 8) & 0xFF) * 60.0 + ((u >> 16) & 0xFF)) * 1000.0;
  case tfSamples:
    return waveFormat_.SamplesPerSec ? units * 1000.0 / waveFormat_.SamplesPerSec : 0;
  case tfBytes:
    return waveFormat_.AvgBytesPerSec ? units * 1000.0 / waveFormat_.AvgBytesPerSec : 0;
  default:
    return units;
  }
}

int TMediaPlayer::MsToUnits(double ms)
{
  switch (timeFormat_) {
  case tfFrames: {
    const double fps = channel_ && channel_->FramesPerSecond() > 0 ? channel_->FramesPerSecond() : 25.0;
    // Frame 1 at 30 frames per second is 33.33 ms; the small addition makes sure it comes back as
    // 1 and not 0.
    return static_cast<int>(std::floor(ms * fps / 1000.0 + 1e-3));
  }
  case tfTMSF: {
    if (kind_ != Kind::CD)
      return PackTmsf(1, FramesOfMs(ms));
    const int track = CdTrackAt(ms);
    return PackTmsf(track, FramesOfMs(ms - disc_->TrackStartMs(track)));
  }
  case tfMSF:
    return PackMsf(FramesOfMs(ms));
  case tfHMS: {
    // Parts of a second are dropped: 3725000 ms is 1 h 2 min 5 s, packed as 0x050201.
    const int s = static_cast<int>(ms / 1000);
    return (s / 3600 & 0xFF) | ((s / 60 % 60) << 8) | ((s % 60) << 16);
  }
  case tfSamples:
    return static_cast<int>(std::floor(ms * waveFormat_.SamplesPerSec / 1000.0 + 1e-3));
  case tfBytes:
    return static_cast<int>(std::floor(ms * waveFormat_.AvgBytesPerSec / 1000.0 + 1e-3));
  default:
    return static_cast<int>(std::llround(ms));
  }
}

// Each kind of device accepts its own formats. With no device open any value passes, but Open then
// puts its own default in place.
void TMediaPlayer::SetTimeFormat(TMPTimeFormats value)
{
  error_ = 0;
  bool ok;
  switch (kind_) {
  case Kind::CD: ok = value == tfMilliseconds || value == tfMSF || value == tfTMSF; break;
  case Kind::Wave: ok = value == tfMilliseconds || value == tfSamples || value == tfBytes; break;
  case Kind::File: ok = value == tfMilliseconds || value == tfFrames; break;
  default: ok = true; break;
  }
  if (!ok)
    Fail(MCIERR_BAD_TIME_FORMAT, "指定された時間形式は無効です");
  timeFormat_ = value;
}

// The value is stored as given and converted when a play starts, so the time format in force at
// that moment decides its meaning.
void TMediaPlayer::SetStartPos(int value)
{
  startPos_ = value;
  startSet_ = true;
  Commanded();
}

void TMediaPlayer::SetEndPos(int value)
{
  endPos_ = value;
  endSet_ = true;
  Commanded();
}

bool TMediaPlayer::StartChannel(double fromMs, double toMs)
{
  // Keeps the end of the whole range. On a CD the channel is given an end no later than the
  // track's, and ChannelEnded needs this value to go on into the next track, as Resume does to
  // finish a paused play.
  playToMs_ = toMs;
  if (kind_ == Kind::CD) {
    const int track = CdTrackAt(fromMs);
    const TCdTrack& t = disc_->Tracks[track - 1];
    if (!t.Audio)
      return false;
    // Tracks that share a source need no reload between them. The track number is 0 during the
    // load, so if that fails, the position is read from heldMs_ and not from a track that is not
    // there.
    if (!channel_ || !channel_->Loaded() || loadedSource_ != t.Source) {
      cdTrack_ = 0;
      if (!LoadSource(t.Source))
        return false;
    }
    cdTrack_ = track;
    const double start = disc_->TrackStartMs(track);
    const double from = t.SourceStartMs + (fromMs - start);
    // A folder track that starts at 180000 and lasts 120000, played from 190000 to 400000, runs
    // from 10000 to 120000 in its own file; the rest is left to ChannelEnded.
    const double to = t.SourceStartMs + std::min(toMs, start + t.LengthMs) - start;
    ApplyGain();
    return channel_->Play(from, to);
  }
  // A recording lives in memory while the channel plays files, so it is written to a temporary
  // file first. That file is reused for later recordings and removed by the destructor.
  if (kind_ == Kind::Wave && (!channel_ || !channel_->Loaded() || recordedDirty_)) {
    if (tempWave_.empty()) {
      const char* dir = std::getenv("TMPDIR");
      std::string templ = std::string(dir && *dir ? dir : "/tmp") + "/orva-wave-XXXXXX";
      const int fd = mkstemp(&templ[0]);
      if (fd < 0)
        return false;
      ::close(fd);
      tempWave_ = templ;
    }
    if (!WriteWaveFile(tempWave_, waveFormat_, recorded_) || !LoadSource(tempWave_))
      return false;
    // Cleared after both the write and the load succeed, so a failure makes the next play try
    // again.
    recordedDirty_ = false;
  }
  if (!channel_ || !channel_->Loaded())
    return false;
  ApplyGain();
  return channel_->Play(fromMs, toMs);
}

void TMediaPlayer::Play()
{
  PlayCommand(true);
}

// Differs from Play when the start fails: the answer is false and no failure is posted. A closed
// device or a range out of order still throws.
bool TMediaPlayer::TryPlay()
{
  return PlayCommand(false);
}

bool TMediaPlayer::PlayCommand(bool reportStartFailure)
{
  CheckOpen();
  const bool notify = TakeNotify();
  StartCommand(notify);
  // Playing during a recording ends it and takes over its samples, which count as dirty until
  // StartChannel has written them out.
  if (recorder_ && recorder_->Recording()) {
    recorder_->Stop();
    recorded_ = recorder_->Samples();
    recordedDirty_ = true;
  }
  // For a recording not yet loaded into the channel, the length comes from its byte count.
  const double length = kind_ == Kind::CD ? disc_->LengthMs()
                        : kind_ == Kind::Wave && (recordedDirty_ || !channel_ || !channel_->Loaded())
                          ? (waveFormat_.AvgBytesPerSec ? recorded_.size() * 1000.0 / waveFormat_.AvgBytesPerSec : 0)
                          : channel_ ? channel_->LengthMs() : 0;
  // Without a start position, play goes on from where the device stands; without an end position,
  // it runs to the end.
  const double from = startSet_ ? UnitsToMs(startPos_) : DevicePositionMs();
  const double to = endSet_ ? UnitsToMs(endPos_) : length;
  // Both count for one play and are dropped before the range check, so a refused range does not
  // return with the next command.
  startSet_ = endSet_ = false;
  if (to + 1e-6 < from)
    Fail(MCIERR_OUTOFRANGE, "指定されたパラメータは範囲外です");
  // Set before the start, so that an end reported while the channel is starting still finds it;
  // taken back when the start fails.
  pending_ = notify;
  if (!StartChannel(std::min(from, length), std::min(to, length))) {
    pending_ = false;
    if (notify && reportStartFailure)
      Post(nvFailure);
    return false;
  }
  return true;
}

void TMediaPlayer::ChannelEnded()
{
  if (kind_ == Kind::CD && cdTrack_ > 0 && cdTrack_ < static_cast<int>(disc_->Tracks.size())) {
    const double trackEnd = disc_->TrackStartMs(cdTrack_ + 1);
    // The half millisecond keeps a range that stops at the track's end from starting the next one.
    // Indexes count from 0, so Tracks[cdTrack_] is already the following track; a data track there
    // ends the play.
    if (playToMs_ > trackEnd + 0.5 && disc_->Tracks[cdTrack_].Audio) {
      // The range goes on into the next track: a folder disc keeps it in another file.
      if (StartChannel(trackEnd, playToMs_))
        return;
    }
  }
  if (pending_) {
    pending_ = false;
    Post(nvSuccessful);
  }
}

void TMediaPlayer::ChannelFailed()
{
  if (pending_) {
    pending_ = false;
    Post(nvFailure);
  }
}

void TMediaPlayer::Stop()
{
  CheckOpen();
  const bool notify = TakeNotify();
  StartCommand(notify);
  if (recorder_ && recorder_->Recording()) {
    recorder_->Stop();
    recorded_ = recorder_->Samples();
    recordedDirty_ = true;
  }
  if (channel_ && channel_->Loaded())
    channel_->Pause();
  if (notify)
    Post(nvSuccessful);
}

void TMediaPlayer::PauseOnly()
{
  CheckOpen();
  const bool notify = TakeNotify();
  StartCommand(notify);
  // StartCommand has just cleared paused_, and it is set again here if something was playing.
  // Pausing a stopped device thus leaves it stopped.
  if (channel_ && channel_->Playing()) {
    channel_->Pause();
    paused_ = true;
  }
  if (notify)
    Post(nvSuccessful);
}

void TMediaPlayer::Pause()
{
  if (Mode() == mpPaused)
    Resume();
  else
    PauseOnly();
}

void TMediaPlayer::Resume()
{
  CheckOpen();
  const bool notify = TakeNotify();
  StartCommand(notify);
  const double from = DevicePositionMs();
  const double length = kind_ == Kind::CD ? disc_->LengthMs() : channel_ ? channel_->LengthMs() : 0;
  // Goes on to the end of the interrupted play; a negative value means none is remembered, and the
  // source's end is used.
  const double to = playToMs_ >= 0 ? playToMs_ : length;
  pending_ = notify;
  if (!StartChannel(from, std::max(from, to)) && notify) {
    pending_ = false;
    Post(nvFailure);
  }
}

void TMediaPlayer::SetPosition(int value)
{
  CheckOpen();
  StartCommand(false);
  double ms = std::max(0.0, UnitsToMs(value));
  // Forgets the old end, so a Resume after a move plays to the end of the source.
  playToMs_ = -1;
  paused_ = false;
  if (kind_ == Kind::CD) {
    ms = std::min(ms, disc_->LengthMs());
    const int track = CdTrackAt(ms);
    const TCdTrack& t = disc_->Tracks[track - 1];
    // Seeks when the track's source is already loaded. Otherwise nothing is loaded now: the time
    // is kept in heldMs_, and cdTrack_ at 0 makes DevicePositionMs report it until the next play.
    if (channel_ && channel_->Loaded() && loadedSource_ == t.Source) {
      cdTrack_ = track;
      channel_->Seek(t.SourceStartMs + ms - disc_->TrackStartMs(track));
    } else {
      if (channel_ && channel_->Loaded())
        channel_->Pause();
      cdTrack_ = 0;
      heldMs_ = ms;
    }
    return;
  }
  if (channel_ && channel_->Loaded())
    channel_->Seek(ms);
  else
    heldMs_ = ms;
}

void TMediaPlayer::Step()
{
  const bool notify = TakeNotify();
  SetPosition(MsToUnits(DevicePositionMs()) + frames_);
  if (notify)
    Post(nvSuccessful);
}

void TMediaPlayer::Back()
{
  const bool notify = TakeNotify();
  SetPosition(std::max(0, MsToUnits(DevicePositionMs()) - frames_));
  if (notify)
    Post(nvSuccessful);
}

void TMediaPlayer::Rewind()
{
  const bool notify = TakeNotify();
  // In TMSF the low byte is the track, so 1 means the very start of track 1.
  SetPosition(kind_ == Kind::CD && timeFormat_ == tfTMSF ? 1 : 0);
  if (notify)
    Post(nvSuccessful);
}

TMPModes TMediaPlayer::Mode()
{
  if (deviceId_ == 0)
    return mpNotReady;
  if (recorder_ && recorder_->Recording())
    return mpRecording;
  if (channel_ && channel_->Playing())
    return mpPlaying;
  // Reached when nothing is recording or playing, so paused_ just tells a held play from a stopped
  // one.
  return paused_ ? mpPaused : mpStopped;
}

int TMediaPlayer::Position()
{
  CheckOpen();
  return MsToUnits(DevicePositionMs());
}

int TMediaPlayer::Length()
{
  CheckOpen();
  double ms = 0;
  switch (kind_) {
  case Kind::CD: ms = disc_->LengthMs(); break;
  case Kind::Wave:
    if (recorder_ && recorder_->Recording())
      ms = DevicePositionMs();
    else if (recordedDirty_ || !channel_ || !channel_->Loaded())
      ms = waveFormat_.AvgBytesPerSec ? recorded_.size() * 1000.0 / waveFormat_.AvgBytesPerSec : 0;
    else
      ms = channel_->LengthMs();
    break;
  default: ms = channel_ ? channel_->LengthMs() : 0; break;
  }
  // A total length belongs to no track, so in TMSF it is given as minutes, seconds and frames.
  if (timeFormat_ == tfTMSF)
    return PackMsf(FramesOfMs(ms));
  return MsToUnits(ms);
}

int TMediaPlayer::Tracks()
{
  CheckOpen();
  return kind_ == Kind::CD ? static_cast<int>(disc_->Tracks.size()) : 1;
}

int TMediaPlayer::TrackLength(int track)
{
  CheckOpen();
  if (kind_ != Kind::CD)
    return track == 1 ? Length() : 0;
  if (track < 1 || track > static_cast<int>(disc_->Tracks.size()))
    Fail(MCIERR_OUTOFRANGE, "指定されたトラックはありません");
  const double ms = disc_->Tracks[track - 1].LengthMs;
  if (timeFormat_ == tfTMSF || timeFormat_ == tfMSF)
    return PackMsf(FramesOfMs(ms));
  return MsToUnits(ms);
}

int TMediaPlayer::TrackPosition(int track)
{
  CheckOpen();
  if (kind_ != Kind::CD)
    return 0;
  if (track < 1 || track > static_cast<int>(disc_->Tracks.size()))
    Fail(MCIERR_OUTOFRANGE, "指定されたトラックはありません");
  if (timeFormat_ == tfTMSF)
    return PackTmsf(track, 0);
  return MsToUnits(disc_->TrackStartMs(track));
}

void TMediaPlayer::SetWaveFormat(const TWaveFormat& format)
{
  CheckOpen();
  if (kind_ != Kind::Wave || format.Channels == 0 || format.BlockAlign == 0 || format.SamplesPerSec == 0)
    Fail(MCIERR_OUTOFRANGE, "指定されたパラメータは範囲外です");
  waveFormat_ = format;
}

void TMediaPlayer::StartRecording()
{
  CheckOpen();
  if (kind_ != Kind::Wave)
    Fail(MCIERR_UNSUPPORTED_FUNCTION, "このデバイスは録音できません");
  const bool notify = TakeNotify();
  StartCommand(notify);
  if (channel_ && channel_->Loaded())
    channel_->Unload();
  recorder_ = MediaEngine().NewRecorder();
  std::string error;
  loadedSource_.clear();
  if (!recorder_->Start(waveFormat_, error)) {
    recorder_.reset();
    Fail(MCIERR_HARDWARE, "録音デバイスを開けません");
  }
  // Cleared once capture has started, so a refused start keeps the earlier samples.
  recorded_.clear();
  recordedDirty_ = true;
  // The recorder reports no end of its own; this notification is settled by StartCommand of the
  // next command.
  pending_ = notify;
}

void TMediaPlayer::Save(const AnsiString& fileName)
{
  CheckOpen();
  if (kind_ != Kind::Wave)
    Fail(MCIERR_UNSUPPORTED_FUNCTION, "このデバイスは保存できません");
  if (recorder_) {
    if (recorder_->Recording())
      recorder_->Stop();
    recorded_ = recorder_->Samples();
  }
  const std::string host = HostPath(fileName);
  if (host.empty() || !WriteWaveFile(host, waveFormat_, recorded_))
    Fail(MCIERR_FILE_NOT_SAVED, "ファイルを保存できません");
  // The file is already written, so a failed load is not an error; recordedDirty_ then stays as it
  // was.
  if (LoadSource(host))
    recordedDirty_ = false;
}

void TMediaPlayer::SetDisplay(TMediaDisplay* value)
{
  if (display_ == value)
    return;
  // The old display is given an empty frame before the switch, so the last picture does not stay
  // on it.
  if (display_)
    display_->PresentVideoFrame(nullptr, 0, 0);
  display_ = value;
  ConnectVideo();
}

TRect TMediaPlayer::DisplayRect()
{
  CheckOpen();
  if (displayRect_.Right == 0 && displayRect_.Bottom == 0) {
    const bool video = channel_ && channel_->Loaded() && channel_->HasVideo();
    return TRect(0, 0, video ? channel_->VideoWidth() : 0, video ? channel_->VideoHeight() : 0);
  }
  return displayRect_;
}

void TMediaPlayer::SetDisplayRect(const TRect& value)
{
  CheckOpen();
  // With Right and Bottom both 0, Left and Top are dropped too: (5, 5, 0, 0) is stored as all
  // zeros, meaning natural size.
  displayRect_ = value.Right == 0 && value.Bottom == 0 ? TRect() : value;
  ConnectVideo();
}

// Answers false on a closed device instead of raising an error, and leaves error_ untouched.
bool TMediaPlayer::HasVideo()
{
  return deviceId_ != 0 && channel_ && channel_->Loaded() && channel_->HasVideo();
}
