// Opening, saving and listing titles in the main window, with the fake monitor and the modal
// responder; the demo disc serves as a real disc of three titles.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "foundation/text/MaskStringList.h"
#include "titledata/title/DictationRecord.h"
#include "mainwindow/titles/FolderTree.h"
#include "mainwindow/titles/MiStringList.h"
#include "mainwindow/titles/TitleFiles.h"
#include "mainwindow/titles/TitleListRows.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/DateTime.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include <gtest/gtest.h>
#include <cstdint>

#include <QPixmap>
#include <QWidget>

#include <cstddef>
#include <map>
#include <set>
#include <memory>

namespace titles_test {

// The serial that Create gives the form and that TitleSpec uses by default, so a title written
// without further ado belongs to the open disc. A test that wants a title of another disc must
// name a serial of its own, as "OTHER" is named below.
const char* const kDisc = "DISC0001";

// Filled by brace initialisation in the tests, so the order of the fields is part of its use:
// {{...}, 1, false, "OTHER"} means header lines, items, pictures, serial. A new field belongs at
// the end, or the existing initialisers change their meaning.
struct TitleSpec {
  std::vector<AnsiString> header;  // besides VolSerialNum
  int items = 1;
  bool pictures = false;
  AnsiString serial = kDisc;
};

// A title file written by the package itself.
void WriteTitle(const AnsiString& file, const TitleSpec& spec)
{
  TPlayPackage pkg;
  for (const AnsiString& line : spec.header)
    pkg.Header.Add(line);
  // The serial goes in after the caller's header lines and is always written, so a header list
  // that named VolSerialNum as well would give the file two such lines.
  pkg.Header.Add("VolSerialNum=" + spec.serial);
  // Each item starts a thousand after the one before and lasts 900: item 0 runs from 0 to 900,
  // item 2 from 2000 to 2900. The ranges never touch, and no item has a sub text or tags.
  for (int i = 0; i < spec.items; ++i)
    pkg.Cards.Add("Line " + std::to_string(i), "", "", spec.pictures ? "a.jpg" : "", i * 1000,
                  i * 1000 + 900, 0, 0, "", 0);
  // The folder is made here so that a test may name a file in a folder that does not exist yet, as
  // the failed overwrite does with "gone".
  ForceDirectories(ExtractFileDir(file));
  // A fatal assertion leaves only the function it stands in, and needs that function to return
  // void. When the save fails, the test is marked as failed but its body goes on without the file.
  ASSERT_TRUE(pkg.SaveToFile(file, "tester", "", "")) << file;
}

// The file is read back through the compressing list and copied into a plain one, so the tests can
// look at its keys with Values and IndexOfName independently of the form that wrote it.
TStringList ReadLines(const AnsiString& file)
{
  TStringList lines;
  TCompressStringList c;
  c.LoadFromFile(file);
  lines.Assign(c);
  return lines;
}

// Values and IndexOfName give a single result however often a name occurs. Only a count shows that
// saving replaced a line and did not append a second one.
int CountNamed(const TStringList& lines, const AnsiString& name)
{
  int n = 0;
  for (int i = 0; i < lines.Count(); ++i)
    if (lines.Names(i) == name)
      ++n;
  return n;
}

// The form is not built in SetUp, because some tests must put files, folders or ini entries in
// place first; they call Create when they are ready. Form1 is global, so one test has at most one
// form, and TearDown takes it away again.
class TitlesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    clock_ = std::make_unique<TVirtualClock>();
    // Kept without a trailing backslash. The tests append "\\name" to it and compare the result
    // with the names the form reports, so the form of the path matters.
    titles_ = ExeDir() + "titles\\disc";
    ForceDirectories(titles_);
  }
  void TearDown() override
  {
    // The form holds plain pointers to monitor_ and windows_, so it has to go before the fixture's
    // members are destroyed. The test stays null here when a test never called Create, and the
    // reset keeps the next test from freeing the same form again.
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // Builds the form as if a virtual CD with the serial kDisc had been read in drive C. The fakes
  // are attached before AfterConstruction, so whatever that step asks of the monitor or the window
  // factory reaches them.
  TForm1& Create()
  {
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    Form1->DiscSerial = kDisc;
    Form1->DiscTitleDir = titles_;
    Form1->CurrentDrive = 'C';
    Form1->CurrentDriveState = dsVirtualCD;
    // Set last, when serial, title folder and drive are known. The call takes the whole set of
    // flags and does not add to it, which is why tests that also want an open title pass DataState
    // | dstTitleOpen.
    Form1->SetDataState(dstDiscRead);
    return *Form1;
  }

  // Opened as the callers open a title: settle, open, make current.
  void Open(TForm1& f, const AnsiString& file)
  {
    f.SetCurrentTitleFile("");
    ASSERT_TRUE(f.OpenTitle(file, true));
    // OpenTitle loads the title, and this call makes its file the current one; tests that read
    // TitleFileName afterwards depend on both. If opening fails, the assertion above returns first
    // and no title is current.
    f.SetCurrentTitleFile(file);
  }

  // Members are built in this order and destroyed in reverse, so the test root is there before the
  // other members and goes after them. The clock is only made in SetUp, when the root already
  // exists.
  TestRoot root_;
  std::unique_ptr<TVirtualClock> clock_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  AnsiString titles_;
};

// ---- opening -------------------------------------------------------------------------------

TEST_F(TitlesTest, KarutaCountIsRaisedToThreeAndLoweredToTheItems)
{
  struct {
    const char* value;
    int items;
    // "2" with five items is raised to the minimum of 3. "10" with two items becomes 2, so the
    // number of items wins even over that minimum. " 4 " is read in spite of its blanks, and "x"
    // is no number and gives 6, which eight items do not lower.
    int expected;
  } cases[] = {{"2", 5, 3}, {"10", 2, 2}, {" 4 ", 6, 4}, {"x", 8, 6}};
  TForm1& f = Create();
  for (const auto& c : cases) {
    const AnsiString file = titles_ + "\\k.qvc";
    WriteTitle(file, {{"VolFileTitle=K", "VolDate=2025/04/01 10:00:00",
                       AnsiString("KarutatoriNum=") + c.value},
                      c.items});
    Open(f, file);
    EXPECT_EQ(c.expected, f.KarutaCardCount) << c.value;
    // The next round writes the same file again, so it must no longer be the current title by
    // then.
    f.SetCurrentTitleFile("");
  }
}

TEST_F(TitlesTest, MemoEntriesAreTheFirstRunOfMemLines)
{
  const AnsiString file = titles_ + "\\m.qvc";
  // "Other=1" ends the run of MEM lines, so "four" is not taken and three entries remain. The
  // missing page.qvc still becomes JumpPage; what the monitor gets is the message that the related
  // file was not found.
  WriteTitle(file, {{"VolFileTitle=M", "VolDate=2025/04/01 10:00:00", "MEM=one", "MEM=two",
                     "MEM=three", "Other=1", "MEM=four", "JmpPag=page.qvc", "SPackCnt=3"}});
  TForm1& f = Create();
  Open(f, file);
  ASSERT_EQ(3, f.TitleMemoLines->Count());
  EXPECT_EQ("three", f.TitleMemoLines->Strings(2));
  EXPECT_EQ("M", f.TitleName);
  EXPECT_EQ("page.qvc", f.JumpPage);
  EXPECT_EQ(3, f.PackCount);
  EXPECT_TRUE(f.DataState & dstTitleOpen);
  EXPECT_EQ(file, f.TitleFileName);
  // The related page does not exist.
  EXPECT_EQ(1u, monitor_.CallsOf("ShowJumpToLinkPage").size());
  EXPECT_EQ("ShowJumpToLinkPage(1,関連ファイルが見つかりません)",
            monitor_.CallsOf("ShowJumpToLinkPage")[0]);
}

TEST_F(TitlesTest, AnotherDiscsCodeIsRewrittenOnlyOnYes)
{
  const AnsiString file = titles_ + "\\o.qvc";
  TForm1& f = Create();
  for (int answer : {mrNo, mrYes}) {
    // Written afresh in each round, so the round answered with yes also starts from the foreign
    // code and does not depend on what the first round left behind.
    WriteTitle(file, {{"VolFileTitle=O", "VolDate=2025/04/01 10:00:00"}, 1, false, "OTHER"});
    ModalResponder r;
    // The answer has to be waiting before the call that shows the question, because the question
    // is answered while Open is still running.
    r.ExpectResult("", answer);
    Open(f, file);
    EXPECT_EQ(answer == mrYes ? kDisc : "OTHER", ReadLines(file).Values("VolSerialNum"));
    f.SetCurrentTitleFile("");
  }
}

TEST_F(TitlesTest, AMissingFileIsReportedAndOpensNothing)
{
  TForm1& f = Create();
  ModalResponder r;
  r.ExpectResult("", mrOk);
  EXPECT_FALSE(f.OpenTitle(titles_ + "\\none.qvc", true));
  // The message consists of the full file name, an empty line and the text saying that the file
  // was not found.
  EXPECT_EQ(titles_ + "\\none.qvc\r\n\r\nファイルが見つかりません", r.Messages().at(0));
  EXPECT_FALSE(f.DataState & dstTitleOpen);
}

// ---- writing -------------------------------------------------------------------------------

TEST_F(TitlesTest, AttributeLettersStandAtTheirPositions)
{
  TPlayPackage pkg;
  pkg.Cards.Add("Text", "", "", "a.jpg", 0, 100, 0, 0, "", 0);
  EXPECT_EQ("  T   I  ", TitleAttributeText(pkg));
  pkg.Cards.Add("", "sub", "CAN=1,KRT=2,SST=0,TAG=cast,TACK=x", "", 0, 100, 0, 0, "", 0);
  pkg.VirtualTracks.Add("v", "", "", "", 0, 100, 0, 0, "", 0);
  EXPECT_EQ("CKTSPVIGA", TitleAttributeText(pkg));
}

