// The columns and items of a list view. Items tell their view of every change; an owner-data
// list keeps only a count and fills one passing item through OnData for whoever asks for a row.
#include "platform/classes/StringList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ListViewModel.h"

#include <algorithm>
#include <string>

// ---- sub-items ----

// The sub-items of an item: each change redraws the item's row.
class TListSubItems : public TStringList {
public:
  explicit TListSubItems(TListItem* item) : item_(item) {}

protected:
  // While an update of the list is open, UpdateCount() is above zero and the row is left alone, so
  // filling many sub-items doesn't ask for a redraw per string.
  void Changed() override
  {
    TStringList::Changed();
    if (UpdateCount() == 0)
      item_->SubItemsChanged();
  }

private:
  // Not owned: the item holds this list in subItems_, so it outlives the pointer.
  TListItem* item_;
};

// ---- TListColumn ----

int TListColumn::Index() const
{
  return owner_->IndexOf(this);
}

void TListColumn::SetCaption(const AnsiString& s)
{
  caption_ = s;
  owner_->Owner()->ColumnChanged(this);
}

void TListColumn::SetWidth(int w)
{
  // A negative width becomes 0, and ApplyHeader hides a column of width 0.
  width_ = std::max(0, w);
  owner_->Owner()->ColumnChanged(this);
}

void TListColumn::SetAlignment(TAlignment a)
{
  alignment_ = a;
  owner_->Owner()->ColumnChanged(this);
}

// ---- TListColumns ----

TListColumns::~TListColumns()
{
  for (TListColumn* c : columns_)
    delete c;
}

TListColumn* TListColumns::Items(int index) const
{
  if (index < 0 || index >= Count())
    throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  return columns_[static_cast<std::size_t>(index)];
}

TListColumn* TListColumns::Add()
{
  // The column is in the list before the view hears of it, because the view lays its header out
  // from this list.
  auto* c = new TListColumn(this);
  columns_.push_back(c);
  view_->ColumnsChanged();
  return c;
}

void TListColumns::Delete(int index)
{
  TListColumn* c = Items(index);
  columns_.erase(columns_.begin() + index);
  delete c;
  view_->ColumnsChanged();
}

void TListColumns::Clear()
{
  for (TListColumn* c : columns_)
    delete c;
  columns_.clear();
  view_->ColumnsChanged();
}

int TListColumns::IndexOf(const TListColumn* column) const
{
  auto it = std::find(columns_.begin(), columns_.end(), column);
  return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

// ---- TListItem ----

TListItem::TListItem(TListItems* owner)
  : owner_(owner), subItems_(std::make_unique<TListSubItems>(this))
{}

TListItem::~TListItem() = default;

TListView* TListItem::ListView() const
{
  return owner_->Owner();
}

TStrings* TListItem::SubItems() const
{
  return subItems_.get();
}

// True in an owner-data list, where the setters just store their value. OnData may fill the
// passing item through them, and telling the view would raise OnChange in the middle of a fetch.
bool TListItem::Passing() const
{
  return ListView()->OwnerData();
}

void TListItem::SetCaption(const AnsiString& s)
{
  // An equal caption ends here, so it raises no OnChange and starts no sort.
  if (s == caption_)
    return;
  caption_ = s;
  if (!Passing())
    ListView()->ItemChanged(this, ctText, true);
}

void TListItem::SetImageIndex(int i)
{
  if (i == imageIndex_)
    return;
  imageIndex_ = i;
  if (!Passing())
    ListView()->ItemChanged(this, ctImage, false);
}

void TListItem::SetIndent(int i)
{
  if (i == indent_)
    return;
  indent_ = i;
  if (!Passing())
    ListView()->ItemChanged(this, ctImage, false);
}

void TListItem::SetStateIndex(int i)
{
  if (i == stateIndex_)
    return;
  stateIndex_ = i;
  if (!Passing())
    ListView()->ItemChanged(this, ctState, false);
}

void TListItem::SetData(void* d)
{
  // Data is the program's own: nothing to draw, only the sort order may depend on it.
  data_ = d;
  if (!Passing())
    ListView()->ItemDataChanged();
}

void TListItem::SetChecked(bool v)
{
  if (v == checked_)
    return;
  checked_ = v;
  if (!Passing())
    ListView()->ItemChanged(this, ctState, false);
}

void TListItem::SubItemsChanged()
{
  if (!Passing() && index_ >= 0)
    ListView()->UpdateItems(index_, index_);
}

bool TListItem::Selected() const
{
  return index_ >= 0 && ListView()->RowSelected(index_);
}

void TListItem::SetSelected(bool v)
{
  if (index_ >= 0)
    ListView()->SelectRow(index_, v);
}

bool TListItem::DropTarget() const
{
  return index_ >= 0 && ListView()->DropTargetRow() == index_;
}

void TListItem::SetDropTarget(bool v)
{
  if (index_ < 0)
    return;
  // Setting false clears the view's mark just when this item holds it; another item's mark stays.
  if (v)
    ListView()->SetDropTarget(this);
  else if (DropTarget())
    ListView()->SetDropTarget(nullptr);
}

bool TListItem::Focused() const
{
  return index_ >= 0 && ListView()->ItemFocusedRow() == index_;
}

void TListItem::SetFocused(bool v)
{
  if (v)
    ListView()->SetItemFocused(this);
  else if (Focused())
    ListView()->SetItemFocused(nullptr);
}

void TListItem::Delete()
{
  // In an ordinary list this destroys the item itself, so nothing may touch it afterwards.
  owner_->Delete(index_);
}

void TListItem::MakeVisible(bool PartialOK)
{
  ListView()->MakeRowVisible(index_, PartialOK);
}

TRect TListItem::DisplayRect(TDisplayCode Code) const
{
  return ListView()->RowRect(index_, Code);
}

bool TListItem::EditCaption()
{
  return ListView()->StartEdit(index_);
}

void TListItem::Update()
{
  if (index_ >= 0)
    ListView()->UpdateItems(index_, index_);
}

// ---- TListItems ----

TListItems::TListItems(TListView* view) : view_(view), passing_(new TListItem(this))
{}

TListItems::~TListItems()
{
  for (TListItem* item : items_)
    delete item;
}

int TListItems::Count() const
{
  return view_->OwnerData() ? count_ : static_cast<int>(items_.size());
}

void TListItems::CheckIndex(int index) const
{
  if (index < 0 || index >= Count())
    throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
}

// index_ is an item's stored position and has to be renewed from the first row that moved.
// Inserting at 2 into five items renumbers rows 2 to 5 and leaves 0 and 1 alone.
void TListItems::Renumber(int from)
{
  for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < items_.size(); ++i)
    items_[i]->index_ = static_cast<int>(i);
}

