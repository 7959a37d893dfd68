// TForm1: the title list page: scanning a folder of titles, filters, sorting, views, showing.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "mainwindow/titles/TitleFiles.h"
#include "mainwindow/titles/TitleListRows.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControl.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

const char* const kAll = "（すべて）";

}  // namespace

void TForm1::UpdateTitleLocation()
{
  // With DiscTitleDir "E:\titles" and the folder "E:\titles\a\b\", the text becomes "\a\b", then
  // "a\b", and the label shows "a/b".
  AnsiString place = ExcludeTrailingBackslash(TitleListFolder);
  if (!DiscTitleDir.empty() &&
      LowerCase(place).compare(0, DiscTitleDir.size(), LowerCase(DiscTitleDir)) == 0)
    place = place.substr(DiscTitleDir.size());
  if (!place.empty() && place[0] == '\\')
    place = place.substr(1);
  place = StringReplace(place, "\\", "/", rfReplaceAll);
  // Nothing is left after the disc's title folder is cut off when the list stands in that folder
  // itself, which is shown as home.
  if (place.empty())
    place = "ホーム";
  if (lvTitles->SelCount() > 1)
    place += Format(" ／ 選択 %D個", {lvTitles->SelCount()});
  lbSelTitlePage->SetCaption(place);
}

// Rebuilds the list from a TitleListScan of the folder. A folder other than TitleListFolder also
// rebuilds the category tabs; the same folder again, as SetTitleFilter asks for, keeps them. A
// caller that wants the tabs rebuilt for the same folder must clear TitleListFolder first, as
// acDeleteTitleExecute does.
void TForm1::LoadTitleList(const AnsiString& Folder)
{
  if (Folder.empty() && !DirectoryExists(Folder)) {
    // An empty TitleListFolder tells acOpenMokujiExecute that there is no list to show.
    TitleListFolder.clear();
    return;
  }
  // A named folder that does not exist leaves the present list and TitleListFolder as they were.
  if (!DirectoryExists(Folder))
    return;
  // One trailing backslash, given or not, lets the comparison below recognise the same folder and
  // lets file names be appended directly. SetTitleFilter passes TitleListFolder itself as Folder,
  // so from here on the copy is used.
  const AnsiString folder = IncludeTrailingBackslash(ExcludeTrailingBackslash(Folder));
  const bool newFolder = folder != TitleListFolder;
  if (newFolder)
    SetAutoPlayTitles(false);
  // Must be matched by EndUpdate on each way out: the two early returns below end the update
  // before they start another load.
  lvTitles->Items()->BeginUpdate();
  TitleListFolder = folder;
  UpdateTitleLocation();
  const bool filtered = TitleFilter != kAll && !TitleFilter.empty();
  lvTitles->SetColor(filtered ? clSilver : clWindow);
  lvTitles->Font()->SetColor(filtered ? clNavy : clWindowText);
  TitleFoundCount = 0;
  TitleShownCount = 0;
  lvTitles->Items()->Clear();
  if (newFolder) {
    tcTitles->Tabs()->Clear();
    TitleCategories->Clear();
  }
  int pictures = 0;
  {
    // The scan's rows are released at the end of this block, before a filter reset below can start
    // a second scan.
    TitleListScan scan(folder, DiscTitleDir, DiscSerial, TitleFilter, CurrentDriveState);
    for (const TitleListRow& row : scan.Rows()) {
      ++TitleFoundCount;
      // Taken before the filter is applied, so the tabs offer the categories of hidden titles too.
      if (newFolder)
        AddTitleCategories(row.Title, *TitleCategories);
      // Counted before the filter as well, so a row's image index is its place among the pictures
      // of the whole folder. If the first pictured title is hidden, the second still gets index 1.
      if (!row.IconFile.empty())
        ++pictures;
      if (!row.Shown)
        continue;
      ++TitleShownCount;
      TListItem* item = lvTitles->Items()->Add();
      item->SetCaption(row.Title);
      item->SetIndent(1);
      TStrings* sub = item->SubItems();
      // The order is a contract: lvTitlesCompare takes sort type n from sub-item n - 1, the file
      // name is read back as Strings(3), and the drawing code takes the mark bits from the object
      // of sub-item 4.
      sub->Add(row.DateText);
      sub->Add(row.SizeText);
      sub->Add(row.Attribute);
      sub->Add(row.FileName);
      sub->AddObject("", reinterpret_cast<void*>(static_cast<std::intptr_t>(row.Marks)));
      item->SetImageIndex(row.IconFile.empty() ? -1 : pictures - 1);
      // RecentTitles holds paths relative to the player, so the full path is converted before it
      // is looked up.
      const bool read = RecentTitles && RecentTitles->IndexOf(
                                            ExtractPlayerRelativePath(folder + row.FileName)) >= 0;
      const bool home = SameText(ExcludeTrailingBackslash(folder), DiscTitleDir);
      item->SetStateIndex(read ? (home ? 10 : 11) : (home ? 8 : 9));
      item->SetData(reinterpret_cast<void*>(static_cast<std::intptr_t>(row.SameDisc ? 1 : 0)));
    }
  }
  if (newFolder) {
    if (TitleCategories->Count() == 0) {
      // A filter kept from the previous folder could hide everything here with no tab to lift it.
      // The second call finds TitleListFolder already set to this folder, so it skips this part
      // and cannot recurse again.
      if (TitleFilter != kAll) {
        lvTitles->Items()->EndUpdate();
        TitleFilter = kAll;
        LoadTitleList(folder);
        return;
      }
    } else {
      tcTitles->Tabs()->Add("すべて");
      for (int i = 0; i < TitleCategories->Count(); ++i)
        tcTitles->Tabs()->Add(TitleCategories->Strings(i));
      // "すべて" stays chosen unless the loop below finds the filter among the category tabs.
      tcTitles->SetTabIndex(0);
      int match = -1;
      // Tab 0 is "すべて" and is skipped. A category tab "英語" matches the filter "｜英語｜", since the
      // bars belong to the filter text but not to the tab.
      for (int i = 1; i < tcTitles->Tabs()->Count(); ++i)
        if ("｜" + tcTitles->Tabs()->Strings(i) + "｜" == TitleFilter)
          match = i;
      if (match >= 0) {
        tcTitles->SetTabIndex(match);
      } else if (TitleFilter != kAll) {
        lvTitles->Items()->EndUpdate();
        // The filter names no category of this folder. SetTitleFilter loads the same folder again,
        // which keeps the tabs just built.
        SetTitleFilter(kAll);
        return;
      }
    }
  }
  TitlePictureCount = pictures;
  // Decided by the pictures of the whole folder, so changing the filter does not switch between
  // the picture and the plain list. A view chosen by hand is replaced on each load.
  SetTitleViewStyle(pictures > 0 ? 2 : 0);
  lvTitles->Items()->EndUpdate();
  AnsiString caption =
      Format("タイトル / 全 %D 個中 %D 個表示", {TitleFoundCount, TitleShownCount});
  // The value taken at the start still holds, because the paths that change the filter have
  // returned by now.
  if (filtered)
    caption += " --- " + TitleFilter;
  if (lvTitles->Columns()->Count() > 0)
    lvTitles->Column(0)->SetCaption(caption);
  // The scan delivers directory order, so the rows are sorted only after they are all in.
  SortTitles();
  for (TAction* a : {acShowMenuTogle, acFileRecord, acOpenMokuji})
    a->SetVisible(true);
  // The rows selected before the scan are gone: the label's selection count goes with them.
  UpdateTitleLocation();
}

