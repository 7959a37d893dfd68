// TdlgMonitor: copying, example search, the pop-up menus, the board buttons, pen width and colour
// marks, the volume bar; the writing board, markers, pen colours and picture zoom.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/messages/myMessages.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/text/MaskStringList.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/SysUtils.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Sets up and runs the monitor's drawing tools: BuildBoard makes the actions and menus, then the
// floating bars whose buttons run them. A click usually travels from a button through an action to
// WritingBoard or PictureField, and ShowTextBoardBar and BoardModeChanged then bring bars,
// captions and check marks back in line. The members RectangleSeqAction, ColorTarget and
// ImageBarHeldByBoard carry state from one click to the next. The same code copies text, looks up
// examples through the main window, passes on volume changes and lends the one writing board to
// another window.
const char* const kWordFormFile = "Lexivo.dat";

// The hourglass while something slow runs, the earlier cursor back afterwards.
struct HourGlass {
  // The member initialiser runs before the constructor's body, so this holds the earlier cursor
  // and not the hourglass. A nested instance saves the hourglass and puts that back, which leaves
  // the outer one to restore the first cursor.
  TCursor saved = Screen->Cursor();
  HourGlass() { Screen->SetCursor(crHourGlass); }
  ~HourGlass() { Screen->SetCursor(saved); }
};

// Every item of the menu (and of its sub-menus) that runs the action.
void EnableActionItems(TMenuItem* Parent, const TAction* Action, bool Enabled)
{
  // The null test on the action matters: an item without an action would otherwise compare equal
  // to a null Action, and plain entries would be switched along with it.
  if (!Parent || !Action)
    return;
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (item->Action() == Action)
      item->SetEnabled(Enabled);
    // The walk goes on after a match, so an action that appears in several places of the tree is
    // set in each of them.
    EnableActionItems(item, Action, Enabled);
  }
}

// Depth-first search in menu order: an item's own caption is tested before its sub-menu, and the
// first match ends the search. The comparison is exact and includes accelerator marks such as
// "(&D)".
TMenuItem* ItemCaptioned(TMenuItem* Parent, const AnsiString& Caption)
{
  if (!Parent)
    return nullptr;
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (item->Caption() == Caption)
      return item;
    if (TMenuItem* found = ItemCaptioned(item, Caption))
      return found;
  }
  return nullptr;
}

// A caption that is not in the menu changes nothing, so callers need not know whether the entry
// exists.
void EnableCaptionedItem(TMenuItem* Parent, const AnsiString& Caption, bool Enabled)
{
  if (TMenuItem* item = ItemCaptioned(Parent, Caption))
    item->SetEnabled(Enabled);
}

// Null counts as 0, so an optional control can go straight into a std::max, as ShowTextBoardBar
// does with tbDialogMute.
int RightEdge(const TControl* c)
{
  return c ? c->Left() + c->Width() : 0;
}

// The right edge of the last control the tool bar shows.
int ToolsRight(const TToolBar* Bar)
{
  // Hidden controls are left out, and a bar with nothing visible measures 0.
  int right = 0;
  for (int i = 0; i < Bar->ControlCount(); ++i)
    if (const TControl* c = Bar->Controls(i); c->Visible())
      right = std::max(right, RightEdge(c));
  return right;
}

// A tool bar laid out on one row and the floating bar around it as wide as its tools.
void FitBarToTools(TCoolBar* Bar, TToolBar* Tools)
{
  // The bar is first made far wider than its tools need, so that the layout puts them on one row
  // and the measured edge is the true one. With a last edge of 300 and the tools at left 10, the
  // tool bar becomes 302 wide and the floating bar 10 + 300 + 6 = 316. The floating bar's height
  // can grow here but not shrink.
  Tools->SetWidth(2000);
  Tools->LayoutButtons();
  const int right = ToolsRight(Tools);
  Tools->SetWidth(right + 2);
  Bar->SetBounds(Bar->Left(), Bar->Top(), Tools->Left() + right + 6,
                 std::max(Bar->Height(), Tools->Top() + Tools->Height() + 2));
}

TToolBar* NewToolsBar(TComponent* Owner, TCoolBar* Bar, const AnsiString& Name)
{
  TToolBar* tools = NewControl<TToolBar>(Owner, Bar, Name, 10, 1, 400, 24);
  tools->SetShowCaptions(true);
  tools->SetFlat(false);
  tools->SetButtonHeight(22);
  tools->SetWrapable(false);
  return tools;
}

}  // namespace

// ---- building

void TdlgMonitor::BuildBoard()
{
  // The actions come first because the bar builders read their captions and hints while making the
  // buttons; a button made earlier would dereference a null action.
  BuildBoardActions();
  BuildBoardMenus();
  // The floating bars are made here when no step made them before: the buttons go on them now.
  const struct {
    // The table keeps the addresses of the bar members, so the loop below stores a new bar in the
    // member itself. A bar that already exists keeps its place, size and visibility.
    TCoolBar** bar;
    const char* name;
  } bars[] = {{&cbTextBoard, "cbTextBoard"},
              {&cbTextBoardOn, "cbTextBoardOn"},
              {&cbTextColor, "cbTextColor"},
              {&cbImageBoard, "cbImageBoard"}};
  for (const auto& b : bars)
    if (!*b.bar) {
      *b.bar = NewControl<TCoolBar>(this, pnMonitor, b.name, 0, 0, 400, 26);
      (*b.bar)->SetVisible(false);
    }
  BuildTextBoardBars();
  BuildImageBoardBar();
  BuildCopyButtons();

  // The writing board covers the texts' sheet while it is shown.
  WritingBoard->SetMainSheet(pnText1);
  WritingBoard->SetVisible(false);
  WritingBoard->SendToBack();
  // Its cursors are numbers no cursor is registered under: both show the screen's default.
  WritingBoard->SetMarkerCursor(16);
  WritingBoard->SetDefaultCursor(15);
  // The stick and marker pictures are created on the writing board's parent and handed to the
  // board, so the board must already have its parent here.
  BuildBoardPictures();

  // The dictation bar's tool button, where the dictation button sits, hidden until wanted.
  if (pnMsgBar && !sbSearch) {
    const int left = sbMsgDictate ? sbMsgDictate->Left() : 2;
    const int width = sbMsgDictate ? sbMsgDictate->Width() : 120;
    sbSearch = NewControl<TSpeedButton>(this, pnMsgBar, "sbSearch", left, 2, width, 22);
    sbSearch->SetCaption("ツール");
    sbSearch->OnClick = [this](TObject* s) { sbSearchClick(s); };
    sbSearch->SetVisible(false);
  }
  // A click handler that is already set is left in place.
  if (sbTrappingGap && !sbTrappingGap->OnClick)
    sbTrappingGap->OnClick = [this](TObject* s) { sbTrappingGapClick(s); };

  // Fitting waits until the builders above have added their tools, since it measures them. The
  // colour marks come last because they are drawn onto the glyphs that MakePenGlyph gave the
  // buttons.
  FitBoardBars();
  ShowPenColorMark(PenColor);
  ShowMarkerColorMark(WritingBoard->RectColor());
}

// Refits a bar only when its number of controls differs from the number at the last fit, which
// makes repeated calls from ShowTextBoardBar cheap. A change of caption or visibility alone brings
// no refit, because the count stays the same.
void TdlgMonitor::FitBoardBars()
{
  if (tbImage && cbImageBoard && tbImage->ControlCount() != FittedImageTools) {
    FitBarToTools(cbImageBoard, tbImage);
    FittedImageTools = tbImage->ControlCount();
  }
  if (tbExtraBoardOn && cbTextBoardOn && tbExtraBoardOn->ControlCount() != FittedBoardTools) {
    FitBarToTools(cbTextBoardOn, tbExtraBoardOn);
    FittedBoardTools = tbExtraBoardOn->ControlCount();
  }
}

