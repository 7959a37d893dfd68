// TForm1: help pages, the site, the disc's guide pages, the program's shortcuts and the support
// mail.
#include "mainwindow/PlayU.h"

#include "foundation/system/Shortcuts.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// Opens the manual and other documents outside the program, composes the support mail's address
// and keeps the program's shortcuts in step with the option page. Requests for a page and topic
// end in ShowHelpPage, which picks a file and hands it to the shell; when the manual is absent,
// acHelpExecute offers to install it from the disc. For the shortcuts, tsOptionShowShow sets the
// check boxes from what is on the disk while ShortcutBoxesChanging is up, and the click handlers
// change the disk while it is down.
const char* const kProgramGroup = "プレーヤー・オルバ";

// Text as it goes into a URL: its UTF-8 bytes, everything but the unreserved characters and "@"
// as %XX.
std::string UrlPart(const AnsiString& Text)
{
  return PercentEncode(ToUtf8(Text), "@");
}

}  // namespace

// Two of the pages may have a separate file per topic: "operate.html" with topic "play" opens
// op_play.html if that file exists, and otherwise operate.html at the anchor "play".
void TForm1::ShowHelpPage(const AnsiString& Page, const AnsiString& Topic)
{
  const AnsiString help = HelpDir();
  AnsiString path = help + Page;
  AnsiString anchor = Topic;
  if (!Topic.empty()) {
    AnsiString prefix;
    if (Page == "operate.html")
      prefix = "op_";
    else if (Page == "professional.html")
      prefix = "pr_";
    if (!prefix.empty() && FileExists(help + prefix + Topic + ".html")) {
      path = help + prefix + Topic + ".html";
      // The topic's own file is the whole answer, so no anchor goes with it.
      anchor.clear();
    }
  }
  // The page opens in the user's browser; a failed open reports nothing.
  ShellOpenDocument(path, anchor);
}

// Sets what the next acHelpHtmlExecute opens; nothing is shown yet.
void TForm1::PointHelpAction(const AnsiString& Page, const AnsiString& Topic)
{
  HelpHtmlPage = Page;
  HelpHtmlTopic = Topic;
}

void TForm1::acHelpHtmlExecute(TObject*)
{
  // A topic is given as an anchor ("#_gatherwords"): the page's anchor is the name after "#".
  AnsiString topic = HelpHtmlTopic;
  if (!topic.empty() && topic[0] == '#')
    topic.erase(0, 1);
  ShowHelpPage(HelpHtmlPage, topic);
}

void TForm1::ShowOperationHelp(const AnsiString& Topic)
{
  ShowHelpPage("operate.html", Topic);
}

AnsiString TForm1::TransportHint(TTransportAction Action) const
{
  // Action is used directly as the index, so this order must match TTransportAction from taPlay,
  // as 0, to taStop.
  const TAction* actions[] = {acPlay, acPrev, acNext, acPause, acStop};
  const TAction* a = Action >= taPlay && Action <= taStop ? actions[Action] : nullptr;
  return a ? a->Hint() : AnsiString();
}

void TForm1::acHelpExecute(TObject*)
{
  const AnsiString index = HelpDir() + "index.html";
  if (FileExists(index)) {
    ShellOpenDocument(index);
    return;
  }
  const AnsiString text = "電子マニュアルがインストールされていません\r\n\r\n";
  AnsiString label;
  // With no current drive the root stays empty, and the test below gives up before it reads a
  // volume label.
  const AnsiString root = CurrentDrive ? AnsiString(1, CurrentDrive) + ":\\" : AnsiString();
  if (root.empty() || !GetCDVolumeLabel(root, label) || !SameText(label, "Quodisc")) {
    ShowMessage(text);
    return;
  }
  const AnsiString titles = root + "titles\\";
  // help.qvz is the sign that the disc carries the manual; once the user agrees, the loop below
  // installs every .qvz file of the folder.
  if (!FileExists(titles + "help.qvz")) {
    ShowMessage(text);
    return;
  }
  if (MessageDlg(text + "これから、読み込みます。いいですか？", mtCustom, mbYesNo()) != mrYes)
    return;
  Application->ProcessMessages();
  DiscBusy = true;
  for (const AnsiString& name : ListFolder(titles, "*.qvz", 0))
    InstallTransferFile(titles + name);
  DiscBusy = false;
}

