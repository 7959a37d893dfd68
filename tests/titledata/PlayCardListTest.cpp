/*
 * Checks how a list of timed phrases grows, orders and edits its entries, and how a phrase is
 * written to a comma-separated line and read back. The list tests fill a list through AddMs and,
 * where notifications matter, count them with EventLog. The line tests pass a card through
 * CardToLine and LineToCard once per time format, since the format decides how the four numbers of
 * a position are read. ParseCardLine gets no format from its caller, so FakeMedia supplies one by
 * track.
 */
#include "PhraseTestUtil.h"

#include "platform/text/Exceptions.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardMedia.h"

#include <gtest/gtest.h>

namespace {
// Counts start at construction, so entries added earlier are not included. The handlers capture
// this, so the log must stay alive and unmoved while the list can still fire events.
struct EventLog {
  explicit EventLog(TPlayCardList& l)
  {
    l.OnChanging = [this](TObject*) { ++changing; };
    l.OnChange = [this](TObject*) { ++changed; };
  }
  int changing = 0;
  int changed = 0;
};

int AddMs(TPlayCardList& l, const AnsiString& text, int track, int from, int to)
{
  return l.Add(text, "", "", "", MakePos(track, from), MakePos(track, to), mtfTrackMilliseconds, 3, "", 0);
}
}  // namespace

TEST(PlayCardList, GrowthRule)
{
  TPlayCardList l;
  std::vector<int> capacities;
  // The 77th entry is needed to overflow 76 and show the last step: room grows by 4 up to 12, then
  // by 16 up to 76, then by a quarter (76 + 19 = 95).
  for (int i = 0; i < 77; ++i) {
    AddMs(l, "x", 1, i, i + 1);
    if (capacities.empty() || capacities.back() != l.GetCapacity()) capacities.push_back(l.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}));
  l.Clear();
  EXPECT_EQ(l.GetCapacity(), 0);
}

TEST(PlayCardList, InsertAtCountIsInsertionAndExchange)
{
  TPlayCardList l;
  AddMs(l, "a", 1, 0, 1);
  AddMs(l, "b", 1, 1, 2);
  AddMs(l, "c", 1, 2, 3);
  EventLog log(l);
  // An index equal to the count is accepted and appends. It raises two pairs of events, one for
  // the insertion and one for the exchange.
  l.Insert(3, "new", "", "", "", 0, 0, 0, 0, "", 0);
  EXPECT_EQ(l.Item(3).MainText, "new");
  EXPECT_EQ(l.Item(2).MainText, "c");
  EXPECT_EQ(log.changing, 2);
  EXPECT_EQ(log.changed, 2);
  try {
    l.Insert(5, "bad", "", "", "", 0, 0, 0, 0, "", 0);
    FAIL();
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (5)");
  }
  EXPECT_EQ(l.GetCount(), 4);
  EXPECT_THROW(l.SetMainText(-1, "x"), EStringListError);
  // Index 4 equals the count here: valid for Insert, out of range for Exchange.
  EXPECT_THROW(l.Exchange(0, 4), EStringListError);
}

TEST(PlayCardList, EventsAndUpdates)
{
  TPlayCardList l;
  EventLog log(l);
  l.Clear();  // empty: no events
  EXPECT_EQ(log.changing + log.changed, 0);
  l.BeginUpdate();
  AddMs(l, "a", 1, 0, 1);
  AddMs(l, "b", 1, 0, 1);
  l.SetSubText(0, "s");
  EXPECT_EQ(log.changing, 1);  // once at the start of the update
  EXPECT_EQ(log.changed, 0);
  l.EndUpdate();
  EXPECT_EQ(log.changed, 1);
}

TEST(PlayCardList, PutKeepsMediaFields)
{
  TPlayCardList l;
  l.Add("a", "", "", "", 0, 0, 2, 1, "C:\\m.wav", 0);
  TPlayCardItem c = Card("b", "X=1", "s", "p.bmp");
  c.MediaType = 3;
  c.MediaFile = "other";
  c.Object = 9;
  l.Put(0, c);
  TPlayCardItem r = l.Item(0);
  EXPECT_EQ(r.MainText, "b");
  EXPECT_EQ(r.Object, 9);
  // The time format is not among the kept fields: the 2 given to Add is gone, while media type 1
  // and its file survive.
  EXPECT_EQ(r.TimeFormat, 0);
  EXPECT_EQ(r.MediaType, 1);
  EXPECT_EQ(r.MediaFile, "C:\\m.wav");
}

