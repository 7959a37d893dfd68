/*
 * Lays out a bar of buttons and other controls in rows, and paints and clicks the buttons. Setters
 * that affect size, child geometry changes and resizes lead to LayoutButtons, which gives each
 * visible child its place and each visible tool button its height. A button finds its bar through
 * its parent, so ToolBar() may be null and the button then works without one. A left press on the
 * face sets pressed_, a release inside the button runs UserClick, and that updates a check button
 * before calling Click.
 */
#include "platform/ui/ToolBar.h"

#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Menus.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// A separator's width when its style is set, and the room of a drop-down button's arrow.
constexpr int kSeparatorWidth = 8;
constexpr int kDropDownWidth = 14;
// Room around a caption and between the image and the caption.
constexpr int kCaptionMargin = 8;

// Separators and dividers fail this test: they take no user clicks, show no text and keep their
// own width in the layout.
bool Ordinary(TToolButtonStyle s)
{
  return s == tbsButton || s == tbsCheck || s == tbsDropDown;
}

// Shaping a caption is most of a bar's layout, and a bar is laid out again whenever one of its
// buttons shows, hides or moves: the widths found are kept by font and caption.
int CaptionWidth(const TControl* c)
{
  static std::unordered_map<std::string, int> widths;
  // The font's fields that make its Qt font, then the caption.
  const TFont& f = *c->Font();
  const TFontStyles st = f.Style();
  std::string key = f.Name();
  // A zero byte goes before each number so that neighbouring fields cannot run together: without
  // it 1 then 29 and 12 then 9 would both read 129.
  for (const int v : {static_cast<int>(f.Charset()), f.Height(), f.PixelsPerInch(),
                      static_cast<int>(f.Pitch()), st.Contains(fsBold) ? 1 : 0,
                      st.Contains(fsItalic) ? 1 : 0, st.Contains(fsUnderline) ? 1 : 0,
                      st.Contains(fsStrikeOut) ? 1 : 0})
    key += '\0' + std::to_string(v);
  key += '\0';
  key += c->Caption();
  if (const auto found = widths.find(key); found != widths.end())
    return found->second;
  // At 4096 entries the whole cache is dropped and fills again as captions are measured, which
  // bounds its size.
  if (widths.size() >= 4096)
    widths.clear();
  const QFontMetrics fm(ToQFont(f));
  const int width = fm.horizontalAdvance(ToQString(StripHotkey(c->Caption())));
  widths.emplace(std::move(key), width);
  return width;
}

// A button has a picture when its bar's image list holds its image.
bool HasPicture(const TToolButton* b)
{
  const TToolBar* bar = b->ToolBar();
  const TImageList* images = bar ? bar->Images() : nullptr;
  return images && b->ImageIndex() >= 0 && b->ImageIndex() < images->Count();
}

// What a button without a picture shows on its face, so that none is blank: its caption, else
// the short part of its hint (up to a "|" or an opening bracket of a key name).
AnsiString FaceText(const TToolButton* b)
{
  if (!b->Caption().empty())
    return StripHotkey(b->Caption());
  QString hint = ToQString(b->Hint());
  hint = hint.section(QLatin1Char('|'), 0, 0);
  for (const QString& open : {QStringLiteral("("), QStringLiteral("（")}) {
    const int at = hint.indexOf(open);
    // A bracket at position 0 is left alone, as cutting there would leave no text. "Open
    // (Ctrl+O)|Opens a file" first loses the part from the "|", is then cut at 5 and trimmed to
    // "Open".
    if (at > 0)
      hint = hint.left(at);
  }
  return FromQString(hint.trimmed());
}

// Whether the face shows text without the bar's ShowCaptions: a button with nothing else to show.
bool ShowsFaceText(const TToolButton* b)
{
  const TToolBar* bar = b->ToolBar();
  return Ordinary(b->Style()) && !(bar && bar->ShowCaptions()) && !HasPicture(b);
}

int FaceTextWidth(const TToolButton* b)
{
  const QFontMetrics fm(ToQFont(*b->Font()));
  return fm.horizontalAdvance(ToQString(FaceText(b)));
}

}  // namespace

// ---- TToolButton ----

TToolButton::TToolButton(TComponent* AOwner) : TControl(AOwner)
{
  auto* w = new PaintWidget;
  w->paintProc = [this](QPainter& p) { Paint(p); };
  SetOwnClicks(w, true);
  SetWidget(w);
  SetBounds(0, 0, 23, 22);
}

