// The poster's card layer: the arrangement and its tray, drags out of and into the tray, the card
// menu, copies, the record's two extra bytes and the card list a page keeps, the guards of
// scattering and placing on small posters, and the accelerated move.
#include "dialogue/cards/CardStream.h"
#include "dialogue/poster/PosterCards.h"
#include "platform/classes/Streams.h"
#include "platform/sys/Random.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class PosterCards : public ::testing::Test {
protected:
  TVirtualClock clock;
  std::unique_ptr<TForm> form;
  TPoster* poster = nullptr;
  TScrollBox* tray = nullptr;

  void SetUp() override
  {
    EnsureUiApplication();
    SetRandSeed(48);
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 700, 560);
    poster = new TPoster(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 640, 400);
    tray = new TScrollBox(form.get());
    tray->SetParent(form.get());
    tray->SetBounds(0, 400, 100, 120);
    poster->Tray = tray;
    form->Show();
  }
  void TearDown() override { form.reset(); }

  TPosterCard* Add(const AnsiString& word, bool sound = false)
  {
    TPosterCard* c = poster->AddCard();
    c->Word = word;
    c->FaceKind = 0;
    if (sound) {
      c->SoundFile = "C:\\a.mp3";
      c->SoundStart = 100;
      c->SoundEnd = 900;
    }
    return c;
  }
  static TShiftState Left() { return TShiftState() << ssLeft; }
};

bool In(const std::vector<TPosterCard*>& v, TPosterCard* c)
{
  return std::find(v.begin(), v.end(), c) != v.end();
}

TEST_F(PosterCards, ArrangePutsTheCardsBeyondThePlacesInTheTrayInRows)
{
  // 640 x 400 holds 3 x 3 places of 189 x 116, of which 2 x 2 are used.
  std::vector<TPosterCard*> cards;
  for (int k = 0; k < 7; ++k)
    cards.push_back(Add("w" + std::to_string(k), k == 0));
  poster->Arrange();
  ASSERT_EQ(poster->InCardCount(), 4);
  ASSERT_EQ(poster->OutCardCount(), 3);
  EXPECT_EQ(poster->CurrentCard, cards[0]);
  const int x0 = (640 - 2 * 189) / 2, y0 = (400 - 2 * 116) / 2;
  EXPECT_GE(cards[3]->Left(), x0 + 189);
  EXPECT_LE(cards[3]->Left(), x0 + 189 + 3);
  EXPECT_GE(cards[3]->Top(), y0 + 116);
  EXPECT_LE(cards[3]->Top(), y0 + 116 + 2);
  EXPECT_TRUE(cards[0]->SoundButton->Visible());
  EXPECT_FALSE(cards[1]->SoundButton->Visible());
  EXPECT_EQ(cards[0]->State, 1);
  // The tray of 100 pixels holds two cards of 46 a row.
  for (int k = 4; k < 7; ++k) {
    EXPECT_TRUE(cards[k]->Reserved);
    EXPECT_EQ(cards[k]->Parent(), tray);
    EXPECT_EQ(cards[k]->Width(), 46);
    EXPECT_EQ(cards[k]->Height(), 28);
  }
  EXPECT_EQ(cards[4]->BoundsRect().TopLeft(), TPoint(1, 1));
  EXPECT_EQ(cards[5]->BoundsRect().TopLeft(), TPoint(48, 1));
  EXPECT_EQ(cards[6]->BoundsRect().TopLeft(), TPoint(1, 30));
}

TEST_F(PosterCards, APosterWithUnderTwoColumnsSendsEveryCardToTheTray)
{
  poster->SetBounds(0, 0, 300, 400);  // one column of places
  Add("a");
  Add("b");
  poster->Arrange();
  EXPECT_EQ(poster->InCardCount(), 0);
  EXPECT_EQ(poster->OutCardCount(), 2);
  EXPECT_EQ(poster->CurrentCard, nullptr);
}

