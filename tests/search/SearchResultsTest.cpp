// The search window's results kept and reused: the last result and the settings written and read
// back, the result tree's tools, My Database's folders, list files and hit list on a temporary
// "finds" tree, full screen, and the player's range, steps and play-list groups.
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/media/MediaPlayer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/SearchedCards.h"

#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The trailing backslash matters: the tests append "finds\\", "vcd\\..." and file names straight
// to this string, with no separator added.
const char* const kSearchResultsProgram = "C:\\Orva\\";

// Stands in for the main window the search window asks about its surroundings. Drive, player
// folder and title paths all point below the program folder, so the window's files land in the
// test's own tree.
class TResultsMain : public TFakeMainWindow {
public:
  TResultsMain()
  {
    DriveLetter = 'C';
    PlayerFolder = kSearchResultsProgram;
  }
  AnsiString GetDiscTitlePath(const AnsiString& Code) override
  {
    return DiscTitlesFolder(kSearchResultsProgram, Code);
  }
};

// Copies the list into a plain vector so that a whole list can be compared in one expectation and
// printed in full when it differs.
std::vector<std::string> Lines(const TStringList& l)
{
  std::vector<std::string> v;
  for (int i = 0; i < l.Count(); ++i)
    v.push_back(l.Strings(i));
  return v;
}

// Members are destroyed in reverse order, so the window in handle goes first, while the main
// window, the monitor, the simulated media and the test root it works with still exist. Keep
// handle below them.
class SearchResults : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TResultsMain main;
  TFakeMonitor monitor;
  std::unique_ptr<ISearchWindow> handle;
  // Borrowed from handle, which owns the window: it is valid between Open and Close only, and
  // Close sets it back to null.
  TFrmSearch* f = nullptr;

  // Creates a window and keeps the form behind it in f. Mode 0 is used for search results, 1 for
  // My Database. A test that checks what survives a window calls Close first, because the
  // assignment to handle would build the new window before destroying the old one.
  void Open(int mode = 0)
  {
    handle = NewSearchWindow(nullptr, &main, &monitor);
    f = SearchFormOf(handle.get());
    ASSERT_NE(nullptr, f);
    f->SetOpenMode(mode);
  }
  void Close() { handle.reset(); f = nullptr; }

  // A result of two hits under a disc, a folder and a title (three levels below the top).
  void MakeResult()
  {
    // No search is run. The words, the phrases, the hits and the tree are filled by hand, so these
    // four have to agree with each other the way the window expects.
    f->SearchWord1 = "see you";
    f->HighlightWords->Clear();
    f->HighlightWords->Add("see you");
    f->HighlightWords->Add("tomorrow");
    f->SearchWord2 = "tomorrow";
    f->rbIFOr->SetChecked(true);
    // Add returns the position of the code, which goes into each phrase's Object below. A phrase
    // is later led back to its disc by HitDiscCodes->Strings(Object).
    const int code = f->HitDiscCodes->Add("DISC-1");
    for (int i = 0; i < 2; ++i) {
      TPlayCardItem p;
      p.MainText = i == 0 ? "See you tomorrow." : "Tomorrow, then.";
      // The two hits cover 0 to 900 and 1000 to 1900, so they differ in position as well as in
      // text.
      p.StartPos = MakePos(1, i * 1000);
      p.EndPos = MakePos(1, i * 1000 + 900);
      p.TimeFormat = mtfTrackMilliseconds;
      p.MediaType = 3;
      p.MediaFile = AnsiString(kSearchResultsProgram) + "vcd\\d1\\vcd.ini";
      p.Object = code;
      f->HitPhrases->AddRec(p);
      // SearchHits runs parallel to HitPhrases: the same index means the same hit in both. The
      // caption counts from one, so index 0 gives "(1) See you tomorrow.". Here the ini path is
      // relative, while the phrase above holds the full path.
      f->SearchHits->Add(CardToLine(p), "see you,tomorrow", Format("(%D) ", {i + 1}) + p.MainText,
                         "DISC-1", "vcd\\d1\\vcd.ini", "media\\a.mp3", "titles\\t.qvc", i, 3, 0,
                         1000);
    }
    TTreeNodes* t = f->tvSearch->Items();
    TTreeNode* disc = t->Add(nullptr, "/Disc");
    disc->SetImageIndex(sniDisc);
    TTreeNode* folder = t->AddChild(disc, "folder");
    folder->SetImageIndex(sniFolder);
    TTreeNode* title = t->AddChild(folder, "Title");
    title->SetImageIndex(sniTitle);
    for (int i = 0; i < 2; ++i) {
      // The node's data is the hit's index stored as a pointer value, so the first hit carries
      // null, just as the headings do. The image index is what tells a hit from a heading.
      TTreeNode* h = t->AddChildObject(title, f->SearchHits->GetCaption(i),
                                       reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
      h->SetImageIndex(sniPlayable);
      // One hit is ticked and the other not, so that reversing, copying by tick and sending with
      // ticks each have a visible effect.
      h->SetStateIndex(i == 0 ? sniChecked : sniUnchecked);
    }
  }
  // Writes one string per node: level, image, state, text. An unticked playable hit three levels
  // down reads "3 4 7 (1) See you tomorrow."; a node without a check box has state -1. GetNext
  // goes depth first, so children follow their parent whether or not it is expanded.
  std::vector<std::string> Tree(TTreeView* tree) const
  {
    std::vector<std::string> v;
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
      v.push_back(std::to_string(n->Level()) + " " + std::to_string(n->ImageIndex()) + " " +
                  std::to_string(n->StateIndex()) + " " + n->Text());
    return v;
  }
};

// ---- the last result

TEST_F(SearchResults, TheLastResultIsWrittenLineForLineAndReadBackToTheSameTree)
{
  Open();
  MakeResult();
  TStringList lines;
  f->SaveResultLines(lines);
  const std::vector<std::string> v = Lines(lines);
  // The parts in order: the word line, the second word and the and/or choice, a marker, four lines
  // for each of the two phrases, a marker, four lines for each of the five nodes, a marker, one
  // line per hit. That makes 36, which fixes the indexes used below.
  ASSERT_EQ(1u + 2 + 1 + 8 + 1 + 20 + 1 + 2, v.size());
  // The first line is comma text: the first search word, then the highlight words. That is why
  // "see you" appears twice, and it is quoted because of its blank.
  EXPECT_EQ("\"see you\",\"see you\",tomorrow", v[0]);
  EXPECT_EQ("tomorrow", v[1]);
  EXPECT_EQ("or", v[2]);
  EXPECT_EQ("---List---", v[3]);
  EXPECT_EQ("DISC-1", v[4]);
  EXPECT_EQ("3", v[6]);
  // MakeResult gave the full path, but the path is written relative to the program folder. It is
  // made full again on reading, as checked after the second Open.
  EXPECT_EQ("vcd\\d1\\vcd.ini", v[7]);
  EXPECT_EQ("---Tree---", v[12]);
  const std::vector<std::string> tree(v.begin() + 13, v.begin() + 33);
  EXPECT_EQ((std::vector<std::string>{"0", "/Disc", "0", "0", "1", "folder", "1", "0", "2",
                                      "Title", "2", "0", "3", "(1) See you tomorrow.", "4", "0",
                                      "3", "(2) Tomorrow, then.", "4", "1"}),
            tree);
  EXPECT_EQ("---Items---", v[33]);
  EXPECT_EQ(std::string(HitToLine(*f->SearchHits->Items(0))), v[34]);

  // Taken before the window is closed, because f and all its lists are gone afterwards.
  const std::vector<std::string> before = Tree(f->tvSearch);
  const AnsiString card0 = CardToLine(f->HitPhrases->Item(0));
  f->WriteSavedResult();
  Close();

  // A new window has nothing in memory from the first, so what it shows after ReadSavedResult came
  // from the file.
  Open();
  ASSERT_TRUE(f->ReadSavedResult());
  EXPECT_EQ(AnsiString("see you"), f->SearchWord1);
  EXPECT_EQ(AnsiString("see you"), f->cbIFWord1->Text());
  EXPECT_EQ(AnsiString("tomorrow"), f->cbIFWord2->Text());
  EXPECT_TRUE(f->rbIFOr->Checked());
  ASSERT_EQ(2, f->HighlightWords->Count());
  EXPECT_EQ(AnsiString("tomorrow"), f->HighlightWords->Strings(1));
  // Ticks are not kept: the checked hit comes back unchecked.
  std::vector<std::string> expected = before;
  // Index 3 is the first hit, as the disc, folder and title nodes come before it; 7 is the state
  // of an unchecked box.
  expected[3] = "3 4 7 (1) See you tomorrow.";
  EXPECT_EQ(expected, Tree(f->tvSearch));
  ASSERT_EQ(2, f->HitPhrases->Count());
  EXPECT_EQ(card0, CardToLine(f->HitPhrases->Item(0)));
  EXPECT_EQ(AnsiString(kSearchResultsProgram) + "vcd\\d1\\vcd.ini", f->HitPhrases->Item(0).MediaFile);
  // The phrase's Object must be valid in the new window's own code list, so the index is followed
  // to the text rather than compared as a number.
  EXPECT_EQ(AnsiString("DISC-1"), f->HitDiscCodes->Strings(f->HitPhrases->Item(1).Object));
  ASSERT_EQ(2, f->SearchHits->Count());
  EXPECT_EQ(AnsiString("(2) Tomorrow, then."), f->SearchHits->GetCaption(1));
}

