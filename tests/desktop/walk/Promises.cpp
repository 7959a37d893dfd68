// What must hold after every step of the walk, each promise a function that says what broke. The
// window manager and the program settle in their own time: a promise that looks at them waits on
// its condition with a bound of seconds, and only a condition still false then is broken.
#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "foundation/messages/myMessagesChoice.h"
#include "launcher/DicUser.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/modes/ModeSets.h"
#include "mainwindow/shell/MainHelpers.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/StdCtrls.h"
#include "seams/PlayModes.h"
#include "search/search/PSearchU.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace walk {

namespace {

// A healthy program answers in milliseconds; a busy machine may hold it up for seconds.
constexpr int kAnswerMs = 20000;
// How often each new promise found something to judge, printed for a person tuning the walk when
// ORVA_WALK_FIGURES is set: a promise that never judges anything holds for nothing.
struct Figures {
  int titleCompared = 0;   // an open title, not marked modified, compared with its file
  int titleModified = 0;   // an open title marked modified
  int cancelJudged = 0;    // a save question answered Cancel with edits there
  int settingsCompared = 0;
  int monitorCompared = 0;  // a look at the monitor while a phrase played
  int learnerFiles = 0;     // result files looked at
};
Figures g_figures;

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
    // A box is over every other window of the program, a box among them (the box it was opened
    // over, framed or not); only a box opened over it, and the notes above, may cover it.
    // The innermost box (the one with the keyboard) is over every other, whatever it was opened
    // over.
    std::map<unsigned long, unsigned long> parentOf;
    unsigned long innermost = 0;
    Ask([&] {
      QWidget* inner = InnermostModalWindow();
      for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (!f->Visible() || !f->Modal())
          continue;
        if (TCustomForm* parent = ModalParentOf(*f))
          parentOf[WindowOf(f)] = WindowOf(parent);
        if (inner && f->Widget() && f->Widget()->window() == inner)
          innermost = WindowOf(f);
      }
    });
    const auto openedOver = [&](unsigned long w, unsigned long box) {
      for (int depth = 0; depth < 16; ++depth) {
        const auto up = parentOf.find(w);
        if (up == parentOf.end())
          return false;
        if (up->second == box)
          return true;
        w = up->second;
      }
      return false;
    };
    for (const Shown& box : ours) {
      if (!box.modal || !listed(box.window))
        continue;
      for (const Shown& other : ours)
        if (other.window != box.window && !notes.count(other.window) && listed(other.window) &&
            !user.IsMinimised(other.window) && other.window != innermost && !openedOver(other.window, box.window) &&
            !user.IsAbove(box.window, other.window)) {
          boxUnder = box.cls + " \"" + box.caption + "\" is under " + other.cls + (other.modal ? " (a box)" : "");
          return false;
        }
    }
    return true;
  };
  if (!XUser::WaitFor(boxesOnTop, kSettleMs))
    return "a box is under another window of the program: " + boxUnder + "; " + StackText(user);

  std::string minimised;
  const auto noneMinimised = [&] {
    // Minimising a window takes the windows it owns along (those the window manager keeps with
    // it); the walk brings them back together. Any other window minimised is the program's doing.
    std::map<unsigned long, unsigned long> ownerOf;
    Ask([&] {
      for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        QWidget* w = f->Visible() ? f->Widget() : nullptr;
        QWindow* handle = w ? w->window()->windowHandle() : nullptr;
        if (handle && handle->transientParent())
          ownerOf[WindowOf(f)] = handle->transientParent()->winId();
      }
    });
    const auto walkMinimised = [&](unsigned long w) {
      for (int depth = 0; depth < 16; ++depth) {
        if (state.minimised.count(w))
          return true;
        const auto up = ownerOf.find(w);
        if (up == ownerOf.end())
          return false;
        w = up->second;
      }
      return false;
    };
    for (const Shown& s : ShownWindows())
      if (user.IsMinimised(s.window) && !walkMinimised(s.window)) {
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
      // A window without a frame is moved by its own top: that must be on the screen as a title
      // bar is.
      const int title = std::max(0, user.TitleHeightOf(s.window));
      const std::vector<int> place = user.PlaceOf(s.window);
      if (place.size() != 4)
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
    return "a title bar (or a frameless window's top) is off the screen: " + off;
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

// 6: never two windows of one kind at once, modal or not.
std::string OneOfAKind(XUser& user)
{
  std::string twice;
  const auto once = [&] {
    std::map<std::string, int> count;
    const std::vector<Shown> shown = ShownWindows();
    for (const Shown& s : shown)
      ++count[KindOf(s)];
    for (const auto& [kind, n] : count)
      if (n > 1) {
        twice = kind;
        for (const Shown& s : shown)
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

std::string RootDrive()
{
  const char* root = std::getenv("ORVA_ROOT");
  return root ? std::string(root) + "/drive_c/" : std::string();
}

void EachFileBelow(const std::string& folder, const std::function<void(const std::filesystem::path&)>& f)
{
  // Each folder read by itself, its sub-folders after it: an entry that cannot be read is passed
  // over, and a listing broken off half-way is read again for the names it had not given yet.
  std::vector<std::filesystem::path> folders = {folder};
  while (!folders.empty()) {
    const std::filesystem::path at = folders.back();
    folders.pop_back();
    std::set<std::string> seen;
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::error_code ec;
      std::filesystem::directory_iterator it(at, ec);
      for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!seen.insert(it->path().filename().string()).second)
          continue;
        std::error_code own;
        const std::filesystem::file_status link = it->symlink_status(own);
        if (own)
          continue;
        // A linked folder is not entered (it may lead back up), as the files the program keeps
        // are in its own folders.
        if (std::filesystem::is_directory(link))
          folders.push_back(it->path());
        else if (it->is_regular_file(own) && !own)
          f(it->path());
      }
      if (!ec)
        break;
    }
  }
}

// 3, in part: nothing is written outside the Orva root. The files the desktop's own libraries keep
// in a home (the font cache) are theirs, not the program's.
std::string NothingWrittenOutside(WalkState& state)
{
  if (state.outside.empty())
    return std::string();
  std::string found;
  EachFileBelow(state.outside, [&](const std::filesystem::path& file) {
    const std::string path = file.string().substr(state.outside.size());
    if (path.find("fontconfig") != std::string::npos || !state.written.insert(path).second)
      return;
    found += (found.empty() ? "" : ", ") + path;
  });
  return found.empty() ? std::string() : "the program wrote outside the Orva root: ~" + found;
}

namespace {

std::vector<std::string> StepParts(const std::string& line)
{
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(" | ", start);
    parts.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos)
      return parts;
    start = at + 3;
  }
}

