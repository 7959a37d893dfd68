// The reading history page: readlist.dat of the learner's disc folder listed with its filters,
// numbering and missing keys, copied, deleted and sorted; an empty file for a new learner.
#include "dialogue/dlgMask.h"
#include "foundation/data/DataFile.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Scaling.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Fixture that drives the reading history page without a real main window: the tests write a
// readlist.dat for learner Taro and disc D001, open the form on it and compare the rows it shows.
// The fakes supply the learner name and disc code from which the form works out its file, so a
// test can switch files by changing a field of main. The form holds pointers to main and monitor,
// which as fixture members outlive the form a test creates locally.
class ReadListPage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;

  void SetUp() override
  {
    // The application object must exist before Open builds a form, as Qt widgets cannot be created
    // without one.
    EnsureUiApplication();
    main.LearnerValue = "Taro";
    main.DiscCode = "D001";
  }
  // Fixed to the names set in SetUp; it does not follow a later change of main.DiscCode or
  // main.LearnerValue.
  AnsiString Path() const { return LearnerDiscFolder("Taro", "D001") + "readlist.dat"; }
  // Sections of (section, key=value...) written in order.
  void Write(const std::vector<std::pair<AnsiString, std::vector<std::pair<AnsiString, AnsiString>>>>&
                 sections)
  {
    TDataFile* file = new TDataFile(Path());
    // The writing order becomes the order of sections in the file, and the page takes its row
    // numbers from that.
    for (const auto& [section, keys] : sections)
      for (const auto& [key, value] : keys)
        file->WriteString(section, key, value);
    file->SaveAndFree();
  }
  // The sample covers the cases the tests need: two learners, two discs, Hana's reading without
  // Phrasing, and two times that end on half a second. Section names are the user followed by the
  // date.
  void WriteThree()
  {
    Write({{"Taro2024/05/13 14:05:33",
            {{"Date", "2024/05/13 14:05:33"}, {"User", "Taro"}, {"Words", "120"},
             {"Time", "60000"}, {"VCD", "Demo"}, {"Title", "One"}, {"Phrasing", "80"}}},
           {"Hana2024/05/14 09:00:00",
            {{"Date", "2024/05/14 09:00:00"}, {"User", "Hana"}, {"Words", "90"},
             {"Time", "30500"}, {"VCD", "Other"}, {"Title", "Two"}}},
           {"Taro2024/05/15 10:00:00",
            {{"Date", "2024/05/15 10:00:00"}, {"User", "Taro"}, {"Words", "50"},
             {"Time", "29500"}, {"VCD", "Demo"}, {"Title", "Three"}, {"Phrasing", "20"}}}});
  }
  // Write the file first: the load here reads whatever is on disk, and creates an empty file if
  // there is none.
  std::unique_ptr<TfrmDiaologue> Open()
  {
    auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(22);
    d->LoadReadList(true);
    return d;
  }
  // Joins the caption, which is the row number, and the sub-items with bars, so field 0 is the
  // number and field 8 the Phrasing value, matching the column indexes used for sorting.
  static std::vector<std::string> Rows(const TfrmDiaologue& d)
  {
    std::vector<std::string> rows;
    for (int i = 0; i < d.lvReadList->Items()->Count(); ++i) {
      const TListItem* item = d.lvReadList->Items()->Item(i);
      std::string row = item->Caption();
      for (int s = 0; s < item->SubItems()->Count(); ++s)
        row += "|" + std::string(item->SubItems()->Strings(s));
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(ReadListPage, ListsEveryRecordWithItsSpeedAndSelectsTheLast)
{
  WriteThree();
  auto d = Open();
  EXPECT_EQ(d->Caption(), "リーディング学習履歴 / ");
  EXPECT_FALSE(d->tbBackToReading->Visible());
  // The speeds expected below come from the milliseconds, not the rounded seconds, and drop the
  // fraction: 90 words in 30500 ms give 177 (30 s would give 180), and 50 words in 29500 ms give
  // 101.69, shown as 101.
  EXPECT_FALSE(d->tbRefreshLanReadingData->Visible());
  // 30500 ms rounds to 30 s (halves to even), 29500 ms to 30 s.
  EXPECT_EQ(Rows(*d), (std::vector<std::string>{
                          "1|2024/05/13 14:05:33|Taro|Demo|One|120|120|60|80",
                          "2|2024/05/14 09:00:00|Hana|Other|Two|177|90|30|--",
                          "3|2024/05/15 10:00:00|Taro|Demo|Three|101|50|30|20"}));
  // The last row comes up selected, so tests that act on a chosen row clear the selection first.
  EXPECT_EQ(d->lvReadList->ItemIndex(), 2);
  EXPECT_EQ(d->cbReadList->Items()->Count(), 3);  // all, Taro, Hana in the order first seen
  EXPECT_EQ(d->cbReadList->Items()->Strings(2), "Hana");
  EXPECT_EQ(d->cbReadCDList->Items()->Strings(0), "-- すべて --");
}

TEST_F(ReadListPage, ListingTakesTimeInStepWithTheFile)
{
  // A file of many readings, each by a learner and disc of its own: every reading is looked up
  // and every name goes into the filter boxes once.
  auto write = [](const AnsiString& disc, int sections) {
    TDataFile* file = new TDataFile(LearnerDiscFolder("Taro", disc) + "readlist.dat");
    for (int i = 0; i < sections; ++i) {
      const AnsiString n = std::to_string(i);
      for (const AnsiString& line : std::vector<AnsiString>{
               "[" + n + "]", "Date=2024/05/13 14:05:33", "User=u" + n, "Words=120", "Time=60000",
            "VCD=d" + n, "Title=t" + n, "Phrasing=80"})
        file->Add(line);
    }
    file->SaveAndFree();
  };
  write("D001", 250);
  write("D002", 250 * kScalingStep);
  auto d = Open();
  // The inner lambda captures disc by value because the parameter is gone once list returns, while
  // d and main are shared by reference.
  auto list = [&](const char* disc) {
    return [&, disc] {
      main.DiscCode = disc;
      d->LoadReadList(true);
    };
  };
  const TScalingRuns runs = FastestRuns(list("D001"), list("D002"), 3);
  // The large file has 16 times the readings. Listing in step with the file costs about 16 times
  // as much; a search through the whole file for each reading would tend towards 256 times.
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  // These counts rely on the large D002 list being the last one loaded. The boxes hold one entry
  // more than the 4000 names, the "all" entry at index 0, so u3999 stands at index 4000.
  EXPECT_EQ(4000, d->lvReadList->Items()->Count());
  EXPECT_EQ(4001, d->cbReadList->Items()->Count());
  EXPECT_EQ(4001, d->cbReadCDList->Items()->Count());
  EXPECT_EQ("u3999", d->cbReadList->Items()->Strings(4000));
}

TEST_F(ReadListPage, TheLearnerFilterKeepsTheFilePlaceAsNumber)
{
  WriteThree();
  auto d = Open();
  d->cbReadList->SelectByUser(1);  // Taro
  EXPECT_EQ(Rows(*d).size(), 2u);
  // Comparing the bar as well keeps a number such as 10 from passing for 1.
  EXPECT_EQ(Rows(*d)[0].substr(0, 2), "1|");
  EXPECT_EQ(Rows(*d)[1].substr(0, 2), "3|");
  // The filters stay as they are while the list reloads on their change.
  d->cbReadCDList->SelectByUser(2);  // Other: nothing of Taro's
  EXPECT_TRUE(Rows(*d).empty());
  EXPECT_EQ(d->cbReadList->ItemIndex(), 1);
}

TEST_F(ReadListPage, MissingKeysShowDashesOrZeroAndSortAsZero)
{
  Write({{"Ken2024/01/01 0:00:01", {{"Words", "10"}}},
         {"Taro2024/05/13 14:05:33", {{"User", "Taro"}, {"Words", "60"}, {"Time", "60000"},
                                      {"Phrasing", "5"}}}});
  auto d = Open();
  // With no Time the seconds show as 0, but the speed shows dashes, as there is no duration to
  // divide by.
  EXPECT_EQ(Rows(*d)[0], "1|--|--|--|--|--|10|0|--");
  d->lvReadListColumnClick(8);  // descending first: 5 before the missing one
  EXPECT_EQ(d->lvReadList->Items()->Item(0)->Caption(), "2");
  // A second click on the same column turns the order round, so the missing value, counted as 0,
  // comes before 5.
  d->lvReadListColumnClick(8);
  EXPECT_EQ(d->lvReadList->Items()->Item(0)->Caption(), "1");
}

TEST_F(ReadListPage, CopyTakesTheHeaderAndTheSelectedRowsOnly)
{
  WriteThree();
  auto d = Open();
  // Without this the row selected on opening would be copied too, and the header-only case could
  // not be seen.
  d->lvReadList->ClearSelection();
  d->ToolButton54->UserClick();
  EXPECT_EQ(Clipboard()->AsText(), "日時\tユーザー\tCD\tタイトル\twpm\t単語数\t時間(秒)\t一致度\r\n");
  d->lvReadList->Items()->Item(1)->SetSelected(true);
  d->ToolButton54->UserClick();
  // The row number is left out of the copy: the text starts at the date, both in the header and in
  // the row.
  EXPECT_EQ(Clipboard()->AsText(),
            "日時\tユーザー\tCD\tタイトル\twpm\t単語数\t時間(秒)\t一致度\r\n"
            "2024/05/14 09:00:00\tHana\tOther\tTwo\t177\t90\t30\t--\r\n");
}

TEST_F(ReadListPage, DeleteErasesTheSelectedSectionsAfterAsking)
{
  WriteThree();
  auto d = Open();
  d->lvReadList->ClearSelection();
  d->lvReadList->Items()->Item(0)->SetSelected(true);
  {
    // The inner scope ends this responder before the one that answers Yes is created.
    ModalResponder responder;
    responder.ExpectResult("", mrNo);
    d->ToolButton55->UserClick();
  }
  EXPECT_EQ(Rows(*d).size(), 3u);
  d->lvReadList->ClearSelection();
  d->lvReadList->Items()->Item(0)->SetSelected(true);
  ModalResponder responder;
  responder.ExpectResult("", mrYes);
  d->ToolButton55->UserClick();
  EXPECT_EQ(responder.Messages().size(), 1u);
  ASSERT_EQ(Rows(*d).size(), 2u);
  // Rows are numbered anew after the deletion: Hana's reading, number 2 before, is now 1.
  EXPECT_EQ(Rows(*d)[0].substr(0, 10), "1|2024/05/");
  // Reading the file afresh shows that the section was erased on disk and not just taken out of
  // the list.
  TCompressIniFile file(Path());
  TStringList sections;
  file.ReadSections(sections);
  EXPECT_EQ(sections.Count(), 2);
  EXPECT_EQ(sections.Strings(0), "Hana2024/05/14 09:00:00");
}

// A learner named with a bracket before such names were refused: each reading lists as its own
// row, and deleting one erases that reading.
TEST_F(ReadListPage, ReadingsOfALearnerNamedWithABracketListAndDeleteOneByOne)
{
  // The bracket falls inside the section name. A reader that ended the name at the first closing
  // bracket would see "Class" for both readings and merge them.
  Write({{"Class]A2024/05/13 14:05:33",
          {{"Date", "2024/05/13 14:05:33"}, {"User", "Class]A"}, {"Words", "120"}}},
         {"Class]A2024/05/14 09:00:00",
          {{"Date", "2024/05/14 09:00:00"}, {"User", "Class]A"}, {"Words", "90"}}}});
  auto d = Open();
  ASSERT_EQ(Rows(*d).size(), 2u);
  EXPECT_EQ(Rows(*d)[0].substr(0, 32), "1|2024/05/13 14:05:33|Class]A|--");
  d->lvReadList->ClearSelection();
  d->lvReadList->Items()->Item(0)->SetSelected(true);
  ModalResponder responder;
  responder.ExpectResult("", mrYes);
  d->ToolButton55->UserClick();
  ASSERT_EQ(Rows(*d).size(), 1u);
  EXPECT_EQ(Rows(*d)[0].substr(0, 21), "1|2024/05/14 09:00:00");
  TCompressIniFile file(Path());
  TStringList sections;
  file.ReadSections(sections);
  // Asserted rather than expected, since the next line reads entry 0.
  ASSERT_EQ(sections.Count(), 1);
  EXPECT_EQ(sections.Strings(0), "Class]A2024/05/14 09:00:00");
}

TEST_F(ReadListPage, ANewLearnerGetsAnEmptyFileAndNoLearnerNone)
{
  // No file is written beforehand, so the one found next was created by loading the list.
  auto d = Open();
  EXPECT_TRUE(FileExists(Path()));
  EXPECT_EQ(d->lvReadList->Items()->Count(), 0);
  // A disc code that is no folder name of its own reaches no file.
  main.DiscCode = "..\\..";
  // The path is worked out from main at the time of the call, so the changed code takes effect
  // without reopening the form.
  EXPECT_EQ(d->ReadListPath(), "");
  // The valid disc code is put back so that the empty learner name alone accounts for the empty
  // path.
  main.DiscCode = "D001";
  main.LearnerValue = "";
  EXPECT_EQ(d->ReadListPath(), "");
}

}  // namespace
