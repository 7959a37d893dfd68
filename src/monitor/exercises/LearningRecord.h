#pragma once
// The change one answered question makes to the learning record in its phrase's tags: the time
// of the try, the score to keep, the number of tries and, in the particle exercises, which blanks
// are still to ask and which were answered wrongly. A pure function of the tags; the monitor
// stores the result and has the learning-result file written.
#include "platform/text/AnsiString.h"

struct TRecordAnswer {
  AnsiString StoredTags;  // the phrase's tags as stored
  AnsiString ShownTags;   // its tags as the question showed them
  AnsiString BlankQueue;  // the blank codes of the question; the first is the one just answered
  int MonitorMode = 0;
  int UsingMode = 0;
  int UpdateInterval = 0;  // minutes an answer must lie after the last recorded one
  int ShownScore = 0;
  int RecordScore = 0;
  int BlankCount = 0;
  double Now = 0;
};

struct TRecordOutcome {
  AnsiString Tags;  // the tags to store
  bool Accepted = false;
  AnsiString Notice;  // why the record was not updated; empty when it was
};

TRecordOutcome ApplyDictationRecord(const TRecordAnswer& Answer);

// The tags without any learning record: no time, score, count, blanks still to ask or answered
// wrongly, and every particle back to "not yet asked". The phrase's own tags (its blank codes and
// particle count among them) stay.
AnsiString ClearedDictationRecord(const AnsiString& Tags);
