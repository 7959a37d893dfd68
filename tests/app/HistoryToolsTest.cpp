// The history tools through the real windows on the demo disc: a dictation answered in the real
// monitor by two learners, then 学習履歴 gathers the phrases of one learner's history into a new
// title that the main window's library then shows selected, and the details page sums both
// learners' answers for the title.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/NewEdit.h"
#include "launcher/DicUser.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/ResultDisplay.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

class THistoryToolsFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) override
  {
    return ::NewLearningHistory(Owner, Form1);
  }
};

class HistoryTools : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  THistoryToolsFactory windows;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // The learner page: the first learner typed in before it shows, a further one added with
  // "新規追加" on it, or one of the store chosen; then "ひらく".
  enum TChoice { Existing, First, Further };
  static void Choose(ModalResponder& responder, const AnsiString& learner, TChoice choice)
  {
    auto typeName = [learner](FormDriver& f) {
      f.SetText("Edit", learner);
      return mrOk;
    };
    if (choice == First)
      responder.Expect("TInputQueryForm", typeName);
    responder.Expect("TfrmDiaologue", [learner, choice](FormDriver& f) {
      if (choice == Further)
        f.Click("sbSelDicUserAdd");
      auto& list = f.Get<TListView>("lvSelDicUser");
      for (int i = 0; i < list.Items()->Count(); ++i)
        if (list.Items()->Item(i)->Caption() == learner) {
          list.ClearSelection();
          list.SetSelected(list.Items()->Item(i));
        }
      EXPECT_EQ(learner, list.Selected() ? list.Selected()->Caption() : AnsiString());
      f.Click("btSelDicUser");
      return mrNone;
    });
    if (choice == Further)
      responder.Expect("TInputQueryForm", typeName);
  }
  // One dictation of the demo's second title by a learner: the first question answered with the
  // given text.
  void Dictate(const AnsiString& learner, TChoice choice, bool right)
  {
    F().SetUsingMode(umListen);
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    F().acStop->Execute();
    clock.Advance(200);
    {
      ModalResponder responder;
      Choose(responder, learner, choice);
      F().KeyLaunchMode(umDictation, 0);
    }
    ASSERT_EQ(umDictation, F().UsingMode);
    for (int t = 0; t < 5000 && M().MainText.empty(); t += 10)
      clock.Advance(10);
    ASSERT_FALSE(M().MainText.empty());
    M().AnswerEdit->SetText(right ? M().MainText : AnsiString("xyz"));
    M().acMsgDictate->Execute();
    F().SetUsingMode(umListen);
  }
};

TEST_F(HistoryTools, AGatheredTitleIsShownInTheLibraryAndTheDetailsSumBothLearners)
{
  ASSERT_NO_FATAL_FAILURE(Dictate("Taro", First, false));
  ASSERT_NO_FATAL_FAILURE(Dictate("Hana", Further, true));
  const AnsiString made = F().DiscTitleDir + "\\Hana\\review.qvc";
  {
    ModalResponder responder;
    Choose(responder, "Hana", Existing);
    responder.Expect("TfrmDicUser", [&](FormDriver& f) {
      auto& list = f.Get<TListView>("lvDicFiles");
      EXPECT_EQ(1, list.Items()->Count());
      list.ClearSelection();
      list.SetSelected(list.Items()->Item(0));
      auto* form = dynamic_cast<TfrmDicUser*>(&f.Form());
      // The details of the title hold both learners' answers (each phrase asked at random).
      f.Click("sbDetails");
      EXPECT_EQ(form->tsDetails, form->pcDicUser->ActivePage());
      int answers = 0;
      for (int r = 0; r < form->DetailRows->Count(); ++r)
        answers += form->DetailRows->Items(r)->Count();
      EXPECT_EQ(2, answers);
      EXPECT_EQ((std::vector<AnsiString>{"-- すべて --", "Hana", "Taro"}),
                (std::vector<AnsiString>{form->cbDetailsUser->Items()->Strings(0),
                                         form->cbDetailsUser->Items()->Strings(1),
                                         form->cbDetailsUser->Items()->Strings(2)}));
      f.Click("sbDetailsBack");
      f.Click("sbGather");
      EXPECT_EQ(form->tsGatherAchieve, form->pcDicUser->ActivePage());
      // Every card, tried or not, at most 100.
      form->SetMatchAtMost(true);
      form->SetMatchThreshold(100);
      f.Click("SpeedButton3");
      EXPECT_GT(form->GatherResult->Cards.Count(), 1);
      EXPECT_EQ("ホーム/Hana", f.Text("cbFileFordar"));
      f.SetText("edNewFileName", "review");
      responder.ExpectResult("", mrYes);
      responder.ExpectResult("", mrOk);
      f.Click("sbAchieveCreate");
      return mrCancel;
    });
    F().KeyLaunchMode(umGakushuRireki, 0);
  }
  ASSERT_TRUE(FileExists(made));
  // The library shows the new title's folder with the title selected.
  ASSERT_NE(nullptr, F().tvTitles->Selected());
  EXPECT_EQ("Hana", F().tvTitles->Selected()->Text());
  ASSERT_NE(nullptr, F().lvTitles->Selected());
  TPlayPackage title;
  ASSERT_TRUE(title.LoadFromFile(made, false, 0));
  EXPECT_EQ(title.GetHeaderValue("VolFileTitle"), F().lvTitles->Selected()->Caption());
}

