#pragma once
// Whether a phrase can serve a given exercise, decided from its texts, picture and tags. "Enabled"
// means that its CAN tag is not "No"; the range text is the part of the main text that SST and SLG
// select.
#include "foundation/text/CharSet.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/program/PlayFText.h"

bool IsCardEnabled(const TPlayCardItem& c);
bool IsCardForKarutayomi(const TPlayCardItem& c);
bool IsCardForDictation(const TPlayCardItem& c);
bool CardTextHasCharIn(const TPlayCardItem& c, const TCharSet& byteSet);
bool IsCardForTranslation(const TPlayCardItem& c);
bool IsCardForHojuw(const TPlayCardItem& c);
bool IsCardForGojun(const TPlayCardItem& c);
bool IsCardForGojunDictate(const TPlayCardItem& c);
bool IsCardForGojunWayaku(const TPlayCardItem& c);
bool CardHasListedWord(const TPlayCardItem& c, const TWordList& words);
bool CardHasPreposition(const TPlayCardItem& c);
bool CardHasInterrogative(const TPlayCardItem& c);
bool CardHasArticle(const TPlayCardItem& c);
bool CardHasBeVerb(const TPlayCardItem& c);
bool CardHasPersonalPronoun(const TPlayCardItem& c);
bool CardHasJOS(const TPlayCardItem& c);
bool CardHasTRCMinusOne(const TPlayCardItem& c);
bool CardHasKUTCodes(const TPlayCardItem& c);
bool CardHasKUT(const TPlayCardItem& c);
bool IsCardForHojuwExVoice(const TPlayCardItem& c);
bool CardHasTRD(const TPlayCardItem& c);
bool CardHasSDR(const TPlayCardItem& c);
bool CardHasEES(const TPlayCardItem& c);
bool CardHasTFQ(const TPlayCardItem& c);
bool IsCardForKarutatori(const TPlayCardItem& c);
bool IsPictureTextCard(const TPlayCardItem& c);
bool IsPictureWordCard(const TPlayCardItem& c);
bool CardHasVowel(const TPlayCardItem& c);
bool IsCardForWormEatenVowel(const TPlayCardItem& c);
bool CardHasConsonant(const TPlayCardItem& c);
bool IsCardForWordJE(const TPlayCardItem& c);
bool IsCardForWordEJ(const TPlayCardItem& c);
bool IsCardForShootingPVE(const TPlayCardItem& c);
bool IsCardForShootingJVE(const TPlayCardItem& c);
bool IsCardForTyping(const TPlayCardItem& c);
bool IsCardForBaloonJE(const TPlayCardItem& c);
bool IsCardForSlotMachine(const TPlayCardItem& c);

// Whether the comma text has an item of that name, even one with an empty value.
bool CommaTextHasName(const AnsiString& text, const AnsiString& name);

int CountJSRDashes(const TPlayCardItem& c);
// The overlap of the two spans as a percentage of B's length; negative when they are disjoint,
// 0 for a B of no length.
int CardOverlapPercent(const TPlayCardItem& a, const TPlayCardItem& b);
