#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"

#include "GfxTestHelpers.h"
#include "support/Scaling.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <gtest/gtest.h>

TEST(Canvas, ShapesLeaveOutTheirRightAndBottomEdges)
{
  auto b = WhiteBitmap(12, 10);
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(clYellow);
  c->Rectangle(2, 2, 8, 6);
  EXPECT_EQ(Px(*b, 2, 2), clBlack);
  EXPECT_EQ(Px(*b, 7, 5), clBlack);
  EXPECT_EQ(Px(*b, 8, 5), clWhite);
  EXPECT_EQ(Px(*b, 7, 6), clWhite);
  EXPECT_EQ(Px(*b, 4, 4), clYellow);

  c->MoveTo(0, 9);
  c->LineTo(5, 9);
  EXPECT_EQ(Px(*b, 0, 9), clBlack);
  EXPECT_EQ(Px(*b, 4, 9), clBlack);
  EXPECT_EQ(Px(*b, 5, 9), clWhite);   // a line leaves out its last point
  EXPECT_EQ(c->PenPos(), Point(5, 9));

  c->Brush()->SetColor(clBlue);
  c->FrameRect(Rect(9, 0, 12, 3));
  EXPECT_EQ(Px(*b, 9, 0), clBlue);
  EXPECT_EQ(Px(*b, 11, 2), clBlue);
  EXPECT_EQ(Px(*b, 10, 1), clWhite);
  EXPECT_EQ(Px(*b, 12, 0), CLR_INVALID);
}

