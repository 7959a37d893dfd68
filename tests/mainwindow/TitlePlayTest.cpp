// Plays of whole titles on the demo disc: the recipes and the options they leave, opening the
// titles chosen in the title list, a title's own play list, karuta reading, and the small helpers
// of the title page.
#include "mainwindow/PlayU.h"
#include "mainwindow/titles/MiStringList.h"

#include "DemoDisc.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/text/Format.h"
#include "platform/ui/ListView.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace title_play_test {

class TitlePlay : public ::testing::Test {
protected:
  void SetUp() override
  {
    TForm1::ResetGuidanceTicker();
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true));
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    F().mpGetCDDataExecute(nullptr);
    ASSERT_TRUE(F().DataState & dstDiscRead);
    ASSERT_EQ(4, F().lvTitles->Items()->Count());
  }
  void TearDown() override
  {
    Form1->Free();
    Form1 = nullptr;
  }
  TForm1& F() { return *Form1; }
  AnsiString Title(int i) { return DemoDiscTitleFiles(ExeDir())[static_cast<std::size_t>(i)]; }
  int RowOf(const AnsiString& file)
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (SameText(F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3),
                   file))
        return i;
    return -1;
  }
  void Select(std::vector<int> titles)
  {
    F().lvTitles->ClearSelection();
    for (int t : titles) {
      const int row = RowOf(Title(t));
      ASSERT_GE(row, 0);
      F().lvTitles->Items()->Item(row)->SetSelected(true);
    }
  }
  void Open(int t)
  {
    ASSERT_TRUE(F().OpenTitle(Title(t), true));
    F().SetCurrentTitleFile(Title(t));
  }
  std::string LastPlayMode()
  {
    const auto calls = monitor_.CallsOf("SetPlayMode");
    return calls.empty() ? std::string() : calls.back();
  }
  // A title without items whose header names other titles to play.
  void WriteListTitle(const AnsiString& file, const AnsiString& list)
  {
    TPlayPackage pkg;
    pkg.Header.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
    pkg.Header.Add("VolFileTitle=" + ChangeFileExt(ExtractFileName(file), ""));
    pkg.Header.Add("FileType=AudioCDPlay");
    pkg.Header.Add("AutoPlayList=" + list);
    ASSERT_TRUE(pkg.SaveToFile(file, "tester", "", ""));
  }

  TestRoot root_;
  TVirtualClock clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
};

