// TfrmDiaologue: the card-game page's deal from the title's phrases, its sounds, the scoring of
// the games' events and the verdict banner.
#include "dialogue/dlgMask.h"

#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFMedia.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

// The program's own sounds (PlayResourceSound).
enum { UTO_WAV = 0, DING_WAV = 1, PUBO_WAV = 2, TICK_WAV = 3, CHIME_WAV = 4 };

// A row shorter than nine texts is filled up with null pointers, so a random pick has to stay
// below the row's entry in kVerdictCounts. The rows run from the worst verdict to the best, in the
// order VerdictGroup numbers them.
const char* const kVerdicts[5][9] = {
    {"OH! NO!", "OOPS!", "AWW!", "NOT GOOD!", "THAT'S TERRIBLE"},
    {"TOO BAD", "ONCE MORE", "TRY AGAIN?"},
    {"SO-SO", "ALMOST", "NICE TRY"},
    {"NICE", "GOOD", "FINE"},
    {"EXCELLENT", "FANTASTIC", "GREAT", "VERY GOOD", "TERRIFIC", "GOOD JOB", "WELL DONE", "SUPER",
     "WONDERFUL !"},
};
// Each number is the count of texts in the row of the same index; change both tables together.
const int kVerdictCounts[5] = {5, 3, 3, 3, 9};

// Walks down from the last place and swaps each with a random place at or below it, so each order
// is equally likely. An empty or one-element list is left as it is, because the loop starts at -1
// or 0.
void Shuffle(std::vector<int>& v)
{
  for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
    std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(Random(i + 1))]);
}

const TCharSet& CardWordChars()
{
  static const TCharSet chars = TCharSet("'-") + TCharSet::Range('0', '9') +
                                TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
  return chars;
}

// The cursor of the whole program for a while, given back however the work ends.
struct THourGlass {
  THourGlass() { Screen->SetCursor(crHourGlass); }
  ~THourGlass() { Screen->SetCursor(crDefault); }
};

}  // namespace

// ---- the phrases

AnsiString TfrmDiaologue::CardWordOf(int Phrase)
{
  // Trimming takes foreign characters off both ends of the phrase's text; the loop below then asks
  // for at least one letter, digit, apostrophe or hyphen in what is left.
  const AnsiString word = TrimToChars(Phrases->GetRangeText(Phrase), CardWordChars());
  // A text of Japanese only is no word for a card.
  for (char c : word)
    if (CardWordChars().Contains(c))
      return word;
  return AnsiString();
}

AnsiString TfrmDiaologue::CardPictureOf(int Phrase)
{
  return Main ? Main->ExpandPicturePath(Phrases->Item(Phrase).Picture) : AnsiString();
}

// Gives -1 when the phrase names no field file under IFF, even if an IFI number is there, and also
// when IFI is no number.
int TfrmDiaologue::CardFieldIndexOf(int Phrase)
{
  const AnsiString tags = Phrases->Item(Phrase).DataText;
  if (GetCommaTextValue(tags, "IFF").empty())
    return -1;
  return StrToIntDef(GetCommaTextValue(tags, "IFI"), -1);
}

// Marks the phrases to keep while going from the end to the start, then copies the marked ones in
// their old order. Of phrases with the same picture and field index the last one stays: if 4 and 2
// share a picture in {4, 9, 2}, the result is {9, 2}. The callers shuffle first, so chance decides
// which one that is.
void TfrmDiaologue::FilterCardPictures(std::vector<int>& list)
{
  // Every picture and field kept is remembered, so that no two cards show the same picture.
  std::set<std::pair<AnsiString, int>> kept;
  std::vector<bool> keep(list.size(), false);
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    const int p = list[static_cast<std::size_t>(i)];
    if (!IsPictureTextCard(Phrases->Item(p)))
      continue;
    const AnsiString picture = LowerCase(CardPictureOf(p));
    if (picture.empty() || !FileExists(picture))
      continue;
    // The insertion fails for a pair already kept, which drops this phrase. The field index is
    // part of the key, so one picture may serve several cards that show different fields of it.
    keep[static_cast<std::size_t>(i)] = kept.insert({picture, CardFieldIndexOf(p)}).second;
  }
  std::vector<int> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (keep[i])
      out.push_back(list[i]);
  list.swap(out);
}

