// The wave panel's layout, markers, double clicks and play bar, and the player's recording.
#include "foundation/system/DataPath.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/media/Waves.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class WavePanelTest : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOwnedPtr<TForm> form;
  TWavePanelPlayer* panel = nullptr;

  void SetUp() override
  {
    EnsureUiApplication();
    AnsiString appData;
    ASSERT_TRUE(GetSpecialFolderPath(nullptr, CSIDL_APPDATA, appData));
    std::filesystem::create_directories(HostPath(appData));
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 600, 400);
    panel = new TWavePanelPlayer(form.get());
    panel->SetParent(form.get());
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(0, 0, 400, 200);
    form->Show();
  }

  // A tone of two seconds, selected from 1000 to 1600 ms: with the least margin of 300 ms the
  // view is 700 .. 1900 ms, 3 ms a pixel on a picture of 400.
  void LoadTone()
  {
    MakeToneWave(root.DriveC() + "/tone.wav", 2000);
    panel->SetTargetFile("C:\\tone.wav");
    panel->SetSelection(1000, 1600);
    ASSERT_EQ(panel->DispWave()->ViewStart(), 700);
    ASSERT_EQ(panel->DispWave()->ViewEnd(), 1900);
  }

  static LPARAM At(int x, int y) { return static_cast<LPARAM>(x | (y << 16)); }
};

TRect BoundsOf(const TControl* c) { return c->BoundsRect(); }

int NonWhiteInRow(TImage* image, int y)
{
  TCanvas* c = image->Picture()->Bitmap()->Canvas();
  int n = 0;
  for (int x = 0; x < image->Picture()->Width(); ++x)
    n += c->Pixels(x, y) != clWhite;
  return n;
}

std::string WaveHeader(const AnsiString& winPath)
{
  return ReadHostBytes(HostPath(winPath)).substr(0, 44);
}

TEST_F(WavePanelTest, PartsAsCreated)
{
  auto* fresh = new TWavePanelPlayer(form.get());
  EXPECT_EQ(fresh->Indent(), 100);
  EXPECT_FALSE(fresh->ShowFreqImage());
  EXPECT_TRUE(fresh->ShowCenterLine());
  for (TPanel* m : {fresh->StartMarker(), fresh->EndMarker()}) {
    EXPECT_EQ(m->Width(), 15);
    EXPECT_EQ(m->Height(), 15);
    EXPECT_EQ(m->Caption(), "▼");
    EXPECT_EQ(m->Color(), clWhite);
    EXPECT_EQ(m->Font()->Color(), clRed);
    EXPECT_EQ(m->Cursor(), crHandPoint);
    EXPECT_FALSE(m->Visible());
  }
  EXPECT_EQ(fresh->StartMarker()->Hint(), "選択範囲の開始位置を移動／マウス左のダブルクリック");
  EXPECT_EQ(fresh->EndMarker()->Hint(), "選択範囲の終了位置を移動／マウス右のダブルクリック");
  EXPECT_EQ(fresh->Bar()->Width(), 2);
  EXPECT_EQ(fresh->Bar()->Brush()->Color(), clLime);
  EXPECT_EQ(fresh->Bar()->Pen()->Color(), clLime);
  EXPECT_EQ(fresh->Bar()->Pen()->Width(), 2);
  EXPECT_FALSE(fresh->Bar()->Visible());
  EXPECT_FALSE(fresh->Bar()->Enabled());
  EXPECT_FALSE(fresh->WaveImage()->Enabled());  // clicks go to the panel
  TSpeedButton* b = fresh->PlayButton();
  EXPECT_EQ(b->Caption(), "◆");
  EXPECT_EQ(b->Hint(), "選択範囲を再生 [Shift + Enter]");
  EXPECT_EQ(b->Width(), 15);
  EXPECT_EQ(b->Height(), 27);
  EXPECT_EQ(b->Layout(), blGlyphRight);
  EXPECT_EQ(b->Margin(), 2);
  // The mark is 14 points where the font draws it whole between the button's left frame line and
  // its margin; where it draws it wider, the mark is as large as shows whole.
  TCanvas mark;
  mark.Font()->Assign(*b->Font());
  const int room = b->Width() - b->Margin() - 1;
  EXPECT_LE(b->Font()->Size(), 14);
  EXPECT_LE(mark.TextWidth(b->Caption()), room);
  if (b->Font()->Size() < 14) {
    mark.Font()->SetSize(b->Font()->Size() + 1);
    EXPECT_GT(mark.TextWidth(b->Caption()), room);
  }
  EXPECT_EQ(fresh->BarTimer()->Interval(), 30u);
  EXPECT_FALSE(fresh->BarTimer()->Enabled());
  EXPECT_EQ(fresh->Mode(), mpNotReady);
  fresh->SetBounds(0, 0, 5, 5);
  EXPECT_EQ(fresh->Width(), 30);
  EXPECT_EQ(fresh->Height(), 20);
}