TEST(Canvas, ThinLinesAlongRowsAndColumnsCoverWhatALineCovers)
{
  // Such lines are filled as the pixels they cover: the same pixels as a one-pixel line that
  // leaves out its last point, in every direction, drawn straight on a bitmap or by a painter
  // moved as a control's cell is.
  struct Line {
    int x1, y1, x2, y2;
  } lines[] = {{2, 3, 15, 3}, {15, 5, 2, 5}, {4, 7, 4, 17}, {6, 17, 6, 7},
               {10, 8, 16, 14}, {17, 1, 18, 1}, {18, 2, 18, 3}};
  for (const QPoint offset : {QPoint(0, 0), QPoint(1, 2)}) {
    auto b = WhiteBitmap(20, 20);
    QImage expected(20, 20, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter q(&expected);
    QPen pen(Qt::red);
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    q.setPen(pen);
    q.translate(offset);
    QImage drawn(20, 20, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.translate(offset);
    TCanvas canvas;
    SetCanvasPainter(canvas, &painter);
    canvas.Pen()->SetColor(clRed);
    for (const Line& l : lines) {
      q.drawLine(l.x1, l.y1, l.x2, l.y2);
      canvas.MoveTo(l.x1, l.y1);
      canvas.LineTo(l.x2, l.y2);
      EXPECT_EQ(canvas.PenPos(), Point(l.x2, l.y2));
      if (offset.isNull()) {
        b->Canvas()->Pen()->SetColor(clRed);
        b->Canvas()->MoveTo(l.x1, l.y1);
        b->Canvas()->LineTo(l.x2, l.y2);
      }
    }
    SetCanvasPainter(canvas, nullptr);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool red = expected.pixel(x, y) == qRgb(255, 0, 0);
        EXPECT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        if (offset.isNull()) {
          EXPECT_EQ(Px(*b, x, y), red ? clRed : clWhite) << x << "," << y;
        }
      }
  }
}

TEST(Canvas, PenModesAndDottedGaps)
{
  auto b = WhiteBitmap(20, 4);
  TCanvas* c = b->Canvas();
  c->Pen()->SetMode(pmNot);
  c->MoveTo(0, 0);
  c->LineTo(10, 0);
  EXPECT_EQ(Px(*b, 3, 0), clBlack);
  c->MoveTo(0, 0);
  c->LineTo(10, 0);
  EXPECT_EQ(Px(*b, 3, 0), clWhite);   // inverted twice

  // Gaps of a dotted pen take the brush colour while the brush is solid, and stay as they were
  // with a clear brush.
  c->Pen()->SetMode(pmCopy);
  c->Pen()->SetStyle(psDot);
  c->Brush()->SetColor(clRed);
  c->MoveTo(0, 2);
  c->LineTo(20, 2);
  EXPECT_EQ(Px(*b, 0, 2), clBlack);
  EXPECT_EQ(Px(*b, 4, 2), clRed);
  c->Brush()->SetStyle(bsClear);
  c->MoveTo(0, 3);
  c->LineTo(20, 3);
  EXPECT_EQ(Px(*b, 0, 3), clBlack);
  EXPECT_EQ(Px(*b, 4, 3), clWhite);
}

TEST(Canvas, FocusRectangleDrawnTwiceVanishes)
{
  auto b = WhiteBitmap(10, 10);
  const std::string before = b->SaveToBytes();
  b->Canvas()->DrawFocusRect(Rect(1, 1, 9, 9));
  EXPECT_NE(b->SaveToBytes(), before);
  EXPECT_EQ(Px(*b, 1, 1), clBlack);
  b->Canvas()->DrawFocusRect(Rect(1, 1, 9, 9));
  EXPECT_EQ(b->SaveToBytes(), before);
}

TEST(Canvas, DrawStretchMirrorAndCopy)
{
  auto src = WhiteBitmap(2, 1);
  src->Canvas()->SetPixels(0, 0, clRed);
  src->Canvas()->SetPixels(1, 0, clBlue);

  auto dst = WhiteBitmap(6, 2);
  TCanvas* c = dst->Canvas();
  c->Draw(0, 0, src.get());
  EXPECT_EQ(Px(*dst, 0, 0), clRed);
  EXPECT_EQ(Px(*dst, 1, 0), clBlue);
  c->StretchDraw(Rect(6, 0, 2, 2), src.get());   // right before left: mirrored
  EXPECT_EQ(Px(*dst, 2, 1), clBlue);
  EXPECT_EQ(Px(*dst, 3, 1), clBlue);
  EXPECT_EQ(Px(*dst, 4, 0), clRed);
  EXPECT_EQ(Px(*dst, 5, 1), clRed);

  auto copy = WhiteBitmap(2, 2);
  copy->Canvas()->CopyRect(Rect(0, 0, 2, 2), c, Rect(0, 0, 2, 2));
  EXPECT_EQ(Px(*copy, 1, 0), clBlue);
  EXPECT_EQ(Px(*copy, 0, 1), clWhite);
  copy->Canvas()->SetCopyMode(cmDstInvert);
  copy->Canvas()->CopyRect(Rect(0, 0, 1, 2), c, Rect(0, 0, 1, 2));
  EXPECT_EQ(Px(*copy, 0, 1), clBlack);
  EXPECT_EQ(Px(*copy, 1, 0), clBlue);
}

TEST(Canvas, TransparentBitmapsLeaveOutTheirKeyColour)
{
  auto src = WhiteBitmap(3, 3);
  src->Canvas()->SetPixels(1, 1, clGreen);
  EXPECT_EQ(src->TransparentColor(), clWhite);   // the bottom-left pixel
  src->SetTransparent(true);
  auto dst = WhiteBitmap(3, 3);
  dst->Canvas()->Brush()->SetColor(clNavy);
  dst->Canvas()->FillRect(Rect(0, 0, 3, 3));
  dst->Canvas()->Draw(0, 0, src.get());
  EXPECT_EQ(Px(*dst, 0, 0), clNavy);
  EXPECT_EQ(Px(*dst, 1, 1), clGreen);

  src->SetTransparentColor(clGreen);
  EXPECT_EQ(src->TransparentMode(), tmFixed);
  dst->Canvas()->Draw(0, 0, src.get());
  EXPECT_EQ(Px(*dst, 0, 0), clWhite);
  EXPECT_EQ(Px(*dst, 1, 1), clGreen);   // left as it was
}

TEST(Canvas, TextRectClipsAndFillsItsBox)
{
  auto b = WhiteBitmap(60, 30);
  TCanvas* c = b->Canvas();
  c->Font()->SetSize(16);
  c->Brush()->SetColor(clAqua);
  c->TextRect(Rect(0, 0, 10, 30), 0, 0, "ああああ");
  EXPECT_EQ(Px(*b, 9, 29), clAqua);
  for (int y = 0; y < 30; ++y)
    for (int x = 10; x < 60; ++x)
      ASSERT_EQ(Px(*b, x, y), clWhite) << x << "," << y;
}

TEST(Canvas, DrawTextMeasuresWrappedLines)
{
  auto b = WhiteBitmap(10, 10);
  TCanvas* c = b->Canvas();
  TRect one = Rect(0, 0, 1000, 0);
  int h1 = DrawText(c->Handle(), "あいう えお かきく", -1, &one, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h1, c->TextHeight("あ"));
  EXPECT_EQ(one.Width(), c->TextWidth("あいう えお かきく"));
  TRect narrow = Rect(0, 0, c->TextWidth("あいう "), 0);
  int h3 = DrawText(c->Handle(), "あいう えお かきく", -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h3, 3 * h1);
  EXPECT_EQ(narrow.Bottom, h3);
}

TEST(Canvas, WrappedTextBreaksInsideAWordOnlyWhenItIsWiderThanTheLine)
{
  // A long name without blanks and Japanese text without blanks (ソ and 表 end in the byte 0x5C):
  // each line stays within the rectangle, measured and drawn. Words still break between them.
  AnsiString name, japanese;
  for (int i = 0; i < 20; ++i) {
    name += "ABCDEFGHIJ";
    japanese += "ソ表示テスト";
  }
  auto b = WhiteBitmap(600, 400);
  TCanvas* c = b->Canvas();
  const int lineHeight = c->TextHeight("A");
  for (const AnsiString& text : {name, japanese}) {
    TRect r = Rect(0, 0, 100, 0);
    const int h = DrawText(c->Handle(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(r.Width(), 100);
    EXPECT_GE(r.Width(), 100 - c->TextWidth("表"));
    EXPECT_GE(h, lineHeight * (c->TextWidth(text) / 100));
    EXPECT_EQ(h % lineHeight, 0);
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 600, 400));
    TRect box = Rect(0, 0, 100, 400);
    DrawText(c->Handle(), text, -1, &box, DT_WORDBREAK | DT_NOCLIP);
    int inkRight = -1, inkBottom = -1;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 600; ++x)
        if (Px(*b, x, y) != clWhite) {
          inkRight = std::max(inkRight, x);
          inkBottom = std::max(inkBottom, y);
        }
    EXPECT_LT(inkRight, 100);
    EXPECT_GT(inkBottom, lineHeight);
  }
  TRect words = Rect(0, 0, c->TextWidth("word word"), 0);
  EXPECT_EQ(DrawText(c->Handle(), "word word word", -1, &words, DT_CALCRECT | DT_WORDBREAK), 2 * lineHeight);
  EXPECT_EQ(words.Width(), c->TextWidth("word word"));
  // Access-key marks take no room: "&&" is one "&".
  TRect marked = Rect(0, 0, c->TextWidth("&a&b"), 0);
  EXPECT_EQ(DrawText(c->Handle(), "&&a&&b", -1, &marked, DT_CALCRECT | DT_WORDBREAK), lineHeight);
}

