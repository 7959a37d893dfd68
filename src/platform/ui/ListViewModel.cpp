/*
 * Puts a list's items in front of Qt's item views and draws their cells. The model keeps no rows
 * of its own: it copies them from the list's items or, with OwnerData, has OnData fill a private
 * item and caches the result until the next painting. The two views ask the model for texts,
 * pictures and flags, and send edits and ticks back through it to the list. Changes to rows go
 * through the model's wrappers, which run the caller's change between Qt's begin and end signals.
 * The delegate paints each cell, lets the program's custom-draw handlers go first, and adds the
 * drop mark and grid lines.
 */
#include "platform/ui/ListViewModel.h"

#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Owner-data rows kept between two paintings, at most (a screenful is far fewer).
constexpr std::size_t kFetchedRows = 1024;

// Unlisted values fall to the left; texts are centred vertically in each case.
Qt::Alignment AlignmentOf(TAlignment a)
{
  switch (a) {
  case taRightJustify:
    return Qt::AlignRight | Qt::AlignVCenter;
  case taCenter:
    return Qt::AlignHCenter | Qt::AlignVCenter;
  default:
    return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QImage ImageOf(TImageList* list, int index)
{
  // An index outside the list, such as the -1 a new item starts with, gives a null image, which
  // the callers treat as no picture.
  if (!list || index < 0 || index >= list->Count())
    return QImage();
  TBitmap bmp;
  if (!list->GetBitmap(index, &bmp))
    return QImage();
  return bmp.PaintImage();
}

// Row pictures kept by a model at most (rows share a handful of them).
constexpr std::size_t kDecorations = 64;

}  // namespace

// ---- ListViewModel ----

ListViewModel::ListViewModel(TListView* view, QObject* parent)
  : QAbstractItemModel(parent), view_(view), painting_(new TListItem(view->Items()))
{}

ListViewModel::~ListViewModel() = default;

QModelIndex ListViewModel::index(int row, int column, const QModelIndex& parent) const
{
  // The model is flat, so nothing exists below a valid parent. Rows or columns out of range give
  // an invalid index rather than one that would later read past the items.
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columns_)
    return QModelIndex();
  return createIndex(row, column);
}

int ListViewModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : view_->Items()->Count();
}

int ListViewModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : columns_;
}

// Returns a copy of the row, so clearing the cache later cannot leave a caller with a dangling
// reference. The row must be below rowCount(): the item vector is read here without a check, and
// data() tests the range first.
ListViewModel::Row ListViewModel::RowOf(int row) const
{
  if (!view_->OwnerData()) {
    const TListItem* item = view_->Items()->items_[static_cast<std::size_t>(row)];
    Row r;
    r.caption = item->caption_;
    r.image = item->imageIndex_;
    r.state = item->stateIndex_;
    r.indent = item->indent_;
    r.checked = item->checked_;
    for (int i = 0; i < item->subItems_->Count(); ++i)
      r.sub.push_back(item->subItems_->Strings(i));
    return r;
  }
  // One painting asks for several roles and columns of the same row; the cache lets them share a
  // single OnData call.
  auto it = fetched_.find(row);
  if (it != fetched_.end())
    return it->second;
  // A full cache is emptied whole rather than trimmed; rows still needed are simply fetched again.
  if (fetched_.size() >= kFetchedRows)
    fetched_.clear();
  // The model fills its own item, not the passing one that Items()->Item() returns, so painting
  // does not overwrite a row the program is still holding.
  TListItem* item = painting_.get();
  view_->Items()->Fetch(item, row);
  Row r;
  r.caption = item->caption_;
  r.image = item->imageIndex_;
  r.state = item->stateIndex_;
  r.indent = item->indent_;
  r.checked = item->checked_;
  for (int i = 0; i < item->subItems_->Count(); ++i)
    r.sub.push_back(item->subItems_->Strings(i));
  return fetched_.emplace(row, std::move(r)).first->second;
}

