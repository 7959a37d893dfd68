// TdlgMonitor: the controls made at creation beside the pages (the dictation page's buttons and
// progress bars, the volume bars, the pop-up bars), what the window borrows of the main window's
// looks (glyphs and the title image list), and the hover set-up of every control.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/TitlePictures.h"
#include "monitor/games/Shooting.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/media/Mixer.h"

#include <algorithm>
#include <string>

namespace {

// The controls that keep their own mouse-move handling.
bool KeepsOwnMouseMove(const AnsiString& name)
{
  static const char* const names[] = {"lbTextBoard",     "lbKeyBar",           "lbImageBoard",
                                      "lbPlayThisTrack", "lbPlayThisPage",     "lbTempo",
                                      "lbPlayInterval",  "sbShowOperationBar", "imTelop"};
  for (const char* n : names)
    if (name == n)
      return true;
  return false;
}

// Where the time-left bar was laid out, under the help button of a page as wide as the design.
constexpr int kTimerLeft = 640;
constexpr int kTimerWidth = 80;
constexpr int kTimerGap = 4;

}  // namespace

void TdlgMonitor::KeepTimeLeftInside()
{
  if (!lbTimer || !bvTimerBar || !pnTimerBar || !pnDictate)
    return;
  // The bar gives up width first, so that it stays clear of the remaining count's label on its
  // left; only a page narrower still moves it.
  const int labelRoom = pnDictate->ClientWidth() - 3 - lbTimer->Width() - kTimerGap;
  const int width = std::clamp(labelRoom - kTimerLeft, 24, kTimerWidth);
  const int left = std::max(0, std::min(kTimerLeft, labelRoom - width));
  bvTimerBar->SetBounds(left, bvTimerBar->Top(), width, bvTimerBar->Height());
  pnTimerBar->SetLeft(left + 2);
  pnTimerBar->SetWidth(std::min(pnTimerBar->Width(), width - 4));
  lbTimer->SetLeft(left + width + kTimerGap);
}

void TdlgMonitor::BuildPageExtras()
{
  // The dictation page's own close and help buttons.
  sbHelpDic = NewControl<TSpeedButton>(this, pnDictate, "sbHelpDic", 676, 1, 60, 20);
  sbHelpDic->OnClick = [this](TObject* s) { sbHelpDicClick(s); };
  sbCloseDic = NewControl<TSpeedButton>(this, pnDictate, "sbCloseDic", 740, 1, 60, 20);
  sbCloseDic->SetAction(acClose);
  // Both keep to the page's right edge, however wide the window.
  pnDictate->OnResize = [this](TObject*) {
    sbCloseDic->SetLeft(pnDictate->ClientWidth() - sbCloseDic->Width() - 3);
    sbHelpDic->SetLeft(sbCloseDic->Left() - sbHelpDic->Width() - 4);
    KeepTimeLeftInside();
  };

  // The exercise's progress: average score, phrases remaining and time, each a bar inside its
  // bevel, drawn as a row of strokes in a lighter shade of the bar.
  const struct {
    TBevel** bevel;
    TPanel** bar;
    TLabel** label;
    const char* bevelName;
    const char* barName;
    const char* labelName;
    int left, top, width;
    TColor colour;
  } bars[] = {
      {&bvAverageBar, &pnAverageBar, &lbReportAv, "bvAverageBar", "pnAverageBar", "lbReportAv", 440,
       2, 100, clBlue},
      {&bvRemainBar, &pnRemainBar, &lbReportRm, "bvRemainBar", "pnRemainBar", "lbReportRm", 440, 20,
       100, clGreen},
      // Under the help buttons, right of the labels of the other two.
      {&bvTimerBar, &pnTimerBar, &lbTimer, "bvTimerBar", "pnTimerBar", "lbTimer", kTimerLeft, 22,
       kTimerWidth, clRed},
  };
  for (const auto& b : bars) {
    *b.bevel = NewControl<TBevel>(this, pnDictate, b.bevelName, b.left, b.top, b.width, 16);
    (*b.bevel)->SetShape(bsFrame);
    const TBevel* bevel = *b.bevel;
    TPanel* bar = NewControl<TPanel>(this, pnDictate, b.barName, bevel->Left() + 2,
                                     bevel->Top() + 2, bevel->Width() / 2, bevel->Height() - 4);
    bar->SetBevelOuter(bvNone);
    bar->SetColor(b.colour);
    bar->SetCaption(AnsiString(40, '|'));
    bar->Font()->SetColor(LighterColor(b.colour));
    *b.bar = bar;
    // The average and remaining labels leave room for the grade picture at the right edge of
    // the average bar.
    const int labelLeft =
        b.bevel == &bvTimerBar ? b.left + b.width + kTimerGap : b.left + b.width + 36;
    *b.label = NewControl<TLabel>(this, pnDictate, b.labelName, labelLeft, b.top + 2, 40, 12);
    // As wide as its text: an empty label covers none of the buttons beside it.
    (*b.label)->SetAutoSize(true);
    (*b.label)->SetCaption("");
  }
  bvTimerBar->SetVisible(false);
  pnTimerBar->SetVisible(false);
  GradeImage->SetLeft(bvAverageBar->Left() + bvAverageBar->Width());
  GradeImage->SetTop(lbReportAv->Top());
  GradeImage->SetAutoSize(true);
  GradeImage->BringToFront();

  // The volume of the CD-audio line and of the wave line.
  tbVolume = NewControl<TTrackBar>(this, pnBtnMonitor, "tbVolume", 754, 13, 38, 16);
  tbWaveVolume = NewControl<TTrackBar>(this, pnBtnMonitor, "tbWaveVolume", 754, 13, 38, 16);
  tbWaveVolume->SetVisible(false);
  const int lines[2] = {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC,
                        MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT};
  TTrackBar* volumes[2] = {tbVolume, tbWaveVolume};
  for (int i = 0; i < 2; ++i) {
    volumes[i]->SetTickStyle(tsNone);
    volumes[i]->SetMin(0);
    volumes[i]->SetMax(65535);
    volumes[i]->SetLineSize(6553);
    volumes[i]->SetPageSize(6553);
    volumes[i]->SetPosition(GetMixerVolume(lines[i]));
    volumes[i]->SetTabStop(false);
  }
  tbVolume->OnChange = [this](TObject* s) { tbVolumeChange(s); };
  tbWaveVolume->OnChange = [this](TObject* s) { tbWaveVolumeChange(s); };

  // The pop-up bars of the writing board, the text colours, the picture board and the mouse
  // keys: on top of the pages, closed until called.
  const struct {
    TCoolBar** bar;
    const char* name;
  } coolBars[] = {{&cbTextBoard, "cbTextBoard"},
                  {&cbTextBoardOn, "cbTextBoardOn"},
                  {&cbTextColor, "cbTextColor"},
                  {&cbImageBoard, "cbImageBoard"},
                  {&cbKey, "cbKey"}};
  // A tool's build step may have made its bar already, to put its buttons on it.
  for (const auto& c : coolBars) {
    if (!*c.bar)
      *c.bar = NewControl<TCoolBar>(this, pnMonitor, c.name, 0, 0, 400, 26);
    (*c.bar)->SetVisible(false);
  }
  // The text-board tools, made before their bar.
  if (tbExtraBoard)
    tbExtraBoard->SetParent(cbTextBoard);
  cbTextBoard->SendToBack();
  cbTextBoardOn->BringToFront();
  cbTextColor->BringToFront();
  cbKey->SendToBack();
  BuildAssistBar();
  pnBtnMonitorOp = NewControl<TPanel>(this, pnBtnMonitor, "pnBtnMonitorOp", 0, 0, 10, 10);
  pnBtnMonitorOp->SetVisible(false);
  // Each closing acts only on an open bar: marked open first.
  TrackButtonsOpen = true;
  PopUpTextBoardBar(false);
  ShowTrackButtons(false);
  ShowPageButtons(false);
  ShowTempoButtons(false);
  ShowPlayOptions(false);
  ShowTextBoardBar(false);
  PopUpImageBoardBar(false);
  ShowImageBoardLabel(false);
  PopUpMouseKeyBar(false);
  ShowMouseKeyLabel(false);
}