void TdlgMonitor::BuildBoardActions()
{
  auto action = [this](TAction*& field, const char* name, const char* caption,
                       void (TdlgMonitor::*handler)(TObject*)) {
    // The handler's member pointer and this are captured by value: the action keeps the closure
    // long after this helper's parameters are gone.
    field = NewAction(ActionList1, name, caption, 0, -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
    // The caption doubles as the hint, which the bar buttons later take over, so a short button
    // such as "戻す" still explains itself in full.
    field->SetHint(caption);
  };
  action(acShowBoard, "acShowBoard", "ﾎﾜｲﾄﾎﾞｰﾄﾞ", &TdlgMonitor::acShowBoardExecute);
  action(acBoardUndo, "acBoardUndo", "描いた線をひとつもどす", &TdlgMonitor::acBoardUndoExecute);
  action(acBoardRedo, "acBoardRedo", "もどした線を元にもどす", &TdlgMonitor::acBoardRedoExecute);
  action(acExtraBoard, "acExtraBoard", "ライティングボードの表示⇔非表示(&W)",
         &TdlgMonitor::acExtraBoardExecute);
  // Image 113 goes with the board hidden and 137 with it shown; acExtraBoardExecute and
  // CloseWritingBoard keep the two in step.
  acExtraBoard->SetImageIndex(113);
  action(acBoardRectangleOnce, "acBoardRectangleOnce", "マーカーを１つつける",
         &TdlgMonitor::acBoardRectangleOnceExecute);
  action(acBoardRectangleSeq, "acBoardRectangleSeq", "マーカーを連続してつける",
         &TdlgMonitor::acBoardRectangleSeqExecute);
  action(acBoardToPen, "acBoardToPen", "ペン書きにもどす", &TdlgMonitor::acBoardToPenExecute);
  action(acBoardUndoRect, "acBoardUndoRect", "マーカーをひとつもどす",
         &TdlgMonitor::acBoardUndoRectExecute);
  action(acBoardRedoRect, "acBoardRedoRect", "もどした作業をやり直す",
         &TdlgMonitor::acBoardRedoRectExecute);
  action(acBoardRectClear, "acBoardRectClear", "マーカーをすべて消す",
         &TdlgMonitor::acBoardRectClearExecute);
  action(acBoardZoomUp, "acBoardZoomUp", "拡大", &TdlgMonitor::acBoardZoomUpExecute);
  action(acBoardZoomDown, "acBoardZoomDown", "縮小", &TdlgMonitor::acBoardZoomDownExecute);
  for (TAction* a : {acBoardZoomUp, acBoardZoomDown}) {
    a->SetEnabled(false);
    a->SetVisible(false);
  }
  // The marker button runs whatever this points to. It starts with continuous marking, and
  // BoardModeChanged swaps it for acBoardToPen while marking is on.
  RectangleSeqAction = acBoardRectangleSeq;
}

void TdlgMonitor::BuildBoardMenus()
{
  auto item = [this](const char* name, const char* caption,
                     void (TdlgMonitor::*handler)(TObject*)) {
    return NewMenuItem(this, name, caption, [this, handler](TObject* s) { (this->*handler)(s); });
  };
  // The copies and the example search lead the main text's menu.
  miCopyMain = item("miCopyMain", "コピー(&C)", &TdlgMonitor::miCopyMainClick);
  miCopyMain->SetShortCut(static_cast<TShortCut>(scCtrl | 'C'));
  miCopyMainWord =
      item("miCopyMainWord", "単語の原形にしてコピー(&W)", &TdlgMonitor::miCopyMainWordClick);
  miSearchExamples = item("miSearchExamples", "用例検索(&S)", &TdlgMonitor::miSearchExamplesClick);
  TMenuItem* main = pmMainText->Items();
  // Inserting at 0, 1, 2 and 3 in rising order keeps the new entries in that order and pushes what
  // the menu already held below the separator.
  main->Insert(0, miCopyMain);
  main->Insert(1, miCopyMainWord);
  main->Insert(2, miSearchExamples);
  main->Insert(3, NewMenuItem(this, "miCopyLine", "-"));
  pmMainText->OnPopup = [this](TObject* s) { pmMainTextPopup(s); };

  miCopySub = item("miCopySub", "コピー(&C)", &TdlgMonitor::miCopySubClick);
  pmSubText->Items()->Insert(0, miCopySub);
  pmSubText->Items()->Insert(1, NewMenuItem(this, "miCopySubLine", "-"));
  pmSubText->OnPopup = [this](TObject* s) { pmSubTextPopup(s); };

  // The words looked up lately: look one up again, or copy it.
  pmSearchWords = new TPopupMenu(this);
  pmSearchWords->SetName("pmSearchWords");
  miSearchWords = NewMenuItem(this, "miSearchWords", "用例検索");
  miCopyWords = NewMenuItem(this, "miCopyWords", "コピー");
  pmSearchWords->Items()->Add(miSearchWords);
  pmSearchWords->Items()->Add(miCopyWords);
  // Made as the menu opens: an entry chosen from it may change the list it was made from.
  pmSearchWords->OnPopup = [this](TObject*) { FillSearchWordMenus(); };
  // Also filled once now, so the two parent entries are enabled or disabled to suit the history
  // from the start. SearchWordHistory must therefore exist before BuildBoard runs.
  FillSearchWordMenus();
}

void TdlgMonitor::BuildTextBoardBars()
{
  // The text board's own switch of the writing board, ahead of the other text tools.
  if (!tbExtraBoard)
    tbExtraBoard = NewToolsBar(this, cbTextBoard, "tbExtraBoard");
  tbExtraBoardOnOff =
      NewToolButton(this, tbExtraBoard, "tbExtraBoardOnOff", "ボード", acExtraBoard->Caption(),
                    [this](TObject*) { acExtraBoard->Execute(); });
  tbSeparate1 = NewToolButton(this, tbExtraBoard, "tbSeparate1", "", "");
  tbSeparate1->SetStyle(tbsSeparator);
  ForwardBarDrag(cbTextBoard, tbExtraBoard);
  // The floating bar and the tool bar on it share one handler. DragBarFrom tells them apart by
  // Sender and converts the position, so a press on either starts the same drag.
  cbTextBoard->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbTextBoardMouseDown(s, b, sh, x, y);
  };
  tbExtraBoard->OnMouseDown = cbTextBoard->OnMouseDown;

  // The writing board's bar: off again, pen colour, markers and their colour, erasing.
  tbExtraBoardOn = NewToolsBar(this, cbTextBoardOn, "tbExtraBoardOn");
  auto button = [this](TToolButton*& field, const char* name, const char* caption, TAction* a) {
    // The hint is read once, while the button is made, but the click goes through the action.
    // Changing the action's hint later does not reach the button by this path, which is why
    // BoardModeChanged sets the marker button's hint itself.
    field = NewToolButton(this, tbExtraBoardOn, name, caption, a->Hint(),
                          [a](TObject*) { a->Execute(); });
  };
  auto separator = [this](const char* name) {
    NewToolButton(this, tbExtraBoardOn, name, "", "")->SetStyle(tbsSeparator);
  };
  button(tbExtraBoardOff, "tbExtraBoardOff", "ボード", acExtraBoard);
  // A check button, so it can look pressed while the board is open. ShowTextBoardBar sets its down
  // state again at each switch, which overrides whatever the click itself did to it.
  tbExtraBoardOff->SetStyle(tbsCheck);
  tbExtraBoardOff->SetDown(true);
  sbPenColorText = NewControl<TSpeedButton>(this, tbExtraBoardOn, "sbPenColorText", 0, 0, 40, 22);
  sbPenColorText->SetCaption("色");
  sbPenColorText->SetHint("ペンの色を変える");
  sbPenColorText->OnClick = [this](TObject* s) { sbPenColorTextClick(s); };
  MakePenGlyph(sbPenColorText, false);
  separator("tbBoardLine1");
  // Unlike the buttons made by the helper, this one looks up its action at the moment of the
  // click, because the action changes with the marking mode.
  tbBoardRectangleSeq = NewToolButton(this, tbExtraBoardOn, "tbBoardRectangleSeq", "マーカー",
                                      acBoardRectangleSeq->Hint(), [this](TObject*) {
                                        if (RectangleSeqAction)
                                          RectangleSeqAction->Execute();
                                      });
  button(tbBoardRectangleOnce, "tbBoardRectangleOnce", "１つ", acBoardRectangleOnce);
  sbBoardRectColor =
      NewControl<TSpeedButton>(this, tbExtraBoardOn, "sbBoardRectColor", 0, 0, 40, 22);
  sbBoardRectColor->SetCaption("色");
  sbBoardRectColor->SetHint("マーカーの色を変える");
  sbBoardRectColor->OnClick = [this](TObject* s) { sbBoardRectColorClick(s); };
  MakePenGlyph(sbBoardRectColor, true);
  separator("tbBoardLine2");
  // Erases the pen lines and leaves the markers; those have their own clear button at the end of
  // the bar.
  tbBoardErase = NewToolButton(this, tbExtraBoardOn, "tbBoardErase", "消", "描いた線をすべて消す",
                               [this](TObject*) { WritingBoard->EraseLine(); });
  button(tbBoardUndo, "tbBoardUndo", "戻す", acBoardUndo);
  button(tbBoardRedo, "tbBoardRedo", "進む", acBoardRedo);
  separator("tbBoardLine3");
  button(tbBoardUndoRect, "tbBoardUndoRect", "ﾏ戻す", acBoardUndoRect);
  button(tbBoardRedoRect, "tbBoardRedoRect", "ﾏ進む", acBoardRedoRect);
  button(tbBoardRectClear, "tbBoardRectClear", "ﾏ消", acBoardRectClear);
  // The bar's band says whose board it switches: the text's ("文") here, the drawing's ("描")
  // while another window has the board.
  TCoolBand* band = cbTextBoardOn->Bands()->FindBand(tbExtraBoardOn);
  if (!band)
    band = cbTextBoardOn->Bands()->Add();
  band->SetText("文");
  band->SetControl(tbExtraBoardOn);
  ForwardBarDrag(cbTextBoardOn, tbExtraBoardOn);
  cbTextBoardOn->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbTextBoardOnMouseDown(s, b, sh, x, y);
  };
  tbExtraBoardOn->OnMouseDown = cbTextBoardOn->OnMouseDown;
}