TToolButton::~TToolButton()
{
  if (auto* w = static_cast<PaintWidget*>(Widget()))
    w->paintProc = nullptr;
}

TToolBar* TToolButton::ToolBar() const
{
  return dynamic_cast<TToolBar*>(Parent());
}

// Counts tool buttons only, in the order Buttons uses, so other controls on the bar do not shift
// the result; -1 without a bar.
int TToolButton::Index() const
{
  TToolBar* bar = ToolBar();
  if (!bar)
    return -1;
  for (int i = 0; i < bar->ButtonCount(); ++i)
    if (bar->Buttons(i) == this)
      return i;
  return -1;
}

void TToolButton::BarChanged()
{
  if (TToolBar* bar = ToolBar())
    bar->LayoutButtons();
  Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle s)
{
  if (s == style_)
    return;
  // Read before style_ changes. Only a step from an ordinary style sets the separator width, which
  // LayoutButtons then keeps; going between separator and divider leaves the present width alone.
  const bool wasSeparator = !Ordinary(style_);
  style_ = s;
  if (!Ordinary(s) && !wasSeparator)
    SetWidth(kSeparatorWidth);
  BarChanged();
}

void TToolButton::SetDown(bool v)
{
  if (v == down_)
    return;
  down_ = v;
  TToolBar* bar = ToolBar();
  if (v && bar && style_ == tbsCheck && grouped_) {
    // The group: the grouped check buttons next to this one on either side.
    const int me = Index();
    auto inGroup = [&](int i) {
      TToolButton* b = bar->Buttons(i);
      return b->style_ == tbsCheck && b->grouped_;
    };
    // The walk stops at the first button outside the group, so a separator or an ungrouped button
    // splits check buttons into separate groups. down_ is cleared directly, as releasing a button
    // affects no other.
    for (int i = me - 1; i >= 0 && inGroup(i); --i)
      if (bar->Buttons(i)->down_) {
        bar->Buttons(i)->down_ = false;
        bar->Buttons(i)->Invalidate();
      }
    for (int i = me + 1; i < bar->ButtonCount() && inGroup(i); ++i)
      if (bar->Buttons(i)->down_) {
        bar->Buttons(i)->down_ = false;
        bar->Buttons(i)->Invalidate();
      }
  }
  Invalidate();
}

void TToolButton::SetImageIndex(int i)
{
  if (i == imageIndex_)
    return;
  imageIndex_ = i;
  // With a picture or without one, the button's width may change.
  BarChanged();
  Invalidate();
}

void TToolButton::SetAutoSize(bool v)
{
  autoSize_ = v;
  BarChanged();
}

void TToolButton::SetWrap(bool v)
{
  wrap_ = v;
  BarChanged();
}

void TToolButton::TextChanged()
{
  TToolBar* bar = ToolBar();
  if (bar && bar->ShowCaptions())
    bar->LayoutButtons();
  Invalidate();
}

void TToolButton::ActionChanged()
{
  TControl::ActionChanged();
  if (TAction* a = Action()) {
    SetImageIndex(a->ImageIndex());
    // Going through SetDown means that a checked action also releases the other buttons of a
    // group.
    SetDown(a->Checked());
  }
}

// Opens the menu at the button's lower left corner and tells the caller whether there was one, so
// that MouseDown can fall back to a click.
bool TToolButton::CheckMenuDropdown()
{
  if (!dropdownMenu_)
    return false;
  const TPoint p = ClientToScreen(TPoint(0, Height()));
  dropdownMenu_->SetPopupComponent(this);
  dropdownMenu_->Popup(p.x, p.y);
  return true;
}

void TToolButton::UserClick()
{
  if (!Enabled() || !Ordinary(style_))
    return;
  // The state changes before Click, so code run by the click reads the new one. A grouped button
  // that is down stays down unless allowAllUp_ is set, yet Click still runs.
  if (style_ == tbsCheck) {
    if (!down_)
      SetDown(true);
    else if (!grouped_ || allowAllUp_)
      SetDown(false);
  }
  Click();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled() || !Ordinary(style_))
    return;
  if (style_ == tbsDropDown && x >= Width() - kDropDownWidth) {
    // The arrow drops the menu at once; a button without a menu is clicked instead.
    if (!CheckMenuDropdown())
      Click();
    // pressed_ stays false on this path, so the release that follows runs no second click.
    return;
  }
  pressed_ = true;
  Invalidate();
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  // Taken before the reset, as the click below depends on it. A release outside the button clears
  // pressed_ and repaints but clicks nothing.
  const bool wasPressed = pressed_ && button == mbLeft;
  pressed_ = false;
  Invalidate();
  // The click comes before the button is reported up, as for every control.
  if (wasPressed && x >= 0 && y >= 0 && x < Width() && y < Height())
    UserClick();
  TControl::MouseUp(button, shift, x, y);
}

