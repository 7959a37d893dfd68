// TFrmSearch: the controls, actions and images of the window, and its creation.
#include "search/search/PSearchU.h"

#include "foundation/pictures/ExtraImage.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Numbers.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/Lexivo.h"
#include "titledata/title/SearchedCards.h"
#include "titledata/program/PlayFFolders.h"

// Builds the search window in two stages and takes it apart in two. The constructor draws the
// tree's images, makes the actions, controls, timers and empty lists, and then hooks the handlers.
// FormCreate follows through OnCreate: it fills the controls from the main window, makes the
// player and its display, and ends with the saved settings and the window's bounds. FormDestroy
// releases the player and lists while the controls still exist; the destructor then frees the
// timers and the image list, which have no owner. The font size below is static, so one value
// serves every instance of the window.
int TFrmSearch::CardFontSize = 20;

namespace {

// The tree's pictures, drawn here: disc, folder, title, the kinds of hit and the two check marks.
void DrawNodeImage(TCanvas* c, int index)
{
  // Fuchsia is the key colour: the constructor adds each bitmap with AddMasked and clFuchsia, so
  // whatever stays in this colour becomes transparent. No shape below may use it.
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(Rect(0, 0, 16, 16));
  c->Pen()->SetColor(clBlack);
  auto fill = [c](TColor color) { c->Brush()->SetColor(color); };
  switch (index) {
  case sniDisc:
    fill(clSilver);
    c->Ellipse(1, 1, 15, 15);
    fill(clWhite);
    c->Ellipse(6, 6, 10, 10);
    break;
  case sniFolder:
    fill(clYellow);
    c->Rectangle(1, 4, 15, 14);
    c->Rectangle(1, 2, 7, 5);
    break;
  case sniTitle:
    fill(clWhite);
    c->Rectangle(3, 1, 13, 15);
    c->MoveTo(5, 5);
    c->LineTo(11, 5);
    c->MoveTo(5, 8);
    c->LineTo(11, 8);
    c->MoveTo(5, 11);
    c->LineTo(11, 11);
    break;
  // Both away marks are the same circle and differ only in colour: grey when the disc was out of
  // reach at search time, silver when it went away afterwards.
  case sniAwayNow:
  case sniAway:
    fill(index == sniAway ? clGray : clSilver);
    c->Ellipse(4, 4, 12, 12);
    break;
  case sniPlayable:
  case sniVideo: {
    fill(index == sniPlayable ? clLime : clAqua);
    const std::vector<TPoint> play = {Point(4, 2), Point(13, 8), Point(4, 14)};
    c->Polygon(play);
    // A video hit is the play triangle with a navy bar at its left. The bar fills columns 1 and 2
    // and the triangle starts at column 4, so the two stay apart at 16 pixels.
    if (index == sniVideo) {
      c->Brush()->SetColor(clNavy);
      c->FillRect(Rect(1, 2, 3, 14));
    }
    break;
  }
  case sniUnplayable:
    c->Pen()->SetColor(clRed);
    c->Pen()->SetWidth(2);
    c->MoveTo(3, 3);
    c->LineTo(13, 13);
    c->MoveTo(13, 3);
    c->LineTo(3, 13);
    c->Pen()->SetWidth(1);
    break;
  // These two serve as state images, the check box beside a hit's own picture. The white box is
  // common to both and the tick is added for the checked one.
  case sniChecked:
  case sniUnchecked:
    fill(clWhite);
    c->Rectangle(2, 2, 14, 14);
    if (index == sniChecked) {
      c->Pen()->SetWidth(2);
      c->MoveTo(4, 8);
      c->LineTo(7, 11);
      c->LineTo(12, 4);
      c->Pen()->SetWidth(1);
    }
    break;
  default:
    break;
  }
}

}  // namespace

