// Playing a title through the main window on the test clock with the simulated engine: the ranges
// the player gets, the pauses between them, the rows that follow, and the options that shape them.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/media/SoundPlay.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace playback_test {

// The monitor, also noting the moments the main window says it started a segment.
class WatchingMonitor : public TFakeMonitor {
public:
  // Stays empty until a test sets it, so the call below is guarded: calling an empty std::function
  // throws.
  std::function<void(unsigned)> OnState;
  // Passes the state to the fake first, so its own record is kept, and then tells the hook.
  void SetPlayControlState(unsigned b) override
  {
    TFakeMonitor::SetPlayControlState(b);
    if (OnState)
      OnState(b);
  }
};

// One started segment: the clock time in milliseconds, the range the main player held as packed
// track positions, and the rows selected in the two lists at that moment.
struct Play {
  std::int64_t at;
  int start, end;
  int forPlayRow, phraseRow;
};

// Fixture with a real main window over a demo disc, a fake monitor and a virtual clock. Starts are
// noted in plays_ and successful ends in ends_, so a test sets options, starts playing, advances
// the clock and compares the two records.
class Playback : public ::testing::Test {
protected:
  // Builds the clock and the disc files before the form, then connects the monitor before
  // AfterConstruction runs. The hooks on monitor and player come last, so construction itself
  // leaves no entries in the records.
  void SetUp() override
  {
    clock_ = std::make_unique<TVirtualClock>();
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
    f_ = new TForm1(nullptr);
    Form1 = f_;
    f_->Monitor = &monitor_;
    f_->AfterConstruction();
    monitor_.Active = true;
    monitor_.Visible = true;
    monitor_.OnState = [this](unsigned bits) {
      // Only a report of exactly 127 counts as a start. The range is read from the player inside
      // the report, so it must already be set when the window reports.
      if (bits == 127)
        plays_.push_back({clock_->Milliseconds(), f_->MainPlayer->MStartPos(),
                          f_->MainPlayer->MEndPos(), f_->lvForPlay->ItemIndex(),
                          f_->lvPhrases->ItemIndex()});
    };
    TOrvaMediaPlayer* mp = f_->MainPlayer;
    mp->OnNotify = [this](TObject* s) {
      // Notifications with another value are passed on but not recorded, so a pause adds no end.
      if (f_->MainPlayer->NotifyValue() == nvSuccessful)
        ends_.push_back(clock_->Milliseconds());
      // The end is noted before the window hears of it, because PlayerNotify may set the next
      // pause or start going. Without this call the list would not step on.
      f_->PlayerNotify(s);
    };
    // The disc's media as the drive layer lists them for the main player.
    const AnsiString description = ExeDir() + "vcd\\" + DemoDiscFolder + "\\vcd.ini";
    TStringList media;
    ListDataFileMedia(description, &media);
    mp->SetMediaType(mtVirtualCD);
    // The order of adding matters: positions name their media by a number counted from 1, and the
    // titles made by OwnTitle rely on number 1 being a sound file of the disc. The listed names
    // are relative to ExeDir.
    for (int i = 0; i < media.Count(); ++i) {
      const AnsiString file = ExeDir() + media[i];
      mp->AddMedia(file, GetMediaFileLength(file, false, nullptr), 0, mtfTrackMilliseconds);
    }
    f_->CurrentDriveState = dsVirtualCD;
  }

  // Frees the form while the clock, the simulated media and the monitor it points to still exist,
  // as those are members and go later. Form1 is cleared so that no stale pointer reaches the next
  // test.
  void TearDown() override
  {
    f_->Free();
    Form1 = nullptr;
  }

  // Opens title t of the demo disc and shows its phrases as the play source.
  TPlayPackage& OpenTitle(int t)
  {
    // at() throws on an index outside the list; a negative t turns into a huge size_t and throws
    // as well.
    const AnsiString file = DemoDiscTitleFiles(ExeDir()).at(static_cast<std::size_t>(t));
    EXPECT_TRUE(f_->Package->LoadFromFile(file, false, 3));
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    // The phrase list gets its row count from the loaded cards before it becomes the play source.
    // Loading the package alone is not relied on to size it.
    f_->lvPhrases->Items()->SetCount(f_->Package->Cards.Count());
    f_->SetPlaySource(2);
    return *f_->Package;
  }

  // The pause the end of entry i sets before entry i + 1, as the tempo rules give it.
  int PauseAfter(int tempo, int i)
  {
    // Milliseconds indexed by tempo 0 to 6; any other tempo would read outside the table. The
    // entry for tempo 5 is replaced below.
    const int table[] = {2000, 500, 0, 0, 0, 500, 75};
    const TPlayCardItem item = f_->Package->Cards.Item(i);
    const AnsiString range = Trim(PracticeRangeText(item.MainText, item.DataText));
    // The longer of the phrase's own PBT tag and the tempo's pause counts. With PBT=2100 at tempo
    // 2 that is max(2100, 0) = 2100; a missing or unreadable tag counts as 0.
    int b = std::max(StrToIntDef(GetCommaTextValue(item.DataText, "PBT"), 0), table[tempo]);
    // Tempo 5 drops both values and waits as long as the phrase itself lasts: 1000 for a phrase
    // from 1000 to 2000.
    if (tempo == 5)
      b = PosMilliseconds(f_->Package->Cards.Item(i).EndPos) -
          PosMilliseconds(f_->Package->Cards.Item(i).StartPos);
    // Looks at the practised range, not the whole text. An empty range is given a plain letter,
    // since back() on an empty string is undefined and there is no sentence end to find.
    const char c = range.empty() ? 'a' : range.back();
    // A sentence end asks for at least 400 ms. "One." at tempo 2 rises from 0 to 400, while at
    // tempo 1 its 500 stands. Coming last, the rule also covers the length taken at tempo 5.
    if (c == '!' || c == '.' || c == '?')
      b = std::max(b, 400);
    return b;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  TestRoot root_;
  std::unique_ptr<TVirtualClock> clock_;
  // Declared after clock_, so it is torn down while the clock still exists.
  SimMediaScope sim_;
  WatchingMonitor monitor_;
  // Owned by hand: made in SetUp and released with Free in TearDown.
  TForm1* f_ = nullptr;
  // Pairs with ends_ by index as long as each start reaches a successful end. A test that plays
  // several cases has to clear the records it reads, or entries of the case before shift the
  // indexes.
  std::vector<Play> plays_;
  std::vector<std::int64_t> ends_;
};

// Plays the first demo title once per tempo on the same form and checks for every entry the range,
// the selected rows, the sounding time and the pause that follows.
TEST_F(Playback, ATitlePlaysThroughAtEveryTempoWithThePausesOfTheTempo)
{
  for (int tempo = 0; tempo <= 6; ++tempo) {
    SCOPED_TRACE(tempo);
    plays_.clear();
    ends_.clear();
    monitor_.Telop.clear();
    TPlayPackage& p = OpenTitle(0);
    // Without auto pause the list runs on from entry to entry; with it, play would stop after the
    // first.
    f_->SetAutoPause(false);
    f_->SetTempo(tempo);
    f_->lvPhrases->SetItemIndex(0);
    f_->ExecutePlay();
    // A minute of test time has to hold all phrases and pauses of the slowest tempo. If the demo
    // title grows past it, the size checks below fail.
    clock_->Advance(60000);

    const int n = p.Cards.Count();
    // Fatal on purpose: the loop indexes both records up to n.
    ASSERT_EQ(n, static_cast<int>(plays_.size()));
    ASSERT_EQ(n, static_cast<int>(ends_.size()));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const TPlayCardItem item = p.Cards.Item(i);
      EXPECT_EQ(item.StartPos, plays_[i].start);
      int end = item.EndPos;
      if (tempo == 6) {
        // Only the first 75 % of the segment sounds.
        const int s = PosMilliseconds(item.StartPos), e = PosMilliseconds(item.EndPos);
        // A weighted mean, cut to whole milliseconds. For 1000 to 2000 it gives (75 * 2000 + 25 *
        // 1000) / 100 = 1750, which is three quarters of the way.
        end = MakePos(TrackOfPos(item.EndPos), (75 * e + 25 * s) / 100);
      }
      EXPECT_EQ(end, plays_[i].end);
      EXPECT_EQ(i, plays_[i].forPlayRow);
      EXPECT_EQ(i, plays_[i].phraseRow);
      // The test clock is exact, so the time between start and end equals the length of the range
      // with no tolerance. At tempo 6 that is the shortened range.
      EXPECT_EQ(PosMilliseconds(end) - PosMilliseconds(item.StartPos), ends_[i] - plays_[i].at);
      // The last entry has no following start to measure against.
      if (i + 1 < n) {
        // Tempo 5 waits through the caret walk, which the clock cuts into steps.
        EXPECT_EQ(PauseAfter(tempo, i), plays_[i + 1].at - ends_[i]);
      }
    }
    // The end of the list is told at every tempo; "とまる" only keeps quiet after each entry.
    EXPECT_EQ("演奏はここまでです", monitor_.Telop);
    EXPECT_TRUE(f_->ListEnded);
    // The constant is used as a mask: none of its bits may remain once the list has run out.
    EXPECT_EQ(0u, f_->PlayControlState & pcsPlaying);
    EXPECT_FALSE(f_->Timer1->Enabled());
  }
}