TEST_F(WavePanelTest, LaysThePicturesOutByBevelAndSpectrum)
{
  MakeToneWave(root.DriveC() + "/tone.wav", 2000);
  struct Case {
    TBevelCut bevel;
    int bevelWidth;
    int height;
    bool spectrum;
    TRect wave;
    TRect freq;
  } cases[] = {
    {bvNone, 1, 200, true, TRect(0, 0, 400, 60), TRect(0, 60, 400, 200)},
    {bvNone, 1, 100, true, TRect(0, 0, 400, 50), TRect(0, 50, 400, 100)},
    {bvLowered, 3, 200, false, TRect(3, 3, 397, 197), TRect()},
    {bvLowered, 3, 200, true, TRect(3, 3, 397, 63), TRect(3, 63, 397, 197)},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto* p = new TWavePanelPlayer(form.get());
    p->SetParent(form.get());
    p->SetBevelOuter(c.bevel);
    p->SetBevelWidth(c.bevelWidth);
    p->SetBounds(0, 0, 400, c.height);
    p->SetShowFreqImage(c.spectrum);
    p->SetTargetFile("C:\\tone.wav");
    p->SetSelection(1000, 1600);
    SCOPED_TRACE(n++);
    EXPECT_EQ(BoundsOf(p->WaveImage()), c.wave);
    EXPECT_EQ(p->FreqImage()->Visible(), c.spectrum);
    if (c.spectrum) {
      EXPECT_EQ(BoundsOf(p->FreqImage()), c.freq);
    }
    // Each marker stands centred over its column at the top of the waveform.
    const int w = c.wave.Width(), left = c.wave.Left;
    EXPECT_EQ(p->StartMarker()->Left(), w * 300 / 1200 + left - 7);
    EXPECT_EQ(p->EndMarker()->Left(), w * 900 / 1200 + left - 7);
    EXPECT_EQ(p->StartMarker()->Top(), c.wave.Top);
    EXPECT_TRUE(p->StartMarker()->Visible());
    EXPECT_TRUE(p->EndMarker()->Visible());
    p->Free();
  }
}

TEST_F(WavePanelTest, DoubleClicksMoveOneEndOnlyTowardsTheOther)
{
  LoadTone();
  // After the end (1750 ms) with the left button, before the start (850 ms) with the right one.
  panel->WindowProc(WM_LBUTTONDBLCLK, 0, At(350, 30));
  panel->MouseDown(mbRight, TShiftState() << ssRight << ssDouble, 50, 30);
  EXPECT_EQ(panel->GetSelection(), TPoint(1000, 1600));
  // A plain press is no double click.
  panel->MouseDown(mbLeft, TShiftState() << ssLeft, 60, 30);
  EXPECT_EQ(panel->GetSelection(), TPoint(1000, 1600));
  panel->MouseDown(mbLeft, TShiftState() << ssLeft << ssDouble, 60, 30);
  EXPECT_EQ(panel->GetSelection(), TPoint(880, 1600));
  // The view is now 580 .. 1900 ms.
  panel->WindowProc(WM_RBUTTONDBLCLK, 0, At(380, 30));
  EXPECT_EQ(panel->GetSelection(), TPoint(880, 1834));
}

