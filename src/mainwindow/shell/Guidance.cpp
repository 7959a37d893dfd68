// TForm1: the telop line: the hint of the control under the mouse, else after a pause the
// scrolling guidance that fits the state of drive, disc, player and title; and the about box.
#include "mainwindow/PlayU.h"

#include "foundation/controls/PointHelp.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFGuard.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The ticker's state for the whole run: the blank margin, measured once against the line's
// width, and where the scroll stands.
struct TTicker {
  // Starting width in blanks. ScrollGuidance only ever widens it, until this many spaces are at
  // least as wide as the line.
  int margin = 50;
  // Counts characters of the framed text, blanks included, and not pixels.
  int offset = 0;
  bool measureOnce = true;
  // Held by tmMessageTimer through its guard, so that a tick arriving while another is still at
  // work returns at once.
  bool running = false;
};
// Shared by tmMessageTimer, ScrollGuidance and ResetGuidanceTicker; it lives outside the form, so
// a new form would go on with the old state unless it is reset.
TTicker g_ticker;

// Begins with two blanks because it is appended straight after other text, such as the playing
// mode or a title hint.
const char* const kKeyGuide =
    "  ●キー入力で演奏の操作ができます： 次を再生：[＋]キー、  もう一度ここを再生：[Enter]キー、  "
    "前を再生：[－]キー、 一時停止：[スペース]キー";
const char* const kTrackGuide =
    "  "
    "◆仮想ディスクのトラックを再生するには、[トラック]ボタンをマウスで左クリックしてトラックを選択"
    "します。  ";

// At most count whole characters of the text from the 1-based character position on.
AnsiString CharsFrom(const AnsiString& text, int from, int count)
{
  // i is a byte index while from and count are in characters. Stepping by CharLengthAt keeps a
  // double-byte character whole; cutting by bytes could start the line in the middle of one. With
  // from = 3 two characters are skipped, and a start past the end gives an empty string.
  std::size_t i = 0;
  for (int c = 1; c < from && i < text.size(); ++c)
    i += CharLengthAt(text, i);
  std::size_t end = i;
  for (int c = 0; c < count && end < text.size(); ++c)
    end += CharLengthAt(text, end);
  return text.substr(i, end - i);
}

// Panels that keep their own menus.
bool KeepsOwnMenu(const AnsiString& name)
{
  // BindControlHints gives pmMain to panels that are not named here, so a panel with a popup menu
  // of its own has to be added to this list or its menu is replaced.
  for (const char* n : {"pnTimeEdit", "pnLVTitles", "pnPlayList", "pnControl", "pnTitles",
                        "pnSelTitles", "pnEditPages", "pnPhraseText"})
    if (name == n)
      return true;
  return false;
}

// The hint line's font: its usual size, or smaller for a hint that would run past the line's
// end (the line is one label on a fixed panel).
constexpr int kTelopFontSize = 12;
constexpr int kTelopLeastFontSize = 8;

// Measures on a scratch bitmap, so the label itself is not changed while sizes are tried. Sizes 12
// down to 9 are tested for fit; 8 is taken without a test, and a hint too long even for that runs
// past the end.
void FitTelopFont(TLabel* telop, const AnsiString& text)
{
  // The right margin is taken to equal the left one: a parent 400 wide with the label at 10 leaves
  // 380. Without a parent the label's own width counts.
  const int room = telop->Parent() ? telop->Parent()->ClientWidth() - 2 * telop->Left() : telop->Width();
  TBitmap measure;
  measure.SetSize(1, 1);
  int size = kTelopFontSize;
  for (; size > kTelopLeastFontSize; --size) {
    measure.Canvas()->SetFont(telop->Font());
    measure.Canvas()->Font()->SetSize(size);
    if (measure.Canvas()->TextWidth(text) <= room)
      break;
  }
  // Setting the font only on a real change spares the label a needless repaint while the mouse
  // moves.
  if (telop->Font()->Size() != size)
    telop->Font()->SetSize(size);
}

}  // namespace