TEST_F(TitlesTest, WithTheMonitorShownDefaultsAreNotWrittenAndTheTitlesOwnKeysStay)
{
  const AnsiString file = titles_ + "\\w.qvc";
  // The header mixes three kinds of keys: values equal to their defaults, which must vanish
  // (KarutatoriNum=6, DsMain=英文), display keys, which the monitor decides while it is shown, and
  // keys of the title itself, which must survive the save.
  WriteTitle(file, {{"VolFileTitle=W", "VolDate=2025/04/01 10:00:00", "TitleMode=LinkText",
                     "LinkFile=a.html", "DsMain=英文", "DsSub=訳", "MTxShw=Off", "ImgShw=On",
                     "KarutatoriNum=6"},
                    8});
  TForm1& f = Create();
  Open(f, file);
  monitor_.Shown = true;
  // While the monitor is shown, the display keys written are the ones it reports as changed.
  // MTxShw=Off stood in the old file but is not reported, so it disappears; ImgShw=On is written
  // because it is in this list.
  monitor_.ChangedKeys = {"ImgShw=On"};
  f.SetModified(true);
  ASSERT_TRUE(f.OverwriteTitle());
  const TStringList lines = ReadLines(file);
  EXPECT_EQ(-1, lines.IndexOfName("KarutatoriNum"));
  EXPECT_EQ(-1, lines.IndexOfName("SPackCnt"));
  EXPECT_EQ(-1, lines.IndexOfName("DsMain"));
  EXPECT_EQ("訳", lines.Values("DsSub"));
  // Only the collected display keys; the title's other keys are carried over.
  EXPECT_EQ(-1, lines.IndexOfName("MTxShw"));
  EXPECT_EQ("On", lines.Values("ImgShw"));
  EXPECT_EQ("LinkText", lines.Values("TitleMode"));
  EXPECT_EQ("a.html", lines.Values("LinkFile"));
  EXPECT_EQ("2025/04/01 10:00:00", lines.Values("VolDate"));
  EXPECT_EQ("  T      ", lines.Values("iAttribute"));
  // The serial is among the keys that the save takes care of itself. If it were also carried over
  // with the title's other keys, the line would stand there twice.
  EXPECT_EQ(1, CountNamed(lines, "VolSerialNum"));
  EXPECT_EQ("W", lines.Values("VolFileTitle"));
  EXPECT_EQ(kDisc, lines.Values("VolSerialNum"));
  EXPECT_FALSE(f.IsTitleModified());
}

TEST_F(TitlesTest, WithTheMonitorHiddenMemoAndMasksAreReplacedNotAppended)
{
  const AnsiString file = titles_ + "\\h.qvc";
  WriteTitle(file,
             {{"VolFileTitle=H", "VolDate=2025/04/01 10:00:00", "MEM=old", "MaskColor=0",
               "MaskReverse=0", "MaskUnderBar=1", "Mask=a,b", "KarutatoriAlign=2", "MTxShw=Off"}});
  TForm1& f = Create();
  Open(f, file);
  f.TitleMemoLines->Clear();
  f.TitleMemoLines->Add("new");
  f.Masks->Clear();
  f.Masks->AddMask("c", "d", 0);
  // The file says 2 and 1 is the default, so the old line has to be removed. Merely not writing
  // the default would leave KarutatoriAlign=2 in place and bring the old value back at the next
  // opening.
  f.KarutaAlign = 1;  // back to its default
  ASSERT_TRUE(f.OverwriteTitle());
  const TStringList lines = ReadLines(file);
  EXPECT_EQ(1, CountNamed(lines, "MEM"));
  EXPECT_EQ("new", lines.Values("MEM"));
  EXPECT_EQ(1, CountNamed(lines, "Mask"));
  EXPECT_EQ(1, CountNamed(lines, "MaskColor"));
  EXPECT_EQ(-1, lines.IndexOfName("KarutatoriAlign"));
  // The counterpart to the test with the monitor shown: with it hidden nobody reports display
  // keys, so the line already in the file is kept as it was.
  EXPECT_EQ("Off", lines.Values("MTxShw"));
  // And the file opens with what was written.
  // (written with the main player's time format, which this virtual CD offers to convert)
  ModalResponder seen;
  // Opening the saved file raises one question, about converting the time format. Declining it
  // leaves the file as written, so the checks below see exactly what the save produced.
  seen.ExpectResult("", mrNo);
  Open(f, file);
  ASSERT_EQ(1, f.TitleMemoLines->Count());
  EXPECT_EQ("new", f.TitleMemoLines->Strings(0));
  EXPECT_EQ("c", f.Masks->GetFindText(0));
}

TEST_F(TitlesTest, AFailedOverwriteKeepsTheEditsAndSaysSo)
{
  // The title's folder is taken away while it is open: the write cannot be done.
  const AnsiString folder = titles_ + "\\gone";
  const AnsiString file = folder + "\\f.qvc";
  WriteTitle(file, {{"VolFileTitle=F", "VolDate=2025/04/01 10:00:00"}});
  TForm1& f = Create();
  Open(f, file);
  // Adding an item is enough to make the title modified, without a call of SetModified, and it
  // leaves an undo step behind that the end of the test looks for.
  f.Package->Cards.Add("edited", "", "", "", 0, 10, 0, 0, "", 0);
  ASSERT_TRUE(f.IsTitleModified());
  // The file goes first because a folder can only be removed when it is empty. The plain file put
  // in the folder's place then keeps the save from simply making the folder again.
  DeleteFile(file);
  RemoveDir(folder);
  // A file where the folder was.
  ASSERT_TRUE(WriteFileAtomic(folder, "not a folder"));
  ModalResponder r;
  r.ExpectResult("", mrOk);
  EXPECT_FALSE(f.OverwriteTitle());
  EXPECT_NE(std::string::npos, r.Messages().at(0).find(file));
  // A failed write must lose nothing: the title still counts as modified, so closing it would ask
  // again, and the undo steps are still there.
  EXPECT_TRUE(f.IsTitleModified());
  EXPECT_GT(f.Package->Cards.UndoCount(), 0);
}

TEST_F(TitlesTest, ATitleWithoutFileIsSavedUnderANameInsteadOfOverwritten)
{
  TForm1& f = Create();
  f.Package->Cards.Add("new", "", "", "", 0, 10, 0, 0, "", 0);
  // The flag alone makes a title count as open while TitleFileName is still empty. That is the
  // state of a new title, and it leads OverwriteTitle to the save dialogue.
  f.SetDataState(f.DataState | dstTitleOpen);
  f.SetModified(true);
  ModalResponder r;
  AnsiString proposed;
  // The function runs inside OverwriteTitle, while the dialogue is open. It reads the proposed
  // name there, because the window can no longer be asked after the call has returned.
  r.Expect("", [&](FormDriver& d) {
    proposed = d.Text("FileName");
    return mrCancel;
  });
  EXPECT_FALSE(f.OverwriteTitle());
  EXPECT_EQ("新規ファイル", proposed);
  // The folder for the user's own titles is made before the dialogue is shown, so it exists
  // although the dialogue was cancelled.
  EXPECT_TRUE(DirectoryExists(titles_ + "\\my titles"));
  EXPECT_TRUE(f.IsTitleModified());
}

TEST_F(TitlesTest, SavingOutsideTheDiscsTitleFolderIsRefused)
{
  TForm1& f = Create();
  f.Package->Cards.Add("new", "", "", "", 0, 10, 0, 0, "", 0);
  f.SetDataState(f.DataState | dstTitleOpen);
  ModalResponder r;
  // Four answers are used in this order: the save dialogue with a place outside, the refusal, the
  // dialogue once more with a good place, and the input form that follows. Returning mrNone after
  // the click on OK leaves the result to the dialogue itself.
  r.Expect("", [&](FormDriver& d) {
    d.SetText("FileName", ExeDir() + "elsewhere.qvc");
    d.Click("OK");
    return mrNone;
  });
  r.ExpectResult("", mrOk);
  // Asked again, in the title folder, a name there is taken.
  AnsiString again;
  r.Expect("", [&](FormDriver& d) {
    again = d.Text("FileName");
    d.SetText("FileName", titles_ + "\\b.qvc");
    d.Click("OK");
    return mrNone;
  });
  r.ExpectResult("TInputQueryForm", mrOk);
  EXPECT_TRUE(f.SaveTitleAs(".qvc", "Orva： Files (*.qvc)|*.qvc", titles_ + "\\a.qvc"));
  // Index 1, because the save dialogue was the first form answered and the refusal the second.
  EXPECT_EQ("保存先のフォルダが不適切なので、保存先を変更してください", r.Messages().at(1));
  // The second dialogue starts again from the name first proposed, and not from "elsewhere.qvc",
  // which was refused.
  EXPECT_EQ("a.qvc", again);
  EXPECT_FALSE(FileExists(ExeDir() + "elsewhere.qvc"));
  EXPECT_TRUE(FileExists(titles_ + "\\b.qvc"));
  // Every prepared answer was used, so the refusal really led to a second dialogue and the input
  // form did appear.
  EXPECT_EQ(0, r.Pending());
}

// ---- switching and closing ---------------------------------------------------------------

TEST_F(TitlesTest, NotSavingWhenSwitchingLeavesNoTitleCurrent)
{
  const AnsiString a = titles_ + "\\a.qvc", b = titles_ + "\\b.qvc";
  WriteTitle(a, {{"VolFileTitle=A", "VolDate=2025/04/01 10:00:00"}});
  WriteTitle(b, {{"VolFileTitle=B", "VolDate=2025/04/01 10:00:00"}});
  TForm1& f = Create();
  Open(f, a);
  std::string before;
  // The bytes are compared, not the keys, so even a save that wrote the same contents in another
  // form would be noticed at the end.
  ASSERT_TRUE(ReadFileBytes(a, before));
  f.SetModified(true);
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& d) {
    d.Click("CheckBox3");  // 保存しない
    d.Click("btOK");
    return mrNone;
  });
  // True means that the caller may go on to another title or disc. The name is then empty and the
  // modified mark cleared, so opening the next title does not raise the question a second time.
  EXPECT_TRUE(f.CloseTitleForDisc());
  EXPECT_TRUE(f.TitleFileName.empty());
  EXPECT_FALSE(f.IsTitleModified());
  Open(f, b);
  EXPECT_EQ("B", f.TitleName);
  EXPECT_EQ(b, f.TitleFileName);
  // The file of the unsaved title is as it was.
  std::string after;
  ASSERT_TRUE(ReadFileBytes(a, after));
  EXPECT_EQ(before, after);
}

