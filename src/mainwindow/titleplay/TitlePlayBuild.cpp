// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/ToolBar.h"
#include "seams/PlayModes.h"

namespace {

}  // namespace

// Creates the title-play actions, menus and details bar at run time and routes their events to
// TForm1's own methods. The action step fills the action members, and the menu and bar steps then
// hang items and buttons on those same pointers, so it has to come first. Handlers are small
// lambdas that capture the form and forward the call. Controls that the form may lack, such as
// sbKavrel, tbPlayTitle or tbTitleList, are tested before they are wired, while the rest are taken
// to exist already.
void TForm1::BuildTitlePlay()
{
  // addGroup in BuildTitlePlayMenus calls Name() on the action pointers, so with the menus built
  // first it could meet members that are still null.
  BuildTitlePlayActions();
  BuildTitlePlayMenus();
  BuildDetailsBar();

  OnShow = [this](TObject* s) { FormShow(s); };
  OnMouseWheelDown = [this](TObject* s, TShiftState sh, const TPoint& p, bool& h) {
    FormMouseWheelDown(s, sh, p, h);
  };
  OnMouseWheelUp = [this](TObject* s, TShiftState sh, const TPoint& p, bool& h) {
    FormMouseWheelUp(s, sh, p, h);
  };
  FontDialog1->OnApply = [this](TObject* s) { FontDialog1Apply(s); };
  lvVCDTrack->OnSelectItem = [this](TObject* s, TListItem* i, bool sel) {
    lvVCDTrackSelectItem(s, i, sel);
  };
  pnLVTitles->OnResize = [this](TObject* s) { pnSelTitlesResize(s); };
  if (sbKavrel)
    sbKavrel->OnClick = [this](TObject* s) { sbKavrelClick(s); };
  if (sbPlayerListFloater) {
    sbPlayerListFloater->SetHint("この窓をフロートさせる");
    sbPlayerListFloater->OnClick = [this](TObject* s) { sbPlayerListFloaterClick(s); };
  }

  // The folder tree keeps a least width when its splitter is dragged over it.
  spTitles =
      NewControl<TSplitter>(this, pnLVTitles, "spTitles", tvTitles->Left() + tvTitles->Width(),
                            tvTitles->Top(), 3, tvTitles->Height());
  // The splitter was created at the tree's right edge, so a tree at 0 with a width of 150 gives x
  // = 150, three pixels wide; left alignment then docks it on that side.
  spTitles->SetAlign(alLeft);
  spTitles->SetMinSize(30);
  spTitles->OnMoved = [this](TObject* s) { spTitlesMoved(s); };
}