// Walks the control tree depth first and routes mouse moves to ShowControlHint. Any OnMouseMove
// handler set earlier on these controls is replaced, so controls that need their own must be bound
// after this call or be left out as imFreq is.
void TForm1::BindControlHints(TControl* Control)
{
  if (auto* win = dynamic_cast<TWinControl*>(Control))
    for (int i = 0; i < win->ControlCount(); ++i)
      BindControlHints(win->Controls(i));
  auto hint = [this](TObject* s, TShiftState shift, int x, int y) {
    ShowControlHint(s, shift, x, y);
  };
  // The buttons are reached through the bar's own button list, and the bar takes the handler too,
  // for the space between them.
  if (auto* bar = dynamic_cast<TToolBar*>(Control)) {
    for (int i = 0; i < bar->ButtonCount(); ++i)
      bar->Buttons(i)->OnMouseMove = hint;
    bar->OnMouseMove = hint;
  } else if (auto* panel = dynamic_cast<TPanel*>(Control)) {
    panel->OnMouseMove = hint;
    if (!KeepsOwnMenu(panel->Name()))
      panel->SetPopupMenu(pmMain);
  } else if (dynamic_cast<TSpeedButton*>(Control) || dynamic_cast<TButton*>(Control) ||
             dynamic_cast<TStaticText*>(Control) || dynamic_cast<TCheckBox*>(Control) ||
             dynamic_cast<TTabSheet*>(Control) ||
             (dynamic_cast<TImage*>(Control) && Control->Name() != "imFreq")) {
    Control->OnMouseMove = hint;
  }
  // Applies to every control visited, also those given no handler: the hint text belongs on the
  // telop line and not in a pop-up window as well.
  Control->SetShowHint(false);
}

void TForm1::ShowControlHint(TObject* Sender, TShiftState, int X, int)
{
  auto* control = dynamic_cast<TControl*>(Sender);
  if (!control)
    return;
  // The wave picture has three zones, so its hint and cursor are set anew on each move. At a width
  // of 200, X from 0 to 8 is the left zone, 191 and up the right one, and the rest has neither
  // hint nor special cursor.
  if (control->Name() == "imDispWave") {
    if (X < 9) {
      control->SetHint("大きく左に 1/4 移動");
      control->SetCursor(crSizeAll);
    } else if (X > control->Width() - 10) {
      control->SetHint("大きく右に 1/4 移動");
      control->SetCursor(crSizeAll);
    } else {
      control->SetHint("");
      control->SetCursor(crDefault);
    }
  }
  // Tested only after the zones above, so the wave picture's cursor still changes when the hint
  // line is off.
  if (!HintLineOn)
    return;
  AnsiString text = control->Hint();
  // This action's hint depends on the rgShowAndPlay choice, so the text is made here and the
  // control's own hint is ignored.
  if (control->Action() && control->Action() == acShowMonitor)
    text = rgShowAndPlay->ItemIndex() == 1
               ? "再生画面を表示／シフトキーを押しながらクリックで、表示と同時に再生"
               : "画面を表示して再生／シフトキーを押しながらクリックで、画面表示だけ";
  // Mouse moves come in quick succession; only a changed text touches the line. ShowGuidance(0)
  // must come first, because it blanks the caption as well as starting the pause over.
  if (lbTelop->Caption() != text) {
    ShowGuidance(0);
    FitTelopFont(lbTelop, text);
    lbTelop->SetCaption(text);
  }
}

// One tick adds the timer's interval to the idle time and lets ShowGuidance decide whether the
// pause is over. With an interval of 500 and a GuidanceInterval of 5000, the tenth tick after a
// reset is the first to show guidance.
void TForm1::tmMessageTimer(TObject*)
{
  if (!Active())
    return;
  TReentryGuard guard(g_ticker.running);
  if (!guard)
    return;
  // Stopped during the work and started again at the end, so that a slow step does not let ticks
  // pile up.
  tmMessage->SetEnabled(false);
  const bool busyPlayer = MainPlayer && MainPlayer->DeviceID() != 0 &&
                          (MainPlayer->Mode() == mpPlaying || MainPlayer->Mode() == mpRecording);
  // Choice 0 of rgShowHint means guidance is wanted. A busy disc is reported even when it is not,
  // but nothing is shown while the player plays or records.
  if ((rgShowHint->ItemIndex() == 0 || DiscBusy) && !busyPlayer) {
    ShowGuidance(GuidanceTime + tmMessage->Interval());
    // Once the pause is over ShowGuidance has already moved the text one step, so this second call
    // makes it two characters a tick. While the disc is busy GuidanceText is empty here and
    // nothing scrolls.
    if (!GuidanceText.empty())
      ScrollGuidance(GuidanceText);
  }
  tmMessage->SetEnabled(true);
}

