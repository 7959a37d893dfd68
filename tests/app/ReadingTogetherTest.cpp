// The reading start with the real main window, monitor and dialogue window on the demo disc and
// the virtual clock: a paced measurement over the whole station title added to Taro's reading
// history, and a phrase reading whose break is marked through the monitor's own click handling
// and judged into the phrasing record.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/sys/Timer.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/ResultCards.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The program's own dialogue window for every kind it has.
class RealDialogues : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

class ReadingTogether : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  RealDialogues windows;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
    ASSERT_TRUE(CreateLearnerFolder("Taro"));
    // The station title: two pages of shared text.
    int row = -1;
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (F().lvTitles->Items()->Item(i)->Caption().find("駅で") != AnsiString::npos)
        row = i;
    ASSERT_GE(row, 0);
    F().lvTitles->SetItemIndex(row);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    F().acStop->Execute();
    clock.Advance(200);
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }
  AnsiString DiscFolder() const { return LearnerDiscFolder("Taro", Form1->DiscSerial); }
  // Answers the learner page with Taro, then runs Body on the reading window and closes it.
  void Run(ModalResponder& responder, const std::function<void(TfrmDiaologue&)>& Body)
  {
    responder.Expect("TfrmDiaologue", [](FormDriver& f) {
      auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
      d.SelectLearnerRow("Taro");
      return mrOk;
    });
    responder.Expect("TfrmDiaologue", [Body](FormDriver& f) {
      Body(dynamic_cast<TfrmDiaologue&>(f.Form()));
      return mrOk;
    });
  }
};

TEST_F(ReadingTogether, APacedMeasurementIsAddedToTheLearnersHistory)
{
  const AnsiString before = F().Package->Cards.Item(0).MainText;
  ModalResponder responder;
  int words = 0;
  Run(responder, [&](TfrmDiaologue& d) {
    ASSERT_EQ(d.ReadingEdit, M().MainEdit);
    EXPECT_EQ(M().MainEdit->Parent(), d.pnReadingText);
    ASSERT_EQ(d.cbReadingFrom->Items()->Count(), 2);
    EXPECT_TRUE(d.sbPINormal->Down());
    EXPECT_NE(M().MainEdit->Text().find("the bank."), std::string::npos);
    EXPECT_NE(M().MainEdit->Text().find("platform three."), std::string::npos);
    d.tbReadingStart->UserClick();
    EXPECT_EQ(F().CurrentVolume(), 0);
    EXPECT_TRUE(F().TakesPhraseBreaks() || Screen->ActiveForm() != &d);
    clock.Advance(3000);
    EXPECT_EQ(d.lbReadingTime->Caption(), "計測中 3 秒");
    words = CountWordRuns(M().MainEdit->Text());
    responder.ExpectResult("", mrYes);  // the result box: open the list
    d.tbReadingStop->UserClick();
    EXPECT_EQ(d.PageControl1->ActivePage(), d.tsReadList);
    EXPECT_EQ(d.lvReadList->Items()->Count(), 1);
  });
  F().SetUsingMode(umReading);
  F().StartReadingMode();
  EXPECT_EQ(responder.Pending(), 0);
  // The title is as it was, and the editor is home.
  EXPECT_EQ(F().Package->Cards.Item(0).MainText, before);
  EXPECT_EQ(M().MainEdit->Parent(), M().pnMainText);
  EXPECT_EQ(F().CurrentUsingMode(), umListen);
  TCompressIniFile file(DiscFolder() + "readlist.dat");
  TStringList sections;
  file.ReadSections(sections);
  ASSERT_EQ(sections.Count(), 1);
  const AnsiString s = sections.Strings(0);
  EXPECT_EQ(file.ReadString(s, "User", ""), "Taro");
  EXPECT_EQ(file.ReadString(s, "Words", ""), IntToStr(words));
  EXPECT_EQ(file.ReadString(s, "Time", ""), "3000");
  EXPECT_EQ(file.ReadString(s, "VolNum", ""), F().DiscSerial);
  EXPECT_EQ(file.ReadString(s, "Phrasing", "none"), "none");
}

