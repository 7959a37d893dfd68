#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {

// The text as shown: "&x" loses its "&" and "&&" becomes "&" when access keys are shown.
AnsiString DisplayText(const AnsiString& s, bool accel)
{
  if (!accel)
    return s;
  AnsiString out;
  for (std::size_t i = 0; i < s.size(); i += CharLengthAt(s, i)) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out.append(s, i, CharLengthAt(s, i));
  }
  return out;
}

// A wrapped text taller than the screen (a long name from a file in a message box) keeps the lines
// its label shows, the last one ending in "…": the rest could never be seen, and the label
// need not lay it out.
QString CutToScreenful(const QString& text, const QFontMetrics& fm, int width, int height)
{
  const int lineHeight = fm.lineSpacing();
  const int screen = Screen ? Screen->Height() : 0;
  if (lineHeight <= 0 || screen <= 0 || text.count(QLatin1Char('\n')) < screen / lineHeight)
    return text;
  const int keep = std::max(1, height / lineHeight);
  int end = -1;
  for (int line = 0; line < keep; ++line) {
    end = text.indexOf(QLatin1Char('\n'), end + 1);
    if (end < 0)
      return text;
  }
  if (end > 0 && text[end - 1] == QLatin1Char('\r'))
    --end;
  QString kept = text.left(end);
  const QString ellipsis(QChar(0x2026));
  const int lineStart = static_cast<int>(kept.lastIndexOf(QLatin1Char('\n'))) + 1;
  // The last line's end gives way to the ellipsis, a character (a surrogate pair) at a time.
  do {
    if (kept.size() > lineStart)
      kept.chop(kept.size() - 1 > lineStart && kept.back().isLowSurrogate() ? 2 : 1);
  } while (kept.size() > lineStart && fm.horizontalAdvance(kept.mid(lineStart) + ellipsis) > width);
  return kept + ellipsis;
}

// Each line of a text too wide for its box, cut at its end where it leaves the box, with "…" after
// what is kept.
QString CutLinesToWidth(const QString& text, const QFontMetrics& fm, int width)
{
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    const bool cr = line.endsWith(QLatin1Char('\r'));
    if (cr)
      line.chop(1);
    line = fm.elidedText(line, Qt::ElideRight, std::max(0, width));
    if (cr)
      line += QLatin1Char('\r');
  }
  return lines.join(QLatin1Char('\n'));
}

// The label's text as drawn: a word-wrapped label breaks its lines where the measure of its height
// breaks them (a name without blanks included), not only between words; one that ends its lines in
// an ellipsis shows them cut at its box.
void ShowText(QLabel* w, const AnsiString& shown, bool wordWrap, bool endEllipsis, int width,
              int height)
{
  // The label draws its lines as the text drawing breaks them (a lone carriage return as well).
  QString text = LineFeedsOnly(ToQString(shown));
  if (wordWrap) {
    text = WrapForWidth(text, w->font(), width - 2 * w->frameWidth(), false);
    text = CutToScreenful(text, w->fontMetrics(), width - 2 * w->frameWidth(),
                          height - 2 * w->frameWidth());
  } else if (endEllipsis) {
    text = CutLinesToWidth(text, w->fontMetrics(), width - 2 * w->frameWidth());
  }
  if (text != w->text())
    w->setText(text);
}

}  // namespace

TCustomLabel::TCustomLabel(TComponent* AOwner) : TControl(AOwner)
{
  auto* w = new QLabel;
  w->setTextFormat(Qt::PlainText);
  SetWidget(w);
  SetParentColor(true);
  ApplyTextFlags();
  SetBounds(0, 0, 65, 17);
}

void TCustomLabel::ApplyTextFlags()
{
  auto* w = static_cast<QLabel*>(Widget());
  Qt::Alignment a;
  switch (alignment_) {
  case taRightJustify: a = Qt::AlignRight; break;
  case taCenter: a = Qt::AlignHCenter; break;
  default: a = Qt::AlignLeft; break;
  }
  switch (layout_) {
  case tlCenter: a |= Qt::AlignVCenter; break;
  case tlBottom: a |= Qt::AlignBottom; break;
  default: a |= Qt::AlignTop; break;
  }
  w->setAlignment(a);
  w->setWordWrap(wordWrap_);
}

