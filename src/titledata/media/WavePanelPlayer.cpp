/*
 * Plays the panel's selection, moves the position bar while it plays, and records a voice that
 * then becomes the panel's wave. PlaySelection uses the attached player if there is one, while
 * pausing, stopping and recording work on the panel's own player. A timer polls the position for
 * the bar, and a successful end notification from the own player stops it. StartRecording opens
 * and formats the device; StopRecording saves to the recording file, loads it into the display and
 * selects all of it.
 */
#include "titledata/media/WavePanel.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WaveRecording.h"
#include "titledata/media/Waves.h"

#include <algorithm>
#include <exception>

namespace {

constexpr unsigned kBarInterval = 30;
// Recordings this long or shorter are refused: nothing useful was said.
constexpr int kShortestRecordingMs = 100;

}  // namespace

TWavePanelPlayer::TWavePanelPlayer(TComponent* AOwner)
  : TWavePanel(AOwner),
    mediaPlayer_(std::make_unique<TMediaPlayer>(this)),
    barTimer_(std::make_unique<TTimer>(this)),
    recordingFile_(WaveRecordingFile())
{
  mediaPlayer_->OnNotify = [this](TObject* s) { MediaPlayerNotify(s); };
  barTimer_->SetEnabled(false);
  barTimer_->SetInterval(kBarInterval);
  barTimer_->OnTimer = [this](TObject* s) { BarTimerTimer(s); };

  // Clicks and double clicks over the pictures belong to the panel.
  WaveImage()->SetEnabled(false);
  FreqImage()->SetEnabled(false);

  playButton_ = new TSpeedButton(this);
  playButton_->SetParent(this);
  playButton_->SetBounds(WaveImage()->Left(), WaveImage()->Top(), 15, 27);
  playButton_->SetLayout(blGlyphRight);
  playButton_->SetCaption("◆");
  playButton_->SetMargin(2);
  // 14 points where the font draws the mark within the button, from its left frame line to its
  // margin on the right; where the font draws it wider, the largest size that shows it whole.
  playButton_->Font()->SetSize(FittingCaptionSize(
      *playButton_->Font(), playButton_->Caption(),
      playButton_->Width() - playButton_->Margin() - 1, 14));
  playButton_->SetCursor(crHandPoint);
  playButton_->SetHint("選択範囲を再生 [Shift + Enter]");
  playButton_->SetShowHint(true);
  playButton_->OnClick = [this](TObject*) { PlaySelection(); };
  // Gives the display the size of the button that covers the wave's top left corner.
  DispWave()->SetCornerKept(playButton_->Width(), playButton_->Height());
}

TWavePanelPlayer::~TWavePanelPlayer()
{
  // Timer and notifications are cut off first, since their handlers use members that are about to
  // go.
  barTimer_->SetEnabled(false);
  barTimer_->OnTimer = nullptr;
  mediaPlayer_->OnNotify = nullptr;
  // The device lets go of the recording before it is deleted.
  mediaPlayer_.reset();
  if (FileExists(recordingFile_)) {
    // Clears the attributes, because Windows refuses to delete a read-only file.
    FileSetAttr(recordingFile_, 0);
    DeleteFile(recordingFile_);
  }
}

TMPModes TWavePanelPlayer::Mode() const
{
  return mediaPlayer_->Mode();
}

int TWavePanelPlayer::MarkersLeftmost() const
{
  const int left = TWavePanel::MarkersLeftmost();
  // The button is still null while the constructor runs. Once it is visible, markers start at its
  // right edge: with the button at 0 and 15 wide, at 15 or further right.
  if (!playButton_ || !playButton_->Visible())
    return left;
  return std::max(left, playButton_->Left() + playButton_->Width());
}

void TWavePanelPlayer::PlaySelection()
{
  TMediaPlayer* player =
      attachedPlayer_ ? static_cast<TMediaPlayer*>(attachedPlayer_) : mediaPlayer_.get();
  // No open device means nothing to play, and the call ends without a message.
  if (player->DeviceID() == 0)
    return;
  try {
    const TPoint sel = GetSelection();
    player->SetStartPos(sel.x);
    player->SetEndPos(sel.y);
    // The title's player reports its ends to the title, not to this panel.
    player->SetNotify(attachedPlayer_ == nullptr);
    player->Play();
    // The bar is put on the left edge by hand, because SetBarPosition leaves it alone for a time
    // on that column. A selection starting there would otherwise show the bar at its former place.
    Bar()->SetBounds(WaveImage()->Left(), 0, 2, Height());
    SetBarPosition(sel.x);
    Bar()->SetVisible(true);
    barTimer_->SetEnabled(true);
  } catch (const std::exception&) {
    ShowPlainMessage("再生失敗");
  }
}

void TWavePanelPlayer::PauseOrResume()
{
  if (mediaPlayer_->DeviceID() == 0)
    return;
  try {
    if (mediaPlayer_->Mode() == mpPlaying) {
      mediaPlayer_->SetNotify(true);
      mediaPlayer_->Pause();
    } else {
      mediaPlayer_->SetNotify(true);
      // Unlike PlaySelection, this sets no start or end, so the selection is not consulted when
      // playing goes on.
      mediaPlayer_->Play();
      barTimer_->SetEnabled(true);
    }
  } catch (const std::exception&) {}
}

void TWavePanelPlayer::StopPlaying()
{
  if (mediaPlayer_->DeviceID() == 0)
    return;
  try {
    mediaPlayer_->SetNotify(true);
    mediaPlayer_->Stop();
    barTimer_->SetEnabled(false);
  } catch (const std::exception&) {}
}

void TWavePanelPlayer::SetTracking(bool v)
{
  barTimer_->SetEnabled(v);
  SetShowBar(v);
}

