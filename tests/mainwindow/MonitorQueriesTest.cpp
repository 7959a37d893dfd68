// What the monitor reads of the real main window through its seam: the settings it follows, the
// rows it selects, the record file it writes its exercises into.
#include "mainwindow/MainWindowFixture.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <string>

namespace {

// Sets fields, lists and row counts on the real main window and reads them back through an
// IMainWindow reference to the same object, so both sides share one state. The phrase texts live
// in the package's card lists while the list views hold only row counts, so a test that needs both
// fills both. Other tests save a title file and load it into a second package, or step the font
// size box to its ends.
class MonitorQueries : public WithMainWindow {};

TEST_F(MonitorQueries, TheSeamAnswersWithTheWindowsOwnSettings)
{
  F().SkipPercent = 60;
  F().ExtendSeconds = 3;
  F().EESOrder = "EJ";
  F().LearningRecordFile = "C:\\Orva\\users\\a.qvh";
  F().MonitorStyle = 2;
  F().MonitorGridMode = true;
  F().SetMonitorBounds(10, 20, 300, 200);
  IMainWindow& seam = F();
  EXPECT_EQ(60, seam.CurrentSkipPercent());
  EXPECT_EQ(3, seam.CurrentExtendSeconds());
  EXPECT_EQ("EJ", seam.CurrentEESOrder());
  EXPECT_EQ("C:\\Orva\\users\\a.qvh", seam.LearningRecordFileName());
  EXPECT_EQ(2, seam.MonitorStyleValue());
  EXPECT_TRUE(seam.IsMonitorGridMode());
  int l = 0, t = 0, w = 0, h = 0;
  seam.MonitorBoundsValue(l, t, w, h);
  // The last two values are a width and a height, not a right and a bottom edge.
  EXPECT_EQ((std::vector<int>{10, 20, 300, 200}), (std::vector<int>{l, t, w, h}));
  // Cleared first, so the true read below can only come from CancelWait.
  F().WaitCancelled = false;
  seam.CancelWait();
  EXPECT_TRUE(F().WaitCancelled);
}

TEST_F(MonitorQueries, PhraseRowsAndThePlayOrderRowFollowTheMonitor)
{
  for (const char* s : {"a", "b", "c"})
    F().Package->Cards.Add(s, "", "", "", 0, 1000, 0, 0, "", 0);
  F().SetDataState(F().DataState | dstPlayOrderFilled);
  F().lvPhrases->Items()->SetCount(3);
  F().lvForPlay->Items()->SetCount(3);
  F().ActiveList = &F().Package->Cards;
  // Each place holds a zero-based phrase index: row 0 plays phrase 2, row 1 phrase 0 and row 2
  // phrase 1.
  F().PlayOrder = {2, 0, 1};
  F().PlayOrderView = F().lvPhrases;
  IMainWindow& seam = F();
  seam.SelectPhraseRow(1, true);
  EXPECT_EQ(1, seam.SelectedPhraseRow());
  // Phrase 1 is the play order's row 2.
  EXPECT_EQ(2, F().lvForPlay->ItemIndex());
  // The answer is the phrase index found at the selected row, PlayOrder[2] = 1, not the row number
  // 2.
  EXPECT_EQ(1, seam.SelectedPlayOrderItem());
  // Row 7 is past the three rows, and the earlier selection stays. The virtual track list differs:
  // there a row past the end clears the selection.
  seam.SelectPhraseRow(7, true);
  EXPECT_EQ(1, seam.SelectedPhraseRow());
  // A play order whose view has lost its rows (an item filter that found nothing, then the order
  // rebuilt behind it): the monitor's page play selects the phrase and throws nothing.
  F().lvForPlay->Items()->SetCount(0);
  F().PlayOrder = {2, 0, 1};
  EXPECT_NO_THROW(seam.SelectPhraseRow(0, true));
  EXPECT_EQ(0, seam.SelectedPhraseRow());
  EXPECT_EQ(-1, F().lvForPlay->ItemIndex());
  // Closing the title takes its play order away with the view's rows.
  F().CloseTitle();
  EXPECT_TRUE(F().PlayOrder.empty());
  EXPECT_EQ(0, F().lvForPlay->Items()->Count());
  F().SetActiveControl(F().lvVCDTrack);
  EXPECT_EQ(lvkVirtualTracks, seam.CurrentListView());
  F().SetActiveControl(F().lvPhrases);
  EXPECT_EQ(lvkPhrases, seam.CurrentListView());
}

TEST_F(MonitorQueries, TheMonitorsPagesAndTracksSelectRowsAlone)
{
  F().lvPhrases->Items()->SetCount(4);
  F().lvForPlay->Items()->SetCount(3);
  IMainWindow& seam = F();
  EXPECT_EQ(4, seam.PhraseRowCount());
  EXPECT_EQ(3, seam.PlayOrderRowCount());
  // PlayOrder is not filled here, so this call works on the view's row number alone.
  seam.SelectPlayOrderRow(2);
  EXPECT_EQ(2, seam.SelectedPlayOrderRow());
  seam.SelectPlayOrderRow(-1);
  EXPECT_EQ(-1, seam.SelectedPlayOrderRow());
  for (const char* s : {"one", "two"})
    F().Package->VirtualTracks.Add(s, "", "", "", 0, 1000, 0, 0, "", 0);
  F().lvVCDTrack->Items()->SetCount(2);
  seam.SelectVirtualTrackRow(1);
  EXPECT_EQ(1, seam.VirtualTrackRow());
  seam.SelectVirtualTrackRow(5);  // past the end: nothing selected
  EXPECT_EQ(-1, seam.VirtualTrackRow());
  F().RepeatCount = 4;
  EXPECT_EQ(4, seam.RepeatCountValue());
  F().DiscHasContentsTable = true;
  EXPECT_TRUE(seam.HasContentsTable());
}

TEST_F(MonitorQueries, TheMonitorsRecordFileIsWrittenThroughTheSeam)
{
  F().Package->Cards.Add("Hello.", "", "DRS=80", "", 0, 1000, 0, 0, "", 0);
  const AnsiString file = ExeDir() + "users\\rec.qvh";
  ForceDirectories(ExtractFileDir(file));
  F().SetTitleName("Greetings");
  F().DiscSerial = "DEMO0001";
  IMainWindow& seam = F();
  const bool written = seam.WriteTitleFile(file, &F().Package->Header, nullptr, nullptr,
                                           &F().Package->VirtualTracks, &F().Package->Cards);
  EXPECT_TRUE(written);
  // A second package reads the file, so the text compared below comes from the disk and not from
  // the window's own cards.
  TPlayPackage back;
  ASSERT_TRUE(back.LoadFromFile(file, false, 0));
  ASSERT_EQ(1, back.Cards.Count());
  EXPECT_EQ("DRS=80", back.Cards.Item(0).DataText);
}

TEST_F(MonitorQueries, TheFontSizeChoiceStepsAndStopsAtItsEnds)
{
  TComboBox* box = F().cbFontSize;
  // With two entries or more, last - 1 is a valid index and the first step has room to move.
  ASSERT_GT(box->Items()->Count(), 1);
  const int last = box->Items()->Count() - 1;
  box->SetItemIndex(last - 1);
  F().StepFontSizeChoice(false, 1);
  EXPECT_EQ(last, box->ItemIndex());
  // Already on the last entry, the choice neither wraps round to the first nor loses its
  // selection.
  F().StepFontSizeChoice(false, 1);
  EXPECT_EQ(last, box->ItemIndex());
  box->SetItemIndex(0);
  F().StepFontSizeChoice(false, -1);
  EXPECT_EQ(0, box->ItemIndex());
}

}  // namespace
