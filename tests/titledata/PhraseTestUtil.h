#pragma once
// Small builders shared by the phrase tests.
#include "foundation/text/Strings.h"
#include "titledata/phrases/PlayCardItem.h"

inline TPlayCardItem Card(const AnsiString& mainText, const AnsiString& tags = "", const AnsiString& subText = "",
                          const AnsiString& picture = "")
{
  TPlayCardItem c;
  c.MainText = mainText;
  c.DataText = tags;
  c.SubText = subText;
  c.Picture = picture;
  return c;
}

// Tags built through the comma-text writer, so values with commas or blanks are quoted as stored.
inline AnsiString Tags(std::initializer_list<std::pair<const char*, AnsiString>> items)
{
  AnsiString t;
  for (const auto& [name, value] : items) t = SetCommaTextValue(t, name, value);
  return t;
}
