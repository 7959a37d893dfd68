// Qt's input events become the controls' events here, and the keys of the user and of the program
// take one path: the form's key preview, the focused control, then the dialog keys.
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Ime.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MouseMove.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QWheelEvent>

namespace {

const char* const kOwnClicks = "orvaOwnClicks";

// A key or mouse event that bubbles from a child widget to its parent is routed once only: a
// press on a panel is not also a press on the form under it.
InputDeliveryTracker g_keyRouting;
InputDeliveryTracker g_mouseRouting;

// A lone Alt whose key-down a handler took: its release is taken too.
bool g_altSwallowed = false;

// The widget of the control that was entered last and not left since.
QPointer<QWidget> g_focused;

TMouseButton ButtonOf(Qt::MouseButton b)
{
  switch (b) {
  case Qt::RightButton: return mbRight;
  case Qt::MiddleButton: return mbMiddle;
  default: return mbLeft;
  }
}

}  // namespace

void SetOwnClicks(QWidget* w, bool own) { w->setProperty(kOwnClicks, own); }

TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
  mods = WithLatchedModifiers(mods);
  TShiftState s;
  if (mods & Qt::ShiftModifier)
    s << ssShift;
  if (mods & Qt::ControlModifier)
    s << ssCtrl;
  if (mods & Qt::AltModifier)
    s << ssAlt;
  if (buttons & Qt::LeftButton)
    s << ssLeft;
  if (buttons & Qt::RightButton)
    s << ssRight;
  if (buttons & Qt::MiddleButton)
    s << ssMiddle;
  return s;
}

WORD VirtualKeyFromQt(const QKeyEvent& e)
{
  const int k = e.key();
  const bool keypad = e.modifiers() & Qt::KeypadModifier;
  if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<WORD>(VK_NUMPAD0 + (k - Qt::Key_0));
  if (k >= Qt::Key_A && k <= Qt::Key_Z)
    return static_cast<WORD>('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return static_cast<WORD>('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
    return static_cast<WORD>(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
  case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
  case Qt::Key_Escape: return VK_ESCAPE;
  case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
  case Qt::Key_Backspace: return VK_BACK;
  case Qt::Key_Delete: return VK_DELETE;
  case Qt::Key_Insert: return VK_INSERT;
  case Qt::Key_Home: return VK_HOME;
  case Qt::Key_End: return VK_END;
  case Qt::Key_PageUp: return VK_PRIOR;
  case Qt::Key_PageDown: return VK_NEXT;
  case Qt::Key_Left: return VK_LEFT;
  case Qt::Key_Right: return VK_RIGHT;
  case Qt::Key_Up: return VK_UP;
  case Qt::Key_Down: return VK_DOWN;
  case Qt::Key_Space: return VK_SPACE;
  case Qt::Key_Shift: return VK_SHIFT;
  case Qt::Key_Control: return VK_CONTROL;
  case Qt::Key_Alt: return VK_MENU;
  case Qt::Key_Pause: return VK_PAUSE;
  case Qt::Key_Print: return VK_SNAPSHOT;
  case Qt::Key_CapsLock: return VK_CAPITAL;
  case Qt::Key_NumLock: return VK_NUMLOCK;
  case Qt::Key_ScrollLock: return VK_SCROLL;
  case Qt::Key_Menu: return VK_APPS;
  case Qt::Key_Help: return VK_HELP;
  case Qt::Key_Kanji: case Qt::Key_Zenkaku_Hankaku: return VK_KANJI;
  case Qt::Key_Henkan: return VK_CONVERT;
  case Qt::Key_Muhenkan: return VK_NONCONVERT;
  case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : VK_OEM_1;
  case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
  case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
  case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
  case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
  case Qt::Key_Comma: return VK_OEM_COMMA;
  case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_PLUS;
  case Qt::Key_At: case Qt::Key_QuoteLeft: return VK_OEM_3;
  case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
  case Qt::Key_Backslash: case Qt::Key_Bar: case Qt::Key_yen: return VK_OEM_5;
  case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
  case Qt::Key_AsciiCircum: case Qt::Key_AsciiTilde: return VK_OEM_7;
  case Qt::Key_Underscore: return VK_OEM_102;
  default: return 0;
  }
}

// Whether the control edits text and takes this key for its text: typing, deleting, the
// clipboard's keys, undo and select-all.
bool TakenAsText(const TWinControl* target, WORD key, TShiftState shift)
{
  const auto* edit = dynamic_cast<const TCustomEdit*>(target);
  const auto* combo = dynamic_cast<const TComboBox*>(target);
  if (!(edit && !edit->ReadOnly()) && !(combo && combo->Style() != csDropDownList))
    return false;
  const bool ctrl = shift.Contains(ssCtrl), alt = shift.Contains(ssAlt);
  if (ctrl && !alt)
    return key == 'V' || key == 'C' || key == 'X' || key == 'Z' || key == 'A' || key == 'Y' ||
           (key == VK_INSERT && !shift.Contains(ssShift));
  if (alt)
    return false;
  if (key == VK_INSERT || key == VK_DELETE || key == VK_BACK)
    return true;
  // A key that types a character.
  return key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= VK_OEM_3) ||
         (key >= VK_OEM_4 && key <= VK_OEM_7) || key == VK_OEM_102;
}

