#pragma once
// What the desktop's entry files (shortcuts, the player's file-type entry) are written with: their
// value escapes, the quoting of an Exec argument, and the host path of the running program.
#include <string>

// A value of a desktop entry: UTF-8 with the entry's escapes ("\\", "\n", "\r", "\t", and "\s" for
// a leading blank, which readers would otherwise drop).
std::string DesktopEntryValue(const std::string& utf8);
// One argument of an Exec line in double quotes, as the entry rules ask ("%" doubled).
std::string DesktopExecArgument(const std::string& arg);
// The host path of the program that is running; empty when the system does not tell.
std::string RunningProgramPath();
