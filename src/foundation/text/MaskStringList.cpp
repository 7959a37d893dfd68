#include "foundation/text/MaskStringList.h"

#include "platform/text/SysUtils.h"

namespace {
AnsiString OneItem(const AnsiString& s)
{
  TStringList l;
  l.Add(s);
  return l.CommaText();  // an empty item is written as "" here, so it still counts as an item
}

// The stored pair, written so that an empty replacement still reads back as a second item.
AnsiString PairText(const AnsiString& findText, const AnsiString& replaceText)
{
  return OneItem(findText) + "," + OneItem(replaceText);
}
}  // namespace

TMaskStringList::TMaskStringList() = default;

int TMaskStringList::AddMask(const AnsiString& findText, const AnsiString& replaceText, int options)
{
  return AddObject(PairText(findText, replaceText), IntToObj(options));
}

AnsiString TMaskStringList::MaskItem(int index, int item) const
{
  if (index < 0 || index >= Count())
    return AnsiString();
  TStringList items;
  items.SetCommaText(Strings(index));
  if (items.Count() < 2)
    return AnsiString();
  return items[item];
}

AnsiString TMaskStringList::GetFindText(int index) const
{
  return MaskItem(index, 0);
}
AnsiString TMaskStringList::GetReplaceText(int index) const
{
  return MaskItem(index, 1);
}

int TMaskStringList::GetSearchOptions(int index) const
{
  if (index < 0 || index >= Count())
    return 0;
  return ObjToInt(Objects(index));
}

AnsiString TMaskStringList::SaveToText() const
{
  if (Count() == 0)
    return AnsiString();
  AnsiString text = "MaskColor=" + IntToStr(MaskColor) + "\r\n" +
                    "MaskReverse=" + IntToStr(MaskReverse ? 1 : 0) + "\r\n" +
                    "MaskUnderBar=" + IntToStr(MaskUnderBar ? 1 : 0) + "\r\n";
  for (int i = 0; i < Count(); ++i) {
    TStringList items;
    items.Add(GetFindText(i));
    items.Add(GetReplaceText(i));
    items.Add(IntToStr(GetSearchOptions(i) & 127));
    text += "Mask=" + items.CommaText() + "\r\n";
  }
  return text;
}

void TMaskStringList::LoadFromList(const TStringList* lines)
{
  if (!lines)
    return;
  MaskColor = StrToIntDef(lines->Values("MaskColor"), 0);
  MaskReverse = StrToIntDef(lines->Values("MaskReverse"), 0) != 0;
  MaskUnderBar = StrToIntDef(lines->Values("MaskUnderBar"), 0) != 0;
  Clear();
  int i = lines->IndexOfName("Mask");
  if (i < 0)
    return;
  // The mask lines follow each other; any other line ends them.
  for (; i < lines->Count() && lines->Strings(i).compare(0, 5, "Mask=") == 0; ++i) {
    const AnsiString& line = lines->Strings(i);
    TStringList items;
    items.SetCommaText(line.substr(line.find('=') + 1));
    int options = items.Count() > 2 ? StrToIntDef(items[2], 0) : 0;
    if (items.Count() >= 2)
      AddMask(items[0], items[1], options);
    else  // a single item is no complete mask: it keeps only what the line held
      AddObject(items.Count() == 1 ? OneItem(items[0]) : AnsiString(), IntToObj(options));
  }
}
