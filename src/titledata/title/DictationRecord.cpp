// ReadDictationRecord: the learning record of one phrase from its tags.
#include "titledata/title/DictationRecord.h"

#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"

void ReadDictationRecord(const AnsiString& TagText, TUsingMode UsingMode, TDictationRecord& Record)
{
  Record = TDictationRecord();
  TStringList tags;
  tags.SetCommaText(TagText);
  if (tags.IndexOfName("DCT") >= 0) {
    const AnsiString ddt = tags.Values("DDT");
    TDateTime lastTry = 0;
    if (!ddt.empty() && TryStrToDateTime(ddt, lastTry))
      Record.LastTry = lastTry;
    Record.Score = StrToIntDef(tags.Values("DRS"), 0);
    Record.TryCount = StrToIntDef(tags.Values("DCT"), 0);
    Record.BlankCount = StrToIntDef(tags.Values("KUN"), 0);
  }
  if (UsingMode == umHojuwJosi)
    Record.BlankCount = StrToIntDef(tags.Values("JSN"), 0);
}
