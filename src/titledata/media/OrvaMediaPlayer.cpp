/*
 * Plays a title's media through one device, where a title is a numbered list of files or a CD.
 * Callers fill the list with AddMedia, then set a range: SetMStartPos picks the entry out of the
 * packed position, opens it through SelectMedia and seeks, and SetMEndPos sets the end within that
 * entry. PlayRetry then starts it. The position helpers convert between track milliseconds, frames
 * and packed TMSF values according to the entry's or the open device's time format. Attached
 * panels show the picture, which FitVideo scales to the display.
 */
#include "titledata/media/OrvaMediaPlayer.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/TextCompare.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/program/PlayFTime.h"

#include <algorithm>
#include <cmath>
#include <exception>

TOrvaMediaPlayer::TOrvaMediaPlayer(TObject* Owner) : TMediaPlayer(Owner)
{}

TOrvaMediaPlayer::~TOrvaMediaPlayer()
{
  // Every panel that holds the player forgets it, not only the one it draws into.
  for (TOrvaVideoPlayer* panel : panels_)
    panel->player_ = nullptr;
  panels_.clear();
}

void TOrvaMediaPlayer::AttachPanel(TOrvaVideoPlayer* panel)
{
  // Removing the panel first keeps it listed once; attaching it again just moves it to the end as
  // the newest.
  panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
  panels_.push_back(panel);
  SetDisplay(panel);
}

void TOrvaMediaPlayer::DetachPanel(TOrvaVideoPlayer* panel)
{
  const auto it = std::find(panels_.begin(), panels_.end(), panel);
  // A panel that is not listed changes nothing, so detaching twice does no harm.
  if (it == panels_.end())
    return;
  panels_.erase(it);
  // The picture goes back to the panel that held the player before; a display someone else set
  // stays as it is.
  if (Display() == panel) {
    SetDisplay(VideoPlayer());
    if (TOrvaVideoPlayer* back = VideoPlayer())
      back->FitToParent();
  }
}

int TOrvaMediaPlayer::AddMedia(const AnsiString& FileName, int Length, int MillPerFrame,
                               std::uint8_t TimeFormat)
{
  entries_.push_back(Entry{FileName, Length, MillPerFrame, TimeFormat});
  // The returned index counts from 0, as the Media... getters do, while SelectMedia and packed
  // positions count entries from 1.
  return static_cast<int>(entries_.size()) - 1;
}

void TOrvaMediaPlayer::ClearMedia()
{
  entries_.clear();
}

AnsiString TOrvaMediaPlayer::MediaFile(int Index) const
{
  return Index >= 0 && Index < MediaCount() ? entries_[Index].Name : AnsiString();
}

int TOrvaMediaPlayer::MediaLength(int Index) const
{
  return Index >= 0 && Index < MediaCount() ? entries_[Index].Length : 0;
}

double TOrvaMediaPlayer::MediaMillPerFrame(int Index) const
{
  if (Index < 0 || Index >= MediaCount())
    return 0;
  // The frame time is stored in hundredths of a millisecond: 3337 means 33.37 ms. A stored 0
  // yields 1000.0, which UnitsToMs and MsToUnitsOf take as the sign that units are already
  // milliseconds.
  const int stored = entries_[Index].MillPerFrame;
  return stored == 0 ? 1000.0 : stored / 100.0;
}

std::uint8_t TOrvaMediaPlayer::MediaTimeFormat(int Index) const
{
  return Index >= 0 && Index < MediaCount() ? entries_[Index].TimeFormat
                                            : std::uint8_t(mtfTrackMilliseconds);
}

void TOrvaMediaPlayer::OpenMediaFile(const AnsiString& name)
{
  // The same file on an open device is not opened again; a closed device is, even under the same
  // name.
  if (DeviceID() == 0 || FileName() != name) {
    SetDeviceType(dtAutoSelect);
    SetFileName(name);
    try {
      // A file that does not open leaves no device open, so that the next phrase cannot play on
      // in the entry that was open before.
      Open();
    } catch (const std::exception&) {}
  }
  // IsVideo also requires an open device, so after a failed open the size is set to 0 and FitVideo
  // does nothing.
  if (IsVideo()) {
    // Right and Bottom are used as width and height, in the same way FitVideo fills the rectangle
    // it sets.
    const TRect r = DisplayRect();
    videoWidth_ = r.Right;
    videoHeight_ = r.Bottom;
    FitVideo();
    if (TOrvaVideoPlayer* panel = VideoPlayer())
      panel->FitToParent();
  } else {
    videoWidth_ = videoHeight_ = 0;
  }
}

