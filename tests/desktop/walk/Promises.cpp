// What must hold after every step of the walk, each promise a function that says what broke. The
// window manager and the program settle in their own time: a promise that looks at them waits on
// its condition with a bound of seconds, and only a condition still false then is broken.
#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace walk {

namespace {

// A healthy program answers in milliseconds; a busy machine may hold it up for seconds.
constexpr int kAnswerMs = 20000;
// The window manager and the program's own timers (a box's closing gives the focus back in two
// later rounds) settle well within this.
constexpr int kSettleMs = 6000;

std::string Join(const std::vector<std::string>& parts, const char* sep)
{
  std::string text;
  for (const std::string& p : parts)
    text += (text.empty() ? "" : sep) + p;
  return text;
}

bool PopupOpen()
{
  bool open = false;
  Ask([&] { open = QApplication::activePopupWidget() != nullptr; });
  return open;
}

}  // namespace

void Ask(const std::function<void()>& f)
{
  if (!OnProgram(f, 60000)) {
    std::fprintf(stderr, "orva-walk: the program has not answered for a minute\n");
    std::fflush(stderr);
    std::abort();
  }
}

std::vector<Shown> ShownWindows()
{
  std::vector<Shown> shown;
  Ask([&] {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      const unsigned long w = f->Visible() ? WindowOf(f) : 0;
      if (w)
        shown.push_back({f->ClassName(), w, f->Modal(), ToUtf8(f->Caption())});
    }
  });
  return shown;
}

std::string StackText(XUser& user)
{
  const std::vector<Shown> ours = ShownWindows();
  const unsigned long active = user.ActiveWindow();
  std::string text = "stacking:";
  for (const unsigned long w : user.Stacking()) {
    std::string name = "other";
    for (const Shown& s : ours)
      if (s.window == w)
        name = s.cls + (s.modal ? "(modal)" : "");
    if (user.IsMinimised(w))
      name += "(minimised)";
    text += " " + name + (w == active ? "*" : "");
  }
  return text;
}

// 1: the program answers, and no exception escaped a handler to the event boundary.
std::string ProgramLives(Program& program, XUser&)
{
  if (!OnProgram([] {}, kAnswerMs))
    return "the program does not answer (" + std::to_string(kAnswerMs / 1000) + " s)";
  const std::vector<std::string> exceptions = program.TakeExceptions();
  if (!exceptions.empty())
    return "an exception reached the event boundary: " + Join(exceptions, "; ");
  return std::string();
}

// 2: a window of the program is shown and active (unless the walk minimised them all); no box is
// under another window of the program; no window is minimised that the walk did not minimise;
// every shown window's title bar is on the screen.
std::string WindowsInFront(XUser& user, const WalkState& state)
{
  const auto activeOurs = [&] {
    const std::vector<Shown> ours = ShownWindows();
    const unsigned long active = user.ActiveWindow();
    bool allMinimised = !ours.empty();
    for (const Shown& s : ours) {
      if (s.window == active && !user.IsMinimised(s.window))
        return true;
      allMinimised = allMinimised && user.IsMinimised(s.window);
    }
    // The walk minimised the program's windows: none can be active until it brings them back.
    return allMinimised && !state.minimised.empty();
  };
  if (!XUser::WaitFor([&] { return PopupOpen() || activeOurs(); }, kSettleMs))
    return "no window of the program is shown and active; " + StackText(user);

  std::string boxUnder;
  const auto boxesOnTop = [&] {
    const std::vector<Shown> ours = ShownWindows();
    // Only the windows the window manager lists are on the screen: one still being mapped or
    // unmapped is under nothing and over nothing.
    const std::vector<unsigned long> order = user.Stacking();
    const auto listed = [&](unsigned long w) { return std::find(order.begin(), order.end(), w) != order.end(); };
    // A small note kept on top by its own style (the progress of the work a box started) shows
    // over the box that does the work, as it is meant to; the question that work asks comes above
    // it. A window the user works in (the launcher, kept on top too) is no such note.
    std::set<unsigned long> notes;
    Ask([&] {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->Visible() && !f->Modal() && f->FormStyle() == fsStayOnTop && f->BorderStyle() == bsToolWindow)
          notes.insert(WindowOf(f));
      }
    });
    for (const Shown& box : ours) {
      if (!box.modal || !listed(box.window))
        continue;
      for (const Shown& other : ours)
        if (!other.modal && !notes.count(other.window) && listed(other.window) &&
            !user.IsMinimised(other.window) && !user.IsAbove(box.window, other.window)) {
          boxUnder = box.cls + " \"" + box.caption + "\" is under " + other.cls;
          return false;
        }
    }
    return true;
  };
  if (!XUser::WaitFor(boxesOnTop, kSettleMs))
    return "a box is under another window of the program: " + boxUnder + "; " + StackText(user);

  std::string minimised;
  const auto noneMinimised = [&] {
    // Minimising a window takes the windows it owns along; the walk brings them back together.
    if (!state.minimised.empty())
      return true;
    for (const Shown& s : ShownWindows())
      if (user.IsMinimised(s.window)) {
        minimised = s.cls;
        return false;
      }
    return true;
  };
  if (!XUser::WaitFor(noneMinimised, kSettleMs))
    return minimised + " is minimised, and the walk did not minimise it; " + StackText(user);

  std::string off;
  const auto titlesOnScreen = [&] {
    const std::vector<int> screen = user.ScreenSize();
    for (const Shown& s : ShownWindows()) {
      if (user.IsMinimised(s.window))
        continue;
      const int title = user.TitleHeightOf(s.window);
      const std::vector<int> place = user.PlaceOf(s.window);
      if (title <= 0 || place.size() != 4)
        continue;
      const int top = place[1] - title;
      if (top < 0 || top >= screen[1] - title || place[0] >= screen[0] - 8 || place[0] + place[2] <= 8) {
        off = s.cls + " at " + std::to_string(place[0]) + "," + std::to_string(place[1]) + " " +
              std::to_string(place[2]) + "x" + std::to_string(place[3]);
        return false;
      }
    }
    return true;
  };
  if (!XUser::WaitFor(titlesOnScreen, kSettleMs))
    return "a title bar is off the screen: " + off;
  return std::string();
}

