// The word tools, the reorder tool, track names and the item filter search of the main window.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "MainWindowFixture.h"
#include "foundation/data/Compress.h"
#include "foundation/data/DataFile.h"
#include "mainwindow/wordtools/WordToolsState.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/SiblingPrograms.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/UpDown.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/WordsWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture opens the main window with windows_ standing in for the program's own dialogs. A
// test usually calls OpenTitle, selects rows or sets an active control, then runs an action and
// checks both the controls and F().Package. Dialogs that appear on the way are answered by a
// ModalResponder, which has to exist before the action that raises them.
class WordTools : public WithMainWindow {
protected:
  void SetUp() override
  {
    // The fake factory is set before FormActivate, so activation already sees it. The members
    // discMenu_ and windows_ are built with the fixture object, hence they are in place before any
    // of this runs.
    WithMainWindow::SetUp();
    F().Windows = &windows_;
    F().FormActivate(&F());
    // The item commands act on the active control of the active form.
    F().Show();
    F().Activate();
    // The same code stands in the VolSerialNum header that OpenTitle writes and names the
    // PlayCDs.ini section used by the track test. Change them together.
    F().DiscSerial = "DEMO0001";
    title_ = DataDir() + "Words.qvc";
  }

  // A title of Count items whose main texts are "1", "2", ... and whose sub texts, tags and
  // range texts come from the arguments when given.
  void OpenTitle(int Count, const std::vector<std::vector<AnsiString>>& items = {})
  {
    // The title is written to disk and read back through the window's own OpenTitle, so tests
    // start from a loaded file and not from cards put into memory. The loaded count is checked
    // before the play source is chosen. A failed ASSERT ends only this helper, not the test that
    // called it.
    ForceDirectories(DataDir());
    TPlayPackage pkg;
    pkg.Header.Add("VolSerialNum=DEMO0001");
    pkg.Header.Add("VolFileTitle=Words");
    pkg.Header.Add("FileType=AudioCDPlay");
    for (int i = 0; i < Count; ++i) {
      AnsiString main = IntToStr(i + 1), sub, tags;
      // items may be shorter than Count; the remaining cards keep their number as main text. Each
      // given row must hold three strings, since indexes 0 to 2 are read without a check.
      if (i < static_cast<int>(items.size())) {
        main = items[static_cast<std::size_t>(i)][0];
        sub = items[static_cast<std::size_t>(i)][1];
        tags = items[static_cast<std::size_t>(i)][2];
      }
      // Each range starts where the one before ends: card 0 covers 256 to 1256, card 1 covers 1256
      // to 2256.
      pkg.Cards.Add(main, sub, tags, "", 256 + i * 1000, 1256 + i * 1000, 0, 0, "", 0);
    }
    ASSERT_TRUE(pkg.SaveToFile(title_, "tester", "", ""));
    ASSERT_TRUE(F().OpenTitle(title_, true));
    F().SetCurrentTitleFile(title_);
    ASSERT_EQ(Count, F().Package->Cards.Count());
    F().SetPlaySource(2);
  }

  // Reads the cards of the package and not the rows of the list view, so it shows the order of the
  // data after a reorder or an undo.
  std::vector<AnsiString> MainTexts()
  {
    std::vector<AnsiString> texts;
    for (int i = 0; i < F().Package->Cards.Count(); ++i)
      texts.push_back(F().Package->Cards.Item(i).MainText);
    return texts;
  }

  // Both ends are included and any earlier selection is dropped. SelectRows(3, 3) leaves one row
  // selected; Last must be below the number of rows.
  void SelectRows(int First, int Last)
  {
    F().lvPhrases->ClearSelection();
    for (int i = First; i <= Last; ++i)
      F().lvPhrases->Items()->Item(i)->SetSelected(true);
  }

  TFakeWindowFactory windows_;
  DismissPopupsNamed discMenu_{"pmVCDs"};
  AnsiString title_;
};

// Gives the expected order in the form OpenTitle writes it: Numbers({1, 5}) is the texts "1" and
// "5", ready to compare with MainTexts().
std::vector<AnsiString> Numbers(std::initializer_list<int> list)
{
  std::vector<AnsiString> v;
  for (int n : list)
    v.push_back(IntToStr(n));
  return v;
}

// ---- the reorder tool

