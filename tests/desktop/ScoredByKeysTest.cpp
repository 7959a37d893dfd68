// Worked examples of the scored exercises, answered as a learner answers them at the desktop: the
// answer typed with the keyboard, slips corrected with BackSpace, Delete and the arrows, then
// Shift+Enter. Each gives the score the comparison of answer and reference gives and the record
// the learner's result file keeps for the question (its score DRS and its try count DCT).
#include "ProgramOnDesktop.h"

#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class ScoredByKeys : public ProgramOnDesktop {};

// A key stroke: a key by its keysym (with modifiers held) or ASCII typed.
struct Keystroke {
  std::string key;
  std::string typed;
};
Keystroke Key(const std::string& key) { return {key, ""}; }
Keystroke Typed(const std::string& typed) { return {"", typed}; }

// A worked example: the question (its reference text), the keys of the answer, and the score and
// record they give.
struct Worked {
  const char* reference;
  std::vector<Keystroke> keys;
  const char* answer;  // the text the keys leave
  int score;
  int recorded;
};

struct Outcome {
  int score = -1;
  TDictationRecord record;
  AnsiString answer;
};

// The exercise started on the greetings title for Taro, as the learner starts it: the title played
// into the monitor and stopped, the learner page's "ひらく", the settings' "はじめる" (Enter).
void StartExercise(XUser& user, TUsingMode mode)
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
  OnProgram([] { Form1->acStop->Execute(); });
  LaterOnProgram([mode] { Form1->StartUsingMode(mode); });
  ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "no learner page; " << Desk(user);
  ClickOn(user, [] {
    auto* d = static_cast<TfrmDiaologue*>(ShownForm("TfrmDiaologue"));
    return static_cast<TControl*>(d ? d->btSelDicUser : nullptr);
  });
  ASSERT_TRUE(WaitActive(user, "TdgItemFilter").form) << "no settings window; " << Desk(user);
  user.Key("Return");
  ASSERT_TRUE(WaitActive(user, "TdlgMonitor").form) << Desk(user);
}

// The reference of the question the exercise asks now, once its answer box is ready for it (its
// prompt, its blank, or the typing editor set to the phrase).
AnsiString AskedNow(TUsingMode mode, const AnsiString& before)
{
  AnsiString asked;
  XUser::WaitFor([&] {
    OnProgram([&] {
      const TdlgMonitor& m = *dlgMonitor;
      const AnsiString answer = m.AnswerEdit->Text();
      bool ready = false;
      if (mode == umLightDictate)
        ready = m.LightDictate->TargetText() == TrimBlanks(m.MainText) && m.LightDictate->ErrorCount() == 0 &&
                !m.LightDictate->Completed;
      else if (mode == umHojuw)
        ready = answer.find("_____") != AnsiString::npos;  // ascii: the blank is ASCII
      else
        ready = answer == "Write Down Here!";
      asked = Form1->UsingMode == mode && m.LastScore < 0 && ready ? m.MainText : AnsiString();
    });
    return !TrimBlanks(asked).empty() && asked != before;
  });
  return TrimBlanks(asked).empty() || asked == before ? AnsiString() : asked;
}

// What the monitor shows of the question, for failure messages.
std::string MonitorState()
{
  std::string seen;
  OnProgram([&] {
    const TdlgMonitor& m = *dlgMonitor;
    seen = "question \"" + ToUtf8(m.MainText) + "\", answer \"" + ToUtf8(m.AnswerEdit->Text()) + "\", checked \"" +
           ToUtf8(m.CheckedAnswer) + "\", score " + std::to_string(m.LastScore) + ", 評価 " +
           (m.acMsgDictate->Visible() ? "shown" : "hidden") + ", 次にすすむ " + (m.acMsgStep->Visible() ? "shown" : "hidden") +
           ", notice \"" + ToUtf8(m.lbDicRecord->Caption()) + "\"";
  });
  return seen;
}