void TdlgMonitor::BuildImageBoardBar()
{
  if (!tbImage)
    tbImage = NewToolsBar(this, cbImageBoard, "tbImage");
  auto button = [this](TToolButton*& field, const char* name, const char* caption, const char* hint,
                       TNotifyEvent click) {
    field = NewToolButton(this, tbImage, name, caption, hint, std::move(click));
  };
  auto separator = [this](const char* name) {
    NewToolButton(this, tbImage, name, "", "")->SetStyle(tbsSeparator);
  };
  // Enlarging goes on while the button is held: the holding starts once the press is over.
  button(tbImageBoardBig, "tbImageBoardBig", "拡大", "画像を拡大する", nullptr);
  TTimer* hold = Own(new TTimer(this));
  tmImageBoardHold = hold;
  // The interval doubles as a flag. 1 means the first step after a press, which runs even if the
  // button is already up, so a quick click still enlarges once. The 1000 set by
  // tbImageBoardBigClick means a repeat, which needs the button still held.
  hold->SetInterval(1);
  hold->SetEnabled(false);
  hold->OnTimer = [this, hold](TObject*) {
    // Switched off before the step and not after it: the step can last as long as the button is
    // held, and it may switch the timer on again for a repeat, which a later switch-off would
    // cancel.
    hold->SetEnabled(false);
    // A later step comes only while the button is still held.
    if (hold->Interval() > 1 && !KeyIsDown(VK_LBUTTON))
      return;
    tbImageBoardBigClick(tbImageBoardBig);
  };
  tbImageBoardBig->OnMouseDown = [hold](TObject*, TMouseButton b, TShiftState, int, int) {
    if (b == mbLeft) {
      // Set back to 1 for each press, because an earlier hold may have left the interval at 1000
      // and this press would then be taken for a repeat.
      hold->SetInterval(1);
      hold->SetEnabled(true);
    }
  };
  button(tbImageBoardSmall, "tbImageBoardSmall", "縮小", "画像を縮小する",
         [this](TObject* s) { tbImageBoardSmallClick(s); });
  separator("tbImageLine1");
  button(tbImageBoardClear, "tbImageBoardClear", "消", "描いた線をすべて消す",
         [this](TObject* s) { tbImageBoardClearClick(s); });
  button(tbImageBoardUndo, "tbImageBoardUndo", "戻す", "描いた線をひとつもどす",
         [this](TObject* s) { tbImageBoardUndoClick(s); });
  button(tbImageBoardRedo, "tbImageBoardRedo", "進む", "もどした作業をやり直す",
         [this](TObject* s) { tbImageBoardRedoClick(s); });
  separator("tbImageLine2");
  button(tbPenWidth, "tbPenWidth", "太さ", "ペンの太さを変える",
         [this](TObject*) { PopupMenuUnder(pmPenWidth, tbPenWidth); });
  sbPenColorPic = NewControl<TSpeedButton>(this, tbImage, "sbPenColorPic", 0, 0, 40, 22);
  sbPenColorPic->SetCaption("色");
  sbPenColorPic->SetHint("ペンの色を変える");
  // Shares the handler of the writing board's pen button. The menu opens under whichever button is
  // the Sender, and the pen colour applies to both boards.
  sbPenColorPic->OnClick = [this](TObject* s) { sbPenColorTextClick(s); };
  MakePenGlyph(sbPenColorPic, false);
  pnPenColor = NewControl<TPanel>(this, tbImage, "pnPenColor", 0, 0, 36, 22);
  pnPenColor->SetCaption("その他");
  pnPenColor->SetHint("その他の色");
  pnPenColor->OnClick = [this](TObject* s) { pnPenColorClick(s); };
  separator("tbImageLine3");
  button(tbShowBoard, "tbShowBoard", "ﾎﾜｲﾄﾎﾞｰﾄﾞ", "ﾎﾜｲﾄﾎﾞｰﾄﾞ",
         [this](TObject*) { acShowBoard->Execute(); });
  ForwardBarDrag(cbImageBoard, tbImage);
  cbImageBoard->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbImageBoardMouseDown(s, b, sh, x, y);
  };
  tbImage->OnMouseDown = cbImageBoard->OnMouseDown;
}

void TdlgMonitor::BuildCopyButtons()
{
  // The copies and the search on the selection's colour bar.
  if (!tbTextColor)
    tbTextColor = NewToolsBar(this, cbTextColor, "tbTextColor");
  tbTextColorCopy = NewToolButton(this, tbTextColor, "tbTextColorCopy", "コピー",
                                  "選択範囲をコピー", [this](TObject* s) { miCopyMainClick(s); });
  // Goes through the menu entry's Click, so the button and the entry run the same handler. The
  // entry is looked up at click time.
  tbCopyMainWord =
      NewToolButton(this, tbTextColor, "tbCopyMainWord", "原形", "選択された単語を原形にしてコピー",
                    [this](TObject*) { miCopyMainWord->Click(); });
  tbSearchExamples =
      NewToolButton(this, tbTextColor, "tbSearchExamples", "用例", "選択された単語の用例検索",
                    [this](TObject* s) { miSearchExamplesClick(s); });
  ForwardBarDrag(cbTextColor, tbTextColor);
  cbTextColor->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbTextColorMouseDown(s, b, sh, x, y);
  };
  tbTextColor->OnMouseDown = cbTextColor->OnMouseDown;
}

