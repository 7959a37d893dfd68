// The learning-history window as its callers hold it (ILearningHistory).
#include "launcher/DicUser.h"

#include "launcher/Launcher.h"

#include "platform/ui/ExtCtrls.h"
#include "titledata/learners/HistoryStats.h"

namespace {

// Setters, ClickStart, ShowModal and ClearChosenValues go through Form(), which makes the window
// on first use. The const getters read form_ directly and make none: until then they answer 0 or
// an empty string.
class TLearningHistoryHandle : public ILearningHistory {
public:
  TLearningHistoryHandle(TComponent* owner, IMainWindow* main) : owner_(owner), main_(main) {}
  ~TLearningHistoryHandle() override
  {
    if (form_)
      form_->Free();
  }

  // The monitor asks this at every question: no window is made for it.
  TDictationSummary GetHistoryStats(const AnsiString& File) override
  {
    // The leading :: picks the free function; without it the call would find this member again and
    // recurse without end.
    return ::GetHistoryStats(File);
  }
  // The store demonstration is the launcher's: a running one skips the questions it would ask.
  bool StoreDemoMode() const override { return LauncherStoreDemoMode(); }

  void SetUsingMode(int Mode) override { Form()->SetUsingMode(Mode); }
  void SetTitleFile(const AnsiString& File) override { Form()->SourceTitleFile = File; }
  void SetLearner(const AnsiString& Name) override { Form()->SetUserFilter(Name); }
  void SetRecordFile(const AnsiString& File) override { Form()->ChosenFile = File; }
  void SetOrderIndex(int Index) override { Form()->rgDicOrder->SetItemIndex(Index); }
  int ClickStart() override
  {
    // Runs the OK handler without showing the window. The result is cleared first, so an mrOk left
    // from an earlier run cannot pass for this one, and cleared again after it is read. Any
    // outcome but mrOk, such as mrNone when the handler sets nothing, is reported as mrCancel.
    TfrmDicUser* form = Form();
    form->SetModalResult(mrNone);
    form->btOKClick(nullptr);
    const int result = form->ModalResult() == mrOk ? mrOk : mrCancel;
    form->SetModalResult(mrNone);
    return result;
  }
  int ShowModal() override { return Form()->ShowModal(); }
  int UsingMode() const override { return form_ ? form_->UsingMode : 0; }
  AnsiString Learner() const override { return form_ ? form_->ChosenLearner : AnsiString(); }
  AnsiString RecordFile() const override { return form_ ? form_->ChosenFile : AnsiString(); }
  int AverageScore() const override { return form_ ? form_->ChosenScore : 0; }
  int Progress() const override { return form_ ? form_->ChosenRepetition : 0; }
  int ItemCount() const override { return form_ ? form_->ChosenTotal : 0; }
  AnsiString UpdateDate() const override { return form_ ? form_->ChosenDate : AnsiString(); }
  AnsiString JumpTitleFile() const override
  {
    return form_ ? form_->CreatedTitleFile : AnsiString();
  }
  void ClearChosenValues() override
  {
    // Only the three numbers are reset; the chosen file, learner and date stay as they were.
    TfrmDicUser* form = Form();
    form->ChosenScore = 0;
    form->ChosenRepetition = 0;
    form->ChosenTotal = 0;
  }

  TfrmDicUser* Form()
  {
    // The new window is also published in the global frmDicUser.
    if (!form_) {
      form_ = NewForm<TfrmDicUser>(owner_, main_);
      frmDicUser = form_;
    }
    return form_;
  }

private:
  TComponent* owner_;
  IMainWindow* main_;
  TfrmDicUser* form_ = nullptr;
};

}  // namespace

std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner, IMainWindow* Main)
{
  return std::make_unique<TLearningHistoryHandle>(Owner, Main);
}

TfrmDicUser* DicUserFormOf(ILearningHistory* Handle)
{
  // Null for a null handle or another ILearningHistory implementation. For a handle made here, the
  // call makes the window if there is none yet.
  auto* handle = dynamic_cast<TLearningHistoryHandle*>(Handle);
  return handle ? handle->Form() : nullptr;
}
