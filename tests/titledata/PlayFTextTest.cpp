#include "PhraseTestUtil.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Random.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFCloze.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

TEST(PlayFText, CodeAlphabet)
{
  EXPECT_EQ(IndexToCodeChar(0), "A");
  EXPECT_EQ(IndexToCodeChar(26), "a");
  EXPECT_EQ(IndexToCodeChar(61), "9");
  EXPECT_EQ(IndexToCodeChar(62), "\xB1");   // half-width ｱ
  EXPECT_EQ(IndexToCodeChar(106), "\xDD");  // half-width ﾝ
  EXPECT_EQ(IndexToCodeChar(107), "");
  EXPECT_EQ(IndexToCodeChar(-1), "");
  for (int i = 0; i <= 106; ++i) EXPECT_EQ(CodeCharToIndex(IndexToCodeChar(i)[0]), i);
  EXPECT_EQ(CodeCharToIndex('!'), -1);
  EXPECT_EQ(CodeCharToIndex('\xB0'), -1);

  TStringList list;
  list.Add("old");
  HexCodeIndexes(Tags({{"KUT", "Ba!\xB1"}}), "KUT", &list);
  EXPECT_EQ(list.CommaText(), "1,26,62");
  HexCodeIndexes("", "KUT", &list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(PlayFText, StoredLineBreaks)
{
  EXPECT_EQ(DecodeLineBreaks("a|||b"), "a\r\n|b");
  EXPECT_EQ(DecodeLineBreaks("||||"), "\r\n\r\n");
  EXPECT_EQ(EncodeLineBreaks("a\r\nb\nc"), "a||bc");
  EXPECT_EQ(FirstLineOfField("病院||second"), "病院");
}

// ポ (83 7C), 竹 (92 7C) and 表 (95 5C) end in a bar or a backslash byte: a trail byte is never
// half of a stored line break.
TEST(PlayFText, StoredLineBreaksStepOverDoubleByteCharacters)
{
  struct Case {
    const char* stored;
    const char* decoded;
  };
  const Case cases[] = {
      {"ポ||次", "ポ\r\n次"},  // 83 7C 7C 7C 8E 9F
      {"ポ|次", "ポ|次"},        // a lone bar after the trail byte stays
      {"竹||", "竹\r\n"},
      {"ポポ", "ポポ"},
      {"a||竹|||b", "a\r\n竹\r\n|b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DecodeLineBreaks(c.stored), c.decoded);
    EXPECT_EQ(EncodeLineBreaks(c.decoded), c.stored);
  }
  EXPECT_EQ(FirstLineOfField("竹||"), "竹");
  EXPECT_EQ(FirstLineOfField("ポ||次"), "ポ");
}

TEST(PlayFText, CharacterClasses)
{
  EXPECT_FALSE(HasWordLetters("、。！"));  // full-width punctuation, lead byte 0x81
  EXPECT_TRUE(HasWordLetters("病"));
  EXPECT_TRUE(HasWordLetters("、x"));
  EXPECT_FALSE(HasAsciiLetter("ア"));     // 0x83 0x41: the trail byte is an "A"
  EXPECT_TRUE(HasAsciiLetter("アb"));
  // A trail byte in the lead-byte range (ン = 83 93, メ = 83 81, ル = 83 8B) hides no letter.
  EXPECT_TRUE(HasAsciiLetter("ビタミンC"));
  EXPECT_TRUE(HasAsciiLetter("メールA"));
  EXPECT_TRUE(HasAsciiLetter("ルB"));
  EXPECT_TRUE(HasAsciiConsonant("ビタミンC"));
  EXPECT_TRUE(HasAsciiVowel("ペンA"));
  EXPECT_FALSE(HasAsciiVowel("ビタミンC"));
  EXPECT_TRUE(HasAsciiVowel("xyz"));
  EXPECT_FALSE(HasAsciiConsonant("ay"));  // Y is no consonant
  EXPECT_TRUE(HasDoubleByteChar("a病"));
  EXPECT_FALSE(HasDoubleByteChar("\xB1\xB2"));  // half-width katakana are single bytes
  TWordList be = {"is", "are"};
  EXPECT_TRUE(FirstWordIsOneOf("  \"Is it", be));
  EXPECT_FALSE(FirstWordIsOneOf("isn't", be));
  EXPECT_FALSE(FirstWordIsOneOf("", be));
}

TEST(PlayFText, PracticeRange)
{
  int start, length;
  EXPECT_TRUE(GetPracticeRange("SST=5", start, length));
  EXPECT_EQ(start, 5);
  EXPECT_EQ(length, INT_MAX);
  EXPECT_FALSE(GetPracticeRange("SLG=3", start, length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, INT_MAX);
  EXPECT_TRUE(GetPracticeRange("SST=x,SLG=y", start, length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, INT_MAX);

  // Byte offsets into the Shift-JIS text: 病院 is four bytes.
  EXPECT_EQ(PracticeRangeText("病院へ行く", "SST=0,SLG=4"), "病院");
  EXPECT_EQ(PracticeRangeText("病院へ行く", "SST=4,SLG=2"), "   へ");
  EXPECT_EQ(PracticeRangeText("病院へ行く", "SST=6"), "   行く");  // no SLG: to the end, no overflow
  EXPECT_EQ(PracticeRangeText("abc", "SST=7"), "   ");
  EXPECT_EQ(PracticeRangeText("abc", "SLG=1"), "abc");
}

namespace {
// 私は病院に行く: は at bytes 2-3, に at bytes 8-9.
const AnsiString kSentence = "私は病院に行く";
AnsiString ParticleTags(const AnsiString& results, const AnsiString& first = "は,が")
{
  return Tags({{"JOS", "2,2,8,2"}, {"JSL", "\"" + first + "\",\"に,へ\""}, {"JSR", results}});
}
}  // namespace

TEST(PlayFCloze, ParticleBlankTakesUnansweredFirst)
{
  ModalResponder d;
  AnsiString code;
  EXPECT_EQ(MakeParticleBlank(kSentence, "（　）", ParticleTags("o,-"), code), "私は病院（　）行く");
  EXPECT_EQ(code, "B");
  // No unanswered: "w" before "x".
  EXPECT_EQ(MakeParticleBlank(kSentence, "[]", ParticleTags("w,x"), code), "私[]病院に行く");
  EXPECT_EQ(code, "A");
  EXPECT_EQ(MakeParticleBlank(kSentence, "[]", ParticleTags("o,x"), code), "私は病院[]行く");
  EXPECT_TRUE(d.Messages().empty());
}

TEST(PlayFCloze, ParticleBlankOfAnsweredExerciseIsDamaged)
{
  ModalResponder d;
  d.ExpectClick("TMessageForm", "OK");
  AnsiString code = "old";
  EXPECT_EQ(MakeParticleBlank(kSentence, "[]", ParticleTags("o,o"), code), kSentence);
  EXPECT_EQ(code, "");
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], "演習ファイルが壊れています");
  EXPECT_EQ(d.Beeps(), 1);
}

TEST(PlayFCloze, ParticleBlankForNoParticleAndRanges)
{
  ModalResponder d;
  AnsiString code;
  // "φ": nothing to replace, the blank goes in after the position.
  EXPECT_EQ(MakeParticleBlank(kSentence, "[]", ParticleTags("-,o", "φ,は"), code), "私は []病院に行く");
  // Positions count from the range: the same particles inside a longer shared text.
  AnsiString shared = "前文。" + kSentence;  // six bytes before the range
  AnsiString tags = SetCommaTextValue(ParticleTags("o,-"), "SST", "6");
  EXPECT_EQ(MakeParticleBlank(shared, "[]", tags, code), "前文。私は病院[]行く");
}

TEST(PlayFCloze, ParticleBlankDrawsAmongEqualCandidates)
{
  ModalResponder d;
  std::vector<AnsiString> seen;
  SetRandSeed(7);
  for (int i = 0; i < 20; ++i) {
    AnsiString code;
    MakeParticleBlank(kSentence, "[]", ParticleTags("-,-"), code);
    seen.push_back(code);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), "A"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "B"), seen.end());
}

TEST(PlayFCloze, WordBlanks)
{
  AnsiString codes;
  EXPECT_EQ(MakeWordBlanks("Take a. Go on", "___", "KUT=B", false, codes), " Take ___. Go on ");
  EXPECT_EQ(codes, "B");
  EXPECT_EQ(MakeWordBlanks("He said, \"(yes)\" now", "_", "KUT=BCZ", false, codes), " He _, \"(_)\" now ");
  EXPECT_EQ(codes, "BCZ");  // every listed code is returned, also one beyond the words
  EXPECT_EQ(MakeWordBlanks("a , b", "_", "KUT=A", false, codes), " _ , b ");

  // With a range the head and the tail stay; the whole-text flag ignores the range.
  AnsiString tags = Tags({{"SST", "4"}, {"SLG", "9"}, {"KUT", "A"}});
  EXPECT_EQ(MakeWordBlanks("Tom:big dogs run", "_", tags, false, codes), "Tom: _ dogs run");
  EXPECT_EQ(MakeWordBlanks("Tom:big dogs run", "_", tags, true, codes), " _ dogs run ");
  // SST without SLG: the range runs to the end and the tail is empty.
  EXPECT_EQ(MakeWordBlanks("病院:big dogs", "_", "SST=5,KUT=B", false, codes), "病院: big _ ");
}

TEST(PlayFCloze, RandomWordBlank)
{
  SetRandSeed(1);
  AnsiString codes;
  AnsiString r = MakeRandomWordBlank("I like green apples.", "___", "", {""}, codes);
  // Content words only: "I" never, function words never.
  AnsiString sorted = codes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "BCD");
  const char* expected[] = {"", "I ___ green apples.", "I like ___ apples.", "I like green ___."};
  EXPECT_EQ(r, expected[CodeCharToIndex(codes[0])]);

  // A given list picks its own words; KUS narrows to the words still to be asked.
  EXPECT_EQ(MakeRandomWordBlank("Is it in the box?", "_", "", {"in", "on"}, codes), "Is it _ the box?");
  EXPECT_EQ(codes, "C");
  EXPECT_EQ(MakeRandomWordBlank("Is it in the box on top?", "_", "KUS=F", {"in", "on"}, codes),
            "Is it in the box _ top?");
  EXPECT_EQ(MakeRandomWordBlank("Is it in the box?", "_", "", {}, codes), "Is it in the box?");
  EXPECT_EQ(codes, "");
}

