// The item operations of the main window on small titles made in the test: joining, pause items,
// blanks, keeping the selection, virtual tracks, titles cut at an interval, the copy tool, and the
// title-page helpers beside them.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Spin.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemops_test {

// Runs the main window's item commands on short lists and checks the items, undo steps, messages
// and written files that result. A test usually calls Title to put Row literals into the open
// package and the phrase list, selects rows, executes an action and reads the items back. Answers
// to questions are queued in a ModalResponder before the action runs, in the order the questions
// come. IntervalTitles adds a 25-second track whose titles are saved to disk, and CopyTool sets
// the copy page's controls and reads the clipboard. The steps of a test share one window, so row
// numbers and undo counts depend on what was done before.
struct Row {
  const char* main;
  const char* sub = "";
  const char* data = "";
  const char* picture = "";
  // Packed positions from MakePos or MakeTmsf. They have to suit the time format given to Title,
  // which applies to all rows of the call.
  int start = 0;
  int end = 0;
};

class ItemOps : public WithMainWindow {
protected:
  // A title of the given items on the phrase page, the phrase list in front with the focus.
  TUndoPlayCardList& Title(const std::vector<Row>& rows, std::uint8_t format = mtfTrackMilliseconds)
  {
    TPlayPackage& p = *F().Package;
    // Rows are appended to what the package already holds, and the returned reference is the live
    // list, not a copy.
    for (const Row& r : rows)
      p.Cards.Add(r.main, r.sub, r.data, r.picture, r.start, r.end, format, 0, "", 0);
    // Forgets the additions above, so that a test's undo count starts at zero and covers its own
    // commands alone.
    p.ClearUndo();
    F().SetDataState(dstDiscRead | dstTitleOpen);
    F().SetPlaySource(2);
    F().SetPanelLayout(2);
    F().pcPlayerList->SetActivePage(F().tsPhrSheet);
    // The view keeps its own row count, which has to match the cards before rows can be selected.
    F().lvPhrases->Items()->SetCount(p.Cards.Count());
    // The item commands work on the focused list; acItemsInsert, for one, does nothing without it.
    F().SetActiveControl(F().lvPhrases);
    return p.Cards;
  }
  // Replaces the selection. Rows are counted from 0 in the list as it stands, so they shift after
  // an insertion or a deletion.
  void Select(TListView* view, std::initializer_list<int> rows)
  {
    view->ClearSelection();
    for (int r : rows)
      view->Items()->Item(r)->SetSelected(true);
  }
  // Reads the package, not the view, so a stale row count in the view would go unnoticed here;
  // tests that care check it separately.
  std::vector<AnsiString> Mains()
  {
    std::vector<AnsiString> m;
    for (int i = 0; i < F().Package->Cards.Count(); ++i)
      m.push_back(F().Package->Cards.Item(i).MainText);
    return m;
  }
  // Makes AnsiStrings of the literals, so that comparisons go by content and not by pointer.
  static std::vector<AnsiString> V(std::initializer_list<const char*> l)
  {
    return std::vector<AnsiString>(l.begin(), l.end());
  }
};

TEST_F(ItemOps, JoiningTakesThePauseItemIntoTheItemBeforeAsOneUndoStep)
{
  // The first two items become one: the blanks after A are dropped and the pause item turns into a
  // break, giving "A||". Five rows become four.
  TUndoPlayCardList& cards = Title({{"A  "}, {"*****"}, {"B"}, {"||*****||"}, {"C"}});
  Select(F().lvPhrases, {0, 1, 2, 3, 4});
  F().acUnitePhrasesA->Execute();
  // A pause item marked with line breaks is not a plain pause mark: it stays.
  EXPECT_EQ(V({"A||", "B", "||*****||", "C"}), Mains());
  EXPECT_EQ(4, F().lvPhrases->Items()->Count());
  // One row lost its selection, the last one.
  EXPECT_EQ(4, F().lvPhrases->SelCount());
  EXPECT_EQ(1, cards.GroupUndoCount());
  EXPECT_NE(AnsiString::npos, cards.GetGroupUndoCaption(0).find("統合(拡張)"));
  // One undo brings back the removed row and also the trailing blanks of "A  ".
  cards.GroupUndo();
  EXPECT_EQ(V({"A  ", "*****", "B", "||*****||", "C"}), Mains());

  // A lone selected row is not enough.
  Select(F().lvPhrases, {1});
  ModalResponder r;
  r.ExpectResult("", mrOk);
  F().acUnitePhrasesA->Execute();
  EXPECT_EQ(V({"項目を２つ以上選択しましょう"}), r.Messages());
}

