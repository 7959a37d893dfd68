// TListView over its Qt views: the view styles, the selection and its events, sorting, and where
// the rows lie on the screen.
#include "platform/ui/ListView.h"

#include "platform/ui/DragDrop.h"

#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/ListViewModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Turns ranges of cells into ascending row numbers without repeats. Just the ranges that cover
// column 0 count, so a row split over several column ranges is taken once; rows 3 to 4 and 1 to 3
// give 1, 2, 3, 4.
std::vector<int> RowsOf(const QItemSelection& selection)
{
  std::vector<int> rows;
  for (const QItemSelectionRange& r : selection)
    if (r.left() <= 0 && r.right() >= 0)
      for (int row = r.top(); row <= r.bottom(); ++row)
        rows.push_back(row);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace

TListView::TListView(TComponent* AOwner) : TWinControl(AOwner)
{
  columns_ = std::make_unique<TListColumns>(this);
  items_ = std::make_unique<TListItems>(this);
  canvas_ = std::make_unique<TCanvas>();
  auto* w = new PaintWidget;
  // The model, the selection model, the delegate and both views get w as their parent, so Qt frees
  // them with it.
  model_ = new ListViewModel(this, w);
  selection_ = new QItemSelectionModel(model_, w);
  auto* delegate = new ListDelegate(this, w);

  auto* report = new ListReportView(this, w);
  report->setModel(model_);
  // Qt gives a view its own selection model in setModel and doesn't delete it when another is set,
  // so it is deleted by hand. Both views share selection_, which keeps the selection across a
  // change of style.
  QItemSelectionModel* own = report->selectionModel();
  report->setSelectionModel(selection_);
  delete own;
  report->setItemDelegate(delegate);
  report_ = report;
  auto* icons = new ListIconView(this, w);
  icons->setItemDelegate(delegate);
  icons_ = icons;

  // Changes of the selection that come from removing rows, or from destroying the control, raise
  // no events.
  QObject::connect(selection_, &QItemSelectionModel::selectionChanged, w,
                   [this](const QItemSelection& selected, const QItemSelection& deselected) {
                     if (!model_->Removing() && !destroying_)
                       SelectionChanged(RowsOf(selected), RowsOf(deselected));
                   });
  QObject::connect(report->header(), &QHeaderView::sectionClicked, w,
                   [this](int i) { ColumnClickByUser(i); });
  // Takes over a width the user dragged. Resizes made by ApplyHeader are kept out by
  // applyingColumns_, and size 0 by the last test, since hiding a section isn't a new width.
  // width_ is written directly because SetWidth would lay the header out again during the drag.
  QObject::connect(report->header(), &QHeaderView::sectionResized, w, [this](int i, int, int size) {
    if (!applyingColumns_ && i < columns_->Count() && size > 0)
      columns_->Items(i)->width_ = size;
  });
  for (QAbstractItemView* v : {report_, icons_}) {
    WatchInnerWidget(this, v);
    WatchInnerWidget(this, v->viewport());
  }
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 250, 150);
  // These calls work on Widget() and both views, so they come after SetWidget.
  ApplyViewStyle();
  ApplyHeader();
  ApplyHighlight();
  SetReadOnly(false);
}

TListView::~TListView()
{
  // The flag, the cleared handlers and the cut signals come before Clear, so emptying the list
  // calls none of the program's handlers for deletion, data or selection on a half-destroyed
  // control.
  destroying_ = true;
  OnDeletion = nullptr;
  OnData = nullptr;
  QObject::disconnect(selection_, nullptr, Widget(), nullptr);
  QObject::disconnect(static_cast<QTreeView*>(report_)->header(), nullptr, Widget(), nullptr);
  items_->Clear();
  // The views let go of the model before the items' list goes.
  report_->setModel(nullptr);
  icons_->setModel(nullptr);
}

QAbstractItemView* TListView::ActiveView() const
{
  return viewStyle_ == vsReport ? report_ : icons_;
}

TImageList* TListView::ViewImages() const
{
  return viewStyle_ == vsIcon ? largeImages_ : smallImages_;
}

// ---- properties ----

void TListView::SetViewStyle(TViewStyle v)
{
  if (v == viewStyle_)
    return;
  viewStyle_ = v;
  ApplyViewStyle();
}

