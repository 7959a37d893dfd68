/*
 * Draws panels, images, paint boxes, bevels and shapes through Qt, and lays out a captioned group
 * of radio buttons. The paint box, image, bevel and shape each put a PaintWidget on screen and
 * paint from a paintProc lambda that captures the control, so their destructors clear that lambda
 * first. A canvas used in such a lambda is bound to the QPainter only for the length of one paint.
 * The radio group draws nothing itself: its string list calls back on a change, the buttons are
 * remade and then arranged, and a flag keeps checks made by the rebuild from counting as clicks.
 */
#include "platform/ui/ExtCtrls.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/PenBrush.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/ControlStrings.h"
#include "platform/ui/StdCtrls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>

// ---- TCustomPanel ----

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
  Widget()->setAutoFillBackground(true);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Paint()
{
  TCanvas* c = Canvas();
  QRect r(0, 0, Width(), Height());
  // Bevels and caption are drawn through the canvas's painter.
  c->Brush()->SetColor(Color());
  c->FillRect(TRect(0, 0, Width(), Height()));
  // Draws bevelWidth_ nested rings and shrinks r by one pixel for each, so whatever is drawn next
  // starts inside them. On a 185 by 41 panel with one raised ring, r goes from 0..184 by 0..40 to
  // 1..183 by 1..39.
  auto frame = [&](TBevelCut cut) {
    if (cut == bvNone)
      return;
    const TColor tl = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor br = cut == bvLowered ? clBtnHighlight : clBtnShadow;
    for (int i = 0; i < bevelWidth_; ++i) {
      c->Pen()->SetColor(tl);
      c->MoveTo(r.left(), r.bottom());
      c->LineTo(r.left(), r.top());
      c->LineTo(r.right(), r.top());
      c->Pen()->SetColor(br);
      c->MoveTo(r.right(), r.top());
      c->LineTo(r.right(), r.bottom());
      // The line aims one pixel past the left edge so that the corner pixel is still covered when
      // LineTo leaves out its end point.
      c->LineTo(r.left() - 1, r.bottom());
      r.adjust(1, 1, -1, -1);
    }
  };
  if (borderStyle_ == bsSingle) {
    c->Pen()->SetColor(clWindowFrame);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(0, 0, Width(), Height());
    r.adjust(1, 1, -1, -1);
  }
  // The order gives the nesting: outer bevel, then the border margin, then the inner bevel, each
  // working on the r the step before left behind.
  frame(bevelOuter_);
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  frame(bevelInner_);
  if (!Text().empty()) {
    c->Brush()->SetStyle(bsClear);
    // QRect's right and bottom name the last pixel inside, TRect's the one after it, hence the
    // added 1: columns 1..183 become Left 1, Right 184.
    TRect tr(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    unsigned flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
    flags |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    DrawText(c, Text(), -1, &tr, flags);
  }
  // The border and the caption leave the brush clear, so it is made solid again before the base
  // Paint goes on with the same canvas.
  c->Brush()->SetStyle(bsSolid);
  TCustomControl::Paint();
}

// ---- TPaintBox ----

TPaintBox::TPaintBox(TComponent* AOwner) : TControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) {
    SetCanvasPainter(*canvas_, &p);
    // Font and brush colour are loaded again for each paint, so values a handler left on the
    // canvas do not carry over into the next one.
    canvas_->Font()->Assign(*Font());
    canvas_->Brush()->SetColor(Color());
    if (OnPaint)
      OnPaint(this);
    SetCanvasPainter(*canvas_, nullptr);
  };
  SetWidget(w);
  SetParentColor(true);
  SetBounds(0, 0, 105, 105);
}

TPaintBox::~TPaintBox()
{
  // The widget still exists here while canvas_ is about to be destroyed; without this a late paint
  // would run the lambda on a dead control.
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
}

TCanvas* TPaintBox::Canvas() { return canvas_.get(); }

// ---- TImage ----

TImage::TImage(TComponent* AOwner) : TControl(AOwner), picture_(std::make_unique<TPicture>())
{
  // Changes the picture reports go through PictureChanged, which keeps transparency, automatic
  // size and repainting in one place.
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  auto* w = new PaintWidget;
  // The widget fills no background of its own, so what lies behind shows wherever the picture does
  // not cover it.
  w->setAttribute(Qt::WA_TranslucentBackground);
  w->paintProc = [this](QPainter& p) {
    TGraphic* g = picture_->Graphic();
    if (!g || g->Empty())
      return;
    const TRect d = DestRect();
    const QImage img = g->PaintImage();
    p.drawImage(QRect(d.Left, d.Top, d.Width(), d.Height()), img);
  };
  SetWidget(w);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
  picture_->OnChange = nullptr;
}

