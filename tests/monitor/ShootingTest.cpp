// The sprites of the games: their paths, throws, hits, hover look and end of life, on an offscreen
// host window and the virtual clock.
#include "monitor/games/Shooting.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Forms.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

// Launches captioned sprites on a form and checks where they go, how they look and how they end,
// with time moved by hand through the virtual clock. Each fixture test gets a fresh 640 by 480
// form that owns its sprites, so a sprite that frees itself shows as a drop in the form's
// ComponentCount. Limits and intervals are set first; then the sprite is launched, either by
// SetDrift and StartTimer or by a throw, which starts the timer itself. After that the clock is
// advanced and the sprite read back.
class Sprites : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  // Members are destroyed in reverse order, so this pointer goes before the clock and the root
  // declared above it.
  TOwnedPtr<TForm> form;

  void SetUp() override
  {
    SetRandSeed(1234);
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 640, 480);
  }

  // The sprite is owned by the form, not by the caller, and is handed back unlaunched: the test
  // still has to set its limits and start it.
  TShootingImage* NewSprite(const AnsiString& caption = "cat")
  {
    auto* s = new TShootingImage(form.get());
    s->SetParent(form.get());
    s->SetCaption(caption);
    // A fixed phase makes the sideways wobble predictable; the exact positions expected below
    // depend on it.
    s->Phase = 0;
    return s;
  }
};

// A sprite that shows when it is freed and lets the test wrap its motion timer.
class ProbeSprite : public TShootingImage {
public:
  // The flag is borrowed and must outlive the sprite, because the destructor writes to it.
  ProbeSprite(TComponent* owner, bool* freed) : TShootingImage(owner), freed_(freed) {}
  ~ProbeSprite() override { *freed_ = true; }
  TTimer* Timer() const { return MotionTimer(); }

private:
  bool* freed_;
};

TEST(ColourHelpers, ChannelsFollowTheirRules)
{
  // Darkening halves each channel and rounds down: 0xFF gives 0x7F and 0x01 gives 0.
  EXPECT_EQ(RGB(0x40, 0x7F, 0x00), DarkerColor(RGB(0x80, 0xFF, 0x01)));
  // Lightening goes halfway to 255: 0x80 is 128, and (128 + 255) / 2 is 191, or 0xBF.
  EXPECT_EQ(RGB(0xBF, 0xFF, 0x80), LighterColor(RGB(0x80, 0xFF, 0x01)));
  // System colours are taken by their palette value first.
  EXPECT_EQ(DarkerColor(ColorToRGB(clBtnFace)), DarkerColor(clBtnFace));
  // The last argument is the percentage of the second colour: at 50 the blue channel goes from 100
  // halfway to 200, giving 150. Values outside 0 to 100 are clamped, as the next two checks show.
  EXPECT_EQ(RGB(50, 100, 150), BlendColor(RGB(0, 0, 100), RGB(100, 200, 200), 50));
  EXPECT_EQ(RGB(100, 200, 200), BlendColor(RGB(0, 0, 100), RGB(100, 200, 200), 250));
  EXPECT_EQ(RGB(0, 0, 100), BlendColor(RGB(0, 0, 100), RGB(100, 200, 200), -5));
  SetRandSeed(7);
  for (int i = 0; i < 200; ++i) {
    const TColor c = RandomPaleColor();
    for (int ch : {GetRValue(c), GetGValue(c), GetBValue(c)}) {
      EXPECT_GE(ch, 192);
      EXPECT_LE(ch, 254);
    }
    // The top byte must stay clear, so that the result is a plain RGB value and not a system
    // colour.
    EXPECT_EQ(0, c & 0xFF000000);
  }
}

TEST_F(Sprites, DriftFollowsSpeedAndAccelerationFromTheStart)
{
  TShootingImage* s = NewSprite();
  // A life of 4000 ms puts the checks at 1000, 2000 and 3000 on its quarters; another limit would
  // let the wobble into the expected values.
  s->SetTimeLimit(4000);
  s->SetInterval(1000);
  s->SetDrift(100, 200, 60, -30);
  s->AccelX = 20;
  s->SetEnabled(true);
  s->StartTimer();
  EXPECT_TRUE(s->IsRunning());
  // With the phase 0 the wobble is nought a quarter, half and three quarters through the life.
  struct {
    int ms, left, top;
  } steps[] = {
      {1000, 100 + 60 + 10, 200 - 30},
      {2000, 100 + 120 + 40, 200 - 60},
      {3000, 100 + 180 + 90, 200 - 90},
  };
  for (const auto& step : steps) {
    clock.Advance(1000);
    EXPECT_EQ(step.left, s->Left()) << step.ms;
    EXPECT_EQ(step.top, s->Top()) << step.ms;
  }
}

