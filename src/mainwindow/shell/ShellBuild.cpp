// TForm1: the shell's controls, actions and menus, created and wired in one place per area.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/pictures/TitlePictures.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/ToolBar.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// Makes a group 150 wide whose height follows its items, 24 + 20 for each, so two items give 64.
// The first item starts selected. The settings file stores the item's index, so changing the order
// of the captions changes what a saved value means.
TRadioGroup* MakeRadio(TForm1* f, TWinControl* parent, const char* name, const char* caption,
                       int left, int top, std::initializer_list<const char*> items)
{
  TRadioGroup* rg = NewControl<TRadioGroup>(f, parent, name, left, top, 150,
                                            24 + 20 * static_cast<int>(items.size()));
  rg->SetCaption(caption);
  for (const char* i : items)
    rg->Items()->Add(i);
  rg->SetItemIndex(0);
  return rg;
}

TTimer* MakeTimer(TForm1* f, const char* name, unsigned interval)
{
  (void)name;
  TTimer* t = new TTimer(f);
  t->SetInterval(interval);
  // Timers start switched off, so no handler can run while the window's controls are still being
  // built; whoever needs one has to enable it.
  t->SetEnabled(false);
  return t;
}

}  // namespace

// Has to run before BuildDiscRow, BuildControlPanel and BuildItemList. The first gives
// acCDTrackBtn and acMute to its buttons, and the other two give ilTitles to their tool bar and
// lists.
void TForm1::BuildActionsAndMenus()
{
  ActionList1 = new TActionList(this);
  ActionList1->SetName("ActionList1");
  ilTitles = new TImageList;
  FillTitlePictures(ilTitles);
  FontDialog1 = new TFontDialog(this);
  FontDialog1->SetName("FontDialog1");

  // Makes an action in ActionList1 under its own name; a key left at 0 means no shortcut. The
  // handlers assigned below capture the window, so the actions must not outlive it.
  auto act = [this](const char* name, const char* caption, TShortCut key = 0) {
    return NewAction(ActionList1, name, caption, key);
  };
  // The transport keys (Enter, Esc, Space, +, -) are the key handler's: it knows when they apply.
  acPlay = act("acPlay", "再生");
  acPlay->OnExecute = [this](TObject*) { ExecutePlay(); };
  acStop = act("acStop", "停止");
  acStop->OnExecute = [this](TObject*) { ExecuteStop(); };
  acPause = act("acPause", "一時停止");
  acPause->OnExecute = [this](TObject*) { ExecutePause(); };
  acNext = act("acNext", "次へ");
  acNext->OnExecute = [this](TObject*) { ExecuteNext(); };
  acPrev = act("acPrev", "前へ");
  acPrev->OnExecute = [this](TObject*) { ExecutePrev(); };
  acMute = act("acMute", "消音", VK_F5);
  acMute->SetHint("音を消す(F5)");
  acMute->OnExecute = [this](TObject* s) { acMuteExecute(s); };
  acVolDown = act("acVolDown", "音量ﾀﾞｳﾝ", VK_F6);
  acVolUp = act("acVolUp", "音量ｱｯﾌﾟ", VK_F7);
  acAutoPause = act("acAutoPause", "オートポーズ");
  acLoop = act("acLoop", "ループ再生");
  acRandom = act("acRandom", "ランダム再生");
  acShowMain = act("acShowMain", "メインテキストを表示");
  acShowSub = act("acShowSub", "サブテキストを表示");
  acImageShow = act("acImageShow", "画像表示切り替え(F11)", VK_F11);
  acImageShow->OnExecute = [this](TObject* s) { acImageShowExecute(s); };
  acCDTrackBtn = act("acCDTrackBtn", "CDトラック");
  acCDTrackBtn->OnExecute = [this](TObject* s) { acCDTrackBtnExecute(s); };
  acUnitePhrasesA = act("acUnitePhrasesA", "フレーズを結合");
  acDelPause = act("acDelPause", "ポーズを削除");
  acLVPhraseStyle = act("acLVPhraseStyle", "表示形式");
  acFileLoadAdd = act("acFileLoadAdd", "タイトルを開く(&O)...");
  acFileClose = act("acFileClose", "タイトルを閉じる(&C)");
  acFileTitle = act("acFileTitle", "タイトル名(&T)...");
  acFileSave = act("acFileSave", "保存(&S)");
  acFileOverWrite = act("acFileOverWrite", "上書き保存(&S)");
  acFileOverWrite->OnExecute = [this](TObject*) { SaveTitleOverwriting(); };
  acCDPReplace = act("acCDPReplace", "置き換え(&R)...");
  acTitleMemoEdit = act("acTitleMemoEdit", "タイトルメモ(&M)...");
  acPlayCard = act("acPlayCard", "カード表示");
  acLinesForLinkBox = act("acLinesForLinkBox", "リンク用の行をコピー");
  acShowMonitor = act("acShowMonitor", "再生画面を開く");
  acSelTitleOnce = act("acSelTitleOnce", "一回再生");
  acSelTitleAuto = act("acSelTitleAuto", "連続再生");
  acSelTitleRepeat = act("acSelTitleRepeat", "くりかえし再生");
  acSelTitlePage = act("acSelTitlePage", "ページ再生");
  acOpnTitleOnce = act("acOpnTitleOnce", "一回再生");
  acOpnTitleVCDAuto = act("acOpnTitleVCDAuto", "トラック連続再生");
  acOpnTitleVCDPause = act("acOpnTitleVCDPause", "トラックごとに一時停止");
  acPlayFlash = act("acPlayFlash", "フラッシュカード");
  acPlayFlashRandom = act("acPlayFlashRandom", "フラッシュカード（ランダム）");
  acPlayFlashinterval = act("acPlayFlashinterval", "フラッシュカード（間隔）");
  acPlayFlashRandomInterval =
      act("acPlayFlashRandomInterval", "フラッシュカード（ランダム・間隔）");
  acRiseOutRandom = act("acRiseOutRandom", "浮き出し（ランダム）");
  acRiseOutRandInt = act("acRiseOutRandInt", "浮き出し（ランダム・間隔）");
  acPlayStory = act("acPlayStory", "ストーリー再生");
  acEditPlayTime = act("acEditPlayTime", "時間を編集");
  acEditCancel = act("acEditCancel", "編集を取り消す");
  acEditCancel->OnExecute = [this](TObject* s) { acEditCancelExecute(s); };
  acSave = act("acSave", "録音を保存(&S)...");
  acSave->OnExecute = [this](TObject*) { SaveRecording(); };
  acSaveToDefault = act("acSaveToDefault", "既定値として保存");
  acDelInstalledQVZ = act("acDelInstalledQVZ", "インストールした転送ファイルを削除");
  acHowDemoOpen = act("acHowDemoOpen", "デモンストレーション");

  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName("MainMenu1");
  pmMain = new TPopupMenu(this);
  pmMain->SetName("pmMain");
  pmTitles = new TPopupMenu(this);
  pmTitles->SetName("pmTitles");
  pmMenus = new TPopupMenu(this);
  pmMenus->SetName("pmMenus");
  pmTools = new TPopupMenu(this);
  pmTools->SetName("pmTools");
  // Makes an item and appends it at once, so the order of the calls below is the order in the
  // menu. Only miSystem goes to the main menu; the rest of these calls fill pmMain.
  auto item = [this](TMenuItem* parent, const char* name, const char* caption) {
    TMenuItem* mi = NewMenuItem(this, name, caption);
    parent->Add(mi);
    return mi;
  };
  TMenuItem* root = MainMenu1->Items();
  miSystem = item(root, "miSystem", "システム(&S)");
  miCDTrack = item(pmMain->Items(), "miCDTrack", "CD・トラック(&T)");
  miCDPhrase = item(pmMain->Items(), "miCDPhrase", "CD・フレーズ(&P)");
  miVTrack = item(pmMain->Items(), "miVTrack", "仮想トラック(&V)");
  miMonitor = item(pmMain->Items(), "miMonitor", "再生リスト(&L)");
  // The title page's file-load menu holds it.
  miReLoadAdd = NewMenuItem(this, "miReLoadAdd", "履歴から追加読み込み(&B)");
  miReLoadWave = item(pmMain->Items(), "miReLoadWave", "履歴から開く(&R)");
  // No recorded voice is kept for it to list: greyed, it promises nothing it cannot open.
  miReLoadWave->SetEnabled(false);
  miEditQuestions = item(pmMain->Items(), "miEditQuestions", "問題の編集(&Q)");
  miPlayHelp = item(pmMain->Items(), "miPlayHelp", "再生のヘルプ(&H)");
  miQuodiscAutoRun = item(pmMain->Items(), "miQuodiscAutoRun", "自動実行");
  miAutoMsg = item(pmMain->Items(), "miAutoMsg", "自動メッセージ");
  miSokuLog = item(pmMain->Items(), "miSokuLog", "速読の記録");
  miSendVCDTo = item(pmMain->Items(), "miSendVCDTo", "仮想CDを送る");
  miSendTitle = item(pmMain->Items(), "miSendTitle", "タイトルを送る");
  // The four items that name the play lists (CD tracks, phrases, virtual tracks, play list) share
  // one picture.
  for (TMenuItem* mi : {miCDTrack, miCDPhrase, miVTrack, miMonitor})
    mi->SetImageIndex(60);
}

