// The monitor following a virtual-track title played by the simulated engine on the virtual clock.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class MonitorSync : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  TOrvaMediaPlayer mp;
  TPlayPackage package;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;
  std::vector<TMPNotifyValues> notes;

  void SetUp() override
  {
    MakeToneWave(root.DriveC() + "/vcd/one.wav", 20000);
    MakeToneWave(root.DriveC() + "/vcd/two.wav", 20000);
    mp.SetMediaType(mtVirtualCD);
    mp.AddMedia("C:\\vcd\\one.wav", 20000, 0, mtfTrackMilliseconds);
    mp.AddMedia("C:\\vcd\\two.wav", 20000, 0, mtfTrackMilliseconds);
    mp.OnNotify = [this](TObject*) { notes.push_back(mp.NotifyValue()); };
    // Gaps of 1000 and 3000 ms, an overlap, and a phrase of the other file at the same times.
    Add("First phrase.", "最初", 1000, 3000);
    Add("Second phrase.", "二番目", 4000, 6000);
    Add("Third phrase.", "三番目", 9000, 11000);
    Add("Fourth phrase.", "四番目", 10500, 12000);
    Add("Other file.", "別", 1000, 3000, 2);
    main.Package = &package;
    main.MainPlayer = &mp;
    main.PlaySourceValue = 4;
    main.UsingModeValue = 1;
    main.TimeFormat = mtfTrackMilliseconds;
    main.EditEnd = MakePos(1, 20000);
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    mon->ShowForm();
  }
  void TearDown() override { delete mon; }

  void Add(const AnsiString& text, const AnsiString& sub, int start, int end, int media = 1)
  {
    package.Cards.Add(text, sub, "", "nil", MakePos(media, start), MakePos(media, end),
                      mtfTrackMilliseconds, 0, "", 0);
  }
  void Play(int media = 1)
  {
    mp.SetMStartPos(MakePos(media, 0));
    mp.SetMEndPos(MakePos(media, 20000));
    mp.SetNotify(true);
    mp.PlayRetry();
    mon->SetPlayState(4);
  }
  // The clock moved to that many ms after the play's start.
  void At(std::int64_t ms) { clock.Advance(ms - clock.Milliseconds()); }
};

TEST_F(MonitorSync, FollowsThePlayerWhilePlayingAndShown)
{
  EXPECT_EQ(mon->MonitorMode, moMonitor);
  Play();
  EXPECT_TRUE(mon->tmMonitor->Enabled());
  At(1500);
  EXPECT_EQ(mon->MainText, "First phrase.");
  EXPECT_EQ(mon->SubText, "最初");
  EXPECT_EQ(mon->CurrentIndex, 0);
  EXPECT_EQ(mon->MainEdit->Text(), "First phrase.");
  mp.Stop();
  At(1600);
  EXPECT_FALSE(mon->tmMonitor->Enabled());
}

TEST_F(MonitorSync, APhraseIsCurrentOneUnitAfterItsStart)
{
  Play();
  At(1000);
  EXPECT_EQ(mon->CurrentIndex, -1);
  mon->tmMonitor->SetEnabled(false);
  At(1001);
  mon->tmMonitorTimer(nullptr);
  EXPECT_EQ(mon->CurrentIndex, 0);
}

TEST_F(MonitorSync, InAOneSecondGapTheNextTextComesHalfWay)
{
  Play();
  At(3500);
  EXPECT_EQ(mon->MainText, "First phrase.");
  At(3510);
  EXPECT_EQ(mon->MainText, "Second phrase.");
  EXPECT_EQ(mon->SubText, "二番目");
  EXPECT_EQ(mon->CurrentIndex, 0);  // shown early, current at its start
  At(4010);
  EXPECT_EQ(mon->CurrentIndex, 1);
}

TEST_F(MonitorSync, InAThreeSecondGapTheTextsAreClearedThenTheNextComes)
{
  Play();
  At(7300);
  EXPECT_EQ(mon->MainText, "Second phrase.");
  At(7310);
  EXPECT_EQ(mon->MainText, "");
  EXPECT_EQ(mon->SubText, "");
  At(7700);
  EXPECT_EQ(mon->MainText, "");
  At(7710);
  EXPECT_EQ(mon->MainText, "Third phrase.");
}

TEST_F(MonitorSync, OutsideListeningTheLastTextStaysThroughTheGap)
{
  main.UsingModeValue = 2;
  Play();
  At(8990);
  EXPECT_EQ(mon->MainText, "Second phrase.");
}

TEST_F(MonitorSync, OverlappingPhrasesKeepTheOneFoundFirst)
{
  Play();
  At(10700);
  EXPECT_EQ(mon->CurrentIndex, 2);
  EXPECT_EQ(mon->MainText, "Third phrase.");
  At(11100);
  EXPECT_EQ(mon->CurrentIndex, 3);
}

TEST_F(MonitorSync, AnotherMediaFindsItsOwnPhrasesAndNeverStopsPastEnd)
{
  // The time-edit panel's end lies in the first file: no past-end stop in the second.
  Play(2);
  At(1500);
  EXPECT_EQ(mon->CurrentIndex, 4);
  mp.SetMEndPos(MakePos(2, 1000));
  At(1700);
  EXPECT_EQ(mp.Mode(), mpPlaying);
  EXPECT_TRUE(notes.empty());
}

