// The user's keys and mouse reach the application's message hook before any control.
#include "platform/classes/StringList.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sends hand-made Qt mouse, key, wheel and drop events to a shown form, then checks both the
// messages the application hook gets and the handlers the controls run. Most tests share a fixture
// form with a panel and an edit. The panel writes the presses that reach it to downs, and a hook
// may write its messages to seen, so comparing the two tells where an event was stopped. Hooks
// live in a TMessageHookScope inside the test, and event timestamps rise within a test so that
// repeated input counts as new.
struct InputMessages : ::testing::Test {
  void SetUp() override
  {
    EnsureUiApplication();
    // The form owns the panel and the edit, so the plain pointers to them are valid only until
    // TearDown resets it.
    form.reset(new TForm(nullptr));
    form->SetBounds(100, 50, 300, 200);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 20, 200, 100);
    edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 150, 100, 24);
    form->Show();
    // Lets the events of showing run first, so that a test starts from a form already laid out and
    // on screen.
    QApplication::processEvents();
    panel->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int x, int y) {
      downs.push_back({b, x, y});
    };
  }
  void TearDown() override { form.reset(); }

  // A press (or other mouse event) sent to a widget as the window system would deliver it.
  void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint local, quint64 stamp)
  {
    // Both positions are filled in because the message carries both: the client position in lParam
    // and the screen position in pt.
    const QPointF global = w->mapToGlobal(QPointF(local));
    Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Shift is held in every event made here, which is why the press checked in the first test
    // expects MK_SHIFT beside MK_LBUTTON.
    QMouseEvent e(type, QPointF(local), global, global, button, held, Qt::ShiftModifier);
    // A hand-made event has timestamp 0 unless one is set. Without this, two presses at the same
    // place could not be told apart.
    e.setTimestamp(stamp);
    QApplication::sendEvent(w, &e);
  }

  struct Down {
    TMouseButton button;
    int x, y;
  };
  // Reset in TearDown while downs, which the panel's handler writes to, still exists. Members are
  // destroyed in reverse order, so left to the destructor the form would outlive that vector.
  std::unique_ptr<TForm> form;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  std::vector<Down> downs;
  std::vector<TMsg> seen;
};

TEST_F(InputMessages, MouseMessagesCarryClientAndScreenPositionsAndHandledStopsThem)
{
  // The hook captures this by reference, so changing it between the presses turns the same hook
  // from one that stops messages into one that only watches.
  bool handle = true;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    // Moves are skipped so that one arriving beside the press cannot upset the exact counts below.
    if (msg.message == WM_MOUSEMOVE)
      return;
    seen.push_back(msg);
    handled = handle;
  });
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 40), 1000);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].message, WM_LBUTTONDOWN);
  // The message names its target as a TMessageReceiver, so the panel is converted to that base
  // before the pointers are compared.
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(panel));
  // x sits in the low word and y in the high word: 30 + 40 * 65536 = 2621470.
  EXPECT_EQ(seen[0].lParam, LPARAM(30 | (40 << 16)));
  EXPECT_EQ(seen[0].wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
  const QPoint g = panel->Widget()->mapToGlobal(QPoint(30, 40));
  EXPECT_EQ(seen[0].pt.x, g.x());
  EXPECT_EQ(seen[0].pt.y, g.y());
  EXPECT_TRUE(downs.empty()) << "a handled press reached the control";

  handle = false;
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 6), 1010);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].message, WM_RBUTTONDOWN);
  // Two presses have been sent but only one is recorded here, because the first was handled by the
  // hook. The one that got through is the right button.
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbRight);
}

TEST_F(InputMessages, AnEventPassedOnToParentsIsSeenOnce)
{
  // A plain child widget ignores presses, so Qt offers the same press to its parents.
  auto* plain = new QWidget(panel->Widget());
  // Placed at (50, 10) in the panel, so a press at (3, 4) in it is at (53, 14) in the panel, the
  // position expected in lParam below.
  plain->setGeometry(50, 10, 40, 40);
  plain->show();
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_LBUTTONDOWN)
      seen.push_back(msg);
  });
  Mouse(plain, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 4), 2000);
  ASSERT_EQ(seen.size(), 1u);
  // Named by the control the widget belongs to, at that control's client position.
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(panel));
  EXPECT_EQ(seen[0].lParam, LPARAM(53 | (14 << 16)));
  // Only the timestamp differs from the press before, 2050 against 2000, so position and button
  // alone must not decide whether a press was already seen.
  Mouse(plain, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(3, 4), 2050);
  EXPECT_EQ(seen.size(), 2u) << "a second press at the same place is a new message";
}

TEST_F(InputMessages, AHookCanSwapTheButtons)
{
  // The hook changes the message in place and leaves handled alone, so the press goes on to the
  // panel as a left press with its position unchanged.
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_RBUTTONDOWN)
      msg.message = WM_LBUTTONDOWN;
  });
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(7, 8), 3000);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbLeft);
  EXPECT_EQ(downs[0].x, 7);
  EXPECT_EQ(downs[0].y, 8);
}

