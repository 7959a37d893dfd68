// TForm1: the small state values that decide which controls can be used (play source, data
// state, modified flag, mute), each with the one setter that brings every dependent control in
// line at once.
#include "mainwindow/PlayU.h"

#include "foundation/pictures/TitlePictures.h"

#include "mainwindow/shell/ControlPages.h"

#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/title/PlayPackage.h"

#include <utility>

namespace {

// The pictures of ilTitles that mark the current play source.
constexpr int kUnmarked = 60;
constexpr int kMarked = 61;
constexpr int kMutedPicture = 64;
constexpr int kSoundPicture = 8;

// Rows outside the list, including the -1 of an empty selection, are ignored.
void ShowRow(TListView* list, int row)
{
  if (row >= 0 && row < list->Items()->Count())
    list->Items()->Item(row)->MakeVisible(false);
}

}  // namespace

// Lays the source buttons out from the place and width of sbCDTrackBtn, which itself never moves.
// With that button at 10 and 40 wide the pitch is 41: for sbCDPhraseBtn the sources stand at 10,
// 51, 133 and 174, and the play-list button takes 92. Hidden sources keep their place too, since
// visibility is not looked at.
void TForm1::SelectPlayListButtonBeside(TSpeedButton* Button)
{
  // The sources keep their order; the play-list button stands right of the one in use, and the
  // sources after it move one place on, so that none covers another. Each source's label stays
  // under its button.
  const std::pair<TSpeedButton*, TLabel*> sources[] = {{sbCDTrackBtn, nullptr},
                                                       {sbCDPhraseBtn, lbCDPhraseBtn},
                                                       {sbVCDTrackBtn, lbVCDCaption},
                                                       {sbMonitorBtn, lbCDMonitorBtn}};
  const int top = sbCDTrackBtn->Top(), pitch = sbCDTrackBtn->Width() + 1;
  int left = sbCDTrackBtn->Left();
  bool placed = false;
  for (const auto& [source, label] : sources) {
    source->SetBounds(left, top, source->Width(), source->Height());
    if (label)
      label->SetBounds(left, top + source->Height() + 1, source->Width(), label->Height());
    left += pitch;
    if (source == Button) {
      sbPlayList->SetBounds(left, top, sbPlayList->Width(), sbPlayList->Height());
      left += pitch;
      placed = true;
    }
  }
  // A button that is not among the sources puts the play list after the last one.
  if (!placed)
    sbPlayList->SetBounds(left, top, sbPlayList->Width(), sbPlayList->Height());
}

void TForm1::ShowCaptionFromTitle()
{
  SetTitleCaption(TitleName.empty() ? TitleFileName : TitleName);
}

