// Keys typed ahead are dropped inside the program: queued key events and those typed before the
// drop; keys typed after it arrive.
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QKeyEvent>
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
