// The poster board's media on the main player and its camera, in a board of kind 28: what a
// sound control plays, the media panel, the caption's bar, the title's own media after the board,
// and the camera mode with the window system's capture services played by the test.
#include "dialogue/dlgMask.h"
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/data/Consts.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// The window system's capture services as the test plays them: keys held, the window under the
// pointer, what a grab gives and how often each was asked.
class MediacamCapture : public TScreenCapture {
public:
  std::set<WORD> held;
  TRect window = TRect(40, 30, 240, 180);
  int grabs = 0, lowered = 0;
  TRect grabbed;
  bool KeyHeld(WORD vk) override { return held.count(vk) > 0; }
  bool WindowUnderPointer(TRect& rect) override
  {
    rect = window;
    return rect.Width() > 0 && rect.Height() > 0;
  }
  bool Grab(const TRect& area, TBitmap& bitmap) override
  {
    ++grabs;
    grabbed = area;
    bitmap.SetSize(std::max(0, area.Width()), std::max(0, area.Height()));
    if (area.Width() <= 0 || area.Height() <= 0)
      return false;
    bitmap.Canvas()->Brush()->SetColor(clLime);
    bitmap.Canvas()->FillRect(TRect(0, 0, area.Width(), area.Height()));
    return true;
  }
  void SendBehindOthers(TCustomForm*) override { ++lowered; }
};

class MediacamBoard : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TOrvaMediaPlayer> player;
  std::unique_ptr<TfrmDiaologue> d;
  MediacamCapture capture;

  void SetUp() override
  {
    EnsureUiApplication();
    player = std::make_unique<TOrvaMediaPlayer>();
    main.MainPlayer = player.get();
    main.UsingModeValue = 72;
    SetScreenCapture(&capture);
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(dkPoster);
    if (!d->PosterSheets)
      d->SetUpPosterPage();
  }
  void CloseBoard() { d->Close(); }
  void TearDown() override
  {
    d.reset();
    SetScreenCapture(nullptr);
    player.reset();
  }

  // A tone of ms milliseconds as C:\media\<name>.
  AnsiString Wave(const char* name, int ms)
  {
    MakeToneWave(root.DriveC() + "/media/" + name, ms);
    return AnsiString("C:\\media\\") + name;
  }
  // A picture on the current poster carrying the media.
  TSoundRotateImage* ImageWith(const AnsiString& file, int start, int end)
  {
    TBitmap b;
    b.SetSize(40, 30);
    const int k = d->CurrentImages()->AddImageFromBitmap(&b);
    TInOutImage* item = d->CurrentImages()->Item(k);
    item->SetPlace(0);
    item->Image->SoundFile = file;
    item->Image->SoundStart = start;
    item->Image->SoundEnd = end;
    return item->Image;
  }
};

TEST_F(MediacamBoard, WholeFilePlaysWithThePanelAndTheCaptionBar)
{
  const AnsiString wave = Wave("talk.wav", 4000);
  TSoundRotateImage* image = ImageWith(wave, 0, 0);
  d->PlayPosterMedia(image);
  ASSERT_EQ(mpPlaying, player->Mode());
  EXPECT_EQ(wave, player->FileName());
  EXPECT_TRUE(d->pnMediaPanel->Visible());
  // A sound shows the control strip alone, kept inside the window.
  EXPECT_FALSE(d->pnMediaDisplay->Visible());
  EXPECT_EQ(d->MediaPanelMinWidth, d->pnMediaPanel->Width());
  EXPECT_EQ(d->MediaPanelMinHeight, d->pnMediaPanel->Height());
  EXPECT_GE(d->pnMediaPanel->Left(), 0);
  EXPECT_LE(d->pnMediaPanel->Top() + d->pnMediaPanel->Height(), d->ClientHeight());
  EXPECT_EQ(main.Volume, d->tbMediaVol->Position());
  EXPECT_TRUE(d->tmPlayPosBar->Enabled());

  // The bar's seventh tick, at 2100 of 4000 ms: 15 steps of 30 played.
  clock.Advance(2100);
  EXPECT_EQ("ポスター  " + AnsiString(15, '>') + AnsiString(15, '-'), d->Caption());

  // A second click only stops; the bar's timer then stops and the caption is the mode's again.
  d->PlayPosterMedia(image);
  EXPECT_NE(mpPlaying, player->Mode());
  clock.Advance(400);
  EXPECT_FALSE(d->tmPlayPosBar->Enabled());
  EXPECT_EQ(AnsiString("ポスター"), d->Caption());
}