// Stores the filter and reloads the current folder with it; with no folder loaded, the filter
// waits for the next load.
void TForm1::SetTitleFilter(const AnsiString& Text)
{
  TitleFilter = Text;
  if (!TitleListFolder.empty())
    LoadTitleList(TitleListFolder);
}

// Style 0 is the plain title list, 1 the details and any other value the picture list. The
// action's hint names the step to the next style: 0 to 1, 1 to 2, or back to 0 when the folder has
// no pictures.
void TForm1::SetTitleViewStyle(int Style)
{
  TitleViewStyle = Style;
  // The list views keep the filter's silver, so that a filtered list stays told apart.
  const bool filtered = TitleFilter != kAll && !TitleFilter.empty();
  const TColor listColor = filtered ? clSilver : clWindow;
  TListColumns* columns = lvTitles->Columns();
  switch (Style) {
  case 0:
    lvTitles->SetViewStyle(vsReport);
    lvTitles->SetColor(listColor);
    // The plain list is a report view too: the other columns are shrunk to nothing and the first
    // takes the full client width.
    for (int i = 1; i < columns->Count(); ++i)
      columns->Items(i)->SetWidth(0);
    if (columns->Count() > 0)
      columns->Items(0)->SetWidth(lvTitles->ClientWidth());
    lvTitles->SetShowColumnHeaders(false);
    acStyleReport->SetImageIndex(51);
    acStyleReport->SetHint("タイトルリスト ⇒ 詳細情報");
    break;
  case 1: {
    lvTitles->SetViewStyle(vsReport);
    lvTitles->SetColor(listColor);
    static const int widths[] = {220, 120, 60, 60, 120};
    // Both bounds count: the list may have fewer columns than there are widths, and a sixth column
    // would read past the array.
    for (int i = 0; i < columns->Count() && i < 5; ++i)
      columns->Items(i)->SetWidth(widths[i]);
    lvTitles->SetShowColumnHeaders(true);
    acStyleReport->SetImageIndex(52);
    acStyleReport->SetHint(AnsiString("詳細情報 ⇒ ") +
                           (TitlePictureCount > 0 ? "画像リスト" : "タイトルリスト"));
    break;
  }
  default:
    lvTitles->SetViewStyle(vsIcon);
    // Only an unfiltered picture list turns black with light text; a filtered one keeps the silver
    // and navy set by LoadTitleList.
    if (TitleFilter == kAll || TitleFilter.empty()) {
      lvTitles->SetColor(clBlack);
      lvTitles->Font()->SetColor(clWindow);
    }
    acStyleReport->SetImageIndex(170);
    acStyleReport->SetHint("画像リスト ⇒ タイトルリスト");
    break;
  }
}

