#pragma once
// A freehand writing pad with stroke undo and redo (the poster board's handwriting). The owner
// forwards the mouse: the pad itself is disabled.
#include "foundation/pictures/PointLists.h"
#include "platform/ui/ExtCtrls.h"

class TBitmap;

class TWritingImage : public TImage {
public:
  explicit TWritingImage(TWinControl* AOwner);

  int Count() const { return strokes_.Count(); }
  int Pos() const { return strokes_.CurrentStroke; }
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor c);
  TColor PenColor = clRed;
  int PenWidth = 6;
  TPolyPointListEx* Strokes() { return &strokes_; }

  void PenDown(int x, int y);
  void PenMove(int x, int y);
  void PenUp(int x, int y);
  void Clear();
  void Undo();
  void Redo();
  void RedrawStrokes();
  // The bounds of the shown strokes (widened by their pen widths); the pad's pixels inside them
  // go into the bitmap, made transparent.
  TRect CopyWritingToBitmap(TBitmap* bitmap);
  void FitBitmapToSize();

private:
  TPolyPointListEx strokes_;
  TColor backColor_ = 13104341;
  bool writing_ = false;
  TPoint last_;
};
