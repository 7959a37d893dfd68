// TdlgMonitor: the main text: rendering a phrase's text, preparing the exercise's answer editor,
// underlining the practice range, and the text panes.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/text/Strings.h"
#include "monitor/exercises/Dictate.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFCloze.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

namespace {

// Renders a phrase's text into the main editor, builds the matching exercise in the answer editor,
// underlines the practice range and arranges the text panes. ShowMainText leads: it decodes the
// text, decides whether a render is due, calls PrepareAnswerEdit for exercise modes and ends with
// MarkPracticeRange. MainText and ItemTags carry the phrase between these steps, so MainText has
// to be stored before the exercise is built from it. SetTextPanes works apart from that path and
// keeps its result in TextPanes for the toggle.
bool IsPreparedMode(int m)
{
  // Both ends of the span count: 6 and 50 are prepared, 51 to 53 are not, 54 is again.
  return (m >= 6 && m <= 50) || m == 54 || m == 58 || m == 60 || m == 63 || m == 66 || m == 67;
}

// Exercises whose view shows no practice range.
bool HidesRange(int m)
{
  // Some prepared modes are left out on purpose of the test and keep their underline: 8, 9, 22 to
  // 26, 32, 42, 43, 63 and 66.
  return m == 6 || m == 7 || (m >= 10 && m <= 21) || (m >= 27 && m <= 31) || (m >= 33 && m <= 41) ||
         (m >= 44 && m <= 50) || m == 54 || m == 58 || m == 60 || m == 67;
}

// SelectFirstBlank searches for exactly this run, so the blank makers are handed the same
// constant.
const char* const kBlank = "_____";

// Selects the blank so that typing replaces it. Without a blank the selection stays as it was.
void SelectFirstBlank(TNewEdit* edit)
{
  const AnsiString text = edit->Text();
  const std::size_t at = text.find(kBlank);
  if (at == AnsiString::npos)
    return;
  edit->SetSelStart(static_cast<int>(at));
  // 5 is the length of kBlank; the two must change together.
  edit->SetSelLength(5);
}

}  // namespace

// Renders only when the decoded text or, in some modes, the tags have changed; a repeated call
// otherwise just marks the range again. A caller that needs a full render of the same text clears
// MainText first, as SetMaskOn does.
void TdlgMonitor::ShowMainText(const AnsiString& Text)
{
  if (MainWindow && MainWindow->PlaysWithTextKept())
    return;
  // Texts open for editing are the user's: the same text is not painted over them again, and once
  // they are edited the next phrase waits until they are applied or set back, so that no typing
  // is replaced.
  if (EditsByHand() && (EditModified || DecodeLineBreaks(Text) == MainText))
    return;
  // Reset only after the early returns, so a call that leaves the text alone also leaves this flag
  // alone.
  MainTextChanged = false;
  const bool hideSelection = MainEdit->HideSelection();
  MainEdit->SetHideSelection(true);
  // Puts the old setting back when the method ends, which is after MarkPracticeRange has moved the
  // caret.
  struct Restore {
    TNewULEdit* edit;
    bool hide;
    ~Restore() { edit->SetHideSelection(hide); }
  } restore{MainEdit, hideSelection};

  const AnsiString t = DecodeLineBreaks(Text);
  const bool changed = t != MainText;
  // With the same text but new tags, mode 5 renders again while modes 0 and 1 do not.
  const bool render =
      changed || !(ItemTags == LastRenderedItemData || MonitorMode == 0 || MonitorMode == 1);
  if (render) {
    CloseWritingBoard();
    // Repainting is no selection of the user's: the colour bar stays as it is meanwhile.
    struct Detach {
      TNewULEdit* edit;
      TNotifyEvent handler;
      ~Detach() { edit->OnSelectionChange = std::move(handler); }
    } detach{MainEdit, std::move(MainEdit->OnSelectionChange)};
    // Moving from the handler does not promise to leave it empty, so it is cleared explicitly.
    // Detach gives it back at the end of this block, before the range is marked.
    MainEdit->OnSelectionChange = nullptr;
    MainTextChanged = true;
    // PrepareAnswerEdit reads MainText and ItemTags, so the new text must be in place before it is
    // called.
    MainText = t;
    LastRenderedItemData = ItemTags;
    // Without a main window the mode counts as 1, which is not a prepared mode. That keeps
    // PrepareAnswerEdit, which uses MainWindow without a check, from being reached.
    const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
    if (!Refreshing && IsPreparedMode(usingMode))
      PrepareAnswerEdit();
    // A new text starts the guidance afresh; a title whose sound is only background music gets
    // its guidance at once.
    ShowGuide(0);
    if (usingMode == 1 && MainWindow && MainWindow->IsBackMusicOn())
      ShowGuide(0x7FFFFFFF);
    // Each question starts without the score of the one before.
    ShowScore(-1);
    MainEdit->Lines()->BeginUpdate();
    // The old underline length belongs to the former text and is dropped before the new one goes
    // in.
    MainEdit->SetUnderLineLength(0);
    MainEdit->SetDoubleByteFontName(SubEdit->Font()->Name());
    MainEdit->SetDisplayText(MainText);
    ApplyTextIndent();
    // The selection goes back to the start for a new text only, not for a render caused by new
    // tags.
    if (changed) {
      MainEdit->SetSelStart(0);
      MainEdit->SetSelLength(0);
    }
    MainEdit->Lines()->EndUpdate();
    // Reading aids, speaker colours, masks and trapping.
    PaintReadingAids();
    // A start of -1 means no range. Offsets into the former text must not be taken for the
    // previous range of this one.
    LastRangeStart = -1;
    PrevRangeStart = -1;
    // A wider line spacing chosen for reading holds for every new text.
    if (MainEdit->Tag() > 1 && usingMode == 1) {
      MainEdit->SetUnderLineLength(0);
      SetLineSpacing(MainEdit, MainEdit->Tag());
    }
  }
  MarkPracticeRange();
}

