// TfrmDiaologue: the play-bar page (karuta reading, kind 1, and voice training, kind 8): a small
// bar that drives the main window's playback of the open title while the window stays in front;
// the karuta reading's counter, picture and text card and its reshuffle; the voice training's
// current phrase over the voice panel; the keys of both.
#include "dialogue/dlgMask.h"

#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>

namespace {

// The sound file the model wave is read from: the player's open file, or else the one it plays
// first, as the page may open before anything has played.
AnsiString ModelSoundFile(const TOrvaMediaPlayer* player)
{
  AnsiString file = player->FileName();
  // CurrentMedia counts from 1 and MediaFile from 0. A current medium of 3 reads index 2; 0, when
  // none is current, is raised to 1 and reads index 0.
  if (file.empty())
    file = player->MediaFile(std::max(player->CurrentMedia(), 1) - 1);
  return file;
}

// The text card keeps its place and text size for the program's run.
struct TCardMemory {
  int Left = 0;
  int Top = 0;
  int FontSize = 20;
};
// One copy shared by every card: sbShowTextClick sets up a new card from it and writes the place
// and size back once the card closes. The first card gets 0, 0 and size 20.
TCardMemory CardMemory;

// The window's height with the picture folded away.
constexpr int kFoldedHeight = 130;

bool HasPicture(const TPlayCardItem& Item)
{
  // Both an empty field and the literal word "nil" count as no picture.
  return !Item.Picture.empty() && Item.Picture != "nil";
}

}  // namespace

