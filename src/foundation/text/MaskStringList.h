#pragma once
// The masks of a title: each line is the comma text of the text to find and the text shown in its
// place, its object the search options of the rich-text search (1 whole word, 2 match case, 3
// both). Three settings say how the monitor paints what it hides.
#include "platform/classes/StringList.h"

#include <cstdint>

class TMaskStringList : public TStringList {
public:
  TMaskStringList();

  std::int32_t MaskColor = 0;
  bool MaskReverse = false;
  bool MaskUnderBar = true;

  int AddMask(const AnsiString& findText, const AnsiString& replaceText, int options);
  AnsiString GetFindText(int index) const;
  AnsiString GetReplaceText(int index) const;
  int GetSearchOptions(int index) const;
  // The header lines of a title file: the three settings and one "Mask=" line per mask, each line
  // followed by CR LF; nothing at all without masks.
  AnsiString SaveToText() const;
  // Reads the settings and the consecutive "Mask=" lines from a title's header lines.
  void LoadFromList(const TStringList* lines);

private:
  AnsiString MaskItem(int index, int item) const;
};
