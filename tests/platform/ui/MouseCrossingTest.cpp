// The pointer coming over a control and leaving it reach the control's MouseEnter and MouseLeave;
// a crossing inside the control (onto a child or an inner widget) is not the control's.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Crossings {
  std::string log;
};

template <class Base>
class Watched : public Base {
public:
  Watched(TComponent* owner, Crossings& c) : Base(owner), c_(c) {}
  void MouseEnter() override { c_.log += this->Name() + "+"; }
  void MouseLeave() override { c_.log += this->Name() + "-"; }

private:
  Crossings& c_;
};

void Cross(QWidget* w, bool enter)
{
  if (enter) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &e);
  } else {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
  }
}

}  // namespace

TEST(MouseCrossing, EnterAndLeaveReachTheControlTheyConcern)
{
  EnsureUiApplication();
  Crossings c;
  TForm* form = NewForm<TForm>(nullptr);
  auto* panel = new Watched<TPanel>(form, c);
  panel->SetName("panel");
  panel->SetParent(form);
  auto* list = new Watched<TListBox>(form, c);
  list->SetName("list");
  list->SetParent(panel);
  form->Show();

  Cross(panel->Widget(), true);
  Cross(list->Widget(), true);
  // The list box's viewport is an inner widget: its crossings are the list box's own business.
  QWidget* viewport = nullptr;
  for (QWidget* child : list->Widget()->findChildren<QWidget*>())
    if (child->objectName() == QLatin1String("qt_scrollarea_viewport"))
      viewport = child;
  ASSERT_NE(viewport, nullptr);
  Cross(viewport, true);
  Cross(viewport, false);
  Cross(list->Widget(), false);
  Cross(panel->Widget(), false);
  EXPECT_EQ(c.log, "panel+list+list-panel-");
  form->Free();
}