void TdlgMonitor::BuildBoardPictures()
{
  // The stick points at what the teacher shows: a thin rod from the lower right to its tip at
  // the top left, where the pointer is. The marker is a patch of the marker's colour, stretched
  // over the rectangle being marked.
  const auto picture = [this](const char* name, int size) {
    // The pictures are siblings of the writing board and not its children. The helper fills them
    // with fuchsia as the see-through background and leaves them hidden.
    TImage* image = NewControl<TImage>(this, WritingBoard->Parent(), name, 0, 0, size, size);
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(size, size);
    bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    bitmap->Canvas()->FillRect(TRect(0, 0, size, size));
    image->SetTransparent(true);
    image->SetVisible(false);
    return image;
  };
  imStick = picture("imStick", 32);
  TCanvas* c = imStick->Picture()->Bitmap()->Canvas();
  c->Pen()->SetColor(clMaroon);
  // Three lines side by side make the rod: (31,29) to (0,0), (31,30) to (1,0) and (31,31) to
  // (2,0). The tip therefore stays in the top left corner, where the pointer is.
  for (int k = 0; k < 3; ++k) {
    c->MoveTo(31, 29 + k);
    c->LineTo(k, 0);
  }
  imMarker = picture("imMarker", 16);
  imMarker->Picture()->Bitmap()->Canvas()->Brush()->SetColor(clYellow);
  imMarker->Picture()->Bitmap()->Canvas()->FillRect(TRect(0, 0, 16, 16));
  // Undoes the helper's setting: the marker is a full patch of colour with no background to drop.
  imMarker->SetTransparent(false);
  WritingBoard->SetStick(imStick);
  WritingBoard->SetMarker(imMarker);
  // The stick comes with the board, not before.
  imStick->SetVisible(false);
}

void TdlgMonitor::MakePenGlyph(TSpeedButton* Button, bool Marker)
{
  // A pen (or a marker's broad tip) in grey; the colour marks are drawn over it.
  TBitmap glyph;
  glyph.SetSize(16, 16);
  TCanvas* c = glyph.Canvas();
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(TRect(0, 0, 16, 16));
  c->Pen()->SetColor(clGray);
  // The pen is one diagonal from (12,4) to (3,13). The marker adds two more, each shifted one
  // pixel to the right, for the broad tip.
  for (int k = 0; k < (Marker ? 3 : 1); ++k) {
    c->MoveTo(12 + k, 4);
    c->LineTo(3 + k, 13);
  }
  // By VCL custom the lower left pixel gives a glyph its transparent colour, so it has to stay
  // fuchsia whatever is drawn. The strokes here and in the colour marks keep clear of it.
  c->SetPixels(0, 15, clFuchsia);
  Button->SetGlyph(&glyph);
}

// ---- copying and the example search

AnsiString TdlgMonitor::WordFormDictionaryPath()
{
  AnsiString path = ReadPlayIni("Orva", "LexivoDic", kWordFormFile);
  // An empty answer falls back to the default name, which also makes sure that path[0] below
  // exists.
  if (path.empty())
    path = kWordFormFile;
  // Indexes count from 0, so "D:\Dic\Lexivo.dat" is rooted by its colon and "\\server\Lexivo.dat"
  // by its first backslash; both are used as they stand. A bare "Lexivo.dat" or "sub\Lexivo.dat"
  // is taken relative to the program's folder.
  const bool rooted = (path.size() > 1 && path[1] == ':') || path[0] == '\\';
  return rooted ? path : ExeDir() + path;
}

void TdlgMonitor::miCopyMainClick(TObject*)
{
  Clipboard()->SetAsText(MainEdit->SelText());
}

void TdlgMonitor::miCopySubClick(TObject*)
{
  Clipboard()->SetAsText(SubEdit->SelText());
}

// Makes sure the main window's dictionary has its file and returns true only then. It tries the
// file already set, then the configured path, then asks the user; declining, cancelling or a wrong
// choice returns false and leaves the dictionary without a file.
bool TdlgMonitor::LoadWordForms()
{
  TLexivo* forms = MainWindow ? MainWindow->WordFormDictionary() : nullptr;
  if (!forms)
    return false;
  if (!forms->DicFileName().empty())
    return true;
  const AnsiString path = WordFormDictionaryPath();
  if (FileExists(path)) {
    // The hourglass covers just the loading. Set any earlier, it would also be up during the
    // question and the file dialog below.
    HourGlass wait;
    forms->SetDicFileName(path);
    return true;
  }
  if (MyMessageDlg("単語活用辞典が見つかりません、手動で検索しますか？", mtCustom, mbYesNo()) !=
      mrYes)
    return false;
  // Gives ".dat", so the filter reads "辞書 (*.dat)|*.dat" and follows the file name constant if
  // that changes.
  const AnsiString ext = ExtractFileExt(kWordFormFile);
  TOpenDialog dialog(this);
  dialog.SetFilter("辞書 (*" + ext + ")|*" + ext);
  dialog.SetFileName(kWordFormFile);
  dialog.SetInitialDir(ExeDir());
  dialog.SetOptions(TOpenOptions() << ofHideReadOnly << ofNoChangeDir << ofEnableSizing);
  if (!dialog.Execute())
    return false;
  const AnsiString chosen = dialog.FileName();
  // Only the file name is compared, ignoring case; the folder is the user's choice. A different
  // .dat file is turned away before it can be stored as the setting.
  if (!SameText(ExtractFileName(chosen), kWordFormFile)) {
    ShowMessage(Format("%S は単語活用辞典ではありません", {ExtractFileName(chosen)}));
    return false;
  }
  if (!FileExists(chosen)) {
    ShowMessage(Format("%S は見つかりませんでした、ネットなどから入手してください", {chosen}));
    return false;
  }
  // Stored under the entry that WordFormDictionaryPath reads, so the next start finds the file
  // without asking again.
  WritePlayIni("Orva", "LexivoDic", chosen);
  HourGlass wait;
  forms->SetDicFileName(chosen);
  return true;
}

void TdlgMonitor::miCopyMainWordClick(TObject*)
{
  // Success here also means that MainWindow and its dictionary are not null, which is why both are
  // used below without a test. The function's own hourglass is gone by now, so a new one covers
  // the conversion.
  if (!LoadWordForms())
    return;
  HourGlass wait;
  Clipboard()->SetAsText(MainWindow->WordFormDictionary()->BaseFormsOfText(MainEdit->SelText()));
}

void TdlgMonitor::miSearchExamplesClick(TObject*)
{
  SearchExamples(MainEdit->SelText());
}

void TdlgMonitor::sbSearchClick(TObject*)
{
  PopupMenuUnder(pmSearchWords, sbSearch);
}

// Keeps the history newest first, without duplicates by SameText and with at most 26 entries. With
// "cat, dog" in the list, adding "Dog" gives "Dog, cat": the old spelling goes and the new one
// leads.
void TdlgMonitor::AddSearchWord(const AnsiString& Word)
{
  // Counts down because Delete moves the later entries up; counting up would skip the entry after
  // a deleted one.
  for (int i = SearchWordHistory->Count() - 1; i >= 0; --i)
    if (SameText((*SearchWordHistory)[i], Word))
      SearchWordHistory->Delete(i);
  SearchWordHistory->Insert(0, Word);
  while (SearchWordHistory->Count() > 26)
    SearchWordHistory->Delete(SearchWordHistory->Count() - 1);
}

