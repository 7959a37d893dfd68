// The string grid over a table view: the cells, sizes and selection are kept here and shown by
// the view through a model that reads the cells where they are, so that filling a long grid costs
// no more than storing its texts and a paint touches only the cells on the screen; what the user
// selects in the view comes back as the grid's selection.
#include "platform/ui/Grids.h"

#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int kBorder = 2;      // the single sunken border on each side
constexpr int kScrollBar = 17;  // the width of a scroll bar

QTableView* Table(const TStringGrid* g)
{
  return static_cast<QTableView*>(g->Widget());
}

}  // namespace

// The grid's cells as the view sees them. It keeps the counts the view was last told of, so that
// the grid can change its own first and then say what changed.
class GridCellModel : public QAbstractTableModel {
public:
  GridCellModel(TStringGrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }
  QVariant data(const QModelIndex& index, int role) const override
  {
    if (!grid_ || !index.isValid())
      return {};
    if (role == Qt::DisplayRole)
      return ToQString(grid_->Cells(index.column(), index.row()));
    if (role == Qt::BackgroundRole && Fixed(index))
      return QBrush(ToQColor(clBtnFace));
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override
  {
    if (!index.isValid())
      return Qt::NoItemFlags;
    return Fixed(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  }

  // Tells the view of the grid's counts now.
  void SetShape(int cols, int rows)
  {
    if (rows < rows_) {
      beginRemoveRows(QModelIndex(), rows, rows_ - 1);
      rows_ = rows;
      endRemoveRows();
    } else if (rows > rows_) {
      beginInsertRows(QModelIndex(), rows_, rows - 1);
      rows_ = rows;
      endInsertRows();
    }
    if (cols < cols_) {
      beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
      cols_ = cols;
      endRemoveColumns();
    } else if (cols > cols_) {
      beginInsertColumns(QModelIndex(), cols_, cols - 1);
      cols_ = cols;
      endInsertColumns();
    }
  }
  void CellsChanged(int left, int top, int right, int bottom)
  {
    if (rows_ > 0 && cols_ > 0)
      emit dataChanged(index(std::min(top, rows_ - 1), std::min(left, cols_ - 1)),
                       index(std::min(bottom, rows_ - 1), std::min(right, cols_ - 1)));
  }
  void AllChanged() { CellsChanged(0, 0, cols_ - 1, rows_ - 1); }
  // The grid is going: nothing is read from it any more.
  void Detach() { grid_ = nullptr; }

private:
  bool Fixed(const QModelIndex& index) const
  {
    return grid_ && (index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows());
  }
  TStringGrid* grid_;
  int rows_ = 0;
  int cols_ = 0;
};

namespace {

GridCellModel* Model(const TStringGrid* g)
{
  return static_cast<GridCellModel*>(Table(g)->model());
}

}  // namespace

// The grid's vertical scroll bar. A long grid that follows playback moves its value a row at a
// time, which seldom moves the thumb by a pixel: a new value repaints the bar only when what it
// shows changes (the thumb's place, or the value reaching an end).
class GridScrollBar : public QScrollBar {
public:
  GridScrollBar() : QScrollBar(Qt::Vertical) {}

protected:
  void paintEvent(QPaintEvent* event) override
  {
    painted_ = Shown();
    QScrollBar::paintEvent(event);
  }
  void sliderChange(SliderChange change) override
  {
    if (change == SliderValueChange && painted_ == Shown())
      return;
    QScrollBar::sliderChange(change);
  }

private:
  struct TShown {
    QRect thumb;
    bool atMin = false;
    bool atMax = false;
    bool operator==(const TShown& o) const
    {
      return thumb == o.thumb && atMin == o.atMin && atMax == o.atMax;
    }
  };
  TShown Shown() const
  {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
  }
  // What the last paint showed; none before the first one.
  TShown painted_{QRect(-1, -1, 0, 0), false, false};
};

// The style of a grid's view: the view fills a selected row's cells with the highlight before
// their delegate paints them, which a grid that draws its cells itself fills again.
class GridViewStyle : public QProxyStyle {
public:
  GridViewStyle(const TStringGrid* grid, const QString& base) : QProxyStyle(base), grid_(grid) {}
  void Detach() { grid_ = nullptr; }
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
  {
    if (element == PE_PanelItemViewRow && grid_ && grid_->OnDrawCell)
      return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

private:
  const TStringGrid* grid_;
};

// The grid's view. Under a grid that draws its cells itself the view fills only what lies beyond
// the cells: filling the whole of what is painted first would fill each cell twice.
class GridView : public QTableView {
public:
  explicit GridView(TStringGrid* grid)
    : grid_(grid), style_(new GridViewStyle(grid, QApplication::style()->name()))
  {
    setStyle(style_);
    // The view may still ask its style while it is taken down.
    QObject::connect(this, &QObject::destroyed, style_, &QObject::deleteLater);
  }
  void Detach()
  {
    grid_ = nullptr;
    style_->Detach();
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QWidget* port = viewport();
    const bool drawn = grid_ && grid_->OnDrawCell;
    if (port->testAttribute(Qt::WA_OpaquePaintEvent) != drawn)
      port->setAttribute(Qt::WA_OpaquePaintEvent, drawn);
    if (drawn) {
      const QRect cells(0, 0, horizontalHeader()->length() - horizontalHeader()->offset(),
                        verticalHeader()->length() - verticalHeader()->offset());
      const QRegion beyond = event->region() - cells;
      if (!beyond.isEmpty()) {
        QPainter painter(port);
        const QBrush brush = port->palette().brush(port->backgroundRole());
        for (const QRect& r : beyond)
          painter.fillRect(r, brush);
      }
    }
    QTableView::paintEvent(event);
  }

private:
  TStringGrid* grid_;
  GridViewStyle* style_;
};

// Paints the cells of a grid that draws them itself through its OnDrawCell.
class GridCellDelegate : public QStyledItemDelegate {
public:
  GridCellDelegate(TStringGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override
  {
    if (!grid_->OnDrawCell) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    TGridDrawState state = 0;
    if (option.state & QStyle::State_Selected)
      state |= gdSelected;
    if (option.state & QStyle::State_HasFocus)
      state |= gdFocused;
    if (index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows())
      state |= gdFixed;
    const QRect r = option.rect;
    painter->save();
    painter->setClipRect(r);
    SetCanvasPainter(*grid_->Canvas(), painter);
    try {
      grid_->DrawCell(index.column(), index.row(),
                      TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()), state);
    } catch (...) {
      SetCanvasPainter(*grid_->Canvas(), nullptr);
      painter->restore();
      throw;
    }
    SetCanvasPainter(*grid_->Canvas(), nullptr);
    painter->restore();
  }

private:
  TStringGrid* grid_;
};

TStringGrid::TStringGrid(TComponent* AOwner) : TWinControl(AOwner), canvas_(new TCanvas)
{
  auto* w = new GridView(this);
  QScrollBar* original = w->verticalScrollBar();
  // A scroll asks the X server where the pointer is, to move the view's hover there: a grid that
  // draws its cells itself shows no hover, and a grid following playback scrolls often.
  const bool hoverWatch = QObject::disconnect(original, SIGNAL(valueChanged(int)), w,
                                              SLOT(verticalScrollbarValueChanged(int)));
  w->setVerticalScrollBar(new GridScrollBar);
  if (hoverWatch)
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, w, [this, w](int value) {
      if (!OnDrawCell)
        QMetaObject::invokeMethod(w, "verticalScrollbarValueChanged", Qt::DirectConnection,
                                  Q_ARG(int, value));
    });
  w->setModel(new GridCellModel(this, w));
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
  QObject::connect(w, &QTableView::clicked, w, [this](const QModelIndex&) { Click(); });
  QObject::connect(w, &QTableView::doubleClicked, w, [this](const QModelIndex&) {
    if (OnDblClick)
      OnDblClick(this);
  });
  QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, w, [this](int value) {
    if (!applying_)
      TakeTopRowFromView(value);
  });
  // A hidden view has no room to scroll yet: the top row set meanwhile is given again once the
  // view knows how far it can scroll.
  QObject::connect(w->verticalScrollBar(), &QScrollBar::rangeChanged, w, [this, w](int, int) {
    if (applying_)
      return;
    PushTopRow();
    // A shown view that cannot scroll that far any more moves the top row up.
    const int value = w->verticalScrollBar()->value();
    if (w->isVisible() && value != topRow_)
      TakeTopRowFromView(value);
  });
  w->setItemDelegate(new GridCellDelegate(this, w));
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 320, 120);
  Resize(colCount_, rowCount_);
  ApplyShape();
  ApplyLines();
  SetScrollBars(scrollBars_);
  ApplySelection();
}

