#include "platform/ui/Controls.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/MouseMove.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Ime.h"
#include "platform/ui/InputMessages.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <unordered_map>

namespace {

const char* const kControlProperty = "orvaControl";

// The control of each control's own widget. Every input message asks for it (the application's
// hook sees them all), so it is a table lookup rather than a property search.
std::unordered_map<const QWidget*, TControl*>& ControlsOfWidgets()
{
  static std::unordered_map<const QWidget*, TControl*> table;
  return table;
}

// The controls freeing their children now, innermost last. Their destructor has begun, though a
// control deleted without Free does not count as Destroying yet.
std::vector<const TWinControl*>& FreeingChildren()
{
  static std::vector<const TWinControl*> going;
  return going;
}

}  // namespace

bool Going(const TControl* c)
{
  const auto& freeing = FreeingChildren();
  for (; c; c = c->Parent())
    if (c->Destroying() || std::find(freeing.begin(), freeing.end(), c) != freeing.end())
      return true;
  return false;
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
  font_.OnChange = [this](TObject*) { FontObjectChanged(); };
}

TControl::~TControl()
{
  dragimpl::ControlGone(this);
  UnlinkAction();
  if (parent_)
    parent_->RemoveControl(this);
  parent_ = nullptr;
  if (widget_) {
    QWidget* w = widget_;
    widget_ = nullptr;
    w->setProperty(kControlProperty, QVariant());
    ControlsOfWidgets().erase(w);
    for (QObject* child : w->children())
      if (auto* filter = dynamic_cast<ControlEventFilter*>(child))
        filter->Detach();
    w->blockSignals(true);
    w->hide();
    delete w;
  }
}

namespace {

// True when the palette sets this colour for the role itself, in every colour group, so that
// setting it again would change nothing (an inherited colour may change with the parent).
bool OwnsColor(const QPalette& pal, QPalette::ColorRole role, const QColor& c)
{
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    if (!pal.isBrushSet(g, role) || pal.color(g, role) != c)
      return false;
  return true;
}

// The control and every control inside it take the text colours of their enabled state.
void TextColoursFollowEnabled(TControl* c)
{
  c->ApplyTextColours();
  if (auto* w = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < w->ControlCount(); ++i)
      TextColoursFollowEnabled(w->Controls(i));
}

}  // namespace

void TControl::SetWidget(QWidget* w)
{
  RouteInputThroughMessageHook();
  widget_ = w;
  w->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  ControlsOfWidgets()[w] = this;
  // A widget deleted with its parent widget leaves the table at once.
  QObject::connect(w, &QObject::destroyed, [key = static_cast<const QWidget*>(w)] {
    ControlsOfWidgets().erase(key);
  });
  auto* filter = new ControlEventFilter(this);
  filter->setParent(w);
  w->installEventFilter(filter);
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  // Every control hears the mouse move over it with no button held, as the hint line and hover
  // panels expect.
  w->setMouseTracking(true);
  if (parent_)
    w->setParent(parent_->ClientWidget());
  color_ = DefaultColor();
  ApplyGeometry();
  TextChanged();
  FontChanged();
  ColorChanged();
  w->setEnabled(enabled_);
  // A window made after the control got its hint or cursor (see TSpeedButton::Realize).
  if (showHint_ && !hint_.empty())
    w->setToolTip(ToQString(hint_));
  if (cursor_ != crDefault)
    w->setCursor(CursorFor(cursor_));
  ApplyVisible();
}

TControl* TControl::FromWidget(const QWidget* w)
{
  const auto& table = ControlsOfWidgets();
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    const auto found = table.find(p);
    if (found != table.end())
      return found->second;
  }
  return nullptr;
}

void TControl::SetParent(TWinControl* parent)
{
  if (parent == parent_)
    return;
  if (parent == this)
    return;
  if (parent_)
    parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_)
    parent_->InsertControl(this);
  if (widget_) {
    widget_->setParent(parent_ ? parent_->ClientWidget() : nullptr);
    ApplyGeometry();
    ApplyVisible();
    TextColoursFollowEnabled(this);
  }
  if (parent_) {
    if (parentFont_)
      ParentFontChanged();
    if (parentColor_)
      ParentColorChanged();
    if (align_ != alNone)
      parent_->AlignControl(this);
    parent_->ChildGeometryChanged(this);
  }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
  if (width < 0)
    width = 0;
  if (height < 0)
    height = 0;
  const bool resized = width != width_ || height != height_;
  const bool moved = left != left_ || top != top_;
  if (!resized && !moved)
    return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  if (parent_ && align_ != alNone)
    parent_->AlignControl(this);
  if (resized)
    Resized();
  if (parent_)
    parent_->ChildGeometryChanged(this);
}