TEST_F(SearchResults, DamagedTreeLinesGiveAnEmptyOrFlatResult)
{
  Open();
  // Each tree is given as lines in fours: level, text, image, data. The expected strings have the
  // order of Tree: level, image, state, text.
  struct Case {
    const char* name;
    std::vector<AnsiString> tree;
    std::vector<std::string> expected;
  } cases[] = {
      {"level not a number", {"x", "A", "0", "0"}, {}},
      {"negative level", {"-1", "A", "0", "0"}, {}},
      {"starts at level 1", {"1", "A", "2", "0", "1", "B", "2", "0"}, {"0 2 -1 A", "0 2 -1 B"}},
      {"deeper, shallower", {"0", "A", "0", "0", "2", "B", "4", "0", "0", "C", "0", "0"},
       {"0 0 -1 A", "1 4 7 B", "0 0 -1 C"}},
      // A data value outside the hit list is no hit.
      {"data outside", {"0", "A", "2", "0", "1", "h", "4", "7"}, {"0 2 -1 A", "1 8 7 h"}},
      {"not whole fours", {"0", "A", "0"}, {}},
  };
  for (const Case& c : cases) {
    // A valid head with one phrase, the same for each case, so that the tree lines alone decide
    // the outcome.
    TStringList l;
    l.Add("w");
    l.Add("---List---");
    l.Add("DISC-1");
    l.Add("(0)");
    l.Add("3");
    l.Add("");
    l.Add("---Tree---");
    for (const AnsiString& s : c.tree)
      l.Add(s);
    // One window serves all the cases, so the nodes of the case before must be gone before the
    // next is loaded.
    f->tvSearch->Items()->Clear();
    f->LoadResultLines(l);
    EXPECT_EQ(c.expected, Tree(f->tvSearch)) << c.name;
  }
  // No "---List---": nothing at all, the words stay.
  TStringList none;
  none.Add("other");
  EXPECT_FALSE(f->LoadResultLines(none));
}

TEST_F(SearchResults, ClosingWithoutAHitKeepsTheOldFileAndTheSettingsComeBack)
{
  Open();
  MakeResult();
  f->WriteSavedResult();
  // Reads the saved result unpacked from disk, or gives an empty text when there is no file. The
  // ASSERT on saved below is needed for that reason: two missing files would otherwise compare as
  // equal.
  auto savedText = [] {
    TCompressStringList l;
    if (FileExists(DataDir() + "PlayFind.qvs"))
      l.LoadFromFile(DataDir() + "PlayFind.qvs");
    return l.Text();
  };
  const AnsiString saved = savedText();
  Close();
  ASSERT_FALSE(saved.empty());

  Open();
  // Four more words than are kept. They are stored under one letter each, so the 26 keys end with
  // "Z", which holds the word at index 25, "w25"; "w26" to "w29" are dropped.
  for (int i = 0; i < 30; ++i)
    f->cbIFWord1->Items()->Add("w" + IntToStr(i));
  // A negative value has to survive as well: it is written as "-1" and must not be taken for a
  // missing entry when the next window reads it.
  f->PhraseStats[0] = -1;
  f->PhraseStats[11] = 77;
  f->cbSearchInSubText->SetChecked(false);
  f->cbIsUpper->SetChecked(true);
  // The handler is called directly, so the closing work is done while the window lives on. The
  // action goes in as caHide and the handler may change it.
  TCloseAction action = caHide;
  f->FormClose(f, action);
  EXPECT_EQ(saved, savedText());
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ(AnsiString("w25"), ini.ReadString("検索語", "Z", ""));
  TStringList keys;
  ini.ReadSection("検索語", keys);
  EXPECT_EQ(26, keys.Count());
  // The key records that the box is off: unticking the sub text box writes "1". The box for the
  // main text was left alone and has no entry.
  EXPECT_EQ(AnsiString("1"), ini.ReadString("検索窓", "Sub", ""));
  EXPECT_EQ(AnsiString(""), ini.ReadString("検索窓", "Main", ""));
  EXPECT_EQ(AnsiString("-1"), ini.ReadString("字時検索", "PSPhrWordsFrom", ""));
  Close();

  // A third window shows that the settings come back from the ini file and not from memory.
  Open();
  EXPECT_EQ(-1, f->PhraseStats[0]);
  EXPECT_EQ(77, f->PhraseStats[11]);
  EXPECT_FALSE(f->cbSearchInSubText->Checked());
  EXPECT_TRUE(f->cbIsUpper->Checked());
  EXPECT_EQ(26, f->cbIFWord1->Items()->Count());
  // Only the first box was filled before closing, yet both have the 26 words: they share one
  // stored list.
  EXPECT_EQ(26, f->cbIFWord2->Items()->Count());
}

TEST_F(SearchResults, AWindowNeverResizedOpensAtTheLeastWidthCentred)
{
  Open();
  EXPECT_EQ(726, f->Width());
  // The same whole-number division as for a centred window: a screen 1920 wide gives (1920 - 726)
  // / 2 = 597.
  EXPECT_EQ((Screen->Width() - 726) / 2, f->Left());
  // Half the screen at least, taller where the result list needs it to show its rows (the rows
  // are read in the window layout walk), within the screen.
  EXPECT_GE(f->Height(), std::max(300, Screen->Height() / 2));
  EXPECT_LE(f->Height(), Screen->Height());
}

// ---- the result tree's tools

TEST(SearchTools, CopiedFieldsPutTheCommentBeforeTheSubTextWithoutAMainText)
{
  // HitFieldText joins the fields with tabs in the order TAG, main text, sub text, EES, TACK,
  // whatever their order in DataText. Without a main text, EES moves up to its place and is not
  // repeated further on, so four fields remain instead of five.
  struct Case {
    const char* main;
    const char* expected;
  } cases[] = {{"Hello.", "Ann\tHello.\tこんにちは\tgreeting\tt1"},
               {"", "Ann\tgreeting\tこんにちは\tt1"}};
  for (const Case& c : cases) {
    TPlayCardItem p;
    p.MainText = c.main;
    // The blanks around the sub text must be gone in the result.
    p.SubText = " こんにちは ";
    p.DataText = "EES=greeting,TAG=Ann,TACK=t1";
    p.TimeFormat = mtfTrackMilliseconds;
    EXPECT_EQ(AnsiString(c.expected), HitFieldText(CardToLine(p))) << c.main;
  }
}

