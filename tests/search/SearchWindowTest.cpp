// The search window on the demo disc and on fixture trees of titles and vcd.ini files: the scan,
// its limits and messages, the tree it builds, and playing what it found.
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"

#include "DemoDisc.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/sys/Clock.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/gfx/ImageList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/media/MediaPlayer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/SearchedCards.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Ends in a backslash because folder and file names are appended to it directly.
const char* const kSearchWindowProgram = "C:\\Orva\\";

// The main window as the search window sees it, on the test world's program folder.
class TSearchMain : public TFakeMainWindow {
public:
  TSearchMain()
  {
    DriveLetter = 'C';
    PlayerFolder = kSearchWindowProgram;
    // Looks for the bare file name in "pic" below the folder, whatever path the picture came with,
    // and answers an empty string when no such file exists.
    PictureFinder = [](const AnsiString& picture, const AnsiString& folder) {
      const AnsiString file = folder + "pic\\" + ExtractFileName(picture);
      return FileExists(file) ? file : AnsiString();
    };
  }
  // With "fix" this gives C:\Orva\vcd\fix\, and with an empty name C:\Orva\vcd\, the root that
  // WriteDisc puts its discs under.
  AnsiString VirtualCDPath(const AnsiString& Name, char) override
  {
    return Name.empty() ? AnsiString(kSearchWindowProgram) + "vcd\\" : AnsiString(kSearchWindowProgram) + "vcd\\" + Name + "\\";
  }
  AnsiString GetDiscTitlePath(const AnsiString& Code) override
  {
    return DiscTitlesFolder(kSearchWindowProgram, Code);
  }
};

// A title file of phrases (main texts) for a disc code, each phrase a second long.
void WriteTitle(const AnsiString& file, const AnsiString& code, const AnsiString& name,
                const std::vector<AnsiString>& mains, const AnsiString& backMusic = "")
{
  // The code goes into the title's own header, so a test can give a title a code that differs from
  // the folder it lies in.
  TPlayPackage package;
  package.TimeFormat = mtfTrackMilliseconds;
  package.SetHeaderValue("VolFileTitle", name);
  package.SetHeaderValue("VolSerialNum", code);
  // Without music the header value is left out altogether instead of being written empty.
  if (!backMusic.empty())
    package.SetHeaderValue("BacMus", backMusic);
  // The phrases follow one another without a gap on track 1: the first runs from 0 to 1000, the
  // second from 1000 to 2000.
  int at = 0;
  for (const AnsiString& m : mains) {
    package.Cards.Add(m, "", "", "", MakePos(1, at), MakePos(1, at + 1000), mtfTrackMilliseconds,
                      mtVirtualCD, "", 0);
    at += 1000;
  }
  // Tests pass paths such as "sub\\c.qvc" whose folder nobody has made yet.
  ForceDirectories(ExtractFileDir(file));
  // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(package.SaveToFile(file, "Orva", "Orva", ""));
}

// A virtual disc below "vcd" with its code and one media file of the given length.
void WriteDisc(const AnsiString& folder, const AnsiString& code, const AnsiString& media = "")
{
  // The folder may have several levels: "rack\\two" puts the disc's vcd.ini at
  // vcd\rack\two\vcd.ini.
  const AnsiString name = AnsiString(kSearchWindowProgram) + "vcd\\" + folder + "\\vcd.ini";
  ForceDirectories(ExtractFileDir(name));
  TDataFile ini(name);
  ini.WriteString("system", "code", code);
  // A disc without media gets no file entry at all, which is how a test makes a disc whose hits
  // are found but cannot play.
  if (!media.empty())
    ini.WriteString("files", "60000", media);
  ASSERT_EQ(0, ini.SaveToFile(name));
}