TEST_F(InputMessages, KeysComeAsKeyDownThenCharAndHandledKeysNeverType)
{
  edit->SetFocus();
  QApplication::processEvents();
  // Names the one message the hook swallows. Stopping WM_CHAR lets the key-down through, so both
  // messages are seen, yet no letter reaches the edit.
  UINT stop = WM_CHAR;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    seen.push_back(msg);
    handled = msg.message == stop;
  });
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  a.setTimestamp(4000);
  QApplication::sendEvent(edit->Widget(), &a);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_KEYDOWN);
  EXPECT_EQ(seen[0].wParam, WPARAM('A'));
  EXPECT_EQ(seen[0].hwnd, static_cast<TMessageReceiver*>(edit));
  EXPECT_EQ(seen[1].message, WM_CHAR);
  EXPECT_EQ(seen[1].wParam, WPARAM('a'));
  EXPECT_EQ(edit->Text(), "");

  // No message sent here has the number 0, so from now on the hook handles nothing and the next
  // key types its letter.
  stop = 0;
  QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  b.setTimestamp(4100);
  QApplication::sendEvent(edit->Widget(), &b);
  EXPECT_EQ(edit->Text(), "b");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  up.setTimestamp(4150);
  QApplication::sendEvent(edit->Widget(), &up);
  EXPECT_EQ(seen.back().message, WM_KEYUP);
  // The mask keeps bits 30 and 31, which in a key-up message say that the key was down before and
  // is now being released. The repeat count and the other bits are left out of the comparison.
  EXPECT_EQ(seen.back().lParam & (LPARAM(3) << 30), LPARAM(3) << 30);
}

TEST_F(InputMessages, WithoutAHookNothingChanges)
{
  // No hook scope is alive in this test, so this press takes the plain way to the fixture's
  // handler.
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(1, 2), 5000);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].button, mbLeft);
}

// A panel that writes down the files dropped on it when the hook lets the drop through.
class TDropPanel : public TPanel {
public:
  using TPanel::TPanel;
  // Asks for the count with the index 0xFFFFFFFF, then fetches the names one by one. The names and
  // the point are copied out before DragFinish, because by the Windows convention the handle must
  // not be used after it. Other messages go on to TPanel.
  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override
  {
    if (Msg == WM_DROPFILES) {
      auto drop = reinterpret_cast<HDROP>(wParam);
      const UINT n = DragQueryFile(drop, 0xFFFFFFFFu);
      for (UINT i = 0; i < n; ++i) {
        AnsiString name;
        DragQueryFile(drop, i, &name, 255);
        files.push_back(name);
      }
      DragQueryPoint(drop, point);
      DragFinish(drop);
      return 0;
    }
    return TPanel::WindowProc(Msg, wParam, lParam);
  }
  std::vector<AnsiString> files;
  TPoint point;
};

TEST_F(InputMessages, DroppedFilesReachTheHookThenTheControlAsDrivePaths)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/a.qvz", "x");
  // The file on the host is named through ToUtf8, while the path expected later is the literal as
  // it stands, so the drop has to convert the name as well as turn the host folder into C:.
  WriteHostBytes(root.DriveC() + "/" + ToUtf8("教材") + "/b.wav", "y");
  auto* target = new TDropPanel(form.get());
  target->SetParent(form.get());
  target->SetBounds(220, 10, 70, 70);
  auto* inner = new QWidget(target->Widget());
  // The drops are sent to this child at (5, 6). It lies at (10, 10) in the target, so the point
  // the target reads must be (15, 16).
  inner->setGeometry(10, 10, 30, 30);
  inner->show();

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(root.DriveC() + "/a.qvz")),
                QUrl::fromLocalFile(
                    QString::fromStdString(root.DriveC() + "/" + ToUtf8("教材") + "/b.wav"))});
  // Sends the drop even when the enter event was refused, so the first call shows that a control
  // not taking files ignores the drop itself too. The result is only whether the enter event was
  // accepted.
  auto drop = [&](QWidget* w) {
    QDragEnterEvent enter(QPoint(5, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    const bool accepted = enter.isAccepted();
    QDropEvent dropped(QPointF(5, 6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dropped);
    return accepted;
  };

  // Not taking files: the drop is refused and nothing arrives.
  EXPECT_FALSE(drop(inner));
  EXPECT_TRUE(target->files.empty());

  // Only the target is registered, while the events go to its plain child, so the taking control
  // has to be found by going up through the parents.
  DragAcceptFiles(target, true);
  std::vector<AnsiString> hooked;
  bool handle = true;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    if (msg.message != WM_DROPFILES)
      return;
    EXPECT_EQ(msg.hwnd, static_cast<TMessageReceiver*>(target));
    auto h = reinterpret_cast<HDROP>(msg.wParam);
    // The hook reads the names but does not finish the drop, so that in the second round the
    // control can read the same names from it.
    for (UINT i = 0; i < DragQueryFile(h, 0xFFFFFFFFu); ++i) {
      AnsiString name;
      DragQueryFile(h, i, &name);
      hooked.push_back(name);
    }
    handled = handle;
  });
  EXPECT_TRUE(drop(inner));
  const std::vector<AnsiString> expected = {"C:\\a.qvz", "C:\\教材\\b.wav"};
  EXPECT_EQ(hooked, expected);
  EXPECT_TRUE(target->files.empty()) << "a drop the hook handled reached the control";

  // The list is cleared because the hook runs again for the next drop. With the message left
  // unhandled, the same two paths must now reach the hook and the panel alike.
  handle = false;
  hooked.clear();
  EXPECT_TRUE(drop(inner));
  EXPECT_EQ(hooked, expected);
  EXPECT_EQ(target->files, expected);
  // The point is in the taking control's client coordinates.
  EXPECT_EQ(target->point.x, 15);
  EXPECT_EQ(target->point.y, 16);
}

