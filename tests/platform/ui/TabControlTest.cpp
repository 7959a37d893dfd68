// Tab controls: tabs from a string list, the user's choice, rows and drawing by the program.
#include "platform/ui/TabControl.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class TabControls : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    tc = new TTabControl(form.get());
    tc->SetParent(form.get());
    tc->SetBounds(0, 0, 300, 200);
  }
  TOwnedPtr<TForm> form;
  TTabControl* tc = nullptr;
};

TEST_F(TabControls, ChoiceFollowsTheTabsAndOnChangingMayRefuse)
{
  EXPECT_EQ(tc->TabIndex(), -1);
  tc->Tabs()->Add("単語");
  tc->Tabs()->Add("文");
  tc->Tabs()->Add("メモ");
  EXPECT_EQ(tc->TabIndex(), 0);  // the first tab of an empty control is chosen
  std::string log;
  bool allow = false;
  tc->OnChanging = [&](TObject*, bool& ok) {
    log += "changing " + std::to_string(tc->TabIndex()) + ";";
    ok = allow;
  };
  tc->OnChange = [&](TObject*) { log += "change " + std::to_string(tc->TabIndex()) + ";"; };
  tc->SelectTabByUser(2);
  EXPECT_EQ(tc->TabIndex(), 0);
  allow = true;
  const TRect r = tc->TabRect(2);
  tc->MouseDown(mbLeft, TShiftState() << ssLeft, r.Left + 3, r.Top + 3);
  EXPECT_EQ(tc->TabIndex(), 2);
  EXPECT_EQ(log, "changing 0;changing 0;change 2;");
  log.clear();
  tc->SetTabIndex(1);  // by program: no events
  EXPECT_EQ(log, "");
  // Tabs coming before the chosen one move it along; removing it leaves none chosen.
  tc->Tabs()->Insert(0, "前");
  EXPECT_EQ(tc->TabIndex(), 2);
  EXPECT_EQ(tc->Tabs()->Strings(tc->TabIndex()), "文");
  tc->Tabs()->Delete(2);
  EXPECT_EQ(tc->TabIndex(), -1);
  tc->Tabs()->Clear();
  tc->Tabs()->Add("新");
  EXPECT_EQ(tc->TabIndex(), 0);
}

TEST_F(TabControls, TabRectsRowsAndTheArea)
{
  for (const char* s : {"一", "二二", "三三三", "四四四四", "五五五五五", "六六六六六六"})
    tc->Tabs()->Add(s);
  tc->SetWidth(200);
  // One row: each tab as wide as its caption, side by side, the area under them.
  EXPECT_EQ(tc->RowCount(), 1);
  for (int i = 1; i < 6; ++i) {
    EXPECT_EQ(tc->TabRect(i).Left, tc->TabRect(i - 1).Right);
    EXPECT_GT(tc->TabRect(i).Width(), tc->TabRect(i - 1).Width());
  }
  EXPECT_EQ(tc->IndexOfTabAt(tc->TabRect(3).Left + 1, tc->TabRect(3).Top + 1), 3);
  const TRect one = tc->DisplayRect();
  EXPECT_GE(one.Top, tc->TabRect(0).Bottom);

  // Several rows fill the width; the chosen tab's row is the one next to the area.
  tc->SetMultiLine(true);
  ASSERT_GT(tc->RowCount(), 1);
  EXPECT_GT(tc->DisplayRect().Top, one.Top);
  EXPECT_EQ(tc->TabRect(0).Bottom, tc->DisplayRect().Top - 2);
  tc->SetTabIndex(5);
  EXPECT_EQ(tc->TabRect(5).Bottom, tc->DisplayRect().Top - 2);
  EXPECT_LT(tc->TabRect(0).Bottom, tc->TabRect(5).Bottom);
  int rightmost = 0;
  for (int i = 0; i < 6; ++i)
    rightmost = std::max(rightmost, tc->TabRect(i).Right);
  EXPECT_EQ(rightmost, 198);

  // At the bottom the tabs hang under the area; an aligned child fills the area.
  tc->SetTabPosition(tpBottom);
  EXPECT_EQ(tc->TabRect(5).Top, tc->DisplayRect().Bottom + 2);
  auto* panel = new TPanel(form.get());
  panel->SetParent(tc);
  panel->SetAlign(alClient);
  EXPECT_EQ(panel->BoundsRect(), tc->DisplayRect());
  tc->SetTabPosition(tpTop);
  EXPECT_EQ(panel->BoundsRect(), tc->DisplayRect());
}

TEST_F(TabControls, OwnerDrawTabsAreDrawnByTheProgram)
{
  tc->Tabs()->Add("a");
  tc->Tabs()->Add("b");
  tc->SetTabIndex(1);
  tc->SetOwnerDraw(true);
  std::string log;
  tc->OnDrawTab = [&](TTabControl* control, int index, const TRect& rect, bool active) {
    EXPECT_EQ(rect, control->TabRect(index));
    control->Canvas()->TextOut(rect.Left + 2, rect.Top + 2, control->Tabs()->Strings(index));
    log += std::to_string(index) + (active ? "*" : "") + ";";
  };
  tc->Widget()->grab();
  EXPECT_EQ(log, "0;1*;");
}

}  // namespace
