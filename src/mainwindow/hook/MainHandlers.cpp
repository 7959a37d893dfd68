// TForm1: small handlers of the window beside the title library: the text panes, the font-size
// combos, moving the window by its pictures, the guidance interval, the drive menu, copying
// ticked items and dragging the bottom bars.
#include "mainwindow/PlayU.h"

#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/phrases/PlayCardList.h"

#include <algorithm>

namespace {

// The least height the bottom bar drags the control panel to.
const int kMinControlPanelHeight = 100;

}  // namespace

void TForm1::acShowMainExecute(TObject*)
{
  SetTextPanes(static_cast<unsigned char>(ShowTexts ^ 2));
}

void TForm1::acShowSubExecute(TObject*)
{
  SetTextPanes(static_cast<unsigned char>(ShowTexts ^ 4));
}

// The font-size combos are chosen from, never typed into.
void TForm1::cbFontSizeKeyPress(TObject*, char& Key)
{
  Key = 0;
}
void TForm1::cbFontSizeSubKeyPress(TObject*, char& Key)
{
  Key = 0;
}

void TForm1::cbCDDrivesEnter(TObject*)
{
  SetEnabled(false);
  SetEnabled(true);
}

void TForm1::imPanel2MouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbLeft)
    StartSystemMove();
}

void TForm1::cbTelopIntervalChange(TObject*)
{
  GuidanceInterval = cbTelopInterval->ItemIndex() * 1000 + 1000;
}

void TForm1::FormResize(TObject*)
{
  const int over = Height() - Screen->Height();
  if (over > 0 && pnPlayList->Visible())
    SetItemListHeight(pnPlayList->Height() - over);
  // Maximised, or restored from it: the rows take the window's height, or give back what it lent.
  if (WindowState() == wsMaximized || (pnControl && pnControl->Tag() > 0) ||
      (pnPlayList && pnPlayList->Tag() > 0) || (pnMainCD && pnMainCD->Tag() > 0))
    ArrangePanels();
}

void TForm1::SelectDriveFromMenu(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || cbCDDrives->Text().empty())
    return;
  cbCDDrives->SetItemIndex(item->MenuIndex());
  const AnsiString text = Trim(cbCDDrives->Text());
  if (!text.empty())
    SelectDrive(text[0]);
}

void TForm1::CopyTickedItems(bool EmptyFirst)
{
  // The ticked rows when any row is ticked, else the selected rows.
  TListView* view = ItemViewOf(ActiveItemView());
  if (!view)
    return;
  if (EmptyFirst)
    ItemClipboard->Clear();
  std::vector<int> indexes;
  const int count = ActiveList ? ActiveList->Count() : 0;
  if (view->Checkboxes())
    for (int row = 0; row < view->Items()->Count(); ++row)
      if (view->Items()->Item(row)->Checked()) {
        const int index = ItemIndexOfRow(view, row);
        if (index >= 0 && index < count)
          indexes.push_back(index);
      }
  if (indexes.empty())
    indexes = SelectedItemIndexes(view);
  for (int index : indexes)
    ItemClipboard->AddRec(ActiveList->Item(index));
  view->SetCheckboxes(false);
  ItemClipboardSource = PlaySource;
}

void TForm1::acItemsCopyAddExecute(TObject*)
{
  CopyTickedItems(false);
}

void TForm1::imBottomMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
  BottomDragRow = Mouse->CursorPos().y;
  BottomDragging = true;
  Timer2->SetEnabled(true);
}

void TForm1::imBottomMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
  BottomDragging = false;
}

void TForm1::Timer2Timer(TObject*)
{
  if (!BottomDragging) {
    Timer2->SetEnabled(false);
    return;
  }
  const bool list = pnPlayList->Visible();
  TPanel* panel = list ? pnPlayList : pnControl;
  const int least = list ? MinItemListHeight : kMinControlPanelHeight;
  const int row = Mouse->CursorPos().y;
  int height = row + panel->Height() - BottomDragRow;
  BottomDragRow = row;
  if (height < least) {
    // The bar stays where the panel stopped: the mouse must come back that far first.
    BottomDragRow += least - height;
    height = least;
  }
  if (list) {
    SetItemListHeight(height);
  } else {
    const int old = pnControl->Height();
    ControlPanelHeight = height;
    pnControl->SetHeight(height);
    SetClientHeight(ClientHeight() + height - old);
    ArrangePanels();
  }
}
