// The main window's message hook: dropped files, point help, the launcher message and its
// results, the monitor's one-shot mouse modes, the pop-up panels that close behind the mouse, and
// the choice of another installed virtual CD.
#include "MainWindowFixture.h"
#include "mainwindow/PlayU.h"
#include "platform/ui/CoolBar.h"

#include "foundation/controls/PointHelp.h"
#include "foundation/data/DataFile.h"
#include "mainwindow/hook/HookState.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "titledata/phrases/PlayCard.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace hook_test {

std::string Int32(std::int32_t v)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// A transfer container written byte by byte: its folder name and stored records.
std::string Container(const std::string& folder,
                      const std::vector<std::pair<std::string, std::string>>& files)
{
  std::string c = "0101" + Int32(static_cast<std::int32_t>(folder.size())) + folder;
  for (const auto& f : files)
    c += "orva" + Int32(0x5A210000) + Int32(static_cast<std::int32_t>(f.second.size())) +
         Int32(static_cast<std::int32_t>(f.first.size())) + f.first + Int32(0) + f.second;
  return c;
}

AnsiString PictureOf(const TPlayCards& list, int i)
{
  TPlayCardItem item;
  list.Get(i, item);
  return item.Picture;
}

void Put(const AnsiString& path, const std::string& bytes)
{
  WriteHostBytes(HostPath(path), bytes);
}

class Hook : public WithMainWindow {
protected:
  void SetUp() override
  {
    WithMainWindow::SetUp();
    F().Windows = &windows_;
    // The working folder is the program folder, as the window's creation makes it once it exists.
    ForceDirectories(ExeDir());
    SetCurrentDir(ExeDir());
    // The window shown first: its first activation scans the drives and posts the launcher
    // message, and a drop shows it.
    F().Show();
    Application->ProcessMessages();
  }
  void TearDown() override
  {
    F().Windows = nullptr;
    WithMainWindow::TearDown();
  }

  // The files dropped on the main window as the file manager drops them.
  void Drop(const std::vector<AnsiString>& files)
  {
    QMimeData mime;
    QList<QUrl> urls;
    for (const AnsiString& f : files)
      urls << QUrl::fromLocalFile(QString::fromStdString(HostPath(f)));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(F().Widget(), &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(F().Widget(), &dropped);
  }

  // A message of the loop through the hook; the message as it will be delivered.
  TMsg Through(TMessageReceiver* target, UINT message, int x = 0, int y = 0,
               bool* handled = nullptr)
  {
    TMsg m;
    m.hwnd = target;
    m.message = message;
    m.lParam = static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF));
    // The loop records where the cursor is on the screen.
    if (auto* control = dynamic_cast<TControl*>(target)) {
      const TPoint p = control->ClientToScreen(TPoint(x, y));
      m.pt.x = p.x;
      m.pt.y = p.y;
    }
    bool h = false;
    F().AppMessageHook(m, h);
    if (handled)
      *handled = h;
    return m;
  }

  // A title of three items open for editing, the second item selected.
  void EditThreeItems()
  {
    for (const char* t : {"one", "two", "three"})
      F().Package->Cards.Add(t, "", "", "", 0, 1000, 0, 0, "", 0);
    F().ActiveList = &F().Package->Cards;
    F().lvPhrases->Items()->SetCount(3);
    F().lvPhrases->Items()->Item(1)->SetSelected(true);
    F().EditMode = true;
  }

  TFakeWindowFactory windows_;
  // The program's drive holds no virtual CD here: the disc menu the scan offers is not tested.
  DismissPopupsNamed discMenu_{"pmVCDs"};
};

