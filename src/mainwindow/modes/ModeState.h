#pragma once
// What the usage-mode applier and the launcher keep for the whole run.
#include "platform/text/AnsiString.h"

struct TModeState {
  // The title an exercise replaced, the mode whose start stored it, auto-pause as it was then.
  AnsiString SavedTitleFile;
  int SavedUsingMode = 0;
  bool SavedAutoPause = false;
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