// Builds one part that fits the present state and then adds three closing hints that fit any
// state, so the result is never empty. It is composed again on each tick past the pause; a changed
// state gives a different text, which makes ScrollGuidance start from the beginning.
AnsiString TForm1::ComposeGuidance()
{
  AnsiString text;
  const int state = SelectedDriveState();
  switch (state) {
  case dsNone: {
    bool anyVirtual = false;
    // Each entry of the drive box carries its drive state as an integer in the object pointer,
    // hence the cast.
    for (int i = 0; i < cbCDDrives->Items()->Count(); ++i)
      if (reinterpret_cast<std::intptr_t>(cbCDDrives->Items()->Objects(i)) == dsVirtualCD)
        anyVirtual = true;
    if (cbCDDrives->Items()->Count() == 0)
      text = " ●このパソコンにはＣＤドライブがありません。  ";
    else if (!anyVirtual)
      text = " ●再生するＣＤがありません。  "
             "クオディスクをドライブに入れるか、タイトル（Netdisc）をネットからダウンロードしてイン"
             "ストールし"
             "てください。";
    else
      text = " ●ＣＤを入れるか、  仮想ＣＤを選択しましょう。   "
             "▲他のアプリケーションがこのディスクにアクセスしていて使えないこともあります。 "
             "そのときは、そのアプリを閉じてください。 ";
    break;
  }
  case dsAudioCD:
  case dsQuodisc:
  case dsVirtualCD: {
    const bool playerOpen = MainPlayer && MainPlayer->DeviceID() != 0;
    const TMediaType media = MainPlayer ? MainPlayer->MediaType() : mtNone;
    const bool stopped = !playerOpen || MainPlayer->Mode() == mpStopped;
    // The branches go from the most specific to the most general: an open title list wins over the
    // player's state, and that wins over an open title.
    if (pnControl->Visible() && pcControl->ActivePage() == tsTitleList) {
      text =
          " ●再生したいタイトルをマウスの左クリックで選択し、タイトルリスト窓の上部にある、[再生] "
          "ボタンをクリックすると再生がはじまります。   ●[ひらく] "
          "ボタンをクリックするとメニューが開きます。   "
          "●再生するタイトルの上で左ダブルクリックすると、再生がはじまります。 ";
    } else if ((media != mtQuodisc && media != mtVirtualCD && !stopped) ||
               !(DataState & dstDiscRead)) {
      text = state == dsAudioCD
                 ? " ●プレーヤーは、CD の読み込みに失敗しました。  "
                   "ＣＤドライブを選択しなおすか、ＣＤトレイを手動で出し入れしてみましょう。"
                 : " ●[ディスク] ボタンをクリックして、ＣＤを選択しましょう。 ";
      // An open player's mode replaces the disc message just chosen. A mode without a case, such
      // as mpStopped, leaves that message standing.
      if (playerOpen) {
        switch (MainPlayer->Mode()) {
        case mpNotReady:
          text = "準備中";
          break;
        case mpPlaying:
          text = AnsiString("再生中") + kKeyGuide;
          break;
        case mpRecording:
          text = "録音中";
          break;
        case mpSeeking:
          text = "検索中";
          break;
        case mpPaused:
          text = "一時停止";
          break;
        case mpOpen:
          text = "オープン";
          break;
        default:
          break;
        }
      }
    } else if (DataState & dstTitleOpen) {
      text = AnsiString(
                 " ●[メニュー] ボタンでいろんな再生モードや学習機能、ゲームが利用できます。  ● "
                 "タイトルを選択するには [もくじ] ボタンをクリックします。 ● ＣＤを交換するのは "
                 "[ディスク] ボタンです。 ") +
             "  ◆「メニュー」ボタンから再生すると、再生画面が開きます。 "
             "このときに、音を出したくないときには、シフトキーを押しながらクリックするか、パネル左"
             "上隅に"
             "ある犬の顔の「システム関連メニュー」ボタンをマウスで左クリックし、メニューから、「オ"
             "プション／"
             "画面表示と同時に再生を [はじめない] 」を選択します。 " +
             kKeyGuide + kTrackGuide;
    } else {
      text = lvTitles->Items()->Count() == 0
                 ? "  ◆この仮想ディスクに対応したタイトルはありません。"
                 : " ●タイトルを選択しましょう。 "
                   "「もくじ」ぼたんをマウスで左クリックすると、タイトル選択窓が開き"
                   "ます。 ";
      // The track guide goes in front and the key guide behind, also when the list has no titles.
      text = kTrackGuide + text + kKeyGuide;
    }
    break;
  }
  case dsOtherCD:
    text = " ●現在のドライブにあるＣＤは、音声（音楽）ＣＤ、クオディスク ではありません。 "
           "ＣＤを入れ替えましょう";
    break;
  // A state without a case contributes nothing, and only the closing hints below are shown.
  default:
    break;
  }
  text +=
      "  "
      "◆プレーヤーのイメージを変えたいときには、パネル左上隅にある犬の顔の「システム関連メニュー」"
      "ボタンをマウスで左クリックし、メニューから、「パネルイメージの変更」を選択します。 ";
  text += "  ◆[ESC]キーを押すと、再生が停止したり、開いている窓が閉じたりします。";
  text +=
      "  "
      "◆このメッセージの表示を止めたいときには、パネル左上隅にある犬の顔の「システム関連メニュー」"
      "ボタンをマウスで左クリックし、メニューから、「オプション／操作ガイド／表示しない」を選択しま"
      "す。 ";
  return text;
}