void TdlgMonitor::FillSearchWordMenus()
{
  miSearchWords->Clear();
  miCopyWords->Clear();
  for (int i = 0; i < SearchWordHistory->Count(); ++i) {
    // Each closure gets its own copy of the word. Choosing an entry reorders the history through
    // AddSearchWord, so an index or a reference into the list could end up meaning another word.
    const AnsiString word = (*SearchWordHistory)[i];
    miSearchWords->Add(
        NewMenuItem(nullptr, "", word, [this, word](TObject*) { SearchExamples(word); }));
    miCopyWords->Add(
        NewMenuItem(nullptr, "", word, [word](TObject*) { Clipboard()->SetAsText(word); }));
  }
  // With no history the parents are disabled, so an empty sub-menu cannot be opened.
  miSearchWords->SetEnabled(SearchWordHistory->Count() > 0);
  miCopyWords->SetEnabled(SearchWordHistory->Count() > 0);
}

void TdlgMonitor::SearchExamples(const AnsiString& Word)
{
  IWindowFactory* windows = MainWindow ? MainWindow->WindowFactory() : nullptr;
  std::unique_ptr<ISearchWindow> search = windows ? windows->NewSearch(this) : nullptr;
  // Without a search window nothing happens and the word is not remembered. Past this point
  // MainWindow is known to be set, since the factory came from it.
  if (!search)
    return;
  // An empty selection still opens the search window, but leaves no blank entry in the history.
  if (!Word.empty())
    AddSearchWord(Word);
  search->SetCurrentDisc(MainWindow->CurrentDiscCode());
  // The search window may take over the play order, the lists and the panes, and plays its hits
  // once each: all come back, the learner's repeat count too, as after the main window's search.
  const int panes = MainWindow->CurrentTextPanes();
  const int repeats = MainWindow->RepeatCountValue();
  const std::vector<int> order = MainWindow->PlayOrderItems();
  MainWindow->KeepingActiveLists([&] {
    // The destructor puts the values back when the lambda ends, by an exception too, and so still
    // inside KeepingActiveLists. The reference to order is good for that time because the vector
    // belongs to the enclosing function.
    struct Restore {
      IMainWindow* main;
      const std::vector<int>& order;
      int panes;
      int repeats;
      ~Restore()
      {
        main->SetPlayOrderItems(order);
        main->SetTextPanes(panes);
        main->SetRepeatCount(repeats);
      }
    } restore{MainWindow, order, panes, repeats};
    search->SetOpenMode(2);
    search->SetSearchWord(Word);
    // Comes after the learner's count has been saved. A count of 3 becomes 1 while the window is
    // open and is 3 again once it closes.
    MainWindow->SetRepeatCount(1);
    search->ShowModal();
  });
}

// ---- the pop-up menus

void TdlgMonitor::pmMainTextPopup(TObject*)
{
  const bool selected = MainEdit->SelLength() > 0;
  miCopyMain->SetEnabled(selected);
  miSearchExamples->SetEnabled(selected);
  // Without a main window the mode counts as 1, but package and player are then null, so the
  // entries that depend on them are disabled all the same.
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const bool trapping = package && package->HasTRDCards();
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  const bool hasMasks = masks && masks->Count() > 0;
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  // IsVideo is asked only when the device number is not 0; otherwise the medium counts as not
  // being a video.
  const bool video = player && player->DeviceID() != 0 && player->IsVideo();
  const bool wave = MainWindow && MainWindow->MainMediaHasWaveData();
  TMenuItem* items = pmMainText->Items();
  // This enables the menu's items, not the action itself, so the state is worked out afresh at
  // each opening. Picking out a voice needs a selection and wave data, and is not offered for a
  // video.
  EnableActionItems(items, acSelectVoice, selected && wave && !video);
  EnableActionItems(items, acTrappingOnOff, usingMode == 1 && trapping);
  for (TAction* a : {acTrappingReverse, acTrappingHighlight, acTrappingHide})
    EnableActionItems(items, a, TrappingOn);
  // Masks and trapping exclude each other here: both mask entries are disabled while trapping is
  // on, whatever the title offers.
  EnableActionItems(items, acMaskString, hasMasks && !TrappingOn);
  EnableActionItems(items, acMaskNegative, MasksOn && !TrappingOn);
}

void TdlgMonitor::pmSubTextPopup(TObject*)
{
  miCopySub->SetEnabled(SubEdit->SelLength() > 0);
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  // This entry is optional and may be null. It needs an open package with EES cards.
  if (miEngEng)
    miEngEng->SetEnabled(package && package->HasEESCards());
  LinkEESOrderItems();
}

void TdlgMonitor::pmToolsPopup(TObject*)
{
  TMenuItem* items = pmTools->Items();
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const bool trapping = package && package->HasTRDCards();
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  const bool video = player && player->DeviceID() != 0 && player->IsVideo();
  // Entries looked up by caption have to match the menu's text to the letter. After a rewording in
  // one place only, the lookup finds nothing and the entry silently keeps its old state.
  EnableCaptionedItem(items, "窓の表示⇔非表示の切り替え(&D)", MonitorMode == moMonitor);
  EnableActionItems(items, acShowWave, MainWindow && MainWindow->MainMediaHasWaveData());
  EnableCaptionedItem(items, "説明文の表示(&M)", package && package->HasEESCards());
  EnableActionItems(items, acTrappingOnOff, usingMode == 1 && trapping);
  EnableActionItems(items, acMaskString, masks && masks->Count() > 0 && !TrappingOn);
  // Hiding the caption makes sense only for a video whose panel reports a crop on the side with
  // bit 8, so the panel is asked after both are known to exist.
  if (miVideoHideCaption)
    miVideoHideCaption->SetEnabled(video && VideoPanel && (VideoPanel->NonZeroCropSides() & 8));
  if (TMenuItem* font = ItemCaptioned(items, "サブテキストの書体(&F)")) {
    font->SetEnabled(false);
    font->SetVisible(false);
  }
}

void TdlgMonitor::sbTrappingGapClick(TObject*)
{
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  // The same conditions that enable acTrappingOnOff in the menus, tested again because the button
  // can be clicked without a menu having been opened.
  if (usingMode == 1 && package && package->HasTRDCards() && pmTrapping)
    PopupMenuUnder(pmTrapping, sbTrappingGap);
}

void TdlgMonitor::pmPenWidthPopup(TObject*)
{
  TMenuItem* items = pmPenWidth->Items();
  // The entries are made at the first opening and kept; without this test each opening would add
  // another eighteen.
  if (items->Count() > 0)
    return;
  for (int width = 1; width <= 18; ++width) {
    // The caption is 24 spaces, which gives the entry its breadth while the picture is drawn by
    // miPenWidthDrawItem. Since the captions are alike, the tag of 1 to 18 is what tells the
    // entries apart.
    TMenuItem* item =
        NewMenuItem(this, "", AnsiString(24, ' '), [this](TObject* s) { miPenWidthClick(s); });
    item->SetTag(width);
    item->OnAdvancedDrawItem = [this](TObject* s, TCanvas* c, const TRect& r, bool selected) {
      miPenWidthDrawItem(s, c, r, selected);
    };
    items->Add(item);
  }
}

// ---- the picture board

void TdlgMonitor::acShowBoardExecute(TObject*)
{
  SetPictureBoardOn(!PictureBoardOn);
}

// Remembers whether the picture was shown before the board came on and puts that back when it goes
// off. Calls have to alternate, as acShowBoardExecute makes them: a second On in a row would save
// the state that the first one had set.
void TdlgMonitor::SetPictureBoardOn(bool On)
{
  PictureBoardOn = On;
  if (On) {
    SavedImageShow = MainWindow && MainWindow->IsImageShowOn();
    if (!SavedImageShow && MainWindow)
      MainWindow->SetImageShow(true);
    // A blank sheet to draw on.
    PictureField->Reset();
    PictureField->LoadFromFile("");
  } else if (MainWindow) {
    MainWindow->SetImageShow(SavedImageShow);
  }
}

