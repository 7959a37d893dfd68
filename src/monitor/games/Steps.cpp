// TdlgMonitor: the exercise steps, the exercise timer and karuta.
// Placeholders without effect are filled when this concern is built.
#include "monitor/dlgMonitorU.h"

#include "platform/sys/Timer.h"
#include "seams/IMainWindow.h"

void TdlgMonitor::BuildGameSteps()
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
