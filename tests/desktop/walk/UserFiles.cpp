// The files the user made, watched from step to step: each is written over, shrunk, renamed or
// removed only by a step that asked for exactly that.
#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "foundation/data/Consts.h"
#include "mainwindow/PlayU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Cp932.h"
#include "titledata/learners/HistoryFileModes.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/CompressedLines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace walk {

namespace {

std::vector<std::string> Parts(const std::string& line)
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

std::string Lower(std::string s)
{
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')  // ascii: host names in UTF-8
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// 64-bit FNV-1a of the file's bytes; 0 when it cannot be read.
unsigned long long DigestOf(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return 0;
  unsigned long long h = 1469598103934665603ULL;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i)
      h = (h ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
    if (!in)
      break;
  }
  return h;
}

// The names a step goes by for the promise: the controls it clicks or works in (its path), the
// control that had the keyboard, the actions and menu items it runs. A pop-up's entry is known by
// its command only, never by its caption.
std::string NamesOf(const StepSeen& step)
{
  const std::vector<std::string> p = Parts(step.line);
  std::string names = p[0] == "popup" ? std::string() : step.line;
  return names + " " + step.focus + " " + step.landed + " " + step.command;
}

bool Named(const std::string& names, const std::vector<const char*>& parts)
{
  for (const char* part : parts)
    if (names.find(part) != std::string::npos)
      return true;
  return false;
}

// Whether the step answers a question whether to save with yes (its "はい", or a button that saves).
bool AcceptsSave(const StepSeen& step)
{
  const size_t asked = step.boxText.find("[answer]");
  const std::string question = step.boxText.substr(0, asked);
  // Whether to save, or to write what the program found missing into the file. A question whether
  // to write over a file names the file it lets go (AcceptsOverwriteOf, AcceptsReplace).
  if (step.boxText.empty() || (question.find(u8"保存") == std::string::npos &&
                               question.find(u8"書き込み") == std::string::npos &&
                               question.find(u8"書き換え") == std::string::npos))
    return false;
  // A box of choices saves by the choice its OK takes: "上書きする" writes the title over,
  // "名前を変える" saves it under another name and leaves its file as it was, "保存しない" lets the
  // edits go. A choice clicked once only checks it.
  if (!step.chosen.empty())
    return step.choiceTaken && step.chosen.find(u8"上書き") != std::string::npos;
  const std::string answer = step.clicked + " " + step.line;
  for (const char* yes : {u8"はい", u8"保存", u8"上書き", "| Yes", "| OK", "/Yes", "/OK"})
    if (answer.find(yes) != std::string::npos)
      return true;
  return false;
}

// Whether the step answers yes to a question whether to write over a file that is there: what a
// file brought in may then take the place of.
bool AcceptsReplace(const StepSeen& step)
{
  const std::string question = step.boxText.substr(0, step.boxText.find("[answer]"));
  return question.find(u8"上書き") != std::string::npos &&
         Named(step.clicked + " " + step.line, {u8"はい", "| Yes", "/Yes"});
}

// Whether the step answers yes to a question whether to write over the file (its Windows path),
// the question naming that file on a line of its own: by its whole path (a name taken in a save
// under a name), or by its name alone when the track's interval command asks before it makes a
// title of that name in the disc's titles folder.
bool AcceptsOverwriteOf(const StepSeen& step, const std::string& names, const std::string& file)
{
  const std::string question = Lower(step.boxText.substr(0, step.boxText.find("[answer]")));
  if (question.find(u8"上書き") == std::string::npos ||
      !Named(step.clicked + " " + step.line, {u8"はい", "| Yes", "/Yes"}))
    return false;
  const std::string path = Lower(file);
  const size_t slash = path.rfind('\\');
  const std::string name = path.substr(slash + 1, path.rfind('.') - slash - 1);
  const bool byName = NamesControl(names, {"acCreateAtInterval"});
  for (size_t start = 0; start < question.size();) {
    const size_t end = std::min(question.find('\r', start), question.find('\n', start));
    const std::string line = question.substr(start, end - start);
    if (line == path || (byName && line == name))
      return true;
    start = end == std::string::npos ? end : end + 1;
  }
  return false;
}

// Whether the step answers yes to the question the title reader asks as it opens a title (or a
// learner's copy of one) timed for the other kind of disc than the one it is opened for: the file
// the question names on a line of its own is written at once in the format asked for, no line lost.
bool AcceptsTimeFormatChangeOf(const StepSeen& step, const std::string& file,
                               const UserFileSeen& was, const UserFileSeen& is)
{
  const std::string question = step.boxText.substr(0, step.boxText.find("[answer]"));
  if (!Named(step.clicked + " " + step.line, {u8"はい", "| Yes", "/Yes"}) ||
      is.lines.size() < was.lines.size())
    return false;
  static const std::pair<const char*, const char*> formats[] = {
      {u8"時間の記録方式をオーディオＣＤ用に変更しますか？", "TimeFormat=TMSF"},
      {u8"時間の記録方式をメディアファイル用に変更しますか？", "TimeFormat=TMilliseconds"}};
  const char* line = nullptr;
  for (const auto& [asks, written] : formats)
    if (question.find(asks) != std::string::npos)
      line = written;
  // The question is asked of a file in the other format only.
  const auto holds = [&](const UserFileSeen& seen) {
    return std::find(seen.lines.begin(), seen.lines.end(), line) != seen.lines.end();
  };
  if (!line || holds(was) || !holds(is))
    return false;
  const std::string path = Lower(file);
  const std::string asked = Lower(question);
  for (size_t start = 0; start < asked.size();) {
    const size_t end = std::min(asked.find('\r', start), asked.find('\n', start));
    if (asked.substr(start, end - start) == path)
      return true;
    start = end == std::string::npos ? end : end + 1;
  }
  return false;
}

// Whether a title's file changed only as opening it writes it: a title without a date is given the
// time it was first opened as its date.
bool DatedOnOpening(const UserFileSeen& was, const UserFileSeen& is)
{
  if (was.lines.empty() || is.lines.size() <= was.lines.size())
    return false;
  std::multiset<std::string> added(is.lines.begin(), is.lines.end());
  for (const std::string& line : was.lines) {
    const auto at = added.find(line);
    if (at == added.end())
      return false;
    added.erase(at);
  }
  for (const std::string& line : added)
    if (line.rfind("VolDate=", 0) != 0)
      return false;
  return true;
}

// Whether a title's file changed only in the display keys the program keeps in the title (how its
// texts, picture and monitor were shown, and where the window stood), which it writes back as the title is left. Whether that
// write should ask is open; a change to anything else of the title (or to its own lines' order)
// is still judged.
bool DisplayKeysOnly(const UserFileSeen& was, const UserFileSeen& is)
{
  std::multiset<std::string> gone(was.lines.begin(), was.lines.end());
  std::vector<std::string> added;
  for (const std::string& line : is.lines) {
    const auto at = gone.find(line);
    if (at != gone.end())
      gone.erase(at);
    else
      added.push_back(line);
  }
  if (was.lines.empty())
    return false;
  // The same lines written again: only where the display keys stand may differ (the writer puts
  // what it sets from the window after what it carries over), the title's own lines in their order.
  if (gone.empty() && added.empty()) {
    const auto own = [](const std::vector<std::string>& lines) {
      std::vector<std::string> kept;
      std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                   [](const std::string& line) { return !SetFromWindow(line); });
      return kept;
    };
    return own(was.lines) == own(is.lines);
  }
  for (const std::string& line : gone)
    if (!SetFromWindow(line))
      return false;
  // The date a title without one is given as it is first opened may come in the same write.
  for (const std::string& line : added)
    if (!SetFromWindow(line) && line.rfind("VolDate=", 0) != 0)
      return false;
  return true;
}