// A title of its own over the disc's first media file: each phrase one second, a second apart.
struct Phrase {
  const char* main;
  const char* sub;
  // Comma-separated NAME=value tags, such as "CAN=No,KRT=No"; empty for a phrase without tags.
  const char* data;
};
// Fixture for tests that need phrases of known text, tags and times. It keeps the window and media
// set up by Playback but fills the package's cards in memory.
class OwnTitle : public Playback {
protected:
  // Replaces the title's cards and selects the first row. Phrase i runs from 1000 + 2000 * i to
  // 2000 + 2000 * i on track 1, so the third, i = 2, lies at 5000 to 6000. The returned reference
  // is the form's own package, which a test may edit further.
  TPlayPackage& Open(std::initializer_list<Phrase> phrases)
  {
    TPlayPackage& p = *f_->Package;
    // Tests call this once per case on the same form, so the cards of the case before have to go.
    p.Cards.Clear();
    int t = 1000;
    for (const Phrase& ph : phrases) {
      p.Cards.Add(ph.main, ph.sub, ph.data, "", MakePos(1, t), MakePos(1, t + 1000),
                  mtfTrackMilliseconds, 0, "", 0);
      t += 2000;
    }
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    f_->lvPhrases->Items()->SetCount(p.Cards.Count());
    f_->SetPlaySource(2);
    // Follows the row count, since the row must exist to be selected. ExecutePlay starts from this
    // row.
    f_->lvPhrases->SetItemIndex(0);
    return p;
  }
};

// With three repeats, two phrases give 2 * 3 = 6 plays when the list runs on, and the first phrase
// alone gives 3 when auto pause holds it.
TEST_F(OwnTitle, RepeatsPlayEachEntryAndAutoPauseStopsAfterTheFirst)
{
  const struct {
    bool continuous;
    int plays;
  } cases[] = {{true, 6}, {false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.continuous);
    plays_.clear();
    ends_.clear();
    Open({{"One.", "", ""}, {"Two.", "", ""}});
    f_->SetAutoPause(!c.continuous);
    f_->SetTempo(1);
    f_->cbContCnt->SetItemIndex(2);
    // The handler is called by hand after the index is set, as for a choice made by the user.
    // Index 2 stands for three repeats.
    f_->cbContCnt->OnChange(f_->cbContCnt);
    ASSERT_EQ(3, f_->RepeatCount);
    f_->ExecutePlay();
    clock_->Advance(30000);
    ASSERT_EQ(c.plays, static_cast<int>(plays_.size()));
    for (int k = 0; k < c.plays; ++k) {
      // The integer division groups the plays by phrase: k = 0 to 2 start at 1000, k = 3 to 5 at
      // 3000.
      EXPECT_EQ(MakePos(1, 1000 + 2000 * (k / 3)), plays_[k].start) << k;
      if (k > 0) {
        // The pause of tempo 1 also separates the repeats of one phrase. The full stop asks for
        // 400 only, so 500 stands.
        EXPECT_EQ(500, plays_[k].at - ends_[k - 1]) << k;
      }
    }
    EXPECT_EQ("演奏はここまでです", monitor_.Telop);
    // Without continuous play the selection stays on the first row.
    EXPECT_EQ(c.continuous ? 1 : 0, f_->lvForPlay->ItemIndex());
    // The closing message appears in both cases, but the list counts as ended only when play ran
    // through it.
    EXPECT_EQ(c.continuous, f_->ListEnded);
    // Both cases share the form, so the repeat count does not carry over.
    f_->SetRepeatCount(1);
  }
}

// The combo's tenth choice stores 10 but means no limit, which shows in the panel's sign and in a
// remaining count that does not fall below 10.
TEST_F(OwnTitle, EndlessRepeatNeverRunsOutAndTheCounterPanelFollowsTheCombo)
{
  Open({{"One.", "", ""}});
  f_->SetTempo(2);
  f_->cbContCnt->SetItemIndex(9);
  f_->cbContCnt->OnChange(f_->cbContCnt);
  EXPECT_EQ(10, f_->RepeatCount);
  EXPECT_EQ(10, f_->RepeatsLeft);
  EXPECT_EQ("∞", f_->pnContCnter->Caption());
  f_->ExecutePlay();
  // One round is 1000 ms of sound and a 400 ms pause for the full stop, so about 14 rounds fit
  // into 20 seconds, more than the stored 10.
  clock_->Advance(20000);
  EXPECT_GE(plays_.size(), 10u);
  EXPECT_GE(f_->RepeatsLeft, 10);
  EXPECT_NE(0u, f_->PlayControlState & pcsPlaying);
  f_->StopPlay();

  // '0' leaves the choice as it is, while '1' below goes back to a single play and empties the
  // panel. The handler takes the key by reference, hence the variable.
  char key = '0';
  f_->cbContCnt->OnKeyPress(f_->cbContCnt, key);
  EXPECT_EQ(10, f_->RepeatCount);
  key = '1';
  f_->cbContCnt->OnKeyPress(f_->cbContCnt, key);
  EXPECT_EQ(1, f_->RepeatCount);
  EXPECT_EQ("", f_->pnContCnter->Caption());
}

