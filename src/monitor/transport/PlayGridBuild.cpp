// TdlgMonitor: builds the transport's actions and buttons, the play-mode controls, the grid page
// and the item-list menu.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ExtraImage.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Creates the monitor's playback user interface in code: actions first, then the transport row,
// then the grid page with its memo, picture pane and phrase table. The order matters, because the
// later builders copy action pointers and read hints from them, so an action has to exist before
// the button that uses it. Controls are stored in the monitor's fields, and their events are
// lambdas capturing this, which forward to handlers or set a mode directly. The play-mode marker
// is the one piece with state of its own: PlayModeMarked remembers the button it last stood over,
// so that button's caption can be put back.
void TdlgMonitor::BuildPlayGrid()
{
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  // The field is taken by reference, so the call itself fills the monitor's member. An empty hint
  // is not set at all.
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       TNotifyEvent handler) {
    field = NewAction(ActionList1, name, caption, 0, -1, std::move(handler));
    if (hint && *hint)
      field->SetHint(hint);
  };
  action(acPause, "acPause", "ポーズ", "", run(&TdlgMonitor::acPauseExecute));
  action(acNext, "acNext", "つぎ", "", run(&TdlgMonitor::acNextExecute));
  action(acPrev, "acPrev", "まえ", "", run(&TdlgMonitor::acPrevExecute));
  action(acVolUp, "acVolUp", "音量ｱｯﾌﾟ", "", run(&TdlgMonitor::acVolUpExecute));
  action(acVolDown, "acVolDown", "音量ﾀﾞｳﾝ", "", run(&TdlgMonitor::acVolDownExecute));
  action(acMute, "acMute", "音を消す", "音を消す(F5)", run(&TdlgMonitor::acMuteExecute));
  action(acPlay, "acPlay", "ここ", "", run(&TdlgMonitor::acPlayExecute));
  action(acPlayOnce, "acPlayOnce", "一回再生", "選択している項目を１回だけ再生して停止する",
         run(&TdlgMonitor::acPlayOnceExecute));
  action(acPlayAuto, "acPlayAuto", "順に再生", "現在の項目から順に再生する",
         run(&TdlgMonitor::acPlayAutoExecute));
  action(acPlayRepeat, "acPlayRepeat", "繰り返し再生", "選択した項目を繰り返し再生",
         run(&TdlgMonitor::acPlayRepeatExecute));
  // The 3 here and the 4 below are the CurrentPlayMode values for which StringGrid1DblClick runs
  // these same two actions.
  action(acPlayVCD, "acPlayVCD", "連続演奏", "歌や物語をスムーズに連続してすべてを演奏する",
         [this](TObject*) { PlayVirtualTracks(3); });
  action(acPlayVCDPause, "acPlayVCDPause", "自動停止", "仮想ﾄﾗｯｸごとに一時停止しながら演奏する",
         [this](TObject*) { PlayVirtualTracks(4); });
  // Language numbers, as GridColumnShown reads them: 1 shows the phrase column, 0 the translation
  // column, 2 both side by side.
  action(acEnglish, "acEnglish", "英", "英文一覧表示", [this](TObject*) { SetListLanguage(1); });
  action(acJapanese, "acJapanese", "日", "和文一覧表示", [this](TObject*) { SetListLanguage(0); });
  action(acEngJap, "acEngJap", "日英", "英文和文並列表示",
         [this](TObject*) { SetListLanguage(2); });
  action(acShowMemo, "acShowMemo", "翻訳", "", [this](TObject*) { SetShowMemo(!ShowMemo); });
  acStop->SetVisible(false);
  // The timer moves the grid's selection along with playback. It is switched on by tsGlidListsShow
  // and off by tsGlidListsHide, so it works only for the visible page.
  tmGridLists->OnTimer = run(&TdlgMonitor::tmGridListsTimer);
  BuildTransportButtons();
  BuildGridPage();
}