TStringGrid::~TStringGrid()
{
  // The view outlives this part of the grid while the control is taken down; its last signals
  // (the focus leaving a hidden view moves the current cell), paints and reads must not reach it.
  if (QTableView* w = Table(this)) {
    QObject::disconnect(w->selectionModel(), nullptr, w, nullptr);
    QObject::disconnect(w->verticalScrollBar(), nullptr, w, nullptr);
    QObject::disconnect(w, nullptr, w, nullptr);
    w->setItemDelegate(new QStyledItemDelegate(w));
    Model(this)->Detach();
    static_cast<GridView*>(w)->Detach();
  }
}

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
  totalRowHeight_ = 0;
  for (int h : rowHeights_)
    totalRowHeight_ += h;
  colCount_ = cols;
  rowCount_ = rows;
  fixedCols_ = std::min(fixedCols_, cols - 1);
  fixedRows_ = std::min(fixedRows_, rows - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows - 1));
}

void TStringGrid::ShowCell(int col, int row)
{
  // The view reads the cells as it paints them: only a cell on the screen needs painting again,
  // so that filling a long grid does not tell the view of every cell.
  if (row >= fixedRows_ && (row < topRow_ || row > topRow_ + VisibleRowCount()))
    return;
  Model(this)->CellsChanged(col, row, col, row);
}

