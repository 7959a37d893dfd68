// Editing a title's items through the main window: the item clipboard with its paste positions,
// deleting (also from a shuffled play order), dragging rows into a new place, sorting, the undo
// groups every command makes, undo and redo from the history menus, the modified state, the
// close query and the nudge buttons.
#include "mainwindow/PlayU.h"

#include "platform/media/MediaTypes.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editing_test {

using Names = std::vector<std::string>;

// Holds keys and mouse buttons for as long as it lives.
class HeldKeys {
public:
  // Takes the list by value and the lambda copies it, so the installed key source stays valid
  // after the caller's vector is gone. An empty list means no key is down, whatever the real
  // keyboard says.
  explicit HeldKeys(std::vector<WORD> keys)
    : previous_(SetKeyStateSource([keys](WORD vk) {
        for (WORD k : keys)
          if (k == vk)
            return true;
        return false;
      }))
  {}
  // Puts back the source that was in force before. Objects in one scope go in reverse order, so
  // when two overlap, the later one hands back to the earlier one, and that one to the original.
  ~HeldKeys() { SetKeyStateSource(previous_); }

private:
  TKeyStateSource previous_;
};

// Each test gets its own form, with the fake monitor in place of the real one. The root, clock and
// monitor are members, so they exist before SetUp makes the form and are destroyed only after
// TearDown has freed it.
class Editing : public ::testing::Test {
protected:
  void SetUp() override
  {
    TForm1::ResetGuidanceTicker();
    f_ = new TForm1(nullptr);
    // The global and f_ are the same object. TearDown frees it through f_ and then clears the
    // global, so no test leaves a dangling Form1 for the next.
    Form1 = f_;
    // The form holds a plain pointer to a fixture member, which is why the form has to be freed in
    // TearDown and not left for later.
    f_->Monitor = &monitor_;
    f_->AfterConstruction();
    // The item commands act on the active control of the active form.
    f_->Show();
    f_->Activate();
  }
  void TearDown() override
  {
    f_->Free();
    Form1 = nullptr;
  }

  // A title whose items are the given main texts, each a second long and later than the one
  // before; its phrase list shown and active.
  void Open(const Names& texts)
  {
    TUndoPlayCardList& cards = f_->Package->Cards;
    cards.Clear();
    // Start time in milliseconds within track 1. Three texts start at 0, 2000 and 4000 and end at
    // 1000, 3000 and 5000, which leaves a second's gap between neighbours and makes list order
    // equal time order.
    int t = 0;
    for (const std::string& s : texts) {
      cards.Add(s, "", "", "", MakePos(1, t), MakePos(1, t + 1000), mtfTrackMilliseconds, 0, "", 0);
      t += 2000;
    }
    // From here on the undo counts and group captions that the tests check cover only the test's
    // own edits, not the filling of the list.
    cards.ClearUndo();
    f_->Package->VirtualTracks.ClearUndo();
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    // Bit 2 of the layout shows the item list. Undo does nothing without it, so the bit is added
    // to whatever layout the form already has.
    f_->SetPanelLayout(f_->PanelLayout | 2);
    f_->SetPlaySource(2);
    f_->pcPlayerList->SetActivePage(f_->tsPhrSheet);
    // The view's row count is set by hand from the cards. Select() addresses rows by number, so
    // they must exist before a test calls it.
    f_->lvPhrases->Items()->SetCount(cards.Count());
    f_->SetActiveControl(f_->lvPhrases);
  }
  Names Items() const
  {
    Names n;
    for (int i = 0; i < f_->Package->Cards.Count(); ++i)
      n.push_back(f_->Package->Cards.Item(i).MainText);
    return n;
  }
  // Replaces the selection instead of adding to it; an empty list of rows leaves nothing selected.
  void Select(TListView* view, std::vector<int> rows)
  {
    view->ClearSelection();
    for (int r : rows)
      view->Items()->Item(r)->SetSelected(true);
  }
  // Rows come back in ascending order whatever order they were selected in, so expected values
  // must be written ascending too.
  std::vector<int> Selection(TListView* view) const
  {
    std::vector<int> rows;
    for (int r = 0; r < view->Items()->Count(); ++r)
      if (view->Items()->Item(r)->Selected())
        rows.push_back(r);
    return rows;
  }
  // Keeps each caption only up to its first closing bracket: "[削除] Delete (4)" becomes "[削除]". One
  // line per undo group, oldest first, so a single expected name also proves that the command made
  // exactly one group.
  Names GroupLines(TUndoPlayCardList& list) const
  {
    Names lines;
    for (int i = 0; i < list.GroupUndoCount(); ++i)
      lines.push_back(
          list.GetGroupUndoCaption(i).substr(0, list.GetGroupUndoCaption(i).find(']') + 1));
    return lines;
  }
  // A point 10 pixels in from the row's left edge and halfway down it, for the mouse calls. It
  // depends on the current layout, so ask for it after the window has its size and the list its
  // rows.
  TPoint RowPoint(int row) const
  {
    const TRect r = f_->lvPhrases->Items()->Item(row)->DisplayRect(drBounds);
    return TPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
  }

