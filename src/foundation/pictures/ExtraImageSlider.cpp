// The page turn between two views of the picture panel, in the manner of a picture-story show.
#include "foundation/pictures/ExtraImage.h"

#include "platform/gfx/Canvas.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"

#include <algorithm>
#include <cmath>

namespace {

TSliderType Opposite(TSliderType t)
{
  switch (t) {
  case stSlideInsert:
    return stSlideAway;
  case stSlideAway:
    return stSlideInsert;
  case stSlideOpen:
    return stSlideClose;
  case stSlideClose:
    return stSlideOpen;
  case stSlideShrink:
    return stSlideExpand;
  case stSlideExpand:
    return stSlideShrink;
  default:
    return t;
  }
}

int RoundUp(double v)
{
  return static_cast<int>(std::floor(v + 0.5));
}

// The keys that steer a running page turn, read from what is held, main keyboard or number pad.
bool EnterDown()
{
  return KeyIsDown(VK_RETURN);
}
bool MinusDown()
{
  return KeyIsDown(VK_OEM_MINUS) || KeyIsDown(VK_SUBTRACT);
}
bool PauseDown()
{
  return KeyIsDown(VK_OEM_PERIOD) || KeyIsDown(VK_DECIMAL) || KeyIsDown(VK_SPACE);
}

// The turn does not go back to the message loop: it reads what the keys say and drops what they
// typed, so that no key meant for the turn reaches a window afterwards.
void ReadKeys()
{
  PollKeyState();
  DropPendingKeys();
}

void WaitForRelease(bool (*down)())
{
  while (down()) {
    Sleep(10);
    ReadKeys();
  }
}

enum TPauseEnd { peResume, peBack, peEnd };

// A pause holds the turn, with the active window disabled so that the pause keys reach nothing
// else, until one of the keys says how to go on; the window is enabled again before the turn
// waits for that key to be let go.
TPauseEnd PauseTurn()
{
  Sleep(500);
  ReadKeys();
  TCustomForm* form = Screen->ActiveForm();
  if (form)
    form->SetEnabled(false);
  TPauseEnd end;
  bool (*key)();
  for (;;) {
    Sleep(30);
    ReadKeys();
    if (MinusDown()) {
      end = peBack;
      key = MinusDown;
      break;
    }
    if (EnterDown()) {
      end = peEnd;
      key = EnterDown;
      break;
    }
    if (PauseDown()) {
      end = peResume;
      key = PauseDown;
      break;
    }
  }
  if (form)
    form->SetEnabled(true);
  WaitForRelease(key);
  return end;
}

}  // namespace

void TExtraImage::RunPageTurn(const TBitmap& oldView, const TBitmap& newView)
{
  TSliderType type = sliderType_;
  if (type == stRandom) {
    type = static_cast<TSliderType>(stSlideInsert + Random(6));
  } else if (sliderReverse_) {
    type = Opposite(type);
    sliderReverse_ = false;
  }
  if (type == stAny)
    type = stSlideInsert;
  TSliderDir dir = sliderDir_;
  if (dir == slRandom)
    dir = static_cast<TSliderDir>(slLeft + Random(4));
  if (dir == slAny)
    dir = slRight;
  lastType_ = type;
  lastDir_ = dir;

  TrackKeyInput();
  const int frames = SliderFrames(sliderTempo_);
  std::uint32_t last = GetTickCount();
  lastFrames_ = 0;
  int f = 1;
  while (f <= frames) {
    PaintTurnFrame(type, dir, f, frames, oldView, newView);
    ++lastFrames_;
    image_->Repaint();
    Sleep(10);
    while (GetTickCount() - last < 20)
      Sleep(1);
    last = GetTickCount();
    ReadKeys();
    if (EnterDown())
      break;
    if (MinusDown()) {
      // Backwards one frame per step; at the first frame the turn waits for the key to go.
      if (f > 1) {
        --f;
        continue;
      }
      WaitForRelease(MinusDown);
    } else if (PauseDown()) {
      const TPauseEnd end = PauseTurn();
      last = GetTickCount();
      if (end == peEnd)
        break;
      if (end == peBack) {
        f = std::max(f - 1, 1);
        continue;
      }
    }
    ++f;
  }
  TCanvas* c = ViewBitmap()->Canvas();
  c->Brush()->SetColor(image_->Color());
  c->FillRect(TRect(0, 0, image_->Width(), image_->Height()));
}