void TdlgMonitor::tbImageBoardClearClick(TObject*)
{
  PictureField->EraseLine();
}

void TdlgMonitor::tbImageBoardUndoClick(TObject*)
{
  PictureField->UndoLine();
  PictureField->Draw();
}

void TdlgMonitor::tbImageBoardRedoClick(TObject*)
{
  PictureField->RedoLine();
  PictureField->Draw();
}

void TdlgMonitor::tbImageBoardSmallClick(TObject*)
{
  if (KeyIsDown(VK_CONTROL))
    PictureField->ZoomReset();
  else
    PictureField->ZoomDown();
  // Hands over the zoom the field really has after the step, so the main window follows any limit
  // or reset applied there.
  if (MainWindow)
    MainWindow->SetImageZoom(PictureField->Zoom());
}

void TdlgMonitor::tbImageBoardBigClick(TObject*)
{
  // The first step comes at once, then one after each full second of holding. Held for 2.5
  // seconds, the picture grows three times, at 0, 1 and 2 seconds. Without a main window there is
  // nothing to wait with, so it stays at one step.
  PictureField->ZoomUp();
  while (KeyIsDown(VK_LBUTTON)) {
    // Inside a wait already running (a playback's) a second wait returns at once and reads no
    // input, so the release would never be seen: the next step comes from the message loop.
    if (MainWindow && MainWindow->IsWaiting() && tmImageBoardHold) {
      // The 1000 marks the coming tick as a repeat for the timer's handler, which first checks
      // that the button is still down. Leaving the loop returns control to the message loop, where
      // the release can arrive.
      tmImageBoardHold->SetInterval(1000);
      tmImageBoardHold->SetEnabled(true);
      break;
    }
    // The key is tested again after the wait because the button may have come up during that
    // second. An interrupted wait ends the enlarging too.
    if (!MainWindow || !MainWindow->InterruptibleWait(1000) || !KeyIsDown(VK_LBUTTON))
      break;
    PictureField->ZoomUp();
  }
  // Reached on each way out of the loop, the hand-over to the timer included, so the main window
  // learns the zoom after each timer step as well.
  if (MainWindow)
    MainWindow->SetImageZoom(PictureField->Zoom());
}

// ---- the writing board

void TdlgMonitor::acBoardUndoExecute(TObject*)
{
  WritingBoard->UndoLine();
  WritingBoard->Draw();
}

void TdlgMonitor::acBoardRedoExecute(TObject*)
{
  WritingBoard->RedoLine();
  WritingBoard->Draw();
}

bool TdlgMonitor::WritingBoardShown() const
{
  // The control being visible is not enough: the board must also report itself as shown. Both are
  // set together by the show and hide paths below.
  return WritingBoard && WritingBoard->Visible() && WritingBoard->IsBoardShown();
}

void TdlgMonitor::CloseWritingBoard()
{
  if (!WritingBoard)
    return;
  if (WritingBoard->Visible()) {
    // Marking is ended while the board is still visible, so it does not come back in marker mode
    // the next time it is shown.
    WritingBoard->SetRectangleMode(0);
    WritingBoard->HideBoard();
    WritingBoard->SetVisible(false);
  }
  // Outside the test above on purpose: a board that is merely hidden can still hold lines and
  // markers, and they have to go too.
  WritingBoard->Clear();
  if (acExtraBoard)
    acExtraBoard->SetImageIndex(113);
  ShowTextBoardBar(false);
}

// Switches between the text board and the writing board. Hiding keeps the drawing, unlike
// CloseWritingBoard, so showing the board again brings it back.
void TdlgMonitor::acExtraBoardExecute(TObject*)
{
  if (WritingBoardShown()) {
    WritingBoard->HideBoard();
    WritingBoard->SetVisible(false);
    cbTextBoard->SetVisible(true);
    cbTextBoard->BringToFront();
    ShowTextBoardBar(false);
    // The colour bar belongs to a selection, so it returns only if some text is still selected.
    cbTextColor->SetVisible(MainEdit->SelLength() > 0);
    acExtraBoard->SetImageIndex(113);
    // The picture bar comes back here only if opening the board had kept it away. Otherwise its
    // present state stands, since the user may have closed it meanwhile.
    if (ImageBarHeldByBoard)
      cbImageBoard->SetVisible(true);
    ImageBarHeldByBoard = false;
  } else {
    cbTextBoard->SetVisible(false);
    cbTextColor->SetVisible(false);
    // Read before the bar is hidden on the next line; afterwards it would read false and the bar
    // could not be given back.
    const bool imageBar = cbImageBoard->Visible();
    cbImageBoard->SetVisible(false);
    TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
    const bool video = player && player->DeviceID() != 0 && player->IsVideo();
    // Puts the picture bar back when this branch ends, after the board has come up. A bar that was
    // showing returns at once without a video; with one it stays hidden, and ImageBarHeldByBoard
    // remembers to return it when the board closes.
    struct Restore {
      TCoolBar* bar;
      bool shown;
      ~Restore() { bar->SetVisible(shown); }
    } restore{cbImageBoard, imageBar && !video};
    ImageBarHeldByBoard = imageBar && video;
    WritingBoard->SetVisible(true);
    WritingBoard->ShowBoard();
    acExtraBoard->SetImageIndex(137);
    ShowTextBoardBar(true);
  }
  // Matters after hiding, when the text board has just been brought to the front and would lie
  // over the colour bar. In the showing branch the colour bar was hidden, so nothing happens.
  if (cbTextColor->Visible())
    cbTextColor->BringToFront();
}

void TdlgMonitor::ShowTextBoardBar(bool On)
{
  FitBoardBars();
  // Bit 4 of PlayState stands for playback. The label needs all three: the writing board's bar
  // off, no playback, and a monitor mode from 1 to 3.
  const bool playing = (PlayState & 4) != 0;
  ShowTextBoardLabel(!On && !playing && MonitorMode >= 1 && MonitorMode <= 3);
  if (cbTextBoardOn) {
    cbTextBoardOn->SetVisible(On);
    if (On)
      cbTextBoardOn->BringToFront();
  }
  if (tbExtraBoardOff)
    tbExtraBoardOff->SetDown(On);
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const bool trapping = package && package->HasTRDCards();
  // Here the actions themselves are switched according to the open title, while the pop-up menus
  // set their own items and also look at the using mode.
  for (TAction* a : {acTrappingOnOff, acTrappingReverse, acTrappingHighlight, acTrappingHide})
    if (a)
      a->SetEnabled(trapping);
  if (sbTrappingGap)
    sbTrappingGap->SetEnabled(trapping);
  TMaskStringList* masks = MainWindow ? MainWindow->TitleMasks() : nullptr;
  const bool maskable = masks && masks->Count() > 0 && !trapping;
  for (TAction* a : {acMaskString, acMaskNegative})
    if (a)
      a->SetEnabled(maskable);
  // The text board offers the trapping buttons on a title with trapping, else the mask buttons
  // on a title with masks, and is as wide as what it offers.
  if (tbExtraBoard && cbTextBoard) {
    // Null buttons are skipped, and so are buttons placed on another bar: hiding those would leave
    // a gap somewhere this function does not lay out.
    for (TControl* c :
         std::initializer_list<TControl*>{sbTrappingOnOff, sbTrappingReverse, sbTrappingHighlight,
                                          sbTrappingHide, sbTrappingGap})
      if (c && c->Parent() == tbExtraBoard)
        c->SetVisible(trapping);
    for (TControl* c : std::initializer_list<TControl*>{sbMaskString, sbMaskNegative})
      if (c && c->Parent() == tbExtraBoard)
        c->SetVisible(maskable);
    // The layout must follow the visibility changes and come before the measuring, or the width
    // would still be that of the former set of buttons.
    tbExtraBoard->LayoutButtons();
    // The mute button is measured as well, in case it reaches further than the tools; if absent it
    // counts as 0. With an edge of 300 and the tool bar at left 10, the tool bar becomes 302 wide
    // and the floating bar 314.
    const int right = std::max(ToolsRight(tbExtraBoard), RightEdge(tbDialogMute));
    tbExtraBoard->SetWidth(right + 2);
    cbTextBoard->SetWidth(right + tbExtraBoard->Left() + 4);
  }
  TextBoardBarShown = On;
}

