// Poster page streams and poster files: the bytes written, what a reader adds to the active page,
// the free-space rule and the atomic write, a real file read back whole, a truncated file opened
// in part and reported damaged, damaged files read within bounded memory and time, the preview,
// and one selection across a page's two layers.
#include "PosterHost.h"
#include "dialogue/cards/CardStream.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "platform/classes/Streams.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Random.h"
#include "platform/text/Exceptions.h"
#include "platform/text/ReadLimits.h"
#include "platform/ui/ModalHook.h"
#include "support/ModalResponder.h"
#include "support/Mutations.h"
#include "support/TestBytes.h"
#include "support/Scaling.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

std::string FileInt(std::int32_t v)
{
  return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string FileText(const std::string& s)
{
  return FileInt(static_cast<std::int32_t>(s.size())) + s;
}

// A page stream of pictures whose stored values the test sets as a file might hold them.
std::string PageWithValues(PosterHost& Host, int Copies, const std::function<void(TRotateImage&)>& Set)
{
  for (int k = 0; k < Copies; ++k) {
    TSoundRotateImage* image = Host.AddOnPoster(10, 10, 100 + k, 100, clRed);
    Set(*image);  // stored as they stand, never drawn here
  }
  TMemoryStream page;
  Host.layer->SaveToStream(&page);
  return page.Bytes();
}

// A page stream of the given image records.
std::string PageOfRecords(const std::vector<std::string>& Records)
{
  std::string page = FileText("orvaRI") + FileText("N080724160727") + FileInt(static_cast<int>(Records.size()));
  for (const std::string& r : Records)
    page += FileText(r);
  return page;
}

// A page stream of records in the newest version whose pictures are the given BMP files, each
// shown at its own size.
std::string PageOfPictures(const std::vector<std::string>& Bmps)
{
  PosterHost writer;
  TSoundRotateImage* image = writer.AddOnPoster(10, 10, 100, 100, clRed);
  TMemoryStream record;
  image->SaveToStream(&record);
  const std::string own = FileText(image->BmpSrc()->SaveToBytes());
  const std::size_t at = record.Bytes().find(own);
  std::vector<std::string> records;
  for (const std::string& bmp : Bmps)
    records.push_back(record.Bytes().substr(0, at) + FileText(bmp) + record.Bytes().substr(at + own.size()));
  return PageOfRecords(records);
}

// A megapixel of 1024 x 1024 from a stream of 34 bytes: its rows ended, all blank but the first.
std::string BlankMegapixel()
{
  std::string ended = std::string("\x08\x01", 2);
  for (int k = 0; k < 16; ++k)
    ended += std::string("\x00\x00", 2);
  return RunLengthBmp(1024, 1024, ended + std::string("\x00\x01", 2));
}

class PosterFiles : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  PosterHost host;
  TPoster* poster = nullptr;
  TPosterSheets sheets;

  void SetUp() override
  {
    SetRandSeed(114);
    poster = new TPoster(host.form.get());
    poster->SetParent(host.form.get());
    poster->SetBounds(0, 0, 640, 400);
    poster->SendToBack();
    ASSERT_EQ(sheets.AddSheet(poster, host.layer.get()), 0);
  }
  TInOutImages& L() { return *host.layer; }
  TPosterCard* Card(const AnsiString& word)
  {
    TPosterCard* c = poster->AddCard();
    c->Word = word;
    c->PictureFile = "pic\\" + word + ".bmp";
    c->FieldFile = "pic\\f.ifp";
    c->FieldIndex = 3;
    c->SoundFile = "C:\\s.mp3";
    c->SoundStart = 10;
    c->SoundEnd = 20;
    return c;
  }
  std::string SavePage()
  {
    TMemoryStream s;
    std::vector<int> pages{0};
    sheets.SaveToStream(&s, &pages);
    return s.Bytes();
  }
  bool Load(const std::string& bytes)
  {
    TMemoryStream s;
    s.SetBytes(bytes);
    return sheets.LoadFromStream(&s);
  }
  // A second page set on a fresh host, to read into.
  struct Reader {
    PosterHost host;
    TPoster* poster;
    TPosterSheets sheets;
    Reader()
    {
      poster = new TPoster(host.form.get());
      poster->SetParent(host.form.get());
      poster->SetBounds(0, 0, 640, 400);
      sheets.AddSheet(poster, host.layer.get());
    }
  };
};

TEST_F(PosterFiles, APageWithoutImagesOrCardsWritesItsHeadersAndEmptyParts)
{
  TBitmap b;
  PaintPicture(b, 10, 10, clRed);
  L().AddImageFromBitmap(&b);  // waits in the material list: not written
  TMemoryStream page;
  L().SaveToStream(&page);
  EXPECT_EQ(page.Bytes(), FileText("orvaRI") + FileText("N080724160727") + FileInt(0));
  const std::string file = SavePage();
  EXPECT_EQ(file, FileText("orvaPS") + FileText("n20090704134034") + FileInt(1) +
                      FileInt(4 + static_cast<int>(page.Size()) + 4) + FileInt(static_cast<int>(page.Size())) +
                      page.Bytes() + FileInt(0));
  // Read back: nothing changes, and a file of no sheets reads true.
  EXPECT_TRUE(Load(file));
  EXPECT_EQ(L().Count(), 1);
  EXPECT_TRUE(Load(FileText("orvaPS") + FileText("n20090704134034") + FileInt(0)));
  EXPECT_FALSE(Load(FileText("orvaXX")));
  EXPECT_FALSE(Load(std::string("\xff\xff\xff", 3)));
}