void TControl::Resized()
{
  if (OnResize)
    OnResize(this);
}

void TControl::ApplyGeometry()
{
  if (widget_)
    widget_->setGeometry(left_, top_, width_, height_);
}

TPoint TControl::ClientOrigin() const { return TPoint(left_, top_); }

TPoint TControl::ClientToScreen(const TPoint& p) const
{
  TPoint o = ClientOrigin();
  TPoint r(p.x + o.x, p.y + o.y);
  for (TWinControl* w = parent_; w; w = w->Parent()) {
    TPoint po = w->ClientOrigin();
    r.x += po.x;
    r.y += po.y;
  }
  return r;
}

TPoint TControl::ScreenToClient(const TPoint& p) const
{
  TPoint zero = ClientToScreen(TPoint(0, 0));
  return TPoint(p.x - zero.x, p.y - zero.y);
}

void TControl::SetVisible(bool v)
{
  if (v == visible_)
    return;
  visible_ = v;
  ApplyVisible();
  if (parent_ && align_ != alNone)
    parent_->AlignControl(this);
  if (parent_)
    parent_->ChildGeometryChanged(this);
}

void TControl::ApplyVisible()
{
  // A control without a parent is not on the screen (forms show themselves).
  if (!widget_ || !parent_)
    return;
  widget_->setVisible(visible_);
  // A window that is not active keeps its focus in the control hidden, and keys the window
  // system hands it before it is active again would go there unseen: it lets that control go, as
  // an active window moves its focus on from a hidden control.
  QWidget* kept = visible_ ? nullptr : widget_->window()->focusWidget();
  if (kept && !kept->hasFocus() && (kept == widget_ || widget_->isAncestorOf(kept)))
    kept->clearFocus();
}

bool TControl::Showing() const
{
  if (!visible_)
    return false;
  if (!parent_)
    return dynamic_cast<const TCustomForm*>(this) != nullptr;
  return parent_->Showing();
}

void TControl::SetEnabled(bool v)
{
  if (v == enabled_)
    return;
  enabled_ = v;
  if (widget_)
    widget_->setEnabled(v);
  TextColoursFollowEnabled(this);
  EnabledChanged();
}

void TControl::SetText(const AnsiString& s)
{
  // A caption of the program's own, given while linked to an action, outlives the action's
  // changes until the link changes: a button too narrow for its action's caption keeps a short one.
  ownCaptionFor_ = action_ && s != action_->Caption() ? action_ : nullptr;
  if (s == text_)
    return;
  text_ = s;
  TextChanged();
}

void TControl::TextChanged() {}

void TControl::SetColor(TColor c)
{
  parentColor_ = false;
  if (c == color_)
    return;
  color_ = c;
  ColorChanged();
}

void TControl::SetParentColor(bool v)
{
  parentColor_ = v;
  if (v)
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
  if (!parentColor_ || !parent_)
    return;
  if (color_ != parent_->Color()) {
    color_ = parent_->Color();
    ColorChanged();
  }
}

void TControl::ColorChanged()
{
  if (!widget_)
    return;
  QPalette pal = widget_->palette();
  const QColor c = ToQColor(color_);
  // Setting a palette the widget already has still spreads it to every child widget.
  if (OwnsColor(pal, QPalette::Window, c) && OwnsColor(pal, QPalette::Button, c))
    return;
  pal.setColor(QPalette::Window, c);
  pal.setColor(QPalette::Button, c);
  widget_->setPalette(pal);
}

void TControl::SetParentFont(bool v)
{
  parentFont_ = v;
  if (v)
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
  if (!parentFont_ || !parent_)
    return;
  TReentryGuard busy(applyingParent_);
  font_.Assign(*parent_->Font());
  busy.Release();
  FontChanged();
}

void TControl::FontObjectChanged()
{
  if (applyingParent_)
    return;
  parentFont_ = false;
  FontChanged();
}

void TControl::FontChanged()
{
  if (!widget_)
    return;
  const QFont qf = ToQFont(font_);
  if (!(widget_->testAttribute(Qt::WA_SetFont) && widget_->font() == qf &&
        widget_->font().resolveMask() == qf.resolveMask()))
    widget_->setFont(qf);
  ApplyTextColours();
}

bool TControl::EnabledInForm() const
{
  for (const TControl* c = this; c && !dynamic_cast<const TCustomForm*>(c); c = c->parent_)
    if (!c->enabled_)
      return false;
  return true;
}

