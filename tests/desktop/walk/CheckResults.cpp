// A check's result agrees with itself: in an exercise that keeps a learner's result file the
// walker types answers (the phrase itself, read off the monitor, a wrong one, and the phrase with a
// slip mended) and checks them; after every step the score shown, the record written to the
// result file and its try counts are read and compared.
#include "UserSees.h"

#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "foundation/controls/NewEdit.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/exercises/CheckScores.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>

#include <cstdlib>
#include <initializer_list>

namespace walk {

namespace checkresults {

// The modes whose answer is built from word buttons: the answer's box takes no key.
bool WordButtonMode(int mode) { return InModes(mode, {{6, 6}, {16, 20}, {23, 23}, {38, 40}, {50, 51}}); }

// An answer box that holds no answer: empty, the prompt to write, or a blank still to fill.
bool Unanswered(const std::string& answer)
{
  std::string trimmed;
  for (const char c : answer)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\t')
      trimmed += c;
  return trimmed.empty() || answer == "Write Down Here!" || answer == u8"ここに書き込みましょう" ||
         answer.find("_____") != std::string::npos;
}

// The word-order exercises check the answer as it stands when the learner asks for the check:
// blanks still to fill score as words missing (no word taken scores 0), and in 38, 39 and 51 even
// an empty box is scored.
bool CheckedAsItStands(int mode, const std::string& answer)
{
  if (!InModes(mode, {{6, 6}, {38, 40}, {51, 51}}))
    return false;
  return InModes(mode, {{38, 39}, {51, 51}}) ||
         answer.find_first_not_of(" \r\n\t") != std::string::npos;
}

// The score a label shows, as a number (-1: none shown).
int ShownScore(const std::string& shown)
{
  if (shown == "Perfect!!")
    return 100;
  if (shown.empty() || shown[0] < '0' || shown[0] > '9')
    return -1;
  return std::atoi(shown.c_str());
}

// The records of every list of phrases the result file keeps, one after the other.
bool ReadRecords(const AnsiString& file, int usingMode, std::vector<int>& tries, std::vector<int>& scores)
{
  TPlayPackage p;
  if (Form1 && Form1->Package)
    p.Player = Form1->Package->Player;
  if (!FileExists(file) || !p.LoadFromFile(file, false, 0))
    return false;
  for (TPlayCards* list : std::initializer_list<TPlayCards*>{&p.Cards, &p.VirtualTracks, &p.KHSCards, &p.KHGCards})
    for (int i = 0; i < list->Count(); ++i) {
      TDictationRecord record;
      ReadDictationRecord(list->Item(i).DataText, static_cast<TUsingMode>(usingMode), record);
      tries.push_back(record.TryCount);
      scores.push_back(record.Score);
    }
  return true;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace checkresults

ExerciseSeen ReadExercise()
{
  using namespace checkresults;
  ExerciseSeen e;
  Ask([&] {
    if (!Form1 || !dlgMonitor || !dlgMonitor->Visible() || !IsExerciseUsingMode(Form1->UsingMode) ||
        Form1->LearningRecordFile.empty())
      return;
    e.on = true;
    e.usingMode = Form1->UsingMode;
    e.monitorMode = dlgMonitor->MonitorMode;
    e.recordFile = Form1->LearningRecordFile;
    e.reference = ToUtf8(dlgMonitor->MainText);
    e.answer = dlgMonitor->AnswerEdit ? ToUtf8(dlgMonitor->AnswerEdit->Text()) : std::string();
    e.shown = dlgMonitor->lbPerfect ? ToUtf8(dlgMonitor->lbPerfect->Caption()) : std::string();
    e.checkOffered = dlgMonitor->acMsgDictate && dlgMonitor->acMsgDictate->Visible() &&
                     dlgMonitor->acMsgDictate->Enabled();
    e.notice = dlgMonitor->lbDicRecord && dlgMonitor->lbDicRecord->Visible()
                   ? ToUtf8(dlgMonitor->lbDicRecord->Caption())
                   : std::string();
    e.fileRead = ReadRecords(Form1->LearningRecordFile, e.usingMode, e.tries, e.scores);
  });
  return e;
}

bool AnswerTyped()
{
  using namespace checkresults;
  if (!Form1 || !dlgMonitor || !dlgMonitor->Visible() || !IsExerciseUsingMode(Form1->UsingMode))
    return false;
  const int mode = dlgMonitor->MonitorMode;
  TCustomEdit* box = dlgMonitor->AnswerEdit;
  return IsWrittenMonitorMode(mode) && !IsLightMonitorModeOf(mode) && !WordButtonMode(mode) && box &&
         !box->ReadOnly() && box->Showing() && box->Enabled() && dlgMonitor->pcTopMonitor &&
         dlgMonitor->pcTopMonitor->ActivePage() == dlgMonitor->tsDictate && !dlgMonitor->MainText.empty();
}

std::vector<std::string> AnswerKeys(const std::string& phrase, int kind, bool* exact)
{
  // A phrase of several lines is answered on one line, which is then not the phrase exactly.
  std::string line;
  bool breaks = false;
  for (const char c : phrase) {
    if (c == '\r' || c == '\n') {
      breaks = true;
      if (!line.empty() && line.back() != ' ')
        line += ' ';
      continue;
    }
    line += c;
  }
  *exact = !breaks && !line.empty() && kind != 1;
  switch (kind) {
  case 1: return {"text:zzz qqq"};
  case 2: return {"text:" + line + "k", "BackSpace"};
  case 3: return {"text:q" + line, "Control_L+Home", "Delete"};
  default: return {"text:" + line};
  }
}

namespace checkresults {

// The answer the keys leave in an empty box.
std::string AnswerOf(const std::vector<std::string>& keys)
{
  const std::u16string text = AfterKeys(BoxText(), keys).text;
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

}  // namespace checkresults

void AnswerInto(XUser& user, UserSeesState& state, const std::string& form, const std::string& path, int x, int y,
                int kind)
{
  std::string phrase;
  Ask([&] {
    if (AnswerTyped())
      phrase = ToUtf8(dlgMonitor->MainText);
  });
  if (phrase.empty())
    return;
  bool exact = false;
  const std::vector<std::string> keys = AnswerKeys(phrase, kind, &exact);
  TypeKeysInto(user, state, form, path, x, y, keys);
  // The answer reaches the box before the key that checks it.
  OnProgram([] {}, 20000);
  // Shift+Enter checks while the check is offered; else, with the step offered, it steps.
  Ask([&] {
    state.typed.steppedOn = dlgMonitor && dlgMonitor->acMsgStep && dlgMonitor->acMsgStep->Visible() &&
                            !(dlgMonitor->acMsgDictate && dlgMonitor->acMsgDictate->Visible());
  });
  user.Key("Return", {"Shift_L"});
  state.answered.answered = true;
  state.answered.exact = exact;
  state.answered.text = checkresults::AnswerOf(keys);
}

void NoteBeforeStep(UserSeesState& state, const std::string&)
{
  state.answered = AnsweredSeen();
  state.exercise = ReadExercise();
}

std::string CheckAgrees(UserSeesState& state, const std::string& names)
{
  using namespace checkresults;
  const ExerciseSeen& was = state.exercise;
  const AnsweredSeen answered = state.answered;
  if (!was.on || !was.fileRead)
    return std::string();
  // A check writes the result file in its own turn; the look waits for its record to come.
  ExerciseSeen now;
  int added = 0;
  std::vector<size_t> tried;
  const auto look = [&] {
    now = ReadExercise();
    added = 0;
    tried.clear();
    if (!now.on || !now.fileRead || now.recordFile != was.recordFile || now.tries.size() != was.tries.size())
      return false;
    for (size_t i = 0; i < now.tries.size(); ++i) {
      const int more = std::max(0, now.tries[i]) - std::max(0, was.tries[i]);
      if (more > 0) {
        added += more;
        tried.push_back(i);
      }
    }
    return true;
  };
  if (!look())
    return std::string();
  const bool sameQuestion = now.reference == was.reference;
  const bool shownAnew = !now.shown.empty() && now.shown != was.shown;
  if (answered.answered && added == 0 && !shownAnew && now.notice.empty())
    XUser::WaitFor([&] { return look() && (added > 0 || (!now.shown.empty() && now.shown != was.shown)); }, 3000);
  if (!now.on || now.recordFile != was.recordFile || now.tries.size() != was.tries.size())
    return std::string();
  const std::string where = "(exercise " + std::to_string(now.usingMode) + ", monitor mode " +
                            std::to_string(now.monitorMode) + ", phrase " + Quoted(was.reference) + ")";
  if (added > 1)
    return "one step recorded " + std::to_string(added) + " tries in the learner's result file " + where +
           ": one check, one try";
  const bool written = IsWrittenMonitorMode(now.monitorMode) && !IsLightMonitorModeOf(now.monitorMode);
  const bool checkAsked =
      NamesControl(names, {"pnMsgBar/sbMsgDictate", "acMsgDictate", "acDictateCheck"});
  if (added == 1 && written && sameQuestion && Unanswered(now.answer) &&
      !(checkAsked && CheckedAsItStands(now.monitorMode, now.answer)))
    return "a try was recorded for a question not answered: the answer's box holds " + Quoted(now.answer) + " " +
           where;
  const int score = ShownScore(now.shown);
  const bool checked = added == 1 || (!now.shown.empty() && now.shown != was.shown);
  if (answered.answered && answered.exact && checked && sameQuestion && score != 100)
    return "the answer " + Quoted(answered.text) + ", the phrase exactly, scores " + Quoted(now.shown) + " " + where;
  // The dictation records the score it shows.
  if (added == 1 && (now.monitorMode == 4 || now.monitorMode == 5) && now.notice.empty() && score >= 0 &&
      now.scores[tried.front()] != score)
    return "the check shows " + Quoted(now.shown) + " and records " + std::to_string(now.scores[tried.front()]) +
           " in the learner's result file " + where;
  const std::string checkedAnswer = answered.answered ? answered.text : was.answer;
  if (written && sameQuestion && now.checkOffered && now.answer == checkedAnswer && !Unanswered(now.answer) &&
      (added == 1 || checked))
    return "the answer " + Quoted(now.answer) + " was checked and is offered for checking again " + where;
  if (answered.answered && !checked && was.reference == now.reference && now.checkOffered &&
      now.answer == answered.text && now.notice.empty())
    return "Shift+Enter did not check the answer " + Quoted(now.answer) + " " + where;
  return std::string();
}

}  // namespace walk