TEST_F(MonitorSync, RunningPastTheEndStopsThePlayerForTheEndOfItemHandler)
{
  Play();
  At(2500);
  mp.SetMEndPos(MakePos(1, 2000));
  At(2510);
  EXPECT_NE(mp.Mode(), mpPlaying);
  // The play's own notification is superseded; the stop's reports success to the handler.
  EXPECT_EQ(notes, (std::vector<TMPNotifyValues>{nvSuperseded, nvSuccessful}));
  EXPECT_EQ(mon->MainEdit->SelStart(), 0);
}

TEST_F(MonitorSync, TheCaretWalksThroughTheTextByTempo)
{
  main.CaretOn = true;
  Play();
  At(2000);  // half of the first phrase: 13 characters
  EXPECT_EQ(mon->MainEdit->SelStart(), 6);
  // As the main window sets a tempo: its own, then the monitor's.
  main.Tempo = 6;
  main.SkipPercent = 50;
  mon->SetTempo(6);
  At(2010);
  EXPECT_EQ(mon->MainEdit->SelStart(), 13 * 1010 / 2000 * 100 / 50);
  EXPECT_EQ(mon->tbSelPos->Position(), 2010);
}

// The follow wakes for what changes, not every step: the caret takes each character at the very
// millisecond the old every-step follow computed it for, the next phrase is current one unit past
// its start, and a phrase of 13 characters over 2 s costs a few dozen ticks instead of 200.
TEST_F(MonitorSync, TheFollowWakesForWhatChangesAndOnTime)
{
  main.CaretOn = true;
  main.PhraseRows = 5;
  int ticks = 0;
  const TNotifyEvent tick = mon->tmMonitor->OnTimer;
  mon->tmMonitor->OnTimer = [&](TObject* s) {
    ++ticks;
    tick(s);
  };
  Play();
  At(1001);
  ASSERT_EQ(mon->CurrentIndex, 0);
  ticks = 0;
  for (int t = 1001; t < 3000; ++t) {
    At(t);
    ASSERT_EQ(mon->MainEdit->SelStart(), 13 * (t - 1000) / 2000) << t;
  }
  EXPECT_LE(ticks, 50);
  // The gap: the next texts at its middle, the phrase current one unit past its start.
  At(3500);
  EXPECT_EQ(mon->MainText, "First phrase.");
  At(3501);
  EXPECT_EQ(mon->MainText, "Second phrase.");
  At(4000);
  EXPECT_EQ(mon->CurrentIndex, 0);
  At(4001);
  EXPECT_EQ(mon->CurrentIndex, 1);
  // The counter shows the new row with its texts.
  EXPECT_EQ(mon->lbMonitor->Caption(), "2/5");
  // A command to the player is seen within a step.
  At(4500);
  mp.SetMEndPos(MakePos(1, 4200));
  At(4510);
  EXPECT_NE(mp.Mode(), mpPlaying);
}

TEST_F(MonitorSync, TheListeningDictationAsksAtTheEndOfTheSelectedTrappedPhrase)
{
  main.UsingModeValue = 74;
  // The exercise's result file is the open title.
  main.RecordFile = main.TitleFile = "C:\\Orva\\result.qvhk";
  main.PhraseRow = 0;
  package.Cards.SetDataText(0, "SST=0,\"TRD=0,5\",TRC=-1");
  Play();
  At(2990);
  main.Calls.clear();
  ModalResponder r;
  r.Expect("TForm", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "書き取り練習");
    f.Click("MyMessageDlgEx0");
    return mrNone;
  });
  r.ExpectClick("TMyMessageForm", "Yes");
  At(3000);  // the phrase has ended
  EXPECT_EQ(main.Calls.front(), "Stop");
  EXPECT_EQ(GetCommaTextValue(package.Cards.Item(0).DataText, "DRS"), "100");
  // On to the next phrase of the track being played.
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(mp.MStartPos(), MakePos(1, 4000));
  // Recorded right: no second question for it.
  At(3100);
  EXPECT_EQ(main.PhraseRow, 1);
  EXPECT_EQ(r.Seen().size(), 2u);
}

TEST(MonitorCaret, IndexIsDividedStepByStep)
{
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(13, 2000, 1000, 1, 75, 0), 6);
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(13, 2000, 1000, 6, 50, 0), 12);
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(13, 2000, 1000, 6, 75, 4), 12);  // 6 * 100 / 75 = 8, + 4
}

TEST(MonitorCaret, LongPhrasesDoNotOverflow)
{
  // A 30-minute phrase of 1500 bytes, five sixths played: 1500 × 1,500,000 is past 32 bits.
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(1500, 1800000, 300000, 1, 75, 0), 1250);
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(1500, 1800000, 300000, 6, 50, 10), 2510);
  // Four hours, the longest a media file may be, of 60000 bytes, at its end.
  EXPECT_EQ(TdlgMonitor::CaretIndexFor(60000, 14400000, 0, 1, 75, 0), 60000);
}

TEST_F(MonitorSync, TheShownWaveStripFollowsThePhraseBeingPlayed)
{
  mon->WaveStrip->SetVisible(true);
  Play();
  At(1500);
  EXPECT_EQ(mon->WaveStrip->TargetFile(), mp.FileName());
  EXPECT_EQ(mon->WaveStrip->GetSelection(), TPoint(1000, 3000));
  At(4500);
  EXPECT_EQ(mon->WaveStrip->GetSelection(), TPoint(4000, 6000));
  // A hidden strip is left as it was.
  mon->WaveStrip->SetVisible(false);
  At(9500);
  EXPECT_EQ(mon->WaveStrip->GetSelection(), TPoint(4000, 6000));
}

}  // namespace
