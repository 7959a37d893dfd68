// The real main window with the real item-filter dialog: the phrase filter finds the next match,
// and a transfer file made on the transfer page installs back.
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/text/StrFuncs.h"
#include "platform/fs/HostPath.h"
#include "platform/classes/IniFiles.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/transfer/trainer.h"
#include "platform/ui/ComCtrls.h"
#include "foundation/data/DataFile.h"

#include <QApplication>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The windows the program makes on demand, with the real item filter among them.
class RealFilterFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override
  {
    return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, Form1, dlgMonitor));
  }
};

class ItemFilterApp : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  RealFilterFactory windows;
  std::vector<AnsiString> titles;

  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
    titles = DemoDiscTitleFiles(ExeDir());
    TForm1::ResetGuidanceTicker();
    Form1 = new TForm1(nullptr);
    dlgMonitor = new TdlgMonitor(nullptr);
    dlgSaveCtrlState = new TdlgSaveCtrlState(nullptr);
    Form1->Monitor = dlgMonitor;
    Form1->Windows = &windows;
    dlgMonitor->MainWindow = Form1;
    Form1->AfterConstruction();
    Form1->FormActivate(Form1);
    Form1->mpGetCDDataExecute(nullptr);
    ASSERT_TRUE(Form1->DataState & dstDiscRead);
  }
  void TearDown() override
  {
    dlgSaveCtrlState->Free();
    dlgSaveCtrlState = nullptr;
    dlgMonitor->Free();
    dlgMonitor = nullptr;
    Form1->Free();
    Form1 = nullptr;
  }
  TForm1& F() { return *Form1; }
  // Opens the station title of the demo disc.
  void OpenStation()
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (F().lvTitles->Items()->Item(i)->Caption().find("駅で") != AnsiString::npos)
        F().lvTitles->SetItemIndex(i);
    ASSERT_TRUE(F().OpenSelectedTitles());
    ASSERT_TRUE(F().DataState & dstTitleOpen);
  }
};

TEST_F(ItemFilterApp, CtrlFSelectsTheNextMatchingPhrase)
{
  OpenStation();
  F().lvPhrases->SetItemIndex(0);
  ModalResponder r;
  r.Expect("TdgItemFilter", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), AnsiString("検索条件の設定"));
    f.SetText("cbIFWord1", "train");
    f.Click("btItemFilterOK");
    return mrNone;
  });
  F().acItemFilter->Execute();
  const int row = F().lvPhrases->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(Trim(F().Package->Cards.GetRangeText(row)), AnsiString("Which train goes to Kyoto?"));
  // The word is kept for the next search.
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ(ini.ReadString("フィルター検索", "A", ""), AnsiString("train"));
}

// Typed over the last word, as the user types: the old text selected, then key by key into the
// box's edit part.
void TypeOver(TComboBox& Box, const char* Text)
{
  Box.SetFocus();
  Box.SelectAll();
  for (const char* p = Text; *p; ++p)
    PostCharKey(&Box, *p);
  QApplication::processEvents();
}

// The word just typed is the word filtered for, also when the box opened with the last one.
TEST_F(ItemFilterApp, CtrlFFiltersForTheWordJustTyped)
{
  for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
    if (F().lvTitles->Items()->Item(i)->Caption().find("あいさつ") != AnsiString::npos)
      F().lvTitles->SetItemIndex(i);
  ASSERT_TRUE(F().OpenSelectedTitles());
  F().lvPhrases->SetItemIndex(0);
  auto filter = [&](const char* word, const char* shown) {
    ModalResponder r;
    r.Expect("TdgItemFilter", [&](FormDriver& f) {
      auto& box = f.Get<TComboBox>("cbIFWord1");
      EXPECT_EQ(AnsiString(shown), box.Text());
      TypeOver(box, word);
      EXPECT_EQ(AnsiString(word), box.Text());
      f.Select("rgSearchDirection", 2);
      f.Click("btItemFilterOK");
      EXPECT_EQ(AnsiString(word), box.Text());
      return mrNone;
    });
    r.ExpectResult("", mrCancel);  // play the hits? no
    F().acItemFilter->Execute();
    EXPECT_EQ(0, r.Pending());
  };
  filter("morning", "");
  EXPECT_EQ(AnsiString("1 個ヒットしました"), F().lbTelop->Caption());
  filter("you", "morning");
  EXPECT_EQ(AnsiString("4 個ヒットしました"), F().lbTelop->Caption());
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ(ini.ReadString("フィルター検索", "A", ""), AnsiString("you"));
  EXPECT_EQ(ini.ReadString("フィルター検索", "B", ""), AnsiString("morning"));
}

