// TfrmDiaologue: the reading measurement: the learner chooses a stretch of the open title and a
// pace, reads it in the monitor's main-text editor (lent to this page) while the main player
// sounds it muted, and stops the clock; in the phrase reading nothing plays and the learner marks
// where each phrase ends, which is judged when the clock stops. Every measurement is added to
// the learner's reading history.
#include "dialogue/dlgMask.h"

#include "dialogue/reading/PhraseBreaks.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>
#include <cstdint>

namespace {

const char* const kLine = "--------------------------";
// These values go into the mute button's Tag in ShowMuteState.
const int kMutedPicture = 64, kSoundPicture = 8;

// The pointer to member lets one table serve both ways: BuildReadingPage creates each button
// through it, and ChosenTempo reads back which one is down.
struct TPaceRow {
  TSpeedButton* TfrmDiaologue::*Button;
  const char* Name;
  const char* Caption;
  const char* Hint;
  int Tempo;
};

// The rows stand in the order of the buttons from left to right. Tempo is independent of that
// order; it is the number handed to SetTempo and GetReadingStats, and 4 (own pace) and 6
// (skipping) get special treatment in SelectPace and UpdatePaceLabel.
const TPaceRow kPaces[] = {
    {&TfrmDiaologue::sbPIVariable, "sbPIVariable", "あ", "あわせて（朗読分だけのポーズを入れる）", 5},
    {&TfrmDiaologue::sbPISlow, "sbPISlow", "ゆ", "ゆっくり", 0},
    {&TfrmDiaologue::sbPINormal, "sbPINormal", "ふ", "ふつう", 1},
    {&TfrmDiaologue::sbPIRapid, "sbPIRapid", "は", "はやい", 2},
    {&TfrmDiaologue::sbPIOff, "sbPIOff", "な", "なめらか（収録時のテンポ）", 3},
    {&TfrmDiaologue::sbPISkip, "sbPISkip", "え", "えらぶ（かなりはやくできる）", 6},
    {&TfrmDiaologue::sbReadingMyPace, "sbReadingMyPace", "ま", "マイペース", 4},
};

}  // namespace

// The monitor's follow timer reads the main player: without an open device there is nothing to
// follow, and every tick would fail.
void TfrmDiaologue::FollowPlayer(bool On)
{
  if (!Monitor)
    return;
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  // A request to follow without an open device switches the timer off rather than leaving it as it
  // was.
  Monitor->SetSyncTimer(On && player && player->DeviceID() != 0);
}

// ---- building

