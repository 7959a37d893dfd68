// TdlgMonitor: playback steered from the monitor by page, virtual track and from the top, the play
// counter, the waveform and video switches of the picture area, the pop-up card of a choice, and
// the tempo buttons.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ImageField.h"
#include "platform/sys/Application.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <memory>
#include <string>

namespace {

// Null stands both for no main window and for no open package, so one check covers the two.
TPlayPackage* PackageOf(TdlgMonitor& m)
{
  return m.MainWindow ? m.MainWindow->OpenPackage() : nullptr;
}

// The selected phrase of the phrase list, -1 when none or out of the title's phrases.
int SelectedPhrase(TdlgMonitor& m)
{
  TPlayPackage* p = PackageOf(m);
  if (!p)
    return -1;
  const int i = m.MainWindow->SelectedPhraseRow();
  // A result of 0 or more also proves that there is a main window and an open package. The methods
  // below rely on this and use both without a further check, so keep the -1 for either one
  // missing.
  return i >= 0 && i < p->Cards.Count() ? i : -1;
}

void Run(TAction* a)
{
  if (a)
    a->Execute();
}

bool MainPlaying(TdlgMonitor& m)
{
  TOrvaMediaPlayer* p = m.MainWindow ? m.MainWindow->Player() : nullptr;
  return p && p->Mode() == mpPlaying;
}

bool MainHoldsVideo(TdlgMonitor& m)
{
  TOrvaMediaPlayer* p = m.MainWindow ? m.MainWindow->Player() : nullptr;
  return p && p->IsVideo();
}

// Sets the monitor's mute for a while; the earlier state comes back however the while ends.
class TMuteFor {
public:
  // restoreTo is passed by value before SetMute runs, so a caller that gives Muted hands over the
  // state from before the change. The destructor sets exactly the value given here and does not
  // look up the old state itself.
  TMuteFor(TdlgMonitor& m, bool on, bool restoreTo) : m_(m), restore_(restoreTo) { m_.SetMute(on); }
  ~TMuteFor() { m_.SetMute(restore_); }
  // A copy would run the destructor a second time and set the mute again at a moment nobody chose.
  TMuteFor(const TMuteFor&) = delete;
  TMuteFor& operator=(const TMuteFor&) = delete;

private:
  TdlgMonitor& m_;
  bool restore_;
};

// The index counts from 0 and the text from 1: index 0 of 12 gives "1/12".
AnsiString Counter(int index, int count)
{
  return std::to_string(index + 1) + "/" + std::to_string(count);
}

}  // namespace