// Joins indent, state picture and item picture into one pixmap, because a cell has a single
// decoration. With indent 2, a unit of 16 and both pictures 16 wide, the state picture starts at
// 32, the item's at 48, and the result is 64 wide.
QVariant ListViewModel::Decoration(int image, int state, int indent) const
{
  const bool checkboxes = view_->Checkboxes();
  const bool icons = view_->ViewStyle() == vsIcon;
  const int unit = view_->SmallImages() ? view_->SmallImages()->Width() : 16;
  const QImage aImage = ImageOf(view_->ViewImages(), image);
  // With check boxes on, the state picture is left out and the box takes its place.
  const QImage sImage = checkboxes ? QImage() : ImageOf(view_->StateImages(), state);
  // The images themselves are part of the key, so a picture replaced in the image list under the
  // same index misses the old entry and is composed anew.
  for (const Decor& d : decorations_)
    if (d.image == image && d.state == state && d.indent == indent && d.checkboxes == checkboxes &&
        d.icons == icons && d.unit == unit && d.a == aImage && d.s == sImage)
      return d.value;
  if (decorations_.size() >= kDecorations)
    decorations_.clear();
  decorations_.push_back({image, state, indent, unit, checkboxes, icons, aImage, sImage, QVariant()});
  // This reference stays valid because nothing more is added to decorations_ before the function
  // returns.
  QVariant& value = decorations_.back().value;
  QPixmap a = aImage.isNull() ? QPixmap() : QPixmap::fromImage(aImage);
  QPixmap s = sImage.isNull() ? QPixmap() : QPixmap::fromImage(sImage);
  // The blank is made even when the item has no picture at all, so its text is still indented. The
  // icon view ignores the indent.
  if (indent > 0 && !icons) {
    // The indent is blank space before the state picture.
    QPixmap blank(unit * indent, std::max(16, s.isNull() ? a.height() : s.height()));
    blank.fill(Qt::transparent);
    if (s.isNull()) {
      s = blank;
    } else {
      QPixmap both(blank.width() + s.width(), std::max(blank.height(), s.height()));
      both.fill(Qt::transparent);
      QPainter p(&both);
      p.drawPixmap(blank.width(), 0, s);
      p.end();
      s = both;
    }
  }
  if (s.isNull()) {
    value = a.isNull() ? QVariant() : QVariant(a);
    return value;
  }
  if (a.isNull()) {
    value = QVariant(s);
    return value;
  }
  QPixmap both(s.width() + a.width(), std::max(s.height(), a.height()));
  both.fill(Qt::transparent);
  QPainter p(&both);
  p.drawPixmap(0, 0, s);
  p.drawPixmap(s.width(), 0, a);
  p.end();
  value = QVariant(both);
  return value;
}

QVariant ListViewModel::data(const QModelIndex& index, int role) const
{
  // Guards against an index that has outlived its row.
  if (!index.isValid() || index.row() >= rowCount())
    return QVariant();
  const int col = index.column();
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole: {
    if (role == Qt::EditRole && col != 0)
      return QVariant();
    const Row r = RowOf(index.row());
    if (col == 0)
      return ToQString(r.caption);
    // Column 0 is the caption, so column 3 reads sub-item 2. An item with fewer sub-items than
    // columns shows empty cells.
    const std::size_t k = static_cast<std::size_t>(col - 1);
    return k < r.sub.size() ? QVariant(ToQString(r.sub[k])) : QVariant();
  }
  case Qt::DecorationRole: {
    if (col != 0)
      return QVariant();
    const Row r = RowOf(index.row());
    return Decoration(r.image, r.state, r.indent);
  }
  case Qt::CheckStateRole:
    // An empty value here means that the cell has no check box, which differs from an unticked
    // one.
    if (col != 0 || !view_->Checkboxes())
      return QVariant();
    return RowOf(index.row()).checked ? Qt::Checked : Qt::Unchecked;
  case Qt::TextAlignmentRole:
    if (view_->ViewStyle() == vsIcon)
      return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop));
    // The column test matters for a list without columns: the model still reports one column then,
    // and Column(0) would have nothing to return.
    if (view_->ViewStyle() == vsReport && col < view_->Columns()->Count())
      return QVariant::fromValue(AlignmentOf(view_->Column(col)->Alignment()));
    return QVariant();
  default:
    return QVariant();
  }
}