void TdlgMonitor::BuildTransportButtons()
{
  // The transport's own row under the operation bar's first one, so that the two move together.
  pnBtnMonitor->SetHeight(pnBtnMonitor->Height() + 28);
  pnPlayButtons = NewControl<TPanel>(this, pnBtnMonitor, "pnPlayButtons", 0, 30, 803, 28);
  pnPlayButtons->SetAlign(alBottom);
  pnPlayButtons->SetCaption("");
  pnPlayButtons->SetBevelOuter(bvNone);
  int left = 4;
  // The captured left runs on from call to call: sbPlay at 4, sbReplay at 4 + 44 + 2 = 50, sbStop
  // at 50 + 64 + 2 = 116. The order of the calls is therefore the order on screen.
  auto button = [this, &left](TSpeedButton*& field, const char* name, const char* caption,
                              TAction* action, int width) {
    field = NewControl<TSpeedButton>(this, pnPlayButtons, name, left, 2, width, 24);
    if (action) {
      field->SetAction(action);
      field->SetHint(action->Hint());
    }
    // Set after the action, so that the caption passed in has the last word over the action's own.
    field->SetCaption(caption);
    left += width + 2;
  };
  button(sbPlay, "sbPlay", "ここ", acPlay, 44);
  button(sbReplay, "sbReplay", "もう一度", acReplay, 64);
  button(sbStop, "sbStop", "停止", acStop, 44);
  button(sbPause, "sbPause", "ポーズ", acPause, 44);
  // Hidden buttons have already taken their place in left, so sbPrev is created at 208 whether or
  // not these two show.
  sbPause->SetVisible(false);
  sbStop->SetVisible(false);
  button(sbPrev, "sbPrev", "まえ", acPrev, 44);
  // The marker of the play mode stands over the button group in use.
  lbPlayMode = NewControl<TLabel>(this, pnPlayButtons, "lbPlayMode", 4, 2, 10, 10);
  lbPlayMode->SetCaption("◆");
  lbPlayMode->SetTransparent(true);
  // The play-back button's action belongs to the exercises, made after this.
  button(sbPlayBackward, "sbPlayBackward", "もどる", nullptr, 44);
  // acPlayBackward is read at the click, not when the lambda is made, so it may be created later;
  // until then a click does nothing.
  sbPlayBackward->OnClick = [this](TObject*) {
    if (acPlayBackward)
      acPlayBackward->Execute();
  };
  button(sbPlayForward, "sbPlayForward", "すすむ", acPlayForward, 44);
  button(sb3Beats, "sb3Beats", "３", nullptr, 24);
  sb3Beats->SetHint("スリービート再生： 同じフレーズを３回連続して再生する");
  // A non-zero group makes the button stay down when clicked, and AllowAllUp lets a second click
  // release it, which turns it into a switch.
  sb3Beats->SetGroupIndex(7);
  sb3Beats->SetAllowAllUp(true);
  sb3Beats->OnClick = [this](TObject* s) { sb3BeatsClick(s); };
  // 「とぶ」: from the top of the title again.
  button(sbPlayGoToTop, "sbPlayGoToTop", "とぶ", nullptr, 44);
  button(sbPlayItemList, "sbPlayItemList", "▼", nullptr, 20);
  sbPlayItemList->SetHint("項目一覧");
  sbPlayItemList->OnClick = [this](TObject* s) { sbPlayItemListClick(s); };
  button(sbPlayVTrackList, "sbPlayVTrackList", "▼", nullptr, 20);
  sbPlayVTrackList->SetVisible(false);
  // Both list buttons open the same pmItemList; pmItemListPopup looks at which control raised it
  // to choose between virtual tracks and items.
  sbPlayVTrackList->OnClick = [this](TObject* s) { sbPlayVTrackListClick(s); };
  // The auto-pause switch; its action belongs to the exercises, made after this.
  button(sbAutoPause, "sbAutoPause", "ｵｰﾄﾎﾟｰｽﾞ", nullptr, 64);
  sbAutoPause->SetGroupIndex(9);
  sbAutoPause->SetAllowAllUp(true);
  pmItemList = new TPopupMenu(this);
  pmItemList->SetName("pmItemList");
  pmItemList->OnPopup = [this](TObject* s) { pmItemListPopup(s); };
  PlacePlayModeMarker(sbPlay);
}

