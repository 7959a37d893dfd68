// What the tests of films shown in the program's panes share: a film decodes in real time, so the
// program's messages run while real time passes; a frame is known by its colour.
#pragma once

#include "platform/sys/Application.h"
#include "support/VirtualClock.h"

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

// Runs the program's messages, its clock keeping step with real time, until Done holds or the
// hang bound (milliseconds, many times what a healthy player takes) is up.
inline bool RunInRealTime(TVirtualClock& Clock, const std::function<bool()>& Done, int LimitMs)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
  while (!Done()) {
    if (std::chrono::steady_clock::now() > until)
      return false;
    Clock.Advance(10);
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The colour of a shown frame a little below its top edge, clear of the test film's moving square.
inline unsigned FrameColour(const QImage& Frame)
{
  return Frame.pixel(Frame.width() / 2, Frame.height() / 8) & 0xFFFFFFu;
}

// Whether two colours are the same but for what a film's compression does to it.
inline bool NearColour(unsigned A, unsigned B)
{
  for (int shift : {0, 8, 16})
    if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > 40)
      return false;
  return true;
}
