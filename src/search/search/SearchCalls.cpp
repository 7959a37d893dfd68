// TFrmSearch: what the callers set and read, the window's showing and closing, its pages, the
// boxes of the search page and its keys.
#include "search/search/PSearchU.h"

#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Application.h"
#include "platform/sys/Timer.h"
#include "titledata/phrases/PlayCardList.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/SearchedCards.h"

namespace {

// The list entry that carries a condition number; -1 when the list does not offer it.
int EntryOfCondition(TComboBox* list, int condition)
{
  for (int i = 0; i < list->Items()->Count(); ++i)
    if (reinterpret_cast<std::intptr_t>(list->Items()->Objects(i)) == condition)
      return i;
  return -1;
}

// With nothing selected, the condition counts as mcContains, so a list whose index is -1 still
// yields a usable condition.
int ConditionAt(TComboBox* list)
{
  const int i = list->ItemIndex();
  return i < 0 ? mcContains
               : static_cast<int>(reinterpret_cast<std::intptr_t>(list->Items()->Objects(i)));
}

}  // namespace

// An entry is found by the condition number stored as its object, not by its position, so the list
// may leave conditions out without shifting the others. If even mcContains is not offered, the
// index becomes -1, which ConditionAt reads back as mcContains.
void TFrmSearch::SelectConditionNumber(TComboBox* List, int Condition)
{
  // A condition that is not offered (inflected forms without the word-form file) gives 0.
  int entry = EntryOfCondition(List, Condition);
  if (entry < 0)
    entry = EntryOfCondition(List, mcContains);
  List->SetItemIndex(entry);
}

namespace {

void SelectCondition(TComboBox* list, int condition)
{
  int entry = EntryOfCondition(list, condition);
  if (entry < 0)
    entry = EntryOfCondition(list, mcContains);
  list->SetItemIndex(entry);
}

}  // namespace

void TFrmSearch::SetStatusText(const AnsiString& Text)
{
  // An empty text stands for the hit count, so a caller restores the normal status line by passing
  // ''.
  lbStatus->SetCaption(" " + (Text.empty() ? Format(" %D 個ヒット", {SearchHits->Count()}) : Text));
}

void TFrmSearch::SetCurrentDisc(const AnsiString& Code)
{
  // The same code again changes no mark, so the walk over the whole tree is spared.
  if (Code == CurrentDiscCode)
    return;
  // The new code has to be stored first, because RemarkHits compares each hit's disc with
  // CurrentDiscCode.
  CurrentDiscCode = Code;
  RemarkHits();
}

void TFrmSearch::SetOpenMode(int Mode)
{
  OpenMode = static_cast<unsigned char>(Mode);
  // Only mode 3 starts with range 1; all other modes start with range 0.
  SearchRange = Mode == 3 ? 1 : 0;
  const TNotifyEvent click = rgSearchMode->OnClick;
  // The handler is taken off while the index is set: rgSearchModeClick may show a message box and
  // force entry 1 when no play source is set, which must not happen on a mere preset.
  rgSearchMode->OnClick = nullptr;
  rgSearchMode->SetItemIndex(SearchRange);
  rgSearchMode->OnClick = click;
  cbMonitor->SetChecked(true);
  cbMonitor2->SetChecked(true);
  ShowPictures = true;
}

void TFrmSearch::SetSearchWord(const AnsiString& Word)
{
  // An unchanged word leaves the chosen condition alone as well; only a new word resets it to
  // mcContains below.
  if (Word == cbIFWord1->Text())
    return;
  cbIFWord1->SetText(Word);
  // Run by hand so that the start button and the second word's boxes follow the new text.
  cbIFWord1Change(cbIFWord1);
  SelectCondition(cbIFCond1, mcContains);
}

void TFrmSearch::SetPhrasingPanel(bool Open)
{
  // The statistics panel is never shown; only its height follows.
  gbPhrasing->SetHeight(Open ? 150 : 0);
}