TEST_F(PosterFiles, AnUnknownFileStampIsReportedWithTheStamp)
{
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  EXPECT_FALSE(Load(FileText("orvaPS") + FileText("n20990101000000") + FileInt(0)));
  ASSERT_EQ(responder.Messages().size(), 1u);
  EXPECT_EQ(responder.Messages()[0], "このバージョンは読めません > n20990101000000");
}

TEST_F(PosterFiles, ABarePageStreamAndSeveralSheetsAllGoIntoTheActivePage)
{
  host.AddOnPoster(30, 20, 100, 100, clRed);
  TPosterCard* c = Card("one");
  poster->Arrange();
  (void)c;
  TMemoryStream page;
  L().SaveToStream(&page);
  std::vector<int> twice{0, 0};
  TMemoryStream file;
  sheets.SaveToStream(&file, &twice);

  Reader bare;
  EXPECT_TRUE(bare.sheets.LoadFromStream(&page));
  EXPECT_EQ(bare.host.layer->PosterCount(), 1);

  Reader merged;
  EXPECT_TRUE(merged.sheets.LoadFromStream(&file));
  EXPECT_EQ(merged.host.layer->PosterCount(), 2);
  EXPECT_EQ(merged.poster->InCardCount(), 2);
}

TEST_F(PosterFiles, FreeSpaceOfTwiceTheFileIsNeededAndTheMessageShowsTheBytes)
{
  host.AddOnPoster(30, 20, 100, 100, clRed);  // a file of some 2,500 bytes
  const std::vector<int> pages{0};
  TMemoryStream s;
  sheets.SaveToStream(&s, &pages);
  ASSERT_GT(s.Size(), 1000);
  const double size = static_cast<double>(s.Size());
  const AnsiString name = "C:\\posters\\p.ptp";
  const std::string host = root.DriveC() + "/posters/p.ptp";
  struct Case {
    double free;
    bool written;
  };
  ModalResponder responder;
  for (const Case& k : {Case{2 * size - 1, false}, Case{2 * size, true}}) {
    sheets.FreeSpace = [&](const AnsiString& path, double& free) {
      EXPECT_EQ(path, name);
      free = k.free;
      return true;
    };
    if (!k.written)
      responder.ExpectResult("", mrOk);
    EXPECT_EQ(sheets.SaveToFile(name, &pages), k.written);
    EXPECT_EQ(std::filesystem::exists(host), k.written);
  }
  ASSERT_EQ(responder.Messages().size(), 1u);

  // The worked example: 1,999 bytes free.
  sheets.FreeSpace = [](const AnsiString&, double& free) {
    free = 1999;
    return true;
  };
  responder.ExpectResult("", mrOk);
  EXPECT_FALSE(sheets.SaveToFile("C:\\posters\\q.ptp", &pages));
  EXPECT_EQ(responder.Messages().back(),
            "1,999ドライブの空き容量が足りません。不要なファイルを削除しましょう。");
  EXPECT_FALSE(std::filesystem::exists(root.DriveC() + "/posters/q.ptp"));
}

TEST_F(PosterFiles, AFailedWriteIsAFailureEvenWhereSomethingOfThatNameExists)
{
  const std::vector<int> pages{0};
  sheets.FreeSpace = [](const AnsiString&, double&) { return false; };  // unmeasured: the write decides
  std::filesystem::create_directories(root.DriveC() + "/posters/taken.ptp");
  EXPECT_FALSE(sheets.SaveToFile("C:\\posters\\taken.ptp", &pages));
  EXPECT_TRUE(std::filesystem::is_directory(root.DriveC() + "/posters/taken.ptp"));
  EXPECT_FALSE(sheets.SaveToFile("", &pages));
  const std::vector<int> none;
  EXPECT_FALSE(sheets.SaveToFile("C:\\posters\\n.ptp", &none));
  // A page index outside the set: "失敗しました" and nothing written.
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  const std::vector<int> bad{0, 5};
  EXPECT_FALSE(sheets.SaveToFile("C:\\posters\\bad.ptp", &bad));
  EXPECT_EQ(responder.Messages(), (std::vector<AnsiString>{"失敗しました"}));
  EXPECT_FALSE(std::filesystem::exists(root.DriveC() + "/posters/bad.ptp"));
}