void TdlgMonitor::BuildKeysPages()
{
  // The key travels by reference, so a handler that sets it to 0 clears it for the caller too.
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
  OnKeyUp = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyUp(s, k, sh); };

  // Creates one action and stores it in the member passed as field. The inner lambda copies the
  // handler pointer, because it runs long after this call has returned. Most actions get no
  // shortcut here: the keys their hints name run through the key tables behind FormKeyDown and
  // FormKeyPress.
  auto action = [this](TAction*& field, const char* name, const char* caption, const char* hint,
                       void (TdlgMonitor::*handler)(TObject*), TShortCut shortCut = 0) {
    field = NewAction(ActionList1, name, caption, shortCut, -1,
                      [this, handler](TObject* s) { (this->*handler)(s); });
    field->SetHint(hint);
  };
  action(acNextPage, "acNextPage", "つぎのページのトップへ", "つぎのページにすすむ（Ctrl + ＋）",
         &TdlgMonitor::acNextPageExecute);
  action(acPrevPage, "acPrevPage", "まえのページのトップへ", "前のページにもどる（Ctrl + －）",
         &TdlgMonitor::acPrevPageExecute);
  action(acThisPage, "acThisPage", "ここのページのトップへ", "このページの先頭にもどる(Ctrl+Enter)",
         &TdlgMonitor::acThisPageExecute);
  action(acPlayThisPage, "acPlayThisPage", "ここ",
         "このページを一度再生して止まる(Ctrl+Alt+Enter, H)", &TdlgMonitor::acPlayThisPageExecute);
  action(acPlayNextPage, "acPlayNextPage", "つぎ", "つぎページを一度再生して止まる(Ctrl+Alt+＋, N)",
         &TdlgMonitor::acPlayNextPageExecute);
  action(acPlayPrevPage, "acPlayPrevPage", "まえ", "まえページを一度再生して止まる(Ctrl+Alt+－, B)",
         &TdlgMonitor::acPlayPrevPageExecute);
  action(acPlayTop, "acPlayTop", "とぶ", "先頭から再生する(Home)", &TdlgMonitor::acPlayTopExecute);
  action(acPlayThisTrack, "acPlayThisTrack", "ここ", "", &TdlgMonitor::acPlayThisTrackExecute);
  action(acPlayPreTrack, "acPlayPreTrack", "まえ", "", &TdlgMonitor::acPlayPreTrackExecute);
  action(acPlayNextTrack, "acPlayNextTrack", "つぎ", "", &TdlgMonitor::acPlayNextTrackExecute);
  // The track commands are offered while virtual tracks play (the main window says when).
  for (TAction* a : {acPlayThisTrack, acPlayPreTrack, acPlayNextTrack})
    a->SetEnabled(TrackActionsEnabled);
  action(acShowWave, "acShowWave", "波形を表示（オン⇔オフ）", "波形を表示（オン⇔オフ）",
         &TdlgMonitor::acShowWaveExecute, static_cast<TShortCut>(scCtrl | VK_F2));

  // The waveform and the film's subtitle strip are switched from the tools menu.
  pmTools->Items()->Add(NewMenuItem(this, "miShowWave", acShowWave));
  miVideoHideCaption = NewMenuItem(this, "miVideoHideCaption", "映画の字幕表示（オン⇔オフ）(&C)",
                                   [this](TObject* s) { miVideoHideCaptionClick(s); });
  pmTools->Items()->Add(miVideoHideCaption);

  // The picture panels put the video or the picture in front as they resize.
  for (TPanel* panel : {pnImage, pnDicImage})
    if (panel)
      panel->OnResize = [this](TObject* s) { pnImageResize(s); };

  // The play counter stands in the operation bar.
  if (!lbMonitor) {
    // Left of the reading speed and of the pop-up bars' labels, two lines high: while virtual
    // tracks play it counts the track on a second line.
    lbMonitor = NewControl<TLabel>(this, pnBtnMonitor, "lbMonitor", 646, 0, 44, 28);
    // The label keeps its fixed 44 by 28, however long the counter's text becomes.
    lbMonitor->SetAutoSize(false);
    lbMonitor->SetCaption("");
  }
  // Set outside the block above, so a label that was there already gets the hint as well.
  lbMonitor->SetHint("再生位置／総数");

  // The buttons of the operation bar that run these commands, where the bar has them.
  if (sbPlayGoToTop)
    sbPlayGoToTop->SetAction(acPlayTop);
  // The table copies the action pointers as they stand now, so it has to come after the action
  // calls above. A button the bar lacks is null and is passed over.
  const struct {
    TSpeedButton* button;
    TAction* action;
  } pages[] = {{sbPlayPrevPage, acPlayPrevPage},   {sbPlayThisPage, acPlayThisPage},
               {sbPlayNextPage, acPlayNextPage},   {sbPlayPreTrack, acPlayPreTrack},
               {sbPlayThisTrack, acPlayThisTrack}, {sbPlayNextTrack, acPlayNextTrack}};
  for (const auto& p : pages)
    if (p.button) {
      p.button->SetAction(p.action);
      p.button->SetHint(p.action->Hint());
    }
  // The numbers are those SetTempoButton branches on: 3 and 4 have branches of their own there,
  // while 0, 1, 2 and 5 share one.
  const struct {
    TSpeedButton* button;
    int tempo;
  } tempos[] = {{sbPISlow, 0}, {sbPINormal, 1}, {sbPIRapid, 2},
                {sbPIOff, 3},  {sbPIPause, 4},  {sbPIVariable, 5}};
  for (const auto& t : tempos)
    if (t.button) {
      // The click comes after this table is gone, so the handler holds its own copy of the number
      // instead of a reference to the row.
      const int tempo = t.tempo;
      t.button->OnClick = [this, tempo](TObject*) { SetTempoButton(tempo); };
    }
}

