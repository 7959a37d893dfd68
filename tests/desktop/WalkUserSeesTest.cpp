// The walker's promises that read what a user reads (walk/UserSees.h): the text typed keys leave
// in a box, a check's score against its record, and every shown window usable. Each holds on the
// real windows in a fresh life and breaks on a state made broken by hand.
#include "WalkPromises.h"

#include "RealDesktop.h"
#include "walk/UserSees.h"
#include "walk/WalkerParts.h"

#include "DemoDisc.h"
#include "dialogue/poster/Corners.h"
#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace usersees_test {

bool Says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TControl* InputEdit()
{
  TCustomForm* f = ShownForm("TInputQueryForm");
  return f ? f->FindChildControl("Edit") : nullptr;
}

// The learner's dictation of the demo title begun from the main window, the learner named as the
// user names one (typed into the name box, chosen on the learner page): the monitor asks its
// first question, its answer's box ready for the keys. Call with ASSERT_NO_FATAL_FAILURE.
void BeginDictation(XUser& user)
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
  ASSERT_TRUE(OnProgram(
      [&] {
        Form1->lvTitles->SetItemIndex(1);
        Form1->PlaySelectedTitle();
        Form1->acStop->Execute();
      },
      30000));
  LaterOnProgram([] { Form1->KeyLaunchMode(umDictation, 0); });
  ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << "the learner's name was not asked; " << Desk(user);
  user.Type("taro");
  user.Key("Return");
  ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "the learner page did not come; " << Desk(user);
  ClickOn(user, [] { return ShownForm("TfrmDiaologue")->FindChildControl("btSelDicUser"); });
  // The exercise's settings, confirmed as they are.
  ASSERT_TRUE(WaitActive(user, "TdgItemFilter").form) << "the exercise's settings did not come; " << Desk(user);
  ClickOn(user, [] { return ShownForm("TdgItemFilter")->FindChildControl("btDicStart"); });
  bool asks = false;
  XUser::WaitFor(
      [&] {
        OnProgram([&] { asks = walk::AnswerTyped(); });
        return asks;
      },
      30000);
  ASSERT_TRUE(asks) << "the monitor asks nothing to write; " << Desk(user);
}

// The answer's box as a step names it, and its middle on the screen.
std::string AnswerBox(XUser& user, QPoint& at)
{
  const QRect r = RectOf([] { return static_cast<TControl*>(dlgMonitor->AnswerEdit); });
  at = r.center();
  user.Click(at.x(), at.y());
  std::string path;
  XUser::WaitFor(
      [&] {
        OnProgram([&] { path = walk::KeyboardPath(); });
        return !path.empty() && path.find("AnswerEdit") != std::string::npos;
      },
      10000);
  return path;
}

// The result file's tags of its first phrases, changed as a step that records tries would
// change them, and written as the monitor writes its record.
void RecordTries(int phrases)
{
  ASSERT_TRUE(OnProgram([&] {
    TPlayPackage* p = Form1->Package;
    for (int i = 0; i < phrases && i < p->Cards.Count(); ++i) {
      TStringList tags;
      tags.SetCommaText(p->Cards.Item(i).DataText);
      SetListInteger(&tags, "DCT", StrToIntDef(tags.Values("DCT"), 0) + 1);
      SetListInteger(&tags, "DRS", 40);
      p->Cards.SetDataText(i, tags.CommaText());
    }
    ASSERT_TRUE(Form1->WriteTitleFile(Form1->LearningRecordFile, &p->Header, &p->KHGCards, &p->KHSCards,
                                      &p->VirtualTracks, &p->Cards));
  }));
}

}  // namespace usersees_test

using namespace usersees_test;

// Every key sequence the walker types, typed with real keys into a box of the program (Japanese
// by keys of its own), leaves the text the model of an edit gives; a text that is not what the
// keys typed breaks the promise: a character typed for a key that edits, or a key that did
// nothing.
TEST_F(WalkPromises, WhatTheUserTypedIsWhatTheBoxHolds)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    LaterOnProgram([] {
      AnsiString value = "before";
      InputQuery("Walk", "Name", value);
    });
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << Desk(user);
    const QPoint at = RectOf(InputEdit).center();
    walk::UserSeesState state;
    for (size_t k = 0; k < walk::KeySequences().size(); ++k) {
      SCOPED_TRACE("sequence " + std::to_string(k));
      walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(), walk::TypingSequence(static_cast<int>(k)));
      ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
      EXPECT_EQ("", walk::TypedTextHeld(state));
      EXPECT_FALSE(state.typed.typed) << "judged once";
      // Japanese came by keys: "日本", End, "語".
      std::string text;
      ASSERT_TRUE(OnProgram([&] { text = ToUtf8(InputEdit()->Text()); }));
      if (k == 8) {
        EXPECT_EQ(u8"日本語", text);
      }
    }

    // "hello", BackSpace twice, "p": the program's box made otherwise after the keys.
    for (const char* made : {"hel\x7Fp", "hellp"}) {
      walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(), walk::TypingSequence(1));
      ASSERT_TRUE(OnProgram([&] { static_cast<TEdit*>(InputEdit())->SetText(made); }));
      const std::string broken = walk::TypedTextHeld(state);
      EXPECT_TRUE(Says(broken, AnsiString(made) == "hellp" ? "leave \"hellp\", where they type \"help\""
                                                           : "left a control character (127)"))
          << broken;
    }
    OnProgram([] { ShownForm("TInputQueryForm")->SetModalResult(mrCancel); });
  });
}

