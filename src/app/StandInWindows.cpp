#include "app/StandInWindows.h"

#include "foundation/messages/myMessages.h"
#include "platform/ui/Dialogs.h"
#include "search/search/SearchWindow.h"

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
};

}  // namespace

std::unique_ptr<IDialogueWindow> TAppWindowFactory::NewDialogue(TComponent*)
{
  return std::make_unique<TStandInDialogue>();
}
std::unique_ptr<IItemFilter> TAppWindowFactory::NewItemFilter(TComponent*)
{
  return std::make_unique<TStandInItemFilter>();
}
std::unique_ptr<ISearchWindow> TAppWindowFactory::NewSearch(TComponent* Owner)
{
  return NewSearchWindow(Owner, MainWindow, Monitor);
}
std::unique_ptr<ILauncher> TAppWindowFactory::NewLauncher(TComponent*)
{
  return std::make_unique<TStandInLauncher>();
}
std::unique_ptr<ILearningHistory> TAppWindowFactory::NewLearningHistory(TComponent*)
{
  return std::make_unique<TStandInHistory>();
}