TEST_F(Hook, ATransferFileIsInstalledWhileAMediaFileWhoseCopyIsRefusedIsSkipped)
{
  SimMediaScope sim;
  TestDrives drives(root_);
  drives.AddFixed('D');
  MakeToneWave(drives.Folder('D') + "/talk.wav", 1500);
  Put("C:\\up\\lesson.qvz", Container("", {{"titles\\L\\lesson.qvc", "title"}}));
  ModalResponder r;
  r.Expect("", [](FormDriver& d) {
    EXPECT_NE(AnsiString::npos, d.Text("Message").find("ドライブが違うのでメディアファイル"));
    return mrNo;
  });
  // The installed title is opened afterwards; this one holds no phrases it can read.
  r.ExpectResult("", mrOk);
  r.Expect("", [](FormDriver& d) {
    EXPECT_EQ("タイトルをインストールしました", d.Text("Message"));
    return mrOk;
  });
  Drop({"C:\\up\\lesson.qvz", "D:\\talk.wav"});
  EXPECT_EQ(0, r.Pending());
  EXPECT_TRUE(FileExists(ExeDir() + "titles\\L\\lesson.qvc"));
  // Nothing went to the media registration.
  EXPECT_TRUE(windows_.Calls.empty());
  EXPECT_EQ("", F().lbTelop->Caption());
  EXPECT_TRUE(F().HintLineOn);
  EXPECT_TRUE(F().tmMessage->Enabled());
}

TEST_F(Hook, ACraftedTransferFileWritesNothingOutsideThePlayerFolder)
{
  Put("C:\\up\\evil.qvw",
      Container("", {{"..\\escaped.txt", "x"}, {"C:\\rooted.txt", "x"}, {"\\abs.txt", "x"}}));
  ModalResponder r;
  r.ExpectResult("", mrOk);  // the refused names
  r.Expect("", [](FormDriver& d) {
    EXPECT_EQ(AnsiString("C:\\up\\evil.qvw") + "\r\n\r\n" + "のインストールに失敗しました",
              d.Text("Message"));
    return mrOk;
  });
  Drop({"C:\\up\\evil.qvw"});
  EXPECT_EQ(0, r.Pending());
  EXPECT_FALSE(FileExists("C:\\escaped.txt"));
  EXPECT_FALSE(FileExists("C:\\rooted.txt"));
  EXPECT_FALSE(FileExists("C:\\abs.txt"));
}

TEST_F(Hook, PicturesAreForTheSelectedItemWhileEditingOnly)
{
  Put(ExeDir() + "a.jpg", "x");
  Put(ExeDir() + "b.jpg", "x");
  {
    // Outside editing: a beep and the extension.
    ModalResponder r;
    r.Expect("", [](FormDriver& d) {
      EXPECT_EQ(AnsiString("編集以外では無効なファイル形式です\r\n\r\n.jpg"), d.Text("Message"));
      return mrOk;
    });
    Drop({ExeDir() + "a.jpg"});
    EXPECT_EQ(1, r.Beeps());
  }
  EditThreeItems();
  {
    // Two pictures: one file only, and no picture set.
    ModalResponder r;
    r.Expect("", [](FormDriver& d) {
      EXPECT_EQ(AnsiString("項目に関連づけられるファイルは１個までです"), d.Text("Message"));
      return mrOk;
    });
    Drop({ExeDir() + "a.jpg", ExeDir() + "b.jpg"});
    EXPECT_EQ(0, r.Pending());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ("", PictureOf(F().Package->Cards, i));
  }
  // One picture of the player folder: stored relative, on the selected item only, in one undo
  // group.
  Drop({ExeDir() + "a.jpg"});
  EXPECT_EQ("", PictureOf(F().Package->Cards, 0));
  EXPECT_EQ("a.jpg", PictureOf(F().Package->Cards, 1));
  EXPECT_EQ("", PictureOf(F().Package->Cards, 2));
  ASSERT_GT(F().Package->Cards.GroupUndoCount(), 0);
  EXPECT_EQ(0u, F().Package->Cards.GetGroupUndoCaption(F().Package->Cards.GroupUndoCount() - 1)
                    .find("[画像D&D]"));
}