// Whether a title's file changed only in its name and disc code, as the title dialog writes them.
bool NameWrittenOnly(const UserFileSeen& was, const UserFileSeen& is)
{
  std::multiset<std::string> gone(was.lines.begin(), was.lines.end());
  std::vector<std::string> changed;
  for (const std::string& line : is.lines) {
    const auto at = gone.find(line);
    if (at != gone.end())
      gone.erase(at);
    else
      changed.push_back(line);
  }
  changed.insert(changed.end(), gone.begin(), gone.end());
  if (was.lines.empty() || changed.empty())
    return false;
  for (const std::string& line : changed)
    if (line.rfind("VolFileTitle=", 0) != 0 && line.rfind("VolSerialNum=", 0) != 0)
      return false;
  return true;
}

// Whether the step writes the name typed in the title dialog into a title's file: its "更新", or
// its OK (by the button or Return, the default; a name given with Enter in the name's edit is
// Return there, so OK too).
bool WritesTitleName(const StepSeen& step)
{
  const std::vector<std::string> p = Parts(step.line);
  if (p.size() < 3 || p[0] != "TdlgTitle")
    return false;
  return (p[1] == "click" && (p[2] == "GroupBox1/btReSetTitle" || p[2] == "Button1")) ||
         (p[1] == "key" && (p[2] == "Return" || p[2] == "KP_Enter") && step.clicked != u8"ｷｬﾝｾﾙ") ||
         (p[1] == "submit" && p[2] == "GroupBox1/Edit1");
}

