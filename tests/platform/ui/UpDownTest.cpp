// Up-down buttons with an associated edit, and spin edits.
#include "platform/ui/UpDown.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class UpDowns : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 80, 21);
    ud = new TUpDown(form.get());
    ud->SetParent(form.get());
  }
  TOwnedPtr<TForm> form;
  TEdit* edit = nullptr;
  TUpDown* ud = nullptr;
};

TEST_F(UpDowns, AssociateShowsThePositionWithinTheRange)
{
  ud->SetMin(-5);
  ud->SetMax(2000);
  ud->SetAssociate(edit);
  // The buttons sit at the edit's right end, which narrows by their width.
  EXPECT_EQ(edit->Width(), 80 - ud->Width());
  EXPECT_EQ(ud->Left(), edit->Left() + edit->Width());
  EXPECT_EQ(ud->Top(), 10);
  EXPECT_EQ(ud->Height(), 21);
  EXPECT_EQ(edit->Text(), "0");

  ud->SetPosition(1500);
  EXPECT_EQ(edit->Text(), "1,500");
  ud->SetPosition(99999);
  EXPECT_EQ(ud->Position(), 2000);
  EXPECT_EQ(edit->Text(), "2,000");
  ud->SetPosition(-100);
  EXPECT_EQ(edit->Text(), "-5");
  ud->SetThousands(false);
  ud->SetPosition(1234);
  EXPECT_EQ(edit->Text(), "1234");

  // What the user typed is the position the buttons step from; text that is no number in the
  // range leaves the position as it was.
  edit->SetText("41");
  EXPECT_EQ(ud->Position(), 41);
  ud->ClickByUser(btNext);
  EXPECT_EQ(edit->Text(), "42");
  edit->SetText("abc");
  EXPECT_EQ(ud->Position(), 42);
  edit->SetText("5000");
  ud->ClickByUser(btPrev);
  EXPECT_EQ(edit->Text(), "41");
}

TEST_F(UpDowns, ButtonsStepClampWrapAndMayBeRefused)
{
  ud->SetMax(3);
  ud->SetIncrement(2);
  ud->SetAssociate(edit);
  std::string log;
  bool allow = true;
  ud->OnChanging = [&](TObject*, bool& ok) {
    log += "changing " + std::to_string(ud->Position()) + ";";
    ok = allow;
  };
  ud->OnChangingEx = [&](TObject*, bool&, int value, TUpDownDirection d) {
    log += "to " + std::to_string(value) + (d == updUp ? " up;" : " down;");
  };
  ud->OnClick = [&](TObject*, TUDBtnType b) { log += b == btNext ? "next;" : "prev;"; };
  ud->ClickByUser(btNext);
  ud->ClickByUser(btNext);  // stops at Max, and still reports the click
  EXPECT_EQ(ud->Position(), 3);
  EXPECT_EQ(log, "changing 0;to 2 up;next;changing 2;to 4 up;next;");
  log.clear();
  allow = false;
  ud->ClickByUser(btPrev);
  EXPECT_EQ(ud->Position(), 3);
  EXPECT_EQ(log, "changing 3;prev;");
  allow = true;
  ud->SetWrap(true);
  ud->ClickByUser(btNext);  // 5 comes round to 1 past the range 0..3
  EXPECT_EQ(ud->Position(), 1);
  ud->OnChanging = nullptr;
  ud->OnChangingEx = nullptr;

  // A press on the lower half steps down; the up key in the edit presses the upper button.
  ud->MouseDown(mbLeft, TShiftState() << ssLeft, 3, ud->Height() - 3);
  ud->MouseUp(mbLeft, TShiftState(), 3, ud->Height() - 3);
  EXPECT_EQ(ud->Position(), 3);  // 1 - 2 wraps to 3
  int keyDowns = 0;
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keyDowns; };
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(edit->Widget(), &up);
  EXPECT_EQ(ud->Position(), 1);
  EXPECT_EQ(keyDowns, 0);
}

TEST_F(UpDowns, SpinEditKeepsItsValueWithinTheLimits)
{
  auto* se = new TSpinEdit(form.get());
  se->SetParent(form.get());
  int changes = 0;
  se->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(se->Value(), 0);
  se->SetValue(-7);  // no limits while they are equal
  EXPECT_EQ(se->Text(), "-7");
  se->SetMinValue(1);
  se->SetMaxValue(10);
  se->SetIncrement(4);
  se->SetValue(50);
  EXPECT_EQ(se->Value(), 10);
  se->DownClick();
  EXPECT_EQ(se->Value(), 6);
  WORD key = VK_UP;
  se->KeyDown(key, TShiftState());
  se->KeyDown(key, TShiftState());
  EXPECT_EQ(se->Value(), 10);
  EXPECT_EQ(changes, 4);
  // Text that is no number counts as MinValue; a number typed beyond a limit is brought back on
  // leaving the field.
  se->SetText("x");
  EXPECT_EQ(se->Value(), 1);
  se->SetText("99");
  EXPECT_EQ(se->Value(), 99);
  se->DoExit();
  EXPECT_EQ(se->Text(), "10");
  char c = 'a';
  se->KeyPress(c);
  EXPECT_EQ(c, 0);
  c = '5';
  se->KeyPress(c);
  EXPECT_EQ(c, '5');
  se->SetReadOnly(true);
  se->UpClick();
  EXPECT_EQ(se->Value(), 10);
}

}  // namespace
