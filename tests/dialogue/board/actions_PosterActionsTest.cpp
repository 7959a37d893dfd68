// The poster board's tool actions with logic of their own, on the layers themselves: turning by an
// asked angle, the scale menu, the two concentration lay-outs, a card and pen writing made into
// pictures, the pen menus' entries as drawn, and which attached media the board may delete.
#include "dialogue/board/PosterActions.h"

#include "../poster/PosterTestKit.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Random.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A poster page as the board builds one: a card poster with its tray, and the image layer on it.
class ActionsBoardPage : public ::testing::Test {
protected:
  TVirtualClock clock;
  std::unique_ptr<TForm> form;
  TPoster* poster = nullptr;
  TScrollBox* tray = nullptr;
  TScrollBox* box = nullptr;
  std::unique_ptr<TInOutImages> layer;

  void SetUp() override
  {
    EnsureUiApplication();
    SetRandSeed(7);
    form.reset(new TForm(nullptr));
    form->SetBounds(0, 0, 900, 700);
    poster = new TPoster(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 800, 500);
    tray = new TScrollBox(form.get());
    tray->SetParent(form.get());
    tray->SetBounds(0, 500, 200, 100);
    poster->Tray = tray;
    box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(200, 500, 600, 100);
    layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    for (TWritingImage* pen : {layer->BasePen, layer->TopPen}) {
      pen->SetBounds(0, 0, 800, 500);
      pen->FitBitmapToSize();
    }
    form->Show();
  }
  void TearDown() override
  {
    layer.reset();
    form.reset();
  }

  // n word cards dealt onto the poster (800 x 500 has 9 places).
  std::vector<TPosterCard*> Deal(int n)
  {
    std::vector<TPosterCard*> cards;
    for (int k = 0; k < n; ++k) {
      TPosterCard* c = poster->AddCard();
      c->Word = "w" + std::to_string(k);
      c->FaceKind = 0;
      cards.push_back(c);
    }
    poster->Arrange();
    return cards;
  }
};

TSoundRotateImage* PlacedPicture(TInOutImages& Layer, int W, int H)
{
  TBitmap b;
  PaintPicture(b, W, H, clWhite, TRect(0, 0, W, H), clBlue);
  TInOutImage* item = Layer.Item(Layer.AddImageFromBitmap(&b));
  item->SetPlace(0);
  return item->Image;
}

TEST_F(ActionsBoardPage, TurningByAnAnswerAddsItsDegreesAndANonNumberOrZeroDoesNothing)
{
  TStringList choices;
  FillRotateChoices(&choices);
  ASSERT_EQ(choices.Count(), 23);
  EXPECT_EQ(choices.Strings(0), "15");
  EXPECT_EQ(choices.Strings(22), "345");

  TSoundRotateImage* image = PlacedPicture(*layer, 40, 30);
  image->SetTransform(150, -80, 30, 4, 0, 2, 0, false);
  const int cx = image->CenterX, cy = image->CenterY;
  struct Case {
    const char* answer;
    int angle;
  } cases[] = {{"345", 375}, {"abc", 375}, {"0", 375}, {"", 375}, {"15", 390}, {"-30", 360}};
  for (const Case& c : cases) {
    RotateImageFurther(image, RotateAnswerDegrees(c.answer));
    EXPECT_EQ(image->Angle, c.angle) << c.answer;
  }
  // Only the angle moved; the image turned about its centre.
  EXPECT_EQ(image->ScaleX, 150);
  EXPECT_EQ(image->ScaleY, -80);
  EXPECT_EQ(image->SkewX, 4);
  EXPECT_EQ(image->TaperX, 2);
  EXPECT_EQ(image->CenterX, cx);
  EXPECT_EQ(image->CenterY, cy);
  EXPECT_FALSE(RotateImageFurther(nullptr, 90));
}

TEST_F(ActionsBoardPage, TheScaleMenuMultipliesBothScalesInWholeNumbers)
{
  TSoundRotateImage* image = PlacedPicture(*layer, 40, 30);
  image->SetTransform(150, -100, 45, 0, 3, 0, 0, true);
  EXPECT_TRUE(ScaleImageByPercent(image, 66));
  EXPECT_EQ(image->ScaleX, 99);
  EXPECT_EQ(image->ScaleY, -66);
  EXPECT_EQ(image->Angle, 45);
  EXPECT_EQ(image->SkewY, 3);
  EXPECT_TRUE(image->Transposed);
  // 30 % of 99 is 29.7: the fraction is dropped.
  ScaleImageByPercent(image, 30);
  EXPECT_EQ(image->ScaleX, 29);
  EXPECT_EQ(std::vector<int>(std::begin(kScaleMenuPercents), std::end(kScaleMenuPercents)),
            (std::vector<int>{300, 200, 150, 80, 66, 50, 30}));
}

