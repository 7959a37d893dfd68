// Every double-byte character of code page 932, with an ASCII letter, a blank, a comma and the
// full-width blank before and after it, through every text helper that classifies, splits, trims
// or searches: each must answer as a reading of whole characters does (support/WholeCharacters.h).
// A trail byte may be any byte from 0x40 up, so a helper that reads a byte on its own, the byte
// before a position or the last two bytes shows here, for some character, in some place.
#include "dialogue/words/WordGathering.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/StrFuncs.h"
#include "search/search/SearchMatch.h"
#include "support/WholeCharacters.h"
#include "titledata/program/PlayFText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>

namespace {

using whole::Chars;

std::string Hex(const AnsiString& s)
{
  std::ostringstream out;
  for (unsigned char c : s)
    out << std::hex << (c < 16 ? "0" : "") << static_cast<int>(c) << ' ';
  return out.str();
}

// Disagreements per helper: how many, and the first few with the text that showed them.
class Disagreements {
public:
  template <class T>
  void Check(const char* Helper, const AnsiString& Text, const T& Got, const T& Want)
  {
    if (Got == Want)
      return;
    Entry& e = entries_[Helper];
    if (++e.count <= 3)
      e.examples += "\n  [" + Hex(Text) + "]";
  }
  std::string Report() const
  {
    std::string out;
    for (const auto& [helper, e] : entries_)
      out += std::string(helper) + ": " + std::to_string(e.count) + " text(s), e.g." + e.examples + "\n";
    return out;
  }

private:
  struct Entry {
    int count = 0;
    std::string examples;
  };
  std::map<std::string, Entry> entries_;
};

bool CommaOrBlank(const std::string& c) { return whole::Blank(c) || c == ","; }

// The search's word tests, read on whole characters: a word starts after the text's start, a
// symbol-row character or a single-byte non-letter; it ends (word ends) before a symbol-row
// character or a single-byte non-letter, (whole word) before any double-byte character or a
// single-byte non-letter. An occurrence that does not start a word makes the word-begins and
// whole-word tests go on after the end of the word it lies in; the word-ends test goes on after
// the occurrence's first character.
bool SearchWordTest(int Condition, const AnsiString& Text, const AnsiString& Word)
{
  const Chars t = whole::Split(Text), w = whole::Split(Word);
  auto separates = [&t](std::size_t k) {
    return whole::SymbolRow(t[k]) || (whole::Single(t[k]) && !whole::Letter(t[k]));
  };
  for (std::size_t i = 0; i + w.size() <= t.size();) {
    bool same = true;
    for (std::size_t k = 0; k < w.size() && same; ++k)
      same = t[i + k] == w[k];
    if (!same) {
      ++i;
      continue;
    }
    const std::size_t e = i + w.size();
    const bool starts = i == 0 || separates(i - 1);
    const bool endsWord = e < t.size() && separates(e);
    const bool endsWhole = e < t.size() && !whole::Letter(t[e]);
    if ((Condition == mcContains) || (Condition == mcWordBegins && starts) ||
        (Condition == mcWordEnds && endsWord) || (Condition == mcWholeWord && starts && endsWhole))
      return true;
    if (Condition == mcWordEnds) {
      ++i;
      continue;
    }
    std::size_t k = i + 1;
    while (k < t.size() && !separates(k))
      ++k;
    i = k + 1;
  }
  return false;
}

// The path helpers' answers read on whole characters: "\" and ":" delimit only as characters.
struct PathParts {
  AnsiString Path, Dir, Name, Ext;
  int Last = 0;
};

PathParts WholePathParts(const AnsiString& Path)
{
  const Chars c = whole::Split(Path);
  std::size_t last = std::string::npos, dot = std::string::npos, offset = 0, lastOffset = 0,
              dotOffset = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] == "\\" || c[i] == ":") {
      last = i;
      lastOffset = offset;
      dot = std::string::npos;
    } else if (c[i] == ".") {
      dot = i;
      dotOffset = offset;
    }
    offset += c[i].size();
  }
  PathParts p;
  const std::size_t cut = last == std::string::npos ? 0 : lastOffset + 1;
  p.Last = last == std::string::npos ? 0 : static_cast<int>(lastOffset) + 1;
  p.Path = Path.substr(0, cut);
  p.Name = Path.substr(cut);
  p.Dir = p.Path;
  if (last != std::string::npos && last > 0 && c[last] == "\\" && c[last - 1] != "\\" &&
      c[last - 1] != ":")
    p.Dir = Path.substr(0, lastOffset);
  p.Ext = dot == std::string::npos ? AnsiString() : Path.substr(dotOffset);
  return p;
}

}  // namespace

