// TForm1: the controls of the play options: the pack count of random play with its button that
// stores it in the title, the mute-open switch, and opening and closing the options page.
#include "mainwindow/PlayU.h"

#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "titledata/program/PlayFModes.h"

void TForm1::BuildPlayOptions()
{
  TLabel* label = NewControl<TLabel>(this, tsOptionPlay, "lbSPackCnt", 166, 292, 150, 16);
  label->SetCaption("ランダム再生のまとまり");
  edSPackCnt = NewControl<TEdit>(this, tsOptionPlay, "edSPackCnt", 166, 310, 40, 22);
  edSPackCnt->SetReadOnly(true);
  udSPackCnt = NewControl<TUpDown>(this, tsOptionPlay, "udSPackCnt", 206, 310, 17, 22);
  udSPackCnt->SetMin(1);
  udSPackCnt->SetMax(99);
  udSPackCnt->SetAssociate(edSPackCnt);
  udSPackCnt->SetPosition(PackCount);
  udSPackCnt->OnClick = [this](TObject*, TUDBtnType) { SetPackCount(udSPackCnt->Position()); };
  btSPackCnt = NewControl<TButton>(this, tsOptionPlay, "btSPackCnt", 230, 308, 110, 26);
  btSPackCnt->SetCaption("既定値として登録");
  btSPackCnt->SetEnabled(false);
  btSPackCnt->OnClick = [this](TObject*) { StorePackCount(PackCount); };

  btCloseOption = NewControl<TButton>(this, tsOptionPlay, "btCloseOption", 542, 308, 80, 26);
  btCloseOption->SetCaption("とじる");
  btCloseOption->OnClick = [this](TObject*) { SetPanelLayout(PanelLayout & ~1); };
  acOption = NewAction(ActionList1, "acOption", "オプション(&O)",
                       ShortCut('O', TShiftState() << ssCtrl << ssAlt));
  acOption->SetHint("オプション窓の開閉");
  acOption->OnExecute = [this](TObject* s) { acOptionExecute(s); };

  // Under the first source's button, at the row's start: wide enough for its picture and "音".
  sbMuteOpen = NewControl<TSpeedButton>(this, pnMainCD, "sbMuteOpen", 6, 58, 35, 22);
  sbMuteOpen->SetSpacing(2);
  sbMuteOpen->SetCaption("音");
  sbMuteOpen->SetHint("無音で開く(On⇔Off)");
  sbMuteOpen->SetAllowAllUp(true);
  sbMuteOpen->SetGroupIndex(43);
  sbMuteOpen->OnClick = [this](TObject*) { SetMuteOpen(!MuteOpen); };
  rgShowAndPlay->OnClick = [this](TObject*) { SetMuteOpen(rgShowAndPlay->ItemIndex() > 0); };
}

void TForm1::acOptionExecute(TObject*)
{
  const bool optionsShown = pnControl->Visible() && pcControl->ActivePage() == tsOption;
  SetPanelLayout(0);
  if (DataState & dstDiscRead)
    CDPanelFlag = true;
  if (optionsShown)
    return;
  pcControl->SetActivePage(tsOption);
  SetPanelLayout(PanelLayout | 1);
}