// Does no refit or repaint itself but leaves that to the picture's OnChange. The pointer is
// dereferenced, so it must not be null.
void TImage::SetPicture(const TPicture* p) { picture_->Assign(*p); }

// Once the picture has content, later calls leave its size alone, even if the control has been
// resized since the bitmap was made.
TCanvas* TImage::Canvas()
{
  TGraphic* g = picture_->Graphic();
  if (!g || g->Empty()) {
    TBitmap* bmp = picture_->Bitmap();
    // Both at once: an empty bitmap given only a width stays empty.
    bmp->SetSize(Width(), Height());
    return bmp->Canvas();
  }
  return picture_->Bitmap()->Canvas();
}

TRect TImage::DestRect() const
{
  TGraphic* g = picture_->Graphic();
  int w = g ? g->Width() : 0;
  int h = g ? g->Height() : 0;
  const int cw = Width();
  const int ch = Height();
  // Proportional alone only shrinks a picture that is too large; together with Stretch it also
  // enlarges a small one. Stretch alone fills the control and ignores the proportions.
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      // Fitted to the control with the picture's proportions kept.
      if (static_cast<long long>(cw) * h > static_cast<long long>(ch) * w) {
        w = ch * w / h;
        h = ch;
      } else {
        h = cw * h / w;
        w = cw;
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r(0, 0, w, h);
  // An unscaled picture larger than the control gets a negative offset, so it is cut on both
  // sides: 205 wide in 105 starts at -50.
  if (center_)
    OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::SetTransparent(bool v)
{
  // The wish is kept even while there is no graphic; PictureChanged hands it to one that arrives
  // later.
  transparent_ = v;
  if (TGraphic* g = picture_->Graphic())
    g->SetTransparent(v);
  Invalidate();
}

// Turning it on fits the control to the present picture at once; turning it off leaves the current
// size as it is.
void TImage::SetAutoSize(bool v)
{
  autoSize_ = v;
  PictureChanged();
}

void TImage::PictureChanged()
{
  TGraphic* g = picture_->Graphic();
  // Works one way only: a graphic that is already transparent stays so when the control's flag is
  // off. Comparing first also ends the recursion if SetTransparent reports a change and leads back
  // here.
  if (g && transparent_ != g->Transparent() && transparent_)
    g->SetTransparent(true);
  if (autoSize_ && g && !g->Empty())
    SetBounds(Left(), Top(), g->Width(), g->Height());
  Invalidate();
}

void TImage::EnabledChanged()
{
  // A disabled image lets the mouse through to what lies below it.
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !Enabled());
  // The Qt widget stays enabled whatever Enabled says, so the mouse attribute alone carries the
  // disabled state.
  Widget()->setEnabled(true);
}

// ---- TBevel ----

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner), canvas_(std::make_unique<TCanvas>())
{
  auto* w = new PaintWidget;
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->paintProc = [this](QPainter& p) {
    SetCanvasPainter(*canvas_, &p);
    canvas_->Font()->Assign(*Font());
    Paint();
    SetCanvasPainter(*canvas_, nullptr);
  };
  SetWidget(w);
  SetBounds(0, 0, 50, 50);
}

TBevel::~TBevel()
{
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
}

TCanvas* TBevel::Canvas() { return canvas_.get(); }

void TBevel::SetTakesMouse(bool v)
{
  Widget()->setAttribute(Qt::WA_TransparentForMouseEvents, !v);
}

void TBevel::Paint()
{
  TCanvas& c = *canvas_;
  const TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  const TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  // These are the last column and row, not sizes: a 50 by 50 bevel draws from 0 to 49.
  const int w = Width() - 1;
  const int h = Height() - 1;
  c.Pen()->SetStyle(psSolid);
  c.Pen()->SetWidth(1);
  // Lines include their last point, as the bevel's own drawing always did.
  auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
    c.Pen()->SetColor(col);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    c.SetPixels(x2, y2, col);
  };
  // The top-left edges in one colour, the bottom-right in the other.
  auto frame = [&](int l, int t, int r, int b, TColor tl, TColor br) {
    line(tl, l, b, l, t);
    line(tl, l, t, r, t);
    line(br, r, t, r, b);
    line(br, l, b, r, b);
  };
  switch (shape_) {
  case bsBox: frame(0, 0, w, h, c1, c2); break;
  // Two one-pixel frames set off diagonally make a groove when lowered and a ridge when raised. At
  // 50 by 50 the first spans 0..48 and the second 1..49, drawn later and so on top where they
  // cross.
  case bsFrame:
    frame(0, 0, w - 1, h - 1, c1, c1);
    frame(1, 1, w, h, c2, c2);
    break;
  // The line shapes are pairs, c1 on the upper or left pixel and c2 beside it; bsBottomLine at
  // height 50 uses rows 48 and 49.
  case bsTopLine: line(c1, 0, 0, w, 0); line(c2, 0, 1, w, 1); break;
  case bsBottomLine: line(c1, 0, h - 1, w, h - 1); line(c2, 0, h, w, h); break;
  case bsLeftLine: line(c1, 0, 0, 0, h); line(c2, 1, 0, 1, h); break;
  case bsRightLine: line(c1, w - 1, 0, w - 1, h); line(c2, w, 0, w, h); break;
  case bsSpacer: break;
  }
}

