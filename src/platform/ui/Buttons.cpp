#include "platform/ui/Buttons.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/Clock.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The raised or sunken frame drawn round the button's face.
constexpr int kFrameWidth = 1;

QImage GlyphImage(const TBitmap& glyph, int numGlyphs, int which)
{
  if (glyph.Empty())
    return QImage();
  const QImage all = glyph.PaintImage();
  const int n = std::max(1, numGlyphs);
  const int w = all.width() / n;
  which = std::clamp(which, 0, n - 1);
  return all.copy(which * w, 0, w, all.height());
}

}  // namespace

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent* AOwner, bool WidgetNow)
    : TControl(AOwner), glyph_(std::make_unique<TBitmap>())
{
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
  if (WidgetNow)
    Realize();
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton()
{
  StopRepeat();
  if (Widget())
    static_cast<PaintWidget*>(Widget())->paintProc = nullptr;
  glyph_->OnChange = nullptr;
}

void TSpeedButton::Realize()
{
  if (Widget())
    return;
  // The window starts from the control's default colour; one set before it came is kept.
  const TColor color = Color();
  const bool parentColor = ParentColor();
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) { PaintButton(p); };
  SetWidget(w);
  if (!parentColor && color != Color())
    SetColor(color);
}

void TSpeedButton::SetGlyph(const TBitmap* bmp)
{
  if (bmp)
    glyph_->Assign(*bmp);
  else
    glyph_->Assign(TBitmap());
  glyph_->SetTransparent(true);
  // A glyph that is several images wide holds as many as fit whole.
  if (!glyph_->Empty() && glyph_->Height() > 0 && glyph_->Width() % glyph_->Height() == 0) {
    const int n = glyph_->Width() / glyph_->Height();
    if (n >= 1 && n <= 4)
      numGlyphs_ = n;
  }
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n)
{
  numGlyphs_ = std::clamp(n, 1, 4);
  Invalidate();
}

void TSpeedButton::SetDown(bool v)
{
  if (groupIndex_ == 0)
    v = false;
  if (v == down_)
    return;
  if (down_ && !allowAllUp_)
    return;
  down_ = v;
  if (v && Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
      if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->Invalidate();
      }
    }
  }
  Invalidate();
}

void TSpeedButton::UserClick()
{
  if (groupIndex_ != 0)
    SetDown(!down_);
  Click();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled())
    return;
  pressed_ = true;
  secondPress_ = shift.Contains(ssDouble);
  Invalidate();
  if (repeating_)
    ScheduleRepeat(400);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  const bool wasPressed = pressed_;
  const bool second = secondPress_ && button == mbLeft;
  pressed_ = false;
  secondPress_ = false;
  StopRepeat();
  Invalidate();
  const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
  // The click itself comes from the event filter when the release is over the button, but not
  // for the second press of a quick pair (a double click to the window system): a button takes
  // every click, so that one clicks here.
  if (wasPressed && second && inside)
    Click();
  TControl::MouseUp(button, shift, x, y);
  // A group button changes its state after its click.
  if (wasPressed && groupIndex_ != 0 && inside)
    SetDown(!down_);
}

void TSpeedButton::ScheduleRepeat(int delayMs)
{
  StopRepeat();
  repeatTimer_ = Clock().Schedule(delayMs, [this] {
    repeatTimer_ = 0;
    if (!pressed_)
      return;
    Click();
    if (pressed_)
      ScheduleRepeat(100);
  });
}

void TSpeedButton::StopRepeat()
{
  if (repeatTimer_) {
    Clock().Cancel(repeatTimer_);
    repeatTimer_ = 0;
  }
}

void TSpeedButton::LayoutRects(TRect& glyphRect, TRect& textRect) const
{
  const QImage g = GlyphImage(*glyph_, numGlyphs_, 0);
  const int gw = g.isNull() ? 0 : g.width();
  const int gh = g.isNull() ? 0 : g.height();
  const QFontMetrics fm(ToQFont(font_));
  const QString caption = ToQString(Text());
  const int tw = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
  const int th = caption.isEmpty() ? 0 : fm.height();
  const int space = (gw && tw) ? spacing_ : 0;
  const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  const int total = horizontal ? gw + space + tw : gh + space + th;
  // The margin counts from inside the button's frame line, so that a glyph or caption set flush
  // with the edge, moved a pixel further when the button is pressed, never covers the frame.
  const int frame = kFrameWidth;
  const int extent = (horizontal ? Width() : Height()) - 2 * frame;
  const int start = frame + (margin_ < 0 ? (extent - total) / 2 : margin_);
  int gx, gy, tx, ty;
  if (horizontal) {
    gy = (Height() - gh) / 2;
    ty = (Height() - th) / 2;
    if (layout_ == blGlyphLeft) {
      gx = start;
      tx = start + gw + space;
    } else {
      // Glyph on the right: the margin counts from the right edge.
      gx = margin_ < 0 ? start + tw + space : Width() - frame - margin_ - gw;
      tx = margin_ < 0 ? start : gx - space - tw;
    }
  } else {
    gx = (Width() - gw) / 2;
    tx = (Width() - tw) / 2;
    if (layout_ == blGlyphTop) {
      gy = start;
      ty = start + gh + space;
    } else {
      gy = margin_ < 0 ? start + th + space : Height() - frame - margin_ - gh;
      ty = margin_ < 0 ? start : gy - space - th;
    }
  }
  glyphRect = Bounds(gx, gy, gw, gh);
  textRect = Bounds(tx, ty, tw, th);
}

void TSpeedButton::PaintButton(QPainter& p)
{
  const bool sunken = down_ || pressed_;
  const QRect r(0, 0, Width(), Height());
  if (!transparent_ || !flat_)
    p.fillRect(r, ToQColor(Color()));
  if (!flat_ || sunken) {
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    p.setPen(sunken ? dark : light);
    p.drawLine(0, Height() - 1, 0, 0);
    p.drawLine(0, 0, Width() - 1, 0);
    p.setPen(sunken ? light : ToQColor(cl3DDkShadow));
    p.drawLine(Width() - 1, 0, Width() - 1, Height() - 1);
    p.drawLine(Width() - 1, Height() - 1, 0, Height() - 1);
  }
  TRect gr, tr;
  LayoutRects(gr, tr);
  const int shift = sunken ? 1 : 0;
  int which = 0;
  if (!Enabled() && numGlyphs_ > 1)
    which = 1;
  else if (sunken && numGlyphs_ > 2)
    which = down_ && numGlyphs_ > 3 ? 3 : 2;
  const QImage g = GlyphImage(*glyph_, numGlyphs_, which);
  if (!g.isNull())
    p.drawImage(gr.Left + shift, gr.Top + shift, g);
  if (!Text().empty()) {
    p.setFont(ToQFont(font_));
    p.setPen(ToQColor(Enabled() ? font_.Color() : clGrayText));
    p.drawText(QRect(tr.Left + shift, tr.Top + shift, tr.Width(), tr.Height()), Qt::AlignCenter | Qt::TextShowMnemonic,
               ToQString(Text()));
  }
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), glyph_(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(const TBitmap* bmp)
{
  if (bmp)
    glyph_->Assign(*bmp);
  glyph_->SetTransparent(true);
  auto* w = static_cast<QPushButton*>(Widget());
  if (glyph_->Empty()) {
    w->setIcon(QIcon());
    return;
  }
  const QImage img = GlyphImage(*glyph_, 1, 0);
  w->setIcon(QIcon(QPixmap::fromImage(img)));
  w->setIconSize(img.size());
}
