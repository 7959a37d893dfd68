// TForm1: the plays of whole titles: opening the titles selected in the title list, the play
// recipes, flash cards, karuta reading, stories and sentences, the full-screen play with a
// title's own play list, and serial play.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsLists.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "seams/PlayModes.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>
#include <memory>

namespace {

}  // namespace

// ---- opening the selected titles --------------------------------------------------------------

bool TForm1::OpenSelectedTitles()
{
  if (TitleOpenBusy())
    return false;
  // Lives to the end of the method, so each return below ends the opening.
  TitleOpening opening(*this);
  CollectSelectedTitles();
  if (SelectedTitles->Count() == 0) {
    ShowMessage("タイトルを選択しましょう");
    return false;
  }
  // The open title alone: it stays open and only its play source is chosen.
  if (SelectedTitles->Count() == 1 && !TitleFileName.empty() &&
      SameText(SelectedTitles->Strings(0), TitleFileName) &&
      (UsingMode == umNone || UsingMode == umListen)) {
    // Virtual tracks win over the CD page, and that over the plain open title: with
    // dstVirtualTracks and dstTitleOpen both set, the source is 4.
    if (DataState & dstVirtualTracks)
      SetPlaySource(4);
    else if (DataState & dstCDPageMayStay)
      SetPlaySource(3);
    else if (DataState & dstTitleOpen)
      SetPlaySource(2);
    SetSliderOn(TitleSliderOn);
    return true;
  }
  SetCurrentTitleFile("");
  // The user kept the open title at the save prompt.
  if (!TitleFileName.empty())
    return false;
  int opened = 0;
  const AnsiString first = SelectedTitles->Strings(0);
  // The first title is opened with true and the others after it with false. If it fails, the rest
  // are not tried and the caller gets false.
  if (OpenTitle(first, true)) {
    SetCurrentTitleFile(first);
    opened = 1;
    for (int i = 1; i < SelectedTitles->Count(); ++i)
      if (OpenTitle(SelectedTitles->Strings(i), false))
        ++opened;
    // With three titles selected and the second failing, opened ends at 2, so the joined result
    // counts as modified and the call returns true.
    if (opened > 1)
      SetModified(true);
  }
  SetSliderOn(TitleSliderOn);
  return opened > 0;
}

// ---- the recipes -------------------------------------------------------------------------------

void TForm1::SelectFirstPhrase()
{
  lvPhrases->ClearSelection();
  if (lvPhrases->Items()->Count() > 0)
    lvPhrases->SetItemIndex(0);
}

void TForm1::acSelTitleExecute(TAction* Play)
{
  // A failed or refused opening stops here, before the play action runs. A null Play just opens
  // the titles.
  if (OpenSelectedTitles() && Play)
    Play->Execute();
}

void TForm1::acOpnTitleExecute(int PlayMode, int TempoValue)
{
  ChoosePanesForTitle();
  if (Monitor)
    Monitor->SetPlayMode(PlayMode);
  if (TempoValue >= 0)
    SetTempo(TempoValue);
  acPlay->Execute();
}

void TForm1::acOpnTitlePlayExecute(TObject*)
{
  ChoosePanesForTitle();
  if (Monitor) {
    Monitor->SetPlayMode(plOnce);
    Monitor->PlayThisPage();
  }
}

void TForm1::acOpnTitlePlayMuteExecute(TObject*)
{
  acOpenMokuji->Execute();
  PlayTitleOnceMuted();
}

void TForm1::acOpnTitle3BeatsPlayExecute(TObject*)
{
  ChoosePanesForTitle();
  if (Monitor)
    Monitor->SetPlayMode(KeyIsDown(VK_CONTROL) ? 7 : 6);
  acPlay->Execute();
}