void TfrmDiaologue::BuildReadingPage()
{
  tbReading = NewControl<TPanel>(this, tsReading, "tbReading", 0, 0, 600, 36);
  tbReading->SetAlign(alTop);
  tbReading->SetCaption("");
  imReading = NewControl<TImage>(this, tbReading, "imReading", 0, 0, 600, 36);
  imReading->SetAlign(alClient);
  imReading->SetStretch(true);
  // The image fills the whole bar, so mouse presses beside the buttons land on it and are passed
  // on from here.
  imReading->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    Panel1MouseDown(s, b, sh, x, y);
  };
  // Running left edge of the bar: each tool call places a button there and moves on by its width
  // plus 2, so the second one stands at 4 + 44 + 2 = 50. The order of the calls is therefore the
  // order on screen.
  int left = 4;
  auto tool = [this, &left](TSpeedButton*& field, const char* name, const char* caption,
                            const char* hint, int width) {
    field = NewControl<TSpeedButton>(this, tbReading, name, left, 4, width, 26);
    field->SetCaption(caption);
    field->SetHint(hint);
    field->SetShowHint(true);
    left += width + 2;
  };
  tool(ToolButton47, "ToolButton47", "とじる", "とじる", 44);
  ToolButton47->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  tool(sbReadingPlayBack, "sbReadingPlayBack", "もどる", "ひとつ前にもどる", 44);
  sbReadingPlayBack->OnClick = [this](TObject* s) { sbReadingPlayBackClick(s); };
  tool(sbReadingPlayHere, "sbReadingPlayHere", "ここ", "もう一度ここ", 36);
  sbReadingPlayHere->OnClick = [this](TObject* s) { sbReadingPlayHereClick(s); };
  tool(sbReadingPlayNext, "sbReadingPlayNext", "つぎ", "ひとつ先にすすむ", 36);
  sbReadingPlayNext->OnClick = [this](TObject* s) { sbReadingPlayNextClick(s); };
  tool(sbReadingPlayStop, "sbReadingPlayStop", "とまる", "とまる", 44);
  sbReadingPlayStop->OnClick = [this](TObject*) {
    if (Main)
      Main->StopPlay();
  };
  tool(ToolButton2, "ToolButton2", "小", "文字を小さく", 24);
  ToolButton2->OnClick = [this](TObject*) {
    if (Monitor)
      Monitor->MainFontSmaller();
  };
  tool(ToolButton38, "ToolButton38", "大", "文字を大きく", 24);
  ToolButton38->OnClick = [this](TObject*) {
    if (Monitor)
      Monitor->MainFontBigger();
  };
  tool(tbMute, "tbMute", "音", "ミュート（音を消す）（On⇔Off）", 28);
  tbMute->OnClick = [this](TObject* s) { tbMuteClick(s); };
  // Keeps a gap between the mute button and the results button, which SetUpReadingPage fills with
  // the volume bar.
  left += 120;  // the volume bar comes here
  tool(ToolButton58, "ToolButton58", "結果", "読解計測結果を閲覧する", 40);
  ToolButton58->OnClick = [this](TObject*) {
    // The list is filled before its page is shown, so the page never opens with rows from an
    // earlier load.
    LoadReadList(true);
    ShowReadListPage();
  };
  tool(sbReadingTool, "sbReadingTool", ".......", "操作ツールメニュー (&T)", 40);
  sbReadingTool->OnClick = [this](TObject*) {
    // The point below the button's lower left corner, in screen coordinates as Popup expects, so
    // the menu drops down from the button.
    const TPoint p = sbReadingTool->ClientToScreen(TPoint(0, sbReadingTool->Height()));
    pmReadingTool->Popup(p.x, p.y);
  };
  tool(SpeedButton21, "SpeedButton21", "？", "ヘルプ", 26);
  SpeedButton21->OnClick = [this](TObject*) {
    if (!Main)
      return;
    const int mode = Main->CurrentUsingMode();
    // The mode indexes an array, so a value outside it gives an empty topic instead of a read past
    // the ends.
    const AnsiString topic =
        mode >= 0 && mode < UsingModeCount ? AnsiString(UsingModeIdents[mode]) : AnsiString();
    Main->ShowHelpPage(mode == umReading || mode == umPhrasedReading ? "operate.html"
                                                                      : "monitor_index.html",
                       topic);
  };
  // The reading aids of the monitor's own bar have no place on this page.
  for (auto [field, name] : {std::pair{&tbReadingCursor, "tbReadingCursor"},
                             std::pair{&tbReadingUnderline, "tbReadingUnderline"},
                             std::pair{&tbCoverUp, "tbCoverUp"}, std::pair{&tbPullUp, "tbPullUp"}}) {
    *field = NewControl<TSpeedButton>(this, tbReading, name, 0, 0, 1, 1);
    (*field)->SetVisible(false);
  }
  lbReadingPlayButtons =
      NewControl<TLabel>(this, tsReading, "lbReadingPlayButtons", 4, 37, 300, 14);
  lbReadingPlayButtons->SetCaption("とじる もどる  ここ  つぎ とまる");

  pmReadingTool = new TPopupMenu(this);
  pmReadingTool->SetName("pmReadingTool");
  TMenuItem* arrange = NewMenuItem(this, "miReadingWindow", "窓の配置(&W)");
  pmReadingTool->Items()->Add(arrange);
  const char* const arrangements[] = {"横に最大化(&H)", "縦に最大化(&V)", "最大化(&B)",
                                      "最小化(&S)"};
  // The position i is captured by value and becomes the How of ArrangeReadingWindow; the captions
  // and the cases there must keep the same order.
  for (int i = 0; i < 4; ++i)
    arrange->Add(NewMenuItem(this, "miReadingWindow" + IntToStr(i), arrangements[i],
                             [this, i](TObject*) { ArrangeReadingWindow(i); }));

  gbReadingRange = NewControl<TGroupBox>(this, tsReading, "gbReadingRange", 4, 52, 578, 52);
  gbReadingRange->SetCaption("読み上げる範囲の設定");
  cbReadingFrom = NewControl<TComboBox>(this, gbReadingRange, "cbReadingFrom", 8, 20, 240, 22);
  cbReadingFrom->SetStyle(csDropDownList);
  lbReadingFrom = NewControl<TLabel>(this, gbReadingRange, "lbReadingFrom", 252, 24, 30, 16);
  lbReadingFrom->SetCaption("から");
  cbReadingTo = NewControl<TComboBox>(this, gbReadingRange, "cbReadingTo", 290, 20, 240, 22);
  cbReadingTo->SetStyle(csDropDownList);
  lbReadingTo = NewControl<TLabel>(this, gbReadingRange, "lbReadingTo", 534, 24, 30, 16);
  lbReadingTo->SetCaption("まで");
  cbReadingFrom->OnChange = [this](TObject* s) { cbReadingRangeChange(s); };
  cbReadingTo->OnChange = [this](TObject* s) { cbReadingRangeChange(s); };

  pnReadingPace = NewControl<TPanel>(this, tsReading, "pnReadingPace", 4, 106, 578, 70);
  pnReadingPace->SetCaption("");
  int paceLeft = 4;
  for (const TPaceRow& row : kPaces) {
    // A reference to the form's own field, reached through the table, so the assignment below
    // fills that field.
    TSpeedButton*& button = this->*row.Button;
    button = NewControl<TSpeedButton>(this, pnReadingPace, row.Name, paceLeft, 4, 26, 26);
    button->SetCaption(row.Caption);
    button->SetHint(row.Hint);
    button->SetShowHint(true);
    // One shared group makes the buttons exclude each other; ChosenTempo relies on at most one
    // being down.
    button->SetGroupIndex(1);
    button->SetTag(row.Tempo);
    // The capture copies the button pointer. Capturing the local reference instead would leave the
    // handler with a name whose scope ends with the loop pass.
    button->OnClick = [this, b = button](TObject*) { SelectPace(b); };
    paceLeft += 28;
  }
  sbPINormal->SetDown(true);
  // Seven buttons of 28 bring paceLeft to 4 + 7 * 28 = 200, so the bar starts at 204, just right
  // of the last button.
  tbReadingSkip = NewControl<TTrackBar>(this, pnReadingPace, "tbReadingSkip", paceLeft + 4, 4, 120,
                                        24);
  tbReadingSkip->SetMin(20);
  tbReadingSkip->SetMax(99);
  tbReadingSkip->SetPosition(70);
  tbReadingSkip->SetHint("飛ばす率を設定（２０％～９９％）");
  tbReadingSkip->SetShowHint(true);
  // The new percentage goes to the main window first, because UpdatePaceLabel reads it back from
  // there. The figures are refreshed only while the skipping pace is chosen; otherwise they belong
  // to another pace.
  tbReadingSkip->OnChange = [this](TObject*) {
    if (Main)
      Main->SetSkipPercent(tbReadingSkip->Position());
    if (sbPISkip->Down())
      UpdatePaceLabel(6);
  };
  lbReadingSkip = NewControl<TLabel>(this, pnReadingPace, "lbReadingSkip", paceLeft + 130, 8, 160,
                                     16);
  lbReading = NewControl<TLabel>(this, pnReadingPace, "lbReading", 4, 34, 300, 16);
  lbReadingUser = NewControl<TLabel>(this, pnReadingPace, "lbReadingUser", 310, 34, 264, 16);

  tbReadingStart = NewControl<TSpeedButton>(this, tsReading, "tbReadingStart", 4, 180, 90, 28);
  tbReadingStart->SetCaption("計測開始");
  tbReadingStart->OnClick = [this](TObject* s) { tbReadingStartClick(s); };
  // Stands exactly on the start button. The start, stop and cancel handlers switch visibility so
  // that only one of the two shows.
  tbReadingStop = NewControl<TSpeedButton>(this, tsReading, "tbReadingStop", 4, 180, 90, 28);
  tbReadingStop->SetCaption("計測終了");
  tbReadingStop->OnClick = [this](TObject* s) { tbReadingStopClick(s); };
  tbReadingCancel = NewControl<TSpeedButton>(this, tsReading, "tbReadingCancel", 98, 180, 60, 28);
  tbReadingCancel->SetCaption("中止");
  tbReadingCancel->OnClick = [this](TObject* s) { tbReadingCancelClick(s); };
  lbReadingTime = NewControl<TLabel>(this, tsReading, "lbReadingTime", 170, 178, 420, 48);
  lbReadingTime->SetCaption("読解速度測定");

  pnReadingText = NewControl<TPanel>(this, tsReading, "pnReadingText", 0, 230, 600, 400);
  pnReadingText->SetCaption("");
  pnReadingText->OnResize = [this](TObject*) {
    if (ReadingEdit)
      ReadingEdit->UpdateUnderLinesIfShown();
  };
  // The wheel over the text scrolls it a line while the page has it enabled; other kinds' wheel
  // handling, whoever installed it, stays as it was.
  for (bool down : {true, false}) {
    TMouseWheelUpDownEvent& event = down ? OnMouseWheelDown : OnMouseWheelUp;
    // The capture copies the handler already installed before the assignment replaces it. A wheel
    // turn that the reading page does not use, or one in another kind of dialogue, is passed on to
    // that handler.
    event = [this, down, previous = event](TObject* s, TShiftState sh, const TPoint& p, bool& h) {
      if (Kind == dkReading) {
        h = ReadingWheel(down, p);
        if (h)
          return;
      }
      if (previous)
        previous(s, sh, p, h);
    };
  }
  tsReading->OnResize = [this](TObject*) {
    // 230 is the height taken by the controls above the text. The minimum of 40 keeps the height
    // positive in a very low window; ShowReadingPage uses the same sums.
    pnReadingText->SetBounds(0, 230, tsReading->ClientWidth(),
                             std::max(40, tsReading->ClientHeight() - 230));
  };
}

