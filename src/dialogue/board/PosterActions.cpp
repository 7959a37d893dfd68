/*
 * Does the work behind the poster board's tools on objects handed in by the page, and keeps no
 * state of its own between calls. The two card lay-outs gather the cards first, then set up and
 * copy each one, and scatter last. The two picture makers add an image to the layer, fetch it back
 * by index and return that index, with -1 for failure. The two menu painters share their helpers
 * for ground, font and stroke, so the pen's own setting is marked alike in both menus. The path
 * functions at the end only build or compare names and touch nothing on disk.
 */
#include "dialogue/board/PosterActions.h"

#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "foundation/pictures/WritingImage.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/transfer/trainerCursor.h"

#include <vector>

// ---- turning and scaling

void FillRotateChoices(TStringList* Items)
{
  if (!Items)
    return;
  Items->Clear();
  // Runs from 15 * 1 = 15 to 15 * 23 = 345, so neither 0 nor the full turn of 360 is offered.
  for (int k = 1; k <= 23; ++k)
    Items->Add(IntToStr(15 * k));
}

// A 0 from here is what RotateImageFurther takes as nothing to do, so an unreadable answer leaves
// the picture alone.
int RotateAnswerDegrees(const AnsiString& Answer) { return StrToIntDef(Answer, 0); }

bool RotateImageFurther(TRotateImage* Image, int Degrees)
{
  if (!Image || Degrees == 0)
    return false;
  // The sum is passed on without being brought back into one turn: 345 plus 30 goes to
  // SetTransform as 375.
  return Image->SetTransform(Image->ScaleX, Image->ScaleY, Image->Angle + Degrees, Image->SkewX,
                             Image->SkewY, Image->TaperX, Image->TaperY, Image->Transposed);
}

bool ScaleImageByPercent(TRotateImage* Image, int Percent)
{
  if (!Image)
    return false;
  // Multiplying before dividing keeps the whole-number result useful: 66 * 150 / 100 is 99, while
  // 66 / 100 alone would be 0. Fractions are cut at each step, so scaling down and up again need
  // not return to the starting scale.
  return Image->SetTransform(Percent * Image->ScaleX / 100, Percent * Image->ScaleY / 100,
                             Image->Angle, Image->SkewX, Image->SkewY, Image->TaperX,
                             Image->TaperY, Image->Transposed);
}

// ---- the cards

namespace {

// The cards lying on the poster now, in card order: the copies made from them come after and are
// not visited.
std::vector<TPosterCard*> CardsOnPoster(TPoster* Poster)
{
  // The pointers are collected before the callers start copying, so CopyCard can extend
  // Poster->Cards without disturbing their loop.
  std::vector<TPosterCard*> out;
  for (TCustomSheetCard* c : Poster->Cards) {
    auto* card = dynamic_cast<TPosterCard*>(c);
    if (card && !card->Reserved)
      out.push_back(card);
  }
  return out;
}

}  // namespace

void LayOutPictureConcentration(TPoster* Poster, std::uint8_t BackKind)
{
  if (!Poster)
    return;
  for (TPosterCard* card : CardsOnPoster(Poster)) {
    card->FaceKind = 1;
    card->SetBackLetters(BackKind);
    card->SetState(0);
    // The copy gets its settings explicitly below, so the pair matches whatever CopyCard carries
    // over.
    TPosterCard* copy = Poster->CopyCard(card);
    copy->FaceKind = 1;
    copy->SetBackLetters(BackKind);
    copy->SetState(0);
  }
  // Scattering waits until the loop is done so that the copies are mixed in too: 6 cards become 12
  // before they are spread.
  Poster->Scatter();
}

void LayOutPictureWordConcentration(TPoster* Poster)
{
  if (!Poster)
    return;
  for (TPosterCard* card : CardsOnPoster(Poster)) {
    card->FaceKind = 1;
    card->SetState(1);
    TPosterCard* copy = Poster->CopyCard(card);
    // Kind 0 is the word face and 1 the picture face, so each pair is one picture and its word.
    copy->FaceKind = 0;
    copy->SetState(1);
  }
  Poster->Scatter();
}

// ---- pictures made of cards and of pen writing

int MakeCardImage(TInOutImages* Images, TPosterCard* Card)
{
  if (!Images || !Images->Poster || !Card)
    return -1;
  TBusyCursor busy;
  const bool picture = Card->FaceKind == 1;
  const int k = picture ? Images->AddImageFromBitmap(Card->BtmSrc.get())
                        : Images->AddTextImage(Card->Word);
  TInOutImage* item = Images->Item(k);
  if (!item)
    return -1;
  TSoundRotateImage* image = item->Image;
  item->SetPlace(0);
  image->SetLeft(Card->Left());
  image->SoundFile = Card->SoundFile;
  image->SoundStart = Card->SoundStart;
  image->SoundEnd = Card->SoundEnd;
  image->OnSound = Card->OnSound;
  // CardToImage in the page replaces this handler and the next with its own once the image is
  // made.
  image->OnMenu = Images->OnImageMenu;
  image->OnLinkAppli = Images->OnImageLinkAppli;
  image->SetCaption(Card->Word);
  const int sourceWidth = Card->BtmSrc->Width();
  // Zoom takes a percentage: a picture shown 120 wide from a source 400 wide gives 120 * 100 / 400
  // = 30. The width test also keeps an empty source from causing a division by zero.
  if (picture && sourceWidth > 0)
    image->Zoom(Card->PictureRect.Width() * 100 / sourceWidth);
  // Must follow Zoom, because the height read here depends on it.
  image->SetTop(Images->Poster->ClientHeight() - image->Height());
  image->SetCenterX(Card->Left() + Card->Width() / 2);
  image->SetCenterY(image->Top() + Card->Height() / 2);
  return k;
}

