// The poster image record: the bytes written, the five versions read with their defaults, the
// sound part and the background line, transposed pictures stored untransposed, and damaged or
// hostile records refused within bounded memory and time.
#include "PosterTestKit.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/classes/Streams.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Exceptions.h"
#include "platform/text/ReadLimits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalHook.h"
#include "support/ModalResponder.h"
#include "support/Mutations.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Int(std::int32_t v)
{
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Text(const std::string& s)
{
  return Int(static_cast<std::int32_t>(s.size())) + s;
}
std::string Byte(int v)
{
  return std::string(1, static_cast<char>(v));
}

// A 4 x 3 picture as the bitmap class writes it: green with a white bottom row, so that only the
// bottom-right corner shares the bottom-left colour when asked.
std::string PictureBytes(bool sharedCorner)
{
  TBitmap b;
  PaintPicture(b, 4, 3, clGreen);
  static_cast<std::uint32_t*>(b.ScanLine(2))[0] = ColorToPixel(clWhite) | 0xFF000000u;
  if (sharedCorner)
    static_cast<std::uint32_t*>(b.ScanLine(2))[3] = ColorToPixel(clWhite) | 0xFF000000u;
  return b.SaveToBytes();
}

const char* const kStamps[] = {"N080724160727", "N090223163427", "N090305214356", "n20091021140318",
                               "n20091129151222"};

// A record of the version (1-5) with fields of its version only, then the sound part.
std::string Record(int version, bool sharedCorner = true)
{
  std::string r = Text("orvaRI") + Text(kStamps[version - 1]);
  r += Int(120) + Int(80) + Int(-150) + Int(50) + Int(33) + Text("a||b") +
       Text(PictureBytes(sharedCorner));
  if (version >= 2)
    r += Int(7) + Int(-3) + Byte(1);
  if (version >= 3)
    r += Int(11) + Int(-5) + Byte(1);
  if (version >= 4)
    r += Text("C:\\pics\\cat.bmp") + Byte(0);
  if (version >= 5)
    r += Text("ＭＳ 明朝") + Int(128) + Byte(3) + Int(0x0000FF) + Byte(1);
  r += Text("C:\\snd\\cat.wav") + Int(1500) + Int(0) + Text("C:\\doc\\cat.txt") + Text("BGI=T\r\n");
  return r;
}

class ImageRecord : public ::testing::Test {
protected:
  std::unique_ptr<TForm> form;
  void SetUp() override
  {
    EnsureUiApplication();
    form.reset(new TForm(nullptr));
  }
  TSoundRotateImage* Make() { return new TSoundRotateImage(form.get()); }
  static bool Load(TRotateImage* i, const std::string& bytes)
  {
    TMemoryStream s;
    s.SetBytes(bytes);
    s.SetPosition(s.Size());  // reading starts at 0 whatever the position
    return i->LoadFromStream(&s);
  }
  static std::string Save(TRotateImage* i)
  {
    TMemoryStream s;
    i->SaveToStream(&s);
    return s.Bytes();
  }
};

TEST_F(ImageRecord, AWrittenRecordStartsWithItsMagicAndTheNewestStampAndHoldsEveryField)
{
  TSoundRotateImage* i = Make();
  PaintPicture(*i->BmpSrc(), 4, 3, clGreen);
  ASSERT_TRUE(i->SetTransform(-150, 50, 33, 7, -3, 11, -5, false));
  i->CenterX = 120;
  i->CenterY = 80;
  i->SetCaption("a||b");
  i->SetFreeze(true);
  i->SourceFile = "C:\\pics\\cat.bmp";
  i->SetFontName("ＭＳ 明朝");
  i->SetCharSet(128);
  i->SetFontStyle(3);
  i->SetFontColor(0x0000FF);
  i->SetImageStyle(risText);
  i->SoundFile = "C:\\snd\\cat.wav";
  i->SoundStart = 1500;
  i->LinkAppliFile = "C:\\doc\\cat.txt";
  i->SetIsBackground(true);
  const std::string bytes = Save(i);
  EXPECT_EQ(std::string("\x06\x00\x00\x00orvaRI\x0F\x00\x00\x00n20091129151222", 29),
            bytes.substr(0, 29));
  std::string expected = Text("orvaRI") + Text("n20091129151222") + Int(120) + Int(80) + Int(-150) +
                         Int(50) + Int(33) + Text("a||b") + Text(i->BmpSrc()->SaveToBytes()) +
                         Int(7) + Int(-3) + Byte(1) + Int(11) + Int(-5) + Byte(0) +
                         Text("C:\\pics\\cat.bmp") + Byte(0) + Text("ＭＳ 明朝") + Int(128) +
                         Byte(3) + Int(0x0000FF) + Byte(1) + Text("C:\\snd\\cat.wav") + Int(1500) +
                         Int(0) + Text("C:\\doc\\cat.txt") + Text("BGI=T\r\n");
  EXPECT_EQ(expected, bytes);
  // Not a background: an empty extras field.
  i->SetIsBackground(false);
  EXPECT_EQ(Int(0), Save(i).substr(Save(i).size() - 4));
  // And it reads back as written.
  TSoundRotateImage* back = Make();
  ASSERT_TRUE(Load(back, bytes));
  EXPECT_EQ(expected, Save(back).substr(0, expected.size() - 11) + Text("BGI=T\r\n"));
  EXPECT_TRUE(back->IsBackground());
  EXPECT_EQ(risText, back->ImageStyle());
  EXPECT_TRUE(back->Freeze());
}

TEST_F(ImageRecord, EveryVersionReadsWithTheDefaultsOfWhatItLacks)
{
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    TSoundRotateImage* i = Make();
    i->SetFreeze(true);
    i->SetFontStyle(2);
    ASSERT_TRUE(Load(i, Record(v)));
    EXPECT_EQ(120, i->CenterX);
    EXPECT_EQ(-150, i->ScaleX);
    EXPECT_EQ(33, i->Angle);
    EXPECT_EQ("a||b", i->Caption());
    EXPECT_EQ(4, i->BmpSrc()->Width());
    EXPECT_EQ(v >= 2 ? 7 : 0, i->SkewX);
    EXPECT_EQ(v >= 2, i->Freeze());
    EXPECT_EQ(crHandPoint, i->Cursor());  // the stored flag leaves the cursor alone
    EXPECT_EQ(v >= 3 ? -5 : 0, i->TaperY);
    EXPECT_EQ(v >= 3, i->Transposed);
    EXPECT_EQ(v >= 4 ? "C:\\pics\\cat.bmp" : "", i->SourceFile);
    // Before version 4 the corners decide; from it the stored flag (false here).
    EXPECT_EQ(v < 4, i->BmpSrc()->Transparent());
    EXPECT_EQ(v >= 5 ? "ＭＳ 明朝" : "ＭＳ ゴシック", i->FontName());
    EXPECT_EQ(v >= 5 ? 3 : 2, i->FontStyle());  // the style keeps its value
    EXPECT_EQ(v >= 5 ? risText : risNone, i->ImageStyle());
    EXPECT_EQ("C:\\snd\\cat.wav", i->SoundFile);
    EXPECT_EQ("C:\\doc\\cat.txt", i->LinkAppliFile);
    EXPECT_TRUE(i->IsBackground());
  }
  // A version-1 picture whose bottom-left colour is in no other corner is opaque.
  TSoundRotateImage* i = Make();
  ASSERT_TRUE(Load(i, Record(1, false)));
  EXPECT_FALSE(i->BmpSrc()->Transparent());
}