void TfrmDiaologue::BuildPlayBarPage()
{
  // Each row holds the address of a member pointer, so the loop can store the new control in the
  // class. Row order is the order on the bar.
  struct {
    TSpeedButton** button;
    const char* name;
    const char* caption;
    const char* hint;
    int width;
  } buttons[] = {
      {&sbClose, "sbClose", "とじる", "ここを閉じる", 40},
      {&sbPlayBackward, "sbPlayBackward", "もどる", "[&Back, -] キー", 38},
      {&sbReplay, "sbReplay", "ここ", "[&Here, Enter] キー", 32},
      {&sbPlayForward, "sbPlayForward", "つぎ", "[&Next, +] キー", 32},
      {&sbPause, "sbPause", "ポーズ", "", 38},
      {&sbStop, "sbStop", "とまる", "", 38},
      {&sbPopupForPlay, "sbPopupForPlay", "リスト", "再生中の項目リスト [&List, /]キー", 38},
  };
  // Left runs along the bar: each button adds its width and a gap of 2. From 4, the seven widths
  // bring it to 274, so changing a width or adding a row shifts everything to the right.
  int left = 4;
  for (const auto& b : buttons) {
    *b.button = NewControl<TSpeedButton>(this, tsKaruta, b.name, left, 4, b.width, 24);
    (*b.button)->SetCaption(b.caption);
    (*b.button)->SetHint(b.hint);
    (*b.button)->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      sbCloseMouseMove(s, sh, x, y);
    };
    left += b.width + 2;
  }
  // Closes through the modal result, as a cancel button would.
  sbClose->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  // The buttons run the actions rather than the methods, and PlayBarKeyPress uses the same
  // actions, so a click and a key take one path.
  sbPlayBackward->OnClick = [this](TObject*) { acPrev->Execute(); };
  sbReplay->OnClick = [this](TObject*) { acPlay->Execute(); };
  sbPlayForward->OnClick = [this](TObject*) { acNext->Execute(); };
  sbPause->OnClick = [this](TObject*) { acPause->Execute(); };
  sbStop->OnClick = [this](TObject*) { acStop->Execute(); };
  sbPopupForPlay->OnClick = [this](TObject* s) { sbPopupForPlayClick(s); };
  // Only mirrors the main window's auto pause.
  sbAutoPause = NewControl<TSpeedButton>(this, tsKaruta, "sbAutoPause", 0, 0, 20, 20);
  sbAutoPause->SetVisible(false);
  // A group index together with AllowAllUp lets a lone speed button stay down or up, which
  // ShowPlayBarKind needs to show the state through SetDown.
  sbAutoPause->SetGroupIndex(1);
  sbAutoPause->SetAllowAllUp(true);

  lbKaruta = NewControl<TLabel>(this, tsKaruta, "lbKaruta", left + 2, 9, 72, 16);
  lbKaruta->SetCaption("");
  // Leaves room for the counter: 274 becomes 350, while the label covers 276 to 348. The three
  // buttons below then start at 350, 386 and 422.
  left += 76;
  struct {
    TSpeedButton** button;
    const char* name;
    const char* caption;
    const char* hint;
    int width;
  } right[] = {
      {&sbShowImage, "sbShowImage", "画像", "画像の表示 ⇔ 非表示  [&Pic, ．]キー", 34},
      {&sbShowText, "sbShowText", "ﾃｷｽﾄ", "テキストの表示 [&Text, *] キー", 34},
      {&sbCardReNew, "sbCardReNew", "かえる", "再生する順番を並び替えます", 40},
  };
  for (const auto& b : right) {
    *b.button = NewControl<TSpeedButton>(this, tsKaruta, b.name, left, 4, b.width, 24);
    (*b.button)->SetCaption(b.caption);
    (*b.button)->SetHint(b.hint);
    (*b.button)->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      sbCloseMouseMove(s, sh, x, y);
    };
    (*b.button)->SetVisible(false);
    left += b.width + 2;
  }
  // These three start hidden. ShowPlayBarKind and ShowCurrentItem show them according to the kind
  // and to what the selected phrase holds.
  sbShowImage->OnClick = [this](TObject* s) { sbShowImageClick(s); };
  sbShowText->OnClick = [this](TObject* s) { sbShowTextClick(s); };
  sbCardReNew->OnClick = [this](TObject* s) { sbCardReNewClick(s); };

  // The lent picture field lies here; folded away at first.
  pnDlgImage = NewControl<TPanel>(this, tsKaruta, "pnDlgImage", 0, 60, 512, 0);
  pnDlgImage->SetCaption("");
  pnDlgImage->SetBevelOuter(bvNone);
  pnDlgImage->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);

  // The practice text of voice training and selection play.
  mmText = NewControl<TMemo>(this, tsKaruta, "mmText", 4, 60, 504, 57);
  mmText->SetReadOnly(true);
  mmText->SetScrollBars(ssVertical);
  mmText->SetVisible(false);
  // A missing or unreadable size falls back to 12, and so does zero or a negative number on the
  // next line. ShowPlayBarKind later measures this font to size the box.
  const int fontSize = StrToIntDef(ReadPlayIni("メモ帳", "FontSize", "12"), 12);
  mmText->Font()->SetSize(fontSize > 0 ? fontSize : 12);

  pmDiaologue->OnPopup = [this](TObject* s) { pmDiaologuePopup(s); };
}

// ---- kind steps

bool TfrmDiaologue::SelPlayerHasWaveData()
{
  // False without a main window, so code that runs only when this is true may use Main without
  // testing it again, as ActivatePlayBarKind does.
  return Main && Main->HasWaveData(SelWavePlayer->AttachedPlayer());
}