TEST(CharacterTable, EveryDoubleByteCharacterInEveryPlaceIsReadWhole)
{
  const auto started = std::chrono::steady_clock::now();
  const std::vector<AnsiString> around = {"a", " ", ",", "　"};
  Disagreements d;
  int texts = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead)))
      continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F)
        continue;
      const AnsiString x{static_cast<char>(lead), static_cast<char>(trail)};
      // Words that a byte-wise reading would find inside the character: its trail byte as a
      // character of its own (when it is one), and an ASCII letter.
      std::vector<AnsiString> words = {x, "a"};
      if (trail < 0x80)
        words.push_back(AnsiString(1, static_cast<char>(trail)));
      for (const AnsiString& before : around)
        for (const AnsiString& after : around) {
          const AnsiString t = before + x + after;
          ++texts;
          // Letter tests of the phrase rules.
          d.Check("HasAsciiLetter", t, HasAsciiLetter(t), whole::Any(t, whole::Letter));
          d.Check("HasAsciiVowel", t, HasAsciiVowel(t), whole::Any(t, whole::Vowel));
          d.Check("HasAsciiConsonant", t, HasAsciiConsonant(t), whole::Any(t, [](const std::string& c) {
                    return whole::Letter(c) && !whole::Vowel(c);
                  }));
          d.Check("HasWordLetters", t, HasWordLetters(t), whole::Any(t, [](const std::string& c) {
                    return whole::Letter(c) || (c.size() == 2 && !whole::SymbolRow(c));
                  }));
          // Trimming: blanks, the full-width blank, and a dropped text's trim.
          d.Check("Trim", t, Trim(t), whole::TrimWhole(t, whole::Blank));
          d.Check("TrimBlanks", t, TrimBlanks(t), whole::TrimWhole(t, [](const std::string& c) {
                    return whole::Blank(c) || whole::WideBlank(c);
                  }));
          d.Check("drop trim (TrimStr of Trim)", t, TrimStr(Trim(t), "　"),
                  whole::TrimWhole(whole::TrimWhole(t, whole::Blank), whole::WideBlank));
          // Case: only single-byte letters change.
          AnsiString lower;
          for (const std::string& c : whole::Split(t))
            lower += whole::Letter(c) ? AnsiString(1, static_cast<char>(c[0] | 0x20)) : c;
          d.Check("LowerCase", t, LowerCase(t), lower);
          d.Check("AnsiLowerCase", t, AnsiLowerCase(t), lower);
          // Where bytes stand.
          {
            std::vector<int> got, want;
            for (int i = 1; i <= static_cast<int>(t.size()); ++i)
              got.push_back(ByteType(t, i));
            for (const std::string& c : whole::Split(t)) {
              want.push_back(c.size() == 1 ? mbSingleByte : mbLeadByte);
              if (c.size() == 2)
                want.push_back(mbTrailByte);
            }
            d.Check("ByteType", t, got, want);
          }
          // Comma text, and the items of the word look-up and gathering.
          {
            std::vector<AnsiString> got;
            ForEachCommaTextItem(t, [&got](const AnsiString& item) {
              if (!item.empty())
                got.push_back(item);
              return true;
            });
            d.Check("comma text", t, got, whole::Items(t, CommaOrBlank));
          }
          const std::vector<AnsiString> items = whole::Items(t, [](const std::string& c) {
            return CommaOrBlank(c) || whole::WideBlank(c);
          });
          for (const AnsiString& w : words) {
            const bool listed = std::find(items.begin(), items.end(), w) != items.end();
            d.Check("WordInItems", t, WordInItems(t, w), listed);
            const std::size_t at = whole::Find(t, w);
            d.Check("AnsiPos", t, AnsiPos(w, t), at == std::string::npos ? 0 : static_cast<int>(at) + 1);
            const Chars tc = whole::Split(t), wc = whole::Split(w);
            const bool ends = wc.size() <= tc.size() &&
                              std::equal(wc.begin(), wc.end(), tc.end() - static_cast<long>(wc.size()));
            d.Check("AnsiEndsStr", t, AnsiEndsStr(w, t), ends);
            // The search tests the text with a blank after it.
            for (int c : {mcContains, mcWholeWord, mcWordBegins, mcWordEnds})
              d.Check("search word test", t, TestCondition(c, t + " ", w),
                      SearchWordTest(c, t + " ", w));
          }
          // Paths: the text as a folder name and as a file name with an extension.
          for (const AnsiString& path : {"C:\\d" + t + "\\" + t + "e.x", "C:\\" + t, "C:\\" + before + x}) {
            const PathParts p = WholePathParts(path);
            d.Check("LastDelimiter", path, LastDelimiter("\\:", path), p.Last);
            d.Check("ExtractFilePath", path, ExtractFilePath(path), p.Path);
            d.Check("ExtractFileDir", path, ExtractFileDir(path), p.Dir);
            d.Check("ExtractFileName", path, ExtractFileName(path), p.Name);
            d.Check("ExtractFileExt", path, ExtractFileExt(path), p.Ext);
            const Chars pc = whole::Split(path);
            const bool endsInDelimiter = pc.back() == "\\";
            d.Check("IncludeTrailingBackslash", path, IncludeTrailingBackslash(path),
                    endsInDelimiter ? path : path + "\\");
            d.Check("ExcludeTrailingBackslash", path, ExcludeTrailingBackslash(path),
                    endsInDelimiter ? path.substr(0, path.size() - 1) : path);
            std::vector<bool> got, want;
            for (int i = 1; i <= static_cast<int>(path.size()); ++i)
              got.push_back(IsPathDelimiter(path, i));
            for (const std::string& c : pc)
              for (std::size_t k = 0; k < c.size(); ++k)
                want.push_back(c == "\\");
            d.Check("IsPathDelimiter", path, got, want);
          }
        }
    }
  }
  EXPECT_EQ(188 * 60 * 16, texts);
  EXPECT_EQ("", d.Report());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("seconds", std::to_string(seconds));
}
