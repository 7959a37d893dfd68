// TfrmContentsTable: the window, its controls, the row choice and the tool buttons.
#include "launcher/ContentsTable.h"

#include "foundation/messages/myMessages.h"
#include "foundation/pictures/Cover.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "launcher/ContentsPaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFModes.h"

// Set by the constructor and cleared by the destructor, so it is null while no launcher exists.
TfrmContentsTable* frmContentsTable = nullptr;

// Builds the controls first, then hooks the events: FormCreate sizes and fills controls that
// BuildControls must already have made.
TfrmContentsTable::TfrmContentsTable(TComponent* AOwner, IMainWindow* Main)
    : TForm(AOwner), main_(Main)
{
  SetName("frmContentsTable");
  BuildControls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnMouseWheelUp = [this](TObject* s, TShiftState sh, const TPoint& p, bool& h) {
    FormMouseWheelUp(s, sh, p, h);
  };
  OnMouseWheelDown = [this](TObject* s, TShiftState sh, const TPoint& p, bool& h) {
    FormMouseWheelDown(s, sh, p, h);
  };
  // With key preview the form gets the keys before the focused control does, so FormKeyPress and
  // FormKeyDown work wherever the focus is.
  SetKeyPreview(true);
  frmContentsTable = this;
}

TfrmContentsTable::~TfrmContentsTable()
{
  // A launcher made later has already put itself here; clearing without the test would lose that
  // one.
  if (frmContentsTable == this)
    frmContentsTable = nullptr;
}

namespace {

// What a cool bar's band takes left of the tool bar it holds (its grip and edge).
constexpr int kBandGrip = 14;

}  // namespace

// Makes the control tree with provisional places. FormCreate fits most of it to the screen, and
// LayOutMenu places the menu and the learner's line at each showing. The list nests as pnWindow,
// sbWindow, imBackList, with the background inside the scroll box.
void TfrmContentsTable::BuildControls()
{
  SetBorderStyle(bsNone);
  // The face of the disc stays over the main window it was shown from.
  SetFormStyle(fsStayOnTop);
  imBackMain = NewControl<TImageWithBackG>(this, this, "imBackMain", 0, 0, 100, 100);
  pnWindow = NewControl<TPanel>(this, this, "pnWindow", 0, 312, 980, 400);
  pnWindow->SetBevelOuter(bvNone);
  sbWindow = NewControl<TScrollBox>(this, pnWindow, "sbWindow", 0, 0, 980, 400);
  imBackList = NewControl<TImageWithBackG>(this, sbWindow, "imBackList", 0, 0, 980, 400);
  cbWindow = NewControl<TCoolBar>(this, this, "cbWindow", 0, 0, 980, 40);
  tbWindow = NewControl<TToolBar>(this, cbWindow, "tbWindow", 0, 0, 980, 36);
  cbMenu = NewControl<TCoolBar>(this, this, "cbMenu", 0, 96, 300, 37);
  tbMenu = NewControl<TToolBar>(this, cbMenu, "tbMenu", 0, 0, 300, 35);
  imUser = NewControl<TImage>(this, this, "imUser", 0, 96, 100, 37);
  pnUser = NewControl<TPanel>(this, this, "pnUser", 0, 98, 100, 33);
  imForm = NewControl<TImage>(this, this, "imForm", 0, 0, 100, 100);
  imRireki = NewControl<TImage>(this, this, "imRireki", 0, 0, 100, 100);
  cbPlayingMode = NewControl<TCoolBar>(this, this, "cbPlayingMode", 0, 0, 356, 40);
  tbPlayingMode = NewControl<TToolBar>(this, cbPlayingMode, "tbPlayingMode", 0, 0, 308, 36);

  tbMenu->SetFlat(true);
  tbMenu->SetShowCaptions(true);
  tbMenu->SetButtonWidth(66);
  tbMenu->SetButtonHeight(35);
  tbDisk = NewToolButton(this, tbMenu, "tbDisk", "Disk Rack", "Disk Rack",
                         [this](TObject* s) { tbDiskClick(s); });
  tbDiskSp = NewToolButton(this, tbMenu, "tbDiskSp", "", "");
  tbDiskSp->SetStyle(tbsSeparator);
  tbUseList = NewToolButton(this, tbMenu, "tbUseList", "User List", "User List",
                            [this](TObject* s) { tbUseListClick(s); });
  tbNewComer = NewToolButton(this, tbMenu, "tbNewComer", "New Comer", "New Comer",
                             [this](TObject* s) { tbNewComerClick(s); });
  tbCloseSp = NewToolButton(this, tbMenu, "tbCloseSp", "", "");
  tbCloseSp->SetStyle(tbsSeparator);
  tbClose = NewToolButton(this, tbMenu, "tbClose", "Close", "Close",
                          [this](TObject* s) { tbCloseClick(s); });
  for (int i = 0; i < tbMenu->ButtonCount(); ++i)
    tbMenu->Buttons(i)->SetCursor(crHandPoint);

  // tbWindow gets its band only in FormCreate, after the cool bar has its bitmap and size.
  cbMenu->Bands()->Add()->SetControl(tbMenu);
  cbPlayingMode->Bands()->Add()->SetControl(tbPlayingMode);
  pmShowContentsTable = new TPopupMenu(this);
  pmShowContentsTable->SetName("pmShowContentsTable");
  pmShowContentsTable->OnPopup = [this](TObject* s) { pmShowContentsTablePopup(s); };
  N1 = NewMenuItem(this, "N1", "起動時にスキンテーブルを(&S)");
  miSkinTable = NewMenuItem(this, "miSkinTable", "開く(&O)", [this](TObject* s) {
    miSkinTableClick(s);
  });
  miPlayer = NewMenuItem(this, "miPlayer", "開かない(&X)", [this](TObject* s) {
    miPlayerClick(s);
  });
  N1->Add(miSkinTable);
  N1->Add(miPlayer);
  pmShowContentsTable->Items()->Add(N1);
  pmLearners = new TPopupMenu(this);
  pmLearners->SetName("pmLearners");
}

