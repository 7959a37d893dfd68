// The real main window and the real monitor: the monitor switches to another demo title, which
// then plays with the monitor following; the title page's memo and related page from the monitor.
#include "DemoTitlesApp.h"
#include "RealWindows.h"
#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class TitleSwitch : public DemoTitlesApp {
protected:
  bool Playing()
  {
    TOrvaMediaPlayer& p = *F().MainPlayer;
    return p.DeviceID() != 0 && p.Mode() == mpPlaying;
  }
  // Plays the second title of the list from the title page, as the play button does.
  void PlayTitle()
  {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    ASSERT_TRUE(M().Visible());
    ASSERT_TRUE(Playing());
  }
  // A demo title other than the open one.
  AnsiString OtherTitle()
  {
    for (const AnsiString& t : titles)
      if (!SameFileName(t, F().TitleFileName))
        return t;
    return AnsiString();
  }
};

TEST_F(TitleSwitch, TheMonitorSwitchesToAnotherTitleAndPlaysIt)
{
  PlayTitle();
  const AnsiString old = F().TitleFileName;
  const std::string oldBytes = ReadHostBytes(HostPath(old));
  const AnsiString target = OtherTitle();
  TPlayPackage wanted;
  ASSERT_TRUE(wanted.LoadFromFile(target, false, 3));

  ModalResponder r;
  ASSERT_TRUE(M().SwitchTitle(target));
  EXPECT_TRUE(SameFileName(F().TitleFileName, target));
  EXPECT_EQ(F().Package->GetHeaderValue("VolFileTitle"), wanted.GetHeaderValue("VolFileTitle"));
  // The old title was written back with the state it was left in: its picture pane shown.
  EXPECT_NE(ReadHostBytes(HostPath(old)), oldBytes);
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(old, false, 3));
  EXPECT_EQ(written.GetHeaderValue("ImgShw"), "On");
  // The new title plays from its first phrase, the monitor in front and following it.
  EXPECT_TRUE(M().Visible());
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(M().Muted);
  EXPECT_EQ(M().pnLoadRefile->Width(), 16);
  clock.Advance(300);
  EXPECT_EQ(M().MainText, wanted.Cards.Item(0).MainText);
  EXPECT_TRUE(r.Seen().empty());
}

// The display state saved from the monitor's tools menu, then the title left for another from the
// monitor: neither write, the user's save nor the quiet one, changes who made the title.
TEST_F(TitleSwitch, TheDisplayStateSavedAndTheTitleLeftKeepItsAuthors)
{
  PlayTitle();
  M().acStop->Execute();
  const AnsiString old = F().TitleFileName;
  const auto authors = [&] {
    TCompressStringList lines;
    lines.LoadFromFile(old);
    return lines.Values("VolUser") + "|" + lines.Values("VolMaker");
  };
  const AnsiString made = authors();
  ASSERT_NE(made, AnsiString("|"));
  const std::string before = ReadHostBytes(HostPath(old));
  {
    ModalResponder r;
    r.ExpectPopupItem("ウィンドウの状態を保存");
    r.ExpectClick("TdlgSaveCtrlState", "btSaveExe");
    M().sbShowOption->Click();
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_NE(ReadHostBytes(HostPath(old)), before) << "the display state was not saved";
  EXPECT_EQ(authors(), made);
  ModalResponder r;
  ASSERT_TRUE(M().SwitchTitle(OtherTitle()));
  EXPECT_TRUE(r.Seen().empty());
  EXPECT_EQ(authors(), made);
}

// A title with virtual tracks has no tempo button to start it: the switch must still leave it
// playing from its start row to the end of the track around it, the monitor following.
TEST_F(TitleSwitch, ATitleWithVirtualTracksPlaysAfterTheSwitch)
{
  struct Case {
    const char* selIndex;  // header value of the target title; nullptr for none
    int first;             // phrase shown and heard first
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"4", 4}}) {
    SCOPED_TRACE(c.selIndex ? c.selIndex : "no SelIndex");
    AnsiString target;
    TPlayPackage wanted;
    for (const AnsiString& t : titles) {
      TPlayPackage p;
      ASSERT_TRUE(p.LoadFromFile(t, false, 3));
      if (p.VirtualTracks.Count() > 0)
        target = t;
    }
    ASSERT_FALSE(target.empty());
    // Opening another title writes the one left: the start row is set after that.
    PlayTitle();
    ASSERT_FALSE(SameFileName(F().TitleFileName, target));
    if (c.selIndex) {
      TPlayPackage p;
      ASSERT_TRUE(p.LoadFromFile(target, false, 3));
      p.SetHeaderValue("SelIndex", c.selIndex);
      ASSERT_TRUE(p.SaveToFile(target, p.GetHeaderValue("UserName"), p.GetHeaderValue("VolUser"),
                               p.GetHeaderValue("VolMakers")));
    }
    ASSERT_TRUE(wanted.LoadFromFile(target, false, 3));
    ASSERT_EQ(wanted.VirtualTracks.Count(), 2);
    // The learner stops in the monitor, then picks the title from its title menu.
    M().acStop->Execute();
    ASSERT_FALSE(Playing());
    ModalResponder r;
    ASSERT_TRUE(M().SwitchTitle(target));
    EXPECT_TRUE(r.Seen().empty());
    EXPECT_TRUE(SameFileName(F().TitleFileName, target));
    EXPECT_EQ(F().PlaySource, 4);
    EXPECT_FALSE(M().Muted);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(M().PlayState & 4);
    EXPECT_TRUE(M().sbStop->Visible());
    EXPECT_EQ(F().MainPlayer->MStartPos(), wanted.Cards.Item(c.first).StartPos);
    // The monitor follows the sound on to the next phrase.
    clock.Advance(300);
    EXPECT_EQ(M().MainText, wanted.Cards.Item(c.first).MainText);
    const AnsiString next = wanted.Cards.Item(c.first + 1).MainText;
    for (int i = 0; i < 100 && M().MainText != next; ++i)
      clock.Advance(100);
    EXPECT_EQ(M().MainText, next);
    EXPECT_TRUE(Playing());
    M().acStop->Execute();
  }
}