void TStringGrid::ApplyShape()
{
  QTableView* w = Table(this);
  TReentryGuard guard(applying_);
  Model(this)->SetShape(colCount_, rowCount_);
  // The view draws a line inside each cell's section; the grid's sizes leave the line out. Rows
  // of the default height take the header's default size, so a long grid sizes only its
  // exceptions.
  const int line = LineWidth();
  for (int c = 0; c < colCount_; ++c)
    w->horizontalHeader()->resizeSection(c, colWidths_[static_cast<std::size_t>(c)] + line);
  QHeaderView* rows = w->verticalHeader();
  rows->setDefaultSectionSize(defaultRowHeight_ + line);
  for (int r = 0; r < rowCount_; ++r) {
    const int h = rowHeights_[static_cast<std::size_t>(r)] + line;
    if (rows->sectionSize(r) != h)
      rows->resizeSection(r, h);
  }
  // Which cells are headings may have changed with the counts.
  Model(this)->AllChanged();
  PushTopRow();
}

int TStringGrid::LineWidth() const
{
  return (options_ & (goVertLine | goHorzLine)) ? gridLineWidth_ : 0;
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
  QTableView* w = Table(this);
  TReentryGuard guard(applying_);
  w->setSelectionBehavior((options_ & goRowSelect) ? QAbstractItemView::SelectRows
                                                   : QAbstractItemView::SelectItems);
  w->setSelectionMode((options_ & goRangeSelect) ? QAbstractItemView::ContiguousSelection
                                                 : QAbstractItemView::SingleSelection);
  col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
  row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
  QItemSelectionModel* model = w->selectionModel();
  if (noSelection_) {
    model->clearSelection();
    return;
  }
  selection_ = Clipped(selection_);
  model->setCurrentIndex(w->model()->index(row_, col_), QItemSelectionModel::NoUpdate);
  const QItemSelection range(w->model()->index(selection_.Top, selection_.Left),
                             w->model()->index(selection_.Bottom, selection_.Right));
  model->select(range, QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::TakeSelectionFromView()
{
  QTableView* w = Table(this);
  const QModelIndexList picked = w->selectionModel()->selectedIndexes();
  const QModelIndex current = w->currentIndex();
  if (current.isValid() && (current.row() != row_ || current.column() != col_ || noSelection_) &&
      !AskSelectCell(current.column(), current.row())) {
    ApplySelection();
    return;
  }
  noSelection_ = false;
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
  totalRowHeight_ = static_cast<long long>(defaultRowHeight_) * rowCount_;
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
  TReentryGuard guard(applying_);
  Table(this)->horizontalHeader()->resizeSection(col, colWidths_[static_cast<std::size_t>(col)] +
                                                          LineWidth());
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
  int& height = rowHeights_[static_cast<std::size_t>(row)];
  h = std::max(h, 0);
  if (h == height)
    return;
  totalRowHeight_ += h - height;
  height = h;
  TReentryGuard guard(applying_);
  Table(this)->verticalHeader()->resizeSection(row, h + LineWidth());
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
  QTableView* w = Table(this);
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
  Model(this)->CellsChanged(0, row1, colCount_ - 1, row1);
  Model(this)->CellsChanged(0, row2, colCount_ - 1, row2);
}

void TStringGrid::SetCol(int col)
{
  noSelection_ = false;
  col_ = col;
  selection_ = {col, row_, col, row_};
  ApplySelection();
}

void TStringGrid::SetRow(int row)
{
  noSelection_ = false;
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
  // A rectangle above the grid's rows selects nothing.
  noSelection_ = rect.Top < 0 || rect.Bottom < 0;
  if (noSelection_) {
    selection_ = rect;
    ApplySelection();
    return;
  }
  selection_ = Clipped(rect);
  col_ = std::clamp(rect.Right, fixedCols_, colCount_ - 1);
  row_ = std::clamp(rect.Bottom, fixedRows_, rowCount_ - 1);
  ApplySelection();
}

bool TStringGrid::NeedsVertBar() const
{
  if (scrollBars_ != ssVertical && scrollBars_ != ssBoth)
    return false;
  const long long total = totalRowHeight_ + static_cast<long long>(LineWidth()) * rowCount_;
  return total > Height() - 2 * kBorder;
}

bool TStringGrid::NeedsHorzBar() const
{
  if (scrollBars_ != ssHorizontal && scrollBars_ != ssBoth)
    return false;
  int total = 0;
  for (int w : colWidths_)
    total += w + LineWidth();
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
  if (!AskSelectCell(col, row))
    return;
  noSelection_ = false;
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
  if (!AskSelectCell(fixedCols_, bottom))
    return;
  noSelection_ = false;
  row_ = bottom;
  selection_ = {fixedCols_, top, colCount_ - 1, bottom};
  ApplySelection();
  Click();
}

void TStringGrid::DoubleClickCellByUser(int col, int row)
{
  ClickCellByUser(col, row);
  if (OnDblClick)
    OnDblClick(this);
}

void TStringGrid::ScrollToRowByUser(int row)
{
  TakeTopRowFromView(row);
  PushTopRow();
}

bool TStringGrid::AskSelectCell(int col, int row)
{
  bool can = true;
  if (OnSelectCell)
    OnSelectCell(this, col, row, can);
  return can;
}

int TStringGrid::MaxTopRow() const
{
  // The highest top row whose rows down to the last one still fill the client height.
  int room = ClientHeight();
  for (int r = 0; r < fixedRows_; ++r)
    room -= rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  int top = rowCount_ - 1;
  int used = 0;
  while (top >= fixedRows_) {
    used += rowHeights_[static_cast<std::size_t>(top)] + LineWidth();
    if (used > room)
      break;
    --top;
  }
  return std::clamp(top + 1, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

void TStringGrid::SetTopRow(int row)
{
  row = std::clamp(row, fixedRows_, MaxTopRow());
  if (row == topRow_)
    return;
  topRow_ = row;
  PushTopRow();
  if (OnTopLeftChanged)
    OnTopLeftChanged(this);
}

void TStringGrid::TakeTopRowFromView(int value)
{
  const int row = std::clamp(value, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if (row == topRow_)
    return;
  topRow_ = row;
  if (OnTopLeftChanged)
    OnTopLeftChanged(this);
}

void TStringGrid::PushTopRow()
{
  TReentryGuard guard(applying_);
  QScrollBar* bar = Table(this)->verticalScrollBar();
  if (bar->value() != topRow_)
    bar->setValue(topRow_);
}

int TStringGrid::VisibleRowCount() const
{
  int room = ClientHeight();
  for (int r = 0; r < fixedRows_; ++r)
    room -= rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  int count = 0;
  for (int r = topRow_; r < rowCount_; ++r) {
    room -= rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
    if (room < 0)
      break;
    ++count;
  }
  return count;
}

TRect TStringGrid::CellRect(int col, int row) const
{
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_ ||
      (row >= fixedRows_ && row < topRow_))
    return TRect(0, 0, 0, 0);
  int left = 0;
  for (int c = 0; c < col; ++c)
    left += colWidths_[static_cast<std::size_t>(c)] + LineWidth();
  int top = 0;
  for (int r = 0; r < fixedRows_ && r < row; ++r)
    top += rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  for (int r = std::max(topRow_, fixedRows_); r < row; ++r)
    top += rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  return TRect(left, top, left + colWidths_[static_cast<std::size_t>(col)],
               top + rowHeights_[static_cast<std::size_t>(row)]);
}

void TStringGrid::PrepareCanvas(TGridDrawState state)
{
  canvas_->Font()->Assign(*Font());
  const bool selected = state & gdSelected;
  canvas_->Brush()->SetColor((state & gdFixed) ? clBtnFace : selected ? clHighlight : clWindow);
  canvas_->Font()->SetColor(selected && !(state & gdFixed) ? clHighlightText : Font()->Color());
}

void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state)
{
  PrepareCanvas(state);
  OnDrawCell(this, col, row, rect, state);
}

void TStringGrid::MeasureRowsFrom(int top)
{
  if (!OnMeasureRow)
    return;
  top = std::clamp(top, fixedRows_, MaxTopRow());
  // Measured on a painter, as in a paint: text measures can depend on how the text is drawn.
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  SetCanvasPainter(*canvas_, &painter);
  struct TDetach {
    TCanvas& canvas;
    ~TDetach() { SetCanvasPainter(canvas, nullptr); }
  } detach{*canvas_};
  int room = ClientHeight();
  for (int r = 0; r < fixedRows_; ++r)
    room -= rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  // Every row a paint from there would reach, the last one partly shown included.
  for (int r = top; r < rowCount_ && room > 0; ++r) {
    PrepareCanvas(0);
    OnMeasureRow(this, r);
    room -= rowHeights_[static_cast<std::size_t>(r)] + LineWidth();
  }
}

void TStringGrid::DrawVisibleCells()
{
  if (!OnDrawCell)
    return;
  // Drawn on an image of the grid's client size, as a paint would draw them on the screen.
  QImage image(std::max(1, ClientWidth()), std::max(1, ClientHeight()),
               QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  SetCanvasPainter(*canvas_, &painter);
  const int last = std::min(rowCount_ - 1, topRow_ + VisibleRowCount());
  for (int r = topRow_; r <= last; ++r)
    for (int c = 0; c < colCount_; ++c) {
      if (colWidths_[static_cast<std::size_t>(c)] <= 0)
        continue;
      TGridDrawState state = 0;
      if (c < fixedCols_ || r < fixedRows_)
        state |= gdFixed;
      else if (!noSelection_ && r >= selection_.Top && r <= selection_.Bottom &&
               c >= selection_.Left && c <= selection_.Right)
        state |= gdSelected;
      DrawCell(c, r, CellRect(c, r), state);
    }
  SetCanvasPainter(*canvas_, nullptr);
}