// Each recipe leaves the options of its row in force (-1: not the row's concern).
TEST_F(TitlePlay, EachRecipeLeavesTheOptionsOfItsRow)
{
  struct Row {
    const char* action;
    int title, mode, source, random, loop, autoPause, tempo, coverUp, pullUp, shadow, interval,
        muted, usingMode;
  };
  const Row rows[] = {
      {"acOpnTitleOnce", 0, 0, -1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleRepeat", 0, 2, -1, 0, 0, -1, 5, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleAuto", 0, 1, -1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleVCDAuto", 2, 3, -1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleVCDPause", 2, 4, -1, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitle3BeatsReading", 0, 10, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleTrans3Beats", 0, 9, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleShadowingLight", 0, 8, 2, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {"acOpnTitleShadowSpeaking", 0, 1, 2, 0, -1, -1, 1, 0, 0, 1, 0, -1, -1},
      {"acOpnTitle3StepSpeaking", 0, 1, 2, 0, -1, -1, 5, 0, 1, -1, -1, -1, -1},
      {"acMyPaceReading", 0, 0, 2, 0, -1, -1, -1, 0, 1, -1, -1, 1, umMyPaceReading},
      {"acPlayFlash", 0, 0, 2, 0, 0, 1, -1, -1, -1, -1, -1, -1, -1},
      {"acPlayFlashRandom", 0, 0, -1, 1, 0, 1, -1, -1, -1, -1, -1, -1, -1},
      {"acPlayStory", 2, -1, 4, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1},
      {"acPlaySentence", 0, -1, 2, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    Open(row.title);
    F().SetUsingMode(umListen);
    // Every option starts as no row leaves it.
    F().SetRandomPlay(true);
    F().SetLoopPlay(true);
    F().SetAutoPause(row.autoPause == 1 ? false : true);
    F().SetTempo(3);
    F().SetCoverUp(true);
    F().SetPullUp(false);
    F().SetShadowText(false);
    F().SetPlayInterval(500);
    F().SetMute(false);
    if (row.action == std::string("acOpnTitle3StepSpeaking"))
      F().SetPullUp(false);
    if (row.action == std::string("acOpnTitleShadowSpeaking"))
      F().SetPullUp(true);
    monitor_.Calls.clear();
    TAction* action = nullptr;
    for (int i = 0; i < F().ActionList1->ActionCount(); ++i)
      if (F().ActionList1->Actions(i)->Name() == row.action)
        action = F().ActionList1->Actions(i);
    ASSERT_NE(nullptr, action);
    {
      // My-pace reading starts with a word on how to step on.
      ModalResponder r;
      if (row.usingMode == umMyPaceReading)
        r.ExpectResult("TMessageForm", mrOk);
      action->Execute();
    }
    if (row.mode >= 0) {
      EXPECT_EQ("SetPlayMode(" + std::to_string(row.mode) + ")", LastPlayMode());
    }
    if (row.source >= 0) {
      EXPECT_EQ(row.source, F().PlaySource);
    }
    if (row.random >= 0) {
      EXPECT_EQ(row.random == 1, F().RandomPlay);
    }
    if (row.loop >= 0) {
      EXPECT_EQ(row.loop == 1, F().LoopPlay);
    }
    if (row.autoPause >= 0) {
      EXPECT_EQ(row.autoPause == 1, F().AutoPause);
    }
    if (row.tempo >= 0) {
      EXPECT_EQ(row.tempo, F().Tempo);
    }
    if (row.coverUp >= 0) {
      EXPECT_EQ(row.coverUp == 1, F().CoverUpOn);
    }
    if (row.pullUp >= 0) {
      EXPECT_EQ(row.pullUp == 1, F().PullUpOn);
    }
    if (row.shadow >= 0) {
      EXPECT_EQ(row.shadow == 1, F().ShadowText);
    }
    if (row.interval >= 0) {
      EXPECT_EQ(row.interval, F().PlayInterval);
    }
    if (row.muted >= 0) {
      EXPECT_EQ(row.muted == 1, F().Muted);
    }
    if (row.usingMode >= 0) {
      EXPECT_EQ(row.usingMode, F().UsingMode);
    }
    F().StopPlay();
    F().SetUsingMode(umListen);
  }
  // Three-step speaking waits as long as the sound between entries.
  Open(0);
  F().acOpnTitle3StepSpeaking->Execute();
  EXPECT_EQ(-1, F().PlayInterval);
  F().StopPlay();
}

TEST_F(TitlePlay, OpeningTheSelectedTitles)
{
  // Nothing chosen: a word to the user, and nothing opens.
  F().lvTitles->ClearSelection();
  {
    ModalResponder r;
    r.ExpectClick("TMessageForm", "OK");
    EXPECT_FALSE(F().OpenSelectedTitles());
    ASSERT_EQ(1u, r.Messages().size());
    EXPECT_EQ("タイトルを選択しましょう", r.Messages()[0]);
  }
  EXPECT_FALSE(F().DataState & dstTitleOpen);

  // One other title: it opens and becomes the current one.
  Select({2});
  EXPECT_TRUE(F().OpenSelectedTitles());
  EXPECT_TRUE(SameText(Title(2), F().TitleFileName));
  const int items = F().Package->Cards.Count();

  // The open title alone in listening: it is not opened again, only its play source chosen (its
  // virtual tracks); an unsaved change therefore asks nothing.
  F().SetPlaySource(2);
  F().SetModified(true);
  EXPECT_TRUE(F().OpenSelectedTitles());
  EXPECT_EQ(4, F().PlaySource);
  EXPECT_TRUE(F().IsTitleModified());

  // Another title while the edits are kept at the save prompt: nothing changes.
  Select({0});
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    EXPECT_FALSE(F().OpenSelectedTitles());
  }
  EXPECT_TRUE(SameText(Title(2), F().TitleFileName));
  EXPECT_EQ(items, F().Package->Cards.Count());

  // Two titles: the first opens, the second is added to it, and the whole counts as edited.
  F().SetModified(false);
  F().Package->ClearUndo();
  Select({0, 1});
  EXPECT_TRUE(F().OpenSelectedTitles());
  EXPECT_TRUE(SameText(Title(0), F().TitleFileName));
  TPlayPackage first, second;
  first.LoadFromFile(Title(0), false, 0);
  second.LoadFromFile(Title(1), false, 0);
  EXPECT_EQ(first.Cards.Count() + second.Cards.Count(), F().Package->Cards.Count());
  EXPECT_TRUE(F().TitleEdited);
}

TEST_F(TitlePlay, AListTitlePlaysTheTitlesItNamesEachListOnce)
{
  const AnsiString folder = IncludeTrailingBackslash(F().DiscTitleDir);
  const AnsiString a = ExtractFileName(Title(0)), b = ExtractFileName(Title(1));
  // The outer list names an inner list (once with a "..\" that does not hold) and itself.
  WriteListTitle(folder + "inner.qvc", a + "," + b + ",missing.qvc");
  WriteListTitle(folder + "outer.qvc", "..\\inner.qvc,outer.qvc,inner.qvc");
  Open(0);
  ASSERT_TRUE(F().OpenTitle(folder + "outer.qvc", true));
  F().SetCurrentTitleFile(folder + "outer.qvc");
  ASSERT_EQ(0, F().Package->Cards.Count());
  F().acShowMonitor->Execute();
  ASSERT_NE(nullptr, F().TitlePlayList);
  ASSERT_EQ(2, F().TitlePlayList->Count());
  EXPECT_TRUE(SameText(Title(0), F().TitlePlayList->Strings(0)));
  EXPECT_TRUE(SameText(Title(1), F().TitlePlayList->Strings(1)));
  // The list starts: its first title is open, shown and playing, and the next follows.
  EXPECT_TRUE(SameText(Title(0), F().TitleFileName));
  EXPECT_TRUE(F().AutoPlayTitles);
  EXPECT_EQ(0, F().TitlePlayIndex);
  EXPECT_TRUE(monitor_.Visible);
  EXPECT_EQ("ShowAutoPlayTitleButton(1)", monitor_.CallsOf("ShowAutoPlayTitleButton").back());
  F().StopPlay();

  // A list that names only itself ends with an empty list, said so.
  WriteListTitle(folder + "self.qvc", "self.qvc");
  ASSERT_TRUE(F().OpenTitle(folder + "self.qvc", true));
  F().SetCurrentTitleFile(folder + "self.qvc");
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  F().acShowMonitor->Execute();
  EXPECT_EQ(0, F().TitlePlayList->Count());
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("再生リストにタイトルの登録がありません", r.Messages()[0]);
}

TEST_F(TitlePlay, KarutaReadingGivesBackPanesPictureSoundAndMode)
{
  Open(0);
  TPanel host(nullptr);
  windows_.DialoguePictureHost = &host;
  F().SetTextPanes(6);
  F().SetImageShow(false);
  F().SetMute(true);
  F().SetUsingMode(umListen);
  int modeDuring = -1;
  unsigned char panesDuring = 255;
  bool lentDuring = false;
  windows_.OnDialogueShown = [&] {
    modeDuring = F().UsingMode;
    panesDuring = F().ShowTexts;
    lentDuring = monitor_.PictureHost == &host;
  };
  F().acPlayCard->Execute();
  EXPECT_EQ(umKarutayomi, modeDuring);
  EXPECT_EQ(0, panesDuring);
  EXPECT_TRUE(lentDuring);
  EXPECT_EQ(nullptr, monitor_.PictureHost);
  EXPECT_EQ(5, F().PlaySource);
  // The play order holds the cards that can be read, each once.
  ASSERT_FALSE(F().PlayOrder.empty());
  std::vector<int> order = F().PlayOrder;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order.end(), std::unique(order.begin(), order.end()));
  for (int i : order)
    EXPECT_TRUE(F().IsItemUsableForMode(umKarutayomi, F().Package->Cards.Item(i))) << i;
  // Afterwards everything is as it was.
  EXPECT_EQ(6, F().ShowTexts);
  EXPECT_FALSE(F().ImageShow);
  EXPECT_TRUE(F().Muted);
  EXPECT_EQ(umListen, F().UsingMode);
  F().StopPlay();
}

