#pragma once
// Builders that turn a phrase's text into an exercise text with blanks. The codes they give back
// are word-index code characters of the blanked words or particles.
#include "platform/text/AnsiString.h"
#include "titledata/program/PlayFText.h"

// One particle of JOS/JSL/JSR blanked; unanswered particles first, then those marked "w", then "x".
AnsiString MakeParticleBlank(const AnsiString& text, const AnsiString& blank,
                             const AnsiString& tags, AnsiString& code);
// The words listed in KUT blanked; wholeText ignores the practice range.
AnsiString MakeWordBlanks(const AnsiString& text, const AnsiString& blank, const AnsiString& tags,
                          bool wholeText, AnsiString& codes);
// One word chosen at random blanked: a word of the list when its first item is not empty,
// otherwise a content word.
AnsiString MakeRandomWordBlank(const AnsiString& text, const AnsiString& blank,
                               const AnsiString& tags, const TWordList& words, AnsiString& codes);