// Keeps one phrase for each word, compared without regard to case. The first phrase in the list
// wins, because emplace leaves an existing entry alone. The result comes out sorted by word, so a
// caller that cuts the list short must shuffle it again first.
void TfrmDiaologue::FilterCardWords(std::vector<int>& list, bool OneWord)
{
  std::map<AnsiString, int> byWord;  // lower-cased word -> its first phrase
  for (int p : list) {
    const TPlayCardItem item = Phrases->Item(p);
    if (!(OneWord ? IsPictureWordCard(item) : IsPictureTextCard(item)))
      continue;
    const AnsiString word = CardWordOf(p);
    if (!word.empty())
      byWord.emplace(LowerCase(word), p);
  }
  list.clear();
  for (const auto& [word, p] : byWord)
    list.push_back(p);
}

// ---- the deal

void TfrmDiaologue::AddGameCard(int Phrase, int Face, int Tag)
{
  // Face 1 makes a picture card and 0 a word card. Both cards of a pair get the same phrase as
  // PairId, whatever their faces, while Tag tells the two apart or, in the one-card games, carries
  // the letter case.
  if (!NervousSheet)
    return;
  TNervousCard* c = NervousSheet->AddCard();
  const TPlayCardItem item = Phrases->Item(Phrase);
  if (Face == 1) {
    c->PictureFile = CardPictureOf(Phrase);
    const AnsiString field = GetCommaTextValue(item.DataText, "IFF");
    if (!field.empty()) {
      // The field file is looked for in the picture's own folder, so PictureFile has to be set
      // before this.
      c->FieldFile = ExtractFilePath(c->PictureFile) + field;
      c->FieldIndex = StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1);
    }
  } else {
    c->Word = CardWordOf(Phrase);
  }
  c->PairId = Phrase;
  c->GameFace = static_cast<std::uint8_t>(Face);
  c->SetTag(Tag);
  c->BackLetters = static_cast<std::uint8_t>(BackLetterKind);
  c->SoundFile = Main ? Main->TrackMediaFile(Phrases->GetStartTrack(Phrase)) : AnsiString();
  c->SoundStart = Phrases->GetStartValue(Phrase);
  // A card plays at most three seconds of its phrase: one from 5000 to 9500 ends at 8000, one from
  // 5000 to 6200 keeps its end.
  c->SoundEnd = std::min(Phrases->GetEndValue(Phrase), c->SoundStart + 3000);
}