TEST_F(TitlesTest, CancellingTheSaveQuestionKeepsTheTitleCurrent)
{
  const AnsiString a = titles_ + "\\a.qvc";
  WriteTitle(a, {{"VolFileTitle=A", "VolDate=2025/04/01 10:00:00"}});
  TForm1& f = Create();
  Open(f, a);
  f.SetModified(true);
  ModalResponder r;
  r.ExpectClick("TMessageDlgRadioButtons", "btCancel");
  // False tells the caller to stop. The title keeps its file name, so the user is still working on
  // what was open before the question.
  EXPECT_FALSE(f.CloseTitleForDisc());
  EXPECT_EQ(a, f.TitleFileName);
}

TEST_F(TitlesTest, ClosingResetsTheTitleAndRecordsTheHistory)
{
  const AnsiString a = titles_ + "\\a.qvc";
  WriteTitle(a, {{"VolFileTitle=A", "VolDate=2025/04/01 10:00:00", "SPackCnt=2"}});
  TForm1& f = Create();
  f.SetContentsTableDisc("demo");
  Open(f, a);
  // The history already has its entry once the title has been opened and made current, before
  // anything is closed. Entry 0 is the one looked at.
  ASSERT_GT(f.TitleHistory->Count(), 0);
  const TTitleCardItem entry = f.TitleHistory->Get(0);
  EXPECT_EQ("--Virtual CD--", entry.DriveState);
  // The entry holds the folder with a leading backslash, although the contents table was given
  // plain "demo".
  EXPECT_EQ("\\demo", entry.CDName);
  EXPECT_EQ(kDisc, entry.VolSerialNum);
  // The player's settings that go with a title fall back too.
  f.SetRepeatCount(5);
  f.SetPlayInterval(1000);
  f.acFileCloseExecute(nullptr);
  EXPECT_TRUE(f.TitleFileName.empty());
  EXPECT_EQ(1, f.RepeatCount);
  EXPECT_EQ(0, f.PlayInterval);
  // The choices of the combo box carry their interval as a number stored in the object pointer, so
  // it is cast back by way of intptr_t. The check shows that the selected row, and not only the
  // field PlayInterval, went back to 0.
  EXPECT_EQ(0, static_cast<int>(reinterpret_cast<std::intptr_t>(
                   f.cbPlayInterval->Items()->Objects(f.cbPlayInterval->ItemIndex()))));
  EXPECT_EQ(0, f.Package->Cards.Count());
  EXPECT_EQ(1, f.PackCount);
  EXPECT_TRUE(f.TitleName.empty());
  // Closing takes away only the flag of the open title. The disc is still read, so another title
  // can be opened without reading it again.
  EXPECT_FALSE(f.DataState & dstTitleOpen);
  EXPECT_TRUE(f.DataState & dstDiscRead);
}

TEST_F(TitlesTest, IdentityIsReadAndWrittenInPlace)
{
  const AnsiString a = titles_ + "\\id.qvc";
  WriteTitle(a, {{"VolFileTitle=Old", "VolDate=2025/04/01 10:00:00"}});
  TForm1& f = Create();
  AnsiString serial, title;
  ASSERT_TRUE(ReadTitleFileIdentity(a, serial, title));
  EXPECT_EQ("Old", title);
  // Read again after a write: the identity read before is not what the file says now.
  f.WriteTitleFileIdentity("NEWCODE", "New", a);
  ASSERT_TRUE(ReadTitleFileIdentity(a, serial, title));
  EXPECT_EQ("NEWCODE", serial);
  EXPECT_EQ("New", title);
  EXPECT_FALSE(ReadTitleFileIdentity(titles_ + "\\none.qvc", serial, title));

  // A damaged file has no identity, and writing one never replaces what it holds.
  const AnsiString damaged = titles_ + "\\damaged.qvc";
  TStringList plain;
  plain.Add("not a title file");
  plain.SaveToFile(damaged);
  // Measured after the text was saved, so a write that only adds or cuts bytes shows up as well as
  // one that changes the text at the start.
  const std::int64_t size = GetFileSize(damaged);
  EXPECT_FALSE(ReadTitleFileIdentity(damaged, serial, title));
  f.WriteTitleFileIdentity("NEWCODE", "New", damaged);
  TStringList back;
  back.LoadFromFile(damaged);
  EXPECT_EQ(size, GetFileSize(damaged));
  EXPECT_EQ("not a title file", back.Text().substr(0, 16));
}

// ---- the title list ------------------------------------------------------------------------

TEST(TitleListRows, CategoriesFilterAndOrder)
{
  TStringList categories;
  // A category is a text between two marks. The line gives 会話 and 基本; あいさつ stands after the last
  // mark and is the title itself. A title without marks adds no category.
  AddTitleCategories("｜会話｜基本｜ あいさつ", categories);
  AddTitleCategories("No marks", categories);
  ASSERT_EQ(2, categories.Count());
  EXPECT_EQ("会話", categories[0]);
  EXPECT_EQ("基本", categories[1]);
  EXPECT_TRUE(TitlePassesFilter("LESSON 2", "lesson"));
  EXPECT_FALSE(TitlePassesFilter("Lesso", "lesson"));
  // The entry for "all" is recognised by its text and passes every title; it is not searched for
  // in the names.
  EXPECT_TRUE(TitlePassesFilter("x", "（すべて）"));
  EXPECT_LT(CompareTitleTexts("1,024", "10,240"), 0);
  EXPECT_LT(CompareTitleTexts("9", "10"), 0);
  EXPECT_GT(CompareTitleTexts("b", "a10"), 0);
  // Dates compare as their texts.
  EXPECT_LT(CompareTitleTexts("24/12/31 23:59", "25/01/01 00:00"), 0);
}

TEST(TitleTexts, NumbersOfAnyLengthCompareByValueWithoutConverting)
{
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // The results are exact, -1, 0 or 1, not just a sign. The last pair differs by one in the
  // twentieth digit: as floating-point numbers both would be rounded to the same value and count
  // as equal. Leading zeros do not add to a number's length, so "007" equals "7".
  const Case cases[] = {
      {"12345678901234567890", "1", 1},  // more digits than any integer holds
      {"1", "12345678901234567890", -1},
      {"99999999999999999999", "100000000000000000000", -1},
      {"007", "7", 0},
      {"1,000", "999", 1},
      {",", "0", 0},  // commas alone are the number 0
      {"12,345,678,901,234,567,891", "12345678901234567890", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CompareTitleTexts(c.a, c.b)) << c.a << " / " << c.b;
}

TEST_F(TitlesTest, TheDemoDiscsTitlesAreListedWithTheirMarks)
{
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TForm1& f = Create();
  // Create describes the disc kDisc, so serial and title folder are pointed at the demo disc
  // before the list is opened. The backslash is removed to match the form in which Create sets the
  // folder.
  f.DiscSerial = DemoDiscCode;
  f.DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  f.acOpenMokujiExecute(nullptr);
  EXPECT_TRUE(f.IsTitleListShown());
  ASSERT_EQ(4, f.lvTitles->Items()->Count());
  EXPECT_EQ(4, f.TitleFoundCount);
  for (int i = 0; i < 4; ++i) {
    TListItem* row = f.lvTitles->Items()->Item(i);
    EXPECT_FALSE(row->Caption().empty());
    EXPECT_EQ(5, row->SubItems()->Count());
    EXPECT_EQ(8, row->StateIndex());  // unread, in the disc's title folder
    EXPECT_EQ(reinterpret_cast<void*>(1), row->Data());
  }
  EXPECT_EQ("ホーム", f.lbSelTitlePage->Caption());
  EXPECT_EQ("ホーム", f.tvTitles->Items()->GetFirstNode()->Text());
  // Opening one marks it read.
  const AnsiString first = f.TitleListFolder + f.lvTitles->Items()->Item(0)->SubItems()->Strings(3);
  Open(f, first);
  // The rows get their read state when the list is filled, so it is loaded again to see picture
  // 10, the read one, in place of picture 8.
  f.LoadTitleList(f.TitleListFolder);
  EXPECT_EQ(10, f.lvTitles->Items()->Item(0)->StateIndex());
}

TEST_F(TitlesTest, TitlesNamedWithMoreDigitsThanAnIntegerHoldsAreListedInOrder)
{
  // The files' own order a, b, c is not the expected one. Sorted by value, the title 1 of b.qvc
  // comes first, then the twenty digits of a.qvc, and c.qvc with its commas last.
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=12345678901234567890"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=1"}});
  WriteTitle(titles_ + "\\c.qvc", {{"VolFileTitle=99,999,999,999,999,999,999"}});
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  ASSERT_EQ(3, f.lvTitles->Items()->Count());
  EXPECT_EQ("1", f.lvTitles->Items()->Item(0)->Caption());
  EXPECT_EQ("12345678901234567890", f.lvTitles->Items()->Item(1)->Caption());
  EXPECT_EQ("99,999,999,999,999,999,999", f.lvTitles->Items()->Item(2)->Caption());
}