void TCustomLabel::TextChanged()
{
  ShowText(static_cast<QLabel*>(Widget()), DisplayText(Text(), showAccelChar_), wordWrap_,
           endEllipsis_, Width(), Height());
  AdjustBounds();
}

void TCustomLabel::FontChanged()
{
  TControl::FontChanged();
  AdjustBounds();
  ShowText(static_cast<QLabel*>(Widget()), DisplayText(Text(), showAccelChar_), wordWrap_,
           endEllipsis_, Width(), Height());
}

void TCustomLabel::ColorChanged()
{
  TControl::ColorChanged();
  Widget()->setAutoFillBackground(!transparent_ && !ParentColor());
}

void TCustomLabel::Resized()
{
  TControl::Resized();
  if (wordWrap_)
    AdjustBounds();
  if (wordWrap_ || endEllipsis_)
    ShowText(static_cast<QLabel*>(Widget()), DisplayText(Text(), showAccelChar_), wordWrap_,
             endEllipsis_, Width(), Height());
}

void TCustomLabel::AdjustBounds()
{
  if (!autoSize_ || adjusting_ || !Widget())
    return;
  // Measured as the label draws: the text's extent in the label's font, wrapped at the present
  // width when word wrap is on.
  TCanvas canvas;
  canvas.Font()->Assign(font_);
  TRect r(0, 0, wordWrap_ ? Width() : 0, 0);
  unsigned flags = DT_CALCRECT | DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0u) | (showAccelChar_ ? 0u : DT_NOPREFIX);
  AnsiString text = Text().empty() ? AnsiString(" ") : Text();
  DrawText(&canvas, showAccelChar_ ? text : text, -1, &r, flags);
  int left = Left();
  const int w = wordWrap_ ? Width() : r.Width();
  if (alignment_ == taRightJustify && !wordWrap_)
    left = Left() + Width() - w;
  TReentryGuard busy(adjusting_);
  SetBounds(left, Top(), w, r.Height());
}

void TCustomLabel::SetAutoSize(bool v)
{
  autoSize_ = v;
  AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v)
{
  wordWrap_ = v;
  ApplyTextFlags();
  AdjustBounds();
  ShowText(static_cast<QLabel*>(Widget()), DisplayText(Text(), showAccelChar_), wordWrap_,
           endEllipsis_, Width(), Height());
}

void TCustomLabel::SetEndEllipsis(bool v)
{
  endEllipsis_ = v;
  ShowText(static_cast<QLabel*>(Widget()), DisplayText(Text(), showAccelChar_), wordWrap_,
           endEllipsis_, Width(), Height());
}

void TCustomLabel::SetAlignment(TAlignment a)
{
  alignment_ = a;
  ApplyTextFlags();
}

void TCustomLabel::SetLayout(TTextLayout l)
{
  layout_ = l;
  ApplyTextFlags();
}

void TCustomLabel::SetTransparent(bool v)
{
  transparent_ = v;
  Widget()->setAttribute(Qt::WA_TranslucentBackground, v);
  ColorChanged();
}

void TCustomLabel::SetShowAccelChar(bool v)
{
  showAccelChar_ = v;
  TextChanged();
}

TStaticText::TStaticText(TComponent* AOwner) : TCustomLabel(AOwner) {}

void TStaticText::SetBorderStyle(TStaticBorderStyle s)
{
  borderStyle_ = s;
  auto* w = static_cast<QLabel*>(Widget());
  switch (s) {
  case sbsSingle: w->setFrameStyle(QFrame::Box | QFrame::Plain); break;
  case sbsSunken: w->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  default: w->setFrameStyle(QFrame::NoFrame); break;
  }
}
