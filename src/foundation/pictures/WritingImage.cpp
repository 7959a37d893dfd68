/*
 * Turns forwarded pen events into strokes and keeps a bitmap in step with them. While writing,
 * each accepted move adds a point and paints just the new segment; undo, redo, clearing, resizing
 * and a new back colour repaint everything from the stroke list. The calls run PenDown, PenMove,
 * PenUp, and moves or releases without a PenDown are ignored.
 */
#include "foundation/pictures/WritingImage.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"

#include <algorithm>

TWritingImage::TWritingImage(TWinControl* AOwner) : TImage(AOwner)
{
  SetEnabled(false);
  SetParent(AOwner);
  SetAlign(alClient);
  // Comes last because it takes the bitmap size from the control's size, which the alignment may
  // change.
  FitBitmapToSize();
}

void TWritingImage::FitBitmapToSize()
{
  TBitmap* b = Picture()->Bitmap();
  b->SetPixelFormat(pf24bit);
  b->SetSize(std::max(Width(), 1), std::max(Height(), 1));
  RedrawStrokes();
}

void TWritingImage::SetBackColor(TColor c)
{
  backColor_ = c;
  RedrawStrokes();
}

void TWritingImage::RedrawStrokes()
{
  TBitmap* b = Picture()->Bitmap();
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(backColor_);
  c->FillRect(TRect(0, 0, b->Width(), b->Height()));
  strokes_.Draw(c);
  Invalidate();
}

void TWritingImage::PenDown(int x, int y)
{
  writing_ = true;
  last_ = TPoint(x, y);
  Picture()->Bitmap()->Canvas()->MoveTo(x, y);
  strokes_.NewStrokeEx(last_, static_cast<int>(PenColor), PenWidth);
}

void TWritingImage::PenMove(int x, int y)
{
  if (!writing_)
    return;
  const TPoint p(x, y);
  // Moves of less than 5 from the last stored point are dropped, which thins out the points.
  if (PointDistance(strokes_.LastPoint(), p) < 5)
    return;
  strokes_.Add(p);
  TCanvas* c = Picture()->Bitmap()->Canvas();
  c->Pen()->SetColor(PenColor);
  c->Pen()->SetWidth(PenWidth);
  c->MoveTo(last_.x, last_.y);
  c->LineTo(x, y);
  last_ = p;
  Invalidate();
}

void TWritingImage::PenUp(int, int)
{
  if (!writing_)
    return;
  writing_ = false;
  strokes_.DropDotStroke();
}

void TWritingImage::Clear()
{
  strokes_.Clear();
  RedrawStrokes();
}

void TWritingImage::Undo()
{
  strokes_.Undo();
  RedrawStrokes();
}

void TWritingImage::Redo()
{
  strokes_.Redo();
  RedrawStrokes();
}

TRect TWritingImage::CopyWritingToBitmap(TBitmap* bitmap)
{
  const TRect r = strokes_.StrokeBounds();
  // Inverted bounds mean there is nothing to copy; the bitmap stays untouched.
  if (!bitmap || r.Right < r.Left || r.Bottom < r.Top)
    return r;
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(r.Width(), r.Height());
  bitmap->Canvas()->CopyRect(TRect(0, 0, r.Width(), r.Height()), Picture()->Bitmap()->Canvas(), r);
  bitmap->SetTransparent(true);
  return r;
}
