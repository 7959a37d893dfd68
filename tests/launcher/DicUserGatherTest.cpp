// Card gathering in the learning-history window over fixture histories: merging two histories of
// one title, the thresholds, the split count and its label, the titles written (names, cards,
// cleared records), the folder box and its refusals, the overwrite question and the title the main
// window is sent to.
#include "launcher/DicUser.h"

#include "foundation/data/Compress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Scaling.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window's title folder, which the folder box shows as "ホーム".
const AnsiString kGatherTitles = "C:\\orva\\titles\\D1";
// Named as Parent by the histories and written by SetUp, so that gathering can take the header
// from it.
const AnsiString kParent = "C:\\orva\\titles\\D1\\lesson.qvc";

// Makes the folder first, as the file is often the first one in it. An existing file at the path
// is replaced.
void WriteGatherLines(const AnsiString& file, const std::vector<AnsiString>& lines)
{
  ForceDirectories(ExtractFilePath(file));
  TCompressStringList l;
  for (const AnsiString& s : lines)
    l.Add(s);
  l.SaveToFile(file);
}

// A phrase line at second n of track 1; a try count below 0 leaves it without a record.
AnsiString Phrase(int n, int score, int tries, const AnsiString& more = AnsiString())
{
  // Phrase(2, 40, 2, "EES=note") carries "DDT=20240101,DRS=40,DCT=2,KUN=x,EES=note"; with tries at
  // -1 only EES=note is left. DDT and KUN are constant and serve to show later that records are
  // cleared.
  AnsiString tags;
  if (tries >= 0)
    tags = "DDT=20240101,DRS=" + IntToStr(score) + ",DCT=" + IntToStr(tries) + ",KUN=x";
  if (!more.empty())
    tags += (tags.empty() ? "" : ",") + more;
  return "1,0," + IntToStr(n) + ",0,1,0," + IntToStr(n) + ",900,text" + IntToStr(n) + ",sub,,\"" +
         tags + "\"";
}

// A history of the title "Lesson" (disc D1) whose phrases carry these (score, tries) records.
void WriteHistory(const AnsiString& file, const std::vector<std::pair<int, int>>& records,
                  const AnsiString& parent = kParent)
{
  std::vector<AnsiString> lines = {"FileType=AudioCDDictate", "Parent=" + parent,
                                   "TimeFormat=TMilliseconds", "VolFileTitle=Lesson",
                                   "VolSerialNum=D1"};
  // Numbering restarts in each history, so the nth records of two histories belong to the same
  // phrase and merge. EES is written for untried phrases too, as a tag that is not part of the
  // record.
  int n = 0;
  for (const auto& [score, tries] : records)
    lines.push_back(Phrase(++n, score, tries, "EES=note"));
  WriteGatherLines(file, lines);
}

// The order is that of the drop-down list, which lets a test check the nesting of the folders as
// well as their names.
std::vector<AnsiString> Entries(const TComboBox* box)
{
  std::vector<AnsiString> entries;
  for (int i = 0; i < box->Items()->Count(); ++i)
    entries.push_back(box->Items()->Strings(i));
  return entries;
}

