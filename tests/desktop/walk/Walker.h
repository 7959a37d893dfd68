#pragma once
// The walker: the whole program used at random by a user at a real desktop, with what must always
// hold looked at after every step.
//
// The program's windows are made and joined as its start does, on the calling thread, which runs
// their message loop; the user works on a second thread through the X server alone (XTest input,
// the window manager's view) and asks the program's thread only what a user sees: which window is
// in front, where its controls are and whether they take input. At each step the user picks, with
// a seeded generator, one thing that can be done in the window in front (a button, a tab, a row, a
// menu entry, an edit, a key, the window manager's minimise and size), and the promises are
// checked. A step that ends the program starts a new life of it in the same root.
//
// Each step is one line that names what it does by the window's form class and the path of
// control names from the form, never by a pixel, so that the lines replay in a fresh life.
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace walk {

// A promise that did not hold, after the step with this number (0 = before the first step).
struct Broken {
  int step = 0;
  std::string promise;  // "1 lives", "2 windows", "3 work", "4 settings", "5 monitor",
                        // "6 one of a kind", "7 typed", "8 checks", "9 usable"
  std::string what;
};

struct Result {
  std::vector<std::string> steps;  // the lines done, in order
  std::vector<Broken> broken;
  std::map<std::string, int> windows;  // form classes seen shown, with the steps they were seen at
  std::set<std::string> commands;      // the distinct commands used (a line without its numbers)
  // The message boxes seen, by class and the kind their title names ("TMessageForm 警告"), with
  // the steps they were seen at.
  std::map<std::string, int> boxKinds;
  std::vector<std::string> opened;     // what the program asked the desktop to open (refused)
  int lives = 1;
};

struct Options {
  unsigned seed = 1;
  int steps = 100;
  // When given, these lines are done one after the other instead of chosen ones (a line whose
  // window or control is not there is passed over).
  std::vector<std::string> replay;
  // The Orva root (a host folder); empty: a fresh temporary one, removed afterwards.
  std::string root;
  // The root also gets what the seed adds (learners with result files for an odd seed). Off for
  // the step lists written by hand, which begin at the first start's questions.
  bool seededRoot = false;
  bool stopAtFirstBreak = true;
  // Each step's line as it is done, and notes (new lives, refused programs).
  std::function<void(const std::string&)> log;
  // When at the end the program cannot be brought back out of a loop of its own (a window that
  // will not close), the walk ends the process: called first with the result so far, its last
  // broken promise saying so, for the caller to report it.
  std::function<void(const Result&)> endProcess;
};

// Walks. Runs on the thread of the process's Qt application, with a desktop and its window manager
// on DISPLAY, while no window of the program is made yet.
Result Walk(const Options& options);

// What a sanitizer's report file holds of findings: the report less the statistics of the leaks
// that the suppressions file let pass, which the leak checker prints after every run that used one.
// Empty when those statistics are all it holds.
std::string SanitizerFindings(const std::string& report);

// The steps cut down (delta debugging): the shortest list found within budget tries for which
// stillBreaks holds; stillBreaks(steps) must hold to begin with.
std::vector<std::string> Shrink(const std::vector<std::string>& steps,
                                const std::function<bool(const std::vector<std::string>&)>& stillBreaks,
                                int budget = 60);

// The weight of each line the user can choose now. keys[i] is line i's command as the walk counts
// it, uses how often the walk has used each command so far, stuck how many steps the window in
// front has been in front beyond the user's patience, anyFront whether a window of the program is
// in front (else the user clicks one of them), lively the keys (commands) seen to change the
// window, which weigh as its buttons do. A window's ways out (its close, cancel and answer buttons,
// Escape) weigh little while it still offers a command of its own the walk has not used, until the
// user's patience runs out. brought: the lines the last step's click brought up in the same window
// (a bar shown at the pointer, the pictures a button laid out, a picture's own bar on its right
// click), which the user tries next as a pop-up's entries: together they weigh three times the rest.
// While they hold a command not tried yet, they renew the user's patience (stuck counts as 0).
// doors: the commands whose click last brought up commands not all tried yet (the button that
// opens a bar), which weigh as commands never used, however often they were.
std::vector<double> ChoiceWeights(const std::vector<std::string>& lines, const std::vector<std::string>& keys,
                                  const std::map<std::string, int>& uses, int stuck, bool anyFront,
                                  const std::set<std::string>& lively = {},
                                  const std::set<std::string>& brought = {},
                                  const std::set<std::string>& doors = {});
// How much more each line weighs for the user's own work (a factor each, 1 for most): while the
// open title is not edited, the main window's commands that edit it weigh four times as much;
// while it is, its save and close do, so that edits are saved, closed, read again and compared.
// While a title is open, the entries that start one of its games weigh four times as much; the
// learning history's entries do so always, the word-order questions' ten times as much, always
// (the title list's menu starts them on its titles); the menu buttons of the main window and the
// monitor, which hold them, weigh three times as much.
// The first and the last row of a list of more than two weigh three times a row between them.
// commands: what each line runs by name (a pop-up's entries), "" where unknown.
std::vector<double> WorkWeights(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                                bool titleOpen, bool modified);
// A window with a least size of its own (leastSized, by form class) is dragged down to it through
// the window manager as a user tries its frame: its resize to 1 x 1, which the window manager stops
// at the least size the window told it, weighs fifty times as much until the walk has done it to
// that window in this life of the program (shrunk).
std::vector<double> LeastSizeWeights(const std::vector<std::string>& lines,
                                     const std::set<std::string>& leastSized,
                                     const std::set<std::string>& shrunk);
// The size a resize step gives a window: the size asked, as a user drags the frame's lower right
// corner, which stays on the screen; the window's place and frame sides (left, right, top,
// bottom) and the screen's size as the window manager tells them.
std::vector<int> SizeDraggedTo(int width, int height, const std::vector<int>& place,
                               const std::vector<int>& frame, const std::vector<int>& screen);
// Right after the user cleared a list's selection ("unsel"), the lines that would pick a row of
// that list again weigh a twentieth: the next step is one of the window's commands (a button, a
// key, the list's pop-up), met with no row selected.
std::vector<double> NoRowWeights(const std::vector<std::string>& lines, const std::string& last);
// The command a line counts as, given the command (key) the walk names it by: a click, key, right
// click or drop-down in a window that has a row chosen in one of its lists (rowChosen) counts
// apart from the same one with none, so that each of a window's commands is tried, as new, both
// on a row and with no row chosen.
std::string RowStateKey(const std::string& key, const std::string& line, bool rowChosen);
// Right after the user chose a row in a list whose window has a button that takes the chosen rows
// (the learning history's delete, the open dialog's OK), that button weighs thirty times as much:
// the user goes on with the row just chosen, where a button used before or a way out would
// otherwise weigh less than the window's untried controls.
std::vector<double> ChosenRowWeights(const std::vector<std::string>& lines,
                                     const std::string& last);
// What the answer of a word-order page holds: no such page in front, some word placed, nothing
// placed (its blanks), or nothing at all (the box emptied through its own menu).
enum class WordOrderAnswer { None, Placed, NothingPlaced, Empty };
// On a word-order page whose answer has no word placed, the check (its button, Shift+Enter) and
// the right click on the answer's box, whose menu can empty it, weigh six times as much; with the
// box empty, so do the clicks on the word buttons, which take a word with no blank left to fill:
// the learner who asks for the check before answering.
std::vector<double> WordOrderCheckWeights(const std::vector<std::string>& lines, WordOrderAnswer answer);
// Right after the user chose a row in a list (last), the buttons of that window the choice
// enabled, not offered before it (before), weigh thirty times as much: a learner chosen, then the
// button that takes the learner; rows and the window's other lines as before.
std::vector<double> RowEnabledWeights(const std::vector<std::string>& lines,
                                      const std::string& last,
                                      const std::vector<std::string>& before);
// A command whose last use brought up commands: in its own window (a bar at the pointer), or in
// the window it opened, named here ("" for its own).
struct Door {
  std::string window;
  std::set<std::string> behind;
};
// The doors that weigh as commands never used: those behind which a command is still unused. A
// door into another window is one only while that window is not the one the walk has had in front
// for the most steps (inFront, by form class): the user goes on toward the windows it has seen
// less, not back to the one it spends its time in, however much that one still holds.
std::set<std::string> OpenDoors(const std::map<std::string, Door>& doors,
                                const std::map<std::string, int>& uses,
                                const std::map<std::string, int>& inFront);
// How many steps in a row the user stays in front of a window (cls) before its patience with it
// runs out: twenty, but ten with the window the walk has had in front for the most steps so far
// (inFront, by form class), which the user has seen enough of to leave sooner for the others.
int Patience(const std::map<std::string, int>& inFront, const std::string& cls);
// The lines a click brought up: those of now not offered before the step, in the same window; none
// after a step of another kind (a tab, a row, a key) or in another window or a pop-up. A click on
// one of the lines brought up before (a bar's button, the bar still there) keeps the others that
// are still offered.
std::set<std::string> BroughtUp(const std::string& step, const std::vector<std::string>& before,
                                const std::vector<std::string>& now, const std::set<std::string>& broughtBefore = {});

// Whether a line is a step as the walk prints it: "Form | kind | target | args", the kind one the
// walk does, with the fields that kind takes ("popup" as the form for the menu in front).
bool IsStep(const std::string& line);
// The steps of a list as the walk prints it, into steps; what is wrong with it, else "": a line
// that is not a step (named by its number), or no step at all. Blank lines, the printed list's
// headers, "N: " before a step and the notes between the steps of --verbose are passed over.
std::string ReadSteps(std::istream& in, std::vector<std::string>& steps);

// "steps S, windows W, commands C, promises broken B"
std::string Summary(const Result& result);
// The windows reached and the commands used, a line each, for a person to read.
std::string Table(const Result& result);

}  // namespace walk