TEST_F(InputMessages, ANameCutToTheBufferEndsOnAWholeCharacter)
{
  TestRoot root;
  WriteHostBytes(root.DriveC() + "/" + ToUtf8("あい") + ".txt", "x");
  DragAcceptFiles(panel, true);
  AnsiString cut;
  UINT length = 0;
  TMessageHookScope hook([&](TMsg& msg, bool& handled) {
    if (msg.message != WM_DROPFILES)
      return;
    // "C:\" then a double-byte character: five bytes would split the second one.
    length = DragQueryFile(reinterpret_cast<HDROP>(msg.wParam), 0, &cut, 6);
    handled = true;
  });
  QMimeData mime;
  mime.setUrls(
      {QUrl::fromLocalFile(QString::fromStdString(root.DriveC() + "/" + ToUtf8("あい") + ".txt"))});
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel->Widget(), &enter);
  QDropEvent dropped(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel->Widget(), &dropped);
  // "C:\" takes three bytes and the first character two, which makes 5. A sixth byte would be only
  // the first half of the next character, so it is left out, and the returned length matches the
  // text.
  EXPECT_EQ(cut, "C:\\あ");
  EXPECT_EQ(length, 5u);
}

TEST_F(InputMessages, LeavingTheProgramReachesTheHookAsActivateApp)
{
  std::vector<WPARAM> seenActive;
  int deactivations = 0;
  // Sets a known starting state before the handler and the hook exist, so this change is not
  // counted.
  Application->SetActive(true);
  Application->OnDeactivate = [&](TObject*) { ++deactivations; };
  {
    TMessageHookScope hook([&](TMsg& msg, bool&) {
      if (msg.message == WM_ACTIVATEAPP)
        seenActive.push_back(msg.wParam);
    });
    Application->SetActive(false);
    // Repeats the state already set and must cause neither a message nor an event. The three calls
    // therefore give the hook just 0 and 1, and one deactivation.
    Application->SetActive(false);
    Application->SetActive(true);
  }
  // Application outlives this test while the handler refers to a local counter, so the handler
  // must go before the test ends.
  Application->OnDeactivate = nullptr;
  EXPECT_EQ(seenActive, (std::vector<WPARAM>{0, 1}));
  EXPECT_EQ(deactivations, 1);
}

TEST_F(InputMessages, KeyMessagesCarryTheMousePointersPlace)
{
  ::Mouse->SetCursorPos(TPoint(321, 234));
  // The leading colons choose the global pointer object; the plain name would mean the fixture's
  // helper that sends mouse events.
  const TPoint at = ::Mouse->CursorPos();
  EXPECT_EQ(at.x, 321);
  EXPECT_EQ(at.y, 234);
  TMessageHookScope hook([&](TMsg& msg, bool&) { seen.push_back(msg); });
  QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  key.setTimestamp(6000);
  QApplication::sendEvent(edit->Widget(), &key);
  // F5 is sent without text, so there is a key-down but no WM_CHAR after it.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wParam, WPARAM(VK_F5));
  EXPECT_EQ(seen[0].pt.x, 321);
  EXPECT_EQ(seen[0].pt.y, 234);
}

// The window system hands each key over in an event made afresh at the same place, so two
// events in a row often share an address.
void SendKey(QWidget* w, QEvent::Type type, Qt::Key key, const QString& text, quint64 stamp)
{
  // A local event is built and destroyed in each call, so calls in a row are likely to reuse its
  // stack address. Recognising an event by its address alone would drop later keys.
  QKeyEvent e(type, key, Qt::NoModifier, text);
  e.setTimestamp(stamp);
  QApplication::sendEvent(w, &e);
}