TEST_F(TitlePlay, KarutaReadingCountsDownWhileItsWindowIsTheActiveOne)
{
  Open(0);
  std::vector<AnsiString> seen;
  windows_.OnDialogueShown = [&] {
    const int rows = F().lvForPlay->Items()->Count();
    ASSERT_GE(rows, 3);
    // Each step of the play order tells the window what is left.
    F().lvForPlay->ClearSelection();
    F().lvForPlay->SetItemIndex(1);
    seen.push_back(windows_.KarutaCounter);
    F().lvForPlay->ClearSelection();
    F().lvForPlay->SetItemIndex(rows - 1);
    seen.push_back(windows_.KarutaCounter);
    // Not while another window is in front.
    windows_.DialogueActive = false;
    F().lvForPlay->ClearSelection();
    F().lvForPlay->SetItemIndex(0);
    seen.push_back(windows_.KarutaCounter);
    windows_.DialogueActive = true;
    seen.push_back(Format("%D", {rows}));
  };
  F().acPlayCard->Execute();
  ASSERT_EQ(4u, seen.size());
  const int rows = std::stoi(std::string(seen[3]));
  EXPECT_EQ(Format("のこり %D / %D", {rows - 2, rows}), seen[0]);
  EXPECT_EQ(Format("のこり 0 / %D", {rows}), seen[1]);
  EXPECT_EQ(seen[1], seen[2]);
  // Once the window is gone the main window no longer writes to it.
  windows_.KarutaCounter = "";
  F().lvForPlay->SetItemIndex(1);
  EXPECT_EQ("", windows_.KarutaCounter);
  F().StopPlay();
}