TEST_F(WordTools, SevenItemsCannotBeCutIntoBlocks)
{
  // Seven is prime, so there is no block count other than one block of seven or seven blocks of
  // one, and the tool offers neither.
  OpenTitle(7);
  SelectRows(3, 3);  // one row: the whole list is taken
  F().acCDPReplace->Execute();
  EXPECT_EQ(1, F().ReorderToolShown);
  EXPECT_EQ(F().tsCDPReplace, F().pcControl->ActivePage());
  // The responder comes before SetItemIndex because choosing the kind of reorder is what raises
  // the message.
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  F().rgCDPReplace->SetItemIndex(0);
  ASSERT_EQ(1u, r.Seen().size());
  EXPECT_EQ("選択されている項目の数ではブロックに分割できません", r.Seen()[0].message);
  EXPECT_EQ(7, F().lvPhrases->SelCount());
  EXPECT_EQ(0, F().cbCDPReplace->Count());
  // After the refusal the choice falls back to none and the panel stays hidden, so the same kind
  // can be picked again for another selection.
  EXPECT_EQ(-1, F().rgCDPReplace->ItemIndex());
  EXPECT_FALSE(F().pnCDPReplace->Visible());
}

TEST_F(WordTools, TwelveItemsInThreeBlocksInterleave)
{
  OpenTitle(12);
  SelectRows(0, 0);
  F().acCDPReplace->Execute();
  F().rgCDPReplace->SetItemIndex(1);  // between blocks
  ASSERT_TRUE(F().pnCDPReplace->Visible());
  // The choices are the divisors of 12 without 1 and 12 itself: 2, 3, 4 and 6. Entry 1 is
  // therefore three blocks, each with 12 / 3 = 4 items.
  ASSERT_EQ(4, F().cbCDPReplace->Count());
  EXPECT_EQ("2", F().cbCDPReplace->Items()->Strings(0));
  EXPECT_EQ("3", F().cbCDPReplace->Items()->Strings(1));
  EXPECT_EQ("4", F().cbCDPReplace->Items()->Strings(2));
  EXPECT_EQ("6", F().cbCDPReplace->Items()->Strings(3));
  F().cbCDPReplace->SelectByUser(1);
  EXPECT_EQ(3, F().ReorderBlockCount);
  // The grid lists the blocks by their first item; the list the first item of every block.
  ASSERT_EQ(3, F().sgCDPReplace->RowCount());
  // Cells takes the column first, then the row. Row 2 is the third block: column 0 holds its
  // number, 3, and column 1 its first item, 9, as the blocks start at 1, 5 and 9.
  EXPECT_EQ("3", F().sgCDPReplace->Cells(0, 2));
  EXPECT_EQ("9", F().sgCDPReplace->Cells(1, 2));
  EXPECT_EQ(20, F().sgCDPReplace->ColWidths(0));
  // The position within a block runs up to the block length, here 4. At position 1 the list shows
  // 1, 5, 9; at position 2 it shows 2, 6, 10.
  EXPECT_EQ(4, F().udCDPReplace->Max());
  ASSERT_EQ(3, F().lbCDPReplace->Count());
  EXPECT_EQ("5", F().lbCDPReplace->Items()->Strings(1));
  // The second position of every block.
  F().edCDPReplace->SetText("2");
  EXPECT_EQ(2, F().ReorderBlock);
  EXPECT_EQ("組換後第 2 ﾌﾞﾛｯｸ", F().lbReplaceBlockDis->Caption());
  EXPECT_EQ("10", F().lbCDPReplace->Items()->Strings(2));
  // The grid's order is shown only.
  F().sgCDPReplace->SetSelection({1, 0, 1, 0});
  F().sbCDPReplaceBlockDownClick(nullptr);
  EXPECT_EQ("5", F().sgCDPReplace->Cells(1, 0));

  const int groups = F().Package->Cards.GroupUndoCount();
  F().Button8Click(nullptr);
  // The result takes the first item of each block, then the second, and so on: 1 5 9, 2 6 10, 3 7
  // 11, 4 8 12. Block 1 was moved down in the grid just before, yet 1 still comes ahead of 5.
  EXPECT_EQ(Numbers({1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12}), MainTexts());
  EXPECT_EQ(groups + 1, F().Package->Cards.GroupUndoCount());
  // The count taken before the reorder is the index of the group it adds. The caption's fixed part
  // is 12 bytes long: two brackets and five characters of two bytes each.
  EXPECT_EQ("[配列組換え]", F().Package->Cards.GetGroupUndoCaption(groups).substr(0, 12));
  EXPECT_EQ(0, F().ReorderToolShown);
  F().Package->Cards.GroupUndo();
  EXPECT_EQ(Numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), MainTexts());
}