// Needs a main window and the current MainText and ItemTags. The using mode picks how the answer
// text is made; the makers that receive codes have them kept in BlankQueue.
void TdlgMonitor::PrepareAnswerEdit()
{
  const int usingMode = MainWindow->CurrentUsingMode();
  acInitialColorExecute(nullptr);
  if ((usingMode >= 11 && usingMode <= 19) || usingMode == 46 || usingMode == 47) {
    // The typing exercises type into their own editor.
    LightDictate->SetText("");
    LightDictate->SetTargetText(TrimBlanks(MainText));
    LightDictate->SetEnabled(true);
    if (LightDictate->CanFocus())
      LightDictate->SetFocus();
  } else {
    AnswerEdit->SetText("");
    AnswerEdit->SetDoubleByteFontName(SubEdit->Font()->Name());
  }
  // Cleared first, so a mode that makes no codes does not inherit those of the last question.
  BlankQueue = "";
  AnsiString codes;
  switch (usingMode) {
  case 44:
    // The blocks of the word-group order, each a blank.
    AnswerEdit->SetText(BlankCodedBlocks(MainText, GetCommaTextValue(ItemTags, "KUT")));
    break;
  // Only the practice range is used here, not the whole text. Each item with word letters becomes
  // one blank and the others stay: two words followed by an item without letters give "_____
  // _____" and then that item.
  case 8:
  case 42:
  case 43:
  case 66: {
    TStringList words;
    SplitWords(&words, PracticeRangeText(MainText, ItemTags));
    AnsiString joined;
    for (int i = 0; i < words.Count(); ++i) {
      if (!joined.empty())
        joined += " ";
      joined += HasWordLetters(words[i]) ? AnsiString(kBlank) : words[i];
    }
    AnswerEdit->SetText(DecodeLineBreaks(TrimBlanks(joined)));
    SelectFirstBlank(AnswerEdit);
    break;
  }
  // One path serves these modes and only the word list differs: 24 passes the articles, 25 the
  // pronouns. The lists are static, so they are built once.
  case 9:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26: {
    static const TWordList none{""};
    static const TWordList prepositions{"at", "in", "on", "from", "to", "for", "of", "with", "by"};
    static const TWordList be{"be", "am", "are", "is", "was", "were", "been", "being"};
    static const TWordList articles{"a", "an", "the"};
    static const TWordList pronouns{
        "I",    "my",        "me",      "mine",  "myself", "we",       "our",        "us",
        "ours", "ourselves", "you",     "your",  "yours",  "yourself", "yourselves", "he",
        "his",  "him",       "himself", "she",   "her",    "hers",     "herself",    "it",
        "its",  "itself",    "they",    "their", "them",   "theirs",   "themselves"};
    static const TWordList interrogatives{"who",   "whose", "whom", "which", "what",
                                          "where", "when",  "why",  "how"};
    const TWordList* list = usingMode == 22   ? &prepositions
                            : usingMode == 23 ? &be
                            : usingMode == 24 ? &articles
                            : usingMode == 25 ? &pronouns
                            : usingMode == 26 ? &interrogatives
                                              : &none;
    AnswerEdit->SetText(MakeRandomWordBlank(MainText, kBlank, ItemTags, *list, codes));
    SelectFirstBlank(AnswerEdit);
    BlankQueue = codes;
    break;
  }
  case 21:
  case 40:
  case 49:
  case 32:
    // Mode 32 passes false here, the other three modes pass true.
    AnswerEdit->SetText(MakeWordBlanks(MainText, kBlank, ItemTags, usingMode != 32, codes));
    SelectFirstBlank(AnswerEdit);
    BlankQueue = codes;
    break;
  case 63:
    AnswerEdit->SetText(MakeParticleBlank(MainText, kBlank, ItemTags, codes));
    SelectFirstBlank(AnswerEdit);
    BlankQueue = codes;
    break;
  // These modes keep the answer editor emptied above. Listing them holds them back from the sound
  // and prompt of the default case.
  case 10:
  case 20:
  case 27:
  case 29:
  case 31:
  case 33:
  case 34:
  case 48:
  case 54:
  case 67:
    break;
  default:
    PlayResourceSound(4);
    // A share of 70 gives the English prompt, 71 the Japanese one. It is selected whole so that
    // the first typing replaces it.
    AnswerEdit->SetText(DoubleByteShare(MainText) < 71 ? "Write Down Here!"
                                                       : "ここに書き込みましょう");
    AnswerEdit->SelectAll();
    if (AnswerEdit->CanFocus())
      AnswerEdit->SetFocus();
    break;
  }
  if (usingMode == 6 || usingMode == 7) {
    // A capital at the start and a stop at the end are given away as hints.
    AnsiString head, tail;
    // The first letter decides; digits and signs before it are passed over, and a double-byte
    // character ends the search. "3 Dogs" gives the hint, "3 dogs" does not.
    for (std::size_t i = 0; i < MainText.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(MainText[i]);
      if (IsLeadByte(c))
        break;
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        // The character is already known to be a letter, and in ASCII the capitals sort before the
        // small letters, so one comparison is enough.
        if (c <= 'Z')
          head = "文頭･･";
        break;
      }
    }
    // Searches back from the end, passing over closing quotes and brackets. A text ending in a
    // stop and a quote gives the hint; one ending in a letter or comma does not.
    for (std::size_t i = MainText.size(); i-- > 0;) {
      const char c = MainText[i];
      if (c == '!' || c == '.' || c == '?') {
        tail = "･･文末";
        break;
      }
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ',')
        break;
    }
    lbBuntou->SetCaption(head);
    lbBunmatu->SetCaption(tail);
  }
}

