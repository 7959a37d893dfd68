/*
 * Creates the Qt application for a test program once and installs the hooks that answer unexpected
 * windows. The screen description is written to a file first, and its path goes into
 * QT_QPA_PLATFORM, which Qt reads while the application object is constructed, so that order must
 * stay. The hooks come last and turn an unanswered dialog or menu into a test failure plus a
 * cancelling answer.
 */
#include "support/UiTestApp.h"
#include "support/ModalResponder.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/text/Cp932.h"

#include "platform/ui/AppBoundary.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Writes the screen description under the temporary folder and returns its path, which is returned
// even if the file could not be opened. The process id in the name keeps test programs running
// side by side from overwriting each other's file.
std::string WriteScreenConfig()
{
  int width = kTestScreenWidth;
  int height = kTestScreenHeight;
  if (const char* size = std::getenv("ORVA_TEST_SCREEN"))
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
      // sscanf may already have stored one number: "800x" sets the width alone, so both go back to
      // the defaults.
      width = kTestScreenWidth;
      height = kTestScreenHeight;
    }
  const std::string path = QDir::tempPath().toStdString() + "/orva-test-screen-" + std::to_string(::getpid()) + ".json";
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fprintf(f,
                 "{ \"screens\": [ { \"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, "
                 "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n",
                 width, height);
    std::fclose(f);
  }
  return path;
}

}  // namespace

void EnsureUiApplication()
{
  if (QCoreApplication::instance())
    return;
  // The offscreen platform unless the caller chose a real display (screenshots under Xvfb).
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  // rfind at position 0 tests the prefix, so "offscreen" with options of its own is replaced too,
  // while "xcb" is kept.
  if (!platform || std::string(platform).rfind("offscreen", 0) == 0) {
    const std::string spec = "offscreen:configfile=" + WriteScreenConfig();
    ::setenv("QT_QPA_PLATFORM", spec.c_str(), 1);
  }
  // QApplication keeps a reference to argc and the argv pointer, so these must live as long as it
  // does; hence static.
  static int argc = 1;
  static char arg0[] = "orva-tests";
  static char* argv[] = {arg0, nullptr};
  new TQtApplication(argc, argv);  // lives for the whole test program
  QApplication::setQuitOnLastWindowClosed(false);

  SetModalHook([](TCustomForm& form) {
    ADD_FAILURE() << "a modal window was shown with no responder: " << ToUtf8(form.ClassName()) << " \""
                  << ToUtf8(form.Caption()) << "\"";
    return mrCancel;
  });
  SetPopupMenuHook([](TPopupMenu& menu, int, int) -> TMenuItem* {
    // Menus a test has named for dismissal close with no choice and no failure.
    if (DismissPopupsNamed::Covers(menu.Name()))
      return nullptr;
    ADD_FAILURE() << "a pop-up menu was shown with no responder: " << ToUtf8(menu.Name());
    return nullptr;
  });
}