// Base of the search fixtures. A derived SetUp puts discs on the test drive and fills in main,
// then the test itself writes further titles, calls Open and runs Search. Tree and Hits read the
// result back from the window's tree.
class SearchWindow : public ::testing::Test {
protected:
  // Members are destroyed from the last to the first, so handle, declared after main and monitor,
  // lets go of the window while the two objects it points to still exist. The pointer f owns
  // nothing and is good only as long as handle is.
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TSearchMain main;
  TFakeMonitor monitor;
  std::unique_ptr<ISearchWindow> handle;
  TFrmSearch* f = nullptr;

  // Call it once the discs are written and main's fields are set: the current disc code is handed
  // over and the reachable discs are collected here, so later changes to them are not picked up by
  // themselves. The tests use mode 0 for the current work and 3 for all works.
  void Open(int mode = 0)
  {
    handle = NewSearchWindow(nullptr, &main, &monitor);
    f = SearchFormOf(handle.get());
    ASSERT_NE(nullptr, f);
    f->SetOpenMode(mode);
    f->SetCurrentDisc(main.DiscCode);
    f->CollectAvailableDiscs();
  }
  // Runs the search action's handler directly, and it returns only when the search has ended.
  // Answers to message windows must therefore be queued in a ModalResponder beforehand.
  void Search(const AnsiString& word1, const AnsiString& word2 = "")
  {
    f->SetWords(word1, word2);
    f->acGrepSearchExecute(f->acGrepSearch);
  }
  // The tree as lines of "level image caption".
  std::vector<std::string> Tree() const
  {
    std::vector<std::string> lines;
    // The walk gives a parent before its children, so a search with one hit reads as disc, title,
    // hit, for instance "0 0 /fix", "1 2 A", "2 4 (1) / cat".
    for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
      lines.push_back(std::to_string(n->Level()) + " " + std::to_string(n->ImageIndex()) + " " +
                      n->Text());
    return lines;
  }
  // A hit is recognised by its place alone: a node below the top level that has no children. The
  // result holds pointers into the tree, so fetch it anew after another search.
  std::vector<TTreeNode*> Hits() const
  {
    std::vector<TTreeNode*> hits;
    for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
      if (!n->HasChildren() && n->Level() > 0)
        hits.push_back(n);
    return hits;
  }
};

class DemoSearch : public SearchWindow {
protected:
  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(kSearchWindowProgram, true, &error)) << error;
    main.DiscCode = DemoDiscCode;
    main.DiscFolder = DemoDiscFolder;
    main.PlaySourceValue = 2;
  }
};

TEST_F(DemoSearch, AWordIsFoundInTheOpenDiscsTitlesGroupedAndPlayable)
{
  Open();
  ModalResponder responder;
  Search("you");
  const std::vector<std::string> tree = Tree();
  // An ASSERT, because the next line reads tree[0] and must not be reached with an empty tree.
  ASSERT_GE(tree.size(), 5u);
  EXPECT_EQ("0 0 /OrvaSample", tree[0]);
  // Three titles under the disc, each with its hits, every hit playable.
  int titles = 0;
  for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
    if (n->Level() == 1) {
      ++titles;
      EXPECT_EQ(sniTitle, n->ImageIndex());
      EXPECT_TRUE(n->HasChildren());
    }
  EXPECT_EQ(3, titles);
  const std::vector<TTreeNode*> hits = Hits();
  ASSERT_FALSE(hits.empty());
  // Each leaf of the tree has to have its record in SearchHits, so the two counts must agree.
  EXPECT_EQ(static_cast<int>(hits.size()), f->SearchHits->Count());
  for (TTreeNode* h : hits) {
    EXPECT_EQ(sniPlayable, h->ImageIndex()) << h->Text();
    EXPECT_EQ(sniUnchecked, h->StateIndex());
    // With a start position of 0, rfind finds the bracket only at the very beginning, so this
    // checks that the caption starts with it, as "(1) / cat" does.
    EXPECT_EQ(0u, h->Text().rfind("(", 0));
    EXPECT_NE(AnsiString::npos, AnsiLowerCase(h->Text()).find("you"));
  }
  // The hit record says where it came from, relative to the program folder.
  const TSearchedCardItem* hit = f->SearchHits->Items(0);
  EXPECT_EQ(DemoDiscCode, hit->VolSerialNum);
  EXPECT_EQ(AnsiString("vcd\\OrvaSample\\vcd.ini"), hit->DataFile);
  EXPECT_EQ(3, hit->MediaType);
  EXPECT_EQ(0u, hit->TitleFile.rfind("titles\\", 0));
  EXPECT_EQ(AnsiString("you"), hit->SearchWords);
  EXPECT_EQ(" " + Format(" %D 個ヒット", {f->SearchHits->Count()}), f->lbStatus->Caption());
  EXPECT_EQ(1, responder.Beeps());
}

