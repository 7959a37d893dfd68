#pragma once
// The play-from menus' limits and the cut of their entry texts.
#include "platform/text/AnsiString.h"

#include <cstddef>

// A play-from menu lists at most this many rows.
constexpr int PlayFromMaxRows = 4096;
// An entry text longer than this many bytes is cut.
constexpr std::size_t PlayFromTextBytes = 50;

// The text cut to 50 bytes (49 when the 50th would be the lead byte of a double-byte character)
// and "･･" appended; a shorter text unchanged.
AnsiString CutMenuText(const AnsiString& Text);
