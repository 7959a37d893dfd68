// TdlgMonitor: the text cards and their question builders, and the slot-machine question.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/SlotMachine.h"
#include "monitor/games/TextCardGame.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Turns phrase data into multiple-choice questions and spins of the slot machine. A text-card
// builder fills a list of choices and a parallel list of comments, sets the card up through
// LoadTextCard and then hands everything to SetQuestion, naming the right choices by their
// position. The answer comes back through TextCardAnswered or the two slot buttons, which pass a
// step number to ExerciseStep: 2 for right, 4 for wrong. ConfigureTextCard and ActivateGame
// prepare a mode, and StopGames resets AnswerState and hides what the games left on the page.
const char* const kCRLF = "\r\n";

// A choice list's object: the phrase index it stands for.
void* ObjectOf(int index)
{
  // The number is widened to pointer size before the cast, so that -1 keeps its value too. The
  // result is a number in a pointer's place and must not be dereferenced or freed.
  return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

// The letters and digits of a word at both of its ends, lower-cased: two texts that differ only in
// case or punctuation count as the same choice.
AnsiString ChoiceKey(const AnsiString& text)
{
  // The set holds lower-case letters alone, so the text has to be lower-cased before it is
  // trimmed. "Apple," and "apple!" both become "apple".
  static const TCharSet keep = TCharSet::Range('0', '9') + TCharSet::Range('a', 'z');
  return TrimToChars(LowerCase(text), keep);
}

// The binary search needs the keys in ascending order; SortedAdd keeps them so, and a list that
// starts with one key is in order already.
bool SortedHas(const std::vector<AnsiString>& keys, const AnsiString& key)
{
  return std::binary_search(keys.begin(), keys.end(), key);
}

// Inserts behind the last key that is not greater, which keeps the order SortedHas depends on. It
// does not look for duplicates: the callers ask SortedHas first.
void SortedAdd(std::vector<AnsiString>& keys, const AnsiString& key)
{
  keys.insert(std::upper_bound(keys.begin(), keys.end(), key), key);
}

// The number of distractors: five for six choices, four for five.
int WantedDistractors(IMainWindow* main)
{
  // Index 0 gives 5 and index 1 gives 4. A negative index, or no main window, counts as index 0.
  return 5 - std::max(0, main ? main->NumOfSelectionsIndex() : 0);
}

}  // namespace

// Called by each builder just before SetQuestion, with TextCardGame already checked there.
// CardPaperTaken is set only once the picture was found, so a call that comes too early leaves the
// next one to try again.
void TdlgMonitor::LoadTextCard(bool fillBlank, bool shuffle, bool commentAll)
{
  // The card lies on the main window's grey paper, taken once the main window is known.
  if (!CardPaperTaken && MainWindow) {
    if (const TBitmap* paper = MainWindow->PaperPicture("imGrayPaper")) {
      TPicture picture;
      picture.SetGraphic(paper);
      TextCardGame->SetBackPicture(&picture);
      CardPaperTaken = true;
    }
  }
  TextCardGame->SetState(1);
  TextCardGame->SetHost(sboxKarutatori);
  TextCardGame->FillBlank = fillBlank;
  TextCardGame->Shuffle = shuffle;
  TextCardGame->CommentAll = commentAll;
}

// The card's own State is the step number handed on; without a card it is step 0.
void TdlgMonitor::TextCardAnswered(TObject*)
{
  ExerciseStep(TextCardGame ? TextCardGame->State : 0);
}

void TdlgMonitor::tsKarutatoriResize(TObject*)
{
  // A hidden page or monitor is skipped. The pointers are tested because a resize can arrive
  // before these controls exist.
  if (TextCardGame && pcTopMonitor && pcTopMonitor->ActivePage() == tsKarutatori && Visible())
    TextCardGame->Resized();
}