// ---- the kind's steps

void TfrmDiaologue::SetUpReadingPage()
{
  TForm::SetCaption("リーディング / " + (Main ? Main->FormTitleText() : AnsiString()));
  for (TSpeedButton* b : {tbReadingCursor, tbReadingUnderline, tbCoverUp, tbPullUp})
    b->SetVisible(false);
  // Cover-up and pull-up are switched off in the main window as well, since their buttons are
  // hidden on this page.
  if (Main && !Main->IsAsTextOn()) {
    Main->SetCoverUp(false);
    Main->SetPullUp(false);
  }
  lbReadingUser->SetCaption(Main ? Main->CurrentLearner() : AnsiString());
  MoveVolumeOnto(tbReading, tbMute->Left() + tbMute->Width() + 10, 6);
  // The volume bar takes the room kept for it, up to the results button.
  tbVolume->SetWidth(std::min(100, ToolButton58->Left() - 4 - tbVolume->Left()));
  if (Monitor) {
    // The old text is cleared before the editor moves, so the page does not start with what the
    // monitor showed last.
    Monitor->ShowMainText("");
    Monitor->SetItemData("");
    // The editor is borrowed: it belongs to the monitor, and CloseReadingPage hands it back.
    // Without a monitor ReadingEdit may stay null, which is why it is tested before each use.
    ReadingEdit = Monitor->LendMainTextEditor(
        pnReadingText, [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
          ReadingEditMouseUp(s, b, sh, x, y);
        });
  }
  tbReadingSkip->SetVisible(false);
  lbReadingSkip->SetVisible(false);
  if (Main && Main->CurrentUsingMode() == umPhrasedReading) {
    // Nothing plays in the phrase reading, so the transport, pace and mute controls are disabled.
    // PrepareReadingRange still presses the own-pace button from code.
    for (TControl* c : std::initializer_list<TControl*>{
             sbReadingPlayBack, sbReadingPlayHere, sbReadingPlayNext, sbReadingPlayStop,
             sbPIVariable, sbPISlow, sbPINormal, sbPIRapid, sbPIOff, sbPISkip, sbReadingMyPace,
             lbReading, lbReadingSkip, tbMute})
      c->SetEnabled(false);
    lbReadingPlayButtons->SetCaption("とじる");
  }
}

void TfrmDiaologue::ShowReadingPage()
{
  tbReadingStop->SetVisible(false);
  tbReadingCancel->SetVisible(false);
  pnReadingText->SetBounds(0, 230, tsReading->ClientWidth(),
                           std::max(40, tsReading->ClientHeight() - 230));
  // Also prepares the full range and puts its text into the editor, so the editor settings below
  // come after it.
  FillReadingRanges();
  if (Main && Main->CurrentUsingMode() == umReading) {
    // In the plain reading the text stays disabled until the clock starts. ReadingKeysLive tests
    // this state, so the playing keys are dead until then too.
    if (ReadingEdit)
      ReadingEdit->SetEnabled(false);
    if (Monitor)
      FollowPlayer(true);
  }
  if (ReadingEdit && ReadingEdit->CanFocus())
    ReadingEdit->SetFocus();
}

void TfrmDiaologue::ActivateReadingPage()
{
  // Activation may come again, for instance after a message box closes; the flag lets the
  // introduction appear once.
  if (!ReadingFirstActivation)
    return;
  ReadingFirstActivation = false;
  if (!Main || Main->CurrentUsingMode() != umPhrasedReading)
    return;
  const int words = ReadingEdit ? CountWords(ReadingEdit->Text()) : 0;
  const int phrases = BackupPackage ? BackupPackage->Cards.Count() : 0;
  // Shows at most one decimal: 120 words in 16 phrases give 7.5. Without phrases the average is 0
  // and nothing is divided.
  const AnsiString average =
      FormatFloat("　　##0.# 単語", phrases > 0 ? double(words) / phrases : 0.0);
  const AnsiString text = AnsiString("\r\n\r\n") + "フレーズ句切り情報" + "\r\n\r\n" +
                          Format("　　全 %D 単語", {words}) + "\r\n\r\n" +
                          Format("　　全 %D フレーズ", {phrases}) + "\r\n\r\n" +
                          "１フレーズあたりの平均単語数" + "\r\n\r\n" + average + "\r\n\r\n" +
                          AnsiString(40, '-') + "\r\n\r\n" +
                          "文章を読みながら、句切り位置をマウスでクリックしましょう" + "\r\n\r\n" +
                          "「計測開始」ボタンをクリックしてスタートし" + "\r\n" +
                          "読み終わったら「計測終了」ボタンをクリックします" + "\r\n\r\n";
  MessageHttpDlg(text, mtConfirmation, TMsgDlgButtons() << mbOK << mbHelp, "operate.html",
                 "umPhrasedReading");
}

