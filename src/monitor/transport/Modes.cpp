// TdlgMonitor: monitor modes (the page, size, answer editor and controls of each view), F12, the
// window's close handler, the title bar caption and the function-key bar.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/VirtualKeyBoard.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "monitor/games/AnimeImage.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <initializer_list>

namespace {

// A run of monitor modes (or usage modes), lo to hi.
struct TRun {
  int lo, hi;
  constexpr TRun(int v) : lo(v), hi(v) {}
  constexpr TRun(int a, int b) : lo(a), hi(b) {}
};
using TModeSet = std::initializer_list<TRun>;

bool In(int m, TModeSet set)
{
  for (const TRun& r : set)
    if (m >= r.lo && m <= r.hi)
      return true;
  return false;
}

bool IsExerciseMode(int m)
{
  return m >= 4 && m <= 52;
}

// The views of one exercise or game each: which of them share a page, a size, an editor, an
// option or a label.
const TModeSet kDictationPage = {{4, 14}, {16, 23}, 27, {38, 40}, {43, 46}, 50, 51};
const TModeSet kNoMainTextMenu = {{4, 7}, {16, 23}, 27, {38, 40}, 50, 51};
const TModeSet kPanel210 = {4, 5, {8, 14}, {43, 46}};
const TModeSet kFullScreen = {6, 15, {23, 26}, {28, 42}, {47, 49}, 51, 52};
const TModeSet kTypingEditor = {{8, 14}, {43, 46}};
const TModeSet kOptionGroup = {4, {8, 15}, {24, 26}, 38, 39, {43, 47}, 51, 52};
// The modes whose memo holds a check's report (the match and the word counts), and its height.
const TModeSet kDictationReport = {4, 5};
constexpr int kReportHeight = 200;
const TModeSet kAutoNext = {{8, 15}, {24, 26}, 38, 39, {43, 47}, 51, 52};
const TModeSet kUnderBarDisabled = {4, 15, {24, 26}, 38, 39, 47, 51, 52};
const TModeSet kAutoRepeat = {4, {8, 10}, 14, 43, 44};
const TModeSet kKarutaPage = {15, {24, 26}, {28, 37}, 41, 42, {47, 49}, 52};
const TModeSet kKeyMemo = {{24, 26}, {28, 31}, 37, 41, 47, 52};
const TModeSet kCardBox = {{24, 26}, {28, 31}, 37, 41, 47, 48, 52};
const TModeSet kFonts2420 = {6, 7, {15, 42}, {48, 52}};
const TModeSet kSubFontButtons = {1, {4, 14}, {16, 21}, 23, {38, 40}, {43, 46}, 50, 51};
const TModeSet kChangeSheet = {{4, 10}, 14, {16, 23}, 27, {38, 40}, 43, 44, 50, 51};
const TModeSet kBuntou = {4, 5, 7, {16, 22}, 27, 50};
const TModeSet kBunmatu = {4, 5};
const TModeSet kWordInputBack = {6, 23, {38, 40}, 51};
// Usage modes whose exercise shows its progress as soon as the view is set.
const TModeSet kProgressAtOnce = {{7, 9}, {14, 19}, {21, 29}, {31, 34}, {36, 39}, 41,
                                  42,     44,       45,       48,       63};

void SetShown(TControl* c, bool v)
{
  if (c)
    c->SetVisible(v);
}

void SetOn(TControl* c, bool v)
{
  if (c)
    c->SetEnabled(v);
}

void ShowAction(TAction* a, bool v)
{
  if (a)
    a->SetVisible(v);
}

void EnableAction(TAction* a, bool v)
{
  if (a)
    a->SetEnabled(v);
}

// The mark pictures of the karuta game fill a square in the middle of their parent; elsewhere
// they take their pictures' size.
void SizeMark(TImage* image, bool large)
{
  if (!image)
    return;
  if (!large) {
    image->SetAutoSize(true);
    return;
  }
  image->SetAutoSize(false);
  image->SetStretch(true);
  image->Repaint();
  const TWinControl* parent = image->Parent();
  if (!parent)
    return;
  const int side = std::min(parent->Width(), parent->Height()) - 8;
  image->SetBounds((parent->Width() - side) / 2, (parent->Height() - side) / 2, side, side);
}

}  // namespace

