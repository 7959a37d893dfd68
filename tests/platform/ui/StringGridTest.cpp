// The string grid: cells with objects, sizes, the selected range and whole-row exchange.
#include "platform/text/Cp932.h"
#include "platform/ui/Forms.h"
#include "platform/gfx/Colors.h"
#include "platform/ui/Grids.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void* Obj(std::intptr_t v)
{
  return reinterpret_cast<void*>(v);
}
std::intptr_t Int(void* p)
{
  return reinterpret_cast<std::intptr_t>(p);
}

class StringGrids : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    grid = new TStringGrid(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 200, 124);
  }
  QTableView* Table() const { return static_cast<QTableView*>(grid->Widget()); }
  QModelIndex Index(int row, int col) const { return Table()->model()->index(row, col); }
  // What the view shows in a cell.
  AnsiString Text(int row, int col) const { return FromQString(Index(row, col).data().toString()); }
  // Whether the view shows the cell selected.
  bool Shown(int row, int col) const
  {
    return Table()->selectionModel()->isSelected(Index(row, col));
  }
  TOwnedPtr<TForm> form;
  TStringGrid* grid = nullptr;
};

TEST_F(StringGrids, CellsKeepTextAndObjectThroughResizesAndRowExchanges)
{
  grid->SetColCount(2);
  grid->SetRowCount(3);
  for (int r = 0; r < 3; ++r) {
    grid->SetCells(0, r, "n" + std::to_string(r));
    grid->SetCells(1, r, "t" + std::to_string(r));
    grid->SetObjects(0, r, Obj(r));
  }
  EXPECT_EQ("t1", grid->Cells(1, 1));
  EXPECT_EQ("t1", Text(1, 1));
  // Out of range reads empty and writes nothing.
  EXPECT_EQ("", grid->Cells(2, 0));
  grid->SetCells(5, 5, "x");
  EXPECT_EQ(nullptr, grid->Objects(5, 5));

  grid->ExchangeRows(0, 2);
  EXPECT_EQ("n2", grid->Cells(0, 0));
  EXPECT_EQ("t2", grid->Cells(1, 0));
  EXPECT_EQ(2, Int(grid->Objects(0, 0)));
  EXPECT_EQ("n0", grid->Cells(0, 2));
  EXPECT_EQ(0, Int(grid->Objects(0, 2)));
  EXPECT_EQ("t0", Text(2, 1));

  // Growing keeps the cells, the new ones are empty; shrinking drops the rows past the end.
  grid->SetRowCount(5);
  EXPECT_EQ("t1", grid->Cells(1, 1));
  EXPECT_EQ("", grid->Cells(1, 4));
  EXPECT_EQ(nullptr, grid->Objects(0, 4));
  grid->SetRowCount(2);
  EXPECT_EQ(2, Table()->model()->rowCount());
  EXPECT_EQ("", grid->Cells(0, 2));
}

TEST_F(StringGrids, SizesAndLines)
{
  grid->SetColCount(2);
  grid->SetRowCount(4);
  grid->SetColWidths(0, 20);
  grid->SetColWidths(1, grid->ClientWidth() - 1);
  grid->SetDefaultRowHeight(30);
  grid->SetRowHeights(2, 12);
  EXPECT_EQ(20, grid->ColWidths(0));
  EXPECT_EQ(30, grid->RowHeights(1));
  EXPECT_EQ(12, grid->RowHeights(2));
  // The view's sections hold the cell and its line.
  EXPECT_EQ(21, Table()->horizontalHeader()->sectionSize(0));
  EXPECT_EQ(13, Table()->verticalHeader()->sectionSize(2));
  // 3 × 31 + 13 rows fit the 120 pixels inside the border: no vertical bar narrows the client;
  // the columns with their lines are wider than it, so a horizontal bar lowers it.
  EXPECT_EQ(196, grid->ClientWidth());
  EXPECT_EQ(120 - 17, grid->ClientHeight());
  grid->SetColWidths(1, 100);
  EXPECT_EQ(120, grid->ClientHeight());
  grid->SetRowCount(5);
  EXPECT_EQ(196 - 17, grid->ClientWidth());
  grid->SetScrollBars(ssNone);
  EXPECT_EQ(196, grid->ClientWidth());

  EXPECT_TRUE(Table()->showGrid());
  grid->SetGridLineWidth(0);
  EXPECT_FALSE(Table()->showGrid());
  EXPECT_EQ(12, Table()->verticalHeader()->sectionSize(2));
}