TEST_F(DemoSearch, NoHitSuggestsThePlainCondition)
{
  Open();
  // The message expected below proposes the plain "contains" condition, so the search has to start
  // from a different one.
  f->cbIFCond1->SetItemIndex(1);  // whole word
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrOk);
  Search("zebra");
  EXPECT_TRUE(Tree().empty());
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_NE(AnsiString::npos, responder.Messages()[0].find("< ～を含む >"));
}

TEST_F(DemoSearch, ThePlayableOnlyFilterFoldsTitlesWithoutPlayableHits)
{
  Open();
  ModalResponder responder;
  Search("you");
  // The hits of the first title are marked unplayable by hand. The next title keeps its playable
  // hits, so the filter must fold one and leave the other open.
  TTreeNode* title = f->tvSearch->Items()->GetFirstNode()->getFirstChild();
  for (TTreeNode* h = title->getFirstChild(); h; h = h->getNextSibling())
    h->SetImageIndex(sniUnplayable);
  f->cbNotOnlyCanPlay->SetChecked(true);
  f->cbNotOnlyCanPlayClick(nullptr);
  EXPECT_FALSE(title->Expanded());
  EXPECT_TRUE(title->getNextSibling()->Expanded());
  f->cbNotOnlyCanPlay->SetChecked(false);
  f->cbNotOnlyCanPlayClick(nullptr);
  EXPECT_TRUE(title->Expanded());
}

TEST_F(DemoSearch, ADiscChangeRemarksEveryHit)
{
  Open();
  ModalResponder responder;
  Search("you");
  std::vector<TTreeNode*> hits = Hits();
  // These marks are set by hand to differ from what the disc change should leave behind; otherwise
  // the checks below would hold even if nothing were marked again.
  hits[0]->SetImageIndex(sniVideo);
  hits[1]->SetImageIndex(sniUnplayable);
  hits[1]->SetStateIndex(sniChecked);
  // The demo disc stays reachable on drive C: its hits become plain playable ones.
  f->SetCurrentDisc("");
  EXPECT_EQ(sniPlayable, hits[0]->ImageIndex());
  EXPECT_EQ(sniPlayable, hits[1]->ImageIndex());
  EXPECT_EQ(sniUnchecked, hits[1]->StateIndex());
  // Out of reach, they are marked so.
  f->AvailableDiscCodes->Clear();
  f->SetCurrentDisc("OTHER");
  for (TTreeNode* h : Hits())
    EXPECT_EQ(sniAwayNow, h->ImageIndex());
}

TEST_F(DemoSearch, NoOpenDiscInTheCurrentWorkLeavesTheTreeAlone)
{
  Open();
  ModalResponder responder;
  Search("you");
  // The lines include picture numbers, which the disc change may set anew. They still compare
  // equal later because the demo disc stays reachable and its hits stay playable.
  const std::vector<std::string> before = Tree();
  f->SetCurrentDisc("");
  responder.ExpectResult("TMyMessageForm", mrOk);
  Search("thank");
  EXPECT_EQ(before, Tree());
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_EQ(AnsiString("検索範囲のCDがありません\r\n\r\n"
                       "CDを開いてから検索するか、すべてのCDを検索対象にするかしましょう"),
            responder.Messages()[0]);
}