// Picks the phrases for the game type, cuts them to the chosen count, makes the cards and lets the
// sheet of the current kind arrange them. The handlers at the end of a game call it again for the
// next deal, so a window that is closing must leave here before the cards are touched.
void TfrmDiaologue::SetupCardGame()
{
  if (!NervousSheet || !Phrases || CardGameClosing())
    return;
  SetEnabled(false);
  // Gives the form back to the user on each way out, an exception included; without it a failed
  // deal would leave the window disabled.
  struct TEnable {
    TfrmDiaologue* Form;
    ~TEnable() { Form->SetEnabled(true); }
  } enable{this};
  if (SpeedSheet)
    SpeedSheet->Playing = false;
  std::vector<int> list;
  {
    THourGlass busy;
    NervousSheet->ClearCards();
    NervousSheet->CurrentSoundFile.clear();
    // The base colour is C4F4C7 in hex, and the random parts add at most 31, 7 and 31 to its three
    // bytes. The highest result is E3FBE6, so no byte carries into its neighbour and the sheet
    // stays pale.
    NervousSheet->SetColor(static_cast<TColor>(12907719 + (Random(32) << 16) + (Random(8) << 8) +
                                               Random(32)));
    list.resize(static_cast<std::size_t>(Phrases->Count()));
    std::iota(list.begin(), list.end(), 0);
    // Shuffled before the filters, because these decide by position which of several phrases with
    // the same picture or word survives.
    Shuffle(list);
    // Type 3 shows words alone and type 2 pictures alone, so each skips the filter for the face it
    // lacks. The other types need phrases that pass both.
    if (GameType != 3)
      FilterCardPictures(list);
    if (GameType != 2)
      FilterCardWords(list, false);
    // The word filter returns its list sorted; without this second shuffle the cut below would
    // keep the alphabetically first words each time.
    Shuffle(list);
    // DealCount counts cards. The uncalled and speed games use one card for each phrase, the
    // others two: a count of 10 takes 5 phrases there. With too few usable phrases the deal is
    // simply smaller.
    const int take = Kind == dkNervousUncalled || Kind == dkSpeed ? DealCount : DealCount / 2;
    if (static_cast<int>(list.size()) > take)
      list.resize(static_cast<std::size_t>(std::max(0, take)));

    // The matching game gets two rows, tag 0 and then tag 1, shuffled separately. Types 1 and 4
    // set pictures against words, type 0 words against pictures, type 2 pictures against pictures
    // and type 3 words against words.
    if (Kind == dkNervousMatching) {
      for (int p : list)
        AddGameCard(p, GameType == 1 || GameType == 2 || GameType == 4 ? 1 : 0, 0);
      Shuffle(list);
      for (int p : list)
        AddGameCard(p, GameType == 1 || GameType == 3 || GameType == 4 ? 0 : 1, 1);
    } else if (Kind == dkNervousUncalled || Kind == dkSpeed) {
      const int caseItem = rgCharCase->ItemIndex();
      // The choice "小文字" gives tag 0, "大文字" tag 1, and "ランダム" draws one of them once for the whole
      // deal, so its words share one case. Picture cards get tag 0.
      const int tag = caseItem == 1 ? 0 : caseItem == 2 ? Random(2) : 1;
      for (int p : list)
        AddGameCard(p, GameType == 2 ? 1 : 0, GameType == 2 ? 0 : tag);
    } else {
      // Each number stands for one card: half of it is the place in the list, its parity the face
      // and tag. With five phrases the numbers are 0 to 9; 6 and 7 both mean list place 3, in type
      // 1 the word and the picture. Shuffling the numbers mixes the pairs across the sheet.
      std::vector<int> entries(list.size() * 2);
      std::iota(entries.begin(), entries.end(), 0);
      Shuffle(entries);
      for (int e : entries) {
        const int face = GameType == 2 ? 1 : GameType == 3 ? 0 : e % 2 == 1 ? 1 : 0;
        AddGameCard(list[static_cast<std::size_t>(e / 2)], face, e % 2);
      }
    }
  }
  switch (Kind) {
  case dkNervousMatching:
    MatchingSheet->Arrange();
    break;
  case dkNervousUncalled:
    UncalledSheet->Arrange();
    break;
  case dkSpeed: {
    SetGameScore(100);
    // The speed round runs inside Arrange, so the form has to take input before that call and
    // cannot wait for the guard above.
    SetEnabled(true);
    SpeedSheet->Playing = true;
    btNervousClose->SetCaption("中止");
    btNervousStart->SetVisible(false);
    // Sets the buttons for the pause between rounds once Arrange returns or throws. The start
    // button is shown before its focus is asked for, since a hidden control cannot take it.
    struct TAfter {
      TfrmDiaologue* Form;
      ~TAfter()
      {
        Form->btNervousStart->SetVisible(true);
        Form->btNervousStart->SetDefault(true);
        if (Form->btNervousStart->CanFocus())
          Form->btNervousStart->SetFocus();
        Form->SpeedSheet->Playing = false;
        Form->btNervousClose->SetCaption("とじる");
      }
    } after{this};
    SpeedSheet->Arrange();
    break;
  }
  default:
    SetGameScore(100);
    NervousSheet->Arrange();
    break;
  }
}