void TdlgMonitor::PlacePlayModeMarker(TSpeedButton* Over)
{
  if (!lbPlayMode || !Over)
    return;
  lbPlayMode->SetTop(2);
  lbPlayMode->SetLeft(Over->Left());
  lbPlayMode->BringToFront();
  // Only a different button gets its centred caption back here; the current one is laid out afresh
  // below.
  if (PlayModeMarked && PlayModeMarked != Over)
    PlayModeMarked->SetMargin(-1);
  PlayModeMarked = Over;
  // The marker stands over the corner where the button's glyph would be; the button has none,
  // so its caption, centred, would begin under the marker: it begins right of it instead. A
  // button on another bar keeps its caption where it is.
  Over->SetMargin(-1);
  if (Over->Parent() != lbPlayMode->Parent())
    return;
  TRect glyph, centred, flush;
  Over->LayoutRects(glyph, centred);
  // The caption is measured twice, centred with margin -1 and then at margin 0, to learn where it
  // starts in each case.
  Over->SetMargin(0);
  Over->LayoutRects(glyph, flush);
  const int markerRight = lbPlayMode->Left() + lbPlayMode->Width() - Over->Left();
  // If the centred caption already clears the marker, it stays centred. Otherwise the margin is
  // the marker's right edge less the caption's start at margin 0: with a marker 10 wide, a centred
  // start of 6 and a flush start of 3, the margin becomes 7 and the caption starts at 10.
  Over->SetMargin(centred.Left >= markerRight ? -1 : markerRight - flush.Left);
}