  TestRoot root_;
  TVirtualClock clock_;
  TFakeMonitor monitor_;
  // Shown with no disc, the window offers the disc menu.
  DismissPopupsNamed discMenu_{"pmVCDs"};
  TForm1* f_ = nullptr;
};

// Every case copies D from row 3 and pastes it once into A, B, C, D. With rows 1 and 2 selected
// and Ctrl held, D lands after B: the first selected row is the anchor, not the last.
TEST_F(Editing, PasteGoesBeforeTheSelectedRowAfterItWithCtrlAndToTheTopWithoutOne)
{
  const struct {
    const char* name;
    std::vector<int> selected;
    bool ctrl;
    bool downCommand;
    Names expected;
  } cases[] = {
      {"nothing selected", {}, false, false, {"D", "A", "B", "C", "D"}},
      {"before row 1", {1}, false, false, {"A", "D", "B", "C", "D"}},
      {"Ctrl: after row 1", {1, 2}, true, false, {"A", "B", "D", "C", "D"}},
      {"after the last row", {3}, false, true, {"A", "B", "C", "D", "D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open({"A", "B", "C", "D"});
    Select(f_->lvPhrases, {3});
    f_->acItemsCopy->Execute();
    Select(f_->lvPhrases, c.selected);
    {
      // The inner block limits the held Ctrl to the paste itself; the undo further down runs with
      // the former key source.
      HeldKeys keys(c.ctrl ? std::vector<WORD>{VK_CONTROL} : std::vector<WORD>{});
      (c.downCommand ? f_->acItemsPasteDown : f_->acItemsPaste)->Execute();
    }
    EXPECT_EQ(c.expected, Items());
    EXPECT_EQ(5, f_->lvPhrases->Items()->Count());
    EXPECT_EQ(Names{"[貼り付け]"}, GroupLines(f_->Package->Cards));
    // The clipboard keeps its items; one undo takes the paste back.
    f_->acUndo->Execute();
    EXPECT_EQ((Names{"A", "B", "C", "D"}), Items());
  }
}

// The clipboard grows from E to E, A, C and then E, A, C, B. With nothing selected the four go to
// the top, in the order they were copied and not in list order.
TEST_F(Editing, CopyAddTwicePastesBothSetsInTheOrderCopied)
{
  Open({"A", "B", "C", "D", "E"});
  Select(f_->lvPhrases, {4});
  f_->acItemsCopy->Execute();
  Select(f_->lvPhrases, {0, 2});
  f_->acItemsCopyAdd->Execute();
  Select(f_->lvPhrases, {1});
  f_->acItemsCopyAdd->Execute();
  Select(f_->lvPhrases, {});
  f_->acItemsPaste->Execute();
  EXPECT_EQ((Names{"E", "A", "C", "B", "A", "B", "C", "D", "E"}), Items());
  // Copy starts the clipboard afresh.
  Select(f_->lvPhrases, {8});
  f_->acItemsCopy->Execute();
  Select(f_->lvPhrases, {});
  f_->acItemsPaste->Execute();
  EXPECT_EQ("E", Items().front());
  // The size is the telling check, as E was already in front before this paste. Nine items and one
  // pasted make 10; a clipboard that had kept its four would give 14.
  EXPECT_EQ(10u, Items().size());
}

TEST_F(Editing, CutItemsPasteOnlyIntoAListOfTheSameKind)
{
  Open({"A", "B", "C"});
  TUndoPlayCardList& tracks = f_->Package->VirtualTracks;
  tracks.Add("T1", "", "", "", 0, 5000, 0, 0, "", 0);
  tracks.Add("T2", "", "", "", 5000, 9000, 0, 0, "", 0);
  tracks.ClearUndo();
  f_->SetPlaySource(4);
  f_->pcPlayerList->SetActivePage(f_->tsVCDTrack);
  f_->lvVCDTrack->Items()->SetCount(2);
  f_->SetActiveControl(f_->lvVCDTrack);
  Select(f_->lvVCDTrack, {0});
  f_->acItemsCut->Execute();
  ASSERT_EQ(1, tracks.Count());
  EXPECT_EQ("T2", tracks.Item(0).MainText);
  EXPECT_EQ(Names{"[切り取り]"}, GroupLines(tracks));
  // T2 has moved up into row 0, the place of the cut track, and is selected there.
  EXPECT_EQ(std::vector<int>{0}, Selection(f_->lvVCDTrack));

  // Over in the item list the cut tracks are not offered, nor pasted by the key.
  f_->SetPlaySource(2);
  f_->pcPlayerList->SetActivePage(f_->tsPhrSheet);
  f_->SetActiveControl(f_->lvPhrases);
  Select(f_->lvPhrases, {1});
  // The popup handler is called directly, since it is what sets the Enabled state of the menu
  // items. It has to run again after the switch back to the tracks, or the old state would be
  // read.
  f_->pmCDPhrasePopup(f_->pmCDPhrase);
  EXPECT_FALSE(f_->miItemPaste->Enabled());
  EXPECT_TRUE(f_->miItemCopy->Enabled());
  f_->acItemsPaste->Execute();
  EXPECT_EQ((Names{"A", "B", "C"}), Items());
  // The refused paste must not leave an empty step in the undo history either.
  EXPECT_EQ(0, f_->Package->Cards.UndoCount());

  // Back in the virtual tracks they are.
  f_->SetPlaySource(4);
  f_->pcPlayerList->SetActivePage(f_->tsVCDTrack);
  f_->SetActiveControl(f_->lvVCDTrack);
  f_->pmCDPhrasePopup(f_->pmCDPhrase);
  EXPECT_TRUE(f_->miItemPaste->Enabled());
  Select(f_->lvVCDTrack, {});
  f_->acItemsPaste->Execute();
  EXPECT_EQ("T1", tracks.Item(0).MainText);
}

// The item list's menu reaches the copy of a main text downwards, the item's picture field and
// the index of the title's pictures.
TEST_F(Editing, TheItemListsMenuReachesThePictureCommandsAndTheCopyDownwards)
{
  TMenuItem* root = f_->pmCDPhrase->Items();
  // Takes any test on a menu item and looks only at the top level of the menu, not into submenus.
  auto holds = [&](auto is) {
    for (int i = 0; i < root->Count(); ++i)
      if (is(root->Items(i)))
        return true;
    return false;
  };
  EXPECT_TRUE(holds([&](TMenuItem* m) { return m == f_->miCopyMainTextSelSpaceBelow; }));
  for (TAction* a : {f_->acEditImageField, f_->acShowPicIndex}) {
    // A missing action has to stop the test here, because a null pointer would match any menu item
    // that has no action.
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(holds([&](TMenuItem* m) { return m->Action() == a; })) << a->Name();
  }
}

// Deleting rows 1 and 3 selects row 1, where C now stands in B's place. Deleting 4 and 5 leaves no
// row 4, so the last row, 3, is selected. Deleting everything selects nothing.
TEST_F(Editing, DeletingSelectsTheRowThatTookThePlaceAndUndoSelectsTheRestoredItem)
{
  const struct {
    std::vector<int> rows;
    Names left;
    std::vector<int> selected;
  } cases[] = {
      {{1, 3}, {"A", "C", "E", "F"}, {1}},
      {{4, 5}, {"A", "B", "C", "D"}, {3}},
      {{0, 1, 2, 3, 4, 5}, {}, {}},
  };
  for (const auto& c : cases) {
    Open({"A", "B", "C", "D", "E", "F"});
    Select(f_->lvPhrases, c.rows);
    ModalResponder r;
    // The answer must be queued before Execute, because the question is asked and answered inside
    // that call.
    r.ExpectResult("", mrYes);
    f_->acDelList->Execute();
    EXPECT_EQ(Names{"選択されているリストを削除しますか？"}, r.Messages());
    EXPECT_EQ(c.left, Items());
    EXPECT_EQ(c.selected, Selection(f_->lvPhrases));
    EXPECT_EQ(Names{"[削除]"}, GroupLines(f_->Package->Cards));
    f_->acUndo->Execute();
    EXPECT_EQ((Names{"A", "B", "C", "D", "E", "F"}), Items());
    // The item the next redo would delete again (the highest, deleted first) is the one shown.
    EXPECT_EQ(std::vector<int>{c.rows.back()}, Selection(f_->lvPhrases));
  }

  // No leaves the list as it was.
  Open({"A", "B"});
  Select(f_->lvPhrases, {0});
  ModalResponder r;
  r.ExpectResult("", mrNo);
  f_->acDelList->Execute();
  EXPECT_EQ((Names{"A", "B"}), Items());
  EXPECT_EQ(0, f_->Package->Cards.UndoCount());
}

TEST_F(Editing, DeletingFromAShuffledPlayOrderRemovesExactlyTheItemsOfTheSelectedRows)
{
  Open({"A", "B", "C", "D", "E", "F", "G", "H"});
  f_->PlayOrderView = f_->lvPhrases;
  f_->SetRandomPlay(true);
  // Comes before the fixed order is assigned, so that the rebuild cannot replace it.
  f_->RebuildPlayOrder();
  // A play order that is no longer the list's order, so that rows and items part.
  f_->PlayOrder = {5, 2, 7, 0, 3, 6, 1, 4};
  f_->lvForPlay->Items()->SetCount(8);
  f_->pcPlayerList->SetActivePage(f_->tsPlaySheet);
  f_->SetActiveControl(f_->lvForPlay);
  Select(f_->lvForPlay, {0, 2, 3, 6});  // items F, H, A, B
  ModalResponder r;
  r.ExpectResult("", mrYes);
  f_->acDelList->Execute();
  // The play order maps rows 0, 2, 3 and 6 to items 5, 7, 0 and 1. Had the row numbers been taken
  // for item numbers, A, C, D and G would be gone and B, E, F and H left.
  EXPECT_EQ((Names{"C", "D", "E", "G"}), Items());
  EXPECT_EQ(4, f_->lvForPlay->Items()->Count());
  EXPECT_EQ(4, f_->lvPhrases->Items()->Count());
  EXPECT_EQ(Names{"[削除]"}, GroupLines(f_->Package->Cards));
}

TEST_F(Editing, ThreeRowsDraggedFromAboveLandBeforeTheTargetAndOneUndoPutsThemBack)
{
  f_->SetBounds(0, 0, 800, 700);
  f_->Show();
  Open({"A", "B", "C", "D", "E", "F"});
  // The list checks the real button state while dragging, as the end of this test shows, so the
  // button has to count as held during the mouse moves.
  HeldKeys button({VK_LBUTTON});
  TListView* lv = f_->lvPhrases;

  // A drop on a selected row, or below the rows, changes nothing.
  Select(lv, {0, 2, 3});
  // The second point lies 4 pixels above the bottom of the list, below its six rows.
  for (const TPoint to : {RowPoint(2), TPoint(20, lv->ClientHeight() - 4)}) {
    const TPoint from = RowPoint(0);
    lv->MouseDown(mbLeft, TShiftState() << ssLeft, from.x, from.y);
    lv->MouseMove(TShiftState() << ssLeft, to.x, to.y);
    lv->MouseUp(mbLeft, TShiftState(), to.x, to.y);
    EXPECT_EQ((Names{"A", "B", "C", "D", "E", "F"}), Items());
  }
  EXPECT_EQ(0, f_->Package->Cards.UndoCount());

  Select(lv, {0, 2, 3});
  // The drag starts on the middle one of the selected rows, yet all three move. A, C and D leave
  // B, E, F behind and go in before F, giving B, E, A, C, D, F.
  const TPoint from = RowPoint(2), to = RowPoint(5);
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, from.x, from.y);
  lv->MouseMove(TShiftState() << ssLeft, to.x, to.y);
  EXPECT_TRUE(lv->Items()->Item(5)->DropTarget());
  lv->MouseUp(mbLeft, TShiftState(), to.x, to.y);
  EXPECT_EQ((Names{"B", "E", "A", "C", "D", "F"}), Items());
  EXPECT_EQ(nullptr, lv->DropTarget());
  EXPECT_EQ(Names{"[移動]"}, GroupLines(f_->Package->Cards));
  f_->acUndo->Execute();
  EXPECT_EQ((Names{"A", "B", "C", "D", "E", "F"}), Items());

  // A drag whose button was let go where the list never heard of it is called off.
  HeldKeys released({});
  Select(lv, {0});
  lv->MouseDown(mbLeft, TShiftState() << ssLeft, RowPoint(0).x, RowPoint(0).y);
  lv->MouseMove(TShiftState() << ssLeft, to.x, to.y);
  EXPECT_FALSE(lv->Dragging());
  EXPECT_EQ((Names{"A", "B", "C", "D", "E", "F"}), Items());
}

TEST_F(Editing, SortingByTimeIsOneStepOfUndo)
{
  Open({"A", "B", "C"});
  TUndoPlayCardList& cards = f_->Package->Cards;
  // A now starts at 9000, after B at 2000 and C at 4000, so sorting must give B, C, A. The undo
  // list is cleared next, or this change would count as a group of its own.
  cards.SetStartPos(0, MakePos(1, 9000));
  cards.ClearUndo();
  ModalResponder r;
  r.ExpectResult("", mrYes);
  f_->acCDPSort->Execute();
  EXPECT_EQ((Names{"B", "C", "A"}), Items());
  EXPECT_EQ(Names{"[時間順並替]"}, GroupLines(cards));
  f_->acUndo->Execute();
  EXPECT_EQ((Names{"A", "B", "C"}), Items());
}

TEST_F(Editing, TheHistoryMenuGoesBackAndForthByGroups)
{
  Open({"A", "B", "C", "D"});
  TUndoPlayCardList& cards = f_->Package->Cards;
  // Deletes from the bottom up, so each row number still means its original letter: group 0
  // removes D, group 1 C and group 2 B.
  for (int row : {3, 2, 1}) {
    Select(f_->lvPhrases, {row});
    ModalResponder r;
    r.ExpectResult("", mrYes);
    f_->acDelList->Execute();
  }
  ASSERT_EQ(Names{"A"}, Items());
  // GroupUndoIndex is the number of the last group in effect; -1 means that all are taken back.
  ASSERT_EQ(2, cards.GroupUndoIndex);

  // Picks the entry with the given tag and notes the check marks.
  auto choose = [&](int tag) {
    std::vector<bool> checks;
    ModalResponder r;
    r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
      TMenuItem* pick = nullptr;
      for (int i = 0; i < menu.Items()->Count(); ++i) {
        checks.push_back(menu.Items()->Items(i)->Checked());
        if (menu.Items()->Items(i)->Tag() == tag)
          pick = menu.Items()->Items(i);
      }
      return pick;
    });
    f_->sbGroupUndoList->Click();
    return checks;
  };
  // Picking group 1 while 2 is current takes back both 2 and 1, so only D stays deleted. Picking 2
  // afterwards redoes both, and picking the current group again changes nothing.
  EXPECT_EQ((std::vector<bool>{true, true, true}), choose(1));
  EXPECT_EQ(0, cards.GroupUndoIndex);
  EXPECT_EQ((Names{"A", "B", "C"}), Items());
  EXPECT_EQ((std::vector<bool>{true, false, false}), choose(2));
  EXPECT_EQ(2, cards.GroupUndoIndex);
  EXPECT_EQ(Names{"A"}, Items());
  choose(2);
  EXPECT_EQ(2, cards.GroupUndoIndex);
  EXPECT_EQ(Names{"A"}, Items());

  // The item list's menu offers the same history.
  f_->pmCDPhrasePopup(f_->pmCDPhrase);
  ASSERT_EQ(3, f_->miUndoList->Count());
  EXPECT_EQ("[削除] Delete (4)", f_->miUndoList->Items(0)->Caption());
  f_->miUndoList->Items(0)->Click();
  EXPECT_EQ(-1, cards.GroupUndoIndex);
  EXPECT_EQ((Names{"A", "B", "C", "D"}), Items());
  EXPECT_FALSE(f_->IsTitleModified()) << "every edit taken back";
}