void TForm1::BuildTitlePlayActions()
{
  // Fills or reuses one action. The pointer comes by reference, so a newly created action lands in
  // the form's member, where the menus look for it.
  auto act = [this](TAction*& a, const char* name, const char* caption, const char* hint,
                    TNotifyEvent run, TShortCut key = 0) {
    // An action that exists already gets a new caption but not the key argument, so its shortcut
    // stays as it was.
    if (!a)
      a = NewAction(ActionList1, name, caption, key);
    else
      a->SetCaption(caption);
    // An empty hint is skipped rather than written, which leaves an existing action's hint in
    // place.
    if (hint && *hint)
      a->SetHint(hint);
    a->OnExecute = std::move(run);
  };
  // Builds the handler for one play mode. A tempo of -1 means leave the tempo alone, because
  // acOpnTitleExecute sets it only from 0 up.
  auto opn = [this](int mode, int tempo) {
    // Mode and tempo are captured by value, since the handler runs long after opn has returned.
    return [this, mode, tempo](TObject*) { acOpnTitleExecute(mode, tempo); };
  };
  act(acOpnTitleOnce, "acOpnTitleOnce", "一回再生", "", opn(plOnce, -1));
  // The one mode of this group with a tempo of its own: 5 passes the >= 0 test and is set before
  // play.
  act(acOpnTitleRepeat, "acOpnTitleRepeat", "繰返再生", "", opn(plRepeat, 5));
  act(acOpnTitleAuto, "acOpnTitleAuto", "順に再生", "", opn(plAuto, -1));
  act(acOpnTitleVCDAuto, "acOpnTitleVCDAuto", "連続演奏", "", opn(plVCD, -1));
  act(acOpnTitleVCDPause, "acOpnTitleVCDPause", "断続演奏", "", opn(plVCDPause, -1));
  act(acOpnTitlePlay, "acOpnTitlePlay", "ページ再生", "",
      [this](TObject* s) { acOpnTitlePlayExecute(s); });

  // Builds an open-then-play handler. It keeps the address of the action member and reads it when
  // run, so it follows whichever action the member holds then; the address must be that of a
  // member, not of a local variable.
  auto sel = [this](TAction** play) {
    return [this, play](TObject*) { acSelTitleExecute(*play); };
  };
  act(acSelTitleOnce, "acSelTitleOnce", "一回再生： 項目を一回再生して停止する", "",
      sel(&acOpnTitleOnce));
  act(acSelTitleRepeat, "acSelTitleRepeat", "繰返再生： 項目を繰り返して何度も再生する", "",
      sel(&acOpnTitleRepeat));
  act(acSelTitleAuto, "acSelTitleAuto", "順に再生： 項目を順に再生する", "", sel(&acOpnTitleAuto));
  act(acSelTitleVCDAuto, "acSelTitleVCDAuto", "連続演奏： 仮想トラックを連続的に再生する", "",
      sel(&acOpnTitleVCDAuto));
  act(acSelTitleVCDPause, "acSelTitleVCDPause", "断続演奏： 仮想トラックを再生して停止する", "",
      sel(&acOpnTitleVCDPause));
  act(acSelTitlePage, "acSelTitlePage", "ページ再生： １画面分を一回再生して停止する", "",
      sel(&acOpnTitlePlay));

  act(acOpnTitlePlayMute, "acOpnTitlePlayMute", "無音で開く", "",
      [this](TObject* s) { acOpnTitlePlayMuteExecute(s); });
  act(acOpnTitle3BeatsPlay, "acOpnTitle3BeatsPlay",
      "スリービート再生： 同じフレーズを３回連続して再生する", "",
      [this](TObject* s) { acOpnTitle3BeatsPlayExecute(s); });
  act(acSelTitle3BeatsPlay, "acSelTitle3BeatsPlay",
      "スリービート再生： 同じフレーズを３回連続して再生する", "", sel(&acOpnTitle3BeatsPlay));
  // kind picks the case in acOpnTitleSpeakingExecute: 0 to 4 are handled there, and another number
  // would return without playing.
  auto speaking = [this](int kind) {
    return [this, kind](TObject*) { acOpnTitleSpeakingExecute(kind); };
  };
  act(acOpnTitle3BeatsReading, "acOpnTitle3BeatsReading", "スリービート・リーディング", "",
      speaking(0));
  act(acOpnTitleTrans3Beats, "acOpnTitleTrans3Beats", "トランスレーション・スピーキング", "",
      speaking(1));
  act(acOpnTitleShadowingLight, "acOpnTitleShadowingLight", "ライト・シャドーイング", "",
      speaking(2));
  act(acOpnTitleShadowSpeaking, "acOpnTitleShadowSpeaking", "シャドー・スピーキング", "",
      speaking(3));
  act(acOpnTitle3StepSpeaking, "acOpnTitle3StepSpeaking", "スリーステップ・スピーキング", "",
      speaking(4));
  act(acMyPaceReading, "acMyPaceReading", "マイペースリーディング(&M)", "",
      [this](TObject* s) { acMyPaceReadingExecute(s); });

  act(acPlayFlash, "acPlayFlash", "フラッシュカード（正順）(&O)",
      "１枚のカードを順に再生して自動停止する", [this](TObject* s) { acPlayFlashExecute(s); });
  act(acPlayFlashRandom, "acPlayFlashRandom", "フラッシュカード(ランダム)(&R)",
      "カードをランダムに再生する", [this](TObject* s) { acPlayFlashRandomExecute(s); });
  act(acPlayFlashinterval, "acPlayFlashinterval", "フラッシュカード（正順＆時差）(&T)", "",
      [this](TObject* s) { acPlayFlashintervalExecute(s); });
  act(acPlayFlashRandomInterval, "acPlayFlashRandomInterval",
      "フラッシュカード(ランダム＆時差)(&I)", "カードをランダムに時差再生する",
      [this](TObject* s) { acPlayFlashRandomIntervalExecute(s); });
  act(acPlayStory, "acPlayStory", "歌や物語", "歌や物語などを再生する",
      [this](TObject* s) { acPlayStoryExecute(s); });
  act(acPlaySentence, "acPlaySentence", "文章", "",
      [this](TObject* s) { acPlaySentenceExecute(s); });
  act(acPlayCard, "acPlayCard", "カルタよみあげ(&Y)", "カルタの札を自動停止しながら読み上げる",
      [this](TObject* s) { acPlayCardExecute(s); });
  act(acShowMonitor, "acShowMonitor", "全画面モード", "再生画面を表示する",
      [this](TObject* s) { acShowMonitorExecute(s); });
  act(acFontSub, "acFontSub", "フォント一覧から変更", "サブテキストのフォントを変更",
      [this](TObject* s) { acFontSubExecute(s); });
  act(acFont, "acFont", "メインテキストのフォントを変更", "メインテキストのフォントを変更",
      [this](TObject* s) { acFontExecute(s); });

  // Each of the four toggles passes the opposite of the current field to its setter.
  // PlaySelectedTitle reads the same fields to decide which panes a title is shown with.
  act(acDispMainText, "acDispMainText", "英文", "表示を切り替える",
      [this](TObject*) { SetDispMainText(!DispMainText); });
  act(acDispSubText, "acDispSubText", "和文", "表示を切り替える",
      [this](TObject*) { SetDispSubText(!DispSubText); });
  act(acDispSubCom, "acDispSubCom", "英英", "表示を切り替える",
      [this](TObject*) { SetDispSubCom(!DispSubCom); });
  act(acDispPicture, "acDispPicture", "画像", "表示を切り替える",
      [this](TObject*) { SetDispPicture(!DispPicture); });
  for (TAction* a : {acDispMainText, acDispSubText, acDispSubCom, acDispPicture})
    a->SetEnabled(false);

  // F2 and F1 go in as the key argument, which act uses only when it creates the action.
  act(
      acListFontBig, "acListFontBig", "文字を大きくする", "文字を大きくする(F2)",
      [this](TObject* s) { acListFontBigExecute(s); }, VK_F2);
  act(
      acListFontSmall, "acListFontSmall", "文字を小さくする", "文字を小さくする(F1)",
      [this](TObject* s) { acListFontSmallExecute(s); }, VK_F1);
  act(acFileRecord, "acFileRecord", "履歴からタイトルを開く", "",
      [this](TObject* s) { acFileRecordExecute(s); });
}

