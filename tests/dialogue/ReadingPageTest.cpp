// The reading page: the judge of phrase breaks, the marks it puts in the editor, the phrase under
// a position of the joined text, the range boxes, and stopping and cancelling a measurement with
// what they write into the reading history.
#include "dialogue/dlgMask.h"
#include "dialogue/reading/PhraseBreaks.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Consts.h"
#include "foundation/data/D2IntegerList.h"
#include "foundation/data/DataFile.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const std::vector<AnsiString> kTwoPhrases = {"We went to the park ", "and we played there"};

TEST(PhraseBreakJudge, AMarkBeforeAPhraseStartIsCorrectBeforeAnotherWordWrong)
{
  const AnsiString o = "We went to the park and we played there";
  struct Case {
    const char* marked;
    int correct, missed, wrong, match;
  } cases[] = {
      {"We went to the park / and we played there", 1, 0, 0, 100},
      {"We went to the park / and we played / there", 1, 0, 1, 50},
      {"We went to the park and we played there", 0, 1, 0, 0},
      {"We went / to the park and we played there", 0, 1, 1, 0},
      // A mark before the first word is no break; the phrase start after it is still missed.
      {"/ We went to the park and we played there", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marked);
    const TPhraseBreakJudgement j = JudgePhraseBreaks(o, c.marked, kTwoPhrases);
    EXPECT_EQ(j.Correct, c.correct);
    EXPECT_EQ(j.Missed, c.missed);
    EXPECT_EQ(j.Wrong, c.wrong);
    EXPECT_EQ(j.Match(), c.match);
  }
}

TEST(PhraseBreakJudge, LineBreaksAndPunctuationAreNeverJudged)
{
  // A phrase starting a line is no break; nothing judged matches 0 and divides by nothing.
  TPhraseBreakJudgement j =
      JudgePhraseBreaks("We went to the park\r\nand we played there",
                        "We went to the park\r\nand we played there", kTwoPhrases);
  EXPECT_EQ(j.Correct + j.Missed + j.Wrong, 0);
  EXPECT_EQ(j.Match(), 0);
  // After a full stop the break is the punctuation's: shown, not judged.
  j = JudgePhraseBreaks("We went home. Then we slept", "We went home. / Then we slept",
                        {"We went home. ", "Then we slept"});
  EXPECT_EQ(j.Correct + j.Missed + j.Wrong, 0);
  EXPECT_EQ(j.Words[3].Mark, bmPunctuation);
  // The marks are never words of the split.
  EXPECT_EQ(ReadingWords("a / b /").size(), 2u);
}

TEST(PhraseBreakJudge, TheEditorShowsMissedPunctuationAndWrongMarks)
{
  EnsureUiApplication();
  const AnsiString o = "We went home. Then we went to the park and we played there";
  const AnsiString l = "We went home. Then we / went to the park and we played there";
  const TPhraseBreakJudgement j =
      JudgePhraseBreaks(o, l, {"We went home. ", "Then we went to the park ", "and we played there"});
  EXPECT_EQ(j.Wrong, 1);
  EXPECT_EQ(j.Missed, 1);
  TNewULEdit edit(nullptr);
  edit.SetText(l);
  ShowPhraseBreaks(&edit, j);
  const AnsiString shown = "We went home. / Then we / went to the park / and we played there";
  ASSERT_EQ(edit.Text(), shown);
  auto look = [&edit](std::size_t at, TColor& color, bool& struck) {
    edit.SetSelStart(static_cast<int>(at));
    edit.SetSelLength(1);
    color = edit.SelAttributes()->Color();
    struck = edit.SelAttributes()->Style().Contains(fsStrikeOut);
  };
  TColor color;
  bool struck;
  look(shown.find("/ Then"), color, struck);
  EXPECT_EQ(color, clGreen);
  look(shown.find("/ and"), color, struck);
  EXPECT_EQ(color, clRed);
  EXPECT_FALSE(struck);
  look(shown.find(" / went") + 1, color, struck);
  EXPECT_EQ(color, clRed);
  EXPECT_TRUE(struck);
}

