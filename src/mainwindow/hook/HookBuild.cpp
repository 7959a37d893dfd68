// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "mainwindow/hook/HookState.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DropFiles.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/title/frmCardU.h"

namespace {

// What the pop-up card asks of the main window: the volume and its two steps, and where a
// picture reference of the open title lies.
class TMainCardHost : public ICardHost {
public:
  explicit TMainCardHost(TForm1& form) : form_(form) {}
  int GetVolume() override { return form_.GetVolume(); }
  void SetVolume(int Volume) override { form_.SetVolume(Volume); }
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

THookState::~THookState()
{
  if (HookId != 0)
    Application->RemoveMessageHook(HookId);
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  if (CardHost && ::CardHost == CardHost.get())
    ::CardHost = nullptr;
}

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
}
