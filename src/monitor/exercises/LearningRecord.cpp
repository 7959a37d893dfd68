// ApplyDictationRecord: the learning-record tags after one answered question.
#include "monitor/exercises/LearningRecord.h"

#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"

#include <cmath>

namespace {

// Exercises with several questions per phrase record every answer.
bool RecordsEveryAnswer(int usingMode)
{
  return usingMode == 9 || (usingMode >= 22 && usingMode <= 26) || usingMode == 63;
}

}  // namespace

TRecordOutcome ApplyDictationRecord(const TRecordAnswer& a)
{
  TRecordOutcome out;
  TStringList tags;
  tags.SetCommaText(a.StoredTags);

  double lastTry = 0;
  bool unreadable = false;
  if (tags.IndexOfName("DDT") >= 0 && !TryStrToDateTime(tags.Values("DDT"), lastTry)) {
    lastTry = a.Now;
    unreadable = true;
  }

  if (!ExceedsMinutes(a.UpdateInterval, lastTry, a.Now) && !RecordsEveryAnswer(a.UsingMode)) {
    // Whole minutes, counted on the milliseconds the date-times stand for, so that a try read
    // back from its text is not a hair short of its minute.
    const long long ms = std::llround((a.Now - lastTry) * 24 * 60 * 60 * 1000);
    const long minutes = static_cast<long>(ms / 60000);
    out.Notice = "前回の記録から " + IntToStr(minutes) + " 分しか経過していないので\r\n" +
                 "記録を更新しませんでした";
    if (unreadable)
      SetListValue(&tags, "DDT", DateTimeToStr(a.Now));
    out.Tags = tags.CommaText();
    return out;
  }

  out.Accepted = true;
  SetListValue(&tags, "DDT", DateTimeToStr(a.Now));
  SetListInteger(&tags, "DRS", a.RecordScore);
  SetListInteger(&tags, "DCT", StrToIntDef(tags.Values("DCT"), 0) + 1);

  const AnsiString first = a.BlankQueue.substr(0, 1);
  const int mode = a.MonitorMode;
  if (mode == 7 || (mode >= 16 && mode <= 20)) {
    if (GetCommaTextValue(a.ShownTags, "KUS").empty()) {
      SetListValue(&tags, "KUT", a.BlankQueue);
      SetListInteger(&tags, "KUN", static_cast<int>(a.BlankQueue.size()));
    }
    if (a.ShownScore < 100 && !first.empty()) {
      const AnsiString kue = tags.Values("KUE");
      if (kue.find(first) == AnsiString::npos)
        SetListValue(&tags, "KUE", kue + first);
    }
    SetListValue(&tags, "KUS", a.BlankQueue.size() > 1 ? a.BlankQueue.substr(1, 256) : "");
    if (mode >= 16 && mode <= 20)
      SetListInteger(&tags, "KUN", a.BlankCount);
  } else if (mode == 50 && !first.empty()) {
    // A code that addresses no particle of the list is not stored: the other items still are.
    TStringList results;
    results.SetCommaText(tags.Values("JSR"));
    const int index = CodeCharToIndex(first[0]);
    if (index >= 0 && index < results.Count()) {
      results.SetStrings(index, a.ShownScore == 100 ? "o" : "x");
      SetListValue(&tags, "JSR", results.CommaText());
    }
  }
  out.Tags = tags.CommaText();
  return out;
}

AnsiString ClearedDictationRecord(const AnsiString& Tags)
{
  TStringList tags;
  tags.SetCommaText(Tags);
  for (const char* name : {"DDT", "DRS", "DCT", "KUS", "KUE"}) {
    const int i = tags.IndexOfName(name);
    if (i >= 0)
      tags.Delete(i);
  }
  const int particles = tags.IndexOfName("JSR");
  if (particles >= 0) {
    TStringList results;
    results.SetCommaText(tags.ValueFromIndex(particles));
    for (int i = 0; i < results.Count(); ++i)
      results.SetStrings(i, "-");
    SetListValue(&tags, "JSR", results.CommaText());
  }
  return tags.CommaText();
}
