// TdlgMonitor: cover-up and pull-up, speaker colours and muting, reading speed, text style; the
// reading aids painted over the main text as it is rendered and as its range moves.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/Strings.h"
#include "monitor/games/Shooting.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>

namespace {

const char* const kNoTags = "このタイトルには タグ情報がないので この機能は利用できません";

// The marker of an unchecked entry of the colour dialog: no colour can have this value.
constexpr TColor kUnchecked = 536870912;

// The phrase's speaker list (tag TAG) holds the value.
bool SpeaksAs(const TPlayCardItem& Item, const AnsiString& Value)
{
  TStringList speakers;
  // The tag holds a comma-separated list, so a phrase spoken by several people matches on any one
  // of them; the comparison ignores case.
  speakers.SetCommaText(GetCommaTextValue(Item.DataText, "TAG"));
  for (int i = 0; i < speakers.Count(); ++i)
    if (SameText(speakers[i], Value))
      return true;
  return false;
}

// Keeps the editor as a painter found it and gives it back however the painting ends: the
// selection-change handler is detached, the selection hidden and the underline off meanwhile.
class TPaintGuard {
public:
  // The order matters: updates stop first so that no half-painted state shows, and the selection
  // handler goes before any painter moves the selection. The timer may be null, in which case it
  // is neither stopped nor restarted. Only a TNewULEdit has an underline to switch off.
  TPaintGuard(TNewEdit* edit, TTimer* timer)
    : edit_(edit), underlined_(dynamic_cast<TNewULEdit*>(edit)), timer_(timer)
  {
    edit_->Lines()->BeginUpdate();
    selectionChange_ = std::move(edit_->OnSelectionChange);
    // A moved-from handler is left in an unspecified state, so it is emptied explicitly.
    edit_->OnSelectionChange = nullptr;
    hideSelection_ = edit_->HideSelection();
    topLine_ = edit_->GetTopLine();
    if (underlined_) {
      underline_ = underlined_->ShowUnderLine();
      underlined_->SetShowUnderLine(false);
    }
    if (timer_) {
      timerOn_ = timer_->Enabled();
      timer_->SetEnabled(false);
    }
    edit_->SetHideSelection(true);
  }
  // Undoes the constructor. The selection is collapsed while the handler is still detached, so
  // that this goes unreported, and EndUpdate comes last so that everything is redrawn once. The
  // caret is not put back: it stays where the last paint left it, and a caller that cares must
  // place it afterwards.
  ~TPaintGuard()
  {
    edit_->SetSelLength(0);
    edit_->SetHideSelection(hideSelection_);
    edit_->OnSelectionChange = std::move(selectionChange_);
    // Selecting text for painting can scroll the editor, so the first visible line is set back.
    edit_->SetTopLine(topLine_);
    if (underlined_)
      underlined_->SetShowUnderLine(underline_);
    if (timer_)
      timer_->SetEnabled(timerOn_);
    edit_->Lines()->EndUpdate();
  }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;

private:
  TNewEdit* edit_;
  TNewULEdit* underlined_;
  TTimer* timer_;
  TNotifyEvent selectionChange_;
  bool hideSelection_ = true;
  int topLine_ = 0;
  bool underline_ = false;
  bool timerOn_ = false;
};

// Colours Length bytes from Start, both clamped to the editor's text.
void PaintRange(TNewEdit* edit, int start, int length, TColor color)
{
  // Colour is applied through the selection, so the painting moves it; the callers here hold a
  // TPaintGuard for that reason. A start outside the text or an empty length paints nothing.
  const int size = static_cast<int>(edit->Text().size());
  if (start < 0 || start >= size || length <= 0)
    return;
  // A length may run far past the end. With 10 bytes of text, start 7 and length 100 become 3
  // bytes, from 7 to 9.
  length = static_cast<int>(std::min<std::int64_t>(length, size - start));
  edit->SetSelStart(start);
  edit->SetSelLength(length);
  edit->SelAttributes()->SetColor(color);
}

}  // namespace