TEST_F(ImageRecord, ACentreFarOffEveryScreenReadsAsTheFarthestOne)
{
  const std::string head = Text("orvaRI") + Text(kStamps[4]);
  const std::string rest = Record(5).substr(head.size() + 8);
  const struct {
    std::int32_t x, y, wantX, wantY;
  } cases[] = {{INT32_MIN, INT32_MAX, -kMaxCoordinate, kMaxCoordinate},
               {kMaxCoordinate + 1, -kMaxCoordinate - 1, kMaxCoordinate, -kMaxCoordinate},
               {-kMaxCoordinate, kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate},
               {-3, 5, -3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    TSoundRotateImage* i = Make();
    ASSERT_TRUE(Load(i, head + Int(c.x) + Int(c.y) + rest));
    EXPECT_EQ(c.wantX, i->CenterX);
    EXPECT_EQ(c.wantY, i->CenterY);
    EXPECT_EQ("a||b", i->Caption());
  }
}

TEST_F(ImageRecord, TheBackgroundLineMustSayT)
{
  for (const char* extras : {"BGI=F\r\n", "BGI=t\r\n", "X=T\r\n"}) {
    std::string r = Record(5);
    r = r.substr(0, r.size() - 11) + Text(extras);
    TSoundRotateImage* i = Make();
    i->SetIsBackground(true);
    ASSERT_TRUE(Load(i, r));
    EXPECT_FALSE(i->IsBackground()) << extras;
  }
  // Empty extras leave the flag as it was.
  std::string r = Record(5);
  r = r.substr(0, r.size() - 11) + Int(0);
  TSoundRotateImage* i = Make();
  i->SetIsBackground(true);
  ASSERT_TRUE(Load(i, r));
  EXPECT_TRUE(i->IsBackground());
}

TEST_F(ImageRecord, ATransposedImageIsStoredUntransposedAndSavesTheSameBytesTwice)
{
  TSoundRotateImage* i = Make();
  PaintPicture(*i->BmpSrc(), 5, 3, clWhite, TRect(0, 0, 5, 1), clRed);
  const std::string stored = i->BmpSrc()->SaveToBytes();
  ASSERT_TRUE(i->SetTransform(100, 100, 0, 0, 0, 0, 0, true));
  const std::string shown = PixelBytes(*i->Picture()->Bitmap());
  const std::string first = Save(i);
  const std::string second = Save(i);
  EXPECT_EQ(first, second);
  EXPECT_NE(std::string::npos, first.find(stored));
  EXPECT_EQ(3, i->BmpSrc()->Width());
  EXPECT_EQ(shown, PixelBytes(*i->Picture()->Bitmap()));
  // Read back and rendered with its flag, it shows as saved.
  TSoundRotateImage* back = Make();
  ASSERT_TRUE(Load(back, first));
  ASSERT_TRUE(back->Transposed);
  back->Transposed = false;
  ASSERT_TRUE(back->SetTransform(100, 100, 0, 0, 0, 0, 0, true));
  EXPECT_EQ(shown, PixelBytes(*back->Picture()->Bitmap()));
}

TEST_F(ImageRecord, ShortAndDamagedRecordsReadFalse)
{
  const std::string r = Record(5);
  // Cut right after field 25: the link and extras are missing.
  const std::size_t linkAt = r.find(Text("C:\\doc\\cat.txt"));
  ASSERT_NE(std::string::npos, linkAt);
  TSoundRotateImage* i = Make();
  EXPECT_FALSE(Load(i, r.substr(0, linkAt)));
  EXPECT_EQ("C:\\snd\\cat.wav", i->SoundFile);
  EXPECT_EQ(1500, i->SoundStart);
  EXPECT_FALSE(Load(Make(), r.substr(0, linkAt + 4)));    // the link cut short
  EXPECT_FALSE(Load(Make(), r.substr(0, r.size() - 2)));  // the extras cut short
  // Wrong magic, and negative or overlong lengths.
  EXPECT_FALSE(Load(Make(), Text("orvaRJ") + r.substr(10)));
  EXPECT_FALSE(Load(Make(), Int(-1) + r.substr(4)));
  std::string neg = r;
  neg.replace(10 + 19 + 20, 4, Int(-8));  // the caption's count
  EXPECT_FALSE(Load(Make(), neg));
  std::string longPicture = r;
  longPicture.replace(10 + 19 + 20 + 8, 4, Int(0x7FFFFFF0));
  EXPECT_FALSE(Load(Make(), longPicture));
  // A picture that is no bitmap.
  EXPECT_FALSE(Load(Make(), Text("orvaRI") + Text(kStamps[0]) + std::string(20, '\0') + Text("") +
                                Text("BMxx")));
  // A picture whose header claims more than the picture cap is refused before it is decoded.
  std::string huge = PictureBytes(true);
  huge.replace(18, 8, Int(100000) + Int(100000));
  EXPECT_FALSE(Load(Make(), Text("orvaRI") + Text(kStamps[0]) + std::string(20, '\0') + Text("") +
                                Text(huge)));
  // A short fixed field is damage like any other.
  EXPECT_FALSE(Load(Make(), r.substr(0, 10 + 19 + 6)));
  // A null stream.
  EXPECT_FALSE(Make()->LoadFromStream(nullptr));
}

TEST_F(ImageRecord, AZeroSizePictureIsAccepted)
{
  TSoundRotateImage* i = Make();
  const std::string empty = Text("orvaRI") + Text(kStamps[0]) + std::string(20, '\0') + Text("") +
                            Text("") + Text("") + Int(0) + Int(0) + Text("") + Text("");
  ASSERT_TRUE(Load(i, empty));
  EXPECT_EQ(0, i->BmpSrc()->Width());
  EXPECT_TRUE(i->SetTransform(100, 100, 30, 0, 0, 0, 0, false));
  EXPECT_EQ(0, i->Width());
  TSoundRotateImage* back = Make();
  EXPECT_TRUE(Load(back, Save(i)));
}

TEST_F(ImageRecord, AnUnknownStampIsReportedWithTheStamp)
{
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  std::string r = Record(5);
  r.replace(10, 19, Text("n20991231000000"));
  EXPECT_FALSE(Load(Make(), r));
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_EQ("このバージョンは読めません > n20991231000000", responder.Messages()[0]);
}

TEST_F(ImageRecord, ARecordCutShortAnywhereIsRefusedWithoutARaisedError)
{
  // Every version, cut after each byte: inside a count, inside a text, inside a fixed-width field
  // of the transform or of the sound part. Only the whole record reads.
  for (int version = 1; version <= 5; ++version) {
    const std::string whole = Record(version);
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      std::unique_ptr<TSoundRotateImage> image(Make());
      bool read = true;
      EXPECT_NO_THROW(read = Load(image.get(), whole.substr(0, cut))) << version << " cut at " << cut;
      EXPECT_FALSE(read) << version << " cut at " << cut;
    }
    std::unique_ptr<TSoundRotateImage> image(Make());
    EXPECT_TRUE(Load(image.get(), whole)) << version;
  }
}