// A test writes histories into the learner's folder, opens the window, selects files and presses
// the gather button, then reads GatherSource (all cards merged) and GatherResult (those passing
// the thresholds). The history is declared after the main window and the factory and so is
// destroyed before them.
class DicUserGather : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  std::unique_ptr<ILearningHistory> history;
  // Belongs to the current history; Open replaces it, so no pointer to the old form may be kept
  // across a reopening.
  TfrmDicUser* form = nullptr;
  // Ends with its path delimiter, so file names are appended directly.
  AnsiString folder;

  void SetUp() override
  {
    EnsureUiApplication();
    main.DiscCode = "D1";
    main.Factory = &windows;
    main.TitleFolder = kGatherTitles;
    main.LearnerValue = "Taro";
    folder = LearnerDiscFolder("Taro", "D1");
    // BacMus stands only in the parent, not in the histories, which lets a test tell where a
    // gathered header came from.
    WriteGatherLines(kParent, {"VolFileTitle=Lesson", "TimeFormat=TMilliseconds", "BacMus=bgm.mp3",
                         "VolSerialNum=D1", Phrase(1, 0, -1)});
  }
  void Open(int mode = umGakushuRireki)
  {
    // The new window is built before the assignment destroys the old one. Tests that open a second
    // time therefore set history to null first.
    history = NewLearningHistory(nullptr, &main);
    form = DicUserFormOf(history.get());
    history->SetUsingMode(mode);
    history->SetLearner("Taro");
  }
  // Compares whole paths without regard to case and drops the earlier selection. A name that is
  // not listed is passed over silently, so a misspelt one leaves fewer rows selected.
  void SelectFiles(const std::vector<AnsiString>& names)
  {
    form->lvDicFiles->ClearSelection();
    TListItems* items = form->lvDicFiles->Items();
    for (int i = 0; i < items->Count(); ++i)
      for (const AnsiString& name : names)
        if (SameText(form->RowFile(items->Item(i)), folder + name))
          items->Item(i)->SetSelected(true);
  }
  // One value per card in card order, empty where the card lacks the tag, so positions still match
  // the phrases.
  std::vector<AnsiString> Tags(const TPlayPackage& package, const AnsiString& tag) const
  {
    std::vector<AnsiString> values;
    TPlayCardItem card;
    for (int i = 0; i < package.Cards.Count(); ++i) {
      package.Cards.Get(i, card);
      values.push_back(GetCommaTextValue(card.DataText, tag));
    }
    return values;
  }
  // Gathers every card of one history of n tried phrases.
  void GatherAll(int n)
  {
    // Every phrase gets score 50 and one try, so "at most 100" lets them all through whatever
    // threshold the window proposed.
    WriteHistory(folder + "big.qvd", std::vector<std::pair<int, int>>(n, {50, 1}));
    Open();
    SelectFiles({"big.qvd"});
    form->sbGather->Click();
    form->SetMatchAtMost(true);
    form->SetMatchThreshold(100);
    // Setting thresholds changes no cards; this button applies them and fills GatherResult.
    form->SpeedButton3->Click();
  }
  // Answers the confirmation with Yes and the report with OK, and presses "作成".
  std::vector<AnsiString> Create()
  {
    // The answers are used in the order queued. An overwrite question would take the second one,
    // so the names to be written must not exist yet. In the returned list the confirmation is at 0
    // and the report at 1.
    ModalResponder responder;
    responder.ExpectResult("", mrYes);
    responder.ExpectResult("", mrOk);
    form->sbAchieveCreate->Click();
    return responder.Messages();
  }
};

// Phrase 1 has 80 and 60 and keeps 60; phrase 2 has 40 and 90 and keeps 40; phrase 3 is untried in
// the first history, so its 0 beats the 70 of the second.
TEST_F(DicUserGather, TwoHistoriesOfOneTitleGiveOneCardPerPhraseWithTheLowerScore)
{
  WriteHistory(folder + "lesson.qvd", {{80, 1}, {40, 2}, {0, -1}});
  WriteHistory(folder + "lesson.qvt", {{60, 3}, {90, 1}, {70, 1}});
  // A kind that cannot be gathered: it is named in a message and skipped while the other two files
  // go on.
  WriteGatherLines(folder + "lesson.qvpr", {"VolFileTitle=Lesson", "VolSerialNum=D1", Phrase(1, 70, 1)});
  Open();
  SelectFiles({"lesson.qvd", "lesson.qvt", "lesson.qvpr"});
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  form->sbGather->Click();
  EXPECT_EQ((std::vector<AnsiString>{"以下のモードはカードの収集対象外です\r\n\r\n" +
                                     ExerciseNameOfMode(umPhrasedReading, "...") + "\r\n"}),
            responder.Messages());
  EXPECT_EQ(form->tsGatherAchieve, form->pcDicUser->ActivePage());
  // One row per history that was used; the refused file has none.
  EXPECT_EQ(2, form->lvGatherAchieve->Items()->Count());
  // One card per phrase: the lower score, the first history's tries; the untried phrase counts 0.
  ASSERT_EQ(3, form->GatherSource->Cards.Count());
  EXPECT_EQ((std::vector<AnsiString>{"60", "40", "0"}), Tags(*form->GatherSource, "DRS"));
  // Tries are not added up: phrase 1 keeps 1, not 1 + 3, and phrase 3 stays without a count
  // although the second history has one.
  EXPECT_EQ((std::vector<AnsiString>{"1", "2", ""}), Tags(*form->GatherSource, "DCT"));
  // The header is the parent title's; the result has neither its title nor its parent.
  EXPECT_EQ("bgm.mp3", form->GatherSource->GetHeaderValue("BacMus"));
  EXPECT_EQ("Lesson", form->GatherSource->GetHeaderValue("VolFileTitle"));
  EXPECT_EQ("", form->GatherResult->GetHeaderValue("VolFileTitle"));
  EXPECT_EQ("", form->GatherResult->GetHeaderValue("Parent"));
  EXPECT_EQ("D1", form->GatherResult->GetHeaderValue("VolSerialNum"));
  // Not gatherable only: the first page stays, and says so.
  form->SpeedButton4->Click();
  SelectFiles({"lesson.qvpr"});
  // Two messages follow here: the refused kind first, then that nothing is left to gather.
  responder.ExpectResult("", mrOk);
  responder.ExpectResult("", mrOk);
  form->sbGather->Click();
  EXPECT_EQ("対象となるタイトルが選択されていません", responder.Messages().back());
  EXPECT_EQ(form->tsDicFiles, form->pcDicUser->ActivePage());
}

