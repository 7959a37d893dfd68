// Combo boxes and list boxes over their Items: a change of the strings updates only the rows it
// touched, so selection and checks stay with their rows.
#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/ControlStrings.h"
#include "platform/ui/StdCtrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

// ---- TCustomListControl ----

TCustomListControl::TCustomListControl(TComponent* AOwner) : TWinControl(AOwner)
{
  // Both ApplyChange versions go straight to the widget, which the derived constructor makes only
  // after this one has run, so the strings must not change before SetWidget.
  items_ = std::make_unique<TControlStrings>([this](const TListChange& c) { ApplyChange(c); });
}

TCustomListControl::~TCustomListControl() = default;

TStrings* TCustomListControl::Items() const { return items_.get(); }
// Goes through Assign instead of replacing items_, so a pointer handed out by Items() stays good.
// The argument is dereferenced and must not be null.
void TCustomListControl::SetItems(const TStrings* items) { items_->Assign(*items); }
bool TCustomListControl::Sorted() const { return items_->Sorted(); }
void TCustomListControl::SetSorted(bool v) { items_->SetSorted(v); }
void TCustomListControl::Clear() { items_->Clear(); }
int TCustomListControl::Count() const { return items_->Count(); }

void TCustomListControl::ColorChanged()
{
  TWinControl::ColorChanged();
  QPalette pal = Widget()->palette();
  // Item views and edit fields paint their background with the Base role, so the control's colour
  // has to be put there as well.
  pal.setColor(QPalette::Base, ToQColor(Color()));
  Widget()->setPalette(pal);
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* AOwner) : TCustomListControl(AOwner)
{
  auto* w = new QComboBox;
  // Otherwise Enter in the edit part would add a row to the widget that items_ knows nothing of,
  // and row numbers would no longer agree.
  w->setInsertPolicy(QComboBox::NoInsert);
  // Qt emits activated only for a choice the user makes, so rows set by the program do not come
  // through here. The text is brought up to date first, so that OnChange and then OnSelect already
  // read the new one.
  QObject::connect(w, qOverload<int>(&QComboBox::activated), w, [this](int) {
    lineEdited_ = false;
    SyncText();
    Change();
    if (OnSelect)
      OnSelect(this);
  });
  SetWidget(w);
  SetTabStop(true);
  // Needs the widget to be set. A new QComboBox is not editable, so this call also creates the
  // edit part and connects it.
  SetStyle(csDropDown);
  SetBounds(0, 0, 145, 21);
}

void TComboBox::Change()
{
  if (OnChange)
    OnChange(this);
}

void TComboBox::SetStyle(TComboBoxStyle s)
{
  style_ = s;
  auto* w = static_cast<QComboBox*>(Widget());
  const bool editable = s == csDropDown || s == csSimple;
  if (!editable)
    lineEdited_ = false;
  // csDropDown and csSimple both have an edit part; going from one to the other must keep it, with
  // its text, and not connect textEdited a second time.
  if (editable == w->isEditable())
    return;
  QSignalBlocker block(w);
  w->setEditable(editable);
  if (editable) {
    QLineEdit* edit = w->lineEdit();
    WatchInnerWidget(this, edit);
    QObject::connect(edit, &QLineEdit::textEdited, w, [this](const QString& q) {
      // What the user types is the text, not a row, even where it spells one.
      lineEdited_ = true;
      // While syncing_ is held, TextChanged returns at once, so the typed text is recorded without
      // being written back into the edit part, which would move the cursor.
      TReentryGuard sync(syncing_);
      TWinControl::SetText(FromQString(q));
      // Let go before the handler runs: a text that OnChange sets must reach the widget through
      // TextChanged.
      sync.Release();
      Change();
    });
  }
  ApplyImeMode();
  SyncText();
}

int TComboBox::ItemIndex() const
{
  // The widget may still have a current row while the user types over its text; that row no longer
  // counts as chosen.
  return lineEdited_ ? -1 : static_cast<QComboBox*>(Widget())->currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
  auto* w = static_cast<QComboBox*>(Widget());
  lineEdited_ = false;
  // An index outside the rows means no row: with 3 rows, both 3 and -5 become -1.
  if (index < -1 || index >= w->count())
    index = -1;
  QSignalBlocker block(w);
  w->setCurrentIndex(index);
  SyncText();
}