// The model stores nothing itself. It hands the text or the tick to the list and returns true
// whatever the list does with it.
bool ListViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid() || index.row() >= rowCount())
    return false;
  if (role == Qt::EditRole && index.column() == 0) {
    view_->RowEdited(index.row(), FromQString(value.toString()));
    return true;
  }
  if (role == Qt::CheckStateRole && index.column() == 0) {
    view_->RowCheckedByUser(index.row(), value.toInt() == Qt::Checked);
    return true;
  }
  return false;
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  // Without RowSelect only the caption's column highlights.
  if (index.column() == 0 || view_->RowSelect())
    f |= Qt::ItemIsSelectable;
  if (index.column() == 0 && !view_->ReadOnly())
    f |= Qt::ItemIsEditable;
  // Owner-data rows show the box state that OnData gave, but the user cannot tick them through the
  // view.
  if (index.column() == 0 && view_->Checkboxes() && !view_->OwnerData())
    f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || section < 0 || section >= view_->Columns()->Count())
    return QVariant();
  if (role == Qt::DisplayRole)
    return ToQString(view_->Column(section)->Caption());
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(AlignmentOf(view_->Column(section)->Alignment()));
  return QVariant();
}

// `apply` must add exactly `count` rows, at least one: rowCount() reads the list's own count, and
// Qt expects it to change between the two signals. The cache is dropped because later rows move to
// other numbers.
void ListViewModel::InsertRows(int first, int count, const std::function<void()>& apply)
{
  fetched_.clear();
  beginInsertRows(QModelIndex(), first, first + count - 1);
  apply();
  endInsertRows();
}

void ListViewModel::RemoveRows(int first, int count, const std::function<void()>& apply)
{
  fetched_.clear();
  // Raised before the first signal and lowered after the last, so code that runs in response can
  // tell that rows are going away. It is a count, so calls may nest.
  ++removing_;
  beginRemoveRows(QModelIndex(), first, first + count - 1);
  apply();
  endRemoveRows();
  --removing_;
}

// Adds or drops rows at the end. From 5 to 3 it removes rows 3 and 4, then reports 0 to 2 as
// changed; from 5 to 8 it inserts 5 to 7 and reports 0 to 4. With equal counts `apply` is not
// called.
void ListViewModel::ResizeRows(int oldCount, int newCount, const std::function<void()>& apply)
{
  if (newCount > oldCount)
    InsertRows(oldCount, newCount - oldCount, apply);
  else if (newCount < oldCount)
    RemoveRows(newCount, oldCount - newCount, apply);
  // The rows that stay may show other data now.
  if (std::min(oldCount, newCount) > 0)
    RowsChanged(0, std::min(oldCount, newCount) - 1);
}

// For changes that keep no relation between old and new rows: Qt's persistent indexes, and the
// selections held against the model, do not survive a reset. Use Reorder where they must follow
// their items.
void ListViewModel::ResetRows(const std::function<void()>& apply)
{
  fetched_.clear();
  ++removing_;
  beginResetModel();
  apply();
  endResetModel();
  --removing_;
}

