#pragma once
// Free functions on code-page-932 text and on string lists: name=value items inside comma text
// (a phrase's tags), name=value lines of lists, cutting and trimming that never split a double-byte
// character, English word splitting with byte offsets, and text measured and wrapped on a canvas.
// Byte positions are 1-based; word offsets kept in list objects are 0-based byte offsets.
#include "foundation/text/CharSet.h"
#include "platform/text/AnsiString.h"

class TStringList;

// ---- Character classes ---------------------------------------------------------------------------

// Apostrophe, digits and ASCII letters.
const TCharSet& WordChars();
// "!", apostrophe, "-", ".", digits, "?" and ASCII letters.
const TCharSet& BareWordChars();

// ---- Comma text with name=value items (a phrase's tags) ------------------------------------------

// The value of the first item named Name (without regard to case); "" when there is none.
AnsiString GetCommaTextValue(const AnsiString& Text, const AnsiString& Name);
// As GetCommaTextValue, Default when the value found is empty.
AnsiString GetCommaTextValueDef(const AnsiString& Text, const AnsiString& Name,
                                const AnsiString& Default);
// The first item named Name removed and, unless Value is empty, Name=Value appended at the end;
// the text is written anew by the comma-text rules.
AnsiString SetCommaTextValue(const AnsiString& Text, const AnsiString& Name,
                             const AnsiString& Value);
AnsiString SetCommaTextInt(const AnsiString& Text, const AnsiString& Name, int Number);
AnsiString DeleteCommaTextValue(const AnsiString& Text, const AnsiString& Name);
// The text's characters (a double-byte one whole) joined with ",".
AnsiString SplitCharsToCommaText(const AnsiString& Text);

// ---- Name=value lines of a string list -----------------------------------------------------------

// Replaces the first line named Name in place; deletes it when Value is empty; appends when absent.
void SetListValue(TStringList* List, const AnsiString& Name, const AnsiString& Value);
void SetListInteger(TStringList* List, const AnsiString& Name, int Number);
// Replaces in place, or inserts at the top when absent (title-file header lines).
void SetListValueTop(TStringList* List, const AnsiString& Name, const AnsiString& Value);
// The text after the first "="; "" when there is none.
AnsiString ExtractValuePart(const AnsiString& Line);
// The first line whose value part equals Value, case-sensitive; -1 when none.
int IndexOfValue(const TStringList* List, const AnsiString& Value);
// The first line equal to Text, case-sensitive; -1 when none.
int IndexOfExact(const TStringList* List, const AnsiString& Text);
// Lines receives the non-empty lines after the line "[Section]" (found without regard to case) up to
// the next line that begins with "[".
void ReadListSection(const TStringList* List, const AnsiString& Section, TStringList* Lines);
// The value of Name among the section's lines; "" when the list is missing or the name absent.
AnsiString ReadSectionValue(const TStringList* List, const AnsiString& Section,
                            const AnsiString& Name);
// Line N (from 1) of a multi-line text; "" when there is no such line.
AnsiString GetTextLine(const AnsiString& Text, int N);
// The integer of Text (Default when it is none), raised to Min and then lowered to Max.
int StrToIntRange(const AnsiString& Text, int Default, int Min, int Max);

// ---- Searching and cutting -----------------------------------------------------------------------

// Position of Sub in Text, both lower-cased; 0 when absent. A match never starts at a trail byte.
int PosIgnoreCase(const AnsiString& Sub, const AnsiString& Text);
// True with the parts around the first Separator; false with Before = Text and After empty.
bool SplitAt(const AnsiString& Text, const AnsiString& Separator, AnsiString& Before,
             AnsiString& After);
// The parts around the first Open and the first Close after it; when either is missing Before =
// Text and the others are empty.
void SplitAround(const AnsiString& Text, const AnsiString& Open, const AnsiString& Close,
                 AnsiString& Before, AnsiString& Inside, AnsiString& After);
AnsiString TextBetween(const AnsiString& Text, const AnsiString& Open, const AnsiString& Close);
// At most the first N bytes, ending on a character boundary.
AnsiString CutToBytes(const AnsiString& Text, int N);
// Text when it fits into MaxBytes; otherwise cut to MaxBytes minus the suffix, then Suffix.
AnsiString ShortenText(const AnsiString& Text, int MaxBytes, const AnsiString& Suffix);

// ---- Trimming ------------------------------------------------------------------------------------
// Only whole characters are ever removed: a double-byte character is never split, and its trail
// byte is never taken for a single-byte character.

// Without codes 0-32 and full-width spaces at both ends; "" when nothing else is left.
AnsiString TrimBlanks(const AnsiString& Text);
// Without the single-byte characters of Chars at both ends / the start / the end.
AnsiString TrimChars(const AnsiString& Text, const TCharSet& Chars);
AnsiString TrimLeftChars(const AnsiString& Text, const TCharSet& Chars);
AnsiString TrimRightChars(const AnsiString& Text, const TCharSet& Chars);
// Without the single-byte characters outside Chars at both ends; a double-byte character stops.
AnsiString TrimToChars(const AnsiString& Text, const TCharSet& Chars);
// Without repeated copies of Sub at the start / at the end / at both ends.
AnsiString TrimLeftStr(const AnsiString& Text, const AnsiString& Sub);
AnsiString TrimRightStr(const AnsiString& Text, const AnsiString& Sub);
AnsiString TrimStr(const AnsiString& Text, const AnsiString& Sub);

// ---- Counting and words --------------------------------------------------------------------------

// Letters and digits; each double-byte character counts one.
int CountAlnumChars(const AnsiString& Text);
// Runs of word characters and double-byte characters (a run of Japanese counts as one word).
int CountWordRuns(const AnsiString& Text);
// The words of an English text with their punctuation attached; each line a word, its object the
// word's 0-based byte offset in Text.
void SplitWords(TStringList* List, const AnsiString& Text);
int CountWords(const AnsiString& Text);
// SplitWords, then each word stripped at both ends of what is not in Keep (a double-byte character
// is never kept); its offset moves to the first byte kept; a word with nothing kept becomes empty.
void SplitWordsTrim(TStringList* List, const AnsiString& Text, const TCharSet& Keep);
// As SplitWordsTrim, but a double-byte character stops the stripping at either end.
void SplitWordsTrimMbcs(TStringList* List, const AnsiString& Text, const TCharSet& Keep);
// The words without the punctuation around them.
void SplitBareWords(TStringList* List, const AnsiString& Text);

// ---- Rectangles and anchors of the display settings ----------------------------------------------

struct TRect;
class TAnchors;

// "Left,Top,Right,Bottom".
AnsiString RectToText(const TRect& Rect);
// The first four comma items as Left, Top, Right, Bottom; Default when there are fewer or one is
// not an integer.
TRect TextToRect(const AnsiString& Text, const TRect& Default);
// Comma text of the names "akLeft", "akTop", "akRight", "akBottom" the set holds, in this order.
AnsiString AnchorsToText(const TAnchors& Anchors);
// Default with every anchor whose name (without regard to case) is an item of Text.
TAnchors TextToAnchors(const AnsiString& Text, const TAnchors& Default);
