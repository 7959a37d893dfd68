// The card-game page of the dialogue window: the deal from a title's phrases, the scores of the
// classic and speed games with their verdicts, a refused restart, and closing, which ends the
// running waits and any further deal.
#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "dialogue/dlgMask.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// Both Picture() and the PicturePath handler append the bare file name to this, so the trailing
// backslash has to stay.
const AnsiString kPictures = "C:\\Orva\\pic\\";

// The window receives pointers to main, monitor and phrases. They are members of the fixture so
// that they outlive it, and TearDown destroys the window before any of them goes.
class CardGamePage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TPlayCardList phrases;
  std::unique_ptr<TfrmDiaologue> d;

  void SetUp() override
  {
    EnsureUiApplication();
    // A fixed seed makes the shuffle repeat from run to run. The tests still look partners up by
    // PairId, so they don't depend on a certain order of cards.
    SetRandSeed(46);
    ASSERT_TRUE(ForceDirectories(kPictures));
    // An empty reference stays empty. With the folder put in front, a phrase without a picture
    // would name the folder itself.
    main.PicturePath = [](const AnsiString& reference) {
      return reference.empty() ? AnsiString() : kPictures + reference;
    };
  }
  void TearDown() override { d.reset(); }

  // Writes a real bitmap under kPictures, because a phrase whose picture file is missing is kept
  // out of the deal.
  void Picture(const AnsiString& name)
  {
    TBitmap b;
    b.SetSize(40, 30);
    b.SaveToFile(kPictures + name);
  }
  int Phrase(const AnsiString& text, const AnsiString& picture, const AnsiString& tags = "")
  {
    // The count before the add is the new phrase's index, so the ranges never overlap: phrase 2
    // runs from 2000 to 2800.
    const int n = phrases.Count();
    return phrases.Add(text, "", tags, picture, MakePos(1, 1000 * n), MakePos(1, 1000 * n + 800),
                       mtfTrackMilliseconds, mtVirtualCD, "", 0);
  }
  // Eight one-word phrases, each with its own picture.
  void Words()
  {
    for (const char* w : {"sun", "moon", "star", "tree", "fish", "apple", "house", "boat"}) {
      Picture(AnsiString(w) + ".bmp");
      Phrase(w, AnsiString(w) + ".bmp");
    }
  }
  // The window of a kind, laid out and activated as showing it does.
  void Open(int kind, int dealCount = 0)
  {
    // The order matters: the cards and the kind must be set before FormActivate, which deals.
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetFullScreen(true);
    d->SetCards(&phrases);
    d->SetDialogueKind(kind);
    // The count is written after the kind and before the deal, so it replaces the one the window
    // would use by itself. With 0 that one stays, which is 10 for dkNervous.
    if (dealCount)
      d->DealCount = dealCount;
    d->FormActivate(nullptr);
  }
  TNervousCard* Card(int i) { return d->NervousSheet->CardAt(i); }
  // The release of the left button is what the card takes as a click, so no press is sent first.
  void Click(TNervousCard* c) { c->MouseUp(mbLeft, TShiftState(), 5, 5); }
  // The card of the pair of card i.
  int PartnerOf(int i)
  {
    // Returns the first other card with the same PairId, or -1 if the card stands alone.
    for (int j = 0; j < d->NervousSheet->CardCount(); ++j)
      if (j != i && Card(j)->PairId == Card(i)->PairId)
        return j;
    return -1;
  }
};

