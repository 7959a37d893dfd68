// The whole program walked by random real input from a few fixed seeds, with what must always hold
// looked at after every step (walk/Walker.h). A broken promise is reported with the seed, the steps
// and the steps cut down to a short list that still breaks it in a fresh life.
#include "ProgramOnDesktop.h"
#include "RealDesktop.h"
#include "WalkPromises.h"
#include "support/TestWorld.h"
#include "walk/Walker.h"
#include "walk/WalkerParts.h"

#include "DemoDisc.h"
#include "foundation/controls/Floater.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/data/Compress.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "launcher/DicUser.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/PSearchU.h"
#include "seams/PlayModes.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& steps)
{
  std::string text;
  for (size_t i = 0; i < steps.size(); ++i)
    text += "  " + std::to_string(i + 1) + ": " + steps[i] + "\n";
  return text;
}

// A walk's log that notes, before each of the steps named (counted from 1) and once the step's
// window is in front, what the walker could do there.
std::function<void(const std::string&)> NoteChoicesBefore(const std::vector<std::string>& replay,
                                                          const std::vector<size_t>& steps,
                                                          std::map<size_t, std::vector<std::string>>& seen)
{
  return [&replay, steps, &seen](const std::string& note) {
    for (const size_t step : steps) {
      const std::string line = replay[step - 1];
      const std::string window = line.substr(0, line.find(" | ") + 3);
      if (note.rfind(std::to_string(step) + ": ", 0) == 0)
        XUser::WaitFor(
            [&] {
              seen[step] = walk::ChoicesInFront();
              return !seen[step].empty() && seen[step].front().rfind(window, 0) == 0;
            },
            20000);
    }
  };
}

// A walk that replays the first disc chosen with no learner named, which leaves the launcher in
// front, and then the steps given.
walk::Options ReplayFromTheLauncher(const std::vector<std::string>& then)
{
  walk::Options options;
  options.replay = {
      "TMessageDlgTreeNodes | click | btOK",
      "TInputQueryForm | click | Cancel",
  };
  options.replay.insert(options.replay.end(), then.begin(), then.end());
  return options;
}

// A walk that replays, from the launcher, a learner registered and a title opened in the monitor,
// and then the steps given.
walk::Options ReplayFromTheMonitor(const std::vector<std::string>& then)
{
  std::vector<std::string> steps = {
      "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#1",
      "TMyMessageForm | click | OK",
      "TfrmContentsTable | click | cbMenu/tbMenu/tbUseList",
      u8"popup | menu | 新規登録 New Comer",
      "TInputQueryForm | click | OK",
      "TInputQueryForm | submit | Edit | 21",
      "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#15",
      "TfrmContentsTable | click | cbWindow/tbWindow/TToolButton#1",
      "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#0",
  };
  steps.insert(steps.end(), then.begin(), then.end());
  return ReplayFromTheLauncher(steps);
}

struct Seed {
  unsigned seed;
  int steps;
};

class WalkFixedSeeds : public ::testing::TestWithParam<Seed> {};

TEST_P(WalkFixedSeeds, KeepsEveryPromise)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options;
  options.seed = GetParam().seed;
  options.steps = GetParam().steps;
  options.seededRoot = true;
  const walk::Result result = walk::Walk(options);
  std::cout << "seed " << options.seed << ": " << walk::Summary(result) << "\n" << walk::Table(result);
  // The walk leaves the windows it starts in, and what it chooses in a pop-up menu counts as a
  // command of the window whose menu it is.
  std::set<std::string> beyondStart;
  for (const auto& [cls, n] : result.windows)
    if (cls != "TfrmContentsTable" && cls != "TForm1")
      beyondStart.insert(cls);
  EXPECT_FALSE(beyondStart.empty()) << walk::Table(result);
  bool menuOfAWindow = false;
  for (const std::string& c : result.commands)
    menuOfAWindow = menuOfAWindow || (c.rfind("T", 0) == 0 && c.find(" | popup | menu | ") != std::string::npos);
  EXPECT_TRUE(menuOfAWindow) << walk::Table(result);
  if (result.broken.empty())
    return;
  const walk::Broken first = result.broken.front();
  // Cut down by replay, each try in a fresh life and a fresh root.
  const std::vector<std::string> kept = walk::Shrink(
      result.steps,
      [&](const std::vector<std::string>& steps) {
        walk::Options replay;
        replay.seed = options.seed;
        replay.seededRoot = true;
        replay.replay = steps;
        const walk::Result again = walk::Walk(replay);
        return !again.broken.empty() && again.broken.front().promise == first.promise;
      },
      6);
  ADD_FAILURE() << "seed " << options.seed << ": promise " << first.promise << " broken after step " << first.step
                << ": " << first.what << "\nsteps:\n"
                << Lines(result.steps) << "cut down to:\n"
                << Lines(kept);
}

// Each a few hundred steps: the windows the menus open, a box answered at random, the program
// ended and started again.
INSTANTIATE_TEST_SUITE_P(Seeds, WalkFixedSeeds, ::testing::Values(Seed{3, 150}, Seed{5, 150}),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                           return "seed" + std::to_string(info.param.seed);
                         });

// A window that closes a moment after its close button, or after a key that closes it, is gone
// before the walk takes its next step, so that the step's click is not aimed at it while it goes
// and does not land on the desktop (where it would leave no window of the program active).
TEST(WalkSettles, AWindowClosingInItsOwnTimeIsGoneBeforeTheNextStep)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  // The first disc chosen, a learner registered, a title opened in the monitor, its play stopped,
  // then the monitor closed (it closes after a short wait) and the row of its phrase grid or its
  // title bar double-clicked at once.
  const struct {
    std::vector<std::string> last;
  } roads[] = {
      {{"TdlgMonitor | click | pnBase/pnTitleBar/sbClose", "TdlgMonitor | dbl | pnBase/pnTitleBar/lbTitleBar"}},
      {{"TdlgMonitor | key | F12", "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbStop",
        "TdlgMonitor | key | equal", "TdlgMonitor | dbl | pnBase/pnMonitor/pcTopMonitor/tsGlidLists/StringGrid1 | 2"}},
  };
  for (const auto& road : roads) {
    walk::Options options =
        ReplayFromTheMonitor({"TdlgMonitor | click | pnBase/pnTitleBar/imTitleBarLeft"});
    options.replay.insert(options.replay.end(), road.last.begin(), road.last.end());
    const size_t close = options.replay.size() - 2;
    SCOPED_TRACE(options.replay[close]);
    // Which steps begin with the monitor shown: the walk notes each step just before it does it.
    std::map<std::string, bool> monitorBefore;
    options.log = [&](const std::string& note) {
      for (const size_t step : {close, close + 1})
        if (note.rfind(std::to_string(step + 1) + ": ", 0) == 0) {
          bool shown = false;
          for (const walk::Shown& s : walk::ShownWindows())
            shown = shown || s.cls == "TdlgMonitor";
          monitorBefore[options.replay[step]] = shown;
        }
    };
    const walk::Result result = walk::Walk(options);
    ASSERT_TRUE(monitorBefore[options.replay[close]]) << "the monitor did not open\n" << walk::Table(result);
    EXPECT_FALSE(monitorBefore[options.replay[close + 1]]) << "the monitor was still closing at the next step";
    EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
  }
}

// A key step names the window it is for: a replayed box that does not come this time (or one gone
// before its key) is not there to take it, and the key is not pressed into the window in front,
// where the monitor's "k" sets the tempo under the name of a box's key. The monitor's own "k",
// named for it, still sets it.
TEST(WalkSettles, AKeyForAWindowNotInFrontIsNotPressed)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options = ReplayFromTheMonitor({
      "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbStop",
      "TMessageForm | key | k",
      "TdlgMonitor | click | pnBase/pnTitleBar/imTitleBarLeft",
      "TdlgMonitor | key | k",
      "TdlgMonitor | click | pnBase/pnTitleBar/imTitleBarLeft",
  });
  const size_t n = options.replay.size();
  // The tempo as each of the steps after a key begins.
  std::map<size_t, int> tempoAt;
  options.log = [&](const std::string& note) {
    for (const size_t step : {n - 4, n - 2, n})
      if (note.rfind(std::to_string(step) + ": ", 0) == 0)
        OnProgram([&] { tempoAt[step] = Form1->Tempo; }, 20000);
  };
  const walk::Result result = walk::Walk(options);
  ASSERT_EQ(3u, tempoAt.size()) << (result.broken.empty() ? "" : result.broken.front().what) << "\n"
                                 << walk::Table(result);
  EXPECT_NE(5, tempoAt[n - 4]) << "the tempo was the monitor's k's before the keys";
  EXPECT_EQ(tempoAt[n - 4], tempoAt[n - 2]) << "the box's key went to the monitor";
  EXPECT_EQ(5, tempoAt[n]) << "the monitor's own k did not set its tempo";
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
}

// The window manager moves a window in its own time after the program asks (a busy machine
// stretches that to seconds), while the program already draws it at the new place: the walk aims
// at a control once its window is where the program drew it. Aimed at once, the click finds the
// desktop under the drawn place and is lost, or, should the window move between the look and the
// press, lands on the desktop and leaves no window of the program active.
TEST(WalkSettles, AClickAfterTheMonitorMovesWaitsForTheWindowManager)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  const pid_t manager = TheDesktop()->WindowManager();
  ASSERT_GT(manager, 0);
  walk::Options options = ReplayFromTheMonitor({
      "TdlgMonitor | click | pnBase/pnTitleBar/sbShowOption",
      u8"popup | menu | 窓：上半分",
      "TdlgMonitor | click | pnBase/pnTitleBar/sbShowOption",
      u8"popup | menu | 窓：下半分",
      "TdlgMonitor | click | pnBase/pnTitleBar/sbShowOption",
      "popup | key | Escape",
  });
  const size_t n = options.replay.size();
  // The window manager is held from the lower half's menu entry on, and let go a while after the
  // click on the moved monitor begins; before the last step the click's menu is looked for.
  std::thread release;
  bool held = false;
  bool menuOpen = false;
  options.log = [&](const std::string& note) {
    if (note.rfind(std::to_string(n - 2) + ": ", 0) == 0 && !held) {
      held = true;
      ::kill(manager, SIGSTOP);
    } else if (note.rfind(std::to_string(n - 1) + ": ", 0) == 0 && held && !release.joinable()) {
      release = std::thread([manager] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(manager, SIGCONT);
      });
    } else if (note.rfind(std::to_string(n) + ": ", 0) == 0) {
      OnProgram([&] { menuOpen = QApplication::activePopupWidget() != nullptr; }, 20000);
    }
  };
  const walk::Result result = walk::Walk(options);
  if (release.joinable())
    release.join();
  ::kill(manager, SIGCONT);
  ASSERT_TRUE(held) << "the walk did not reach the lower half's menu entry\n" << walk::Table(result);
  EXPECT_TRUE(menuOpen) << "the click on the moved monitor did not open its menu";
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
}

// A key whose handler lets messages run half-way (as the monitor's title switch does while it
// reads the new title) and sets the tempo only after: the walk looks once the handler is over, so
// the change counts as the key's and not as the next step's, a click that sets nothing.
TEST(WalkSettles, AKeysHandlerThatLetsMessagesRunIsOverBeforeTheLook)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options = ReplayFromTheMonitor({
      "TdlgMonitor | click | pnBase/pnTitleBar/imTitleBarLeft",
      "TdlgMonitor | key | Control_L+F1",
  });
  // Clicks that set nothing, until well after the handler is over.
  const size_t key = options.replay.size();
  options.replay.insert(options.replay.end(), 8, "TdlgMonitor | click | pnBase/pnTitleBar/imTitleBarLeft");
  auto ran = std::make_shared<std::atomic<bool>>(false);
  const std::string keyStep = std::to_string(key) + ": ";
  options.log = [&](const std::string& note) {
    if (note.rfind(keyStep, 0) == 0)
      OnProgram([ran] {
        dlgMonitor->acLoadRefile->OnExecute = [ran](TObject*) {
          const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
          while (std::chrono::steady_clock::now() < end)
            Application->ProcessMessages();
          Form1->SetTempo(Form1->Tempo == 2 ? 0 : 2);
          *ran = true;
        };
      }, 20000);
  };
  const walk::Result result = walk::Walk(options);
  ASSERT_TRUE(*ran) << "the key did not reach the program\n" << walk::Table(result);
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
}

// A reading started in the main window over a title chosen in the launcher: the learner box's
// closing activates the main window, whose ask for the launcher must not bring it up before the
// reading page. Shown there, its flash cards ran with the reading half begun, and the page then
// joined the title's phrases in plain listening: the title differed from its file, unmarked.
TEST(WalkKeepsWork, AReadingStartedOverALauncherChoiceShowsItsPageFirst)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options;
  options.replay = {
      "TMessageDlgTreeNodes | click | btOK",
      "TInputQueryForm | submit | Edit | 9",
      "TfrmContentsTable | click | cbWindow/tbWindow/tbPlayer",
      "TForm1 | click | pnMainCD/sbSelectDisk",
      "popup | menu | OrvaShopDemo",
      "TFrmSearchFiles | click | Panel2/btCancel",
      "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#3",
      "TForm1 | click | cbTitle/sbMenus",
      u8"popup | menu | リーディング(&R)",
      u8"popup | menu | フレーズリーディング(&P)",
      "TfrmDiaologue | click | PageControl1/tsSelDicUser/btSelDicUser",
      "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#7",
      "TfrmContentsTable | click | cbPlayingMode/tbPlayingMode/TToolButton#0",
  };
  const walk::Result result = walk::Walk(options);
  ASSERT_EQ(options.replay.size(), result.steps.size()) << walk::Table(result);
  ASSERT_GE(result.windows.count("TfrmDiaologue"), 1u) << "the reading was not reached\n" << walk::Table(result);
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what
                                     << "\n" << walk::Table(result);
}

// A walk ends from whatever state its last step left: a box the launcher's button opened (its
// answer leaves the launcher up, modal in its turn), a pop-up menu left open, the poster board
// opened over an exercise with the title's cards on it (its close asks whether to drop them). The
// user leaves the program as a user does, and the walk returns with every step done.
TEST(WalkEnds, FromWhateverItsLastStepLeftOpen)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  const std::vector<std::string> start = {
      "TMessageDlgTreeNodes | click | btOK",
      "TInputQueryForm | click | Cancel",
  };
  // A learner named at the start: the launcher's exercise opens the monitor on the title.
  const std::vector<std::string> learner = {
      "TMessageDlgTreeNodes | click | btOK",
      "TInputQueryForm | submit | Edit | 24",
  };
  struct Case {
    const std::vector<std::string>& first;
    std::vector<std::string> last;
    std::string opened;  // the window the last steps must have shown, or ""
  };
  const std::vector<Case> cases = {
      {start,
       {"TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#4",
        "TdgItemFilter | click | PageControl1/tsDicProperties/btDicStart"},
       ""},
      {start, {"TfrmContentsTable | click | cbMenu/tbMenu/tbUseList"}, ""},
      {learner,
       {"TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#9",
        "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbStop",
        "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbMenu", u8"popup | menu | ポスター(&P)"},
       "TfrmDiaologue"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string>& last = c.last;
    walk::Options options;
    options.replay = c.first;
    options.replay.insert(options.replay.end(), last.begin(), last.end());
    SCOPED_TRACE(last.back());
    // A walk that never ends fails here instead of holding the suite.
    std::mutex m;
    std::condition_variable cv;
    bool ended = false;
    std::thread watch([&] {
      std::unique_lock<std::mutex> lock(m);
      if (!cv.wait_for(lock, std::chrono::minutes(5), [&] { return ended; })) {
        std::fprintf(stderr, "the walk ending with \"%s\" did not end within 5 minutes\n", last.back().c_str());
        std::_Exit(1);
      }
    });
    const walk::Result result = walk::Walk(options);
    {
      std::lock_guard<std::mutex> lock(m);
      ended = true;
    }
    cv.notify_one();
    watch.join();
    EXPECT_EQ(result.steps.size(), options.replay.size()) << walk::Table(result);
    if (!c.opened.empty()) {
      EXPECT_TRUE(result.windows.count(c.opened)) << c.opened << " was not reached\n" << walk::Table(result);
    }
    EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
  }
}

// The walk's root holds a second disc, so the launcher offers its Disk Rack; on the main window's
// title page, reached by a key the window answers to, the user sees the tool button that drops
// the page's tool menu, and the key that opened the page counts as one of the window's commands.
TEST(WalkSees, TheDiskRackAndTheTitlePagesToolButton)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options = ReplayFromTheLauncher({
      "TfrmContentsTable | key | Home",
      "TfrmContentsTable | click | cbWindow/tbWindow/tbPlayer",
      "TForm1 | key | equal",
      "TForm1 | key | Home",
  });
  // What could be done before steps 3 and 6, once their window is in front.
  std::map<size_t, std::vector<std::string>> seen;
  options.log = NoteChoicesBefore(options.replay, {3, 6}, seen);
  const walk::Result result = walk::Walk(options);
  const auto offers = [&](int step, const std::string& head, const std::string& tail) {
    for (const std::string& line : seen[step])
      if (line.rfind(head, 0) == 0 && line.size() >= tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  };
  std::string before3, before6;
  for (const std::string& line : seen[3])
    before3 += "  " + line + "\n";
  for (const std::string& line : seen[6])
    before6 += "  " + line + "\n";
  EXPECT_TRUE(offers(3, "TfrmContentsTable | click | ", "/tbDisk")) << before3;
  EXPECT_TRUE(offers(6, "TForm1 | click | ", "/tbTool")) << before6;
  EXPECT_TRUE(offers(6, "TForm1 | key | t", "t")) << before6;
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
}


// The walk's root holds what the roads to the last windows need, and the walker takes them by
// real input: the splash shows as the program starts; a transfer file in the upload folder that
// holds a title installed already asks, installed from the title page's tools, about the file
// that is there; and the poster board's own speech balloon, brought onto the poster, is a
// picture the user right-clicks where it lies (the board finds it under the pointer), whose bar
// makes a text picture of it, asking for the caption's text and font.
TEST(WalkSees, TheSplashTheFileCopyAndTheBalloonsCaption)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  // A bar's frames are not offered as clicks where their centre lies on one of their own buttons
  // (the pen's colour, the page's volume), which is offered already: such a click presses that
  // button. The bar itself is not offered for either button, its centre lying on its tool bar.
  const std::string bar = "TfrmDiaologue | click | PageControl1/tsPoster/cbPosterOpe";
  const std::string barRight = "TfrmDiaologue | rclick | PageControl1/tsPoster/cbPosterOpe";
  const struct {
    std::vector<std::string> road;
    std::string window;
    std::vector<std::string> notOffered;
  } roads[] = {
      {{"TForm1 | key | equal", "TForm1 | key | Home", "TForm1 | key | t",
        u8"popup | menu | 転送ファイルをインストールする(&J)", "TFileDialogForm | row | FileListBox | 0",
        "TFileDialogForm | click | OK"},
       "TdlgFileCopy",
       {}},
      {{"TForm1 | click | pnMainCD/sbPoster", "TfrmDiaologue | row | PageControl1/tsPoster/tvCharactors | 1",
        "TfrmDiaologue | click | PageControl1/tsPoster/pnPoster/sbPosterOpe",
        "TfrmDiaologue | click | PageControl1/tsPoster/cbPosterOpe/tbPostImage/tbImageAllIn",
        "TfrmDiaologue | click | PageControl1/tsPoster/pcPoster/tsAddPosterSheet/PosterSheets1",
        "TfrmDiaologue | rclick | PageControl1/tsPoster/pcPoster/tsAddPosterSheet/PosterSheets1/TSoundRotateImage#0",
        "TfrmDiaologue | click | PageControl1/tsPoster/cbPosterImageOpe/ToolBar12/tbInOutMakeImageFromCaption"},
       "TMyFontDialog",
       {bar, barRight, bar + "/tbPostPen", bar + "/tbPostPage"}},
  };
  for (const auto& r : roads) {
    // The main window chosen in the launcher, then the road.
    walk::Options options =
        ReplayFromTheLauncher({"TfrmContentsTable | click | cbWindow/tbWindow/tbPlayer"});
    options.replay.insert(options.replay.end(), r.road.begin(), r.road.end());
    SCOPED_TRACE(r.window);
    // What could be done before each step, once its window is in front.
    std::map<size_t, std::vector<std::string>> seen;
    std::vector<size_t> steps;
    for (size_t step = 1; step <= options.replay.size(); ++step)
      steps.push_back(step);
    options.log = NoteChoicesBefore(options.replay, steps, seen);
    const walk::Result result = walk::Walk(options);
    // Each step of the road was one the walker offered, so that a walk of its own can take it.
    std::string missing;
    for (size_t step = 1; step <= options.replay.size(); ++step) {
      const std::vector<std::string>& lines = seen[step];
      if (std::find(lines.begin(), lines.end(), options.replay[step - 1]) == lines.end())
        missing += "  " + std::to_string(step) + ": " + options.replay[step - 1] + "\n";
    }
    EXPECT_EQ("", missing) << "steps the walker did not offer";
    std::string twice;
    for (const auto& [step, lines] : seen)
      for (const std::string& line : r.notOffered)
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
          twice += "  before " + std::to_string(step) + ": " + line + "\n";
    EXPECT_EQ("", twice) << "frames offered where a click presses their own button";
    EXPECT_TRUE(result.windows.count("TSplashWindow")) << walk::Table(result);
    EXPECT_TRUE(result.windows.count(r.window)) << walk::Table(result);
    EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
  }
}

// The monitor's pen widths are entries the program draws itself, their captions only spaces: the
// walker offers each by its place in the menu, a click on one picks it and closes the pop-up, and
// the monitor is in front again with its pen-width button to press once more. The road pauses (the
// picture board's label shows only then) and enlarges the picture first, as a walk did.
TEST(WalkSees, ThePenWidthsTheMonitorDrawsItself)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  const std::string penWidth = "TdlgMonitor | click | pnBase/pnMonitor/cbImageBoard/tbImage/tbPenWidth";
  walk::Options options = ReplayFromTheMonitor({
      "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbPause",
      "TdlgMonitor | click | pnBase/pnBtnMonitor/lbImageBoard",
      "TdlgMonitor | click | pnBase/pnMonitor/cbImageBoard/tbImage/tbImageBoardBig",
      penWidth,
      "popup | menu | #5",
      penWidth,
      "popup | key | Escape",
  });
  std::map<size_t, std::vector<std::string>> seen;
  const size_t pick = options.replay.size() - 2;
  options.log = NoteChoicesBefore(options.replay, {pick, pick + 1, pick + 2}, seen);
  const walk::Result result = walk::Walk(options);
  std::string missing;
  for (const size_t step : {pick, pick + 1, pick + 2}) {
    const std::vector<std::string>& lines = seen[step];
    if (std::find(lines.begin(), lines.end(), options.replay[step - 1]) == lines.end()) {
      missing += "  " + std::to_string(step) + ": " + options.replay[step - 1] + " among\n";
      for (const std::string& line : lines)
        missing += "    " + line + "\n";
    }
  }
  EXPECT_EQ("", missing) << "steps the walker did not offer";
  // All eighteen widths are offered, and nothing the walker cannot click.
  std::vector<std::string> widths;
  for (const std::string& line : seen[pick])
    if (line.rfind("popup | menu | ", 0) == 0)
      widths.push_back(line);
  EXPECT_EQ(18u, widths.size()) << walk::Table(result);
  EXPECT_TRUE(result.broken.empty()) << result.broken.front().promise << ": " << result.broken.front().what;
}
}  // namespace

namespace {

// The leak checker prints how often each suppression of leaks the program does not own was used,
// after every run with a suppressions file: that alone is no finding, and it hides none.
TEST(WalkSanitizer, TheStatisticsOfSuppressedLeaksAreNoFinding)
{
  const std::string statistics = "-----------------------------------------------------\n"
                                 "Suppressions used:\n"
                                 "  count      bytes template\n"
                                 "      1       1032 libdbus-1.so\n"
                                 "-----------------------------------------------------\n\n";
  const std::string leak = "=================================================================\n"
                           "==4242==ERROR: LeakSanitizer: detected memory leaks\n\n"
                           "Direct leak of 24 byte(s) in 1 object(s) allocated from:\n"
                           "    #0 0x7f in operator new(unsigned long)\n\n"
                           "SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s).\n";
  const std::string useAfterFree =
      "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x6\n";
  EXPECT_EQ("", walk::SanitizerFindings(statistics));
  EXPECT_EQ("", walk::SanitizerFindings(""));
  for (const std::string& finding :
       {leak, useAfterFree, useAfterFree + statistics, leak + statistics}) {
    const std::string kept = walk::SanitizerFindings(finding);
    EXPECT_NE(std::string::npos, kept.find("ERROR: ")) << finding;
    EXPECT_EQ(std::string::npos, kept.find("Suppressions used")) << finding;
  }
  EXPECT_NE(std::string::npos,
            walk::SanitizerFindings(leak + statistics).find("SUMMARY: AddressSanitizer: 24 byte"));
}

// The steps are cut down to the ones the fault needs, in their order.
TEST(WalkShrink, KeepsOnlyTheStepsThatStillBreakThePromise)
{
  std::vector<std::string> steps;
  for (int i = 0; i < 40; ++i)
    steps.push_back("step " + std::to_string(i));
  int tries = 0;
  const auto needs = [&](const std::vector<std::string>& s) {
    ++tries;
    bool first = false;
    for (const std::string& x : s) {
      if (x == "step 7")
        first = true;
      if (x == "step 31" && first)
        return true;
    }
    return false;
  };
  EXPECT_EQ((std::vector<std::string>{"step 7", "step 31"}), walk::Shrink(steps, needs, 200));
  EXPECT_LE(tries, 200);
  // Within a small budget the list only gets shorter, and still breaks the promise.
  const std::vector<std::string> some = walk::Shrink(steps, needs, 5);
  EXPECT_LT(some.size(), steps.size());
  EXPECT_TRUE(needs(some));
}

}  // namespace

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool MonitorShown()
{
  bool on = false;
  OnProgram([&] { on = dlgMonitor && dlgMonitor->Visible(); });
  return on;
}

// A title of the demo disc opened in the main window, as the title list opens it.
AnsiString OpenDemoTitle()
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
  EXPECT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
  EXPECT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open; }, 20000)) << "the title did not open";
  return title;
}

// The monitor brought up on the page given, set to playing once, and the main window then given
// another tempo by the user: `play`, noted in the walk as the step given, plays by the play mode's
// own play action, which sets playing once's tempo again.
void PlayOnceFromTheMonitor(walk::WalkState& state, int page, int chosen, const std::string& step,
                            const std::function<void()>& play)
{
  EXPECT_EQ("", walk::SettingsStay(state, 1));
  walk::NoteStep(state, "TdlgMonitor | key | 4");
  ASSERT_TRUE(OnProgram([&] {
    Form1->acPlay->Execute();
    Form1->acStop->Execute();
    dlgMonitor->SetMonitorMode(page);
    dlgMonitor->SetPlayMode(0);
    Form1->SetTempo(chosen);
  }));
  ASSERT_TRUE(OnProgram([] { ASSERT_TRUE(dlgMonitor->Visible()); }));
  EXPECT_EQ("", walk::SettingsStay(state, 1));
  walk::NoteStep(state, step);
  int tempo = -1;
  ASSERT_TRUE(OnProgram([&] {
    play();
    tempo = Form1->Tempo;
    Form1->acStop->Execute();
  }));
  EXPECT_EQ(4, tempo) << "playing once stops after the phrase";
  EXPECT_EQ("", walk::SettingsStay(state, 1));
}

}  // namespace