TControl* ControlNamed(TControl* c, const std::string& name)
{
  if (c->Name() == name)
    return c;
  if (auto* wc = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (TControl* found = ControlNamed(wc->Controls(i), name))
        return found;
  return nullptr;
}

// The choice checked in a box of choices (its radio buttons), nullptr when none is.
TRadioButton* CheckedChoice(TControl* c)
{
  if (auto* r = dynamic_cast<TRadioButton*>(c); r && r->Checked())
    return r;
  if (auto* wc = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (TRadioButton* found = CheckedChoice(wc->Controls(i)))
        return found;
  return nullptr;
}

// The button Return presses in the window when the keyboard is on no button.
TButton* DefaultButton(TControl* c)
{
  if (auto* b = dynamic_cast<TButton*>(c); b && b->Default() && b->Visible() && b->Enabled())
    return b;
  if (auto* wc = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (TButton* found = DefaultButton(wc->Controls(i)))
        return found;
  return nullptr;
}

void TextsOf(TControl* c, std::string& text)
{
  if (!c->Caption().empty())
    text += ToUtf8(c->Caption()) + "\n";
  if (auto* wc = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < wc->ControlCount(); ++i)
      TextsOf(wc->Controls(i), text);
}

std::string PhraseLine(const TPlayCardItem& c)
{
  return ToUtf8(c.MainText) + " / " + ToUtf8(c.SubText) + " / " + ToUtf8(c.DataText) + " / " + ToUtf8(c.Picture) +
         " / " + std::to_string(c.StartPos) + "-" + std::to_string(c.EndPos);
}

// The whole title as the program's writer puts it (header, virtual tracks, cards, texts and
// phrases), a line each, in UTF-8. Who saved it (its user lines) is written the same for both
// sides, as it is no part of the user's work; a title the writer cannot write (no disc code) is
// its phrases alone. headerLines is how many of the lines its header takes.
std::vector<std::string> LinesOfTitle(const TPlayPackage& p, const AnsiString& file,
                                      int& headerLines)
{
  std::vector<std::string> out;
  TStringList lines;
  headerLines = 0;
  // The file type as the title's extension gives it (the program's own look-up would tell the user
  // about an extension it does not know, from the walk's look).
  const AnsiString type = IsExerciseFileExt(AnsiLowerCase(ExtractFileExt(file))) ? "AudioCDDictate" : "AudioCDPlay";
  if (p.SaveToStrings(lines, "walk", type, "walk", "walk")) {
    for (int i = 0; i < lines.Count(); ++i)
      out.push_back(ToUtf8(lines[i]));
    // The header alone, written the same way, ends with the disc's code, which stands after the
    // lists in the whole title.
    TPlayPackage head;
    head.Header.Assign(p.Header);
    head.TimeFormat = p.TimeFormat;
    TStringList headLines;
    if (head.SaveToStrings(headLines, "walk", type, "walk", "walk"))
      headerLines = headLines.Count() - 1;
    return out;
  }
  for (int i = 0; i < p.Cards.Count(); ++i)
    out.push_back(PhraseLine(p.Cards.ItemRef(i)));
  return out;
}

// The whole title as its file holds it, read from the disc with the time format the title was
// read with and the tracks of the medium given (by default the player's); false when it cannot be
// read.
bool LinesOfFile(const std::string& file, int timeFormat, std::vector<std::string>& lines,
                 int& headerLines, TPlayCardMedia* medium = nullptr)
{
  TPlayPackage p;
  if (medium)
    p.Player = medium;
  else if (Form1 && Form1->Package)
    p.Player = Form1->Package->Player;
  p.TimeFormat = static_cast<std::uint8_t>(timeFormat);
  if (!p.LoadFromFile(file, false, 0))
    return false;
  lines = LinesOfTitle(p, file, headerLines);
  return true;
}

// The tracks as a title was seen with, for reading its file as the program read it then: the
// player may since hold another disc, whose tracks read the same spans in another format.
class SeenMedium : public TPlayCardMedia {
public:
  explicit SeenMedium(const TitleSeen& title) : title_(title) {}
  std::uint8_t MediaTimeFormat(int index) const override
  {
    return index >= 0 && index < static_cast<int>(title_.medium.size())
               ? static_cast<std::uint8_t>(title_.medium[static_cast<size_t>(index)].first)
               : static_cast<std::uint8_t>(mtfTrackMilliseconds);
  }
  AnsiString MediaFile(int index) const override
  {
    return index >= 0 && index < static_cast<int>(title_.medium.size())
               ? AnsiString(title_.medium[static_cast<size_t>(index)].second)
               : AnsiString();
  }

private:
  const TitleSeen& title_;
};

// The lines of a title's file read with the tracks the title was seen with.
bool LinesOfFileAsSeen(const std::string& file, const TitleSeen& title,
                       std::vector<std::string>& lines, int& headerLines)
{
  if (title.medium.empty())
    return LinesOfFile(file, title.timeFormat, lines, headerLines);
  SeenMedium medium(title);
  return LinesOfFile(file, title.timeFormat, lines, headerLines, &medium);
}

// The first line where two titles differ, in words.
std::string FirstDifference(const std::vector<std::string>& shown, const std::vector<std::string>& file)
{
  for (size_t i = 0; i < std::max(shown.size(), file.size()); ++i) {
    const std::string a = i < shown.size() ? shown[i] : "(none)";
    const std::string b = i < file.size() ? file[i] : "(none)";
    if (a != b)
      return "line " + std::to_string(i) + " is \"" + a + "\" in the program, \"" + b + "\" in the file (" +
             std::to_string(shown.size()) + " and " + std::to_string(file.size()) + " lines)";
  }
  return "they are the same";
}

bool Plain(int usingMode) { return usingMode == 0 || usingMode == 1; }

struct TitleName {
  std::string file;
  int usingMode = 0;
  unsigned long long phrases = 0;  // the version of its phrases: it grows when the title is read
  bool search = false;             // the search window is up
  int monitorMode = 0;             // the monitor's page: its grid page keeps a tempo of its own
  int playMode = 0;                // the monitor's play mode, which chooses a tempo and repeat count
};

TitleName ReadTitleName()
{
  TitleName t;
  Ask([&] {
    if (Form1) {
      t.file = Form1->TitleFileName;
      t.usingMode = Form1->UsingMode;
      t.phrases = Form1->Package ? Form1->Package->Cards.Version() : 0;
    }
    t.search = ShownForm("TFrmSearch") != nullptr;
    t.monitorMode = dlgMonitor ? dlgMonitor->MonitorMode : 0;
    t.playMode = dlgMonitor ? dlgMonitor->CurrentPlayMode : 0;
  });
  return t;
}

// The My Database list, read on the program's thread.
ListSeen ListHere()
{
  ListSeen l;
  auto* search = dynamic_cast<TFrmSearch*>(ShownForm("TFrmSearch"));
  if (!search)
    return l;
  l.shown = true;
  l.hits = search->MyDbHits ? search->MyDbHits->Count() : 0;
  l.modified = search->MyDbModified && l.hits > 0;
  l.file = search->MyDbFileName;
  l.saving = ShownForm("TSearchSaveDlg") != nullptr;
  // The hits as the list shows them: moving one up or down moves only its row, and a save writes
  // the rows' order.
  if (search->MyDbHits && search->tvMyDataBase) {
    TSearchedCards shown;
    for (TTreeNode* n = search->tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
      if (const TSearchedCardItem* hit =
              search->MyDbHits->Items(static_cast<int>(reinterpret_cast<std::intptr_t>(n->Data()))))
        shown.AddItem(*hit);
    l.text = shown.GetText();
  }
  return l;
}

// Whether the step answered a box that asked about saving with "キャンセル" (its button or Escape).
bool AnsweredCancel(const StepSeen& step)
{
  const std::vector<std::string> p = StepParts(step.line);
  const std::string& box = step.boxText;
  return !box.empty() && box.find(u8"保存") != std::string::npos &&
         ((p.size() >= 3 && p[1] == "key" && p[2] == "Escape") || box.find(u8"[answer] キャンセル") != std::string::npos ||
          box.find("[answer] Cancel") != std::string::npos);
}

// The answer the step gives a box: the caption of the button it clicks, or of the button that
// has the keyboard for Return and space; its control's name as well. In a box of choices, the
// choice the step closes it with, if any.
std::string AnswerOf(const StepSeen& step)
{
  const std::vector<std::string> p = StepParts(step.line);
  if (!step.chosen.empty())
    return step.choiceTaken ? step.chosen : std::string();
  const std::string name = p.size() > 2 ? p[2].substr(p[2].rfind('/') == std::string::npos ? 0 : p[2].rfind('/') + 1) : "";
  return step.clicked + " " + (p.size() > 1 && p[1] == "click" ? name : std::string());
}

}  // namespace

// Whether the step answers a box about unsaved work by letting the work go: "いいえ" or "保存しない"
// to a question whether to save, "はい" to one that says the unsaved work will be lost.
bool DeclinesSave(const StepSeen& step)
{
  const std::string& box = step.boxText;
  if (box.empty())
    return false;
  const std::string answer = AnswerOf(step);
  const auto has = [&](const char* part) { return answer.find(part) != std::string::npos; };
  const size_t asked = box.find("[answer]");
  const std::string question = box.substr(0, asked);
  if (question.find(u8"保存しますか") != std::string::npos)
    return has(u8"いいえ") || has(u8"保存しない") || has(" No");
  if (question.find(u8"保存していない内容は消されます") != std::string::npos)
    return has(u8"はい") || has(" Yes") || has("OK");
  return false;
}

namespace {

// Whether the step undoes edits: the undo command, by its button, menu entry or key.
bool Undoes(const StepSeen& step)
{
  const std::vector<std::string> p = StepParts(step.line);
  return step.line.find("Undo") != std::string::npos || step.command.find("Undo") != std::string::npos ||
         (p.size() > 2 && p[1] == "key" && p[2] == "Control_L+z") ||
         (p.size() > 2 && p[0] == "popup" && p[2].find(u8"元に戻す") != std::string::npos);
}

// Whether the step chooses an entry of the edit history's menu (from its button on the editing
// panel or on the wave panel): the groups down to that entry are undone, or redone up to it.
bool ChoosesInUndoHistory(const WalkState& state)
{
  return state.before.line.rfind("popup | menu", 0) == 0 &&
         NamesControl(state.menuOpener, {"pnEditPro/sbGroupUndoList", "pnWaveMenu/SpeedButton11"});
}

// The open title, read on the program's thread.
TitleSeen TitleHere()
{
  TitleSeen t;
  if (!Form1 || !Form1->Package || !(Form1->DataState & dstTitleOpen) || !Plain(Form1->UsingMode) ||
      Form1->TitleFileName.empty())
    return t;
  TPlayPackage& p = *Form1->Package;
  t.open = true;
  t.file = Form1->TitleFileName;
  // What the program counts as unsaved work, read without touching its save controls.
  t.modified = Form1->TitleEdited || p.Cards.UndoIndex >= 0 || p.VirtualTracks.UndoIndex >= 0;
  t.timeFormat = p.TimeFormat;
  for (int i = 0; p.Player && i < 99; ++i)
    t.medium.emplace_back(p.Player->MediaTimeFormat(i), std::string(p.Player->MediaFile(i)));
  // A title made in the window (one gathered from others, say) holds no disc code until it is
  // first read from its file; the window's writer gives it the disc's with every save, so that is
  // the code it is written with.
  if (p.GetHeaderValue("VolSerialNum").empty() && !Form1->DiscSerial.empty()) {
    TPlayPackage coded;
    coded.AssignPackage(p);
    coded.SetHeaderValue("VolSerialNum", Form1->DiscSerial);
    t.lines = LinesOfTitle(coded, t.file, t.headerLines);
  } else {
    t.lines = LinesOfTitle(p, t.file, t.headerLines);
  }
  t.name = ToUtf8(Form1->TitleName);
  return t;
}

}  // namespace

TitleSeen ReadTitle()
{
  TitleSeen t;
  Ask([&] { t = TitleHere(); });
  return t;
}

SettingsSeen ReadSettings()
{
  SettingsSeen s;
  Ask([&] {
    if (!Form1)
      return;
    s.repeat = Form1->RepeatCount;
    s.tempo = Form1->Tempo;
    s.waveVolume = Form1->GetWaveVolume();
    s.cdVolume = Form1->GetCDMixerVolume();
    s.placement = Form1->MonitorPlacement;
    if (Form1->LoadedDisplayKeys) {
      AnsiString placed;
      for (int i = 0; i < Form1->LoadedDisplayKeys->Count(); ++i)
        if (SameText(Form1->LoadedDisplayKeys->Names(i), "MoWiSt"))
          placed = Form1->LoadedDisplayKeys->ValueFromIndex(i);
      s.titlePlacement = StrToWindowPlacement(placed, 2);
    }
    std::copy(std::begin(Form1->MonitorBounds), std::end(Form1->MonitorBounds), s.bounds);
    s.volumeOff = dlgMonitor && dlgMonitor->VolumeOff;
    s.monitorShown = dlgMonitor && dlgMonitor->Visible();
    for (int i = 0; i < Screen->FormCount() && !s.asking; ++i) {
      TCustomForm* f = Screen->Forms(i);
      const std::string cls = f->ClassName();
      s.asking = f->Visible() && f->Modal() &&
                 (cls.rfind("TMessage", 0) == 0 || cls.rfind("TMyMessage", 0) == 0 || cls == "TInputQueryForm");
    }
    if (s.monitorShown) {
      const int at[4] = {dlgMonitor->Left(), dlgMonitor->Top(), dlgMonitor->Left() + dlgMonitor->Width(),
                         dlgMonitor->Top() + dlgMonitor->Height()};
      std::copy(std::begin(at), std::end(at), s.monitorAt);
    }
  });
  return s;
}

namespace {

// A phrase's texts and picture as the monitor is to show them. Runs on the program's thread.
PhraseTexts PhraseTextsOf(const TPlayCardItem& c)
{
  return {DecodeLineBreaks(c.MainText), DecodeLineBreaks(Form1->ComposeSubText(c, Form1->EESOrder)),
          c.Picture.empty() ? Form1->MasterImage() : c.Picture};
}

// The row of the open title's phrase that plays in plain use with the monitor following it, as
// the monitor's promise judges it; -1 when none. Runs on the program's thread.
int FollowedRow()
{
  if (!Form1 || !dlgMonitor || !dlgMonitor->Visible() || !Form1->Package || !Form1->MainPlayer ||
      Form1->UsingMode != 1 || Form1->PlaySource != 2 || Form1->PlaysWithTextKept() ||
      (dlgMonitor->MonitorMode != moNone && dlgMonitor->MonitorMode != moMonitor) ||
      // The three-beat plays stage a phrase's texts one after the other.
      (dlgMonitor->CurrentPlayMode >= pl3Beats && dlgMonitor->CurrentPlayMode <= pl3BeatsReading) ||
      Form1->MainPlayer->Mode() != mpPlaying ||
      // Texts edited by hand stay on show until the user applies them or sets them back.
      (dlgMonitor->EditsByHand() && dlgMonitor->EditModified))
    return -1;
  const int row = Form1->SelectedPhraseRow();
  if (row < 0 || row >= Form1->Package->Cards.Count())
    return -1;
  // Only the selected phrase's own span is that phrase playing.
  if (Form1->MainPlayer->MStartPos() != Form1->Package->Cards.ItemRef(row).StartPos)
    return -1;
  return row;
}

// Follows the play of the phrase that plays now (none: -1). A play goes on while the same phrase
// plays on from where the last look found it; one that starts again from further back, or comes
// after the player stopped, is another play. afterStep: the look comes after the step noted last,
// which may have changed the phrase's texts after its play began. Runs on the program's thread.
void FollowPlay(WalkState& state, int row, bool afterStep)
{
  PlayFollowed& play = state.play;
  const TMPModes mode = Form1 && Form1->MainPlayer ? Form1->MainPlayer->Mode() : mpNotReady;
  if (mode != mpPlaying && mode != mpPaused)
    play = PlayFollowed();
  if (row < 0)
    return;
  const TPlayCardItem& c = Form1->Package->Cards.ItemRef(row);
  const std::string key = std::to_string(row) + "@" + std::to_string(c.StartPos);
  const long long at = Form1->MainPlayer->PositionToUnits(Form1->MainPlayer->Position());
  if (play.key == key && at >= play.reached) {
    play.reached = at;
    return;
  }
  play.key = key;
  play.reached = at;
  play.began = {PhraseTextsOf(c)};
  const auto& before = state.phrasesBefore;
  if (afterStep && row < static_cast<int>(before.size()) && before[row].first == c.StartPos &&
      !(before[row].second == play.began.front()))
    play.began.push_back(before[row].second);
}

}  // namespace

void NoteStep(WalkState& state, const std::string& line)
{
  Ask([&] {
    state.phrasesBefore.clear();
    if (Form1 && Form1->Package)
      for (int i = 0; i < Form1->Package->Cards.Count(); ++i) {
        const TPlayCardItem& c = Form1->Package->Cards.ItemRef(i);
        state.phrasesBefore.emplace_back(c.StartPos, PhraseTextsOf(c));
      }
    FollowPlay(state, FollowedRow(), false);
  });

  StepSeen& s = state.before;
  const std::string previous = s.line;
  s = StepSeen();
  s.line = line;
  const void* popup = nullptr;
  Ask([&] { popup = QApplication::activePopupWidget(); });
  if (state.lastOutsidePopup && popup && popup == state.popupBefore)
    state.menuOpener = state.openerBefore;
  state.lastOutsidePopup = line.rfind("popup", 0) != 0;
  if (state.lastOutsidePopup) {
    state.openerBefore = state.menuOpener;
    state.popupBefore = popup;
    state.menuOpener = line;
  }
  s.title = ReadTitle();
  const std::vector<std::string> p = StepParts(line);
  Ask([&] {
    s.list = ListHere();
    s.popup = popup != nullptr;
    s.focus = KeyboardPath(p[0]);
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
      TCustomForm* f = Screen->Forms(i);
      if (!f->Visible() || !f->Modal() || f->ClassName() != p[0])
        continue;
      TextsOf(f, s.boxText);
      break;
    }
    // The button the step clicks says what it does (in a box: how the box is answered).
    TCustomForm* front = nullptr;
    for (int i = Screen->FormCount() - 1; i >= 0 && !front; --i)
      if (Screen->Forms(i)->Visible() && Screen->Forms(i)->ClassName() == p[0])
        front = Screen->Forms(i);
    if (front && p.size() >= 3 && p[1] == "click") {
      const size_t slash = p[2].rfind('/');
      if (TControl* b = ControlNamed(front, slash == std::string::npos ? p[2] : p[2].substr(slash + 1)))
        s.clicked = ToUtf8(b->Caption());
    }
    // Return and space in a box press the button that has the keyboard.
    if (front && p.size() >= 3 && p[1] == "key" && (p[2] == "Return" || p[2] == "space" || p[2] == "KP_Enter") &&
        !s.focus.empty()) {
      const size_t slash = s.focus.rfind('/');
      TButton* b = dynamic_cast<TButton*>(
          ControlNamed(front, slash == std::string::npos ? s.focus : s.focus.substr(slash + 1)));
      // Return on anything else of a box (a choice) presses its default button.
      if (!b && p[2] != "space" && !s.boxText.empty())
        b = DefaultButton(front);
      if (b)
        s.clicked = ToUtf8(b->Caption());
    }
    // A letter presses the button whose access key it is while a button has the keyboard.
    if (front && p.size() >= 3 && p[1] == "key")
      if (TButton* b = ButtonOfLetter(front, p[2]))
        s.clicked = ToUtf8(b->Caption());
    // A box of choices answers with the choice its OK takes: the one checked as the step comes, or
    // the one the step double-clicks, which also closes the box with OK.
    if (dynamic_cast<TMessageDlgRadioButtons*>(front) && !s.boxText.empty()) {
      const size_t slash = p.size() >= 3 ? p[2].rfind('/') : std::string::npos;
      TControl* aim =
          p.size() >= 3 && (p[1] == "dbl" || (p[1] == "click" && line == previous))
              ? ControlNamed(front, slash == std::string::npos ? p[2] : p[2].substr(slash + 1))
              : nullptr;
      if (auto* r = dynamic_cast<TRadioButton*>(aim)) {
        s.chosen = ToUtf8(r->Caption());
        s.choiceTaken = true;
      } else if (TRadioButton* r = CheckedChoice(front)) {
        s.chosen = ToUtf8(r->Caption());
        s.choiceTaken = s.clicked == "OK";
      }
    }
    s.command = CommandsOfStep(line);
    s.subMenuOf = SubMenuOfStep(line);
    // The learning history's delete removes the files of the rows chosen when it is clicked.
    const auto clicks = [&](TControl* c) {
      if (!c || p.size() < 3 || p[1] != "click")
        return false;
      const std::string aim = "/" + p[2], name = "/" + std::string(c->Name());
      return aim.size() >= name.size() && aim.compare(aim.size() - name.size(), name.size(), name) == 0;
    };
    if (auto* history = dynamic_cast<TfrmDicUser*>(front); history && clicks(history->sbDelete)) {
      s.deletesNamed = true;
      TListItems* rows = history->lvDicFiles ? history->lvDicFiles->Items() : nullptr;
      for (int i = 0; rows && i < rows->Count(); ++i) {
        TListItem* row = rows->Item(i);
        const std::string host = row->Selected() ? HostPath(history->RowFile(row)) : std::string();
        const size_t drive = host.find("/drive_c/");
        if (drive != std::string::npos)
          s.deletes.insert(host.substr(drive + 9));
      }
    }
    if (!s.boxText.empty())
      s.boxText += "[answer] " + s.clicked;
  });
  if (s.title.modified && DeclinesSave(s))
    state.declinedSave = true;
  NoteBeforeStep(state.sees, line);
}

namespace {

// A title's lines as the user's work in it: its header's lines but those its writer sets from the
// window, in no order (the writer puts what it sets after what it carries over), its name, and the
// rest (lists, texts, phrases) in their order.
struct TitleWork {
  std::vector<std::string> header;
  bool named = false;
  std::string name;
  std::vector<std::string> rest;
};

TitleWork WorkOf(const std::vector<std::string>& lines, int headerLines)
{
  static const std::string nameKey = "VolFileTitle=";
  TitleWork w;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (static_cast<int>(i) >= headerLines)
      w.rest.push_back(line);
    else if (line.rfind(nameKey, 0) == 0 && !w.named) {
      w.named = true;
      w.name = line.substr(nameKey.size());
    } else if (!SetFromWindow(line))
      w.header.push_back(line);
  }
  std::sort(w.header.begin(), w.header.end());
  return w;
}

}  // namespace

// 3: the open title, unless marked modified, holds what its file holds.
std::string TitleEqualsFile(WalkState& state)
{
  // The title dialog's "更新" writes the name typed into the file at once; the window takes it only
  // as the dialog closes with OK.
  const std::vector<std::string> p = StepParts(state.before.line);
  const bool nameWritten =
      p.size() > 2 && p[0] == "TdlgTitle" && p[1] == "click" && p[2] == "GroupBox1/btReSetTitle";
  // Kept while the open title, compared, still differs from its file in that name alone.
  const NameAside aside = std::exchange(state.nameAside, NameAside());
  std::string what;
  const auto equal = [&] {
    bool holds = true;
    Ask([&] {
      const TitleSeen t = TitleHere();
      if (t.open && t.modified)
        ++g_figures.titleModified;
      state.nameAside = aside;
      if (!t.open || t.modified)
        return;
      state.nameAside = NameAside();
      ++g_figures.titleCompared;
      std::vector<std::string> file;
      int headerLines = 0;
      std::string differs;
      if (!FileExists(t.file)) {
        what = "the open title's file " + ToUtf8(t.file) +
               " is gone, and the title is not marked modified";
        holds = false;
      } else if (!LinesOfFile(t.file, t.timeFormat, file, headerLines)) {
        what = "the open title's file " + ToUtf8(t.file) +
               " cannot be read, and the title is not marked modified";
        holds = false;
      } else if (!(differs = TitleDifference(t, file, headerLines)).empty()) {
        // A name the dialog wrote, the rest of the title as its file holds it.
        TitleSeen named = t;
        named.name = WorkOf(file, headerLines).name;
        if (TitleDifference(named, file, headerLines).empty() &&
            (nameWritten ||
             (aside.file == t.file && aside.written == named.name && aside.kept == t.name))) {
          state.nameAside = {t.file, named.name, t.name};
          return;
        }
        what = "the open title " + ToUtf8(t.file) +
               " is not marked modified, yet differs from its file: " + differs;
        holds = false;
      }
    });
    return holds;
  };
  return XUser::WaitFor(equal, kSettleMs) ? std::string() : what;
}

std::string TitleDifference(const TitleSeen& title, const std::vector<std::string>& file,
                            int headerLines)
{
  const TitleWork shown = WorkOf(title.lines, title.headerLines);
  const TitleWork held = WorkOf(file, headerLines);
  // Every write puts the window's name in; a file without a name is read into no name of the title.
  if (held.named ? held.name != title.name : shown.named)
    return "its name is \"" + (held.named ? title.name : shown.name) + "\" in the program, " +
           (held.named ? "\"" + held.name + "\"" : std::string("none")) + " in the file";
  if (shown.header != held.header)
    return "in its header, " + FirstDifference(shown.header, held.header);
  if (shown.rest != held.rest)
    return FirstDifference(shown.rest, held.rest);
  return std::string();
}

namespace {

// Whether a title's file below the root holds the title as shown.
bool TitleFileHolds(const TitleSeen& title)
{
  const std::string drive = RootDrive();
  if (drive.empty())
    return false;
  bool held = false;
  EachFileBelow(drive, [&](const std::filesystem::path& file) {
    if (held || KindOfUserFile(file.string().substr(drive.size())) != UserFileKind::Title)
      return;
    Ask([&] {
      std::vector<std::string> lines;
      int headerLines = 0;
      held = LinesOfFileAsSeen(DrivePathOfHost(file.string()), title, lines, headerLines) &&
             TitleDifference(title, lines, headerLines).empty();
    });
  });
  return held;
}

// Takes the date out of a title's header lines; gives how many header lines are left.
int DropDate(std::vector<std::string>& lines, int headerLines)
{
  int dropped = 0;
  for (size_t i = lines.size(); i-- > 0;)
    if (static_cast<int>(i) < headerLines && lines[i].rfind("VolDate=", 0) == 0) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      ++dropped;
    }
  return headerLines - dropped;
}

// Whether the file a save's naming box names holds the edited title: under the name given there,
// and with a date of its own (a title written under another name is a new title, and one written
// without a date is dated as it is first read). On the program's thread.
bool HeldUnderNameGiven(const std::string& namedFile, const TitleSeen& edited)
{
  std::vector<std::string> lines;
  int header = 0;
  if (namedFile.empty() || !LinesOfFileAsSeen(FromUtf8(namedFile), edited, lines, header))
    return false;
  TitleSeen named = edited;
  named.name = WorkOf(lines, header).name;
  named.headerLines = DropDate(named.lines, named.headerLines);
  header = DropDate(lines, header);
  return TitleDifference(named, lines, header).empty();
}

}  // namespace