void TFrmSearch::SetConditions(const TSearchConditions& Conditions)
{
  SelectCondition(cbIFCond1, Conditions.Cond1);
  SelectCondition(cbIFCond2, Conditions.Cond2);
  cbSearchInMainText->SetChecked(Conditions.InMainText);
  cbSearchInSubText->SetChecked(Conditions.InSubText);
  cbSearchInComment->SetChecked(Conditions.InComment);
  cbSearchInTag->SetChecked(Conditions.InTag);
  cbSearchInTack->SetChecked(Conditions.InTack);
  // Any search mode other than 1 is taken as 0, so the radio group never gets an index it lacks.
  SearchRange = Conditions.SearchMode == 1 ? 1 : 0;
  const TNotifyEvent click = rgSearchMode->OnClick;
  rgSearchMode->OnClick = nullptr;
  rgSearchMode->SetItemIndex(SearchRange);
  rgSearchMode->OnClick = click;
  cbIsUpper->SetChecked(Conditions.IsUpper);
  // MatchCase repeats the check box and is what the drawing of the hits reads, so the two are set
  // together.
  MatchCase = Conditions.IsUpper;
}

TSearchConditions TFrmSearch::Conditions() const
{
  TSearchConditions c;
  c.Cond1 = ConditionAt(cbIFCond1);
  c.Cond2 = ConditionAt(cbIFCond2);
  c.InMainText = cbSearchInMainText->Checked();
  c.InSubText = cbSearchInSubText->Checked();
  c.InComment = cbSearchInComment->Checked();
  c.InTag = cbSearchInTag->Checked();
  c.InTack = cbSearchInTack->Checked();
  // The range comes from SearchRange, not from the radio group, the same field SetConditions
  // fills.
  c.SearchMode = SearchRange;
  c.IsUpper = cbIsUpper->Checked();
  return c;
}

void TFrmSearch::SetWords(const AnsiString& Word1, const AnsiString& Word2)
{
  cbIFWord1->SetText(Word1);
  cbIFWord1Change(cbIFWord1);
  cbIFWord2->SetText(Word2);
  cbIFWord2Change(cbIFWord2);
}

// ---- showing and closing

void TFrmSearch::FormShow(TObject*)
{
  // Everything below happens once per window; later showings keep the hits and discs already
  // there.
  if (FirstShown)
    return;
  FirstShown = true;
  MainWindow->SetSearchHitList(HitPhrases);
  Screen->SetCursor(crHourGlass);
  // This can walk folders or open a CD, hence the hourglass, and it comes before the search or the
  // saved result.
  CollectAvailableDiscs();
  Screen->SetCursor(crDefault);
  RegisterTextDrop();
  // Mode 1 only changes the page and goes on to the word test; mode 2 stops here, with neither a
  // search nor a saved result.
  if (OpenMode == 1)
    ShowSearchPage(1);
  if (OpenMode == 2)
    return;
  // A word set before the window was shown starts its search at once; the saved result is read
  // only when the box is blank.
  if (!Trim(cbIFWord1->Text()).empty()) {
    acGrepSearchExecute(acGrepSearch);
  } else if (!SavedResultOffered) {
    // Set before the reading, so that a failure in it does not bring the offer back.
    SavedResultOffered = true;
    ReadSavedResult();
  }
}

void TFrmSearch::FormActivate(TObject*)
{
  MainWindow->HideMainWindow();
  // A box answered in the middle of a search (the hit limit, the range) gives the window its
  // activation back while the search runs: the search goes on.
  if (Searching)
    return;
  // Outside a search the start button is always tied to the search action again.
  btStart->SetAction(acGrepSearch);
}

void TFrmSearch::FormHide(TObject*)
{
  MainWindow->ShowMainWindow();
}