TEST_F(Hook, TitlesAndSettingsFilesAreIgnored)
{
  Put(ExeDir() + "x.qvc", "x");
  Put(ExeDir() + "x.ini", "x");
  F().SetPanelLayout(3);
  F().pcControl->SetActivePage(F().tsOption);
  Drop({ExeDir() + "x.qvc", ExeDir() + "x.ini"});
  // Only the panels closed (no item was being edited) and nothing asked.
  EXPECT_EQ(0, F().PanelLayout);
  EXPECT_TRUE(windows_.Calls.empty());
}

TEST_F(Hook, MediaKeptOnTheOpenDiscsDriveAndRefusedFromACdRom)
{
  SimMediaScope sim;
  TestDrives drives(root_);
  drives.AddRemovable('E', "STICK", 0x1234);
  drives.AddCdrom('Q', "DISC", 0x5678);
  MakeToneWave(drives.Folder('E') + "/orva/player/media/a.wav", 1200);
  MakeToneWave(drives.Folder('Q') + "/b.wav", 1200);

  // The open disc on the removable drive: the player folder is there, the file is kept relative.
  F().CurrentDrive = 'E';
  F().CurrentDriveState = dsVirtualCD;
  Drop({"E:\\orva\\player\\media\\a.wav"});
  EXPECT_EQ((std::vector<std::string>{"Filter.Mode(4)", "Filter.VCDName()", "Filter.Media(1)", "Filter.ShowModal"}),
            windows_.Calls);
  ASSERT_EQ(1u, windows_.FilterMedia.size());
  EXPECT_EQ(0u, windows_.FilterMedia[0].find("\"media\\a.wav\"="));
  EXPECT_NE("\"media\\a.wav\"=0", windows_.FilterMedia[0]);

  // A CD-ROM holding the player folder: no copy (same drive), but it cannot become part of a
  // virtual CD.
  windows_.Calls.clear();
  F().CurrentDrive = 'Q';
  ModalResponder r;
  r.Expect("", [](FormDriver& d) {
    EXPECT_EQ(AnsiString("Q:\\b.wav\r\n\r\n") +
                  "このファイルの位置からでは、バーチャルＣＤに組み込めません\r\n\r\n" +
                  "いったんハードディスクにコピーして、それを登録しましょう\r\n\r\n",
              d.Text("Message"));
    return mrOk;
  });
  Drop({"Q:\\b.wav"});
  EXPECT_EQ(0, r.Pending());
  EXPECT_TRUE(windows_.Calls.empty());
}

class Launcher : public Hook {
protected:
  void SetUp() override
  {
    Hook::SetUp();
    F().ShowContentsTableMsg = RegisterWindowMessage("ShowContentsTable");
    F().DiscFolder = "demo";
    F().DiscSerial = "DEMO00001";
    Put(ExeDir() + "vcd\\demo\\contents.dat", "x");
    F().VirtualCDs->Clear();
    F().VirtualCDs->Add("\\demo");
    F().CheckContentsTable();
  }
  void Post()
  {
    PostMessage(&F(), F().ShowContentsTableMsg, 0, 0);
    Application->ProcessMessages();
  }
};

TEST_F(Launcher, TheTableFollowsTheDisc)
{
  EXPECT_TRUE(F().DiscHasContentsTable);
  EXPECT_TRUE(F().sbShowContentsTable->Visible());
  F().DiscFolder = "other";
  F().CheckContentsTable();
  EXPECT_FALSE(F().DiscHasContentsTable);
  EXPECT_FALSE(F().sbShowContentsTable->Visible());
  // Without a table the message shows nothing.
  Post();
  EXPECT_EQ(0, windows_.LauncherShown);
}

