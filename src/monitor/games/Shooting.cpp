// TMovingImage, TShootingImage, TKeyBoardImage and the colour helpers.
#include "monitor/games/Shooting.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <cmath>

// Moves small captioned pictures around on timer ticks and draws them into their own bitmaps.
// SetCaption measures the text, sizes the sprite and repaints it, so fonts, colours and frame type
// are set before it. A throw turns a target and a time into a start point, speeds and
// accelerations; StartTimer then notes the tick from which TimerTick computes the position. Hit
// shows the effects of a click and can scatter new sprites that fly by the same rules. Release and
// TimerTick free a sprite through a posted message, never in the middle of its own tick.
const TColor BurstColors[16] = {clMaroon,  clGreen,  clOlive,  clNavy, clPurple, clTeal,
                                clGray,    clSilver, clRed,    clLime, clYellow, clBlue,
                                clFuchsia, clAqua,   clSilver, clGray};

// One flag shared by all sprites: a tick that arrives while another is being handled is dropped.
// Positions come from elapsed time, so a dropped tick loses no distance.
bool MovingBusy = false;

namespace {

// The colour a sprite's picture is cleared to; drawing leaves it out where the sprite is
// transparent.
constexpr TColor kKeyColor = clWhite;

// The position at time ms of a motion starting at p with speed v and acceleration a (no wobble).
std::int64_t PathAt(std::int64_t p, std::int64_t v, std::int64_t a, std::int64_t ms)
{
  // Units are pixels, pixels per second and ms. For p 100, v 200, a -100 and ms 1000 this gives
  // 100 + 200 - 50 = 250.
  return p + v * ms / 1000 + a * ms * ms / 1000 / 1000 / 2;
}

// The least acceleration from a upwards that keeps the position at ms above 0. The position grows
// with the acceleration, so the search doubles its step and then halves it instead of counting one
// by one, which a short time to the top would make a very long count.
int LeastAccelAbove(std::int64_t p, std::int64_t v, int a, std::int64_t ms)
{
  auto ok = [&](std::int64_t acc) { return PathAt(p, v, acc, ms) > 0; };
  // At ms 0 the acceleration has no effect on the position, so no search could succeed.
  if (ok(a) || ms == 0)
    return a;
  std::int64_t lo = a;  // not ok
  std::int64_t step = 1;
  // The cap on the step ends the loop even when no acceleration in reach is enough.
  while (!ok(a + step) && step < (std::int64_t(1) << 40))
    step *= 2;
  std::int64_t hi = a + step;  // ok
  // lo fails and hi passes throughout, so hi is the least passing value once they are neighbours.
  // For p 10, v -100, a 0 and ms 1000 the step doubles to 256 and the halving ends at 182.
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    (ok(mid) ? hi : lo) = mid;
  }
  return static_cast<int>(std::clamp<std::int64_t>(hi, INT32_MIN, INT32_MAX));
}

}  // namespace

// Steps by whole characters, so one of several bytes counts once.
int CharCount(const AnsiString& text)
{
  int n = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i))
    ++n;
  return n;
}

// The index counts characters, not bytes; one outside the text, negative included, gives an empty
// string.
AnsiString CharAt(const AnsiString& text, int index)
{
  int n = 0;
  for (std::size_t i = 0; i < text.size(); i += CharLengthAt(text, i), ++n)
    if (n == index)
      return text.substr(i, CharLengthAt(text, i));
  return AnsiString();
}

// ---- colour helpers ----

TColor DarkerColor(TColor color)
{
  const TColor c = ColorToRGB(color);
  return RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
}

TColor LighterColor(TColor color)
{
  const TColor c = ColorToRGB(color);
  // Moves each channel halfway to 255, so 0 becomes 127 and a second call makes it 191.
  return RGB((GetRValue(c) + 255) / 2, (GetGValue(c) + 255) / 2, (GetBValue(c) + 255) / 2);
}

