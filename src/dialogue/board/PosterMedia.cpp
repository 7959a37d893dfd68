// The poster board's media and camera arithmetic.
#include "dialogue/board/PosterMedia.h"

#include <algorithm>

// Pure arithmetic without state of its own: the caption bar, the placing and sizing of the media
// panel and of a captured picture, and the camera button's blink. The blink's cycle start belongs
// to the caller, who must pass the same variable each time.
AnsiString PlayPosBarCaption(const AnsiString& ModeCaption, bool Playing, int Position, int Start,
                             int End)
{
  if (!Playing)
    return ModeCaption;
  // Widened before subtracting, since the range and the product with the step count can exceed an
  // int. With Start 1000, End 4000 and Position 2500, 1500 * 30 / 3000 gives 15 of 30 steps.
  const long long range = static_cast<long long>(End) - Start;
  long long done = 0;
  if (range > 0)
    done = (static_cast<long long>(Position) - Start) * PlayPosBarSteps / range;
  const int a = static_cast<int>(std::clamp<long long>(done, 0, PlayPosBarSteps));
  return ModeCaption + "  " + AnsiString(static_cast<std::size_t>(a), '>') +
         AnsiString(static_cast<std::size_t>(PlayPosBarSteps - a), '-');
}

namespace {

int ClampInto(int Value, int High)
{
  // The lower bound is applied last, so a negative High, from a panel larger than the window,
  // gives 0.
  return std::max(0, std::min(Value, High));
}

}  // namespace

TRect PlaceMediaPanel(const TRect& Panel, int Width, int Height, int ClientWidth, int ClientHeight)
{
  const int left = ClampInto(Panel.Left, ClientWidth - Width);
  const int top = ClampInto(Panel.Bottom - Height, ClientHeight - Height);
  return Bounds(left, top, Width, Height);
}

TSize MediaPanelSizeForVideo(int VideoWidth, int VideoHeight, int FrameWidth, int PanelHeight,
                             int DisplayHeight)
{
  return TSize(VideoWidth + 2 * FrameWidth, VideoHeight + PanelHeight - DisplayHeight);
}

TPoint CapturedImageTopLeft(int PosterWidth, int ScreenHeight, int Width, int Height)
{
  return TPoint(std::max(0, (PosterWidth - Width) / 2), std::max(0, (ScreenHeight - Height) / 2));
}

int CameraBlinkMargin(std::uint32_t Now, std::uint32_t& CycleStart)
{
  // Unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
  const std::uint32_t t = Now - CycleStart;
  if (t > 1000) {
    CycleStart = Now;
    return 0;
  }
  return (t > 900 && t <= 1000) || (t > 700 && t <= 800) ? 33 : 0;
}