// newToOld[i] is the old row now shown at i, and must name every row once. The inverse tells each
// persistent index where its row went: {2, 0, 1} becomes {1, 2, 0}, so old row 0 is now row 1.
void ListViewModel::Reorder(const std::vector<int>& newToOld, const std::function<void()>& apply)
{
  fetched_.clear();
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after the signal above, because views and selection models may create persistent indexes
  // in answer to it.
  const QModelIndexList from = persistentIndexList();
  apply();
  std::vector<int> oldToNew(newToOld.size());
  for (std::size_t i = 0; i < newToOld.size(); ++i)
    oldToNew[static_cast<std::size_t>(newToOld[i])] = static_cast<int>(i);
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& i : from)
    to.append(index(oldToNew[static_cast<std::size_t>(i.row())], i.column()));
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListViewModel::RowsChanged(int first, int last)
{
  const int n = rowCount();
  // The range is clamped, so callers may pass rows past the end; on an empty list last becomes -1
  // and nothing is sent.
  first = std::max(0, first);
  last = std::min(last, n - 1);
  if (first > last)
    return;
  // Stale rows must leave the cache before dataChanged, or a view reading in answer would get the
  // old texts. For a wide range, emptying the whole cache replaces erasing row by row.
  if (view_->OwnerData()) {
    if (last - first > 64)
      fetched_.clear();
    else
      for (int r = first; r <= last; ++r)
        fetched_.erase(r);
  }
  emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void ListViewModel::ColumnsChanged()
{
  // At least one column remains, so that captions have a cell even in a list without columns.
  const int n = std::max(1, view_->Columns()->Count());
  // The difference is reported at the right end wherever the column was added or deleted: going
  // from 4 to 2 removes 2 and 3. The header signal below makes all sections read their captions
  // again.
  if (n > columns_) {
    beginInsertColumns(QModelIndex(), columns_, n - 1);
    columns_ = n;
    endInsertColumns();
  } else if (n < columns_) {
    beginRemoveColumns(QModelIndex(), n, columns_ - 1);
    columns_ = n;
    endRemoveColumns();
  }
  emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

// ---- the views ----

namespace {

// Whether an edit request opens the editor (rather than a click that may later).
bool Opens(QAbstractItemView::EditTrigger trigger, QAbstractItemView::EditTriggers enabled)
{
  // AllEditTriggers is what Qt passes when edit() is called from code, and also when the delayed
  // edit after a click finally starts. Answering false for the click itself keeps CanEditRow from
  // being asked before an editor would open.
  return trigger == QAbstractItemView::AllEditTriggers ||
         (trigger == QAbstractItemView::EditKeyPressed &&
          (enabled & QAbstractItemView::EditKeyPressed));
}

}  // namespace

ListReportView::ListReportView(TListView* list, QWidget* parent) : QTreeView(parent), list_(list)
{
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  // With equal heights the tree need not measure every row, which matters for long owner-data
  // lists.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // Without this the style's minimum would keep narrow columns wider than their set width.
  header()->setMinimumSectionSize(0);
}

void ListReportView::keyboardSearch(const QString& search)
{
  // An owner-data list would have to ask OnData for every row.
  if (!list_->OwnerData())
    QTreeView::keyboardSearch(search);
}

bool ListReportView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
  // A row already being edited is not asked about again.
  if (index.isValid() && state() != EditingState && Opens(trigger, editTriggers())) {
    if (!list_->CanEditRow(index.row()))
      return false;
    // Whichever column the request came from, the caption in column 0 is what gets edited.
    return QTreeView::edit(index.sibling(index.row(), 0), trigger, event);
  }
  return QTreeView::edit(index, trigger, event);
}

void ListReportView::paintEvent(QPaintEvent* event)
{
  // Each painting starts with no cached owner-data rows, so OnData is asked afresh for the rows it
  // draws.
  list_->Model()->ForgetFetched();
  QTreeView::paintEvent(event);
}

ListIconView::ListIconView(TListView* list, QWidget* parent) : QListView(parent), list_(list)
{
  // Items cannot be dragged to new places, and Adjust lays them out again when the view changes
  // size.
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setWrapping(true);
  setUniformItemSizes(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void ListIconView::keyboardSearch(const QString& search)
{
  if (!list_->OwnerData())
    QListView::keyboardSearch(search);
}

bool ListIconView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
  if (index.isValid() && state() != EditingState && Opens(trigger, editTriggers()) &&
      !list_->CanEditRow(index.row()))
    return false;
  return QListView::edit(index, trigger, event);
}

void ListIconView::paintEvent(QPaintEvent* event)
{
  list_->Model()->ForgetFetched();
  QListView::paintEvent(event);
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  if (list_->ViewStyle() == vsIcon)
    return size;
  // The height of a row that shows a line of text in the list's font and, when the list has
  // small or state pictures, a picture of the view's picture size; the cell's own content has
  // no say.
  QStyleOptionViewItem row(option);
  // Without an index the style measures this made-up content instead of the real cell. The empty
  // icon does not matter: the HasDecoration flag reserves the option's decoration size.
  row.index = QModelIndex();
  row.text = QStringLiteral("Xg");
  row.features = QStyleOptionViewItem::HasDisplay;
  row.icon = QIcon();
  const bool pictures = list_->SmallImages() || (list_->StateImages() && !list_->Checkboxes());
  if (pictures)
    row.features |= QStyleOptionViewItem::HasDecoration;
  if (list_->Checkboxes()) {
    row.features |= QStyleOptionViewItem::HasCheckIndicator;
    row.checkState = Qt::Unchecked;
  }
  const QWidget* w = option.widget;
  const QStyle* style = w ? w->style() : QApplication::style();
  size.setHeight(style->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), w).height());
  return size;
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
  const int row = index.row();
  const int column = index.column();
  const bool itemDraw = column == 0 && list_->OnCustomDrawItem;
  const bool subDraw = column > 0 && list_->OnCustomDrawSubItem;
  // A font chosen by the item handler at column 0 carries over to the later cells of that row;
  // starting a row, or moving to another, drops it.
  if (column == 0 || row != fontRow_) {
    fontRow_ = -1;
    rowFont_.reset();
  }
  bool defaultDraw = true;
  if ((itemDraw || subDraw) && row < list_->Items()->Count()) {
    TListItem* item = list_->Items()->Item(row);
    TCustomDrawState state;
    if (option.state & QStyle::State_Selected)
      state << cdsSelected;
    if (option.state & QStyle::State_HasFocus)
      state << cdsFocused;
    if (!(option.state & QStyle::State_Enabled))
      state << cdsDisabled;
    if (item->Checked())
      state << cdsChecked;
    TCanvas* canvas = list_->Canvas();
    // Each handler starts from the row's font or the list's, so a change made for one cell does
    // not leak into the next.
    canvas->Font()->Assign(rowFont_ ? *rowFont_ : *list_->Font());
    // The canvas speaks the list's client coordinates; the painter the cells' viewport's.
    QPoint origin;
    if (auto* v = qobject_cast<const QAbstractItemView*>(option.widget))
      origin = v->viewport()->mapTo(list_->Widget(), QPoint(0, 0));
    painter->save();
    // The clip is set before the translation because option.rect is in viewport coordinates.
    painter->setClipRect(option.rect);
    // If the viewport begins 20 pixels down in the list, below the header, a handler drawing at y
    // 50 lands at viewport y 30.
    painter->translate(-origin);
    SetCanvasPainter(*canvas, painter);
    try {
      if (itemDraw)
        list_->OnCustomDrawItem(list_, item, state, defaultDraw);
      else
        list_->OnCustomDrawSubItem(list_, item, column, state, defaultDraw);
    } catch (...) {
      // The painter is lent for this one call; the canvas must give it up on failure too, since it
      // does not outlive the painting.
      SetCanvasPainter(*canvas, nullptr);
      painter->restore();
      throw;
    }
    SetCanvasPainter(*canvas, nullptr);
    painter->restore();
    const TFont* f = canvas->Font();
    const TFont* lf = list_->Font();
    // Only the item handler sets the row's font; a font changed by a sub-item handler ends with
    // its own cell.
    if (itemDraw &&
        (f->Size() != lf->Size() || f->Name() != lf->Name() || !(f->Style() == lf->Style()))) {
      rowFont_ = std::make_unique<TFont>();
      rowFont_->Assign(*canvas->Font());
      fontRow_ = row;
    }
  }
  if (defaultDraw) {
    QStyleOptionViewItem opt(option);
    if (rowFont_ && fontRow_ == row)
      opt.font = ToQFont(*rowFont_);
    // The drop mark looks like a selection.
    if (row == list_->DropTargetRow())
      opt.state |= QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, opt, index);
  }
  // Grid lines come last and do not depend on defaultDraw, so cells the program draws itself have
  // them too.
  if (!list_->GridLines() || list_->ViewStyle() != vsReport)
    return;
  painter->save();
  painter->setPen(ToQColor(clBtnFace));
  const QRect r = option.rect;
  painter->drawLine(r.topRight(), r.bottomRight());
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->restore();
}