// Prepares timers, captions and controls for the kind. Placing the controls on the page is left to
// ShowPlayBarKind, and the first loading of a waveform to ActivatePlayBarKind.
void TfrmDiaologue::SetUpPlayBarKind()
{
  switch (Kind) {
  case dkKaruta:
    // The same timer serves both kinds: every 300 milliseconds here, every 30 for voice training.
    tmKaruta->SetInterval(300);
    tmKaruta->SetEnabled(true);
    lbKaruta->SetCaption("");
    break;
  case dkVoiceTraining: {
    TPlayPackage* pkg = Main ? Main->OpenPackage() : nullptr;
    const int count = pkg ? pkg->Cards.Count() : 0;
    // At first both numbers are the total, so 40 cards give "のこり 40 / 40". Once a phrase is shown,
    // ShowCurrentItem replaces this with its position in the list. Without an open title both are
    // 0.
    lbKaruta->SetCaption(Format("のこり %D / %D", {count, count}));
    lbKaruta->SetVisible(true);
    tmKaruta->SetInterval(30);
    tmKaruta->SetEnabled(true);
    break;
  }
  case dkSelPlay: {
    const bool wave = SelPlayerHasWaveData();
    if (wave) {
      // With a waveform the range is set on the wave itself, so the window grows to 700 for it and
      // the edit boxes, up-downs and sliders for start and end are hidden.
      SetBounds(Left(), Top(), Width(), 700);
      for (TControl* c : std::initializer_list<TControl*>{lbSelStartPlay, lbSelEndPlay, edSelStart,
                                                          edSelEnd, udSelStart, udSelEnd,
                                                          tbSelStart, tbSelEnd})
        c->SetVisible(false);
      lbSelPlay->SetCaption("再生範囲は、波形の上でダブルクリック(左で開始位置、右で終了位置)"
                            "すると調整されます");
    } else {
      TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
      // Without a waveform the panel gets its file and range here, and only when the player counts
      // in milliseconds within a track. With a waveform ActivatePlayBarKind loads them instead.
      if (player && player->MTimeFormat() == mtfTrackMilliseconds) {
        SelWavePlayer->SetTargetFile(ModelSoundFile(player));
        SelWavePlayer->SetSelection(PosMilliseconds(SelStart), PosMilliseconds(SelEnd));
      }
      lbSelPlay->SetCaption(AnsiString("選択した範囲と、再生される部分の音声がずれることがあります。"
                                       " そのときには") +
                            "\r\n\r\n" + "開始位置と終了位置を調整してください。");
    }
    break;
  }
  default:
    break;
  }
}

