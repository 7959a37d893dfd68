// The player's main road in one go: the drive scan finds the demo disc, its title list shows its
// titles, and a title played from the page plays through with the monitor in front.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace main_road_test {

TEST(MainRoad, ADemoTitlePlaysFromTheTitlePageWithTheMonitorFollowing)
{
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  TForm1& f = *Form1;

  f.mpGetCDDataExecute(nullptr);
  ASSERT_TRUE(f.DataState & dstDiscRead);
  ASSERT_EQ(4, f.lvTitles->Items()->Count());
  EXPECT_EQ(f.tsTitleList, f.pcControl->ActivePage());

  // The monitor's automatic play mode has the main window go on from phrase to phrase.
  monitor.OnPlayMode = [&f](int mode) {
    if (mode == 1)
      f.SetAutoPause(false);
  };
  f.lvTitles->SetItemIndex(1);
  ASSERT_FALSE(f.HistoryTitleFile.empty());
  f.PlaySelectedTitle();
  ASSERT_TRUE(f.DataState & dstTitleOpen);
  EXPECT_EQ(2, f.PlaySource);
  EXPECT_TRUE(monitor.Visible);
  // The demo's station title has pictures, and says to show them.
  EXPECT_TRUE(f.ImageShow);
  EXPECT_EQ("SetImagePane(1)", monitor.CallsOf("SetImagePane").back());
  // Its pictures are found in the disc's title folder from their bare references.
  const AnsiString picture = f.Package->Cards.Item(0).Picture;
  ASSERT_FALSE(picture.empty());
  EXPECT_TRUE(FileExists(f.ExpandPicturePath(picture))) << picture;
  EXPECT_EQ("", f.ExpandPicturePath("nowhere.jpg"));

  // The whole title plays through: every phrase's main text reaches the monitor, in order.
  clock.Advance(60000);
  std::vector<std::string> shown;
  for (const std::string& c : monitor.Calls)
    if (c.compare(0, 13, "ShowMainText(") == 0)
      shown.push_back(c);
  const int phrases = f.Package->Cards.Count();
  ASSERT_GE(static_cast<int>(shown.size()), phrases);
  EXPECT_EQ("ShowMainText(" + f.Package->Cards.Item(0).MainText + ")", shown.front());

  // Closing the monitor gives the window back on its contents page, which showing it had hidden.
  f.pcControl->SetActivePage(f.tsFrame);
  f.ReturnFromMonitor();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(0, f.UsingMode);
  EXPECT_EQ(f.tsTitleList, f.pcControl->ActivePage());

  f.Free();
  Form1 = nullptr;
}

}  // namespace main_road_test

namespace main_road_test {

// Enter plays once, and only where the key handler says it applies: the transport actions have
// no keys of their own that would play a second time or out of turn.
TEST(MainRoad, EnterPlaysOnceWithThePhraseListShownAndNotOtherwise)
{
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  TForm1& f = *Form1;
  f.mpGetCDDataExecute(nullptr);
  f.lvTitles->SetItemIndex(0);
  {
    // Opened from the title page, the title offers its usage modes under the open button.
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
      EXPECT_EQ("pmMenus", menu.Name());
      return nullptr;
    });
    f.tbOpenSeleTitlesClick(nullptr);
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_TRUE(f.DataState & dstTitleOpen);
  int plays = 0;
  f.acPlay->OnExecute = [&](TObject*) { ++plays; };

  f.SetPanelLayout(2);
  SendKeyDown(&f, VK_RETURN);
  SendKeyPress(&f, '\r');
  EXPECT_EQ(1, plays);

  plays = 0;
  f.SetPanelLayout(1);
  f.SetPlaySource(2);
  SendKeyDown(&f, VK_RETURN);
  SendKeyPress(&f, '\r');
  EXPECT_EQ(0, plays);

  f.Free();
  Form1 = nullptr;
}

}  // namespace main_road_test

namespace main_road_test {

// A disc made current reopens the first of its recent titles that still exists and is its own.
TEST(MainRoad, ADiscMadeCurrentReopensItsMostRecentTitle)
{
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  TFakeMonitor monitor;
  Form1 = new TForm1(nullptr);
  Form1->Monitor = &monitor;
  Form1->AfterConstruction();
  TForm1& f = *Form1;
  f.mpGetCDDataExecute(nullptr);
  ASSERT_TRUE(f.DataState & dstDiscRead);
  EXPECT_FALSE(f.DataState & dstTitleOpen);  // a fresh disc has no recent title
  EXPECT_TRUE(f.acShowMenuTogle->Visible());
  EXPECT_TRUE(f.acOpenMokuji->Visible());

  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 2u);
  // A copy of a title that belongs to another disc, beside the disc's own titles.
  TPlayPackage other;
  ASSERT_TRUE(other.LoadFromFile(titles[0], false, 0));
  other.SetHeaderValueFirst("VolSerialNum", "OTHER-000000000000");
  const AnsiString stranger = ExtractFilePath(titles[0]) + "stranger.qvc";
  ASSERT_TRUE(other.SaveToFile(stranger, "tester", "", ""));
  // Most recent first: a vanished file, the stranger, then two of the disc's own titles.
  for (const AnsiString& file : {titles[0], titles[1], stranger,
                                 ExtractFilePath(titles[0]) + "gone.qvc"})
    f.RecentTitles->AddRecent(ExtractPlayerRelativePath(file), 0);

  f.SetCurrentDisc(DemoDiscCode);
  EXPECT_TRUE(SameFileName(titles[1], f.TitleFileName)) << f.TitleFileName;
  EXPECT_TRUE(f.DataState & dstTitleOpen);
  // Until the title page is listed again, its menu is not offered.
  EXPECT_FALSE(f.acShowMenuTogle->Visible());
  EXPECT_FALSE(f.acOpenMokuji->Visible());

  // Without items the menu button says what to do instead of offering an empty menu.
  f.Package->Cards.Clear();
  {
    ModalResponder r;
    r.ExpectResult("", mrOk);
    f.acShowMenuTogle->Execute();
    EXPECT_EQ("「もくじ」をひらいて、タイトルを選択しましょう", r.Messages().back());
  }
  f.Free();
  Form1 = nullptr;
}

}  // namespace main_road_test
