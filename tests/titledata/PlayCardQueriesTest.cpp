#include "PhraseTestUtil.h"

#include "platform/classes/StringList.h"
#include "platform/text/Exceptions.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/UndoPlayCardList.h"

#include <gtest/gtest.h>

namespace {
void AddCard(TPlayCardList& l, const AnsiString& text, const AnsiString& tags, int from = 0, int to = 1000,
             int track = 1)
{
  l.Add(text, "", tags, "", MakePos(track, from), MakePos(track, to), mtfTrackMilliseconds, 3, "", 0);
}
}  // namespace

TEST(PlayCardQueries, TextAroundRanges)
{
  TPlayCardList l;
  AddCard(l, "Tom: Hello.", "SST=5");
  EXPECT_EQ(GetTextBeforeRange(l, 0), "Tom: ");
  EXPECT_EQ(GetTextAfterRange(l, 0), "");

  TPlayCardList w;
  AddCard(w, "Wait!'Run.'", "SST=0,SLG=5");
  AddCard(w, "Wait!'Run.'", "SST=6");
  EXPECT_EQ(GetTextBeforeRange(w, 1), "'");
  EXPECT_EQ(GetTextAfterRange(w, 0), "");
  EXPECT_EQ(GetTextBeforeRange(w, 0), "");
  EXPECT_EQ(GetTextAfterRange(w, 1), "");

  // Before + trimmed range + after reproduces the shared text.
  TPlayCardList s;
  const AnsiString text = "Tom: Hello. Ann: \"Hi.\" Bye";
  AddCard(s, text, "SST=5,SLG=6");
  AddCard(s, text, "SST=18,SLG=3");
  AddCard(s, text, "SST=23");
  AnsiString whole;
  for (int i = 0; i < 3; ++i)
    whole += GetTextBeforeRange(s, i) + TrimBlanks(s.GetRangeText(i)) + GetTextAfterRange(s, i);
  EXPECT_EQ(whole, text);
  EXPECT_EQ(GetTextAfterRange(s, 0), " Ann: ");
  EXPECT_EQ(GetTextBeforeRange(s, 1), "\"");

  TPlayCardList none;
  AddCard(none, "plain", "");
  EXPECT_EQ(GetTextBeforeRange(none, 0), "");
  EXPECT_EQ(GetTextAfterRange(none, 0), "");
}

TEST(PlayCardQueries, Speakers)
{
  TPlayCardList l;
  const AnsiString text = "Tom: Hello. Ann: Hi.";
  AddCard(l, text, "SST=5,SLG=6");
  AddCard(l, text, "SST=17,SLG=3");
  AddCard(l, "10:30 start", "");
  AddCard(l, "and more", "");
  {
    ModalResponder d;
    d.ExpectClick("TMessageDlgRadioButtons", "btOK");  // strip the names: ranges are never stripped
    EXPECT_TRUE(ExtractSpeakers(l, {0, 1, 2, 3}, false));
    ASSERT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(d.Messages()[0], "以下の話者名を登録します\r\n\r\nAnn\r\nTom\r\n\r\n\r\nよろしいか？");
  }
  EXPECT_EQ(l.Item(0).DataText, "SST=5,SLG=6,TAG=Tom");
  EXPECT_EQ(l.Item(1).DataText, "SST=17,SLG=3,TAG=Ann");
  EXPECT_EQ(l.Item(0).MainText, text);
  // No speaker of its own: the nearest earlier one.
  EXPECT_EQ(l.Item(2).DataText, "TAG=Ann");
  EXPECT_EQ(l.Item(3).DataText, "TAG=Ann");
  EXPECT_TRUE(TagHasValue(l, 1, "ann", "TAG"));
}

// The previous phrase's range counts only when it lies in the same main text; the first phrase
// of the next text looks from that text's start.
TEST(PlayCardQueries, SpeakersOfTwoSharedTexts)
{
  struct Phrase {
    const char* text;
    const char* tags;
    const char* speaker;
  };
  const std::vector<std::vector<Phrase>> cases = {
      // The first text's last range ends past Bob's range start in the second text.
      {{"Tom: Hello. Ann: Hi.", "SST=5,SLG=6", "Tom"},
       {"Tom: Hello. Ann: Hi.", "SST=17", "Ann"},
       {"Bob: Yes. Sue: No.", "SST=5,SLG=4", "Bob"},
       {"Bob: Yes. Sue: No.", "SST=15", "Sue"}},
      // It ends inside the second text's "Bob: ", which would lose the name's first bytes.
      {{"T: ab", "SST=3,SLG=1", "T"}, {"Bob: Yes.", "SST=5", "Bob"}},
  };
  for (const auto& phrases : cases) {
    SCOPED_TRACE(phrases.back().text);
    TPlayCardList l;
    std::vector<int> all;
    for (const Phrase& p : phrases) {
      all.push_back(l.GetCount());
      AddCard(l, p.text, p.tags);
    }
    EXPECT_TRUE(ExtractSpeakers(l, all, true));
    for (int i : all)
      EXPECT_EQ(GetCommaTextValue(l.Item(i).DataText, "TAG"), phrases[i].speaker) << i;
  }
}

