// The poster board's media and camera arithmetic: the caption's bar, the media panel's place, the
// captured picture's place and the camera button's blink.
#include "dialogue/board/PosterMedia.h"

#include <gtest/gtest.h>

TEST(PosterMediaBar, CaptionBarFollowsThePlayedPartOfTheRange)
{
  const AnsiString mode = "ポスター";
  struct Case {
    bool playing;
    int position, start, end;
    int filled;  // -1: the caption alone
  } cases[] = {
      {true, 3000, 1000, 5000, 15},  // the worked example: half played
      {true, 1000, 1000, 5000, 0},
      {true, 5000, 1000, 5000, 30},
      {true, 1133, 1000, 5000, 0},  // 0.99 of a step is none yet
      {true, 1134, 1000, 5000, 1},
      {true, 2000, 2000, 2000, 0},   // a range without length: the bar empty
      {true, 900, 1000, 5000, 0},    // before the range: still 30 steps, none filled
      {true, 9000, 1000, 5000, 30},  // past it: full, not longer
      {false, 3000, 1000, 5000, -1},
  };
  for (const Case& c : cases) {
    AnsiString want = mode;
    if (c.filled >= 0)
      want += "  " + AnsiString(c.filled, '>') + AnsiString(30 - c.filled, '-');
    EXPECT_EQ(want, PlayPosBarCaption(mode, c.playing, c.position, c.start, c.end))
        << c.position << " in " << c.start << ".." << c.end;
  }
}

TEST(PosterMediaPanel, PlacedAgainKeepingItsBottomInsideTheWindow)
{
  struct Case {
    TRect panel;
    int w, h;
    TRect want;
  } cases[] = {
      {Bounds(100, 300, 200, 60), 200, 60, Bounds(100, 300, 200, 60)},
      // Grown for a video: the bottom stays, the top moves up.
      {Bounds(100, 300, 200, 60), 340, 280, Bounds(100, 80, 340, 280)},
      // Too far right and down: moved up and left into the window (800 x 600).
      {Bounds(700, 580, 200, 60), 200, 60, Bounds(600, 540, 200, 60)},
      // Above the window's top after growing: top 0.
      {Bounds(10, 20, 200, 60), 300, 400, Bounds(10, 0, 300, 400)},
      // Larger than the window: its top-left corner in view.
      {Bounds(50, 50, 200, 60), 1000, 700, Bounds(0, 0, 1000, 700)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.want, PlaceMediaPanel(c.panel, c.w, c.h, 800, 600)) << c.w << "x" << c.h;
  EXPECT_EQ(TSize(320 + 2 * 5, 240 + 120 - 82), MediaPanelSizeForVideo(320, 240, 5, 120, 82));
}

TEST(PosterCameraPlace, CapturedPictureCentredNotBeforeTheCorner)
{
  EXPECT_EQ(TPoint(300, 200), CapturedImageTopLeft(1000, 800, 400, 400));
  // Wider than the poster, taller than the screen.
  EXPECT_EQ(TPoint(0, 200), CapturedImageTopLeft(1000, 800, 1400, 400));
  EXPECT_EQ(TPoint(300, 0), CapturedImageTopLeft(1000, 800, 400, 900));
}

TEST(PosterCameraBlink, PictureJumpsTwiceNearTheEndOfEachSecond)
{
  std::uint32_t start = 5000;
  struct Case {
    std::uint32_t at;
    int margin;
  } cases[] = {{5000, 0}, {5700, 0}, {5701, 33}, {5800, 33},
               {5801, 0}, {5900, 0}, {5901, 33}, {6000, 33}};
  for (const Case& c : cases)
    EXPECT_EQ(c.margin, CameraBlinkMargin(c.at, start)) << c.at;
  EXPECT_EQ(5000u, start);
  // Past the second: a new cycle starts at that moment.
  EXPECT_EQ(0, CameraBlinkMargin(6001, start));
  EXPECT_EQ(6001u, start);
  EXPECT_EQ(33, CameraBlinkMargin(6702, start));
}
