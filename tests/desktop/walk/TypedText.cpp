// What the user typed is what the box holds: the walker types key sequences into the program's
// edits with real keys (characters, Japanese, the editing keys, the clipboard's), keeps a model of
// the text an edit of the desktop makes of them, and reads the box back after the step.
#include "UserSees.h"

#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "foundation/controls/LightDictate.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormWalks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace walk {

namespace typedtext {

std::u16string U16(const std::string& utf8)
{
  const QString q = QString::fromUtf8(utf8.c_str());
  return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<size_t>(q.size()));
}

// The question the monitor shows, when the form is the monitor: its text and its tags. Showing
// another (ShowMainText) prepares the answer box afresh, with the exercise's prompt in it.
std::string MonitorQuestion(TCustomForm* form)
{
  if (!form || form != dlgMonitor)
    return std::string();
  return ToUtf8(dlgMonitor->MainText) + "\n" + ToUtf8(dlgMonitor->ItemTags);
}

// The prompt an exercise puts into its empty answer box when it shows a question.
bool AnswerPrompt(const std::u16string& text)
{
  return text == U16("Write Down Here!") || text == U16(u8"ここに書き込みましょう");
}

std::string Utf8(const std::u16string& text)
{
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// The bytes a text takes in the program's code page: what a box's most length counts.
int Cp932Bytes(const std::u16string& text)
{
  return static_cast<int>(FromQString(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))).size());
}

// A key's name split into the modifiers held and the key.
struct KeyName {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string key;
};

KeyName Parse(const std::string& name)
{
  KeyName k;
  std::string rest = name;
  for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
    const std::string held = rest.substr(0, plus);
    k.ctrl = k.ctrl || held == "Control_L";
    k.shift = k.shift || held == "Shift_L";
    k.alt = k.alt || held == "Alt_L";
    rest = rest.substr(plus + 1);
  }
  k.key = rest;
  return k;
}

// The key as the program's shortcuts name it (0: none the walk types).
TShortCut ShortCutOf(const std::string& name)
{
  if (name.rfind("text:", 0) == 0)
    return 0;
  const KeyName k = Parse(name);
  WORD key = 0;
  if (k.key.size() == 1 && k.key[0] >= 'a' && k.key[0] <= 'z')
    key = static_cast<WORD>(k.key[0] - 'a' + 'A');
  else if (k.key == "Delete") key = VK_DELETE;
  else if (k.key == "BackSpace") key = VK_BACK;
  else if (k.key == "Home") key = VK_HOME;
  else if (k.key == "End") key = VK_END;
  else if (k.key == "Left") key = VK_LEFT;
  else if (k.key == "Right") key = VK_RIGHT;
  else if (k.key == "Return") key = VK_RETURN;
  if (!key)
    return 0;
  return static_cast<TShortCut>(key | (k.ctrl ? scCtrl : 0) | (k.shift ? scShift : 0) | (k.alt ? scAlt : 0));
}

// The keys of the form's enabled actions and menu items: a key the form takes for a command of
// its own never reaches the box (as the program's class library has it), so a sequence holding one
// cannot be judged by the box's model.
std::set<TShortCut> ShortCutsOf(TCustomForm* form)
{
  std::set<TShortCut> keys;
  WalkActionsAndMenuItems(
      form,
      [&](TAction* a) {
        if (a->ShortCut() && a->Enabled())
          keys.insert(a->ShortCut());
      },
      [&](TMenuItem* m) {
        if (m->ShortCut() && m->Enabled())
          keys.insert(m->ShortCut());
      });
  return keys;
}

// The edit widget of a control the user types into: its line, or its text editor.
QWidget* TextWidgetOf(TControl* c)
{
  QWidget* w = c ? c->Widget() : nullptr;
  if (!w)
    return nullptr;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
    return w;
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->isEditable() ? combo->lineEdit() : nullptr;
  if (auto* e = w->findChild<QLineEdit*>())
    return e;
  if (auto* t = w->findChild<QTextEdit*>())
    return t;
  return w->findChild<QPlainTextEdit*>();
}