TEST_F(WavePanelTest, DraggedMarkersStopOneMarkerWidthBeforeEachOther)
{
  LoadTone();
  TPanel* start = panel->StartMarker();
  TPanel* end = panel->EndMarker();
  ASSERT_EQ(start->Left(), 93);
  ASSERT_EQ(end->Left(), 293);
  start->MouseDown(mbLeft, TShiftState() << ssLeft, 7, 7);
  start->MouseMove(TShiftState() << ssLeft, 507, 7);
  EXPECT_EQ(start->Left(), 278);
  start->MouseUp(mbLeft, TShiftState(), 507, 7);
  // The marker's centre, column 285, is 700 + 285 x 3 ms.
  EXPECT_EQ(panel->GetSelection(), TPoint(1555, 1600));

  panel->SetSelection(1000, 1600);
  end->MouseDown(mbLeft, TShiftState() << ssLeft, 7, 7);
  end->MouseMove(TShiftState() << ssLeft, -493, 7);
  EXPECT_EQ(end->Left(), 108);
  end->MouseUp(mbLeft, TShiftState(), -493, 7);
  EXPECT_EQ(panel->GetSelection(), TPoint(1000, 1045));
  // Moving without a press first does nothing.
  const int placed = end->Left();
  end->MouseMove(TShiftState(), 100, 7);
  EXPECT_EQ(end->Left(), placed);
  EXPECT_EQ(panel->SelectionHistoryCount(), 3);
  EXPECT_EQ(panel->GetHistorySelection(1), TPoint(1555, 1600));
  EXPECT_EQ(panel->GetHistorySelection(3), TPoint(0, 0));
}

// A selection at the view's edge, or narrower than a marker: the markers stand wholly on the
// waveform, right of the play button and side by side, the selection as it was; a click on a
// marker that does not move it keeps the selection. The mark shows whole in its marker.
TEST_F(WavePanelTest, MarkersStandWholeOnTheWaveBesideThePlayButtonAndEachOther)
{
  LoadTone();
  TPanel* start = panel->StartMarker();
  TPanel* end = panel->EndMarker();
  TSpeedButton* play = panel->PlayButton();
  const TRect wave = BoundsOf(panel->WaveImage());
  const struct {
    int start, end;
  } cases[] = {{0, 0}, {0, 2000}, {1000, 1004}, {1996, 2000}, {2000, 2000}, {1000, 1600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " .. " + std::to_string(c.end));
    panel->SetSelection(c.start, c.end);
    const TPoint selected = panel->GetSelection();
    EXPECT_GE(start->Left(), play->Left() + play->Width());
    EXPECT_GE(end->Left(), start->Left() + start->Width());
    EXPECT_LE(end->Left() + end->Width(), wave.Right);
    EXPECT_EQ(start->Top(), wave.Top);
    EXPECT_EQ(end->Top(), wave.Top);
    for (TPanel* m : {start, end}) {
      m->MouseDown(mbLeft, TShiftState() << ssLeft, 7, 7);
      m->MouseUp(mbLeft, TShiftState(), 7, 7);
    }
    EXPECT_EQ(panel->GetSelection(), selected);
  }
  TCanvas mark;
  mark.Font()->Assign(*start->Font());
  EXPECT_LE(mark.TextWidth(start->Caption()), start->Width() - 4);
}

