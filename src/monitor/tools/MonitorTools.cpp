// TdlgMonitor: builds the tools' parts.
#include "monitor/dlgMonitorU.h"

void TdlgMonitor::BuildTools()
{
  BuildReading();
  BuildBoard();
  BuildTitles();
  BuildPointer();
  BuildTextTools();
}