// Searching all earlier cards for each phrase would make the time grow with the square of the
// count. The ratio between a small and a large history shows that without depending on the
// machine's speed.
TEST_F(DicUserGather, GatheringTakesTimeInStepWithThePhrases)
{
  // Each phrase is matched against the cards gathered so far by its start and end.
  WriteHistory(folder + "small.qvd", std::vector<std::pair<int, int>>(16000 / kScalingStep, {50, 1}));
  WriteHistory(folder + "large.qvd", std::vector<std::pair<int, int>>(16000, {50, 1}));
  Open();
  // Returns the job to be timed. The name is captured by value because the inner function runs
  // after the outer one has returned.
  auto gather = [this](const char* name) {
    return [this, name] {
      // Goes back to the file page first, so that the job can be repeated from the same state.
      form->SpeedButton4->Click();
      SelectFiles({name});
      form->sbGather->Click();
    };
  };
  const TScalingRuns runs = FastestRuns(gather("small.qvd"), gather("large.qvd"));
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  EXPECT_EQ(16000, form->GatherSource->Cards.Count());
  // Both files at once: the same phrases merge into one card each.
  form->SpeedButton4->Click();
  // The small history repeats the first phrases of the large one, so merging adds no cards and the
  // count stays at 16000.
  SelectFiles({"small.qvd", "large.qvd"});
  form->sbGather->Click();
  EXPECT_EQ(16000, form->GatherSource->Cards.Count());
}

// The three cards are untried, 30 with one try, and 70 with four tries.
TEST_F(DicUserGather, ThresholdsDecideWhichCardsPassAndTheirControlsKeepInStep)
{
  WriteHistory(folder + "a.qvd", {{0, -1}, {30, 1}, {70, 4}});
  Open();
  SelectFiles({"a.qvd"});
  form->sbGather->Click();
  // Selecting the row set the threshold to its match, (30 + 70) / 2.
  EXPECT_EQ(50, form->MatchThreshold);
  EXPECT_EQ(50, form->seAchieve->Value());
  // The match and the tries must both pass. "At most 50" keeps the untried card and 30, "at least
  // 50" keeps 70. "At most 1 try" keeps the untried card and 30, "at least 2 tries" keeps 70. An
  // untried card passes "at least 0 tries", so in the second case it is the match that excludes
  // it.
  const struct {
    bool atMost;
    int match;
    bool repeatAtMost;
    int repeat;
    int passing;
  } cases[] = {
      {true, 0, false, 0, 1},    // the untried card passes "以下" with any threshold
      {false, 0, false, 0, 2},   // and fails "以上" even with 0
      {true, 50, false, 0, 2},   {false, 50, false, 0, 1}, {true, 100, true, 1, 2},
      {true, 100, false, 2, 1},
  };
  for (const auto& c : cases) {
    form->SetMatchAtMost(c.atMost);
    form->SetMatchThreshold(c.match);
    form->SetRepeatAtMost(c.repeatAtMost);
    form->SetRepeatThreshold(c.repeat);
    form->SpeedButton3->Click();
    EXPECT_EQ(c.passing, form->GatherResult->Cards.Count()) << c.atMost << c.match << c.repeat;
    // The total stays 3 and the gathered count follows the thresholds; %4D pads it to four places.
    EXPECT_EQ(Format("総数    3 個\r\n収集 %4D 個", {c.passing}), form->lbAchieve->Caption());
  }
  // A change of either control moves the other; the bar marks the kept range.
  form->tbAchieve->SetPosition(35);
  EXPECT_EQ(35, form->MatchThreshold);
  EXPECT_EQ(35, form->seAchieve->Value());
  // The last case left the match at "at most", so the marked range runs from 0 to the threshold.
  EXPECT_EQ(0, form->tbAchieve->SelStart());
  EXPECT_EQ(35, form->tbAchieve->SelEnd());
  // Entry 1 is "at least": the threshold stays at 35 and the marked range flips to its upper side.
  form->cbAchieve->SelectByUser(1);
  EXPECT_FALSE(form->MatchAtMost);
  EXPECT_EQ(35, form->tbAchieve->SelStart());
  EXPECT_EQ(100, form->tbAchieve->SelEnd());
  // The tries are moved from the number field this time, and the slider has to follow.
  form->seRepeat->SetValue(4);
  EXPECT_EQ(4, form->RepeatThreshold);
  EXPECT_EQ(4, form->tbRepeat->Position());
  // Changing a threshold does not gather again.
  EXPECT_EQ(1, form->GatherResult->Cards.Count());
}