void TControl::ApplyTextColours()
{
  if (!widget_)
    return;
  // A control that takes nothing, itself or through a box or panel around it, shows its text in
  // the grey of disabled text. A form held still under a modal box keeps its controls' look.
  const QColor fc = ToQColor(font_.Color());
  const QColor dc = EnabledInForm() || !GreysWhenDisabled() ? fc : ToQColor(clGrayText);
  QPalette pal = widget_->palette();
  bool same = true;
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      const QColor want = g == QPalette::Disabled ? dc : fc;
      if (!pal.isBrushSet(g, role) || pal.color(g, role) != want) {
        pal.setColor(g, role, want);
        same = false;
      }
    }
  if (!same)
    widget_->setPalette(pal);
}

void TControl::SetHint(const AnsiString& s)
{
  hint_ = s;
  if (widget_)
    widget_->setToolTip(showHint_ ? ToQString(hint_) : QString());
}

void TControl::SetShowHint(bool v)
{
  showHint_ = v;
  SetHint(hint_);
}

void TControl::SetCursor(TCursor c)
{
  cursor_ = c;
  if (!widget_)
    return;
  if (c == crDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(CursorFor(c));
}

void TControl::SetAlign(TAlign a)
{
  if (a == align_)
    return;
  const TAlign old = align_;
  align_ = a;
  AlignChanged();
  // Turned from an edge across to an edge along (alLeft to alTop, ...), the control turns too:
  // a bar 3 pixels wide becomes 3 pixels high.
  auto across = [](TAlign x) { return x == alTop || x == alBottom; };
  auto along = [](TAlign x) { return x == alLeft || x == alRight; };
  if ((across(old) && along(a)) || (along(old) && across(a)))
    SetBounds(left_, top_, height_, width_);
  if (parent_)
    parent_->AlignControl(this);
}

void TControl::BringToFront()
{
  if (parent_)
    parent_->MoveChild(this, true);
  if (widget_)
    widget_->raise();
}

void TControl::SendToBack()
{
  if (parent_)
    parent_->MoveChild(this, false);
  if (widget_)
    widget_->lower();
}

void TControl::Invalidate()
{
  if (widget_)
    widget_->update();
}

void TControl::Repaint()
{
  if (widget_)
    widget_->repaint();
}

void TControl::Update()
{
  if (widget_)
    widget_->repaint();
}

void TControl::Click()
{
  if (OnClick)
    OnClick(this);
  else if (action_)
    action_->Execute();
}

void TControl::ActionChanged()
{
  if (!action_)
    return;
  if (ownCaptionFor_ != action_)
    SetCaption(action_->Caption());
  SetEnabled(action_->Enabled());
  SetVisible(action_->Visible());
  SetHint(action_->Hint());
}

void TControl::DblClick()
{
  if (OnDblClick)
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  dragimpl::NotePointer(this, x, y);
  moveimpl::NotePointer(this, x, y);
  if (dragMode_ == dmAutomatic && button == mbLeft && !shift.Contains(ssDouble))
    dragimpl::PressForAutoDrag(this);
  if (OnMouseDown)
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
  dragimpl::NotePointer(this, x, y);
  if (moveimpl::MouseMove(this, x, y))
    return;
  if (dragimpl::MouseMove(this, x, y, shift.Contains(ssLeft)))
    return;
  if (OnMouseMove)
    OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  dragimpl::NotePointer(this, x, y);
  if (button == mbLeft && moveimpl::MouseUp(this))
    return;
  if (button == mbLeft && dragimpl::MouseUp(this))
    return;
  if (OnMouseUp)
    OnMouseUp(this, button, shift, x, y);
}

LRESULT TControl::WindowProc(UINT Msg, WPARAM /*wParam*/, LPARAM lParam)
{
  const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
  const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
  switch (Msg) {
  case WM_LBUTTONDOWN: MouseDown(mbLeft, TShiftState() << ssLeft, x, y); break;
  case WM_LBUTTONUP: MouseUp(mbLeft, TShiftState(), x, y); break;
  case WM_RBUTTONDOWN: MouseDown(mbRight, TShiftState() << ssRight, x, y); break;
  case WM_RBUTTONUP: MouseUp(mbRight, TShiftState(), x, y); break;
  case WM_MOUSEMOVE: MouseMove(TShiftState(), x, y); break;
  default: break;
  }
  return 0;
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

namespace {

// The windowed controls asked to align their children while they were aligning them: a child that
// changes its own size when it is placed (its OnResize lays out its contents in rows) was placed at
// its former size, and the children beside it were stacked around that one.
std::vector<const TWinControl*>& AskedToAlignAgain()
{
  static std::vector<const TWinControl*> asked;
  return asked;
}

void AskToAlignAgain(const TWinControl* c)
{
  auto& asked = AskedToAlignAgain();
  if (std::find(asked.begin(), asked.end(), c) == asked.end())
    asked.push_back(c);
}

bool TakeAlignAgain(const TWinControl* c)
{
  auto& asked = AskedToAlignAgain();
  const auto it = std::find(asked.begin(), asked.end(), c);
  if (it == asked.end())
    return false;
  asked.erase(it);
  return true;
}

}  // namespace

TWinControl::~TWinControl()
{
  ForgetImeField(this);
  TakeAlignAgain(this);
  // A form whose active control goes has none until another takes the keyboard (its next showing
  // would give the keyboard to the freed one). Any form: a control lent to another window may go
  // there.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->ActiveControl() == this)
      Screen->Forms(i)->SetActiveControl(nullptr);
  // Children go with their parent, whoever owns them. A child that goes takes the focus with it,
  // and the window system hands it to a sibling that goes too (see Going).
  FreeingChildren().push_back(this);
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    c->Free();
    if (!controls_.empty() && controls_.back() == c) {
      controls_.pop_back();
      c->parent_ = nullptr;
    }
  }
  FreeingChildren().pop_back();
}

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c)
{
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  ChildGeometryChanged(c);
}