TEST(PhraseBreakJudge, PhraseAtTextPosWalksTheGroupsAndTheirRanges)
{
  TPlayCardList phrases;
  auto add = [&phrases](const char* text, const char* tags) {
    TPlayCardItem item;
    item.MainText = text;
    item.DataText = tags;
    phrases.AddRec(item);
  };
  add("Hello world. How are you?", "SST=0,SLG=12");
  add("Hello world. How are you?", "SST=13,SLG=12");
  add("Fine thanks", "");
  TD2IntegerList groups;
  groups.Add(0, 1);
  groups.Add(2, 2);
  // Joined: "Hello world. How are you?\r\nFine thanks\r\n"
  struct Case {
    int pos, phrase;
  } cases[] = {{0, 0}, {11, 0}, {14, 1}, {24, 1}, {25, -1}, {27, 2}, {37, 2}, {40, -1}, {-1, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(PhraseAtTextPos(phrases, groups, 0, 1, c.pos), c.phrase) << c.pos;
  // Only the range's groups count: from the second group on, its text starts at 0.
  EXPECT_EQ(PhraseAtTextPos(phrases, groups, 1, 1, 0), 2);
}

class ReadingPage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TPlayPackage package, backup;
  TNewULEdit* editor = nullptr;

  void SetUp() override
  {
    EnsureUiApplication();
    main.LearnerValue = "Taro";
    main.DiscCode = "D001";
    main.UsingModeValue = umReading;
    main.DiscCaptionValue = "Demo";
    main.TitleNameValue = "Story";
    main.Volume = 30000;
    const char* const ranges[] = {"SST=0,SLG=16", "SST=17,SLG=16", "SST=0,SLG=8", "SST=9,SLG=5"};
    for (int i = 0; i < 4; ++i) {
      TPlayCardItem item;
      item.MainText = i < 2 ? "Once upon a time there was a cat." : "It liked fish.";
      item.DataText = ranges[i];
      item.StartPos = MakeMsPos(i * 2000);
      item.EndPos = MakeMsPos(i * 2000 + 1500);
      package.Cards.AddRec(item);
    }
    // Groups: (0,1) and (2,3): two texts.
    backup.AssignPackage(package);
    editor = new TNewULEdit(nullptr);
    monitor.LendableEditor = editor;
  }
  void TearDown() override { delete editor; }
  static int MakeMsPos(int ms) { return ms << 8; }
  std::unique_ptr<TfrmDiaologue> Open()
  {
    auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetPackage(&package);
    d->SetBackupPackage(&backup);
    d->SetDialogueKind(17);
    d->ShowReadingPage();
    return d;
  }
  AnsiString ListPath() const { return LearnerDiscFolder("Taro", "D001") + "readlist.dat"; }
};

TEST_F(ReadingPage, SetUpBorrowsTheEditorAndFillsTheRanges)
{
  auto d = Open();
  EXPECT_EQ(monitor.EditorHost, d->pnReadingText);
  EXPECT_EQ(d->lbReadingUser->Caption(), "Taro");
  ASSERT_EQ(d->cbReadingFrom->Items()->Count(), 2);
  EXPECT_EQ(d->cbReadingFrom->Items()->Strings(1).substr(0, 3), "2: ");
  EXPECT_EQ(d->cbReadingFrom->ItemIndex(), 0);
  EXPECT_EQ(d->cbReadingTo->ItemIndex(), 1);
  // The whole title joined, each text ending its line; the editor shows it from the start.
  EXPECT_EQ(editor->Text(), "Once upon a time there was a cat.\r\nIt liked fish.\r\n");
  EXPECT_EQ(package.Cards.Item(3).MainText, package.Cards.Item(0).MainText);
  EXPECT_FALSE(editor->Enabled());
  EXPECT_TRUE(d->sbPINormal->Down());
  d.reset();
  EXPECT_EQ(monitor.EditorHost, nullptr);
}

TEST_F(ReadingPage, TheRangeBoxesFollowEachOther)
{
  auto d = Open();
  d->cbReadingFrom->SelectByUser(1);
  EXPECT_EQ(d->cbReadingTo->ItemIndex(), 1);
  EXPECT_EQ(d->RangeFrom, 1);
  EXPECT_EQ(editor->Text(), "It liked fish.\r\n");
  // The title was given back before the new range was joined.
  EXPECT_EQ(package.Cards.Item(0).MainText, "Once upon a time there was a cat.");
  d->cbReadingTo->SelectByUser(0);
  EXPECT_EQ(d->cbReadingFrom->ItemIndex(), 0);
  EXPECT_EQ(d->RangeTo, 0);
}

TEST_F(ReadingPage, StopRightAfterStartRecordsOneMillisecondAtTheLeast)
{
  clock.SetNow(TVirtualClock::EncodeDateTime(2024, 5, 13, 14, 5, 33));
  auto d = Open();
  d->tbReadingStart->UserClick();
  EXPECT_TRUE(d->MeasuresReading());
  EXPECT_EQ(main.Volume, 0);
  EXPECT_FALSE(d->tbReadingStart->Visible());
  ModalResponder responder;
  responder.ExpectResult("", mrNo);
  d->tbReadingStop->UserClick();
  EXPECT_FALSE(d->MeasuresReading());
  EXPECT_EQ(main.Volume, 30000);
  // 11 words in no time: the time counts as 1 ms.
  EXPECT_EQ(d->lbReadingTime->Caption(), "時間 0 秒\r\n660000 wpm");
  ASSERT_EQ(responder.Messages().size(), 1u);
  EXPECT_NE(responder.Messages()[0].find("単語数 11 個"), std::string::npos);
  TDataFile file(ListPath());
  TStringList lines;
  file.ReadSection("Taro2024/05/13 14:05:33", lines);
  EXPECT_EQ(lines.Text(), "Date=2024/05/13 14:05:33\r\nUser=Taro\r\nWords=11\r\nTime=1\r\n"
                          "VCD=Demo\r\nTitle=Story\r\nVolNum=D001\r\n");
  EXPECT_EQ(d->lvReadList->Items()->Count(), 1);
}

// "Next" on the range's last phrase ends a running measurement, once; without one it neither
// asks nor records.
TEST_F(ReadingPage, TheLastPhraseRecordsOnlyARunningMeasurementAndOnlyOnce)
{
  clock.SetNow(TVirtualClock::EncodeDateTime(2024, 5, 13, 14, 5, 33));
  auto d = Open();
  main.PhraseRow = 3;  // the range's last phrase
  {
    ModalResponder nothing;
    d->sbReadingPlayNext->Click();
  }
  EXPECT_FALSE(FileExists(ListPath()));

  d->tbReadingStart->UserClick();
  clock.Advance(3000);
  main.PhraseRow = 3;
  {
    ModalResponder responder;
    responder.ExpectResult("", mrYes);  // end the measurement
    responder.ExpectResult("", mrNo);   // the result, no list
    d->sbReadingPlayNext->Click();
    EXPECT_EQ(responder.Pending(), 0);
  }
  EXPECT_FALSE(d->MeasuresReading());
  {
    ModalResponder nothing;
    d->sbReadingPlayNext->Click();
  }
  // One record, timed from the real start.
  const TDataFile file(ListPath());
  std::vector<AnsiString> times;
  int sections = 0;
  for (int i = 0; i < file.Count(); ++i) {
    sections += file[i].compare(0, 1, "[") == 0 ? 1 : 0;
    if (file.Names(i) == "Time")
      times.push_back(file.ValueFromIndex(i));
  }
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(times, std::vector<AnsiString>{"3000"});
}

TEST_F(ReadingPage, TheTickCountsSecondsAndCancelRecordsNothing)
{
  auto d = Open();
  d->tbReadingStart->UserClick();
  clock.Advance(2100);
  EXPECT_EQ(d->lbReadingTime->Caption(), "計測中 2 秒");
  d->tbReadingCancel->UserClick();
  EXPECT_EQ(d->lbReadingTime->Caption(), "計測中止");
  EXPECT_FALSE(d->MeasuresReading());
  EXPECT_FALSE(FileExists(ListPath()));
}

TEST_F(ReadingPage, TheReadingKeysPlayOnlyWhileTheTextIsEnabled)
{
  auto d = Open();
  auto press = [&d](char c) {
    char key = c;
    d->FormKeyPress(d.get(), key);
    return key;
  };
  main.Calls.clear();
  // Before the start the text is disabled: the keys pass on.
  EXPECT_EQ(press('n'), 'n');
  d->tbReadingStart->UserClick();
  ASSERT_EQ(main.PhraseRow, 0);  // the range's first phrase
  monitor.Calls.clear();
  main.Calls.clear();
  EXPECT_EQ(press('h'), 0);
  EXPECT_EQ(press('n'), 0);
  // Back from the range's first phrase goes nowhere; from the second it plays the one before.
  EXPECT_EQ(press('b'), 0);
  main.PhraseRow = 1;
  EXPECT_EQ(press('B'), 0);
  EXPECT_EQ(press('x'), 0);  // every other character is dropped meanwhile
  EXPECT_EQ(std::count(monitor.Calls.begin(), monitor.Calls.end(), "Replay"), 1);
  EXPECT_EQ(std::count(main.Calls.begin(), main.Calls.end(), "PlayNextItem"), 1);
  EXPECT_EQ(std::count(main.Calls.begin(), main.Calls.end(), "PlayPreviousItem"), 1);
  // On the range's last phrase "next" asks to end the measurement; No keeps it running.
  main.PhraseRow = 3;
  ModalResponder responder;
  responder.ExpectResult("", mrNo);
  EXPECT_EQ(press('+'), 0);
  EXPECT_TRUE(d->MeasuresReading());
  EXPECT_EQ(responder.Messages().size(), 1u);
  d->tbReadingCancel->UserClick();
}

TEST_F(ReadingPage, MuteTogglesBetweenSilenceAndTheBarsVolume)
{
  auto d = Open();
  d->tbMute->UserClick();
  EXPECT_EQ(main.Volume, 0);
  EXPECT_EQ(d->tbMute->Tag(), 64);
  d->tbMute->UserClick();
  EXPECT_EQ(main.Volume, 30000);
  EXPECT_EQ(d->tbMute->Tag(), 8);
  // The bar moved to nothing silences the line; the sound comes back at an eighth of the range.
  d->tbVolume->SetPosition(0);
  EXPECT_EQ(main.Volume, 0);
  EXPECT_EQ(d->tbMute->Tag(), 64);
  d->tbMute->UserClick();
  EXPECT_EQ(main.Volume, 65535 / 8);
}

TEST_F(ReadingPage, TheWheelIsTheTextsOnlyWhileItIsEnabledAndUnderThePointer)
{
  auto d = Open();
  d->Show();
  const TPoint inside = editor->ClientToScreen(TPoint(5, 5));
  const TPoint outside = editor->ClientToScreen(TPoint(-5, 5));
  EXPECT_FALSE(d->ReadingWheel(true, inside));  // disabled until the measurement starts
  d->tbReadingStart->UserClick();
  EXPECT_TRUE(d->ReadingWheel(true, inside));
  EXPECT_FALSE(d->ReadingWheel(false, outside));
  d->tbReadingCancel->UserClick();
  d->Hide();
}

}  // namespace
