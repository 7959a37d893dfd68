// TdlgMonitor: trapping (chosen stretches of the main text hidden, marked or reversed) and its
// options, the sound-off switch, and playing a phrase from a field of the picture.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/TrapDrawing.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <vector>

namespace {

// The title's phrases carry trapping data.
bool HasTrapping(IMainWindow* main)
{
  // No main window or no open package counts as no trapping data, so callers may pass a null main.
  TPlayPackage* package = main ? main->OpenPackage() : nullptr;
  return package && package->HasTRDCards();
}

}  // namespace

// Makes the actions, buttons and pop-up menu that the setters below use without a null test, so it
// has to run before any of them.
void TdlgMonitor::BuildTrappingControls()
{
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       void (TdlgMonitor::*handler)(TObject*), WORD key) {
    field = NewAction(ActionList1, name, caption, ShortCut(key, TShiftState() << ssCtrl), -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
    field->SetHint(hint);
  };
  action(acTrappingOnOff, "acTrappingOnOff", "トラッピング表示の切り替え（On ⇔ Off）",
         "トラッピングする", &TdlgMonitor::acTrappingOnOffExecute, 'T');
  action(acTrappingReverse, "acTrappingReverse", "トラッピングの表示を逆転する",
         "トラッピングの表示を逆転する", &TdlgMonitor::acTrappingReverseExecute, 'G');
  action(acTrappingHighlight, "acTrappingHighlight", "トラッピングを強調表示する",
         "トラッピングを強調表示する", &TdlgMonitor::acTrappingHighlightExecute, 'R');
  action(acTrappingHide, "acTrappingHide", "トラッピング部分を隠す", "トラッピング部分を隠す",
         &TdlgMonitor::acTrappingHideExecute, 'H');

  // The buttons of the text-board bar; each one's down state follows its switch.
  const struct {
    TSpeedButton** field;
    const char* name;
    const char* caption;
    TAction* action;
    int width;
  } buttons[] = {{&sbTrappingOnOff, "sbTrappingOnOff", "トラップ", acTrappingOnOff, 56},
                 {&sbTrappingGap, "sbTrappingGap", "▼", nullptr, 16},
                 {&sbTrappingReverse, "sbTrappingReverse", "逆転", acTrappingReverse, 36},
                 {&sbTrappingHighlight, "sbTrappingHighlight", "強調", acTrappingHighlight, 36},
                 {&sbTrappingHide, "sbTrappingHide", "隠す", acTrappingHide, 36}};
  // Groups 41 to 44 go to the four buttons with an action. A group of its own, together with
  // AllowAllUp, lets a button stay down or come up without releasing its neighbours; which modes
  // exclude each other is decided in the Execute handlers.
  int group = 41;
  for (const auto& b : buttons) {
    TSpeedButton* button = NewControl<TSpeedButton>(this, tbExtraBoard, b.name, 0, 0, b.width, 22);
    button->SetCaption(b.caption);
    button->SetFlat(true);
    // The gap button has no action and so stays a plain push button; its hint and click are set
    // after the loop.
    if (TAction* a = b.action) {
      button->SetHint(a->Hint());
      button->SetGroupIndex(group++);
      button->SetAllowAllUp(true);
      // The action pointer is captured by value because b refers to the local table, which is gone
      // when the button is clicked.
      button->OnClick = [a](TObject*) { a->Execute(); };
    }
    *b.field = button;
  }
  sbTrappingOnOff->Font()->SetColor(clGray);
  sbTrappingGap->SetHint("トラッピングのモード設定");
  sbTrappingGap->OnClick = [this](TObject* s) { sbTrappingGapClick(s); };
  pmTrapping = new TPopupMenu(this);
  pmTrapping->SetName("pmTrapping");
  pmTrapping->OnPopup = [this](TObject* s) { pmTrappingPopup(s); };
}

