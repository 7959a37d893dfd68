#pragma once
// Cool bars: bands in rows, each holding one control (a tool bar, a combo box) behind a grip and
// an optional text, over an optional background picture.
#include "platform/ui/Controls.h"

#include <memory>
#include <vector>

class TBitmap;
class TCoolBar;
class TCoolBands;

class TCoolBand {
public:
  TCoolBands* Collection() const { return owner_; }
  int Index() const;
  // The control takes the cool bar as its parent; the band places it.
  TControl* Control() const { return control_; }
  void SetControl(TControl* c);
  const AnsiString& Text() const { return text_; }
  void SetText(const AnsiString& s);
  // 0: as wide as the grip, text and control need. The last band of a row reaches the bar's end.
  int Width() const { return width_; }
  void SetWidth(int w);
  // The band starts a new row.
  bool Break() const { return break_; }
  void SetBreak(bool v);
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int h);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

private:
  friend class TCoolBands;
  friend class TCoolBar;
  explicit TCoolBand(TCoolBands* owner) : owner_(owner) {}
  void Changed();
  TCoolBands* owner_;
  TControl* control_ = nullptr;
  AnsiString text_;
  int width_ = 0;
  bool break_ = true;
  int minHeight_ = 25;
  bool visible_ = true;
};

class TCoolBands {
public:
  explicit TCoolBands(TCoolBar* bar) : bar_(bar) {}
  ~TCoolBands();
  TCoolBands(const TCoolBands&) = delete;
  TCoolBands& operator=(const TCoolBands&) = delete;

  TCoolBar* CoolBar() const { return bar_; }
  int Count() const { return static_cast<int>(bands_.size()); }
  TCoolBand* Items(int index) const;
  TCoolBand* operator[](int index) const { return Items(index); }
  TCoolBand* Add();
  void Delete(int index);
  void Clear();
  TCoolBand* FindBand(const TControl* control) const;

private:
  friend class TCoolBand;
  TCoolBar* bar_;
  std::vector<TCoolBand*> bands_;
};

class TCoolBar : public TWinControl {
public:
  explicit TCoolBar(TComponent* AOwner);
  ~TCoolBar() override;

  TCoolBands* Bands() const { return bands_.get(); }
  // Drawn tiled behind the bands (an empty bitmap: none).
  TBitmap* Bitmap() const { return bitmap_.get(); }
  void SetBitmap(const TBitmap* bmp);
  bool ShowText() const { return showText_; }
  void SetShowText(bool v);
  // The bar's height follows its rows.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  int RowCount() const { return rows_; }

  // Places the bands' controls again (done by itself after every change).
  void LayoutBands();
  // Where a band lies in the bar (empty for a hidden band).
  TRect BandRect(int index) const;

  void ChildGeometryChanged(TControl* child) override;

  // A floating bar lies over the other controls of its parent, where it was put; StartMoveDrag
  // (from a press at X, Y of the bar) lets the mouse drag it until the button goes up, kept
  // inside the parent.
  bool Floating() const { return floating_; }
  void SetFloating(bool v);
  void StartMoveDrag(int X, int Y);
  bool MoveDragging() const { return moveDragging_; }
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
  void Resized() override;

private:
  void PaintBar(class QPainter& p);
  std::unique_ptr<TCoolBands> bands_;
  std::unique_ptr<TBitmap> bitmap_;
  std::vector<TRect> bandRects_;
  bool showText_ = true;
  bool autoSize_ = false;
  int rows_ = 0;
  bool layingOut_ = false;
  bool floating_ = false;
  bool moveDragging_ = false;
  int dragX_ = 0;
  int dragY_ = 0;
};
