// TfrmDiaologue: the selection-play page (kind 2) and the voice panel it shares with voice
// training: playing the selected stretch, nudging its ends where no waveform exists, the
// selection history, recording the learner's voice (held or timed), playing and saving it, the
// spectrum's colours, widening the window and the writing board over the panel.
#include "dialogue/dlgMask.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/DataPath.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/media/Waves.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Kept for the program's run: where the last recording was saved, and where the window stood
// and how wide it was before it was widened (-1: never widened).
AnsiString LastRecordFolder;
int LeftBeforeWidening = -1;
int WidthBeforeWidening = -1;

constexpr int kNarrowWidth = 550;

TSpeedButton* NewBarButton(TComponent* Owner, TWinControl* Parent, const char* Name,
                           const char* Caption, const char* Hint, int Left, int Top, int Width)
{
  auto* button = NewControl<TSpeedButton>(Owner, Parent, Name, Left, Top, Width, 24);
  button->SetCaption(Caption);
  button->SetHint(Hint);
  button->SetShowHint(true);
  return button;
}

}  // namespace

// Creates the page's controls and those of the recording bar, and wires their handlers. The
// writing-board button with its action, and the panels pnSelWave, pnVoiceRecord and
// pnVoiceTraining, are used here but not created, so they must exist before this runs. Starting
// positions are set before the change handlers are attached, so building the page triggers no
// adjustment.
void TfrmDiaologue::BuildSelPlayPage()
{
  auto hintLine = [this](TControl* c) {
    c->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      sbCloseMouseMove(s, sh, x, y);
    };
  };
  int left = 4;
  // Hands out left edges from a running position: it returns the current one and moves on by the
  // width plus a gap of 2. Starting at 4, widths of 44, 56 and 44 give 4, 50 and 108. The calls
  // must run in the order the buttons stand, and the width passed in has to match the button's
  // own.
  auto next = [&left](int width) {
    const int at = left;
    left += width + 2;
    return at;
  };
  sbSelPlayClose = NewBarButton(this, tsSelPlay, "sbSelPlayClose", "とじる", "", next(44), 4, 44);
  sbSelPlay = NewBarButton(this, tsSelPlay, "sbSelPlay", "再生", "選択範囲を再生する(Enter)",
                           next(56), 4, 56);
  sbSelStop = NewBarButton(this, tsSelPlay, "sbSelStop", "とまる", "とまる", next(44), 4, 44);
  SpeedButton13 = NewBarButton(this, tsSelPlay, "SpeedButton13", "ポーズ", "ポーズ", next(44), 4, 44);
  sbHelp = NewBarButton(this, tsSelPlay, "sbHelp", "ヘルプ", "選択範囲の再生について", next(40), 4, 40);
  // Once the board is switched the button shows its mark (a small icon of the title images) beside
  // the caption: its width holds both, as the bar's other buttons hold their captions.
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas()->SetFont(sbSelPlayWritingBoard->Font());
  constexpr int kMarkWidth = 16;
  // With a spacing of 4 and a caption 60 wide this comes to 16 + 4 + 60 + 8 = 88. A short caption
  // still gets 44, a width several of the other buttons share.
  const int boardWidth =
      std::max(44, kMarkWidth + sbSelPlayWritingBoard->Spacing() +
                       measure.Canvas()->TextWidth(sbSelPlayWritingBoard->Caption()) + 8);
  sbSelPlayWritingBoard->SetBounds(next(boardWidth), 4, boardWidth, 24);
  sbSelPlayWritingBoard->SetHint("ライティングボード(表示⇔非表示)");
  sbSelPlayWritingBoard->SetShowHint(true);
  acSelPlayWritingBoard->SetHint("ライティングボードの表示⇔非表示を切り替える");
  acSelPlayWritingBoard->SetImageIndex(113);
  tbSelPlayUndo = NewBarButton(this, tsSelPlay, "tbSelPlayUndo", "履歴", "選択区間をもどす",
                               next(44), 4, 44);
  sbSelPlaySize = NewBarButton(this, tsSelPlay, "sbSelPlaySize", "ひろげる", "横幅をひろげる",
                               next(52), 4, 52);
  for (TControl* c : std::initializer_list<TControl*>{sbSelPlayClose, sbSelPlay, sbSelStop,
                                                      SpeedButton13, sbHelp, sbSelPlayWritingBoard,
                                                      tbSelPlayUndo, sbSelPlaySize})
    hintLine(c);
  sbSelPlayClose->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  sbSelPlay->OnClick = [this](TObject* s) { sbSelPlayClick(s); };
  sbSelStop->OnClick = [this](TObject*) {
    TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
    if (player && player->DeviceID() != 0)
      player->Stop();
  };
  SpeedButton13->OnClick = [this](TObject*) {
    TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
    if (player && player->DeviceID() != 0)
      player->Pause();
  };
  sbHelp->OnClick = [this](TObject*) {
    if (Main)
      Main->ShowOperationHelp("umVoiceTraining");
  };
  tbSelPlayUndo->OnClick = [this](TObject* s) { tbSelPlayUndoClick(s); };
  sbSelPlaySize->OnClick = [this](TObject* s) { sbSelPlaySizeClick(s); };

  // The range adjustments, for media without a waveform.
  lbSelStartPlay = NewControl<TLabel>(this, tsSelPlay, "lbSelStartPlay", 4, 38, 80, 16);
  lbSelStartPlay->SetCaption("開始位置調整");
  tbSelStart = NewControl<TTrackBar>(this, tsSelPlay, "tbSelStart", 86, 34, 150, 24);
  edSelStart = NewControl<TEdit>(this, tsSelPlay, "edSelStart", 240, 34, 44, 22);
  udSelStart = NewControl<TUpDown>(this, tsSelPlay, "udSelStart", 284, 34, 16, 22);
  lbSelEndPlay = NewControl<TLabel>(this, tsSelPlay, "lbSelEndPlay", 4, 66, 80, 16);
  lbSelEndPlay->SetCaption("終了位置調整");
  tbSelEnd = NewControl<TTrackBar>(this, tsSelPlay, "tbSelEnd", 86, 62, 150, 24);
  edSelEnd = NewControl<TEdit>(this, tsSelPlay, "edSelEnd", 240, 62, 44, 22);
  udSelEnd = NewControl<TUpDown>(this, tsSelPlay, "udSelEnd", 284, 62, 16, 22);
  lbPlayTime = NewControl<TLabel>(this, tsSelPlay, "lbPlayTime", 310, 66, 200, 16);
  lbPlayTime->SetCaption("");
  // The trackbars and up-downs count steps from -100 to 100, not time. The length of a step
  // depends on the time format: for track milliseconds TrySelStartAdjust and TrySelEndAdjust
  // multiply by 10, so the full travel there is 1000 milliseconds either way.
  for (TTrackBar* bar : {tbSelStart, tbSelEnd}) {
    bar->SetMin(-100);
    bar->SetMax(100);
    bar->SetPageSize(10);
    bar->SetFrequency(10);
    bar->SetPosition(0);
  }
  for (TUpDown* ud : {udSelStart, udSelEnd}) {
    ud->SetMin(-100);
    ud->SetMax(100);
    ud->SetIncrement(1);
  }
  udSelStart->SetAssociate(edSelStart);
  udSelEnd->SetAssociate(edSelEnd);
  udSelStart->SetPosition(0);
  udSelEnd->SetPosition(0);
  // The up-downs hold their positions as 16-bit values.
  auto upDownValue = [](TUpDown* ud) { return static_cast<int>(static_cast<std::int16_t>(ud->Position())); };
  // Trackbar, up-down and edit box drive one and the same adjustment. TrySelStartAdjust writes the
  // accepted value back into the trackbar and the up-down, and the change events this causes
  // return at once because PlayBarBusy is set.
  tbSelStart->OnChange = [this](TObject*) { TrySelStartAdjust(tbSelStart->Position()); };
  udSelStart->OnClick = [this, upDownValue](TObject*, TUDBtnType) {
    TrySelStartAdjust(upDownValue(udSelStart));
  };
  // Typing is read through the up-down and not by parsing the text, so the box and its arrows hand
  // over the same number. The cast restores the sign: a raw 65436 comes out as -100.
  edSelStart->OnChange = [this, upDownValue](TObject*) {
    TrySelStartAdjust(upDownValue(udSelStart));
  };
  tbSelEnd->OnChange = [this](TObject*) { TrySelEndAdjust(tbSelEnd->Position()); };
  udSelEnd->OnClick = [this, upDownValue](TObject*, TUDBtnType) {
    TrySelEndAdjust(upDownValue(udSelEnd));
  };
  edSelEnd->OnChange = [this, upDownValue](TObject*) { TrySelEndAdjust(upDownValue(udSelEnd)); };
  for (TEdit* edit : {edSelStart, edSelEnd})
    edit->OnKeyPress = [](TObject*, char& Key) {
      if (Key != '-' && (Key < '0' || Key > '9'))
        Key = 0;
    };

  lbSelPlay = NewControl<TLabel>(this, tsSelPlay, "lbSelPlay", 4, 200, 536, 40);
  lbSelPlay->SetWordWrap(true);
  lbSelPlay->SetCaption("");

  // The voice panel's recording bar: two rows over the learner's own waveform.
  pnSelWave->SetCaption("ここには、収録されている音声の音波が表示されます");
  pnVoiceRecord->SetCaption("ここには、録音した音声の音波が表示されます");
  tbVoiceRecord = NewControl<TPanel>(this, pnVoiceRecord, "tbVoiceRecord", 0, 0, 540, 52);
  tbVoiceRecord->SetAlign(alTop);
  tbVoiceRecord->SetCaption("");
  tbVoiceRecord->SetBevelOuter(bvNone);
  left = 2;
  sbVoiceRecording = NewBarButton(this, tbVoiceRecord, "sbVoiceRecording", "録音",
                                  "ボタンを押しながら録音。ボタンを放すと録音停止", next(56), 2, 56);
  sbVoiceRecSelTime = NewBarButton(this, tbVoiceRecord, "sbVoiceRecSelTime", "時間録音",
                                   "一定時間の録音をする", next(64), 2, 64);
  sbVoiceRecPlay = NewBarButton(this, tbVoiceRecord, "sbVoiceRecPlay", "再生",
                                "録音した音声を再生する(Shift + Enter)", next(44), 2, 44);
  SpeedButton14 = NewBarButton(this, tbVoiceRecord, "SpeedButton14", "とまる", "とまる", next(44), 2, 44);
  SpeedButton15 = NewBarButton(this, tbVoiceRecord, "SpeedButton15", "ポーズ", "ポーズ", next(44), 2, 44);
  tbSaveRecord = NewBarButton(this, tbVoiceRecord, "tbSaveRecord", "保存",
                              "録音した音声ファイルを保存する", next(44), 2, 44);
  tbSaveRecord->SetEnabled(false);
  lbVoiceRecord = NewControl<TLabel>(this, tbVoiceRecord, "lbVoiceRecord", next(50), 6, 50, 16);
  lbVoiceRecord->SetCaption("録音中");
  lbVoiceRecord->Font()->SetColor(clRed);
  lbVoiceRecord->SetVisible(false);
  cbQuarity = NewControl<TCheckBox>(this, tbVoiceRecord, "cbQuarity", 4, 28, 240, 20);
  cbQuarity->SetCaption("圧縮(録音する前に設定します)");
  cbQuarity->SetHint("圧縮 (1/8) してファイルに記録する");
  cbQuarity->SetShowHint(true);
  SpeedButton8 = NewBarButton(this, tbVoiceRecord, "SpeedButton8", "？", "ボイストレーニングについて",
                              250, 26, 28);
  ToolButton64 = NewBarButton(this, tbVoiceRecord, "ToolButton64", "白黒", "ボイスプリントの白黒を反転する",
                              280, 26, 44);
  sbVoiceRecording->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbVoiceRecordingMouseDown(s, b, sh, x, y);
  };
  sbVoiceRecording->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    sbVoiceRecordingMouseUp(s, b, sh, x, y);
  };
  sbVoiceRecSelTime->OnClick = [this](TObject*) {
    pmDiaologue->SetPopupComponent(sbVoiceRecSelTime);
    PopupMenuUnder(pmDiaologue, sbVoiceRecSelTime);
  };
  sbVoiceRecPlay->OnClick = [this](TObject* s) { sbVoiceRecPlayClick(s); };
  SpeedButton14->OnClick = [this](TObject*) { VoiceRecordPlayer->StopPlaying(); };
  SpeedButton15->OnClick = [this](TObject*) { VoiceRecordPlayer->PauseOrResume(); };
  tbSaveRecord->OnClick = [this](TObject* s) { tbSaveRecordClick(s); };
  SpeedButton8->OnClick = [this](TObject*) {
    if (Main)
      Main->ShowOperationHelp("_voicerecwave");
  };
  ToolButton64->OnClick = [this](TObject* s) { ToolButton64Click(s); };
  pnVoiceTraining->OnResize = [this](TObject* s) { pnVoiceTrainingResize(s); };
}