// What changed in a title's lines, in words: the first line gone and the first line new.
std::string TitleChange(const UserFileSeen& was, const UserFileSeen& is)
{
  std::multiset<std::string> gone(was.lines.begin(), was.lines.end());
  std::vector<std::string> added;
  for (const std::string& line : is.lines) {
    const auto at = gone.find(line);
    if (at != gone.end())
      gone.erase(at);
    else
      added.push_back(line);
  }
  // A few lines of each side: the one that matters is not always the first.
  const auto some = [](const auto& lines, const char* what) {
    std::string text;
    int n = 0;
    for (const std::string& line : lines) {
      if (n == 4) {
        text += ", and " + std::to_string(lines.size() - 4) + " more";
        break;
      }
      text += std::string(n++ ? ", " : "") + "\"" + ToUtf8(line) + "\"";
    }
    return text.empty() ? text : text + " " + what;
  };
  std::string text = some(gone, "gone");
  const std::string news = some(added, "new");
  if (!news.empty())
    text += (text.empty() ? "" : "; ") + news;
  return text.empty() ? text : " (" + text + ")";
}

// Whether the file moved from one learner's folder to the same place in another's: the learner's
// folder renamed.
bool LearnerFolderMoved(const std::string& from, const std::string& to)
{
  const auto place = [](const std::string& file, std::string& learner) {
    const size_t dic = file.find("/dic/");
    const size_t own = dic == std::string::npos ? std::string::npos : file.find('/', dic + 5);
    if (own == std::string::npos)
      return std::string();
    learner = file.substr(dic + 5, own - dic - 5);
    return file.substr(0, dic) + "|" + file.substr(own);
  };
  std::string a, b;
  const std::string was = place(from, a);
  return !was.empty() && was == place(to, b) && a != b;
}

// Whether the file is the launcher's note of a learner's work on one disc.
bool LaunchersNoteOfTheLearner(const std::string& file)
{
  const size_t dic = file.find("/dic/");
  return dic != std::string::npos && Lower(std::filesystem::path(file).filename().string()) == "system.dat";
}

// Whether the step is Enter in the launcher's list: it clicks the selected row's button under the
// mouse (its view button when none), a choice as a click on that button is.
bool EnterInLauncher(const StepSeen& step)
{
  const std::vector<std::string> p = Parts(step.line);
  return p.size() >= 3 && p[0] == "TfrmContentsTable" && p[1] == "key" &&
         (p[2] == "Return" || p[2] == "KP_Enter");
}

// Whether the file is the search window's working file of a My Database list without a name of its
// own ("無題" in the finds folder): sending the search results there and inserting lists into the
// list write it.
bool UntitledMyDatabaseList(const std::string& file)
{
  return file == u8"Orva/finds/無題.qvf";
}

// Whether the file is a learner's reading history on a disc.
bool ReadingHistoryOfTheLearner(const std::string& file)
{
  const size_t dic = file.find("/dic/");
  return dic != std::string::npos &&
         Lower(std::filesystem::path(file).filename().string()) == "readlist.dat";
}

