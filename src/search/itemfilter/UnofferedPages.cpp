// TdgItemFilter: the pages that no task of this program shows (network install, start-up
// messages, titles from text, the main text, the karuta page, track numbers, the hidden video
// page): their controls only.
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

}