// Stores the switch and brings the action and button into line in all cases, then redraws the text
// if it can be shown. Calling it with true while trapping is already on is the way the mode
// handlers below get a redraw.
void TdlgMonitor::SetTrappingOn(bool Value)
{
  TrappingOn = Value;
  // Trapping and masks are not shown together: switching trapping on takes the masks off first.
  if (Value)
    SetMaskOn(false);
  acTrappingOnOff->SetChecked(Value);
  acTrappingOnOff->SetHint(Value ? "トラッピングを解除する" : "トラッピングする");
  sbTrappingOnOff->SetDown(Value);
  sbTrappingOnOff->Font()->SetColor(Value ? clRed : clGray);
  // The switch has already changed by now; this return skips just the drawing. Passing it also
  // guarantees an open package for the ApplyTrapping call at the end.
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1 || !HasTrapping(MainWindow) || !Active() ||
      !Visible() || !MainEdit->Visible())
    return;
  MainEdit->Lines()->BeginUpdate();
  const bool underline = MainEdit->ShowUnderLine();
  const bool hideSelection = MainEdit->HideSelection();
  const int caret = MainEdit->SelStart();
  const int topLine = MainEdit->GetTopLine();
  // The handler is taken off because selecting and colouring the text below would otherwise run
  // it, and it shows or hides the colour bar.
  TNotifyEvent selectionChange = std::move(MainEdit->OnSelectionChange);
  MainEdit->OnSelectionChange = nullptr;
  // Restores the view on leaving, also after an exception. The caret goes back before the handler
  // does, so that this move does not set it off, and before EndUpdate, so that the intermediate
  // positions are not painted. The handler is held by reference, which works because
  // selectionChange is declared earlier and so outlives this object.
  struct Restore {
    TdlgMonitor* m;
    bool underline, hideSelection;
    int caret, topLine;
    TNotifyEvent& selectionChange;
    ~Restore()
    {
      m->MainEdit->SetSelStart(caret);
      m->MainEdit->SetTopLine(topLine);
      m->MainEdit->SetShowUnderLine(underline);
      if (m->MainEdit->CanFocus())
        m->MainEdit->SetFocus();
      m->MainEdit->Lines()->EndUpdate();
      m->MainEdit->OnSelectionChange = std::move(selectionChange);
      m->MainEdit->SetHideSelection(hideSelection);
    }
  } restore{this, underline, hideSelection, caret, topLine, selectionChange};
  // Zero stands for no colour kept yet, so a switch-off that comes before any switch-on still has
  // a colour to paint with.
  if (TrapTextColor == 0)
    TrapTextColor = MainEdit->Font()->Color();
  MainEdit->SetShowUnderLine(false);
  MainEdit->SetHideSelection(true);
  MainEdit->SetEnabled(false);
  MainEdit->SetEnabled(true);
  // Switching off paints the whole text in the kept colour, so colours given to single stretches
  // go too. The modified mark is then cleared, as this painting is no edit of the text.
  if (!Value) {
    MainEdit->SelectAll();
    MainEdit->SelAttributes()->SetColor(TrapTextColor);
    MainEdit->SetSelLength(0);
    SetEditModified(false);
  } else {
    // The colour is taken afresh at each drawing, so a font colour changed since the last one is
    // what switching off returns to.
    TrapTextColor = MainEdit->Font()->Color();
    ApplyTrapping(MainEdit, &MainWindow->OpenPackage()->Cards, false, TrapLetters,
                  MainWindow->SelectedPhraseRow());
  }
}

void TdlgMonitor::acTrappingOnOffExecute(TObject*)
{
  // Tested before the toggle so that the switch and its button do not flip when there is nothing
  // to trap.
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1 || !HasTrapping(MainWindow))
    return;
  SetTrappingOn(!TrappingOn);
}

// Gathers the switches into one record and leaves the drawing to DrawTrapping. Without a main
// window it assumes using mode 1, the mode SetTrappingOn asks for, and style 0. The letter count
// comes from the argument, not from TrapLetters.
void TdlgMonitor::ApplyTrapping(TNewEdit* Edit, TPlayCards* List, bool OnlyOne, int Letters,
                                int Index)
{
  TTrapSwitches switches;
  switches.UsingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  switches.Style = MainWindow ? MainWindow->MonitorStyleValue() : 0;
  switches.Reverse = TrapReverse;
  switches.Highlight = TrapHighlight;
  switches.Hide = TrapHide;
  switches.Letters = Letters;
  DrawTrapping(Edit, List, OnlyOne, Index, switches);
}

