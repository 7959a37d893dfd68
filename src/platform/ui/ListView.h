#pragma once
// TListView: rows with a caption, sub-items and pictures, shown as a report with columns or as
// icons. With OwnerData the list holds no items at all: it has a count, and OnData fills a
// passing item whenever one is needed (only the rows on the screen are asked for when it paints).
#include "platform/ui/Controls.h"

#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TImageList;
class TStringList;
using TStrings = TStringList;
class TListView;
class TListItems;
class TListColumns;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
// What changes of the items sort the list at once: captions (stText), Data (stData) or both.
enum TSortType { stNone, stData, stText, stBoth };
enum TItemChange { ctText, ctImage, ctState };
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };
enum TItemState { isNone, isCut, isDropHilited, isFocused, isSelected, isActivating };
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

class TItemStates {
public:
  TItemStates() = default;
  TItemStates& operator<<(TItemState s)
  {
    bits_ |= 1u << s;
    return *this;
  }
  TItemStates& operator>>(TItemState s)
  {
    bits_ &= ~(1u << s);
    return *this;
  }
  bool Contains(TItemState s) const { return (bits_ >> s) & 1u; }
  bool Empty() const { return bits_ == 0; }

private:
  unsigned bits_ = 0;
};

// The state of an item while the program draws it itself.
enum TCustomDrawStateItem { cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused };

class TCustomDrawState {
public:
  TCustomDrawState() = default;
  TCustomDrawState& operator<<(TCustomDrawStateItem s)
  {
    bits_ |= 1u << s;
    return *this;
  }
  bool Contains(TCustomDrawStateItem s) const { return (bits_ >> s) & 1u; }
  bool Empty() const { return bits_ == 0; }

private:
  unsigned bits_ = 0;
};

// ---- columns ----

class TListColumn {
public:
  TListColumns* Collection() const { return owner_; }
  int Index() const;
  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& s);
  // Width 0 hides the column.
  int Width() const { return width_; }
  void SetWidth(int w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

private:
  friend class TListColumns;
  friend class TListView;
  explicit TListColumn(TListColumns* owner) : owner_(owner) {}
  TListColumns* owner_;
  AnsiString caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class TListColumns {
public:
  explicit TListColumns(TListView* view) : view_(view) {}
  ~TListColumns();
  TListColumns(const TListColumns&) = delete;
  TListColumns& operator=(const TListColumns&) = delete;

  TListView* Owner() const { return view_; }
  int Count() const { return static_cast<int>(columns_.size()); }
  TListColumn* Items(int index) const;
  TListColumn* operator[](int index) const { return Items(index); }
  TListColumn* Add();
  void Delete(int index);
  void Clear();
  int IndexOf(const TListColumn* column) const;

private:
  TListView* view_;
  std::vector<TListColumn*> columns_;
};

// ---- items ----

class TListItem {
public:
  ~TListItem();
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  TListItems* Owner() const { return owner_; }
  TListView* ListView() const;
  int Index() const { return index_; }

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& s);
  // The texts of the columns after the first, with objects of the program's own.
  TStrings* SubItems() const;
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int i);
  // Blank space before the pictures, in widths of a small picture.
  int Indent() const { return indent_; }
  void SetIndent(int i);
  void* Data() const { return data_; }
  void SetData(void* d);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // The drop mark of a drag over the list (the view keeps it by row, so that owner-data rows
  // have it too).
  bool DropTarget() const;
  void SetDropTarget(bool v);

  bool Selected() const;
  void SetSelected(bool v);
  bool Focused() const;
  void SetFocused(bool v);

  void Delete();
  // Scrolls the item into view (PartialOK: a partly shown item is left where it is).
  void MakeVisible(bool PartialOK);
  // The item's rectangle in the control's client coordinates (empty when it is not laid out).
  TRect DisplayRect(TDisplayCode Code) const;
  // Starts editing the caption in place (false when the list is read-only or OnEditing refuses).
  bool EditCaption();
  // Draws the item again (an owner-data item asks OnData again).
  void Update();

private:
  friend class TListItems;
  friend class TListView;
  friend class TListSubItems;
  friend class ListViewModel;
  explicit TListItem(TListItems* owner);
  void SubItemsChanged();
  // The item stands for a row of an owner-data list: no notifications, nothing sorted.
  bool Passing() const;

  TListItems* owner_;
  int index_ = -1;
  AnsiString caption_;
  std::unique_ptr<TStringList> subItems_;
  int imageIndex_ = -1;
  int stateIndex_ = -1;
  int indent_ = 0;
  void* data_ = nullptr;
  bool checked_ = false;
};