TEST_F(ItemOps, DelPauseDeletesPauseItemsAlsoBetweenLineBreaks)
{
  TUndoPlayCardList& cards = Title({{"A"}, {"||*****||"}, {"*****"}, {"B"}, {"*****"}});
  Select(F().lvPhrases, {0});
  {
    // One selected row: the whole list, after the question; No keeps everything.
    ModalResponder r;
    r.ExpectResult("", mrNo);
    F().acDelPause->Execute();
    EXPECT_EQ(V({"すべての項目の中から\"*****\"の項目を削除します。いいですか？"}), r.Messages());
  }
  EXPECT_EQ(5, cards.Count());
  {
    ModalResponder r;
    r.ExpectResult("", mrYes);
    F().acDelPause->Execute();
  }
  EXPECT_EQ(V({"A", "B"}), Mains());
  EXPECT_EQ(2, F().lvPhrases->Items()->Count());
  cards.GroupUndo();
  EXPECT_EQ(5, cards.Count());
  // The undo was called on the cards directly, so the view's count is set by hand before rows 3
  // and 4 can be selected again.
  F().lvPhrases->Items()->SetCount(5);

  // Several selected rows: only those, without a question.
  Select(F().lvPhrases, {1, 3, 4});
  // Rows 1 and 4 are selected pause items and go. B is selected but is no pause item, and the
  // pause item in row 2 is not selected, so both stay.
  F().acDelPause->Execute();
  EXPECT_EQ(V({"A", "*****", "B"}), Mains());
}

TEST_F(ItemOps, ABlankItemFillsTheGapBeforeTheSelectedItem)
{
  TUndoPlayCardList& cards =
      Title({{"one", "s", "SST=0", "a.jpg", MakePos(1, 1000), MakePos(1, 2000)},
             {"two", "", "", "", MakePos(1, 2500), MakePos(1, 3000)},
             {"three", "", "", "", MakePos(2, 100), MakePos(2, 900)}});
  Select(F().lvPhrases, {0});
  F().acItemsInsert->Execute();
  ASSERT_EQ(4, cards.Count());
  TPlayCardItem blank = cards.Item(0);
  // Before the first item: no length, at its start, nothing of its texts.
  EXPECT_EQ(MakePos(1, 1000), blank.StartPos);
  EXPECT_EQ(MakePos(1, 1000), blank.EndPos);
  // Joined so that a single comparison shows all four texts to be empty.
  EXPECT_EQ("", blank.MainText + blank.SubText + blank.DataText + blank.Picture);
  EXPECT_EQ(4, F().lvPhrases->Items()->Count());

  // The blank put in front moved "two" from row 1 to row 2. The new item takes the gap from the
  // end of "one" at 2000 to the start of "two" at 2500.
  Select(F().lvPhrases, {2});  // "two", after "one" on the same track
  F().acItemsInsert->Execute();
  blank = cards.Item(2);
  EXPECT_EQ(MakePos(1, 2000), blank.StartPos);
  EXPECT_EQ(MakePos(1, 2500), blank.EndPos);
  // The list is now blank, one, blank, two, three. The item before "three" ends on track 1, so
  // there is no gap to measure and the blank has no length at 2:100.
  Select(F().lvPhrases, {4});  // "three", on another track than "two"
  F().acItemsInsert->Execute();
  EXPECT_EQ(MakePos(2, 100), cards.Item(4).StartPos);
  EXPECT_EQ(MakePos(2, 100), cards.Item(4).EndPos);
  EXPECT_EQ(3, cards.GroupUndoCount());

  // Nothing happens while the focus is elsewhere.
  F().SetActiveControl(nullptr);
  F().acItemsInsert->Execute();
  EXPECT_EQ(6, cards.Count());
}

