// The text pages of the dialogue window with the real main window and monitor on the demo disc:
// a mask recorded in the title, trapped words saved and read back, "train" gathered from the
// three titles into a new title, and "live" looked up and played.
#include "RealWindows.h"
#include "dialogue/dlgMask.h"
#include "foundation/text/MaskStringList.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class TTextPagesFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

class TextPages : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TTextPagesFactory windows;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }

  // Opens the demo title of that row ("02station" is row 1) and stops its opening play.
  // Opens the demo title whose caption holds the text (the rows' order depends on the titles).
  AnsiString OpenTitle(const AnsiString& Caption)
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i)
      if (F().lvTitles->Items()->Item(i)->Caption().find(Caption) != AnsiString::npos)
        F().lvTitles->SetItemIndex(i);
    F().PlaySelectedTitle();
    EXPECT_TRUE(F().DataState & dstTitleOpen);
    F().acStop->Execute();
    clock.Advance(200);
    return F().TitleFileName;
  }
  static AnsiString HeaderOf(const AnsiString& File)
  {
    TPlayPackage package;
    EXPECT_TRUE(package.LoadFromFile(File, true, 0));
    return package.Header.Text();
  }
};

TEST_F(TextPages, AMaskOnStationIsRecordedInTheTitleAndTheMonitorMasks)
{
  const AnsiString title = OpenTitle("駅で");
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    EXPECT_EQ("マスクの設定", f.Caption());
    f.SetText("meMaskSource", "station");
    f.SetText("meMaskDest", "*******");
    f.Click("btAddMask");
    f.Click("Button1");
    return mrNone;
  });
  responder.ExpectClick("TMyMessageForm", "Yes");
  F().acMaskExecute(nullptr);
  EXPECT_EQ(1, F().Masks->Count());
  EXPECT_TRUE(dlgMonitor->MasksOn);
  // Written at once: the title file holds the mask and nothing is left unsaved.
  EXPECT_NE(std::string::npos, std::string(HeaderOf(title)).find("Mask=station,*******,1"));
  EXPECT_FALSE(F().IsTitleModified());
}

TEST_F(TextPages, TrappedWordsAreSavedWithTheTitleAndReadBack)
{
  const AnsiString title = OpenTitle("駅で");
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    auto& words = f.Get<TListView>("lvTrappingWords");
    // "Excuse me. Where is the station?": "station" is the sixth word.
    EXPECT_EQ("station", words.Items()->Item(5)->Caption());
    words.RowCheckedByUser(5, true);
    f.Click("Button6");
    return mrNone;
  });
  responder.ExpectClick("TMessageHttpForm", "Yes");
  // The main window saves the title under the name it proposes, its own.
  responder.Expect("TFileDialogForm", [&title](FormDriver& f) {
    EXPECT_EQ(ExtractFileName(title), ExtractFileName(f.Get<TEdit>("FileName").Text()));
    f.Click("OK");
    return mrNone;
  });
  responder.ExpectClick("TMyMessageForm", "Yes");
  responder.ExpectResult("TInputQueryForm", mrOk);
  F().acTrappingExecute(nullptr);
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(title, true, 0));
  const AnsiString tags = saved.Cards.Item(0).DataText;
  EXPECT_EQ("24,7", GetCommaTextValue(tags, "TRD"));
  EXPECT_EQ("5", GetCommaTextValue(tags, "TRW"));
  EXPECT_EQ("-1", GetCommaTextValue(tags, "TRC"));
  EXPECT_TRUE(dlgMonitor->IsTrappingOn());
}

TEST_F(TextPages, TrainIsGatheredFromTheThreeTitlesIntoANewTitleOfTwoPhrases)
{
  F().lvTitles->SelectAll();
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    EXPECT_EQ("言葉カードを収集", f.Caption());
    f.SetText("MessageMemo", "train");
    f.Click("ToolButton7");
    f.Click("ToolButton8");
    return mrNone;
  });
  F().GatherWordCards(9);
  ASSERT_EQ(2, F().Package->Cards.Count());
  // The two phrases share one main text; each keeps its own range of it.
  EXPECT_EQ("Which train goes to Kyoto?", Trim(F().Package->Cards.GetRangeText(0)));
  EXPECT_EQ("Take the train on platform three.", Trim(F().Package->Cards.GetRangeText(1)));
  EXPECT_EQ("newTitleFile", F().TitleFileName);
}

TEST_F(TextPages, LookingUpLivePlaysIAmLivingInOsaka)
{
  ModalResponder responder;
  responder.ExpectClick("TMyMessageForm", "Yes");
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    EXPECT_EQ("単語の検索と再生", f.Caption());
    f.SetText("cboxConsultWords", "live");
    f.Click("tbConsultWords");
    return mrNone;
  });
  F().acConsultWordsExecute(nullptr);
  ASSERT_EQ(1, F().Package->Cards.Count());
  EXPECT_EQ("I live in Osaka.", F().Package->Cards.Item(0).MainText);
  EXPECT_EQ(mpPlaying, F().MainPlayer->Mode());
}

}  // namespace