std::string EditsKept(WalkState& state)
{
  const TitleSeen& was = state.before.title;
  std::string what;
  if (AnsweredCancel(state.before) && was.open && was.modified) {
    ++g_figures.cancelJudged;
    const auto kept = [&] {
      const TitleSeen now = ReadTitle();
      // The box may still be closing, with the title behind it as it was.
      return now.open && now.file == was.file && now.modified && now.lines == was.lines;
    };
    if (!XUser::WaitFor(kept, kSettleMs)) {
      const TitleSeen now = ReadTitle();
      what = "the save question was answered Cancel, yet the edited title " + ToUtf8(was.file) +
             (now.open && now.file == was.file
                  ? std::string(now.modified ? " lost edits: " + FirstDifference(now.lines, was.lines)
                                             : " is no longer marked modified")
                  : std::string(" is no longer open"));
    }
  }

  // Edits that were there are gone: the title closed, another read in its place, the same file
  // read anew, the edits dropped, or the program's life ended. They were saved (the file holds the
  // whole title as it was shown), or the user declined to save them, or undid them.
  const TitleName name = ReadTitleName();
  const TitleSeen now = ReadTitle();
  const TitleSeen& edited = state.title;
  if (what.empty() && edited.open && edited.modified && Plain(name.usingMode)) {
    const bool sameLife = state.life == state.titleLife;
    const bool stillThere = sameLife && now.open && now.file == edited.file;
    const bool dropped = stillThere && !now.modified && now.lines != edited.lines;
    if (!stillThere || dropped) {
      std::vector<std::string> file;
      int headerLines = 0;
      bool saved = false;
      // The save whose naming box the step answers writes the title under the name given there:
      // the file that box names holds the edits under that name.
      const std::string namedFile = SavedUnderAnotherName(state.before);
      bool savedNamed = false;
      Ask([&] {
        saved = LinesOfFileAsSeen(edited.file, edited, file, headerLines) &&
                TitleDifference(edited, file, headerLines).empty();
        savedNamed = HeldUnderNameGiven(namedFile, edited);
      });
      // Saved under another name: the title open there, unmodified, holds the edits (that save asks
      // for the title's name, and the window sets its own keys as it writes); or, the title closed
      // since (the save's step also closed it, or opened a board over it), a title's file does.
      const TitleWork shown = WorkOf(edited.lines, edited.headerLines);
      const TitleWork there = WorkOf(now.lines, now.headerLines);
      const bool savedAs =
          now.open ? !now.modified && shown.header == there.header && shown.rest == there.rest
                   : !saved && TitleFileHolds(edited);
      if (!saved && !savedAs && !savedNamed && !state.declinedSave && !Undoes(state.before) &&
          !ChoosesInUndoHistory(state)) {
        const std::string how = !sameLife           ? "with the program's life"
                                : !now.open         ? "as the title closed"
                                : now.file != edited.file ? "as another title was opened"
                                                     : "as the title was read anew";
        what = "the edits of the title " + ToUtf8(edited.file) + " are gone " + how +
               ", the user did not decline to save them, and its file does not hold them: " +
               (file.empty() ? std::string("it cannot be read")
                             : TitleDifference(edited, file, headerLines));
      }
    }
  }
  // Starting an exercise asks to save the edits first, and that save may write them under another
  // name; the exercise then runs on a copy of the title chosen in the title list, and that title,
  // as its file holds it, comes back when the exercise ends. Saved where the naming box said, the
  // edits are safe as the step answers it, whatever the exercise reads afterwards.
  if (what.empty() && !Plain(name.usingMode) && edited.open && edited.modified) {
    const std::string namedFile = SavedUnderAnotherName(state.before);
    bool held = false;
    if (!namedFile.empty())
      Ask([&] { held = HeldUnderNameGiven(namedFile, edited); });
    if (held)
      state.title = TitleSeen();
  }
  // An exercise keeps the title's edits aside; they are judged when it ends.
  if (Plain(name.usingMode)) {
    state.title = now;
    state.titleLife = state.life;
    if (state.title.open && state.title.modified && state.before.boxText.empty())
      state.declinedSave = false;
  }
  return what;
}

