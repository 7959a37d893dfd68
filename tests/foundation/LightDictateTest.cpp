// The typing control: filled-in characters, typed letters checked at once, errors marked and
// counted once, case rules, the exercise's display modes, and keys that must do nothing.
#include "foundation/controls/LightDictate.h"
#include "foundation/text/Strings.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LightDictateTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 600, 300);
    ld = new TLightDictate(form);
    ld->SetParent(form);
    ld->SetBounds(10, 10, 500, 200);
    ld->AcceptedChars = WordChars();
    ld->OnSuccess = [this](TObject*) { ++successes; };
    ld->OnError = [this](TObject*) { ++errors; };
    ld->OnComplete = [this](TObject*) { ++completions; };
    form->Show();
  }
  void TearDown() override { form->Free(); }

  void Type(const std::string& keys)
  {
    for (char c : keys)
      SendKeyPress(ld, c);
  }
  // A key of the keyboard, through the widget as the window system delivers it.
  void QtKey(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
  {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(ld->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(ld->Widget(), &release);
  }
  bool Underlined(int pos)
  {
    ld->SetSelStart(pos);
    ld->SetSelLength(1);
    return ld->SelAttributes()->Style().Contains(fsUnderline);
  }

  TForm* form = nullptr;
  TLightDictate* ld = nullptr;
  int successes = 0, errors = 0, completions = 0;
};

TEST_F(LightDictateTest, LettersAndTheApostropheAreTypedTheRestIsFilledIn)
{
  ld->SetTargetText("Don't stop.");
  EXPECT_EQ(ld->Text(), "_");
  EXPECT_EQ(ld->SelStart(), 0);
  EXPECT_EQ(ld->SelLength(), 1);
  Type("don");  // the capital is forgiven its case
  EXPECT_EQ(ld->Text(), "Don_");
  // The apostrophe key has no key code of its own here; its character counts.
  QtKey(Qt::Key_Apostrophe, QStringLiteral("'"));
  EXPECT_EQ(ld->Text(), "Don'_");
  Type("t");
  EXPECT_EQ(ld->Text(), "Don't _");
  EXPECT_EQ(ld->SelStart(), 6);
  Type("stop");
  EXPECT_EQ(ld->Text(), "Don't stop.");
  EXPECT_TRUE(ld->Completed);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(ld->KeyCount(), 9);
  EXPECT_GE(successes, 9);
  // Once complete, no key has any effect.
  Type("x");
  QtKey(Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(ld->Text(), "Don't stop.");
  EXPECT_EQ(ld->KeyCount(), 9);
  EXPECT_EQ(completions, 1);
  // A new target starts afresh.
  ld->SetTargetText("Go");
  EXPECT_FALSE(ld->Completed);
  EXPECT_EQ(ld->KeyCount(), 0);
  EXPECT_EQ(ld->Text(), "_");
}

TEST_F(LightDictateTest, JapaneseFilledInBeforeTheBlankStaysWhole)
{
  // ダ ends in 0x5F, the blank's own byte: only a "_" of its own starts the blank.
  for (const char* target : {"ダ go", "ア ダ go"}) {
    ld->SetTargetText(target);
    Type("go");
    EXPECT_EQ(AnsiString(target), ld->Text()) << target;
    EXPECT_TRUE(ld->Completed) << target;
  }
  EXPECT_EQ(errors, 0);
}

TEST_F(LightDictateTest, AWrongLetterIsSelectedUnderlinedAndCountedOnce)
{
  ld->SetTargetText("cat");
  Type("cx");
  EXPECT_EQ(ld->Text(), "cx");
  EXPECT_EQ(ld->SelStart(), 1);
  EXPECT_EQ(ld->SelLength(), 1);
  EXPECT_EQ(ld->ErrorCount(), 1);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(Underlined(1));
  ld->SetSelStart(1);
  ld->SetSelLength(1);
  Type("a");  // replaces the wrong letter
  EXPECT_EQ(ld->Text(), "ca_");
  EXPECT_EQ(ld->ErrorCount(), 1);
  Type("t");
  EXPECT_TRUE(ld->Completed);
  // DoError counts as the owner asks.
  ld->DoError();
  EXPECT_EQ(ld->ErrorCount(), 2);
  EXPECT_EQ(errors, 2);
}

TEST_F(LightDictateTest, CaseCheckForgivesOnlyTheFirstCapital)
{
  ld->SetCaseCheck(true);
  ld->SetTargetText("Hi Bob");
  Type("h");
  EXPECT_EQ(ld->Text(), "H_");
  Type("i");
  EXPECT_EQ(ld->Text(), "Hi _");
  Type("b");
  EXPECT_EQ(ld->Text(), "Hi b");
  EXPECT_EQ(ld->ErrorCount(), 1);
  EXPECT_FALSE(Underlined(3));  // only the case differs
  ld->SetSelStart(3);
  ld->SetSelLength(1);
  Type("B");
  EXPECT_EQ(ld->Text(), "Hi B_");
  Type("ob");
  EXPECT_TRUE(ld->Completed);
  EXPECT_EQ(ld->ErrorCount(), 1);
}

TEST_F(LightDictateTest, OnlyVowelsAccepted)
{
  ld->AcceptedChars = TCharSet("AEIOUYaeiouy");
  ld->SetTargetText("Hello there");
  EXPECT_EQ(ld->Text(), "H_");
  Type("e");
  EXPECT_EQ(ld->Text(), "Hell_");
  Type("o");
  EXPECT_EQ(ld->Text(), "Hello th_");
  Type("ee");
  EXPECT_TRUE(ld->Completed);
  EXPECT_EQ(ld->Text(), "Hello there");
}

TEST_F(LightDictateTest, DisplayModes)
{
  // Worm-eaten: the characters still to type are "_", the others stay visible.
  ld->AcceptedChars = WordChars() - TCharSet("AEIOUYaeiouy");
  ld->WormEaten = true;
  ld->SetTargetText("Hello");
  EXPECT_EQ(ld->Text(), "_e__o");
  Type("h");
  EXPECT_EQ(ld->Text(), "He__o");
  EXPECT_EQ(ld->SelStart(), 2);

  // Under bars: every letter and digit of the rest.
  ld->AcceptedChars = WordChars();
  ld->WormEaten = false;
  ld->ShowUnderBars = true;
  ld->SetTargetText("Hi, you 2");
  EXPECT_EQ(ld->Text(), "__, ___ _");
  Type("hi");
  EXPECT_EQ(ld->Text(), "Hi, ___ _");
  ld->ShowUnderBars = false;

  // A hint of one letter at each word start, never the whole word.
  ld->HintLength = 1;
  ld->SetTargetText("Hello a world");
  EXPECT_EQ(ld->Text(), "H_");
  Type("ello");
  EXPECT_EQ(ld->Text(), "Hello _");
  Type("a");
  EXPECT_EQ(ld->Text(), "Hello a w_");
  ld->HintLength = 0;

  // Head length 1: after the first letter of a word the rest of it is given.
  ld->HeadLength = 1;
  ld->SetTargetText("Hello big world");
  EXPECT_EQ(ld->Text(), "_");
  Type("h");
  EXPECT_EQ(ld->Text(), "Hello _");
  Type("b");
  EXPECT_EQ(ld->Text(), "Hello big _");
  Type("w");
  EXPECT_TRUE(ld->Completed);
}

TEST_F(LightDictateTest, EditingKeysAndCtrlDoNothing)
{
  ld->SetTargetText("abc");
  Type("a");
  ASSERT_EQ(ld->Text(), "a_");
  QtKey(Qt::Key_Backspace, QStringLiteral("\b"));
  QtKey(Qt::Key_Delete);
  QtKey(Qt::Key_Left);
  QtKey(Qt::Key_Home);
  QtKey(Qt::Key_Return, QStringLiteral("\r"));
  QtKey(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(ld->Text(), "a_");
  EXPECT_EQ(ld->SelStart(), 1);
  EXPECT_EQ(ld->SelLength(), 1);
  // A character outside the accepted set is dropped and not counted.
  QtKey(Qt::Key_Comma, QStringLiteral(","));
  EXPECT_EQ(ld->Text(), "a_");
  EXPECT_EQ(ld->KeyCount(), 1);
  // Typed through the keyboard as well as sent.
  QtKey(Qt::Key_B, QStringLiteral("b"));
  EXPECT_EQ(ld->Text(), "ab_");
  EXPECT_EQ(ld->KeyCount(), 2);
}

TEST_F(LightDictateTest, AJapaneseCharacterTypesNoneOfItsBytes)
{
  // テ is 83 65 and ス 83 58: the second byte of each is a letter the target waits for.
  for (const char* target : {"be", "bx"}) {
    ld->SetTargetText(target);
    Type("b");
    ASSERT_EQ(ld->Text(), "b_") << target;
    QtKey(0, QStringLiteral("テスト"));
    EXPECT_EQ(ld->Text(), "b_") << target;
    EXPECT_EQ(ld->SelStart(), 1) << target;
    EXPECT_EQ(ld->KeyCount(), 1) << target;
    EXPECT_FALSE(ld->Completed) << target;
    // The next letter typed is judged as the first after them.
    Type(target + 1);
    EXPECT_TRUE(ld->Completed) << target;
  }
  EXPECT_EQ(errors, 0);
}

}  // namespace