namespace {

// The kind of a window: its class; the dialogue window is one class for many kinds of window (the
// poster board, the name box its folder command opens over it, ...), each with its own caption.
std::string KindOf(const Shown& s)
{
  return s.cls == "TfrmDiaologue" ? s.cls + " \"" + s.caption + "\"" : s.cls;
}

}  // namespace

// 6: never two windows of one modal kind at once.
std::string OneOfAKind(XUser& user)
{
  std::string twice;
  const auto once = [&] {
    std::map<std::string, int> count;
    std::set<std::string> modalKinds;
    for (const Shown& s : ShownWindows()) {
      ++count[KindOf(s)];
      if (s.modal)
        modalKinds.insert(KindOf(s));
    }
    for (const std::string& kind : modalKinds)
      if (count[kind] > 1) {
        twice = kind;
        for (const Shown& s : ShownWindows())
          if (KindOf(s) == kind)
            twice += " \"" + s.caption + "\"";
        return false;
      }
    return true;
  };
  // A box closing while its twin opens is gone within the settle time.
  if (!XUser::WaitFor(once, 2000))
    return "two windows " + twice + " are shown at once; " + StackText(user);
  return std::string();
}

// 3, in part: nothing is written outside the Orva root. The files the desktop's own libraries keep
// in a home (the font cache) are theirs, not the program's.
std::string NothingWrittenOutside(WalkState& state)
{
  if (state.outside.empty())
    return std::string();
  std::string found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(state.outside, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec))
      continue;
    const std::string path = it->path().string().substr(state.outside.size());
    if (path.find("fontconfig") != std::string::npos || !state.written.insert(path).second)
      continue;
    found += (found.empty() ? "" : ", ") + path;
  }
  return found.empty() ? std::string() : "the program wrote outside the Orva root: ~" + found;
}

std::vector<Broken> CheckPromises(Program& program, XUser& user, WalkState& state, int step)
{
  std::vector<Broken> broken;
  const auto add = [&](const char* promise, const std::string& what) {
    if (!what.empty())
      broken.push_back({step, promise, what});
  };
  add("1 lives", ProgramLives(program, user));
  // A program that does not answer cannot be asked about its windows.
  if (!broken.empty() && broken.back().what.rfind("the program does not answer", 0) == 0)
    return broken;
  add("2 windows", WindowsInFront(user, state));
  add("3 work", NothingWrittenOutside(state));
  add("6 one of a kind", OneOfAKind(user));
  return broken;
}

}  // namespace walk
