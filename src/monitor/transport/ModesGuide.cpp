// TdlgMonitor: the guidance line: what each view tells the learner to do next, the scrolling
// telop with its timer, the notices other parts put there and the hints of hovered controls.
#include "monitor/dlgMonitorU.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The pieces the guidance texts are made of.
const char* const B = "  ◆ ";
const char* const E = ".     ";
const char* const kEnter = "エンター [ Enter ] キー（リターンキー）";
const char* const kShiftEnterHead = "シフト [ Shift ] キーを押しながら、";
const char* const kNextStep = "次に進みましょう";
const char* const kCloseEsc = "この再生窓を閉じるには、エスケープ [ Esc ] キー";
const char* const kReplayTop =
    "もう一度はじめから現在のタイトルを再生するには「とぶ」ボタンをクリックします";
const char* const kListenWrite = "流れる音声をよく聞き取って、書き取りましょう";
const char* const kToEnglish = "下の文を読んで英語に直しましょう";
const char* const kClickWords = "下にある語彙をマウスで左クリックした順に単語が空所に入力されます";

AnsiString ShiftEnter()
{
  return AnsiString(kShiftEnterHead) + kEnter;
}

AnsiString Next()
{
  return AnsiString(B) + kNextStep + "次に進むには、" + ShiftEnter();
}

bool In(int m, std::initializer_list<std::pair<int, int>> runs)
{
  for (const auto& r : runs)
    if (m >= r.first && m <= r.second)
      return true;
  return false;
}

// What the exercise asks for before an answer is given, by usage mode; the first rule that
// names the mode wins.
AnsiString ExerciseTask(int u)
{
  if (u == 6 || u == 40)
    return kListenWrite;
  if (u == 32 || u == 44)
    return kClickWords;
  if (u == 42)
    return "文に合うように、下の単語リストを順にクリックしましょう";
  if (u == 43 || u == 66)
    return "流れる音声をよく聞き取って、下の単語リストを順にクリックしましょう";
  if (u == 8)
    return AnsiString("下の文に合うように、英語を並び替えましょう") + E + B + kClickWords;
  if (u == 9)
    return "下の文に合うように、単語をひとつだけ下線部に書き入れましょう"
           "書き込んだ後に下線がそのまま残っても判定には影響しません";
  if (u == 49)
    return "空所にもっとも適切な文字を入力しましょう";
  if (In(u, {{21, 26}, {63, 63}}))
    return "下の文に合うように、単語をひとつだけ選択しましょう";
  if (In(u, {{10, 10}, {41, 41}, {54, 54}}))
    return "最適と思う記号を選択しましょう";
  if (In(u, {{20, 20}, {27, 27}, {29, 31}, {33, 35}, {48, 48}, {67, 67}}))
    return "最適と思う項目をマウスでクリックしましょう";
  if (In(u, {{28, 28}, {36, 37}, {39, 39}}))
    return "最適と思う的をマウスでクリックしましょう";
  if (u == 58)
    return "中央で横に並んだカードが音声と一致しているときは「true」ボタンを、そうでないときは「"
           "false」ボタンをクリックしましょう";
  if (u == 38)
    return "最適な順番でアルファベットをクリックしましょう";
  if (u == 45)
    return "最適な順番でキーを押下しましょう";
  return kToEnglish;
}

// Whole characters from the 1-based character position on, at most maxBytes bytes: a double-byte
// character is never cut.
AnsiString CharsFrom(const AnsiString& text, int from, std::size_t maxBytes)
{
  std::size_t i = 0;
  for (int c = 1; c < from && i < text.size(); ++c)
    i += IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  std::size_t end = i;
  while (end < text.size()) {
    const std::size_t step = IsLeadByte(text[end]) && end + 1 < text.size() ? 2 : 1;
    if (end + step - i > maxBytes)
      break;
    end += step;
  }
  return text.substr(i, end - i);
}