TEST_F(PosterCards, ACardDraggedUpOutOfTheTrayLandsUnderTheMouseAndFollowsIt)
{
  for (int k = 0; k < 5; ++k)
    Add("w");
  poster->Arrange();
  TPosterCard* c = poster->OutCards.front();
  c->CardMouseDown(c, mbLeft, Left(), 10, 10);
  // Up by 20 pixels: above the tray's top edge.
  c->CardMouseMove(c, Left(), 10, -10);
  EXPECT_FALSE(c->Reserved);
  EXPECT_EQ(c->Parent(), poster);
  EXPECT_TRUE(In(poster->InCards, c));
  EXPECT_EQ(poster->OutCardCount(), 0);
  // The mouse stands at (11, 391) on the poster: the card's left 92 to its left, and the top no
  // lower than a whole card above the poster's bottom.
  EXPECT_EQ(c->Left(), 11 - 92);
  EXPECT_EQ(c->Top(), 400 - 113);
  EXPECT_EQ(c->Width(), 185);
  EXPECT_EQ(c->DragOffset, TPoint(92, 56));
  // Dragged on, the card keeps its offset to the mouse.
  c->CardMouseMove(c, Left(), 150, 10);
  EXPECT_EQ(c->Left(), 11 - 92 + 150 - 92);
  c->CardMouseUp(c, mbLeft, TShiftState(), 150, 10);
  EXPECT_FALSE(c->Dragging);
  EXPECT_EQ(poster->CurrentCard, c);
}

TEST_F(PosterCards, ACardDraggedBelowThePosterGoesToTheTrayWhileTheButtonIsDown)
{
  TPosterCard* a = Add("a");
  Add("b");
  poster->Arrange();
  ASSERT_EQ(poster->InCardCount(), 2);
  a->CardMouseDown(a->WordLabel, mbLeft, Left(), 50, 50);
  a->CardMouseMove(a->WordLabel, Left(), 50, 60);
  EXPECT_FALSE(a->Reserved);
  a->CardMouseMove(a->WordLabel, Left(), 50, 400 - a->Top() + 50 + 5);
  EXPECT_TRUE(a->Reserved);
  EXPECT_FALSE(a->Dragging);
  EXPECT_EQ(a->Parent(), tray);
  EXPECT_TRUE(In(poster->OutCards, a));
  EXPECT_NE(poster->CurrentCard, a);
  EXPECT_FALSE(a->SoundButton->Visible());
  a->CardMouseUp(a->WordLabel, mbLeft, TShiftState(), 50, 300);  // no menu
}

TEST_F(PosterCards, AClickOpensTheMenuAndACopySentToTheTrayVanishes)
{
  TPosterCard* a = Add("a");
  a->FaceKind = 1;
  poster->Arrange();
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    std::vector<AnsiString> captions;
    for (int i = 0; i < menu.Items()->Count(); ++i)
      captions.push_back(menu.Items()->Items(i)->Caption());
    // Without a card-to-image handler the menu has no such item and no help.
    EXPECT_EQ(captions, (std::vector<AnsiString>{"絵と文字を入れ替える", "裏返す", "引っ込める",
                                                 "ここより下を引っ込める", "複写", "-", "-",
                                                 "キャンセル"}));
    return menu.Items()->Find("複写");
  });
  a->CardMouseDown(a, mbLeft, Left(), 30, 30);
  // A pixel's jitter: the card follows it, so the button comes up where it went down on the card.
  a->CardMouseMove(a, Left(), 31, 31);
  a->CardMouseUp(a, mbLeft, TShiftState(), 30, 30);
  ASSERT_EQ(poster->CardCount(), 2);
  auto* copy = static_cast<TPosterCard*>(poster->Cards[1]);
  EXPECT_TRUE(copy->IsCopy);
  EXPECT_EQ(copy->Left(), a->Left() + 16);
  EXPECT_EQ(copy->Top(), a->Top() + 16);
  EXPECT_EQ(copy->FaceKind, 1);
  EXPECT_EQ(copy->Word, "a");
  EXPECT_TRUE(In(poster->InCards, copy));

  responder.ExpectPopupItem("絵と文字を入れ替える");
  copy->ShowCardMenu();
  EXPECT_EQ(copy->FaceKind, 0);
  responder.ExpectPopupItem("引っ込める");
  copy->ShowCardMenu();
  EXPECT_FALSE(copy->Visible());
  EXPECT_FALSE(In(poster->InCards, copy));
  EXPECT_FALSE(In(poster->OutCards, copy));
  EXPECT_EQ(poster->CardCount(), 2);

  // A drag of more than 2 pixels opens no menu (an unexpected one would fail the test).
  a->CardMouseDown(a, mbLeft, Left(), 30, 30);
  a->CardMouseMove(a, Left(), 40, 30);
  a->CardMouseUp(a, mbLeft, TShiftState(), 30, 30);
  EXPECT_EQ(responder.Pending(), 0);
}