void TForm1::BuildTitlePlayMenus()
{
  // The title-play button's own menu, on its right button.
  pmPlay = new TPopupMenu(this);
  pmPlay->SetName("pmPlay");
  miPlay = NewMenuItem(this, "miPlay", "再生(&P)", [this](TObject* s) { miPlayClick(s); });
  S4 = NewMenuItem(this, "S4", "直列再生（タイトルを順番に再生する）(&S)",
                   [this](TObject* s) { S4Click(s); });
  S5 = NewMenuItem(this, "S5", "直列反復再生（直列再生を繰り返す）(&R)",
                   [this](TObject* s) { S5Click(s); });
  for (TMenuItem* mi : {miPlay, S4, S5})
    pmPlay->Items()->Add(mi);
  // The open title played as a whole: its virtual tracks as a song or story, or its items as
  // one text.
  pmPlay->Items()->Add(NewMenuItem(this, "miPlayBar", "-"));
  // Made from an action instead of a caption and handler, so the item runs the same code as other
  // controls tied to acPlayStory.
  pmPlay->Items()->Add(NewMenuItem(this, "miPlayStory", acPlayStory));
  pmPlay->Items()->Add(NewMenuItem(this, "miPlaySentence", acPlaySentence));
  // Adds a separator and then one item per action, in the order listed. bar names the separator,
  // so each group needs a different one.
  const auto addGroup = [this](const char* bar, std::initializer_list<TAction*> actions) {
    pmPlay->Items()->Add(NewMenuItem(this, bar, "-"));
    // The item's name swaps the action's two-letter prefix for "mi": acSelTitleOnce becomes
    // miSelTitleOnce. Actions passed here therefore need a name with a two-letter prefix.
    for (TAction* a : actions)
      pmPlay->Items()->Add(NewMenuItem(this, AnsiString("mi") + a->Name().substr(2), a));
  };
  // The selected titles opened and played in one way each.
  addGroup("miSelTitleBar",
           {acSelTitleOnce, acSelTitlePage, acSelTitleVCDPause, acSelTitle3BeatsPlay});
  // The panes the selected title is shown with, next to the play that shows them; their
  // pictures say which are on.
  if (ilTitles)
    pmPlay->SetImages(ilTitles);
  addGroup("miDispBar", {acDispMainText, acDispSubText, acDispSubCom, acDispPicture});
  pmPlay->OnPopup = [this](TObject* s) { pmPlayPopup(s); };
  // Left clicks pass through the handler without effect; it opens pmPlay for the right button
  // only.
  if (tbPlayTitle)
    tbPlayTitle->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      tbPlayTitleMouseDown(s, b, sh, x, y);
    };

  T9 = NewMenuItem(this, "T9", "タイトルフォルダを開く(&T)", [this](TObject* s) { T9Click(s); });
  pmTitles->Items()->Add(T9);
  vcdV1 =
      NewMenuItem(this, "vcdV1", "vcdフォルダを開く(&V)", [this](TObject* s) { vcdV1Click(s); });
  pmTools->Items()->Add(vcdV1);

  TMenuItem* wave = NewMenuItem(this, "miVCDDispWaveGroup", "選択トラックの波形表示");
  miVCDDispWave =
      NewMenuItem(this, "miVCDDispWave", "する", [this](TObject* s) { miVCDDispWaveClick(s); });
  N100 = NewMenuItem(this, "N100", "しない", [this](TObject* s) { miVCDDispWaveClick(s); });
  // Both items share one handler, which receives the clicked item as its sender. The common group
  // index with the radio flag makes them exclude each other.
  for (TMenuItem* mi : {miVCDDispWave, N100}) {
    mi->SetRadioItem(true);
    mi->SetGroupIndex(1);
    wave->Add(mi);
  }
  N100->SetChecked(true);
  pmTools->Items()->Add(wave);

  TMenuItem* editView = NewMenuItem(this, "miEditViewMode", "編集表示モード");
  N101 = NewMenuItem(this, "N101", "時間", [this](TObject* s) { N101Click(s); });
  N102 = NewMenuItem(this, "N102", "画像", [this](TObject* s) { N102Click(s); });
  editView->Add(N101);
  editView->Add(N102);
  pmTools->Items()->Add(editView);
  // The monitor's sub-text face, beside the list's own font sizes of this menu.
  pmTools->Items()->Add(NewMenuItem(this, "miFont", acFont));
  pmTools->Items()->Add(NewMenuItem(this, "miFontSub", acFontSub));

  miPlayerDownLoad = NewMenuItem(this, "miPlayerDownLoad", "最新版のダウンロード(&D)",
                                 [this](TObject* s) { miPlayerDownLoadClick(s); });
  pmTools->Items()->Add(miPlayerDownLoad);
}

