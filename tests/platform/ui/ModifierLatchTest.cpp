// Sticky Shift and Ctrl are held inside the program: merged into what our controls and the message
// hook see, let go when the program loses the focus, and never sent to the window system.
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a shown form with a panel and an edit. Their handlers note the shift state of
// every mouse press in downs and of every key in keys, while told lists the latch changes in the
// order they are announced.
struct ModifierLatch : ::testing::Test {
  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  std::vector<TShiftState> downs;
  std::vector<TShiftState> keys;
  std::vector<std::string> told;
  int listener = 0;

  void SetUp() override
  {
    EnsureUiApplication();
    form.reset(new TForm(nullptr));
    form->SetBounds(100, 50, 300, 200);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 20, 200, 100);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 150, 100, 24);
    form->Show();
    // Lets the events queued by Show run before a test sends its own.
    QApplication::processEvents();
    panel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState s, int, int) {
      downs.push_back(s);
    };
    edit->OnKeyDown = [this](TObject*, WORD&, TShiftState s) { keys.push_back(s); };
    // VK_SHIFT is 16 and VK_CONTROL is 17, so latching Shift adds "16+" and letting it go adds
    // "16-". The id is kept because TearDown needs it to remove the listener.
    listener = AddModifierLatchListener(
        [this](WORD vk, bool on) { told.push_back(std::to_string(vk) + (on ? "+" : "-")); });
  }
  void TearDown() override
  {
    // The listener goes first, so the release below no longer writes to this fixture. Latches are
    // not held by the form and would otherwise stay on for the next test.
    RemoveModifierLatchListener(listener);
    ReleaseModifierLatches();
    form.reset();
  }

  void Click(QWidget* w)
  {
    const QPointF local(5, 5);
    const QPointF global = w->mapToGlobal(local);
    // Press and release both carry Qt::NoModifier, so a Shift or Ctrl seen by a handler comes from
    // the latch and not from the event. The buttons argument is the state after the event: left
    // for the press, none for the release.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  void Key(QWidget* w)
  {
    // Sent without modifiers too, for the same reason as in Click.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(ModifierLatch, MergedIntoClicksKeysAndTheModifierQuery)
{
  SetModifierLatch(VK_SHIFT, true);
  EXPECT_TRUE(ModifierLatched(VK_SHIFT));
  EXPECT_TRUE(KeyIsDown(VK_SHIFT));
  EXPECT_FALSE(KeyIsDown(VK_CONTROL));
  Click(panel->Widget());
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_TRUE(downs[0].Contains(ssShift));
  EXPECT_FALSE(downs[0].Contains(ssCtrl));

  SetModifierLatch(VK_CONTROL, true);
  Key(edit->Widget());
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_TRUE(keys[0].Contains(ssShift));
  EXPECT_TRUE(keys[0].Contains(ssCtrl));

  // A latch held is no key of the system: the window system's own modifiers stay as they were.
  EXPECT_FALSE(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);

  SetModifierLatch(VK_SHIFT, false);
  SetModifierLatch(VK_CONTROL, false);
  Click(panel->Widget());
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_FALSE(downs[1].Contains(ssShift));
  EXPECT_FALSE(KeyIsDown(VK_SHIFT));
  EXPECT_EQ(told, (std::vector<std::string>{"16+", "17+", "16-", "17-"}));
}

TEST_F(ModifierLatch, TheMessageHookSeesTheLatchedKeysInTheMouseFlags)
{
  WPARAM flags = 0;
  // The hook writes to a local by reference, so it is removed before the test ends. It looks at
  // the press alone, and the release that Click sends next leaves flags as they were.
  const TApplication::THookId id = Application->PushMessageHook([&flags](TMsg& msg, bool&) {
    if (msg.message == WM_LBUTTONDOWN)
      flags = msg.wParam;
  });
  SetModifierLatch(VK_CONTROL, true);
  Click(panel->Widget());
  Application->RemoveMessageHook(id);
  EXPECT_TRUE(flags & MK_CONTROL);
  EXPECT_FALSE(flags & MK_SHIFT);
}

TEST_F(ModifierLatch, LetGoWhenTheProgramLosesTheFocus)
{
  SetModifierLatch(VK_SHIFT, true);
  SetModifierLatch(VK_CONTROL, true);
  // Drops the "16+" and "17+" just noted, leaving only what the loss of focus reports.
  told.clear();
  QEvent deactivate(QEvent::ApplicationDeactivate);
  // sendEvent delivers at once, so the latches can be checked on the next line.
  QApplication::sendEvent(QApplication::instance(), &deactivate);
  EXPECT_FALSE(ModifierLatched(VK_SHIFT));
  EXPECT_FALSE(ModifierLatched(VK_CONTROL));
  EXPECT_EQ(told, (std::vector<std::string>{"16-", "17-"}));
  Click(panel->Widget());
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_FALSE(downs[0].Contains(ssShift));
  // Setting a latch to what it is tells nobody.
  SetModifierLatch(VK_SHIFT, false);
  // Still the "16-" and "17-" from the deactivation, as Shift was already off.
  EXPECT_EQ(told.size(), 2u);
}

TEST(SystemResize, OnlyTheEightSidesOfTheFrame)
{
  EnsureUiApplication();
  TForm form(nullptr);
  // A hidden window has nothing to size, and no number outside the frame's sides starts one.
  EXPECT_FALSE(form.StartSystemResize(WMSZ_BOTTOMRIGHT));
  form.Show();
  // The WMSZ_ values run from 1 to 8, so 0 and 9 are the nearest numbers outside. The form is
  // shown by now, so being hidden is not what refuses them.
  EXPECT_FALSE(form.StartSystemResize(0));
  EXPECT_FALSE(form.StartSystemResize(9));
}

}  // namespace
