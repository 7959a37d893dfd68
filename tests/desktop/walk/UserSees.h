#pragma once
// What the walker reads as a user reads it: the text a typed key leaves in a box, a check's score
// against its record, and whether every shown window can be used. Each promise keeps what it
// needs between the look before a step and the look after it in the state below.
#include <map>
#include <string>
#include <vector>

class TControl;
class XUser;

namespace walk {

// ---- what the user typed is what the box holds ----

// A key sequence the walker types into an edit, each key by its name: "text:..." types the
// characters (UTF-8; Japanese by their own keys), any other is a key with its modifiers held
// ("Shift_L+Left", "Control_L+v").
const std::vector<std::vector<std::string>>& KeySequences();

// An edit's text with its caret and selection, in characters (UTF-16 units of the box's text).
struct BoxText {
  std::u16string text;
  int caret = 0;
  int anchor = 0;  // the other end of the selection (== caret: nothing selected)
  std::u16string clipboard;
  bool singleLine = true;
  int maxLength = 0;  // the most bytes the box takes (0: no limit), counted as the program counts
  // A spin edit's box: of the characters typed it takes digits, signs and the point, and any other
  // types nothing (what is pasted it takes whole).
  bool number = false;
};
// The box after the keys, as an edit of the desktop's kind takes them. Keys the model does not
// know leave it as it is.
BoxText AfterKeys(BoxText box, const std::vector<std::string>& keys);

// What a typing step did: where it typed, what it typed, and what the box held when the keys
// began (after the click that gave it the keyboard).
struct TypedSeen {
  bool typed = false;
  std::string form;     // the form's class
  std::string path;     // the edit's path in its form
  std::vector<std::string> keys;
  std::u16string before;  // the box's text before the keys
  bool filters = false;   // the program looks at each key itself (its key handler may drop it)
  // The window sees every key before its boxes and takes those it answers itself (a player's keys
  // that play and step): only what reaches the box is known, not which keys do. Never the main
  // window, which leaves what is typed into a field to the field.
  bool windowFirst = false;
  // The monitor's question as the keys began (its text and tags): a question shown afresh puts
  // the exercise's own prompt into its answer box.
  std::string question;
  // The answer step's Shift+Enter was the step key (the answer typed had been checked already):
  // it went on to the next question, which put its prompt into the box, whatever its phrase.
  bool steppedOn = false;
  // A spin edit's window that wrote another number into it as a key changed it (its OnChange
  // setting a number within limits of the window's own): the key, the text the key made and the
  // text the window wrote.
  struct Rewrite {
    int key = -1;
    std::u16string typed;
    std::u16string written;
  };
  std::vector<Rewrite> rewrites;
};

// ---- a check's result agrees with itself ----

// An exercise as the user sees it at one look: the question, the answer in its box, the score
// shown, and the tries the learner's result file holds for each phrase.
struct ExerciseSeen {
  bool on = false;  // an exercise that keeps a result file, with its monitor shown
  int usingMode = 0;
  int monitorMode = 0;
  std::string recordFile;  // the result file (a Windows path, code page 932)
  std::string reference;   // the phrase asked (UTF-8)
  std::string answer;      // the answer's box (UTF-8)
  std::string shown;       // the score shown (UTF-8): "" none, "Perfect!!", "85 %"
  bool checkOffered = false;  // the check (評価) is offered
  bool fileRead = false;
  std::vector<int> tries;   // per phrase of the result file: its try count (-1: no record)
  std::vector<int> scores;  // per phrase: its recorded score
  std::string notice;       // the record's notice shown (the record was not updated)
};

// What the answer step typed: the phrase read off the monitor and whether the answer typed is
// that phrase exactly.
struct AnsweredSeen {
  bool answered = false;
  bool exact = false;
  std::string text;  // UTF-8
};

// The answers the walker types into an exercise's answer box: 0 the phrase itself, 1 a wrong
// answer, 2 the phrase with a slip mended by BackSpace, 3 the phrase with a slip mended by
// Delete. Returns the keys for the phrase (UTF-8) and whether the answer typed is the phrase.
std::vector<std::string> AnswerKeys(const std::string& phrase, int kind, bool* exact);
constexpr int kAnswerKinds = 4;

// ---- the promises' memory between two looks ----

struct UserSeesState {
  TypedSeen typed;
  ExerciseSeen exercise;  // at the look before the step
  AnsweredSeen answered;
};

// The control at a path of the shown form of the class (on the program's thread).
TControl* PathControl(const std::string& form, const std::string& path);
// The key sequence a typing step names by its number.
std::vector<std::string> TypingSequence(int n);
// A typing step ("keys") of the walk, done by the user on its own thread: a click on the edit at
// the point, its text selected whole, the keys. Notes in state what the promise judges after it.
void TypeKeysInto(XUser& user, UserSeesState& state, const std::string& form, const std::string& path, int x,
                  int y, const std::vector<std::string>& keys);
// An answer step ("answer"): the phrase read off the monitor, the answer of the kind typed into
// the answer's box at the point, and checked (Shift+Enter).
void AnswerInto(XUser& user, UserSeesState& state, const std::string& form, const std::string& path, int x, int y,
                int kind);
// Whether the monitor in front asks a question whose answer is typed into its answer box.
bool AnswerTyped();

// Looks before a step (on the user's thread): the exercise as it stands.
ExerciseSeen ReadExercise();
void NoteBeforeStep(UserSeesState& state, const std::string& line);

// 7: the box a typing step typed into holds what the keys typed.
std::string TypedTextHeld(UserSeesState& state);
// 8: a checked answer scores and is recorded once: a try is recorded only by a check of an
// answered question (a word-order answer also by the check asked for, blanks and all), one a
// check; an exact answer scores 100; the score shown is the score recorded; an answer checked is
// not offered for checking again. names: the step's line and commands, and those of the step that
// brought up the box the step was taken in (a check goes on once the box it showed is answered).
std::string CheckAgrees(UserSeesState& state, const std::string& names);
// 9: every shown window is usable: no smaller than its least size, its enabled controls inside
// it and on the screen, no label's or button's text wider than its box.
std::string WindowsUsable(XUser& user);

}  // namespace walk