class TListItems {
public:
  explicit TListItems(TListView* view);
  ~TListItems();
  TListItems(const TListItems&) = delete;
  TListItems& operator=(const TListItems&) = delete;

  TListView* Owner() const { return view_; }
  int Count() const;
  // With OwnerData: the number of rows; OnData fills them when they are needed.
  void SetCount(int n);
  // A bad index raises EListError. With OwnerData each call fills one passing item through
  // OnData and returns it: it holds that row until the next call.
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  TListItem* Add();
  TListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TListItem* item) const;
  void BeginUpdate();
  void EndUpdate();

private:
  friend class TListItem;
  friend class TListView;
  friend class ListViewModel;
  void CheckIndex(int index) const;
  void Renumber(int from);
  // Empties a passing item and lets OnData fill it as row `row`.
  void Fetch(TListItem* item, int row) const;
  TListView* view_;
  std::vector<TListItem*> items_;
  int count_ = 0;  // owner data
  std::unique_ptr<TListItem> passing_;
  int updates_ = 0;
};

// ---- the view ----

using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2,
                                           int Data, int& Compare)>;
using TLVOwnerDataEvent = std::function<void(TObject* Sender, TListItem* Item)>;
using TLVEditingEvent = std::function<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, AnsiString& S)>;
using TLVDeletedEvent = std::function<void(TObject* Sender, TListItem* Item)>;
// The program draws an item (or one sub-item's cell, SubItem counting from 1) on the list's
// Canvas, in the list's client coordinates; DefaultDraw false leaves the drawing to it alone.
// Canvas's font, when the item's handler changes it, draws the item's texts.
using TLVCustomDrawItemEvent = std::function<void(TListView* Sender, TListItem* Item,
                                                  TCustomDrawState State, bool& DefaultDraw)>;
using TLVCustomDrawSubItemEvent = std::function<void(
    TListView* Sender, TListItem* Item, int SubItem, TCustomDrawState State, bool& DefaultDraw)>;
// CustomSort's comparison: below zero when Item1 goes first.
using TLVCompare = std::function<int(TListItem* Item1, TListItem* Item2, LPARAM lParam)>;

class ListViewModel;
class QItemSelectionModel;
class QModelIndex;
class QAbstractItemView;

class TListView : public TWinControl {
public:
  explicit TListView(TComponent* AOwner);
  ~TListView() override;

