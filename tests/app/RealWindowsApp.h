#pragma once
// The real main window and monitor on the demo disc as a fixture, with the windows made on demand
// from a factory of the test's choice; and the road a learner takes to start an exercise or a game
// on a demo title: the title played from the title page and stopped, the learner page answered as
// Taro.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "foundation/data/Consts.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ListView.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

// A factory whose dialogue windows are the real one (the learner page among them); every other
// window stays a fake.
class TRealDialogueFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

// No factory of the test's: the main window makes its other windows with its own default.
struct TOwnWindows {};

// Windows: the factory of the windows made on demand (TOwnWindows: none). Activated: as
// OpenRealWindows takes it.
template <class Windows, bool Activated = false>
class RealWindowsApp : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  Windows windows;
  // Taro's result file for the usage mode TitleStoppedForTaro prepared.
  AnsiString taroRecord;
  // Whether Taro is in the learner store already (the learner page then lists him).
  bool taroKnown = false;

  void SetUp() override
  {
    IWindowFactory* factory = nullptr;
    if constexpr (!std::is_same_v<Windows, TOwnWindows>)
      factory = &windows;
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(factory, Activated));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // The demo title of the title list's row played from the title page and stopped, as a learner
  // leaves it before starting a usage mode on it. The learning-history window's start makes
  // Taro's result file for Mode (taroRecord) from the title, as the real window makes a missing one.
  void TitleStoppedForTaro(int row, TUsingMode Mode)
  {
    F().lvTitles->SetItemIndex(row);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    const AnsiString title = F().TitleFileName;
    F().SelectedTitleFile = title;
    F().acStop->Execute();
    clock.Advance(200);
    taroRecord = ExtractFilePath(title) + "Taro_" + ChangeFileExt(ExtractFileName(title), "") +
                 ResultExtensionOfMode(Mode);
    windows.HistoryAnswer.RecordFile = taroRecord;
    windows.OnStart = [](const AnsiString& t, const AnsiString& r) {
      if (!FileExists(r))
        Form1->CreateLearningHistoryFile(t, r);
    };
  }

  // The usage mode started as the learner starts it, on the real learner page: Taro is added
  // there the first time (the store being empty, the page asks for a name at once), and is the
  // learner chosen with "ひらく".
  void StartAsTaro(TUsingMode Mode)
  {
    ModalResponder responder;
    if (!taroKnown)
      responder.Expect("TInputQueryForm", [](FormDriver& f) {
        f.SetText("Edit", "Taro");
        return mrOk;
      });
    responder.Expect("TfrmDiaologue", [](FormDriver& f) {
      TListView& users = f.Get<TListView>("lvSelDicUser");
      EXPECT_TRUE(users.Selected() && users.Selected()->Caption() == "Taro");
      f.Click("btSelDicUser");
      return mrNone;
    });
    F().StartUsingMode(Mode);
    taroKnown = true;
    ASSERT_EQ(Mode, F().UsingMode);
  }
};
