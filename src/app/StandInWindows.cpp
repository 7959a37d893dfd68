#include "app/StandInWindows.h"

#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "launcher/Launcher.h"
#include "platform/ui/Dialogs.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/SearchWindow.h"

namespace {

const char* const kNotYet = "この機能は、このプレーヤーではまだ使えません。";

int TellNotAvailable(int result)
{
  MyMessageDlg(kNotYet, mtInformation, TMsgDlgButtons() << mbOK);
  return result;
}

class TStandInHistory : public ILearningHistory {
public:
  // Neutral answers: the window this stands in for is not in this build.
  TDictationSummary GetHistoryStats(const AnsiString& /*File*/) override { return {}; }
  bool StoreDemoMode() const override { return false; }
  void SetUsingMode(int /*Mode*/) override {}
  void SetLearner(const AnsiString& /*Name*/) override {}
  void SetRecordFile(const AnsiString& /*File*/) override {}
  void SetOrderIndex(int /*Index*/) override {}
  int UsingMode() const override { return 0; }
  AnsiString Learner() const override { return AnsiString(); }
  AnsiString RecordFile() const override { return AnsiString(); }
  int AverageScore() const override { return 50; }
  int Progress() const override { return 0; }
  int ItemCount() const override { return 0; }
  AnsiString UpdateDate() const override { return AnsiString(); }
  AnsiString JumpTitleFile() const override { return AnsiString(); }
  void SetTitleFile(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(mrCancel); }
  void ClearChosenValues() override {}
  // Used unshown to find the learner's result file before a recorded exercise: without the
  // history window that exercise cannot begin, and the user hears why.
  int ClickStart() override { return TellNotAvailable(0); }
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
std::unique_ptr<ILauncher> TAppWindowFactory::NewLauncher(TComponent* Owner)
{
  return ::NewLauncher(Owner, MainWindow);
}
bool TAppWindowFactory::LauncherExists() const
{
  return ::LauncherExists();
}
AnsiString TAppWindowFactory::LauncherLearner() const
{
  return ::LauncherLearner();
}
bool TAppWindowFactory::StoreDemoMode() const
{
  return LauncherStoreDemoMode();
}
std::unique_ptr<ILearningHistory> TAppWindowFactory::NewLearningHistory(TComponent*)
{
  return std::make_unique<TStandInHistory>();
}

bool TAppWindowFactory::DialogueKindBuilt(int) const
{
  return false;
}
