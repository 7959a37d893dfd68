// The editing keys as the desktop delivers them, in every kind of edit box the program has: a key
// edits the text as it does in any edit box, and none of them types a character of its own (Delete
// once typed 0x7F into the rich edits). Text finished in an input method (composed Japanese) goes
// in as the desktop's input method hands it over.
#include "ProgramOnDesktop.h"

#include "foundation/controls/NewEdit.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class EditKeys : public ProgramOnDesktop {};

// A key stroke as the user makes it: a key by its keysym with modifiers held, or ASCII typed.
struct Stroke {
  std::string key;
  std::vector<std::string> held;
  std::string typed;
};
Stroke K(const std::string& key, std::vector<std::string> held = {}) { return {key, std::move(held), ""}; }
Stroke T(const std::string& typed) { return {"", {}, typed}; }
const std::vector<std::string> kShift{"Shift_L"};
const std::vector<std::string> kCtrl{"Control_L"};

void PressStrokes(XUser& user, const std::vector<Stroke>& strokes)
{
  for (const Stroke& s : strokes) {
    if (s.typed.empty())
      user.Key(s.key, s.held);
    else
      user.Type(s.typed);
  }
}

// A row: the text the box holds, the keys, the text they leave in a one-line box and in a box of
// several lines ("-": the row is not for that kind). Each row ends with the text changed, so that
// its last key has surely arrived when the text is read.
struct KeyRow {
  const char* name;
  AnsiString start;
  std::vector<Stroke> keys;
  AnsiString oneLine;
  AnsiString multiLine;
};

std::vector<KeyRow> KeyRows()
{
  const AnsiString japanese = "日本の本です";
  return {
      {"Delete at the start", "abc", {K("Home", kCtrl), K("Delete")}, "bc", "bc"},
      {"Delete twice in Japanese", japanese, {K("Home", kCtrl), K("Right"), K("Delete"), K("Delete")}, "日本です", "日本です"},
      {"Delete before a character ending in a backslash byte", "aソース", {K("Home", kCtrl), K("Delete"), K("Delete")}, "ース", "ース"},
      {"BackSpace at the end", japanese, {K("End", kCtrl), K("BackSpace")}, "日本の本で", "日本の本で"},
      {"Home, then typing", "abc", {K("End", kCtrl), K("Home"), T("x")}, "xabc", "xabc"},
      {"End, then typing", "abc", {K("Home", kCtrl), K("End"), T("x")}, "abcx", "abcx"},
      {"Left twice, then typing", "abc", {K("End", kCtrl), K("Left"), K("Left"), T("x")}, "axbc", "axbc"},
      {"Right, then BackSpace", "abc", {K("Home", kCtrl), K("Right"), K("Right"), K("BackSpace")}, "ac", "ac"},
      {"Shift+Left selects what Delete takes", "abcd", {K("End", kCtrl), K("Left", kShift), K("Left", kShift), K("Delete")}, "ab", "ab"},
      {"Shift+Right selects what BackSpace takes", japanese, {K("Home", kCtrl), K("Right", kShift), K("Right", kShift), K("BackSpace")}, "の本です", "の本です"},
      {"Shift+Home selects what typing replaces", "abc", {K("End", kCtrl), K("Home", kShift), T("z")}, "z", "z"},
      {"Shift+End selects what typing replaces", "abc", {K("Home", kCtrl), K("Right"), K("End", kShift), T("z")}, "az", "az"},
      {"Ctrl+A, then Delete", "abc", {K("a", kCtrl), K("Delete"), T("n")}, "n", "n"},
      {"Ctrl+C and Ctrl+V", "abc", {K("a", kCtrl), K("c", kCtrl), K("End", kCtrl), K("v", kCtrl)}, "abcabc", "abcabc"},
      {"Ctrl+X and Ctrl+V", "abc", {K("Home", kCtrl), K("Right", kShift), K("x", kCtrl), K("End", kCtrl), K("v", kCtrl)}, "bca", "bca"},
      {"Ctrl+Z takes back the last typing", "abc", {K("Home", kCtrl), T("q"), K("End", kCtrl), T("xy"), K("z", kCtrl)}, "qabc", "qabc"},
      {"Up and Down in one line", "abc", {K("Home", kCtrl), K("Down"), K("Up"), T("x")}, "xabc", "-"},
      {"Up to the line above", "ab\r\ncd", {K("End", kCtrl), K("Up"), K("Delete")}, "-", "abcd"},
      {"Down to the line below", "ab\r\ncd", {K("Home", kCtrl), K("Down"), K("Delete")}, "-", "ab\r\nd"},
      {"Enter", "ab", {K("End", kCtrl), K("Return"), T("c")}, "abc", "ab\r\nc"},
  };
}