// Asks for the word that fits a clue. The right word goes in first, then random other phrases of
// the list until enough are found; choices and comments grow together, so that position i in both
// belongs to the same phrase.
void TdlgMonitor::BuildWordChoiceQuestion(int Position, int UsingMode)
{
  if (!MainWindow || !TextCardGame)
    return;
  TPlayCards* list = MainWindow->ActivePhraseList();
  const int p = MainWindow->PlayOrderItemAt(Position);
  // A position without a valid phrase leaves the card as it was.
  if (!list || p < 0 || p >= list->Count())
    return;
  const TPlayCardItem item = list->Item(p);
  // The comment of a choice is its sub text, or its EES field when the sub text is blank.
  auto comment = [](const TPlayCardItem& c) {
    const AnsiString sub = Trim(c.SubText);
    return sub.empty() ? Trim(GetCommaTextValue(c.DataText, "EES")) : sub;
  };
  TStringList choices, comments;
  const AnsiString answer = Trim(list->GetRangeText(p));
  choices.AddObject(answer, ObjectOf(p));
  comments.Add(comment(item));
  // The answer's own key is in the list from the start, so a phrase with the same word cannot come
  // in as a wrong choice.
  std::vector<AnsiString> keys{ChoiceKey(answer)};

  AnsiString sub, picture, fieldFile;
  int fieldIndex = -1;
  // The mode decides what the learner is given as a clue: the EES field, the first line of the sub
  // text, or a picture with its field. In the other modes sub and picture stay empty. A missing or
  // unreadable IFI gives field index -1.
  switch (UsingMode) {
  case 29:
    sub = Trim(GetCommaTextValue(item.DataText, "EES"));
    break;
  case 33:
    sub = FirstLineOfField(item.SubText);
    break;
  case 48:
  case 67:
    picture = item.Picture;
    fieldFile = GetCommaTextValue(item.DataText, "IFF");
    fieldIndex = StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1);
    break;
  default:
    break;
  }

  int wanted = WantedDistractors(MainWindow);
  // The whole list is walked in random order, so the choices differ from one question to the next.
  // When the list runs out first, the question simply has fewer choices.
  std::unique_ptr<TList> order(MakeShuffledRange(0, list->Count() - 1));
  for (int k = 0; k < order->Count() && wanted > 0; ++k) {
    const int i = ListInt(order->Items(k));
    if (i == p)
      continue;
    const TPlayCardItem other = list->Item(i);
    if (!MainWindow->IsItemUsableForMode(UsingMode, other))
      continue;
    const AnsiString text = Trim(list->GetRangeText(i));
    const AnsiString key = ChoiceKey(text);
    // Two choices that differ in case or outer punctuation would look like the same answer, so the
    // later one is dropped and does not count against wanted.
    if (SortedHas(keys, key))
      continue;
    SortedAdd(keys, key);
    choices.AddObject(text, ObjectOf(i));
    comments.Add(comment(other));
    --wanted;
  }

  const AnsiString question = AnsiString(UsingMode == 67 ? "流れる音声" : "次の言葉") +
                              "にもっとも適当な項目の記号をクリックしましょう";
  LoadTextCard(false, true, false);
  // {0} names the answer's place in the list as built here. The shuffling is left to the card,
  // which LoadTextCard was told to do, so the answer must stay the first entry.
  TextCardGame->SetQuestion(question, sub, UsingMode, '1', &comments, choices, {0}, fieldIndex,
                            fieldFile, picture);
}

