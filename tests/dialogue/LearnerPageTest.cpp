// The learner page: the learner store's folders as the list, the current learner selected, a
// learner added at once on an empty store, and what "ひらく", "キャンセル" and the list's clicks do.
#include "dialogue/dlgMask.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LearnerPage : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;

  void SetUp() override { EnsureUiApplication(); }
  std::unique_ptr<TfrmDiaologue> Make()
  {
    return std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  }
  static void AddFolders(std::initializer_list<const char*> names)
  {
    for (const char* n : names)
      ASSERT_TRUE(ForceDirectories(LearnerRootPath() + n));
  }
  static std::vector<AnsiString> Rows(const TfrmDiaologue& d)
  {
    std::vector<AnsiString> rows;
    for (int i = 0; i < d.lvSelDicUser->Items()->Count(); ++i)
      rows.push_back(d.lvSelDicUser->Items()->Item(i)->Caption());
    return rows;
  }
};

TEST_F(LearnerPage, ListsTheLearnersSortedAndSelectsTheCurrentOneWhateverItsCase)
{
  AddFolders({"taro", "Bob", "alice"});
  // A file beside the learners is no learner.
  ASSERT_TRUE(ForceDirectories(LearnerRootPath()));
  main.LearnerValue = "TARO";
  auto d = Make();
  d->SetUsingMode(6);
  d->SetDialogueKind(4);
  EXPECT_EQ((std::vector<AnsiString>{"alice", "Bob", "taro"}), Rows(*d));
  EXPECT_EQ("taro", d->SelectedLearner());
  EXPECT_TRUE(d->btSelDicUser->Enabled());
  EXPECT_EQ("ユーザーの選択 【ディクテーション】", d->Caption());
}

TEST_F(LearnerPage, WithoutTheCurrentLearnerTheFirstIsSelected)
{
  AddFolders({"Yuki", "Ken"});
  main.LearnerValue = "Nobody";
  auto d = Make();
  d->SetDialogueKind(4);
  EXPECT_EQ("Ken", d->SelectedLearner());
}

TEST_F(LearnerPage, AnEmptyStoreAsksAtOnceAndCancelLeavesAnEmptyList)
{
  ModalResponder responder;
  responder.ExpectResult("TInputQueryForm", mrCancel);
  auto d = Make();
  d->SetDialogueKind(4);
  EXPECT_TRUE(Rows(*d).empty());
  EXPECT_FALSE(d->btSelDicUser->Enabled());
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    f.Click("btSelDicUserCancel");
    return mrNone;
  });
  EXPECT_EQ(mrCancel, d->ShowModal());
  EXPECT_EQ("", d->SelectedLearner());
}

TEST_F(LearnerPage, AddedLearnerIsAFolderAndChosenWithOpen)
{
  AddFolders({"Ken"});
  main.LearnerValue = "Ken";
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    f.Click("sbSelDicUserAdd");
    auto& list = f.Get<TListView>("lvSelDicUser");
    // The current learner, not the new one, stays selected; the new one is chosen by hand.
    EXPECT_EQ("Ken", list.Selected()->Caption());
    list.SetItemIndex(1);
    f.Click("btSelDicUser");
    return mrNone;
  });
  responder.Expect("TInputQueryForm", [](FormDriver& f) {
    f.SetText("Edit", "Taro");
    return mrOk;
  });
  EXPECT_EQ(mrOk, d->ShowModal());
  EXPECT_EQ("Taro", d->SelectedLearner());
  EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "Taro"));
}

TEST_F(LearnerPage, NewNamesAreCheckedBeforeAFolderIsMade)
{
  AddFolders({"Ken"});
  struct Case {
    std::vector<AnsiString> typed;  // each answer of the box; the last one cancelled when refused
    std::vector<AnsiString> messages;
    bool created;
  } cases[] = {
      {{"guestA", ""}, {"名前の先頭に guest, teacher が付いたものは使えません\r\n\r\n名前を変えてください"}, false},
      {{"teacher1", "Mia"}, {"名前の先頭に guest, teacher が付いたものは使えません\r\n\r\n名前を変えてください"}, true},
      {{"a:b"}, {"\\?/:;*\",<>| の記号は使えません"}, false},
      {{"Ken"}, {"Ken はすでに登録されています"}, false},
      {{""}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front());
    auto d = Make();
    d->SetDialogueKind(4);
    ModalResponder responder;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      const AnsiString text = c.typed[i];
      responder.Expect("TInputQueryForm", [text](FormDriver& f) {
        f.SetText("Edit", text);
        return mrOk;
      });
      if (i < c.messages.size())
        responder.ExpectResult("", mrOk);
    }
    EXPECT_EQ(c.created, d->AddLearner());
    std::vector<AnsiString> seen;
    for (const auto& m : responder.Messages())
      if (!m.empty())
        seen.push_back(m);
    EXPECT_EQ(c.messages, seen);
    if (c.created) {
      EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "Mia"));
    }
  }
}

TEST_F(LearnerPage, ClicksEnableOpenAndDoubleClickClosesOnlyOnARow)
{
  AddFolders({"Ken", "Yuki"});
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& list = f.Get<TListView>("lvSelDicUser");
    list.ClearSelection();
    list.OnClick(&list);
    EXPECT_FALSE(f.Control("btSelDicUser").Enabled());
    // A double click beside the rows leaves the window open.
    list.OnDblClick(&list);
    EXPECT_EQ(mrNone, f.Form().ModalResult());
    list.SetItemIndex(1);
    list.OnClick(&list);
    EXPECT_TRUE(f.Control("btSelDicUser").Enabled());
    list.OnDblClick(&list);
    return mrNone;
  });
  EXPECT_EQ(mrOk, d->ShowModal());
  EXPECT_EQ("Yuki", d->SelectedLearner());
}

}  // namespace