// The wait before the sound is the interval plus the phrase's PTP tag, not below zero: 1000 + 500
// = 1500, and 0 - 10 gives 0. Interval -2 waits for the reading time instead: max(24, 36) / 12 = 3
// seconds.
TEST_F(OwnTitle, TheIntervalAndThePhrasesOwnDelayComeBeforeTheSound)
{
  const struct {
    int interval;
    const char* data;
    int wait;
  } cases[] = {{1000, "PTP=500", 1500}, {0, "PTP=-10", 0}, {-2, "", 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    plays_.clear();
    // 24 bytes of main text and 36 of sub text: read at 12 bytes a second, the longer takes 3 s.
    Open({{"abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwxyz0123456789", c.data}});
    f_->SetPlayInterval(c.interval);
    // Taken before ExecutePlay and compared with the recorded start, so it makes no difference
    // whether the wait passes inside that call or during Advance.
    const std::int64_t start = clock_->Milliseconds();
    f_->ExecutePlay();
    clock_->Advance(5000);
    ASSERT_EQ(1u, plays_.size());
    EXPECT_EQ(c.wait, plays_[0].at - start);
    // Ends the play still under way, so the next case starts from rest.
    f_->StopPlay();
  }
}

TEST_F(OwnTitle, TheSoundIntervalWaitsThisPhrasesOwnLength)
{
  // A one-second phrase, then one of four seconds: each waits its own length and half a second.
  TPlayPackage& p = Open({{"Short.", "", ""}, {"Long.", "", ""}});
  // The phrase begins at 3000, so this end makes it four seconds long.
  p.Cards.SetEndPos(1, MakePos(1, 7000));
  f_->SetPlayInterval(-1);
  // Row 0 comes round again after the long row to show that the wait is worked out from the row
  // being played and not kept from the one before.
  for (const auto& [row, wait] : {std::pair{0, 1500}, std::pair{1, 4500}, std::pair{0, 1500}}) {
    SCOPED_TRACE(row);
    plays_.clear();
    f_->lvPhrases->SetItemIndex(row);
    const std::int64_t start = clock_->Milliseconds();
    f_->ExecutePlay();
    clock_->Advance(6000);
    ASSERT_FALSE(plays_.empty());
    // Only the first start is compared; the clock runs past it, and later starts would be measured
    // from a different moment.
    EXPECT_EQ(wait, plays_[0].at - start);
    f_->StopPlay();
  }
}

// Four repeats of one phrase step through nothing, blanks, the text without sound and the text
// with sound. The range is played in all four, so the muted stages keep the phrase's timing.
TEST_F(OwnTitle, TranslationInThreeBeatsRevealsTheTextStageByStageAndSoundsOnlyTheLast)
{
  Open({{"Good night.", "おやすみ", ""}});
  monitor_.PlayModeValue = 9;
  f_->SetTempo(2);
  f_->SetRepeatCount(4);
  f_->ExecutePlay();
  clock_->Advance(20000);
  ASSERT_EQ(4u, plays_.size());
  std::vector<std::string> shown, volume;
  for (const std::string& c : monitor_.Calls) {
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    if (c.rfind("ShowMainText(", 0) == 0)
      shown.push_back(c);
    if (c.rfind("SetVolumeOff(", 0) == 0)
      volume.push_back(c);
  }
  EXPECT_EQ((std::vector<std::string>{"ShowMainText()", "ShowMainText([           ])",
                                      "ShowMainText(Good night.)", "ShowMainText(Good night.)"}),
            shown);
  // 1 mutes and 0 gives the sound back, which happens for the last of the four plays.
  EXPECT_EQ((std::vector<std::string>{"SetVolumeOff(1)", "SetVolumeOff(1)", "SetVolumeOff(1)",
                                      "SetVolumeOff(0)"}),
            volume);
}

// An item tagged CAN=No is not asked, so the three repeats shrink to one play. Twenty seconds
// would hold all three.
TEST_F(OwnTitle, ThreeBeatsPlaysADisabledItemOnce)
{
  Open({{"Skip me.", "", "CAN=No"}});
  monitor_.PlayModeValue = 6;
  f_->SetTempo(2);
  f_->SetRepeatCount(3);
  f_->ExecutePlay();
  clock_->Advance(20000);
  EXPECT_EQ(1u, plays_.size());
}

// Ten items in packs of three give the blocks 0-2, 3-5 and 6-8, with item 9 left over. Blocks may
// trade places, but the order inside a block and the leftover at the end stay.
TEST_F(OwnTitle, RandomPlayExchangesWholeBlocksAndLeavesTheRestInPlace)
{
  Open({{"1", "", ""},
        {"2", "", ""},
        {"3", "", ""},
        {"4", "", ""},
        {"5", "", ""},
        {"6", "", ""},
        {"7", "", ""},
        {"8", "", ""},
        {"9", "", ""},
        {"10", "", ""}});
  f_->SetPackCount(3);
  f_->SetRandomPlay(true);
  // The order is random, so the test checks rules that hold for any outcome and repeats them. It
  // does not ask that the order changes, since a shuffle may leave it as it was.
  for (int round = 0; round < 20; ++round) {
    // Playing in random order leaves the play source at 5, as checked below, so each round has to
    // go back to the phrase list.
    f_->SetPlaySource(2);
    f_->lvPhrases->SetItemIndex(0);
    f_->acPlayLVExecute(nullptr);
    f_->StopPlay();
    const std::vector<int>& order = f_->PlayOrder;
    ASSERT_EQ(10u, order.size());
    EXPECT_EQ(9, order[9]);
    for (int b = 0; b < 3; ++b) {
      // A block starts at item 0, 3 or 6, so the first item of each group must be a multiple of 3.
      // The next two lines check that its neighbours came along.
      EXPECT_EQ(0, order[b * 3] % 3) << round;
      EXPECT_EQ(order[b * 3] + 1, order[b * 3 + 1]);
      EXPECT_EQ(order[b * 3] + 2, order[b * 3 + 2]);
    }
    EXPECT_EQ(5, f_->PlaySource);
  }
}

// Runs one form through three situations: part of the items answered, all of them answered, and a
// mode that asks nothing. Each leans on the mode the one before left.
TEST_F(OwnTitle, AContinuedExerciseStartsAtTheFirstEntryLeftToAsk)
{
  Open({{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}});
  f_->UsingMode = 6;  // dictation keeps a learning history
  // Item numbers, not rows. They move to the front as 0, 2, followed by the open ones 1, 3.
  monitor_.Answered = {0, 2};
  f_->acPlayLVExecute(nullptr);
  // The answered entries come first in their order; the first one left to ask plays.
  EXPECT_EQ((std::vector<int>{0, 2, 1, 3}), f_->PlayOrder);
  EXPECT_EQ(2, f_->lvForPlay->ItemIndex());
  ASSERT_FALSE(plays_.empty());
  // Row 2 now holds item 1, whose start is 1000 + 2000 * 1 = 3000.
  EXPECT_EQ(MakePos(1, 3000), plays_.back().start);
  f_->StopPlay();

  // Nothing left: the learner hears so, listening mode returns and nothing plays.
  plays_.clear();
  monitor_.Answered = {0, 1, 2, 3};
  f_->lvPhrases->SetItemIndex(0);
  f_->acPlayLVExecute(nullptr);
  EXPECT_TRUE(plays_.empty());
  EXPECT_EQ(1, f_->UsingMode);
  // Compares whole entries, so a call recorded with arguments would not match a bare name.
  const auto calls = [this](const char* name) {
    return std::count(monitor_.Calls.begin(), monitor_.Calls.end(), name);
  };
  // The count covers the whole test, so 1 also shows that the first, partly answered start did not
  // report.
  EXPECT_EQ(1, calls("ReportAllAnswered"));
  EXPECT_EQ(1, calls("RestoreViewState"));

  // Listening asks nothing: the order stays as the rows are.
  monitor_.Answered = {0, 1, 2, 3};
  // With the order unchanged, the selected row and the row to play are the same.
  f_->lvPhrases->SetItemIndex(1);
  f_->acPlayLVExecute(nullptr);
  EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), f_->PlayOrder);
  EXPECT_EQ(1, f_->lvForPlay->ItemIndex());
}

// Guards against reading the tag by row number: after a shuffle, row r plays item PlayOrder[r],
// and the pause has to come from that item. No text ends in a sentence mark, so the tags alone
// decide.
TEST_F(OwnTitle, ThePauseAfterAnEntryIsTheTagOfTheItemItsRowPlayed)
{
  // Each item asks for its own pause; after random play the rows play other items.
  Open(
      {{"a", "", "PBT=2100"}, {"b", "", "PBT=2200"}, {"c", "", "PBT=2300"}, {"d", "", "PBT=2400"}});
  f_->SetAutoPause(false);
  f_->SetTempo(2);
  f_->SetRandomPlay(true);
  f_->ExecutePlay();
  clock_->Advance(30000);
  ASSERT_EQ(4u, plays_.size());
  // If row 0 plays item 2, the pause after it is 2100 + 200 = 2300. The last row has no next
  // start, so the loop stops one short.
  for (int r = 0; r + 1 < 4; ++r)
    EXPECT_EQ(2100 + 100 * f_->PlayOrder[r], plays_[r + 1].at - ends_[r]) << r;
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(MakePos(1, 1000 + 2000 * f_->PlayOrder[r]), plays_[r].start);
}