void TFrmSearch::FormClose(TObject*, TCloseAction& Action)
{
  // A refused question keeps the window open, and nothing has been stopped or written by then.
  if (!AskSaveMyDatabase()) {
    Action = caNone;
    return;
  }
  Screen->SetCursor(crHourGlass);
  try {
    WriteSavedResult();
    WriteSettings();
  } catch (const std::exception&) {
    // The window closes all the same; the old files stay as they were.
  }
  Screen->SetCursor(crDefault);
  SetFullScreen(false);
  Timer1->SetEnabled(false);
  // Stop is sent only to an opened device, and its failure must not keep the window from closing.
  if (SearchPlayer && SearchPlayer->DeviceID() != 0) {
    try {
      SearchPlayer->Stop();
    } catch (const std::exception&) {
    }
  }
  if (Monitor)
    Monitor->SetMaskOn(false);
}

void TFrmSearch::ShowSearchPage(int Mode)
{
  // Playing ends before the page, hit list and tree change under it.
  tbStopClick(nullptr);
  PageMode = Mode;
  if (Mode == 1) {
    BuildMyFindsTree();
    pcSearch->SetActivePage(tsMyDataBase);
    // ActiveHits and ActiveTree change as a pair, since a node of one tree means nothing in the
    // other's list; the '.' key works on ActiveTree.
    ActiveHits = MyDbHits;
    ActiveTree = tvMyDataBase;
    SetWindowCaption(tsMyDataBase->Hint());
  } else {
    pcSearch->SetActivePage(tsSearch);
    ActiveHits = SearchHits;
    ActiveTree = tvSearch;
    SetWindowCaption("Orva Search");
    // The page may be chosen before the window is on screen, when the tree cannot take the focus.
    if (Visible() && tvSearch->CanFocus())
      tvSearch->SetFocus();
  }
  UpdateCheckCounter();
}

// PageMode still holds the last list page, so leaving the video page returns to the one it was
// opened from.
void TFrmSearch::ShowMainPage() { ShowSearchPage(PageMode); }

void TFrmSearch::SetWindowCaption(const AnsiString& Text)
{
  WindowCaptionText = Text;
  SetCaption(Text);
}

// ---- the boxes of the search page

void TFrmSearch::cbIFWord1Change(TObject*)
{
  // A word of blanks counts as none, the same test FormShow makes before it searches.
  const bool word = !Trim(cbIFWord1->Text()).empty();
  btStart->SetEnabled(word);
  acGrepSearch->SetEnabled(word);
  cbIFWord2->SetEnabled(word);
  cbIFCond1->SetEnabled(word);
  sbTag2->SetVisible(cbSearchInTag->Checked() && word);
}

void TFrmSearch::cbIFWord2Change(TObject*)
{
  const bool word = !Trim(cbIFWord2->Text()).empty();
  rbIFAnd->SetEnabled(word);
  rbIFOr->SetEnabled(word);
  cbIFCond2->SetEnabled(word);
}

void TFrmSearch::cbIFWord1KeyPress(TObject*, char& Key)
{
  if (Key != '\r')
    return;
  // Enter is consumed even during a search, where it starts no second one.
  Key = 0;
  if (!Searching)
    acGrepSearchExecute(acGrepSearch);
}

void TFrmSearch::acIsUpperExecute(TObject*)
{
  MatchCase = !MatchCase;
  // If this raises cbIsUpperClick, that handler writes the same value back, so the two cannot
  // chase each other.
  cbIsUpper->SetChecked(MatchCase);
}

void TFrmSearch::cbIsUpperClick(TObject*) { MatchCase = cbIsUpper->Checked(); }

void TFrmSearch::rgSearchModeClick(TObject*)
{
  if (rgSearchMode->ItemIndex() == 0 && MainWindow->CurrentPlaySource() == 0) {
    MyMessageDlg("ＣＤが設定されていません", mtInformation, TMsgDlgButtons() << mbOK);
    // The index change runs this handler again; that pass sees entry 1, skips the message and
    // stores the range.
    rgSearchMode->SetItemIndex(1);
    return;
  }
  SearchRange = static_cast<unsigned char>(std::max(0, rgSearchMode->ItemIndex()));
}

