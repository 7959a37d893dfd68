// Each window a learner opens again and again in one life of the program, opened twice by its own
// road with the title played between, every other window real as the program makes them: the
// second showing starts as the first did, and what the learner set in the main window and the
// monitor (repeat count, tempo, volume, the monitor's place) is as the learner left it after each.
#include "RealWindows.h"

#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/controls/PlayU2.h"
#include "launcher/ContentsTable.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/PSearchU.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "platform/text/Cp932.h"
#include "titledata/media/WavePanel.h"
#include "titledata/program/PlayFFolders.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the learner set in the main window and the monitor.
struct TLearnersSettings {
  int RepeatCount = 0, RepeatChoice = 0, Tempo = 0, Volume = 0, MonitorPlacement = 0;
  int MonitorBounds[4] = {0, 0, 0, 0};

  std::string Text() const
  {
    return "repeat " + std::to_string(RepeatCount) + " (choice " + std::to_string(RepeatChoice) +
           "), tempo " + std::to_string(Tempo) + ", volume " + std::to_string(Volume) +
           ", monitor placement " + std::to_string(MonitorPlacement) + " at " +
           std::to_string(MonitorBounds[0]) + "," + std::to_string(MonitorBounds[1]) + "-" +
           std::to_string(MonitorBounds[2]) + "," + std::to_string(MonitorBounds[3]);
  }
};

TLearnersSettings SettingsNow()
{
  TLearnersSettings s;
  s.RepeatCount = Form1->RepeatCount;
  s.RepeatChoice = Form1->cbContCnt->ItemIndex();
  s.Tempo = Form1->Tempo;
  s.Volume = Form1->tbVolume->Position();
  s.MonitorPlacement = Form1->MonitorPlacement;
  for (int i = 0; i < 4; ++i)
    s.MonitorBounds[i] = Form1->MonitorBounds[i];
  return s;
}

// What a window shows as it comes up: each named control shown, with its place, caption and
// whether it takes input.
std::vector<std::string> ShownState(TCustomForm& Form)
{
  std::vector<std::string> shown;
  for (int i = 0; i < Form.ComponentCount(); ++i) {
    auto* c = dynamic_cast<TControl*>(Form.Components(i));
    if (!c || c->Name().empty() || !c->Widget() || !c->Widget()->isVisible())
      continue;
    shown.push_back(ToUtf8(c->Name()) + " " + std::to_string(c->Left()) + "," +
                    std::to_string(c->Top()) + " " + std::to_string(c->Width()) + "x" +
                    std::to_string(c->Height()) + (c->Enabled() ? "" : " disabled") + " \"" +
                    ToUtf8(c->Caption()) + "\"");
  }
  return shown;
}

class UsedTwice;

// One window used twice: the boxes the road shows before it (queued first), the road that opens
// it, what the learner does in it (queuing the boxes that follow), and how it is closed.
struct TWindowUse {
  const char* Name;
  const char* FormClass;
  std::function<void(ModalResponder&)> Before;
  std::function<void(UsedTwice&)> Road;
  std::function<void(UsedTwice&, FormDriver&, ModalResponder&)> Work;
  std::function<int(FormDriver&)> Close;
  // The window keeps what it showed last for its next showing (the search window its last
  // result): the second use starts as the first ended.
  bool KeepsItsLastState = false;
};

// A failing row is named by its window.
void PrintTo(const TWindowUse& Use, std::ostream* Out)
{
  *Out << Use.Name;
}

class UsedTwice : public ::testing::TestWithParam<TWindowUse> {
public:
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

  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // The first title of the list played as the learner plays it: the monitor follows.
  void PlayTitle()
  {
    F().lvTitles->SetItemIndex(0);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    for (int t = 0; t < 2000 && !M().Visible(); t += 10)
      clock.Advance(10);
    ASSERT_TRUE(M().Visible());
    clock.Advance(300);
  }
  void CloseTheMonitor()
  {
    M().acClose->Execute();
    clock.Advance(100);
    ASSERT_FALSE(M().Visible());
  }
};

