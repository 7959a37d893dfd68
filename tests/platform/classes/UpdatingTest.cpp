// Gathered changes: only the outermost BeginUpdate/EndUpdate pair reaches the list, and an update
// ends even when the change inside it throws.
#include "platform/classes/Updating.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

class StateLog : public TUpdatingPersistent {
public:
  std::vector<bool> states;
  void SetUpdateState(bool updating) override { states.push_back(updating); }
  template <class F>
  void Run(F&& f)
  {
    Updating(f);
  }
};

TEST(UpdatingPersistent, OnlyTheOutermostPairIsHeard)
{
  StateLog log;
  log.BeginUpdate();
  log.BeginUpdate();
  EXPECT_EQ(2, log.UpdateCount());
  log.EndUpdate();
  EXPECT_EQ(std::vector<bool>{true}, log.states);
  log.EndUpdate();
  EXPECT_EQ(0, log.UpdateCount());
  EXPECT_EQ((std::vector<bool>{true, false}), log.states);
}

TEST(UpdatingPersistent, AnUpdateEndsWhenItsChangeThrows)
{
  StateLog log;
  int countInside = -1;
  EXPECT_THROW(log.Run([&] {
    countInside = log.UpdateCount();
    throw std::runtime_error("bad");
  }),
               std::runtime_error);
  EXPECT_EQ(1, countInside);
  EXPECT_EQ(0, log.UpdateCount());
  EXPECT_EQ((std::vector<bool>{true, false}), log.states);
}

}  // namespace