TEST_F(TitlePlay, ThePointerHidesAfterThreeSecondsOfRest)
{
  Screen->SetCursor(crDefault);
  F().SetCursorHidden(true);
  clock_.Advance(2900);
  F().SetCursorHidden(true);
  EXPECT_EQ(crDefault, Screen->Cursor());
  clock_.Advance(200);
  F().SetCursorHidden(true);
  EXPECT_EQ(crNone, Screen->Cursor());
  // A move brings it back at once, and the rest starts again.
  F().SetCursorHidden(false);
  EXPECT_EQ(crDefault, Screen->Cursor());
  F().SetCursorHidden(true);
  clock_.Advance(3100);
  F().SetCursorHidden(true);
  EXPECT_EQ(crNone, Screen->Cursor());
  F().SetCursorHidden(false);
}

TEST_F(TitlePlay, TheSubTextChoicesAdjustTheCommentOrder)
{
  Select({0});
  F().SetEESOrder("E");
  F().SetDispSubText(true);
  F().SetDispSubCom(true);
  F().PlaySelectedTitle();
  EXPECT_EQ("EJ", F().EESOrder);
  EXPECT_TRUE(F().ShowTexts & 4);
  F().StopPlay();
  F().SetDispSubCom(false);
  F().PlaySelectedTitle();
  EXPECT_EQ("J", F().EESOrder);
  F().StopPlay();
  F().SetDispSubText(false);
  F().SetDispMainText(false);
  F().PlaySelectedTitle();
  EXPECT_FALSE(F().ShowTexts & 4);
  EXPECT_FALSE(F().ShowTexts & 2);
  F().StopPlay();
}