TEST(SearchTools, CastMenusDropTargetsAndNumberLists)
{
  // A group holds 33 entries, and up to 33 need no groups. The thirty-fourth gets a group of its
  // own, "34 - 34", and 70 entries split into 33, 33 and 4.
  EXPECT_TRUE(CastMenuGroups(33).empty());
  EXPECT_EQ((std::vector<AnsiString>{"1 - 33", "34 - 34"}), CastMenuGroups(34));
  EXPECT_EQ((std::vector<AnsiString>{"1 - 33", "34 - 66", "67 - 70"}), CastMenuGroups(70));

  // Of these combinations, only both arguments being true gives the second word box; the other two
  // give the first.
  EXPECT_EQ(1, DropTextTarget(true, false));
  EXPECT_EQ(2, DropTextTarget(true, true));
  EXPECT_EQ(1, DropTextTarget(false, true));

  // Entry numbers are positions in this list, counted from one. The text appears bare, inside a
  // longer line, and after start and end times, because these are told apart in the result.
  TStringList phrases;
  for (const char* l : {"1000 2000 Good morning.", "x Good morning. y", "Hello", "Good morning.",
                        "5 9000 9900 Good night."})
    phrases.Add(l);
  // A line that has the text and both times wins alone: 1000 and 2000 give just "1". With 7 and 8
  // no line fits, so the times and the text are written first and then all three lines with the
  // text, the second and third marked. "Hello" is in a single line and needs no such heading,
  // although its times are not there. A text found nowhere gives an empty string.
  struct Case {
    const char* main;
    int start, end;
    const char* expected;
  } cases[] = {
      {"Good morning.", 1000, 2000, "1\r\n"},
      {"Good morning.", 7, 8, "7-8 Good morning.\r\n1\r\n▲2\r\n▲4\r\n"},
      {"Hello", 1, 2, "3\r\n"},
      {"Nowhere", 1, 2, ""},
      {"Good night.", 9000, 9900, "5\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnsiString(c.expected), BrevinEntryNumbers(c.main, c.start, c.end, phrases))
        << c.main << " " << c.start;
}

TEST(SearchTools, OnlyOnePlainNameIsAFolderOrListName)
{
  // In Shift_JIS the second byte of 表 is 5C, the backslash, so a bytewise search for separators in
  // that encoding would refuse a perfectly good name.
  for (const char* ok : {"lists", "新規フォルダ", "a b", "表"})
    EXPECT_TRUE(IsPlainFolderName(ok)) << ok;
  // Either separator, a drive colon, a wildcard and the two dot names are all refused, since none
  // of them names one new entry inside the parent folder.
  for (const char* bad : {".", "..", "..\\up", "a/b", "a\\b", "c:x", "a*"})
    EXPECT_FALSE(IsPlainFolderName(bad)) << bad;
}

TEST_F(SearchResults, ChecksAndCopiesOfTheResultTree)
{
  Open();
  MakeResult();
  f->CheckAllHits(2);  // reverse: the first off, the second on
  // Items 0 to 2 are the disc, folder and title nodes, so the hits are items 3 and 4.
  EXPECT_EQ(sniUnchecked, f->tvSearch->Items()->Item(3)->StateIndex());
  EXPECT_EQ(sniChecked, f->tvSearch->Items()->Item(4)->StateIndex());
  EXPECT_EQ(AnsiString(" 2 個中チェック 1 個"), f->lbStatus->Caption());
  // Mode 0 copies the ticked hits, mode 2 copies all of them whatever their ticks.
  const AnsiString checked = f->HitsCopyText(0);
  // A heading line with the search words, then one line per hit: its headings, its number and the
  // fields of HitFieldText. The number stays 2 although it is the only hit copied, and empty
  // fields keep their tabs.
  EXPECT_EQ(AnsiString("----- see you / tomorrow -----\r\n/Disc\tfolder\tTitle\t2\t\tTomorrow, then.\t\t\t"),
            checked);
  // Argument 0 ticks all hits and 1 clears them. With all ticked, copying the ticked hits must
  // give the same text as copying all.
  f->CheckAllHits(0);
  EXPECT_EQ(f->HitsCopyText(2), f->HitsCopyText(0));
  // The popup handler sets which menu items can be used from the ticks as they are now, so it is
  // run again after each change.
  f->pmEditPopup(nullptr);
  EXPECT_TRUE(f->miSelectOnly->Enabled());
  EXPECT_FALSE(f->miUnSelectOnly->Enabled());
  EXPECT_FALSE(f->miSearchEdit->Visible());
  f->CheckAllHits(1);
  f->pmEditPopup(nullptr);
  EXPECT_FALSE(f->miSelectOnly->Enabled());
  // Nothing is ticked at this point, which shows that mode 2 does not depend on ticks on its way
  // to the clipboard either.
  f->CopyHits(2);
  EXPECT_EQ(f->HitsCopyText(2), Clipboard()->AsText());
}

TEST_F(SearchResults, TheTreeButtonsAndTheCaseBoxRunTheirActionsAndKeepTheirLook)
{
  Open();
  MakeResult();
  TTreeNode* disc = f->tvSearch->Items()->Item(0);
  TTreeNode* folder = disc->Item(0);
  // The buttons keep their short captions and the words of the actions as hints.
  struct Case {
    TToolButton* button;
    TAction* action;
    const char* caption;
    bool expanded;
  } cases[] = {{f->tbNodeOpen, f->acNodeOpen, "開く", true},
               {f->tbNodeClose, f->acNodeClose, "閉じる", false},
               {f->tbNodeOpen, f->acNodeOpen, "開く", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.action, c.button->Action()) << c.caption;
    EXPECT_EQ(AnsiString(c.caption), c.button->Caption());
    EXPECT_EQ(c.action->Caption(), c.button->Hint());
    c.button->UserClick();
    EXPECT_EQ(c.expanded, disc->Expanded()) << c.caption;
    EXPECT_EQ(c.expanded, folder->Expanded()) << c.caption;
  }
  // The case box is the action's and keeps its words; its click copies the box, the action
  // toggles both.
  EXPECT_EQ(f->acIsUpper, f->cbIsUpper->Action());
  EXPECT_EQ(AnsiString("大文字/小文字を区別(&C)"), f->cbIsUpper->Caption());
  EXPECT_EQ(AnsiString("大文字と小文字を区別して検索します"), f->cbIsUpper->Hint());
  ASSERT_FALSE(f->MatchCase);
  f->cbIsUpper->UserClick();
  EXPECT_TRUE(f->cbIsUpper->Checked());
  EXPECT_TRUE(f->MatchCase);
  // Run without a click, the action has to change the box and MatchCase itself, so that the two
  // never part.
  f->acIsUpper->Execute();
  EXPECT_FALSE(f->cbIsUpper->Checked());
  EXPECT_FALSE(f->MatchCase);
}

TEST_F(SearchResults, DroppedTextGoesIntoTheFirstEmptyWordBox)
{
  Open();
  // DropText takes a point in the form's own coordinates, so a spot inside the second box is
  // converted by way of the screen.
  const TPoint onWord2 =
      f->ScreenToClient(f->cbIFWord2->ClientToScreen(Point(3, 3)));
  // Blanks alone are refused, and neither box changes: the next drop still finds the first one
  // empty.
  EXPECT_FALSE(f->DropText("   ", onWord2));
  // The text is trimmed and goes into the first box, although the point lies over the second,
  // because the first is still empty.
  EXPECT_TRUE(f->DropText(" apple ", onWord2));
  EXPECT_EQ(AnsiString("apple"), f->cbIFWord1->Text());
  EXPECT_TRUE(f->DropText("pear", onWord2));
  EXPECT_EQ(AnsiString("pear"), f->cbIFWord2->Text());
  // Both boxes are full and the point is over neither of them: the first one is overwritten.
  EXPECT_TRUE(f->DropText("plum", Point(1, 1)));
  EXPECT_EQ(AnsiString("plum"), f->cbIFWord1->Text());
}

// ---- My Database

class MyDatabase : public SearchResults {
protected:
  AnsiString finds;
  // Creates the folders before any window exists. "b" is made before "a", so the order in the tree
  // cannot come from the order of creation. The window is not opened here because the tests write
  // their list files first.
  void SetUp() override
  {
    finds = AnsiString(kSearchResultsProgram) + "finds\\";
    ForceDirectories(finds + "b");
    ForceDirectories(finds + "a\\deep");
  }
  // A list file of n hits whose media files are named m0.mp3 ... below the program folder.
  void WriteList(const AnsiString& file, int n, const AnsiString& mediaFolder = "media\\")
  {
    // Captions all start with "(1) hit ", eight characters, which the editing test cuts off to get
    // at the number. Odd hits are .mp4 and even ones .mp3, so the icon shows which kind was found.
    // No media file is created here.
    TSearchedCards hits;
    for (int i = 0; i < n; ++i) {
      TPlayCardItem p;
      p.MainText = "hit " + IntToStr(i);
      p.StartPos = MakePos(1, 0);
      p.EndPos = MakePos(1, 500);
      p.TimeFormat = mtfTrackMilliseconds;
      hits.Add(CardToLine(p), "hit", "(1) hit " + IntToStr(i), "DISC-1", "vcd\\d\\vcd.ini",
               mediaFolder + "m" + IntToStr(i) + (i % 2 ? ".mp4" : ".mp3"), "titles\\t.qvc", 0, 3, 0, 1000);
    }
    hits.SaveToFile(file);
  }
  // One string per row, the name and the number of hits, such as "two 2", in the order the list
  // shows at that moment.
  std::vector<std::string> Rows() const
  {
    std::vector<std::string> v;
    for (int i = 0; i < f->lvMyFinds->Items()->Count(); ++i) {
      TListItem* r = f->lvMyFinds->Items()->Item(i);
      v.push_back(std::string(r->Caption()) + " " + std::string(r->SubItems()->Strings(0)));
    }
    return v;
  }
  // Rows are positions in the order now shown, so the same number may mean another file after a
  // sort, a rename or a copy. The old selection is cleared first, since the commands work on all
  // the selected rows.
  void SelectRows(std::initializer_list<int> rows)
  {
    f->lvMyFinds->ClearSelection();
    for (int r : rows)
      f->lvMyFinds->Items()->Item(r)->SetSelected(true);
  }
  // Two list files in the finds folder, the second one opened from the list page.
  void OpenTheSecondOfTwoLists()
  {
    WriteList(finds + "one.qvf", 1);
    WriteList(finds + "two.qvf", 2);
    Open(1);
    f->ShowSearchPage(1);
    // The list is sorted by name, so row 1 is "two".
    SelectRows({1});
    f->acSearchEditLoadExecute(nullptr);
  }
  // Finds the first node with this text in tree order, or null. It compares names and not paths,
  // which is enough as long as a test uses each folder name once. The tests look nodes up again
  // rather than keep them across changes.
  TTreeNode* Folder(const AnsiString& name)
  {
    for (TTreeNode* n = f->tvMyFinds->Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == name)
        return n;
    return nullptr;
  }
};

TEST_F(MyDatabase, TheTreeListsFoldersSortedAndFilesWithoutTheWorkingList)
{
  WriteList(finds + "two.qvf", 2);
  WriteList(finds + "one.qvf", 1);
  // This is the name of the working list. One copy lies in the root and one in "a", and neither
  // may show: the root lists two files and "a" comes out empty.
  WriteList(finds + "無題.qvf", 3);
  WriteList(finds + "a\\無題.qvf", 3);
  Open(1);
  f->ShowSearchPage(1);
  EXPECT_EQ((std::vector<std::string>{"0 154 -1 finds", "1 154 -1 a", "2 154 -1 deep", "1 154 -1 b"}),
            Tree(f->tvMyFinds));
  EXPECT_EQ((std::vector<std::string>{"one 1", "two 2"}), Rows());
  // The list fills the panel below the folder tree and its splitter.
  EXPECT_GT(f->lvMyFinds->Height(), 40);
  // The root is selected after opening, and the root cannot be deleted.
  f->pmMyFindsFolderPopup(nullptr);
  EXPECT_FALSE(f->miMyFindsDelete->Enabled());
  // Count header: descending first, then ascending; the flag toggles on to the name column.
  f->lvMyFinds->ColumnClickByUser(1);
  EXPECT_EQ((std::vector<std::string>{"two 2", "one 1"}), Rows());
  f->lvMyFinds->ColumnClickByUser(1);
  EXPECT_EQ((std::vector<std::string>{"one 1", "two 2"}), Rows());
  f->lvMyFinds->ColumnClickByUser(0);
  EXPECT_EQ((std::vector<std::string>{"two 2", "one 1"}), Rows());
  f->tvMyFinds->SetSelected(Folder("a"));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(MyDatabase, FolderNamesThatLeaveTheirParentAreRefusedAndAskedAgain)
{
  Open(1);
  f->ShowSearchPage(1);
  // Answers are queued before the command runs, because the command does not return until its last
  // dialog has closed. They are used up in the order in which the dialogs appear, and Pending must
  // be 0 at the end.
  ModalResponder responder;
  auto type = [&](const AnsiString& text) {
    responder.Expect("TInputQueryForm", [text](FormDriver& d) {
      d.SetText("Edit", text);
      return mrOk;
    });
  };
  // One call of Create2Click uses up all five names: after each refused one the message is shown
  // and the name is asked for again, until "c" is accepted.
  type("b");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("  ");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("..\\..\\outside");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("..");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("c");
  f->Create2Click(nullptr);
  std::vector<AnsiString> m;
  for (const auto& seen : responder.Seen())
    if (seen.className == "TMyMessageForm")
      m.push_back(seen.message);
  ASSERT_EQ(4u, m.size());
  EXPECT_EQ(AnsiString("< b > は すでに存在します"), m[0]);
  // The two blanks are trimmed to an empty name, which is why nothing stands between the brackets,
  // and it is reported as existing.
  EXPECT_EQ(AnsiString("<  > は すでに存在します"), m[1]);
  EXPECT_EQ(AnsiString("< ..\\..\\outside > は 作成できません、名前を変えましょう"), m[2]);
  EXPECT_EQ(AnsiString("< .. > は 作成できません、名前を変えましょう"), m[3]);
  EXPECT_FALSE(DirectoryExists(AnsiString(kSearchResultsProgram) + "outside"));
  EXPECT_TRUE(DirectoryExists(finds + "c"));
  ASSERT_NE(nullptr, f->tvMyFinds->Selected());
  EXPECT_EQ(AnsiString("c"), f->tvMyFinds->Selected()->Text());
  // The new folder is selected, and its path starts with a backslash and the name of the root
  // node.
  EXPECT_EQ(AnsiString("\\finds\\c"), f->TreePath(f->tvMyFinds->Selected()));

  // The root keeps its name and is never deleted.
  f->tvMyFinds->SetSelected(f->tvMyFinds->Items()->GetFirstNode());
  f->Name1Click(nullptr);
  f->miMyFindsDeleteClick(nullptr);
  EXPECT_EQ(AnsiString("finds"), f->tvMyFinds->Items()->GetFirstNode()->Text());
  EXPECT_TRUE(DirectoryExists(finds));
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(MyDatabase, ListFileNamesThatLeaveTheirFolderAreRefused)
{
  WriteList(finds + "one.qvf", 1);
  WriteList(finds + "two.qvf", 2);
  Open(1);
  f->ShowSearchPage(1);
  ModalResponder responder;
  auto type = [&](const AnsiString& text) {
    responder.Expect("TInputQueryForm", [text](FormDriver& d) {
      d.SetText("Edit", text);
      return mrOk;
    });
  };
  // Rename "one": an existing name, a path out of the folder, then a plain name.
  type("two");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("..\\..\\one");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("first");
  SelectRows({0});
  f->miLvMyFindsNameClick(nullptr);
  EXPECT_TRUE(FileExists(finds + "first.qvf"));
  EXPECT_FALSE(FileExists(AnsiString(kSearchResultsProgram) + "one.qvf"));
  EXPECT_FALSE(FileExists(finds + "one.qvf"));
  // Copy "first" as "../x": refused; as "copy": the row appears with its count.
  type("../x");
  responder.ExpectResult("TMyMessageForm", mrOk);
  type("copy");
  // "first" sorts before "two", so the renamed file is again in row 0.
  SelectRows({0});
  f->miLvMyFindsCopyClick(nullptr);
  EXPECT_TRUE(FileExists(finds + "copy.qvf"));
  EXPECT_FALSE(FileExists(AnsiString(kSearchResultsProgram) + "x.qvf"));
  EXPECT_EQ(0, responder.Pending());
  std::vector<AnsiString> m;
  for (const auto& seen : responder.Seen())
    if (seen.className == "TMyMessageForm")
      m.push_back(seen.message);
  EXPECT_EQ((std::vector<AnsiString>{"< two > は すでに存在します",
                                     "< ..\\..\\one > には変更できません、名前を変えましょう",
                                     "< ../x > は作成できません、名前を変えましょう"}),
            m);
  const std::vector<std::string> rows = Rows();
  // The copy has the same single hit as its source. The row is searched for by its text, so this
  // does not depend on where it is listed.
  EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), "copy 1"));
}

// The working list's name is taken by every send to My Database: a list renamed or copied to it
// would vanish from the list and be written over. Both refuse it and ask again.
TEST_F(MyDatabase, RenameAndCopyRefuseTheWorkingListsName)
{
  struct Case {
    const char* name;
    // A pointer to the handler lets both commands go through the same script; only the wording of
    // the refusal differs.
    void (TFrmSearch::*command)(TObject*);
    const char* refusal;
  } cases[] = {
      {"rename", &TFrmSearch::miLvMyFindsNameClick, "< 無題 > には変更できません、名前を変えましょう"},
      {"copy", &TFrmSearch::miLvMyFindsCopyClick, "< 無題 > は作成できません、名前を変えましょう"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteList(finds + "kept.qvf", 5);
    Open(1);
    f->ShowSearchPage(1);
    ModalResponder responder;
    responder.Expect("TInputQueryForm", [](FormDriver& d) {
      // The blanks around the name must not get it past the check: it is trimmed first, as the
      // message shows.
      d.SetText("Edit", " 無題 ");
      return mrOk;
    });
    responder.ExpectResult("TMyMessageForm", mrOk);
    // The name is asked for again after the refusal, and cancelling ends the command with the file
    // left as it was.
    responder.ExpectResult("TInputQueryForm", mrCancel);
    SelectRows({0});
    (f->*c.command)(nullptr);
    EXPECT_EQ(0, responder.Pending());
    ASSERT_EQ(3u, responder.Seen().size());
    // Of the three dialogs, the first name box is 0, the message 1 and the second name box 2.
    EXPECT_EQ(AnsiString(c.refusal), responder.Seen()[1].message);
    EXPECT_FALSE(FileExists(finds + "無題.qvf"));
    EXPECT_EQ((std::vector<std::string>{"kept 5"}), Rows());
    Close();
    DeleteFile(finds + "kept.qvf");
  }
}

// A list whose file cannot be written (here on a disc that takes no writes, though it exists)
// keeps its old hits on the disc, says so and stays marked changed.
TEST_F(MyDatabase, AFailedSaveSaysSoAndKeepsTheListChanged)
{
  WriteList(finds + "kept.qvf", 5);
  TestDrives drives(root);
  const std::string disc = drives.AddCdrom('D', "FINDS", 77);
  // The files are put into the host folder behind drive D, since the program itself cannot write
  // to that disc.
  fs::create_directories(disc + "/Orva/finds");
  fs::copy_file(root.DriveC() + "/Orva/finds/kept.qvf", disc + "/Orva/finds/kept.qvf");
  // Must be set before Open, so that the window takes its finds folder from the disc and not from
  // drive C.
  main.PlayerFolder = "D:\\Orva\\";
  const AnsiString kept = "D:\\Orva\\finds\\kept.qvf";
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  ASSERT_EQ(kept, f->MyDbFileName);
  f->tvMyDataBase->Items()->Item(0)->Delete();
  // The node was removed directly and not by a command of the window, so the test has to mark the
  // list as changed itself.
  f->SetMyDbModified(true);
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrOk);
  f->acSearchEditSaveExecute(nullptr);
  EXPECT_EQ(0, responder.Pending());
  ASSERT_EQ(1u, responder.Seen().size());
  EXPECT_EQ(AnsiString("< kept > の名前では保存できませんでした"), responder.Seen()[0].message);
  EXPECT_TRUE(f->MyDbModified);
  // The window keeps the edited four rows while the file still has its five hits, so the edit is
  // not lost and can be saved elsewhere.
  EXPECT_EQ(4, f->tvMyDataBase->Items()->Count());
  TSearchedCards reread;
  reread.LoadFromFile(kept);
  EXPECT_EQ(5, reread.Count());
}

TEST_F(MyDatabase, AFolderMovedIntoItsOwnSubFolderFails)
{
  Open(1);
  f->ShowSearchPage(1);
  ModalResponder responder;
  // The first answer agrees to the move, the second closes the message that it failed.
  responder.ExpectResult("TMyMessageForm", mrYes);
  responder.ExpectResult("TMyMessageForm", mrOk);
  TTreeNode* a = Folder("a");
  f->tvMyFinds->SetSelected(a);
  f->MoveFolderNode(a, Folder("deep"));
  EXPECT_EQ(AnsiString("失敗しました"), responder.Messages().back());
  EXPECT_TRUE(DirectoryExists(finds + "a\\deep"));
  // The tree must not run ahead of the disk: after the failed move, "deep" still hangs below "a".
  EXPECT_EQ(AnsiString("\\finds\\a\\deep"), f->TreePath(Folder("deep")));
}

TEST_F(MyDatabase, OpeningTwoListsMakesAnUntitledChangedList)
{
  WriteList(finds + "one.qvf", 1);
  WriteList(finds + "two.qvf", 2);
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0, 1});
  f->acSearchEditLoadExecute(nullptr);
  // The lists are joined, 1 + 2 hits. The result belongs to neither file, so it gets the working
  // list's name and is written there at once.
  EXPECT_EQ(3, f->tvMyDataBase->Items()->Count());
  EXPECT_TRUE(f->MyDbModified);
  EXPECT_EQ(finds + "無題.qvf", f->MyDbFileName);
  EXPECT_TRUE(FileExists(finds + "無題.qvf"));
  EXPECT_EQ(AnsiString("無題（更新） - マイ データベース"), f->Caption());
  f->pmLvMyFindsPopup(nullptr);
  // An untitled list has no file of its own to save to, so only saving under a new name is
  // offered.
  EXPECT_FALSE(f->acSearchEditSave->Enabled());
  EXPECT_TRUE(f->acSearchEditSaveAs->Enabled());
}

