// TdgItemFilter: the exercise settings page (modes 2 and 20): level, order, keyboard options,
// the karuta layout, the learner's progress as a pie chart and the history clear.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

namespace {

// The launched usage modes that have a time limit to choose.
bool HasTimeLevel(int m)
{
  // Modes 21 to 26, 32 and 40 fall between the ranges, so mode 20 has a level to choose and mode
  // 21 has none. ShowDicProperties hides rgDicTime for a mode that is not listed here.
  return (m >= 10 && m <= 20) || (m >= 27 && m <= 31) || (m >= 33 && m <= 39) ||
         (m >= 41 && m <= 48) || m == 54 || m == 58 || m == 66 || m == 67;
}

// The typing exercises with the on-screen keyboard.
bool TypesOnScreenKeyboard(int m)
{
  // Each mode listed here also passes HasTimeLevel, so a page with the keyboard options shows the
  // level group as well.
  return (m >= 11 && m <= 19) || m == 46 || m == 47;
}

TRadioGroup* NewGroup(TComponent* owner, TWinControl* parent, const AnsiString& name,
                      const AnsiString& caption, std::initializer_list<const char*> items,
                      int left, int top, int width, int height)
{
  auto* group = NewControl<TRadioGroup>(owner, parent, name, left, top, width, height);
  group->SetCaption(caption);
  for (const char* item : items)
    group->Items()->Add(item);
  // The choice comes after the loop, because index 0 has no item to point at while the list is
  // empty.
  group->SetItemIndex(0);
  return group;
}

}  // namespace