// Must run before the other methods that use ColorTags, the two actions or their buttons, as
// several of them do so without a null check. The actions are made before the buttons because the
// buttons take their hints from them.
void TdlgMonitor::BuildReading()
{
  ColorTags = std::make_unique<TStringList>();
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       void (TdlgMonitor::*handler)(TObject*), TShortCut key = 0) {
    // The inner lambda outlives this function, so it keeps its own copies of the object and the
    // method pointer.
    field = NewAction(ActionList1, name, caption, key, -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
    field->SetHint(hint);
  };
  action(acCoverUp, "acCoverUp", "朗読したところを順に隠す", "朗読したところを順に隠す",
         &TdlgMonitor::acCoverUpExecute);
  action(acPullUp, "acPullUp", "朗読するところを順に表示する", "朗読するところを順に表示する",
         &TdlgMonitor::acPullUpExecute);
  action(acVolumeOff, "acVolumeOff", "無音", "音を消す(F5)", &TdlgMonitor::acVolumeOffExecute,
         ShortCut(VK_F5, TShiftState()));

  // The text-board bar's tools: made here, put on their pop-up bar once the bar exists.
  if (!tbExtraBoard) {
    tbExtraBoard = NewControl<TToolBar>(this, nullptr, "tbExtraBoard", 0, 0, 520, 24);
    tbExtraBoard->SetShowCaptions(true);
    tbExtraBoard->SetFlat(true);
    tbExtraBoard->SetWrapable(false);
  }
  // Short captions on the bar; the actions keep their long ones for menus and hints.
  // A click that changes nothing (outside listening) leaves the button as the switch is.
  tbCoverUp = NewToolButton(this, tbExtraBoard, "tbCoverUp", "朗読したら隠す", acCoverUp->Hint(),
                            [this](TObject*) {
                              // The action may refuse and a check button may already have flipped
                              // on the click, so the button is set from the main window's switch
                              // afterwards.
                              acCoverUp->Execute();
                              tbCoverUp->SetDown(MainWindow && MainWindow->IsCoverUpOn());
                            });
  tbPullUp = NewToolButton(this, tbExtraBoard, "tbPullUp", "朗読する時に見せる", acPullUp->Hint(),
                           [this](TObject*) {
                             acPullUp->Execute();
                             tbPullUp->SetDown(MainWindow && MainWindow->IsPullUpOn());
                           });
  for (TToolButton* b : {tbCoverUp, tbPullUp}) {
    b->SetStyle(tbsCheck);
    b->SetAutoSize(true);
  }
  tbDialogColorize = NewToolButton(this, tbExtraBoard, "tbDialogColorize", "彩色",
                                   "ピンポイント彩色（話者など 特定の項目をトラップする）",
                                   [this](TObject* s) { tbDialogColorizeClick(s); });
  tbDialogMute = NewToolButton(this, tbExtraBoard, "tbDialogMute", "消音",
                               "ピンポイント消音（話者など 特定の項目の音声を消す）",
                               [this](TObject* s) { tbDialogMuteClick(s); });
  for (TToolButton* b : {tbDialogColorize, tbDialogMute}) {
    b->SetStyle(tbsCheck);
    b->SetAutoSize(true);
  }
  BuildTrappingControls();
  if (PictureField)
    PictureField->OnFieldClick = [this](TObject* s) { PictureFieldClick(s); };
}

// Only shows the state on the action and the button; the switch itself belongs to the main window
// and is not changed here.
void TdlgMonitor::SetCoverUp(bool Value)
{
  acCoverUp->SetChecked(Value);
  tbCoverUp->SetDown(Value);
}

void TdlgMonitor::SetPullUp(bool Value)
{
  acPullUp->SetChecked(Value);
  tbPullUp->SetDown(Value);
}