// The main window sees the keys before its fields, but what is typed into one is the field's: the
// sequences that hold the player's keys ("h" plays, a blank pauses, "b" steps back) type into a
// field of the main window as into any box, and a key the window took from it breaks the promise.
TEST_F(WalkPromises, AKeyTheMainWindowTookFromItsFieldBreaksWhatTheBoxHolds)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir())[0];
  Form1->OpenTitleFile(title);
  Form1->SetPanelLayout(3);
  Form1->pcControl->SetActivePage(Form1->TabSheet1);
  TControl* const field = Form1->mmEditTrackTitles;
  std::string path;
  for (TControl* c = field; c && c != Form1; c = c->Parent())
    path = ToUtf8(c->Name()) + (path.empty() ? "" : "/" + path);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    const QPoint at = RectOf([field] { return field; }).center();
    walk::UserSeesState state;
    // "hello", BackSpace twice, "p"; "abc def", Ctrl+A, BackSpace.
    for (const int k : {1, 9}) {
      SCOPED_TRACE("sequence " + std::to_string(k));
      walk::TypeKeysInto(user, state, "TForm1", path, at.x(), at.y(), walk::TypingSequence(k));
      ASSERT_TRUE(state.typed.typed) << "the field did not have the keyboard";
      EXPECT_EQ("", walk::TypedTextHeld(state));
    }
    // The "h" taken by the window.
    walk::TypeKeysInto(user, state, "TForm1", path, at.x(), at.y(), walk::TypingSequence(1));
    ASSERT_TRUE(OnProgram([field] { field->SetText("elp"); }));
    const std::string broken = walk::TypedTextHeld(state);
    EXPECT_TRUE(Says(broken, "leave \"elp\", where they type \"help\"")) << broken;
  });
}

// The window manager holds the click that gives the box the keyboard until it has looked at it (a
// busy machine makes that long): the keys wait for the click, which would otherwise land after
// them and move the caret they placed ("abc", Home, "x" leaves the caret after the "x").
TEST_F(WalkPromises, TheKeysComeAfterTheClickTheWindowManagerHolds)
{
  Start(false);
  const pid_t manager = TheDesktop()->WindowManager();
  ASSERT_GT(manager, 0);
  RunWithUser([&](XUser& user) {
    LaterOnProgram([] {
      AnsiString value = "before";
      InputQuery("Walk", "Name", value);
    });
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << Desk(user);
    const QPoint at = RectOf(InputEdit).center();
    ::kill(manager, SIGSTOP);
    std::thread release([manager] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      ::kill(manager, SIGCONT);
    });
    walk::UserSeesState state;
    walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(),
                       walk::TypingSequence(0));
    release.join();
    EXPECT_EQ("", walk::TypedTextHeld(state));
    int caret = -1;
    std::string text;
    XUser::WaitFor(
        [&] {
          OnProgram([&] {
            caret = static_cast<QLineEdit*>(InputEdit()->Widget())->cursorPosition();
            text = ToUtf8(InputEdit()->Text());
          });
          return caret != 1;
        },
        2000);
    EXPECT_EQ("xabc", text);
    EXPECT_EQ(1, caret) << "the click landed after the keys";
    OnProgram([] { ShownForm("TInputQueryForm")->SetModalResult(mrCancel); });
  });
  ::kill(manager, SIGCONT);
}

// A spin edit takes of the typed characters those of a number only, and its window may write the
// number it changed to back into it: "word" over "100" types nothing, the Shift+Left twice and
// Delete leave "00", which the window writes as "0". A Delete that did nothing breaks the promise.
TEST_F(WalkPromises, ASpinEditHoldsTheNumberTyped)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    TForm* form = nullptr;
    TSpinEdit* spin = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      form = new TForm(nullptr);
      form->SetBounds(100, 100, 240, 120);
      spin = NewControl<TSpinEdit>(form, form, "seWalkNumber", 8, 8, 70, 24);
      spin->SetMaxValue(100);
      // As the launcher's threshold boxes do: the number changed to is set again.
      spin->OnChange = [spin](TObject*) {
        static bool setting = false;
        if (setting)
          return;
        setting = true;
        spin->SetValue(spin->Value());
        setting = false;
      };
      form->Show();
    }));
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    const QPoint at = RectOf([&] { return static_cast<TControl*>(spin); }).center();
    const std::vector<std::string> keys = walk::TypingSequence(3);
    ASSERT_EQ("text:word", keys.front());
    walk::UserSeesState state;
    for (const bool broken : {false, true}) {
      ASSERT_TRUE(OnProgram([&] { spin->SetValue(100); }));
      walk::TypeKeysInto(user, state, "TForm", "seWalkNumber", at.x(), at.y(), keys);
      ASSERT_TRUE(state.typed.typed) << "the spin edit did not have the keyboard";
      std::string text;
      ASSERT_TRUE(OnProgram([&] { text = ToUtf8(spin->Text()); }));
      if (!broken) {
        EXPECT_EQ("0", text);
        EXPECT_EQ("", walk::TypedTextHeld(state));
        continue;
      }
      // The Delete made to have done nothing.
      ASSERT_TRUE(OnProgram([&] { spin->SetValue(100); }));
      const std::string what = walk::TypedTextHeld(state);
      EXPECT_TRUE(Says(what, "leave \"100\", where they type \"00\"")) << what;
    }
    OnProgram([&] { delete form; });
  });
}

// A spin edit's window may keep the number within limits of its own, narrower than the edit's
// (the gathering's count of titles within the count of its cards): "駅", Home, Shift+Right,
// Ctrl+C, End, Ctrl+V, Ctrl+V over "1" make "11", which the window writes as "5", and then "51",
// written as "5" again. A second paste lost (the box left at "1") breaks the promise.
TEST_F(WalkPromises, ASpinEditsWindowMayKeepTheNumberWithinItsOwnLimits)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    TForm* form = nullptr;
    TSpinEdit* spin = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      form = new TForm(nullptr);
      form->SetBounds(100, 100, 240, 120);
      spin = NewControl<TSpinEdit>(form, form, "seWalkCount", 8, 8, 70, 24);
      spin->SetMinValue(1);
      spin->SetMaxValue(99);
      spin->OnChange = [spin](TObject*) {
        static bool setting = false;
        if (setting)
          return;
        setting = true;
        spin->SetValue(std::clamp(spin->Value(), 1, 5));
        setting = false;
      };
      form->Show();
    }));
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    const QPoint at = RectOf([&] { return static_cast<TControl*>(spin); }).center();
    const std::vector<std::string> keys = walk::TypingSequence(11);
    ASSERT_EQ("Control_L+v", keys.back());
    walk::UserSeesState state;
    for (const bool broken : {false, true}) {
      ASSERT_TRUE(OnProgram([&] { spin->SetValue(1); }));
      walk::TypeKeysInto(user, state, "TForm", "seWalkCount", at.x(), at.y(), keys);
      ASSERT_TRUE(state.typed.typed) << "the spin edit did not have the keyboard";
      std::string text;
      ASSERT_TRUE(OnProgram([&] { text = ToUtf8(spin->Text()); }));
      EXPECT_EQ("5", text);
      if (!broken) {
        EXPECT_EQ("", walk::TypedTextHeld(state));
        continue;
      }
      ASSERT_TRUE(OnProgram([&] { spin->SetValue(1); }));
      const std::string what = walk::TypedTextHeld(state);
      EXPECT_TRUE(Says(what, "leave \"1\", where they type \"111\"")) << what;
    }
    OnProgram([&] { delete form; });
  });
}