// ---- the page's show step

void TfrmDiaologue::ShowSelPlayKind()
{
  // The layout runs from top to bottom and mostly takes a control's top from the one above it, so
  // the order of the steps matters. The window is sized first because the page width read next
  // depends on it. With waveform data it opens 700 high; without, the height is settled at the
  // end.
  const bool wave = SelPlayerHasWaveData();
  SetBounds(Left(), Top(), kNarrowWidth, wave ? 700 : Height());
  const int page = tsSelPlay->ClientWidth();
  // The volume controls, the caption line and the text box are moved onto this page by changing
  // their parent, so their coordinates count from the page. A left of 330 and a width of page -
  // 334 end the trackbar 4 short of the right edge.
  imVolume->SetParent(tsSelPlay);
  imVolume->SetBounds(310, 38, imVolume->Width(), imVolume->Height());
  tbVolume->SetParent(tsSelPlay);
  tbVolume->SetBounds(330, 34, page - 334, tbVolume->Height());
  // A new showing starts from the unadjusted SelStart and SelEnd. While PlayBarBusy is set, the
  // position changes below return early from TrySelStartAdjust and TrySelEndAdjust, so they do not
  // run UpdatePlayTime either.
  SelStartAdjust = SelEndAdjust = 0;
  {
    // Putting the controls back at zero is no adjustment of its own.
    PlayBarBusy = true;
    tbSelStart->SetPosition(0);
    tbSelEnd->SetPosition(0);
    udSelStart->SetPosition(0);
    udSelEnd->SetPosition(0);
    PlayBarBusy = false;
  }
  lbTelop->SetParent(tsSelPlay);
  lbTelop->SetBounds(4, tbSelEnd->Top() + tbSelEnd->Height() + 2, page - 8, 24);
  mmText->SetParent(tsSelPlay);
  mmText->SetBounds(4, lbTelop->Top() + lbTelop->Height(), page - 8, 65);
  mmText->SetScrollBars(ssVertical);
  mmText->SetVisible(true);
  AnsiString text = DecodeLineBreaks(PracticeText);
  if (!PracticeSubText.empty())
    text += "\r\n\r\n" + DecodeLineBreaks(PracticeSubText);
  mmText->SetText(text);
  lbSelPlay->SetBounds(4, mmText->Top() + mmText->Height() + 4, page - 8, lbSelPlay->Height());
  if (wave) {
    pnVoiceTraining->SetParent(tsSelPlay);
    const int top = lbSelPlay->Top() + lbSelPlay->Height() + 4;
    // The panel takes what is left below the explanation, less a margin of 4: a page 600 high and
    // a top of 250 give 346. The bounds come before the anchors, so that the distances the anchors
    // keep are those of this layout.
    pnVoiceTraining->SetBounds(0, top, page, tsSelPlay->ClientHeight() - top - 4);
    pnVoiceTraining->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
  } else {
    // Just tall enough for the explanation under the text.
    int inWindow = lbSelPlay->Top();
    for (TWinControl* p = lbSelPlay->Parent(); p && p != this; p = p->Parent())
      inWindow += p->Top();
    SetBounds(Left(), Top(), Width(), inWindow + lbSelPlay->Top() + lbSelPlay->Height() + 4);
  }
}