TEST_F(TitlePlay, ThumbnailsKeepTheirPlacesPastAMissingPicture)
{
  const AnsiString pic = IncludeTrailingBackslash(F().DiscTitleDir) + "pic\\";
  TStringList files;
  files.Add(pic + "morning.jpg");
  files.Add(pic + "nowhere.jpg");
  files.Add(pic + "station.jpg");
  TImageList images;
  F().FillPictureImageList(&images, &files, 30, 40);
  ASSERT_EQ(3, images.Count());
  EXPECT_EQ(40, images.Width());
  EXPECT_EQ(30, images.Height());
  const auto centre = [&](int i) {
    TBitmap b;
    images.GetBitmap(i, &b);
    return b.Canvas()->Pixels(20, 15);
  };
  EXPECT_EQ(clBlack, centre(1));
  EXPECT_NE(clBlack, centre(0));
  EXPECT_NE(clBlack, centre(2));
}

TEST_F(TitlePlay, TheListFontStopsAtFourAndThirtyTwo)
{
  F().lvPhrases->Font()->SetSize(31);
  F().acListFontBig->Execute();
  F().acListFontBig->Execute();
  EXPECT_EQ(32, F().lvPhrases->Font()->Size());
  EXPECT_EQ(32, F().lvVCDTrack->Font()->Size());
  EXPECT_EQ(32, F().lvForPlay->Font()->Size());
  EXPECT_EQ(32, F().lvCDTrack->Font()->Size());
  F().lvPhrases->Font()->SetSize(5);
  F().acListFontSmall->Execute();
  F().acListFontSmall->Execute();
  EXPECT_EQ(4, F().lvPhrases->Font()->Size());
  // With the monitor's main text focused the keys change that text instead.
  monitor_.MainFocused = true;
  F().acListFontBig->Execute();
  F().acListFontSmall->Execute();
  EXPECT_EQ(4, F().lvPhrases->Font()->Size());
  EXPECT_EQ(1u, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "MainFontBigger"));
  EXPECT_EQ(1u, std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "MainFontSmaller"));
}

TEST_F(TitlePlay, AnInstalledTitleOpensOnlyUnderANameTheUnpackingAccepts)
{
  // A container whose only title climbs out of the program folder.
  const auto int32 = [](std::uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
      b[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
  };
  const std::string title = ReadHostBytes(HostPath(Title(0)));
  const std::string name = "..\\..\\x.qvc";
  std::string bytes = "0101" + int32(0);
  bytes += "orva" + int32(0) + int32(static_cast<std::uint32_t>(title.size())) +
           int32(static_cast<std::uint32_t>(name.size())) + name + int32(0) + title;
  WriteHostBytes(HostPath("C:\\upload\\evil.qvz"), bytes);
  TStringList entries;
  AnsiString folder;
  ASSERT_TRUE(ListTransferFile("C:\\upload\\evil.qvz", entries, folder));
  ASSERT_EQ(1, entries.Count());
  AnsiString report;
  const AnsiString before = F().TitleFileName;
  EXPECT_FALSE(F().OpenInstalledTransferTitle("C:\\upload\\evil.qvz", report));
  EXPECT_EQ("失敗しました", report);
  EXPECT_EQ(before, F().TitleFileName);
}

TEST_F(TitlePlay, TheDownloadOpensOnlyAWebAddressFromTheSettings)
{
  std::vector<std::string> opened;
  TShellOpenHook old = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  F().PlayerVersion = "1.0";
  for (const char* site : {"file:///etc/", "https://Orva.example/"}) {
    F().SiteUrl = site;
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrOk);
    // No loader at hand: going on all the same.
    r.ExpectClick("TMessageForm", "Yes");
    if (std::string(site).compare(0, 4, "file") == 0)
      r.ExpectClick("TMessageForm", "OK");
    F().miPlayerDownLoad->Click();
  }
  SetShellOpenHook(old);
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(0u, opened[0].find("https://orva.example/download/"));
}

}  // namespace title_play_test

