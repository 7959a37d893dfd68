// TControl's internal drag: the source, the control under the pointer with its accept answer, the
// drop and the end, and the cursor that says whether a release would drop.
#include "platform/ui/DragDrop.h"

#include "platform/ui/ControlImpl.h"
#include "platform/ui/Forms.h"

#include <QApplication>

#include <cstdlib>

namespace {

// The distance before a drag that is not immediate begins, where Qt cannot say (no application).
constexpr int kFallbackDistance = 5;

int SystemDragDistance()
{
  return qApp ? QApplication::startDragDistance() : kFallbackDistance;
}

struct TDragRun {
  TControl* source = nullptr;
  bool started = false;  // past the threshold (at once when immediate)
  bool moved = false;    // the pointer left the press point
  int threshold = kFallbackDistance;
  TPoint start;
  TControl* target = nullptr;
  bool accepted = false;
  bool cursorSet = false;
};

// A left press on a control in automatic drag mode: a drag begins from it only once the pointer
// has moved the system's distance with the button held; a release before that is a click.
struct TAutoDragPress {
  TControl* source = nullptr;
  TPoint start;
};

TDragRun g_drag;
TAutoDragPress g_press;
TPoint g_pointer;
bool g_keepMouseEvent = false;
bool g_lastMoved = false;

bool Shown(const TControl* c)
{
  const QWidget* w = c->Widget();
  return c->Visible() && (!w || !w->isHidden());
}

bool Contains(const TControl* c, const TPoint& p)
{
  const TPoint o = c->ClientToScreen(TPoint(0, 0));
  return p.x >= o.x && p.y >= o.y && p.x < o.x + c->ClientWidth() && p.y < o.y + c->ClientHeight();
}

TControl* ChildAt(const TWinControl* parent, const TPoint& p)
{
  for (int i = parent->ControlCount() - 1; i >= 0; --i) {
    TControl* c = parent->Controls(i);
    if (!Shown(c) || !c->Enabled() || !Contains(c, p))
      continue;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TControl* inner = ChildAt(w, p))
        return inner;
    return c;
  }
  return nullptr;
}

TControl* FormPointAt(TCustomForm* form, const TPoint& p)
{
  if (!form || !Shown(form) || !Contains(form, p))
    return nullptr;
  TControl* c = ChildAt(form, p);
  return c ? c : form;
}

void ShowDragCursor(TCursor cursor)
{
  if (!qApp)
    return;
  if (g_drag.cursorSet) {
    QApplication::changeOverrideCursor(CursorFor(cursor));
  } else {
    QApplication::setOverrideCursor(CursorFor(cursor));
    g_drag.cursorSet = true;
  }
}

void AskTarget(TControl* target, const TPoint& p, TDragState state, bool& accept)
{
  const TPoint q = target->ScreenToClient(p);
  target->DragOver(g_drag.source, q.x, q.y, state, accept);
}

// The pointer is at p: the control under it is asked, a control it left is told.
void DragTo(const TPoint& p)
{
  TControl* now = FindDragTarget(p, g_drag.source);
  TDragState state = dsDragMove;
  if (now != g_drag.target) {
    if (TControl* old = g_drag.target) {
      bool ignored = false;
      g_drag.target = nullptr;
      AskTarget(old, p, dsDragLeave, ignored);
    }
    g_drag.target = now;
    state = dsDragEnter;
  }
  bool accept = false;
  TControl* const source = g_drag.source;
  if (g_drag.target)
    AskTarget(g_drag.target, p, state, accept);
  // The target may have ended the drag while it was asked (it found the button released).
  if (g_drag.source != source)
    return;
  g_drag.accepted = g_drag.target && accept;
  if (g_drag.source)
    ShowDragCursor(g_drag.accepted ? g_drag.source->DragCursor() : crNoDrop);
}

void Finish(bool drop)
{
  if (!g_drag.source)
    return;
  const TDragRun run = g_drag;
  g_drag = TDragRun();
  g_lastMoved = run.started && run.moved;
  if (run.cursorSet && qApp)
    QApplication::restoreOverrideCursor();
  TControl* target = nullptr;
  if (run.target) {
    // The control under the pointer hears that the drag left it, dropped or not, so that a mark
    // it drew goes away.
    bool ignored = false;
    const TPoint q = run.target->ScreenToClient(g_pointer);
    run.target->DragOver(run.source, q.x, q.y, dsDragLeave, ignored);
    if (drop && run.started && run.accepted)
      target = run.target;
  }
  TPoint q = (target ? target : run.source)->ScreenToClient(g_pointer);
  if (target)
    target->DragDrop(run.source, q.x, q.y);
  run.source->DoEndDrag(target, q.x, q.y);
}

}  // namespace