TEST(PlayCardList, SortAndPositions)
{
  TPlayCardList l;
  AddMs(l, "c", 2, 500, 900);
  AddMs(l, "b", 1, 3000, 3500);
  AddMs(l, "a", 1, 200, 300);
  AddMs(l, "d", 2, 100, 200);
  l.Sort();
  AnsiString order;
  for (int i = 0; i < l.GetCount(); ++i) order += l.Item(i).MainText;
  // Track decides first, then the start within it: 1/200, 1/3000, 2/100, 2/500.
  EXPECT_EQ(order, "abdc");
  // With the sorted flag set, Sort leaves the order alone, so the exchanged "b" stays first.
  l.SetSorted(true);
  l.Exchange(0, 1);
  l.Sort();
  EXPECT_EQ(l.Item(0).MainText, "b");

  l.SetStartPos(0, MakePos(2, 3725250));
  // 3725250 ms is 62 min 5 s 250 ms; minutes run past 59 instead of becoming hours.
  EXPECT_EQ(l.GetStartPosText(0), "02 62:05:250");
  EXPECT_EQ(l.GetDuration(1), 100);
  // Changing the format converts nothing: the stored 200 is now read as frame 200.
  l.SetTimeFormat(1, mtfFrames);
  EXPECT_EQ(l.GetStartPosText(1), "01 000200");
  l.SetTimeFormat(1, mtfTMSF);
  l.SetStartPos(1, MakeTmsf(3, 1, 2, 3));
  EXPECT_EQ(l.GetStartPosText(1), "03 01:02:03");
  // Disc time counts 75 frames a second: 1 min is 4500, 2 s are 150, plus 3.
  EXPECT_EQ(l.GetStartValue(1), 4500 + 150 + 3);
}

TEST(PlayCardLine, WriteAndRead)
{
  TPlayCardItem c = Card("two words", Tags({{"SST", "0"}, {"TAG", "Tom,Ann"}}), "訳文", "p.bmp");
  c.TimeFormat = mtfTrackMilliseconds;
  c.StartPos = MakePos(2, 75250);
  c.EndPos = MakePos(2, 80000);
  c.Object = 5;
  AnsiString line = CardToLine(c);
  // Each position takes four fields: 75250 ms on track 2 becomes 2,1,15,250.
  EXPECT_EQ(line, "2,1,15,250,2,1,20,0,\"two words\",訳文,p.bmp,\"SST=0,\"\"TAG=Tom,Ann\"\"\"");
  TPlayCardItem r;
  LineToCard(line, mtfTrackMilliseconds, r);
  EXPECT_EQ(r.MainText, c.MainText);
  EXPECT_EQ(r.SubText, c.SubText);
  EXPECT_EQ(r.DataText, c.DataText);
  EXPECT_EQ(r.Picture, c.Picture);
  EXPECT_EQ(r.StartPos, c.StartPos);
  EXPECT_EQ(r.EndPos, c.EndPos);
  // The object number has no field in the line, so the 5 is lost.
  EXPECT_EQ(r.Object, 0);
  EXPECT_EQ(r.MediaType, 3);

  c.TimeFormat = mtfFrames;
  c.StartPos = MakePos(1, 1234);
  c.EndPos = MakePos(1, 99999);
  // Frames go whole into the fourth field, with minutes and seconds 0; the 20 characters stop
  // inside 99999.
  EXPECT_EQ(CardToLine(c).substr(0, 20), "1,0,0,1234,1,0,0,999");
  LineToCard(CardToLine(c), mtfFrames, r);
  EXPECT_EQ(r.EndPos, c.EndPos);
  EXPECT_EQ(r.TimeFormat, mtfFrames);

  c.TimeFormat = mtfTMSF;
  c.StartPos = MakeTmsf(4, 3, 2, 1);
  EXPECT_EQ(CardToLine(c).substr(0, 8), "4,3,2,1,");
  LineToCard(CardToLine(c), mtfTMSF, r);
  EXPECT_EQ(r.StartPos, c.StartPos);
  EXPECT_EQ(r.MediaType, 1);

  // Short lines are padded; fields that are no numbers count as track 1 and 0.
  LineToCard("x,5", mtfTrackMilliseconds, r);
  // The 5 stands in the minutes field, hence 300000 ms.
  EXPECT_EQ(r.StartPos, MakePos(1, 5 * 60000));
  EXPECT_EQ(r.MainText, "");
  // Untimed titles keep zero positions and the time format 0.
  c.TimeFormat = mtfNone;
  c.StartPos = c.EndPos = 0;
  LineToCard(CardToLine(c), mtfNone, r);
  EXPECT_EQ(r.StartPos, 0);
  EXPECT_EQ(r.TimeFormat, mtfNone);
}

namespace {
class FakeMedia : public TPlayCardMedia {
public:
  std::uint8_t MediaTimeFormat(int index) const override { return index == 1 ? mtfFrames : mtfTrackMilliseconds; }
  AnsiString MediaFile(int index) const override { return index == 1 ? "C:\\v.mpg" : ""; }
};
}  // namespace

TEST(PlayCardLine, ParseTakesTheFormatOfTheTrack)
{
  FakeMedia media;
  TPlayCardItem r;
  // Track 2 asks the media for index 1, the one FakeMedia reports in frames.
  ParseCardLine("2,0,0,70,2,0,0,140,text", &media, r);
  EXPECT_EQ(r.TimeFormat, mtfFrames);
  EXPECT_EQ(PosFrames(r.EndPos), 140);
  // Without media the format falls back to track milliseconds.
  ParseCardLine("2,0,1,0,2,0,2,0,text", nullptr, r);
  EXPECT_EQ(r.TimeFormat, mtfTrackMilliseconds);
  ParseCardLine("0,0,1,0,0,0,2,0,text", &media, r);
  EXPECT_EQ(r.TimeFormat, mtfTrackMilliseconds);
}
