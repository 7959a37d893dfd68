// TdlgMonitor: builds the transport's parts, each in its own file.
#include "monitor/dlgMonitorU.h"

void TdlgMonitor::BuildTransport()
{
  BuildPlayGrid();
  BuildMonitorModes();
  BuildLayout();
  BuildKeysPages();
}
