// The card sheets of the card games: backs, size steps, the card record and the card-list
// stream byte for byte, the classic turn, matching and its score, the uncalled card, the speed
// game's calls, and the crossword's placement rules and drops.
#include "dialogue/cards/CardStream.h"
#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "platform/classes/Streams.h"
#include "platform/text/ReadLimits.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Four bytes, lowest first, built by hand so that the expected streams don't rest on the code
// under test. The cast to unsigned makes the shift well defined for negative values: -7 becomes F9
// FF FF FF.
std::string Le32(std::int32_t v)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// A text in the stream is its length in bytes and then the bytes, with no end mark: "sun" is 03 00
// 00 00 and three letters. Japanese names count their bytes, not their characters.
std::string Text(const std::string& t)
{
  return Le32(static_cast<std::int32_t>(t.size())) + t;
}

// The fixture for sheets without the dialogue window. The form owns the sheets made by Sheet(), so
// they go with it in TearDown unless a test deletes them earlier.
class CardSheets : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  std::unique_ptr<TForm> form;

  void SetUp() override
  {
    EnsureUiApplication();
    SetRandSeed(46);
    // This flag lives outside the fixture and keeps its value from one test to the next. Left
    // true, it would cut the sheets' waits short.
    GameWaitStop = false;
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 1200, 900);
  }
  void TearDown() override { form.reset(); }

  // Makes a sheet of the wanted game, owned and shown by the form, at a size where the cards keep
  // their full 185 pixels. A test that needs a small sheet sets the bounds again before it lays
  // the cards.
  template <class T>
  T* Sheet()
  {
    auto* s = new T(form.get());
    s->SetParent(form.get());
    s->SetBounds(0, 0, 1100, 860);
    return s;
  }
};

