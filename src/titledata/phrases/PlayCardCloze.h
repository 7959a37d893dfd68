#pragma once
// Cloze texts of a phrase from its word-index codes. A single code has one character per word;
// a pair code has per block the character of its first word + 1 and a digit, its length in words.
#include "titledata/phrases/PlayCardItem.h"

class TStringList;

AnsiString JoinCodedWords(const AnsiString& mainText, const AnsiString& code);
AnsiString BlankCodedWords(const AnsiString& mainText, const AnsiString& code);
void ListCodedBlocks(const AnsiString& mainText, const AnsiString& pairCode, TStringList* list);
AnsiString BlankCodedBlocks(const AnsiString& mainText, const AnsiString& pairCode);
