#pragma once
// The clipboard: text goes through it as Shift-JIS, converted at this edge only.
#include "platform/text/AnsiString.h"

class TBitmap;

// The formats the clipboard is asked about.
enum : unsigned { CF_TEXT = 1, CF_BITMAP = 2 };

class TClipboard {
public:
  AnsiString AsText() const;
  void SetAsText(const AnsiString& text);
  bool HasText() const;
  // Whether the clipboard holds text (CF_TEXT) or a picture (CF_BITMAP).
  bool HasFormat(unsigned format) const;
  // A picture goes onto the clipboard; GetBitmap takes the clipboard's picture into the bitmap
  // (false, bitmap unchanged, when it holds none).
  void Assign(const TBitmap& bitmap);
  bool HasBitmap() const;
  bool GetBitmap(TBitmap& bitmap) const;
  void Clear();
};

TClipboard* Clipboard();
