/*
 * Drives the program's windows from the user's side and reports what the window manager makes of
 * them. Form lists, menu entries and control positions are read inside OnProgram calls, which run
 * on the program's thread and are waited for, while stacking, the active window and clicks go
 * through XUser on the caller's thread. Steps that start play or open a form are queued with
 * LaterOnProgram instead, which leaves the caller free to poll for the new window with WaitActive.
 * TearDown takes down what SetUp and Start built in the reverse order.
 */
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ListView.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFFolders.h"

#include <QApplication>
#include <QMenu>
#include <QWidgetAction>

#include <algorithm>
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
  // The setting is written before the windows are made, so that it is in place for whatever reads
  // it from then on. The folder is made first because the root is a fresh one.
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
  // The order matters: the windows go first, then the messages still queued are run while the
  // simulated media and the test root exist, and only then are those two released.
  FreeProgramWindows();
  SetMainForm(nullptr);
  Application->ProcessMessages();
  sim.reset();
  root.reset();
}

Seen Look(const std::string& className)
{
  Seen s;
  // Form and window are read in one call on the program's thread, so the two belong together. With
  // no such form shown the window is 0, as WindowOf accepts nullptr.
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
      // A window that matches no form keeps this name. With a foreign window named panel at the
      // bottom and the monitor active, the text reads: stacking: other"panel" TForm1 TdlgMonitor*.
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
    // The stacking runs from the bottom up, so each later match replaces the earlier one and the
    // last to remain is the highest.
    for (const unsigned long w : order)
      for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i)->Visible() && WindowOf(Screen->Forms(i)) == w)
          top = Screen->Forms(i)->ClassName();
  });
  return top;
}

std::string BoxBuried(XUser& user)
{
  struct Ours {
    std::string cls;
    unsigned long window;
    bool modal, note;
  };
  std::vector<Ours> ours;
  // The forms' properties are copied out in one call, so the comparisons below can talk to the
  // window manager without touching a form from this thread.
  OnProgram([&] {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f->Visible() && WindowOf(f))
        ours.push_back({f->ClassName(), WindowOf(f), f->Modal(),
                        !f->Modal() && f->FormStyle() == fsStayOnTop && f->BorderStyle() == bsToolWindow});
    }
  });
  const std::vector<unsigned long> order = user.Stacking();
  const auto listed = [&](unsigned long w) { return std::find(order.begin(), order.end(), w) != order.end(); };
  for (const Ours& box : ours) {
    // Windows absent from the stacking list are left out on both sides, since they have no place
    // in the order to compare.
    if (!box.modal || !listed(box.window))
      continue;
    for (const Ours& other : ours)
      if (!other.modal && !other.note && listed(other.window) && !user.IsMinimised(other.window) &&
          !user.IsAbove(box.window, other.window))
        return box.cls + " under " + other.cls + "; " + Desk(user);
  }
  return std::string();
}