void TfrmDiaologue::ShowPlayBarKind()
{
  // Both stay hidden until ShowCurrentItem finds a phrase that has a picture or a text.
  sbShowText->SetVisible(false);
  sbShowImage->SetVisible(false);
  switch (Kind) {
  case dkKaruta: {
    SetBounds(Left(), Top(), 520, kFoldedHeight);
    // The volume control has to be moved first, because the telop's left edge is worked out from
    // where tbVolume ends.
    MoveVolumeOnto(tsKaruta, 4, 32);
    lbTelop->SetParent(tsKaruta);
    const int telopLeft = tbVolume->Left() + tbVolume->Width() + 4;
    lbTelop->SetBounds(telopLeft, 32, tsKaruta->ClientWidth() - telopLeft, 24);
    lbTelop->SetAnchors(TAnchors() << akLeft << akTop << akRight);
    const int top = lbTelop->Top() + lbTelop->Height() + 4;
    // Height 0 keeps the picture folded. Its top, just below the telop, stays fixed, and
    // sbShowImageClick later changes only the width and height.
    pnDlgImage->SetBounds(0, top, tsKaruta->ClientWidth(), 0);
    sbCardReNew->SetVisible(true);
    break;
  }
  case dkVoiceTraining: {
    // Centred from top to bottom for a height of 600: a screen 1080 high gives a top of 240.
    SetBounds(Left(), (Screen->Height() - 600) / 2, 520, 600);
    MoveVolumeOnto(tsKaruta, 4, 32);
    const int page = tsKaruta->ClientWidth();
    // The window's own buttons at the top right: widening, the writing board, help.
    sbSelPlaySize->SetParent(tsKaruta);
    // The three buttons are placed from right to left, each measured from the left edge of the one
    // before, so this order must be kept.
    sbSelPlaySize->SetBounds(page - 4 - sbSelPlaySize->Width(), sbCardReNew->Top(),
                             sbSelPlaySize->Width(), sbSelPlaySize->Height());
    sbSelPlayWritingBoard->SetParent(tsKaruta);
    sbSelPlayWritingBoard->SetBounds(sbSelPlaySize->Left() - sbSelPlayWritingBoard->Width(),
                                     sbCardReNew->Top(), sbSelPlayWritingBoard->Width(),
                                     sbSelPlayWritingBoard->Height());
    sbHelp->SetParent(tsKaruta);
    sbHelp->SetBounds(sbSelPlayWritingBoard->Left() - sbHelp->Width(), sbCardReNew->Top(),
                      sbHelp->Width(), sbHelp->Height());
    for (TControl* c : std::initializer_list<TControl*>{sbSelPlaySize, sbSelPlayWritingBoard, sbHelp})
      c->SetAnchors(TAnchors() << akTop << akRight);
    lbTelop->SetParent(tsKaruta);
    const int telopLeft = tbVolume->Left() + tbVolume->Width() + 4;
    lbTelop->SetBounds(telopLeft, 32, page - telopLeft, 24);
    lbTelop->SetAnchors(TAnchors() << akLeft << akTop << akRight);
    mmText->SetParent(tsKaruta);
    // Room for a phrase of two lines, the blank line and its translation, in the box's font.
    TBitmap measure;
    // The bitmap is never drawn; it only supplies a canvas on which the font can be measured.
    measure.SetSize(1, 1);
    measure.Canvas()->SetFont(mmText->Font());
    // Four lines, each with 1 pixel added, plus 16, and never less than 57. A text height of 16
    // gives 4 * 17 + 16 = 84; a height of 9 gives 56, which is raised to 57.
    const int textHeight = std::max(57, 4 * (measure.Canvas()->TextHeight("Ag") + 1) + 16);
    mmText->SetBounds(4, lbTelop->Top() + lbTelop->Height(), page - 8, textHeight);
    mmText->SetAnchors(TAnchors() << akLeft << akTop << akRight);
    mmText->SetVisible(true);
    // PracticeText and PracticeSubText fill the box until ShowCurrentItem replaces them with the
    // selected phrase.
    mmText->SetText(DecodeLineBreaks(PracticeText) + "\r\n\r\n" +
                    DecodeLineBreaks(PracticeSubText));
    if (mmText->CanFocus())
      mmText->SetFocus();
    lbKaruta->SetLeft(sbPopupForPlay->Left() + sbPopupForPlay->Width() + 2);
    pnVoiceTraining->SetParent(tsKaruta);
    const int top = mmText->Top() + mmText->Height() + 4;
    // The voice panel takes all that is left under the text box, so it must be placed after the
    // text height is known.
    pnVoiceTraining->SetBounds(0, top, page, tsKaruta->ClientHeight() - top);
    pnVoiceTraining->SetAnchors(TAnchors() << akLeft << akTop << akRight << akBottom);
    pnDlgImage->SetBounds(pnDlgImage->Left(), pnDlgImage->Top(), pnDlgImage->Width(), 1);
    pnDlgImage->SetVisible(false);
    sbCardReNew->SetVisible(false);
    // The main player starts where the title's first phrase starts.
    TPlayPackage* pkg = Main ? Main->OpenPackage() : nullptr;
    TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
    // Needs an open title with at least one card and a player with an open device. Should setting
    // the position fail even so, the exception is dropped and the page still opens, with the start
    // left to the player.
    if (pkg && player && pkg->Cards.Count() > 0 && player->DeviceID() != 0) {
      try {
        player->SetStartPos(pkg->Cards.Item(0).StartPos);
      } catch (const std::exception&) {}
    }
    break;
  }
  case dkSelPlay:
    ShowSelPlayKind();
    break;
  default:
    break;
  }
  if (Main)
    sbAutoPause->SetDown(Main->IsAutoPauseOn());
}

