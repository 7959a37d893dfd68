#pragma once
// Questions about the phrases of a list and text tools over them. Every change goes through the
// list's virtual setters and Delete, so that an undoable list records it.
#include "platform/text/AnsiString.h"

#include <vector>

class TPlayCardList;
class TPlayCardMedia;
class TStringList;

bool HasRanges(const TPlayCardList& list);
bool HasPictures(const TPlayCardList& list);
bool CardListHasTag(const TPlayCardList& list, const AnsiString& tagName);
bool CardListHasCAN(const TPlayCardList& list);
bool CardListHasKRT(const TPlayCardList& list);
int CountMainTexts(const TPlayCardList& list);
int CountSubTexts(const TPlayCardList& list);
int CountPictures(const TPlayCardList& list);
int CountEESCards(const TPlayCardList& list);
int CountTACKCards(const TPlayCardList& list);
int CountTAGCards(const TPlayCardList& list);
bool TagHasValue(const TPlayCardList& list, int index, const AnsiString& value,
                 const AnsiString& tagName);
void CollectTagValues(const TPlayCardList& list, TStringList* values, const AnsiString& tagName);
bool HasVideo(const TPlayCardList& list, const TPlayCardMedia* player);
int IndexOfObject(const TPlayCardList& list, int value);
// The text of the shared main text just before / after the phrase's range; each sentence mark
// between two ranges goes with the phrase that it precedes.
AnsiString GetTextBeforeRange(const TPlayCardList& list, int index);
AnsiString GetTextAfterRange(const TPlayCardList& list, int index);
int CardWordsPerMinute(const TPlayCardList& list, int index);

void AddTagValue(TPlayCardList& list, int index, const AnsiString& value,
                 const AnsiString& tagName);
// Speakers from "Name:" prefixes into the TAG tag; true when at least one phrase received one.
bool ExtractSpeakers(TPlayCardList& list, const std::vector<int>& indexes, bool silent);
bool ExtractAllSpeakers(TPlayCardList& list);
// Phrases shorter than the minimum (in position units) merged with a neighbour, in three passes.
void MergeShortCards(TPlayCardList& list, int minLength);