TEST_F(PosterCards, DeleteCopiesRemovesExactlyTheCopies)
{
  TPosterCard* a = Add("a");
  TPosterCard* b = Add("b");
  poster->Arrange();
  poster->CopyCard(a);
  TPosterCard* copyB = poster->CopyCard(b);
  copyB->SetReserved(true);
  ASSERT_EQ(poster->CardCount(), 4);
  poster->DeleteCopies();
  EXPECT_EQ(poster->CardCount(), 2);
  EXPECT_EQ(poster->Cards[0], a);
  EXPECT_EQ(poster->Cards[1], b);
  EXPECT_EQ(poster->InCards, (std::vector<TPosterCard*>{a, b}));
}

TEST_F(PosterCards, TheRecordEndsWithTheTrayAndCopyBytesAndTheListKeepsOnlyPosterCards)
{
  TPosterCard* a = Add("a", true);
  Add("b");
  TPosterCard* c = Add("c");
  poster->Arrange();
  poster->CopyCard(a);
  c->SetReserved(true);
  TMemoryStream one;
  a->SaveToStream(one);
  TMemoryStream base;
  WriteCardRecord(base, a->Record());
  EXPECT_EQ(one.Bytes(), base.Bytes() + std::string("\x00\x00", 2));

  TMemoryStream list;
  poster->SaveCards(list);
  // a, b and the copy of a; c waits in the tray.
  int entries = 0;
  std::vector<std::string> bytes;
  EXPECT_TRUE(ReadCardList(list, [&](TMemoryStream& e) {
    ++entries;
    bytes.push_back(e.Bytes());
  }));
  ASSERT_EQ(entries, 3);
  EXPECT_EQ(bytes[2].substr(bytes[2].size() - 2), std::string("\x00\x01", 2));

  TForm other(nullptr);
  TPoster back(&other);
  back.SetParent(&other);
  back.SetBounds(0, 0, 640, 400);
  EXPECT_TRUE(back.LoadCards(list));
  ASSERT_EQ(back.CardCount(), 3);
  ASSERT_EQ(back.InCardCount(), 3);
  auto* r = static_cast<TPosterCard*>(back.Cards[0]);
  EXPECT_EQ(r->Word, "a");
  EXPECT_EQ(r->SoundFile, "C:\\a.mp3");
  EXPECT_EQ(r->SoundStart, 100);
  EXPECT_EQ(r->SoundEnd, 900);
  EXPECT_EQ(r->BoundsRect(), a->BoundsRect());
  EXPECT_EQ(r->State, 1);
  EXPECT_TRUE(r->Visible());
  EXPECT_TRUE(static_cast<TPosterCard*>(back.Cards[2])->IsCopy);
}

