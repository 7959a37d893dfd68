// The X11 capture services on a real display: the window under the pointer with its rectangle,
// and the keys typing "*" and "/" held while another program's window has the pointer. It moves
// the pointer and presses keys with xdotool, so it runs only when asked for on a display of its
// own (ORVA_X11_TESTS=1 and DISPLAY, e.g. an Xvfb), with xdotool and xclock installed.
#include "platform/ui/ScreenCaptureX11.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool X11TestsAsked()
{
  const char* asked = std::getenv("ORVA_X11_TESTS");
  const char* display = std::getenv("DISPLAY");
  return asked && std::string(asked) == "1" && display && *display &&
         std::system("command -v xdotool >/dev/null && command -v xclock >/dev/null") == 0;
}

int X11Shell(const std::string& command)
{
  return std::system(command.c_str());
}

}  // namespace

TEST(ScreenCaptureX11, WindowUnderThePointerAndTheHeldKeys)
{
  if (!X11TestsAsked())
    GTEST_SKIP() << "ORVA_X11_TESTS=1 and a display of its own are needed";
  std::unique_ptr<TScreenCapture> capture = NewX11ScreenCapture();
  ASSERT_NE(nullptr, capture);

  const pid_t clock = fork();
  ASSERT_GE(clock, 0);
  if (clock == 0) {
    execlp("xclock", "xclock", "-geometry", "200x150+300+200", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_EQ(0, X11Shell("xdotool search --sync --onlyvisible --class XClock >/dev/null"));
  ASSERT_EQ(0, X11Shell("xdotool mousemove 380 260"));
  TRect r;
  EXPECT_TRUE(capture->WindowUnderPointer(r));
  EXPECT_LE(r.Left, 380);
  EXPECT_LE(r.Top, 260);
  EXPECT_GT(r.Right, 380);
  EXPECT_GT(r.Bottom, 260);
  EXPECT_LE(r.Width(), 200);
  EXPECT_LE(r.Height(), 150);
  EXPECT_GT(r.Width(), 100);

  struct Case {
    const char* key;
    WORD vk;
  } cases[] = {{"KP_Multiply", VK_MULTIPLY},
               {"KP_Divide", VK_DIVIDE},
               {"slash", VK_OEM_2},
               {"asterisk", VK_OEM_1}};
  for (const Case& c : cases) {
    EXPECT_FALSE(capture->KeyHeld(c.vk)) << c.key;
    ASSERT_EQ(0, X11Shell(std::string("xdotool keydown ") + c.key));
    EXPECT_TRUE(capture->KeyHeld(c.vk)) << c.key;
    ASSERT_EQ(0, X11Shell(std::string("xdotool keyup ") + c.key));
    EXPECT_FALSE(capture->KeyHeld(c.vk)) << c.key;
  }
  EXPECT_FALSE(capture->KeyHeld(VK_ADD));

  kill(clock, SIGTERM);
  waitpid(clock, nullptr, 0);
}
