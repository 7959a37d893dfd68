// The learner's road through the real windows on the demo disc: the exercise started from the
// mode menu asks for the learner on the real learner page, the real learning history makes the
// learner's result file, the monitor's answers land in it, and 学習履歴 lists it with its match
// and continues it. The exercise settings stay a fake that confirms.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/data/Compress.h"
#include "foundation/text/Strings.h"
#include "launcher/DicUser.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

namespace {

class TLearnerRoadFactory : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) override
  {
    return ::NewLearningHistory(Owner, Form1);
  }
  // The page that sums up an exercise's end is the real one when a test asks for it.
  bool realItemFilter = false;
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override
  {
    if (!realItemFilter)
      return TFakeWindowFactory::NewItemFilter(Owner);
    return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, Form1, dlgMonitor));
  }
};

class LearnerRoad : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TLearnerRoadFactory windows;

  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false)); }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  AnsiString OpenDemoTitle()
  {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    EXPECT_TRUE(F().DataState & dstTitleOpen);
    const AnsiString title = F().TitleFileName;
    // Selecting the title in the list makes it the title a result file is made from.
    EXPECT_EQ(title, F().SelectedTitleFile);
    F().acStop->Execute();
    clock.Advance(200);
    return title;
  }
  // The learner page answered by its control names: Taro added when the store is empty, then
  // chosen with "ひらく".
  static void ChooseTaro(ModalResponder& responder, bool add, const AnsiString& caption)
  {
    if (add)
      responder.Expect("TInputQueryForm", [](FormDriver& f) {
        f.SetText("Edit", "Taro");
        return mrOk;
      });
    responder.Expect("TfrmDiaologue", [caption](FormDriver& f) {
      EXPECT_EQ(caption, f.Caption());
      EXPECT_EQ("Taro", f.Get<TListView>("lvSelDicUser").Selected()->Caption());
      f.Click("btSelDicUser");
      return mrNone;
    });
  }
};

TEST_F(LearnerRoad, DictationFromTheMenuIsRecordedAndContinuedFromTheHistory)
{
  const AnsiString title = OpenDemoTitle();
  const AnsiString record =
      LearnerDiscFolder("Taro", F().DiscSerial) + ChangeFileExt(ExtractFileName(title), ".qvd");
  {
    ModalResponder responder;
    ChooseTaro(responder, true, "ユーザーの選択 【ディクテーション】");
    F().KeyLaunchMode(umDictation, 0);
  }
  EXPECT_EQ("Taro", F().LearnerName);
  ASSERT_EQ(umDictation, F().UsingMode);
  ASSERT_EQ(record, F().LearningRecordFile);
  ASSERT_TRUE(FileExists(record));
  EXPECT_EQ(0, GetHistoryStats(record).AnsweredCount);

  // The monitor asks; the answer typed whole is right and lands in the file.
  for (int t = 0; t < 5000 && M().MainText.empty(); t += 10)
    clock.Advance(10);
  ASSERT_FALSE(M().MainText.empty());
  const int answeredItem =
      F().PlayOrder[static_cast<std::size_t>(F().lvForPlay->ItemIndex())];
  M().AnswerEdit->SetText(M().MainText);
  M().acMsgDictate->Execute();
  EXPECT_EQ(100, M().LastScore);
  const TDictationSummary stats = GetHistoryStats(record);
  EXPECT_EQ(1, stats.AnsweredCount);
  EXPECT_EQ(100, stats.ScoreSum);
  EXPECT_GT(stats.QuestionCount, 1);

  // 学習履歴 lists Taro's file with its match; "はじめる" continues it. The answered record is
  // on disk: leaving the exercise asks nothing.
  F().SetUsingMode(umListen);
  {
    ModalResponder responder;
    ChooseTaro(responder, false, "ユーザーの選択 【学習履歴】");
    responder.Expect("TfrmDicUser", [&](FormDriver& f) {
      EXPECT_EQ("-- すべて --", f.Caption());
      auto& list = f.Get<TListView>("lvDicFiles");
      EXPECT_EQ(1, list.Items()->Count());
      TListItem* row = list.Items()->Item(0);
      EXPECT_EQ("100", row->SubItems()->Strings(0));
      EXPECT_EQ("ディクテーション", row->SubItems()->Strings(4));
      list.ClearSelection();
      list.SetSelected(row);
      f.Click("btOK");
      return mrNone;
    });
    F().KeyLaunchMode(umGakushuRireki, 0);
  }
  EXPECT_EQ(umDictation, F().UsingMode);
  EXPECT_EQ(record, F().LearningRecordFile);
  EXPECT_EQ(100, F().BorderLine);
  // The phrase answered minutes ago is not asked again yet: it stands first, and the exercise
  // goes on from the next one, as the real monitor's question test decides.
  ASSERT_FALSE(F().PlayOrder.empty());
  EXPECT_EQ(answeredItem, F().PlayOrder[0]);
  EXPECT_EQ(1, F().lvForPlay->ItemIndex());
}

