/*
 * Drives an undoable phrase list through edits, undo and redo, and checks that contents, step
 * captions and group lines come out as expected. Edits append steps to one linear history, and
 * UndoIndex marks the last step still applied, with -1 for none. Steps recorded between
 * BeginGroupUndo and EndGroupUndo are undone and redone together, while a step outside such a pair
 * counts as a group of its own. Most whole-state checks compare text dumps of the list taken
 * before and after. The later tests cover ReplaceRangeText, which edits a text shared by several
 * phrases and adjusts their ranges as undoable steps.
 */
#include "PhraseTestUtil.h"

#include "platform/text/Exceptions.h"
#include "support/ModalResponder.h"
#include "titledata/phrases/UndoPlayCardList.h"

#include <gtest/gtest.h>

namespace {
// Everything a phrase list holds, for comparing whole states.
AnsiString Dump(const TPlayCardList& l)
{
  AnsiString s;
  for (int i = 0; i < l.GetCount(); ++i) {
    TPlayCardItem c = l.Item(i);
    s += c.MainText + "|" + c.SubText + "|" + c.DataText + "|" + c.Picture + "|" + std::to_string(c.StartPos) + "|" +
         std::to_string(c.EndPos) + "|" + std::to_string(c.Object) + "|" + std::to_string(c.TimeFormat) + "\n";
  }
  return s;
}

class UndoList : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A new list starts with recording locked, so without this call the tests would find no steps
    // at all.
    l.SetUndoActive(true);
    for (const char* t : {"one", "two", "three"})
      l.Add(t, "", "", "", MakePos(1, 100), MakePos(1, 200), mtfTrackMilliseconds, 3, "", 0);
    // The three Adds were recorded too; dropping them lets a test count its own steps from zero
    // and keeps an undo from removing the starting phrases.
    l.ClearUndo();
    // Hooked up last, so that changes counts what the test does and not the filling above.
    l.OnChange = [this](TObject*) { ++changes; };
  }
  // Two edit commands: g1 one step, g2 two.
  void TwoGroups()
  {
    // Leaves step 0 in g1 and steps 1 and 2 in g2, so UndoIndex ends at 2 and GroupUndoIndex at 1.
    l.BeginGroupUndo("g1");
    l.SetSubText(0, "a");
    l.EndGroupUndo();
    l.BeginGroupUndo("g2");
    l.SetSubText(1, "b");
    l.SetSubText(2, "c");
    l.EndGroupUndo();
  }
  TUndoPlayCardList l;
  int changes = 0;
};

TEST(UndoPlayCardList, NewListRecordsNothing)
{
  TUndoPlayCardList l;
  l.Add("a", "", "", "", 0, 0, 0, 0, "", 0);
  l.SetMainText(0, "b");
  EXPECT_EQ(l.UndoCount(), 0);
  EXPECT_EQ(l.UndoLock, 1);
}

