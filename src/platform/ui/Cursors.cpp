// The cursor table: standard shapes for the class library's negative numbers, the program's own
// cursors for the rest, and the Qt cursor each number shows.
#include "platform/ui/Cursors.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Forms.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>

// QtCursorOf looks at the image first, so shape counts only while image is null and the hot spot
// only when it is not. A handle made from a null or empty bitmap keeps crDefault and shows the
// arrow.
struct TCursorHandle {
  TCursor shape = crDefault;  // a standard cursor, when image is null
  QImage image;
  int hotX = 0;
  int hotY = 0;
};

namespace {

// Numbers without a case, crDefault and the program's own among them, fall to the arrow.
Qt::CursorShape ShapeOf(TCursor c)
{
  switch (c) {
  case crNone:
    return Qt::BlankCursor;
  case crCross:
    return Qt::CrossCursor;
  case crIBeam:
    return Qt::IBeamCursor;
  case crSizeNESW:
    return Qt::SizeBDiagCursor;
  case crSizeNS:
    return Qt::SizeVerCursor;
  case crSizeNWSE:
    return Qt::SizeFDiagCursor;
  case crSizeWE:
    return Qt::SizeHorCursor;
  case crUpArrow:
    return Qt::UpArrowCursor;
  case crHourGlass:
  case crSQLWait:
    return Qt::WaitCursor;
  case crDrag:
  case crMultiDrag:
    return Qt::DragMoveCursor;
  case crNoDrop:
  case crNo:
    return Qt::ForbiddenCursor;
  case crHSplit:
    return Qt::SplitHCursor;
  case crVSplit:
    return Qt::SplitVCursor;
  case crAppStart:
    return Qt::BusyCursor;
  case crHelp:
    return Qt::WhatsThisCursor;
  case crHandPoint:
    return Qt::PointingHandCursor;
  case crSizeAll:
    return Qt::SizeAllCursor;
  default:
    return Qt::ArrowCursor;
  }
}

bool IsStandard(TCursor c)
{
  return c <= crNone && c >= crSizeAll;
}

// The handles Cursors() gives for standard numbers and for the default, made once.
HCURSOR StandardHandle(TCursor c)
{
  // Slot -c holds standard number c: -5 uses slot 5, while a positive 7 without a table entry
  // shares slot 0 with crDefault. These handles are not made with new, so they must reach neither
  // DestroyCursor nor SetCursors, which delete.
  static TCursorHandle handles[-crSizeAll + 1];
  const int i = IsStandard(c) ? -c : 0;
  handles[i].shape = IsStandard(c) ? c : crDefault;
  return &handles[i];
}

QCursor QtCursorOf(const TCursorHandle& h)
{
  if (h.image.isNull())
    return QCursor(ShapeOf(h.shape));
  return QCursor(QPixmap::fromImage(h.image), h.hotX, h.hotY);
}

// Every control of every form showing cursor c takes it again.
void ReapplyCursor(TCursor c)
{
  // An explicit stack walks the control trees; only a TWinControl has children to push.
  std::vector<TControl*> stack;
  for (int i = 0; i < Screen->FormCount(); ++i)
    stack.push_back(Screen->Forms(i));
  while (!stack.empty()) {
    TControl* control = stack.back();
    stack.pop_back();
    if (control->Cursor() == c)
      control->SetCursor(c);
    if (auto* w = dynamic_cast<TWinControl*>(control))
      for (int i = 0; i < w->ControlCount(); ++i)
        stack.push_back(w->Controls(i));
  }
}

}  // namespace

HCURSOR CreateCursorFromBitmap(const TBitmap* image, int hotX, int hotY)
{
  auto* h = new TCursorHandle;
  if (image && !image->Empty())
    h->image = image->PaintImage();
  h->hotX = hotX;
  h->hotY = hotY;
  return h;
}

HCURSOR CreateStandardCursor(TCursor shape)
{
  auto* h = new TCursorHandle;
  h->shape = shape;
  return h;
}

void DestroyCursor(HCURSOR cursor)
{
  delete cursor;
}

QCursor CursorFor(TCursor cursor)
{
  // The pointer is never null: SetCursors stores no null handle, and a number without an entry
  // gets a StandardHandle.
  return QtCursorOf(*Screen->Cursors(cursor));
}

// ---- TScreen's table ----

TScreen::~TScreen()
{
  for (auto& entry : cursors_)
    delete entry.second;
}

// The table is searched first, so an entry under a standard number overrides the built-in shape.
HCURSOR TScreen::Cursors(int index) const
{
  for (const auto& entry : cursors_)
    if (entry.first == index)
      return entry.second;
  return StandardHandle(index);
}

// Takes ownership of the handle; null removes the entry, and the number falls back to its standard
// handle.
void TScreen::SetCursors(int index, HCURSOR cursor)
{
  auto it = std::find_if(cursors_.begin(), cursors_.end(),
                         [index](const auto& e) { return e.first == index; });
  if (it != cursors_.end()) {
    // Setting the same handle again must stop here, or the delete below would free the one being
    // stored.
    if (it->second == cursor)
      return;
    delete it->second;
    if (cursor)
      it->second = cursor;
    else
      cursors_.erase(it);
  } else if (cursor) {
    cursors_.emplace_back(index, cursor);
  }
  // This has to follow the table change, so that a lookup made by number finds the new handle.
  ReapplyCursor(index);
  // The screen-wide cursor is a Qt override, which the controls' own cursors do not touch, so it
  // is replaced separately.
  if (cursor_ == index && index != crDefault &&
      qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::changeOverrideCursor(CursorFor(index));
  }
}
