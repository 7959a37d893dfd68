#include "mainwindow/display/dlgSaveCtrlState.h"

TdlgSaveCtrlState* dlgSaveCtrlState = nullptr;

TdlgSaveCtrlState::TdlgSaveCtrlState(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgSaveCtrlState");
  SetCaption("表示状態の保存");
  SetBorderStyle(bsDialog);
  SetClientWidth(400);
  SetClientHeight(300);
}