void TListView::ApplyViewStyle()
{
  auto* icons = static_cast<ListIconView*>(icons_);
  const bool report = viewStyle_ == vsReport;
  // Only the view on the screen works on the model.
  if (report && icons->model() == model_) {
    // Just the icon view is attached and detached here; the report view keeps the model until the
    // destructor.
    icons->setModel(nullptr);
  } else if (!report && icons->model() != model_) {
    icons->setModel(model_);
    // setModel has just made a selection model for this view; it is swapped for the shared one and
    // deleted, as in the constructor.
    QItemSelectionModel* own = icons->selectionModel();
    icons->setSelectionModel(selection_);
    if (own != selection_)
      delete own;
  }
  icons->setViewMode(viewStyle_ == vsIcon ? QListView::IconMode : QListView::ListMode);
  icons->setFlow(viewStyle_ == vsList ? QListView::TopToBottom : QListView::LeftToRight);
  icons->setWordWrap(viewStyle_ == vsIcon);
  // Icon mode lets the user move items about by default; Static holds them to the layout.
  icons->setMovement(QListView::Static);
  report_->setVisible(report);
  icons_->setVisible(!report);
  // Focus given to the outer widget goes on to the visible view, so the proxy has to follow the
  // style.
  Widget()->setFocusProxy(ActiveView());
  ApplyIconSizes();
  SetMultiSelect(multiSelect_);
  SetReadOnly(readOnly_);
}

// A state image stands beside the row's image, so widths add up and the greater height counts: two
// lists of 16 by 16 give 32 by 16. With checkboxes on, state images take no room. An empty size
// falls back to 16 by 16, or 32 by 32 for large icons.
void TListView::ApplyIconSizes()
{
  auto size = [](TImageList* l) { return l ? QSize(l->Width(), l->Height()) : QSize(0, 0); };
  QSize small = size(smallImages_);
  const QSize state = checkboxes_ ? QSize(0, 0) : size(stateImages_);
  QSize rowIcon(small.width() + state.width(), std::max(small.height(), state.height()));
  if (rowIcon.isEmpty())
    rowIcon = QSize(16, 16);
  report_->setIconSize(rowIcon);
  auto* icons = static_cast<QListView*>(icons_);
  if (viewStyle_ == vsIcon) {
    const QSize large = size(largeImages_);
    QSize icon(large.width() + state.width(), std::max(large.height(), state.height()));
    if (icon.isEmpty())
      icon = QSize(32, 32);
    icons->setIconSize(icon);
    const int text = icons->fontMetrics().height();
    // Leaves room for two lines of text under the icon. A 32 by 32 icon and a text height of 15
    // give a cell 75 wide, as 56 is below the minimum, and 72 high.
    icons->setGridSize(QSize(std::max(icon.width() + 24, 75), icon.height() + 2 * text + 10));
  } else {
    icons->setIconSize(rowIcon);
    // An empty grid size makes the view lay items out by their own sizes again.
    icons->setGridSize(QSize());
  }
}

void TListView::SetOwnerData(bool v)
{
  if (v == ownerData_)
    return;
  // Count() reads items_ or count_ depending on ownerData_, so both are emptied and the mode is
  // switched inside one model reset; a view asking halfway would count the wrong store.
  model_->ResetRows([&] {
    for (TListItem* item : items_->items_)
      delete item;
    items_->items_.clear();
    items_->count_ = 0;
    ownerData_ = v;
  });
  SetReadOnly(readOnly_);
}

void TListView::SetCheckboxes(bool v)
{
  checkboxes_ = v;
  ApplyIconSizes();
  // For an empty list the range is 0 to -1, which RowsChanged has to accept.
  UpdateItems(0, items_->Count() - 1);
}

void TListView::SetMultiSelect(bool v)
{
  multiSelect_ = v;
  const auto mode = v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
  report_->setSelectionMode(mode);
  icons_->setSelectionMode(mode);
}

void TListView::SetReadOnly(bool v)
{
  readOnly_ = v;
  // StartEdit reads the active view's triggers back as its read-only test, so both views must get
  // the same ones.
  const auto triggers = v ? QAbstractItemView::NoEditTriggers
                          : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;
  report_->setEditTriggers(triggers);
  icons_->setEditTriggers(triggers);
}

void TListView::SetHideSelection(bool v)
{
  hideSelection_ = v;
  ApplyHighlight();
}