TEST_F(InputMessages, KeysMadeAtTheSameAddressEachReachTheControl)
{
  int downs = 0, ups = 0;
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++downs; };
  edit->OnKeyUp = [&](TObject*, WORD&, TShiftState) { ++ups; };
  // Presses come at 7000, 7100 and 7200 with each release 50 later, so every event has its own
  // time even where the address is the same.
  for (int i = 0; i < 3; ++i) {
    SendKey(edit->Widget(), QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"), 7000 + 100 * i);
    SendKey(edit->Widget(), QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a"), 7050 + 100 * i);
  }
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(ups, 3);
  EXPECT_EQ(edit->Text(), "aaa");
}

TEST_F(InputMessages, APressOnAControlIsNotAlsoThePressOfItsParent)
{
  int formDowns = 0, formClicks = 0, panelClicks = 0;
  // The form gets handlers of its own, so a press or click passed on from the panel would show in
  // these counts.
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formDowns; };
  form->OnClick = [&](TObject*) { ++formClicks; };
  panel->OnClick = [&](TObject*) { ++panelClicks; };
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 40), 8000);
  Mouse(panel->Widget(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 40), 8050);
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(formDowns, 0);
  EXPECT_EQ(formClicks, 0);
}

// A disabled control takes no mouse input: its own events do not run, and a click on a disabled
// label or speed button (or on any control of a disabled panel) is the click of the enabled
// control below it. Enabled again, the control takes its clicks.
TEST_F(InputMessages, ADisabledControlLeavesTheClickToItsParent)
{
  auto* button = new TButton(form.get());
  button->SetParent(panel);
  button->SetBounds(5, 5, 60, 24);
  auto* speed = new TSpeedButton(form.get());
  speed->SetParent(panel);
  speed->SetBounds(70, 5, 30, 30);
  auto* label = new TLabel(form.get());
  label->SetParent(panel);
  label->SetAutoSize(false);
  label->SetBounds(110, 5, 60, 20);
  label->SetCaption("word");
  auto* inner = new TPanel(form.get());
  inner->SetParent(panel);
  inner->SetBounds(5, 50, 100, 40);
  auto* onInner = new TLabel(form.get());
  onInner->SetParent(inner);
  onInner->SetAutoSize(false);
  onInner->SetBounds(5, 5, 60, 20);
  QApplication::processEvents();
  int panelClicks = 0;
  panel->OnClick = [&](TObject*) { ++panelClicks; };
  struct Case {
    TControl* control;
    TControl* disabled;  // the control disabled: the one clicked, or its parent
    bool parentTakes;    // the click goes on to the panel below
  };
  // The false for the push button only skips the checks on the panel's counts: what the panel gets
  // from a disabled TButton is not tested. In the last case the label itself stays enabled and the
  // panel holding it is disabled.
  const Case cases[] = {{button, button, false}, {speed, speed, true}, {label, label, true}, {onInner, inner, true}};
  int panelDoubles = 0;
  panel->OnDblClick = [&](TObject*) { ++panelDoubles; };
  quint64 stamp = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->ClassName() + std::string(c.control == onInner ? " on a disabled panel" : ""));
    int clicks = 0, downs = 0, ups = 0, doubles = 0, moves = 0;
    c.control->OnClick = [&](TObject*) { ++clicks; };
    c.control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    c.control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    c.control->OnDblClick = [&](TObject*) { ++doubles; };
    c.control->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++moves; };
    QWidget* w = c.control->Widget();
    // The clicked spot in the outer panel's coordinates, which the panel must report when it takes
    // the press. For the speed button at (70, 5), the spot (4, 4) becomes (74, 9).
    const QPoint at = w->mapTo(panel->Widget(), QPoint(4, 4));
    c.disabled->SetEnabled(false);
    // The local counter downs hides the fixture's vector of the same name, so the panel's record
    // is reached through this.
    this->downs.clear();
    panelClicks = panelDoubles = 0;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(4, 4), stamp += 100);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(4, 4), stamp += 20);
    Mouse(w, QEvent::MouseMove, Qt::NoButton, QPoint(6, 6), stamp += 20);
    EXPECT_EQ(clicks + downs + ups + doubles + moves, 0) << "a disabled control took the mouse";
    if (c.parentTakes) {
      EXPECT_EQ(panelClicks, 1);
      EXPECT_EQ(panelDoubles, 1);
      // Two presses reach the panel, the one of mouseClick and the one of the double click, which
      // counts as a mouse down as well. The release after the double click adds no second click,
      // so panelClicks stays at 1.
      ASSERT_EQ(this->downs.size(), 2u);
      EXPECT_EQ(this->downs[0].x, at.x());
      EXPECT_EQ(this->downs[0].y, at.y());
    }
    // The same control is tried again enabled. It must now get one press, one click and one
    // release, and the panel below none of them.
    c.disabled->SetEnabled(true);
    this->downs.clear();
    panelClicks = panelDoubles = 0;
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(panelClicks, 0);
    EXPECT_TRUE(this->downs.empty());
  }
  // A move over a disabled control on a scroll box is the box's own, through its client area.
  auto* box = new TScrollBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(220, 20, 70, 70);
  auto* paper = new TLabel(form.get());
  paper->SetParent(box);
  paper->SetAutoSize(false);
  paper->SetBounds(0, 0, 40, 40);
  paper->SetEnabled(false);
  QApplication::processEvents();
  int boxMoves = 0;
  box->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++boxMoves; };
  Mouse(paper->Widget(), QEvent::MouseMove, Qt::NoButton, QPoint(6, 6), stamp += 100);
  EXPECT_EQ(boxMoves, 1);
}