void TfrmDiaologue::CloseReadingPage()
{
  // Stops the clock display and drops a running measurement without recording it. This comes
  // before the monitor test, so it happens without a monitor too.
  tmKaruta->SetEnabled(false);
  ReadingMeasurement = false;
  if (!Monitor)
    return;
  Monitor->ShowMainText("");
  if (ReadingEdit) {
    // Null arguments end the loan. The pointer is cleared at once so that later resize or wheel
    // events on this page leave the monitor's editor alone.
    Monitor->LendMainTextEditor(nullptr, nullptr);
    ReadingEdit = nullptr;
  }
  Monitor->SetPlayMode(0);
  Monitor->SetSyncTimer(false);
}

// ---- ranges

AnsiString TfrmDiaologue::ReadingRangeLabel(int Group) const
{
  // Builds the label from the group's number, counted from 1, and the text of at most its first
  // six phrases: for a group of phrases 10 to 20 these are 10 to 15.
  const TD2Integer g = Package->TextGroups.Get(Group);
  AnsiString label = Format("%D: ", {Group + 1});
  for (int i = g.First; i <= g.Second && i <= g.First + 5 && i < Package->Cards.Count(); ++i)
    label += DecodeLineBreaks(Package->Cards.GetRangeText(i)) + " ";
  return label;
}

void TfrmDiaologue::FillReadingRanges()
{
  cbReadingFrom->Items()->Clear();
  cbReadingTo->Items()->Clear();
  // -1 means no range. It makes PrepareReadingRange see any choice as a change, and the other
  // methods test RangeFrom for it before they touch the text groups.
  RangeFrom = RangeTo = -1;
  if (!Package)
    return;
  Package->BuildTextGroups();
  // Leaves 40 pixels of the box for the drop-down button and the dots: a box of 240 gives 200 for
  // the text.
  const int room = cbReadingFrom->Width() - 40;
  TCanvas* canvas = Canvas();
  for (int g = 0; g < Package->TextGroups.Count(); ++g) {
    AnsiString label = ReadingRangeLabel(g);
    // Steps by whole characters, so the cut never falls inside a double-byte one. Each prefix is
    // measured with its next character included, and the first character stays however wide it is.
    for (std::size_t c = 0; c < label.size(); c += CharLengthAt(label, c))
      if (c > 0 && canvas && canvas->TextWidth(label.substr(0, c + CharLengthAt(label, c))) > room) {
        // Cut after the last character that still fits.
        label = label.substr(0, c) + "..";
        // The label was just replaced, so the positions of this scan no longer apply to it.
        break;
      }
    // Line breaks in a label would break the box's row.
    for (char& ch : label)
      if (ch == '\r' || ch == '\n')
        ch = ' ';
    // The group number travels with the entry as its object; PrepareReadingRange reads it back
    // from there.
    cbReadingFrom->Items()->AddObject(label, IntToObj(g));
    cbReadingTo->Items()->AddObject(label, IntToObj(g));
  }
  if (Package->TextGroups.Count() == 0)
    return;
  // Starts with the whole title chosen, from the first group to the last.
  cbReadingFrom->SetItemIndex(0);
  cbReadingTo->SetItemIndex(Package->TextGroups.Count() - 1);
  PrepareReadingRange();
}

void TfrmDiaologue::cbReadingRangeChange(TObject* Sender)
{
  // The other box follows so that the start never lies after the end.
  if (cbReadingFrom->ItemIndex() > cbReadingTo->ItemIndex()) {
    // The box just changed keeps its choice. With 2 to 4 chosen, setting the end to 1 gives 1 to
    // 1, and setting the start to 5 gives 5 to 5.
    if (Sender == cbReadingTo)
      cbReadingFrom->SetItemIndex(cbReadingTo->ItemIndex());
    else
      cbReadingTo->SetItemIndex(cbReadingFrom->ItemIndex());
  }
  PrepareReadingRange();
}

// Makes the chosen groups one continuous text, shows it in the editor and sets the default pace.
// The joining changes Package itself, so BackupPackage serves as the unjoined original.
void TfrmDiaologue::PrepareReadingRange()
{
  if (!Package || cbReadingFrom->ItemIndex() < 0 || cbReadingTo->ItemIndex() < 0)
    return;
  const int from = ObjToInt(cbReadingFrom->Items()->Objects(cbReadingFrom->ItemIndex()));
  const int to = ObjToInt(cbReadingTo->Items()->Objects(cbReadingTo->ItemIndex()));
  // Joining is skipped when the range is unchanged; doing it again would add a second line break
  // to each phrase. The steps below still run, so the text is shown afresh.
  if (from != RangeFrom || to != RangeTo) {
    // A range of 0 or more means an earlier join has altered the texts, so the original comes back
    // first and the groups are rebuilt from it.
    if (RangeFrom >= 0 && BackupPackage) {
      Package->AssignPackage(*BackupPackage);
      Package->BuildTextGroups();
    }
    RangeFrom = from;
    RangeTo = to;
    const int first = Package->TextGroups.Get(RangeFrom).First;
    const int last = Package->TextGroups.Get(RangeTo).Second;
    std::vector<int> phrases;
    for (int i = first; i <= last && i < Package->Cards.Count(); ++i) {
      // "||" is the stored form of a line break; it has to be in each text before JoinMainTexts
      // puts them together.
      Package->Cards.SetMainText(i, Package->Cards.Item(i).MainText + "||");
      phrases.push_back(i);
    }
    Package->JoinMainTexts(phrases);
  }
  if (Main) {
    const int rows = Main->PhraseRowCount();
    Main->SelectPhraseRow(rows > 1 ? 1 : 0, false);
  }
  // After the join, the first phrase of the range supplies the text shown for the whole range.
  const int first = Package->TextGroups.Get(RangeFrom).First;
  if (Monitor && first >= 0 && first < Package->Cards.Count()) {
    const TPlayCardItem item = Package->Cards.Item(first);
    Monitor->SetItemData(item.DataText);
    Monitor->ShowMainText(item.MainText);
    Monitor->SetMainTextCaret(0);
    // Taken from the editor right after the text was shown, so that the later judgement compares
    // two texts in the editor's own form. Decoding the stored text stands in when there is no
    // editor.
    ReadingHandedText = ReadingEdit ? ReadingEdit->Text() : DecodeLineBreaks(item.MainText);
  }
  if (ReadingEdit && ReadingEdit->CanFocus())
    ReadingEdit->SetFocus();
  // A disc default of 2 asks for the own pace outright, and 0 leaves it to the player's default;
  // any other value ignores the player's. The phrase reading and background music select the own
  // pace regardless of both.
  const bool myPace =
      (Main && (Main->DiscReadingDefault() == 2 ||
                (Main->DiscReadingDefault() == 0 && Main->PlayerReadingDefault() == 1) ||
                Main->CurrentUsingMode() == umPhrasedReading || Main->IsBackMusicOn()));
  if (myPace) {
    sbReadingMyPace->SetDown(true);
    SelectPace(sbReadingMyPace);
  } else {
    // Only the button and the figures are set here; the tempo reaches the main window when
    // StartReadingPlayback runs.
    sbPINormal->SetDown(true);
    UpdatePaceLabel(1);
  }
}