// A page is a run of neighbouring phrases with the same MainText; no page number is stored. With
// the texts A A B B B, index 4 steps back to 2. An index out of range gives -1, so the result of
// SelectedPhrase can be passed in unchecked.
int TdlgMonitor::FirstPhraseOfPage(int Index)
{
  TPlayPackage* p = PackageOf(*this);
  if (!p || Index < 0 || Index >= p->Cards.Count())
    return -1;
  const AnsiString text = p->Cards.Item(Index).MainText;
  while (Index > 0 && p->Cards.Item(Index - 1).MainText == text)
    --Index;
  return Index;
}

// The first later phrase with another text is by that fact the first of its page, so no step back
// is needed: with A A B, row 0 leads to row 2. On the last page the selection stays as it was and
// the result is false.
bool TdlgMonitor::SelectNextPage()
{
  const int i = SelectedPhrase(*this);
  if (i < 0)
    return false;
  const TPlayCards& cards = PackageOf(*this)->Cards;
  const AnsiString text = cards.Item(i).MainText;
  for (int k = i + 1; k < cards.Count(); ++k)
    if (cards.Item(k).MainText != text) {
      MainWindow->SelectPhraseRow(k, true);
      return true;
    }
  return false;
}

// Goes back in two steps: over the rest of the current page to the last phrase of the page before,
// then to that page's first phrase. With A A B B B and row 4 selected, last runs 3, 2, 1, and
// FirstPhraseOfPage(1) gives row 0.
bool TdlgMonitor::SelectPrevPage()
{
  const int n = SelectedPhrase(*this);
  if (n < 0)
    return false;
  const TPlayCards& cards = PackageOf(*this)->Cards;
  const AnsiString text = cards.Item(n).MainText;
  int last = n - 1;
  while (last >= 0 && cards.Item(last).MainText == text)
    --last;
  // The walk ran off the front, so the selected phrase is already on the first page.
  if (last < 0)
    return false;
  MainWindow->SelectPhraseRow(FirstPhraseOfPage(last), true);
  return true;
}

void TdlgMonitor::acNextPageExecute(TObject*)
{
  if (!SelectNextPage()) {
    SetTelopText("つぎはありません");
    return;
  }
  // Mode 5 plays a single page. Moving by page changes it to mode 1, the play in order, before the
  // replay starts; other modes are kept.
  if (CurrentPlayMode == 5)
    SetPlayMode(1);
  Run(acReplay);
}

void TdlgMonitor::acPrevPageExecute(TObject*)
{
  if (!SelectPrevPage()) {
    SetTelopText("まえはありません");
    return;
  }
  if (CurrentPlayMode == 5)
    SetPlayMode(1);
  Run(acReplay);
}

void TdlgMonitor::acThisPageExecute(TObject*)
{
  // With no phrase selected, -1 passes through FirstPhraseOfPage and ends the command below,
  // before MainWindow is used.
  const int first = FirstPhraseOfPage(SelectedPhrase(*this));
  if (first < 0)
    return;
  MainWindow->SelectPhraseRow(first, true);
  // The play order can be shorter than the phrase list, so its row of the same number is selected
  // only if it exists.
  if (first < MainWindow->PlayOrderRowCount())
    MainWindow->SelectPlayOrderRow(first);
  if (CurrentPlayMode == 5)
    SetPlayMode(1);
  Run(acReplay);
}

