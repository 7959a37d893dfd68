// Which usage modes a title can serve: tests over its phrases.
#include "titledata/title/PlayPackage.h"

#include "foundation/text/Strings.h"
#include "platform/text/SysUtils.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/PlayCardTags.h"

#include <unordered_set>

namespace {

// Stops at the first match, so a title that serves a mode is often answered early, while one that
// does not is scanned to its end. An empty list gives false.
template <class Pred>
bool AnyCard(const TPlayCardList& list, Pred pred)
{
  for (int i = 0; i < list.Count(); ++i)
    if (pred(list.ItemRef(i)))
      return true;
  return false;
}

// Counts matching phrases, not different ones: the same text in two phrases counts twice. The scan
// ends as soon as n are found, so with n = 7 nothing after the seventh match is tested.
template <class Pred>
bool AtLeast(const TPlayCardList& list, int n, Pred pred)
{
  int found = 0;
  for (int i = 0; i < list.Count() && found < n; ++i)
    if (pred(list.ItemRef(i)))
      ++found;
  return found >= n;
}

AnsiString TrimmedRange(const TPlayCardItem& c)
{
  return Trim(PracticeRangeText(c.MainText, c.DataText));
}
// At least two words are needed in the practice range, not in the whole main text: a long sentence
// whose range is one word does not pass.
bool RangeHasWords(const TPlayCardItem& c)
{
  return CountWords(PracticeRangeText(c.MainText, c.DataText)) > 1;
}

}  // namespace

bool TPlayPackage::HasKarutayomiCards() const
{
  return AnyCard(Cards, IsCardForKarutayomi);
}
bool TPlayPackage::HasDictationCards() const
{
  return AnyCard(Cards, IsCardForDictation);
}
bool TPlayPackage::HasTranslationCards() const
{
  return AnyCard(Cards, IsCardForTranslation);
}
// The three conditions may be met by three different phrases; no single phrase has to pass them
// all. The calls run from left to right and stop at the first that fails.
bool TPlayPackage::HasGojunCards() const
{
  return HasDictationCards() && HasTranslationCards() && AnyCard(Cards, IsCardForGojun);
}
bool TPlayPackage::HasHojuwCards() const
{
  return HasGojunCards();
}
bool TPlayPackage::HasGojunExCards() const
{
  return AnyCard(Cards, CardHasKUTCodes);
}
bool TPlayPackage::HasGojunWayakuCards() const
{
  // Here one phrase must pass both tests, unlike in HasGojunCards. The word count is an extra
  // demand on the title that the mode's phrase test in the table does not name.
  return AnyCard(
      Cards, [](const TPlayCardItem& c) { return IsCardForGojunWayaku(c) && RangeHasWords(c); });
}
bool TPlayPackage::HasGojunDictateCards() const
{
  return AnyCard(
      Cards, [](const TPlayCardItem& c) { return RangeHasWords(c) && IsCardForGojunDictate(c); });
}
bool TPlayPackage::HasHojuwExCards() const
{
  return AnyCard(Cards, CardHasKUT);
}
// The dictation phrase and the voice phrase may be different ones.
bool TPlayPackage::HasHojuwExVoiceCards() const
{
  return HasDictationCards() && AnyCard(Cards, IsCardForHojuwExVoice);
}
bool TPlayPackage::HasPrepositionCards() const
{
  return AnyCard(Cards, CardHasPreposition);
}
bool TPlayPackage::HasBeVerbCards() const
{
  return AnyCard(Cards, CardHasBeVerb);
}
bool TPlayPackage::HasArticleCards() const
{
  return AnyCard(Cards, CardHasArticle);
}
bool TPlayPackage::HasPersonalPronounCards() const
{
  return AnyCard(Cards, CardHasPersonalPronoun);
}
bool TPlayPackage::HasInterrogativeCards() const
{
  return AnyCard(Cards, CardHasInterrogative);
}
bool TPlayPackage::HasJOSCards() const
{
  return AnyCard(Cards, CardHasJOS);
}
bool TPlayPackage::HasHojuwWriteCards() const
{
  return AnyCard(Cards, CardHasTRCMinusOne);
}
// Scans only when the version of Cards differs from the one last answered for, and otherwise
// returns the kept answer. The stored version starts with all bits set, so that a new package
// scans at its first call. The two members are mutable because this const method updates them.
bool TPlayPackage::HasTRDCards() const
{
  if (trdVersion_ != Cards.Version()) {
    trd_ = AnyCard(Cards, CardHasTRD);
    trdVersion_ = Cards.Version();
  }
  return trd_;
}
bool TPlayPackage::HasEESCards() const
{
  return AnyCard(Cards, CardHasEES);
}
bool TPlayPackage::HasTrueFalseCards() const
{
  return AnyCard(Cards, CardHasTFQ);
}
bool TPlayPackage::HasVowelCards() const
{
  return AnyCard(Cards, CardHasVowel);
}
bool TPlayPackage::HasConsonantCards() const
{
  return AnyCard(Cards, CardHasConsonant);
}
bool TPlayPackage::HasWormEatenVowelCards() const
{
  return AnyCard(Cards, IsCardForWormEatenVowel);
}
bool TPlayPackage::HasWordJECards() const
{
  return AnyCard(Cards, IsCardForWordJE);
}
bool TPlayPackage::HasWordEJCards() const
{
  return AnyCard(Cards, IsCardForWordJE);
}
// A true answer from HasRanges rules the whole title out, whatever its single phrases allow.
bool TPlayPackage::HasTypingCards() const
{
  return !HasRanges(Cards) && AnyCard(Cards, IsCardForTyping);
}

