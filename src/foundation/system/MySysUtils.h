#pragma once
// MySysUtils: the system helpers of the foundation in one include, one header per concern: files,
// folders and drives; shuffled lists and ranges; the progress window of long operations; window,
// picture and screen helpers; shortcuts in the shell's special folders; the on-screen keyboard.
// Code that needs one concern includes its header alone.
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/system/ScreenKeyboard.h"
#include "foundation/system/Shortcuts.h"
