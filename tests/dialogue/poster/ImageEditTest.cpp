// The image layer's edits: mirrors and quarter turns that give the picture back, the flattened
// copy, text pictures and the caption dialog, the stacking toggle, the page arrangements and a
// recording attached to a picture.
#include "PosterHost.h"
#include "platform/fs/HostPath.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/text/ReadLimits.h"
#include "support/ModalResponder.h"
#include "support/Scaling.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// These tests run the image layer's commands on a poster and compare transform values, pixels,
// stacking order, positions and files with what they were before. Commands named DoTarget work on
// the image last given to SetTarget, so a test sets the target first, and some commands move the
// target to the picture they make. Dialog answers are queued before the command that opens the
// dialog. The virtual clock is declared before the host, so it exists before the host is built and
// until after it is destroyed.
class ImageEdits : public ::testing::Test {
protected:
  TVirtualClock clock;
  PosterHost host;
  TInOutImages& L() { return *host.layer; }
  // An asymmetric picture: a red block in the top-left corner of a 40 x 24 white backdrop.
  TSoundRotateImage* Asymmetric()
  {
    return host.AddOnPoster(40, 24, 200, 150, clRed, TRect(0, 0, 10, 6));
  }
  static std::string Shown(TSoundRotateImage* i) { return PixelBytes(*i->Picture()->Bitmap()); }
  // Expected lists in the tests below follow this order. The transposed flag is stored as 0 or 1
  // so that one vector comparison covers the whole transform.
  static std::vector<int> Values(TSoundRotateImage* i)
  {
    return {i->ScaleX, i->ScaleY, i->Angle, i->SkewX, i->SkewY, i->TaperX, i->TaperY,
            i->Transposed ? 1 : 0};
  }
};

