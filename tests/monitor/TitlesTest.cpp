// The monitor's title switch, its title menu and its title buttons, with a fake main window over
// demo-disc titles.
#include "monitor/dlgMonitorU.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Runs the monitor's title switching, title menu and title buttons against a fake main window that
// records calls as strings such as "OpenTitleFile(path)". The Titles fixture builds the demo disc
// in a test root and hangs a Desk on it: a package, the fake window and the monitor, tied together
// by hooks that stand in for the window's opener and writer. A case usually sets up the Desk,
// calls ShowOver, which empties the call log, then acts on the monitor and reads the log, the
// package and the message boxes answered by a ModalResponder. TitleMenu adds small title files of
// its own and reads the filled menu section by section, counting separators.
bool Has(const std::vector<std::string>& calls, const std::string& call)
{
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The opening bracket is part of the compared prefix, so a longer name that merely begins the same
// way does not match. A call logged without brackets, such as "StoreDisplayState", is not found
// this way either; Has with the full string is the check for those.
std::vector<std::string> CallsOf(const std::vector<std::string>& calls, const std::string& name)
{
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.compare(0, name.size() + 1, name + "(") == 0)
      out.push_back(c);
  return out;
}

// A title file holding only the header lines the menus read.
void WriteTitle(const AnsiString& file, const AnsiString& name)
{
  // The folder has to exist before the save: the nested case writes "sub\b.qvc" without making
  // "sub" itself.
  ForceDirectories(ExtractFileDir(file));
  TCompressStringList lines;
  lines.Add("VolSerialNum=T1");
  lines.Add("VolFileTitle=" + name);
  // A failed ASSERT leaves only this helper. The calling test is marked as failed but runs on, so
  // the checks after it may fail too for want of the file.
  ASSERT_EQ(lines.SaveToFile(file), 0) << file;
}

// A fake main window over the demo titles and a monitor on it, made afresh for each case.
struct Desk {
  // The order of these members matters. They are destroyed from last to first, so the monitor goes
  // while the window it points to, and the package that window points to, still exist.
  TPlayPackage package;
  TFakeMainWindow main;
  std::unique_ptr<TdlgMonitor> mon;

  // Needs at least one title, since the folder is taken from titles[0]. The opening hook captures
  // this, so a Desk must stay where it was built; the fixture therefore holds it by pointer.
  explicit Desk(const std::vector<AnsiString>& titles)
  {
    main.Package = &package;
    main.UsingModeValue = 1;
    main.TitleFolder = ExcludeTrailingBackslash(ExtractFilePath(titles[0]));
    // Opening reads the file into the package, as the main window's opener does.
    main.OnOpenTitle = [this](const AnsiString& f) {
      const bool read = package.LoadFromFile(f, false, 3);
      // The row count has to follow the package, or the fake window would still report the rows of
      // the title that was open before.
      main.PhraseRows = package.Cards.Count();
      return read;
    };
    main.OnWriteTitleFile = [](const AnsiString&) { return true; };
    mon = std::make_unique<TdlgMonitor>(nullptr);
    mon->MainWindow = &main;
  }
  // The monitor shown over the title, open in the main window.
  void ShowOver(const AnsiString& title)
  {
    // The package is loaded directly, not through OnOpenTitle, so a case can replace that hook
    // without touching the title it starts from.
    ASSERT_TRUE(package.LoadFromFile(title, false, 3));
    main.PhraseRows = package.Cards.Count();
    main.TitleFile = title;
    mon->ShowForm();
    // Showing the monitor may log calls of its own. Emptying the log here means that later checks
    // see only what the step under test caused.
    main.Calls.clear();
  }
};

class Titles : public ::testing::Test {
public:
  // The Desk is declared last and so destroyed first, while the test drives, the virtual clock and
  // the simulated media are still in place for the monitor's closing.
  TestRoot root;
  TVirtualClock clock{0};
  SimMediaScope sim;
  std::vector<AnsiString> titles;
  std::unique_ptr<Desk> d;