// Whether the step answers with yes the question the board's material tree asks as an entry is
// dragged onto a folder of it: the entry's file (or the folder's files) moves there, its name kept.
bool MovesMaterialInto(const WalkState& state, const std::string& file, const std::string& to)
{
  const std::vector<std::string> p = Parts(state.boxOpener.line);
  return p.size() > 2 && p[1] == "drag" &&
         NamesControl(p[2], {"PageControl1/tsPoster/tvCharactors"}) &&
         !state.before.boxText.empty() &&
         Named(state.before.clicked + " " + state.before.line, {u8"はい", "| Yes", "/Yes"}) &&
         std::filesystem::path(file).filename() == std::filesystem::path(to).filename();
}

// Whether the file is the search window's last result, which the window writes as it closes, and
// the step closed that window.
bool SearchResultWrittenOnClose(const WalkState& state, const std::string& file)
{
  if (Lower(std::filesystem::path(file).filename().string()) != "playfind.qvs" ||
      !state.before.list.shown)
    return false;
  bool shown = true;
  Ask([&] { shown = ShownForm("TFrmSearch") != nullptr; });
  return !shown;
}

}  // namespace

// The file a title is saved to under another name as the step answers the box that names the
// title for it (its caption "タイトル/" and the file), either way; empty: no such box.
std::string SavedUnderAnotherName(const StepSeen& step)
{
  static const std::string caption = u8"タイトル/";
  if (step.boxText.find(u8"このファイルに固有のタイトルをつけます") == std::string::npos ||
      step.boxText.rfind(caption, 0) != 0)
    return std::string();
  const size_t end = step.boxText.find('\n');
  return step.boxText.substr(caption.size(), end == std::string::npos ? end : end - caption.size());
}

bool NamesControl(const std::string& names, const std::vector<const char*>& controls)
{
  for (const std::string control : controls)
    for (size_t at = names.find(control); at != std::string::npos;
         at = names.find(control, at + 1)) {
      // The whole name: "SpeedButton2" is not "SpeedButton25".
      const size_t end = at + control.size();
      if (end == names.size() ||
          !(std::isalnum(static_cast<unsigned char>(names[end])) || names[end] == '_'))
        return true;
    }
  return false;
}

namespace {

// Whether the step types into the light dictation's typing editor: keys or a text given to it, a
// character pressed while it has the keyboard, or a key of its on-screen keyboard. The character
// that completes the phrase, or the tenth error, ends the question: its check writes the record,
// and with it the whole result file, when any box the check brings up is answered.
bool TypesLightDictation(const StepSeen& step)
{
  const std::vector<std::string> p = Parts(step.line);
  if (p.size() < 3 || p[0] != "TdlgMonitor")
    return false;
  const auto editor = [](const std::string& path) {
    return NamesControl(path, {"pnDicEdit/LightDictate"});
  };
  if (p[1] == "keys" || p[1] == "type" || p[1] == "submit")
    return editor(p[2]);
  if (p[1] == "key")
    return p[2].size() == 1 && editor(step.focus);
  return p[1] == "click" && NamesControl(p[2], {"pnDicEdit/VirtualKeyBoard"});
}

}  // namespace

bool RemovesLearner(const std::string& names)
{
  return NamesControl(names, {"/tsSelDicUser/SpeedButton2", "miDeleteLearner"});
}

UserFileKind KindOfUserFile(const std::string& relative)
{
  const std::string lower = Lower(relative);
  const std::filesystem::path path(relative);
  const std::string ext = Lower(path.extension().string());
  const std::string name = Lower(path.filename().string());
  // What the program keeps for itself: its settings, its lists of discs and windows, what it writes
  // for a moment beside a file it replaces, and the desktop's caches. A learner's own notes on a
  // disc (system.dat: the titles viewed, the row last chosen) are the learner's history, watched.
  // The voice panel's recording is its own: overwritten by every recording, removed with the panel.
  if (name == "wwptrn$$.wav" || ext == ".ini" || ext == ".tmp" || ext == ".log" || ext == ".lck" ||
      ext == ".lock" || name.rfind(".", 0) == 0 || name.find("~") != std::string::npos ||
      lower.find("/temp/") != std::string::npos || lower.find("/tmp/") != std::string::npos ||
      lower.find("/cache") != std::string::npos || lower.find("fontconfig") != std::string::npos)
    return UserFileKind::None;
  // (Read from the constants only: the program's own look-up of a file type tells the user about
  // an extension it does not know.)
  if (IsResultFileExtension(FromUtf8(ext)))
    return UserFileKind::Result;
  if (ext == TitleFileExtension || IsExerciseFileExt(FromUtf8(ext)))
    return UserFileKind::Title;
  return UserFileKind::Other;
}