TEST_F(TitleSwitch, ATitleOnACdRomIsLeftAsItIsAndTheSwitchGoesOn)
{
  TestDrives drives(root);
  const std::string disc = drives.AddCdrom('D', "DISC", 1234);
  PlayTitle();
  // The open title is read from a CD-ROM drive, where nothing can be written.
  const std::string bytes = ReadHostBytes(HostPath(F().TitleFileName));
  WriteHostBytes(disc + "/title.qvc", bytes);
  F().TitleFileName = "D:\\title.qvc";
  const AnsiString target = OtherTitle();
  ModalResponder r;
  EXPECT_TRUE(M().SwitchTitle(target));
  EXPECT_TRUE(r.Seen().empty());
  EXPECT_TRUE(SameFileName(F().TitleFileName, target));
  EXPECT_EQ(ReadHostBytes(disc + "/title.qvc"), bytes);
  EXPECT_TRUE(Playing());
}

TEST_F(TitleSwitch, ARelatedPageAboveThePlayersRootIsNotFound)
{
  PlayTitle();
  const AnsiString open = F().TitleFileName;
  F().JumpPage = "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\a.qvc";
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  M().sbJumpToLinkPage->Click();
  EXPECT_EQ(r.Messages(), std::vector<AnsiString>{"関連ファイルが見つかりません"});
  EXPECT_EQ(F().TitleFileName, open);
}

TEST_F(TitleSwitch, MemoAnchorsReachTheShellOnlyAsAFragment)
{
  PlayTitle();
  const AnsiString memo =
      IncludeTrailingBackslash(F().GetVirtualCDDir(F().DiscFolder, F().CurrentDrive)) +
      "titlememo.html";
  WriteHostBytes(HostPath(memo), "<html><a name=\"top\"></a></html>");
  F().TitleMemoLines->Clear();
  F().TitleMemoLines->Add("top");
  F().TitleMemoLines->Add("x\" & rm -rf ~ #y");
  std::vector<std::string> urls;
  const TShellOpenHook oldOpen = SetShellOpenHook([&](const std::string& url) {
    urls.push_back(url);
    return true;
  });
  const TFindExecutableHook oldFind =
      SetFindExecutableHook([](const AnsiString&) { return AnsiString("browser"); });
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& m) { return m.Items()->Items(1); });
    // The page has no such anchor: the user opens it anyway.
    r.ExpectClick("", "Yes");
    M().sbTitleMemoOpen->Click();
  }
  SetShellOpenHook(oldOpen);
  SetFindExecutableHook(oldFind);
  ASSERT_EQ(urls.size(), 1u);
  const std::string& url = urls[0];
  const std::size_t hash = url.find('#');
  ASSERT_NE(hash, std::string::npos);
  EXPECT_EQ(url.compare(0, 8, "file:///"), 0) << url;
  EXPECT_NE(url.substr(0, hash).find("titlememo.html"), std::string::npos) << url;
  // Nothing of the anchor stands as it was typed: blanks, quotes and the second "#" are encoded.
  const std::string fragment = url.substr(hash + 1);
  EXPECT_EQ(fragment.find_first_of(" \"#"), std::string::npos) << url;
  EXPECT_NE(fragment.find("%23y"), std::string::npos) << url;
}

