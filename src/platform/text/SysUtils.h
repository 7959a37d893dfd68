#pragma once
// The class library's everyday routines in one include: strings, numbers, Format and dates.
#include "platform/text/AnsiString.h"
#include "platform/text/DateTime.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
