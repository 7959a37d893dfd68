// TdgItemFilter: the shell of the dialog: creation, modes, sizes, keys, activation and closing.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Animate.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/Mixer.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/fs/HostPath.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <functional>

std::int32_t LastHintIndex = -1;

// Builds every page up front, whatever mode follows, so SetMode only has to bring one of them
// forward. The page controls must exist before FormCreate runs, because that handler fills and
// wires them without creating any.
TdgItemFilter::TdgItemFilter(TComponent* AOwner, IMainWindow* Main, IMonitor* Monitor)
    : TForm(AOwner), main_(Main), monitor_(Monitor)
{
  SetName("dgItemFilter");
  SetCaption("検索条件の設定");
  SetBorderStyle(bsDialog);
  // With key preview on, the form's OnKeyDown sees a key before the focused control does;
  // FormKeyDown depends on this.
  SetKeyPreview(true);
  // A provisional size: FormShow replaces it in the modes it knows.
  SetBounds(0, 0, 493, 300);
  // Has to come first, since NewPage hangs its sheets on the PageControl1 created there.
  BuildShell();
  BuildFilterPage();
  BuildDicPropertiesPage();
  BuildDictationCompletedPage();
  BuildInstallPage();
  BuildTrainerPage();
  BuildSearchWordsPage();
  BuildPicIndexPage();
  BuildCopyTitlePage();
  BuildPopupMenuPage();
  BuildSliderPage();
  BuildUnofferedPages();
  BuildVCDPage();
  BuildCDViewerPage();

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TdgItemFilter::~TdgItemFilter()
{
  // Callers hold the dialog through its interface and delete it so: OnDestroy still runs once.
  BeforeDestruction();
}

// Creates a sheet with its tab hidden, so the user cannot switch pages by hand and the mode alone
// decides what is visible.
TTabSheet* TdgItemFilter::NewPage(const AnsiString& Name)
{
  TTabSheet* page = NewTabSheet(this, PageControl1, Name, Name);
  page->SetTabVisible(false);
  return page;
}

void TdgItemFilter::BuildShell()
{
  StatusBar1 = NewControl<TStatusBar>(this, this, "StatusBar1", 0, 280, 493, 19);
  StatusBar1->SetSimplePanel(true);
  StatusBar1->SetAlign(alBottom);
  PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 493, 280);
  PageControl1->SetAlign(alClient);
  Memo1 = NewControl<TMemo>(this, this, "Memo1", 0, 0, 200, 100);
  Memo1->SetVisible(false);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ssVertical);
  tbVolume = NewControl<TTrackBar>(this, this, "tbVolume", 0, 0, 150, 24);
  tbVolume->SetVisible(false);
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  acAllSelect = NewAction(ActionList1, "acAllSelect", "すべてを選択する(&A)", 0, -1,
                          [](TObject*) {});
  acAllClear = NewAction(ActionList1, "acAllClear", "すべての選択を解除する(&C)", 0, -1,
                         [](TObject*) {});
  acVTrackReNum = NewAction(ActionList1, "acVTrackReNum", "番号の付け直し");
}