TEST_F(WordTools, WithinBlocksTheListOrderRearrangesEveryBlock)
{
  OpenTitle(6);
  SelectRows(0, 5);
  F().acCDPReplace->Execute();
  F().rgCDPReplace->SetItemIndex(0);
  // No block count is picked here: choosing the kind already selects the first entry, which is 2
  // for six items. The list then holds the three positions of the first block, 1, 2 and 3.
  ASSERT_EQ(2, F().ReorderBlockCount);
  ASSERT_EQ(3, F().lbCDPReplace->Count());
  EXPECT_EQ("2", F().lbCDPReplace->Items()->Strings(1));

  // Left in its first order, nothing changes and nothing is there to undo.
  const int groups = F().Package->Cards.GroupUndoCount();
  F().Button8Click(nullptr);
  EXPECT_EQ(Numbers({1, 2, 3, 4, 5, 6}), MainTexts());
  EXPECT_EQ(groups, F().Package->Cards.GroupUndoCount());
  EXPECT_FALSE(F().IsTitleModified());

  // Applying closes the tool even when nothing changed, so it has to be opened and set up again.
  F().acCDPReplace->Execute();
  F().rgCDPReplace->SetItemIndex(0);
  // The first entry cannot go up; moved down, it takes the second place in every block.
  F().lbCDPReplace->SetSelected(0, true);
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    F().sbCDPReplaceItemUpClick(nullptr);
    EXPECT_EQ((std::vector<AnsiString>{"設定が不適切です"}), r.Messages());
  }
  // The selection moves along with the entry, so a second press would carry the same entry further
  // down.
  F().sbCDPReplaceItemDownClick(nullptr);
  EXPECT_TRUE(F().lbCDPReplace->Selected(1));
  EXPECT_EQ("1", F().lbCDPReplace->Items()->Strings(1));
  // Showing block 2 keeps the arrangement made on block 1. The order 2, 1, 3 becomes 5, 4, 6
  // there, and applying it gives 2 1 3 5 4 6.
  F().edCDPReplace->SetText("2");
  EXPECT_EQ("5", F().lbCDPReplace->Items()->Strings(0));
  F().Button8Click(nullptr);
  EXPECT_EQ(Numbers({2, 1, 3, 5, 4, 6}), MainTexts());
  EXPECT_TRUE(F().IsTitleModified());
}

TEST_F(WordTools, GridRowsMoveWholeWithTheirObjects)
{
  OpenTitle(8);
  SelectRows(0, 7);
  F().acCDPReplace->Execute();
  F().rgCDPReplace->SetItemIndex(0);
  F().cbCDPReplace->SelectByUser(1);  // 4 blocks of 2
  ASSERT_EQ(4, F().sgCDPReplace->RowCount());
  // The selection is left, top, right, bottom, so it covers rows 1 and 2, blocks 2 and 3. Moving
  // them up turns the order 1 2 3 4 into 2 3 1 4.
  F().sgCDPReplace->SetSelection({1, 1, 1, 2});
  F().sbCDPReplaceBlockUpClick(nullptr);
  EXPECT_EQ("2", F().sgCDPReplace->Cells(0, 0));
  EXPECT_EQ("3", F().sgCDPReplace->Cells(1, 0));
  // The object of a row is the block's original index counted from zero, so block 2 carries 1. It
  // has to travel with the texts to keep telling which block the row stands for.
  EXPECT_EQ(1, reinterpret_cast<std::intptr_t>(F().sgCDPReplace->Objects(0, 0)));
  EXPECT_EQ("1", F().sgCDPReplace->Cells(0, 2));
  EXPECT_EQ(0, F().sgCDPReplace->Selection().Top);
  EXPECT_EQ(1, F().sgCDPReplace->Selection().Bottom);
  // The moved rows now start at row 0, so another step up is refused with the message.
  ModalResponder r;
  r.ExpectResult("TMessageForm", mrOk);
  F().sbCDPReplaceBlockUpClick(nullptr);
  EXPECT_EQ((std::vector<AnsiString>{"設定が不適切です"}), r.Messages());
}

TEST_F(WordTools, RenamingCDTrackThreeToNothingGivesItsNumberAndDropsTheKey)
{
  const AnsiString folder = DiscTitlesFolder(ExeDir(), F().DiscSerial);
  ForceDirectories(folder);
  {
    // The inner scope ends this ini object before the rename works on the same file; the check at
    // the end opens a new one.
    TIniFile ini(folder + "PlayCDs.ini");
    ini.WriteString("DEMO0001", "Track02", "Two");
    ini.WriteString("DEMO0001", "Track03", "Old name");
  }
  for (const char* name : {"One", "Two", "Old name"})
    F().CDTracks->Add("", name, "", "", 0, 1000, 0, 0, "", 0);
  // The tracks are added straight to the data, so the list has to be told its row count before a
  // row can be selected.
  F().lvCDTrack->Items()->SetCount(3);
  F().lvCDTrack->SetItemIndex(2);
  F().SetActiveControl(F().lvCDTrack);
  ModalResponder r;
  r.Expect("TInputQueryForm", [](FormDriver& d) {
    EXPECT_EQ("トラックのタイトル", d.Caption());
    EXPECT_EQ("Old name", d.Text("Edit"));
    d.SetText("Edit", "");
    return mrOk;
  });
  F().acEditTitle->Execute();
  // The replacement name counts from one: index 2 gives track 3, the same number as in the key
  // Track03. Only that key goes; Track02 must survive.
  EXPECT_EQ("トラック 3", F().CDTracks->Item(2).SubText);
  TIniFile ini(folder + "PlayCDs.ini");
  EXPECT_FALSE(ini.ValueExists("DEMO0001", "Track03"));
  EXPECT_EQ("Two", ini.ReadString("DEMO0001", "Track02", ""));
}

