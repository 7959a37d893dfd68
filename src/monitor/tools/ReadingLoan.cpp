// TdlgMonitor: the main-text editor lent to the reading page of the dialogue window, and the play
// actions that page runs.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

// Moves the one main-text editor between its own panel and a host window, sets its handlers aside
// and back, and runs play actions. Lending again while already lent moves the editor but keeps the
// handler saved first; a null Host gives the editor back to pnMainText and returns null. The loan
// and the setting aside both save and replace OnMouseUp in fields of their own, so when they
// overlap they must be undone in reverse order.
TNewULEdit* TdlgMonitor::LendMainTextEditor(TWinControl* Host, TMouseEvent RightUp)
{
  if (!MainEdit)
    return nullptr;
  if (Host) {
    // On a second loan OnMouseUp already holds the lambda below, so saving it would lose the
    // editor's own handler.
    if (!MainEditLent)
      LentEditorMouseUp = MainEdit->OnMouseUp;
    MainEditLent = true;
    MainEdit->ResetUnderLine();
    MainEdit->SetParent(Host);
    MainEdit->SetAlign(alClient);
    MainEdit->SetVisible(true);
    MainEdit->OnMouseUp = [RightUp](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      if (b == mbRight && RightUp)
        RightUp(s, b, sh, x, y);
    };
    return MainEdit;
  }
  if (!MainEditLent)
    return nullptr;
  MainEditLent = false;
  MainEdit->SetParent(pnMainText);
  MainEdit->SetAlign(alClient);
  MainEdit->SetEnabled(true);
  MainEdit->OnMouseUp = std::move(LentEditorMouseUp);
  LentEditorMouseUp = nullptr;
  return nullptr;
}

void TdlgMonitor::SetMainTextHandlersAside(bool Aside)
{
  // A repeated call must stop here: a second setting aside would save the emptied handlers over
  // the real ones.
  if (!MainEdit || Aside == MainEditHandlersAside)
    return;
  MainEditHandlersAside = Aside;
  if (Aside) {
    AsideEditorMenu = MainEdit->PopupMenu();
    AsideEditorSelectionChange = std::move(MainEdit->OnSelectionChange);
    AsideEditorMouseUp = std::move(MainEdit->OnMouseUp);
    MainEdit->SetPopupMenu(nullptr);
    MainEdit->OnSelectionChange = nullptr;
    MainEdit->OnMouseUp = nullptr;
    return;
  }
  MainEdit->SetPopupMenu(AsideEditorMenu);
  MainEdit->OnSelectionChange = std::move(AsideEditorSelectionChange);
  MainEdit->OnMouseUp = std::move(AsideEditorMouseUp);
  AsideEditorMenu = nullptr;
  AsideEditorSelectionChange = nullptr;
  AsideEditorMouseUp = nullptr;
}

void TdlgMonitor::PlayBackward()
{
  if (acPlayBackward)
    acPlayBackward->Execute();
}

void TdlgMonitor::PlayAuto()
{
  if (acPlayAuto)
    acPlayAuto->Execute();
}

void TdlgMonitor::PlayContinuousInMode(int Mode)
{
  if (!acPlayVCD)
    return;
  const int kept = CurrentPlayMode;
  CurrentPlayMode = Mode;
  // The destructor puts the mode back even when Execute throws, so Mode holds just for the
  // duration of that call.
  struct Restore {
    TdlgMonitor* m;
    int mode;
    ~Restore() { m->CurrentPlayMode = mode; }
  } restore{this, kept};
  acPlayVCD->Execute();
}
