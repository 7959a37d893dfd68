#pragma once
// The clipboard: text goes through it as Shift-JIS, converted at this edge only.
#include "platform/text/AnsiString.h"

class TBitmap;

class TClipboard {
public:
  AnsiString AsText() const;
  void SetAsText(const AnsiString& text);
  bool HasText() const;
  void Assign(const TBitmap& bitmap);
  // A picture is on the clipboard; it copied into the bitmap (false, the bitmap unchanged, when
  // there is none).
  bool HasBitmap() const;
  bool GetBitmap(TBitmap& bitmap) const;
  void Clear();
};

TClipboard* Clipboard();