// The reverse of BuildWordChoiceQuestion: the phrase's word is the clue and the choices are
// meanings, each with its word as the comment.
void TdlgMonitor::BuildMeaningChoiceQuestion(int Position, int UsingMode)
{
  if (!MainWindow || !TextCardGame)
    return;
  TPlayCards* list = MainWindow->ActivePhraseList();
  const int p = MainWindow->PlayOrderItemAt(Position);
  if (!list || p < 0 || p >= list->Count())
    return;
  // In modes 30 and 31 the meaning is the EES field; in the other modes it is the sub text.
  const bool byComment = UsingMode == 30 || UsingMode == 31;
  auto meaning = [byComment](const TPlayCardItem& c) {
    return Trim(byComment ? GetCommaTextValue(c.DataText, "EES") : c.SubText);
  };
  // When the choices are EES texts the label shows the sub text as well, as in "run / 走る";
  // otherwise the choice itself is the sub text and the word is enough.
  auto wordLabel = [&](int i) {
    const AnsiString own = list->GetRangeText(i);
    return byComment ? own + " / " + Trim(list->Item(i).SubText) : own;
  };
  // The key follows the label's form. With byComment the same word with two different sub texts
  // gives two keys and so counts as two phrases; without it the word alone decides.
  auto wordKey = [&](int i) {
    const AnsiString own = ChoiceKey(list->GetRangeText(i));
    return byComment ? own + " / " + ChoiceKey(list->Item(i).SubText) : own;
  };
  const TPlayCardItem item = list->Item(p);
  TStringList choices, comments;
  choices.AddObject(meaning(item), ObjectOf(p));
  comments.Add(wordLabel(p));
  std::vector<AnsiString> wordKeys{wordKey(p)};
  std::vector<AnsiString> meaningKeys{ChoiceKey(meaning(item))};

  int wanted = WantedDistractors(MainWindow);
  std::unique_ptr<TList> order(MakeShuffledRange(0, list->Count() - 1));
  for (int k = 0; k < order->Count() && wanted > 0; ++k) {
    const int i = ListInt(order->Items(k));
    if (i == p)
      continue;
    const TPlayCardItem other = list->Item(i);
    // Wrong choices are tested for mode 34, whichever mode the question has.
    if (!MainWindow->IsItemUsableForMode(34, other))
      continue;
    const AnsiString wk = wordKey(i);
    const AnsiString mk = ChoiceKey(meaning(other));
    // Both keys must be new. A repeated word would be the same phrase again, and a repeated
    // meaning would be a second right answer.
    if (SortedHas(wordKeys, wk) || SortedHas(meaningKeys, mk))
      continue;
    SortedAdd(wordKeys, wk);
    SortedAdd(meaningKeys, mk);
    choices.AddObject(meaning(other), ObjectOf(i));
    comments.Add(wordLabel(i));
    --wanted;
  }

  // Modes 30 and 35 ask about the voice that is heard, the others about the word that is shown.
  const AnsiString question = UsingMode == 30 || UsingMode == 35
                                  ? "流れる音声にもっとも適当な項目の記号をクリックしましょう"
                                  : "次の言葉にもっとも適当な項目の記号をクリックしましょう";
  LoadTextCard(false, true, false);
  TextCardGame->SetQuestion(question, list->GetRangeText(p), UsingMode, '1', &comments, choices,
                            {0}, -1, AnsiString(), AnsiString());
}