// Hides the selection by colour alone: in the Inactive group the highlight becomes the Base colour
// and its text the plain Text colour, so selected rows look like the others. The selection itself
// stays as it is.
void TListView::ApplyHighlight()
{
  QPalette pal = Widget()->palette();
  if (hideSelection_) {
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::Text));
  } else {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(clBtnFace));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::Text));
  }
  Widget()->setPalette(pal);
}

void TListView::SetRowSelect(bool v)
{
  rowSelect_ = v;
  UpdateItems(0, items_->Count() - 1);
}

void TListView::SetGridLines(bool v)
{
  gridLines_ = v;
  report_->viewport()->update();
}

void TListView::SetShowColumnHeaders(bool v)
{
  showColumnHeaders_ = v;
  ApplyHeader();
}

void TListView::SetColumnClick(bool v)
{
  columnClick_ = v;
  ApplyHeader();
}

void TListView::SetSmallImages(TImageList* images)
{
  smallImages_ = images;
  ApplyIconSizes();
  UpdateItems(0, items_->Count() - 1);
}

void TListView::SetLargeImages(TImageList* images)
{
  largeImages_ = images;
  ApplyIconSizes();
  UpdateItems(0, items_->Count() - 1);
}

void TListView::SetStateImages(TImageList* images)
{
  stateImages_ = images;
  ApplyIconSizes();
  UpdateItems(0, items_->Count() - 1);
}

void TListView::ColorChanged()
{
  TWinControl::ColorChanged();
  QPalette pal = Widget()->palette();
  pal.setColor(QPalette::Base, ToQColor(Color()));
  Widget()->setPalette(pal);
  // Comes after Base is set, because a hidden selection copies that colour; without this call the
  // old background would remain behind selected rows.
  ApplyHighlight();
}

void TListView::Resized()
{
  TWinControl::Resized();
  // Both views get the full size, so the hidden one already fits when the style changes.
  report_->setGeometry(0, 0, Width(), Height());
  icons_->setGeometry(0, 0, Width(), Height());
}

void TListView::SetUpdating(bool v)
{
  Widget()->setUpdatesEnabled(!v);
}

// ---- columns ----

void TListView::ColumnsChanged()
{
  // The header takes its sections from the model, so the model has to announce the columns before
  // ApplyHeader sizes them.
  model_->ColumnsChanged();
  ApplyHeader();
}

void TListView::ColumnChanged(TListColumn* /*column*/)
{
  model_->ColumnsChanged();
  ApplyHeader();
}

void TListView::ApplyHeader()
{
  auto* report = static_cast<QTreeView*>(report_);
  QHeaderView* header = report->header();
  // Showing, hiding and resizing sections raise sectionResized, whose handler would otherwise
  // write the header's sizes back into the columns while they are being applied.
  applyingColumns_ = true;
  const int n = columns_->Count();
  for (int i = 0; i < n; ++i) {
    const int width = columns_->Items(i)->Width();
    header->setSectionHidden(i, width == 0);
    if (width > 0)
      header->resizeSection(i, width);
  }
  // A report without columns shows nothing.
  if (n == 0)
    header->setSectionHidden(0, true);
  applyingColumns_ = false;
  report->setHeaderHidden(!showColumnHeaders_);
  header->setSectionsClickable(columnClick_);
}

void TListView::ColumnClickByUser(int index)
{
  if (columnClick_ && index >= 0 && index < columns_->Count() && OnColumnClick)
    OnColumnClick(this, columns_->Items(index));
}

// ---- items ----

void TListView::ItemChanged(TListItem* item, TItemChange change, bool sortKey)
{
  // Redraw first, then the event, then the sort, which moves rows and renumbers them. The sort
  // doesn't use the item, and it runs for captions under stText and stBoth.
  model_->RowsChanged(item->index_, item->index_);
  if (OnChange)
    OnChange(this, item, change);
  if (sortKey && (sortType_ == stText || sortType_ == stBoth))
    AlphaSort();
}

void TListView::ItemDataChanged()
{
  // Without OnCompare the order comes from the captions, which a change of Data doesn't touch, so
  // there is nothing to sort.
  if ((sortType_ == stData || sortType_ == stBoth) && OnCompare)
    AlphaSort();
}