// The edit boxes of the program, each made on the test's form: the platform's edit, memo and rich
// edit, and the program's own edits over the rich edit (the monitor's answer and main-text boxes).
struct Box {
  const char* name;
  bool multiLine;
  std::function<TCustomEdit*(TForm*)> make;
};

template <class T>
TCustomEdit* Make(TForm* form)
{
  auto* edit = new T(form);
  edit->SetParent(form);
  edit->SetBounds(20, 20, 360, 120);
  return edit;
}

const std::vector<Box>& Boxes()
{
  static const std::vector<Box> boxes = {
      {"TEdit", false, [](TForm* f) { return Make<TEdit>(f); }},
      {"TMemo", true, [](TForm* f) { return Make<TMemo>(f); }},
      {"TRichEdit", true, [](TForm* f) { return Make<TRichEdit>(f); }},
      {"TNewEdit", true, [](TForm* f) { return Make<TNewEdit>(f); }},
      {"TNewEditEx", true, [](TForm* f) { return Make<TNewEditEx>(f); }},
      {"TNewULEdit", true, [](TForm* f) { return Make<TNewULEdit>(f); }},
  };
  return boxes;
}

// Waits for the box's text to be the expected one; the text it holds at the end.
AnsiString WaitForText(const std::function<AnsiString()>& read, const AnsiString& expected)
{
  AnsiString now;
  XUser::WaitFor(
      [&] {
        OnProgram([&] { now = read(); });
        return now == expected;
      },
      3000);
  return now;
}

std::string Shown(const AnsiString& s) { return ToUtf8(s); }

TEST_F(EditKeys, EveryEditingKeyEditsEveryKindOfEditBox)
{
  Start(false);
  TForm* form = nullptr;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      form = NewForm<TForm>(nullptr);
      form->SetBounds(150, 150, 420, 220);
      form->Show();
    });
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    for (const Box& box : Boxes()) {
      TCustomEdit* edit = nullptr;
      OnProgram([&] { edit = box.make(form); });
      ClickOn(user, [&] { return static_cast<TControl*>(edit); });
      for (const KeyRow& row : KeyRows()) {
        const AnsiString expected = box.multiLine ? row.multiLine : row.oneLine;
        if (expected == "-")
          continue;
        OnProgram([&] {
          edit->SetText(row.start);
          edit->SetFocus();
        });
        PressStrokes(user, row.keys);
        const AnsiString left = WaitForText([&] { return edit->Text(); }, expected);
        EXPECT_EQ(Shown(expected), Shown(left)) << box.name << ": " << row.name;
      }
      OnProgram([&] { edit->Free(); });
    }
  });
  if (form)
    form->Free();
}

// What a desktop input method does when the user finishes composing: the text being composed is
// shown in the box as it grows, then the finished text is handed over and the composition ends,
// each as an input-method event sent to the object that has the keyboard.
void ComposeAndCommit(const QString& reading, const QString& finished)
{
  QObject* target = QGuiApplication::focusObject();
  if (!target)
    return;
  for (int n = 1; n <= reading.size(); ++n) {
    QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, n, 1, QVariant()}};
    QInputMethodEvent composing(reading.left(n), attributes);
    QCoreApplication::sendEvent(target, &composing);
  }
  QInputMethodEvent done;
  done.setCommitString(finished);
  QCoreApplication::sendEvent(target, &done);
}

