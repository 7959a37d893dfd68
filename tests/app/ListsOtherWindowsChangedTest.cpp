// Windows whose lists another window, or the user's own stop, changed behind them: the CD viewer
// lists what a second viewer left on the drive, and the missing-media search the main window
// opens on reading a disc says it was stopped and keeps the folder it was told to search.
#include "RealWindows.h"

#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/FrmSearchFile.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/Cp932.h"
#include "platform/text/StrFuncs.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/ListView.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ListsOtherWindowsChanged : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TAppWindowFactory windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true));
    ASSERT_NO_FATAL_FAILURE(ShowThePlayerPastTheLauncher());
  }
  void TearDown() override { CloseRealWindows(); }
};

std::vector<AnsiString> DiscsListed(TdgItemFilter& viewer)
{
  std::vector<AnsiString> discs;
  for (int i = 0; i < viewer.lvVCDs->Items()->Count(); ++i)
    discs.push_back(viewer.lvVCDs->Items()->Item(i)->Caption());
  return discs;
}

TListItem* DiscNamed(TdgItemFilter& viewer, const AnsiString& name)
{
  for (int i = 0; i < viewer.lvVCDs->Items()->Count(); ++i)
    if (viewer.lvVCDs->Items()->Item(i)->Caption() == name)
      return viewer.lvVCDs->Items()->Item(i);
  return nullptr;
}

// The CD viewer open from the main window's CD menu, a second viewer opened over it that
// uninstalls a disc: back in the first, the disc is gone from its list, and the disc it opens is
// one that is there.
TEST_F(ListsOtherWindowsChanged, TheCDViewerNoLongerListsADiscASecondViewerUninstalled)
{
  const AnsiString vcd = ExeDir() + "vcd";
  ASSERT_TRUE(ForceDirectories(vcd + "\\Spare"));
  TStringList none;
  RegisterMediaFiles(vcd + "\\Spare\\vcd.ini", &none, Form1->DiscCodePrefix(),
                    IncludeTrailingBackslash(Form1->GetPlayerDir()));
  ASSERT_TRUE(FileExists(vcd + "\\Spare\\vcd.ini"));

  ModalResponder responder;
  std::vector<AnsiString> before, after;
  AnsiString selectedAfter;
  responder.Expect("TdgItemFilter", [&](FormDriver& d) {
    auto& viewer = static_cast<TdgItemFilter&>(d.Form());
    before = DiscsListed(viewer);
    // The second viewer, over the first: the spare disc chosen and uninstalled there.
    responder.Expect("TdgItemFilter", [&](FormDriver& n) {
      auto& inner = static_cast<TdgItemFilter&>(n.Form());
      TListItem* spare = DiscNamed(inner, "Spare");
      EXPECT_NE(nullptr, spare);
      if (!spare)
        return int(mrCancel);
      inner.lvVCDs->ClearSelection();
      spare->SetSelected(true);
      inner.SetActiveControl(inner.lvVCDs);
      responder.ExpectResult("TMyMessageForm", mrYes);
      responder.ExpectResult("", mrOk);
      inner.acCDDelete->Execute();
      EXPECT_FALSE(DirectoryExists(vcd + "\\Spare"));
      n.Click("SpeedButton29");
      return int(mrNone);
    });
    Form1->acCDViewer->Execute();
    after = DiscsListed(viewer);
    if (viewer.lvVCDs->Selected())
      selectedAfter = viewer.lvVCDs->Selected()->Caption();
    d.Click("ToolButton2");
    return int(mrNone);
  });
  Form1->acCDViewer->Execute();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ((std::vector<AnsiString>{DemoDiscFolder, "Spare"}), before);
  EXPECT_EQ((std::vector<AnsiString>{DemoDiscFolder}), after);
  EXPECT_EQ(AnsiString(DemoDiscFolder), selectedAfter);
  EXPECT_TRUE(Form1->DataState & dstDiscRead);
  EXPECT_TRUE(SameText(Form1->DiscFolder, DemoDiscFolder) ||
              SameText(Form1->DiscFolder, "\\" + AnsiString(DemoDiscFolder)))
      << Form1->DiscFolder;
}

// A disc whose first sound has gone to another folder: the search the disc's reading opens is
// told to search a chosen folder and stopped at once. It says it stopped, not that nothing is
// there, and keeps the chosen folder, so that the next start goes on there and finds the sound,
// which the disc then plays from.
TEST_F(ListsOtherWindowsChanged, AStoppedFileSearchSaysSoAndGoesOnInTheChosenFolder)
{
  const AnsiString disc = ExeDir() + "vcd\\" + DemoDiscFolder + "\\";
  std::vector<AnsiString> sounds;
  for (const TSearchRec& e : WalkEntries(disc, "*.wav", faAnyFile))
    sounds.push_back(e.Name);
  ASSERT_FALSE(sounds.empty());
  const AnsiString moved = "C:\\stash\\deeper\\" + sounds[0];
  ASSERT_TRUE(ForceDirectories(ExtractFileDir(moved)));
  ASSERT_TRUE(ForceDirectories("C:\\stash\\another"));
  ASSERT_TRUE(MoveFile(disc + sounds[0], moved));

  ModalResponder responder;
  responder.Expect("TFrmSearchFiles", [&](FormDriver& d) {
    auto& search = static_cast<TFrmSearchFiles&>(d.Form());
    d.Select("rgSearchFiles", 1);
    search.dlbSearchFiles->SetDirectory("C:\\stash");
    // The user stops the search as soon as it has begun.
    std::function<void()> watch = [&] {
      if (search.btStoSearch->Visible())
        d.Click("btStoSearch");
      else
        Clock().Schedule(0, watch);
    };
    Clock().Schedule(0, watch);
    d.Click("btSearch");
    EXPECT_EQ(0, search.FoundCount);
    EXPECT_EQ("検索を中止しました", d.Text("pnSearchingFolder"));
    EXPECT_EQ(1, search.rgSearchFiles->ItemIndex());
    EXPECT_EQ(AnsiString("C:\\stash"), ExcludeTrailingBackslash(search.dlbSearchFiles->Directory()));
    // Started again, it searches the chosen folder to the end: everything found, the window
    // closes by itself.
    d.Click("btSearch");
    EXPECT_EQ(1, search.FoundCount);
    return int(mrNone);
  });
  Form1->GetVirtualCDDataExecute(DemoDiscFolder, false);
  EXPECT_EQ(0, responder.Pending());
  // The disc's description now names the sound where it was found.
  TStringList lines;
  TDataFile* file = new TDataFile(disc + "vcd.ini");
  file->ReadSection("files", lines);
  file->NoSave = true;
  file->SaveAndFree();
  bool named = false;
  for (int i = 0; i < lines.Count(); ++i)
    named = named || lines[i].find("stash\\deeper\\" + sounds[0]) != AnsiString::npos;
  EXPECT_TRUE(named) << ToUtf8(lines.Text());
}

}  // namespace
