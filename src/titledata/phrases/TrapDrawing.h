#pragma once
// Trapped words drawn into a rich edit: a phrase's main text with the words its TRD tag names
// hidden (painted in the edit's background) or painted in their TRC colour, for every phrase of
// the run that shares that main text. The monitor draws its main text this way and the trapping
// page its preview, each passing its own switches.
#include "platform/text/AnsiString.h"

class TNewEdit;
class TPlayCards;

struct TTrapSwitches {
  // The usage mode running: 74, the listen-and-write exercise, hides every word of a phrase not
  // yet written without a fault and shows those of one that was.
  int UsingMode = 1;
  // The colour scheme: 2 (cinema) marks in yellow instead of red.
  int Style = 0;
  bool Reverse = false;    // only the trapped words show
  bool Highlight = false;  // trapped words marked, not hidden
  bool Hide = false;       // trapped words hidden whatever their colour
  int Letters = 0;         // head letters of each word left showing
};

// The byte in MainText where the phrase's own range (SST, or the whole text) has its first byte
// that is not blank: TRD offsets count from there.
int TrapBase(const AnsiString& MainText, const AnsiString& Tags);

// Draws phrase Index of List into Edit. With OnlyOne false the text is set first (all of it in
// the edit's font colour, or hidden with Reverse) and the whole run of phrases sharing the main
// text is drawn; with OnlyOne true only that phrase's words are painted over what is there.
void DrawTrapping(TNewEdit* Edit, TPlayCards* List, bool OnlyOne, int Index,
                  const TTrapSwitches& Switches);