void TListItems::Fetch(TListItem* item, int row) const
{
  // The row number is set before OnData so the handler can tell which row is wanted. The fields
  // below are emptied so that a handler that sets few of them doesn't show values of the row
  // fetched before.
  item->index_ = row;
  item->caption_.clear();
  item->subItems_->Clear();
  item->imageIndex_ = -1;
  item->stateIndex_ = -1;
  item->data_ = nullptr;
  item->checked_ = false;
  if (view_->OnData)
    view_->OnData(view_, item);
}

TListItem* TListItems::Item(int index) const
{
  CheckIndex(index);
  // The rows of an owner-data list all come back in the same object, so the next call overwrites
  // what an earlier caller still holds.
  if (view_->OwnerData()) {
    Fetch(passing_.get(), index);
    return passing_.get();
  }
  return items_[static_cast<std::size_t>(index)];
}

void TListItems::SetCount(int n)
{
  if (!view_->OwnerData())
    return;
  n = std::max(0, n);
  if (n == count_)
    return;
  // A Qt model must announce a change of its rows around the change itself, so the new count is
  // handed over as a callback.
  view_->Model()->ResizeRows(count_, n, [&] { count_ = n; });
}

TListItem* TListItems::Add()
{
  return Insert(Count());
}

TListItem* TListItems::Insert(int index)
{
  if (view_->OwnerData())
    return nullptr;
  // In a list of three, -5 becomes 0 and 9 becomes 3, so a position out of range doesn't throw
  // here.
  index = std::clamp(index, 0, Count());
  auto* item = new TListItem(this);
  view_->Model()->InsertRows(index, 1, [&] {
    items_.insert(items_.begin() + index, item);
    Renumber(index);
  });
  return item;
}

void TListItems::Delete(int index)
{
  CheckIndex(index);
  if (view_->OwnerData()) {
    // An owner-data list loses its last row; the program keeps its own rows in step.
    SetCount(count_ - 1);
    return;
  }
  TListItem* item = items_[static_cast<std::size_t>(index)];
  // OnDeletion runs while the item is still in the list; the object is freed last, after the model
  // has dropped the row.
  view_->ItemDeleting(item);
  view_->Model()->RemoveRows(index, 1, [&] {
    items_.erase(items_.begin() + index);
    Renumber(index);
  });
  delete item;
}

void TListItems::Clear()
{
  if (view_->OwnerData()) {
    SetCount(0);
    return;
  }
  for (TListItem* item : items_)
    view_->ItemDeleting(item);
  view_->Model()->ResetRows([&] {
    for (TListItem* item : items_)
      delete item;
    items_.clear();
  });
}

int TListItems::IndexOf(const TListItem* item) const
{
  // Instead of searching, the item's stored index is checked against the list. A null item, an
  // item of another list and an owner-data list give -1.
  if (!item || item->owner_ != this || view_->OwnerData())
    return -1;
  const int i = item->index_;
  return i >= 0 && i < Count() && items_[static_cast<std::size_t>(i)] == item ? i : -1;
}

void TListItems::BeginUpdate()
{
  if (updates_++ == 0)
    view_->SetUpdating(true);
}

void TListItems::EndUpdate()
{
  // A surplus EndUpdate is ignored, so the counter can't fall below zero.
  if (updates_ > 0 && --updates_ == 0)
    view_->SetUpdating(false);
}
