#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "titledata/program/PlayFFolders.h"

#include <chrono>
#include <thread>

void ProgramOnDesktop::SetUp()
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  root = std::make_unique<TestRoot>();
  sim = std::make_unique<SimMediaScope>();
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
}

void ProgramOnDesktop::Start(bool launcher)
{
  if (!launcher) {
    ForceDirectories(DataDir());
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("Orva", "ShowContentsTable", "0");
  }
  CreateProgramWindows(windows);
  Form1->ShowForm();
}

void ProgramOnDesktop::TearDown()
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
  SetMainForm(nullptr);
  Application->ProcessMessages();
  sim.reset();
  root.reset();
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

std::string TopOfOurs(XUser& user)
{
  const std::vector<unsigned long> order = user.Stacking();
  std::string top;
  OnProgram([&] {
    for (const unsigned long w : order)
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Visible() && WindowOf(Screen->Forms(i)) == w)
          top = Screen->Forms(i)->ClassName();
  });
  return top;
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

QRect RectOf(const std::function<TControl*()>& find)
{
  QRect r;
  OnProgram([&] {
    if (TControl* c = find())
      r = ScreenRectOf(c);
  });
  return r;
}