TEST_F(DemoSearch, NoFieldTickedIsRefused)
{
  Open();
  // This click leaves no search field ticked, which is the state the refusal needs.
  f->SpeedButton4->Click();
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrOk);
  Search("you");
  EXPECT_EQ((std::vector<AnsiString>{"検索項目を少なくともひとつ選択してください"}),
            responder.Messages());
}

TEST_F(DemoSearch, AWordWithABlankAsksFirst)
{
  Open();
  ModalResponder responder;
  // Answering No gives up the search, so the tree stays empty.
  responder.ExpectResult("TMessageHttpForm", mrNo);
  Search("see you");
  EXPECT_TRUE(Tree().empty());
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_NE(AnsiString::npos, responder.Messages()[0].find("stand と for を 別々の欄に書き込みます"));
  // The words still went into their histories.
  EXPECT_EQ(0, f->cbIFWord1->Items()->IndexOf("see you"));
}

TEST_F(DemoSearch, ASecondWordNarrowsOrWidens)
{
  Open();
  ModalResponder responder;
  Search("you");
  const int you = f->SearchHits->Count();
  // With "you" alone as the measure, And leaves 1 hit while Or gives the same count as before. So
  // the single phrase with "tomorrow" also has "you" in it and adds nothing to the union.
  f->rbIFAnd->SetChecked(true);
  Search("you", "tomorrow");
  EXPECT_EQ(1, f->SearchHits->Count());
  f->rbIFOr->SetChecked(true);
  Search("you", "tomorrow");
  EXPECT_EQ(you, f->SearchHits->Count());
  // A new second word joins both histories.
  EXPECT_GE(f->cbIFWord1->Items()->IndexOf("tomorrow"), 0);
  EXPECT_EQ(0, f->cbIFWord2->Items()->IndexOf("tomorrow"));
}

// ---- fixture trees

class TreeSearch : public SearchWindow {
protected:
  const AnsiString code = "FIX-1";
  AnsiString titles;
  void SetUp() override
  {
    // The media path in vcd.ini is relative to the program folder, while the wave itself is
    // written through the test root's path for drive C. Both must name the same file for the hits
    // to be playable.
    WriteDisc("fix", code, "vcd\\fix\\a.wav");
    MakeToneWave(root.DriveC() + "/Orva/vcd/fix/a.wav", 2000);
    titles = DiscTitlesFolder(kSearchWindowProgram, code);
    main.DiscCode = code;
    main.DiscFolder = "fix";
    main.PlaySourceValue = 2;
  }
};

TEST_F(TreeSearch, TheHundredthHitDoesNotAskTheHundredAndFirstDoes)
{
  // 50 + 50 makes exactly 100 before the third title, which then brings the count to 102. No title
  // follows it, so passing 100 there raises no question.
  std::vector<AnsiString> fifty(50, "a cat");
  WriteTitle(titles + "a.qvc", code, "A", fifty);
  WriteTitle(titles + "b.qvc", code, "B", fifty);
  WriteTitle(titles + "c.qvc", code, "C", {"a cat", "a cat"});
  Open();
  {
    // Exactly 100 hits before the third title: no question.
    ModalResponder responder;
    Search("cat");
    EXPECT_EQ(102, f->SearchHits->Count());
    EXPECT_TRUE(responder.Seen().empty());
  }
  // The window stays open; the next search reads the title files again. Now 50 + 51 = 101 hits are
  // there before the third title, and the question comes.
  WriteTitle(titles + "b.qvc", code, "B", std::vector<AnsiString>(51, "a cat"));
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrNo);
  Search("cat");
  // No keeps what was found; the third title is not read.
  EXPECT_EQ(101, f->SearchHits->Count());
  EXPECT_EQ(0u, responder.Messages().at(0).find("検索結果が 101 を越えました"));
}

