/*
 * Makes the windows a program needs on demand and joins the three that live throughout the run.
 * CreateProgramWindows has to run first: until then the factory's MainWindow and Monitor are null,
 * and the New methods would pass those nulls on. Each New method hands its window to the caller in
 * a unique_ptr. The file-copy hook is independent of the factory and can be set before any window
 * exists.
 */
#include "app/AppWindowFactory.h"
#include "foundation/system/IsFileCopy.h"
#include "titledata/transfer/trainer.h"

#include "dialogue/dlgMask.h"
#include "launcher/DicUser.h"
#include "launcher/Launcher.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/SearchWindow.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"

std::unique_ptr<IDialogueWindow> TAppWindowFactory::NewDialogue(TComponent* Owner)
{
  return std::unique_ptr<IDialogueWindow>(
      NewForm<TfrmDiaologue>(Owner, MainWindow, Monitor));
}
std::unique_ptr<IItemFilter> TAppWindowFactory::NewItemFilter(TComponent* Owner)
{
  return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, MainWindow, Monitor));
}
std::unique_ptr<ISearchWindow> TAppWindowFactory::NewSearch(TComponent* Owner)
{
  return NewSearchWindow(Owner, MainWindow, Monitor);
}
std::unique_ptr<ILauncher> TAppWindowFactory::NewLauncher(TComponent* Owner)
{
  return ::NewLauncher(Owner, MainWindow);
}
bool TAppWindowFactory::LauncherExists() const
{
  // The leading :: picks the free function of the same name; without it this method would call
  // itself without end.
  return ::LauncherExists();
}
AnsiString TAppWindowFactory::LauncherLearner() const
{
  return ::LauncherLearner();
}
bool TAppWindowFactory::StoreDemoMode() const
{
  return LauncherStoreDemoMode();
}
void TAppWindowFactory::BringLauncherToFront()
{
  ::BringLauncherToFront();
}
std::unique_ptr<ILearningHistory> TAppWindowFactory::NewLearningHistory(TComponent* Owner)
{
  return ::NewLearningHistory(Owner, MainWindow);
}

void CreateProgramWindows(TAppWindowFactory& Windows)
{
  // All three forms are made before any is joined, as the lines below need both Form1 and
  // dlgMonitor.
  CreateForm(Form1);
  CreateForm(dlgMonitor);
  CreateForm(dlgSaveCtrlState);
  Form1->Monitor = dlgMonitor;
  // Only the address is kept, so the factory must outlive Form1's use of it.
  Form1->Windows = &Windows;
  Windows.MainWindow = Form1;
  Windows.Monitor = dlgMonitor;
  dlgMonitor->MainWindow = Form1;
}

void PointTransferHooksAtWindows()
{
  TransferHooks().AskFileCopy = [](TObject*, TFileCopyQuestion& q) {
    TOwnedPtr<TdlgFileCopy> dlg(NewForm<TdlgFileCopy>(Screen->ActiveForm()));
    dlg->ExistingFile = q.ExistingFile;
    dlg->IncomingFile = q.IncomingFile;
    dlg->IncomingFileDate = q.IncomingFileDate;
    dlg->IncomingFileSize = q.IncomingFileSize;
    dlg->SetCopyAction(q.CopyAction);
    const int result = dlg->ShowModal();
    // The answer goes back through the question record, along with the dialog's result; the
    // incoming date and size are only shown and stay as they were.
    q.ExistingFile = dlg->ExistingFile;
    q.IncomingFile = dlg->IncomingFile;
    q.CopyAction = dlg->CopyAction;
    return result;
  };
}
