// The windows on a real desktop: an X server and a window manager of the test program's own, so
// that it runs beside other tests and without a desktop of the machine's. Without Xvfb or openbox
// every test is skipped (they say why).
#include "RealDesktop.h"

#include "foundation/system/DialogKit.h"
#include "platform/ui/AppBoundary.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<XSession> g_desktop;

}  // namespace

XSession* TheDesktop() { return g_desktop && g_desktop->Ready() ? g_desktop.get() : nullptr; }

std::string DesktopWhy() { return g_desktop ? g_desktop->Why() : std::string("no desktop"); }

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no desktop.
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    listing = listing || std::string(argv[i]) == "--gtest_list_tests";
  if (!listing)
    g_desktop = std::make_unique<XSession>(1280, 1024);
  if (TheDesktop())
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  else
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qtArgc = 1;
  static char arg0[] = "orva-desktop-tests";
  static char* qtArgv[] = {arg0, nullptr};
  std::unique_ptr<TQtApplication> app;
  if (!listing) {
    app = std::make_unique<TQtApplication>(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallDialogKit();
  }
  const int result = RUN_ALL_TESTS();
  app.reset();
  // The desktop ends with the process's static objects, after the ones the program made while the
  // tests ran (the screen capture's own connection to the X server closes before the server goes).
  return result;
}
