// The learning-history window over fixture result files: the rows and their figures, the status
// line, the title's new row, the start button's choices and refusals, deleting, copying and
// sorting; a file of another disc stays on disk.
#include "launcher/DicUser.h"

#include "foundation/data/Compress.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"

#include "titledata/program/PlayFDemo.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// Drives the learning-history window through its interface and reads back what its controls show.
// The helpers write small result files into a learner's disc folder, Make() builds the window over
// fakes of the main window and its factory, and setting the learner fills the list, so a test
// writes its files and sets mode and title before that. Rows(), Titles() and RowTitled() then read
// the list view, while ClickStart() or a modal run gives the result code and the record file. A
// ModalResponder answers the message boxes, with the answer queued before the step that opens the
// box.
void WriteUserLines(const AnsiString& file, const std::vector<AnsiString>& lines)
{
  // The target may lie in a folder that no earlier step has made, such as C:\titles or a learner's
  // disc folder.
  ForceDirectories(ExtractFilePath(file));
  TCompressStringList l;
  for (const AnsiString& s : lines)
    l.Add(s);
  l.SaveToFile(file);
}

// A result file of the disc D1 whose phrases carry these (score, tries) records; a try count
// below 0 leaves the phrase without a record.
void WriteResult(const AnsiString& file, const AnsiString& title,
                 const std::vector<std::pair<int, int>>& records, const AnsiString& disc = "D1")
{
  // The default disc code equals the DiscCode that SetUp gives the main window, so these files
  // count as belonging to the current disc.
  std::vector<AnsiString> lines = {"FileType=AudioCDDictate", "VolFileTitle=" + title,
                                   "VolSerialNum=" + disc};
  int n = 0;
  for (const auto& [score, tries] : records) {
    AnsiString line = "1,0,0,0,1,0,1,0,phrase" + std::to_string(++n) + ",,,";
    // Zero tries still writes a record: {20, 0} gives DRS=20,DCT=0 while {0, -1} leaves the last
    // field empty. The quotes keep the comma between the two values inside one field.
    if (tries >= 0)
      line += "\"DRS=" + std::to_string(score) + ",DCT=" + std::to_string(tries) + "\"";
    lines.push_back(line);
  }
  WriteUserLines(file, lines);
}

// Members are destroyed in reverse order, so history goes before the fakes it was given pointers
// to. Moving it above main or windows would let the window outlive them.
class DicUser : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeWindowFactory windows;
  std::unique_ptr<ILearningHistory> history;
  // Not owned: it belongs to history and dangles once history is reset, until Make() sets it
  // again.
  TfrmDicUser* form = nullptr;
  AnsiString folder;

  void SetUp() override
  {
    EnsureUiApplication();
    main.DiscCode = "D1";
    main.Factory = &windows;
    folder = LearnerDiscFolder("Taro", "D1");
  }
  // Kept out of SetUp so that a test can write its files first. A test that calls it again resets
  // history beforehand; the assignment alone would build the new window while the old one still
  // lives.
  void Make()
  {
    history = NewLearningHistory(nullptr, &main);
    form = DicUserFormOf(history.get());
  }
  // Five dictation files whose matches are 60, 100, 35, 90 and 30.
  void WriteFive()
  {
    WriteResult(folder + "a.qvd", "A", {{80, 2}, {40, 1}, {0, -1}, {0, -1}});
    WriteResult(folder + "b.qvd", "B", {{100, 2}, {100, 2}});
    WriteResult(folder + "c.qvd", "C", {{30, 1}, {40, 1}});
    WriteResult(folder + "d.qvd", "D", {{90, 1}, {90, 1}});
    WriteResult(folder + "e.qvd", "E", {{30, 1}});
  }
  // The caption is cell 0, so SubItems()->Strings(i) is cell i + 1 and belongs to list column i +
  // 1. The match, for example, is sub item 0 but column 1.
  std::vector<std::vector<AnsiString>> Rows() const
  {
    std::vector<std::vector<AnsiString>> rows;
    TListItems* items = form->lvDicFiles->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TListItem* row = items->Item(i);
      std::vector<AnsiString> cells = {row->Caption()};
      for (int c = 0; c < row->SubItems()->Count(); ++c)
        cells.push_back(row->SubItems()->Strings(c));
      rows.push_back(cells);
    }
    return rows;
  }
  std::vector<AnsiString> Titles() const
  {
    std::vector<AnsiString> titles;
    for (const auto& r : Rows())
      titles.push_back(r[0]);
    return titles;
  }
  // Gives the first row with that title, or null when none has it. Titles need not be unique:
  // a.qvd and a.qvt can both be titled A.
  TListItem* RowTitled(const AnsiString& title) const
  {
    TListItems* items = form->lvDicFiles->Items();
    for (int i = 0; i < items->Count(); ++i)
      if (items->Item(i)->Caption() == title)
        return items->Item(i);
    return nullptr;
  }
  // SetSelected adds a row to the selection, so the old one has to be cleared first. The title
  // must be listed, as RowTitled gives null otherwise.
  void SelectOnly(const AnsiString& title)
  {
    form->lvDicFiles->ClearSelection();
    form->lvDicFiles->SetSelected(RowTitled(title));
  }
};

