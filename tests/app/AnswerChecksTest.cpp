// The checks of the written exercises as a learner meets them with the real main window and
// monitor: an exercise started over the monitor's editing by hand takes the monitor whole, a word
// order answer with a blank to fill records nothing, and the colours of a check show that check
// alone.
#include "RealWindowsApp.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/text/Cp932.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/title/DictationRecord.h"
#include "titledata/title/PlayPackage.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AnswerChecksApp : public RealWindowsApp<TFakeWindowFactory> {
protected:
  // The greetings title stopped, and the exercise started for Taro as the learner starts it.
  void StartOnGreetings(TUsingMode Mode)
  {
    ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, Mode));
    F().StartUsingMode(Mode);
    ASSERT_EQ(F().UsingMode, Mode);
    ASSERT_NO_FATAL_FAILURE(WaitForQuestion());
  }
  void WaitForQuestion()
  {
    for (int t = 0; t < 5000 && TrimBlanks(M().MainText).empty(); t += 10)
      clock.Advance(10);
    ASSERT_FALSE(TrimBlanks(M().MainText).empty()) << "no question came";
  }
  // The record of the phrase asked now, as the learner's result file holds it.
  TDictationRecord RecordOfAsked(TUsingMode Mode)
  {
    TDictationRecord record;
    TPlayPackage written;
    if (!written.LoadFromFile(taroRecord, false, 3))
      return record;
    const int item = F().PlayOrder[static_cast<std::size_t>(F().lvForPlay->ItemIndex())];
    ReadDictationRecord(written.Cards.Item(item).DataText, Mode, record);
    return record;
  }
  // A word of the choices under a word order answer taken with the mouse.
  void TakeWord(const AnsiString& word)
  {
    TRichEdit* choices = M().AnswerSubEdit;
    const std::size_t at = choices->Text().find(word);
    ASSERT_NE(at, AnsiString::npos) << word;
    const TPoint p = choices->PosFromChar(static_cast<int>(at + word.size() / 2));
    M().AnswerSubEditMouseMove(choices, TShiftState(), p.x + 2, p.y + 4);
    M().AnswerWordClicked(choices, mbLeft, TShiftState(), p.x + 2, p.y + 4);
  }
  // The byte offsets of an editor's text whose colour is not the editor's own.
  static std::string Coloured(TRichEdit* edit)
  {
    std::string out;
    const AnsiString text = edit->Text();
    for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i)) {
      if (text[i] == ' ')
        continue;
      edit->SetSelStart(static_cast<int>(i));
      edit->SetSelLength(static_cast<int>(CharLengthAt(text, i)));
      if (ColorToRGB(edit->SelAttributes()->Color()) != ColorToRGB(edit->Font()->Color()))
        out += text.substr(i, CharLengthAt(text, i));
    }
    edit->SetSelLength(0);
    return out;
  }
  void ShiftEnter() { SendKeyDown(M().AnswerEdit, VK_RETURN, TShiftState() << ssShift); }
  // The mouse moved onto a character of the choices and pressed there, as the window system
  // delivers it: a pane that takes no mouse gets nothing.
  void ClickChoicesAt(int Char)
  {
    auto* area = qobject_cast<QAbstractScrollArea*>(M().AnswerSubEdit->Widget());
    ASSERT_NE(nullptr, area);
    QWidget* view = area->viewport();
    const TPoint p = M().AnswerSubEdit->PosFromChar(Char);
    const QPointF at = view->mapFrom(area, QPoint(p.x + 2, p.y + 4));
    const QPointF global = view->mapToGlobal(at);
    QMouseEvent move(QEvent::MouseMove, at, global, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, global, global, Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(view, &e);
    }
    clock.Advance(20);
  }
  // Takes the phrase's words with the mouse with its first word moved to the end ("time is it
  // now? What"): one block out of place.
  void AnswerFirstWordLast()
  {
    TStringList words;
    SplitWords(&words, TrimBlanks(M().MainText));
    ASSERT_GE(words.Count(), 2);
    for (int i = 1; i <= words.Count(); ++i) {
      const AnsiString word = words[i % words.Count()];
      const AnsiString text = M().AnswerSubEdit->Text();
      const std::size_t at = text.find(" " + word + " /") != AnsiString::npos
                                 ? text.find(" " + word + " /") + 1
                                 : text.find(word + " /");
      ASSERT_NE(at, AnsiString::npos) << word << " in " << text;
      ASSERT_NO_FATAL_FAILURE(ClickChoicesAt(static_cast<int>(at + word.size() / 2)));
    }
  }
};