namespace title_play_test {

TEST_F(TitlePlay, TheDetailsBarFloatsUnderItsButtonAndIsDraggedByItsBackground)
{
  F().SetPanelLayout(1);
  F().tbShowDetailsBarClick(F().tbShowDetailsBar);
  TCoolBar* bar = F().cbDetailsBar;
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(bar->Floating());
  EXPECT_EQ(F().pnControl->Top(), bar->Top());
  EXPECT_GE(bar->Left(), 8);
  EXPECT_LE(bar->Left() + bar->Width(), F().ClientWidth() - 8);
  const int left = bar->Left(), top = bar->Top();
  F().cbDetailsBarMouseDown(bar, mbLeft, {}, 5, 5);
  bar->MouseMove({}, 25, 15);
  EXPECT_EQ(left + 20, bar->Left());
  EXPECT_EQ(top + 10, bar->Top());
  bar->MouseUp(mbLeft, {}, 25, 15);
  bar->MouseMove({}, 60, 60);
  EXPECT_EQ(left + 20, bar->Left());
  F().ToolButton25Click(nullptr);
  EXPECT_FALSE(bar->Visible());
}

TEST_F(TitlePlay, TheWheelOverTheTitlePageIsTakenOnlyOverItsListAndTree)
{
  F().Show();
  F().SetPanelLayout(1);
  F().pcControl->SetActivePage(F().tsTitleList);
  bool handled = false;
  F().FormMouseWheelDown(&F(), {}, F().lvTitles->ClientToScreen(TPoint(10, 10)), handled);
  EXPECT_TRUE(handled);
  handled = false;
  F().FormMouseWheelUp(&F(), {}, F().tvTitles->ClientToScreen(TPoint(10, 10)), handled);
  EXPECT_TRUE(handled);
  handled = false;
  F().FormMouseWheelDown(&F(), {}, F().pnMainCD->ClientToScreen(TPoint(2, 2)), handled);
  EXPECT_FALSE(handled);
  // Another page of the control panel: the wheel is the controls' own.
  F().pcControl->SetActivePage(F().tsOption);
  F().FormMouseWheelDown(&F(), {}, F().lvTitles->ClientToScreen(TPoint(10, 10)), handled);
  EXPECT_FALSE(handled);
}

}  // namespace title_play_test

