// The search window opened with the conditions kept for the run, the play state restored after
// it, folders marked for the database search and the count of ticked titles.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Splitter.h"
#include "support/ModalResponder.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace search_test {

// Opens the search window through a recording fake and checks what the main window passes in,
// takes back and restores. OnSearchShown runs while the fake search is up, which lets a test
// change the play source or the conditions as a user would. The conditions live on in the main
// window between openings, while the chosen virtual discs also go to Play.ini; SetUp writes a
// first value there. The later tests work on folder marks and the count of ticked titles without
// opening the search.
class SearchTest : public WithMainWindow {
protected:
  void SetUp() override
  {
    WithMainWindow::SetUp();
    F().Windows = &windows_;
    ForceDirectories(DataDir());
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("Orva", "PreSearchVCD", "Lesson1");
  }
  // True if exactly this call was recorded; the text has to match in full, arguments included.
  bool Logged(const std::string& call) const
  {
    return std::find(windows_.Calls.begin(), windows_.Calls.end(), call) != windows_.Calls.end();
  }
  TFakeWindowFactory windows_;
};

// The play source before the search is 2 and the text panes are 2. The callback switches to the
// play order, source 5, and afterwards both values must be back and the play-order flag gone.
TEST_F(SearchTest, ASearchThatSwitchedToThePlayOrderLeavesTheOpenTitleAsThePlaySource)
{
  F().DiscSerial = "DISC-1";
  F().SetDataState(dstDiscRead | dstTitleOpen);
  F().SetPlaySource(2);
  F().SetTextPanes(static_cast<unsigned char>(2));
  windows_.OnSearchShown = [this](TFakeWindowFactory::Search& s) {
    // While the search is up the panes are switched to 6 and OpenSearchWindow points to it; both
    // are undone after closing.
    EXPECT_EQ(6, F().ShowTexts);
    EXPECT_NE(nullptr, F().OpenSearchWindow);
    F().SetPlaySource(5);
    F().SetDataState(F().DataState | dstPlayOrderFilled);
    // What the fake leaves in these fields is what the main window takes over when the search
    // closes.
    s.conditions_.Cond1 = 3;
    s.conditions_.IsUpper = true;
    s.preSearch_ = "Lesson2";
  };
  F().ShowSearchWindow("", "", 1);
  EXPECT_EQ(2, F().PlaySource);
  EXPECT_FALSE(F().DataState & dstPlayOrderFilled);
  EXPECT_EQ(2, F().ShowTexts);
  EXPECT_EQ(nullptr, F().OpenSearchWindow);
  EXPECT_TRUE(Logged("Search.Disc(DISC-1)"));
  // The conditions go from 8,1,0 here to 3,1,1 in the second opening: Cond1 became 3 and IsUpper
  // became 1, while the middle value was left alone.
  EXPECT_TRUE(Logged("Search.Mode(1)"));
  // The conditions at start, the virtual discs from the settings.
  EXPECT_TRUE(Logged("Search.Conditions(8,1,0)"));
  EXPECT_TRUE(Logged("Search.PreSearchVCD(Lesson1)"));
  // With both words empty the word boxes are not set at all.
  EXPECT_FALSE(Logged("Search.Words(,)"));
  EXPECT_EQ("Lesson2", ReadPlayIni("Orva", "PreSearchVCD", ""));

  // The next opening gets what the last one left; a dropped word goes into the word box.
  windows_.Calls.clear();
  windows_.OnSearchShown = nullptr;
  F().DeferredSearchText = "apple";
  // The deferred start uses the kept text as the first word and mode 0, and switches tmEvent off
  // so that it does not fire again.
  F().StartDeferredSearch(nullptr);
  EXPECT_TRUE(Logged("Search.Conditions(3,1,1)"));
  EXPECT_TRUE(Logged("Search.PreSearchVCD(Lesson2)"));
  EXPECT_TRUE(Logged("Search.Words(apple,)"));
  EXPECT_TRUE(Logged("Search.Mode(0)"));
  EXPECT_FALSE(F().tmEvent->Enabled());
}

