/*
 * Builds and searches a table that leads from any form of a word to its base and from a base to
 * its forms. Loading fills three lists: Bases and Forms grow by one entry per line and so share
 * their indexes, while FormIndex holds the bases and forms together, each carrying the index of
 * its base. A search for a base goes through FormIndex to Bases, a search for forms through Bases
 * to Forms.
 */
#include "titledata/title/Lexivo.h"

#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/text/SysUtils.h"
#include "titledata/title/CompressedLines.h"

namespace {
const TCharSet& WordEdgeChars()
{
  static const TCharSet set =
      TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet("'-");
  return set;
}

AnsiString ExpandForm(const AnsiString& base, const AnsiString& entry)
{
  // The entry must not be empty, which the loader sees to. A cut as long as the base or longer
  // leaves only the rest of the entry: "go" with "3x" gives "x".
  if (entry[0] >= '1' && entry[0] <= '9') {
    const std::size_t cut = static_cast<std::size_t>(entry[0] - '0');
    return base.substr(0, base.size() > cut ? base.size() - cut : 0) + entry.substr(1);
  }
  return base + entry;
}
}  // namespace

TLexivo::TLexivo()
{
  // One spelling may belong to several bases, and each needs its own entry with its own object.
  FormIndex.SetDuplicates(dupAccept);
}

void TLexivo::SetDicFileName(const AnsiString& fileName)
{
  if (!FileExists(fileName))
    return;
  dicFileName_ = fileName;
  TStringList lines;
  LoadCompressedLines(fileName, lines);

  // Entries are appended unsorted and sorted once at the end; after an earlier load the index is
  // still sorted, so this must be switched off again.
  FormIndex.SetSorted(false);
  for (int i = 0; i < lines.Count(); ++i) {
    const AnsiString& line = lines[i];
    const std::size_t tab = line.find('\t');
    const AnsiString base = line.substr(0, tab);
    // A line without a tab is a base with no forms; it still gets an empty entry in Forms, which
    // keeps the indexes in step.
    const AnsiString entries = tab == AnsiString::npos ? AnsiString() : line.substr(tab + 1);
    const int b = Bases.Add(base);
    FormIndex.AddObject(base, IntToObj(b));
    TStringList list, forms;
    list.SetCommaText(entries);
    for (int k = 0; k < list.Count(); ++k) {
      if (list[k].empty())
        continue;
      const AnsiString form = ExpandForm(base, list[k]);
      FormIndex.AddObject(form, IntToObj(b));
      forms.Add(form);
    }
    Forms.Add(forms.CommaText());
  }
  FormIndex.SetSorted(true);
}

AnsiString TLexivo::BaseFormOf(const AnsiString& word) const
{
  const AnsiString w = TrimToChars(word, WordEdgeChars());
  int i;
  if (!FormIndex.Find(w, i))
    return w;
  auto baseAt = [this](int k) { return Bases[ObjToInt(FormIndex.Objects(k))]; };
  const AnsiString base = baseAt(i);
  // Equal spellings stand side by side in the sorted index, so the neighbours show a second
  // meaning: with "left" both a base and a form of "leave", the answer is "leave".
  if (SameText(base, w)) {
    // The word is a base itself; when it is also a form of another base, that base wins.
    if (i + 1 < FormIndex.Count() && SameText(FormIndex[i + 1], w))
      return baseAt(i + 1);
    if (i > 0 && SameText(FormIndex[i - 1], w))
      return baseAt(i - 1);
  }
  return base;
}

AnsiString TLexivo::BaseFormsOfText(const AnsiString& text) const
{
  TStringList words;
  SplitBareWords(&words, text);
  AnsiString result;
  for (int i = 0; i < words.Count(); ++i)
    result += " " + BaseFormOf(words[i]);
  return Trim(result);
}

AnsiString TLexivo::FormsOf(const AnsiString& baseWord) const
{
  const int i = Bases.IndexOf(Trim(baseWord));
  return i < 0 ? AnsiString() : Forms[i];
}
