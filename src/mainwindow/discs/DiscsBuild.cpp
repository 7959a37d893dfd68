// TForm1: the discs concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"

#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"

// Creates the eject and CD title actions and the read-only disc-data memo, and routes the events
// of the drive list, the presence timer and the track list to the form's handlers. The drive list,
// timer, track list and tab sheet are used here without being created, so they must exist before
// this runs.
void TForm1::BuildDiscs()
{
  acEject = NewAction(ActionList1, "acEject", "CDトレイを開閉する(&E)", 0);
  acEject->SetHint("CDを交換");
  acEject->OnExecute = [this](TObject* s) { acEjectExecute(s); };
  acCDTitle = NewAction(ActionList1, "acCDTitle", "CDタイトル", 0);
  acCDTitle->OnExecute = [this](TObject* s) { acCDTitleExecute(s); };

  cbCDDrives->OnChange = [this](TObject* s) { cbCDDrivesChange(s); };
  cbCDDrives->OnDblClick = [this](TObject* s) { mpGetCDDataExecute(s); };
  tmCDIsThere->OnTimer = [this](TObject* s) { tmCDIsThereTimer(s); };
  lvCDTrack->OnData = [this](TObject* s, TListItem* item) { lvCDTrackData(s, item); };

  // The disc-data memo under the track list.
  mmDiscData = NewControl<TMemo>(this, tsCDTrack, "mmDiscData", 0, 210, 632, 60);
  mmDiscData->SetAlign(alBottom);
  mmDiscData->SetReadOnly(true);
}
