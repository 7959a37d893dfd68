#include "app/StandInWindows.h"

#include "dialogue/dlgMask.h"
#include "foundation/messages/myMessages.h"
#include "platform/ui/Dialogs.h"

namespace {

const char* const kNotYet = "この機能は、このプレーヤーではまだ使えません。";

int TellNotAvailable(int result)
{
  MyMessageDlg(kNotYet, mtInformation, TMsgDlgButtons() << mbOK);
  return result;
}

class TStandInItemFilter : public IItemFilter {
public:
  void SetMode(int) override {}
  void SetFolder(const AnsiString& Folder) override { folder_ = Folder; }
  AnsiString Folder() const override { return folder_; }
  int ShowModal() override { return TellNotAvailable(mrCancel); }
  void UninstallVirtualDiscs(const AnsiString&) override { TellNotAvailable(0); }

private:
  AnsiString folder_;
};

class TStandInSearch : public ISearchWindow {
public:
  void SetOpenMode(int) override {}
  void SetCurrentDisc(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(mrCancel); }
};

class TStandInLauncher : public ILauncher {
public:
  void SetDiscCode(const AnsiString&) override {}
  void SetTitleFolder(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(3); }
  AnsiString ChosenTitleFile() const override { return AnsiString(); }
};

class TStandInHistory : public ILearningHistory {
public:
  void SetTitleFile(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(mrCancel); }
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
std::unique_ptr<IItemFilter> TAppWindowFactory::NewItemFilter(TComponent*)
{
  return std::make_unique<TStandInItemFilter>();
}
std::unique_ptr<ISearchWindow> TAppWindowFactory::NewSearch(TComponent*)
{
  return std::make_unique<TStandInSearch>();
}
std::unique_ptr<ILauncher> TAppWindowFactory::NewLauncher(TComponent*)
{
  return std::make_unique<TStandInLauncher>();
}
std::unique_ptr<ILearningHistory> TAppWindowFactory::NewLearningHistory(TComponent*)
{
  return std::make_unique<TStandInHistory>();
}
