// The internal drag: a list view's rows dragged onto a tree view, the accept answer of the control
// under the pointer, the drop with its source and point, the end of drag, cancelling, the press on
// a selected row of several that keeps the selection for the drag, and a click on a control that
// drags by itself, which stays a click.
#include "platform/ui/DragDrop.h"

#include "platform/classes/StringList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Drags : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 600, 400);
    lv = new TListView(form.get());
    lv->SetParent(form.get());
    lv->SetBounds(200, 10, 300, 200);
    lv->SetViewStyle(vsReport);
    lv->SetMultiSelect(true);
    lv->SetRowSelect(true);
    lv->Columns()->Add()->SetWidth(280);
    for (const char* caption : {"one", "two", "three"})
      lv->Items()->Add()->SetCaption(caption);
    lv->SetDragMode(dmAutomatic);
    tv = new TTreeView(form.get());
    tv->SetParent(form.get());
    tv->SetBounds(10, 10, 180, 200);
    root = tv->Items()->Add(nullptr, "home");
    a = tv->Items()->AddChild(root, "a");
    tv->Items()->AddChild(root, "b");
    root->Expand(false);
    tv->SetSelected(root);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 250, 500, 100);
    form->Show();
    QApplication::processEvents();

    // The tree takes titles on any node but the selected one.
    tv->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState state,
                            bool& accept) {
      TTreeNode* node = tv->GetNodeAt(x, y);
      seen.push_back(std::string(state == dsDragEnter   ? "enter "
                                 : state == dsDragLeave ? "leave "
                                                        : "move ") +
                     (node ? node->Text().c_str() : "-"));
      accept = source == lv && node && node != tv->Selected();
    };
    tv->OnDragDrop = [this](TObject*, TObject* source, int x, int y) {
      TTreeNode* node = tv->GetNodeAt(x, y);
      dropped.push_back((source == lv ? "list on " : "? on ") +
                        std::string(node ? node->Text().c_str() : "-"));
    };
    lv->OnEndDrag = [this](TObject*, TObject* target, int, int) {
      ended.push_back(target == tv ? "tree" : target ? "other" : "none");
    };
    lv->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++listUps; };
  }
  void TearDown() override { form.reset(); }

  // A point of a node or a control, in the list's client coordinates (where the list's mouse
  // path reports the pointer while its button is down).
  TPoint OnNode(TTreeNode* node) const
  {
    const TRect r = node->DisplayRect(true);
    return lv->ScreenToClient(tv->ClientToScreen(TPoint(r.Left + 2, (r.Top + r.Bottom) / 2)));
  }
  TPoint OnPanel() const { return lv->ScreenToClient(panel->ClientToScreen(TPoint(20, 20))); }
  TPoint RowPoint(int row) const
  {
    const TRect r = lv->Items()->Item(row)->DisplayRect(drBounds);
    return TPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
  }

  // A mouse event as the window system delivers it to the list's rows.
  void QtMouse(QEvent::Type type, const TPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
  {
    QWidget* viewport = lv->ActiveView()->viewport();
    const QPoint local = viewport->mapFrom(lv->Widget(), QPoint(p.x, p.y));
    const QPointF global = viewport->mapToGlobal(QPointF(local));
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(local), global, global, Qt::LeftButton, held, mods);
    e.setTimestamp(++stamp);
    QApplication::sendEvent(viewport, &e);
  }
  // The same for any control: the event goes to its innermost widget at the point.
  void QtMouseOn(TControl* c, QEvent::Type type, const TPoint& p)
  {
    QWidget* outer = c->Widget();
    QWidget* w = outer->childAt(QPoint(p.x, p.y));
    if (!w)
      w = outer;
    const QPoint local = w->mapFrom(outer, QPoint(p.x, p.y));
    const QPointF global = w->mapToGlobal(QPointF(local));
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), global, global, button, held, Qt::NoModifier);
    e.setTimestamp(++stamp);
    QApplication::sendEvent(w, &e);
  }
  std::vector<int> Selection() const
  {
    std::vector<int> rows;
    for (int i = 0; i < lv->Items()->Count(); ++i)
      if (lv->Items()->Item(i)->Selected())
        rows.push_back(i);
    return rows;
  }

  TOwnedPtr<TForm> form;
  TListView* lv = nullptr;
  TTreeView* tv = nullptr;
  TPanel* panel = nullptr;
  TTreeNode* root = nullptr;
  TTreeNode* a = nullptr;
  std::vector<std::string> seen, dropped, ended;
  int listUps = 0;
  quint64 stamp = 1000;
};

