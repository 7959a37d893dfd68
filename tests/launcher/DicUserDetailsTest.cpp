// The details page of the learning history over fixture result files of several learners: the
// filters, the rows and their statistics and memos, the kinds left out over all kinds, sorting
// and copying.
#include "launcher/DicUser.h"

#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/ResultDisplay.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// What a fixture says about one phrase. Line writes score and tries together as DRS and DCT, and
// memo separately as MEM. The memo may be empty but must not be null, because Line reads its first
// character.
struct TRecord {
  int score;
  int tries;  // below 0: no record
  const char* memo;
};

// Builds phrase n. The number sets both time fields and the texts, so the same n in several files
// means the same phrase to the page. Line(2, {40, 1, ""}) gives
// 1,0,2,0,1,0,2,900,text2,sub2,,"DRS=40,DCT=1".
AnsiString Line(int n, const TRecord& r)
{
  AnsiString tags;
  // A count of 0 still writes DRS and DCT, which makes a scored but untried record; a negative
  // count writes neither.
  if (r.tries >= 0)
    tags = "DRS=" + IntToStr(r.score) + ",DCT=" + IntToStr(r.tries);
  // The comma is needed only after DRS and DCT. The memo goes in as it is, so a fixture memo must
  // hold no comma or quote, which would break up the tag list.
  if (*r.memo)
    tags += AnsiString(tags.empty() ? "" : ",") + "MEM=" + r.memo;
  return "1,0," + IntToStr(n) + ",0,1,0," + IntToStr(n) + ",900,text" + IntToStr(n) + ",sub" +
         IntToStr(n) + ",,\"" + tags + "\"";
}

// A result file of a learner on disc D1 for a kind; its records lie in the list the kind reads.
void WriteResult(const AnsiString& learner, TUsingMode mode, const AnsiString& title,
                 const std::vector<TRecord>& records, const AnsiString& name = "lesson")
{
  // The extension tells the kinds apart, so one learner can have "lesson" once per kind. A second
  // title of the same learner and kind needs another name, or it would replace the first file.
  const AnsiString file = LearnerDiscFolder(learner, "D1") + name + ExtOfUsingMode(mode);
  ForceDirectories(ExtractFilePath(file));
  // Three kinds keep their records in header lines of their own under these prefixes; for the
  // others the empty prefix means that the phrase lines carry the records.
  const AnsiString prefix = mode == umSaiteki       ? "VCD="
                            : mode == umKuhSantaku  ? "KHS="
                            : mode == umGojunBlock  ? "KHG="
                                                    : "";
  TCompressStringList lines;
  lines.Add("TimeFormat=TMilliseconds");
  lines.Add("VolFileTitle=" + title);
  int n = 0;
  if (!prefix.empty())
    for (const TRecord& r : records)
      lines.Add(prefix + Line(++n, r));
  lines.Add("VolSerialNum=D1");
  // Counting starts again so that the phrase lines get the same numbers as the prefixed lines
  // before them.
  n = 0;
  // With a prefix the plain phrases are written without records, so any statistics shown for such
  // a kind must come from its own list.
  for (const TRecord& r : records)
    lines.Add(Line(++n, prefix.empty() ? r : TRecord{0, -1, ""}));
  lines.SaveToFile(file);
}

// Each test writes result files, calls Open, works the controls and compares what the page shows.
// Members are destroyed in reverse order, so the history goes before the main window and factory
// it was given access to.
class DicUserDetails : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  std::unique_ptr<ILearningHistory> history;
  // Null until Open has run; taken from the history and not deleted here.
  TfrmDicUser* form = nullptr;

  void SetUp() override
  {
    // Comes before any window is built, since Qt widgets need an application object.
    EnsureUiApplication();
    main.DiscCode = "D1";
    main.Factory = &windows;
  }
  // Call it after the result files are written. It chooses Taro on the first page, yet the details
  // page starts with all learners, as the expected rows of several learners show.
  void Open()
  {
    history = NewLearningHistory(nullptr, &main);
    form = DicUserFormOf(history.get());
    history->SetUsingMode(umGakushuRireki);
    history->SetLearner("Taro");
    form->sbDetails->Click();
  }
  // Keeps the box's order, so a position in the result is also the index to pass to SelectByUser.
  std::vector<AnsiString> Entries(const TComboBox* box) const
  {
    std::vector<AnsiString> entries;
    for (int i = 0; i < box->Items()->Count(); ++i)
      entries.push_back(box->Items()->Strings(i));
    return entries;
  }
  // Each shown row: its cells as the list shows them.
  std::vector<std::vector<AnsiString>> Rows() const
  {
    // Reads the displayed text, padding included. The caption is cell 0, which puts the mean at 4,
    // the spread at 5, the tries at 6 and the memos at 7.
    std::vector<std::vector<AnsiString>> rows;
    TListItems* items = form->lvDetails->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TListItem* row = items->Item(i);
      std::vector<AnsiString> cells = {row->Caption()};
      for (int c = 0; c < row->SubItems()->Count(); ++c)
        cells.push_back(row->SubItems()->Strings(c));
      rows.push_back(cells);
    }
    return rows;
  }
  // Reads the numbers behind the list in their present order, so a sort shows up here without any
  // parsing of padded cells.
  std::vector<int> Averages() const
  {
    std::vector<int> averages;
    for (int i = 0; i < form->DetailRows->Count(); ++i)
      averages.push_back(form->DetailRows->Items(i)->Average);
    return averages;
  }
  AnsiString Status() const { return form->StatusBar1->Panels(0).Text; }
};