TEST_F(Editing, SeventyGroupsMakeThreeMenuColumns)
{
  Open({"A"});
  TUndoPlayCardList& cards = f_->Package->Cards;
  for (int i = 0; i < 70; ++i) {
    cards.BeginGroupUndo("編集");
    // Each text differs from the one before, so every group holds a real change.
    cards.SetMainText(0, "A" + std::to_string(i));
    cards.EndGroupUndo();
  }
  std::vector<int> columnStarts;
  int count = 0;
  ModalResponder r;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    count = menu.Items()->Count();
    for (int i = 0; i < count; ++i)
      if (menu.Items()->Items(i)->Break() != mbNone)
        columnStarts.push_back(i);
    // Picks nothing, so the menu closes without touching the history.
    return nullptr;
  });
  f_->SpeedButton11->Click();
  EXPECT_EQ(70, count);
  // The columns hold 33, 33 and 4 entries; the first needs no break.
  EXPECT_EQ((std::vector<int>{33, 66}), columnStarts);
}

TEST_F(Editing, UndoActsOnlyOnTheShownListWithTheItemListShown)
{
  Open({"A", "B"});
  Select(f_->lvPhrases, {0});
  ModalResponder r;
  r.ExpectResult("", mrYes);
  f_->acDelList->Execute();
  EXPECT_TRUE(f_->acUndo->Enabled());
  EXPECT_FALSE(f_->acRedo->Enabled());
  EXPECT_TRUE(f_->IsTitleModified());

  f_->pcPlayerList->SetActivePage(f_->tsCDTrack);
  EXPECT_FALSE(f_->acUndo->Enabled());
  f_->acUndo->Execute();
  EXPECT_EQ(Names{"B"}, Items());
  f_->pcPlayerList->SetActivePage(f_->tsPhrSheet);
  // Hides the item list by clearing its layout bit while its page stays the active one. Undo must
  // then do nothing, just as with another page in front.
  f_->SetPanelLayout(f_->PanelLayout & ~2);
  f_->acUndo->Execute();
  EXPECT_EQ(Names{"B"}, Items());
  f_->SetPanelLayout(f_->PanelLayout | 2);
  f_->acUndo->Execute();
  EXPECT_EQ((Names{"A", "B"}), Items());
  EXPECT_FALSE(f_->acUndo->Enabled());
  EXPECT_TRUE(f_->acRedo->Enabled());

  // In an exercise the save and undo controls keep their state.
  f_->UsingMode = 20;
  f_->acRedo->Execute();
  EXPECT_TRUE(f_->IsTitleModified());
  // The only group has just been redone, so outside this mode Redo would now be disabled, as it
  // was right after the delete.
  EXPECT_TRUE(f_->acRedo->Enabled());
  EXPECT_FALSE(f_->acFileSave->Visible());
}