TEST_F(Drags, RowsDroppedOnATreeNodeReachItWithTheListAsSource)
{
  const TPoint press = RowPoint(0);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, press.x, press.y);
  EXPECT_FALSE(lv->Dragging()) << "the drag waits for the pointer to move";
  const TPoint overRoot = OnNode(root);
  lv->MouseMove(TShiftState() << ssLeft, overRoot.x, overRoot.y);
  ASSERT_TRUE(lv->Dragging());
  EXPECT_EQ(DragSource(), lv);
  EXPECT_EQ(DragTarget(), tv);
  EXPECT_FALSE(DragAccepted()) << "the selected node refuses";
  const TPoint overA = OnNode(a);
  lv->MouseMove(TShiftState() << ssLeft, overA.x, overA.y);
  EXPECT_TRUE(DragAccepted());
  lv->MouseUp(mbLeft, TShiftState(), overA.x, overA.y);

  EXPECT_FALSE(lv->Dragging());
  EXPECT_EQ(DragSource(), nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter home", "move a", "leave a"}));
  EXPECT_EQ(dropped, std::vector<std::string>{"list on a"});
  EXPECT_EQ(ended, std::vector<std::string>{"tree"});
  EXPECT_EQ(listUps, 0) << "the release belongs to the drag";
}

TEST_F(Drags, AReleaseWhereNothingAcceptsOrEscapeEndsWithoutADrop)
{
  struct Case {
    const char* name;
    bool escape;
    bool onRefusingNode;
  };
  for (const Case c : {Case{"panel", false, false}, Case{"selected node", false, true},
                       Case{"escape", true, false}}) {
    SCOPED_TRACE(c.name);
    seen.clear();
    dropped.clear();
    ended.clear();
    const TPoint press = RowPoint(1);
    lv->MouseDown(mbLeft, TShiftState() << ssLeft, press.x, press.y);
    const TPoint overA = OnNode(a);
    lv->MouseMove(TShiftState() << ssLeft, overA.x, overA.y);
    const TPoint there = c.onRefusingNode ? OnNode(root) : OnPanel();
    lv->MouseMove(TShiftState() << ssLeft, there.x, there.y);
    EXPECT_EQ(DragTarget(), c.onRefusingNode ? static_cast<TControl*>(tv) : panel);
    EXPECT_FALSE(DragAccepted());
    if (c.escape) {
      SendKeyDown(lv, VK_ESCAPE);
      EXPECT_FALSE(lv->Dragging());
    }
    lv->MouseUp(mbLeft, TShiftState(), there.x, there.y);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(ended, std::vector<std::string>{"none"});
    EXPECT_FALSE(lv->Dragging());
  }
}

TEST_F(Drags, WithoutImmediateTheDragWaitsForTheThreshold)
{
  lv->SetDragMode(dmManual);
  lv->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    lv->BeginDrag(false, 5);
  };
  const TPoint press = OnNode(a);  // the press point itself lies over the tree
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, press.x, press.y);
  EXPECT_TRUE(lv->Dragging());
  lv->MouseMove(TShiftState() << ssLeft, press.x + 4, press.y);
  EXPECT_EQ(DragTarget(), nullptr);
  EXPECT_TRUE(seen.empty());
  lv->MouseMove(TShiftState() << ssLeft, press.x + 5, press.y);
  EXPECT_EQ(DragTarget(), tv);
  lv->MouseUp(mbLeft, TShiftState(), press.x + 5, press.y);
  EXPECT_EQ(dropped, std::vector<std::string>{"list on a"});
}