namespace title_play_test {

class TitleListCommands : public TitlePlay {};

// "タイトル名＋メインテキスト": each selected title's name and main texts, a blank line after
// each title, with no title left open.
TEST_F(TitleListCommands, TitleNamesAndMainTextsOfTheSelectedTitlesAreCopied)
{
  Open(3);
  // Copy-tool settings left elsewhere do not change what is copied.
  F().rgCopyMemo->SetItemIndex(5);
  F().cbCopyWithTitle->SetChecked(false);
  F().rgCopyMemoRange->SetItemIndex(1);
  Select({0, 2});
  Clipboard()->SetAsText("before");
  F().N151->Click();
  const AnsiString copied = Clipboard()->AsText();
  std::size_t at = 0;
  for (int t : {0, 2}) {
    TPlayPackage p;
    ASSERT_TRUE(p.LoadFromFile(Title(t), false, 3));
    at = copied.find(p.GetHeaderValue("VolFileTitle"), at);
    ASSERT_NE(AnsiString::npos, at) << "title " << t << ":\n" << copied;
    for (int i = 0; i < p.Cards.Count(); ++i) {
      at = copied.find(p.Cards.Item(i).MainText + "\r\n", at);
      ASSERT_NE(AnsiString::npos, at) << "title " << t << " item " << i << ":\n" << copied;
    }
    at = copied.find("\r\n\r\n", at) + 2;
    ASSERT_NE(AnsiString::npos, at - 2) << copied;
  }
  // The last title's text ends with its line break, then the two of the blank line.
  EXPECT_EQ(AnsiString("\r\n\r\n\r\n"), copied.substr(at - 2)) << copied;
  EXPECT_TRUE(F().TitleFileName.empty());
  EXPECT_EQ(0, F().rgCopyMemo->ItemIndex());
  EXPECT_TRUE(F().cbCopyWithTitle->Checked());

  // Nothing selected: nothing copied.
  F().lvTitles->ClearSelection();
  Clipboard()->SetAsText("kept");
  F().N151->Click();
  EXPECT_EQ(AnsiString("kept"), Clipboard()->AsText());
}

// "すべて未読にする" asks, then takes every title of the list out of the recent titles.
TEST_F(TitleListCommands, MarkingAllUnreadEmptiesTheRecentTitlesOfTheList)
{
  Open(0);
  Open(1);
  F().SetCurrentTitleFile("");
  ASSERT_GE(F().RecentTitles->Count(), 2);
  F().lvTitles->ClearSelection();
  ModalResponder r;
  r.Expect("TMyMessageForm", [](FormDriver&) { return mrNo; });
  r.Expect("TMyMessageForm", [](FormDriver&) { return mrYes; });
  F().acClearTitleRecords->Execute();
  EXPECT_GE(F().RecentTitles->Count(), 2);
  F().acClearTitleRecords->Execute();
  EXPECT_EQ(0, F().RecentTitles->Count());
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_NE(AnsiString::npos, r.Messages()[1].find("履歴から削除し、タイトルを未読にします"));
}

// The list's own "open" entry opens the selected title; without a selection it is disabled.
TEST_F(TitleListCommands, TheListsOpenEntryOpensTheSelectedTitle)
{
  F().lvTitles->ClearSelection();
  EXPECT_FALSE(F().acOpenTitleFromLists->Enabled());
  Select({2});
  F().lvTitles->SetItemIndex(RowOf(Title(2)));
  ASSERT_TRUE(F().acOpenTitleFromLists->Enabled());
  F().acOpenTitleFromLists->Execute();
  EXPECT_TRUE(SameText(F().TitleFileName, Title(2))) << F().TitleFileName;
}

// Back on the title page, the sort in use is the checked one and the rows are in its order.
TEST_F(TitleListCommands, ShowingTheTitlePageMarksTheSortInUse)
{
  F().acSortSize->Execute();
  F().acSortReverse->Execute();
  TTabSheet* other = nullptr;
  for (int i = 0; i < F().pcControl->PageCount() && !other; ++i)
    if (F().pcControl->Pages(i) != F().tsTitleList)
      other = F().pcControl->Pages(i);
  ASSERT_NE(nullptr, other);
  F().pcControl->SetActivePage(F().tsTitleList);
  F().pcControl->SetActivePage(other);
  F().SetTitleSortType(1);
  F().pcControl->SetActivePage(F().tsTitleList);
  EXPECT_FALSE(F().acSortTitle->Checked());
  EXPECT_TRUE(F().acSortDate->Checked());
  EXPECT_FALSE(F().acSortSize->Checked());
  // Sorted by date, newest first (the reverse order stays).
  for (int i = 1; i < F().lvTitles->Items()->Count(); ++i)
    EXPECT_GE(F().lvTitles->Items()->Item(i - 1)->SubItems()->Strings(0),
              F().lvTitles->Items()->Item(i)->SubItems()->Strings(0));
}

// The help of the screen opens the page and topic a window pointed it at, the topic as the
// page's anchor.
TEST_F(TitleListCommands, TheScreensHelpOpensWhereAWindowPointedIt)
{
  std::vector<std::string> opened;
  TShellOpenHook previous = SetShellOpenHook([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  WriteHostBytes(HostPath(ExeDir() + "help\\operate.html"), "<html></html>");
  F().PointHelpAction("operate.html", "#_gatherwords");
  F().acHelpHtml->Execute();
  SetShellOpenHook(previous);
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(DocumentUrl(ExeDir() + "help\\operate.html", "_gatherwords"), opened[0]);
}

// What the main window changes in the text's look is shown again in the monitor.
TEST_F(TitleListCommands, CoverUpPullUpAndColoursRenderTheMonitorsTextAgain)
{
  const auto refreshes = [&]() {
    return std::count(monitor_.Calls.begin(), monitor_.Calls.end(), "RefreshMainText");
  };
  F().SetCoverUp(false);
  F().SetPullUp(false);
  monitor_.Calls.clear();
  F().SetCoverUp(true);
  EXPECT_EQ(1, refreshes());
  F().SetCoverUp(true);
  EXPECT_EQ(1, refreshes());
  F().SetPullUp(true);
  EXPECT_EQ(2, refreshes());
  const auto colours = refreshes();
  F().SetMonitorDisplayType(1);
  EXPECT_GT(refreshes(), colours);
}

}  // namespace title_play_test