// ---- playing and adjusting

void TfrmDiaologue::sbSelPlayClick(TObject*)
{
  TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
  if (player && player->TimeFormat() == tfFrames) {
    ShowMessage("対応していません");
    return;
  }
  SelWavePlayer->PlaySelection();
}

// Tries a new offset for the start, in steps, against the end with its own accepted offset. The
// value is kept when ComparePositions gives more than zero for the pair; zero refuses it as well.
// SelStart itself stays unchanged, so offsets do not add up: 5 after 3 means 5 steps from the
// original start.
void TfrmDiaologue::TrySelStartAdjust(int Value)
{
  if (PlayBarBusy || !Main)
    return;
  // Writing to the trackbar and the up-down below can fire their handlers, which come back into
  // this method; the flag turns those calls away. It has to be cleared again before the end, or
  // later adjustments would be ignored.
  PlayBarBusy = true;
  const std::uint8_t format = Main->PlayerTimeFormat();
  const int step = format == mtfTrackMilliseconds ? 10 : 1;
  const int start = AddToPos(SelStart, Value * step, format);
  const int end = AddToPos(SelEnd, SelEndAdjust * step, format);
  if (ComparePositions(start, end, format) > 0)
    SelStartAdjust = Value;
  // A refused value jumps back to the last accepted one.
  if (tbSelStart->Position() != SelStartAdjust)
    tbSelStart->SetPosition(SelStartAdjust);
  if (static_cast<std::int16_t>(udSelStart->Position()) != SelStartAdjust)
    udSelStart->SetPosition(SelStartAdjust);
  PlayBarBusy = false;
  UpdatePlayTime();
}