TEST_F(ActionsBoardPage, PictureConcentrationOnFivePlusTwoCardsCopiesTheFiveFaceDown)
{
  std::vector<TPosterCard*> cards = Deal(7);
  ASSERT_EQ(poster->InCardCount(), 7);
  cards[5]->SetReserved(true);
  cards[6]->SetReserved(true);
  ASSERT_EQ(poster->InCardCount(), 5);

  LayOutPictureConcentration(poster, 2);
  EXPECT_EQ(poster->CardCount(), 12);
  EXPECT_EQ(poster->InCardCount(), 10);
  int copies = 0;
  for (TPosterCard* c : poster->InCards) {
    EXPECT_EQ(c->FaceKind, 1);
    EXPECT_EQ(c->State, 0);
    EXPECT_EQ(c->BackLetters, 2);
    copies += c->IsCopy;
  }
  EXPECT_EQ(copies, 5);
  // Each original has its twin with the same word; the tray's cards are as they were.
  for (int k = 0; k < 5; ++k) {
    int same = 0;
    for (TPosterCard* c : poster->InCards)
      same += c->Word == cards[static_cast<std::size_t>(k)]->Word;
    EXPECT_EQ(same, 2) << k;
  }
  for (TPosterCard* c : {cards[5], cards[6]}) {
    EXPECT_TRUE(c->Reserved);
    EXPECT_EQ(c->FaceKind, 0);
    EXPECT_EQ(c->State, 1);
    EXPECT_EQ(c->BackLetters, 0);
  }
  poster->DeleteCopies();
  EXPECT_EQ(poster->InCardCount(), 5);
  EXPECT_EQ(poster->CardCount(), 7);
}

TEST_F(ActionsBoardPage, PictureWordConcentrationPairsPicturesWithWordsFaceUp)
{
  std::vector<TPosterCard*> cards = Deal(3);
  cards[2]->SetReserved(true);
  LayOutPictureWordConcentration(poster);
  ASSERT_EQ(poster->InCardCount(), 4);
  for (TPosterCard* c : poster->InCards) {
    EXPECT_EQ(c->State, 1);
    EXPECT_EQ(c->FaceKind, c->IsCopy ? 0 : 1);
    EXPECT_EQ(c->BackLetters, 0);
  }
}

TEST_F(ActionsBoardPage, ACardBecomesAPictureAtTheCardsPictureSizeWithItsSoundAndWord)
{
  std::vector<TPosterCard*> cards = Deal(2);
  TPosterCard* card = cards[0];
  // A picture of its own, four times the card's picture area.
  TBitmap big;
  PaintPicture(big, 400, 200, clYellow, TRect(10, 10, 390, 190), clGreen);
  card->BtmSrc->Assign(big);
  card->PictureRect = TRect(2, 10, 183, 100);
  card->FaceKind = 1;
  card->SoundFile = "C:\\s\\dog.wav";
  card->SoundStart = 300;
  card->SoundEnd = 900;
  bool sounded = false;
  card->OnSound = [&sounded](TObject*) { sounded = true; };

  const int k = MakeCardImage(layer.get(), card);
  ASSERT_GE(k, 0);
  TInOutImage* item = layer->Item(k);
  TSoundRotateImage* image = item->Image;
  EXPECT_EQ(item->Place, 0);
  EXPECT_EQ(image->Parent(), poster);
  EXPECT_EQ(image->Caption(), "w0");
  EXPECT_EQ(image->SoundFile, "C:\\s\\dog.wav");
  EXPECT_EQ(image->SoundStart, 300);
  EXPECT_EQ(image->SoundEnd, 900);
  image->OnSound(image);
  EXPECT_TRUE(sounded);
  // 181 of 400 pixels: 45 %, so about as wide as the card shows the picture.
  EXPECT_EQ(image->ScaleX, 45);
  EXPECT_EQ(image->Width(), 180);
  EXPECT_EQ(image->CenterX, card->Left() + card->Width() / 2);
  EXPECT_EQ(image->CenterY, 500 - image->Height() + card->Height() / 2);

  // A word face becomes a text picture of the word.
  cards[1]->FaceKind = 0;
  const int t = MakeCardImage(layer.get(), cards[1]);
  ASSERT_GE(t, 0);
  EXPECT_EQ(layer->Item(t)->Image->ImageStyle(), risText);
  EXPECT_EQ(layer->Item(t)->Image->Caption(), "w1");
  EXPECT_EQ(layer->PosterCount(), 2);
}

