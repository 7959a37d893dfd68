// The escapes of desktop entry values and Exec arguments, shared by the shortcuts and the
// player's file-type entry.
#include "platform/sys/DesktopEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EscapeCase {
  std::string in, value, exec;
};

TEST(DesktopEntryEscapes, ValuesAndExecArgumentsKeepEveryByteReadable)
{
  const EscapeCase cases[] = {
      {"plain", "plain", "\"plain\""},
      // A leading blank is kept as "\s"; later blanks stay as they are.
      {" a b", "\\sa b", "\" a b\""},
      {"a\\b", "a\\\\b", "\"a\\\\b\""},
      {"l1\nl2\r\t", "l1\\nl2\\r\\t", "\"l1\nl2\r\t\""},
      // The shell's and the field codes' characters are escaped only inside Exec arguments.
      {"$HOME `x` \"q\" 50%", "$HOME `x` \"q\" 50%", "\"\\$HOME \\`x\\` \\\"q\\\" 50%%\""},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(c.value, DesktopEntryValue(c.in)) << c.in;
    EXPECT_EQ(c.exec, DesktopExecArgument(c.in)) << c.in;
  }
  // An Exec line is a value too: its argument's backslashes are escaped twice over.
  EXPECT_EQ("\"C:\\\\\\\\x\"", DesktopEntryValue(DesktopExecArgument("C:\\x")));
}

TEST(DesktopEntryEscapes, TheRunningProgramIsThisTestProgram)
{
  const std::string path = RunningProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ('/', path.front());
  EXPECT_NE(std::string::npos, path.find("test_platform_sys"));
}

}  // namespace