// Underlines the range given by PracticeStart and PracticeLength and remembers the one before it.
// Modes that hide the range return before the timer is touched.
void TdlgMonitor::MarkPracticeRange()
{
  const int usingMode = MainWindow ? MainWindow->CurrentUsingMode() : 1;
  if (HidesRange(usingMode)) {
    MainEdit->SetUnderLineLength(0);
    return;
  }
  // The timer is stopped while the range fields are half updated, and set back to its former state
  // at the end rather than simply switched on.
  const bool timerWasOn = tmMonitor->Enabled();
  tmMonitor->SetEnabled(false);
  TPlayPackage* package = MainWindow ? MainWindow->OpenPackage() : nullptr;
  const AnsiString wpmDisc = MainWindow ? MainWindow->WordsPerMinuteDiscCode() : AnsiString();
  // A non-empty wpmDisc can only have come from a main window, so MainWindow needs no test of its
  // own here. A card of 120 with a Tag of 150 shows "120 ( 150 ) wpm".
  if (!wpmDisc.empty() && wpmDisc == MainWindow->CurrentDiscCode() && lbTempoWPM->Tag() > 0 &&
      package && CurrentIndex >= 0 && CurrentIndex < package->Cards.Count()) {
    const int wpm = CardWordsPerMinute(package->Cards, CurrentIndex);
    if (wpm > 0)
      lbTempoWPM->SetCaption(IntToStr(wpm) + " ( " + IntToStr(lbTempoWPM->Tag()) + " ) wpm");
  }
  MainEdit->SetUnderLineStart(PracticeStart);
  // The largest int stands for a range up to the end of the text: with 80 bytes and a start of 30
  // the length becomes 50.
  MainEdit->SetUnderLineLength(PracticeLength == 2147483647
                                   ? static_cast<int>(MainEdit->Text().size()) - PracticeStart
                                   : PracticeLength);
  MainEdit->UpdateUnderLinesIfShown();
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if ((!player || player->CurrentMedia() == 0) && !EditsByHand()) {
    // The caret visits the end of the range first and must finish at its start. It is left alone
    // during hand editing or while the player has a medium.
    MainEdit->SetSelStart(PracticeStart + MainEdit->UnderLineLength());
    MainEdit->SetSelStart(PracticeStart);
  }
  FollowReadingRange();
  // Shifts only when a non-empty range has moved, so marking the same one twice keeps the history.
  // Starts of 0, 40 and 40 again leave 0 as the previous start.
  if (PracticeLength > 0 && PracticeStart != LastRangeStart) {
    PrevRangeStart = LastRangeStart;
    PrevRangeLength = LastRangeLength;
  }
  LastRangeStart = PracticeLength > 0 ? PracticeStart : -1;
  LastRangeLength = PracticeLength;
  tmMonitor->SetEnabled(timerWasOn);
}

