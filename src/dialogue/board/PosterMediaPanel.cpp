// TfrmDiaologue: the poster board's media on the main player, the floating media panel and the
// caption's play-position bar.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterMedia.h"
#include "dialogue/cards/Nervous.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/data/Consts.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/MouseMove.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/media/myMMSystem.h"

#include <algorithm>
#include <climits>

// Builds the floating media panel and runs it on the main player, which the board borrows from the
// title. PlayPosterMedia opens a file, attaches the display and starts the caption timer; the
// strip's buttons then restart, pause or stop that player, and the timer redraws the caption's bar
// until it finds nothing playing. EndPosterMedia hands the player back with the display and entry
// saved when the board first took it. PosterMediaOpened marks the time in between, and
// BuildMediaPanel has to run before the other methods, which use its controls unchecked.
void TfrmDiaologue::BuildMediaPanel()
{
  // A second call keeps the panel already built, so the controls and their handlers exist once.
  if (pnMediaPanel)
    return;
  pnMediaPanel = new TPanel(this);
  pnMediaPanel->SetName("pnMediaPanel");
  pnMediaPanel->SetParent(this);
  pnMediaPanel->SetBorderWidth(MediaPanelBorder);
  pnMediaPanel->SetBounds(ClientWidth() - MediaPanelDesignWidth - 40,
                          ClientHeight() - MediaPanelDesignHeight - 160, MediaPanelDesignWidth,
                          MediaPanelDesignHeight);

  pnMediaCTRL = new TPanel(this);
  pnMediaCTRL->SetName("pnMediaCTRL");
  pnMediaCTRL->SetParent(pnMediaPanel);
  pnMediaCTRL->SetHeight(MediaStripHeight);
  // The strip takes the bottom edge at its fixed height and the display, aligned to the client,
  // gets the rest, so resizing the panel changes the display's height and not the strip's.
  pnMediaCTRL->SetAlign(alBottom);
  pnMediaCTRL->SetBevelOuter(bvNone);
  pnMediaCTRL->SetCaption("");
  pnMediaCTRL->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    pnMediaCTRLMouseDown(s, b, sh, x, y);
  };

  pnMediaDisplay = new TOrvaVideoPlayer(this);
  pnMediaDisplay->SetName("pnMediaDisplay");
  pnMediaDisplay->SetParent(pnMediaPanel);
  pnMediaDisplay->SetAlign(alClient);
  pnMediaDisplay->SetCaption("");
  pnMediaDisplay->OnResize = [this](TObject* s) { pnMediaDisplayResize(s); };

  // The strip, right to left: the grip, then stop-and-close, stop, pause, from the start; the
  // volume fills what is left.
  const int stripWidth = pnMediaCTRL->Width();
  imMediaDisplay = new TImage(this);
  imMediaDisplay->SetName("imMediaDisplay");
  imMediaDisplay->SetParent(pnMediaCTRL);
  imMediaDisplay->SetBounds(stripWidth - 32, 3, 32, 32);
  // Held to the right edge, the grip and the buttons keep their distance from the corner while the
  // volume bar, anchored on both sides, stretches.
  imMediaDisplay->SetAnchors(TAnchors() << akTop << akRight);
  imMediaDisplay->SetCursor(crSizeNWSE);
  // The grip's picture: the corner's diagonal ridges.
  {
    TBitmap grip;
    grip.SetSize(32, 32);
    TCanvas* c = grip.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, 32, 32));
    for (int k = 0; k < 3; ++k)
      for (int shade = 0; shade < 2; ++shade) {
        c->Pen()->SetColor(shade ? clBtnHighlight : clBtnShadow);
        // Each ridge is a shadow line with a highlight one pixel further from the corner: d is 10
        // and 11, then 18 and 19, then 26 and 27. For d = 10 the line runs from (31, 22) towards
        // (22, 31).
        const int d = 10 + k * 8 + shade;
        c->MoveTo(31, 32 - d);
        c->LineTo(32 - d, 31);
      }
    imMediaDisplay->Picture()->Assign(grip);
  }
  imMediaDisplay->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    imMediaDisplayMouseDown(s, b, sh, x, y);
  };
  struct Button {
    TSpeedButton** field;
    const char* name;
    const char* caption;
    const char* hint;
    void (TfrmDiaologue::*click)(TObject*);
  } buttons[] = {
      {&SpeedButton29, "SpeedButton29", "|<", "最初から再生", &TfrmDiaologue::SpeedButton29Click},
      {&SpeedButton28, "SpeedButton28", "||", "一時停止／再開", &TfrmDiaologue::SpeedButton28Click},
      {&SpeedButton27, "SpeedButton27", "■", "停止", &TfrmDiaologue::SpeedButton27Click},
      {&SpeedButton25, "SpeedButton25", "×", "停止して閉じる", &TfrmDiaologue::SpeedButton25Click},
  };
  // Four buttons of 32 stand left of the 32 wide grip. In a strip 290 wide they start at 130, 162,
  // 194 and 226, and the grip at 258.
  int left = stripWidth - 32 - 4 * 32;
  for (const Button& b : buttons) {
    auto* button = new TSpeedButton(this);
    button->SetName(b.name);
    button->SetParent(pnMediaCTRL);
    button->SetBounds(left, 3, 32, 32);
    button->SetFlat(true);
    button->SetCaption(b.caption);
    button->SetHint(b.hint);
    button->SetShowHint(true);
    button->SetAnchors(TAnchors() << akTop << akRight);
    // Copied out of the table because the handler outlives this function, while the table and the
    // loop's reference do not.
    auto click = b.click;
    button->OnClick = [this, click](TObject* s) { (this->*click)(s); };
    *b.field = button;
    left += 32;
  }
  tbMediaVol = new TTrackBar(this);
  tbMediaVol->SetName("tbMediaVol");
  tbMediaVol->SetParent(pnMediaCTRL);
  // A gap between the volume and the buttons is where the strip is taken to drag the panel.
  tbMediaVol->SetBounds(2, 6, std::max(20, stripWidth - 32 - 4 * 32 - 24), 26);
  tbMediaVol->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  tbMediaVol->SetMin(0);
  // The bar's position goes to Main->SetVolume unscaled, so this range is the volume's own range;
  // a line or page step moves it by about a tenth.
  tbMediaVol->SetMax(65535);
  tbMediaVol->SetLineSize(6553);
  tbMediaVol->SetPageSize(6553);
  tbMediaVol->SetHint("音量");
  // Attached after the range is set, so that building the bar can't change the player's volume.
  tbMediaVol->OnChange = [this](TObject* s) { tbMediaVolChange(s); };

  // Hidden, behind, navy, the display black; its smallest size is the control strip alone.
  pnMediaPanel->SendToBack();
  pnMediaPanel->SetVisible(false);
  pnMediaPanel->SetColor(clNavy);
  pnMediaPanel->SetCaption("");
  pnMediaDisplay->SetColor(clBlack);
  // Measured once the aligned controls are in place. The height is what the panel needs besides
  // the display; PlayPosterMedia also gives the panel this size for a file without video.
  MediaPanelMinWidth = pnMediaPanel->Width();
  MediaPanelMinHeight = pnMediaPanel->Height() - pnMediaDisplay->Height();

  tmPlayPosBar = Own(new TTimer());
  // Off until something plays; starting or resuming play turns it on.
  tmPlayPosBar->SetEnabled(false);
  tmPlayPosBar->SetInterval(300);
  tmPlayPosBar->OnTimer = [this](TObject* s) { tmPlayPosBarTimer(s); };
}

