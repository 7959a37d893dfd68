/*
 * Covers the monitor window with a picture panel, fills it with a grab of what lies beneath, and
 * turns left drags on the board into highlight rectangles. In pen mode the inner picture is
 * enabled and handles the mouse; in rectangle mode it is disabled and the board's own mouse
 * methods do the work. Strokes, rectangles, colours and the stick all live in the inner picture,
 * to which most calls here pass on. Showing and hiding change only the stacking order against the
 * main sheet.
 */
#include "foundation/pictures/ExtraBoard.h"

#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <QWidget>

#include <algorithm>

TExtraBoard::TExtraBoard(TWinControl* Monitor) : TCustomPanel(Monitor)
{
  SetParent(Monitor);
  SetAlign(alClient);
  SetBevelOuter(bvNone);
  image_ = new TExtraImage(this);
  image_->SetParent(this);
  image_->SetAlign(alClient);
  image_->Image()->OnDblClick = [this](TObject*) {
    if (doubleClickToHide_)
      HideBoard();
  };
}

void TExtraBoard::CaptureScreen()
{
  QWidget* widget = image_->Widget();
  QWidget* window = widget ? widget->window() : nullptr;
  // At least one pixel each way, so a board not yet laid out still gives a valid picture size.
  const int w = std::max(image_->ClientWidth(), 1), h = std::max(image_->ClientHeight(), 1);
  TBitmap shot;
  if (window) {
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    // The board itself is not part of the snapshot: what lies beneath it is.
    const bool wasVisible = widget->isVisible();
    Widget()->setVisible(false);
    const QImage image =
        window->grab(QRect(at.x(), at.y(), w, h)).toImage().convertToFormat(QImage::Format_RGB888);
    Widget()->setVisible(wasVisible || Visible());
    SetBitmapImage(shot, image);
  }
  // Without a window, or with a grab of another size, the bitmap is set to w by h, so the picture
  // fits its panel at scale 1.
  if (shot.Empty() || shot.Width() != w || shot.Height() != h) {
    shot.SetPixelFormat(pf24bit);
    shot.SetSize(w, h);
  }
  // Assigning resets zoom and centre but keeps the stroke and rectangle lists, so earlier marks
  // are drawn over the new snapshot.
  image_->AssignBitmap(&shot);
}

void TExtraBoard::ShowBoard()
{
  CaptureScreen();
  PutAtPointer(Stick());
  BringToFront();
  image_->BringToFront();
  if (mainSheet_)
    mainSheet_->SendToBack();
}

// The board stays visible under the sheet and keeps its picture and marks. Without a main sheet
// nothing happens.
void TExtraBoard::HideBoard()
{
  if (mainSheet_)
    mainSheet_->BringToFront();
}

bool TExtraBoard::IsBoardShown() const
{
  // The last control in the parent's list counts as the topmost one.
  TWinControl* p = Parent();
  return p && p->ControlCount() > 0 && p->Controls(p->ControlCount() - 1) == this;
}

void TExtraBoard::SetRectangleMode(int mode)
{
  const int old = tool_;
  // Values other than 1 select the pen.
  tool_ = mode == 1 ? 1 : 0;
  image_->SetImageEnabled(tool_ == 0);
  image_->SetEnabled(tool_ == 0);
  SetCursor(tool_ == 1 ? markerCursor_ : defaultCursor_);
  if (Marker()) {
    if (tool_ == 1 && !showStick_)
      Marker()->Show();
    if (tool_ == 0)
      Marker()->Hide();
  }
  // Setting the current mode again refreshes cursor and marker but does not notify.
  if (old != tool_ && OnChange)
    OnChange(this);
}

void TExtraBoard::SetAutoBackColor(bool v)
{
  autoBackColor_ = v;
  image_->Rectangles()->AutoBackColor = v;
}

void TExtraBoard::SetBackColor(TColor c)
{
  backColor_ = c;
  image_->Rectangles()->BackColor = static_cast<int>(c);
}

void TExtraBoard::SetShowStick(bool v)
{
  showStick_ = v;
  TControl* shown = v ? Stick() : Marker();
  TControl* hidden = v ? Marker() : Stick();
  if (shown) {
    // Moved before it is shown, so it does not appear at its old place first.
    PutAtPointer(shown);
    shown->Show();
  }
  if (hidden)
    hidden->Hide();
}

void TExtraBoard::PutAtPointer(TControl* control)
{
  if (!control)
    return;
  const TPoint at = image_->Image()->ScreenToClient(Mouse->CursorPos());
  image_->MoveStickTo(control, at.x, at.y);
}

void TExtraBoard::DrawRubberBand()
{
  // The inverting frame drawn again over itself takes itself away.
  const TPoint a = image_->Image()->ScreenToClient(ClientToScreen(start_));
  // The corners are kept in board coordinates and go through the screen to reach those of the
  // inner picture, whose bitmap is drawn on.
  const TPoint b = image_->Image()->ScreenToClient(ClientToScreen(end_));
  image_->Image()->Picture()->Bitmap()->Canvas()->DrawFocusRect(TRect(a.x, a.y, b.x, b.y));
  image_->Image()->Invalidate();
}

void TExtraBoard::SetDefaultCursor(TCursor c)
{
  defaultCursor_ = c;
  image_->Image()->SetCursor(c);
  if (tool_ == 0)
    SetCursor(c);
}

void TExtraBoard::SetMarkerCursor(TCursor c)
{
  markerCursor_ = c;
  if (tool_ == 1)
    SetCursor(c);
}

void TExtraBoard::Clear()
{
  // Only the lists are emptied; marks already in the view stay until the next Draw.
  image_->Lines()->Clear();
  image_->Rectangles()->Clear();
}

void TExtraBoard::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TCustomPanel::MouseDown(button, shift, x, y);
  if (button != mbLeft)
    return;
  // Both corners start at the press, so the first erase in MouseMove meets a frame of no size.
  start_ = end_ = TPoint(x, y);
  rubberActive_ = true;
  if (Marker())
    Marker()->Hide();
}

void TExtraBoard::MouseMove(TShiftState shift, int x, int y)
{
  TCustomPanel::MouseMove(shift, x, y);
  if (Marker())
    image_->MoveStickTo(Marker(), x, y);
  if (rubberActive_) {
    // The first call removes the frame at the old corner, so end_ must not change before it.
    DrawRubberBand();
    end_ = TPoint(x, y);
    DrawRubberBand();
  }
}

void TExtraBoard::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  TCustomPanel::MouseUp(button, shift, x, y);
  if (button == mbLeft && rubberActive_) {
    DrawRubberBand();
    end_ = TPoint(x, y);
    rubberActive_ = false;
    // A drag may run in any direction: from (90, 70) to (40, 20) it gives the rectangle (40, 20,
    // 90, 70).
    const TRect r(std::min(start_.x, end_.x), std::min(start_.y, end_.y),
                  std::max(start_.x, end_.x), std::max(start_.y, end_.y));
    // The keys of this release choose the colour.
    image_->SetKeyState(shift);
    image_->Rectangles()->AddRectangle(r, static_cast<int>(image_->CurrentRectColor()));
    image_->DrawRectangles();
    image_->DrawLines();
    if (rectangleOnce_)
      SetRectangleMode(0);
    else if (Marker())
      Marker()->Show();
  } else if (button == mbRight && !image_->LineInProgress() && !image_->PanInProgress()) {
    const TPoint screen = ClientToScreen(TPoint(x, y));
    if (PopupMenu())
      PopupMenu()->Popup(screen.x, screen.y);
    else
      image_->OwnMenu()->Popup(screen.x, screen.y);
  }
}