// The memos of a title are anchors in its disc's "titlememo.html": the monitor's button and the
// action follow that page, and the file-load menu offers each of several memos.
TEST_F(TitleSwitch, TheMemosFollowTheDiscsMemoPage)
{
  for (const AnsiString& t : titles) {
    TPlayPackage p;
    ASSERT_TRUE(p.LoadFromFile(t, false, 3));
    p.Header.Add("MEM=first_memo");
    p.Header.Add("MEM=second");
    ASSERT_TRUE(p.SaveToFile(t, p.GetHeaderValue("UserName"), p.GetHeaderValue("VolUser"),
                             p.GetHeaderValue("VolMakers")));
  }
  PlayTitle();
  M().acStop->Execute();
  // A page of the title's own folder is not the disc's memo page.
  WriteHostBytes(HostPath(F().DiscTitleDir + "\\memo.html"), "<html></html>");
  ASSERT_TRUE(F().OpenTitle(F().TitleFileName, true));
  EXPECT_FALSE(M().sbTitleMemoOpen->Visible());
  EXPECT_FALSE(F().acOpenTitleMemo->Enabled());

  const AnsiString memo =
      IncludeTrailingBackslash(F().GetVirtualCDDir(F().DiscFolder, F().CurrentDrive)) +
      "titlememo.html";
  WriteHostBytes(HostPath(memo), "<html><a name=\"first_memo\"></a><a name=\"second\"></a></html>");
  ASSERT_TRUE(F().OpenTitle(F().TitleFileName, true));
  EXPECT_TRUE(M().sbTitleMemoOpen->Visible());
  EXPECT_TRUE(F().acOpenTitleMemo->Enabled());

  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
    F().sbOpenExtendedBtnsClick(nullptr);
  }
  TMenuItem* memos = F().miTitleMemoOpen;
  ASSERT_EQ(2, memos->Count());
  EXPECT_EQ("first memo", memos->Items(0)->Caption());
  EXPECT_EQ("second", memos->Items(1)->Caption());
  EXPECT_TRUE(memos->Enabled());
  std::vector<std::string> urls;
  const TShellOpenHook oldOpen = SetShellOpenHook([&](const std::string& url) {
    urls.push_back(url);
    return true;
  });
  const TFindExecutableHook oldFind =
      SetFindExecutableHook([](const AnsiString&) { return AnsiString("browser"); });
  memos->Items(1)->Click();
  SetShellOpenHook(oldOpen);
  SetFindExecutableHook(oldFind);
  ASSERT_EQ(1u, urls.size());
  EXPECT_NE(urls[0].find("titlememo.html#second"), std::string::npos) << urls[0];
}

// The virtual tracks and the time editor load a phrase's start and end through the time fields:
// a start or end some seconds into a short track keeps its seconds, whichever track was loaded
// before (the minute field stays 0 then, and raises no change of its own).
TEST_F(TitleSwitch, PositionsLoadedIntoTheTimeFieldsKeepTheirSeconds)
{
  PlayTitle();
  M().acStop->Execute();
  for (const int track : {1, 2, 3, 2}) {
    for (const int ms : {6784, 999, 10000}) {
      SCOPED_TRACE(std::to_string(track) + " " + std::to_string(ms));
      const int pos = MakePos(track, ms);
      F().SetEditStartPos(pos);
      EXPECT_EQ(F().GetEditStartPos(), pos);
      F().SetEditEndPos(pos);
      EXPECT_EQ(F().GetEditEndPos(), pos);
    }
  }
}

}  // namespace