// Fits the window to the screen and prepares what needs that size: the backgrounds, the list with
// the strip below it, the row container and the two drawing layers. The rows themselves are not
// made here.
void TfrmContentsTable::FormCreate(TObject*)
{
  // Seeds the generator, so the demo's random choices differ from run to run.
  Randomize();
  const int sw = Screen->Width();
  const int sh = Screen->Height();
  SetBounds(0, 0, sw, sh);
  SetColor(RGB(181, 176, 141));
  sbWindow->HorzScrollBar()->SetVisible(false);
  sbWindow->VertScrollBar()->SetTracking(true);
  pnUser->SetBevelOuter(bvLowered);
  pnUser->SetColor(RGB(222, 222, 189));
  Cover = NewForm<TfrmCover>(this);

  TPicture tile;
  {
    TBitmap back;
    if (LoadBitmapResource(0, "BACKMAIN", &back, false, "BMP"))
      tile.Assign(back);
  }
  imBackMain->SetPicture(&tile);
  imBackMain->SetBounds(0, 0, ClientWidth(), ClientHeight());
  imBackMain->SendToBack();
  // Without the BACKMAIN resource the tile holds no graphic, and the cool bar keeps its plain
  // face.
  if (tile.Graphic())
    if (auto* bmp = dynamic_cast<TBitmap*>(tile.Graphic()))
      cbWindow->SetBitmap(bmp);
  {
    TPicture list;
    TBitmap back;
    if (LoadBitmapResource(0, "BACKLIST", &back, false, "BMP"))
      list.Assign(back);
    imBackList->SetPicture(&list);
  }

  pnWindow->SetBevelOuter(bvNone);
  // The list and its tool bar stand 980 wide in the middle, narrower on a screen that holds
  // less: the rows are laid out again at the list's width.
  const int listWidth = std::min(980, sw);
  // On a 1920 x 1080 screen the list is 980 wide at left 470 and 732 high, so it ends at 1044,
  // where the 36 high strip begins. On an 800 wide screen it starts at 0 and takes the full 800.
  pnWindow->SetBounds((sw - listWidth) / 2, 312, listWidth, sh - 36 - 312);
  sbWindow->SetAlign(alClient);
  sbWindow->SetBounds(0, 0, pnWindow->ClientWidth(), pnWindow->ClientHeight());
  imBackList->SetBounds(0, 0, sbWindow->Width(), sbWindow->Height());
  imBackList->SendToBack();
  cbWindow->SetAutoSize(true);
  tbWindow->SetAutoSize(true);
  tbWindow->SetFlat(true);
  tbWindow->SetShowCaptions(true);
  tbWindow->SetShowHint(true);
  tbWindow->SetWrapable(true);
  // The tool bar of categories and jumps takes the strip below the list.
  cbWindow->SetBounds(pnWindow->Left(), sh - 36, listWidth, 36);
  cbWindow->Bands()->Add()->SetControl(tbWindow);

  // Bars lives from here until FormDestroy. Methods that can run outside that span must test it,
  // as SetTitlesFolder does.
  Bars = std::make_unique<TContentBars>(sbWindow);
  Bars->ProgressOwner = this;
  Bars->SetBevelShape(bsBottomLine);
  Bars->SetRowHeight(86);
  ShowUserLine("Input New Comer's Name >>");

  // Two layers as large as the window lie over everything: imForm for the decorations, imRireki
  // for the summary charts. They are disabled so that mouse clicks reach the controls below them.
  for (TImage* layer : {imForm, imRireki}) {
    layer->SetBounds(0, 0, ClientWidth(), ClientHeight());
    layer->SetTransparent(true);
    layer->SetEnabled(false);
    TBitmap clear;
    clear.SetSize(ClientWidth(), ClientHeight());
    // Fuchsia is the transparent colour, so a freshly filled layer shows nothing. Whatever is
    // drawn on it in another colour becomes visible, and filling with fuchsia again wipes it.
    clear.Canvas()->Brush()->SetColor(clFuchsia);
    clear.Canvas()->FillRect(TRect(0, 0, ClientWidth(), ClientHeight()));
    clear.SetTransparentColor(clFuchsia);
    layer->Picture()->Assign(clear);
    layer->SetTransparent(true);
    layer->BringToFront();
  }

  // The playing pop-up starts hidden and behind the other controls.
  cbPlayingMode->SetVisible(false);
  cbPlayingMode->SendToBack();
  tbPlayingMode->SetShowCaptions(true);
  tbPlayingMode->SetAutoSize(true);
  tbPlayingMode->SetFlat(true);
  tbPlayingMode->SetWrapable(true);
  tbPlayingMode->Font()->SetSize(18);
  tbPlayingMode->Font()->SetColor(clMaroon);
}