// Watching the word-order game with no repeats: the end of the phrase chimes and the monitor goes
// on to the next question; nothing of the list's own stepping follows.
TEST_F(OwnTitle, TheWatchedWordOrderGameChimesAndStepsOnWhenNothingRepeats)
{
  Open({{"One.", "", ""}, {"Two.", "", ""}});
  f_->ExecutePlay();
  ASSERT_EQ(1u, plays_.size());
  // The game is under way when the phrase ends.
  f_->UsingMode = 66;
  // Set directly and not through SetRepeatCount, in the middle of the phrase, so the end handler
  // finds the game's mode with nothing left to repeat.
  f_->RepeatCount = 0;
  // Sounds may have been played before, so the chime is counted from here.
  const std::size_t heard = sim_.Engine().SoundsPlayed().size();
  clock_->Advance(5000);
  // Five seconds would be enough for the second phrase to start if the list stepped on by itself.
  EXPECT_EQ(1u, plays_.size());
  ASSERT_EQ(heard + 1, sim_.Engine().SoundsPlayed().size());
  std::string chime;
  LoadSoundResource("chime_wav", chime);
  // Compared by content with the resource, so another sound at this point would fail.
  EXPECT_EQ(chime, sim_.Engine().SoundsPlayed().back());
  EXPECT_EQ(1, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "AdvanceExercise"));
  f_->UsingMode = 0;
  f_->RepeatCount = 1;
}

// Pausing 400 ms into a one-second phrase must leave 600 ms to play, however long the pause lasts.
TEST_F(OwnTitle, SpacePausesAndResumesToTheSameEnd)
{
  Open({{"One.", "", ""}});
  f_->ExecutePlay();
  clock_->Advance(400);
  char key = ' ';
  f_->FormKeyPress(f_, key);
  EXPECT_TRUE(f_->Paused);
  // Both masks are tested at once: the pause bits must be set and the playing bits clear.
  EXPECT_EQ(pcsPauseShown, f_->PlayControlState & (pcsPauseShown | pcsPlaying));
  EXPECT_FALSE(f_->Timer1->Enabled());
  clock_->Advance(5000);
  EXPECT_TRUE(ends_.empty());
  // Set again because the handler takes the key by reference and may have cleared it.
  key = ' ';
  f_->FormKeyPress(f_, key);
  EXPECT_FALSE(f_->Paused);
  EXPECT_EQ(511u, f_->PlayControlState);
  const std::int64_t resumed = clock_->Milliseconds();
  clock_->Advance(5000);
  ASSERT_EQ(1u, ends_.size());
  // Resuming goes on from the held position to the old end: 1000 - 400 = 600. Starting over would
  // give 1000.
  EXPECT_EQ(600, ends_[0] - resumed);
}

TEST_F(OwnTitle, AStartThatFailsStopsTheTransportAndSaysSoOnce)
{
  Open({{"One.", "", ""}, {"Two.", "", ""}});
  f_->SetAutoPause(false);
  // Far more failures than the two phrases need, so a retry or a step to the second phrase would
  // fail too and show up as another message.
  sim_.Engine().FailNextStarts(100);
  ModalResponder r;
  AnsiString text;
  // One answer is registered for one message. Pending() of 0 below shows that it was used.
  r.Expect("", [&](FormDriver& d) {
    text = d.Text("Message");
    return mrOk;
  });
  f_->ExecutePlay();
  clock_->Advance(10000);
  EXPECT_EQ(0, r.Pending());
  // Position 0 means that the message begins with this text; the file name may follow anywhere.
  EXPECT_EQ(0u, text.find("メディアファイルの読み込みに失敗しました"));
  EXPECT_NE(AnsiString::npos, text.find("01greetings.wav"));
  EXPECT_EQ(0u, f_->PlayControlState & (pcsPlaying | pcsPauseShown));
  EXPECT_FALSE(f_->Timer1->Enabled());
  EXPECT_TRUE(plays_.empty());
}

TEST_F(OwnTitle, NextAndPreviousAtTheEndsOfASingleRowSayThereIsNothingMore)
{
  Open({{"One.", "", ""}});
  f_->acNextExecute(nullptr);
  EXPECT_EQ("つぎはありません", monitor_.Telop);
  f_->acPrevExecute(nullptr);
  EXPECT_EQ("まえはありません", monitor_.Telop);
  EXPECT_TRUE(plays_.empty());
}

// The rate is words over minutes: 300 / (120 / 60) = 150. The seconds are reported beside it.
TEST_F(OwnTitle, MyPaceReadingReportsWordsAMinute)
{
  // 300 words read in 120 seconds.
  AnsiString text;
  // The blank goes before each word but the first, so exactly 300 words result and no empty one at
  // the start.
  for (int i = 0; i < 300; ++i)
    text += i ? " w" : "w";
  Open({{text.c_str(), "", ""}});
  f_->UsingMode = 76;
  // Taken before the clock moves on. The tick count has to follow the test clock for the 120
  // seconds to come out.
  f_->ReadingStartTick = GetTickCount();
  clock_->Advance(120000);
  ModalResponder r;
  AnsiString report;
  r.Expect("", [&](FormDriver& d) {
    report = d.Text("Message");
    return mrOk;
  });
  // The report appears during this call, so the responder must be in place before it. The false
  // result shows that the selection was not moved on.
  EXPECT_FALSE(f_->MoveListSelection(f_->lvPhrases, 3));
  EXPECT_NE(AnsiString::npos, report.find("WPM = 150"));
  EXPECT_NE(AnsiString::npos, report.find("かかった時間： 120 秒"));
}

TEST_F(OwnTitle, EscWhileNothingPlaysHidesThePanels)
{
  Open({{"One.", "", ""}});
  f_->SetPanelLayout(3);
  // The character code of Esc.
  char key = 27;
  f_->FormKeyPress(f_, key);
  EXPECT_EQ(0, f_->PanelLayout);
  EXPECT_EQ(82, f_->pnMainCD->Height());

  // Editing mode and the reorder tool end with it, and the panels stay hidden.
  f_->SetEditMode(true);
  f_->ShowReorderTool(true);
  ASSERT_TRUE(f_->EditMode);
  // The variable was passed by reference in the first press, so it is filled again.
  key = 27;
  f_->FormKeyPress(f_, key);
  EXPECT_FALSE(f_->EditMode);
  EXPECT_EQ(0, f_->ReorderToolShown);
  EXPECT_EQ(0, f_->PanelLayout);
}

// Each row's picture depends on its tags and its texts on the tags' range, so four phrases cover
// the combinations.
TEST_F(OwnTitle, ThePhraseRowsShowTheRangeTextAndTheEnabledIcons)
{
  const AnsiString forty = "0123456789abcdefghijABCDEFGHIJklmnopqrst";
  TPlayPackage& p = Open({{"One.", "いち", ""},
                          {"Two.", "", "CAN=No"},
                          {"Three.", "", "CAN=No,KRT=No"},
                          {forty.c_str(), "", "SST=5,SLG=10"}});
  (void)p;
  f_->SetPanelLayout(2);
  ASSERT_TRUE(f_->pnPlayList->Visible());
  TListItems* rows = f_->lvPhrases->Items();
  // A row without CAN=No shows 32, CAN=No alone 33, and CAN=No together with KRT=No no picture at
  // all (-1).
  const int icons[] = {32, 33, -1, 32};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(icons[i], rows->Item(i)->ImageIndex()) << i;
  TListItem* row = rows->Item(3);
  // The row number counts from 1 and is padded to three places.
  EXPECT_EQ("  4", row->Caption());
  // SST=5 skips five characters and SLG=10 takes the ten after them: "56789abcde", behind three
  // blanks.
  EXPECT_EQ("   56789abcde", row->SubItems()->Strings(2));
  EXPECT_EQ("いち", rows->Item(0)->SubItems()->Strings(3));
}

// Both items carry CAN=No. Mode 1 keeps them, while mode 5 filters both out, and an empty order is
// a valid result.
TEST_F(OwnTitle, ThePlayOrderLeavesOutDisabledItemsOnlyInTheExercisesThatFilterThem)
{
  Open({{"a", "", "CAN=No"}, {"b", "", "CAN=No"}});
  f_->UsingMode = 1;
  f_->RebuildPlayOrder();
  EXPECT_EQ((std::vector<int>{0, 1}), f_->PlayOrder);
  f_->UsingMode = 5;
  f_->RebuildPlayOrder();
  EXPECT_TRUE(f_->PlayOrder.empty());
}