// The counterpart of TrySelStartAdjust: the start keeps its accepted offset while the end is
// tried. Both methods share PlayBarBusy and the same step rule, so a change to either belongs in
// both, and in UpdatePlayTime where the step is worked out again.
void TfrmDiaologue::TrySelEndAdjust(int Value)
{
  if (PlayBarBusy || !Main)
    return;
  PlayBarBusy = true;
  const std::uint8_t format = Main->PlayerTimeFormat();
  const int step = format == mtfTrackMilliseconds ? 10 : 1;
  const int start = AddToPos(SelStart, SelStartAdjust * step, format);
  const int end = AddToPos(SelEnd, Value * step, format);
  if (ComparePositions(start, end, format) > 0)
    SelEndAdjust = Value;
  if (tbSelEnd->Position() != SelEndAdjust)
    tbSelEnd->SetPosition(SelEndAdjust);
  if (static_cast<std::int16_t>(udSelEnd->Position()) != SelEndAdjust)
    udSelEnd->SetPosition(SelEndAdjust);
  PlayBarBusy = false;
  UpdatePlayTime();
}

void TfrmDiaologue::UpdatePlayTime()
{
  if (!Main)
    return;
  const std::uint8_t format = Main->PlayerTimeFormat();
  const int step = format == mtfTrackMilliseconds ? 10 : 1;
  const int start = AddToPos(SelStart, SelStartAdjust * step, format);
  const int end = AddToPos(SelEnd, SelEndAdjust * step, format);
  int length = PosToUnits(end, format) - PosToUnits(start, format);
  // In the remaining formats 75 units make a second, so 150 of them become 150 * 1000 / 75 = 2000,
  // which the caption shows as 2 sec.
  if (format != mtfTrackMilliseconds && format != mtfFrames)
    length = length * 1000 / 75;
  // Fractions of a second are cut off: 2500 shows as 2 sec. Ten words in 2500 give 10 * 60000 /
  // 2500 = 240 w/m; multiplying first keeps the integer division from losing the rate. A length of
  // zero or below gets no rate, which also avoids a division by zero.
  AnsiString caption = Format("%D sec", {length / 1000});
  if (length > 0)
    caption += "  " + Format("%D w/m", {CountWordRuns(PracticeText) * 60000 / length});
  lbPlayTime->SetCaption(caption);
  TOrvaMediaPlayer* player = Main->Player();
  if (player && (player->MediaType() == mtQuodisc || player->MediaType() == mtVirtualCD))
    SelWavePlayer->SetSelection(PosMilliseconds(start), PosMilliseconds(end));
}

