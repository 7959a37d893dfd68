// Name=value items inside comma text. The list's own comma-text reader and writer do the quoting,
// so a value written here reads back unchanged wherever a comma text is read.
#include "foundation/text/Strings.h"

#include "platform/classes/StringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/text/Numbers.h"

AnsiString GetCommaTextValue(const AnsiString& Text, const AnsiString& Name)
{
  if (Text.empty())
    return AnsiString();
  // The first item of that name, found without building the list (tags are read per phrase).
  AnsiString value;
  ForEachCommaTextItem(Text, [&](const AnsiString& item) {
    const std::size_t eq = item.find('=');
    if (eq == AnsiString::npos || !SameText(std::string_view(item.data(), eq), Name))
      return true;
    value = item.substr(eq + 1);
    return false;
  });
  return value;
}

AnsiString GetCommaTextValueDef(const AnsiString& Text, const AnsiString& Name,
                                const AnsiString& Default)
{
  AnsiString value = GetCommaTextValue(Text, Name);
  return value.empty() ? Default : value;
}

AnsiString SetCommaTextValue(const AnsiString& Text, const AnsiString& Name,
                             const AnsiString& Value)
{
  TStringList items;
  items.SetCommaText(Text);
  const int i = items.IndexOfName(Name);
  if (i >= 0)
    items.Delete(i);
  if (!Value.empty())
    items.Add(Name + "=" + Value);
  return items.CommaText();
}

AnsiString SetCommaTextInt(const AnsiString& Text, const AnsiString& Name, int Number)
{
  return SetCommaTextValue(Text, Name, IntToStr(Number));
}

AnsiString DeleteCommaTextValue(const AnsiString& Text, const AnsiString& Name)
{
  return SetCommaTextValue(Text, Name, AnsiString());
}

AnsiString SplitCharsToCommaText(const AnsiString& Text)
{
  AnsiString result;
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i)) {
    if (i > 0)
      result += ',';
    result.append(Text, i, CharLengthAt(Text, i));
  }
  return result;
}
