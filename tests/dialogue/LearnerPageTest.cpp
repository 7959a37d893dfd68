// The learner page: the learner store's folders as the list, the current learner selected, a
// learner added at once on an empty store, and what "ひらく", "キャンセル" and the list's clicks do.
#include "dialogue/dlgMask.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/ui/Buttons.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Make leaves the kind unset. Setting kind 4 is what reads the learner folders into the list and,
// when there are none, opens the name box at once, so a test prepares its folders, the current
// learner and any box expected there before that call.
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
  // The comparison with the current learner ignores case, and so does the sorting: by bytes Bob
  // would stand before alice. What is selected is the folder's own spelling, taro.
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
  // The answer has to be queued before the kind is set, since the box opens during that call and
  // not when the window is shown.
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
    // The click opens the name box while this lambda is still running, so the box's answer, queued
    // second, is used inside this one. After the click the list is already refilled, with Ken at 0
    // and Taro at 1.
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
  // A refused prefix shows its message and opens the box again, which is why those rows have two
  // answers. An empty answer ends the matter with no message and no folder.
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
    // Each row gets a new page, but the store is shared: the folder Mia made by the second row is
    // still there for the rows after it.
    auto d = Make();
    d->SetDialogueKind(4);
    ModalResponder responder;
    for (std::size_t i = 0; i < c.typed.size(); ++i) {
      // The lambda runs later, when the box opens, so it holds its own copy of the text.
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

// A long name in a list of two shows whole: its column takes the list's width.
TEST_F(LearnerPage, ALongLearnerNameShowsWholeInItsColumn)
{
  const char* name = "Alexandra_Konstantinopoulou_of_the_evening_class_2026";
  AddFolders({"Ken", name});
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [&](FormDriver& f) {
    auto& list = f.Get<TListView>("lvSelDicUser");
    // The width is measured with the list's own font, as another font would give another width; a
    // bitmap of one pixel will do because nothing is drawn. The column must hold the text and 12
    // pixels more, yet not exceed the list's client width.
    TBitmap measure;
    measure.SetSize(1, 1);
    measure.Canvas()->SetFont(list.Font());
    const int needs = measure.Canvas()->TextWidth(name) + 12;
    EXPECT_GT(list.Columns()->Count(), 0);
    // EXPECT_GT does not stop the test, so this check keeps Items(0) from being read when there
    // are no columns.
    if (list.Columns()->Count() > 0) {
      EXPECT_GE(list.Columns()->Items(0)->Width(), needs);
      EXPECT_LE(list.Columns()->Items(0)->Width(), list.ClientWidth());
    }
    return mrCancel;
  });
  d->ShowModal();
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
    // The handlers are called directly, so the selection has to be set before each call. With no
    // row selected, Open goes off and a double click does nothing; with one, Open comes on and a
    // double click closes the window with mrOk.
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

// The box is answered with each text in turn, the messages acknowledged; the last text is taken,
// or the box cancelled when Cancel is set.
void AnswerRename(ModalResponder& r, const std::vector<AnsiString>& texts, bool cancelAtEnd)
{
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const AnsiString text = texts[i];
    r.Expect("TInputQueryForm", [text](FormDriver& f) {
      f.SetText("Edit", text);
      return mrOk;
    });
    // A refused text needs its message acknowledged before the box opens again. The texts "..", "
    // " and "Ken" with cancelAtEnd set make three boxes with a message after each, and a fourth
    // box that is cancelled.
    if (i + 1 < texts.size() || cancelAtEnd)
      r.ExpectResult("", mrOk);
  }
  if (cancelAtEnd)
    r.ExpectResult("TInputQueryForm", mrCancel);
}

std::vector<AnsiString> Shown(const ModalResponder& r)
{
  std::vector<AnsiString> seen;
  for (const auto& m : r.Messages())
    if (!m.empty())
      seen.push_back(m);
  return seen;
}

TEST_F(LearnerPage, RenameChecksTheNewNameButNotItsPrefix)
{
  AddFolders({"Ken", "Taro"});
  main.LearnerValue = "Taro";
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  // Its own name, another learner's, a forbidden character, then guestA, which is accepted.
  AnswerRename(responder, {"Taro", "ken", "a?b", "guestA"}, false);
  // The rename acts on the selected learner, Taro. Taken names are found whatever their case, so
  // ken is refused because of Ken, and the message repeats the text as typed. guestA would be
  // refused for a new learner but passes here.
  d->sbSelDicUserRename->Click();
  EXPECT_EQ((std::vector<AnsiString>{"この名前 < Taro > はすでに使われています",
                                     "この名前 < ken > はすでに使われています",
                                     "\\?/:;*\",<>| の記号は使えません"}),
            Shown(responder));
  EXPECT_EQ((std::vector<AnsiString>{"guestA", "Ken"}), Rows(*d));
  EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "guestA"));
  EXPECT_FALSE(DirectoryExists(LearnerRootPath() + "Taro"));
  // The current learner keeps its name; not found, the first row is selected.
  EXPECT_EQ("Taro", main.LearnerValue);
  // guestA sorts before Ken, so the renamed learner is selected for being in the first row, not
  // for having been renamed.
  EXPECT_EQ("guestA", d->SelectedLearner());
}

