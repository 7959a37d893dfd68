// TAnimeImage: the game board with its gradation, instruction, picture and sprites.
#include "monitor/games/AnimeImage.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"

#include <QWidget>

#include <algorithm>

namespace {

// The colour at v of the span [a, b] going from c1 to c2.
TColor ColorAt(int v, int a, int b, TColor c1, TColor c2)
{
  // p is the percentage of the way from a to b: v = 50 in [0, 200] gives 25. An empty span gives 0
  // instead of dividing by zero.
  int p = b == a ? 0 : static_cast<int>(Round((v - a) * 100.0 / (b - a)));
  p = std::clamp(p, 0, 100);
  const TColor x = ColorToRGB(c1);
  const TColor y = ColorToRGB(c2);
  // Each channel is weighted by p: 200 and 100 at p = 25 give (200 * 75 + 100 * 25) / 100 = 175.
  auto mix = [p](int m, int n) { return static_cast<int>(Round((m * (100 - p) + n * p) / 100.0)); };
  return RGB(mix(GetRValue(x), GetRValue(y)), mix(GetGValue(x), GetGValue(y)),
             mix(GetBValue(x), GetBValue(y)));
}

// A patterned line: the pen's dashes with the gaps between them in the brush's colour, the
// pattern starting shift pixels before the line's start.
void StyledLine(TCanvas* c, int x1, int y1, int x2, int y2, TColor pen, TColor gap, TPenStyle style,
                int shiftX, int shiftY)
{
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(gap);
  c->Pen()->SetStyle(style);
  c->Pen()->SetColor(pen);
  // Starting early shifts the phase of the dashes at the visible edge; the end point stays where
  // it is.
  c->MoveTo(x1 - shiftX, y1 - shiftY);
  c->LineTo(x2, y2);
  // Later lines on this canvas must not inherit the dashes.
  c->Pen()->SetStyle(psSolid);
}

}  // namespace

// Paints either seven nested arcs or bands six pixels thick. A band is one solid line and five
// patterned ones that mix its colour with the next band's, so the steps blend. For gtHorisontal
// the lines lie across and the colour changes downwards; otherwise it changes from left to right.
void PaintGradation(TCanvas* canvas, const TRect& r, TColor c1, TColor c2, TGradType type)
{
  TCanvas* c = canvas;
  c->Pen()->SetWidth(1);
  if (type == gtRainbow) {
    c->Brush()->SetStyle(bsSolid);
    const int q = (r.Bottom - r.Top) / 8;
    // One pixel more than the step between arcs, so neighbours overlap and leave no gap: a height
    // of 400 gives steps of 50 and a pen of 51.
    c->Pen()->SetWidth(q + 1);
    const int wq = (r.Right - r.Left) / 4;
    TRect e(r.Left - wq, r.Top + q / 2, r.Right + wq, 2 * r.Bottom - r.Top);
    for (int i = 0; i < 7 && e.Top < r.Bottom; ++i) {
      c->Pen()->SetColor(ColorAt(e.Top, r.Top, r.Bottom, c1, c2));
      const int cy = (e.Top + e.Bottom) / 2;
      // Both arc ends lie at mid-height, at the right and then the left, so only the upper half of
      // the ellipse is drawn.
      c->Arc(e.Left, e.Top, e.Right, e.Bottom, e.Right, cy, e.Left, cy);
      OffsetRect(e, 0, q);
    }
    c->Pen()->SetWidth(1);
    return;
  }
  const bool across = type == gtHorisontal;
  const int from = across ? r.Top : r.Left;
  const int to = across ? r.Bottom : r.Right;
  const int start = across ? r.Left : r.Top;
  const int end = across ? r.Right : r.Bottom;
  auto line = [&](int at, TColor pen, TColor gap, TPenStyle style, int shift) {
    if (across)
      StyledLine(c, start, at, end, at, pen, gap, style, shift, 0);
    else
      StyledLine(c, at, start, at, end, pen, gap, style, 0, shift);
  };
  for (int v = from; v < to; v += 6) {
    const TColor cc = ColorAt(v, from, to, c1, c2);
    // The blend target is where the next band starts, held to the last pixel inside: with to =
    // 100, the band at 96 uses 99.
    const TColor d = ColorAt(std::min(v + 6, to - 1), from, to, c1, c2);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(cc);
    if (across) {
      c->MoveTo(start, v);
      c->LineTo(end, v);
    } else {
      c->MoveTo(v, start);
      c->LineTo(v, end);
    }
    // The random shift keeps the dashes of neighbouring bands from lining up into visible stripes.
    line(v + 1, cc, d, psDashDotDot, Random(24));
    line(v + 2, cc, d, psDashDot, Random(18));
    line(v + 3, cc, d, psDot, Random(3));
    line(v + 4, d, cc, psDashDot, Random(18));
    line(v + 5, d, cc, psDashDotDot, Random(24));
  }
}

// ---- TAnimeImage ----