// Panes is a set of bits: 2 shows the main text, 4 the sub text, 6 both and 0 neither.
void TdlgMonitor::SetTextPanes(int Panes)
{
  const bool mainShown = (Panes & 2) != 0;
  const bool subShown = (Panes & 4) != 0;
  spImage->SetVisible((mainShown || subShown) && pnImage->Visible());
  pnMainBase->SetVisible(mainShown);
  pnSubText->SetVisible(subShown);
  pnDicSubEdit->SetVisible(subShown);
  AnswerSubEdit->SetEnabled(subShown);
  spSubText->SetVisible(mainShown && subShown);
  pnText1->SetVisible(mainShown || subShown);
  // The writing board stays only over texts shown as they are.
  if (WritingBoard->Visible() &&
      !(pnText1->Visible() && (MonitorMode == moMonitor || MonitorMode == moSearchList)))
    CloseWritingBoard();
  const AnsiString on = " /ON ⇒ OFF", off = " /OFF ⇒ ON";
  acShowMain->SetHint(AnsiString("メインテキスト（英語）の表示 (F9)") + (mainShown ? on : off));
  acShowMain->SetChecked(mainShown);
  sbShowMain->SetHint(acShowMain->Hint());
  sbShowMain->SetDown(mainShown);
  acShowSub->SetHint(AnsiString("サブテキスト（翻訳・解説）の表示 (F10)") + (subShown ? on : off));
  acShowSub->SetChecked(subShown);
  sbShowSub->SetHint(acShowSub->Hint());
  sbShowSub->SetDown(subShown);
  // The writing board is offered on the views that show the texts as they are.
  ShowTextBoardLabel(pnText1->Visible() &&
                     (MonitorMode == moMonitor || MonitorMode == moSearchList));
  pnWordInputBack->SetVisible(MonitorMode == 6 || MonitorMode == 23 ||
                              (MonitorMode >= 38 && MonitorMode <= 40) || MonitorMode == 51);
  // A sub text shown alone fills the space; beside the main text it returns to the side kept in
  // SubTextAlign.
  if (subShown && !mainShown)
    pnSubText->SetAlign(alClient);
  else if (subShown)
    SetSubTextAlign(SubTextAlign);
  if (!mainShown && !subShown)
    pnImage->SetAlign(alClient);
  else if (pnImage->Align() == alClient)
    SetImageAlign(ImageAlign);
  TextPanes = Panes;
}

void TdlgMonitor::acShowMainExecute(TObject*)
{
  // Flips the main text's bit and keeps the other: 6 becomes 4, and 4 becomes 6 again.
  SetTextPanes(TextPanes ^ 2);
}
