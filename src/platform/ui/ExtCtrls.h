#pragma once
// Panels, images, paint boxes, bevels and radio groups (splitters in Splitter.h).
#include "platform/ui/Controls.h"
#include "platform/ui/Splitter.h"

#include <memory>
#include <vector>

class TPicture;
class TPen;
class TBrush;
class TStringList;
using TStrings = TStringList;
class TControlStrings;
struct TListChange;
class TRadioButton;

class TCustomPanel : public TCustomControl {
public:
  explicit TCustomPanel(TComponent* AOwner);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b) { bevelOuter_ = b; Invalidate(); }
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b) { bevelInner_ = b; Invalidate(); }
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w) { bevelWidth_ = w; Invalidate(); }
  // The margin inside the bevel: aligned controls keep off it, so the panel shows there.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w)
  {
    borderWidth_ = w;
    Realign();
    Invalidate();
  }
  void AdjustClientRect(TRect& rect) const override
  {
    rect.Left += borderWidth_;
    rect.Top += borderWidth_;
    rect.Right -= borderWidth_;
    rect.Bottom -= borderWidth_;
  }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s) { borderStyle_ = s; Invalidate(); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
  // Whether a docked control may land here.
  bool DockSite() const { return dockSite_; }
  void SetDockSite(bool v) { dockSite_ = v; }

  // Draws the panel (colour, bevels, caption), then OnPaint.
  void Paint() override;

protected:
  void TextChanged() override { Invalidate(); }

private:
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
  bool dockSite_ = false;
};

class TPanel : public TCustomPanel {
public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// A control that is all surface: the program draws on Canvas() in OnPaint.
class TPaintBox : public TControl {
public:
  explicit TPaintBox(TComponent* AOwner);
  ~TPaintBox() override;
  TCanvas* Canvas();
  TNotifyEvent OnPaint;

private:
  std::unique_ptr<TCanvas> canvas_;
};

class TImage : public TControl {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(const TPicture* p);
  // The picture's bitmap canvas (a bitmap of the control's size is made for an empty picture).
  TCanvas* Canvas();
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; Invalidate(); }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; Invalidate(); }
  bool Proportional() const { return proportional_; }
  void SetProportional(bool v) { proportional_ = v; Invalidate(); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);

  // The rectangle of the control the picture is drawn into.
  TRect DestRect() const;

protected:
  void EnabledChanged() override;

private:
  void PictureChanged();
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A bevel draws its lines in Paint; a subclass that draws more over them overrides Paint, calls
// the bevel's first and draws on Canvas(). A bevel lets the mouse through unless a subclass wants
// its own mouse events (SetTakesMouse).
class TBevel : public TControl {
public:
  explicit TBevel(TComponent* AOwner);
  ~TBevel() override;
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape s) { shape_ = s; Invalidate(); }
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle s) { style_ = s; Invalidate(); }
  // The surface while the bevel paints.
  TCanvas* Canvas();

protected:
  virtual void Paint();
  void SetTakesMouse(bool v);

private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
  std::unique_ptr<TCanvas> canvas_;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// A figure drawn with Pen and Brush over the whole control; a change of either repaints it.
class TShape : public TControl {
public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType s) { shape_ = s; Invalidate(); }
  TPen* Pen() const { return pen_.get(); }
  TBrush* Brush() const { return brush_.get(); }
  // The figure's outline rectangle in the control: inside the control by half the pen's width,
  // square and centred for the square kinds.
  TRect ShapeRect() const;

private:
  TShapeType shape_ = stRectangle;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
};

// A group box of radio buttons made from Items; ItemIndex is the checked one (-1: none).
class TRadioGroup : public TWinControl {
public:
  explicit TRadioGroup(TComponent* AOwner);
  ~TRadioGroup() override;

  TStrings* Items() const;
  void SetItems(const TStrings* items);
  int ItemIndex() const { return itemIndex_; }
  // Checks that button; OnClick runs when the index changes, by program or by the user.
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int n);
  TRadioButton* Buttons(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }

protected:
  void TextChanged() override;
  void Resized() override;
  void FontChanged() override;

private:
  void Rebuild(const TListChange& change);
  void ArrangeButtons();
  void ButtonClicked(TRadioButton* b);
  std::unique_ptr<TControlStrings> items_;
  std::vector<TRadioButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};