int MakeWritingImage(TInOutImages* Images, TWritingImage* Pen)
{
  if (!Images || !Pen)
    return -1;
  TBitmap writing;
  const TRect box = Pen->CopyWritingToBitmap(&writing);
  // Nothing shown on the layer: there is no picture to make.
  if (writing.Empty())
    return -1;
  const int k = Images->AddImageFromBitmap(&writing);
  TInOutImage* item = Images->Item(k);
  if (!item)
    return -1;
  item->SetPlace(0);
  TSoundRotateImage* image = item->Image;
  // The box is relative to the pen layer, so the layer's own position is added: a layer at 10 with
  // strokes from 40 to 100 gives a centre of 10 + 70 = 80.
  image->SetCenterX(Pen->Left() + (box.Left + box.Right) / 2);
  image->SetCenterY(Pen->Top() + (box.Top + box.Bottom) / 2);
  image->OnMenu = Images->OnImageMenu;
  image->OnLinkAppli = Images->OnImageLinkAppli;
  return k;
}

// ---- the pen menus

const TColor kPenMenuColors[kPenMenuColorCount] = {
    255,     16711680, 32768,   128,      8388608,  65280,    32896,    8388736, 8421376,
    16711935, 16776960, 65535, 0,        4210752,  8421504,  12632256, 16777215};

namespace {

void PaintEntryGround(TCanvas* Canvas, const TRect& Rect, bool Selected)
{
  // Set anew for each entry, since DrawPenSizeEntry leaves the brush clear on the canvas it was
  // given.
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Selected ? clHighlight : clMenu);
  Canvas->FillRect(Rect);
}

// The stroke of an entry: rising from the bottom left for the pen's own setting, else falling.
void StrokeEntry(TCanvas* Canvas, const TRect& Rect, bool Own)
{
  if (Own) {
    Canvas->MoveTo(Rect.Left + 22, Rect.Bottom);
    Canvas->LineTo(Rect.Right, Rect.Top);
  } else {
    Canvas->MoveTo(Rect.Left + 22, Rect.Top);
    Canvas->LineTo(Rect.Right, Rect.Bottom);
  }
}

void SetEntryFont(TCanvas* Canvas, bool Own)
{
  TFontStyles style;
  if (Own)
    style << fsBold << fsUnderline;
  // Set even when empty, so that bold and underline from the pen's own entry do not carry over to
  // the next one.
  Canvas->Font()->SetStyle(style);
}

}  // namespace

void DrawPenColorEntry(TCanvas* Canvas, const TRect& Rect, bool Selected, TColor EntryColor,
                       TColor PenColor, int PenWidth)
{
  if (!Canvas)
    return;
  PaintEntryGround(Canvas, Rect, Selected);
  const bool own = EntryColor == PenColor;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(EntryColor);
  Canvas->Pen()->SetWidth(PenWidth);
  SetEntryFont(Canvas, own);
  StrokeEntry(Canvas, Rect, own);
}

void DrawPenSizeEntry(TCanvas* Canvas, const TRect& Rect, bool Selected, int EntryWidth,
                      TColor PenColor, int PenWidth)
{
  if (!Canvas)
    return;
  PaintEntryGround(Canvas, Rect, Selected);
  const bool own = EntryWidth == PenWidth;
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(PenColor);
  Canvas->Pen()->SetWidth(EntryWidth);
  SetEntryFont(Canvas, own);
  StrokeEntry(Canvas, Rect, own);
  // With a solid brush TextOut would fill the box behind the number and cover part of the stroke.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextOut(Rect.Left, Rect.Top, IntToStr(EntryWidth));
}

// ---- attached media

bool IsBoardOwnedMedia(const AnsiString& FileName)
{
  if (Trim(FileName).empty())
    return false;
  const AnsiString program = ExeDir();
  const AnsiString parent = ExtractFilePath(ExcludeTrailingBackslash(program));
  return IsPathInFolder(program + "voradezidid", FileName) ||
         IsPathInFolder(parent + "my media", FileName);
}

AnsiString PictureStoreFolder() { return ExeDir() + "voradezidid\\pic"; }

bool IsInPictureFolder(const AnsiString& Folder)
{
  return IsPathInFolder(PictureStoreFolder(), Folder);
}

AnsiString MediaSidecarOf(const AnsiString& PictureFile)
{
  // Only the extension changes, so dog.jpg and dog.bmp in one folder share dog.ptm. An empty name
  // would yield a bare extension, which is why the callers test for that first.
  return ChangeFileExt(PictureFile, ".ptm");
}

AnsiString LinkSidecarOf(const AnsiString& PictureFile)
{
  return ChangeFileExt(PictureFile, ".ptl");
}