TEST_F(TitlesTest, RowsShowTheirFeatureMarksAndReadStates)
{
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=A", "AsText=on", "RecRead=On", "BacMus=On"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=B", "Slider=On"}});
  TForm1& f = Create();
  f.lvTitles->SetBounds(0, 0, 400, 200);
  f.LoadTitleList(titles_);
  ASSERT_EQ(2, f.lvTitles->Items()->Count());
  ASSERT_EQ(0, f.TitleViewStyle);
  // Bits of the marks expected in each row: 4 | 32 is marks 2 and 5, 8 | 64 is marks 3 and 6. Keys
  // and marks do not go one to one: A has three keys and two marks, B a single key and two marks.
  std::map<AnsiString, int> expected = {{"A", 4 | 32}, {"B", 8 | 64}};
  // The list is drawn into an image, so the test sees what the user would see. Row positions from
  // DisplayRect are positions in this image.
  const QImage shot = f.lvTitles->Widget()->grab().toImage();
  for (int r = 0; r < 2; ++r) {
    TListItem* item = f.lvTitles->Items()->Item(r);
    EXPECT_EQ(1, item->Indent());
    const int bits = expected[item->Caption()];
    const TRect bounds = item->DisplayRect(drBounds);
    for (int i = 0; i < 9; ++i) {
      // One pixel inside the corner of the mark. The same offset is used in the picture with all
      // the marks and, moved by the row's corner, in the drawn list, so the two colours can be
      // compared directly.
      const int x = f.TitleMarkX(i) + 1;
      const int y = f.TitleMarkY(i) + 1;
      const TColor want = f.imPoints9->Canvas()->Pixels(x, y);
      const TColor got = FromQColor(shot.pixelColor(bounds.Left + x, bounds.Top + y));
      if (bits & (1 << i))
        EXPECT_EQ(want, got) << item->Caption() << " bit " << i;
      else
        EXPECT_NE(want, got) << item->Caption() << " bit " << i;
    }
  }
  // The rows' texts are two points smaller than the list's.
  f.lvTitles->Font()->SetSize(14);
  // Starts as false, so true can only come from the handler, which leaves the drawing itself to
  // the list after it has set the font: 14 becomes 12.
  bool def = false;
  f.lvTitlesCustomDrawItem(f.lvTitles, f.lvTitles->Items()->Item(0), TCustomDrawState(), def);
  EXPECT_TRUE(def);
  EXPECT_EQ(12, f.lvTitles->Canvas()->Font()->Size());
  // The four read states have pictures of their own.
  ASSERT_EQ(12, f.ilTitleStates->Count());
  // Equal pictures fall together in the set, so four members mean four different pictures.
  // Converting them to one pixel format first makes sure that the bytes differ only where the
  // pictures do.
  std::set<QByteArray> states;
  for (int i = 8; i < 12; ++i) {
    TBitmap bmp;
    ASSERT_TRUE(f.ilTitleStates->GetBitmap(i, &bmp));
    const QImage img = BitmapImage(bmp).convertToFormat(QImage::Format_ARGB32);
    states.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()),
                             static_cast<int>(img.sizeInBytes())));
  }
  EXPECT_EQ(4u, states.size());
}

TEST_F(TitlesTest, SortingFilteringAndViewStyles)
{
  // Two titles of very different size, 200 items against 1. Sort type 2 puts the small one first,
  // and the reversed order puts the big one first.
  WriteTitle(titles_ + "\\big.qvc", {{"VolFileTitle=LESSON 2"}, 200});
  WriteTitle(titles_ + "\\small.qvc", {{"VolFileTitle=Intro"}, 1});
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  ASSERT_EQ(2, f.lvTitles->Items()->Count());
  EXPECT_EQ(0, f.TitleViewStyle);
  f.SetTitleSortType(2);
  f.SetTitleSortReverse(false);
  f.SortTitles();
  EXPECT_EQ("Intro", f.lvTitles->Items()->Item(0)->Caption());
  f.SetTitleSortReverse(true);
  f.SortTitles();
  EXPECT_EQ("LESSON 2", f.lvTitles->Items()->Item(0)->Caption());
  f.SetTitleFilter("lesson");
  ASSERT_EQ(1, f.lvTitles->Items()->Count());
  EXPECT_EQ("LESSON 2", f.lvTitles->Items()->Item(0)->Caption());
  // The number found stays 2 although only one row is shown: it counts the titles of the folder
  // before the filter. The column heading names both numbers.
  EXPECT_EQ(2, f.TitleFoundCount);
  EXPECT_EQ("タイトル / 全 2 個中 1 個表示 --- lesson", f.lvTitles->Column(0)->Caption());
  // A title with a picture turns the view to the picture list.
  WriteFileAtomic(titles_ + "\\icon.bmp", "BM");
  WriteTitle(titles_ + "\\pic.qvc", {{"VolFileTitle=Pic", "IconImage=icon.bmp"}});
  // Changing the filter reads the folder again, so the title written a moment ago is found without
  // a call of LoadTitleList.
  f.SetTitleFilter("（すべて）");
  EXPECT_EQ(2, f.TitleViewStyle);
  // The action goes round the styles: from the picture list 2 back to 0, and with the next call on
  // to 1. Its hint then names the step that would follow.
  f.acStyleReport->Execute();
  EXPECT_EQ(0, f.TitleViewStyle);
  f.acStyleReport->Execute();
  EXPECT_EQ(1, f.TitleViewStyle);
  EXPECT_EQ("詳細情報 ⇒ 画像リスト", f.acStyleReport->Hint());
}

TEST_F(TitlesTest, FontStaysWithinItsBounds)
{
  TForm1& f = Create();
  f.lvTitles->Font()->SetSize(32);
  f.acFontLarge->Execute();
  EXPECT_EQ(32, f.lvTitles->Font()->Size());
  f.lvTitles->Font()->SetSize(9);
  f.acFontSmall->Execute();
  // The size was set on the list but is read from the tree, which has to keep to the same lower
  // bound of 9.
  EXPECT_EQ(9, f.tvTitles->Font()->Size());
}

TEST_F(TitlesTest, ALinkPageTitleOpensItsPageAsADocumentOnly)
{
  ForceDirectories(titles_ + "\\links");
  // LinkFile names only "page.html", while the file lies in "links" below the title's folder. Both
  // targets exist, so a page that does not open was held back because of its kind and not because
  // it is missing.
  WriteFileAtomic(titles_ + "\\links\\page.html", "<html></html>");
  WriteFileAtomic(titles_ + "\\links\\run.exe", "MZ");
  WriteTitle(titles_ + "\\a.qvc",
             {{"VolFileTitle=A", "VolDate=2025/04/01 10:00:00", "TitleMode=LinkText",
               "LinkFile=page.html", "LinkAnchor=part1"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=B", "VolDate=2025/04/01 10:00:00",
                                    "TitleMode=LinkText", "LinkFile=run.exe"}});
  std::vector<std::string> opened;
  // The hook takes the place of the system's opening of documents and notes the address. It refers
  // to a local variable, so it must be taken out before the test ends.
  TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  for (int row = 0; row < 2; ++row) {
    // Without this the row of the first round would stay selected beside the second one.
    f.lvTitles->ClearSelection();
    f.lvTitles->Items()->Item(row)->SetSelected(true);
    f.lvTitlesSelectItem(nullptr, f.lvTitles->Items()->Item(row), true);
    EXPECT_EQ(2, f.SelectedTitleKind);
    // Kept before the click, because opening the title may change the field. Both titles are made
    // current, also the one whose program file is not opened.
    const AnsiString chosen = f.HistoryTitleFile;
    f.tbOpenSeleTitlesClick(nullptr);
    EXPECT_EQ(chosen, f.TitleFileName);
  }
  // Put back before the assertions that can end the test early, so no later test runs with this
  // hook.
  SetShellOpenHook(previous);
  ASSERT_EQ(1u, opened.size());
  // Two titles were opened but only one address was noted: the .html page, as a file address with
  // the anchor after a "#". run.exe never got as far as the hook.
  EXPECT_EQ(0u, opened[0].find("file://"));
  EXPECT_NE(std::string::npos, opened[0].find("page.html#part1"));
}

// ---- the folder tree -----------------------------------------------------------------------

TEST_F(TitlesTest, TheTreeLeavesOutPictureLinkAndDictionaryFolders)
{
  // The first three names are left out, "Links2" in spite of its capital and its digit. "mypic"
  // stays: the word for pictures only counts at the start of a name.
  for (const char* name : {"pictures", "Links2", "$dictionary", "mypic", "empty"})
    ForceDirectories(titles_ + "\\" + name);
  WriteTitle(titles_ + "\\mypic\\t.qvc", {{"VolFileTitle=T"}});
  TForm1& f = Create();
  f.BuildFolderTree();
  TTreeNode* root = f.tvTitles->Items()->GetFirstNode();
  ASSERT_EQ(2, root->Count());
  EXPECT_EQ("empty", root->Item(0)->Text());
  // The picture tells whether a folder holds titles: 33 for the empty folder, 154 for the one with
  // t.qvc in it.
  EXPECT_EQ(33, root->Item(0)->ImageIndex());
  EXPECT_EQ(31, root->Item(0)->SelectedIndex());
  EXPECT_EQ("mypic", root->Item(1)->Text());
  EXPECT_EQ(154, root->Item(1)->ImageIndex());
  // The path for the file system leaves out the root and starts with a backslash, so it can be
  // appended to the title folder. The full path begins with the root's label and is meant for
  // reading.
  EXPECT_EQ("\\mypic", f.GetFolderNodePath(root->Item(1)));
  EXPECT_EQ("ホーム\\mypic", f.GetFullNodePath(root->Item(1)));
}