// The walk's end lets the user out of a window that asks before it closes, as the user leaving
// answers it: the karuta reading, whose close question (the shuffled order is given up) the user
// answered Cancel by hand, is told OK, and the notice is not turned off on the way. A window that
// truly cannot be left still breaks promise 1: one that refuses every close, and one whose same
// question's OK keeps it all the same.
TEST_F(WalkPromises, TheWalksEndClosesAPageThatAsksButNotOneThatCannotBeLeft)
{
  Start(false);
  RunWithUser([&](XUser& x) {
    OpenDemoTitle();
    std::atomic<bool> pageOut{false};
    LaterOnProgram([&] {
      Form1->acPlayCard->Execute();
      pageOut = true;
    });
    const Seen page = WaitActive(x, "TfrmDiaologue");
    ASSERT_TRUE(page.form) << "the karuta reading did not come; " << Desk(x);
    // Escape folds an open picture away first, then closes: the close asks.
    Seen question;
    ASSERT_TRUE(XUser::WaitFor([&] {
      if (ActiveOfOurs(x) == "TfrmDiaologue")
        x.Key("Escape");
      question = WaitActive(x, "TMessageDlgCheckBoxes", 2000);
      return question.form != nullptr;
    })) << "closing the reading did not ask; " << Desk(x);
    ClickOn(x, [&] { return ButtonOf(question.form, mrCancel); });
    ASSERT_TRUE(XUser::WaitFor([] { return Look("TMessageDlgCheckBoxes").window == 0; })) << "Cancel left the box up";
    ASSERT_TRUE(OnProgram([] {}, 20000));
    ASSERT_TRUE(Look("TfrmDiaologue").window) << "Cancel closed the reading";
    ASSERT_FALSE(pageOut);
    const std::string left = walk::LeaveTheProgram([&] { return pageOut.load(); }, std::chrono::seconds(60));
    EXPECT_EQ("", left) << "the user was not let out of the reading";
    AnsiString notice = "?";
    ASSERT_TRUE(OnProgram([&] { notice = ReadPlayIni("Orva", "ShowKarutayomiMsg", ""); }));
    EXPECT_EQ("", notice) << "the leaving user turned the notice off";
    if (!pageOut) {
      // The reading let go for the next case, without its question.
      OnProgram([] { WritePlayIni("Orva", "ShowKarutayomiMsg", "No"); });
      ASSERT_TRUE(walk::LeaveTheProgram([&] { return pageOut.load(); }, std::chrono::seconds(60)).empty());
    }

    // Made-up pages that cannot be left: the walk's end gives up on them and says what stays.
    enum class Refusal { Silent, AfterTheQuestion };
    for (const Refusal refusal : {Refusal::Silent, Refusal::AfterTheQuestion}) {
      SCOPED_TRACE(refusal == Refusal::Silent ? "refuses every close" : "refuses after the question's OK");
      std::atomic<bool> refuses{true};
      std::atomic<bool> out{false};
      TForm* stuck = nullptr;
      ASSERT_TRUE(OnProgram([&] {
        stuck = NewForm<TForm>(nullptr);
        stuck->SetCaption("Stuck");
        stuck->SetBounds(150, 150, 320, 200);
        stuck->OnCloseQuery = [&, refusal](TObject*, bool& canClose) {
          if (refusal == Refusal::AfterTheQuestion) {
            TStringList boxes;
            boxes.Add(u8"次からこの通知窓を表示しない");
            MessageDlgCheckBoxes(u8"窓を閉じると、現在の読み上げ順は放棄されます。窓を閉じますか？", &boxes, "", "");
          }
          canClose = !refuses;
        };
      }));
      LaterOnProgram([&] {
        stuck->ShowModal();
        out = true;
      });
      ASSERT_TRUE(WaitActive(x, "TForm").form) << Desk(x);
      const std::string stays = walk::LeaveTheProgram([&] { return out.load(); }, std::chrono::seconds(8));
      EXPECT_TRUE(Has(stays, " TForm(modal)")) << "the walk's end took the page for left: \"" << stays << "\"";
      refuses = false;
      for (int round = 0; round < 100 && !out; ++round) {
        OnProgram([] {
          for (int i = Screen->FormCount() - 1; i >= 0; --i)
            if (Screen->Forms(i)->Modal() && Screen->Forms(i)->Visible()) {
              Screen->Forms(i)->SetModalResult(mrCancel);
              break;
            }
        });
        XUser::WaitFor([&] { return out.load(); }, 200);
      }
      ASSERT_TRUE(out) << "the made-up page did not close";
      OnProgram([&] { delete stuck; });
    }
  });
}

// A title that is not marked modified holds what its file holds; a file changed behind the
// program's back breaks the promise, the title marked modified keeps it.
TEST_F(WalkPromises, TheOpenTitleEqualsItsFileUnlessMarkedModified)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::TitleEqualsFile(state)) << "no title open";
    const AnsiString title = OpenDemoTitle();
    EXPECT_EQ("", walk::TitleEqualsFile(state));
    ASSERT_TRUE(OnProgram(
        [&] {
          TPlayPackage p;
          ASSERT_TRUE(p.LoadFromFile(title, false, 3));
          p.Cards.SetMainText(0, "Changed behind the program's back.");
          ASSERT_TRUE(p.SaveToFile(title, "Orva", "Orva", "Orva"));
        },
        20000));
    const std::string broken = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(broken, "is not marked modified, yet differs from its file: line ")) << broken;
    EXPECT_TRUE(Has(broken, "Changed behind the program's back.")) << broken;
    ASSERT_TRUE(OnProgram([] { Form1->SetModified(true); }));
    EXPECT_EQ("", walk::TitleEqualsFile(state));
    ASSERT_TRUE(OnProgram([&] { DeleteFile(title); }));
    ASSERT_TRUE(OnProgram([] { Form1->SetModified(false); }));
    EXPECT_TRUE(Has(walk::TitleEqualsFile(state), "is gone, and the title is not marked modified"));
  });
}

// A title written by its save holds what the window sets with every write (the selected phrase,
// the fields its phrases hold, the display keys) and the window's name where the writer puts it:
// the title still equals its file. A name, or a line of the title's own, that the file does not
// hold breaks the promise.
TEST_F(WalkPromises, ATitleSavedEqualsItsFileThoughTheWindowSetsSomeOfItsKeys)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    const AnsiString title = OpenDemoTitle();
    ASSERT_TRUE(OnProgram([] {
      Form1->lvPhrases->SetItemIndex(Form1->lvPhrases->Items()->Count() - 1);
      Form1->SetTitleName("A name of the user's");
      ASSERT_TRUE(Form1->OverwriteTitle());
    }));
    EXPECT_EQ("", walk::TitleEqualsFile(state));

    ASSERT_TRUE(OnProgram([] { Form1->SetTitleName("A name never saved"); }));
    const std::string renamed = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(
        renamed, "its name is \"A name never saved\" in the program, \"A name of the user's\" in "
                 "the file"))
        << renamed;
    ASSERT_TRUE(OnProgram([] { Form1->SetTitleName("A name of the user's"); }));
    EXPECT_EQ("", walk::TitleEqualsFile(state));

    ASSERT_TRUE(OnProgram(
        [&] {
          TPlayPackage p;
          ASSERT_TRUE(p.LoadFromFile(title, false, 3));
          p.Header.Insert(0, "DsMain=Written behind the program's back");
          ASSERT_TRUE(p.SaveToFile(title, "Orva", "Orva", "Orva"));
        },
        20000));
    const std::string header = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(header, "differs from its file: in its header, ")) << header;
    EXPECT_TRUE(Has(header, "Written behind the program's back")) << header;
  });
}

namespace {

// Sets a header line of the title's file, as a writer other than the program's whole save does.
void SetInTitleFile(const AnsiString& title, const char* key, const std::string& value)
{
  ASSERT_TRUE(OnProgram([&] {
    TStringList lines;
    ASSERT_TRUE(LoadCompressedLines(title, lines));
    const int at = lines.IndexOfName(key);
    const AnsiString line = AnsiString(key) + "=" + FromUtf8(value);
    if (at >= 0)
      lines.SetStrings(at, line);
    else
      lines.Insert(0, line);
    TCompressStringList out;
    out.SetText(lines.Text());
    ASSERT_EQ(0, out.SaveToFile(title));
  }));
}

}  // namespace

// A title made in the window (gathered from others: its phrases, no file yet, so no disc code)
// saved under a name through the save dialog and the name box is written with the disc's code, as
// every save of the window writes a title: it equals its file. A line of its own written into the
// file behind the program's back breaks the promise.
TEST_F(WalkPromises, ATitleMadeInTheWindowEqualsTheFileItsFirstSaveWrote)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    walk::WalkState state;
    OpenDemoTitle();
    ASSERT_TRUE(OnProgram([] {
      TUndoPlayCardList gathered;
      gathered.AssignWithoutUndo(Form1->Package->Cards);
      Form1->acFileClose->Execute();
      Form1->Package->Cards.AssignWithoutUndo(gathered);
      Form1->lvPhrases->Items()->SetCount(Form1->Package->Cards.Count());
      Form1->SetDataState(Form1->DataState | dstTitleOpen);
      Form1->SetModified(true);
      Form1->TitleFileName = "newTitleFile";
      Form1->SetTitleName("無題");
      ASSERT_TRUE(Form1->Package->GetHeaderValue("VolSerialNum").empty());
    }));
    LaterOnProgram([] { Form1->acFileSave->Execute(); });
    const Seen dialog = WaitActive(user, "TFileDialogForm");
    ASSERT_TRUE(dialog.form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(dialog.form->FindChildControl("OK")); });
    const Seen naming = WaitActive(user, "TInputQueryForm");
    ASSERT_TRUE(naming.form) << Desk(user);
    ClickOn(user, [&] { return static_cast<TControl*>(naming.form->FindChildControl("OK")); });
    ASSERT_TRUE(XUser::WaitFor([] { return !Look("TInputQueryForm").form && walk::ReadTitle().open; }, 20000))
        << Desk(user);
    const walk::TitleSeen saved = walk::ReadTitle();
    EXPECT_FALSE(saved.modified);
    EXPECT_TRUE(Has(ToUtf8(saved.file), u8"my titles\\新規ファイル.qvc")) << ToUtf8(saved.file);
    EXPECT_EQ("", walk::TitleEqualsFile(state));

    SetInTitleFile(AnsiString(saved.file), "DsMain", "Written behind the program's back");
    const std::string broken = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(broken, "differs from its file: in its header, ")) << broken;
    EXPECT_TRUE(Has(broken, "Written behind the program's back")) << broken;
  });
}

// The title dialog's "更新" writes the name typed into the title's file at once, and the window
// takes the name only as the dialog closes with OK: after its Cancel the two names differ, and no
// work is lost. A name the window changed since, a name written by another step, or more than the
// name written by the dialog breaks the promise.
TEST_F(WalkPromises, TheTitleDialogsUpdateWritesANameTheWindowTakesOnlyOnOK)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    const AnsiString title = OpenDemoTitle();
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TdlgTitle | click | GroupBox1/btReSetTitle");
    SetInTitleFile(title, "VolFileTitle", "Typed in the dialog");
    EXPECT_EQ("", walk::TitleEqualsFile(state));
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TdlgTitle | click | Button2");
    EXPECT_EQ("", walk::TitleEqualsFile(state)) << "Cancel: the window keeps its name";
    walk::NoteStep(state, "TForm1 | click | pnPlayList/pcPlayerList/tsPhrSheet/lvPhrases");
    EXPECT_EQ("", walk::TitleEqualsFile(state));
    EXPECT_EQ("", walk::UserFilesKept(state));

    ASSERT_TRUE(OnProgram([] { Form1->SetTitleName("Changed in the window"); }));
    std::string broken = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(broken, "its name is \"Changed in the window\" in the program, \"Typed in the "
                            "dialog\" in the file"))
        << broken;

    SetInTitleFile(title, "VolFileTitle", "Changed in the window");
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "was written over")) << "not by the dialog";
    EXPECT_EQ("", walk::TitleEqualsFile(state));

    walk::NoteStep(state, "TdlgTitle | click | GroupBox1/btReSetTitle");
    SetInTitleFile(title, "MEM", "Not a name");
    broken = walk::UserFilesKept(state);
    EXPECT_TRUE(Has(broken, "\"MEM=Not a name\" new")) << broken;
    broken = walk::TitleEqualsFile(state);
    EXPECT_TRUE(Has(broken, "in its header, ")) << broken;
  });
}

// The title dialog writes the name typed into a title's file by its "更新" and by its OK, the
// default button, which Enter in the name's edit presses too; the dialog's Cancel, or a name only
// typed, writes nothing, so a name written by such a step breaks the promise.
TEST_F(WalkPromises, TheTitleDialogsOKByEnterInTheNamesEditWritesTheName)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(0);
    EXPECT_EQ("", walk::UserFilesKept(state));
    const struct {
      const char* step;
      bool writes;
    } cases[] = {
        {"TdlgTitle | click | GroupBox1/btReSetTitle", true},
        {"TdlgTitle | click | Button1", true},
        {"TdlgTitle | submit | GroupBox1/Edit1 | 20", true},
        {"TdlgTitle | type | GroupBox1/Edit1 | 20", false},
        {"TdlgTitle | click | Button2", false},
    };
    int n = 0;
    for (const auto& c : cases) {
      walk::NoteStep(state, c.step);
      SetInTitleFile(title, "VolFileTitle", "Name " + std::to_string(++n));
      const std::string what = walk::UserFilesKept(state);
      if (c.writes)
        EXPECT_EQ("", what) << c.step;
      else
        EXPECT_TRUE(Has(what, "the step asked for no such thing")) << c.step << ": " << what;
    }
  });
}

// A click on a button runs the command linked to it: the master picture's button names its command,
// which writes the display state into the open title as its editor is answered; the editor of
// another button's command answered writes nothing there.
TEST_F(WalkPromises, TheMasterPicturesButtonWritesTheDisplayStateIntoTheTitle)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = OpenDemoTitle();
    const std::string bar = "TForm1 | click | pnControl/pcControl/tsFrame/pnEditPro/tbItemOps/";
    EXPECT_TRUE(Has(walk::CommandsOfStep(bar + "TToolButton#4"), "acEditMasterImage"))
        << walk::CommandsOfStep(bar + "TToolButton#4");
    EXPECT_FALSE(Has(walk::CommandsOfStep(bar + "TToolButton#0"), "acEditMasterImage"));
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    for (const char* button : {"TToolButton#4", "TToolButton#0"}) {
      walk::NoteStep(state, bar + button);
      state.boxOpener = state.before;
      walk::NoteStep(state, "TdgMemo | click | OK");
      const bool master = std::string(button) == "TToolButton#4";
      SetInTitleFile(title, "VolMaker", master ? "Orva, the master picture's" : "Orva, another's");
      const std::string what = walk::UserFilesKept(state);
      if (master)
        EXPECT_EQ("", what);
      else
        EXPECT_TRUE(Has(what, ".qvc shrank from") && Has(what, "the step asked for no such thing"))
            << what;
    }
  });
}

// The question whether to save an edited title offers choices; its OK takes the one checked (a
// choice double-clicked, or clicked twice one step after the other, takes that one). Only "上書きする" writes the title over: the title's file
// written after "名前を変える", "保存しない", a choice clicked once or Cancel breaks the promise.
TEST_F(WalkPromises, TheSaveQuestionsOKWritesTheTitleOverOnlyByItsChoice)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    const AnsiString title = OpenDemoTitle();
    EXPECT_EQ("", walk::UserFilesKept(state));
    ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "An edit."); }));
    const auto asked = [] { return walk::ReadSettings().asking; };
    LaterOnProgram([] { Form1->AskSaveTitleEdits(); });
    ASSERT_TRUE(XUser::WaitFor(asked, 20000)) << "the question did not come";
    const auto box = [] {
      for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TMessageDlgRadioButtons*>(Screen->Forms(i)); f && f->Visible())
          return f;
      return static_cast<TMessageDlgRadioButtons*>(nullptr);
    };
    struct Case {
      int checked;  // the choice checked as the step comes, from 1
      const char* step;
      bool saves;
      bool declines;
    };
    const std::vector<Case> cases = {
        {1, "TMessageDlgRadioButtons | click | btOK", true, false},
        {2, "TMessageDlgRadioButtons | click | btOK", false, false},
        {3, "TMessageDlgRadioButtons | click | btOK", false, true},
        {3, "TMessageDlgRadioButtons | click | ScrollBox1/CheckBox1", false, false},
        {3, "TMessageDlgRadioButtons | click | ScrollBox1/CheckBox1", true,
         false},  // a double-click
        {3, "TMessageDlgRadioButtons | dbl | ScrollBox1/CheckBox1", true, false},
        {1, "TMessageDlgRadioButtons | click | btCancel", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.step) + ", choice " + std::to_string(c.checked) + " checked");
      ASSERT_TRUE(OnProgram([&] {
        TMessageDlgRadioButtons* b = box();
        ASSERT_TRUE(b);
        auto* choice = dynamic_cast<TRadioButton*>(b->ScrollBox1->Controls(c.checked - 1));
        ASSERT_TRUE(choice);
        choice->SetChecked(true);
      }));
      walk::NoteStep(state, c.step);
      EXPECT_EQ(c.declines, walk::DeclinesSave(state.before));
      // A line longer each time: a write in the same tick of the clock is still told by its size.
      SetInTitleFile(title, "MEM", "Written" + std::string(++n, '!'));
      const std::string what = walk::UserFilesKept(state);
      if (c.saves)
        EXPECT_EQ("", what);
      else
        EXPECT_TRUE(Has(what, "was written over")) << what;
    }
    LaterOnProgram([box] { box()->SetModalResult(mrCancel); });
    ASSERT_TRUE(XUser::WaitFor([&] { return !asked(); }, 20000)) << "the question stays";
  });
}

// A save question answered Cancel leaves the title open and modified; edits that go without a
// question are lost unless the file holds them.
TEST_F(WalkPromises, EditsStayAfterCancelAndGoOnlyWhenSavedOrAsked)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = OpenDemoTitle();
    ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "An edit."); }));
    walk::WalkState state;
    walk::NoteStep(state, "TForm1 | click | pnTitle/sbTitleClose");
    ASSERT_TRUE(state.before.title.modified);
    EXPECT_EQ("", walk::EditsKept(state)) << "nothing answered, nothing lost";
    EXPECT_TRUE(state.title.modified);

    state.before.line = "TMyMessageForm | click | Cancel";
    state.before.boxText = u8"ファイルが編集されています。保存しますか？\n[answer] キャンセル";
    EXPECT_EQ("", walk::EditsKept(state)) << "Cancel kept the edit";
    ASSERT_TRUE(OnProgram([] { Form1->Package->ClearUndo(); }));
    EXPECT_TRUE(Has(walk::EditsKept(state), "answered Cancel, yet the edited title"));

    // The edits of another title, which the program no longer holds.
    state.before = walk::StepSeen();
    state.before.line = "TForm1 | click | lvTitles";
    const auto editedElsewhere = [&](bool declined) {
      state.title = walk::TitleSeen();
      state.title.open = true;
      state.title.modified = true;
      state.title.file = ExeDir() + "gone.qvc";
      state.title.lines = {"An edit"};
      state.declinedSave = declined;
    };
    editedElsewhere(false);
    EXPECT_TRUE(Has(walk::EditsKept(state), "are gone as another title was opened"));
    editedElsewhere(true);
    EXPECT_EQ("", walk::EditsKept(state)) << "the user declined to save them";

    // A question whether to save, answered "いいえ", declines; answered "はい", it does not, and the
    // file must then hold the edits.
    ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "Edited again."); }));
    EXPECT_EQ("", walk::EditsKept(state));
    const auto answered = [&](const char* button, const char* caption) {
      walk::NoteStep(state, std::string("TMyMessageForm | click | ") + button);
      state.before.boxText = std::string(u8"ファイルが編集されています。保存しますか？\n[answer] ") + caption;
      state.before.clicked = caption;
    };
    answered("No", u8"いいえ(&N)");
    EXPECT_FALSE(walk::DeclinesSave(walk::StepSeen())) << "no box, nothing declined";
    EXPECT_TRUE(walk::DeclinesSave(state.before));
    answered("Yes", u8"はい(&Y)");
    EXPECT_FALSE(walk::DeclinesSave(state.before));
    // The title then read anew from its file, the edit gone, as after a save that wrote nothing.
    state.declinedSave = false;
    ASSERT_TRUE(OnProgram([] {
      Form1->Package->ClearUndo();
      Form1->TitleEdited = false;
    }));
    ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
    ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open && !walk::ReadTitle().modified; }, 20000));
    std::string broken = walk::EditsKept(state);
    EXPECT_TRUE(Has(broken, "are gone as the title was read anew, the user did not decline to save them")) << broken;
    EXPECT_TRUE(Has(broken, "Edited again.")) << broken;

    // A new life that opens the same file again is judged as the end of the edits' life.
    ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "Edited a third time."); }));
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::EditsKept(state));
    ASSERT_TRUE(state.title.modified);
    ASSERT_TRUE(OnProgram([] { Form1->Package->ClearUndo(); Form1->TitleEdited = false; }));
    state.life = 2;
    ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
    broken = walk::EditsKept(state);
    EXPECT_TRUE(Has(broken, "are gone with the program's life")) << broken;
    // Saved, they are held by the file: nothing is lost however the title goes.
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "Saved."); }));
    EXPECT_EQ("", walk::EditsKept(state));
    ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(Form1->Package->SaveToFile(title, "Orva", "Orva", "Orva")); }, 20000));
    state.life = 3;
    EXPECT_EQ("", walk::EditsKept(state));

    // Saved under another name, the title open there holds the edits: the name that save asks for
    // and the keys the window sets as it writes may differ from the edited title's, its work not.
    const walk::TitleSeen open = walk::ReadTitle();
    ASSERT_TRUE(open.open && !open.modified &&
                open.headerLines < static_cast<int>(open.lines.size()));
    const auto editedBefore = [&](const std::function<void(std::vector<std::string>&)>& change) {
      state.before = walk::StepSeen();
      state.before.line = "TInputQueryForm | click | OK";
      state.title = open;
      state.title.file = ExeDir() + "before.qvc";
      state.title.modified = true;
      state.declinedSave = false;
      change(state.title.lines);
      return walk::EditsKept(state);
    };
    const auto renamed = [&](std::vector<std::string>& lines) {
      for (std::string& line : lines)
        if (line.rfind("VolFileTitle=", 0) == 0)
          line = u8"VolFileTitle=前の名前";
      lines.insert(lines.begin(), "SelIndex=9");
      ++state.title.headerLines;
    };
    EXPECT_EQ("", editedBefore(renamed)) << "another name and another row of the window";
    broken = editedBefore([](std::vector<std::string>& lines) { lines.back() += " edited"; });
    EXPECT_TRUE(Has(broken, "are gone as another title was opened")) << broken;

    // Saved under another name by the step that also closes the title (a board opened over it):
    // the other file holds them. Closed with no file holding them, they are lost.
    const AnsiString other = ChangeFileExt(title, "") + "-saved-as.qvc";
    for (const bool savedAs : {true, false}) {
      SCOPED_TRACE(savedAs ? "saved under another name" : "saved nowhere");
      ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      ASSERT_TRUE(
          OnProgram([] { Form1->Package->Cards.SetMainText(0, "Saved under another name?"); }));
      EXPECT_EQ("", walk::EditsKept(state));
      ASSERT_TRUE(state.title.modified);
      walk::NoteStep(state, "TForm1 | click | pnMainCD/sbPoster");
      ASSERT_TRUE(OnProgram(
          [&] {
            DeleteFile(other);
            if (savedAs) {
              ASSERT_TRUE(Form1->Package->SaveToFile(other, "Orva", "Orva", "Orva"));
            }
            Form1->Package->ClearUndo();
            Form1->TitleEdited = false;
            Form1->CloseTitle();
          },
          20000));
      broken = walk::EditsKept(state);
      if (savedAs)
        EXPECT_EQ("", broken);
      else
        EXPECT_TRUE(Has(broken, "are gone as the title closed")) << broken;
    }
  });
}

namespace {

// A disc whose every track counts its spans in frames, as an audio CD's do.
class FramesDisc : public TPlayCardMedia {
public:
  std::uint8_t MediaTimeFormat(int) const override { return mtfTMSF; }
  AnsiString MediaFile(int) const override { return AnsiString(); }
};

}  // namespace

// Edits go without a question as the user takes them back in the edit history's menu, and a save
// under a name writes the name given in its naming box: the file that box names holds the edits
// under that name. The same change by another menu, or with the box naming another file, loses them.
// A title saved as the disc changes is read as it was seen, not with the tracks of the disc now in.
TEST_F(WalkPromises, EditsGoByTheHistoryMenuAndASaveWritesTheNameItsBoxWasGiven)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = OpenDemoTitle();
    walk::WalkState state;
    for (const bool history : {true, false}) {
      SCOPED_TRACE(history ? "the history's entry" : "another menu's entry");
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "An edit to take back."); }));
      EXPECT_EQ("", walk::EditsKept(state));
      ASSERT_TRUE(state.title.modified);
      walk::NoteStep(
          state, history ? "TForm1 | click | pnControl/pcControl/tsFrame/pnEditPro/sbGroupUndoList"
                         : "TForm1 | click | pnMainCD/sbSelectDisk");
      walk::NoteStep(state, u8"popup | menu | [編集] メインテキスト (1)");
      ASSERT_TRUE(OnProgram([] {
        for (int i = 0; i < 20 && Form1->Package->Cards.UndoIndex >= 0; ++i)
          Form1->Package->Cards.Undo();
        Form1->TitleEdited = false;
      }));
      ASSERT_FALSE(walk::ReadTitle().modified);
      const std::string broken = walk::EditsKept(state);
      if (history)
        EXPECT_EQ("", broken);
      else
        EXPECT_TRUE(Has(broken, "are gone as the title was read anew")) << broken;
    }

    // The title as its file holds it, under another name in the window, closed as the naming box of
    // a save is answered.
    const auto namingBox = [](const AnsiString& file) {
      return u8"タイトル/" + ToUtf8(file) +
             u8"\nこのファイルに固有のタイトルをつけます\n[answer] OK";
    };
    for (const AnsiString& named : {title, DemoDiscTitleFiles(ExeDir()).at(0)}) {
      SCOPED_TRACE(ToUtf8(named));
      ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
      ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open; }, 20000));
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      EXPECT_EQ("", walk::EditsKept(state));
      state.title.modified = true;
      state.title.name = u8"駅";
      state.declinedSave = false;
      walk::NoteStep(state, "TInputQueryForm | submit | Edit | 12");
      state.before.boxText = namingBox(named);
      ASSERT_TRUE(OnProgram([] { Form1->CloseTitle(); }));
      const std::string broken = walk::EditsKept(state);
      if (named == title)
        EXPECT_EQ("", broken);
      else
        EXPECT_TRUE(Has(broken, u8"are gone as the title closed")) << broken;
    }

    // Saved, or not, as the title closes for a disc whose tracks count in frames.
    static FramesDisc audioCd;
    for (const bool saved : {true, false}) {
      SCOPED_TRACE(saved ? "saved" : "not saved");
      ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
      ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open; }, 20000));
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      ASSERT_TRUE(OnProgram([&] {
        Form1->Package->Cards.SetMainText(0, saved ? "Saved as the disc changes." : "Lost.");
      }));
      EXPECT_EQ("", walk::EditsKept(state));
      ASSERT_TRUE(state.title.modified);
      walk::NoteStep(state, "TMessageDlgRadioButtons | click | btOK");
      TPlayCardMedia* player = nullptr;
      ASSERT_TRUE(OnProgram(
          [&] {
            if (saved) {
              ASSERT_TRUE(Form1->Package->SaveToFile(title, "Orva", "Orva", "Orva"));
            }
            Form1->Package->ClearUndo();
            Form1->TitleEdited = false;
            Form1->CloseTitle();
            player = Form1->Package->Player;
            Form1->Package->Player = &audioCd;
          },
          20000));
      const std::string broken = walk::EditsKept(state);
      ASSERT_TRUE(OnProgram([&] { Form1->Package->Player = player; }));
      if (saved)
        EXPECT_EQ("", broken);
      else
        EXPECT_TRUE(Has(broken, "are gone as the title closed")) << broken;
    }
  });
}

