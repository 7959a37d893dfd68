#pragma once
// A test of the whole program on the test's desktop: a fresh root with the demo disc, the
// simulated media device, and the program's long-lived windows made and joined as its start
// makes them.
#include "RealDesktop.h"

#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <memory>

class ProgramOnDesktop : public ::testing::Test {
protected:
  std::unique_ptr<TestRoot> root;
  std::unique_ptr<SimMediaScope> sim;
  TAppWindowFactory windows;

  void SetUp() override
  {
    if (!TheDesktop())
      GTEST_SKIP() << "no desktop: " << DesktopWhy();
    root = std::make_unique<TestRoot>();
    sim = std::make_unique<SimMediaScope>();
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  }

  // The program's long-lived windows, made and joined as its start does; the main window shown.
  // Without the launcher the disc's table is not shown at start.
  void Start(bool launcher)
  {
    if (!launcher) {
      ForceDirectories(DataDir());
      TIniFile ini(DataDir() + "Play.ini");
      ini.WriteString("Orva", "ShowContentsTable", "0");
    }
    CreateProgramWindows(windows);
    Form1->ShowForm();
  }

  void TearDown() override
  {
    if (dlgSaveCtrlState) {
      dlgSaveCtrlState->Free();
      dlgSaveCtrlState = nullptr;
    }
    if (dlgMonitor) {
      dlgMonitor->Free();
      dlgMonitor = nullptr;
    }
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
    SetMainForm(nullptr);
    Application->ProcessMessages();
    sim.reset();
    root.reset();
  }
};