void TWinControl::MoveChild(TControl* c, bool toFront)
{
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end())
    return;
  controls_.erase(it);
  if (toFront)
    controls_.push_back(c);
  else
    controls_.insert(controls_.begin(), c);
}

TControl* TWinControl::FindChildControl(const AnsiString& name) const
{
  for (TControl* c : controls_) {
    if (SameText(c->Name(), name))
      return c;
  }
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TControl* found = w->FindChildControl(name))
        return found;
  }
  return nullptr;
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
  const int oldW = ClientWidth();
  const int oldH = ClientHeight();
  TControl::SetBounds(left, top, width, height);
  const int dw = ClientWidth() - oldW;
  const int dh = ClientHeight() - oldH;
  if (dw == 0 && dh == 0)
    return;
  // Anchored children keep their distance to the anchored edges.
  for (TControl* c : controls_) {
    if (c->Align() != alNone)
      continue;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft))
        w += dw;
      else
        l += dw;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop))
        h += dh;
      else
        t += dh;
    }
    c->SetBounds(l, t, w, h);
  }
  Realign();
}

void TWinControl::AlignControl(TControl* changed)
{
  TReentryGuard guard(aligning_);
  if (!guard) {
    AskToAlignAgain(this);
    return;
  }
  AlignControls(changed);
  // The children stacked again at the sizes they took meanwhile, a few times at most: sizes that
  // keep changing with their place do not hold the program.
  for (int again = 0; again < 4 && TakeAlignAgain(this); ++again)
    AlignControls(nullptr);
  TakeAlignAgain(this);
}

namespace {

// Whether a goes before b among the children of one alignment.
bool AlignsBefore(TAlign which, const TControl* a, const TControl* b)
{
  switch (which) {
  case alTop: return a->Top() < b->Top();
  case alBottom: return a->Top() + a->Height() > b->Top() + b->Height();
  case alLeft: return a->Left() < b->Left();
  case alRight: return a->Left() + a->Width() > b->Left() + b->Width();
  default: return false;
  }
}

}  // namespace

void TWinControl::AlignControls(TControl* changed)
{
  TRect r = ClientRect();
  AdjustClientRect(r);
  std::vector<TControl*> order;
  auto place = [&](TAlign which) {
    // The changed child first, then the others each before the first it lies before: level
    // children keep the changed one in front and the rest in z-order.
    order.clear();
    if (changed && changed->Parent() == this && changed->Align() == which && changed->Visible())
      order.push_back(changed);
    for (TControl* c : controls_) {
      if (c == changed || c->Align() != which || !c->Visible())
        continue;
      auto it = order.begin();
      while (it != order.end() && !AlignsBefore(which, c, *it))
        ++it;
      order.insert(it, c);
    }
    for (TControl* c : order) {
      switch (which) {
      case alTop:
        c->SetBounds(r.Left, r.Top, r.Width(), c->Height());
        r.Top += c->Height();
        break;
      case alBottom:
        c->SetBounds(r.Left, r.Bottom - c->Height(), r.Width(), c->Height());
        r.Bottom -= c->Height();
        break;
      case alLeft:
        c->SetBounds(r.Left, r.Top, c->Width(), r.Height());
        r.Left += c->Width();
        break;
      case alRight:
        c->SetBounds(r.Right - c->Width(), r.Top, c->Width(), r.Height());
        r.Right -= c->Width();
        break;
      case alClient:
        c->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        break;
      default:
        break;
      }
    }
  };
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
}