// Starting an exercise asks to save the title's edits, and the save may write them under another
// name, dated anew; the exercise then brings back the title chosen in the list as its file holds
// it. Held by the file the naming box named, the edits are safe; that file holding the title
// without them, or no file written, they are lost.
TEST_F(WalkPromises, EditsSavedUnderAnotherNameAsAnExerciseStartsAreKept)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = OpenDemoTitle();
    const AnsiString other = ChangeFileExt(title, "") + "-for-training.qvc";
    enum class Save { Edited, WithoutTheEdit, None };
    for (const Save save : {Save::Edited, Save::WithoutTheEdit, Save::None}) {
      SCOPED_TRACE(save == Save::Edited ? "the edits saved" : save == Save::None ? "nothing saved" : "the edit left out");
      walk::WalkState state;
      ASSERT_TRUE(OnProgram([&] { Form1->OpenTitleFile(title); }, 30000));
      ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open; }, 20000));
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      ASSERT_TRUE(OnProgram([] { Form1->Package->Cards.SetMainText(0, "Edited before training."); }));
      EXPECT_EQ("", walk::EditsKept(state));
      ASSERT_TRUE(state.title.modified);

      // The save's naming box answered, and the exercise begun, in one step.
      walk::NoteStep(state, "TInputQueryForm | click | OK");
      state.before.boxText = u8"タイトル/" + ToUtf8(other) +
                             u8"\nこのファイルに固有のタイトルをつけます\n[answer] OK";
      ASSERT_TRUE(OnProgram(
          [&] {
            DeleteFile(other);
            TPlayPackage& p = *Form1->Package;
            if (save == Save::WithoutTheEdit)
              p.Cards.Undo();
            if (save != Save::None) {
              p.SetHeaderValue("VolFileTitle", "Training copy");
              p.SetHeaderValueFirst("VolDate", "2030/01/02 03:04:05");
              ASSERT_TRUE(p.SaveToFile(other, "Orva", "Orva", "Orva"));
            }
            p.ClearUndo();
            Form1->TitleEdited = false;
            Form1->UsingMode = umTyping;
          },
          20000));
      EXPECT_EQ("", walk::EditsKept(state)) << "the exercise runs";

      // The exercise ends; the title chosen in the list comes back as its file holds it.
      walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/sbClose");
      ASSERT_TRUE(OnProgram(
          [&] {
            Form1->UsingMode = umListen;
            Form1->OpenTitleFile(title);
          },
          30000));
      ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadTitle().open; }, 20000));
      const std::string broken = walk::EditsKept(state);
      if (save == Save::Edited)
        EXPECT_EQ("", broken);
      else
        EXPECT_TRUE(Has(broken, "are gone as the title was read anew")) << broken;
    }
    ASSERT_TRUE(OnProgram([&] { DeleteFile(other); }));
  });
}

// The repeat count and the tempo change only by steps that set them; the program's own changes
// with another life or title are taken as they come; an exercise that read the title anew gives
// the monitor its placement back.
TEST_F(WalkPromises, ASettingChangesOnlyByAStepThatSetsIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, "TForm1 | click | pnPlayer/sbPlay");
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a fresh life";
    const int count = walk::ReadSettings().repeat;
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(count + 2); }));
    EXPECT_EQ("the repeat count changed from " + std::to_string(count) + " to " + std::to_string(count + 2) +
                  " by a step that does not set it",
              walk::SettingsStay(state, 1));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "told once";

    walk::NoteStep(state, "TForm1 | click | pnPlayOption/cbContCnt");
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(count + 4); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the user's own step";

    // The sound writer's field: its item repeats without end while the field has the keyboard,
    // and plays once when the keyboard goes elsewhere.
    walk::NoteStep(state, "TForm | submit | pcPlayerList/tsPhrSheet/pnPhraseText/edPhraseText | 2");
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(10); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the keyboard went into the writer's field";
    walk::NoteStep(state, "TForm | click | pcPlayerList/tsPhrSheet/lvPhrases");
    state.before.focus = "edPhraseText";
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(1); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the keyboard left the writer's field";

    // A row of the list the repeat count's combo dropped down is the user's count; a row of
    // another combo's list is not.
    walk::NoteStep(state, "TForm1 | click | pnMainCD/pnContCnt/cbContCnt");
    walk::NoteStep(state, "popup | row | 2");
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(3); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a row of the repeat count's list";
    walk::NoteStep(state, "TForm1 | click | pnMainCD/pnPlayIntervalBase/cbPlayInterval");
    walk::NoteStep(state, "popup | row | 1");
    ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(5); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the repeat count changed from 3 to 5"));

    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    const int tempo = walk::ReadSettings().tempo;
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 2 ? 0 : 2); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed"));
    // The virtual tracks chosen as the play source are played smoothly.
    walk::NoteStep(state, "TForm1 | click | pnMainCD/sbVCDTrackBtn");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 3 ? 1 : 3); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the virtual-track button sets the tempo";
    // So does the same source's entry in the main window's menu; another entry of it does not.
    ASSERT_TRUE(OnProgram([] {
      Form1->miVTrack->SetEnabled(true);
      Form1->miEditQuestions->SetEnabled(true);
    }));
    walk::NoteStep(state, u8"popup | menu | 仮想トラック(&V)");
    ASSERT_TRUE(Has(state.before.command, "miVTrack")) << state.before.command;
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 2 ? 0 : 2); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the virtual-track entry sets the tempo";
    walk::NoteStep(state, u8"popup | menu | 問題の編集(&Q)");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 3 ? 1 : 3); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed"));
    // A play interval chosen while the virtual tracks play takes the player back to the phrases
    // in order, at their tempo; a row of the repeat count's list sets no tempo.
    walk::NoteStep(state, "TForm1 | click | pnMainCD/pnPlayIntervalBase/cbPlayInterval");
    walk::NoteStep(state, "popup | row | 6");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 2 ? 0 : 2); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a row of the play interval's list";
    walk::NoteStep(state, "TForm1 | click | pnMainCD/pnContCnt/cbContCnt");
    walk::NoteStep(state, "popup | row | 6");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 3 ? 1 : 3); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed"));
    // The smooth-tempo entry of the modes menu plays at the recorded tempo.
    ASSERT_TRUE(OnProgram([] { Form1->miPIOff->SetEnabled(true); }));
    walk::NoteStep(state, u8"popup | menu | テンポ／なめらか");
    ASSERT_TRUE(Has(state.before.command, "miPIOff")) << state.before.command;
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 2 ? 0 : 2); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the smooth-tempo entry sets the tempo";
    // The flash cards play each card once.
    ASSERT_TRUE(OnProgram([] { Form1->acPlayFlash->SetEnabled(true); }));
    walk::NoteStep(state, u8"popup | menu | フラッシュカード（正順）(&O)");
    ASSERT_TRUE(Has(state.before.command, "acPlayFlash")) << state.before.command;
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 3 ? 1 : 3); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the flash cards set the tempo";
    // Opening the open title again from the title list's menu chooses its play source again: its
    // virtual tracks, played smoothly.
    ASSERT_TRUE(OnProgram([] { Form1->acOpenTitleFromLists->SetEnabled(true); }));
    walk::NoteStep(state, u8"popup | menu | 選択したタイトルを開く");
    ASSERT_TRUE(Has(state.before.command, "acOpenTitleFromLists")) << state.before.command;
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 3 ? 1 : 3); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1))
        << "opening the open title chose its virtual tracks";
    // A title chosen in the monitor's title menu plays its opening at its own tempo, which may
    // land only after the look at the choice; one step later it is still the choice's, not after.
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbTitlePlay");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, u8"popup | menu | &B 駅で (At the station)");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, "TdlgMonitor | rclick | pnBase/pnTitleBar/imSizeGrip");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 1 ? 0 : 1); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the chosen title's opening play set the tempo";
    walk::NoteStep(state, "TdlgMonitor | rclick | pnBase/pnTitleBar/imSizeGrip");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 2 ? 0 : 2); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed")) << "only the look after the choice";

    // The dialogue window's own keys F6 and F7 take the volume down and up; a click on its page
    // does not.
    const int wave = walk::ReadSettings().waveVolume;
    walk::NoteStep(state, "TfrmDiaologue | key | F6");
    ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(wave > 3277 ? wave - 3277 : wave + 3277); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the dialogue window's F6";
    walk::NoteStep(state, "TfrmDiaologue | key | F7");
    ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(wave); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the dialogue window's F7";
    walk::NoteStep(state, "TfrmDiaologue | click | PageControl1/tsSelDicUser/SpeedButton2");
    ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(wave > 3277 ? wave - 3277 : wave + 3277); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the volume changed"));
    ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(wave); }));
    walk::NoteStep(state, "TfrmDiaologue | key | F7");
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    // The monitor's sound switch takes down the volume of the line the title plays on, an audio
    // disc's CD line; without the switch the CD line's volume stays as the user set it.
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    const int cd = walk::ReadSettings().cdVolume;
    const int other = cd == 0 ? 32768 : 0;
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(dlgMonitor);
      dlgMonitor->VolumeOff = !dlgMonitor->VolumeOff;
      Form1->SetCDMixerVolume(other);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the monitor's sound switch";
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    ASSERT_TRUE(OnProgram([&] { Form1->SetCDMixerVolume(cd); }));
    EXPECT_EQ("the CD volume changed from " + std::to_string(other) + " to " + std::to_string(cd) +
                  " by a step that does not set it",
              walk::SettingsStay(state, 1));
    ASSERT_TRUE(OnProgram([&] { dlgMonitor->VolumeOff = !dlgMonitor->VolumeOff; }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the switch back, the volume as it was";

    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo); }));
    EXPECT_EQ("", walk::SettingsStay(state, 2)) << "a new life starts afresh";

    // Back from an exercise that read the title anew, with the monitor placed elsewhere.
    state.settingsMode = 4;
    state.beforeExercise = walk::ReadSettings();
    state.beforeExercise.placement = state.beforeExercise.placement == 1 ? 0 : 1;
    EXPECT_TRUE(Has(walk::SettingsStay(state, 2), "after the exercise 4 the monitor's placement is"));
    state.settingsMode = 4;
    state.beforeExercise = walk::ReadSettings();
    EXPECT_EQ("", walk::SettingsStay(state, 2));
  });
}

// A step's key for a window the program has not yet seen activated (the poster board brought back
// from behind the others after its camera) goes to the control that window keeps the focus in: a
// volume bar kept there sets the volume by that key, a control kept elsewhere does not.
TEST_F(WalkPromises, AKeyForAWindowNotYetActiveIsItsKeptControlsStep)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a fresh life";
    const int volume = walk::ReadSettings().waveVolume;
    for (const bool onTheBar : {true, false}) {
      SCOPED_TRACE(onTheBar ? "kept in the volume bar" : "kept in the repeat count");
      ASSERT_TRUE(OnProgram([&] {
        TWinControl* kept = onTheBar ? static_cast<TWinControl*>(Form1->tbVolume) : Form1->cbContCnt;
        ASSERT_TRUE(kept->CanFocus());
        kept->SetFocus();
        // The window system has given the window the keys; the program has not taken that yet.
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(nullptr, QApplication::focusWidget());
      }));
      walk::NoteStep(state, "TForm1 | key | Next");
      EXPECT_NE(std::string::npos, state.before.focus.find(onTheBar ? "tbVolume" : "cbContCnt"))
          << state.before.focus;
      const int lower = volume > 6553 ? volume - 6553 : volume + 6553;
      ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(lower); }));
      const std::string what = walk::SettingsStay(state, 1);
      if (onTheBar)
        EXPECT_EQ("", what);
      else
        EXPECT_EQ("the volume changed from " + std::to_string(volume) + " to " + std::to_string(lower) +
                      " by a step that does not set it",
                  what);
      ASSERT_TRUE(OnProgram([&] { Form1->SetWaveVolume(volume); }));
      state.settings.waveVolume = volume;
    }
  });
}

// The display-state dialog's restore buttons apply the title's keys as loaded or the defaults,
// which place the monitor maximised: they set the placement; its Cancel does not.
TEST_F(WalkPromises, TheDisplayStateDialogsRestoreButtonsSetThePlacement)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    for (const std::string button : {"Button1", "Button3"}) {
      // The learner's own placement, taken as the measure once told.
      walk::NoteStep(state, "TdgItemFilter | click | Button1");
      ASSERT_TRUE(OnProgram([] { Form1->SetMonitorPlacement(0); }));
      walk::SettingsStay(state, 1);
      ASSERT_EQ(0, state.settings.placement);

      walk::NoteStep(state, "TdlgSaveCtrlState | click | " + button);
      ASSERT_TRUE(OnProgram([&] {
        (button == "Button1" ? dlgSaveCtrlState->Button1 : dlgSaveCtrlState->Button3)->Click();
      }));
      ASSERT_EQ(2, walk::ReadSettings().placement) << button << " did not restore the placement";
      EXPECT_EQ("", walk::SettingsStay(state, 1)) << button;
    }
    walk::NoteStep(state, "TdlgSaveCtrlState | click | Button2");
    ASSERT_TRUE(OnProgram([] { Form1->SetMonitorPlacement(1); }));
    EXPECT_EQ("the monitor's placement changed from 2 to 1 by a step that does not set it",
              walk::SettingsStay(state, 1));
  });
}

// A disc chosen in the main window's disc menu reads its title again, and the title's display keys
// place the monitor: the place they name, or the default one where they name none. Another place
// after that choice, or that place after any other step, breaks the promise.
TEST_F(WalkPromises, ADiscChosenAgainPlacesTheMonitorByItsTitlesDisplayKeys)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const auto learnerPlaces = [&](int placement) {
      walk::NoteStep(state, "TdgItemFilter | click | Button1");
      ASSERT_TRUE(OnProgram([&] { Form1->SetMonitorPlacement(placement); }));
      walk::SettingsStay(state, 1);
      ASSERT_EQ(placement, state.settings.placement);
    };
    const auto titleRead = [&](const char* keys, int placement) {
      ASSERT_TRUE(OnProgram([&] {
        Form1->LoadedDisplayKeys->Clear();
        if (*keys)
          Form1->LoadedDisplayKeys->Add(keys);
        Form1->SetMonitorPlacement(placement);
      }));
    };
    const auto discChosen = [&] {
      walk::NoteStep(state, "TForm1 | click | pnMainCD/sbSelectDisk");
      walk::NoteStep(state, "popup | menu | OrvaSample");
    };
    ASSERT_NO_FATAL_FAILURE(learnerPlaces(3));
    discChosen();
    ASSERT_NO_FATAL_FAILURE(titleRead("", 2));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a title naming no place: the default one";

    ASSERT_NO_FATAL_FAILURE(learnerPlaces(3));
    discChosen();
    ASSERT_NO_FATAL_FAILURE(titleRead("MoWiSt=wsBottom", 0));
    const int named = walk::ReadSettings().titlePlacement;
    ASSERT_NO_FATAL_FAILURE(titleRead("MoWiSt=wsBottom", named));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the place the title names";

    ASSERT_NO_FATAL_FAILURE(learnerPlaces(3));
    discChosen();
    ASSERT_NO_FATAL_FAILURE(titleRead("", 1));
    EXPECT_EQ("the monitor's placement changed from 3 to 1 by a step that does not set it",
              walk::SettingsStay(state, 1))
        << "a place the title does not give";

    ASSERT_NO_FATAL_FAILURE(learnerPlaces(3));
    walk::NoteStep(state, "TForm1 | click | pnMainCD/sbCDTrackBtn");
    ASSERT_NO_FATAL_FAILURE(titleRead("", 2));
    EXPECT_EQ("the monitor's placement changed from 3 to 2 by a step that does not set it",
              walk::SettingsStay(state, 1))
        << "no disc chosen";
  });
}

// The monitor's button for the hidden button bar floats the bar up as the pointer reaches it; the
// bar comes up over the button, and the click meant for the button lands on the bar's control
// there (here the volume bar, laid there): that click sets what the control sets. With the bar
// away from it the button sets nothing.
TEST_F(WalkPromises, AClickOnTheHiddenBarsButtonSetsWhatTheBarItBroughtUpSets)
{
  Start(false);
  RunWithUser([&](XUser& x) {
    PlayTitle(DemoDiscTitleFiles(ExeDir()).at(1));
    ASSERT_TRUE(XUser::WaitFor(MonitorShown, 30000)) << "the monitor did not come";
    walk::WalkState state;
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/tbVolume");
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->acStop->Execute();
      dlgMonitor->acWindCenter->Execute();
      dlgMonitor->SetOperationBarTop(false);
      dlgMonitor->SetBounds(200, 200, 900, 500);
      Form1->SetOperationBarMode(1);
      dlgMonitor->SetBounds(200, 200, 650, 500);
      Form1->SetVolume(58982);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    TPoint at;
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(dlgMonitor->sbShowOperationBar->Showing());
      ASSERT_FALSE(dlgMonitor->pnBtnMonitor->Showing());
      at = dlgMonitor->sbShowOperationBar->ClientToScreen(TPoint(10, 10));
    }));
    // With no bar over it the button sets nothing.
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/sbShowOperationBar");
    ASSERT_TRUE(OnProgram([] { Form1->SetVolume(65535); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the volume changed"));
    const int volume = walk::ReadSettings().waveVolume;

    walk::NoteStep(state, "TdlgMonitor | click | pnBase/sbShowOperationBar");
    x.MoveTo(at.x, at.y);
    ASSERT_TRUE(XUser::WaitFor(
        [] {
          bool up = false;
          OnProgram([&] { up = dlgMonitor->pnBtnMonitor->Showing(); });
          return up;
        },
        20000))
        << "the bar did not come up";
    ASSERT_TRUE(OnProgram([&] {
      TControl* slider =
          dlgMonitor->tbVolume->Visible() ? dlgMonitor->tbVolume : dlgMonitor->tbWaveVolume;
      const TPoint p = slider->Parent()->ScreenToClient(at);
      slider->SetBounds(p.x - slider->Width() / 2, p.y - slider->Height() / 2, slider->Width(),
                        slider->Height());
      slider->BringToFront();
    }));
    x.Click(at.x, at.y);
    ASSERT_TRUE(XUser::WaitFor([&] { return walk::ReadSettings().waveVolume != volume; }, 20000))
        << "the press did not land on the volume bar";
    EXPECT_EQ("", walk::SettingsStay(state, 1));
  });
}

// The monitor hands its place to the main window only when it hides: where a step on the monitor
// left it becomes the placement at the later step that hides it, and the placement an exercise
// gives back is that place; a placement changed otherwise still breaks the promise.
TEST_F(WalkPromises, TheMonitorsPlaceIsTakenWhenItHides)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
    PlayTitle(title);
    ASSERT_TRUE(XUser::WaitFor(MonitorShown, 30000)) << "the monitor did not come";
    walk::WalkState state;
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbStop");
    LaterOnProgram([] { dlgMonitor->acStop->Execute(); });
    ASSERT_TRUE(XUser::WaitFor([] { return walk::ReadSettings().monitorShown; }, 20000));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const int placed = walk::ReadSettings().placement;
    ASSERT_EQ(2, placed) << "the demo title places the monitor maximised";

    // The learner puts the monitor in the middle; the main window learns of it when it hides.
    walk::NoteStep(state, "TdlgMonitor | key | ctrl+F8");
    ASSERT_TRUE(OnProgram([] { dlgMonitor->acWindCenter->Execute(); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    EXPECT_EQ(placed, walk::ReadSettings().placement);
    walk::NoteStep(state, "TdgItemFilter | click | Button1");
    LaterOnProgram([] { dlgMonitor->acClose->Execute(); });
    ASSERT_TRUE(XUser::WaitFor([] { return !walk::ReadSettings().monitorShown; }, 20000)) << "the monitor stays";
    const walk::SettingsSeen hidden = walk::ReadSettings();
    ASSERT_EQ(3, hidden.placement) << "the monitor's place was not handed over";
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the monitor was left there";

    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    ASSERT_TRUE(OnProgram([] { Form1->SetMonitorPlacement(1); }));
    EXPECT_EQ("the monitor's placement changed from 3 to 1 by a step that does not set it",
              walk::SettingsStay(state, 1));

    // Back from an exercise begun with the monitor shown: the place it was left at comes back.
    state.settingsMode = 4;
    state.beforeExercise = hidden;
    state.beforeExercise.placement = 2;
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "after the exercise 4 the monitor's placement is 1"));
    ASSERT_TRUE(OnProgram([] { Form1->SetMonitorPlacement(3); }));
    state.settingsMode = 4;
    state.beforeExercise.monitorShown = true;
    std::copy(std::begin(hidden.bounds), std::end(hidden.bounds), state.beforeExercise.monitorAt);
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the monitor was left there when the exercise began";
  });
}

// An exercise begun while a look finds the monitor hidden (it hides, takes the learner's place
// and shows again) gives back the place where the monitor was last seen: that is no break.
TEST_F(WalkPromises, AnExerciseGivesBackWhereTheMonitorWasLastSeen)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    ASSERT_FALSE(state.settings.monitorShown);
    ASSERT_NE(1, state.settings.placement);
    // Last seen in the lower half, where the learner put it.
    const int lower[4] = {0, 512, 1280, 1024};
    state.settings.monitorShown = true;
    std::copy(std::begin(lower), std::end(lower), state.settings.monitorAt);
    walk::NoteStep(state, "TdgItemFilter | click | PageControl1/tsDicProperties/btDicStart");
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the monitor hidden for a moment";
    // The exercise (its start seen at the next look) ends with the monitor where it was left.
    state.settingsMode = 6;
    state.beforeExercise = state.settings;
    ASSERT_TRUE(OnProgram([&] {
      Form1->SetMonitorPlacement(1);
      Form1->SetMonitorBounds(lower[0], lower[1], lower[2] - lower[0], lower[3] - lower[1]);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
  });
}

// An exercise's end that asks first (whether to keep the result file's edits, after its history
// was cleared) has ended the mode while the question is up and gives the learner's place back
// once it is answered: the look with the box up judges nothing, the look after the answer does.
TEST_F(WalkPromises, AnExercisesEndIsJudgedOnceItsBoxIsAnswered)
{
  Start(false);
  RunWithUser([&](XUser& x) {
    walk::WalkState state;
    ASSERT_TRUE(OnProgram([] {
      Form1->SetMonitorPlacement(3);
      Form1->SetMonitorBounds(0, 0, 884, 660);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const walk::SettingsSeen learners = walk::ReadSettings();
    const auto asked = [] { return walk::ReadSettings().asking; };
    for (const bool givenBack : {true, false}) {
      SCOPED_TRACE(givenBack ? "the place given back" : "the exercise's place kept");
      // An exercise running, maximised; its end ends the mode and asks.
      state.settingsMode = 6;
      state.beforeExercise = learners;
      ASSERT_TRUE(OnProgram([] { Form1->SetMonitorPlacement(2); }));
      walk::NoteStep(state, "TMessageForm | key | space");
      LaterOnProgram([givenBack] {
        ShowMessage(u8"ファイルが編集されています。保存しますか？");
        if (givenBack) {
          Form1->SetMonitorPlacement(3);
          Form1->SetMonitorBounds(0, 0, 884, 660);
        }
      });
      ASSERT_TRUE(XUser::WaitFor(asked, 20000)) << "the box did not come";
      EXPECT_EQ("", walk::SettingsStay(state, 1)) << "judged while the box asks";
      walk::NoteStep(state, "TMessageForm | key | Return");
      const auto boxActive = [&] {
        for (const walk::Shown& w : walk::ShownWindows())
          if (w.cls == "TMessageForm" && w.window == x.ActiveWindow())
            return true;
        return false;
      };
      ASSERT_TRUE(XUser::WaitFor(boxActive, 20000)) << "the box has not the keyboard";
      x.Key("Return");
      ASSERT_TRUE(XUser::WaitFor([&] { return !asked(); }, 20000)) << "the box stays";
      ASSERT_TRUE(OnProgram([] {}, 20000));
      const std::string what = walk::SettingsStay(state, 1);
      if (givenBack)
        EXPECT_EQ("", what);
      else
        EXPECT_TRUE(Has(what, "after the exercise 6 the monitor's placement is 2")) << what;
      walk::NoteStep(state, "TdlgSaveCtrlState | click | Button1");
      ASSERT_TRUE(OnProgram([] {
        Form1->SetMonitorPlacement(3);
        Form1->SetMonitorBounds(0, 0, 884, 660);
      }));
      EXPECT_EQ("", walk::SettingsStay(state, 1));
    }
  });
}

// A box's buttons answer their letters without Alt while a button has the keyboard: the walk
// takes a key step of that letter for the button's answer, and the box is answered by the key.
TEST_F(WalkPromises, ALetterAnswersABoxAsItsButtonDoes)
{
  Start(false);
  RunWithUser([&](XUser& x) {
    for (const std::string key : {"y", "n"}) {
      SCOPED_TRACE(key);
      std::atomic<int> result{-1};
      LaterOnProgram([&result] {
        result = MyMessageDlg("ファイルが編集されています。保存しますか？", mtConfirmation, mbYesNo());
      });
      const auto boxActive = [&] {
        for (const walk::Shown& w : walk::ShownWindows())
          if (w.cls == "TMyMessageForm" && w.window == x.ActiveWindow())
            return true;
        return false;
      };
      ASSERT_TRUE(XUser::WaitFor(boxActive, 20000)) << "the box has not the keyboard";
      walk::WalkState state;
      walk::NoteStep(state, "TMyMessageForm | key | " + key);
      EXPECT_EQ(key == "y" ? u8"はい(&Y)" : u8"いいえ(&N)", state.before.clicked);
      EXPECT_EQ(key == "n", walk::DeclinesSave(state.before));
      // A letter that marks no button answers nothing.
      walk::NoteStep(state, "TMyMessageForm | key | k");
      EXPECT_EQ("", state.before.clicked);
      x.Key(key);
      ASSERT_TRUE(XUser::WaitFor([&] { return result != -1; }, 20000)) << "the box stays";
      EXPECT_EQ(key == "y" ? mrYes : mrNo, result);
    }
  });
}

// A choice in the launcher reads its title, whose display keys place the monitor, before it starts
// the chosen exercise or after it has ended the one running: the placement the exercise kept, or
// the one met at its end, is the title's, not the learner's of the last look; so is a title chosen
// in the monitor's title menus, which switches to it the same way. An exercise begun or ended by
// another step still has to give back what the look before it saw.
TEST_F(WalkPromises, ALauncherChoicePlacesTheMonitorByItsTitle)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    ASSERT_TRUE(OnProgram([] {
      Form1->SetMonitorPlacement(3);
      Form1->SetMonitorBounds(0, 0, 884, 660);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const auto step = [&](const std::string& line, int mode, int placement) {
      walk::NoteStep(state, line);
      EXPECT_TRUE(OnProgram([&] {
        Form1->UsingMode = mode;
        Form1->SetMonitorPlacement(placement);
      }));
      return walk::SettingsStay(state, 1);
    };
    const std::string choice = "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#4";
    const std::string close = "TdlgMonitor | key | Alt_L+F4";
    // The monitor's title menus, a title (or a folder of them) chosen there, and the step after
    // that menu's first entry, which goes to the launcher, and after another menu of the monitor.
    const std::string titles = "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbTitlePlay";
    const std::string playList = "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbAutoPlayTitle";
    const std::string menu = "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbMenu";
    const std::string days = u8"popup | menu | 曜日 (Days)";
    struct Road {
      const char* what;
      std::string start, opener, end;
      bool broken;
    };
    const std::string monitor = "TdlgMonitor | click | pnBase";
    for (const Road& road :
         {Road{"begun by a launcher choice", choice, "", close, false},
          Road{"ended by a launcher choice", monitor, "", choice, false},
          Road{"begun and ended on the monitor", monitor, "", close, true},
          Road{"ended by a title of the monitor's title menu", monitor, titles, days, false},
          Road{"ended by a title of the monitor's play list", monitor, playList, days, false},
          Road{"ended by the title menu's way to the launcher", monitor, titles, u8"popup | menu | もくじ", true},
          Road{"ended by an entry of the monitor's other menu", monitor, menu, days, true}}) {
      ASSERT_EQ("", step("TdlgMonitor | key | Control_L+F8", 1, 3)) << road.what;
      EXPECT_EQ("", step(road.start, 6, 2)) << road.what;
      if (!road.opener.empty()) {
        ASSERT_EQ("", step(road.opener, 6, 2)) << road.what;
        // A folder of the title menu opened on the way.
        ASSERT_EQ("", step(u8"popup | menu | ホーム", 6, 2)) << road.what;
      }
      const std::string told = step(road.end, 1, 2);
      if (road.broken)
        EXPECT_EQ("after the exercise 6 the monitor's placement is 2 (0,0,884,660), before it 3 (0,0,884,660)", told)
            << road.what;
      else
        EXPECT_EQ("", told) << road.what;
    }
    // A switch to another exercise by a launcher choice reads the title too.
    ASSERT_EQ("", step("TdlgMonitor | key | Control_L+F8", 1, 3));
    EXPECT_EQ("", step("TdlgMonitor | click | pnBase", 6, 2));
    AnsiString held;
    ASSERT_TRUE(OnProgram([&] {
      held = Form1->TitleFileName;
      Form1->TitleFileName = ExeDir() + "chosen.qvc";
    }));
    EXPECT_EQ("", step(choice, 11, 2));
    EXPECT_EQ("", step(close, 1, 2)) << "the exercise chosen in the launcher kept the title's placement";
    ASSERT_TRUE(OnProgram([&] {
      Form1->TitleFileName = held;
      Form1->UsingMode = 0;
    }));
  });
}

// A row chosen in a combo's list that a step before left up (a window restored through the window
// manager) is the combo's: the repeat count's list sets the count, the play interval's does not.
TEST_F(WalkPromises, AListLeftUpByALaterStepIsStillItsCombos)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    for (const bool repeats : {true, false}) {
      SCOPED_TRACE(repeats ? "the repeat count's list" : "the play interval's list");
      walk::NoteStep(state, repeats
                                ? "TForm1 | click | pnMainCD/pnContCnt/cbContCnt"
                                : "TForm1 | click | pnMainCD/pnPlayIntervalBase/cbPlayInterval");
      QComboBox* box = nullptr;
      ASSERT_TRUE(OnProgram([&] {
        box = qobject_cast<QComboBox*>(
            (repeats ? Form1->cbContCnt : Form1->cbPlayInterval)->Widget());
        ASSERT_TRUE(box);
        box->showPopup();
      }));
      ASSERT_TRUE(XUser::WaitFor([] {
        bool up = false;
        OnProgram([&] { up = QApplication::activePopupWidget() != nullptr; });
        return up;
      })) << "the list did not drop down";
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      walk::NoteStep(state, "TForm | restore");
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      walk::NoteStep(state, "popup | row | 6");
      ASSERT_TRUE(OnProgram([&] {
        box->hidePopup();
        Form1->SetRepeatCount(repeats ? 7 : 3);
      }));
      if (repeats)
        EXPECT_EQ("", walk::SettingsStay(state, 1));
      else
        EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the repeat count changed from 7 to 3"));
    }
  });
}