// ---- TShape ----

TShape::TShape(TComponent* AOwner)
  : TControl(AOwner), pen_(std::make_unique<TPen>()), brush_(std::make_unique<TBrush>())
{
  pen_->OnChange = [this](TObject*) { Invalidate(); };
  brush_->OnChange = [this](TObject*) { Invalidate(); };
  auto* w = new PaintWidget;
  w->setAttribute(Qt::WA_TranslucentBackground);
  w->paintProc = [this](QPainter& p) {
    // A temporary canvas takes copies of the pen and brush, so painting never touches pen_ or
    // brush_, whose OnChange would ask for another repaint.
    TCanvas c;
    SetCanvasPainter(c, &p);
    c.Pen()->Assign(*pen_);
    c.Brush()->Assign(*brush_);
    const TRect r = ShapeRect();
    // The rounding follows the shorter side: a 65 by 65 outline gives 65 / 4 = 16.
    const int corner = std::min(r.Width(), r.Height()) / 4;
    switch (shape_) {
    case stRectangle:
    case stSquare: c.Rectangle(r); break;
    case stRoundRect:
    case stRoundSquare: c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner); break;
    case stEllipse:
    case stCircle: c.Ellipse(r); break;
    }
    SetCanvasPainter(c, nullptr);
  };
  SetWidget(w);
  SetBounds(0, 0, 65, 65);
}

TShape::~TShape()
{
  static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
  pen_->OnChange = nullptr;
  brush_->OnChange = nullptr;
}

TRect TShape::ShapeRect() const
{
  // A wide pen is centred on the outline: keep all of it inside the control.
  const int pw = pen_->Style() == psClear ? 0 : pen_->Width();
  int left = pw / 2;
  int top = pw / 2;
  // The inner max keeps a pen width of 0 from adding a pixel; the outer one gives an empty
  // rectangle, not a negative one, when the pen is wider than the control.
  int w = std::max(0, Width() - std::max(0, pw - 1));
  int h = std::max(0, Height() - std::max(0, pw - 1));
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    const int s = std::min(w, h);
    left += (w - s) / 2;
    top += (h - s) / 2;
    w = h = s;
  }
  return TRect(left, top, left + w, top + h);
}

// ---- TRadioGroup ----

namespace {

// The style draws a group's caption above its frame and the frame's top line a caption's height
// down, where the first row of controls placed by the owner hides it; here the line runs through
// the caption's middle and the caption is cut out of it.
class GroupFrame : public QGroupBox {
protected:
  void paintEvent(QPaintEvent* event) override
  {
    // A checkable box also needs its check indicator, which the drawing below does not provide, so
    // Qt paints that kind whole.
    if (isCheckable()) {
      QGroupBox::paintEvent(event);
      return;
    }
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    // An etched line: shadow, with the light one pixel right and below.
    const QRect shadow(0, top, width() - 2, height() - top - 2);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(shadow);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(shadow.translated(1, 1));
    if (title().isEmpty())
      return;
    // Measured with the same mnemonic flag it is drawn with, so an ampersand that marks a shortcut
    // key adds nothing to the gap.
    const QRect label(8, 0, fm.size(Qt::TextShowMnemonic, title()).width(), fm.height());
    // Has to come after both rectangles and before the text: it wipes the line behind the caption,
    // with a pixel to spare on either side.
    p.fillRect(label.adjusted(-1, 0, 1, 0), palette().color(backgroundRole()));
    style()->drawItemText(&p, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), title(), QPalette::WindowText);
  }
};

}  // namespace

QGroupBox* NewGroupFrame()
{
  return new GroupFrame;
}