TEST_F(CardGamePage, TheClassicDealMakesPairsOfAPictureAndItsWord)
{
  Words();
  Phrase("りんご", "apple.bmp");         // Japanese only: no word, and apple's picture again
  Phrase("no picture", "");              // no picture
  Phrase("gone", "missing.bmp");         // a picture that is not there
  // Eleven phrases are offered, but just indexes 0 to 7 can be dealt. Ten cards need five of them.
  Open(dkNervous, 10);
  ASSERT_EQ(10, d->NervousSheet->CardCount());
  std::map<int, std::set<int>> faces;  // pair -> faces
  for (int i = 0; i < 10; ++i) {
    TNervousCard* c = Card(i);
    // PairId is the index of the phrase in the list, so 8, 9 and 10 would be the three unusable
    // phrases.
    EXPECT_LT(c->PairId, 8) << i;
    faces[c->PairId].insert(c->GameFace);
    // Face 0 carries the word and face 1 the picture with its full path.
    if (c->GameFace == 0)
      EXPECT_EQ(phrases.Item(c->PairId).MainText, c->Word);
    else
      EXPECT_EQ(kPictures + phrases.Item(c->PairId).Picture, c->PictureFile);
    EXPECT_EQ(gsDown, c->GameState);
    EXPECT_EQ(1, c->BackLetters);
  }
  EXPECT_EQ(5u, faces.size());
  // Five pairs with both faces each already use up the ten cards, so no pair can hold a third
  // card.
  for (const auto& [pair, f] : faces)
    EXPECT_EQ((std::set<int>{0, 1}), f) << pair;
  EXPECT_EQ(100, d->GameScore);
  EXPECT_EQ("100", d->lbNervous->Caption());
  EXPECT_EQ("5 / 5", d->lbNervousState->Caption());
  EXPECT_EQ("神経衰弱 クラシック", d->Caption());
}

TEST_F(CardGamePage, APictureIsDealtOnceWhateverPhrasesShareIt)
{
  Picture("a.bmp");
  Picture("b.bmp");
  Phrase("one", "a.bmp");
  Phrase("two", "a.bmp");
  // The field index in the tags is part of what makes a picture different: a.bmp whole, its field
  // 1 and its field 2 count as three pictures.
  Phrase("three", "a.bmp", "IFF=a.ifp,IFI=1");
  Phrase("four", "a.bmp", "IFF=a.ifp,IFI=2");
  Phrase("five", "a.bmp", "IFF=a.ifp,IFI=2");  // the second field again
  Phrase("six", "b.bmp");
  Open(dkNervous, 6);
  std::vector<int> list = {0, 1, 2, 3, 4, 5};
  // The filter shortens the vector in place. Of phrases 0 and 1 one stays, and so does one of 3
  // and 4; with 2 and 5 that makes four.
  d->FilterCardPictures(list);
  std::set<std::pair<AnsiString, int>> shown;
  for (int p : list)
    EXPECT_TRUE(shown.insert({phrases.Item(p).Picture, d->CardFieldIndexOf(p)}).second) << p;
  EXPECT_EQ(4u, list.size());
}

