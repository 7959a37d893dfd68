#pragma once
// A monitor over a demo-disc title through the fake main window, for the screenshot tests: the
// demo disc made in the test world, its second title loaded, its pictures found beside it. The
// monitor is made but not shown, so a test can set the main window's answers first.
#include "DemoDisc.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

struct DemoTitleMonitor {
  TestRoot root;
  SimMediaScope sim;
  AnsiString title;
  TPlayPackage package;
  TFakeMainWindow main;
  TdlgMonitor* mon = nullptr;

  // False, with the test failed, when the disc or its title cannot be made.
  bool Open()
  {
    if (!MakeDemoDisc("C:\\Orva\\", true)) {
      ADD_FAILURE() << "the demo disc was not made";
      return false;
    }
    title = DemoDiscTitleFiles("C:\\Orva\\").at(1);
    if (!package.LoadFromFile(title, false, 3)) {
      ADD_FAILURE() << "the demo title did not load";
      return false;
    }
    main.Package = &package;
    main.UsingModeValue = 1;
    const AnsiString folder = ExtractFilePath(title) + "pic\\";
    main.PicturePath = [folder](const AnsiString& ref) {
      const AnsiString file = folder + ref;
      return FileExists(file) ? file : AnsiString();
    };
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
    return true;
  }
  ~DemoTitleMonitor() { delete mon; }
};