// Creates the controls at fixed places; ShowDicProperties later decides which of them are seen and
// how high the window is. The handlers are attached last, because edCradsChange reaches udCards,
// rgKarutatokiAlignStyle, sbApply and sbSaveAsInitial through UpdateKarutaButtons, and all of them
// must exist by then.
void TdgItemFilter::BuildDicPropertiesPage()
{
  tsDicProperties = NewPage("tsDicProperties");
  TTabSheet* p = tsDicProperties;
  // The order of the items is the value that LevelIndex returns and GameLevel supplies: 0 is 40
  // seconds, 4 is 5 seconds and 5 is one hour. Reordering the captions would change the meaning of
  // a level.
  rgDicTime = NewGroup(this, p, "rgDicTime", "レベル（制限時間）",
                       {"入門      ４０秒", "初級      ２０秒", "中級      １５秒",
                        "上級      １０秒", "達人        ５秒", "修行中  １時間"},
                       8, 8, 160, 150);
  // Index 0 is random and 1 is in sequence; ShowDicProperties maps ExerciseRandomOrder to these
  // two.
  rgDicOrder2 = NewGroup(this, p, "rgDicOrder2", "出題順", {"ランダム", "正順"}, 8, 164, 160, 56);
  gbDicFile = NewControl<TGroupBox>(this, p, "gbDicFile", 176, 8, 340, 212);
  gbDicFile->SetCaption("学習履歴");
  sbDicFileClear = NewControl<TSpeedButton>(this, gbDicFile, "sbDicFileClear", 8, 18, 90, 22);
  sbDicFileClear->SetCaption("履歴をクリア");
  lbDicFile = NewControl<TLabel>(this, gbDicFile, "lbDicFile", 106, 22, 226, 13);
  Chart1 = NewControl<TPieChart>(this, gbDicFile, "Chart1", 8, 44, 324, 160);
  SpeedButton3 = NewControl<TSpeedButton>(this, p, "SpeedButton3", 8, 228, 110, 22);
  SpeedButton3->SetCaption("この窓のヘルプ");
  SpeedButton1 = NewControl<TSpeedButton>(this, p, "SpeedButton1", 124, 228, 130, 22);
  SpeedButton1->SetCaption("トレーニングの案内");
  btDicStart = NewControl<TButton>(this, p, "btDicStart", 334, 226, 88, 25);
  btDicStart->SetCaption("はじめる");
  // Enter starts the exercise. The button carries no modal result of its own, because
  // btDicStartClick may refuse to start and must then leave the page open.
  btDicStart->SetDefault(true);
  Button19 = NewControl<TButton>(this, p, "Button19", 428, 226, 88, 25);
  Button19->SetCaption("やめる");
  Button19->SetCancel(true);
  Button19->SetModalResult(mrCancel);
  // The two keyboard groups and pnSaveAsInitial take up the same strip below the buttons (tops 260
  // and 258), so ShowDicProperties must not show both at once.
  rgVKeyCase = NewGroup(this, p, "rgVKeyCase", "大文字／小文字", {"大文字", "小文字"}, 8, 260,
                        160, 44);
  rgVKeyCase->SetColumns(2);
  rgVKeyFontName = NewGroup(this, p, "rgVKeyFontName", "書体", {"一般向け", "児童向け"}, 176,
                            260, 200, 44);
  rgVKeyFontName->SetColumns(2);
  pnSaveAsInitial = NewControl<TPanel>(this, p, "pnSaveAsInitial", 0, 258, 518, 60);
  pnSaveAsInitial->SetBevelOuter(bvNone);
  gbKarutatoriCardsNum =
      NewControl<TGroupBox>(this, pnSaveAsInitial, "gbKarutatoriCardsNum", 8, 2, 120, 50);
  gbKarutatoriCardsNum->SetCaption("表示枚数");
  edCrads = NewControl<TEdit>(this, gbKarutatoriCardsNum, "edCrads", 12, 20, 60, 21);
  udCards = NewControl<TUpDown>(this, gbKarutatoriCardsNum, "udCards", 72, 20, 16, 21);
  udCards->SetAssociate(edCrads);
  rgKarutatokiAlignStyle = NewGroup(this, pnSaveAsInitial, "rgKarutatokiAlignStyle",
                                    "カードの向き", {"たて向き", "よこ向き"}, 136, 2, 190, 50);
  rgKarutatokiAlignStyle->SetColumns(2);
  sbApply = NewControl<TSpeedButton>(this, pnSaveAsInitial, "sbApply", 336, 20, 60, 24);
  sbApply->SetCaption("適用");
  sbSaveAsInitial = NewControl<TSpeedButton>(this, pnSaveAsInitial, "sbSaveAsInitial", 402, 20,
                                             114, 24);
  sbSaveAsInitial->SetCaption("既定値として登録");

  edCrads->OnKeyPress = [this](TObject* s, char& k) { edCradsKeyPress(s, k); };
  edCrads->OnChange = [this](TObject* s) { edCradsChange(s); };
  // The card direction shares the edit's handler, since either change only calls for the two
  // buttons to be compared anew.
  rgKarutatokiAlignStyle->OnClick = [this](TObject* s) { edCradsChange(s); };
  sbApply->OnClick = [this](TObject* s) { sbApplyClick(s); };
  sbSaveAsInitial->OnClick = [this](TObject* s) { sbSaveAsInitialClick(s); };
  sbDicFileClear->OnClick = [this](TObject* s) { sbDicFileClearClick(s); };
  btDicStart->OnClick = [this](TObject* s) { btDicStartClick(s); };
  SpeedButton1->OnClick = [this](TObject*) {
    if (main_)
      main_->ShowUsingModeHelp(ExerciseMode());
  };
  SpeedButton3->OnClick = [this](TObject*) {
    if (main_)
      main_->ShowOperationHelp("tsDicProperties");
  };
}

// A mode above 0 in exerciseMode_ wins over the main window's last launched mode. The result is 0
// when neither is there, and callers pass that on as a mode number.
int TdgItemFilter::ExerciseMode() const
{
  if (exerciseMode_ > 0)
    return exerciseMode_;
  return main_ ? main_->LastLaunchedUsingMode() : 0;
}