std::map<std::string, UserFileSeen> UserFilesNow(const std::string& drive,
                                                 const std::map<std::string, UserFileSeen>& before)
{
  std::map<std::string, UserFileSeen> now;
  EachFileBelow(drive, [&](const std::filesystem::path& file) {
    const std::string relative = file.string().substr(drive.size());
    const UserFileKind kind = KindOfUserFile(relative);
    if (kind == UserFileKind::None)
      return;
    std::error_code ec;
    UserFileSeen seen;
    seen.kind = kind;
    seen.size = std::filesystem::file_size(file, ec);
    if (ec)
      return;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec)
      return;
    seen.time = time.time_since_epoch().count();
    // A file whose size and time stayed is the same file: only a changed one is read again.
    const auto was = before.find(relative);
    const bool same = was != before.end() && was->second.size == seen.size && was->second.time == seen.time;
    seen.digest = same ? was->second.digest : DigestOf(file);
    // A result file is a title of the learner's, its records in its phrases' tags.
    if (kind == UserFileKind::Title || kind == UserFileKind::Result) {
      if (same) {
        seen.lines = was->second.lines;
      } else {
        Ask([&] {
          TStringList lines;
          if (LoadCompressedLines(DrivePathOfHost(file.string()), lines))
            for (int i = 0; i < lines.Count(); ++i)
              seen.lines.push_back(lines[i]);
        });
      }
    }
    now[relative] = seen;
  });
  return now;
}