// Sets the starting state that does not depend on the mode: stopped timers, no active page, empty
// filter fields, the players and the shared images.
void TdgItemFilter::FormCreate(TObject*)
{
  // The timers start disabled; this one gets its handler further down, once both players exist.
  tmMediaPlayer = new TTimer(this);
  tmMediaPlayer->SetEnabled(false);
  tmMediaPlayer->SetInterval(100);
  tmInstallTitle = new TTimer(this);
  tmInstallTitle->SetEnabled(false);
  tmInstallTitle->SetInterval(300);
  tmInstallTitle->OnTimer = [this](TObject* s) { tmInstallTitleTimer(s); };
  tmItemFilter = new TTimer(this);
  tmItemFilter->SetEnabled(false);
  tmItemFilter->SetInterval(1000);
  tmItemFilter->OnTimer = [this](TObject* s) { tmItemFilterTimer(s); };
  // No page is active until SetMode picks one.
  PageControl1->SetActivePage(nullptr);
  for (int i = 0; i < PageControl1->PageCount(); ++i)
    PageControl1->Pages(i)->SetTabVisible(false);
  if (pcCDViewer)
    for (int i = 0; i < pcCDViewer->PageCount(); ++i)
      pcCDViewer->Pages(i)->SetTabVisible(false);
  tbVolume->SetMin(0);
  tbVolume->SetMax(65535);
  // Integer division gives steps of 6553, so ten steps from 0 reach 65530 and an eleventh covers
  // the last 5.
  tbVolume->SetLineSize(65535 / 10);
  tbVolume->SetPageSize(65535 / 10);
  // The slider starts at the wave-out volume the mixer reports, so it has to be read after the
  // range is set.
  tbVolume->SetPosition(GetMixerVolume(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT));
  cbIFWord1->SetText("");
  cbIFWord2->SetText("");
  cbIFWord2->SetEnabled(false);
  // The position in the list is the condition itself: 0 for "contains", 1 for "does not contain".
  // FormClose stores that index, so the order of these two entries must stay.
  for (TComboBox* cond : {cbIFCond1, cbIFCond2}) {
    cond->Items()->Clear();
    cond->Items()->AddObject("を含む", reinterpret_cast<TObject*>(0));
    cond->Items()->AddObject("を含まない", reinterpret_cast<TObject*>(1));
    cond->SetStyle(csDropDownList);
    cond->SetItemIndex(0);
    cond->SetEnabled(false);
  }
  rbIFAnd->SetEnabled(false);
  rbIFOr->SetEnabled(false);
  ViewerPlayer = new TOrvaMediaPlayer(this);
  ViewerPlayer->OnNotify = [this](TObject* s) { ViewerPlayerNotify(s); };
  MediaPlayer2 = new TOrvaMediaPlayer(this);
  tmMediaPlayer->OnTimer = [this](TObject* s) { tmMediaPlayerTimer(s); };
  // The dialog also works without a main window or without an image list; rows then simply have no
  // pictures. The list belongs to the main window and is shared by all these views.
  if (main_)
    if (TImageList* images = main_->TitleImages()) {
      lvPopupMenuSrc->SetSmallImages(images);
      lvPopupMenuDst->SetSmallImages(images);
      tvVCD->SetImages(images);
      tvCDRack->SetImages(images);
      lvVCDs->SetSmallImages(images);
      lvWaveFiles->SetSmallImages(images);
    }
  acVTrackReNum->SetVisible(false);
  acVTrackReNum->SetEnabled(false);
}

// Takes down what FormCreate made. The fields are set to null after deletion, so running through
// here again would do nothing.
void TdgItemFilter::FormDestroy(TObject*)
{
  // Unhooked first, so that the player cannot call back into a form that is being taken apart.
  if (ViewerPlayer)
    ViewerPlayer->OnNotify = nullptr;
  // The references let the loop null the fields themselves; a list of plain pointers would change
  // copies. The timers go before the players, so no tick can arrive after a player is gone.
  for (TTimer*& t : {std::ref(tmMediaPlayer), std::ref(tmInstallTitle), std::ref(tmItemFilter)}) {
    delete t;
    t = nullptr;
  }
  delete ViewerPlayer;
  ViewerPlayer = nullptr;
  delete MediaPlayer2;
  MediaPlayer2 = nullptr;
}