// The release of a click is reported after the click, for a painted control and for a button
// that clicks itself.
TEST_F(InputMessages, AReleaseClicksBeforeTheMouseGoesUp)
{
  auto* button = new TButton(form.get());
  button->SetParent(form.get());
  button->SetBounds(220, 20, 60, 24);
  QApplication::processEvents();
  std::vector<std::string> log;
  for (TControl* c : {static_cast<TControl*>(panel), static_cast<TControl*>(button)}) {
    // Captured by value below because it ends with each turn of the loop, while the handlers run
    // only after the loop. The log outlives those events and is shared by reference, which puts
    // both controls into one sequence.
    const std::string name = c == panel ? "panel " : "button ";
    c->OnMouseDown = [&log, name](TObject*, TMouseButton, TShiftState, int, int) {
      log.push_back(name + "down");
    };
    c->OnClick = [&log, name](TObject*) { log.push_back(name + "click"); };
    c->OnMouseUp = [&log, name](TObject*, TMouseButton, TShiftState, int, int) {
      log.push_back(name + "up");
    };
  }
  Mouse(panel->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 40), 9000);
  Mouse(panel->Widget(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 40), 9050);
  Mouse(button->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5), 9100);
  Mouse(button->Widget(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5), 9150);
  EXPECT_EQ(log, (std::vector<std::string>{"panel down", "panel click", "panel up", "button down",
                                           "button click", "button up"}));
}

// Alt with a letter is a menu or access key: the control sees the key go down but nothing is typed.
TEST_F(InputMessages, AltWithALetterTypesNothing)
{
  edit->SetFocus();
  std::vector<WORD> downs;
  int presses = 0;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
    // Keys are written down only when the shift state holds Alt, so the expected 'F' also proves
    // that the modifier reached the handler.
    if (shift.Contains(ssAlt))
      downs.push_back(key);
  };
  edit->OnKeyPress = [&](TObject*, char&) { ++presses; };
  // The event carries the text "f" on purpose: it must be dropped because of Alt, not because
  // there was nothing to type.
  QKeyEvent f(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  f.setTimestamp(9550);
  QApplication::sendEvent(edit->Widget(), &f);
  EXPECT_EQ(downs, (std::vector<WORD>{'F'}));
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(edit->Text(), "");
}

// X11 reports a held key as a release and a press for every repeat: the repeats are key-downs
// and characters, and the key goes up once, at the end.
TEST_F(InputMessages, AHeldKeyGoesUpOnce)
{
  int downs = 0, ups = 0, hookUps = 0;
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++downs; };
  edit->OnKeyUp = [&](TObject*, WORD&, TShiftState) { ++ups; };
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_KEYUP)
      ++hookUps;
  });
  auto send = [&](QEvent::Type type, bool repeat, quint64 stamp) {
    QKeyEvent e(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), repeat);
    e.setTimestamp(stamp);
    QApplication::sendEvent(edit->Widget(), &e);
  };
  send(QEvent::KeyPress, false, 10000);
  for (int i = 1; i <= 2; ++i) {
    // Both events of a repeat are marked as auto-repeat and share one timestamp. The marked
    // release must be swallowed, while the marked press counts as another key-down and types
    // again.
    send(QEvent::KeyRelease, true, 10000 + 30 * i);
    send(QEvent::KeyPress, true, 10000 + 30 * i);
  }
  send(QEvent::KeyRelease, false, 10100);
  // One real press and two repeats make 3 key-downs and "aaa". Of the three releases sent, only
  // the last, unmarked one is a key-up.
  EXPECT_EQ(downs, 3);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(hookUps, 1);
  EXPECT_EQ(edit->Text(), "aaa");
}