std::string LearnerFilesKept(WalkState& state)
{
  const std::string drive = RootDrive();
  if (drive.empty())
    return std::string();
  std::map<std::string, int> now;
  EachFileBelow(drive, [&](const std::filesystem::path& file) {
    const std::string host = file.string();
    const AnsiString ext = FromUtf8(file.extension().string());
    std::string windows = "C:\\" + host.substr(drive.size());
    std::replace(windows.begin(), windows.end(), '/', '\\');
    Ask([&] {
      if (IsResultFileExtension(ext))
        now[host] = GetHistoryStats(FromUtf8(windows)).TrySum;
    });
  });
  const StepSeen& step = state.before;
  // Cleared or deleted by a step whose control or command says so (or the step whose box it
  // answers), not by a word in a caption.
  const auto names = [](const StepSeen& st) {
    return (st.line.rfind("popup", 0) == 0 ? std::string() : st.line) + " " + st.command + " " + st.landed;
  };
  const std::string doing = names(step) + " " + names(state.boxOpener);
  bool clears = false;
  // The dictation's "start again" button clears the learner's record of it.
  for (const char* part : {"Clear", "Del", "Init", "Uninst", "Remove", "btDictationForceContinue"})
    clears = clears || doing.find(part) != std::string::npos;
  clears = clears || RemovesLearner(doing);
  // A learner renamed takes its folder along: a result file gone from the old name's folder and
  // found new, with its tries, at the same place in another learner's folder has moved, not gone.
  const auto inOwnFolder = [](const std::string& file) {
    const size_t dic = file.rfind("/dic/");
    const size_t own = dic == std::string::npos ? std::string::npos : file.find('/', dic + 5);
    return own == std::string::npos ? std::string() : file.substr(0, dic) + "|" + file.substr(own);
  };
  const auto movedWith = [&](const std::string& file, int tries) {
    const std::string place = inOwnFolder(file);
    for (const auto& [other, held] : now)
      if (!place.empty() && !state.tries.count(other) && held >= tries && inOwnFolder(other) == place)
        return true;
    return false;
  };
  std::string what;
  if (!clears)
    for (const auto& [file, tries] : state.tries) {
      const auto at = now.find(file);
      const int left = at == now.end() ? (movedWith(file, tries) ? tries : -1) : at->second;
      if (left < tries && what.empty())
        what = "the learner's result file " + file.substr(drive.size()) +
               (left < 0 ? " is gone" : " holds " + std::to_string(left) + " tries, before " + std::to_string(tries)) +
               ", and the step cleared nothing";
    }
  g_figures.learnerFiles += static_cast<int>(now.size());
  state.tries.swap(now);
  return what;
}