void TExtraImage::PaintTurnFrame(TSliderType type, TSliderDir dir, int frame, int frames,
                                 const TBitmap& oldView, const TBitmap& newView)
{
  const TRect d = displayRect_;
  const int W = image_->Width(), H = image_->Height();
  const bool wholePanel = type == stSlideAway || type == stSlideClose || type == stSlideShrink;
  const double dx = static_cast<double>(wholePanel ? W : d.Width()) / frames;
  const double dy = static_cast<double>(wholePanel ? H : d.Height()) / frames;
  TBitmap* view = ViewBitmap();
  TCanvas* c = view->Canvas();
  TCanvas* oldC = const_cast<TBitmap&>(oldView).Canvas();
  TCanvas* newC = const_cast<TBitmap&>(newView).Canvas();
  const TRect all(0, 0, W, H);
  const int x = RoundUp(frame * dx), y = RoundUp(frame * dy);
  TRect moving;
  switch (type) {
  case stSlideInsert:
    c->CopyRect(all, oldC, all);
    if (dir == slLeft) {
      moving = TRect(d.Left, d.Top, d.Left + x, d.Bottom);
      c->CopyRect(moving, newC, TRect(d.Right - x, d.Top, d.Right, d.Bottom));
    } else if (dir == slRight) {
      moving = TRect(d.Right - x, d.Top, d.Right, d.Bottom);
      c->CopyRect(moving, newC, TRect(d.Left, d.Top, d.Left + x, d.Bottom));
    } else if (dir == slTop) {
      moving = TRect(d.Left, d.Top, d.Right, d.Top + y);
      c->CopyRect(moving, newC, TRect(d.Left, d.Bottom - y, d.Right, d.Bottom));
    } else {
      moving = TRect(d.Left, d.Bottom - y, d.Right, d.Bottom);
      c->CopyRect(moving, newC, TRect(d.Left, d.Top, d.Right, d.Top + y));
    }
    break;
  case stSlideAway: {
    c->CopyRect(all, newC, all);
    const int ox = dir == slLeft ? -x : dir == slRight ? x : 0;
    const int oy = dir == slTop ? -y : dir == slBottom ? y : 0;
    moving = TRect(ox, oy, ox + W, oy + H);
    c->CopyRect(moving, oldC, all);
    break;
  }
  case stSlideOpen:
    c->CopyRect(all, oldC, all);
    moving = dir == slLeft    ? TRect(d.Left, d.Top, d.Left + x, d.Bottom)
             : dir == slRight ? TRect(d.Right - x, d.Top, d.Right, d.Bottom)
             : dir == slTop   ? TRect(d.Left, d.Top, d.Right, d.Top + y)
                              : TRect(d.Left, d.Bottom - y, d.Right, d.Bottom);
    c->CopyRect(moving, newC, d);
    break;
  case stSlideClose:
    c->CopyRect(all, newC, all);
    moving = dir == slLeft    ? TRect(0, 0, W - x, H)
             : dir == slRight ? TRect(x, 0, W, H)
             : dir == slTop   ? TRect(0, 0, W, H - y)
                              : TRect(0, y, W, H);
    c->CopyRect(moving, oldC, all);
    break;
  case stSlideShrink:
    c->CopyRect(all, newC, all);
    moving = dir == slLeft    ? TRect(0, 0, W - x, H - y)
             : dir == slTop   ? TRect(x, 0, W, H - y)
             : dir == slRight ? TRect(x, y, W, H)
                              : TRect(0, y, W - x, H);
    c->CopyRect(moving, oldC, all);
    break;
  default:  // expand
    c->CopyRect(all, oldC, all);
    moving = dir == slLeft    ? TRect(d.Left, d.Top, d.Left + x, d.Top + y)
             : dir == slTop   ? TRect(d.Right - x, d.Top, d.Right, d.Top + y)
             : dir == slRight ? TRect(d.Right - x, d.Bottom - y, d.Right, d.Bottom)
                              : TRect(d.Left, d.Bottom - y, d.Left + x, d.Bottom);
    c->CopyRect(moving, newC, d);
    break;
  }
  // The edge of the moving sheet, as the paper's border in the show's frame.
  c->Pen()->SetColor(image_->Color());
  c->Pen()->SetWidth(20);
  c->MoveTo(moving.Left, moving.Top);
  c->LineTo(moving.Left, moving.Bottom);
  c->LineTo(moving.Right, moving.Bottom);
  c->LineTo(moving.Right, moving.Top);
  c->Pen()->SetWidth(1);
}