TControl* FindDragTarget(const TPoint& ScreenPos, const TControl* Near)
{
  TCustomForm* own = Near ? GetParentForm(Near) : nullptr;
  if (TControl* c = FormPointAt(own, ScreenPos))
    return c;
  if (!Screen)
    return nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i) != own)
      if (TControl* c = FormPointAt(Screen->Forms(i), ScreenPos))
        return c;
  return nullptr;
}

TControl* DragSource()
{
  return g_drag.source;
}
TControl* DragTarget()
{
  return g_drag.target;
}
bool DragAccepted()
{
  return g_drag.accepted;
}

void TControl::BeginDrag(bool Immediate, int Threshold)
{
  if (g_drag.source)
    return;
  g_drag = TDragRun();
  g_drag.source = this;
  g_drag.start = g_pointer;
  g_drag.threshold = Threshold < 0 ? SystemDragDistance() : Threshold;
  g_drag.started = Immediate;
  // The source hears that its drag begins, as the class library tells it when the drag is set
  // up (before the pointer has moved past the threshold).
  if (OnStartDrag)
    OnStartDrag(this);
  if (Immediate && g_drag.source == this)
    DragTo(g_pointer);
}

void TControl::EndDrag(bool Drop)
{
  if (g_drag.source == this)
    Finish(Drop);
}

bool TControl::Dragging() const
{
  return g_drag.source == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
  Accept = static_cast<bool>(OnDragOver);
  if (OnDragOver)
    OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
  if (OnDragDrop)
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
  if (OnEndDrag)
    OnEndDrag(this, Target, X, Y);
}

namespace dragimpl {

void NotePointer(const TControl* Control, int X, int Y)
{
  g_pointer = Control->ClientToScreen(TPoint(X, Y));
}

void PressForAutoDrag(TControl* Control)
{
  if (g_drag.source)
    return;
  g_press.source = Control;
  g_press.start = g_pointer;
}

bool AutoDragPressed(const TControl* Control)
{
  return Control && g_press.source == Control;
}

bool MouseMove(TControl* Control, int X, int Y, bool LeftHeld)
{
  if (g_press.source == Control && !g_drag.source) {
    // The button went up where the control never heard of it: no drag can follow that press.
    if (!LeftHeld) {
      g_press = TAutoDragPress();
      return false;
    }
    const TPoint p = Control->ClientToScreen(TPoint(X, Y));
    const int distance = SystemDragDistance();
    if (std::abs(p.x - g_press.start.x) < distance && std::abs(p.y - g_press.start.y) < distance)
      return true;
    g_press = TAutoDragPress();
    Control->BeginDrag(true);
    if (g_drag.source == Control)
      g_drag.moved = true;
    return true;
  }
  if (g_drag.source != Control)
    return false;
  const TPoint p = Control->ClientToScreen(TPoint(X, Y));
  const int dx = std::abs(p.x - g_drag.start.x);
  const int dy = std::abs(p.y - g_drag.start.y);
  if (dx || dy)
    g_drag.moved = true;
  if (!g_drag.started && (dx >= g_drag.threshold || dy >= g_drag.threshold))
    g_drag.started = true;
  if (g_drag.started)
    DragTo(p);
  return true;
}

bool MouseUp(TControl* Control)
{
  if (g_press.source == Control)
    g_press = TAutoDragPress();
  if (g_drag.source != Control)
    return false;
  Finish(true);
  return true;
}

bool MovedFrom(const TControl* Control)
{
  return g_drag.source == Control && g_drag.started && g_drag.moved;
}

bool CancelByKey()
{
  g_press = TAutoDragPress();
  if (!g_drag.source)
    return false;
  Finish(false);
  return true;
}

void ControlGone(const TControl* Control)
{
  if (g_press.source == Control)
    g_press = TAutoDragPress();
  if (g_drag.target == Control) {
    g_drag.target = nullptr;
    g_drag.accepted = false;
  }
  if (g_drag.source == Control) {
    if (g_drag.cursorSet && qApp)
      QApplication::restoreOverrideCursor();
    g_drag = TDragRun();
  }
}

bool EndedMoved()
{
  return g_lastMoved;
}

void KeepCurrentMouseEvent()
{
  g_keepMouseEvent = true;
}

bool TakeKeptMouseEvent()
{
  const bool kept = g_keepMouseEvent;
  g_keepMouseEvent = false;
  return kept;
}

}  // namespace dragimpl