// The road of a teacher who edits a phrase in the monitor and then starts an exercise from it: the
// monitor's question about the edit comes first; Cancel keeps the editing and starts nothing, いいえ
// lets the edit go, and the exercise runs on a monitor whose texts are no longer open to typing.
TEST_F(AnswerChecksApp, StartingAnExerciseEndsTheMonitorsEditingByHand)
{
  ASSERT_NO_FATAL_FAILURE(TitleStoppedForTaro(0, umLightDictate));
  M().acCanEdit->Execute();
  ASSERT_FALSE(M().MainEdit->ReadOnly());
  const AnsiString shown = M().MainEdit->Text();
  M().MainEdit->SetText(shown + " typed");
  {
    ModalResponder r;
    r.ExpectResult("", mrCancel);
    F().StartUsingMode(umLightDictate);
    EXPECT_EQ(0, r.Pending());
    ASSERT_EQ(1u, r.Seen().size());
    EXPECT_EQ(AnsiString("編集中です。書き換えた内容を適用しますか？"), r.Seen()[0].message);
  }
  EXPECT_NE(umLightDictate, F().UsingMode) << "the exercise started over the edit kept";
  EXPECT_FALSE(M().MainEdit->ReadOnly());
  EXPECT_EQ(shown + " typed", M().MainEdit->Text());
  {
    ModalResponder r;
    r.ExpectResult("", mrNo);
    F().StartUsingMode(umLightDictate);
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_EQ(umLightDictate, F().UsingMode);
  EXPECT_TRUE(M().MainEdit->ReadOnly()) << "the exercise's main text takes typing";
  EXPECT_TRUE(M().SubEdit->ReadOnly());
  EXPECT_FALSE(M().acCanEdit->Checked());
  // The questions follow each other: each answer typed whole brings the next phrase.
  ASSERT_NO_FATAL_FAILURE(WaitForQuestion());
  for (int question = 0; question < 2; ++question) {
    const AnsiString asked = M().MainText;
    TLightDictate& typing = *M().LightDictate;
    for (char c : typing.TargetText())
      if (typing.AcceptedChars.Contains(c)) {
        char key = c;
        typing.KeyPress(key);
        clock.Advance(20);
      }
    EXPECT_EQ(100, M().LastScore) << asked;
    for (int t = 0; t < 8000 && M().MainText == asked; t += 50)
      clock.Advance(50);
    EXPECT_NE(asked, M().MainText) << "the exercise stalls after " << asked;
  }
  // Without an edit the editing ends without a question.
  F().SetUsingMode(umListen);
  M().acCanEdit->Execute();
  ASSERT_FALSE(M().MainEdit->ReadOnly());
  {
    ModalResponder r;
    F().StartUsingMode(umLightDictate);
    EXPECT_TRUE(r.Seen().empty());
  }
  EXPECT_TRUE(M().MainEdit->ReadOnly());
}

// A word taken and taken back leaves its blank selected: the answer is not ready, neither the
// button nor Shift+Enter checks it, and the result file gets no try for the question.
TEST_F(AnswerChecksApp, AWordOrderAnswerWithABlankToFillIsNotChecked)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umGojun));
  const AnsiString choices = M().AnswerSubEdit->Text();
  const std::size_t slash = choices.find('/');  // ascii: the choices are English words
  ASSERT_NE(slash, AnsiString::npos) << choices;
  const AnsiString word = Trim(choices.substr(0, slash));
  ASSERT_NE(M().AnswerEdit->Text().find("_____ _____"), AnsiString::npos) << M().AnswerEdit->Text();
  ASSERT_NO_FATAL_FAILURE(TakeWord(word));
  ASSERT_EQ(1, M().WordBlocks->Count());
  EXPECT_EQ(AnsiString("_____"), M().AnswerEdit->SelText());
  EXPECT_FALSE(M().acMsgDictate->Visible()) << "the check is offered with a blank to fill";
  M().sbWordInputBack->Click();
  ASSERT_EQ(0, M().WordBlocks->Count());
  EXPECT_EQ(AnsiString("_____"), M().AnswerEdit->SelText());
  EXPECT_FALSE(M().acMsgDictate->Visible()) << "the check is offered with a blank to fill";
  ShiftEnter();
  clock.Advance(100);
  EXPECT_EQ(-1, M().LastScore);
  const TDictationRecord record = RecordOfAsked(umGojun);
  EXPECT_LE(record.TryCount, 0) << "a try was recorded, DRS=" << record.Score;
}