TEST(PlayFCloze, RandomWordBlankRebuildsTheSharedText)
{
  AnsiString codes;
  // "Tom: " before the range, the blank after it kept, stored line breaks decoded.
  AnsiString text = "Tom: Hello there. ||Next one.";
  AnsiString tags = Tags({{"SST", "5"}, {"SLG", "13"}});
  EXPECT_EQ(MakeRandomWordBlank(text, "_", tags, {"hello"}, codes), "Tom: _ there. \r\nNext one.");
  // SST without SLG runs to the end of the text.
  EXPECT_EQ(MakeRandomWordBlank("Tom: Hello.", "_", "SST=5", {"hello"}, codes), "Tom: _.");
}

TEST(PlayFModes, ExtensionsAndModes)
{
  EXPECT_EQ(UsingModeOfFile("C:\\r\\a.QVGD"), umGojunDictate);
  EXPECT_EQ(ExtOfUsingMode(umGojunSeeDic), ".qvgd");
  EXPECT_EQ(ExerciseNameOfMode(umGojunSeeDic, "x"), "鑑賞しながら 対戦型：語順整序（ディクテーション）");
  EXPECT_EQ(ExerciseNameOfMode(umFlashCard, "x"), "x");
  EXPECT_EQ(UsingModeOfFile("a.qvc"), umListen);
  EXPECT_EQ(UsingModeOfFile("a.txt"), umNone);
  EXPECT_EQ(UsingModeOfName("UMLISTEN"), umListen);
  EXPECT_EQ(UsingModeOfName(""), umNone);
  EXPECT_TRUE(IsExerciseFileExt(".QVD"));
  ModalResponder d;
  EXPECT_EQ(FileTypeOfExt("C:\\t\\a.QVC"), "AudioCDPlay");
  EXPECT_EQ(FileTypeOfExt("b.qvjj"), "AudioCDDictate");
  EXPECT_TRUE(d.Messages().empty());
  d.ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(FileTypeOfExt("c.TXT"), "UnknownFileType");
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], ".txt: ファイルタイプの登録がありません");
}