TEST_F(ImageEdits, MirrorsTwiceAndFourQuarterTurnsGiveThePictureBack)
{
  TSoundRotateImage* i = Asymmetric();
  // Unequal scales, a turn and a shear are set together, so a mirror that forgets to adjust one of
  // them on the way back is caught.
  i->SetTransform(120, 80, 30, 5, 0, 0, 0, false);
  L().SetTarget(i);
  const std::string before = Shown(i);
  const std::vector<int> values = Values(i);
  using Op = void (TInOutImages::*)();
  for (Op op : {&TInOutImages::DoTargetRightLeft, &TInOutImages::DoTargetUpDown}) {
    (L().*op)();
    EXPECT_NE(Shown(i), before);
    (L().*op)();
    EXPECT_EQ(Values(i), values);
    EXPECT_EQ(Shown(i), before);
  }
  i->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
  const std::string upright = Shown(i);
  for (int k = 0; k < 4; ++k)
    L().DoTargetRotate90();
  // Quarter turns add up without wrapping: the angle is 360, not 0, although the pixels match the
  // upright picture.
  EXPECT_EQ(i->Angle, 360);
  EXPECT_EQ(Shown(i), upright);
  L().DoTargetRotate270();
  L().DoTargetRotate180();
  // 360 + 270 + 180 = 810.
  EXPECT_EQ(i->Angle, 810);
  L().DoTargetInitialize();
  EXPECT_EQ(Values(i), (std::vector<int>{100, 100, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ImageEdits, WithoutATargetNothingChanges)
{
  TSoundRotateImage* i = Asymmetric();
  L().SetTarget(nullptr);
  const std::vector<int> values = Values(i);
  L().DoTargetRotate90();
  L().DoTargetRightLeft();
  L().DoTargetCopy();
  L().DoTargetEditCaption();  // no dialog comes up: the responder-less world fails on one
  EXPECT_EQ(Values(i), values);
  // A copy made without a target would have raised the count to 2.
  EXPECT_EQ(L().Count(), 1);
}

TEST_F(ImageEdits, TheCopyOfARotatedImageIsUprightAndShowsTheRotatedLook)
{
  TSoundRotateImage* i = Asymmetric();
  i->SoundFile = "C:\\s.wav";
  i->SetCaption("cap");
  i->SetAngle(90);
  L().SetTarget(i);
  L().DoTargetCopy();
  ASSERT_EQ(L().Count(), 2);
  TInOutImage* copy = L().Item(1);
  EXPECT_TRUE(copy->IsCopy);
  EXPECT_EQ(copy->Place, 0);
  TSoundRotateImage* c = copy->Image;
  EXPECT_EQ(Values(c), (std::vector<int>{100, 100, 0, 0, 0, 0, 0, 0}));
  // The copy is set 4 pixels right and down from the original, so that the two do not coincide.
  EXPECT_EQ(c->CenterX, i->CenterX + 4);
  EXPECT_EQ(c->CenterY, i->CenterY + 4);
  // Trimmed to its content, the 10 x 6 red block turned a quarter stands 6 wide and 10 high.
  EXPECT_EQ(c->BmpSrc()->Width(), 6);
  EXPECT_EQ(c->BmpSrc()->Height(), 10);
  EXPECT_EQ(PixelOf(*c->BmpSrc(), 3, 5), ColorToPixel(clRed));
  EXPECT_EQ(c->SoundFile, "C:\\s.wav");
  EXPECT_EQ(c->Caption(), "cap");
  EXPECT_TRUE(c->SourceFile.empty());
  EXPECT_TRUE(c->Visible());
}

TEST_F(ImageEdits, ATextWithADoubleBarShowsTwoLinesAndKeepsTheBars)
{
  const int one = L().AddTextImage("ab");
  const int two = L().AddTextImage("a||b");
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  TSoundRotateImage* a = L().Item(one)->Image;
  TSoundRotateImage* b = L().Item(two)->Image;
  EXPECT_EQ(b->Caption(), "a||b");
  EXPECT_EQ(b->ImageStyle(), risText);
  EXPECT_TRUE(b->BmpSrc()->Transparent());
  // Two lines of 48 points with a gap of 8 are more than twice as high as one, and narrower.
  EXPECT_GT(b->BmpSrc()->Height(), 2 * a->BmpSrc()->Height());
  EXPECT_LT(b->BmpSrc()->Width(), a->BmpSrc()->Width());
  const int blank = L().AddTextImage("   ");  // a blank text leaves the picture empty
  // The two texts above took indices 0 and 1. A blank text still gets an entry, at index 2, but
  // its picture has no width.
  ASSERT_EQ(blank, 2);
  EXPECT_EQ(L().Item(blank)->Image->BmpSrc()->Width(), 0);
}

TEST_F(ImageEdits, JapaneseTextBreaksOnlyAtADoubleBarOfItsOwn)
{
  // ポ ends in 0x7C and ソ, 表, 能 in 0x5C: a bar that is a trail byte is no line break.
  struct Row {
    const char* text;
    std::vector<const char*> lines;
  } rows[] = {
      {"タンポポ||たんぽぽ", {"タンポポ", "たんぽぽ"}},
      {"ポ|ソ", {"ポ|ソ"}},
      {"表能||ポ||ヂア", {"表能", "ポ", "ヂア"}},
  };
  // ASSERT macros return void and cannot be used in a lambda that returns a value, so a refused
  // text comes back as nullptr and the caller asserts on it.
  auto picture = [&](const AnsiString& text) {
    const int k = L().AddTextImage(text);
    EXPECT_GE(k, 0);
    return k >= 0 ? L().Item(k)->Image->BmpSrc() : nullptr;
  };
  // In the last row ポ is followed by a real break, which makes the bytes 83 7C 7C 7C. A plain byte
  // search would match one byte too early and cut the character in half.
  for (const Row& r : rows) {
    int width = 0, lineHeight = 0;
    for (const char* line : r.lines) {
      TBitmap* one = picture(line);
      ASSERT_TRUE(one);
      width = std::max(width, one->Width());
      lineHeight = one->Height();
    }
    TBitmap* whole = picture(r.text);
    ASSERT_TRUE(whole);
    const int n = static_cast<int>(r.lines.size());
    EXPECT_EQ(width, whole->Width()) << r.text;
    // There is a gap of 8 between lines but none after the last, so three lines take 3 *
    // lineHeight + 16. The sum relies on every line having the same height.
    EXPECT_EQ(lineHeight * n + 8 * (n - 1), whole->Height()) << r.text;
  }
}

TEST_F(ImageEdits, ALongTextWrapsToThePosterWidthLessTheMargin)
{
  const int k = L().AddTextImage("word word word word word word word word word word word word");
  ASSERT_GE(k, 0);
  EXPECT_LE(L().Item(k)->Image->BmpSrc()->Width(), host.poster->ClientWidth() - 96);
}

TEST_F(ImageEdits, ATextTooLongForOnePictureIsRefusedAndALongOneDrawsInTimeWithItsLength)
{
  // Each step adds 5 bytes, so the text ends at the first multiple of 5 that reaches the size: 640
  // gives exactly 640, 131072 gives 131075.
  auto words = [](std::size_t bytes) {
    AnsiString text;
    while (text.size() < bytes)
      text += "word ";
    return text;
  };
  // Past the picture cap: nothing is made, and a text picture edited to it stays as it was.
  const AnsiString huge = words(128 * 1024);
  const int count = L().Count();
  // A refusal returns -1 and must not leave an empty entry behind in the layer.
  EXPECT_EQ(-1, L().AddTextImage(huge));
  EXPECT_EQ(count, L().Count());
  const int k = L().AddTextImage("short");
  ASSERT_GE(k, 0);
  TSoundRotateImage* t = L().Item(k)->Image;
  const std::string before = PixelBytes(*t->BmpSrc());
  // Caption and picture have to change together or not at all; otherwise a refused edit would
  // leave a caption that the picture does not show.
  EXPECT_FALSE(L().RenderTextImage(t, huge));
  EXPECT_EQ("short", t->Caption());
  EXPECT_EQ(before, PixelBytes(*t->BmpSrc()));
  // Within it, the time grows in step with the text: every line is drawn once.
  const AnsiString small = words(640), large = words(640 * kScalingStep);
  int drawn = 0;
  auto draw = [&](const AnsiString& text) {
    return [&] {
      const int m = L().AddTextImage(text);
      ASSERT_GE(m, 0);
      const TBitmap* b = L().Item(m)->Image->BmpSrc();
      // One factor is widened before multiplying, so the product is computed in 64 bits and cannot
      // overflow an int.
      EXPECT_LE(static_cast<std::int64_t>(b->Width()) * b->Height(), kMaxPicturePixels);
      EXPECT_GT(b->Height(), b->Width());  // wrapped into many lines
      ++drawn;
      // The layer is emptied after each run so that pictures from earlier runs do not add to the
      // time of later ones.
      L().Clear();
    };
  };
  const TScalingRuns runs = FastestRuns(draw(small), draw(large), 3);
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
  // An ASSERT inside the lambda only leaves the lambda, not the test. Two texts drawn three times
  // each must give at least 6 completed draws, which shows that the timings measured real work.
  EXPECT_GE(drawn, 6);
}

TEST_F(ImageEdits, TheCaptionDialogSetsTextAndFontAndABalloonOpensIt)
{
  TSoundRotateImage* i = host.AddOnPoster(40, 24, 200, 150);
  i->SetCaption("hukidasi one||two");
  L().SetTarget(i);
  ModalResponder responder;
  responder.Expect("TMyFontDialog", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "テキスト");
    // A double bar in the caption becomes a line break in the memo, and OK turns it back into a
    // double bar.
    EXPECT_EQ(f.Text("mmText"), "hukidasi one\r\ntwo");
    // The outer spaces are there to be trimmed: the caption below is expected without them.
    f.SetText("mmText", "  hello\r\nworld  ");
    f.Select("lbStyle", 2);
    f.Click("Button1");
    return mrNone;
  });
  L().DoTargetMakeImageFromCaption();
  ASSERT_EQ(L().Count(), 2);
  TSoundRotateImage* balloon = L().Item(1)->Image;
  // The new balloon has become the target, which is why the original must be set as target again
  // before the Cancel case.
  EXPECT_EQ(L().Target, balloon);
  EXPECT_EQ(balloon->Caption(), "hello||world");
  EXPECT_EQ(balloon->ImageStyle(), risText);
  EXPECT_EQ(balloon->FontStyle(), 1u);  // bold
  EXPECT_EQ(host.poster->Font()->Size(), 24);
  EXPECT_EQ(i->Caption(), "hukidasi one||two");

  // Cancel re-renders the unchanged caption of a picture that is not a text picture.
  L().SetTarget(i);
  responder.ExpectClick("TMyFontDialog", "Button2");
  L().DoTargetEditCaption();
  EXPECT_EQ(i->Caption(), "hukidasi one||two");
  // No answer may be left over. Without this check, the Cancel case would also pass if the dialog
  // had never opened.
  EXPECT_EQ(responder.Pending(), 0);
}

TEST_F(ImageEdits, FrontOrBackTogglesTheTarget)
{
  TSoundRotateImage* a = host.AddOnPoster(20, 20, 100, 100);
  TSoundRotateImage* b = host.AddOnPoster(20, 20, 110, 110);
  // The position among the poster's child controls stands for the stacking order: a higher index
  // is further in front.
  auto index = [&](TControl* c) {
    for (int k = 0; k < host.poster->ControlCount(); ++k)
      if (host.poster->Controls(k) == c)
        return k;
    return -1;
  };
  L().SetTarget(b);
  // The toggle sends a front image to the back, so the test first makes sure that b starts in
  // front.
  ASSERT_GT(index(b), index(a));
  L().DoTargetFrontOrBack();
  EXPECT_LT(index(b), index(a));
  L().DoTargetFrontOrBack();
  EXPECT_GT(index(b), index(a));
}

TEST_F(ImageEdits, SixPicturesMakeAGridOfThreeColumnsAndTwoRows)
{
  for (int k = 0; k < 6; ++k)
    host.AddOnPoster(20, 20, 50 + k, 50);
  TBitmap b;
  PaintPicture(b, 10, 10, clRed);
  L().AddImageFromBitmap(&b);  // waits in the material list, left alone
  L().ArrangeGrid();
  std::set<int> xs, ys;
  // Place 0 marks an image on the poster. The waiting picture is skipped, as its centre would
  // otherwise add a stray column or row to the sets.
  for (int k = 0; k < L().Count(); ++k)
    if (L().Item(k)->Place == 0) {
      xs.insert(L().Item(k)->Image->CenterX);
      ys.insert(L().Item(k)->Image->CenterY);
    }
  // Three columns sit at the quarter points of 640, and two rows at the thirds of 400, rounded
  // down: 400 / 3 = 133 and 800 / 3 = 266.
  EXPECT_EQ(xs, (std::set<int>{160, 320, 480}));
  EXPECT_EQ(ys, (std::set<int>{133, 266}));
  EXPECT_EQ(L().PosterCount(), 6);
  ASSERT_NE(L().Target, nullptr);
}

TEST_F(ImageEdits, PlaceAllOnPosterFillsRowsFromTheBottomRightEvenOnANarrowPoster)
{
  // At width 60 the first centre is 60 - 100 = -40, left of the poster, so no picture fits in a
  // row. The placing must still finish and put all three on the poster.
  for (const int width : {640, 60}) {
    L().Clear();
    host.poster->SetBounds(0, 0, width, 400);
    TBitmap b;
    PaintPicture(b, 30, 30, clRed);
    for (int k = 0; k < 3; ++k)
      L().AddImageFromBitmap(&b);
    L().PlaceAllOnPoster();
    EXPECT_EQ(L().PosterCount(), 3);
    // The last picture added is placed first, at the right end; at width 640 its centre is 540,
    // and the one before it stands 30 further left, at 510.
    EXPECT_EQ(L().Item(2)->Image->CenterX, width - 100);
    if (width == 640) {
      EXPECT_EQ(L().Item(1)->Image->CenterX, 640 - 100 - 30);
      EXPECT_EQ(L().Item(1)->Image->CenterY, L().Item(2)->Image->CenterY);
    }
  }
  L().ZoomAllIn();
  EXPECT_EQ(L().Item(0)->Image->ScaleX, 110);
  L().ZoomAllOut();
  // Only the direction is checked here, not the exact scale after zooming out.
  EXPECT_LT(L().Item(0)->Image->ScaleX, 110);
}

TEST_F(ImageEdits, ARecordingIsAttachedBesideTheSourceFileAndReplacesTheOldOnlyWhenWritten)
{
  TestRoot root;
  SimMediaScope sim;
  TSoundRotateImage* i = host.AddOnPoster(20, 20, 100, 100);
  L().SetTarget(i);
  L().DoTargetSoundRecStart();  // no source file: nothing
  EXPECT_FALSE(L().IsRecording());
  // The recording's path comes from this name: same folder and base name, with the extension wav.
  i->SourceFile = "C:\\pic.bmp";
  // An older recording is already in place, so the RIFF check below shows that it was really
  // replaced.
  WriteHostBytes(root.DriveC() + "/pic.wav", "old");
  L().DoTargetSoundRecStart();
  EXPECT_TRUE(L().IsRecording());
  // Recording runs on the virtual clock, so time has to be advanced between start and stop.
  clock.Advance(400);
  L().DoTargetSoundRecStop(true);
  EXPECT_FALSE(L().IsRecording());
  EXPECT_EQ(i->SoundFile, "C:\\pic.wav");
  const std::string wav = ReadHostBytes(root.DriveC() + "/pic.wav");
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Nothing may be left under the temporary name once the recording has taken its final place.
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/pic.wav.new"), "");

  // Stopped without saving, the file stays as it was.
  L().DoTargetSoundRecStart();
  clock.Advance(100);
  L().DoTargetSoundRecStop(false);
  // The whole content is compared, so even a partial write by the discarded recording would show.
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/pic.wav"), wav);
}

}  // namespace
