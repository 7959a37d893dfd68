// TForm1: the playback concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "seams/IMonitor.h"

#include "foundation/controls/PlayU2.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControl.h"

#include <cstdint>

// Creates playback controls and actions, sets captions and hints on others that already exist, and
// attaches the handlers that lead from a click, key or list event to the form's methods. The
// handlers capture the form and read its fields when they run, so a toggle passes the opposite of
// the flag's value at that moment. Several routes share one setter: the random action and its
// button both end in SetRandomPlay. The controls that are only adjusted here, such as acPlay,
// Timer1 and lvPhrases, must exist before the call, because they are used without a null test.
void TForm1::BuildPlayback()
{
  // Registers an action in ActionList1 and returns it, so that the caller can keep it in a member
  // and attach its handler.
  auto act = [this](const char* name, const char* caption, const char* hint) {
    TAction* a = NewAction(ActionList1, name, caption);
    a->SetHint(hint);
    return a;
  };
  acPlay->SetHint("ここを再生（リターンキー）");
  acStop->SetHint("演奏を中止（エスケープキー）");
  acPause->SetHint("演奏を一時中止（スペースキー）");
  acNext->SetHint("次を再生（＋キー）");
  acPrev->SetHint("前を再生（－キー）");
  acAutoPause->SetHint("オートポーズ(F8)");
  acAutoPause->OnExecute = [this](TObject*) { SetAutoPause(!AutoPause); };
  acLoop->SetHint("選択項目を繰り返し再生");
  acLoop->OnExecute = [this](TObject*) { SetLoopPlay(!LoopPlay); };
  acRandom->SetHint("選択した項目をランダムに再生");
  acRandom->OnExecute = [this](TObject*) { SetRandomPlay(!RandomPlay); };
  acPlayLV = act("acPlayLV", "再生(&P)", "選択したフレーズを再生する");
  acPlayLV->OnExecute = [this](TObject* s) { acPlayLVExecute(s); };
  acSecPlayTail = act("acSecPlayTail", "", "終わりの１秒再生(CTRL+-, +9)");
  acSecPlayTail->OnExecute = [this](TObject* s) { acSecPlayTailExecute(s); };
  // Only the left edge differs between these buttons: steps of 50 with a width of 48 leave a gap
  // of 2.
  auto editButton = [this](const char* name, int left, const char* caption, const char* hint) {
    TSpeedButton* b = NewControl<TSpeedButton>(this, tsEditPages, name, left, 132, 48, 24);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  // Their pictures say it (see FormCreate); without an icon theme the captions do.
  sbEditBack = editButton("sbEditBack", 404, "前へ", "前を再生（－キー）");
  sbEditBack->OnClick = [this](TObject* s) { sbEditBackClick(s); };
  sbEditNext = editButton("sbEditNext", 454, "次へ", "次を再生（＋キー）");
  sbEditNext->OnClick = [this](TObject* s) { sbEditNextClick(s); };
  sbPlay2 = editButton("sbPlay2", 504, "再生", "ここを再生（リターンキー）");
  sbPlay2->OnClick = [this](TObject* s) { sbPlay2Click(s); };
  mpPlay = act("mpPlay", "再生", "");
  mpPlay->OnExecute = [this](TObject* s) { mpPlayExecute(s); };
  // The skips have no caption of their own; their menu entries in the track list's menu say what
  // their hints say.
  acStep = act("acStep", "前にスキップ", "前にスキップ");
  acStep->OnExecute = [this](TObject* s) { acStepExecute(s); };
  acBack = act("acBack", "後ろにスキップ", "後ろにスキップ");
  acBack->OnExecute = [this](TObject* s) { acBackExecute(s); };
  acContinue = act("acContinue", "連続再生", "次の項目を連続再生");
  acContinue->OnExecute = [this](TObject*) { SetContinuousPlay(!ContinuousPlay); };

  sbRandom = NewControl<TSpeedButton>(this, pnMainCD, "sbRandom", 231, 58, 28, 22);
  sbRandom->SetCaption("ﾗﾝ");
  sbRandom->SetHint("ランダム再生");
  // A speed button with a group index latches when clicked. This one is alone in group 41, so
  // without AllowAllUp a second click could not release it.
  sbRandom->SetAllowAllUp(true);
  sbRandom->SetGroupIndex(41);
  // Goes by the form's flag, not by whether the button is down, so it agrees with acRandom, which
  // toggles the same flag.
  sbRandom->OnClick = [this](TObject*) { SetRandomPlay(!RandomPlay); };
  sbLoop = NewControl<TSpeedButton>(this, pnMainCD, "sbLoop", 261, 58, 28, 22);
  sbLoop->SetCaption("ﾙｰﾌﾟ");
  sbLoop->SetHint("ループ再生");
  sbLoop->SetAllowAllUp(true);
  sbLoop->SetGroupIndex(42);
  sbLoop->OnClick = [this](TObject*) { SetLoopPlay(!LoopPlay); };
  // Inside the time counter, which the monitor borrows with it.
  lbTrack = NewControl<TLabel>(this, pnTimeDoc, "lbTrack", 2, 3, 88, 16);
  lbTrack->SetCaption("[0] 00:00");

  // The time-edit panel: start and end of an item as track, minute, second and frame or ms.
  gbSetTiming = NewControl<TGroupBox>(this, tsFrame, "gbSetTiming", 8, 8, 300, 76);
  gbSetTiming->SetCaption("ﾘｱﾙﾄﾗｯｸ     分        秒      ﾌﾚｰﾑ/ﾐﾘ秒");
  cbStartTra = NewControl<TComboBox>(this, gbSetTiming, "cbStartTra", 8, 18, 60, 21);
  cbEndTra = NewControl<TComboBox>(this, gbSetTiming, "cbEndTra", 8, 44, 60, 21);
  // The drop-down list style allows a track to be picked but not typed.
  for (TComboBox* c : {cbStartTra, cbEndTra})
    c->SetStyle(csDropDownList);
  // The loop goes over the addresses of the members, so each new field lands in its own member.
  // The left edges come out as 74, 140 and 206.
  int left = 74;
  for (TSpinEdit** e : {&seStartMin, &seStartSec, &seStartFra}) {
    *e = NewControl<TSpinEdit>(this, gbSetTiming, "", left, 18, 60, 21);
    left += 66;
  }
  // Back to the first column, so that the end fields stand exactly under the start fields.
  left = 74;
  for (TSpinEdit** e : {&seEndMin, &seEndSec, &seEndFra}) {
    *e = NewControl<TSpinEdit>(this, gbSetTiming, "", left, 44, 60, 21);
    left += 66;
  }
  // The loops created the fields with empty names; each gets its own here.
  seStartMin->SetName("seStartMin");
  seStartSec->SetName("seStartSec");
  seStartFra->SetName("seStartFra");
  seEndMin->SetName("seEndMin");
  seEndSec->SetName("seEndSec");
  seEndFra->SetName("seEndFra");
  // Done before the change handlers are attached below, so filling in the zeros does not run them.
  for (TEdit* e : {seStartMin, seStartSec, seStartFra, seEndMin, seEndSec, seEndFra})
    e->SetText("0");
  seStartFra->SetHint("[Shift] ダブルクリックで ＋１０ [－１０]");
  seEndFra->SetHint("[Shift] ダブルクリックで ＋１０ [－１０]");
  cbStartTra->OnChange = [this](TObject* s) { cbStartTraChange(s); };
  cbEndTra->OnChange = [this](TObject* s) { cbEndTraChange(s); };
  seStartMin->OnChange = [this](TObject* s) { seStartMinChange(s); };
  seEndMin->OnChange = [this](TObject* s) { seEndMinChange(s); };
  seStartSec->OnChange = [this](TObject* s) { seStartSecChange(s); };
  seEndSec->OnChange = [this](TObject* s) { seEndSecChange(s); };
  // One method serves both frame fields: true stands for the start, false for the end. Of the
  // mouse data only the height of the click is passed on.
  seStartFra->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) {
    FrameFieldMouseDown(true, y);
  };
  seEndFra->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) {
    FrameFieldMouseDown(false, y);
  };

  acMask = act("acMask", "マスクの設定(&M)", "");
  acMask->OnExecute = [this](TObject* s) { acMaskExecute(s); };
  acShowChange = act("acShowChange", "", "");
  acShowChange->OnExecute = [this](TObject* s) { acShowChangeExecute(s); };
  acHowDemoOpen->SetCaption("使い方のデモンストレーション(&U)");
  acHowDemoOpen->OnExecute = [this](TObject* s) { acHowDemoOpenExecute(s); };

  // The play-source switches: the menu items show the item list, the buttons leave the panels.
  const struct {
    TMenuItem* item;
    unsigned char source;
  } switches[] = {{miCDTrack, 1}, {miCDPhrase, 2}, {miVTrack, 4}, {miMonitor, 5}};
  for (const auto& sw : switches) {
    // The handler needs its own copy: sw refers to an array that is gone once this function
    // returns, long before a click.
    const unsigned char source = sw.source;
    sw.item->OnClick = [this, source](TObject*) {
      // Sets the list's bit and keeps the others: a layout of 1 becomes 3. The close button of the
      // list clears the same bit again.
      SetPanelLayout(PanelLayout | 2);
      SetPlaySource(source);
    };
  }
  sbCDPhraseBtn->SetHint("CD・フレーズ再生モード");
  sbCDPhraseBtn->OnClick = [this](TObject*) { SetPlaySource(2); };
  sbVCDTrackBtn->SetHint("仮想トラック・字幕再生モード");
  sbVCDTrackBtn->OnClick = [this](TObject*) { SetPlaySource(4); };
  sbMonitorBtn->SetHint("再生順モニター");
  sbMonitorBtn->OnClick = [this](TObject*) { SetPlaySource(5); };

  acShowMain->SetCaption("メインテキストの表示切り替え(F9)");
  acShowMain->OnExecute = [this](TObject*) {
    // The monitor is looked up each time the action runs, not when it is wired, so it may be
    // created later or be absent.
    if (Monitor)
      Monitor->TogglePane(2);
  };
  acShowSub->SetCaption("サブテキストの表示切り替え(F10)");
  acShowSub->OnExecute = [this](TObject*) {
    if (Monitor)
      Monitor->TogglePane(4);
  };
  // The first or the last row of the list on the page shown.
  auto listOfPage = [this]() -> TListView* {
    // Any other page gives null, which the handlers below test before they touch a list.
    TTabSheet* page = pcPlayerList->ActivePage();
    return page == tsCDTrack     ? lvCDTrack
           : page == tsPhrSheet  ? lvPhrases
           : page == tsPlaySheet ? lvForPlay
           : page == tsVCDTrack  ? lvVCDTrack
                                 : nullptr;
  };
  acItemTop = act("acItemTop", "∧", "");
  // The helper is captured by value; a reference to this local would dangle by the time the action
  // runs.
  acItemTop->OnExecute = [listOfPage](TObject*) {
    if (TListView* lv = listOfPage(); lv && lv->Items()->Count() > 0)
      lv->Items()->Item(0)->MakeVisible(false);
  };
  acItemBottom = act("acItemBottom", "∨", "");
  acItemBottom->OnExecute = [listOfPage](TObject*) {
    if (TListView* lv = listOfPage(); lv && lv->Items()->Count() > 0)
      lv->Items()->Item(lv->Items()->Count() - 1)->MakeVisible(false);
  };
  // The list's own "last item" button does what its action does, whatever the action's state.
  sbItemBottom->OnClick = [this](TObject* s) { acItemBottom->OnExecute(s); };
  // The pane buttons beside the texts switch their panes; the auto-pause button its pause.
  sbShowMain->OnClick = [this](TObject*) { acShowMain->Execute(); };
  sbShowSub->OnClick = [this](TObject*) { acShowSub->Execute(); };
  sbAutoPause->OnClick = [this](TObject*) { acAutoPause->Execute(); };
  sbPlayerListClose->SetHint("この窓を閉じる");
  // Clears only the list's bit, so a layout of 3 becomes 1 and the options page stays open.
  sbPlayerListClose->OnClick = [this](TObject*) { SetPanelLayout(PanelLayout & ~2); };

  Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };

  // These three lists ask for the content of a row when they need it, so the handlers must be able
  // to answer for a row at any time.
  lvPhrases->OnData = [this](TObject* s, TListItem* i) { lvPhrasesData(s, i); };
  lvVCDTrack->OnData = [this](TObject* s, TListItem* i) { lvVCDTrackData(s, i); };
  lvCDTrack->OnData = [this](TObject* s, TListItem* i) { lvCDTrackData(s, i); };
  for (TListView* lv : {lvPhrases, lvVCDTrack, lvCDTrack, lvForPlay, lvTemp})
    lv->SetMultiSelect(true);
  lvForPlay->OnSelectItem = [this](TObject* s, TListItem* i, bool selected) {
    // The event also comes for a row that loses its selection. Such a row must not be shown as the
    // current one, but the counter call below runs in both cases.
    if (selected)
      lvForPlayData(s, i);
    KarutaCounterFollows();
    // The play order's counter follows its selection as the phrases' does.
    if (selected && Monitor && Monitor->IsMonitorVisible())
      Monitor->RefreshItemCounter();
  };
  lvPhrases->OnDblClick = [this](TObject*) {
    // A layout of 3 has both the options bit and the list bit set; a double click then does not
    // start playing.
    if (PanelLayout != 3)
      acPlay->Execute();
  };
  lvCDTrack->OnDblClick = [this](TObject*) { acPlay->Execute(); };
  lvVCDTrack->OnDblClick = [this](TObject*) { acPlay->Execute(); };
  // Calls the handler itself with the list as sender, where the lists above go through the action.
  lvForPlay->OnDblClick = [this](TObject* s) { acPlayExecute(s); };
  lvForPlay->OnChange = [this](TObject*, TListItem*, TItemChange) {
    // The flag is worked out afresh from the row count at each change, and the other bits of
    // DataState pass through unchanged.
    const unsigned short filled = lvForPlay->Items()->Count() > 0
                                      ? (DataState | dstPlayOrderFilled)
                                      : (DataState & ~dstPlayOrderFilled);
    SetDataState(filled);
  };

  cbContCnt->OnChange = [this](TObject* s) {
    if (s != cbContCnt)
      return;
    // Row 0 stands for playing once, so row 2 gives a count of 3.
    SetRepeatCount(cbContCnt->ItemIndex() + 1);
    // Gives up the focus.
    cbContCnt->SetEnabled(false);
    cbContCnt->SetEnabled(true);
  };
  cbContCnt->OnKeyPress = [this](TObject*, char& Key) {
    // A digit sets the count directly, '3' giving 3; 0 and other characters do nothing.
    if (Key >= '1' && Key <= '9')
      SetRepeatCount(Key - '0');
    // Clearing the key keeps the combo box from also acting on it and choosing a row by itself.
    Key = 0;
  };
  cbPlayInterval->OnChange = [this](TObject* s) {
    // With no row chosen the index is -1, which must not reach the object lookup below.
    if (s != cbPlayInterval || cbPlayInterval->ItemIndex() < 0)
      return;
    // The object slot holds the milliseconds themselves, not a pointer to an object, so it may be
    // cast but never followed or freed. SetPlayInterval searches the same slots for the value.
    SetPlayInterval(static_cast<int>(reinterpret_cast<std::intptr_t>(
        cbPlayInterval->Items()->Objects(cbPlayInterval->ItemIndex()))));
    // Choosing an interval while source 4 is active also moves the form to source 2, with play
    // mode 1 and tempo 1. Under other sources only the interval changes.
    if (PlaySource == 4) {
      SetPlaySource(2);
      if (Monitor)
        Monitor->SetPlayMode(1);
      SetTempo(1);
    }
  };

  // Without owner drawing the tab control would paint its tabs itself and not call OnDrawTab.
  tcTitles->SetOwnerDraw(true);
  tcTitles->OnChange = [this](TObject* s) { tcTitlesChange(s); };
  tcTitles->OnDrawTab = [this](TTabControl* c, int i, const TRect& r, bool active) {
    tcTitlesDrawTab(c, i, r, active);
  };
  acMakeWebDisc = NewAction(ActionList1, "acMakeWebDisc", "ウェブディスクを作る", 0, -1,
                            [this](TObject* s) { acMakeWebDiscExecute(s); });
  // It makes a web disc of the one title selected in the list: the list's own menu offers it.
  pmTitles->Items()->Add(NewMenuItem(this, "miMakeWebDisc", acMakeWebDisc));

  // Lets the form see each typed character before the focused control does. The key is handed on
  // by reference, so FormKeyPress can change what the control receives.
  SetKeyPreview(true);
  OnKeyPress = [this](TObject* s, char& Key) { FormKeyPress(s, Key); };
}