TEST_F(Sprites, WobbleGrowsWithAgeAndStaysWithinItsSwing)
{
  TShootingImage* s = NewSprite();
  s->SetTimeLimit(10000);
  s->SetInterval(450);
  // With no speed and no acceleration, any shift away from 300 is wobble alone.
  s->SetDrift(300, 200, 0, 0);
  s->StartTimer();
  int early = 0;
  int late = 0;
  // The last step is at 9900 ms, just inside the limit of 10000, so the sprite is still alive
  // whenever it is read.
  for (int t = 450; t < 10000; t += 450) {
    clock.Advance(450);
    const int dx = std::abs(s->Left() - 300);
    // The swing allowed grows in step with age towards 50 pixels, plus one for rounding: at 4500
    // ms it is 22 + 1.
    EXPECT_LE(dx, 50 * t / 10000 + 1) << t;
    (t < 3000 ? early : late) = std::max(t < 3000 ? early : late, dx);
  }
  EXPECT_LT(early, late);
  EXPECT_GT(late, 25);
}

TEST_F(Sprites, ThrowsReachTheirTargetsAndKeepTheTurnInside)
{
  struct {
    bool across;
    // For ThrowTo, tx and ty are a position. For ThrowAcross, tx is a distance from x and ty is
    // unused: from 100 by 200 in one second needs speed 2 * 200 = 400 and acceleration -400,
    // coming to rest at 300.
    int x, y, tx, ty;
    int speedX, accelX, speedY, accelY;
  } cases[] = {
      // An ordinary throw: even across, at rest at the target height at the time to the top.
      {false, 100, 400, 300, 100, 100, 0, -300, 150},
      // A target above the top edge: flattened until the turn lies below the edge.
      {false, 100, 100, 100, -500, 0, 0, -600, 551},
      // Across to the left edge exactly: the turn is kept right of it.
      {true, 300, 50, -300, 0, -600, 602, 0, 0},
      {true, 100, 50, 200, 0, 400, -400, 0, 0},
  };
  for (const auto& c : cases) {
    TShootingImage* s = NewSprite();
    s->SetTimeLimit(4000);
    s->SetTimeToTop(c.across ? 1000 : 2000);
    if (c.across)
      s->ThrowAcross(c.x, c.y, c.tx);
    else
      s->ThrowTo(c.x, c.y, c.tx, c.ty);
    // The clock has not moved since the throw, so these are the launch values. In the first case
    // the climb of 300 in 2 s gives speed 2 * -300 / 2 = -300 and acceleration 300 / 2 = 150.
    EXPECT_EQ(c.speedX, s->SpeedX);
    EXPECT_EQ(c.accelX, s->AccelX);
    EXPECT_EQ(c.speedY, s->SpeedY);
    EXPECT_EQ(c.accelY, s->AccelY);
    EXPECT_EQ(c.x, s->StartX);
    EXPECT_EQ(c.y, s->StartY);
    EXPECT_TRUE(s->Visible());
    EXPECT_TRUE(s->Enabled());
    EXPECT_TRUE(s->IsRunning());
  }
}

TEST_F(Sprites, ThrowToArrivesAtTheTargetAtTheTimeToTheTop)
{
  TShootingImage* s = NewSprite();
  s->SetTimeLimit(4000);
  s->SetTimeToTop(2000);
  // Ticks every 500 ms land exactly on 2000, which is also half the life, where the wobble is
  // nought with phase 0.
  s->SetInterval(500);
  s->ThrowTo(100, 400, 300, 100);
  clock.Advance(2000);
  EXPECT_EQ(300, s->Left());
  EXPECT_EQ(100, s->Top());
}

TEST_F(Sprites, EndOfLifeFreesTheSpriteOnlyAfterItsTickReturned)
{
  bool freed = false;
  auto* s = new ProbeSprite(form.get(), &freed);
  s->SetParent(form.get());
  s->SetCaption("dog");
  // With no lifetime at all, the first tick at 450 ms already finds the sprite expired.
  s->SetTimeLimit(0);
  s->SetInterval(450);
  // Starts as true so that the test fails if the wrapped tick never runs.
  bool freedInsideTick = true;
  TNotifyEvent tick = s->Timer()->OnTimer;
  // The wrapper calls the sprite's own handler and then notes whether the sprite is already gone.
  // Freeing it inside the tick would destroy the timer whose handler is still running, so it has
  // to happen later, though still within the same Advance.
  s->Timer()->OnTimer = [&freed, &freedInsideTick, tick](TObject* sender) {
    tick(sender);
    freedInsideTick = freed;
  };
  s->SetDrift(10, 10, 0, 0);
  s->SetEnabled(true);
  s->Show();
  s->StartTimer();
  const int before = form->ComponentCount();
  clock.Advance(450);
  EXPECT_FALSE(freedInsideTick);
  EXPECT_TRUE(freed);
  EXPECT_EQ(before - 1, form->ComponentCount());
}