TEST_F(PosterFiles, APageSavedToAFileReadsBackEveryImageAndCardField)
{
  // A red block on a white backdrop: a picture read back is transparent in its bottom-left colour.
  TSoundRotateImage* a = host.AddOnPoster(30, 20, 100, 90, clRed, TRect(2, 2, 25, 15));
  a->SetTransform(150, 80, 30, 5, -4, 3, 2, true);
  a->SetCaption("a||b");
  a->SetFreeze(true);
  a->SoundFile = "C:\\a.wav";
  a->SoundStart = 5;
  a->SoundEnd = 700;
  a->LinkAppliFile = "C:\\doc.txt";
  a->SetFontColor(clBlue);
  a->SetFontName("Arial");
  a->SetCharSet(0);
  a->SetFontStyle(3);
  a->SetImageStyle(risText);
  a->SourceFile = "C:\\src.bmp";
  TSoundRotateImage* bg = host.AddOnPoster(40, 40, 300, 200, clGreen);
  bg->SetIsBackground(true);
  TPosterCard* one = Card("one");
  one->FaceKind = 1;
  Card("two");
  Card("three");
  poster->SetBounds(0, 0, 640, 280);  // 2 places: "three" waits in the tray
  poster->Arrange();
  ASSERT_EQ(poster->InCardCount(), 2);
  const std::vector<int> pages{0};
  sheets.FreeSpace = [](const AnsiString&, double& free) {
    free = 1e12;
    return true;
  };
  ASSERT_TRUE(sheets.SaveToFile("C:\\posters\\page.ptp", &pages));

  Reader r;
  r.sheets.LoadFromFile("C:\\posters\\page.ptp");
  ASSERT_EQ(r.host.layer->PosterCount(), 2);
  TSoundRotateImage* back = nullptr;
  for (int k = 0; k < r.host.layer->Count(); ++k)
    if (!r.host.layer->Item(k)->Image->IsBackground())
      back = r.host.layer->Item(k)->Image;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->CenterX, a->CenterX);
  EXPECT_EQ(back->CenterY, a->CenterY);
  EXPECT_EQ((std::vector<int>{back->ScaleX, back->ScaleY, back->Angle, back->SkewX, back->SkewY,
                              back->TaperX, back->TaperY}),
            (std::vector<int>{150, 80, 30, 5, -4, 3, 2}));
  EXPECT_TRUE(back->Transposed);
  EXPECT_EQ(back->Caption(), "a||b");
  EXPECT_TRUE(back->Freeze());
  EXPECT_EQ(back->SoundFile, "C:\\a.wav");
  EXPECT_EQ(back->SoundStart, 5);
  EXPECT_EQ(back->SoundEnd, 700);
  EXPECT_EQ(back->LinkAppliFile, "C:\\doc.txt");
  EXPECT_EQ(back->FontColor(), clBlue);
  EXPECT_EQ(back->FontName(), "Arial");
  EXPECT_EQ(back->CharSet(), 0);
  EXPECT_EQ(back->FontStyle(), 3);
  EXPECT_EQ(back->ImageStyle(), risText);
  EXPECT_TRUE(back->SourceFile.empty());
  EXPECT_TRUE(PixelBytes(*back->BmpSrc()) == PixelBytes(*a->BmpSrc()));
  EXPECT_TRUE(PixelBytes(*back->Picture()->Bitmap()) == PixelBytes(*a->Picture()->Bitmap()));
  // The background image went to the back of the poster's images.
  int bgAt = -1, imageAt = -1;
  for (int k = 0; k < r.host.poster->ControlCount(); ++k) {
    auto* i = dynamic_cast<TSoundRotateImage*>(r.host.poster->Controls(k));
    if (i)
      (i->IsBackground() ? bgAt : imageAt) = k;
  }
  EXPECT_LT(bgAt, imageAt);

  ASSERT_EQ(r.poster->CardCount(), 2);
  for (int k = 0; k < 2; ++k) {
    auto* c = static_cast<TPosterCard*>(r.poster->Cards[static_cast<std::size_t>(k)]);
    auto* o = static_cast<TPosterCard*>(poster->Cards[static_cast<std::size_t>(k)]);
    EXPECT_EQ(c->Word, o->Word);
    EXPECT_EQ(c->PictureFile, o->PictureFile);
    EXPECT_EQ(c->FieldFile, "pic\\f.ifp");
    EXPECT_EQ(c->FieldIndex, 3);
    EXPECT_EQ(c->SoundFile, "C:\\s.mp3");
    EXPECT_EQ(c->SoundStart, 10);
    EXPECT_EQ(c->SoundEnd, 20);
    EXPECT_EQ(c->FaceKind, o->FaceKind);
    EXPECT_EQ(c->State, o->State);
    EXPECT_EQ(c->SizeStep, o->SizeStep);
    EXPECT_EQ(c->Scale, o->Scale);
    EXPECT_EQ(c->BoundsRect(), o->BoundsRect());
    EXPECT_FALSE(c->Reserved);
    EXPECT_FALSE(c->IsCopy);
  }
}