TEST_F(CardGamePage, SixClassicCardsWithoutAMissEndAt130AndDealAgain)
{
  // The second round starts with a deliberate miss. Each round builds its own phrases and window
  // and drops both at its end, the window first because it uses the phrases.
  for (int misses : {0, 1}) {
    Words();
    Open(dkNervous, 6);
    std::vector<TCustomSheetCard*> firstDeal(d->NervousSheet->Cards.begin(),
                                         d->NervousSheet->Cards.end());
    if (misses) {
      // Two cards that don't match: 0 and 1, or 0 and 2 if 1 happens to be the partner.
      int a = 0, b = 1;
      if (PartnerOf(0) == 1)
        b = 2;
      Click(Card(a));
      Click(Card(b));
      // A miss stays face up for two seconds, so 2100 ms bring both cards down again. It costs ten
      // points, 100 to 90.
      clock.Advance(2100);
      EXPECT_EQ(90, d->GameScore);
    }
    int score = 0;
    AnsiString verdict;
    for (int pair = 0; pair < 3; ++pair) {
      int i = 0;
      // Takes the first card still on the sheet. One is left in each of the three turns, so the
      // loop ends.
      while (Card(i)->GameState == gsRemoved)
        ++i;
      const int j = PartnerOf(i);
      Click(Card(i));
      Click(Card(j));
      // The last pair vanishes after 2000 ms, and then the verdict shows until the new deal sets
      // the score back to 100. The end score can therefore be read just in between, by a callback
      // booked before the clock moves.
      if (pair == 2)
        Clock().Schedule(2300, [&] {
          score = d->GameScore;
          verdict = d->lbNervousDone->Visible() ? d->lbNervousDone->Caption() : AnsiString("-");
        });
      clock.Advance(2100);
    }
    clock.Advance(10000);
    // Three pairs add 30 in all: 100 to 130, or 90 to 120 after the miss.
    EXPECT_EQ(misses ? 120 : 130, score) << misses;
    EXPECT_TRUE(verdict == "NICE" || verdict == "GOOD" || verdict == "FINE") << verdict;
    // The fake main window records the wait that keeps the verdict on show before the next deal.
    EXPECT_NE(std::find(main.Calls.begin(), main.Calls.end(), "InterruptibleWait(1500)"),
              main.Calls.end());
    // A new deal.
    ASSERT_EQ(6, d->NervousSheet->CardCount());
    EXPECT_EQ(100, d->GameScore);
    EXPECT_EQ(6, d->NervousSheet->RemainingCount());
    EXPECT_NE(firstDeal[0], static_cast<TCustomSheetCard*>(Card(0)));
    d.reset();
    phrases.Clear();
  }
}

TEST_F(CardGamePage, ALostClassicGameDealsAgainOnceTheCardsHaveFallen)
{
  Words();
  Open(dkNervous, 6);
  // With ten points left, the next miss brings the score to 0 and the game is lost.
  d->GameScore = 10;
  TNervousCard* old = Card(0);
  int b = PartnerOf(0) == 1 ? 2 : 1;
  Click(Card(0));
  Click(Card(b));
  // The verdict, the fall of the cards and the new deal are all done when this call returns.
  clock.Advance(2100);
  // The cards showed, fell and a new game was dealt.
  EXPECT_EQ(100, d->GameScore);
  ASSERT_EQ(6, d->NervousSheet->CardCount());
  EXPECT_NE(old, Card(0));
  EXPECT_FALSE(d->NervousSheet->Animating());
}

TEST_F(CardGamePage, ARefusedRestartKeepsTheGameAndShowsTheChoicesInForce)
{
  Words();
  Open(dkNervous);
  ASSERT_EQ(10, d->DealCount);
  ASSERT_EQ(1, d->rgNervous->ItemIndex());
  const int i = 0, j = PartnerOf(0);
  // A found pair puts the game in progress. Without it a change of the choices would restart the
  // game with no question asked.
  Click(Card(i));
  Click(Card(j));
  clock.Advance(2100);
  ASSERT_TRUE(d->GameInProgress());
  std::vector<TCustomSheetCard*> cards = d->NervousSheet->Cards;

  ModalResponder r;
  // The answer must be queued before the choice changes, because the question opens inside
  // SetItemIndex.
  r.ExpectResult("", mrCancel);
  d->rgNervous->SetItemIndex(2);
  EXPECT_EQ((std::vector<AnsiString>{"ゲームの途中ですが、はじめからやり直しますか？"}),
            r.Messages());
  EXPECT_EQ(10, d->DealCount);
  EXPECT_EQ(1, d->rgNervous->ItemIndex());
  EXPECT_EQ(cards, d->NervousSheet->Cards);

  r.ExpectResult("", mrCancel);
  d->rgNervousGameType->SetItemIndex(2);
  // GameType 1 belongs to item 0, so a refusal has to put back both the value and the selected
  // item.
  EXPECT_EQ(1, d->GameType);
  EXPECT_EQ(0, d->rgNervousGameType->ItemIndex());
  EXPECT_EQ(cards, d->NervousSheet->Cards);

  // Agreed: the new count is dealt.
  r.ExpectResult("", mrYes);
  d->rgNervous->SetItemIndex(0);
  EXPECT_EQ(6, d->DealCount);
  EXPECT_EQ(6, d->NervousSheet->CardCount());
  // No answer is left over, so each of the three changes asked its question.
  EXPECT_EQ(0, r.Pending());
}