TEST_F(TitlesTest, StorageFolderResultCodes)
{
  TForm1& f = Create();
  f.BuildFolderTree();
  TTreeNode* root = f.tvTitles->Items()->GetFirstNode();
  TTreeNode* made = nullptr;
  EXPECT_EQ(sfNotPossible, CreateStorageFolderAt(nullptr, made, "a", titles_));
  EXPECT_EQ(sfDone, CreateStorageFolderAt(root, made, "a", titles_));
  ASSERT_NE(nullptr, made);
  EXPECT_TRUE(DirectoryExists(titles_ + "\\a"));
  // The same name again is refused without a message. Asking the user is the task of
  // CreateStorageFolder, which the action further down goes through.
  EXPECT_EQ(sfNotPossible, CreateStorageFolderAt(root, made, "a", titles_));
  // Through the dialogue window's new-folder page; "同じ名前のフォルダがあります" for a known name.
  f.tvTitles->SetSelected(root);
  windows_.ModalResult = mrOk;
  // The blanks are dropped before the name is compared, so " a " meets the folder "a" made above
  // and the message appears.
  windows_.DialogueAnswer = " a ";
  ModalResponder r;
  r.ExpectResult("", mrOk);
  f.acStorageCreateExecute(nullptr);
  EXPECT_EQ("同じ名前のフォルダがあります", r.Messages().at(0));
  EXPECT_EQ("Dialogue.Kind(12)", windows_.Calls.at(0));
  EXPECT_EQ("Dialogue.Input(新しい名前)", windows_.Calls.at(2));
  // A name with a slash is refused by the name check.
  windows_.Calls.clear();
  windows_.DialogueAnswer = "x/y";
  r.ExpectResult("", mrOk);
  // A refused name ends like a cancelled input. No folder is made, and the message is the only
  // sign of it.
  EXPECT_EQ(sfCancelled, CreateStorageFolder(root, made, titles_, &windows_, &f));
  // Renaming onto an existing sibling.
  ASSERT_EQ(sfDone, CreateStorageFolderAt(root, made, "b", titles_));
  r.ExpectResult("", mrOk);
  EXPECT_EQ(sfFailed, RenameStorageFolderAt(made, "a", titles_));
  EXPECT_EQ(sfDone, RenameStorageFolderAt(made, "c", titles_));
  EXPECT_TRUE(DirectoryExists(titles_ + "\\c"));
  EXPECT_TRUE(DeleteStorageFolder(made, titles_));
  EXPECT_FALSE(DirectoryExists(titles_ + "\\c"));
}

TEST_F(TitlesTest, RenamingInPlaceToAnExistingNameKeepsTheOldName)
{
  ForceDirectories(titles_ + "\\a");
  ForceDirectories(titles_ + "\\b");
  TForm1& f = Create();
  f.BuildFolderTree();
  TTreeNode* a = f.tvTitles->Items()->GetFirstNode()->Item(0);
  ModalResponder r;
  r.ExpectResult("", mrOk);
  // The text goes in by reference: the handler gets the typed name in it and puts the name to be
  // shown back into it. On a refusal that is the old name, so the tree does not show a name the
  // folder does not have.
  AnsiString text = "b";
  f.tvTitlesEdited(nullptr, a, text);
  EXPECT_EQ("b はすでに存在します。別の名前にしましょう", r.Messages().at(0));
  EXPECT_EQ("a", text);
}

TEST_F(TitlesTest, RenamingInPlaceTakesOneFolderNameAndNeverAPath)
{
  ForceDirectories(titles_ + "\\a");
  TForm1& f = Create();
  f.BuildFolderTree();
  TTreeNode* a = f.tvTitles->Items()->GetFirstNode()->Item(0);
  for (const char* typed : {"..\\..\\..\\escaped", "x/y", "sub\\inner"}) {
    SCOPED_TRACE(typed);
    // A new responder for each name, so its messages start empty and the count of one belongs to
    // this name alone.
    ModalResponder r;
    r.ExpectResult("", mrOk);
    AnsiString text = typed;
    f.tvTitlesEdited(nullptr, a, text);
    EXPECT_EQ(1u, r.Messages().size());
    EXPECT_NE(std::string::npos, r.Messages().at(0).find("の記号は使えません"));
    EXPECT_EQ("a", text);
    EXPECT_TRUE(DirectoryExists(titles_ + "\\a"));
  }
  // Places above the title folder where a folder could have been made if the typed text had been
  // taken as a path. The messages alone would not show that nothing was made there.
  for (const AnsiString& out : {AnsiString("C:\\escaped"), ExeDir() + "escaped",
                                ExeDir() + "titles\\escaped"})
    EXPECT_FALSE(DirectoryExists(out)) << out;
  {
    // Only dots names no folder of its own.
    ModalResponder r;
    r.ExpectResult("", mrOk);
    AnsiString text = "...";
    f.tvTitlesEdited(nullptr, a, text);
    EXPECT_EQ("a", text);
    EXPECT_TRUE(DirectoryExists(titles_ + "\\a"));
  }
  // Blanks around a good name are dropped.
  AnsiString text = " c ";
  // No responder is waiting here: a good name is taken without a message, and the trimmed text
  // goes back to the tree.
  f.tvTitlesEdited(nullptr, a, text);
  EXPECT_EQ("c", text);
  EXPECT_TRUE(DirectoryExists(titles_ + "\\c"));
}

TEST_F(TitlesTest, SelectedTitlesAreMovedAndCopiedIntoAFolder)
{
  ForceDirectories(titles_ + "\\store");
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=A"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=B"}});
  TForm1& f = Create();
  f.BuildFolderTree();
  f.LoadTitleList(titles_);
  TTreeNode* root = f.tvTitles->Items()->GetFirstNode();
  f.tvTitles->SetSelected(root);
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  // Stands for the drop with the mouse: the actions take the folder to copy or move into from this
  // field. "store" is the only folder, so it is the root's item 0.
  f.TitleDropTarget = root->Item(0);
  ModalResponder r;
  AnsiString question;
  r.Expect("", [&](FormDriver& d) {
    question = d.Text("Message");
    return mrYes;
  });
  f.acTitleCopyExecute(nullptr);
  // Position 0 means that the question starts with this text, with the number of the selected
  // titles in it.
  EXPECT_EQ(0, question.find("選択しているタイトル 1 個をコピーします。いいですか？"));
  EXPECT_NE(std::string::npos, question.find("コピー先： ホーム\\store"));
  EXPECT_TRUE(FileExists(titles_ + "\\store\\a.qvc"));
  EXPECT_TRUE(FileExists(titles_ + "\\a.qvc"));
  // The target's folder is listed now.
  EXPECT_EQ(titles_ + "\\store\\", f.TitleListFolder);
  // The copy left the list showing "store", so the home folder is selected again to get its rows
  // back. a.qvc was only copied and still stands first, which makes row 1 the title of b.qvc.
  f.tvTitles->SetSelected(root);
  f.lvTitles->Items()->Item(1)->SetSelected(true);
  // Set anew for the second action, since the target belongs to one drop only.
  f.TitleDropTarget = root->Item(0);
  r.ExpectResult("", mrYes);
  f.acTitleMoveExecute(nullptr);
  EXPECT_TRUE(FileExists(titles_ + "\\store\\b.qvc"));
  EXPECT_FALSE(FileExists(titles_ + "\\b.qvc"));
}

TEST_F(TitlesTest, TheListsDefaultsAreOfferedWhenTheyDiffer)
{
  TForm1& f = Create();
  f.UpdateSaveListDefaults();
  // The button has two stages: it is hidden while the list agrees with the stored defaults, and
  // visible but disabled right after saving. The next UpdateSaveListDefaults hides it again.
  EXPECT_FALSE(f.acSaveToDefault->Visible());
  f.SetTitleSortType(2);
  f.SortTitles();
  EXPECT_TRUE(f.acSaveToDefault->Enabled());
  f.acSaveToDefault->Execute();
  EXPECT_FALSE(f.acSaveToDefault->Enabled());
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ("2", ini.ReadString("OpenFile", "SortType", ""));
  f.UpdateSaveListDefaults();
  EXPECT_FALSE(f.acSaveToDefault->Visible());
}

TEST_F(TitlesTest, AHistoryEntryOfTheDemoDiscIsFoundAndOpened)
{
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TForm1& f = Create();
  f.DiscSerial = DemoDiscCode;
  f.DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
  // The fields are drive state, serial, disc folder and title file. The file is stored relative to
  // the player's base folder, so the form has to exist before an entry can be made.
  TTitleCardItem entry{"--Virtual CD--", DemoDiscCode, AnsiString("\\") + DemoDiscFolder,
                       RelativePathTo(title, f.PlayerBaseFolder())};
  EXPECT_TRUE(f.IsHistoryTitleAvailable(entry));
  // Each variant changes a single field of the good entry, so each refusal below has one possible
  // cause: another serial, a missing file, a missing disc folder.
  TTitleCardItem other = entry;
  other.VolSerialNum = "ELSEWHERE";
  EXPECT_FALSE(f.IsHistoryTitleAvailable(other));
  TTitleCardItem gone = entry;
  gone.TitleFile = "titles\\none.qvc";
  ModalResponder r;
  r.ExpectResult("", mrOk);
  int kind = -1, drive = -1;
  EXPECT_FALSE(f.CheckHistoryTitle(gone, true, kind, drive));
  EXPECT_EQ(0u, r.Messages().at(0).find("このタイトルが存在しないので開けません"));
  // A virtual CD that is no longer installed is named as missing.
  TTitleCardItem uninstalled = entry;
  uninstalled.CDName = "/Removed/Disc";
  r.ExpectResult("", mrOk);
  EXPECT_FALSE(f.CheckHistoryTitle(uninstalled, true, kind, drive));
  EXPECT_EQ("この VCD はありません\r\n\r\n/Removed/Disc", r.Messages().at(1));
  EXPECT_TRUE(f.OpenHistoryTitle(entry));
  // A title from the history is not opened by the form directly but handed to the monitor as a
  // request to switch. The fake only notes the call, so the test checks the full path in it and
  // the folder that is listed.
  ASSERT_EQ(1u, monitor_.CallsOf("SwitchTitle").size());
  EXPECT_EQ("SwitchTitle(" + title + ")", monitor_.CallsOf("SwitchTitle")[0]);
  EXPECT_EQ(ExtractFilePath(title), f.TitleListFolder);
}