void TOrvaMediaPlayer::SelectMedia(int N)
{
  // An entry number out of range, such as the 0 of an empty position, deselects without closing
  // the device.
  if (N < 1 || N > MediaCount()) {
    currentMedia_ = 0;
    return;
  }
  // Raised before currentMedia_ changes and before the new file opens, so a handler still finds
  // the entry that is being left.
  if (N != currentMedia_ && OnMediaChange)
    OnMediaChange(this);
  currentMedia_ = N;
  const AnsiString name = entries_[N - 1].Name;
  // Entries may share a file; moving between them changes just the number and leaves the device
  // open.
  if (DeviceID() != 0 && SameTextFolded(FileName(), name))
    return;
  try {
    if (mediaType_ == mtAudioCD) {
      SetDeviceType(dtCDAudio);
      SetFileName(name);
      Open();
      SetTimeFormat(tfTMSF);
      videoWidth_ = videoHeight_ = 0;
    } else if (!FileExists(name) && SameTextFolded(ExtractFileName(name), "nil")) {
      // A missing file named "nil" stands for an entry without media. The -1 makes SetMStartPos
      // skip its seek, and no error is shown.
      currentMedia_ = -1;
    } else {
      // A missing file fails to open like a damaged one: the device of the entry before closes,
      // so that nothing of it plays on as this entry, and the failure stays in Error().
      OpenMediaFile(name);
    }
  } catch (const std::exception&) {
    // OpenMediaFile swallows a failed Open itself, so that failure does not bring up this message;
    // a failed Open of the CD above does.
    AnsiString text = AnsiString("このファイルが開けません") + "\r\n\r\n" + name + "\r\n\r\n" +
                      "他のプロセスで利用している場合には、それを中止してください" + "\r\n\r\n";
    if (SameTextFolded(ExtractFileExt(name), ".wmv"))
      text += AnsiString("マイクロソフトのメディアプレーヤーの最新版をインストールすると解決する場"
                         "合があります") +
              "\r\n\r\n";
    ShowPlainMessage(text);
  }
}

// For the file-based kinds the low 8 bits are the entry and the rest the position: 1280003 is 5000
// * 256 + 3, so entry 3 at 5000. A CD takes its track from the same low byte, but the device
// receives the whole TMSF value.
void TOrvaMediaPlayer::SetMStartPos(TPlayCardPos value)
{
  mStartPos_ = value;
  int deviceValue = value;
  if (mediaType_ == mtAudioCD) {
    SelectMedia(value & 0xFF);
  } else if (mediaType_ == mtQuodisc || mediaType_ == mtVirtualCD) {
    SelectMedia(value & 0xFF);
    // Shifted as unsigned so that a value with its top bit set does not turn into a negative
    // position.
    deviceValue = static_cast<int>(static_cast<std::uint32_t>(value) >> 8);
  }
  // Only an open device can seek: after a file that failed to open there is none.
  if (currentMedia_ > 0 && DeviceID() != 0) {
    // The seek does not go back: with a start of 5000 ms and the device at 7000 it stays at 7000,
    // while StartPos still becomes 5000.
    SetPosition(std::max(deviceValue, Position()));
    SetStartPos(deviceValue);
  }
}

// Call this after SetMStartPos, since it compares with the entry selected there and may fall back
// on the start set there.
void TOrvaMediaPlayer::SetMEndPos(TPlayCardPos value)
{
  mEndPos_ = value;
  if (mediaType_ == mtQuodisc || mediaType_ == mtVirtualCD) {
    // A range whose end lies in another entry ends where it starts.
    if ((value & 0xFF) == currentMedia_)
      SetEndPos(static_cast<int>(static_cast<std::uint32_t>(value) >> 8));
    else
      SetEndPos(StartPos());
  } else {
    SetEndPos(value);
  }
}

void TOrvaMediaPlayer::PlayRetry()
{
  // A start that fails is retried, not reported: its failure notification would reach the owner
  // while the next attempt plays, and one that never starts gives up without a notification.
  TryPlay();
  // Up to ten more attempts follow the first, ending as soon as the device reports that it plays.
  for (int i = 0; i < 10 && Mode() != mpPlaying; ++i) {
    SetNotify(true);
    TryPlay();
  }
}

