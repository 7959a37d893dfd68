/*
 * Decides whether a mode can be served by asking one table, where a row pairs a mode with a test
 * for a single phrase and a test for the whole title. A missing row or a missing test counts as a
 * yes, so a restriction exists only where the table states one. The title tests are methods of
 * TPlayPackage, or a plain count for two of the card lists. The search for something to ask
 * combines list and table: it picks the mode's list and runs the phrase test over it.
 */
#include "titledata/title/PlayPackageModes.h"

#include "titledata/phrases/PlayCardTags.h"
#include "titledata/title/PlayPackage.h"

namespace {

using TCardTest = bool (*)(const TPlayCardItem&);
using TTitleTest = bool (*)(const TPlayPackage&);

// The two tests are independent and neither is derived from the other, so changing what a mode
// asks of a phrase may call for a matching change in the title test.
struct TModeRule {
  TUsingMode Mode;
  TCardTest Card;    // none: every phrase serves
  TTitleTest Title;  // none: every title serves
};

// Both conditions must hold in the same phrase. HasShootingEECards counts phrases by the same
// pair, so the phrases offered and the phrases counted agree.
bool DictationWithEES(const TPlayCardItem& c)
{
  return CardHasEES(c) && IsCardForDictation(c);
}

// Wraps a member test in an ordinary function, since a pointer to a member function does not fit
// TTitleTest. The method is a template argument, so each method named in the table gets its own
// wrapper.
template <bool (TPlayPackage::*Test)() const>
bool TitleHas(const TPlayPackage& p)
{
  return (p.*Test)();
}
// One card in the list is enough; an empty list refuses the mode.
bool HasKHS(const TPlayPackage& p)
{
  return p.KHSCards.Count() > 0;
}
bool HasKHG(const TPlayPackage& p)
{
  return p.KHGCards.Count() > 0;
}

using P = TPlayPackage;
// RuleOf takes the first row of a mode, so a second row for it would have no effect. The two tests
// may differ in strictness: um3BeatsReading accepts every phrase once the title has a dictation
// phrase, while umHojuwExMute accepts every title but still tests its phrases.
const TModeRule ModeRules[] = {
    {umFlashCard, nullptr, TitleHas<&P::HasFlashCards>},
    {umKarutayomi, IsCardForKarutayomi, TitleHas<&P::HasKarutayomiCards>},
    {umDictation, IsCardForDictation, TitleHas<&P::HasDictationCards>},
    {umLightDictate, IsCardForDictation, TitleHas<&P::HasDictationCards>},
    {umLightDicHead, IsCardForDictation, TitleHas<&P::HasDictationCards>},
    {umWordVoiEng, IsCardForDictation, TitleHas<&P::HasDictationCards>},
    {umLightDicVowel, IsCardForDictation, TitleHas<&P::HasVowelCards>},
    {um3BeatsReading, nullptr, TitleHas<&P::HasDictationCards>},
    {umTranslate, IsCardForTranslation, TitleHas<&P::HasTranslationCards>},
    {umLightTranslate, IsCardForTranslation, TitleHas<&P::HasTranslationCards>},
    {umLightTranHead, IsCardForTranslation, TitleHas<&P::HasTranslationCards>},
    {umLightTranHint, IsCardForTranslation, TitleHas<&P::HasTranslationCards>},
    {umLightTraVowel, IsCardForTranslation, TitleHas<&P::HasVowelCards>},
    {umTraWormEatenVowel, IsCardForTranslation, TitleHas<&P::HasWormEatenVowelCards>},
    {umTraWormEatenConsonant, IsCardForTranslation, TitleHas<&P::HasConsonantCards>},
    {umTrans3Beats, nullptr, TitleHas<&P::HasTranslationCards>},
    {umDicWormEatenVowel, nullptr, TitleHas<&P::HasWormEatenVowelCards>},
    {umDicWormEatenConsonant, nullptr, TitleHas<&P::HasConsonantCards>},
    {umGojun, IsCardForGojun, TitleHas<&P::HasGojunCards>},
    {umHojuw, IsCardForHojuw, TitleHas<&P::HasHojuwCards>},
    {umSaiteki, CardHasSDR, TitleHas<&P::HasSaitekiCards>},
    {umKarutatori, IsCardForKarutatori, TitleHas<&P::HasKarutatoriCards>},
    {umWordPicEng, IsCardForKarutatori, TitleHas<&P::HasKarutatoriCards>},
    {umShootingPVE, IsCardForShootingPVE, TitleHas<&P::HasKarutatoriCards>},
    {umHojuwEx, CardHasKUT, TitleHas<&P::HasHojuwExCards>},
    {umHojuwExVoice, IsCardForHojuwExVoice, TitleHas<&P::HasHojuwExVoiceCards>},
    {umHojuwExMute, IsCardForHojuwExVoice, nullptr},
    {umHojuwPrep, CardHasPreposition, TitleHas<&P::HasPrepositionCards>},
    {umHojuwBe, CardHasBeVerb, TitleHas<&P::HasBeVerbCards>},
    {umHojuwArticle, CardHasArticle, TitleHas<&P::HasArticleCards>},
    {umHojuwPP, CardHasPersonalPronoun, TitleHas<&P::HasPersonalPronounCards>},
    {umHojuwInterrogative, CardHasInterrogative, TitleHas<&P::HasInterrogativeCards>},
    {umShootingEE, DictationWithEES, TitleHas<&P::HasShootingEECards>},
    {umWordEEWS, DictationWithEES, TitleHas<&P::HasShootingEECards>},
    {umWordESEW, CardHasEES, TitleHas<&P::HasWordESEWCards>},
    {umVoiceES, CardHasEES, TitleHas<&P::HasWordESEWCards>},
    {umGojunEx, CardHasKUTCodes, TitleHas<&P::HasGojunExCards>},
    {umWordJE, IsCardForWordJE, TitleHas<&P::HasWordJECards>},
    {umWordEJ, IsCardForWordEJ, TitleHas<&P::HasWordEJCards>},
    {umVoiceEJ, IsCardForWordEJ, TitleHas<&P::HasWordEJCards>},
    {umShootingJVE, IsCardForShootingJVE, TitleHas<&P::HasShootingJVECards>},
    {umUFOShootingJVE, IsCardForShootingJVE, TitleHas<&P::HasShootingJVECards>},
    {umBaloonJE, IsCardForBaloonJE, TitleHas<&P::HasBaloonJECards>},
    {umKuhSantaku, nullptr, HasKHS},
    {umGojunWayaku, IsCardForGojunWayaku, TitleHas<&P::HasGojunWayakuCards>},
    {umGojunDictate, IsCardForGojunDictate, TitleHas<&P::HasGojunDictateCards>},
    {umGojunSeeDic, IsCardForGojunDictate, TitleHas<&P::HasGojunDictateCards>},
    {umGojunBlock, nullptr, HasKHG},
    {umTyping, IsCardForTyping, TitleHas<&P::HasTypingCards>},
    {umTrueFalse, CardHasTFQ, TitleHas<&P::HasTrueFalseCards>},
    {umSlotMachine, IsCardForSlotMachine, TitleHas<&P::HasSlotMachineCards>},
    {umHojuwJosi, CardHasJOS, TitleHas<&P::HasJOSCards>},
    {umHojuwWrite, CardHasTRCMinusOne, TitleHas<&P::HasHojuwWriteCards>},
};

// Takes an int, which lets IsPackageUsableFor pass a masked value. The pointer leads into the
// constant table and is not to be freed; null means that no row names the mode.
const TModeRule* RuleOf(int mode)
{
  for (const TModeRule& r : ModeRules)
    if (r.Mode == mode)
      return &r;
  return nullptr;
}

}  // namespace