// A double-click on the monitor's grid plays its row by the play mode's own play action, which sets
// that mode's tempo again though the mode stays; a single click there only stops.
TEST_F(WalkPromises, TheGridsDoubleClickSetsThePlayModesTempo)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    const std::string grid = "pnBase/pnMonitor/pcTopMonitor/tsGlidLists/StringGrid1";
    walk::WalkState state;
    // The monitor up on its grid page, playing once, then another tempo chosen by the user.
    ASSERT_NO_FATAL_FAILURE(
        PlayOnceFromTheMonitor(state, moGridLists, 1, "TdlgMonitor | dbl | " + grid + " | 0",
                               [] { dlgMonitor->StringGrid1DblClick(nullptr); }));
    walk::NoteStep(state, "TdlgMonitor | click | " + grid);
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));
  });
}

// The monitor's replay button (and its keys) plays by the play mode's own play action too: playing
// once sets the tempo that stops after the phrase, whatever tempo the main window was given
// meanwhile (a title opened on its virtual tracks leaves the smooth one while the monitor stays on
// playing once).
TEST_F(WalkPromises, TheMonitorsReplaySetsThePlayModesTempo)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    const std::string replay = "pnBase/pnBtnMonitor/pnPlayButtons/sbReplay";
    walk::WalkState state;
    ASSERT_NO_FATAL_FAILURE(PlayOnceFromTheMonitor(state, moMonitor, 3,
                                                   "TdlgMonitor | click | " + replay,
                                                   [] { dlgMonitor->acReplay->Execute(); }));
    // The same button on the reading window's play bar plays the main window's phrase and sets no
    // tempo.
    walk::NoteStep(state, "TfrmDiaologue | click | PageControl1/tsReading/pnPlayBar/sbReplay");
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));
    // The monitor's keys Return and H run the button's action; Ctrl+Return plays the page and sets
    // no tempo.
    for (const WORD code : {static_cast<WORD>(VK_RETURN), static_cast<WORD>('H')}) {
      const std::string key = code == VK_RETURN ? "Return" : "h";
      SCOPED_TRACE(key);
      ASSERT_NO_FATAL_FAILURE(
          PlayOnceFromTheMonitor(state, moMonitor, 3, "TdlgMonitor | key | " + key, [code] {
            WORD k = code;
            dlgMonitor->FormKeyDown(nullptr, k, TShiftState());
          }));
    }
    walk::NoteStep(state, "TdlgMonitor | key | Control_L+Return");
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));
  });
}

// An entry of the monitor's item list plays its item as the replay button does: at the smooth
// tempo the entry replays by the play mode's own play action, and playing once sets the tempo that
// stops after the phrase. An entry of another of the monitor's menus sets no tempo.
TEST_F(WalkPromises, AnEntryOfTheMonitorsItemListSetsThePlayModesTempo)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, "TdlgMonitor | key | 4");
    ASSERT_TRUE(OnProgram([] {
      Form1->acPlay->Execute();
      Form1->acStop->Execute();
      dlgMonitor->SetMonitorMode(moGridLists);
      dlgMonitor->SetPlayMode(0);
      Form1->SetTempo(3);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbPlayItemList");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, u8"popup | menu | 先頭から再生する");
    int tempo = -1;
    ASSERT_TRUE(OnProgram([&] {
      PopupSourceControl = dlgMonitor->sbPlayItemList;
      dlgMonitor->pmItemListPopup(nullptr);
      PopupSourceControl = nullptr;
      TMenuItem* entries = dlgMonitor->pmItemList->Items();
      ASSERT_GT(entries->Count(), 0);
      entries->Items(0)->Click();
      tempo = Form1->Tempo;
      Form1->acStop->Execute();
    }));
    EXPECT_EQ(4, tempo) << "playing once stops after the phrase";
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    walk::NoteStep(state, "TdlgMonitor | rclick | pnBase/pnTitleBar/imTitleBarLeft");
    walk::NoteStep(state, u8"popup | menu | キャンセル");
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));

    // The main window's phrase menu, by its button beside the lists, plays its entry once.
    walk::NoteStep(state, "TForm1 | click | pnMainCD/sbPlayList");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    walk::NoteStep(state, u8"popup | menu |   1  phrase");
    ASSERT_TRUE(OnProgram([&] {
      Form1->SetPlaySource(2);
      PopupSourceControl = Form1->sbPlayList;
      Form1->pmFrasePopup(nullptr);
      PopupSourceControl = nullptr;
      TMenuItem* entries = Form1->pmFrase->Items();
      ASSERT_GT(entries->Count(), 0);
      entries->Items(0)->Click();
      tempo = Form1->Tempo;
      Form1->acStop->Execute();
    }));
    EXPECT_EQ(4, tempo) << "the phrase menu plays its entry once";
    EXPECT_EQ("", walk::SettingsStay(state, 1));
  });
}

// The first row a sub-menu of the main window's mode menu offers after the entries that play from
// the top or the current place.
TMenuItem* FirstRowOf(TMenuItem* parent)
{
  bool rows = false;
  for (int k = 0; parent && k < parent->Count(); ++k) {
    TMenuItem* item = parent->Items(k);
    if (item->IsLine())
      rows = true;
    else if (rows && item->Visible())
      return item;
  }
  return nullptr;
}

// Whether the pop-up in front is a sub-menu.
bool SubMenuUp()
{
  bool up = false;
  OnProgram([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    up = menu && qobject_cast<QMenu*>(menu->parentWidget());
  });
  return up;
}

// An entry of the page play in the main window's mode menu plays its row once and then the page:
// it sets the tempo that stops after each phrase, though the monitor's play mode ends where it
// was. An entry of the same row in another sub-menu of that menu (繰返再生, which sets no tempo) is
// no page play.
TEST_F(WalkPromises, AnEntryOfTheModeMenusPagePlaySetsPlayingOncesTempo)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    OpenDemoTitle();
    walk::WalkState state;
    // The monitor on its own page, as the page play shows it.
    ASSERT_TRUE(OnProgram([] {
      dlgMonitor->SetMonitorMode(moMonitor);
      dlgMonitor->SetPlayMode(5);
      Form1->SetTempo(3);
    }));
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    // The mode menu by its button, and a sub-menu of it by its access key.
    const auto openSubMenu = [&](const std::string& caption, const char* key) {
      walk::NoteStep(state, "TForm1 | click | cbTitle/sbMenus");
      ClickOn(user, [] { return static_cast<TControl*>(Form1->sbMenus); });
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      ASSERT_TRUE(XUser::WaitFor([] {
        bool up = false;
        OnProgram([&] { up = QApplication::activePopupWidget() != nullptr; });
        return up;
      }, 5000)) << "the mode menu did not come; " << Desk(user);
      walk::NoteStep(state, "popup | menu | " + caption);
      user.Key(key);
      ASSERT_TRUE(XUser::WaitFor(SubMenuUp, 5000)) << caption << " opened nothing; " << Desk(user);
      EXPECT_EQ("", walk::SettingsStay(state, 1));
    };

    ASSERT_NO_FATAL_FAILURE(openSubMenu(u8"ページ再生(&6)", "6"));
    TMenuItem* row = nullptr;
    AnsiString caption;
    OnProgram([&] {
      row = FirstRowOf(Form1->miPlayPage);
      if (row)
        caption = row->Caption();
    });
    ASSERT_TRUE(row) << "the page play offers no row";
    walk::NoteStep(state, "popup | menu | " + ToUtf8(caption));
    EXPECT_EQ("miPlayPage", state.before.subMenuOf);
    ASSERT_TRUE(ChooseMenuEntry(user, [&] { return row; })) << Desk(user);
    // The page follows half a second after the row.
    ASSERT_TRUE(XUser::WaitFor([] {
      bool done = false;
      OnProgram([&] {
        done = Form1->Tempo == 4 && dlgMonitor->CurrentPlayMode == 5 && !Form1->tmPlayPage->Enabled();
      });
      return done;
    }, 5000)) << "the page play did not play its row once and then the page";
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    ASSERT_TRUE(OnProgram([] { Form1->acStop->Execute(); }));
    // The page plays in the monitor; its close gives the main window back.
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/sbClose");
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->sbClose); });
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    ASSERT_NO_FATAL_FAILURE(openSubMenu(u8"繰返再生(&3)", "3"));
    OnProgram([&] {
      row = FirstRowOf(Form1->miRepeat);
      caption = row ? row->Caption() : AnsiString();
    });
    ASSERT_TRUE(row) << "繰返再生 offers no row";
    walk::NoteStep(state, "popup | menu | " + ToUtf8(caption));
    EXPECT_EQ("miRepeat", state.before.subMenuOf);
    user.Key("Escape");
    user.Key("Escape");
    ASSERT_TRUE(XUser::WaitFor([] {
      bool up = true;
      OnProgram([&] { up = QApplication::activePopupWidget() != nullptr; });
      return !up;
    }, 5000)) << Desk(user);
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    const std::string broken = walk::SettingsStay(state, 1);
    EXPECT_TRUE(Has(broken, "the tempo changed from 4 to 1 by a step that does not set it")) << broken;
  });
}

// The rows of the mode menu's other play sub-menus play in their own play mode too, which sets
// that mode's tempo even where the mode stays: playing once stops after each phrase, playing in
// order takes a steady flow back to the ordinary tempo, and the three-step speaking of the various
// plays (a sub-menu of a sub-menu) plays at the phrase's own length.
TEST_F(WalkPromises, AnEntryOfTheModeMenusPlaysSetsItsPlayModesTempo)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    OpenDemoTitle();
    const struct {
      std::vector<std::pair<std::string, const char*>> path;  // captions and access keys
      int mode, tempo, played;
      const char* subMenu;
      TMenuItem* TForm1::*item;
    } cases[] = {
        {{{u8"一回再生(&1)", "1"}}, plOnce, 3, 4, "miOnce", &TForm1::miOnce},
        {{{u8"順に再生(&2)", "2"}}, plAuto, 4, 1, "miAuto", &TForm1::miAuto},
        {{{u8"さまざまな再生(&0)", "0"}, {u8"３ステップスピーキング(&9)", "9"}},
         plAuto,
         1,
         5,
         "mi3StepSpeaking",
         &TForm1::mi3StepSpeaking},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.subMenu);
      walk::WalkState state;
      ASSERT_TRUE(OnProgram([&] {
        dlgMonitor->SetMonitorMode(moMonitor);
        dlgMonitor->SetPlayMode(c.mode);
        Form1->SetTempo(c.tempo);
      }));
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
      walk::NoteStep(state, "TForm1 | click | cbTitle/sbMenus");
      ClickOn(user, [] { return static_cast<TControl*>(Form1->sbMenus); });
      ASSERT_TRUE(XUser::WaitFor([] {
        bool up = false;
        OnProgram([&] { up = QApplication::activePopupWidget() != nullptr; });
        return up;
      }, 5000)) << "the mode menu did not come; " << Desk(user);
      for (const auto& [caption, key] : c.path) {
        walk::NoteStep(state, "popup | menu | " + caption);
        user.Key(key);
        ASSERT_TRUE(XUser::WaitFor(SubMenuUp, 5000)) << caption << " opened nothing; " << Desk(user);
        EXPECT_EQ("", walk::SettingsStay(state, 1));
      }
      TMenuItem* row = nullptr;
      AnsiString caption;
      OnProgram([&] {
        row = FirstRowOf(Form1->*c.item);
        caption = row ? row->Caption() : AnsiString();
      });
      ASSERT_TRUE(row) << "the sub-menu offers no row";
      walk::NoteStep(state, "popup | menu | " + ToUtf8(caption));
      EXPECT_EQ(c.subMenu, state.before.subMenuOf);
      ASSERT_TRUE(ChooseMenuEntry(user, [&] { return row; })) << Desk(user);
      ASSERT_TRUE(XUser::WaitFor([&] {
        bool done = false;
        OnProgram([&] { done = Form1->Tempo == c.played && dlgMonitor->CurrentPlayMode == c.mode; });
        return done;
      }, 5000)) << "the row did not play at its play mode's tempo";
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      // The row plays in the monitor; its close gives the main window back.
      ASSERT_TRUE(XUser::WaitFor([] {
        bool shown = false;
        OnProgram([&] { shown = dlgMonitor->Visible(); });
        return shown;
      }, 5000)) << Desk(user);
      ASSERT_TRUE(OnProgram([] {
        Form1->acStop->Execute();
        dlgMonitor->acClose->Execute();
      }));
      ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    }
  });
}

// A second click on the monitor's text soon after the first (any click in a mouse mode that plays
// once) plays the phrase under it once, as the replay button does; the walk cannot tell a quick
// second click from a slow one, nor see the mouse mode.
TEST_F(WalkPromises, TheMonitorsTextClickedTwiceQuicklySetsThePlayModesTempo)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    const std::string text = "pnBase/pnMonitor/pcTopMonitor/tsMonitor/pnText1/pnMainBase/pnMainText/MainEdit";
    walk::WalkState state;
    // The steps that type into the text click it first.
    for (const char* step : {"click | ", "keys | ", "type | ", "submit | "}) {
      SCOPED_TRACE(step);
      ASSERT_NO_FATAL_FAILURE(PlayOnceFromTheMonitor(
          state, moMonitor, 3, "TdlgMonitor | " + std::string(step) + text, [] {
            dlgMonitor->MainEditMouseDown(nullptr, mbLeft, TShiftState(), 2, 2);
            dlgMonitor->MainEditMouseDown(nullptr, mbLeft, TShiftState(), 2, 2);
          }));
    }
    // A click on the monitor's other parts plays nothing.
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/lbTitleBar");
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));
  });
}

// The monitor's picture slide button asks for the slide's settings; confirmed, they turn the
// pictures one phrase at a time: the tempo that stops after each phrase is the user's choice then,
// whichever of the settings had the keyboard. Another step that changes the tempo afterwards still
// breaks the promise.
TEST_F(WalkPromises, TheConfirmedPictureSlideSetsTheTempoThatStopsAfterEachPhrase)
{
  Start(false);
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheMonitor(user, title));
    ASSERT_TRUE(OnProgram([] {
      Form1->acStop->Execute();
      dlgMonitor->SetPlayMode(0);
      Form1->SetTempo(3);
    }));
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const auto filter = [] { return static_cast<TdgItemFilter*>(ShownForm("TdgItemFilter")); };

    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/lbImageBoard");
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->lbImageBoard); });
    ASSERT_TRUE(XUser::WaitFor([] {
      bool shown = false;
      OnProgram([&] { shown = dlgMonitor->tbSlider->Widget()->isVisible(); });
      return shown;
    })) << "the picture bar did not come up";
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnMonitor/cbImageBoard/tbImage/tbSlider");
    ClickOn(user, [] { return static_cast<TControl*>(dlgMonitor->tbSlider); });
    ASSERT_TRUE(WaitActive(user, "TdgItemFilter").form) << "no slide settings; " << Desk(user);
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    // Another slide type chosen, so that its group has the keyboard when the settings are confirmed.
    walk::NoteStep(state, "TdgItemFilter | click | PageControl1/tsSlider/rgSliderType/TRadioButton#4");
    QRect item;
    ASSERT_TRUE(OnProgram([&] {
      const QList<QRadioButton*> items = filter()->rgSliderType->Widget()->findChildren<QRadioButton*>();
      ASSERT_GT(items.size(), 4);
      item = QRect(items[4]->mapToGlobal(QPoint(0, 0)), items[4]->size());
    }));
    ASSERT_FALSE(item.isEmpty());
    user.Click(item.center().x(), item.center().y());
    ASSERT_TRUE(XUser::WaitFor([&] {
      int chosen = -1;
      OnProgram([&] { chosen = filter() ? filter()->rgSliderType->ItemIndex() : -1; });
      return chosen == 4;
    })) << "the slide type was not chosen";
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    walk::NoteStep(state, "TdgItemFilter | click | PageControl1/tsSlider/Button5");
    // The item clicked has the keyboard, named as a step names it, so that a key given it counts
    // as a step in the settings.
    EXPECT_EQ("PageControl1/tsSlider/rgSliderType/TRadioButton#4", state.before.focus);
    ClickOn(user, [&] { return static_cast<TControl*>(filter()->Button5); });
    ASSERT_TRUE(XUser::WaitFor([&] {
      bool gone = false;
      OnProgram([&] { gone = !filter(); });
      return gone;
    })) << "the slide settings stay";
    ASSERT_TRUE(OnProgram([] {}, 20000));
    EXPECT_EQ(4, walk::ReadSettings().tempo) << "the confirmed slide stops after each phrase";
    EXPECT_EQ("", walk::SettingsStay(state, 1));

    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/lbTitleBar");
    ASSERT_TRUE(OnProgram([] { Form1->SetTempo(1); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed from 4 to 1"));
  });
}

// A step that shows a box first sets the tempo once the box is answered (the monitor's key that
// switches the title): the answer is that step's work; a box after a step that sets nothing is not.
TEST_F(WalkPromises, ABoxsAnswerCountsAsTheStepThatShowedIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const int tempo = walk::ReadSettings().tempo;
    const auto answer = [&](const char* line) {
      walk::NoteStep(state, line);
      state.before.boxText = u8"ファイルがありません\n[answer] OK";
    };
    walk::NoteStep(state, "TdlgMonitor | key | Control_L+F1");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    answer("TMessageForm | key | F6");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    answer("TMessageForm | click | OK");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo == 1 ? 0 : 1); }));
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the answer finished the key's work";

    walk::NoteStep(state, "TdlgMonitor | click | pnBase");
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    answer("TMessageForm | click | OK");
    ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(2); }));
    EXPECT_TRUE(Has(walk::SettingsStay(state, 1), "the tempo changed")) << "a click that sets no tempo";
  });
}

// The My Database list's unsaved hits stay after Cancel, and go only saved or asked about: a list
// made to look edited before a step and found unmarked with no file after it breaks the promise.
TEST_F(WalkPromises, MyDatabaseHitsStayAfterCancelAndGoOnlySavedOrAsked)
{
  Start(false);
  RunWithUser([&](XUser&) {
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(XUser::WaitFor([] { return !walk::ShownWindows().empty() && walk::ShownWindows().back().cls == "TFrmSearch"; }, 20000))
        << "the search window did not open";
    walk::WalkState state;
    walk::NoteStep(state, "TFrmSearch | click | pcSearch/tsMyDataBase/tvMyDataBase");
    EXPECT_FALSE(state.before.list.modified);
    EXPECT_TRUE(state.before.list.shown);
    EXPECT_EQ("", walk::ListKept(state)) << "nothing to keep";

    state.before.list.modified = true;
    state.before.list.hits = 3;
    EXPECT_EQ("the My Database list's 3 unsaved hits are marked saved, with no file, and the user did not decline to "
              "save them",
              walk::ListKept(state));
    state.before.boxText = u8"マイデータベースファイルが更新されています。保存しますか？\n[answer] いいえ(&N)";
    state.before.line = "TMyMessageForm | click | No";
    EXPECT_EQ("", walk::ListKept(state)) << "the user said not to save them";
    state.before.boxText = u8"マイデータベースファイルが更新されています。保存しますか？\n[answer] キャンセル";
    state.before.line = "TMyMessageForm | click | Cancel";
    EXPECT_EQ("a save question was answered Cancel, yet the My Database list's 3 unsaved hits are 0, marked saved",
              walk::ListKept(state));

    // Saved under a name as the window closed (its save box answered): a list file below the root
    // holds the hits; a file that holds others keeps nothing.
    TSearchedCards hits;
    hits.AddItem({"1,0,0,94,1,0,1,194,0,Good morning.,,", "morning", "a", "X", "", "", "a.qvc"});
    hits.AddItem({"1,0,1,194,1,0,2,294,0,Good night.,,", "night", "a", "X", "", "", "a.qvc"});
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    std::filesystem::create_directories(drive + "Orva/finds/words");
    const AnsiString named = "C:\\Orva\\finds\\words\\99999.qvf";
    walk::NoteStep(state, "TSearchSaveDlg | submit | Panel1/edSearchSaveDlg | 12");
    state.before.list.modified = true;
    state.before.list.hits = 2;
    state.before.list.file = "C:\\Orva\\finds\\untitled.qvf";
    state.before.list.text = ToUtf8(hits.GetText());
    ASSERT_TRUE(OnProgram([&] { ShownForm("TFrmSearch")->Close(); }));
    ASSERT_TRUE(XUser::WaitFor([] { return !ShownForm("TFrmSearch"); }, 20000));
    for (const bool held : {true, false}) {
      TSearchedCards written;
      written.AddItem(hits.Items(0) ? *hits.Items(0) : TSearchedCardItem());
      if (held)
        written.AddItem(hits.Items(1) ? *hits.Items(1) : TSearchedCardItem());
      ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(written.SaveToFile(named)); }));
      if (held)
        EXPECT_EQ("", walk::ListKept(state));
      else
        EXPECT_EQ("the My Database list's 2 unsaved hits went with the search window, with no "
                  "file, and the user did not decline to save them",
                  walk::ListKept(state));
    }
  });
}

// A learner's result file that goes, or loses tries, without a step that clears or deletes
// something breaks the promise.
TEST_F(WalkPromises, ALearnersResultFileGoesOnlyByAStepThatClearsIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
    const AnsiString result = ChangeFileExt(title, ".qvd");
    ASSERT_TRUE(OnProgram([&] {
      Form1->LearnerName = "Hana";
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result));
    }));
    walk::WalkState state;
    EXPECT_EQ("", walk::LearnerFilesKept(state));
    ASSERT_EQ(1u, state.tries.size()) << "the result file is not seen";
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::LearnerFilesKept(state)) << "nothing changed";
    ASSERT_TRUE(OnProgram([&] { DeleteFile(result); }));
    const std::string broken = walk::LearnerFilesKept(state);
    EXPECT_TRUE(Has(broken, "the learner's result file ")) << broken;
    EXPECT_TRUE(Has(broken, ".qvd is gone, and the step cleared nothing")) << broken;

    ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result)); }));
    EXPECT_EQ("", walk::LearnerFilesKept(state));
    ASSERT_TRUE(OnProgram([&] { DeleteFile(result); }));
    state.before.clicked = u8"履歴をクリアしてはじめる";
    EXPECT_TRUE(Has(walk::LearnerFilesKept(state), "is gone")) << "a caption names no command";
    ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result)); }));
    EXPECT_EQ("", walk::LearnerFilesKept(state));
    ASSERT_TRUE(OnProgram([&] { DeleteFile(result); }));
    walk::NoteStep(state, "TdgItemFilter | click | pcItemFilter/tsDictationCompleted/btDictationForceContinue");
    EXPECT_EQ("", walk::LearnerFilesKept(state)) << "the user cleared it";

    // A learner renamed takes its result files along under the new name; one lost on the way is
    // still lost.
    const AnsiString kept = LearnerDiscFolder("Hana", "DISC0001") + ExtractFileName(result);
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(CreateLearnerFolder("Hana"));
      ASSERT_TRUE(ForceDirectories(LearnerDiscFolder("Hana", "DISC0001")));
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, kept));
    }));
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::LearnerFilesKept(state));
    ASSERT_EQ(1u, state.tries.size()) << "the learner's result file is not seen";
    walk::NoteStep(state, "TfrmDiaologue | click | pcDialog/tsSelDicUser/sbSelDicUserRename");
    ASSERT_TRUE(OnProgram([] { ASSERT_TRUE(RenameLearnerFolder("Hana", "Hanako")); }));
    EXPECT_EQ("", walk::LearnerFilesKept(state)) << "the results went with the learner";
    ASSERT_TRUE(OnProgram([&] { DeleteFile(LearnerDiscFolder("Hanako", "DISC0001") + ExtractFileName(result)); }));
    EXPECT_TRUE(Has(walk::LearnerFilesKept(state), "DISC0001/" + ToUtf8(ExtractFileName(result)) + " is gone"));

    // A learner deleted takes the results along: the learner page's delete button, its question
    // answered, or the launcher's command; the page's other buttons do not delete.
    struct Removal {
      const char* opener;
      const char* command;  // the pop-up entry's, as the walk finds it
      bool asked;
    };
    for (const Removal& r :
         {Removal{"TfrmDiaologue | click | PageControl1/tsSelDicUser/SpeedButton2", "", true},
          Removal{u8"popup | menu | 登録削除 Off", "miDeleteLearner", true},
          Removal{"TfrmDiaologue | click | PageControl1/tsSelDicUser/SpeedButton19", "", false},
          Removal{u8"popup | menu | 登録削除 Off", "", false}}) {
      ASSERT_TRUE(OnProgram([&] {
        ASSERT_TRUE(ForceDirectories(LearnerDiscFolder("Hanako", "DISC0001")));
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(
            title, LearnerDiscFolder("Hanako", "DISC0001") + ExtractFileName(result)));
      }));
      walk::NoteStep(state, "TForm1 | click | lvPhrases");
      state.boxOpener = walk::StepSeen();
      EXPECT_EQ("", walk::LearnerFilesKept(state));
      walk::NoteStep(state, r.opener);
      state.before.command = r.command;
      state.boxOpener = state.before;
      walk::NoteStep(state, "TMyMessageForm | click | Yes");
      ASSERT_TRUE(OnProgram([] { ASSERT_TRUE(DeleteLearnerFolder("Hanako")); }));
      const std::string what = walk::LearnerFilesKept(state);
      if (r.asked)
        EXPECT_EQ("", what) << r.opener;
      else
        EXPECT_TRUE(Has(what, " is gone, and the step cleared nothing"))
            << r.opener << ": " << what;
    }
  });
}