TColor BlendColor(TColor a, TColor b, int percent)
{
  percent = std::clamp(percent, 0, 100);
  const TColor x = ColorToRGB(a);
  const TColor y = ColorToRGB(b);
  // At 25 percent a channel going from 0 to 200 becomes 50; 0 percent gives a and 100 gives b.
  auto mix = [percent](int p, int q) { return p + percent * (q - p) / 100; };
  return RGB(mix(GetRValue(x), GetRValue(y)), mix(GetGValue(x), GetGValue(y)),
             mix(GetBValue(x), GetBValue(y)));
}

TColor RandomPaleColor()
{
  const int r = 192 + Random(63);
  const int g = 192 + Random(63);
  const int b = 192 + Random(63);
  return RGB(r, g, b);
}

// ---- TMovingImage ----

TMovingImage::TMovingImage(TComponent* AOwner) : TImage(AOwner), timer_(std::make_unique<TTimer>())
{
  timer_->SetEnabled(false);
  timer_->SetInterval(static_cast<unsigned>(interval_));
  // The handler holds a bare this, which is why the destructor stops the timer and clears the
  // handler first.
  timer_->OnTimer = [this](TObject* sender) { TimerTick(sender); };
  // Offsets the sine in TimerTick, so that sprites started together need not sway in step.
  Phase = Random(100);
  SetVisible(false);
  SetEnabled(false);
  SetCursor(crHandPoint);
  SetTransparent(true);
}

TMovingImage::~TMovingImage()
{
  timer_->SetEnabled(false);
  timer_->OnTimer = nullptr;
}

void TMovingImage::SetInterval(int v)
{
  interval_ = v;
  // A negative value cast to unsigned would become a huge interval, so the timer gets at least 0,
  // while interval_ keeps v as given.
  timer_->SetInterval(static_cast<unsigned>(std::max(v, 0)));
}

void TMovingImage::SetTextColor(TColor c)
{
  textColor_ = c;
  // Also drops a pointed highlight. Nothing is redrawn until the next SetCaption.
  curTextColor_ = c;
}

void TMovingImage::SetBackColor(TColor c)
{
  backColor_ = c;
  curFrameColor_ = c;
}

void TMovingImage::ClearPicture()
{
  TBitmap* bmp = Picture()->Bitmap();
  bmp->SetSize(Width(), Height());
  bmp->SetTransparentColor(kKeyColor);
  TCanvas* c = bmp->Canvas();
  // Text drawing leaves the brush clear, and a clear brush would not wipe the old picture.
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(kKeyColor);
  c->FillRect(TRect(0, 0, Width(), Height()));
}

void TMovingImage::DrawFrame()
{
  TCanvas* c = Picture()->Bitmap()->Canvas();
  const int w = Width();
  const int h = Height();
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  switch (frameType_) {
  case ftOval:
    c->Brush()->SetColor(Picture()->Bitmap()->TransparentColor());
    c->FillRect(TRect(0, 0, w, h));
    c->Brush()->SetColor(0xEEEEEE);
    c->Pen()->SetColor(curFrameColor_);
    c->Ellipse(0, 0, w, h);
    break;
  case ftKeyTip: {
    c->Brush()->SetColor(backColor_);
    c->FillRect(TRect(0, 0, w, h));
    const TColor dark = DarkerColor(backColor_);
    c->Pen()->SetColor(dark);
    for (int i = 0; i < 10; ++i) {
      c->MoveTo(w - i, 0);
      c->LineTo(w - i, h);
    }
    c->Pen()->SetColor(DarkerColor(dark));
    // Each higher line ends 2 pixels further left, which slants the corner: at width 100 the line
    // for k 4 ends at 92.
    for (int k = 0; k <= 4; ++k) {
      c->MoveTo(0, h - k);
      c->LineTo(w - 2 * k, h - k);
    }
    break;
  }
  case ftButtonOval:
    c->Pen()->SetColor(curFrameColor_);
    c->Brush()->SetColor(LighterColor(curFrameColor_));
    c->Ellipse(0, 0, w, h);
    break;
  case ftRectangle:
    c->Brush()->SetColor(0xEEEEEE);
    c->Pen()->SetColor(clGray);
    c->Rectangle(1, 1, w - 1, h - 1);
    break;
  case ftNone:
    break;
  }
}

