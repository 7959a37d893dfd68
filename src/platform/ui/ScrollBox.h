#pragma once
// A scroll box: a control whose children may reach past its edges, with scroll bars to reach them.
// Children keep their coordinates in the scrolled area (scrolling moves the area, not them).
#include "platform/ui/Controls.h"

class TScrollBox;

class TControlScrollBar {
public:
  TControlScrollBar(TScrollBox* box, bool horizontal) : box_(box), horizontal_(horizontal) {}
  int Position() const;
  void SetPosition(int v);
  // The size of the scrolled area along this bar (set by the children's extent).
  int Range() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Tracking() const { return tracking_; }
  void SetTracking(bool v);
  int Increment() const { return increment_; }
  void SetIncrement(int v);

private:
  TScrollBox* box_;
  bool horizontal_;
  bool visible_ = true;
  bool tracking_ = false;
  int increment_ = 8;
};

class TScrollBox : public TWinControl {
public:
  explicit TScrollBox(TComponent* AOwner);
  ~TScrollBox() override;

  TControlScrollBar* HorzScrollBar() { return &horz_; }
  TControlScrollBar* VertScrollBar() { return &vert_; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // The look of the border: flat (one line) or sunken.
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  void ScrollBy(int dx, int dy);
  void ScrollInView(TControl* c);

  int ClientWidth() const override;
  int ClientHeight() const override;
  QWidget* ClientWidget() const override;
  void ChildGeometryChanged(TControl* child) override;
  void UpdateRange();
  // While held, children that move, come or go leave the scrolled range alone; letting go the
  // last hold sets it once. Laying out many children one by one otherwise measures them all
  // again at every move. Holds nest.
  void DisableAutoRange() { ++rangeHeld_; }
  void EnableAutoRange();
  // The scrolled area moved (either bar's position changed, by the user or by the program).
  TNotifyEvent OnScroll;

protected:
  void Resized() override;
  void ColorChanged() override;

private:
  TControlScrollBar horz_{this, true};
  TControlScrollBar vert_{this, false};
  TBorderStyle borderStyle_ = bsSingle;
  bool flat_ = false;
  QWidget* inner_ = nullptr;
  int rangeHeld_ = 0;
};

// Holds a box's range for the life of the guard (no box: nothing).
class TAutoRangeHold {
public:
  explicit TAutoRangeHold(TScrollBox* Box) : box_(Box)
  {
    if (box_)
      box_->DisableAutoRange();
  }
  ~TAutoRangeHold()
  {
    if (box_)
      box_->EnableAutoRange();
  }
  TAutoRangeHold(const TAutoRangeHold&) = delete;
  TAutoRangeHold& operator=(const TAutoRangeHold&) = delete;

private:
  TScrollBox* box_;
};
