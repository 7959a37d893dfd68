// TdlgMonitor: writing the learning record of an answered question into its phrase and the whole
// learning-result file.
#include "monitor/dlgMonitorU.h"

#include "monitor/exercises/LearningRecord.h"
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
    MainWindow->WriteTitleFile(MainWindow->LearningRecordFileName(), &package->Header,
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