TEST_F(StringGrids, RowRangeSelectionSkipsTheFixedColumn)
{
  grid->SetColCount(2);
  grid->SetRowCount(6);
  grid->SetFixedRows(0);
  grid->SetFixedCols(1);
  grid->SetOptions(grid->Options() | goRowSelect | goRangeSelect);

  grid->SelectRowsByUser(1, 3);
  TGridRect s = grid->Selection();
  EXPECT_EQ(1, s.Left);
  EXPECT_EQ(1, s.Right);
  EXPECT_EQ(1, s.Top);
  EXPECT_EQ(3, s.Bottom);
  EXPECT_EQ(3, grid->Row());
  // The view shows the same rows selected.
  EXPECT_TRUE(Shown(2, 1));
  EXPECT_FALSE(Shown(4, 1));
  EXPECT_FALSE(Table()->model()->flags(Index(2, 0)) & Qt::ItemIsSelectable);

  // A range set by program moves; beyond the grid it is clipped.
  grid->SetSelection({1, 2, 1, 9});
  s = grid->Selection();
  EXPECT_EQ(2, s.Top);
  EXPECT_EQ(5, s.Bottom);
  EXPECT_TRUE(Shown(5, 1));
  EXPECT_FALSE(Shown(1, 1));

  // A selection the user makes in the view comes back as the grid's.
  Table()->selectRow(4);
  s = grid->Selection();
  EXPECT_EQ(4, s.Top);
  EXPECT_EQ(4, s.Bottom);

  // Without range selection a drag selects one row.
  grid->SetOptions(grid->Options() & ~goRangeSelect);
  grid->SelectRowsByUser(0, 2);
  s = grid->Selection();
  EXPECT_EQ(2, s.Top);
  EXPECT_EQ(2, s.Bottom);
}

TEST_F(StringGrids, ALongGridDrawsOnlyTheRowsOnScreenWhereItsOwnFiguresPutThem)
{
  // Ten thousand rows, a fixed column, rows of their own heights, no lines between cells.
  grid->SetColCount(3);
  grid->SetRowCount(10000);
  grid->SetFixedRows(0);
  grid->SetFixedCols(1);
  grid->SetScrollBars(ssVertical);
  grid->SetOptions(goFixedVertLine | goFixedHorzLine | goRangeSelect | goRowSelect);
  grid->SetDefaultRowHeight(20);
  grid->SetColWidths(0, 30);
  grid->SetColWidths(1, 80);
  grid->SetColWidths(2, 60);
  for (int r = 0; r < 10000; ++r)
    grid->SetCells(1, r, "row " + std::to_string(r));
  grid->SetRowHeights(5002, 35);
  struct Drawn {
    int col, row;
    TRect rect, expected;
    TGridDrawState state;
  };
  std::vector<Drawn> drawn;
  int grow = 0;  // the owner makes each row it draws this tall (0: leaves it)
  grid->OnDrawCell = [&](TObject*, int c, int r, const TRect& rect, TGridDrawState s) {
    drawn.push_back({c, r, rect, grid->CellRect(c, r), s});
    if (grow > 0 && grid->RowHeights(r) < grow)
      grid->SetRowHeights(r, grow);
  };
  grid->SetTopRow(5000);
  grid->SetSelection({1, 5001, 2, 5001});
  form->Show();

  // While rows grow in a paint the view keeps the layout it started with; the next paint shows
  // the grown rows.
  auto paint = [&] {
    const bool growing = grow > 0;
    drawn.clear();
    Table()->viewport()->grab();
    ASSERT_FALSE(drawn.empty());
    int first = 10000, last = -1;
    for (const Drawn& d : drawn) {
      first = std::min(first, d.row);
      last = std::max(last, d.row);
      if (!growing) {
        EXPECT_EQ(d.rect, d.expected) << d.col << "," << d.row;
      }
      EXPECT_EQ((d.state & gdFixed) != 0, d.col == 0) << d.col << "," << d.row;
      EXPECT_EQ((d.state & gdSelected) != 0, d.col > 0 && d.row == 5001) << d.col << "," << d.row;
    }
    // From the top row to the one cut by the bottom edge, every column, nothing else.
    EXPECT_EQ(first, grid->TopRow());
    if (growing)
      return;
    EXPECT_GE(last, grid->TopRow() + grid->VisibleRowCount() - 1);
    EXPECT_LE(last, grid->TopRow() + grid->VisibleRowCount());
    EXPECT_EQ(static_cast<int>(drawn.size()), 3 * (last - first + 1));
  };
  // 20 + 20 + 35 + 20 + 20 pixels fit the 120 inside the border.
  EXPECT_EQ(5000, grid->TopRow());
  EXPECT_EQ(120, grid->ClientHeight());
  EXPECT_EQ(5, grid->VisibleRowCount());
  paint();

  // Rows the owner makes taller while drawing them push the rows below down.
  grow = 50;
  paint();
  grow = 0;
  EXPECT_EQ(50, grid->RowHeights(5000));
  EXPECT_EQ(2, grid->VisibleRowCount());
  paint();
  EXPECT_EQ(50, grid->CellRect(1, 5001).Top);

  // Scrolled by the program, the view follows.
  grid->SetTopRow(9000);
  paint();
}