void TdlgMonitor::BuildMonitorModes()
{
  // The guidance line at the foot of the window: a picture strip with the scrolling label on it.
  pnTelop = NewControl<TPanel>(this, pnBase, "pnTelop", 0, 604, 803, 20);
  pnTelop->SetAlign(alBottom);
  pnTelop->SetCaption("");
  pnTelop->SetBevelOuter(bvLowered);
  imTelop = NewControl<TImage>(this, pnTelop, "imTelop", 0, 0, 803, 20);
  imTelop->SetAlign(alClient);
  imTelop->SetStretch(true);
  // The guidance runs left of the help buttons at the line's right end (made with the titles).
  lbMonitorTelop =
      NewControl<TLabel>(this, pnTelop, "lbMonitorTelop", 2, 3, pnTelop->Width() - 126, 14);
  lbMonitorTelop->SetAnchors(TAnchors() << akLeft << akTop << akRight);
  lbMonitorTelop->SetAutoSize(false);
  lbMonitorTelop->SetTransparent(true);
  lbMonitorTelop->SetWordWrap(false);
  lbMonitorTelop->SetCaption("");
  lbMonitorTelop->Font()->SetColor(clNavy);
  auto telopMove = [this](TObject* s, TShiftState sh, int x, int y) {
    imTelopMouseMove(s, sh, x, y);
  };
  imTelop->OnMouseMove = telopMove;
  lbMonitorTelop->OnMouseMove = telopMove;

  tmTelop->OnTimer = [this](TObject* s) { tmTelopTimer(s); };
  pnFunctionKey->OnResize = [this](TObject* s) { pnFunctionKeyResize(s); };
  OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };

  acShowChange = NewAction(ActionList1, "acShowChange", "表示切替", ShortCut(VK_F12, TShiftState()),
                           -1, [this](TObject* s) { acShowChangeExecute(s); });
  acShowChange->SetHint("画面の表示方法を切り替える(全画面 ⇔ 一覧) (F12)");
}

void TdlgMonitor::acShowChangeExecute(TObject*)
{
  SetMonitorMode(MonitorMode == moMonitor ? moGridLists : moMonitor);
}

void TdlgMonitor::ArrangeDictationScore()
{
  if (!lbPerfect2 || !gbLightDictation || !pnDicImage)
    return;
  // Down the picture side: the score's row (kept while the score is hidden: it comes with the
  // first check), the options under it, then the picture; the report of a check and the
  // settings at the foot. Nothing of it lies on another.
  const int top = lbPerfect2->Top() + lbPerfect2->Height() + 4;
  const bool memo = mmMessage && mmMessage->Visible() && mmMessage->Parent() == pnDicImage;
  int foot = pnDicImage->ClientHeight();
  if (pnDicSettings && pnDicSettings->Visible() && pnDicSettings->Parent() == pnDicImage)
    foot -= pnDicSettings->Height();
  bool options = In(MonitorMode, kOptionGroup);
  // A check's report that would not show whole under the options takes their place until the
  // next question.
  if (options && memo && In(MonitorMode, kDictationReport) &&
      foot - (top + gbLightDictation->Height() + 4) < kReportHeight)
    options = false;
  gbLightDictation->SetTop(top);
  SetShown(gbLightDictation, options);
  // The picture (aligned to the room left) starts under the options.
  const int room = options ? top + gbLightDictation->Height() + 4 : 0;
  if (bvDicOptions) {
    bvDicOptions->SetHeight(room);
    SetShown(bvDicOptions, options);
  }
  if (memo)
    mmMessage->SetHeight(std::max(24, std::min(kReportHeight, foot - (options ? room : top))));
}