TEST_F(WordTools, VirtualTrackNamesSpreadOverTheTracksBelow)
{
  OpenTitle(2);
  auto& tracks = F().Package->VirtualTracks;
  for (const char* name : {"a", "b", "c"})
    tracks.Add("", name, "", "", 0, 1000, 0, 0, "", 0);
  F().lvVCDTrack->Items()->SetCount(3);
  F().lvVCDTrack->SetItemIndex(1);
  F().SetActiveControl(F().lvVCDTrack);
  // Two bars separate the names. Three names are entered but only two tracks remain from index 1
  // on, so B and C are used and D has no track to go to.
  for (const char* text : {"", "B||C||D"}) {
    ModalResponder r;
    r.Expect("TInputQueryForm", [text](FormDriver& d) {
      d.SetText("Edit", text);
      return mrOk;
    });
    F().acEditTitle->Execute();
  }
  // The empty name gave no line; the next gave one line to each track from the selected one.
  EXPECT_EQ("a", tracks.Item(0).SubText);
  EXPECT_EQ("B", tracks.Item(1).SubText);
  EXPECT_EQ("C", tracks.Item(2).SubText);
  const AnsiString last = tracks.GetGroupUndoCaption(tracks.GroupUndoCount() - 1);
  EXPECT_EQ("[タイトル名変更]", last.substr(0, AnsiString("[タイトル名変更]").size()));
  // Both names changed in one undo group, so a single undo brings back b and c together.
  tracks.GroupUndo();
  EXPECT_EQ("b", tracks.Item(1).SubText);
  EXPECT_EQ("c", tracks.Item(2).SubText);
}

// ---- the item filter search

TEST_F(WordTools, FilterWordsMatchAsTheTableSays)
{
  OpenTitle(6, {{"the cat sat", "", ""},
                {"concatenate, cat", "", ""},
                {"a cat, too", "", ""},
                {"dog only", "", "EES=cat here"},
                {"cat and dog", "", ""},
                {"ア cat", "", ""}});
  TFilterCard whole;
  // The capitals are deliberate: with MatchCase left at its default "CAT" finds "cat", and once
  // MatchCase is set below, the same item no longer matches.
  whole.Word1 = "CAT";
  whole.WholeWord = 1;
  const unsigned char main = sfMainText;
  struct Case {
    int item;
    bool match;
  };
  // Between blanks, before a comma: whole; the first occurrence inside a longer word hides a later
  // free one; the field set decides where it looks; a double-byte neighbour is no letter.
  for (Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}, Case{5, true}})
    EXPECT_EQ(c.match, F().ItemMatchesFilter(whole, c.item, main)) << c.item;
  // Item 3 has "cat" only in its EES tag, which is searched as the comment, so adding that field
  // to the set turns the miss into a hit.
  EXPECT_TRUE(F().ItemMatchesFilter(whole, 3, main | sfComment));
  whole.MatchCase = 1;
  EXPECT_FALSE(F().ItemMatchesFilter(whole, 0, main));
  whole.WholeWord = 0;
  whole.MatchCase = 0;
  EXPECT_TRUE(F().ItemMatchesFilter(whole, 1, main));

  // Word1 contained and Word2 not, AND: only the first word matches.
  TFilterCard both;
  both.Word1 = "cat";
  both.Word2 = "dog";
  // AndMode is left at its default, which joins the two conditions with AND. Item 4 holds both
  // words: the first condition is met, the second fails, so the item is refused.
  both.Cond2 = 1;
  EXPECT_TRUE(F().ItemMatchesFilter(both, 0, main));
  EXPECT_FALSE(F().ItemMatchesFilter(both, 4, main));
  // OR: an item without Word1 but with Word2 matches.
  TFilterCard either;
  either.Word1 = "zebra";
  either.Word2 = "dog";
  either.AndMode = 0;
  EXPECT_TRUE(F().ItemMatchesFilter(either, 3, main));
  EXPECT_FALSE(F().ItemMatchesFilter(either, 0, main));
  // Must not contain.
  TFilterCard without;
  without.Word1 = "dog";
  without.Cond1 = 1;
  EXPECT_TRUE(F().ItemMatchesFilter(without, 0, main));
  EXPECT_FALSE(F().ItemMatchesFilter(without, 4, main));
}