// Every phrase of the title plays in order as the hits of a search. In the pause after a phrase
// the user searches again, for a word no phrase holds, and closes the note that says so without
// its button (as the window's close box does). The play order is empty now: when the pause is
// over the play ends there, no fault escapes, and the controls show it stopped.
TEST_F(ItemFilterApp, ASearchInThePauseBetweenTwoHitsEndsThePlayWithoutAFault)
{
  OpenStation();
  const int phrases = F().Package->Cards.Count();
  ASSERT_GE(phrases, 3);
  F().lvPhrases->SetItemIndex(0);
  {
    ModalResponder r;
    r.Expect("TdgItemFilter", [](FormDriver& f) {
      f.SetText("cbIFWord1", "");
      f.Select("rgSearchDirection", 2);
      f.Click("btItemFilterOK");
      return mrNone;
    });
    r.ExpectResult("TMessageDlgRadioButtons", mrOk);  // 順に再生
    F().acItemFilter->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_EQ(phrases, F().lvForPlay->Items()->Count());
  ASSERT_EQ(TMPModes::mpPlaying, F().MainPlayer->Mode());

  ModalResponder r;
  r.Expect("TdgItemFilter", [](FormDriver& f) {
    f.SetText("cbIFWord1", "zzzz");
    f.Select("rgSearchDirection", 2);
    f.Click("btItemFilterOK");
    return mrNone;
  });
  r.ExpectResult("TMessageForm", mrCancel);  // 該当する項目はありません
  // Looked at every tenth of a second: the search runs once the play waits between phrases.
  bool searched = false;
  std::function<void()> look = [&] {
    if (F().IsWaiting() && F().lvForPlay->ItemIndex() >= 0) {
      searched = true;
      F().acItemFilter->Execute();
      return;
    }
    clock.Schedule(100, look);
  };
  clock.Schedule(100, look);
  EXPECT_NO_THROW(clock.Advance(60000));
  ASSERT_TRUE(searched);
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(AnsiString("0 個ヒットしました"), F().lbTelop->Caption());
  EXPECT_EQ(0, F().lvForPlay->Items()->Count());
  EXPECT_NE(TMPModes::mpPlaying, F().MainPlayer->Mode());
  EXPECT_EQ(0u, F().PlayControlState & pcsPlaying);
}

TEST_F(ItemFilterApp, ATransferFileFromTheTransferPageInstallsBack)
{
  F().lvTitles->SetItemIndex(-1);
  for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
    if (F().lvTitles->Items()->Item(i)->Caption().find("駅で") != AnsiString::npos)
      F().lvTitles->Items()->Item(i)->SetSelected(true);
  const AnsiString title = titles[1];
  TPlayPackage original;
  ASSERT_TRUE(original.LoadFromFile(title, false, 3));
  ModalResponder r;
  r.Expect("TdgItemFilter", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), AnsiString("転送用ファイルの作成"));
    f.SetText("edTrainerFile", "station");
    f.Click("btTrainer");
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    f.Click("Button7");
    return mrNone;
  });
  r.ExpectResult("", mrYes);
  r.ExpectResult("", mrNo);
  F().acTrainer->Execute();
  const AnsiString made = ExeDir() + "upload\\station.qvz";
  ASSERT_TRUE(FileExists(made));
  TTrainFiles entries;
  AnsiString folderName;
  ASSERT_TRUE(ReadTransferFile(made, entries, folderName));
  ASSERT_EQ(entries.Count(), 1);

  // The title goes away and comes back from the transfer file.
  ASSERT_TRUE(DeleteFile(title));
  ModalResponder install;
  install.Expect("", [](FormDriver&) { return mrOk; });
  F().InstallTransferFile(made);
  TPlayPackage back;
  ASSERT_TRUE(back.LoadFromFile(title, false, 3));
  EXPECT_EQ(back.GetHeaderValue("VolFileTitle"), original.GetHeaderValue("VolFileTitle"));
  ASSERT_EQ(back.Cards.Count(), original.Cards.Count());
  for (int i = 0; i < back.Cards.Count(); ++i)
    EXPECT_EQ(back.Cards.GetRangeText(i), original.Cards.GetRangeText(i));
}

TEST_F(ItemFilterApp, DroppedMediaAskTheNameAndShowInTheViewerWithTheirTrack)
{
  MakeToneWave(HostPath(ExeDir() + "media\\new.wav"), 1500);
  TStringList media;
  media.AddObject("\"media\\new.wav\"", reinterpret_cast<TObject*>(std::intptr_t{1500}));
  ModalResponder r2;
  r2.Expect("TdgItemFilter", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), AnsiString("メディアファイルを仮想ＣＤに組み込む"));
    // A name with an empty part is refused (the message below), then a good one is taken.
    f.SetText("edVCD", "mine//new");
    f.Click("btVcdApply");
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    f.SetText("edVCD", "mine/new");
    f.Click("btVcdApply");
    return mrNone;
  });
  r2.ExpectResult("", mrOk);
  r2.Expect("TdgItemFilter", [](FormDriver& f) {
    auto& d = dynamic_cast<TdgItemFilter&>(f.Form());
    EXPECT_EQ(f.Caption(), AnsiString("ＣＤビューアー"));
    EXPECT_EQ(AnsiString("mine"), d.tvCDRack->Selected()->Text());
    EXPECT_EQ(AnsiString("new"), d.lvVCDs->Selected()->Caption());
    EXPECT_EQ(1, d.lvWaveFiles->Items()->Count());
    EXPECT_EQ(AnsiString("1"), d.lvWaveFiles->Selected()->Caption());
    EXPECT_EQ(AnsiString("new"), d.lvWaveFiles->Selected()->SubItems()->Strings(1));
    return mrCancel;
  });
  F().RegisterDroppedMedia(&media);
  const AnsiString ini = ExeDir() + "vcd\\mine\\new\\vcd.ini";
  ASSERT_TRUE(FileExists(ini));
  std::unique_ptr<TDataFile> data(new TDataFile(ini));
  EXPECT_EQ(AnsiString("media\\new.wav"), data->ReadString("files", "1500", ""));
}

