// Word-card gathering and look-up: the comparisons, the search words with their forms, the
// search over the selected titles of the open disc, the report, and the look-up's history.
#include "dialogue/dlgMask.h"
#include "dialogue/words/WordGathering.h"
#include "foundation/data/Compress.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <stdexcept>

namespace {

// The word-form table is stored as the titles are.
bool WriteLexivo(const AnsiString& file, std::initializer_list<const char*> lines)
{
  // The folder has to exist before the list is saved into it. SaveToFile answers 0 for success,
  // which this helper turns into true.
  ForceDirectories(ExtractFileDir(file));
  TCompressStringList list;
  for (const char* line : lines)
    list.Add(line);
  return list.SaveToFile(file) == 0;
}

TEST(WordComparisons, EqualityAndItemsAsTheConditionsUseThem)
{
  struct Case {
    const char* text;
    const char* word;
    bool equals, inItems;
  } cases[] = {
      {"pen", "pen", true, true},
      {"a pen", "pen", false, true},
      {"a pen.", "pen", false, false},  // the item is "pen."
      {"i have a pen", "pen", false, true},
      {"pens, pen", "pen", false, true},
      {"\"a pen\",x", "a pen", false, true},  // double quotes group
      {"open", "pen", false, false},
      // The full-width blank separates as a blank does; full-width punctuation stays in its
      // item, as "." does.
      {"\x81\x40pen\x81\x40", "pen", false, true},
      {"\x81\x40pen\x81\x42", "pen", false, false},
      // Another double-byte character is part of the word.
      {"\x82\xa0pen", "pen", false, false},
      // The symbol row also holds the long vowel mark and the repeat marks, parts of words.
      {"スーパー", "スーパー", true, true},
      {"私は コーヒー を 飲む", "コーヒー", false, true},
      {"時々　行く", "時々", false, true},
      {"いすゞ,同〃", "同〃", false, true},
      {"ゝゞヽヾ", "ゝゞヽヾ", true, true},
      {"", "pen", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equals, WordEquals(c.text, c.word)) << c.text;
    EXPECT_EQ(c.inItems, WordInItems(c.text, c.word)) << c.text;
  }
}

// The table's forms are endings to add to the head word, and a leading digit says how many letters
// to drop first. From go, "es" gives goes and "2went" drops two letters and gives went; from
// carry, "1ies" drops the y and gives carries.
TEST(WordComparisons, SearchWordsTakeTheFormsFirstAndSortedListsEachOnce)
{
  TestRoot root;
  const AnsiString dic = ExeDir() + "forms.dat";
  ASSERT_TRUE(WriteLexivo(dic, {"go\tes,2went,ne,ing", "carry\t1ies,1ied"}));
  TLexivo lexivo;
  lexivo.SetDicFileName(dic);
  TStringList lines, words;
  // Outer blanks, capitals and empty lines must not reach the search: " Go " comes out as go.
  // Unsorted, the repeated go brings its forms a second time, and each word stands after its own
  // forms.
  lines.SetText(" Go \r\n\r\ncarry\r\ngo\r\n");
  MakeSearchWords(lines, scFormsIn, false, &lexivo, words);
  EXPECT_EQ(AnsiString("goes,went,gone,going,go,carries,carried,carry,goes,went,gone,going,go"),
            words.CommaText());
  // With the flag set the list is sorted and the second go drops out with its forms, leaving 8 of
  // the 13 words. The same list is passed to all three calls, so each call has to replace what the
  // one before left there.
  MakeSearchWords(lines, scFormsEqual, true, &lexivo, words);
  EXPECT_EQ(AnsiString("carried,carries,carry,go,goes,going,gone,went"), words.CommaText());
  MakeSearchWords(lines, scIn, false, &lexivo, words);
  EXPECT_EQ(AnsiString("go,carry,go"), words.CommaText());
}

// Members are built in this order and destroyed in reverse, so the test root exists before the
// others and outlives them. Title adds each file to the list that Make hands to a new page, so a
// test writes its titles first.
class GatherPage : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TLexivo lexivo;
  TStringList titles;