// ---- pace

void TfrmDiaologue::SelectPace(TSpeedButton* Button)
{
  if (!Main)
    return;
  const int tempo = Button->Tag();
  // Continuous play is on for each pace except the learner's own, where it is switched off again
  // below, after SetTempo.
  Main->SetContinuousPlay(true);
  if (tempo == 6) {
    // Choosing the skipping pace starts again at 75 percent, whatever was set before. The track
    // bar is moved along to show the same value.
    Main->SetSkipPercent(75);
    tbReadingSkip->SetPosition(75);
  }
  if (tempo == 4) {
    // The learner's own pace has no duration to compute, so the label shows the figures of tempo 1
    // for comparison. Passing 1 also hides the skip controls.
    UpdatePaceLabel(1);
    Main->SetTempo(4);
    Main->SetContinuousPlay(false);
    return;
  }
  Main->SetTempo(tempo);
  UpdatePaceLabel(tempo);
  // The timer runs from the start of a measurement to its end, so the text is followed only while
  // one is running.
  if (tempo == 1 && Monitor)
    FollowPlayer(tmKaruta->Enabled());
}

int TfrmDiaologue::ChosenTempo() const
{
  for (const TPaceRow& row : kPaces)
    if ((this->*row.Button)->Down())
      return row.Tempo;
  // With no button down the result is tempo 1, the button pressed when the page is built.
  return 1;
}

// Shows the words, the duration and the speed of the chosen range at a tempo, and the skip
// controls for tempo 6 only. Nothing happens before a range has been prepared.
void TfrmDiaologue::UpdatePaceLabel(int Tempo)
{
  if (!Package || !Main || RangeFrom < 0)
    return;
  int words = 0, time = 0;
  Package->GetReadingStats(Tempo, Main->CurrentSkipPercent(), RangeFrom, RangeTo,
                           Main->PlayerTimeFormat(), words, time);
  tbReadingSkip->SetVisible(Tempo == 6);
  lbReadingSkip->SetVisible(Tempo == 6);
  if (!Main->IsAsTextOn()) {
    Main->SetCaret(true);
    Main->SetUnderline(true);
  }
  // The time is in milliseconds: 300 words in 90000 ms make 200 wpm. The product is formed in 64
  // bits so that long texts do not overflow, and a time of 0 leaves the label empty.
  const int wpm = time > 0 ? static_cast<int>(std::int64_t(words) * 60000 / time) : 0;
  lbReading->SetCaption(time > 0 ? Format("単語 %D 個, 時間 %D 秒, %D wpm", {words, time / 1000, wpm})
                                 : AnsiString());
  if (Tempo == 6 && time > 0) {
    const int first = Package->TextGroups.Get(RangeFrom).First;
    const int last = Package->TextGroups.Get(RangeTo).Second;
    const std::uint8_t format = Main->PlayerTimeFormat();
    // The recorded length runs from the start of the first phrase to the end of the last, pauses
    // included. Divided by the shortened time it gives the speed factor: 60000 ms played in 40000
    // ms reads 1.5.
    const double span = double(UnitsToMs(PosToUnits(Package->Cards.Item(last).EndPos, format) -
                                             PosToUnits(Package->Cards.Item(first).StartPos, format),
                                         format));
    lbReadingSkip->SetCaption(Format("%S 倍速, %D wpm", {FormatFloat("0.0", span / time), wpm}));
  }
}

// ---- measuring

void TfrmDiaologue::tbReadingStartClick(TObject*)
{
  if (!Main)
    return;
  const int mode = Main->CurrentUsingMode();
  if (mode == umPhrasedReading && Monitor && RangeFrom >= 0) {
    // Handing the text over again clears the marks of an earlier run.
    const TPlayCardItem item = Package->Cards.Item(Package->TextGroups.Get(RangeFrom).First);
    Monitor->ShowMainText("");
    Monitor->ShowMainText(item.MainText);
    // Has to follow the text shown just above, since the judgement compares the marked text with
    // this one.
    ReadingHandedText = ReadingEdit ? ReadingEdit->Text() : DecodeLineBreaks(item.MainText);
  }
  if (ReadingEdit) {
    // Puts the caret at the beginning with nothing selected, so the reading starts from the top of
    // the text.
    ReadingEdit->SetSelStart(0);
    ReadingEdit->SetSelLength(0);
  }
  const int tempo = ChosenTempo();
  if (tempo == 3 && Monitor)
    Monitor->PlayContinuousInMode(1);
  // In the phrase reading only the clock runs.
  if (mode == umReading)
    StartReadingPlayback(tempo);
  ReadingMeasurement = true;
  tmKaruta->SetEnabled(true);
  // Read after playback has been started, so the time spent on starting it is not counted as
  // reading time.
  ReadingStartTick = GetTickCount();
  tbReadingStart->SetVisible(false);
  tbReadingStop->SetVisible(true);
  tbReadingCancel->SetVisible(true);
  // Only the line goes silent: the bar keeps the volume to come back to.
  Main->SetVolume(0);
  ShowMuteState();
}