TEST_F(DicUser, RowsShowTheFiguresAndGradesOfEachFile)
{
  WriteFive();
  // Dated before the window is made, because the listing reads the time into the row and the test
  // compares it to the minute.
  FileSetDate(folder + "a.qvd", DateTimeToFileDate(EncodeDateTime(2024, 5, 13, 9, 7, 0, 0)));
  Make();
  history->SetUsingMode(6);
  history->SetLearner("Taro");
  EXPECT_EQ("ディクテーション", form->Caption());
  // Match averages only the phrases with a record, repetition divides the tries by all phrases.
  // For A that is (80 + 40) / 2 = 60 and (2 + 1) / 4 = 75 %, with all 4 phrases in the total; B
  // has 4 tries on 2 phrases, hence 200. The icon follows the match: 30 to 60 share one here, 90
  // and 100 have their own.
  const struct {
    const char* title;
    const char *match, *repetition, *total;
    int icon;
  } expected[] = {{"A", "60", "75", "4", 77},
                  {"B", "100", "200", "2", 80},
                  {"C", "35", "100", "2", 77},
                  {"D", "90", "100", "2", 79},
                  {"E", "30", "100", "1", 77}};
  ASSERT_EQ(5u, Rows().size());
  for (const auto& e : expected) {
    TListItem* row = RowTitled(e.title);
    ASSERT_NE(nullptr, row) << e.title;
    EXPECT_EQ(e.match, row->SubItems()->Strings(0)) << e.title;
    EXPECT_EQ(e.repetition, row->SubItems()->Strings(1)) << e.title;
    EXPECT_EQ(e.total, row->SubItems()->Strings(2)) << e.title;
    EXPECT_EQ("ディクテーション", row->SubItems()->Strings(4)) << e.title;
    EXPECT_EQ("", row->SubItems()->Strings(5)) << e.title;
    EXPECT_EQ("D1", row->SubItems()->Strings(7)) << e.title;
    EXPECT_EQ(e.icon, row->ImageIndex()) << e.title;
  }
  EXPECT_EQ("2024/05/13 09:07", RowTitled("A")->SubItems()->Strings(3));
  // The mean is taken over the rows, not weighted by their phrases: (60 + 100 + 35 + 90 + 30) / 5
  // = 63.
  EXPECT_EQ("データ数 5 個； 一致度平均 63 %", form->StatusBar1->Panels(0).Text);
  // Columns 7 and 8 are hidden by zero width but still carry data: column 8 is sub item 7, the
  // disc code checked above.
  EXPECT_EQ(0, form->lvDicFiles->Column(7)->Width());
  EXPECT_EQ(0, form->lvDicFiles->Column(8)->Width());
  // Sorted by title; the mode box holds the listed kind and all kinds.
  EXPECT_EQ((std::vector<AnsiString>{"A", "B", "C", "D", "E"}), Titles());
  ASSERT_EQ(2, form->cbUsinMode->Items()->Count());
  EXPECT_EQ("ディクテーション", form->cbUsinMode->Items()->Strings(0));
  EXPECT_EQ("-- すべて --", form->cbUsinMode->Items()->Strings(1));
  EXPECT_EQ(0, form->cbUsinMode->ItemIndex());
}

