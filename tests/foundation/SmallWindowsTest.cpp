// The folder chooser, the floating pages, the pause timer, the cover window and point help.
#include "foundation/pictures/Cover.h"
#include "foundation/data/DataFile.h"
#include "foundation/controls/Floater.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/controls/PointHelp.h"
#include "foundation/system/SelectDirectory.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks several small windows and helpers one by one: the folder chooser, the pause timer, the
// cover window, the floating pages and the point help. The fixture makes the folders the tests
// rely on and catches plain messages in a list instead of showing them. The hook it installs
// refers to the fixture, so TearDown puts the previous one back before the fixture goes.
// PointHelpTest builds on this with a main form and a button, and must call the base SetUp and
// TearDown itself.
class SmallWindows : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    ForceDirectories("C:\\Orva");
    ForceDirectories("C:\\Data\\Sub");
    previousMessage = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
  }
  void TearDown() override { SetPlainMessageHook(previousMessage); }
  TestRoot root;
  std::vector<AnsiString> messages;
  TPlainMessageHook previousMessage;
};

TEST_F(SmallWindows, FolderChooserStartsInTheProgramFolderForAMissingOne)
{
  // Neither the missing folder nor the program folder, so starting in C:\Orva cannot be mistaken
  // for staying in the current one.
  SetCurrentDir("C:\\Data");
  ModalResponder r;
  r.Expect("TSelectDir", [&](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "Select Directory");
    EXPECT_EQ(static_cast<TSelectDir&>(f.Form()).Directory(), "C:\\Orva");
    return mrCancel;
  });
  // Cancelling gives an empty string, whatever folder was on view.
  EXPECT_EQ(SelectDirectoryDlg(nullptr, "C:\\Nowhere"), "");
  EXPECT_EQ(GetCurrentDir(), "C:\\Data");
}