// The monitor's sticky Shift holds Shift down for every key of the program, in any of its
// windows: Home then selects "hello" back to its start and Delete takes it all, so that "hello",
// Home, Delete, "J" leave "J", which the model of the bare keys does not judge. With the latch let
// go the same keys are judged again, and that "J" breaks the promise.
TEST_F(WalkPromises, KeysTypedUnderAStickyModifierAreNotJudged)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    LaterOnProgram([] {
      AnsiString value = "before";
      InputQuery("Walk", "Name", value);
    });
    ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << Desk(user);
    const QPoint at = RectOf(InputEdit).center();
    const std::vector<std::string> keys = walk::TypingSequence(2);
    ASSERT_EQ("text:hello", keys.front());
    walk::UserSeesState state;
    ASSERT_TRUE(OnProgram([] { SetModifierLatch(VK_SHIFT, true); }));
    walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(), keys);
    std::string text;
    ASSERT_TRUE(OnProgram([&] {
      text = ToUtf8(InputEdit()->Text());
      SetModifierLatch(VK_SHIFT, false);
    }));
    EXPECT_EQ("J", text) << "the sticky Shift did not reach the box";
    EXPECT_FALSE(state.typed.typed) << "keys under a sticky Shift judged";
    EXPECT_EQ("", walk::TypedTextHeld(state));

    walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(), keys);
    ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
    ASSERT_TRUE(OnProgram([&] { text = ToUtf8(InputEdit()->Text()); }));
    EXPECT_EQ("Jello", text);
    EXPECT_EQ("", walk::TypedTextHeld(state));
    // The latch's "J" without the latch.
    walk::TypeKeysInto(user, state, "TInputQueryForm", "Edit", at.x(), at.y(), keys);
    ASSERT_TRUE(OnProgram([] { static_cast<TEdit*>(InputEdit())->SetText("J"); }));
    const std::string broken = walk::TypedTextHeld(state);
    EXPECT_TRUE(Says(broken, "leave \"J\", where they type \"Jello\"")) << broken;
    OnProgram([] { ShownForm("TInputQueryForm")->SetModalResult(mrCancel); });
  });
}

// A light dictation's box writes characters of its target that no key typed: with one head letter
// "morning" over "__ ____." (a target "Go home.") gives "G", the case of the target's letter, and
// then the rest of the word, "Go ____.", which holds; without head letters "G_ ____." holds too.
// A letter neither typed nor the target's at its place (a box left with an earlier question's
// "Hi") breaks the promise.
TEST_F(WalkPromises, ALightDictationBoxMayFillInItsTargetsOwnLetters)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    TForm* form = nullptr;
    TLightDictate* box = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      form = new TForm(nullptr);
      form->SetBounds(100, 100, 360, 160);
      // The window looks at each key first, as the monitor does.
      form->SetKeyPreview(true);
      form->OnKeyDown = [](TObject*, WORD&, TShiftState) {};
      box = NewControl<TLightDictate>(form, form, "LightDictate", 8, 8, 320, 100);
      box->AcceptedChars = TCharSet("'") + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') +
                           TCharSet::Range('a', 'z');
      box->ShowUnderBars = true;
      form->Show();
    }));
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    const QPoint at = RectOf([&] { return static_cast<TControl*>(box); }).center();
    std::vector<std::string> keys;
    for (int n = 0; n < 40 && (keys.empty() || keys.front() != "text:morning"); ++n)
      keys = walk::TypingSequence(n);
    ASSERT_EQ("text:morning", keys.front());
    walk::UserSeesState state;
    struct Case {
      int head;
      const char* shown;
      bool broken;
    };
    for (const Case& k : {Case{1, "Go ____.", false}, Case{0, "G_ ____.", false}, Case{1, "Hi ____.", true}}) {
      SCOPED_TRACE(std::string("head ") + std::to_string(k.head) + ", " + k.shown);
      ASSERT_TRUE(OnProgram([&] {
        box->HeadLength = k.head;
        box->SetTargetText("Go home.");
      }));
      walk::TypeKeysInto(user, state, "TForm", "LightDictate", at.x(), at.y(), keys);
      ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
      EXPECT_EQ(u"__ ____.", state.typed.before);
      std::string text;
      ASSERT_TRUE(OnProgram([&] {
        if (k.broken)
          box->SetText("Hi ____.");
        text = ToUtf8(box->Text());
      }));
      EXPECT_EQ(k.shown, text);
      const std::string what = walk::TypedTextHeld(state);
      if (k.broken)
        EXPECT_TRUE(Says(what, "leave \"Hi ____.\", with a character no key typed")) << what;
      else
        EXPECT_EQ("", what);
    }
    OnProgram([&] { delete form; });
  });
}