TEST_F(MyDatabase, ACancelledSaveAsKeepsTheEditedListWhenOpeningAnother)
{
  OpenTheSecondOfTwoLists();
  ASSERT_EQ(2, f->tvMyDataBase->Items()->Count());
  f->tvMyDataBase->Items()->Item(0)->Delete();
  f->SetMyDbModified(true);
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrYes);
  responder.Expect("TSearchSaveDlg", [](FormDriver& d) {
    // The dialog suggests the open list's present name.
    EXPECT_EQ(AnsiString("two"), d.Text("edSearchSaveDlg"));
    return mrCancel;
  });
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  EXPECT_EQ(0, responder.Pending());
  // The list that was to be opened also has one hit, so this count alone proves little; the file
  // name and the changed mark below show that the edited list is still the open one.
  EXPECT_EQ(1, f->tvMyDataBase->Items()->Count());
  EXPECT_TRUE(f->MyDbModified);
  EXPECT_EQ(finds + "two.qvf", f->MyDbFileName);
  // The borrowed tree and list are back.
  EXPECT_EQ(f->pnMyFinds, f->tvMyFinds->Parent());
  EXPECT_EQ(f->pnMyFinds, f->lvMyFinds->Parent());
}

TEST_F(MyDatabase, SaveAsIntoAFolderWritesTheTreesOrderAndAsksBeforeOverwriting)
{
  WriteList(finds + "two.qvf", 2);
  WriteList(finds + "b\\old.qvf", 1);
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  f->MoveMyDbNode(1, 0);
  ModalResponder responder;
  responder.Expect("TSearchSaveDlg", [&](FormDriver& d) {
    // The folder is chosen in the window's own tree, which the dialog has borrowed.
    f->tvMyFinds->SetSelected(Folder("b"));
    d.SetText("edSearchSaveDlg", "old");
    d.Click("btSave");
    return mrNone;
  });
  responder.ExpectResult("TMyMessageForm", mrNo);  // overwrite? no: the dialog stays
  f->acSearchEditSaveAsExecute(nullptr);
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(MyDatabase, MovedMediaAreFoundAgainAndTheListIsRewritten)
{
  // The list records its media below "gone", a folder that does not exist, so each file has to be
  // searched for by name.
  WriteList(finds + "moved.qvf", 3, "gone\\");
  // m0 and m1 moved below "media"; m2 is nowhere.
  for (const char* file : {"media/x/m0.mp3", "media/y/z/m1.mp4"})
    WriteHostBytes(root.DriveC() + "/Orva/" + file, "data");
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  std::vector<int> icons;
  for (TTreeNode* n = f->tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    icons.push_back(n->ImageIndex());
  // In the order of the hits: the .mp3 and the .mp4 are found again and get the icons of their
  // kind, the third stays unplayable.
  EXPECT_EQ((std::vector<int>{sniPlayable, sniVideo, sniUnplayable}), icons);
  // Read from the file and not from the window, to show that opening the list has already written
  // the new paths. The file that was not found keeps its old path.
  TSearchedCards reread;
  reread.LoadFromFile(finds + "moved.qvf");
  ASSERT_EQ(3, reread.Count());
  EXPECT_EQ(AnsiString("media\\x\\m0.mp3"), reread.GetMediaFile(0));
  EXPECT_EQ(AnsiString("media\\y\\z\\m1.mp4"), reread.GetMediaFile(1));
  EXPECT_EQ(AnsiString("gone\\m2.mp3"), reread.GetMediaFile(2));
  // A second fill finds the repaired paths where they are written.
  f->MyDbHits->LoadFromFile(finds + "moved.qvf");
  f->LoadMyDbTree(f->MyDbHits, f->tvMyDataBase);
  EXPECT_EQ(sniVideo, f->tvMyDataBase->Items()->Item(1)->ImageIndex());
}

TEST_F(MyDatabase, EditsPasteMoveAndUndoAll)
{
  WriteList(finds + "five.qvf", 5);
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  // Cuts the eight characters "(1) hit " from the row text and leaves the hit's number, so an
  // order can be read at a glance.
  auto texts = [&] {
    std::vector<std::string> v;
    for (TTreeNode* n = f->tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
      v.push_back(std::string(n->Text()).substr(8));
    return v;
  };
  // Reverse with no ticks ticks all: the counter shows the total twice.
  f->CheckAllNodes(2);
  EXPECT_EQ(AnsiString(" 5 個中チェック 5 個"), f->lbStatus->Caption());
  f->CheckAllNodes(1);
  f->pmSearchEditPopup(nullptr);
  // Copying needs a tick and pasting needs something cut or copied before; at this point there is
  // neither.
  EXPECT_FALSE(f->acCheckCopy->Enabled());
  EXPECT_FALSE(f->acPaste->Enabled());
  // Cut the second and third, paste before the first, then at the end.
  f->tvMyDataBase->Items()->Item(1)->SetStateIndex(sniChecked);
  f->tvMyDataBase->Items()->Item(2)->SetStateIndex(sniChecked);
  f->acCheckTearExecute(nullptr);
  EXPECT_EQ((std::vector<std::string>{"0", "3", "4"}), texts());
  // With a row selected, the pasted rows go before it; with none selected, they go to the end. The
  // cut rows can be pasted more than once.
  f->tvMyDataBase->SetSelected(f->tvMyDataBase->Items()->Item(0));
  f->acPasteExecute(nullptr);
  EXPECT_EQ((std::vector<std::string>{"1", "2", "0", "3", "4"}), texts());
  f->tvMyDataBase->SetSelected(nullptr);
  f->acPasteExecute(nullptr);
  EXPECT_EQ((std::vector<std::string>{"1", "2", "0", "3", "4", "1", "2"}), texts());
  // The first up and the last down change nothing.
  f->MoveMyDbNode(0, -1);
  f->MoveMyDbNode(6, 8);
  // The row goes in front of the one now at position 3. It leaves position 0 itself, so it ends at
  // 2: 1, 2, 0, 3 becomes 2, 0, 1, 3.
  f->MoveMyDbNode(0, 3);
  EXPECT_EQ((std::vector<std::string>{"2", "0", "1", "3", "4", "1", "2"}), texts());
  EXPECT_TRUE(f->MyDbModified);
  // Undo all brings back the file.
  f->acAllUndoExecute(nullptr);
  EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "4"}), texts());
  EXPECT_FALSE(f->MyDbModified);
}