TEST_F(WavePanelTest, ReDrawWorksOnlyOnAPanelThatCanTakeTheFocus)
{
  panel->SetShowFreqImage(true);
  LoadTone();
  ASSERT_EQ(BoundsOf(panel->WaveImage()), TRect(0, 0, 400, 60));
  panel->SetShowBar(true);
  panel->Hide();
  panel->SetBounds(0, 0, 300, 100);  // the resize handler redraws
  EXPECT_EQ(BoundsOf(panel->WaveImage()), TRect(0, 0, 400, 60));
  EXPECT_EQ(BoundsOf(panel->FreqImage()), TRect(0, 60, 400, 200));
  EXPECT_TRUE(panel->Bar()->Visible());
  panel->Show();
  panel->ReDraw();
  EXPECT_EQ(BoundsOf(panel->WaveImage()), TRect(0, 0, 300, 50));
  EXPECT_EQ(BoundsOf(panel->FreqImage()), TRect(0, 50, 300, 100));
  EXPECT_EQ(panel->GetSelection(), TPoint(1000, 1600));
  EXPECT_EQ(panel->SelectionHistoryCount(), 1);
  EXPECT_FALSE(panel->Bar()->Visible());
  EXPECT_EQ(panel->Bar()->Height(), 100);
}

TEST_F(WavePanelTest, TheBarFollowsTheAttachedPlayer)
{
  LoadTone();
  panel->PlaySelection();  // no player open: nothing
  EXPECT_FALSE(panel->BarTimer()->Enabled());
  EXPECT_FALSE(panel->Bar()->Visible());

  TOrvaMediaPlayer title;
  int notes = 0;
  title.OnNotify = [&](TObject*) { ++notes; };
  title.SetFileName("C:\\tone.wav");
  title.Open();
  panel->SetAttachedPlayer(&title);
  panel->PlaySelection();
  EXPECT_EQ(title.Mode(), mpPlaying);
  EXPECT_EQ(panel->Mode(), mpNotReady);  // the own player stays closed
  EXPECT_TRUE(panel->BarTimer()->Enabled());
  EXPECT_TRUE(panel->Bar()->Visible());
  EXPECT_EQ(panel->Bar()->Height(), 200);
  EXPECT_EQ(panel->Bar()->Left(), 100);  // the selection start, 300 ms into the view
  clock.Advance(300);
  EXPECT_EQ(title.Position(), 1300);
  EXPECT_EQ(panel->Bar()->Left(), 200);
  clock.Advance(600);  // past the end at 1600 ms, where the title's player stopped
  EXPECT_EQ(panel->Bar()->Left(), 300);
  EXPECT_EQ(title.Mode(), mpStopped);
  EXPECT_EQ(notes, 0);  // played without notification
}

TEST_F(WavePanelTest, ARecordingIsSavedLoadedSelectedAndDrawn)
{
  panel->SetTailDelay(100);
  panel->StartRecording();
  EXPECT_EQ(panel->Mode(), mpRecording);
  clock.Advance(500);
  const std::int64_t before = clock.Milliseconds();
  panel->StopRecording();  // no message: the responder-less world fails on any
  EXPECT_EQ(clock.Milliseconds() - before, 100);
  EXPECT_EQ(panel->TargetFile(), panel->RecordingFile());
  EXPECT_EQ(panel->GetSelection(), TPoint(0, 600));
  EXPECT_EQ(panel->GetMediaPlayer()->FileName(), panel->RecordingFile());
  // Mono, 44,100 samples of 16 bits a second, 600 ms of them.
  EXPECT_EQ(HexBytes(WaveHeader(panel->RecordingFile()).substr(20, 24)),
            HexBytes(std::string("\x01\x00\x01\x00\x44\xAC\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00"
                                 "data\xb8\xce\x00\x00",
                                 24)));
  // The waveform shows the voice across the middle row, not a blank picture.
  TImage* wave = panel->WaveImage();
  ASSERT_EQ(wave->Picture()->Width(), 400);
  EXPECT_GT(NonWhiteInRow(wave, wave->Picture()->Height() / 2), 300);

  // Played through the own player, the bar timer stops with the play's end.
  panel->PlaySelection();
  EXPECT_EQ(panel->Mode(), mpPlaying);
  EXPECT_TRUE(panel->BarTimer()->Enabled());
  clock.Advance(700);
  EXPECT_EQ(panel->Mode(), mpStopped);
  EXPECT_FALSE(panel->BarTimer()->Enabled());

  // Low quality: 11,025 samples of 8 bits.
  panel->SetLowQuality(true);
  panel->SetTailDelay(0);
  panel->StartRecording();
  clock.Advance(1000);
  panel->StopRecording();
  EXPECT_EQ(HexBytes(WaveHeader(panel->RecordingFile()).substr(20, 24)),
            HexBytes(std::string("\x01\x00\x01\x00\x11\x2B\x00\x00\x11\x2B\x00\x00\x01\x00\x08\x00"
                                 "data\x11\x2B\x00\x00",
                                 24)));
  EXPECT_EQ(panel->GetSelection(), TPoint(0, 1000));
}

