// Counting and splitting words. The splitting keeps the byte offset of every word in the text it
// was given, so that exercises can address and mark words in the stored text.
#include "foundation/text/Strings.h"
#include "foundation/text/StringsMbcs.h"

#include "platform/classes/StringList.h"

using strings_mbcs::IsDoubleByteAt;
using strings_words::TWordAt;

const TCharSet& WordChars()
{
  static const TCharSet set = TCharSet("'") + TCharSet::Range('0', '9') +
                              TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
  return set;
}

const TCharSet& BareWordChars()
{
  static const TCharSet set = WordChars() + TCharSet("!-.?");
  return set;
}

namespace {

// Characters that end the first and the third part of a token.
const TCharSet& TokenStopChars()
{
  static const TCharSet set = BareWordChars() + TCharSet("\t ");
  return set;
}

// Characters of the second part of a token: a word with its inner punctuation ("3:00", "said,").
const TCharSet& TokenCoreChars()
{
  static const TCharSet set = BareWordChars() + TCharSet(",:");
  return set;
}

// Full-width punctuation that separates words like a blank; each is replaced by two spaces so
// that the offsets stay those of the text.
const char* const kSeparatingPunctuation[] = {
    "　", "、", "。", "，", "．", "：", "；", "？", "！", "゛", "“", "”",
};

AnsiString BlankOutPunctuation(const AnsiString& text)
{
  AnsiString s = text;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = CharLengthAt(s, i);
    if (len == 2) {
      for (const char* p : kSeparatingPunctuation)
        if (s[i] == p[0] && s[i + 1] == p[1]) {
          s[i] = s[i + 1] = ' ';
          break;
        }
    } else if (s[i] == '|' && i + 1 < s.size() && s[i + 1] == '|') {  // stored line break
      s[i] = s[i + 1] = ' ';
      i += 2;
      continue;
    }
    i += len;
  }
  return s;
}

// A bare-word character, or a double-byte character outside the symbol row (lead byte 0x81).
bool HasWordChar(const AnsiString& s)
{
  for (std::size_t i = 0; i < s.size(); i += CharLengthAt(s, i)) {
    if (IsDoubleByteAt(s, i)) {
      if (static_cast<unsigned char>(s[i]) > 0x81)
        return true;
    } else if (BareWordChars().Contains(s[i])) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<TWordAt> strings_words::SplitWordVector(const AnsiString& Text)
{
  const AnsiString s = BlankOutPunctuation(Text);
  std::vector<TWordAt> words;
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto takeWhile = [&](auto accept) {
    while (i < n && (IsDoubleByteAt(s, i) || accept(s[i])))
      i += CharLengthAt(s, i);
  };
  auto notStop = [](char c) { return !TokenStopChars().Contains(c); };
  auto core = [](char c) { return TokenCoreChars().Contains(c); };
  for (;;) {
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
      ++i;
    if (i >= n)
      break;
    const std::size_t start = i;
    takeWhile(notStop);
    takeWhile(core);
    takeWhile(notStop);
    words.push_back({s.substr(start, i - start), static_cast<int>(start)});
  }
  // A token without a word character (a lone "&" or ",") joins the word before it.
  for (std::size_t k = words.size(); k-- > 1;) {
    if (!HasWordChar(words[k].Word)) {
      words[k - 1].Word = TrimBlanks(words[k - 1].Word + " " + words[k].Word);
      words.erase(words.begin() + k);
    }
  }
  if (words.size() > 1 && !HasWordChar(words[0].Word)) {
    words[0].Word += " " + words[1].Word;
    words.erase(words.begin() + 1);
  }
  return words;
}

int CountAlnumChars(const AnsiString& Text)
{
  static const TCharSet alnum =
      TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
  int count = 0;
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i))
    if (IsDoubleByteAt(Text, i) || alnum.Contains(Text[i]))
      ++count;
  return count;
}

int CountWordRuns(const AnsiString& Text)
{
  int count = 0;
  bool inRun = false;
  for (std::size_t i = 0; i < Text.size(); i += CharLengthAt(Text, i)) {
    const bool wordChar = IsDoubleByteAt(Text, i) || WordChars().Contains(Text[i]);
    if (wordChar && !inRun)
      ++count;
    inRun = wordChar;
  }
  return count;
}

namespace {

void FillList(TStringList* List, const std::vector<TWordAt>& words)
{
  List->BeginUpdate();
  List->Clear();
  for (const TWordAt& w : words)
    List->AddObject(w.Word, IntToObj(w.Offset));
  List->EndUpdate();
}

// Strips a word at both ends of what is not in Keep. A double-byte character is never in Keep: it
// is stripped whole, or it stops the stripping (stopAtDoubleByte).
void StripWord(TWordAt& w, const TCharSet& keep, bool stopAtDoubleByte)
{
  const AnsiString& s = w.Word;
  auto strip = [&](const AnsiString& t, std::size_t i, std::size_t len) {
    if (len == 2)
      return !stopAtDoubleByte;
    return !keep.Contains(t[i]);
  };
  std::size_t start = 0;
  while (start < s.size() && strip(s, start, CharLengthAt(s, start))) {
    // From the front the last character is left to the stripping from the back.
    if (stopAtDoubleByte && start + CharLengthAt(s, start) >= s.size())
      break;
    start += CharLengthAt(s, start);
  }
  std::size_t keptEnd = start;
  for (std::size_t i = start; i < s.size(); i += CharLengthAt(s, i))
    if (!strip(s, i, CharLengthAt(s, i)))
      keptEnd = i + CharLengthAt(s, i);
  w.Offset += static_cast<int>(start);
  w.Word = s.substr(start, keptEnd - start);
}

void SplitAndStrip(TStringList* List, const AnsiString& Text, const TCharSet& Keep,
                   bool stopAtDoubleByte)
{
  std::vector<TWordAt> words = strings_words::SplitWordVector(Text);
  for (TWordAt& w : words)
    StripWord(w, Keep, stopAtDoubleByte);
  FillList(List, words);
}

}  // namespace

void SplitWords(TStringList* List, const AnsiString& Text)
{
  FillList(List, strings_words::SplitWordVector(Text));
}

int CountWords(const AnsiString& Text)
{
  return static_cast<int>(strings_words::SplitWordVector(Text).size());
}

void SplitWordsTrim(TStringList* List, const AnsiString& Text, const TCharSet& Keep)
{
  SplitAndStrip(List, Text, Keep, false);
}

void SplitWordsTrimMbcs(TStringList* List, const AnsiString& Text, const TCharSet& Keep)
{
  SplitAndStrip(List, Text, Keep, true);
}

void SplitBareWords(TStringList* List, const AnsiString& Text)
{
  SplitWordsTrim(List, Text, BareWordChars());
}