// "全ての編集を取り消す" goes back to the list's own file where the file now is: renamed or moved
// by drop, it is read from its new place; gone, nothing is undone and the list stays changed, for
// no file holds it.
TEST_F(MyDatabase, UndoAllReadsTheListsFileWhereItIsAndKeepsTheEditsWithoutIt)
{
  WriteList(finds + "five.qvf", 5);
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  // A copy of the first hit pasted at the end: six rows, the list changed.
  const auto pasteOne = [&] {
    // Old ticks are cleared first so that exactly one row is copied: 5 + 1 = 6 each time this
    // runs.
    f->CheckAllNodes(1);
    f->tvMyDataBase->Items()->Item(0)->SetStateIndex(sniChecked);
    f->acCheckCopyExecute(nullptr);
    f->tvMyDataBase->SetSelected(nullptr);
    f->acPasteExecute(nullptr);
    ASSERT_EQ(6, f->tvMyDataBase->Items()->Count());
    ASSERT_TRUE(f->MyDbModified);
  };
  ModalResponder responder;
  pasteOne();
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "renamed");
    return mrOk;
  });
  SelectRows({0});
  f->miLvMyFindsNameClick(nullptr);
  // Undoing reads from MyDbFileName, so a rename of the open list's file has to change it too.
  ASSERT_EQ(finds + "renamed.qvf", f->MyDbFileName);
  f->acAllUndoExecute(nullptr);
  EXPECT_EQ(5, f->tvMyDataBase->Items()->Count()) << "undone from the renamed file";
  EXPECT_FALSE(f->MyDbModified);

  pasteOne();
  responder.ExpectResult("TMyMessageForm", mrYes);  // move the file? yes
  SelectRows({0});
  // Sets by hand the folder that a drag would have left as its target.
  f->DropTargetNode = Folder("b");
  f->DropListFiles(true);
  ASSERT_EQ(finds + "b\\renamed.qvf", f->MyDbFileName);
  f->acAllUndoExecute(nullptr);
  EXPECT_EQ(5, f->tvMyDataBase->Items()->Count()) << "undone from the moved file";
  EXPECT_FALSE(f->MyDbModified);

  pasteOne();
  responder.ExpectResult("TMyMessageForm", mrYes);  // delete the file? yes
  // The file list shows the selected folder, so "b" must be selected before row 0 can mean the
  // moved file.
  f->tvMyFinds->SetSelected(Folder("b"));
  SelectRows({0});
  f->miLvMyFindsDeleteClick(nullptr);
  ASSERT_FALSE(FileExists(finds + "b\\renamed.qvf"));
  responder.ExpectResult("TMyMessageForm", mrOk);
  f->acAllUndoExecute(nullptr);
  EXPECT_EQ(6, f->tvMyDataBase->Items()->Count());
  EXPECT_TRUE(f->MyDbModified) << "no file holds the list";
  EXPECT_EQ(AnsiString("< b\\renamed > が見つかりません"), responder.Messages().back());
  EXPECT_EQ(0, responder.Pending());
}

