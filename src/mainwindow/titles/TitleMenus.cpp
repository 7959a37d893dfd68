// TForm1: the title page's menus (the title menu, the tools menu) and the drives' demonstration
// folders.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFFolders.h"

#include <cstdint>

namespace {

// Opens the menu at the button's lower left corner, converted to screen coordinates. The popup
// component is set first, so it is known while the menu is opening.
void PopUpUnder(TPopupMenu* menu, TControl* button)
{
  const TPoint at = button->ClientToScreen(TPoint(0, button->Height()));
  menu->SetPopupComponent(button);
  menu->Popup(at.x, at.y);
}

}  // namespace

void TForm1::tbMenuClick(TObject*)
{
  if (lvTitles->SelCount() > 0)
    PopUpUnder(pmTitles, tbMenu);
}

void TForm1::tbToolClick(TObject*)
{
  PopUpUnder(pmTools, tbTool);
}

void TForm1::pmToolsPopup(TObject*)
{
  acFileClose->SetEnabled(DataState & dstTitleOpen);
}

// Renaming and trapping work on one title, so they need exactly one selected row. The mode items
// are not touched here; EnableTitleModeItems set them when the selection changed.
void TForm1::pmTitlesPopup(TObject*)
{
  const int selected = lvTitles->SelCount();
  miChangeTitle->SetEnabled(selected == 1);
  if (miSelTrapping) {
    miSelTrapping->SetVisible(selected == 1);
    miSelTrapping->SetEnabled(selected == 1);
  }
  acDelete->SetEnabled(true);
  acClearTitleRecord->SetEnabled(true);
  acClearTitleRecords->SetEnabled(true);
}

void TForm1::miChangeTitleClick(TObject*)
{
  TListItem* item = lvTitles->Selected();
  if (!item)
    return;
  AnsiString name = item->Caption();
  // EditTitleName changes name only when the dialog is confirmed, so a cancelled edit leaves the
  // caption alone.
  if (EditTitleName(name, TitleListFolder + item->SubItems()->Strings(3), DiscSerial))
    item->SetCaption(name);
}

// Each entry of the drive box starts with the drive letter and carries the drive's state as its
// object. The state decides where the demo folder is looked for.
void TForm1::ListDemoFolders(TStringList* List)
{
  List->Clear();
  for (int i = 0; i < cbCDDrives->Items()->Count(); ++i) {
    const AnsiString text = cbCDDrives->Items()->Strings(i);
    if (text.empty())
      continue;
    const AnsiString root = text.substr(0, 1) + ":\\";
    const auto state =
        static_cast<int>(reinterpret_cast<std::intptr_t>(cbCDDrives->Items()->Objects(i)));
    // Stays empty for other drive states, and such drives are skipped below.
    AnsiString folder;
    if (state == dsQuodisc)
      folder = root + "VirtualCD" + "\\" + "demo";
    else if (state == dsVirtualCD)
      folder = SameText(ExtractFileDrive(ExeDir()), text.substr(0, 2))
                   ? ExeDir() + "vcd" + "\\" + "demo"
                   : root + "orva" + "\\" + "player" + "\\" + "VirtualCD" + "\\" + "demo";
    // Only a folder that holds a vcd.ini is listed.
    if (!folder.empty() && FileExists(folder + "\\vcd.ini"))
      List->Add(folder);
  }
}