  void SetUp() override
  {
    ASSERT_TRUE(MakeDemoDisc("C:\\Orva\\", true));
    titles = DemoDiscTitleFiles("C:\\Orva\\");
    // The cases index this list up to titles[2] without a check of their own, so a shorter list
    // has to stop the set-up here.
    ASSERT_EQ(titles.size(), 4u);
    Fresh();
  }
  // The new Desk is built before the old one is released. Hooks and fields set on the old one are
  // gone afterwards, so a case calls this first and makes its own settings after it.
  void Fresh() { d = std::make_unique<Desk>(titles); }
};

TEST_F(Titles, SwitchOutcomes)
{
  // One way through SwitchTitle. setUp may be null and runs once the first title is shown; target
  // is worked out after it. A null message leaves the boxes unchecked. written stands for both the
  // stored display state and the attempt to write the old title, so it is true even where that
  // write fails.
  struct Case {
    const char* name;
    std::function<void(Titles&)> setUp;
    std::function<AnsiString(Titles&)> target;
    bool result;
    const char* formClass;  // the message shown ("" none)
    std::function<AnsiString(Titles&)> message;
    bool written;
    bool opened;
    bool monitorStays;
  };
  const auto second = [](Titles& t) { return t.titles[1]; };
  // The rows follow the switch step by step. An edited title, a missing file and the same file end
  // it before anything is written; a failed write or close ends it before the opening. A failed
  // write, close or open also takes the monitor off the screen, while an opener that throws leaves
  // it there.
  const Case cases[] = {
      {"edited", [](Titles& t) { t.d->main.TitleEdited = true; }, second, false, "TMyMessageForm",
       [](Titles&) {
         return AnsiString("現在利用中のタイトルは編集されています\r\n\r\n"
                           "他のタイトルへの切り替えはできません\r\n\r\n"
                           "いったん保存するか、編集をキャンセルしてからにしましょう");
       },
       false, false, true},
      {"missing", nullptr, [](Titles& t) { return t.d->main.TitleFolder + "\\sub\\none.qvc"; },
       false, "TMessageForm",
       [](Titles&) { return AnsiString("ファイルがありません\r\n\r\n>sub\\none.qvc"); }, false,
       false, true},
      {"same file", nullptr, [](Titles& t) { return UpperCase(t.titles[0]); }, true, "", nullptr,
       false, false, true},
      {"write fails",
       [](Titles& t) { t.d->main.OnWriteTitleFile = [](const AnsiString&) { return false; }; },
       second, false, "TMessageForm",
       [](Titles&) { return AnsiString("タイトルの変更に失敗しました"); }, true, false, false},
      {"close fails", [](Titles& t) { t.d->main.CloseFails = true; }, second, false, "TMessageForm",
       [](Titles&) { return AnsiString("タイトルの変更に失敗しました"); }, true, false, false},
      {"open fails",
       [](Titles& t) { t.d->main.OnOpenTitle = [](const AnsiString&) { return false; }; }, second,
       false, "", nullptr, true, true, false},
      {"open throws",
       [](Titles& t) {
         t.d->main.OnOpenTitle = [](const AnsiString&) -> bool { throw std::runtime_error("bad"); };
       },
       second, false, "", nullptr, true, true, true},
      {"switched", nullptr, second, true, "", nullptr, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    d->ShowOver(titles[0]);
    if (c.setUp)
      c.setUp(*this);
    ModalResponder r;
    // An empty class name has the terminating zero as its first character, so no box is expected
    // for that row.
    if (*c.formClass)
      r.ExpectResult(c.formClass, mrOk);
    const AnsiString target = c.target(*this);
    EXPECT_EQ(d->mon->SwitchTitle(target), c.result);
    if (c.message) {
      ASSERT_EQ(r.Seen().size(), 1u);
      EXPECT_EQ(r.Seen()[0].message, c.message(*this));
    }
    EXPECT_EQ(Has(d->main.Calls, "WriteTitleFile(" + titles[0] + ")"), c.written);
    EXPECT_EQ(Has(d->main.Calls, "StoreDisplayState"), c.written);
    EXPECT_EQ(Has(d->main.Calls, "OpenTitleFile(" + target + ")"), c.opened);
    EXPECT_EQ(d->mon->Visible(), c.monitorStays);
    // The still picture is put away whatever the way out.
    EXPECT_EQ(d->mon->pnLoadRefile->Width(), 16);
    EXPECT_EQ(d->mon->pnLoadRefile->Height(), 16);
    // In the "same file" row the switch reports success without opening anything, and the target
    // is the upper-cased path. The window keeps its own spelling, so the two differ, and equality
    // is expected only where a title was really opened.
    EXPECT_EQ(d->main.TitleFile == target, c.result && c.opened);
  }
}

TEST_F(Titles, ATitleOnAReadOnlyDiscIsClosedWithoutWritingItBack)
{
  TestDrives drives(root);
  drives.AddCdrom('D', "DISC", 1234);
  d->ShowOver(titles[0]);
  // Only the path is moved to the disc; the package still holds the demo title loaded by ShowOver.
  // The drive of this path is what makes the difference to the "write fails" row above.
  d->main.TitleFile = "D:\\titles\\one.qvc";
  // The write fails there, as every write to such a disc does.
  d->main.OnWriteTitleFile = [](const AnsiString&) { return false; };
  // No box is expected. Had the switch tried the failing write, it would have ended with the
  // failure message and a false result, as it does for a title on the hard disk.
  ModalResponder r;
  EXPECT_TRUE(d->mon->SwitchTitle(titles[1]));
  EXPECT_FALSE(Has(d->main.Calls, "StoreDisplayState"));
  EXPECT_FALSE(Has(d->main.Calls, "WriteTitleFile(D:\\titles\\one.qvc)"));
  EXPECT_TRUE(Has(d->main.Calls, "CloseCurrentTitle"));
  EXPECT_EQ(d->main.TitleFile, titles[1]);
  EXPECT_TRUE(r.Seen().empty());
}

TEST_F(Titles, TheNewTitleStartsAtItsStoredPhraseAndPlaysMuted)
{
  // The stored row, one past the last, and a running title play list (which starts at 0).
  struct Case {
    AnsiString selIndex;
    bool autoPlay;
    int expected;
  } cases[] = {
      {"2", false, 2}, {"99", false, 0}, {"-1", false, 0}, {"x", false, 0}, {"2", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selIndex + (c.autoPlay ? " auto" : ""));
    Fresh();
    d->ShowOver(titles[0]);
    d->main.AutoPlayTitles = c.autoPlay;
    // The stored row is put into the header after the load, because loading fills the package
    // afresh, and before the opener returns, because the switch reads it next. With "2" row 2 is
    // selected; "99", "-1" and "x" all fall back to row 0.
    d->main.OnOpenTitle = [this, c](const AnsiString& f) {
      const bool read = d->package.LoadFromFile(f, false, 3);
      d->package.SetHeaderValue("SelIndex", c.selIndex);
      d->main.PhraseRows = d->package.Cards.Count();
      return read;
    };
    // Takes down the mute state at the moment of the opening play. Comparing it with a list of one
    // true proves two things: the play was muted, and it was asked for exactly once.
    std::vector<bool> mutedWhilePlaying;
    d->main.OnOpeningPlay = [&] { mutedWhilePlaying.push_back(d->mon->Muted); };
    // The row counts from 0 and the caption from 1, so row 1 of 4 is shown as "2/4".
    d->main.OrderRow = 1;
    d->main.OrderRows = 4;
    ASSERT_TRUE(d->mon->SwitchTitle(titles[1]));
    // Without a third phrase the stored row 2 would itself be out of range, and the first case
    // would prove nothing.
    ASSERT_GT(d->package.Cards.Count(), 2);
    EXPECT_TRUE(Has(d->main.Calls, "SelectPhraseRow(" + std::to_string(c.expected) + ",1)"));
    EXPECT_EQ(d->mon->MainText, d->package.Cards.Item(c.expected).MainText);
    EXPECT_TRUE(Has(d->main.Calls, "OpeningPlay(0)"));
    EXPECT_EQ(mutedWhilePlaying, std::vector<bool>{true});
    EXPECT_FALSE(d->mon->Muted);
    EXPECT_EQ(d->mon->lbMonitor->Caption(), "2/4");
  }
}

TEST_F(Titles, AFailedOpeningPlayEndsTheSwitchOnlyWithoutMedia)
{
  for (const bool mediaOpen : {false, true}) {
    SCOPED_TRACE(mediaOpen ? "media open" : "no media");
    Fresh();
    d->ShowOver(titles[0]);
    TOrvaMediaPlayer player;
    if (mediaOpen) {
      MakeToneWave(root.DriveC() + "/tone.wav", 2000);
      player.SetFileName("C:\\tone.wav");
      player.Open();
      // A device number other than 0 shows that the file is really open, which is the one
      // difference between the two rounds.
      ASSERT_NE(player.DeviceID(), 0u);
    }
    d->main.MainPlayer = &player;
    d->main.DataStateValue = 16;
    d->main.OnOpeningPlay = [] { throw std::runtime_error("no media"); };
    ModalResponder r;
    if (!mediaOpen)
      r.ExpectResult("TMessageForm", mrOk);
    EXPECT_EQ(d->mon->SwitchTitle(titles[1]), mediaOpen);
    EXPECT_TRUE(Has(d->main.Calls, "OpeningPlay(1)"));
    EXPECT_EQ(r.Messages().size(), mediaOpen ? 0u : 1u);
    if (!mediaOpen) {
      EXPECT_EQ(r.Messages()[0], "メディアファイルの読み込みに失敗しました");
    }
    // The mute set for the opening play has to be lifted on the failing path too, or the monitor
    // would stay silent afterwards.
    EXPECT_FALSE(d->mon->Muted);
    // The player ends with this round, but the Desk lives on until the next Fresh or the end of
    // the test, so the pointer is taken back first.
    d->main.MainPlayer = nullptr;
  }
}

TEST_F(Titles, SwitchingWhileHiddenOnlyOpensTheTitle)
{
  // ShowOver is left out on purpose, so the monitor is not on screen. The title is still opened,
  // but no phrase is selected and no play started.
  d->main.TitleFile = titles[0];
  EXPECT_TRUE(d->mon->SwitchTitle(titles[2]));
  EXPECT_EQ(d->main.TitleFile, titles[2]);
  EXPECT_FALSE(Has(d->main.Calls, "OpeningPlay(0)"));
  EXPECT_FALSE(Has(d->main.Calls, "SelectPhraseRow(0,1)"));
}

// The title menu: the disc's folders, the history of other discs, the title list and the recent
// titles, with their letters and limits.
class TitleMenu : public Titles {
protected:
  AnsiString dir = "C:\\t\\";
  TPopupMenu menu{nullptr};

  void SetUp() override
  {
    // The base set-up comes first because it creates the Desk that the next lines fill. A later
    // call of Fresh would drop these settings again.
    Titles::SetUp();
    d->main.TitleFile = dir + "open.qvc";
    WriteTitle(d->main.TitleFile, "Open");
    d->main.DiscCode = "D0";
    d->main.PlayerFolder = dir;
  }
  std::vector<AnsiString> Captions(const TMenuItem* parent) const
  {
    std::vector<AnsiString> out;
    for (int i = 0; i < parent->Count(); ++i)
      out.push_back(parent->Items(i)->Caption());
    return out;
  }
  // The top-level entries after the n-th separator, up to the next one.
  std::vector<const TMenuItem*> Section(int n) const
  {
    // Section 0 lies before the first separator. With all parts present, 1 is the folders, 2 the
    // history, 3 the title list and 4 the recent titles. The pointers belong to the menu and are
    // good only as long as its entries are.
    std::vector<const TMenuItem*> out;
    int lines = 0;
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      const TMenuItem* item = menu.Items()->Items(i);
      if (item->IsLine()) {
        ++lines;
        continue;
      }
      if (lines == n)
        out.push_back(item);
    }
    return out;
  }
};