TEST_F(WordTools, FindingStepsToTheNextHitAndBeepsPastTheLast)
{
  OpenTitle(4, {{"dog", "", ""}, {"cat", "", ""}, {"bird", "", ""}, {"cat", "", ""}});
  TFilterCard cat;
  cat.Word1 = "cat";
  F().lvPhrases->SetItemIndex(0);
  ModalResponder r;
  // The first argument is the direction: 0 goes down the list, 1 goes up. The search starts beyond
  // the selected row, so repeated calls go from row 0 to 1 and then to 3.
  F().FindMatchingItem(0, cat, sfMainText);
  EXPECT_EQ(1, F().lvPhrases->ItemIndex());
  F().FindMatchingItem(0, cat, sfMainText);
  EXPECT_EQ(3, F().lvPhrases->ItemIndex());
  EXPECT_EQ(0, r.Beeps());
  F().FindMatchingItem(0, cat, sfMainText);
  EXPECT_EQ(1, r.Beeps());
  // A search without a hit only beeps; the row found last stays the one selected.
  EXPECT_EQ(3, F().lvPhrases->ItemIndex());
  EXPECT_EQ(1, F().lvPhrases->SelCount());
  F().FindMatchingItem(1, cat, sfMainText);
  EXPECT_EQ(1, F().lvPhrases->ItemIndex());
  // An empty first word finds nothing here.
  F().FindMatchingItem(0, TFilterCard(), sfMainText);
  EXPECT_EQ(2, r.Beeps());
  // F3 in the phrase list repeats the last search; Shift+F3 goes back.
  F().WordTools->LastFilter = cat;
  F().WordTools->LastFilterFields = sfMainText;
  F().SetActiveControl(F().lvPhrases);
  WORD key = VK_F3;
  F().FormKeyUp(nullptr, key, TShiftState());
  EXPECT_EQ(3, F().lvPhrases->ItemIndex());
  // Set again so that the second call does not depend on what the first left in the variable.
  key = VK_F3;
  F().FormKeyUp(nullptr, key, TShiftState() << ssShift);
  EXPECT_EQ(1, F().lvPhrases->ItemIndex());
}

TEST_F(WordTools, FilterWithAnEmptyFirstWordListsEveryItem)
{
  OpenTitle(3);
  F().lvPhrases->SetItemIndex(0);
  // Direction 2 lists the hits for playing instead of stepping to the next one. Cancelling the
  // dialog that follows does not undo the list, the play order or the selection.
  windows_.FilterAnswer.Direction = 2;
  windows_.ModalResult = mrOk;
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [](FormDriver&) { return mrCancel; });
  F().acItemFilter->Execute();
  EXPECT_EQ((std::vector<int>{0, 1, 2}), F().PlayOrder);
  EXPECT_EQ(3, F().lvForPlay->Items()->Count());
  EXPECT_EQ(3, F().lvPhrases->SelCount());
  EXPECT_EQ("3 個ヒットしました", F().lbTelop->Caption());
  EXPECT_EQ(2, F().WordTools->LastFilterDirection);
  EXPECT_EQ(31, F().WordTools->LastFilterFields);
  // No field ticked: the note, and the last search stays.
  windows_.FilterAnswer = TItemFilterChoice();
  windows_.FilterAnswer.Word1 = "x";
  windows_.FilterAnswer.InMainText = windows_.FilterAnswer.InSubText =
      windows_.FilterAnswer.InComment = false;
  // With the three text fields off and the tag boxes not shown, no field is left to search.
  windows_.FilterAnswer.TagBoxesShown = false;
  r.ExpectResult("TMessageForm", mrOk);
  F().acItemFilter->Execute();
  EXPECT_EQ("検索対象にチェックを入れてください", r.Messages().back());
  EXPECT_EQ(2, F().WordTools->LastFilterDirection);
}

TEST_F(WordTools, TheTwentySeventhWordPushesTheOldestOut)
{
  OpenTitle(2);
  F().lvPhrases->SetItemIndex(0);
  windows_.ModalResult = mrOk;
  ModalResponder r;
  for (int i = 1; i <= 27; ++i) {
    // The blanks around the words test the trimming: the ini file below holds "w27" without them.
    windows_.FilterAnswer.Word1 = " w" + IntToStr(i) + " ";
    if (i == 27)
      windows_.FilterAnswer.Word2 = "w5";  // an older word moves to the top, behind the first
    F().acItemFilter->Execute();
  }
  // The dialog got the recent words, newest first, the newest as its first word.
  EXPECT_EQ(26, windows_.RecentWords.Count());
  EXPECT_EQ("w26", windows_.RecentWords[0]);
  EXPECT_EQ("w26", windows_.FilterGiven.Word1);
  TIniFile ini(DataDir() + "Play.ini");
  TStringList values;
  ini.ReadSectionValues("フィルター検索", values);
  // There are 26 places, with the keys A to Z. Run 27 puts w27 first and lifts w5 to second; then
  // follow w26 down to w6, w4, w3 and w2. That is 2 + 21 + 3 = 26, and w1 falls out.
  ASSERT_EQ(26, values.Count());
  EXPECT_EQ("A=w27", values[0]);
  EXPECT_EQ("B=w5", values[1]);
  EXPECT_EQ("C=w26", values[2]);
  EXPECT_EQ("Z=w2", values[25]);
  for (int i = 0; i < values.Count(); ++i)
    EXPECT_NE("w1", values.ValueFromIndex(i));
}