// Releases the rows in the destroy event instead of leaving them to the member's own destructor.
// Bars is null from then on.
void TfrmContentsTable::FormDestroy(TObject*)
{
  Bars.reset();
  Guides.Clear();
}

// The list keeps its own copy of the folder. Change it through this method: setting the field
// alone would leave ChooseButton and the rows looking in different folders.
void TfrmContentsTable::SetTitlesFolder(const AnsiString& Folder)
{
  TitlesFolder = Folder;
  if (Bars)
    Bars->TitlesFolder = Folder;
}

// Sets the menu against the list's right edge and gives the learner's line the room left of it. It
// measures the buttons visible now, so it has to run again when one is shown or hidden.
void TfrmContentsTable::LayOutMenu()
{
  // Wrapping is off because the width below is the sum for a single line of buttons.
  tbMenu->SetWrapable(false);
  int width = 0;
  for (int i = 0; i < tbMenu->ButtonCount(); ++i)
    if (tbMenu->Buttons(i)->Visible())
      width += tbMenu->Buttons(i)->Width();
  // With the list ending at 1450 and buttons 300 wide in all, the bar starts at 1450 - 300 - 14 =
  // 1136 and is 314 wide.
  const int right = pnWindow->Left() + pnWindow->Width();
  // The band's grip and edge stand beside the buttons.
  cbMenu->SetBounds(right - width - kBandGrip, 96, width + kBandGrip, cbMenu->Height());
  // The learner's line starts 400 into the list, nearer its left edge where the list is narrower.
  const int left = pnWindow->Left() + 400 * pnWindow->Width() / 980;
  imUser->SetStretch(true);
  imUser->SetBounds(left, 96, std::max(0, cbMenu->Left() - left), cbMenu->Height());
  {
    TBitmap user;
    if (LoadBitmapResource(0, "USERNAME", &user, false, "BMP"))
      imUser->Picture()->Assign(user);
  }
  pnUser->SetAlignment(taLeftJustify);
  // The panel stands 8 inside the picture at both sides and centred in height: for a menu bar 37
  // high its top is 96 + (37 - 33) / 2 = 98.
  pnUser->SetBounds(left + 8, 96 + (cbMenu->Height() - 33) / 2, std::max(0, imUser->Width() - 16),
                    33);
  // The panel's width has just changed, so letters fitted to the old width may no longer suit it.
  FitUserLine();
  pnUser->BringToFront();
}

// Texts for the learner's line go through here, because a caption set directly would keep the
// letter size of the text before it.
void TfrmContentsTable::ShowUserLine(const AnsiString& Text)
{
  pnUser->SetCaption(Text);
  FitUserLine();
}