// The order inside matters: the images and actions come first because trees and buttons take them
// as they are built, and the handlers come last, so the first values given to the controls here
// run none of them.
TFrmSearch::TFrmSearch(TComponent* AOwner, IMainWindow* Main, IMonitor* AMonitor)
    : TForm(AOwner), MainWindow(Main), Monitor(AMonitor)
{
  SetName("FrmSearch");
  SetBounds(0, 0, 726, 560);
  // Only a starting position: FormCreate switches to poDesigned and applies the saved bounds.
  SetPosition(poScreenCenter);

  ImageList1 = new TImageList(16, 16);
  // The place of a picture in the list is its TSearchNodeImage value, so the loop draws in enum
  // order, 0 to 9. An image added to the enum after sniVideo needs this bound raised too, or its
  // index points past the list.
  for (int i = 0; i <= sniVideo; ++i) {
    TBitmap bmp;
    bmp.SetSize(16, 16);
    DrawNodeImage(bmp.Canvas(), i);
    ImageList1->AddMasked(&bmp, clFuchsia);
  }

  ActionList1 = new TActionList(this);
  acGrepSearch = NewAction(ActionList1, "acGrepSearch", "検索開始", 0, -1,
                           [this](TObject* s) { acGrepSearchExecute(s); });
  acGrepCancel = NewAction(ActionList1, "acGrepCancel", "検索中止", 0, -1,
                           [this](TObject* s) { acGrepCancelExecute(s); });
  acIsUpper = NewAction(ActionList1, "acIsUpper", "大文字/小文字を区別(&C)", 0, -1,
                        [this](TObject* s) { acIsUpperExecute(s); });
  acNodeOpen = NewAction(ActionList1, "acNodeOpen", "ツリー項目を開く", 0, -1,
                         [this](TObject* s) { acNodeOpenExecute(s); });
  acNodeClose = NewAction(ActionList1, "acNodeClose", "ツリー項目を閉じる", 0, -1,
                          [this](TObject* s) { acNodeCloseExecute(s); });

  // ---- the status bar, below every page
  pnStatusBar = NewControl<TPanel>(this, this, "pnStatusBar", 0, 506, 718, 26);
  pnStatusBar->SetAlign(alBottom);
  pnStatusBar->SetCaption("");
  lbStatus = NewControl<TLabel>(this, pnStatusBar, "lbStatus", 4, 6, 120, 14);
  // The margin's combo stands between its two words, each a label of its own, so that no blank
  // of a caption has to make room for it in whatever font the words take.
  lbPlayMargin = NewControl<TLabel>(this, pnStatusBar, "lbPlayMargin", 130, 6, 36, 14);
  lbPlayMargin->SetCaption("のばし");
  lbPlayMargin->SetAutoSize(true);
  // The label gets its caption and automatic size before its width is read here. If it comes out
  // 40 pixels wide, the combo starts at 130 + 40 + 4 = 174 and, being 40 wide itself, puts the
  // second label at 218.
  cbPlayMargin = NewControl<TComboBox>(this, pnStatusBar, "cbPlayMargin",
                                       lbPlayMargin->Left() + lbPlayMargin->Width() + 4, 2, 40, 21);
  lbPlayMargin2 = NewControl<TLabel>(this, pnStatusBar, "lbPlayMargin2",
                                     cbPlayMargin->Left() + cbPlayMargin->Width() + 4, 6, 14, 14);
  lbPlayMargin2->SetCaption("秒");
  lbPlayMargin2->SetAutoSize(true);
  cbPlayMargin->SetStyle(csDropDownList);
  cbPlayMargin->SetHint("再生時間を前後に広げる");
  tbVolume = NewControl<TTrackBar>(this, pnStatusBar, "tbVolume", 250, 2, 120, 22);
  tbVolume->SetHint("音量調整：  小さくする(F6)； 大きくする(F7)； 無音(F5)");
  ProgressBar1 = NewControl<TProgressBar>(this, pnStatusBar, "ProgressBar1", 380, 6, 150, 14);
  pbItems = NewControl<TProgressBar>(this, pnStatusBar, "pbItems", 540, 6, 100, 14);
  lbItems = NewControl<TLabel>(this, pnStatusBar, "lbItems", 648, 6, 66, 14);

  pcSearch = NewControl<TPageControl>(this, this, "pcSearch", 0, 0, 718, 506);
  pcSearch->SetAlign(alClient);
  tsSearch = NewTabSheet(this, pcSearch, "tsSearch", "検索");
  tsMyDataBase = NewTabSheet(this, pcSearch, "tsMyDataBase", "マイ データベース");
  tsVideo = NewTabSheet(this, pcSearch, "tsVideo", "ビデオ");
  // With the tabs hidden the user cannot switch pages directly; buttons do it, as tbToMyDatabase
  // does by calling ShowSearchPage(1).
  for (TTabSheet* page : {tsSearch, tsMyDataBase, tsVideo})
    page->SetTabVisible(false);

  // ---- the search page: words and conditions above the result tree
  pnSearchTop = NewControl<TPanel>(this, tsSearch, "pnSearchTop", 0, 0, 710, 180);
  pnSearchTop->SetAlign(alTop);
  pnSearchTop->SetBevelOuter(bvNone);
  pnSearchTop->SetCaption("");
  gbItemFilter = NewControl<TGroupBox>(this, pnSearchTop, "gbItemFilter", 4, 2, 420, 106);
  gbItemFilter->SetCaption(" 検索する文字                 条件");
  cbIFWord1 = NewControl<TComboBox>(this, gbItemFilter, "cbIFWord1", 8, 18, 150, 21);
  cbIFWord2 = NewControl<TComboBox>(this, gbItemFilter, "cbIFWord2", 8, 44, 150, 21);
  // The numbers run against the rows: SpeedButton2 clears the first word and SpeedButton1 the
  // second. The click handlers further down follow the same pairing.
  SpeedButton2 = NewControl<TSpeedButton>(this, gbItemFilter, "SpeedButton2", 160, 18, 34, 21);
  SpeedButton1 = NewControl<TSpeedButton>(this, gbItemFilter, "SpeedButton1", 160, 44, 34, 21);
  for (TSpeedButton* b : {SpeedButton1, SpeedButton2})
    b->SetCaption("clear");
  cbIFCond1 = NewControl<TComboBox>(this, gbItemFilter, "cbIFCond1", 198, 18, 190, 21);
  cbIFCond2 = NewControl<TComboBox>(this, gbItemFilter, "cbIFCond2", 198, 44, 190, 21);
  sbTag = NewControl<TSpeedButton>(this, gbItemFilter, "sbTag", 390, 18, 20, 21);
  sbTag2 = NewControl<TSpeedButton>(this, gbItemFilter, "sbTag2", 390, 44, 20, 21);
  for (TSpeedButton* b : {sbTag, sbTag2}) {
    b->SetCaption("▼");
    b->SetVisible(false);
  }
  rbIFAnd = NewControl<TRadioButton>(this, gbItemFilter, "rbIFAnd", 8, 72, 190, 16);
  rbIFAnd->SetCaption("AND（すべての条件に一致）");
  rbIFAnd->SetChecked(true);
  rbIFOr = NewControl<TRadioButton>(this, gbItemFilter, "rbIFOr", 8, 88, 190, 16);
  rbIFOr->SetCaption("OR（いずれかの条件に一致）");
  btStart = NewControl<TButton>(this, gbItemFilter, "btStart", 300, 74, 88, 25);
  btStart->SetAction(acGrepSearch);

  rgSearchMode = NewControl<TRadioGroup>(this, pnSearchTop, "rgSearchMode", 430, 2, 150, 60);
  rgSearchMode->SetCaption("検索範囲");
  rgSearchMode->SetHint("検索するディスクの範囲を決める");
  rgSearchMode->Items()->Add("現在の作品だけを検索");
  rgSearchMode->Items()->Add("すべての作品を検索");
  rgSearchMode->SetItemIndex(0);

  // The two conditions one below the other, each caption whole, the archive mark beside its box.
  rgSearchCond = NewControl<TGroupBox>(this, pnSearchTop, "rgSearchCond", 444, 62, 262, 56);
  rgSearchCond->SetCaption("検索条件");
  cbIsUpper = NewControl<TCheckBox>(this, rgSearchCond, "cbIsUpper", 8, 16, 160, 18);
  cbIsUpper->SetCaption("大文字/小文字を区別(&C)");
  cbIsUpper->SetHint("大文字と小文字を区別して検索します");
  cbArchiveAny = NewControl<TCheckBox>(this, rgSearchCond, "cbArchiveAny", 8, 34, 150, 18);
  cbArchiveAny->SetCaption("全てのフォルダを検索 ");
  cbArchiveAny->SetHint("検索の対象からはずしてあるフォルダも、検索する");
  imArchiveAny = NewControl<TImage>(this, rgSearchCond, "imArchiveAny", 162, 35, 16, 16);

  GroupBox1 = NewControl<TGroupBox>(this, pnSearchTop, "GroupBox1", 4, 110, 436, 40);
  GroupBox1->SetCaption("検索項目");
  GroupBox1->SetHint("検索する項目にチェックを入れる");
  // One row per check box, from left to right; box points at the member that receives the new
  // control. Mind the names: cbSearchInTag is captioned as the cast (キャスト), while cbSearchInTack
  // is the one captioned as the tag (タグ).
  struct Field {
    TCheckBox** box;
    const char* name;
    const char* caption;
    const char* hint;
  } fields[] = {
      {&cbSearchInMainText, "cbSearchInMainText", "メイン", "メインテキスト（音声の文字表現）"},
      {&cbSearchInSubText, "cbSearchInSubText", "サブ", "サブテキスト（音声の意味表現）"},
      {&cbSearchInComment, "cbSearchInComment", "コメント", "音声や画像の説明・ト書きなど"},
      {&cbSearchInTag, "cbSearchInTag", "キャスト", "話者"},
      {&cbSearchInTack, "cbSearchInTack", "タグ", "項目につけたメモ書き"},
      {&cbSearchInPic, "cbSearchInPic", "画像", ""},
  };
  int x = 8;
  for (const Field& f : fields) {
    *f.box = NewControl<TCheckBox>(this, GroupBox1, f.name, x, 16, 64, 18);
    (*f.box)->SetCaption(f.caption);
    (*f.box)->SetHint(f.hint);
    // Each box is 64 wide with a gap of 2, so they start at 8, 74, 140, 206, 272 and 338. The
    // last, the picture box, shares its place with the "all on" button at 340 and is hidden in
    // FormCreate; showing it needs room made first.
    x += 66;
  }
  cbSearchInMainText->SetChecked(true);
  SpeedButton3 = NewControl<TSpeedButton>(this, GroupBox1, "SpeedButton3", 340, 14, 44, 21);
  SpeedButton3->SetCaption("all on");
  SpeedButton4 = NewControl<TSpeedButton>(this, GroupBox1, "SpeedButton4", 386, 14, 44, 21);
  SpeedButton4->SetCaption("all off");

  cbNotOnlyCanPlay = NewControl<TCheckBox>(this, pnSearchTop, "cbNotOnlyCanPlay", 446, 119, 180, 16);
  cbNotOnlyCanPlay->SetCaption("再生可能な項目のみ表示");
  cbNotOnlyCanPlay->SetHint("再生可能な項目を含むタイトルだけを表示");

  // Hidden and of height 0, it has the same top, 152, as the tool bar made next, so while closed
  // it takes no space on the page.
  gbPhrasing = NewControl<TGroupBox>(this, pnSearchTop, "gbPhrasing", 4, 152, 580, 0);
  gbPhrasing->SetCaption("フレーズ字時検索");
  gbPhrasing->SetVisible(false);

  tbSearchTools = NewControl<TToolBar>(this, pnSearchTop, "tbSearchTools", 0, 152, 710, 26);
  tbSearchTools->SetShowCaptions(true);
  ToolButton21 = NewToolButton(this, tbSearchTools, "ToolButton21", "再生", "再生",
                               [this](TObject*) { PlaySelectedOrNext(); });
  tbStop = NewToolButton(this, tbSearchTools, "tbStop", "停止", "停止",
                         [this](TObject* s) { tbStopClick(s); });
  ToolButton29 = NewToolButton(this, tbSearchTools, "ToolButton29", "字－", "文字を小さくする",
                               [this](TObject*) {
                                 tvSearch->Font()->SetSize(tvSearch->Font()->Size() - 1);
                               });
  ToolButton28 = NewToolButton(this, tbSearchTools, "ToolButton28", "字＋", "文字を大きくする",
                               [this](TObject*) {
                                 tvSearch->Font()->SetSize(tvSearch->Font()->Size() + 1);
                               });
  // The tree buttons run the tree actions; their short captions stay, for the bar's width.
  tbNodeOpen = NewToolButton(this, tbSearchTools, "tbNodeOpen", "", "", {});
  tbNodeClose = NewToolButton(this, tbSearchTools, "tbNodeClose", "", "", {});
  // The order counts: the action's long caption becomes its hint first, SetAction then hands the
  // action's texts to the button, and the short caption is written over the long one last. Setting
  // the short caption earlier would let the action replace it.
  const auto link = [](TToolButton* button, TAction* action, const char* caption) {
    action->SetHint(action->Caption());
    button->SetAction(action);
    button->SetCaption(caption);
  };
  link(tbNodeOpen, acNodeOpen, "開く");
  link(tbNodeClose, acNodeClose, "閉じる");
  tbToMyDatabase = NewToolButton(this, tbSearchTools, "tbToMyDatabase", "ﾏｲﾃﾞｰﾀﾍﾞｰｽ窓へ",
                                 "マイ データベースを開く(&Open)",
                                 [this](TObject*) { ShowSearchPage(1); });
  tbEdit = NewToolButton(this, tbSearchTools, "tbEdit", "編集", "編集");
  tbEdit->SetVisible(false);
  ToolButton26 = NewToolButton(this, tbSearchTools, "ToolButton26", "ヘルプ", "ヘルプ",
                               [this](TObject*) {
                                 if (pcSearch->ActivePage() == tsSearch)
                                   MainWindow->ShowOperationHelp("__voicesearch");
                               });
  ToolButton23 = NewToolButton(this, tbSearchTools, "ToolButton23", "とじる", "とじる",
                               [this](TObject*) { Close(); });
  cbMonitor = NewControl<TCheckBox>(this, pnSearchTop, "cbMonitor", 446, 135, 120, 16);
  cbMonitor->SetCaption("画像表示する");
  cbMonitor->SetHint("再生項目に関連付けられた画像があるときにそれを表示するか？");

  tvSearch = NewControl<TTreeView>(this, tsSearch, "tvSearch", 0, 178, 710, 300);
  tvSearch->SetImages(ImageList1);
  // The same list serves as pictures and as state images, so a node's state index is also a
  // TSearchNodeImage value: 6 for checked, 7 for unchecked.
  tvSearch->SetStateImages(ImageList1);
  tvSearch->SetReadOnly(true);
  pnVideoInTree = NewControl<TPanel>(this, tsSearch, "pnVideoInTree", 560, 180, 140, 100);
  pnVideoInTree->SetVisible(false);

  // ---- the My Database page (its lists come with the saved hit lists)
  pnMyDataBaseTop = NewControl<TPanel>(this, tsMyDataBase, "pnMyDataBaseTop", 0, 0, 710, 84);
  pnMyDataBaseTop->SetAlign(alTop);
  pnMyDataBaseTop->SetBevelOuter(bvNone);
  pnMyDataBaseTop->SetCaption("");
  lbMyDataBaseInfo = NewControl<TLabel>(this, pnMyDataBaseTop, "lbMyDataBaseInfo", 8, 8, 400, 14);
  Panel5 = NewControl<TPanel>(this, pnMyDataBaseTop, "Panel5", 0, 30, 710, 24);
  cbMonitor2 = NewControl<TCheckBox>(this, pnMyDataBaseTop, "cbMonitor2", 8, 60, 100, 18);
  cbMonitor2->SetCaption("画像表示する");
  cbMonitor2->SetHint("再生項目に関連付けられた画像があるときにそれを表示するか？");
  tvMyDataBase = NewControl<TTreeView>(this, tsMyDataBase, "tvMyDataBase", 0, 84, 710, 380);
  tvMyDataBase->SetImages(ImageList1);

  // ---- the video page
  tbVideo = NewControl<TToolBar>(this, tsVideo, "tbVideo", 0, 0, 710, 26);
  tbVideo->SetAlign(alTop);
  tbVideo->SetShowCaptions(true);
  ToolButton1 = NewToolButton(this, tbVideo, "ToolButton1", "もどる", "検索一覧窓にもどる [Escape]",
                              [this](TObject* s) { ToolButton1Click(s); });
  tbPlayVideo = NewToolButton(this, tbVideo, "tbPlayVideo", "再生", "もう一度再生 [Enter], [H]",
                              [this](TObject*) { Replay(); });
  ToolButton3 = NewToolButton(this, tbVideo, "ToolButton3", "停止", "停止",
                              [this](TObject* s) { tbStopClick(s); });
  ToolButton2 = NewToolButton(this, tbVideo, "ToolButton2", "まえ", "まえ [-], [B]",
                              [this](TObject*) { PlayPrevious(); });
  ToolButton5 = NewToolButton(this, tbVideo, "ToolButton5", "つぎ", "つぎ [+], [N]",
                              [this](TObject*) { PlayNext(); });
  ToolButton8 = NewToolButton(this, tbVideo, "ToolButton8", "ポーズ", "ポーズ [Space], [0]",
                              [this](TObject*) { TogglePause(); });
  ToolButton13 = NewToolButton(this, tbVideo, "ToolButton13", "ポーズ", "ポーズ",
                               [this](TObject*) { TogglePause(); });
  ToolButton13->SetVisible(false);
  // ActiveTree is read at the click and not here, where it is still null, so the button works on
  // whichever tree is active at that moment. A tree must be active by then.
  ToolButton7 = NewToolButton(this, tbVideo, "ToolButton7", "テキスト", "テキスト [ . ]",
                              [this](TObject*) { ShowHitCard(ActiveTree->Selected()); });
  tbVideoMenu = NewToolButton(this, tbVideo, "tbVideoMenu", "一覧", "再生項目一覧メニュー",
                              [this](TObject* s) { tbVideoMenuClick(s); });
  tbFullAndAutoPlay = NewToolButton(this, tbVideo, "tbFullAndAutoPlay", "全画面", "全画面表示");
  pnSearchVideo = NewControl<TPanel>(this, tsVideo, "pnSearchVideo", 0, 26, 710, 450);
  pnSearchVideo->SetAlign(alClient);
  pnSearchVideo->SetCaption("");
  pnSearchVideo->SetColor(clBlack);
  pnOrvaMark = NewControl<TPanel>(this, tsVideo, "pnOrvaMark", 0, 26, 710, 20);
  pnOrvaMark->SetAlign(alTop);

  pmVideoMenu = new TPopupMenu(this);
  pmVideoMenu->SetImages(ImageList1);

  // Made without an owner, as is AutoAdvance, so the destructor has to delete both. It starts
  // disabled and, once enabled, ticks ten times a second.
  Timer1 = new TTimer;
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);
  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
  // A second after a hit ends in full screen, the next one plays.
  AutoAdvance = new TTimer;
  AutoAdvance->SetEnabled(false);
  AutoAdvance->SetInterval(1000);
  // Fires once per start: the timer is switched off before PlayNext, so a restart made while the
  // next hit is being played is not cancelled afterwards. Full screen is tested again because the
  // user may have left it during the second of waiting.
  AutoAdvance->OnTimer = [this](TObject*) {
    AutoAdvance->SetEnabled(false);
    if (FullScreen)
      PlayNext();
  };

  // These exist before FormCreate runs, so code called from there can use them without a null
  // test. The window owns them and FormDestroy deletes them; MyDbHits is the exception in that it
  // is made in FormCreate.
  HighlightWords = new TStringList;
  HitPhrases = new TPlayCardList;
  HitDiscCodes = new TStringList;
  SearchHits = new TSearchedCards;
  AvailableDiscCodes = new TStringList;
  AvailableDiscFiles = new TStringList;

  // ---- handlers
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  cbIFWord1->OnChange = [this](TObject* s) { cbIFWord1Change(s); };
  cbIFWord2->OnChange = [this](TObject* s) { cbIFWord2Change(s); };
  // Word boxes and condition boxes share one key handler, so a key pressed in any of the four is
  // treated alike.
  for (TWinControl* c : {static_cast<TWinControl*>(cbIFWord1), static_cast<TWinControl*>(cbIFWord2),
                         static_cast<TWinControl*>(cbIFCond1), static_cast<TWinControl*>(cbIFCond2)})
    c->OnKeyPress = [this](TObject* s, char& k) { cbIFWord1KeyPress(s, k); };
  // The box is the action's: a click on it copies the box into the flag, the action toggles both.
  acIsUpper->SetHint(cbIsUpper->Hint());
  cbIsUpper->SetAction(acIsUpper);
  // Assigned after SetAction, so that this handler is the one that stays on the box whatever the
  // link put there.
  cbIsUpper->OnClick = [this](TObject* s) { cbIsUpperClick(s); };
  rgSearchMode->OnClick = [this](TObject* s) { rgSearchModeClick(s); };
  cbNotOnlyCanPlay->OnClick = [this](TObject* s) { cbNotOnlyCanPlayClick(s); };
  cbMonitor->OnClick = [this](TObject* s) { cbMonitorClick(s); };
  cbMonitor2->OnClick = [this](TObject* s) { cbMonitorClick(s); };
  // The change handler is called explicitly, since text set from code is not typing and need not
  // raise OnChange. Without the call, whatever depends on the word would keep its old state.
  SpeedButton2->OnClick = [this](TObject*) {
    cbIFWord1->SetText("");
    cbIFWord1Change(cbIFWord1);
  };
  SpeedButton1->OnClick = [this](TObject*) {
    cbIFWord2->SetText("");
    cbIFWord2Change(cbIFWord2);
  };
  // Sets five of the six field boxes; cbSearchInPic is left out and keeps its state.
  auto allFields = [this](bool on) {
    for (TCheckBox* b : {cbSearchInMainText, cbSearchInSubText, cbSearchInComment, cbSearchInTag,
                         cbSearchInTack})
      b->SetChecked(on);
  };
  SpeedButton3->OnClick = [allFields](TObject*) { allFields(true); };
  SpeedButton4->OnClick = [allFields](TObject*) { allFields(false); };
  tvSearch->OnCustomDrawItem = [this](TTreeView* t, TTreeNode* n, TCustomDrawState st, bool& d) {
    tvSearchCustomDrawItem(t, n, st, d);
  };
  tvSearch->OnDblClick = [this](TObject* s) { tvSearchDblClick(s); };
  // Copies the handler as it stands, so this line must come after the assignment above, and a
  // later change to tvSearch's handler would not reach this tree. The tree is passed as an
  // argument, which lets one drawing routine serve both.
  tvMyDataBase->OnCustomDrawItem = tvSearch->OnCustomDrawItem;
  pnSearchVideo->OnResize = [this](TObject* s) { pnSearchVideoResize(s); };
  tbVolume->OnChange = [this](TObject* s) { tbVolumeChange(s); };
  // Pressing the left button on the video panel drags the whole window, which gives a handle where
  // no title bar is at hand.
  pnSearchVideo->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft)
      StartSystemMove();
  };
}