namespace {

// Whether the step can set the setting: it names one of the setting's controls or commands (the
// control it clicks, the one that had the keyboard for its key or text, the one its press landed
// on, or the action or menu item its key or pop-up entry runs).
bool Sets(const StepSeen& step, const std::vector<const char*>& names)
{
  const std::vector<std::string> p = StepParts(step.line);
  // What a key or a text does in a control is that control's, and a control that loses the
  // keyboard to a click may set what it holds: either is named by the keyboard's place.
  for (const char* n : names)
    if ((p[0] != "popup" && step.line.find(n) != std::string::npos) || step.focus.find(n) != std::string::npos ||
        step.landed.find(n) != std::string::npos ||
        step.command.find(n) != std::string::npos)
      return true;
  return false;
}

// Whether the step runs the title close, which leaves a repeat count of 1: the close command
// (its menu entry or key), the creation of titles at intervals, which closes the open title
// first, and the poster buttons of the main window's strip and of the launcher, which close it
// before the board opens. The board's entry in the main window's menu keeps the title and the
// count.
bool ClosesTitle(const StepSeen& step)
{
  std::istringstream commands(step.command);
  for (std::string name; commands >> name;)
    if (name == "acFileClose" || name == "acCreateAtInterval")
      return true;
  const std::vector<std::string> p = StepParts(step.line);
  const auto clicks = [&](const char* window, const std::string& button) {
    return p.size() > 2 && p[0] == window && p[1] == "click" &&
           (p[2] == button || (p[2].size() > button.size() &&
                               p[2].compare(p[2].size() - button.size() - 1, std::string::npos, "/" + button) == 0));
  };
  return clicks("TForm1", "sbPoster") || clicks("TfrmContentsTable", "tbPoster");
}

// The names of the controls and commands that set each setting. A play interval chosen while the
// virtual tracks play takes the player back to the phrases in order, at their tempo; the flash
// cards play each card once.
const std::map<std::string, std::vector<const char*>>& SettingSetters()
{
  static const std::map<std::string, std::vector<const char*>> setters = {
      {"repeat count", {"ContCnt", "Repeat", "PlayingMode", "edPhraseText"}},
      {"tempo",
       {"Tempo", "sbPI", "AutoPause", "3Beats", "bnSearchList", "PlayingMode", "PlayTitle",
        "TitlePlay", "VCDTrackBtn", "miVTrack", "miPIOff", "LoadRefile", "OpenTitleFromLists",
        "cbPlayInterval", "acPlayFlash"}},
      {"volume", {"Vol", "Mute"}},
      {"CD volume", {"Vol", "Mute"}},
  };
  return setters;
}

// The monitor's small button for the hidden button bar has no click of its own: the pointer
// reaching it floats the bar up over the window's bottom edge, and where the bar (centred) then
// lies over the button, the click's press goes to the bar's control there, which does what that
// control does. Gives the name of that control, or nothing when the bar left the button clear.
std::string LandedOnRaisedBar(const std::string& line)
{
  const std::vector<std::string> p = StepParts(line);
  const std::string aim = "/sbShowOperationBar";
  if (p.size() < 3 || p[0] != "TdlgMonitor" || p[1] != "click" || p[2].size() < aim.size() ||
      p[2].compare(p[2].size() - aim.size(), aim.size(), aim) != 0)
    return std::string();
  std::string name;
  Ask([&] {
    if (!dlgMonitor)
      return;
    TControl* button = ControlNamed(dlgMonitor, "sbShowOperationBar");
    TControl* bar = ControlNamed(dlgMonitor, "pnBtnMonitor");
    if (!button || !bar || !bar->Showing())
      return;
    const TPoint at = button->ClientToScreen(TPoint(button->Width() / 2, button->Height() / 2));
    const auto holds = [&](TControl* c) {
      const TPoint o = c->ClientToScreen(TPoint(0, 0));
      return c->Showing() && at.x >= o.x && at.y >= o.y && at.x < o.x + c->Width() &&
             at.y < o.y + c->Height();
    };
    if (!holds(bar))
      return;
    // The innermost of the bar's controls under the point, the last (topmost) of siblings.
    TControl* under = bar;
    for (bool deeper = true; deeper;) {
      deeper = false;
      auto* w = dynamic_cast<TWinControl*>(under);
      for (int i = w ? w->ControlCount() - 1 : -1; i >= 0; --i)
        if (holds(w->Controls(i))) {
          under = w->Controls(i);
          deeper = true;
          break;
        }
    }
    name = under->Name().c_str();
  });
  return name;
}

// Whether a My Database list file below the root holds exactly these hits.
bool ListFileHolds(const std::string& text)
{
  const std::string drive = RootDrive();
  if (drive.empty())
    return false;
  bool held = false;
  EachFileBelow(drive, [&](const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (held || ext != ".qvf")
      return;
    Ask([&] {
      TSearchedCards list;
      list.LoadFromFile(DrivePathOfHost(file.string()));
      held = list.Count() > 0 && list.GetText() == text;
    });
  });
  return held;
}

}  // namespace