TEST_F(DicUser, AStoreDemonstrationIsTheLaunchersAndNeedsNoWindow)
{
  Make();
  // The flag is global to the process, so its old value is put back for the tests that follow. The
  // checks are EXPECT ones because a failing ASSERT would return before the restore.
  const bool was = StoreDemoOn;
  StoreDemoOn = true;
  EXPECT_TRUE(history->StoreDemoMode());
  StoreDemoOn = false;
  EXPECT_FALSE(history->StoreDemoMode());
  StoreDemoOn = was;
}

TEST_F(DicUser, NothingAnsweredGivesNoIconAndAnEmptyLearnerNoRows)
{
  WriteResult(folder + "z.qvd", "Z", {{0, -1}, {0, -1}});
  // A record with a score but no tries: its 20 counts for the match, while the repetition is 0 /
  // 1.
  WriteResult(folder + "y.qvd", "Y", {{20, 0}});
  Make();
  history->SetUsingMode(6);
  // The mode alone lists nothing; the rows come with the learner.
  EXPECT_TRUE(Rows().empty());
  history->SetLearner("Taro");
  const auto rows = Rows();
  ASSERT_EQ(2u, rows.size());
  // Only the first four cells are compared, since the next one is the file's time, which this test
  // does not set. Z has no record at all and still gets a match of 0.
  EXPECT_EQ((std::vector<AnsiString>{"Y", "20", "0", "1"}),
            std::vector<AnsiString>(rows[0].begin(), rows[0].begin() + 4));
  EXPECT_EQ((std::vector<AnsiString>{"Z", "0", "0", "2"}),
            std::vector<AnsiString>(rows[1].begin(), rows[1].begin() + 4));
  EXPECT_EQ(-1, RowTitled("Y")->ImageIndex());
  EXPECT_EQ(-1, RowTitled("Z")->ImageIndex());
  // Both rows count, the unanswered one as 0: (20 + 0) / 2 = 10.
  EXPECT_EQ("データ数 2 個； 一致度平均 10 %", form->StatusBar1->Panels(0).Text);
  // Listed, nothing selected: the label keeps its first text.
  EXPECT_EQ("1 項目選択", form->lbGatherItems->Caption());
  history->SetLearner("Nobody");
  EXPECT_TRUE(Rows().empty());
  // An empty list claims no selected row.
  EXPECT_EQ("0 個選択", form->lbGatherItems->Caption());
  // With no rows there is nothing to average, and the status line leaves that part out.
  EXPECT_EQ("データ数 0 個", form->StatusBar1->Panels(0).Text);
}

TEST_F(DicUser, AFirstExerciseGetsANewRowAndItsFileIsMadeFromTheTitle)
{
  const AnsiString title = "C:\\titles\\Lesson1.qvc";
  WriteUserLines(title, {"FileType=AudioCDPlay", "VolFileTitle=Lesson One", "VolSerialNum=D1",
                     "1,0,0,0,1,0,1,0,a,,,"});
  WriteFive();
  // The fake copies the title file to the new path, overwriting if need be. The copy keeps the
  // title and disc lines, which lets the second window below list it as a result file.
  main.CreateHistory = [](const AnsiString& from, const AnsiString& to) {
    return CopyFile(from, to, false);
  };
  Make();
  history->SetUsingMode(6);
  history->SetTitleFile(title);
  history->SetLearner("Taro");
  // An older path that a successful start has to replace; RecordFile() is compared with the new
  // one below.
  history->SetRecordFile("C:\\old.qvd");
  TListItem* row = RowTitled("Lesson One");
  ASSERT_NE(nullptr, row);
  EXPECT_EQ((std::vector<AnsiString>{"Lesson One", "0", "0", "0", "", "...", "", "", "D1"}),
            Rows()[static_cast<std::size_t>(row->Index())]);
  EXPECT_EQ(-1, row->ImageIndex());
  // The new row comes up as the only selection, so ClickStart() can follow without choosing a row.
  EXPECT_EQ(row, form->lvDicFiles->Selected());
  EXPECT_EQ(1, form->lvDicFiles->SelCount());
  // The new row joins the average with 0: 315 / 6 = 52.5, shown as 52.
  EXPECT_EQ("データ数 6 個； 一致度平均 52 %", form->StatusBar1->Panels(0).Text);
  EXPECT_EQ(mrOk, history->ClickStart());
  // The name is the title's base name with the dictation extension, in the folder of this learner
  // and disc.
  const AnsiString made = folder + "Lesson1.qvd";
  EXPECT_EQ((std::vector<std::string>{"CreateLearningHistoryFile(" + title + "," + made + ")"}),
            main.Calls);
  EXPECT_TRUE(FileExists(made));
  EXPECT_EQ(6, history->UsingMode());
  EXPECT_EQ("Taro", history->Learner());
  EXPECT_EQ(made, history->RecordFile());
  // The figures are those of the chosen row, which had no file when it was listed. The date
  // therefore stays empty although the file exists by now.
  EXPECT_EQ(0, history->AverageScore());
  EXPECT_EQ(0, history->Progress());
  EXPECT_EQ(0, history->ItemCount());
  EXPECT_EQ("", history->UpdateDate());
  // The next time the file is listed and chosen without being made again.
  main.Calls.clear();
  history = nullptr;
  Make();
  history->SetUsingMode(6);
  history->SetTitleFile(title);
  history->SetLearner("Taro");
  // Still five files plus one: Lesson1.qvd is now found for the title, so no further row is added
  // for it.
  EXPECT_EQ(6u, Rows().size());
  EXPECT_EQ(mrOk, history->ClickStart());
  EXPECT_TRUE(main.Calls.empty());
  EXPECT_EQ(made, history->RecordFile());
  EXPECT_FALSE(history->UpdateDate().empty());
}