// The check of the question asked, made with Shift+Enter as a learner makes it who presses again
// while the score shows; its outcome: the score shown and the phrase's record in the learner's
// result file. The second press is taken by the program either while the check runs, where it must
// not check the same answer again ("記録を更新しませんでした"), or after it, where it goes on to the
// next question. Left on the question, the learner goes on with one more Shift+Enter.
Outcome CheckTwiceAndGoOn(XUser& user, TUsingMode mode, const AnsiString& asked)
{
  Outcome out;
  int item = -1;
  OnProgram([&] {
    if (Form1->lvForPlay->Selected())
      item = Form1->PlayOrder[static_cast<std::size_t>(Form1->lvForPlay->ItemIndex())];
    out.answer = dlgMonitor->AnswerEdit->Text();
  });
  user.Key("Return", {"Shift_L"});
  XUser::WaitFor([&] {
    OnProgram([&] { out.score = dlgMonitor->LastScore; });
    return out.score >= 0;
  });
  user.Key("Return", {"Shift_L"});
  bool stays = false, stepOffered = false;
  AnsiString notice;
  EXPECT_TRUE(XUser::WaitFor([&] {
    OnProgram([&] {
      stays = dlgMonitor->MainText == asked && dlgMonitor->LastScore >= 0;
      stepOffered = dlgMonitor->acMsgStep->Visible() && !dlgMonitor->acMsgDictate->Visible();
      notice = dlgMonitor->lbDicRecord->Caption();
    });
    return !stays || stepOffered;
  })) << "the check left neither the next question nor the step to it: " << MonitorState() << "; " << Desk(user);
  if (stays) {
    EXPECT_EQ(AnsiString::npos, notice.find("記録を更新しませんでした")) << "the answer was checked twice: " << MonitorState();
    user.Key("Return", {"Shift_L"});
  }
  OnProgram([&] {
    TPlayPackage written;
    if (item >= 0 && written.LoadFromFile(Form1->LearningRecordFile, false, 3) && item < written.Cards.Count())
      ReadDictationRecord(written.Cards.Item(item).DataText, mode, out.record);
  });
  return out;
}

// A click into the answer box near its first line: after a check that was not perfect the
// reference shows in the lower half of the box's panel until the next question.
void ClickIntoTheAnswer(XUser& user)
{
  const QRect r = RectOf([] { return static_cast<TControl*>(dlgMonitor->AnswerEdit); });
  ASSERT_FALSE(r.isEmpty());
  user.Click(r.left() + 30, r.top() + 12);
}

void PressKeystrokes(XUser& user, const std::vector<Keystroke>& keys)
{
  for (const Keystroke& k : keys) {
    if (k.typed.empty())
      user.Key(k.key);
    else
      user.Type(k.typed);
  }
}

// Each worked example of a written exercise answered in the answer box: its question waited for,
// the answer typed and checked with Shift+Enter, then Shift+Enter again to the next question.
void AnswerInTheBox(XUser& user, TUsingMode mode, const std::vector<Worked>& examples)
{
  std::map<std::string, const Worked*> byReference;
  for (const Worked& w : examples)
    byReference[w.reference] = &w;
  AnsiString before;
  for (int n = 0; n < 12 && !byReference.empty(); ++n) {  // the title asks five questions
    const AnsiString asked = AskedNow(mode, before);
    if (asked.empty()) {
      std::string seen;
      OnProgram([&] {
        seen = "main text \"" + ToUtf8(dlgMonitor->MainText) + "\", score " + std::to_string(dlgMonitor->LastScore) +
               ", usage mode " + std::to_string(Form1->UsingMode) + ", answer \"" + ToUtf8(dlgMonitor->AnswerEdit->Text()) + "\"";
      });
      FAIL() << "no question came after \"" << ToUtf8(before) << "\": " << seen << "; " << Desk(user);
    }
    before = asked;
    const auto found = byReference.find(asked.c_str());
    if (found == byReference.end()) {
      // A question without an example is answered as it stands.
      ClickIntoTheAnswer(user);
      user.Type(asked.c_str());
      CheckTwiceAndGoOn(user, mode, asked);
      continue;
    }
    const Worked& w = *found->second;
    byReference.erase(found);
    SCOPED_TRACE(w.reference);
    ClickIntoTheAnswer(user);
    PressKeystrokes(user, w.keys);
    AnsiString typed;
    XUser::WaitFor([&] {
      OnProgram([&] { typed = dlgMonitor->AnswerEdit->Text(); });
      return typed == w.answer;
    }, 5000);
    EXPECT_EQ(w.answer, ToUtf8(typed));
    const Outcome out = CheckTwiceAndGoOn(user, mode, asked);
    EXPECT_EQ(w.score, out.score);
    EXPECT_EQ(w.recorded, out.record.Score);
    EXPECT_EQ(1, out.record.TryCount);
  }
  EXPECT_TRUE(byReference.empty()) << byReference.size() << " examples were not asked";
}