TEST_F(TreeSearch, AfterGoingOnTheScanStopsPastTwelveHundredFifty)
{
  // 101 hits a title: the first one already passes 100 and brings the question, answered with Yes.
  // Twelve titles make 1212, still within 1250, and the thirteenth makes 1313, where the scan
  // stops and leaves the fourteenth unread. Two messages in all also show that the question is not
  // repeated.
  for (int i = 0; i < 14; ++i)
    WriteTitle(titles + Format("t%.2D.qvc", {i}), code, "T",
               std::vector<AnsiString>(101, "cat"));
  Open();
  ModalResponder responder;
  responder.ExpectResult("TMyMessageForm", mrYes);
  responder.ExpectResult("TMyMessageForm", mrOk);
  Search("cat");
  EXPECT_EQ(1313, f->SearchHits->Count());
  ASSERT_EQ(2u, responder.Messages().size());
  EXPECT_NE(AnsiString::npos, responder.Messages()[1].find("検索を中止します"));
}

TEST_F(TreeSearch, ATitleOfAnotherDiscEndsTheFolderInTheCurrentWork)
{
  // The title with the foreign code is met first, so b.qvc is passed over although its own code is
  // the right one.
  WriteTitle(titles + "a.qvc", "OTHER", "A", {"cat"});
  WriteTitle(titles + "b.qvc", code, "B", {"cat"});
  WriteTitle(titles + "sub\\c.qvc", code, "C", {"cat"});
  Open();
  ModalResponder responder;
  Search("cat");
  // The sub-folder is still read.
  EXPECT_EQ((std::vector<std::string>{"0 0 /fix", "1 1 sub", "2 2 C", "3 4 (1) / cat"}), Tree());
}

TEST_F(TreeSearch, MyTitlesAreReadOnlyWhenAskedOrMarked)
{
  WriteTitle(titles + "a.qvc", code, "A", {"cat"});
  WriteTitle(titles + "my titles\\m.qvc", code, "M", {"cat"});
  Open();
  ModalResponder responder;
  Search("cat");
  EXPECT_EQ(1, f->SearchHits->Count());
  // Ticking the box adds the titles in "my titles" to the ordinary ones, so both hits are found.
  f->cbArchiveAny->SetChecked(true);
  Search("cat");
  EXPECT_EQ(2, f->SearchHits->Count());
  // A marked folder makes only marked folders read.
  f->cbArchiveAny->SetChecked(false);
  // The archive attribute is the mark. With it set on "my titles", title A, whose own folder is
  // unmarked, drops out of the result.
  ASSERT_EQ(0, FileSetAttr(titles + "my titles", faDirectory | faArchive));
  Search("cat");
  EXPECT_EQ((std::vector<std::string>{"0 0 /fix", "1 1 my titles", "2 2 M", "3 4 (1) / cat"}),
            Tree());
}

TEST_F(TreeSearch, CaptionsAreCutAndBackgroundMusicCannotPlay)
{
  // The text has 304 characters, and the "(1) / " before it makes 310, well over the 200 at which
  // the caption is cut.
  const AnsiString longText = "cat " + AnsiString(300, 'x');
  // The empty name brings out the "NoTitle" caption, and the music value makes the hit unplayable
  // although the disc's wave file is there.
  WriteTitle(titles + "a.qvc", code, "", {longText}, "On");
  Open();
  ModalResponder responder;
  Search("cat");
  const std::vector<TTreeNode*> hits = Hits();
  ASSERT_EQ(1u, hits.size());
  EXPECT_EQ(200u, hits[0]->Text().size());
  EXPECT_EQ(sniUnplayable, hits[0]->ImageIndex());
  EXPECT_EQ("NoTitle", hits[0]->Parent()->Text());
}

