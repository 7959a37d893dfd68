// TdlgMonitor: exercise progress, the answer check, scores and the message buttons.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildChecks()
{}

void TdlgMonitor::ShowExerciseProgress()
{}

int TdlgMonitor::RemainingQuestionCount()
{
  return 0;
}

void TdlgMonitor::SetDictateSubHeight()
{}

void TdlgMonitor::tsDictateResize(TObject*)
{}

void TdlgMonitor::acDictateCheckExecute(TObject*)
{}

void TdlgMonitor::acMsgDictateExecute(TObject*)
{}

void TdlgMonitor::acMsgStepExecute(TObject*)
{}

void TdlgMonitor::acMsgNextExecute(TObject*)
{}

void TdlgMonitor::acMsgPlayExecute(TObject*)
{}

void TdlgMonitor::acMsgTextExecute(TObject*)
{}

void TdlgMonitor::acMsgPauseExecute(TObject*)
{}

void TdlgMonitor::acChangeSheetExecute(TObject*)
{}

void TdlgMonitor::acPlayBackwardExecute(TObject*)
{}

void TdlgMonitor::acAutoPauseExecute(TObject*)
{}

void TdlgMonitor::udBorderLineClick(TObject*)
{}

void TdlgMonitor::udDicIntervalClick(TObject*)
{}

void TdlgMonitor::udDicRecIntervalClick(TObject*)
{}

void TdlgMonitor::sbWaveVolumeClick(TObject*)
{}

void TdlgMonitor::tbWaveVolumeChange(TObject*)
{}

void TdlgMonitor::tsDictateShow(TObject*)
{}

void TdlgMonitor::tsMonitorShow(TObject*)
{}

void TdlgMonitor::ShowScore(int)
{}

bool TdlgMonitor::CheckDictateCondition(int)
{
  return false;
}

bool TdlgMonitor::FindNextQuestion(int&, int)
{
  return false;
}

int TdlgMonitor::AnswerReadiness()
{
  return 0;
}

void TdlgMonitor::SetCheckedAnswer(const AnsiString&)
{}

void TdlgMonitor::UpdateMessageButtons()
{}

void TdlgMonitor::UpdateFunctionKeys(TShiftState)
{}

void TdlgMonitor::FitExerciseFonts()
{}

void TdlgMonitor::acPlayForwardExecute(TObject*)
{
  if (MainWindow)
    MainWindow->ExecuteNext();
}