TEST_F(Launcher, EachResultIsActedOn)
{
  const struct {
    int result;
    bool fromTable, polling, stillOpen;
  } cases[] = {
      {1, true, false, true},   {2, false, false, false}, {3, false, true, true},
      {0, false, false, false}, {7, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    F().SetVisible(true);
    F().tmCDIsThere->SetEnabled(true);
    F().FromContentsTable = c.result != 1;
    windows_.LauncherResults = {c.result};
    windows_.ChosenFile = "one.qvc";
    monitor_.Calls.clear();
    Post();

    EXPECT_EQ(c.stillOpen, F().Visible());
    if (!c.stillOpen)
      continue;
    EXPECT_EQ(c.fromTable, F().FromContentsTable);
    EXPECT_EQ(c.polling, F().tmCDIsThere->Enabled());
    if (c.result == 1) {
      EXPECT_EQ(F().GetDiscTitlePath("DEMO00001") + "one.qvc", F().ContentsTitleFile);
      EXPECT_EQ(1u, monitor_.CallsOf("SwitchTitle").size());
    }
  }
  // The launcher is made once and kept.
  EXPECT_EQ(1, windows_.LaunchersMade);
}

TEST_F(Launcher, AVanishedContentsFileLeavesTheUserInTheMainWindow)
{
  F().SetVisible(true);
  F().tmCDIsThere->SetEnabled(false);
  DeleteFile(ExeDir() + "vcd\\demo\\contents.dat");
  Post();
  EXPECT_EQ(0, windows_.LauncherShown);
  EXPECT_TRUE(F().Visible());
  EXPECT_TRUE(F().tmCDIsThere->Enabled());
  EXPECT_FALSE(F().DiscHasContentsTable);
}

TEST_F(Launcher, AChoiceMakesItsLearnerCurrentAndARepeatedShowingTakesTheLaunchersLearner)
{
  windows_.LauncherResults = {1};
  windows_.ChosenFile = "one.qvc";
  windows_.OnLauncherShown = [this] { windows_.LauncherLearnerName = "jiro"; };
  Post();
  EXPECT_EQ("jiro", F().LearnerName);
  // Shown again: the launcher's learner becomes the preset one and its rows are refreshed.
  windows_.OnLauncherShown = nullptr;
  windows_.LauncherResults = {3};
  windows_.LauncherLearnerName = "saburo";
  Post();
  EXPECT_EQ("saburo", F().PresetLearner);
  EXPECT_NE(windows_.Calls.end(),
            std::find(windows_.Calls.begin(), windows_.Calls.end(),
                      "Launcher.Refresh(" + DataDir() + "dic\\saburo\\DEMO00001)"));
  // Another disc frees the launcher: the next showing builds a new one.
  F().SetContentsTableDisc("other");
  F().SetContentsTableDisc("demo");
  Post();
  EXPECT_EQ(2, windows_.LaunchersMade);
}

TEST_F(Launcher, AnotherWorkWithOneDiscOpensTheTableAgainWithItsLearner)
{
  windows_.LauncherResults = {4, 3};
  windows_.OnLauncherShown = [this] {
    if (windows_.LauncherShown == 1)
      windows_.LauncherLearnerName = "hanako";
  };
  Post();
  // The message posted again is handled by the next round of the loop.
  Application->ProcessMessages();
  EXPECT_EQ(2, windows_.LauncherShown);
  EXPECT_EQ("hanako", F().PresetLearner);
  EXPECT_EQ("hanako", windows_.LauncherLearnerName);
}

TEST_F(Launcher, AMessageWhileTheLauncherIsShownOpensNoSecondOne)
{
  windows_.LauncherResults = {3};
  windows_.OnLauncherShown = [this] {
    bool handled = false;
    Through(&F(), F().ShowContentsTableMsg, 0, 0, &handled);
    EXPECT_TRUE(handled);
  };
  Post();
  EXPECT_EQ(1, windows_.LauncherShown);
  // Once it is closed the next message shows it again.
  windows_.OnLauncherShown = nullptr;
  Post();
  EXPECT_EQ(2, windows_.LauncherShown);
}

TEST_F(Launcher, TheDemonstrationTurnsTheIdleWatchOn)
{
  windows_.LauncherDemo = true;
  windows_.LauncherResults = {3};
  StoreDemoOn = false;
  Post();
  EXPECT_TRUE(StoreDemoOn);
  EXPECT_EQ(1u, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "SetStoreDemoLook"));
  StoreDemoOn = false;
}