// Frees only what was created without an owner. The timers' handlers capture this window, so they
// must not outlive it; the lists and the player were already released in FormDestroy.
TFrmSearch::~TFrmSearch()
{
  delete AutoAdvance;
  delete Timer1;
  delete ImageList1;
}

// Second stage of the setup, which needs a valid MainWindow for the volume, player, dictionary and
// title images. The player is made before its video display, and MyDbHits before the tools,
// settings and first page that come at the end.
void TFrmSearch::FormCreate(TObject*)
{
  SetCaption("Orva Search");
  // Lets the form see keys before the focused control does, so the shortcuts named in the hints,
  // such as Escape or Space, can reach FormKeyPress and FormKeyDown from anywhere in the window.
  SetKeyPreview(true);
  tbVolume->SetMin(0);
  // A step is a tenth of the range, rounded down: ten steps from 0 give 65530, and one more is
  // needed for the full 65535. The range is set before the position, which could otherwise be cut
  // to the old limits.
  tbVolume->SetMax(65535);
  tbVolume->SetLineSize(6553);
  tbVolume->SetPageSize(6553);
  tbVolume->SetPosition(MainWindow->CurrentVolume());
  // The window plays on its own player: the main window's lets go of its device.
  if (TOrvaMediaPlayer* main = MainWindow->Player())
    if (main->DeviceID() != 0)
      main->Close();
  // Owned by this window but not by its component tree, so FormDestroy has to delete it, after
  // detaching SearchVideo.
  SearchPlayer = new TOrvaMediaPlayer;
  lbMyDataBaseInfo->SetCaption("");
  Panel5->SetCaption("");
  SetStatusText();
  tsMyDataBase->SetHint(" - マイ データベース");
  CurrentDiscCode.clear();
  // With both words empty there is nothing to search for, so the start button, the second word,
  // both conditions and the AND/OR choice all begin disabled.
  btStart->SetEnabled(false);
  cbIFWord1->SetText("");
  cbIFWord2->SetText("");
  cbIFWord2->SetEnabled(false);
  // Each entry carries its condition number as its object. At this point index and number agree,
  // but removing an entry further down moves later ones up by one, so code that wants the
  // condition must read the object and not the index.
  for (TComboBox* list : {cbIFCond1, cbIFCond2}) {
    list->SetStyle(csDropDownList);
    list->Items()->Clear();
    for (int c = 0; c < MatchConditionCount; ++c)
      list->Items()->AddObject(MatchConditionText(c),
                               reinterpret_cast<TObject*>(static_cast<std::intptr_t>(c)));
    list->SetEnabled(false);
  }
  // Inflected forms need the word-form dictionary; without it their condition is not offered.
  TLexivo* lexivo = MainWindow->WordFormDictionary();
  // A file name already set is kept; only an empty one is pointed at Lexivo.dat beside the
  // program. The name is then read back, so the condition is offered only if the dictionary holds
  // on to a name.
  if (lexivo && lexivo->DicFileName().empty())
    lexivo->SetDicFileName(ExeDir() + "Lexivo.dat");
  if (lexivo && !lexivo->DicFileName().empty()) {
    cbIFCond1->SetItemIndex(mcInflected);
    cbIFCond2->SetItemIndex(mcInflected);
  } else {
    // The removal uses mcInflected as an index, valid because the list was just filled in number
    // order. Selecting mcContains by index afterwards relies on its number being lower than the
    // removed one.
    for (TComboBox* list : {cbIFCond1, cbIFCond2}) {
      list->Items()->Delete(mcInflected);
      list->SetItemIndex(mcContains);
    }
  }
  // Taken after the possible removal, so the opened list is exactly as long as its entries and
  // needs no scrolling.
  cbIFCond1->SetDropDownCount(cbIFCond1->Items()->Count());
  cbIFCond2->SetDropDownCount(cbIFCond2->Items()->Count());
  // Eleven entries, 0 to 30 seconds in steps of 3, so an entry's index times 3 is its margin:
  // index 4 is 12 seconds. The first entry, no margin, is selected.
  for (int v = 0; v <= 30; v += 3)
    cbPlayMargin->Items()->Add(IntToStr(v));
  cbPlayMargin->SetItemIndex(0);
  rbIFAnd->SetEnabled(false);
  rbIFOr->SetEnabled(false);

  SearchVideo = new TOrvaVideoPlayer(this);
  SearchVideo->SetParent(pnSearchVideo);
  SearchVideo->SetBounds(0, 0, pnSearchVideo->Width(), pnSearchVideo->Height());
  SearchVideo->SetVisible(false);
  // The player draws into its display only when the display is there as a file opens: it is
  // bound now, before any hit is played.
  SearchVideo->SetPlayer(SearchPlayer);
  // Picture and video share the one black panel as their parent, and both start hidden so that
  // neither covers the other before a hit is played.
  PictureView = new TExtraImage(this);
  PictureView->SetParent(pnSearchVideo);
  PictureView->SetAlign(alClient);
  PictureView->SetBevelInner(bvNone);
  PictureView->SetBevelOuter(bvNone);
  PictureView->SetVisible(false);

  pnOrvaMark->SetVisible(false);
  tbFullAndAutoPlay->SetVisible(false);
  tbFullAndAutoPlay->SetEnabled(false);
  cbSearchInPic->SetVisible(false);
  // From here the tree fills what the top panel leaves of its page, and the bounds given in the
  // constructor no longer matter. The same goes for the My Database tree.
  tvSearch->SetAlign(alClient);
  tvMyDataBase->SetAlign(alClient);
  // The main window may have no title images, and index 172 exists only from 173 images on. If
  // either is lacking, the archive mark simply stays blank.
  if (TImageList* titles = MainWindow->TitleImages())
    if (titles->Count() > 172) {
      TBitmap mark;
      titles->GetBitmap(172, &mark);
      imArchiveAny->Picture()->Assign(mark);
      imArchiveAny->SetTransparent(true);
    }
  MyDbHits = new TSearchedCards;
  // The remaining controls are built before the settings are read, so that all of them exist when
  // stored values are applied; the first page is shown only after that.
  BuildToolsAndMyDatabase();
  ReadSettings();
  ShowSearchPage(0);
  // With poScreenCenter still in force the window would be centred when shown and the saved place
  // lost. SettingsBounds is used only now, after ReadSettings.
  SetPosition(poDesigned);
  SetBounds(SettingsBounds.Left, SettingsBounds.Top, SettingsBounds.Width(), SettingsBounds.Height());
}