void TdlgMonitor::SetUpHover(TControl* Control)
{
  if (auto* parent = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < parent->ControlCount(); ++i)
      SetUpHover(parent->Controls(i));
  // The controls tell what they do in the guidance line, not in hint windows.
  const AnsiString& name = Control->Name();
  Control->SetShowHint(name == "bnSearchListNext" || name == "bnSearchListBack");
  const bool hovers = dynamic_cast<TToolBar*>(Control) || dynamic_cast<TToolButton*>(Control) ||
                      dynamic_cast<TCustomLabel*>(Control) ||
                      dynamic_cast<TSpeedButton*>(Control) || dynamic_cast<TButton*>(Control) ||
                      dynamic_cast<TImage*>(Control);
  if (hovers && !Control->OnMouseMove && !KeepsOwnMouseMove(name))
    Control->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      HoverNotice(s, sh, x, y);
    };
}

void TdlgMonitor::TakeMainWindowLooks()
{
  if (!MainWindow || LooksTaken)
    return;
  LooksTaken = true;
  // The left end of the title bar shows the main window's menu button.
  if (const TBitmap* menu = MainWindow->ButtonGlyph("sbMainMenu"))
    imTitleBarLeft->Picture()->Assign(*menu);
  TImageList* images = MainWindow->TitleImages();
  if (images) {
    TBitmap close;
    if (images->GetBitmap(115, &close)) {
      sbClose->SetGlyph(&close);
      sbCloseDic->SetGlyph(&close);
    }
    if (tbImage)
      tbImage->SetImages(images);
    // The menu button and the message buttons (which share the next-message arrow).
    ShowListPicture(sbMenu, images, 150, false);
    for (TSpeedButton* b : {sbMsgNext, sbMsgStep, sbMsgText, sbMsgDictate, sbMsgPlay, sbEngJap,
                            sbJapanese, sbEnglish, sbShowMemo})
      ShowListPicture(b, images, 57, false);
    for (TPopupMenu* menu : {pmMainText, pmSubText, pmPenColor, pmPenWidth, pmTools})
      if (menu)
        menu->SetImages(images);
  }
  // The help button shows the main window's help glyph, or else the help picture of its list.
  const TBitmap* help = MainWindow->ButtonGlyph("sbHelp");
  if (help && !help->Empty())
    sbHelpDic->SetGlyph(help);
  else
    ShowListPicture(sbHelpDic, images, 94, false);
  if (const TBitmap* extended = MainWindow->ButtonGlyph("sbOpenExtendedBtns"))
    sbShowOption->SetGlyph(extended);
}
