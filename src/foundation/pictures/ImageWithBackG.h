#pragma once
// A graphic control that tiles its picture over its whole area like wallpaper. It takes no mouse
// input (disabled), so clicks reach what lies beneath.
#include "platform/ui/ExtCtrls.h"

#include <memory>
#include <vector>

class TPicture;

class TImageWithBackG : public TPaintBox {
public:
  explicit TImageWithBackG(TComponent* AOwner);
  ~TImageWithBackG() override;

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(const TPicture* p);  // a copy
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v)
  {
    transparent_ = v;
    Invalidate();
  }

  // Where the tiles go, row by row from the top-left corner; the last column and row are cut
  // at the control's edges.
  std::vector<TRect> TileRects() const;
  void PaintOn(TCanvas* canvas);

private:
  std::unique_ptr<TPicture> picture_;
  bool transparent_ = false;
};