namespace {

// Where 編集 sits in the button row, to go back to when the row shows again.
TRect EditStartHome;

// The program's own cursors, drawn on a 32 x 32 picture whose fuchsia is see-through.
enum class TOwnCursor { Pen, Play, DoubleClick, RightClick, LargePen, Marker, PointHelp, UpPen };

// Draws one cursor and returns it as a new handle with its hot spot. Coordinates are those of the
// 32 x 32 picture, with y growing downwards, so a tip at y = 30 lies near the lower edge.
HCURSOR DrawOwnCursor(TOwnCursor Kind)
{
  TBitmap b;
  b.SetPixelFormat(pf24bit);
  b.SetSize(32, 32);
  TCanvas* c = b.Canvas();
  // The whole picture is filled with the see-through colour first; whatever the shapes below do
  // not cover stays transparent. No part of a cursor can therefore be fuchsia itself.
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(TRect(0, 0, 32, 32));
  b.SetTransparentColor(clFuchsia);
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetWidth(1);
  // A pen lying from its tip (x, y) up and right, its body Length long and Thick wide.
  const auto pen = [c](int x, int y, int length, int thick, TColor body) {
    // For the plain pen (1, 30, 18, 5) the corners are (1,30), (4,24), (19,14), (21,9) and (7,27).
    // The far corner lies at x + length + thick - 3, which has to stay below 32: the large pen
    // reaches 30, and so does the marker.
    const TPoint shape[] = {{x, y},
                            {x + 3, y - 6},
                            {x + length, y - length - 3 + thick},
                            {x + length + thick - 3, y - length - 3},
                            {x + 6, y - 3}};
    c->Brush()->SetColor(body);
    c->Polygon(shape, 5);
  };
  // A mouse seen from above, with its left or right button dark.
  const auto mouse = [c](bool right) {
    // The body is drawn first, then the line under the buttons and the one between them at x = 17,
    // and last the dark button, which would otherwise be covered by the white body.
    c->Brush()->SetColor(clWhite);
    c->Ellipse(8, 4, 26, 30);
    c->MoveTo(8, 14);
    c->LineTo(26, 14);
    c->MoveTo(17, 4);
    c->LineTo(17, 14);
    c->Brush()->SetColor(clBlack);
    c->FillRect(right ? TRect(18, 7, 24, 14) : TRect(10, 7, 17, 14));
  };
  // The hot spot is the point of the picture that marks the mouse position. Each case sets it to
  // match its own drawing, so a shape that is moved needs its hot spot moved too.
  int hotX = 0, hotY = 0;
  switch (Kind) {
  case TOwnCursor::Pen:
    pen(1, 30, 18, 5, clNavy);
    // The same point as the tip passed to the pen, so a click lands where the pen seems to touch.
    hotX = 1, hotY = 30;
    break;
  case TOwnCursor::LargePen:
    pen(1, 30, 24, 8, clNavy);
    hotX = 1, hotY = 30;
    break;
  case TOwnCursor::Marker:
    c->Pen()->SetColor(clOlive);
    pen(1, 30, 22, 10, clYellow);
    hotX = 1, hotY = 30;
    break;
  case TOwnCursor::UpPen: {
    const TPoint shape[] = {{15, 31}, {12, 24}, {12, 2}, {19, 2}, {19, 24}};
    c->Brush()->SetColor(clNavy);
    c->Polygon(shape, 5);
    // The upright pen points down, and its tip at the lower edge of the picture is the hot spot.
    hotX = 15, hotY = 31;
    break;
  }
  case TOwnCursor::Play: {
    const TPoint shape[] = {{4, 2}, {4, 28}, {26, 15}};
    c->Brush()->SetColor(clLime);
    c->Polygon(shape, 3);
    hotX = 4, hotY = 2;
    break;
  }
  case TOwnCursor::DoubleClick:
  case TOwnCursor::RightClick:
    // Both cursors share the drawing of the mouse. Only the right click darkens the right button,
    // and only the double click gets the figure in the corner.
    mouse(Kind == TOwnCursor::RightClick);
    if (Kind == TOwnCursor::DoubleClick) {
      // Text is drawn on a box filled with the brush's colour. Fuchsia makes that box see-through;
      // the brush left by the mouse drawing is black and would put a dark square behind the
      // figure.
      c->Brush()->SetColor(clFuchsia);
      c->Font()->SetColor(clRed);
      c->Font()->SetSize(9);
      c->TextOut(0, 0, "2");  // ASCII: the double click's count
    }
    hotX = 12, hotY = 5;
    break;
  case TOwnCursor::PointHelp: {
    // The arrow's tip is the corner (0, 0), which is also the hot spot. The yellow disc with the
    // help sign lies to its lower right, and the same yellow brush keeps the text's box from
    // showing on it.
    const TPoint arrow[] = {{0, 0}, {0, 20}, {5, 15}, {9, 23}, {12, 22}, {8, 14}, {14, 14}};
    c->Brush()->SetColor(clWhite);
    c->Polygon(arrow, 7);
    c->Brush()->SetColor(clYellow);
    c->Ellipse(15, 12, 31, 28);
    c->Brush()->SetColor(clYellow);
    c->Font()->SetColor(clBlack);
    c->Font()->SetSize(9);
    c->TextOut(19, 12, "?");  // ASCII: the help sign
    hotX = 0, hotY = 0;
    break;
  }
  }
  return CreateCursorFromBitmap(&b, hotX, hotY);
}

}  // namespace