void TForm1::acHomePageExecute(TObject*)
{
  if (!SiteUrl.empty())
    ShellOpenUrl(SiteUrl);
}

void TForm1::OpenDiscGuide(TMenuItem* Item)
{
  // The item's Tag is its index in DiscGuides. A null item becomes -1 and is dropped by the range
  // check, as is a Tag past the end of the list.
  const int index = Item ? Item->Tag() : -1;
  if (index >= 0 && index < DiscGuides->Count())
    ShellOpenDocument(DiscGuides->Strings(index));
}

AnsiString TForm1::SupportMailUrl()
{
  const AnsiString from = "ユーザー<" + UserName + ">からの通信";
  const AnsiString program = ChangeFileExt(ExtractFileName(Application->ExeName()), "");
  // Each value is encoded by itself, so an "&" or "?" in the user's name can't end a field. The
  // line breaks are written already encoded: through UrlPart their "%" would turn into "%25".
  std::string url = "mailto:" + UrlPart(SupportMail) + "?";
  url += "cc=" + UrlPart(" ") + "&";
  url += "subject=" + UrlPart(program + "(" + PlayerVersion + ") " + from) + "&";
  url += "body=" + UrlPart(from) + "%0D%0A" + "%0D%0A" +
         UrlPart("連絡事項はここから下に書き込んでください") + "%0D%0A";
  return AnsiString(url);
}

void TForm1::miSendMailClick(TObject*)
{
  ShellOpenUrl(SupportMailUrl());
}

void TForm1::tsOptionShowShow(TObject*)
{
  pnControl->SetHeight(230);
  // Setting a box may run its click handler, which would create or delete the very shortcut being
  // looked up; the handlers return while this flag is up.
  ShortcutBoxesChanging = true;
  cbIconDesktop->SetChecked(ShortcutExists(CSIDL_COMMON_DESKTOPDIRECTORY, ProductTitle));
  cbIconStartmenu->SetChecked(ShortcutExists(CSIDL_COMMON_STARTMENU, ProductTitle));
  cbIconStartup->SetChecked(ShortcutExists(CSIDL_COMMON_STARTUP, ProductTitle));
  // This box stands for the program group's folder, not for a shortcut inside it.
  cbIconStartPrograms->SetChecked(SubFolderExists(CSIDL_COMMON_PROGRAMS, kProgramGroup));
  ShortcutBoxesChanging = false;
}

void TForm1::SetProgramShortcut(int Folder, bool On)
{
  if (ShortcutBoxesChanging)
    return;
  if (On)
    CreateShortcut(Application->ExeName(), Folder, ProductTitle, ProductTitle);
  else
    DeleteShortcut(Folder, ProductTitle);
}

void TForm1::cbIconDesktopClick(TObject*)
{
  SetProgramShortcut(CSIDL_COMMON_DESKTOPDIRECTORY, cbIconDesktop->Checked());
}

void TForm1::cbIconStartmenuClick(TObject*)
{
  SetProgramShortcut(CSIDL_COMMON_STARTMENU, cbIconStartmenu->Checked());
}

void TForm1::cbIconStartupClick(TObject*)
{
  SetProgramShortcut(CSIDL_COMMON_STARTUP, cbIconStartup->Checked());
}

void TForm1::cbIconStartProgramsClick(TObject*)
{
  if (ShortcutBoxesChanging)
    return;
  // Clearing the box removes the group folder, and with it both shortcuts made below.
  if (!cbIconStartPrograms->Checked()) {
    DeleteSubFolder(CSIDL_COMMON_PROGRAMS, kProgramGroup);
    return;
  }
  CreateShortcutInSubFolder(Application->ExeName(), kProgramGroup, CSIDL_COMMON_PROGRAMS,
                            ProductTitle, ProductTitle);
  // The manual gets its shortcut only if it is installed at this moment; one installed later needs
  // the box ticked again.
  const AnsiString index = HelpDir() + "index.html";
  if (FileExists(index))
    CreateShortcutInSubFolder(index, kProgramGroup, CSIDL_COMMON_PROGRAMS,
                              "プレーヤー・オルバの利用案内", "プレーヤー・オルバの利用案内");
}