TEST(Canvas, TextLinesBreakAtCarriageReturnsAndLineFeedsAlike)
{
  auto b = WhiteBitmap(300, 200);
  TCanvas* c = b->Canvas();
  const int lineHeight = c->TextHeight("W");
  // Three lines each: two carriage returns (as a message names a file and asks on a line below),
  // two line feeds, two pairs, one of each; measured with and without word breaks.
  for (const char* text : {"WW\r\rWW", "WW\n\nWW", "WW\r\n\r\nWW", "WW\rWW\nWW"}) {
    for (unsigned wrap : {0u, static_cast<unsigned>(DT_WORDBREAK)}) {
      TRect r = Rect(0, 0, 300, 0);
      EXPECT_EQ(DrawText(c->Handle(), text, -1, &r, DT_CALCRECT | wrap), 3 * lineHeight) << text;
      EXPECT_LT(r.Width(), c->TextWidth("WWW")) << text;
    }
    // Drawn: the lines stand one under the other, none beside the first.
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 300, 200));
    TRect box = Rect(0, 0, 300, 200);
    DrawText(c->Handle(), text, -1, &box, DT_WORDBREAK);
    int inkRight = -1, inkBottom = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (Px(*b, x, y) != clWhite) {
          inkRight = std::max(inkRight, x);
          inkBottom = std::max(inkBottom, y);
        }
    EXPECT_LT(inkRight, c->TextWidth("WWW")) << text;
    EXPECT_GT(inkBottom, 2 * lineHeight) << text;
  }
}

