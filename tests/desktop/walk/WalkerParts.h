#pragma once
// The walker's parts shared by its sources: the program's lives on the program's thread, and what
// the user sees of the program's windows.
#include "UserSees.h"
#include "Walker.h"

#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TApplication;
class TAppWindowFactory;
class TButton;
class TCustomForm;
class XUser;

namespace walk {

// The program's lives: each one a fresh application object and the long-lived windows made and
// joined as the program's start does. Runs on the program's thread.
class Program {
public:
  Program();
  ~Program();
  void StartLife();
  // The windows of the life freed, as the end of the program's main() frees them.
  void EndLife();
  // A new life when the last one has ended; true when one started.
  bool RestartIfEnded();
  int Lives() const { return lives_; }
  // The exceptions that reached the event boundary since the last call.
  std::vector<std::string> TakeExceptions();

private:
  std::vector<std::unique_ptr<TApplication>> apps_;
  std::vector<std::unique_ptr<TAppWindowFactory>> factories_;
  TApplication* original_ = nullptr;
  std::atomic<int> lives_{0};
  std::mutex mutex_;
  std::vector<std::string> exceptions_;
};

// Runs f on the program's thread and waits for it. A program that does not answer within a minute
// has hung: the walk cannot go on safely (f would run later on a stack that is gone), so the
// process ends with a message, which the walk's tool reports as a broken promise with its steps.
void Ask(const std::function<void()>& f);

// One window of the program as the user sees it.
struct Shown {
  std::string cls;
  unsigned long window = 0;
  bool modal = false;
  std::string caption;  // UTF-8
};
// The program's shown windows (forms visible with a window), oldest first.
std::vector<Shown> ShownWindows();
// What the user can do now in the window (or pop-up) in front, as the walk's lines; called on
// the user's side, never on the program's thread.
std::vector<std::string> ChoicesInFront();
// The control that has the keyboard, by its path in its window as a step names it (the window's
// name when the window itself has it, "" when nothing of the program's has it). While none of the
// program's windows is active, a step's key goes to the window of the step's class (windowClass)
// as the window system gives it the keyboard, and there to the control that window remembers as
// focused: that control then. Runs on the program's thread.
std::string KeyboardPath(const std::string& windowClass = std::string());
// The button a key of one letter presses in the window: the one whose caption marks that letter as
// its access key, while the control with the keyboard takes no characters. Program's thread.
TButton* ButtonOfLetter(TCustomForm* form, const std::string& key);
// What the step runs by name (StepSeen::command), found on the program's thread before it is done.
std::string CommandsOfStep(const std::string& line);
// The menu item whose sub-menu, up as the step comes, holds the entry the step chooses
// (StepSeen::subMenuOf), found on the program's thread before it is done.
std::string SubMenuOfStep(const std::string& line);
// The stacking of the desktop in words, the program's windows by class, the active one marked "*".
std::string StackText(XUser& user);

// The open title as the program holds it, read on the program's thread.
struct TitleSeen {
  bool open = false;       // a title is open and the player is in plain use (no exercise)
  std::string file;        // the title's file (a Windows path, code page 932)
  bool modified = false;   // marked modified (its save offered)
  // The whole title as the program's writer would put it, a line each (header, virtual tracks,
  // texts, phrases), in UTF-8.
  std::vector<std::string> lines;
  int headerLines = 0;               // how many of the lines are its header's
  std::string name;                  // the title's name as the window holds it (UTF-8)
  int timeFormat = 0;                // how its spans are read from the file
  // The medium its phrases were read with: each track's time format and media file as the player
  // gave them (a phrase's spans are read in its track's format), the first 99 tracks.
  std::vector<std::pair<int, std::string>> medium;
};

// The search window's My Database list, as the program holds it.
struct ListSeen {
  bool shown = false;     // the search window is up
  bool modified = false;  // its list holds hits not saved
  int hits = 0;
  std::string file;  // the list's file (a Windows path, code page 932)
  std::string text;  // its hits as its file holds them (code page 932)
  bool saving = false;  // its save dialog `TSearchSaveDlg` is up
};

// The settings the user sets, as the program holds them.
struct SettingsSeen {
  int repeat = 0;
  int tempo = 0;
  int waveVolume = 0;
  int cdVolume = 0;
  int placement = 0;   // the monitor's placement (top, bottom, maximised, own bounds)
  int bounds[4] = {0, 0, 0, 0};
  bool volumeOff = false;  // the monitor's own sound switch (its mute, a reading's silent items)
  // Where the monitor's window is while shown (left, top, right, bottom, as the bounds): the
  // program takes it as the placement only when the monitor hides.
  bool monitorShown = false;
  int monitorAt[4] = {0, 0, 0, 0};
  bool asking = false;  // a box of the program's (a message, a question) is up, modal
  // The placement the open title's display keys give, as the title was last read (the default
  // place where it names none).
  int titlePlacement = 2;
};

// What the step about to be done meets: recorded just before it, for the promises that judge what
// the step did.
struct StepSeen {
  std::string line;
  std::string focus;     // the path of the control that has the keyboard (empty: none of ours)
  bool popup = false;    // a pop-up menu or list is open
  std::string boxText;   // the texts of the modal box in front, joined (UTF-8); empty: no box
  std::string clicked;   // the caption of the control the step clicks (UTF-8)
  // In a box of choices, the caption of the choice its OK takes: the one checked, or the one the
  // step double-clicks (UTF-8); empty: no choice in the box. Whether the step closes the box with
  // it: its OK, or a double-click on the choice (a second click on it, right after the first, is
  // one to the window system).
  std::string chosen;
  bool choiceTaken = false;
  std::string landed;    // the control a click's press met instead, brought up over its aim
  // What the step runs by name: the actions and menu items a key is the shortcut of in the window
  // in front, or that a pop-up's entry stands for (their names, joined by blanks).
  std::string command;
  // A pop-up's entry chosen in a sub-menu: the name of the menu item whose sub-menu it is (empty
  // for an entry of a pop-up's top level and for any other step). The entries a window builds for
  // its rows have no names of their own; the item they are under says what choosing one does.
  std::string subMenuOf;
  // A deletion that names its files (the learning history's delete, by its chosen rows): it
  // removes those, their places below drive C in host spelling, and no other file.
  bool deletesNamed = false;
  std::set<std::string> deletes;
  TitleSeen title;
  ListSeen list;
};

// A file the user made, as the walk last found it below the root's drive C.
enum class UserFileKind { None, Title, Result, Other };
struct UserFileSeen {
  UserFileKind kind = UserFileKind::None;
  unsigned long long size = 0;
  long long time = 0;               // its modification time, as the file system counts it
  unsigned long long digest = 0;    // of its bytes
  std::vector<std::string> lines;   // a title's lines as decoded (code page 932), else none
};

// The open title's file (a Windows path), the name written into it and the name the window kept
// (UTF-8).
struct NameAside {
  std::string file;
  std::string written;
  std::string kept;
};

// A phrase's texts and picture as the monitor shows them (code page 932).
struct PhraseTexts {
  std::string main, sub, picture;
  bool operator==(const PhraseTexts& o) const { return main == o.main && sub == o.sub && picture == o.picture; }
};

// The play of a phrase, as the walk's looks follow it. The monitor takes a phrase's texts as its
// play begins, so an edit of the phrase while it plays shows from its next play on.
struct PlayFollowed {
  std::string key;        // the phrase's row and start ("row@start"); empty: none followed
  long long reached = 0;  // how far it had played at the last look (the player's units)
  // The texts the phrase had as this play began. A play first seen after a step may have begun
  // within that step before or after the step changed its texts: then both count.
  std::vector<PhraseTexts> began;
};

// What the walk itself did to the windows, which the promises allow for.
struct WalkState {
  std::set<unsigned long> minimised;  // windows the walk minimised and has not restored
  // The user's home during the walk (a fresh folder): the program keeps its files in the Orva
  // root, and its desktop, menus and documents in the root's stand-in home folders.
  std::string outside;
  std::set<std::string> written;  // files found there so far