void TComboBox::SyncText()
{
  auto* w = static_cast<QComboBox*>(Widget());
  const int i = w->currentIndex();
  AnsiString text;
  if (w->isEditable())
    text = FromQString(w->currentText());
  else
    text = i >= 0 ? items_->Strings(i) : AnsiString();
  // For a current row the string comes from items_ as it is stored, not converted back from what
  // the widget shows.
  if (i >= 0 && i < items_->Count())
    text = items_->Strings(i);
  TReentryGuard sync(syncing_);
  TWinControl::SetText(text);
}

void TComboBox::TextChanged()
{
  if (syncing_)
    return;
  auto* w = static_cast<QComboBox*>(Widget());
  QSignalBlocker block(w);
  const int match = w->findText(ToQString(Text()), Qt::MatchExactly);
  if (w->isEditable()) {
    if (match >= 0) {
      lineEdited_ = false;
      if (match != w->currentIndex())
        w->setCurrentIndex(match);
    }
    w->setEditText(ToQString(Text()));
  } else {
    // A list-only combo box shows nothing but its rows.
    w->setCurrentIndex(match);
    // A text that matches no row ends up empty: with rows "a" and "b", setting "x" leaves no
    // current row and an empty text. The guard keeps this inner SetText from running TextChanged
    // again.
    TReentryGuard sync(syncing_);
    TWinControl::SetText(match >= 0 ? items_->Strings(match) : AnsiString());
  }
}

void TComboBox::ApplyChange(const TListChange& change)
{
  auto* w = static_cast<QComboBox*>(Widget());
  QSignalBlocker block(w);
  const int current = w->currentIndex();
  // Must be read before any row is touched, since a change of the current row overwrites the edit
  // part.
  const AnsiString editText = w->isEditable() ? FromQString(w->currentText()) : AnsiString();
  int newCurrent = current;
  // A current row behind the changed range moves by the difference: with First 2, Removed 1 and
  // Inserted 3, row 5 becomes 5 - 1 + 3 = 7.
  if (current >= change.First + change.Removed)
    newCurrent = current - change.Removed + change.Inserted;
  else if (current >= change.First) {
    // The current row is among those taken out. From[i] is the old number of the i-th new row, so
    // if rows 2 and 3 swap (First 2, From 3, 2), current row 3 is found at i = 0 and becomes row
    // 2. Named by no entry, it is gone and the result is -1.
    newCurrent = -1;
    for (int i = 0; i < change.Inserted; ++i)
      if (change.From[i] == current)
        newCurrent = change.First + i;
  }
  // The rows behind move up after each removal, so the next one to go is again at First.
  for (int i = 0; i < change.Removed; ++i)
    w->removeItem(change.First);
  // items_ must already hold the new strings when the change is told, since the new rows are read
  // from it at their final numbers.
  for (int i = 0; i < change.Inserted; ++i)
    w->insertItem(change.First + i, ToQString(items_->Strings(change.First + i)));
  // The widget shifts its current row by itself as rows go and come; this puts it where the count
  // above says.
  w->setCurrentIndex(newCurrent);
  if (!w->isEditable()) {
    SyncText();
    return;
  }
  // Rows that come, go or move never change what the edit part holds: a word typed and then put
  // into the list stays the text, whichever row the current one has become.
  w->setEditText(ToQString(editText));
  TReentryGuard sync(syncing_);
  TWinControl::SetText(editText);
}

void TComboBox::SetDropDownCount(int n)
{
  dropDownCount_ = n;
  // The widget shows at least one row, while dropDownCount_ keeps the number as given.
  static_cast<QComboBox*>(Widget())->setMaxVisibleItems(std::max(1, n));
}

bool TComboBox::DroppedDown() const { return static_cast<QComboBox*>(Widget())->view()->isVisible(); }

void TComboBox::SetDroppedDown(bool v)
{
  auto* w = static_cast<QComboBox*>(Widget());
  if (v) {
    // Called before the list opens, so that a handler can still fill in the rows, and also when
    // the control is not showing and no list will open.
    if (OnDropDown)
      OnDropDown(this);
    if (Showing())
      w->showPopup();
  } else {
    w->hidePopup();
    if (OnCloseUp)
      OnCloseUp(this);
  }
}

void TComboBox::SelectAll()
{
  if (QLineEdit* e = static_cast<QComboBox*>(Widget())->lineEdit())
    e->selectAll();
}