void TForm1::acOpnTitleSpeakingExecute(int Kind)
{
  // Source 2 with random play off is common to all kinds. Kinds 0 to 2 differ in the play mode
  // alone; 3 and 4 use plAuto and set tempo, text effects and pause themselves.
  acOpenMokuji->Execute();
  SetRandomPlay(false);
  SetPlaySource(2);
  switch (Kind) {
  case 0:
    if (Monitor)
      Monitor->SetPlayMode(pl3BeatsReading);
    break;
  case 1:
    if (Monitor)
      Monitor->SetPlayMode(plTrans3Beats);
    break;
  case 2:
    if (Monitor)
      Monitor->SetPlayMode(plShadowingLight);
    break;
  case 3:
    if (Monitor)
      Monitor->SetPlayMode(plAuto);
    SetTempo(1);
    SetCoverUp(false);
    SetPullUp(false);
    SetShadowText(true);
    SetPlayInterval(0);
    break;
  case 4:
    if (Monitor)
      Monitor->SetPlayMode(plAuto);
    SetTempo(5);
    SetCoverUp(false);
    SetPullUp(true);
    // The pause between entries is as long as the sound.
    SetPlayInterval(-1);
    break;
  default:
    // An unknown kind leaves the shared settings above in force but starts nothing.
    return;
  }
  SelectFirstPhrase();
  acPlay->Execute();
}

void TForm1::acMyPaceReadingExecute(TObject*)
{
  SetCaret(false);
  SetUnderline(true);
  SetPullUp(true);
  SetCoverUp(false);
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(plOnce);
  // Each entry shows silently; the learner steps on with "+" or "N".
  SetMute(true);
  SelectFirstPhrase();
  SetUsingMode(umMyPaceReading);
  acPlay->Execute();
}

void TForm1::acPlayFlashExecute(TObject*)
{
  StartUsingMode(umFlashCard);
  ChoosePanesForTitle();
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(plOnce);
  // Turns pictures on but not off; the random version sets the flag either way.
  if (Package->HasPictures())
    SetImageShow(true);
  SetLoopPlay(false);
  SetRandomPlay(false);
  SetAutoPause(true);
  SetSliderOn(false);
  // Two or more selected cards stay selected; with none or one, the selection moves to the first.
  if (lvPhrases->SelCount() <= 1)
    SelectFirstPhrase();
  acPlay->Execute();
}

void TForm1::acPlayFlashRandomExecute(TObject*)
{
  // The play source stays: on the virtual-track page the tracks are the cards.
  StartUsingMode(umFlashCard);
  ChoosePanesForTitle();
  if (Monitor)
    Monitor->SetPlayMode(plOnce);
  SetImageShow(Package->HasPictures());
  SetLoopPlay(false);
  SetRandomPlay(true);
  SetAutoPause(true);
  SetSliderOn(false);
  acPlay->Execute();
}

void TForm1::acPlayFlashintervalExecute(TObject*)
{
  // The cards wait as long as their sound before they play.
  SetSoundLengthDelay(true);
  // Running the plain flash action avoids a second copy of its setup. The delay has to be on
  // before that, and it is not switched off here afterwards.
  acPlayFlash->Execute();
}

void TForm1::acPlayFlashRandomIntervalExecute(TObject*)
{
  SetSoundLengthDelay(true);
  acPlayFlashRandom->Execute();
}

// A story or sentence play: the panes the title has texts for, its pictures, straight through.
void TForm1::PrepareStraightPlay(unsigned char Source)
{
  SetPlaySource(Source);
  // Bit 2 is the main text and bit 4 the sub-text. Panes are removed but not added: ShowTexts 6 in
  // a title without sub-text gives 6 & ~4 = 2.
  unsigned char panes = ShowTexts;
  if (!TitleHasMainText())
    panes &= static_cast<unsigned char>(~2u);
  if (!TitleHasSubText())
    panes &= static_cast<unsigned char>(~4u);
  SetTextPanes(panes);
  SetImageShow(Package->HasPictures());
  SetLoopPlay(false);
  SetRandomPlay(false);
  SetAutoPause(false);
}

void TForm1::acPlayStoryExecute(TObject*)
{
  // Needs virtual tracks, because this play starts from the first row of lvVCDTrack.
  if (!(DataState & dstVirtualTracks))
    return;
  PrepareStraightPlay(4);
  lvVCDTrack->ClearSelection();
  if (lvVCDTrack->Items()->Count() > 0)
    lvVCDTrack->SetItemIndex(0);
  acPlay->Execute();
}