// Under load X11 leaves many of a held key's repeat releases unmarked (the repeat's press is
// not yet queued when the release is read): a release followed at once by a press of the same
// key is still no key going up, and a key let go goes up once, a moment later, before any key
// pressed after it.
TEST_F(InputMessages, AHeldKeyWhoseRepeatsComeAsPlainReleasesGoesUpOnce)
{
  // Replaces waiting: a held-back key-up is let out by advancing this clock, so the test does not
  // depend on real time.
  TVirtualClock clock;
  edit->SetFocus();
  QApplication::processEvents();
  int downs = 0, ups = 0;
  std::vector<std::pair<UINT, WPARAM>> keys;
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++downs; };
  edit->OnKeyUp = [&](TObject*, WORD&, TShiftState) { ++ups; };
  TMessageHookScope hook([&](TMsg& msg, bool&) {
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP)
      keys.push_back({msg.message, msg.wParam});
  });
  // Keys are sent to the window and not to the edit's widget, so they pass through the window's
  // own key handling and reach the edit by its focus.
  QWindow* window = form->Widget()->windowHandle();
  ASSERT_NE(window, nullptr);
  QTest::keyPress(window, Qt::Key_A);
  for (int i = 0; i < 3; ++i) {
    QTest::keyRelease(window, Qt::Key_A);
    QTest::keyPress(window, Qt::Key_A);
  }
  QTest::keyRelease(window, Qt::Key_A);
  // The last release is still held back here, since a press of the same key might follow at once.
  // Only when the clock moves on is it known to be real.
  EXPECT_EQ(ups, 0);
  clock.Advance(100);
  EXPECT_EQ(downs, 4);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(edit->Text(), "aaaa");
  // Four key-downs, from the first press and three repeats, and one key-up at the end make 5
  // messages.
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys.back(), std::make_pair(UINT(WM_KEYUP), WPARAM('A')));

  // The clock is not advanced between these keys. The press of C alone must push out the waiting
  // key-up of B, or the hook would see C go down first.
  keys.clear();
  QTest::keyPress(window, Qt::Key_B);
  QTest::keyRelease(window, Qt::Key_B);
  QTest::keyPress(window, Qt::Key_C);
  const std::vector<std::pair<UINT, WPARAM>> order{
      {WM_KEYDOWN, 'B'}, {WM_KEYUP, 'B'}, {WM_KEYDOWN, 'C'}};
  EXPECT_EQ(keys, order);
  QTest::keyRelease(window, Qt::Key_C);
  clock.Advance(100);
  // One key-up each for A, B and C over the whole test.
  EXPECT_EQ(ups, 3);
}