// Brings the page of a mode forward and sets the captions that are known at once. Sizes and most
// page contents wait for FormShow, so the mode has to be set before the dialog is shown. A number
// without a case here leaves the active page as it was.
void TdgItemFilter::SetMode(int Value)
{
  Mode = static_cast<TItemFilterMode>(Value);
  switch (Mode) {
  case fmFilter:
    PageControl1->SetActivePage(tsFilter);
    break;
  case fmNetLoad:
    PageControl1->SetActivePage(tsNetLoad);
    break;
  case fmDicProperties:
  case fmDicPropertiesLaunch:
    PageControl1->SetActivePage(tsDicProperties);
    break;
  case fmVCD:
    PageControl1->SetActivePage(tsVCD);
    SetCaption("メディアファイルを仮想ＣＤに組み込む");
    break;
  case fmCDViewer:
    PageControl1->SetActivePage(tsCDViewer);
    break;
  case fmDictationCompleted:
    PageControl1->SetActivePage(tsDictationCompleted);
    SetCaption("終了しました");
    BuildSummaryTexts();
    break;
  case fmInstallTitle:
    PageControl1->SetActivePage(tsInstallTitle);
    break;
  case fmAutoMsg:
    PageControl1->SetActivePage(tsAutoMsg);
    break;
  case fmTrainer: {
    PageControl1->SetActivePage(tsTrainer);
    // This mode lets the user resize the window; the constructor's fixed dialog border would not.
    SetBorderStyle(bsSizeable);
    const AnsiString upload = ExeDir() + "upload";
    ForceDirectories(upload);
    dcbTrainer->SetDrive(upload[0]);
    dlbTrainer->SetDirectory(upload);
    break;
  }
  case fmSearchWords:
    PageControl1->SetActivePage(tsSearchWords);
    break;
  case fmShowPicIndex:
    PageControl1->SetActivePage(tsShowPicIndex);
    SetCaption("画像項目一覧");
    break;
  case fmCopyTitle:
    PageControl1->SetActivePage(tsCopyTitle);
    break;
  case fmAutoCreateMuteTitle:
    PageControl1->SetActivePage(tsAutoCreateMuteTitleFromText);
    break;
  case fmDispMainText:
    PageControl1->SetActivePage(tsDispMainText);
    break;
  case fmSilentVCD:
    // Shares its page with fmVCD; the caption and the prompt are what tell the two apart.
    PageControl1->SetActivePage(tsVCD);
    SetCaption("無音の仮想ディスクを作成");
    lbTsVCD->SetCaption("新しい名前を入力します");
    break;
  case fmPopupMenuPanel:
    PageControl1->SetActivePage(tsPopupMenuPanel);
    SetCaption("リモコン用メニューのカスタマイズ");
    break;
  case fmSlider:
    PageControl1->SetActivePage(tsSlider);
    SetCaption("紙芝居風に画像をめくる設定");
    break;
  default:
    break;
  }
}

// Centres on the whole screen using the current size, so it must follow the sizing. A width of 493
// on a screen 1920 wide gives a left edge of 1427 / 2 = 713.
void TdgItemFilter::CenterOnScreen()
{
  SetLeft((Screen->Width() - Width()) / 2);
  SetTop((Screen->Height() - Height()) / 2);
}