// With only the vowels to type (target "One day."), a wrong "e" left selected with no "_" in the
// box (the under bars were off then), the keys "hello", Home, Delete, "J" type the "o" (shown "O"); the box gives the "n" and
// waits at the next vowel: a single "_" with the under bars off, "On_ ___." with them on; both
// hold. The under bars' "_" with the option off, and a "_" where the box gives the consonant,
// break the promise.
TEST_F(WalkPromises, ALightDictationBoxShowsWhatIsStillToTypeAsUnderBars)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    TForm* form = nullptr;
    TLightDictate* box = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      form = new TForm(nullptr);
      form->SetBounds(100, 100, 360, 160);
      form->SetKeyPreview(true);
      form->OnKeyDown = [](TObject*, WORD&, TShiftState) {};
      box = NewControl<TLightDictate>(form, form, "LightDictate", 8, 8, 320, 100);
      box->AcceptedChars = TCharSet(VowelChars);
      form->Show();
    }));
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    const QPoint at = RectOf([&] { return static_cast<TControl*>(box); }).center();
    std::vector<std::string> keys;
    for (int n = 0; n < 40 && (keys.size() < 3 || keys[0] != "text:hello" || keys[2] != "Delete"); ++n)
      keys = walk::TypingSequence(n);
    ASSERT_EQ((std::vector<std::string>{"text:hello", "Home", "Delete", "text:J"}), keys);
    walk::UserSeesState state;
    struct Case {
      bool underBars;
      const char* shown;
      const char* broken;  // what a faulty box would show instead, or none
    };
    for (const Case& k : {Case{false, "On_", nullptr}, Case{true, "On_ ___.", nullptr},
                          Case{false, "On_", "On_ ___."}, Case{true, "On_ ___.", "O__ ___."}}) {
      SCOPED_TRACE(std::string("under bars ") + (k.underBars ? "on" : "off") + ", " +
                   (k.broken ? k.broken : k.shown));
      ASSERT_TRUE(OnProgram([&] {
        box->ShowUnderBars = false;
        box->SetTargetText("One day.");
      }));
      user.Click(at.x(), at.y());
      user.WaitPointerFree();
      user.Key("e");
      std::string text;
      ASSERT_TRUE(XUser::WaitFor([&] {
        OnProgram([&] { text = ToUtf8(box->Text()); });
        return text == "e";
      }, 10000)) << text;
      // The option may change while a letter is wrong, as its check box sets it at once.
      ASSERT_TRUE(OnProgram([&] { box->ShowUnderBars = k.underBars; }));
      walk::TypeKeysInto(user, state, "TForm", "LightDictate", at.x(), at.y(), keys);
      ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
      EXPECT_EQ(u"e", state.typed.before);
      ASSERT_TRUE(OnProgram([&] { text = ToUtf8(box->Text()); }));
      EXPECT_EQ(k.shown, text);
      if (k.broken) {
        ASSERT_TRUE(OnProgram([&] { box->SetText(k.broken); }));
      }
      const std::string what = walk::TypedTextHeld(state);
      if (k.broken) {
        EXPECT_TRUE(Says(what, std::string("leave \"") + k.broken + "\", with a character no key typed")) << what;
      } else {
        EXPECT_EQ("", what);
      }
    }
    OnProgram([&] { delete form; });
  });
}

// Japanese typed into a light dictation's box types nothing there: テ, ス and ト end in the bytes
// of "e", "X" and "g", which are no letters the learner typed. Over a wrong "u" left selected in
// "Thru_." (target "Three.", under bars on), the walk's keys "テスト", Shift+Home, Delete, "ok",
// Left, Shift+Left, BackSpace leave only "o" or "k" at its place, and the promise holds.
TEST_F(WalkPromises, JapaneseTypedIntoALightDictationBoxTypesNoLetter)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    TForm* form = nullptr;
    TLightDictate* box = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      form = new TForm(nullptr);
      form->SetBounds(100, 100, 360, 160);
      form->SetKeyPreview(true);
      form->OnKeyDown = [](TObject*, WORD&, TShiftState) {};
      box = NewControl<TLightDictate>(form, form, "LightDictate", 8, 8, 320, 100);
      box->AcceptedChars = WordChars();
      box->ShowUnderBars = true;
      box->SetTargetText("Three.");
      form->Show();
    }));
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    const QPoint at = RectOf([&] { return static_cast<TControl*>(box); }).center();
    std::vector<std::string> keys;
    for (int n = 0; n < 40 && (keys.empty() || keys[0] != u8"text:テスト"); ++n)
      keys = walk::TypingSequence(n);
    ASSERT_EQ(u8"text:テスト", keys.at(0));
    user.Click(at.x(), at.y());
    user.WaitPointerFree();
    for (const char* k : {"t", "h", "r", "u"})
      user.Key(k);
    std::string text;
    ASSERT_TRUE(XUser::WaitFor([&] {
      OnProgram([&] { text = ToUtf8(box->Text()); });
      return text == "Thru_.";
    }, 10000)) << text;
    walk::UserSeesState state;
    walk::TypeKeysInto(user, state, "TForm", "LightDictate", at.x(), at.y(), keys);
    ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
    EXPECT_EQ("", walk::TypedTextHeld(state));
    ASSERT_TRUE(OnProgram([&] { text = ToUtf8(box->Text()); }));
    EXPECT_TRUE(text == "Thro_." || text == "Thrk_.") << text;
    OnProgram([&] { delete form; });
  });
}