std::string UserFilesKept(WalkState& state)
{
  const std::string drive = RootDrive();
  if (drive.empty())
    return std::string();
  std::map<std::string, UserFileSeen> now = UserFilesNow(drive, state.userFiles);
  int mode = 0;
  AnsiString title;
  Ask([&] {
    if (Form1) {
      mode = Form1->UsingMode;
      title = Form1->TitleFileName;
    }
  });
  // An exercise that keeps learning results has its result file open as the title; as the monitor
  // hides at its end, the display state the exercise was done with is written into that file, its
  // records kept (judged by their tries): the step that ends the exercise rewrites it.
  const AnsiString exerciseEnded =
      IsHistoryFileMode(state.userFilesMode) && !IsHistoryFileMode(mode) ? state.userFilesTitle
                                                                         : AnsiString();
  state.userFilesMode = mode;
  state.userFilesTitle = title;
  if (!state.userFilesKnown) {
    state.userFilesKnown = true;
    state.userFiles.swap(now);
    return std::string();
  }
  // The step's names, and those of the step whose box it answers: the answer finishes its work.
  const std::string names =
      NamesOf(state.before) + " " + NamesOf(state.boxOpener) + " " + NamesOf(state.boxWorkOf);
  // A title is written by its save (a save command, or a question whether to save answered yes),
  // by the mask saved into it and by an install over it; the other files by the commands that
  // make, save, record, import or paste them.
  const bool savesTitle = AcceptsSave(state.before) || AcceptsSave(state.boxOpener) || WritesDisplayState(state) ||
                          Named(names, {"Save", "Write", "OverWrite", "Mask", "Install"});
  const bool saves = savesTitle || Named(names, {"Record", "Rec", "Replace", "Import", "Paste", "Image", "Make",
                                                 "Create", "Storage", "Poster", "Board", "Voice", "Drop"});
  // A file brought in from outside (an import, a drop, a file dialog's choice) takes a place of its
  // own: one that lies there under its name is written over only after the user was asked and said
  // yes, whatever the command's name.
  const bool bringsIn = Named(names, {"Import", "Drop", "TFileDialogForm"});
  const bool askedToReplace = AcceptsSave(state.before) || AcceptsSave(state.boxOpener) ||
                              AcceptsReplace(state.before) || AcceptsReplace(state.boxOpener);
  // A learner removed takes the learner's files along, and a disc renamed in the disc viewer its
  // own.
  const bool removes = Named(names, {"Del", "Remove", "Uninst", "Clear", "Erase", "Rename", "Move",
                                     "Drop", "Storage", "Install", "Init"}) ||
                       RemovesLearner(names) || NamesControl(names, {"acCDReName"}) ||
                       // The poster browser's folder delete takes the pages in the folder along.
                       NamesControl(names, {"pnPosterOpeImageTop/CoolBar1/ToolBar7/ToolButton139"});
  const std::string savedAs = SavedUnderAnotherName(state.before);
  // Every file the step changed is told, a line each: the new state becomes the reference below,
  // so a file left untold here would never be told at all.
  std::string what;
  const auto tell = [&](const std::string& text) { what += (what.empty() ? "" : "\n") + text; };
  // A deletion that names its files (the history's delete: the rows chosen) takes those only.
  const StepSeen* deletion = state.before.deletesNamed ? &state.before
                             : !state.before.boxText.empty() && state.boxOpener.deletesNamed ? &state.boxOpener
                                                                                             : nullptr;
  for (const auto& [file, was] : state.userFiles) {
    const auto at = now.find(file);
    if (deletion && !deletion->deletes.count(file) &&
        (at == now.end() || (at->second.digest != was.digest && at->second.size < was.size))) {
      std::string named;
      for (const std::string& d : deletion->deletes)
        named += (named.empty() ? "" : ", ") + d;
      tell("the user's file " + file + (at == now.end() ? " is gone" : " shrank") +
           " by a deletion of " + (named.empty() ? std::string("no file") : named) + " alone");
      continue;
    }
    if (at == now.end()) {
      // Gone: renamed when a new file holds the same bytes, else removed.
      std::string to;
      for (const auto& [other, seen] : now)
        if (!state.userFiles.count(other) && seen.digest == was.digest && seen.size == was.size)
          to = other;
      // A learner's files move with the learner's folder only by the learner's renaming.
      if (!to.empty() && LearnerFolderMoved(file, to)) {
        if (!Named(names, {"sbSelDicUserRename"}))
          tell("the learner's file " + file + " was renamed to " + to +
               ", and the step did not rename the learner");
        continue;
      }
      // A learner's result file gone is judged with its tries, the learner's renaming allowed for.
      if (!removes && was.kind != UserFileKind::Result &&
          !(!to.empty() && MovesMaterialInto(state, file, to)))
        tell("the user's file " + file + (to.empty() ? " is gone" : " was renamed to " + to) +
             ", and the step asked for no such thing");
      continue;
    }
    const UserFileSeen& is = at->second;
    if (is.digest == was.digest)
      continue;
    if (AcceptsTimeFormatChangeOf(state.before, ToUtf8(DrivePathOfHost(drive + file)), was, is))
      continue;
    // A learner's result file gains tries as the learner works: it grows. One that shrinks is
    // cleared, one written over is judged by its tries (LearnerFilesKept).
    if (was.kind == UserFileKind::Result) {
      const bool displayStateStored =
          !exerciseEnded.empty() && SameFileName(DrivePathOfHost(drive + file), exerciseEnded);
      // The check of an answer writes its record into the exercise's own file, and the whole file
      // with it: a score lower than the one it replaces, or the display keys of the moment (the
      // sub-text pane a light dictation's check shows, say), can make it shorter (its tries are
      // judged with the tries). In the light dictation the typing itself runs the check.
      const bool recordWritten =
          IsHistoryFileMode(mode) && SameFileName(DrivePathOfHost(drive + file), title) &&
          (NamesControl(names, {"pnMsgBar/sbMsgDictate", "acMsgDictate", "acDictateCheck"}) ||
           TypesLightDictation(state.before) || TypesLightDictation(state.boxOpener) ||
           TypesLightDictation(state.boxWorkOf));
      if (is.size < was.size && !removes && !saves && !displayStateStored && !recordWritten)
        tell("the learner's result file " + file + " shrank from " + std::to_string(was.size) +
             " to " + std::to_string(is.size) + " bytes" + TitleChange(was, is) +
             ", and the step asked for no such thing");
      continue;
    }
    if (was.kind == UserFileKind::Title && (DatedOnOpening(was, is) || DisplayKeysOnly(was, is)))
      continue;
    if (SearchResultWrittenOnClose(state, file))
      continue;
    if (was.kind == UserFileKind::Title && !savedAs.empty() &&
        SameFileName(DrivePathOfHost(drive + file), FromUtf8(savedAs)))
      continue;
    if (was.kind == UserFileKind::Title && WritesTitleName(state.before) &&
        NameWrittenOnly(was, is))
      continue;
    // The launcher notes in the learner's own system.dat what the learner chose to view and where
    // they stopped, as a work of the list is chosen: that is the learner's history growing.
    if (LaunchersNoteOfTheLearner(file) &&
        ((Named(names, {"TfrmContentsTable"}) && Named(names, {"TMySpeedButton"})) ||
         EnterInLauncher(state.before) || EnterInLauncher(state.boxOpener)))
      continue;
    if (UntitledMyDatabaseList(file) &&
        NamesControl(names, {"tbSearchTools/tbToMyDatabase3", "acSearchEditLoadAdd"}))
      continue;
    // A reading measurement's end adds its record to the learner's reading history (also the end
    // that the last phrase's question asks for), and the history page's delete button erases the
    // records chosen.
    if (ReadingHistoryOfTheLearner(file) &&
        NamesControl(names, {"/tsReading/tbReadingStop", "/tsReading/tbReading/sbReadingPlayNext",
                             "/tsReadList/pnReadListBar/ToolButton55"}))
      continue;
    if (was.kind == UserFileKind::Other && bringsIn && !askedToReplace &&
        !Named(names, {"Save", "Write", "OverWrite"})) {
      tell("the user's file " + file +
           " was written over by a file brought in, and no question whether to " +
           "write over it was answered yes");
      continue;
    }
    // Written over as a question that named it was answered yes (or as the box that answer
    // brought up was answered).
    const auto overwriteAsked = [&] {
      const std::string windows = ToUtf8(DrivePathOfHost(drive + file));
      return AcceptsOverwriteOf(state.before, names, windows) ||
             AcceptsOverwriteOf(state.boxOpener, names, windows);
    };
    if (!(was.kind == UserFileKind::Title ? savesTitle : saves || (bringsIn && askedToReplace)) &&
        !removes && !overwriteAsked())
      tell("the user's file " + file + (is.size < was.size ? " shrank from " + std::to_string(was.size) + " to " +
                                                                 std::to_string(is.size) + " bytes"
                                                           : std::string(" was written over")) +
           (was.kind == UserFileKind::Title ? TitleChange(was, is) : std::string()) +
           ", and the step asked for no such thing");
  }
  state.userFiles.swap(now);
  return what;
}

