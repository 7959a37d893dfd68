#pragma once
// The phrase line of a title file: twelve comma-text fields, the start (four fields), the end
// (four fields), the main text, the sub text, the picture and the tags.
#include "titledata/PlayCardItem.h"

class TPlayCardMedia;
class TStringList;

AnsiString CardToLine(const TPlayCardItem& item);
void LineToCard(const AnsiString& line, std::uint8_t timeFormat, TPlayCardItem& item);
// The time format is the one the title's media player gives for the line's track; 2 when there is
// no player or the track field is "0".
void ParseCardLine(const AnsiString& line, const TPlayCardMedia* player, TPlayCardItem& item);
// The same two on a line already split into (at least) twelve fields, for readers that have split
// it for their own checks.
void FieldsToCard(const TStringList& fields, std::uint8_t timeFormat, TPlayCardItem& item);
void ParseCardFields(const TStringList& fields, const TPlayCardMedia* player, TPlayCardItem& item);

// Four text fields packed into a position; a field that is not a number counts as 1 for the track
// and 0 for the others.
int TMSFFromFields(const AnsiString& track, const AnsiString& minute, const AnsiString& second,
                   const AnsiString& frame);
int TrackMsFromFields(const AnsiString& track, const AnsiString& minutes, const AnsiString& seconds,
                      const AnsiString& milliseconds);