// The shortcuts a key may mean beyond the focused control's own form, as the class library asks
// them: the pop-up menus of the control and of its parents (their entries show the keys), then the
// main window's, for a window of its own such as a list floated out of it. The main window answers
// only while it is shown and takes input, never from behind a modal window or for the window that
// hid it.
static bool IsMenuKeyOfOthers(TWinControl* target, TCustomForm* form, WORD key, TShiftState shift)
{
  const TShortCut sc = ShortCut(key, shift);
  if (!sc)
    return false;
  for (TControl* c = target; c; c = c->Parent())
    if (TPopupMenu* menu = c->PopupMenu())
      if (menu->IsShortCut(sc))
        return true;
  TCustomForm* main = MainForm();
  return main && form && main != form && !form->Modal() && main->Visible() && main->Enabled() &&
         main->Widget()->isEnabled() && main->IsShortCut(key, shift);
}

bool RouteKeyDown(TWinControl* target, WORD& key, TShiftState shift)
{
  // As in the class library: menu and action shortcuts first, then the dialog keys (Return and
  // Escape to the default and cancel buttons) unless the control wants the key itself; only a key
  // that is neither reaches the form's key preview and the control's OnKeyDown.
  if (key == VK_ESCAPE && dragimpl::CancelByKey()) {
    key = 0;
    return true;
  }
  TCustomForm* form = GetParentForm(target);
  // A key that an edit box takes for its text is the box's own: a shortcut of the same key
  // elsewhere in the window does not take it away.
  if (form && !TakenAsText(target, key, shift) && form->IsShortCut(key, shift)) {
    key = 0;
    return true;
  }
  if (!TakenAsText(target, key, shift) && IsMenuKeyOfOthers(target, form, key, shift)) {
    key = 0;
    return true;
  }
  if (form && !target->WantsKey(key) && form->DialogKey(target, key, shift)) {
    key = 0;
    return true;
  }
  if (form && form != target && form->KeyPreview()) {
    QPointer<QWidget> alive(target->Widget());
    form->KeyDown(key, shift);
    if (key == 0)
      return true;
    // The form's handling may have freed the control the key was meant for (a page that ends
    // and frees its controls): the key was the form's then.
    if (!alive) {
      key = 0;
      return true;
    }
  }
  target->KeyDown(key, shift);
  return key == 0;
}