// One score per answer: the answer with one word out of place shows 100 - (100 div words) and the
// result file keeps the same; a click in the choices' pane after the check (it holds the
// translation then) checks nothing again, and the record stays as the shown score.
TEST_F(AnswerChecksApp, AWordOrderAnswerShowsTheScoreItRecordsAndAClickAfterTheCheckKeepsIt)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umGojun));
  TStringList words;
  SplitWords(&words, TrimBlanks(M().MainText));
  const int expected = 100 - 100 / words.Count();
  ASSERT_NO_FATAL_FAILURE(AnswerFirstWordLast());
  ASSERT_EQ(words.Count(), M().WordBlocks->Count()) << M().AnswerEdit->Text();
  EXPECT_EQ(expected, M().LastScore) << M().AnswerEdit->Text();
  EXPECT_EQ(Format("%D %S", {expected, "%"}), M().lbPerfect2->Caption());
  const TDictationRecord record = RecordOfAsked(umGojun);
  EXPECT_EQ(1, record.TryCount);
  EXPECT_EQ(expected, record.Score);
  const AnsiString answer = M().AnswerEdit->Text();
  std::cerr << "ENABLED " << M().AnswerSubEdit->Enabled() << " text " << M().AnswerSubEdit->Text() << "\n";
  ASSERT_NO_FATAL_FAILURE(ClickChoicesAt(1));
  clock.Advance(200);
  EXPECT_EQ(words.Count(), M().WordBlocks->Count()) << "the click took a word after the check";
  EXPECT_EQ(expected, M().LastScore);
  EXPECT_EQ(Format("%D %S", {expected, "%"}), M().lbPerfect2->Caption());
  EXPECT_EQ(answer, M().AnswerEdit->Text());
  EXPECT_TRUE(TrimBlanks(M().lbDicRecord->Caption()).empty())
      << "the answer was checked again: " << M().lbDicRecord->Caption();
}

// The exercise started again with words taken in the question left: its first answer, one word out
// of place, is scored by its own words (100 - 100 div words) and not by the leftovers as well.
TEST_F(AnswerChecksApp, AWordOrderExerciseStartedAgainScoresItsFirstAnswerByItsOwnWords)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umGojun));
  TStringList left;
  SplitWords(&left, TrimBlanks(M().MainText));
  ASSERT_NO_FATAL_FAILURE(TakeWord(left[1]));
  ASSERT_NO_FATAL_FAILURE(TakeWord(left[2]));
  F().StartUsingMode(umGojun);
  ASSERT_NO_FATAL_FAILURE(WaitForQuestion());
  EXPECT_EQ(0, M().WordBlocks->Count()) << M().MainText;
  TStringList words;
  SplitWords(&words, TrimBlanks(M().MainText));
  ASSERT_NO_FATAL_FAILURE(AnswerFirstWordLast());
  EXPECT_EQ(100 - 100 / words.Count(), M().LastScore) << M().AnswerEdit->Text();
}