void TWinControl::FontChanged()
{
  TControl::FontChanged();
  for (TControl* c : controls_)
    c->ParentFontChanged();
}

void TWinControl::ColorChanged()
{
  TControl::ColorChanged();
  if (Widget())
    Widget()->setAutoFillBackground(true);
  for (TControl* c : controls_)
    c->ParentColorChanged();
}

bool TWinControl::Focused() const { return Widget() && Widget()->hasFocus(); }

bool TWinControl::CanFocus() const
{
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled())
      return false;
  return GetParentForm(this) != nullptr;
}

void TWinControl::SetFocus()
{
  if (TCustomForm* f = GetParentForm(this))
    f->SetActiveControl(this);
  if (imeMode_ != imDontCare)
    RequestImeMode(this, imeMode_);
  if (Widget())
    Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::DoEnter()
{
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::DoExit()
{
  if (OnExit)
    OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift)
{
  if (OnKeyDown)
    OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
  if (OnKeyPress)
    OnKeyPress(this, key);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift)
{
  if (OnKeyUp)
    OnKeyUp(this, key, shift);
}

// ---- TCustomControl ----

TCustomControl::TCustomControl(TComponent* AOwner, PaintWidget* widget) : TWinControl(AOwner)
{
  canvas_ = std::make_unique<TCanvas>();
  PaintWidget* w = widget ? widget : new PaintWidget;
  w->paintProc = [this](QPainter& p) {
    SetCanvasPainter(*canvas_, &p);
    canvas_->Font()->Assign(*Font());
    try {
      Paint();
    } catch (...) {
      SetCanvasPainter(*canvas_, nullptr);
      throw;
    }
    SetCanvasPainter(*canvas_, nullptr);
  };
  SetWidget(w);
}

TCustomControl::~TCustomControl()
{
  if (auto* w = static_cast<PaintWidget*>(Widget()))
    w->paintProc = nullptr;
}

TCanvas* TCustomControl::Canvas() { return canvas_.get(); }

void TCustomControl::Paint()
{
  if (OnPaint)
    OnPaint(this);
}

// ---- free functions ----

TCustomForm* GetParentForm(const TControl* control)
{
  const TControl* c = control;
  while (c && c->Parent())
    c = c->Parent();
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

void SendKeyDown(TWinControl* target, WORD key, TShiftState shift)
{
  if (!target)
    return;
  RouteKeyDown(target, key, shift);
  if (key)
    RouteKeyUp(target, key, shift);
}

void PostArrowKey(TWinControl* target, WORD key)
{
  if (!target || !target->Widget())
    return;
  int qtKey = 0;
  switch (key) {
  case VK_LEFT: qtKey = Qt::Key_Left; break;
  case VK_UP: qtKey = Qt::Key_Up; break;
  case VK_RIGHT: qtKey = Qt::Key_Right; break;
  case VK_DOWN: qtKey = Qt::Key_Down; break;
  default: return;
  }
  // The widget inside the control that has the focus takes the keys, as the user's would.
  QWidget* widget = target->Widget();
  QWidget* focus = QApplication::focusWidget();
  if (focus && widget->isAncestorOf(focus))
    widget = focus;
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier));
}

void PostCharKey(TWinControl* target, char ch)
{
  if (!target || !target->Widget())
    return;
  int qtKey = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  if (ch >= 'a' && ch <= 'z') {
    qtKey = Qt::Key_A + (ch - 'a');
  } else if (ch >= 'A' && ch <= 'Z') {
    qtKey = Qt::Key_A + (ch - 'A');
    modifiers = Qt::ShiftModifier;
  } else if (ch >= '0' && ch <= '9') {
    qtKey = Qt::Key_0 + (ch - '0');
  } else {
    switch (ch) {
    case ' ': qtKey = Qt::Key_Space; break;
    case '-': qtKey = Qt::Key_Minus; break;
    case '.': qtKey = Qt::Key_Period; break;
    case ',': qtKey = Qt::Key_Comma; break;
    case '\'': qtKey = Qt::Key_Apostrophe; break;
    default: return;
    }
  }
  QWidget* widget = target->Widget();
  QWidget* focus = QApplication::focusWidget();
  if (focus && widget->isAncestorOf(focus))
    widget = focus;
  const QString text(QChar::fromLatin1(ch));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text));
  QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, qtKey, modifiers, text));
}

void SendKeyPress(TWinControl* target, char key)
{
  if (target)
    RouteKeyPress(target, key);
}