// Builds a sentence with blanks from the fields of one phrase, so neither the phrase list nor the
// main window is needed. KUT says which words are blanked, KSW holds the wrong choices, KSC the
// explanation and KSD the directions.
void TdlgMonitor::BuildBestChoiceQuestion(const TPlayCardItem& Item)
{
  if (!TextCardGame)
    return;
  const AnsiString code = GetCommaTextValue(Item.DataText, "KUT");
  const AnsiString text = DecodeLineBreaks(Item.MainText);
  const AnsiString sub = BlankCodedWords(text, code);

  TStringList choices, comments;
  TStringList wrong;
  wrong.SetCommaText(GetCommaTextValue(Item.DataText, "KSW"));
  for (int i = 0; i < wrong.Count(); ++i) {
    const AnsiString entry = wrong.Strings(i);
    // ポ ends in 0x7C: only a bar of its own splits choice from comment.
    const int pos = AnsiPos("|", entry);
    // AnsiPos counts from 1, and 0 means there is no bar: the whole entry is the choice and its
    // comment is empty. An empty comment is still added to keep the two lists in step.
    if (pos == 0) {
      choices.AddObject(entry, ObjectOf(0));
      comments.Add(AnsiString());
    } else {
      // The character right after the bar (a blank as written) is not part of the comment.
      const std::size_t bar = static_cast<std::size_t>(pos - 1);
      choices.AddObject(entry.substr(0, bar), ObjectOf(0));
      // For "take| note" pos is 5 and bar is 4: the choice is "take", the blank at offset 5 is
      // skipped and the comment starts at offset 6. For "take|" nothing follows the bar, so from
      // is the size and the comment is empty. CharLengthAt makes the skip a whole character, even
      // a double-byte one.
      const std::size_t from = bar + 1 < entry.size() ? bar + 1 + CharLengthAt(entry, bar + 1)
                                                     : entry.size();
      comments.Add(entry.substr(from));
    }
  }
  AnsiString explanation;
  const AnsiString ksc = GetCommaTextValue(Item.DataText, "KSC");
  if (!ksc.empty())
    explanation = AnsiString("解説)") + kCRLF + ksc + kCRLF;
  const AnsiString translation = DecodeLineBreaks(Item.SubText);
  if (!Trim(translation).empty())
    explanation += AnsiString("和訳)") + kCRLF + Trim(translation) + kCRLF + kCRLF;
  // The right choice goes in front of the wrong ones, so it is entry 0 as SetQuestion is told. The
  // objects are no phrase indexes here: 1 marks the right choice and 0 a wrong one. The
  // explanation is inserted at the same place to stay beside it.
  choices.InsertObject(0, JoinCodedWords(text, code), ObjectOf(1));
  comments.Insert(0, explanation);

  TStringList directions;
  directions.SetCommaText(GetCommaTextValue(Item.DataText, "KSD"));
  AnsiString question;
  // The line break goes before each line except the first, so none trails at the end.
  for (int i = 0; i < directions.Count(); ++i)
    question += (i ? kCRLF : "") + directions.Strings(i);

  LoadTextCard(true, true, false);
  TextCardGame->SetQuestion(question, sub, 41, '1', &comments, choices, {0}, -1, AnsiString(),
                            AnsiString());
}

void TdlgMonitor::sbTrueClick(TObject*)
{
  // "true" is right exactly when every reel shows the current phrase.
  ExerciseStep(SlotFlags.empty() ? 2 : 4);
}

// The mirror of sbTrueClick: SlotFlags lists the reels that differ, so "false" is right as soon as
// it holds one digit.
void TdlgMonitor::sbFalseClick(TObject*)
{
  ExerciseStep(SlotFlags.empty() ? 4 : 2);
}

// Asks which syllable carries the first accent, using the phrase's dictionary record. Without a
// usable record the card stays as it was.
void TdlgMonitor::BuildAccentQuestion(const TPlayCardItem& Item)
{
  if (!MainWindow || !TextCardGame)
    return;
  TStringList record;
  // String 9 is read below, so a record needs at least ten strings.
  if (!MainWindow->DictionaryRecord(Item, record) || record.Count() < 10)
    return;
  // A value of 1 or less, or one that is no number, gives no question.
  if (StrToIntDef(Trim(record.Strings(5)), 0) <= 1)
    return;
  const int accent = StrToIntDef(Trim(record.Strings(6)), 0);
  const int index = MainWindow->SelectedPlayOrderItem();
  TStringList choices;
  const AnsiString syllables = record.Strings(9);
  std::size_t from = 0;
  // Cuts string 9 at its slashes. For "ba/na/na" with accent 2 the choices are "ba", "na" and
  // "na"; the second carries the phrase index, the others -1, and the right position is accent - 1
  // = 1. The last piece has no slash after it, so the loop ends behind the AddObject.
  for (int n = 1;; ++n) {
    const std::size_t slash = syllables.find('/', from);
    const AnsiString syllable =
        syllables.substr(from, slash == AnsiString::npos ? AnsiString::npos : slash - from);
    choices.AddObject(syllable, ObjectOf(n == accent ? index : -1));
    if (slash == AnsiString::npos)
      break;
    from = slash + 1;
  }
  const AnsiString sub = DecodeLineBreaks(Item.MainText + kCRLF + kCRLF + Item.SubText);
  // Not shuffled: the syllables must stand in the order of the word.
  LoadTextCard(false, false, false);
  TextCardGame->SetQuestion("次の英単語で、第一アクセントのある音節をクリックしましょう", sub, 27,
                            '1', nullptr, choices, {accent - 1}, -1, AnsiString(), AnsiString());
}