void TMovingImage::SetCaption(const AnsiString& text)
{
  caption_ = text;
  TControl::SetText(text);
  // Provides a canvas to measure on. The bounds may change below, so the picture is cleared again
  // at the final size before drawing.
  ClearPicture();
  TCanvas* c = Picture()->Bitmap()->Canvas();
  c->Font()->SetSize(textFontSize_);
  const int tw = c->TextWidth(text);
  const int th = c->TextHeight(text);
  int x = 0;
  int y = 0;
  switch (frameType_) {
  case ftKeyTip:
    // The 10 and 5 leave out the dark right and bottom edges that DrawFrame paints, so the text is
    // centred on the face.
    x = (Width() - tw - 10) / 2;
    y = (Height() - th - 5) / 2;
    break;
  case ftButtonOval:
    x = (Width() - tw) / 2;
    y = (Height() - th) / 2;
    break;
  default:
    // A single character gets a box the size of "W", so sprites with different letters come out
    // equally large.
    if (charSameSize_ && CharCount(text) == 1) {
      SetBounds(Left(), Top(), c->TextWidth("W"), c->TextHeight("W"));
      x = (Width() - tw) / 2;
    } else {
      SetBounds(Left(), Top(), tw, th);
    }
    break;
  }
  ClearPicture();
  DrawFrame();
  c = Picture()->Bitmap()->Canvas();
  c->Font()->SetSize(textFontSize_);
  c->Brush()->SetStyle(bsClear);
  // A pale shadow goes down first, offset by 2 and 1, so that the real text covers it.
  c->Font()->SetColor(LighterColor(LighterColor(curTextColor_)));
  c->TextOut(x + 2, y + 1, text);
  c->Font()->SetColor(curTextColor_);
  c->TextOut(x, y, text);
}

void TMovingImage::SetPointed(bool v)
{
  if (v == pointed_)
    return;
  pointed_ = v;
  // A sprite that may not be pointed keeps its look (and a hand picture is not drawn over).
  if (!canPointed_)
    return;
  curTextColor_ = v ? clRed : textColor_;
  curFrameColor_ = v ? clBlue : backColor_;
  SetCaption(caption_);
}

void TMovingImage::Clicked(std::initializer_list<int> kinds)
{
  // Collecting the kinds as bits runs each once and in rising order, whatever the order given: {3,
  // 1, 1} calls Hit(1), then Hit(3). Values outside 0 to 3 are ignored.
  unsigned set = 0;
  for (int k : kinds)
    if (k >= 0 && k <= 3)
      set |= 1u << k;
  for (int k = 0; k <= 3; ++k)
    if (set & (1u << k))
      Hit(k);
}