// The colour is held in three places: here, in the picture field and in the writing board. Setting
// one of them directly would make the two boards draw differently with the same key held;
// SetShiftPenColor keeps the same rule.
void TdlgMonitor::SetCtrlPenColor(TColor Color)
{
  CtrlPenColor = Color;
  PictureField->PenColorC = Color;
  WritingBoard->SetPenColorC(Color);
}

void TdlgMonitor::SetShiftPenColor(TColor Color)
{
  ShiftPenColor = Color;
  PictureField->PenColorS = Color;
  WritingBoard->SetPenColorS(Color);
}

void TdlgMonitor::pnPenColorClick(TObject*)
{
  if (acImageColor)
    acImageColor->Execute();
}

void TdlgMonitor::sbPenColorTextClick(TObject* Sender)
{
  // Pen and marker share the menu pmPenColor, and ColorTarget says which of them the choice is
  // for: false the pen, true the marker. It has to be set before the menu opens.
  ColorTarget = false;
  PopupMenuUnder(pmPenColor, dynamic_cast<TControl*>(Sender));
}

void TdlgMonitor::sbBoardRectColorClick(TObject*)
{
  ColorTarget = true;
  PopupMenuUnder(pmPenColor, sbBoardRectColor);
}

void TdlgMonitor::ShowPenColorMark(TColor Color)
{
  // The pen buttons of the picture and of the writing board carry a stroke of the colour.
  for (TSpeedButton* button : {sbPenColorPic, sbPenColorText}) {
    if (!button)
      continue;
    // The mark is drawn on a copy that then replaces the button's glyph. A new colour covers the
    // same pixels as the last one, so marks do not pile up. A button without a glyph is passed
    // over, its font colour included.
    TBitmap glyph;
    glyph.Assign(*button->Glyph());
    if (glyph.Empty())
      continue;
    TCanvas* c = glyph.Canvas();
    c->Brush()->SetColor(Color);
    c->Pen()->SetColor(Color);
    c->MoveTo(1, 0);
    c->LineTo(4, 0);
    button->SetGlyph(&glyph);
    button->Font()->SetColor(Color);
  }
}

void TdlgMonitor::ShowMarkerColorMark(TColor Color)
{
  if (!sbBoardRectColor)
    return;
  TBitmap glyph;
  glyph.Assign(*sbBoardRectColor->Glyph());
  if (!glyph.Empty()) {
    TCanvas* c = glyph.Canvas();
    c->Pen()->SetColor(Color);
    // Together with the two lines after the loop this makes five parallel diagonals: (1,1) to
    // (11,11), (1,3) to (10,12), (1,5) to (9,13), (1,7) to (8,14) and (1,9) to (7,15). They start
    // at x = 1, so the transparent pixel at (0,15) is untouched.
    for (int k = 0; k < 3; ++k) {
      c->MoveTo(1, 2 * k + 1);
      c->LineTo(11 - k, k + 11);
    }
    c->MoveTo(1, 7);
    c->LineTo(8, 14);
    c->MoveTo(1, 9);
    c->LineTo(7, 15);
    sbBoardRectColor->SetGlyph(&glyph);
  }
  // Set even when the button has no glyph, so the caption still shows the marker's colour.
  sbBoardRectColor->Font()->SetColor(Color);
}

// Brings the tools in line with the board's mode, which it reads from the board and not from an
// argument. Mode 1 is marking: the stick goes, one of the two marker actions is checked, and the
// continuous button turns into the way back to the pen. Any other mode undoes this.
void TdlgMonitor::BoardModeChanged(TObject*)
{
  if (WritingBoard->RectangleMode() == 1) {
    WritingBoard->SetShowStick(false);
    acBoardRectangleOnce->SetChecked(WritingBoard->RectangleOnce());
    acBoardRectangleSeq->SetChecked(!WritingBoard->RectangleOnce());
    RectangleSeqAction = acBoardToPen;
    tbBoardRectangleSeq->SetHint(acBoardToPen->Hint());
    tbBoardRectangleSeq->SetCaption("ペン");
  } else {
    WritingBoard->SetShowStick(true);
    // The cursor is set for the whole screen, so it is put back to the default when marking ends.
    Screen->SetCursor(crDefault);
    acBoardRectangleOnce->SetChecked(false);
    acBoardRectangleSeq->SetChecked(false);
    RectangleSeqAction = acBoardRectangleSeq;
    tbBoardRectangleSeq->SetHint(acBoardRectangleSeq->Hint());
    tbBoardRectangleSeq->SetCaption("マーカー");
  }
  if (tbBoardRectangleOnce)
    tbBoardRectangleOnce->SetDown(acBoardRectangleOnce->Checked());
}

void TdlgMonitor::acBoardRectangleOnceExecute(TObject*)
{
  // During marking of either kind a further press goes back to the pen. Pressing "once" in the
  // middle of continuous marking thus ends it and does not change over.
  if (WritingBoard->RectangleMode() == 1) {
    WritingBoard->SetRectangleMode(0);
    return;
  }
  // The kind is set before the mode, because BoardModeChanged reads RectangleOnce as soon as the
  // mode is 1 to decide which action to check.
  WritingBoard->SetRectangleOnce(true);
  WritingBoard->SetRectangleMode(1);
}

void TdlgMonitor::acBoardRectangleSeqExecute(TObject*)
{
  if (WritingBoard->RectangleMode() == 1) {
    WritingBoard->SetRectangleMode(0);
    return;
  }
  WritingBoard->SetRectangleOnce(false);
  WritingBoard->SetRectangleMode(1);
}

void TdlgMonitor::acBoardToPenExecute(TObject*)
{
  // Does nothing outside marking mode. The marker button reaches this through RectangleSeqAction
  // while marking is on.
  if (WritingBoard->RectangleMode() == 1)
    WritingBoard->SetRectangleMode(0);
}

void TdlgMonitor::acBoardUndoRectExecute(TObject*)
{
  // Markers have an undo and redo of their own, apart from that of the pen lines, so taking back a
  // marker leaves lines drawn after it in place.
  WritingBoard->UndoRectangle();
  WritingBoard->Draw();
}

void TdlgMonitor::acBoardRedoRectExecute(TObject*)
{
  WritingBoard->RedoRectangle();
  WritingBoard->Draw();
}

void TdlgMonitor::acBoardRectClearExecute(TObject*)
{
  WritingBoard->EraseRectangle();
}

void TdlgMonitor::acBoardZoomUpExecute(TObject*)
{
  WritingBoard->ZoomUp();
}

void TdlgMonitor::acBoardZoomDownExecute(TObject*)
{
  WritingBoard->ZoomDown();
}

// ---- the volume bar

void TdlgMonitor::tbVolumeChange(TObject*)
{
  const int volume = tbVolume->Position();
  if (MainWindow)
    MainWindow->SetVolume(volume);
  // Sound back on from the bar plays at the volume the bar was moved to, not the one kept when
  // the sound went off.
  if (volume > 0)
    SavedVolume = volume;
  // Position 0 counts as sound off. Moving the bar from 40 to 0 leaves 40 in SavedVolume, since
  // zero is not stored there.
  SetVolumeOff(volume == 0);
}

