// Not run by the suite: shows the main window in a panel picture of its own with a pop-up card over
// it, and keeps them up for a while, so that a screenshot can be taken (under Xvfb:
// QT_QPA_PLATFORM=xcb DISPLAY=:73).
#include "mainwindow/PlayU.h"

#include "support/FakeSeams.h"
#include "support/TestWorld.h"
#include "titledata/title/frmCardU.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(CardScreenshot, DISABLED_AMainWindowInAPanelPictureAndACard)
{
  TestRoot root;
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  Form1->FormActivate(Form1);
  Form1->SetPanelImage(3);
  Form1->SetBounds(0, 0, 800, 600);
  Form1->Show();
  Form1->SetPanelLayout(1);
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  const int ms = (wait ? std::atoi(wait) : 5) * 1000;
  frmCard = NewForm<TfrmCard>(nullptr);
  frmCard->Card.MainText = "Would you like some more tea?";
  frmCard->Card.SubText = "お茶をもう少しいかがですか。";
  frmCard->Card.DataText = "\"EES=丁寧にすすめる言い方\"";
  frmCard->WantedLeft = 180;
  frmCard->WantedTop = 160;
  // Shown, not modal: the test's modal hook would answer a modal showing at once.
  frmCard->Show();
  frmCard->BringToFront();
  for (int t = 0; t < ms; t += 50) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  frmCard->Free();
  frmCard = nullptr;
  Form1->Free();
  Form1 = nullptr;
}
