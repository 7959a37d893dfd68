/*
 * Bridges the user's thread and the program's thread. The test's main thread pumps messages in
 * RunWithUser while a worker plays the user, and OnProgram and LaterOnProgram post work from that
 * worker into the pump, with or without waiting for it. Form lookups and screen rectangles are
 * meant to be called inside such posted work.
 */
#include "RealDesktop.h"

#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Forms.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

bool OnProgram(const std::function<void()>& f, int ms)
{
  // The promise is shared with the queued call, so it still exists if that call runs after the
  // wait has timed out. Call this from another thread than the program's: waiting there would
  // block the very loop that has to run f.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [f, done] {
        f();
        done->set_value();
      },
      Qt::QueuedConnection);
  return ran.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

void LaterOnProgram(const std::function<void()>& f)
{
  QMetaObject::invokeMethod(QCoreApplication::instance(), f, Qt::QueuedConnection);
}

TCustomForm* ShownForm(const std::string& className)
{
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Visible() && f->ClassName() == className)
      return f;
  }
  return nullptr;
}

unsigned long WindowOf(TCustomForm* form)
{
  // winId() would create a native window where there is none, so the created state is tested
  // first.
  if (!form || !form->Widget()->window()->testAttribute(Qt::WA_WState_Created))
    return 0;
  return static_cast<unsigned long>(form->Widget()->window()->winId());
}

QRect ScreenRectOf(TControl* control)
{
  QWidget* w = control->Widget();
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void FreeProgramWindows()
{
  if (dlgSaveCtrlState) {
    dlgSaveCtrlState->Free();
    dlgSaveCtrlState = nullptr;
  }
  if (dlgMonitor) {
    dlgMonitor->Free();
    dlgMonitor = nullptr;
  }
  if (Form1) {
    Form1->Free();
    Form1 = nullptr;
  }
}

void RunWithUser(const std::function<void(XUser&)>& user)
{
  std::atomic<bool> done{false};
  std::thread worker([&] {
    {
      XUser u;
      if (u.Connected())
        user(u);
    }
    // Whatever the user left open closes, innermost first, so that the loops below return.
    for (int round = 0; round < 50; ++round) {
      // One modal form is closed per round, and the pause lets its loop return before the next one
      // out is looked for.
      bool any = false;
      OnProgram([&] {
        for (int i = Screen->FormCount() - 1; i >= 0; --i) {
          TCustomForm* f = Screen->Forms(i);
          if (f->Modal() && f->Visible()) {
            // The launcher's Cancel would end the program; "Player" leaves the main window up.
            f->SetModalResult(f->ClassName() == "TfrmContentsTable" ? 3 : mrCancel);
            any = true;
            break;
          }
        }
      });
      if (!any)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    done = true;
    // The flag is set first, then an empty call is queued to give the loop below an event to wake
    // for.
    LaterOnProgram([] {});
  });
  while (!done) {
    WaitForEvents(50);
    Application->ProcessMessages();
  }
  worker.join();
}