// Builds the menu afresh at each click, so it matches the history of that moment. An entry's index
// goes into its tag, from which SelHistoryClick finds the selection again. The menu belongs to
// this method and is freed on return, so nothing may keep a pointer to it or its items.
void TfrmDiaologue::tbSelPlayUndoClick(TObject*)
{
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  const int count = SelWavePlayer->SelectionHistoryCount();
  const TPoint current = SelWavePlayer->GetSelection();
  for (int i = 0; i < count; ++i) {
    const TPoint sel = SelWavePlayer->GetHistorySelection(i);
    // Entries are numbered from 1: a first one from 1200 to 3400 reads "1 / 1200-3400 (2200)".
    // Those equal to the present selection carry the check mark, so duplicates are marked
    // together.
    TMenuItem* item =
        NewMenuItem(menu.get(), "", Format("%D / %D-%D (%D)", {i + 1, sel.x, sel.y, sel.y - sel.x}),
                    [this](TObject* s) { SelHistoryClick(s); });
    item->SetTag(i);
    item->SetChecked(sel.x == current.x && sel.y == current.y);
    menu->Items()->Add(item);
    if (i == 0)
      menu->Items()->Add(NewMenuItem(menu.get(), "", "-"));
  }
  if (count >= 2)
    menu->Items()->Add(NewMenuItem(menu.get(), "", "-"));
  menu->Items()->Add(NewMenuItem(menu.get(), "", "キャンセル"));
  PopupMenuUnder(menu.get(), tbSelPlayUndo);
}

