// TForm1: the disc's usage guide, the order of the folder tree, setting up trapping, the
// on-screen keyboard, the folder tree's menu and point help.
#include "mainwindow/PlayU.h"

#include "mainwindow/titles/FolderTree.h"

#include "foundation/controls/PointHelp.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/ScreenKeyboard.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/PlayPackage.h"

#include <memory>

namespace {

// The text between "<title>" and "</title>" of a page; "" when the page has no such element.
AnsiString PageTitle(const AnsiString& File)
{
  // The whole page is read and searched in exact case, so "<TITLE>" or a tag with attributes
  // counts as no title. With "<title>Guide</title>" at the start, the text begins at 7, the
  // closing tag is found at 12, and the five characters between are returned.
  TStringList page;
  page.LoadFromFile(File);
  const AnsiString text = page.Text();
  const std::size_t open = text.find("<title>");
  if (open == AnsiString::npos)
    return AnsiString();
  const std::size_t start = open + 7;
  const std::size_t close = text.find("</title>", start);
  if (close == AnsiString::npos)
    return AnsiString();
  return text.substr(start, close - start);
}

}  // namespace

// The disc's electronic text ("電子テキスト"): its links page, opened by the viewer.
void TForm1::acOpenLinkTextExecute(TObject*)
{
  OpenLinkText("");
}

// The drive state decides where guides come from: a Quodisc has its guide in the root of the
// drive, a virtual CD has the paths listed in DiscGuides. Other states do nothing.
void TForm1::sbHowToUseClick(TObject*)
{
  switch (SelectedDriveState()) {
  case dsQuodisc: {
    const AnsiString root = AnsiString(1, CurrentDrive) + ":\\";
    // A data disc's own guide program is never run: only its page is opened.
    AnsiString guide = root + "この作品の使い方.html";
    if (!FileExists(guide) && FileExists(root + "ReadMe.exe"))
      guide = root + "ReadMe.exe";
    if (FileExists(guide) && !ShellOpenDocument(guide))
      ShowMessage(Format("%S ファイルが見つかりません", {guide}));
    break;
  }
  case dsVirtualCD: {
    // A single guide is opened at once, without a menu and without the FileExists test that the
    // menu entries go through.
    if (DiscGuides->Count() == 1) {
      ShellOpenDocument(DiscGuides->Strings(0));
      break;
    }
    if (DiscGuides->Count() == 0)
      break;
    std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
    menu->SetName("pmDiscGuides");
    for (int i = 0; i < DiscGuides->Count(); ++i) {
      const AnsiString file = DiscGuides->Strings(i);
      if (!FileExists(file))
        continue;
      AnsiString caption = ExtractFileName(file);
      // The caption starts as the bare file name, which stays when the page has no title. A
      // vcd.html, in any letter case, gets a fixed caption and its page is not read.
      if (SameText(caption, "vcd.html")) {
        caption = "この仮想ディスク(VCD)の使い方";
      } else {
        const AnsiString title = PageTitle(file);
        if (!title.empty())
          caption = title;
      }
      TMenuItem* item = NewMenuItem(
          nullptr, "", caption, [this](TObject* s) { OpenDiscGuide(static_cast<TMenuItem*>(s)); });
      // The tag holds the index in DiscGuides, not the place in the menu. The two differ once a
      // missing file is skipped: of guides 0, 1 and 2 with 1 missing, the second item carries 2.
      item->SetTag(i);
      menu->Items()->Add(item);
    }
    PopupMenuUnder(menu.get(), sbHowToUse);
    // The menu belongs to this case and is destroyed at its end, so waiting messages are handled
    // here while its items and their click handlers still exist.
    Application->ProcessMessages();
    break;
  }
  default:
    break;
  }
}

// Negating the result turns the order round, while equal texts stay equal at 0.
int TForm1::tvTitlesCompare(TTreeNode* Node1, TTreeNode* Node2)
{
  const int order = CompareText(Node1->Text(), Node2->Text());
  return FolderTreeReversed ? -order : order;
}

void TForm1::tbTitleFolderRevClick(TObject*)
{
  // The flag is flipped before sorting because tvTitlesCompare reads it during the sort; a second
  // click brings back the earlier order.
  FolderTreeReversed = !FolderTreeReversed;
  tvTitles->CustomSort([this](TTreeNode* a, TTreeNode* b) { return tvTitlesCompare(a, b); }, true);
}