TEST(PlayCardQueries, SpeakersStrippedFromWholeTexts)
{
  TUndoPlayCardList l;
  AddCard(l, "Tom: Hello.", "");
  AddCard(l, "Ann:", "");
  AddCard(l, "x", "");
  l.SetUndoActive(true);
  l.ClearUndo();
  {
    ModalResponder d;
    d.ExpectClick("TMessageForm", "No");  // declines the gap question
    EXPECT_FALSE(ExtractSpeakers(l, {0, 2}, false));
    EXPECT_EQ(l.UndoCount(), 0);
  }
  {
    ModalResponder cancel;
    cancel.ExpectClick("TMessageDlgRadioButtons", "btCancel");
    EXPECT_FALSE(ExtractSpeakers(l, {0}, false));
    EXPECT_EQ(l.UndoCount(), 0);
  }
  EXPECT_TRUE(ExtractAllSpeakers(l));
  EXPECT_EQ(l.Item(0).MainText, "Hello.");
  EXPECT_EQ(l.Item(1).MainText, "");
  EXPECT_EQ(l.Item(2).DataText, "TAG=Ann");
  EXPECT_GT(l.UndoCount(), 0);  // every change went through the recording setters
  ModalResponder d;
  d.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(ExtractSpeakers(l, {}, false));
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], "話者名がありません\r\n\r\n話者名は項目の先頭部に書き込まれ、：（コロン）で区切られた文字列です");
  EXPECT_FALSE(ExtractSpeakers(l, {}, true));
  EXPECT_EQ(d.Messages().size(), 1u);
}

TEST(PlayCardQueries, MergeShortCards)
{
  TPlayCardList l;
  AddCard(l, "a", "", 0, 10);
  AddCard(l, "b", "", 10, 13);
  AddCard(l, "c", "", 13, 21);
  MergeShortCards(l, 5);
  ASSERT_EQ(l.GetCount(), 2);
  EXPECT_EQ(l.GetDuration(0), 10);
  EXPECT_EQ(l.GetDuration(1), 11);

  TPlayCardList two;
  AddCard(two, "a", "", 0, 2);
  AddCard(two, "b", "", 2, 20);
  AddCard(two, "c", "", 20, 22);
  MergeShortCards(two, 5);  // first with its successor, last with its predecessor
  ASSERT_EQ(two.GetCount(), 1);
  EXPECT_EQ(two.GetDuration(0), 22);

  TPlayCardList one;
  AddCard(one, "a", "", 0, 1);
  MergeShortCards(one, 5);
  EXPECT_EQ(one.GetCount(), 1);
}

namespace {
class Media : public TPlayCardMedia {
public:
  std::uint8_t MediaTimeFormat(int) const override { return mtfTrackMilliseconds; }
  AnsiString MediaFile(int index) const override { return index == 1 ? "C:\\v\\clip.mpg" : "C:\\a\\s.wav"; }
};
}  // namespace

TEST(PlayCardQueries, Queries)
{
  TestRoot root;
  TPlayCardList l;
  AddCard(l, "  ", Tags({{"TAG", "Tom,ann"}, {"EES", "note"}}));
  AddCard(l, "text", Tags({{"TAG", "Ann,Bob"}, {"CAN", ""}, {"TACK", "x"}}));
  l.SetPicture(1, "p.bmp");
  l.SetObject(1, 42);
  EXPECT_FALSE(HasRanges(l));
  EXPECT_TRUE(HasPictures(l));
  EXPECT_EQ(CountMainTexts(l), 1);
  EXPECT_EQ(CountPictures(l), 1);
  EXPECT_EQ(CountEESCards(l), 1);
  EXPECT_EQ(CountTAGCards(l), 2);
  EXPECT_EQ(CountTACKCards(l), 1);
  EXPECT_EQ(IndexOfObject(l, 42), 1);
  EXPECT_EQ(IndexOfObject(l, 7), -1);
  TStringList names;
  CollectTagValues(l, &names, "TAG");
  EXPECT_EQ(names.CommaText(), "Tom,ann,Bob");
  AddTagValue(l, 0, "TOM", "TAG");  // already there, whatever the case
  EXPECT_EQ(GetCommaTextValue(l.Item(0).DataText, "TAG"), "Tom,ann");
  AddTagValue(l, 0, "Eve", "TAG");
  EXPECT_EQ(GetCommaTextValue(l.Item(0).DataText, "TAG"), "Tom,ann,Eve");

  Media media;
  EXPECT_FALSE(HasVideo(l, &media));
  l.SetStartPos(1, MakePos(2, 0));
  EXPECT_TRUE(HasVideo(l, &media));
  EXPECT_FALSE(HasVideo(l, nullptr));

  // Words of the range per minute of its duration.
  l.SetMainText(1, "one two three four 病院です");
  EXPECT_EQ(CardWordsPerMinute(l, 1), 5 * 60000 / 1000);
  l.SetEndPos(1, MakePos(2, 0));
  EXPECT_EQ(CardWordsPerMinute(l, 1), 0);
  EXPECT_THROW(CardWordsPerMinute(l, 2), EStringListError);
}

// Ten words over four seconds are 150 a minute whatever units the title counts its positions in.
TEST(PlayCardQueries, WordsPerMinuteCountMillisecondsInEveryTimeFormat)
{
  const AnsiString text = "one two three four five six seven eight nine ten";
  const struct {
    const char* name;
    std::uint8_t format;
    int start, end;
  } cases[] = {
      {"milliseconds", mtfTrackMilliseconds, MakePos(1, 0), MakePos(1, 4000)},
      // Track 1, 0:04:00 on the disc: four seconds of 75 frames.
      {"TMSF", mtfTMSF, 1, 1 | (4 << 16)},
      // 56 video frames at the fixed 14 a second.
      {"frames", mtfFrames, MakePos(1, 0), MakePos(1, 56)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPlayCardList l;
    l.Add(text, "", "", "", c.start, c.end, c.format, c.format == mtfTMSF ? 1 : 3, "", 0);
    EXPECT_EQ(CardWordsPerMinute(l, 0), 150);
  }
}