void TfrmContentsTable::FitUserLine()
{
  // Every text the line takes is fitted afresh, a learner named while the window shows too: a
  // longer name gets smaller letters, a shorter one its large letters back.
  pnUser->Font()->SetSize(22);
  // The bitmap is never shown; one pixel is enough to have a canvas that measures text.
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas()->SetFont(pnUser->Font());
  // Goes down one size at a time until the text leaves 4 pixels spare: a panel 184 wide takes text
  // up to 180. At size 6 it stops, even if the text is still too wide.
  while (pnUser->Font()->Size() > 6 &&
         measure.Canvas()->TextWidth(pnUser->Caption()) > pnUser->Width() - 4) {
    pnUser->Font()->SetSize(pnUser->Font()->Size() - 1);
    // The next measurement must use the reduced size, so the canvas is given the font again.
    measure.Canvas()->SetFont(pnUser->Font());
  }
}

// Lays out the row buttons and the menu, then scrolls to the first title that exists, and only
// then realizes the rows in view.
void TfrmContentsTable::FormShow(TObject*)
{
  {
    // The hold ends with this block, before the scroll position is worked out below.
    TAutoRangeHold hold(sbWindow);
    for (int i = 0; i < Bars->RowCount(); ++i)
      Bars->Rows(i)->LayoutButtons();
  }
  LayOutMenu();
  // The first title there is, scrolled into view when it lies below.
  for (int i = 0; i < Bars->RowCount(); ++i) {
    TContentBar* row = Bars->Rows(i);
    if (!row->TitleExists)
      continue;
    // One row's height serves as margin. With rows 86 high, a list 400 high at position 0 and a
    // title at Top 430, 400 < 516 holds and the position becomes 344, leaving one row visible
    // above the title. A title at Top 258 already fits and nothing moves.
    const int first = Bars->Rows(0)->Height();
    TControlScrollBar* bar = sbWindow->VertScrollBar();
    if (bar->Position() + sbWindow->Height() < row->Top() + first)
      bar->SetPosition(row->Top() - first);
    break;
  }
  // Comes last because the scrolling above decides which rows are in view.
  Bars->RealizeInView();
}

// Takes down a cover left from an earlier disc change, then runs the window until a modal result
// ends it. After result 4 the cover raised by tbDiskClick stays up, and the next showing removes
// it.
int TfrmContentsTable::ShowModal()
{
  if (Cover)
    Cover->SetVisible(false);
  const int result = TForm::ShowModal();
  // The cover stays over the screen only while another disc is being chosen.
  if (Cover && result != 4)
    Cover->SetVisible(false);
  return result;
}

// Selects a row and scrolls only if its middle is out of sight. An index outside the rows, such as
// -1 or an old lastitem from a longer list, is still stored and passed on, but nothing scrolls.
void TfrmContentsTable::SelectRow(int Index)
{
  SelectedRow = Index;
  if (Index < 0 || Index >= Bars->RowCount()) {
    Bars->SetItemIndex(Index);
    return;
  }
  TContentBar* row = Bars->Rows(Index);
  TControlScrollBar* bar = sbWindow->VertScrollBar();
  // A row at Top 430, 86 high, has its middle at 473 with the list at position 0. In a client area
  // 400 high that is out of sight, so the list moves to 344, one row above it.
  const int middle = row->Top() + row->Height() / 2 - bar->Position();
  if (middle < 0 || middle >= sbWindow->ClientHeight())
    bar->SetPosition(row->Top() - row->Height());
  Bars->SetItemIndex(Index);
}

