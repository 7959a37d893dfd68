#pragma once
// What the usage-mode applier and the launcher keep for the whole run.
#include "platform/text/AnsiString.h"

struct TModeState {
  // The title an exercise replaced, the mode whose start stored it, auto-pause as it was then.
  AnsiString SavedTitleFile;
  int SavedUsingMode = 0;
  bool SavedAutoPause = false;
  // Set while another title is made current (or the title closed) over such a mode: the caller
  // has read that title already, so the mode's end leaves it and reads nothing back over it.
  bool TitleReplaced = false;
  // Set while an exercise or a game is being started: the monitor closes and comes up again for
  // it, and the main window, activated in between, is no place the user came back to.
  bool Starting = false;
  // The learner's place for the monitor when that mode started (placement, and left, top, right,
  // bottom): the exercise takes the whole screen and the title read again applies its own.
  int SavedMonitorPlacement = 0;
  int SavedMonitorBounds[4] = {0, 0, 0, 0};
  // The learner's repeat count and tempo when that mode started: exercises repeat their phrase
  // endlessly or not at all and set their own pauses, which would go on into plain listening.
  int SavedRepeatCount = 1;
  int SavedTempo = 1;
  // The exercise settings chosen last (order -1: the main window's order group).
  int LastLevelIndex = 1;
  int LastOrderIndex = -1;
  int LastKeyboardFont = 0;
  int LastKeyboardCase = 0;
  // The slide-in settings, read from the settings file the first time they are needed.
  bool SliderSettingsRead = false;
  int LastSliderType = 2;
  int LastSliderDir = 5;
  int LastSliderTempo = 0;
};

// The main window's state; made afresh with each main window.
extern TModeState ModeState;

// Marks a mode's start while it stands, however it is left (a start within a start keeps the
// outer one's mark).
class TModeStarting {
public:
  TModeStarting() { ModeState.Starting = true; }
  ~TModeStarting() { End(); }
  TModeStarting(const TModeStarting&) = delete;
  TModeStarting& operator=(const TModeStarting&) = delete;
  // The start is over before the scope is left.
  void End()
  {
    if (ended_)
      return;
    ended_ = true;
    ModeState.Starting = outer_;
  }

private:
  const bool outer_ = ModeState.Starting;
  bool ended_ = false;
};
