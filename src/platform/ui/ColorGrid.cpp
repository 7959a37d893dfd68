/*
 * Draws sixteen colours in a grid of four by four and lets the mouse choose a foreground and a
 * background cell. Painting and hit testing work out the same whole-number cell size, so a click
 * finds the cell drawn under it. The index setters store and repaint; OnChange is run by
 * MouseDown, so a choice made by program is silent.
 */
#include "platform/ui/ColorGrid.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"

namespace {

constexpr TColor kColors[16] = {clBlack,  clMaroon, clGreen, clOlive,   clNavy,  clPurple,
                                clTeal,   clGray,   clSilver, clRed,    clLime,  clYellow,
                                clBlue,   clFuchsia, clAqua, clWhite};

}  // namespace

TColorGrid::TColorGrid(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetBounds(0, 0, 100, 100);
}

TColor TColorGrid::CellColor(int Index)
{
  return Index >= 0 && Index < 16 ? kColors[Index] : clBlack;
}

void TColorGrid::SetForegroundIndex(int Index)
{
  if (Index < -1 || Index > 15 || Index == foreground_)
    return;
  foreground_ = Index;
  Invalidate();
}

void TColorGrid::SetBackgroundIndex(int Index)
{
  if (Index < -1 || Index > 15 || Index == background_)
    return;
  background_ = Index;
  Invalidate();
}

void TColorGrid::SetBackgroundEnabled(bool Value)
{
  backgroundEnabled_ = Value;
  // Switching the background off also drops its choice; switching it on again starts with none.
  if (!Value)
    background_ = -1;
  Invalidate();
}

TColor TColorGrid::ForegroundColor() const { return CellColor(foreground_); }
TColor TColorGrid::BackgroundColor() const { return CellColor(background_); }

TRect TColorGrid::CellRect(int Index) const
{
  // The division drops the remainder: a client width of 103 gives cells of 25 and leaves 3 pixels
  // at the right that belong to no cell.
  const int w = ClientWidth() / 4, h = ClientHeight() / 4;
  const int col = Index % 4, row = Index / 4;
  return TRect(col * w, row * h, col * w + w, row * h + h);
}

int TColorGrid::CellAt(int X, int Y) const
{
  const int w = ClientWidth() / 4, h = ClientHeight() / 4;
  if (w <= 0 || h <= 0 || X < 0 || Y < 0 || X >= w * 4 || Y >= h * 4)
    return -1;
  // With cells of 25 by 25, the point (60, 30) gives row 1 and column 2, so cell 6.
  return (Y / h) * 4 + X / w;
}

void TColorGrid::Paint()
{
  TCanvas* c = Canvas();
  for (int i = 0; i < 16; ++i) {
    const TRect r = CellRect(i);
    c->Brush()->SetColor(kColors[i]);
    c->Pen()->SetColor(clBtnShadow);
    c->Pen()->SetWidth(1);
    c->Rectangle(r);
    // The chosen cells are marked with a frame in the cell's contrasting colour: "FG" and "BG"
    // letters would hide the small cells.
    if (i == foreground_ || i == background_) {
      const TColor mark = (i == 0 || i == 4 || i == 1 || i == 2 || i == 5 || i == 12) ? clWhite
                                                                                       : clBlack;
      c->Brush()->SetColor(mark);
      TRect inner(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
      c->FrameRect(inner);
      // The foreground cell gets a second frame one pixel further in, which tells it from the
      // background; a cell that is both keeps the single frame.
      if (i == foreground_ && i != background_) {
        TRect second(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
        c->FrameRect(second);
      }
    }
  }
  TCustomControl::Paint();
}

void TColorGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int cell = CellAt(X, Y);
  if (cell < 0)
    return;
  if (Button == mbLeft) {
    SetForegroundIndex(cell);
    // Runs even when the chosen cell is clicked again, where the setter has returned early.
    if (OnChange)
      OnChange(this);
  } else if (Button == mbRight && backgroundEnabled_) {
    SetBackgroundIndex(cell);
    if (OnChange)
      OnChange(this);
  }
}