void TFrmSearch::acNodeOpenExecute(TObject*)
{
  tvSearch->Items()->BeginUpdate();
  tvSearch->FullExpand();
  tvSearch->Items()->EndUpdate();
}

void TFrmSearch::acNodeCloseExecute(TObject*)
{
  tvSearch->Items()->BeginUpdate();
  tvSearch->FullCollapse();
  tvSearch->Items()->EndUpdate();
}

void TFrmSearch::cbNotOnlyCanPlayClick(TObject*)
{
  tvSearch->Items()->BeginUpdate();
  if (cbNotOnlyCanPlay->Checked()) {
    // The lambda takes itself as a parameter in order to recurse. It stops at the first playable
    // leaf, whatever its depth.
    auto playableBelow = [this](auto& self, TTreeNode* node) -> bool {
      for (TTreeNode* c = node->getFirstChild(); c; c = c->getNextSibling()) {
        if (c->HasChildren() ? self(self, c) : IsPlayableNode(c))
          return true;
      }
      return false;
    };
    // GetNext visits nodes of every level, and each parent is judged by its own subtree. If a disc
    // holds two titles and only the first has a playable hit, the disc and the first title open
    // and the second closes.
    for (TTreeNode* n = tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->HasChildren())
        n->SetExpanded(playableBelow(playableBelow, n));
  } else {
    tvSearch->FullExpand();
  }
  tvSearch->Items()->EndUpdate();
}

void TFrmSearch::cbMonitorClick(TObject* Sender)
{
  ShowPictures = static_cast<TCheckBox*>(Sender)->Checked();
}

// ---- keys

void TFrmSearch::FormKeyPress(TObject*, char& Key)
{
  TWinControl* focus = ActiveControl();
  // Typing belongs to the word boxes; otherwise an 'n' or 'b' in a word would start playing.
  if (focus == cbIFWord1 || focus == cbIFWord2)
    return;
  const bool videoPage = pcSearch->ActivePage() == tsVideo;
  switch (Key) {
  case '\r':
    if (pcSearch->ActivePage() == tsSearch) {
      // Enter searches from most controls, but plays when the focus is on the tree or cbMonitor.
      if (focus != tvSearch && focus != cbMonitor)
        acGrepSearchExecute(acGrepSearch);
      else
        PlaySelectedOrNext();
    } else {
      Replay();
    }
    break;
  case 'H':
  case 'h':
    PlaySelectedOrNext();
    break;
  case '+':
  case ';':
  case 'N':
  case 'n':
    PlayNext();
    break;
  case '-':
  case 'B':
  case 'b':
    PlayPrevious();
    break;
  case ' ':
    TogglePause();
    break;
  case '.':
    ShowHitCard(ActiveTree->Selected());
    break;
  default:
    // A digit is the entry's index, so '3' picks entry 3 of cbPlayMargin. On the other pages
    // digits are swallowed without effect.
    if (Key >= '0' && Key <= '9') {
      if (videoPage)
        cbPlayMargin->SetItemIndex(Key - '0');
      break;
    }
    // Keys not handled here leave with Key unchanged, so the focused control still gets them.
    return;
  }
  Key = 0;
}

void TFrmSearch::FormKeyDown(TObject*, WORD& Key, TShiftState)
{
  // Each Escape undoes one step: it stops playing, then leaves full screen, then leaves the video
  // page, and on a list page closes the window.
  if (Key != VK_ESCAPE)
    return;
  Key = 0;
  if (SearchPlayer && SearchPlayer->DeviceID() != 0 && SearchPlayer->Mode() == mpPlaying) {
    tbStopClick(nullptr);
    return;
  }
  if (pcSearch->ActivePage() != tsVideo) {
    Close();
    return;
  }
  if (FullScreen) {
    SetFullScreen(false);
    return;
  }
  ShowMainPage();
}
