#pragma once
// The application-wide helpers of the phrase data in one include: positions by time format,
// text and code helpers, file types and usage modes, and the exercise cloze builders.
#include "titledata/program/PlayFCloze.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
