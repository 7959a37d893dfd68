// Not run by the suite: the sound writer's field with its key help while an item repeats, saved
// as a picture of the screen (ORVA_SCREENSHOT_DIR, default /tmp) on a real display (under Xvfb:
// QT_QPA_PLATFORM=xcb DISPLAY=:nn).
#include "mainwindow/recorder/RecorderFixture.h"

#include "platform/text/Cp932.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ModalHook.h"
#include "support/Screenshots.h"
#include "support/ModalResponder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

// Questions on the way (a field left while the window system moves the focus, the close) are
// answered No, until the window is gone.
struct AnswerNo {
  AnswerNo()
    : previous(SetModalHook([](TCustomForm& form) {
        std::printf("modal: %s\n", ToUtf8(form.ClassName()).c_str());
        return static_cast<int>(mrNo);
      }))
  {}
  ~AnswerNo() { SetModalHook(previous); }
  TModalHook previous;
};

class RecorderScreenshot : public RecorderFixture {
protected:
  AnswerNo answerNo_;
};

TEST_F(RecorderScreenshot, DISABLED_TheSoundWriterWithItsKeyHelp)
{
  const char* dir = std::getenv("ORVA_SCREENSHOT_DIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/recorder-sound-writer.png";
  DismissPopupsNamed disc("pmVCDs");
  f_->SetBounds(0, 0, 900, 1000);
  f_->Show();
  Pump(500);
  f_->CurrentDriveState = dsVirtualCD;
  Open({{1000, 3500, "Good morning, everyone."},
        {3500, 6000, "Today we talk about the weather."},
        {6000, 9000, "It is sunny in the morning"},
        {9000, 12000, ""},
        {12000, 15000, ""}},
       2);
  f_->SetPanelLayout(2);  // the item list under the title bar
  f_->SetBounds(20, 20, 900, 700);
  f_->pcPlayerList->SetActivePage(f_->tsPhrSheet);
  ShowWriter();
  f_->edPhraseText->SetFocus();
  Pump(300);
  if (f_->MainPlayer->Mode() != mpPlaying) {
    f_->SetActiveControl(f_->edPhraseText);
    f_->edPhraseTextEnter(f_->edPhraseText);
  }
  f_->edPhraseText->SetText("It is sunny in the morning, and");
  f_->tbSWBackSec->SetPosition(3);
  f_->tbSWSleep->SetPosition(2);
  clock_->Advance(5000);  // the item is heard again and again
  Pump(1000);
  ASSERT_EQ(mpPlaying, f_->MainPlayer->Mode());
  ASSERT_EQ(10, f_->RepeatCount);
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
}

}  // namespace
