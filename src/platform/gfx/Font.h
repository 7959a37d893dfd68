#pragma once
// Fonts as the class library describes them. The face name is kept exactly as given (Shift-JIS
// bytes, "ＭＳ Ｐゴシック"), so it is stored and compared as the program wrote it; only drawing
// resolves it, through an alias table, to a font installed here (see QtGfx.h).
#include "platform/classes/Object.h"
#include "platform/gfx/Colors.h"
#include "platform/text/AnsiString.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles: TFontStyles() << fsBold << fsItalic.
class TFontStyles {
public:
  TFontStyles() = default;
  TFontStyles& operator<<(TFontStyle s) { bits_ |= 1u << s; return *this; }
  TFontStyles& operator>>(TFontStyle s) { bits_ &= ~(1u << s); return *this; }
  bool Contains(TFontStyle s) const { return (bits_ >> s) & 1u; }
  bool Empty() const { return bits_ == 0; }
  void Clear() { bits_ = 0; }
  bool operator==(const TFontStyles& o) const { return bits_ == o.bits_; }
  bool operator!=(const TFontStyles& o) const { return bits_ != o.bits_; }
  unsigned Bits() const { return bits_; }
private:
  unsigned bits_ = 0;
};

enum TFontPitch { fpDefault, fpVariable, fpFixed };

enum : int {
  ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
  OEM_CHARSET = 255,
};
using TFontCharset = int;

class TFont : public TPersistent {
public:
  TFont();
  void Assign(const TPersistent& source) override;

  const AnsiString& Name() const { return name_; }
  void SetName(const AnsiString& name);
  // Size in points and Height in pixels at PixelsPerInch; a negative Height is the character
  // height without internal leading (what Size converts to), a positive one the cell height.
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int pixels);
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);

  TNotifyEvent OnChange;

private:
  void Changed();

  AnsiString name_;
  int height_;
  int pixelsPerInch_ = 96;
  TFontStyles style_;
  TColor color_;
  TFontCharset charset_;
  TFontPitch pitch_ = fpDefault;
};

// Windows' rounding multiply-divide: a * b / c rounded half away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);