// The learning history's delete takes the files of the rows chosen when it is clicked, also when
// its box is answered, and no other: another result file of the learner's gone with them breaks
// the promise, though the step names a deletion.
TEST_F(WalkPromises, TheHistorysDeleteTakesOnlyTheRowsChosen)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
    ASSERT_GE(titles.size(), 2u);
    const AnsiString folder = LearnerDiscFolder("Hana", "DISC0001");
    const AnsiString chosen = folder + ExtractFileName(ChangeFileExt(titles[0], ".qvd"));
    const AnsiString other = folder + ExtractFileName(ChangeFileExt(titles[1], ".qvd"));
    const auto make = [&] {
      ASSERT_TRUE(OnProgram([&] {
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(titles[0], chosen));
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(titles[1], other));
      }));
    };
    TfrmDicUser* history = nullptr;
    ASSERT_TRUE(OnProgram([&] {
      Form1->LearnerName = "Hana";
      ASSERT_TRUE(CreateLearnerFolder("Hana"));
      ASSERT_TRUE(ForceDirectories(folder));
    }));
    make();
    ASSERT_TRUE(OnProgram([&] {
      history = new TfrmDicUser(Form1, nullptr);
      history->SetUserFilter("Hana");
      history->Show();
      // Every disc's files: the window stands for no disc here.
      history->cbIsSerialOnly->SetChecked(false);
      history->RefreshList();
      TListItems* rows = history->lvDicFiles->Items();
      ASSERT_EQ(2, rows->Count()) << "the learner's files are not listed";
      for (int i = 0; i < rows->Count(); ++i)
        rows->Item(i)->SetSelected(ExtractFileName(history->RowFile(rows->Item(i))) == ExtractFileName(chosen));
    }));
    const std::string deleteStep = "TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbDelete";
    const std::string otherName = ToUtf8(ExtractFileName(other));
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, deleteStep);
    ASSERT_EQ(1u, state.before.deletes.size()) << "the row chosen is not noted";
    EXPECT_TRUE(Has(*state.before.deletes.begin(), ToUtf8(ExtractFileName(chosen))));
    ASSERT_TRUE(OnProgram([&] {
      DeleteFile(chosen);
      DeleteFile(other);
    }));
    std::string broken = walk::UserFilesKept(state);
    EXPECT_TRUE(Has(broken, otherName + " is gone by a deletion of ")) << broken;

    // Its box answered: the answer does the delete's work, the chosen file alone.
    make();
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, deleteStep);
    state.boxOpener = state.before;
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the box is up, nothing gone yet";
    walk::NoteStep(state, "TMyMessageForm | click | Yes");
    state.before.boxText = u8"1 個のタイトルの学習結果を削除してもいいですか？[answer] はい";
    ASSERT_TRUE(OnProgram([&] { DeleteFile(chosen); }));
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the chosen file alone";
    make();
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, deleteStep);
    state.boxOpener = state.before;
    walk::NoteStep(state, "TMyMessageForm | click | Yes");
    state.before.boxText = u8"1 個のタイトルの学習結果を削除してもいいですか？[answer] はい";
    ASSERT_TRUE(OnProgram([&] {
      DeleteFile(chosen);
      DeleteFile(other);
    }));
    broken = walk::UserFilesKept(state);
    EXPECT_TRUE(Has(broken, otherName + " is gone by a deletion of ")) << broken;
    ASSERT_TRUE(OnProgram([&] { history->Release(); }));
  });
}

// Two of the user's files changed behind the program's back by one step are both told: the walk
// takes the new files as its reference after the step, so a second file untold is never told.
TEST_F(WalkPromises, EveryUserFileOneStepChangedIsTold)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    const std::vector<std::string> files = {"Orva/upload/lesson.qvz", "Users/Orva/Documents/picture.bmp"};
    const auto write = [&](const std::string& bytes) {
      for (const std::string& file : files) {
        std::filesystem::create_directories(std::filesystem::path(drive + file).parent_path());
        std::ofstream(drive + file, std::ios::binary) << bytes;
      }
    };
    write("first");
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    write("second, longer");
    const std::string what = walk::UserFilesKept(state);
    for (const std::string& file : files)
      EXPECT_TRUE(Has(what, file + " was written over, and the step asked for no such thing")) << what;
    EXPECT_EQ(2, std::count(what.begin(), what.end(), '\n') + 1) << "a line each: " << what;
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    EXPECT_EQ("", walk::UserFilesKept(state)) << "told once";
  });
}

// While a phrase plays, the monitor shows it; a phrase's text changed under the monitor is seen.
// The monitor takes a phrase's texts as its play begins: an edit of the phrase while it plays shows
// from its next play on, and a next play that shows the texts from before the edit is seen.
TEST_F(WalkPromises, TheMonitorShowsThePhraseThatPlays)
{
  Start(false);
  RunWithUser([&](XUser&) {
    walk::WalkState state;
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state)) << "nothing plays";
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
    PlayTitle(title);
    // Played over and over, the phrase stays the one that plays.
    const auto playing = [] {
      bool on = false;
      OnProgram([&] {
        on = dlgMonitor && dlgMonitor->Visible() && Form1->UsingMode == 1 && Form1->PlaySource == 2 &&
             Form1->MainPlayer && Form1->MainPlayer->Mode() == mpPlaying && Form1->SelectedPhraseRow() >= 0;
      });
      return on;
    };
    ASSERT_TRUE(XUser::WaitFor(playing, 30000)) << "no phrase plays in the monitor";
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state));
    // The longest phrase played, and the monitor made to show another text meanwhile, as a monitor
    // left behind by the player would.
    int longest = 0;
    ASSERT_TRUE(OnProgram([&] {
      const TPlayCardList& cards = Form1->Package->Cards;
      for (int i = 1; i < cards.Count(); ++i)
        if (cards.GetDuration(i) > cards.GetDuration(longest))
          longest = i;
      Form1->lvPhrases->SetItemIndex(longest);
      Form1->acPlay->Execute();
      dlgMonitor->MainText = "Not the phrase that plays.";
    }));
    std::string broken = walk::MonitorShowsWhatPlays(state);
    EXPECT_TRUE(Has(broken, "and the monitor shows \"Not the phrase that plays.\"")) << broken;

    // The phrase's text stored by a step while the phrase plays (as the sound writer's field does
    // at Enter): the monitor goes on showing the text the play began with, in this step and the next.
    AnsiString was;
    ASSERT_TRUE(OnProgram([&] {
      Form1->lvPhrases->SetItemIndex(longest);
      Form1->acPlay->Execute();
    }));
    ASSERT_TRUE(XUser::WaitFor(playing, 5000)) << "the phrase does not play";
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state));
    walk::NoteStep(state, "TForm1 | submit | pcControl/pcPlayerList/tsPhrSheet/pnPhraseText/edPhraseText | 2");
    ASSERT_TRUE(OnProgram([&] {
      was = dlgMonitor->MainText;
      Form1->Package->Cards.SetMainText(longest, "Stored while it plays.");
    }));
    ASSERT_NE(was, "Stored while it plays.");
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state));
    walk::NoteStep(state, "TForm1 | click | pcControl/pcPlayerList/tsPhrSheet/lvPhrases");
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state));
    // Its next play shows the stored text; one that kept the old text would be a monitor left
    // behind.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    walk::NoteStep(state, "TForm1 | click | pcControl/pcPlayerList/tsPhrSheet/lvPhrases");
    ASSERT_TRUE(OnProgram([&] {
      Form1->lvPhrases->SetItemIndex(longest);
      Form1->acPlay->Execute();
      dlgMonitor->MainText = was;
    }));
    broken = walk::MonitorShowsWhatPlays(state);
    EXPECT_TRUE(Has(broken, "plays, \"Stored while it plays.\"")) << broken;

    // Texts the user has edited by hand stay on show while the phrases play, until applied or set
    // back: they are the user's work, not a monitor left behind.
    ASSERT_TRUE(OnProgram([&] {
      Form1->lvPhrases->SetItemIndex(longest);
      Form1->acPlay->Execute();
      if (!dlgMonitor->EditsByHand())
        dlgMonitor->acCanEdit->Execute();
      dlgMonitor->MainText = "Typed by the user.";
      dlgMonitor->EditModified = true;
    }));
    EXPECT_EQ("", walk::MonitorShowsWhatPlays(state));
  });
}

// Every window kind counts: two plain windows of one kind at once break promise 6, modal or not;
// a window minimised beside one the walk minimised breaks promise 2.
TEST_F(WalkPromises, EveryWindowKindCountsModalOrNot)
{
  Start(false);
  TForm* first = nullptr;
  TForm* second = nullptr;
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(OnProgram([&] {
      for (TForm** f : {&first, &second}) {
        *f = NewForm<TForm>(nullptr);
        (*f)->SetCaption("Plain");
        (*f)->SetBounds(100, 100, 300, 200);
      }
      first->Show();
    }));
    ASSERT_TRUE(XUser::WaitFor([&] { return Look("TForm").window != 0; }));
    EXPECT_EQ("", walk::OneOfAKind(user)) << "a fresh life with one plain window";
    walk::WalkState state;
    EXPECT_EQ("", walk::WindowsInFront(user, state));
    ASSERT_TRUE(OnProgram([&] { second->Show(); }));
    EXPECT_TRUE(Has(walk::OneOfAKind(user), "two windows TForm \"Plain\" \"Plain\" are shown at once"));
    ASSERT_TRUE(OnProgram([&] { second->Hide(); }));
    EXPECT_EQ("", walk::OneOfAKind(user));

    // The walk minimised the main window; the plain window is minimised too, by no one's asking.
    Seen main = Look("TForm1");
    ASSERT_TRUE(main.window);
    state.minimised.insert(main.window);
    unsigned long plain = 0;
    ASSERT_TRUE(OnProgram([&] { plain = WindowOf(first); }));
    // A busy window manager may pass over a request made while it is still taking the window in:
    // each is asked again until both are down.
    const auto both = [&] { return user.IsMinimised(plain) && user.IsMinimised(main.window); };
    ASSERT_TRUE(XUser::WaitFor([&] {
      for (unsigned long w : {main.window, plain})
        if (!user.IsMinimised(w))
          user.Minimise(w);
      return XUser::WaitFor(both, 1000);
    }));
    EXPECT_TRUE(Has(walk::WindowsInFront(user, state), "TForm is minimised, and the walk did not minimise it"));
    state.minimised.insert(plain);
    EXPECT_EQ("", walk::WindowsInFront(user, state)) << "the walk minimised both";
    state.minimised.clear();
    ASSERT_TRUE(XUser::WaitFor([&] {
      for (unsigned long w : {plain, main.window})
        if (user.IsMinimised(w))
          user.Restore(w);
      return XUser::WaitFor(
          [&] { return !user.IsMinimised(plain) && !user.IsMinimised(main.window); }, 1000);
    }));

    OnProgram([&] {
      delete first;
      delete second;
    });
  });
}

// A user's file is written over, shrunk, renamed or removed only by a step whose control or
// command asks for that; a fresh walk takes the files as it finds them.
TEST_F(WalkPromises, AUsersFileChangesOnlyByAStepThatAsksForIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    const std::string folder = drive + "Orva/words/";
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& bytes) {
      std::ofstream(folder + name, std::ios::binary) << bytes;
    };
    write("list.txt", "apple\r\nbanana\r\n");
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state)) << "a fresh walk";
    ASSERT_TRUE(state.userFiles.count("Orva/words/list.txt"));
    EXPECT_EQ(walk::UserFileKind::None, walk::KindOfUserFile("Orva/PlayCDs.ini"));
    EXPECT_EQ(walk::UserFileKind::Other,
              walk::KindOfUserFile("Users/Orva/AppData/Roaming/orva/player/dic/Taro/GSAMPLE-250401100000/system.dat"));
    EXPECT_EQ(walk::UserFileKind::Result,
              walk::KindOfUserFile("Users/Orva/AppData/Roaming/orva/player/dic/Taro/GSAMPLE-250401100000/01greetings.qvd"));
    EXPECT_EQ(walk::UserFileKind::Title, walk::KindOfUserFile("Orva/vcd/demo/a.qvc"));
    // The voice panel's recording is the panel's own; a wave file of another name is the user's.
    EXPECT_EQ(walk::UserFileKind::None,
              walk::KindOfUserFile("Users/Orva/AppData/Roaming/wwptrn$$.wav"));
    EXPECT_EQ(walk::UserFileKind::Other,
              walk::KindOfUserFile("Users/Orva/AppData/Roaming/wwptrn.wav"));

    struct Case {
      const char* step;
      std::function<void()> change;
      const char* broken;  // "" when the step asked for it
    };
    const std::vector<Case> cases = {
        {"TForm1 | click | lvPhrases", [&] { write("list.txt", "apple\r\nbanana\r\ncherry\r\n"); },
         "Orva/words/list.txt was written over, and the step asked for no such thing"},
        {"TfrmDiaologue | click | pcDialog/tsStorage/tbStorageCreate",
         [&] { write("list.txt", "apple\r\n"); }, ""},
        {"TForm1 | key | Control_L+z", [&] { write("list.txt", "a\r\n"); },
         "Orva/words/list.txt shrank from 7 to 3 bytes"},
        {"TForm1 | click | lvPhrases",
         [&] { std::filesystem::rename(folder + "list.txt", folder + "moved.txt"); },
         "Orva/words/list.txt was renamed to Orva/words/moved.txt"},
        // A pop-up's entry is known by its command, not by a word of its caption.
        {u8"popup | menu | 単語リストを削除",
         [&] { std::filesystem::remove(folder + "moved.txt"); }, "Orva/words/moved.txt is gone"},
        // A file brought in under the name of one that is there writes over it only when the user
        // said yes to writing over it, whatever the command's name.
        {"TForm1 | click | pnPhraseEdit/btMakePhrase", [&] { write("list.txt", "apple\r\n"); }, ""},
        {"TfrmDiaologue | click | PageControl1/tsPoster/tbImportPicture",
         [&] { write("list.txt", "pear\r\n"); },
         "list.txt was written over by a file brought in, and no question whether to write over "
         "it"},
        {"TFileDialogForm | click | OK", [&] { write("list.txt", "plum\r\n"); },
         "Orva/words/list.txt was written over by a file brought in"},
    };
    for (const Case& c : cases) {
      walk::NoteStep(state, c.step);
      c.change();
      const std::string what = walk::UserFilesKept(state);
      if (std::string(c.broken).empty())
        EXPECT_EQ("", what) << c.step;
      else
        EXPECT_TRUE(Has(what, c.broken)) << c.step << ": " << what;
    }
    // Asked whether to write over it, and answered yes.
    walk::NoteStep(state, "TMessageForm | click | Yes");
    state.before.boxText = u8"ファイル [ C:\\Orva\\words\\list.txt ] が存在します 上書きしますか？ "
                           u8"[answer] はい いいえ";
    state.boxOpener.line = "TFileDialogForm | click | OK";
    write("list.txt", "fig\r\n");
    EXPECT_EQ("", walk::UserFilesKept(state)) << "answered yes";
    state.boxOpener = walk::StepSeen();
    walk::NoteStep(state, "TForm1 | click | pnTitle/tbDeleteTitle");
    std::filesystem::remove(folder + "list.txt");
    EXPECT_EQ("", walk::UserFilesKept(state));

    // A title opened without a date is given one, as opening it does; any other line is an edit.
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(0);
    const auto addLine = [&](const AnsiString& line) {
      ASSERT_TRUE(OnProgram([&] {
        TStringList lines;
        ASSERT_TRUE(LoadCompressedLines(title, lines));
        lines.Insert(0, line);
        TCompressStringList out;
        out.SetText(lines.Text());
        ASSERT_EQ(0, out.SaveToFile(title));
      }));
    };
    walk::NoteStep(state, "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#9");
    EXPECT_EQ("", walk::UserFilesKept(state));
    addLine("VolDate=2026/12/17 17:11:00");
    EXPECT_EQ("", walk::UserFilesKept(state)) << "dated on opening";
    addLine("MEM=not the user's");
    const std::string edited = walk::UserFilesKept(state);
    EXPECT_TRUE(Has(edited, ".qvc was written over (\"MEM=not the user's\" new), and the step asked for no such thing"))
        << edited;
    // Written again with the same lines: a display key may stand elsewhere, the title's own lines
    // keep their order.
    const auto lastOf = [&](bool own) {
      ASSERT_TRUE(OnProgram([&] {
        TStringList lines;
        ASSERT_TRUE(LoadCompressedLines(title, lines));
        int at = 0;
        while (at < lines.Count() && walk::SetFromWindow(ToUtf8(lines[at])) == own)
          ++at;
        ASSERT_LT(at, lines.Count());
        const AnsiString line = lines[at];
        lines.Delete(at);
        lines.Add(line);
        // The same size: a time after the last write's tells this one, however soon it comes.
        const std::string host = HostPath(title);
        const auto before = std::filesystem::last_write_time(host);
        TCompressStringList out;
        out.SetText(lines.Text());
        ASSERT_EQ(0, out.SaveToFile(title));
        std::filesystem::last_write_time(host, before + std::chrono::seconds(1));
      }));
    };
    addLine("ImgShw=On");
    EXPECT_EQ("", walk::UserFilesKept(state));
    lastOf(false);
    EXPECT_EQ("", walk::UserFilesKept(state)) << "a display key moved";
    lastOf(true);
    EXPECT_TRUE(Has(walk::UserFilesKept(state),
                    ".qvc was written over, and the step asked for no such thing"))
        << "the title's own line moved";
    // The box that names a title saved under another name writes the file it names, whichever way
    // it is answered; no other.
    const auto namingBox = [](const AnsiString& file) {
      return u8"タイトル/" + ToUtf8(file) +
             u8"\nこのファイルに固有のタイトルをつけます\n[answer] Cancel";
    };
    walk::NoteStep(state, "TInputQueryForm | click | Cancel");
    state.before.boxText = namingBox(title);
    addLine("MEM=saved under another name");
    EXPECT_EQ("", walk::UserFilesKept(state));
    state.before.boxText = namingBox(DemoDiscTitleFiles(ExeDir()).at(1));
    addLine("MEM=not there");
    EXPECT_TRUE(Has(walk::UserFilesKept(state), ".qvc was written over")) << "another file named";

    // The launcher notes the learner's choice in the learner's own notes on the disc; no other
    // step writes there.
    const std::string notes = drive + "Orva/dic/Taro/GSAMPLE/";
    std::filesystem::create_directories(notes);
    std::ofstream(notes + "system.dat", std::ios::binary) << "[system]\r\nlastitem=1\r\n";
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TfrmContentsTable | click | pnWindow/sbWindow/TMySpeedButton#9");
    std::ofstream(notes + "system.dat", std::ios::binary) << "[system]\r\nlastitem=4\r\n";
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the launcher's choice";
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnFunctionKey/sbFunc5");
    std::ofstream(notes + "system.dat", std::ios::binary) << "[system]\r\nlastitem=0\r\n";
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "dic/Taro/GSAMPLE/system.dat was written over"));
    // Enter in the launcher's list clicks the selected row's button: a choice as well.
    walk::NoteStep(state, "TfrmContentsTable | key | Return");
    std::ofstream(notes + "system.dat", std::ios::binary) << "[system]\r\nlastitem=2\r\n";
    EXPECT_EQ("", walk::UserFilesKept(state)) << "Enter in the launcher";
    walk::NoteStep(state, "TfrmContentsTable | key | u");
    std::ofstream(notes + "system.dat", std::ios::binary) << "[system]\r\nlastitem=3\r\n";
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "dic/Taro/GSAMPLE/system.dat was written over"));

    // A box's answer does the work of the step that asked: the poster browser's folder delete takes
    // the pages in the folder, sending search results to My Database writes its list without a
    // name of its own, and nothing else.
    const std::string pages = drive + u8"Orva/voradezidid/file/授業/";
    const std::string finds = drive + "Orva/finds/";
    std::filesystem::create_directories(pages);
    std::filesystem::create_directories(finds);
    const auto put = [](const std::string& file, const std::string& bytes) {
      return [=] {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
      };
    };
    const std::string removeFolder =
        "TfrmPosterOpeImage | click | pnPosterOpeImageTop/CoolBar1/ToolBar7/ToolButton139";
    const std::string newFolder =
        "TfrmPosterOpeImage | click | pnPosterOpeImageTop/CoolBar1/ToolBar7/ToolButton140";
    const std::string send =
        "TFrmSearch | click | pcSearch/tsSearch/pnSearchTop/tbSearchTools/tbToMyDatabase3";
    const std::string showList =
        "TFrmSearch | click | pcSearch/tsSearch/pnSearchTop/tbSearchTools/tbToMyDatabase";
    struct Answered {
      std::string opener;
      const char* step;
      std::function<void()> change;
      const char* broken;  // "" when the step asked for it
    };
    const std::vector<Answered> answers = {
        {"", "TForm1 | click | lvPhrases", put(pages + "page1.jpg", "JFIF1"), ""},
        {newFolder, "TMyMessageForm | click | Yes", [&] { std::filesystem::remove_all(pages); },
         u8"Orva/voradezidid/file/授業/page1.jpg is gone"},
        {"", "TForm1 | click | lvPhrases", put(pages + "page1.jpg", "JFIF2"), ""},
        {removeFolder, "TMyMessageForm | click | Yes", [&] { std::filesystem::remove_all(pages); },
         ""},
        {"", "TForm1 | click | lvPhrases", put(finds + u8"無題.qvf", "one hit"), ""},
        {send, "TMyMessageForm | click | No", put(finds + u8"無題.qvf", "two hits"), ""},
        {showList, "TMyMessageForm | click | No", put(finds + u8"無題.qvf", "three hits"),
         u8"Orva/finds/無題.qvf was written over"},
        {"", "TForm1 | click | lvPhrases", put(finds + "words.qvf", "one hit"), ""},
        {send, "TMyMessageForm | click | No", put(finds + "words.qvf", "two hits"),
         "Orva/finds/words.qvf was written over"},
    };
    for (const Answered& a : answers) {
      state.boxOpener = walk::StepSeen();
      if (!a.opener.empty()) {
        walk::NoteStep(state, a.opener);
        state.boxOpener = state.before;
      }
      walk::NoteStep(state, a.step);
      a.change();
      const std::string what = walk::UserFilesKept(state);
      if (std::string(a.broken).empty())
        EXPECT_EQ("", what) << a.opener << " / " << a.step;
      else
        EXPECT_TRUE(Has(what, a.broken)) << a.opener << " / " << a.step << ": " << what;
    }
    state.boxOpener = walk::StepSeen();

    // The same removal by the command that deletes.
    write("list.txt", "x");
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TForm1 | click | pnTitle/tbDeleteTitle");
    std::filesystem::remove(folder + "list.txt");
    EXPECT_EQ("", walk::UserFilesKept(state));
  });
}

// The board's material tree moves a text file into a folder of it as the user drags the file there
// and says yes to the move; the search window writes its last result as it closes. Neither is
// asked of any other step.
TEST_F(WalkPromises, TheMaterialTreesMoveAndTheSearchWindowsCloseWriteTheirFiles)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    const std::string texts = drive + "Orva/voradezidid/text/";
    const std::string drag = "TfrmDiaologue | drag | PageControl1/tsPoster/tvCharactors | 3 | 4";
    struct Move {
      std::string opener;
      const char* answer;  // the caption of the button the step presses
      const char* to;      // below the text folder
      bool asked;
    };
    const std::vector<Move> moves = {
        {drag, u8"はい(&Y)", u8"英単語/a.txt", true},
        {drag, u8"いいえ(&N)", u8"英単語/a.txt", false},
        {drag, u8"はい(&Y)", u8"英単語/b.txt", false},
        {"TfrmDiaologue | drag | PageControl1/tsPoster/lbCharactors | 3 | 4", u8"はい(&Y)",
         u8"英単語/a.txt", false},
    };
    for (const Move& m : moves) {
      std::filesystem::remove_all(texts);
      std::filesystem::create_directories(texts + u8"英単語");
      std::ofstream(texts + "a.txt", std::ios::binary) << "apple\r\n";
      walk::WalkState state;
      EXPECT_EQ("", walk::UserFilesKept(state));
      walk::NoteStep(state, m.opener);
      state.boxOpener = state.before;
      walk::NoteStep(state, "TMyMessageForm | key | space");
      state.before.boxText =
          u8"フォルダ < a > を < 英単語 > に移動します。よろしいか？\n[answer] はい いいえ";
      state.before.clicked = m.answer;
      std::filesystem::rename(texts + "a.txt", texts + m.to);
      const std::string what = walk::UserFilesKept(state);
      if (m.asked)
        EXPECT_EQ("", what) << m.opener << " / " << m.answer << " / " << m.to;
      else
        EXPECT_TRUE(Has(what, "voradezidid/text/a.txt was renamed to"))
            << m.opener << " / " << m.answer << ": " << what;
    }

    // The last result, written by a step that leaves the search window up, and by one that closes it.
    const std::string result = drive + "Users/Orva/AppData/Roaming/orva/player/PlayFind.qvs";
    std::filesystem::create_directories(std::filesystem::path(result).parent_path());
    std::ofstream(result, std::ios::binary) << std::string(300, 'r');
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(XUser::WaitFor(
        [] {
          return !walk::ShownWindows().empty() && walk::ShownWindows().back().cls == "TFrmSearch";
        },
        20000))
        << "the search window did not open";
    const std::string close =
        "TFrmSearch | click | pcSearch/tsSearch/pnSearchTop/tbSearchTools/ToolButton23";
    walk::NoteStep(state, close);
    ASSERT_TRUE(state.before.list.shown);
    std::ofstream(result, std::ios::binary) << std::string(200, 'r');
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "PlayFind.qvs shrank from 300 to 200 bytes"))
        << "the window is still up";
    walk::NoteStep(state, close);
    ASSERT_TRUE(OnProgram([] { ShownForm("TFrmSearch")->Close(); }));
    ASSERT_TRUE(XUser::WaitFor([] { return !ShownForm("TFrmSearch"); }, 20000));
    std::ofstream(result, std::ios::binary) << std::string(100, 'r');
    EXPECT_EQ("", walk::UserFilesKept(state)) << "written as the window closed";
    walk::NoteStep(state, "TForm1 | click | lvPhrases");
    std::ofstream(result, std::ios::binary) << std::string(50, 'r');
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "PlayFind.qvs shrank from 100 to 50 bytes"))
        << "no window closed";
  });
}

