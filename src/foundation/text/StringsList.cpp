// Name=value lines of string lists, sections of plain lists and single lines of a text.
#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"

// Edits and searches "Name=value" lines, reads the lines under a "[Section]" header, and picks
// single lines or bounded numbers out of a text. An empty value makes SetListValue delete the
// line, while SetListValueTop still writes "Name=". ReadSectionValue copies the section into a
// temporary list through ReadListSection and looks the name up there.
void SetListValue(TStringList* List, const AnsiString& Name, const AnsiString& Value)
{
  const int i = List->IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0)
      List->Delete(i);
  } else if (i >= 0) {
    List->SetStrings(i, Name + "=" + Value);
  } else {
    List->Add(Name + "=" + Value);
  }
}

void SetListInteger(TStringList* List, const AnsiString& Name, int Number)
{
  SetListValue(List, Name, IntToStr(Number));
}

void SetListValueTop(TStringList* List, const AnsiString& Name, const AnsiString& Value)
{
  const int i = List->IndexOfName(Name);
  if (i >= 0)
    List->SetStrings(i, Name + "=" + Value);
  else
    List->Insert(0, Name + "=" + Value);
}

AnsiString ExtractValuePart(const AnsiString& Line)
{
  // Only the first '=' splits, so "a=b=c" gives "b=c". A line without '=' gives an empty value,
  // which IndexOfValue therefore finds when asked for an empty one.
  const std::size_t p = Line.find('=');
  return p == AnsiString::npos ? AnsiString() : Line.substr(p + 1);
}

int IndexOfValue(const TStringList* List, const AnsiString& Value)
{
  for (int i = 0; i < List->Count(); ++i)
    if (ExtractValuePart(List->Strings(i)) == Value)
      return i;
  return -1;
}

int IndexOfExact(const TStringList* List, const AnsiString& Text)
{
  for (int i = 0; i < List->Count(); ++i)
    if (List->Strings(i) == Text)
      return i;
  return -1;
}

void ReadListSection(const TStringList* List, const AnsiString& Section, TStringList* Lines)
{
  // Lines is emptied before List is read, so the two must be different lists.
  Lines->Clear();
  const AnsiString header = "[" + Section + "]";
  int i = 0;
  while (i < List->Count() && !SameText(List->Strings(i), header))
    ++i;
  // The first step skips the header itself. Without a header i is already at Count, so the loop
  // does not run and Lines stays empty.
  for (++i; i < List->Count(); ++i) {
    const AnsiString& line = List->Strings(i);
    if (!line.empty() && line[0] == '[')
      break;
    if (!line.empty())
      Lines->Add(line);
  }
}

AnsiString ReadSectionValue(const TStringList* List, const AnsiString& Section,
                            const AnsiString& Name)
{
  if (!List)
    return AnsiString();
  TStringList lines;
  ReadListSection(List, Section, &lines);
  return lines.Values(Name);
}

AnsiString GetTextLine(const AnsiString& Text, int N)
{
  TStringList lines;
  lines.SetText(Text);
  // N counts from 1; a number outside the text gives an empty string.
  if (N < 1 || N > lines.Count())
    return AnsiString();
  return lines.Strings(N - 1);
}

int StrToIntRange(const AnsiString& Text, int Default, int Min, int Max)
{
  int value = StrToIntDef(Text, Default);
  // Default is clamped too: -1 with Min 0 comes back as 0.
  if (value < Min)
    value = Min;
  if (value > Max)
    value = Max;
  return value;
}