void TWavePanelPlayer::BarTimerTimer(TObject*)
{
  // A position that cannot be read is skipped; the next tick tries again.
  try {
    TMediaPlayer* player =
        attachedPlayer_ ? static_cast<TMediaPlayer*>(attachedPlayer_) : mediaPlayer_.get();
    SetBarPosition(player->Position());
  } catch (const std::exception&) {}
}

void TWavePanelPlayer::MediaPlayerNotify(TObject*)
{
  // Other notification values leave the timer running, so the bar keeps following the device.
  if (mediaPlayer_->NotifyValue() == nvSuccessful)
    barTimer_->SetEnabled(false);
}

void TWavePanelPlayer::StartRecording()
{
  TMediaPlayer& p = *mediaPlayer_;
  try {
    p.SetDeviceType(dtWaveAudio);
    p.SetFileName("");
    p.Open();
    p.SetStartPos(0);
    // The format tag stays the device's own default.
    TWaveFormat format;
    format.Channels = 1;
    format.SamplesPerSec = lowQuality_ ? 11025 : 44100;
    format.BitsPerSample = lowQuality_ ? 8 : 16;
    // Channels can be left out of both products because there is just one. Normal quality gives 16
    // / 8 * 44100 = 88200 bytes a second in blocks of 2, low quality 11025 in blocks of 1.
    format.AvgBytesPerSec = format.BitsPerSample / 8 * format.SamplesPerSec;
    format.BlockAlign = static_cast<std::uint16_t>(format.BitsPerSample / 8);
    p.SetWaveFormat(format);
    p.StartRecording();
  } catch (const std::exception&) {
    ShowPlainMessage("録音開始失敗");
    // Closing may fail as well, and that must not escape from the handler.
    try {
      p.Close();
    } catch (const std::exception&) {}
  }
}

void TWavePanelPlayer::StopRecording()
{
  TMediaPlayer& p = *mediaPlayer_;
  // Failure is assumed from the start: the text is cleared only after the recording has been
  // saved, loaded and selected, so an exception on the way still ends in a message.
  AnsiString message = "波形記録失敗";
  DispWave()->ForgetFile();
  try {
    if (p.DeviceID() != 0) {
      // The wait runs on the program's clock, so that it blocks as a busy window does and the
      // recorder keeps the sound of that time.
      if (tailDelay_ > 0)
        Sleep(static_cast<std::uint32_t>(tailDelay_));
      p.Stop();
    }
    if (p.Length() <= kShortestRecordingMs) {
      message = "録音時間が短かすぎます。０．１秒以上録音しましょう";
      if (FileExists(recordingFile_)) {
        // The earlier recording stays playable.
        p.SetFileName(recordingFile_);
        p.Open();
      }
    } else {
      try {
        p.SetFileName(recordingFile_);
        // Set before the length is used below, as the selection is in milliseconds.
        p.SetTimeFormat(tfMilliseconds);
        p.Save(recordingFile_);
        SetTargetFile(recordingFile_);
        // No file name after loading means the display has no wave to select; the return also
        // passes over the message at the end.
        if (DispWave()->FileName().empty())
          return;
        SetSelection(0, p.Length());
        message.clear();
      } catch (const std::exception&) {
        // Empties the display after a failed save or load; the failure message is still shown
        // below.
        DispWave()->Clear();
      }
    }
  } catch (const std::exception&) {}
  if (!message.empty())
    ShowPlainMessage(message);
}

void TWavePanelPlayer::SetReferenceWave(TDispWave* wave)
{
  DispWave()->SetReferenceWave(wave);
}
void TWavePanelPlayer::SetMatchReferenceScale(bool v)
{
  DispWave()->SetMatchReference(v);
}

int TWavePanelPlayer::SelectionHistoryCount() const
{
  return DispWave()->History().Count();
}

TPoint TWavePanelPlayer::GetHistorySelection(int index) const
{
  TD2IntegerList& history = DispWave()->History();
  // An index outside the history yields 0, 0 instead of failing, so callers should check
  // SelectionHistoryCount if they must tell it from a stored pair.
  if (index < 0 || index >= history.Count())
    return TPoint(0, 0);
  const TD2Integer pair = history.Get(index);
  return TPoint(pair.First, pair.Second);
}

void TWavePanelPlayer::DoubleClickAt(TMouseButton button, int x)
{
  // The display counts from the picture's left edge, the click from the panel's.
  const int t = DispWave()->MsAtX(x - WaveImage()->Left());
  const TPoint sel = GetSelection();
  // The strict comparisons keep the start before the end. With 1000 to 3000 selected, a left
  // double click at 3500 does nothing, while a right one makes it 1000 to 3500.
  if (button == mbLeft && t < sel.y)
    SetSelection(t, sel.y);
  else if (button == mbRight && t > sel.x)
    SetSelection(sel.x, t);
}

void TWavePanelPlayer::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  // The selection changes before the base class handles the press.
  if (shift.Contains(ssDouble))
    DoubleClickAt(button, x);
  TWavePanel::MouseDown(button, shift, x, y);
}

LRESULT TWavePanelPlayer::WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam)
{
  // Each half of lParam is a signed 16-bit coordinate; without the cast, 0xFFFF would read as
  // 65535 instead of -1.
  const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
  const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  switch (Msg) {
  case WM_LBUTTONDBLCLK:
    // Double clicks are passed to MouseDown with ssDouble set and end here, so the base class does
    // not get the message itself.
    MouseDown(mbLeft, TShiftState() << ssLeft << ssDouble, x, y);
    return 0;
  case WM_RBUTTONDBLCLK:
    MouseDown(mbRight, TShiftState() << ssRight << ssDouble, x, y);
    return 0;
  default:
    return TWavePanel::WindowProc(Msg, wParam, lParam);
  }
}
