// Phrase lines split in place must give the fields the string list's comma text gives, byte for
// byte, on good lines and on damaged ones alike.
#include "titledata/phrases/PlayCardLine.h"

#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

void ExpectSameAsCommaText(const AnsiString& line)
{
  SCOPED_TRACE(line);
  TStringList l;
  l.SetCommaText(line);
  TPhraseLineFields f;
  f.Split(line.data(), line.size());
  ASSERT_EQ(f.Count, l.Count());
  for (int k = 0; k < 12; ++k) EXPECT_EQ(f.Field[k], k < l.Count() ? l[k] : AnsiString()) << "field " << k;
  for (int k = 0; k < 9; ++k) {
    int v = 0;
    const bool number = TryStrToInt(k < l.Count() ? l[k] : AnsiString(), v);
    EXPECT_EQ(f.Number[k], number) << "field " << k;
    if (number) {
      EXPECT_EQ(f.Value[k], v) << "field " << k;
    }
  }
}

TEST(PhraseLineFields, CasesOfTheCommaRules)
{
  struct Case {
    AnsiString line;
    std::vector<AnsiString> fields;
  };
  const std::vector<Case> cases = {
      {"1,2,3,4,5,6,7,8,\"a, b\",訳,p.jpg,\"SST=0,\"\"TAG=x\"\"\"",
       {"1", "2", "3", "4", "5", "6", "7", "8", "a, b", "訳", "p.jpg", "SST=0,\"TAG=x\""}},
      {"  a b ,, c,", {"a", "b", "", "c"}},         // blanks part fields; a last comma adds none
      {"\"open, to the end", {"open, to the end"}},  // an unclosed quote takes the rest
      {"x\"y,\"z\"w", {"x\"y", "z", "w"}},          // quotes count only at a field's start
      {AnsiString("ab\0,cd", 6), {"ab"}},           // a zero byte ends the line
      // A lead byte takes the next byte along, even a comma, a quote or a blank.
      {"\x82,x,\"\x82\"\",y\"", {"\x82,x", "\x82\"", "y\""}},
      {"\x82 a", {"\x82 a"}},
      {"a,\x82", {"a", "\x82"}},  // a lead byte at the very end is one byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TPhraseLineFields f;
    f.Split(c.line.data(), c.line.size());
    ASSERT_EQ(f.Count, static_cast<int>(c.fields.size()));
    for (std::size_t k = 0; k < c.fields.size(); ++k) EXPECT_EQ(f.Field[k], c.fields[k]);
    ExpectSameAsCommaText(c.line);
  }
}

TEST(PhraseLineFields, RandomLinesSplitAsCommaText)
{
  // Pieces that meet every rule: separators, quotes, blanks, control bytes, lead and trail bytes,
  // numbers with signs and hexadecimal forms, and a zero byte now and then.
  const std::vector<AnsiString> pieces = {",", ",", "\"", "\"\"", " ", "\t", "\x01", "a", "Ab", "=", "-", "+",
                                          "12", "0", "$1F", "0x1f", "99999999999", "\x82", "\x82\xA0", "\xE0",
                                          "\xA6", "\x81\x40", "訳文", AnsiString("\0", 1), "\r", "|"};
  std::mt19937 rng(7);
  TPhraseLineFields reused;  // one object for all lines, as a reader keeps it
  for (int n = 0; n < 4000; ++n) {
    AnsiString line;
    for (int k = static_cast<int>(rng() % 40); k > 0; --k) line += pieces[rng() % pieces.size()];
    ExpectSameAsCommaText(line);
    TStringList l;
    l.SetCommaText(line);
    reused.Split(line.data(), line.size());
    for (int k = 0; k < 12; ++k) ASSERT_EQ(reused.Field[k], k < l.Count() ? l[k] : AnsiString()) << line;
    if (HasFailure()) break;
  }
}

// The old layout has the main text first: taken in today's order, the positions are fields 1-8.
TEST(PhraseLineFields, OldLayoutTakesTheFieldsOnePlaceOn)
{
  const AnsiString line = "\"Hello.\",2,0,1,500,2,0,3,0,訳,p.bmp,TAG=1";
  TPhraseLineFields f;
  f.Split(line.data(), line.size());
  EXPECT_FALSE(f.PositionsAreNumbers(false));
  EXPECT_TRUE(f.PositionsAreNumbers(true));
  TPlayCardItem item;
  f.ToCard(mtfTrackMilliseconds, true, item);
  EXPECT_EQ(item.MainText, "Hello.");
  EXPECT_EQ(item.SubText, "訳");
  EXPECT_EQ(item.Picture, "p.bmp");
  EXPECT_EQ(item.DataText, "TAG=1");
  EXPECT_EQ(item.StartPos, MakePos(2, 1500));
  EXPECT_EQ(item.EndPos, MakePos(2, 3000));
}

}  // namespace
