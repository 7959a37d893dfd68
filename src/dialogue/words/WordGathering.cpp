// Gathering the phrases that hold words: comparisons, search words and one title's search.
#include "dialogue/words/WordGathering.h"

#include "foundation/text/Strings.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/Lexivo.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

bool WordEquals(const AnsiString& Text, const AnsiString& Word)
{
  return Text == Word;
}

namespace {

// The full-width blank separates items as a blank does. The rest of its row (ー, 々, ゝ, 〃 and
// the punctuation) stays in the item: ー and 々 are parts of words, and punctuation is part of an
// item in comma text ("pen." is not "pen").
bool IsWideBlankAt(const AnsiString& Text, std::size_t i)
{
  return i + 1 < Text.size() && static_cast<unsigned char>(Text[i]) == 0x81 &&
         static_cast<unsigned char>(Text[i + 1]) == 0x40;
}

// The items of a text as WordInItems reads them, each trimmed, in order (empty ones left out);
// Take answers true to stop. An item outside quotes is a view into the text itself.
template <class Sink>
void ForEachItem(const AnsiString& Text, Sink&& Take)
{
  const std::size_t size = Text.size();
  std::size_t i = 0;
  AnsiString quoted;
  while (i < size) {
    const unsigned char c = static_cast<unsigned char>(Text[i]);
    if (c <= ' ' || c == ',') {
      ++i;
      continue;
    }
    if (IsWideBlankAt(Text, i)) {
      i += 2;
      continue;
    }
    if (c == '"') {
      // A quoted item runs to its closing quote; two quotes stand for one.
      quoted.clear();
      ++i;
      while (i < size) {
        if (Text[i] == '"') {
          if (i + 1 < size && Text[i + 1] == '"') {
            quoted += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        const std::size_t n = CharLengthAt(Text, i);
        quoted.append(Text, i, n);
        i += n;
      }
      quoted = Trim(quoted);
      if (!quoted.empty() && Take(std::string_view(quoted)))
        return;
      continue;
    }
    const std::size_t from = i;
    while (i < size) {
      const unsigned char d = static_cast<unsigned char>(Text[i]);
      if (d <= ' ' || d == ',' || IsWideBlankAt(Text, i))
        break;
      i += CharLengthAt(Text, i);
    }
    if (Take(std::string_view(Text).substr(from, std::min(i, size) - from)))
      return;
  }
}

}  // namespace

bool WordInItems(const AnsiString& Text, const AnsiString& Word)
{
  if (Word.empty() || Text.find(Word) == AnsiString::npos)
    return false;
  bool found = false;
  ForEachItem(Text, [&](std::string_view Item) { return found = Item == Word; });
  return found;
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

// Whether the tags name a tag at all (ASCII letters without regard to case): most phrases have
// few tags, and the tag reader is spared for those that cannot hold the one asked for.
bool MayHoldTag(const AnsiString& Tags, const char* Name)
{
  const std::size_t n = std::strlen(Name);
  for (std::size_t i = 0; i + n <= Tags.size(); ++i) {
    std::size_t k = 0;
    while (k < n && std::toupper(static_cast<unsigned char>(Tags[i + k])) == Name[k])
      ++k;
    if (k == n)
      return true;
  }
  return false;
}

AnsiString TagValue(const AnsiString& Tags, const char* Name)
{
  return MayHoldTag(Tags, Name) ? GetCommaTextValue(Tags, Name) : AnsiString();
}

AnsiString FieldText(const TPlayCards& Cards, int Index, const TPlayCardItem& Item, int Field)
{
  switch (Field) {
  case sfMainText:
    // Without an SST tag the range is the whole main text.
    return MayHoldTag(Item.DataText, "SST") ? Cards.GetRangeText(Index) : Item.MainText;
  case sfSubText:
    return Item.SubText;
  case sfComment:
    return TagValue(Item.DataText, "EES");
  case sfTag:
    return TagValue(Item.DataText, "TAG");
  default:
    return TagValue(Item.DataText, "TACK");
  }
}

const int kFieldOrder[] = {sfMainText, sfSubText, sfComment, sfTag, sfTack};

// The field, without the blanks Trim takes away, appended; the main text (without SST) and the
// sub text are read where they are.
void AppendTrimmed(AnsiString& To, const TPlayCards& Cards, int Index, const TPlayCardItem& Item,
                   int Field)
{
  auto append = [&To](std::string_view Text) {
    std::size_t from = 0, to = Text.size();
    while (from < to && static_cast<unsigned char>(Text[from]) <= ' ')
      ++from;
    while (to > from && static_cast<unsigned char>(Text[to - 1]) <= ' ')
      --to;
    To.append(Text.data() + from, to - from);
  };
  if (Field == sfSubText || (Field == sfMainText && !MayHoldTag(Item.DataText, "SST"))) {
    append(Field == sfSubText ? Item.SubText : Item.MainText);
    return;
  }
  const AnsiString text = FieldText(Cards, Index, Item, Field);
  append(text);
}

// ASCII letters lowered where they stand, as LowerCase lowers them: a double-byte character,
// trail byte and all, stays as it is.
void LowerInPlace(AnsiString& Text)
{
  for (std::size_t i = 0; i < Text.size();) {
    const std::size_t n = CharLengthAt(Text, i);
    if (n == 1 && Text[i] >= 'A' && Text[i] <= 'Z')
      Text[i] = static_cast<char>(Text[i] - 'A' + 'a');
    i += n;
  }
}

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
  // Each phrase is read once; every item (or field) that is a search word notes the phrase
  // under that word, once per phrase. The words then take their phrases in order.
  std::unordered_map<std::string_view, std::size_t> wanted;
  for (int w = 0; w < words_.Count(); ++w)
    wanted.emplace(std::string_view(words_[w]), wanted.size());
  std::vector<std::vector<int>> found(wanted.size());
  TPlayCardItem item;  // one record reused, its strings' room with it
  AnsiString joined;
  // Most items are no search word: their first byte or their length says so before any hashing.
  std::bitset<256> heads;
  std::size_t shortest = SIZE_MAX, longest = 0;
  for (const auto& w : wanted) {
    heads.set(static_cast<unsigned char>(w.first.empty() ? 0 : w.first[0]));
    shortest = std::min(shortest, w.first.size());
    longest = std::max(longest, w.first.size());
  }
  auto note = [&](std::string_view Key, int Phrase) {
    if (Key.size() < shortest || Key.size() > longest ||
        !heads.test(static_cast<unsigned char>(Key.empty() ? 0 : Key[0])))
      return;
    const auto it = wanted.find(Key);
    if (it == wanted.end())
      return;
    std::vector<int>& list = found[it->second];
    if (list.empty() || list.back() != Phrase)
      list.push_back(Phrase);
  };
  for (int p = 0; p < count; ++p) {
    Cards.Get(p, item);
    joined.clear();
    for (int field : kFieldOrder) {
      if ((fields_ & field) == 0)
        continue;
      if (items) {
        joined += ' ';
        AppendTrimmed(joined, Cards, p, item, field);
      } else {
        note(LowerCase(Trim(FieldText(Cards, p, item, field))), p);
      }
    }
    if (items) {
      LowerInPlace(joined);
      ForEachItem(joined, [&](std::string_view Item) {
        note(Item, p);
        return false;
      });
    }
  }
  for (int w = 0; w < words_.Count(); ++w)
    for (int p : found[wanted.at(std::string_view(words_[w]))]) {
      ++hits_[static_cast<std::size_t>(w)];
      AddGatheredCard(Cards.Item(p));
    }
}