TEST_F(MyDatabase, SendingResultsMakesTheUntitledListWithItsTicks)
{
  Open();
  MakeResult();
  f->miSearchEditClick(nullptr);
  EXPECT_EQ(1, f->PageMode);
  EXPECT_EQ(AnsiString("無題（更新） - マイ データベース"), f->Caption());
  ASSERT_EQ(2, f->tvMyDataBase->Items()->Count());
  // The ticks of the results come along, unlike in the saved last result, where they are dropped.
  EXPECT_EQ(sniChecked, f->tvMyDataBase->Items()->Item(0)->StateIndex());
  EXPECT_EQ(sniUnchecked, f->tvMyDataBase->Items()->Item(1)->StateIndex());
  TSearchedCards reread;
  reread.LoadFromFile(finds + "無題.qvf");
  EXPECT_EQ(2, reread.Count());
  // Closing asks about the changed list; Cancel keeps the window and writes nothing.
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrCancel);
  TCloseAction action = caHide;
  f->FormClose(f, action);
  // caNone stops the closing. The search result is not written either, although there are hits to
  // save.
  EXPECT_EQ(caNone, action);
  EXPECT_FALSE(FileExists(DataDir() + "PlayFind.qvs"));
}

// The working list's name is reserved: "名前を付けて保存" offers a free name in its place and
// refuses it, from the file menu and from the question on closing alike.
TEST_F(MyDatabase, TheWorkingListNameIsRefusedAndAFreeOneOffered)
{
  WriteList(finds + "無題[1].qvf", 1);
  Open();
  MakeResult();
  f->miSearchEditClick(nullptr);
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrYes);  // save the changed list? yes
  responder.Expect("TSearchSaveDlg", [&](FormDriver& d) {
    // The first free number is offered: "無題[1]" is already a file, so it is 2.
    EXPECT_EQ(AnsiString("無題[2]"), d.Text("edSearchSaveDlg"));
    d.SetText("edSearchSaveDlg", "無題");
    d.Click("btSave");
    // The refusal leaves the dialog open, so another name can be given in it.
    EXPECT_EQ(mrNone, d.Form().ModalResult());
    d.SetText("edSearchSaveDlg", "kept");
    d.Click("btSave");
    return mrNone;
  });
  // Queued after the dialog because the message comes up while the dialog's script is still
  // running.
  responder.ExpectResult("TMyMessageForm", mrOk);
  TCloseAction action = caHide;
  f->FormClose(f, action);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_NE(caNone, action);
  // The question was 0 and the save dialog 1, so the refusal is 2.
  EXPECT_EQ(AnsiString("< 無題 > の名前では保存できませんでした"), responder.Messages().at(2));
  EXPECT_EQ(finds + "kept.qvf", f->MyDbFileName);
  EXPECT_FALSE(f->MyDbModified);
  TSearchedCards kept;
  kept.LoadFromFile(finds + "kept.qvf");
  EXPECT_EQ(2, kept.Count());
}