void TdlgMonitor::BuildGridPage()
{
  tsGlidLists = NewTabSheet(this, pcTopMonitor, "tsGlidLists", "");
  tsGlidLists->SetTabVisible(false);
  // Show and hide work as a pair: showing moves a video into the picture pane and saves the tempo,
  // hiding moves it back and restores the tempo unless the monitor itself is closing.
  tsGlidLists->OnShow = [this](TObject* s) { tsGlidListsShow(s); };
  tsGlidLists->OnHide = [this](TObject* s) { tsGlidListsHide(s); };

  pnGridMemo = NewControl<TPanel>(this, tsGlidLists, "pnGridMemo", 0, 380, 795, 120);
  pnGridMemo->SetAlign(alBottom);
  pnGridMemo->SetCaption("");
  pnGridImage = NewControl<TPanel>(this, pnGridMemo, "pnGridImage", 635, 0, 160, 120);
  pnGridImage->SetAlign(alRight);
  pnGridImage->SetCaption("");
  // GridImage exists before this method runs; it is only moved into the new panel.
  GridImage->SetParent(pnGridImage);
  GridImage->SetAlign(alClient);
  // The buttons and the memo share the column beside the picture, which takes the panel's whole
  // height: a video shown there is given the panel's height as its own.
  TPanel* text = NewControl<TPanel>(this, pnGridMemo, "pnGridText", 0, 0, 635, 120);
  text->SetAlign(alClient);
  text->SetBevelOuter(bvNone);
  text->SetCaption("");
  TPanel* bar = NewControl<TPanel>(this, text, "pnGridButtons", 0, 0, 635, 28);
  bar->SetAlign(alTop);
  bar->SetCaption("");
  mmGrid = NewControl<TMemo>(this, text, "mmGrid", 0, 28, 635, 92);
  mmGrid->SetAlign(alClient);
  mmGrid->SetReadOnly(true);

  int left = 4;
  auto button = [this, bar, &left](TSpeedButton*& field, const char* name, const char* caption,
                                   int width) {
    field = NewControl<TSpeedButton>(this, bar, name, left, 2, width, 24);
    field->SetCaption(caption);
    left += width + 2;
  };
  button(sbPops, "sbPops", "ポップ体", 60);
  // The number is an index into the font table of SetGridFont, which also gives the grid's font to
  // mmGrid.
  sbPops->OnClick = [this](TObject*) { SetGridFont(0); };
  button(sbMincho, "sbMincho", "明朝", 44);
  sbMincho->OnClick = [this](TObject*) { SetGridFont(1); };
  button(sbGothic, "sbGothic", "ゴチック", 60);
  sbGothic->OnClick = [this](TObject*) { SetGridFont(2); };
  left += 8;
  // The table holds the addresses of the button fields, so the loop can assign them, but copies of
  // the action pointers, which must be set by now.
  const struct {
    TSpeedButton** field;
    const char* name;
    TAction* action;
    int width;  // the picture and a caption of one or two characters
  } languages[] = {{&sbEnglish, "sbEnglish", acEnglish, 40},
                   {&sbJapanese, "sbJapanese", acJapanese, 40},
                   {&sbEngJap, "sbEngJap", acEngJap, 48},
                   {&sbShowMemo, "sbShowMemo", acShowMemo, 48}};
  // The three languages share group 8, so pressing one releases the others; the memo switch has
  // group 9 and is independent of them.
  for (const auto& l : languages) {
    // The caption is left empty here and the action linked afterwards, the reverse of the
    // transport row, so the action supplies the text.
    button(*l.field, l.name, "", l.width);
    (*l.field)->SetAction(l.action);
    (*l.field)->SetHint(l.action->Hint());
    (*l.field)->SetGroupIndex(l.field == &sbShowMemo ? 9 : 8);
    (*l.field)->SetAllowAllUp(true);
  }
  left += 8;
  bnSearchList = NewControl<TButton>(this, bar, "bnSearchList", left, 2, 48, 24);
  bnSearchList->SetCaption("検索");
  bnSearchList->OnClick = [this](TObject* s) { bnSearchListClick(s); };
  bnSearchListNext = NewControl<TButton>(this, bar, "bnSearchListNext", left + 50, 2, 24, 24);
  bnSearchListNext->SetCaption("↓");
  bnSearchListNext->OnClick = [this](TObject* s) { bnSearchListNextClick(s); };
  bnSearchListBack = NewControl<TButton>(this, bar, "bnSearchListBack", left + 76, 2, 24, 24);
  bnSearchListBack->SetCaption("↑");
  // The handler passes its sender on to bnSearchListNextClick, which searches backward only when
  // the sender is this button.
  bnSearchListBack->OnClick = [this](TObject* s) { bnSearchListBackClick(s); };
  // The arrows stay hidden until bnSearchListClick has a selected result, when
  // ShowGridSearchArrows reveals them.
  bnSearchListNext->SetVisible(false);
  bnSearchListBack->SetVisible(false);

  StringGrid1 = NewControl<TStringGrid>(this, tsGlidLists, "StringGrid1", 0, 0, 795, 380);
  StringGrid1->SetAlign(alClient);
  // Columns are the row number, the phrase, its translation or comment, and the picture name. The
  // last is storage only: UpdateGridColumns gives it no width.
  StringGrid1->SetColCount(4);
  StringGrid1->SetRowCount(1);
  // Without a header row, grid row r is entry r, with no offset to correct for.
  StringGrid1->SetFixedRows(0);
  StringGrid1->SetFixedCols(1);
  StringGrid1->SetColWidths(0, 40);
  // Just a starting height: MeasureGridTextCell raises a row to fit its wrapped text.
  StringGrid1->SetDefaultRowHeight(28);
  StringGrid1->SetScrollBars(ssVertical);
  StringGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goRangeSelect | goRowSelect);
  StringGrid1->Font()->SetSize(14);
  StringGrid1->OnDrawCell = [this](TObject* s, int c, int r, const TRect& rect, unsigned state) {
    StringGrid1DrawCell(s, c, r, rect, state);
  };
  StringGrid1->OnMeasureRow = [this](TObject* s, int r) { StringGrid1MeasureRow(s, r); };
  StringGrid1->OnSelectCell = [this](TObject*, int, int r, bool&) { SelectGridRow(r); };
  StringGrid1->OnClick = [this](TObject* s) { StringGrid1Click(s); };
  StringGrid1->OnDblClick = [this](TObject* s) { StringGrid1DblClick(s); };
  // A scroll by the user can stop playback when the playing row leaves the middle of the view;
  // scrolls made by SelectGridRow are exempt through GridFollowScroll.
  StringGrid1->OnTopLeftChanged = [this](TObject* s) { StringGrid1TopLeftChanged(s); };
  // New widths change the wrapping, so UpdateGridColumns also discards the cached row heights.
  StringGrid1->OnResize = [this](TObject*) { UpdateGridColumns(); };
  // No layout has the number -1, so the next call cannot take its early return for an unchanged
  // language and does set the column widths.
  ListLanguage = -1;
  SetListLanguage(1);
  SetGridFont(2);
}
