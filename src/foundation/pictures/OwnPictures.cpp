/*
 * Paints small pictures from rectangles, ovals, polygons and lines given in units of a 16 x 16
 * grid. PaintOwnPicture wraps the caller's canvas in a Grid, which turns units into pixels and
 * sets pen and brush, and a switch then issues the shapes of the chosen picture. Shapes are
 * painted in order and later ones cover earlier ones, so the order of calls within a case is part
 * of the picture. Pictures that differ in state or colour share a helper or a case.
 */
#include "foundation/pictures/OwnPictures.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/PenBrush.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Drawing on the 16-unit grid, each unit K pixels.
class Grid {
public:
  // Integer division gives whole pixels per unit: 16 gives 1, 32 gives 2. A size below 16 still
  // uses 1, so the picture then reaches past that size.
  Grid(TCanvas* canvas, int size) : c_(canvas), k_(size >= 16 ? size / 16 : 1) {}

  // A filled rectangle, right and bottom exclusive.
  void Fill(int x1, int y1, int x2, int y2, TColor color)
  {
    c_->Brush()->SetStyle(bsSolid);
    c_->Brush()->SetColor(color);
    c_->FillRect(TRect(x1 * k_, y1 * k_, x2 * k_, y2 * k_));
  }
  // A rectangle with a one-unit outline.
  void Box(int x1, int y1, int x2, int y2, TColor fill, TColor line)
  {
    // The whole area is painted in the line colour and then all but a one-unit border in the fill
    // colour. At 2 pixels per unit, Box(1, 1, 11, 15) covers pixels 2 to 22 across and its inside
    // 4 to 20.
    Fill(x1, y1, x2, y2, line);
    Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
  }
  void Oval(int x1, int y1, int x2, int y2, TColor fill, TColor line)
  {
    // The bounds are scaled without the half-unit shift that Scaled gives to points, so an oval
    // fits the same unit edges as a Box.
    Style(fill, line, 1);
    c_->Ellipse(x1 * k_, y1 * k_, x2 * k_, y2 * k_);
  }
  void Ring(int x1, int y1, int x2, int y2, TColor line, int width = 1)
  {
    // With clNone the brush is clear, so whatever was painted inside the ring stays visible.
    Style(clNone, line, width);
    c_->Ellipse(x1 * k_, y1 * k_, x2 * k_, y2 * k_);
  }
  void Poly(std::initializer_list<TPoint> points, TColor fill, TColor line)
  {
    Style(fill, line, 1);
    c_->Polygon(Scaled(points));
  }
  void Line(std::initializer_list<TPoint> points, TColor color, int width = 1)
  {
    Style(clNone, color, width);
    c_->Polyline(Scaled(points));
  }

private:
  // Pen and brush belong to the canvas and keep their last settings, so both are set anew before
  // an outlined shape. Fill changes the brush alone.
  void Style(TColor fill, TColor line, int width)
  {
    c_->Pen()->SetStyle(psSolid);
    c_->Pen()->SetColor(line);
    c_->Pen()->SetWidth(width * k_);
    c_->Brush()->SetStyle(fill == clNone ? bsClear : bsSolid);
    // clNone stands for no filling here and must not reach the brush as a colour.
    if (fill != clNone)
      c_->Brush()->SetColor(fill);
  }
  std::vector<TPoint> Scaled(std::initializer_list<TPoint> points) const
  {
    // Points are moved towards the middle of their unit: at 2 pixels per unit, 5 becomes 5 * 2 + 1
    // = 11. At 1 pixel per unit k_ / 2 is 0 and nothing moves.
    std::vector<TPoint> out;
    for (const TPoint& p : points)
      out.emplace_back(p.x * k_ + k_ / 2, p.y * k_ + k_ / 2);
    return out;
  }
  TCanvas* c_;
  int k_;
};