// Time is the idle time so far, in milliseconds, and is kept for the next tick to add to. Zero and
// the largest unsigned value are requests and not times.
void TForm1::ShowGuidance(unsigned Time)
{
  GuidanceTime = Time;
  if (DiscBusy) {
    // The first call with a busy disc only takes the guidance away; the next ones, finding it
    // empty, show the state.
    if (!GuidanceText.empty()) {
      GuidanceText.clear();
      lbTelop->SetCaption("");
    } else if (Active()) {
      // Indexed by drive state, so the entries must follow the order of the ds constants and reach
      // up to dsOtherCD; the test below keeps other values out.
      static const char* const names[] = {"dsNone",      "dsAudioCD", "読み込み中",
                                          "dsVirtualCD", "",          "dsOtherCD"};
      const int state = SelectedDriveState();
      if (state >= 0 && state <= dsOtherCD)
        lbTelop->SetCaption(names[state]);
    }
    return;
  }
  if (Time == 0) {
    GuidanceText.clear();
    lbTelop->SetCaption("");
    return;
  }
  // A request to skip the pause: the time is put just past the limit, so the next tick that shows
  // guidance does so at once. Nothing is drawn here.
  if (Time == 4294967295u) {
    GuidanceTime = static_cast<unsigned>(GuidanceInterval) + 1;
    return;
  }
  if (Time < static_cast<unsigned>(GuidanceInterval))
    return;
  const AnsiString text = ComposeGuidance();
  if (!text.empty())
    ScrollGuidance(text);
}

// Moves the ticker one character on, or starts it over when the text differs from the one showing.
// The same text must therefore be passed again for it to scroll.
void TForm1::ScrollGuidance(const AnsiString& Text)
{
  const std::uint32_t start = GetTickCount();
  TCanvas* canvas = Canvas();
  // Adds one blank at a time until the margin fills the label, so that the text enters from the
  // right edge on an empty line.
  if (g_ticker.measureOnce)
    while (canvas->TextWidth(AnsiString(static_cast<std::size_t>(g_ticker.margin), ' ')) <
           lbTelop->Width())
      ++g_ticker.margin;
  const AnsiString blanks(static_cast<std::size_t>(g_ticker.margin), ' ');
  const AnsiString framed = blanks + Text + blanks;
  // Offset 0 for a new text and 1 on the next call show the same picture, since the position is
  // raised to at least 1 below.
  if (Text != GuidanceText) {
    g_ticker.offset = 0;
    GuidanceText = Text;
  } else {
    ++g_ticker.offset;
    // The framed text's width in pixels against a count of characters, as the ticker always did:
    // the line stays empty for a while after the text before it starts again.
    if (canvas->TextWidth(framed) < g_ticker.offset)
      g_ticker.offset = 1;
  }
  // The ticker runs through the line at its usual size.
  if (lbTelop->Font()->Size() != kTelopFontSize)
    lbTelop->Font()->SetSize(kTelopFontSize);
  lbTelop->SetCaption(CharsFrom(framed, std::max(1, g_ticker.offset), 200));
  // Fits the timer to the speed of this machine: a step that took 30 ms gives an interval of 600,
  // and a quick one the minimum of 400. Done once, and only while the timer is enabled.
  if (g_ticker.measureOnce && tmMessage->Enabled()) {
    const unsigned spent = GetTickCount() - start;
    tmMessage->SetInterval(std::max(400u, spent * 20));
    g_ticker.measureOnce = false;
  }
}

void TForm1::ResetGuidanceTicker()
{
  // The margin falls back to 50 blanks and is measured again at the next step, as needed when the
  // line's width has changed.
  g_ticker = TTicker();
}

void TForm1::FormDeactivate(TObject*)
{
  // No guidance runs behind another window; the timer has to be enabled again elsewhere when the
  // form returns.
  tmMessage->SetEnabled(false);
  if (PointHelp)
    PointHelp->SetActive(false);
}

void TForm1::miAboutClick(TObject*)
{
  ReadVersionTexts();
  // __DATE__ is the day this source file was compiled, so a build that leaves this file alone
  // keeps the older date.
  MyMessageDlg(PlayerProductName + "\r\n\r\n" + PlayerCompany + "\r\n\r\nVersion " + PlayerVersion +
                   "\r\n\r\n" + __DATE__ + "\r\n\r\n" + Application->ExeName(),
               mtCustom, TMsgDlgButtons() << mbOK);
}
