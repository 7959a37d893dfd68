#pragma once
// The figures of one learning-result file: the sums of its records (TDictationSummary), the match
// and repetition percentages shown for it, and the grade they earn. Every view of a learner's
// progress (the monitor, the launcher's rows, the exercise settings, the learning history) takes
// them from here; none needs a window.
#include "foundation/data/Consts.h"
#include "platform/text/AnsiString.h"
#include "titledata/title/DictationRecord.h"

class TFolderFiles;
class TPlayPackage;

// The usage mode whose results a file of this name holds: the first learning-result kind whose
// extension equals the file's without regard to case (so the extension two kinds share counts as
// the first of them); umNone for a file that is not a learning-result file.
TUsingMode HistoryModeOfFile(const AnsiString& File);
// Whether the extension (with its dot) is one of the learning-result extensions.
bool IsResultFileExtension(const AnsiString& Ext);

// The sums of the file's records for the mode its extension names. A missing or unreadable file,
// or one that is not a learning-result file, gives all zeros.
TDictationSummary GetHistoryStats(const AnsiString& File);
// The same, false when the file was not read (missing, unreadable, or of no exercise), so that a
// caller that must tell a missing file from an empty one looks for it only then.
// With Files, the file is looked up among the files of its folder (a learner's files read in one
// go).
bool ReadHistoryStats(const AnsiString& File, TDictationSummary& Stats,
                      TFolderFiles* Files = nullptr);
// The same for a mode the caller names.
TDictationSummary GetHistoryStatsForMode(const AnsiString& File, TUsingMode Mode,
                                         TFolderFiles* Files = nullptr);
// The same of a title already read: the records of the mode's list (virtual tracks, three-choice
// cards, word-group cards or the phrases).
TDictationSummary HistoryStatsOfPackage(const TPlayPackage& Package, TUsingMode Mode);

// Match: the mean score of the answered questions, 0 when none was answered.
int MatchPercent(const TDictationSummary& Summary);
// Repetition: the tries per question in percent, 0 when nothing was answered or there are no
// questions.
int RepetitionPercent(const TDictationSummary& Summary);

// The grade picture of the title image list (76-80, grades 1 to 5) for a repetition and a match
// percentage, -1 for none: no repetition earns nothing; below 50 grade 1; below 80 grade 2 with a
// match of 50 or more; below 100 grade 3 with such a match; from 100 the match alone decides
// (below 50 grade 2, below 90 grade 3, below 100 grade 4, else 5). A failed match below 50 keeps
// grade 1 while the repetition is under 100.
int GradeFromScores(int Progress, int Average);