TEST_F(PosterCards, ADamagedRecordEndsTheListAndKeepsTheCardsBeforeIt)
{
  Add("a");
  Add("b");
  poster->Arrange();
  TMemoryStream good;
  poster->SaveCards(good);
  struct Case {
    const char* what;
    std::string bytes;
  };
  TMemoryStream rec;
  static_cast<TPosterCard*>(poster->Cards[0])->SaveToStream(rec);
  std::string noExtra = rec.Bytes().substr(0, rec.Bytes().size() - 2);
  std::string hugeScale = rec.Bytes();
  // The scale field sits before the two positions and the two extra bytes.
  const std::size_t scaleAt = hugeScale.size() - 2 - 8 - 4;
  hugeScale.replace(scaleAt, 4, std::string("\x00\x00\x00\x40", 4));
  for (const Case& k : {Case{"without the two bytes", noExtra}, Case{"a giant scale", hugeScale}}) {
    TMemoryStream list;
    list.SetBytes(good.Bytes());
    list.Seek(0, soFromEnd);
    WriteCardListEntry(list, k.bytes);
    WriteCardListEntry(list, rec.Bytes());
    TForm other(nullptr);
    TPoster back(&other);
    EXPECT_FALSE(back.LoadCards(list)) << k.what;
    EXPECT_EQ(back.CardCount(), 2) << k.what;
  }
}

TEST_F(PosterCards, SmallPostersNeitherScatterNorPlaceOutsideTheLeftEdge)
{
  TPosterCard* a = Add("a");
  TPosterCard* b = Add("b");
  poster->Arrange();
  poster->SetBounds(0, 0, 200, 400);  // 100 pixels less than a card and its gap: no column
  const TRect before = a->BoundsRect();
  poster->Scatter();
  EXPECT_EQ(a->BoundsRect(), before);
  b->SetReserved(true);
  poster->SetBounds(0, 0, 150, 400);  // narrower than a card
  b->SetReserved(false);
  EXPECT_EQ(b->Left(), 0);
  EXPECT_GE(b->Top(), 400 - 56 - 7);
}

TEST_F(PosterCards, ScatterLaysCardsInAGridAndSwapWithTrayExchangesTheTwoSets)
{
  std::vector<TPosterCard*> cards;
  for (int k = 0; k < 6; ++k)
    cards.push_back(Add("w"));
  poster->Arrange();
  ASSERT_EQ(poster->InCardCount(), 4);
  const std::vector<TPosterCard*> in = poster->InCards;
  poster->SwapWithTray();
  EXPECT_EQ(poster->InCardCount(), 2);
  EXPECT_EQ(poster->OutCardCount(), 4);
  for (TPosterCard* c : in)
    EXPECT_TRUE(c->Reserved);
  // Two cards on 640 x 400: 2 columns of 189 in 540 pixels, grid from x0 = 131.
  for (TPosterCard* c : poster->InCards) {
    EXPECT_TRUE((c->Left() >= 131 && c->Left() <= 134) || (c->Left() >= 320 && c->Left() <= 323))
        << c->Left();
  }
  std::vector<int> numbers;
  for (TCustomSheetCard* c : poster->Cards)
    numbers.push_back(c->Number);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  poster->AllFromTray();
  EXPECT_EQ(poster->InCardCount(), 6);
  poster->AllToTray();
  EXPECT_EQ(poster->OutCardCount(), 6);
}

TEST_F(PosterCards, HeldMovesSpeedUpButNeverPastThePoster)
{
  TPosterCard* a = Add("a");
  poster->Arrange();
  const int x = a->Left();
  TPoster::MoveCardAccelerated(a, 10, 0);
  EXPECT_EQ(a->Left(), x + 10);
  clock.Advance(50);
  TPoster::MoveCardAccelerated(a, 10, 0);
  EXPECT_EQ(a->Left(), x + 21);
  for (int k = 0; k < 80; ++k) {
    clock.Advance(50);
    const int before = a->Left();
    TPoster::MoveCardAccelerated(a, 10, 0);
    EXPECT_LE(a->Left() - before, 640);
  }
  clock.Advance(200);
  const int before = a->Left();
  TPoster::MoveCardAccelerated(a, 10, 0);
  EXPECT_EQ(a->Left() - before, 10);
}

}  // namespace