TEST_F(CardGamePage, SpeedWithOneOfFiveMissedScores90)
{
  Words();
  ModalResponder r;
  r.ExpectResult("", mrYes);  // "Click OK to start."
  // Open() can't be used here: the handlers must be hooked after SetDialogueKind, which creates
  // the sheet, and before FormActivate, which plays the whole game before it returns.
  d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  d->SetFullScreen(false);
  d->SetCards(&phrases);
  d->SetDialogueKind(dkSpeed);
  ASSERT_NE(nullptr, d->SpeedSheet);
  // The learner clicks every called card but the third, each before the next call.
  int calls = 0;
  TSpeed* sheet = d->SpeedSheet;
  // The page's own handler is kept and runs first, so the card is properly called when the click
  // arrives.
  TNotifyEvent pageDown = sheet->OnPointDown;
  sheet->OnPointDown = [&, pageDown](TObject* s) {
    pageDown(s);
    if (++calls != 3)
      static_cast<TNervousCard*>(s)->MouseUp(mbLeft, TShiftState(), 5, 5);
  };
  int scoreAtVerdict = 0;
  TNotifyEvent pageOver = sheet->OnSpeedOver;
  sheet->OnSpeedOver = [&, pageOver](TObject* s) {
    // Read before the page handles the end, which shows that the score is complete by then.
    scoreAtVerdict = d->GameScore;
    pageOver(s);
  };
  d->FormActivate(nullptr);
  EXPECT_EQ(5, calls);
  EXPECT_EQ(90, scoreAtVerdict);
  EXPECT_EQ(90, d->GameScore);
  EXPECT_EQ(3, TfrmDiaologue::VerdictGroup(dkSpeed, 90, 5));  // d = 1
  // The group drops by one for each ten points lost, 4 at 100 and 3 at 90, but it does not go
  // below 0.
  EXPECT_EQ(4, TfrmDiaologue::VerdictGroup(dkSpeed, 100, 5));
  EXPECT_EQ(2, TfrmDiaologue::VerdictGroup(dkSpeed, 75, 5));   // d = 2.5 rounds to 2
  EXPECT_EQ(0, TfrmDiaologue::VerdictGroup(dkSpeed, 0, 5));
  // The game is over: the start button waits, the close button closes again.
  EXPECT_TRUE(d->btNervousStart->Visible());
  EXPECT_EQ("START", d->btNervousStart->Caption());
  EXPECT_EQ("とじる", d->btNervousClose->Caption());
  EXPECT_FALSE(sheet->Playing);
}