int CharCount(const AnsiString& text)
{
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++n)
    i += IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
  return n;
}

// The 1-based character positions of the first and the last character that is not a blank; 0
// and 0 for a text of blanks only.
void NonBlankSpan(const AnsiString& text, int& first, int& last)
{
  first = last = 0;
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t step = IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
    ++n;
    if (step == 2 || text[i] != ' ') {
      if (first == 0)
        first = n;
      last = n;
    }
    i += step;
  }
}

// The bytes of the padded line the telop label shows.
constexpr std::size_t kTelopBytes = 200;

bool Shows(const TControl* c)
{
  return c && c->Visible();
}

}  // namespace

TdlgMonitor::TGuideGroup TdlgMonitor::GuideGroupOf(int Mode)
{
  if (Mode == moMonitor || Mode == moGridLists)
    return ggPlay;
  if (Mode < 4 || Mode > 52 || Mode == 15)
    return ggNone;
  if (In(Mode, {{24, 26}, {28, 31}, {37, 37}, {41, 41}, {47, 48}, {52, 52}}))
    return ggChoose;
  if (In(Mode, {{11, 14}, {45, 46}}))
    return ggTranslate;
  if (In(Mode, {{8, 10}, {27, 27}, {43, 44}}))
    return ggListen;
  return ggExercise;
}

bool TdlgMonitor::MainPlayerPlaying() const
{
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  return player && player->DeviceID() != 0 && player->Mode() == mpPlaying;
}