// 65 / 2 is 32 in whole numbers, and this is the average on the label. The odd card goes to the
// last title, which makes 32 and 33.
TEST_F(DicUserGather, SixtyFivePassingCardsSplitInTwoTitlesOfThirtyTwoAndThirtyThree)
{
  GatherAll(65);
  // The window proposed this count itself; the test has not set it yet.
  EXPECT_EQ(2, form->SplitCount);
  EXPECT_EQ(2, form->seFilesNum->Value());
  EXPECT_EQ("１ﾀｲﾄﾙ平均32項目", form->lbFilesNum->Caption());
  // At most one title per card.
  form->seFilesNum->SetValue(99);
  EXPECT_EQ(65, form->SplitCount);
  form->tbFilesNum->SetPosition(2);
  EXPECT_EQ(2, form->seFilesNum->Value());
  // Replaces the preset folder of the learner, so the titles land directly in the title folder.
  form->cbFileFordar->SetText("ホーム");
  const auto messages = Create();
  ASSERT_EQ(2u, messages.size());
  // Counts are padded to four places and the names get two-digit numbers. Both the file names and
  // the title names are listed before anything is written.
  EXPECT_EQ("\r\n総数   65 個\r\n収集   65 個\r\n\r\n１ﾀｲﾄﾙ平均32項目で\r\n\r\n"
            "2 個のタイトルファイルを作成します\r\n\r\n"
            "ファイル名は順に newfile01, newfile02 となります\r\n\r\n"
            "タイトル名は順に 新規タイトル01, 新規タイトル02 となります\r\n\r\n"
            "格納フォルダは ホーム となります\r\n",
            messages[0]);
  EXPECT_EQ("2 本作成しました\r\n\r\n", messages[1]);
  TPlayPackage first, second;
  ASSERT_TRUE(first.LoadFromFile(kGatherTitles + "\\newfile01.qvc", false, 0));
  ASSERT_TRUE(second.LoadFromFile(kGatherTitles + "\\newfile02.qvc", false, 0));
  EXPECT_EQ(32, first.Cards.Count());
  EXPECT_EQ(33, second.Cards.Count());
  EXPECT_EQ("新規タイトル01", first.GetHeaderValue("VolFileTitle"));
  EXPECT_EQ("新規タイトル02", second.GetHeaderValue("VolFileTitle"));
  // The main window is sent to the first of the titles written.
  EXPECT_EQ(kGatherTitles + "\\newfile01.qvc", history->JumpTitleFile());
  // The window closes itself after a successful creation; after a refusal the result stays mrNone.
  EXPECT_EQ(mrCancel, form->ModalResult());
}

