// The string grid over a table view: the cells, sizes and selection are kept here and shown by
// the view; what the user selects in the view comes back as the grid's selection.
#include "platform/ui/Grids.h"

#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kBorder = 2;      // the single sunken border on each side
constexpr int kScrollBar = 17;  // the width of a scroll bar

QTableWidget* Table(const TStringGrid* g)
{
  return static_cast<QTableWidget*>(g->Widget());
}

}  // namespace

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner)
{
  auto* w = new QTableWidget;
  w->horizontalHeader()->hide();
  w->verticalHeader()->hide();
  for (QHeaderView* h : {w->horizontalHeader(), w->verticalHeader()}) {
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
  }
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  w->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  w->setWordWrap(false);
  SetOwnClicks(w, true);
  WatchInnerWidget(this, w->viewport());
  QObject::connect(w->selectionModel(), &QItemSelectionModel::selectionChanged, w, [this] {
    if (!applying_)
      TakeSelectionFromView();
  });
  QObject::connect(w, &QTableWidget::cellClicked, w, [this](int, int) { Click(); });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 320, 120);
  Resize(colCount_, rowCount_);
  ApplyShape();
  ApplyLines();
  SetScrollBars(scrollBars_);
  ApplySelection();
}

TStringGrid::~TStringGrid() = default;

TStringGrid::Cell* TStringGrid::At(int col, int row)
{
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
    return nullptr;
  return &cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

const TStringGrid::Cell* TStringGrid::At(int col, int row) const
{
  return const_cast<TStringGrid*>(this)->At(col, row);
}

void TStringGrid::Resize(int cols, int rows)
{
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  cells_.resize(static_cast<std::size_t>(rows));
  for (auto& r : cells_)
    r.resize(static_cast<std::size_t>(cols));
  colWidths_.resize(static_cast<std::size_t>(cols), defaultColWidth_);
  rowHeights_.resize(static_cast<std::size_t>(rows), defaultRowHeight_);
  colCount_ = cols;
  rowCount_ = rows;
  fixedCols_ = std::min(fixedCols_, cols - 1);
  fixedRows_ = std::min(fixedRows_, rows - 1);
}

void TStringGrid::ShowCell(int col, int row)
{
  QTableWidget* w = Table(this);
  QTableWidgetItem* item = w->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    w->setItem(row, col, item);
  }
  item->setText(ToQString(At(col, row)->Text));
  const bool fixed = col < fixedCols_ || row < fixedRows_;
  item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (fixed)
    item->setBackground(ToQColor(clBtnFace));
  else
    item->setBackground(QBrush());
}

void TStringGrid::ApplyShape()
{
  QTableWidget* w = Table(this);
  TReentryGuard guard(applying_);
  w->setColumnCount(colCount_);
  w->setRowCount(rowCount_);
  // The view draws a line inside each cell's section; the grid's sizes leave the line out.
  const int line = (options_ & (goVertLine | goHorzLine)) ? gridLineWidth_ : 0;
  for (int c = 0; c < colCount_; ++c)
    w->horizontalHeader()->resizeSection(c, colWidths_[static_cast<std::size_t>(c)] + line);
  for (int r = 0; r < rowCount_; ++r)
    w->verticalHeader()->resizeSection(r, rowHeights_[static_cast<std::size_t>(r)] + line);
  for (int r = 0; r < rowCount_; ++r)
    for (int c = 0; c < colCount_; ++c)
      ShowCell(c, r);
}

void TStringGrid::ApplyLines()
{
  Table(this)->setShowGrid(gridLineWidth_ > 0 && (options_ & (goVertLine | goHorzLine)));
}

TGridRect TStringGrid::Clipped(TGridRect r) const
{
  if (r.Left > r.Right)
    std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom)
    std::swap(r.Top, r.Bottom);
  r.Left = std::clamp(r.Left, fixedCols_, colCount_ - 1);
  r.Right = std::clamp(r.Right, fixedCols_, colCount_ - 1);
  r.Top = std::clamp(r.Top, fixedRows_, rowCount_ - 1);
  r.Bottom = std::clamp(r.Bottom, fixedRows_, rowCount_ - 1);
  if (options_ & goRowSelect) {
    r.Left = fixedCols_;
    r.Right = colCount_ - 1;
  }
  return r;
}