void TfrmDiaologue::ActivatePlayBarKind()
{
  // Runs its body once per window. Without this guard a later activation would load the model wave
  // again and reset the range the learner had chosen.
  if (PlayBarPageReady)
    return;
  PlayBarPageReady = true;
  const bool wave = SelPlayerHasWaveData();
  switch (Kind) {
  case dkSelPlay:
    pnVoiceTraining->SetVisible(wave);
    if (wave) {
      TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
      SelWavePlayer->SetTargetFile(ModelSoundFile(player));
      SelWavePlayer->SetSelection(PosMilliseconds(SelStart), PosMilliseconds(SelEnd));
    }
    CenterCursorOnControl(sbSelPlay);
    break;
  case dkVoiceTraining: {
    // Saving is off at first, whether or not there is a waveform.
    tbSaveRecord->SetEnabled(false);
    pnVoiceTraining->SetVisible(wave);
    if (wave) {
      TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer();
      SelWavePlayer->SetTargetFile(ModelSoundFile(player));
      TPlayPackage* pkg = Main->OpenPackage();
      int row = Main->SelectedPhraseRow();
      // With nothing selected the first phrase is taken. The check below still matters, since an
      // empty title has no row 0.
      if (row < 0)
        row = 0;
      if (pkg && row < pkg->Cards.Count()) {
        const TPlayCardItem item = pkg->Cards.Item(row);
        SelWavePlayer->SetSelection(PosMilliseconds(item.StartPos), PosMilliseconds(item.EndPos));
      }
    }
    CenterCursorOnControl(sbReplay);
    break;
  }
  default:
    break;
  }
}

// Returns true when the window may close. Any non-empty value stored under ShowKarutayomiMsg
// silences the question.
bool TfrmDiaologue::KarutaMayClose()
{
  // Closing gives up the shuffled order: asked while the order is random, unless the learner
  // asked not to be told again.
  if (!Main || !Main->IsRandomPlay() || !ReadPlayIni("Orva", "ShowKarutayomiMsg", "").empty())
    return true;
  TStringList boxes;
  boxes.Add("次からこの通知窓を表示しない");
  if (MessageDlgCheckBoxes("窓を閉じると、現在の読み上げ順は放棄されます。窓を閉じますか？", &boxes,
                           "", "") != mrOk)
    return false;
  // A non-null object marks the box as ticked. It is looked at only after OK, so ticking the box
  // and then refusing to close stores nothing.
  if (boxes.Count() > 0 && boxes.Objects(0) != nullptr)
    WritePlayIni("Orva", "ShowKarutayomiMsg", "No");
  return true;
}

// ---- the play bar

void TfrmDiaologue::acPlayExecute(TObject*)
{
  // Voice training plays the model voice's selection, as the selection page does, once the wave
  // panel holds it; without a waveform the main window plays the phrase.
  if (Kind == dkVoiceTraining && SelStart >= 0 && !SelWavePlayer->TargetFile().empty()) {
    // SelStart and the target file are set by ShowCurrentItem, so this way opens once a phrase has
    // been shown and its wave loaded.
    sbSelPlayClick(this);
    return;
  }
  if (Main)
    Main->ExecutePlay();
  // While the main window is muted the counter, buttons and text are left as they were.
  if ((Kind == dkKaruta || Kind == dkVoiceTraining) && Main && !Main->IsMuted())
    ShowCurrentItem();
}

// Voice training steps its own list and plays the entry; the other bars step the main window's.
void TfrmDiaologue::StepPlayBar(bool Forward)
{
  if (!Main)
    return;
  if (Kind == dkVoiceTraining) {
    // When the selection cannot move, the shown phrase stays and nothing is played. When it moves,
    // the page is updated first, so the wave panel already holds the new range as playing starts.
    if (Main->MoveListSelection(Forward ? 3 : 2)) {
      ShowCurrentItem();
      Main->PlayCurrent();
    }
    return;
  }
  if (Forward)
    Main->ExecuteNext();
  else
    Main->ExecutePrev();
  // Comes after the step, because ShowCurrentItem reads the row the main window has selected by
  // then.
  if (Kind == dkKaruta)
    ShowCurrentItem();
}