// Every question of a word order exercise offers "はじめからやり直す" and "ひとつ元にもどす", not the
// first alone: the next question brings the bar back that the check of the one before hid.
TEST_F(AnswerChecksApp, EveryWordOrderQuestionOffersItsWordButtons)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umGojun));
  for (int question = 0; question < 3; ++question) {
    const AnsiString asked = M().MainText;
    EXPECT_TRUE(M().pnWordInputBack->Visible()) << "question " << question + 1 << ": " << asked;
    EXPECT_TRUE(M().SpeedButton1->Visible() && M().sbWordInputBack->Visible()) << asked;
    EXPECT_EQ(0, M().WordBlocks->Count()) << asked;
    TStringList words;
    SplitWords(&words, TrimBlanks(asked));
    ASSERT_NO_FATAL_FAILURE(AnswerFirstWordLast());
    EXPECT_EQ(100 - 100 / words.Count(), M().LastScore) << asked;
    ShiftEnter();
    for (int t = 0; t < 8000 && M().MainText == asked; t += 50)
      clock.Advance(50);
    ASSERT_NE(asked, M().MainText) << "no question after " << asked;
    ASSERT_NO_FATAL_FAILURE(WaitForQuestion());
  }
}

// The big score over the picture belongs to an answered question: a new word-order question shows
// none (no empty black block), the first as the one after a question left to time out, whose
// outcome it showed.
TEST_F(AnswerChecksApp, ANewWordOrderQuestionShowsNoScoreUntilItsCheck)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umGojunDictate));
  EXPECT_FALSE(M().lbPerfect2->Visible()) << "\"" << M().lbPerfect2->Caption() << "\"";
  const AnsiString first = M().MainText;
  bool outcomeShown = false;
  for (int t = 0; t < 60000 && M().MainText == first; t += 50) {
    clock.Advance(50);
    outcomeShown =
        outcomeShown || (M().lbPerfect2->Visible() && !M().lbPerfect2->Caption().empty());
  }
  ASSERT_NE(M().MainText, first) << "no second question came";
  EXPECT_TRUE(outcomeShown) << "the time-out showed no outcome";
  for (int t = 0; t < 500; t += 50)
    clock.Advance(50);
  EXPECT_FALSE(M().lbPerfect2->Visible()) << "\"" << M().lbPerfect2->Caption() << "\"";
}

// A check shows its own colours only: words matched now show in the editors' colour, though an
// earlier check of the same question coloured them.
TEST_F(AnswerChecksApp, AWordMatchedAtASecondCheckLosesTheFirstChecksColour)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umDictation));
  const AnsiString asked = M().MainText;
  // The phrases of the title begin with a capital: typed in small letters, the first word differs
  // in case only (green).
  ASSERT_TRUE(asked[0] >= 'A' && asked[0] <= 'Z') << asked;
  const AnsiString small = AnsiLowerCase(asked);
  M().AnswerEdit->SetText(small);
  M().acMsgDictate->Execute();
  ASSERT_LT(M().LastScore, 100);
  ASSERT_NE("", Coloured(M().MainEdit));
  ASSERT_NE("", Coloured(M().AnswerEdit));
  M().AnswerEdit->SetText(asked);
  M().acMsgDictate->Execute();
  EXPECT_EQ(100, M().LastScore);
  EXPECT_EQ("", Coloured(M().MainEdit));
  EXPECT_EQ("", Coloured(M().AnswerEdit));

  // The learner corrects the first letter in place: the rest of the text keeps the colours the
  // earlier check gave it until this check gives its own.
  M().AnswerEdit->SetText(small);
  M().acMsgDictate->Execute();
  ASSERT_NE("", Coloured(M().AnswerEdit));
  M().AnswerEdit->SetSelStart(0);
  M().AnswerEdit->SetSelLength(1);
  M().AnswerEdit->SetSelText(asked.substr(0, 1));
  M().acMsgDictate->Execute();
  EXPECT_EQ(asked, M().AnswerEdit->Text());
  EXPECT_EQ(100, M().LastScore);
  EXPECT_EQ("", Coloured(M().AnswerEdit));
  EXPECT_EQ("", Coloured(M().MainEdit));
}

