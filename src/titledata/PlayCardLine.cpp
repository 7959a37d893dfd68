/*
 * Turns a phrase record into its comma-text line and back. Writing unpacks each position into four
 * fields by the record's time format; reading packs them again. The line itself does not say which
 * format it was written in, so the reader must bring the same one: LineToCard is told it,
 * ParseCardLine gets it from the media player. Both then meet in FieldsToCard.
 */
#include "titledata/PlayCardLine.h"

#include "platform/classes/StringList.h"
#include "platform/text/SysUtils.h"
#include "titledata/PlayCardMedia.h"

namespace {
void AddPosFields(TStringList& f, std::uint8_t timeFormat, int pos)
{
  f.Add(IntToStr(TrackOfPos(pos)));
  switch (timeFormat) {
    case mtfTrackMilliseconds:
      f.Add(IntToStr(PosMinutes(pos)));
      f.Add(IntToStr(PosSeconds(pos)));
      f.Add(IntToStr(PosMsPart(pos)));
      break;
    case mtfFrames:
      // The two zeros hold the places of minutes and seconds, so that a position takes four fields
      // in each format.
      f.Add("0");
      f.Add("0");
      f.Add(IntToStr(PosFrames(pos)));
      break;
    // mtfTMSF has no label of its own and is written here.
    default:
      // A title without timing (format 0) carries zero positions, written in the TMSF layout.
      f.Add(IntToStr(TmsfMinutes(pos)));
      f.Add(IntToStr(TmsfSeconds(pos)));
      f.Add(IntToStr(TmsfFrames(pos)));
      break;
  }
}
}  // namespace

AnsiString CardToLine(const TPlayCardItem& item)
{
  TStringList f;
  AddPosFields(f, item.TimeFormat, item.StartPos);
  AddPosFields(f, item.TimeFormat, item.EndPos);
  f.Add(item.MainText);
  f.Add(item.SubText);
  f.Add(item.Picture);
  f.Add(item.DataText);
  return f.CommaText();
}

int TMSFFromFields(const AnsiString& track, const AnsiString& minute, const AnsiString& second,
                   const AnsiString& frame)
{
  return MakeTmsf(StrToIntDef(track, 1), StrToIntDef(minute, 0), StrToIntDef(second, 0), StrToIntDef(frame, 0));
}

int TrackMsFromFields(const AnsiString& track, const AnsiString& minutes, const AnsiString& seconds,
                      const AnsiString& milliseconds)
{
  // The parts are added up without a range check: "2", "1", "30", "250" gives 90250 ms in track 2,
  // and "90" seconds simply adds 90000.
  return MakePos(StrToIntDef(track, 1),
                 StrToIntDef(minutes, 0) * 60000 + StrToIntDef(seconds, 0) * 1000 + StrToIntDef(milliseconds, 0));
}

void LineToCard(const AnsiString& line, std::uint8_t timeFormat, TPlayCardItem& item)
{
  TStringList f;
  // Short lines are padded next, because FieldsToCard reads up to index 11 without looking at the
  // count.
  f.SetCommaText(line);
  while (f.Count() < 12) f.Add("");
  FieldsToCard(f, timeFormat, item);
}

void FieldsToCard(const TStringList& f, std::uint8_t timeFormat, TPlayCardItem& item)
{
  item.MainText = f[8];
  item.SubText = f[9];
  item.DataText = f[11];
  item.Picture = f[10];
  item.MediaType = 3;
  // The line carries neither of these two, and callers reuse one item for many lines; without the
  // reset, values of an earlier phrase would stay.
  item.MediaFile.clear();
  item.Object = 0;
  switch (timeFormat) {
    case mtfTMSF:
      item.StartPos = TMSFFromFields(f[0], f[1], f[2], f[3]);
      item.EndPos = TMSFFromFields(f[4], f[5], f[6], f[7]);
      item.TimeFormat = mtfTMSF;
      item.MediaType = 1;
      break;
    case mtfTrackMilliseconds:
      item.StartPos = TrackMsFromFields(f[0], f[1], f[2], f[3]);
      item.EndPos = TrackMsFromFields(f[4], f[5], f[6], f[7]);
      item.TimeFormat = mtfTrackMilliseconds;
      break;
    case mtfFrames:
      // The frame count goes in unscaled through the milliseconds argument: "500" is packed as
      // 500. The minute and second fields are not read.
      item.StartPos = TrackMsFromFields(f[0], "0", "0", f[3]);
      item.EndPos = TrackMsFromFields(f[4], "0", "0", f[7]);
      item.TimeFormat = mtfFrames;
      break;
    default:
      // Titles without timing carry zero positions; read in the track packing they stay zero.
      item.StartPos = TrackMsFromFields(f[0], f[1], f[2], f[3]);
      item.EndPos = TrackMsFromFields(f[4], f[5], f[6], f[7]);
      item.TimeFormat = mtfNone;
      break;
  }
}

void ParseCardLine(const AnsiString& line, const TPlayCardMedia* player, TPlayCardItem& item)
{
  TStringList f;
  f.SetCommaText(line);
  while (f.Count() < 12) f.Add("");
  ParseCardFields(f, player, item);
}

void ParseCardFields(const TStringList& f, const TPlayCardMedia* player, TPlayCardItem& item)
{
  std::uint8_t timeFormat = mtfTrackMilliseconds;
  const AnsiString& track = f[0];
  // Tracks count from 1 and the player's entries from 0, so track "3" asks for entry 2. The start
  // track alone decides; the end is read in the same format.
  if (player && track != "0") timeFormat = player->MediaTimeFormat(StrToIntDef(track, 1) - 1);
  FieldsToCard(f, timeFormat, item);
}