// Sort type 0 compares the captions, type n the sub-item n - 1, so 1 is the date and 2 the size.
// CompareTitleTexts returns -1, 0 or 1, so the sign can be turned for reverse order and equal rows
// stay equal.
int TForm1::lvTitlesCompare(TListItem* Item1, TListItem* Item2)
{
  int result;
  if (TitleSortType == 0) {
    result = CompareTitleTexts(Item1->Caption(), Item2->Caption());
  } else {
    const int sub = TitleSortType - 1;
    const auto text = [sub](TListItem* item) {
      TStrings* s = item->SubItems();
      // A row without that sub-item is compared as an empty text.
      return sub < s->Count() ? s->Strings(sub) : AnsiString();
    };
    result = CompareTitleTexts(text(Item1), text(Item2));
  }
  return TitleSortReverse ? -result : result;
}

// Each sort ends by checking the list settings against the stored defaults, so the save command
// follows a change of order or view.
void TForm1::SortTitles()
{
  lvTitles->CustomSort([this](TListItem* a, TListItem* b, LPARAM) { return lvTitlesCompare(a, b); },
                       0);
  UpdateSaveListDefaults();
}

void TForm1::tsTitleListShow(TObject*)
{
  // Back on the title page from another page, the list has the room it had, the title page's
  // remembered height, not the height the other page set.
  if (pnControl->Visible() && pnControl->Height() != ControlPanelHeight) {
    pnControl->SetHeight(ControlPanelHeight);
    ArrangePanels();
  }
  // The array order follows the sort types 0, 1 and 2. Sorting by a later column leaves all three
  // unchecked.
  TAction* const sorts[] = {acSortTitle, acSortDate, acSortSize};
  for (int kind = 0; kind < 3; ++kind)
    sorts[kind]->SetChecked(TitleSortType == kind);
  SortTitles();
}

// Column numbers and sort types agree: column 0 is the caption and column n is sub-item n - 1. The
// direction is flipped on each click, also when another column is clicked.
void TForm1::lvTitlesColumnClick(TObject*, TListColumn* Column)
{
  SetTitleSortType(Column->Index());
  SetTitleSortReverse(!TitleSortReverse);
  SortTitles();
}