// A check's colours are its verdict on the words it compared. The learner selects the word it
// marked wrong and types the correction with the keyboard: the new word shows in the answer
// editor's own colour, the text that no check has judged yet drawn like no verdict.
TEST_F(AnswerChecksApp, ACorrectionTypedOverAWrongWordShowsInTheEditorsColourUntilItsCheck)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umDictation));
  const AnsiString asked = TrimBlanks(M().MainText);
  const std::size_t blank = asked.find(' ');
  ASSERT_NE(AnsiString::npos, blank) << asked;
  const AnsiString first = asked.substr(0, blank);
  const AnsiString wrong = "zzz";
  M().AnswerEdit->SetText(wrong + asked.substr(blank));
  M().acMsgDictate->Execute();
  ASSERT_LT(M().LastScore, 100);
  ASSERT_EQ(wrong, Coloured(M().AnswerEdit)) << "the wrong word was not coloured";

  M().AnswerEdit->SetSelStart(0);
  M().AnswerEdit->SetSelLength(static_cast<int>(wrong.size()));
  QWidget* box = M().AnswerEdit->Widget();
  for (char c : first) {
    const QString text = QString(QLatin1Char(c));
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(t, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(box, &key);
    }
  }
  ASSERT_EQ(asked, TrimBlanks(M().AnswerEdit->Text()));
  EXPECT_EQ("", Coloured(M().AnswerEdit)) << "the typed correction shows a check's colour";
  M().acMsgDictate->Execute();
  EXPECT_EQ(100, M().LastScore);
  EXPECT_EQ("", Coloured(M().AnswerEdit));
}

// A dictation answered wrongly in a monitor over the whole screen shows the phrase under the
// answer, in half the answer panel; the window then made smaller by the demonstration's size and by
// the centre placement keeps the phrase within the panel, at half of what the panel has become.
TEST_F(AnswerChecksApp, ThePhraseShownUnderAWrongAnswerKeepsToHalfTheAnswerPanelAsTheWindowShrinks)
{
  ASSERT_NO_FATAL_FAILURE(StartOnGreetings(umDictation));
  M().SetWindowBounds(0, 0, Screen->WorkAreaWidth(), Screen->WorkAreaHeight());
  clock.Advance(50);
  M().AnswerEdit->SetText(AnsiLowerCase(M().MainText));
  M().sbMsgDictate->Click();
  ASSERT_LT(M().LastScore, 100);
  ASSERT_TRUE(M().MainEdit->Visible());
  ASSERT_EQ(M().pnDicEdit, M().MainEdit->Parent());
  for (TAction* shrink : {static_cast<TAction*>(nullptr), M().acWindDemoStyle, M().acWindCenter}) {
    if (shrink)
      shrink->Execute();
    clock.Advance(50);
    const std::string at = shrink ? ToUtf8(shrink->Caption()) : "whole screen";
    const TControl* phrase = M().MainEdit;
    const int panel = M().pnDicEdit->ClientHeight();
    EXPECT_GE(phrase->Top(), 0) << at << ": in a panel " << panel << " high";
    EXPECT_LE(phrase->Top() + phrase->Height(), panel) << at;
    EXPECT_NEAR(panel / 2, phrase->Height(), 1) << at;
  }
}

}  // namespace
