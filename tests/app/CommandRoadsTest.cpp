// Commands a user reaches only through a menu: the skips of the CD tracks' menu, the loop and
// shuffle of the item list's menu, and the monitor's placements, picture sides and text alignment
// in its tools menu, each chosen there as a user chooses it.
#include "DemoTitlesApp.h"
#include "DemoDisc.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/ModalResponder.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CommandRoads : public ShownDemoTitlesApp {
protected:
  // The menu entry named Item of the pop-up menu that the right button opens on Control; fails
  // unless the entry is there to be chosen.
  void ChooseFromMenuOf(TControl* Control, const char* Item)
  {
    ModalResponder r;
    r.ExpectPopupItem(Item);
    RightClick(Control->Widget());
    EXPECT_EQ(r.Pending(), 0) << Item;
  }
  // The monitor's tools menu, opened with its button, and its entry named Item.
  void ChooseFromToolsMenu(const char* Item)
  {
    ModalResponder r;
    r.ExpectPopupItem(Item);
    M().sbShowOption->Click();
    EXPECT_EQ(r.Pending(), 0) << Item;
  }
};

TEST_F(CommandRoads, TheTrackListsMenuSkipsFiveSecondsBackAndForthInThePlayingTrack)
{
  {
    ModalResponder r;
    F().GetVirtualCDDataExecute(DemoDiscFolder, false);
  }
  F().acCDTrackBtn->Execute();
  ASSERT_EQ(F().PlaySource, 1);
  ASSERT_GT(F().lvCDTrack->Items()->Count(), 0);
  F().lvCDTrack->SetItemIndex(0);
  ChooseFromMenuOf(F().lvCDTrack, "再生(&P)");
  TOrvaMediaPlayer* player = F().Player();
  ASSERT_EQ(player->Mode(), mpPlaying);
  clock.Advance(6000);
  ASSERT_EQ(player->Mode(), mpPlaying);
  const int at = player->Position();
  ChooseFromMenuOf(F().lvCDTrack, "後ろにスキップ");
  EXPECT_EQ(player->Position(), at - 5000);
  ChooseFromMenuOf(F().lvCDTrack, "前にスキップ");
  EXPECT_EQ(player->Position(), at);
  EXPECT_EQ(player->Mode(), mpPlaying);
}

TEST_F(CommandRoads, TheItemListsMenuSwitchesLoopAndRandomPlayWithTheirButtons)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  ASSERT_EQ(F().PlaySource, 2);
  const struct {
    const char* item;
    bool TForm1::*flag;
    TSpeedButton* button;
  } cases[] = {{"ループ再生", &TForm1::LoopPlay, F().sbLoop},
               {"ランダム再生", &TForm1::RandomPlay, F().sbRandom}};
  for (const auto& c : cases)
    for (const bool on : {true, false}) {
      ChooseFromMenuOf(F().lvPhrases, c.item);
      EXPECT_EQ(on, F().*c.flag) << c.item;
      EXPECT_EQ(on, c.button->Down()) << c.item;
      // The entry is ticked while on.
      const TMenuItem* entry = F().pmCDPhrase->Items()->Find(c.item);
      ASSERT_NE(nullptr, entry) << c.item;
      EXPECT_EQ(on, entry->Checked()) << c.item;
    }
}

TEST_F(CommandRoads, TheMonitorsToolsMenuPlacesTheWindowInTheWorkArea)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  M().Show();
  const int* a = M().WorkArea;
  const int half = std::max(a[3] / 2, M().MinHeight());
  const int w = std::max(a[2] / 2, M().MinWidth()), h = std::max(a[3] / 2, M().MinHeight());
  const struct {
    const char* item;
    int left, top, width, height;
  } cases[] = {{"窓：上半分", a[0], a[1], a[2], half},
               {"窓：下半分", a[0], a[1] + a[3] - half, a[2], half},
               {"窓：中央", a[0] + (a[2] - w) / 2, a[1] + (a[3] - h) / 2, w, h},
               {"窓：最大化", a[0], a[1], a[2], a[3]}};
  for (const auto& c : cases) {
    ChooseFromToolsMenu(c.item);
    EXPECT_EQ(c.left, M().Left()) << c.item;
    EXPECT_EQ(c.top, M().Top()) << c.item;
    EXPECT_EQ(c.width, M().Width()) << c.item;
    EXPECT_EQ(c.height, M().Height()) << c.item;
  }
  // Ctrl+F9, which the title bar's button names in its hint, maximises from the keyboard too.
  ChooseFromToolsMenu("窓：上半分");
  ASSERT_EQ(half, M().Height());
  QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : M().Widget();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(type, Qt::Key_F9, Qt::ControlModifier);
    QApplication::sendEvent(keys, &e);
  }
  EXPECT_EQ(a[1], M().Top());
  EXPECT_EQ(a[3], M().Height());
  // The store demonstration takes the title bar's button away, and the placements with it.
  M().SetStoreDemoLook();
  ModalResponder r;
  r.ExpectPopup([&cases](TPopupMenu& menu) -> TMenuItem* {
    for (const auto& c : cases) {
      const TMenuItem* entry = menu.Items()->Find(c.item);
      EXPECT_TRUE(entry && !entry->Visible()) << c.item;
    }
    return nullptr;
  });
  M().sbShowOption->Click();
  EXPECT_EQ(r.Pending(), 0);
}

TEST_F(CommandRoads, TheMonitorsToolsMenuPutsThePictureOnTheChosenSide)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  M().Show();
  const struct {
    const char* item;
    TAlign align;
  } cases[] = {{"画像上", alTop}, {"画像左", alLeft}, {"画像下", alBottom}, {"画像右", alRight}};
  for (const auto& c : cases) {
    ChooseFromToolsMenu(c.item);
    EXPECT_EQ(c.align, M().pnImage->Align()) << c.item;
    EXPECT_EQ(c.align, M().spImage->Align()) << c.item;
  }
}

TEST_F(CommandRoads, TheMonitorsToolsMenuTurnsTheTextAlignmentRound)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  M().Show();
  F().SetMainTextAlign(0);
  // Left, then centre, right and left again.
  for (const int next : {2, 1, 0}) {
    ChooseFromToolsMenu("ﾃｷｽﾄの横配置");
    EXPECT_EQ(next, F().MainTextAlign);
  }
}

}  // namespace