TAnimeImage::TAnimeImage(TComponent* AOwner)
  : TImage(AOwner),
    timer_(std::make_unique<TTimer>()),
    bitmap_(std::make_unique<TBitmap>()),
    comBitmap_(std::make_unique<TBitmap>()),
    commentLines_(std::make_unique<TStringList>()),
    commentFontName_("ＭＳ Ｐゴシック")
{
  // No frame is drawn by the timer until Start; after that it ticks twice a second.
  timer_->SetEnabled(false);
  timer_->SetInterval(500);
  timer_->OnTimer = [this](TObject* sender) { TimerEvent(sender); };
  // The pointed sprite follows the mouse while no button is held, too.
  Widget()->setMouseTracking(true);
}

TAnimeImage::~TAnimeImage()
{
  // The handler captures this, so it is stopped and dropped before the board is taken apart.
  timer_->SetEnabled(false);
  timer_->OnTimer = nullptr;
  TAnimeImage::Clear();
}

// The board takes the sprite over: Clear frees it. The returned index also gives the drawing
// order, later ones on top, and moves down when an earlier sprite is removed.
int TAnimeImage::AddSprite(TMovingImage* image)
{
  Sprites.push_back(image);
  return static_cast<int>(Sprites.size()) - 1;
}

void TAnimeImage::Notification(TComponent* component, bool removing)
{
  TImage::Notification(component, removing);
  if (!removing)
    return;
  for (auto it = Sprites.begin(); it != Sprites.end(); ++it)
    if (static_cast<TComponent*>(*it) == component) {
      // Only the pointer is dropped, as the component is already being removed. The erase
      // invalidates the iterator, hence the break.
      Sprites.erase(it);
      break;
    }
}

void TAnimeImage::Clear()
{
  // Tells a Render that is waiting in ProcessMessages to give up its frame.
  Rendering = false;
  std::vector<TMovingImage*> sprites;
  // Freeing a sprite can call Notification, which erases from Sprites; looping over a separate
  // list keeps the iteration valid.
  sprites.swap(Sprites);
  for (TMovingImage* s : sprites)
    s->Free();
  timer_->SetEnabled(false);
  commentLines_->Clear();
  comment_.clear();
  HoverIndex = -1;
  PrevHoverIndex = -1;
}

void TAnimeImage::Start()
{
  timer_->SetEnabled(true);
}

void TAnimeImage::TimerEvent(TObject*)
{
  try {
    Render();
  } catch (...) {
    // A frame that fails is simply not shown; the next tick draws again.
  }
}

bool TAnimeImage::IsRunning() const
{
  return timer_->Enabled();
}

void TAnimeImage::FitBitmap()
{
  if (Parent())
    bitmap_->SetSize(Parent()->ClientWidth(), Parent()->ClientHeight());
}

void TAnimeImage::SetComment(const AnsiString& text)
{
  comment_ = text;
  commentLines_->SetText(text);
}

void TAnimeImage::SetComPicture(const AnsiString& fileName)
{
  // An empty comPicture_ is what makes Render skip the picture; comBitmap_ may still hold old
  // pixels.
  if (!FileExists(fileName)) {
    comPicture_.clear();
    return;
  }
  comPicture_ = fileName;
  try {
    TPicture picture;
    picture.LoadFromFile(fileName);
    // The proportions are not kept: a 600 by 300 picture is halved in width only.
    comBitmap_->SetSize(300, 300);
    comBitmap_->Canvas()->StretchDraw(TRect(0, 0, 300, 300), picture.Graphic());
  } catch (...) {
    comPicture_.clear();
  }
}

