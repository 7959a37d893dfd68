#pragma once
// The Qt side of TListView, for its own sources: one flat model over the items (or over an
// owner-data count, asking OnData only for the rows that are drawn), a report view with columns
// and an icon view sharing it and its selection, and the delegate that draws grid lines.
#include "platform/ui/ListView.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ListViewModel : public QAbstractItemModel {
public:
  ListViewModel(TListView* view, QObject* parent);
  ~ListViewModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex&) const override { return QModelIndex(); }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override
  {
    return !parent.isValid();
  }
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The item lists change inside `apply`, between the model's notices. While rows go, the
  // selection's own notices are no changes of the user's.
  void InsertRows(int first, int count, const std::function<void()>& apply);
  void RemoveRows(int first, int count, const std::function<void()>& apply);
  void ResizeRows(int oldCount, int newCount, const std::function<void()>& apply);
  void ResetRows(const std::function<void()>& apply);
  // `apply` puts the rows into a new order: new row i was row newToOld[i].
  void Reorder(const std::vector<int>& newToOld, const std::function<void()>& apply);
  void RowsChanged(int first, int last);
  void ColumnsChanged();
  bool Removing() const { return removing_ > 0; }

  // Owner data: the rows OnData filled since the views last painted are kept for the painting;
  // each painting asks again.
  void ForgetFetched() { fetched_.clear(); }

private:
  struct Row {
    AnsiString caption;
    std::vector<AnsiString> sub;
    int image = -1;
    int state = -1;
    int indent = 0;
    bool checked = false;
  };
  Row RowOf(int row) const;
  QVariant Decoration(int image, int state, int indent) const;

  // The pictures made for rows, kept so that the same picture is the same pixmap each painting:
  // the style caches what it draws from a pixmap by the pixmap's identity, and a new pixmap per
  // painting filled that cache without end. Each is kept with the images it was made of, and
  // made again when they differ; a few dozen at most are kept.
  struct Decor {
    int image, state, indent, unit;
    bool checkboxes, icons;
    QImage a, s;
    QVariant value;
  };
  mutable std::vector<Decor> decorations_;

  TListView* view_;
  int columns_ = 1;
  int removing_ = 0;
  std::unique_ptr<TListItem> painting_;
  mutable std::unordered_map<int, Row> fetched_;
};

// The report view: rows of columns under a header.
class ListReportView : public QTreeView {
public:
  ListReportView(TListView* list, QWidget* parent);
  void Layout() { executeDelayedItemsLayout(); }
  bool Editing() const { return state() == EditingState; }
  int RowHeight(const QModelIndex& index) const { return rowHeight(index); }
  void keyboardSearch(const QString& search) override;

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  TListView* list_;
  // The font the item's own drawing chose for the row's other cells.
  mutable int fontRow_ = -1;
  mutable std::unique_ptr<TFont> rowFont_;
};

// The icon, small-icon and list views.
class ListIconView : public QListView {
public:
  ListIconView(TListView* list, QWidget* parent);
  void Layout() { executeDelayedItemsLayout(); }
  bool Editing() const { return state() == EditingState; }
  void keyboardSearch(const QString& search) override;

protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  TListView* list_;
  // The font the item's own drawing chose for the row's other cells.
  mutable int fontRow_ = -1;
  mutable std::unique_ptr<TFont> rowFont_;
};

class ListDelegate : public QStyledItemDelegate {
public:
  ListDelegate(TListView* list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // Every row of a report or a list is as high as the list's font and its small pictures make
  // it: the views lay the rows out by the first row's size, and that row may have no picture.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TListView* list_;
  // The font the item's own drawing chose for the row's other cells.
  mutable int fontRow_ = -1;
  mutable std::unique_ptr<TFont> rowFont_;
};