// Gives the tag value at position Index a starting colour from one of two palettes of twelve;
// monitor style 2 takes the first, other styles the second.
TColor TdlgMonitor::DefaultTagColor(int MonitorStyle, int Index)
{
  static const TColor cinema[12] = {RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(255, 0, 255),
                                    RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 255, 255),
                                    RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(128, 128, 0),
                                    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(128, 128, 128)};
  static const TColor plain[12] = {RGB(255, 0, 0),   RGB(0, 0, 255),   RGB(128, 0, 0),
                                   RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(255, 0, 255),
                                   RGB(128, 128, 0), RGB(128, 0, 128), RGB(0, 128, 128),
                                   RGB(0, 0, 0),     RGB(64, 64, 64),  RGB(128, 128, 128)};
  // The index wraps in both directions: 13 gives 1, and -1 gives (-1 + 12) % 12 = 11. Without the
  // added 12 a negative remainder would read before the table.
  const int i = ((Index % 12) + 12) % 12;
  return MonitorStyle == 2 ? cinema[i] : plain[i];
}

// Repaints the ranges of neighbouring phrases that share one main text, going forward from Index
// until the text changes. Only the sign of From counts: negative first steps back to the earliest
// phrase of that text, otherwise painting begins at Index itself. The phrases of one text must
// therefore stand next to each other in the list.
void TdlgMonitor::ColorizeTagRanges(TNewEdit* Edit, TPlayCards* List, int From, int Index)
{
  if (!Edit || !List || Index < 0 || Index >= List->Count())
    return;
  const AnsiString text = List->Item(Index).MainText;
  if (From < 0)
    while (Index > 0 && List->Item(Index - 1).MainText == text)
      --Index;
  // Stands outside the try block, so the editor and the timer are restored whether or not a paint
  // throws.
  TPaintGuard guard(Edit, tmMonitor);
  try {
    for (int k = Index; k < List->Count(); ++k) {
      const TPlayCardItem item = List->Item(k);
      if (item.MainText != text)
        break;
      int start = 0, length = 0;
      GetPracticeRange(item.DataText, start, length);
      // Without pinpoint colouring the range takes the background colour, which makes it
      // invisible. This is how pull-up and shadow text hide phrases.
      TColor colour = Edit->Color();
      // With pinpoint colouring nothing is hidden: a phrase without a chosen tag gets the normal
      // text colour, and one with several takes the colour of the first match in the order of
      // ColorTags.
      if (PinpointColorize) {
        colour = Edit->Font()->Color();
        for (int t = 0; t < ColorTags->Count(); ++t)
          if (SpeaksAs(item, ColorTags->Strings(t))) {
            colour = static_cast<TColor>(ListInt(ColorTags->Objects(t)));
            break;
          }
      }
      PaintRange(Edit, start, length, colour);
    }
  } catch (...) {
    // A painting that fails leaves the text as far as it got.
  }
}

// Gives the selected phrase's row only if the monitor is showing that phrase's text, and -1
// otherwise. Painters need this check because a range of one text would colour unrelated
// characters in another.
int TdlgMonitor::ShownPhrase()
{
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const int row = MainWindow ? MainWindow->SelectedPhraseRow() : -1;
  if (!package || row < 0 || row >= package->Cards.Count())
    return -1;
  // The stored text has its line breaks encoded while MainText has them decoded, so it is decoded
  // before comparing.
  return DecodeLineBreaks(package->Cards.Item(row).MainText) == MainText ? row : -1;
}

// Each call takes its own guard, so consecutive calls are separate updates. No timer is passed, so
// tmMonitor is left running.
void TdlgMonitor::PaintMainRange(int Start, int Length, TColor Color)
{
  TPaintGuard guard(MainEdit, nullptr);
  PaintRange(MainEdit, Start, Length, Color);
}