TEST(CardBacks, LettersAreBijectiveBaseTwentySix)
{
  // The letters have no zero, so Z is followed by AA. 52 is 1 * 26 + 26 and gives AZ, 702 is 26 *
  // 26 + 26 and gives ZZ, and 703 needs a third letter. Number 0 has no letters.
  const struct {
    int number;
    const char* letters;
  } cases[] = {{0, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"},
               {702, "ZZ"}, {703, "AAA"}};
  for (const auto& c : cases)
    EXPECT_EQ(c.letters, BackLetterText(c.number)) << c.number;
}

TEST_F(CardSheets, SizeStepsOutsideTheSixAreIgnored)
{
  TCustomSheetCard card(nullptr);
  EXPECT_EQ(185, card.Width());
  EXPECT_EQ(113, card.Height());
  // The valid steps are 0 to 5, so these are the nearest wrong ones on both sides. Scale remains
  // 0, which shows that they changed nothing.
  card.SetSizeStep(6);
  card.SetSizeStep(-1);
  EXPECT_EQ(0, card.SizeStep);
  EXPECT_EQ(0, card.Scale);
  EXPECT_EQ(185, card.Width());
  // Scale is a percentage of the base size of 185 x 113: 200 gives 370 x 226.
  card.SetSizeStep(3);
  EXPECT_EQ(200, card.Scale);
  EXPECT_EQ(370, card.Width());
  EXPECT_EQ(226, card.Height());
  // On the highest step SizeUp has nowhere to go and leaves step, scale and size as they are.
  card.SetSizeStep(5);
  card.SizeUp();
  EXPECT_EQ(5, card.SizeStep);
  EXPECT_EQ(400, card.Scale);
  EXPECT_EQ(740, card.Width());
  card.SizeDown();
  EXPECT_EQ(283, card.Scale);
  // The size is cut to whole pixels: 283 * 185 is 52355, which gives 523.
  EXPECT_EQ(283 * 185 / 100, card.Width());
}

TEST_F(CardSheets, APictureWithoutSizeLeavesTheFaceBlankAndAMissingOneSaysSo)
{
  ASSERT_TRUE(ForceDirectories("C:\\pic"));
  TBitmap picture;
  picture.SetSize(40, 20);
  picture.SaveToFile("C:\\pic\\a.bmp");
  // The temporary stream closes the file at the end of the statement, before the card looks at it.
  // One byte is enough, as the file just has to exist.
  TFileStream("C:\\pic\\a.ifp", fmCreate).WriteBuffer("x", 1);
  TCustomSheetCard card(nullptr);
  card.PictureFile = "C:\\pic\\a.bmp";
  // The card of 185 x 113 keeps a border of 2. The full width of 181 at 2 : 1 gives a height of
  // 90.5, cut to 90, and (113 - 90) / 2 gives the top at 11.
  card.PaintPicture(0);
  // Fitted into 181 x 109 keeping 2 : 1, centred.
  EXPECT_EQ(TRect(2, 11, 2 + 181, 11 + 90), card.PictureRect);
  // A field index below 0 loads nothing: no picture, no division by its size.
  card.FieldFile = "C:\\pic\\a.ifp";
  card.FieldIndex = -1;
  card.PaintPicture(1);
  EXPECT_EQ(0, card.BtmSrc->Width());
  EXPECT_EQ(TRect(0, 0, 0, 0), card.PictureRect);
  // A missing file is treated differently from the field above: BtmSrc gets the width of the card
  // instead of 0.
  card.PictureFile = "C:\\pic\\none.bmp";
  card.PaintPicture(0);
  EXPECT_EQ(185, card.BtmSrc->Width());
  EXPECT_TRUE(card.BtmSrc->Transparent());
}

TEST_F(CardSheets, ACardRecordIsWrittenAndReadBackByteForByte)
{
  TCustomSheetCard card(nullptr);
  card.Word = "apple";
  card.PictureFile = "C:\\pic\\りんご.jpg";
  card.FieldFile = "f.ifp";
  card.FieldIndex = 2;
  card.SoundFile = "C:\\vcd\\04words.wav";
  card.SoundStart = 1500;
  card.SoundEnd = 2750;
  card.FaceKind = 1;
  card.SetBackLetters(2);
  card.SetState(1);
  card.SetSizeStep(3);
  // The bounds come after the size step because they take the card's new width and height. The
  // negative top checks that positions are stored with their sign.
  card.SetBounds(40, -7, card.Width(), card.Height());

  // The order of the fields is the file format, so a change here makes saved lists unreadable.
  // FaceKind, BackLetters and State take one byte each; the other numbers take four.
  const std::string expected = Text("apple") + Text("C:\\pic\\りんご.jpg") + Text("f.ifp") +
                               Le32(2) + Text("C:\\vcd\\04words.wav") + Le32(1500) + Le32(2750) +
                               std::string("\x01\x02\x01", 3) + Le32(3) + Le32(200) + Le32(40) +
                               Le32(-7);
  TMemoryStream stream;
  stream.WriteBuffer("xy", 2);  // a card appends to what the stream holds
  card.SaveToStream(stream);
  EXPECT_EQ("xy" + expected, stream.Bytes());

  TMemoryStream own;
  own.SetBytes(expected);
  own.SetPosition(own.Size());  // a card reads from the start, wherever the stream stands
  TCustomSheetCard back(nullptr);
  back.LoadFromStream(own);
  EXPECT_EQ("apple", back.Word);
  EXPECT_EQ("C:\\pic\\りんご.jpg", back.PictureFile);
  EXPECT_EQ("f.ifp", back.FieldFile);
  EXPECT_EQ(2, back.FieldIndex);
  EXPECT_EQ("C:\\vcd\\04words.wav", back.SoundFile);
  EXPECT_EQ(1500, back.SoundStart);
  EXPECT_EQ(2750, back.SoundEnd);
  EXPECT_EQ(1, back.FaceKind);
  EXPECT_EQ(2, back.BackLetters);
  EXPECT_EQ(1, back.State);
  EXPECT_EQ(3, back.SizeStep);
  EXPECT_EQ(200, back.Scale);
  EXPECT_EQ(40, back.Left());
  EXPECT_EQ(-7, back.Top());
  // Saving the loaded card again must give the same bytes, which would also reveal a field that is
  // read but not kept.
  TMemoryStream again;
  back.SaveToStream(again);
  EXPECT_EQ(expected, again.Bytes());
}

TEST_F(CardSheets, ADamagedTextLengthEndsTheRecordKeepingWhatWasRead)
{
  // The third text claims more bytes than follow; in the second case its length is negative.
  for (std::int32_t bad : {1000, -5}) {
    TMemoryStream s;
    s.SetBytes(Text("sun") + Text("C:\\sun.jpg") + Le32(bad) + "ab");
    TCustomSheetCard card(nullptr);
    // Old values are set first to show that a field the record doesn't reach keeps what the card
    // had, rather than being emptied.
    card.FieldFile = "old.ifp";
    card.SoundFile = "old.wav";
    card.LoadFromStream(s);
    EXPECT_EQ("sun", card.Word) << bad;
    EXPECT_EQ("C:\\sun.jpg", card.PictureFile) << bad;
    EXPECT_EQ("old.ifp", card.FieldFile) << bad;
    EXPECT_EQ("old.wav", card.SoundFile) << bad;
  }
  // Here the record breaks off inside a number: after the empty sound file just two of the four
  // bytes of SoundStart follow.
  TCardRecord r;
  TMemoryStream cut;
  cut.SetBytes(Text("a") + Text("") + Text("") + Le32(1) + Text("") + std::string("\x05\x00", 2));
  // The result is the number of fields read in full, so it is one more than the index of the last
  // good field. A complete record gives crFieldCount.
  EXPECT_EQ(crSoundFile + 1, ReadCardRecord(cut, r));
}

TEST_F(CardSheets, ACardFarOffEveryScreenIsPlacedAtTheFarthestPlace)
{
  // A whole record except for the position, which each case adds. The zero bytes need the explicit
  // length, since a plain literal would end at the first one.
  const std::string fields = Text("w") + Text("") + Text("") + Le32(0) + Text("") + Le32(0) +
                             Le32(0) + std::string("\x00\x00\x00", 3) + Le32(1) + Le32(100);
  // The extremes of 32 bits, then one step past the limit on either side, then an ordinary
  // position that must come through unchanged.
  const struct {
    std::int32_t left, top, wantLeft, wantTop;
  } cases[] = {{INT32_MIN, INT32_MAX, -kMaxCoordinate, kMaxCoordinate},
               {kMaxCoordinate + 1, -kMaxCoordinate - 1, kMaxCoordinate, -kMaxCoordinate},
               {40, -7, 40, -7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    TMemoryStream s;
    s.SetBytes(fields + Le32(c.left) + Le32(c.top));
    TCardRecord r;
    ASSERT_EQ(crFieldCount, ReadCardRecord(s, r));
    // The limit is applied while reading, so anyone who uses the record gets a position within
    // range, not just the card.
    EXPECT_EQ(c.wantLeft, r.Left);
    EXPECT_EQ(c.wantTop, r.Top);
    TCustomSheetCard card(nullptr);
    // The same stream serves again because a card reads from its start.
    card.LoadFromStream(s);
    EXPECT_EQ(c.wantLeft, card.Left());
    EXPECT_EQ(c.wantTop, card.Top());
  }
}

TEST_F(CardSheets, TheCardListStreamFramesEachRecordByItsSize)
{
  TCustomSheet* sheet = Sheet<TCustomSheet>();
  // Makes a card the way the sheet expects it: child of the sheet and entered in Cards.
  // LoadCardList calls such a function for each entry and fills the card it returns.
  auto add = [sheet]() {
    auto* c = new TCustomSheetCard(nullptr);
    c->SetParent(sheet);
    sheet->Cards.push_back(c);
    return c;
  };
  add()->Word = "sun";
  add()->Word = "moon";
  add()->Word = "star";
  TMemoryStream list;
  // The filter decides which cards are written. "moon" is left out without a gap, so "star"
  // follows "sun" directly.
  sheet->SaveCardList(list, [](TCustomSheetCard* c) { return c->Word != "moon"; });
  TMemoryStream one, three;
  sheet->Cards[0]->SaveToStream(one);
  sheet->Cards[2]->SaveToStream(three);
  // Each entry is the size of the record in four bytes and then the record itself.
  EXPECT_EQ(Le32(static_cast<std::int32_t>(one.Size())) + one.Bytes() +
                Le32(static_cast<std::int32_t>(three.Size())) + three.Bytes(),
            list.Bytes());

  TCustomSheet* other = Sheet<TCustomSheet>();
  auto addTo = [other]() {
    auto* c = new TCustomSheetCard(nullptr);
    c->SetParent(other);
    other->Cards.push_back(c);
    return c;
  };
  EXPECT_TRUE(other->LoadCardList(list, addTo));
  ASSERT_EQ(2, other->CardCount());
  EXPECT_EQ("sun", other->Cards[0]->Word);
  EXPECT_EQ("star", other->Cards[1]->Word);

  // An empty stream is an empty list; a cut entry ends the reading, the cards before it stay.
  other->Clear();
  TMemoryStream empty;
  EXPECT_TRUE(other->LoadCardList(empty, addTo));
  EXPECT_EQ(0, other->CardCount());
  TMemoryStream truncated;
  // Three bytes less damage the last entry alone: its size now claims more than is left. The list
  // reports the failure, and no half-read card is added.
  truncated.SetBytes(list.Bytes().substr(0, list.Bytes().size() - 3));
  EXPECT_FALSE(other->LoadCardList(truncated, addTo));
  ASSERT_EQ(1, other->CardCount());
  EXPECT_EQ("sun", other->Cards[0]->Word);
  TMemoryStream negative;
  // A negative size must be refused before a card is asked for, which is why no function is
  // passed.
  negative.SetBytes(Le32(-1));
  EXPECT_FALSE(ReadCardList(negative, nullptr));
}

// A classic sheet of pairs: cards 2p and 2p + 1 share PairId p.
TNervous* ClassicOf(TNervous* sheet, int pairs)
{
  for (int i = 0; i < 2 * pairs; ++i) {
    TNervousCard* c = sheet->AddCard();
    c->PairId = i / 2;
    c->GameFace = 0;
    c->Word = "w" + std::to_string(i / 2);
  }
  // The cards are placed after the last one is added, because their places depend on how many
  // there are.
  sheet->Arrange();
  return sheet;
}

// A card reacts to the release of the left button, so this alone is a turn.
void Click(TNervousCard* c)
{
  c->MouseUp(mbLeft, TShiftState(), 5, 5);
}

TEST_F(CardSheets, TheClassicTurnFindsAPairThatVanishesAfterTwoSeconds)
{
  // The events are collected with their senders, to check how often each one comes and which card
  // it names.
  TNervous* sheet = ClassicOf(Sheet<TNervous>(), 3);
  std::vector<TObject*> good, bad, faceUps;
  sheet->OnTurnUpGood = [&](TObject* s) { good.push_back(s); };
  sheet->OnTurnUpError = [&](TObject* s) { bad.push_back(s); };
  sheet->OnCardFaceUp = [&](TObject* s) { faceUps.push_back(s); };

  Click(sheet->CardAt(0));
  // FirstCard is the index of the card waiting for its partner, and -1 when no turn is open.
  EXPECT_EQ(0, sheet->FirstCard);
  EXPECT_EQ(gsUp, sheet->CardAt(0)->GameState);
  Click(sheet->CardAt(0));  // the first card again: nothing
  EXPECT_EQ(0, sheet->FirstCard);
  EXPECT_EQ(1u, faceUps.size());

  Click(sheet->CardAt(1));
  // The turn is closed as soon as the second card is up, although both cards stay in view for two
  // more seconds.
  EXPECT_EQ(-1, sheet->FirstCard);
  EXPECT_TRUE(sheet->Animating());
  Click(sheet->CardAt(2));  // while cards animate: nothing
  EXPECT_EQ(gsDown, sheet->CardAt(2)->GameState);
  EXPECT_EQ(-1, sheet->FirstCard);

  // One millisecond short of the two seconds nothing has happened yet; the next one removes the
  // pair and reports it.
  clock.Advance(1999);
  EXPECT_TRUE(sheet->CardAt(0)->Visible());
  EXPECT_TRUE(good.empty());
  clock.Advance(1);
  EXPECT_FALSE(sheet->CardAt(0)->Visible());
  EXPECT_FALSE(sheet->CardAt(1)->Visible());
  ASSERT_EQ(1u, good.size());
  // The event names the second card clicked, not the first.
  EXPECT_EQ(sheet->CardAt(1), good[0]);
  EXPECT_FALSE(sheet->Animating());
  EXPECT_EQ(4, sheet->RemainingCount());
  EXPECT_TRUE(sheet->InProgress());

  // A miss: both turn down again after two seconds, and the error comes once.
  Click(sheet->CardAt(2));
  // Cards 2 and 4 belong to pairs 1 and 2, so this turn is a miss.
  Click(sheet->CardAt(4));
  clock.Advance(1);
  EXPECT_EQ(gsUp, sheet->CardAt(2)->GameState);
  clock.Advance(2100);
  EXPECT_EQ(gsDown, sheet->CardAt(2)->GameState);
  EXPECT_EQ(gsDown, sheet->CardAt(4)->GameState);
  ASSERT_EQ(1u, bad.size());
  EXPECT_EQ(sheet->CardAt(4), bad[0]);
  EXPECT_EQ(1u, good.size());
}

TEST_F(CardSheets, FallingCardsStopOnceTheyReachTheEdge)
{
  TNervous* sheet = ClassicOf(Sheet<TNervous>(), 2);
  // Each card waits half a second before it falls. Animating() is already true during that wait,
  // which keeps clicks out.
  for (int i = 0; i < sheet->CardCount(); ++i)
    sheet->CardAt(i)->DropAfter(500);
  EXPECT_TRUE(sheet->Animating());
  // Far more time than the fall needs. A card that never stopped would still be animating at the
  // end.
  clock.Advance(10000);
  EXPECT_FALSE(sheet->Animating());
  EXPECT_GE(sheet->CardAt(0)->Top(), sheet->Height() - 1);
}

// A matching sheet of n pairs whose second half is in the same pair order.
TNervousMatching* MatchingOf(TNervousMatching* sheet, int pairs)
{
  // Cards 0 to pairs - 1 are the pictures on the left, and the words follow in the same order, so
  // the partner of card i is card pairs + i. The tag tells the halves apart.
  for (int half = 0; half < 2; ++half)
    for (int p = 0; p < pairs; ++p) {
      TNervousCard* c = sheet->AddCard();
      c->PairId = p;
      c->GameFace = static_cast<std::uint8_t>(half == 0 ? 1 : 0);
      c->Word = "w" + std::to_string(p);
      c->SetTag(half);
    }
  sheet->Arrange();
  return sheet;
}

// Drops the card beside the second-half card of that index.
void DropBeside(TNervousMatching* sheet, int card, int target)
{
  auto* c = static_cast<TNervousMatchingCard*>(sheet->CardAt(card));
  // The position has to be set first, since CardDropped decides by where the card now lies. On a
  // client width of 1100 with cards 185 wide the left edge is 1100 - 370 - 14 = 716, just left of
  // the words, and the top picks the row.
  c->SetBounds(sheet->ClientWidth() - 2 * c->Width() - 14, sheet->CardAt(target)->Top(), c->Width(),
               c->Height());
  sheet->CardDropped(c);
}

// On the sheet a small screen leaves beside the game's panel, every card of the three games
// stands whole inside the sheet and none lies on another; where the sheet holds them the cards
// keep their own size.
TEST_F(CardSheets, OnASmallSheetEveryCardStandsWholeAndApart)
{
  // The first size has room for cards of full size; on the second they may shrink.
  for (const TSize& size : {TSize{1100, 860}, TSize{680, 540}}) {
    const std::string at = std::to_string(size.cx) + "x" + std::to_string(size.cy);
    std::vector<TNervous*> sheets;
    for (int kind = 0; kind < 3; ++kind) {
      // Kind 0 is the classic game with 16 cards, 1 is matching with 8 and 2 is the uncalled card
      // with 12.
      TNervous* sheet = kind == 0   ? static_cast<TNervous*>(Sheet<TNervous>())
                        : kind == 1 ? static_cast<TNervous*>(Sheet<TNervousMatching>())
                                    : static_cast<TNervous*>(Sheet<TNervousUncalled>());
      sheet->SetBounds(0, 0, size.cx, size.cy);
      if (kind == 1) {
        MatchingOf(static_cast<TNervousMatching*>(sheet), 4);
      } else if (kind == 0) {
        ClassicOf(sheet, 8);
      } else {
        for (int i = 0; i < 12; ++i) {
          TNervousCard* c = sheet->AddCard();
          c->GameFace = 0;
          c->Word = "w" + std::to_string(i);
          c->PairId = i;
        }
        sheet->OnCardFaceUp = [](TObject*) {};
        static_cast<TNervousUncalled*>(sheet)->Deal();
      }
      for (int i = 0; i < sheet->CardCount(); ++i) {
        const TRect c = sheet->CardAt(i)->BoundsRect();
        EXPECT_TRUE(c.Left >= 0 && c.Top >= 0 && c.Right <= size.cx && c.Bottom <= size.cy)
            << at << " game " << kind << " card " << i;
        // Starting at i + 1 compares each two cards once and never a card with itself.
        for (int j = i + 1; j < sheet->CardCount(); ++j) {
          TRect overlap;
          EXPECT_FALSE(IntersectRect(overlap, c, sheet->CardAt(j)->BoundsRect()))
              << at << " game " << kind << " cards " << i << " and " << j;
        }
      }
      if (size.cx == 1100) {
        EXPECT_EQ(185, sheet->CardAt(0)->Width()) << kind;
      }
      sheets.push_back(sheet);
    }
    // The sheets of one size are freed before those of the next are made, so they don't pile up on
    // the form.
    for (TNervous* sheet : sheets)
      sheet->Free();
  }
}

TEST_F(CardSheets, MatchingReportsThePerCentOfPairsRight)
{
  // The partner of card i is 6 + i. In the second case each card is off by one; in the third just
  // cards 0 and 1 are right, and 2 of 6 is 33.3, reported as 33.
  const struct {
    std::vector<int> targets;  // the second-half card each first-half card is dropped beside
    int score;
  } cases[] = {{{6, 7, 8, 9, 10, 11}, 100}, {{7, 8, 9, 10, 11, 6}, 0}, {{6, 7, 9, 10, 11, 8}, 33}};
  for (const auto& c : cases) {
    TNervousMatching* sheet = MatchingOf(Sheet<TNervousMatching>(), 6);
    std::vector<int> scores;
    sheet->OnMatchingOver = [&](int s) { scores.push_back(s); };
    for (int i = 0; i < 6; ++i) {
      // The score must not come before the sixth card has its place, and then it comes once.
      EXPECT_TRUE(scores.empty());
      DropBeside(sheet, i, c.targets[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(1u, scores.size());
    EXPECT_EQ(c.score, scores[0]);
    EXPECT_FALSE(sheet->InProgress());
    delete sheet;
  }
}

TEST_F(CardSheets, AMatchingDropOnATakenSlotSendsItsCardHome)
{
  TNervousMatching* sheet = MatchingOf(Sheet<TNervousMatching>(), 3);
  auto* a = static_cast<TNervousMatchingCard*>(sheet->CardAt(0));
  auto* b = static_cast<TNervousMatchingCard*>(sheet->CardAt(1));
  // With three pairs the right half is cards 3 to 5. Slots uses the same index, so card 4 has slot
  // 4.
  DropBeside(sheet, 0, 4);
  EXPECT_EQ(a, sheet->Slots[4]);
  EXPECT_TRUE(sheet->InProgress());
  // The later card wins the slot, and the earlier one goes back to the place it was dealt to.
  DropBeside(sheet, 1, 4);
  EXPECT_EQ(b, sheet->Slots[4]);
  EXPECT_EQ(a->HomeLeft, a->Left());
  EXPECT_EQ(a->HomeTop, a->Top());
  // Back into the left half: home, and the slot is empty again.
  b->SetLeft(10);
  sheet->CardDropped(b);
  EXPECT_EQ(nullptr, sheet->Slots[4]);
  EXPECT_EQ(b->HomeTop, b->Top());
  // With no slot filled the game counts as not begun, so closing or restarting needs no question.
  EXPECT_FALSE(sheet->InProgress());
}

TEST_F(CardSheets, TheUncalledCardChosenScoresAHundredAnotherNothing)
{
  for (bool chooseUncalled : {true, false}) {
    auto* sheet = Sheet<TNervousUncalled>();
    for (int i = 0; i < 3; ++i) {
      TNervousCard* c = sheet->AddCard();
      c->GameFace = 0;
      c->Word = "w" + std::to_string(i);
      c->PairId = i;
    }
    std::vector<int> played, scores;
    // The handlers are in place before Deal, because Deal itself calls the cards and would
    // otherwise go unrecorded.
    sheet->OnCardFaceUp = [](TObject*) {};
    sheet->OnCardSound = [&](TObject* s) { played.push_back(static_cast<TNervousCard*>(s)->Index); };
    sheet->OnUncalledOver = [&](int s) { scores.push_back(s); };
    sheet->Deal();
    // Which card stays uncalled is settled by the deal, so it can be asked for just afterwards.
    TNervousMatchingCard* uncalled = sheet->UncalledCard();
    ASSERT_NE(nullptr, uncalled);
    TNervousCard* chosen = uncalled;
    if (!chooseUncalled)
      chosen = sheet->CardAt(uncalled->Index == 0 ? 1 : 0);
    chosen->MouseUp(mbLeft, TShiftState(), 5, 5);
    ASSERT_EQ(1u, scores.size()) << chooseUncalled;
    EXPECT_EQ(chooseUncalled ? 100 : 0, scores[0]);
    // The secret card is played only to show a wrong choice what it missed.
    const bool uncalledPlayed =
        std::find(played.begin(), played.end(), uncalled->Index) != played.end();
    EXPECT_EQ(!chooseUncalled, uncalledPlayed);
    // The form must accept input again once the game is over.
    EXPECT_TRUE(form->Enabled());
    delete sheet;
  }
}

TEST_F(CardSheets, ASpeedClickClosesTheCallAndEveryOlderOne)
{
  auto* sheet = Sheet<TSpeed>();
  for (int i = 0; i < 3; ++i) {
    TNervousCard* c = sheet->AddCard();
    c->GameFace = 0;
    c->Word = "w" + std::to_string(i);
  }
  sheet->Lay();
  // Run() does not return until the game is over, so the clicks have to come from inside the
  // handlers. The sound of a card stands for its call.
  std::vector<TNervousCard*> calls, ups, downs;
  TNervousCard* over = nullptr;
  std::vector<int> calledAfterClick;
  sheet->OnPointDown = [&](TObject* s) { downs.push_back(static_cast<TNervousCard*>(s)); };
  sheet->OnPointUp = [&](TObject* s) { ups.push_back(static_cast<TNervousCard*>(s)); };
  sheet->OnSpeedOver = [&](TObject* s) { over = static_cast<TNervousCard*>(s); };
  sheet->OnCardSound = [&](TObject* s) {
    auto* card = static_cast<TNervousCard*>(s);
    calls.push_back(card);
    if (calls.size() == 1) {
      // Not called yet: a click on another card does nothing.
      for (int i = 0; i < 3; ++i)
        if (sheet->CardAt(i) != card)
          sheet->CardAt(i)->MouseUp(mbLeft, TShiftState(), 5, 5);
      EXPECT_TRUE(ups.empty());
    }
    if (calls.size() == 3) {
      // Called now holds A, B and C. The click on B removes B and everything called before it, so
      // C alone is left, and the second click finds A no longer open.
      calls[1]->MouseUp(mbLeft, TShiftState(), 5, 5);  // B closes B and A
      calledAfterClick = sheet->Called;
      calls[0]->MouseUp(mbLeft, TShiftState(), 5, 5);  // A is closed already
    }
  };
  // Run() goes on calling while this is true, so it is set before the start.
  sheet->Playing = true;
  const std::uint32_t start = GetTickCount();
  sheet->Run();
  ASSERT_EQ(3u, calls.size());
  EXPECT_EQ(calls, downs);
  // One report for the card that was clicked. A is closed along with it but raises no event of its
  // own.
  ASSERT_EQ(1u, ups.size());
  EXPECT_EQ(calls[1], ups[0]);
  EXPECT_EQ(std::vector<int>{calls[2]->Index}, calledAfterClick);
  // Just the clicked card turns down; A is closed as a call but stays face up.
  EXPECT_EQ(gsDown, calls[1]->GameState);
  EXPECT_EQ(gsUp, calls[0]->GameState);
  // C was never clicked: the countdown ran its three seconds and the game is over.
  EXPECT_GE(GetTickCount() - start, 3000u);
  EXPECT_EQ(calls[2], over);
}

TEST_F(CardSheets, MoreThanSixteenSpeedCardsStillFindPlaces)
{
  auto* sheet = Sheet<TSpeed>();
  // Four cards more than the sixteen that fill the first four rows.
  for (int i = 0; i < 20; ++i)
    sheet->AddCard()->Word = "w";
  sheet->Lay();
  std::set<std::pair<int, int>> places;
  for (int i = 0; i < 20; ++i) {
    TNervousCard* c = sheet->CardAt(i);
    // The set refuses a place that is already taken, so two cards on the same spot show up here.
    EXPECT_TRUE(places.insert({c->Left(), c->Top()}).second) << i;
    EXPECT_TRUE(c->Visible());
  }
  // The rows of four: below the middle, lower, top, bottom, and the fifth above the top one.
  const int s = sheet->CardAt(0)->Height() + 7, h = sheet->ClientHeight();
  EXPECT_EQ(h - 3 * s, sheet->CardAt(0)->Top());
  EXPECT_EQ(h - 2 * s, sheet->CardAt(4)->Top());
  EXPECT_EQ(h - 4 * s, sheet->CardAt(8)->Top());
  EXPECT_EQ(h - s, sheet->CardAt(12)->Top());
  // The second row is shifted sideways by 61 against the first.
  EXPECT_EQ(sheet->CardAt(0)->Left() + 61, sheet->CardAt(4)->Left());
  EXPECT_EQ(h - 5 * s, sheet->CardAt(16)->Top());
}

TEST_F(CardSheets, SpeedPictureCardsShowTheirWholePicture)
{
  ASSERT_TRUE(ForceDirectories("C:\\pic"));
  TBitmap picture;
  picture.SetSize(40, 20);
  picture.SaveToFile("C:\\pic\\a.bmp");
  for (bool speed : {true, false}) {
    TNervous* sheet = speed ? Sheet<TSpeed>() : Sheet<TNervous>();
    // Both sheets get the same game type, so the kind of sheet alone makes the difference.
    sheet->GameType = 2;
    TNervousCard* c = sheet->AddCard();
    c->GameFace = 1;
    c->PictureFile = "C:\\pic\\a.bmp";
    sheet->PaintCard(c);
    // The left part of the picture is covered by white in the halves game only.
    const TColor left = c->PicImage->Picture()->Bitmap()->Canvas()->Pixels(30, 56);
    EXPECT_EQ(speed, left != clWhite) << speed;
    delete sheet;
  }
}

TEST_F(CardSheets, ClearingPlayingEndsTheCallsWithoutAVerdict)
{
  auto* sheet = Sheet<TSpeed>();
  for (int i = 0; i < 4; ++i)
    sheet->AddCard()->Word = "w";
  sheet->Lay();
  int calls = 0;
  bool over = false;
  sheet->OnCardSound = [&](TObject*) {
    // Cleared during the second of four calls, as a page that closes would do. Run() must return
    // without the other two calls and without reporting an end.
    if (++calls == 2)
      sheet->Playing = false;
  };
  sheet->OnSpeedOver = [&](TObject*) { over = true; };
  sheet->Playing = true;
  sheet->Run();
  EXPECT_EQ(2, calls);
  EXPECT_FALSE(over);
}

// ---- the crossword

class Crossword : public CardSheets {
protected:
  TCrossToPic* plate = nullptr;

  void SetUp() override
  {
    // The base makes the form, which has to exist before the plate. The form also owns the plate
    // and frees it.
    CardSheets::SetUp();
    plate = new TCrossToPic(form.get());
    plate->SetParent(form.get());
    plate->SetBounds(0, 0, 1100, 860);
    // Creates the cells. The loop below then empties them, so that each test starts from a known
    // plate.
    plate->NewPlate();
    // A clean plate: every cell empty.
    for (TCrossCard* c : plate->Cells) {
      c->SetCardState(psEmpty);
      c->SetCaption("");
    }
  }
  // One row as text: # for a hidden cell, a dot for an empty one and otherwise the letter. Whole
  // rows can then be compared at once.
  AnsiString Row(int row) const
  {
    AnsiString s;
    for (int c = 0; c < 7; ++c) {
      const TCrossCard* cell = plate->CellAt(c, row);
      s += cell->CardState() == psOffLimits ? "#"
           : cell->CardState() == psEmpty   ? "."
                                            : cell->Caption();
    }
    return s;
  }
  // Places a word for the game at its cell, as the generator does.
  int Place(const AnsiString& word, int column, int row, bool across)
  {
    // The placing just writes the letters into the cells. The word learns of it through Placed and
    // its start cell, which the check of a drop relies on. EXPECT is used since a fatal assertion
    // can't stand in a function that returns a value.
    const int i = plate->Words.Add(word, "", "", -1, "", 0, 0);
    const bool placed =
        across ? plate->TryAcross(column, row, word) : plate->TryDown(column, row, word);
    EXPECT_TRUE(placed) << word;
    plate->Words.Items(i)->Placed = placed;
    plate->Words.SetStartCell(i, plate->CellAt(column, row));
    return i;
  }
  TExtraImageCrossGame* PictureOf(int word, int left, int top)
  {
    // The tag ties the picture to its word by the index in Words, so it must be the value Place()
    // returned.
    auto* p = new TExtraImageCrossGame(form.get());
    p->SetParent(plate);
    p->SetBounds(left, top, 142, 89);
    p->SetTag(word);
    return p;
  }
};

TEST_F(Crossword, WordsArePlacedOnlyWhereTheRulesAllow)
{
  EXPECT_FALSE(plate->TryAcross(0, 0, "elephant"));  // longer than seven
  EXPECT_FALSE(plate->TryDown(0, 0, "elephant"));
  // Column 5 leaves two cells in a row of seven, one too few for three letters.
  EXPECT_FALSE(plate->TryAcross(5, 0, "cat"));  // runs past the edge
  ASSERT_TRUE(plate->TryAcross(0, 0, "cat"));
  // The cell behind a placed word is hidden, so that no later letter can make the word longer.
  EXPECT_EQ("cat#...", Row(0));
  EXPECT_FALSE(plate->TryAcross(0, 0, "cat"));  // adds no letter
  EXPECT_FALSE(plate->TryDown(0, 0, "dog"));     // the "c" there differs
  EXPECT_FALSE(plate->TryAcross(0, 1, "to"));   // new letters beside "cat"
  ASSERT_TRUE(plate->TryDown(1, 0, "ant"));     // crosses at the "a"
  EXPECT_EQ(".n.....", Row(1));
  EXPECT_EQ(".t.....", Row(2));
  // A word going down closes its end in the same way, here in row 3.
  EXPECT_EQ(".#.....", Row(3));
  EXPECT_FALSE(plate->TryDown(2, 0, "tea"));  // "t" fits, but "e" would stand beside "n"
  EXPECT_FALSE(plate->TryDown(2, 1, "up"));  // next to "ant"
  EXPECT_FALSE(plate->TryDown(3, 0, "up"));  // on the hidden cell after "cat"
  // Right after the hidden cell: a hidden cell is no letter, so the word may follow it.
  EXPECT_TRUE(plate->TryAcross(4, 0, "ox"));
  EXPECT_EQ("cat#ox#", Row(0));
}

TEST_F(Crossword, ACorrectDropMarksTheWordAndAMiddleLetterIsAnError)
{
  // An empty row lies between the two words, so they don't touch. Both contain "eat", which makes
  // the letters alone an unreliable guide.
  const int seat = Place("seat", 0, 0, true);
  const int eat = Place("eat", 0, 2, true);
  TExtraImageCrossGame* seatPicture = PictureOf(seat, 900, 700);
  TExtraImageCrossGame* eatPicture = PictureOf(eat, 900, 600);
  std::vector<AnsiString> errors, corrects;
  plate->OnCardError = [&](TData* d) { errors.push_back(d->Word); };
  plate->OnCardCorrect = [&](TData* d) { corrects.push_back(d->Word); };
  // Drops a cell up and left of the picture's corner, close enough to count as on it.
  auto dropOn = [&](TCrossCard* cell, TExtraImageCrossGame* picture) {
    plate->CellDropped(cell, picture->Left() - 60, picture->Top() - 30);
  };

  // The "e" in "seat" spells "eat" across, but "eat" does not begin there.
  dropOn(plate->CellAt(1, 0), eatPicture);
  // This "e" does begin a word, but not the word of this picture. The error names the word of the
  // picture, not that of the cell.
  dropOn(plate->CellAt(0, 2), seatPicture);
  EXPECT_EQ((std::vector<AnsiString>{"eat", "seat"}), errors);
  EXPECT_EQ(2, plate->ErrorCount());
  // Beside every picture: nothing happens.
  plate->CellDropped(plate->CellAt(0, 2), 0, 0);
  EXPECT_EQ(2, plate->ErrorCount());

  dropOn(plate->CellAt(0, 2), eatPicture);
  EXPECT_EQ(std::vector<AnsiString>{"eat"}, corrects);
  EXPECT_EQ(1, plate->CorrectCount());
  EXPECT_FALSE(eatPicture->Visible());
  // The head letter is marked differently from the rest of its word: selected and red, while the
  // others are used and blue.
  EXPECT_EQ(psSelected, plate->CellAt(0, 2)->CardState());
  EXPECT_EQ(clRed, plate->CellAt(0, 2)->Font()->Color());
  EXPECT_EQ(psUsed, plate->CellAt(1, 2)->CardState());
  EXPECT_EQ(clBlue, plate->CellAt(2, 2)->Font()->Color());
  // The same letters inside "seat" must stay untouched, because just the cells of the found word
  // are marked.
  EXPECT_EQ(psLetter, plate->CellAt(1, 0)->CardState());
}

TEST_F(Crossword, ANewGamePlacesWordsAndShowsAPictureForEach)
{
  plate->Words.Clear();
  for (const char* w : {"sun", "moon", "star", "tree", "fish", "apple", "house", "boat"})
    plate->Words.Add(w, "", "", -1, "", 0, 0);
  // Lays the words out by chance, so the checks below hold for whatever plate comes out.
  plate->NewGame();
  int placed = 0;
  for (int i = 0; i < plate->Words.Count(); ++i) {
    TData* d = plate->Words.Items(i);
    // A word that finds no place stays in the list and gets no picture, so it is skipped here.
    if (!d->Placed)
      continue;
    ++placed;
    ASSERT_NE(nullptr, d->StartCell);
    // Reads the word back from the plate at its start cell, which proves that no later word has
    // overwritten it.
    EXPECT_EQ(d->Word, plate->WordAt(d->StartCell->CellIndex, false)) << d->Word;
  }
  // Without this the checks in the loops could pass on a plate with no words.
  EXPECT_GT(placed, 1);
  EXPECT_EQ(placed, plate->PicCount());
  EXPECT_EQ(0, plate->CorrectCount());
  for (TExtraImageCrossGame* p : plate->Pictures) {
    // The plate is seven cells of 89 wide, so a picture must begin beyond 623.
    EXPECT_GT(p->Left(), 7 * 89);  // right of the plate
    EXPECT_TRUE(plate->Words.Items(p->Tag())->Placed);
  }
  // The game is finished: the cells that hold no word's letter are hidden.
  plate->FinishGame();
  for (TCrossCard* c : plate->Cells)
    EXPECT_TRUE(c->CardState() != psEmpty) << c->Name();
  EXPECT_FALSE(plate->HintLabel->Visible());
}

// On a small screen the plate's cells shrink to the room left below the hint and beside the
// pictures: no cell covers the hint or a picture (the drop targets), none stands out of the plate.
TEST_F(Crossword, OnASmallPlateTheCellsShrinkBesideTheHintAndThePictures)
{
  // The same plate is used for both sizes. The new bounds must be set before NewGame, which lays
  // out cells, hint and pictures to fit them.
  for (const TSize& size : {TSize{1100, 860}, TSize{780, 480}}) {
    plate->SetBounds(0, 0, size.cx, size.cy);
    plate->Words.Clear();
    for (const char* w : {"sun", "moon", "star", "tree", "fish", "apple", "house", "boat", "cat"})
      plate->Words.Add(w, "", "", -1, "", 0, 0);
    plate->NewGame();
    const std::string at = std::to_string(size.cx) + "x" + std::to_string(size.cy);
    // With no pictures the overlap checks below would have nothing to compare and would pass.
    ASSERT_FALSE(plate->Pictures.empty());
    const TRect hint = plate->HintLabel->BoundsRect();
    for (TCrossCard* c : plate->Cells) {
      const TRect r = c->BoundsRect();
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= size.cx && r.Bottom <= size.cy)
          << at << " " << c->Name();
      TRect overlap;
      EXPECT_FALSE(IntersectRect(overlap, r, hint)) << at << " " << c->Name() << " under the hint";
      for (TExtraImageCrossGame* p : plate->Pictures)
        EXPECT_FALSE(IntersectRect(overlap, r, p->BoundsRect())) << at << " " << c->Name();
    }
    // Where the room allows, the cells keep their full size.
    if (size.cx == 1100) {
      EXPECT_EQ(89, plate->Cells.front()->Width());
    }
  }
}

}  // namespace