// In a learner's dictation the walker answers the question with the phrase it reads off the
// monitor, with a wrong answer and with a slip mended, each checked by Shift+Enter: the exact
// answer scores 100, each check records one try whose score is the one shown. Tries recorded by a
// step that answered nothing, two at once, and an exact answer shown less than 100 break it.
TEST_F(WalkPromises, ACheckedAnswerScoresAndIsRecordedOnce)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_NO_FATAL_FAILURE(BeginDictation(user));
    // The page's check key is the user's before an answer too.
    std::vector<std::string> offered;
    const bool checkKey = XUser::WaitFor(
        [&] {
          offered = walk::ChoicesInFront();
          return std::find(offered.begin(), offered.end(), "TdlgMonitor | key | Shift_L+Return") !=
                 offered.end();
        },
        10000);
    EXPECT_TRUE(checkKey) << (offered.empty() ? std::string("nothing offered") : offered.front())
                          << "; " << Desk(user);
    QPoint at;
    const std::string box = AnswerBox(user, at);
    ASSERT_FALSE(box.empty()) << "the answer's box did not take the keyboard";
    walk::UserSeesState state;
    AnsiString record;
    ASSERT_TRUE(OnProgram([&] { record = Form1->LearningRecordFile; }));
    int tries = GetHistoryStats(record).TrySum;

    // The phrase with a slip mended by BackSpace. (A second question is not answered here: its
    // check leaves the check offered for the answer just checked, which the promise tells.)
    for (const int kind : {2}) {
      SCOPED_TRACE("answer kind " + std::to_string(kind));
      bool asks = false;
      XUser::WaitFor(
          [&] {
            OnProgram([&] { asks = walk::AnswerTyped(); });
            return asks;
          },
          20000);
      ASSERT_TRUE(asks) << "no question to answer; " << Desk(user);
      const std::string line = "TdlgMonitor | answer | " + box + " | " + std::to_string(kind);
      walk::NoteBeforeStep(state, line);
      walk::AnswerInto(user, state, "TdlgMonitor", box, at.x(), at.y(), kind);
      ASSERT_TRUE(state.answered.answered);
      EXPECT_TRUE(state.answered.exact);
      EXPECT_EQ("", walk::TypedTextHeld(state));
      EXPECT_EQ("", walk::CheckAgrees(state, line));
      EXPECT_TRUE(XUser::WaitFor([&] { return GetHistoryStats(record).TrySum == tries + 1; }, 10000))
          << "the check recorded " << GetHistoryStats(record).TrySum - tries << " tries";
      tries = GetHistoryStats(record).TrySum;
      std::string shown;
      OnProgram([&] { shown = ToUtf8(dlgMonitor->lbPerfect->Caption()); });
      EXPECT_EQ("Perfect!!", shown);
      walk::NoteBeforeStep(state, "TdlgMonitor | key | Shift_L+Return");
      user.Key("Return", {"Shift_L"});
      EXPECT_EQ("", walk::CheckAgrees(state, "TdlgMonitor | key | Shift_L+Return")) << "going on records nothing";
    }

    // Made broken by hand: tries recorded by a step that answered nothing.
    const std::string click = "TdlgMonitor | click | pnBase";
    walk::NoteBeforeStep(state, click);
    ASSERT_NO_FATAL_FAILURE(RecordTries(2));
    EXPECT_TRUE(Says(walk::CheckAgrees(state, click), "one step recorded 2 tries"));
    walk::NoteBeforeStep(state, click);
    ASSERT_TRUE(OnProgram([] { dlgMonitor->AnswerEdit->SetText(""); }));
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    EXPECT_TRUE(Says(walk::CheckAgrees(state, click), "a try was recorded for a question not answered"));
    // An exact answer shown less than perfect.
    walk::NoteBeforeStep(state, click);
    state.answered = {true, true, "Good morning."};
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->AnswerEdit->SetText("Good morning.");
      dlgMonitor->lbPerfect->SetCaption("85 %");
    }));
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    EXPECT_TRUE(Says(walk::CheckAgrees(state, click), "the phrase exactly, scores \"85 %\""));
    // A dictation's record that is not the score it shows; an answer checked, offered again.
    const std::string check = "TdlgMonitor | click | pnDicEdit/pnMsgBar/sbMsgDictate";
    walk::NoteBeforeStep(state, check);
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->lbPerfect->SetCaption("Perfect!!");
      dlgMonitor->lbDicRecord->SetVisible(false);
    }));
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    const std::string recorded = walk::CheckAgrees(state, check);
    EXPECT_TRUE(Says(recorded, "the check shows \"Perfect!!\" and records 40")) << recorded;
    walk::NoteBeforeStep(state, check);
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->lbPerfect->SetCaption("40 %");
      dlgMonitor->acMsgDictate->SetVisible(true);
    }));
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    EXPECT_TRUE(Says(walk::CheckAgrees(state, check), "was checked and is offered for checking again"));
  });
}

// Opens the word-order exercise for a new learner "taro" on a title whose phrases of three words
// or more have translations, as the user does, up to its first question: the answer's box holds a
// blank for every word.
namespace usersees_test {
void OpenWordOrderQuestion(XUser& user)
{
  bool asked = false;
  ASSERT_TRUE(OnProgram(
      [&] {
        for (int i = 0; i < Form1->lvTitles->Items()->Count() && !asked; ++i) {
          Form1->lvTitles->SetItemIndex(i);
          Form1->PlaySelectedTitle();
          Form1->acStop->Execute();
          for (int c = 0; Form1->Package && c < Form1->Package->Cards.Count() && !asked; ++c)
            asked = IsCardForGojun(Form1->Package->Cards.Item(c));
        }
      },
      60000));
  ASSERT_TRUE(asked) << "no title asks the exercise";
  LaterOnProgram([] { Form1->KeyLaunchMode(umGojun, 0); });
  ASSERT_TRUE(WaitActive(user, "TInputQueryForm").form) << "the learner's name was not asked; " << Desk(user);
  user.Type("taro");
  user.Key("Return");
  ASSERT_TRUE(WaitActive(user, "TfrmDiaologue").form) << "the learner page did not come; " << Desk(user);
  ClickOn(user, [] { return ShownForm("TfrmDiaologue")->FindChildControl("btSelDicUser"); });
  if (WaitActive(user, "TdgItemFilter", 5000).form)
    ClickOn(user, [] { return ShownForm("TdgItemFilter")->FindChildControl("btDicStart"); });
  std::string answer;
  XUser::WaitFor(
      [&] {
        OnProgram([&] {
          if (dlgMonitor && dlgMonitor->Visible() && dlgMonitor->MonitorMode == 6)
            answer = ToUtf8(dlgMonitor->AnswerEdit->Text());
        });
        return answer.find("_____") != std::string::npos;
      },
      30000);
  ASSERT_NE(std::string::npos, answer.find("_____")) << "no word-order question; " << Desk(user);
}
}  // namespace usersees_test