// Collects the question from several cards of the open package: those that cover nearly the same
// stretch as Item each give a part of it, and their STP field says which part.
void TdlgMonitor::BuildSentenceChoiceQuestion(const TPlayCardItem& Item)
{
  if (!MainWindow || !TextCardGame)
    return;
  TPlayPackage* package = MainWindow->OpenPackage();
  if (!package)
    return;
  const AnsiString instruction = GetCommaTextValue(Item.DataText, "SDR");
  const AnsiString explanation = GetCommaTextValue(Item.DataText, "SCO");
  // Only the first character of SSY is used, as the sign of the first choice. The default also
  // ensures that firstKey[0] below has a character to read.
  AnsiString firstKey = GetCommaTextValue(Item.DataText, "SSY");
  if (firstKey.empty())
    firstKey = "1";
  AnsiString question, picture;
  TStringList choices, comments;
  std::set<int> correct;
  for (int i = 0; i < package->Cards.Count(); ++i) {
    const TPlayCardItem c = package->Cards.Item(i);
    // An overlap of exactly 90 is still too little.
    if (CardOverlapPercent(Item, c) <= 90)
      continue;
    AnsiString kind = GetCommaTextValue(c.DataText, "STP");
    if (kind.empty())
      kind = "S";
    const AnsiString own = Trim(package->Cards.GetRangeText(i));
    if (kind == "Q") {
      // Several Q cards are joined line by line, while the picture of the last one replaces those
      // before it.
      question += own + kCRLF;
      picture = c.Picture;
      continue;
    }
    // Taken before the choice is added, when the count is the position it is about to get. More
    // than one A card makes more than one right choice.
    if (kind == "A")
      correct.insert(choices.Count());
    choices.AddObject(own, ObjectOf(i));
    comments.Add(Trim(c.SubText));
  }
  // An extra entry behind the comments of the choices; its object 1 sets it apart from theirs,
  // which have none.
  if (!explanation.empty())
    comments.AddObject(AnsiString("解説)") + kCRLF + explanation + kCRLF + kCRLF, ObjectOf(1));
  LoadTextCard(false, false, true);
  TextCardGame->SetQuestion(instruction, question, 10, firstKey[0], &comments, choices, correct, -1,
                            AnsiString(), picture);
}

// The two choices have fixed places, 0 for True and 1 for False, so the card is not shuffled. The
// empty comments keep one entry per choice.
void TdlgMonitor::BuildTrueFalseQuestion(const TPlayCardItem& Item)
{
  if (!TextCardGame)
    return;
  const AnsiString instruction =
      GetCommaTextValue(Item.DataText, "TFD") == "1"
          ? "以下の文の内容が正しい場合には「True」、正しくない場合には「False」をクリックしなさい"
          : "本文の内容と一致している場合には「True」、一致しない場合には「False」をクリックしなさ"
            "い";
  TStringList choices, comments;
  choices.AddObject("True", ObjectOf(0));
  choices.AddObject("False", ObjectOf(1));
  comments.Add(AnsiString());
  comments.Add(AnsiString());
  // Anything but "T", a missing field included, makes False the right answer.
  const std::set<int> correct{GetCommaTextValue(Item.DataText, "TFQ") == "T" ? 0 : 1};
  LoadTextCard(false, false, true);
  TextCardGame->SetQuestion(instruction, PracticeRangeText(Item.MainText, Item.DataText), 54, '1',
                            &comments, choices, correct, -1, AnsiString(), AnsiString());
}