void TForm1::EnableTitleModeItems(TPlayPackage* Pkg)
{
  // Every mode item of the title menu names its mode in its hint: it is offered when the selected
  // title can serve the mode, and a group when one of its entries is offered.
  const bool pictureDisc = CurrentDriveState == dsQuodisc || CurrentDriveState == dsVirtualCD;
  auto offers = [&](int mode) {
    // Without a package no mode is offered, which is how lvTitlesSelectItem turns the mode items
    // off when nothing is selected.
    if (!Pkg)
      return false;
    switch (mode) {
    case umGojunSeeDic:
      return false;
    case umHojuwExMute:
      return Pkg->HasHojuwExVoiceCards() && BackMusicOn;
    case umSpeed:
      return Pkg->HasKarutatoriCards();
    case umWordAccentPos:
      return TitleHasDictionaryWords(Pkg);
    case umShootingPVE:
    case umShootingJVE:
    case umUFOShootingJVE:
      return pictureDisc && IsPackageUsableFor(static_cast<TUsingMode>(mode), *Pkg);
    default:
      return IsPackageUsableFor(static_cast<TUsingMode>(mode), *Pkg);
    }
  };
  // Groups of other entries (marks, editing) are left alone: only those holding modes follow.
  std::function<bool(TMenuItem*, bool&)> pass = [&](TMenuItem* parent, bool& holdsModes) {
    bool anyOffered = false;
    for (int i = 0; i < parent->Count(); ++i) {
      TMenuItem* item = parent->Items(i);
      bool on = false;
      // An item without a hint gets -1 and falls through to the last branch untouched. For an item
      // with entries of its own, the entries decide and its hint is not used.
      const int mode = item->Hint().empty() ? -1 : UsingModeOfName(item->Hint());
      if (item->Count() > 0) {
        bool modes = false;
        on = pass(item, modes);
        // Such a group neither has its state changed nor counts as an offer for its parent.
        if (!modes)
          continue;
        holdsModes = true;
        item->SetEnabled(on);
      } else if (mode > 0) {
        holdsModes = true;
        on = offers(mode);
        item->SetEnabled(on);
        if (mode == umGojunSeeDic)
          item->SetVisible(false);
      } else {
        continue;
      }
      anyOffered = anyOffered || on;
    }
    return anyOffered;
  };
  bool modes = false;
  pass(pmTitles->Items(), modes);
}

void TForm1::lvTitlesSelectItem(TObject*, TListItem* Item, bool Selected)
{
  const bool any = lvTitles->SelCount() > 0;
  for (TAction* a : {acDeleteTitle, acOpenTitleFromLists})
    a->SetEnabled(any);
  UpdateTitleLocation();
  if (!any)
    EnableTitleModeItems(nullptr);
  // Only a single row that has just been selected is examined further; a row being deselected, or
  // several rows, leaves no title kind.
  if (lvTitles->SelCount() != 1 || !Item || !Selected) {
    SelectedTitleKind = 0;
    return;
  }
  HistoryTitleFile = TitleListFolder + Item->SubItems()->Strings(3);
  // The title a recorded exercise started now makes its learner's result file from.
  SelectedTitleFile = HistoryTitleFile;
  TPlayPackage pkg;
  pkg.LoadFromFile(HistoryTitleFile, true, 0);
  FillPaneChoices(pkg);
  EnableTitleModeItems(&pkg);
  const AnsiString mode = pkg.GetHeaderValue("TitleMode");
  // Cleared for each title, so that the link of a previously selected one cannot stay behind.
  SelectedLinkFile.clear();
  SelectedLinkAnchor.clear();
  // The kind becomes 2 for a link page, 1 for automatic play and 0 for other titles. LinkText is
  // tested first, so a link title with an AutoPlayList is still a link page.
  if (mode == "LinkText") {
    SelectedTitleKind = 2;
    // A title that names no LinkFile opens index.html in the "links" folder.
    SelectedLinkFile = DiscTitleDir + "\\links\\" + pkg.HeaderValueDef("LinkFile", "index.html");
    SelectedLinkAnchor = pkg.GetHeaderValue("LinkAnchor");
  } else if (mode == "AutoPlay" || !pkg.GetHeaderValue("AutoPlayList").empty()) {
    SelectedTitleKind = 1;
  } else {
    SelectedTitleKind = 0;
  }
}

void TForm1::tbOpenSeleTitlesClick(TObject*)
{
  // Settling the current title forgets the selected one; it is taken first.
  const AnsiString file = HistoryTitleFile;
  const unsigned char kind = SelectedTitleKind;
  if (file.empty() || TitleOpenBusy())
    return;
  {
    // Lives to the end of this block, so it is gone before the viewer or the menu is started
    // below.
    TitleOpening opening(*this);
    // A refusal to close the current title stops here, before anything of the new one is opened.
    if (!CloseTitleForDisc())
      return;
    if (!OpenTitle(file, true))
      return;
    SetCurrentTitleFile(file);
  }
  // A link page is a document: it is handed to the viewer by address, never run.
  if (kind == 2)
    ShellOpenDocument(SelectedLinkFile, SelectedLinkAnchor);
  else
    acShowMenuTogle->Execute();
}

