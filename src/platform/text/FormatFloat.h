#pragma once
// The class library's picture format for numbers, with "." as decimal point and "," as thousands
// separator whatever the host says.
// - "0" a digit that is always shown, "#" a digit shown only when significant; "." the point,
//   written only when a fraction digit follows it ("#.##" of 5 is "5"); "," anywhere turns on
//   thousands separators; "E+0", "E-0" (or e) scientific; '...' and "..." literal text; anything
//   else is copied.
// - Up to three sections split by ";": positive;negative;zero. The negative section shows the
//   value without its minus; an empty or missing section falls back to the first.
// - Values are rounded half away from zero ("0" of 0.5 is "1"); an empty format gives FloatToStr.
#include "platform/text/AnsiString.h"

AnsiString FormatFloat(const AnsiString& format, double value);