TEST(Canvas, WrappingTakesTimeInStepWithTheText)
{
  // A name without a blank, measured in a rectangle a character wide (one character a line) and
  // in a wider one: each line is found once, not by looking at the rest of the name again.
  auto b = WhiteBitmap(10, 10);
  TCanvas* c = b->Canvas();
  const int lineHeight = c->TextHeight("n");
  for (int width : {4, 200}) {
    SCOPED_TRACE(width);
    auto measure = [c, width](int length) {
      return [c, width, length] {
        TRect r = Rect(0, 0, width, 0);
        DrawText(c->Handle(), AnsiString(static_cast<std::size_t>(length), 'n'), -1, &r,
                 DT_CALCRECT | DT_WORDBREAK);
      };
    };
    const TScalingRuns runs = FastestRuns(measure(1024), measure(1024 * kScalingStep), 3);
    EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  }
  TRect r = Rect(0, 0, 4, 0);
  EXPECT_EQ(DrawText(c->Handle(), AnsiString(300, 'n'), -1, &r, DT_CALCRECT | DT_WORDBREAK),
            300 * lineHeight);
}

TEST(Canvas, DrawsThroughAWidgetsPainter)
{
  // The widget layer hands its painter to a canvas while it paints.
  QImage surface(8, 8, QImage::Format_RGB32);
  surface.fill(Qt::white);
  QPainter painter(&surface);
  TCanvas c;
  EXPECT_FALSE(c.HandleAllocated());
  SetCanvasPainter(c, &painter);
  EXPECT_TRUE(c.HandleAllocated());
  c.Brush()->SetColor(clRed);
  c.FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(c.ClipRect(), Rect(0, 0, 8, 8));
  SetCanvasPainter(c, nullptr);
  painter.end();
  EXPECT_EQ(surface.pixel(3, 3), qRgb(255, 0, 0));
  EXPECT_EQ(surface.pixel(4, 4), qRgb(255, 255, 255));
}

TEST(Bitmap, ScanLinesAreWindowsRowsFromTheTop)
{
  auto b = WhiteBitmap(2, 2);
  b->Canvas()->SetPixels(0, 0, RGB(1, 2, 3));
  auto* top = static_cast<const std::uint8_t*>(b->ScanLine(0));
  EXPECT_EQ(top[0], 3);   // blue, green, red
  EXPECT_EQ(top[1], 2);
  EXPECT_EQ(top[2], 1);
  EXPECT_THROW(b->ScanLine(2), EInvalidGraphicOperation);

  b->SetPixelFormat(pf32bit);
  auto* quad = static_cast<const TRGBQuad*>(b->ScanLine(0));
  EXPECT_EQ(quad[0].rgbRed, 1);
  EXPECT_EQ(quad[0].rgbBlue, 3);
  EXPECT_EQ(quad[1].rgbGreen, 255);
}

TEST(Bitmap, ResizingKeepsTheTopLeftAndAddsWhite)
{
  auto b = WhiteBitmap(2, 2);
  b->Canvas()->Brush()->SetColor(clRed);
  b->Canvas()->FillRect(Rect(0, 0, 2, 2));
  b->SetSize(4, 3);
  EXPECT_EQ(Px(*b, 1, 1), clRed);
  EXPECT_EQ(Px(*b, 3, 2), clWhite);
  EXPECT_EQ(b->TransparentColor(), clWhite);
  b->SetWidth(1);
  EXPECT_EQ(b->Width(), 1);
  EXPECT_EQ(Px(*b, 0, 0), clRed);
  b->SetSize(0, 0);
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(b->SaveToBytes(), "");

  TBitmap copy;
  auto src = WhiteBitmap(3, 1, pf8bit);
  copy.Assign(*src);
  EXPECT_EQ(copy.PixelFormat(), pf8bit);
  copy.Canvas()->SetPixels(0, 0, clBlack);
  EXPECT_EQ(Px(*src, 0, 0), clWhite);   // the copy is its own
}

TEST(Canvas, PlgBltTurnsAQuarter)
{
  auto src = WhiteBitmap(3, 2);
  src->Canvas()->SetPixels(0, 0, clRed);
  src->Canvas()->SetPixels(2, 0, clBlue);
  auto dst = WhiteBitmap(4, 4);
  // Upper-left to (2,0), upper-right to (2,3), lower-left to (0,0): a quarter turn clockwise.
  const TPoint corners[3] = {{2, 0}, {2, 3}, {0, 0}};
  EXPECT_TRUE(PlgBlt(dst->Canvas()->Handle(), corners, src->Canvas()->Handle(), 0, 0, 3, 2));
  EXPECT_EQ(Px(*dst, 1, 0), clRed);
  EXPECT_EQ(Px(*dst, 1, 2), clBlue);
  EXPECT_EQ(Px(*dst, 0, 1), clWhite);
  EXPECT_EQ(Px(*dst, 3, 3), clWhite);
}