// Does by hand what the activated handler does, since setCurrentIndex does not emit that signal.
// Unlike in SetItemIndex, an index outside the rows is ignored and does not clear the choice.
void TComboBox::SelectByUser(int index)
{
  auto* w = static_cast<QComboBox*>(Widget());
  if (index < 0 || index >= w->count())
    return;
  lineEdited_ = false;
  {
    QSignalBlocker block(w);
    w->setCurrentIndex(index);
  }
  SyncText();
  Change();
  if (OnSelect)
    OnSelect(this);
}

void TComboBox::TypeByUser(const AnsiString& text)
{
  auto* w = static_cast<QComboBox*>(Widget());
  if (!w->isEditable())
    return;
  lineEdited_ = false;
  {
    QSignalBlocker block(w);
    // Without a matching row this sets -1, which empties the edit part, so the text has to be
    // written after it.
    w->setCurrentIndex(w->findText(ToQString(text), Qt::MatchExactly));
    w->setEditText(ToQString(text));
  }
  TReentryGuard sync(syncing_);
  TWinControl::SetText(text);
  sync.Release();
  Change();
}

// ---- TListBox ----

TListBox::TListBox(TComponent* AOwner) : TCustomListControl(AOwner)
{
  auto* w = new QListWidget;
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setUniformItemSizes(true);
  SetOwnClicks(w, true);
  WatchInnerWidget(this, w->viewport());
  // Each selection change the widget reports counts as a click. The methods below that change rows
  // or selection therefore block the widget's signals, and SelectByUser calls Click itself.
  QObject::connect(w, &QListWidget::itemSelectionChanged, w, [this] { Click(); });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 121, 97);
}

void TListBox::ApplyChange(const TListChange& change)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QSignalBlocker block(w);
  const int current = w->currentRow();
  // The rows being replaced come out whole, so that a row that only moved goes back in with its
  // check and its selection.
  std::vector<QListWidgetItem*> old;
  std::vector<bool> oldSelected;
  for (int i = 0; i < change.Removed; ++i) {
    QListWidgetItem* item = w->item(change.First);
    // Asked before takeItem, because the selection belongs to the list and an item taken out has
    // none.
    oldSelected.push_back(item->isSelected());
    old.push_back(w->takeItem(change.First));
  }
  std::vector<bool> used(old.size(), false);
  int newCurrent = current >= change.First + change.Removed ? current - change.Removed + change.Inserted : current;
  if (current >= change.First && current < change.First + change.Removed)
    newCurrent = -1;
  for (int i = 0; i < change.Inserted; ++i) {
    const int row = change.First + i;
    const int from = change.From[i];
    QListWidgetItem* item = nullptr;
    bool selected = false;
    if (from >= 0) {
      // From counts rows of the whole list, old only those taken out: with First 4, old row 6 is
      // old[2]. An old row may be named only once, or its item would be inserted twice.
      const std::size_t k = static_cast<std::size_t>(from - change.First);
      item = old[k];
      used[k] = true;
      selected = oldSelected[k];
      if (from == current)
        newCurrent = row;
    } else {
      item = new QListWidgetItem;
      // Only rows without a predecessor come here; a moved row keeps its item and whatever was set
      // up on it.
      RowCreated(item);
    }
    item->setText(ToQString(items_->Strings(row)));
    w->insertItem(row, item);
    // Has to follow insertItem, since an item outside a list cannot be selected.
    item->setSelected(selected);
  }
  // takeItem handed the items over to us. Those inserted again belong to the widget once more; the
  // rest must be deleted here.
  for (std::size_t k = 0; k < old.size(); ++k)
    if (!used[k])
      delete old[k];
  // With single selection the current row is also the selected one, so both are set together.
  // Otherwise NoUpdate moves only the current row and leaves the selection restored above alone.
  if (w->selectionMode() == QAbstractItemView::SingleSelection) {
    if (newCurrent >= 0) {
      w->setCurrentRow(newCurrent);
    } else {
      w->clearSelection();
      w->setCurrentItem(nullptr);
    }
  } else if (newCurrent >= 0) {
    w->setCurrentRow(newCurrent, QItemSelectionModel::NoUpdate);
  }
}

int TListBox::ItemIndex() const
{
  auto* w = static_cast<QListWidget*>(Widget());
  // With multiple selection this is the current row, whether or not it is selected; otherwise it
  // is the selected row, or -1 when there is none.
  if (multiSelect_)
    return w->currentRow();
  const auto sel = w->selectedItems();
  return sel.isEmpty() ? -1 : w->row(sel.first());
}