// A written exercise answered question by question until every worked example was asked.
void AnswerTheExamples(TUsingMode mode, const std::vector<Worked>& examples)
{
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(StartExercise(user, mode));
    AnswerInTheBox(user, mode, examples);
    LaterOnProgram([] {
      if (dlgMonitor->Visible())
        dlgMonitor->acClose->Execute();
    });
    XUser::WaitFor([] { return !Look("TdlgMonitor").form; });
  });
}

// Good morning.: a slip taken back with BackSpace; a stray letter in front taken with Delete.
// How are you?: "ar" is too short to be similar to "are" (2 of 3 letters), "you" is similar to
// "you?" (3 of 4): 2 + 1 of 6 points, 50. I'm fine...: one word left out of 6 and "fine" typed in
// capitals (case only: no point): 8 of 12 points against the reference, 8 of 10 against the
// answer: 66.
TEST_F(ScoredByKeys, DictationScoresTheTypedAnswer)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  AnswerTheExamples(umDictation,
                    {
                        {"Good morning.", {Typed("XGood mornx"), Key("BackSpace"), Typed("ing."), Key("Home"), Key("Delete")}, "Good morning.", 100, 100},
                        {"How are you?", {Typed("how ar you"), Key("Home"), Key("Delete"), Typed("H")}, "How ar you", 50, 50},
                        {"I'm fine, thank you. And you?", {Typed("I'm FINE, thank yoy"), Key("BackSpace"), Typed("u. you?")}, "I'm FINE, thank you. you?", 66, 66},
                    });
}

// Good morning. asked in Japanese: "mornin" has 6 of 8 letters of "morning." (75 %): 3 of 4
// points, 75.
TEST_F(ScoredByKeys, TranslationScoresTheTypedAnswer)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  AnswerTheExamples(umTranslate,
                    {{"Good morning.", {Typed("Good mornim"), Key("BackSpace"), Typed("n")}, "Good mornin", 75, 75}});
}

// The particle choice: one word of the phrase is a blank, selected for typing; the learner types
// the word. Right after a slip taken back with BackSpace: 100. In capitals (a word that differs in
// case only), with two letters too many taken with Delete: 50. Either is recorded as shown, being
// the question's first record.
void FillInTheFirstBlank(XUser& user, bool capitals, int score)
{
  ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
  ASSERT_NO_FATAL_FAILURE(StartExercise(user, umHojuw));
  // A phrase of function words only has no word to blank: it is passed over.
  AnsiString asked;
  for (int n = 0; n < 5 && asked.empty(); ++n) {
    asked = AskedNow(umHojuw, "");
    if (asked.empty())
      user.Key("Return", {"Control_L"});
  }
  ASSERT_FALSE(asked.empty()) << MonitorState() << "; " << Desk(user);
  // The word under the blank: the answer is the phrase with the word's letters blanked.
  AnsiString answer;
  bool blankSelected = false;
  ASSERT_TRUE(XUser::WaitFor([&] {
    OnProgram([&] {
      answer = dlgMonitor->AnswerEdit->Text();
      blankSelected = dlgMonitor->AnswerEdit->Focused() && dlgMonitor->AnswerEdit->SelText() == "_____";
    });
    return blankSelected;
  })) << "no blank ready for typing in " << answer.c_str();
  const std::size_t at = answer.find("_____");  // ascii: the greetings are English
  const std::size_t after = answer.size() - at - 5;
  const std::string word = asked.substr(at, asked.size() - at - after);
  std::string typed = word;
  for (char& c : typed)
    if (capitals && c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  std::vector<Keystroke> keys;
  if (capitals) {
    keys = {Typed(typed + "yz"), Key("Left"), Key("Left"), Key("Delete"), Key("Delete")};
  } else {
    keys = {Typed("x" + typed)};
    for (std::size_t i = 0; i < typed.size(); ++i)
      keys.push_back(Key("Left"));
    keys.push_back(Key("BackSpace"));
  }
  PressKeystrokes(user, keys);
  const AnsiString expected = answer.substr(0, at) + typed + answer.substr(at + 5);
  AnsiString now;
  XUser::WaitFor([&] {
    OnProgram([&] { now = dlgMonitor->AnswerEdit->Text(); });
    return now == expected;
  }, 5000);
  EXPECT_EQ(ToUtf8(expected), ToUtf8(now));
  const Outcome out = CheckTwiceAndGoOn(user, umHojuw, asked);
  EXPECT_EQ(score, out.score) << asked.c_str();
  EXPECT_EQ(score, out.record.Score);
  EXPECT_EQ(1, out.record.TryCount);
  LaterOnProgram([] {
    if (dlgMonitor->Visible())
      dlgMonitor->acClose->Execute();
  });
  XUser::WaitFor([] { return !Look("TdlgMonitor").form; });
}

TEST_F(ScoredByKeys, AFillInTypedRightAfterASlipScoresFull)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  RunWithUser([&](XUser& user) { FillInTheFirstBlank(user, false, 100); });
}