// With a split count of 1 the names stay without a number; with more, each gets 01, 02 and so on.
// The last part checks names typed by the user.
TEST_F(DicUserGather, NamesFollowTheSplitCountAndTheRecordsAreCleared)
{
  GatherAll(3);
  form->cbFileFordar->SetText("ホーム/復習");
  form->SetSplitCount(1);
  const auto one = Create();
  ASSERT_FALSE(one.empty());
  // For a single title the lines about the average and the number of files are left out.
  EXPECT_EQ("\r\n総数    3 個\r\n収集    3 個\r\n\r\n\r\n\r\nファイル名は newfile となります\r\n\r\n"
            "タイトル名は 新規タイトル となります\r\n\r\n格納フォルダは ホーム/復習 となります\r\n",
            one[0]);
  TPlayPackage title;
  // The subfolder did not exist before; creating the title made it.
  ASSERT_TRUE(title.LoadFromFile(kGatherTitles + "\\復習\\newfile.qvc", false, 0));
  EXPECT_EQ("新規タイトル", title.GetHeaderValue("VolFileTitle"));
  EXPECT_EQ("", title.GetHeaderValue("Parent"));
  EXPECT_EQ("bgm.mp3", title.GetHeaderValue("BacMus"));
  // Neither the parent nor the history sets VolUser or VolDate, so both are filled in when the
  // title is created.
  EXPECT_EQ("writer", title.GetHeaderValue("VolUser"));
  EXPECT_FALSE(title.GetHeaderValue("VolDate").empty());
  EXPECT_EQ("TMilliseconds", title.GetHeaderValue("TimeFormat"));
  TPlayCardItem card;
  title.Cards.Get(0, card);
  // The records go, the other tags stay.
  for (const char* tag : {"DDT", "DRS", "DCT", "KUN"})
    EXPECT_EQ("", GetCommaTextValue(card.DataText, tag)) << tag;
  // Clearing removes the record tags by name and leaves the rest of the tag list alone.
  EXPECT_EQ("note", GetCommaTextValue(card.DataText, "EES"));
  EXPECT_EQ("text1", card.MainText);

  // Closes the first window before GatherAll builds the next one.
  history = nullptr;
  GatherAll(3);
  form->cbFileFordar->SetText("ホーム");
  // One card per title, the most that three cards allow.
  form->SetSplitCount(3);
  Create();
  for (int n = 1; n <= 3; ++n) {
    TPlayPackage part;
    ASSERT_TRUE(part.LoadFromFile(kGatherTitles + "\\newfile0" + IntToStr(n) + ".qvc", false, 0)) << n;
    EXPECT_EQ("新規タイトル0" + IntToStr(n), part.GetHeaderValue("VolFileTitle"));
    EXPECT_EQ(1, part.Cards.Count());
  }
  // Other names are taken as typed.
  history = nullptr;
  GatherAll(1);
  // The blanks around the name are trimmed, as the file is then found as review.qvc.
  form->edNewFileName->SetText(" review ");
  form->edNewTitleName->SetText("復習");
  form->cbFileFordar->SetText("ホーム");
  Create();
  TPlayPackage review;
  ASSERT_TRUE(review.LoadFromFile(kGatherTitles + "\\review.qvc", false, 0));
  EXPECT_EQ("復習", review.GetHeaderValue("VolFileTitle"));
}

// The name must be checked by characters, not bytes: a byte search for 0x5C would refuse ソフト, 表現
// and 能力. Both separators, backslash and slash, are refused when they stand as characters of their
// own.
TEST_F(DicUserGather, FileNamesWithABackslashTrailByteAreWrittenAndPathsAreRefused)
{
  // ソ, 表 and 能 end in 0x5C: only a backslash of its own makes the name a path.
  const struct {
    const char* name;
    bool written;
  } cases[] = {{"ソフト", true}, {"表現", true}, {"能力", true}, {"ソ\\ア", false}, {"ア/ソ", false}};
  for (const auto& c : cases) {
    // Each case starts with a fresh window, so no name or page is carried over from the case
    // before.
    history = nullptr;
    GatherAll(1);
    form->cbFileFordar->SetText("ホーム");
    form->edNewFileName->SetText(c.name);
    if (c.written) {
      Create();
    } else {
      ModalResponder responder;
      responder.ExpectResult("", mrOk);
      form->sbAchieveCreate->Click();
      // Just one message: the refusal comes before the confirmation is asked.
      ASSERT_EQ(1u, responder.Messages().size()) << c.name;
      EXPECT_EQ(AnsiString("ファイル名に使えない文字があります\r\n\r\n") + c.name,
                responder.Messages()[0]);
    }
    TPlayPackage title;
    // Loading fails when there is no file, so the same check shows that a refused name wrote
    // nothing.
    EXPECT_EQ(c.written,
              title.LoadFromFile(kGatherTitles + "\\" + c.name + ".qvc", false, 0))
        << c.name;
  }
}