// Switches the play source and brings lists, pages, buttons and panel heights in line. There is no
// early return for an unchanged value, so a repeated call runs every step again and makes
// PrevPlaySource equal to the current source. Sources 7 and 8 are never remembered as previous:
// going 2, 7, 4 leaves PrevPlaySource at 2.
void TForm1::SetPlaySource(unsigned char Value)
{
  if (PlaySource != 7 && PlaySource != 8)
    PrevPlaySource = PlaySource;
  // Read before any page changes, because case 2 puts this row back after it has switched the
  // page. The text is taken from Package->Cards whatever the new source is, and is empty when the
  // row is outside the cards.
  const int selected = lvPhrases->ItemIndex();
  SelectedMainText = selected >= 0 && selected < Package->Cards.Count()
                         ? Package->Cards.Item(selected).MainText
                         : AnsiString();
  PlaySource = Value;

  const bool listSource = Value == 1 || Value == 2 || Value == 4 || Value == 5;
  sbPlayList->SetEnabled(listSource);
  pnContCnt->SetEnabled(listSource);
  acAutoPause->SetEnabled(listSource);
  acLoop->SetEnabled(listSource);
  acRandom->SetEnabled(listSource);
  const bool textSource = Value == 2 || Value == 4;
  acShowMain->SetEnabled(textSource);
  acShowSub->SetEnabled(textSource);
  acImageShow->SetEnabled(textSource);

  if (Monitor) {
    const int tracks = Package->VirtualTracks.Count();
    Monitor->SetTrackLabelVisible(Value == 4 && tracks > 0 && !FromContentsTable);
    // Stepping between tracks needs at least two of them and no background music; the label above
    // is content with one.
    Monitor->SetTrackActionsEnabled(Value == 4 && !BackMusicOn && tracks >= 2);
    Monitor->SetTrackListEnabled(!BackMusicOn && tracks >= 2);
    Monitor->ShowTrackButtons(false);
  }

  // Applies when both low bits of PanelLayout are clear; a panel already 82 or higher keeps its
  // height.
  if (Value != 1 && (PanelLayout & 3) == 0 && pnMainCD->Height() < 82)
    pnMainCD->SetHeight(82);

  // All marks are cleared first, so sources without a case below, such as 0 or 3, leave no menu
  // item marked.
  for (TMenuItem* mi : {miCDTrack, miCDPhrase, miMonitor, miVTrack})
    mi->SetImageIndex(kUnmarked);
  acCDTrackBtn->SetImageIndex(kUnmarked);
  switch (Value) {
  case 1:
    miCDTrack->SetImageIndex(kMarked);
    break;
  case 2:
    miCDPhrase->SetImageIndex(kMarked);
    break;
  case 4:
    miVTrack->SetImageIndex(kMarked);
    break;
  case 5:
    miMonitor->SetImageIndex(kMarked);
    break;
  default:
    break;
  }
  // The action takes over the menu item's picture, so both show the mark for source 1 and neither
  // does for the others.
  acCDTrackBtn->SetImageIndex(miCDTrack->ImageIndex());

  const bool pageTools = Value == 2;
  for (TToolButton* tb :
       {tbEditPagesEditMemo, tbEditPagesClear, tbEditPagesJoint, tbEditPagesUnite,
        tbEditPagesReline, tbEditPagesCrlf, tbEditPagesCrlfOff, tbEditPagesScroll, tbEditPagesPlay})
    tb->SetEnabled(pageTools);
  acUnitePhrasesA->SetEnabled(pageTools);
  acDelPause->SetEnabled(pageTools);
  acLVPhraseStyle->SetEnabled(pageTools);
  tbEditPagesDel->SetEnabled(Value == 2 || Value == 4);

  // Cases 1, 2, 4, 6 and 9 point ActiveList at their own list. The other sources leave it on the
  // list used before.
  switch (Value) {
  case 0:
    // Clears the two low layout bits and keeps the rest, so 7 becomes 4.
    SetPanelLayout(PanelLayout & ~3);
    break;
  case 1:
    ActiveList = CDTracks;
    SetUsingMode(1);
    SetCaptureMode(false);
    SetAutoPause(false);
    pcPlayerList->SetActivePage(tsCDTrack);
    SelectPlayListButtonBeside(sbCDTrackBtn);
    break;
  case 2:
    ShowCaptionFromTitle();
    ActiveList = &Package->Cards;
    SetCaptureMode(false);
    SetAutoPause(true);
    if (pnPlayList->Visible())
      pcPlayerList->SetActivePage(tsPhrSheet);
    if (pcControl->ActivePage() == tsFrame) {
      sbGetRange->SetDown(false);
      SelectPlayListButtonBeside(sbCDPhraseBtn);
    }
    if (selected >= 0) {
      lvPhrases->SetItemIndex(selected);
      ShowRow(lvPhrases, selected);
    }
    if (pcControl->ActivePage() == tsEditPages) {
      // The height before the change is kept for ShareEditPageRoom, which is called once the panel
      // has its new size.
      const int old = pnControl->Height();
      int grow = 0;
      // Bars already on view take up their room and are not added. With tbDispWave 25 high and
      // pnDispWave 60 high, both hidden, and tbEditPages visible, the panel grows by 85; with all
      // three visible it does not grow.
      for (TControl* c : std::initializer_list<TControl*>{tbDispWave, tbEditPages, pnDispWave})
        if (!c->Visible())
          grow += c->Height();
      pnControl->SetHeight(pnControl->Height() + grow);
      tbDispWave->SetVisible(true);
      pnDispWave->SetVisible(true);
      pnWaveMenu->SetVisible(true);
      pnNTBWave->SetVisible(true);
      FitControlPanelToPage(*this);
      ShareEditPageRoom(old);
    }
    IsTitleModified();
    break;
  case 3:
    SetUsingMode(1);
    SetCaptureMode(false);
    SetAutoPause(false);
    pcPlayerList->SetActivePage(tsCDTrack);
    if (TitleName.empty()) {
      SetTitleCaption(TitleFileName);
    }
    break;
  case 4: {
    ShowCaptionFromTitle();
    ActiveList = &Package->VirtualTracks;
    if (pcControl->ActivePage() == tsFrame) {
      sbGetRange->SetDown(false);
      SelectPlayListButtonBeside(sbVCDTrackBtn);
    }
    if (pnPlayList->Visible()) {
      pcPlayerList->SetActivePage(tsVCDTrack);
      const int track = lvVCDTrack->ItemIndex();
      if (track >= 0) {
        lvVCDTrack->SetItemIndex(track);
        ShowRow(lvVCDTrack, track);
      }
    }
    if (pcControl->ActivePage() == tsEditPages) {
      // The reverse of case 2: each visible wave bar gives back its height as it is hidden, 85 in
      // the same example. A bar already hidden adds nothing, so entering this source twice does
      // not shrink the panel twice. tbEditPages is left as it is.
      int shrink = 0;
      for (TControl* c : std::initializer_list<TControl*>{tbDispWave, pnDispWave})
        if (c->Visible()) {
          shrink += c->Height();
          c->SetVisible(false);
        }
      pnWaveMenu->SetVisible(false);
      pnNTBWave->SetVisible(false);
      const int old = pnControl->Height();
      pnControl->SetHeight(old - shrink);
      ShareEditPageRoom(old);
    }
    IsTitleModified();
    break;
  }
  case 5:
    pcPlayerList->SetActivePage(tsPlaySheet);
    sbGetRange->SetDown(false);
    SelectPlayListButtonBeside(sbMonitorBtn);
    break;
  case 6:
  case 9: {
    ShowCaptionFromTitle();
    // Sources 6 and 9 differ only in the card list they use; lvTemp gets as many rows as that list
    // has cards.
    TPlayCardList* cards = Value == 6 ? &Package->KHSCards : &Package->KHGCards;
    ActiveList = cards;
    lvTemp->Items()->SetCount(cards->Count());
    pcPlayerList->SetActivePage(tsPhrSheet);
    sbGetRange->SetDown(false);
    SelectPlayListButtonBeside(sbVCDTrackBtn);
    break;
  }
  default:
    break;
  }

  sbVCDTrackBtn->SetDown(Value == 4);
  sbCDPhraseBtn->SetDown(Value == 2);
  sbMonitorBtn->SetDown(Value == 5);
  // Source 3 shows the same tsCDTrack page as source 1 and so holds the same button down.
  sbCDTrackBtn->SetDown(Value == 1 || Value == 3);
  if (Value == 4)
    SetTempo(3);
  // PrevPlaySource was set at the top, so this is skipped when the switch came from source 1,
  // including a repeated call with 1.
  if (PrevPlaySource != 1)
    ApplyPlayControlState();
  PageChanged();
}

