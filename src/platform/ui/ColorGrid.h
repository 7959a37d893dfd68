#pragma once
// The 16-colour grid: the sixteen standard colours in four rows of four. A left click chooses the
// foreground colour, a right click the background colour (when the background selection is on);
// either fires OnChange;
// the left button's release clicks as on any control. A grid may start with no colour chosen.
#include "platform/ui/Controls.h"

class TColorGrid : public TCustomControl {
public:
  explicit TColorGrid(TComponent* AOwner);

  // The colour of a cell, 0 .. 15 in rows of four: black, maroon, green, olive, navy, purple,
  // teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white.
  static TColor CellColor(int Index);

  // -1 when no colour is chosen.
  int ForegroundIndex() const { return foreground_; }
  void SetForegroundIndex(int Index);
  int BackgroundIndex() const { return background_; }
  void SetBackgroundIndex(int Index);
  bool BackgroundEnabled() const { return backgroundEnabled_; }
  void SetBackgroundEnabled(bool Value);
  // The chosen colours (black when none is chosen).
  TColor ForegroundColor() const;
  TColor BackgroundColor() const;
  // The cell under the control point (x, y), or -1.
  int CellAt(int X, int Y) const;

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  TRect CellRect(int Index) const;
  int foreground_ = -1;
  int background_ = -1;
  bool backgroundEnabled_ = true;
};