void TfrmDiaologue::acPrevExecute(TObject*)
{
  StepPlayBar(false);
}

void TfrmDiaologue::acNextExecute(TObject*)
{
  StepPlayBar(true);
}

// Brings the page in line with the main window's selected row. For the karuta reading this ends
// with the buttons; voice training goes on to load the phrase's range, wave and text.
void TfrmDiaologue::ShowCurrentItem()
{
  lbKaruta->SetVisible(true);
  sbCardReNew->SetVisible(Kind == dkKaruta);
  TPlayPackage* pkg = Main ? Main->OpenPackage() : nullptr;
  const int row = Main ? Main->SelectedPhraseRow() : -1;
  // Row is -1 without a main window, and the upper bound guards against a row beyond the cards of
  // the open title.
  const bool selected = pkg && row >= 0 && row < pkg->Cards.Count();
  if (selected) {
    const TPlayCardItem item = pkg->Cards.Item(row);
    sbShowImage->SetVisible(Kind == dkKaruta && HasPicture(item));
    sbShowText->SetVisible(Kind == dkKaruta && !item.MainText.empty());
  } else {
    sbShowImage->SetVisible(false);
    sbShowText->SetVisible(false);
  }
  if (Kind != dkVoiceTraining || !selected)
    return;
  const TPlayCardItem item = pkg->Cards.Item(row);
  // The range must be stored before the wave panel is given its selection below, which is computed
  // from SelStart and SelEnd.
  SetSelStart(item.StartPos);
  SetSelEnd(item.EndPos);
  if (TOrvaMediaPlayer* player = SelWavePlayer->AttachedPlayer())
    SelWavePlayer->SetTargetFile(ModelSoundFile(player));
  // Without a target file there is no model wave to mark, so the selection is skipped and the
  // recording panel is not enabled here.
  if (!SelWavePlayer->TargetFile().empty()) {
    SelWavePlayer->SetSelection(PosMilliseconds(SelStart), PosMilliseconds(SelEnd));
    pnVoiceRecord->SetEnabled(true);
  }
  mmText->SetText(DecodeLineBreaks(PracticeRangeText(item.MainText, item.DataText)) + "\r\n\r\n" +
                  DecodeLineBreaks(item.SubText));
  mmText->SetSelStart(0);
  // Rows count from 0 and the learner sees them from 1: row 0 of 40 reads "1 / 40".
  lbKaruta->SetCaption(Format("%D / %D", {row + 1, Main->PhraseRowCount()}));
}

void TfrmDiaologue::sbPopupForPlayClick(TObject*)
{
  if (Kind == dkKaruta) {
    if (Main)
      Main->PopUpPhraseMenu(sbPopupForPlay);
    return;
  }
  if (Kind == dkVoiceTraining) {
    // Set before the menu opens, because pmDiaologuePopup looks at this component to choose which
    // entries to build. The menu is shared with the recording time button.
    pmDiaologue->SetPopupComponent(sbPopupForPlay);
    PopupMenuUnder(pmDiaologue, sbPopupForPlay);
  }
}

void TfrmDiaologue::pmDiaologuePopup(TObject*)
{
  if (pmDiaologue->PopupComponent() == sbPopupForPlay) {
    if (!Main)
      return;
    // Choosing from the list plays in list order from now on, chosen or not.
    Main->SetRandomPlay(false);
    Main->BuildItemListMenu(pmDiaologue, false, true,
                            [this](TObject* s) { PlayListItemClick(s); });
  } else if (pmDiaologue->PopupComponent() == sbVoiceRecSelTime) {
    // The shared menu may still hold the phrase list or an earlier set of times, so it is emptied
    // before the ten entries, 1 to 10 seconds, are added.
    pmDiaologue->Items()->Clear();
    for (int seconds = 1; seconds <= 10; ++seconds) {
      TMenuItem* item = NewMenuItem(pmDiaologue, "", Format("%D 秒録音", {seconds}),
                                    [this](TObject* s) { TimedRecordClick(s); });
      // The tag carries the seconds, so one handler can serve all ten entries.
      item->SetTag(seconds);
      pmDiaologue->Items()->Add(item);
    }
  }
}