// Result files that cannot be read stay out of the list and on disk: the window says how many
// once, and 削除 on the open title's row of a history not made yet, or on every row, keeps the
// damaged file that lies under that row's name.
TEST_F(HistoryTools, DamagedResultFilesAreToldOfOnceAndNeverDeleted)
{
  ASSERT_NO_FATAL_FAILURE(Dictate("Taro", First, false));
  const AnsiString folder = LearnerDiscFolder("Taro", F().DiscSerial);
  const AnsiString made = folder + ChangeFileExt(ExtractFileName(F().TitleFileName), ".qvd");
  ASSERT_TRUE(FileExists(made));
  // Another title selected: the history lists it with a row of its own.
  F().lvTitles->SetItemIndex(2);
  ASSERT_FALSE(SameFileName(F().SelectedTitleFile, F().TitleFileName));
  const std::vector<AnsiString> damaged = {
      folder + ChangeFileExt(ExtractFileName(F().SelectedTitleFile), ".qvd"),
      folder + "old1.qvd", folder + "old2.qvd"};
  for (const AnsiString& file : damaged) {
    TFileStream out(file, fmCreate);
    out.Write("not a history", 13);
  }
  {
    ModalResponder responder;
    Choose(responder, "Taro", Existing);
    responder.ExpectResult("", mrOk);
    responder.Expect("TfrmDicUser", [&](FormDriver& f) {
      auto& list = f.Get<TListView>("lvDicFiles");
      EXPECT_EQ(1, list.Items()->Count());
      // The dictation only: the selected title's row comes with it, for a history not made yet.
      auto& modes = f.Get<TComboBox>("cbUsinMode");
      f.Select("cbUsinMode", modes.Items()->IndexOf("ディクテーション"));
      EXPECT_EQ(2, list.Items()->Count());
      if (list.SelCount() != 1 || !list.Selected()) {
        ADD_FAILURE() << "the selected title's row is not chosen";
        return mrCancel;
      }
      EXPECT_EQ("", list.Selected()->SubItems()->Strings(3));
      responder.ExpectResult("", mrYes);
      f.Click("sbDelete");
      EXPECT_TRUE(FileExists(damaged[0]));
      EXPECT_TRUE(FileExists(made));
      // Every row: the history that was read goes, the damaged file stays.
      f.Click("SpeedButton1");
      EXPECT_EQ(2, list.SelCount());
      responder.ExpectResult("", mrYes);
      f.Click("sbDelete");
      EXPECT_FALSE(FileExists(made));
      EXPECT_EQ(1, list.Items()->Count());
      return mrCancel;
    });
    F().KeyLaunchMode(umGakushuRireki, 0);
    std::vector<AnsiString> told;
    for (const AnsiString& text : responder.Messages())
      if (text.find("読み込めない学習履歴ファイル") != AnsiString::npos)
        told.push_back(text);
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(AnsiString::npos, told[0].find("3 個"));
  }
  for (const AnsiString& file : damaged)
    EXPECT_TRUE(FileExists(file)) << file;
}