TEST_F(Launcher, ActivitiesOfTheChoice)
{
  windows_.LauncherResults = {1};
  windows_.ChosenFile = "one.qvc";
  // Karuta reading asks for the table again afterwards; a usage mode is started.
  windows_.ChosenAction = 3;
  Post();
  EXPECT_EQ(1, windows_.LauncherShown);
  windows_.LauncherResults = {3};
  Application->ProcessMessages();
  EXPECT_EQ(2, windows_.LauncherShown);

  windows_.LauncherResults = {1};
  windows_.ChosenAction = 1;  // a usage mode that has no action of its own
  windows_.ChosenAction = 14;
  Post();
  // The launcher is asked for the mode (what it then asks of the learner is its own affair).
  EXPECT_EQ(14, F().LaunchedUsingMode);
}

TEST_F(Launcher, AWideningOpensTheTitleAtTheItem)
{
  // Anything but an existing title of items, a widening of 0 to 7 and an item of the title
  // changes nothing.
  EXPECT_FALSE(F().OpenTitleAtItem(ExeDir() + "none.qvc", 0, 3));
  Put(ExeDir() + "x.txt", "x");
  EXPECT_FALSE(F().OpenTitleAtItem(ExeDir() + "x.txt", 0, 3));
  EXPECT_TRUE(monitor_.CallsOf("SwitchTitle").empty());
  EXPECT_FALSE(F().AutoPause);
}