  void SetUp() override
  {
    EnsureUiApplication();
    main.DiscCode = "DISC1";
    main.WordForms = &lexivo;
  }
  // Phrases are laid end to end, 1000 apiece: the second runs from 1000 to 2000 on the given
  // track. The same text at the same times counts as one phrase, and another track number gives
  // other times.
  AnsiString Title(const AnsiString& name, const AnsiString& code,
                   const std::vector<std::pair<AnsiString, AnsiString>>& phrases, int track = 1)
  {
    TPlayPackage package;
    package.TimeFormat = mtfTrackMilliseconds;
    package.SetHeaderValue("VolFileTitle", name);
    package.SetHeaderValue("VolSerialNum", code);
    int at = 0;
    // Inside this loop main is the phrase's main text and hides the fixture's main window of the
    // same name.
    for (const auto& [main, sub] : phrases) {
      package.Cards.Add(main, sub, "", "", MakePos(track, at), MakePos(track, at + 1000),
                        mtfTrackMilliseconds, mtVirtualCD, "", 0);
      at += 1000;
    }
    const AnsiString file = ExeDir() + "titles\\" + name + ".qvc";
    ForceDirectories(ExtractFileDir(file));
    EXPECT_TRUE(package.SaveToFile(file, "Orva", "Orva", ""));
    titles.Add(file);
    return file;
  }
  std::unique_ptr<TfrmDiaologue> Make(int kind, int condition, const AnsiString& words)
  {
    auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetSelectedTitles(titles);
    d->SetDialogueKind(kind);
    d->rgSearchCond->SetItemIndex(condition);
    d->rgGatherCardSort->SetItemIndex(1);
    TStringList list;
    list.SetText(words);
    d->SetWordList(list);
    return d;
  }
  static std::vector<AnsiString> Report(const TfrmDiaologue& d)
  {
    std::vector<AnsiString> lines;
    for (int i = 0; i < d.mmText->Lines()->Count(); ++i)
      lines.push_back(d.mmText->Lines()->Strings(i));
    return lines;
  }
};

// Gathering cards and the sound dictionary point the main window's help at their manual topic;
// the word look-up leaves it alone.
TEST_F(GatherPage, GatheringAndTheSoundDictionaryPointTheHelpAtTheirTopic)
{
  for (int kind : {dkGatherCard, dkWordsWords, dkConsultWords}) {
    // The help is pointed while Make runs, so the record is cleared before it; otherwise a call
    // made for an earlier kind would be counted again.
    main.Calls.clear();
    auto d = Make(kind, 0, "go");
    const bool pointed =
        std::count(main.Calls.begin(), main.Calls.end(),
                   std::string("PointHelpAction(operate.html,#_gatherwords)")) == 1;
    EXPECT_EQ(kind != dkConsultWords, pointed) << kind;
  }
}

TEST_F(GatherPage, ThePenExamplesOfEqualityAndItems)
{
  Title("t1", "DISC1", {{"Pen", ""}, {"a pen", ""}, {"I have a pen", ""}, {"I have a pen.", ""}});
  struct Case {
    int condition;
    std::vector<AnsiString> found;
  } cases[] = {{scEqual, {"Pen"}}, {scIn, {"Pen", "a pen", "I have a pen"}}};
  for (const Case& c : cases) {
    auto d = Make(dkGatherCard, c.condition, "pen");
    d->GatherAndConfirm();
    std::vector<AnsiString> found;
    for (int i = 0; i < d->GatheredCards()->Count(); ++i)
      found.push_back(d->GatheredCards()->Item(i).MainText);
    EXPECT_EQ(c.found, found) << c.condition;
  }
}

TEST_F(GatherPage, TheFormsOfGoEachWithAReportLineAndTheReportByteForByte)
{
  const AnsiString dic = ExeDir() + "Lexivo.dat";
  ASSERT_TRUE(WriteLexivo(dic, {"go\tes,2went,ne"}));
  // The dictionary has no file yet: the program folder's is loaded.
  Title("Lesson A", "DISC1", {{"I went home.", ""}, {"Let's go", "行こう"}, {"gone", ""}});
  // This phrase would raise the count for go if the title's code were not held against the main
  // window's DISC1. The title is not even named in the report.
  Title("Other disc", "DISC2", {{"go go go", ""}});
  auto d = Make(dkGatherCard, scFormsIn, "go");
  d->acGatherCard->Execute();
  EXPECT_EQ(dic, lexivo.DicFileName());
  // The cards follow the order of the search words, not of the title: gone stands last in the
  // title but comes before "Let's go", which the last word found. The two totals count different
  // things, 4 words searched and 3 cards gathered.
  EXPECT_EQ((std::vector<AnsiString>{
                "--- 検索状況",
                "[ Lesson A ] を検索",
                "--- 検索結果一覧",
                "1) I went home.",
                "2) gone",
                "3) Let's go",
                "--- 検索詳細",
                "× [ ～ goes ～ ] は見つかりませんでした",
                "◎ [ ～ went ～ ] は 1 個見つかりました",
                "◎ [ ～ gone ～ ] は 1 個見つかりました",
                "◎ [ ～ go ～ ] は 1 個見つかりました",
                "--- 検索結果",
                "検索数： 4 個",
                "総  数： 3 個",
                "--- 「確定する」ボタンをクリックすると、ヒットした単語のタイトルが作成されます",
            }),
            Report(*d));
  EXPECT_TRUE(d->acGatherCardOK->Enabled());
}