// When the search leaves source 5 behind, the saved source 3 is not used; the new one follows from
// the data state. Virtual tracks win with 4, then an open title with 2, a disc with 1 and nothing
// with 0.
TEST_F(SearchTest, PlaySourcesAfterTheMonitorsPlayOrder)
{
  // The first row sets all three flags and still gives 4, which fixes the order in which they are
  // looked at.
  struct Case {
    unsigned short state;
    int source;
  } cases[] = {{dstDiscRead | dstTitleOpen | dstVirtualTracks, 4},
               {dstDiscRead | dstTitleOpen, 2},
               {dstDiscRead, 1},
               {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    F().SetDataState(c.state);
    F().SetPlaySource(3);
    windows_.OnSearchShown = [this](TFakeWindowFactory::Search&) { F().SetPlaySource(5); };
    F().ShowSearchWindow("", "", 1);
    EXPECT_EQ(c.source, F().PlaySource);
  }
  // A search that left the source alone gives back the one saved.
  windows_.OnSearchShown = [this](TFakeWindowFactory::Search&) { F().SetPlaySource(1); };
  F().SetDataState(dstDiscRead);
  F().SetPlaySource(3);
  F().ShowSearchWindow("", "", 1);
  EXPECT_EQ(3, F().PlaySource);
}

// Marking sets the folder's archive attribute and changes the node's icons from 154/155 to
// 172/173; marking again reverses both.
TEST_F(SearchTest, AFolderMarkToggledTwiceIsGoneWithTheFoldersOtherAttributes)
{
  F().DiscTitleDir = ExeDir() + "titles\\X";
  const AnsiString folder = F().DiscTitleDir + "\\Sub";
  ForceDirectories(folder);
  // The folder starts out hidden. The mark writes the attributes as a whole, so after the first
  // toggle just directory and archive are left and the hidden flag does not return.
  ASSERT_EQ(0, FileSetAttr(folder, faHidden));
  TTreeNode* root = F().tvTitles->Items()->Add(nullptr, "X");
  TTreeNode* sub = F().tvTitles->Items()->AddChild(root, "Sub");
  // This node has no folder on disk, so toggling it gives 2 and a message; a null node gives 3.
  TTreeNode* gone = F().tvTitles->Items()->AddChild(root, "Gone");
  EXPECT_EQ(0, F().ToggleFolderSearchMark(sub));
  EXPECT_EQ(172, sub->ImageIndex());
  EXPECT_EQ(173, sub->SelectedIndex());
  EXPECT_EQ(faDirectory | faArchive, FileGetAttr(folder));
  EXPECT_EQ(0, F().ToggleFolderSearchMark(sub));
  EXPECT_EQ(154, sub->ImageIndex());
  EXPECT_EQ(155, sub->SelectedIndex());
  EXPECT_EQ(faDirectory, FileGetAttr(folder));
  EXPECT_EQ(3, F().ToggleFolderSearchMark(nullptr));
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(2, F().ToggleFolderSearchMark(gone));
  EXPECT_EQ("フォルダが見つかりません\r\n\r\n" + F().DiscTitleDir + "\\Gone",
            responder.Messages().at(0));
}

// The line, the list and the splitter appear and vanish together, depending on whether the list
// has entries. Items 0 and 2 of three are ticked, which gives "2 of 3" in the caption.
TEST_F(SearchTest, TheCountLineShowsTickedAndAllTitlesAndHidesWithAnEmptyList)
{
  F().UpdateCrossFolderSelection();
  EXPECT_FALSE(F().pnMsgSelTitles->Visible());
  EXPECT_FALSE(F().clbSelTitles->Visible());
  EXPECT_FALSE(F().spSelTitles->Visible());
  for (const char* t : {"a.qvc", "b.qvc", "c.qvc"})
    F().clbSelTitles->Items()->Add(t);
  F().clbSelTitles->SetChecked(0, true);
  F().clbSelTitles->SetChecked(2, true);
  F().UpdateCrossFolderSelection();
  EXPECT_EQ("選択 2 本／全 3 本", F().pnMsgSelTitles->Caption());
  EXPECT_TRUE(F().pnMsgSelTitles->Visible());
  EXPECT_TRUE(F().clbSelTitles->Visible());
  EXPECT_TRUE(F().spSelTitles->Visible());
}

}  // namespace search_test