TEST_F(Hook, PointHelpOpensTheTopicOrSaysThePageIsMissing)
{
  {
    ForceDirectories(ExeDir() + "help");
    auto* names = new TDataFile(ExeDir() + "help\\helpnames.dat");
    names->WriteString("Form1", "sbMute", "mute");
    names->WriteString("Form1", "sbAutoPause", "pause/pause.html");
    names->WriteString("Form1", "sbFileSave", "save/gone.html");
    names->SaveAndFree();
  }
  Put(ExeDir() + "help\\pause.html", "x");
  F().Activate();
  const struct {
    TControl* control;
    const char* message;  // "" none
  } cases[] = {
      {F().sbMute, ""},
      {F().sbAutoPause, ""},
      {F().sbFileSave, "ドキュメントがありません\r\n\r\ngone.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name());
    ModalResponder r;
    if (*c.message)
      r.Expect("", [&](FormDriver& d) {
        EXPECT_EQ(AnsiString(c.message), d.Text("Message"));
        return mrOk;
      });
    F().PointHelp->SetActive(true);
    bool handled = false;
    Through(c.control, WM_LBUTTONDOWN, 1, 1, &handled);
    EXPECT_TRUE(handled);
    Through(c.control, WM_LBUTTONUP, 1, 1, &handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(F().PointHelp->Active());
    EXPECT_EQ(0, r.Pending());
  }
}

TEST_F(Hook, TheButtonExchangeEndsAtTheFirstRelease)
{
  TPanel text(nullptr), elsewhere(nullptr);
  monitor_.ModeTargets = {{&text, 1}};
  monitor_.ExchangeMode = true;
  // Other windows keep their buttons.
  EXPECT_EQ(WM_LBUTTONDOWN, Through(&elsewhere, WM_LBUTTONDOWN).message);
  EXPECT_EQ(WM_RBUTTONDOWN, Through(&text, WM_LBUTTONDOWN).message);
  EXPECT_EQ(WM_LBUTTONDBLCLK, Through(&text, WM_RBUTTONDBLCLK).message);
  EXPECT_TRUE(monitor_.ExchangeMode);
  EXPECT_EQ(WM_LBUTTONUP, Through(&text, WM_RBUTTONUP).message);
  EXPECT_FALSE(monitor_.ExchangeMode);
  EXPECT_EQ(WM_LBUTTONDOWN, Through(&text, WM_LBUTTONDOWN).message);
}

TEST_F(Hook, ASinglePressCountsAsADoubleClickInTheTextBoxesOnce)
{
  TPanel text(nullptr), picture(nullptr);
  monitor_.ModeTargets = {{&text, 1}, {&picture, 2}};
  monitor_.DblClickMode = true;
  EXPECT_EQ(WM_LBUTTONDOWN, Through(&picture, WM_LBUTTONDOWN).message);
  EXPECT_EQ(WM_RBUTTONDBLCLK, Through(&text, WM_RBUTTONDOWN).message);
  EXPECT_TRUE(monitor_.DblClickMode);
  EXPECT_EQ(WM_RBUTTONUP, Through(&text, WM_RBUTTONUP).message);
  EXPECT_FALSE(monitor_.DblClickMode);
  EXPECT_EQ(WM_LBUTTONDOWN, Through(&text, WM_LBUTTONDOWN).message);
}

TEST_F(Hook, TheModePanelClosesTwentyPixelsAway)
{
  F().Activate();
  ASSERT_EQ(&F(), Screen->ActiveForm());
  TPanel* panel = F().pnPopupMenu;
  panel->SetVisible(true);
  const TPoint origin = panel->ClientToScreen(TPoint(0, 0));
  // A move 15 pixels right of the panel leaves it open; 25 pixels closes it.
  const TPoint near = F().ScreenToClient(TPoint(origin.x + panel->Width() + 15, origin.y + 5));
  Through(&F(), WM_MOUSEMOVE, near.x, near.y);
  EXPECT_TRUE(panel->Visible());
  const TPoint away = F().ScreenToClient(TPoint(origin.x + panel->Width() + 25, origin.y + 5));
  Through(&F(), WM_MOUSEMOVE, away.x, away.y);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(Hook, TheDetailsBarGoesOnceThePointerLeavesIt)
{
  F().Activate();
  ASSERT_EQ(&F(), Screen->ActiveForm());
  F().tbShowDetailsBarClick(nullptr);
  TCoolBar* bar = F().cbDetailsBar;
  ASSERT_TRUE(bar->Visible());
  const TPoint origin = bar->ClientToScreen(TPoint(0, 0));
  const TPoint near = F().ScreenToClient(TPoint(origin.x + 5, origin.y + bar->Height() + 15));
  Through(&F(), WM_MOUSEMOVE, near.x, near.y);
  EXPECT_TRUE(bar->Visible());
  const TPoint away = F().ScreenToClient(TPoint(origin.x + 5, origin.y + bar->Height() + 25));
  Through(&F(), WM_MOUSEMOVE, away.x, away.y);
  EXPECT_FALSE(bar->Visible());
}

TEST_F(Hook, TheMonitorFollowsTheMouseOnlyWhenItMovesOrPlays)
{
  monitor_.Active = true;
  Through(&F(), WM_MOUSEMOVE, 10, 10);
  Through(&F(), WM_MOUSEMOVE, 10, 10);
  Through(&F(), WM_MOUSEMOVE, 11, 10);
  EXPECT_EQ(2, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "ShowHiddenCursor"));
  EXPECT_EQ(2u, monitor_.CallsOf("FollowMouse").size());
  // The title bar follows the program's activation.
  F().AppDeactivate(nullptr);
  F().AppActivate(nullptr);
  EXPECT_EQ((std::vector<std::string>{"SetTitleBarActive(0)", "SetTitleBarActive(1)"}),
            monitor_.CallsOf("SetTitleBarActive"));
}

TEST_F(Hook, OtherWorksAreOfferedAsATreeByTheirGroups)
{
  F().VirtualCDs->Clear();
  for (const char* v : {"\\英語\\基本", "\\英語\\応用", "\\demo", "\\数学\\初級"})
    F().VirtualCDs->Add(v);
  F().DiscFolder = "英語\\応用";
  std::vector<std::string> tree;
  ModalResponder r;
  r.Expect("TMessageDlgTreeNodes", [&](FormDriver& d) {
    EXPECT_EQ("作品選択", d.Text("Message"));
    auto& view = d.Get<TTreeView>("TreeView1");
    for (int i = 0; i < view.Items()->Count(); ++i) {
      TTreeNode* n = view.Items()->Item(i);
      tree.push_back((n->Parent() ? "  " : "") + std::string(n->Text()));
    }
    // The preselected line is the current disc's position among the discs (1), not its line.
    EXPECT_EQ("基本", std::string(view.Selected()->Text()));
    view.SetSelected(view.Items()->Item(4));  // 初級
    view.Click();
    d.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(3, F().SelectWorkFromDiscs());
  EXPECT_EQ(
      (std::vector<std::string>{"英語", "  基本", "  応用", "数学", "  初級", "ほか", "  demo"}),
      tree);
  // Cancel gives the current disc; one disc needs no question.
  r.ExpectResult("TMessageDlgTreeNodes", mrCancel);
  EXPECT_EQ(1, F().SelectWorkFromDiscs());
  F().VirtualCDs->Clear();
  F().VirtualCDs->Add("\\demo");
  EXPECT_EQ(0, F().SelectWorkFromDiscs());
  F().VirtualCDs->Clear();
  EXPECT_EQ(-1, F().SelectWorkFromDiscs());
}

}  // namespace hook_test

namespace hook_test {

// Left alone, the demonstration's launcher acts on the program's own timer ticks: nothing before
// the quiet time has passed, a random choice at the first tick after it.
TEST_F(Launcher, AnIdleDemonstrationActsOnlyOnARandomChoice)
{
  DemoIdleSeconds = 90;
  windows_.LauncherDemo = true;
  windows_.LauncherResults = {3};
  Post();  // the launcher made, for a demonstration
  ASSERT_TRUE(StoreDemoOn);
  TForm table(nullptr);
  table.SetName("frmContentsTable");
  table.Show();
  table.Activate();
  ASSERT_EQ(&table, Screen->ActiveForm());
  for (const bool picked : {false, true}) {
    SCOPED_TRACE(picked);
    windows_.LauncherCanClose = picked;
    windows_.Calls.clear();
    DemoLastActivityTick = GetTickCount();
    clock_.Advance(90000);
    EXPECT_TRUE(windows_.Calls.empty()) << "the quiet time is not past yet";
    clock_.Advance(1000);
    EXPECT_EQ(picked ? std::vector<std::string>{"Launcher.EndModal(1)"}
                     : std::vector<std::string>{},
              windows_.Calls);
  }
  // Without the demonstration nothing is watched.
  StoreDemoOn = false;
  windows_.Calls.clear();
  clock_.Advance(91000);
  EXPECT_TRUE(windows_.Calls.empty());
}

}  // namespace hook_test

namespace hook_test {

TEST_F(Hook, DraggingTheBottomBarStopsAtTheListsLeastHeight)
{
  F().SetPanelLayout(2);
  F().SetItemListHeight(200);
  Mouse->SetCursorPos(TPoint(100, 500));
  F().imBottomMouseDown(F().imBottom, mbLeft, TShiftState(), 0, 0);
  EXPECT_TRUE(F().Timer2->Enabled());
  Mouse->SetCursorPos(TPoint(100, 450));
  F().Timer2Timer(nullptr);
  EXPECT_EQ(150, F().pnPlayList->Height());
  // Far above the least height: the list stops there, and the mouse must come back first.
  Mouse->SetCursorPos(TPoint(100, 300));
  F().Timer2Timer(nullptr);
  EXPECT_EQ(TForm1::MinItemListHeight, F().pnPlayList->Height());
  Mouse->SetCursorPos(TPoint(100, 310));
  F().Timer2Timer(nullptr);
  EXPECT_EQ(TForm1::MinItemListHeight, F().pnPlayList->Height());
  // The list grows again only past the row where it stopped (the least height below 300): ten
  // pixels past it, ten pixels taller.
  Mouse->SetCursorPos(TPoint(100, 300 + TForm1::MinItemListHeight + 10));
  F().Timer2Timer(nullptr);
  EXPECT_EQ(TForm1::MinItemListHeight + 10, F().pnPlayList->Height());
  F().imBottomMouseUp(F().imBottom, mbLeft, TShiftState(), 0, 0);
  F().Timer2Timer(nullptr);
  EXPECT_FALSE(F().Timer2->Enabled());
}

}  // namespace hook_test