TEST_F(LearnerPage, RenameOfNamesThatReachNoFolderOfTheirOwnIsRefused)
{
  AddFolders({"Ken"});
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  // The path for ".." is the folder above the learners, and Windows drops a blank at the end of a
  // name, so " " leads to the learners' own folder. Both exist already and are refused as taken.
  AnswerRename(responder, {"..", " ", "Ken"}, true);
  d->sbSelDicUserRename->Click();
  EXPECT_EQ((std::vector<AnsiString>{"この名前 < .. > はすでに使われています",
                                     "この名前 <   > はすでに使われています",
                                     "この名前 < Ken > はすでに使われています"}),
            Shown(responder));
  EXPECT_EQ((std::vector<AnsiString>{"Ken"}), Rows(*d));
  EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "Ken"));
}

TEST_F(LearnerPage, DeletingTheCurrentLearnerKeepsItsNameAndSelectsTheFirst)
{
  AddFolders({"Ken", "Taro", "Yuki"});
  // Folders below the learner make sure that the deletion takes a whole tree and not just an empty
  // folder.
  ASSERT_TRUE(ForceDirectories(LearnerRootPath() + "Taro\\D1\\results"));
  main.LearnerValue = "Taro";
  auto d = Make();
  d->SetDialogueKind(4);
  ASSERT_EQ("Taro", d->SelectedLearner());
  ModalResponder responder;
  responder.ExpectResult("", mrNo);
  d->SpeedButton2->Click();
  EXPECT_EQ(3u, Rows(*d).size());
  responder.ExpectResult("", mrYes);
  d->SpeedButton2->Click();
  EXPECT_EQ((std::vector<AnsiString>{
                "Taro を削除します\r\n\r\nすべての学習履歴が消されます\r\n\r\nよろしいか？",
                "Taro を削除します\r\n\r\nすべての学習履歴が消されます\r\n\r\nよろしいか？"}),
            Shown(responder));
  EXPECT_FALSE(DirectoryExists(LearnerRootPath() + "Taro"));
  EXPECT_EQ((std::vector<AnsiString>{"Ken", "Yuki"}), Rows(*d));
  EXPECT_EQ("Ken", d->SelectedLearner());
  EXPECT_EQ("Taro", main.LearnerValue);
  EXPECT_TRUE(DirectoryExists(LearnerRootPath()));
}

TEST_F(LearnerPage, AFailedDeletionSaysSoAndListsWhatIsLeft)
{
  AddFolders({"Ken", "Taro"});
  main.LearnerValue = "Taro";
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  // The folder goes behind the page's back while it asks.
  responder.Expect("", [](FormDriver&) {
    // By the time Yes is returned there is nothing left to delete, so the deletion fails. The list
    // is read again even then, and Taro is gone from it.
    RemoveDir(LearnerRootPath() + "Taro");
    return mrYes;
  });
  responder.ExpectResult("", mrOk);
  d->SpeedButton2->Click();
  ASSERT_EQ(2u, Shown(responder).size());
  EXPECT_EQ("Taro は削除できませんでした\r\n\r\n他のアプリケーションがアクセスしている可能性があります"
            "\r\n\r\n",
            Shown(responder)[1]);
  EXPECT_EQ((std::vector<AnsiString>{"Ken"}), Rows(*d));
}

TEST_F(LearnerPage, TheLearnerOfTheHourIsMadeOnceAnHour)
{
  AddFolders({"Taro", "Ken"});
  // The name is the selected learner's with year, month, day and hour: 14:05:09 on 13 May 2024
  // gives Taro-2024051314. Minutes and seconds are left out, so 14:59:00 gives the same name.
  clock.SetNow(TVirtualClock::EncodeDateTime(2024, 5, 13, 14, 5, 9));
  main.LearnerValue = "Taro";
  auto d = Make();
  d->SetDialogueKind(4);
  ModalResponder responder;
  responder.ExpectResult("", mrYes);
  d->SpeedButton19->Click();
  EXPECT_EQ((std::vector<AnsiString>{"< Taro-2024051314 > この名前で登録します\r\n\r\nよろしいか？"}),
            Shown(responder));
  EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "Taro-2024051314"));
  // Unlike a learner added by name, this one is selected at once.
  EXPECT_EQ("Taro-2024051314", d->SelectedLearner());
  EXPECT_TRUE(d->btSelDicUser->Enabled());
  // A second press in the same hour, from Taro again, finds it and selects it.
  clock.SetNow(TVirtualClock::EncodeDateTime(2024, 5, 13, 14, 59, 0));
  // The rows are now Ken, Taro and Taro-2024051314. Going back to row 1 is needed because the new
  // name is built from the selected learner, which is still the one just made.
  d->lvSelDicUser->SetItemIndex(1);
  ASSERT_EQ("Taro", d->SelectedLearner());
  responder.ExpectResult("", mrYes);
  responder.ExpectResult("", mrOk);
  d->SpeedButton19->Click();
  EXPECT_EQ("Taro-2024051314 はすでに登録されています", Shown(responder).back());
  EXPECT_EQ("Taro-2024051314", d->SelectedLearner());
  EXPECT_EQ(3u, Rows(*d).size());
  // Without a selection it asks for one; No makes nothing.
  d->lvSelDicUser->ClearSelection();
  responder.ExpectResult("", mrOk);
  d->SpeedButton19->Click();
  EXPECT_EQ("元になるユーザー名を選択しましょう", Shown(responder).back());
  d->lvSelDicUser->SetItemIndex(0);
  responder.ExpectResult("", mrNo);
  d->SpeedButton19->Click();
  EXPECT_EQ(3u, Rows(*d).size());
}

}  // namespace