TEST_F(EditKeys, TextFinishedInAnInputMethodGoesInWhereTheCaretIs)
{
  struct ImeRow {
    const char* name;
    AnsiString start;
    int selStart, selLength;
    AnsiString reading, finished, expected;
  };
  const std::vector<ImeRow> rows = {
      {"at the end", "abc", 3, 0, "にほん", "日本", "abc日本"},
      {"between double-byte characters", "日本です", 4, 0, "の", "の", "日本のです"},
      {"over a selection", "日本の本です", 4, 4, "ごがく", "語学", "日本語学です"},
      {"a character ending in a backslash byte", "ス", 2, 0, "そー", "ソー", "スソー"},
  };
  Start(false);
  TForm* form = nullptr;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      form = NewForm<TForm>(nullptr);
      form->SetBounds(150, 150, 420, 220);
      form->Show();
    });
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    for (const Box& box : Boxes()) {
      TCustomEdit* edit = nullptr;
      OnProgram([&] { edit = box.make(form); });
      ClickOn(user, [&] { return static_cast<TControl*>(edit); });
      for (const ImeRow& row : rows) {
        OnProgram([&] {
          edit->SetText(row.start);
          edit->SetFocus();
          edit->SetSelStart(row.selStart);
          edit->SetSelLength(row.selLength);
          ComposeAndCommit(ToQString(row.reading), ToQString(row.finished));
        });
        const AnsiString left = WaitForText([&] { return edit->Text(); }, row.expected);
        EXPECT_EQ(Shown(row.expected), Shown(left)) << box.name << ": " << row.name;
      }
      // The finished text comes as typed characters, a double-byte character as its two bytes: a
      // key-press handler sees each and may change or refuse it (this one takes letters as
      // capitals and refuses double-byte characters, both bytes, as a box that takes only letters
      // would).
      AnsiString left;
      bool trail = false;
      OnProgram([&] {
        edit->SetText("x");
        edit->SetFocus();
        edit->SetSelStart(1);
        edit->OnKeyPress = [&trail](TObject*, char& key) {
          if (trail) {
            trail = false;
            key = 0;
          } else if (key >= 'a' && key <= 'z') {
            key = static_cast<char>(key - 'a' + 'A');
          } else if (IsLeadByte(key)) {
            trail = true;
            key = 0;
          }
        };
        ComposeAndCommit(QStringLiteral("ab"), QStringLiteral("ab") + ToQString("日本"));
        left = edit->Text();
        edit->OnKeyPress = nullptr;
      });
      EXPECT_EQ("xAB", Shown(left)) << box.name << ": the key-press handler";
      OnProgram([&] { edit->Free(); });
    }
  });
  if (form)
    form->Free();
}

// A list's caption edited in place: the keys edit the caption, Enter ends the edit with it.
TEST_F(EditKeys, TheEditingKeysEditAListCaptionInPlace)
{
  struct CaptionRow {
    const char* name;
    AnsiString start;
    std::vector<Stroke> keys;
    AnsiString expected;
  };
  const std::vector<CaptionRow> rows = {
      {"Delete at the start", "ソース", {K("Home"), K("Delete")}, "ース"},
      {"BackSpace at the end", "日本の本です", {K("End"), K("BackSpace"), K("BackSpace")}, "日本の本"},
      {"Left, Shift+Left and typing", "abcd", {K("End"), K("Left"), K("Left", kShift), T("x")}, "abxd"},
      {"Ctrl+A and typing", "abc", {K("a", kCtrl), T("new")}, "new"},
      {"Ctrl+X and Ctrl+V", "abc", {K("Home"), K("Right", kShift), K("x", kCtrl), K("End"), K("v", kCtrl)}, "bca"},
      {"Ctrl+Z", "abc", {K("End"), T("xy"), K("z", kCtrl), K("Home"), T("q")}, "qabc"},
  };
  Start(false);
  TForm* form = nullptr;
  TListView* list = nullptr;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    OnProgram([&] {
      form = NewForm<TForm>(nullptr);
      form->SetBounds(150, 150, 420, 220);
      list = new TListView(form);
      list->SetParent(form);
      list->SetBounds(10, 10, 400, 200);
      list->SetViewStyle(vsList);
      list->Items()->Add()->SetCaption("x");
      form->Show();
    });
    ASSERT_TRUE(WaitActive(user, "TForm").form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(list); });
    for (const CaptionRow& row : rows) {
      bool editing = false;
      OnProgram([&] {
        TListItem* item = list->Items()->Item(0);
        item->SetCaption(row.start);
        list->SetFocus();
        editing = item->EditCaption();
      });
      ASSERT_TRUE(editing) << row.name;
      PressStrokes(user, row.keys);
      user.Key("Return");
      const AnsiString left = WaitForText([&] { return list->Items()->Item(0)->Caption(); }, row.expected);
      EXPECT_EQ(Shown(row.expected), Shown(left)) << row.name;
    }
  });
  if (form)
    form->Free();
}

}  // namespace
