// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "mainwindow/hook/HookState.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/title/frmCardU.h"

namespace {

// What the pop-up card asks of the main window: the volume and its two steps, and where a
// picture reference of the open title lies.
class TMainCardHost : public ICardHost {
public:
  // Keeps a reference to the form and owns nothing, so the form must outlive the host.
  explicit TMainCardHost(TForm1& form) : form_(form) {}
  int GetVolume() override { return form_.GetVolume(); }
  void SetVolume(int Volume) override { form_.SetVolume(Volume); }
  // The steps run the form's volume actions, so the card and the main window share one way of
  // changing the volume.
  void VolumeDown() override { form_.acVolDown->Execute(); }
  void VolumeUp() override { form_.acVolUp->Execute(); }
  AnsiString ExpandPicturePath(const AnsiString& Reference) override
  {
    return form_.ExpandPicturePath(Reference);
  }

private:
  TForm1& form_;
};

}  // namespace

// Takes back what BuildHook placed in the application and the global card host. The handlers
// capture the form, and left in place they would call into it after it is gone.
THookState::~THookState()
{
  // An id of 0 means no hook was pushed, as when BuildHook did not get that far.
  if (HookId != 0)
    Application->RemoveMessageHook(HookId);
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  // The global is cleared only if it still points at this host, so one set by somebody else
  // survives. Members are destroyed after this body, so the pointer is gone before the host is.
  if (CardHost && ::CardHost == CardHost.get())
    ::CardHost = nullptr;
}

// Expects the form's controls and ActionList1 to exist, since it wires them directly. The state
// object comes first because the later steps store their ids, timers and host in it.
void TForm1::BuildHook()
{
  Hook = std::make_shared<THookState>();
  StoreDemoOn = false;
  Hook->HookId = Application->PushMessageHook([this](TMsg& m, bool& h) { AppMessageHook(m, h); });
  Application->OnActivate = [this](TObject* s) { AppActivate(s); };
  Application->OnDeactivate = [this](TObject* s) { AppDeactivate(s); };
  DragAcceptFiles(this, true);
  sbShowContentsTable->OnClick = [this](TObject* s) { sbShowContentsTableClick(s); };
  Hook->CardHost = std::make_unique<TMainCardHost>(*this);
  ::CardHost = Hook->CardHost.get();

  acShowMain->OnExecute = [this](TObject* s) { acShowMainExecute(s); };
  acShowSub->OnExecute = [this](TObject* s) { acShowSubExecute(s); };
  cbFontSize->OnKeyPress = [this](TObject* s, char& k) { cbFontSizeKeyPress(s, k); };
  cbFontSizeSub->OnKeyPress = [this](TObject* s, char& k) { cbFontSizeSubKeyPress(s, k); };
  cbCDDrives->OnEnter = [this](TObject* s) { cbCDDrivesEnter(s); };
  // The caption and panel pictures move the window as a caption would.
  for (TImage* picture : {imTitleBar, imPanelBar1, imPanelBar2})
    picture->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      imPanel2MouseDown(s, b, sh, x, y);
    };
  cbTelopInterval->OnChange = [this](TObject* s) { cbTelopIntervalChange(s); };
  OnResize = [this](TObject* s) { FormResize(s); };

  // The state owns the list and the form keeps a plain pointer to it, valid as long as the state
  // lives. Timer2 below is shared out the same way.
  Hook->ItemClipboard = std::make_unique<TPlayCardList>();
  ItemClipboard = Hook->ItemClipboard.get();
  // Runs CopyTickedItems without emptying the clipboard first, so the items join those already
  // there.
  acItemsCopyAdd = NewAction(ActionList1, "acItemsCopyAdd", "追加でコピー", 0, -1,
                             [this](TObject* s) { acItemsCopyAddExecute(s); });

  Hook->Timer2 = std::make_unique<TTimer>();
  Timer2 = Hook->Timer2.get();
  // Stays off until the mouse goes down on a bottom bar, then follows the drag every 50 ms and
  // switches itself off at the first tick after the release.
  Timer2->SetEnabled(false);
  Timer2->SetInterval(50);
  Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
  Hook->DemoTicker = std::make_unique<TTimer>();
  // Off until ShowContentsTable finds that the launcher asks for the demonstration.
  Hook->DemoTicker->SetEnabled(false);
  // The hook does the watching; the tick itself has nothing more to do.
  Hook->DemoTicker->OnTimer = [](TObject*) {};
  Hook->LauncherWait = std::make_unique<TTimer>();
  Hook->LauncherWait->SetEnabled(false);
  // Once HandleLauncherMessage has started it, looks every 100 ms whether a modal window is still
  // up; when none is, it stops and the launcher is asked for again.
  Hook->LauncherWait->SetInterval(100);
  Hook->LauncherWait->OnTimer = [this](TObject*) { LauncherWaitTimer(); };
  for (TImage* bar : {imBottom, imBottom2}) {
    bar->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      imBottomMouseDown(s, b, sh, x, y);
    };
    // The release only clears the drag flag; Timer2 sees that and stops.
    bar->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      imBottomMouseUp(s, b, sh, x, y);
    };
  }
}