TEST_F(OwnTitle, MasksSaveAnEditedTitleOnlyToAFileItHas)
{
  TFakeWindowFactory windows;
  f_->Windows = &windows;
  Open({{"One.", "", ""}});
  f_->SetModified(true);
  // No file yet: nothing is written and the title stays edited.
  f_->TitleFileName = "newTitleFile";
  f_->acMask->Execute();
  // The whole list of calls is compared, so the mask page opens and no other window call is
  // recorded.
  EXPECT_EQ((std::vector<std::string>{"Dialogue.Kind(0)", "Dialogue.ShowModal"}), windows.Calls);
  EXPECT_TRUE(f_->IsTitleModified());

  // The title's own file is written and the mark cleared, the edit made before the page opened
  // with it once the user agrees.
  f_->Package->SetHeaderValue("VolSerialNum", "DISC0001");
  f_->SetTitleName("Mask");
  f_->DiscSerial = "DISC0001";
  f_->TitleFileName = ExeDir() + "titles\\mask.qvc";
  ForceDirectories(ExeDir() + "titles");
  ASSERT_TRUE(f_->Package->SaveToFile(f_->TitleFileName, "", "", ""));
  const int before = FileAge(f_->TitleFileName);
  // Added after the file was written, so the file holds one card and memory two. Reading back two
  // proves that the mask action saved again.
  f_->Package->Cards.Add("Two.", "", "", "", MakePos(1, 5000), MakePos(1, 6000),
                         mtfTrackMilliseconds, 0, "", 0);
  f_->SetModified(true);
  clock_->Advance(3000);
  {
    ModalResponder r;
    // Answers the question asked on the way to the mask page with yes.
    r.ExpectResult("", mrYes);
    f_->acMask->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_FALSE(f_->IsTitleModified());
  // A fresh package, so the checks see what is in the file and not what the form holds in memory.
  TPlayPackage reread;
  ASSERT_TRUE(reread.LoadFromFile(f_->TitleFileName, false, 3));
  EXPECT_EQ(2, reread.Cards.Count());
  EXPECT_EQ("Mask", reread.GetHeaderValue("VolFileTitle"));
  (void)before;
}

// The karuta set-up shows a summary window first and takes the dealt order only when that is
// accepted. With no questions the shares are fixed at 100, 0 and 0, so no division by a zero count
// is needed.
TEST_F(OwnTitle, TheKarutaSetUpWithoutQuestionsShowsNothingAnswered)
{
  TFakeWindowFactory windows;
  f_->Windows = &windows;
  Open({{"a", "", ""}, {"b", "", ""}});
  monitor_.DealtOrder = {1, 0};
  windows.Level = 2;
  ASSERT_TRUE(f_->SetUpKaruta());
  EXPECT_EQ((std::vector<std::string>{"Filter.Mode(2)", "Filter.Clear(0)", "Filter.Label(なし)",
                                      "Filter.Slice(残り,100)", "Filter.Slice(不正解,0)",
                                      "Filter.Slice(正解,0)", "Filter.ShowModal"}),
            windows.Calls);
  EXPECT_EQ((std::vector<std::string>{"SetKarutaTimeLimit(15000)"}),
            monitor_.CallsOf("SetKarutaTimeLimit"));
  EXPECT_EQ((std::vector<int>{1, 0}), f_->PlayOrder);
  EXPECT_EQ(0, f_->lvForPlay->ItemIndex());
  // The largest int keeps the game from running out of repeats.
  EXPECT_EQ(INT_MAX, f_->RepeatCount);

  // Half answered, a score of 120 over 4 questions: 50 % answered, 30 % right.
  windows.Calls.clear();
  // 2 of 4 answered leaves 50 open. The score gives 120 / 4 = 30 right, and the rest of the
  // answered half, 50 - 30 = 20, is wrong, so the three slices add up to 100.
  windows.Summary.QuestionCount = 4;
  windows.Summary.AnsweredCount = 2;
  windows.Summary.ScoreSum = 120;
  windows.Summary.TrySum = 0;
  // Cancelling makes the set-up return false and close the monitor, as the last recorded call
  // shows.
  windows.ModalResult = mrCancel;
  EXPECT_FALSE(f_->SetUpKaruta());
  EXPECT_EQ(
      (std::vector<std::string>{"Filter.Mode(2)", "Filter.Clear(1)", "Filter.Label(問題数 4 個)",
                                "Filter.Slice(残り,50)", "Filter.Slice(不正解,20)",
                                "Filter.Slice(正解,30)", "Filter.ShowModal"}),
      windows.Calls);
  EXPECT_EQ("CloseMonitor", monitor_.Calls.back());
}

TEST_F(OwnTitle, ADocumentOpensThroughTheDesktopAndAProgramIsRefused)
{
  std::vector<std::string> opened;
  // The hook refers to the local vector and would outlive it, so the old one is put back at the
  // end. An ASSERT added in between would leave the test early and skip that.
  TShellOpenHook old = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"notes.txt", true}, {"setup.exe", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    plays_.clear();
    const AnsiString file = ExeDir() + "vcd\\" + c.name;
    ForceDirectories(ExeDir() + "vcd");
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // closed before the player is given it.
    TFileStream(file, fmCreate).Write("hello", 5);
    // Empties the media list so that the document becomes track 1, the one the phrase made by Open
    // points to.
    f_->MainPlayer->ClearMedia();
    f_->MainPlayer->AddMedia(file, 5000, 0, mtfTrackMilliseconds);
    Open({{"Doc", "", ""}});
    ModalResponder r;
    AnsiString text;
    // A message is expected only for the refused program. For the document the text stays empty,
    // which is checked below.
    if (!c.opens)
      r.Expect("", [&](FormDriver& d) {
        text = d.Text("Message");
        return mrOk;
      });
    f_->ExecutePlay();
    clock_->Advance(3000);
    EXPECT_EQ(c.opens ? 1u : 0u, opened.size());
    // Neither file is a segment to play, so no start is reported in either case.
    EXPECT_TRUE(plays_.empty());
    EXPECT_EQ(c.opens, text.empty());
  }
  SetShellOpenHook(old);
}

TEST_F(OwnTitle, ThePlayOrderMirrorsIntoItsViewWhenARowIsSelectedNotWhenRowsPaint)
{
  Open({{"a", "", ""}, {"b", "", ""}});
  f_->PlayOrderView = f_->lvPhrases;
  f_->ActiveList = &f_->Package->Cards;
  // Row 0 stands for item 1, which exists. Row 1 stands for item 7, which lies outside the two
  // cards and has to be caught when it is selected.
  f_->PlayOrder = {1, 7};
  f_->lvForPlay->Items()->SetCount(2);
  // Painting asks for every row: no message comes.
  for (int i = 0; i < 2; ++i)
    f_->lvForPlay->Items()->Item(i);
  f_->lvForPlay->SetItemIndex(0);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  ModalResponder r;
  AnsiString text;
  r.Expect("", [&](FormDriver& d) {
    text = d.Text("Message");
    return mrOk;
  });
  f_->lvForPlay->SetItemIndex(1);
  // The message names the item asked for, 7, and the number of cards, 2. The view and its list are
  // then let go, as the next two checks show.
  EXPECT_EQ("Error: myLV 7 2", text);
  EXPECT_EQ(nullptr, f_->ActiveList);
  EXPECT_EQ(nullptr, f_->PlayOrderView);
}

// WaitWithCaretWalk does not return until the wait is over, so a timer on the same test clock
// looks in from the side and stops it in the middle.
TEST_F(OwnTitle, TheCaretWalksTheRangeWhileTheWaitRunsAndStopsWithIt)
{
  Open({{"a", "", ""}});
  monitor_.Calls.clear();
  bool result = true;
  std::vector<std::string> atSecond;
  TTimer probe(nullptr);
  probe.SetInterval(1000);
  probe.OnTimer = [&](TObject*) {
    // back() needs a caret call to exist, so the walk must have moved the caret at least once
    // within the first second.
    atSecond.push_back(monitor_.CallsOf("SetMainTextCaret").back());
    if (atSecond.size() == 2)
      f_->StopPlay();
  };
  probe.SetEnabled(true);
  const std::int64_t start = clock_->Milliseconds();
  result = f_->WaitWithCaretWalk(3000, 5, 30);
  probe.SetEnabled(false);
  // An interrupted wait reports false and ends at once: 2000 ms have passed, not the 3000 asked
  // for.
  EXPECT_FALSE(result);
  EXPECT_EQ(2000, clock_->Milliseconds() - start);
  // Ten bytes a second from the start of the range (the caret moves in steps of the wait).
  ASSERT_EQ(2u, atSecond.size());
  for (int k = 0; k < 2; ++k) {
    // Reads the number behind the bracket of the recorded call.
    const int caret = std::stoi(atSecond[k].substr(atSecond[k].find('(') + 1));
    // 30 bytes in 3 seconds are 10 a second from position 5, so 15 after one second and 25 after
    // two. One less is allowed because the caret moves in steps.
    EXPECT_GE(caret, 14 + 10 * k);
    EXPECT_LE(caret, 15 + 10 * k);
  }
}