// Takes the complete set of flags, not a change to them: a caller that wants to add one bit must
// combine it with DataState, as EndCapture does. Unchanged flags return at once, so the actions
// that depend on card and track counts are refreshed here only when some bit differs.
void TForm1::SetDataState(unsigned short Flags)
{
  if (Flags == DataState)
    return;
  DataState = Flags;
  if (Flags == 0)
    SetPlaySource(0);

  const bool disc = Flags & dstDiscRead;
  CDPanelFlag = disc;
  pnTimeDoc->SetVisible(disc);
  miReLoadAdd->SetEnabled(disc);
  acFileLoadAdd->SetEnabled(disc);
  acCDTrackBtn->SetEnabled(disc);
  sbPopupTrack->SetEnabled(disc);
  sbOpenExtendedBtns->SetEnabled(disc);
  acPlay->SetEnabled(disc);

  const bool title = Flags & dstTitleOpen;
  sbCDPhraseBtn->SetVisible(title);
  lbCDPhraseBtn->SetVisible(title);
  for (TAction* a :
       {acFileClose, acFileTitle, acCDPReplace, acTitleMemoEdit, acPlayCard, acLinesForLinkBox})
    a->SetEnabled(title);
  miEditQuestions->SetEnabled(title);
  miCDPhrase->SetEnabled(title);
  acShowMonitor->SetVisible(title);
  // Drops just the second layout bit; the first stays as it was.
  if (!title)
    SetPanelLayout(PanelLayout & ~2);

  const bool hasItems = Package->Cards.Count() > 0;
  acSelTitleOnce->SetEnabled(hasItems);
  acSelTitleAuto->SetEnabled(hasItems);
  acSelTitleRepeat->SetVisible(false);
  acSelTitlePage->SetEnabled(HasRanges(Package->Cards));
  acOpnTitleVCDAuto->SetEnabled(Package->VirtualTracks.Count() >= 1);
  acOpnTitleVCDPause->SetEnabled(Package->VirtualTracks.Count() >= 2);
  const bool flash = Package->HasFlashCards();
  for (TAction* a : {acPlayFlash, acPlayFlashRandom, acPlayFlashinterval, acPlayFlashRandomInterval,
                     acRiseOutRandom, acRiseOutRandInt})
    a->SetEnabled(flash);

  const bool order = Flags & dstPlayOrderFilled;
  lbCDMonitorBtn->SetVisible(order);
  sbMonitorBtn->SetVisible(order);
  miMonitor->SetEnabled(order);

  const bool tracks = Flags & dstVirtualTracks;
  miVTrack->SetEnabled(tracks);
  lbVCDCaption->SetVisible(tracks);
  sbVCDTrackBtn->SetVisible(tracks);
  acPlayStory->SetVisible(tracks);

  // Source 3 lasts only while its flag is set; without it the normal CD track source takes over.
  if (!(Flags & dstCDPageMayStay) && PlaySource == 3)
    SetPlaySource(1);

  // A missing title bit does more than disable controls: it empties the package, sets both lists
  // to zero rows and clears the modified mark and the title name. Leaving the bit out by mistake
  // therefore loses the loaded cards.
  if (!title) {
    Package->Reset();
    lvPhrases->Items()->SetCount(0);
    lvVCDTrack->Items()->SetCount(0);
    SetModified(false);
    acFileSave->SetVisible(false);
    SetTitleName("");
  }

  if (disc) {
    if (PlaySource == 0)
      SetPlaySource(1);
    // With a disc the three bits are added to those already set; without one the whole state is
    // replaced by pcsDiscData alone.
    SetPlayControlState(PlayControlState | pcsEditPlay | pcsRecord | pcsDiscData);
  } else {
    SetPlayControlState(pcsDiscData);
    // These items were enabled above from the title, order and track flags. Without a disc they
    // are turned off again, so this has to come after those steps.
    miCDPhrase->SetEnabled(false);
    miMonitor->SetEnabled(false);
    miVTrack->SetEnabled(false);
  }
  // Handlers of waiting messages run inside this call. It stands last so that they find the flags,
  // source and controls already in line.
  Application->ProcessMessages();
}