// Everything that could still call into the player or the lists is cut off first: the timers, the
// text drop, the main window's hit list and the video display. Only then are the objects deleted.
void TFrmSearch::FormDestroy(TObject*)
{
  Timer1->SetEnabled(false);
  AutoAdvance->SetEnabled(false);
  RevokeTextDrop();
  // The main window must let go of the hit list before SearchHits and MyDbHits are deleted, or it
  // would be left holding a freed pointer.
  MainWindow->SetSearchHitList(nullptr);
  // The display belongs to the form and outlives the player deleted next, so it is detached first.
  // It is null when FormCreate never got as far as making it.
  if (SearchVideo)
    SearchVideo->SetPlayer(nullptr);
  delete SearchPlayer;
  SearchPlayer = nullptr;
  delete HighlightWords;
  delete HitPhrases;
  delete HitDiscCodes;
  delete SearchHits;
  delete MyDbHits;
  // CastList and DropFiles start as null and are not made during the setup here; deleting a null
  // pointer does nothing, so they need no test.
  delete CastList;
  delete DropFiles;
  CastList = nullptr;
  DropFiles = nullptr;
  delete AvailableDiscCodes;
  delete AvailableDiscFiles;
  // The form and its controls still exist after this handler, so the pointers are cleared: late
  // code can then test for null, and a second delete would be harmless.
  HighlightWords = nullptr;
  HitPhrases = nullptr;
  HitDiscCodes = nullptr;
  SearchHits = nullptr;
  MyDbHits = nullptr;
  AvailableDiscCodes = nullptr;
  AvailableDiscFiles = nullptr;
}