void TForm1::acShowMenuTogleExecute(TObject*)
{
  if (DiscTitleDir.empty())
    return;
  if (!Package || Package->Cards.Count() == 0) {
    ShowMessage("「もくじ」をひらいて、タイトルを選択しましょう");
    return;
  }
  // The menu hangs under the button of the page in view. The two buttons have different classes,
  // so both are cast to TControl to give the conditional one type.
  PopupMenuUnder(pmMenus, IsTitleListShown() ? static_cast<TControl*>(tbOpenSeleTitles)
                                              : static_cast<TControl*>(sbMenus));
}

void TForm1::acOpenMokujiExecute(TObject*)
{
  if ((IsTitleModified() || WaveModified) && !CloseTitleForDisc())
    return;
  // The list opens at the folder of the open title. A new title without a file yet has no folder,
  // so the disc's title folder is used.
  const AnsiString folder = TitleFileName.empty() || TitleFileName == "newTitleFile"
                                ? DiscTitleDir
                                : ExtractFileDir(TitleFileName);
  LoadTitleList(folder);
  if (TitleListFolder.empty())
    return;
  BuildFolderTree();
  switch (CurrentDriveState) {
  case dsAudioCD:
  case dsVirtualCD:
  case dsLAN:  // a LAN disc's virtual CDs are virtual CDs
    ShowTitleListPage();
    break;
  case dsQuodisc:
    // More than one tree node means there are subfolders, so the page is worth showing even if
    // this folder holds no titles.
    if (lvTitles->Items()->Count() > 0 || tvTitles->Items()->Count() > 1) {
      ShowTitleListPage();
    } else if (Windows) {
      // The disc's titles come as transfer files to install first.
      const AnsiString transfer = AnsiString(1, CurrentDrive) + ":\\titles\\";
      if (ListFolder(transfer, "*.qvz", faAnyFile).empty()) {
        MyMessageDlg(AnsiString("この Quodisc にはインストール用のタイトルがないので") + "\r\n" +
                         "このプレーヤーオルバからでは 利用できません",
                     mtInformation, mbOKOnly());
      } else {
        auto filter = Windows->NewItemFilter(this);
        if (filter) {
          filter->SetMode(9);
          filter->ShowModal();
        }
        // The dialog may have installed titles, so both the list and the tree are read again
        // before deciding whether there is something to show.
        LoadTitleList(DiscTitleDir);
        BuildFolderTree();
        if (lvTitles->Items()->Count() == 0 && tvTitles->Items()->Count() < 2)
          MyMessageDlg("システムにエラーがあり、タイトルの読み込みが失敗しています。", mtWarning,
                       mbOKOnly());
        else
          ShowTitleListPage();
      }
    }
    break;
  default:
    MyMessageDlg("MediaType の登録がありません " + TitleListFolder, mtWarning, mbOKOnly());
    break;
  }
}

void TForm1::ShowTitleListPage()
{
  pnMainCD->SetHeight(34);
  pcControl->SetActivePage(tsTitleList);
  // Adds its bit and keeps the other panels of the layout, whereas CloseTitleList sets the layout
  // to 0.
  SetPanelLayout(PanelLayout | 1);
  TListItem* chosen = nullptr;
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* item = lvTitles->Items()->Item(i);
    // The open title's row is chosen if the list holds it, compared without regard to case;
    // otherwise the first row is, and an empty list gets no selection.
    if (SameText(TitleListFolder + item->SubItems()->Strings(3), TitleFileName)) {
      chosen = item;
      break;
    }
  }
  if (!chosen && lvTitles->Items()->Count() > 0)
    chosen = lvTitles->Items()->Item(0);
  if (chosen) {
    lvTitles->SetSelected(chosen);
    lvTitles->SetItemFocused(chosen);
    chosen->MakeVisible(false);
  }
}

void TForm1::CloseTitleList()
{
  // Through the layout, which knows what shows and sizes the window to it.
  SetPanelLayout(0);
  // The open button goes back to the open title and forgets a row that was only selected in the
  // list.
  HistoryTitleFile = TitleFileName;
  pnMainCD->SetHeight(82);
}

void TForm1::pcControlChange(TObject*)
{
  // The floating video belongs to the page it was floated from.
  if (pnFloatingVideo)
    pnFloatingVideo->SetVisible(false);
  // Remembered only outside edit mode and while the title page is really in view, so another
  // page's height does not replace it.
  if (!EditMode && IsTitleListShown())
    TitlePageHeight = pnControl->Height();
}

bool TForm1::IsTitleListShown()
{
  // Both tests are needed, since the page control keeps its active page while the panel around it
  // is hidden.
  return pnControl->Visible() && pcControl->ActivePage() == tsTitleList;
}
