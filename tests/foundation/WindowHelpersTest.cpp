// Colour names, lightening, thumbnails, JPEG saving, shuffles and ranges, the progress window and
// the monitor geometry.
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ColorToText, NamesSystemColoursAndNumbers)
{
  struct Case {
    TColor colour;
    const char* text;
  };
  // The highest of the three colour bytes is blue, so 0x808000 is teal. A value without a name is
  // written as a signed decimal, which is why 0x80000019 comes out negative.
  const Case cases[] = {
      {static_cast<TColor>(0x8000000F), "clBtnFace"}, {static_cast<TColor>(0x80000018), "clInfoBk"},
      {static_cast<TColor>(0x80000015), "cl3DDkShadow"}, {123456, "123456"},
      {-1, "-1"}, {0x808000, "clTeal"}, {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"},
      {0, "clBlack"}, {0xFFFFFF, "clWhite"}, {static_cast<TColor>(0x80000019), "-2147483623"},
      {0xF0CAA6, "15780518"},  // a colour the class library names but title files store as a number
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorToText(c.colour), c.text) << c.text;
}

TEST(LightenBitmap, MovesChannelsTowardWhiteWithinBounds)
{
  struct Case {
    int percent;
    std::uint8_t in, out;
  };
  // The results fit in + (255 - in) * percent / 100, rounded down, with percent held to 0..99.
  // From black, 50 gives 127, and 200 gives 252 just as 99 does; a negative percentage changes
  // nothing.
  const Case cases[] = {{50, 0, 127}, {200, 0, 252}, {99, 0, 252}, {-50, 0, 0}, {-50, 255, 255}, {0, 77, 77}};
  for (const Case& c : cases) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf32bit);
    bmp.SetSize(1, 1);
    auto* px = static_cast<TRGBQuad*>(bmp.ScanLine(0));
    px->rgbRed = px->rgbGreen = px->rgbBlue = c.in;
    // A marker in the fourth byte shows that the colour channels alone are touched.
    px->rgbReserved = 0x5A;
    LightenBitmap(&bmp, c.percent);
    // The row is fetched again, so the check does not depend on the earlier pointer outliving the
    // change.
    px = static_cast<TRGBQuad*>(bmp.ScanLine(0));
    EXPECT_EQ(px->rgbRed, c.out) << c.percent << " " << int(c.in);
    EXPECT_EQ(px->rgbBlue, c.out);
    EXPECT_EQ(px->rgbReserved, 0x5A);
  }
}

// These lists carry integers in their item slots; copying them out lets a whole order be compared
// at once.
std::vector<int> Ints(TList& list)
{
  std::vector<int> v;
  for (int i = 0; i < list.Count(); ++i)
    v.push_back(ListInt(list.Items(i)));
  return v;
}

TEST(Shuffle, BlocksMoveWholeAndTheRestStays)
{
  // The order depends on the seed, so the checks accept either block order and run over 29 seeds.
  for (int seed = 1; seed < 30; ++seed) {
    SetRandSeed(seed);
    // Both ends are included: seven items make two blocks of 3, and the 6 left over must keep the
    // last place.
    std::unique_ptr<TList> list(MakeRange(0, 6, false));
    ShuffleListBlocks(list.get(), 3);
    const std::vector<int> v = Ints(*list);
    EXPECT_EQ(v[6], 6);
    EXPECT_TRUE((v[0] == 0 && v[1] == 1 && v[2] == 2) || (v[0] == 3 && v[1] == 4 && v[2] == 5));
    EXPECT_EQ(v[3] % 3, 0);
    EXPECT_EQ(v[4], v[3] + 1);
  }
  // A null list and a block size of 0 are both accepted; the second leaves the order as it was.
  ShuffleListBlocks(static_cast<TList*>(nullptr), 3);
  std::unique_ptr<TList> list(MakeRange(1, 3, false));
  ShuffleListBlocks(list.get(), 0);
  EXPECT_EQ(Ints(*list), (std::vector<int>{1, 2, 3}));
}

TEST(Shuffle, FollowsTheSeededGeneratorFromTheTop)
{
  // For i from 9 down to 1 a draw of Random(i + 1); the same draws by hand give the same order.
  SetRandSeed(4242);
  std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Random(i + 1) gives 0 to i, so an item may also stay where it is.
  for (int i = 9; i >= 1; --i)
    std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(Random(i + 1))]);
  // The same seed rewinds the generator. An extra draw inside MakeShuffledRange, or a loop running
  // upwards, would break the match.
  SetRandSeed(4242);
  std::unique_ptr<TList> list(MakeShuffledRange(0, 9));
  EXPECT_EQ(Ints(*list), expected);
}

