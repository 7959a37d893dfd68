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
  void Clear();
};

TClipboard* Clipboard();