// A measurement taken while the monitor shows full screen gives the monitor back as it was: its
// place and size, and the phrase it showed with its texts and picture.
TEST_F(ReadingTogether, TheMonitorIsGivenBackAsItWasAfterAMeasurement)
{
  ASSERT_TRUE(M().Visible());
  M().acWindMax->Execute();
  const TRect place = M().BoundsRect();
  const AnsiString main = M().MainText, sub = M().SubText, picture = M().PictureFile;
  const AnsiString counter = M().lbMonitor->Caption();
  ASSERT_NE(Trim(main), "");
  ModalResponder responder;
  Run(responder, [&](TfrmDiaologue& d) {
    d.tbReadingStart->UserClick();
    clock.Advance(3000);
    responder.ExpectResult("", mrYes);
    d.tbReadingStop->UserClick();
  });
  F().SetUsingMode(umReading);
  F().StartReadingMode();
  EXPECT_EQ(responder.Pending(), 0);
  clock.Advance(200);
  EXPECT_TRUE(M().Visible());
  EXPECT_EQ(M().BoundsRect(), place);
  EXPECT_EQ(M().MainText, main);
  EXPECT_EQ(M().SubText, sub);
  EXPECT_EQ(M().PictureFile, picture);
  EXPECT_EQ(M().lbMonitor->Caption(), counter);
  EXPECT_NE(M().MainEdit->Text().find(Trim(main).substr(0, 10)), std::string::npos);
}

// The learner's slow tempo, chosen on the monitor, outlives a reading closed at once: the monitor
// replays afterwards in the learner's play mode at that tempo, not once at the page's own.
// The monitor follows the player through a reading even while nothing plays. When the title's
// media is closed under it (its file gone, another title failing to load), the following stops
// instead of failing at every tick, and the measurement times the reading all the same.
TEST_F(ReadingTogether, TheMonitorStopsFollowingAPlayerWhoseMediaClosedAndTheMeasurementStillTimes)
{
  ModalResponder responder;
  int failures = 0;
  const auto kept = Application->OnException;
  Application->OnException = [&](TObject*, const std::exception&) { ++failures; };
  Run(responder, [&](TfrmDiaologue& d) {
    ASSERT_NE(F().Player()->DeviceID(), 0u);
    ASSERT_TRUE(M().tmMonitor->Enabled()) << "the reading follows the player from its opening";
    d.tbReadingStart->UserClick();
    F().Player()->Close();
    clock.Advance(3000);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(M().tmMonitor->Enabled());
    EXPECT_EQ(d.lbReadingTime->Caption(), "計測中 3 秒");
    d.tbReadingCancel->UserClick();
  });
  F().SetUsingMode(umReading);
  F().StartReadingMode();
  Application->OnException = kept;
  EXPECT_EQ(responder.Pending(), 0);
}

TEST_F(ReadingTogether, TheLearnersTempoOutlivesTheReadingAndTheNextReplay)
{
  M().sbPISlow->UserClick();
  F().acStop->Execute();
  clock.Advance(200);
  ASSERT_EQ(F().CurrentTempo(), 0);
  const int playMode = M().PlayMode();
  ASSERT_EQ(playMode, 1);
  ModalResponder responder;
  Run(responder, [&](TfrmDiaologue& d) { d.ToolButton47->UserClick(); });
  F().SetUsingMode(umReading);
  F().StartReadingMode();
  EXPECT_EQ(responder.Pending(), 0);
  EXPECT_EQ(F().CurrentTempo(), 0);
  EXPECT_EQ(M().PlayMode(), playMode);
  M().sbReplay->UserClick();
  clock.Advance(200);
  EXPECT_EQ(F().CurrentTempo(), 0);
  EXPECT_EQ(M().PlayMode(), playMode);
  F().acStop->Execute();
}

