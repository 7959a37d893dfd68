#pragma once
// The real main window, monitor and dialogue window on the demo disc's word title (one word and
// one picture a phrase), opened and made current: what the card games and the poster board deal.
#include "DemoDisc.h"
#include "RealWindowsApp.h"

#include <gtest/gtest.h>

class WordTitleApp : public RealWindowsApp<TRealDialogueFactory, true> {
protected:
  AnsiString title;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(RealWindowsApp::SetUp());
    title = DemoDiscTitleFiles(ExeDir()).at(3);
    ASSERT_TRUE(Form1->OpenTitle(title, true));
    Form1->SetCurrentTitleFile(title);
  }
};
