#include "app/StandInWindows.h"

#include "foundation/messages/myMessages.h"
#include "platform/ui/Dialogs.h"
#include "search/itemfilter/dgItemFilterU.h"

namespace {

const char* const kNotYet = "この機能は、このプレーヤーではまだ使えません。";

int TellNotAvailable(int result)
{
  MyMessageDlg(kNotYet, mtInformation, TMsgDlgButtons() << mbOK);
  return result;
}

class TStandInDialogue : public IDialogueWindow {
public:
  void SetDialogueKind(int) override {}
  void SetMessageText(const AnsiString&) override {}
  void SetInput(const AnsiString& Text) override { input_ = Text; }
  AnsiString Input() const override { return input_; }
  int ShowModal() override { return TellNotAvailable(mrCancel); }

private:
  AnsiString input_;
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
  void ClearChosenValues() override {}
};

}  // namespace

std::unique_ptr<IDialogueWindow> TAppWindowFactory::NewDialogue(TComponent*)
{
  return std::make_unique<TStandInDialogue>();
}
std::unique_ptr<IItemFilter> TAppWindowFactory::NewItemFilter(TComponent* Owner)
{
  return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, MainWindow, Monitor));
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
