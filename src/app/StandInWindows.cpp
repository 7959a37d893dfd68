/*
 * Supplies the factory's windows with a launcher that has no window of its own. The dialogue, item
 * filter, search and learning history are real forms, given the factory's MainWindow and Monitor
 * where they take them, so those pointers must be set before the calls. The launcher keeps no
 * state: its setters drop what they get, its getters give fixed answers, and showing it only
 * brings up a message.
 */
#include "app/StandInWindows.h"

#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "launcher/DicUser.h"
#include "platform/ui/Dialogs.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/SearchWindow.h"

namespace {

const char* const kNotYet = "この機能は、このプレーヤーではまだ使えません。";

// Shows the message, then hands back the caller's number, so a ShowModal can tell the user and
// return its result in one statement.
int TellNotAvailable(int result)
{
  MyMessageDlg(kNotYet, mtInformation, TMsgDlgButtons() << mbOK);
  return result;
}

// Nothing set here can be read back: after SetLearner("A"), Learner() is still empty. Callers of
// Background must cope with null, and a choice of 0 is returned whether or not anything was
// chosen.
class TStandInLauncher : public ILauncher {
public:
  // Neutral answers: the window this stands in for is not in this build.
  void SetLearner(const AnsiString& /*Name*/) override {}
  AnsiString Learner() const override { return AnsiString(); }
  void Refresh(const AnsiString& /*LearnerFolder*/) override {}
  void SetDiscButton(bool /*Value*/) override {}
  void LoadContents(const AnsiString& /*Folder*/) override {}
  bool StoreDemoMode() const override { return false; }
  void PrepareStoreDemo() override {}
  void SetLearnersFolder(const AnsiString& /*Folder*/) override {}
  const TBitmap* Background() const override { return nullptr; }
  void ResetChoice() override {}
  AnsiString ChosenModeExtension() const override { return AnsiString(); }
  int ChosenWidening() const override { return 0; }
  int ChosenItemIndex() const override { return 0; }
  int ChosenAction() const override { return 0; }
  int ChosenActionOption() const override { return 0; }
  bool IsActive() const override { return false; }
  // Always agrees, so this launcher never holds up a close.
  bool CanClose() override { return true; }
  void EndModal(int /*Result*/) override {}
  void CloseModeComboWhenAway(const TPoint& /*Screen*/) override {}
  void SetDiscCode(const AnsiString&) override {}
  void SetTitleFolder(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(3); }
  AnsiString ChosenTitleFile() const override { return AnsiString(); }
};

}  // namespace

std::unique_ptr<IDialogueWindow> TAppWindowFactory::NewDialogue(TComponent* Owner)
{
  return std::unique_ptr<IDialogueWindow>(
      NewForm<TfrmDiaologue>(Owner, MainWindow, Monitor));
}
std::unique_ptr<IItemFilter> TAppWindowFactory::NewItemFilter(TComponent* Owner)
{
  return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, MainWindow, Monitor));
}
std::unique_ptr<ISearchWindow> TAppWindowFactory::NewSearch(TComponent* Owner)
{
  return NewSearchWindow(Owner, MainWindow, Monitor);
}
std::unique_ptr<ILauncher> TAppWindowFactory::NewLauncher(TComponent*)
{
  // The owner is left unused: the object is no component, and the returned pointer alone frees it.
  return std::make_unique<TStandInLauncher>();
}
std::unique_ptr<ILearningHistory> TAppWindowFactory::NewLearningHistory(TComponent* Owner)
{
  return ::NewLearningHistory(Owner, MainWindow);
}

bool TAppWindowFactory::DialogueKindBuilt(int) const
{
  // The answer is the same for every kind number, and NewDialogue does not consult it.
  return false;
}
