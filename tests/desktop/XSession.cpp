/*
 * Runs a private X desktop and plays the user on it. The XSession constructor starts Xvfb, points
 * DISPLAY at it, starts openbox and waits until the window manager announces itself; the
 * destructor stops both. XUser opens its own connection to the display DISPLAY names, so it
 * reaches this server only when made after the session. It reads the windows' state from the
 * server and from window manager properties, asks for changes by client messages to the root
 * window, and makes pointer and key input through XTest. A request to the window manager is only
 * sent when its method returns, so callers poll the outcome with WaitFor.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

namespace {

// Walks PATH entry by entry, with two usual directories in its place when it is unset. Empty
// entries, which execvp would take for the current directory, are passed over.
bool OnPath(const char* program)
{
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // start may equal the length: for "/bin:" it becomes 5 after the colon, substr gives an empty
  // entry and the loop ends.
  while (start <= rest.size()) {
    const size_t end = rest.find(':', start);
    const std::string dir = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
      return true;
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
  return false;
}

// The desktop's programs end with the process that started them, however it ends (killed, it
// cannot stop them itself). Called in the child right after the fork.
void EndWithParent(pid_t parent)
{
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have died between the fork and the prctl, and then no signal would ever come; a
  // changed parent id shows that.
  if (::getppid() != parent)
    ::_exit(127);
}

// Starts a program with its output gone; its process id, 0 when it could not start.
pid_t Spawn(const std::vector<std::string>& args, int keepFd = -1)
{
  // Taken before the fork: in the child, getppid() could already name another process.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0)
    return pid < 0 ? 0 : pid;
  EndWithParent(parent);
  const int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(null, 1);
  ::dup2(null, 2);
  // Open descriptors pass through exec. keepFd is spared because the program is told its number in
  // its arguments.
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd)
      ::close(fd);
  // execvp takes pointers to the strings, ended by a null pointer; args keeps the strings alive
  // until the exec.
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// Asks with SIGTERM and polls for about two seconds (100 times 20 ms) before it kills. waitpid
// also reaps the child, so no zombie is left. A pid of 0 stands for a program that never started
// and must not reach kill, which would signal this whole process group.
void Stop(pid_t pid)
{
  if (pid <= 0)
    return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether a window manager has announced itself on the display.
bool ManagerRunning(Display* d)
{
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property also answers Success, with a count of 0, so the count decides.
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     count == 1;
  if (data)
    XFree(data);
  return found;
}

}  // namespace

bool XSession::ProgramsInstalled() { return OnPath("Xvfb") && OnPath("openbox"); }

// A failure returns early with its reason in why_. The ids of the programs already started stay in
// server_ and wm_ for the destructor to stop.
XSession::XSession(int width, int height)
{
  if (!ProgramsInstalled()) {
    why_ = "Xvfb or openbox is not installed";
    return;
  }
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) {
    why_ = "no pipe";
    return;
  }
  // With -displayfd Xvfb picks a free display number itself and writes it, with a newline, to the
  // pipe once it is ready. Reading the number is therefore also the wait for the server.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                  pipeFds[1]);
  ::close(pipeFds[1]);
  // This process's writing end is closed by now, so if Xvfb dies the read meets the end of the
  // pipe instead of blocking, and number stays empty.
  std::string number;
  char c;
  while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(pipeFds[0]);
  if (!server_ || number.empty()) {
    why_ = "Xvfb did not start";
    return;
  }
  const std::string display = ":" + number;
  ::setenv("DISPLAY", display.c_str(), 1);
  // The window manager's own defaults, whatever the user's desktop holds.
  char config[] = "/tmp/orva-openbox-XXXXXX";
  // mkdtemp fills in the X's of config in place. If it fails, configHome_ stays empty and openbox
  // starts with the configuration directory it inherits.
  if (::mkdtemp(config))
    configHome_ = config;
  const pid_t parent = ::getpid();
  // XDG_CONFIG_HOME is set in the child alone, between fork and exec; this process keeps its own.
  const pid_t pid = ::fork();
  if (pid == 0) {
    EndWithParent(parent);
    if (!configHome_.empty())
      ::setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // A failed fork gives -1, kept as 0, which Stop ignores.
  wm_ = pid > 0 ? pid : 0;
  Display* d = XOpenDisplay(display.c_str());
  if (!d) {
    why_ = "cannot open " + display;
    return;
  }
  // openbox needs a moment to take over the display: up to 250 looks, 20 ms apart, about five
  // seconds.
  for (int i = 0; i < 250 && !ManagerRunning(d); ++i)
    Pause(20);
  ready_ = ManagerRunning(d);
  XCloseDisplay(d);
  if (!ready_)
    why_ = "openbox did not start";
}

// The window manager goes first, as it is a client of the server. rmdir removes the configuration
// directory only when it is empty.
XSession::~XSession()
{
  Stop(wm_);
  Stop(server_);
  if (!configHome_.empty())
    ::rmdir(configHome_.c_str());
}

// ---- XUser ----

XUser::XUser() : display_(XOpenDisplay(nullptr)) {}

XUser::~XUser()
{
  if (display_)
    XCloseDisplay(display_);
}

unsigned long XUser::AtomNamed(const char* name) { return XInternAtom(display_, name, False); }

// Sends what is queued and waits until the server has processed it. It does not wait for the
// window manager or the program to react.
void XUser::Sync() { XSync(display_, False); }

// Gives 0 when no window is active or the property is missing. Xlib hands out 32-bit property
// items as an array of longs, whatever a long's size, hence the cast here and in the other
// property readers.
unsigned long XUser::ActiveWindow()
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long window = 0;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), AtomNamed("_NET_ACTIVE_WINDOW"), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      count == 1 && format == 32)
    window = reinterpret_cast<unsigned long*>(data)[0];
  if (data)
    XFree(data);
  return window;
}

// The managed windows from bottom to top, 4096 at most; empty when the property cannot be read.
std::vector<unsigned long> XUser::Stacking()
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> windows;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), AtomNamed("_NET_CLIENT_LIST_STACKING"), 0, 4096,
                         False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      format == 32) {
    auto* ids = reinterpret_cast<unsigned long*>(data);
    windows.assign(ids, ids + count);
  }
  if (data)
    XFree(data);
  return windows;
}

// A later place in the stacking is higher: with the order {7, 9}, IsAbove(9, 7) compares 1 > 0 and
// holds. A window not in the list gives false either way round, so false alone does not mean
// below.
bool XUser::IsAbove(unsigned long a, unsigned long b)
{
  const std::vector<unsigned long> order = Stacking();
  int ia = -1, ib = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == a)
      ia = static_cast<int>(i);
    if (order[i] == b)
      ib = static_cast<int>(i);
  }
  return ia >= 0 && ib >= 0 && ia > ib;
}

// The server's keyboard focus, which need not be the window manager's active window. It can also
// be None (0) or PointerRoot (1), which are not windows.
unsigned long XUser::FocusWindow()
{
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

// Reads WM_NAME; a window without one gives an empty string.
std::string XUser::NameOf(unsigned long window)
{
  char* name = nullptr;
  std::string text;
  if (XFetchName(display_, window, &name) && name)
    text = name;
  if (name)
    XFree(name);
  return text;
}

// The window's own area without its frame, as x, y, width, height on the screen. Empty when the
// attributes cannot be read, so callers check for four values.
std::vector<int> XUser::PlaceOf(unsigned long window)
{
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window, &a))
    return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' x and y count from the parent, which is the window manager's frame once it has
  // wrapped the window; translating the point 0,0 gives the place on the screen.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

// The frame's widths in the property's order: left, right, top, bottom. All four are 0 when the
// window has no such property.
std::vector<int> XUser::FrameOf(unsigned long window)
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<int> sides(4, 0);
  if (XGetWindowProperty(display_, window, AtomNamed("_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      count == 4 && format == 32)
    for (int i = 0; i < 4; ++i)
      sides[i] = static_cast<int>(reinterpret_cast<long*>(data)[i]);
  if (data)
    XFree(data);
  return sides;
}

int XUser::TitleHeightOf(unsigned long window) { return FrameOf(window)[2]; }

std::vector<int> XUser::ScreenSize()
{
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

// The first item of WM_STATE is the state. The property's type is the WM_STATE atom too, so the
// same atom is passed twice; a window without the property counts as not minimised.
bool XUser::IsMinimised(unsigned long window)
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool iconic = false;
  const Atom wmState = AtomNamed("WM_STATE");
  if (XGetWindowProperty(display_, window, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success &&
      count >= 1 && format == 32)
    iconic = reinterpret_cast<long*>(data)[0] == IconicState;
  if (data)
    XFree(data);
  return iconic;
}

void XUser::Minimise(unsigned long window)
{
  XIconifyWindow(display_, window, DefaultScreen(display_));
  Sync();
}

void XUser::Restore(unsigned long window)
{
  // As a task bar asks for it: the window manager maps the window again and activates it.
  ActivateAsTaskBar(window);
}

// Asked as a pager (the user) asks it, with the window's own gravity; flags say which of x, y,
// width and height are given.
void XUser::MoveResize(unsigned long window, long flags, int x, int y, int width, int height)
{
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomNamed("_NET_MOVERESIZE_WINDOW");
  e.xclient.format = 32;
  // Bits 8 to 11 say which values are given, bits 12 to 15 who asks (2 is a pager), and a low byte
  // of 0 keeps the window's gravity. Resize passes 0xC00, which becomes 0x2C00 here.
  e.xclient.data.l[0] = flags | (2 << 12);
  e.xclient.data.l[1] = x;
  e.xclient.data.l[2] = y;
  e.xclient.data.l[3] = width;
  e.xclient.data.l[4] = height;
  // Sent to the root window with these masks, the event reaches the window manager, the one client
  // that may hold SubstructureRedirect there.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  Sync();
}

void XUser::Move(unsigned long window, int x, int y)
{
  // Only x and y are flagged as given, so the zeros for the size are ignored.
  MoveResize(window, (1 << 8) | (1 << 9), x, y, 0, 0);
}

void XUser::Resize(unsigned long window, int width, int height)
{
  MoveResize(window, (1 << 10) | (1 << 11), 0, 0, width, height);
}

// Maximised means in both directions: a window that fills only the height counts 1 and gives
// false.
bool XUser::IsMaximised(unsigned long window)
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int both = 0;
  if (XGetWindowProperty(display_, window, AtomNamed("_NET_WM_STATE"), 0, 32, False, XA_ATOM, &type,
                         &format, &count, &after, &data) == Success &&
      format == 32)
    for (unsigned long i = 0; i < count; ++i) {
      const Atom state = static_cast<Atom>(reinterpret_cast<long*>(data)[i]);
      both += state == AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT") ||
              state == AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
  if (data)
    XFree(data);
  return both == 2;
}

void XUser::Maximise(unsigned long window)
{
  AskMaximised(window, true);
}

void XUser::Unmaximise(unsigned long window)
{
  AskMaximised(window, false);
}

// Both directions go in one message, so the window manager can make them one change. Poll
// IsMaximised for the result.
void XUser::AskMaximised(unsigned long window, bool maximised)
{
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomNamed("_NET_WM_STATE");
  e.xclient.format = 32;
  e.xclient.data.l[0] = maximised ? 1 : 0;  // add or remove
  e.xclient.data.l[1] = static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT"));
  e.xclient.data.l[2] = static_cast<long>(AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ"));
  e.xclient.data.l[3] = 2;  // asked by the user
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  Sync();
}

void XUser::MoveTo(int x, int y)
{
  // Screen -1 means the screen the pointer is on.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Sync();
}

// The pause after the move gives the program time to notice the pointer over the control before
// the button goes down.
void XUser::Click(int x, int y, int button, int holdMs)
{
  MoveTo(x, y);
  Pause(30);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
  Pause(holdMs);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

bool XUser::WaitPointerFree(int ms)
{
  // A grab of our own succeeds only when no other program holds the pointer (nor keeps it frozen).
  return WaitFor(
      [&] {
        const int grabbed = XGrabPointer(display_, DefaultRootWindow(display_), False, 0,
                                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (grabbed != GrabSuccess)
          return false;
        // Given back at once, since holding the grab would keep the pointer's events from the
        // program.
        XUngrabPointer(display_, CurrentTime);
        Sync();
        return true;
      },
      ms);
}

// name is a keysym's name without its XK_ prefix, such as "Shift_L". The key stays down on the
// server until a second call with down false.
void XUser::HoldKey(const std::string& name, bool down)
{
  XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, XStringToKeysym(name.c_str())), down ? True : False,
                    CurrentTime);
  Sync();
  Pause(10);
}

// The second press comes Click's hold time plus about 90 ms after the first (60 here, 30 in
// Click); that has to stay within the program's double-click time.
void XUser::DoubleClick(int x, int y)
{
  Click(x, y);
  Pause(60);
  Click(x, y);
}

// Leaves the button down, so that MoveTo drags until Release is called with the same button.
void XUser::Press(int button)
{
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
}

void XUser::Release(int button)
{
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

// Held keys go down in order and up in reverse: "s" with {"Control_L", "Shift_L"} releases s, then
// Shift, then Control.
void XUser::Key(const std::string& name, const std::vector<std::string>& held)
{
  auto code = [&](const std::string& n) { return XKeysymToKeycode(display_, XStringToKeysym(n.c_str())); };
  for (const std::string& h : held)
    XTestFakeKeyEvent(display_, code(h), True, CurrentTime);
  XTestFakeKeyEvent(display_, code(name), True, CurrentTime);
  Sync();
  Pause(10);
  XTestFakeKeyEvent(display_, code(name), False, CurrentTime);
  for (auto h = held.rbegin(); h != held.rend(); ++h)
    XTestFakeKeyEvent(display_, code(*h), False, CurrentTime);
  Sync();
}

void XUser::Type(const std::string& ascii)
{
  // A printable ASCII character is its own keysym; it is typed with Shift held where its key
  // gives it only shifted (capitals, and a space or a full stop are keys of their own).
  for (char c : ascii) {
    const KeySym sym = static_cast<unsigned char>(c);
    const KeyCode code = XKeysymToKeycode(display_, sym);
    // On a US layout the key of 'A' gives 'a' unshifted, which differs, so Shift is held; '1'
    // matches its key and needs none. A character without a key has code 0 and gets no Shift.
    const bool shifted = code && XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    if (shifted)
      XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Sync();
    Pause(10);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted)
      XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    Sync();
    Pause(10);
  }
}

namespace {

// The first byte tells the length and gives its low bits, each following byte six more. For E3 81
// 82, n is 3 and the mask 0x0F: 3, then 0xC1, then 0x3042. The bytes are not checked for being
// well-formed UTF-8.
std::vector<unsigned> CodePoints(const std::string& utf8)
{
  std::vector<unsigned> chars;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    unsigned cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + static_cast<size_t>(k) < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    chars.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return chars;
}

}  // namespace

// Characters that already have a key keep it, so a caller can give the keys for several texts
// first and call TakeKeysBack once at the end.
void XUser::GiveKeysFor(const std::string& utf8)
{

  // The characters a keyboard has no key for (Japanese) are given keys of their own for the
  // while: spare key codes (those with no symbol) mapped to the characters' symbols.
  if (spare_.empty() && given_.empty()) {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    // Each code has perCode symbols in a row: with minCode 8 and perCode 7, code 10 starts at
    // index 14. Only a code with no symbol at all is spare.
    for (int code = maxCode; map && code >= minCode; --code) {
      bool empty = true;
      for (int k = 0; k < perCode; ++k)
        empty = empty && map[(code - minCode) * perCode + k] == NoSymbol;
      if (empty)
        spare_.push_back(static_cast<unsigned char>(code));
    }
    if (map)
      XFree(map);
  }
  bool changed = false;
  for (const unsigned cp : CodePoints(utf8)) {
    bool there = cp < 0x80;
    for (const auto& g : given_)
      there = there || g.first == cp;
    // Once the spare codes run out, a further character gets no key, and TypeText leaves it out.
    if (there || spare_.empty())
      continue;
    const unsigned char code = spare_.back();
    spare_.pop_back();
    // X writes a Unicode character as the keysym 0x01000000 plus its code point: U+3042 is
    // 0x01003042. Both the plain and the shifted place get it, so Shift makes no difference.
    KeySym syms[2] = {static_cast<KeySym>(0x01000000 | cp), static_cast<KeySym>(0x01000000 | cp)};
    XChangeKeyboardMapping(display_, code, 2, syms, 1);
    given_.push_back({cp, code});
    changed = true;
  }
  Sync();
  // The program takes the new map before the keys that use it (the server tells it first, and it
  // reads the map when told).
  if (changed)
    Pause(300);
}

void XUser::TakeKeysBack()
{
  if (given_.empty())
    return;
  // The keys typed with the map are in before it goes.
  Pause(300);
  for (const auto& g : given_) {
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(display_, g.second, 2, none, 1);
    // The code is free again for the next text; the keyboard is not searched a second time.
    spare_.push_back(g.second);
  }
  given_.clear();
  Sync();
  // The program reads the map given back before any key that follows.
  Pause(300);
}

void XUser::TypeText(const std::string& utf8)
{
  // Keys given before this call belong to the caller and stay; only those given here are taken
  // back at the end.
  const bool own = given_.empty();
  GiveKeysFor(utf8);
  for (const unsigned cp : CodePoints(utf8)) {
    if (cp < 0x80) {
      Type(std::string(1, static_cast<char>(cp)));
      continue;
    }
    KeyCode code = 0;
    for (const auto& g : given_)
      if (g.first == cp)
        code = g.second;
    if (!code)
      continue;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Sync();
    Pause(10);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Sync();
    Pause(10);
  }
  if (own)
    TakeKeysBack();
}

// The screen's pixels row by row as 24-bit colours: with a width of 10, the pixel at 3,2 of the
// area is element 23. Empty when the server gives no image.
std::vector<unsigned> XUser::Grab(int x, int y, int width, int height)
{
  std::vector<unsigned> pixels;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image)
    return pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      pixels.push_back(static_cast<unsigned>(XGetPixel(image, i, j) & 0xFFFFFF));
  XDestroyImage(image);
  return pixels;
}

unsigned long XUser::OpenOtherProgram(int x, int y, int width, int height)
{
  const Window w = XCreateSimpleWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                       static_cast<unsigned>(height), 0, 0, 0x808080);
  XStoreName(display_, w, "another program");
  XMapWindow(display_, w);
  Sync();
  // The window has to be in the window manager's list before it can be activated. If it does not
  // appear in time, the activation is asked for all the same.
  XUser::WaitFor([&] {
    for (const unsigned long s : Stacking())
      if (s == w)
        return true;
    return false;
  });
  ActivateAsTaskBar(w);
  return w;
}

void XUser::ActivateAsTaskBar(unsigned long window)
{
  // Asked as a pager asks, which the window manager always grants.
  XEvent e;
  std::memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomNamed("_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  // Source 2 marks a pager's request; an ordinary program's, 1, may be refused to keep the focus
  // from being stolen.
  e.xclient.data.l[0] = 2;
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  Sync();
}

void XUser::CloseOtherProgram(unsigned long window)
{
  XDestroyWindow(display_, window);
  Sync();
}

// Asks the condition at once and then about every 20 ms, so it must bear being called repeatedly.
// When the time is up it is asked one last time, so a change that came late still counts; even
// with ms at 0 it is asked.
bool XUser::WaitFor(const std::function<bool()>& condition, int ms)
{
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    if (condition())
      return true;
    if (std::chrono::steady_clock::now() >= end)
      return condition();
    Pause(20);
  }
}