void TdlgMonitor::pmTrappingPopup(TObject*)
{
  // The menu is rebuilt at each opening, so the check mark follows the present TrapLetters and the
  // items do not pile up.
  pmTrapping->Items()->Clear();
  for (int i = 0; i <= 3; ++i) {
    // The number also serves as the access key: 2 gives "先頭の 2 文字だけ見せる(&2)", while 0 has the
    // caption for hiding everything.
    const AnsiString caption =
        i == 0 ? Format("すべて隠す(&%D)", {i}) : Format("先頭の %D 文字だけ見せる(&%D)", {i, i});
    TMenuItem* item = NewMenuItem(this, "miTrapLetters" + std::to_string(i), caption,
                                  [this](TObject* s) { TrapLettersMenuClick(s); });
    // The tag carries the letter count to TrapLettersMenuClick, which reads it instead of the
    // caption.
    item->SetTag(i);
    item->SetChecked(i == TrapLetters);
    pmTrapping->Items()->Add(item);
  }
  pmTrapping->Items()->Add(NewMenuItem(this, "miTrapLine", "-"));
  pmTrapping->Items()->Add(NewMenuItem(this, "miTrapCancel", "キャンセル"));
}

void TdlgMonitor::TrapLettersMenuClick(TObject* Sender)
{
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    SetTrapLetters(item->Tag());
}

// Keeps the new count and redraws with it if a package is open; choosing the count already in
// force does nothing.
void TdlgMonitor::SetTrapLetters(int Letters)
{
  if (Letters == TrapLetters)
    return;
  TrapLetters = Letters;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  if (package)
    ApplyTrapping(MainEdit, &package->Cards, false, Letters, MainWindow->SelectedPhraseRow());
}

// Like the two setters after it, this stores the value and updates its action and button without
// redrawing. The Execute handlers therefore set all the modes first and then draw once.
void TdlgMonitor::SetTrapReverse(bool Value)
{
  TrapReverse = Value;
  acTrappingReverse->SetChecked(Value);
  sbTrappingReverse->SetDown(Value);
}

void TdlgMonitor::SetTrapHighlight(bool Value)
{
  TrapHighlight = Value;
  acTrappingHighlight->SetChecked(Value);
  sbTrappingHighlight->SetDown(Value);
}

void TdlgMonitor::SetTrapHide(bool Value)
{
  TrapHide = Value;
  acTrappingHide->SetChecked(Value);
  sbTrappingHide->SetDown(Value);
}

// Switching reverse on releases hide but leaves highlight as it is, whereas the highlight and hide
// handlers release both other modes.
void TdlgMonitor::acTrappingReverseExecute(TObject*)
{
  SetTrapReverse(!TrapReverse);
  if (TrapReverse)
    SetTrapHide(false);
  // Choosing a mode also switches trapping on. Dropping a mode redraws if trapping is on and
  // otherwise leaves the text alone.
  if (TrappingOn || TrapReverse)
    SetTrappingOn(true);
}

void TdlgMonitor::acTrappingHighlightExecute(TObject*)
{
  SetTrapHighlight(!TrapHighlight);
  if (TrapHighlight) {
    SetTrapReverse(false);
    SetTrapHide(false);
  }
  // Must come after the mode changes, because the drawing reads all three switches.
  if (TrappingOn || TrapHighlight)
    SetTrappingOn(true);
}

void TdlgMonitor::acTrappingHideExecute(TObject*)
{
  SetTrapHide(!TrapHide);
  if (TrapHide) {
    SetTrapReverse(false);
    SetTrapHighlight(false);
  }
  if (TrappingOn || TrapHide)
    SetTrappingOn(true);
}