void TfrmDiaologue::StartReadingPlayback(int Tempo)
{
  // The measurement begins at the first phrase of the range, wherever the selection was before.
  if (RangeFrom >= 0 && Package)
    Main->SelectPhraseRow(Package->TextGroups.Get(RangeFrom).First, false);
  Main->SetTempo(Tempo);
  if (Monitor)
    Monitor->PlayThisPage();
  // At the learner's own pace the playing does not run on by itself; the next phrase comes with
  // the next button or key.
  if (Tempo == 4)
    Main->SetContinuousPlay(false);
  // Enabling the editor also brings the playing keys and the mouse wheel to life, since both test
  // it.
  if (ReadingEdit)
    ReadingEdit->SetEnabled(true);
}

// The part that stopping and cancelling share: playback, clock, volume and buttons return to the
// state before the start. Recording and judging are left to tbReadingStopClick.
void TfrmDiaologue::EndReadingMeasurement()
{
  if (Main)
    Main->StopPlay();
  tmKaruta->SetEnabled(false);
  ReadingMeasurement = false;
  if (Main && Main->CurrentUsingMode() == umReading && ReadingEdit)
    ReadingEdit->SetEnabled(false);
  if (Main) {
    // Returns to the bar's position but to no less than an eighth of its maximum, so the sound
    // comes back audibly even with the bar at 0. With a maximum of 80 and the bar at 3, the volume
    // becomes 10.
    Main->SetVolume(std::max(tbVolume->Max() / 8, tbVolume->Position()));
  }
  ShowMuteState();
  tbReadingStart->SetVisible(true);
  tbReadingStop->SetVisible(false);
  tbReadingCancel->SetVisible(false);
  if (ReadingEdit)
    ReadingEdit->SetCursor(crDefault);
}

void TfrmDiaologue::tbReadingStopClick(TObject*)
{
  // Only a running measurement has a start to time from, and it is recorded once.
  if (!ReadingMeasurement)
    return;
  EndReadingMeasurement();
  const bool phrased = Main && Main->CurrentUsingMode() == umPhrasedReading;
  if (phrased)
    JudgeReadingBreaks();
  // Unsigned subtraction stays right when the tick counter wraps round to 0: from 0xFFFFFF00 to
  // 0x00000100 it gives 0x200, that is 512 ms.
  const std::uint32_t elapsed = GetTickCount() - ReadingStartTick;
  // At least 1 ms, because the speed is divided by it.
  const int ms = static_cast<int>(std::max<std::uint32_t>(1, elapsed));
  const int words = ReadingEdit ? CountWordRuns(ReadingEdit->Text()) : 0;
  const int wpm = static_cast<int>(std::int64_t(words) * 60000 / ms);
  // The line break goes in as an argument between the seconds and the speed. The division drops
  // the part of a second.
  AnsiString result = Format("時間 %D 秒%S%D wpm", {ms / 1000, AnsiString("\r\n"), wpm});
  if (phrased)
    result += "\r\n" + Format("句切り一致度 %D ％", {PhrasingMatch});
  lbReadingTime->SetCaption(result);
  // The record is written before the list is read again, so the new measurement is already there
  // if the learner opens the list below.
  AppendReadingRecord(words, ms);
  LoadReadList(true);
  const AnsiString gap = "\r\n\r\n";
  AnsiString box = AnsiString("読解計測が終了しました") + gap + kLine + gap +
                   Format("単語数 %D 個", {words}) + gap +
                   Format("所要時間 %D 秒", {static_cast<int>(Round(ms / 1000.0))}) + gap +
                   Format("読解速度 %D wpm", {wpm});
  if (phrased) {
    // Each judged break is in exactly one of the three counts. With 6 correct, 2 missed and 2
    // wrong the box shows 6 / 10.
    const int judged = BreaksCorrect + BreaksMissed + BreaksWrong;
    box += gap + kLine + gap +
           Format("句切り一致度 %D ％ （ %D / %D）", {PhrasingMatch, BreaksCorrect, judged}) + gap +
           Format("　正しくマークしたところ %D 個", {BreaksCorrect}) + gap +
           Format("　マークをもらしたところ %D 個", {BreaksMissed}) + gap +
           Format("　間違ってマークしたところ %D 個", {BreaksWrong});
  }
  box += gap + kLine + gap + "計測結果一覧表を開きますか？" + gap;
  if (MyMessageDlg(box, mtCustom, TMsgDlgButtons() << mbYes << mbNo) == mrYes)
    ShowReadListPage();
}

void TfrmDiaologue::tbReadingCancelClick(TObject*)
{
  // Ends the measurement without judging it or adding it to the history.
  EndReadingMeasurement();
  lbReadingTime->SetCaption("計測中止");
}

void TfrmDiaologue::ReadingTick()
{
  // Only refreshes the display; the recorded time is computed separately when the clock is
  // stopped.
  const std::uint32_t passed = GetTickCount() - ReadingStartTick;
  lbReadingTime->SetCaption(Format("計測中 %D 秒", {static_cast<int>(passed / 1000)}));
}

void TfrmDiaologue::AppendReadingRecord(int Words, int Ms)
{
  // With no usable learner or disc folder the measurement is shown to the learner but not stored.
  const AnsiString path = ReadListPath();
  if (path.empty() || !Main)
    return;
  const AnsiString when = FormatDateTime("ddddd tt", Now());
  const AnsiString learner = Main->CurrentLearner();
  // Learner and date together name the section. ToolButton55Click rebuilds this name from the two
  // cells, so the Date and User values must stay exactly the parts used here.
  const AnsiString section = learner + when;
  TDataFile* file = new TDataFile(path);
  try {
    file->WriteString(section, "Date", when);
    file->WriteString(section, "User", learner);
    file->WriteString(section, "Words", IntToStr(Words));
    file->WriteString(section, "Time", IntToStr(Ms));
    // VCD takes the disc's caption, which the list shows and filters by; the disc code goes into
    // VolNum.
    file->WriteString(section, "VCD", Main->CurrentDiscCaption());
    file->WriteString(section, "Title", Main->CurrentTitleName());
    file->WriteString(section, "VolNum", Main->CurrentDiscCode());
    // Left out for the plain reading, and the list then shows "--" in that column.
    if (Main->CurrentUsingMode() == umPhrasedReading)
      file->WriteString(section, "Phrasing", IntToStr(PhrasingMatch));
  } catch (...) {
    // SaveAndFree is what releases the file object, so it has to be called on the way out of a
    // failure as well as on the normal path.
    file->SaveAndFree();
    throw;
  }
  file->SaveAndFree();
}

// ---- the phrase breaks