std::u16string TextOf(QWidget* w)
{
  QString text;
  if (auto* e = qobject_cast<QLineEdit*>(w))
    text = e->text();
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    text = t->toPlainText();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    text = p->toPlainText();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

// Whether a multi-line box lays its text out on more than one line (the keys that go to a line's
// start or end then stop at the line the caret is on).
bool Wrapped(QWidget* w)
{
  QTextDocument* doc = nullptr;
  if (auto* t = qobject_cast<QTextEdit*>(w))
    doc = t->document();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    doc = p->document();
  if (!doc)
    return false;
  if (doc->blockCount() > 1)
    return true;
  const QTextBlock b = doc->firstBlock();
  return b.layout() && b.layout()->lineCount() > 1;
}

bool Has(const std::vector<std::string>& keys, const char* key)
{
  for (const std::string& k : keys)
    if (Parse(k).key == key)
      return true;
  return false;
}

// A control character in a box's text that no key of the sequence typed (a line break or a tab
// excepted): a key that types a box instead of doing what it does.
int ControlCharacter(const std::u16string& text)
{
  for (const char16_t c : text)
    if ((c < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') || c == 0x7F)
      return c;
  return -1;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string KeysText(const std::vector<std::string>& keys)
{
  std::string text;
  for (const std::string& k : keys)
    text += (text.empty() ? "" : ", ") + (k.rfind("text:", 0) == 0 ? "\"" + k.substr(5) + "\"" : k);
  return text;
}

}  // namespace typedtext

const std::vector<std::vector<std::string>>& KeySequences()
{
  // Each begins with the box's text selected whole (the walk selects it first): what is typed
  // replaces it. New sequences go at the end, so that the walks before them replay.
  static const std::vector<std::vector<std::string>> sequences = {
      {"text:abc", "Home", "text:x"},
      {"text:hello", "BackSpace", "BackSpace", "text:p"},
      {"text:hello", "Home", "Delete", "text:J"},
      {"text:word", "Shift_L+Left", "Shift_L+Left", "Delete"},
      {u8"text:日本の本です", "Left", "BackSpace"},
      {"text:abc", "Home", "Shift_L+Right", "Control_L+x", "End", "Control_L+v"},
      {"text:cut", "Control_L+a", "Control_L+c", "End", "Control_L+v"},
      {"text:good", "Home", "Shift_L+End", "text:bad"},
      {u8"text:日本", "End", u8"text:語"},
      {"text:abc def", "Control_L+a", "BackSpace"},
      {"text:morning", "Home", "Right", "Right", "Delete", "BackSpace"},
      {u8"text:駅", "Home", "Shift_L+Right", "Control_L+c", "End", "Control_L+v", "Control_L+v"},
      {u8"text:テスト", "Shift_L+Home", "Delete", "text:ok", "Left", "Shift_L+Left", "BackSpace"},
  };
  return sequences;
}

BoxText AfterKeys(BoxText b, const std::vector<std::string>& keys)
{
  using namespace typedtext;
  const auto len = [&] { return static_cast<int>(b.text.size()); };
  const auto selStart = [&] { return std::min(b.caret, b.anchor); };
  const auto selEnd = [&] { return std::max(b.caret, b.anchor); };
  const auto eraseSelection = [&] {
    if (b.caret == b.anchor)
      return;
    const int from = selStart();
    b.text.erase(static_cast<size_t>(from), static_cast<size_t>(selEnd() - from));
    b.caret = b.anchor = from;
  };
  const auto insert = [&](const std::u16string& s) {
    eraseSelection();
    std::u16string in = s;
    // A box of a most length takes what still fits, character by character.
    if (b.maxLength > 0)
      while (!in.empty() && Cp932Bytes(b.text) + Cp932Bytes(in) > b.maxLength)
        in.pop_back();
    b.text.insert(static_cast<size_t>(b.caret), in);
    b.caret += static_cast<int>(in.size());
    b.anchor = b.caret;
  };
  const auto moveTo = [&](int at, bool extend) {
    b.caret = std::clamp(at, 0, len());
    if (!extend)
      b.anchor = b.caret;
  };
  for (const std::string& name : keys) {
    if (name.rfind("text:", 0) == 0) {
      const std::u16string typed = U16(name.substr(5));
      if (!b.number) {
        insert(typed);
        continue;
      }
      for (const char16_t c : typed)
        if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')
          insert(std::u16string(1, c));
      continue;
    }
    const KeyName k = Parse(name);
    const bool selected = b.caret != b.anchor;
    if (k.ctrl && k.key == "a") {
      b.anchor = 0;
      b.caret = len();
    } else if (k.ctrl && (k.key == "c" || k.key == "x")) {
      if (selected) {
        b.clipboard = b.text.substr(static_cast<size_t>(selStart()), static_cast<size_t>(selEnd() - selStart()));
        if (k.key == "x")
          eraseSelection();
      }
    } else if (k.ctrl && k.key == "v") {
      insert(b.clipboard);
    } else if (k.key == "BackSpace") {
      if (selected)
        eraseSelection();
      else if (b.caret > 0) {
        b.text.erase(static_cast<size_t>(b.caret - 1), 1);
        b.anchor = --b.caret;
      }
    } else if (k.key == "Delete") {
      if (selected)
        eraseSelection();
      else if (b.caret < len())
        b.text.erase(static_cast<size_t>(b.caret), 1);
    } else if (k.key == "Home") {
      moveTo(0, k.shift);
    } else if (k.key == "End") {
      moveTo(len(), k.shift);
    } else if (k.key == "Left") {
      // An arrow without Shift over a selection leaves the caret at the selection's edge.
      moveTo(selected && !k.shift ? selStart() : b.caret - 1, k.shift);
    } else if (k.key == "Right") {
      moveTo(selected && !k.shift ? selEnd() : b.caret + 1, k.shift);
    }
  }
  return b;
}

void TypeKeysInto(XUser& user, UserSeesState& state, const std::string& form, const std::string& path, int x,
                  int y, const std::vector<std::string>& keys)
{
  using namespace typedtext;
  TypedSeen seen;
  seen.form = form;
  seen.path = path;
  seen.keys = keys;
  // The keys for the sequence's Japanese are there before any key of it.
  std::string all;
  for (const std::string& k : keys)
    if (k.rfind("text:", 0) == 0)
      all += k.substr(5);
  user.GiveKeysFor(all);
  user.Click(x, y);
  // The click reaches the box before any key: landing after them it would move the caret the
  // keys had placed.
  user.WaitPointerFree();
  bool multiLine = false;
  bool judged = false;
  // The key being typed, and what a spin edit's window wrote into it meanwhile.
  auto typing = std::make_shared<std::atomic<int>>(-1);
  auto rewrites = std::make_shared<std::vector<TypedSeen::Rewrite>>();
  TSpinEdit* watched = nullptr;
  QPointer<QWidget> watchedWidget;
  TNotifyEvent change;
  // What the box holds once it has the keyboard, read before any key.
  OnProgram(
      [&] {
        TCustomForm* f = ShownForm(form);
        TControl* c = f ? PathControl(form, path) : nullptr;
        QWidget* w = TextWidgetOf(c);
        if (!w || QApplication::focusWidget() != w)
          return;
        multiLine = !qobject_cast<QLineEdit*>(w);
        seen.before = TextOf(w);
        auto* wc = dynamic_cast<TWinControl*>(c);
        seen.filters = wc && (static_cast<bool>(wc->OnKeyPress) || static_cast<bool>(wc->OnKeyDown));
        // The main window leaves what is typed into a field to the field: its keys are the list's
        // and the buttons'.
        seen.windowFirst = f != Form1 && f->KeyPreview() &&
                           (static_cast<bool>(f->OnKeyDown) || static_cast<bool>(f->OnKeyPress));
        seen.question = MonitorQuestion(f);
        const std::set<TShortCut> taken = ShortCutsOf(f);
        // The monitor's sticky Shift or Ctrl holds its key down for every key of the program,
        // whatever window has it: each key of the sequence is then another key (Shift+Home
        // selects, Ctrl with a letter types nothing), which the model of the bare keys cannot
        // judge.
        judged = !ModifierLatched(VK_SHIFT) && !ModifierLatched(VK_CONTROL);
        for (const std::string& k : keys)
          judged = judged && !taken.count(ShortCutOf(k));
        for (const char* k : {"Control_L+Home", "Control_L+Shift_L+End", "Home", "Shift_L+End"})
          judged = judged && !taken.count(ShortCutOf(k));
        if (auto* spin = dynamic_cast<TSpinEdit*>(c); spin && spin->OnChange) {
          watched = spin;
          watchedWidget = w;
          change = spin->OnChange;
          spin->OnChange = [spin, change, typing, rewrites](TObject* sender) {
            const std::u16string typed = U16(ToUtf8(spin->Text()));
            change(sender);
            const std::u16string written = U16(ToUtf8(spin->Text()));
            if (written != typed)
              rewrites->push_back({typing->load(), typed, written});
          };
        }
      },
      20000);
  // The whole text selected first, as the keys of a line or of a text select it.
  if (multiLine) {
    user.Key("Home", {"Control_L"});
    user.Key("End", {"Control_L", "Shift_L"});
  } else {
    user.Key("Home");
    user.Key("End", {"Shift_L"});
  }
  OnProgram([] {}, 20000);
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& k = keys[i];
    typing->store(static_cast<int>(i));
    if (k.rfind("text:", 0) == 0) {
      user.TypeText(k.substr(5));
    } else {
      const KeyName p = Parse(k);
      std::vector<std::string> held;
      if (p.ctrl)
        held.push_back("Control_L");
      if (p.shift)
        held.push_back("Shift_L");
      if (p.alt)
        held.push_back("Alt_L");
      user.Key(p.key, held);
    }
    // As a user sees each key land before the next: the program has taken it.
    Pause(20);
    OnProgram([] {}, 20000);
  }
  user.TakeKeysBack();
  OnProgram(
      [&] {
        if (watched && watchedWidget)
          watched->OnChange = change;
        seen.rewrites = *rewrites;
      },
      20000);
  seen.typed = judged;
  state.typed = seen;
}

std::vector<std::string> TypingSequence(int n)
{
  const auto& all = KeySequences();
  return all[static_cast<size_t>(std::max(0, n)) % all.size()];
}

std::string TypedTextHeld(UserSeesState& state)
{
  using namespace typedtext;
  if (!state.typed.typed)
    return std::string();
  const TypedSeen seen = state.typed;
  state.typed = TypedSeen();
  std::string what;
  const auto holds = [&] {
    bool judge = false;
    bool wrapped = false;
    TSpinEdit* spin = nullptr;
    int spinMin = 0, spinMax = 0;
    // A light dictation's box: its target and what it fills in by itself.
    bool light = false;
    std::u16string target;
    TCharSet accepted;
    bool givesLetters = false;
    bool underBars = false;
    bool wormEaten = false;
    BoxText box;
    std::u16string now;
    Ask([&] {
      TControl* c = PathControl(seen.form, seen.path);
      QWidget* w = TextWidgetOf(c);
      // A box that gave the keyboard away (to a page a key opened, a box the program put up)
      // took the keys after it no more.
      if (!w || !c->Showing() || QApplication::focusWidget() != w)
        return;
      judge = true;
      now = TextOf(w);
      wrapped = Wrapped(w);
      if (auto* e = qobject_cast<QLineEdit*>(w))
        box.maxLength = e->maxLength() < 32767 ? e->maxLength() : 0;
      if (auto* edit = dynamic_cast<TCustomEdit*>(c); edit && edit->MaxLength() > 0)
        box.maxLength = edit->MaxLength();
      spin = dynamic_cast<TSpinEdit*>(c);
      box.number = spin != nullptr;
      if (auto* ld = dynamic_cast<TLightDictate*>(c)) {
        light = true;
        target = U16(ToUtf8(ld->TargetText()));
        accepted = ld->AcceptedChars;
        givesLetters = ld->HeadLength > 0 || ld->HintLength > 0;
        underBars = ld->ShowUnderBars;
        wormEaten = ld->WormEaten;
      }
      if (spin) {
        spinMin = spin->MinValue();
        spinMax = spin->MaxValue();
      }
    });
    if (!judge)
      return true;
    // The whole text selected as the keys began.
    box.text = seen.before;
    box.anchor = 0;
    box.caret = static_cast<int>(seen.before.size());
    const BoxText expected = AfterKeys(box, seen.keys);
    const int control = ControlCharacter(now);
    if (control >= 0 && ControlCharacter(seen.before) < 0) {
      what = "the keys " + KeysText(seen.keys) + " typed into " + seen.form + " " + seen.path +
             " left a control character (" + std::to_string(control) + ") in it: \"" + Utf8(now) + "\"";
      return false;
    }
    if (now == expected.text)
      return true;
    // A spin edit's window may set the number it changed to back into it, written as the edit
    // writes a number (its least when the text is none, kept within its limits).
    if (spin) {
      const int v = StrToIntDef(Utf8(expected.text).c_str(), spinMin);
      const int kept = spinMax != spinMin ? std::clamp(v, spinMin, spinMax) : v;
      if (now == U16(std::to_string(kept)))
        return true;
      // The window wrote a number of its own as a key changed the text (a count it keeps within
      // what it has): the keys made what the model makes up to there, and the keys after it go
      // on from the number written, the caret after it.
      if (!seen.rewrites.empty()) {
        BoxText step = box;
        for (size_t k = 0; k < seen.keys.size(); ++k) {
          step = AfterKeys(step, {seen.keys[k]});
          for (const TypedSeen::Rewrite& r : seen.rewrites)
            if (r.key == static_cast<int>(k) && step.text == r.typed) {
              step.text = r.written;
              step.caret = step.anchor = static_cast<int>(step.text.size());
            }
        }
        if (now == step.text)
          return true;
      }
    }
    // A light dictation's box writes the target's own characters where no key typed them: those
    // the learner does not type, a letter typed in the other case as the target has it, and with
    // head or hint letters on, letters of the word. Each such character stands at its place in the
    // target; any other character no key typed is not the box's.
    // It also shows "_" for what is still to type: first where the caret waits, at a character
    // the learner types; then either nothing more, or the rest of the target with each character
    // the learner types hidden (worm-eaten) or each letter and digit hidden (under bars on).
    if (light) {
      std::u16string typed = seen.before;
      for (const std::string& k : seen.keys)
        if (k.rfind("text:", 0) == 0)
          typed += U16(k.substr(5));
      const auto toType = [&](size_t i) {
        return i < target.size() && target[i] < 0x80 && accepted.Contains(static_cast<char>(target[i]));
      };
      const size_t caret = now.find(u'_');
      bool given = true;
      for (size_t i = 0; i < now.size() && given; ++i) {
        const char16_t c = now[i];
        if (typed.find(c) != std::u16string::npos)
          continue;
        if (c == u'_') {
          if (i == caret)
            given = toType(i) && (underBars || wormEaten || i + 1 == now.size());
          else if (wormEaten)
            given = toType(i);
          else
            given = underBars && i < target.size() && target[i] < 0x80 &&
                    std::isalnum(static_cast<int>(target[i]));
          continue;
        }
        const bool ascii = c < 0x80;
        const char16_t other = ascii && std::isalpha(static_cast<int>(c))
                                   ? static_cast<char16_t>(c ^ 0x20)
                                   : c;
        given = i < target.size() && target[i] == c &&
                (givesLetters || !ascii || !accepted.Contains(static_cast<char>(c)) ||
                 typed.find(other) != std::u16string::npos);
      }
      if (given)
        return true;
    }
    // The monitor showed another question meanwhile (the dictation's play shows the phrase it
    // hides, the answer step's Shift+Enter stepped on to the next): its answer box holds that
    // question's prompt, whatever was typed before.
    bool shownAfresh = false;
    Ask([&] {
      shownAfresh = AnswerPrompt(now) &&
                    (seen.steppedOn || MonitorQuestion(ShownForm(seen.form)) != seen.question);
    });
    if (shownAfresh)
      return true;
    if (seen.windowFirst) {
      // Each character the box holds was there before or was typed (or pasted from what was).
      std::u16string typed = seen.before;
      for (const std::string& k : seen.keys)
        if (k.rfind("text:", 0) == 0)
          typed += U16(k.substr(5));
      for (const char16_t c : now)
        if (typed.find(c) == std::u16string::npos) {
          what = "the keys " + KeysText(seen.keys) + " typed into " + seen.form + " " + seen.path + " over \"" +
                 Utf8(seen.before) + "\" leave \"" + Utf8(now) + "\", with a character no key typed";
          return false;
        }
      return true;
    }
    // A box whose own key handler takes keys for itself (an answer box in a mode that builds its
    // answer from word buttons) may keep its text as it was; a wrapped text's line ends are not
    // the text's.
    if (seen.filters && now == seen.before)
      return true;
    if (wrapped && (Has(seen.keys, "Home") || Has(seen.keys, "End")))
      return true;
    what = "the keys " + KeysText(seen.keys) + " typed into " + seen.form + " " + seen.path + " over \"" +
           Utf8(seen.before) + "\" leave \"" + Utf8(now) + "\", where they type \"" + Utf8(expected.text) + "\"";
    return false;
  };
  // The last keys reach the box within the settle time on a busy machine.
  return XUser::WaitFor(holds, 4000) ? std::string() : what;
}

}  // namespace walk