void TfrmDiaologue::PlayListItemClick(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || !Main)
    return;
  // The tag is used as the phrase row. The row is selected first, since both the playing and the
  // refresh after it work from the selection.
  Main->SelectPhraseRow(item->Tag(), false);
  Main->ExecutePlay();
  ShowCurrentItem();
}

// ---- picture and text

void TfrmDiaologue::sbShowImageClick(TObject*)
{
  // The height itself is the state: any height other than kFoldedHeight counts as unfolded, even
  // one the user dragged, and the click folds the window.
  if (Height() != kFoldedHeight) {
    SetBounds(Left(), Top(), Width(), kFoldedHeight);
    pnDlgImage->SetBounds(pnDlgImage->Left(), pnDlgImage->Top(), tsKaruta->ClientWidth(), 0);
    return;
  } else {
    TPlayPackage* pkg = Main ? Main->OpenPackage() : nullptr;
    const int row = Main ? Main->SelectedPhraseRow() : -1;
    // A phrase without a picture leaves the window folded, which matters for the key, as it works
    // even while the button is hidden.
    if (!pkg || row < 0 || row >= pkg->Cards.Count() || !HasPicture(pkg->Cards.Item(row)))
      return;
    // Two thirds of the width plus the bar, at most the screen's height: a width of 520 gives 346
    // + 130 = 476. On a screen 1080 high, a window at top 800 then moves up to 604 so that its
    // lower edge stays visible.
    const int height = std::min(Screen->Height(), Width() * 2 / 3 + kFoldedHeight);
    const int top = std::min(Top(), Screen->Height() - height);
    SetBounds(Left(), top, Width(), height);
  }
  // The picture takes what the bar leaves below itself.
  pnDlgImage->SetBounds(pnDlgImage->Left(), pnDlgImage->Top(), tsKaruta->ClientWidth(),
                        std::max(0, tsKaruta->ClientHeight() - pnDlgImage->Top()));
}

void TfrmDiaologue::sbShowTextClick(TObject*)
{
  TPlayPackage* pkg = Main ? Main->OpenPackage() : nullptr;
  const int row = Main ? Main->SelectedPhraseRow() : -1;
  if (!pkg || row < 0 || row >= pkg->Cards.Count() || pkg->Cards.GetRangeText(row).empty())
    return;
  // The owning pointer holds the card until the method ends, so its place and font can still be
  // read after ShowModal returns.
  TOwnedPtr<TfrmCard> card(NewForm<TfrmCard>(this));
  for (TLabel* label : {card->lbMain, card->lbSub}) {
    label->Font()->SetCharset(128);
    label->Font()->SetName("HGP正楷書体");
    label->Font()->SetSize(CardMemory.FontSize);
  }
  // Main needs no test here: a package was found above, and that can only have come from it.
  card->Player = Main->Player();
  card->WantedLeft = CardMemory.Left;
  card->WantedTop = CardMemory.Top;
  // The card lies anywhere but over this window's play bar (its とじる included), wherever the
  // window stands: maximised, its bar is where the card's first place is.
  card->KeepClear = TRect(Left(), Top(), Left() + Width(), pnDlgImage->ClientToScreen(TPoint(0, 0)).y);
  card->Card = pkg->Cards.Item(row);
  card->ShowModal();
  // Read back however the card was closed, so moving it or resizing its text carries over to the
  // next card.
  CardMemory.Left = card->Left();
  CardMemory.Top = card->Top();
  CardMemory.FontSize = card->lbMain->Font()->Size();
}