// The reference leads into the package itself: changes made through it change the title, and it
// must not outlive the package.
TPlayCardList& CardListForMode(TPlayPackage& package, TUsingMode mode)
{
  switch (mode) {
  case umSaiteki:
    return package.VirtualTracks;
  case umKuhSantaku:
    return package.KHSCards;
  case umGojunBlock:
    return package.KHGCards;
  default:
    return package.Cards;
  }
}

const TPlayCardList& CardListForMode(const TPlayPackage& package, TUsingMode mode)
{
  // The cast only lets both overloads share one switch. The other overload picks a member without
  // changing anything, and the result is const again on return.
  return CardListForMode(const_cast<TPlayPackage&>(package), mode);
}

bool IsCardUsableFor(TUsingMode mode, const TPlayCardItem& card)
{
  const TModeRule* r = RuleOf(mode);
  // The order matters: the row must be known to exist before its test is looked at, and the test
  // must be set before it is called.
  return !r || !r->Card || r->Card(card);
}

bool IsPackageUsableFor(TUsingMode mode, const TPlayPackage& package)
{
  // Bits above the low seven are dropped before the lookup, so 0x85 is looked up as 5. The phrase
  // test and the choice of list use the mode unmasked.
  const TModeRule* r = RuleOf(static_cast<int>(mode) & 0x7F);
  return !r || !r->Title || r->Title(package);
}

bool PackageHasItemsFor(TUsingMode mode, const TPlayPackage& package)
{
  // An empty list gives false even for a mode without conditions. For umKuhSantaku and
  // umGojunBlock no phrase test is set, so one card suffices; for umShootingEE one fitting phrase
  // gives true here, while its title test wants seven.
  const TPlayCardList& items = CardListForMode(package, mode);
  for (int i = 0; i < items.Count(); ++i)
    if (IsCardUsableFor(mode, items.Item(i)))
      return true;
  return false;
}