void TdlgMonitor::SetVolumeOff(bool Off)
{
  // Without this test a repeated false would set SavedVolume again over a volume changed in the
  // meantime.
  if (Off == VolumeOff)
    return;
  VolumeOff = Off;
  const int image = Off ? 64 : 8;
  acVolumeOff->SetCaption(Off ? "音を出す" : "音を消す");
  acVolumeOff->SetImageIndex(image);
  if (sbWaveVolume && MainWindow)
    if (TImageList* images = MainWindow->TitleImages()) {
      TBitmap glyph;
      // The button keeps its present glyph when the title has no image list or the list lacks this
      // image.
      if (images->GetBitmap(image, &glyph))
        sbWaveVolume->SetGlyph(&glyph);
    }
  if (MainWindow) {
    if (Off) {
      const int volume = MainWindow->CurrentVolume();
      // Silence found already is not kept: the volume to give back stays the earlier one.
      if (volume > 0) {
        SavedVolume = volume;
        MainWindow->SetVolume(0);
      }
    } else {
      // With a volume of 70, switching off keeps 70 and sets 0, and switching on sets 70 again.
      MainWindow->SetVolume(SavedVolume);
    }
  }
  // Built from the caption, so it has to follow SetCaption: with the sound off it reads
  // "音を出す(F5)".
  acVolumeOff->SetHint(acVolumeOff->Caption() + "(F5)");
  // The name comes out as "sbFunc5"; if no such button is found, the key is simply left out.
  if (TSpeedButton* key =
          dynamic_cast<TSpeedButton*>(FindComponent(Format("%S%D", {"sbFunc", 5})))) {
    key->SetGlyph(nullptr);
    key->SetAction(acVolumeOff);
  }
  acVolumeOff->SetChecked(Off);
}

void TdlgMonitor::acVolumeOffExecute(TObject*)
{
  SetVolumeOff(!VolumeOff);
}

// Finds the phrase that belongs to the clicked field of the picture, selects it and plays it once.
// Nothing happens without a valid selected phrase or when no phrase names this picture and field.
void TdlgMonitor::PictureFieldClick(TObject*)
{
  if (!PictureField || !PictureField->MouseSense() || !MainWindow)
    return;
  TPlayPackage* package = MainWindow->OpenPackage();
  const int selected = MainWindow->SelectedPhraseRow();
  if (!package || selected < 0 || selected >= package->Cards.Count())
    return;
  const TPlayCards& cards = package->Cards;
  const int field = PictureField->Selected();
  const AnsiString file = ExtractFileName(PictureField->DataFile());
  const AnsiString text = cards.Item(selected).MainText;
  // Neighbouring phrases with the same main text form one page. With texts A, B, B, B, C and row 2
  // selected, first becomes 1 and last 3, and the search order is 1, 2, 3, 0, 4. If several
  // phrases name the same field, the one on the shown page therefore wins.
  int first = selected, last = selected;
  while (first > 0 && cards.Item(first - 1).MainText == text)
    --first;
  while (last + 1 < cards.Count() && cards.Item(last + 1).MainText == text)
    ++last;
  // The page of the phrase shown first, then the phrases before it, then those after it.
  std::vector<int> order;
  for (int i = first; i <= last; ++i)
    order.push_back(i);
  for (int i = 0; i < first; ++i)
    order.push_back(i);
  for (int i = last + 1; i < cards.Count(); ++i)
    order.push_back(i);
  int found = -1;
  for (int i : order) {
    const TPlayCardItem item = cards.Item(i);
    // File names are compared without their folder and without regard to case. A missing or
    // unreadable IFI reads as -1 and so cannot match a field numbered 0 or higher.
    if (SameText(GetCommaTextValue(item.DataText, "IFF"), file) &&
        StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1) == field) {
      found = i;
      break;
    }
  }
  if (found < 0)
    return;
  // In random play the row is a place in the play order, not a phrase index: phrase 7 in the order
  // 3, 7, 1 is row 1. A phrase absent from the order gives -1.
  int row = found;
  if (MainWindow->IsRandomPlay()) {
    const std::vector<int> playOrder = MainWindow->PlayOrderItems();
    const auto at = std::find(playOrder.begin(), playOrder.end(), found);
    row = at == playOrder.end() ? -1 : static_cast<int>(at - playOrder.begin());
  }
  MainWindow->SelectPlayOrderRow(row);
  MainWindow->SetTempo(4);
  PictureField->SetKeepZoom(true);
  // The main window's zoom is read before the field's zoom replaces it, as it is the value to give
  // back.
  const int zoom = MainWindow->CurrentImageZoom();
  MainWindow->SetImageZoom(PictureField->Zoom());
  // Gives the zoom back once Execute returns or throws; KeepZoom is not reset here.
  struct Restore {
    IMainWindow* main;
    int zoom;
    ~Restore() { main->SetImageZoom(zoom); }
  } restore{MainWindow, zoom};
  acPlayOnce->Execute();
}
