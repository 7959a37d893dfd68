/*
 * Stands in for the user while a test runs. A responder hooks modal windows, pop-up menus and
 * beeps, and keeps one queue of expected forms and one of expected menus. Each modal form goes
 * through Answer, which records it, takes the front expectation and gives its handler a driver
 * that works the form's controls by name. A driver check that fails reports to the test and
 * throws, and Answer turns that into a cancelled form. Names held by standing dismissers count
 * only once the menu queue is empty.
 */
#include "support/ModalResponder.h"

#include "platform/classes/StringList.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::string U(const AnsiString& s) { return ToUtf8(s); }

// The error that ends a handler once it has reported a failure.
// A menu caption as the user reads it: access-key marks gone, and a Japanese "(&X)" suffix too.
AnsiString PlainCaption(const AnsiString& caption)
{
  // The suffix has to go first, since stripping the mark alone would leave "(O)" behind.
  // "Open(&O)" has 8 characters with "(" at 4 and "&" at 5, so it is cut to "Open"; "&Open" has no
  // suffix and only loses its mark.
  AnsiString c = caption;
  if (c.size() >= 4 && c[c.size() - 4] == '(' && c[c.size() - 3] == '&' && c.back() == ')')
    c.resize(c.size() - 4);
  return StripHotkey(c);
}

// A type of its own, so that Answer catches just the failures already reported through Fail and
// lets other exceptions pass.
struct ResponderFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// ---- FormDriver ----

void FormDriver::Fail(const AnsiString& what) const
{
  // ADD_FAILURE records the failure without leaving the function, so the throw is what stops the
  // handler.
  ADD_FAILURE() << U(form_.ClassName()) << ": " << U(what);
  throw ResponderFailure(U(what));
}

bool FormDriver::Has(const AnsiString& name) const
{
  return form_.FindComponent(name) || form_.FindChildControl(name);
}

TComponent& FormDriver::Component(const AnsiString& name) const
{
  // Components found by FindComponent win over child controls of the same name; Has looks in the
  // same two places.
  if (TComponent* c = form_.FindComponent(name))
    return *c;
  if (TControl* c = form_.FindChildControl(name))
    return *c;
  Fail("no control named " + name);
}

TControl& FormDriver::Control(const AnsiString& name) const
{
  auto* c = dynamic_cast<TControl*>(&Component(name));
  if (!c)
    Fail("not a control: " + name);
  return *c;
}

void FormDriver::Click(const AnsiString& name)
{
  TControl& c = Control(name);
  // A control is out of reach when a parent is hidden or disabled, so the whole chain up to the
  // form is checked.
  for (const TControl* p = &c; p; p = p->Parent()) {
    if (!p->Visible())
      Fail("cannot click a hidden control: " + name);
    if (!p->Enabled())
      Fail("cannot click a disabled control: " + name);
  }
  c.UserClick();
}

void FormDriver::SetText(const AnsiString& name, const AnsiString& text)
{
  TControl& c = Control(name);
  if (!c.Enabled())
    Fail("cannot type into a disabled control: " + name);
  // A combo box takes its text through TypeByUser and returns here, before the read-only test and
  // SetText meant for the other controls.
  if (auto* combo = dynamic_cast<TComboBox*>(&c)) {
    combo->TypeByUser(text);
    return;
  }
  if (auto* edit = dynamic_cast<TCustomEdit*>(&c)) {
    if (edit->ReadOnly())
      Fail("cannot type into a read-only edit: " + name);
  }
  c.SetText(text);
}

void FormDriver::SetChecked(const AnsiString& name, bool checked)
{
  TControl& c = Control(name);
  if (auto* box = dynamic_cast<TCheckBox*>(&c)) {
    // A click toggles the box, so it is sent only when the state differs; going through Click also
    // brings its hidden and disabled checks.
    if (box->Checked() != checked)
      Click(name);
    return;
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(&c)) {
    if (!checked)
      Fail("a radio button is unchecked by checking another: " + name);
    if (!radio->Checked())
      Click(name);
    return;
  }
  Fail("not a check box or radio button: " + name);
}

