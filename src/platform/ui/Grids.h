#pragma once
// A grid of text cells, each cell carrying an object (an integer or a pointer the grid does not
// own). The first FixedCols columns and FixedRows rows are drawn as headings and take no
// selection. The cells live here; the window system's table only shows them. A grid with an
// OnDrawCell handler draws its cells itself on Canvas; rows can have heights of their own; the
// top row and the number of rows that fit are the grid's own figures, so they hold before the
// grid is first shown.
#include "platform/ui/Controls.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSelect = 1u << 6,
};
using TGridOptions = unsigned;

// How a cell is drawn: selected, the current cell with the focus, a heading.
enum : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect,
                                          TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TStringGrid : public TWinControl {
public:
  explicit TStringGrid(TComponent* AOwner);
  ~TStringGrid() override;

  // Changing a count keeps the cells that stay and empties the new ones.
  int ColCount() const { return colCount_; }
  void SetColCount(int n);
  int RowCount() const { return rowCount_; }
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);

  // Widths and heights in pixels; setting the default one resets every column's (row's).
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);
  int ColWidths(int col) const;
  void SetColWidths(int col, int w);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int h);
  // The width of the lines between cells (0: none drawn).
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);

  // Out-of-range cells read as empty and ignore writes.
  AnsiString Cells(int col, int row) const;
  void SetCells(int col, int row, const AnsiString& text);
  void* Objects(int col, int row) const;
  void SetObjects(int col, int row, void* object);
  // Texts and objects of two whole rows change places.
  void ExchangeRows(int row1, int row2);

  // The current cell.
  int Col() const { return col_; }
  void SetCol(int col);
  int Row() const { return row_; }
  void SetRow(int row);
  // The selected cells; with goRowSelect the columns are always FixedCols .. ColCount-1. Setting
  // it clips it to the non-fixed cells; its top-left corner becomes the anchor and its
  // bottom-right corner the current cell.
  TGridRect Selection() const;
  void SetSelection(const TGridRect& rect);

  // Inside the single border, less the scroll bars the cells need.
  int ClientWidth() const override;
  int ClientHeight() const override;

  // What the user does, for tests: a click on a cell, a drag from one row to another, a double
  // click on a cell, the scroll bar moved to a row.
  void ClickCellByUser(int col, int row);
  void SelectRowsByUser(int top, int bottom);
  void DoubleClickCellByUser(int col, int row);
  void ScrollToRowByUser(int row);

  // The first non-fixed row shown, kept between the fixed rows and the last top row that still
  // fills the grid; setting it scrolls and runs OnTopLeftChanged when it changes.
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);
  // The non-fixed rows that fit wholly below the top row.
  int VisibleRowCount() const;
  // A cell's rectangle in the grid's client coordinates when the rows above it were scrolled
  // as now (an empty rectangle for a cell above the top row).
  TRect CellRect(int col, int row) const;
  // The surface OnDrawCell draws on while a cell is painted; its font is the grid's.
  TCanvas* Canvas() { return canvas_.get(); }
  // Draws the rows from the top row that fit through OnDrawCell, as a paint of the grid does.
  void DrawVisibleCells();
  // Runs OnMeasureRow on the rows that a top row of Top would show, as a paint from there would
  // draw them, so that a grid about to scroll there knows their heights before its first paint.
  void MeasureRowsFrom(int top);

  // OnDrawCell, when set, draws every cell whole (the grid draws nothing of its own under it); it
  // may change row heights. OnSelectCell runs before a cell the user picks becomes current, the
  // selection still the old one. OnTopLeftChanged runs after the top row changed.
  TDrawCellEvent OnDrawCell;
  // Measures a row and sets its height (Canvas as OnDrawCell gets it, without drawing).
  std::function<void(TObject* Sender, int ARow)> OnMeasureRow;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;

private:
  struct Cell {
    AnsiString Text;
    void* Object = nullptr;
  };
  Cell* At(int col, int row);
  const Cell* At(int col, int row) const;
  void Resize(int cols, int rows);
  void ShowCell(int col, int row);
  void ApplyShape();
  void ApplySelection();
  void ApplyLines();
  void TakeSelectionFromView();
  TGridRect Clipped(TGridRect rect) const;
  void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
  void PrepareCanvas(TGridDrawState state);
  void TakeTopRowFromView(int value);
  void PushTopRow();
  int MaxTopRow() const;
  int LineWidth() const;
  // Asks OnSelectCell before the user's pick at (col, row) is taken; false to refuse it.
  bool AskSelectCell(int col, int row);
  friend class GridCellDelegate;
  bool NeedsVertBar() const;
  bool NeedsHorzBar() const;

  std::vector<std::vector<Cell>> cells_;  // [row][col]
  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int colCount_ = 5;
  int rowCount_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TGridOptions options_ =
      goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TScrollStyle scrollBars_ = ssBoth;
  int col_ = 1;
  int row_ = 1;
  TGridRect selection_{1, 1, 1, 1};
  bool applying_ = false;
  // No cell is selected: a selection above the grid was set (as a rectangle with Top -1).
  bool noSelection_ = false;
  int topRow_ = 1;
  // The sum of the row heights, kept as they change.
  long long totalRowHeight_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};