TEST_F(TitleMenu, FoldersNestWithTheirTitlesAfterTheirSubFolders)
{
  WriteTitle(dir + "a.qvc", "Alpha");
  WriteTitle(dir + "sub\\b.qvc", "Beta");
  // The tree is a flat list whose first number is the depth: "deep" at 2 goes under "sub" at 1,
  // and that under the root at 0. The folder "deep" is not created on the drive, so its entry is
  // expected to be empty.
  d->main.FolderTree = {
      {0, "ホーム", dir}, {1, "sub", dir + "sub\\"}, {2, "deep", dir + "sub\\deep\\"}};
  d->mon->FillTitleMenu(&menu);
  EXPECT_EQ(menu.Items()->Items(0)->Caption(), "もくじ");
  const std::vector<const TMenuItem*> folders = Section(1);
  ASSERT_EQ(folders.size(), 1u);
  const TMenuItem* home = folders[0];
  EXPECT_EQ(home->Caption(), "ホーム");
  EXPECT_EQ(home->ImageIndex(), 154);
  EXPECT_EQ(Captions(home), (std::vector<AnsiString>{"sub", "Alpha", "Open"}));
  const TMenuItem* sub = home->Items(0);
  EXPECT_EQ(Captions(sub), (std::vector<AnsiString>{"deep", "Beta"}));
  EXPECT_EQ(sub->Items(1)->Hint(), dir + "sub\\b.qvc");
  EXPECT_EQ(sub->Items(1)->ImageIndex(), 31);
  EXPECT_EQ(sub->Items(0)->Count(), 0);
}