std::string ListKept(WalkState& state)
{
  const ListSeen& was = state.before.list;
  if (!was.modified)
    return std::string();
  ListSeen now;
  const auto read = [&] { Ask([&] { now = ListHere(); }); };
  if (AnsweredCancel(state.before)) {
    const auto kept = [&] {
      read();
      return now.shown && now.modified && now.hits == was.hits;
    };
    if (!XUser::WaitFor(kept, kSettleMs))
      return "a save question was answered Cancel, yet the My Database list's " + std::to_string(was.hits) +
             " unsaved hits " + (now.shown ? "are " + std::to_string(now.hits) + ", marked " +
                                                 (now.modified ? "modified" : "saved")
                                           : std::string("went with the search window"));
    return std::string();
  }
  read();
  if (now.shown && now.modified)
    return std::string();
  // Saved: the list's file holds the hits it had, the list no longer marked; or, the window gone (a
  // save under a name answered as it closed), a list file below the root does; or the user
  // declined to save them.
  bool there = false, saved = false;
  const std::string file = now.shown && !now.file.empty() ? now.file : was.file;
  if (!now.shown && ListFileHolds(was.text))
    return std::string();
  // Saved under the name typed in the save dialog, which the opening of other list files asked for
  // ("開く" with the list changed): the dialog gone, the list now shown is the file opened, as that
  // file holds it, and a list file below the root holds the hits it had.
  if (now.shown && was.saving && !now.saving && now.file != was.file && ListFileHolds(was.text)) {
    bool opened = false;
    Ask([&] {
      TSearchedCards held;
      held.LoadFromFile(now.file);
      opened = FileExists(now.file) && held.GetText() == now.text;
    });
    if (opened)
      return std::string();
  }
  Ask([&] {
    there = !file.empty() && FileExists(file);
    if (!there)
      return;
    TSearchedCards held;
    held.LoadFromFile(file);
    saved = held.GetText() == was.text;
  });
  if (saved || DeclinesSave(state.before))
    return std::string();
  // "全ての編集を取り消す" lets the edits go as the user asked: the list is its file again.
  if (now.shown && there && NamesControl(state.before.command, {"acAllUndo"})) {
    bool undone = false;
    Ask([&] {
      TSearchedCards held;
      held.LoadFromFile(file);
      undone = held.GetText() == now.text;
    });
    if (undone)
      return std::string();
  }
  return "the My Database list's " + std::to_string(was.hits) + " unsaved hits " +
         (now.shown ? std::string("are marked saved") : std::string("went with the search window")) +
         (there ? ", its file does not hold them" : ", with no file") + ", and the user did not decline to save them";
}

namespace {

std::string PlacementText(const SettingsSeen& s)
{
  return std::to_string(s.placement) + " (" + std::to_string(s.bounds[0]) + "," + std::to_string(s.bounds[1]) + "," +
         std::to_string(s.bounds[2]) + "," + std::to_string(s.bounds[3]) + ")";
}

// Whether the step chooses an entry of a menu that a click on one of the monitor's buttons
// dropped down, the buttons named by "/" and their names.
bool EntryOfMenuOf(const char* form, const std::string& line, const std::string& opener,
                   const std::vector<const char*>& buttons)
{
  const std::vector<std::string> p = StepParts(line);
  const std::vector<std::string> o = StepParts(opener);
  const auto endsWith = [](const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  };
  return p.size() > 2 && p[0] == "popup" && p[1] == "menu" && o.size() > 2 && o[0] == form &&
         o[1] == "click" && std::any_of(buttons.begin(), buttons.end(), [&](const char* b) {
           return endsWith(o[2], b);
         });
}

bool EntryOfMonitorMenu(const std::string& line, const std::string& opener,
                        const std::vector<const char*>& buttons)
{
  return EntryOfMenuOf("TdlgMonitor", line, opener, buttons);
}

// Whether the step chooses a title (or a folder of them) in a menu of the monitor's title buttons.
bool TitleFromMonitorMenu(const std::string& line, const std::string& opener)
{
  const std::vector<std::string> p = StepParts(line);
  return p.size() > 2 && p[2] != u8"もくじ" &&
         EntryOfMonitorMenu(line, opener, {"/sbTitlePlay", "/sbAutoPlayTitle"});
}

// The monitor's three-beat play modes play every phrase a number of times of their own, and
// leaving them goes back to a single play (the monitor's hide does so as it ends an exercise).
bool ThreeBeats(int playMode) { return playMode >= pl3Beats && playMode <= pl3BeatsReading; }

// Whether the monitor's play mode went into or out of the three-beat modes between two looks.
bool PlayModeSetsRepeats(int from, int to)
{
  return from != to && (ThreeBeats(from) || ThreeBeats(to));
}

// Whether the monitor's placement now is the place its window was left at, while shown before.
bool LeftThere(const SettingsSeen& before, const SettingsSeen& now)
{
  return before.monitorShown && std::equal(std::begin(now.bounds), std::end(now.bounds), std::begin(before.monitorAt));
}

}  // namespace

void NoteBoxOpeners(WalkState& state)
{
  std::vector<const void*> shown;
  Ask([&] {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f->Visible() && f->Modal())
        shown.push_back(f);
    }
  });
  auto& openers = state.boxOpeners;
  // The box the step was taken in, when the step took it away.
  const bool inBox = !state.before.boxText.empty() && !openers.empty();
  const bool boxGone =
      inBox && std::find(shown.begin(), shown.end(), openers.back().box) == shown.end();
  const StepSeen goneWorkOf = boxGone ? openers.back().workOf : StepSeen();
  openers.erase(std::remove_if(openers.begin(), openers.end(),
                               [&](const auto& o) {
                                 return std::find(shown.begin(), shown.end(), o.box) == shown.end();
                               }),
                openers.end());
  // A box not there before came up by this step, whether it was taken in another box or not.
  for (const void* box : shown)
    if (std::none_of(openers.begin(), openers.end(), [&](const auto& o) { return o.box == box; }))
      openers.push_back({box, state.before, boxGone ? goneWorkOf : state.before});
  if (!openers.empty()) {
    state.boxOpener = openers.back().opener;
    state.boxWorkOf = openers.back().workOf;
  } else if (state.before.boxText.empty()) {
    state.boxOpener = state.before;
    state.boxWorkOf = state.before;
  }
}

bool WritesDisplayState(const WalkState& state)
{
  // Switching from one title to another in the monitor (its title menus, its switch key) writes
  // the display state and the title into the title it leaves; a new master picture writes the
  // display state into the open title; the display-state dialog's save writes it when asked.
  const std::string names = state.before.line + " " + state.before.command + " " + state.boxOpener.line + " " +
                            state.boxOpener.command;
  return TitleFromMonitorMenu(state.before.line, state.menuOpener) ||
         names.find("LoadRefile") != std::string::npos || names.find("MasterImage") != std::string::npos ||
         names.find("btSaveExe") != std::string::npos;
}