void TfrmDiaologue::JudgeReadingBreaks()
{
  // Cleared first, so that an early return leaves zeros and not the figures of the last run.
  BreaksCorrect = BreaksMissed = BreaksWrong = PhrasingMatch = 0;
  if (!ReadingEdit || !Package || RangeFrom < 0)
    return;
  const int first = Package->TextGroups.Get(RangeFrom).First;
  const int last = Package->TextGroups.Get(RangeTo).Second;
  std::vector<AnsiString> expected;
  // One entry per phrase in text order, which the judgement requires to find the phrase starts in
  // sequence.
  for (int i = first; i <= last && i < Package->Cards.Count(); ++i)
    expected.push_back(GetTextBeforeRange(Package->Cards, i) + Package->Cards.GetRangeText(i) +
                       GetTextAfterRange(Package->Cards, i));
  const TPhraseBreakJudgement judgement =
      JudgePhraseBreaks(ReadingHandedText, ReadingEdit->Text(), expected);
  // Comes after the judgement because it changes the editor's text and would otherwise alter what
  // is judged.
  ShowPhraseBreaks(ReadingEdit, judgement);
  BreaksCorrect = judgement.Correct;
  BreaksMissed = judgement.Missed;
  BreaksWrong = judgement.Wrong;
  PhrasingMatch = judgement.Match();

  std::vector<int> phrases;
  std::vector<char> results;
  std::vector<AnsiString> wrongWords;
  for (const TReadingWord& w : judgement.Words) {
    // Words without a break and breaks made by punctuation are not judged, so they leave no trace
    // in the record.
    if (w.Mark != bmCorrect && w.Mark != bmMissed && w.Mark != bmWrong)
      continue;
    // Uses the offset in the text as handed over. MarkedPos would be shifted by each mark the
    // learner typed before the word.
    const int phrase = PhraseAtTextPos(w.Pos);
    if (phrase < 0)
      continue;
    // The three lists grow together, so one index describes one judged word; the wrong word is
    // empty for the other two results.
    phrases.push_back(phrase);
    results.push_back(w.Mark == bmCorrect ? 'M' : w.Mark == bmMissed ? 'N' : 'E');
    wrongWords.push_back(w.Mark == bmWrong ? w.Text : AnsiString());
  }
  WritePhrasingRecord(phrases, results, wrongWords);
}

bool TfrmDiaologue::WritePhrasingRecord(const std::vector<int>& Phrases,
                                        const std::vector<char>& Results,
                                        const std::vector<AnsiString>& WrongWords)
{
  if (!Main)
    return false;
  const AnsiString title = Main->CurrentTitleFile();
  const AnsiString learner = Main->CurrentLearner();
  const AnsiString disc = Main->CurrentDiscCode();
  // Both names become folders in the path built below, so they are checked before anything is
  // loaded.
  if (title.empty() || !IsLearnerFolderName(learner) || !IsLearnerFolderName(disc))
    return false;
  // The title is loaded afresh for the record. Package holds the joined texts of the reading
  // range, and those must not be saved as the title's phrases.
  TPlayPackage record;
  if (Package) {
    // The player and time format are handed over before LoadFromFile is called.
    record.Player = Package->Player;
    record.TimeFormat = Package->TimeFormat;
  }
  if (!record.LoadFromFile(title, false, 0))
    return false;
  for (std::size_t k = 0; k < Phrases.size(); ++k) {
    const int i = Phrases[k];
    // Phrase numbers come from the package on the page; one that the file does not have is
    // skipped.
    if (i < 0 || i >= record.Cards.Count())
      continue;
    AnsiString tags = record.Cards.Item(i).DataText;
    // Several judged words can fall into one phrase. The last one then decides PRR and DRS, since
    // each pass overwrites these values.
    tags = SetCommaTextValue(tags, "PRR", AnsiString(1, Results[k]));
    tags = SetCommaTextValue(tags, "DRS", Results[k] == 'M' ? "100" : "0");
    tags = SetCommaTextValue(tags, "DCT", "1");
    if (Results[k] == 'E') {
      // Wrong words are collected rather than replaced: with "the" already stored, "of" makes
      // "the,of".
      const AnsiString mem = GetCommaTextValue(tags, "MEM");
      tags = SetCommaTextValue(tags, "MEM", mem.empty() ? WrongWords[k] : mem + "," + WrongWords[k]);
    }
    record.Cards.SetDataText(i, tags);
  }
  // Stored files keep the parent as a full path; its readers take either form.
  record.SetHeaderValue("Parent", title);
  AnsiString user, owner, maker;
  Main->TitleWriterNames(user, owner, maker);
  // The record goes to the learner's disc folder under the title's name with its extension
  // changed, so the title file itself stays as it is.
  const AnsiString file = LearnerDiscFolder(learner, disc) +
                          ChangeFileExt(ExtractFileName(title), ".qvpr");
  return record.SaveToFile(file, user, owner, maker);
}

int TfrmDiaologue::PhraseAtTextPos(int Pos) const
{
  if (!BackupPackage || !Package)
    return -1;
  // The texts come from the unjoined backup, because the free function adds up the separate group
  // texts to find a position. The leading :: is needed since this method hides the function of the
  // same name.
  return ::PhraseAtTextPos(BackupPackage->Cards, Package->TextGroups, RangeFrom, RangeTo, Pos);
}

// ---- playing during a measurement

void TfrmDiaologue::sbReadingPlayNextClick(TObject*)
{
  if (!Main || !Package || RangeFrom < 0)
    return;
  const int selected = Main->SelectedPhraseRow();
  const int last = Package->TextGroups.Get(RangeTo).Second;
  // Nothing is played with no phrase selected or when the selection lies beyond the range.
  if (selected < 0 || selected > last)
    return;
  if (selected < last) {
    // At the learner's own pace the follow timer is left alone, here and in the back and repeat
    // buttons.
    if (Main->CurrentTempo() != 4 && Monitor)
      FollowPlayer(true);
    Main->PlayNextItem();
    return;
  }
  // The last phrase ends a running measurement; without one there is nothing to end.
  if (ReadingMeasurement &&
      MyMessageDlg("ここまでです。計測を終了してもいいですか？", mtCustom,
                   TMsgDlgButtons() << mbYes << mbNo) == mrYes)
    tbReadingStopClick(tbReadingStop);
}

void TfrmDiaologue::sbReadingPlayBackClick(TObject*)
{
  if (!Main || !Monitor)
    return;
  if (Main->CurrentTempo() != 4)
    FollowPlayer(true);
  Monitor->PlayBackward();
}

