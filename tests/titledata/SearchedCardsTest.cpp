/*
 * Checks the list of search hits, from one hit as a line of text up to whole files. HitToLine and
 * LineToHit convert single hits; the list's text and file methods apply the same format to many
 * lines. The location shown for a hit is put together from its data file's folder, the name stored
 * in its title file and its card index. Tests that touch files need a TestRoot alive for their
 * whole length.
 */
#include "titledata/title/SearchedCards.h"

#include "TitleTestUtil.h"
#include "platform/text/SysUtils.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TSearchedCardItem Hit(int index)
{
  TSearchedCardItem h;
  h.CardLine = "1,0,0,0,1,0,1,0,\"Good morning\",,,";
  h.SearchWords = "good";
  h.Caption = "Good morning";
  h.VolSerialNum = "12AB-34CD";
  h.DataFile = "C:\\Orva\\vcd\\Disc1\\Sub\\vcd.ini";
  h.MediaFile = "C:\\media\\a.mp3";
  h.TitleFile = "C:\\Orva\\titles\\a.qvc";
  h.MediaType = 3;
  h.SearchFlags = sfWord | sfCase;
  // Fourteen frames a second give a fraction with no exact decimal form, which makes the round
  // trip through text a real test of precision.
  h.MillPerFrame = 1000.0f / 14;
  h.CardIndex = index;
  return h;
}

}  // namespace

TEST(SearchHits, HitLineRoundTrip)
{
  const AnsiString line = HitToLine(Hit(3));
  // The card line holds commas and quotes, so it is quoted with its inner quotes doubled; the
  // caption is quoted for its blank.
  EXPECT_EQ(line, "\"1,0,0,0,1,0,1,0,\"\"Good morning\"\",,,\",good,\"Good morning\",12AB-34CD,"
                  "C:\\Orva\\vcd\\Disc1\\Sub\\vcd.ini,C:\\media\\a.mp3,C:\\Orva\\titles\\a.qvc,3,WC,"
                  + FloatToStr(static_cast<double>(1000.0f / 14)) + ",3");
  TSearchedCardItem back;
  ASSERT_TRUE(LineToHit(line, back));
  EXPECT_EQ(back.CardLine, Hit(3).CardLine);
  EXPECT_EQ(back.SearchFlags, sfWord | sfCase);
  EXPECT_EQ(back.MillPerFrame, 1000.0f / 14);
  EXPECT_EQ(back.CardIndex, 3);

  // Unknown letters are skipped and lower case does not count, so xCyW gives both flags and c
  // gives none.
  EXPECT_EQ(TextToSearchFlags("xCyW"), sfWord | sfCase);
  EXPECT_EQ(TextToSearchFlags("c"), 0);
  EXPECT_EQ(SearchFlagsToText(sfCase), "C");

  TSearchedCardItem h = Hit(1);
  ASSERT_TRUE(LineToHit("a,b,c,d,e,f,g,1,,,\"\"", h));  // a trailing comma makes no field
  // An empty frame length becomes 1000 and an empty index 0, replacing the values h had before.
  EXPECT_EQ(h.MillPerFrame, 1000.0f);
  EXPECT_EQ(h.CardIndex, 0);
  h = Hit(7);
  EXPECT_FALSE(LineToHit("a,b,c,d,e,f,g,x,W,2,1", h));  // media type is no number
  EXPECT_FALSE(LineToHit("a,b,c,d,e,f,g,1,W,2", h));    // ten fields
  // A refused line leaves the target as it was, so the index is still the 7 set before both
  // failures.
  EXPECT_EQ(h.CardIndex, 7);
}

TEST(SearchHits, TextSkipsBlankAndForeignLines)
{
  TSearchedCards cards;
  // Of four lines two are kept: the blank one is passed over, and the third has ten fields where
  // eleven are needed.
  cards.SetText(HitToLine(Hit(0)) + "\r\n   \r\na,b,c,d,e,f,g,1,W,2\r\n" + HitToLine(Hit(2)) + "\r\n");
  ASSERT_EQ(cards.Count(), 2);
  EXPECT_EQ(cards.GetCardIndex(1), 2);
  EXPECT_EQ(cards.Items(2), nullptr);
  EXPECT_EQ(cards.GetCaption(5), "");
  cards.AppendText(HitToLine(Hit(4)));
  EXPECT_EQ(cards.Count(), 3);
  EXPECT_EQ(cards.GetText(), HitToLine(Hit(0)) + "\r\n" + HitToLine(Hit(2)) + "\r\n" + HitToLine(Hit(4)) + "\r\n");
  TSearchedCards copy;
  copy.AddItem(Hit(9));
  copy.AssignCards(cards);
  EXPECT_EQ(copy.GetText(), cards.GetText());
  cards.SetCaption(0, "new");
  EXPECT_EQ(cards.GetCaption(0), "new");
  EXPECT_EQ(copy.GetCaption(0), "Good morning");
}

TEST(SearchHits, FilesAndTheHitLocation)
{
  TestRoot root;
  WriteTitleLines("C:\\Orva\\titles\\a.qvc", {"VolFileTitle=レッスン", "VolSerialNum=1"});
  TSearchedCards cards;
  cards.AddItem(Hit(3));
  // The part up to the vcd folder is dropped, and the card index 3 is shown counting from one.
  EXPECT_EQ(cards.GetHitLocation(0), "Disc1/Sub/レッスン(4)");
  EXPECT_EQ(cards.GetHitLocation(1), "");
  TSearchedCardItem h = Hit(0);
  h.DataFile = "C:\\data\\x\\d.ini";
  h.TitleFile = "C:\\none.qvc";
  cards.AddItem(h);
  // Outside that folder just the drive is cut off. The title file does not exist, so its name is
  // left blank.
  EXPECT_EQ(cards.GetHitLocation(1), "data/x/(1)");

  cards.SaveToFile("C:\\Orva\\PlayFind.qvs");
  EXPECT_EQ(cards.FileName(), "C:\\Orva\\PlayFind.qvs");
  TSearchedCards back;
  back.LoadFromFile("C:\\Orva\\PlayFind.qvs");
  EXPECT_EQ(back.GetText(), cards.GetText());
  back.LoadFromFile("C:\\Orva\\missing.qvs");
  // A missing file changes neither the hits nor the remembered name.
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.FileName(), "C:\\Orva\\PlayFind.qvs");
}

// A list that did not decode loads empty; the hits the user then saves under its name replace it
// (so they are not lost without a word), and they read back.
TEST(SearchHits, HitsSavedOverAListThatDidNotDecode)
{
  TestRoot root;
  const char image[] = "BDC1\x10\x00\x00\x00 cut short";
  // The array holds zero bytes, so the length is given explicitly, less one for the closing null.
  // The blank after the last \x00 also ends that escape; a c in its place would be read as a hex
  // digit.
  const std::string damaged(image, sizeof image - 1);
  WriteHostBytes(root.DriveC() + "/find.qvs", damaged);
  TSearchedCards cards;
  cards.AddItem(Hit(0));
  cards.LoadFromFile("C:\\find.qvs");
  EXPECT_EQ(cards.Count(), 0);
  EXPECT_EQ(cards.FileName(), "C:\\find.qvs");
  cards.AddItem(Hit(1));
  cards.AddItem(Hit(2));
  cards.SaveToFile("C:\\find.qvs");
  TSearchedCards back;
  back.LoadFromFile("C:\\find.qvs");
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetText(), cards.GetText());
  EXPECT_EQ(back.GetCardIndex(1), 2);
  EXPECT_EQ(ReadVolFileTitle("C:\\find.qvs"), "");
}