TEST_F(StringGrids, RowsAreMeasuredBeforeAScrollShowsThem)
{
  grid->SetColCount(2);
  grid->SetRowCount(1000);
  grid->SetFixedRows(0);
  grid->SetDefaultRowHeight(20);
  // Rows measure 20, 30 or 40 pixels by their number.
  std::vector<int> measured;
  grid->OnMeasureRow = [&](TObject*, int r) {
    measured.push_back(r);
    grid->SetRowHeights(r, 20 + (r % 3) * 10);
  };
  const int top = grid->TopRow();
  grid->MeasureRowsFrom(500);
  // 40 + 20 + 30 + 40 pixels (and their lines) reach past the 120 inside the border: the row cut
  // by the bottom edge is measured too, and nothing below it.
  EXPECT_EQ(measured, (std::vector<int>{500, 501, 502, 503}));
  EXPECT_EQ(grid->TopRow(), top);
  grid->SetTopRow(500);
  EXPECT_EQ(grid->VisibleRowCount(), 3);
  // Near the end it measures from the last top row that still fills the grid.
  measured.clear();
  grid->MeasureRowsFrom(999);
  ASSERT_FALSE(measured.empty());
  EXPECT_LT(measured.front(), 999);
  EXPECT_EQ(measured.back() - measured.front() + 1, static_cast<int>(measured.size()));
}

TEST_F(StringGrids, AScrollThatLeavesTheThumbInPlaceDoesNotRepaintTheBar)
{
  grid->SetRowCount(10000);
  grid->SetScrollBars(ssVertical);
  grid->OnDrawCell = [](TObject*, int, int, const TRect&, TGridDrawState) {};
  form->Show();
  QScrollBar* bar = Table()->verticalScrollBar();
  struct Counter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::Paint)
        ++paints;
      return false;
    }
  } counter;
  bar->installEventFilter(&counter);
  QApplication::processEvents();
  counter.paints = 0;
  grid->SetTopRow(5000);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  // A row further on moves the thumb of ten thousand rows by less than a pixel.
  for (int row = 5001; row < 5004; ++row) {
    grid->SetTopRow(row);
    QApplication::processEvents();
  }
  EXPECT_EQ(grid->TopRow(), 5003);
  EXPECT_EQ(bar->value(), 5003);
  EXPECT_EQ(counter.paints, 1);
  // At an end the bar is painted again.
  grid->SetTopRow(0);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
}

TEST_F(StringGrids, ASelfDrawnGridFillsWhatLiesBeyondItsCells)
{
  grid->SetColCount(2);
  grid->SetRowCount(2);
  grid->SetFixedRows(0);
  grid->SetDefaultRowHeight(20);
  grid->SetColWidths(0, 30);
  grid->SetColWidths(1, 50);
  grid->OnDrawCell = [&](TObject*, int, int, const TRect& rect, TGridDrawState) {
    grid->Canvas()->Brush()->SetColor(clRed);
    grid->Canvas()->FillRect(rect);
  };
  form->Show();
  QApplication::processEvents();
  for (int pass = 0; pass < 2; ++pass) {
    const QImage image = Table()->viewport()->grab().toImage();
    const QColor base = Table()->viewport()->palette().color(QPalette::Base);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red)) << pass;
    EXPECT_EQ(image.pixelColor(70, 30), QColor(Qt::red)) << pass;
    EXPECT_EQ(image.pixelColor(100, 10), base) << pass;
    EXPECT_EQ(image.pixelColor(10, 60), base) << pass;
    EXPECT_EQ(image.pixelColor(150, 100), base) << pass;
  }
}

}  // namespace