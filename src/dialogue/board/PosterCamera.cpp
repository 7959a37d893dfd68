// TfrmDiaologue: the poster board's camera: the board waits as a strip behind the other windows
// while the learner points at a window and presses "*" to take its picture onto the page.
#include "dialogue/dlgMask.h"

#include "dialogue/board/PosterMedia.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFMedia.h"

namespace {

// The start of the camera button's current blink cycle, one for the whole program.
std::uint32_t g_cameraBlinkStart = 0;

}  // namespace

void TfrmDiaologue::BuildCamera()
{
  if (tmCamera)
    return;
  tmCamera = Own(new TTimer());
  tmCamera->SetEnabled(false);
  tmCamera->SetInterval(30);
  tmCamera->OnTimer = [this](TObject* s) { tmCameraTimer(s); };
  lbCamera = new TLabel(this);
  lbCamera->SetName("lbCamera");
  lbCamera->SetParent(pnPoster);
  lbCamera->SetVisible(false);
  lbCamera->SetAutoSize(true);
  lbCamera->SetTransparent(true);
  if (sbCamera) {
    sbCamera->SetHint("キャプチャー（マウスでポイントした画像を取り込む）");
    sbCamera->SetShowHint(true);
    sbCamera->OnClick = [this](TObject* s) { sbCameraClick(s); };
  }
}

void TfrmDiaologue::sbCameraClick(TObject*)
{
  SetCameraMode(!CameraModeOn);
}

void TfrmDiaologue::tmCameraTimer(TObject*)
{
  if (!tmCamera || !tmCamera->Enabled())
    return;
  // The sound and the wait below let timers run: one capture at a time.
  TReentryGuard guard(CameraCapturing);
  if (!guard)
    return;
  if (sbCamera)
    sbCamera->SetMargin(CameraBlinkMargin(GetTickCount(), g_cameraBlinkStart));
  TScreenCapture& capture = ScreenCapture();
  if (capture.KeyHeld(VK_DIVIDE) || capture.KeyHeld(VK_OEM_2)) {
    SetCameraMode(false);
    return;
  }
  if (!capture.KeyHeld(VK_MULTIPLY) && !capture.KeyHeld(VK_OEM_1))
    return;
  // A held "*" takes one picture: the mode ends with it.
  tmCamera->SetEnabled(false);
  PlayResourceSound(5);
  TRect rect;
  capture.WindowUnderPointer(rect);
  Sleep(500);
  TBitmap bitmap;
  capture.Grab(rect, bitmap);
  AddCapturedImage(&bitmap);
  SetCameraMode(false);
  BringToFront();
}

void TfrmDiaologue::AddCapturedImage(TBitmap* Bitmap)
{
  TInOutImages* layer = CurrentImages();
  TPoster* poster = CurrentPoster();
  // A window without area gives no picture, and nothing is added for it.
  if (!layer || !poster || !Bitmap || Bitmap->Width() <= 0 || Bitmap->Height() <= 0)
    return;
  struct TCursorKeep {
    TCursor old = Screen->Cursor();
    TCursorKeep() { Screen->SetCursor(crHourGlass); }
    ~TCursorKeep() { Screen->SetCursor(old); }
  } hourglass;
  const int index = layer->AddImageFromBitmap(Bitmap);
  TInOutImage* item = index >= 0 ? layer->Item(index) : nullptr;
  if (!item)
    return;
  item->SetPlace(0);
  TSoundRotateImage* image = item->Image;
  image->SoundFile = "";
  image->SoundStart = 0;
  image->SoundEnd = 0;
  image->OnSound = nullptr;
  image->OnMenu = [this](TObject* s) { ShowImageBar(s); };
  image->OnLinkAppli = [this](TObject* s) { OpenLinkedFile(s); };
  image->SetCaption("");
  const TPoint topLeft = CapturedImageTopLeft(poster->ClientWidth(), Screen->Height(),
                                              image->Width(), image->Height());
  image->SetCenterX(topLeft.x + image->Width() / 2);
  image->SetCenterY(topLeft.y + image->Height() / 2);
  image->SetTransparent(false);
}