TEST_F(ItemOps, KeepingTheSelectionLeavesItsItemsAndMayDropTheVirtualTracks)
{
  TUndoPlayCardList& cards = Title({{"a"}, {"b"}, {"c"}, {"d"}});
  F().Package->VirtualTracks.Add(" 0:01", "v", "", "", 0, 1000, 2, 0, "", 0);
  // Keeps the virtual track added by hand out of the undo steps counted below.
  F().Package->ClearUndo();
  Select(F().lvPhrases, {1, 3});
  {
    ModalResponder r;
    r.ExpectResult("", mrYes);
    F().acItemsPack->Execute();
    EXPECT_EQ(V({"不要になった仮想トラックを編集（削除）しますか？"}), r.Messages());
  }
  EXPECT_EQ(V({"b", "d"}), Mains());
  EXPECT_EQ(2, F().ItemClipboard->Count());
  // Yes to the question removes the virtual track as well.
  EXPECT_EQ(0, F().Package->VirtualTracks.Count());
  EXPECT_EQ(1, cards.GroupUndoCount());
  cards.GroupUndo();
  EXPECT_EQ(V({"a", "b", "c", "d"}), Mains());
}

TEST_F(ItemOps, AMainTextIsCopiedIntoTheSelectedBlankItemsOfItsRun)
{
  Title({{"Hello.", "", "SST=0,SLG=6"}, {""}, {""}, {"Other"}, {""}});
  // Row 2 is filled because it is blank, selected and in the run below "Hello.". Row 1 is blank
  // but not selected, and row 4 is selected but "Other" ends the run before it.
  Select(F().lvPhrases, {0, 2, 4});
  F().miCopyMainTextSelSpaceBelowClick(nullptr);
  EXPECT_EQ(V({"Hello.", "", "Hello.", "Other", ""}), Mains());
  // The data text comes along with the main text, so the copy covers the same part of the
  // sentence.
  EXPECT_EQ("SST=0,SLG=6", F().Package->Cards.Item(2).DataText);
}

// A CD title: its items address track 3 in TMSF.
TEST_F(ItemOps, AVirtualTrackGetsItsDurationWithoutTheFractionAndANumberedTitle)
{
  Title({{"Good morning.", "", "", "", MakeTmsf(3, 0, 10, 37), MakeTmsf(3, 0, 20, 0)},
         {"See you.", "", "", "", MakeTmsf(3, 0, 15, 0), MakeTmsf(3, 1, 12, 67)},
         {"Elsewhere.", "", "", "", MakeTmsf(4, 0, 1, 0), MakeTmsf(4, 0, 2, 0)}},
        mtfTMSF);
  Select(F().lvPhrases, {0, 1});
  {
    // The form is accepted as it opens, so the suggested name, a two-digit number and the first
    // selected item's text, becomes the track's title.
    ModalResponder r;
    r.Expect("TInputQueryForm", [](FormDriver& f) {
      EXPECT_EQ("仮想トラックタイトル入力", f.Caption());
      EXPECT_EQ("01 Good morning.", f.Text("Edit"));
      return mrOk;
    });
    F().acMakeVTrack->Execute();
  }
  TPlayCards& tracks = F().Package->VirtualTracks;
  ASSERT_EQ(1, tracks.Count());
  const TPlayCardItem vt = tracks.Item(0);
  // From 0:10:37 to 1:12:67 is 62 seconds and 30 frames of 75; the frames are dropped, which gives
  // 1:02.
  EXPECT_EQ(" 1:02", vt.MainText);
  EXPECT_EQ("01 Good morning.", vt.SubText);
  EXPECT_EQ(MakeTmsf(3, 0, 10, 37), vt.StartPos);
  EXPECT_EQ(MakeTmsf(3, 1, 12, 67), vt.EndPos);
  EXPECT_EQ(1, F().lvVCDTrack->Items()->Count());
  EXPECT_TRUE(F().DataState & dstVirtualTracks);

  // Items of two tracks make none.
  Select(F().lvPhrases, {1, 2});
  ModalResponder r;
  r.ExpectResult("", mrOk);
  F().acMakeVTrack->Execute();
  EXPECT_EQ(V({"仮想トラックは、同一トラック内のフレームに限ります\r\n\r\n"
               "複数のトラックにまたがってフレームを選択しないでください"}),
            r.Messages());
  // The refusal beeps once and leaves the earlier virtual track as the only one.
  EXPECT_EQ(1, r.Beeps());
  EXPECT_EQ(1, tracks.Count());
}

TEST_F(ItemOps, AVirtualTrackOfFramesIsTimedByTheFrameLength)
{
  // 40 ms a frame (stored times 100): 1500 frames are a minute.
  F().MainPlayer->AddMedia("C:\\v.avi", 100000, 4000, mtfFrames);
  // From frame 100 to frame 1600 is 1500 frames; at 40 ms each that is 60,000 ms, shown as 1:00.
  Title({{"x", "", "", "", MakePos(1, 100), MakePos(1, 1600)}}, mtfFrames);
  Select(F().lvPhrases, {0});
  F().MakeVirtualTrack(true);
  ASSERT_EQ(1, F().Package->VirtualTracks.Count());
  EXPECT_EQ(" 1:00", F().Package->VirtualTracks.Item(0).MainText);
}