TEST_F(DicUser, ALearnerOrDiscThatIsNoFolderOfItsOwnListsNothingToMake)
{
  // Such a name joined below the learners' folder would lead out of it, and the window would
  // make the title's first result file there.
  const AnsiString title = "C:\\titles\\Lesson1.qvc";
  WriteUserLines(title, {"FileType=AudioCDPlay", "VolFileTitle=Lesson One", "VolSerialNum=D1",
                         "1,0,0,0,1,0,1,0,a,,,"});
  // The first two cases pair an unusable learner with a proper disc, the last two a proper learner
  // with an unusable disc, so each name has to be refused by itself.
  const struct {
    const char* learner;
    const char* disc;
  } cases[] = {{".. ", "D1"}, {"..\\..\\escape", "D1"}, {"Taro", "..\\..\\evil"}, {"Taro", ".."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.learner) + " " + c.disc);
    main.DiscCode = c.disc;
    Make();
    history->SetUsingMode(6);
    history->SetTitleFile(title);
    history->SetLearner(c.learner);
    EXPECT_TRUE(Rows().empty());
    history = nullptr;
  }
  // The same title for a learner and disc of their own gets its row.
  main.DiscCode = "D1";
  Make();
  history->SetUsingMode(6);
  history->SetTitleFile(title);
  history->SetLearner("Taro");
  // Shows that the title does yield a row in this setup; without it the empty lists above could
  // have another cause. Taro has no result files here, so the new row stands alone.
  EXPECT_EQ(1u, Rows().size());
}