void TForm1::InstallCursors()
{
  // Pen, play, double click, right click, large pen, marker, point help, vertical pen.
  const TOwnCursor kinds[] = {TOwnCursor::Pen,      TOwnCursor::Play,   TOwnCursor::DoubleClick,
                              TOwnCursor::RightClick, TOwnCursor::LargePen, TOwnCursor::Marker,
                              TOwnCursor::PointHelp, TOwnCursor::UpPen};
  // The place in the array decides the cursor's number: Pen becomes 11, Play 12, and so on up to
  // UpPen at 18. A new kind therefore belongs at the end, with the loop's bound raised; inserted
  // in the middle, it would shift the numbers after it.
  for (int i = 0; i < 8; ++i)
    Screen->SetCursors(11 + i, DrawOwnCursor(kinds[i]));
}

void TForm1::BuildShell()
{
  // The bars that lie along the top get starting positions that follow on from each other, which
  // keeps them stacked in this order: the title bar is 26 high, the disc panel starts at 26 and is
  // 82 high, the control panel starts at 108 and is 500 high, the play list starts at 608.
  cbTitle = NewControl<TCoolBar>(this, this, "cbTitle", 0, 0, 640, 26);
  cbTitle->SetAlign(alTop);
  imTitleBar = NewControl<TImage>(this, cbTitle, "imTitleBar", 0, 0, 640, 26);
  imTitleBar->SetAlign(alClient);
  tbTitle = NewControl<TToolBar>(this, cbTitle, "tbTitle", 0, 0, 640, 26);
  tbTitle->SetFlat(true);

  // Intervals are in milliseconds: 3400 is 3.4 seconds, and 200 means five ticks a second. Of
  // these timers only tmGetNowPos gets its handler here.
  tmCDIsThere = MakeTimer(this, "tmCDIsThere", 3400);
  tmGetNowPos = MakeTimer(this, "tmGetNowPos", 200);
  tmGetNowPos->OnTimer = [this](TObject* s) { tmGetNowPosTimer(s); };
  tmMessage = MakeTimer(this, "tmMessage", 200);
  tmEvent = MakeTimer(this, "tmEvent", 30);
  waveTimer = MakeTimer(this, "waveTimer", 100);
  Timer1 = MakeTimer(this, "Timer1", 100);
}