// 学習履歴一覧 → はじめる on a dictation's row: the exercise settings are captioned with the
// exercise the row starts, not with the list's own mode.
TEST_F(LearnerRoad, TheSettingsOfAnExerciseStartedFromTheHistoryNameIt)
{
  OpenDemoTitle();
  {
    ModalResponder responder;
    ChooseTaro(responder, true, "ユーザーの選択 【ディクテーション】");
    F().KeyLaunchMode(umDictation, 0);
  }
  ASSERT_EQ(umDictation, F().UsingMode);
  F().SetUsingMode(umListen);
  windows.realItemFilter = true;
  AnsiString caption;
  {
    ModalResponder responder;
    ChooseTaro(responder, false, "ユーザーの選択 【学習履歴】");
    responder.Expect("TfrmDicUser", [](FormDriver& f) {
      auto& list = f.Get<TListView>("lvDicFiles");
      EXPECT_EQ(1, list.Items()->Count());
      list.ClearSelection();
      list.SetSelected(list.Items()->Item(0));
      f.Click("btOK");
      return mrNone;
    });
    responder.Expect("TdgItemFilter", [&](FormDriver& f) {
      caption = f.Caption();
      f.Click("btDicStart");
      return mrNone;
    });
    F().KeyLaunchMode(umGakushuRireki, 0);
    EXPECT_EQ(0, responder.Pending());
  }
  EXPECT_EQ("演習の詳細情報【 ディクテーション 】", caption);
  EXPECT_EQ(umDictation, F().UsingMode);
}

// A learner's record of a phrase whose text holds a comma, copied from the history's details with
// コンマ: each line is comma text, the text quoted whole in its column.
TEST_F(LearnerRoad, TheDetailsCopiedWithCommasKeepATextWithACommaInOneColumn)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  OpenDemoTitle();
  const AnsiString record = LearnerDiscFolder("Taro", F().DiscSerial) + "lesson.qvd";
  ASSERT_TRUE(ForceDirectories(ExtractFilePath(record)));
  {
    TCompressStringList lines;
    lines.Add("TimeFormat=TMilliseconds");
    lines.Add("VolFileTitle=Lesson");
    lines.Add("VolSerialNum=" + F().DiscSerial);
    lines.Add("1,0,1,0,1,0,1,900,\"I'm fine, thank you.\",元気です,,\"DRS=80,DCT=2\"");
    ASSERT_EQ(0, lines.SaveToFile(record));
  }
  ModalResponder responder;
  ChooseTaro(responder, false, "ユーザーの選択 【学習履歴】");
  responder.Expect("TfrmDicUser", [&](FormDriver& f) {
    f.Click("sbDetails");
    auto& d = dynamic_cast<TfrmDicUser&>(f.Form());
    EXPECT_EQ(1, d.lvDetails->Items()->Count());
    d.rgDetailsDeli->SetItemIndex(1);
    f.Click("SpeedButton10");
    responder.ExpectResult("", mrOk);
    f.Click("SpeedButton9");
    return mrCancel;
  });
  F().KeyLaunchMode(umGakushuRireki, 0);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("タイトル,モード,ユーザー,No,Index,Text,SubText,一致度,標準偏差,度数,メモ\r\n"
            "Lesson,\"-- すべて --\",\"-- すべて --\",1,1,\"I'm fine, thank you.\",元気です,80,0,2,\r\n",
            Clipboard()->AsText());
}

TEST_F(LearnerRoad, TheWordChoiceCardMakesItsOwnFileForTheSameLearner)
{
  ASSERT_TRUE(CreateLearnerFolder("Taro"));
  const AnsiString title = OpenDemoTitle();
  {
    ModalResponder responder;
    ChooseTaro(responder, false, "ユーザーの選択 【対戦型：言葉あて（和⇒英）】");
    F().KeyLaunchMode(umWordJE, 0);
  }
  ASSERT_EQ(umWordJE, F().UsingMode);
  const AnsiString record = LearnerDiscFolder("Taro", F().DiscSerial) +
                            ChangeFileExt(ExtractFileName(title), ResultExtensionOfMode(umWordJE));
  EXPECT_EQ(record, F().LearningRecordFile);
  ASSERT_TRUE(FileExists(record));
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(record, false, 3));
  EXPECT_EQ(F().Package->Cards.Count(), saved.Cards.Count());
}