TEST(MakeRange, EmptyWhenHighIsBelowLow)
{
  // A range that holds nothing gives an empty list, not null, and the caller owns the list in
  // either case.
  std::unique_ptr<TList> none(MakeRange(5, 4, true));
  EXPECT_EQ(none->Count(), 0);
  std::unique_ptr<TList> some(MakeRange(-2, 1, false));
  EXPECT_EQ(Ints(*some), (std::vector<int>{-2, -1, 0, 1}));
}

// The application object must exist before a test body makes windows. The fixture is built anew
// for each test, so root lives for one test too.
class UiFixture : public ::testing::Test {
protected:
  void SetUp() override { EnsureUiApplication(); }
  TestRoot root;
};

TEST_F(UiFixture, ThumbnailIsCentredWithBlackBands)
{
  TBitmap pic;
  pic.SetPixelFormat(pf24bit);
  pic.SetSize(200, 100);
  pic.Canvas()->Brush()->SetColor(clRed);
  pic.Canvas()->FillRect(TRect(0, 0, 200, 100));
  pic.SaveToFile("C:\\pic.bmp");
  TStringList files;
  files.Add("C:\\pic.bmp");
  files.Add("C:\\missing.bmp");
  TImageList images;
  FillImageListWithPictures(&images, &files, 110, 75);
  // The missing file still takes a place, so image indexes keep matching the indexes in files.
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images.Width(), 110);
  TBitmap thumb;
  ASSERT_TRUE(images.GetBitmap(0, &thumb));
  // Fitted to the width: 110 x 55 from row 10 to row 64, framed in white, black above and below.
  TCanvas* c = thumb.Canvas();
  // Scaling 200 x 100 by 110 / 200 gives 55 rows, and (75 - 55) / 2 = 10 leaves ten black rows
  // above and ten below.
  EXPECT_EQ(c->Pixels(50, 9), clBlack);
  EXPECT_EQ(c->Pixels(50, 10), clWhite);
  EXPECT_EQ(c->Pixels(50, 30), clRed);
  EXPECT_EQ(c->Pixels(50, 64), clWhite);
  EXPECT_EQ(c->Pixels(50, 65), clBlack);
}

TEST_F(UiFixture, JpegIsSavedAndReadable)
{
  TBitmap bmp;
  bmp.SetSize(8, 8);
  bmp.Canvas()->Brush()->SetColor(clBlue);
  bmp.Canvas()->FillRect(TRect(0, 0, 8, 8));
  EXPECT_TRUE(SaveBitmapAsJpeg(&bmp, "C:\\shot.jpg"));
  TPicture back;
  back.LoadFromFile("C:\\shot.jpg");
  EXPECT_EQ(back.Width(), 8);
  // A path that cannot be written is reported through the return value; no exception may leave the
  // function.
  EXPECT_FALSE(SaveBitmapAsJpeg(&bmp, "Q:\\nowhere\\shot.jpg"));
}

TEST_F(UiFixture, CaptureOfOwnWindowAndNothingForEmptyRect)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  // Without a border the form's colour fills its whole area, screen columns 100 to 149 and rows
  // 100 to 139.
  form->SetBorderStyle(bsNone);
  form->SetBounds(100, 100, 50, 40);
  form->SetColor(clLime);
  form->Show();
  TBitmap bmp;
  CaptureScreenRect(TRect(160, 150, 90, 90), &bmp);  // corners in either order
  // The corners are put in order first: 160 - 90 = 70 and 150 - 90 = 60.
  EXPECT_EQ(bmp.Width(), 70);
  EXPECT_EQ(bmp.Height(), 60);
  EXPECT_EQ(bmp.Canvas()->Pixels(20, 20), clLime);   // screen (110, 110): the form
  EXPECT_EQ(bmp.Canvas()->Pixels(65, 55), clBlack);  // screen (155, 145): no window of ours
  TBitmap none;
  // Left equals right, so there is nothing to capture and the bitmap stays without a size.
  CaptureScreenRect(TRect(10, 10, 10, 50), &none);
  EXPECT_EQ(none.Width(), 0);
}