void TStringGrid::ApplySelection()
{
  QTableWidget* w = Table(this);
  TReentryGuard guard(applying_);
  w->setSelectionBehavior((options_ & goRowSelect) ? QAbstractItemView::SelectRows
                                                   : QAbstractItemView::SelectItems);
  w->setSelectionMode((options_ & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                 : QAbstractItemView::SingleSelection);
  selection_ = Clipped(selection_);
  col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
  row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
  QItemSelectionModel* model = w->selectionModel();
  model->setCurrentIndex(w->model()->index(row_, col_), QItemSelectionModel::NoUpdate);
  const QItemSelection range(w->model()->index(selection_.Top, selection_.Left),
                             w->model()->index(selection_.Bottom, selection_.Right));
  model->select(range, QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::TakeSelectionFromView()
{
  QTableWidget* w = Table(this);
  const QModelIndexList picked = w->selectionModel()->selectedIndexes();
  const QModelIndex current = w->currentIndex();
  if (current.isValid()) {
    row_ = current.row();
    col_ = current.column();
  }
  if (picked.isEmpty()) {
    selection_ = Clipped({col_, row_, col_, row_});
    return;
  }
  TGridRect r{colCount_, rowCount_, -1, -1};
  for (const QModelIndex& i : picked) {
    r.Left = std::min(r.Left, i.column());
    r.Right = std::max(r.Right, i.column());
    r.Top = std::min(r.Top, i.row());
    r.Bottom = std::max(r.Bottom, i.row());
  }
  selection_ = Clipped(r);
}

void TStringGrid::SetColCount(int n)
{
  Resize(n, rowCount_);
  ApplyShape();
  ApplySelection();
}

void TStringGrid::SetRowCount(int n)
{
  Resize(colCount_, n);
  ApplyShape();
  ApplySelection();
}

void TStringGrid::SetFixedCols(int n)
{
  fixedCols_ = std::clamp(n, 0, colCount_ - 1);
  ApplyShape();
  ApplySelection();
}

void TStringGrid::SetFixedRows(int n)
{
  fixedRows_ = std::clamp(n, 0, rowCount_ - 1);
  ApplyShape();
  ApplySelection();
}

void TStringGrid::SetDefaultColWidth(int w)
{
  defaultColWidth_ = std::max(w, 0);
  std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
  ApplyShape();
}

void TStringGrid::SetDefaultRowHeight(int h)
{
  defaultRowHeight_ = std::max(h, 0);
  std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
  ApplyShape();
}

int TStringGrid::ColWidths(int col) const
{
  return col >= 0 && col < colCount_ ? colWidths_[static_cast<std::size_t>(col)] : defaultColWidth_;
}

void TStringGrid::SetColWidths(int col, int w)
{
  if (col < 0 || col >= colCount_)
    return;
  colWidths_[static_cast<std::size_t>(col)] = std::max(w, 0);
  ApplyShape();
}

int TStringGrid::RowHeights(int row) const
{
  return row >= 0 && row < rowCount_ ? rowHeights_[static_cast<std::size_t>(row)]
                                     : defaultRowHeight_;
}

void TStringGrid::SetRowHeights(int row, int h)
{
  if (row < 0 || row >= rowCount_)
    return;
  rowHeights_[static_cast<std::size_t>(row)] = std::max(h, 0);
  ApplyShape();
}

void TStringGrid::SetGridLineWidth(int w)
{
  gridLineWidth_ = std::max(w, 0);
  ApplyLines();
  ApplyShape();
}

void TStringGrid::SetOptions(TGridOptions o)
{
  options_ = o;
  ApplyLines();
  ApplyShape();
  ApplySelection();
}

void TStringGrid::SetScrollBars(TScrollStyle s)
{
  scrollBars_ = s;
  QTableWidget* w = Table(this);
  const bool vert = s == ssVertical || s == ssBoth;
  const bool horz = s == ssHorizontal || s == ssBoth;
  w->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  w->setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

AnsiString TStringGrid::Cells(int col, int row) const
{
  const Cell* c = At(col, row);
  return c ? c->Text : AnsiString();
}

void TStringGrid::SetCells(int col, int row, const AnsiString& text)
{
  Cell* c = At(col, row);
  if (!c)
    return;
  c->Text = text;
  TReentryGuard guard(applying_);
  ShowCell(col, row);
}

void* TStringGrid::Objects(int col, int row) const
{
  const Cell* c = At(col, row);
  return c ? c->Object : nullptr;
}

void TStringGrid::SetObjects(int col, int row, void* object)
{
  if (Cell* c = At(col, row))
    c->Object = object;
}

void TStringGrid::ExchangeRows(int row1, int row2)
{
  if (row1 < 0 || row2 < 0 || row1 >= rowCount_ || row2 >= rowCount_ || row1 == row2)
    return;
  std::swap(cells_[static_cast<std::size_t>(row1)], cells_[static_cast<std::size_t>(row2)]);
  TReentryGuard guard(applying_);
  for (int c = 0; c < colCount_; ++c) {
    ShowCell(c, row1);
    ShowCell(c, row2);
  }
}

void TStringGrid::SetCol(int col)
{
  col_ = col;
  selection_ = {col, row_, col, row_};
  ApplySelection();
}

void TStringGrid::SetRow(int row)
{
  row_ = row;
  selection_ = {col_, row, col_, row};
  ApplySelection();
}

TGridRect TStringGrid::Selection() const
{
  return selection_;
}

void TStringGrid::SetSelection(const TGridRect& rect)
{
  selection_ = Clipped(rect);
  col_ = std::clamp(rect.Right, fixedCols_, colCount_ - 1);
  row_ = std::clamp(rect.Bottom, fixedRows_, rowCount_ - 1);
  ApplySelection();
}

bool TStringGrid::NeedsVertBar() const
{
  if (scrollBars_ != ssVertical && scrollBars_ != ssBoth)
    return false;
  int total = 0;
  for (int h : rowHeights_)
    total += h + gridLineWidth_;
  return total > Height() - 2 * kBorder;
}

bool TStringGrid::NeedsHorzBar() const
{
  if (scrollBars_ != ssHorizontal && scrollBars_ != ssBoth)
    return false;
  int total = 0;
  for (int w : colWidths_)
    total += w + gridLineWidth_;
  return total > Width() - 2 * kBorder - (NeedsVertBar() ? kScrollBar : 0);
}

int TStringGrid::ClientWidth() const
{
  return std::max(0, Width() - 2 * kBorder - (NeedsVertBar() ? kScrollBar : 0));
}

int TStringGrid::ClientHeight() const
{
  return std::max(0, Height() - 2 * kBorder - (NeedsHorzBar() ? kScrollBar : 0));
}

void TStringGrid::ClickCellByUser(int col, int row)
{
  if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_)
    return;
  col_ = col;
  row_ = row;
  selection_ = {col, row, col, row};
  ApplySelection();
  Click();
}

void TStringGrid::SelectRowsByUser(int top, int bottom)
{
  if (!(options_ & goRangeSelect))
    top = bottom;
  row_ = bottom;
  selection_ = {fixedCols_, top, colCount_ - 1, bottom};
  ApplySelection();
  Click();
}
