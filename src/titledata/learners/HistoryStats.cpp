// GetHistoryStats and the figures shown for a learning-result file.
#include "titledata/learners/HistoryStats.h"

#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <climits>

// The extension table and the mode table are read with the same index, so their entries must stay
// in the same order; reordering one alone would count files for the wrong exercise.
TUsingMode HistoryModeOfFile(const AnsiString& File)
{
  const AnsiString ext = ExtractFileExt(File);
  for (int i = 0; i < ResultKindCount; ++i)
    if (SameText(ext, ResultFileExtensions[static_cast<std::size_t>(i)]))
      return ExerciseUsingModes[static_cast<std::size_t>(i)];
  return umNone;
}

bool IsResultFileExtension(const AnsiString& Ext)
{
  for (const char* e : ResultFileExtensions)
    if (SameText(Ext, e))
      return true;
  return false;
}

TDictationSummary HistoryStatsOfPackage(const TPlayPackage& Package, TUsingMode Mode)
{
  TDictationSummary summary;
  // The mode is used twice: it picks the card list to read and is passed on to the summing of that
  // list's records.
  SumDictationRecords(CardListForMode(Package, Mode), Mode, summary);
  return summary;
}

namespace {

bool ReadHistoryStatsForMode(const AnsiString& File, TUsingMode Mode, TDictationSummary& Stats,
                             TFolderFiles* Files = nullptr)
{
  // Cleared before the load, so a failed read leaves zeros and not the figures of an earlier file.
  Stats = TDictationSummary();
  TPlayPackage package;
  // Read as it lies: no repair and no offer to convert its times.
  if (!(Files ? package.LoadFromFile(File, false, 0, *Files) : package.LoadFromFile(File, false, 0)))
    return false;
  Stats = HistoryStatsOfPackage(package, Mode);
  return true;
}

}  // namespace

TDictationSummary GetHistoryStatsForMode(const AnsiString& File, TUsingMode Mode,
                                         TFolderFiles* Files)
{
  TDictationSummary stats;
  // The success flag is dropped here: a failed read shows up as all zeros, the same as a file
  // without answers.
  ReadHistoryStatsForMode(File, Mode, stats, Files);
  return stats;
}

TDictationSummary GetHistoryStats(const AnsiString& File)
{
  TDictationSummary stats;
  ReadHistoryStats(File, stats);
  return stats;
}

bool ReadHistoryStats(const AnsiString& File, TDictationSummary& Stats, TFolderFiles* Files)
{
  Stats = TDictationSummary();
  const TUsingMode mode = HistoryModeOfFile(File);
  // The mode is tested first, so a file of another kind is refused without being opened.
  return mode != umNone && ReadHistoryStatsForMode(File, mode, Stats, Files);
}

int MatchPercent(const TDictationSummary& Summary)
{
  // Integer division drops the fraction: a score sum of 250 over 3 answers gives 83.
  return Summary.AnsweredCount > 0 ? Summary.ScoreSum / Summary.AnsweredCount : 0;
}

int RepetitionPercent(const TDictationSummary& Summary)
{
  if (Summary.AnsweredCount <= 0 || Summary.QuestionCount <= 0)
    return 0;
  // 30 tries over 40 questions give 75. The product is formed in 64 bits because TrySum * 100
  // would overflow an int from about 21.5 million tries; the clamp keeps the narrowing in range.
  const long long percent = static_cast<long long>(Summary.TrySum) * 100 / Summary.QuestionCount;
  return static_cast<int>(std::clamp<long long>(percent, INT_MIN, INT_MAX));
}

// The checks run upwards, so each one may rely on the earlier ones having failed. Progress 70 with
// average 60 gives 77, and with average 40 gives 76; progress 120 with average 95 gives 79.
int GradeFromScores(int Progress, int Average)
{
  if (Progress <= 0)
    return -1;
  if (Progress < 50)
    return 76;
  if (Progress < 80)
    return Average >= 50 ? 77 : 76;
  if (Progress < 100)
    return Average >= 50 ? 78 : 76;
  // A negative average means no grade only from progress 100 on; below that it counts as a match
  // under 50 and gives 76.
  if (Average < 0)
    return -1;
  if (Average < 50)
    return 77;
  if (Average < 90)
    return 78;
  if (Average < 100)
    return 79;
  return 80;
}