void TListView::ItemDeleting(TListItem* item)
{
  if (OnDeletion && !destroying_)
    OnDeletion(this, item);
}

void TListView::UpdateItems(int FirstIndex, int LastIndex)
{
  model_->RowsChanged(FirstIndex, LastIndex);
}

void TListView::RowCheckedByUser(int row, bool checked)
{
  // An owner-data list is left out because its item is the passing one, which would lose the mark
  // at the next fetch.
  if (!ownerData_ && row >= 0 && row < items_->Count())
    items_->Item(row)->SetChecked(checked);
}

bool TListView::CanEditRow(int row)
{
  if (readOnly_ || row < 0 || row >= items_->Count())
    return false;
  // Editing is allowed unless OnEditing sets this to false.
  bool allow = true;
  if (OnEditing)
    OnEditing(this, items_->Item(row), allow);
  return allow;
}

void TListView::RowEdited(int row, const AnsiString& text)
{
  if (row < 0 || row >= items_->Count())
    return;
  TListItem* item = items_->Item(row);
  // A copy, so that OnEdited can alter the text before it becomes the caption. In an owner-data
  // list SetCaption reaches just the passing item, so the program has to keep the text itself in
  // OnEdited.
  AnsiString s = text;
  if (OnEdited)
    OnEdited(this, item, s);
  // The handler may have deleted the item or changed the list.
  if (ownerData_ || items_->IndexOf(item) >= 0)
    item->SetCaption(s);
}

// Runs the same check and events as the editor, without opening one. True means that editing was
// allowed, not that the caption changed.
bool TListView::EditCaptionByUser(TListItem* item, const AnsiString& text)
{
  if (!item || !CanEditRow(item->Index()))
    return false;
  RowEdited(item->Index(), text);
  return true;
}

bool TListView::StartEdit(int row)
{
  if (row < 0 || row >= items_->Count())
    return false;
  QAbstractItemView* v = ActiveView();
  v->setFocus();
  const bool wasReadOnly = v->editTriggers() == QAbstractItemView::NoEditTriggers;
  if (wasReadOnly)
    return false;
  // edit() returns nothing, so the view is asked afterwards whether an editor is really open; a
  // refused edit gives false.
  v->edit(model_->index(row, 0));
  return viewStyle_ == vsReport ? static_cast<ListReportView*>(v)->Editing()
                                : static_cast<ListIconView*>(v)->Editing();
}

// ---- selection ----

QModelIndex TListView::RowIndex(int row) const
{
  return model_->index(row, 0);
}

bool TListView::RowSelected(int row) const
{
  // Asks for the row being selected in all its columns, which is why the selections made here
  // carry the Rows flag.
  return selection_->isRowSelected(row, QModelIndex());
}

void TListView::SelectRow(int row, bool select)
{
  if (row < 0 || row >= items_->Count())
    return;
  QItemSelectionModel::SelectionFlags f = QItemSelectionModel::Rows;
  if (!select)
    f |= QItemSelectionModel::Deselect;
  else
    f |= multiSelect_ ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
  selection_->select(RowIndex(row), f);
}

std::vector<int> TListView::SelectedRows() const
{
  return RowsOf(selection_->selection());
}

void TListView::SelectionChanged(const std::vector<int>& selected,
                                 const std::vector<int>& deselected)
{
  // An owner-data list reports a change of many rows at once as one of no particular item
  // rather than asking OnData for each.
  auto report = [this](const std::vector<int>& rows, bool on) {
    // For several rows at once, deselecting raises one OnSelectItem with a null item, and
    // selecting raises neither event. Handlers must therefore cope with null.
    if (ownerData_ && rows.size() > 1) {
      if (!on && OnSelectItem)
        OnSelectItem(this, nullptr, false);
      return;
    }
    for (int row : rows) {
      // A handler called for an earlier row may have shortened the list.
      if (row >= items_->Count())
        continue;
      TListItem* item = items_->Item(row);
      if (OnChange)
        OnChange(this, item, ctState);
      if (ownerData_)
        item = items_->Item(row);  // OnChange may have used the passing item for another row
      if (OnSelectItem)
        OnSelectItem(this, item, on);
    }
  };
  // Rows that leave are reported before rows that arrive: moving from row 2 to row 5 gives false
  // for 2, then true for 5.
  report(deselected, false);
  report(selected, true);
}