  TListColumns* Columns() const { return columns_.get(); }
  TListColumn* Column(int index) const { return columns_->Items(index); }
  TListItems* Items() const { return items_.get(); }

  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle v);
  bool OwnerData() const { return ownerData_; }
  // Switching drops the items (or the count) the list had.
  void SetOwnerData(bool v);
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool v);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  // The whole row highlights and answers GetItemAt, not only the caption's column.
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool v);
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool v);
  // Whether the column headers are buttons (OnColumnClick).
  bool ColumnClick() const { return columnClick_; }
  void SetColumnClick(bool v);
  TImageList* SmallImages() const { return smallImages_; }
  void SetSmallImages(TImageList* images);
  TImageList* LargeImages() const { return largeImages_; }
  void SetLargeImages(TImageList* images);
  TImageList* StateImages() const { return stateImages_; }
  void SetStateImages(TImageList* images);

  // The first selected item (nullptr: none). Setting an item selects it as well (in a
  // single-selection list the others are deselected); nullptr deselects all.
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  // The index of the first selected item, -1 when none; setting selects that one item alone.
  int ItemIndex() const;
  void SetItemIndex(int index);
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* item);
  // The next item after StartItem (nullptr: from the start) in every state of States; only sdAll.
  TListItem* GetNextItem(TListItem* StartItem, TSearchDirection Direction,
                         TItemStates States) const;

  TSortType SortType() const { return sortType_; }
  // A sort type that sorts (stText or stBoth; stData with OnCompare) sorts at once.
  void SetSortType(TSortType t);
  // Sorts by OnCompare (Data 0), else by caption; false for an owner-data list.
  bool AlphaSort();
  // Sorts by SortProc, or with none by OnCompare given lParam as Data (else by caption).
  bool CustomSort(const TLVCompare& SortProc, LPARAM lParam);

  // The row that carries the drop mark (nullptr: none). A drag the list accepts marks the row
  // under the pointer; a drag that leaves the list, or that the list refuses, takes it away.
  TListItem* DropTarget() const;
  void SetDropTarget(TListItem* item);
  int DropTargetRow() const { return dropRow_; }
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;

  // The item at a point of the client area. In the report view without RowSelect only the first
  // column counts; nullptr elsewhere.
  TListItem* GetItemAt(int X, int Y) const;
  // The first item shown at the top (report and list views; nullptr in the icon views).
  TListItem* TopItem() const;
  // Scrolls by pixels; the report view scrolls whole rows (the nearest count of them).
  void Scroll(int DX, int DY);
  // How many rows fit the report view (rows × columns in the list view; 0 in the icon views).
  int VisibleRowCount() const;
  // Draws the items First to Last again (an owner-data list asks OnData again).
  void UpdateItems(int FirstIndex, int LastIndex);
  void Clear() { items_->Clear(); }

  // What the user does, for tests and the modal responder: a click on a column's header, and an
  // edit of an item's caption that ends with Enter (OnEditing, then OnEdited).
  void ColumnClickByUser(int index);
  bool EditCaptionByUser(TListItem* item, const AnsiString& text);

  TLVSelectItemEvent OnSelectItem;
  TLVChangeEvent OnChange;
  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVOwnerDataEvent OnData;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVDeletedEvent OnDeletion;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  TLVCustomDrawSubItemEvent OnCustomDrawSubItem;

  // What custom drawing draws on; it draws on the screen only inside those events.
  TCanvas* Canvas() const { return canvas_.get(); }

  // For the platform's own sources: the Qt side of the list.
  ListViewModel* Model() const { return model_; }
  QAbstractItemView* ActiveView() const;
  // Starts the in-place edit of a row's caption (the view's edit request comes here).
  bool CanEditRow(int row);
  // An in-place edit ended with this text.
  void RowEdited(int row, const AnsiString& text);
  // The user ticked or cleared a row's check box.
  void RowCheckedByUser(int row, bool checked);
  // The image list the present view style draws from.
  TImageList* ViewImages() const;

  // A press on a selected row of several that a drag may follow keeps the others selected (the
  // window system's view never sees it); released before a drag began, or when the drag ends
  // unmoved and undropped, the press selects that row alone, as a click does.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoEndDrag(TObject* Target, int X, int Y) override;

protected:
  TColor DefaultColor() const override { return clWindow; }
  void ColorChanged() override;
  void Resized() override;

private:
  friend class TListItems;
  friend class TListItem;
  friend class TListColumns;
  friend class TListColumn;
  // Items tell the view what changed.
  void ItemChanged(TListItem* item, TItemChange change, bool sortKey);
  void ItemDataChanged();
  void ColumnsChanged();
  void ColumnChanged(TListColumn* column);
  void ItemDeleting(TListItem* item);
  // The row of a press kept from the window system's view becomes the only selected row.
  void SelectPressedRowAlone();
  void SetUpdating(bool v);
  int ItemFocusedRow() const;
  void MakeRowVisible(int row, bool partialOK);
  TRect RowRect(int row, TDisplayCode code) const;
  bool StartEdit(int row);
  bool SortItems(const std::function<int(TListItem*, TListItem*)>& compare);
  QModelIndex RowIndex(int row) const;
  bool RowSelected(int row) const;
  void SelectRow(int row, bool select);
  std::vector<int> SelectedRows() const;
  void SelectionChanged(const std::vector<int>& selected, const std::vector<int>& deselected);
  void ApplyViewStyle();
  void ApplyHighlight();
  void ApplyHeader();
  void ApplyIconSizes();
  int RowHeight() const;

  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TListItems> items_;
  std::unique_ptr<TCanvas> canvas_;
  ListViewModel* model_ = nullptr;
  QItemSelectionModel* selection_ = nullptr;
  QAbstractItemView* report_ = nullptr;
  QAbstractItemView* icons_ = nullptr;
  TViewStyle viewStyle_ = vsIcon;
  bool ownerData_ = false;
  bool checkboxes_ = false;
  bool multiSelect_ = false;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  bool rowSelect_ = false;
  bool gridLines_ = false;
  bool showColumnHeaders_ = true;
  bool columnClick_ = true;
  TImageList* smallImages_ = nullptr;
  TImageList* largeImages_ = nullptr;
  TImageList* stateImages_ = nullptr;
  TSortType sortType_ = stNone;
  bool destroying_ = false;
  bool applyingColumns_ = false;
  int pressedRowOfDrag_ = -1;
  int dropRow_ = -1;
};