void TForm1::acPlaySentenceExecute(TObject*)
{
  if (!(DataState & dstTitleOpen))
    return;
  PrepareStraightPlay(2);
  SelectFirstPhrase();
  acPlay->Execute();
}

// ---- karuta reading ----------------------------------------------------------------------------

void TForm1::acPlayCardExecute(TObject*)
{
  const unsigned char panes = ShowTexts;
  const bool image = ImageShow;
  const bool muted = Muted;
  SetUsingMode(umKarutayomi);
  StartUsingMode(umKarutayomi);
  // Whatever happens below, the reading leaves the view and the mode as they were.
  struct TRestore {
    TForm1* f;
    unsigned char panes;
    bool image, muted;
    // The destructor covers each way out: the early return without Windows, an exception and the
    // normal end. Panes, image and mute return to the saved values, while the mode becomes
    // umListen whatever it was before.
    ~TRestore()
    {
      f->SetTextPanes(panes);
      f->SetImageShow(image);
      f->SetMute(muted);
      f->SetUsingMode(umListen);
    }
  } restore{this, panes, image, muted};
  if (PlaySource == 4)
    SetPlaySource(2);

  SetTextPanes(0);
  SetImageShow(true);
  SetLoopPlay(false);
  SetRandomPlay(true);
  SetAutoPause(true);
  SetMute(false);
  PlayOrderView = lvPhrases;
  ActiveList = &Package->Cards;
  // The cards that can be read, shuffled in packs as random play shuffles.
  TList order;
  // The card index travels in the pointer slot itself, so index 0 is stored as a null pointer and
  // still counts as an entry. Usable cards 0, 2 and 5 give three entries, and a shuffle might
  // leave PlayOrder as 5, 0, 2.
  for (int i = 0; i < Package->Cards.Count(); ++i)
    if (IsItemUsableForMode(umKarutayomi, Package->Cards.Item(i)))
      order.Add(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
  ShuffleListBlocks(&order, PackCount > 0 ? PackCount : 1);
  PlayOrder.clear();
  for (int i = 0; i < order.Count(); ++i)
    PlayOrder.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(order.Items(i))));
  lvForPlay->Items()->SetCount(static_cast<int>(PlayOrder.size()));
  SetPlaySource(5);
  if (!PlayOrder.empty()) {
    lvForPlay->SetItemIndex(0);
    lvPhrases->ClearSelection();
    lvPhrases->SetItemIndex(PlayOrder.front());
  }

  if (!Windows)
    return;
  // Owned by this scope and declared after restore, so the window is destroyed before the view
  // settings are put back.
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetSizeable();
  dialogue->SetDialogueKind(1);
  TWinControl* host = dialogue->PictureHost();
  // The monitor's picture field is on loan while the window is open and must be taken back before
  // dialogue is destroyed; both exits below do that.
  if (Monitor && host)
    Monitor->LendPictureField(host);
  try {
    dialogue->ShowImageButton(lvForPlay->SelCount() > 0);
    // A borrowed pointer that lets KarutaCounterFollows reach the window. It is cleared on both
    // paths below, as it would dangle once dialogue is gone.
    KarutaDialogue = dialogue.get();
    dialogue->ShowModal();
  } catch (...) {
    KarutaDialogue = nullptr;
    if (Monitor && host)
      Monitor->LendPictureField(nullptr);
    throw;
  }
  KarutaDialogue = nullptr;
  if (Monitor && host)
    Monitor->LendPictureField(nullptr);
}

void TForm1::KarutaCounterFollows()
{
  // Only the reading's own window, and only while the learners look at it, counts down.
  if (!KarutaDialogue || UsingMode != umKarutayomi || !KarutaDialogue->IsActiveForm())
    return;
  const int rows = lvForPlay->Items()->Count();
  const int selected = lvForPlay->ItemIndex();
  // With 10 rows and row 2 selected, 10 - (2 + 1) gives 7 / 10; without a selection, index -1
  // gives 10 / 10.
  KarutaDialogue->SetKarutaCounter(Format("のこり %D / %D", {rows - (selected + 1), rows}));
}

// ---- full-screen play and the title play list -------------------------------------------------

