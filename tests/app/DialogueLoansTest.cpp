// The dialogue window and the real monitor: the writing board and its bar go onto the window's
// voice panel while it exists and come home as they were, also when it is freed unshown.
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

namespace {

// Checks what the dialogue window borrows from the monitor and gives back. The fixture makes the
// demo disc, then links a real main window and a real monitor through the globals Form1 and
// dlgMonitor, which the tests read. Each test builds the dialogue window in an inner block, checks
// the loan there, and checks the return after the block has destroyed the window.
class DialogueLoans : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;

  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
    TForm1::ResetGuidanceTicker();
    Form1 = new TForm1(nullptr);
    dlgMonitor = new TdlgMonitor(nullptr);
    Form1->Monitor = dlgMonitor;
    dlgMonitor->MainWindow = Form1;
    Form1->Windows = &windows;
    Form1->AfterConstruction();
  }
  void TearDown() override
  {
    // The monitor goes first, while the main window its MainWindow points to still exists.
    dlgMonitor->Free();
    dlgMonitor = nullptr;
    Form1->Free();
    Form1 = nullptr;
  }
};

TEST_F(DialogueLoans, BoardAndBarGoOntoTheVoicePanelAndComeHome)
{
  TdlgMonitor& m = *dlgMonitor;
  TExtraBoard* board = m.WritingBoard;
  TCoolBar* bar = m.cbTextBoardOn;
  ASSERT_EQ(m.tsMonitor, board->Parent());
  ASSERT_EQ(m.pnMonitor, bar->Parent());
  ASSERT_EQ("文", bar->Bands()->Items(0)->Text());
  std::vector<std::string> ran;
  m.acExtraBoard->OnExecute = [&](TObject*) { ran.push_back("acExtraBoard"); };
  {
    // Building the window is enough to move the board and bar; it is not shown here. The
    // unique_ptr frees it at the closing brace, which has to send both home.
    std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, Form1, dlgMonitor));
    EXPECT_EQ(d->pnVoiceTraining, board->Parent());
    EXPECT_EQ(d->pnVoiceTraining1, board->MainSheet());
    EXPECT_EQ(16, board->MarkerCursor());
    EXPECT_EQ(15, board->DefaultCursor());
    EXPECT_EQ(clWhite, board->BackColor());
    EXPECT_EQ(d->tsSelPlay, bar->Parent());
    EXPECT_FALSE(bar->Visible());
    EXPECT_EQ(d->sbSelPlayWritingBoard->Left(), bar->Left());
    // The bar hangs directly under its button: with a button at Top 10 and 20 high, it would be at
    // 30.
    EXPECT_EQ(d->sbSelPlayWritingBoard->Top() + d->sbSelPlayWritingBoard->Height(), bar->Top());
    EXPECT_EQ("描", bar->Bands()->Items(0)->Text());
    // Set after the loan began, so the click below passes only if the handler is looked up when
    // the button is pressed.
    d->acSelPlayWritingBoard->OnExecute = [&](TObject*) { ran.push_back("SelPlay"); };
    m.tbExtraBoardOff->Click();
  }
  EXPECT_EQ(m.tsMonitor, board->Parent());
  EXPECT_EQ(m.pnText1, board->MainSheet());
  EXPECT_EQ(16, board->MarkerCursor());
  EXPECT_EQ(15, board->DefaultCursor());
  EXPECT_EQ(m.pnMonitor, bar->Parent());
  EXPECT_FALSE(bar->Visible());
  EXPECT_EQ("文", bar->Bands()->Items(0)->Text());
  m.tbExtraBoardOff->Click();
  // The same button was clicked once on loan and once at home. Two entries in this order show that
  // each click reached only the action of the window holding the bar.
  EXPECT_EQ((std::vector<std::string>{"SelPlay", "acExtraBoard"}), ran);
}

}  // namespace

namespace {

TEST_F(DialogueLoans, BoardShownOverTheVoicePanelGoesHomeHidden)
{
  TdlgMonitor& m = *dlgMonitor;
  TExtraBoard* board = m.WritingBoard;
  {
    std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, Form1, dlgMonitor));
    d->SetDialogueKind(dkSelPlay);
    d->acSelPlayWritingBoard->Execute();
    EXPECT_TRUE(board->Visible());
    EXPECT_TRUE(board->IsBoardShown());
    EXPECT_TRUE(m.cbTextBoardOn->Visible());
    // Both actions carry the same image while the board is shown; the monitor's must be back at
    // 113 once it is hidden.
    EXPECT_EQ(137, m.acExtraBoard->ImageIndex());
    EXPECT_EQ(137, d->acSelPlayWritingBoard->ImageIndex());
  }
  // Back on the monitor, hidden, and its switch says so: the monitor's text is not covered.
  EXPECT_EQ(m.tsMonitor, board->Parent());
  EXPECT_FALSE(m.WritingBoardShown());
  EXPECT_FALSE(board->Visible());
  EXPECT_EQ(113, m.acExtraBoard->ImageIndex());
  EXPECT_FALSE(m.cbTextBoardOn->Visible());
}

TEST_F(DialogueLoans, KarutaPageHoldsTheMonitorsPictureFieldWhileLent)
{
  TdlgMonitor& m = *dlgMonitor;
  TImageFieldEditable* field = m.EditablePictureField();
  ASSERT_NE(nullptr, field);
  TWinControl* home = field->Parent();
  // Set to the opposite of what the loan needs, so the checks see it cleared while lent and
  // restored afterwards.
  field->SetDisableSelectFixedOnOff(true);
  {
    std::unique_ptr<TfrmDiaologue> d(NewForm<TfrmDiaologue>(nullptr, Form1, dlgMonitor));
    d->SetDialogueKind(dkKaruta);
    m.LendPictureField(d->PictureHost());
    EXPECT_EQ(d->pnDlgImage, field->Parent());
    EXPECT_FALSE(field->DisableSelectFixedOnOff());
    // Passing nullptr ends the loan. It comes inside the block so that the field has left
    // pnDlgImage before the window is freed.
    m.LendPictureField(nullptr);
  }
  EXPECT_EQ(home, field->Parent());
  EXPECT_TRUE(field->DisableSelectFixedOnOff());
}

}  // namespace
