#pragma once
// A desktop of the test's own: an X server (Xvfb on a free display) and the openbox window
// manager, and a user at it who works through the X server alone: real key and mouse input
// (XTest) and what the window manager says is active and how it stacks the windows.
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

class XSession {
public:
  // Starts the server and the window manager; Ready() tells whether both came up (Why() says why
  // not). DISPLAY is pointed at the new server.
  XSession(int width, int height);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Why() const { return why_; }
  // Whether the machine has the programs at all (without them the tests are skipped).
  static bool ProgramsInstalled();
  // The window manager's process (0 when it did not start), for a test that holds it up as a busy
  // machine does.
  pid_t WindowManager() const { return wm_; }

private:
  bool ready_ = false;
  std::string why_;
  pid_t server_ = 0;
  pid_t wm_ = 0;
  std::string configHome_;
};

// The user: one connection of its own to the server, for use from one thread.
class XUser {
public:
  XUser();
  ~XUser();
  XUser(const XUser&) = delete;
  XUser& operator=(const XUser&) = delete;
  bool Connected() const { return display_ != nullptr; }

  // The window manager's view: the active client window (0: none) and the client windows from
  // bottom to top.
  unsigned long ActiveWindow();
  std::vector<unsigned long> Stacking();
  // Whether a is stacked above b (both must be listed).
  bool IsAbove(unsigned long a, unsigned long b);
  // Whether the window has the keyboard focus of the server.
  unsigned long FocusWindow();
  // The window's title (WM_NAME), "" without one.
  std::string NameOf(unsigned long window);
  // Where the window's own area lies on the screen (its frame left out): left, top, width, height.
  std::vector<int> PlaceOf(unsigned long window);
  // The height of the frame's title bar above the window's own area (0: the window has none).
  int TitleHeightOf(unsigned long window);
  // The sides of the frame the window manager drew around the window's own area: left, right,
  // top, bottom (all 0 without a frame).
  std::vector<int> FrameOf(unsigned long window);
  // The screen's size: width, height.
  std::vector<int> ScreenSize();
  // Whether the window manager keeps the window minimised (iconic), or maximised both ways.
  bool IsMinimised(unsigned long window);
  bool IsMaximised(unsigned long window);
  // What the user asks of the window manager: minimise a window, bring it back (a click on its
  // entry in a task bar), and give it another size (a drag of its frame's corner).
  void Minimise(unsigned long window);
  void Restore(unsigned long window);
  void Resize(unsigned long window, int width, int height);
  // Maximises a window as a click on its frame's maximise button asks the window manager to, and
  // gives it its size from before again as the restore button does.
  void Maximise(unsigned long window);
  void Unmaximise(unsigned long window);
  // Another place for a window (a drag of its title bar): where its own area's corner goes.
  void Move(unsigned long window, int x, int y);
  // Brings a window up as a task bar or pager does: restored if minimised, raised and active.
  void ActivateAsTaskBar(unsigned long window);

  void MoveTo(int x, int y);
  // A click of a button (1 left, 3 right), held for holdMs, at a screen point.
  void Click(int x, int y, int button = 1, int holdMs = 20);
  // Waits up to ms until no program holds the pointer: the window manager holds a click on a
  // window until it has looked at it, and keys typed meanwhile reach the window ahead of the
  // click. Whether it came free.
  bool WaitPointerFree(int ms = 10000);
  // A key held down or let go by its keysym name ("Control_L"), as around a click that it changes.
  void HoldKey(const std::string& name, bool down);
  // Two clicks of the left button at a point, quick enough to be a double click.
  void DoubleClick(int x, int y);
  // A button pressed or released where the pointer is.
  void Press(int button = 1);
  void Release(int button = 1);
  // A key stroke by its keysym name ("Return", "Escape", "a", "Tab"), with modifiers held by
  // their keysym names ("Alt_L", "Control_L").
  void Key(const std::string& name, const std::vector<std::string>& held = {});
  // Printable ASCII typed key by key, with Shift where the character needs it (capitals, "!").
  void Type(const std::string& ascii);
  // Any text typed key by key (UTF-8): ASCII as Type types it, other characters (Japanese) by keys
  // given their symbols for the while, as an input method hands a program what it composed.
  void TypeText(const std::string& utf8);
  // The keys TypeText needs for a text, given their symbols ahead of the keys that come before
  // them, and taken back once all is typed: a program reads a new map in its own time, and keys
  // typed around the change must not meet it half-way.
  void GiveKeysFor(const std::string& utf8);
  void TakeKeysBack();

  // The screen's pixels of a rectangle (32-bit 0xRRGGBB each, row by row).
  std::vector<unsigned> Grab(int x, int y, int width, int height);

  // A plain window of another program, shown and given the focus through the window manager.
  unsigned long OpenOtherProgram(int x, int y, int width, int height);
  void CloseOtherProgram(unsigned long window);

  // Waits up to ms for the condition, looking every 20 ms; its last answer. The default is an
  // upper bound for a machine busy with builds, where a healthy answer comes in milliseconds.
  static bool WaitFor(const std::function<bool()>& condition, int ms = 20000);

private:
  void AskMaximised(unsigned long window, bool maximised);
  void MoveResize(unsigned long window, long flags, int x, int y, int width, int height);
  unsigned long AtomNamed(const char* name);
  void Sync();
  Display* display_ = nullptr;
  // Characters given spare keys (code point, key code), and the spare keys left.
  std::vector<std::pair<unsigned, unsigned char>> given_;
  std::vector<unsigned char> spare_;
};