// In the word-order exercise the answer's box holds a blank for every word, and the learner who
// selects within it and presses a key is offered the check: asked for, it checks the answer as it
// stands and records one try, also when the check's own box (a phrase that cannot be played) is
// answered first. The same try recorded by a step that did not ask for the check breaks the
// promise.
TEST_F(WalkPromises, AWordOrderAnswerWithBlanksIsCheckedWhenTheLearnerAsks)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_NO_FATAL_FAILURE(OpenWordOrderQuestion(user));
    std::string answer;
    QPoint at;
    const std::string box = AnswerBox(user, at);
    ASSERT_FALSE(box.empty()) << "the answer's box did not take the keyboard";
    // The walk's road: keys the box swallows (its words come from the word buttons) but that leave
    // part of a blank selected, then the whole box, and a key: the check is offered.
    walk::UserSeesState typing;
    walk::TypeKeysInto(user, typing, "TdlgMonitor", box, at.x(), at.y(), walk::TypingSequence(11));
    user.Key("a", {"Control_L"});
    user.Key("s");
    bool offered = false;
    XUser::WaitFor(
        [&] {
          OnProgram([&] { offered = dlgMonitor->acMsgDictate->Visible(); });
          return offered;
        },
        10000);
    ASSERT_TRUE(offered) << "the check is not offered; " << Desk(user);
    AnsiString record;
    ASSERT_TRUE(OnProgram([&] { record = Form1->LearningRecordFile; }));
    const int tries = GetHistoryStats(record).TrySum;

    walk::UserSeesState state;
    const std::string check =
        "TdlgMonitor | click | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/"
        "pnMsgBar/sbMsgDictate";
    walk::NoteBeforeStep(state, check);
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbMsgDictate); });
    // A box the check shows holds the check until it is answered: its answer is the step that
    // sees the try, taken in the box the check brought up.
    std::string names = check;
    if (WaitActive(user, "TMessageForm", 3000).form) {
      EXPECT_EQ("", walk::CheckAgrees(state, names));
      const std::string escape = "TMessageForm | key | Escape";
      walk::NoteBeforeStep(state, escape);
      user.Key("Escape");
      names = escape + " " + check;
    }
    EXPECT_TRUE(XUser::WaitFor([&] { return GetHistoryStats(record).TrySum == tries + 1; }, 10000))
        << "the check recorded " << GetHistoryStats(record).TrySum - tries << " tries";
    ASSERT_TRUE(OnProgram([&] { answer = ToUtf8(dlgMonitor->AnswerEdit->Text()); }));
    ASSERT_NE(std::string::npos, answer.find("_____")) << "the blanks were filled: " << answer;
    EXPECT_EQ("", walk::CheckAgrees(state, names));

    // Made broken by hand: the same try recorded by a step that asked for no check.
    const std::string click = "TdlgMonitor | click | pnBase";
    walk::NoteBeforeStep(state, click);
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    const std::string broken = walk::CheckAgrees(state, click);
    EXPECT_TRUE(Says(broken, "a try was recorded for a question not answered")) << broken;
  });
}

// The word-order exercise's answer box emptied through its own menu (select all, delete), then a
// word button taken: with no blank left to fill the answer counts as complete and is checked as
// it stands, empty. An empty answer is no answer: no try is recorded and the promise holds. The
// same try recorded for it breaks the promise.
TEST_F(WalkPromises, AWordOrderAnswerEmptiedIsNoTry)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_NO_FATAL_FAILURE(OpenWordOrderQuestion(user));
    std::string answer;
    // The box's own menu, by the right button, and one of its entries.
    const auto fromMenu = [&](const QString& entry) {
      const QRect r = RectOf([] { return static_cast<TControl*>(dlgMonitor->AnswerEdit); });
      user.Click(r.center().x(), r.center().y(), 3);
      QPoint at;
      const bool found = XUser::WaitFor(
          [&] {
            bool shown = false;
            OnProgram([&] {
              auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
              if (!menu)
                return;
              for (QAction* a : menu->actions())
                if (a->isEnabled() && a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == entry) {
                  at = menu->mapToGlobal(menu->actionGeometry(a).center());
                  shown = true;
                }
            });
            return shown;
          },
          10000);
      if (found)
        user.Click(at.x(), at.y());
      return found;
    };
    ASSERT_TRUE(fromMenu(QStringLiteral("Select All"))) << "the answer box's menu has no select all; " << Desk(user);
    ASSERT_TRUE(fromMenu(QStringLiteral("Delete"))) << "the answer box's menu has no delete; " << Desk(user);
    ASSERT_TRUE(XUser::WaitFor(
        [&] {
          OnProgram([&] { answer = ToUtf8(dlgMonitor->AnswerEdit->Text()); });
          return answer.empty();
        },
        10000))
        << "the answer box was not emptied: " << answer;
    AnsiString record;
    ASSERT_TRUE(OnProgram([&] { record = Form1->LearningRecordFile; }));
    const int tries = GetHistoryStats(record).TrySum;

    // The first word button, by its first letter.
    QPoint word;
    ASSERT_TRUE(OnProgram([&] {
      TRichEdit* choices = dlgMonitor->AnswerSubEdit;
      const AnsiString text = choices->Text();
      for (size_t i = 0; i < text.size(); ++i)  // the choices' words are ASCII
        if ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z')) {
          const TPoint p = choices->PosFromChar(static_cast<int>(i));
          word = choices->Widget()->mapToGlobal(QPoint(p.x + 3, p.y + 6));
          break;
        }
    }));
    walk::UserSeesState state;
    const std::string take =
        "TdlgMonitor | click | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicSubEdit/AnswerSubEdit";
    walk::NoteBeforeStep(state, take);
    user.Click(word.x(), word.y());
    XUser::WaitFor([&] { return GetHistoryStats(record).TrySum != tries; }, 3000);
    EXPECT_EQ(tries, GetHistoryStats(record).TrySum) << "the empty answer was recorded as a try";
    EXPECT_EQ("", walk::CheckAgrees(state, take));

    // Made broken by hand: a try recorded for the empty answer.
    walk::NoteBeforeStep(state, take);
    ASSERT_NO_FATAL_FAILURE(RecordTries(1));
    const std::string broken = walk::CheckAgrees(state, take);
    EXPECT_TRUE(Says(broken, "a try was recorded for a question not answered")) << broken;
  });
}

