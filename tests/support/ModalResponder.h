#pragma once
// The modal responder: answers modal windows and pop-up menus in place of the user, and hears the
// program's beeps. A test lists what it expects, in order; each modal form that comes up is checked
// against the next expectation (class and, when given, form name) and handed to its handler, which
// drives the form's controls by their names and returns the modal result (mrNone: the result a
// clicked button set). Whatever comes unexpected, or is still expected when the responder goes,
// fails the test.
#include "platform/ui/Beep.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A shown form as the responder's handler sees it.
class FormDriver {
public:
  explicit FormDriver(TCustomForm& form) : form_(form) {}

  TCustomForm& Form() const { return form_; }
  AnsiString ClassName() const { return form_.ClassName(); }
  AnsiString Caption() const { return form_.Caption(); }

  bool Has(const AnsiString& name) const;
  // The control or component of that name; fails the test (and throws) when there is none.
  TComponent& Component(const AnsiString& name) const;
  TControl& Control(const AnsiString& name) const;
  template <class T>
  T& Get(const AnsiString& name) const
  {
    T* t = dynamic_cast<T*>(&Component(name));
    if (!t)
      Fail("is not of the expected class: " + name);
    return *t;
  }

  // A click of the user: fails when the control is hidden or disabled.
  void Click(const AnsiString& name);
  // Types the text into an edit or an editable combo box (as the user would: OnChange runs).
  void SetText(const AnsiString& name, const AnsiString& text);
  void SetChecked(const AnsiString& name, bool checked);
  // Picks a row of a combo box, list box or radio group as the user would.
  void Select(const AnsiString& name, int index);
  // A key to the form's active control (or the form), through key preview and dialog keys.
  void Key(WORD key, TShiftState shift = TShiftState());
  AnsiString Text(const AnsiString& name) const;

private:
  [[noreturn]] void Fail(const AnsiString& what) const;
  TCustomForm& form_;
};

// While one stands, the pop-up menus of that name that no responder expects are dismissed
// without failing: for fixtures where a menu comes up on the way but is not what they test (the
// disc menu that a drive without a virtual CD offers).
class DismissPopupsNamed {
public:
  explicit DismissPopupsNamed(const AnsiString& name);
  ~DismissPopupsNamed();
  DismissPopupsNamed(const DismissPopupsNamed&) = delete;
  DismissPopupsNamed& operator=(const DismissPopupsNamed&) = delete;
  static bool Covers(const AnsiString& name);

private:
  AnsiString name_;
};

class ModalResponder {
public:
  using Handler = std::function<int(FormDriver& form)>;
  using PopupHandler = std::function<TMenuItem*(TPopupMenu& menu)>;

  ModalResponder();
  ~ModalResponder();
  ModalResponder(const ModalResponder&) = delete;
  ModalResponder& operator=(const ModalResponder&) = delete;

  // The next modal form must be of this class (empty: any class) and, when formName is not
  // empty, have this name.
  ModalResponder& Expect(const AnsiString& className, Handler handler);
  ModalResponder& Expect(const AnsiString& className, const AnsiString& formName, Handler handler);
  // The next modal form of this class is answered by clicking the named button.
  ModalResponder& ExpectClick(const AnsiString& className, const AnsiString& buttonName);
  // The next modal form of this class is closed with this result, no control touched.
  ModalResponder& ExpectResult(const AnsiString& className, int result);
  // The next pop-up menu is answered by the handler (nullptr: dismissed) or by the item named.
  ModalResponder& ExpectPopup(PopupHandler handler);
  ModalResponder& ExpectPopupItem(const AnsiString& itemName);

  // Every modal form seen, in order: class, name, caption, the text of a control named
  // "Message" when there is one, and the result it was closed with (filled once it closed).
  struct SeenForm {
    AnsiString className;
    AnsiString name;
    AnsiString caption;
    AnsiString message;
    int answer = mrNone;
  };
  const std::vector<SeenForm>& Seen() const { return seen_; }
  // The "Message" texts of the forms seen, in order.
  std::vector<AnsiString> Messages() const;
  // The beeps the program made while the responder stood in for the user.
  int Beeps() const { return beeps_; }
  int Pending() const { return static_cast<int>(expected_.size() + popups_.size()); }

private:
  struct Expectation {
    AnsiString className;
    AnsiString formName;
    Handler handler;
  };
  int Answer(TCustomForm& form);
  TMenuItem* AnswerPopup(TPopupMenu& menu);

  std::deque<Expectation> expected_;
  std::deque<PopupHandler> popups_;
  std::vector<SeenForm> seen_;
  int beeps_ = 0;
  TModalHook previous_;
  TPopupMenuHook previousPopup_;
  TBeepHook previousBeep_;
};
