// ReadDictationRecord, SumDictationRecords: the learner's records of a title's phrases.
#include "titledata/title/DictationRecord.h"

#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackageModes.h"

namespace {

// The first values of the record's names in a tag text, read in one pass; a name without "="
// names nothing, as in a string list's Values.
struct TRecordTags {
  bool HasDCT = false;
  AnsiString DDT, DRS, DCT, KUN, JSN;
};

void ReadRecordTags(const AnsiString& TagText, TRecordTags& Tags)
{
  bool seen[5] = {false, false, false, false, false};
  AnsiString* values[5] = {&Tags.DDT, &Tags.DRS, &Tags.DCT, &Tags.KUN, &Tags.JSN};
  static const char* const names[5] = {"DDT", "DRS", "DCT", "KUN", "JSN"};
  ForEachCommaTextItem(TagText, [&](const AnsiString& item) {
    const std::size_t eq = item.find('=');
    if (eq == AnsiString::npos)
      return true;
    const std::string_view name(item.data(), eq);
    for (int k = 0; k < 5; ++k)
      if (!seen[k] && SameText(name, names[k])) {
        seen[k] = true;
        *values[k] = item.substr(eq + 1);
        break;
      }
    return true;
  });
  Tags.HasDCT = seen[2];
}

}  // namespace

void ReadDictationRecord(const AnsiString& TagText, TUsingMode UsingMode, TDictationRecord& Record)
{
  Record = TDictationRecord();
  TRecordTags tags;
  ReadRecordTags(TagText, tags);
  if (tags.HasDCT) {
    TDateTime lastTry = 0;
    if (!tags.DDT.empty() && TryStrToDateTime(tags.DDT, lastTry))
      Record.LastTry = lastTry;
    Record.Score = StrToIntDef(tags.DRS, 0);
    Record.TryCount = StrToIntDef(tags.DCT, 0);
    Record.BlankCount = StrToIntDef(tags.KUN, 0);
  }
  if (UsingMode == umHojuwJosi)
    Record.BlankCount = StrToIntDef(tags.JSN, 0);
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