// One phrase has no record; the other has a score and a memo but 0 tries. Neither earns a row,
// though the title is still offered in the box.
TEST_F(DicUserDetails, ATitleWithoutATriedPhraseGivesNoRows)
{
  WriteResult("Taro", umDictation, "Lesson", {{0, -1, ""}, {50, 0, "x"}});
  Open();
  EXPECT_EQ(form->tsDetails, form->pcDicUser->ActivePage());
  EXPECT_EQ((std::vector<AnsiString>{"Lesson"}), Entries(form->cbDetailsTitle));
  EXPECT_EQ(0, form->lvDetails->Items()->Count());
  EXPECT_EQ("0 個のデータを表示", Status());
  form->sbDetailsBack->Click();
  EXPECT_EQ(form->tsDicFiles, form->pcDicUser->ActivePage());
}

// Phrase 1 is recorded by three learners under two kinds and phrase 2 by Hana alone. "cat" occurs
// twice but is shown once, and phrases without a record add nothing to the mean, so phrase 2 stays
// at 40.
TEST_F(DicUserDetails, TwoLearnersPairsMakeOneRowWithEachMemoOnce)
{
  WriteResult("Taro", umDictation, "Lesson", {{80, 1, "cat"}, {0, -1, ""}});
  WriteResult("Hana", umDictation, "Lesson", {{60, 2, "dog"}, {40, 1, ""}});
  WriteResult("Jiro", umTranslate, "Lesson", {{100, 1, "cat"}, {0, -1, ""}});
  WriteResult("Jiro", umDictation, "Other", {{10, 1, ""}}, "other");
  Open();
  EXPECT_EQ((std::vector<AnsiString>{"Lesson", "Other"}), Entries(form->cbDetailsTitle));
  EXPECT_EQ("-- すべて --", Entries(form->cbDetailsMode)[0]);
  // The entry for all kinds plus the two kinds that the files contain.
  EXPECT_EQ(3u, Entries(form->cbDetailsMode).size());
  EXPECT_EQ((std::vector<AnsiString>{"-- すべて --", "Hana", "Jiro", "Taro"}),
            Entries(form->cbDetailsUser));
  // Learners in the store's order (Hana, Jiro, Taro). Scores 60, 100, 80: mean 80, tries 4, spread round(sqrt(0 + 400 + 400)) div 3 = 9.
  EXPECT_EQ((std::vector<std::vector<AnsiString>>{
                {"1", "1", "text1", "sub1", " 80", "  9", "   4", "dog,cat"},
                {"2", "2", "text2", "sub2", " 40", "  0", "   1", ""}}),
            Rows());
  EXPECT_EQ("2 個のデータを表示", Status());
  // The first row is selected on opening, which is why other tests clear the selection before they
  // choose or draw rows.
  EXPECT_EQ(0, form->lvDetails->ItemIndex());
  // One learner.
  form->cbDetailsUser->SelectByUser(1);
  // Index 1 is Hana, after the entry for all. Her single score for phrase 1 is its own mean.
  EXPECT_EQ((std::vector<AnsiString>{" 60", "   2", "dog"}),
            (std::vector<AnsiString>{Rows()[0][4], Rows()[0][6], Rows()[0][7]}));
  // One kind.
  form->cbDetailsUser->SelectByUser(0);
  // The kind is found by its name, so the test does not depend on the order of the box. Entry 0,
  // all kinds, is skipped.
  const auto modes = Entries(form->cbDetailsMode);
  for (int i = 1; i < static_cast<int>(modes.size()); ++i)
    if (modes[static_cast<std::size_t>(i)] == ExerciseNameOfMode(umTranslate, ""))
      form->cbDetailsMode->SelectByUser(i);
  // Only Jiro has this kind, and his second phrase has no record. The assertion guards the access
  // to row 0 below.
  ASSERT_EQ(1u, Rows().size());
  EXPECT_EQ("100", Rows()[0][4]);
  // Another title.
  form->cbDetailsMode->SelectByUser(0);
  // The kind was set back to all first, because "Other" exists only as a dictation and the
  // translation filter would hide it.
  form->cbDetailsTitle->SelectByUser(1);
  ASSERT_EQ(1u, Rows().size());
  EXPECT_EQ(" 10", Rows()[0][4]);
}