// Saved and opened again three times, a picture stands where it stood: skewed or tapered, at
// its own or another scale, clicked afterwards or not. A turned picture, placed about its centre,
// may land a pixel off once, and then stays.
TEST_F(PosterFiles, ShapedPicturesStandStillAcrossThreeSavesAndOpens)
{
  struct Shape {
    int scale, angle, skewX, skewY, taperX, taperY;
    bool click;
  } shapes[] = {
      {100, 0, 0, 0, 40, 0, false},  // taper 40 on 80 x 60
      {100, 0, 30, 0, 0, 0, false},  // a 30-pixel skew
      {100, 0, 31, 0, 0, -7, false}, // odd sizes
      {100, 0, 0, 13, 0, 9, true},
      {150, 0, 0, 0, 20, 0, false},  // zoomed first, then tapered
      {150, 0, 9, 0, 0, 0, true},
      {100, 30, 0, 0, 0, 0, false},  // turned
      {90, 45, 7, 0, 11, 0, true},
  };
  for (const Shape& sh : shapes) {
    SCOPED_TRACE(::testing::Message() << sh.scale << " " << sh.angle << " " << sh.skewX << " "
                                      << sh.skewY << " " << sh.taperX << " " << sh.taperY << " "
                                      << sh.click);
    L().Clear();
    TSoundRotateImage* image = host.AddOnPoster(80, 60, 300, 200);
    ASSERT_TRUE(image->SetTransform(sh.scale, sh.scale, sh.angle, 0, 0, 0, 0, false));
    ASSERT_TRUE(image->SetTransform(sh.scale, sh.scale, sh.angle, sh.skewX, sh.skewY, sh.taperX,
                                    sh.taperY, false));
    if (sh.click)
      host.Click(host.poster, image->Left() + image->Width() / 2,
                 image->Top() + image->Height() / 2);
    const TRect saved = image->BoundsRect();
    TRect first;
    std::string bytes = SavePage();
    std::vector<std::unique_ptr<Reader>> rounds;
    for (int round = 1; round <= 3; ++round) {
      rounds.push_back(std::make_unique<Reader>());
      Reader& r = *rounds.back();
      TMemoryStream in;
      in.SetBytes(bytes);
      ASSERT_TRUE(r.sheets.LoadFromStream(&in));
      ASSERT_EQ(r.host.layer->PosterCount(), 1);
      const TRect now = r.host.layer->Item(0)->Image->BoundsRect();
      if (round == 1)
        first = now;
      if (sh.angle == 0) {
        EXPECT_EQ(saved, now) << "round " << round;
      } else {
        EXPECT_EQ(first, now) << "round " << round;
        EXPECT_EQ(saved.Width(), now.Width());
        EXPECT_EQ(saved.Height(), now.Height());
        EXPECT_LE(std::abs(saved.Left - now.Left), 1);
        EXPECT_LE(std::abs(saved.Top - now.Top), 1);
      }
      TMemoryStream out;
      const std::vector<int> pages{0};
      r.sheets.SaveToStream(&out, &pages);
      bytes = out.Bytes();
    }
  }
}

// A balloon written anew in the caption dialog grows or shrinks from its top-left corner; the
// page stores the centre of the picture as it shows, and the page opens with the balloon there.
TEST_F(PosterFiles, AnEditedBalloonIsSavedByTheCentreItShowsAndOpensThere)
{
  struct Edit {
    const char* text;
    int style;  // row of the style list: 0 regular, 2 bold
  } edits[] = {
      {"Hello class", 2},                              // shorter and bold
      {"hukidasi Hello class", 2},                     // the same words, bold only
      {"hukidasi Hello class and everyone else", 0},  // longer
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.text);
    L().Clear();
    TSoundRotateImage* source = host.AddOnPoster(40, 24, 200, 150);
    source->SetCaption("hukidasi Hello class");
    L().SetTarget(source);
    Mouse->SetCursorPos(host.poster->ClientToScreen(TPoint(320, 300)));
    ModalResponder responder;
    responder.Expect("TMyFontDialog", [&](FormDriver& f) {
      f.SetText("mmText", e.text);
      f.Select("lbStyle", e.style);
      f.Click("Button1");
      return mrNone;
    });
    L().DoTargetMakeImageFromCaption();
    ASSERT_EQ(responder.Pending(), 0);
    ASSERT_EQ(L().Count(), 2);
    TSoundRotateImage* balloon = L().Item(1)->Image;
    ASSERT_EQ(balloon->Caption(), e.text);
    L().Item(0)->SetPlace(1);  // the page holds the balloon alone
    const TRect shown = balloon->BoundsRect();

    // The page stream: headers and count (31 bytes), the record's size, then the record's magic
    // and stamp (29 bytes) before its centre.
    TMemoryStream page;
    L().SaveToStream(&page);
    const std::string bytes = page.Bytes();
    ASSERT_GE(bytes.size(), 72u);
    EXPECT_EQ(bytes.substr(35, 29), FileText("orvaRI") + FileText("n20091129151222"));
    EXPECT_EQ(bytes.substr(64, 8), FileInt(shown.Left + shown.Width() / 2) +
                                       FileInt(shown.Top + shown.Height() / 2));

    Reader r;
    TMemoryStream in;
    in.SetBytes(SavePage());
    ASSERT_TRUE(r.sheets.LoadFromStream(&in));
    ASSERT_EQ(r.host.layer->PosterCount(), 1);
    EXPECT_EQ(r.host.layer->Item(0)->Image->BoundsRect(), shown);
  }
}