void TForm1::miSelTrappingClick(TObject*)
{
  // acTrapping works on the open Package, so the selected title must be opened first. Several
  // selected rows, or a failed open, leave everything as it is.
  if (lvTitles->SelCount() == 1 && OpenSelectedTitles())
    acTrapping->Execute();
}

// The dialogue edits a copy of Package, and the copy is taken over only after OK. Each early
// return therefore leaves the open title unchanged.
void TForm1::acTrappingExecute(TObject*)
{
  if (!ConfirmSaveTitle("") || !Windows)
    return;
  // Read before the dialogue runs, so that the later test can tell a title that has just received
  // its first trapping cards from one that already had some.
  const bool hadTrapping = Package->HasTRDCards();
  std::unique_ptr<TPlayPackage> copy(new TPlayPackage);
  copy->AssignPackage(*Package);
  copy->Player = Package->Player;
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  if (!dialogue)
    return;
  dialogue->SetPackage(copy.get());
  if (!TrapDialogBoundsSet) {
    // The first opening takes seven eighths of the screen, centred across. On 1920 by 1080 this
    // gives width 1680, height 945, left 120 and top 67. The array order is left, top, width,
    // height.
    const int width = Screen->Width() * 7 / 8;
    const int height = Screen->Height() * 7 / 8;
    TrapDialogBounds[0] = (Screen->Width() - width) / 2;
    TrapDialogBounds[1] = Screen->Height() / 16;
    TrapDialogBounds[2] = width;
    TrapDialogBounds[3] = height;
    TrapDialogBoundsSet = true;
  }
  dialogue->SetDialogueKind(15);
  dialogue->SetBounds(TrapDialogBounds[0], TrapDialogBounds[1], TrapDialogBounds[2],
                            TrapDialogBounds[3]);
  // Any answer but OK drops the copy and also the window's new position, since the bounds are read
  // back further down.
  if (dialogue->ShowModal() != mrOk)
    return;
  if (!hadTrapping && copy->HasTRDCards()) {
    const AnsiString br = "\r\n\r\n";
    const AnsiString text = "トラッピングが新たに設定されました" + br + br +
                            "このタイトルを再生するときのトラッピングモードを選んで下さい" + br +
                            "トラッピングを有効にした状態で開くときには「はい」" + br +
                            "無効にした状態で開くときには「いいえ」をクリックしてください" + br +
                            "トラッピングの有効/無効は、再生時に切り替えることもできます" + br;
    if (MessageHttpDlg(text, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo << mbHelp,
                       HelpDir() + "operate.html", "sbTrappingOnOff") == mrYes) {
      // The header goes into the copy before Package takes it over, so the save below includes it.
      // Answers other than Yes leave the header untouched.
      copy->SetHeaderValueFirst("TrapOn", "On");
      if (Monitor)
        Monitor->SetTrappingOn(true);
    }
  }
  dialogue->GetBounds(TrapDialogBounds[0], TrapDialogBounds[1], TrapDialogBounds[2],
                            TrapDialogBounds[3]);
  SetModified(true);
  // The contents are assigned into the existing Package object, so pointers to it stay valid when
  // the copy is destroyed at the end of the method. The save must follow, or it would write the
  // old cards.
  Package->AssignPackage(*copy);
  acFileSave->Execute();
}

void TForm1::acOpenScrKeyBrdExecute(TObject*)
{
  ShowScreenKeyboard(this);
}

void TForm1::pmVCDFoldersPopup(TObject*)
{
  TTreeNode* node = tvTitles->Selected();
  if (!node)
    return;
  const AnsiString folder = ExcludeTrailingBackslash(DiscTitleDir + FolderNodePath(node));
  // The folder's archive attribute serves as the mark for database searching. A marked folder is
  // offered removal from the search, an unmarked one is offered inclusion.
  const bool marked = (FileGetAttr(folder) & faArchive) != 0;
  miChangeArchive->SetCaption(AnsiString("データベース検索の対象") +
                              (marked ? "からはずす" : "にする"));
}

void TForm1::sbPoinHelpClick(TObject*)
{
  if (PointHelp)
    PointHelp->SetActive(true);
}