TEST_F(TitleMenu, HistoryListAndRecentSectionsWithTheirLettersAndLimits)
{
  // History: entry 0 is the title open now; entries of this disc and missing files are left out;
  // entries beyond the tenth are not offered.
  for (int i = 0; i < 13; ++i) {
    const AnsiString file = dir + "h" + std::to_string(i) + ".qvc";
    if (i != 3)
      WriteTitle(file, "H" + std::to_string(i));
    d->main.History.push_back(
        {i == 2 ? "D0" : "D1", "\\Discs\\Other" + std::to_string(i) + "\\", file, i != 5});
  }
  // The title list: its focused row, the open title (left out) and a missing file.
  WriteTitle(dir + "l1.qvc", "L1");
  WriteTitle(dir + "l2.qvc", "L2");
  // Letters go to offered entries only, unlike the digits of the history. Rows 0 and 3 become A
  // and B, with nothing kept for the two left out between them. Row 3 has the focus and therefore
  // a different picture.
  d->main.TitleRows = {dir + "l1.qvc", d->main.TitleFile, dir + "gone.qvc", dir + "l2.qvc"};
  d->main.FocusedTitleRow = 3;
  // The recent titles, stored relative: the open one, one of the list (left out), then twelve.
  d->main.RecentTitles = {"open.qvc", "l1.qvc"};
  for (int i = 0; i < 12; ++i) {
    WriteTitle(dir + "r" + std::to_string(i) + ".qvc", "R" + std::to_string(i));
    d->main.RecentTitles.push_back("r" + std::to_string(i) + ".qvc");
  }
  d->mon->FillTitleMenu(&menu);

  const std::vector<const TMenuItem*> history = Section(2);
  std::vector<AnsiString> captions;
  for (const TMenuItem* item : history)
    captions.push_back(item->Caption());
  EXPECT_EQ(captions,
            (std::vector<AnsiString>{"&0 [ Other1 ]  H1", "&3 [ Other4 ]  H4", "&4 [ Other5 ]  H5",
                                     "&5 [ Other6 ]  H6", "&6 [ Other7 ]  H7", "&7 [ Other8 ]  H8",
                                     "&8 [ Other9 ]  H9", "&9 [ Other10 ]  H10"}));
  EXPECT_EQ(history[0]->Tag(), 1);
  EXPECT_EQ(history[0]->ImageIndex(), 28);
  EXPECT_FALSE(history[2]->Enabled());
  EXPECT_TRUE(history[1]->Enabled());

  const std::vector<const TMenuItem*> list = Section(3);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->Caption(), "&A L1");
  EXPECT_EQ(list[0]->ImageIndex(), 33);
  EXPECT_EQ(list[1]->Caption(), "&B L2");
  EXPECT_EQ(list[1]->ImageIndex(), 92);
  EXPECT_EQ(list[1]->Hint(), dir + "l2.qvc");

  // Ten recent titles lettered on from C; the eleventh is not listed.
  const std::vector<const TMenuItem*> recent = Section(4);
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent[0]->Caption(), "&C R0");
  // A recent entry keeps its relative name as the hint, whereas a list entry holds the full path.
  // The Tag of 2 agrees with the place of r0 in RecentTitles, behind the two that are left out.
  EXPECT_EQ(recent[0]->Hint(), "r0.qvc");
  EXPECT_EQ(recent[0]->Tag(), 2);
  EXPECT_EQ(recent[0]->ImageIndex(), 34);
  EXPECT_EQ(recent[9]->Caption(), "&L R9");
}