void TForm1::BuildDiscRow()
{
  // The panel is 82 high: the drive line on top, the button row at 34 and a second row at 58.
  // Heights and offsets depend on each other, and ArrangeDiscRowButtons uses the same 34 to tell
  // the drive line from the button row.
  pnMainCD = NewControl<TPanel>(this, this, "pnMainCD", 0, 26, 640, 82);
  pnMainCD->SetAlign(alTop);
  imPanelBar1 = NewControl<TImage>(this, pnMainCD, "imPanelBar1", 0, 0, 0, 0);
  imPanelBar1->SetVisible(false);
  imPanelBar2 = NewControl<TImage>(this, this, "imPanelBar2", 0, 0, 0, 0);
  imBottom = NewControl<TImage>(this, this, "imBottom", 0, 0, 0, 0);
  imBottom2 = NewControl<TImage>(this, this, "imBottom2", 0, 0, 0, 0);
  for (TImage* im : {imPanelBar2, imBottom, imBottom2})
    im->SetVisible(false);

  cbCDDrives = NewControl<TComboBox>(this, pnMainCD, "cbCDDrives", 6, 6, 150, 22);
  cbCDDrives->SetStyle(csDropDownList);
  cbCDDrives->SetHint("ドライブを選択します");
  pnTelop = NewControl<TPanel>(this, pnMainCD, "pnTelop", 162, 4, 470, 26);
  pnTelop->SetBevelOuter(bvLowered);
  lbTelop = NewControl<TLabel>(this, pnTelop, "lbTelop", 4, 4, 460, 18);
  lbTelop->Font()->SetSize(12);
  lbPro = NewControl<TLabel>(this, pnMainCD, "lbPro", 162, 30, 100, 16);
  // The time counter: the playing track and its time (lbTrack), lent to the monitor while it shows.
  pnTimeDoc = NewControl<TPanel>(this, pnMainCD, "pnTimeDoc", 294, 58, 94, 22);
  pnTimeDoc->SetHint("再生中のトラックと時間");
  // A thin strip under the telop, the one room of the panel left free by the drive line and the
  // two rows below it: shown while a track plays, it covers none of them.
  pbCD = NewControl<TProgressBar>(this, pnMainCD, "pbCD", 162, 30, 470, 4);
  pbCD->SetVisible(false);

  // Two rows under the drive line, so that the compact panel (34 pixels) shows none of them:
  // the buttons, each as wide as its caption needs (the program has no button pictures of its
  // own yet), and below them the interval, the play switches, the text switches and the volume.
  auto button = [this](const char* name, int left, int width, const char* hint,
                       const char* caption) {
    // All buttons start in the row at 34 and are 22 high, so they end at 56. Only the left edge
    // and the width differ; most neighbours stand one pixel apart, as with 6 + 34 = 40 and the
    // next at 41.
    TSpeedButton* b = NewControl<TSpeedButton>(this, pnMainCD, name, left, 34, width, 22);
    b->SetHint(hint);
    b->SetCaption(caption);
    b->SetFlat(true);
    return b;
  };
  // The play sources' buttons and their labels; the play-list button joins them beside the
  // source in use (SelectPlayListButtonBeside lays them out).
  sbCDTrackBtn = button("sbCDTrackBtn", 6, 34, "CDのトラック一覧", "");
  // The four source buttons share group 1, so pressing one releases the others.
  sbCDTrackBtn->SetGroupIndex(1);
  // Range play shows none of the four sources down.
  sbCDTrackBtn->SetAllowAllUp(true);
  sbCDTrackBtn->SetAction(acCDTrackBtn);
  // Its action's caption is wider than the row has room for.
  sbCDTrackBtn->SetCaption("CD");
  sbCDPhraseBtn = button("sbCDPhraseBtn", 41, 34, "フレーズ一覧", "Phr");
  sbCDPhraseBtn->SetGroupIndex(1);
  sbCDPhraseBtn->SetAllowAllUp(true);
  lbCDPhraseBtn = NewControl<TLabel>(this, pnMainCD, "lbCDPhraseBtn", 41, 57, 34, 12);
  lbCDPhraseBtn->SetTransparent(true);
  sbVCDTrackBtn = button("sbVCDTrackBtn", 76, 34, "仮想トラック一覧", "VCD");
  sbVCDTrackBtn->SetGroupIndex(1);
  sbVCDTrackBtn->SetAllowAllUp(true);
  lbVCDCaption = NewControl<TLabel>(this, pnMainCD, "lbVCDCaption", 76, 57, 34, 12);
  lbVCDCaption->SetTransparent(true);
  sbMonitorBtn = button("sbMonitorBtn", 111, 34, "再生リスト", "Mon");
  sbMonitorBtn->SetGroupIndex(1);
  sbMonitorBtn->SetAllowAllUp(true);
  lbCDMonitorBtn = NewControl<TLabel>(this, pnMainCD, "lbCDMonitorBtn", 111, 57, 34, 12);
  lbCDMonitorBtn->SetTransparent(true);
  sbPlayList = button("sbPlayList", 146, 34, "一覧を開く", "一覧");
  sbPopupTrack = button("sbPopupTrack", 231, 34, "トラックを選んで再生", "選曲");
  sbOpenExtendedBtns = button("sbOpenExtendedBtns", 266, 44, "その他のボタン", "その他");
  sbMute = button("sbMute", 311, 34, "音量調整：  小さくする(F6)； 大きくする(F7)； 音を消す(F5)",
                  "消音");
  sbMute->SetAction(acMute);
  // A group of its own, together with leave to be up, turns a single button into a switch that
  // stays down until it is pressed again. The auto-pause button does the same with group 3.
  sbMute->SetGroupIndex(2);
  sbMute->SetAllowAllUp(true);
  sbAutoPause = button("sbAutoPause", 346, 44, "オートポーズ", "ポーズ");
  sbAutoPause->SetGroupIndex(3);
  sbAutoPause->SetAllowAllUp(true);
  sbFileSave = button("sbFileSave", 391, 34, "上書き保存", "保存");
  sbGetRange = button("sbGetRange", 426, 54, "範囲を取得", "範囲");
  sbEditStart = button("sbEditStart", 481, 40, "編集を開始", "編集");
  // Kept before anything can move the button. ArrangeDiscRowButtons takes 編集 to the drive line
  // while the panel is compact and needs this rectangle to bring it back.
  EditStartHome = sbEditStart->BoundsRect();
  // The buttons that come and go take the places at the end of the row (ArrangeDiscRowButtons).
  sbHowToUse = button("sbHowToUse", 525, 52, "この作品の使い方", "使い方");
  // Three buttons start in the same place as sbHowToUse, at 525. They come apart only when
  // ArrangeDiscRowButtons gives the visible ones places of their own.
  sbKavrel = button("sbKavrel", 525, 52, "板書", "板書");
  sbPoster = button("sbPoster", 525, 52, "ポスター", "ポスター");
  sbShowContentsTable = button("sbShowContentsTable", 578, 52, "もくじ", "もくじ");
  sbOpenLinkText = button("sbOpenLinkText", 525, 52, "電子テキスト", "テキスト");
  // Comes after the source buttons, their labels and sbPlayList have been made, since it lays
  // these out. The CD track button is the source the row starts with.
  SelectPlayListButtonBeside(sbCDTrackBtn);

  // Fills the gap in the button row between sbPlayList, which ends at 180, and sbPopupTrack, which
  // starts at 231. The interval panel takes the same left edge and width in the row below.
  pnContCnt = NewControl<TPanel>(this, pnMainCD, "pnContCnt", 186, 34, 42, 22);
  pnContCnter = NewControl<TPanel>(this, pnContCnt, "pnContCnter", 0, 0, 42, 22);
  // The combo sits three pixels above the panel's upper edge, and the panel cuts that part off.
  // The control can also be lent to the monitor; LendControls notes this offset with the other
  // bounds, so it comes back to the same place.
  cbContCnt = NewControl<TmyComboBox>(this, pnContCnt, "cbContCnt", 0, -3, 41, 21);
  cbContCnt->SetHint("繰返し回数／指定回数だけ続けて再生");
  cbContCnt->SetStyle(csDropDownList);
  cbContCnt->SetTabStop(false);
  for (const char* s : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "∞"})
    cbContCnt->Items()->Add(s);
  cbContCnt->SetItemIndex(0);
  // As many lines as there are items, so the list opens without a scroll bar. The interval list
  // below does the same with its 12.
  cbContCnt->SetDropDownCount(10);
  cbContCnt->SetCursor(crHandPoint);

  pnPlayIntervalBase = NewControl<TPanel>(this, pnMainCD, "pnPlayIntervalBase", 186, 58, 42, 22);
  cbPlayInterval =
      NewControl<TmyComboBox>(this, pnPlayIntervalBase, "cbPlayInterval", 0, -3, 41, 21);
  cbPlayInterval->SetHint("テキストを表示してから音声を流すまでの時間差（秒）");
  cbPlayInterval->SetStyle(csDropDownList);
  cbPlayInterval->SetTabStop(false);
  // Each item carries its delay in milliseconds, so the shown text never has to be parsed: "0.5"
  // carries 500. The last two are no delays but marks, -1 for sound and -2 for text, and a reader
  // has to test for them before using the value as a time.
  const struct {
    const char* text;
    int ms;
  } intervals[] = {{"0", 0},    {"0.5", 500},  {"1", 1000},   {"1.5", 1500},
                   {"2", 2000}, {"2.5", 2500}, {"3", 3000},   {"5", 5000},
                   {"7", 7000}, {"9", 9000},   {"sound", -1}, {"text", -2}};
  // The number travels in the item's object pointer, widened through intptr_t so that the negative
  // marks keep their sign. It points at nothing: it may only be cast back, never followed or
  // freed.
  for (const auto& i : intervals)
    cbPlayInterval->Items()->AddObject(i.text,
                                       reinterpret_cast<void*>(static_cast<std::intptr_t>(i.ms)));
  cbPlayInterval->SetItemIndex(0);
  cbPlayInterval->SetDropDownCount(12);

  tbVolume = NewControl<TTrackBar>(this, pnMainCD, "tbVolume", 480, 58, 150, 22);
  // Whatever cuts the panel to its drive line or gives it back its rows, the buttons follow and
  // the window keeps to what shows.
  pnMainCD->OnResize = [this](TObject*) {
    // The handler is attached at the end of the method because the arranging reads sbEditStart,
    // pnTelop and EditStartHome; a resize handled earlier would find them not yet set.
    ArrangeDiscRowButtons();
    ArrangePanels();
  };
}