// Gives the window the size of its mode, fills the page where needed and centres the result. It
// keeps the old left and top while sizing, because CenterOnScreen sets both at the end.
void TdgItemFilter::FormShow(TObject*)
{
  // Makes the next activation count as the first one again, so FormActivate repeats its one-time
  // work after each showing.
  activated_ = false;
  switch (Mode) {
  case fmFilter:
    tsFilterShow(tsFilter);
    // The height follows the filter group, with a fixed 120 for what surrounds it.
    SetBounds(Left(), Top(), 493, gbItemFilter->Height() + 120);
    break;
  case fmNetLoad:
    SetBounds(Left(), Top(), 578, 500);
    break;
  case fmDicProperties:
  case fmDicPropertiesLaunch:
    ShowDicProperties();
    break;
  case 3:
    SetBounds(Left(), Top(), 649, 237);
    break;
  case fmVCD:
  case fmSilentVCD:
    SetBounds(Left(), Top(), 400, 500);
    tsVCDShow(tsVCD);
    break;
  case 5:
  case 7:
  case 10:
  case 18:
    SetBounds(Left(), Top(), 649, 357);
    gbKarutatoriCardsNum->Hide();
    rgKarutatokiAlignStyle->Hide();
    sbApply->Hide();
    sbSaveAsInitial->Hide();
    break;
  case fmCDViewer:
    SetBounds(Left(), Top(), 640, 500);
    tsCDViewerShow(tsCDViewer);
    break;
  case fmDictationCompleted:
    SetBounds(Left(), Top(), 720, 500);
    break;
  case fmInstallTitle:
    SetCaption("タイトルを読み込む");
    SetBounds(Left(), Top(), 340, 210);
    StatusBar1->Hide();
    break;
  case 11:
  case 12:
  case fmShowPicIndex:
    SetBounds(Left(), Top(), 493, 213);
    tsShowPicIndexShow(tsShowPicIndex);
    break;
  case fmAutoMsg:
    SetCaption("起動時メッセージ出力の切り替え");
    SetBounds(Left(), Top(), 362, 321);
    StatusBar1->Hide();
    break;
  case fmTrainer:
    SetCaption("転送用ファイルの作成");
    SetBounds(Left(), Top(), 612, 321);
    StatusBar1->Show();
    // Shows the directory that SetMode gave to the list, so the edit field and the list start out
    // equal.
    edTrainerDir->SetText(dlbTrainer->Directory());
    break;
  case fmSearchWords:
    SetCaption("音の辞典を検出");
    SetBounds(Left(), Top(), 578, 500);
    break;
  case fmCopyTitle:
    SetCaption("タイトルを他のプレーヤーオルバに送る");
    // The client size is derived from the controls: the left margin of rgCopyTitle is repeated on
    // the right side, and 64 is left below the help button.
    SetClientWidth(gbCopySystems->Left() + gbCopySystems->Width() + rgCopyTitle->Left());
    SetClientHeight(sbCopyTitleHelp->Top() + sbCopyTitleHelp->Height() + 64);
    break;
  case fmAutoCreateMuteTitle:
    SetCaption("無音タイトルの作成");
    SetBounds(Left(), Top(), 640, 500);
    break;
  case fmDispMainText:
    SetBounds(Left(), Top(), 400, 280);
    break;
  case fmPopupMenuPanel:
    SetBounds(Left(), Top(), 600, 480);
    // One column as wide as its list.
    for (TListView* list : {lvPopupMenuSrc, lvPopupMenuDst})
      list->Column(0)->SetWidth(std::max(100, list->ClientWidth() - 6));
    break;
  case fmSlider: {
    SetBounds(Left(), Top(), 600, 480);
    // Works on copies. Values given by the caller win; otherwise the main window may overwrite the
    // copies, and the fields stay as they are. Without a main window the fields' own values are
    // used.
    int type = sliderType_, dir = sliderDir_, tempo = sliderTempo_;
    if (!sliderGiven_ && main_)
      main_->SlideInChoice(type, dir, tempo);
    FillSliderGroups(type, dir, tempo);
    // With nothing ticked the index is -1 and becomes 0; the comparison with the count then covers
    // a group without buttons.
    const int ticked = std::max(0, rgSliderType->ItemIndex());
    if (ticked < rgSliderType->ButtonCount())
      SetActiveControl(rgSliderType->Buttons(ticked));
    break;
  }
  default:
    break;
  }
  CenterOnScreen();
}

