// Gathering the phrases that hold words: comparisons, search words and one title's search.
#include "dialogue/words/WordGathering.h"

#include "foundation/text/Strings.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/Lexivo.h"

#include <algorithm>

bool WordEquals(const AnsiString& Text, const AnsiString& Word)
{
  return Text == Word;
}

bool WordInItems(const AnsiString& Text, const AnsiString& Word)
{
  if (Word.empty() || Text.find(Word) == AnsiString::npos)
    return false;
  const std::size_t size = Text.size();
  std::size_t i = 0;
  AnsiString item;
  auto itemIsWord = [&Word](const AnsiString& Item) { return Trim(Item) == Word; };
  while (i < size) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c <= ' ' || c == ',') {
      ++i;
      continue;
    }
    item.clear();
    if (c == '"') {
      // A quoted item runs to its closing quote; two quotes stand for one.
      ++i;
      while (i < size) {
        if (Text[i] == '"') {
          if (i + 1 < size && Text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        const std::size_t n = CharLengthAt(Text, i);
        item.append(Text, i, n);
        i += n;
      }
      if (itemIsWord(item))
        return true;
      continue;
    }
    while (i < size) {
      const unsigned char d = static_cast<unsigned char>(Text[i]);
      if (d <= ' ' || d == ',')
        break;
      const std::size_t n = CharLengthAt(Text, i);
      // Full-width blanks, punctuation and symbols end a word as a blank does.
      if (n == 2 && d == 0x81)
        break;
      item.append(Text, i, n);
      i += n;
    }
    if (itemIsWord(item))
      return true;
    if (i < size && static_cast<unsigned char>(Text[i]) == 0x81 && CharLengthAt(Text, i) == 2)
      i += 2;
  }
  return false;
}

void MakeSearchWords(const TStringList& Lines, int Condition, bool Sorted, const TLexivo* Lexivo,
                     TStringList& Words)
{
  Words.Clear();
  Words.SetCaseSensitive(true);
  Words.SetSorted(Sorted);
  if (Sorted)
    Words.SetDuplicates(dupIgnore);
  const bool forms = Condition == scFormsIn || Condition == scFormsEqual;
  for (int i = 0; i < Lines.Count(); ++i) {
    const AnsiString word = LowerCase(Trim(Lines[i]));
    if (word.empty())
      continue;
    if (forms && Lexivo) {
      TStringList formList;
      formList.SetCommaText(Lexivo->FormsOf(word));
      for (int k = 0; k < formList.Count(); ++k)
        if (!Trim(formList[k]).empty())
          Words.Add(LowerCase(Trim(formList[k])));
    }
    Words.Add(word);
  }
}

namespace {

AnsiString FieldText(const TPlayCards& Cards, int Index, const TPlayCardItem& Item, int Field)
{
  switch (Field) {
  case sfMainText:
    return Cards.GetRangeText(Index);
  case sfSubText:
    return Item.SubText;
  case sfComment:
    return GetCommaTextValue(Item.DataText, "EES");
  case sfTag:
    return GetCommaTextValue(Item.DataText, "TAG");
  default:
    return GetCommaTextValue(Item.DataText, "TACK");
  }
}

const int kFieldOrder[] = {sfMainText, sfSubText, sfComment, sfTag, sfTack};

}  // namespace

AnsiString GatheredCardText(const TPlayCards& Cards, int Index)
{
  const TPlayCardItem item = Cards.Item(Index);
  for (int field : kFieldOrder) {
    const AnsiString text = FieldText(Cards, Index, item, field);
    if (!text.empty())
      return text;
  }
  return AnsiString();
}

TWordGatherer::TWordGatherer(const TStringList& Words, int Condition, int Fields)
    : condition_(Condition), fields_(Fields)
{
  words_.Assign(Words);
  hits_.assign(static_cast<std::size_t>(words_.Count()), 0);
}

void TWordGatherer::Clear()
{
  gathered_.Clear();
  spans_.clear();
  std::fill(hits_.begin(), hits_.end(), 0);
}

bool TWordGatherer::AddGatheredCard(const TPlayCardItem& Item)
{
  const std::pair<int, int> span{Item.StartPos, Item.EndPos};
  const auto at = std::lower_bound(spans_.begin(), spans_.end(), span);
  if (at != spans_.end() && *at == span)
    return false;
  spans_.insert(at, span);
  gathered_.AddRec(Item);
  return true;
}

void TWordGatherer::SearchCards(const TPlayCards& Cards)
{
  const int count = Cards.Count();
  const bool items = condition_ == scFormsIn || condition_ == scIn;
  // Each phrase's fields are read and lower-cased once, whatever the number of words.
  std::vector<TPlayCardItem> phrases(static_cast<std::size_t>(count));
  std::vector<AnsiString> joined;
  std::vector<std::vector<AnsiString>> fields;
  if (items)
    joined.resize(static_cast<std::size_t>(count));
  else
    fields.resize(static_cast<std::size_t>(count));
  for (int p = 0; p < count; ++p) {
    const std::size_t at = static_cast<std::size_t>(p);
    phrases[at] = Cards.Item(p);
    for (int field : kFieldOrder) {
      if ((fields_ & field) == 0)
        continue;
      const AnsiString text = Trim(FieldText(Cards, p, phrases[at], field));
      if (items)
        joined[at] += " " + text;
      else
        fields[at].push_back(LowerCase(text));
    }
    if (items)
      joined[at] = LowerCase(joined[at]);
  }
  for (int w = 0; w < words_.Count(); ++w) {
    const AnsiString& word = words_[w];
    for (int p = 0; p < count; ++p) {
      const std::size_t at = static_cast<std::size_t>(p);
      bool found = false;
      if (items) {
        found = WordInItems(joined[at], word);
      } else {
        for (const AnsiString& text : fields[at])
          if (WordEquals(text, word)) {
            found = true;
            break;
          }
      }
      if (!found)
        continue;
      ++hits_[static_cast<std::size_t>(w)];
      AddGatheredCard(phrases[at]);
    }
  }
}