TEST_F(Drags, ThroughTheWindowSystemAPressOnASelectedRowKeepsTheSelectionForTheDrag)
{
  lv->Items()->Item(0)->SetSelected(true);
  lv->Items()->Item(2)->SetSelected(true);
  const TPoint row2 = RowPoint(2);
  const TPoint row1 = RowPoint(1);
  QtMouse(QEvent::MouseButtonPress, row2);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 2}));
  // Moving over the other rows selects nothing on the way.
  QtMouse(QEvent::MouseMove, row1);
  EXPECT_EQ(Selection(), (std::vector<int>{0, 2}));
  EXPECT_EQ(DragTarget(), lv);
  EXPECT_FALSE(DragAccepted());
  const TPoint overA = OnNode(a);
  QtMouse(QEvent::MouseMove, overA);
  EXPECT_TRUE(DragAccepted());
  QtMouse(QEvent::MouseButtonRelease, overA);
  EXPECT_EQ(dropped, std::vector<std::string>{"list on a"});
  EXPECT_EQ(Selection(), (std::vector<int>{0, 2}));

  // A press and release without moving is a click: that row alone is selected, and no drag
  // began or ended.
  QtMouse(QEvent::MouseButtonPress, row2);
  QtMouse(QEvent::MouseButtonRelease, row2);
  EXPECT_EQ(Selection(), std::vector<int>{2});
  EXPECT_EQ(ended, std::vector<std::string>{"tree"});
  // A press on a row not selected selects it as ever.
  QtMouse(QEvent::MouseButtonPress, row1);
  QtMouse(QEvent::MouseButtonRelease, row1);
  EXPECT_EQ(Selection(), std::vector<int>{1});
}

// A list box of several choices that drags by itself: a press on one of the chosen rows keeps
// them all for the drag, and a click (press and release without a drag) chooses that row alone.
TEST_F(Drags, AListBoxKeepsItsChosenRowsForTheDragAndAClickChoosesOne)
{
  auto* lb = new TListBox(form.get());
  lb->SetParent(form.get());
  lb->SetBounds(510, 10, 80, 200);
  lb->SetMultiSelect(true);
  lb->SetDragMode(dmAutomatic);
  for (const char* line : {"one", "two", "three"})
    lb->Items()->Add(line);
  tv->OnDragOver = [lb](TObject*, TObject* source, int, int, TDragState, bool& accept) {
    accept = source == lb;
  };
  tv->OnDragDrop = [this](TObject*, TObject*, int, int) { dropped.push_back("drop"); };
  auto chosen = [lb] {
    std::vector<int> rows;
    for (int i = 0; i < lb->Items()->Count(); ++i)
      if (lb->Selected(i))
        rows.push_back(i);
    return rows;
  };
  auto rowPoint = [lb](int row) {
    const TRect r = lb->ItemRect(row);
    return TPoint(r.Left + 5, (r.Top + r.Bottom) / 2);
  };
  lb->SetSelected(0, true);
  lb->SetSelected(2, true);
  const TPoint row2 = rowPoint(2);
  QtMouseOn(lb, QEvent::MouseButtonPress, row2);
  EXPECT_EQ(chosen(), (std::vector<int>{0, 2}));
  const TRect nodeA = a->DisplayRect(true);
  const TPoint overA =
      lb->ScreenToClient(tv->ClientToScreen(TPoint(nodeA.Left + 2, (nodeA.Top + nodeA.Bottom) / 2)));
  QtMouseOn(lb, QEvent::MouseMove, overA);
  EXPECT_TRUE(lb->Dragging());
  EXPECT_TRUE(DragAccepted());
  QtMouseOn(lb, QEvent::MouseButtonRelease, overA);
  EXPECT_EQ(dropped, std::vector<std::string>{"drop"});
  EXPECT_EQ(chosen(), (std::vector<int>{0, 2}));

  QtMouseOn(lb, QEvent::MouseButtonPress, row2);
  QtMouseOn(lb, QEvent::MouseButtonRelease, row2);
  EXPECT_EQ(chosen(), std::vector<int>{2});
  EXPECT_FALSE(lb->Dragging());
  // A press on a row not chosen chooses it as ever.
  QtMouseOn(lb, QEvent::MouseButtonPress, rowPoint(1));
  QtMouseOn(lb, QEvent::MouseButtonRelease, rowPoint(1));
  EXPECT_EQ(chosen(), std::vector<int>{1});
}

