/*
 * Decides from a single phrase's tags, practice text, translation and picture what the phrase can
 * be used for. The predicates read the tags out of DataText and the practice text through
 * RangeText or its trimmed form, and the stricter ones are built from the simpler ones.
 * IsCardEnabled is the common gate for the IsCardFor tests, except for the picture tests based on
 * PictureCardBase, which look at KRT instead of CAN. Nothing here changes a phrase or keeps state,
 * so the answers depend on the arguments alone.
 */
#include "titledata/phrases/PlayCardTags.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"

#include <algorithm>
#include <cstdint>

namespace {
AnsiString Tag(const TPlayCardItem& c, const char* name)
{
  return GetCommaTextValue(c.DataText, name);
}
AnsiString RangeText(const TPlayCardItem& c)
{
  return PracticeRangeText(c.MainText, c.DataText);
}
AnsiString TrimmedRange(const TPlayCardItem& c)
{
  return TrimBlanks(RangeText(c));
}
bool NotBlank(const AnsiString& s)
{
  return !TrimBlanks(s).empty();
}
// A phrase without the KRT tag passes, since its value is then empty and not No. CAN plays no part
// here, so a phrase that IsCardEnabled refuses can still pass.
bool PictureCardBase(const TPlayCardItem& c)
{
  return Tag(c, "KRT") != "No" && !c.Picture.empty();
}
// An empty text fails, although the loop alone would accept it.
bool OnlyAsciiLetters(const AnsiString& s)
{
  if (s.empty())
    return false;
  for (char ch : s)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')))
      return false;
  return true;
}
}  // namespace

bool CommaTextHasName(const AnsiString& text, const AnsiString& name)
{
  if (text.empty())
    return false;
  // Most items carry a few tags and not this one: a text that does not hold the name anywhere
  // (in either case) need not become a list.
  const auto sameLetter = [](char a, char b) {
    // Folds ASCII letters only: a (97) becomes A (65).
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return fold(a) == fold(b);
  };
  // This search can only rule a text out. Looking for TAG in "TACK=TAG" succeeds here although TAG
  // is just a value, so the list lookup below has the last word.
  if (!name.empty() &&
      std::search(text.begin(), text.end(), name.begin(), name.end(), sameLetter) == text.end())
    return false;
  TStringList items;
  items.SetCommaText(text);
  return items.IndexOfName(name) >= 0;
}

// A phrase is enabled unless CAN is No; a missing tag or another value leaves it enabled.
bool IsCardEnabled(const TPlayCardItem& c)
{
  return Tag(c, "CAN") != "No";
}
bool IsCardForKarutayomi(const TPlayCardItem& c)
{
  return IsCardEnabled(c);
}

bool IsCardForDictation(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && HasWordLetters(TrimmedRange(c));
}

bool CardTextHasCharIn(const TPlayCardItem& c, const TCharSet& byteSet)
{
  if (!IsCardEnabled(c))
    return false;
  // Characters, not bytes: the trail byte of ア (83 41) is no typed "A".
  const AnsiString text = TrimmedRange(c);
  // Steps by whole characters and tests only those of one byte, so that neither half of a
  // double-byte character reaches the set.
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
    if (CharLengthAt(text, i) == 1 && byteSet.Contains(text[i]))
      return true;
  return false;
}

bool IsCardForTranslation(const TPlayCardItem& c)
{
  // The plain empty test comes first because it spares phrases without a translation the tag and
  // range work; the blank test at the end still rejects one made of spaces.
  return !c.SubText.empty() && IsCardEnabled(c) && HasAsciiLetter(TrimmedRange(c)) &&
         NotBlank(c.SubText);
}

// Needs two words where IsCardForGojun needs three, so a phrase that passes there passes here too.
bool IsCardForHojuw(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && CountWords(TrimmedRange(c)) >= 2 && NotBlank(c.SubText);
}

bool IsCardForGojun(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && CountWords(TrimmedRange(c)) >= 3 && NotBlank(c.SubText);
}

bool IsCardForGojunDictate(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && CountWords(TrimmedRange(c)) >= 3;
}

bool IsCardForGojunWayaku(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && !TrimmedRange(c).empty() && IsCardForGojun(c);
}

// Matches against lower-cased text, so an entry of words that holds a capital cannot match.
// Phrases under three words are refused before any splitting.
bool CardHasListedWord(const TPlayCardItem& c, const TWordList& words)
{
  if (!IsCardEnabled(c))
    return false;
  AnsiString t = TrimmedRange(c);
  if (CountWords(t) < 3)
    return false;
  TStringList split;
  SplitWords(&split, AnsiLowerCase(t));
  for (int i = 0; i < split.Count(); ++i)
    if (FirstWordIsOneOf(split[i], words))
      return true;
  return false;
}

bool CardHasPreposition(const TPlayCardItem& c)
{
  return CardHasListedWord(c, WordListOf(PrepositionWords));
}
bool CardHasInterrogative(const TPlayCardItem& c)
{
  return CardHasListedWord(c, WordListOf(InterrogativeWords));
}
bool CardHasArticle(const TPlayCardItem& c)
{
  return CardHasListedWord(c, WordListOf(ArticleWords));
}
bool CardHasBeVerb(const TPlayCardItem& c)
{
  return CardHasListedWord(c, WordListOf(BeVerbWords));
}
// "I" stays in capitals and so never matches a lower-cased word.
bool CardHasPersonalPronoun(const TPlayCardItem& c)
{
  return CardHasListedWord(c, WordListOf(PersonalPronounWords));
}

