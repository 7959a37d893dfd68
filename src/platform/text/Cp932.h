#pragma once
// Conversion between the system's Shift-JIS bytes and the host's Unicode, used only at the edges:
// widgets, host file names, clipboard, drag and drop. Code page 932 (Windows-31J) is used rather
// than plain Shift_JIS so that the wave dash, the NEC rows and the IBM extensions round-trip.
#include "platform/text/AnsiString.h"

class QString;

QString ToQString(const AnsiString& s);
AnsiString FromQString(const QString& s);
std::string ToUtf8(const AnsiString& s);
AnsiString FromUtf8(const std::string& s);