// A control that drags by itself hears a click as a click: the press, the release, OnClick and
// the double click reach it as usual, and no drag begins, ends or drops. Only a move of the
// system's drag distance with the button held begins one, once.
TEST_F(Drags, OnAControlThatDragsByItselfAClickStaysAClickAndOnlyAMovePastTheDistanceDrags)
{
  tv->SetDragMode(dmAutomatic);
  // Both controls take whatever is dragged anywhere over them.
  for (TControl* c : {static_cast<TControl*>(lv), static_cast<TControl*>(tv)}) {
    c->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    c->OnDragDrop = [this](TObject*, TObject*, int, int) { dropped.push_back("drop"); };
  }
  int starts = 0, clicks = 0, doubles = 0, ups = 0;
  struct Case {
    const char* name;
    TControl* control;
    TPoint at;  // in the control's client coordinates
    std::function<bool()> chosen;
  };
  const TRect nodeA = a->DisplayRect(true);
  const Case cases[] = {
      {"list row", lv, RowPoint(2), [this] { return Selection() == std::vector<int>{2}; }},
      {"tree node", tv, TPoint(nodeA.Left + 2, (nodeA.Top + nodeA.Bottom) / 2),
       [this] { return tv->Selected() == a; }},
  };
  const int distance = QApplication::startDragDistance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TControl* control = c.control;
    control->OnStartDrag = [&](TObject*) { ++starts; };
    control->OnEndDrag = [this](TObject*, TObject* target, int, int) {
      ended.push_back(target ? "dropped" : "none");
    };
    control->OnClick = [&](TObject*) { ++clicks; };
    control->OnDblClick = [&](TObject*) { ++doubles; };
    control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    starts = clicks = doubles = ups = 0;
    ended.clear();
    dropped.clear();

    QtMouseOn(control, QEvent::MouseButtonPress, c.at);
    QtMouseOn(control, QEvent::MouseButtonRelease, c.at);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(1, ups);
    EXPECT_TRUE(c.chosen()) << "the click did not choose what it was aimed at";
    QtMouseOn(control, QEvent::MouseButtonDblClick, c.at);
    QtMouseOn(control, QEvent::MouseButtonRelease, c.at);
    EXPECT_EQ(1, doubles);
    EXPECT_TRUE(c.chosen());
    EXPECT_EQ(0, starts);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(dropped.empty());
    EXPECT_FALSE(control->Dragging());

    // A press that moves less than the distance is still a click.
    clicks = 0;
    QtMouseOn(control, QEvent::MouseButtonPress, c.at);
    QtMouseOn(control, QEvent::MouseMove, TPoint(c.at.x + distance - 1, c.at.y));
    EXPECT_FALSE(control->Dragging());
    QtMouseOn(control, QEvent::MouseButtonRelease, TPoint(c.at.x + distance - 1, c.at.y));
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(0, starts);

    // The distance with the button held: one drag, from where the pointer is.
    clicks = 0;
    QtMouseOn(control, QEvent::MouseButtonPress, c.at);
    QtMouseOn(control, QEvent::MouseMove, TPoint(c.at.x + distance, c.at.y));
    EXPECT_TRUE(control->Dragging());
    EXPECT_EQ(DragTarget(), control);
    QtMouseOn(control, QEvent::MouseMove, TPoint(c.at.x + distance + 3, c.at.y));
    QtMouseOn(control, QEvent::MouseButtonRelease, TPoint(c.at.x + distance + 3, c.at.y));
    EXPECT_EQ(1, starts);
    EXPECT_EQ(ended, std::vector<std::string>{"dropped"});
    EXPECT_EQ(dropped, std::vector<std::string>{"drop"});
    EXPECT_EQ(0, clicks) << "a drop is no click";
    EXPECT_FALSE(control->Dragging());
  }
}

// A press whose release the control never heard (a box took the mouse meanwhile) leaves no drag
// waiting for the next move without the button.
TEST_F(Drags, APressWhoseReleaseWentElsewhereBeginsNoDragLater)
{
  int starts = 0;
  lv->OnStartDrag = [&](TObject*) { ++starts; };
  const TPoint row0 = RowPoint(0), row2 = RowPoint(2);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, row0.x, row0.y);
  lv->MouseMove(TShiftState(), row2.x, row2.y);
  EXPECT_FALSE(lv->Dragging());
  lv->MouseMove(TShiftState() << ssLeft, row0.x, row0.y);
  EXPECT_EQ(0, starts);
}