TEST_F(ImageRecord, DamagedRecordsAreRefusedOrReadWithinBoundedMemoryAndTime)
{
  // Besides whole records: records cut short inside the fixed-width fields of the transform and
  // of the sound part.
  const std::string five = Record(5);
  const std::vector<std::string> seeds = {Record(1), Record(3), five, five.substr(0, 40),
                                          five.substr(0, five.size() - 30)};
  const std::vector<std::string> tokens = {Int(-1),      Int(0x7FFFFFFF), Int(0x40000000),
                                           "orvaRI",     kStamps[4],      "BM",
                                           Int(1 << 20), "BGI=T\r\n"};
  Mutator m(MutationSeed(4711));
  const int rounds = MutationRounds(2000);
  int read = 0, refused = 0;
  std::vector<AnsiString> messages;
  TModalHook previous = SetModalHook([&messages](TCustomForm& f) {
    if (TControl* c = dynamic_cast<TControl*>(f.FindComponent("Message")))
      messages.push_back(c->Caption());
    else
      messages.push_back(f.ClassName());
    return mrOk;
  });
  for (int k = 0; k < rounds; ++k) {
    const std::string bytes = m.Mutate(seeds[k % seeds.size()], tokens);
    RunBounds bounds;
    bounds.Start();
    TSoundRotateImage image(nullptr);
    const bool ok = Load(&image, bytes);  // an escaping exception fails the test
    ASSERT_TRUE(
        bounds.Within(bytes.size(), 16, 4ll * image.BmpSrc()->Width() * image.BmpSrc()->Height()))
        << k << " " << bounds.Memory() << " " << bounds.Ms();
    if (!ok) {
      ++refused;
      continue;
    }
    ++read;
  }
  SetModalHook(previous);
  // Only the unknown stamp's message came up.
  for (const AnsiString& m : messages)
    EXPECT_EQ(0u, m.find("このバージョンは読めません > ")) << m;
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
