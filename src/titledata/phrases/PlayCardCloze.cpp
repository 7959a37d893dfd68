/*
 * Turns word-index codes into cloze texts, either listing the coded words or blocks or replacing
 * them with blanks. The text is split into words that carry their offsets, each code is turned
 * into word indexes, and the pieces between are cut from the text by offset. The offsets hold only
 * for the very string that was split, so line breaks are decoded before splitting. Codes that do
 * not fit the text are skipped.
 */
#include "titledata/phrases/PlayCardCloze.h"

#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"
#include "titledata/program/PlayFText.h"

namespace {
struct TWord {
  AnsiString text;
  int offset;
};

std::vector<TWord> WordsOf(const TStringList& list)
{
  std::vector<TWord> words;
  // The splitters leave each word's offset in the object slot of its string.
  for (int i = 0; i < list.Count(); ++i)
    words.push_back({list[i], ObjToInt(list.Objects(i))});
  return words;
}

std::vector<TWord> BareWords(const AnsiString& text)
{
  TStringList list;
  SplitBareWords(&list, text);
  return WordsOf(list);
}

// Words of a block text: letters, digits and the punctuation that belongs to an English word.
std::vector<TWord> BlockWords(const AnsiString& text)
{
  TStringList list;
  SplitWordsTrim(&list, text,
                 "!\"'-.0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return WordsOf(list);
}

AnsiString Slice(const AnsiString& s, int from, int to)
{
  // Both ends are clamped, and an empty or reversed range gives an empty string.
  if (from < 0)
    from = 0;
  if (to > static_cast<int>(s.size()))
    to = static_cast<int>(s.size());
  return from < to ? s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))
                   : AnsiString();
}

int BlockStart(char c)
{
  // A pair code stores the first word's index plus one.
  return CodeCharToIndex(c) - 1;
}
int BlockLength(char c)
{
  // A character that is no digit gives length 0, which the callers skip as an unusable block.
  return c >= '0' && c <= '9' ? c - '0' : 0;
}
}  // namespace

AnsiString JoinCodedWords(const AnsiString& mainText, const AnsiString& code)
{
  std::vector<TWord> words = BareWords(DecodeLineBreaks(mainText));
  AnsiString r;
  int prev = -2;
  for (char c : code) {
    int i = CodeCharToIndex(c);
    if (i < 0 || i >= static_cast<int>(words.size()))
      continue;  // a code for another text
    if (i != prev + 1 && !r.empty())
      r += "/ ";
    r += words[static_cast<std::size_t>(i)].text + " ";
    prev = i;
  }
  return r;
}

AnsiString BlankCodedWords(const AnsiString& mainText, const AnsiString& code)
{
  // Trimmed before the split, so that the offsets and the slices below refer to the same string.
  AnsiString text = Trim(DecodeLineBreaks(mainText));
  std::vector<TWord> words = BareWords(text);
  AnsiString r;
  int copy = 0, prev = -2;
  for (char c : code) {
    int i = CodeCharToIndex(c);
    if (i < 0 || i >= static_cast<int>(words.size()))
      continue;
    const TWord& w = words[static_cast<std::size_t>(i)];
    if (i > prev + 1)
      r += Slice(text, copy, w.offset) + "_____";
    copy = w.offset + static_cast<int>(w.text.size());
    prev = i;
  }
  return r + Slice(text, copy, static_cast<int>(text.size()));
}

void ListCodedBlocks(const AnsiString& mainText, const AnsiString& pairCode, TStringList* list)
{
  if (!list)
    return;
  list->Clear();
  AnsiString text = DecodeLineBreaks(mainText);
  std::vector<TWord> words = BlockWords(text);
  int lastEnd = 0;
  // A last character without its partner is ignored.
  for (std::size_t p = 0; p + 1 < pairCode.size(); p += 2) {
    int b = BlockStart(pairCode[p]), n = BlockLength(pairCode[p + 1]);
    // Blocks must ascend without overlap; as lastEnd starts at 0, this also refuses a negative
    // start.
    if (b < lastEnd || n <= 0 || b + n > static_cast<int>(words.size()))
      continue;
    lastEnd = b + n;
    const TWord& last = words[static_cast<std::size_t>(b + n - 1)];
    // Cut from the text, not joined from words, so the spacing inside the block is kept.
    AnsiString block = Slice(text, words[static_cast<std::size_t>(b)].offset,
                             last.offset + static_cast<int>(last.text.size()));
    list->Add(TrimRightChars(TrimRightChars(block, "!.?"), "!.?"));
  }
}

AnsiString BlankCodedBlocks(const AnsiString& mainText, const AnsiString& pairCode)
{
  AnsiString text = DecodeLineBreaks(mainText);
  std::vector<TWord> words = BlockWords(text);
  AnsiString r;
  int copy = 0, lastEnd = 0;
  for (std::size_t p = 0; p + 1 < pairCode.size(); p += 2) {
    int b = BlockStart(pairCode[p]), n = BlockLength(pairCode[p + 1]);
    if (b < lastEnd || n <= 0 || b + n > static_cast<int>(words.size()))
      continue;
    r += Slice(text, copy, words[static_cast<std::size_t>(b)].offset) + "_____";
    lastEnd = b + n;
    const TWord& last = words[static_cast<std::size_t>(b + n - 1)];
    // Sentence punctuation after the block stays in the text.
    copy = last.offset + static_cast<int>(TrimRightChars(last.text, "!.?").size());
    // With the last word used up, no later block could pass the check above.
    if (lastEnd >= static_cast<int>(words.size()))
      break;
  }
  return r + Slice(text, copy, static_cast<int>(text.size()));
}