TEST_F(UndoList, SameValueRecordsNothing)
{
  // Both calls pass the value the phrase already has, which must neither add a step nor fire
  // OnChange.
  l.SetMainText(0, "one");
  l.SetStartPos(0, MakePos(1, 100));
  EXPECT_EQ(l.UndoCount(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(UndoList, StepCaptions)
{
  l.SetMainText(0, "a rather long new main text");
  l.SetPicture(1, "C:\\pics\\cat.bmp");
  l.SetStartPos(2, MakePos(1, 1500));
  l.SetObject(2, 7);
  l.Delete(0);
  l.Exchange(0, 1);
  l.Clear();
  // Captions number phrases from one, so index 0 reads (1). The new main text is cut to its first
  // 18 characters plus two dots, a picture shows its file name without the folder, and StartPos
  // gives just the new position: track 1 and 1500 ms read 01 00:01:500.
  EXPECT_EQ(l.UndoCaptions.Text(),
            "MainText (1) one -> a rather long new ..\r\n"
            "Picture (2)  -> cat.bmp\r\n"
            "StartPos (3) -> 01 00:01:500\r\n"
            "Object (3) 0 -> 7\r\n"
            "Delete (1)\r\n"
            "Exchange (1, 2)\r\n"
            "Clear\r\n");
}

TEST_F(UndoList, InsertAtEndIsTwoStepsAndOneGroup)
{
  AnsiString before = Dump(l);
  l.BeginGroupUndo("貼り付け");
  // Index 3 is one past the last phrase. The list records this as an insert followed by an
  // exchange, so a caller who wants a single undo has to put it in a group.
  l.Insert(3, "four", "", "", "", 0, 0, 2, 3, "", 0);
  l.EndGroupUndo();
  ASSERT_EQ(l.UndoCount(), 2);
  EXPECT_EQ(l.UndoSteps[0]->Operation, uoInsertItem);
  EXPECT_EQ(l.UndoSteps[1]->Operation, uoExchange);
  // A group's line is its name in brackets followed by the caption of its first step; the exchange
  // does not show.
  EXPECT_EQ(l.GetGroupUndoCaption(0), "[貼り付け] InsertItem (3)");
  AnsiString after = Dump(l);
  l.GroupUndo();
  EXPECT_EQ(Dump(l), before);
  l.GroupRedo();
  EXPECT_EQ(Dump(l), after);
  EXPECT_THROW(l.GetGroupUndoCaption(1), EStringListError);
}

TEST_F(UndoList, NewChangeAfterUndoDiscardsRedo)
{
  l.SetSubText(0, "a");
  l.SetSubText(1, "b");
  l.SetSubText(2, "c");
  l.Undo();
  l.Undo();
  EXPECT_EQ(l.NextRedoIndex(), 1);
  // After two undos UndoIndex is 0, so this change drops steps 1 and 2 and becomes step 1 itself.
  // Captions have to be cut along with the steps, or the two lists would no longer match by index.
  l.SetPicture(0, "p.bmp");
  EXPECT_EQ(l.UndoCount(), 2);
  EXPECT_EQ(l.UndoCaptions.Count(), 2);
  EXPECT_EQ(l.UndoCaptions[1], "Picture (1)  -> p.bmp");
  EXPECT_EQ(l.Item(1).SubText, "");
  l.Redo();  // nothing to redo
  EXPECT_EQ(l.UndoIndex, 1);
  EXPECT_EQ(l.NextRedoIndex(), -1);
}

TEST_F(UndoList, ClearOfEmptyListIsStillAStep)
{
  // The second Clear finds nothing to remove but still records a step, so it takes two undos to
  // get the three phrases back.
  l.Clear();
  l.Clear();
  EXPECT_EQ(l.UndoCount(), 2);
  l.Undo();
  l.Undo();
  EXPECT_EQ(l.GetCount(), 3);
}

TEST_F(UndoList, GroupOfThreeSetters)
{
  l.BeginGroupUndo("削除");
  l.SetMainText(0, "uno");
  l.BeginGroupUndo("inner");  // nested groups belong to the outer one
  l.SetSubText(1, "dos");
  l.EndGroupUndo();
  l.SetDataText(2, "CAN=No");
  l.EndGroupUndo();
  ASSERT_EQ(l.GroupUndoCount(), 1);
  EXPECT_EQ(l.GetGroupUndoCaption(0), "[削除] MainText (1) one -> uno");
  l.GroupUndo();
  EXPECT_EQ(l.Item(0).MainText, "one");
  EXPECT_EQ(l.Item(1).SubText, "");
  EXPECT_EQ(l.Item(2).DataText, "");
  EXPECT_EQ(l.UndoIndex, -1);
}

TEST_F(UndoList, EveryOperationUndoneAndRedoneInAGroup)
{
  TPlayCardList other;
  other.Add("other", "", "", "", 0, 0, 1, 1, "", 0);
  AnsiString before = Dump(l);
  l.BeginGroupUndo("all");
  l.SetPicture(0, "p.bmp");
  l.SetMainText(0, "main");
  l.SetSubText(0, "sub");
  l.SetDataText(0, "SST=0");
  l.SetStartPos(0, MakePos(2, 5));
  l.SetEndPos(0, MakePos(2, 50));
  l.SetObject(0, 3);
  l.SetTimeFormat(0, mtfFrames);
  l.Add("added", "", "", "", 0, 0, 0, 0, "", 0);
  l.AddRec(Card("rec"));
  l.Insert(1, "ins", "", "", "", 0, 0, 0, 0, "", 0);
  l.InsertRec(0, Card("insrec"));
  l.Delete(2);
  l.Exchange(0, 3);
  l.ExchangeItems(1, 2);
  l.Put(1, Card("put", "X=1", "ps", "put.bmp"));
  l.Sort();
  // The list holds six phrases here: three at the start, four added or inserted, one deleted.
  // Assign replaces them with one, and the single Undo must bring back all six while the group is
  // still open.
  AnsiString beforeAssign = Dump(l);
  l.Assign(other);
  l.Undo();
  EXPECT_EQ(Dump(l), beforeAssign);
  l.Redo();
  l.Clear();
  l.Add("last", "", "", "", 0, 0, 0, 0, "", 0);
  l.EndGroupUndo();
  AnsiString after = Dump(l);
  EXPECT_EQ(l.GroupUndoCount(), 1);
  l.GroupUndo();
  EXPECT_EQ(Dump(l), before);
  l.GroupRedo();
  EXPECT_EQ(Dump(l), after);
  // Undoing once more after the redo shows that redoing leaves the steps fit to be undone again.
  l.GroupUndo();
  EXPECT_EQ(Dump(l), before);
}

TEST_F(UndoList, UngroupedStepsAfterAnUndoneGroupAreGroupsOfTheirOwn)
{
  TwoGroups();
  l.GroupUndo();
  l.SetMainText(0, "x");  // discards g2's steps
  l.GroupUndo();          // undoes only the last change
  EXPECT_EQ(l.Item(0).MainText, "one");
  EXPECT_EQ(l.Item(0).SubText, "a");
  // With the ungrouped change gone, this undo reaches g1 and takes back its one step.
  l.GroupUndo();
  EXPECT_EQ(l.Item(0).SubText, "");
}

std::vector<AnsiString> GroupLines(TUndoPlayCardList& l)
{
  // Brings the group lines into step with the recorded steps before they are read, so that
  // ungrouped steps have a line too.
  l.SyncGroupUndo();
  std::vector<AnsiString> r;
  for (int i = 0; i < l.GroupUndoCount(); ++i) r.push_back(l.GetGroupUndoCaption(i));
  return r;
}

// A command that finds nothing to change still opens and closes its group: after two undone
// edits it must leave both to redo, under their own lines.
TEST_F(UndoList, AGroupThatRecordsNothingLeavesUndoAndRedoAlone)
{
  TwoGroups();
  const std::vector<AnsiString> lines = {"[g1] SubText (1)  -> a", "[g2] SubText (2)  -> b"};
  for (int undone = 0; undone <= 2; ++undone) {
    SCOPED_TRACE(undone);
    // The same list is used in each pass, so one more group is undone every time: GroupUndoIndex
    // goes 1, 0, -1 and UndoIndex 2, 0, -1.
    while (l.GroupUndoIndex > 1 - undone)
      l.GroupUndo();
    const int undoIndex = l.UndoIndex;
    l.BeginGroupUndo("empty");
    l.EndGroupUndo();
    EXPECT_EQ(l.UndoIndex, undoIndex);
    EXPECT_EQ(l.GroupUndoIndex, 1 - undone);
    EXPECT_EQ(GroupLines(l), lines);
  }
  // Both edits come back, one group at a time.
  l.GroupRedo();
  EXPECT_EQ(l.Item(0).SubText, "a");
  EXPECT_EQ(l.Item(1).SubText, "");
  l.GroupRedo();
  EXPECT_EQ(l.Item(2).SubText, "c");
  EXPECT_EQ(l.UndoIndex, 2);
}

// Four ungrouped changes after an undone three-step group: the group's line goes with its
// steps, and each later group undo takes back one change only.
TEST_F(UndoList, UndoneGroupLeavesNoLineForLaterChanges)
{
  l.BeginGroupUndo("g1");
  l.SetSubText(0, "a");
  l.EndGroupUndo();
  l.BeginGroupUndo("貼り付け");
  l.SetSubText(1, "p1");
  l.SetSubText(2, "p2");
  l.SetObject(0, 9);
  l.EndGroupUndo();
  l.GroupUndo();
  // The group undo left UndoIndex at 0, so this change discards steps 1 to 3, and the four new
  // ones take indexes 1 to 4. With g1 that makes five steps and five lines.
  l.SetMainText(0, "m0");
  l.SetMainText(1, "m1");
  l.SetMainText(2, "m2");
  l.SetSubText(2, "s2");
  const std::vector<AnsiString> expected = {
      "[g1] SubText (1)  -> a", "MainText (1) one -> m0", "MainText (2) two -> m1",
      "MainText (3) three -> m2", "SubText (3)  -> s2"};
  EXPECT_EQ(GroupLines(l), expected);
  l.GroupUndo();
  EXPECT_EQ(l.Item(2).SubText, "");
  EXPECT_EQ(l.Item(2).MainText, "m2");
  l.GroupUndo();
  EXPECT_EQ(l.Item(2).MainText, "three");
  EXPECT_EQ(l.Item(1).MainText, "m1");
  EXPECT_EQ(l.Item(0).MainText, "m0");
  // Two of the five steps are undone, which leaves step 2, the change to m1, as the last one
  // applied.
  EXPECT_EQ(l.UndoIndex, 2);
}

// A group undone by single steps and then cut short by a new change: its surviving steps become
// groups of their own, and a group recorded next lines up after them.
TEST_F(UndoList, PartlyUndoneGroupCutShortByANewChange)
{
  l.BeginGroupUndo("貼り付け");
  l.SetSubText(0, "p0");
  l.SetSubText(1, "p1");
  l.SetSubText(2, "p2");
  l.EndGroupUndo();
  // Takes back p2 alone and leaves UndoIndex at 1, in the middle of the group. The step of g2 then
  // replaces step 2.
  l.Undo();
  l.BeginGroupUndo("g2");
  l.SetMainText(0, "m0");
  l.EndGroupUndo();
  const std::vector<AnsiString> expected = {"SubText (1)  -> p0", "SubText (2)  -> p1",
                                            "[g2] MainText (1) one -> m0"};
  EXPECT_EQ(GroupLines(l), expected);
  l.GroupUndo();
  EXPECT_EQ(l.Item(0).MainText, "one");
  EXPECT_EQ(l.Item(1).SubText, "p1");
  l.GroupUndo();
  EXPECT_EQ(l.Item(1).SubText, "");
  EXPECT_EQ(l.Item(0).SubText, "p0");
}

TEST_F(UndoList, AssignWithoutUndo)
{
  l.SetSubText(0, "a");
  TPlayCardList other;
  other.Add("z", "", "", "", 0, 0, 0, 0, "", 0);
  // Besides replacing the contents, this empties the history: the SubText step recorded above is
  // gone.
  l.AssignWithoutUndo(other);
  EXPECT_EQ(l.UndoCount(), 0);
  EXPECT_EQ(l.GetCount(), 1);
  l.SetUndoActive(false);
  l.ClearUndo();
  l.SetMainText(0, "y");
  EXPECT_EQ(l.UndoCount(), 0);
}

TEST_F(UndoList, ReplaceRangeTextKeepsSharedRangesConsistent)
{
  l.SetUndoActive(false);
  l.ClearUndo();
  // The three phrases share one main text and each marks a different letter of it: SST is the byte
  // offset and SLG the length, so 0, 2 and 4 stand for A, B and C.
  for (int i = 0; i < 3; ++i) l.SetMainText(i, "A B C");
  l.SetDataText(0, "SST=0,SLG=1");
  l.SetDataText(1, "SST=2,SLG=1");
  l.SetDataText(2, "SST=4,SLG=1");
  l.SetUndoActive(true);
  l.ClearUndo();
  AnsiString before = Dump(l);
  l.BeginGroupUndo("edit");
  EXPECT_TRUE(l.ReplaceRangeText(1, "BB"));
  l.EndGroupUndo();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(l.Item(i).MainText, "A BB C");
  EXPECT_EQ(l.Item(0).DataText, "SST=0,SLG=1");
  EXPECT_EQ(l.Item(1).DataText, "SST=2,SLG=2");
  // BB is one byte longer than B, so the range behind it moves from 4 to 5, while the one before
  // it stays at 0. The rewritten SST now comes after SLG.
  EXPECT_EQ(l.Item(2).DataText, "SLG=1,SST=5");
  // The range already reads BB, so nothing changes and the result is false.
  EXPECT_FALSE(l.ReplaceRangeText(1, "BB"));
  l.GroupUndo();
  EXPECT_EQ(Dump(l), before);
}

TEST_F(UndoList, ReplaceRangeTextWithoutRangeOrLength)
{
  // Shift-JIS offsets: 病院 is four bytes; SST without SLG runs to the end of the text.
  l.SetMainText(0, "前病院");
  l.SetDataText(0, "SST=2");
  l.SetMainText(1, "前病院");
  l.SetDataText(1, "SST=0,SLG=2");
  // Offset 2 skips the two bytes of 前. The new text has four characters of two bytes, so an
  // explicit SLG=8 is written. Phrase 1 marks just 前 and keeps its range, but its main text
  // changes too because both phrases had the same one.
  EXPECT_TRUE(l.ReplaceRangeText(0, "医院です"));
  EXPECT_EQ(l.Item(0).MainText, "前医院です");
  EXPECT_EQ(l.Item(0).DataText, "SST=2,SLG=8");
  EXPECT_EQ(l.Item(1).MainText, "前医院です");
  EXPECT_EQ(l.Item(1).DataText, "SST=0,SLG=2");
  // The edited phrase covering the whole new text loses its range.
  l.SetMainText(2, "x");
  l.SetDataText(2, "SST=0");
  EXPECT_TRUE(l.ReplaceRangeText(2, "yy"));
  EXPECT_EQ(l.Item(2).DataText, "");
  // Without a range: a text ending in stored line breaks gets a range without them.
  EXPECT_TRUE(l.ReplaceRangeText(2, "line||"));
  EXPECT_EQ(l.Item(2).MainText, "line||");
  EXPECT_EQ(l.Item(2).DataText, "SST=0,SLG=4");
  // ポ (83 7C) and a bar end in two bar bytes but in no stored line break.
  l.SetDataText(1, "");
  EXPECT_TRUE(l.ReplaceRangeText(1, "ポ|"));
  EXPECT_EQ(l.Item(1).DataText, "");
  EXPECT_TRUE(l.ReplaceRangeText(1, "ポ||"));
  // The range covers the two bytes of ポ and leaves out both bars. Looking at bytes alone would
  // take the second byte of ポ for a bar.
  EXPECT_EQ(l.Item(1).DataText, "SST=0,SLG=2");
}

TEST_F(UndoList, ReplaceRangeTextAsksBeforeDroppingExercisesAndUndoRestoresThem)
{
  AnsiString tags = Tags({{"TRD", "0,3"}, {"TRW", "0"}, {"JOS", "4,2"}, {"JSL", "\"は,が\""}, {"EES", "note"}});
  l.SetDataText(0, tags);
  l.SetMainText(0, "one は");
  // Clears the setup steps, so the count of 0 after the refusal proves that answering No recorded
  // nothing.
  l.ClearUndo();
  {
    ModalResponder no;
    no.ExpectClick("TMessageForm", "No");
    EXPECT_FALSE(l.ReplaceRangeText(0, "two は"));
    ASSERT_EQ(no.Messages().size(), 1u);
    EXPECT_EQ(no.Messages()[0],
              "このメインテキストを変更すると、すでにテキストに設定されている\r\n"
              "トラッピングデータと空所補充問題（助詞）が取り消されます\r\n\r\nこのまま作業を続けますか？");
    EXPECT_EQ(l.UndoCount(), 0);
  }
  {
    ModalResponder blanksOnly;
    // The text does change, to two blanks, and this is the state the group undo at the end must
    // return to.
    EXPECT_TRUE(l.ReplaceRangeText(0, "one  は"));  // same text but for blanks: no question
    EXPECT_TRUE(blanksOnly.Messages().empty());
    EXPECT_EQ(l.Item(0).DataText, tags);
  }
  ModalResponder yes;
  yes.ExpectClick("TMessageForm", "Yes");
  l.BeginGroupUndo("edit");
  EXPECT_TRUE(l.ReplaceRangeText(0, "two は"));
  l.EndGroupUndo();
  // Answering Yes removes four of the five tags and leaves EES. One group undo has to restore the
  // tags and the main text together.
  EXPECT_EQ(l.Item(0).DataText, "EES=note");
  l.GroupUndo();
  EXPECT_EQ(l.Item(0).DataText, tags);
  EXPECT_EQ(l.Item(0).MainText, "one  は");
}

TEST_F(UndoList, GroupUndoWithBadIndexReports)
{
  ModalResponder d;
  d.ExpectClick("TMessageForm", "OK");
  l.SetSubText(0, "a");
  l.SyncGroupUndo();
  // There is one group line, so index 5 is out of range. GroupUndo must report that in a message
  // box, which the responder closes with OK.
  l.GroupUndoIndex = 5;
  l.UndoIndex = -1;  // no line starts at or before it, so the bad index stays
  l.GroupUndo();
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], "FGroupUdoDataList.Count GroupUndo error");
}

}  // namespace