bool TdlgMonitor::ComposeGuide(AnsiString& Text)
{
  Text.clear();
  const int m = MonitorMode;
  const int u = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  const bool backMusic = MainWindow && MainWindow->IsBackMusicOn();
  switch (GuideGroupOf(m)) {
  case ggNone:
    return false;
  case ggPlay: {
    TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
    const bool stopped = !player || player->DeviceID() == 0 ||
                         (player->Mode() != mpPlaying && player->Mode() != mpPaused);
    if (!stopped)
      return false;
    if (MainWindow && MainWindow->TitleRecommendsReading())
      Text += AnsiString(B) + "「メニュー」ボタンから「リーディング」の利用を推奨します" + E;
    if ((MainWindow && MainWindow->PlayListEnded()) || backMusic) {
      if (backMusic)
        Text += AnsiString(B) + "このタイトルのテキストには、音声が対応していません" + E;
      else
        Text += AnsiString(B) + "現在のタイトルの演奏はすべて終わりました" + E + B + kReplayTop + E;
      if (Shows(sbMenu))
        Text += AnsiString(B) + "トレーニングは「メニュー」ボタンをクリックします" + E;
      if (Shows(sbTitlePlay))
        Text += AnsiString(B) + "新しいタイトルを開くには「もくじ」ボタンをクリックします" + E;
    } else {
      Text += AnsiString(B) +
              "次を再生：[＋]キー、   ここを再生：[Enter]キー、 前を再生：[－]キー、 "
              "一時停止：[スペース]キー" +
              E + B + kReplayTop + E;
    }
    const auto hasText = [](const AnsiString& t) { return !t.empty() && t != "　"; };
    const struct {
      bool hidden;
      bool present;
      const char* name;
      const char* key;
    } panes[] = {{!(TextPanes & 2), hasText(MainText), "メインテキスト", "9"},
                 {!(TextPanes & 4), hasText(SubText), "サブテキスト", "10"},
                 {!pnImage->Visible(), !PictureFile.empty(), "画像", "11"}};
    for (const auto& p : panes)
      if (p.hidden && p.present)
        Text += AnsiString(B) + p.name + "を表示するには [ F" + p.key + " ] キー" + E;
    if ((TextPanes & 2) && !backMusic)
      Text += AnsiString(B) + "文字列をダブルクリックすると、そこの部分" +
              (CurrentPlayMode == 0 ? "を" : "から") + "再生します" + E + B +
              "文字列を反転選択すると、選択部分の再生などのメニューがでます" + E;
    Text += AnsiString(B) + kCloseEsc;
    return true;
  }
  case ggChoose:
    // The card page has no message bar: after an answer the line names the key that goes on.
    Text = AnsiString(B) +
           (AnswerReadiness() != 0 ? AnsiString(kNextStep) + "次に進むには [＋] キー"
                                   : AnsiString("最適と思う記号を選択しましょう")) +
           E + B;
    if (Shows(pnFunctionKey))
      Text += "文字の大きさ調整は画面左上のボタンをクリックします";
    return true;
  case ggTranslate:
    Text = AnsiString(B) + (AnswerReadiness() == 2 ? Next() : AnsiString(kToEnglish));
    return true;
  case ggListen:
    Text = AnsiString(B) + (AnswerReadiness() == 2 ? Next() : AnsiString(kListenWrite));
    return true;
  case ggExercise:
    break;
  }

  Text = B;
  if (pcTopMonitor->ActivePage() == tsMonitor) {
    // The learner looks at the reference after Ctrl+A.
    Text += AnsiString("もとの入力画面にもどるには、コントロール [ Ctrl ] キーを押しながら、[ A ] "
                       "キーを押します") +
            E + B;
  } else {
    switch (AnswerReadiness()) {
    case 1:
      if (In(u, {{42, 44}, {66, 66}}))
        Text += "入力文字数に達するか、制限時間が切れると自動的に判定が始まります";
      else {
        Text += AnsiString("文ができあがったら、一致度を判定しましょう") + E + B +
                "評価ボタンをクリックするか、" + ShiftEnter() + E + B;
        if (!backMusic)
          Text += AnsiString("音声を聞くには、") + kEnter;
      }
      break;
    case 2:
      if (LastScore >= 100)
        Text += AnsiString("完璧です. (^-^)v     ") + B + "次に進むには、" + ShiftEnter();
      else if (In(u, {{8, 8}, {28, 28}, {32, 32}, {36, 39}, {42, 45}, {58, 58}, {66, 66}}))
        Text += AnsiString(kNextStep) + "次に進むには、" + ShiftEnter();
      else
        Text += AnsiString("正しく書き直しましょう") + E + B + "音声を聞くには、" + kEnter;
      break;
    default:
      Text += ExerciseTask(u);
      if (In(m, {{4, 5}, {8, 14}, {22, 22}, {27, 27}, {43, 46}}))
        Text += AnsiString(E) + B + "文字は、上の窓にキーボードから入力します";
      if (In(m, {{4, 5}, {8, 14}, {43, 46}}))
        Text += AnsiString(E) + B + "音声を聞くには、" + kEnter;
      break;
    }
  }
  Text += AnsiString(E) + B + kCloseEsc + E;
  return true;
}

void TdlgMonitor::ShowGuide(unsigned Time)
{
  GuideElapsed = Time;
  if (Time == 0) {
    EndTelopWait();
    ScrollTelop("");
    WakeTelop();
    return;
  }
  const int delay = MainWindow ? MainWindow->GuidanceDelay() : 6000;
  if (delay >= 0 && Time < static_cast<unsigned>(delay))
    return;
  if (Time > 0x7FFFFFFFu)
    return;
  AnsiString text;
  if (ComposeGuide(text))
    ScrollTelop(text);
}

