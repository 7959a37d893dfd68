// TdlgMonitor: writing the learning record of an answered question into its phrase and the whole
// learning-result file.
#include "monitor/dlgMonitorU.h"

#include "monitor/exercises/LearningRecord.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/DateTime.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

void TdlgMonitor::WriteDictationRecord(TPlayCards* List, int Index, int ShownScore, int RecordScore,
                                       int BlankCount)
{
  if (!List || !MainWindow)
    return;
  // The record goes into the open title only when that title is the learner's result file, the
  // file it is written back to. Another title open in its place keeps its phrases as they are:
  // written over the result file they would wipe the learner's tries.
  const AnsiString recordFile = MainWindow->LearningRecordFileName();
  if (recordFile.empty() || !SameFileName(MainWindow->CurrentTitleFile(), recordFile)) {
    ShowRecordNotice("結果を書き込めませんでした");
    return;
  }
  TRecordAnswer answer;
  answer.StoredTags = List->Item(Index).DataText;
  answer.ShownTags = ItemTags;
  answer.BlankQueue = BlankQueue;
  answer.MonitorMode = MonitorMode;
  answer.UsingMode = MainWindow->CurrentUsingMode();
  answer.UpdateInterval = UpdateInterval;
  answer.ShownScore = ShownScore;
  answer.RecordScore = RecordScore;
  answer.BlankCount = BlankCount;
  answer.Now = Now();
  const TRecordOutcome outcome = ApplyDictationRecord(answer);
  if (!outcome.Accepted)
    ShowRecordNotice(outcome.Notice);
  List->SetDataText(Index, outcome.Tags);
  if (TPlayPackage* package = MainWindow->OpenPackage())
    MainWindow->WriteTitleFile(recordFile, &package->Header,
                               &package->KHGCards, &package->KHSCards, &package->VirtualTracks,
                               &package->Cards);
}

void TdlgMonitor::ShowRecordNotice(const AnsiString& Notice)
{
  if (!lbDicRecord)
    return;
  lbDicRecord->SetCaption(Notice);
  lbDicRecord->SetVisible(!Trim(Notice).empty());
}