void TForm1::acShowMonitorExecute(TObject*)
{
  SetUsingMode(umListen);
  if (Monitor)
    Monitor->ShowMonitor();
  if (BackMusicOn) {
    PlayTitleOnceMuted();
    return;
  }
  // A title opened by a link or the contents, with nothing chosen in the title list, is the one
  // that plays.
  CollectSelectedTitles();
  const bool listChoice = SelectedTitles->Count() > 0;
  // The acOpn actions play what is open; the acSel ones further down go through OpenSelectedTitles
  // first. This branch needs the former, as an empty selection would end there in a message.
  if (!listChoice && (DataState & dstTitleOpen) &&
      (Package->Cards.Count() > 0 || (DataState & dstVirtualTracks))) {
    SetPlaySource((DataState & dstVirtualTracks) ? 4 : (DataState & dstCDPageMayStay) ? 3 : 2);
    SetSliderOn(TitleSliderOn);
    ((DataState & dstVirtualTracks) ? acOpnTitleVCDAuto : acOpnTitleAuto)->Execute();
  } else if (DataState & dstVirtualTracks) {
    acSelTitleVCDAuto->Execute();
  } else if (Package->Cards.Count() > 0) {
    acSelTitleAuto->Execute();
  } else {
    const AnsiString list = Package->GetHeaderValue("AutoPlayList");
    if (list.empty())
      return;
    if (!TitlePlayList)
      TitlePlayList = std::make_unique<TStringList>();
    TitlePlayList->Clear();
    TStringList seen;
    // The open title counts as expanded from the start, so a list that leads back to it is not
    // followed again. Names are upper-cased to make the lookup ignore case.
    seen.Add(UpperCase(TitleFileName));
    ExpandAutoPlayList(list, &seen);
    StartTitlePlayList();
  }
}

void TForm1::ExpandAutoPlayList(const AnsiString& CommaText, TStringList* Seen)
{
  TStringList paths;
  paths.SetCommaText(CommaText);
  const AnsiString base = GetDiscTitlePath(DiscSerial);
  for (int i = 0; i < paths.Count(); ++i) {
    const AnsiString path = paths.Strings(i);
    AnsiString file = AbsolutePathFrom(path, base);
    // Second try with the leading "..\" cut off: "..\songs\a" is looked up as "songs\a" under the
    // same base. The size test makes sure something is left after the cut.
    if (!FileExists(file) && path.size() > 3 && path.compare(0, 3, "..\\") == 0)
      file = AbsolutePathFrom(path.substr(3), base);
    if (!FileExists(file))
      continue;
    auto title = std::make_unique<TPlayPackage>();
    title->LoadFromFile(file, false, CurrentDriveState);
    // Titles with cards go in as they come, so one named twice is listed twice. Seen holds list
    // titles only.
    if (title->Cards.Count() > 0) {
      TitlePlayList->Add(file);
      continue;
    }
    // A list title is expanded once: one that names itself, at once or through others, ends.
    if (Seen->IndexOf(UpperCase(file)) >= 0)
      continue;
    Seen->Add(UpperCase(file));
    const AnsiString inner = title->GetHeaderValue("AutoPlayList");
    // Frees the package before the recursion, so deep nesting does not keep a loaded title per
    // level.
    title.reset();
    if (!inner.empty())
      ExpandAutoPlayList(inner, Seen);
  }
}

void TForm1::StartTitlePlayList()
{
  if (!TitlePlayList || TitlePlayList->Count() == 0) {
    ShowMessage("再生リストにタイトルの登録がありません");
    return;
  }
  if (!OpenTitleFileOnItsDisc(TitlePlayList->Strings(0)))
    return;
  acOpenMokuji->Execute();
  // The title just opened is the one the list offers for playing.
  const AnsiString name = ExtractFileName(TitlePlayList->Strings(0));
  // PlaySelectedTitle opens what is selected, so the matching row has to be selected first. The
  // file name is compared with the fourth subitem, and rows with fewer are passed over.
  lvTitles->ClearSelection();
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* row = lvTitles->Items()->Item(i);
    if (row->SubItems() && row->SubItems()->Count() > 3 &&
        SameText(row->SubItems()->Strings(3), name)) {
      row->SetSelected(true);
      break;
    }
  }
  TitlePlayIndex = 0;
  SetAutoPlayTitles(true);
  PlaySelectedTitle();
}