void TfrmDiaologue::SelHistoryClick(TObject* Sender)
{
  if (auto* item = dynamic_cast<TMenuItem*>(Sender))
    SelWavePlayer->SetSelection(SelWavePlayer->GetHistorySelection(item->Tag()));
}

// ---- recording

void TfrmDiaologue::sbVoiceRecordingMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
  // The compression setting has to reach the recorder before the recording starts. Changing the
  // box while the button is held has no effect on the recording in progress.
  VoiceRecordPlayer->SetLowQuality(cbQuarity->Checked());
  VoiceRecordPlayer->StartRecording();
  lbVoiceRecord->SetVisible(true);
}

void TfrmDiaologue::sbVoiceRecordingMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
  // A recording that never started has nothing to stop.
  if (VoiceRecordPlayer->Mode() == mpRecording)
    VoiceRecordPlayer->StopRecording();
  try {
    tbSaveRecord->SetEnabled(VoiceRecordPlayer->GetMediaPlayer()->Length() > 0);
  } catch (const std::exception&) {
    tbSaveRecord->SetEnabled(false);
  }
  lbVoiceRecord->SetVisible(false);
}

void TfrmDiaologue::TimedRecordClick(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  const int seconds = item ? item->Tag() : 0;
  if (seconds <= 0)
    return;
  lbVoiceRecord->SetVisible(true);
  // The label has to be painted now, because the wait below handles no messages and would leave it
  // unseen until the recording was over.
  Application->ProcessMessages();
  try {
    VoiceRecordPlayer->StartRecording();
    // The window waits on the clock without handling messages; the recorder captures on its own.
    const std::uint32_t started = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps round to zero: a start 100
    // ticks before the wrap and a reading of 50 give 150. The short sleep leaves the processor
    // free between readings.
    while (GetTickCount() - started < static_cast<std::uint32_t>(seconds) * 1000u)
      Sleep(10);
    VoiceRecordPlayer->StopRecording();
    // A timed recording can be saved as a held one can.
    tbSaveRecord->SetEnabled(VoiceRecordPlayer->GetMediaPlayer()->Length() > 0);
  } catch (const std::exception&) {
  }
  lbVoiceRecord->SetVisible(false);
}

void TfrmDiaologue::sbVoiceRecPlayClick(TObject*)
{
  VoiceRecordPlayer->PlaySelection();
}

// Builds a file name without extension: at most 20 bytes of the trimmed line, then the time as
// fourteen digits in square brackets. A blank line gets the fixed name for a new recording
// instead. The second trim removes a blank that the cut may leave at the end. In the time pattern
// nn stands for minutes, since mm stands for the month.
AnsiString TfrmDiaologue::ProposedRecordName(const AnsiString& FirstLine, TDateTime Time)
{
  AnsiString name = Trim(FirstLine);
  // Cut on a character boundary: half a double-byte character is no name.
  name = name.empty() ? AnsiString("新規録音") : Trim(CutToBytes(name, 20));
  return Format("%S[%S]", {name, FormatDateTime("yyyymmddhhnnss", Time)});
}

