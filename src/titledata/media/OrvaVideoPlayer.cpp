/*
 * Fits a video picture into a parent control and paints the frames handed to it. SetPlayer ties
 * panel and player to each other; a change of crop margins or sides leads to FitToParent, which
 * sizes the panel to the visible part of the picture and then gives the player a display rectangle
 * for the whole of it. PresentVideoFrame keeps a copy of the frame and its position for Paint to
 * draw later.
 */
#include "titledata/media/OrvaVideoPlayer.h"

#include "platform/gfx/QtGfx.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <QImage>

#include <algorithm>
#include <exception>

TOrvaVideoPlayer::TOrvaVideoPlayer(TComponent* AOwner) : TPanel(AOwner)
{
  SetColor(clBlack);
}

TOrvaVideoPlayer::~TOrvaVideoPlayer()
{
  // The player holds a plain pointer to this panel, so the panel has to leave it before it goes.
  SetPlayer(nullptr);
}

void TOrvaVideoPlayer::SetPlayer(TOrvaMediaPlayer* player)
{
  // Setting the player held already brings the picture back here if another panel took it.
  if (player == player_ && (!player_ || player_->VideoPlayer() == this))
    return;
  if (player_ && player_ != player)
    player_->DetachPanel(this);
  player_ = player;
  if (player_)
    player_->AttachPanel(this);
}

void TOrvaVideoPlayer::SetCropRect(const TRect& percent)
{
  if (percent == cropRect_)
    return;
  auto clamp = [](int v) { return std::clamp(v, 0, 50); };
  cropRect_ =
      TRect(clamp(percent.Left), clamp(percent.Top), clamp(percent.Right), clamp(percent.Bottom));
  FitToParent();
}

void TOrvaVideoPlayer::SetCropSides(std::uint8_t bits)
{
  if (bits == cropSides_)
    return;
  // Fixed sides are added to whatever is asked for, so a request cannot switch them off.
  cropSides_ = bits | fixedSides_;
  FitToParent();
}

std::uint8_t TOrvaVideoPlayer::NonZeroCropSides() const
{
  std::uint8_t bits = 0;
  if (cropRect_.Left > 0)
    bits |= cropLeft;
  if (cropRect_.Top > 0)
    bits |= cropTop;
  if (cropRect_.Right > 0)
    bits |= cropRight;
  if (cropRect_.Bottom > 0)
    bits |= cropBottom;
  return bits;
}

void TOrvaVideoPlayer::FitToParent()
{
  if (!player_ || player_->DeviceID() == 0 || !player_->Display())
    return;
  try {
    // While no size is stored, it is taken from the rectangle read back after setting an empty
    // one, Right and Bottom serving as width and height.
    if (player_->VideoWidth() == 0 || player_->VideoHeight() == 0) {
      player_->SetDisplayRect(TRect(0, 0, 0, 0));
      const TRect natural = player_->DisplayRect();
      player_->SetVideoSize(natural.Right, natural.Bottom);
      if (natural.Right == 0 || natural.Bottom == 0)
        return;
    }
    // A panel without a parent has nowhere to be laid out.
    if (!Parent())
      return;
    const int a = cropSides_ & cropLeft ? cropRect_.Left : 0;
    const int b = cropSides_ & cropTop ? cropRect_.Top : 0;
    int c = cropSides_ & cropRight ? cropRect_.Right : 0;
    int d = cropSides_ & cropBottom ? cropRect_.Bottom : 0;
    // Two opposite margins of 50 % would leave nothing to show (and nothing to divide by): at
    // least one percent of the picture stays visible each way.
    c = std::min(c, 99 - a);
    d = std::min(d, 99 - b);
    const long long W = Parent()->ClientWidth(), H = Parent()->ClientHeight();
    const long long w = player_->VideoWidth(), h = player_->VideoHeight();
    // Visible share of each dimension, in percent and in video pixels. A 640x480 film cropped 20 %
    // at the bottom gives e = 80, f = 384, g = 100, k = 640. In an 800x600 parent, 800 * 384 is
    // less than 600 * 640, so the panel becomes 800 by 480, 60 pixels down.
    const long long e = 100 - b - d, f = e * h / 100;
    const long long g = 100 - a - c, k = g * w / 100;
    if (f <= 0 || k <= 0)
      return;
    long long width, height;
    if (W * f < H * k) {
      width = W;
      height = W * f / k;
    } else {
      width = H * k / f;
      height = H;
    }
    SetBounds(static_cast<int>((W - width) / 2), static_cast<int>((H - height) / 2),
              static_cast<int>(width), static_cast<int>(height));
    const long long dw = player_->Display()->DisplayWidth(),
                    dh = player_->Display()->DisplayHeight();
    // The last two values are the whole picture's width and height, not edges: 800 and 480 * 100 /
    // 80 = 600 in that example, so the lowest 120 rows fall outside the panel. SetBounds must come
    // first, since the display size is read from the panel it has just resized.
    player_->SetDisplayRect(TRect(static_cast<int>((dw - width) / 2 - a * width / g),
                                  static_cast<int>((dh - height) / 2 - b * height / e),
                                  static_cast<int>(width * 100 / g),
                                  static_cast<int>(height * 100 / e)));
  } catch (const std::exception&) {}
}

void TOrvaVideoPlayer::PresentVideoFrame(const QImage* frame, int left, int top)
{
  if (!frame)
    frame_.reset();
  else if (frame_)
    *frame_ = *frame;
  else
    frame_ = std::make_unique<QImage>(*frame);
  framePos_ = TPoint(left, top);
  Invalidate();
}

void TOrvaVideoPlayer::Paint()
{
  TPanel::Paint();
  // The picture may be larger than the panel; what lies outside is clipped by the surface.
  if (frame_ && !frame_->isNull())
    DrawImage(*Canvas(), framePos_.x, framePos_.y, *frame_);
}
