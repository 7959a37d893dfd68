// TdlgMonitor: builds the tools' parts.
#include "monitor/dlgMonitorU.h"

void TdlgMonitor::BuildTools()
{
  // The board first: it makes the pop-up bars' tool bars the others put their buttons on.
  BuildBoard();
  BuildReading();
  BuildTitles();
  BuildPointer();
  BuildTextTools();
}