// Sets up a virtual CD with one selected track backed by a real wave file, so that the command has
// something to cut. The resulting titles are saved, and the tests judge them mostly by loading the
// file again.
class IntervalTitles : public ItemOps {
protected:
  void SetUp() override
  {
    ItemOps::SetUp();
    const AnsiString media = ExeDir() + "vcd\\disc\\talk.wav";
    MakeToneWave(HostPath(media), 25000);
    F().MainPlayer->SetMediaType(mtVirtualCD);
    F().MainPlayer->AddMedia(media, 25000, 0, mtfTrackMilliseconds);
    F().CDTracks->Add(" 0:25", "talk", "", "", MakePos(1, 0), MakePos(1, 25000),
                      mtfTrackMilliseconds, 0, media, 1);
    // The row has to exist in the view before it can be selected at the end of the setup.
    F().lvCDTrack->Items()->SetCount(1);
    F().DiscSerial = "CODE1";
    F().lvCDTrack->Items()->Item(0)->SetSelected(true);
    // Where the title is expected: the folder for the disc's code, with the track's name as the
    // file name.
    file_ = DiscTitlesFolder(ExeDir(), "CODE1") + "talk.qvc";
  }
  // Runs the command and picks an entry of the interval box by its index: 9 stands for ten seconds
  // and 4 for five. Questions that follow the box are queued by the second argument, after the box
  // itself, because the answers are used in order.
  void Cut(int choice, std::function<void(ModalResponder&)> more = nullptr)
  {
    ModalResponder r;
    r.Expect("", "MessageDlgComboBox", [choice](FormDriver& f) {
      f.Select("ComboBox", choice);
      return mrOk;
    });
    if (more)
      more(r);
    F().acCreateAtInterval->Execute();
    // One beep is expected for each run, with or without the overwrite question.
    EXPECT_EQ(1, r.Beeps());
  }
  // Reads the saved file into a package of its own, so the lengths are those on disk and not those
  // in the window. A file that does not load gives an empty list.
  std::vector<int> Lengths()
  {
    TPlayPackage p;
    p.Player = F().MainPlayer;
    std::vector<int> l;
    if (!p.LoadFromFile(file_, false, 3))
      return l;
    for (int i = 0; i < p.Cards.Count(); ++i)
      l.push_back(PosMilliseconds(p.Cards.Item(i).EndPos) -
                  PosMilliseconds(p.Cards.Item(i).StartPos));
    return l;
  }
  SimMediaScope sim_;
  AnsiString file_;
};

TEST_F(IntervalTitles, ATwentyFiveSecondTrackCutAtTenSecondsGivesTenTenAndFive)
{
  Cut(9);
  EXPECT_EQ((std::vector<int>{10000, 10000, 5000}), Lengths());
  TPlayPackage p;
  // Loaded once more for what Lengths does not show: the header values, and that the items span
  // the track from 0 to 25000.
  ASSERT_TRUE(p.LoadFromFile(file_, false, 3));
  EXPECT_EQ("talk", p.GetHeaderValue("VolFileTitle"));
  EXPECT_EQ("CODE1", p.GetHeaderValue("VolSerialNum"));
  EXPECT_EQ(MakePos(1, 0), p.Cards.Item(0).StartPos);
  EXPECT_EQ(MakePos(1, 25000), p.Cards.Item(2).EndPos);
}

TEST_F(IntervalTitles, AnExistingTitleIsWrittenOverOnlyOnYes)
{
  // Writes the title that the next two runs find in their way.
  Cut(9);
  // No keeps the title of ten-second items.
  Cut(4, [](ModalResponder& r) {
    r.Expect("", [](FormDriver& f) {
      EXPECT_EQ(AnsiString("同じ名前があります、上書きしてもいいですか？\r\n\r\ntalk"),
                f.Text("Message"));
      return mrNo;
    });
  });
  EXPECT_EQ((std::vector<int>{10000, 10000, 5000}), Lengths());
  Cut(4, [](ModalResponder& r) { r.ExpectResult("", mrYes); });
  // 25 seconds at five each give five items, so the file was replaced and not added to.
  EXPECT_EQ((std::vector<int>{5000, 5000, 5000, 5000, 5000}), Lengths());
}