// A title is written over by a yes to a question that asks to write over it and names it: its whole
// path, as a save under a name that is taken asks (the file written as the box it brings up is
// answered), or its name alone, as the track's interval command asks before it makes the title
// of that name. A no, a question naming another file, or a name alone asked by another command
// leaves the title to be judged.
TEST_F(WalkPromises, ATitleIsWrittenOverByAYesToTheQuestionThatNamesIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(0);
    const std::string path = ToUtf8(title);
    const std::string name = ToUtf8(ChangeFileExt(ExtractFileName(title), ""));
    int edits = 0;
    const auto edit = [&] {
      ASSERT_TRUE(OnProgram([&] {
        TStringList lines;
        ASSERT_TRUE(LoadCompressedLines(title, lines));
        lines.Insert(0, "MEM=edit " + std::to_string(++edits));
        TCompressStringList out;
        out.SetText(lines.Text());
        ASSERT_EQ(0, out.SaveToFile(title));
      }));
    };
    const auto step = [](const std::string& line, const std::string& question,
                         const std::string& answer, const std::string& command = "") {
      walk::StepSeen s;
      s.line = line;
      s.boxText = question + "\n" + u8"はい(&Y)\nいいえ(&N)\n[answer] " + answer;
      s.clicked = answer;
      s.command = command;
      return s;
    };
    const std::string takenName = u8"\r\r同名のファイルが存在します。上書きしますか？";
    // The name box that follows names the file it writes, which alone lets that file be written:
    // here it names another, so that only the question's answer can let the title go.
    const std::string titleName =
        u8"タイトル/" + path + u8"x\nこのファイルに固有のタイトルをつけます\nOK\nCancel";
    const std::string sameName = u8"同じ名前があります、上書きしてもいいですか？\r\n\r\n";
    const walk::StepSeen interval =
        step(u8"popup | menu | 一定区間で句分けする(&I)", "", "", "acCreateAtInterval");
    const walk::StepSeen keep =
        step(u8"popup | menu | 仮想トラックを作る(&V)", "", "", "acMakeVTrack");
    struct Case {
      const char* what;
      walk::StepSeen opener, workOf, answer;
      bool broken;
    };
    const std::vector<Case> cases = {
        {"a name taken, yes", step("TMyMessageForm | click | Yes", path + takenName, u8"はい(&Y)"),
         keep, step("TInputQueryForm | click | OK", titleName, "OK"), false},
        {"a name taken, no", step("TMyMessageForm | click | No", path + takenName, u8"いいえ(&N)"),
         keep, step("TInputQueryForm | click | OK", titleName, "OK"), true},
        {"another file's name taken",
         step("TMyMessageForm | click | Yes", path + "x" + takenName, u8"はい(&Y)"), keep,
         step("TInputQueryForm | click | OK", titleName, "OK"), true},
        {"the interval's title", step("TMessageDlgComboBox | click | btOK", "", "OK"), interval,
         step("TMyMessageForm | click | Yes", sameName + name, u8"はい(&Y)"), false},
        {"the interval's other title", step("TMessageDlgComboBox | click | btOK", "", "OK"),
         interval, step("TMyMessageForm | click | Yes", sameName + name + "2", u8"はい(&Y)"), true},
        {"a name alone by another command", step("TMessageDlgComboBox | click | btOK", "", "OK"),
         keep, step("TMyMessageForm | click | Yes", sameName + name, u8"はい(&Y)"), true},
    };
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    for (const Case& c : cases) {
      state.before = c.answer;
      state.boxOpener = c.opener;
      state.boxWorkOf = c.workOf;
      edit();
      const std::string what = walk::UserFilesKept(state);
      if (c.broken)
        EXPECT_TRUE(Has(what, ".qvc was written over (\"MEM=edit")) << c.what << ": " << what;
      else
        EXPECT_EQ("", what) << c.what;
    }
  });
}

// The title reader asks before it writes a title, or a learner's copy of one, timed for the other
// kind of disc in the format of the disc it is opened for: only a yes to that question, naming the
// file, lets the file be written so, and then in the format asked for with no phrase lost.
TEST_F(WalkPromises, ATitleChangesItsTimeFormatOnlyByAYesToTheReadersQuestion)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    const std::string folder = u8"Orva/player/dic/オルバ/GSHOPDEMO/";
    // A title of many phrases: the one in CD frames is the shorter, as its numbers are.
    const auto lines = [](bool frames, int phrases) {
      std::string text = frames ? "TimeFormat=TMSF\r\n" : "TimeFormat=TMilliseconds\r\n";
      text += "VolSerialNum=GSHOPDEMO\r\n";
      for (int i = 0; i < phrases; ++i) {
        const std::string s = std::to_string(i);
        text += frames ? "2,0," + s + ",26,2,0," + s + ",33,0,Monday.,,\r\n"
                       : "2,0," + s + ",350" + s + ",2,0," + s + ",450" + s + ",0,Monday.,,\r\n";
      }
      return AnsiString(text);
    };
    const auto put = [&](const std::string& file, const AnsiString& text) {
      ASSERT_TRUE(OnProgram([&] {
        std::filesystem::create_directories(std::filesystem::path(drive + file).parent_path());
        TCompressStringList out;
        out.SetText(text);
        ASSERT_EQ(0, out.SaveToFile(DrivePathOfHost(drive + file)));
      }));
    };
    const auto windows = [&](const std::string& file) {
      return ToUtf8(DrivePathOfHost(drive + file));
    };
    const std::string toCd = u8"このタイトルはメディアファイル用です\r\n\r\n"
                             u8"時間の記録方式をオーディオＣＤ用に変更しますか？";
    const std::string toMedia = u8"このタイトルはオーディオＣＤ用です\r\n\r\n"
                                u8"時間の記録方式をメディアファイル用に変更しますか？";
    for (const char* name : {"02days.qvd", "02days.qvc"}) {
      SCOPED_TRACE(name);
      const std::string file = folder + name;
      const std::string other = folder + (file.back() == 'd' ? "02days.qvc" : "02days.qvd");
      put(file, lines(false, 40));
      walk::WalkState state;
      EXPECT_EQ("", walk::UserFilesKept(state));
      const auto sizeNow = [&] { return std::filesystem::file_size(drive + file); };
      const auto was = sizeNow();
      put(file, lines(true, 40));
      ASSERT_LT(sizeNow(), was) << "the fixture: the converted file is the shorter";
      put(file, lines(false, 40));
      EXPECT_EQ("", walk::UserFilesKept(state));
      struct Case {
        const char* what;
        const char* line;
        const char* answer;  // the caption of the button the step presses
        std::string named;   // the file the question names
        const std::string& asks;
        bool frames;
        int phrases;
        bool broken;
      };
      const std::vector<Case> cases = {
          {"no", "TMessageForm | click | No", u8"いいえ(&N)", file, toCd, true, 40, true},
          {"back, yes", "TMessageForm | click | Yes", u8"はい(&Y)", file, toMedia, false, 40,
           false},
          {"another file named", "TMessageForm | click | Yes", u8"はい(&Y)", other, toCd, true, 40,
           true},
          {"back, yes", "TMessageForm | click | Yes", u8"はい(&Y)", file, toMedia, false, 40,
           false},
          {"a phrase lost", "TMessageForm | click | Yes", u8"はい(&Y)", file, toCd, true, 39, true},
          {"back, yes", "TMessageForm | click | Yes", u8"はい(&Y)", file, toMedia, false, 40,
           false},
          {"the other format", "TMessageForm | click | Yes", u8"はい(&Y)", file, toMedia, true, 40,
           true},
          {"back, yes", "TMessageForm | click | Yes", u8"はい(&Y)", file, toMedia, false, 40,
           false},
          {"yes by the key", "TMessageForm | key | space", u8"はい(&Y)", file, toCd, true, 40,
           false},
      };
      for (const Case& c : cases) {
        walk::NoteStep(state, c.line);
        state.before.boxText = u8"確認\n" + windows(c.named) + "\r\n\r\n" + c.asks +
                               u8"\nはい(&Y)\nいいえ(&N)\n[answer] " + c.answer;
        state.before.clicked = c.answer;
        put(file, lines(c.frames, c.phrases));
        const std::string what = walk::UserFilesKept(state);
        if (c.broken)
          EXPECT_TRUE(Has(what, file)) << c.what << ": " << what;
        else
          EXPECT_EQ("", what) << c.what;
      }
    }
  });
}

// A learner's files on a disc go with the learner only as the learner is deleted (the learner
// page's delete button or the launcher's command, its question answered); the reading history
// grows as a measurement ends and loses records by the history page's delete button; a disc's
// files move as the disc viewer renames the disc. Any other step doing so breaks the promise.
TEST_F(WalkPromises, ALearnersHistoryAndADiscsFilesChangeOnlyByTheirOwnCommands)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string drive = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/";
    const std::string dic = drive + "Orva/player/dic/";
    const std::string vcd = drive + "Orva/vcd/rack/";
    const auto write = [&](const std::string& file, const std::string& bytes) {
      std::filesystem::create_directories(std::filesystem::path(file).parent_path());
      std::ofstream(file, std::ios::binary) << bytes;
    };
    const auto learner = [&] {
      write(dic + "Taro/GSAMPLE/readlist.dat", "[Taro1]\r\nWords=10\r\n[Taro2]\r\nWords=12\r\n");
      write(dic + "Taro/GSAMPLE/system.dat", "[system]\r\nlastitem=1\r\n");
    };
    learner();
    write(vcd + "One/01.wav", "RIFF");
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));

    struct Case {
      const char* opener;   // the step whose box the step answers ("": none)
      const char* command;  // the opener's pop-up entry's command, as the walk finds it
      const char* step;
      std::function<void()> change;
      const char* broken;  // "" when the step asked for it
    };
    const auto moveTo = [&](const std::string& from, const std::string& to) {
      return [=] {
        std::filesystem::create_directories(std::filesystem::path(to).parent_path());
        std::filesystem::rename(from, to);
      };
    };
    const std::vector<Case> cases = {
        {"", "", "TfrmDiaologue | click | PageControl1/tsReading/tbReadingStart",
         [&] {
           write(dic + "Taro/GSAMPLE/readlist.dat",
                 "[Taro1]\r\nWords=10\r\n[Taro2]\r\nWords=12\r\n[Taro3]\r\n");
         },
         "readlist.dat was written over, and the step asked for no such thing"},
        {"", "", "TfrmDiaologue | click | PageControl1/tsReading/tbReadingStop",
         [&] {
           write(dic + "Taro/GSAMPLE/readlist.dat",
                 "[Taro1]\r\nWords=10\r\n[Taro2]\r\nWords=12\r\n[Taro3]\r\nWords=9\r\n");
         },
         ""},
        {"TfrmDiaologue | click | PageControl1/tsReadList/pnReadListBar/ToolButton54", "",
         "TMyMessageForm | key | Return",
         [&] { write(dic + "Taro/GSAMPLE/readlist.dat", "[Taro1]\r\nWords=10\r\n"); },
         "readlist.dat shrank from"},
        {"TfrmDiaologue | click | PageControl1/tsReadList/pnReadListBar/ToolButton55", "",
         "TMyMessageForm | key | Return", [&] { write(dic + "Taro/GSAMPLE/readlist.dat", ""); },
         ""},
        // The learner page's button of a learner made from this hour deletes nothing.
        {"TfrmDiaologue | click | PageControl1/tsSelDicUser/SpeedButton19", "",
         "TMyMessageForm | click | Yes", [&] { std::filesystem::remove_all(dic + "Taro"); },
         "GSAMPLE/readlist.dat is gone"},
        {"", "", "TForm1 | click | lvPhrases", learner, ""},
        {"TfrmDiaologue | click | PageControl1/tsSelDicUser/SpeedButton2", "",
         "TMyMessageForm | click | Yes", [&] { std::filesystem::remove_all(dic + "Taro"); }, ""},
        {"", "", "TForm1 | click | lvPhrases", learner, ""},
        // A pop-up's entry is known by its command, not by a word of its caption.
        {u8"popup | menu | 登録削除 Off", "", "TMyMessageForm | click | Yes",
         moveTo(dic + "Taro", drive + "Orva/player/dicdel/Taro1"),
         "readlist.dat was renamed to Orva/player/dicdel/Taro1/GSAMPLE/readlist.dat"},
        {"", "", "TForm1 | click | lvPhrases", learner, ""},
        {u8"popup | menu | 登録削除 Off", "miDeleteLearner", "TMyMessageForm | click | Yes",
         moveTo(dic + "Taro", drive + "Orva/player/dicdel/Taro2"), ""},
        {u8"popup | menu | [ One ] の名前を変更", "", "TInputQueryForm | submit | Edit | 3",
         moveTo(vcd + "One", vcd + "abc"), "One/01.wav was renamed to Orva/vcd/rack/abc/01.wav"},
        {u8"popup | menu | [ abc ] の名前を変更", "miCDReName acCDReName",
         "TInputQueryForm | submit | Edit | 3", moveTo(vcd + "abc", vcd + "Two"), ""},
    };
    for (const Case& c : cases) {
      state.boxOpener = walk::StepSeen();
      if (*c.opener) {
        walk::NoteStep(state, c.opener);
        state.before.command = c.command;
        state.boxOpener = state.before;
      }
      walk::NoteStep(state, c.step);
      c.change();
      const std::string what = walk::UserFilesKept(state);
      if (std::string(c.broken).empty())
        EXPECT_EQ("", what) << c.opener << " / " << c.step;
      else
        EXPECT_TRUE(Has(what, c.broken)) << c.opener << " / " << c.step << ": " << what;
    }
  });
}

// An exercise that keeps learning results ends by writing its display state into its own result
// file, which may come out shorter: the step that ends it does so. The same file shrunk while the
// exercise goes on, or another learner's file shrunk as it ends, breaks the promise.
TEST_F(WalkPromises, AnExercisesEndStoresItsDisplayStateInItsResultFile)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
    const AnsiString result = ChangeFileExt(title, ".qvpb");
    const AnsiString other = ChangeFileExt(title, ".qvd");
    ASSERT_TRUE(OnProgram([&] {
      Form1->LearnerName = "Hana";
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result));
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, other));
    }));
    // The display state written: a header line gone.
    const auto shrink = [](const AnsiString& file) {
      ASSERT_TRUE(OnProgram([&] {
        TStringList lines;
        ASSERT_TRUE(LoadCompressedLines(file, lines));
        const int at = lines.IndexOfName("VolFileTitle");
        ASSERT_GE(at, 0);
        lines.Delete(at);
        TCompressStringList out;
        out.SetText(lines.Text());
        ASSERT_EQ(0, out.SaveToFile(file));
      }));
    };
    const auto inMode = [&](int mode, const AnsiString& open) {
      ASSERT_TRUE(OnProgram([&] {
        Form1->UsingMode = mode;
        Form1->TitleFileName = open;
      }));
    };
    AnsiString keptTitle;
    ASSERT_TRUE(OnProgram([&] { keptTitle = Form1->TitleFileName; }));
    walk::WalkState state;
    ASSERT_NO_FATAL_FAILURE(inMode(umHojuwBe, result));
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/lbTitleBar");
    ASSERT_NO_FATAL_FAILURE(shrink(result));
    EXPECT_TRUE(Has(walk::UserFilesKept(state), ".qvpb shrank from")) << "the exercise goes on";

    walk::NoteStep(state, "TMessageForm | key | Return");
    ASSERT_NO_FATAL_FAILURE(shrink(other));
    ASSERT_NO_FATAL_FAILURE(inMode(umListen, keptTitle));
    EXPECT_TRUE(Has(walk::UserFilesKept(state), ".qvd shrank from")) << "not the exercise's file";

    ASSERT_NO_FATAL_FAILURE(inMode(umHojuwBe, result));
    EXPECT_EQ("", walk::UserFilesKept(state));
    ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result)); }));
    EXPECT_EQ("", walk::UserFilesKept(state));
    walk::NoteStep(state, "TdlgMonitor | key | Alt_L+F4");
    ASSERT_NO_FATAL_FAILURE(shrink(result));
    ASSERT_NO_FATAL_FAILURE(inMode(umListen, keptTitle));
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the exercise's end";

    // A check writes its record into the exercise's own file, the whole file with it, which may
    // come out shorter; another learner file shrunk by it breaks the promise.
    ASSERT_NO_FATAL_FAILURE(inMode(umHojuwBe, result));
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result));
      ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, other));
    }));
    EXPECT_EQ("", walk::UserFilesKept(state));
    const std::string check =
        "TdlgMonitor | click | "
        "pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/pnMsgBar/sbMsgDictate";
    walk::NoteStep(state, check);
    ASSERT_NO_FATAL_FAILURE(shrink(result));
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the check's record";
    walk::NoteStep(state, check);
    ASSERT_NO_FATAL_FAILURE(shrink(other));
    EXPECT_TRUE(Has(walk::UserFilesKept(state), ".qvd shrank from")) << "not the exercise's file";
    // Shift+Enter checks too while the check is offered; else it only steps on. An answer the walk
    // gives with it on the dictation page makes the check offered; on another page it checks
    // nothing.
    const std::string answer =
        "TdlgMonitor | answer | "
        "pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/AnswerEdit | 2";
    const std::string shiftReturn = "TdlgMonitor | key | Shift_L+Return";
    struct KeyCase {
      std::string step;
      bool offered;
      bool dictationPage;
      bool checks;
    };
    for (const KeyCase& c : std::vector<KeyCase>{{shiftReturn, true, false, true},
                                                 {shiftReturn, false, true, false},
                                                 {answer, false, true, true},
                                                 {answer, false, false, false}}) {
      ASSERT_TRUE(OnProgram([&] {
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result));
        dlgMonitor->acMsgDictate->SetVisible(c.offered);
        dlgMonitor->pcTopMonitor->SetActivePage(c.dictationPage ? dlgMonitor->tsDictate
                                                                : dlgMonitor->tsMonitor);
      }));
      EXPECT_EQ("", walk::UserFilesKept(state));
      walk::NoteStep(state, c.step);
      ASSERT_NO_FATAL_FAILURE(shrink(result));
      const std::string what = walk::UserFilesKept(state);
      if (c.checks)
        EXPECT_EQ("", what) << c.step;
      else
        EXPECT_TRUE(Has(what, ".qvpb shrank from")) << c.step << ": " << what;
    }
  });
}

// In the light dictation the typing ends the question: the character that completes the phrase,
// or the tenth error, runs the check, which writes its record into the exercise's own file, the
// whole file with it, when a box it brings up is answered. Another learner file shrunk, or a step
// in the page that types nothing, breaks the promise.
TEST_F(WalkPromises, TypingThatEndsALightDictationWritesItsRecordIntoTheResultFile)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(1);
    const AnsiString result = ChangeFileExt(title, ".qvdl");
    const AnsiString other = ChangeFileExt(title, ".qvd");
    AnsiString keptTitle;
    int keptMode = 0;
    ASSERT_TRUE(OnProgram([&] {
      keptTitle = Form1->TitleFileName;
      keptMode = Form1->UsingMode;
      Form1->LearnerName = "Hana";
      Form1->UsingMode = umLightDictate;
      Form1->TitleFileName = result;
    }));
    // The display keys of the moment written: a header line gone.
    const auto shrink = [](const AnsiString& file) {
      ASSERT_TRUE(OnProgram([&] {
        TStringList lines;
        ASSERT_TRUE(LoadCompressedLines(file, lines));
        const int at = lines.IndexOfName("VolFileTitle");
        ASSERT_GE(at, 0);
        lines.Delete(at);
        TCompressStringList out;
        out.SetText(lines.Text());
        ASSERT_EQ(0, out.SaveToFile(file));
      }));
    };
    const std::string page = "TdlgMonitor | click | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/";
    const std::string typed =
        "TdlgMonitor | keys | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/LightDictate | 12";
    const std::string virtualKey = page + "pnDicEdit/VirtualKeyBoard/TSpeedButton#36";
    const std::string answer = "TMessageForm | key | Return";
    const std::string editor = "pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/LightDictate";
    struct Case {
      std::string opener;  // the step whose box the step answers ("": none)
      std::string step;
      std::string focus;   // the control that has the keyboard at the step ("": as it is)
      bool exercisesFile;  // the exercise's own file shrinks, else another learner file
      bool holds;
    };
    const std::vector<Case> cases = {
        {typed, answer, "", true, true},
        {virtualKey, answer, "", true, true},
        {"", typed, "", true, true},
        {"", "TdlgMonitor | key | a", editor, true, true},
        {typed, answer, "", false, false},
        {page + "pnDicEdit/pnMsgBar/sbMsgNext", answer, "", true, false},
        {"", page + "pnDicEdit/LightDictate", "", true, false},
        {"", "TdlgMonitor | key | F5", editor, true, false},
    };
    for (const Case& c : cases) {
      ASSERT_TRUE(OnProgram([&] {
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, result));
        ASSERT_TRUE(Form1->CreateLearningHistoryFile(title, other));
      }));
      walk::WalkState state;
      EXPECT_EQ("", walk::UserFilesKept(state));
      if (!c.opener.empty()) {
        walk::NoteStep(state, c.opener);
        state.boxOpener = state.before;
      }
      walk::NoteStep(state, c.step);
      if (!c.focus.empty())
        state.before.focus = c.focus;
      ASSERT_NO_FATAL_FAILURE(shrink(c.exercisesFile ? result : other));
      const std::string what = walk::UserFilesKept(state);
      const std::string where = c.opener + " / " + c.step;
      if (c.holds)
        EXPECT_EQ("", what) << where;
      else
        EXPECT_TRUE(Has(what, c.exercisesFile ? ".qvdl shrank from" : ".qvd shrank from"))
            << where << ": " << what;
    }
    ASSERT_TRUE(OnProgram([&] {
      Form1->UsingMode = keptMode;
      Form1->TitleFileName = keptTitle;
    }));
  });
}

// A learner renamed in the learner list's box: the command is a click in that box, its new name
// is typed into the box it brings up, and the folder moves as that name is given. The answer
// counts as the step that opened its box, also where that step was taken in another box; a
// learner's folder moved by any other step breaks the promise.
TEST_F(WalkPromises, ALearnersFolderMovesOnlyByTheLearnersRenaming)
{
  Start(false);
  RunWithUser([&](XUser&) {
    const std::string dic = std::string(std::getenv("ORVA_ROOT")) + "/drive_c/Users/Orva/player/dic/";
    std::filesystem::create_directories(dic + "Taro/GSAMPLE");
    std::ofstream(dic + "Taro/GSAMPLE/system.dat", std::ios::binary) << "taro's record";
    walk::WalkState state;
    EXPECT_EQ("", walk::UserFilesKept(state));
    const auto boxes = [] {
      int n = 0;
      OnProgram([&] {
        for (int i = 0; i < Screen->FormCount(); ++i)
          n += Screen->Forms(i)->Visible() && Screen->Forms(i)->Modal();
      });
      return n;
    };
    const auto step = [&](const std::string& line) {
      walk::NoteStep(state, line);
      return walk::UserFilesKept(state);
    };
    const auto after = [&] { walk::SettingsStay(state, 1); };
    const auto openBox = [&](int count) {
      LaterOnProgram([] {
        AnsiString value = "Taro";
        InputQuery("box", "name", value);
      });
      ASSERT_TRUE(XUser::WaitFor([&] { return boxes() == count; })) << "box " << count << " did not come";
    };
    const auto closeInnermost = [&](int left) {
      LaterOnProgram([] {
        for (int i = Screen->FormCount() - 1; i >= 0; --i)
          if (Screen->Forms(i)->Visible() && Screen->Forms(i)->Modal()) {
            Screen->Forms(i)->SetModalResult(mrOk);
            return;
          }
      });
      ASSERT_TRUE(XUser::WaitFor([&] { return boxes() == left; })) << "the box did not close";
    };
    const auto renameTo = [&](const char* from, const char* to) {
      std::filesystem::rename(dic + from, dic + to);
    };

    // The learner list (a box) opened from the main window; its rename button opens the name's box.
    EXPECT_EQ("", step("TForm1 | click | pnMainCD/sbShowMain"));
    ASSERT_NO_FATAL_FAILURE(openBox(1));
    after();
    EXPECT_EQ("", step("TInputQueryForm | click | PageControl1/tsSelDicUser/sbSelDicUserRename"));
    ASSERT_NO_FATAL_FAILURE(openBox(2));
    after();
    EXPECT_EQ("", step("TInputQueryForm | key | equal"));
    after();
    walk::NoteStep(state, "TInputQueryForm | submit | Edit | 4");
    renameTo("Taro", "Good");
    ASSERT_NO_FATAL_FAILURE(closeInnermost(1));
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the renaming's answer";
    after();

    // Back in the list's box, a step that renames no learner.
    walk::NoteStep(state, "TInputQueryForm | click | PageControl1/tsSelDicUser/lvSelDicUser");
    renameTo("Good", "Hanako");
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "dic/Good/GSAMPLE/system.dat was renamed to "))
        << "moved by a click on the list";
    after();
    ASSERT_NO_FATAL_FAILURE(closeInnermost(0));
    // Nor a renaming of another kind, outside any box.
    walk::NoteStep(state, "TfrmDiaologue | click | PageControl1/tsPoster/tbRenamePage");
    renameTo("Hanako", "Jiro");
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "and the step did not rename the learner"));
    after();

    // A name refused: the refusal's box comes up as the name's box goes, and the name's box again
    // as the refusal is answered; the name given at last still renames the learner, and only when
    // the boxes began with the renaming.
    const auto replaceBox = [&](bool byRefusal) {
      ASSERT_NO_FATAL_FAILURE(closeInnermost(0));
      if (byRefusal) {
        LaterOnProgram([] { MyMessageDlg("refused", mtWarning, TMsgDlgButtons() << mbOK); });
        ASSERT_TRUE(XUser::WaitFor([&] { return boxes() == 1; })) << "the refusal did not come";
      } else {
        ASSERT_NO_FATAL_FAILURE(openBox(1));
      }
    };
    const auto refusedOnce = [&](const std::string& command, const char* from, const char* to) {
      EXPECT_EQ("", step(command));
      ASSERT_NO_FATAL_FAILURE(openBox(1));
      after();
      EXPECT_EQ("", step("TInputQueryForm | submit | Edit | 4"));
      ASSERT_NO_FATAL_FAILURE(replaceBox(true));
      after();
      EXPECT_EQ("", step("TMyMessageForm | click | OK"));
      ASSERT_NO_FATAL_FAILURE(replaceBox(false));
      after();
      walk::NoteStep(state, "TInputQueryForm | submit | Edit | 5");
      renameTo(from, to);
      ASSERT_NO_FATAL_FAILURE(closeInnermost(0));
    };
    ASSERT_NO_FATAL_FAILURE(refusedOnce(
        "TfrmDiaologue | click | PageControl1/tsSelDicUser/sbSelDicUserRename", "Jiro", "Saburo"));
    EXPECT_EQ("", walk::UserFilesKept(state)) << "the renaming asked again";
    after();
    ASSERT_NO_FATAL_FAILURE(refusedOnce(
        "TfrmDiaologue | click | PageControl1/tsSelDicUser/sbSelDicUserAdd", "Saburo", "Shiro"));
    EXPECT_TRUE(Has(walk::UserFilesKept(state), "dic/Saburo/GSAMPLE/system.dat was renamed to "))
        << "the boxes of an adding";
    after();
  });
}

// The settings before an exercise are the measure after it: a tempo the exercise left behind
// breaks the promise; one the user set during the exercise does not.
TEST_F(WalkPromises, TheSettingsBeforeAnExerciseHoldAfterIt)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a fresh life";
    const int tempo = walk::ReadSettings().tempo;
    const int other = tempo == 2 ? 1 : 2;
    for (const bool userSetsIt : {false, true}) {
      // As seen during an exercise: the mode the last look found, the settings before it.
      state.settingsMode = 4;
      state.beforeExercise = walk::ReadSettings();
      state.exerciseFrom = state.settingsTitle;
      state.exerciseBeganUnseen = false;
      state.setInExercise.clear();
      if (userSetsIt)
        state.setInExercise.insert("tempo");
      walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnBtnMonitor/sbClose");
      ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(other); }));
      const std::string what = walk::SettingsStay(state, 1);
      if (userSetsIt)
        EXPECT_EQ("", what);
      else
        EXPECT_EQ("after the exercise 4 the tempo is " + std::to_string(other) + ", before it " + std::to_string(tempo),
                  what);
      ASSERT_TRUE(OnProgram([&] { Form1->SetTempo(tempo); }));
      walk::NoteStep(state, "TForm1 | key | 4");
      state.settings.tempo = tempo;
    }
  });
}

