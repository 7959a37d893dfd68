/*
 * Puts the launcher window behind the ILauncher interface and answers questions about it that may
 * come when no launcher exists. A handle makes its window at once, the setters and LoadContents
 * pass through to it, and after ShowModal the caller reads the choice from the window's FChosen
 * fields through the getters. The free functions work on the global frmContentsTable instead of a
 * handle, so they need a null check. The learner's name outlives the window in lastLearner.
 */
#include "launcher/Launcher.h"

#include "launcher/ContentsTable.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFDemo.h"

namespace {

// The learner of the last launcher, kept when a disc change frees it.
AnsiString lastLearner;

class TLauncherHandle : public ILauncher {
public:
  // The handle frees the window (a disc change frees it before its owner goes), so no owner
  // holds it as well.
  TLauncherHandle(TComponent* /*owner*/, IMainWindow* main)
      : form(NewForm<TfrmContentsTable>(nullptr, main))
  {}
  ~TLauncherHandle() override
  {
    // The name must be copied before Free, as it lives in the window.
    lastLearner = form->Learner;
    form->Free();
  }

  void SetPresetLearner(const AnsiString& Name) override { form->SetPresetLearner(Name); }
  void SetDiscCode(const AnsiString& Code) override { form->SetDiscCode(Code); }
  void SetTitlesFolder(const AnsiString& Folder) override { form->SetTitlesFolder(Folder); }
  void SetDiscButton(bool Value) override
  {
    form->tbDisk->SetVisible(Value);
    form->tbDisk->SetEnabled(Value);
  }
  void LoadContents(const AnsiString& Folder) override { form->LoadContents(Folder); }
  // Goes by StoreDemoPass being set, while LauncherStoreDemoMode reads StoreDemoOn, so the two can
  // answer differently.
  bool StoreDemoMode() const override { return !StoreDemoPass.empty(); }
  void PrepareStoreDemo() override { form->PrepareStoreDemo(); }
  void SetLearnerRoot(const AnsiString& Root) override { form->SetLearnerRoot(Root); }
  void RefreshHistory(const AnsiString& Folder) override
  {
    // A learner renamed or removed meanwhile is followed, and its rows read afresh.
    if (!form->FollowLearner())
      form->RefreshHistory(Folder);
  }
  AnsiString Learner() const override { return form->Learner; }
  int ShowModal() override
  {
    // The learner is noted after the modal run, so that a change made during it is kept.
    const int result = form->ShowModal();
    lastLearner = form->Learner;
    return result;
  }
  AnsiString ChosenFile() const override { return form->FChosenFile; }
  AnsiString ChosenExt() const override { return form->FChosenExt; }
  int ChosenMode() const override { return form->FChosenMode; }
  int ChosenParam() const override { return form->FChosenParam; }
  AnsiString ChosenLearner() const override { return form->FChosenLearner; }
  int ChosenWidening() const override { return 0; }
  int ChosenItemIndex() const override { return 0; }
  bool IsActive() const override { return form->Visible() && Screen->ActiveForm() == form; }
  bool PickRandomChoice() override { return form->PickRandomChoice(); }
  void EndModal(int Result) override { form->SetModalResult(Result); }
  void CloseModeComboWhenAway(const TPoint& Screen) override
  {
    // The parameter Screen hides the global of that name here: it is the mouse point, not the
    // screen object IsActive uses.
    if (form->ModePopupShown && IsMouseAwayFromControl(form->cbPlayingMode, Screen, true))
      form->ShowModePopup(false);
  }

  // Set in the constructor and never null while the handle lives. A pointer got from
  // LauncherFormOf ends with the handle.
  TfrmContentsTable* form;
};

}  // namespace

std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner, IMainWindow* Main)
{
  return std::make_unique<TLauncherHandle>(Owner, Main);
}

TfrmContentsTable* LauncherFormOf(ILauncher* Handle)
{
  auto* h = dynamic_cast<TLauncherHandle*>(Handle);
  return h ? h->form : nullptr;
}

bool LauncherExists()
{
  return frmContentsTable != nullptr;
}

void BringLauncherToFront()
{
  if (frmContentsTable)
    frmContentsTable->BringToFront();
}

AnsiString LauncherLearner()
{
  // With no window the answer is the remembered name, which is empty until a first launcher has
  // closed or been freed.
  return frmContentsTable ? frmContentsTable->Learner : lastLearner;
}

bool LauncherStoreDemoMode()
{
  return StoreDemoOn;
}