void TdlgMonitor::ScrollTelop(const AnsiString& Text)
{
  if (TelopFirst) {
    TCanvas* canvas = Canvas();
    const int width = lbMonitorTelop->Width();
    const auto blanks = [canvas](int n) {
      return canvas->TextWidth(AnsiString(static_cast<std::size_t>(n), ' '));
    };
    // The fewest blanks from TelopPad on that fill the label. Blanks add up their widths, so one
    // measure guesses the count and a few more settle it: counting up one blank at a time shapes
    // a few hundred texts.
    const int base = TelopPad;
    const int baseWidth = blanks(base);
    if (baseWidth > 0 && baseWidth < width)
      TelopPad = std::max(base, static_cast<int>(static_cast<long long>(width) * base / baseWidth));
    while (TelopPad > base && blanks(TelopPad - 1) >= width)
      --TelopPad;
    while (blanks(TelopPad) < width)
      ++TelopPad;
    TelopMeasureTick = GetTickCount();
  }
  const AnsiString pad(static_cast<std::size_t>(TelopPad), ' ');
  if (Text != TelopShown) {
    TelopPosition = 1;
    TelopShown = Text;
  } else if (++TelopPosition > CharCount(Text) + TelopPad) {
    TelopPosition = 1;
  }
  // The guidance runs through the box and out of it: no ellipsis cuts its steps.
  if (lbMonitorTelop->EndEllipsis()) {
    lbMonitorTelop->SetEndEllipsis(false);
    lbMonitorTelop->SetShowHint(false);
  }
  // Stepped and cut by whole characters, so a double-byte character never shows half.
  lbMonitorTelop->SetCaption(CharsFrom(pad + Text + pad, TelopPosition, kTelopBytes));
  if (TelopFirst) {
    const unsigned spent = GetTickCount() - TelopMeasureTick;
    tmTelop->SetInterval(std::max(20 * spent, 400u));
    TelopFirst = false;
  }
}

// A notice stands still in the line: one wider than the box shows its start cut with "…", and the
// line's hint holds it whole.
void TdlgMonitor::ShowTelopNotice(const AnsiString& Text)
{
  if (!lbMonitorTelop->EndEllipsis())
    lbMonitorTelop->SetEndEllipsis(true);
  lbMonitorTelop->SetCaption(Text);
  // Measured in the label's own font.
  TBitmap measure;
  measure.Canvas()->Font()->Assign(*lbMonitorTelop->Font());
  const bool fits = measure.Canvas()->TextWidth(Text) <= lbMonitorTelop->Width();
  lbMonitorTelop->SetHint(fits ? AnsiString() : Text);
  lbMonitorTelop->SetShowHint(!fits);
}

void TdlgMonitor::SetTelopText(const AnsiString& Text)
{
  TelopMessage = Text;
  TelopMessagePending = true;
  ShowGuide(0);
  if (MainWindow)
    MainWindow->SetTelopCaption(Text);
  ShowTelopNotice(Text);
}

void TdlgMonitor::tmTelopTimer(TObject*)
{
  if (TelopBusy)
    return;
  TelopBusy = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{TelopBusy};
  tmTelop->SetEnabled(false);
  const unsigned elapsed = tmTelop->Interval();
  const int ahead = TelopAhead;
  EndTelopWait();
  // The places the line would have moved in the ticks slept through.
  if (ahead > 0 && !TelopShown.empty())
    TelopPosition = (TelopPosition - 1 + ahead) % (CharCount(TelopShown) + TelopPad) + 1;
  const AnsiString shownBefore = TelopShown;
  const int positionBefore = TelopPosition;
  const bool playing = MainPlayerPlaying();
  // Nothing to do: no guidance wanted, or none to compose in this view and none scrolling. The
  // timer then rests until the guidance is reset or the view changes.
  bool idle = MainWindow && !MainWindow->GuidanceShown();
  if (!idle && !playing) {
    ShowGuide(GuideElapsed + elapsed);
    if (!TelopShown.empty())
      ScrollTelop(TelopShown);
    // Past the delay a composed guidance would be scrolling now.
    const int delay = MainWindow ? MainWindow->GuidanceDelay() : 6000;
    idle = TelopShown.empty() && (delay < 0 || GuideElapsed >= static_cast<unsigned>(delay));
    // Until the delay is out nothing changes on screen: one tick of as many steps as are left
    // instead of waking the program once a step.
    const unsigned step = tmTelop->Interval();
    if (!idle && TelopShown.empty() && step > 0 && GuideElapsed < static_cast<unsigned>(delay)) {
      const unsigned steps = (static_cast<unsigned>(delay) - GuideElapsed + step - 1) / step;
      if (steps > 1) {
        TelopStep = step;
        tmTelop->SetInterval(steps * step);
      }
    }
    // While the label shows only blanks nothing changes on screen either: one tick for as many
    // as there are until a character comes into it, the line then standing where they would
    // have left it.
    if (!idle && !TelopShown.empty() && TelopShown == shownBefore && step > 0) {
      const int places = CharCount(TelopShown) + TelopPad;
      const int advance = ((TelopPosition - positionBefore) % places + places) % places;
      const int ticks = TelopBlankTicks(advance);
      if (ticks > 1) {
        TelopStep = step;
        TelopAhead = (ticks - 1) * advance;
        tmTelop->SetInterval(static_cast<unsigned>(ticks) * step);
      }
    }
  }
  TelopIdle = idle && !playing;
  tmTelop->SetEnabled(!playing && !idle);
}

