#pragma once
// The application-wide helpers of the phrase data in one include: positions by time format,
// text and code helpers, file types and usage modes, and the exercise cloze builders.
#include "titledata/PlayFCloze.h"
#include "titledata/PlayFModes.h"
#include "titledata/PlayFText.h"
#include "titledata/PlayFTime.h"