std::string SettingsStay(WalkState& state, int lives)
{
  const TitleName name = ReadTitleName();
  SettingsSeen now = ReadSettings();
  SettingsSeen& was = state.settings;
  const bool monitorStep = state.before.line.rfind("TdlgMonitor", 0) == 0;
  if (state.before.landed.empty())
    state.before.landed = LandedOnRaisedBar(state.before.line);
  // A step that asks something first sets what it sets once its box is answered: the answers
  // count as that step.
  NoteBoxOpeners(state);
  const StepSeen& opener = state.boxOpener;
  // A row chosen in the list a combo dropped down is the combo's new value: the step sets what the
  // combo that opened the list sets.
  StepSeen listOpener;
  const std::vector<std::string> stepParts = StepParts(state.before.line);
  if (stepParts.size() > 1 && stepParts[0] == "popup" && stepParts[1] == "row")
    listOpener.line = state.menuOpener;
  const auto setBy = [&](const std::vector<const char*>& names) {
    return Sets(state.before, names) || Sets(opener, names) || Sets(listOpener, names);
  };
  const bool closesTitle = ClosesTitle(state.before) || ClosesTitle(opener);
  // A choice in the launcher reads its title (the title list's row chosen, the monitor switched to
  // it), which places the monitor by the title's display keys; only then does it start the chosen
  // mode, after ending the one running. An exercise begun by it keeps the title's placement, and
  // one ended by it meets the title's placement, neither of which a look saw. A title chosen in
  // the monitor's title menus is switched to the same way, the exercise's own title too (the
  // exercise holds its result file then); the menu's first entry only goes to the launcher.
  const bool titleChosen = state.before.line.rfind("TfrmContentsTable", 0) == 0 ||
                           TitleFromMonitorMenu(state.before.line, state.menuOpener);
  // Choosing a title reads it and starts its opening play in the handler of the click that opened
  // the menu; on a busy machine that handler is still at it when the walk looks after the choice
  // (the new title already current), and the opening play's tempo comes a step later.
  const bool titleStillOpening = state.titleChosenBefore;
  state.titleChosenBefore = TitleFromMonitorMenu(state.before.line, state.menuOpener);
  std::string what;
  if (!state.settingsKnown || lives != state.settingsLife) {
    state.settingsKnown = true;
  } else if (Plain(state.settingsMode) && !Plain(name.usingMode)) {
    // An exercise sets the player up for itself.
    state.beforeExercise = was;
    // An exercise begun by a step that closed the title first (the strip's poster button) starts
    // from the count the close left.
    if (closesTitle)
      state.beforeExercise.repeat = 1;
    state.exerciseBeganUnseen = titleChosen;
    state.exerciseFrom = state.settingsTitle;
    state.setInExercise.clear();
    if (PlayModeSetsRepeats(state.settingsPlayMode, name.playMode))
      state.setInExercise.insert("repeat count");
  } else if (!Plain(state.settingsMode) && !Plain(name.usingMode)) {
    // What the user sets during the exercise stays set after it, and so does the repeat count of
    // a play mode taken or left meanwhile.
    for (const auto& [setting, names] : SettingSetters())
      if (setBy(names))
        state.setInExercise.insert(setting);
    if (PlayModeSetsRepeats(state.settingsPlayMode, name.playMode))
      state.setInExercise.insert("repeat count");
    // The strip's poster button ends the exercise, closes the title and opens the board: the
    // count to give back is the close's.
    if (closesTitle)
      state.beforeExercise.repeat = 1;
  } else if (!Plain(state.settingsMode) && Plain(name.usingMode)) {
    // An exercise's end that asks something first (whether to keep the result file's edits) is
    // over once its boxes are answered: the mode has ended, the learner's place is not yet back.
    // It is judged at the look that finds no box up, as the step that answers counts as the one
    // that asked.
    if (now.asking)
      return what;
    // An exercise that read the title anew gives the monitor back where the learner had it.
    // Its own bounds count only where it is placed by them, not maximised or at an edge.
    const SettingsSeen& before = state.beforeExercise;
    if (IsTitleReturnMode(state.settingsMode) && !state.exerciseBeganUnseen && !titleChosen &&
        !LeftThere(before, now) &&
        (now.placement != before.placement ||
         (now.placement == 3 && !std::equal(std::begin(now.bounds), std::end(now.bounds), std::begin(before.bounds)))))
      what = "after the exercise " + std::to_string(state.settingsMode) + " the monitor's placement is " +
             PlacementText(now) + ", before it " + PlacementText(before);
    // The player's settings the exercise set up for itself are given back as the user had them,
    // unless the user set them meanwhile or the exercise ended by reading another title. A
    // monitor that hides in a three-beat play mode ends the exercise and then falls back to
    // playing each phrase once, at an ordinary tempo where the tempo was one of a steady flow
    // (smooth, stopping or skipping).
    const bool sameTitle = !state.exerciseBeganUnseen && !titleChosen && name.file == state.exerciseFrom;
    const bool leftThreeBeats = ThreeBeats(state.settingsPlayMode) && !ThreeBeats(name.playMode);
    const auto back = [&](const char* setting, int was_, int is, bool fellBack) {
      if (what.empty() && sameTitle && was_ != is && !fellBack && !state.setInExercise.count(setting) &&
          !setBy(SettingSetters().at(setting)))
        what = "after the exercise " + std::to_string(state.settingsMode) + " the " + setting + " is " +
               std::to_string(is) + ", before it " + std::to_string(was_);
    };
    back("repeat count", before.repeat, now.repeat, (leftThreeBeats || closesTitle) && now.repeat == 1);
    back("tempo", before.tempo, now.tempo,
         leftThreeBeats && now.tempo == 1 && (before.tempo == 3 || before.tempo == 4 || before.tempo == 6));
    if (now.volumeOff == before.volumeOff) {
      back("volume", before.waveVolume, now.waveVolume, false);
      back("CD volume", before.cdVolume, now.cdVolume, false);
    }
  } else if (Plain(name.usingMode) && name.file == state.settingsTitle && name.phrases == state.settingsPhrases) {
    ++g_figures.settingsCompared;
    const auto check = [&](const char* setting, int& held, int value, const std::vector<const char*>& names,
                           bool also) {
      if (value == held)
        return;
      if (also || setBy(names)) {
        held = value;
        return;
      }
      if (what.empty())
        what = std::string("the ") + setting + " changed from " + std::to_string(held) + " to " +
               std::to_string(value) + " by a step that does not set it";
    };
    // The search window plays its hits once each, from its opening on; the monitor's play modes
    // come with a repeat count and a tempo of their own. The sound writer's field repeats its item
    // without end while it has the keyboard and leaves a single play when the keyboard goes, to
    // whichever window takes it.
    const bool playModeSet = name.playMode != state.settingsPlayMode;
    check("repeat count", was.repeat, now.repeat, SettingSetters().at("repeat count"),
          playModeSet || name.search || state.before.line.rfind("TFrmSearch", 0) == 0 ||
              (closesTitle && now.repeat == 1));
    // The monitor's play buttons that stop after each phrase, play in three beats or list the
    // search's hits choose their tempo with them, as the launcher's playing modes and a title's
    // opening play do; the monitor's grid page keeps the tempo it found and gives it back when it
    // is left. A double-click on the grid plays its row by the play mode's own play action, which
    // sets that mode's tempo again even when the mode stays (a single click only stops); so does
    // the monitor's replay button (playing once stops after the phrase whatever tempo the main
    // window was given meanwhile), and so does a click on the monitor's text that plays the
    // phrase under it (a second click soon after the first, or any click in pinpoint mode: the walk
    // sees neither the time between its clicks nor that mode); so does an entry of the monitor's
    // item lists (its items, virtual tracks or pages, dropped down by its "▼" buttons), which plays
    // its item by the replay button's action or a play mode's own. The main window's virtual-track
    // button plays the tracks smoothly: choosing that source, there or by its entry in the main
    // window's menu, sets its tempo; so does opening from the title list's menu the title that is
    // open alone, which only chooses its play source again (its virtual tracks when it has them).
    // The monitor's picture
    // slide button asks for the slide's settings first; once they are confirmed the pictures turn
    // one phrase at a time, so it sets the tempo that stops after each phrase (whichever control
    // of the settings had the keyboard when they were confirmed).
    const std::vector<std::string> step = StepParts(opener.line);
    const bool gridPlayed = step.size() > 2 && step[0] == "TdlgMonitor" && step[1] == "dbl" &&
                            step[2].find("StringGrid1") != std::string::npos;
    // The monitor's keys Return and H (without Ctrl, Shift or Alt) run the replay button's action.
    const bool replayed = step.size() > 2 && step[0] == "TdlgMonitor" &&
                          ((step[1] == "click" && step[2].size() >= 8 &&
                            step[2].compare(step[2].size() - 8, 8, "sbReplay") == 0) ||
                           (step[1] == "key" && (step[2] == "Return" || step[2] == "h")));
    // The steps that type into the monitor's text click it first.
    const bool textPlayed = step.size() > 2 && step[0] == "TdlgMonitor" &&
                            (step[1] == "click" || step[1] == "keys" || step[1] == "type" ||
                             step[1] == "submit" || step[1] == "answer") &&
                            step[2].size() >= 9 &&
                            step[2].compare(step[2].size() - 9, 9, "/MainEdit") == 0;
    const bool slidesSet = step.size() > 2 && step[0] == "TdlgMonitor" && step[1] == "click" &&
                           step[2].size() >= 9 && step[2].compare(step[2].size() - 9, 9, "/tbSlider") == 0;
    // The main window's phrase menu plays its entry in a play mode of its own too, and so do the
    // rows of the mode menu's play sub-menus: each plays its row in its play mode, which sets that
    // mode's tempo even when the mode stays (playing once and the page play, whose row plays once
    // before the page, stop after each phrase; playing in order takes a steady flow back to an
    // ordinary tempo; the virtual tracks flow smoothly; the various plays take their own). Only
    // playing repeatedly sets no tempo.
    static const std::set<std::string> kModeMenuPlays = {
        "miOnce",           "miAuto",           "miPlayPage",        "miVTAuto",
        "miVTOnce",         "mi3BeatsPlay",     "miRepeatAfter",     "mi3StepSpeaking",
        "miShadowSpeaking", "miShadowingLight", "miTrans3BeatsPlay", "mi3BeatsReadingPlay",
        "miMuteOpen"};
    const bool listPlayed =
        EntryOfMonitorMenu(state.before.line, state.menuOpener,
                           {"/sbPlayItemList", "/sbPlayVTrackList", "/sbPlayPageList"}) ||
        EntryOfMenuOf("TForm1", state.before.line, state.menuOpener, {"/sbPlayList"}) ||
        kModeMenuPlays.count(state.before.subMenuOf) > 0;
    check("tempo", was.tempo, now.tempo, SettingSetters().at("tempo"),
          playModeSet || gridPlayed || replayed || textPlayed || listPlayed || slidesSet ||
              titleStillOpening || name.monitorMode != state.settingsMonitorMode);
    // The monitor's own sound switch takes the volume down and gives it back (its mute, the silent
    // items of a reading, and its close, which gives the sound back), on the line the title plays
    // on: an audio disc's is the CD line.
    const bool soundSwitched = now.volumeOff != was.volumeOff;
    was.volumeOff = now.volumeOff;
    check("volume", was.waveVolume, now.waveVolume, SettingSetters().at("volume"), soundSwitched);
    check("CD volume", was.cdVolume, now.cdVolume, SettingSetters().at("CD volume"), soundSwitched);
    // The monitor hiding hands its place to the main window: where the learner left it, by a
    // step on the monitor perhaps long before, becomes the placement at whatever step hides it.
    // A look that finds it hidden with its place not handed over keeps where it was last seen: an
    // exercise starting hides it, takes that place and moves it within one step, and gives the
    // place back at its end.
    const bool leftThere = LeftThere(was, now);
    if (now.monitorShown || leftThere) {
      was.monitorShown = now.monitorShown;
      std::copy(std::begin(now.monitorAt), std::end(now.monitorAt), was.monitorAt);
    }
    // The display-state dialog's two restore buttons apply the title's keys as loaded or the
    // defaults, the monitor's window state and bounds among them.
    const std::vector<const char*> placementSetters = {"Placement", "TdlgSaveCtrlState | click | Button1",
                                                       "TdlgSaveCtrlState | click | Button3"};
    // A disc chosen in the main window's disc menu reads its title anew, the open one too, and the
    // title's display keys place the monitor (where they name no place, the default one).
    const bool placedByTitle = EntryOfMenuOf("TForm1", state.before.line, state.menuOpener, {"/sbSelectDisk"}) &&
                               now.placement == now.titlePlacement;
    check("monitor's placement", was.placement, now.placement, placementSetters,
          monitorStep || leftThere || placedByTitle);
    for (int i = 0; i < 4; ++i)
      check("monitor's bounds", was.bounds[i], now.bounds[i], placementSetters,
            monitorStep || leftThere || now.placement != 3);
    state.settingsMonitorMode = name.monitorMode;
    state.settingsPlayMode = name.playMode;
    if (what.empty())
      return what;
    // What the program changed on its own stays the measure, so that it is told once.
    state.settings = now;
    return what;
  }
  if (titleChosen && !Plain(name.usingMode) &&
      (name.file != state.settingsTitle || name.phrases != state.settingsPhrases))
    state.exerciseBeganUnseen = true;
  state.settings = now;
  state.settingsLife = lives;
  state.settingsTitle = name.file;
  state.settingsPhrases = name.phrases;
  state.settingsMonitorMode = name.monitorMode;
  state.settingsPlayMode = name.playMode;
  state.settingsMode = name.usingMode;
  return what;
}

