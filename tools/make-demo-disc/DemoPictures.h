#pragma once
// The pictures of the demo disc's phrases, drawn pixel by pixel (no fonts, no window system), so
// that the same program always writes the same JPEG bytes.
#include "platform/text/AnsiString.h"

enum TDemoPicture {
  dpMorning,
  dpStation,
  dpClock,
  // The word title's pictures: one thing each, easy to tell apart on a small card.
  dpSun,
  dpMoon,
  dpStar,
  dpTree,
  dpFish,
  dpApple,
  dpHouse,
  dpBoat
};

// Writes the picture as a JPEG file; false when it cannot be written.
bool WriteDemoPicture(TDemoPicture picture, const AnsiString& fileName);