TEST_F(DicUser, TheStartButtonRefusesWhatCannotStart)
{
  const AnsiString title = "C:\\titles\\Lesson1.qvc";
  WriteUserLines(title, {"VolFileTitle=Lesson One", "VolSerialNum=D1", "1,0,0,0,1,0,1,0,a,,,"});
  WriteFive();
  // Lies in the folder of disc D2 and carries that code, so it is listed only once the same-disc
  // box is unticked.
  WriteResult(LearnerDiscFolder("Taro", "D2") + "f.qvd", "F", {{50, 1}}, "D2");
  Make();
  history->SetUsingMode(6);
  history->SetTitleFile(title);
  history->SetLearner("Taro");
  ModalResponder responder;
  // Two rows: the button is off, and a double click says why.
  form->lvDicFiles->ClearSelection();
  form->lvDicFiles->SetSelected(RowTitled("A"));
  form->lvDicFiles->SetSelected(RowTitled("B"));
  // The handler is called directly so that button and label are worked out for the final selection
  // of two rows.
  form->lvDicFiles->OnSelectItem(form->lvDicFiles, RowTitled("B"), true);
  EXPECT_FALSE(form->btOK->Enabled());
  EXPECT_EQ("2 個選択", form->lbGatherItems->Caption());
  responder.ExpectResult("", mrOk);
  form->lvDicFiles->OnDblClick(form->lvDicFiles);
  // No modal result means the window would stay open after the message.
  EXPECT_EQ(mrNone, form->ModalResult());
  responder.ExpectResult("", mrOk);
  // ClickStart() checks the selection itself and does not rely on the button being off.
  EXPECT_EQ(mrCancel, history->ClickStart());
  // A row of another disc, listed with every disc.
  form->cbIsSerialOnly->SetChecked(false);
  ASSERT_NE(nullptr, RowTitled("F"));
  SelectOnly("F");
  responder.ExpectResult("", mrOk);
  EXPECT_EQ(mrCancel, history->ClickStart());
  // The title's new file cannot be made: its message is the main window's, nothing starts.
  form->cbIsSerialOnly->SetChecked(true);
  SelectOnly("Lesson One");
  // No answer is queued for this step, because the history window shows no box of its own when the
  // main window reports failure.
  main.CreateHistoryAnswer = false;
  EXPECT_EQ(mrCancel, history->ClickStart());
  // Three messages for four refusals: the double click and the start with two rows give the same
  // text, the wrong disc gives the third, and the failed creation adds none.
  EXPECT_EQ((std::vector<AnsiString>{
                "利用するタイトルを１つだけ選択してください",
                "利用するタイトルを１つだけ選択してください",
                "ＣＤとタイトルが一致しません\r\n\r\nこのタイトルを利用するには、ＣＤを入れ換えてください"}),
            responder.Messages());
}