TEST_F(Sprites, EndOfLifeWithoutFreeingHidesAndStops)
{
  TShootingImage* s = NewSprite();
  s->SetCanBeFree(false);
  s->SetTimeLimit(1000);
  s->SetInterval(450);
  s->ThrowTo(10, 300, 10, 100);
  // Ticks fall at 450, 900 and 1350; the last is the first one past the limit of 1000.
  clock.Advance(1400);
  EXPECT_FALSE(s->Visible());
  EXPECT_FALSE(s->Enabled());
  EXPECT_FALSE(s->IsRunning());
  EXPECT_EQ(1, form->ComponentCount());
}

TEST_F(Sprites, OneCharacterTakesTheSizeOfW)
{
  TShootingImage* s = NewSprite("i");
  // A separate bitmap with the sprite's font size gives the expected measures without relying on
  // the sprite's own drawing.
  TBitmap probe;
  probe.SetSize(10, 10);
  probe.Canvas()->Font()->SetSize(s->TextFontSize());
  EXPECT_EQ(probe.Canvas()->TextWidth("W"), s->Width());
  EXPECT_EQ(probe.Canvas()->TextHeight("W"), s->Height());
  s->SetCaption("ii");
  EXPECT_EQ(probe.Canvas()->TextWidth("ii"), s->Width());
  // Set before the caption, whose change then measures the lone letter at its own width.
  s->SetCharSameSize(false);
  s->SetCaption("i");
  EXPECT_EQ(probe.Canvas()->TextWidth("i"), s->Width());
}

TEST_F(Sprites, PointedLookChangesColoursOnlyWhenAllowed)
{
  TShootingImage* s = NewSprite();
  s->SetTextColor(clGreen);
  s->SetBackColor(clMaroon);
  s->SetPointed(true);
  EXPECT_EQ(clRed, s->CurTextColor());
  EXPECT_EQ(clBlue, s->CurFrameColor());
  s->SetPointed(false);
  EXPECT_EQ(clGreen, s->CurTextColor());
  EXPECT_EQ(clMaroon, s->CurFrameColor());
  s->SetCanPointed(false);
  s->SetPointed(true);
  // The pointed state is still recorded when the look is not allowed; just the colours stay as
  // they were.
  EXPECT_TRUE(s->Pointed());
  EXPECT_EQ(clGreen, s->CurTextColor());
  EXPECT_EQ(clMaroon, s->CurFrameColor());
}

TEST_F(Sprites, ClickedWritesRedThenHides)
{
  TShootingImage* s = NewSprite("WWW");
  s->ThrowTo(50, 300, 50, 100);
  // Counts exact clRed pixels in the sprite's own bitmap, which can still be read after the sprite
  // is hidden.
  auto redPixels = [s] {
    TBitmap* b = s->Picture()->Bitmap();
    int n = 0;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x)
        n += b->Canvas()->Pixels(x, y) == clRed;
    return n;
  };
  EXPECT_EQ(0, redPixels());
  s->Clicked({3, 1});
  EXPECT_GT(redPixels(), 0);
  EXPECT_FALSE(s->Visible());
  EXPECT_FALSE(s->Enabled());
}

TEST_F(Sprites, BurstThrowsLettersThatFreeThemselves)
{
  TShootingImage* s = NewSprite("cat");
  // Keeps the burst sprite as component 0, so the three pieces are components 1 to 3 and the count
  // is 4.
  s->SetCanBeFree(false);
  s->SetBurstNum(3);
  s->SetBurstTimeLimit(900);
  s->SetBurstInterval(300);
  s->ThrowTo(100, 300, 100, 100);
  s->Hit(2);
  EXPECT_FALSE(s->Visible());
  EXPECT_FALSE(s->Enabled());
  ASSERT_EQ(4, form->ComponentCount());
  std::string letters;
  for (int i = 1; i < 4; ++i) {
    auto* piece = dynamic_cast<TShootingImage*>(form->Components(i));
    ASSERT_TRUE(piece);
    letters += piece->Caption();
    EXPECT_TRUE(piece->Vanishing());
    EXPECT_EQ(900u, piece->TimeLimit());
    // The pieces reach their top at half their life: 900 / 2.
    EXPECT_EQ(450u, piece->TimeToTop());
    EXPECT_EQ(300, piece->Interval());
    EXPECT_TRUE(piece->IsRunning());
  }
  // Pieces 3, 2, 1 carry the letters at 3 mod 3, 2 and 1.
  EXPECT_EQ("cta", letters);
  // Past the pieces' limit of 900 with a further tick at 1200, leaving just the original sprite.
  clock.Advance(1200);
  EXPECT_EQ(1, form->ComponentCount());
}

TEST(SpriteText, CharactersCountDoubleByteOnce)
{
  EXPECT_EQ(1, CharCount("★"));
  EXPECT_EQ(3, CharCount("a★b"));
  EXPECT_EQ("★", CharAt("a★b", 1));
  EXPECT_EQ("b", CharAt("a★b", 2));
  // Positions count from 0 in characters, not bytes, and one past the end gives an empty string.
  EXPECT_EQ("", CharAt("a★b", 3));
}

}  // namespace