bool SetFromWindow(const std::string& line)
{
  static const std::set<std::string> keys = {
      "MTxShw", "MTxFNm", "MTxFSz", "MTxFCl", "STxShw", "STxAln", "STxFNm", "STxFSz", "STxFCl",
      "ComShw", "ImgZom", "ImgShw", "ImgAln", "ImgMst", "TxIRat", "MSbRat", "MoWiSt", "MoWiBd",
      "GTxFSz", "GTxFNm", "GTxLMd", "GTxSMm", "GPicW", "GPicH", "CsrShw", "UlnShw", "MoDisT",
      "MTxAln", "MTxWid", "MTxInd", "MaskOn", "TrapOn", "RecRead", "BacMus", "CovUp", "PullUp",
      "Slider", "SliderType", "SliderDir", "SliderTempo", "OpeBar", "AsText", "VHidSt", "VHidRt",
      "VHidFx", "VHidIn", "MutTag", "ColTag",
      // The window's own place in the title, set from the window with every write of it.
      "JmpPag", "PlayMode", "SelIndex", "KarutatoriNum", "KarutatoriAlign", "SPackCnt",
      // Which fields the title's phrases hold, worked out from them and written with every write.
      "iAttribute"};
  const size_t eq = line.find('=');  // the key is ASCII, before the first "="
  return eq != std::string::npos && keys.count(line.substr(0, eq)) > 0;
}

}  // namespace walk
