// TdgItemFilter: the pages that no task of this program shows (network install, start-up
// messages, titles from text, the main text, the karuta page, track numbers, the hidden video
// page), and the virtual-CD and CD-viewer pages, which come with the CD viewer: their controls
// only.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

void TdgItemFilter::BuildUnofferedPages()
{
  tsNetLoad = NewPage("tsNetLoad");
  btNetLoadConnect = NewControl<TButton>(this, tsNetLoad, "btNetLoadConnect", 8, 8, 80, 25);
  btNetLoadConnect->SetCaption("接続");
  btNetLoadClose = NewControl<TButton>(this, tsNetLoad, "btNetLoadClose", 96, 8, 80, 25);
  btNetLoadClose->SetCaption("閉じる");
  btNetLoadClose->SetModalResult(mrCancel);
  tsNetLoad->OnShow = [this](TObject* s) { tsNetLoadShow(s); };
  tsAutoMsg = NewPage("tsAutoMsg");
  tsAutoCreateMuteTitleFromText = NewPage("tsAutoCreateMuteTitleFromText");
  tsDispMainText = NewPage("tsDispMainText");
  tsKarutatori = NewPage("tsKarutatori");
  tsKarutatori->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    tsKarutatoriMouseDown(s, b, sh, x, y);
  };
  tsKarutatori->OnShow = [this](TObject* s) { tsKarutatoriShow(s); };
  SpeedButton2 = NewControl<TSpeedButton>(this, tsKarutatori, "SpeedButton2", 8, 8, 130, 22);
  SpeedButton2->SetCaption("トレーニングの案内");
  tsChangeTrackNum = NewPage("tsChangeTrackNum");
  tsVideoHide = NewPage("tsVideoHide");

  tsVCD = NewPage("tsVCD");
  lbTsVCD = NewControl<TLabel>(this, tsVCD, "lbTsVCD", 8, 8, 380, 13);
  Label7 = NewControl<TLabel>(this, tsVCD, "Label7", 8, 28, 380, 13);
  Label7->SetCaption(
      "仮想ＣＤの名前：  (ラック名とCD名は「/」で区切ります. 例：音楽/ジャズ）");
  edVCD = NewControl<TEdit>(this, tsVCD, "edVCD", 8, 46, 370, 21);
  tvVCD = NewControl<TTreeView>(this, tsVCD, "tvVCD", 8, 74, 370, 320);
  btVcdApply = NewControl<TButton>(this, tsVCD, "btVcdApply", 8, 400, 80, 25);
  btVcdApply->SetCaption("適用");
  btVcdApply->SetDefault(true);
  btVCDCancel = NewControl<TButton>(this, tsVCD, "btVCDCancel", 96, 400, 80, 25);
  btVCDCancel->SetCaption("中止");
  btVCDCancel->SetModalResult(mrCancel);
  Button21 = NewControl<TButton>(this, tsVCD, "Button21", 184, 400, 80, 25);
  Button21->SetCaption("ヘルプ");

  tsCDViewer = NewPage("tsCDViewer");
  pcCDViewer = NewControl<TPageControl>(this, tsCDViewer, "pcCDViewer", 0, 0, 630, 440);
  pcCDViewer->SetAlign(alClient);
  tsFindMediaPath = NewTabSheet(this, pcCDViewer, "tsFindMediaPath", "tsFindMediaPath");
  tsSendVCDs = NewTabSheet(this, pcCDViewer, "tsSendVCDs", "tsSendVCDs");
  pmCDViewer = new TPopupMenu(this);
  pmCDViewer->SetName("pmCDViewer");
}