void TfrmDiaologue::tmPlayPosBarTimer(TObject*)
{
  // A mode outside the caption list, or no main window, gives a sensible index or an empty caption
  // instead of reading past the list.
  const int mode = Main ? Main->CurrentUsingMode() : 0;
  const AnsiString caption =
      mode >= 0 && mode < static_cast<int>(UsingModeCaptions.size()) ? UsingModeCaptions[mode] : "";
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  const bool playing = MainPlayerPlaying();
  // The timer ends itself here. Play that stops, by a button or at the end of the file, needs no
  // other code to bring the plain caption back: the next tick does it, within about 300 ms.
  if (!playing) {
    tmPlayPosBar->SetEnabled(false);
    SetCaption(caption);
    return;
  }
  SetCaption(
      PlayPosBarCaption(caption, true, player->Position(), player->StartPos(), player->EndPos()));
}

void TfrmDiaologue::SpeedButton29Click(TObject*)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  // A device ID of 0 means that no file is open, so there is nothing to rewind.
  if (!player || player->DeviceID() == 0)
    return;
  player->SetPosition(0);
  player->Play();
  tmPlayPosBar->SetEnabled(true);
}

void TfrmDiaologue::SpeedButton28Click(TObject*)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  if (!player || player->DeviceID() == 0)
    return;
  if (player->Mode() == mpPlaying) {
    // The timer stops before the pause, which leaves the bar standing at the paused position; a
    // later tick that found nothing playing would replace it with the plain caption.
    tmPlayPosBar->SetEnabled(false);
    player->PauseOnly();
  } else if (player->Mode() == mpPaused) {
    player->Resume();
    tmPlayPosBar->SetEnabled(true);
  }
}

