// The real main window and monitor on the demo disc: a title whose phrase was deleted and not yet
// saved is never dropped or read again from disk without the save question, and Cancel keeps it.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class LostEdits : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;
  int phrases = 0;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }

  // A demo title opened from the title page, its first phrase deleted as the user deletes one.
  void OpenAndDeleteAPhrase()
  {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    F().acStop->Execute();
    clock.Advance(200);
    DeleteTheFirstPhrase();
  }
  void DeleteTheFirstPhrase()
  {
    phrases = F().Package->Cards.Count();
    ASSERT_GT(phrases, 1);
    // The user goes back to the main window's phrase list.
    F().Show();
    F().Activate();
    F().pcPlayerList->SetActivePage(F().tsPhrSheet);
    F().SetActiveControl(F().lvPhrases);
    F().lvPhrases->ClearSelection();
    F().lvPhrases->Items()->Item(0)->SetSelected(true);
    ModalResponder r;
    r.ExpectResult("", mrYes);
    F().acDelList->Execute();
    ASSERT_EQ(phrases - 1, F().Package->Cards.Count());
    ASSERT_TRUE(F().IsTitleModified());
  }
  void ExpectEditKept(const AnsiString& title)
  {
    EXPECT_TRUE(SameFileName(F().TitleFileName, title));
    EXPECT_TRUE(F().DataState & dstTitleOpen);
    EXPECT_EQ(phrases - 1, F().Package->Cards.Count());
    EXPECT_TRUE(F().IsTitleModified());
  }
};

TMenuItem* DiscItem(TMenuItem* items, const AnsiString& caption)
{
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Caption() == caption)
      return items->Items(i);
  return nullptr;
}

TEST_F(LostEdits, ADiscChosenFromTheDiscMenuAsksFirstAndCancelKeepsTheEdit)
{
  OpenAndDeleteAPhrase();
  const AnsiString title = F().TitleFileName;
  const std::string bytes = ReadHostBytes(HostPath(title));
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) { return DiscItem(menu.Items(), DemoDiscFolder); });
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().PopupDiscMenu();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);
  EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);

  // Not saved: the disc is read afresh and reopens its most recent title as the file holds it.
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) { return DiscItem(menu.Items(), DemoDiscFolder); });
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
    F().PopupDiscMenu();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, title));
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  EXPECT_EQ(phrases, F().Package->Cards.Count());
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_TRUE(F().DataState & dstDiscRead);
  EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
}

// The monitor's title switch opens through the main window's open-a-file call: what it opens is
// the current title, so its edits are asked about before another title takes its place.
TEST_F(LostEdits, ATitleOpenedByItsFileIsCurrentAndAnotherTitleAsksFirst)
{
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 3u);
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(titles.at(0)));
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, titles.at(0)));
  // Played once and stopped, as the monitor's switch leaves it.
  F().acPlay->Execute();
  clock.Advance(200);
  F().acStop->Execute();
  clock.Advance(200);
  DeleteTheFirstPhrase();
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(titles.at(0));
}

TEST_F(LostEdits, LeavingReadingModeAsksBeforeTheTitleIsReadAgain)
{
  // Reading started, the learner page cancelled, then plain listening from the mode menu.
  OpenAndDeleteAPhrase();
  const AnsiString title = F().TitleFileName;
  windows.ModalResult = mrCancel;
  F().acReading->Execute();
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    // Opening the mode menu ends the running mode.
    F().pmMenusPopup(F().pmMenus);
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);

  // A reading that ends goes back the same way: Cancel keeps the edit, 上書きする writes it.
  windows.ModalResult = mrOk;
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().acReading->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);
  {
    ModalResponder r;
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("btOK");  // 上書きする, the first choice
      return mrNone;
    });
    F().acReading->Execute();
  }
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_EQ(phrases - 1, F().Package->Cards.Count());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  EXPECT_EQ(phrases - 1, written.Cards.Count());
}

// Titles added from the title list lengthen the title in hand: it is unsaved, so closing the
// window asks first.
TEST_F(LostEdits, TitlesAddedFromTheTitleListAreAskedAboutOnClose)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  clock.Advance(200);
  const AnsiString title = F().TitleFileName;
  ASSERT_FALSE(F().IsTitleModified());
  const int before = F().Package->Cards.Count();
  F().lvTitles->ClearSelection();
  F().lvTitles->Items()->Item(2)->SetSelected(true);
  ASSERT_TRUE(F().acFileLoadAdd->Enabled());
  {
    ModalResponder r;
    F().acFileLoadAdd->Execute();
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, title));
  ASSERT_GT(F().Package->Cards.Count(), before);
  EXPECT_TRUE(F().IsTitleModified());
  ModalResponder r;
  r.ExpectResult("", mrCancel);
  EXPECT_FALSE(F().CloseQuery());
  EXPECT_EQ(1u, r.Messages().size());
  EXPECT_TRUE(F().IsTitleModified());
}

}  // namespace