TEST_F(CardGamePage, VerdictGroupsFollowTheKindAndScore)
{
  // Neighbouring scores pin the borders: 70 is the last of group 1 and 71 opens group 2, while 130
  // is still group 3 and 131 is group 4.
  const struct {
    int kind, score, group;
  } cases[] = {{dkNervous, 0, 0},          {dkNervous, 70, 1},          {dkNervous, 71, 2},
               {dkNervous, 130, 3},        {dkNervous, 131, 4},         {dkNervousMatching, 33, 2},
               {dkNervousMatching, 30, 1}, {dkNervousUncalled, 100, 4}, {dkCrossToPic, 99, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(c.group, TfrmDiaologue::VerdictGroup(c.kind, c.score, 6)) << c.kind << " " << c.score;
}

TEST_F(CardGamePage, ClosingEndsTheWaitsAndNothingIsDealtAfterIt)
{
  Words();
  Open(dkNervousMatching);
  ASSERT_EQ(6, d->NervousSheet->CardCount());
  std::vector<TCustomSheetCard*> cards = d->NervousSheet->Cards;
  // The modal result is set 100 ms into the wait, so the 5000 ms must end early, well below the
  // limit of 200.
  Clock().Schedule(100, [this] { d->SetModalResult(mrCancel); });
  const std::uint32_t start = GetTickCount();
  GameWait(5000);
  EXPECT_LT(GetTickCount() - start, 200u);
  EXPECT_TRUE(GameWaitStop);
  // The end of a game that was running does not deal again.
  d->MatchingOver(100);
  EXPECT_EQ(cards, d->NervousSheet->Cards);
  // Starts as false so that the query itself has to allow the closing.
  bool canClose = false;
  d->FormCloseQuery(nullptr, canClose);
  EXPECT_TRUE(canClose);  // nothing was dropped yet: no question
  TCloseAction action = caHide;
  d->FormClose(nullptr, action);
  // With the modal result cleared again, it is the closing state left by FormClose that must hold
  // back the deal.
  d->SetModalResult(mrNone);
  d->SetupCardGame();
  EXPECT_EQ(cards, d->NervousSheet->Cards);
  EXPECT_TRUE(d->CardGameClosing());
}

TEST_F(CardGamePage, ClosingDuringAGameAsksFirst)
{
  Words();
  Open(dkNervousMatching);
  auto* m = d->MatchingSheet;
  auto* c = static_cast<TNervousMatchingCard*>(m->CardAt(0));
  // Puts the card level with card 3, the first of the right half, as a drag would. CardDropped
  // then fills that slot, which puts the game in progress.
  c->SetBounds(m->ClientWidth() - 2 * c->Width() - 14, m->CardAt(3)->Top(), c->Width(),
               c->Height());
  m->CardDropped(c);
  ASSERT_TRUE(d->GameInProgress());
  ModalResponder r;
  r.ExpectResult("", mrCancel);
  bool canClose = true;
  d->FormCloseQuery(nullptr, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ((std::vector<AnsiString>{"ゲームの途中ですが、とじますか？"}), r.Messages());
}

TEST_F(CardGamePage, TheCrosswordDealsOneWordPhrasesAndCountsLives)
{
  Words();
  // Its picture exists, so a missing file can't be the reason it is left out.
  Phrase("two words", "moon.bmp");
  Open(dkCrossToPic);
  TCrossToPic* plate = d->CrossSheet;
  ASSERT_NE(nullptr, plate);
  EXPECT_EQ(8, plate->Words.Count());
  EXPECT_EQ(-1, plate->Words.IndexOfWord("two words"));
  ASSERT_GT(plate->PicCount(), 1);
  EXPECT_EQ("10", d->lbNervous->Caption());
  // A letter that begins no word, dropped on a picture, costs a life.
  TExtraImageCrossGame* picture = plate->Pictures[0];
  // The picture's tag is the index of its word in Words.
  TData* word = plate->Words.Items(picture->Tag());
  TCrossCard* other = nullptr;
  // Looks for a cell that shows a letter but is the start cell of no word at all, so that the drop
  // is wrong for each picture.
  for (TCrossCard* c : plate->Cells)
    if (c->CardState() == psLetter && c != word->StartCell) {
      bool starts = false;
      for (int i = 0; i < plate->Words.Count(); ++i)
        starts = starts || plate->Words.Items(i)->StartCell == c;
      if (!starts) {
        other = c;
        break;
      }
    }
  ASSERT_NE(nullptr, other);
  // The drop point lies 60 left of and 30 above the picture's corner and still counts as a hit.
  plate->CellDropped(other, picture->Left() - 60, picture->Top() - 30);
  EXPECT_EQ(1, plate->ErrorCount());
  EXPECT_EQ("9", d->lbNervous->Caption());
  // Its own head letter is right, and the word's sound plays on the main player.
  plate->CellDropped(word->StartCell, picture->Left() - 60, picture->Top() - 30);
  EXPECT_EQ(1, plate->CorrectCount());
  EXPECT_FALSE(picture->Visible());
}

}  // namespace
