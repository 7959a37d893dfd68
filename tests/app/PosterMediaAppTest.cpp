// The poster board's media with the real main window: a picture's attached sound plays on the
// main player with the media panel, and after the board the title plays its own media again,
// shown where the main window shows it.
#include "DemoDisc.h"
#include "WordTitleApp.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PosterMediaApp : public WordTitleApp {
protected:
  // A picture on the board's page with a whole sound file attached, played from its sound
  // control.
  void PlayAttachedSound(TfrmDiaologue& d, AnsiString& played, bool& panelShown)
  {
    if (!d.PosterSheets)
      d.SetUpPosterPage();
    MakeToneWave(root.DriveC() + "/Orva/my media/talk.wav", 3000);
    TBitmap b;
    b.SetSize(60, 40);
    TInOutImages* layer = d.CurrentImages();
    TInOutImage* item = layer->Item(layer->AddImageFromBitmap(&b));
    item->SetPlace(0);
    item->Image->SoundFile = "C:\\Orva\\my media\\talk.wav";
    item->Image->OnSound(item->Image);
    played = Form1->Player()->FileName();
    panelShown = d.pnMediaPanel->Visible() && Form1->Player()->Mode() == mpPlaying;
    clock.Advance(1000);
  }
};

TEST_F(PosterMediaApp, TheTitlePlaysItsOwnMediaAfterTheBoardPlayedAnotherFile)
{
  Form1->acPlay->Execute();
  clock.Advance(100);
  TOrvaMediaPlayer* player = Form1->Player();
  const AnsiString own = player->FileName();
  ASSERT_TRUE(SameFileName(ExtractFileName(own), "04words.wav")) << own;
  Form1->acStop->Execute();

  AnsiString played;
  bool panelShown = false;
  ModalResponder r;
  r.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    d.FormActivate(nullptr);
    PlayAttachedSound(d, played, panelShown);
    return mrCancel;
  });
  r.ExpectResult("TMyMessageForm", mrYes);
  Form1->acPoster->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ("C:\\Orva\\my media\\talk.wav", played);
  EXPECT_TRUE(panelShown);

  // The title's own media is open again, and plays.
  EXPECT_TRUE(SameFileName(own, player->FileName())) << player->FileName();
  EXPECT_NE(0u, player->DeviceID());
  Form1->acPlay->Execute();
  clock.Advance(100);
  EXPECT_TRUE(SameFileName(own, player->FileName())) << player->FileName();
  EXPECT_EQ(mpPlaying, player->Mode());
}

}  // namespace