TPlayCardPos TOrvaMediaPlayer::MPosition()
{
  // Packs the entry number back in, so the result compares with positions given to SetMStartPos;
  // other kinds return the device's value as it is.
  if (mediaType_ == mtQuodisc || mediaType_ == mtVirtualCD)
    return MakePos(currentMedia_, Position());
  return Position();
}

std::uint8_t TOrvaMediaPlayer::MTimeFormat()
{
  // An open device is asked directly. Without one the format is inferred from the media kind and
  // the file's extension, so the answer can change once a file opens.
  if (DeviceID() != 0) {
    if (TimeFormat() == tfFrames)
      return mtfFrames;
    if (TimeFormat() == tfTMSF)
      return mtfTMSF;
    return mtfTrackMilliseconds;
  }
  if (mediaType_ == mtQuodisc || mediaType_ == mtVirtualCD) {
    if (MediaKindOfFile(FileName()) == "video")
      return SameTextFolded(ExtractFileExt(FileName()), ".wmv") ? mtfTrackMilliseconds : mtfFrames;
    return mtfTrackMilliseconds;
  }
  return mtfTMSF;
}

int TOrvaMediaPlayer::StartLength()
{
  // Packed TMSF values keep the track in the lowest byte and cannot be subtracted; as frame
  // counts, start and end can.
  return MTimeFormat() == mtfTMSF ? TmsfToFrames(StartPos()) : StartPos();
}

int TOrvaMediaPlayer::EndLength()
{
  return MTimeFormat() == mtfTMSF ? TmsfToFrames(EndPos()) : EndPos();
}

bool TOrvaMediaPlayer::IsVideo()
{
  return DeviceID() != 0 && MediaKindOfFile(FileName()) == "video";
}

void TOrvaMediaPlayer::SplitPosition(TPlayCardPos pos, TSplitPosition& out) const
{
  out.Track = static_cast<std::uint8_t>(pos & 0xFF);
  // The format comes from the entry in the list, not from the open device, so positions in entries
  // that are not selected can be split too. A track outside the list is read as track
  // milliseconds.
  switch (MediaTimeFormat(out.Track - 1)) {
  case mtfTMSF:
    out.Minute = static_cast<std::uint8_t>(TmsfMinutes(pos));
    out.Second = static_cast<std::uint8_t>(TmsfSeconds(pos));
    out.FrameOrMs = TmsfFrames(pos);
    break;
  case mtfFrames:
    out.Minute = out.Second = 0;
    out.FrameOrMs = PosFrames(pos);
    break;
  default:
    out.Minute = static_cast<std::uint8_t>(PosMinutes(pos));
    out.Second = static_cast<std::uint8_t>(PosSeconds(pos));
    out.FrameOrMs = PosMsPart(pos);
    break;
  }
}

TPlayCardPos TOrvaMediaPlayer::MakePosition(std::uint8_t track, std::uint8_t minute,
                                            std::uint8_t second, int frameOrMs) const
{
  // Mirrors SplitPosition: the same lookup picks the format, so splitting a position and making it
  // again uses the same layout. For frame entries minute and second are ignored.
  switch (MediaTimeFormat(track - 1)) {
  case mtfTrackMilliseconds:
    return MakeTrackMsPos(track, minute, second, frameOrMs);
  case mtfFrames:
    return MakePos(track, frameOrMs);
  default:
    return MakeTmsf(track, minute, second, frameOrMs);
  }
}

TPlayCardPos TOrvaMediaPlayer::OffsetPosition(TPlayCardPos pos, int ms) const
{
  const int no = pos & 0xFF;
  // A position that names no listed entry comes back unchanged.
  if (no == 0 || no > MediaCount())
    return pos;
  const Entry& e = entries_[no - 1];
  const int value = static_cast<int>(static_cast<std::uint32_t>(pos) >> 8);
  switch (e.TimeFormat) {
  case mtfTrackMilliseconds:
    // The result stays within the entry: 1000 ms moved by -3000 gives 0. The inner max keeps the
    // clamp's bounds in order if a negative length is stored.
    return MakePos(no, std::clamp(value + ms, 0, std::max(0, e.Length)));
  case mtfFrames:
    return MakePos(no, std::clamp(value + MsToUnitsOf(ms, no), 0, std::max(0, e.Length)));
  default:
    // TMSF positions move by whole seconds and the rest is dropped: 1500 ms moves 1 second and 900
    // ms does not move at all.
    return TmsfAddSeconds(pos, ms / 1000);
  }
}