TEST_F(PosterFiles, ATruncatedFileOpensItsFirstImagesAndSaysItIsDamaged)
{
  for (int k = 0; k < 3; ++k)
    host.AddOnPoster(30, 20, 100 + 50 * k, 100, clRed);
  Card("one");
  poster->Arrange();
  const std::string whole = SavePage();
  TMemoryStream page;
  L().SaveToStream(&page);
  // The page stream starts after the magic, the stamp, the sheet count, the sheet's length and
  // the image part's length; the cut falls inside the third image's record.
  const std::size_t pageAt = 10 + 19 + 4 + 4 + 4;
  ASSERT_EQ(whole.substr(pageAt, page.Bytes().size()), page.Bytes());
  const std::size_t cut = pageAt + page.Bytes().size() - 40;
  WriteHostBytes(root.DriveC() + "/cut.ptp", whole.substr(0, cut));
  Reader r;
  ModalResponder responder;
  responder.ExpectResult("", mrOk);
  r.sheets.LoadFromFile("C:\\cut.ptp");
  EXPECT_EQ(responder.Messages(), (std::vector<AnsiString>{"C:\\cut.ptp は壊れています"}));
  EXPECT_EQ(r.host.layer->PosterCount(), 2);
  EXPECT_EQ(r.poster->CardCount(), 0);

  // Cut inside the card part: every image and the cards before the cut open.
  WriteHostBytes(root.DriveC() + "/cut2.ptp", whole.substr(0, whole.size() - 10));
  Reader q;
  responder.ExpectResult("", mrOk);
  q.sheets.LoadFromFile("C:\\cut2.ptp");
  EXPECT_EQ(q.host.layer->PosterCount(), 3);
  EXPECT_EQ(q.poster->CardCount(), 0);
  EXPECT_EQ(responder.Messages().back(), "C:\\cut2.ptp は壊れています");

  // The whole file opens without a word.
  WriteHostBytes(root.DriveC() + "/whole.ptp", whole);
  Reader w;
  w.sheets.LoadFromFile("C:\\whole.ptp");
  EXPECT_EQ(w.host.layer->PosterCount(), 3);
  EXPECT_EQ(w.poster->CardCount(), 1);
  EXPECT_EQ(responder.Messages().size(), 2u);
}

TEST_F(PosterFiles, SelectingOnOneLayerClearsTheOther)
{
  TSoundRotateImage* image = host.AddOnPoster(30, 20, 100, 100);
  TPosterCard* card = Card("one");
  poster->Arrange();
  std::vector<TObject*> seen;
  sheets.OnActiveChanged = [&](TObject* s) { seen.push_back(s); };
  poster->SelectCard(card);
  seen.clear();
  L().SetTarget(image);
  EXPECT_EQ(poster->CurrentCard, nullptr);
  EXPECT_EQ(seen, (std::vector<TObject*>{nullptr, image}));
  seen.clear();
  poster->SelectCard(card);
  EXPECT_EQ(L().Target, nullptr);
  EXPECT_EQ(seen, (std::vector<TObject*>{nullptr, card}));
  EXPECT_EQ(sheets.ActivePoster(), poster);
  sheets.SetActiveIndex(4);
  EXPECT_EQ(sheets.ActivePoster(), nullptr);
  EXPECT_EQ(sheets.ActiveImages(), nullptr);
}