bool CardHasJOS(const TPlayCardItem& c)
{
  return !Tag(c, "JOS").empty();
}
bool CardHasTRCMinusOne(const TPlayCardItem& c)
{
  // Looks for the literal text without splitting the tags. AnsiPos counts from 1 and gives 0 for
  // no match.
  return AnsiPos("TRC=-1", c.DataText) > 0;
}
// Asks for a value of at least three bytes, whereas CardHasKUT is content with the name being
// there.
bool CardHasKUTCodes(const TPlayCardItem& c)
{
  return Tag(c, "KUT").size() > 2;
}
bool CardHasKUT(const TPlayCardItem& c)
{
  return CommaTextHasName(c.DataText, "KUT");
}
bool IsCardForHojuwExVoice(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && CardHasKUT(c);
}
bool CardHasTRD(const TPlayCardItem& c)
{
  return CommaTextHasName(c.DataText, "TRD");
}
bool CardHasSDR(const TPlayCardItem& c)
{
  return !Tag(c, "SDR").empty();
}
bool CardHasEES(const TPlayCardItem& c)
{
  return NotBlank(Tag(c, "EES"));
}
bool CardHasTFQ(const TPlayCardItem& c)
{
  return NotBlank(Tag(c, "TFQ"));
}

bool IsCardForKarutatori(const TPlayCardItem& c)
{
  return PictureCardBase(c);
}
bool IsPictureTextCard(const TPlayCardItem& c)
{
  return PictureCardBase(c) && !TrimmedRange(c).empty();
}
// The ends are trimmed first, so only a space between words counts: "cat " can pass, "ice cream"
// cannot.
bool IsPictureWordCard(const TPlayCardItem& c)
{
  return IsPictureTextCard(c) && TrimmedRange(c).find(' ') == AnsiString::npos;
}

bool CardHasVowel(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && HasAsciiVowel(RangeText(c));
}
bool IsCardForWormEatenVowel(const TPlayCardItem& c)
{
  return CardHasVowel(c);
}
bool CardHasConsonant(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && HasAsciiConsonant(RangeText(c));
}

bool IsCardForWordJE(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && !TrimmedRange(c).empty() && NotBlank(c.SubText);
}
bool IsCardForWordEJ(const TPlayCardItem& c)
{
  return IsCardForWordJE(c);
}

// Tests the whole main text, not the practice range, so a phrase can pass even though its range is
// blank.
bool IsCardForShootingPVE(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && !c.Picture.empty() && NotBlank(c.MainText);
}

// Takes either a translation or a picture as the prompt, and at most three words as the answer. On
// the picture path a blank range counts as no words and passes.
bool IsCardForShootingJVE(const TPlayCardItem& c)
{
  return (IsCardForWordJE(c) || IsCardForShootingPVE(c)) && CountWords(RangeText(c)) < 4;
}

// The range is not trimmed: "cat" passes, while "cat " fails on its space, as do digits and
// apostrophes.
bool IsCardForTyping(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && OnlyAsciiLetters(RangeText(c));
}

// The typing test also limits this to one word, since a space is no letter.
bool IsCardForBaloonJE(const TPlayCardItem& c)
{
  return (IsCardForWordJE(c) || IsCardForShootingPVE(c)) && IsCardForTyping(c);
}

bool IsCardForSlotMachine(const TPlayCardItem& c)
{
  return IsCardEnabled(c) && NotBlank(c.Picture) && CountWords(RangeText(c)) == 1 &&
         NotBlank(c.SubText);
}

// Counts only items that are exactly a dash: o,-,- gives 2, and a missing tag gives 0.
int CountJSRDashes(const TPlayCardItem& c)
{
  TStringList results;
  results.SetCommaText(Tag(c, "JSR"));
  int n = 0;
  for (int i = 0; i < results.Count(); ++i)
    if (results[i] == "-")
      ++n;
  return n;
}

// The share of b that a covers, so the order of the arguments matters. With a from 1000 to 3000
// and b from 2000 to 6000 the result is 1000 * 100 / 4000 = 25; swapped, it is 50. Phrases that do
// not touch give a negative number: 0 to 1000 against 2000 to 3000 gives -100.
int CardOverlapPercent(const TPlayCardItem& a, const TPlayCardItem& b)
{
  std::int64_t as = PositionValue(a.TimeFormat, a.StartPos),
               ae = PositionValue(a.TimeFormat, a.EndPos);
  std::int64_t bs = PositionValue(b.TimeFormat, b.StartPos),
               be = PositionValue(b.TimeFormat, b.EndPos);
  // An empty or reversed b has no length to divide by and counts as not covered.
  if (be - bs <= 0)
    return 0;
  return static_cast<int>((std::min(ae, be) - std::max(as, bs)) * 100 / (be - bs));
}