// Opens the chooser twice. The first run browses C: and cancels, the second picks drive E: and
// accepts.
TEST_F(SmallWindows, FolderChooserFollowsClicksAndDrivesAndRestoresTheCurrentFolder)
{
  TestDrives drives(root);
  WriteHostBytes(drives.AddFixed('E', "WORK") + "/Docs/x.txt", "x");
  SetCurrentDir("C:\\Data");
  ModalResponder r;
  r.Expect("TSelectDir", [&](FormDriver& f) {
    auto& dlg = static_cast<TSelectDir&>(f.Form());
    EXPECT_EQ(dlg.Directory(), "C:\\Data");
    auto& list = f.Get<TListBox>("DirectoryListBox1");
    // "C:\", "Data", then "Sub" inside it.
    EXPECT_EQ(list.Items()->Count(), 3);
    // Selecting only moves the highlight to "Sub"; the double click opens it.
    f.Select("DirectoryListBox1", 2);
    list.DblClick();
    EXPECT_EQ(dlg.Directory(), "C:\\Data\\Sub");
    // Browsing moves the process's current folder along, which is why the chooser has to restore
    // it on closing.
    EXPECT_EQ(GetCurrentDir(), "C:\\Data\\Sub");
    f.Select("DirectoryListBox1", 0);
    list.DblClick();
    EXPECT_EQ(dlg.Directory(), "C:\\");
    return mrCancel;
  });
  EXPECT_EQ(SelectDirectoryDlg(nullptr, "C:\\Data"), "");

  r.Expect("TSelectDir", [&](FormDriver& f) {
    auto& combo = f.Get<TComboBox>("DriveComboBox1");
    int e = -1;
    for (int i = 0; i < combo.Items()->Count(); ++i)
      if (combo.Items()->Strings(i).substr(0, 2) == "e:")
        e = i;
    // A fatal assertion cannot return an int, so the failure is recorded by hand and the dialog
    // cancelled, which lets the modal loop end.
    if (e < 0) {
      ADD_FAILURE() << "no drive e: in the drive box";
      return mrCancel;
    }
    f.Select("DriveComboBox1", e);
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_EQ(SelectDirectoryDlg(nullptr, ""), "E:\\");
  // This covers both runs. The first one left the list at C:\, and had it not restored C:\Data,
  // the second would have started from the wrong folder and gone back to that.
  EXPECT_EQ(GetCurrentDir(), "C:\\Data");
}

TEST_F(SmallWindows, PauseTimerRunsOnlyTheLastHandlerOnce)
{
  // Declared before the timer, so the timer is destroyed while the clock still exists.
  TVirtualClock clock;
  TPauseTimer timer;
  EXPECT_FALSE(timer.Enabled());
  std::vector<std::string> ran;
  timer.PauseAndDo(300, [&](TObject*) { ran.push_back("first"); });
  clock.Advance(100);
  // Asked for at 100 ms, this replaces the first handler and starts the wait anew, so it is due at
  // 400 ms. The first would have been due at 300.
  timer.PauseAndDo(300, [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ran.push_back("other");
  });
  // Brings the clock to 399 ms, past the first handler's time and one short of the second's.
  clock.Advance(299);
  EXPECT_TRUE(ran.empty());
  clock.Advance(1);
  EXPECT_EQ(ran, std::vector<std::string>{"other"});
  clock.Advance(5000);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_FALSE(timer.Enabled());
  // Without a handler there is nothing to wait for, and the timer stays off.
  timer.PauseAndDo(10, nullptr);
  EXPECT_FALSE(timer.Enabled());
}

TEST_F(SmallWindows, CoverWindowIsABorderlessPicture)
{
  TOwnedPtr<TfrmCover> cover(NewForm<TfrmCover>(nullptr));
  EXPECT_EQ(cover->BorderStyle(), bsNone);
  EXPECT_EQ(cover->ClientWidth(), 360);
  EXPECT_EQ(cover->ClientHeight(), 229);
  // The picture fills the client area, so it takes up the full 360 by 229 pixels.
  EXPECT_EQ(cover->Image1->Align(), alClient);
}

TEST_F(SmallWindows, PagesFloatOnceAndDockBackWhereTheyWere)
{
  TOwnedPtr<TForm> main(NewForm<TForm>(nullptr));
  main->SetBounds(100, 50, 600, 400);
  auto* home = new TPanel(main.get());
  home->SetParent(main.get());
  home->SetCaption("フロート中");
  home->SetBounds(0, 100, 600, 200);
  // Owned by the main form throughout; floating and docking change its Parent and not its owner.
  auto* pages = new TPanel(main.get());
  pages->SetName("pcPlayerList");
  pages->SetParent(home);
  pages->SetAlign(alClient);
  main->Show();

  TFloater floater;
  floater.HomePanel = home;
  floater.Pages = pages;
  floater.Caption = "プレーヤーオルバ編集窓";
  floater.FloatWidth = Screen->Width();
  // Taken before floating, as the new window is expected to open at the height on the screen where
  // the pages were docked.
  const TPoint docked = home->ClientToScreen(TPoint(0, 0));

  floater.SetFloating(true);
  TForm* host = floater.FloatingWindow();
  ASSERT_NE(host, nullptr);
  // Asking again while afloat must keep the same window and not make a second one.
  floater.SetFloating(true);
  EXPECT_EQ(floater.FloatingWindow(), host);
  EXPECT_EQ(pages->Parent(), host);
  EXPECT_EQ(host->Caption(), "プレーヤーオルバ編集窓");
  EXPECT_EQ(host->Top(), docked.y);
  // The client area takes over the 200 pixels of the home panel's height, so the pages keep their
  // size.
  EXPECT_EQ(host->ClientHeight(), 200);
  EXPECT_EQ(host->Width(), Screen->Width());
  EXPECT_EQ(host->Left(), 0);
  EXPECT_FALSE(home->DockSite());

  // Moved so that the next floating can show that the last position is remembered: it opens at 300
  // and not at the docked height.
  host->SetTop(300);
  floater.DockBack();
  EXPECT_EQ(floater.FloatingWindow(), nullptr);
  EXPECT_EQ(pages->Parent(), home);
  EXPECT_EQ(pages->Align(), alClient);
  EXPECT_EQ(pages->Width(), home->ClientWidth());
  Application->ProcessMessages();

  floater.ToggleFloating();
  host = floater.FloatingWindow();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Top(), 300);
  EXPECT_EQ(host->Width(), Screen->Width());
  // The close box docks the pages back.
  host->HostCloseRequest();
  EXPECT_FALSE(floater.Floating);
  EXPECT_EQ(pages->Parent(), home);
  Application->ProcessMessages();
}

// Adds a main form with a named button and a point help whose names file does not exist yet. A
// test that wants a lookup to succeed writes the file first. Clicks go straight to the help's
// message handler, without a message loop.
class PointHelpTest : public SmallWindows {
protected:
  void SetUp() override
  {
    // Comes first because the form below needs the UI application that the base sets up.
    SmallWindows::SetUp();
    form.reset(NewForm<TForm>(nullptr));
    form->SetName("Form1");
    form->SetBounds(0, 0, 400, 300);
    // The form owns the button, so the plain pointer is never deleted here.
    button = new TButton(form.get());
    button->SetName("btPlay");
    button->SetParent(form.get());
    button->SetBounds(10, 10, 80, 25);
    button->OnClick = [this](TObject*) { ++clicks; };
    SetMainForm(form.get());
    form->Show();
    help.FileName = "C:\\Orva\\help\\helpnames.dat";
  }
  void TearDown() override
  {
    // The form is freed with the fixture after this, so it must stop being the main form first.
    SetMainForm(nullptr);
    SmallWindows::TearDown();
  }
  // A click at the screen point, as the loop hands it to the hook: down, then up.
  AnsiString ClickAt(TMessageReceiver* target, int x, int y, bool& handledBoth)
  {
    AnsiString text;
    // Becomes false as soon as one of the two messages is not taken. The text is shared by both,
    // so an answer given on either one is returned.
    handledBoth = true;
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
      TMsg msg;
      msg.hwnd = target;
      msg.message = m;
      msg.pt.x = x;
      msg.pt.y = y;
      bool handled = false;
      help.HandleMessage(msg, handled, text);
      handledBoth = handledBoth && handled;
    }
    return text;
  }
  TOwnedPtr<TForm> form;
  TButton* button = nullptr;
  TPointHelp help;
  int clicks = 0;
};