// Turns a click on a row's button into the choice the main window carries out. The button's Tag is
// the row index. The window closes with result 1 only after the learner, the file and, for
// recorded modes, the earlier viewing have been checked; each refusal shows a message and leaves
// it open.
void TfrmContentsTable::ChooseButton(TMySpeedButton* Button)
{
  if (Learner.empty()) {
    MyMessageDlg("ユーザー名を登録してください Select User", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  // Selected before the file is checked, so a missing title's row is marked too, and SelectedRow
  // is right for the lastitem written below.
  SelectRow(Button->Tag());
  const AnsiString file = Button->FileName;
  // Called without a file list, so the disk is asked at the moment of the click rather than
  // relying on the row's earlier TitleExists.
  if (!TitleFileExists(TitlesFolder, file)) {
    MyMessageDlg(Format("<%S> タイトルファイルが見つかりません", {file}), mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  // These fields are filled before the last check, so a refused choice leaves them set. They count
  // only once the modal result is 1.
  FChosenFile = file;
  FChosenLearner = Learner;
  FChosenMode = Button->UsingMode;
  FChosenParam = Button->ModeParam;
  FChosenExt = ExtOfUsingMode(FChosenMode);
  // The demo logs each choice that gets this far under its time, including one refused below.
  if (StoreDemoOn)
    WriteSystemValue("demo", DateTimeToStr(Now()),
                     Format("%S %S", {file, AnsiString(UsingModeIdents[FChosenMode])}));
  TContentBar* row = Bars->Rows(Button->Tag());
  // Modes played from a .qvc file skip the viewing check and are noted with the time. The key is
  // the lower-case file name with the mode in brackets, so choosing the same pair again replaces
  // its time instead of adding a line.
  if (SameText(FChosenExt, ".qvc")) {
    WriteSystemValue("umListen",
                     Format("%S[%S]", {LowerCase(ExtractFileName(file)),
                                       AnsiString(UsingModeIdents[FChosenMode])}),
                     DateTimeToStr(Now()));
  } else if (!row->IsViewed() && IsRecordedMode(FChosenMode)) {
    MyMessageDlg("ここのタイトルを鑑賞してからにしましょう" + AnsiString("\r\n\r\n") +
                     Format("> (%S) %S", {row->Number, row->RowCaption}),
                 mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  // SelectLearner reads this value back and selects the same row when the learner is next chosen.
  WriteSystemValue("system", "lastitem", IntToStr(SelectedRow));
  EndShowing(1);
}

// Setting the modal result is what makes ShowModal return; its callers pass the numbers listed in
// the header.
void TfrmContentsTable::EndShowing(int Result)
{
  SetModalResult(Result);
}

// Puts a picture of the present screen on the cover before the launcher closes, so the screen
// appears unchanged while another disc is chosen. The grab has to come before the cover is shown,
// or it would catch the cover itself.
void TfrmContentsTable::tbDiskClick(TObject*)
{
  if (Cover) {
    TBitmap screen;
    if (!GrabDesktopArea(TRect(0, 0, Screen->Width(), Screen->Height()), screen)) {
      // Where the screen cannot be read, the launcher's own face stands in for it.
      screen.SetSize(Screen->Width(), Screen->Height());
      screen.Canvas()->Brush()->SetColor(Color());
      screen.Canvas()->FillRect(TRect(0, 0, Screen->Width(), Screen->Height()));
      if (imBackMain->Picture()->Graphic())
        for (const TRect& r : imBackMain->TileRects())
          screen.Canvas()->Draw(r.Left, r.Top, imBackMain->Picture()->Graphic());
    }
    Cover->SetBounds(0, 0, Screen->Width(), Screen->Height());
    Cover->Image1->Picture()->Assign(screen);
    Cover->ShowForm();
    // Painted at once, so the picture is up before the launcher goes.
    Cover->Image1->Repaint();
  }
  EndShowing(4);
}

// Result 2 is the one for which FormCloseQuery asks the code during the store demonstration.
void TfrmContentsTable::tbCloseClick(TObject*)
{
  if (Cover)
    Cover->SetVisible(false);
  EndShowing(2);
}

void TfrmContentsTable::tbPlayerClick(TObject*)
{
  if (Cover)
    Cover->SetVisible(false);
  EndShowing(3);
}

// Sets no modal result, so the launcher stays open behind the search.
void TfrmContentsTable::tbDatabaseClick(TObject*)
{
  if (main_)
    main_->ShowSearchFromLauncher();
}

void TfrmContentsTable::tbPosterClick(TObject*)
{
  if (main_)
    main_->OpenPosterFromLauncher();
  // Opening the poster may put another window in front; this brings the launcher back.
  BringToFront();
}

// This and miPlayerClick change only the start setting; the launcher now showing stays as it is.
void TfrmContentsTable::miSkinTableClick(TObject*)
{
  if (main_)
    main_->SetLauncherAtStart(true);
}

void TfrmContentsTable::miPlayerClick(TObject*)
{
  if (main_)
    main_->SetLauncherAtStart(false);
}

// Reads the setting afresh at each opening, so exactly one of the two entries is checked. Without
// a main window the launcher counts as opened at start.
void TfrmContentsTable::pmShowContentsTablePopup(TObject*)
{
  const bool atStart = !main_ || main_->LauncherAtStart();
  miPlayer->SetChecked(!atStart);
  miSkinTable->SetChecked(atStart);
}