bool RouteKeyPress(TWinControl* target, char& key)
{
  TCustomForm* form = GetParentForm(target);
  if (form && form != target && form->KeyPreview()) {
    QPointer<QWidget> alive(target->Widget());
    form->KeyPress(key);
    if (key == 0)
      return true;
    if (!alive) {
      key = 0;
      return true;
    }
  }
  QPointer<QWidget> alive(target->Widget());
  target->KeyPress(key);
  if (key == 0)
    return true;
  // A character nobody took may be a button's access key.
  if (form && alive && form->DialogChar(target, key)) {
    key = 0;
    return true;
  }
  return false;
}

bool RouteKeyUp(TWinControl* target, WORD& key, TShiftState shift)
{
  TCustomForm* form = GetParentForm(target);
  if (form && form != target && form->KeyPreview()) {
    form->KeyUp(key, shift);
    if (key == 0)
      return true;
  }
  target->KeyUp(key, shift);
  return key == 0;
}

bool InputDeliveryTracker::FirstDelivery(const QEvent* event, QWidget* receiver)
{
  Signature s;
  s.type = event->type();
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    const auto* e = static_cast<const QKeyEvent*>(event);
    s.event = event;
    s.timestamp = e->timestamp();
    s.a = e->key();
    s.b = static_cast<int>(e->modifiers());
    s.c = e->isAutoRepeat();
    s.d = static_cast<int>(e->nativeScanCode());
    break;
  }
  case QEvent::Wheel: {
    const auto* e = static_cast<const QWheelEvent*>(event);
    const QPoint g = e->globalPosition().toPoint();
    s.timestamp = e->timestamp();
    s.a = g.x();
    s.b = g.y();
    s.c = e->angleDelta().y();
    s.d = e->angleDelta().x();
    break;
  }
  default: {
    const auto* e = static_cast<const QMouseEvent*>(event);
    const QPoint g = e->globalPosition().toPoint();
    s.timestamp = e->timestamp();
    s.a = g.x();
    s.b = g.y();
    s.c = static_cast<int>(e->button());
    s.d = static_cast<int>(e->buttons());
    break;
  }
  }
  const bool continued = s == last_ && lastReceiver_ && receiver != lastReceiver_ && receiver->isAncestorOf(lastReceiver_);
  last_ = s;
  lastReceiver_ = receiver;
  return !continued;
}

void WatchInnerWidget(TControl* control, QWidget* inner)
{
  auto* filter = new ControlEventFilter(control);
  filter->setParent(inner);
  inner->installEventFilter(filter);
}

namespace {

// Widgets with a context menu of their own (the edits' cut, copy and paste).
bool HasBuiltInMenu(const QWidget* w)
{
  for (; w; w = w->parentWidget()) {
    if (w->inherits("QLineEdit") || w->inherits("QTextEdit") || w->inherits("QPlainTextEdit") ||
        w->inherits("QAbstractSpinBox"))
      return true;
    if (w->isWindow())
      break;
  }
  return false;
}

}  // namespace

TPopupMenu* ContextMenuOf(TControl* c, const QWidget* w)
{
  if (c->PopupMenu())
    return c->PopupMenu();
  // A control without a menu of its own passes the right button on to its parent, as the window
  // system does: a picture or label on a panel shows the panel's menu. An edit keeps its own.
  if (w && w->contextMenuPolicy() == Qt::DefaultContextMenu && HasBuiltInMenu(w))
    return nullptr;
  for (TWinControl* p = c->Parent(); p; p = p->Parent())
    if (p->PopupMenu())
      return p->PopupMenu();
  return nullptr;
}

bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event)
{
  if (!control_ || !control_->Widget() || Going(control_))
    return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w)
    return false;
  QWidget* main = control_->Widget();
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove: {
    auto* me = static_cast<QMouseEvent*>(event);
    // A disabled control (or one on a disabled parent) takes no mouse input. Qt refuses the event
    // only after the filters ran, and then offers it to the parent, which takes it as its own: a
    // click on a disabled label or speed button is the click of the panel it lies on. Not counting
    // this delivery lets the parent's filter see the event as new.
    if (!w->isEnabled()) {
      if (event->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
        leftDownInside_ = false;
      return false;
    }
    if (!g_mouseRouting.FirstDelivery(event, w))
      return false;
    const QPoint p = w == main ? me->position().toPoint() : w->mapTo(main, me->position().toPoint());
    TShiftState shift = ShiftFromQt(me->modifiers(), me->buttons());
    const bool ownClicks = main->property(kOwnClicks).toBool();
    TControl* c = control_;
    if (event->type() == QEvent::MouseMove) {
      c->MouseMove(shift, p.x(), p.y());
      // While the control drags, or holds a press a drag may follow, its moves are the drag's: a
      // list must not select along them.
      if (c->Dragging() || dragimpl::AutoDragPressed(c))
        return true;
    } else if (event->type() == QEvent::MouseButtonPress) {
      if (me->button() == Qt::LeftButton)
        leftDownInside_ = true;
      dragimpl::TakeKeptMouseEvent();
      moveimpl::TakeLoopRan();
      c->MouseDown(ButtonOf(me->button()), shift, p.x(), p.y());
      const bool kept = dragimpl::TakeKeptMouseEvent();
      if (moveimpl::TakeLoopRan() || kept)
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      if (me->button() == Qt::LeftButton)
        c->DblClick();
      c->MouseDown(ButtonOf(me->button()), shift << ssDouble, p.x(), p.y());
    } else {
      // The release that ends a drag which moved is the drop, no click of the widget's own.
      const bool dropped = me->button() == Qt::LeftButton && dragimpl::MovedFrom(c);
      if (dropped) {
        leftDownInside_ = false;
        c->MouseUp(ButtonOf(me->button()), shift, p.x(), p.y());
        return true;
      }
      const bool wasDown = leftDownInside_ && me->button() == Qt::LeftButton;
      if (me->button() == Qt::LeftButton)
        leftDownInside_ = false;
      // A release clicks before it is reported as the button going up. A widget that clicks
      // itself (a button) does so in its own handling of the release, so it gets the release
      // here, ahead of the control's OnMouseUp (an inner widget's release goes its usual way).
      const bool own = ownClicks && w == main;
      if (own) {
        QPointer<ControlEventFilter> alive(this);
        QPointer<QWidget> widget(w);
        static_cast<QObject*>(w)->event(event);  // the widget's own handling, filters already run
        if (!alive || !widget || !control_)
          return true;
      } else if (wasDown && main->rect().contains(p)) {
        c->Click();
      }
      c->MouseUp(ButtonOf(me->button()), shift, p.x(), p.y());
      // A button that takes its own clicks still shows its menu on the right button.
      if (me->button() == Qt::RightButton && control_) {
        TPopupMenu* menu = ContextMenuOf(c, w);
        if (menu && menu->AutoPopup()) {
          const QPoint g = me->globalPosition().toPoint();
          menu->SetPopupComponent(c);
          menu->Popup(g.x(), g.y());
        }
      }
      return own;
    }
    return false;
  }
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    if (!g_keyRouting.FirstDelivery(event, w))
      return false;
    auto* target = dynamic_cast<TWinControl*>(control_);
    if (!target)
      return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    TShiftState shift = ShiftFromQt(ke->modifiers());
    WORD vk = VirtualKeyFromQt(*ke);
    if (event->type() == QEvent::KeyRelease) {  // a held key's repeats bring no key-up
      if (!vk || ke->isAutoRepeat())
        return false;
      const bool alt = vk == VK_MENU;
      const bool routed = RouteKeyUp(target, vk, shift);
      // The release of an Alt whose press a handler swallowed goes no further either: a lone Alt
      // released would otherwise take the keyboard into the menu bar.
      if (alt && g_altSwallowed) {
        g_altSwallowed = false;
        return true;
      }
      return routed;
    }
    if (vk != VK_MENU || !ke->isAutoRepeat())
      g_altSwallowed = false;
    const WORD pressed = vk;
    // The handlers of the key may free the control; its characters then go nowhere.
    QPointer<QWidget> alive(main);
    if (vk && RouteKeyDown(target, vk, shift)) {
      if (pressed == VK_MENU)
        g_altSwallowed = true;
      return true;
    }
    // Alt with a letter is a menu or access key, never typing (Ctrl+Alt is AltGr and types).
    if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier) && !ke->text().isEmpty())
      return true;
    const AnsiString bytes = FromQString(ke->text());
    bool swallowed = false;
    for (char ch : bytes) {
      if (!alive || !control_)
        return true;
      // Delete comes as the character 0x7F, which types nothing: the control deletes by the key.
      if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\r' && ch != '\b' && ch != 0x1B) || ch == 0x7F)
        continue;
      char k = ch;
      if (RouteKeyPress(target, k))
        swallowed = true;
    }
    return swallowed;
  }
  case QEvent::InputMethod: {
    // The text an input method hands over reaches the control as typed characters, a double-byte
    // character as its two bytes one after the other, as the window system hands a program the
    // characters of its input method: the form's and the control's key-press handlers see them
    // and may take them or change them. What they leave goes on to the widget; the text being
    // composed is the input method's own and passes as it is.
    auto* target = dynamic_cast<TWinControl*>(control_);
    auto* ime = static_cast<QInputMethodEvent*>(event);
    if (!target || ime->commitString().isEmpty())
      return false;
    const AnsiString bytes = FromQString(ime->commitString());
    QPointer<QWidget> alive(main);
    AnsiString kept;
    for (std::size_t i = 0; i < bytes.size();) {
      const std::size_t n = CharLengthAt(bytes, i);
      AnsiString ch;
      bool taken = false;
      for (std::size_t j = i; j < i + n; ++j) {
        if (!alive || !control_)
          return true;
        char k = bytes[j];
        if (static_cast<unsigned char>(k) < 0x20 || k == 0x7F) {
          taken = true;
          continue;
        }
        if (RouteKeyPress(target, k))
          taken = true;
        else
          ch += k;
      }
      // A character is typed whole or not at all.
      if (!taken)
        kept += ch;
      i += n;
    }
    if (kept != bytes)
      ime->setCommitString(ToQString(kept), ime->replacementStart(), ime->replacementLength());
    return false;
  }
  case QEvent::ContextMenu:
    // A control with a pop-up menu of its own shows that one (at the right button's release),
    // not the widget's built-in menu (an edit's, which the window system asks for at the press).
    return control_->PopupMenu() != nullptr;
  case QEvent::Enter:
  case QEvent::Leave:
    // An inner widget's crossing is the control's own business; the control's widget speaks.
    if (w == main) {
      if (event->type() == QEvent::Enter)
        control_->MouseEnter();
      else
        control_->MouseLeave();
    }
    return false;
  case QEvent::FocusIn:
  case QEvent::FocusOut: {
    // A control is entered and left once, though its inner widgets take the focus too (a combo
    // box's edit), and a pop-up (a combo box's list, a menu) takes the keys without the control
    // losing the focus.
    auto* wc = dynamic_cast<TWinControl*>(control_);
    if (!wc || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason ||
        (event->type() == QEvent::FocusOut && QApplication::activePopupWidget()))
      return false;
    if (event->type() == QEvent::FocusIn) {
      if (g_focused == main)
        return false;
      g_focused = main;
      if (TCustomForm* f = GetParentForm(wc))
        f->SetActiveControl(wc);
      if (wc->ImeMode() != imDontCare)
        RequestImeMode(wc, wc->ImeMode());
      wc->DoEnter();
    } else {
      QWidget* next = QApplication::focusWidget();
      if (g_focused != main || (next && (next == main || main->isAncestorOf(next))))
        return false;
      g_focused = nullptr;
      wc->DoExit();
    }
    return false;
  }
  default:
    return false;
  }
}

void PaintWidget::paintEvent(QPaintEvent* /*event*/)
{
  QPainter p(this);
  if (autoFillBackground())
    p.fillRect(rect(), palette().color(QPalette::Window));
  if (paintProc)
    paintProc(p);
}