// 5: while a phrase of the open title plays in plain use, the monitor shows its texts and picture.
// The program shows a phrase in the same turn as it starts playing it, so a monitor that shows
// something else for a while during one phrase is wrong; a phrase may end (and the next begin)
// between two looks, so only a difference that lasts through one phrase counts. The texts are
// handed to the monitor as the play begins: a phrase edited while it plays (the sound writer's
// field stores its text at Enter, or as the field is left) shows its new texts from its next play
// on.
std::string MonitorShowsWhatPlays(WalkState& state)
{
  constexpr int kLastsMs = 600;
  std::string what;
  std::string differing;  // the phrase (row and start) found shown otherwise
  long long since = 0;
  const auto now = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const long long end = now() + kSettleMs;
  while (now() < end) {
    std::string key;
    Ask([&] {
      const int row = FollowedRow();
      FollowPlay(state, row, true);
      if (row < 0)
        return;
      const TPlayCardItem& c = Form1->Package->Cards.ItemRef(row);
      ++g_figures.monitorCompared;
      const PhraseTexts is = PhraseTextsOf(c);
      const PhraseTexts shown{dlgMonitor->MainText, dlgMonitor->SubText, dlgMonitor->PictureFile};
      const std::vector<PhraseTexts>& began = state.play.began;
      if (shown == is || std::find(began.begin(), began.end(), shown) != began.end())
        return;
      key = state.play.key;
      what = "phrase " + std::to_string(row) + " plays, \"" + ToUtf8(is.main) + "\" / \"" + ToUtf8(is.sub) + "\" / \"" +
             ToUtf8(is.picture) + "\", and the monitor shows \"" + ToUtf8(shown.main) + "\" / \"" +
             ToUtf8(shown.sub) + "\" / \"" + ToUtf8(shown.picture) + "\"";
    });
    if (key.empty())
      return std::string();
    if (key != differing) {
      differing = key;
      since = now();
    } else if (now() - since >= kLastsMs) {
      return what;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return what;
}

std::vector<Broken> CheckPromises(Program& program, XUser& user, WalkState& state, int step)
{
  std::vector<Broken> broken;
  const auto add = [&](const char* promise, const std::string& what) {
    if (!what.empty())
      broken.push_back({step, promise, what});
  };
  // The user's files changed by one step are told a line each: each is a broken promise of its own.
  const auto addEach = [&](const char* promise, const std::string& lines) {
    std::stringstream in(lines);
    for (std::string line; std::getline(in, line);)
      add(promise, line);
  };
  state.life = program.Lives();
  add("1 lives", ProgramLives(program, user));
  // A program that does not answer cannot be asked about its windows.
  if (!broken.empty() && broken.back().what.rfind("the program does not answer", 0) == 0)
    return broken;
  add("2 windows", WindowsInFront(user, state));
  add("3 work", NothingWrittenOutside(state));
  add("3 work", TitleEqualsFile(state));
  add("3 work", EditsKept(state));
  add("3 work", ListKept(state));
  add("3 work", LearnerFilesKept(state));
  addEach("3 work", UserFilesKept(state));
  add("4 settings", SettingsStay(state, program.Lives()));
  add("5 monitor", MonitorShowsWhatPlays(state));
  add("6 one of a kind", OneOfAKind(user));
  add("7 typed", TypedTextHeld(state.sees));
  add("8 checks",
      CheckAgrees(state.sees, state.before.line + " " + state.before.command + " " +
                                  state.boxOpener.line + " " + state.boxOpener.command));
  add("9 usable", WindowsUsable(user));
  if (std::getenv("ORVA_WALK_FIGURES") && step % 50 == 0)
    std::fprintf(stderr,
                 "figures after step %d: titles compared %d, marked modified %d, Cancel judged %d, settings "
                 "compared %d, monitor compared %d, result files looked at %d\n",
                 step, g_figures.titleCompared, g_figures.titleModified, g_figures.cancelJudged,
                 g_figures.settingsCompared, g_figures.monitorCompared, g_figures.learnerFiles);
  return broken;
}

std::string SanitizerFindings(const std::string& report)
{
  std::stringstream in(report);
  std::string line, kept;
  bool statistics = false;
  while (std::getline(in, line)) {
    // The block is framed by dashed lines: "Suppressions used:", its header and one row a rule.
    if (line.rfind("Suppressions used:", 0) == 0) {
      statistics = true;
      continue;
    }
    if (line.find_first_not_of('-') == std::string::npos) {
      if (statistics && !line.empty())
        statistics = false;
      continue;
    }
    if (statistics)
      continue;
    kept += line + "\n";
  }
  return kept.find_first_not_of(" \t\n") == std::string::npos ? std::string() : kept;
}

}  // namespace walk