// Fits the page to its use. With fmDicProperties it offers the karuta layout and loads the current
// values from main_ and monitor_; otherwise it offers the options for a start and leaves level and
// order as SetLevelIndex and SetOrderIndex put them.
void TdgItemFilter::ShowDicProperties()
{
  const int launched = ExerciseMode();
  SetCaption("演習の詳細情報【 " +
             ExerciseNameOfMode(static_cast<TUsingMode>(launched), "") + " 】");
  rgDicTime->SetVisible(HasTimeLevel(launched));
  // What the window needs beyond the page's client area, measured before any resize so that the
  // heights below can be reckoned in page coordinates. With a frame of 60 and the panel as built,
  // the karuta layout gets 60 + 258 + 60 + 8 = 386.
  const int frame = Height() - tsDicProperties->ClientHeight();
  if (Mode == fmDicProperties) {
    pnSaveAsInitial->Show();
    rgVKeyCase->Hide();
    rgVKeyFontName->Hide();
    if (main_) {
      rgDicTime->SetItemIndex(main_->GameLevel());
      rgDicOrder2->SetItemIndex(main_->ExerciseRandomOrder() ? 0 : 1);
    }
    const int count = monitor_ ? monitor_->KarutaCardCount() : 0;
    // The lower limit gives way to a smaller count, so the game's own number always fits: 12 cards
    // give 2, 1 card gives 1, and no monitor gives 0.
    udCards->SetMin(std::min(2, count));
    udCards->SetMax(monitor_ ? monitor_->KarutaCardLimit() : 0);
    udCards->SetPosition(count);
    edCrads->SetText(IntToStr(count));
    // Any alignment other than 0 counts as the second item. UpdateKarutaButtons folds the value in
    // the same way, so the two must stay alike.
    rgKarutatokiAlignStyle->SetItemIndex(monitor_ && monitor_->KarutaAlign() != 0 ? 1 : 0);
    // Called directly, so that the buttons are right whether or not the setters above raise a
    // change event.
    UpdateKarutaButtons();
    SetBounds(Left(), Top(), 532, frame + pnSaveAsInitial->Top() + pnSaveAsInitial->Height() + 8);
    return;
  }
  // Hiding the group does not reset it: OrderIndex still returns the item chosen in it.
  rgDicOrder2->SetVisible(launched != umHojuwWrite);
  int growth = 0;
  if (TypesOnScreenKeyboard(launched)) {
    // The groups take the place of the panel, which is hidden further down.
    rgVKeyCase->SetTop(pnSaveAsInitial->Top());
    rgVKeyFontName->SetTop(pnSaveAsInitial->Top());
    rgVKeyCase->Show();
    rgVKeyFontName->Show();
    // The window grows by the height of the group plus a margin, 44 + 8 = 52 as built. Without the
    // keyboard options it ends where the panel would begin.
    growth = rgVKeyCase->Height() + 8;
  } else {
    rgVKeyCase->Hide();
    rgVKeyFontName->Hide();
  }
  pnSaveAsInitial->Hide();
  SetBounds(Left(), Top(), 532, frame + pnSaveAsInitial->Top() + growth);
}

void TdgItemFilter::edCradsKeyPress(TObject*, char& Key)
{
  // A key of 0 swallows the character; backspace passes so that digits can be deleted. Text pasted
  // from the edit's context menu does not come through here, so KarutaCardsChosen must still cope
  // with text that is no number.
  if (!(Key >= '0' && Key <= '9') && Key != '\b')
    Key = 0;
}

void TdgItemFilter::edCradsChange(TObject*)
{
  // This runs while a number is half typed, so the text is compared but not corrected: with a
  // range of 2 to 20, the "1" on the way to "12" counts as 2 for the moment. Correcting it here
  // would get in the way of the typing.
  UpdateKarutaButtons();
}

int TdgItemFilter::KarutaCardsChosen() const
{
  // A typed number counts only inside the up-down's range: the game cannot deal fewer than two
  // cards or more than it can lay out, and a stored default or title key must hold for it.
  int typed = 0;
  // An empty edit or one that holds no number falls back on the last position of the up-down.
  if (!TryStrToInt(edCrads->Text(), typed))
    return udCards->Position();
  // std::clamp requires its lower bound not to exceed its upper one, and a card limit below 2 can
  // turn the two around, so they are sorted first. With a range of 2 to 20, a typed 1 becomes 2
  // and 35 becomes 20.
  return std::clamp(typed, std::min(udCards->Min(), udCards->Max()),
                    std::max(udCards->Min(), udCards->Max()));
}

// What is applied or stored is shown: a number held to the range replaces the one typed.
int TdgItemFilter::TakeKarutaCards()
{
  const int count = KarutaCardsChosen();
  // The edit is corrected by way of udCards, with which it is associated. A text that already
  // reads as the count is left alone.
  if (edCrads->Text() != IntToStr(count))
    udCards->SetPosition(count);
  return count;
}