// The grade must be 1 to 5, because grade - 1 indexes the colours. For grade 3 the first three
// bars are teal and the other two white with a grey outline.
void Grade(Grid& g, int grade)
{
  // Five rising bars; as many filled as the grade, in the grade's colour. The bottom row stays
  // clear, so that a copy whose bottom-left pixel names its transparent colour keeps its bars.
  static const TColor colors[5] = {clRed, clOlive, clTeal, clBlue, clGreen};
  for (int i = 0; i < 5; ++i) {
    const int x = i * 3;
    // Bars start every 3 units but are 4 wide, so neighbours share a column and the later bar
    // paints it. The tops are 11, 8, 5, 2 and 0; the last would come to -1 and is held at the
    // canvas edge.
    const int top = std::max(0, 11 - 3 * i);
    g.Box(x, top, x + 4, 15, i < grade ? colors[grade - 1] : clWhite,
          i < grade ? colors[grade - 1] : clGray);
  }
}

// The two flags work independently: home picks navy over green, and read turns the solid disc into
// a white one with a tick in the same colour.
void ReadState(Grid& g, bool read, bool home)
{
  const TColor line = home ? clNavy : clGreen;
  g.Oval(3, 3, 13, 13, read ? clWhite : line, line);
  if (read)
    g.Line({{5, 8}, {7, 11}, {12, 4}}, line);
}

// The outline common to the closed and the open folder; the step from (6, 3) to (7, 5) forms the
// tab.
void Folder(Grid& g, TColor fill, TColor line)
{
  g.Poly({{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 14}, {1, 14}}, fill, line);
}

}  // namespace

