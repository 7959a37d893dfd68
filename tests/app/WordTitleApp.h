#pragma once
// The real main window, monitor and dialogue window on the demo disc's word title (one word and
// one picture a phrase), opened and made current: what the card games and the poster board deal.
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

// A factory whose dialogue windows are the real one; every other window stays a fake.
class TRealDialogueFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

class WordTitleApp : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TRealDialogueFactory windows;
  AnsiString title;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, true));
    title = DemoDiscTitleFiles(ExeDir()).at(3);
    ASSERT_TRUE(Form1->OpenTitle(title, true));
    Form1->SetCurrentTitleFile(title);
  }
  void TearDown() override { CloseRealWindows(); }
};