void TdgItemFilter::UpdateKarutaButtons()
{
  // The two buttons compare the same choice with different things: sbApply with the running game,
  // sbSaveAsInitial with the stored defaults. With 12 cards in play and 10 as the default,
  // choosing 10 enables sbApply and disables sbSaveAsInitial. Without monitor_ or main_ the button
  // concerned stays off.
  const int count = KarutaCardsChosen();
  const int align = rgKarutatokiAlignStyle->ItemIndex();
  const bool differsFromGame =
      monitor_ && (count != monitor_->KarutaCardCount() ||
                   align != (monitor_->KarutaAlign() != 0 ? 1 : 0));
  const bool differsFromDefaults =
      main_ && (count != main_->KarutaCardCountValue() ||
                align != (main_->KarutaAlignValue() != 0 ? 1 : 0));
  sbApply->SetEnabled(differsFromGame);
  sbSaveAsInitial->SetEnabled(differsFromDefaults);
}

void TdgItemFilter::sbApplyClick(TObject*)
{
  const int count = TakeKarutaCards();
  if (monitor_)
    monitor_->ApplyKarutaLayout(rgKarutatokiAlignStyle->ItemIndex(), count);
  // Switched off last, because correcting the number in TakeKarutaCards can run edCradsChange,
  // which may enable the button again.
  sbApply->SetEnabled(false);
}

// Stores the layout in three places: the main window's values, the header of the open package, and
// the headers of the title and learning record files on disk.
void TdgItemFilter::sbSaveAsInitialClick(TObject*)
{
  if (!main_)
    return;
  const int align = rgKarutatokiAlignStyle->ItemIndex();
  const int count = TakeKarutaCards();
  main_->SetKarutaAlign(align);
  main_->SetKarutaCardCount(count);
  // The open title keeps the keys too, so that a later save of it does not drop them.
  if (TPlayPackage* open = main_->OpenPackage()) {
    open->SetHeaderValue("KarutatoriAlign", IntToStr(align));
    open->SetHeaderValue("KarutatoriNum", IntToStr(count));
  }
  for (const AnsiString& file : {main_->CurrentTitleFile(), main_->LearningRecordFileName()}) {
    // A file that is missing or will not load is passed over, so the other one still gets its
    // keys.
    if (file.empty() || !FileExists(file))
      continue;
    // A new package for each file, so that nothing loaded from the first can end up in the second.
    TPlayPackage pkg;
    if (!pkg.LoadFromFile(file, false, main_->SelectedDriveStateValue()))
      continue;
    pkg.SetHeaderValue("KarutatoriAlign", IntToStr(align));
    pkg.SetHeaderValue("KarutatoriNum", IntToStr(count));
    // VolUser and VolMaker are read from the package just loaded, so each file is saved with its
    // own values for them.
    pkg.SaveToFile(file, main_->TitleUserName(), pkg.GetHeaderValue("VolUser"),
                   pkg.GetHeaderValue("VolMaker"));
  }
  sbSaveAsInitial->SetEnabled(false);
}

