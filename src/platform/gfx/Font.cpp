/*
 * Keeps a font's description and tells its owner when that changes. The setters for name, height,
 * style, colour, charset and pitch ignore an unchanged value, else store it and raise OnChange
 * through Changed(). Only the height is stored; points are converted with MulDiv on the way in and
 * out.
 */
#include "platform/gfx/Font.h"

#include <cstdint>

int MulDiv(int a, int b, int c)
{
  if (c == 0)
    return -1;
  std::int64_t n = static_cast<std::int64_t>(a) * b;
  bool negative = (n < 0) != (c < 0);
  std::int64_t an = n < 0 ? -n : n, ac = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Adding half the divisor to the magnitudes rounds halves away from zero; the sign returns
  // afterwards.
  std::int64_t q = (an + ac / 2) / ac;
  return static_cast<int>(negative ? -q : q);
}

// A new font is the Japanese system's default face at 9 points.
TFont::TFont()
  : name_("ＭＳ Ｐゴシック"), height_(-12), color_(clWindowText), charset_(DEFAULT_CHARSET)
{
}

// Copies every property but OnChange, and notifies once.
void TFont::Assign(const TPersistent& source)
{
  if (const TFont* f = dynamic_cast<const TFont*>(&source)) {
    name_ = f->name_;
    height_ = f->height_;
    pixelsPerInch_ = f->pixelsPerInch_;
    style_ = f->style_;
    color_ = f->color_;
    charset_ = f->charset_;
    pitch_ = f->pitch_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TFont::Changed()
{
  if (OnChange)
    OnChange(this);
}

void TFont::SetName(const AnsiString& name)
{
  if (name.empty() || name == name_)
    return;
  name_ = name;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, pixelsPerInch_); }

// 10 points at 96 ppi: (960 + 36) / 72 gives height -13, which Size() turns back into 10.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetHeight(int pixels)
{
  if (pixels == height_)
    return;
  height_ = pixels;
  Changed();
}

// Leaves height_ alone, so the point size shifts instead.
void TFont::SetPixelsPerInch(int ppi)
{
  if (ppi > 0)
    pixelsPerInch_ = ppi;
}

void TFont::SetStyle(TFontStyles style)
{
  if (style == style_)
    return;
  style_ = style;
  Changed();
}

void TFont::SetColor(TColor color)
{
  if (color == color_)
    return;
  color_ = color;
  Changed();
}

void TFont::SetCharset(TFontCharset charset)
{
  if (charset == charset_)
    return;
  charset_ = charset;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch)
{
  if (pitch == pitch_)
    return;
  pitch_ = pitch;
  Changed();
}