// A name that is refused writes nothing anywhere: not the working list, not the name's folders.
TEST_F(MyDatabase, ARefusedSaveAsNameWritesNoFile)
{
  WriteList(finds + "two.qvf", 2);
  Open(1);
  f->ShowSearchPage(1);
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  f->tvMyDataBase->Items()->Item(0)->Delete();
  f->SetMyDbModified(true);
  // Lists the names of all entries below the finds folder, folders included. It is called before
  // and after the command, so that any new file or folder shows up as a difference.
  const auto before = [&] {
    std::vector<AnsiString> v;
    for (const TSearchRec& e : WalkEntries(finds, "*.*", faAnyFile))
      v.push_back(e.Name);
    return v;
  };
  const std::vector<AnsiString> entries = before();
  ModalResponder responder;
  responder.Expect("TSearchSaveDlg", [&](FormDriver& d) {
    // Mixes both kinds of separator and starts with the existing folder "a".
    d.SetText("edSearchSaveDlg", "a/b..\\c");
    d.Click("btSave");
    return mrCancel;
  });
  responder.ExpectResult("TMyMessageForm", mrOk);
  f->acSearchEditSaveAsExecute(nullptr);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(AnsiString("< a/b..\\c > の名前では保存できませんでした"), responder.Messages().at(1));
  EXPECT_EQ(entries, before());
  EXPECT_FALSE(FileExists(finds + "無題.qvf"));
  EXPECT_TRUE(f->MyDbModified);
  EXPECT_EQ(finds + "two.qvf", f->MyDbFileName);
}