// Builds the bar hidden, hangs the toolbar inside it, then adds the button on the title page that
// calls it up. tbDeleteTitle and tbStorageCreate take actions that may be absent, whereas
// tbDispSubComment depends on BuildTitlePlayActions having run.
void TForm1::BuildDetailsBar()
{
  // The details bar floats over the window, under the button that shows it.
  cbDetailsBar = NewControl<TCoolBar>(this, this, "cbDetailsBar", 8, 0, 300, 30);
  cbDetailsBar->SetVisible(false);
  cbDetailsBar->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    cbDetailsBarMouseDown(s, b, sh, x, y);
  };
  tbDetailsBar = NewControl<TToolBar>(this, cbDetailsBar, "tbDetailsBar", 0, 0, 280, 26);
  tbDetailsBar->SetShowCaptions(true);
  ToolButton25 =
      NewToolButton(this, tbDetailsBar, "ToolButton25", "とじる", "詳細情報窓をとじる(&C)",
                    [this](TObject* s) { ToolButton25Click(s); });
  tbDeleteTitle = NewToolButton(this, tbDetailsBar, "tbDeleteTitle", "削除", "タイトルを削除");
  // Without the action the button still appears, with its caption but nothing to run.
  if (acDeleteTitle)
    tbDeleteTitle->SetAction(acDeleteTitle);
  tbStorageCreate = NewToolButton(this, tbDetailsBar, "tbStorageCreate", "新規", "フォルダを作る");
  if (acStorageCreate)
    tbStorageCreate->SetAction(acStorageCreate);
  // Left blank because acDispSubCom, tied on next, has the caption and hint.
  tbDispSubComment = NewToolButton(this, tbDetailsBar, "tbDispSubComment", "", "");
  tbDispSubComment->SetAction(acDispSubCom);
  for (TToolButton* b : {ToolButton25, tbDeleteTitle, tbStorageCreate, tbDispSubComment})
    b->SetAutoSize(true);
  cbDetailsBar->Bands()->Add()->SetControl(tbDetailsBar);

  if (tbTitleList) {
    // The title page's tools take a second row when they need one, so that none is out of reach.
    tbTitleList->SetAutoSize(true);
    tbShowDetailsBar =
        NewToolButton(this, tbTitleList, "tbShowDetailsBar", "詳細", "詳細設定ツールバー",
                      [this](TObject* s) { tbShowDetailsBarClick(s); });
  }
}