TEST_F(Editing, ClosingAfterAnEditAsksAndCancelKeepsTheWindowOpen)
{
  Open({"A", "B"});
  f_->SetTitleName("Two");
  EXPECT_FALSE(f_->IsTitleModified());
  Select(f_->lvPhrases, {1});
  {
    ModalResponder r;
    r.ExpectResult("", mrYes);
    f_->acDelList->Execute();
  }
  // A fresh responder, so that its messages hold only the close question and not the delete one
  // before it.
  ModalResponder r;
  r.ExpectResult("", mrCancel);
  // Starts as true, so a false afterwards can only come from the handler.
  bool canClose = true;
  f_->FormCloseQuery(f_, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(Names{"ファイルが編集されています。保存しますか？\r\n\r\n< Two >"}, r.Messages());
  EXPECT_EQ(Names{"A"}, Items());
}

TEST_F(Editing, ClearingTrappingRemovesOnlyTheTrappingTags)
{
  Open({"A", "B"});
  TUndoPlayCardList& cards = f_->Package->Cards;
  cards.SetDataText(0, "TRD=0,TRW=1,SST=0,TRC=-1");
  cards.SetDataText(1, "CAN=No");
  // Setting the data texts is itself an edit; without this the count at the end would include it.
  cards.ClearUndo();
  IMainWindow& main = *f_;
  EXPECT_FALSE(main.ClearTrapping(f_->Package));
  EXPECT_EQ("SST=0", cards.Item(0).DataText);
  EXPECT_EQ("CAN=No", cards.Item(1).DataText);
  EXPECT_EQ(1, cards.UndoCount()) << "the unchanged item records nothing";
}

TEST_F(Editing, AHeldNudgeButtonRepeatsItsClickAndTheFirstInOrderWins)
{
  Open({"A"});
  int narrow = 0, back = 0;
  f_->sbPhraseNarrow->OnClick = [&](TObject*) { ++narrow; };
  f_->sbPhraseBack->OnClick = [&](TObject*) { ++back; };
  // Back is pressed first, yet only Narrow clicks while both are held: the buttons' fixed order
  // decides, not the order of pressing.
  f_->sbPhraseBack->MouseDown(mbLeft, TShiftState() << ssLeft, 2, 2);
  f_->sbPhraseNarrow->MouseDown(mbLeft, TShiftState() << ssLeft, 2, 2);
  clock_.Advance(350);
  EXPECT_EQ(3, narrow);
  EXPECT_EQ(0, back);
  f_->sbPhraseNarrow->MouseUp(mbLeft, TShiftState(), 2, 2);
  EXPECT_FALSE(f_->tmFormGrow->Enabled());
  EXPECT_EQ(0, f_->sbPhraseNarrow->Tag());
  // Back never gets a MouseUp, but Narrow's release has stopped the shared timer, so Back does not
  // take over.
  clock_.Advance(300);
  EXPECT_EQ(0, back) << "released, the timer is off";
}

}  // namespace editing_test

namespace editing_test {

TEST_F(Editing, TheCaptionLineIsMeasuredInItsOwnFont)
{
  TLabel* label = f_->lbFormTitle;
  // Without alignment the label keeps the 300 pixels set next, and the font size alone decides
  // whether the caption fits.
  label->SetAlign(alNone);
  label->SetWidth(300);
  const struct {
    int size;
    bool fits;
  } cases[] = {{8, true}, {72, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    label->Font()->SetSize(c.size);
    f_->SetDiscCaption("Disc");
    // Both passes set the same title, so it is emptied first to make the second call a real change
    // of text under the new font size.
    f_->SetTitleCaption("");
    f_->SetTitleCaption("A title of some length");
    // A caption that fits is centred and has no hint. One that is too wide is left-aligned, so its
    // beginning stays readable, and the hint carries the full line.
    EXPECT_EQ(c.fits ? taCenter : taLeftJustify, label->Alignment());
    EXPECT_EQ(!c.fits, label->ShowHint());
    EXPECT_EQ(c.fits ? AnsiString() : AnsiString("[ Disc ] A title of some length"), label->Hint());
  }
}

}  // namespace editing_test
