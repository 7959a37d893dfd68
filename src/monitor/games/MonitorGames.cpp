// TdlgMonitor: the exercise steps, the exercise timer and the games.
// Placeholders without effect: each is filled when this concern is built.
#include "monitor/dlgMonitorU.h"

// Gives the monitor's exercise-step, timer, card-click, shooting, balloon, typing and voice-player
// methods empty bodies. A call to one of them returns at once: no argument is read, no member
// changes, no question is put, no target flies and no player is closed. As the bodies share no
// state and call nothing, the order in which they run makes no difference here.
void TdlgMonitor::BuildGames()
{}

void TdlgMonitor::ExerciseStep(int)
{}

void TdlgMonitor::tmKarutatoriTimer(TObject*)
{}

void TdlgMonitor::SetTimeLimitForText(const AnsiString&)
{}

void TdlgMonitor::tsKarutatoriShow(TObject*)
{}

void TdlgMonitor::KarutaCardClicked(TObject*)
{}

void TdlgMonitor::KarutaCardTouched(int)
{}

void TdlgMonitor::KarutaCardMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{}

void TdlgMonitor::TextCardAnswered(TObject*)
{}

void TdlgMonitor::tsKarutatoriResize(TObject*)
{}

void TdlgMonitor::BuildWordChoiceQuestion(int, int)
{}

void TdlgMonitor::BuildMeaningChoiceQuestion(int, int)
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