void TMovingImage::Hit(int kind)
{
  switch (kind) {
  case 1: {
    TCanvas* c = Picture()->Bitmap()->Canvas();
    c->Font()->SetSize(textFontSize_);
    c->Font()->SetColor(clRed);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(0, 0, caption_);
    Invalidate();
    // Lets the red caption be painted before a later kind hides the sprite. Other waiting messages
    // run here too, so a release may arrive during a press; WindowProc holds it back.
    Application->ProcessMessages();
    break;
  }
  case 2: {
    const TColor base = BurstColors[Random(16)];
    const int len = CharCount(caption_);
    const int n = std::max(len, burstNum_);
    TCanvas* c = Picture()->Bitmap()->Canvas();
    c->Font()->SetSize(textFontSize_);
    const int spacing = Random(c->TextWidth("W"));
    // An empty caption makes no pieces, which also keeps k % len from dividing by zero. With "ABC"
    // and 5 pieces the characters come out as C, B, A, C, B.
    for (int k = n; k >= 1 && len > 0; --k) {
      auto* piece = new TShootingImage(Owner());
      piece->SetParent(Parent());
      piece->SetTextFontSize(textFontSize_);
      // The bits of the base colour stay set, so the pieces vary in shade but share its tone.
      piece->SetTextColor(Random(base) | base);
      piece->SetVanishing(true);
      piece->SetCursor(crDefault);
      piece->SetFrameType(ftNone);
      piece->SetCaption(CharAt(caption_, k % len));
      // The pieces live as briefly as the sprite they came from asks.
      piece->SetTimeLimit(static_cast<unsigned>(std::max(burstTimeLimit_, 0)));
      // Must precede ThrowTo, which reads it. With the peak at half the life, a piece is back near
      // its starting height when its time ends.
      piece->SetTimeToTop(piece->TimeLimit() / 2);
      piece->SetInterval(burstInterval_);
      const double a = Random(360) * M_PI / 180.0;
      const int x = (k % len) * spacing + Left();
      piece->ThrowTo(x, Top(), x + static_cast<int>(std::trunc(std::cos(a) * 50)),
                     Top() - static_cast<int>(std::trunc(std::sin(a) * 50)));
    }
    // The motion timer is not stopped, so a moving sprite still reaches its time limit and the
    // release in TimerTick.
    SetEnabled(false);
    Hide();
    break;
  }
  case 3:
    Hide();
    SetEnabled(false);
    break;
  default:
    break;
  }
}

void TMovingImage::StartTimer()
{
  StartTick = GetTickCount();
  timer_->SetEnabled(true);
}

bool TMovingImage::IsRunning() const
{
  return timer_->Enabled();
}

// Sets a straight course without acceleration; showing the sprite and starting its timer are left
// to the caller.
void TMovingImage::SetDrift(int x, int y, int vx, int vy)
{
  SetBounds(x, y, Width(), Height());
  StartX = x;
  StartY = y;
  SpeedX = vx;
  SpeedY = vy;
  AccelX = 0;
  AccelY = 0;
}

void TMovingImage::TimerTick(TObject*)
{
  if (MovingBusy || releasing_)
    return;
  MovingBusy = true;
  try {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const std::int64_t t = static_cast<std::int32_t>(GetTickCount() - StartTick);
    const std::int64_t r = static_cast<std::int64_t>(timeLimit_) - t;
    if (r <= 0) {
      SetEnabled(false);
      Hide();
      timer_->SetEnabled(false);
      // Freed once this tick has returned: the timer and this image are still in use here.
      if (canBeFree_) {
        releasing_ = true;
        PostMessage(this, CM_RELEASE);
      }
    } else {
      const double T = static_cast<double>(timeLimit_);
      const double age = 1.0 - static_cast<double>(r) / T;
      // Swings through two full waves over the life of the sprite.
      const double swing = std::sin(4 * M_PI * static_cast<double>(r) / T + Phase);
      auto wobble = [&](int v) {
        // The sway grows from nothing, so the sprite leaves exactly from its start point. At half
        // its life and speed 30 it strays by up to 25 pixels.
        return static_cast<std::int64_t>(std::trunc(std::max(50, v) * age * swing));
      };
      const std::int64_t left = wobble(SpeedX) + PathAt(StartX, SpeedX, AccelX, t);
      const std::int64_t top = wobble(SpeedY) + PathAt(StartY, SpeedY, AccelY, t);
      SetBounds(static_cast<int>(left), static_cast<int>(top), Width(), Height());
      if (vanishing_) {
        TCanvas* c = Picture()->Bitmap()->Canvas();
        // Read before ClearPicture resizes the bitmap, and set again afterwards, so the text keeps
        // its colour.
        const TColor fontColor = c->Font()->Color();
        ClearPicture();
        c = Picture()->Bitmap()->Canvas();
        c->Font()->SetColor(fontColor);
        // The text shrinks with the time left: size 24 with 250 of 1000 ms to go is drawn at 6,
        // and never below 1.
        c->Font()->SetSize(std::max<int>(
            1, static_cast<int>(textFontSize_ * r / static_cast<std::int64_t>(timeLimit_))));
        c->Brush()->SetStyle(bsClear);
        c->TextOut(0, 0, caption_);
      }
    }
  } catch (...) {
    // A failing step leaves the sprite where it was; the next tick tries again.
  }
  // Reached after a failure as well; a flag left set would freeze every sprite.
  MovingBusy = false;
}