void TListBox::SetItemIndex(int index)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QSignalBlocker block(w);
  if (index < 0 || index >= w->count()) {
    if (!multiSelect_)
      w->clearSelection();
    w->setCurrentItem(nullptr);
    return;
  }
  if (multiSelect_)
    w->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  else
    w->setCurrentRow(index);
  w->scrollToItem(w->item(index));
}

void TListBox::SelectByUser(int index)
{
  auto* w = static_cast<QListWidget*>(Widget());
  if (index < 0 || index >= w->count())
    return;
  {
    QSignalBlocker block(w);
    // Like a plain click, this leaves only the given row selected, where SetItemIndex keeps the
    // selection of a multi-select list.
    if (multiSelect_)
      w->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
      w->setCurrentRow(index);
  }
  Click();
}

void TListBox::SetMultiSelect(bool v)
{
  multiSelect_ = v;
  static_cast<QListWidget*>(Widget())->setSelectionMode(
    v ? (extendedSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection)
      : QAbstractItemView::SingleSelection);
}

void TListBox::SetExtendedSelect(bool v)
{
  extendedSelect_ = v;
  // The widget's mode depends on both flags, and extendedSelect_ counts only while multiSelect_ is
  // on, so the mode is worked out again there.
  SetMultiSelect(multiSelect_);
}

bool TListBox::Selected(int index) const
{
  auto* w = static_cast<QListWidget*>(Widget());
  QListWidgetItem* item = w->item(index);
  return item && item->isSelected();
}

void TListBox::SetSelected(int index, bool v)
{
  auto* w = static_cast<QListWidget*>(Widget());
  QSignalBlocker block(w);
  if (QListWidgetItem* item = w->item(index)) {
    // Selecting in a single-selection list goes through the current row, so that the row selected
    // before is let go.
    if (!multiSelect_ && v)
      w->setCurrentRow(index);
    else
      item->setSelected(v);
  }
}

int TListBox::SelCount() const
{
  if (!multiSelect_)
    return -1;
  return static_cast<int>(static_cast<QListWidget*>(Widget())->selectedItems().size());
}

int TListBox::TopIndex() const
{
  auto* w = static_cast<QListWidget*>(Widget());
  if (w->count() == 0)
    return 0;
  return w->verticalScrollBar()->value();
}

void TListBox::SetTopIndex(int index)
{
  auto* w = static_cast<QListWidget*>(Widget());
  // Scrolling by item makes the scroll bar's value a row number. The bar limits it to its range,
  // so a row near the end may come to stand below the top.
  w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  w->verticalScrollBar()->setValue(index);
}

void TListBox::SetItemHeight(int v)
{
  itemHeight_ = v;
  // Replaces the list's whole style sheet, so any other rule set on this widget would be lost.
  static_cast<QListWidget*>(Widget())->setStyleSheet(
    QStringLiteral("QListWidget::item { height: %1px; }").arg(v));
}

void TListBox::SetBorderStyle(TBorderStyle s)
{
  borderStyle_ = s;
  static_cast<QListWidget*>(Widget())->setFrameStyle(s == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

int TListBox::ItemAtPos(const TPoint& pos, bool existing) const
{
  auto* w = static_cast<QListWidget*>(Widget());
  // Positions are counted from the control's corner, but itemAt expects them from the viewport,
  // which lies inside the frame: with a frame of 2 pixels, (2, 2) becomes (0, 0).
  const QPoint vp = w->viewport()->mapFrom(w, QPoint(pos.x, pos.y));
  QListWidgetItem* item = w->itemAt(vp);
  if (item)
    return w->row(item);
  // A position on no row gives one past the last when existing is false: 5 in a list of 5 rows.
  return existing ? -1 : w->count();
}

TRect TListBox::ItemRect(int index) const
{
  auto* w = static_cast<QListWidget*>(Widget());
  QListWidgetItem* item = w->item(index);
  if (!item)
    return TRect();
  const QRect r = w->visualItemRect(item);
  // The way back from ItemAtPos: viewport to control coordinates. For a row scrolled out of view
  // the rectangle lies outside the visible part.
  const QPoint tl = w->viewport()->mapTo(w, r.topLeft());
  return Bounds(tl.x(), tl.y(), r.width(), r.height());
}