TRadioGroup::TRadioGroup(TComponent* AOwner) : TWinControl(AOwner)
{
  items_ = std::make_unique<TControlStrings>([this](const TListChange& c) { Rebuild(c); });
  SetWidget(NewGroupFrame());
  SetBounds(0, 0, 185, 105);
}

TRadioGroup::~TRadioGroup() = default;

TStrings* TRadioGroup::Items() const { return items_.get(); }
void TRadioGroup::SetItems(const TStrings* items) { items_->Assign(*items); }

void TRadioGroup::TextChanged()
{
  // The cast holds because the constructor gives this control a GroupFrame as its widget.
  static_cast<QGroupBox*>(Widget())->setTitle(ToQString(Text()));
  ArrangeButtons();
}

// Remakes every button whatever the change was, so pointers taken from Buttons() are stale after
// any change to the list. Checks made while updating_ is set do not run OnClick.
void TRadioGroup::Rebuild(const TListChange& /*change*/)
{
  // The buttons are made again for the new rows; the checked row keeps its index when it still
  // exists, as the class library's group does.
  TReentryGuard busy(updating_);
  for (TRadioButton* b : buttons_)
    b->Free();
  buttons_.clear();
  for (int i = 0; i < items_->Count(); ++i) {
    auto* b = new TRadioButton(this);
    b->SetParent(this);
    b->SetCaption(items_->Strings(i));
    b->OnClick = [this, b](TObject*) { ButtonClicked(b); };
    buttons_.push_back(b);
  }
  // The index is kept by position, not by text: with A, B, C and B checked, removing A leaves
  // index 1, which is now C. An index past the new end becomes -1.
  if (itemIndex_ >= items_->Count())
    itemIndex_ = -1;
  if (itemIndex_ >= 0)
    buttons_[static_cast<std::size_t>(itemIndex_)]->SetChecked(true);
  busy.Release();
  ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
  const int count = static_cast<int>(buttons_.size());
  if (count == 0)
    return;
  const int cols = std::max(1, columns_);
  // Rounds up, and buttons fill one column before the next. Five buttons in two columns give (5 +
  // 1) / 2 = 3 per column, so button 4 stands in the second column, second row.
  const int perCol = (count + cols - 1) / cols;
  const int buttonWidth = (Width() - 10) / cols;
  const int textHeight = QFontMetrics(ToQFont(font_)).height();
  // The buttons stand under the caption, inside the frame whose top line runs through the
  // caption's middle.
  const int room = Height() - textHeight - 5;
  const int buttonHeight = room / perCol;
  // Half the pixels lost in the division go above the first row. At height 105 with text 14 high,
  // room is 86; three rows get 28 each, 2 are left over, and the margin is 15 + 1 = 16.
  const int topMargin = textHeight + 1 + (room % perCol) / 2;
  for (int i = 0; i < count; ++i)
    buttons_[static_cast<std::size_t>(i)]->SetBounds((i / perCol) * buttonWidth + 8, (i % perCol) * buttonHeight + topMargin,
                                                     buttonWidth, buttonHeight);
}

void TRadioGroup::Resized()
{
  TWinControl::Resized();
  ArrangeButtons();
}

void TRadioGroup::FontChanged()
{
  TWinControl::FontChanged();
  ArrangeButtons();
}

void TRadioGroup::SetColumns(int n)
{
  // A number out of range is pulled to the nearest limit, not refused.
  columns_ = std::clamp(n, 1, 16);
  ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index)
{
  if (index < -1 || index >= ButtonCount())
    index = -1;
  if (index == itemIndex_)
    return;
  // Clearing needs the old index to find the button, so itemIndex_ is reset last. The guard makes
  // ButtonClicked return early, and OnClick does not run on this path.
  if (index < 0) {
    TReentryGuard busy(updating_);
    if (itemIndex_ >= 0)
      buttons_[static_cast<std::size_t>(itemIndex_)]->SetChecked(false);
    busy.Release();
    itemIndex_ = -1;
    return;
  }
  // Checking the button reaches ButtonClicked, which records the index and runs OnClick.
  buttons_[static_cast<std::size_t>(index)]->SetChecked(true);
}

void TRadioGroup::ButtonClicked(TRadioButton* b)
{
  if (updating_)
    return;
  for (int i = 0; i < ButtonCount(); ++i) {
    // A click on the button already recorded is no change and is passed over. The index is stored
    // before Click so that a handler reads the new one, and the loop ends at once because a
    // handler may change Items and with it buttons_.
    if (buttons_[static_cast<std::size_t>(i)] == b && itemIndex_ != i) {
      itemIndex_ = i;
      Click();
      return;
    }
  }
}
