#pragma once
// The window factory of the program: the dialogue window, the item filter, the search window,
// the launcher and the learning history, made on demand with the main window's and the monitor's
// interfaces.
#include "seams/IWindows.h"

class IMainWindow;
class IMonitor;

class TAppWindowFactory : public IWindowFactory {
public:
  // The windows made here reach the main window and the monitor through these.
  IMainWindow* MainWindow = nullptr;
  IMonitor* Monitor = nullptr;
  // The launcher's unit answers these.
  bool LauncherExists() const override;
  AnsiString LauncherLearner() const override;
  bool StoreDemoMode() const override;
  void BringLauncherToFront() override;
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override;
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override;
  std::unique_ptr<ISearchWindow> NewSearch(TComponent* Owner) override;
  std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) override;
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) override;
};

// Makes the program's long-lived windows (main window, monitor, saved control state) and joins
// them to each other and to Windows, the factory of the windows made on demand.
void CreateProgramWindows(TAppWindowFactory& Windows);

// Unpacking a transfer file asks the copy-conflict dialog about files that are there already.
void PointTransferHooksAtWindows();