// Sets the starting colours for a newly rendered text; FollowReadingRange then changes them step
// by step as the reading moves. One aid is chosen by precedence: pull-up, then shadow text, then
// cover-up, and only without these come tag colours, or masks and trapped words.
void TdlgMonitor::PaintReadingAids()
{
  // A new text starts with the trapped words shown as trapped.
  SetTrapReverse(false);
  SetTrapHighlight(false);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  TPlayCards* cards = package ? &package->Cards : nullptr;
  const int current = ShownPhrase();
  const bool pull = MainWindow && MainWindow->IsPullUpOn();
  const bool cover = MainWindow && MainWindow->IsCoverUpOn();
  const bool shadow = MainWindow && MainWindow->IsShadowTextOn();
  const bool readingMode = usingMode == 1 || usingMode == 4 || usingMode == 74 || usingMode == 76;
  if (readingMode && (pull || cover || shadow)) {
    if (pull) {
      if (current >= 0) {
        // Hides the current phrase and those after it in the same text, leaving earlier ones
        // visible. Trapping comes second because this paint gives each range a single colour.
        ColorizeTagRanges(MainEdit, cards, current, current);
        if (TrappingOn)
          ApplyTrapping(MainEdit, cards, true, TrapLetters, current);
        // The painting moved the caret, so it is put at the start of the range to be read.
        MainEdit->SetSelStart(PracticeStart);
        MainEdit->SetSelLength(0);
      }
    } else if (cover && !shadow) {
      // Nothing has been read yet under cover-up, so the whole text starts visible.
      PaintMainRange(0, static_cast<int>(MainEdit->Text().size()), MainEdit->Font()->Color());
      if (current >= 0 && TrappingOn)
        ApplyTrapping(MainEdit, cards, false, TrapLetters, current);
    } else if (shadow && current >= 0) {
      // The negative From covers the whole text, including phrases before the selected one.
      ColorizeTagRanges(MainEdit, cards, -1, current);
    }
  } else {
    // Tag colours exclude masks and trapping, which are tried only in the other branch.
    if ((usingMode == 1 || usingMode == 4) && PinpointColorize && current >= 0) {
      ColorizeTagRanges(MainEdit, cards, -1, current);
    } else {
      if ((CurrentPlayMode < 6 || CurrentPlayMode > 10) && MasksOn)
        ApplyMasks();
      if ((usingMode == 1 || usingMode == 74) && TrappingOn && current >= 0)
        ApplyTrapping(MainEdit, cards, false, TrapLetters, current);
    }
    if (MainWindow && MainWindow->IsBackMusicOn()) {
      MainEdit->SetSelStart(0);
      MainEdit->SetSelLength(0);
    }
  }
  ShowReadingSpeed();
}

// Moves the aids on when the range being read changes. LastRangeStart and LastRangeLength are only
// read here, so at the call they must still describe the range before the move; a negative start
// means there was none.
void TdlgMonitor::FollowReadingRange()
{
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  const bool readingMode = usingMode == 1 || usingMode == 4 || usingMode == 74 || usingMode == 76;
  const bool pull = MainWindow && MainWindow->IsPullUpOn();
  const bool cover = MainWindow && MainWindow->IsCoverUpOn();
  const bool shadow = MainWindow && MainWindow->IsShadowTextOn();
  // An unchanged start means no move, so repeated calls do not repaint. As pull-up or cover-up
  // must be on to get past this test, MainWindow is not null below it.
  if (!readingMode || !(pull || cover) || PracticeStart < 0 || PracticeLength <= 0 ||
      PracticeStart == LastRangeStart)
    return;
  // The caret would show in the text: the position bar takes the focus meanwhile.
  if (Active() && tbSelPos && tbSelPos->CanFocus())
    tbSelPos->SetFocus();
  TPlayPackage* package = MainWindow->OpenPackage();
  TPlayCards* cards = package ? &package->Cards : nullptr;
  const int current = ShownPhrase();
  const TColor text = MainEdit->Font()->Color();
  const TColor background = MainEdit->Color();
  const TColor shade = BlendColor(background, text, 20);
  // Pull-up reveals the range now due. Trapping follows, since the reveal would otherwise leave
  // trapped words in plain text colour.
  if (pull && !shadow) {
    PaintMainRange(PracticeStart, PracticeLength, text);
    if (TrappingOn && current >= 0)
      ApplyTrapping(MainEdit, cards, true, TrapLetters, current);
  }
  // Reading went forward. Under cover-up a phrase fades in two steps: with ranges at 0, 10 and 25,
  // moving from 10 to 25 shades the one at 10 and paints the one at 0 in the background colour.
  // Pull-up alone leaves read phrases visible.
  if (LastRangeStart < PracticeStart) {
    // With shadow text the range just heard appears in the shade colour, and it is not hidden
    // again by later forward moves.
    if (LastRangeStart >= 0 && shadow) {
      PaintMainRange(LastRangeStart, LastRangeLength, shade);
    } else if (LastRangeStart >= 0 && cover) {
      PaintMainRange(LastRangeStart, LastRangeLength, shade);
      if (PrevRangeStart >= 0 && PrevRangeStart < LastRangeStart)
        PaintMainRange(PrevRangeStart, PrevRangeLength, background);
    }
  } else {
    // Reading jumped back, equal starts having returned above, so the effects of the phrases
    // jumped over are undone.
    if (shadow) {
      PaintMainRange(PracticeStart, PracticeLength, background);
    } else if (pull && current >= 0) {
      // The current phrase was revealed above; the later ones of the same text are hidden again.
      // From is 0 so that painting starts at the next phrase and does not step back over the
      // current one.
      if (current + 1 < (cards ? cards->Count() : 0) &&
          cards->Item(current + 1).MainText == cards->Item(current).MainText)
        ColorizeTagRanges(MainEdit, cards, 0, current + 1);
      if (TrappingOn)
        ApplyTrapping(MainEdit, cards, true, TrapLetters, current);
    } else if (cover) {
      // Restores everything between the new and the old start: going from 40 back to 10 repaints
      // 30 bytes, 10 to 39. The range at 40 was being read and so had not been covered yet.
      PaintMainRange(PracticeStart, LastRangeStart - PracticeStart, text);
      if (TrappingOn && current >= 0)
        ApplyTrapping(MainEdit, cards, true, TrapLetters, current);
    }
  }
  MainEdit->SetSelLength(0);
  MainEdit->SetSelStart(PracticeStart);
  if (Active() && MainEdit->CanFocus())
    MainEdit->SetFocus();
  // Saved last, because the forward branch still needs the older range in order to hide it.
  PrevRangeStart = LastRangeStart;
  PrevRangeLength = LastRangeLength;
}

