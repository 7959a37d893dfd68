#pragma once
// Speed buttons (flat or raised, with a glyph, grouped so that one stays down) and bitmap buttons.
#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <memory>

class TBitmap;
class QPainter;
class TImageList;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TControl {
public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  // The glyph: NumGlyphs images side by side (up, disabled, down, stays down); the bottom-left
  // pixel's colour is transparent.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* bmp);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { layout_ = l; Invalidate(); }
  // Pixels between the edge and the glyph (-1: centred) and between glyph and caption.
  int Margin() const { return margin_; }
  void SetMargin(int m) { margin_ = m; Invalidate(); }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s; Invalidate(); }
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; Invalidate(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; Invalidate(); }

  // Buttons with the same group index in one parent: one is down at a time; with AllowAllUp
  // the down one may be raised again.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g) { groupIndex_ = g; }
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  bool Down() const { return down_; }
  void SetDown(bool v);

  // Pressing repeats OnClick while the button is held (after 400 ms, every 100 ms).
  bool Repeating() const { return repeating_; }
  void SetRepeating(bool v) { repeating_ = v; }

  void UserClick() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

  // The rectangles the glyph and the caption are drawn in.
  void LayoutRects(TRect& glyphRect, TRect& textRect) const;

protected:
  void TextChanged() override { Invalidate(); }
  void EnabledChanged() override { Invalidate(); }

private:
  void PaintButton(QPainter& p);
  void ScheduleRepeat(int delayMs);
  void StopRepeat();
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  bool flat_ = false;
  bool transparent_ = true;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool pressed_ = false;
  // The press was the second of a quick pair, which the event filter does not click.
  bool secondPress_ = false;
  bool repeating_ = false;
  std::uint64_t repeatTimer_ = 0;
};

class TBitBtn : public TButton {
public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* bmp);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l) { layout_ = l; }

private:
  std::unique_ptr<TBitmap> glyph_;
  TButtonLayout layout_ = blGlyphLeft;
};