// Gives the visible buttons their places and lets the telop take what is left of the drive line.
// It starts afresh on each call, so it can be called again whenever a button is shown or hidden or
// the panel's height changes.
void TForm1::ArrangeDiscRowButtons()
{
  struct Place {
    int Left, Top;
  };
  // The two places at the end of the button row, then three at the end of the drive line, where
  // the telop gives way to them; the buttons take them in this order, the visible ones only, so
  // none lies under another (a disc with its guide, its text and the board program shows five).
  static const Place places[] = {{578, 34}, {525, 34}, {578, 6}, {525, 6}, {472, 6}};
  // While a control page shows, the panel is cut to its drive line and the button row is out of
  // sight: もくじ and 編集, the ways back from the pages, take the end of the drive line, and the
  // rest keep to the row (編集's own place there is free).
  const Place compactPlaces[] = {
      {578, 6}, {525, 6}, {578, 34}, {525, 34}, {EditStartHome.Left, EditStartHome.Top}};
  // The row ends at 34 + 22 = 56, so a panel lower than that cannot show it whole: the full height
  // of 82 is not compact, the cut one of 34 is.
  const bool compact = pnMainCD->Height() < 34 + sbEditStart->Height();
  // Order is rank: the first visible button gets the outermost place. A hidden button is passed
  // over and uses up no place, so the ones after it move outwards.
  std::vector<TSpeedButton*> order{sbShowContentsTable, sbPoster, sbHowToUse, sbOpenLinkText,
                                   sbKavrel};
  // Second in the order, 編集 lands beside もくじ on the drive line, or takes the outer place itself
  // when もくじ is hidden. In the full layout it is not in the list at all and goes back to its own
  // place.
  if (compact)
    order.insert(order.begin() + 1, sbEditStart);
  else
    sbEditStart->SetBounds(EditStartHome.Left, EditStartHome.Top, sbEditStart->Width(),
                           sbEditStart->Height());
  const Place* place = compact ? compactPlaces : places;
  const std::size_t count = compact ? std::size(compactPlaces) : std::size(places);
  std::size_t next = 0, onDriveLine = 0;
  for (TSpeedButton* b : order) {
    // A button left over when the places run out keeps the bounds it had. Only the compact order
    // can come to that, with six buttons for five places; the full one has five of each.
    if (!b || !b->Visible() || next == count)
      continue;
    // Only the position changes; each button keeps its own width and height.
    b->SetBounds(place[next].Left, place[next].Top, b->Width(), b->Height());
    if (place[next].Top < 34)
      ++onDriveLine;
    ++next;
  }
  // Each button on the drive line costs the telop 53 pixels, and the first one 5 more as a gap.
  // With none, the right edge is 632 and the width 632 - 162 = 470, as built. With two it is 632 -
  // 106 - 5 = 521, just short of the button at 525.
  const int telopRight = 632 - 53 * static_cast<int>(onDriveLine) - (onDriveLine > 0 ? 5 : 0);
  pnTelop->SetWidth(telopRight - pnTelop->Left());
}

