// The launcher's tests run on the offscreen platform with the test world's fixed screen.
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  EnsureUiApplication();
  return RUN_ALL_TESTS();
}