// The phrase comes from the play order's selection, not from the argument. Phrases fit for the
// machine go into three parallel lists, and the spin is set up on the place of the selected one
// among them.
void TdlgMonitor::BuildSlotMachineQuestion(const TPlayCardItem&)
{
  if (!MainWindow || !SlotMachine)
    return;
  TPlayCards* list = MainWindow->ActivePhraseList();
  const int item = MainWindow->SelectedPlayOrderItem();
  if (!list)
    return;
  SlotMachine->SetVisible(true);
  SlotMachine->SetTheme(1);
  TStringList words, meanings, pictures;
  SlotIndex = -1;
  for (int i = 0; i < list->Count(); ++i) {
    const TPlayCardItem c = list->Item(i);
    if (!IsCardForSlotMachine(c))
      continue;
    // A place in the filtered list, not a phrase index: when phrases 0, 2 and 5 are fit and 5 is
    // selected, SlotIndex is 2.
    if (i == item)
      SlotIndex = words.Count();
    words.AddObject(list->GetRangeText(i), ObjectOf(i));
    meanings.AddObject(c.SubText, ObjectOf(i));
    pictures.AddObject(MainWindow->ExpandPicturePath(c.Picture), ObjectOf(i));
  }
  // Still -1 when the selected phrase is not fit for the machine. Past this line item is known to
  // lie within the list.
  if (SlotIndex < 0)
    return;
  const int flags = SlotFlagsFor(IsCardForKarutatori(list->Item(item)), Random(100));
  SlotFlags.clear();
  // Writes each reel that differs as a digit: flags 5, which is 1 | 4, give "02". The answer
  // buttons look at whether this text is empty.
  for (int reel = 0; reel < 3; ++reel)
    if (flags & (1 << reel))
      SlotFlags += static_cast<char>('0' + reel);
  SlotMachine->SetupSpin(&words, &meanings, SlotIndex, flags, &pictures);
}

int TdlgMonitor::SlotFlagsFor(bool pictureCard, int r)
{
  // Half of the spins show a matching middle row; the others differ on one or two reels.
  if (pictureCard) {
    // With r from 0 to 99, reel 0 alone differs in 3 spins of 100, reel 1 in 15, reel 2 in 15,
    // reels 0 and 1 in 2, reels 0 and 2 in 2, and reels 1 and 2 in 13: 50 together.
    if (r <= 2)
      return 1;
    if (r <= 17)
      return 2;
    if (r <= 32)
      return 4;
    if (r <= 34)
      return 1 | 2;
    if (r <= 36)
      return 1 | 4;
    if (r <= 49)
      return 2 | 4;
    return 0;
  }
  // Without a picture the third reel is never made to differ: 3 spins of 100 change reel 0, 45
  // change reel 1 and 2 change both.
  if (r <= 2)
    return 1;
  if (r <= 47)
    return 2;
  if (r <= 49)
    return 1 | 2;
  return 0;
}

void TdlgMonitor::SlotStopped(TObject*)
{
  // The two buttons stand side by side at the foot of the page, over the reels' bottom row, so
  // that they are in sight whatever size the window has.
  TWinControl* page = sbTrue ? sbTrue->Parent() : nullptr;
  if (page && sbFalse) {
    const int gap = 10;
    // Two buttons of 100 with the gap make 210; on a page 800 wide the pair starts at 295 and
    // "false" at 405. The lower bound 0 keeps the left and top edges on a page too small for them.
    const int width = sbTrue->Width() + gap + sbFalse->Width();
    const int left = std::max(0, (page->ClientWidth() - width) / 2);
    const int top = std::max(0, page->ClientHeight() - sbTrue->Height() - gap);
    sbTrue->SetLeft(left);
    sbTrue->SetTop(top);
    sbFalse->SetLeft(left + sbTrue->Width() + gap);
    sbFalse->SetTop(top);
  }
  for (TSpeedButton* b : {sbTrue, sbFalse})
    if (b) {
      b->SetVisible(true);
      b->BringToFront();
    }
}