  StepSeen before;  // the step being checked, as it found the program
  // The last step outside a pop-up menu: the one that opened the menu a step chooses in. A step
  // taken while a pop-up is up that leaves that same pop-up up (a window of the program restored
  // through the window manager) did not open it: the opener stays the step before.
  std::string menuOpener;
  std::string openerBefore;           // the opener before the last step outside a pop-up
  const void* popupBefore = nullptr;  // the pop-up that was up as that step came
  bool lastOutsidePopup = false;      // whether the last step was outside a pop-up menu
  // The step that opened the box in front (the innermost): its answers are that step's work. A
  // step taken in a box that opens another box is the inner box's opener. Without a box, the last
  // step that answered none.
  StepSeen boxOpener;
  // The step whose work the box in front goes on with: a box that comes up as the box the step
  // was taken in goes (a command asking again after a refusal: a name taken, a name it cannot
  // use) goes on with that box's work; any other box with the work of the step that brought it up.
  StepSeen boxWorkOf;
  // The boxes shown after the last step, each with the step that brought it up and the step whose
  // work it goes on with, oldest first.
  struct BoxSeen {
    const void* box = nullptr;
    StepSeen opener;
    StepSeen workOf;
  };
  std::vector<BoxSeen> boxOpeners;
  // The program's life at this check (its count).
  int life = 0;
  // The title as the last check found it, in the life given, and whether the user has declined
  // to save its edits since it was last found modified (answered a question about saving them
  // with "いいえ", or agreed to lose them).
  TitleSeen title;
  int titleLife = 0;
  bool declinedSave = false;
  // A name the title dialog's "更新" wrote into the open title's file while the window kept its
  // own: the window takes the name only on the dialog's OK.
  NameAside nameAside;
  // The settings after the last step that set them (or that the program changed on purpose),
  // and what they were set from: the life, the title and the usage mode.
  bool settingsKnown = false;
  SettingsSeen settings;
  int settingsLife = 0;
  std::string settingsTitle;
  unsigned long long settingsPhrases = 0;  // the open title's phrases' version (a title read anew)
  int settingsMode = 0;
  int settingsMonitorMode = 0;
  int settingsPlayMode = 0;
  SettingsSeen beforeExercise;  // the settings when an exercise began
  std::string exerciseFrom;     // the title open when it began
  std::set<std::string> setInExercise;  // the settings the user set during it
  // The exercise's start or a switch to another one came in a step that also read a title, whose
  // display keys placed the monitor before the exercise kept its placement: no look saw what it kept.
  bool exerciseBeganUnseen = false;
  // The step last looked at chose a title in the monitor's title menu: the title's opening play
  // runs on in the menu's handler, and the tempo it sets may land after the look at that step.
  bool titleChosenBefore = false;
  // The learners' result files (host paths) with the tries they hold.
  std::map<std::string, int> tries;
  // The files the user made, by their place below drive C (host spelling), as the last look found
  // them.
  bool userFilesKnown = false;
  std::map<std::string, UserFileSeen> userFiles;
  // The usage mode and the open title (its path as the program names it) at that look.
  int userFilesMode = 0;
  AnsiString userFilesTitle;
  // What the user typed and the exercise it answered (UserSees.h).
  UserSeesState sees;
  // The phrase that plays, and the open title's phrases as the step being checked found them
  // (their starts and texts, by row).
  PlayFollowed play;
  std::vector<std::pair<long long, PhraseTexts>> phrasesBefore;
};

// The host folder of the walked root's drive C: (ending in a slash), or empty outside a walk.
std::string RootDrive();

// Every regular file below the folder, each once, its sub-folders entered (not linked ones). What
// cannot be read (an entry, or a folder removed while the walk looks) is passed over and the scan
// goes on, so that no file beyond it is missed and taken for gone.
void EachFileBelow(const std::string& folder, const std::function<void(const std::filesystem::path&)>& f);

// What a random walk's seed adds to its root (Options::seededRoot), each by its own rule, so that
// neighbouring seeds begin in different states: a learner with result files of several exercises
// (odd seeds); two virtual CDs in a rack, or an audio CD in drive D: with a title timed in CD
// frames, or a poster page set with a material store of pictures and word lists (by the seed's
// rest of 3: 0, 1, 2); a title with no phrases on the demo disc (a rest of 0 or 1 of 4). Every
// seed's root has word-group order cards in the demo disc's titles of sentences, and the user's
// documents and pictures holding pictures named as the store's.
struct SeededParts {
  bool learner = false;
  bool rack = false;
  bool audioCd = false;
  bool posterAndStore = false;
  bool emptyTitle = false;
};
SeededParts PartsOfSeed(unsigned seed);
// Makes what the seed adds below the program folder, after the discs every walk has; false with
// the reason when something cannot be made.
bool MakeSeededFiles(unsigned seed, const AnsiString& programFolder, AnsiString* error);
// The empty title's file.
AnsiString EmptyTitleFile(const AnsiString& programFolder);
// The exercises (usage modes) of which the learner holds a result file for each of two demo titles.
const std::vector<TUsingMode>& SeededExercises();
// The learners that hold those result files: one named by hand and the shop launcher's own.
std::vector<AnsiString> SeededLearners();
// The pictures the user's documents and pictures folders hold, named as pictures of the store.
std::vector<const char*> SeededDocumentsPictures();
// The names (of controls, commands, or the start of a line) on the roads to what the seed added:
// the rack's choice and the CD viewer, the drive list that reads the audio CD, the poster board
// and its material and pages, the pictures brought into the store from the user's documents, the
// learning history's rows, the title list.
std::vector<std::string> SeededRoads(const SeededParts& parts);
// Each line on one of those roads (its text or the command it runs naming one) weighs four times
// as much, so that a walk goes where its root differs from the others'.
std::vector<double> RoadWeights(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                                const std::vector<std::string>& roads);

// The promises, each: "" when it holds, else what broke.
std::string ProgramLives(Program& program, XUser& user);
// 1 at the walk's end: the user leaves the program. What is open is closed, innermost first, each
// box answered by its way out that keeps things as they are, but a box that asks, as the window
// under it closes, whether to close at all is told to close; from the third round on any other
// box that asks before letting a window go is answered as a user leaving the program answers it.
// What opens meanwhile (a box that asks, a window a timer shows) is closed in its turn. Round after
// round until out() holds (the program's thread back out of every loop of its own) or bound has
// passed: "" when the user got out, else the program's windows still shown, each after a blank
// ("TfrmDiaologue(modal)"), " nothing" when none is.
std::string LeaveTheProgram(const std::function<bool()>& out, std::chrono::milliseconds bound,
                            const std::function<void(const std::string&)>& note = {});
std::string WindowsInFront(XUser& user, const WalkState& state);
std::string OneOfAKind(XUser& user);
std::string NothingWrittenOutside(WalkState& state);
// Records what the step about to be done meets; the walker calls it before every step.
void NoteStep(WalkState& state, const std::string& line);
// The open title, and the settings, as the program holds them now.
TitleSeen ReadTitle();
SettingsSeen ReadSettings();
// 3: the open title equals its file unless it is marked modified; but for a name the title dialog
// wrote into the file (its "更新") that the window did not take.
std::string TitleEqualsFile(WalkState& state);
// Whether a title's header line is one its writer sets from the window with every write of it: the
// display keys (from the monitor when it is shown), where the window stood in the title, and the
// fields its phrases hold; none of them is the user's work in the title.
bool SetFromWindow(const std::string& line);
// How the open title differs from its file's lines (of which the first headerLines are its
// header), "" when it does not. The lines its writer sets from the window are left out and the
// header's order does not count; the name the file holds is the window's.
std::string TitleDifference(const TitleSeen& title, const std::vector<std::string>& file,
                            int headerLines);
// 3: edits are kept: a save question answered "キャンセル" leaves the title open and modified;
// edits go only when saved (the file holds them) or after the user was asked.
std::string EditsKept(WalkState& state);
// Whether the step answers a box about unsaved work by letting the work go: "いいえ" or "保存しない"
// to a question whether to save, "はい" to one that says the unsaved work will be lost.
bool DeclinesSave(const StepSeen& step);
// 3: the My Database list's unsaved hits stay after a save question answered "キャンセル", and go
// only when saved or after the user was asked.
std::string ListKept(WalkState& state);
// 3: a learner's result file keeps its tries, unless the step clears or deletes something.
std::string LearnerFilesKept(WalkState& state);
// What a file below drive C is to the promise (relative: its place there, host spelling): the
// program's own (settings, lists, caches, a moment's temporary file) are none of the user's.
UserFileKind KindOfUserFile(const std::string& relative);
// The user's files below the drive's folder (with its "/"), each file not changed since before
// (same size and time) taken with its digest from there.
std::map<std::string, UserFileSeen> UserFilesNow(const std::string& drive,
                                                 const std::map<std::string, UserFileSeen>& before = {});
// Whether the step writes the display state into a title, as the program does without asking when
// the monitor switches titles or a master picture is set (the title left is written whole).
bool WritesDisplayState(const WalkState& state);
// The file a title is saved to under another name as the step answers the box that names the
// title for it (UTF-8), either way; empty: no such box.
std::string SavedUnderAnotherName(const StepSeen& step);
// Whether the names a step goes by name one of the controls or commands whole (a control by the
// end of its path).
bool NamesControl(const std::string& names, const std::vector<const char*>& controls);
// Whether the step (by its names, or those of the step whose box it answers) removes a learner
// with the learner's whole history: the learner page's delete button, the launcher's command.
bool RemovesLearner(const std::string& names);
// 3: every file the user made is written over, shrunk, renamed or removed only by a step that asked
// for that (its control or command names a save, or a removal). Each file that broke it is told,
// a line each.
std::string UserFilesKept(WalkState& state);
// Notes, after a step, which step brought up each box shown now, and so the opener of the box in
// front (called by SettingsStay).
void NoteBoxOpeners(WalkState& state);
// 4: a setting changes only by a step that sets it, or on purpose by the program (a new life,
// another title, an exercise begun; an exercise's end gives the monitor back its placement).
std::string SettingsStay(WalkState& state, int lives);
// 5: the monitor, shown while a phrase of the open title plays, shows that phrase's texts and
// picture: as they are, or as they were when its play began.
std::string MonitorShowsWhatPlays(WalkState& state);
// Every promise in order; the broken ones.
std::vector<Broken> CheckPromises(Program& program, XUser& user, WalkState& state, int step);

}  // namespace walk