int TdlgMonitor::TelopBlankTicks(int Advance) const
{
  int first = 0;
  int last = 0;
  NonBlankSpan(TelopShown, first, last);
  const int places = CharCount(TelopShown) + TelopPad;
  // Before the text's first character the label's bytes are all blanks, one byte each.
  const int firstAt = TelopPad + first;
  const int lastAt = TelopPad + last;
  const auto blank = [&](int position) {
    return first == 0 || position > lastAt ||
           position < firstAt - static_cast<int>(kTelopBytes) + 1;
  };
  if (Advance <= 0 || !blank(TelopPosition))
    return 1;
  int position = TelopPosition;
  for (int ticks = 1; ticks <= places; ++ticks) {
    position = (position - 1 + Advance) % places + 1;
    if (!blank(position))
      return ticks;
  }
  return places;
}

void TdlgMonitor::EndTelopWait()
{
  // A reset guidance counts its delay afresh from the timer's own step.
  TelopAhead = 0;
  if (TelopStep == 0)
    return;
  const unsigned step = TelopStep;
  TelopStep = 0;
  tmTelop->SetInterval(step);
}

void TdlgMonitor::WakeTelop()
{
  if (!TelopIdle || !Visible() || tmMonitor->Enabled() || MainPlayerPlaying())
    return;
  TelopIdle = false;
  tmTelop->SetEnabled(true);
}

void TdlgMonitor::HoverNotice(TObject* Sender, TShiftState, int X, int Y)
{
  if (TelopMessagePending) {
    HintOwner = Sender;
    TelopMessagePending = false;
  }
  if (X == LastHintX && Y == LastHintY)
    return;
  LastHintX = X;
  LastHintY = Y;
  if (Sender == HintOwner) {
    // A notice stays while the mouse moves over the control it was shown over.
    ShowTelopNotice(TelopMessage);
    return;
  }
  HintOwner = nullptr;
  if (MainWindow && !MainWindow->HoverHintsOn())
    return;
  ShowGuide(0);
  if (auto* control = dynamic_cast<TControl*>(Sender))
    ShowTelopNotice(control->Hint());
}

void TdlgMonitor::imTelopMouseMove(TObject*, TShiftState, int, int Y)
{
  ShowGuide(0);
  if (!MainWindow || !MainWindow->FunctionKeysHidden())
    return;
  const int height = imTelop->Height();
  const bool atEdge = OperationBarTop ? Y < 5 : Y > height - 5;
  if (!atEdge)
    return;
  // The hidden function keys float over the telop while the mouse is at its edge.
  pnFunctionKey->SetAlign(alNone);
  const TWinControl* parent = pnFunctionKey->Parent();
  pnFunctionKey->SetTop(
      OperationBarTop || !parent ? 0 : parent->ClientHeight() - pnFunctionKey->Height());
  pnFunctionKey->SetVisible(true);
  pnFunctionKey->BringToFront();
}
