#include "app/StandInWindows.h"

#include "foundation/messages/myMessages.h"
#include "platform/ui/Dialogs.h"

namespace {

const char* const kNotYet = "この機能は、このプレーヤーではまだ使えません。";

int TellNotAvailable(int result)
{
  MyMessageDlg(kNotYet, mtInformation, TMsgDlgButtons() << mbOK);
  return result;
}

class TStandInDialogue : public IDialogueWindow {
public:
  // Neutral answers: the window this stands in for is not in this build.
  void SetCaption(const AnsiString& /*Caption*/) override {}
  void SetButtons(unsigned /*Flags*/) override {}
  void SetHelp(const AnsiString& /*Page*/, const AnsiString& /*Anchor*/) override {}
  void SetCheck(const AnsiString& /*Caption*/, bool /*State*/) override {}
  bool CheckState() const override { return false; }
  void SetUsingMode(int /*Mode*/) override {}
  AnsiString SelectedLearner() const override { return AnsiString(); }
  void SetFullScreen(bool /*BorderIcons*/) override {}
  void SetCards(TPlayCards* /*Cards*/) override {}
  void SetPackage(TPlayPackage* /*Package*/) override {}
  void SetTexts(const AnsiString& /*Main*/, const AnsiString& /*Sub*/) override {}
  void SetBounds(int /*Left*/, int /*Top*/, int /*Width*/, int /*Height*/) override {}
  void GetBounds(int& /*Left*/, int& /*Top*/, int& /*Width*/, int& /*Height*/) const override {}
  void SetSelectedTitles(const TStringList& /*Files*/) override {}
  int GatherSortCount() const override { return 1; }
  void SetGatherSort(int /*Index*/) override {}
  int GatherSort() const override { return 0; }
  void SetSizeable() override {}
  void SetWordList(const TStringList& /*Words*/) override {}
  void GatherAndConfirm() override {}
  const TPlayCards* GatheredCards() const override { return nullptr; }
  TWinControl* PictureHost() override { return nullptr; }
  void ShowImageButton(bool /*Visible*/) override {}
  void SetSelectionPlayer(TOrvaMediaPlayer* /*Player*/) override {}
  void SetSelStart(int /*Pos*/) override {}
  void SetSelEnd(int /*Pos*/) override {}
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
  // Neutral answers: the window this stands in for is not in this build.
  void SetFileClearEnabled(bool /*Value*/) override {}
  void SetFileLabel(const AnsiString& /*Text*/) override {}
  void AddChartSlice(const AnsiString& /*Caption*/, double /*Share*/, unsigned /*Color*/) override {}
  int LevelIndex() const override { return 0; }
  void AddTrainerTitle(const AnsiString& /*Title*/, bool /*Checked*/) override {}
  void UpdateTrainerStatus() override {}
  void SetTrainerFileName(const AnsiString& /*Name*/) override {}
  void SetCopyTitleText(const AnsiString& /*Text*/) override {}
  void AddCopySystemFile(const AnsiString& /*Name*/, bool /*Checked*/) override {}
  void AddCopyHelpFile(const AnsiString& /*Name*/, bool /*Checked*/) override {}
  TCopyTitleChoices CopyTitleChoices() const override { return {}; }
  void SetMediaFiles(const TStringList& /*Files*/) override {}
  void ClearChart() override {}
  void SetLevelIndex(int /*Index*/) override {}
  void SetKeyboardCase(int /*Index*/) override {}
  int KeyboardCase() const override { return 0; }
  void SetKeyboardFont(int /*Index*/) override {}
  int KeyboardFont() const override { return 0; }
  void SetOrderIndex(int /*Index*/, bool /*Enabled*/) override {}
  int OrderIndex() const override { return 0; }
  void SetSliderChoice(int /*Type*/, int /*Dir*/, int /*Tempo*/) override {}
  int SliderType() const override { return 0; }
  int SliderDir() const override { return 0; }
  int SliderTempo() const override { return 0; }
  bool SliderNextTime() const override { return false; }
  void AddOffered(const AnsiString& /*Caption*/, int /*Data*/, int /*Image*/) override {}
  void AddChosen(const AnsiString& /*Caption*/, int /*Data*/, int /*Image*/) override {}
  int ChosenCount() const override { return 0; }
  AnsiString ChosenCaption(int /*Index*/) const override { return AnsiString(); }
  int ChosenData(int /*Index*/) const override { return 0; }
  void SetSizeableToolWindow() override {}
  void SetRecentWords(const TStringList& /*Words*/) override {}
  void SetFilterChoice(const TItemFilterChoice& /*Choice*/) override {}
  TItemFilterChoice FilterChoice() const override { return {}; }
  AnsiString SelectedDictionary() const override { return AnsiString(); }
  void SetVirtualCDName(const AnsiString& /*Name*/) override {}
  AnsiString VirtualCDName() const override { return AnsiString(); }
  void SetExerciseFinished(int /*ReplayInterval*/, const AnsiString& /*Learner*/, const AnsiString& /*Exercise*/, const TDictationSummary& /*Stats*/, bool /*NothingLeft*/) override {}
  void HideSliderNextTime() override {}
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
  // Neutral answers: the window this stands in for is not in this build.
  void SetConditions(const TSearchConditions& /*Conditions*/) override {}
  TSearchConditions Conditions() const override { return {}; }
  void SetPreSearchVCD(const AnsiString& /*Value*/) override {}
  AnsiString PreSearchVCD() const override { return AnsiString(); }
  void SetWords(const AnsiString& /*Word1*/, const AnsiString& /*Word2*/) override {}
  bool IsActive() const override { return false; }
  void ClosePhrasingWhenAway(const TPoint& /*Screen*/) override {}
  void SetOpenMode(int) override {}
  void SetCurrentDisc(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(mrCancel); }
};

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
  bool CanClose() override { return true; }
  void EndModal(int /*Result*/) override {}
  void CloseModeComboWhenAway(const TPoint& /*Screen*/) override {}
  void SetDiscCode(const AnsiString&) override {}
  void SetTitleFolder(const AnsiString&) override {}
  int ShowModal() override { return TellNotAvailable(3); }
  AnsiString ChosenTitleFile() const override { return AnsiString(); }
};

class TStandInHistory : public ILearningHistory {
public:
  // Neutral answers: the window this stands in for is not in this build.
  TDictationSummary GetHistoryStats(const AnsiString& /*File*/) override { return {}; }
  bool StoreDemoMode() const override { return false; }
  void SetUsingMode(int /*Mode*/) override {}
  void SetLearner(const AnsiString& /*Name*/) override {}
  void SetRecordFile(const AnsiString& /*File*/) override {}
  void SetOrderIndex(int /*Index*/) override {}
  int ClickStart() override { return 0; }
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