// すべて then 削除 takes every row away: the selection label counts no row under the empty list.
TEST_F(HistoryTools, DeletingEveryRowLeavesTheLabelCountingNone)
{
  ASSERT_NO_FATAL_FAILURE(Dictate("Taro", First, false));
  ModalResponder responder;
  Choose(responder, "Taro", Existing);
  responder.Expect("TfrmDicUser", [&](FormDriver& f) {
    auto& list = f.Get<TListView>("lvDicFiles");
    EXPECT_EQ(1, list.Items()->Count());
    f.Click("SpeedButton1");
    EXPECT_EQ("1 個選択", f.Text("lbGatherItems"));
    responder.ExpectResult("", mrYes);
    f.Click("sbDelete");
    EXPECT_EQ(0, list.Items()->Count());
    EXPECT_EQ("0 個選択", f.Text("lbGatherItems"));
    EXPECT_EQ("データ数 0 個", dynamic_cast<TfrmDicUser&>(f.Form()).StatusBar1->Panels(0).Text);
    return mrCancel;
  });
  F().KeyLaunchMode(umGakushuRireki, 0);
  EXPECT_EQ(0, responder.Pending());
}

// The details page draws the mean score's bar beside its figure: a phrase answered right shows
// "100" whole, left of its red bar, in the list's own font and in a larger one.
// A learner with no learning results opens an empty history whose label counts no selected row.
TEST_F(HistoryTools, AnEmptyHistoryClaimsNoSelectedRow)
{
  ModalResponder responder;
  Choose(responder, "Hanako", First);
  responder.Expect("TfrmDicUser", [&](FormDriver& f) {
    EXPECT_EQ(0, f.Get<TListView>("lvDicFiles").Items()->Count());
    EXPECT_EQ("0 個選択", f.Text("lbGatherItems"));
    EXPECT_EQ("データ数 0 個", dynamic_cast<TfrmDicUser&>(f.Form()).StatusBar1->Panels(0).Text);
    return mrCancel;
  });
  F().KeyLaunchMode(umGakushuRireki, 0);
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(HistoryTools, TheDetailsBarStartsPastItsFigure)
{
  ASSERT_NO_FATAL_FAILURE(Dictate("Taro", First, true));
  ModalResponder responder;
  Choose(responder, "Taro", Existing);
  int looked = 0;
  responder.Expect("TfrmDicUser", [&](FormDriver& f) {
    auto& form = dynamic_cast<TfrmDicUser&>(f.Form());
    f.Click("sbDetails");
    TListView* list = form.lvDetails;
    int row = -1;
    for (int r = 0; r < form.DetailRows->Count() && row < 0; ++r)
      if (form.DetailRows->Items(r)->Average == 100)
        row = r;
    if (row < 0) {
      ADD_FAILURE() << "no phrase with a mean of 100";
      return mrCancel;
    }
    list->ClearSelection();
    for (int size : {list->Font()->Size(), 16}) {
      list->Font()->SetSize(size);
      const QImage shot = list->Widget()->grab().toImage();
      const TRect bounds = list->Items()->Item(row)->DisplayRect(drBounds);
      int left = bounds.Left;
      for (int c = 0; c < 4; ++c)
        left += list->Column(c)->Width();
      const int right = std::min(left + list->Column(4)->Width(), shot.width());
      int ink = -1, bar = INT_MAX;
      for (int y = std::max(0, bounds.Top); y < std::min(bounds.Bottom, shot.height()); ++y)
        for (int x = left; x < right; ++x) {
          const QRgb p = shot.pixel(x, y);
          if (p == qRgb(255, 0, 0))
            bar = std::min(bar, x);
          else if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90)
            ink = std::max(ink, x);
        }
      ++looked;
      EXPECT_GT(ink, left) << "no figure at size " << size;
      EXPECT_LT(bar, right) << "no bar at size " << size;
      EXPECT_LT(ink, bar) << "the bar runs over the figure at size " << size;
    }
    return mrCancel;
  });
  F().KeyLaunchMode(umGakushuRireki, 0);
  EXPECT_EQ(2, looked);
}

}  // namespace
