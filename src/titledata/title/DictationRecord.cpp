// ReadDictationRecord, SumDictationRecords: the learner's records of a title's phrases.
#include "titledata/title/DictationRecord.h"

#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackageModes.h"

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

void SumDictationRecords(const TPlayCards& List, TUsingMode UsingMode, TDictationSummary& Summary)
{
  double lastTry = 0;
  std::int32_t scoreSum = 0, answered = 0, questions = 0, trySum = 0;
  for (int i = 0; i < List.Count(); ++i) {
    const TPlayCardItem item = List.Item(i);
    if (!IsCardUsableFor(UsingMode, item))
      continue;
    ++questions;
    TDictationRecord record;
    ReadDictationRecord(item.DataText, UsingMode, record);
    if (record.TryCount < 0) {
      if (record.BlankCount > 0)
        questions += record.BlankCount - 1;
      continue;
    }
    if (record.BlankCount > 0) {
      questions += record.BlankCount - 1;
      TStringList tags;
      tags.SetCommaText(item.DataText);
      const std::int32_t answeredBlanks =
          record.BlankCount - static_cast<std::int32_t>(tags.Values("KUS").size());
      answered += answeredBlanks;
      scoreSum += record.Score * answeredBlanks;
    } else {
      ++answered;
      scoreSum += record.Score;
    }
    trySum += record.TryCount;
    if (lastTry < record.LastTry)
      lastTry = record.LastTry;
  }
  Summary.LastTry = lastTry;
  Summary.ScoreSum = scoreSum;
  Summary.AnsweredCount = answered;
  Summary.QuestionCount = questions;
  Summary.TrySum = trySum;
}