void FormDriver::Select(const AnsiString& name, int index)
{
  TControl& c = Control(name);
  if (!c.Enabled())
    Fail("cannot choose in a disabled control: " + name);
  if (auto* combo = dynamic_cast<TComboBox*>(&c)) {
    // Rows count from 0: with 3 rows, 0 to 2 pass, while -1 and 3 fail the test.
    if (index < 0 || index >= combo->Items()->Count())
      Fail("no such row in " + name);
    combo->SelectByUser(index);
  } else if (auto* list = dynamic_cast<TListBox*>(&c)) {
    if (index < 0 || index >= list->Items()->Count())
      Fail("no such row in " + name);
    list->SelectByUser(index);
  } else if (auto* group = dynamic_cast<TRadioGroup*>(&c)) {
    if (index < 0 || index >= group->ButtonCount())
      Fail("no such button in " + name);
    group->Buttons(index)->UserClick();
  } else {
    Fail("nothing to choose from in " + name);
  }
}

void FormDriver::Key(WORD key, TShiftState shift)
{
  TWinControl* target = form_.ActiveControl() ? form_.ActiveControl() : &form_;
  SendKeyDown(target, key, shift);
}

AnsiString FormDriver::Text(const AnsiString& name) const { return Control(name).Text(); }

// ---- ModalResponder ----

ModalResponder::ModalResponder()
{
  EnsureUiApplication();
  // The hooks capture this object, so it must stay in place while they are set. Each setter hands
  // back the hook it replaced, and the destructor puts those back; nested responders must
  // therefore end in reverse order.
  previous_ = SetModalHook([this](TCustomForm& form) { return Answer(form); });
  previousPopup_ = SetPopupMenuHook([this](TPopupMenu& menu, int, int) { return AnswerPopup(menu); });
  previousBeep_ = SetBeepHook([this] { ++beeps_; });
}

ModalResponder::~ModalResponder()
{
  SetModalHook(previous_);
  SetPopupMenuHook(previousPopup_);
  SetBeepHook(previousBeep_);
  // Each expectation still queued is a failure of its own, since a window that never came would
  // otherwise go unnoticed.
  for (const Expectation& e : expected_)
    ADD_FAILURE() << "an expected modal window never came: " << U(e.className) << " " << U(e.formName);
  if (!popups_.empty())
    ADD_FAILURE() << popups_.size() << " expected pop-up menu(s) never came";
}

ModalResponder& ModalResponder::Expect(const AnsiString& className, Handler handler)
{
  return Expect(className, "", std::move(handler));
}

ModalResponder& ModalResponder::Expect(const AnsiString& className, const AnsiString& formName, Handler handler)
{
  expected_.push_back({className, formName, std::move(handler)});
  return *this;
}

ModalResponder& ModalResponder::ExpectClick(const AnsiString& className, const AnsiString& buttonName)
{
  // The name is captured by copy because the handler runs long after this call. Returning mrNone
  // makes Answer take the modal result the click left in the form.
  return Expect(className, [buttonName](FormDriver& f) {
    f.Click(buttonName);
    return mrNone;
  });
}

ModalResponder& ModalResponder::ExpectResult(const AnsiString& className, int result)
{
  return Expect(className, [result](FormDriver&) { return result; });
}

ModalResponder& ModalResponder::ExpectPopup(PopupHandler handler)
{
  popups_.push_back(std::move(handler));
  return *this;
}