// The three special kinds have lists whose entries need not match the phrases, so they are left
// out over all kinds. If they counted, phrase 1 would average (50 + 10 + 20 + 30) / 4 instead of
// 50 and a second row would appear.
TEST_F(DicUserDetails, AllKindsLeaveOutTheListsThatDoNotFollowThePhrases)
{
  WriteResult("Taro", umDictation, "Lesson", {{50, 1, ""}});
  WriteResult("Taro", umSaiteki, "Lesson", {{10, 1, ""}, {10, 1, ""}});
  WriteResult("Taro", umKuhSantaku, "Lesson", {{20, 1, ""}, {20, 1, ""}});
  WriteResult("Taro", umGojunBlock, "Lesson", {{30, 1, ""}, {30, 1, ""}});
  Open();
  EXPECT_EQ((std::vector<int>{50}), Averages());
  const auto modes = Entries(form->cbDetailsMode);
  // Chosen alone, each kind shows both entries of its own list. The scores differ by kind, so
  // reading the wrong list or failing to change the filter would show.
  for (const auto& [mode, score] : std::vector<std::pair<TUsingMode, int>>{
           {umSaiteki, 10}, {umKuhSantaku, 20}, {umGojunBlock, 30}}) {
    for (int i = 1; i < static_cast<int>(modes.size()); ++i)
      if (modes[static_cast<std::size_t>(i)] == ExerciseNameOfMode(mode, ""))
        form->cbDetailsMode->SelectByUser(i);
    EXPECT_EQ((std::vector<int>{score, score}), Averages()) << mode;
  }
}

TEST_F(DicUserDetails, TheMeanSortsOneWayThenTheOtherAndCopiesWithEitherDelimiter)
{
  WriteResult("Taro", umDictation, "Lesson", {{40, 1, ""}, {90, 1, ""}, {70, 2, "ab"}});
  Open();
  // Column 4 is the mean, with the same numbering as the cells in Rows.
  form->lvDetails->ColumnClickByUser(4);
  const std::vector<int> first = Averages();
  form->lvDetails->ColumnClickByUser(4);
  const std::vector<int> second = Averages();
  // Either direction may come first; what counts is that the second click gives the reverse order.
  EXPECT_TRUE((first == std::vector<int>{40, 70, 90} && second == std::vector<int>{90, 70, 40}) ||
              (first == std::vector<int>{90, 70, 40} && second == std::vector<int>{40, 70, 90}))
      << first[0] << " " << second[0];
  // "No" sorts nothing.
  form->lvDetails->ColumnClickByUser(0);
  EXPECT_EQ(second, Averages());
  // The row of the third phrase, wherever the sort put it.
  int at = 0;
  // IndexNum counts from 0 while the Index column counts from 1, so phrase 3 has 2. The loop has
  // no end test and relies on that row being present. A mean of 70 lies between 40 and 90, so the
  // row is at position 1 either way.
  while (form->DetailRows->Items(at)->IndexNum != 2)
    ++at;
  form->lvDetails->ClearSelection();
  // The position found in DetailRows is used for the list as well, because both stand in the same
  // sorted order.
  form->lvDetails->Items()->Item(at)->SetSelected(true);
  ModalResponder responder;
  // Queued before the click, since the click does not return until its message is answered.
  responder.ExpectResult("", mrOk);
  form->SpeedButton9->Click();
  EXPECT_EQ("クリップボードにコピーしました", responder.Messages().back());
  // Only the selected row is copied, after a header line and with the three filters repeated in
  // front. No is the place in the list, here 2, and Index the phrase's own number, 3. Figures lose
  // the padding they have in the list.
  EXPECT_EQ("タイトル\tモード\tユーザー\tNo\tIndex\tText\tSubText\t一致度\t標準偏差\t度数\tメモ\r\n"
            "Lesson\t-- すべて --\t-- すべて --\t" + IntToStr(at + 1) +
                "\t3\ttext3\tsub3\t70\t0\t2\tab\r\n",
            Clipboard()->AsText());
  // A filter shows the rows again in the phrases' order.
  form->cbDetailsUser->SelectByUser(0);
  form->rgDetailsDeli->SetItemIndex(1);
  // Selects every row, so the next copy takes all three.
  form->SpeedButton10->Click();
  EXPECT_EQ(3, form->lvDetails->SelCount());
  responder.ExpectResult("", mrOk);
  form->SpeedButton9->Click();
  // With commas, values containing spaces are quoted, and an empty memo leaves a trailing comma.
  // The means 40, 90, 70 show that the sort is gone.
  EXPECT_EQ("タイトル,モード,ユーザー,No,Index,Text,SubText,一致度,標準偏差,度数,メモ\r\n"
            "Lesson,\"-- すべて --\",\"-- すべて --\",1,1,text1,sub1,40,0,1,\r\n"
            "Lesson,\"-- すべて --\",\"-- すべて --\",2,2,text2,sub2,90,0,1,\r\n"
            "Lesson,\"-- すべて --\",\"-- すべて --\",3,3,text3,sub3,70,0,2,ab\r\n",
            Clipboard()->AsText());
}

}  // namespace