AnsiString FileBytes(const AnsiString& file)
{
  std::unique_ptr<TFileStream> s(new TFileStream(file, fmOpenRead));
  AnsiString bytes(static_cast<std::size_t>(s->Size()), '\0');
  s->Read(&bytes[0], static_cast<int>(bytes.size()));
  return bytes;
}

// Every phrase of a dictation answered in the monitor, then the history cleared on the page that
// sums it up. The records go with the result file, so they are nothing to save: the exercise
// closes as the message announces. With edits of the learner's own kept by Cancel at the save
// question, the exercise goes on over a fresh result file, its page showing nothing answered.
TEST_F(LearnerRoad, ClearingTheHistoryAtTheEndClosesTheExerciseWithoutASaveQuestion)
{
  const AnsiString title = OpenDemoTitle();
  const AnsiString titleBytes = FileBytes(title);
  bool taroAdded = false;
  for (const bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited, kept" : "nothing edited");
    {
      ModalResponder responder;
      ChooseTaro(responder, !taroAdded, "ユーザーの選択 【ディクテーション】");
      taroAdded = true;
      windows.realItemFilter = false;
      F().KeyLaunchMode(umDictation, 0);
    }
    ASSERT_EQ(umDictation, F().UsingMode);
    const AnsiString record = F().LearningRecordFile;
    windows.realItemFilter = true;
    F().TitleEdited = edited;
    ModalResponder responder;
    responder.Expect("TdgItemFilter", [](FormDriver& f) {
      f.Click("btDictationForceContinue");
      return mrNone;
    });
    responder.Expect("TMyMessageForm", [](FormDriver& f) {
      EXPECT_EQ("このタイトルの学習履歴をクリアしますか", f.Text("Message"));
      return mrYes;
    });
    responder.Expect("TMessageForm", [](FormDriver& f) {
      EXPECT_NE(f.Text("Message").find("履歴をクリアしました"), AnsiString::npos);
      return mrOk;
    });
    if (edited)
      responder.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
        d.Click("btCancel");
        return mrNone;
      });
    const int rows = F().PlayOrderCount();
    ASSERT_GT(rows, 1);
    for (int k = 0; k < rows && F().UsingMode == umDictation && responder.Pending() > 0; ++k) {
      for (int t = 0; t < 20000 && M().MainText.empty(); t += 10)
        clock.Advance(10);
      ASSERT_FALSE(M().MainText.empty()) << "phrase " << k;
      M().AnswerEdit->SetText(M().MainText);
      M().acMsgDictate->Execute();
      ASSERT_EQ(100, M().LastScore) << "phrase " << k;
      M().acMsgStep->Execute();
    }
    clock.Advance(500);
    EXPECT_EQ(0, responder.Pending());
    EXPECT_EQ(titleBytes, FileBytes(title));
    if (!edited) {
      EXPECT_LE(F().UsingMode, 1);
      EXPECT_FALSE(M().Visible());
      EXPECT_FALSE(F().IsTitleModified());
      if (FileExists(record)) {
        EXPECT_EQ(0, GetHistoryStats(record).AnsweredCount);
      }
      continue;
    }
    // Kept: the exercise, the edits, and a result file under the page that matches it.
    EXPECT_EQ(umDictation, F().UsingMode);
    EXPECT_TRUE(M().Visible());
    EXPECT_TRUE(F().IsTitleModified());
    ASSERT_TRUE(FileExists(record));
    const TDictationSummary stats = GetHistoryStats(record);
    EXPECT_EQ(0, stats.AnsweredCount);
    EXPECT_EQ(rows, stats.QuestionCount);
    EXPECT_EQ(AnsiString(" 残量: " + std::to_string(rows) + "/" + std::to_string(rows) + " "), M().lbReportRm->Caption());
    EXPECT_EQ(" 平均: 0 % ", M().lbReportAv->Caption());
  }
}

// Every record of the result file answered right just now: a continued exercise finds nothing
// left to ask.
void AnswerAllNow(const AnsiString& record)
{
  TPlayPackage package;
  ASSERT_TRUE(package.LoadFromFile(record, false, 3));
  const AnsiString now = DateTimeToStr(Now());
  for (int i = 0; i < package.Cards.Count(); ++i) {
    AnsiString tags = package.Cards.Item(i).DataText;
    tags = SetCommaTextValue(tags, "DDT", now);
    tags = SetCommaTextValue(tags, "DRS", "100");
    tags = SetCommaTextValue(tags, "DCT", "1");
    package.Cards.SetDataText(i, tags);
  }
  ASSERT_TRUE(package.SaveToFile(record, package.GetHeaderValue("User"),
                                 package.GetHeaderValue("VolUser"),
                                 package.GetHeaderValue("VolMaker")));
}