// The first activation after a showing does the work that needs the window on screen, such as
// measuring, focusing and moving the pointer. Later activations skip it, so returning from another
// window does not repeat a scan or reset a button.
void TdgItemFilter::FormActivate(TObject*)
{
  if (activated_) {
    // Another window worked meanwhile (a box, a second viewer): the racks and discs are read
    // again where they changed.
    if (Mode == fmCDViewer)
      ReadRacksAgainIfChanged();
    return;
  }
  activated_ = true;
  switch (Mode) {
  case fmInstallTitle: {
    const int pageWidth = tsInstallTitle->ClientWidth();
    const int pageHeight = tsInstallTitle->ClientHeight();
    // The caption is set before the label is measured, as the positions below are computed from
    // its width and height.
    lbInstallTitle->SetCaption("これから、この Quodisc のタイトルを読み込みます");
    lbInstallTitle->SetLeft((pageWidth - lbInstallTitle->Width()) / 2);
    lbInstallTitle->SetTop((pageHeight - lbInstallTitle->Height()) / 2);
    lbInstallTitle->Show();
    btInstallTitle->SetLeft((pageWidth - btInstallTitle->Width()) / 2);
    btInstallTitle->SetTop(lbInstallTitle->Top() + lbInstallTitle->Height() + 20);
    btInstallTitle->SetCaption("はい");
    // With mrNone a click does not close the dialog by itself; the handler attached next decides
    // what happens.
    btInstallTitle->SetModalResult(mrNone);
    btInstallTitle->OnClick = [this](TObject* s) { btInstallTitleClick(s); };
    btInstallTitle->Show();
    aniOrvaCD->SetLeft((pageWidth - aniOrvaCD->Width()) / 2);
    aniOrvaCD->SetTop(lbInstallTitle->Top() - 20 - aniOrvaCD->Height());
    aniOrvaCD->SetResName("OrvaCD");
    aniOrvaCD->Stop();
    break;
  }
  case fmSearchWords:
    // Runs on the first activation only, not again when the user comes back from another window.
    ScanSoundDictionaries();
    break;
  case fmSlider: {
    const int ticked = std::max(0, rgSliderType->ItemIndex());
    if (ticked < rgSliderType->ButtonCount())
      rgSliderType->Buttons(ticked)->SetFocus();
    break;
  }
  case fmDicPropertiesLaunch: {
    // Puts the mouse pointer on the middle of the start button, so a click is enough to begin. A
    // button at (400, 300) measuring 80 by 25 gives (440, 312).
    const TPoint origin = btDicStart->ClientToScreen(TPoint(0, 0));
    Mouse->SetCursorPos(
        TPoint(origin.x + btDicStart->Width() / 2, origin.y + btDicStart->Height() / 2));
    break;
  }
  default:
    break;
  }
}

// Carries out the effect of a key directly on the dialog instead of sending a key message. Escape
// cancels; within a focused choice group VK_DOWN steps forward and another key steps back. If no
// group has the focus, nothing happens.
void TdgItemFilter::SynthesizeKey(WORD Key)
{
  if (Key == VK_ESCAPE) {
    SetModalResult(mrCancel);
    return;
  }
  // Up and Down move within the focused choice group, as the arrow keys do there.
  TWinControl* focused = ActiveControl();
  for (TRadioGroup* group : {rgSliderType, reSliderDir, rgSliderTempo, rgSliderSetting}) {
    // The focus may be on the group or on one of its buttons; both count as being inside.
    bool inGroup = focused == group;
    for (int i = 0; i < group->ButtonCount() && !inGroup; ++i)
      inGroup = focused == group->Buttons(i);
    if (!inGroup || group->ButtonCount() == 0)
      continue;
    const int count = group->ButtonCount();
    const int from = group->ItemIndex() < 0 ? 0 : group->ItemIndex();
    // Adding count - 1 steps back without going negative, and the remainder wraps at both ends.
    // With four buttons, Up from 0 gives 3 and Down from 3 gives 0. A group with nothing ticked is
    // treated as standing on 0, so Down goes to 1.
    const int to = (from + (Key == VK_DOWN ? 1 : count - 1)) % count;
    group->Buttons(to)->SetFocus();
    group->Buttons(to)->UserClick();
    return;
  }
}

// Handles keys for the whole form, in this order: Alt combinations, Escape, then the slider mode's
// keypad.
void TdgItemFilter::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  // Alt must be the sole modifier, so Ctrl+Alt+C is not taken. The mode is not tested: the two
  // boxes are toggled whichever page is open, and other Alt keys end here untouched.
  if (Shift == (TShiftState() << ssAlt)) {
    if (Key == 'C')
      cbIsUpper->SetChecked(!cbIsUpper->Checked());
    else if (Key == 'W')
      cbIsWord->SetChecked(!cbIsWord->Checked());
    return;
  }
  if (Key == VK_ESCAPE) {
    SetModalResult(mrCancel);
    return;
  }
  if (Mode != fmSlider)
    return;
  // Setting Key to 0 marks it as handled, so the focused control does not act on it as well. The
  // keypad codes arrive while Num Lock is on; with it off, the keypad sends the ordinary arrow
  // keys.
  switch (Key) {
  case VK_RETURN:
    SetModalResult(mrOk);
    Key = 0;
    break;
  case VK_NUMPAD2:
    SynthesizeKey(VK_DOWN);
    Key = 0;
    break;
  case VK_NUMPAD8:
    SynthesizeKey(VK_UP);
    Key = 0;
    break;
  // 4 and 6 move between the groups, while 2 and 8 move inside the focused one.
  case VK_NUMPAD4:
    FocusSliderGroup(-1);
    Key = 0;
    break;
  case VK_NUMPAD6:
    FocusSliderGroup(1);
    Key = 0;
    break;
  case VK_DECIMAL:
    SynthesizeKey(VK_ESCAPE);
    Key = 0;
    break;
  default:
    break;
  }
}