// The main window's poster button closes the title before the board opens, and the close leaves a
// repeat count of 1: the board starts from that count and gives it back as the user closes it.
// The board's entry in the main window's menu keeps the title and the count, and so does the
// board's own control of that name: a count they leave behind breaks the promise, and so does
// any count other than the close's.
TEST_F(WalkPromises, ThePosterButtonClosesTheTitleAndWithItTheRepeatCount)
{
  Start(false);
  RunWithUser([&](XUser& user) {
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a fresh life";
    const auto userCounts = [&](int count) {
      walk::NoteStep(state, "TForm1 | click | pnMainCD/pnContCnt/cbContCnt");
      ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(count); }));
      ASSERT_EQ("", walk::SettingsStay(state, 1));
    };
    const std::string closeBoard = "TfrmDiaologue | click | PageControl1/tsPoster/pnPoster/sbClosePoster";
    ASSERT_NO_FATAL_FAILURE(userCounts(9));
    AnsiString file = "?";
    ASSERT_TRUE(OnProgram([&] { file = Form1->TitleFileName; }));
    ASSERT_EQ("", file) << "a title with a file: its close is seen as another title";

    // The strip's button (its click run on the program, the board then modal), then the board's
    // close by real input; the close offered, as the tools menu leaves it over a title without a
    // file.
    ASSERT_TRUE(OnProgram([] { Form1->acFileClose->SetEnabled(true); }));
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    walk::NoteStep(state, "TForm1 | click | pnMainCD/sbPoster");
    LaterOnProgram([] { Form1->sbPoster->Click(); });
    const Seen board = WaitActive(user, "TfrmDiaologue");
    ASSERT_TRUE(board.form) << "the board did not come; " << Desk(user);
    ASSERT_EQ(1, walk::ReadSettings().repeat) << "the close left the count";
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the board began";
    walk::NoteStep(state, closeBoard);
    ClickOn(user, [&] { return board.form->FindChildControl("sbClosePoster"); });
    ASSERT_TRUE(XUser::WaitFor([] {
      int mode = umPoster;
      OnProgram([&] { mode = Form1->UsingMode; });
      return mode == umListen;
    }, 20000))
        << "the board did not end; " << Desk(user);
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "the board ended";
    EXPECT_EQ(1, state.settings.repeat);

    // Made up: a board begun by another step, and a count other than the close's.
    const struct {
      const char* opens;  // the step that begins the board
      int begins;         // the count as the board begins
      int ends;           // the count as it ends
      const char* breaks;
    } cases[] = {
        {u8"popup | menu | ポスター(&P)", 1, 1, "after the exercise 72 the repeat count is 1, before it 9"},
        {"TfrmDiaologue | click | PageControl1/tsPoster/pnPoster/sbPoster", 1, 1,
         "after the exercise 72 the repeat count is 1, before it 9"},
        {"TForm1 | click | pnMainCD/sbPoster", 1, 4, "after the exercise 72 the repeat count is 4, before it 1"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.opens);
      ASSERT_NO_FATAL_FAILURE(userCounts(9));
      ASSERT_TRUE(OnProgram([] { Form1->acPoster->SetEnabled(true); }));
      walk::NoteStep(state, c.opens);
      ASSERT_TRUE(OnProgram([&] {
        Form1->UsingMode = umPoster;
        Form1->SetRepeatCount(c.begins);
      }));
      EXPECT_EQ("", walk::SettingsStay(state, 1));
      walk::NoteStep(state, closeBoard);
      ASSERT_TRUE(OnProgram([&] {
        Form1->UsingMode = umListen;
        Form1->SetRepeatCount(c.ends);
      }));
      EXPECT_EQ(c.breaks, walk::SettingsStay(state, 1));
    }

    // In plain use the close too leaves exactly 1.
    const struct {
      const char* step;
      int count;
      bool breaks;
    } plain[] = {
        {"TForm1 | click | pnMainCD/sbPoster", 1, false},
        {"TForm1 | click | pnMainCD/sbPoster", 4, true},
        {"TfrmDiaologue | click | PageControl1/tsPoster/pnPoster/sbPoster", 1, true},
    };
    for (const auto& c : plain) {
      SCOPED_TRACE(std::string(c.step) + " leaving " + std::to_string(c.count));
      ASSERT_NO_FATAL_FAILURE(userCounts(9));
      walk::NoteStep(state, c.step);
      ASSERT_TRUE(OnProgram([&] { Form1->SetRepeatCount(c.count); }));
      const std::string what = walk::SettingsStay(state, 1);
      if (c.breaks)
        EXPECT_TRUE(Has(what, "the repeat count changed from 9 to " + std::to_string(c.count))) << what;
      else
        EXPECT_EQ("", what);
    }
  });
}

// The monitor's three-beat play modes bring a repeat count of their own, and leaving them plays
// each phrase once at an ordinary tempo: a monitor hidden in one of them ends the exercise and
// then falls back to a single play, and one left during the exercise set the count as well. A
// count changed with no such change of play mode, or one that a play mode left behind other than
// a single play, breaks the promise.
TEST_F(WalkPromises, AThreeBeatPlayModeLeftInAnExerciseSetsTheRepeatCount)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1)) << "a fresh life";
    // The learner plays in three beats (with the title's count of plays) as the exercise begins.
    ASSERT_TRUE(OnProgram([] { dlgMonitor->SetPlayMode(pl3Beats); }));
    const int repeats = walk::ReadSettings().repeat;
    ASSERT_NE(1, repeats);
    struct Case {
      const char* what;
      int playModeSeen;  // the play mode the last look during the exercise found
      int playMode;      // the one the closing step leaves
      int repeat;        // the count it leaves
      bool leftBefore;   // a step during the exercise left the three-beat mode
      bool breaks;
    };
    const Case cases[] = {
        {"the hide falls back to a single play", pl3Beats, plAuto, 1, false, false},
        {"left during the exercise", plAuto, plAuto, 1, true, false},
        {"the count changed with the play mode kept", pl3Beats, pl3Beats, 1, false, true},
        {"the count changed in another play mode", plAuto, plAuto, 1, false, true},
        {"a play mode left with another count than one", pl3Beats, plAuto, 5, false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Taken again, the three-beat mode sets its count again.
      ASSERT_TRUE(OnProgram([] { dlgMonitor->SetPlayMode(pl3Beats); }));
      ASSERT_EQ(repeats, walk::ReadSettings().repeat);
      // As seen during an exercise: the mode the last look found, the settings before it.
      state.settingsMode = umPhrasedReading;
      state.beforeExercise = walk::ReadSettings();
      state.exerciseFrom = state.settingsTitle;
      state.exerciseBeganUnseen = false;
      state.setInExercise.clear();
      if (c.leftBefore) {
        // The look after a step of the exercise that left the three-beat mode.
        state.settingsPlayMode = pl3Beats;
        ASSERT_TRUE(OnProgram([] {
          Form1->UsingMode = umPhrasedReading;
          dlgMonitor->SetPlayMode(plAuto);
        }));
        walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnFunctionKey/sbFunc7");
        const std::string during = walk::SettingsStay(state, 1);
        ASSERT_TRUE(OnProgram([] { Form1->UsingMode = umListen; }));
        ASSERT_EQ("", during);
      }
      state.settingsPlayMode = c.playModeSeen;
      walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/sbClose");
      ASSERT_TRUE(OnProgram([&] {
        dlgMonitor->SetPlayMode(c.playMode);
        Form1->SetRepeatCount(c.repeat);
      }));
      const std::string what = walk::SettingsStay(state, 1);
      if (c.breaks)
        EXPECT_EQ("after the exercise 59 the repeat count is " + std::to_string(c.repeat) + ", before it " +
                      std::to_string(repeats),
                  what);
      else
        EXPECT_EQ("", what);
      walk::NoteStep(state, "TForm1 | key | 4");
    }
    // A smooth tempo chosen in the three-beat mode goes back to an ordinary one with it.
    for (const bool left : {true, false}) {
      SCOPED_TRACE(left ? "the tempo falls back with the play mode" : "the tempo changed with the play mode kept");
      ASSERT_TRUE(OnProgram([] {
        dlgMonitor->SetPlayMode(pl3Beats);
        Form1->SetTempo(3);
      }));
      state.settingsMode = umPhrasedReading;
      state.beforeExercise = walk::ReadSettings();
      state.setInExercise.clear();
      state.settingsPlayMode = pl3Beats;
      walk::NoteStep(state, "TdlgMonitor | click | pnBase/pnTitleBar/sbClose");
      ASSERT_TRUE(OnProgram([&] {
        if (left)
          dlgMonitor->SetPlayMode(plAuto);
        else
          Form1->SetTempo(1);
      }));
      const std::string what = walk::SettingsStay(state, 1);
      EXPECT_EQ(left ? "" : "after the exercise 59 the tempo is 1, before it 3", what);
      walk::NoteStep(state, "TForm1 | key | 4");
    }
    ASSERT_TRUE(OnProgram([] { dlgMonitor->SetPlayMode(plAuto); }));
  });
}

// A pop-up's entry or a key sets a setting only through the command it runs: an entry or key
// that runs no command of the setting's is no excuse.
TEST_F(WalkPromises, AKeyOrAnEntrySetsOnlyByItsCommand)
{
  Start(false);
  RunWithUser([&](XUser&) {
    OpenDemoTitle();
    walk::WalkState state;
    EXPECT_EQ("", walk::SettingsStay(state, 1));
    const int tempo = walk::ReadSettings().tempo;
    const auto changedBy = [&](const std::string& step, int to) {
      walk::NoteStep(state, step);
      OnProgram([&] { Form1->SetTempo(to); });
      return walk::SettingsStay(state, 1);
    };
    EXPECT_TRUE(Has(changedBy(u8"popup | menu | ヘルプ", tempo == 2 ? 1 : 2), "the tempo changed"));
    EXPECT_TRUE(Has(changedBy("TForm1 | key | F7", tempo), "the tempo changed")) << "a key of no tempo command";
    EXPECT_TRUE(Has(changedBy("TForm1 | type | pnTitle/edFind | abc", tempo == 2 ? 1 : 2), "the tempo changed"));
    EXPECT_EQ("", changedBy("TdlgMonitor | key | 5", tempo)) << "the monitor's tempo key";
    EXPECT_EQ("TempoKey", walk::CommandsOfStep("TdlgMonitor | key | u"));
    EXPECT_EQ("acPlayForward", walk::CommandsOfStep("TdlgMonitor | key | KP_Add"));
    // The list floated out of the main window passes the main window's keys to it (F6 turns the
    // volume down), while the main window is shown.
    LaterOnProgram([] { Form1->acPlayerListFloater->Execute(); });
    ASSERT_TRUE(XUser::WaitFor([] { return Look("TForm").form != nullptr; }))
        << "the list did not float";
    EXPECT_TRUE(Has(walk::CommandsOfStep("TForm | key | F6"), "acVolDown"))
        << walk::CommandsOfStep("TForm | key | F6");
    EXPECT_FALSE(Has(walk::CommandsOfStep("TForm | key | F1"), "acVolDown"));
    // The main window hidden (as while the monitor has the screen), its menu shown over another
    // window: its entry still runs its item; its keys are no longer passed to it.
    ASSERT_TRUE(OnProgram([] {
      Form1->miVTrack->SetEnabled(true);
      Form1->Hide();
    }));
    EXPECT_TRUE(Has(walk::CommandsOfStep(u8"popup | menu | 仮想トラック(&V)"), "miVTrack"));
    EXPECT_EQ("", changedBy(u8"popup | menu | 仮想トラック(&V)", tempo == 3 ? 1 : 3))
        << "the virtual-track entry";
    EXPECT_TRUE(Has(changedBy(u8"popup | menu | ヘルプ", tempo == 2 ? 1 : 2), "the tempo changed"));
    EXPECT_EQ("", walk::CommandsOfStep("TForm | key | F6"));
    OnProgram([] {
      Form1->Show();
      Form1->Floater->DockBack();
    });
  });
}

// A My Database list counts as saved only when its file holds its hits.
TEST_F(WalkPromises, MyDatabaseHitsAreSavedOnlyWhenTheFileHoldsThem)
{
  Start(false);
  RunWithUser([&](XUser&) {
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(XUser::WaitFor([] { return !walk::ShownWindows().empty() && walk::ShownWindows().back().cls == "TFrmSearch"; }, 20000));
    walk::WalkState state;
    walk::NoteStep(state, "TFrmSearch | click | pcSearch/tsMyDataBase/tvMyDataBase");
    const AnsiString file = ExeDir() + "mine.qvf";
    ASSERT_TRUE(OnProgram([&] {
      TSearchedCards empty;
      ASSERT_TRUE(empty.SaveToFile(file));
    }));
    state.before.list.modified = true;
    state.before.list.hits = 1;
    state.before.list.file = file;
    state.before.list.text = "a hit not in the file";
    std::string what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "its file does not hold them")) << what;
    state.before.list.text = "";
    EXPECT_EQ("", walk::ListKept(state)) << "the file holds what the list held";

    // A row moved down moves only in the list shown, and a save writes the rows in their order:
    // the list is that order, not the order the hits came in.
    const auto search = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
    ASSERT_TRUE(OnProgram([&] {
      TSearchedCards* hits = search()->MyDbHits;
      hits->Clear();
      for (int i = 0; i < 3; ++i)
        hits->Add("line " + IntToStr(i), "line", "hit " + IntToStr(i), "", "C:\\a.txt", "",
                  "C:\\a.tit", i, 0, 0, 1000.0f);
      search()->LoadMyDbTree(hits, search()->tvMyDataBase);
      search()->SetMyDbFileName(file);
      search()->SetMyDbModified(true);
      search()->MoveMyDbNode(0, 2);
    }));
    walk::NoteStep(state, "TFrmSearch | click | "
                          "pcSearch/tsMyDataBase/pnMyDataBaseTop/tbMyDataBase/tbSearchedEditFile");
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(search()->MyDbHits->SaveToFile(file));
      search()->SetMyDbModified(false);
    }));
    what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "its file does not hold them"))
        << "saved as the hits came, not as shown: " << what;
    ASSERT_TRUE(OnProgram([&] {
      search()->SetMyDbModified(true);
      search()->acSearchEditSaveExecute(nullptr);
    }));
    EXPECT_EQ("", walk::ListKept(state)) << "saved in the rows' order";
  });
}

// "全ての編集を取り消す" lets the list's edits go as the user asked: the list read again from its file
// keeps the promise; a list marked saved that its file does not hold breaks it, after any other
// step and after the undo alike.
TEST_F(WalkPromises, MyDatabaseEditsGoByUndoingThemAll)
{
  Start(false);
  RunWithUser([&](XUser&) {
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(XUser::WaitFor([] { return ShownForm("TFrmSearch") != nullptr; }, 20000));
    const auto search = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
    AnsiString file;
    // The list read from its file of two hits, then a third pasted: changed.
    const auto edited = [&] {
      ASSERT_TRUE(OnProgram([&] {
        file = search()->FindsDir() + "mine.qvf";
        TSearchedCards hits;
        for (int i = 0; i < 2; ++i)
          hits.Add("line " + IntToStr(i), "line", "hit " + IntToStr(i), "", "C:\\a.txt", "",
                   "C:\\a.tit", i, 0, 0, 1000.0f);
        ForceDirectories(ExcludeTrailingBackslash(search()->FindsDir()));
        ASSERT_TRUE(hits.SaveToFile(file));
        search()->MyDbHits->LoadFromFile(file);
        search()->LoadMyDbTree(search()->MyDbHits, search()->tvMyDataBase);
        search()->SetMyDbFileName(file);
        search()->EditBuffer = HitToLine(*search()->MyDbHits->Items(0)) + "\r\n";
        search()->tvMyDataBase->SetSelected(nullptr);
        search()->acPasteExecute(nullptr);
      }));
    };
    walk::WalkState state;
    const std::string undo = u8"popup | menu | 全ての編集を取り消す(all &Undo)";
    for (const bool undoing : {true, false}) {
      SCOPED_TRACE(undoing ? "undo" : "another step");
      edited();
      walk::NoteStep(state, undoing ? undo : "TFrmSearch | click | pcSearch/tsMyDataBase/tvMyDataBase");
      ASSERT_TRUE(state.before.list.modified);
      EXPECT_EQ(3, state.before.list.hits);
      ASSERT_TRUE(OnProgram([&] { search()->acAllUndoExecute(nullptr); }));
      const std::string what = walk::ListKept(state);
      if (undoing)
        EXPECT_EQ("", what);
      else
        EXPECT_TRUE(Has(what, "are marked saved, its file does not hold them")) << what;
    }
    // Undone, but the list shown is not what its file holds.
    edited();
    walk::NoteStep(state, undo);
    ASSERT_TRUE(OnProgram([&] { search()->SetMyDbModified(false); }));
    std::string what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "are marked saved, its file does not hold them")) << what;
    // Undone with the file gone: the list stays changed; marked saved, it would be lost.
    ASSERT_TRUE(OnProgram([&] {
      ASSERT_TRUE(DeleteFile(file));
      search()->SetMyDbModified(true);
    }));
    walk::NoteStep(state, undo);
    LaterOnProgram([&] { search()->acAllUndoExecute(nullptr); });
    ASSERT_TRUE(XUser::WaitFor([] { return ShownForm("TMyMessageForm") != nullptr; }, 20000))
        << "undoing without the file says nothing";
    LaterOnProgram([] { ShownForm("TMyMessageForm")->SetModalResult(mrOk); });
    ASSERT_TRUE(XUser::WaitFor([] { return !ShownForm("TMyMessageForm"); }, 20000));
    EXPECT_EQ("", walk::ListKept(state)) << "kept, marked changed";
    ASSERT_TRUE(OnProgram([&] { search()->SetMyDbModified(false); }));
    what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "are marked saved, with no file")) << what;
  });
}

// Opening a list file with the list changed asks whether to save it; "はい" brings the save dialog,
// whose save writes the hits under the name typed there, and the opening goes on: the list shown is
// then the file opened. The hits are kept when a list file holds them, not when none does.
TEST_F(WalkPromises, MyDatabaseHitsSavedInTheDialogOfAnOpeningAreKept)
{
  Start(false);
  RunWithUser([&](XUser&) {
    LaterOnProgram([] { Form1->miMyDatabaseClick(nullptr); });
    ASSERT_TRUE(XUser::WaitFor([] { return ShownForm("TFrmSearch") != nullptr; }, 20000));
    const auto search = [] { return static_cast<TFrmSearch*>(ShownForm("TFrmSearch")); };
    const auto saveBox = [] { return static_cast<TSearchSaveDlg*>(ShownForm("TSearchSaveDlg")); };
    const auto asked = [] { return ShownForm("TMyMessageForm"); };
    AnsiString other, kept;
    ASSERT_TRUE(OnProgram([&] {
      other = search()->FindsDir() + "other.qvf";
      kept = search()->FindsDir() + "kept.qvf";
      TSearchedCards file;
      file.Add("line 9", "line", "hit 9", "", "C:\\a.txt", "", "C:\\a.tit", 9, 0, 0, 1000.0f);
      ForceDirectories(ExcludeTrailingBackslash(search()->FindsDir()));
      ASSERT_TRUE(file.SaveToFile(other));
    }));
    walk::WalkState state;
    // A changed list of two hits of its own; the row of the other file chosen; "開く", "はい" to its
    // question, the name typed in the save dialog, and the step that saves.
    const auto saveThroughOpening = [&](const char* step) {
      ASSERT_TRUE(OnProgram([&] {
        DeleteFile(kept);
        TSearchedCards* hits = search()->MyDbHits;
        hits->Clear();
        for (int i = 0; i < 2; ++i)
          hits->Add("line " + IntToStr(i), "line", "hit " + IntToStr(i), "", "C:\\a.txt", "",
                    "C:\\a.tit", i, 0, 0, 1000.0f);
        search()->LoadMyDbTree(hits, search()->tvMyDataBase);
        search()->SetMyDbFileName(search()->UntitledFileName());
        search()->SetMyDbModified(true);
        search()->ListedFolder.clear();
        search()->ListFolder(search()->tvMyFinds->Items()->GetFirstNode());
        TListItems* rows = search()->lvMyFinds->Items();
        for (int i = 0; i < rows->Count(); ++i)
          rows->Item(i)->SetSelected(rows->Item(i)->Caption() == "other");
      }));
      LaterOnProgram([&] { search()->acSearchEditLoadExecute(nullptr); });
      ASSERT_TRUE(XUser::WaitFor([&] { return asked() != nullptr; }, 20000)) << "no question";
      LaterOnProgram([&] { asked()->SetModalResult(mrYes); });
      ASSERT_TRUE(XUser::WaitFor([&] { return saveBox() != nullptr; }, 20000)) << "no save dialog";
      ASSERT_TRUE(OnProgram([&] { saveBox()->edSearchSaveDlg->SetText("kept"); }));
      walk::NoteStep(state, step);
      EXPECT_TRUE(state.before.list.modified);
      EXPECT_TRUE(state.before.list.saving);
      LaterOnProgram([&] { saveBox()->btSave->Click(); });
      ASSERT_TRUE(XUser::WaitFor([&] { return !saveBox(); }, 20000)) << "the dialog stays";
      ASSERT_TRUE(XUser::WaitFor([&] { return search()->MyDbFileName == other; }, 20000))
          << "the file chosen was not opened";
    };
    saveThroughOpening("TSearchSaveDlg | click | Panel1/btSave");
    EXPECT_EQ("", walk::ListKept(state)) << "the hits are in the file named in the dialog";

    // The same road, the file typed there gone as the dialog closes: no file holds the hits.
    saveThroughOpening("TSearchSaveDlg | submit | Panel1/edSearchSaveDlg | 3");
    ASSERT_TRUE(OnProgram([&] { ASSERT_TRUE(DeleteFile(kept)); }));
    std::string what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "are marked saved, its file does not hold them")) << what;
    // A list that went with no save dialog up before the step, with a file that holds its hits.
    ASSERT_TRUE(OnProgram([&] {
      TSearchedCards file;
      file.SetText(state.before.list.text);
      ASSERT_TRUE(file.SaveToFile(kept));
    }));
    EXPECT_EQ("", walk::ListKept(state));
    state.before.list.saving = false;
    what = walk::ListKept(state);
    EXPECT_TRUE(Has(what, "are marked saved, its file does not hold them")) << what;
  });
}