void TfrmDiaologue::tbSaveRecordClick(TObject*)
{
  const AnsiString recording = VoiceRecordPlayer->RecordingFile();
  if (!FileExists(recording))
    return;
  TSaveDialog dialog(this);
  dialog.SetDefaultExt("wav");
  dialog.SetFilter("wave files (*.wav)|*.wav");
  TOpenOptions options = dialog.Options();
  // The dialog's own overwrite question is taken out, which leaves an existing target to
  // CopyFileConfirm. ofNoChangeDir keeps browsing in the dialog from changing the program's
  // current directory.
  options >> ofOverwritePrompt;
  options << ofNoChangeDir << ofEnableSizing;
  dialog.SetOptions(options);
  AnsiString text = mmText->Text();
  const std::size_t lineEnd = text.find_first_of("\r\n");
  if (lineEnd != AnsiString::npos)
    text.resize(lineEnd);
  // The proposed name ends in its extension: a first line that holds a full stop would
  // otherwise pass for a name with an extension of its own, and the recording would be saved
  // without ".wav".
  dialog.SetFileName(ProposedRecordName(text, Now()) + ".wav");
  AnsiString folder = LastRecordFolder;
  if (folder.empty())
    GetSpecialFolder(this, CSIDL_PERSONAL, folder);
  dialog.SetInitialDir(folder);
  if (!dialog.Execute())
    return;
  // The folder is remembered once the copy reports success, so a cancelled or failed save leaves
  // the earlier proposal in place.
  if (CopyFileConfirm(recording, dialog.FileName()))
    LastRecordFolder = ExtractFilePath(dialog.FileName());
}

// ---- panel and window

void TfrmDiaologue::pnVoiceTrainingResize(TObject*)
{
  static bool resizing = false;
  if (resizing)
    return;
  resizing = true;
  // The room under the recording bar is split in half: a client height of 452 with a bar of 52
  // gives 200. A panel lower than the bar would come out negative, which SetBounds below gets as
  // zero.
  const int height = (pnVoiceTraining1->ClientHeight() - tbVoiceRecord->Height()) / 2;
  pnSelWave->SetBounds(pnSelWave->Left(), pnSelWave->Top(), pnSelWave->Width(), std::max(0, height));
  resizing = false;
}

void TfrmDiaologue::ToolButton64Click(TObject*)
{
  for (TWavePanelPlayer* panel : {SelWavePlayer, VoiceRecordPlayer}) {
    TDispWave* wave = panel->DispWave();
    wave->SetNegativeSpectrum(!wave->NegativeSpectrum());
  }
}

// One button serves both directions: a window narrower than the screen is widened, and one that
// already reaches the screen's width is put back. The old place and width are kept outside the
// form, so they outlast it and can be used by a form opened later in the same run.
void TfrmDiaologue::sbSelPlaySizeClick(TObject*)
{
  if (Width() < Screen->Width()) {
    LeftBeforeWidening = Left();
    WidthBeforeWidening = Width();
    // A window exactly the screen's size is shown as covering the screen, without its title bar;
    // the widened one stays a window the user can move, a pixel shorter where it would match.
    const bool wholeScreen = Top() == 0 && Height() == Screen->Height();
    SetBounds(0, Top(), Screen->Width(), wholeScreen ? Height() - 1 : Height());
    sbSelPlaySize->SetHint("横幅をもどす");
  } else {
    const int left = LeftBeforeWidening >= 0 ? LeftBeforeWidening : Screen->Width() / 2;
    // Back to the width it had before: voice training comes up narrower than the play page.
    const int width = WidthBeforeWidening > 0 ? WidthBeforeWidening : kNarrowWidth;
    SetBounds(left, Top(), width, Height());
    sbSelPlaySize->SetHint("横幅をひろげる");
  }
  Repaint();
}

// Switches the board and then brings its signs into line: the action's image, the button's glyph,
// the panel's colour and the monitor's own button. Index 113 goes with a hidden board, as in
// BuildSelPlayPage, and 137 with a shown one. Without a monitor the click does nothing.
void TfrmDiaologue::acSelPlayWritingBoardExecute(TObject*)
{
  if (!Monitor)
    return;
  int index;
  if (Monitor->LentBoardShown()) {
    Monitor->HideLentBoard();
    index = 113;
    pnVoiceTraining->SetColor(clBtnFace);
  } else {
    Monitor->ShowLentBoard();
    index = 137;
    pnVoiceTraining->SetColor(clYellow);
  }
  acSelPlayWritingBoard->SetImageIndex(index);
  if (TImageList* images = Main ? Main->TitleImages() : nullptr) {
    TBitmap glyph;
    if (images->GetBitmap(index, &glyph))
      sbSelPlayWritingBoard->SetGlyph(&glyph);
  }
  Monitor->SetExtraBoardImageIndex(index);
  Monitor->ShowBoardBar(Monitor->LentBoardShown());
}