TEST_F(MediacamBoard, ThePanelsButtonsPauseStopRestartAndCloseAndItsBarSetsTheVolume)
{
  main.Volume = 30000;
  d->PlayPosterMedia(ImageWith(Wave("song.wav", 5000), 0, 0));
  EXPECT_EQ(30000, d->tbMediaVol->Position());
  clock.Advance(1000);
  d->SpeedButton28->Click();
  EXPECT_EQ(mpPaused, player->Mode());
  EXPECT_FALSE(d->tmPlayPosBar->Enabled());
  clock.Advance(1000);
  d->SpeedButton28->Click();
  EXPECT_EQ(mpPlaying, player->Mode());
  EXPECT_TRUE(d->tmPlayPosBar->Enabled());
  d->SpeedButton27->Click();
  EXPECT_EQ(mpStopped, player->Mode());
  EXPECT_TRUE(d->pnMediaPanel->Visible());
  // From the start again, to the end of the file.
  d->SpeedButton29->Click();
  EXPECT_EQ(mpPlaying, player->Mode());
  EXPECT_LT(player->Position(), 100);
  clock.Advance(5100);
  EXPECT_NE(mpPlaying, player->Mode());
  d->tbMediaVol->SetPosition(13106);
  EXPECT_EQ(13106, main.Volume);
  d->SpeedButton29->Click();
  d->SpeedButton25->Click();
  EXPECT_NE(mpPlaying, player->Mode());
  EXPECT_FALSE(d->pnMediaPanel->Visible());
}

TEST_F(MediacamBoard, APhrasePlaysItsRangeWithoutThePanelAndAMissingFileDoesNothing)
{
  const AnsiString wave = Wave("phrase.wav", 9000);
  d->PlayPosterMedia(ImageWith(wave, 1000, 5000));
  ASSERT_EQ(mpPlaying, player->Mode());
  EXPECT_FALSE(d->pnMediaPanel->Visible());
  EXPECT_EQ(1000, player->StartPos());
  EXPECT_EQ(5000, player->EndPos());
  clock.Advance(4100);
  EXPECT_NE(mpPlaying, player->Mode());

  d->PlayPosterMedia(ImageWith("C:\\media\\gone.wav", 0, 0));
  EXPECT_EQ(wave, player->FileName());
  EXPECT_FALSE(d->pnMediaPanel->Visible());
  // Something that carries no media plays nothing.
  d->PlayPosterMedia(d->pnPoster);
  EXPECT_EQ(wave, player->FileName());
}

TEST_F(MediacamBoard, AVideoOpensThePanelAtItsOwnSizeInsideTheWindow)
{
  sim.Engine().SetMedia(root.DriveC() + "/media/film.mp4", {8000, 25, 320, 240});
  WriteHostBytes(root.DriveC() + "/media/film.mp4", "film");
  d->pnMediaPanel->SetBounds(d->ClientWidth() - 50, 100, d->pnMediaPanel->Width(),
                             d->pnMediaPanel->Height());
  const int bottom = d->pnMediaPanel->Top() + d->pnMediaPanel->Height();
  d->PlayPosterMedia(ImageWith("C:\\media\\film.mp4", 0, 0));
  const int frame = d->pnMediaPanel->BorderWidth();
  EXPECT_TRUE(d->pnMediaDisplay->Visible());
  EXPECT_EQ(320 + 2 * frame, d->pnMediaPanel->Width());
  EXPECT_EQ(240 + d->MediaPanelMinHeight, d->pnMediaPanel->Height());
  // Moved left into the window; the bottom kept, so the panel grew upwards (not above the top).
  EXPECT_EQ(d->ClientWidth() - d->pnMediaPanel->Width(), d->pnMediaPanel->Left());
  EXPECT_EQ(std::max(0, bottom - d->pnMediaPanel->Height()), d->pnMediaPanel->Top());
  EXPECT_EQ(d->pnMediaDisplay, player->Display());
  // The picture fills the display, also when the learner sizes the panel.
  EXPECT_EQ(TRect(0, 0, 320, 240), player->DisplayRect());
  d->pnMediaPanel->SetBounds(0, 0, 500, 400);
  EXPECT_EQ(TRect(0, 0, d->pnMediaDisplay->ClientWidth(), d->pnMediaDisplay->ClientHeight()),
            player->DisplayRect());
  EXPECT_GT(d->pnMediaDisplay->ClientWidth(), 320);
}

TEST_F(MediacamBoard, TheTitlePlaysItsOwnMediaAfterTheBoard)
{
  const AnsiString title = Wave("title.wav", 6000);
  player->SetMediaType(mtVirtualCD);
  player->AddMedia(title, 6000, 0, 0);
  TOrvaVideoPlayer mainVideo(nullptr);
  mainVideo.SetPlayer(player.get());
  player->SelectMedia(1);
  ASSERT_EQ(title, player->FileName());

  d->PlayPosterMedia(ImageWith(Wave("other.wav", 3000), 0, 0));
  ASSERT_NE(title, player->FileName());
  EXPECT_NE(static_cast<TMediaDisplay*>(&mainVideo), player->Display());
  clock.Advance(3500);

  // The board holds a picture: leaving it is asked.
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrYes);
  CloseBoard();
  EXPECT_EQ(title, player->FileName());
  EXPECT_NE(0u, player->DeviceID());
  EXPECT_EQ(static_cast<TMediaDisplay*>(&mainVideo), player->Display());
  EXPECT_EQ(&mainVideo, player->VideoPlayer());
  EXPECT_EQ(1u, responder.Seen().size());
  // The title's next phrase plays from its own file.
  player->SetMStartPos(MakePos(1, 1000));
  player->SetMEndPos(MakePos(1, 2000));
  player->Play();
  EXPECT_EQ(mpPlaying, player->Mode());
  EXPECT_EQ(title, player->FileName());
  mainVideo.SetPlayer(nullptr);
}

