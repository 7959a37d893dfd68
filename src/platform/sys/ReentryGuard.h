#pragma once
// A routine that must not run inside itself (a redraw reached from its own paint, a geometry change
// that the window system echoes back, a text set by the control's own widget) marks a flag for as
// long as it runs. The guard sets the flag when it was clear and clears it when the scope ends, by
// an exception too; when the flag was already set it leaves it alone and tests false:
//
//   TReentryGuard guard(drawing_);
//   if (!guard)
//     return;
class TReentryGuard {
public:
  explicit TReentryGuard(bool& busy) : busy_(busy), entered_(!busy) { busy_ = true; }
  ~TReentryGuard() { Release(); }
  TReentryGuard(const TReentryGuard&) = delete;
  TReentryGuard& operator=(const TReentryGuard&) = delete;

  // False when the routine was already running.
  explicit operator bool() const { return entered_; }
  // Clears the flag before the scope ends, for a routine that goes on with work that may run the
  // guarded part again.
  void Release()
  {
    if (entered_)
      busy_ = false;
    entered_ = false;
  }

private:
  bool& busy_;
  bool entered_;
};