void TdlgMonitor::SetMonitorMode(int Mode)
{
  const int m = Mode;
  const bool exercise = IsExerciseMode(m);
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  const int operationBar = MainWindow ? MainWindow->OperationBarSetting() : 0;

  // The page, and the main editor leaving it for the dictation page, where it is not seen.
  MonitorMode = m;
  // The window shows whole again even when its last close left it without a hide of its own.
  if (m != moNone)
    pnBase->SetVisible(true);
  TTabSheet* page = tsMonitor;
  if (In(m, kDictationPage))
    page = tsDictate;
  else if (m == moGridLists && tsGlidLists)
    page = tsGlidLists;
  pcTopMonitor->SetActivePage(page);
  if (In(m, kDictationPage)) {
    MainEdit->ClearUnderLines();
    MainEdit->SetShowUnderLine(false);
    MainEdit->SetParent(pnDicEdit);
    MainEdit->SetAlign(alBottom);
    MainEdit->SetVisible(false);
  }

  if (m != moMonitor && MainWindow)
    MainWindow->SetPlayInterval(0);
  PictureField->SetMouseSense(false);
  // The main text's menu belongs to the views where the main text is read, and comes back there.
  MainEdit->SetPopupMenu(In(m, kNoMainTextMenu) ? nullptr : pmMainText);

  int panelHeight = 120, perfectTop = 32;
  if (In(m, kPanel210)) {
    panelHeight = 210;
    perfectTop = 62;
  }
  if (In(m, kFullScreen)) {
    SetBounds(0, 0, Screen->Width(), Screen->Height());
    if ((m >= 38 && m <= 40) || m == 51)
      AnswerSubEdit->SetColor(clBtnFace);
    if (m == 42 && KeyGame)
      KeyGame->Clear();
  }

  const bool typing = In(m, kTypingEditor);
  LightDictate->SetVisible(typing);
  AnswerEdit->SetVisible(!typing);
  VirtualKeyBoard->SetVisible(typing);

  const bool optionGroup = In(m, kOptionGroup);
  SetShown(gbLightDictation, optionGroup);
  if (cbLightDicAutoNext)
    cbLightDicAutoNext->SetChecked(In(m, kAutoNext));
  SetOn(cbLightDicUnderBar, !In(m, kUnderBarDisabled));
  SetOn(cbLightDicAutoRepeat, In(m, kAutoRepeat));
  if (cbLightDicCase) {
    cbLightDicCase->SetChecked(cbLightDicCase->Checked() || In(m, kAutoNext));
    cbLightDicCase->SetEnabled(!optionGroup);
  }
  SetShown(mmMessage, In(m, kKeyMemo) && !optionGroup);

  // An exercise that shows its progress at once takes the selected play-order phrase's tags.
  if (exercise && In(usingMode, kProgressAtOnce) && MainWindow) {
    TPlayPackage* package = MainWindow->OpenPackage();
    const int item = MainWindow->SelectedPlayOrderItem();
    if (package && item >= 0 && item < package->Cards.Count())
      SetItemData(package->Cards.Item(item).DataText);
    ShowExerciseProgress();
  }

  if (In(m, kFonts2420) && MainWindow)
    MainWindow->SelectFontSizes(24, 20);

  // The right and wrong marks are found by name: the games make them with their pictures.
  for (TImage* mark : {dynamic_cast<TImage*>(FindComponent("imMaru")),
                       dynamic_cast<TImage*>(FindComponent("imRedCross")), imBikkuri})
    SizeMark(mark, m == 15);
  SetShown(sboxKarutatori, In(m, kCardBox));

  // Sizes of the dictation panel and its labels; controls that belong to a view.
  if (pnDictate->Align() != alClient)
    pnDictate->SetHeight(panelHeight);
  if (imDicPanel)
    imDicPanel->SetHeight(panelHeight / 2);
  if (lbPerfect2)
    lbPerfect2->SetTop(perfectTop);
  // lbPerfect keeps its place in the message bar: the bar is one button high, and the score
  // moved lower would lie outside it.
  ArrangeDictationScore();
  SetOn(pnContCnt, m == moMonitor);
  EnableAction(acSubFontSmall, In(m, kSubFontButtons));
  EnableAction(acSubFontBig, In(m, kSubFontButtons));

  SetShown(pnBtnMonitor, !exercise && operationBar == 0);
  SetShown(pnFunctionKey, !exercise && operationBar == 0);
  SetShown(pnTelop, !(m == moMonitor && operationBar >= 2));
  KeepBarOrder();
  SetShown(pnTimeDoc, m == moMonitor || m == moGridLists);
  SetShown(tbSelPos, m == moMonitor || m == moGridLists);

  ShowAction(acAutoPause, usingMode == 1 && !(MainWindow && MainWindow->IsMonitorGridMode()));

  SetShown(pnBtnDictate, exercise);
  SetShown(pnDictate, exercise);
  EnableAction(acChangeSheet, In(m, kChangeSheet));
  SetShown(lbBuntou, In(m, kBuntou));
  SetShown(lbBunmatu, In(m, kBunmatu));

  const bool following = m == moMonitor || m == moGridLists;
  const bool transport = m >= 1 && m <= 3;
  ShowAction(acReplay, transport);
  SetShown(sbReplay, transport);
  ShowAction(acPlayForward, transport);
  ShowAction(acPlayBackward, transport);
  SetShown(sbPlayGoToTop, following);
  for (TAction* a : {acShowChange, acLoadRefile, acShowMain, acShowSub, acShowImage})
    EnableAction(a, following);
  for (TAction* a : {acUnderLine, acBold, acItalic, acBookShelf2, acDefCase})
    ShowAction(a, m == moMonitor);
  for (TSpeedButton* b : {sbGothic, sbMincho, sbPops})
    SetShown(b, m == moGridLists);

  const bool pagePlay = !(MainWindow && MainWindow->LastLaunchedUsingMode() == 2);
  SetShown(lbPlayThisPage, pagePlay);
  // The buttons belong to their hover group: offered, they still wait for ページ to open it.
  const bool pageButtons = pagePlay && PageButtonsShown;
  for (TAction* a : {acPlayPrevPage, acPlayThisPage, acPlayNextPage})
    ShowAction(a, pageButtons);
  SetShown(sbPlayPageList, pageButtons);

  SetShown(sbWordInputBack, In(m, kWordInputBack));
  SetOn(sbWordInputBack, false);
  // An exercise started again starts without the words taken before: their count is the number
  // of blocks its first answer is scored by.
  if (In(m, kWordInputBack) && WordBlocks) {
    WordBlocks->Clear();
    AnswerEdit->ClearSnapshots();
  }

  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  const bool video = player && player->DeviceID() != 0 && player->IsVideo();
  ShowImageBoardLabel(!(PlayState & 4) && !video && pnImage->Visible() &&
                      (m == moMonitor || m == moSearchList));
  ShowTextBoardLabel(false);
  SetShown(cbTextBoardOn, false);
  if (In(m, kNoMainTextMenu)) {
    pnMainLeft->SetVisible(false);
    spMainBase->SetVisible(false);
    RightMargin->SetVisible(false);
  }

  if (In(m, kKarutaPage)) {
    if (tsKarutatori)
      pcTopMonitor->SetActivePage(tsKarutatori);
    if (mmMessage) {
      mmMessage->Lines()->Clear();
      for (const char* line :
           {"  >> キー操作の案内 <<", "・解答は数字キーを押す",
            "  ノートパソコンでは、数字キーに対応", "  したアルファベットキーでもよい",
            "・次に進むには [＋] キー", "・再生するには [Enter] キー"})
        mmMessage->Lines()->Add(line);
      mmMessage->SetVisible(In(m, kKeyMemo));
    }
  }

  ShowMouseKeyLabel(m == moMonitor);
  SetTextImageRatio(TextImageRatio);
  WireTelopImages();
  Repaint();
  // The follow and guidance timers as the new view wants them.
  SetPlayState(PlayState);
  WakeTelop();
}