// Auto pause and continuous play are opposites, and setting either one must turn the other round.
// The interval keeps any value, even one the combo has no entry for.
TEST_F(OwnTitle, OptionSettersKeepTheirPartners)
{
  Open({{"a", "", ""}});
  f_->SetAutoPause(true);
  EXPECT_FALSE(f_->ContinuousPlay);
  EXPECT_EQ("SetAutoPause(1)", monitor_.CallsOf("SetAutoPause").back());
  f_->SetAutoPause(false);
  EXPECT_TRUE(f_->ContinuousPlay);
  f_->SetContinuousPlay(false);
  EXPECT_FALSE(f_->AutoPause);

  f_->SetPlayInterval(1500);
  EXPECT_EQ(3, f_->cbPlayInterval->ItemIndex());
  f_->SetPlayInterval(1234);
  EXPECT_EQ(1234, f_->PlayInterval);
  // 1234 is stored, but the combo stays on its last matching entry.
  EXPECT_EQ(3, f_->cbPlayInterval->ItemIndex());
}

TEST_F(OwnTitle, ThePositionLabelShowsTheMediaAndTheTime)
{
  Open({{"a", "", ""}});
  f_->CDTracks->Add("", "", "", "", MakePos(1, 0), MakePos(1, 20000), mtfTrackMilliseconds, 0, "",
                    1);
  f_->ExecutePlay();
  clock_->Advance(550);
  // The phrase starts at 1000, so the media stands at 1000 + 550 = 1550 ms, shown as one whole
  // second.
  EXPECT_EQ("[1] 00:01", f_->lbTrack->Caption());
  // The bar shows 500 and not 550 at this moment, nor the 1550 of the media.
  EXPECT_EQ(500, f_->pbCD->Position());
  clock_->Advance(1000);
  EXPECT_FALSE(f_->Timer1->Enabled());
}

TEST_F(OwnTitle, WideningReachesNeighboursOnTheSameTrackOnly)
{
  TPlayPackage& p =
      Open({{"a", "", ""}, {"b", "", ""}, {"c", "", ""}, {"d", "", ""}, {"e", "", ""}});
  // Start track and time, end track and time for each item. Item 1 alone lies on track 2, between
  // two items of track 1.
  const int spans[][4] = {{1, 1000, 1, 2000},
                          {2, 500, 2, 900},
                          {1, 3000, 1, 4000},
                          {1, 4200, 1, 5000},
                          {1, 5100, 1, 6000}};
  for (int i = 0; i < 5; ++i) {
    p.Cards.SetStartPos(i, MakePos(spans[i][0], spans[i][1]));
    p.Cards.SetEndPos(i, MakePos(spans[i][2], spans[i][3]));
  }
  // Backwards the item on another track ends the walk, though the first is on the same track.
  EXPECT_EQ(-1, f_->FindNeighbourItem(2, -5000));
  // With no neighbour found, the requested change comes back unaltered.
  EXPECT_EQ(-5000, f_->GetWideningToNeighbours(2, -5000, true));
  // Forwards: up to the second-to-last row.
  EXPECT_EQ(3, f_->FindNeighbourItem(2, 5000));
  // Item 3 ends at 5000 and item 2 at 4000, so 500 grows to 1000 to take in the whole neighbour.
  // With false in the next line, the 500 stays.
  EXPECT_EQ(1000, f_->GetWideningToNeighbours(2, 500, true));
  EXPECT_EQ(500, f_->GetWideningToNeighbours(2, 500, false));
}

TEST_F(OwnTitle, EditingTimesHoldsTheTransportAndGivesTheCaptureButtonBack)
{
  Open({{"a", "", ""}});
  // A speed button stays down only as part of a group, and allowing all up lets the single member
  // of this group be released again.
  f_->sbGetRange->SetGroupIndex(7);
  f_->sbGetRange->SetAllowAllUp(true);
  f_->sbGetRange->SetDown(true);
  ASSERT_TRUE(f_->sbGetRange->Down());
  f_->SetTimeEditMode(true);
  EXPECT_FALSE(f_->acNext->Enabled());
  EXPECT_FALSE(f_->acStep->Enabled());
  EXPECT_TRUE(f_->gbSetTiming->Enabled());
  // The capture button is released while times are edited, and its old state must come back when
  // the mode ends, as the last check shows.
  EXPECT_FALSE(f_->sbGetRange->Down());
  EXPECT_FALSE(f_->pnPlayList->Enabled());
  f_->SetTimeEditMode(false);
  EXPECT_TRUE(f_->acNext->Enabled());
  EXPECT_FALSE(f_->gbSetTiming->Enabled());
  EXPECT_TRUE(f_->sbGetRange->Down());
}

// Continuous play is on, yet a row started by itself must not go on to the next. Five seconds
// would be enough for the second phrase to start.
TEST_F(OwnTitle, ASinglePlayOfARowEndsWithoutChaining)
{
  Open({{"a", "", ""}, {"b", "", ""}});
  f_->SetAutoPause(false);
  f_->PlayItemFromList(f_->lvPhrases->Items()->Item(0));
  clock_->Advance(5000);
  ASSERT_EQ(1u, plays_.size());
  EXPECT_EQ(MakePos(1, 1000), plays_[0].start);
  EXPECT_EQ(129u, f_->PlayControlState);
  EXPECT_FALSE(f_->Timer1->Enabled());
}

TEST_F(OwnTitle, ThePlaySourceSwitchesOfTheMenuShowTheList)
{
  Open({{"a", "", ""}});
  f_->SetPanelLayout(0);
  // The buttons leave the panels as they are.
  f_->sbVCDTrackBtn->Click();
  EXPECT_EQ(4, f_->PlaySource);
  EXPECT_EQ(0, f_->PanelLayout);
  f_->miCDPhrase->Click();
  EXPECT_EQ(2, f_->PlaySource);
  // Tests one bit, so other panels may be shown as well.
  EXPECT_EQ(2, f_->PanelLayout & 2);
}