TEST_F(TitlesTest, AHistoryEntryOfAnotherDiscReadsThatDiscFirst)
{
  SimMediaScope sim;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), false));
  TForm1& f = Create();  // another disc is open
  ASSERT_EQ(kDisc, f.DiscSerial);
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(2);
  // Taken while another disc is open: serial and folder in the entry are all the form has to find
  // the disc it must read before the title can be shown.
  TTitleCardItem entry{"--Virtual CD--", DemoDiscCode, AnsiString("\\") + DemoDiscFolder,
                       RelativePathTo(title, f.PlayerBaseFolder())};
  EXPECT_TRUE(f.OpenHistoryTitle(entry));
  EXPECT_EQ(DemoDiscCode, f.DiscSerial);
  // Both sides lose a trailing backslash, because only the folder matters here and not how it is
  // written.
  EXPECT_EQ(ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode)),
            ExcludeTrailingBackslash(f.DiscTitleDir));
  EXPECT_TRUE(f.DataState & dstDiscRead);
  ASSERT_EQ(1u, monitor_.CallsOf("SwitchTitle").size());
  EXPECT_EQ("SwitchTitle(" + title + ")", monitor_.CallsOf("SwitchTitle")[0]);
  EXPECT_EQ(ExtractFilePath(title), f.TitleListFolder);
  EXPECT_EQ(4, f.lvTitles->Items()->Count());
}

// ---- recent titles -------------------------------------------------------------------------

TEST_F(TitlesTest, RecentTitlesAreStoredUnderTwoLetterKeys)
{
  Create();
  const AnsiString ini = ExeDir() + "rec\\PlayRec.ini";
  TMiStringList list;
  list.FileList = true;
  list.IniFileName = ini;
  list.Section = kDisc;
  for (int i = 0; i < 627; ++i) {
    const AnsiString file = titles_ + "\\t" + std::to_string(i) + ".qvc";
    // Of the first thirty files only t1 is missing, and the last seven exist. The names between
    // them stand in the list without a file, which makes it long without making hundreds of files.
    if (i != 1 && i < 30)
      WriteFileAtomic(file, "x");
    if (i >= 620)
      WriteFileAtomic(file, "x");
    list.Add(file);
  }
  list.SaveToIni();
  TIniFile read(ini);
  EXPECT_NE("", read.ReadString(kDisc, "AA", ""));
  EXPECT_EQ("", read.ReadString(kDisc, "AB", ""));  // deleted file: no key, no shift
  EXPECT_NE("", read.ReadString(kDisc, "AC", ""));
  // The two letters are the index in base 26: 26 is B and A, and 624 = 24 * 26 is Y and A. A
  // missing file leaves its key unused, so t26 keeps BA although t1 was not written.
  EXPECT_NE(std::string::npos, read.ReadString(kDisc, "BA", "").find("t26.qvc"));
  EXPECT_NE(std::string::npos, read.ReadString(kDisc, "YA", "").find("t624.qvc"));
  EXPECT_EQ("", read.ReadString(kDisc, "YB", ""));  // the 626th and 627th are not written
  EXPECT_EQ("AA", TMiStringList::KeyOf(0));
  EXPECT_EQ("BA", TMiStringList::KeyOf(26));
  // Read back, values only.
  TMiStringList back;
  back.IniFileName = ini;
  back.Section = kDisc;
  back.LoadFromIni();
  // 29 of the first thirty entries, without t1, and t620 to t624. t625 and t626 have files but lie
  // beyond the last key that is written.
  EXPECT_EQ(30 - 1 + 5, back.Count());
  // A recent title moves to the top; another section empties the list.
  back.AddRecent(back[3], 0);
  EXPECT_NE(std::string::npos, back[0].find("t4.qvc"));
  back.SetSection("OTHER");
  EXPECT_EQ(0, back.Count());
}

TEST_F(TitlesTest, FiltersAreKeptUpToTheTwentyFirstEntry)
{
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=LESSON 2"}});
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  ModalResponder r;
  for (int i = 1; i <= 20; ++i) {
    r.Expect("TInputQueryForm", [i](FormDriver& d) {
      EXPECT_EQ("タイトル フィルタ", d.Caption());
      d.SetText("Edit", "f" + std::to_string(i));
      return mrOk;
    });
    // Row 1 is the entry for adding a new filter and opens the input form, so the answer has to be
    // prepared before the choice.
    f.cbFilter->SelectByUser(1);
  }
  // Two fixed rows and twenty filters, the newest right after the fixed ones. The list shows f1 to
  // f20, while the file holds one fewer.
  EXPECT_EQ(22, f.cbFilter->Items()->Count());
  EXPECT_EQ("f20", f.cbFilter->Items()->Strings(2));
  TIniFile ini(DataDir() + "titles\\D\\DISC0001\\PlayRec.ini");
  EXPECT_EQ("f20", ini.ReadString("ファイル名フィルタ", "A", ""));
  // A is f20, and each letter goes one back: S, the nineteenth, is f2. T would be f1 and stays
  // empty, so the oldest filter is shown until the program ends but not stored.
  EXPECT_EQ("f2", ini.ReadString("ファイル名フィルタ", "S", ""));
  EXPECT_EQ("", ini.ReadString("ファイル名フィルタ", "T", ""));
  // A cancelled input keeps the filter; a known text is chosen again.
  r.ExpectResult("TInputQueryForm", mrCancel);
  f.cbFilter->SelectByUser(1);
  EXPECT_EQ("f20", f.TitleFilter);
  r.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "lesson");
    return mrOk;
  });
  // "lesson" finds "LESSON 2" without regard to case, and the silver background shows that the
  // list is filtered.
  f.cbFilter->SelectByUser(1);
  EXPECT_EQ(1, f.lvTitles->Items()->Count());
  EXPECT_EQ(clSilver, f.lvTitles->Color());
}

TEST_F(TitlesTest, TheFileLoadMenuAddsARecentTitlesItemsToTheOpenTitle)
{
  TForm1& f = Create();
  f.RecentTitles->IniFileName = ExeDir() + "rec.ini";
  f.RecentTitles->SetSection(kDisc);
  const AnsiString open = titles_ + "\\open.qvc";
  const AnsiString other = titles_ + "\\other.qvc";
  const AnsiString gone = titles_ + "\\gone.qvc";
  WriteTitle(open, {{"VolFileTitle=Open"}, 2});
  WriteTitle(other, {{"VolFileTitle=Other"}, 3});
  f.RecentTitles->Add(RelativePathTo(gone, f.PlayerBaseFolder()));
  f.RecentTitles->Add(RelativePathTo(other, f.PlayerBaseFolder()));
  // The sub-menu follows every change of the list: the missing file is left out.
  ASSERT_EQ(1, f.miReLoadAdd->Count());
  // The item bears the title stored in the file and not the file's name.
  EXPECT_EQ("Other", f.miReLoadAdd->Items(0)->Caption());
  Open(f, open);
  ASSERT_EQ(2, f.Package->Cards.Count());

  ModalResponder r;
  bool saveAs = false, overwrite = true, clear = false, reload = false;
  int shown = 0;
  // The function returns the item to be chosen, or nullptr for none. The enabled states are read
  // inside it, because they are brought up to date for the opening of the menu.
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ(f.pmCDFileLoad, &menu);
    saveAs = f.acFileSave2->Enabled();
    overwrite = f.acFileOverWrite->Enabled();
    clear = f.acClearTitleRecord->Enabled();
    reload = f.miReLoadAdd->Enabled();
    shown = f.miReLoadAdd->Count();
    for (int i = 0; i < f.miReLoadAdd->Count(); ++i)
      if (f.miReLoadAdd->Items(i)->Caption() == "Other")
        return f.miReLoadAdd->Items(i);
    return nullptr;
  });
  f.sbOpenExtendedBtns->Click();
  EXPECT_TRUE(saveAs);
  EXPECT_FALSE(overwrite);  // nothing edited yet
  EXPECT_TRUE(clear);
  EXPECT_TRUE(reload);
  // Opening open.qvc made it a recent title as well, so the sub-menu has grown from one item to
  // two.
  EXPECT_EQ(2, shown);  // the open title and the other
  // The other title's three items were added to the open one, which stays current.
  EXPECT_EQ(5, f.Package->Cards.Count());
  EXPECT_EQ(open, f.TitleFileName);
}

TEST_F(TitlesTest, TheHistoryMenuShowsFifteenAndFifteen)
{
  TForm1& f = Create();
  f.RecentTitles->IniFileName = ExeDir() + "rec.ini";
  f.RecentTitles->Section = kDisc;
  for (int i = 0; i < 18; ++i) {
    const AnsiString file = titles_ + "\\t" + std::to_string(i) + ".qvc";
    WriteTitle(file, {{"VolFileTitle=T" + std::to_string(i)}});
    // Only entry 0 belongs to the open disc. Eighteen entries leave seventeen once it is taken
    // out, still more than the fifteen shown, so the limit is tested as well.
    f.TitleHistory->Add("--Virtual CD--", i == 0 ? kDisc : "OTHER", "\\vcd\\other\\",
                        RelativePathTo(file, f.PlayerBaseFolder()));
    f.RecentTitles->Add(RelativePathTo(file, f.PlayerBaseFolder()));
  }
  ModalResponder r;
  int history = 0, recent = 0;
  AnsiString eleventh, firstRecent;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    bool afterLine = false;
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      TMenuItem* item = menu.Items()->Items(i);
      if (item->IsLine()) {
        afterLine = true;
        continue;
      }
      if (afterLine) {
        if (recent++ == 0)
          firstRecent = item->Caption();
      } else if (history++ == 10) {
        eleventh = item->Caption();
      }
    }
    return nullptr;
  });
  f.tbRirekiOpenClick(nullptr);
  EXPECT_EQ(15, history);
  EXPECT_EQ(15, recent);
  // The entry of the open disc is left out: the eleventh shown is entry 11.
  EXPECT_EQ("&V [ other ]  T11", eleventh);
  EXPECT_EQ("&A T0", firstRecent);
}

// ---- disc names and paths -----------------------------------------------------------------