void TOrvaMediaPlayer::SetSpan(TPlayCardPos pos, int seconds)
{
  // The start goes first because it selects and opens the entry, on which the time format read
  // next and SetMEndPos depend.
  SetMStartPos(pos);
  switch (MTimeFormat()) {
  case mtfTrackMilliseconds:
    SetMEndPos(AddToTrackPos(pos, seconds * 1000));
    break;
  case mtfFrames:
    SetMEndPos(AddToTrackPos(pos, seconds * 14));
    break;
  default:
    SetMEndPos(TmsfAddSeconds(pos, seconds));
    break;
  }
}

void TOrvaMediaPlayer::SkipBack(float seconds)
{
  const double ms = static_cast<double>(seconds) * 1000.0;
  // Rounds halves away from zero for both signs, so a skip back and a skip forward of the same
  // length move equally far.
  const int rounded = static_cast<int>(ms < 0 ? -std::floor(-ms + 0.5) : std::floor(ms + 0.5));
  if (MTimeFormat() == mtfTMSF) {
    // A packed TMSF value is not a count: step its frames, at 75 a second, within its track and
    // never before the track's start.
    const double frames = rounded * 75.0 / 1000.0;
    // Skipping 0.1 seconds gives 7.5 frames, rounded to 8; a forward skip gives -8, which the
    // subtraction below turns into a step ahead.
    const int units =
        static_cast<int>(frames < 0 ? -std::floor(-frames + 0.5) : std::floor(frames + 0.5));
    SetPosition(TmsfSubFrames(Position(), units));
    return;
  }
  // Stops at 0 when skipping back; no upper limit is applied here to a skip forward.
  SetPosition(std::max(0, Position() - MsToUnits(rounded)));
}

void TOrvaMediaPlayer::SkipForward(int seconds)
{
  SkipBack(static_cast<float>(-seconds));
}

int TOrvaMediaPlayer::UnitsPerSecond()
{
  switch (MTimeFormat()) {
  case mtfTrackMilliseconds:
    return 1000;
  case mtfFrames:
    return 2147483647;
  default:
    return 75;
  }
}

int TOrvaMediaPlayer::UnitsToMs(int units, int mediaNo) const
{
  const double perFrame = MediaMillPerFrame(mediaNo - 1);
  // An entry number outside the list has a frame time of 0, so its units are returned unchanged,
  // as they are for 1000.0.
  if (perFrame == 1000.0 || perFrame == 0.0)
    return units;
  return static_cast<int>(Round(units * perFrame));
}

int TOrvaMediaPlayer::MsToUnitsOf(int ms, int mediaNo) const
{
  if (mediaNo < 1 || mediaNo > MediaCount())
    return ms;
  const double perFrame = MediaMillPerFrame(mediaNo - 1);
  // Values of 0 or less are caught before the division. At 40 ms a frame, 1000 ms gives 25 units.
  if (perFrame == 1000.0 || perFrame <= 0.0)
    return ms;
  return static_cast<int>(Round(ms / perFrame));
}

int TOrvaMediaPlayer::PositionToUnits(int value)
{
  return MTimeFormat() == mtfTMSF ? TmsfToFrames(value) : value;
}

void TOrvaMediaPlayer::FitVideo()
{
  if (DeviceID() == 0 || videoWidth_ == 0 || videoHeight_ == 0 || !Display())
    return;
  try {
    const int W = Display()->DisplayWidth();
    const int H = Display()->DisplayHeight();
    const int w = videoWidth_;
    const int h = videoHeight_;
    int width, height;
    // Cross-multiplying compares the two shapes without fractions, in 64 bits so that large sizes
    // do not overflow. A 1920 x 1080 video in a 400 x 300 display compares 432000 with 576000, so
    // the width limits: 400 x 225.
    if (static_cast<long long>(W) * h < static_cast<long long>(H) * w) {
      width = W;
      height = static_cast<int>(static_cast<long long>(W) * h / w);
    } else {
      width = static_cast<int>(static_cast<long long>(H) * w / h);
      height = H;
    }
    // The spare space is split evenly; in that example the picture starts at 0, 37. The last two
    // values are a width and a height, not a corner.
    SetDisplayRect(TRect((W - width) / 2, (H - height) / 2, width, height));
  } catch (const std::exception&) {}
}