TEST_F(UiFixture, ProgressWindowWrapsAfterItsMaximumAndReportsCancel)
{
  TOwnedPtr<TForm> owner(NewForm<TForm>(nullptr));
  TProgressForm* w = nullptr;
  // With a maximum of 0 ShowProgress makes no window and leaves w null.
  ShowProgress(w, "コピー中", 0, false, nullptr);
  EXPECT_EQ(w, nullptr);

  ShowProgress(w, "コピー中", 10, true, owner.get());
  ASSERT_NE(w, nullptr);
  // The owner is disabled while the window is open; CloseProgress must enable it again and set w
  // back to null.
  EXPECT_FALSE(owner->Enabled());
  EXPECT_EQ(w->Caption(), "コピー中");
  EXPECT_EQ(w->ClientWidth(), w->Width() - 2 * FrameMetricsOf(bsToolWindow).border);
  EXPECT_EQ(w->btCancel->Caption(), "キャンセル");
  EXPECT_EQ(w->btCancel->Left(), w->ClientWidth() - 75 - 8);
  // The 24 is three gaps of 8: before the bar, between bar and button, and after the button.
  EXPECT_EQ(w->ProgressBar1->Width(), w->ClientWidth() - 75 - 24);
  // The bar's maximum is one more than asked for, so the ten announced steps do not quite fill it.
  EXPECT_EQ(w->ProgressBar1->Max(), 11);
  for (int i = 0; i < 11; ++i)
    EXPECT_FALSE(StepProgress(w, "a"));
  EXPECT_EQ(w->ProgressBar1->Position(), 11);
  // The step after a full bar starts over at 1, not 0, and leaves the label alone.
  EXPECT_FALSE(StepProgressBar(w));
  EXPECT_EQ(w->ProgressBar1->Position(), 1);
  EXPECT_EQ(w->Label1->Caption(), "a");
  // The click itself closes nothing: it is remembered, and the next step reports it by returning
  // true.
  w->btCancel->UserClick();
  EXPECT_TRUE(StepProgress(w, "b"));
  CloseProgress(w);
  EXPECT_EQ(w, nullptr);
  EXPECT_TRUE(owner->Enabled());

  // Unlike ShowProgress, this call makes a window even for a maximum of 0, with the bar hidden.
  // Without a cancel button the bar's width leaves just two gaps of 8.
  ShowProgressWindow(w, "x", 0, false, owner.get());
  EXPECT_FALSE(w->ProgressBar1->Visible());
  EXPECT_EQ(w->btCancel, nullptr);
  EXPECT_EQ(w->ProgressBar1->Width(), w->ClientWidth() - 16);
  CloseProgressWindow(w);
}

TEST_F(UiFixture, ProgressStepsHearACancelClickWithTheHostsNextEventsAndKeepTheLastState)
{
  TOwnedPtr<TForm> owner(NewForm<TForm>(nullptr));
  TProgressForm* w = nullptr;
  // The maximum is far above the expected number of steps; once the bar wrapped, Position would no
  // longer equal steps.
  ShowProgress(w, "検索中", 1000000, true, owner.get());
  // The click is a host event: steps that follow the host's events at once do not look at the
  // queue again until the interval has passed, however many they are; then the click counts.
  const std::uint32_t before = GetTickCount();
  // Handling the events here starts the interval just before the loop, so the time until the click
  // is heard can be measured from before.
  Application->ProcessMessages();
  bool clicked = false;
  // A zero timer fires only when events are handled. The loop below never does that itself, so the
  // click can arrive only from within StepProgress.
  QTimer::singleShot(0, [&] {
    clicked = true;
    w->btCancel->UserClick();
  });
  int steps = 0;
  bool cancelled = false;
  // The ten-second limit makes the test fail instead of hanging if the click is never heard.
  // Unsigned subtraction keeps the elapsed time right even when the tick counter wraps.
  while (!cancelled && GetTickCount() - before < 10000)
    cancelled = StepProgress(w, "title " + IntToStr(++steps));
  const std::uint32_t stopped = GetTickCount();
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(cancelled);
  EXPECT_GE(stopped - before, TApplication::kLiveLoopMs);
  EXPECT_LT(stopped - before, 2000u);  // well within reach of a waiting user, even on a busy machine
  // Every step's state is in the window, the last one's too, to be painted with the next messages.
  EXPECT_EQ(w->ProgressBar1->Position(), steps);
  EXPECT_EQ(w->Label1->Caption(), "title " + IntToStr(steps));
  CloseProgress(w);
}

TEST_F(UiFixture, MonitorOfTheFirstScreenIsTheWorkArea)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(10, 10, 200, 100);
  TRect r, work;
  GetWorkArea(work);
  GetMonitorRectOf(form.get(), r);
  EXPECT_EQ(r.Right, work.Right);
  EXPECT_EQ(r.Bottom, work.Bottom);
  int l, t, w, h;
  // This variant hands out width and height instead of the right and bottom edges, so it is
  // compared with the size of the work area.
  GetMonitorBoundsOf(form.get(), l, t, w, h);
  EXPECT_EQ(w, work.Width());
  EXPECT_EQ(h, work.Height());
}

}  // namespace