void TForm1::BuildControlPanel()
{
  pnControl = NewControl<TPanel>(this, this, "pnControl", 0, 108, 640, 500);
  pnControl->SetAlign(alTop);
  pcControl = NewControl<TPageControl>(this, pnControl, "pcControl", 0, 0, 640, 500);
  pcControl->SetAlign(alClient);
  pcControl->OnChange = [this](TObject* s) { pcControlChange(s); };
  // Takes the page control as a parameter because it serves two: the main pages here and the
  // option pages further down. The order of the calls is the order of the tabs.
  auto sheet = [this](TPageControl* pc, const char* name, const char* caption) {
    return NewTabSheet(this, pc, name, caption);
  };
  tsTitleList = sheet(pcControl, "tsTitleList", "タイトル");
  tsFrame = sheet(pcControl, "tsFrame", "再生");
  tsEditPages = sheet(pcControl, "tsEditPages", "編集");
  tsOption = sheet(pcControl, "tsOption", "オプション");

  pnLVTitles = NewControl<TPanel>(this, tsTitleList, "pnLVTitles", 0, 0, 632, 470);
  pnLVTitles->SetAlign(alClient);
  // The filter strip above the category tabs: the listed folder, the file-name filter and the
  // text search.
  pnFilter = NewControl<TPanel>(this, pnLVTitles, "pnFilter", 0, 0, 632, 24);
  pnFilter->SetAlign(alTop);
  pnFilter->SetCaption("");
  pnFilter->SetBevelOuter(bvNone);
  pnFilter->SetColor(static_cast<TColor>(0xCEEFEF));
  tcTitles = NewControl<TTabControl>(this, pnLVTitles, "tcTitles", 0, 24, 632, 24);
  tcTitles->SetAlign(alTop);
  tcTitles->SetMultiLine(true);
  // The tab for all titles comes first, at index 0; category tabs added later follow it.
  tcTitles->Tabs()->Add("（すべて）");
  tvTitles = NewControl<TTreeView>(this, pnLVTitles, "tvTitles", 0, 48, 160, 422);
  tvTitles->SetAlign(alLeft);
  lvTitles = NewControl<TListView>(this, pnLVTitles, "lvTitles", 160, 48, 472, 422);
  lvTitles->SetAlign(alClient);
  spSelTitles = NewControl<TSplitter>(this, pnLVTitles, "spSelTitles", 0, 0, 3, 446);
  clbSelTitles = NewControl<TCheckListBox>(this, pnLVTitles, "clbSelTitles", 0, 0, 150, 446);
  pnMsgSelTitles = NewControl<TPanel>(this, pnLVTitles, "pnMsgSelTitles", 0, 0, 300, 40);
  imSelTitlePage = NewControl<TImage>(this, pnLVTitles, "imSelTitlePage", 0, 0, 0, 0);
  pnPopupMenu = NewControl<TPanel>(this, pnLVTitles, "pnPopupMenu", 0, 0, 240, 300);
  lvPopupMenu = NewControl<TListView>(this, pnPopupMenu, "lvPopupMenu", 0, 0, 240, 300);
  lvPopupMenu->SetAlign(alClient);
  // The tree and the list above it both fill the same panel, so the one in front covers the other;
  // they are two forms of one menu and not meant to be seen together.
  tvPopupMenu = NewControl<TTreeView>(this, pnPopupMenu, "tvPopupMenu", 0, 0, 240, 300);
  tvPopupMenu->SetAlign(alClient);

  tbEditPages = NewControl<TToolBar>(this, tsEditPages, "tbEditPages", 0, 0, 632, 26);
  tbEditPages->SetAlign(alTop);
  // The page-edit bar's buttons say what they do by their pictures alone (and their hints).
  tbEditPages->SetImages(ilTitles);
  // The caption stays empty and the picture is an index into ilTitles, the list the bar was given
  // just above. FillTitlePictures has to have filled it for the buttons to show anything.
  auto tool = [this](const char* name, const char* hint, int picture) {
    TToolButton* b = NewToolButton(this, tbEditPages, name, "", hint);
    b->SetImageIndex(picture);
    return b;
  };
  tbEditPagesEditMemo = tool("tbEditPagesEditMemo", "メモを編集", picEditMemo);
  tbEditPagesClear = tool("tbEditPagesClear", "クリア", picClearItems);
  tbEditPagesJoint = tool("tbEditPagesJoint", "つなぐ", picJoinItems);
  tbEditPagesUnite = tool("tbEditPagesUnite", "結合", picUniteItems);
  tbEditPagesReline = tool("tbEditPagesReline", "改行しなおす", picRelineItems);
  tbEditPagesCrlf = tool("tbEditPagesCrlf", "改行を入れる", picLineBreakIn);
  tbEditPagesCrlfOff = tool("tbEditPagesCrlfOff", "改行を取る", picLineBreakOut);
  tbEditPagesScroll = tool("tbEditPagesScroll", "スクロール", picScrollItems);
  tbEditPagesPlay = tool("tbEditPagesPlay", "再生", picPlayItem);
  tbEditPagesDel = tool("tbEditPagesDel", "削除", picDeleteItems);
  tbDispWave = NewControl<TToolBar>(this, tsEditPages, "tbDispWave", 0, 26, 632, 26);
  tbDispWave->SetAlign(alTop);
  pnDispWave = NewControl<TPanel>(this, tsEditPages, "pnDispWave", 0, 52, 632, 80);
  pnDispWave->SetAlign(alTop);
  pnWaveMenu = NewControl<TPanel>(this, tsEditPages, "pnWaveMenu", 0, 132, 400, 26);
  tbWaveMenu = NewControl<TToolBar>(this, pnWaveMenu, "tbWaveMenu", 0, 0, 60, 26);
  pnWaveBar = NewControl<TPanel>(this, tsEditPages, "pnWaveBar", 0, 160, 632, 20);
  pnWaveBar->SetVisible(false);
  pnNTBWave = NewControl<TPanel>(this, tsEditPages, "pnNTBWave", 0, 182, 632, 20);
  pnPhraseText = NewControl<TPanel>(this, tsFrame, "pnPhraseText", 0, 0, 632, 60);
  pnPhrasingBar = NewControl<TPanel>(this, tsFrame, "pnPhrasingBar", 0, 60, 632, 20);
  imPhrasingBar = NewControl<TImage>(this, pnPhrasingBar, "imPhrasingBar", 0, 0, 632, 20);
  pnSWSleep = NewControl<TPanel>(this, tsFrame, "pnSWSleep", 0, 80, 200, 20);
  pnSWBackSec = NewControl<TPanel>(this, tsFrame, "pnSWBackSec", 200, 80, 200, 20);
  lbSWMessage = NewControl<TLabel>(this, tsFrame, "lbSWMessage", 0, 100, 400, 16);
  // The list's type is written out because panels and a label share no type the compiler could
  // deduce. Hiding and disabling go together: whoever shows one of these again also has to enable
  // it.
  for (TControl* c : std::initializer_list<TControl*>{pnPhraseText, pnSWSleep, pnSWBackSec,
                                                      pnPhrasingBar, lbSWMessage}) {
    c->SetVisible(false);
    c->SetEnabled(false);
  }

  pcOption = NewControl<TPageControl>(this, tsOption, "pcOption", 0, 0, 632, 470);
  pcOption->SetAlign(alClient);
  // The options stand in three columns at 8, 166 and 324, that is a group's 150 plus a gap of 8.
  // Downwards, a group of two items is 64 high, so one that starts at 60 ends at 124 and the next
  // starts at 130. A third item would need the groups below moved.
  tsOptionPlay = sheet(pcOption, "tsOptionPlay", "再生と表示");
  gbShowContentsTable =
      NewControl<TGroupBox>(this, tsOptionPlay, "gbShowContentsTable", 8, 8, 150, 44);
  gbShowContentsTable->SetCaption("もくじ");
  cbShowContentsTable =
      NewControl<TCheckBox>(this, gbShowContentsTable, "cbShowContentsTable", 8, 18, 130, 20);
  // Checked means that the contents page does not open at startup; code that reads the box has to
  // mind the reversed sense, as WriteSettings does.
  cbShowContentsTable->SetCaption("起動時に開かない");
  rgShowHint =
      MakeRadio(this, tsOptionPlay, "rgShowHint", "ガイド表示", 8, 60, {"表示する", "表示しない"});
  rgShowAndPlay = MakeRadio(this, tsOptionPlay, "rgShowAndPlay", "画面表示と同時に再生を", 8, 130,
                            {"はじめる", "はじめない"});
  rgReadingDefMode = MakeRadio(this, tsOptionPlay, "rgReadingDefMode", "リーディング", 8, 200,
                               {"ふつう", "マイペース"});
  // Index 0 is random and 1 is in order; TrainingOrderOfPlayer hands this index on as it is.
  rgTrainingOrder =
      MakeRadio(this, tsOptionPlay, "rgTrainingOrder", "出題の順序", 166, 8, {"ランダム", "正順"});
  rgNumOfSelections =
      MakeRadio(this, tsOptionPlay, "rgNumOfSelections", "選択肢の数", 166, 78, {"６個", "５個"});
  rgZenrekiSave = MakeRadio(this, tsOptionPlay, "rgZenrekiSave", "前の記録", 166, 148,
                            {"保存しない", "名前を変えて保存する"});
  rgShowHowDemoDialogue = MakeRadio(this, tsOptionPlay, "rgShowHowDemoDialogue", "デモの案内", 166,
                                    218, {"開く", "開かない"});
  rgMonitorDispWave = MakeRadio(this, tsOptionPlay, "rgMonitorDispWave", "再生画面に波形を表示",
                                324, 8, {"する", "しない"});
  // Differs from the first item that MakeRadio selects: the wave display starts as off, the same
  // default ReadSettings uses for this key.
  rgMonitorDispWave->SetItemIndex(1);
  rgOperationBarTop =
      MakeRadio(this, tsOptionPlay, "rgOperationBarTop", "操作バーの位置", 324, 78, {"上", "下"});
  cbAdmitNoDisp = NewControl<TCheckBox>(this, tsOptionPlay, "cbAdmitNoDisp", 324, 150, 200, 20);
  cbAdmitNoDisp->SetCaption("表示のない項目も認める");
  cbTelopInterval = NewControl<TComboBox>(this, tsOptionPlay, "cbTelopInterval", 324, 180, 60, 22);
  cbTelopInterval->SetStyle(csDropDownList);
  for (int i = 1; i <= 10; ++i)
    cbTelopInterval->Items()->Add(IntToStr(i));
  // Index 5 is the item "6", matching the default in ReadSettings, where the index becomes 6000
  // milliseconds.
  cbTelopInterval->SetItemIndex(5);
  // The monitor's text sizes, each combo named by the text it sizes.
  gbFontSize = NewControl<TGroupBox>(this, tsOptionPlay, "gbFontSize", 324, 208, 224, 50);
  gbFontSize->SetCaption("文字のサイズ");
  lbFontSize = NewControl<TLabel>(this, gbFontSize, "lbFontSize", 8, 23, 40, 14);
  lbFontSize->SetCaption("メイン");
  lbFontSize->SetAutoSize(true);
  cbFontSize = NewControl<TComboBox>(this, gbFontSize, "cbFontSize", 52, 19, 56, 22);
  lbFontSizeSub = NewControl<TLabel>(this, gbFontSize, "lbFontSizeSub", 120, 23, 30, 14);
  lbFontSizeSub->SetCaption("サブ");
  lbFontSizeSub->SetAutoSize(true);
  cbFontSizeSub = NewControl<TComboBox>(this, gbFontSize, "cbFontSizeSub", 158, 19, 56, 22);
  // Both combos get the same ten sizes; neither has one selected here.
  for (TComboBox* cb : {cbFontSize, cbFontSizeSub})
    for (const char* s : {"12", "14", "16", "18", "20", "24", "28", "32", "36", "48"})
      cb->Items()->Add(s);
}