// The start is the end less 1000, but not before the phrase itself: 2600 gives 1600, 2000 gives
// 1000, and 1400 would give 400 and is held at 1000.
TEST_F(OwnTitle, YPlaysTheLastSecondOfTheSelectedPhraseOrAllOfAShorterOne)
{
  const struct {
    int end;
    int from;
  } cases[] = {{2600, 1600}, {2000, 1000}, {1400, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    TPlayPackage& p = Open({{"a", "", ""}, {"b", "", ""}});
    p.Cards.SetEndPos(0, MakePos(1, c.end));
    char key = 'y';
    f_->FormKeyPress(f_, key);
    // A key set to 0 is used up, so no control gets it afterwards.
    EXPECT_EQ(0, key);
    EXPECT_EQ(MakePos(1, c.from), f_->MainPlayer->MStartPos());
    EXPECT_EQ(MakePos(1, c.end), f_->MainPlayer->MEndPos());
    EXPECT_EQ(102u, f_->PlayControlState);
    EXPECT_TRUE(f_->Timer1->Enabled());
    // It sounds for its span once and goes on to nothing.
    clock_->Advance(c.end - c.from - 50);
    EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
    clock_->Advance(5050);
    EXPECT_NE(mpPlaying, f_->MainPlayer->Mode());
    EXPECT_FALSE(f_->Timer1->Enabled());
    EXPECT_EQ(0, f_->lvPhrases->ItemIndex());
  }
}

TEST_F(OwnTitle, TheEditPageStepsSelectTheNeighbourAndPlayItUnlessBothPanelsShow)
{
  Open({{"a", "", ""}, {"b", "", ""}, {"c", "", ""}});
  f_->SetAutoPause(true);
  f_->SetPanelLayout(1);
  f_->sbEditNext->Click();
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  // The step moves the selection and does not extend it.
  EXPECT_EQ(1, f_->lvPhrases->SelCount());
  clock_->Advance(5000);
  ASSERT_EQ(1u, plays_.size());
  EXPECT_EQ(MakePos(1, 3000), plays_[0].start);
  f_->sbEditBack->Click();
  clock_->Advance(5000);
  ASSERT_EQ(2u, plays_.size());
  EXPECT_EQ(MakePos(1, 1000), plays_[1].start);
  // Nothing above the first row: nothing moves and nothing plays.
  f_->sbEditBack->Click();
  clock_->Advance(5000);
  EXPECT_EQ(2u, plays_.size());
  EXPECT_EQ(0, f_->lvPhrases->ItemIndex());

  // With the list shown too, the keys step through the edit page's buttons: the row moves, no
  // sound follows.
  f_->SetPanelLayout(3);
  // Letters and signs do the same steps: 'n' and '+' go down, 'b' goes up.
  char key = 'n';
  f_->FormKeyPress(f_, key);
  EXPECT_EQ(0, key);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  key = '+';
  f_->FormKeyPress(f_, key);
  EXPECT_EQ(2, f_->lvPhrases->ItemIndex());
  key = 'b';
  f_->FormKeyPress(f_, key);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
  clock_->Advance(5000);
  EXPECT_EQ(2u, plays_.size());
  // A minus typed into a time field moves nothing.
  f_->SetActiveControl(f_->seStartMin);
  key = '-';
  f_->FormKeyPress(f_, key);
  EXPECT_EQ(1, f_->lvPhrases->ItemIndex());
}

// A press counts when it follows another within 300 ms: the upper part of the field adds 10 and
// the lower takes 10 away. The time is changed as a whole and then spread over the three fields
// again.
TEST_F(OwnTitle, TwoQuickPressesOnAFrameFieldNudgeItsTimeByTenUnits)
{
  Open({{"a", "", ""}});
  TEdit* fields[] = {f_->seStartMin, f_->seStartSec, f_->seStartFra};
  auto set = [&](int m, int s, int u) {
    fields[0]->SetText(IntToStr(m));
    fields[1]->SetText(IntToStr(s));
    fields[2]->SetText(IntToStr(u));
  };
  auto shown = [&] {
    return fields[0]->Text() + ":" + fields[1]->Text() + "." + fields[2]->Text();
  };
  const int upper = 2, lower = f_->seStartFra->Height() - 2;
  auto press = [&](int y) { f_->seStartFra->MouseDown(mbLeft, TShiftState(), 5, y); };
  set(0, 1, 0);
  press(upper);
  EXPECT_EQ("0:1.0", shown());  // a single press changes nothing
  // Exactly 300 ms still counts as quick; the 301 further down does not.
  clock_->Advance(300);
  press(upper);
  EXPECT_EQ("0:1.10", shown());
  clock_->Advance(301);
  press(lower);
  EXPECT_EQ("0:1.10", shown());  // too late after the one before
  clock_->Advance(100);
  // The press that came too late still serves as the first one for this press, 100 ms after it:
  // 1.010 goes back to 1.000.
  press(lower);
  EXPECT_EQ("0:1.0", shown());
  // Carried into seconds and minutes, and never below nothing.
  set(0, 59, 995);
  // The last press of the pair before is still recent, so this single press counts at once,
  // although it goes the other way.
  clock_->Advance(100);
  press(upper);
  // 59.995 s and 10 ms make 60.005 s: one minute, no seconds, 5 units. The fields carry no leading
  // zeros.
  EXPECT_EQ("1:0.5", shown());
  set(0, 0, 4);
  clock_->Advance(100);
  press(lower);
  // 4 - 10 would be negative and is held at zero.
  EXPECT_EQ("0:0.0", shown());
  // The end field keeps its own time: its first press does nothing.
  f_->seEndFra->SetText("7");
  f_->seEndFra->MouseDown(mbLeft, TShiftState(), 5, upper);
  EXPECT_EQ("7", f_->seEndFra->Text());
}

// The limit of a field depends on the larger fields: only at the track's last minute are the
// seconds limited, and only at its last second the fraction. Changing a larger field has to set
// the limits of the smaller ones anew.
TEST_F(OwnTitle, TheTimeFieldsAreBoundedByTheChosenTracksAndByEachOther)
{
  Open({{"a", "", ""}});
  // The test chooses tracks 1 and 2, so the player needs at least two media.
  ASSERT_GE(f_->MainPlayer->MediaCount(), 2);
  f_->CDTracks->Add("", "", "", "", MakePos(1, 0), MakePos(1, 125300), mtfTrackMilliseconds, 0, "",
                    1);
  f_->CDTracks->Add("", "", "", "", MakePos(2, 0), MakePos(2, 40400), mtfTrackMilliseconds, 0, "",
                    2);
  f_->SetEditStartPos(MakePos(1, 0));  // fills the track choices
  // Without the track list no bounds are set.
  f_->cbStartTra->SetItemIndex(0);
  f_->cbStartTraChange(nullptr);
  EXPECT_EQ(0, f_->seStartMin->MaxValue());
  f_->lvCDTrack->Items()->SetCount(2);

  f_->cbStartTraChange(nullptr);  // track 1 lasts 2:05.300
  EXPECT_EQ(2, f_->seStartMin->MaxValue());
  EXPECT_TRUE(f_->seStartMin->Enabled());
  f_->seStartMin->SetText("5");
  // Text above the limit is pulled down to it as soon as it is set.
  EXPECT_EQ("2", f_->seStartMin->Text());
  EXPECT_EQ(5, f_->seStartSec->MaxValue());
  EXPECT_EQ("0", f_->seStartSec->Text());
  f_->seStartSec->SetText("9");
  EXPECT_EQ("5", f_->seStartSec->Text());
  EXPECT_EQ(300, f_->seStartFra->MaxValue());
  f_->seStartSec->SetText("4");
  // Second 4 lies before the last one, so the full range up to 999 is open again.
  EXPECT_EQ(999, f_->seStartFra->MaxValue());
  f_->seStartMin->SetText("1");
  // Minute 1 is not the last minute, so all 59 seconds are allowed.
  EXPECT_EQ(59, f_->seStartSec->MaxValue());

  // The end on track 2 (0:40.400): no minute to choose, the fields go to its very end.
  f_->cbEndTra->SetItemIndex(1);
  f_->cbEndTraChange(nullptr);
  EXPECT_FALSE(f_->seEndMin->Enabled());
  EXPECT_EQ("0", f_->seEndMin->Text());
  EXPECT_EQ("40", f_->seEndSec->Text());
  EXPECT_EQ(400, f_->seEndFra->MaxValue());
  f_->seEndSec->SetText("39");
  EXPECT_EQ(999, f_->seEndFra->MaxValue());
  f_->seEndFra->SetText("450");
  // 450 was fine at second 39, but second 40 reaches only to 400, so the fraction is cut with it.
  f_->seEndSec->SetText("40");
  EXPECT_EQ("400", f_->seEndFra->Text());

  // A start track after the end track takes the end track along.
  f_->cbEndTra->SetItemIndex(0);
  f_->cbStartTra->SetItemIndex(1);
  f_->cbStartTraChange(nullptr);
  EXPECT_EQ(1, f_->cbEndTra->ItemIndex());
  EXPECT_EQ(0, f_->seStartMin->MaxValue());
  EXPECT_FALSE(f_->seStartMin->Enabled());
}


// Replaces what each button or action does with noting its name, then presses keys in both views.
// The same letter may mean different things: 't' opens the extended buttons in one view and the
// tools on the title page.
TEST_F(Playback, LetterKeysClickTheButtonsOfTheDiscRowOrOfTheTitlePage)
{
  // Every name a key stands for answers with its name; those no part of the window has made yet
  // are stood in for.
  std::vector<std::string> done;
  for (const char* name :
       {"acOpenMokuji", "sbSelectDisk", "sbHelp", "sbHowToUse", "sbMenus", "acFileRecord",
        "sbMainMenu", "sbOpenExtendedBtns", "tbCloseTitleList", "tbMenu", "tbOpenSeleTitles",
        "tbPlayTitle", "tbRirekiOpen", "tbTool"}) {
    TComponent* c = f_->FindComponent(name);
    if (!c) {
      if (name[0] == 'a') {
        auto* a = new TAction(f_);
        a->SetName(name);
        c = a;
      } else {
        auto* b = new TSpeedButton(f_);
        b->SetName(name);
        c = b;
      }
    }
    if (auto* a = dynamic_cast<TAction*>(c))
      a->OnExecute = [&done, name](TObject*) { done.push_back(name); };
    else if (auto* control = dynamic_cast<TControl*>(c)) {
      // A linked action could answer the click or keep the button disabled, so it is unlinked and
      // the button enabled before the handler is set.
      control->SetAction(nullptr);
      control->SetEnabled(true);
      control->OnClick = [&done, name](TObject*) { done.push_back(name); };
    }
  }
  struct Case {
    bool titlePage;
    char key;
    const char* name;  // "" swallowed, "-" passed on
  };
  // Upper and lower case are treated alike. A letter without a meaning in the view is passed on,
  // while digits and signs without one are swallowed.
  const Case cases[] = {
      {false, 'c', "acOpenMokuji"}, {false, '=', "acOpenMokuji"},  {false, 'd', "sbSelectDisk"},
      {false, 'H', "sbHelp"},       {false, 'i', "sbHowToUse"},    {false, 'm', "sbMenus"},
      {false, 'r', "acFileRecord"}, {false, 's', "sbMainMenu"},    {false, 't', "sbOpenExtendedBtns"},
      {false, 'e', "-"},            {false, 'A', "-"},             {false, '5', ""},
      {false, '>', ""},             {false, '[', ""},              {false, '~', ""},
      {true, 'C', "tbCloseTitleList"}, {true, '=', "tbCloseTitleList"}, {true, 'd', "sbSelectDisk"},
      {true, 'e', "tbMenu"},        {true, 'h', "sbHelp"},         {true, 'i', "sbHowToUse"},
      {true, 'o', "tbOpenSeleTitles"}, {true, 'p', "tbPlayTitle"}, {true, 'R', "tbRirekiOpen"},
      {true, 't', "tbTool"},        {true, 'm', "-"},              {true, 's', "-"},
      {true, '?', ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.titlePage ? "title page, " : "no panel, ") + c.key);
    if (c.titlePage)
      f_->ShowTitleListPage();
    else
      f_->SetPanelLayout(0);
    ASSERT_EQ(c.titlePage, f_->IsTitleListShown());
    done.clear();
    // A copy, since the handler clears the key it is given and the cases are constant.
    char key = c.key;
    f_->FormKeyPress(f_, key);
    if (std::string(c.name) == "-") {
      EXPECT_EQ(c.key, key);
      EXPECT_TRUE(done.empty());
    } else {
      EXPECT_EQ(0, key);
      EXPECT_EQ(*c.name ? std::vector<std::string>{c.name} : std::vector<std::string>{}, done);
    }
  }
  // With only the phrase list shown, the letters are not the buttons'.
  f_->SetPanelLayout(2);
  done.clear();
  char key = 'c';
  f_->FormKeyPress(f_, key);
  EXPECT_EQ('c', key);
  EXPECT_TRUE(done.empty());
}