// Follows one help click from the names file to the text returned, then tries a spot without an
// entry and a click with help switched off.
TEST_F(PointHelpTest, ClickIsSwallowedAndLooksUpTheControl)
{
  // The names file in the data-file format: written through the data file itself.
  {
    ForceDirectories("C:\\Orva\\help");
    // SaveAndFree both writes the file and frees the object, so names must not be used after it.
    auto* names = new TDataFile("C:\\Orva\\help\\helpnames.dat");
    names->WriteString("Form1", "btPlay", "再生/play.htm");
    names->SaveAndFree();
  }
  help.SetActive(true);
  EXPECT_EQ(Screen->Cursor(), crHelp);
  EXPECT_EQ(form->Cursor(), crHelp);
  bool handled = false;
  const TPoint p = button->ClientToScreen(TPoint(5, 5));
  // The message is addressed to the form, yet the button's entry comes back: the control is looked
  // up by the screen point.
  EXPECT_EQ(ClickAt(form.get(), p.x, p.y, handled), "再生/play.htm");
  EXPECT_TRUE(handled);
  EXPECT_EQ(clicks, 0);
  // Help serves a single click and then switches itself off, so it has to be activated again for
  // the next one.
  EXPECT_FALSE(help.Active());
  EXPECT_EQ(Screen->Cursor(), crDefault);

  // Off the button the form itself is looked up: no entry, nothing opens.
  help.SetActive(true);
  const TPoint q = form->ClientToScreen(TPoint(300, 200));
  EXPECT_EQ(ClickAt(form.get(), q.x, q.y, handled), "");
  // When inactive nothing is touched.
  EXPECT_EQ(ClickAt(form.get(), q.x, q.y, handled), "");
  EXPECT_FALSE(handled);
}

// The panel gets no name, so the search climbs to the form, which has one. A null start gives
// null.
TEST_F(PointHelpTest, UnnamedControlsMeanTheirParent)
{
  auto* inner = new TPanel(form.get());
  inner->SetParent(form.get());
  inner->SetBounds(100, 100, 50, 50);
  EXPECT_EQ(ControlAtPoint(inner, TPoint(0, 0)), form.get());
  EXPECT_EQ(ControlAtPoint(nullptr, TPoint(0, 0)), nullptr);
}

TEST_F(PointHelpTest, MissingNamesFileAndLosingActivation)
{
  help.SetActive(true);
  bool handled = false;
  // With no names file the click still ends help mode, and the missing file is reported once
  // through the message hook.
  EXPECT_EQ(ClickAt(button, 5, 5, handled), "");
  EXPECT_FALSE(help.Active());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "C:\\Orva\\help\\helpnames.dat がありません");

  help.SetActive(true);
  TMsg msg;
  // With wParam 0 this message says that the application is losing activation. Help mode must end
  // then, or the help cursor would stay on.
  msg.message = WM_ACTIVATEAPP;
  msg.wParam = 0;
  AnsiString text;
  help.HandleMessage(msg, handled, text);
  EXPECT_FALSE(help.Active());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

}  // namespace