// Hands the sheet each phrase that has both a usable picture and a single word, without a limit on
// the count, and lets NewGame build the puzzle from them. Unlike the cards, the words keep their
// full text and the full length of their sound.
void TfrmDiaologue::SetupCrossword()
{
  if (!CrossSheet || !Phrases || CardGameClosing())
    return;
  {
    THourGlass busy;
    std::vector<int> list(static_cast<std::size_t>(Phrases->Count()));
    std::iota(list.begin(), list.end(), 0);
    Shuffle(list);
    FilterCardPictures(list);
    FilterCardWords(list, true);
    Shuffle(list);
    CrossSheet->Words.Clear();
    for (int p : list) {
      const TPlayCardItem item = Phrases->Item(p);
      CrossSheet->Words.Add(Phrases->GetRangeText(p), CardPictureOf(p),
                            GetCommaTextValue(item.DataText, "IFF"),
                            StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1),
                            Main ? Main->TrackMediaFile(Phrases->GetStartTrack(p)) : AnsiString(),
                            Phrases->GetStartValue(p), Phrases->GetEndValue(p));
    }
  }
  CrossSheet->NewGame();
}

// ---- sounds

void TfrmDiaologue::PlayOnMainPlayer(const AnsiString& File, int Start, int End)
{
  TOrvaMediaPlayer* player = Main ? Main->Player() : nullptr;
  if (!player || File.empty() || !FileExists(File) || CardGameClosing())
    return;
  try {
    // Set before the player is touched, so that CloseCardGamePage closes the device even when one
    // of the calls below throws.
    CardSoundPlayed = true;
    player->SetFileName(File);
    player->SetDeviceType(dtAutoSelect);
    player->Open();
    // The time format comes before the two positions, which are given in milliseconds.
    player->SetTimeFormat(tfMilliseconds);
    player->SetStartPos(Start);
    player->SetEndPos(End);
    player->SetNotify(false);
    player->Play();
  } catch (const std::exception&) {
    // A card whose sound cannot be played stays silent.
  }
}

void TfrmDiaologue::PlayGameSound(int Index)
{
  if (!CardGameClosing())
    PlayResourceSound(Index);
}

void TfrmDiaologue::PlayCurrentCardSound(TObject*)
{
  if (NervousSheet)
    PlayOnMainPlayer(NervousSheet->CurrentSoundFile, NervousSheet->CurrentSoundStart,
                     NervousSheet->CurrentSoundEnd);
}

void TfrmDiaologue::PlayCardSound(TObject* Sender)
{
  auto* card = dynamic_cast<TNervousCard*>(Sender);
  // The file is tested here as well as in PlayOnMainPlayer, so that a card without a sound does
  // not hold the game up in the wait below.
  if (!card || !FileExists(card->SoundFile) || CardGameClosing())
    return;
  PlayOnMainPlayer(card->SoundFile, card->SoundStart, card->SoundEnd);
  GameWait(std::min(card->SoundEnd - card->SoundStart, 3000));
}

// ---- scoring

void TfrmDiaologue::SetGameScore(int N)
{
  GameScore = N;
  lbNervous->SetCaption(IntToStr(N));
  lbNervousYel->SetCaption(IntToStr(N));
  // The state label counts pairs: with 6 of 10 cards left it reads "3 / 5".
  if (NervousSheet)
    lbNervousState->SetCaption(IntToStr(NervousSheet->RemainingCount() / 2) + " / " +
                               IntToStr(NervousSheet->CardCount() / 2));
}

// Takes ten points off for a wrong pair. When the score reaches zero the cards are shown and
// dropped, and a new deal follows.
void TfrmDiaologue::CardTurnError(TObject*)
{
  SetGameScore(GameScore - 10);
  PlayGameSound(TICK_WAV);
  if (GameScore > 0 || CardGameClosing())
    return;
  PlayGameSound(PUBO_WAV);
  Application->ProcessMessages();
  NervousSheet->ShowAllAndDrop();
  const std::uint32_t start = GetTickCount();
  // Waits for the falling cards but for ten seconds at most, so an animation that does not end
  // cannot block the new deal. The unsigned difference stays right when the tick count wraps.
  while (NervousSheet->Animating() && !CardGameStopped() && GetTickCount() - start < 10000) {
    WaitForEvents(10);
    Application->ProcessMessages();
  }
  SetupCardGame();
}