TEST_F(ReadingTogether, AMarkedBreakIsJudgedIntoThePhrasingRecord)
{
  const AnsiString title = F().TitleFileName;
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    dynamic_cast<TfrmDiaologue&>(f.Form()).SelectLearnerRow("Taro");
    return mrOk;
  });
  // The first activation explains the phrase reading before the page is in the user's hands.
  responder.ExpectResult("TMessageHttpForm", mrOk);
  auto body = [&](TfrmDiaologue& d) {
    d.tbReadingStart->UserClick();
    // The monitor takes breaks only from the window in front.
    d.Show();
    d.Activate();
    ASSERT_TRUE(F().TakesPhraseBreaks());
    const AnsiString text = M().MainEdit->Text();
    const int blank = static_cast<int>(text.find("Go straight")) + 2;
    // A little inside the blank between "Go" and "straight".
    TPoint at = M().MainEdit->PosFromChar(blank);
    at.x += 2;
    at.y += 2;
    M().MainEditMouseMove(M().MainEdit, TShiftState(), at.x, at.y);
    M().MainEditMouseDown(M().MainEdit, mbLeft, TShiftState(), at.x, at.y);
    ASSERT_NE(M().MainEdit->Text().find("Go / straight"), std::string::npos);
    clock.Advance(1000);
    responder.ExpectResult("", mrNo);
    d.tbReadingStop->UserClick();
    // Only the wrong mark was judged: the phrase starts all follow a sentence's end.
    EXPECT_EQ(d.BreaksWrong, 1);
    EXPECT_EQ(d.BreaksCorrect + d.BreaksMissed, 0);
    EXPECT_EQ(d.PhrasingMatch, 0);
    EXPECT_NE(d.lbReadingTime->Caption().find("句切り一致度 0 ％"), std::string::npos);
  };
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    body(dynamic_cast<TfrmDiaologue&>(f.Form()));
    return mrOk;
  });
  F().SetUsingMode(umPhrasedReading);
  F().StartReadingMode();
  TPlayPackage record;
  const AnsiString file = DiscFolder() + ChangeFileExt(ExtractFileName(title), ".qvpr");
  ASSERT_TRUE(FileExists(file));
  TCompressStringList lines;
  lines.LoadFromFile(file);
  EXPECT_EQ(lines.Values("Parent"), title);
  // The history's readers take the full path as it stands.
  TResultCardItem item;
  ASSERT_TRUE(item.LoadFromFile(file));
  EXPECT_EQ(item.ParentPath(F().GetPlayerPath()), title);
  EXPECT_EQ(item.UsingMode, umPhrasedReading);
  ASSERT_TRUE(record.LoadFromFile(file, false, 0));
  const AnsiString tags = record.Cards.Item(1).DataText;
  EXPECT_EQ(GetCommaTextValue(tags, "PRR"), "E");
  EXPECT_EQ(GetCommaTextValue(tags, "DRS"), "0");
  EXPECT_EQ(GetCommaTextValue(tags, "DCT"), "1");
  EXPECT_EQ(GetCommaTextValue(tags, "MEM"), "straight");
  EXPECT_EQ(GetCommaTextValue(record.Cards.Item(0).DataText, "PRR"), "");
  TCompressIniFile list(DiscFolder() + "readlist.dat");
  TStringList sections;
  list.ReadSections(sections);
  ASSERT_EQ(sections.Count(), 1);
  EXPECT_EQ(list.ReadString(sections.Strings(0), "Phrasing", ""), "0");
}

// A reading whose learner page was cancelled leaves the reading on; the monitor's つぎ on the
// track list then plays the next track and opens that track's title. The reading ends for it, and
// its end must not read the title it started from back under the new title's name: the window
// names the title whose phrases it holds, as its file holds them, so no save puts one title into
// another's file.
TEST_F(ReadingTogether, TheNextTracksTitleEndsACancelledReadingWithItsOwnPhrases)
{
  const AnsiString station = F().TitleFileName;
  F().acCDTrackBtn->Execute();
  ASSERT_EQ(F().PlaySource, 1);
  ModalResponder responder;
  responder.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    std::vector<TMenuItem*> stack{menu.Items()};
    while (!stack.empty()) {
      TMenuItem* parent = stack.back();
      stack.pop_back();
      for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (item->Count() == 0 && item->Caption() == "リーディング(&R)")
          return item;
        stack.push_back(item);
      }
    }
    return nullptr;
  });
  responder.ExpectClick("TfrmDiaologue", "btSelDicUserCancel");
  M().sbMenu->Click();
  EXPECT_EQ(responder.Pending(), 0);
  ASSERT_EQ(F().CurrentUsingMode(), umReading) << "the reading is no longer left on";

  // The track list stands on its first track and the second is the station's own: つぎ goes on
  // until a track of another title plays.
  for (int i = 0; i < 4 && SameFileName(F().TitleFileName, station); ++i) {
    M().sbPlayForward->Click();
    clock.Advance(300);
  }
  const AnsiString named = F().TitleFileName;
  ASSERT_FALSE(named.empty());
  ASSERT_FALSE(SameFileName(named, station)) << "the next track's title was not opened";
  EXPECT_FALSE(F().IsTitleModified());
  TPlayPackage onDisk;
  ASSERT_TRUE(onDisk.LoadFromFile(named, false, 3));
  ASSERT_EQ(F().Package->Cards.Count(), onDisk.Cards.Count()) << named;
  for (int i = 0; i < onDisk.Cards.Count(); ++i)
    EXPECT_EQ(F().Package->Cards.Item(i).MainText, onDisk.Cards.Item(i).MainText)
        << named << " phrase " << i;
}

}  // namespace

