// The poster board page: its set-up, the page set's tabs, the action list and the tool bars.
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class BoardPage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d;

  void SetUp() override
  {
    EnsureUiApplication();
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetDialogueKind(dkPoster);
  }
};

AnsiString BoardButtonNames(TToolBar* bar)
{
  AnsiString names;
  for (int i = 0; i < bar->ButtonCount(); ++i)
    names += (i ? "," : "") + bar->Buttons(i)->Name();
  return names;
}

TEST_F(BoardPage, SetUpMakesTheFirstPageOutOfTheAddTabAndAppendsANewAddTab)
{
  ASSERT_EQ(d->pcPoster->PageCount(), 2);
  EXPECT_EQ(d->pcPoster->Pages(0)->Caption(), "1");
  EXPECT_EQ(d->pcPoster->Pages(0)->Tag(), 0);
  EXPECT_EQ(d->pcPoster->Pages(1)->Caption(), "追加");
  EXPECT_EQ(d->pcPoster->Pages(1)->Tag(), -1);
  EXPECT_EQ(d->pcPoster->ActivePageIndex(), 0);
  ASSERT_EQ(d->PosterSheets->SheetCount(), 1);
  EXPECT_EQ(d->CurrentPoster()->Name(), "PosterSheets1");
  EXPECT_EQ(d->CurrentImages()->Name, "InOutImages1");
  EXPECT_EQ(d->CurrentPoster()->Tray, static_cast<TWinControl*>(d->sbPoster));
  EXPECT_EQ(d->tbVolume->Parent(), static_cast<TWinControl*>(d->tbPostPage));
  EXPECT_EQ(d->tbVolume->Width(), 200);
}

TEST_F(BoardPage, EveryActionComesFromTheTableWithItsCaptionAndHint)
{
  struct Row {
    TAction* action;
    const char* caption;
    const char* hint;
  } rows[] = {
      {d->acCardGuessPP, "神経衰弱（絵）", "絵の神経衰弱用に配置する"},
      {d->acPageDel, "ﾞ削除", "表示中のページを削除"},
      {d->acImageSave, "保存する", "イメージをファイルに保存する"},
      {d->acInOutImageOpenLinkAppliOff, "関連ファイルを取り消す", ""},
      {d->acStorageCreate, "作成(&C)", "フォルダの作成"},
  };
  for (const Row& r : rows) {
    ASSERT_NE(r.action, nullptr);
    EXPECT_EQ(r.action->Caption(), r.caption);
    EXPECT_EQ(r.action->Hint(), r.hint);
  }
  EXPECT_EQ(d->acStorageCreate->ActionList(), d->alChara);
  EXPECT_EQ(d->acCardGuessPP->ActionList(), d->alPoster);
}

TEST_F(BoardPage, TheToolBarsHoldTheirButtonsInOrder)
{
  EXPECT_EQ(BoardButtonNames(d->tbPostPage),
            "tbImageSave,tbImageOpen,tbPageDel,ToolButton80,tbPostPageSeparator");
  EXPECT_EQ(BoardButtonNames(d->tbPostPen),
            "tbDrawErase,tbDrawUndo,tbDrawRedo,tbDrawToImage,tbDrawColor,tbDrawPenSize,"
            "ToolButton83");
  EXPECT_EQ(d->tbDrawColor->Action(), d->acDrawColor);
  EXPECT_EQ(d->miFreeze->Action(), d->acFreeze);
  EXPECT_EQ(d->ToolButton86->Action(), d->acImageToFile);
}

}  // namespace