void TForm1::BuildItemList()
{
  pnPlayList = NewControl<TPanel>(this, this, "pnPlayList", 0, 608, 640, 300);
  pnPlayList->SetAlign(alTop);
  pcPlayerList = NewControl<TPageControl>(this, pnPlayList, "pcPlayerList", 0, 0, 640, 300);
  pcPlayerList->SetAlign(alClient);
  auto sheet = [this](const char* name, const char* caption) {
    return NewTabSheet(this, pcPlayerList, name, caption);
  };
  tsCDTrack = sheet("tsCDTrack", "CDトラック");
  tsPhrSheet = sheet("tsPhrSheet", "フレーズ");
  tsVCDTrack = sheet("tsVCDTrack", "仮想トラック");
  tsPlaySheet = sheet("tsPlaySheet", "再生リスト");
  tsVideo = sheet("tsVideo", "ビデオ");
  auto list = [this](TTabSheet* parent, const char* name) {
    // The lists are virtual: with owner data a list keeps no rows of its own but asks for each one
    // when it has to draw it. The row count must therefore be set whenever the data behind a list
    // changes, and rows cannot be added as items.
    TListView* lv = NewControl<TListView>(this, parent, name, 0, 0, 632, 270);
    lv->SetAlign(alClient);
    lv->SetViewStyle(vsReport);
    lv->SetOwnerData(true);
    // The selected row stays marked while another control has the focus.
    lv->SetHideSelection(false);
    lv->SetReadOnly(true);
    lv->SetRowSelect(true);
    // The rows' marks (left out, media missing, media kind) come from the window's pictures.
    lv->SetSmallImages(ilTitles);
    return lv;
  };
  lvCDTrack = list(tsCDTrack, "lvCDTrack");
  lvPhrases = list(tsPhrSheet, "lvPhrases");
  lvVCDTrack = list(tsVCDTrack, "lvVCDTrack");
  lvForPlay = list(tsPlaySheet, "lvForPlay");
  lvTemp = list(tsPhrSheet, "lvTemp");
  // Shares its sheet with lvPhrases and fills the same area, so it has to stay hidden or it would
  // cover the phrases.
  lvTemp->SetVisible(false);
  // Number, start, end, then the texts.
  for (const char* caption : {"No.", ".", "..", "メインテキスト", "サブテキスト"}) {
    TListColumn* c = lvPhrases->Columns()->Add();
    c->SetCaption(caption);
    // The first character decides the width: "No.", "." and ".." are the narrow columns of 60, the
    // two texts get 200. A renamed caption can change its column's width.
    c->SetWidth(caption[0] == '.' || caption[0] == 'N' ? 60 : 200);
  }
  // The virtual tracks: number, start and end (shown in edit mode only), then the texts.
  struct Column {
    const char* caption;
    int width;
  };
  // A width of 0 hides the start and end columns but keeps their numbers, so the texts remain
  // columns 3 and 4 whether or not the two are shown.
  for (const Column& col : {Column{"No", 60}, Column{"start", 0}, Column{"end", 0},
                            Column{"times", 260}, Column{"title", 260}}) {
    TListColumn* c = lvVCDTrack->Columns()->Add();
    c->SetCaption(col.caption);
    c->SetWidth(col.width);
  }
  // The disc's tracks: number, length, title, and the real track where it differs.
  for (const Column& col : {Column{"ﾄﾗｯｸ", 60}, Column{"時間", 200}, Column{"タイトル", 260},
                            Column{"ﾘｱﾙﾄﾗｯｸ", 80}}) {
    TListColumn* c = lvCDTrack->Columns()->Add();
    c->SetCaption(col.caption);
    c->SetWidth(col.width);
  }
  // Runs each time the virtual track sheet comes into view, so its handler has to bear being
  // called repeatedly.
  tsVCDTrack->OnShow = [this](TObject* s) { tsVCDTrackShow(s); };
  pnFloatingVideo = NewControl<TPanel>(this, tsVideo, "pnFloatingVideo", 0, 0, 632, 270);
  // The video panel starts hidden and has to be shown by whoever puts a picture in it.
  pnFloatingVideo->SetVisible(false);
}