TEST_F(TitleMenu, TheLettersEndAtZ)
{
  // The list stops at 20 of its 22 rows, A to T. Six letters remain, U to Z, so only six of the
  // eight recent titles are offered although that section can hold ten.
  for (int i = 0; i < 22; ++i) {
    const AnsiString file = dir + "l" + std::to_string(i) + ".qvc";
    WriteTitle(file, "L" + std::to_string(i));
    d->main.TitleRows.push_back(file);
  }
  // With no title open the first recent entry counts, and entry 1 has its own picture.
  d->main.TitleFile.clear();
  for (int i = 0; i < 8; ++i) {
    WriteTitle(dir + "r" + std::to_string(i) + ".qvc", "R" + std::to_string(i));
    d->main.RecentTitles.push_back("r" + std::to_string(i) + ".qvc");
  }
  d->mon->FillTitleMenu(&menu);
  const std::vector<const TMenuItem*> list = Section(3);
  ASSERT_EQ(list.size(), 20u);
  EXPECT_EQ(list[19]->Caption(), "&T L19");
  const std::vector<const TMenuItem*> recent = Section(4);
  ASSERT_EQ(recent.size(), 6u);
  EXPECT_EQ(recent[0]->Caption(), "&U R0");
  EXPECT_EQ(recent[1]->ImageIndex(), 156);
  EXPECT_EQ(recent[5]->Caption(), "&Z R5");
}

