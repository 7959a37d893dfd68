// TForm1: the disc menu (virtual CDs of the current drive, the drive change, eject, the CD rack)
// and LAN drives.
#include "mainwindow/PlayU.h"

#include "mainwindow/discmenu/DiscMenu.h"
#include "mainwindow/titles/MiStringList.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFPaths.h"

#include <algorithm>
#include <iterator>

namespace {

// Fills the disc popup afresh whenever it opens and turns a clicked item back into the disc it
// stands for. The selected drive's state decides which folder is listed and which handler the disc
// items get; the folder walk then makes submenus and disc items recursively. A disc's path is
// rebuilt from the captions above it, so captions of folders and discs must stay equal to the
// folder names on disk. The CD viewer command works apart from the menu: it closes the open title,
// runs the viewer and reads a disc again.
AnsiString RootOf(char letter)
{
  return AnsiString(1, letter) + ":\\";
}

// The comparison heeds letter case, so the caller passes text already in lower case.
bool StartsWithText(const AnsiString& text, const char* prefix)
{
  const AnsiString p(prefix);
  return text.compare(0, p.size(), p) == 0;
}

// The LAN base folder of a drive: its root and the path its landrive.ini names.
AnsiString LanBaseFolder(char letter)
{
  const AnsiString root = RootOf(letter);
  if (!FileExists(root + "landrive.ini"))
    return root;
  // The path is taken relative to the drive's root; when it is missing or empty the root itself
  // results. NoSave is set because the file is only read here.
  TDataFile file(root + "landrive.ini");
  file.NoSave = true;
  return IncludeTrailingBackslash(root + file.ReadString("system", "path", ""));
}

// Whether a LAN drive's landrive.ini lists the user among its members. This only filters what
// the player offers: the share's own permissions are what protect it.
bool LanAdmitsUser(char letter)
{
  TDataFile file(RootOf(letter) + "landrive.ini");
  file.NoSave = true;
  TStringList lines;
  file.ReadSection("members", lines);
  const AnsiString user = UserCode();
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString line = lines[i];
    const std::size_t eq = line.find('=');
    // Members may be written as "key=name" or as a bare name; what follows the first "=" is
    // compared, ignoring letter case.
    const AnsiString member = eq == AnsiString::npos ? line : line.substr(eq + 1);
    if (SameText(member, user))
      return true;
  }
  return false;
}

}  // namespace

THourGlass::THourGlass() : previous_(Screen->Cursor())
{
  Screen->SetCursor(crHourGlass);
}
THourGlass::~THourGlass()
{
  // The earlier cursor comes back rather than a fixed one, so an hourglass nested inside another
  // leaves the outer one showing.
  Screen->SetCursor(previous_);
}

AnsiString UserCode()
{
  const AnsiString code = ReadPlayIni("system", "usercode", "");
  return code.empty() ? WindowsUserName() : code;
}

// Siblings without the disc image are passed over, so folders and commands don't affect the order.
// With discs "Alpha" and "Gamma", "beta" goes before "Gamma"; a disc with an equal caption goes
// after the one already there.
void InsertDiscItemSorted(TMenuItem* Parent, TMenuItem* Item)
{
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* sibling = Parent->Items(i);
    if (sibling != Item && sibling->ImageIndex() == imgVCDDisc &&
        CompareText(sibling->Caption(), Item->Caption()) > 0) {
      Parent->Insert(i, Item);
      return;
    }
  }
  Parent->Add(Item);
}

AnsiString VCDMenuPath(const TMenuItem* Item)
{
  AnsiString path;
  // The menu's root item has no parent, which ends the loop before its caption is added. Walking
  // upwards, each caption is put in front of the path so far. A null Item gives "".
  for (const TMenuItem* i = Item; i && i->Parent(); i = i->Parent())
    path = "\\" + i->Caption() + path;
  return path;
}

