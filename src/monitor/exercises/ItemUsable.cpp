// IsItemUsableFor: the per-phrase test of the exercises' question pickers.
#include "monitor/exercises/ItemUsable.h"

#include "foundation/text/Strings.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/title/DictationRecord.h"

#include <cmath>

// Decides whether a phrase can be asked now. IsItemForMode maps the usage mode to a test of the
// phrase's texts and tags and refuses modes it does not list; the dictionary mode also fails
// without a main window. IsItemUsableFor runs that test first, then lets the learning record in
// DataText decide by open blanks, time passed and last score.
bool IsItemForMode(const TPlayCardItem& c, TUsingMode Mode, IMainWindow* MainWindow)
{
  switch (static_cast<int>(Mode)) {
  case 1:
  case 41:
  case 44:
    return true;
  case 6:
  case 11:
  case 12:
  case 13:
  case 46:
  case 47:
  case 67:
    return IsCardForDictation(c);
  case 7:
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
    return IsCardForTranslation(c);
  case 8:
    return IsCardForGojun(c);
  case 9:
    return IsCardForHojuw(c);
  case 10:
    return CardHasSDR(c);
  case 20:
  case 48:
    return IsCardForKarutatori(c);
  case 21:
    return CardHasKUT(c);
  case 22:
    return CardHasPreposition(c);
  case 23:
    return CardHasBeVerb(c);
  case 24:
    return CardHasArticle(c);
  case 25:
    return CardHasPersonalPronoun(c);
  case 26:
    return CardHasInterrogative(c);
  case 27:
    return MainWindow != nullptr && MainWindow->IsWordInDictionary(c);
  case 28:
  case 31:
    return CardHasEES(c) && IsCardForDictation(c);
  case 29:
  case 30:
    return CardHasEES(c) && IsCardForTranslation(c);
  case 32:
    return CardHasKUTCodes(c);
  case 33:
    return IsCardForWordJE(c);
  case 34:
  case 35:
    return IsCardForWordEJ(c);
  case 36:
  case 37:
    return IsCardForShootingJVE(c);
  case 38:
    return IsCardForBaloonJE(c);
  case 39:
    return IsCardForShootingPVE(c);
  case 40:
  case 49:
    return IsCardForHojuwExVoice(c);
  case 42:
    return IsCardForGojunWayaku(c);
  case 43:
  case 66:
    return IsCardForGojunDictate(c);
  case 45:
    return IsCardForTyping(c);
  case 54:
    return CardHasTFQ(c);
  case 58:
    return IsCardForSlotMachine(c);
  case 63:
    return CardHasJOS(c);
  case 74:
    return CardHasTRCMinusOne(c);
  default:
    return false;
  }
}

bool IsItemUsableFor(TPlayCardItem Item, TUsingMode Mode, int MinMinutes, int MaxScore,
                     IMainWindow* MainWindow)
{
  if (!IsItemForMode(Item, Mode, MainWindow))
    return false;
  // Without tags there is no record to hold the phrase back.
  if (Item.DataText.empty())
    return true;
  const int m = static_cast<int>(Mode);
  // Blanks still listed in KUS make the phrase usable at once, whatever the time and score.
  if ((m == 9 || (m >= 22 && m <= 26)) && !GetCommaTextValue(Item.DataText, "KUS").empty())
    return true;
  // In mode 63 a "-" in JSR marks a particle not yet asked, which also bypasses the time and score
  // test.
  const AnsiString jsr = GetCommaTextValue(Item.DataText, "JSR");
  if (m == 63 && (jsr.find('-') != AnsiString::npos || AnsiPos("w", jsr) > 0))
    return true;
  TDictationRecord record;
  ReadDictationRecord(Item.DataText, Mode, record);
  // Minutes from the milliseconds the date-times stand for, so that a half minute read back
  // from its text is a half and rounds to the even minute.
  const double ms =
      static_cast<double>(std::llround((Now() - record.LastTry) * 24 * 60 * 60 * 1000));
  const std::int64_t minutes = Round(ms / 60000);
  // Both limits are inclusive: with 10 minutes and a maximum of 80, a score of 80 from 10 minutes
  // ago is due, 81 is not.
  const bool due = minutes >= MinMinutes && record.Score <= MaxScore;
  // A due phrase with no open particle is asked again only if an "x" records a wrong answer.
  if (m == 63 && due)
    return AnsiPos("x", jsr) > 0;
  return due;
}