Seen WaitActive(XUser& user, const std::string& className, int ms)
{
  Seen s;
  XUser::WaitFor(
      [&] {
        // The form is looked up again on each poll, because it may be made, or get its window,
        // only after the waiting began.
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

void ClickOn(XUser& user, const std::function<TControl*()>& find)
{
  const QRect r = RectOf(find);
  ASSERT_FALSE(r.isEmpty()) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  user.Click(r.center().x(), r.center().y());
}

std::string ActiveOfOurs(XUser& user)
{
  const unsigned long active = user.ActiveWindow();
  std::string name;
  OnProgram([&] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Visible() && active && WindowOf(Screen->Forms(i)) == active)
        name = Screen->Forms(i)->ClassName();
  });
  return name;
}

void PlayTitle(const AnsiString& title, TitleRead reading)
{
  // The title is captured by value because this runs after PlayTitle has returned. A caller has to
  // wait for the monitor itself, as PlayIntoTheMonitor does.
  LaterOnProgram([title, reading] {
    if (reading == TitleRead::Afresh) {
      Form1->OpenTitleFile(title);
      Form1->SetCurrentTitle(title);
    }
    // A row is matched by the list's folder joined with its fourth sub-item. When no row matches,
    // the selection stays as it was.
    for (int i = 0; i < Form1->lvTitles->Items()->Count(); ++i)
      if (SameFileName(Form1->TitleListFolder + Form1->lvTitles->Items()->Item(i)->SubItems()->Strings(3), title))
        Form1->lvTitles->SetItemIndex(i);
    Form1->PlaySelectedTitle();
  });
}

void PlayIntoTheMonitor(XUser& user, const AnsiString& title, Seen* monitor, TitleRead reading)
{
  PlayTitle(title, reading);
  const Seen seen = WaitActive(user, "TdlgMonitor");
  ASSERT_TRUE(seen.form) << "the monitor did not come; " << Desk(user);
  if (monitor)
    *monitor = seen;
}

void OpenPosterBoardOverTheMonitor(XUser& user, Seen* board)
{
  // Both steps are queued, and the board is asked for only once the monitor has a window, so that
  // it opens over the monitor and not before it.
  LaterOnProgram([] { Form1->acShowMonitor->Execute(); });
  ASSERT_TRUE(XUser::WaitFor([&] { return Look("TdlgMonitor").window != 0; }));
  LaterOnProgram([] { Form1->OpenPosterBoard(); });
  *board = WaitActive(user, "TfrmDiaologue");
  ASSERT_TRUE(board->form) << "the board is not the active window; " << Desk(user);
}

TControl* ButtonOf(TCustomForm* box, int result)
{
  if (!box)
    return nullptr;
  // An explicit stack walks the nested containers, so a button inside a panel of the box is found
  // as well as one placed directly on it.
  std::vector<TWinControl*> stack{box};
  while (!stack.empty()) {
    TWinControl* w = stack.back();
    stack.pop_back();
    for (int i = 0; i < w->ControlCount(); ++i) {
      if (auto* b = dynamic_cast<TButton*>(w->Controls(i)))
        if (b->ModalResult() == result && b->Visible())
          return b;
      if (auto* child = dynamic_cast<TWinControl*>(w->Controls(i)))
        stack.push_back(child);
    }
  }
  return nullptr;
}

namespace {

// The entry's place on the screen in the pop-up menu shown now (empty while it shows none): the
// menu's entries are the visible items, lines included, in their order.
QRect EntryRect(const std::function<int(QMenu&)>& entryOf)
{
  QRect r;
  OnProgram([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
      return;
    // A negative index means that the menu shown is not the one wanted or lacks the entry; the
    // rectangle then stays empty and ChooseEntry goes on polling.
    const int k = entryOf(*menu);
    const QList<QAction*> actions = menu->actions();
    if (k < 0 || k >= actions.size())
      return;
    // The geometry is relative to the menu, so its corner is mapped to the screen, where the
    // pointer moves.
    const QRect g = menu->actionGeometry(actions[k]);
    if (!g.isEmpty())
      r = QRect(menu->mapToGlobal(g.topLeft()), g.size());
  });
  return r;
}

bool ChooseEntry(XUser& user, const std::function<int(QMenu&)>& entryOf, int ms)
{
  QRect r;
  XUser::WaitFor(
      [&] {
        r = EntryRect(entryOf);
        return !r.isEmpty();
      },
      ms);
  if (r.isEmpty())
    return false;
  user.MoveTo(r.center().x(), r.center().y());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  user.Click(r.center().x(), r.center().y());
  return true;
}

}  // namespace

bool ChooseMenuEntry(XUser& user, const std::function<TMenuItem*()>& find, int ms)
{
  return ChooseEntry(
      user,
      [&](QMenu& menu) {
        TMenuItem* item = find();
        TMenuItem* parent = item ? item->Parent() : nullptr;
        if (!parent || !item->Visible())
          return -1;
        // Counts the visible siblings before the item, since hidden ones take no place in the
        // menu. With A shown, B hidden and C wanted, k is 1.
        int k = 0;
        for (int i = 0; i < parent->Count() && parent->Items(i) != item; ++i)
          k += parent->Items(i)->Visible();
        // The menu shown is the item's own: a plain entry carries its caption.
        const QList<QAction*> actions = menu.actions();
        // The caption check keeps a click from landing in another menu that happens to have an
        // entry at the same index. Widget actions are exempt and are accepted by position alone.
        if (k >= actions.size() ||
            (!qobject_cast<QWidgetAction*>(actions[k]) && actions[k]->text() != ToQString(item->Caption())))
          return -1;
        return k;
      },
      ms);
}

bool ChooseMenuEntry(XUser& user, const AnsiString& caption, int ms)
{
  return ChooseEntry(
      user,
      [&](QMenu& menu) {
        const QList<QAction*> actions = menu.actions();
        for (int k = 0; k < actions.size(); ++k)
          if (actions[k]->text() == ToQString(caption))
            return k;
        return -1;
      },
      ms);
}
