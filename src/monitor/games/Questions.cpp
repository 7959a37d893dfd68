// TdlgMonitor: the text cards and their question builders, shooting, balloon, typing and slot-machine questions.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildGameQuestions()
{}

void TdlgMonitor::BuildBestChoiceQuestion(const TPlayCardItem&)
{}

void TdlgMonitor::sbTrueClick(TObject*)
{}

void TdlgMonitor::sbFalseClick(TObject*)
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

void TdlgMonitor::StartShootingQuestion(TPlayCards*, int, int)
{}

void TdlgMonitor::LaunchShootingTarget()
{}

void TdlgMonitor::ShootingVoiceEnded()
{}

void TdlgMonitor::ShootingTargetMouseDown(TObject*)
{}

void TdlgMonitor::FreeShootingTargets()
{}

void TdlgMonitor::StartBalloonQuestion(TPlayCards*, int)
{}

void TdlgMonitor::BalloonMouseDown(TObject*)
{}

void TdlgMonitor::StartTypingQuestion(TPlayCards*, int)
{}

void TdlgMonitor::CloseVoicePlayer(TOrvaMediaPlayer*)
{}

void TdlgMonitor::TextCardAnswered(TObject*)
{}

void TdlgMonitor::tsKarutatoriResize(TObject*)
{}

void TdlgMonitor::BuildWordChoiceQuestion(int, int)
{}

void TdlgMonitor::BuildMeaningChoiceQuestion(int, int)
{}
