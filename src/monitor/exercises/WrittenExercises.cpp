// TdlgMonitor: the written exercises: progress, checks, answers, word buttons and light
// dictation.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

// Gives the exercise handlers and queries of TdlgMonitor bodies that touch no control, field or
// argument. The event handlers return at once, and the queries answer with a constant 0 or false
// whatever the dialog holds. UpdateMessageButtons, which the word-button code calls after a blank
// is filled or emptied, likewise returns without a change. No state is shared here, so no order of
// calls matters among these bodies.
void TdlgMonitor::BuildExercises()
{}

void TdlgMonitor::ShowExerciseProgress()
{}

int TdlgMonitor::RemainingQuestionCount()
{
  // No list is read and nothing is counted: the caller gets 0 for an empty and a full list alike.
  return 0;
}

void TdlgMonitor::BuildBestChoiceQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::sbTrueClick(TObject*)
{}

void TdlgMonitor::sbFalseClick(TObject*)
{}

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
  // The argument is unnamed and unread, so each condition number gets the same false.
  return false;
}

bool TdlgMonitor::FindNextQuestion(int&, int)
{
  // The reference argument is not written, so the caller's variable keeps its value and only the
  // false result carries information.
  return false;
}

int TdlgMonitor::AnswerReadiness()
{
  // The answer text and its blanks are not looked at: an empty and a complete answer both give 0.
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
  // Both scores are ignored, so 0 and 0 give the same result as 100 and 100.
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
  // SetPauseRequest stores nothing, so even SetPauseRequest(true) just before this call yields
  // false.
  return false;
}

void TdlgMonitor::VirtualKeyPressed(TObject*)
{}

void TdlgMonitor::BuildAccentQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::BuildSentenceChoiceQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::BuildTrueFalseQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::BuildSlotMachineQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::SlotStopped(TObject*)
{}

void TdlgMonitor::SlotCellClicked(TObject*, TMouseButton, TShiftState, int, int, const AnsiString&)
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