TEST_F(DicUserGather, TheFolderBoxStaysInsideTheLibrary)
{
  // Each entry has a depth, a name and a path. The box builds its paths from the depths: B at
  // depth 2 follows A at depth 1 and becomes ホーム/A/B, while the root "Disc" is shown as ホーム. The
  // tree must be set before the window opens.
  main.FolderTree = {{0, "Disc", kGatherTitles + "\\"},
                     {1, "A", kGatherTitles + "\\A\\"},
                     {2, "B", kGatherTitles + "\\A\\B\\"},
                     {1, "C", kGatherTitles + "\\C\\"}};
  GatherAll(2);
  // The learner's own folder comes first and is preset, although the tree does not contain it.
  EXPECT_EQ((std::vector<AnsiString>{"ホーム/Taro", "ホーム", "ホーム/A", "ホーム/A/B", "ホーム/C"}),
            Entries(form->cbFileFordar));
  EXPECT_EQ("ホーム/Taro", form->cbFileFordar->Text());
  // Expected folders are relative to the title folder. ホーム counts as the root only as a whole path
  // part, so ホーム教材 is an ordinary folder name, and a path without it is taken from the root. Paths
  // containing "..", a drive or a leading separator are refused.
  const struct {
    const char* text;
    const char* folder;  // '' refused
  } cases[] = {{"ホーム", "\\"},
               {"ホーム/A/B", "\\A\\B\\"},
               {"ホーム教材", "\\ホーム教材\\"},
               {"教材/ソ", "\\教材\\ソ\\"},
               {"ホーム/../x", ""},
               {"..\\x", ""},
               {"ホーム/a/../../x", ""},
               {"C:\\x", ""},
               {"/x", ""},
               {"\\x", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(*c.folder ? kGatherTitles + c.folder : AnsiString(), form->GatherTargetFolder(c.text))
        << c.text;
  // A refused folder writes nothing.
  form->cbFileFordar->SetText("ホーム/../x");
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  form->sbAchieveCreate->Click();
  EXPECT_EQ("格納フォルダには、ホームの下のフォルダを指定してください\r\n\r\nホーム/../x",
            responder.Messages().back());
  EXPECT_FALSE(FileExists(kGatherTitles + "\\..\\x\\newfile.qvc"));
  // With nothing created there is no title to go to, and the window stays open so that the folder
  // can be corrected.
  EXPECT_EQ("", history->JumpTitleFile());
  EXPECT_EQ(mrNone, form->ModalResult());
  // So does a file name that is a path.
  form->cbFileFordar->SetText("ホーム");
  // The folder is valid now, so the refusal must come from the file name.
  form->edNewFileName->SetText("..\\up");
  responder.ExpectResult("", mrOk);
  form->sbAchieveCreate->Click();
  EXPECT_FALSE(FileExists(kGatherTitles + "\\..\\up.qvc"));
}

// Four cards in two titles, of which only the second name is already taken.
TEST_F(DicUserGather, ADeclinedOverwriteWritesNothingAndFailedTitlesAreNotJumpedTo)
{
  GatherAll(4);
  form->cbFileFordar->SetText("ホーム");
  form->SetSplitCount(2);
  WriteGatherLines(kGatherTitles + "\\newfile02.qvc", {"VolFileTitle=Mine", "VolSerialNum=D1"});
  ModalResponder responder;
  // Yes to the creation, then No to the overwriting.
  responder.ExpectResult("", mrYes);
  responder.ExpectResult("", mrNo);
  form->sbAchieveCreate->Click();
  EXPECT_EQ("newfile02.qvc と\r\n\r\n同名のファイルがあります。上書きしますか？",
            responder.Messages().back());
  // The first title was free to write but is missing too, so the question is asked before any file
  // is saved.
  EXPECT_FALSE(FileExists(kGatherTitles + "\\newfile01.qvc"));
  TCompressStringList kept;
  kept.LoadFromFile(kGatherTitles + "\\newfile02.qvc");
  EXPECT_EQ("VolFileTitle=Mine", kept.Strings(0));
  EXPECT_EQ(mrNone, form->ModalResult());
  // A folder that cannot be made: nothing saved, no title to go to.
  WriteGatherLines(kGatherTitles + "\\blocker", {"x"});
  form->cbFileFordar->SetText("ホーム/blocker");
  // No overwrite question comes up here; the second answer closes the report of the failures.
  responder.ExpectResult("", mrYes);
  responder.ExpectResult("", mrOk);
  form->sbAchieveCreate->Click();
  EXPECT_EQ("2 本の作成に失敗しました\r\n\r\n", responder.Messages().back());
  EXPECT_EQ("", history->JumpTitleFile());
  // No name: nothing asked.
  form->edNewTitleName->SetText("  ");
  responder.ExpectResult("", mrOk);
  form->sbAchieveCreate->Click();
  EXPECT_EQ("タイトル名がありません", responder.Messages().back());
}

}  // namespace
