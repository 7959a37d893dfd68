#pragma once
// Splitters: a thin aligned bar that the user drags to resize the control aligned just before it
// (on its left for alLeft, above it for alTop, ...). The parent's alignment moves the splitter and
// the controls after it along.
#include "platform/ui/Controls.h"

#include <functional>

class QRubberBand;

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;

class TSplitter : public TControl {
public:
  explicit TSplitter(TComponent* AOwner);
  ~TSplitter() override;

  // The resized control keeps at least this size, and leaves at least as much to the rest.
  int MinSize() const { return minSize_; }
  void SetMinSize(int v) { minSize_ = v; }
  // A size at or under MinSize closes the control (size 0) instead.
  bool AutoSnap() const { return autoSnap_; }
  void SetAutoSnap(bool v) { autoSnap_ = v; }
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool v);
  // rsUpdate resizes while dragging; rsLine and rsPattern show where the edge goes and resize
  // when the button is released; rsNone shows nothing.
  TResizeStyle ResizeStyle() const { return resizeStyle_; }
  void SetResizeStyle(TResizeStyle s) { resizeStyle_ = s; }

  // The control a drag resizes: the visible, enabled one right before the splitter, or nullptr.
  TControl* ResizedControl() const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  TCanResizeEvent OnCanResize;
  // After a drag that changed the control's size.
  TNotifyEvent OnMoved;

protected:
  void AlignChanged() override;

private:
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
  void CalcSplitSize(int x, int y, int& newSize, int& split) const;
  bool DoCanResize(int& newSize);
  void UpdateControlSize();
  void ShowLine(bool show);
  void StopSizing();

  int minSize_ = 30;
  bool autoSnap_ = true;
  bool beveled_ = false;
  TResizeStyle resizeStyle_ = rsPattern;
  TControl* control_ = nullptr;  // while dragging
  TPoint downPos_;
  int maxSize_ = 0;
  int newSize_ = 0;
  int split_ = 0;
  int oldSize_ = -1;
  QRubberBand* line_ = nullptr;
};