// The result is the answer of IsTitleModified, which need not equal the value passed in.
bool TForm1::SetModified(bool Value)
{
  TitleEdited = Value;
  return IsTitleModified();
}

// The state is kept even when there is no monitor window. Hints name what the next press will do,
// so while muted they offer to turn the sound on.
void TForm1::SetMute(bool Value)
{
  if (Value == Muted)
    return;
  Muted = Value;
  if (Monitor)
    Monitor->SetMute(Value);
  acMute->SetHint(Value ? "音を出す(F5)" : "音を消す(F5)");
  acMute->SetImageIndex(Value ? kMutedPicture : kSoundPicture);
  ShowListPicture(sbMute, ilTitles, Value ? kMutedPicture : kSoundPicture, true);
  sbMute->SetHint(Value ? "音量調整：  小さくする(F6)； 大きくする(F7)； 音を出す(F5)"
                        : "音量調整：  小さくする(F6)； 大きくする(F7)； 音を消す(F5)");
}

void TForm1::acMuteExecute(TObject*)
{
  SetMute(!Muted);
}

void TForm1::SetRepeatPlay(bool Value)
{
  RepeatPlay = Value;
}

void TForm1::acCDTrackBtnExecute(TObject*)
{
  SetPlaySource(1);
}

// Ends a running capture by closing the last card at the current position. When the player is not
// playing, the CapturePosition stored earlier is used instead.
void TForm1::EndCapture()
{
  // The position with its track or media entry, as the items hold theirs.
  if (MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying)
    CapturePosition = static_cast<unsigned>(MainPlayer->MPosition());
  const int count = Package->Cards.Count();
  // An enabled tmGetNowPos means that a capture is running; otherwise the last card keeps its end.
  if (count > 0 && tmGetNowPos->Enabled()) {
    const TPlayCardItem last = Package->Cards.Item(count - 1);
    // A position in another track or media entry cannot end this item.
    if ((CapturePosition & 0xFF) == (static_cast<unsigned>(last.StartPos) & 0xFF)) {
      Package->Cards.SetEndPos(count - 1, static_cast<int>(CapturePosition));
      // Adds the title bit to the present flags; if it is already set, the call returns at once.
      SetDataState(DataState | dstTitleOpen);
    }
  }
  // The timer and the label colours are reset even when no card was closed.
  tmGetNowPos->SetEnabled(false);
  sbGetRange->Font()->SetColor(clWindowText);
  lbPro->Font()->SetColor(clWindowText);
}

// Leaves time editing and gives the list back to the user with its row selected and focused again.
// A null EditedList means that no edit is open.
void TForm1::acEditCancelExecute(TObject*)
{
  if (!EditedList)
    return;
  EditedList->SetEnabled(true);
  const int selected = EditedList->ItemIndex();
  if (selected >= 0) {
    EditedList->SetItemIndex(selected);
    EditedList->SetItemFocused(EditedList->Items()->Item(selected));
  }
  sbEditStart->SetAction(acEditPlayTime);
  acEditCancel->SetEnabled(false);
  EditedList = nullptr;
  // The mode is flipped, not cleared, so the check at the top matters: with EditedList now null a
  // second cancel returns there instead of turning the mode back on.
  SetTimeEditMode(!TimeEditMode);
}
