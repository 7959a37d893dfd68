#pragma once
// The phrase line of a title file: twelve comma-text fields, the start (four fields), the end
// (four fields), the main text, the sub text, the picture and the tags.
#include "titledata/PlayCardItem.h"

class TPlayCardMedia;

AnsiString CardToLine(const TPlayCardItem& item);
void LineToCard(const AnsiString& line, std::uint8_t timeFormat, TPlayCardItem& item);
// The time format is the one the title's media player gives for the line's track; 2 when there is
// no player or the track field is "0".
void ParseCardLine(const AnsiString& line, const TPlayCardMedia* player, TPlayCardItem& item);

// Four text fields packed into a position; a field that is not a number counts as 1 for the track
// and 0 for the others.
int TMSFFromFields(const AnsiString& track, const AnsiString& minute, const AnsiString& second,
                   const AnsiString& frame);
int TrackMsFromFields(const AnsiString& track, const AnsiString& minutes, const AnsiString& seconds,
                      const AnsiString& milliseconds);