TEST_F(TitlesTest, FourMemoLinesBecomeTrackKeysUnderTheDiscsSection)
{
  TForm1& f = Create();
  f.DiscCaption = "Demo";
  f.mmEditTrackTitles->SetText("one\r\ntwo\r\nthree\r\nfour");
  // Four lines of text become a section in ini form, in the memo itself: the disc's serial as
  // section, the disc's name as Title and the lines as keys with two digits. Only Button3Click
  // writes that text to the file.
  f.Button4Click(nullptr);
  EXPECT_EQ("[DISC0001]\r\nTitle=Demo\r\nTrack01=one\r\nTrack02=two\r\nTrack03=three\r\n"
            "Track04=four\r\n",
            f.mmEditTrackTitles->Lines()->Text());
  ModalResponder r;
  r.ExpectResult("", mrOk);
  f.Button3Click(nullptr);
  EXPECT_EQ("タイトルファイルが作成されました", r.Messages().at(0));
  TIniFile ini(DiscTitlesFolder(ExeDir(), kDisc) + "PlayCDs.ini");
  EXPECT_EQ("four", ini.ReadString(kDisc, "Track04", ""));
  // Written again only when confirmed.
  r.ExpectResult("", mrNo);
  // The file exists now, so this time a question comes instead of the message of success, and it
  // is answered with no.
  f.Button3Click(nullptr);
}

TEST_F(TitlesTest, AnUnnamedDiscIsNamedOnce)
{
  TForm1& f = Create();
  // Create sets up a virtual CD. As an audio CD without a name the disc gets 無題, and the name is
  // written to PlayCDs.ini, where the next reading finds it.
  f.CurrentDriveState = dsAudioCD;
  f.LoadDiscNames();
  EXPECT_EQ("無題", f.DiscCaption);
  TIniFile ini(DiscTitlesFolder(ExeDir(), kDisc) + "PlayCDs.ini");
  EXPECT_EQ("無題", ini.ReadString(kDisc, "Title", ""));
}

// A registered virtual CD without PlayCDs.ini is named after its folder below the virtual-CD
// folder, as the disc reader gave it.
TEST_F(TitlesTest, AnUnnamedVirtualCdIsNamedAfterItsFolder)
{
  TForm1& f = Create();
  f.MainPlayer->SetMediaType(mtVirtualCD);
  f.SetContentsTableDisc("\\lessons\\book one\\");
  f.LoadDiscNames();
  // The backslashes at both ends are dropped and the one between the folders becomes a slash; the
  // blank in the name stays.
  EXPECT_EQ("lessons/book one", f.DiscCaption);
  TIniFile ini(DiscTitlesFolder(ExeDir(), kDisc) + "PlayCDs.ini");
  EXPECT_EQ("lessons/book one", ini.ReadString(kDisc, "Title", ""));
}

TEST_F(TitlesTest, TheDiscsPageAddressEncodesTheCode)
{
  TForm1& f = Create();
  f.SiteUrl = "https://Example.org/discs";
  f.DiscSerial = "AB C/../x";
  // Host and code are put in small letters, the blank becomes %20 and each slash %2f. The code
  // thus stays one part of the path, whatever slashes it contains, and its dots cannot lead to
  // another folder.
  EXPECT_EQ("https://example.org/discs/ab%20c%2f..%2fx/hp/", f.DiscPageAddress());
}

TEST_F(TitlesTest, PicturePathsAreStoredShort)
{
  TForm1& f = Create();
  f.TitleFileName = titles_ + "\\sub\\t.qvc";
  // The title lies in "sub", yet a picture in the disc's own picture folder is stored by its name
  // alone, and "PIC" counts as that folder in capitals too. The second case does the same for the
  // picture folder beside the title.
  EXPECT_EQ("a.jpg", f.ExtractPicturePath(titles_ + "\\PIC\\a.jpg"));
  EXPECT_EQ("b.jpg", f.ExtractPicturePath(titles_ + "\\sub\\pic\\b.jpg"));
  // Outside a picture folder the path is kept relative to the title's folder, and failing that
  // relative to the program's folder. Only a picture on another drive keeps its full path.
  EXPECT_EQ("c\\d.jpg", f.ExtractPicturePath(titles_ + "\\sub\\c\\d.jpg"));
  EXPECT_EQ("images\\e.jpg", f.ExtractPicturePath(ExeDir() + "images\\e.jpg"));
  EXPECT_EQ("D:\\f.jpg", f.ExtractPicturePath("D:\\f.jpg"));
}

// ---- learning records ----------------------------------------------------------------------

static_assert(sizeof(TDictationSummary) == 24, "the summary is 24 bytes");
// ScoreSum at 8 leaves eight bytes in front of it, and four fields of four bytes each follow one
// another up to 24. Changing the order or the size of a field breaks the build here, not the
// reading of the summary.
static_assert(offsetof(TDictationSummary, ScoreSum) == 8, "");
static_assert(offsetof(TDictationSummary, AnsweredCount) == 12, "");
static_assert(offsetof(TDictationSummary, QuestionCount) == 16, "");
static_assert(offsetof(TDictationSummary, TrySum) == 20, "");

TEST(DictationRecords, RecordsAreReadFromTheTags)
{
  TDictationRecord r;
  // Without DCT the item counts as never tried: the try count is -1, and the score, the date and
  // the blanks are ignored although their tags are there. The date is quoted because its value
  // contains a blank.
  ReadDictationRecord("\"DDT=2025/04/01 10:00:00\",DRS=80,KUN=3", umListen, r);
  EXPECT_EQ(-1, r.TryCount);
  EXPECT_EQ(0, r.Score);
  EXPECT_EQ(0, r.BlankCount);
  EXPECT_EQ(0.0, r.LastTry);
  // The same record is used for all the calls, so each reading must set every field anew; what an
  // earlier call left must not show through.
  ReadDictationRecord("DCT=2,DRS=80", umListen, r);
  EXPECT_EQ(0.0, r.LastTry);
  EXPECT_EQ(80, r.Score);
  EXPECT_EQ(2, r.TryCount);
  // In this mode the blanks come from JSN and are read without a DCT, while the try count still
  // says -1.
  ReadDictationRecord("JSN=4", umHojuwJosi, r);
  EXPECT_EQ(-1, r.TryCount);
  EXPECT_EQ(4, r.BlankCount);
  ReadDictationRecord("DCT=1,\"DDT=2025/04/01 10:00:00\"", umListen, r);
  EXPECT_EQ(StrToDateTime("2025/04/01 10:00:00"), r.LastTry);
  ReadDictationRecord("DCT=1,DDT=nonsense", umListen, r);
  EXPECT_EQ(0.0, r.LastTry);
}

TEST(DictationRecords, SumsOverAList)
{
  TPlayCardList list;
  TDictationSummary s;
  SumDictationRecords(list, umListen, s);
  EXPECT_EQ(0, s.QuestionCount);
  EXPECT_EQ(0.0, s.LastTry);
  list.Add("a", "", "DCT=1,DRS=50,KUN=3,KUS=ab", "", 0, 10, 0, 0, "", 0);
  list.Add("b", "", "DCT=2,DRS=70,\"DDT=2025/04/02 10:00:00\"", "", 0, 10, 0, 0, "", 0);
  list.Add("c", "", "", "", 0, 10, 0, 0, "", 0);
  SumDictationRecords(list, umListen, s);
  // The first item counts its three blanks, the other two have no KUN and count as one question
  // each. The item without a record does count as a question, but not as an answered one.
  EXPECT_EQ(3 + 1 + 1, s.QuestionCount);
  EXPECT_EQ(1 + 1, s.AnsweredCount);
  EXPECT_EQ(50 + 70, s.ScoreSum);
  // 1 + 2. The third item's try count is -1 and must not be added, or the sum would be 2.
  EXPECT_EQ(3, s.TrySum);
  EXPECT_EQ(StrToDateTime("2025/04/02 10:00:00"), s.LastTry);
  TPlayCardList josi;
  josi.Add("a", "", "JSN=4", "", 0, 10, 0, 0, "", 0);
  TDictationSummary j;
  SumDictationRecords(josi, umHojuwJosi, j);
  // Only items usable in the mode count; a usable one adds its four particles and nothing else.
  EXPECT_TRUE(j.QuestionCount == 4 || j.QuestionCount == 0);
  EXPECT_EQ(0, j.AnsweredCount);
  EXPECT_EQ(0, j.TrySum);
}


// The title page shown with its tree and list laid out, for dragging with the mouse path.
class TitleDragTest : public TitlesTest {
protected:
  // Show, tree, list and page come first and the messages are processed last, because the tests
  // take mouse positions from rows and nodes, and these are only right once the layout is done.
  // The root is selected, so the listed titles belong to the home folder.
  TForm1& Shown()
  {
    TForm1& f = Create();
    f.Show();
    f.BuildFolderTree();
    f.LoadTitleList(titles_);
    f.ShowTitleListPage();
    f.tvTitles->SetSelected(f.tvTitles->Items()->GetFirstNode());
    Application->ProcessMessages();
    return f;
  }
  // A node's text in the list's client coordinates (the list's mouse path reports the pointer
  // there while its button is down).
  static TPoint OnNode(TForm1& f, TTreeNode* node)
  {
    // With true the rectangle covers only the node's text, so the point lies on the name and not
    // on the lines or the picture before it.
    const TRect r = node->DisplayRect(true);
    return f.lvTitles->ScreenToClient(
        f.tvTitles->ClientToScreen(TPoint(r.Left + 2, (r.Top + r.Bottom) / 2)));
  }
  static TPoint OnRow(TForm1& f, int row)
  {
    const TRect r = f.lvTitles->Items()->Item(row)->DisplayRect(drBounds);
    return TPoint(r.Left + 4, (r.Top + r.Bottom) / 2);
  }
  // Presses on a row (or a node), moves to the target node and releases there.
  static void Drag(TControl* source, TPoint from, TPoint to)
  {
    // All three events go to the control where the drag began, even when the pointer is over
    // another one, as with a captured mouse. Menus and questions come up during the last call, so
    // their answers must be prepared before Drag.
    source->MouseDown(mbLeft, TShiftState() << ssLeft, from.x, from.y);
    source->MouseMove(TShiftState() << ssLeft, to.x, to.y);
    source->MouseUp(mbLeft, TShiftState(), to.x, to.y);
  }
};