namespace {

double Sum(const std::vector<double>& w, size_t from, size_t to)
{
  double s = 0;
  for (size_t i = from; i < to; ++i)
    s += w[i];
  return s;
}

// The user's choice leans toward what the walk has not done yet, a list counts as one command
// however long, and a window long in front is left.
TEST(WalkChoices, WeighTowardWhatTheWalkHasNotDone)
{
  const std::vector<std::string> lines = {"TdlgX | click | pn/btUsed", "TdlgX | click | pn/btNew",
                                          "TdlgX | key | F7", "TdlgX | key | Escape"};
  const std::vector<std::string> keys = lines;
  std::map<std::string, int> uses = {{lines[0], 20}, {lines[3], 5}};
  std::vector<double> w = walk::ChoiceWeights(lines, keys, uses, 0, true);
  ASSERT_EQ(4u, w.size());
  EXPECT_GT(w[1], w[0]);  // a new button over one pressed twenty times
  EXPECT_GT(w[1], w[2]);  // a new button over a key the window does not name
  EXPECT_GT(w[1], w[3]);
  // Forty steps in the same window: its way out weighs more than a new button.
  w = walk::ChoiceWeights(lines, keys, uses, 40, true);
  EXPECT_GT(w[3], w[1]);

  // The rows of a list share the weight of one command: ten rows weigh what one row weighs.
  const auto rows = [](int n) {
    std::vector<std::string> l;
    for (int i = 0; i < n; ++i)
      l.push_back("TdlgX | row | lvList | " + std::to_string(i));
    l.push_back("TdlgX | click | pn/btNew");
    return l;
  };
  const auto keysOf = [](const std::vector<std::string>& l) {
    std::vector<std::string> k;
    for (const std::string& line : l)
      k.push_back(line.find(" | row | ") != std::string::npos ? "TdlgX | row | lvList" : line);
    return k;
  };
  const std::vector<std::string> ten = rows(10), one = rows(1);
  const std::vector<double> wTen = walk::ChoiceWeights(ten, keysOf(ten), {}, 0, true);
  const std::vector<double> wOne = walk::ChoiceWeights(one, keysOf(one), {}, 0, true);
  EXPECT_DOUBLE_EQ(Sum(wOne, 0, 1), Sum(wTen, 0, 10));
  EXPECT_DOUBLE_EQ(wOne.back(), wTen.back());

  // A key seen to change the window (a page's letter) weighs as the window's buttons do, more
  // than the same key not seen to do anything.
  const std::vector<std::string> keyed = {"TForm1 | key | equal", "TForm1 | key | t", "TForm1 | click | pn/btNew"};
  const std::vector<double> plain = walk::ChoiceWeights(keyed, keyed, {}, 0, true);
  const std::vector<double> lively = walk::ChoiceWeights(keyed, keyed, {}, 0, true, {keyed[1]});
  EXPECT_DOUBLE_EQ(plain[0], lively[0]);
  EXPECT_GT(lively[1], 10 * plain[1]);
  EXPECT_GT(lively[1], lively[0]);

  // A dialog is tried before it is left: while one of its own commands is untried, its ways out
  // (buttons and keys) weigh far less than that command; once everything was tried, or once the
  // user's patience runs out, they weigh as before.
  const std::vector<std::string> dialog = {"TdlgX | row | lvList | 0", "TdlgX | click | Cancel",
                                           "TdlgX | key | Escape", "TdlgX | click | btOK"};
  const std::vector<std::string> dialogKeys = {"TdlgX | row | lvList", dialog[1], dialog[2], dialog[3]};
  const std::vector<double> fresh = walk::ChoiceWeights(dialog, dialogKeys, {}, 0, true);
  EXPECT_GT(fresh[0], 5 * fresh[1]);
  EXPECT_GT(fresh[0], 5 * fresh[3]);
  EXPECT_GT(fresh[0], 5 * fresh[2]);
  const std::vector<double> tried =
      walk::ChoiceWeights(dialog, dialogKeys, {{dialogKeys[0], 1}}, 0, true);
  EXPECT_GT(tried[1], tried[0]);
  EXPECT_DOUBLE_EQ(tried[1], 10 * fresh[1]);
  const std::vector<double> impatient = walk::ChoiceWeights(dialog, dialogKeys, {}, 10, true);
  EXPECT_GT(impatient[1], impatient[0]);
}

// What a click brings up in its window under the pointer (a picture's bar on its right click, the
// pictures a bar's button lays out) is what the user tries next, as a pop-up's entries, before it
// goes with the pointer; a tab, a row or a key brings up nothing of the kind, nor does another
// window, and a user long in front of the window leaves it all the same.
TEST(WalkChoices, WhatAClickBroughtUpIsTriedNext)
{
  const std::string picture = "TdlgX | rclick | pnBoard/Board/TPicture#0";
  const std::vector<std::string> before = {"TdlgX | click | pn/btA", "TdlgX | click | pn/btB", "TdlgX | tab | pc | 1",
                                           "TdlgX | click | pnBoard/Board/TPicture#0", picture,
                                           "TdlgX | key | Escape"};
  std::vector<std::string> now = before;
  for (const char* b : {"bar/tbOne", "bar/tbTwo", "bar/tbThree"})
    now.push_back(std::string("TdlgX | click | ") + b);
  now.push_back("TdlgX | key | Control_L+c");
  const std::set<std::string> brought = walk::BroughtUp(picture, before, now);
  EXPECT_EQ((std::set<std::string>{"TdlgX | click | bar/tbOne", "TdlgX | click | bar/tbTwo",
                                   "TdlgX | click | bar/tbThree"}),
            brought);
  for (const std::string& step : {std::string("TdlgX | tab | pc | 1"), std::string("TdlgX | key | F2"),
                                  std::string("popup | menu | x"), std::string("TdlgY | click | pn/btA")})
    EXPECT_TRUE(walk::BroughtUp(step, before, now).empty()) << step;
  // A click on one of the bar's buttons leaves the bar up under the pointer: its other buttons
  // are still tried next; a click elsewhere in the window is away from it.
  EXPECT_EQ((std::set<std::string>{"TdlgX | click | bar/tbOne", "TdlgX | click | bar/tbThree"}),
            walk::BroughtUp("TdlgX | click | bar/tbTwo", now,
                            {now[0], now[1], now[6], now[8], now[9]}, brought));
  EXPECT_TRUE(walk::BroughtUp("TdlgX | click | pn/btB", now, now, brought).empty());
  // A bar's button weighs as a pop-up's entry: the bar takes three quarters of the choice, its
  // buttons evenly, however used the rest of the window is.
  const std::map<std::string, int> uses = {{now[0], 3}};
  const std::vector<double> w = walk::ChoiceWeights(now, now, uses, 0, true, {}, brought);
  const double all = Sum(w, 0, w.size());
  EXPECT_NEAR(0.75, Sum(w, before.size(), before.size() + 3) / all, 1e-9);
  EXPECT_DOUBLE_EQ(w[before.size()], w[before.size() + 2]);
  const std::vector<double> without = walk::ChoiceWeights(now, now, uses, 0, true);
  EXPECT_LT(Sum(without, before.size(), before.size() + 3) / Sum(without, 0, without.size()), 0.75);
  // Patience run out (a long stay in the window) when the bar comes up with buttons never
  // pressed: the user tries them as on a fresh window, rather than taking the way out at once.
  const std::vector<double> late = walk::ChoiceWeights(now, now, uses, 5, true, {}, brought);
  EXPECT_EQ(w, late);
  EXPECT_GT(late[before.size() + 1], late[before.size() - 1]);
  // Once all its buttons were pressed, the bar holds a user whose patience ran out no longer.
  std::map<std::string, int> pressed = uses;
  for (const std::string& line : brought)
    pressed[line] = 1;
  const std::vector<double> bored = walk::ChoiceWeights(now, now, pressed, 5, true, {}, brought);
  EXPECT_EQ(walk::ChoiceWeights(now, now, pressed, 5, true), bored);
  EXPECT_GT(bored[before.size() - 1], bored[before.size() + 1]);
  // The button that opens the bar, pressed often, weighs as a new one while the bar it opened
  // last holds buttons never pressed: the user comes back to them after the pointer left.
  const std::map<std::string, int> often = {{now[1], 6}};
  const std::vector<double> door = walk::ChoiceWeights(now, now, often, 0, true, {}, {}, {now[1]});
  EXPECT_DOUBLE_EQ(door[0], door[1]);
  EXPECT_GT(door[1], 5 * walk::ChoiceWeights(now, now, often, 0, true)[1]);
}

// The way into another window weighs as a new command while that window holds commands never
// used and is not the window the walk has had in front most: the user goes toward the windows it
// has seen less (a board opened once, left early), not back to the one it spends most of its time
// in, however much that one still holds. A bar's button in the window itself is a door as before.
TEST(WalkChoices, AWayToAWindowSeenLessWeighsAsNew)
{
  const std::string board = "TMain | click | pn/btBoard", play = "TMain | click | pn/btPlay",
                    bar = "TMain | click | pn/btBar", done = "TMain | click | pn/btDone";
  const std::map<std::string, walk::Door> doors = {
      {board, {"TBoard", {"TBoard | click | btA", "TBoard | row | tv"}}},
      {play, {"TMonitor", {"TMonitor | click | btC"}}},
      {bar, {"", {"TMain | click | bar/tbOne"}}},
      {done, {"TBoard", {"TBoard | click | btA"}}},
  };
  const std::map<std::string, int> uses = {
      {"TBoard | click | btA", 1}, {board, 4}, {play, 4}, {bar, 4}, {done, 4}};
  const std::map<std::string, int> steps = {{"TMain", 300}, {"TBoard", 40}, {"TMonitor", 700}};
  EXPECT_EQ((std::set<std::string>{board, bar}), walk::OpenDoors(doors, uses, steps));
  // Once the main window has had the most steps, the way to the monitor is taken as new too.
  const std::map<std::string, int> mainMost = {{"TMain", 900}, {"TBoard", 40}, {"TMonitor", 700}};
  EXPECT_EQ((std::set<std::string>{board, play, bar}), walk::OpenDoors(doors, uses, mainMost));
  // All behind it used, a way in is a command as any other.
  std::map<std::string, int> all = uses;
  all["TBoard | row | tv"] = 1;
  all["TMain | click | bar/tbOne"] = 1;
  EXPECT_TRUE(walk::OpenDoors(doors, all, steps).empty());
  // The door weighs as a button never pressed, the way to the monitor as the pressed one it is.
  const std::vector<std::string> now = {board, play, "TMain | click | pn/btNew"};
  const std::vector<double> w =
      walk::ChoiceWeights(now, now, uses, 0, true, {}, {}, walk::OpenDoors(doors, uses, steps));
  EXPECT_DOUBLE_EQ(w[2], w[0]);
  EXPECT_GT(w[0], 5 * w[1]);
}

// The user's patience with a window is shorter with the window it has spent the most steps in,
// whichever that is now; a window new to the walk gets the whole of it.
TEST(WalkChoices, PatienceIsShorterWithTheWindowSeenMost)
{
  const std::map<std::string, int> steps = {{"TMain", 300}, {"TBoard", 40}, {"TMonitor", 700}};
  EXPECT_GT(walk::Patience(steps, "TMain"), walk::Patience(steps, "TMonitor"));
  EXPECT_EQ(walk::Patience(steps, "TMain"), walk::Patience(steps, "TBoard"));
  EXPECT_EQ(walk::Patience(steps, "TMain"), walk::Patience(steps, "TNew"));
  EXPECT_EQ(walk::Patience({}, "TMain"), walk::Patience(steps, "TMain"));
  const std::map<std::string, int> later = {{"TMain", 800}, {"TBoard", 40}, {"TMonitor", 700}};
  EXPECT_GT(walk::Patience(later, "TMonitor"), walk::Patience(later, "TMain"));
  EXPECT_GT(walk::Patience(later, "TMain"), 0);
}

// A step list is taken as the walk prints it (alone, indented, after "N: ", among the printed
// headers and notes) and anything else is named by its line.
// The user's own work weighs more: editing a title not yet edited, saving and closing one that
// is, a title's games and its word-order questions, and the first and last rows of a list.
TEST(WalkChoices, EditsWeighMoreUntilSavedGamesWhileATitleIsOpenAndTheEndsOfAListMoreThanItsMiddle)
{
  const std::vector<std::string> lines = {
      "TForm1 | click | pnPhraseEdit/btMakePhrase",
      "TForm1 | click | pnTitle/sbTitleSave",
      "TForm1 | click | pnPlayer/sbPlay",
      "popup | menu | Insert a phrase",
      "TForm1 | row | lvPhrases | 0",
      "TForm1 | row | lvPhrases | 1",
      "TForm1 | row | lvPhrases | 2",
      "TForm1 | row | lvPhrases | 3",
      "TdlgMonitor | click | pnBase/pnBtnMonitor/sbEditText",
      u8"popup | menu | カルタ取り",
      u8"popup | menu | 語順整序(&S)",
      u8"popup | menu | 語順整序問題",
      u8"popup | menu | 学習履歴一覧(&G)",
      "TForm1 | click | cbTitle/sbMenus",
      "TdlgMonitor | click | pnBase/pnBtnMonitor/pnPlayButtons/sbMenu",
      "TdlgMonitor | click | pnBase/pnBtnMonitor/sbMenuOff",
      "TdlgMonitor | rclick | pnBase/pnBtnMonitor/pnPlayButtons/sbMenu"};
  const std::vector<std::string> commands = {"",
                                             "",
                                             "",
                                             "acItemsInsert",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "miMenuKarutatori",
                                             "miMenuGojunP",
                                             "miGojunEx",
                                             "miMenuRireki",
                                             "",
                                             "",
                                             "",
                                             ""};
  struct Case {
    bool open, modified;
    std::vector<double> expected;
  };
  // The word-order questions' entries (much more) and the learning history's weigh more with no
  // title open too: the title list's menu starts them on its chosen titles. The menu buttons that hold them
  // (clicked, not a name that only begins so) weigh more always.
  const std::vector<Case> cases = {
      {false, false, {1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 10, 10, 4, 3, 3, 1, 1}},
      {true, false, {4, 1, 1, 4, 3, 1, 1, 3, 1, 4, 10, 10, 4, 3, 3, 1, 1}},
      {true, true, {1, 4, 1, 1, 3, 1, 1, 3, 1, 4, 10, 10, 4, 3, 3, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, walk::WorkWeights(lines, commands, c.open, c.modified))
        << "open " << c.open << ", modified " << c.modified;
}

// A window with a least size of its own is dragged down to it through the window manager early in
// a life of the program: its resize to 1 x 1 weighs much more until done to it, its other sizes
// and other windows' resizes as before.
TEST(WalkChoices, AWindowWithALeastSizeIsDraggedDownToItOncePerLife)
{
  const std::vector<std::string> lines = {
      "TForm1 | resize | 1 | 1",     "TForm1 | resize | 200 | 150",
      "TForm1 | minimise",           "TfrmDicUser | resize | 1 | 1",
      "TFrmSearch | resize | 1 | 1", "TForm1 | click | pnMainCD/sbPoster"};
  EXPECT_EQ((std::vector<double>{50, 1, 1, 50, 1, 1}),
            walk::LeastSizeWeights(lines, {"TForm1", "TfrmDicUser"}, {}));
  EXPECT_EQ((std::vector<double>{1, 1, 1, 50, 1, 1}),
            walk::LeastSizeWeights(lines, {"TForm1", "TfrmDicUser"}, {"TForm1"}));
  EXPECT_EQ(std::vector<double>(lines.size(), 1.0), walk::LeastSizeWeights(lines, {}, {}));
}

// A resize drags the frame's corner, which stays on the screen: a window standing right or low
// gets no more than the screen leaves it; one with room, and a shrink, get the size asked.
TEST(WalkChoices, AResizeKeepsTheWindowsFrameOnTheScreen)
{
  const std::vector<int> screen = {1280, 1024}, frame = {1, 1, 20, 1};
  struct Case {
    std::vector<int> place;
    int width, height;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{530, 123, 640, 560}, 1100, 900, {749, 900}},
      {{10, 500, 640, 300}, 1100, 900, {1100, 523}},
      {{10, 20, 640, 560}, 1100, 900, {1100, 900}},
      {{530, 123, 640, 560}, 1, 1, {1, 1}},
      {{}, 800, 600, {800, 600}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, walk::SizeDraggedTo(c.width, c.height, c.place, frame, screen))
        << c.place.size() << " " << c.width << "x" << c.height;
}

// Right after a list's selection is cleared, the next step is mostly one of the window's commands
// met with no row selected: the rows of that list weigh little, every other line as before.
TEST(WalkChoices, AfterASelectionIsClearedTheWindowsCommandsComeBeforeItsRows)
{
  const std::vector<std::string> lines = {
      "TForm1 | row | lvPhrases | 0",          "TForm1 | rrow | lvPhrases | 1",
      "TForm1 | drag | lvPhrases | 0 | 1",     "TForm1 | unsel | lvPhrases",
      "TForm1 | row | lvVCDTrack | 0",         "TForm1 | click | pnPhraseEdit/btDelete",
      "TForm1 | rclick | lvPhrases",           "popup | menu | Delete",
  };
  EXPECT_EQ((std::vector<double>{0.05, 0.05, 0.05, 0.05, 1, 1, 1, 1}),
            walk::NoRowWeights(lines, "TForm1 | unsel | lvPhrases"));
  for (const char* last : {"TForm1 | row | lvPhrases | 0", "TForm1 | unsel | lvTitles", "TdlgMonitor | unsel | lvPhrases", ""})
    EXPECT_EQ(std::vector<double>(lines.size(), 1.0), walk::NoRowWeights(lines, last)) << last;
}

// Right after a row is chosen in the learning history or among the open dialog's files, the
// button that takes it (the history's delete, the dialog's OK) weighs much more, in that window
// only; any other step before leaves every line as it was.
TEST(WalkChoices, ARowJustChosenIsTakenByItsWindowsButton)
{
  const std::vector<std::string> lines = {
      "TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbDelete",
      "TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbGather",
      "TfrmDicUser | row | pcDicUser/tsDicFiles/lvDicFiles | 1",
      "TFileDialogForm | click | OK",
      "TFileDialogForm | click | Cancel",
      "TForm1 | click | pnPhraseEdit/btDelete",
  };
  const struct {
    const char* last;
    std::vector<double> expected;
  } cases[] = {
      {"TfrmDicUser | row | pcDicUser/tsDicFiles/lvDicFiles | 0", {30, 1, 1, 1, 1, 1}},
      {"TFileDialogForm | row | FileListBox | 2", {1, 1, 1, 30, 1, 1}},
      {"TFileDialogForm | row | FileThumbnails | 0", {1, 1, 1, 30, 1, 1}},
      {"TFileDialogForm | row | DirectoryListBox | 0", {1, 1, 1, 1, 1, 1}},
      {"TfrmDicUser | dbl | pcDicUser/tsDicFiles/lvDicFiles | 0", {1, 1, 1, 1, 1, 1}},
      {"TfrmDicUser | unsel | pcDicUser/tsDicFiles/lvDicFiles", {1, 1, 1, 1, 1, 1}},
      {"TForm1 | row | lvPhrases | 0", {1, 1, 1, 1, 1, 1}},
      {"", {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, walk::ChosenRowWeights(lines, c.last)) << c.last;
}

// On a word-order page with no word placed the check and the answer box's own menu weigh more, and
// with the box emptied the word buttons too; with a word placed, or on no such page, every line
// weighs as before.
TEST(WalkChoices, AWordOrderAnswerWithNothingPlacedIsChecked)
{
  const std::string page = "TdlgMonitor | click | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/";
  const std::vector<std::string> lines = {
      "TdlgMonitor | key | Shift_L+Return",
      page + "pnDicEdit/pnMsgBar/sbMsgDictate",
      "TdlgMonitor | rclick | pnBase/pnMonitor/pcTopMonitor/tsDictate/pnDictate/pnDicEdit/AnswerEdit",
      page + "pnDicEdit/AnswerSubEdit",
      page + "pnDicEdit/pnMsgBar/sbMsgStep",
      "TdlgMonitor | key | Return",
      "TForm1 | key | Shift_L+Return",
  };
  using walk::WordOrderAnswer;
  const struct {
    WordOrderAnswer answer;
    std::vector<double> expected;
  } cases[] = {
      {WordOrderAnswer::NothingPlaced, {6, 6, 6, 1, 1, 1, 1}},
      {WordOrderAnswer::Empty, {6, 6, 6, 6, 1, 1, 1}},
      {WordOrderAnswer::Placed, {1, 1, 1, 1, 1, 1, 1}},
      {WordOrderAnswer::None, {1, 1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, walk::WordOrderCheckWeights(lines, c.answer)) << static_cast<int>(c.answer);
}

// The picture import of the poster board's store opens the user's documents as thumbnails (a
// list view of icons): the walker offers each picture there as a row to choose, as in the names.
TEST(WalkChoices, TheOpenDialogsThumbnailsAreRowsToChoose)
{
  if (!TheDesktop())
    GTEST_SKIP() << "no desktop: " << DesktopWhy();
  walk::Options options = ReplayFromTheLauncher({
      "TfrmContentsTable | click | cbWindow/tbWindow/tbPlayer",
      "TForm1 | click | pnMainCD/sbPoster",
      "TfrmDiaologue | rrow | PageControl1/tsPoster/tvCharactors | 0",
      u8"popup | menu | 画像を取り込む(&D)",
      u8"popup | menu | マイ ドキュメント",
      "TFileDialogForm | row | FileThumbnails | 0",
      "TFileDialogForm | click | Cancel",
  });
  options.seed = 2;
  options.seededRoot = true;
  const size_t pick = options.replay.size() - 1;
  std::map<size_t, std::vector<std::string>> seen;
  options.log = NoteChoicesBefore(options.replay, {pick}, seen);
  const walk::Result result = walk::Walk(options);
  size_t rows = 0;
  std::string offered;
  for (const std::string& line : seen[pick]) {
    rows += line.rfind("TFileDialogForm | row | FileThumbnails | ", 0) == 0;
    offered += "  " + line + "\n";
  }
  EXPECT_GE(rows, walk::SeededDocumentsPictures().size()) << offered;
  EXPECT_TRUE(result.windows.count("TFileDialogForm")) << walk::Table(result);
  EXPECT_TRUE(result.broken.empty())
      << result.broken.front().promise << ": " << result.broken.front().what;
}

// A window's commands count apart when one of its lists has a row chosen: the delete used with no
// row is still new with one. Rows, tabs, texts and a pop-up's entries count as they are.
TEST(WalkChoices, ACommandWithARowChosenCountsApartFromItWithNone)
{
  const struct {
    const char* line;
    bool apart;
  } cases[] = {
      {"TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbDelete", true},
      {"TfrmDicUser | key | Delete", true},
      {"TfrmDicUser | rclick | pcDicUser/tsDicFiles/lvDicFiles", true},
      {"TForm1 | drop | cbTitle/tbOpen", true},
      {"TfrmDicUser | row | pcDicUser/tsDicFiles/lvDicFiles | 0", false},
      {"TfrmDicUser | unsel | pcDicUser/tsDicFiles/lvDicFiles", false},
      {"TfrmDicUser | tab | pcDicUser | 1", false},
      {"TForm1 | type | edSearch | 2", false},
      {"popup | menu | Delete", false},
      {"TForm1 | resize | 1 | 1", false},
  };
  for (const auto& c : cases) {
    const std::string key = walk::RowStateKey("K", c.line, true);
    EXPECT_EQ(c.apart, key != "K") << c.line;
    EXPECT_EQ("K", walk::RowStateKey("K", c.line, false)) << c.line;
  }
  // Used with no row, the delete is new to the walk with a row chosen: it weighs as the command
  // never used beside it, and much less once used with a row too.
  const std::vector<std::string> lines = {
      "TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbDelete",
      "TfrmDicUser | click | pcDicUser/tsDicFiles/pnDicFilesTop/sbGather"};
  const std::string noRow = walk::RowStateKey(lines[0], lines[0], false);
  const std::string withRow = walk::RowStateKey(lines[0], lines[0], true);
  const std::vector<std::string> keys = {withRow, walk::RowStateKey(lines[1], lines[1], true)};
  const std::vector<double> once = walk::ChoiceWeights(lines, keys, {{noRow, 1}}, 0, true);
  EXPECT_EQ(once[1], once[0]);
  const std::vector<double> both =
      walk::ChoiceWeights(lines, keys, {{noRow, 1}, {withRow, 1}}, 0, true);
  EXPECT_LT(both[0], once[0] / 5);
}

// Right after a row is chosen, a button of that window the choice enabled (not offered before it)
// weighs much more; buttons offered before, other windows' and any step after another kind of
// step weigh as before.
TEST(WalkChoices, AButtonARowsChoiceEnabledIsTakenNext)
{
  const std::vector<std::string> before = {
      "TfrmDiaologue | row | PageControl1/tsSelDicUser/lvSelDicUser | 0",
      "TfrmDiaologue | click | PageControl1/tsSelDicUser/sbSelDicUserRename",
      "TForm1 | click | pnMainCD/sbPoster"};
  const std::vector<std::string> now = {
      "TfrmDiaologue | row | PageControl1/tsSelDicUser/lvSelDicUser | 0",
      "TfrmDiaologue | click | PageControl1/tsSelDicUser/sbSelDicUserRename",
      "TfrmDiaologue | click | PageControl1/tsSelDicUser/btSelDicUser",
      "TfrmDiaologue | unsel | PageControl1/tsSelDicUser/lvSelDicUser",
      "TForm1 | click | pnMainCD/sbPoster",
      "TForm1 | click | pnMainCD/sbMenus"};
  const struct {
    const char* last;
    std::vector<double> expected;
  } cases[] = {
      {"TfrmDiaologue | row | PageControl1/tsSelDicUser/lvSelDicUser | 0", {1, 1, 30, 1, 1, 1}},
      {"TfrmDiaologue | click | PageControl1/tsSelDicUser/lvSelDicUser", {1, 1, 1, 1, 1, 1}},
      {"TfrmDiaologue | dbl | PageControl1/tsSelDicUser/lvSelDicUser | 0", {1, 1, 1, 1, 1, 1}},
      {"TForm1 | row | lvTitles | 0", {1, 1, 1, 1, 1, 30}},
      {"", {1, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, walk::RowEnabledWeights(now, c.last, before)) << c.last;
}

TEST(WalkReplayList, TakesThePrintedStepsAndNamesALineThatIsNone)
{
  const std::vector<std::string> want = {
      "TfrmMain | click | pnlTop/btnPlay",       "TfrmMain | tab | pgcMain | 2",
      "TfrmMain | drag | lvList | 0 | 3",        "TfrmMain | resize | 800 | 600",
      "TfrmMain | minimise",                     u8"popup | menu | 最小化",
      "popup | row | 4",                         "TdlgMonitor | key | Control_L+s",
      "TForm1 | unsel | lvPhrases",
  };
  std::istringstream printed(
      "steps:\n  TfrmMain | click | pnlTop/btnPlay\n\n12: TfrmMain | tab | pgcMain | 2\n"
      "a new life of the program\n"
      "promise 3 work broken after step 12: the file differs\n"
      "cut down to:\n  TfrmMain | drag | lvList | 0 | 3\r\n\tTfrmMain | resize | 800 | 600\n"
      u8"TfrmMain | minimise\npopup | menu | 最小化\n7: popup | row | 4\nTdlgMonitor | key | Control_L+s\n"
      "TForm1 | unsel | lvPhrases\n");
  std::vector<std::string> steps;
  EXPECT_EQ("", walk::ReadSteps(printed, steps));
  EXPECT_EQ(want, steps);

  const struct {
    const char* text;
    const char* wrong;
  } cases[] = {
      {"", "it holds no step"},
      {"\n  \nsteps:\n", "it holds no step"},
      {"TfrmMain | minimise\nbogus line\n", "line 2 is not a step (Form | kind | target | args): bogus line"},
      {"TfrmMain | jump | btnPlay\n", "line 1 is not a step (Form | kind | target | args): TfrmMain | jump | btnPlay"},
      {"\nTfrmMain | row | lvList | x\n", "line 2 is not a step (Form | kind | target | args): TfrmMain | row | lvList | x"},
      {"TfrmMain | click\n", "line 1 is not a step (Form | kind | target | args): TfrmMain | click"},
      {"TfrmMain|click|btnPlay\n", "line 1 is not a step (Form | kind | target | args): TfrmMain|click|btnPlay"},
      {"steps S, windows 3\n", "line 1 is not a step (Form | kind | target | args): steps S, windows 3"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<std::string> got;
    EXPECT_EQ(c.wrong, walk::ReadSteps(in, got)) << c.text;
  }
}

// The walker's whole output, captured with its errors, replays as its steps: Qt's warnings, the
// tables, the summary and the notes are passed over; a malformed step among them is still refused.
TEST(WalkReplayList, TheWalkersCapturedOutputReplays)
{
  const std::string captured =
      "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'\n"
      "1: TForm1 | click | pnlTop/btnPlay\n"
      "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)\n"
      "2: TForm1 | minimise\n"
      "the walk's end: closing what is still open: TForm1\n"
      "windows reached (form class, steps it was shown at, counted):\n"
      "  TForm1 2\n  TdlgMonitor 1\n"
      "distinct commands per window:\n  TForm1 2\n"
      "message boxes by kind (class, kind, steps seen at):\n  TMessageForm 警告 1\n"
      "lives 1, documents asked to open (refused) 0\n"
      "\npromise 3 work broken after step 2 (seed 5): the file differs\n"
      "steps:\n  TForm1 | click | pnlTop/btnPlay\n"
      "the break was not seen again in 3 re-runs; the steps as walked:\n  TForm1 | minimise\n"
      "steps 2, windows 2, commands 2, promises broken 1\n";
  std::istringstream in(captured);
  std::vector<std::string> steps;
  EXPECT_EQ("", walk::ReadSteps(in, steps));
  const std::vector<std::string> want = {"TForm1 | click | pnlTop/btnPlay", "TForm1 | minimise",
                                         "TForm1 | click | pnlTop/btnPlay", "TForm1 | minimise"};
  EXPECT_EQ(want, steps);
  for (const char* wrong : {"windows reached (form class, steps seen at):\n  TForm1 | row | lv | x\n",
                            "TForm1 2\n"}) {
    std::istringstream bad(wrong);
    std::vector<std::string> got;
    EXPECT_NE("", walk::ReadSteps(bad, got)) << wrong;
  }
}

// The tool refuses a list it cannot use before it walks: a missing or empty file, or a line that
// is not a step, ends it with exit 2 and the file named, never with a random walk that passes.
TEST(WalkReplayList, TheToolRefusesAListItCannotUse)
{
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("orva-walk-replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  const struct {
    std::string file;
    const char* says;
  } cases[] = {
      {(dir / "missing").string(), "cannot open the step list "},
      {write("empty", ""), "holds no step"},
      {write("garbage", "TfrmMain | minimise\n3: bogus line\n"), "line 2 is not a step"},
      {write("nosuch", "TNoSuchForm | click | nothing\n  TNoSuchForm | nothing\n"), "line 2 is not a step"},
  };
  for (const auto& c : cases) {
    // --steps 0: a tool that wrongly walks after all ends soon, with its summary and exit 0.
    const std::string command = std::string(ORVA_WALK_TOOL) + " --steps 0 --replay '" + c.file + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.file << "\n" << out;
    EXPECT_NE(std::string::npos, out.find(c.says)) << out;
    EXPECT_NE(std::string::npos, out.find(c.file)) << out;
    EXPECT_EQ(std::string::npos, out.find("steps ")) << out;
  }
  std::filesystem::remove_all(dir);
}

// A file the program leaves in the user's home is named once; the font cache is the desktop's.
TEST(WalkPromisesOutside, AFileInTheHomeIsWrittenOutsideTheRoot)
{
  const std::string home = std::filesystem::temp_directory_path().string() + "/orva-walk-test-home";
  std::filesystem::remove_all(home);
  walk::WalkState state;
  state.outside = home;
  std::filesystem::create_directories(home + "/.cache/fontconfig");
  WriteHostBytes(home + "/.cache/fontconfig/cache-1", "x");
  EXPECT_EQ("", walk::NothingWrittenOutside(state));
  WriteHostBytes(home + "/.config/orva.ini", "x");
  EXPECT_EQ("the program wrote outside the Orva root: ~/.config/orva.ini", walk::NothingWrittenOutside(state));
  EXPECT_EQ("", walk::NothingWrittenOutside(state));
  std::filesystem::remove_all(home);
}

}  // namespace

namespace {

// The file scan of the promises goes on past a folder it cannot read: a folder removed while the
// scan is under way (the program deleting one as the walk looks) leaves every other file found,
// none of them taken for gone.
TEST(WalkPromisesOutside, TheFileScanGoesOnPastAFolderItCannotRead)
{
  const std::string top = std::filesystem::temp_directory_path().string() + "/orva-walk-scan-test";
  std::filesystem::remove_all(top);
  std::set<std::string> made;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "folder" + std::to_string(i);
    std::filesystem::create_directories(top + "/" + name + "/inner");
    WriteHostBytes(top + "/" + name + "/inner/file", "x");
    made.insert(name);
  }
  // The folders in the order the system lists them; the scan, at its first file, removes the
  // second of them (or the first, when that file is in the second), which it has not entered yet.
  std::vector<std::string> order;
  for (const auto& e : std::filesystem::directory_iterator(top))
    order.push_back(e.path().filename().string());
  ASSERT_EQ(12u, order.size());
  std::set<std::string> found;
  std::string removed;
  walk::EachFileBelow(top, [&](const std::filesystem::path& file) {
    const std::string folder = file.parent_path().parent_path().filename().string();
    found.insert(folder);
    if (removed.empty()) {
      removed = folder == order[1] ? order[0] : order[1];
      std::filesystem::remove_all(top + "/" + removed);
    }
  });
  made.erase(removed);
  EXPECT_EQ(made, found);
  std::filesystem::remove_all(top);
}

}  // namespace