void TToolButton::MouseEnter()
{
  hot_ = true;
  Invalidate();
}

void TToolButton::MouseLeave()
{
  hot_ = false;
  Invalidate();
}

void TToolButton::Paint(QPainter& p)
{
  const QPalette& pal = Widget()->palette();
  if (style_ == tbsSeparator)
    return;
  if (style_ == tbsDivider) {
    const int x = Width() / 2;
    p.setPen(ToQColor(clBtnShadow));
    p.drawLine(x - 1, 2, x - 1, Height() - 3);
    p.setPen(ToQColor(clBtnHighlight));
    p.drawLine(x, 2, x, Height() - 3);
    return;
  }
  TToolBar* bar = ToolBar();
  const bool flat = bar && bar->Flat();
  const bool sunken = down_ || pressed_;
  QRect face(0, 0, Width(), Height());
  // QRect's right edge is inclusive: at width 37 the face gets right 22 and is 23 wide, leaving 14
  // for the arrow.
  if (style_ == tbsDropDown)
    face.setRight(Width() - kDropDownWidth - 1);
  // The dithered fill marks a button that stays down; while the mouse holds it, only the sunken
  // edge shows.
  if (down_ && !pressed_)
    p.fillRect(face.adjusted(1, 1, -1, -1), QBrush(ToQColor(clBtnHighlight), Qt::Dense4Pattern));
  if (sunken)
    qDrawShadePanel(&p, face, pal, true, 1);
  else if (!flat || hot_)
    qDrawShadePanel(&p, face, pal, false, 1);
  const int shift = sunken ? 1 : 0;

  const bool captions = bar && bar->ShowCaptions();
  const QFontMetrics fm(ToQFont(*Font()));
  QPixmap image;
  TImageList* images = bar ? bar->Images() : nullptr;
  if (images && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
    // Drawn with its transparency, over the button's face.
    image = QPixmap::fromImage(images->DrawnImage(imageIndex_));
    if (!Enabled() && !image.isNull())
      image = QIcon(image).pixmap(image.size(), QIcon::Disabled);
  }
  const int textH = captions ? fm.height() : 0;
  // Image and caption are centred as one block: an image of 16, a gap of 2 and a line of 13 make
  // 31, so in a face 40 high it starts at y = 4. A null image has height 0 and adds no gap.
  const int contentH = image.height() + (captions && !image.isNull() ? 2 : 0) + textH;
  int y = (face.height() - contentH) / 2 + shift;
  if (!image.isNull()) {
    p.drawPixmap(face.left() + (face.width() - image.width()) / 2 + shift, y, image);
    y += image.height() + 2;
  }
  if (!captions && image.isNull() && ShowsFaceText(this)) {
    p.setFont(ToQFont(*Font()));
    p.setPen(Enabled() ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
    p.drawText(face.translated(shift, shift), Qt::AlignCenter, ToQString(FaceText(this)));
  }
  if (captions) {
    p.setFont(ToQFont(*Font()));
    p.setPen(Enabled() ? ToQColor(Font()->Color()) : ToQColor(clGrayText));
    p.drawText(QRect(face.left() + shift, y, face.width(), textH),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, ToQString(Caption()));
  }
  if (style_ == tbsDropDown) {
    const QRect arrow(face.right() + 1, 0, kDropDownWidth, Height());
    if (!flat || hot_ || sunken)
      qDrawShadePanel(&p, arrow, pal, false, 1);
    const int cx = arrow.center().x();
    const int cy = arrow.center().y();
    p.setPen(Qt::NoPen);
    p.setBrush(Enabled() ? ToQColor(clBtnText) : ToQColor(clGrayText));
    const QPoint tri[3] = {QPoint(cx - 3, cy - 1), QPoint(cx + 4, cy - 1), QPoint(cx, cy + 3)};
    p.drawPolygon(tri, 3);
  }
}

// ---- TToolBar ----

TToolBar::TToolBar(TComponent* AOwner) : TWinControl(AOwner)
{
  SetWidget(new PaintWidget);
  SetBounds(0, 0, 150, 29);
}

int TToolBar::ButtonCount() const
{
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (dynamic_cast<TToolButton*>(Controls(i)))
      ++n;
  return n;
}

// Walks the children and skips other controls, so the cost grows with the bar; a negative index or
// one past the last button throws EListError.
TToolButton* TToolBar::Buttons(int index) const
{
  int n = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TToolButton*>(Controls(i)))
      if (n++ == index)
        return b;
  throw EListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
}