TEST_F(TitleMenu, ChoosingEntriesSwitchesOrOpensTheHistory)
{
  d->ShowOver(titles[0]);
  // Recent titles are stored relative to this folder, so it has to move from the fixture's own
  // folder to that of the demo titles.
  d->main.PlayerFolder = ExtractFilePath(titles[0]);
  d->main.RecentTitles = {ExtractFileName(titles[0]), ExtractFileName(titles[2])};
  d->main.History = {{"D1", "x", titles[0], true}, {"D1", "\\Discs\\Far\\", titles[1], true}};
  d->main.DiscCode = "D0";
  d->mon->FillTitleMenu(&menu);
  // With no list entries the list section has no separator of its own.
  const std::vector<const TMenuItem*> recent = Section(3);
  ASSERT_EQ(recent.size(), 1u);
  // A recent entry switches the monitor directly. The menu is not filled again afterwards, so the
  // history section read below still reflects the title that was open before this click.
  const_cast<TMenuItem*>(recent[0])->Click();
  EXPECT_EQ(d->main.TitleFile, titles[2]);
  const std::vector<const TMenuItem*> history = Section(2);
  ASSERT_EQ(history.size(), 1u);
  const_cast<TMenuItem*>(history[0])->Click();
  // History entry 0 is the open title and is left out, so the one entry offered is index 1. It is
  // handed to the main window by that index.
  EXPECT_TRUE(Has(d->main.Calls, "OpenHistoryEntry(1)"));
}

TEST_F(Titles, TheTitleMenuIsRefusedWhilePlaying)
{
  d->ShowOver(titles[0]);
  EXPECT_TRUE(d->mon->sbTitlePlay->Visible());
  d->mon->SetPlayState(4);
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  d->mon->sbTitlePlay->Click();
  EXPECT_EQ(r.Messages(), std::vector<AnsiString>{"再生中は使えません"});
}

