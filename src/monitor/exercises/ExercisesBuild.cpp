// TdlgMonitor: builds the written exercises' parts.
#include "monitor/dlgMonitorU.h"

void TdlgMonitor::BuildExercises()
{
  BuildChecks();
  BuildWordButtons();
}