void TfrmDiaologue::SpeedButton27Click(TObject*)
{
  // The timer is left running on purpose of the caption: its next tick sees the stop and removes
  // the bar.
  if (MainPlayerPlaying())
    Main->Player()->Stop();
}

void TfrmDiaologue::SpeedButton25Click(TObject*)
{
  if (MainPlayerPlaying())
    Main->Player()->Stop();
  // Only the panel goes away. The board's file stays with the player until another one is played
  // or EndPosterMedia runs.
  pnMediaPanel->SendToBack();
  pnMediaPanel->SetVisible(false);
}

void TfrmDiaologue::pnMediaCTRLMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbLeft)
    MoveControlByMouse(pnMediaPanel);
}

void TfrmDiaologue::imMediaDisplayMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  // The minimum keeps the strip whole: the panel can shrink until the display has no height, but
  // not further.
  if (Button == mbLeft)
    SizeControlByMouse(pnMediaPanel, MediaPanelMinWidth, MediaPanelMinHeight);
}

void TfrmDiaologue::tbMediaVolChange(TObject*)
{
  if (Main)
    Main->SetVolume(tbMediaVol->Position());
}

void TfrmDiaologue::pnMediaDisplayResize(TObject*)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  // The player may be drawing on the title's own display, whose rectangle must not follow this
  // panel's size.
  if (!player || player->DeviceID() == 0 || player->Display() != pnMediaDisplay)
    return;
  player->SetDisplayRect(
      TRect(0, 0, pnMediaDisplay->ClientWidth(), pnMediaDisplay->ClientHeight()));
}

void TfrmDiaologue::EndPosterMedia()
{
  // Done before the early return, so the timer is off even if the board never took the player.
  tmPlayPosBar->SetEnabled(false);
  if (!PosterMediaOpened)
    return;
  // Cleared before the player is looked up, so the next PlayPosterMedia saves the title's display
  // afresh.
  PosterMediaOpened = false;
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  // The board's display lets go of the player before the title's display is attached again below.
  pnMediaDisplay->SetPlayer(nullptr);
  if (!player)
    return;
  // The board's file leaves the player, and the title's entry opens again as it was selected,
  // with its own display, so that the title plays its own media and not the board's last file.
  player->SetNotify(false);
  if (player->DeviceID() != 0)
    player->Close();
  player->SetFileName("");
  // A title display that is a video panel was detached through SetPlayer and returns the same way;
  // any other display is set on the player directly.
  if (SavedMainVideoPanel)
    SavedMainVideoPanel->SetPlayer(player);
  else
    player->SetDisplay(SavedMainDisplay);
  SavedMainDisplay = nullptr;
  SavedMainVideoPanel = nullptr;
  // The entry is selected again only if a file was open when the board took over, so a player that
  // was closed stays closed.
  if (SavedMainWasOpen && player->CurrentMedia() > 0)
    player->SelectMedia(player->CurrentMedia());
  SavedMainWasOpen = false;
}