void TForm1::GoToTitlePlayListEntry(int Index)
{
  // Stepping past either end does nothing and leaves TitlePlayIndex alone.
  if (!TitlePlayList || Index < 0 || Index >= TitlePlayList->Count())
    return;
  TitlePlayIndex = Index;
  if (Monitor) {
    Monitor->SwitchTitle(TitlePlayList->Strings(Index));
    Monitor->PlayTop();
  }
}

void TForm1::PlaySelectedTitle()
{
  if (!OpenSelectedTitles())
    return;
  // A link title is a page to read: it is shown, and the panes stay as they are.
  if (SameText(Package->GetHeaderValue("TitleMode"), "LinkText")) {
    const AnsiString page = IncludeTrailingBackslash(DiscTitleDir) + "links\\" +
                            Package->HeaderValueDef("LinkFile", "index.html");
    OpenHtmlFile(page, Package->GetHeaderValue("LinkAnchor"), this);
    return;
  }
  // Sets or clears bit 2 and leaves the others: 4 becomes 6 with DispMainText on, 6 becomes 4 with
  // it off.
  SetTextPanes(static_cast<unsigned char>(DispMainText ? (ShowTexts | 2) : (ShowTexts & ~2)));
  AnsiString order = EESOrder;
  // Adds a missing letter at the end or removes a present one: order "EJ" with J off becomes "E".
  // When the letter already matches, it returns early and the setter is not called.
  const auto keepLetter = [&](char Letter, bool On) {
    const std::size_t at = order.find(Letter);
    if (On && at == AnsiString::npos)
      order += Letter;
    else if (!On && at != AnsiString::npos)
      order.erase(at, 1);
    else
      return;
    SetEESOrder(order);
    order = EESOrder;
  };
  keepLetter('J', DispSubText);
  keepLetter('E', DispSubCom);
  // DispSubText and DispSubCom share bit 4, so it stays on while either is wanted; the letters
  // above say which.
  SetTextPanes(
      static_cast<unsigned char>(DispSubText || DispSubCom ? (ShowTexts | 4) : (ShowTexts & ~4)));
  SetImageShow(DispPicture);
  lvPhrases->ClearSelection();
  lvVCDTrack->ClearSelection();
  // An unset slide type or direction is drawn anew for each title; the kept settings stay 0.
  if (SliderType == 0 || SliderDir == 0)
    SetSliderType(SliderType);
  acShowMonitor->Execute();
}

// ---- serial play -------------------------------------------------------------------------------

void TForm1::SetTitleListRepeat(bool Value)
{
  // Turning repeat on brings serial play with it; turning it off leaves AutoPlayTitles as it is,
  // so callers set that themselves. The picture is 162 for repeat, 161 for serial play alone and
  // 89 for neither.
  RepeatTitleList = Value;
  TitlePlayWrap = Value;
  if (Value)
    SetAutoPlayTitles(true);
  if (tbPlayTitle)
    tbPlayTitle->SetImageIndex(Value ? 162 : (AutoPlayTitles ? 161 : 89));
}

void TForm1::miPlayClick(TObject*)
{
  SetTitleListRepeat(false);
  SetAutoPlayTitles(false);
  tbPlayTitle->Click();
}

void TForm1::S4Click(TObject*)
{
  SetTitleListRepeat(false);
  SetAutoPlayTitles(true);
  tbPlayTitle->Click();
}

void TForm1::S5Click(TObject*)
{
  SetTitleListRepeat(true);
  tbPlayTitle->Click();
}

void TForm1::tbPlayTitleMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  if (Button == mbRight)
    PopupMenuUnder(pmPlay, tbPlayTitle);
}

void TForm1::miTrans3BeatsPlayClick(TObject* Sender)
{
  // The phrase to play is carried in the sender's Tag, so a sender that is not a component is
  // ignored.
  auto* item = dynamic_cast<TComponent*>(Sender);
  if (!item)
    return;
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(plTrans3Beats);
  PlayListViewItem(lvPhrases, item->Tag());
}