// A dictation continued from 学習履歴 with every phrase answered ends at once on the page that
// sums it up, before the monitor shows. Whichever way that page is answered (終わる, つづける,
// the history cleared after a first No), the exercise ends and the monitor's place is the one the
// learner gave it before, not the exercise's own.
TEST_F(LearnerRoad, ADictationContinuedWithNothingLeftGivesTheMonitorsPlaceBack)
{
  const AnsiString title = OpenDemoTitle();
  {
    ModalResponder responder;
    ChooseTaro(responder, true, "ユーザーの選択 【ディクテーション】");
    F().KeyLaunchMode(umDictation, 0);
  }
  ASSERT_EQ(umDictation, F().UsingMode);
  const AnsiString record = F().LearningRecordFile;
  F().SetUsingMode(umListen);
  M().acClose->Execute();
  clock.Advance(500);
  ASSERT_FALSE(M().Visible());
  windows.realItemFilter = true;

  struct Ending {
    const char* name;
    std::function<void(ModalResponder&)> answer;
  };
  const auto message = [](ModalResponder& r) { r.Expect("TMessageForm", [](FormDriver&) { return mrOk; }); };
  const std::vector<Ending> endings = {
      {"終わる", [](ModalResponder& r) { r.Expect("TdgItemFilter", [](FormDriver& f) {
                    f.Click("btDictationClose");
                    return mrNone;
                  }); }},
      {"つづける", [&](ModalResponder& r) {
         r.Expect("TdgItemFilter", [](FormDriver& f) {
           f.Click("btDictationCompleted");
           return mrNone;
         });
         message(r);
       }},
      {"履歴をクリアしてはじめる", [&](ModalResponder& r) {
         r.Expect("TdgItemFilter", [](FormDriver& f) {
           f.Click("btDictationForceContinue");
           f.Click("btDictationForceContinue");
           return mrNone;
         });
         r.Expect("TMyMessageForm", [](FormDriver&) { return mrNo; });
         r.Expect("TMyMessageForm", [](FormDriver&) { return mrYes; });
         // The records go with their file: leaving the exercise has nothing to save.
         message(r);
       }},
  };
  const int placements[][5] = {{3, 40, 30, 800, 480}, {0, 0, 0, 1280, 512}};
  for (const auto& place : placements) {
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(ending.name) + ", placement " + std::to_string(place[0]));
      // A cleared history leaves no result file: the title makes it again.
      if (!FileExists(record)) {
        ASSERT_TRUE(F().CreateLearningHistoryFile(title, record));
      }
      ASSERT_NO_FATAL_FAILURE(AnswerAllNow(record));
      F().SetMonitorPlacement(place[0]);
      F().SetMonitorBounds(place[1], place[2], place[3], place[4]);
      const int before[5] = {F().MonitorPlacement, F().MonitorBounds[0], F().MonitorBounds[1],
                             F().MonitorBounds[2], F().MonitorBounds[3]};
      {
        ModalResponder responder;
        ChooseTaro(responder, false, "ユーザーの選択 【学習履歴】");
        responder.Expect("TfrmDicUser", [&](FormDriver& f) {
          auto& list = f.Get<TListView>("lvDicFiles");
          EXPECT_EQ(1, list.Items()->Count());
          list.ClearSelection();
          list.SetSelected(list.Items()->Item(0));
          f.Click("btOK");
          return mrNone;
        });
        // The exercise's settings, confirmed as they are.
        responder.Expect("TdgItemFilter", [](FormDriver& f) {
          f.Click("btDicStart");
          return mrNone;
        });
        ending.answer(responder);
        F().KeyLaunchMode(umGakushuRireki, 0);
        EXPECT_EQ(0, responder.Pending());
      }
      clock.Advance(500);
      EXPECT_LE(F().UsingMode, 1);
      EXPECT_FALSE(M().Visible());
      const int after[5] = {F().MonitorPlacement, F().MonitorBounds[0], F().MonitorBounds[1],
                            F().MonitorBounds[2], F().MonitorBounds[3]};
      EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)))
          << "placement " << after[0] << " at " << after[1] << "," << after[2] << "-" << after[3]
          << "," << after[4] << "; before " << before[0] << " at " << before[1] << ","
          << before[2] << "-" << before[3] << "," << before[4];
    }
  }
}

}  // namespace