void TdlgMonitor::SetVolumeBar(int Volume, bool CanDown, bool CanUp)
{
  // The two actions are updated even when the volume itself has not changed, for the limits may
  // have.
  if (acVolDown)
    acVolDown->SetEnabled(CanDown);
  if (acVolUp)
    acVolUp->SetEnabled(CanUp);
  // The bar's change hands the same volume back to the main window, which then finds the bar
  // where it is and stops there.
  if (tbVolume && tbVolume->Position() != Volume)
    tbVolume->SetPosition(Volume);
}

void TdlgMonitor::SetWaveVolumeBar(int Volume)
{
  if (tbWaveVolume && tbWaveVolume->Position() != Volume)
    tbWaveVolume->SetPosition(Volume);
}

// ---- the floating bars, dragged by their body

void TdlgMonitor::DragBarFrom(TCoolBar* Bar, TObject* Sender, TMouseButton Button, int X, int Y)
{
  if (!Bar || Button != mbLeft)
    return;
  // A press on the bar's tool bar counts in the bar's own coordinates.
  if (auto* inner = dynamic_cast<TControl*>(Sender); inner && inner != Bar) {
    // The way through screen coordinates takes account of where the inner bar sits. A press at
    // (5,5) on a tool bar placed at (10,1) counts as (15,6) on a bar without a border.
    const TPoint at = Bar->ScreenToClient(inner->ClientToScreen(TPoint(X, Y)));
    X = at.x;
    Y = at.y;
  }
  Bar->StartMoveDrag(X, Y);
}

void TdlgMonitor::ForwardBarDrag(TCoolBar* Bar, TControl* Inner)
{
  // While the bar is dragged the tool bar holds the mouse: its moves and release go on to the bar.
  auto toBar = [Bar, Inner](int x, int y) {
    return Bar->ScreenToClient(Inner->ClientToScreen(TPoint(x, y)));
  };
  // Replaces the inner control's move and release handlers. The press is not wired here: the
  // caller must give Inner the bar's OnMouseDown, which starts the drag. The closures hold plain
  // pointers, so the bar has to live as long as the inner control can get mouse events.
  Inner->OnMouseMove = [this, Bar, toBar](TObject* s, TShiftState sh, int x, int y) {
    if (Bar->MoveDragging()) {
      const TPoint at = toBar(x, y);
      Bar->MouseMove(sh, at.x, at.y);
    } else {
      HoverNotice(s, sh, x, y);
    }
  };
  Inner->OnMouseUp = [Bar, toBar](TObject*, TMouseButton b, TShiftState sh, int x, int y) {
    // A release outside a drag is dropped here, as the bar has no move to finish.
    if (Bar->MoveDragging()) {
      const TPoint at = toBar(x, y);
      Bar->MouseUp(b, sh, at.x, at.y);
    }
  };
}

void TdlgMonitor::cbImageBoardMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X,
                                        int Y)
{
  DragBarFrom(cbImageBoard, Sender, Button, X, Y);
}

void TdlgMonitor::cbTextBoardMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X,
                                       int Y)
{
  DragBarFrom(cbTextBoard, Sender, Button, X, Y);
}

void TdlgMonitor::cbTextColorMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X,
                                       int Y)
{
  DragBarFrom(cbTextColor, Sender, Button, X, Y);
}

void TdlgMonitor::cbTextBoardOnMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X,
                                         int Y)
{
  DragBarFrom(cbTextBoardOn, Sender, Button, X, Y);
}

// ---- lent to the dialogue window

void TdlgMonitor::LendWritingBoard(TWinControl* Host, TWinControl* MainSheet, TWinControl* BarHost,
                                   int BarLeft, int BarTop, TNotifyEvent BoardAction)
{
  // The one board and its bar are moved to the borrower, not copied, so the monitor has no writing
  // board until TakeBackWritingBoard is called. The borrower shows the board and bar through
  // ShowLentBoard and ShowBoardBar.
  WritingBoard->SetParent(Host);
  WritingBoard->SetMainSheet(MainSheet);
  WritingBoard->SetMarkerCursor(16);
  WritingBoard->SetDefaultCursor(15);
  WritingBoard->SetBackColor(clWhite);
  WritingBoard->SendToBack();
  if (cbTextBoardOn) {
    cbTextBoardOn->SetParent(BarHost);
    // The bar arrives hidden and waits for ShowBoardBar, so it does not appear in the borrower's
    // window before its board does.
    cbTextBoardOn->SetVisible(false);
    cbTextBoardOn->SetBounds(BarLeft, BarTop, cbTextBoardOn->Width(), cbTextBoardOn->Height());
    if (cbTextBoardOn->Bands()->Count() > 0)
      cbTextBoardOn->Bands()->Items(0)->SetText("描");
  }
  // The off button now runs the borrower's switch. Left as it was, it would run acExtraBoard,
  // which rearranges the monitor's own bars.
  if (tbExtraBoardOff)
    tbExtraBoardOff->OnClick = std::move(BoardAction);
}

void TdlgMonitor::TakeBackWritingBoard()
{
  WritingBoard->SendToBack();
  WritingBoard->SetParent(tsMonitor);
  WritingBoard->SetMainSheet(pnText1);
  WritingBoard->SetMarkerCursor(16);
  WritingBoard->SetDefaultCursor(15);
  // The loan had made the paper white; over the texts it takes the main text's colour again.
  WritingBoard->SetBackColor(MainEdit ? MainEdit->Color() : clWhite);
  // Lines and markers made in the other window are wiped, so that they do not turn up over the
  // monitor's text.
  WritingBoard->EraseLine();
  WritingBoard->EraseRectangle();
  if (cbTextBoardOn) {
    cbTextBoardOn->SetParent(pnMonitor);
    cbTextBoardOn->BringToFront();
    cbTextBoardOn->SetVisible(false);
    if (cbTextBoardOn->Bands()->Count() > 0)
      cbTextBoardOn->Bands()->Items(0)->SetText("文");
  }
  // Gives the button back to the monitor's own switch and drops the borrower's handler, which must
  // not be called once its window is gone.
  if (tbExtraBoardOff)
    tbExtraBoardOff->OnClick = [this](TObject*) { acExtraBoard->Execute(); };
}

unsigned TdlgMonitor::MainTextColor() const
{
  return MainEdit ? static_cast<unsigned>(MainEdit->Color()) : static_cast<unsigned>(clWindow);
}

// ---- the board on loan: its borrower shows it over its own panel and keeps the switch's image

bool TdlgMonitor::LentBoardShown() const
{
  return WritingBoard && WritingBoard->Visible() && WritingBoard->IsBoardShown();
}

void TdlgMonitor::ShowLentBoard()
{
  if (!WritingBoard)
    return;
  // Touches the board alone. Bars, image index and text board stay as they are, which sets this
  // apart from acExtraBoardExecute.
  WritingBoard->SetVisible(true);
  WritingBoard->ShowBoard();
}

void TdlgMonitor::HideLentBoard()
{
  if (!WritingBoard)
    return;
  // The reverse order of showing: the board is put away first and its control hidden after that.
  // The drawing is kept.
  WritingBoard->HideBoard();
  WritingBoard->SetVisible(false);
}

void TdlgMonitor::SetExtraBoardImageIndex(int Index)
{
  if (acExtraBoard)
    acExtraBoard->SetImageIndex(Index);
}

void TdlgMonitor::ShowBoardBar(bool Visible)
{
  if (!cbTextBoardOn)
    return;
  // Changes nothing but the bar's visibility and stacking; the refitting and the trapping and mask
  // buttons are handled by ShowTextBoardBar, for the monitor's own use.
  cbTextBoardOn->SetVisible(Visible);
  if (Visible)
    cbTextBoardOn->BringToFront();
}