// On a low wave picture the text lines at its bottom left would run under the play button on
// its top left corner: those lines start right of the button.
TEST_F(WavePanelTest, OnALowPictureTheTextKeepsClearOfThePlayButton)
{
  panel->SetBounds(0, 0, 400, 60);
  LoadTone();
  TImage* wave = panel->WaveImage();
  ASSERT_LT(wave->Picture()->Height(), 80);
  TCanvas* c = wave->Picture()->Bitmap()->Canvas();
  int under = 0, beside = 0;
  for (int y = 4; y < 27; ++y)
    for (int x = 2; x < 60; ++x)
      (x < 15 ? under : beside) += c->Pixels(x, y) == clBlack;
  EXPECT_EQ(0, under);
  EXPECT_GT(beside, 0);
}

TEST_F(WavePanelTest, ATooShortRecordingKeepsTheEarlierOnePlayable)
{
  panel->StartRecording();
  clock.Advance(800);
  panel->StopRecording();
  const std::string earlier = ReadHostBytes(HostPath(panel->RecordingFile()));
  ASSERT_FALSE(earlier.empty());

  panel->StartRecording();
  clock.Advance(100);
  {
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK");
    panel->StopRecording();
    ASSERT_EQ(responder.Seen().size(), 1u);
    EXPECT_EQ(responder.Seen()[0].message, "録音時間が短かすぎます。０．１秒以上録音しましょう");
  }
  EXPECT_EQ(ReadHostBytes(HostPath(panel->RecordingFile())), earlier);
  EXPECT_EQ(panel->TargetFile(), "");
  TMediaPlayer* own = panel->GetMediaPlayer();
  ASSERT_NE(own->DeviceID(), 0u);
  EXPECT_EQ(own->Length(), 800);
  panel->PauseOrResume();
  EXPECT_EQ(panel->Mode(), mpPlaying);
  EXPECT_TRUE(panel->BarTimer()->Enabled());
  panel->PauseOrResume();
  EXPECT_NE(panel->Mode(), mpPlaying);
  panel->StopPlaying();
  EXPECT_FALSE(panel->BarTimer()->Enabled());
}

TEST_F(WavePanelTest, FailuresAreReportedAndTheRecordingGoesWithThePlayer)
{
  sim.Engine().FailRecording(true);
  {
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
    panel->StartRecording();
    EXPECT_EQ(panel->GetMediaPlayer()->DeviceID(), 0u);
    panel->StopRecording();  // nothing was recorded
    ASSERT_EQ(responder.Seen().size(), 2u);
    EXPECT_EQ(responder.Seen()[0].message, "録音開始失敗");
    EXPECT_EQ(responder.Seen()[1].message, "波形記録失敗");
  }
  sim.Engine().FailRecording(false);
  panel->StartRecording();
  clock.Advance(300);
  panel->StopRecording();
  const std::string host = HostPath(panel->RecordingFile());
  ASSERT_TRUE(HostFileExists(host));
  panel->Free();
  EXPECT_FALSE(HostFileExists(host));
}

}  // namespace