TEST_F(OwnTitle, CtrlShiftEnterPlaysTheLastSecondOnlyWhileNothingPlays)
{
  TPlayPackage& p = Open({{"a", "", ""}, {"b", "", ""}});
  p.Cards.SetEndPos(0, MakePos(1, 2600));
  WORD key = VK_RETURN;
  // Without Shift the key is refused and left unchanged, so another handler can still use it.
  EXPECT_FALSE(f_->SecPlayTailKey(key, TShiftState() << ssCtrl));
  EXPECT_EQ(VK_RETURN, key);
  EXPECT_NE(mpPlaying, f_->MainPlayer->Mode());
  SendKeyDown(f_, VK_RETURN, TShiftState() << ssCtrl << ssShift);
  EXPECT_EQ(mpPlaying, f_->MainPlayer->Mode());
  // One second before the changed end: 2600 - 1000 = 1600.
  EXPECT_EQ(MakePos(1, 1600), f_->MainPlayer->MStartPos());
  // While it plays the key is left to others.
  key = VK_RETURN;
  EXPECT_FALSE(f_->SecPlayTailKey(key, TShiftState() << ssCtrl << ssShift));
  EXPECT_EQ(VK_RETURN, key);
}


// Writes a small dictionary beside the title, then checks which phrases two kinds of exercise
// accept. The order matters: the dictionary is loaded by TitleHasDictionaryWords, so the accent
// check answers no before that call.
TEST_F(OwnTitle, TheAccentExerciseTakesDictionaryWordsOfSeveralSyllablesAndWormEatenTheTypedOnes)
{
  // Records: "##", then lines 0-12 (head word, ..., line 5 the syllables, ..., line 8 the part of
  // speech).
  const auto record = [](const AnsiString& word, const AnsiString& syllables, const AnsiString& pos) {
    return std::vector<AnsiString>{"##", word, "", "", "", "", syllables, "", "", pos,
                                   "", "", "", ""};
  };
  std::vector<AnsiString> lines = {"Title=words"};
  for (const auto& r : {record("paper", "2", "名"), record("book", "1", "名")}) {
    lines.insert(lines.end(), r.begin(), r.end());
    // The title line and the first record of 14 lines make 15, so the separator goes in once,
    // between the two records.
    if (lines.size() == 15)
      lines.push_back("!!");
  }
  f_->DiscTitleDir = ExeDir() + "titles\\words";
  ForceDirectories(f_->DiscTitleDir);
  TCompressStringList dic;
  for (const AnsiString& l : lines)
    dic.Add(l);
  dic.SaveToFile(f_->DiscTitleDir + "\\WordsDic.dat");

  TPlayPackage& p = Open({{"paper", "かみ［名］", ""},
                          {"paper", "かみ［動］", ""},
                          {"paper", "紙", ""},
                          {"book", "ほん［名］", ""},
                          {"paper", "", ""},
                          {"xylophone", "もっきん", ""}});
  EXPECT_FALSE(f_->IsItemUsableForMode(27, p.Cards.Item(0))) << "no dictionary loaded yet";
  EXPECT_TRUE(f_->TitleHasDictionaryWords(&p));
  // The mode menu offers the accent exercise for such a title.
  f_->pmMenusPopup(f_->pmMenus);
  EXPECT_TRUE(f_->FindModeMenuItem("miMenuWordAccentPos")->Enabled());
  // Accepted are "paper" as a noun and "paper" without a part of speech. Refused are the verb,
  // which the record does not list, "book" with one syllable, the entry without a translation, and
  // "xylophone", which has no record.
  const bool accent[] = {true, false, true, false, false, false};
  for (int i = 0; i < p.Cards.Count(); ++i)
    EXPECT_EQ(accent[i], f_->IsItemUsableForMode(27, p.Cards.Item(i))) << i;

  // Worm-eaten dictation: the items holding a character the typing control takes.
  EXPECT_FALSE(f_->IsItemUsableForMode(46, p.Cards.Item(5)));
  // "xylophone" holds an x, while "paper" holds neither x nor z.
  monitor_.Typed = std::make_unique<TCharSet>("xz");
  for (int mode : {46, 47}) {
    EXPECT_TRUE(f_->IsItemUsableForMode(mode, p.Cards.Item(5)));
    EXPECT_FALSE(f_->IsItemUsableForMode(mode, p.Cards.Item(0)));
  }

  // A disc without a dictionary drops the one before.
  DeleteFile(f_->DiscTitleDir + "\\WordsDic.dat");
  // The check looks at the disc again and does not trust the loaded copy, so the menu item and the
  // accent check below turn to no.
  EXPECT_FALSE(f_->TitleHasDictionaryWords(&p));
  f_->pmMenusPopup(f_->pmMenus);
  EXPECT_FALSE(f_->FindModeMenuItem("miMenuWordAccentPos")->Enabled());
  EXPECT_FALSE(f_->IsItemUsableForMode(27, p.Cards.Item(0)));
}

}  // namespace playback_test