// ---- the word tools

TEST_F(WordTools, PartOfSpeechComesFromTheMarkAtTheEndOfTheSubText)
{
  TWords dic;
  for (const char* pos : {"動", "名"}) {
    const int start = dic.Lines.Add("##");
    // A record starts on the line after its "##", so the two starts are 1 and 11. With the mark,
    // eight fields and the part of speech, each record takes 10 lines, which is the RecordLength
    // set below.
    dic.RecordStarts.push_back(start + 1);
    for (const char* line : {"book", "p", "v", "vl", "c", "1", "2", "4"})
      dic.Lines.Add(line);
    dic.Lines.Add(pos);
  }
  dic.RecordLength = 10;
  TPlayCardItem item;
  item.MainText = " book ";
  item.SubText = "本［名］";
  // Both records hold the same word, so only the part of speech can tell them apart. The result is
  // the record's index: 0 for the first, 1 for the second. The blanks around "book" do not matter.
  EXPECT_EQ(1, F().FindDictionaryWord(&dic, item));
  item.SubText = "名］ほん";  // the bracket within the first four bytes: any part
  EXPECT_EQ(0, F().FindDictionaryWord(&dic, item));
  item.SubText = "本［動］";
  EXPECT_EQ(0, F().FindDictionaryWord(&dic, item));
}

TEST_F(WordTools, GatheredCardsBecomeAnUnsavedUntitledTitle)
{
  OpenTitle(2);
  // Nothing to gather from.
  {
    ModalResponder r;
    r.ExpectResult("TMessageForm", mrOk);
    F().GatherWordCards(9);
    EXPECT_EQ("収集対象となるタイトルがないか、フォルダが選択されていません", r.Messages().at(0));
  }
  // Gathering takes its source titles from this list, which here is visible and has a ticked
  // entry; the refused call above had neither.
  F().clbSelTitles->SetVisible(true);
  F().clbSelTitles->Items()->Add(title_);
  F().clbSelTitles->SetChecked(0, true);
  windows_.Gathered.Add("cat", "猫［名］", "", "", 0, 1000, 0, 0, "", 0);
  windows_.Gathered.Add("dog", "犬［名］", "", "", 1000, 2000, 0, 0, "", 0);
  windows_.Gathered.Add("bird", "鳥［名］", "", "", 2000, 3000, 0, 0, "", 0);
  windows_.GatherSortAnswer = 2;
  // 7 lies beyond the last sort, so the dialog must be given 2. The variable does not belong to
  // the form and keeps its value after the test.
  LastGatherSort = 7;
  windows_.ModalResult = mrOk;
  F().GatherWordCards(9);

  // The remembered sort, at most the last entry; the kind asked.
  EXPECT_EQ(2, windows_.GatherSortGiven);
  EXPECT_EQ(2, LastGatherSort);
  EXPECT_NE(windows_.Calls.end(),
            std::find(windows_.Calls.begin(), windows_.Calls.end(), "Dialogue.Kind(9)"));
  EXPECT_EQ("無題", F().TitleName);
  EXPECT_EQ("newTitleFile", F().TitleFileName);
  EXPECT_TRUE(F().IsTitleModified());
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  ASSERT_EQ(3, F().Package->Cards.Count());
  EXPECT_EQ("dog", F().Package->Cards.Item(1).MainText);
  EXPECT_EQ(3, F().lvPhrases->Items()->Count());
  // The title file itself is untouched.
  TPlayPackage pkg;
  // Read again from disk, since the window now holds the gathered cards under a placeholder file
  // name.
  ASSERT_TRUE(pkg.LoadFromFile(title_, false, 0));
  EXPECT_EQ(2, pkg.Cards.Count());

  // Cancelled: the open title stays.
  windows_.ModalResult = mrCancel;
  F().GatherWordCards(9);
  EXPECT_EQ("無題", F().TitleName);
}

TEST_F(WordTools, TheWordBookNeedsTheWordPicker)
{
  OpenTitle(2);
  ModalResponder r;
  // The answers are listed in the order the dialogs come: first the question, then the message
  // that the program file is absent. The check comes before the title is closed, so the title is
  // still open at the end.
  r.ExpectResult("TMyMessageForm", mrYes);
  r.ExpectResult("TMessageForm", mrOk);
  F().acWordsWords->Execute();
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ("レキシボがありません\r\n" + ExeDir() + "LexivoFP.exe", r.Messages()[1]);
  EXPECT_EQ(title_, F().TitleFileName);
}

