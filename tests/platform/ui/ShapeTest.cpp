// The shape control draws its figure with its own pen and brush, all of a wide pen inside it.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PenBrush.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Renders the control through QWidget::grab(), which paints into a pixmap even though these forms
// are never shown. Each call paints afresh, so a change to pen, brush or shape shows only in an
// image grabbed after it.
QImage Grab(TControl* c)
{
  return c->Widget()->grab().toImage();
}

}  // namespace

TEST(Shape, RectangleWithAWidePenKeepsTheOutlineInside)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* s = new TShape(form.get());
  s->SetParent(form.get());
  s->SetBounds(0, 0, 20, 12);
  EXPECT_EQ(s->Shape(), stRectangle);
  s->Pen()->SetColor(clRed);
  s->Pen()->SetWidth(2);
  s->Brush()->SetColor(clLime);
  const QImage img = Grab(s);
  // The pixmap is sized in device pixels, so a scale factor other than 1 would shift the
  // coordinates below.
  ASSERT_EQ(img.width(), 20);
  const QColor red(255, 0, 0), lime(0, 255, 0);
  // The pen of 2 covers columns 0-1 and 18-19 of 20, leaving 2 to 17 to the brush.
  for (int x : {0, 1, 18, 19})
    EXPECT_EQ(img.pixelColor(x, 6), red) << "column " << x;
  for (int y : {0, 1, 10, 11})
    EXPECT_EQ(img.pixelColor(10, y), red) << "row " << y;
  EXPECT_EQ(img.pixelColor(10, 6), lime);
  EXPECT_EQ(img.pixelColor(2, 6), lime);
  EXPECT_EQ(img.pixelColor(17, 6), lime);
}

TEST(Shape, SquareKindsAreCentredAndChangesRepaint)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* s = new TShape(form.get());
  s->SetParent(form.get());
  s->SetBounds(0, 0, 30, 10);
  struct Case {
    TShapeType shape;
    int pen;
    // Expected inset per side is half the pen in whole pixels: 0 for 1, 1 for 3. Square and circle
    // take the shorter side, 10, and start at (30 - 10) / 2 = 10.
    TRect rect;
  } cases[] = {
    {stRectangle, 1, TRect(0, 0, 30, 10)},
    {stRectangle, 3, TRect(1, 1, 29, 9)},
    {stSquare, 1, TRect(10, 0, 20, 10)},
    {stCircle, 1, TRect(10, 0, 20, 10)},
  };
  for (const Case& c : cases) {
    s->SetShape(c.shape);
    s->Pen()->SetWidth(c.pen);
    EXPECT_EQ(s->ShapeRect(), c.rect) << c.shape << " pen " << c.pen;
  }
  // A clear brush leaves the inside to what lies below; a solid one fills it.
  s->SetShape(stSquare);
  s->Pen()->SetWidth(1);
  s->Pen()->SetColor(clBlack);
  s->Brush()->SetColor(clBlue);
  EXPECT_EQ(Grab(s).pixelColor(15, 5), QColor(0, 0, 255));
  EXPECT_NE(Grab(s).pixelColor(3, 5), QColor(0, 0, 255));  // beside the square
  EXPECT_EQ(Grab(s).pixelColor(10, 5), QColor(0, 0, 0));    // its outline
  s->Brush()->SetStyle(bsClear);
  EXPECT_NE(Grab(s).pixelColor(15, 5), QColor(0, 0, 255));
}

TEST(Image, AnEmptyImageDrawsOnABitmapOfItsOwnSize)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* image = new TImage(form.get());
  image->SetBounds(0, 0, 14, 10);
  TCanvas* c = image->Canvas();
  c->Brush()->SetColor(clRed);
  c->FillRect(TRect(2, 2, 6, 6));
  // Canvas() must give the same drawing surface again. FillRect excludes its right and bottom
  // edges, so (5, 5) is the last red pixel.
  EXPECT_EQ(clRed, image->Canvas()->Pixels(3, 3));
  EXPECT_EQ(clRed, image->Canvas()->Pixels(5, 5));
  EXPECT_NE(clRed, image->Canvas()->Pixels(13, 9));
}