TListItem* TListView::Selected() const
{
  // The topmost selected row counts, not the one selected first. In an owner-data list the result
  // is the passing item, good until the next row is asked for.
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? nullptr : items_->Item(rows.front());
}

// With multiSelect_ an item is added to the selection, while null clears it all. SetItemIndex, by
// contrast, replaces the selection.
void TListView::SetSelected(TListItem* item)
{
  if (item)
    item->SetSelected(true);
  else
    selection_->clearSelection();
}

int TListView::ItemIndex() const
{
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

void TListView::SetItemIndex(int index)
{
  // -1 is a valid value and means no selection; anything lower, or from Count() up, throws.
  if (index < -1 || index >= items_->Count())
    throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  if (index == -1)
    selection_->clearSelection();
  else
    selection_->select(RowIndex(index),
                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TListView::SelCount() const
{
  return static_cast<int>(SelectedRows().size());
}

void TListView::ClearSelection()
{
  selection_->clearSelection();
}

void TListView::SelectAll()
{
  if (!multiSelect_ || items_->Count() == 0)
    return;
  // One range for all rows makes one selectionChanged signal instead of one per row.
  selection_->select(QItemSelection(RowIndex(0), RowIndex(items_->Count() - 1)),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

int TListView::ItemFocusedRow() const
{
  const QModelIndex i = selection_->currentIndex();
  return i.isValid() ? i.row() : -1;
}

TListItem* TListView::ItemFocused() const
{
  const int row = ItemFocusedRow();
  return row >= 0 && row < items_->Count() ? items_->Item(row) : nullptr;
}

void TListView::SetItemFocused(TListItem* item)
{
  // NoUpdate moves the focus and leaves the selection alone.
  selection_->setCurrentIndex(item ? RowIndex(item->Index()) : QModelIndex(),
                              QItemSelectionModel::NoUpdate);
}

TListItem* TListView::GetNextItem(TListItem* StartItem, TSearchDirection /*Direction*/,
                                  TItemStates States) const
{
  // Read before any Item() call, because in an owner-data list StartItem may be the passing item,
  // which Item() fills anew. A null start is -1, so row 0 can be found.
  const int start = StartItem ? StartItem->Index() : -1;
  const int focused = ItemFocusedRow();
  const bool wantSelected = States.Contains(isSelected);
  const bool wantFocused = States.Contains(isFocused);
  // Searches downward, strictly after the start, whatever the direction. With rows 1 and 4
  // selected, starting at 1 gives 4. If the focus is wanted too, the row must be both selected and
  // focused.
  if (wantSelected) {
    for (int row : SelectedRows())
      if (row > start && (!wantFocused || row == focused))
        return items_->Item(row);
    return nullptr;
  }
  // With no focus and no start item this compares -1 with -1 and gives null.
  if (wantFocused)
    return focused > start ? items_->Item(focused) : nullptr;
  return start + 1 < items_->Count() ? items_->Item(start + 1) : nullptr;
}

// ---- sorting ----

void TListView::SetSortType(TSortType t)
{
  if (t == sortType_)
    return;
  sortType_ = t;
  // stData sorts just with OnCompare set, since the captions would otherwise decide the order.
  if (t == stText || t == stBoth || (t == stData && OnCompare))
    AlphaSort();
}

bool TListView::AlphaSort()
{
  return CustomSort(nullptr, 0);
}

// The comparison is chosen in this order: SortProc, then OnCompare, then the captions. AlphaSort
// passes no SortProc, so OnCompare decides even under stText. A handler that leaves result at 0
// calls the items equal.
bool TListView::CustomSort(const TLVCompare& SortProc, LPARAM lParam)
{
  if (SortProc)
    return SortItems([&](TListItem* a, TListItem* b) { return SortProc(a, b, lParam); });
  return SortItems([&](TListItem* a, TListItem* b) {
    if (OnCompare) {
      int result = 0;
      OnCompare(this, a, b, static_cast<int>(lParam), result);
      return result;
    }
    return AnsiCompareStr(a->Caption(), b->Caption());
  });
}

bool TListView::SortItems(const std::function<int(TListItem*, TListItem*)>& compare)
{
  if (ownerData_)
    return false;
  // Sorts a copy, so the list stays whole while the program's comparison runs and may look at it.
  // Equal items keep their order.
  std::vector<TListItem*> sorted = items_->items_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](TListItem* a, TListItem* b) { return compare(a, b) < 0; });
  std::vector<int> newToOld(sorted.size());
  // index_ still holds the old row, so the map must be built before Renumber. Captions C, A, B
  // sort to A, B, C and give 1, 2, 0.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    newToOld[i] = sorted[i]->index_;
  model_->Reorder(newToOld, [&] {
    items_->items_ = sorted;
    items_->Renumber(0);
  });
  return true;
}

// ---- places ----

int TListView::RowHeight() const
{
  auto* report = static_cast<ListReportView*>(report_);
  // Layout comes first so that a row is measured in its current state. An empty list falls back to
  // the font height plus 4; the result is above zero, which Scroll and VisibleRowCount need as
  // they divide by it.
  report->Layout();
  int h = items_->Count() > 0 ? report->RowHeight(RowIndex(0)) : 0;
  if (h <= 0)
    h = report->fontMetrics().height() + 4;
  return h;
}

TListItem* TListView::GetItemAt(int X, int Y) const
{
  QAbstractItemView* v = ActiveView();
  if (viewStyle_ == vsReport)
    static_cast<ListReportView*>(v)->Layout();
  else
    static_cast<ListIconView*>(v)->Layout();
  // X and Y are relative to the control, while indexAt wants viewport coordinates. A point on the
  // header or a scroll bar lies outside the viewport and gives null.
  const QPoint p = v->viewport()->mapFrom(Widget(), QPoint(X, Y));
  if (!v->viewport()->rect().contains(p))
    return nullptr;
  const QModelIndex i = v->indexAt(p);
  if (!i.isValid() || (viewStyle_ == vsReport && !rowSelect_ && i.column() != 0))
    return nullptr;
  return items_->Item(i.row());
}

void TListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  pressedRowOfDrag_ = -1;
  TWinControl::MouseDown(button, shift, x, y);
  // Asked after the inherited MouseDown, so a drag begun in there counts.
  const bool dragMayFollow = Dragging() || dragimpl::AutoDragPressed(this);
  if (button != mbLeft || !dragMayFollow || shift.Contains(ssShift) || shift.Contains(ssCtrl))
    return;
  TListItem* item = GetItemAt(x, y);
  // A plain press on one of several selected rows may start a drag of them all, so the row is just
  // remembered. MouseUp or DoEndDrag narrows the selection to it if no drag came of the press.
  if (item && RowSelected(item->Index()) && SelCount() > 1) {
    pressedRowOfDrag_ = item->Index();
    dragimpl::KeepCurrentMouseEvent();
  }
}

TListItem* TListView::DropTarget() const
{
  // The target is kept as a row number, so it is checked again in case the list has shrunk.
  return dropRow_ >= 0 && dropRow_ < items_->Count() ? items_->Item(dropRow_) : nullptr;
}

void TListView::SetDropTarget(TListItem* item)
{
  const int row = item ? item->Index() : -1;
  // DragOver comes here again and again; an unchanged row causes no repaint.
  if (row == dropRow_)
    return;
  dropRow_ = row;
  ActiveView()->viewport()->update();
}

void TListView::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
  TWinControl::DragOver(Source, X, Y, State, Accept);
  // Accept is read after the inherited DragOver has had its say. Leaving the control or a refusal
  // removes the mark.
  SetDropTarget(State != dsDragLeave && Accept ? GetItemAt(X, Y) : nullptr);
}

void TListView::SelectPressedRowAlone()
{
  const int row = pressedRowOfDrag_;
  // Reset before the selection changes, so a second call for the same press does nothing.
  pressedRowOfDrag_ = -1;
  if (row < 0 || row >= items_->Count())
    return;
  TListItem* item = items_->Item(row);
  // Needed because SetSelected just adds a row when multiSelect_ is on.
  ClearSelection();
  item->SetSelected(true);
  SetItemFocused(item);
}

void TListView::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  // Done before the inherited MouseUp, so whatever runs there sees the narrowed selection.
  if (button == mbLeft && dragimpl::AutoDragPressed(this))
    SelectPressedRowAlone();
  TWinControl::MouseUp(button, shift, x, y);
}