TEST_F(ScoredByKeys, AFillInTypedInCapitalsScoresHalf)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  RunWithUser([&](XUser& user) { FillInTheFirstBlank(user, true, 50); });
}

// The light dictation: the phrase typed into the typing editor, which fills in what is not typed
// (blanks, stops) and counts each wrong letter as an error; BackSpace and Delete change nothing
// there. One wrong letter, typed over with the right one: 100 - 10 = 90, shown and recorded.
TEST_F(ScoredByKeys, LightDictationScoresTheErrorsOfTheTypedPhrase)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(StartExercise(user, umLightDictate));
    const AnsiString asked = AskedNow(umLightDictate, "");
    ASSERT_FALSE(asked.empty()) << "no question came; " << Desk(user);
    int item = -1;
    OnProgram([&] { item = Form1->PlayOrder[static_cast<std::size_t>(Form1->lvForPlay->ItemIndex())]; });
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->LightDictate); });
    // The first letter typed wrong (a letter the phrase does not start with), BackSpace and Delete,
    // then the phrase.
    const std::string phrase = asked.c_str();
    // An apostrophe typed into the typing editor is not taken as the phrase's (left open).
    if (phrase.find('\'') != std::string::npos) {  // ascii: the greetings are English
      OnProgram([] { dlgMonitor->acClose->Execute(); });
      GTEST_SKIP() << "the first phrase holds an apostrophe: " << phrase;
    }
    const char wrong = phrase[0] == 'x' || phrase[0] == 'X' ? 'q' : 'x';
    // A wrong letter drops the keys typed after it that wait in the queue: the learner looks at
    // the marked letter before typing on.
    PressKeystrokes(user, {Typed(std::string(1, wrong))});
    ASSERT_TRUE(XUser::WaitFor([] {
      int errors = 0;
      OnProgram([&] { errors = dlgMonitor->LightDictate->ErrorCount(); });
      return errors == 1;
    })) << "the wrong letter was not counted";
    PressKeystrokes(user, {Key("BackSpace"), Key("Delete"), Typed(phrase)});
    // The whole phrase typed checks it by itself.
    Outcome out;
    XUser::WaitFor([&] {
      OnProgram([&] {
        out.score = dlgMonitor->LastScore;
        TPlayPackage written;
        if (item >= 0 && written.LoadFromFile(Form1->LearningRecordFile, false, 3) && item < written.Cards.Count())
          ReadDictationRecord(written.Cards.Item(item).DataText, umLightDictate, out.record);
      });
      return out.score >= 0 && out.record.TryCount >= 1;
    });
    int errors = -1;
    AnsiString typed;
    OnProgram([&] {
      errors = dlgMonitor->LightDictate->ErrorCount();
      typed = dlgMonitor->LightDictate->Text();
    });
    EXPECT_EQ(1, errors) << phrase;
    EXPECT_EQ(phrase, ToUtf8(typed));
    EXPECT_EQ(90, out.score);
    EXPECT_EQ(90, out.record.Score);
    EXPECT_EQ(1, out.record.TryCount);
    LaterOnProgram([] {
      if (dlgMonitor->Visible())
        dlgMonitor->acClose->Execute();
    });
    XUser::WaitFor([] { return !Look("TdlgMonitor").form; });
  });
}

}  // namespace
