// The real main window and the real monitor, shown: reading the same disc again and again leaves
// the process no bigger than one reading does.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include <QCoreApplication>

#include <malloc.h>

namespace {

class DiscReread : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, true));
  }
  void TearDown() override { CloseRealWindows(); }
};

// The bytes the heap holds: what stays reachable, not what the kernel keeps for the process.
std::int64_t HeapInUse() { return static_cast<std::int64_t>(mallinfo2().uordblks); }

TEST_F(DiscReread, ReadingTheSameDiscAgainAndAgainKeepsNoMoreMemory)
{
  TForm1& f = *Form1;
  ModalResponder r;
  f.Show();
  // Each reading lists the disc's titles again, and the list is painted.
  auto read = [&] {
    f.GetVirtualCDDataExecute(DemoDiscFolder, true);
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 20; ++i)
    read();
  ASSERT_EQ(AnsiString(DemoDiscCode), f.DiscSerial);
  // Two stretches of reads: a leak grows the heap in both, while an allocation of something else
  // running meanwhile (a loaded machine's timers and threads) shows in one at most.
  const int reads = 200;
  std::int64_t growth = INT64_MAX;
  for (int stretch = 0; stretch < 2; ++stretch) {
    const std::int64_t before = HeapInUse();
    for (int i = 0; i < reads; ++i)
      read();
    growth = std::min(growth, HeapInUse() - before);
  }
  // Every painting of the list made new row pictures, and the style kept a copy of each.
  EXPECT_LT(growth, reads * 256) << growth / reads << " bytes per read";
  EXPECT_EQ(AnsiString(DemoDiscCode), f.DiscSerial);
}

}  // namespace