TEST_F(WordTools, TheWordBookPathSeparatesItsParts)
{
  F().DiscTitleDir = "C:\\Orva\\titles\\D\\DEMO0001";
  F().DiscFolder = "Demo\\";
  F().TitleFileName = "C:\\Orva\\titles\\D\\DEMO0001\\Cats.qvc";
  F().tvTitles->Items()->Clear();
  TTreeNode* root = F().tvTitles->Items()->Add(nullptr, "root");
  TTreeNode* sub = F().tvTitles->Items()->AddChild(root, "lesson");
  F().tvTitles->SetSelected(sub);
  // The path is built from the title folder, the word book folder, the disc folder, the tree nodes
  // below the root and the title's file name with "-wfp" added. The root's own name is left out.
  // DiscFolder brings its own backslash here and must not get a second one.
  EXPECT_EQ("C:\\Orva\\titles\\D\\DEMO0001\\単語帳\\Demo\\lesson\\Cats-wfp.qvc",
            F().WordBookFile());
  F().tvTitles->SetSelected(root);
  EXPECT_EQ("C:\\Orva\\titles\\D\\DEMO0001\\単語帳\\Demo\\Cats-wfp.qvc", F().WordBookFile());
}

TEST(SoundDictionaries, ADiscCodeNamesAFolderOnlyAsOneWindowsName)
{
  TestRoot root;
  // Until the "$dic" folder exists the disc's title folder itself is the answer; afterwards the
  // subfolder is.
  EXPECT_EQ(DiscTitlesFolder(ExeDir(), "QD-1"), SoundDictionaryFolder("QD-1"));
  ForceDirectories(DiscTitlesFolder(ExeDir(), "QD-1") + "$dic");
  EXPECT_EQ(DiscTitlesFolder(ExeDir(), "QD-1") + "$dic\\", SoundDictionaryFolder("QD-1"));
  // Each of these would not name exactly one folder on Windows: empty, a step up, a path of
  // several parts, a drive prefix, a trailing dot or blank, a device name, a wildcard. They all
  // give an empty path.
  for (const char* code : {"", "..", "..\\..\\evil", "a\\b", "a/b", "C:x", "x.", "x ", "con", "a*"})
    EXPECT_EQ("", SoundDictionaryFolder(code)) << code;
}

TEST_F(WordTools, ADictionaryDiscWithAHostileCodeIsNotOpened)
{
  OpenTitle(2, {{"The cat", "猫", ""}, {"A dog ", "犬", ""}});
  TestDrives drives(root_);
  const std::string disc = drives.AddCdrom('D', "DICT", 5);
  {
    const AnsiString made = ExeDir() + "made\\";
    ForceDirectories(made);
    // SaveAndFree both writes the file and releases the object, so there is no delete. The file is
    // made under the program's folder first, then its bytes are copied onto the disc's host
    // directory.
    TDataFile* file = new TDataFile(made + "vcd.ini");
    for (const char* l : {"[system]", "code=..\\..\\evil"})
      file->Add(l);
    file->SaveAndFree();
    WriteHostBytes(disc + "/Dict/vcd.ini", ReadHostBytes(HostPath(made + "vcd.ini")));
  }
  // An empty file is enough to get past the check for the picker, and the run goes on to the
  // dictionary.
  TStringList picker;
  picker.SaveToFile(ExeDir() + "LexivoFP.exe");
  windows_.DictionaryAnswer = "D:\\Dict";
  windows_.ModalResult = mrOk;
  F().CurrentDrive = 'C';
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrYes);
  r.ExpectResult("TMessageForm", mrOk);
  F().acWordsWords->Execute();
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ("音の辞典を開けませんでした", r.Messages()[1]);
  // The title's texts went to the exchange file in the user's application data.
  TStringList sent;
  sent.LoadFromFile(AppDataDir() + "ss$$lxfp.txt");
  ASSERT_EQ(2, sent.Count());
  // The main text was "A dog " with a blank at the end; it is sent trimmed.
  EXPECT_EQ("A dog", sent[1]);
  // The title is already closed when the dictionary is refused, and it is not opened again.
  EXPECT_EQ("", F().TitleFileName);
}

