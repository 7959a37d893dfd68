// Help pages at their topics, the site, the support mail and the shortcut boxes.
#include "mainwindow/PlayU.h"

#include "foundation/system/Shortcuts.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "titledata/program/PlayFFolders.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace help_test {

// Checks where the main window's help, site and mail commands lead, and that its shortcut boxes
// agree with the shortcuts on disk. A shell hook collects the addresses in opened_ and reports
// success, so nothing is launched; tests clear that list between steps. The hook captures the
// fixture, so the earlier one has to be put back before the fixture goes. Help pages are small
// files written by Page into the test's help folder, because the window picks its target by which
// pages exist.
class HelpTest : public WithMainWindow {
protected:
  void SetUp() override
  {
    WithMainWindow::SetUp();
    previous_ = SetShellOpenHook([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    ForceDirectories(HelpDir());
  }
  void TearDown() override
  {
    SetShellOpenHook(previous_);
    WithMainWindow::TearDown();
  }
  static void Page(const AnsiString& name)
  {
    TStringList page;
    page.Add("<html><body>help</body></html>");
    page.SaveToFile(HelpDir() + name);
  }

  std::vector<std::string> opened_;
  TShellOpenHook previous_;
};

// A topic in the operation manual becomes op_<topic>.html and in the professional one
// pr_<topic>.html if that page exists; otherwise the manual itself opens at the topic as an
// anchor. So "play" replaces operate.html, but stays an anchor in professional.html, which has no
// pr_play.html.
TEST_F(HelpTest, TopicPagesReplaceTheAnchorOnlyForTheTwoManuals)
{
  // op_index.html is there to tempt the main page: index.html with topic "index" must still not
  // turn into it.
  for (const char* name : {"index.html", "operate.html", "professional.html", "op_play.html",
                           "pr_edit.html", "op_index.html"})
    Page(name);
  struct Case {
    const char* page;
    const char* topic;
    const char* file;
    const char* anchor;
  } cases[] = {
      {"operate.html", "play", "op_play.html", ""},
      {"operate.html", "stop", "operate.html", "stop"},
      {"operate.html", "", "operate.html", ""},
      {"professional.html", "edit", "pr_edit.html", ""},
      {"professional.html", "play", "professional.html", "play"},
      // The main page never looks for a topic page.
      {"index.html", "play", "index.html", "play"},
      {"index.html", "index", "index.html", "index"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + "#" + c.topic);
    opened_.clear();
    F().ShowHelpPage(c.page, c.topic);
    // One click opens one address; a topic page that is missing must not be tried first and then
    // followed by the manual.
    ASSERT_EQ(1u, opened_.size());
    EXPECT_EQ(DocumentUrl(HelpDir() + c.file, c.anchor), opened_[0]);
  }
  opened_.clear();
  F().ShowOperationHelp("play");
  EXPECT_EQ((std::vector<std::string>{DocumentUrl(HelpDir() + "op_play.html")}), opened_);
  // The anchor is a fragment of the file URL, never part of the path.
  opened_.clear();
  F().ShowHelpPage("operate.html", "a b#c");
  ASSERT_EQ(1u, opened_.size());
  // The blank and the "#" inside the topic are escaped to %20 and %23, so the sole bare "#" is the
  // one that starts the fragment.
  EXPECT_NE(std::string::npos, opened_[0].find("/operate.html#a%20b%23c"));
}

// An empty site address makes the command do nothing, with no message, while a missing manual is
// reported to the user.
TEST_F(HelpTest, TheSiteOpensOnlyWhenItIsSetAndTheManualNeedsItsMainPage)
{
  F().SiteUrl = "";
  F().acHomePage->Execute();
  EXPECT_TRUE(opened_.empty());
  F().SiteUrl = "https://example.org/orva/";
  F().acHomePage->Execute();
  EXPECT_EQ((std::vector<std::string>{"https://example.org/orva/"}), opened_);

  opened_.clear();
  {
    ModalResponder responder;
    responder.ExpectClick("TMessageForm", "OK");
    // No help page has been written yet in this test, so the command has to stop at the message
    // and open nothing.
    F().acHelp->Execute();
    ASSERT_EQ(1u, responder.Messages().size());
    EXPECT_EQ("電子マニュアルがインストールされていません\r\n\r\n", responder.Messages()[0]);
  }
  EXPECT_TRUE(opened_.empty());
  Page("index.html");
  F().acHelp->Execute();
  EXPECT_EQ((std::vector<std::string>{DocumentUrl(HelpDir() + "index.html")}), opened_);
}

TEST_F(HelpTest, TheSupportMailIsAMailtoAddressInUtf8PercentEncoded)
{
  F().SupportMail = "support@example.org";
  F().UserName = "山田";
  F().PlayerVersion = "1.2.3";
  // The subject starts with the running program's name, which differs between test builds, so it
  // is taken from the executable instead of being written out.
  const std::string program = ChangeFileExt(ExtractFileName(Application->ExeName()), "");
  F().miSendMailClick(nullptr);
  ASSERT_EQ(1u, opened_.size());
  const std::string url = opened_[0];
  EXPECT_EQ(std::string(F().SupportMailUrl()), url);
  // Codes 33 to 126 are printable ASCII without the blank, so the check fails if Japanese text or
  // a space got in unescaped.
  for (unsigned char c : url)
    EXPECT_TRUE(c > 32 && c < 127) << url;
  EXPECT_EQ(0u, url.find("mailto:support@example.org?cc=%20&subject="));
  // The line breaks are the address's own "%0D%0A".
  const std::string decoded =
      QByteArray::fromPercentEncoding(QByteArray::fromStdString(url)).toStdString();
  const std::string expected =
      std::string(u8"mailto:support@example.org?cc= &subject=") + ToUtf8(AnsiString(program)) +
      u8"(1.2.3) ユーザー<山田>からの通信&body=ユーザー<山田>からの通信\r\n\r\n"
      u8"連絡事項はここから下に書き込んでください\r\n";
  EXPECT_EQ(expected, decoded);
}

TEST_F(HelpTest, TheShortcutBoxesMakeAndRemoveShortcutsAndShowWhatExists)
{
  Page("index.html");
  // Showing the page by hand runs the code that sets the boxes from the shortcuts found on disk;
  // none exists yet.
  F().tsOptionShowShow(nullptr);
  EXPECT_EQ(230, F().pnControl->Height());
  for (TCheckBox* b :
       {F().cbIconDesktop, F().cbIconStartmenu, F().cbIconStartPrograms, F().cbIconStartup})
    EXPECT_FALSE(b->Checked());
  // Changing a box acts at once, with no separate confirmation. The desktop box must not touch the
  // startup folder.
  F().cbIconDesktop->SetChecked(true);
  F().cbIconStartPrograms->SetChecked(true);
  EXPECT_TRUE(ShortcutExists(CSIDL_COMMON_DESKTOPDIRECTORY, "プレーヤー・オルバ"));
  EXPECT_FALSE(ShortcutExists(CSIDL_COMMON_STARTUP, "プレーヤー・オルバ"));
  AnsiString programs;
  ASSERT_TRUE(SpecialFolderPath(nullptr, CSIDL_COMMON_PROGRAMS, programs));
  // The programs box makes a folder of its own with two shortcuts, one for the player and one for
  // its guide.
  const AnsiString group = programs + "\\プレーヤー・オルバ";
  EXPECT_TRUE(FileExists(ShortcutFileName(group, "プレーヤー・オルバ")));
  EXPECT_TRUE(FileExists(ShortcutFileName(group, "プレーヤー・オルバの利用案内")));

  // Shown again, the page reads what exists.
  F().cbIconDesktop->SetChecked(false);
  F().cbIconStartPrograms->SetChecked(false);
  EXPECT_FALSE(ShortcutExists(CSIDL_COMMON_DESKTOPDIRECTORY, "プレーヤー・オルバ"));
  // Clearing the programs box removes the group folder as well, not just the two shortcuts in it.
  EXPECT_FALSE(DirectoryExists(group));
  // On, off and on again ends with the shortcut present, so switching back leaves nothing behind
  // that blocks making it anew.
  F().cbIconStartup->SetChecked(true);
  F().cbIconStartup->SetChecked(false);
  F().cbIconStartup->SetChecked(true);
  F().tsOptionShowShow(nullptr);
  EXPECT_TRUE(F().cbIconStartup->Checked());
  EXPECT_FALSE(F().cbIconStartPrograms->Checked());
  EXPECT_TRUE(ShortcutExists(CSIDL_COMMON_STARTUP, "プレーヤー・オルバ"));
}

}  // namespace help_test