// Renders the current text again from nothing, so that a changed switch takes effect on all of it.
// Refreshing is true for the duration, and exceptions are swallowed so that EndUpdate and the
// reset of the flag are reached.
void TdlgMonitor::RefreshMainText()
{
  Refreshing = true;
  MainEdit->Lines()->BeginUpdate();
  try {
    // The same text would not be rendered again, nor its colours reset: it is taken as new.
    const AnsiString text = MainText;
    MainText.clear();
    MainEdit->SetText("");
    ShowMainText(text);
  } catch (...) {
    // The text stays as the failed render left it.
  }
  MainEdit->Lines()->EndUpdate();
  Refreshing = false;
}

void TdlgMonitor::acCoverUpExecute(TObject*)
{
  // Cover-up can be toggled only in using mode 1; in other modes the click changes nothing.
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1)
    return;
  MainWindow->SetCoverUp(!MainWindow->IsCoverUpOn());
  RefreshMainText();
}

void TdlgMonitor::acPullUpExecute(TObject*)
{
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1)
    return;
  MainWindow->SetPullUp(!MainWindow->IsPullUpOn());
  RefreshMainText();
}

void TdlgMonitor::SetPinpointColorize(bool Value)
{
  PinpointColorize = Value;
  if (tbDialogColorize)
    tbDialogColorize->SetDown(Value);
}

// Takes the tag values with their colours in the object slots. An empty list turns the colouring
// off. Nothing is repainted here.
void TdlgMonitor::SetPinpointColors(const TStringList& Colors)
{
  ColorTags->Assign(Colors);
  SetPinpointColorize(ColorTags->Count() > 0);
}