// Folder must end in "\". A null Parent marks the top level, where Folder's own vcd.ini gets a
// "VirtualCD" item; on deeper levels the caller makes the item for that folder.
void TForm1::BuildVCDMenu(const AnsiString& Folder, TMenuItem* Parent, TNotifyEvent OnClick)
{
  TMenuItem* container = Parent ? Parent : pmVCDs->Items();
  if (!Parent && FileExists(Folder + "vcd.ini")) {
    TMenuItem* own = NewMenuItem(nullptr, "", "VirtualCD", OnClick);
    own->SetImageIndex(imgVCDDisc);
    InsertDiscItemSorted(container, own);
  }
  // Position after the last folder item, which keeps folders ahead of the discs. If A is a folder,
  // B a disc and C a folder, C is inserted at 1, between A and B.
  int folderPos = 0;
  for (const TSearchRec& r : WalkEntries(Folder, "*.*", faDirectory)) {
    if (!(r.Attr & faDirectory))
      continue;
    const AnsiString lower = LowerCase(r.Name);
    // Were these folders not skipped, they would add items under a disc, and the disc would then
    // be taken for a plain folder below.
    if (StartsWithText(lower, "links") || StartsWithText(lower, "pic") || lower == "demo")
      continue;
    TMenuItem* item = NewMenuItem(nullptr, "", r.Name);
    item->SetImageIndex(imgVCDFolder);
    container->Insert(folderPos, item);
    BuildVCDMenu(Folder + r.Name + "\\", item, OnClick);
    // Having sub-items takes precedence over vcd.ini: such a folder stays a submenu and gets no
    // click handler.
    if (item->Count() > 0) {
      ++folderPos;
      continue;
    }
    if (FileExists(Folder + r.Name + "\\vcd.ini")) {
      // The item was placed among the folders before its kind was known; it is taken out so that
      // it can be sorted in among the discs.
      container->Remove(item);
      item->SetImageIndex(imgVCDDisc);
      item->OnClick = OnClick;
      // Checked when the name ends DiscCaption. With "Set/Disc2", 9 characters long, "Disc2" is
      // found at 5 and 4 + 5 = 9, so it is checked; "Disc" gives 4 + 4 = 8 and is not.
      const int at = AnsiPos(r.Name, DiscCaption);
      item->SetChecked(at > 0 && static_cast<std::size_t>(at - 1) + r.Name.size() ==
                                     DiscCaption.size());
      InsertDiscItemSorted(container, item);
    } else {
      // Neither discs nor sub-folders were found: the item is shown but can't be opened, and it
      // still counts as a folder for the position.
      item->SetEnabled(false);
      ++folderPos;
    }
  }
}

// The menu is built from the bottom up: discs come first and every later command is inserted at 0.
// From the top it can read drive change, eject, demonstration, rack, discs, so moving a block here
// moves its place in the menu.
void TForm1::pmVCDsPopup(TObject*)
{
  THourGlass hourGlass;
  TMenuItem* items = pmVCDs->Items();
  items->Clear();
  const int state = SelectedDriveState();
  // The letter comes from the drive list's text, with CurrentDrive as the fallback; a letter of 0
  // leaves out the disc listing and the eject command.
  const AnsiString text = Trim(cbCDDrives->Text());
  const char letter = text.empty() ? CurrentDrive : text[0];
  const AnsiString exe = ExeDir();
  const bool programDrive = letter != 0 && !exe.empty() && exe[0] == letter;
  const TNotifyEvent openVcd = [this](TObject* s) { OpenVCDMenuItem(static_cast<TMenuItem*>(s)); };
  if (letter != 0) {
    switch (state) {
    case dsQuodisc:
      BuildVCDMenu(RootOf(letter) + "VirtualCD\\", nullptr,
                   [this](TObject* s) { OpenDataDiscMenuItem(static_cast<TMenuItem*>(s)); });
      break;
    case dsVirtualCD:
      BuildVCDMenu(programDrive ? GetVirtualCDPath("", letter)
                                : RootOf(letter) + "orva\\player\\vcd\\",
                   nullptr, openVcd);
      break;
    case dsLAN:
      if (FileExists(RootOf(letter) + "landrive.ini")) {
        // A user who is not admitted gets the message instead of the discs, while the drive
        // commands below are still added.
        if (!LanAdmitsUser(letter))
          ShowMessage("このユーザーにはＬＡＮへのアクセス権がありません\r\n\r\n"
                      "管理者に相談してください");
        else
          BuildVCDMenu(LanBaseFolder(letter) + "vcd\\", nullptr, openVcd);
      }
      break;
    default:
      break;
    }
  }
  const auto insertLine = [items] { items->Insert(0, NewMenuItem(nullptr, "", "-")); };
  if (items->Count() > 0 && state == dsVirtualCD) {
    insertLine();
    TMenuItem* rack = NewMenuItem(nullptr, "miCDViewer", acCDViewer);
    rack->SetImageIndex(imgVCDRack);
    items->Insert(0, rack);
  }
  // The demonstration is a program of the disc's own: offered only where it could run.
  const AnsiString demo =
      state == dsQuodisc ? RootOf(letter) + "PlayOvHow.exe" : exe + "PlayOvHow.exe";
  if (acHowDemoOpen->Visible() && (state == dsQuodisc || state == dsVirtualCD) &&
      FileExists(demo)) {
    insertLine();
    TMenuItem* item = NewMenuItem(nullptr, "miHowDemo", acHowDemoOpen);
    item->SetImageIndex(imgVCDDemo);
    items->Insert(0, item);
  }
  if (items->Count() > 0)
    insertLine();
  // The drive the program runs from is not offered for ejecting.
  if (letter != 0 && !programDrive && GetDriveType(RootOf(letter)) == DRIVE_CDROM) {
    TMenuItem* eject = NewMenuItem(nullptr, "miEject", acEject);
    eject->SetImageIndex(imgVCDEject);
    items->Insert(0, eject);
  }
  TStrings* drives = cbCDDrives->Items();
  if (drives->Count() > 1) {
    TMenuItem* change = NewMenuItem(nullptr, "miDriveChange", "ドライブの変更(&C)");
    change->SetImageIndex(imgVCDDrives);
    for (int i = 0; i < drives->Count(); ++i) {
      // The index is both the access key, as in "&0", and the Tag by which SelectDriveFromMenu
      // finds the entry again.
      TMenuItem* drive =
          NewMenuItem(nullptr, "", Format("&%D %S", {i, drives->Strings(i)}),
                      [this](TObject* s) { SelectDriveFromMenu(static_cast<TMenuItem*>(s)); });
      drive->SetTag(i);
      drive->SetChecked(i == cbCDDrives->ItemIndex());
      drive->SetImageIndex(imgVCDDrive);
      change->Add(drive);
    }
    items->Insert(0, change);
  }
  // A new column starts at every 33rd item: with 70 items, at 33 and 66. This has to come after
  // the insertions at 0, which shift the positions; submenus are not split.
  for (int i = 33; i < items->Count(); i += 33)
    items->Items(i)->SetBreak(mbBarBreak);
}

