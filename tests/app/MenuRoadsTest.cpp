// Menus that reach another window's actions or a title's choices, opened as a user opens them:
// with the right mouse button on the control that carries them.
#include "DemoTitlesApp.h"
#include "foundation/controls/NewEdit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ListView.h"
#include "titledata/title/PlayPackage.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"

#include <gtest/gtest.h>

namespace {

// Drives popup menus the way a user does and checks that the chosen entry changes the main
// window's state. Each test queues an answer on a ModalResponder, then right-clicks or clicks the
// control that carries the menu; the answer's callback picks the entry while the menu is open. The
// responder therefore has to be set up before the click, and state to compare with is read before
// it too.
class MenuRoads : public ShownDemoTitlesApp {};

TEST_F(MenuRoads, TheMonitorsSubTextMenuSetsTheCommentOrderThroughTheMainWindowsActions)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  M().Show();
  struct Case {
    const char* item;
    const char* order;
    TAction* action;
  } cases[] = {{"miEESOrder1", "J", F().acEES_J},
               {"miEESOrder3", "E", F().acEES_E},
               {"miEESOrder4", "EJ", F().acEES_EJ},
               {"miEESOrder2", "JE", F().acEES_JE}};
  for (const Case& c : cases) {
    TMenuItem* chosen = nullptr;
    ModalResponder r;
    r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
      // Looked up by component name through the menu's owner, so the entry's place in the menu
      // doesn't matter.
      chosen = dynamic_cast<TMenuItem*>(menu.Owner()->FindComponent(c.item));
      return chosen;
    });
    RightClick(M().SubEdit->Widget());
    // Stays null if no popup came or the name wasn't found; stopping here protects the
    // dereferences below.
    ASSERT_NE(nullptr, chosen) << c.item;
    EXPECT_EQ(c.action, chosen->Action()) << c.item;
    EXPECT_EQ(c.action->Caption(), chosen->Caption()) << c.item;
    EXPECT_EQ(AnsiString(c.order), F().CurrentEESOrder()) << c.item;
  }
}

TEST_F(MenuRoads, TheTitlePlayMenuSwitchesThePanesOfTheSelectedTitle)
{
  F().lvTitles->SetItemIndex(0);
  struct Case {
    const char* item;
    bool TForm1::*flag;
  } cases[] = {{"miDispMainText", &TForm1::DispMainText},
               {"miDispSubText", &TForm1::DispSubText},
               {"miDispMainText", &TForm1::DispMainText}};
  for (const Case& c : cases) {
    // Read afresh on each pass because the main text entry comes twice: a flag that starts true
    // must be false after the first pass and true again after the third.
    const bool before = F().*c.flag;
    TMenuItem* chosen = nullptr;
    ModalResponder r;
    r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
      // EXPECT, since a fatal ASSERT can't be used in a lambda that returns a value.
      EXPECT_EQ(AnsiString("pmPlay"), menu.Name());
      chosen = dynamic_cast<TMenuItem*>(menu.Owner()->FindComponent(c.item));
      EXPECT_TRUE(chosen && chosen->Enabled()) << c.item;
      return chosen;
    });
    RightClick(F().tbPlayTitle->Widget());
    ASSERT_NE(nullptr, chosen) << c.item;
    EXPECT_EQ(!before, F().*c.flag) << c.item;
    // The entry's picture says the pane's state.
    EXPECT_EQ(chosen->Action()->ImageIndex(), chosen->ImageIndex()) << c.item;
  }
  EXPECT_NE(nullptr, F().pmPlay->Images());
}

TEST_F(MenuRoads, TheItemListsMenuSwitchesContinuousPlayAndTicksIt)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  // The value is the state expected after that pass's click, so continuous play has to be off at
  // the start.
  for (const bool on : {true, false}) {
    ModalResponder r;
    r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
      EXPECT_EQ(AnsiString("pmCDPhrase"), menu.Name());
      auto* item = dynamic_cast<TMenuItem*>(menu.Owner()->FindComponent("miContinue"));
      EXPECT_TRUE(item && item->Enabled() && item->Visible());
      return item;
    });
    RightClick(F().lvPhrases->Widget());
    EXPECT_EQ(on, F().ContinuousPlay);
    EXPECT_EQ(on, static_cast<TMenuItem*>(F().FindComponent("miContinue"))->Checked());
  }
}

TEST_F(MenuRoads, TheFileMenuAddsTheTitlesSelectedInTheTitleListToTheOpenOne)
{
  ASSERT_NO_FATAL_FAILURE(Open(0));
  const int own = F().Package->Cards.Count();
  // An unchanged file name together with a higher phrase count tells adding from opening the other
  // title instead.
  const AnsiString open = F().TitleFileName;
  F().lvTitles->SetItemIndex(1);
  ModalResponder r;
  r.ExpectPopupItem("miFileLoadAdd");
  F().sbOpenExtendedBtns->Click();
  EXPECT_GT(F().Package->Cards.Count(), own);
  EXPECT_EQ(open, F().TitleFileName);
}

}  // namespace