void TfrmDiaologue::sbCardReNewClick(TObject*)
{
  if (!Main)
    return;
  const int answer = MyMessageDlg(AnsiString("並び替えます。よろしいか？") + "\r\n\r\n" +
                                      "[Shift] キーを押しながら [はい] をクリックすると 正順に変更",
                                  mtCustom, TMsgDlgButtons() << mbYes << mbNo);
  // Any answer but Yes leaves both the play mode and the order untouched.
  if (answer != mrYes)
    return;
  // Shift held while answering asks for list order.
  Main->SetRandomPlay(!KeyIsDown(VK_SHIFT));
  // The mode is set before the order is rebuilt, and the first row is selected only afterwards, so
  // that the selection refers to the new order.
  Main->RebuildPlayOrder();
  Main->SelectPlayOrderRow(0);
  ShowMessage("並び替えました");
}

// ---- keys and wheel

bool TfrmDiaologue::PlayBarKeyDown(WORD Key, TShiftState Shift)
{
  // Returns true when the key is used up here. Enter alone is handled: the karuta reading ignores
  // the modifiers, while the other two kinds play the model on plain Enter and the learner's
  // recording on Shift+Enter.
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl),
             alt = Shift.Contains(ssAlt);
  const bool none = !shift && !ctrl && !alt;
  if (Key != VK_RETURN)
    return false;
  switch (Kind) {
  case dkKaruta:
    acPlay->Execute();
    return true;
  case dkSelPlay:
    if (none)
      sbSelPlayClick(this);
    else if (shift && !ctrl && !alt)
      sbVoiceRecPlayClick(this);
    return true;
  // Ctrl+Enter acts as pressing the record button. Holding the key repeats this event, and the
  // test of the recording mode keeps the repeats from starting again. Other combinations do
  // nothing but still count as handled.
  case dkVoiceTraining:
    if (none)
      acPlay->Execute();
    else if (shift && !ctrl && !alt)
      sbVoiceRecPlayClick(this);
    else if (ctrl && !shift && !alt && VoiceRecordPlayer->Mode() != mpRecording)
      sbVoiceRecordingMouseDown(this, mbLeft, Shift, 0, 0);
    return true;
  default:
    return false;
  }
}

bool TfrmDiaologue::PlayBarKeyPress(char Key)
{
  // Selection play gets no character keys, so they stay free for its edit boxes.
  if (Kind != dkKaruta && Kind != dkVoiceTraining)
    return false;
  switch (Key) {
  case ' ':
    acPause->Execute();
    return true;
  case '*': case 'T': case 't':
    sbShowTextClick(this);
    return true;
  // On a Japanese keyboard + and ; share a key, as do - and = below, so stepping works with or
  // without Shift.
  case '+': case ';': case 'N': case 'n':
    acNext->Execute();
    return true;
  case '-': case '=': case 'B': case 'b':
    acPrev->Execute();
    return true;
  case '.': case 'I': case 'i':
    sbShowImageClick(this);
    return true;
  case '/': case 'L': case 'l':
    sbPopupForPlayClick(this);
    return true;
  default:
    return false;
  }
}

// Ctrl is not looked at, so letting it go first does not end the recording; releasing Enter does.
void TfrmDiaologue::PlayBarKeyUp(WORD Key)
{
  // Ctrl+Enter records for as long as Enter is held.
  if (Key == VK_RETURN && VoiceRecordPlayer->Mode() == mpRecording)
    sbVoiceRecordingMouseUp(this, mbLeft, TShiftState(), 0, 0);
}

bool TfrmDiaologue::PlayBarMouseWheel(bool Down, TShiftState Shift, const TPoint& MousePos)
{
  TImageFieldEditable* field = Monitor ? Monitor->EditablePictureField() : nullptr;
  // With no monitor or no editable picture the wheel is reported as unhandled; otherwise the field
  // decides through the handled flag.
  if (!field)
    return false;
  bool handled = false;
  if (Down)
    field->MouseWheelZoomIn(this, Shift, handled, MousePos);
  else
    field->MouseWheelZoomOut(this, Shift, handled, MousePos);
  return handled;
}
