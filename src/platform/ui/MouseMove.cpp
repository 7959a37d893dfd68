// The move loop of a child control: a nested message loop that moves the control by the
// pointer's way from the press and ends at the release.
#include "platform/ui/MouseMove.h"

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Controls.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

struct TMoveRun {
  TControl* control = nullptr;
  QPointer<QWidget> widget;
  TPoint startPointer;
  int startLeft = 0, startTop = 0;
  // Sizing from the bottom-right corner instead of moving, not below the smallest size.
  bool sizing = false;
  int startWidth = 0, startHeight = 0;
  int minWidth = 0, minHeight = 0;
  bool released = false;
};

TMoveRun* g_run = nullptr;
bool g_loopRan = false;
TPoint g_pointer;

}  // namespace

namespace moveimpl {

void NotePointer(TControl* Receiver, int X, int Y)
{
  g_pointer = Receiver->ClientToScreen(TPoint(X, Y));
}

bool MouseMove(TControl* Receiver, int X, int Y)
{
  if (!g_run || g_run->released)
    return false;
  const TPoint p = Receiver->ClientToScreen(TPoint(X, Y));
  g_pointer = p;
  TControl* c = g_run->control;
  const int dx = p.x - g_run->startPointer.x, dy = p.y - g_run->startPointer.y;
  if (g_run->sizing)
    c->SetBounds(c->Left(), c->Top(), std::max(g_run->minWidth, g_run->startWidth + dx),
                 std::max(g_run->minHeight, g_run->startHeight + dy));
  else
    c->SetBounds(g_run->startLeft + dx, g_run->startTop + dy, c->Width(), c->Height());
  return true;
}

bool TakeLoopRan()
{
  const bool ran = g_loopRan;
  g_loopRan = false;
  return ran;
}

bool MouseUp(TControl*)
{
  if (!g_run || g_run->released)
    return false;
  g_run->released = true;
  return true;
}

}  // namespace moveimpl

bool ControlMoveRunning()
{
  return g_run != nullptr;
}

namespace {

void RunMouseLoop(TControl* Control, bool Sizing, int MinWidth, int MinHeight)
{
  if (!Control || g_run || !Control->Showing())
    return;
  TMoveRun run;
  run.control = Control;
  run.sizing = Sizing;
  run.startWidth = Control->Width();
  run.startHeight = Control->Height();
  run.minWidth = std::max(0, MinWidth);
  run.minHeight = std::max(0, MinHeight);
  run.widget = Control->Widget();
  run.startPointer = g_pointer;
  run.startLeft = Control->Left();
  run.startTop = Control->Top();
  g_run = &run;
  struct TEnd {
    ~TEnd()
    {
      g_run = nullptr;
      g_loopRan = true;
    }
  } end;
  // The control's widget going (its window closed and freed) ends the loop as a release would.
  while (!run.released && run.widget) {
    WaitForEvents(50);
    if (Application)
      Application->ProcessMessages();
  }
}

}  // namespace

void MoveControlByMouse(TControl* Control)
{
  RunMouseLoop(Control, false, 0, 0);
}

void SizeControlByMouse(TControl* Control, int MinWidth, int MinHeight)
{
  RunMouseLoop(Control, true, MinWidth, MinHeight);
}