TEST_F(PosterFiles, DamagedFilesAreReadInPartWithinBoundedMemoryAndTime)
{
  for (int k = 0; k < 2; ++k)
    host.AddOnPoster(16, 12, 100 + 50 * k, 100, clRed);
  Card("one");
  Card("two");
  poster->Arrange();
  TMemoryStream page;
  L().SaveToStream(&page);
  // Besides whole pages: records whose values lie outside their ranges, a page of many copies
  // of one enlarged picture, and short pages whose small pictures ask to be shown thousands of
  // times their size (once seconds of drawing for a few hundred bytes).
  PosterHost other;
  const std::vector<std::string> seeds = {
      SavePage(), page.Bytes(),
      PageWithValues(other, 1, [](TRotateImage& i) { i.TaperX = INT_MIN; }),
      PageWithValues(other, 1, [](TRotateImage& i) { i.Angle = INT_MAX; }),
      PageWithValues(other, 3, [](TRotateImage& i) { i.ScaleX = i.ScaleY = 2000; }),
      PageWithValues(other, 1, [](TRotateImage& i) { i.ScaleX = i.ScaleY = 60000; }),
      PageWithValues(other, 6, [](TRotateImage& i) {
        i.ScaleX = 30000;
        i.ScaleY = 20000;
        i.Angle = 45;
      }),
      // Pictures of a few runs each, claiming far more pixels than their bytes hold.
      PageOfPictures(std::vector<std::string>(12, BlankMegapixel())),
      PageOfPictures({RunLengthBmp(8000, 8000, std::string(1420, '\x00') + std::string("\x00\x01", 2))})};
  const std::vector<std::string> tokens = {FileInt(-1), FileInt(0x7FFFFFFF), FileInt(0x40000000), "orvaRI",
                                           "orvaPS", "n20090704134034", "n20091129151222",
                                           FileInt(1 << 20), "BM"};
  Mutator m(MutationSeed(48));
  const int rounds = MutationRounds(600);
  int read = 0, refused = 0;
  TModalHook previous = SetModalHook([](TCustomForm&) { return mrOk; });
  for (int k = 0; k < rounds; ++k) {
    const std::string bytes = m.Mutate(seeds[static_cast<std::size_t>(k) % seeds.size()], tokens);
    Reader r;
    RunBounds bounds;
    bounds.Start();
    TMemoryStream s;
    s.SetBytes(bytes);
    bool ok = false;
    ok = r.sheets.LoadFromStream(&s);  // an escaping exception fails the test
    std::int64_t pictures = 0, enlarged = 0, sources = 0;
    for (int i = 0; i < r.host.layer->Count(); ++i) {
      TSoundRotateImage* image = r.host.layer->Item(i)->Image;
      const std::int64_t source = 1ll * image->BmpSrc()->Width() * image->BmpSrc()->Height();
      const std::int64_t shown = 1ll * image->Picture()->Bitmap()->Width() * image->Picture()->Bitmap()->Height();
      pictures += 4 * source + 4 * shown;
      sources += source;
      enlarged += std::max<std::int64_t>(0, shown - source);
    }
    // Source pixels beyond eight a byte of the whole input were made up, not read: a screen's
    // worth at most.
    const std::int64_t madeUp = std::max<std::int64_t>(0, sources - 8 * static_cast<std::int64_t>(bytes.size()));
    ASSERT_LE(madeUp, PageEnlargementAllowance() / kScreensOfEnlargement) << k << ": " << bytes.size() << " bytes";
    enlarged += madeUp;
    // Kept: each picture's source and what it shows; while one is drawn, its work and shear
    // bitmaps besides, neither larger than what it shows.
    ASSERT_TRUE(bounds.Within(bytes.size(), 32, 4 * pictures))
        << k << ": " << bounds.Memory() << " bytes, " << bounds.Ms() << " ms";
    ASSERT_LE(pictures, 2 * 4 * kMaxPicturePixels) << k;
    // The drawing the page asked for, counted: its pictures shown beyond their own sizes, and
    // holding more than their bytes, no more than a few screens can show, whatever their stored
    // scales and sizes.
    ASSERT_LE(enlarged, PageEnlargementAllowance()) << k << ": " << bytes.size() << " bytes";
    (ok ? read : refused)++;
    // What was read edits without fault (pages of small pictures: their turns are cheap).
    if (pictures > 16 << 20)
      continue;
    for (int i = 0; i < r.host.layer->Count(); ++i) {
      r.host.layer->SetTarget(r.host.layer->Item(i)->Image);
      r.host.layer->DoTargetRotate90();
      r.host.layer->DoTargetUpDown();
    }
    r.host.layer->ZoomAllIn();
    r.host.layer->ZoomAllOut();
  }
  SetModalHook(previous);
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

TEST_F(PosterFiles, StoredValuesAreHeldToTheirRangesAndTheirPicturesEditWithoutFault)
{
  struct Case {
    const char* name;
    std::function<void(TRotateImage&)> set;
    std::vector<int> held;  // scale x, y, angle, skew x, y, taper x, y as read; none: refused
  };
  const Case cases[] = {
      {"taper", [](TRotateImage& i) { i.TaperX = INT_MIN; },
       {100, 100, 0, 0, 0, -kMaxCoordinate, 0}},
      {"angle", [](TRotateImage& i) { i.Angle = INT_MAX; }, {100, 100, 127, 0, 0, 0, 0}},
      {"negative angle", [](TRotateImage& i) { i.Angle = -450; }, {100, 100, 270, 0, 0, 0, 0}},
      // A shear of more than a few thousand pixels passes the picture cap: refused whole.
      {"skews", [](TRotateImage& i) {
         i.SkewX = INT_MAX;
         i.SkewY = INT_MIN;
       },
       {}},
      // Held to the farthest zoom: a line of a pixel, 6,400,000 long (within what a page may show
      // beyond its pictures' sizes).
      {"scales", [](TRotateImage& i) {
         i.ScaleX = INT_MIN;
         i.ScaleY = -10;
       },
       {-static_cast<int>(kMaxPicturePixels), -10, 0, 0, 0, 0, 0}},
      // Shown larger than a few screens: refused whole.
      {"enlarged", [](TRotateImage& i) { i.ScaleX = i.ScaleY = 40000; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PosterHost writer;
    const std::string page = PageWithValues(writer, 1, c.set);
    Reader r;
    TMemoryStream s;
    s.SetBytes(page);
    // Read whole, or refused adding nothing: never a picture left half made.
    const bool read = r.host.layer->LoadFromStream(&s);
    ASSERT_EQ(read ? 1 : 0, r.host.layer->PosterCount());
    EXPECT_EQ(!c.held.empty(), read);
    if (!read)
      continue;
    TSoundRotateImage* i = r.host.layer->Item(0)->Image;
    EXPECT_EQ((std::vector<int>{i->ScaleX, i->ScaleY, i->Angle, i->SkewX, i->SkewY, i->TaperX,
                                i->TaperY}),
              c.held);
    r.host.layer->SetTarget(i);
    const int angle = i->Angle;
    EXPECT_NO_THROW(r.host.layer->DoTargetRotate90());
    EXPECT_EQ(i->Angle, angle + 90);
    EXPECT_NO_THROW(r.host.layer->ZoomAllIn());
    EXPECT_NO_THROW(r.host.layer->ZoomAllOut());
    EXPECT_NO_THROW(r.host.layer->DoTargetRightLeft());
  }
}

TEST_F(PosterFiles, TurnsAndMirrorsOfAnyAngleNeverOverflow)
{
  TSoundRotateImage* i = host.AddOnPoster(10, 10, 100, 100, clRed);
  L().SetTarget(i);
  // The same direction within a turn, once the sum would pass what an int holds.
  i->Angle = INT_MAX;
  L().DoTargetRotate90();
  EXPECT_EQ(i->Angle, 217);  // (2147483647 + 90) mod 360
  i->Angle = INT_MAX - 100;
  L().DoTargetRotate270();
  EXPECT_EQ(i->Angle, 297);  // (2147483547 + 270) mod 360
  i->Angle = INT_MIN;
  L().DoTargetRightLeft();
  EXPECT_EQ(i->Angle, 218);  // (90 + 2147483648) mod 360
  i->Angle = INT_MIN;
  L().DoTargetUpDown();
  EXPECT_EQ(i->Angle, 2147483558);  // 2147483648 - 90 still fits
  // Below the edge the turns add up as they always did.
  i->Angle = 300;
  L().DoTargetRotate180();
  EXPECT_EQ(i->Angle, 480);
}

TEST_F(PosterFiles, APageKeepsToThePictureAllowanceAsAWhole)
{
  // Each record a 10 x 10 picture enlarged to three fifths of what a page may show beyond its
  // pictures' own sizes: one fits, a second would pass it, and is refused before anything of it
  // is drawn.
  const int side = static_cast<int>(std::sqrt(0.6 * static_cast<double>(PageEnlargementAllowance())));
  auto page = [side](int copies) {
    PosterHost writer;
    return PageWithValues(writer, copies, [side](TRotateImage& i) { i.ScaleX = i.ScaleY = side * 10; });
  };
  const std::string two = page(2), eight = page(8);
  TModalHook previous = SetModalHook([](TCustomForm&) { return mrOk; });
  auto load = [](const std::string& bytes, bool* read = nullptr, int* count = nullptr) {
    Reader r;
    TMemoryStream s;
    s.SetBytes(bytes);
    const bool ok = r.host.layer->LoadFromStream(&s);
    if (read)
      *read = ok;
    if (count)
      *count = r.host.layer->PosterCount();
  };
  bool read = true;
  int count = 0;
  load(page(1), &read, &count);
  EXPECT_TRUE(read);
  EXPECT_EQ(1, count);
  load(two, &read, &count);
  EXPECT_FALSE(read);
  EXPECT_EQ(1, count);
  RunBounds bounds;
  bounds.Start();
  load(eight, &read, &count);
  EXPECT_FALSE(read);
  EXPECT_EQ(1, count);
  // The one picture the page may hold, its source and what it shows, beside the file.
  EXPECT_TRUE(bounds.Within(eight.size(), 32, 2 * 4ll * side * side)) << bounds.Memory();
  // A picture stored at the largest scale a picture may reach is refused whole, drawing nothing.
  PosterHost writer;
  load(PageWithValues(writer, 1, [](TRotateImage& i) { i.ScaleX = i.ScaleY = 60000; }), &read, &count);
  EXPECT_FALSE(read);
  EXPECT_EQ(0, count);
  SetModalHook(previous);
}

// A poster file of the given page streams, each a sheet without cards.
std::string FileOfPages(const std::vector<std::string>& Pages)
{
  std::string file = FileText("orvaPS") + FileText("n20090704134034") + FileInt(static_cast<int>(Pages.size()));
  for (const std::string& page : Pages)
    file += FileText(FileText(page) + FileInt(0));
  return file;
}

TEST_F(PosterFiles, APosterFileOfManySheetsKeepsToOnePictureAllowance)
{
  // Every sheet of a file goes into the active page: sheets of one 10 x 10 picture each, enlarged
  // to three fifths of what a page may show beyond its pictures' sizes, take the allowance once
  // between them. The first fits; the next sheet's picture is refused before it is drawn.
  const int side = static_cast<int>(std::sqrt(0.6 * static_cast<double>(PageEnlargementAllowance())));
  PosterHost writer;
  const std::string page =
      PageWithValues(writer, 1, [side](TRotateImage& i) { i.ScaleX = i.ScaleY = side * 10; });
  TModalHook previous = SetModalHook([](TCustomForm&) { return mrOk; });
  for (int sheets : {1, 2, 16}) {
    SCOPED_TRACE(sheets);
    const std::string file = FileOfPages(std::vector<std::string>(static_cast<std::size_t>(sheets), page));
    Reader r;
    RunBounds bounds;
    bounds.Start();
    TMemoryStream s;
    s.SetBytes(file);
    EXPECT_EQ(sheets == 1, r.sheets.LoadFromStream(&s));
    // The pixels given to the pictures read, counted: their sources and what they show.
    std::int64_t shown = 0, sources = 0;
    for (int i = 0; i < r.host.layer->Count(); ++i) {
      TSoundRotateImage* image = r.host.layer->Item(i)->Image;
      sources += 1ll * image->BmpSrc()->Width() * image->BmpSrc()->Height();
      shown += 1ll * image->Picture()->Bitmap()->Width() * image->Picture()->Bitmap()->Height();
    }
    EXPECT_EQ(1, r.host.layer->PosterCount());
    EXPECT_LE(shown - sources, PageEnlargementAllowance());
    // The one picture the file may hold, its source and what it shows, beside the file.
    EXPECT_TRUE(bounds.Within(file.size(), 32, 2 * 4ll * side * side)) << bounds.Memory();
  }
  SetModalHook(previous);
}

TEST_F(PosterFiles, ARecordCutAtAnyByteRefusesThePageAndAddsNothing)
{
  // The page's own count of bytes says where the record ends; the record inside is cut, in a
  // count, a text, the picture or a fixed-width field.
  TSoundRotateImage* image = host.AddOnPoster(6, 4, 100, 100, clRed);
  image->SoundFile = "C:\\a.wav";
  TMemoryStream record;
  image->SaveToStream(&record);
  const std::string whole = record.Bytes();
  TModalHook previous = SetModalHook([](TCustomForm&) { return mrOk; });
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    Reader r;
    TMemoryStream s;
    s.SetBytes(PageOfRecords({whole.substr(0, cut)}));
    bool read = true;
    EXPECT_NO_THROW(read = r.host.layer->LoadFromStream(&s)) << cut;
    EXPECT_FALSE(read) << cut;
    EXPECT_EQ(r.host.layer->Count(), 0) << cut;
  }
  Reader r;
  TMemoryStream s;
  s.SetBytes(PageOfRecords({whole}));
  EXPECT_TRUE(r.host.layer->LoadFromStream(&s));
  EXPECT_EQ(r.host.layer->PosterCount(), 1);
  SetModalHook(previous);
}

TEST_F(PosterFiles, PicturesOfMorePixelsThanTheirBytesHoldCountAgainstTheAllowance)
{
  // Each picture a megapixel from 34 bytes of runs, a codec reads alone; together they pass
  // the screen's worth a page may hold beyond its bytes, and the record that passes it is
  // refused.
  const std::string bmp = BlankMegapixel();
  TBitmap alone;
  ASSERT_NO_THROW(alone.LoadFromBytes(bmp));
  ASSERT_EQ(alone.Width(), 1024);
  const int fit = static_cast<int>(PageEnlargementAllowance() / kScreensOfEnlargement / (1024 * 1024));
  ASSERT_GE(fit, 1);
  TModalHook previous = SetModalHook([](TCustomForm&) { return mrOk; });
  for (int copies : {fit, fit + 6}) {
    SCOPED_TRACE(copies);
    Reader r;
    TMemoryStream s;
    s.SetBytes(PageOfPictures(std::vector<std::string>(static_cast<std::size_t>(copies), bmp)));
    const bool read = r.host.layer->LoadFromStream(&s);
    EXPECT_EQ(read, copies == fit);
    EXPECT_LE(r.host.layer->PosterCount(), fit);
    EXPECT_GE(r.host.layer->PosterCount(), fit - 1);
  }
  // A whole picture in its record, as the board writes them, never counts.
  Reader r;
  PosterHost writer;
  TSoundRotateImage* big = writer.AddOnPoster(1024, 1024, 100, 100, clRed);
  TBitmap mono;
  mono.Assign(*big->BmpSrc());
  mono.SetPixelFormat(pf1bit);
  TMemoryStream s;
  const int many = static_cast<int>(PageEnlargementAllowance() / (1024 * 1024)) + 1;
  s.SetBytes(PageOfPictures(std::vector<std::string>(static_cast<std::size_t>(many), mono.SaveToBytes())));
  EXPECT_TRUE(r.host.layer->LoadFromStream(&s));
  EXPECT_EQ(r.host.layer->PosterCount(), many);
  SetModalHook(previous);
}

TEST_F(PosterFiles, ThePreviewIsAJpegOneHundredAndTwentyEightPixelsHigh)
{
  host.form->Show();
  host.AddOnPoster(60, 40, 100, 100, clRed);
  std::filesystem::create_directories(root.DriveC() + "/posters");
  ASSERT_TRUE(L().SaveThumbnail("C:\\posters\\page.jpg"));
  const std::string jpeg = ReadHostBytes(root.DriveC() + "/posters/page.jpg");
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  TPicture picture;
  picture.LoadFromFile("C:\\posters\\page.jpg");
  EXPECT_EQ(picture.Height(), 128);
  EXPECT_EQ(picture.Width(), 640 * 128 / 400);
}

}  // namespace