void TfrmDiaologue::CardTurnGood(TObject*)
{
  // The score is raised before the count of remaining cards is looked at, so the last pair counts
  // in the verdict too.
  SetGameScore(GameScore + 10);
  if (NervousSheet->RemainingCount() / 2 > 0) {
    PlayGameSound(CHIME_WAV);
    return;
  }
  if (CardGameClosing())
    return;
  PlayGameSound(UTO_WAV);
  Application->ProcessMessages();
  ShowVerdict();
  if (Main && !CardGameClosing())
    Main->InterruptibleWait(1500);
  SetupCardGame();
}

void TfrmDiaologue::MatchingOver(int Score)
{
  // The score comes finished from the sheet and goes straight into GameScore for ShowVerdict; the
  // score labels are hidden in this game, so SetGameScore is not needed.
  GameScore = Score;
  if (CardGameClosing())
    return;
  Application->ProcessMessages();
  ShowVerdict();
  if (Main && !CardGameClosing())
    Main->InterruptibleWait(1500);
  SetupCardGame();
}

void TfrmDiaologue::UncalledOver(int Score)
{
  GameScore = Score;
  if (CardGameClosing())
    return;
  PlayGameSound(Score == 100 ? UTO_WAV : TICK_WAV);
  Application->ProcessMessages();
  ShowVerdict();
  if (Main && !CardGameClosing())
    Main->InterruptibleWait(1500);
  SetupCardGame();
}

void TfrmDiaologue::SpeedPointDown(TObject*)
{
  SetGameScore(GameScore - 10);
}

void TfrmDiaologue::SpeedPointUp(TObject*)
{
  SetGameScore(GameScore + 10);
}

void TfrmDiaologue::SpeedOver(TObject*)
{
  if (CardGameClosing())
    return;
  PlayGameSound(GameScore == 100  ? UTO_WAV
                : GameScore >= 80 ? CHIME_WAV
                : GameScore >= 50 ? TICK_WAV
                                  : DING_WAV);
  // No new deal follows here, unlike in the other card games: the start button comes back when the
  // round's Arrange returns, and the user begins the next one.
  ShowVerdict();
}

void TfrmDiaologue::CrossCorrect(TData* Word)
{
  if (Word)
    PlayOnMainPlayer(Word->SoundFile, Word->SoundStart, Word->SoundEnd);
  if (!CrossSheet || CrossSheet->CorrectCount() < CrossSheet->PicCount() || CardGameClosing())
    return;
  // Three errors give 70 points.
  GameScore = 100 - 10 * CrossSheet->ErrorCount();
  PlayGameSound(UTO_WAV);
  Application->ProcessMessages();
  CrossSheet->FinishGame();
  ShowVerdict();
  if (Main && !CardGameClosing())
    Main->InterruptibleWait(1500);
  // Checked again because the window may have been closed during the banner or the wait, and
  // NewGame is called on the sheet directly, without the check that SetupCardGame makes for the
  // card games.
  if (CardGameClosing())
    return;
  CrossSheet->NewGame();
  lbNervous->SetCaption("10");
  lbNervousYel->SetCaption("10");
}

void TfrmDiaologue::CrossError(TData*)
{
  if (!CrossSheet)
    return;
  PlayGameSound(TICK_WAV);
  // Ten errors end the game; the labels show how many are left.
  const int lives = 10 - CrossSheet->ErrorCount();
  lbNervous->SetCaption(IntToStr(lives));
  lbNervousYel->SetCaption(IntToStr(lives));
  if (lives > 0 || CardGameClosing())
    return;
  GameScore = 0;
  PlayGameSound(PUBO_WAV);
  Application->ProcessMessages();
  CrossSheet->FinishGame();
  ShowVerdict();
  if (Main && !CardGameClosing())
    Main->InterruptibleWait(1500);
  if (CardGameClosing())
    return;
  CrossSheet->NewGame();
  lbNervous->SetCaption("10");
  lbNervousYel->SetCaption("10");
}