TEST_F(IntervalTitles, WithoutASelectedTrackNothingIsMade)
{
  // The setup selected the track, so the selection has to be taken away first.
  F().lvCDTrack->ClearSelection();
  ModalResponder r;
  r.ExpectResult("", mrOk);
  F().acCreateAtInterval->Execute();
  EXPECT_EQ(V({"タイトルを作成するトラックを選択しましょう"}), r.Messages());
  EXPECT_FALSE(FileExists(file_));
}

TEST_F(IntervalTitles, FramesAreCutIntoItemsOfTheChosenSeconds)
{
  // 40 ms a frame, 500 frames: 20 seconds.
  const AnsiString media = ExeDir() + "vcd\\disc\\film.wav";
  MakeToneWave(HostPath(media), 20000);
  // Registers the 20-second wave as 500 frames, so the cutting has to count in frames and not in
  // milliseconds.
  F().MainPlayer->AddMedia(media, 500, 4000, mtfFrames);
  F().CDTracks->Add(" 0:20", "film", "", "", MakePos(2, 0), MakePos(2, 500), mtfFrames, 0, media,
                    2);
  // Ten seconds at 40 ms a frame are 250 frames, so the items run from 0 to 250 and from 250 to
  // 500. The first argument is the track's index counted from 0, here the second track.
  F().CreateTitleAtIntervals(1, 10, "film");
  const TPlayCardList& cards = F().Package->Cards;
  ASSERT_EQ(2, cards.Count());
  EXPECT_EQ(MakePos(2, 0), cards.Item(0).StartPos);
  EXPECT_EQ(MakePos(2, 250), cards.Item(0).EndPos);
  EXPECT_EQ(MakePos(2, 500), cards.Item(1).EndPos);
  // The items keep the frame format of their track, without which their positions would be
  // misread.
  EXPECT_EQ(mtfFrames, cards.Item(1).TimeFormat);
}

TEST_F(IntervalTitles, AnEditedTitleThatStaysOpenStopsTheCommand)
{
  Title({{"a"}});
  F().SetModified(true);
  ModalResponder r;
  // Cancel at the first question keeps the edited title open; the second message is the refusal
  // that follows. The interval box does not come up.
  r.ExpectResult("", mrCancel).ExpectResult("", mrOk);
  F().acCreateAtInterval->Execute();
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ("開いているタイトルを閉じてください", r.Messages()[1]);
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  EXPECT_FALSE(FileExists(file_));
}

class CopyTool : public ItemOps {
protected:
  // Sets all five controls on each call, so no option carries over from the call before. Range 0
  // takes the whole list and 1 the selected rows; with the page box checked, though, both pages
  // come out while just one row is selected.
  AnsiString Copy(int entry, int range, bool title = false, bool slash = false, bool page = false)
  {
    F().rgCopyMemo->SetItemIndex(entry);
    F().rgCopyMemoRange->SetItemIndex(range);
    F().cbCopyWithTitle->SetChecked(title);
    F().cbJointWithSlash->SetChecked(slash);
    F().cbCopyPage->SetChecked(page);
    F().sbCopyText->Click();
    return Clipboard()->AsText();
  }
};