// Opening a list while the open one is changed saves first: the save dialog shows the same file
// list, where the file chosen to open may be deleted or another folder listed, and the save lists
// the folder anew. The chosen file opens from where it was chosen; one that is gone says so and
// leaves the list just saved open.
TEST_F(MyDatabase, OpeningAfterTheAskedSaveOpensTheFileChosenBeforeIt)
{
  struct Case {
    const char* what;
    bool deleteChosen;     // in the dialog the chosen file is deleted through the list's menu
    AnsiString saveInto;   // the folder the dialog saves into
    AnsiString openAfter;  // the list open afterwards
    int hitsAfter;
  };
  const Case cases[] = {
      {"the chosen file deleted in the dialog", true, "finds", "kept.qvf", 1},
      {"saved into another folder", false, "b", "one.qvf", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Writes both lists anew for each case, since the first case deletes "one".
    OpenTheSecondOfTwoLists();
    ASSERT_EQ(finds + "two.qvf", f->MyDbFileName);
    f->tvMyDataBase->Items()->Item(0)->Delete();
    f->SetMyDbModified(true);
    const AnsiString kept = (c.saveInto == "finds" ? finds : finds + c.saveInto + "\\") + "kept.qvf";

    ModalResponder responder;
    responder.ExpectPopupItem("miLvMyFindsOpen");
    responder.ExpectResult("TMyMessageForm", mrYes);  // save the changed list first? yes
    responder.Expect("TSearchSaveDlg", [&](FormDriver& d) {
      // Popup runs the same menu as the one that started the opening, now from inside the dialog;
      // the responder picks its next queued item, the delete.
      if (c.deleteChosen)
        f->pmLvMyFinds->Popup(0, 0);
      f->tvMyFinds->SetSelected(Folder(c.saveInto));
      d.SetText("edSearchSaveDlg", "kept");
      d.Click("btSave");
      return mrNone;
    });
    // Queued after the save dialog, because these come up while its script runs. The last message
    // follows when the dialog has closed and the chosen file is looked for.
    if (c.deleteChosen) {
      responder.ExpectPopupItem("miLvMyFindsDelete");
      responder.ExpectResult("TMyMessageForm", mrYes);  // delete "one"? yes
      responder.ExpectResult("TMyMessageForm", mrOk);   // "one" is not there
    }
    SelectRows({0});
    f->pmLvMyFinds->Popup(0, 0);
    EXPECT_EQ(0, responder.Pending());
    if (c.deleteChosen) {
      EXPECT_FALSE(FileExists(finds + "one.qvf"));
      EXPECT_EQ(AnsiString("< one > が見つかりません"), responder.Messages().back());
    }
    const AnsiString open = c.openAfter == "kept.qvf" ? kept : finds + c.openAfter;
    // With the chosen file deleted, the list just saved stays open. In the other case "one" opens
    // from the root, although the dialog left "b" selected.
    EXPECT_EQ(open, f->MyDbFileName);
    EXPECT_FALSE(f->MyDbModified);
    EXPECT_EQ(c.hitsAfter, f->tvMyDataBase->Items()->Count());
    TSearchedCards saved;
    saved.LoadFromFile(kept);
    // The edited list had 2 - 1 = 1 hit and went into the new file; "two" itself keeps both of its
    // hits.
    EXPECT_EQ(1, saved.Count());
    saved.LoadFromFile(finds + "two.qvf");
    EXPECT_EQ(2, saved.Count());
    Close();
    DeleteFile(kept);
  }
}

// Folders that are links are shown but never walked or emptied: a loop gives one node, deleting
// the link leaves what it points at, and a moved media file is never looked for through a link.
TEST_F(MyDatabase, LinkedFoldersAreNeverWalkedNorEmptied)
{
  const std::string orva = root.DriveC() + "/Orva/";
  const std::string outside = root.Host() + "/outside";
  WriteHostBytes(outside + "/mine.qvf", "keep");
  WriteHostBytes(outside + "/m0.mp3", "data");
  // Points back at its own parent, so a walk that followed it would not come to an end by itself.
  fs::create_directory_symlink(orva + "finds", orva + "finds/loop");
  fs::create_directory_symlink(outside, orva + "finds/out");
  WriteHostBytes(orva + "media/x/m1.mp4", "data");
  // Two links back to "media" at the same level: following them would double the number of paths
  // at each round, not just repeat one.
  for (const char* name : {"l1", "l2"})
    fs::create_directory_symlink(orva + "media", orva + "media/x/" + name);
  // The sole way from "media" to m0.mp3. A search that followed links would find it, and the icon
  // below would differ.
  fs::create_directory_symlink(outside, orva + "media/away");
  WriteList(finds + "moved.qvf", 2, "gone\\");
  Open(1);
  f->ShowSearchPage(1);
  // Both links show as folders without children, although both targets have content.
  EXPECT_EQ((std::vector<std::string>{"0 154 -1 finds", "1 154 -1 a", "2 154 -1 deep", "1 154 -1 b",
                                      "1 154 -1 loop", "1 154 -1 out"}),
            Tree(f->tvMyFinds));
  // Opening the list: m1 is found below media; m0 only lies behind a link and stays missing.
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  std::vector<int> icons;
  for (TTreeNode* n = f->tvMyDataBase->Items()->GetFirstNode(); n; n = n->GetNext())
    icons.push_back(n->ImageIndex());
  EXPECT_EQ((std::vector<int>{sniUnplayable, sniVideo}), icons);

  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrYes);
  f->tvMyFinds->SetSelected(Folder("out"));
  f->miMyFindsDeleteClick(nullptr);
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ("keep", ReadHostBytes(outside + "/mine.qvf"));
  // symlink_status looks at the link itself; a plain exists would follow it to its target. The
  // link is gone while the file behind it is still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(orva + "finds/out")));
  EXPECT_EQ(nullptr, Folder("out"));
}

// The open list goes with its folder when the folder is renamed or dragged elsewhere: saving
// writes it where it is now and never makes the old folder again.
TEST_F(MyDatabase, TheOpenListFollowsItsRenamedOrMovedFolder)
{
  WriteList(finds + "a\\deep\\list.qvf", 3);
  Open(1);
  f->ShowSearchPage(1);
  // Selecting the folder fills the file list, so that row 0 is its list file.
  f->tvMyFinds->SetSelected(Folder("deep"));
  SelectRows({0});
  f->acSearchEditLoadExecute(nullptr);
  ModalResponder responder;
  responder.Expect("TInputQueryForm", [](FormDriver& d) {
    d.SetText("Edit", "c");
    return mrOk;
  });
  f->tvMyFinds->SetSelected(Folder("a"));
  f->Name1Click(nullptr);
  // The open file lies two levels down: just the renamed part of its path changes and "deep"
  // stays.
  EXPECT_EQ(finds + "c\\deep\\list.qvf", f->MyDbFileName);
  // The title is the path below the finds folder, without the extension.
  EXPECT_EQ(AnsiString("c\\deep\\list - マイ データベース"), f->tsMyDataBase->Hint());
  f->tvMyDataBase->Items()->Item(0)->Delete();
  f->SetMyDbModified(true);
  // Saving is what could bring the old folder back, so its absence is checked after the save and
  // not right after the rename.
  f->acSearchEditSaveExecute(nullptr);
  EXPECT_FALSE(DirectoryExists(finds + "a"));
  TSearchedCards saved;
  saved.LoadFromFile(finds + "c\\deep\\list.qvf");
  EXPECT_EQ(2, saved.Count());

  responder.ExpectResult("TMyMessageForm", mrYes);  // move the folder? yes
  TTreeNode* deep = Folder("deep");
  f->tvMyFinds->SetSelected(deep);
  f->MoveFolderNode(deep, Folder("b"));
  EXPECT_EQ(finds + "b\\deep\\list.qvf", f->MyDbFileName);
  // The second removal: 3 hits became 2 after the rename and become 1 now, so each count shows
  // which save reached the file.
  f->tvMyDataBase->Items()->Item(0)->Delete();
  f->SetMyDbModified(true);
  f->acSearchEditSaveExecute(nullptr);
  EXPECT_FALSE(DirectoryExists(finds + "c\\deep"));
  saved.LoadFromFile(finds + "b\\deep\\list.qvf");
  EXPECT_EQ(1, saved.Count());
  EXPECT_FALSE(f->MyDbModified);
  EXPECT_EQ(0, responder.Pending());
}

// ---- full screen

TEST_F(SearchResults, FullScreenTwiceLeavesOneHostAndGivesThePanelBack)
{
  Open();
  f->SetFullScreen(true);
  // The field is held as another type, so it is cast back to a form before its size, caption and
  // visibility can be read.
  TForm* host = reinterpret_cast<TForm*>(f->FullScreenHost);
  ASSERT_NE(nullptr, host);
  // A second request while already in full screen must keep the same host. Another one would leave
  // the first behind with nothing to take it down.
  f->SetFullScreen(true);
  EXPECT_EQ(host, reinterpret_cast<TForm*>(f->FullScreenHost));
  EXPECT_EQ(static_cast<TWinControl*>(host), f->pnSearchVideo->Parent());
  EXPECT_EQ(Screen->Width(), host->Width());
  EXPECT_EQ(AnsiString("Orva / Database Search"), host->Caption());
  EXPECT_TRUE(f->pnOrvaMark->Visible());
  f->SetFullScreen(false);
  EXPECT_EQ(static_cast<TWinControl*>(f->tsVideo), f->pnSearchVideo->Parent());
  // The host is hidden rather than destroyed on leaving; this pointer is still read here.
  EXPECT_FALSE(host->Visible());
  EXPECT_FALSE(f->pnOrvaMark->Visible());
}

}  // namespace