namespace {

// The columns of the pixels of a colour inside a rectangle of the picture: the first and the last.
std::pair<int, int> ColoursSpan(const QImage& img, const TRect& r, const QColor& colour)
{
  // Stays at -1 for both ends when no pixel matches. The match is exact, so blended edge pixels do
  // not count; the right and bottom edges of the rectangle are excluded.
  int first = -1, last = -1;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (img.pixelColor(x, y) == colour) {
        first = first < 0 ? x : std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// Measures the drawn bars in a picture of the list and compares their ends with positions worked
// out from the column widths.
TEST_F(DicUserDetails, TheMeanIsARedBarWithTheSpreadDottedBelowItAndTheSpreadAMaroonBar)
{
  // Scores 20 and 80: mean 50, spread round(sqrt(900 + 900)) div 2 = 21.
  WriteResult("Taro", umDictation, "Lesson", {{20, 1, ""}});
  WriteResult("Hana", umDictation, "Lesson", {{80, 1, ""}});
  Open();
  form->SetBounds(0, 0, 960, 600);
  form->Show();
  // Opening selects the first row, and the colours must be measured on a row drawn without
  // selection.
  form->lvDetails->ClearSelection();
  ASSERT_EQ(1, form->DetailRows->Count());
  ASSERT_EQ(50, form->DetailRows->Items(0)->Average);
  ASSERT_EQ(21, form->DetailRows->Items(0)->StandardVariation);
  const QImage img = form->lvDetails->Widget()->grab().toImage();
  const TRect row = form->lvDetails->Items()->Item(0)->DisplayRect(drBounds);
  // Widths of the four columns before the mean, added to the row's left edge, give the left edge
  // of the mean's cell.
  int left = row.Left;
  for (int c = 0; c < 4; ++c)
    left += form->lvDetails->Column(c)->Width();
  const int width = form->lvDetails->Column(4)->Width();
  // The bars begin past the widest figure, "100", 20 pixels in at the least, and end 10 pixels
  // before the cell's edge.
  TCanvas* canvas = form->lvDetails->Canvas();
  canvas->Font()->Assign(*form->lvDetails->Font());
  // If "100" is 18 pixels wide, the bar starts at max(20, 2 + 18 + 3) = 23; in a column 100 wide
  // the scale is then 100 - 10 - 23 = 67.
  const int in = std::max(20, 2 + canvas->TextWidth("100") + 3);
  const int scale = width - 10 - in;
  const int middle = row.Top + (row.Bottom - row.Top) / 2;
  // The mean's bar: 50 % of the scale, over the middle.
  const auto red = ColoursSpan(img, TRect(left, row.Top, left + width, middle + 2), QColor(Qt::red));
  EXPECT_EQ(left + in, red.first);
  // The span holds the last coloured pixel itself, hence the -1: with a scale of 67, 50 % is 33
  // pixels, from 23 to 55.
  EXPECT_EQ(left + in + 50 * scale / 100 - 1, red.second);
  // The spread: dotted maroon lines from mean - spread to mean + spread, below the bar.
  const QColor maroon(0x80, 0, 0);
  const auto dots =
      ColoursSpan(img, TRect(left, middle + 2, left + width, row.Bottom), maroon);
  // 29 is 50 - 21 and, below, 71 is 50 + 21. One pixel of tolerance allows for rounding at the
  // line's start.
  EXPECT_NEAR(left + in + 29 * scale / 100, dots.first, 1);
  // A dotted line's last dot may fall a gap short of its end.
  EXPECT_NEAR(left + in + 71 * scale / 100, dots.second, 3);
  // The spread's own bar in the next column.
  const int next = left + width;
  // The scale follows this column's own width, but the start is the same as in the mean's cell.
  const int nextScale = form->lvDetails->Column(5)->Width() - 10 - in;
  const auto bar = ColoursSpan(
      img, TRect(next, row.Top, next + form->lvDetails->Column(5)->Width(), row.Bottom), maroon);
  EXPECT_EQ(next + in, bar.first);
  EXPECT_EQ(next + in + 21 * nextScale / 100 - 1, bar.second);
  form->Hide();
}

}  // namespace