// Composes a frame in bitmap_ and copies it to the shown picture only when complete. Rendering
// both bars nested calls and serves as a cancel flag: ProcessMessages may run Clear or SetHover,
// which reset it, and this frame then stops at its next test.
void TAnimeImage::Render()
{
  if (Rendering)
    return;
  Rendering = true;
  try {
    // A board without sprites still draws its background and comment.
    bool someEnabled = Sprites.empty();
    for (std::size_t i = 0; !someEnabled && i < Sprites.size(); ++i) {
      Application->ProcessMessages();
      // A newer frame was asked for meanwhile.
      if (!Rendering)
        return;
      // The messages just handled may have removed sprites, so the index is checked again.
      if (i < Sprites.size() && Sprites[i]->Enabled())
        someEnabled = true;
    }
    // With all sprites disabled, a running timer gets one last frame and is stopped; a stopped one
    // gets none.
    if (!someEnabled) {
      if (!timer_->Enabled()) {
        Rendering = false;
        return;
      }
      // The last frame of a game whose sprites have all gone.
      timer_->SetEnabled(false);
    }
    if (bitmap_->Empty())
      bitmap_->SetSize(Width(), Height());
    TCanvas* c = bitmap_->Canvas();
    const TRect client(0, 0, bitmap_->Width(), bitmap_->Height());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(backColor1_);
    c->FillRect(client);
    if (autoGradation_)
      PaintGradation(c, client, backColor1_, backColor2_, gradType_);
    int lineHeight = 0;
    if (showComment_) {
      c->Font()->SetName(commentFontName_);
      c->Font()->SetCharset(commentFontCharset_);
      c->Font()->SetSize(commentFontSize_ > 0 ? commentFontSize_ : 9);
      c->Font()->SetStyle(TFontStyles() << fsBold);
      c->Font()->SetColor(clBlack);
      c->Brush()->SetStyle(bsClear);
      lineHeight = c->TextHeight("T");
      // A negative commentLeft_ centres the first line, and the other lines start at the same x:
      // width 800 and text 200 give 300.
      int x = commentLeft_;
      if (x < 0 && commentLines_->Count() > 0)
        x = (bitmap_->Width() - c->TextWidth(commentLines_->Strings(0))) / 2;
      for (int i = 0; i < commentLines_->Count(); ++i)
        c->TextOut(x, commentTop_ + i * lineHeight, commentLines_->Strings(i));
      c->Brush()->SetStyle(bsSolid);
    }
    // The picture goes below the comment: top 20 and three lines of 15 give y = 65. With the
    // comment hidden, lineHeight is 0 and it sits at commentTop_.
    if (!comPicture_.empty())
      c->Draw(10, commentTop_ + commentLines_->Count() * lineHeight, comBitmap_.get());
    for (std::size_t i = 0; i < Sprites.size(); ++i) {
      TMovingImage* s = Sprites[i];
      const TGraphic* g = s->Picture()->Graphic();
      if (s->Enabled() && g && !g->Empty()) {
        if (s->Stretch() && s->Parent())
          c->StretchDraw(TRect(0, 0, s->Parent()->Width(), s->Parent()->Height()), g);
        else
          c->Draw(s->Left(), s->Top(), g);
      }
      Application->ProcessMessages();
      if (!Rendering)
        return;
    }
    Application->ProcessMessages();
    if (!Rendering)
      return;
    TBitmap* shown = Picture()->Bitmap();
    if (shown->Width() != bitmap_->Width() || shown->Height() != bitmap_->Height())
      shown->SetSize(bitmap_->Width(), bitmap_->Height());
    shown->Canvas()->Draw(0, 0, bitmap_.get());
    Invalidate();
  } catch (...) {
    // A frame that fails is not shown.
  }
  Rendering = false;
}

int TAnimeImage::SpriteIndexAt(int x, int y, bool pixelExact) const
{
  // Searched from the back, because the sprite drawn last lies on top.
  for (int i = static_cast<int>(Sprites.size()) - 1; i >= 0; --i) {
    TMovingImage* s = Sprites[static_cast<std::size_t>(i)];
    if (!s->Enabled() || !PtInRect(s->BoundsRect(), TPoint(x, y)))
      continue;
    // A pixel in the transparent colour lets the search go on to the sprite behind.
    if (pixelExact && s->Transparent()) {
      auto* bmp = dynamic_cast<TBitmap*>(s->Picture()->Graphic());
      if (bmp && !bmp->Empty() &&
          bmp->Canvas()->Pixels(x - s->Left(), y - s->Top()) == bmp->TransparentColor())
        continue;
    }
    return i;
  }
  return -1;
}

void TAnimeImage::SetHover(int index)
{
  if (index == HoverIndex)
    return;
  // Without this reset, a frame in progress would make the Render below return at once.
  Rendering = false;
  PrevHoverIndex = HoverIndex;
  HoverIndex = index;
  const int n = static_cast<int>(Sprites.size());
  // Sprites may have gone since the index was stored, so it is checked against the present count.
  if (PrevHoverIndex >= 0 && PrevHoverIndex < n)
    Sprites[static_cast<std::size_t>(PrevHoverIndex)]->SetPointed(false);
  if (HoverIndex >= 0 && HoverIndex < n)
    Sprites[static_cast<std::size_t>(HoverIndex)]->SetPointed(true);
  Render();
}

void TAnimeImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TImage::MouseDown(button, shift, x, y);
  if (button != mbLeft)
    return;
  // A press counts anywhere in the sprite's rectangle, transparent pixels included, unlike
  // pointing in MouseMove.
  const int i = SpriteIndexAt(x, y, false);
  if (i < 0)
    return;
  TMovingImage* s = Sprites[static_cast<std::size_t>(i)];
  // The handler gets board coordinates, not ones relative to the sprite.
  if (s->OnMouseDown)
    s->OnMouseDown(s, mbLeft, shift, x, y);
}

void TAnimeImage::MouseMove(TShiftState shift, int x, int y)
{
  TImage::MouseMove(shift, x, y);
  const int i = SpriteIndexAt(x, y, true);
  // Only the topmost hit is asked: one that cannot be pointed at also hides those behind it.
  if (i >= 0 && Sprites[static_cast<std::size_t>(i)]->CanPointed()) {
    SetCursor(Sprites[static_cast<std::size_t>(i)]->Cursor());
    SetHover(i);
  } else {
    SetCursor(crDefault);
    SetHover(-1);
  }
}
