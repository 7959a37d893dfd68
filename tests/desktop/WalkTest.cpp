// The whole program walked by random real input from a few fixed seeds, with what must always hold
// looked at after every step (walk/Walker.h). A broken promise is reported with the seed, the steps
// and the steps cut down to a short list that still breaks it in a fresh life.
#include "RealDesktop.h"
#include "support/TestWorld.h"
#include "walk/Walker.h"
#include "walk/WalkerParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& steps)
{
  std::string text;
  for (size_t i = 0; i < steps.size(); ++i)
    text += "  " + std::to_string(i + 1) + ": " + steps[i] + "\n";
  return text;
}

struct Seed {
  unsigned seed;
  int steps;
};

class WalkFixedSeeds : public ::testing::TestWithParam<Seed> {};

TEST_P(WalkFixedSeeds, KeepsEveryPromise)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options;
  options.seed = GetParam().seed;
  options.steps = GetParam().steps;
  const walk::Result result = walk::Walk(options);
  std::cout << "seed " << options.seed << ": " << walk::Summary(result) << "\n" << walk::Table(result);
  if (result.broken.empty())
    return;
  const walk::Broken first = result.broken.front();
  // Cut down by replay, each try in a fresh life and a fresh root.
  const std::vector<std::string> kept = walk::Shrink(
      result.steps,
      [&](const std::vector<std::string>& steps) {
        walk::Options replay;
        replay.replay = steps;
        const walk::Result again = walk::Walk(replay);
        return !again.broken.empty() && again.broken.front().promise == first.promise;
      },
      6);
  ADD_FAILURE() << "seed " << options.seed << ": promise " << first.promise << " broken after step " << first.step
                << ": " << first.what << "\nsteps:\n"
                << Lines(result.steps) << "cut down to:\n"
                << Lines(kept);
}

// Each a few hundred steps: the windows the menus open, a box answered at random, the program
// ended and started again.
INSTANTIATE_TEST_SUITE_P(Seeds, WalkFixedSeeds, ::testing::Values(Seed{3, 150}, Seed{5, 150}),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                           return "seed" + std::to_string(info.param.seed);
                         });

}  // namespace

namespace {

// The steps are cut down to the ones the fault needs, in their order.
TEST(WalkShrink, KeepsOnlyTheStepsThatStillBreakThePromise)
{
  std::vector<std::string> steps;
  for (int i = 0; i < 40; ++i)
    steps.push_back("step " + std::to_string(i));
  int tries = 0;
  const auto needs = [&](const std::vector<std::string>& s) {
    ++tries;
    bool first = false;
    for (const std::string& x : s) {
      if (x == "step 7")
        first = true;
      if (x == "step 31" && first)
        return true;
    }
    return false;
  };
  EXPECT_EQ((std::vector<std::string>{"step 7", "step 31"}), walk::Shrink(steps, needs, 200));
  EXPECT_LE(tries, 200);
  // Within a small budget the list only gets shorter, and still breaks the promise.
  const std::vector<std::string> some = walk::Shrink(steps, needs, 5);
  EXPECT_LT(some.size(), steps.size());
  EXPECT_TRUE(needs(some));
}

}  // namespace

namespace {

// A file the program leaves in the user's home is named once; the font cache is the desktop's.
TEST(WalkPromises, AFileInTheHomeIsWrittenOutsideTheRoot)
{
  const std::string home = std::filesystem::temp_directory_path().string() + "/orva-walk-test-home";
  std::filesystem::remove_all(home);
  walk::WalkState state;
  state.outside = home;
  std::filesystem::create_directories(home + "/.cache/fontconfig");
  WriteHostBytes(home + "/.cache/fontconfig/cache-1", "x");
  EXPECT_EQ("", walk::NothingWrittenOutside(state));
  WriteHostBytes(home + "/.config/orva.ini", "x");
  EXPECT_EQ("the program wrote outside the Orva root: ~/.config/orva.ini", walk::NothingWrittenOutside(state));
  EXPECT_EQ("", walk::NothingWrittenOutside(state));
  std::filesystem::remove_all(home);
}

}  // namespace
