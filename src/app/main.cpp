// The player's entry: the splash, the start-up guard, the three windows that live for the whole
// run, the message loop and an orderly end.
#include "app/AppWindowFactory.h"
#include "foundation/system/DialogKit.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "mainwindow/shell/SplashWin.h"
#include "monitor/dlgMonitorU.h"
#include "platform/sys/Application.h"
#include "platform/fs/HostIo.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/CommandLine.h"
#include "titledata/program/PlayFGuard.h"

#include "platform/ui/AppBoundary.h"

int main(int argc, char** argv)
{
  TQtApplication app(argc, argv);
  SetCommandLine(argc, argv);
  InstallDialogKit();
  PointTransferHooksAtWindows();

  SplashWindow = NewForm<TSplashWindow>(nullptr);
  SplashWindow->ShowForm();
  SplashWindow->Update();

  if (!StartupGuard())
    return 0;
  // Saves killed half-way leave their temporary files; the one running instance clears them.
  hostio::RemoveStaleTempsUnder(OrvaRoot());
  Application->SetTitle("プレーヤー･オルバ");

  TAppWindowFactory windows;
  CreateProgramWindows(windows);

  RunApplication();

  dlgSaveCtrlState->Free();
  dlgMonitor->Free();
  Form1->Free();
  return 0;
}
