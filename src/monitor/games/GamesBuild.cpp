// TdlgMonitor: builds the games' parts.
#include "monitor/dlgMonitorU.h"

void TdlgMonitor::BuildGames()
{
  BuildGameSteps();
  BuildGameQuestions();
}
