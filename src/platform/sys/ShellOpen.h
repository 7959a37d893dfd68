#pragma once
// The shell's "open": documents, folders and web addresses are handed to the desktop by URL, the
// way a user's double click would open them. A file name becomes a file URL (with an optional
// "#anchor" as an encoded fragment); nothing is ever put into a command line, and programs are
// never started this way. Only folders and documents the program means to show open: pages,
// pictures, sound, video, plain text and PDF by the type their name gives, and never a file whose
// content is a program, a script or a desktop entry, whatever its name.
//
// Tests replace the opener with SetShellOpenHook and see each URL instead of a browser window.
#include "platform/text/AnsiString.h"

#include <functional>
#include <string>

// Opens a document or folder given by its drive path, at the anchor when one is given. False when
// the file does not exist, is no document to show (by its name or its content), or the desktop
// could not open it.
bool ShellOpenDocument(const AnsiString& fileName, const AnsiString& anchor = AnsiString());
// Opens an http, https or mailto address. False for any other kind of address.
bool ShellOpenUrl(const AnsiString& url);

// The URL (UTF-8, percent-encoded) that ShellOpenDocument hands over; empty when it would refuse.
std::string DocumentUrl(const AnsiString& fileName, const AnsiString& anchor = AnsiString());

// Bytes as they go into one part of a URL: letters, digits, "-._~" and the characters of Keep stay,
// every other byte becomes %XX, so the text can never change the address it is put into.
std::string PercentEncode(const std::string& bytes, const std::string& keep = std::string());

// Whether a name is something the shell would run rather than open (.exe, .com, .bat, ...).
bool IsProgramName(const AnsiString& fileName);
// Whether a file is a program, script, library or desktop entry by its name or by its content.
bool IsProgramFile(const AnsiString& fileName);

// Takes the encoded URL and opens it; returns whether it could. Returns the previous hook (an
// empty hook: the desktop's own handler).
using TShellOpenHook = std::function<bool(const std::string& url)>;
TShellOpenHook SetShellOpenHook(TShellOpenHook hook);

// The desktop's default application for a document (its desktop-entry name), as a double click
// would pick it; empty when there is none, or when the file is one the shell refuses to open.
AnsiString FindExecutable(const AnsiString& fileName);
// Answers FindExecutable in place of the desktop (tests); returns the previous hook.
using TFindExecutableHook = std::function<AnsiString(const AnsiString& fileName)>;
TFindExecutableHook SetFindExecutableHook(TFindExecutableHook hook);