TEST_F(CopyTool, EachEntryGivesItsLines)
{
  // Two pages: "Hi. How are you?" in two items, then "Bye.||See you." in one.
  Title({{"Hi. How are you?", "やあ。", "SST=0,SLG=3,TAG=Tom,EES=c1", "p.jpg", MakeTmsf(2, 0, 1, 0),
          MakeTmsf(2, 0, 2, 5)},
         {"Hi. How are you?", "元気？", "SST=4,SLG=12,TACK=q", "p.jpg", MakeTmsf(2, 0, 2, 5),
          MakeTmsf(2, 0, 4, 0)},
         {"Bye.||See you.", "さよなら", "", "a.jpg", MakeTmsf(3, 0, 0, 0), MakeTmsf(3, 1, 0, 0)}},
        mtfTMSF);
  F().SetTitleCaption("T");
  // SST and SLG cut a phrase out of the sentence: 0 and 3 give "Hi.", 4 and 12 give "How are
  // you?". The third item has neither and gives its whole text.
  EXPECT_EQ("Hi.\r\nHow are you?\r\nBye.||See you.\r\n", Copy(0, 0));
  EXPECT_EQ("T\r\nやあ。\r\n元気？\r\nさよなら\r\n", Copy(1, 0, true));
  EXPECT_EQ("Hi.\r\nやあ。\r\nHow are you?\r\n元気？\r\nBye.||See you.\r\nさよなら\r\n",
            Copy(2, 0));
  // Selecting inside the lambda ties the selection to this copy; the subtext comes before the main
  // text here.
  EXPECT_EQ("やあ。\r\nHi.\r\n", [&] {
    Select(F().lvPhrases, {0});
    return Copy(3, 1);
  }());
  // An item without the wanted value still gives an empty line, so the lines stay matched to the
  // items. The next two entries do the same.
  EXPECT_EQ("c1\r\n\r\n\r\n", Copy(4, 0));
  EXPECT_EQ("Tom\r\n\r\n\r\n", Copy(5, 0));
  EXPECT_EQ("\r\nq\r\n\r\n", Copy(6, 0));
  // Track and frame for each start and end, counted at 75 frames a second: 0:02:05 is 2 × 75 + 5 =
  // 155, and one minute is 4500.
  EXPECT_EQ("2\t75\t2\t155\r\n2\t155\t2\t300\r\n3\t0\t3\t4500\r\n", Copy(7, 0));
  // Sorted by name and without repeats: p.jpg is used by two items but listed once.
  EXPECT_EQ("a.jpg\r\np.jpg\r\n", Copy(8, 0));
  // One line per page.
  EXPECT_EQ("Hi. How are you?\r\nBye.||See you.\r\n", Copy(0, 1, false, false, true));
  // Pages joined by slashes, an empty line between them, stored breaks made real.
  EXPECT_EQ("Hi. / How are you?\r\n\r\nBye.\r\nSee you.\r\n", Copy(0, 0, false, true));
  // With the selected range the slash option has no effect: each item keeps its own line and the
  // stored break stays as it is.
  Select(F().lvPhrases, {1, 2});
  EXPECT_EQ("How are you?\r\nBye.||See you.\r\n", Copy(0, 1, false, true));
}

TEST_F(CopyTool, AStoredBreakAfterPoIsALineBreakAndPoStaysWhole)
{
  // ポ ends in 0x7C: the bar of ポ and the bars after it make one line break, after ポ.
  Title({{"タンポポ||たんぽぽ", "", "", "", MakeTmsf(2, 0, 1, 0), MakeTmsf(2, 0, 2, 0)},
         {"ポ|ソ", "", "", "", MakeTmsf(2, 0, 2, 0), MakeTmsf(2, 0, 3, 0)}},
        mtfTMSF);
  // A lone bar, as in the second item, is no break and stays in the text.
  EXPECT_EQ("タンポポ\r\nたんぽぽ\r\n\r\nポ|ソ\r\n", Copy(0, 0, false, true));
}

TEST_F(CopyTool, TheWholeListCopyTakesTheMainColumnAndSaysSo)
{
  Title({{"Hi. How are you?", "", "SST=4,SLG=12"}, {"Bye."}});
  ModalResponder r;
  r.ExpectResult("", mrOk);
  F().acCopyText->Execute();
  // The phrase starts inside its sentence, and this command gives it with the three blanks that
  // indent it in the column; the copy tool leaves them out.
  EXPECT_EQ("   How are you?\r\nBye.\r\n", Clipboard()->AsText());
  EXPECT_EQ(V({"クリップボードにコピーしました"}), r.Messages());
}

TEST_F(ItemOps, TheMasterPictureIsChosenForOneSelectedItemOnly)
{
  Title({{"a", "", "", "pic\\a.jpg"}, {"b"}});
  AnsiString offered;
  // Takes the place of the picture dialogue, noting the picture offered and answering with "nil".
  F().ChooseMasterPicture = [&offered](const AnsiString& picture, AnsiString& chosen) {
    offered = picture;
    chosen = "nil";
    return true;
  };
  Select(F().lvPhrases, {0, 1});
  {
    ModalResponder r;
    r.ExpectResult("", mrOk);
    F().acEditMasterImage->Execute();
    EXPECT_EQ(V({"項目を１つだけ選択してください"}), r.Messages());
  }
  Select(F().lvPhrases, {0});
  F().acEditMasterImage->Execute();
  // The selected item's own picture is offered as the starting choice, and the answer becomes the
  // master picture.
  EXPECT_EQ("pic\\a.jpg", offered);
  EXPECT_EQ("nil", F().MasterImageFile);
}

