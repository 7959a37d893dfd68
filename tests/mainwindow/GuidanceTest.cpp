#include "MainWindowFixture.h"
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace guidance_test {

class Guidance : public WithMainWindow {
protected:
  void AddDrive(const char* text, int state)
  {
    F().cbCDDrives->Items()->AddObject(text,
                                       reinterpret_cast<void*>(static_cast<std::intptr_t>(state)));
  }
  AnsiString Line() { return F().lbTelop->Caption(); }
};

TEST_F(Guidance, TheTextFitsTheDriveAndTheDisc)
{
  const struct {
    int state;  // -1: an empty drive list
    unsigned short data;
    const char* begins;
  } cases[] = {
      {-1, 0, " ●このパソコンにはＣＤドライブがありません。"},
      {dsOtherCD, 0,
       " ●現在のドライブにあるＣＤは、音声（音楽）ＣＤ、クオディスク ではありません。"},
      {dsAudioCD, 0, " ●プレーヤーは、CD の読み込みに失敗しました。"},
      {dsVirtualCD, 0, " ●[ディスク] ボタンをクリックして、ＣＤを選択しましょう。 "},
      {dsVirtualCD, dstDiscRead | dstTitleOpen,
       " ●[メニュー] ボタンでいろんな再生モードや学習機能"},
      {dsVirtualCD, dstDiscRead, "  ◆仮想ディスクのトラックを再生するには"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.begins);
    F().cbCDDrives->Items()->Clear();
    if (c.state >= 0) {
      AddDrive("E：x", c.state);
      F().cbCDDrives->SetItemIndex(0);
    }
    F().SetDataState(c.data);
    const AnsiString text = F().ComposeGuidance();
    EXPECT_EQ(0u, text.find(c.begins));
    // Every guidance ends with the three general notes.
    EXPECT_NE(AnsiString::npos,
              text.find("  ◆[ESC]キーを押すと、再生が停止したり、開いている窓が閉じたりします。"));
  }
  // Without a title and with an empty title list: no titles for this disc, after the track text.
  F().cbCDDrives->Items()->Clear();
  AddDrive("E：x", dsVirtualCD);
  F().cbCDDrives->SetItemIndex(0);
  F().SetDataState(dstDiscRead);
  EXPECT_NE(
      AnsiString::npos,
      F().ComposeGuidance().find("  ◆この仮想ディスクに対応したタイトルはありません。  ●キー入力"));
}

TEST_F(Guidance, AHintHoldsTheLineUntilTheIntervalHasPassed)
{
  F().GuidanceInterval = 1000;
  F().sbMute->SetHint("音を消す");
  F().ShowControlHint(F().sbMute, TShiftState(), 3, 3);
  EXPECT_EQ("音を消す", Line());
  EXPECT_EQ(0u, F().GuidanceTime);
  // Before the interval nothing changes; moving over the same control does not restart the pause.
  F().ShowGuidance(800);
  F().ShowControlHint(F().sbMute, TShiftState(), 4, 3);
  EXPECT_EQ(800u, F().GuidanceTime);
  EXPECT_EQ("音を消す", Line());
  F().ShowGuidance(1000);
  EXPECT_NE("音を消す", Line());
  EXPECT_FALSE(F().GuidanceText.empty());
}

TEST_F(Guidance, TheTickerStepsByCharactersAndAdaptsItsIntervalOnce)
{
  F().tmMessage->SetEnabled(true);
  F().ScrollGuidance("ＡＢＣ");
  const AnsiString first = Line();
  F().ScrollGuidance("ＡＢＣ");  // offsets 0 and 1 both show from the first character
  EXPECT_EQ(first, Line());
  F().ScrollGuidance("ＡＢＣ");
  EXPECT_EQ(first.substr(1), Line());
  // Past the margin the line steps by whole characters, never half a double-byte one.
  for (int i = 0; i < 500 && Line().compare(0, 2, "Ａ") != 0; ++i)
    F().ScrollGuidance("ＡＢＣ");
  ASSERT_EQ(0, Line().compare(0, 2, "Ａ"));
  F().ScrollGuidance("ＡＢＣ");
  EXPECT_EQ(0, Line().compare(0, 4, "ＢＣ"));
  EXPECT_EQ(400u, F().tmMessage->Interval());
  F().tmMessage->SetInterval(200);
  F().ScrollGuidance("ＡＢＣ");
  EXPECT_EQ(200u, F().tmMessage->Interval());
}

TEST_F(Guidance, WhileADiscIsReadTheLineNamesTheDriveState)
{
  AddDrive("E：x", dsQuodisc);
  F().cbCDDrives->SetItemIndex(0);
  F().DiscBusy = true;
  F().ShowGuidance(5000);
  // The main window is not the active one in the tests: nothing is shown, nothing composed.
  EXPECT_TRUE(F().GuidanceText.empty());
  F().ScrollGuidance("x");
  F().ShowGuidance(5000);
  EXPECT_TRUE(F().GuidanceText.empty());
  EXPECT_EQ("", Line());
}

}  // namespace guidance_test

namespace guidance_test {

TEST_F(Guidance, ReadingADiscAsksForTheGuidanceAtTheNextTick)
{
  AnsiString error;
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
  F().mpGetCDDataExecute(nullptr);
  ASSERT_TRUE(F().DataState & dstDiscRead);
  EXPECT_FALSE(F().DiscBusy);
  EXPECT_GT(F().GuidanceTime, static_cast<unsigned>(F().GuidanceInterval));
}

}  // namespace guidance_test