void TdlgMonitor::WireTelopImages()
{
  // The operation bars' pictures reset the guidance like the telop itself; they are made with
  // the bars, after this view's own controls.
  for (TImage* image : {imBtnMonitor, imBtnDictate})
    if (image)
      image->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
        imTelopMouseMove(s, sh, x, y);
      };
}

void TdlgMonitor::FormClose(TObject*)
{
  acStop->Execute();
  Closing = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{Closing};
  pnBase->SetVisible(false);
  PictureField->SetMouseSense(false);
  if (MainWindow)
    MainWindow->SetRepeatCounter(0);
  if (MainWindow && MainWindow->CurrentUsingMode() == 74) {
    pnBtnMonitor->SetEnabled(true);
    pnTelop->SetEnabled(true);
  }
  Repaint();
}

void TdlgMonitor::SetTitleBarCaption()
{
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 0;
  const AnsiString title = MainWindow ? MainWindow->FormTitleText() : AnsiString();
  lbTitleBar->SetCaption(title + " / " +
                         ExerciseNameOfMode(static_cast<TUsingMode>(usingMode), ""));
}

void TdlgMonitor::pnFunctionKeyResize(TObject*)
{
  // Twelve keys in three groups of four, spread over the bar.
  const int w = (pnFunctionKey->ClientWidth() - 16) / 12;
  TSpeedButton* eighth = nullptr;
  int count = 0;
  for (int k = 0; k < pnFunctionKey->ControlCount(); ++k) {
    auto* button = dynamic_cast<TSpeedButton*>(pnFunctionKey->Controls(k));
    if (!button)
      continue;
    button->SetWidth(w);
    button->SetLeft(w * k + (k / 4) * 8 + 2);
    FitFunctionKeyCaption(button);
    if (++count == 8)
      eighth = button;
  }
  // The volume bar lies over the eighth key when it lives on this bar.
  if (eighth && tbVolume && tbVolume->Parent() == pnFunctionKey)
    tbVolume->SetBounds(eighth->Left(), eighth->Top(), eighth->Width(), eighth->Height());
}