TEST_F(MediacamBoard, CameraModeShrinksTheBoardBehindTheOthersAndBlinks)
{
  const int stripHeight = d->Height() + d->pnPoster->Height() - d->tsPoster->Height();
  d->sbCamera->Click();
  EXPECT_TRUE(d->CameraModeOn);
  EXPECT_TRUE(d->tmCamera->Enabled());
  EXPECT_TRUE(d->lbCamera->Visible());
  EXPECT_EQ(d->sbClosePoster->Left() + d->sbClosePoster->Width() + 16, d->lbCamera->Left());
  EXPECT_EQ(stripHeight, d->Height());
  EXPECT_EQ(Screen->Height() - d->Height(), d->Top());
  EXPECT_EQ(1, capture.lowered);
  EXPECT_FALSE(d->sbPosterOpe->Enabled());
  EXPECT_FALSE(d->pnChara->Enabled());

  // The picture jumps twice in each second and rests otherwise.
  std::vector<int> margins;
  for (int i = 0; i < 70; ++i) {
    clock.Advance(30);
    margins.push_back(d->sbCamera->Margin());
  }
  EXPECT_NE(margins.end(), std::find(margins.begin(), margins.end(), 33));
  EXPECT_GT(std::count(margins.begin(), margins.end(), 0), 35);

  // The camera button again ends the mode without a picture.
  const int images = d->CurrentImages()->Count();
  d->sbCamera->Click();
  EXPECT_FALSE(d->CameraModeOn);
  EXPECT_FALSE(d->tmCamera->Enabled());
  EXPECT_EQ(0, d->sbCamera->Margin());
  EXPECT_EQ(Screen->Height(), d->Height());
  EXPECT_EQ(0, d->Top());
  EXPECT_TRUE(d->sbPosterOpe->Enabled());
  EXPECT_EQ(0, capture.grabs);
  EXPECT_EQ(images, d->CurrentImages()->Count());
}

TEST_F(MediacamBoard, OneCapturePerStarAndSlashStops)
{
  const int images = d->CurrentImages()->Count();
  const size_t sounds = sim.Engine().SoundsPlayed().size();
  d->SetCameraMode(true);
  capture.held = {VK_MULTIPLY};
  clock.Advance(2000);  // held all the while
  EXPECT_EQ(1, capture.grabs);
  EXPECT_EQ(TRect(40, 30, 240, 180), capture.grabbed);
  EXPECT_EQ(sounds + 1, sim.Engine().SoundsPlayed().size());
  EXPECT_FALSE(d->CameraModeOn);
  ASSERT_EQ(images + 1, d->CurrentImages()->Count());
  TSoundRotateImage* image = d->CurrentImages()->Item(images)->Image;
  EXPECT_EQ(0, d->CurrentImages()->Item(images)->Place);
  EXPECT_EQ(200, image->Width());
  EXPECT_EQ(150, image->Height());
  EXPECT_EQ((d->CurrentPoster()->ClientWidth() - 200) / 2, image->Left());
  EXPECT_EQ((Screen->Height() - 150) / 2, image->Top());
  EXPECT_FALSE(image->Transparent());
  EXPECT_TRUE(image->SoundFile.empty());
  EXPECT_FALSE(image->OnSound);
  EXPECT_TRUE(image->OnMenu);

  // The main keyboard's "/" ends the mode; nothing is taken.
  d->SetCameraMode(true);
  capture.held = {VK_OEM_2, VK_OEM_1};
  clock.Advance(100);
  EXPECT_FALSE(d->CameraModeOn);
  EXPECT_EQ(1, capture.grabs);
}

TEST_F(MediacamBoard, CapturesAreClampedAndAnEmptyOneAddsNothing)
{
  struct Case {
    TRect window;
    bool added;
    bool leftZero, topZero;
  } cases[] = {
      {TRect(0, 0, 3000, 100), true, true, false},    // wider than the poster: left 0
      {TRect(0, 0, 100, 3000), true, false, true},    // taller than the screen: top 0
      {TRect(50, 50, 50, 400), false, false, false},  // no width: nothing
      {TRect(), false, false, false},                 // no window under the pointer
  };
  for (const Case& c : cases) {
    const int images = d->CurrentImages()->Count();
    capture.window = c.window;
    capture.held = {VK_OEM_1};
    d->SetCameraMode(true);
    clock.Advance(60);
    EXPECT_FALSE(d->CameraModeOn);
    ASSERT_EQ(images + (c.added ? 1 : 0), d->CurrentImages()->Count());
    if (!c.added)
      continue;
    TSoundRotateImage* image = d->CurrentImages()->Item(images)->Image;
    if (c.leftZero) {
      EXPECT_EQ(0, image->Left());
    }
    if (c.topZero) {
      EXPECT_EQ(0, image->Top());
    }
  }
}

}  // namespace