void TdlgMonitor::tbDialogColorizeClick(TObject*)
{
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  TStringList values;
  if (package)
    CollectTagValues(package->Cards, &values, "TAG");
  // Also reached without a window or package, as the list then stays empty; past this point both
  // exist. The button is set back because the click may have flipped it.
  if (values.Count() == 0) {
    MyMessageDlg(kNoTags, mtInformation, TMsgDlgButtons() << mbOK);
    tbDialogColorize->SetDown(PinpointColorize);
    return;
  }
  const int style = MainWindow->MonitorStyleValue();
  for (int i = 0; i < values.Count(); ++i) {
    TColor colour = DefaultTagColor(style, i);
    // Once colours have been chosen, a value without one starts unchecked. If only B of A, B and C
    // is in ColorTags, B keeps its colour and A and C get kUnchecked; with no earlier choice all
    // three get default colours.
    if (ColorTags->Count() > 0) {
      const int at = ColorTags->IndexOf(values[i]);
      colour = at >= 0 ? static_cast<TColor>(ListInt(ColorTags->Objects(at))) : kUnchecked;
    }
    values.SetObjects(i, IntItem(static_cast<int>(colour)));
  }
  const int answer = MessageDlgColorizeCheckBoxes(
      AnsiString("彩色の指定をしない項目のチェックははずす") + "\r\n\r\n", &values, "", "",
      MainEdit->Color(), MainEdit->Font()->Color());
  // Cancelling keeps the earlier colours, as only the local list has been changed so far.
  if (answer != mrOk) {
    tbDialogColorize->SetDown(PinpointColorize);
    return;
  }
  // Runs backwards so that a deletion does not shift entries still to be checked.
  for (int i = values.Count() - 1; i >= 0; --i)
    if (static_cast<TColor>(ListInt(values.Objects(i))) == kUnchecked)
      values.Delete(i);
  // The flag and ColorTags must both be set before the repaint, because ColorizeTagRanges reads
  // them; with the flag off it would hide the text instead.
  SetPinpointColorize(values.Count() > 0);
  ColorTags->Assign(values);
  if (PinpointColorize)
    ColorizeTagRanges(MainEdit, &package->Cards, -1, MainWindow->SelectedPhraseRow());
  else
    SetRichEditColor(MainEdit, MainEdit->Font()->Color());
}

void TdlgMonitor::SetPinpointMute(bool Value)
{
  PinpointMute = Value;
  if (tbDialogMute)
    tbDialogMute->SetDown(Value);
}

// Pass a real AnsiString: a plain string literal would choose the bool overload, since a pointer
// converts to bool without a user-defined conversion.
void TdlgMonitor::SetPinpointMute(const AnsiString& Names)
{
  TStringList names;
  names.SetCommaText(Names);
  MuteTags = names.CommaText();
  SetPinpointMute(names.Count() > 0);
}

void TdlgMonitor::tbDialogMuteClick(TObject*)
{
  MuteTags.clear();
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  TStringList values;
  if (package)
    CollectTagValues(package->Cards, &values, "TAG");
  if (values.Count() == 0) {
    MyMessageDlg(kNoTags, mtInformation, TMsgDlgButtons() << mbOK);
    tbDialogMute->SetDown(PinpointMute);
    return;
  }
  // Every value starts checked, which means audible.
  for (int i = 0; i < values.Count(); ++i)
    values.SetObjects(i, IntItem(1));
  const int answer =
      MessageDlgCheckBoxes(AnsiString("無音にする項目のチェックをはずしましょう") + "\r\n\r\n" +
                               "全てのチェックを入れると音声が元に戻ります" + "\r\n\r\n",
                           &values, "", "");
  if (answer != mrOk) {
    tbDialogMute->SetDown(PinpointMute);
    return;
  }
  // Drops the checked values, so the list ends up naming those to silence: with A, B and C listed
  // and only B unchecked, B remains.
  for (int i = values.Count() - 1; i >= 0; --i)
    if (ListInt(values.Objects(i)) != 0)
      values.Delete(i);
  SetPinpointMute(values.Count() > 0);
  // The phrase last played may have left the volume off, and with nothing muted it has to come
  // back on.
  if (!PinpointMute)
    SetVolumeOff(false);
  MuteTags = values.CommaText();
}

// Sets the sound for one phrase: off if any of its speakers is in MuteTags, on otherwise.
// PinpointMute is not consulted, so a call with no muted names turns volume-off off.
void TdlgMonitor::ApplyPinpointMute(int Index)
{
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  if (!package || Index < 0 || Index >= package->Cards.Count())
    return;
  const TPlayCardItem item = package->Cards.Item(Index);
  TStringList names;
  names.SetCommaText(MuteTags);
  bool silent = false;
  for (int i = 0; i < names.Count() && !silent; ++i)
    silent = SpeaksAs(item, names[i]);
  SetVolumeOff(silent);
}