void TForm1::SelectDriveFromMenu(TMenuItem* Item)
{
  if (!Item || cbCDDrives->Text().empty())
    return;
  // The index must be set first, because the new drive's letter is then read from the list's text.
  cbCDDrives->SetItemIndex(Item->Tag());
  const AnsiString text = Trim(cbCDDrives->Text());
  if (!text.empty())
    SelectDrive(text[0]);
}

void TForm1::OpenVCDMenuItem(TMenuItem* Item)
{
  // A real folder called "VirtualCD" wins over the special meaning, as the path is replaced by "\"
  // only when that folder does not exist.
  AnsiString path = VCDMenuPath(Item);
  // The top-level "VirtualCD" item stands for the virtual-CD folder itself.
  if (Item->Parent() == pmVCDs->Items() && path == "\\VirtualCD" &&
      !DirectoryExists(GetVirtualCDDir(path, CurrentDrive)))
    path = "\\";
  THourGlass hourGlass;
  if (CurrentDriveState == dsLAN)
    GetCDDataExecute(path, 4, true);
  else
    GetVirtualCDDataExecute(path, true);
}

void TForm1::OpenDataDiscMenuItem(TMenuItem* Item)
{
  GetCDDataExecute(DataDiscVirtualCDPath(VCDMenuPath(Item)), 5, true);
}

void TForm1::PopupDiscMenu()
{
  PopupMenuUnder(pmVCDs, sbSelectDisk);
}

void TForm1::acCDViewerExecute(TObject*)
{
  // The title, placement and bounds are copied before the title is closed, since they are needed
  // again after the viewer has run.
  const AnsiString title = TitleFileName;
  const int placement = MonitorPlacement;
  int bounds[4];
  std::copy(std::begin(MonitorBounds), std::end(MonitorBounds), std::begin(bounds));
  if (!CloseTitleForDisc())
    return;
  CloseTitleList();
  if (!Windows)
    return;
  std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
  if (!filter)
    return;
  filter->SetMode(6);
  filter->SetFolder(DiscFolder);
  // With mrOk the folder chosen in the viewer is opened and the earlier title is not brought back;
  // any other result reads the disc again below.
  if (filter->ShowModal() == mrOk) {
    GetVirtualCDDataExecute(filter->Folder(), true);
    return;
  }
  // The title is entered in its disc's recent list, as a path relative to the player folder,
  // before that disc is read again.
  if (!title.empty() && title != "newTitleFile" && !DiscSerial.empty()) {
    RecentTitles->SetSection(DiscSerial);
    RecentTitles->AddRecent(RelativePathTo(title, GetPlayerPath()), 0);
  }
  // The viewer may have renamed or moved the open disc: it hands back where the disc is now.
  AnsiString folder = filter->Folder();
  // "Disc1" becomes "\Disc1" and an empty folder becomes "\". The test for empty has to come
  // first, as it guards folder[0].
  if (folder.empty() || folder[0] != '\\')  // ASCII: the path from the vcd folder's root
    folder = "\\" + folder;
  GetVirtualCDDataExecute(folder, true);
  // The title read again is the learner's, with the monitor where the learner had put it, not
  // where the title's stored display places it.
  if (!title.empty() && !TitleFileName.empty()) {
    SetMonitorPlacement(placement);
    // The saved bounds are edges, while the call takes a width and a height: 100, 50, 740, 530 is
    // passed as 100, 50, 640, 480.
    SetMonitorBounds(bounds[0], bounds[1], bounds[2] - bounds[0], bounds[3] - bounds[1]);
  }
}