void PaintOwnPicture(OwnPicture Picture, TCanvas* Canvas, int Size)
{
  if (!Canvas)
    return;
  Grid g(Canvas, Size);
  // There is no default branch, so a value without a case paints nothing; a new picture needs its
  // own case here.
  switch (Picture) {
  case OwnPicture::None:
    break;
  case OwnPicture::Dictation:
    g.Box(1, 1, 11, 15, clWhite, clBlack);
    g.Fill(3, 4, 9, 5, clGray);
    g.Fill(3, 7, 9, 8, clGray);
    g.Fill(3, 10, 7, 11, clGray);
    // The two polygons share the edge from (7, 9) to (9, 11), which joins the pencil's tip to its
    // shaft; both lie over the sheet.
    g.Poly({{13, 3}, {15, 5}, {9, 11}, {7, 9}}, clYellow, clBlack);
    g.Poly({{7, 9}, {9, 11}, {6, 12}}, clMaroon, clBlack);
    break;
  case OwnPicture::Translation:
    g.Box(1, 1, 9, 9, clRed, clMaroon);
    g.Fill(3, 4, 7, 5, clWhite);
    // Painted second, so it covers the corner from 7 to 9 where the two cards overlap.
    g.Box(7, 7, 15, 15, clBlue, clNavy);
    g.Fill(9, 10, 13, 11, clWhite);
    g.Fill(9, 12, 12, 13, clWhite);
    break;
  case OwnPicture::PictureWord:
    g.Box(1, 1, 15, 11, clAqua, clBlack);
    g.Poly({{2, 9}, {6, 5}, {9, 8}, {11, 6}, {13, 9}}, clGreen, clGreen);
    g.Oval(10, 2, 13, 5, clYellow, clOlive);
    g.Fill(3, 13, 13, 15, clNavy);
    break;
  case OwnPicture::Cloze:
    g.Fill(1, 4, 6, 5, clBlack);
    g.Box(7, 2, 12, 7, clYellow, clRed);
    g.Fill(13, 4, 15, 5, clBlack);
    g.Fill(1, 10, 15, 11, clBlack);
    g.Fill(1, 13, 10, 14, clBlack);
    break;
  case OwnPicture::ListenWrite:
    g.Oval(1, 1, 8, 10, clYellow, clOlive);
    // Line and fill have the same colour, which makes the inner oval a plain spot without a
    // visible outline.
    g.Oval(3, 3, 6, 7, clOlive, clOlive);
    g.Box(9, 9, 15, 14, clWhite, clRed);
    g.Fill(1, 13, 8, 14, clBlack);
    break;
  case OwnPicture::PagePlay:
    g.Box(2, 1, 13, 15, clWhite, clBlack);
    g.Poly({{5, 4}, {10, 8}, {5, 12}}, clLime, clGreen);
    break;
  case OwnPicture::FlashCard:
    g.Box(1, 4, 13, 14, clWhite, clNavy);
    g.Fill(3, 10, 9, 11, clNavy);
    g.Poly({{10, 0}, {6, 7}, {9, 7}, {7, 13}, {14, 5}, {11, 5}, {13, 0}}, clYellow, clOlive);
    break;
  case OwnPicture::KarutaReading:
    g.Box(1, 2, 8, 14, clWhite, clMaroon);
    g.Fill(3, 5, 6, 7, clRed);
    g.Line({{10, 5}, {11, 8}, {10, 11}}, clNavy);
    g.Line({{12, 3}, {14, 8}, {12, 13}}, clNavy);
    break;
  case OwnPicture::Karuta:
    // The cards take columns 0 to 6, 5 to 11 and 10 to 16, so each later card covers one column of
    // the card before it. Right edges are exclusive, so 16 ends exactly at the canvas edge.
    g.Box(0, 5, 6, 13, clWhite, clMaroon);
    g.Box(5, 2, 11, 10, clWhite, clMaroon);
    g.Box(10, 7, 16, 15, clWhite, clMaroon);
    g.Fill(2, 8, 4, 10, clRed);
    g.Fill(7, 5, 9, 7, clRed);
    g.Fill(12, 10, 14, 12, clRed);
    break;
  case OwnPicture::Versus:
    g.Oval(1, 1, 6, 6, clBlue, clNavy);
    g.Box(0, 7, 7, 15, clBlue, clNavy);
    g.Oval(10, 1, 15, 6, clRed, clMaroon);
    g.Box(9, 7, 16, 15, clRed, clMaroon);
    // Fills the gap the two bodies leave between columns 7 and 9.
    g.Fill(7, 5, 9, 11, clYellow);
    break;
  case OwnPicture::WordOrder:
    g.Box(1, 10, 7, 15, clYellow, clBlack);
    g.Box(5, 6, 11, 11, clLime, clBlack);
    g.Box(9, 1, 15, 7, clAqua, clBlack);
    break;
  case OwnPicture::ClozeGrammar:
    g.Fill(0, 7, 4, 9, clBlack);
    g.Box(5, 3, 11, 13, clWhite, clBlue);
    g.Fill(6, 10, 10, 11, clBlue);
    g.Fill(12, 7, 16, 9, clBlack);
    break;
  case OwnPicture::ClozeQuestion:
    g.Box(2, 1, 14, 15, clWhite, clBlue);
    g.Line({{5, 5}, {6, 3}, {10, 3}, {11, 5}, {11, 6}, {8, 8}, {8, 10}}, clRed);
    // The dot stands apart from the hook, which ends at row 10.
    g.Fill(7, 11, 10, 13, clRed);
    break;
  case OwnPicture::Shooting:
    g.Ring(2, 2, 14, 14, clRed);
    // The four arms run in from the canvas edges and stop 2 units short of the centre dot: the
    // upper one ends at 5, the dot starts at 7.
    g.Fill(7, 0, 9, 5, clRed);
    g.Fill(7, 11, 9, 16, clRed);
    g.Fill(0, 7, 5, 9, clRed);
    g.Fill(11, 7, 16, 9, clRed);
    g.Fill(7, 7, 9, 9, clBlack);
    break;
  case OwnPicture::Game:
    // The discs go from large to small, since each covers the middle of the one before.
    g.Oval(1, 1, 15, 15, clRed, clMaroon);
    g.Oval(4, 4, 12, 12, clWhite, clWhite);
    g.Oval(6, 6, 10, 10, clRed, clRed);
    break;
  case OwnPicture::PhrasedReading:
    g.Fill(1, 3, 15, 4, clBlack);
    g.Fill(1, 7, 15, 8, clBlack);
    g.Fill(1, 11, 11, 12, clBlack);
    g.Line({{6, 1}, {4, 6}}, clRed);
    g.Line({{11, 5}, {9, 10}}, clRed);
    g.Line({{7, 9}, {5, 14}}, clRed);
    break;
  case OwnPicture::Reading:
    // Both pages use the edge from (8, 5) to (8, 14), which becomes the book's spine.
    g.Poly({{1, 3}, {8, 5}, {8, 14}, {1, 12}}, clWhite, clNavy);
    g.Poly({{15, 3}, {8, 5}, {8, 14}, {15, 12}}, clWhite, clNavy);
    g.Line({{3, 6}, {6, 7}}, clGray);
    g.Line({{3, 9}, {6, 10}}, clGray);
    g.Line({{10, 7}, {13, 6}}, clGray);
    g.Line({{10, 10}, {13, 9}}, clGray);
    break;
  case OwnPicture::FallingGame:
    // Four cards of 7 units at 1 and 8 adjoin without a gap; the spot at offset 3 is the exact
    // middle of 7.
    for (int y : {1, 8})
      for (int x : {1, 8}) {
        g.Box(x, y, x + 7, y + 7, clNavy, clBlack);
        g.Fill(x + 3, y + 3, x + 4, y + 4, clYellow);
      }
    break;
  case OwnPicture::RepeatAfter:
    g.Ring(2, 3, 14, 15, clGreen, 2);
    g.Poly({{9, 0}, {14, 3}, {9, 6}}, clLime, clGreen);
    break;
  case OwnPicture::SlotMachine:
    g.Box(0, 2, 16, 14, clMaroon, clBlack);
    g.Box(2, 4, 6, 12, clWhite, clBlack);
    g.Box(6, 4, 10, 12, clWhite, clBlack);
    g.Box(10, 4, 14, 12, clWhite, clBlack);
    // Each symbol spans the inside width of its reel: a reel from 2 to 6 with its outline leaves 3
    // to 5.
    g.Fill(3, 7, 5, 9, clRed);
    g.Fill(7, 7, 9, 9, clBlue);
    g.Fill(11, 7, 13, 9, clGreen);
    break;
  case OwnPicture::Speed:
    g.Box(1, 1, 8, 8, clAqua, clNavy);
    g.Box(8, 1, 15, 8, clLime, clGreen);
    g.Box(1, 8, 8, 15, clYellow, clOlive);
    g.Box(8, 8, 15, 15, clSilver, clGray);
    break;
  case OwnPicture::Shadowing:
  // Both variants use the same shapes and differ in colours alone. The shadow is painted first, so
  // that the figure covers it where they meet.
  case OwnPicture::ShadowingLight: {
    const bool light = Picture == OwnPicture::ShadowingLight;
    const TColor shade = light ? clSilver : clGray;
    const TColor figure = light ? clBlue : clNavy;
    g.Oval(8, 2, 13, 7, shade, shade);
    g.Poly({{7, 15}, {8, 8}, {13, 8}, {14, 15}}, shade, shade);
    g.Oval(2, 1, 7, 6, figure, figure);
    g.Poly({{1, 15}, {2, 7}, {7, 7}, {8, 15}}, figure, figure);
    break;
  }
  case OwnPicture::LightExercise:
    g.Poly({{8, 3}, {13, 8}, {8, 13}, {3, 8}}, clAqua, clTeal);
    break;
  case OwnPicture::RecentTitle:
    g.Box(1, 1, 11, 15, clWhite, clBlack);
    g.Fill(3, 4, 9, 5, clGray);
    g.Fill(3, 7, 7, 8, clGray);
    g.Oval(7, 7, 16, 16, clYellow, clBlack);
    // The hands meet in the middle of the dial: at 2 pixels per unit, 11 becomes 23, and the oval
    // runs from 14 to 32.
    g.Line({{11, 9}, {11, 11}, {13, 11}}, clBlack);
    break;
  case OwnPicture::Grade1:
    Grade(g, 1);
    break;
  case OwnPicture::Grade2:
    Grade(g, 2);
    break;
  case OwnPicture::Grade3:
    Grade(g, 3);
    break;
  case OwnPicture::Grade4:
    Grade(g, 4);
    break;
  case OwnPicture::Grade5:
    Grade(g, 5);
    break;
  case OwnPicture::Marker:
    g.Fill(3, 1, 5, 16, clBlack);
    g.Poly({{5, 1}, {14, 4}, {5, 8}}, clRed, clMaroon);
    break;
  case OwnPicture::RecordOn:
    g.Oval(2, 2, 14, 14, clRed, clMaroon);
    g.Fill(5, 5, 7, 7, clWhite);
    break;
  case OwnPicture::RecordOff:
    g.Oval(2, 2, 14, 14, clMaroon, clBlack);
    break;
  case OwnPicture::UnreadHome:
    ReadState(g, false, true);
    break;
  case OwnPicture::UnreadElsewhere:
    ReadState(g, false, false);
    break;
  case OwnPicture::ReadHome:
    ReadState(g, true, true);
    break;
  case OwnPicture::ReadElsewhere:
    ReadState(g, true, false);
    break;
  case OwnPicture::Unmarked:
    g.Oval(4, 4, 12, 12, clWhite, clGray);
    break;
  case OwnPicture::Marked:
    g.Oval(4, 4, 12, 12, clLime, clGreen);
    break;
  case OwnPicture::EmptyFolder:
    Folder(g, clWhite, clGray);
    break;
  case OwnPicture::EmptyFolderOpen:
    Folder(g, clWhite, clGray);
    // The front flap goes over the outline that Folder has just painted.
    g.Poly({{1, 14}, {4, 8}, {16, 8}, {14, 14}}, clSilver, clGray);
    break;
  case OwnPicture::CDRack:
    g.Fill(0, 1, 1, 13, clMaroon);
    g.Fill(15, 1, 16, 13, clMaroon);
    g.Box(2, 2, 5, 13, clAqua, clNavy);
    g.Box(5, 4, 8, 13, clSilver, clGray);
    g.Box(8, 2, 11, 13, clYellow, clOlive);
    g.Box(11, 5, 14, 13, clLime, clGreen);
    // The board comes last and covers the feet of the discs and side posts, which reach down to 13
    // while the board starts at 12.
    g.Box(0, 12, 16, 15, clMaroon, clBlack);
    break;
  case OwnPicture::ListTitles:
    for (int y : {2, 7, 12}) {
      g.Fill(1, y, 3, y + 2, clBlue);
      g.Fill(5, y, 15, y + 2, clBlack);
    }
    break;
  case OwnPicture::ListDetails:
    g.Fill(1, 1, 15, 3, clGray);
    for (int y : {5, 9, 13}) {
      g.Fill(1, y, 6, y + 2, clBlack);
      g.Fill(7, y, 11, y + 2, clNavy);
      g.Fill(12, y, 15, y + 2, clNavy);
    }
    break;
  case OwnPicture::Close:
    g.Line({{3, 3}, {12, 12}}, clBlack, 2);
    g.Line({{12, 3}, {3, 12}}, clBlack, 2);
    break;
  case OwnPicture::Menu:
    g.Fill(2, 3, 14, 5, clBlack);
    g.Fill(2, 7, 14, 9, clBlack);
    g.Fill(2, 11, 14, 13, clBlack);
    break;
  case OwnPicture::JoinItems:
    g.Box(0, 4, 7, 12, clWhite, clNavy);
    g.Box(9, 4, 16, 12, clWhite, clNavy);
    // Painted after both boxes, so that the link bridges the gap from 7 to 9 and overlaps 2 units
    // of either box.
    g.Fill(5, 7, 11, 9, clRed);
    break;
  case OwnPicture::UniteItems:
    g.Box(1, 4, 15, 12, clWhite, clNavy);
    g.Fill(3, 6, 13, 7, clBlack);
    g.Fill(3, 9, 10, 10, clBlack);
    g.Poly({{0, 1}, {4, 1}, {2, 3}}, clRed, clRed);
    g.Poly({{12, 1}, {16, 1}, {14, 3}}, clRed, clRed);
    break;
  case OwnPicture::Reline:
    g.Fill(1, 2, 15, 4, clBlack);
    g.Fill(1, 6, 11, 8, clBlack);
    g.Fill(1, 10, 15, 12, clBlack);
    g.Line({{12, 6}, {14, 6}, {14, 13}, {11, 13}}, clRed);
    // The base of the arrow head stands at column 11 from 11 to 15, centred on the line's end at
    // (11, 13).
    g.Poly({{9, 13}, {11, 11}, {11, 15}}, clRed, clRed);
    break;
  case OwnPicture::LineBreakIn:
    g.Line({{13, 2}, {13, 10}, {5, 10}}, clBlack, 2);
    g.Poly({{1, 10}, {5, 6}, {5, 14}}, clBlack, clBlack);
    break;
  case OwnPicture::LineBreakOut:
    g.Line({{13, 2}, {13, 10}, {5, 10}}, clGray, 2);
    g.Poly({{1, 10}, {5, 6}, {5, 14}}, clGray, clGray);
    // The red stroke must follow the grey arrow, or the arrow would cover it.
    g.Line({{2, 2}, {14, 14}}, clRed, 2);
    break;
  }
}
