#pragma once
// The pen that draws lines and outlines and the brush that fills, as a canvas holds them.
#include "platform/classes/Object.h"
#include "platform/gfx/Colors.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen (and the brush filling a shape) combines with what is already drawn.
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
  pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TPen : public TPersistent {
public:
  void Assign(const TPersistent& source) override;
  TColor Color() const { return color_; }
  void SetColor(TColor c) { if (c != color_) { color_ = c; Changed(); } }
  int Width() const { return width_; }
  void SetWidth(int w) { if (w >= 0 && w != width_) { width_ = w; Changed(); } }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { if (s != style_) { style_ = s; Changed(); } }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m) { if (m != mode_) { mode_ = m; Changed(); } }
  TNotifyEvent OnChange;
private:
  void Changed() { if (OnChange) OnChange(this); }
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TPersistent {
public:
  void Assign(const TPersistent& source) override;
  TColor Color() const { return color_; }
  // Choosing a colour for a clear brush makes it solid, as the class library does.
  void SetColor(TColor c)
  {
    color_ = c;
    if (style_ == bsClear)
      style_ = bsSolid;
    Changed();
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { if (s != style_) { style_ = s; Changed(); } }
  TNotifyEvent OnChange;
private:
  void Changed() { if (OnChange) OnChange(this); }
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};