// The word book from the demo disc as the sound dictionary, with a stand-in word picker.
class WordBooks : public WordTools {
protected:
  void SetUp() override
  {
    WordTools::SetUp();
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true));
    OpenTitle(2, {{"The cat", "猫", ""}, {"A dog", "犬", ""}});
    F().DiscTitleDir = ExcludeTrailingBackslash(DiscTitlesPath(ExeDir(), DemoDiscCode));
    F().DiscFolder = "Mine";
    // Taken after the title, DiscTitleDir and DiscFolder are set, because the path is built from
    // them. It is kept because the action itself changes the open title.
    book_ = F().WordBookFile();
    TStringList picker;
    picker.SaveToFile(ExeDir() + "LexivoFP.exe");
    windows_.DictionaryAnswer = ExeDir() + "vcd\\" + DemoDiscFolder;
    windows_.ModalResult = mrOk;
    // The hook takes the place of starting the picker. It checks the program and the quoted
    // exchange file, and answers in a file of the same name with "1" added. An empty words_ plays
    // a picker that writes nothing, so a test sets words_ before running the action.
    previous_ = SetSiblingProgramHook([this](const AnsiString& program, const AnsiString& arg) {
      ++pickerRuns_;
      EXPECT_EQ(ExeDir() + "LexivoFP.exe", program);
      EXPECT_EQ("\"" + AppDataDir() + "ss$$lxfp.txt\"", arg);
      if (!words_.empty()) {
        TStringList list;
        list.SetText(words_);
        list.SaveToFile(AppDataDir() + "ss$$lxfp.txt1");
      }
      return true;
    });
  }
  void TearDown() override
  {
    // The hook captures this fixture, so it is taken out before the fixture goes away.
    SetSiblingProgramHook(previous_);
    WordTools::TearDown();
  }
  AnsiString book_;
  AnsiString words_;
  int pickerRuns_ = 0;
  TSiblingProgramHook previous_;
};

TEST_F(WordBooks, AnExistingBookOpensWithoutThePicker)
{
  EXPECT_EQ(DiscTitlesPath(ExeDir(), DemoDiscCode) + "\\単語帳\\Mine\\Words-wfp.qvc", book_);
  ForceDirectories(ExtractFileDir(book_));
  TPlayPackage existing;
  existing.Header.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
  existing.Header.Add("VolFileTitle=Book");
  existing.Cards.Add("word", "語", "", "", 0, 1000, 0, 0, "", 0);
  ASSERT_TRUE(existing.SaveToFile(book_, "tester", "", ""));
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrYes);
  r.ExpectResult("TMyMessageForm", mrNo);
  r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ("pmMenus", menu.Name());  // the book's exercises are offered at once
    return nullptr;
  });
  F().acWordsWords->Execute();
  // Nothing pending means that both questions and the menu did appear; without this check a dialog
  // that never came would go unnoticed.
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(0, pickerRuns_);
  EXPECT_EQ(book_, F().TitleFileName);
  EXPECT_EQ(1, F().Tempo);
  // The dictionary disc is the open one; its titles are the ones to gather from.
  EXPECT_EQ(DemoDiscCode, F().DiscSerial);
  EXPECT_EQ(static_cast<int>(DemoDiscTitleFiles(ExeDir()).size()), F().SelectedTitles->Count());
}

TEST_F(WordBooks, APickerThatWritesNoListLeavesNoTitleOpen)
{
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrYes);
  r.ExpectResult("TMessageForm", mrOk);
  F().acWordsWords->Execute();
  EXPECT_EQ(1, pickerRuns_);
  EXPECT_EQ("単語リストの受け取りができませんでした", r.Messages().back());
  EXPECT_EQ("", F().TitleFileName);
  EXPECT_TRUE(F().Visible());
}

TEST_F(WordBooks, TheWordsGatheredBecomeTheSavedBook)
{
  words_ = "cat\r\ndog";
  windows_.Gathered.Add("cat", "猫［名］", "", "", 0, 1000, 0, 0, "", 0);
  // The expected order is the opening question, the file dialog, the name prompt and the exercise
  // menu.
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrYes);
  r.Expect("TFileDialogForm", [this](FormDriver& d) {
    d.SetText("FileName", book_);
    d.Click("OK");
    return mrOk;
  });
  r.ExpectResult("TInputQueryForm", mrOk);  // the saved title's name, as it is
  r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    EXPECT_EQ("pmMenus", menu.Name());
    return nullptr;
  });
  F().acWordsWords->Execute();
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(1, pickerRuns_);
  // Both words of the picker's list reach the gathering, but the fake has a card for "cat" only,
  // so the saved book holds one card.
  EXPECT_EQ(2, windows_.WordList.Count());
  EXPECT_NE(windows_.Calls.end(),
            std::find(windows_.Calls.begin(), windows_.Calls.end(), "Dialogue.GatherAndConfirm"));
  EXPECT_EQ(book_, F().TitleFileName);
  EXPECT_EQ("Words", F().TitleName);
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(book_, false, 0));
  ASSERT_EQ(1, saved.Cards.Count());
  EXPECT_EQ("cat", saved.Cards.Item(0).MainText);
  // These two header values are read from the saved file, so they show that the book's text layout
  // was stored with it.
  EXPECT_EQ("taCenter", saved.GetHeaderValue("MTxAln"));
  EXPECT_EQ("64", saved.GetHeaderValue("MTxFSz"));
}

}  // namespace