TEST_F(Drags, ASourceFreedWhileDraggingEndsTheDrag)
{
  const TPoint press = RowPoint(0);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, press.x, press.y);
  const TPoint overA = OnNode(a);
  lv->MouseMove(TShiftState() << ssLeft, overA.x, overA.y);
  delete tv;
  tv = nullptr;
  EXPECT_EQ(DragTarget(), nullptr);
  EXPECT_FALSE(DragAccepted());
  delete lv;
  lv = nullptr;
  EXPECT_EQ(DragSource(), nullptr);
}

TEST_F(Drags, ADragWithinTheListMarksTheRowItWouldDropOnAndAClickIsNoDrop)
{
  // The list takes its own rows, except on the row it came from.
  lv->OnDragOver = [this](TObject*, TObject* source, int x, int y, TDragState, bool& accept) {
    TListItem* row = lv->GetItemAt(x, y);
    accept = source == lv && row && row->Index() != 0;
  };
  lv->OnDragDrop = [this](TObject*, TObject*, int x, int y) {
    TListItem* row = lv->GetItemAt(x, y);
    dropped.push_back(row ? row->Caption().c_str() : "-");
    EXPECT_EQ(lv->DropTarget(), nullptr) << "the mark is gone before the drop";
  };
  const TPoint row0 = RowPoint(0), row2 = RowPoint(2);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, row0.x, row0.y);
  EXPECT_EQ(DragTarget(), nullptr) << "a list's drag waits for the pointer to move";
  lv->MouseMove(TShiftState() << ssLeft, row0.x, row0.y + 2);
  EXPECT_EQ(DragTarget(), nullptr);
  lv->MouseMove(TShiftState() << ssLeft, row2.x, row2.y);
  EXPECT_TRUE(DragAccepted());
  EXPECT_TRUE(lv->Items()->Item(2)->DropTarget());
  EXPECT_EQ(lv->DropTargetRow(), 2);
  // Back over the row it refuses: no mark.
  lv->MouseMove(TShiftState() << ssLeft, row0.x, row0.y);
  EXPECT_EQ(lv->DropTarget(), nullptr);
  // Over the tree: the list's mark goes.
  lv->MouseMove(TShiftState() << ssLeft, row2.x, row2.y);
  EXPECT_EQ(lv->DropTargetRow(), 2);
  const TPoint overA = OnNode(a);
  lv->MouseMove(TShiftState() << ssLeft, overA.x, overA.y);
  EXPECT_EQ(lv->DropTargetRow(), -1);
  lv->MouseMove(TShiftState() << ssLeft, row2.x, row2.y);
  lv->MouseUp(mbLeft, TShiftState(), row2.x, row2.y);
  EXPECT_EQ(dropped, std::vector<std::string>{"three"});
  EXPECT_EQ(lv->DropTargetRow(), -1);

  // A press and release on a row the list would take is a click, not a drop.
  dropped.clear();
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, row2.x, row2.y);
  lv->MouseUp(mbLeft, TShiftState(), row2.x, row2.y);
  EXPECT_TRUE(dropped.empty());
}

TEST_F(Drags, ATargetThatEndsTheDragWhileAskedLeavesNoDragBehind)
{
  tv->OnDragOver = [this](TObject*, TObject*, int, int, TDragState state, bool& accept) {
    accept = true;
    if (state != dsDragLeave)
      lv->EndDrag(false);
  };
  const TPoint press = RowPoint(0);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, press.x, press.y);
  const TPoint overA = OnNode(a);
  lv->MouseMove(TShiftState() << ssLeft, overA.x, overA.y);
  EXPECT_FALSE(lv->Dragging());
  EXPECT_EQ(DragSource(), nullptr);
  EXPECT_FALSE(DragAccepted());
  EXPECT_EQ(ended, std::vector<std::string>{"none"});
  lv->MouseUp(mbLeft, TShiftState(), overA.x, overA.y);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(listUps, 1) << "after the drag the release is the list's own again";
}

}  // namespace