ModalResponder& ModalResponder::ExpectPopupItem(const AnsiString& itemName)
{
  return ExpectPopup([itemName](TPopupMenu& menu) -> TMenuItem* {
    // Searches the menu tree with a stack: the items of one level are compared in order before a
    // submenu is opened, and the submenu pushed last is opened first. The first match ends the
    // search.
    std::vector<TMenuItem*> stack{menu.Items()};
    while (!stack.empty()) {
      TMenuItem* parent = stack.back();
      stack.pop_back();
      for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        // Both captions are made plain, so a test may name the item by its component name, or by
        // its caption with or without the access key.
        if (SameText(item->Name(), itemName) || PlainCaption(item->Caption()) == PlainCaption(itemName)) {
          // The failure is recorded, yet the item is still returned as the choice.
          if (!item->Enabled() || !item->Visible())
            ADD_FAILURE() << "pop-up item not available: " << U(itemName);
          return item;
        }
        stack.push_back(item);
      }
    }
    ADD_FAILURE() << "no pop-up item " << U(itemName);
    return nullptr;
  });
}

std::vector<AnsiString> ModalResponder::Messages() const
{
  std::vector<AnsiString> texts;
  for (const SeenForm& f : seen_)
    texts.push_back(f.message);
  return texts;
}

int ModalResponder::Answer(TCustomForm& form)
{
  SeenForm seen{form.ClassName(), form.Name(), form.Caption(), "", mrNone};
  if (TControl* message = form.FindChildControl("Message"))
    seen.message = message->Caption();
  seen_.push_back(seen);
  // An index and not a reference, because a handler may bring up another modal form, whose own
  // Answer call grows the vector and can move its elements.
  const std::size_t at = seen_.size() - 1;
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected modal window: " << U(seen.className) << " \"" << U(seen.caption) << "\" "
                  << U(seen.message);
    return mrCancel;
  }
  // Taken off the queue before the handler runs, so that a form opened from inside the handler
  // meets the next expectation. A form that does not match uses up its expectation too.
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (!e.className.empty() && e.className != seen.className) {
    ADD_FAILURE() << "expected modal window " << U(e.className) << ", got " << U(seen.className) << " \""
                  << U(seen.caption) << "\" " << U(seen.message);
    return mrCancel;
  }
  if (!e.formName.empty() && e.formName != seen.name) {
    ADD_FAILURE() << "expected form named " << U(e.formName) << ", got " << U(seen.name);
    return mrCancel;
  }
  int result = mrCancel;
  try {
    FormDriver driver(form);
    // An expectation without a handler behaves like one returning mrNone: the form's own modal
    // result is used.
    result = e.handler ? e.handler(driver) : mrNone;
    if (result == mrNone)
      result = form.ModalResult();
  } catch (const ResponderFailure&) {
    result = mrCancel;
  }
  seen_[at].answer = result == mrNone ? mrCancel : result;
  return result;
}

namespace {
std::vector<AnsiString>& DismissedPopupNames()
{
  // One list for the whole process, shared by the dismissers and the responder, and built on first
  // use.
  static std::vector<AnsiString> names;
  return names;
}
}  // namespace

DismissPopupsNamed::DismissPopupsNamed(const AnsiString& name) : name_(name)
{
  DismissedPopupNames().push_back(name);
}

DismissPopupsNamed::~DismissPopupsNamed()
{
  auto& names = DismissedPopupNames();
  for (auto it = names.begin(); it != names.end(); ++it)
    if (*it == name_) {
      // Removes a single entry, so a name held by two dismissers stays covered until both are
      // gone. The loop must stop here, as erasing invalidates the iterator.
      names.erase(it);
      break;
    }
}

bool DismissPopupsNamed::Covers(const AnsiString& name)
{
  for (const AnsiString& n : DismissedPopupNames())
    if (n == name)
      return true;
  return false;
}

TMenuItem* ModalResponder::AnswerPopup(TPopupMenu& menu)
{
  // Queued handlers come first: a covered name is dismissed quietly only when no pop-up is
  // expected.
  if (popups_.empty() && DismissPopupsNamed::Covers(menu.Name()))
    return nullptr;
  if (popups_.empty()) {
    ADD_FAILURE() << "unexpected pop-up menu " << U(menu.Name());
    return nullptr;
  }
  PopupHandler h = std::move(popups_.front());
  popups_.pop_front();
  return h ? h(menu) : nullptr;
}
