#pragma once
// The name of the logged-on user, as the system's "Windows user name".
#include "platform/text/AnsiString.h"

// The host account's login name in Shift-JIS; false (and an empty name) when the system does not
// give one or it has no Shift-JIS spelling.
bool GetUserName(AnsiString& name);