void TToolBar::SetImages(TImageList* images)
{
  images_ = images;
  LayoutButtons();
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->Invalidate();
}

void TToolBar::SetButtonWidth(int w)
{
  buttonWidth_ = w;
  LayoutButtons();
}

void TToolBar::SetButtonHeight(int h)
{
  buttonHeight_ = h;
  LayoutButtons();
}

void TToolBar::SetIndent(int v)
{
  indent_ = v;
  LayoutButtons();
}

void TToolBar::SetFlat(bool v)
{
  flat_ = v;
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->Invalidate();
}

void TToolBar::SetShowCaptions(bool v)
{
  showCaptions_ = v;
  LayoutButtons();
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->Invalidate();
}

void TToolBar::SetWrapable(bool v)
{
  wrapable_ = v;
  LayoutButtons();
}

void TToolBar::SetAutoSize(bool v)
{
  autoSize_ = v;
  LayoutButtons();
}

// With captions shown, the widest one among ordinary buttons without AutoSize sets a common width:
// captions of 30 and 52 with a ButtonWidth of 23 give 60. An auto-sized button cannot widen the
// others.
int TToolBar::EffectiveButtonWidth() const
{
  int w = buttonWidth_;
  if (showCaptions_)
    for (int i = 0; i < ControlCount(); ++i)
      if (auto* b = dynamic_cast<TToolButton*>(Controls(i));
          b && Ordinary(b->Style()) && !b->AutoSize())
        w = std::max(w, CaptionWidth(b) + kCaptionMargin);
  return w;
}

int TToolBar::EffectiveButtonHeight() const
{
  if (!showCaptions_)
    return buttonHeight_;
  const QFontMetrics fm(ToQFont(*Font()));
  const int image = images_ ? images_->Height() + 2 : 0;
  // An image of 16 with its gap of 2, a font height of 13 and the margin of 8 make 39, which wins
  // over a ButtonHeight of 22.
  return std::max(buttonHeight_, image + fm.height() + kCaptionMargin);
}

void TToolBar::LayoutButtons()
{
  // ChildGeometryChanged and Resized both call this method; while a pass is moving children or
  // setting the height, the flag makes such inner calls return at once.
  if (layingOut_)
    return;
  layingOut_ = true;
  const int bw = EffectiveButtonWidth();
  const int bh = EffectiveButtonHeight();
  int x = indent_;
  int y = 0;
  int rowH = bh;
  int rows = 1;
  // y grows by the tallest control of the finished row; rowH then falls back to the button height.
  auto newRow = [&] {
    x = indent_;
    y += rowH;
    rowH = bh;
    ++rows;
  };
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->Visible())
      continue;
    auto* b = dynamic_cast<TToolButton*>(c);
    int w = c->Width();
    int h = c->Height();
    if (b) {
      h = bh;
      // A drop-down button takes the common width plus its arrow, auto-sized or not. Of the
      // others, an auto-sized one fits its own caption when captions are shown, and without
      // captions a button lacking a picture is widened to its face text.
      if (b->Style() == tbsDropDown)
        w = bw + kDropDownWidth;
      else if (Ordinary(b->Style()))
        w = b->AutoSize() && showCaptions_
                ? std::max(buttonWidth_, CaptionWidth(b) + kCaptionMargin)
                : ShowsFaceText(b) ? std::max(bw, FaceTextWidth(b) + kCaptionMargin)
                                   : bw;
    }
    // x > indent_ keeps a control wider than the bar from leaving an empty row before it. With a
    // ClientWidth of 100, a button of 23 at x = 92 would end at 115 and goes to the next row.
    if (wrapable_ && x > indent_ && x + w > ClientWidth())
      newRow();
    c->SetBounds(x, y, w, h);
    x += w;
    rowH = std::max(rowH, h);
    if (b && b->Wrap())
      newRow();
  }
  rows_ = rows;
  // Set while layingOut_ is still true, so a resize caused by it starts no second pass.
  if (autoSize_)
    SetHeight(y + rowH);
  layingOut_ = false;
}

void TToolBar::ChildGeometryChanged(TControl* /*child*/)
{
  // A visible child moved by other code is put back in its place in the flow, and a new width of a
  // separator or other control pushes those after it along.
  LayoutButtons();
}

void TToolBar::Resized()
{
  TWinControl::Resized();
  LayoutButtons();
}