// Returns true once the old history is gone and a new record file was made. False covers a
// refusal, a missing file, a failed removal and a failed creation alike; historyCleared_ tells the
// last case from the others.
bool TdgItemFilter::ClearLearningHistory()
{
  if (!main_)
    return false;
  if (MyMessageDlg("このタイトルの学習履歴をクリアしますか", mtConfirmation,
                   TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return false;
  const AnsiString file = main_->LearningRecordFileName();
  if (file.empty() || !FileExists(file))
    return false;
  bool cleared;
  // Choice 1 keeps the old history under a numbered name; any other value deletes it.
  if (main_->HistoryClearChoice() == 1) {
    const AnsiString kept = NextNumberedFileName(file);
    RenameFile(file, kept);
    // Success is read from the disk, by the renamed file being there, not from the result of
    // RenameFile.
    cleared = FileExists(kept);
  } else {
    cleared = DeleteFileForce(file);
  }
  if (!cleared) {
    MyMessageDlg(file + "\r\n\r\n" + "を削除できませんでした" + "\r\n\r\n" +
                     "他のプロセスがこのファイルを利用していたり、ファイルの属性が削除禁止に"
                     "なっていませんか？",
                 mtWarning, TMsgDlgButtons() << mbOK);
    return false;
  }
  // Set before the new file is made, because from here on the old record is gone even if the next
  // step fails. btDictationForceContinueClick relies on this.
  historyCleared_ = true;
  if (!main_->CreateLearningHistoryFile(main_->ExerciseTitleFile(), file))
    return false;
  sbDicFileClear->SetEnabled(false);
  lbDicFile->SetCaption("なし");
  Chart1->Clear();
  // One slice alone fills the pie: everything is still to be done.
  Chart1->AddSlice("残り", 1, clRed);
  const int running = main_->CurrentUsingMode();
  // The mode running now counts here, not ExerciseMode, because a running karuta game has items
  // open that must be replaced from the new file. If that fails the user is warned, yet the result
  // stays true, as the history itself was cleared.
  if (running == umKarutatori) {
    if (!main_->ReplaceOpenItemsFrom(file))
      MyMessageDlg(AnsiString("学習履歴ファイルの作成に失敗しました") + "\r\n\r\n" +
                       "この窓をいったん閉じてから、もう一度カルタ取りを開きなおしてください",
                   mtWarning, TMsgDlgButtons() << mbOK);
  } else if (running == umHojuwWrite) {
    // Lifts the refusal in btDicStartClick, which applies at 100.
    chosenMatch_ = 0;
  }
  return true;
}

void TdgItemFilter::sbDicFileClearClick(TObject*)
{
  ClearLearningHistory();
}

void TdgItemFilter::btDicStartClick(TObject*)
{
  const int launched = ExerciseMode();
  // The page stays open after the message, so that the history can be cleared on the spot. Only a
  // full 100 blocks the start; 99 passes.
  if (launched == umHojuwWrite && chosenMatch_ == 100) {
    MyMessageDlg(AnsiString("演習は すべて正解しています") + "\r\n\r\n" +
                     "履歴をクリアしてから 始めてください" + "\r\n\r\n",
                 mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  // Setting the modal result is what closes the window.
  SetModalResult(mrOk);
}

// ---- what the callers set and read --------------------------------------------------------------

void TdgItemFilter::SetFileClearEnabled(bool Value)
{
  sbDicFileClear->SetEnabled(Value);
}

void TdgItemFilter::SetFileLabel(const AnsiString& Text)
{
  lbDicFile->SetCaption(Text);
}

// Slices add up from call to call, so a caller that draws the chart anew calls ClearChart first.
void TdgItemFilter::AddChartSlice(const AnsiString& Caption, double Share, unsigned Color)
{
  Chart1->AddSlice(Caption, Share, static_cast<TColor>(Color));
}

void TdgItemFilter::ClearChart()
{
  Chart1->Clear();
}

int TdgItemFilter::LevelIndex() const
{
  return rgDicTime->ItemIndex();
}

void TdgItemFilter::SetLevelIndex(int Index)
{
  rgDicTime->SetItemIndex(Index);
}

// Index 0 is upper case and 1 is lower case, in the order of the group's items.
void TdgItemFilter::SetKeyboardCase(int Index)
{
  rgVKeyCase->SetItemIndex(Index);
}

int TdgItemFilter::KeyboardCase() const
{
  return rgVKeyCase->ItemIndex();
}

// Index 0 is the general typeface and 1 the one for children.
void TdgItemFilter::SetKeyboardFont(int Index)
{
  rgVKeyFontName->SetItemIndex(Index);
}

int TdgItemFilter::KeyboardFont() const
{
  return rgVKeyFontName->ItemIndex();
}

// With Enabled false the order can be seen but not changed, and OrderIndex still returns it.
void TdgItemFilter::SetOrderIndex(int Index, bool Enabled)
{
  rgDicOrder2->SetItemIndex(Index);
  rgDicOrder2->SetEnabled(Enabled);
}

int TdgItemFilter::OrderIndex() const
{
  return rgDicOrder2->ItemIndex();
}

// The value matters to btDicStartClick, where 100 stops a start in mode umHojuwWrite.
void TdgItemFilter::SetChosenMatch(int Percent)
{
  chosenMatch_ = Percent;
}
