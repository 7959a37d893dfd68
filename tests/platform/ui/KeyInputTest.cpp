// Keys typed ahead are dropped inside the program: queued key events and those typed before the
// drop; keys typed after it arrive.
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void Send(QWidget* w, char c, quint64 stamp)
{
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QLatin1Char(c)));
  press.setTimestamp(stamp);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QLatin1Char(c)));
  release.setTimestamp(stamp);
  QApplication::sendEvent(w, &release);
}

}  // namespace

TEST(KeyInput, DropsKeysTypedBeforeTheDrop)
{
  EnsureUiApplication();
  TrackKeyInput();
  TForm* form = NewForm<TForm>(nullptr);
  TEdit* edit = new TEdit(form);
  edit->SetParent(form);
  form->Show();
  std::string got;
  edit->OnKeyPress = [&](TObject*, char& key) { got += key; };

  Send(edit->Widget(), 'a', 5000);
  DropPendingKeys();
  Send(edit->Widget(), 'b', 4999);   // typed before the drop, delivered after it
  Send(edit->Widget(), 'c', 5000);
  Send(edit->Widget(), 'd', 65000);  // typed after it
  QApplication::postEvent(edit->Widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e")));
  DropPendingKeys();
  QApplication::processEvents();
  EXPECT_EQ(got, "ad");
  form->Free();
}

TEST(KeyInput, ModifierStateOfTheApplication)
{
  EnsureUiApplication();
  EXPECT_FALSE(KeyIsDown(VK_CONTROL));
  EXPECT_FALSE(KeyIsDown('Q'));
}

namespace {

void SendKey(QWidget* w, QEvent::Type type, int key, quint64 stamp, quint32 scan = 0,
             Qt::KeyboardModifiers mods = Qt::NoModifier)
{
  QKeyEvent e(type, key, mods, scan, 0, 0);
  e.setTimestamp(stamp);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// What is held is the keyboard's, not the queue's: a drop leaves a held key down, and a release
// that is dropped still lets it go. A release names its key by scan code, whatever Shift did.
TEST(KeyInput, HeldKeysOutliveTheDropAndReleasesAreNeverLost)
{
  EnsureUiApplication();
  TrackKeyInput();
  TForm* form = NewForm<TForm>(nullptr);
  TEdit* edit = new TEdit(form);
  edit->SetParent(form);
  form->Show();
  QWidget* w = edit->Widget();

  SendKey(w, QEvent::KeyPress, Qt::Key_Minus, 70000, 0, Qt::KeypadModifier);
  SendKey(w, QEvent::KeyPress, Qt::Key_Period, 70001);
  EXPECT_TRUE(KeyIsDown(VK_SUBTRACT));
  EXPECT_FALSE(KeyIsDown(VK_OEM_MINUS));
  EXPECT_TRUE(KeyIsDown(VK_OEM_PERIOD));
  DropPendingKeys();
  EXPECT_TRUE(KeyIsDown(VK_SUBTRACT));
  SendKey(w, QEvent::KeyRelease, Qt::Key_Minus, 70001, 0, Qt::KeypadModifier);  // typed before the drop: dropped
  EXPECT_FALSE(KeyIsDown(VK_SUBTRACT));
  EXPECT_TRUE(KeyIsDown(VK_OEM_PERIOD));
  SendKey(w, QEvent::KeyRelease, Qt::Key_Period, 70003);
  EXPECT_FALSE(KeyIsDown(VK_OEM_PERIOD));

  SendKey(w, QEvent::KeyPress, Qt::Key_1, 900000, 10);
  EXPECT_TRUE(KeyIsDown('1'));
  SendKey(w, QEvent::KeyRelease, Qt::Key_Exclam, 900001, 10);
  EXPECT_FALSE(KeyIsDown('1'));
  form->Free();
}

// Polling reads what the keys say while holding the input back from the windows: the key does not
// type, the mouse does not click, and a timer waits until the poll is over.
TEST(KeyInput, PollingReadsKeysAndHoldsTheRestBack)
{
  EnsureUiApplication();
  TrackKeyInput();
  TForm* form = NewForm<TForm>(nullptr);
  TEdit* edit = new TEdit(form);
  edit->SetParent(form);
  form->Show();
  std::string typed;
  int clicks = 0;
  edit->OnKeyPress = [&](TObject*, char& key) { typed += key; };
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++clicks; };
  bool timerRan = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] { timerRan = true; });
  timer.start(0);

  QApplication::postEvent(edit->Widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
  QApplication::postEvent(edit->Widget(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3),
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  PollKeyState();
  EXPECT_TRUE(KeyIsDown(VK_SPACE));
  EXPECT_EQ(typed, "");
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(timerRan);

  QApplication::postEvent(edit->Widget(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
  PollKeyState();
  EXPECT_FALSE(KeyIsDown(VK_SPACE));
  QApplication::processEvents();
  EXPECT_TRUE(timerRan);
  SendKey(edit->Widget(), QEvent::KeyPress, Qt::Key_Space, 0);
  EXPECT_TRUE(KeyIsDown(VK_SPACE));
  SendKey(edit->Widget(), QEvent::KeyRelease, Qt::Key_Space, 0);
  form->Free();
}

TEST(KeyInput, AStateSourceAnswersInsteadOfTheEvents)
{
  EnsureUiApplication();
  TKeyStateSource old = SetKeyStateSource([](WORD vk) { return vk == VK_RETURN || vk == VK_CONTROL; });
  EXPECT_TRUE(KeyIsDown(VK_RETURN));
  EXPECT_TRUE(KeyIsDown(VK_CONTROL));
  EXPECT_FALSE(KeyIsDown(VK_SPACE));
  SetKeyStateSource(old);
  EXPECT_FALSE(KeyIsDown(VK_RETURN));
}