TEST_F(GatherPage, APhraseFoundByTwoWordsIsGatheredOnceWithBothHitsCounted)
{
  // The two copies of the phrase differ in their sub text, which does not make them two cards:
  // main text and times agree.
  Title("t1", "DISC1", {{"the red train", "赤い電車"}, {"a blue bus", ""}});
  // The same phrase in a second title (same times) is not gathered twice either.
  Title("t2", "DISC1", {{"the red train", ""}});
  auto d = Make(dkGatherCard, scIn, "red\r\ntrain");
  d->acGatherCard->Execute();
  EXPECT_EQ(1, d->GatheredCards()->Count());
  const std::vector<AnsiString> report = Report(*d);
  // Each word hits once in each title, so both lines say 2 although one card is gathered. A hit is
  // counted even when its card is already in the list.
  EXPECT_NE(report.end(), std::find(report.begin(), report.end(),
                                    AnsiString("◎ [ red ] は 2 個見つかりました")));
  EXPECT_NE(report.end(), std::find(report.begin(), report.end(),
                                    AnsiString("◎ [ train ] は 2 個見つかりました")));
}

TEST_F(GatherPage, NothingFoundKeepsConfirmOffAndAnEmptyListAsksForWords)
{
  Title("t1", "DISC1", {{"a cat", ""}});
  auto d = Make(dkGatherCard, scIn, "dog");
  d->acGatherCard->Execute();
  EXPECT_FALSE(d->acGatherCardOK->Enabled());
  // With no card gathered the report ends at the total; the line that invites the user to confirm
  // is left out.
  EXPECT_EQ(AnsiString("総  数： 0 個"), Report(*d).back());
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrOk);
  d->MessageMemo->SetText("  \r\n");
  d->acGatherCard->Execute();
  EXPECT_EQ((std::vector<AnsiString>{"左の「言葉リスト」に単語を入れましょう"}), responder.Messages());
}

// A main window whose disc code fails on the second title searched.
class FailingMainWindow : public TFakeMainWindow {
public:
  mutable int asked = 0;
  // Throws on the second call and on that one alone. The test relies on the page asking once for
  // each title: one more call before or during the first title would move the failure there.
  AnsiString CurrentDiscCode() const override
  {
    if (++asked == 2)
      throw std::runtime_error("disc gone");
    return DiscCode;
  }
};

TEST_F(GatherPage, AnErrorKeepsWhatWasFoundAndSaysWhereTheSearchStopped)
{
  FailingMainWindow failing;
  failing.DiscCode = "DISC1";
  // The texts and tracks differ, so the second phrase could not be dropped as a copy: a count of 1
  // shows that the search stopped.
  Title("t1", "DISC1", {{"a train", ""}});
  Title("t2", "DISC1", {{"the train", ""}}, 2);
  auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &failing, &monitor));
  d->SetSelectedTitles(titles);
  d->SetDialogueKind(dkGatherCard);
  d->MessageMemo->SetText("train");
  d->acGatherCard->Execute();
  EXPECT_EQ(1, d->GatheredCards()->Count());
  const std::vector<AnsiString> report = Report(*d);
  EXPECT_NE(report.end(),
            std::find(report.begin(), report.end(),
                      AnsiString("--- [ t2.qvc ] で検索が止まりました。それより後のタイトルは検索していません")));
  EXPECT_TRUE(d->acGatherCardOK->Enabled());
}

TEST_F(GatherPage, TheFieldButtonsNeverLeaveNoFieldChosen)
{
  Title("t1", "DISC1", {{"x", "train"}});
  auto d = Make(dkGatherCard, scIn, "train");
  // All three fields are on at the start, 7 being 1 + 2 + 4. Clicking two buttons off leaves 1,
  // the main text; clicking the last one as well changes nothing, so a search has at least one
  // field to look in.
  EXPECT_EQ(7, d->SearchFields);
  for (TToolButton* b : {d->tbSTSub, d->tbSTCom})
    b->UserClick();
  EXPECT_EQ(1, d->SearchFields);
  d->tbSTMain->UserClick();
  EXPECT_TRUE(d->tbSTMain->Down());
  EXPECT_EQ(1, d->SearchFields);
  d->acGatherCard->Execute();
  EXPECT_EQ(0, d->GatheredCards()->Count()) << "the sub text is not searched";
}

TEST_F(GatherPage, TheLookUpFindsWordsWithTheLongVowelMarkAndTheRepeatMark)
{
  Title("t1", "DISC1", {{"boat", "ボート"}, {"coffee", "私は コーヒー を 飲む"}, {"sometimes", "時々 行く"}});
  for (const char* word : {"ボート", "コーヒー", "時々"}) {
    SCOPED_TRACE(word);
    // The lambda below plays the user while ShowModal waits. It returns mrNone so that closing is
    // left to the page itself, and mrOk from ShowModal then shows that the word was found.
    auto d = Make(dkConsultWords, scFormsIn, "");
    ModalResponder responder;
    responder.Expect("TfrmDiaologue", [word](FormDriver& f) {
      f.SetText("cboxConsultWords", word);
      f.Click("tbConsultWords");
      return mrNone;
    });
    EXPECT_EQ(mrOk, d->ShowModal());
    for (const AnsiString& m : responder.Messages())
      EXPECT_EQ(AnsiString::npos, m.find("見つかりませんでした")) << m;
    ASSERT_EQ(1, d->GatheredCards()->Count());
  }
}

