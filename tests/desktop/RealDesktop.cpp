#include "RealDesktop.h"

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
#include <vector>

bool OnProgram(const std::function<void()>& f, int ms)
{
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
  if (!form || !form->Widget()->window()->testAttribute(Qt::WA_WState_Created))
    return 0;
  return static_cast<unsigned long>(form->Widget()->window()->winId());
}

QRect ScreenRectOf(TControl* control)
{
  QWidget* w = control->Widget();
  return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

Seen Look(const std::string& className)
{
  Seen s;
  OnProgram([&] {
    s.form = ShownForm(className);
    s.window = WindowOf(s.form);
  });
  return s;
}

Seen WaitActive(XUser& user, const std::string& className, int ms)
{
  Seen s;
  XUser::WaitFor(
      [&] {
        s = Look(className);
        return s.window && user.ActiveWindow() == s.window;
      },
      ms);
  // A user reads the window before typing into it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return s;
}

std::string Desk(XUser& user)
{
  const std::vector<unsigned long> order = user.Stacking();
  const unsigned long active = user.ActiveWindow();
  std::string text = "stacking:";
  std::vector<std::string> names;
  for (const unsigned long w : order)
    names.push_back("\"" + user.NameOf(w) + "\"");
  OnProgram([&] {
    for (size_t k = 0; k < order.size(); ++k) {
      const unsigned long w = order[k];
      std::string name = "other" + names[k];
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (WindowOf(Screen->Forms(i)) == w)
          name = Screen->Forms(i)->ClassName();
      text += " " + name + (w == active ? "*" : "");
    }
  });
  return text;
}

QRect RectOf(const std::function<TControl*()>& find)
{
  QRect r;
  OnProgram([&] {
    if (TControl* c = find())
      r = ScreenRectOf(c);
  });
  return r;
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
    LaterOnProgram([] {});
  });
  while (!done) {
    WaitForEvents(50);
    Application->ProcessMessages();
  }
  worker.join();
}