void TListView::DoEndDrag(TObject* Target, int X, int Y)
{
  // A drag without a target that didn't count as moved is treated as a click; otherwise the
  // selection stays.
  if (!Target && !dragimpl::EndedMoved())
    SelectPressedRowAlone();
  pressedRowOfDrag_ = -1;
  TWinControl::DoEndDrag(Target, X, Y);
}

TListItem* TListView::TopItem() const
{
  if (viewStyle_ == vsIcon || viewStyle_ == vsSmallIcon || items_->Count() == 0)
    return nullptr;
  if (viewStyle_ == vsReport) {
    static_cast<ListReportView*>(report_)->Layout();
    // The report view scrolls by rows: the scroll bar's value is the top row.
    const int row = report_->verticalScrollBar()->value();
    return row < items_->Count() ? items_->Item(row) : nullptr;
  }
  static_cast<ListIconView*>(icons_)->Layout();
  // A list flows down in columns, so the item at the viewport's top left corner is the top one.
  const QModelIndex i = icons_->indexAt(QPoint(1, 1));
  return i.isValid() ? items_->Item(i.row()) : nullptr;
}

void TListView::Scroll(int DX, int DY)
{
  QAbstractItemView* v = ActiveView();
  if (viewStyle_ == vsReport) {
    // The report scrolls by rows, so pixels are rounded to whole rows: with rows of 20, a DY of 50
    // moves 3 rows and a DY of 9 none.
    const int rows = static_cast<int>(std::lround(static_cast<double>(DY) / RowHeight()));
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + rows);
  } else {
    static_cast<ListIconView*>(v)->Layout();
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->value() + DY);
  }
  v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->value() + DX);
}