TEST_F(DicUser, TheBrowserListsEveryKindAndTakesTheChosenFilesMode)
{
  WriteFive();
  WriteResult(folder + "a.qvt", "A", {{70, 1}});
  WriteUserLines(folder + "r.qvpr", {"VolFileTitle=Reading", "VolSerialNum=D1",
                                 "1,0,0,0,1,0,1,0,x,,,\"DRS=70,DCT=1\""});
  // A title file lying among the results must not be listed.
  WriteUserLines(folder + "note.qvc", {"VolFileTitle=Title", "VolSerialNum=D1"});
  Make();
  history->SetUsingMode(50);
  history->SetTitleFile("C:\\titles\\Lesson1.qvc");
  history->SetLearner("Taro");
  EXPECT_EQ("-- すべて --", form->Caption());
  // No new row, no title file; the reading file has no repetition or total.
  EXPECT_EQ(7u, Rows().size());
  TListItem* reading = RowTitled("Reading");
  ASSERT_NE(nullptr, reading);
  EXPECT_EQ("70", reading->SubItems()->Strings(0));
  EXPECT_EQ("", reading->SubItems()->Strings(1));
  EXPECT_EQ("", reading->SubItems()->Strings(2));
  EXPECT_EQ("-- すべて --",
            form->cbUsinMode->Items()->Strings(form->cbUsinMode->ItemIndex()));
  // One entry for each of the three kinds listed, plus the one for all kinds.
  EXPECT_EQ(4, form->cbUsinMode->Items()->Count());
  ModalResponder responder;
  responder.Expect("TfrmDicUser", [&](FormDriver& f) {
    form->lvDicFiles->ClearSelection();
    // Two rows are titled A here, so the row is found by its file; RowTitled() would stop at the
    // first.
    for (int i = 0; i < form->lvDicFiles->Items()->Count(); ++i)
      if (form->RowFile(form->lvDicFiles->Items()->Item(i)) == folder + "a.qvt")
        form->lvDicFiles->Items()->Item(i)->SetSelected(true);
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(mrOk, history->ShowModal());
  EXPECT_EQ(umTranslate, history->UsingMode());  // ".qvt" is the translation's
  EXPECT_EQ("Taro", history->Learner());
  EXPECT_EQ(folder + "a.qvt", history->RecordFile());
}

TEST_F(DicUser, AFileOfAnotherDiscOrUnreadableIsLeftOnDisk)
{
  WriteResult(folder + "a.qvd", "A", {{80, 1}});
  // The file lies in the folder of D1 but names disc D9, and it is the code inside that keeps it
  // off the list.
  WriteResult(folder + "b.qvd", "B", {{80, 1}}, "D9");
  // Shares its base name with the title c.qvc set below, which makes it that title's own result
  // file.
  WriteUserLines(folder + "c.qvd", {"VolFileTitle=C"});  // no disc code: no title
  Make();
  history->SetUsingMode(6);
  history->SetTitleFile("C:\\titles\\c.qvc");
  ModalResponder responder;  // nothing is said
  history->SetLearner("Taro");
  // The row with the empty caption stands for the title's own unreadable file; b.qvd has no row at
  // all.
  EXPECT_EQ((std::vector<AnsiString>{"", "A"}), Titles());
  EXPECT_TRUE(FileExists(folder + "b.qvd"));
  EXPECT_TRUE(FileExists(folder + "c.qvd"));
  // The title's own file could not be read: nothing starts on it, nothing is made over it.
  SelectOnly("");
  responder.ExpectResult("", mrOk);
  EXPECT_EQ(mrCancel, history->ClickStart());
  EXPECT_TRUE(main.Calls.empty());
  // The single message is the refusal to start, so listing the unreadable file and the foreign one
  // stayed silent.
  EXPECT_EQ(1u, responder.Messages().size());
  EXPECT_TRUE(FileExists(folder + "c.qvd"));
}

TEST_F(DicUser, SortingTwiceTurnsTheOrderRound)
{
  WriteFive();
  Make();
  history->SetUsingMode(6);
  history->SetLearner("Taro");
  form->lvDicFiles->ColumnClickByUser(1);
  // The cells are compared as numbers: 30, 35, 60, 90, 100. As text, 100 would come before 30 and
  // put B first.
  EXPECT_EQ((std::vector<AnsiString>{"E", "C", "A", "D", "B"}), Titles());
  form->lvDicFiles->ColumnClickByUser(1);
  EXPECT_EQ((std::vector<AnsiString>{"B", "D", "A", "C", "E"}), Titles());
  form->lvDicFiles->ColumnClickByUser(0);
  // A click on a different column starts ascending again, whatever direction the previous column
  // had.
  EXPECT_EQ((std::vector<AnsiString>{"A", "B", "C", "D", "E"}), Titles());
  form->lvDicFiles->ColumnClickByUser(0);
  EXPECT_EQ((std::vector<AnsiString>{"E", "D", "C", "B", "A"}), Titles());
}

TEST_F(DicUser, TheMatchAndRepetitionCellsCarryABarOfTheirValue)
{
  // Match 60 and repetition 75 (capped at 100 when higher), as in the first row of the five.
  WriteResult(folder + "a.qvd", "A", {{80, 2}, {40, 1}, {0, -1}, {0, -1}});
  Make();
  history->SetUsingMode(6);
  history->SetLearner("Taro");
  // A fixed size gives the columns a definite width before the bars are measured.
  form->SetBounds(0, 0, 960, 600);
  form->Show();
  form->lvDicFiles->ClearSelection();
  const QImage img = form->lvDicFiles->Widget()->grab().toImage();
  const TRect row = RowTitled("A")->DisplayRect(drBounds);
  const int middle = row.Top + (row.Bottom - row.Top) / 2;
  const QColor aqua = ToQColor(clAqua);
  // The bars begin after the title column; the loop then moves left on by each column's width.
  int left = row.Left + form->lvDicFiles->Column(0)->Width();
  for (const auto& [column, value] : {std::pair<int, int>{1, 60}, {2, 75}}) {
    const int width = form->lvDicFiles->Column(column)->Width();
    // A full bar ends 30 pixels short of the cell. In a cell 100 wide, 60 gives 70 * 60 / 100 = 42
    // pixels, from left to left + 41.
    const int length = (width - 30) * value / 100;
    ASSERT_GT(length, 1) << column;
    // The bar starts at the cell's left edge, 4 pixels high around the middle.
    EXPECT_NE(aqua, img.pixelColor(left - 1, middle)) << column;
    // The band covers middle - 2 to middle + 1. This probe and the next take opposite corners of
    // it, and the two checks for another colour lie one pixel outside either end.
    EXPECT_EQ(aqua, img.pixelColor(left, middle - 2)) << column;
    EXPECT_EQ(aqua, img.pixelColor(left + length - 1, middle + 1)) << column;
    EXPECT_NE(aqua, img.pixelColor(left + length, middle)) << column;
    left += width;
  }
  form->Hide();
}

TEST_F(DicUser, DeletingAndCopyingTheSelectedRows)
{
  WriteFive();
  Make();
  history->SetUsingMode(6);
  history->SetLearner("Taro");
  ModalResponder responder;
  form->lvDicFiles->ClearSelection();
  // With no row selected, the button only shows a hint and asks nothing.
  responder.ExpectResult("", mrOk);
  form->sbDelete->Click();
  form->lvDicFiles->SetSelected(RowTitled("B"));
  form->lvDicFiles->SetSelected(RowTitled("D"));
  responder.ExpectResult("", mrOk);
  form->sbDicFilesCopy->Click();
  // The learner's name is put in front and the cells follow up to the mode, without the columns
  // after it. The times are read from the rows because these files get whatever time they were
  // written at.
  EXPECT_EQ("ユーザー名\tタイトル\t一致度 %\t反復度 %\t総数\t更新日時\tモード\r\n"
            "Taro\tB\t100\t200\t2\t" + RowTitled("B")->SubItems()->Strings(3) +
                "\tディクテーション\r\n"
                "Taro\tD\t90\t100\t2\t" + RowTitled("D")->SubItems()->Strings(3) +
                "\tディクテーション\r\n",
            Clipboard()->AsText());
  // Refusing leaves the files, the rows and the selection, so the next click asks about the same
  // two.
  responder.ExpectResult("", mrNo);
  form->sbDelete->Click();
  EXPECT_EQ(5u, Rows().size());
  responder.ExpectResult("", mrYes);
  form->sbDelete->Click();
  EXPECT_EQ((std::vector<AnsiString>{"A", "C", "E"}), Titles());
  EXPECT_FALSE(FileExists(folder + "b.qvd"));
  EXPECT_FALSE(FileExists(folder + "d.qvd"));
  EXPECT_EQ((std::vector<AnsiString>{
                "タイトルを選択しましょう",
                "データをクリップボードにコピーしました\r\n\r\n表計算ソフトなどに貼り付けてご利用ください",
                "2 個のタイトルの学習結果を削除してもいいですか？",
                "2 個のタイトルの学習結果を削除してもいいですか？"}),
            responder.Messages());
}

TEST_F(DicUser, ShowingPresetsTheOrderAndCloseReturnsToListening)
{
  WriteFive();
  // Hana gets a folder but no result files, so she appears in the learner box and her list is
  // empty.
  ASSERT_TRUE(CreateLearnerFolder("Hana"));
  Make();
  history->SetUsingMode(6);
  history->SetLearner("Taro");
  // A disc order of 0 leaves the choice to the player's order; otherwise the disc decides and its
  // value less one is the index. {1, 1, 0} shows the disc winning over the player.
  const struct {
    int disc, player, expected;
  } cases[] = {{0, 1, 1}, {0, 0, 0}, {1, 1, 0}, {2, 0, 1}};
  for (const auto& c : cases) {
    main.DiscOrder = c.disc;
    main.PlayerOrder = c.player;
    ModalResponder responder;
    responder.Expect("TfrmDicUser", [&](FormDriver& f) {
      // Checked while the window is up, since the order is preset on showing and both orders
      // change with each pass.
      EXPECT_EQ(c.expected, form->rgDicOrder->ItemIndex()) << c.disc << c.player;
      EXPECT_TRUE(form->cbIsSerialOnly->Checked());
      f.Click("Button2");
      return mrNone;
    });
    EXPECT_EQ(mrCancel, history->ShowModal());
  }
  EXPECT_EQ("ReturnToListening", main.Calls.back());
  // The learner box lists the store; another learner lists that learner's files.
  form->FormActivate(nullptr);
  ASSERT_EQ(2, form->cbDicUsers->Items()->Count());
  EXPECT_EQ("Taro", form->cbDicUsers->Items()->Strings(form->cbDicUsers->ItemIndex()));
  form->cbDicUsers->SetItemIndex(0);
  // The handler is called by hand to stand for a user's choice in the box.
  form->cbDicUsers->OnChange(form->cbDicUsers);
  EXPECT_EQ("Hana", form->UserFilter);
  EXPECT_TRUE(Rows().empty());
  form->SpeedButton5->Click();
  EXPECT_EQ("ShowOperationHelp(gakushurireki)", main.Calls.back());
}

}  // namespace
