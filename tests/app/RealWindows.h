#pragma once
// The main window and the monitor joined as the program's start joins them, on the demo disc
// (made in the test root's program folder) with the disc read.
#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/sys/Application.h"
#include "support/ModalResponder.h"

#include <gtest/gtest.h>

// Windows: the factory the main window makes its other windows with (none: its own default; the
// program's own factory: every window real).
// Activated: with the display-state dialog and the main window's first activation, which sets up
// the display keys a title switch stores. Call with ASSERT_NO_FATAL_FAILURE.
inline void OpenRealWindows(IWindowFactory* Windows, bool Activated)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  TForm1::ResetGuidanceTicker();
  Form1 = new TForm1(nullptr);
  dlgMonitor = new TdlgMonitor(nullptr);
  if (Activated)
    dlgSaveCtrlState = new TdlgSaveCtrlState(nullptr);
  Form1->Monitor = dlgMonitor;
  dlgMonitor->MainWindow = Form1;
  if (Windows)
    Form1->Windows = Windows;
  // The program's own factory makes every window real, joined as the program's start joins them.
  if (auto* program = dynamic_cast<TAppWindowFactory*>(Windows)) {
    program->MainWindow = Form1;
    program->Monitor = dlgMonitor;
  }
  Form1->AfterConstruction();
  if (Activated)
    Form1->FormActivate(Form1);
  Form1->mpGetCDDataExecute(nullptr);
  ASSERT_TRUE(Form1->DataState & dstDiscRead);
}

inline void CloseRealWindows()
{
  if (dlgSaveCtrlState) {
    dlgSaveCtrlState->Free();
    dlgSaveCtrlState = nullptr;
  }
  dlgMonitor->Free();
  dlgMonitor = nullptr;
  Form1->Free();
  Form1 = nullptr;
}

// The main window shown as the program's start shows it on the demo disc: the launcher comes
// first, a learner gives a name and goes on to the player. Call with ASSERT_NO_FATAL_FAILURE.
inline void ShowThePlayerPastTheLauncher()
{
  Form1->Show();
  ModalResponder responder;
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "Taro");
    return int(mrOk);
  });
  responder.ExpectClick("TfrmContentsTable", "tbPlayer");
  Application->ProcessMessages();
  ASSERT_EQ(0, responder.Pending());
}