void TdlgMonitor::acPlayThisPageExecute(TObject*)
{
  const int i = SelectedPhrase(*this);
  if (i < 0)
    return;
  if (MainWindow->CurrentTempo() != 3) {
    // Outside the smooth tempo the page is played phrase by phrase, so the play has to begin at
    // the page's first phrase, even when a later one is selected.
    MainWindow->SelectPhraseRow(FirstPhraseOfPage(i), true);
    SetPlayMode(5);
    MainWindow->ExecutePlay();
    return;
  }
  // Smooth tempo: the page sounds as one piece, from its earliest start to its latest end, in
  // whatever order its phrases lie.
  const TPlayCards& cards = PackageOf(*this)->Cards;
  const TPlayCardItem item = cards.Item(i);
  int a = item.StartPos, b = item.EndPos;
  // ComparePositions is positive when its first position is the earlier one, so a only moves back
  // and b only moves forward. Phrases at 10 to 20, 5 to 12 and 18 to 30 give 5 to 30.
  auto widen = [&](const TPlayCardItem& c) {
    if (ComparePositions(c.StartPos, a, c.TimeFormat) > 0)
      a = c.StartPos;
    if (ComparePositions(b, c.EndPos, c.TimeFormat) > 0)
      b = c.EndPos;
  };
  // Both walks stop at the first phrase with another text, so the same text further off in the
  // list does not widen the range.
  for (int k = i - 1; k >= 0 && cards.Item(k).MainText == item.MainText; --k)
    widen(cards.Item(k));
  for (int k = i + 1; k < cards.Count() && cards.Item(k).MainText == item.MainText; ++k)
    widen(cards.Item(k));
  // Waiting messages are handled only after a and b are worked out; cards is not read again below,
  // so a change they make to the list cannot alter the range.
  Application->ProcessMessages();
  SetPlayMode(3);
  {
    // acPlay is started muted, and the closing brace puts the earlier mute state back before
    // PlayRange is called.
    TMuteFor mute(*this, true, Muted);
    Run(acPlay);
  }
  MainWindow->SetRepeatCounter(-1);
  MainWindow->PlayRange(a, b, true, true);
}

void TdlgMonitor::acPlayNextPageExecute(TObject*)
{
  if (!SelectNextPage()) {
    SetTelopText("つぎはありません");
    return;
  }
  {
    // The block ends the mute before acPlayThisPage runs. That action finds its page through the
    // phrase SelectNextPage has just selected, so the selection has to come first.
    TMuteFor mute(*this, true, false);
    Run(acReplay);
  }
  Run(acPlayThisPage);
}

void TdlgMonitor::acPlayPrevPageExecute(TObject*)
{
  if (!SelectPrevPage()) {
    SetTelopText("まえはありません");
    return;
  }
  {
    // As in the command for the next page: the mute ends with this block, and acPlayThisPage then
    // works from the phrase SelectPrevPage selected.
    TMuteFor mute(*this, true, false);
    Run(acReplay);
  }
  Run(acPlayThisPage);
}

void TdlgMonitor::acPlayTopExecute(TObject*)
{
  if (!MainWindow)
    return;
  switch (MainWindow->CurrentPlaySource()) {
  case 2:
  case 7:
    MainWindow->SelectPhraseRow(0, true);
    break;
  case 4:
    // The track row is cleared first and set last, so the first track is the row selected in the
    // end, whatever selecting the phrase does to it. Case 5 does the same with the play order.
    MainWindow->SelectVirtualTrackRow(-1);
    MainWindow->SelectPhraseRow(0, true);
    MainWindow->SelectVirtualTrackRow(0);
    break;
  case 5:
    MainWindow->SelectPlayOrderRow(-1);
    MainWindow->SelectPhraseRow(0, true);
    MainWindow->SelectPlayOrderRow(0);
    break;
  default:
    // Any other source has no top to go to here: nothing plays and the text cursor stays where it
    // is.
    return;
  }
  Run(acPlay);
  MainEdit->SetSelStart(0);
  MainEdit->SetSelLength(0);
}

void TdlgMonitor::acPlayThisTrackExecute(TObject*)
{
  // Source 4 is the play of virtual tracks. The check is made when the command runs, so the three
  // track commands do nothing under another source, whatever their enabled state.
  if (MainWindow && MainWindow->CurrentPlaySource() == 4)
    Run(acPlay);
}

void TdlgMonitor::acPlayPreTrackExecute(TObject*)
{
  if (MainWindow && MainWindow->CurrentPlaySource() == 4)
    Run(acPrev);
}

