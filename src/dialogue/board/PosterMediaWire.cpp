// TfrmDiaologue: the poster board's media (played on the main player, the media panel) and its
// screen-capture camera.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterMedia.h"
#include "dialogue/cards/Nervous.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/media/myMMSystem.h"

#include <algorithm>
#include <climits>

namespace {

const char kCameraGuide[] =
    "\r\n"
    "　--- 利 用 案 内 ---\r\n"
    "\r\n"
    "　画像取り込み：　画像の上にマウスを置いて、［ * ］ボタンを押す　\r\n"
    "\r\n"
    "　中止：　カメラボタンをもう一度クリックするか、［ / ］ボタンを押す　\r\n";

}  // namespace

void TfrmDiaologue::WirePosterMedia()
{
  BuildMediaPanel();
  BuildCamera();
}

void TfrmDiaologue::PlayPosterMedia(TObject* Sender)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  if (!player)
    return;
  // A second click on a sound control stops what plays.
  if (MainPlayerPlaying()) {
    player->Stop();
    return;
  }
  AnsiString file;
  int start = 0, end = 0;
  TPosterCard* card = dynamic_cast<TPosterCard*>(Sender);
  if (!card)
    if (auto* button = dynamic_cast<TSpeedButton*>(Sender))
      card = dynamic_cast<TPosterCard*>(button->Parent());
  TSoundRotateImage* image = dynamic_cast<TSoundRotateImage*>(Sender);
  if (auto* handle = dynamic_cast<TCenterPanel*>(Sender)) {
    image = handle->Corners ? handle->Corners->LinkImage() : nullptr;
    handle->SetVisible(true);
  }
  if (card) {
    file = card->SoundFile;
    start = card->SoundStart;
    end = card->SoundEnd;
  } else if (image) {
    file = image->SoundFile;
    start = image->SoundStart;
    end = image->SoundEnd;
  }
  // A whole file plays with the panel; a phrase without it.
  const bool showPanel = end == 0;
  if (file.empty() || !FileExists(file))
    return;

  // The title's display goes aside while the board plays its own files; it comes back with the
  // board's end.
  if (!PosterMediaOpened) {
    PosterMediaOpened = true;
    SavedMainDisplay = player->Display();
    SavedMainVideoPanel = player->VideoPlayer();
    SavedMainWasOpen = player->DeviceID() != 0;
    if (SavedMainVideoPanel)
      SavedMainVideoPanel->SetPlayer(nullptr);
  }
  if (player->DeviceID() != 0)
    player->Close();
  // A video's display is there before the file opens: the engine draws pictures only for a
  // device opened with somewhere to draw them.
  const bool video = MediaKindOfFile(file) == "video";
  pnMediaDisplay->SetPlayer(video ? player : nullptr);
  if (!video)
    player->SetDisplay(nullptr);
  player->SetFileName(file);
  player->SetDeviceType(dtAutoSelect);
  player->Open();
  player->SetStartPos(start);
  player->SetEndPos(std::min(end == 0 ? INT_MAX : end, player->Length()));

  const TRect old = pnMediaPanel->BoundsRect();
  if (!video) {
    pnMediaDisplay->SetVisible(false);
    imMediaDisplay->SetVisible(false);
    pnMediaPanel->SetBoundsRect(PlaceMediaPanel(old, MediaPanelMinWidth, MediaPanelMinHeight,
                                                ClientWidth(), ClientHeight()));
  } else {
    player->SetDisplayRect(TRect(0, 0, 0, 0));
    TRect natural = player->DisplayRect();
    // A video whose size the engine does not know yet shows in the display's designed size.
    if (natural.Right <= 0 || natural.Bottom <= 0)
      natural = TRect(0, 0, MediaPanelDesignWidth - (pnMediaPanel->Width() - pnMediaCTRL->Width()),
                      MediaPanelDesignHeight - MediaPanelMinHeight);
    // The frame around the display is what the panel keeps free around its aligned controls
    // (the control strip spans the same width the display does).
    const int frame = (pnMediaPanel->Width() - pnMediaCTRL->Width()) / 2;
    const TSize size =
        MediaPanelSizeForVideo(natural.Right, natural.Bottom, frame, pnMediaPanel->Height(),
                               pnMediaDisplay->Visible() ? pnMediaDisplay->Height() : 0);
    pnMediaDisplay->SetVisible(true);
    imMediaDisplay->SetVisible(true);
    pnMediaPanel->SetBoundsRect(
        PlaceMediaPanel(old, size.cx, size.cy, ClientWidth(), ClientHeight()));
  }
  if (showPanel) {
    pnMediaPanel->BringToFront();
    if (Main)
      tbMediaVol->SetPosition(Main->CurrentVolume());
  } else {
    pnMediaPanel->SendToBack();
  }
  pnMediaPanel->SetVisible(showPanel);
  player->SetNotify(false);
  player->Play();
  tmPlayPosBar->SetEnabled(true);
}

void TfrmDiaologue::SwitchCameraMode(bool On)
{
  if (tmCamera)
    tmCamera->SetEnabled(On);
  if (sbCamera)
    sbCamera->SetMargin(0);
  if (sbPoster)
    sbPoster->SetVisible(!On && PosterSheets && CurrentPoster() &&
                         CurrentPoster()->CardCount() > 0);
  if (lbCamera)
    lbCamera->SetVisible(On);
  // On a narrow screen the guide reaches the strip's menu and pen buttons, which the capture
  // does not use: they give way to it while it shows.
  for (TControl* b : {static_cast<TControl*>(sbPosterOpe), static_cast<TControl*>(sbPenBase),
                      static_cast<TControl*>(sbPenTop)})
    if (b)
      b->SetVisible(true);
  // Off, the board's normal layout comes back with the rest of the mode's switch.
  if (On) {
    if (lbCamera && sbClosePoster) {
      lbCamera->SetLeft(sbClosePoster->Left() + sbClosePoster->Width() + 16);
      lbCamera->SetTop(sbClosePoster->Top());
      lbCamera->SetCaption(kCameraGuide);
      lbCamera->BringToFront();
      const int guideEnd = lbCamera->Left() + lbCamera->Width() + 8;
      for (TControl* b : {static_cast<TControl*>(sbPosterOpe), static_cast<TControl*>(sbPenBase),
                          static_cast<TControl*>(sbPenTop)})
        if (b)
          b->SetVisible(b->Left() >= guideEnd);
    }
    // Only the bottom strip stays in view, at the bottom of the screen, behind the others.
    // The board left the whole screen takes a window frame, which the strip's height must not
    // lose: the client keeps what it holds besides the page, and the strip in the page's place.
    // Placed in one step, so that the window system maps the framed window where it belongs.
    int height = Height();
    if (pnPoster && tsPoster) {
      const TFrameMetrics frame = FrameMetricsOf(BorderStyle());
      height = ClientHeight() + pnPoster->Height() - tsPoster->Height() + 2 * frame.border +
               frame.caption;
    }
    SetBounds(Left(), Screen->WorkAreaRect().Bottom - height, Width(), height);
    ScreenCapture().SendBehindOthers(this);
    if (sbPosterOpe)
      sbPosterOpe->SetEnabled(false);
    if (pnChara)
      pnChara->SetEnabled(false);
  }
}