TEST_F(TreeSearch, TheProgressCancelEndsTheWalkAmongFoldersWithoutTitles)
{
  // A title, thirty folders without titles, then a second title.
  WriteTitle(titles + "a.qvc", code, "A", {"cat"});
  // Gives s00 to s29, which lie between the first title and the folder zz, so the walk has a long
  // stretch without a title in which to be cancelled.
  for (int i = 0; i < 30; ++i)
    ForceDirectories(titles + Format("s%.2D", {i}));
  WriteTitle(titles + "zz\\z.qvc", code, "Z", {"cat"});
  Open();
  // The user presses the progress window's キャンセル once the walk shows folder s05.
  bool pressed = false;
  // Search does not return before the walk is over, so the button must be pressed from a scheduled
  // call that runs during it. The function schedules itself again until it has pressed once. It
  // captures pressed and itself by reference, so both must outlive the search.
  std::function<void()> watch = [&] {
    for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n && !pressed; n = n->GetNext())
      if (n->Text() == "s05")
        for (int i = 0; i < Screen->FormCount() && !pressed; ++i)
          if (Screen->Forms(i)->ClassName() == "TProgressForm") {
            // The class name is compared first because static_cast does not check what kind of
            // form it gets.
            static_cast<TProgressForm*>(Screen->Forms(i))->btCancel->Click();
            pressed = true;
          }
    if (!pressed)
      Clock().Schedule(0, watch);
  };
  Clock().Schedule(0, watch);
  ModalResponder responder;
  Search("cat");
  EXPECT_TRUE(pressed);
  // Only title A was read: the walk ended before zz. The folders passed on the way, s05 among
  // them, are no longer in the tree.
  EXPECT_EQ(1, f->SearchHits->Count());
  EXPECT_EQ((std::vector<std::string>{"0 0 /fix", "1 2 A", "2 4 (1) / cat"}), Tree());
}

TEST_F(TreeSearch, AllWorksWalksEveryDiscButDemoFolders)
{
  WriteDisc("rack\\two", "FIX-2");
  // The disc and its title are complete, so only the "demo" folder above them can keep FIX-3 out
  // of the result.
  WriteDisc("demo\\three", "FIX-3");
  WriteTitle(titles + "a.qvc", code, "A", {"cat"});
  WriteTitle(DiscTitlesFolder(kSearchWindowProgram, "FIX-2") + "b.qvc", "FIX-2", "B", {"cat"});
  // A title whose disc is nowhere to be reached.
  WriteTitle(DiscTitlesFolder(kSearchWindowProgram, "FIX-2") + "l.qvc", "LOST", "L", {"cat"});
  WriteTitle(DiscTitlesFolder(kSearchWindowProgram, "FIX-3") + "c.qvc", "FIX-3", "C", {"cat"});
  // A code that is no plain folder name names no titles.
  WriteDisc("bad", "..\\..");
  main.DiscFolder = "rack\\two";
  Open(3);
  ModalResponder responder;
  // The open disc lies a level down: the user picks how far up to search.
  responder.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
    EXPECT_EQ(AnsiString("  └ rack"), d.Get<TRadioButton>("CheckBox2").Caption());
    EXPECT_TRUE(d.Get<TRadioButton>("CheckBox2").Checked());
    d.Click("CheckBox1");
    return mrOk;
  });
  Search("cat");
  // FIX-2 names no media for its track: its hit cannot play.
  EXPECT_EQ((std::vector<std::string>{"0 0 /fix", "1 2 A", "2 4 (1) / cat", "0 0 /rack/two",
                                      "1 2 B", "2 8 (1) / cat", "1 2 L", "2 5 (1) / cat"}),
            Tree());
}

}  // namespace

namespace {

TEST_F(DemoSearch, TheTreesPicturesAreDrawn)
{
  Open();
  // sniVideo must stay the highest picture index: a picture added after it breaks this count and
  // would be missed by the loop.
  ASSERT_EQ(sniVideo + 1, f->ImageList1->Count());
  for (int i = 0; i <= sniVideo; ++i) {
    const QImage image = f->ImageList1->DrawnImage(i);
    int opaque = 0;
    // Counts the pixels that are not fully transparent. An empty picture gives 0, and more than 10
    // are asked for so that a few stray dots don't pass as a drawing.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        opaque += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(opaque, 10) << i;
  }
}

}  // namespace