void TdlgMonitor::acPlayNextTrackExecute(TObject*)
{
  if (MainWindow && MainWindow->CurrentPlaySource() == 4)
    Run(acNext);
}

void TdlgMonitor::ShowPlayCounter()
{
  if (!lbMonitor || !MainWindow)
    return;
  const int source = MainWindow->CurrentPlaySource();
  const int order = MainWindow->SelectedPlayOrderRow();
  const int phrase = MainWindow->SelectedPhraseRow();
  AnsiString text;
  // A play order with no row selected falls through to the phrase count below.
  if (source == 5 && order >= 0) {
    text = Counter(order, MainWindow->PlayOrderRowCount());
  } else if (source == 1 && NoPhrasePlays) {
    // A track plays with no phrase of the open title on it: there is nothing to count.
  } else if (phrase >= 0) {
    // With source 4, row 2 of 40 phrases and track 0 of 5 give "3/40" and, on a second line,
    // "1/5".
    text = Counter(phrase, MainWindow->PhraseRowCount());
    const int track = MainWindow->VirtualTrackRow();
    TPlayPackage* p = PackageOf(*this);
    if (source == 4 && track >= 0 && p)
      text += "\r\n" + Counter(track, p->VirtualTracks.Count());
  }
  // Also reached with an empty text, which clears a count left from before.
  lbMonitor->SetCaption(text);
}

// Looks for the virtual track that holds the middle of the selected phrase, selects it, and
// returns the track's end position. With no such track it returns the phrase's own end and selects
// nothing; with no phrase selected it returns 0.
int TdlgMonitor::VirtualTrackAtPhrase()
{
  const int i = SelectedPhrase(*this);
  if (i < 0)
    return 0;
  TPlayPackage* p = PackageOf(*this);
  const std::uint8_t tf = MainWindow->PlayerTimeFormat();
  const TPlayCardItem item = p->Cards.Item(i);
  // Positions are turned into units before they are subtracted, and half the length is added back
  // in the time format. A phrase from unit 1000 to 3000 has its middle at 2000.
  const int middle = AddToPos(
      item.StartPos, (PosToUnits(item.EndPos, tf) - PosToUnits(item.StartPos, tf)) / 2, tf);
  for (int k = 0; k < p->VirtualTracks.Count(); ++k) {
    const TPlayCardItem track = p->VirtualTracks.Item(k);
    // Both ends belong to the track, so a middle that falls on a border goes to the earlier of two
    // adjoining tracks in the list.
    if (ComparePositions(track.StartPos, middle, tf) >= 0 &&
        ComparePositions(middle, track.EndPos, tf) >= 0) {
      MainWindow->SelectVirtualTrackRow(k);
      MainWindow->SelectPlayOrderRow(k);
      return track.EndPos;
    }
  }
  return item.EndPos;
}

void TdlgMonitor::acShowWaveExecute(TObject*)
{
  const int i = SelectedPhrase(*this);
  if (i < 0 || !MainWindow->MainMediaHasWaveData())
    return;
  const bool show = !WaveStrip->Visible();
  WaveStrip->SetVisible(show);
  TOrvaMediaPlayer* player = MainWindow->Player();
  // The file and the phrase's range are loaded only while the strip has no file; later switches
  // show again what it already holds.
  if (show && WaveStrip->TargetFile().empty() && player) {
    const std::uint8_t tf = MainWindow->PlayerTimeFormat();
    const TPlayCardItem item = PackageOf(*this)->Cards.Item(i);
    WaveStrip->SetTargetFile(player->FileName());
    WaveStrip->SetSelection(PosToUnits(item.StartPos, tf), PosToUnits(item.EndPos, tf));
  }
  WaveSplitter->SetVisible(show);
  WaveSplitter->SetTop(10);
}