bool TPlayPackage::HasKarutatoriCards() const
{
  // A picture is its file and its field number; the game needs at least two to choose from.
  std::unordered_set<AnsiString> pictures;
  // One item is filled again on each pass, so nothing may keep a reference to its contents; the
  // set stores its own strings.
  TPlayCardItem c;
  for (int i = 0; i < Cards.Count(); ++i) {
    Cards.Get(i, c);
    // Tagging a phrase KRT=No takes its picture out of the count, but another phrase with the same
    // picture can still bring it in.
    if (GetCommaTextValue(c.DataText, "KRT") == "No" || c.Picture.empty())
      continue;
    // The key joins file and field number in lower case: "Cat.bmp" with IFI=2 becomes "cat.bmp2",
    // and without a readable IFI "cat.bmp-1". These count as two pictures, while "CAT.BMP" with
    // IFI=2 adds nothing new.
    pictures.insert(
        LowerCase(c.Picture + IntToStr(StrToIntDef(GetCommaTextValue(c.DataText, "IFI"), -1))));
    if (pictures.size() > 1)
      return true;
  }
  return false;
}

// Seven phrases must each pass both tests; seven that pass one and seven others that pass the
// other are not enough.
bool TPlayPackage::HasShootingEECards() const
{
  return AtLeast(Cards, 7,
                 [](const TPlayCardItem& c) { return CardHasEES(c) && IsCardForDictation(c); });
}
bool TPlayPackage::HasWordESEWCards() const
{
  return AtLeast(Cards, 7,
                 [](const TPlayCardItem& c) { return CardHasEES(c) && IsCardForTranslation(c); });
}
bool TPlayPackage::HasShootingJVECards() const
{
  return AtLeast(Cards, 7, IsCardForShootingJVE);
}
bool TPlayPackage::HasShootingPVECards() const
{
  return AtLeast(Cards, 7, IsCardForShootingPVE);
}
bool TPlayPackage::HasBaloonJECards() const
{
  return AtLeast(Cards, 7, IsCardForBaloonJE);
}
bool TPlayPackage::HasSlotMachineCards() const
{
  return AtLeast(Cards, 7, IsCardForSlotMachine);
}
// Four phrases suffice here and five for the word variant below, against seven for the shooting,
// balloon and slot machine tests.
bool TPlayPackage::HasPictureTextCards() const
{
  return AtLeast(Cards, 4, IsPictureTextCard);
}
bool TPlayPackage::HasPictureWordCards() const
{
  return AtLeast(Cards, 5, IsPictureWordCard);
}
// Looks in VirtualTracks, the list that CardListForMode gives for umSaiteki; an SDR tag in Cards
// does not count.
bool TPlayPackage::HasSaitekiCards() const
{
  return AnyCard(VirtualTracks, CardHasSDR);
}
// A picture name of nothing but blanks counts as none.
bool TPlayPackage::HasPictures() const
{
  return AnyCard(Cards, [](const TPlayCardItem& c) { return !Trim(c.Picture).empty(); });
}
// Only the practice range is searched, so letters elsewhere in the main text do not make the
// answer true.
bool TPlayPackage::HasEnglishText() const
{
  return AnyCard(Cards, [](const TPlayCardItem& c) { return HasAsciiLetter(TrimmedRange(c)); });
}
// A single phrase has to be fit for dictation and have a range free of double-byte characters;
// such characters outside the range do no harm.
bool TPlayPackage::HasSingleByteDictationCards() const
{
  return AnyCard(Cards, [](const TPlayCardItem& c) {
    return IsCardForDictation(c) && !HasDoubleByteChar(PracticeRangeText(c.MainText, c.DataText));
  });
}
