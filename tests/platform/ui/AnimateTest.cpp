// The animation control runs its clip on the clock while active and holds it when stopped; a
// track bar that follows playback repaints at a pace the eye follows.
#include "platform/ui/Animate.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "support/VirtualClock.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSlider>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A bar 100 pixels wide on a shown form, over 0..100,000: a thousand to the pixel.
struct TShownBar {
  TOwnedPtr<TForm> Form{NewForm<TForm>(nullptr)};
  TTrackBar* Bar = new TTrackBar(Form.get());
  TShownBar()
  {
    Bar->SetParent(Form.get());
    Bar->SetBounds(0, 0, 100, 20);
    Form->Show();
    Bar->SetMax(100000);
  }
};

}  // namespace

TEST(Animate, TheLitDotRunsWhileActive)
{
  TVirtualClock clock(0);
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* a = new TAnimate(form.get());
  a->SetParent(form.get());
  a->SetBounds(0, 0, 80, 10);
  a->SetResName("Playing");
  clock.Advance(1000);
  EXPECT_EQ(0, a->Frame()) << "an inactive clip stands still";

  a->Play();
  clock.Advance(3 * 120);
  EXPECT_EQ(3, a->Frame());
  const QImage lit = a->Widget()->grab().toImage();
  EXPECT_EQ(QColor(0, 0, 160), lit.pixelColor(3 * 10 + 5, 5));
  EXPECT_NE(QColor(0, 0, 160), lit.pixelColor(5, 5));
  clock.Advance(5 * 120);
  EXPECT_EQ(0, a->Frame()) << "the clip goes round";

  a->Stop();
  clock.Advance(1000);
  EXPECT_EQ(0, a->Frame());
  EXPECT_FALSE(a->Active());
  a->Play();
  clock.Advance(120);
  EXPECT_EQ(1, a->Frame());
}

// A track bar set faster than the eye follows keeps every position but repaints its handle at most
// every 40 ms: the first call 40 ms after the last shown one shows its position at once, and the
// last position of a series comes a little later.
TEST(TrackBar, AFastFollowedBarShowsItsHandleAtMostEveryFortyMilliseconds)
{
  TVirtualClock clock(1000);
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* bar = new TTrackBar(form.get());
  bar->SetParent(form.get());
  bar->SetMax(1000);
  auto* slider = static_cast<QSlider*>(bar->Widget());
  bar->SetPosition(10);
  EXPECT_EQ(slider->value(), 10);
  clock.Advance(10);
  bar->SetPosition(20);
  clock.Advance(10);
  bar->SetPosition(30);
  EXPECT_EQ(bar->Position(), 30);
  EXPECT_EQ(slider->value(), 10);
  clock.Advance(20);
  EXPECT_EQ(slider->value(), 10);
  bar->SetPosition(35);  // 40 ms on: within the caller's own step
  EXPECT_EQ(slider->value(), 35);
  clock.Advance(10);
  bar->SetPosition(36);
  clock.Advance(40);
  EXPECT_EQ(slider->value(), 35);
  clock.Advance(30);
  EXPECT_EQ(slider->value(), 36);  // the last one, without another call
  clock.Advance(100);
  bar->SetPosition(40);
  EXPECT_EQ(slider->value(), 40);
}

// A bar followed along tells its caller the first position that moves the handle; a position on
// the pixel shown arms no timer to come back for it.
TEST(TrackBar, TheNextHandleMoveIsTheFirstPositionOnAnotherPixel)
{
  TVirtualClock clock(1000);
  TShownBar shown;
  TTrackBar* bar = shown.Bar;
  auto* slider = static_cast<QSlider*>(bar->Widget());
  bar->SetPosition(50000);
  ASSERT_EQ(slider->value(), 50000);
  const std::size_t pending = clock.PendingCount();
  clock.Advance(10);
  bar->SetPosition(50001);
  EXPECT_EQ(clock.PendingCount(), pending);
  const int next = bar->NextHandleMove();
  EXPECT_GT(next, 50001);
  EXPECT_LE(next, 52000);
  clock.Advance(100);
  bar->SetPosition(next - 1);
  EXPECT_EQ(slider->value(), 50000);
  clock.Advance(100);
  bar->SetPosition(next);
  EXPECT_EQ(slider->value(), next);
  // None past the end, nor on a bar off the screen.
  bar->SetPosition(100000);
  EXPECT_EQ(bar->NextHandleMove(), 100001);
  shown.Form->Hide();
  bar->SetPosition(50000);
  EXPECT_EQ(bar->NextHandleMove(), 100001);
}

// A bar on screen follows a long range: a position on the same pixel is kept but not drawn.
TEST(TrackBar, AShownBarMovesItsHandleOnlyToAnotherPixel)
{
  TVirtualClock clock(1000);
  TShownBar shown;
  TTrackBar* bar = shown.Bar;
  auto* slider = static_cast<QSlider*>(bar->Widget());
  bar->SetPosition(50000);
  EXPECT_EQ(slider->value(), 50000);
  clock.Advance(100);
  bar->SetPosition(50400);
  EXPECT_EQ(bar->Position(), 50400);
  EXPECT_EQ(slider->value(), 50000);
  clock.Advance(100);
  bar->SetPosition(53000);
  EXPECT_EQ(slider->value(), 53000);
}
