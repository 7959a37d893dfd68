// TdlgMonitor: word-button answers, light dictation and the page-list menu.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildWordButtons()
{}

void TdlgMonitor::AnswerSubEditMouseMove(TObject*, TShiftState, int, int)
{}

void TdlgMonitor::AnswerWordClicked(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::sbWordInputBackClick(TObject*)
{}

void TdlgMonitor::AnswerEditKeyDown(TObject*, WORD&, TShiftState)
{}

int TdlgMonitor::GradeFromScores(int, int)
{
  return 0;
}

void TdlgMonitor::LightDictateSuccess(TObject*)
{}

void TdlgMonitor::LightDictateError(TObject*)
{}

void TdlgMonitor::LightDictateComplete(TObject*)
{}

void TdlgMonitor::cbLightDicUnderBarClick(TObject*)
{}

void TdlgMonitor::cbLightDicAutoNextClick(TObject*)
{}

void TdlgMonitor::tbLightDicAutoNextChange(TObject*)
{}

void TdlgMonitor::tbLightDicAutoNextEnter(TObject*)
{}

void TdlgMonitor::cbLightDicAutoRepeatClick(TObject*)
{}

void TdlgMonitor::cbLightDicCaseClick(TObject*)
{}

void TdlgMonitor::tmLightDictateTimer(TObject*)
{}

void TdlgMonitor::SetPauseRequest(bool)
{}

bool TdlgMonitor::TakePauseRequest()
{
  return false;
}

void TdlgMonitor::VirtualKeyPressed(TObject*)
{}

void TdlgMonitor::sbPlayPageListClick(TObject*)
{}

void TdlgMonitor::ItemListClick(TObject*)
{}

void TdlgMonitor::acMonitorTextAlignExecute(TObject*)
{}

void TdlgMonitor::miSearchExamplesmClick(TObject*)
{}

void TdlgMonitor::miSearchExamplesm2Click(TObject*)
{}

void TdlgMonitor::N9Click(TObject*)
{}