// Once the question is over, a click on a cell opens the card of its phrase at the mouse pointer.
// Cell is the phrase index as text; a text that is no number becomes -1 and is turned away.
void TdlgMonitor::SlotCellClicked(TObject*, TMouseButton, TShiftState, int, int,
                                  const AnsiString& Cell)
{
  if (!SlotMachine || SlotMachine->IsSpinning() || !MainWindow)
    return;
  // Answered by the buttons, or the time ran out.
  const bool answered = AnswerState >= 2 && AnswerState <= 4;
  TPlayPackage* package = MainWindow->OpenPackage();
  const int index = StrToIntDef(Cell, -1);
  if (!answered || !package || index < 0 || index >= package->Cards.Count())
    return;
  TOwnedPtr<TfrmCard> card(NewForm<TfrmCard>(nullptr));
  card->Player = MainWindow->Player();
  const TPoint at = Mouse->CursorPos();
  card->WantedLeft = at.x;
  card->WantedTop = at.y;
  card->Card = package->Cards.Item(index);
  // Modal, so the method stays here until the card is closed and the form it owns lasts that long.
  card->ShowModal();
}

void TdlgMonitor::ConfigureTextCard(int Mode)
{
  static const int cardModes[] = {24, 25, 26, 28, 29, 30, 31, 37, 41, 47, 48, 52};
  // Modes that do not use the text card leave its settings untouched.
  if (!TextCardGame ||
      std::find(std::begin(cardModes), std::end(cardModes), Mode) == std::end(cardModes))
    return;
  TextCardGame->SetShowSubText(Mode != 26 && Mode != 29);
  TextCardGame->SetShowExplanation(Mode == 37 || Mode == 41 || Mode == 48 || Mode == 52);
  TextCardGame->SetShowComments(true);
  TextCardGame->SetHorizontal(Mode == 31);
  if (sboxKarutatori) {
    sboxKarutatori->SetAlign(alClient);
    sboxKarutatori->Font()->SetName("ＭＳ Ｐゴシック");
    if (AnswerEdit)
      sboxKarutatori->Font()->SetSize(AnswerEdit->Font()->Size());
  }
}

void TdlgMonitor::ActivateGame(int Mode)
{
  ConfigureTextCard(Mode);
  // The shooting, balloon and typing games, word order against the clock, the slot machine and
  // the card games: their questions run for the time the chosen level gives. The monitor is
  // activated again after every box it shows: a question whose clock runs keeps the time it was
  // given (a long text's, a phrase's length added), or it would run out early or late.
  static const int timedModes[] = {24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                   37, 38, 39, 40, 41, 42, 47, 48, 49, 51, 52};
  // Both signs are needed: a question waiting for its answer, and its timer running.
  const bool clockRuns = AnswerState == 1 && tmKarutatori && tmKarutatori->Enabled();
  if (std::find(std::begin(timedModes), std::end(timedModes), Mode) != std::end(timedModes) &&
      !clockRuns)
    TimeLimit = BaseTimeLimit;
}

void TdlgMonitor::StopGames()
{
  // The next game starts from a clean stage: no question of this one still waiting for its
  // answer (a waiting question keeps the next game from putting its first), and no picture of
  // this one over the next one's board.
  AnswerState = 0;
  if (imGame)
    imGame->SetVisible(false);
  if (TextCardGame)
    TextCardGame->Clear();
  // The cast to the common base lets one loop handle both boards; a board not yet made stays null
  // and is skipped. The timer stops before the board is hidden, so no further step is drawn.
  for (TAnimeImage* board :
       {static_cast<TAnimeImage*>(BalloonBoard), static_cast<TAnimeImage*>(KeyGame)})
    if (board) {
      board->AnimationTimer()->SetEnabled(false);
      board->SetVisible(false);
    }
  if (KeyGame) {
    KeyGame->ClearBalloons();
    // The typing game's balloons lie over the page beside its keyboard: they go with it.
    KeyGame->Balloons->AnimationTimer()->SetEnabled(false);
    KeyGame->Balloons->SetVisible(false);
  }
  if (SlotMachine)
    SlotMachine->SetVisible(false);
}