TEST_F(ActionsBoardPage, PenWritingBecomesAPictureWhereTheStrokesWere)
{
  TWritingImage* pen = layer->TopPen;
  EXPECT_EQ(MakeWritingImage(layer.get(), pen), -1);
  EXPECT_EQ(layer->Count(), 0);

  pen->PenColor = clBlue;
  pen->PenWidth = 4;
  pen->PenDown(100, 200);
  pen->PenMove(300, 260);
  pen->PenUp(300, 260);
  const int k = MakeWritingImage(layer.get(), pen);
  ASSERT_GE(k, 0);
  TSoundRotateImage* image = layer->Item(k)->Image;
  EXPECT_EQ(layer->Item(k)->Place, 0);
  EXPECT_NEAR(image->CenterX, 200, 1);
  EXPECT_NEAR(image->CenterY, 230, 1);
  EXPECT_GE(image->Width(), 200);
  EXPECT_TRUE(image->Transparent());
  // The layer keeps its strokes; the caller clears them when it means to.
  EXPECT_EQ(pen->Count(), 1);
}

TEST(ActionsPenMenus, TheOwnSettingsStrokeRisesAndTheOthersFalls)
{
  EnsureUiApplication();
  TBitmap b;
  b.SetPixelFormat(pf32bit);
  b.SetSize(200, 40);
  const TRect entry(0, 10, 200, 30);
  // The colour menu: red at width 1 over the pen's own red rises from (22, 30) to (200, 10).
  DrawPenColorEntry(b.Canvas(), entry, false, clRed, clRed, 1);
  EXPECT_EQ(PixelOf(b, 24, 29), ColorToPixel(clRed));
  EXPECT_NE(PixelOf(b, 24, 11), ColorToPixel(clRed));
  DrawPenColorEntry(b.Canvas(), entry, false, clBlue, clRed, 1);
  EXPECT_EQ(PixelOf(b, 24, 10), ColorToPixel(clBlue));
  EXPECT_NE(PixelOf(b, 24, 29), ColorToPixel(clBlue));
  EXPECT_FALSE(b.Canvas()->Font()->Style().Contains(fsBold));
  // The size menu: the entry's width in the pen's colour.
  DrawPenSizeEntry(b.Canvas(), entry, false, 5, clGreen, 5);
  // Halfway along (x 111, y 20) the stroke is five pixels thick.
  int thick = 0;
  for (int y = 10; y < 30; ++y)
    thick += PixelOf(b, 111, y) == ColorToPixel(clGreen);
  EXPECT_EQ(thick, 5);
  EXPECT_EQ(PixelOf(b, 111, 20), ColorToPixel(clGreen));
  EXPECT_TRUE(b.Canvas()->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(b.Canvas()->Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(b.Canvas()->Pen()->Width(), 5);
  EXPECT_EQ(kPenMenuColors[0], 255);
  EXPECT_EQ(kPenMenuColors[kPenMenuColorCount - 1], 16777215);
}

TEST(ActionsMedia, OnlyTheStoresAndMyMediaFilesAreTheBoardsToDelete)
{
  EnsureUiApplication();
  const AnsiString exe = ExeDir();
  const AnsiString parent = ExtractFilePath(ExcludeTrailingBackslash(exe));
  ASSERT_FALSE(parent.empty());
  struct Case {
    AnsiString file;
    bool owned;
  } cases[] = {
      {exe + "voradezidid\\pic\\dog.wav", true},
      {exe + "VORADEZIDID\\background\\a\\b.mp3", true},
      {parent + "my media\\n202601\\dog.wav", true},
      {exe + "voradezidid2\\dog.wav", false},
      {parent + "my media2\\dog.wav", false},
      {exe + "voradezidid\\..\\dog.wav", false},
      {exe + "dog.wav", false},
      {"D:\\learner\\songs\\dog.wav", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsBoardOwnedMedia(c.file), c.owned) << c.file;
  EXPECT_EQ(MediaSidecarOf("C:\\p\\dog.bmp"), "C:\\p\\dog.ptm");
  EXPECT_EQ(LinkSidecarOf("C:\\p\\dog.bmp"), "C:\\p\\dog.ptl");
}

}  // namespace