TEST_F(Titles, PreviousTitleLinkPageAndTitlePlayList)
{
  d->ShowOver(titles[0]);
  d->main.PlayerFolder = ExtractFilePath(titles[0]);
  // The previous title: only in plain listening, from the second recent entry.
  d->main.RecentTitles = {ExtractFileName(titles[0]), ExtractFileName(titles[2])};
  // In mode 6 the button must leave the title alone. The same click in mode 1 then shows that the
  // recent list itself was good.
  d->main.UsingModeValue = 6;
  d->mon->acLoadRefile->Execute();
  EXPECT_EQ(d->main.TitleFile, titles[0]);
  d->main.UsingModeValue = 1;
  d->mon->acLoadRefile->Execute();
  EXPECT_EQ(d->main.TitleFile, titles[2]);

  // A related page that resolves to nothing is named as not found and opens nothing.
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    d->mon->sbJumpToLinkPage->Click();
    EXPECT_EQ(r.Messages(), std::vector<AnsiString>{"関連ファイルが見つかりません"});
    EXPECT_EQ(d->main.TitleFile, titles[2]);
  }
  d->main.LinkPage = titles[1];
  d->mon->sbJumpToLinkPage->Click();
  EXPECT_EQ(d->main.TitleFile, titles[1]);

  // The title play list's menu names each title and checks the one shown.
  d->main.TitlePlayList = {titles[0], titles[2]};
  d->main.TitlePlayIndex = 1;
  TPopupMenu list(nullptr);
  d->mon->FillTitlePlayMenu(&list);
  ASSERT_EQ(list.Items()->Count(), 2);
  // The expected caption is read from the title file itself, so the check does not depend on the
  // demo disc's wording.
  TPlayPackage third;
  ASSERT_TRUE(third.LoadFromFile(titles[2], false, 3));
  EXPECT_EQ(list.Items()->Items(1)->Caption(), third.GetHeaderValue("VolFileTitle"));
  EXPECT_TRUE(list.Items()->Items(1)->Checked());
  EXPECT_FALSE(list.Items()->Items(0)->Checked());
  list.Items()->Items(1)->Click();
  EXPECT_TRUE(Has(d->main.Calls, "GoToTitlePlayEntry(1)"));
  // The entry in the main window's play list switches by its index.
  d->main.Calls.clear();
  EXPECT_TRUE(d->mon->SwitchTitle(0));
  EXPECT_EQ(d->main.TitleFile, titles[0]);
  // The play list has two entries, so index 2 is one past the end and is refused.
  EXPECT_FALSE(d->mon->SwitchTitle(2));
}

TEST_F(Titles, MemoHelpAndRepeatButtons)
{
  d->ShowOver(titles[0]);
  // No anchor: nothing; one: opened at once; several: a menu with blanks for "_".
  d->mon->sbTitleMemoOpen->Click();
  EXPECT_TRUE(CallsOf(d->main.Calls, "OpenTitleMemoAt").empty());
  d->main.MemoAnchors = {"first_part"};
  d->mon->sbTitleMemoOpen->Click();
  EXPECT_EQ(CallsOf(d->main.Calls, "OpenTitleMemoAt"),
            std::vector<std::string>{"OpenTitleMemoAt(0)"});
  d->main.MemoAnchors = {"first_part", "second_part_two"};
  std::vector<AnsiString> shown;
  ModalResponder r;
  // The callback receives the popup in place of the user and returns the entry to choose. The
  // second one has index 1, hence OpenTitleMemoAt(1); the last call is compared because the
  // earlier OpenTitleMemoAt(0) is still in the log.
  r.ExpectPopup([&](TPopupMenu& m) {
    for (int i = 0; i < m.Items()->Count(); ++i)
      shown.push_back(m.Items()->Items(i)->Caption());
    return m.Items()->Items(1);
  });
  d->mon->sbTitleMemoOpen->Click();
  EXPECT_EQ(shown, (std::vector<AnsiString>{"first part", "second part two"}));
  EXPECT_EQ(CallsOf(d->main.Calls, "OpenTitleMemoAt").back(), "OpenTitleMemoAt(1)");

  d->main.UsingModeValue = 7;
  d->mon->sbHelp->Click();
  EXPECT_TRUE(Has(d->main.Calls, "ShowUsingModeHelp(7)"));
  d->mon->sbHelpDic->Click();
  EXPECT_TRUE(Has(d->main.Calls, "OpenHelpPage(meritindex.html)"));
  d->mon->miManual->Click();
  EXPECT_TRUE(Has(d->main.Calls, "OpenHelpPage(operateindex.html)"));

  d->mon->tbRepeatThisTitle->Click();
  d->mon->tbRepeatThisTitle->Click();
  EXPECT_EQ(CallsOf(d->main.Calls, "SetRepeatTitle"),
            (std::vector<std::string>{"SetRepeatTitle(1)", "SetRepeatTitle(0)"}));
}

}  // namespace
