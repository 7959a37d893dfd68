// ReadDictationRecord, SumDictationRecords: the learner's records of a title's phrases.
#include "titledata/title/DictationRecord.h"

#include "platform/classes/StringList.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <cstdint>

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
    // A score is a percentage: anything else is held to 0..100, so sums stay in range.
    Record.Score = std::clamp(StrToIntDef(tags.DRS, 0), 0, 100);
    Record.TryCount = StrToIntDef(tags.DCT, 0);
    Record.BlankCount = StrToIntDef(tags.KUN, 0);
  }
  if (UsingMode == umHojuwJosi)
    Record.BlankCount = StrToIntDef(tags.JSN, 0);
}

void SumDictationRecords(const TPlayCards& List, TUsingMode UsingMode, TDictationSummary& Summary)
{
  double lastTry = 0;
  // Summed wide: counts from a file may be as large as an int holds, and many of them.
  std::int64_t scoreSum = 0, answered = 0, questions = 0, trySum = 0;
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
      const std::int64_t answeredBlanks =
          record.BlankCount - static_cast<std::int64_t>(tags.Values("KUS").size());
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
  auto held = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  Summary.LastTry = lastTry;
  Summary.ScoreSum = held(scoreSum);
  Summary.AnsweredCount = held(answered);
  Summary.QuestionCount = held(questions);
  Summary.TrySum = held(trySum);
}