// The dictation's command empties the answer's box and hides the phrase, and its play shows the
// phrase again: the box then holds the exercise's prompt, over keys typed meanwhile. The prompt
// put back with the same question shown is keys lost, and breaks the promise.
TEST_F(WalkPromises, AQuestionShownAfreshPutsItsPromptOverTheKeysTyped)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_NO_FATAL_FAILURE(BeginDictation(user));
    QPoint at;
    const std::string box = AnswerBox(user, at);
    ASSERT_FALSE(box.empty()) << "the answer's box did not take the keyboard";
    // Stopped, so that only the test shows a phrase.
    AnsiString phrase;
    ASSERT_TRUE(OnProgram([&] {
      dlgMonitor->acStop->Execute();
      phrase = dlgMonitor->MainText;
    }));
    ASSERT_FALSE(phrase.empty());
    const std::vector<std::string> keys = {"text:zzz qqq"};
    for (const bool shownAfresh : {true, false}) {
      SCOPED_TRACE(shownAfresh ? "the phrase shown again" : "the prompt alone");
      ASSERT_TRUE(OnProgram([] {
        dlgMonitor->AnswerEdit->SetText("");
        dlgMonitor->MainText = "";
      }));
      walk::UserSeesState state;
      walk::TypeKeysInto(user, state, "TdlgMonitor", box, at.x(), at.y(), keys);
      ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
      AnsiString now;
      ASSERT_TRUE(OnProgram([&] {
        if (shownAfresh)
          dlgMonitor->ShowMainText(phrase);
        else
          dlgMonitor->AnswerEdit->SetText("Write Down Here!");
        now = dlgMonitor->AnswerEdit->Text();
      }));
      ASSERT_EQ("Write Down Here!", now);
      const std::string held = walk::TypedTextHeld(state);
      if (shownAfresh)
        EXPECT_EQ("", held);
      else
        EXPECT_TRUE(Says(held, "leave \"Write Down Here!\", with a character no key typed"))
            << held;
    }
  });
}

// An answer typed as it was checked already: the answer step's Shift+Enter is then the step key,
// which goes on to the next question and puts its prompt into the box, though that question may
// ask the same phrase again. The prompt after a Shift+Enter that checked is the keys lost.
TEST_F(WalkPromises, AnAnswerCheckedAlreadyStepsOnToTheNextQuestionsPrompt)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    ASSERT_NO_FATAL_FAILURE(BeginDictation(user));
    QPoint at;
    const std::string box = AnswerBox(user, at);
    ASSERT_FALSE(box.empty()) << "the answer's box did not take the keyboard";
    const auto boxText = [] {
      std::string text;
      OnProgram([&] { text = ToUtf8(dlgMonitor->AnswerEdit->Text()); });
      return text;
    };
    const auto stepOffered = [] {
      bool offered = false;
      OnProgram([&] { offered = dlgMonitor->acMsgStep->Visible(); });
      return offered;
    };
    walk::UserSeesState state;
    // A wrong answer, checked: the box keeps it, and the step is offered.
    walk::AnswerInto(user, state, "TdlgMonitor", box, at.x(), at.y(), 1);
    ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
    EXPECT_FALSE(state.typed.steppedOn);
    ASSERT_TRUE(XUser::WaitFor(stepOffered, 10000)) << "the check offers no step; " << Desk(user);
    EXPECT_EQ("", walk::TypedTextHeld(state));
    AnsiString phrase, tags;
    ASSERT_TRUE(OnProgram([&] {
      phrase = dlgMonitor->MainText;
      tags = dlgMonitor->ItemTags;
    }));
    // The check shows the phrase under the box and gives it the keyboard; the user clicks back.
    ASSERT_EQ(box, AnswerBox(user, at)) << "the answer's box did not take the keyboard back";
    ASSERT_EQ("zzz qqq", boxText());

    // The same answer again: Shift+Enter steps on.
    walk::AnswerInto(user, state, "TdlgMonitor", box, at.x(), at.y(), 1);
    ASSERT_TRUE(state.typed.typed) << "the box did not have the keyboard";
    EXPECT_TRUE(state.typed.steppedOn);
    ASSERT_TRUE(XUser::WaitFor([&] { return boxText() == "Write Down Here!"; }, 20000))
        << "the next question's prompt did not come: \"" << boxText() << "\"; " << Desk(user);
    // The next question asks the phrase just asked. (Stopped, so that only the test shows one.)
    ASSERT_TRUE(OnProgram([&] {
      dlgMonitor->acStop->Execute();
      dlgMonitor->MainText = phrase;
      dlgMonitor->ItemTags = tags;
    }));
    // Made broken by hand: the same prompt after a Shift+Enter that checked.
    walk::UserSeesState checkedOnly = state;
    checkedOnly.typed.steppedOn = false;
    const std::string lost = walk::TypedTextHeld(checkedOnly);
    EXPECT_TRUE(Says(lost, "over \"zzz qqq\" leave \"Write Down Here!\", with a character no key typed")) << lost;
    EXPECT_EQ("", walk::TypedTextHeld(state));
  });
}