// Carries the page's choices out to the fields or the main window. The modal result is not looked
// at, so the filter fields are filled after a cancel too, and a caller has to go by what ShowModal
// returned.
void TdgItemFilter::FormClose(TObject*, TCloseAction&)
{
  switch (Mode) {
  case fmFilter:
    FilterWord1 = Trim(cbIFWord1->Text());
    FilterWord2 = Trim(cbIFWord2->Text());
    // An index of -1 is raised to 0 before the narrowing; cast directly it would turn into 255.
    FilterCond1 = static_cast<std::uint8_t>(std::max(0, cbIFCond1->ItemIndex()));
    FilterCond2 = static_cast<std::uint8_t>(std::max(0, cbIFCond2->ItemIndex()));
    FilterWholeWord = cbIsWord->Checked();
    FilterMatchCase = cbIsUpper->Checked();
    FilterAnd = rbIFAnd->Checked();
    break;
  case fmDicProperties:
    if (main_) {
      // Entry 0 of the group means random order; both settings of the main window receive the same
      // value.
      const bool random = rgDicOrder2->ItemIndex() == 0;
      main_->SetExerciseRandomOrder(random);
      main_->SetRandomPlay(random);
    }
    break;
  case fmCDViewer:
    CloseCDViewer();
    break;
  case fmTrainer:
    // Returns the drive box to the program's drive. The test guards the access to the first
    // character.
    if (!ExeDir().empty())
      dcbTrainer->SetDrive(ExeDir()[0]);
    break;
  default:
    break;
  }
  // Closing does not destroy the form by itself, so the timer is stopped here rather than left
  // ticking behind a hidden window.
  tmItemFilter->SetEnabled(false);
  // Leaves the process in the program folder, whatever folder was current while the dialog was
  // open.
  SetCurrentDir(ExcludeTrailingBackslash(ExeDir()));
}

int TdgItemFilter::ShowModal()
{
  // Cleared before each run, so the flag speaks for the current showing alone.
  historyCleared_ = false;
  return TForm::ShowModal();
}

// The folder of mode 6 is the disc path of the CD viewer: relative to the vcd folder.
void TdgItemFilter::SetFolder(const AnsiString& Folder)
{
  // Both fields are written whatever the mode, because Folder() chooses between them by the mode
  // in force when it is called.
  folder_ = Folder;
  DiscPath = Folder;
}

AnsiString TdgItemFilter::Folder() const
{
  return Mode == fmCDViewer ? DiscPath : folder_;
}

void TdgItemFilter::SetSelectFileIndex(int Index)
{
  SelectFileIndex = Index;
}

void TdgItemFilter::SetMediaFiles(const TStringList& Files)
{
  // Kept for the caller, which registers them after the name was chosen; the page shows the
  // name only.
  mediaFiles_ = Files.Text();
}

void TdgItemFilter::SetVirtualCDName(const AnsiString& Name)
{
  edVCD->SetText(Name);
}

AnsiString TdgItemFilter::VirtualCDName() const
{
  return edVCD->Text();
}

void TdgItemFilter::SetSizeableToolWindow()
{
  SetBorderStyle(bsSizeToolWin);
}

void TdgItemFilter::tsKarutatoriShow(TObject*) {}

// Pressing the left button on the bare page drags the whole window, as a title bar would.
void TdgItemFilter::tsKarutatoriMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbLeft)
    StartSystemMove();
}

void TdgItemFilter::tsNetLoadShow(TObject*)
{
  SetCaption("タイトルをネットからインストール");
}