TEST_F(ItemOps, TheMasterPictureIsChosenInTheItemEditorWithItsTextsDisabled)
{
  Title({{"a", "", "", "pic\\a.jpg"}, {"b"}});
  Select(F().lvPhrases, {0});
  const AnsiString before = F().MasterImageFile;
  ModalResponder r;
  // No replacement is set in this test, so the real editor form opens. Its text controls are
  // disabled because just the picture may be chosen.
  r.Expect("TdgMemo", [](FormDriver& d) {
    for (const char* name : {"edMain", "edSubMemo", "lbMain", "lbSubMemo"})
      EXPECT_FALSE(d.Control(name).Enabled()) << name;
    return mrCancel;
  });
  F().acEditMasterImage->Execute();
  // Shows that the editor did open; otherwise the checks inside the callback would never have run.
  EXPECT_EQ(0, r.Pending());
  EXPECT_EQ(before, F().MasterImageFile);
}

// ---- title-page helpers

TEST_F(ItemOps, AUsageModeHelpOpensTheOperatingOrTheMonitorPages)
{
  ForceDirectories(HelpDir());
  for (const char* name : {"operate.html", "monitor_index.html"}) {
    TStringList page;
    page.Add("<html></html>");
    page.SaveToFile(HelpDir() + name);
  }
  std::vector<std::string> opened;
  // Catches the addresses so that no browser starts. The hook holds a reference to the local list,
  // so it is put back before the first check that could end the test.
  TShellOpenHook previous = SetShellOpenHook([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  F().ShowUsingModeHelp(umListen);
  F().ShowUsingModeHelp(6);   // an exercise with a learning-result file
  F().ShowUsingModeHelp(59);  // phrased reading keeps none
  SetShellOpenHook(previous);
  ASSERT_EQ(3u, opened.size());
  EXPECT_EQ(DocumentUrl(HelpDir() + "operate.html", "umListen"), opened[0]);
  EXPECT_EQ(DocumentUrl(HelpDir() + "operate.html", UsingModeIdents[6]), opened[1]);
  EXPECT_EQ(DocumentUrl(HelpDir() + "monitor_index.html", UsingModeIdents[59]), opened[2]);
}

TEST_F(ItemOps, TheCrossFolderListIsCountedAndReleased)
{
  TCheckListBox* list = F().clbSelTitles;
  list->Items()->Add("a");
  list->Items()->Add("b");
  list->SetChecked(1, true);
  // Called directly, as a click would, to have the caption count the change made in code.
  F().clbSelTitlesClick(list);
  EXPECT_EQ("選択 1 本／全 2 本", F().pnMsgSelTitles->Caption());
  // Releasing the list empties it, hides it together with its caption panel and sets its height to
  // 62.
  F().SpeedButton3->Click();
  EXPECT_EQ(0, list->Items()->Count());
  EXPECT_FALSE(list->Visible());
  EXPECT_FALSE(F().pnMsgSelTitles->Visible());
  EXPECT_EQ(62, list->Height());
}

TEST_F(ItemOps, TheSearchHitListPlaysOnlyWhileItIsInUse)
{
  TPlayCardList hits;
  hits.Add("hit", "", "", "", 0, 100, 2, 0, "", 0);
  F().SetSearchHitList(&hits);
  EXPECT_FALSE(F().IsSearchHitListActive());
  // Handing over a list does not make it active; it counts as in use while ActiveList points to
  // it.
  F().ActiveList = &hits;
  EXPECT_TRUE(F().IsSearchHitListActive());
  // Taking the list away also clears ActiveList. This has to happen before the local list is
  // destroyed, as the window would be left with a dangling pointer.
  F().SetSearchHitList(nullptr);
  EXPECT_FALSE(F().IsSearchHitListActive());
  EXPECT_EQ(nullptr, F().ActiveList);
}

TEST_F(ItemOps, TheTitleMemoOpensAtTheTitlesOnlyAnchor)
{
  // The memo needs two things, tried one after the other: a virtual CD as the current drive state,
  // and a titlememo.html in the disc's folder.
  F().CurrentDriveState = dsAudioCD;
  EXPECT_FALSE(F().TitleMemoExists());
  F().CurrentDriveState = dsVirtualCD;
  F().DiscFolder = "memo";
  EXPECT_FALSE(F().TitleMemoExists());
  const AnsiString folder = F().GetVirtualCDDir("memo", F().CurrentDrive);
  ForceDirectories(folder);
  TStringList page;
  page.Add("<html></html>");
  page.SaveToFile(folder + "\\titlememo.html");
  EXPECT_TRUE(F().TitleMemoExists());
}

TEST_F(ItemOps, ThePositionButtonsFillTheTimeFieldsButNotTheTracks)
{
  F().MainPlayer->AddMedia("C:\\a.wav", 100000, 0, mtfTrackMilliseconds);
  // 61,500 ms split into 1 minute, 1 second and a remainder of 500, which goes into the last
  // field.
  F().StopPosition = MakePos(1, 61500);
  // No track is chosen beforehand, so that a button filling in the track would be noticed.
  F().cbEndTra->SetItemIndex(-1);
  F().tbStartJoint3->Click();
  EXPECT_EQ(1, F().seEndMin->Value());
  EXPECT_EQ(1, F().seEndSec->Value());
  EXPECT_EQ(500, F().seEndFra->Value());
  EXPECT_EQ(-1, F().cbEndTra->ItemIndex());
  // Without open media the player has no position: the start fields stay.
  F().seStartSec->SetValue(9);
  F().tbStartJoint1->Click();
  EXPECT_EQ(9, F().seStartSec->Value());
}

TEST_F(ItemOps, TheEditPageShowsTheListOfThePlaySourceAndItsPanels)
{
  Title({{"a"}});
  // The panel, the wave mode and the list page are first set to something other than what is
  // expected, so that the checks cannot pass unless the handler acts.
  F().pnEditPro->SetVisible(false);
  F().rgEditWaveMode->SetItemIndex(1);
  F().SetPlaySource(4);
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  F().tsFrameShow(F().tsFrame);
  EXPECT_EQ(F().tsVCDTrack, F().pcPlayerList->ActivePage());
  EXPECT_EQ(214, F().pnControl->Height());
  EXPECT_TRUE(F().pnEditPro->Visible());
  EXPECT_EQ(0, F().rgEditWaveMode->ItemIndex());
  // Source 1 is changed to 2 when the edit page shows, and the phrase list comes to the front.
  F().SetPlaySource(1);
  F().tsFrameShow(F().tsFrame);
  EXPECT_EQ(2, F().PlaySource);
  EXPECT_EQ(F().tsPhrSheet, F().pcPlayerList->ActivePage());
}

TEST_F(ItemOps, AQuodiscsTitlesAreRestoredOnlyAfterYes)
{
  TFakeWindowFactory windows;
  F().Windows = &windows;
  F().MainPlayer->SetMediaType(mtAudioCD);
  // On an audio CD the command ends before any dialogue is made.
  F().miQuodiscTitleInstall->Click();
  EXPECT_TRUE(windows.Calls.empty());
  F().MainPlayer->SetMediaType(mtQuodisc);
  windows.ModalResult = mrNo;
  F().miQuodiscTitleInstall->Click();
  const std::vector<std::string> expected = {
      "Dialogue.Kind(3)", "Dialogue.Caption(" + F().Caption() + ")",
      "Dialogue.Text(\r\n\r\nこの Quodisc のタイトルと電子マニュアルを最初の状態に戻します)",
      "Dialogue.Buttons(1027)"};
  // Guards the range below: the first four calls are compared, and a shorter list would be read
  // past its end.
  ASSERT_LE(expected.size(), windows.Calls.size());
  EXPECT_EQ(expected, std::vector<std::string>(windows.Calls.begin(), windows.Calls.begin() + 4));
  EXPECT_FALSE(F().DiscBusy);
  // The window outlives this local factory, so it must not keep the pointer.
  F().Windows = nullptr;
}

TEST_F(ItemOps, AFontSizeIsReappliedToTheWholeTextKeepingTheSelection)
{
  TRichEdit edit(nullptr);
  edit.Lines()->SetText("abc def");
  edit.SelectAll();
  edit.SelAttributes()->SetSize(9);
  edit.Font()->SetSize(20);
  edit.SetSelStart(2);
  edit.SetSelLength(3);
  int changes = 0;
  // Set after the selection is made, so that it counts just what ReapplyFontSize causes. Covering
  // the whole text means moving the selection, and listeners must not hear of that.
  edit.OnSelectionChange = [&changes](TObject*) { ++changes; };
  F().ReapplyFontSize(&edit);
  EXPECT_EQ(0, changes);
  EXPECT_EQ(2, edit.SelStart());
  EXPECT_EQ(3, edit.SelLength());
  // Comes after the checks, because it moves the selection itself.
  edit.SelectAll();
  EXPECT_EQ(20, edit.SelAttributes()->Size());
}

}  // namespace itemops_test