// The program's windows in a fresh life are usable; a label whose text is wider than its box, a
// button that crosses its window's edge, and a window the window manager made smaller than its least
// size (the least size not given to it) break the promise. Given its least size, the window
// manager keeps the window at it when asked for less.
TEST_F(WalkPromises, EveryShownWindowIsUsable)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    const Seen main = WaitActive(user, "TForm1");
    ASSERT_TRUE(main.form) << Desk(user);
    EXPECT_EQ("", walk::WindowsUsable(user));

    TLabel* label = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      label = NewControl<TLabel>(Form1, Form1, "lbWalkTooNarrow", 8, 8, 40, 20);
      label->SetAutoSize(false);
      label->SetCaption("A caption far wider than its box");
    }));
    const std::string narrow = walk::WindowsUsable(user);
    EXPECT_TRUE(Says(narrow, "lbWalkTooNarrow: its text \"A caption far wider than its box\" is")) << narrow;
    ASSERT_TRUE(OnProgram([&] { label->SetWidth(label->Widget()->fontMetrics().horizontalAdvance(
                                    QString::fromUtf8("A caption far wider than its box")) + 4); }));
    EXPECT_EQ("", walk::WindowsUsable(user)) << "the box now holds the text";
    // Narrow again, the text drawn cut with "…" at the box's end is whole as far as it goes.
    ASSERT_TRUE(OnProgram([&] {
      label->SetWidth(40);
      label->SetEndEllipsis(true);
    }));
    EXPECT_EQ("", walk::WindowsUsable(user)) << "the text ends in an ellipsis at the box";

    ASSERT_TRUE(OnProgram([&] {
      label->Free();
      TButton* b = NewControl<TButton>(Form1, Form1, "btWalkBeyond", 0, 8, 60, 24);
      b->SetCaption("OK");
      b->SetLeft(Form1->ClientWidth() - 20);
    }));
    const std::string beyond = walk::WindowsUsable(user);
    EXPECT_TRUE(Says(beyond, "btWalkBeyond at") && Says(beyond, "lies outside its window")) << beyond;
    ASSERT_TRUE(OnProgram([] { Form1->FindChildControl("btWalkBeyond")->Free(); }));

    // The same button held by a panel that has no room left for it (a page its window shrank
    // away) is out of sight; once the panel shows a part of it, that part is cut at the edge.
    TPanel* shut = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      shut = NewControl<TPanel>(Form1, Form1, "pnWalkShut", Form1->ClientWidth() - 20, 8, 0, 24);
      TButton* b = NewControl<TButton>(Form1, shut, "btWalkBeyond", 0, 0, 60, 24);
      b->SetCaption("OK");
    }));
    EXPECT_EQ("", walk::WindowsUsable(user)) << "the panel shows none of the button";
    ASSERT_TRUE(OnProgram([&] { shut->SetWidth(60); }));
    const std::string cut = walk::WindowsUsable(user);
    EXPECT_TRUE(Says(cut, "pnWalkShut/btWalkBeyond at") && Says(cut, "lies outside its window"))
        << cut;
    ASSERT_TRUE(OnProgram([&] { shut->Free(); }));

    // A handle of a poster sheet's picked image reaches past the sheet's edge, and so past the
    // window's, when the image sits by the sheet's edge; a sheet that has itself moved out of the
    // window leaves the same handle cut.
    TPanel* sheet = nullptr;
    TCornerPanel* handle = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      sheet = NewControl<TPanel>(Form1, Form1, "pnWalkSheet", 8, 8, 200, 150);
      handle = new TCornerPanel(nullptr, sheet);
      handle->SetName("CornerWalkTop");
      handle->SetBounds(16, -11, 17, 17);
      handle->Show();
    }));
    EXPECT_EQ("", walk::WindowsUsable(user)) << "the handle's sheet is inside the window";
    ASSERT_TRUE(OnProgram([&] {
      sheet->SetTop(-10);
      handle->SetTop(0);
    }));
    const std::string moved = walk::WindowsUsable(user);
    EXPECT_TRUE(Says(moved, "pnWalkSheet/CornerWalkTop at") && Says(moved, "lies outside its window"))
        << moved;
    ASSERT_TRUE(OnProgram([&] { sheet->Free(); }));

    // The monitor's guide line: a step of the guidance it scrolls runs past its box by design,
    // from its first character as well as from its middle; a message put there whole does not,
    // blanks before it or not.
    LaterOnProgram([] { Form1->acShowMonitor->Execute(); });
    ASSERT_TRUE(XUser::WaitFor([&] { return Look("TdlgMonitor").window != 0; }));
    AnsiString guide;
    for (int i = 0; i < 4; ++i)
      guide +=
          "Play: [-] key, pause: [space] key.       To play the title again click Jump.       ";
    const auto telop = [&](const AnsiString& caption) {
      EXPECT_TRUE(OnProgram([&] {
        dlgMonitor->tmTelop->SetEnabled(false);
        dlgMonitor->TelopShown = guide;
        dlgMonitor->lbMonitorTelop->SetCaption(caption);
      }));
      return walk::WindowsUsable(user);
    };
    EXPECT_EQ("", telop(guide.substr(0, 200))) << "the guidance's start";
    EXPECT_EQ("", telop(guide.substr(50, 200))) << "the guidance's middle";
    EXPECT_EQ("", telop(AnsiString(40, ' ') + guide.substr(0, 160))) << "the guidance led in";
    // Drawn uncut (a broken state: the line cuts its notices with an ellipsis).
    ASSERT_TRUE(OnProgram([] { dlgMonitor->lbMonitorTelop->SetEndEllipsis(false); }));
    const std::string whole = telop("      A notice of the program, put whole: " + guide);
    EXPECT_TRUE(Says(whole, "lbMonitorTelop: its text \"      A notice")) << whole;
    // The same notice as the monitor shows it: cut at the box, judged as drawn.
    EXPECT_TRUE(OnProgram([&] {
      dlgMonitor->TelopShown = guide;
      dlgMonitor->ShowTelopNotice("      A notice of the program, put whole: " + guide);
    }));
    EXPECT_EQ("", walk::WindowsUsable(user)) << "a notice cut with an ellipsis";
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->lbMonitorTelop->SetCaption("");
      dlgMonitor->Close();
    }));

    // The main window's least size (its rows') kept from the window manager: asked for less, it
    // gives the window less. The window tells its least size again whenever its rows change, so it
    // is kept from it once more until the window is small and judged.
    int leastWidth = 0;
    ASSERT_TRUE(OnProgram([&] { leastWidth = Form1->MinWidth(); }));
    ASSERT_GT(leastWidth, 300);
    std::string small;
    XUser::WaitFor(
        [&] {
          OnProgram([] { Form1->Widget()->window()->setMinimumSize(0, 0); });
          user.Resize(main.window, 1, 1);
          if (!XUser::WaitFor([&] { return user.PlaceOf(main.window).at(2) < 300; }, 1000))
            return false;
          small = walk::WindowsUsable(user);
          return Says(small, "TForm1 is");
        },
        15000);
    EXPECT_TRUE(Says(small, "TForm1 is") && Says(small, "smaller than its least size")) << small;
    ASSERT_TRUE(OnProgram([&] {
      Form1->Widget()->window()->setMinimumSize(Form1->MinWidth() - (Form1->Width() - Form1->ClientWidth()),
                                                Form1->MinHeight() - (Form1->Height() - Form1->ClientHeight()));
    }));
    user.Resize(main.window, 1, 1);
    XUser::WaitFor([&] { return user.PlaceOf(main.window).at(2) >= 300; }, 10000);
    EXPECT_FALSE(Says(walk::WindowsUsable(user), "smaller than its least size"));
  });
}