void TMovingImage::Release()
{
  if (releasing_)
    return;
  releasing_ = true;
  SetEnabled(false);
  Hide();
  if (timer_)
    timer_->SetEnabled(false);
  // If the message cannot be posted the sprite is freed at once, so callers must not touch it
  // after Release.
  if (!PostMessage(this, CM_RELEASE))
    Free();
}

void TMovingImage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  // A count rather than a flag, because a handler that runs messages can be entered again by
  // another press.
  ++pressDepth_;
  try {
    TImage::MouseDown(button, shift, x, y);
  } catch (...) {
    --pressDepth_;
    throw;
  }
  --pressDepth_;
  // Released while its press was handled: freed once the press has gone back to the loop (without
  // an application to post to, its owner frees it).
  if (releasing_ && pressDepth_ == 0)
    PostMessage(this, CM_RELEASE);
}

LRESULT TMovingImage::WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam)
{
  if (Msg == CM_RELEASE) {
    // Still inside its own press (a wait in the handler runs messages): the press posts anew.
    if (pressDepth_ == 0)
      Free();
    return 0;
  }
  return TImage::WindowProc(Msg, wParam, lParam);
}

// ---- TShootingImage ----

void TShootingImage::ThrowAcross(int x, int y, int dx)
{
  // At least 1, since the speeds below divide by it.
  const std::int64_t T = std::max(TimeToTop(), 1u);
  SetBounds(x, y, Width(), Height());
  StartX = x;
  StartY = y;
  // The speed is twice the average needed and the braking brings it to zero at T. For dx 300 and T
  // 1000 that is 600 and -600, so the sprite turns 300 pixels away and is back at x after 2000 ms.
  SpeedX = static_cast<int>(2000LL * dx / T);
  AccelX = static_cast<int>(-1000LL * SpeedX / T);
  // Keeps the turning point right of the edge: from x 100 with dx -300 and T 1000 the acceleration
  // rises from 600 to 1002, giving position 1 at T.
  AccelX = LeastAccelAbove(x, SpeedX, AccelX, T);
  SpeedY = 0;
  AccelY = 0;
  Show();
  SetEnabled(true);
  StartTimer();
}

void TShootingImage::ThrowTo(int x, int y, int tx, int ty)
{
  const std::int64_t T = std::max(TimeToTop(), 1u);
  SetBounds(x, y, Width(), Height());
  StartX = x;
  StartY = y;
  AccelX = 0;
  // Sideways speed is constant, so the sprite passes tx at T and flies on by as much again while
  // it falls.
  SpeedX = static_cast<int>((static_cast<std::int64_t>(tx) - x) * 1000 / T);
  SpeedY = static_cast<int>(2000LL * (static_cast<std::int64_t>(ty) - y) / T);
  AccelY = static_cast<int>(-1000LL * SpeedY / T);
  // A target above the top edge is pulled back so that the height at T stays positive.
  AccelY = LeastAccelAbove(y, SpeedY, AccelY, T);
  Show();
  SetEnabled(true);
  StartTimer();
}

// ---- TKeyBoardImage ----

TKeyBoardImage::TKeyBoardImage(TComponent* AOwner) : TMovingImage(AOwner)
{
  MotionTimer()->SetEnabled(false);
}

void TKeyBoardImage::PlaceAt(int x, int y)
{
  SetBounds(x, y, Width(), Height());
  StartX = x;
  StartY = y;
  // With these at zero, a timer started later would add only the sway around the placed point.
  SpeedX = SpeedY = AccelX = AccelY = 0;
  StartTick = GetTickCount();
  MotionTimer()->SetEnabled(false);
}