TEST_F(ItemFilterApp, TheViewerShowsTheOpenDiscAndOpensTheChosenOne)
{
  ModalResponder r;
  r.Expect("TdgItemFilter", [](FormDriver& f) {
    auto& d = dynamic_cast<TdgItemFilter&>(f.Form());
    EXPECT_EQ(f.Caption(), AnsiString("ＣＤビューアー"));
    EXPECT_EQ(AnsiString("OrvaSample"), d.lvVCDs->Selected()->Caption());
    EXPECT_GT(d.lvWaveFiles->Items()->Count(), 0);
    EXPECT_EQ(12, d.lvWaveFiles->Items()->Item(0)->ImageIndex());
    f.Click("ToolButton2");
    return mrNone;
  });
  F().acCDViewer->Execute();
  EXPECT_TRUE(F().DataState & dstDiscRead);
  EXPECT_EQ(AnsiString("OrvaSample"), F().DiscFolder);
}

TEST_F(ItemFilterApp, TheOpenDiscRenamedInTheViewerStaysOpenWithEveryTrackFound)
{
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    auto& d = dynamic_cast<TdgItemFilter&>(f.Form());
    d.SetActiveControl(d.lvVCDs);
    r.Expect("TInputQueryForm", [](FormDriver& q) {
      q.SetText("Edit", "Sample2");
      return mrOk;
    });
    d.acCDReNameExecute(nullptr);
    for (int i = 0; i < d.lvWaveFiles->Items()->Count(); ++i)
      EXPECT_EQ(12, d.lvWaveFiles->Items()->Item(i)->ImageIndex()) << i;
    f.Click("SpeedButton29");
    return mrNone;
  });
  F().acCDViewer->Execute();
  // Closed without opening another: the main window reads the open disc where it is now, and no
  // media file is missing (the search window would have come).
  EXPECT_TRUE(F().DataState & dstDiscRead);
  EXPECT_EQ(AnsiString("Sample2"), F().DiscFolder);
  ASSERT_EQ(4, F().CDTracks->Count());
  for (int n = 1; n <= 4; ++n) {
    const AnsiString media = F().TrackMediaFile(n);
    EXPECT_TRUE(FileExists(media)) << media;
    EXPECT_EQ(0u, media.find("vcd\\Sample2\\")) << media;
  }
}

TEST_F(ItemFilterApp, ARackReachedByTheKeysAfterANewRackListsItsDiscs)
{
  ModalResponder r;
  r.Expect("TdgItemFilter", [&](FormDriver& f) {
    auto& d = dynamic_cast<TdgItemFilter&>(f.Form());
    EXPECT_EQ(AnsiString("OrvaSample"), d.lvVCDs->Selected()->Caption());
    d.SetActiveControl(d.tvCDRack);
    r.Expect("TInputQueryForm", [](FormDriver& q) {
      q.SetText("Edit", "rack1");
      return mrOk;
    });
    const auto rack = [&d] {
      return d.tvCDRack->Selected() ? d.tvCDRack->Selected()->Text() : AnsiString();
    };
    d.acCreateCVRackExecute(nullptr);
    EXPECT_EQ(AnsiString("rack1"), rack());
    EXPECT_EQ(0, d.lvVCDs->Items()->Count());
    // Up from the new rack reaches the top of the tree, whose discs the list then shows.
    d.SetActiveControl(d.tvCDRack);
    PostArrowKey(d.tvCDRack, VK_UP);
    QApplication::processEvents();
    EXPECT_EQ(AnsiString("仮想ＣＤ"), rack());
    EXPECT_EQ(1, d.lvVCDs->Items()->Count());
    EXPECT_TRUE(d.lvVCDs->Selected() &&
                d.lvVCDs->Selected()->Caption() == AnsiString("OrvaSample"));
    EXPECT_GT(d.lvWaveFiles->Items()->Count(), 0);
    // Down again: the new rack, with no disc.
    PostArrowKey(d.tvCDRack, VK_DOWN);
    QApplication::processEvents();
    EXPECT_EQ(AnsiString("rack1"), rack());
    EXPECT_EQ(0, d.lvVCDs->Items()->Count());
    f.Click("SpeedButton29");
    return mrNone;
  });
  F().acCDViewer->Execute();
  EXPECT_TRUE(DirectoryExists(ExeDir() + "vcd\\rack1"));
}

}  // namespace