// A combo box is entered and left once, though its edit takes the focus as well, and dropping
// its list down does not leave it.
TEST_F(InputMessages, AComboBoxIsEnteredAndLeftOnceAndItsListDoesNotLeaveIt)
{
  auto* combo = new TComboBox(form.get());
  combo->SetParent(form.get());
  combo->SetBounds(120, 150, 100, 24);
  // Qt does not open the list of an empty combo box, so at least one entry is needed for the
  // drop-down part to test anything.
  combo->Items()->Add("one");
  edit->SetFocus();
  QApplication::processEvents();
  std::vector<std::string> log;
  // Set only after the edit has the focus, so the log starts with the combo box not yet entered.
  combo->OnEnter = [&](TObject*) { log.push_back("enter"); };
  combo->OnExit = [&](TObject*) { log.push_back("exit"); };
  combo->SetFocus();
  QApplication::processEvents();
  auto* qcombo = static_cast<QComboBox*>(combo->Widget());
  qcombo->showPopup();
  QApplication::processEvents();
  // Makes sure the list is really open; without it the test could pass although nothing had taken
  // the focus from the combo box.
  EXPECT_TRUE(QApplication::activePopupWidget());
  qcombo->hidePopup();
  QApplication::processEvents();
  edit->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(InputMessages, ShortcutsAndDialogKeysComeBeforeTheKeyPreview)
{
  auto* list = new TActionList(form.get());
  auto* ac = new TAction(form.get());
  ac->SetActionList(list);
  ac->SetShortCut(TextToShortCut("F5"));
  int runs = 0, clicks = 0;
  ac->OnExecute = [&](TObject*) { ++runs; };
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  ok->SetDefault(true);
  ok->OnClick = [&](TObject*) { ++clicks; };
  std::vector<WORD> previewed, typed;
  // With the preview on, the form sees every key that gets as far as the controls, so a missing
  // key in previewed means it was used up earlier.
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { previewed.push_back(key); };
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { typed.push_back(key); };
  SendKeyDown(edit, VK_F5);
  SendKeyDown(edit, VK_RETURN);
  SendKeyDown(edit, 'A');
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(clicks, 1);
  // F5 ran the action and Enter pressed the default button, so neither shows up in the two lists.
  // Only 'A' goes through the form and on to the edit.
  EXPECT_EQ(previewed, std::vector<WORD>{WORD('A')});
  EXPECT_EQ(typed, std::vector<WORD>{WORD('A')});
}

// Sends one wheel step: 120 is a full notch in Qt's angle units, positive for up and negative for
// down. Ctrl is held each time, which the down handler notes in its text.
void Wheel(QWidget* w, QPoint local, int delta)
{
  const QPointF global = w->mapToGlobal(QPointF(local));
  QWheelEvent e(QPointF(local), global, QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

TEST_F(InputMessages, TheWheelOverAControlAsksItsFormFirst)
{
  std::vector<std::string> seen;
  bool take = true;
  form->OnMouseWheelDown = [&](TObject*, TShiftState shift, const TPoint& at, bool& handled) {
    seen.push_back("down " + std::to_string(at.x) + "," + std::to_string(at.y) +
                   (shift.Contains(ssCtrl) ? " ctrl" : ""));
    handled = take;
  };
  form->OnMouseWheelUp = [&](TObject*, TShiftState, const TPoint&, bool& handled) {
    seen.push_back("up");
    handled = take;
  };
  // The panel's point (5, 6) is turned into screen coordinates, because that is what the form's
  // wheel handler is given, not a position in the form or the panel.
  const TPoint screen = panel->ClientToScreen(TPoint(5, 6));
  Wheel(panel->Widget(), QPoint(5, 6), -120);
  Wheel(panel->Widget(), QPoint(5, 6), 120);
  ASSERT_EQ(2u, seen.size());
  EXPECT_EQ("down " + std::to_string(screen.x) + "," + std::to_string(screen.y) + " ctrl", seen[0]);
  EXPECT_EQ("up", seen[1]);
  // A hook that takes the wheel keeps it from the form.
  TMessageHookScope hook([](TMsg& msg, bool& handled) { handled = msg.message == WM_MOUSEWHEEL; });
  Wheel(panel->Widget(), QPoint(5, 6), -120);
  // Still 2 although a third wheel event was sent: the hook marked it as handled before the form
  // was asked.
  EXPECT_EQ(2u, seen.size());
}

TEST(ControlsBetweenForms, AControlLentToAnotherFormComesBackWhereItWas)
{
  // This test does not use the fixture, so it has to set up the application itself before making
  // any form.
  EnsureUiApplication();
  std::unique_ptr<TForm> home(new TForm(nullptr)), other(new TForm(nullptr));
  TPanel* own = new TPanel(home.get());
  own->SetParent(home.get());
  TPanel* host = new TPanel(other.get());
  host->SetParent(other.get());
  // Owned by home from start to end; the calls below change only its parent. The owner decides
  // when the control is deleted, the parent where it is shown.
  TEdit* lent = new TEdit(home.get());
  lent->SetParent(own);
  lent->SetBounds(4, 5, 60, 20);
  home->Show();
  other->Show();
  lent->SetParent(host);
  EXPECT_EQ(host, lent->Parent());
  EXPECT_EQ(other.get(), GetParentForm(lent));
  // The Qt widget has to move along with the control, into the client widget of the new parent, or
  // the control would still be drawn in its old form.
  EXPECT_EQ(host->ClientWidget(), lent->Widget()->parentWidget());
  EXPECT_TRUE(lent->Showing());
  lent->SetParent(own);
  EXPECT_EQ(home.get(), GetParentForm(lent));
  EXPECT_EQ(own->ClientWidget(), lent->Widget()->parentWidget());
  // The bounds were set before the loan and are not set again, so they must survive both changes
  // of parent.
  EXPECT_EQ(4, lent->Left());
  EXPECT_EQ(5, lent->Top());
  // Freeing the other form leaves the control, owned by its home, alone.
  other.reset();
  EXPECT_TRUE(lent->Showing());
}

// A right click on a control without a menu of its own shows its parent's menu, as the window
// system passes the click on; an edit keeps its own menu.
TEST_F(InputMessages, ARightClickOnAPictureShowsItsPanelsMenu)
{
  // A local menu without an owner: the panel and the form only point to it, so both pointers are
  // cleared before the test ends and the menu goes.
  TPopupMenu menu(nullptr);
  menu.SetName("pmPanel");
  panel->SetPopupMenu(&menu);
  auto* label = new TLabel(form.get());
  label->SetParent(panel);
  label->SetBounds(5, 5, 80, 30);
  label->SetCaption("picture");
  // The edit's parent is the form, so the form needs a menu too. Otherwise the check on the edit
  // would pass simply because there was nothing to show.
  form->SetPopupMenu(&menu);
  std::vector<std::string> shown;
  // Notes the menu's name in place of opening it, so the test does not wait for a user. The null
  // result stands for no item chosen.
  const TPopupMenuHook previous = SetPopupMenuHook([&](TPopupMenu& m, int, int) {
    shown.push_back(m.Name());
    return static_cast<TMenuItem*>(nullptr);
  });
  auto rightClick = [&](QWidget* w, QPoint at, quint64 stamp) {
    Mouse(w, QEvent::MouseButtonPress, Qt::RightButton, at, stamp);
    Mouse(w, QEvent::MouseButtonRelease, Qt::RightButton, at, stamp + 5);
  };
  rightClick(label->Widget(), QPoint(10, 10), 5000);
  // One entry only: the search for a menu stops at the panel and does not go on to the form, which
  // has the same menu set.
  EXPECT_EQ(shown, std::vector<std::string>{"pmPanel"});
  rightClick(edit->Widget(), QPoint(5, 5), 5100);
  EXPECT_EQ(shown.size(), 1u) << "an edit showed its parent's menu";
  // The hook refers to local variables, so the earlier one is put back before they go out of
  // scope.
  SetPopupMenuHook(previous);
  form->SetPopupMenu(nullptr);
  panel->SetPopupMenu(nullptr);
}

// One button of each kind that takes its own clicks: a tool button on its bar, a push button and
// a speed button.
struct ButtonRow {
  TToolButton* tool;
  TButton* button;
  TSpeedButton* speed;
};

// All controls are owned by the form, so the row is a set of plain pointers that nobody has to
// delete. The tool button gets no bounds because its bar places it.
ButtonRow MakeButtonRow(TForm& form)
{
  auto* bar = new TToolBar(&form);
  bar->SetParent(&form);
  bar->SetBounds(0, 0, 200, 30);
  ButtonRow row{new TToolButton(&form), new TButton(&form), new TSpeedButton(&form)};
  row.tool->SetParent(bar);
  row.button->SetParent(&form);
  row.button->SetBounds(220, 10, 60, 24);
  row.speed->SetParent(&form);
  row.speed->SetBounds(220, 50, 30, 30);
  return row;
}

// Buttons take their own clicks, and a right click on one still shows its menu (the launcher's
// Player button opens its start-up choice this way); the left click stays a plain click.
TEST_F(InputMessages, ARightClickOnAButtonShowsItsMenu)
{
  const ButtonRow row = MakeButtonRow(*form);
  TToolButton* tool = row.tool;
  TButton* button = row.button;
  TSpeedButton* speed = row.speed;
  QApplication::processEvents();
  struct Case {
    TControl* control;
    const char* menu;
  };
  const Case cases[] = {{tool, "pmTool"}, {button, "pmButton"}, {speed, "pmSpeed"}};
  std::vector<std::unique_ptr<TPopupMenu>> menus;
  for (const Case& c : cases) {
    // Each button gets a menu with its own name, so the log tells whose menu was shown and not
    // merely that one was.
    menus.emplace_back(new TPopupMenu(nullptr));
    menus.back()->SetName(c.menu);
    c.control->SetPopupMenu(menus.back().get());
  }
  std::vector<std::string> shown;
  const TPopupMenuHook previous = SetPopupMenuHook([&](TPopupMenu& m, int, int) {
    shown.push_back(m.Name());
    return static_cast<TMenuItem*>(nullptr);
  });
  quint64 stamp = 6000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    int clicks = 0;
    c.control->OnClick = [&](TObject*) { ++clicks; };
    shown.clear();
    // The sum is worked out before the call, so the first button's events carry the times 6500,
    // 6505, 7005 and 7010.
    Mouse(c.control->Widget(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(4, 4), stamp += 500);
    Mouse(c.control->Widget(), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(4, 4), stamp += 5);
    EXPECT_EQ(shown, std::vector<std::string>{c.menu});
    EXPECT_EQ(clicks, 0) << "a right click clicked the button";
    Mouse(c.control->Widget(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(4, 4), stamp += 500);
    Mouse(c.control->Widget(), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(4, 4), stamp += 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shown.size(), 1u) << "a left click showed the menu";
    // The menus are destroyed when the test body ends, before TearDown frees the form, so no
    // button may keep a pointer to one.
    c.control->SetPopupMenu(nullptr);
  }
  SetPopupMenuHook(previous);
}
// Two clicks in quick succession on a button are two clicks (the window system reports the second
// press as a double click): the monitor's ポーズ pressed right after 再開 pauses again. Other
// controls take the second press as their double click, which clicks them no more.
TEST_F(InputMessages, AQuickSecondClickOnAButtonIsAClick)
{
  const ButtonRow row = MakeButtonRow(*form);
  TToolButton* tool = row.tool;
  TButton* button = row.button;
  TSpeedButton* speed = row.speed;
  auto* grouped = new TSpeedButton(form.get());
  grouped->SetParent(form.get());
  grouped->SetBounds(255, 50, 30, 30);
  // A group index other than zero makes the button stay down when clicked, and AllowAllUp lets a
  // second click raise it again. If the second click were lost, the button would still be down at
  // the end.
  grouped->SetGroupIndex(3);
  grouped->SetAllowAllUp(true);
  QApplication::processEvents();
  struct Case {
    TControl* control;
    int clicks;
  };
  // The panel is the contrast: its second press is a double click, so it counts one click where
  // each button counts two.
  const Case cases[] = {{tool, 2}, {button, 2}, {speed, 2}, {grouped, 2}, {panel, 1}};
  quint64 stamp = 9000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->ClassName());
    int clicks = 0, doubles = 0;
    c.control->OnClick = [&](TObject*) { ++clicks; };
    c.control->OnDblClick = [&](TObject*) { ++doubles; };
    QWidget* w = c.control->Widget();
    Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(4, 4), stamp += 500);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(4, 4), stamp += 20);
    // The second press comes only as a double-click event, with no ordinary press beside it, so a
    // button that ignored this event type would count one click. In the first case it has the time
    // 9670, 150 after the release.
    Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(4, 4), stamp += 150);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(4, 4), stamp += 20);
    EXPECT_EQ(c.clicks, clicks);
    if (c.control == panel) {
      EXPECT_EQ(1, doubles);
    }
    // Both handlers refer to counters that end with this turn of the loop, so they are removed
    // before the next control is tried.
    c.control->OnClick = nullptr;
    c.control->OnDblClick = nullptr;
  }
  // The group button went down and up again, once for each click.
  EXPECT_FALSE(grouped->Down());
}
}  // namespace