TEST_P(UsedTwice, TheSecondUseStartsAsTheFirstAndTheLearnersSettingsStay)
{
  const TWindowUse& use = GetParam();
  // The learner plays the title, puts the monitor in the upper half of the screen, asks for each
  // phrase three times, slowly, a little softer.
  ASSERT_NO_FATAL_FAILURE(PlayTitle());
  M().acWindUpperHalf->Execute();
  F().cbContCnt->SelectByUser(2);
  M().sbPISlow->Click();
  F().acVolDown->Execute();
  clock.Advance(300);
  ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
  const TLearnersSettings set = SettingsNow();
  ASSERT_EQ(0, set.Tempo);
  ASSERT_NE(1, set.RepeatCount);

  std::vector<std::vector<std::string>> starts, ends;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first use" : "second use");
    ModalResponder responder;
    bool shown = false;
    if (use.Before)
      use.Before(responder);
    responder.Expect(use.FormClass, [&](FormDriver& d) {
      shown = true;
      starts.push_back(ShownState(d.Form()));
      if (use.Work)
        use.Work(*this, d, responder);
      ends.push_back(ShownState(d.Form()));
      return use.Close(d);
    });
    use.Road(*this);
    Application->ProcessMessages();
    clock.Advance(200);
    EXPECT_TRUE(shown);
    EXPECT_EQ(0, responder.Pending());
    EXPECT_EQ(set.Text(), SettingsNow().Text());

    // Something else between: the title played again.
    ASSERT_NO_FATAL_FAILURE(PlayTitle());
    ASSERT_NO_FATAL_FAILURE(CloseTheMonitor());
    EXPECT_EQ(set.Text(), SettingsNow().Text());
  }
  ASSERT_EQ(2u, starts.size());
  EXPECT_EQ(use.KeepsItsLastState ? ends[0] : starts[0], starts[1]);
}

}  // namespace

namespace {

std::function<int(FormDriver&)> CloseWith(int Result)
{
  return [Result](FormDriver&) { return Result; };
}
std::function<int(FormDriver&)> CloseBy(const char* Button)
{
  return [Button](FormDriver& d) {
    d.Click(Button);
    return int(mrNone);
  };
}

const TWindowUse kWindows[] = {
    {"VoiceTraining", "TfrmDiaologue", nullptr,
     [](UsedTwice& t) { t.F().acVoiceTraining->Execute(); },
     [](UsedTwice& t, FormDriver& d, ModalResponder&) {
       static_cast<TfrmDiaologue&>(d.Form()).SelWavePlayer->PlaySelection();
       t.clock.Advance(500);
     },
     CloseWith(mrCancel)},
    {"SelectionPlay", "TfrmDiaologue", nullptr,
     [](UsedTwice& t) {
       ASSERT_NO_FATAL_FAILURE(t.PlayTitle());
       t.M().acStop->Execute();
       t.clock.Advance(100);
       t.M().MainEdit->SetSelStart(0);
       t.M().MainEdit->SetSelLength(5);
       t.M().acSelectVoice->Execute();
       ASSERT_NO_FATAL_FAILURE(t.CloseTheMonitor());
     },
     [](UsedTwice& t, FormDriver& d, ModalResponder&) {
       d.Click("sbSelPlay");
       t.clock.Advance(500);
     },
     CloseWith(mrCancel)},
    {"Reading", "TfrmDiaologue",
     [](ModalResponder& r) {
       // The learner page comes first: Taro goes on.
       r.Expect("TfrmDiaologue", [](FormDriver& d) {
         TListView& users = d.Get<TListView>("lvSelDicUser");
         for (int i = 0; i < users.Items()->Count(); ++i)
           if (users.Items()->Item(i)->Caption() == "Taro")
             users.SetSelected(users.Items()->Item(i));
         EXPECT_TRUE(users.Selected());
         d.Click("btSelDicUser");
         return int(mrNone);
       });
     },
     [](UsedTwice& t) { t.F().acReading->Execute(); },
     [](UsedTwice& t, FormDriver&, ModalResponder&) { t.clock.Advance(500); }, CloseWith(mrCancel)},
    {"SearchWindow", "TFrmSearch", nullptr, [](UsedTwice& t) { t.F().acGrepSearchB->Execute(); },
     [](UsedTwice&, FormDriver& d, ModalResponder&) {
       d.SetText("cbIFWord1", "you");
       d.Click("btStart");
     },
     CloseWith(mrCancel), true},
    {"CDViewer", "TdgItemFilter", nullptr, [](UsedTwice& t) { t.F().acCDViewer->Execute(); },
     [](UsedTwice& t, FormDriver& d, ModalResponder&) {
       auto& viewer = static_cast<TdgItemFilter&>(d.Form());
       ASSERT_GT(viewer.lvWaveFiles->Items()->Count(), 1);
       viewer.lvWaveFiles->ClearSelection();
       viewer.lvWaveFiles->Items()->Item(1)->SetSelected(true);
       viewer.lvWaveFilesDblClick(viewer.lvWaveFiles);
       t.clock.Advance(500);
     },
     CloseBy("SpeedButton29")},
    {"Launcher", "TfrmContentsTable", nullptr,
     [](UsedTwice& t) {
       PostMessage(&t.F(), t.F().ShowContentsTableMsg, 0, 0);
       Application->ProcessMessages();
     },
     nullptr, CloseBy("tbPlayer")},
};

INSTANTIATE_TEST_SUITE_P(Windows, UsedTwice, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TWindowUse>& i) {
                           return std::string(i.param.Name);
                         });

}  // namespace