void TfrmDiaologue::sbReadingPlayHereClick(TObject*)
{
  if (!Main || !Monitor)
    return;
  // With no phrase selected, repeating starts at the beginning of the range.
  if (Main->SelectedPhraseRow() < 0 && Package && RangeFrom >= 0)
    Main->SelectPhraseRow(Package->TextGroups.Get(RangeFrom).First, false);
  sbReadingPlayNext->SetEnabled(true);
  sbReadingPlayBack->SetEnabled(true);
  // The own pace repeats one phrase and leaves; the other paces switch the follow timer on and
  // play on automatically.
  if (Main->CurrentTempo() == 4) {
    Monitor->Replay();
    return;
  }
  FollowPlayer(true);
  Monitor->PlayAuto();
}

bool TfrmDiaologue::ReadingKeysLive() const
{
  // The editor is enabled in this mode only while a measurement runs, so its state tells whether
  // the keys should act.
  return Main && Main->CurrentUsingMode() == umReading && ReadingEdit && ReadingEdit->Enabled();
}

bool TfrmDiaologue::ReadingKeyPress(char& Key)
{
  if (!ReadingKeysLive())
    return false;
  const char k = Key;
  // Each key is swallowed while the keys are live, even one without a function, so that no typing
  // reaches the text being read.
  Key = 0;
  if (k == '\r' || k == 'H' || k == 'h') {
    if (Monitor)
      Monitor->Replay();
  } else if (k == '+' || k == ';' || k == 'N' || k == 'n') {
    sbReadingPlayNextClick(sbReadingPlayNext);
  } else if (k == '-' || k == '=' || k == 'B' || k == 'b') {
    // Going back stops at the first phrase of the range: when that one is selected, the key does
    // nothing.
    const int selected = Main->SelectedPhraseRow();
    if (selected >= 0 && Package && RangeFrom >= 0 &&
        Package->TextGroups.Get(RangeFrom).First < selected)
      Main->PlayPreviousItem();
  }
  return true;
}

// ---- volume, card and window

void TfrmDiaologue::tbMuteClick(TObject*)
{
  if (!Main)
    return;
  // Tests the player's volume, not the bar, because muting leaves the bar where it is. Unmuting
  // uses the same lower limit as the end of a measurement.
  if (Main->CurrentVolume() == 0) {
    Main->SetVolume(std::max(tbVolume->Max() / 8, tbVolume->Position()));
  } else {
    Main->SetVolume(0);
  }
  ShowMuteState();
}

void TfrmDiaologue::ShowMuteState()
{
  const bool sound = Main && Main->CurrentVolume() > 0;
  tbMute->SetTag(sound ? kSoundPicture : kMutedPicture);
  tbMute->SetCaption(sound ? "音" : "消");
}

void TfrmDiaologue::ReadingEditMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button == mbRight)
    ShowPhraseCard(X, Y);
}

void TfrmDiaologue::ShowPhraseCard(int X, int Y)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  // The card gets the main player, so none is shown without an open device or while background
  // music is on.
  if (!ReadingEdit || !Main || Main->IsBackMusicOn() || !player || player->DeviceID() == 0)
    return;
  int pos = ReadingEdit->CharFromPos(TPoint(X, Y));
  ReadingEdit->SetSelStart(pos);
  ReadingEdit->SetSelLength(0);
  if (Main->CurrentUsingMode() == umPhrasedReading) {
    // The learner's marks are not in the text the phrases were cut from.
    const AnsiString text = ReadingEdit->Text().substr(0, static_cast<std::size_t>(pos));
    // A mark adds the two characters " /" to the text. In "We went / home" the word "home" is at
    // 10; one mark before it brings that to 8, its place in "We went home". Searching on from at +
    // 1 also finds marks that share a blank, as in " / / ".
    for (std::size_t at = text.find(" / "); at != AnsiString::npos; at = text.find(" / ", at + 1))
      pos -= 2;
  }
  const int phrase = PhraseAtTextPos(pos);
  // The card shows the phrase from the main window's open package, not the joined one of this
  // page, so the number is checked against that package.
  TPlayPackage* open = Main->OpenPackage();
  if (phrase < 0 || !open || phrase >= open->Cards.Count())
    return;
  TOwnedPtr<TfrmCard> card(NewForm<TfrmCard>(this));
  card->Card = open->Cards.Item(phrase);
  card->Player = player;
  // The card is placed at the mouse, which needs screen coordinates; X and Y count from the
  // editor's corner.
  const TPoint screen = ReadingEdit->ClientToScreen(TPoint(X, Y));
  card->WantedLeft = screen.x;
  card->WantedTop = screen.y;
  card->ShowModal();
}

bool TfrmDiaologue::ReadingWheel(bool Down, const TPoint& Screen)
{
  // A false result lets the wheel handler installed earlier have the event, so a disabled or
  // hidden text does not swallow it.
  if (!ReadingEdit || !ReadingEdit->Enabled() || !ReadingEdit->Visible())
    return false;
  const TPoint at = ReadingEdit->ScreenToClient(Screen);
  // The event arrives for the whole window, so the position decides whether the wheel was turned
  // over the text.
  if (at.x < 0 || at.y < 0 || at.x >= ReadingEdit->Width() || at.y >= ReadingEdit->Height())
    return false;
  // One line per event, and never above the first line.
  ReadingEdit->SetTopLine(std::max(0, ReadingEdit->GetTopLine() + (Down ? 1 : -1)));
  return true;
}

void TfrmDiaologue::ArrangeReadingWindow(int How)
{
  // Case 0 widens and keeps top and height, case 1 does the same for the height, and case 2 fills
  // the screen.
  switch (How) {
  case 0:
    TForm::SetBounds(0, Top(), Screen->Width(), Height());
    break;
  case 1:
    TForm::SetBounds(Left(), 0, Width(), Screen->Height());
    break;
  case 2:
    TForm::SetBounds(0, 0, Screen->Width(), Screen->Height());
    break;
  default:
    // The last menu entry does not minimise the window but makes it 600 by 300 in the middle of
    // the screen: on 1920 by 1080 its corner is at 660, 390.
    TForm::SetBounds((Screen->Width() - 600) / 2, (Screen->Height() - 300) / 2, 600, 300);
    break;
  }
}
