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
#include <map>
#include <set>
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
  // The walk leaves the windows it starts in, and what it chooses in a pop-up menu counts as a
  // command of the window whose menu it is.
  std::set<std::string> beyondStart;
  for (const auto& [cls, n] : result.windows)
    if (cls != "TfrmContentsTable" && cls != "TForm1")
      beyondStart.insert(cls);
  EXPECT_FALSE(beyondStart.empty()) << walk::Table(result);
  bool menuOfAWindow = false;
  for (const std::string& c : result.commands)
    menuOfAWindow = menuOfAWindow || (c.rfind("T", 0) == 0 && c.find(" | popup | menu | ") != std::string::npos);
  EXPECT_TRUE(menuOfAWindow) << walk::Table(result);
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

double Sum(const std::vector<double>& w, size_t from, size_t to)
{
  double s = 0;
  for (size_t i = from; i < to; ++i)
    s += w[i];
  return s;
}

// The user's choice leans toward what the walk has not done yet, a list counts as one command
// however long, and a window long in front is left.
TEST(WalkChoices, WeighTowardWhatTheWalkHasNotDone)
{
  const std::vector<std::string> lines = {"TdlgX | click | pn/btUsed", "TdlgX | click | pn/btNew",
                                          "TdlgX | key | F7", "TdlgX | key | Escape"};
  const std::vector<std::string> keys = lines;
  std::map<std::string, int> uses = {{lines[0], 20}, {lines[3], 5}};
  std::vector<double> w = walk::ChoiceWeights(lines, keys, uses, 0, true);
  ASSERT_EQ(4u, w.size());
  EXPECT_GT(w[1], w[0]);  // a new button over one pressed twenty times
  EXPECT_GT(w[1], w[2]);  // a new button over a key the window does not name
  EXPECT_GT(w[1], w[3]);
  // Forty steps in the same window: its way out weighs more than a new button.
  w = walk::ChoiceWeights(lines, keys, uses, 40, true);
  EXPECT_GT(w[3], w[1]);

  // The rows of a list share the weight of one command: ten rows weigh what one row weighs.
  const auto rows = [](int n) {
    std::vector<std::string> l;
    for (int i = 0; i < n; ++i)
      l.push_back("TdlgX | row | lvList | " + std::to_string(i));
    l.push_back("TdlgX | click | pn/btNew");
    return l;
  };
  const auto keysOf = [](const std::vector<std::string>& l) {
    std::vector<std::string> k;
    for (const std::string& line : l)
      k.push_back(line.find(" | row | ") != std::string::npos ? "TdlgX | row | lvList" : line);
    return k;
  };
  const std::vector<std::string> ten = rows(10), one = rows(1);
  const std::vector<double> wTen = walk::ChoiceWeights(ten, keysOf(ten), {}, 0, true);
  const std::vector<double> wOne = walk::ChoiceWeights(one, keysOf(one), {}, 0, true);
  EXPECT_DOUBLE_EQ(Sum(wOne, 0, 1), Sum(wTen, 0, 10));
  EXPECT_DOUBLE_EQ(wOne.back(), wTen.back());
}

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