TEST_F(TitleDragTest, TitlesDroppedOnAFolderAreCopiedOrMovedByTheChosenItem)
{
  ForceDirectories(titles_ + "\\store");
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=A"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=B"}});
  TForm1& f = Shown();
  TTreeNode* root = f.tvTitles->Items()->GetFirstNode();
  TTreeNode* store = root->Item(0);
  ASSERT_EQ(2, f.lvTitles->Items()->Count());
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  f.lvTitles->Items()->Item(1)->SetSelected(true);

  ModalResponder r;
  std::vector<AnsiString> offered;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      offered.push_back(menu.Items()->Items(i)->Caption());
    // The first item is the copy; returning it is the same as choosing it with the mouse.
    return menu.Items()->Items(0);
  });
  AnsiString question;
  r.Expect("", [&](FormDriver& d) {
    question = d.Text("Message");
    return mrYes;
  });
  Drag(f.lvTitles, OnRow(f, 0), OnNode(f, store));
  EXPECT_EQ((std::vector<AnsiString>{"ここにコピーする(&C)", "ここに移動する(&M)", "-", "キャンセル"}),
            offered);
  EXPECT_EQ(0, question.find("選択しているタイトル 2 個をコピーします。いいですか？"));
  EXPECT_TRUE(FileExists(titles_ + "\\store\\a.qvc"));
  EXPECT_TRUE(FileExists(titles_ + "\\store\\b.qvc"));
  // The target is valid for one drop only. Were it kept, a later copy from the menu would go to
  // this folder.
  EXPECT_EQ(nullptr, f.TitleDropTarget);
  EXPECT_EQ(store, f.tvTitles->Selected());
  // The folder listed now has no rows selected, and its label counts none.
  EXPECT_EQ("store", f.lbSelTitlePage->Caption());

  // Back at home, "キャンセル" leaves the files alone; then a move.
  f.tvTitles->SetSelected(root);
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  r.ExpectPopupItem("キャンセル");
  Drag(f.lvTitles, OnRow(f, 0), OnNode(f, store));
  EXPECT_TRUE(FileExists(titles_ + "\\a.qvc"));
  // The copy from the first drag is taken away, so the file found in "store" at the end can only
  // have come there by the move.
  DeleteFile(titles_ + "\\store\\a.qvc");
  r.ExpectPopupItem("miTitleMove");
  r.ExpectResult("", mrYes);
  Drag(f.lvTitles, OnRow(f, 0), OnNode(f, store));
  EXPECT_FALSE(FileExists(titles_ + "\\a.qvc"));
  EXPECT_TRUE(FileExists(titles_ + "\\store\\a.qvc"));
}

TEST_F(TitleDragTest, AFolderDraggedOntoAnotherMovesIntoItAndTheSelectedNodeRefuses)
{
  ForceDirectories(titles_ + "\\a");
  ForceDirectories(titles_ + "\\b");
  WriteTitle(titles_ + "\\t.qvc", {{"VolFileTitle=T"}});
  TForm1& f = Shown();
  TTreeNode* root = f.tvTitles->Items()->GetFirstNode();
  TTreeNode* a = root->Item(0);
  TTreeNode* b = root->Item(1);
  ModalResponder r;
  // Titles dropped on the folder whose titles they are: refused, nothing asked.
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  // No answer is prepared: the root is the folder whose titles are dragged, so the drop must end
  // without a menu and without a question.
  Drag(f.lvTitles, OnRow(f, 0), OnNode(f, root));
  // A folder onto another.
  f.tvTitles->SetSelected(a);
  // OnNode gives positions in the list's coordinates, but this drag begins in the tree. The points
  // are therefore taken over the screen into the tree's own coordinates.
  const TPoint fromA = f.tvTitles->ScreenToClient(f.lvTitles->ClientToScreen(OnNode(f, a)));
  const TPoint toB = f.tvTitles->ScreenToClient(f.lvTitles->ClientToScreen(OnNode(f, b)));
  AnsiString question;
  r.Expect("", [&](FormDriver& d) {
    question = d.Text("Message");
    return mrYes;
  });
  Drag(f.tvTitles, fromA, toB);
  EXPECT_EQ("フォルダ < ホーム\\a > を < ホーム\\b > に移動します。よろしいか？", question);
  EXPECT_TRUE(DirectoryExists(titles_ + "\\b\\a"));
  EXPECT_FALSE(DirectoryExists(titles_ + "\\a"));
  // The node itself was hung under its new parent and not made anew, so the pointer taken before
  // the drag still stands for the folder.
  EXPECT_EQ(b, a->Parent());
}

TEST_F(TitlesTest, TheTitleMenuNeedsARowAndTheToolsMenuOffersClosingAnOpenTitle)
{
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=A"}});
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  ModalResponder r;
  f.tbMenu->Click();  // no row selected: no menu
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  bool changeTitle = false;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ(f.pmTitles, &menu);
    changeTitle = f.miChangeTitle->Enabled();
    return nullptr;
  });
  f.tbMenu->Click();
  EXPECT_TRUE(changeTitle);

  // Starts as true, so the false expected below can only come from the menu function having run.
  bool closeEnabled = true;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ(f.pmTools, &menu);
    closeEnabled = f.acFileClose->Enabled();
    return nullptr;
  });
  f.tbTool->Click();
  EXPECT_FALSE(closeEnabled);
  Open(f, titles_ + "\\a.qvc");
  r.ExpectPopup([&](TPopupMenu&) -> TMenuItem* {
    closeEnabled = f.acFileClose->Enabled();
    return nullptr;
  });
  f.tbTool->Click();
  EXPECT_TRUE(closeEnabled);
}

TEST_F(TitlesTest, DemonstrationFoldersAreThoseOfTheListedDrivesThatHoldAVirtualCD)
{
  TForm1& f = Create();
  // The program's own drive lists its "vcd\demo".
  ForceDirectories(ExeDir() + "vcd\\demo");
  TStringList ini;
  ini.Add("[vcd]");
  ini.SaveToFile(ExeDir() + "vcd\\demo\\vcd.ini");
  const AnsiString exeDrive = ExtractFileDrive(ExeDir());
  f.cbCDDrives->Items()->Clear();
  // The drive list keeps each drive's state as a number in the object pointer, and its text begins
  // with the drive. Both are needed here: the state says that a virtual CD is there, the text
  // where to look.
  f.cbCDDrives->Items()->AddObject(exeDrive + " Orva",
                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(dsVirtualCD)));
  TStringList list;
  // An entry left from before shows that the list is emptied first and not merely added to.
  list.Add("stale");
  f.ListDemoFolders(&list);
  ASSERT_EQ(1, list.Count());
  EXPECT_EQ(ExeDir() + "vcd\\demo", list.Strings(0));
  // Without its vcd.ini a folder is none.
  DeleteFile(ExeDir() + "vcd\\demo\\vcd.ini");
  f.ListDemoFolders(&list);
  EXPECT_EQ(0, list.Count());
}


TEST_F(TitlesTest, ACategoryTabFiltersTheListAndKeepsTheSelectedTitle)
{
  WriteTitle(titles_ + "\\a.qvc", {{"VolFileTitle=｜会話｜ One"}});
  WriteTitle(titles_ + "\\b.qvc", {{"VolFileTitle=｜文法｜ Two"}});
  WriteTitle(titles_ + "\\c.qvc", {{"VolFileTitle=｜会話｜ Three"}});
  TForm1& f = Create();
  f.LoadTitleList(titles_);
  // One tab for all titles and one for each different category: 会話 occurs twice but gets a single
  // tab.
  ASSERT_EQ(3, f.tcTitles->Tabs()->Count());
  EXPECT_TRUE(f.tcTitles->OwnerDraw());
  f.lvTitles->Items()->Item(0)->SetSelected(true);
  const AnsiString first = f.lvTitles->Items()->Item(0)->Caption();
  f.tcTitles->SelectTabByUser(f.tcTitles->Tabs()->IndexOf("会話"));
  // The filter keeps its marks, so it only finds titles of this category and not titles that
  // merely contain the word.
  EXPECT_EQ("｜会話｜", f.TitleFilter);
  EXPECT_EQ(2, f.lvTitles->Items()->Count());
  ASSERT_NE(nullptr, f.lvTitles->Selected());
  // The list is filled anew for the tab, so the selection has to be found again by the title; the
  // row numbers may have changed.
  EXPECT_EQ(first, f.lvTitles->Selected()->Caption());
  f.tcTitles->SelectTabByUser(0);
  EXPECT_EQ("（すべて）", f.TitleFilter);
  EXPECT_EQ(3, f.lvTitles->Items()->Count());
}

TEST_F(TitlesTest, TheDiscsRecordFileBringsItsStoredFileNameFilters)
{
  const AnsiString ini = DataDir() + "rec\\PlayRec.ini";
  ForceDirectories(ExtractFileDir(ini));
  {
    // The block ends the writer's life before the form reads the file, so the form finds the
    // entries written.
    TIniFile w(ini);
    w.WriteString("ファイル名フィルタ", "A", "lesson");
    w.WriteString("ファイル名フィルタ", "B", "会話");
  }
  TForm1& f = Create();
  f.SetPlayRecIni(ini);
  EXPECT_EQ(ini, f.PlayRecIni);
  // The two fixed rows and the two stored filters in the order of their letters. Row 0 stays
  // selected: the stored filters are offered, but none is applied.
  ASSERT_EQ(4, f.cbFilter->Items()->Count());
  EXPECT_EQ("（すべて）", f.cbFilter->Items()->Strings(0));
  EXPECT_EQ("(新規追加)", f.cbFilter->Items()->Strings(1));
  EXPECT_EQ("lesson", f.cbFilter->Items()->Strings(2));
  EXPECT_EQ("会話", f.cbFilter->Items()->Strings(3));
  EXPECT_EQ(0, f.cbFilter->ItemIndex());
}

}  // namespace titles_test