namespace {

// An audio CD in drive D: of one 30-second track, and a title of it timed in CD frames.
class ReadingAudioCd : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  TVirtualClock clock;
  SimMediaScope sim;
  RealDialogues windows;

  void SetUp() override
  {
    const std::string folder = drives.AddCdrom('D', "Audio CD", 0x1234);
    MakeToneWave(folder + "/01.wav", 30000);
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
    ASSERT_TRUE(CreateLearnerFolder("Taro"));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
};

// The reading page's pace of a title timed in CD frames, on the disc read as the user selects its
// drive: two phrases of 10 seconds and 10 words each read at the normal pace take 20 s of speech,
// 500 ms between them and 400 ms after the sentence's end: 20 words in 20,900 ms, 57 wpm.
TEST_F(ReadingAudioCd, ThePaceOfATitleTimedInCdFramesCountsItsFramesAsTime)
{
  int entry = -1;
  for (int i = 0; i < F().cbCDDrives->Items()->Count(); ++i)
    if (F().cbCDDrives->Items()->Strings(i) == "D：--Audio CD--")
      entry = i;
  ASSERT_GE(entry, 0);
  {
    ModalResponder r;
    F().cbCDDrives->SelectByUser(entry);
  }
  ASSERT_EQ('D', F().CurrentDrive);
  ASSERT_NE(0u, F().MainPlayer->DeviceID());
  // The disc is read: the player counts by track, as the titles of the disc do.
  EXPECT_EQ(mtfTMSF, F().PlayerTimeFormat());

  auto tmsf = [](int seconds) { return 1 | (seconds / 60) << 8 | (seconds % 60) << 16; };
  TPlayPackage p;
  p.TimeFormat = mtfTMSF;
  p.SetHeaderValue("VolFileTitle", "CD");
  p.SetHeaderValue("VolSerialNum", F().DiscSerial);
  const char* text = "one two three four five six seven eight nine ten "
                     "one two three four five six seven eight nine ten.";
  for (int i = 0; i < 2; ++i)
    p.Cards.Add(text, "", i == 0 ? "SST=0,SLG=48" : "SST=49,SLG=49", "", tmsf(10 * i),
                tmsf(10 * i + 10), mtfTMSF, mtAudioCD, "", 0);
  const AnsiString title = ExeDir() + "cd.qvc";
  ASSERT_TRUE(p.SaveToFile(title, "Orva", "Orva", ""));
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(title));
  }

  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    dynamic_cast<TfrmDiaologue&>(f.Form()).SelectLearnerRow("Taro");
    return mrOk;
  });
  AnsiString pace;
  bool normal = false;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& d = dynamic_cast<TfrmDiaologue&>(f.Form());
    normal = d.sbPINormal->Down();
    pace = d.lbReading->Caption();
    return mrOk;
  });
  F().SetUsingMode(umReading);
  F().StartReadingMode();
  EXPECT_EQ(responder.Pending(), 0);
  EXPECT_TRUE(normal);
  EXPECT_EQ("単語 20 個, 時間 20 秒, 57 wpm", pace);
}

}  // namespace