TEST(PlayFModes, SetDataFileValue)
{
  TestRoot root;
  ModalResponder d;
  const AnsiString file = "C:\\data.dat";
  TCompressStringList lines;
  lines.Add("A=1");
  lines.Add("B=2");
  ASSERT_EQ(lines.SaveToFile(file), 0);
  EXPECT_TRUE(SetDataFileValue("B", "x", "x", file));  // equal to the default: deleted
  EXPECT_TRUE(SetDataFileValue("C", "x", "x", file));  // missing: inserted first even so
  EXPECT_TRUE(SetDataFileValue("a", "5", "0", file));  // names without regard to case, replaced in place
  EXPECT_FALSE(SetDataFileValue("A", "5", "5", ""));   // no file: nothing
  TCompressStringList back;
  back.LoadFromFile(file);
  EXPECT_EQ(back.Text(), "C=x\r\na=5\r\n");
  EXPECT_EQ(d.Beeps(), 3);
}

// A title that does not decode, or is not there, is never written: the caller hears of it.
TEST(PlayFModes, SetDataFileValueLeavesUnreadableFilesAlone)
{
  TestRoot root;
  std::vector<AnsiString> shown;
  TPlainMessageHook old = SetPlainMessageHook([&](const AnsiString& m) { shown.push_back(m); });
  TCompressStringList title;
  for (int i = 0; i < 12; ++i) title.Add("Line" + std::to_string(i) + "=some value of the title");
  ASSERT_EQ(title.SaveToFile("C:\\good.qvc"), 0);
  const std::string image = ReadHostBytes(root.DriveC() + "/good.qvc");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated.qvc", image.substr(0, image.size() - 8)},
      {"plain.qvc", "SPackCnt=2\r\nVolFileTitle=plain text\r\n"},
      {"magic.qvc", "BDC1" + std::string(200, '\xFF')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string host = root.DriveC() + "/" + c.name;
    WriteHostBytes(host, c.bytes);
    ModalResponder d;
    EXPECT_FALSE(SetDataFileValue("SPackCnt", "3", "1", AnsiString("C:\\") + c.name));
    EXPECT_EQ(ReadHostBytes(host), c.bytes);
    EXPECT_EQ(d.Beeps(), 1);
  }
  EXPECT_TRUE(shown.empty());

  ModalResponder d;
  EXPECT_FALSE(SetDataFileValue("SPackCnt", "3", "1", "C:\\none.qvc"));
  EXPECT_FALSE(HostFileExists(root.DriveC() + "/none.qvc"));
  EXPECT_EQ(shown, std::vector<AnsiString>{"C:\\none.qvc がありません"});
  SetPlainMessageHook(old);
}