TEST_F(GatherPage, TheLookUpKeepsTwentySixWordsMostRecentFirstAndClosesOnAHit)
{
  Title("t1", "DISC1", {{"I live in Osaka.", ""}});
  {
    TIniFile ini(DataDir() + "Play.ini");
    for (int i = 0; i < 26; ++i)
      ini.WriteString("ConsultWords", AnsiString(1, static_cast<char>('A' + i)),
                      "w" + std::to_string(i));
  }
  auto d = Make(dkConsultWords, scFormsIn, "");
  EXPECT_EQ(26, d->cboxConsultWords->Items()->Count());
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    f.SetText("cboxConsultWords", " live ");
    f.Click("tbConsultWords");
    return mrNone;
  });
  EXPECT_EQ(mrOk, d->ShowModal());
  EXPECT_EQ(1, d->GatheredCards()->Count());
  TIniFile ini(DataDir() + "Play.ini");
  TStringList keys;
  ini.ReadSection("ConsultWords", keys);
  EXPECT_EQ(26, keys.Count());
  // The blanks round live are trimmed before it is stored. It takes A and pushes the others down
  // one letter: w0 goes to B, w24 to Z, and w25 falls off the end.
  EXPECT_EQ(AnsiString("live"), ini.ReadString("ConsultWords", "A", ""));
  EXPECT_EQ(AnsiString("w0"), ini.ReadString("ConsultWords", "B", ""));
  EXPECT_EQ(AnsiString("w24"), ini.ReadString("ConsultWords", "Z", ""));

  // A word looked up again moves to the top; one not found keeps the window open.
  auto again = Make(dkConsultWords, scFormsIn, "");
  ModalResponder second;
  second.Expect("TfrmDiaologue", [](FormDriver& f) {
    // w3 stands under E at this point, behind live, w0, w1 and w2. It moves to A although the
    // title holds no such word, so the history also keeps words that were not found. The second
    // click is needed because the window is still open.
    f.SetText("cboxConsultWords", "w3");
    f.Click("tbConsultWords");
    f.Click("ToolButton19");
    return mrNone;
  });
  second.ExpectResult("TMyMessageForm", mrOk);
  EXPECT_EQ(mrCancel, again->ShowModal());
  EXPECT_EQ(AnsiString("<w3> は見つかりませんでした"), second.Messages().back());
  EXPECT_EQ(AnsiString("w3"), ini.ReadString("ConsultWords", "A", ""));
  EXPECT_EQ(AnsiString("live"), ini.ReadString("ConsultWords", "B", ""));
}

TEST_F(GatherPage, AQuotedWordComesBackFromTheHistoryWithItsQuotes)
{
  // On Windows an ini value loses its outer quotes and leading blanks when read, so the first two
  // words come back whole only if the history protects them. Comparing the whole text checks their
  // order as well.
  TStringList words;
  words.Add("\"quoted\"");
  words.Add(" \"x\" y");
  words.Add("plain");
  TfrmDiaologue::StoreConsultHistory(words);
  TStringList back;
  TfrmDiaologue::LoadConsultHistory(back);
  EXPECT_EQ(words.Text(), back.Text());
}

TEST_F(GatherPage, TheWordBookIsNeverStartedOnlyReported)
{
  main.TitleFolder = ExeDir() + "titles";
  auto d = Make(dkGatherCard, scIn, "");
  struct Case {
    bool dictionary;
    AnsiString missing;
  } cases[] = {{false, ExeDir() + "titles\\WordsDic.dat"}, {true, "WordsOv.exe"}};
  for (const Case& c : cases) {
    // The cases build on each other: the file written for the second stays on disk, so the case
    // without the dictionary has to run first. Once the dictionary is there, the program is what
    // is reported missing.
    if (c.dictionary) {
      ForceDirectories(ExeDir() + "titles");
      ASSERT_TRUE(WriteFileAtomic(ExeDir() + "titles\\WordsDic.dat", "x"));
    }
    ModalResponder responder;
    responder.ExpectResult("TMyMessageForm", mrOk);
    d->acOpenWordsExecute(nullptr);
    EXPECT_EQ(std::vector<AnsiString>{"ファイルが見つかりません\r\n\r\n" + c.missing},
              responder.Messages());
  }
}

}  // namespace