void TdlgMonitor::pnImageResize(TObject* Sender)
{
  if (Sender == pnDicImage)
    ArrangeDictationScore();
  // Both picture panels share this handler, but only the one that holds the video panel at the
  // moment decides between video and picture.
  if (!VideoPanel || Sender != VideoPanel->Parent())
    return;
  const bool video = MainHoldsVideo(*this);
  if (video)
    VideoPanel->FitToParent();
  // The two are set from the same flag, so one of them is visible and the other hidden.
  PictureField->SetVisible(!video);
  VideoPanel->SetVisible(video);
}

void TdlgMonitor::miVideoHideCaptionClick(TObject*)
{
  // The bottom strip of a film, where its subtitles run, is hidden or shown again; a side the
  // title fixes stays as it is.
  const std::uint8_t bottom = 8;
  if (!VideoPanel || !MainHoldsVideo(*this) || (VideoPanel->FixedCropSides() & bottom))
    return;
  // The exclusive or flips only the bottom bit and keeps the other sides: 1 becomes 9, and 9
  // becomes 1 again.
  VideoPanel->SetCropSides(VideoPanel->CropSides() ^ bottom);
}

void TdlgMonitor::ShowChoiceCard(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  static const int cardModes[] = {24, 25, 26, 28, 29, 30, 41, 47};
  bool cardMode = false;
  for (int m : cardModes)
    cardMode = cardMode || m == MonitorMode;
  // State 1 is the one in which the card game takes an answer (see TakeTextCardChoice), so no card
  // pops up until the question is answered.
  if (Button != mbRight || !cardMode || !MainWindow || TextCardState() == 1)
    return;
  TPlayPackage* p = PackageOf(*this);
  const int phrase = ChoiceCardPhrase(Sender);
  if (!p || phrase < 0 || phrase >= p->Cards.Count())
    return;
  // The card plays its phrase once, whatever the repeat count; the count comes back afterwards.
  struct TRepeats {
    // Declared before card, so it is destroyed after it: the repeat count returns once the card is
    // closed and gone, on an exception too.
    IMainWindow* main;
    int count;
    ~TRepeats() { main->SetRepeatCount(count); }
  } repeats{MainWindow, MainWindow->RepeatCountValue()};
  MainWindow->SetRepeatCount(1);
  TOwnedPtr<TfrmCard> card(NewForm<TfrmCard>(this));
  card->Player = MainWindow->Player();
  TPoint at(X, Y);
  // X and Y are relative to the clicked label, while the card is placed in screen coordinates.
  if (const TControl* label = dynamic_cast<const TControl*>(Sender))
    at = label->ClientToScreen(at);
  card->WantedLeft = at.x;
  card->WantedTop = at.y;
  card->Card = p->Cards.Item(phrase);
  card->ShowModal();
}

void TdlgMonitor::SetTempoButton(int Tempo)
{
  if (!MainWindow)
    return;
  // Shift held plays without sound for this once.
  TMuteFor mute(*this, KeyIsDown(VK_SHIFT), Muted);
  // Modes 6 to 10 are kept by the tempo buttons 0, 1, 2, 4 and 5, which switch the automatic pause
  // instead of starting another kind of play.
  const bool threeBeats = CurrentPlayMode >= 6 && CurrentPlayMode <= 10;
  if (Tempo == 3) {
    Run(acPlayVCD);
    MainWindow->SetTempo(3);
  } else if (Tempo == 4) {
    if (!threeBeats) {
      MainWindow->SetTempo(4);
      Run(acPlayOnce);
    } else {
      MainWindow->SetAutoPause(true);
    }
  } else if (Tempo >= 0 && Tempo <= 5) {
    const bool playing = MainPlaying(*this);
    // While the play in order is already running, only the tempo changes and nothing is started
    // again.
    if (!(playing && CurrentPlayMode == 1)) {
      if (threeBeats) {
        MainWindow->SetAutoPause(false);
        if (!playing)
          Run(acReplay);
      } else {
        Run(acPlayAuto);
      }
    }
    MainWindow->SetTempo(Tempo);
  } else {
    // An unknown number leaves the labels below alone; the mute is still put back, as its
    // destructor runs on this path too.
    return;
  }
  ShowReadingSpeed();
  MainWindow->UpdatePlayOptionsLabel();
}