int TListView::VisibleRowCount() const
{
  // Counts full rows: 195 pixels with rows of 20 give 9.
  if (viewStyle_ == vsReport)
    return report_->viewport()->height() / RowHeight();
  if (viewStyle_ != vsList || items_->Count() == 0)
    return 0;
  static_cast<ListIconView*>(icons_)->Layout();
  const QRect r = icons_->visualRect(RowIndex(0));
  if (r.width() <= 0 || r.height() <= 0)
    return 0;
  const QSize vp = icons_->viewport()->size();
  // Rows in a column times columns, with at least one column: a 300 by 190 viewport and items of
  // 100 by 20 give 9 times 3, or 27.
  return (vp.height() / r.height()) * std::max(1, vp.width() / r.width());
}

void TListView::MakeRowVisible(int row, bool partialOK)
{
  if (row < 0 || row >= items_->Count())
    return;
  QAbstractItemView* v = ActiveView();
  const QModelIndex i = RowIndex(row);
  // With partialOK, a row that shows at all is left where it is.
  if (partialOK && v->visualRect(i).intersects(v->viewport()->rect()))
    return;
  v->scrollTo(i, QAbstractItemView::EnsureVisible);
}

TRect TListView::RowRect(int row, TDisplayCode code) const
{
  if (row < 0 || row >= items_->Count())
    return TRect();
  QAbstractItemView* v = ActiveView();
  QRect r = v->visualRect(RowIndex(row));
  if (r.isEmpty())
    return TRect();
  const QSize icon = v->iconSize();
  if (viewStyle_ == vsReport && (code == drBounds || code == drSelectBounds)) {
    // The whole row: from the first column to the end of the last.
    auto* header = static_cast<QTreeView*>(v)->header();
    r.setLeft(header->sectionViewportPosition(0));
    // QRect's right edge is the last pixel inside, hence the -1: a last column at 150 with width
    // 60 ends at 209.
    r.setRight(header->sectionViewportPosition(model_->columnCount() - 1) +
               header->sectionSize(model_->columnCount() - 1) - 1);
  } else if (code == drIcon) {
    // The icon part is the icon width plus 4, cut to the cell, and the label starts where it ends:
    // an icon size of 16 gives 20 pixels to the icon.
    r.setWidth(std::min(r.width(), icon.width() + 4));
  } else if (code == drLabel && viewStyle_ != vsIcon) {
    r.setLeft(r.left() + std::min(r.width(), icon.width() + 4));
  }
  // Converts to the control's coordinates, the same ones GetItemAt takes, so a visible header is
  // counted in.
  const QPoint tl = v->viewport()->mapTo(Widget(), r.topLeft());
  return Bounds(tl.x(), tl.y(), r.width(), r.height());
}