void TdlgMonitor::ShowReadingSpeed()
{
  // The label is given its texts once: a label emptied and filled again with the same figures
  // would be measured and painted twice for nothing.
  AnsiString caption, hint;
  int wpm = 0;
  // Run at once as a lambda so that each early return still reaches the label, which then gets
  // empty texts and a tag of 0.
  [&] {
    if (!MainWindow || MainWindow->CurrentUsingMode() != 1 || MainWindow->IsBackMusicOn())
      return;
    TOrvaMediaPlayer* player = MainWindow->Player();
    // Video shows no speed, except on the one disc whose code the main window names.
    if (player && player->IsVideo()) {
      const AnsiString exempt = MainWindow->ReadingSpeedVideoDiscCode();
      if (exempt.empty() || exempt != MainWindow->CurrentDiscCode())
        return;
    }
    TPlayPackage* package = MainWindow->OpenPackage();
    if (!package)
      return;
    // The groups are built on first need and reused afterwards.
    if (package->TextGroups.Count() == 0)
      package->BuildTextGroups();
    // The last group starting at or before the selected phrase (the groups run in phrase order).
    const int selected = MainWindow->SelectedPhraseRow();
    // Binary search for the first group that starts after the selected phrase. With starts 0, 4
    // and 9 and phrase 5 selected, mid 1 moves low to 2, mid 2 moves high to 2, and the group
    // wanted is 2 - 1 = 1.
    int low = 0, high = package->TextGroups.Count();
    while (low < high) {
      const int mid = low + (high - low) / 2;
      if (package->TextGroups.Get(mid).First <= selected)
        low = mid + 1;
      else
        high = mid;
    }
    // Without a selection, row -1 leaves low at 0, and the first group is used.
    const int group = std::max(0, low - 1);
    int words = 0, time = 0;
    package->GetReadingStats(MainWindow->CurrentTempo(), 100, group, group,
                             MainWindow->PlayerTimeFormat(), words, time);
    // Very short groups show no figure, and a zero time must not reach the division below.
    if (words <= 2 || time <= 0)
      return;
    // Time is in milliseconds: 30 words in 12000 ms give 30 * 60000 / 12000 = 150. The product is
    // formed in 64 bits because it would overflow an int above 35791 words.
    wpm = static_cast<int>(static_cast<std::int64_t>(words) * 60000 / time);
    caption = Format(" %D wpm", {wpm});
    hint = Format("%D 単語  %D 秒", {words, time / 1000});
  }();
  lbTempoWPM->SetCaption(caption);
  lbTempoWPM->SetHint(hint);
  lbTempoWPM->SetTag(wpm);
}

// Toggles bold, italic or underline (0, 1, 2) on the selection, or on the whole text when nothing
// is selected. Other values and a null editor are ignored.
void TdlgMonitor::ApplyTextStyle(TNewEdit* Edit, int Style)
{
  if (!Edit || Style < 0 || Style > 2)
    return;
  const TFontStyle style = Style == 0 ? fsBold : Style == 1 ? fsItalic : fsUnderline;
  // The set is taken by value, so the caller's styles stay untouched until the result is assigned.
  auto switched = [style](TFontStyles styles, bool on) {
    return on ? (styles << style) : (styles >> style);
  };
  Edit->Lines()->BeginUpdate();
  // Read before SelectAll, which moves the selection start to the beginning of the text.
  const int start = Edit->SelStart();
  const bool whole = Edit->SelLength() == 0;
  if (whole)
    Edit->SelectAll();
  // Decided on the text before the font changes, so that the font does not switch it back.
  const bool on = !Edit->SelAttributes()->Style().Contains(style);
  // Only a change to the whole text alters the editor's own font; styling a selection leaves it
  // alone.
  if (whole)
    Edit->Font()->SetStyle(switched(Edit->Font()->Style(), on));
  Edit->SelAttributes()->SetStyle(switched(Edit->SelAttributes()->Style(), on));
  // The caret returns to the old start, but a selection the user had made is collapsed rather than
  // restored.
  Edit->SetSelLength(0);
  Edit->SetSelStart(start);
  Edit->Lines()->EndUpdate();
}