void TdlgMonitor::FitFunctionKeyCaption(TSpeedButton* Key)
{
  TAction* action = Key ? Key->Action() : nullptr;
  if (!action)
    return;
  // A key shows its command's name without the bracketed detail, which its hint gives, in a
  // face that gets smaller until the name fits the key.
  AnsiString name = action->Caption();
  if (const int bracket = AnsiPos("（", name); bracket > 1)
    name = name.substr(0, static_cast<std::size_t>(bracket - 1));
  Key->SetCaption(name);
  TBitmap measure;
  measure.SetSize(1, 1);
  Key->Font()->SetSize(pnFunctionKey->Font()->Size());
  for (;;) {
    measure.Canvas()->SetFont(Key->Font());
    if (measure.Canvas()->TextWidth(name) + 4 <= Key->Width() || Key->Font()->Size() <= 6)
      break;
    Key->Font()->SetSize(Key->Font()->Size() - 1);
  }
  if (measure.Canvas()->TextWidth(name) + 4 <= Key->Width())
    return;
  // A name that the smallest face still does not fit goes on two lines (the key is two such lines
  // high), broken at the character where its first half ends, rather than cut at the key's edge.
  const int whole = measure.Canvas()->TextWidth(name);
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t next = at + CharLengthAt(name, at);
    if (next >= name.size() || measure.Canvas()->TextWidth(name.substr(0, next)) * 2 > whole)
      break;
    at = next;
  }
  if (at > 0 && at < name.size())
    Key->SetCaption(name.substr(0, at) + "\n" + name.substr(at));
}

AnsiString TdlgMonitor::MainTextFontName() const
{
  return MainEdit->Font()->Name();
}