// ---- the verdict

int TfrmDiaologue::VerdictGroup(int Kind, int Score, int CardCount)
{
  // Speed is judged by the points lost for each card, halved. With 5 cards a score of 80 gives 20
  // / 2 / 5 = 2 and so group 2, while 60 gives 4 and the worst group. A score of 100 or more, or a
  // sheet without cards, gives the best.
  if (Kind == dkSpeed) {
    const int d =
        CardCount > 0 ? static_cast<int>(Round((100 - Score) / 2.0 / CardCount)) : 0;
    return d >= 4 ? 0 : d == 3 ? 1 : d == 2 ? 2 : d == 1 ? 3 : 4;
  }
  if (Kind == dkNervousMatching || Kind == dkNervousUncalled || Kind == dkCrossToPic)
    return Score < 1 ? 0 : Score <= 30 ? 1 : Score <= 60 ? 2 : Score <= 99 ? 3 : 4;
  // The pairs game starts at 100 and gains ten for each pair, so its limits lie higher: five pairs
  // with two errors end at 130, group 3, and with one error at 140, group 4.
  return Score < 1 ? 0 : Score <= 70 ? 1 : Score <= 99 ? 2 : Score <= 130 ? 3 : 4;
}

void TfrmDiaologue::ShowVerdict()
{
  if (CardGameClosing())
    return;
  const int cards = NervousSheet ? NervousSheet->CardCount() : 0;
  const int group = VerdictGroup(Kind, GameScore, cards);
  const AnsiString text = kVerdicts[group][Random(kVerdictCounts[group])];
  TLabel* maroon = lbNervousDone;
  TLabel* yellow = lbNervousDoneYel;
  // Takes both labels off the sheet again on every way out of the animation.
  struct THide {
    TLabel *A, *B;
    ~THide()
    {
      for (TLabel* l : {A, B}) {
        l->SetVisible(false);
        l->SendToBack();
      }
    }
  } hide{maroon, yellow};
  for (TLabel* l : {maroon, yellow}) {
    l->SetAlign(alNone);
    l->SetAlignment(taLeftJustify);
    l->Font()->SetSize(48);
    l->SetCaption(text);
  }
  // Centres the banner in the sheet, which is the page less the side panel. The caption is set
  // first because the label's width depends on it.
  maroon->SetLeft((tsNervous->ClientWidth() - pnNervous->Width() - maroon->Width()) / 2);
  maroon->BringToFront();
  maroon->SetVisible(true);
  yellow->SetBounds(maroon->Left() - 6, maroon->Top() - 6, yellow->Width(), yellow->Height());
  yellow->BringToFront();
  yellow->SetVisible(true);

  // The banner rises from the bottom to the top by time T and falls back by 2T; from time d on
  // it also drifts sideways.
  const int T = 2250 + Random(500);
  // The drift starts at time c. It lies between 6/7 of T and almost 9 T, and the banner is gone at
  // 2T, so only about one banner in seven drifts at all.
  const int c = Random(8 * T) + 6 * T / 7;
  const int d = std::min(2 * T, c);
  const int H = tsNervous->ClientHeight();
  const std::uint32_t start = GetTickCount();
  for (;;) {
    const int t = static_cast<int>(GetTickCount() - start);
    if (t >= 2 * T || CardGameClosing())
      break;
    const long long dt = t - T;
    // A parabola: the top is H at time 0, a quarter of H at T / 2, 0 at T and H again at 2T. The
    // product needs 64 bits: 700 pixels times 2500 squared is already over four thousand million.
    const int top = static_cast<int>(H * dt * dt / (static_cast<long long>(T) * T));
    int left = yellow->Left();
    if (t > d)
      left += (t - c) / 10;
    yellow->SetBounds(left, top, yellow->Width(), yellow->Height());
    maroon->SetBounds(left + 6, top + 6, maroon->Width(), maroon->Height());
    WaitForEvents(20);
    Application->ProcessMessages();
  }
}
