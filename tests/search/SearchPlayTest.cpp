// The search window's player on the virtual clock: the range a hit plays with its margin held to
// the media, next and previous past either end, and the play-list menu's groups of 35.
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"

#include "DemoDisc.h"
#include "platform/media/MediaPlayer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/SearchedCards.h"

#include <gtest/gtest.h>

namespace {

// Drives the search form's player over simulated media and a virtual clock, so playback that runs
// on by itself is stepped by the test. SearchPlay owns the fake main window and monitor and opens
// the form over them when a test asks; DemoPlay first builds a demo disc and points the fake main
// window at it. A DemoPlay test then has to open the form, set the current disc, collect the discs
// and run a search before the tree holds hits to play. The range and menu tests need no disc: one
// loads a tone file, the other fills the tree by hand.
const char* const kProgram = "C:\\Orva\\";

class TPlayMain : public TFakeMainWindow {
public:
  TPlayMain()
  {
    DriveLetter = 'C';
    PlayerFolder = kProgram;
  }
  AnsiString VirtualCDPath(const AnsiString& Name, char) override
  {
    // An empty name means the folder of the virtual CDs itself; going on to the other branch would
    // end the path in two backslashes.
    return Name.empty() ? AnsiString(kProgram) + "vcd\\" : AnsiString(kProgram) + "vcd\\" + Name + "\\";
  }
  AnsiString GetDiscTitlePath(const AnsiString& Code) override
  {
    return DiscTitlesFolder(kProgram, Code);
  }
};

class SearchPlay : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TPlayMain main;
  TFakeMonitor monitor;
  // Declared after main and monitor, so it is destroyed before them: the window was given pointers
  // to both.
  std::unique_ptr<ISearchWindow> handle;
  TFrmSearch* f = nullptr;

  // Not part of SetUp, so a derived fixture can fill in main before the window is made from it.
  void Open()
  {
    handle = NewSearchWindow(nullptr, &main, &monitor);
    f = SearchFormOf(handle.get());
    ASSERT_NE(nullptr, f);
    f->SetOpenMode(0);
  }
};

TEST_F(SearchPlay, TheRangeWithItsMarginStaysInsideTheMedia)
{
  Open();
  MakeToneWave(root.DriveC() + "/tone.wav", 3000);
  TOrvaMediaPlayer* p = f->SearchPlayer;
  p->SetFileName("C:\\tone.wav");
  p->Open();
  p->SetTimeFormat(tfMilliseconds);
  ASSERT_EQ(3000, p->Length());
  struct Case {
    int margin;  // entry of the margin list: n x 3 seconds
    int start, end;
    // 1000 and 75 work as units a second, 40 as milliseconds a unit: 75 * 1000 / 75 gives 1000,
    // while 10 * 40 gives 400.
    double millPerFrame;
    int from, to;
  } cases[] = {
      {0, 500, 2500, 1000, 500, 2500},
      {1, 500, 2500, 1000, 0, 3000},      // 1.5 s each side, held to 0 and the length
      {1, 2000, 2200, 1000, 500, 3000},
      {0, 75, 150, 75, 1000, 2000},       // CD frames: 75 a second
      {0, 10, 20, 40, 400, 800},          // 40 ms a unit
      {0, 2900, 4000, 1000, 2900, 3000},  // an end past the media
  };
  for (const Case& c : cases) {
    f->cbPlayMargin->SetItemIndex(c.margin);
    // The entry's 3 seconds are shared by both sides: 2000 to 2200 widens to 500 and 3700, and
    // 3700 is cut to the length, 3000.
    ASSERT_TRUE(f->PlayRange(p, c.start, c.end, c.millPerFrame));
    EXPECT_EQ(c.from, p->StartPos()) << c.start << " " << c.millPerFrame;
    EXPECT_EQ(c.to, p->EndPos()) << c.start << " " << c.millPerFrame;
    p->Stop();
  }
}

class DemoPlay : public SearchPlay {
protected:
  void SetUp() override
  {
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(kProgram, true, &error)) << error;
    main.DiscCode = DemoDiscCode;
    main.DiscFolder = DemoDiscFolder;
    main.PlaySourceValue = 2;
  }
  // Collects in the order GetNext walks the tree, so front() and back() are the hits where next
  // and previous run out.
  std::vector<TTreeNode*> Playable() const
  {
    std::vector<TTreeNode*> v;
    for (TTreeNode* n = f->tvSearch->Items()->GetFirstNode(); n; n = n->GetNext())
      if (f->IsPlayableNode(n))
        v.push_back(n);
    return v;
  }
};

TEST_F(DemoPlay, NextPastTheLastSaysSoThenWrapsToTheFirst)
{
  Open();
  f->SetCurrentDisc(main.DiscCode);
  f->CollectAvailableDiscs();
  {
    ModalResponder quiet;
    f->SetWords("you", "");
    f->acGrepSearchExecute(f->acGrepSearch);
  }
  const std::vector<TTreeNode*> hits = Playable();
  ASSERT_GE(hits.size(), 2u);
  ModalResponder responder;
  // One answer for each end passed. The step that runs off an end shows the message and clears the
  // selection; the step after it comes in from the other end.
  responder.ExpectResult("TMyMessageForm", mrOk);
  responder.ExpectResult("TMyMessageForm", mrOk);
  f->tvSearch->SetSelected(hits.back());
  f->PlayNext();
  EXPECT_EQ(nullptr, f->tvSearch->Selected());
  f->PlayNext();
  EXPECT_EQ(hits.front(), f->tvSearch->Selected());
  f->PlayPrevious();
  EXPECT_EQ(nullptr, f->tvSearch->Selected());
  f->PlayPrevious();
  EXPECT_EQ(hits.back(), f->tvSearch->Selected());
  const std::vector<AnsiString> m = responder.Messages();
  ASSERT_EQ(2u, m.size());
  EXPECT_EQ(0u, m[0].find("次はありません"));
  EXPECT_EQ(0u, m[1].find("前はありません"));
  // The hit played is the one selected.
  EXPECT_NE(0, f->SearchPlayer->DeviceID());
}

TEST_F(DemoPlay, InFullScreenEachHitLeadsToTheNextASecondAfterItEnds)
{
  Open();
  f->SetCurrentDisc(main.DiscCode);
  f->CollectAvailableDiscs();
  {
    ModalResponder quiet;
    f->SetWords("you", "");
    f->acGrepSearchExecute(f->acGrepSearch);
  }
  const std::vector<TTreeNode*> hits = Playable();
  // A third hit has to exist, or the selection would stay on hits[1] at the end merely because
  // nothing follows it.
  ASSERT_GE(hits.size(), 3u);
  f->SetFullScreen(true);
  f->tvSearch->SetSelected(hits[0]);
  f->PlaySelectedOrNext();
  EXPECT_NE(AnsiString::npos, f->pnOrvaMark->Caption().find(hits[0]->Text()));
  // The phrase ends; a second later the next hit plays, and after it the one after.
  for (int i = 0; i < 20 && f->tvSearch->Selected() == hits[0]; ++i)
    clock.Advance(500);
  // The loop stops at the first half second that moves the selection, before the chain can go on
  // to hits[2], and gives up after 20 steps, 10 seconds in all.
  EXPECT_EQ(hits[1], f->tvSearch->Selected());
  // Leaving full screen ends the chain: the hit plays to its end and stays.
  f->SetFullScreen(false);
  clock.Advance(10000);
  EXPECT_EQ(hits[1], f->tvSearch->Selected());
}

TEST_F(SearchPlay, ThePlayListMenuGroupsSeventyHitsByThirtyFive)
{
  Open();
  for (int i = 0; i < 70; ++i) {
    TTreeNode* n = f->tvSearch->Items()->AddObject(nullptr, "hit " + IntToStr(i),
                                                   reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    // Hit 3 cannot be played and must not be counted: 71 nodes less this one make 70, two full
    // groups, where counting it would start a third.
    n->SetImageIndex(i == 3 ? sniUnplayable : sniPlayable);
  }
  TTreeNode* extra = f->tvSearch->Items()->Add(nullptr, "hit 70");
  extra->SetImageIndex(sniPlayable);
  ModalResponder responder;
  std::vector<std::string> groups;
  int inFirst = 0, inLast = 0;
  responder.ExpectPopup([&](TPopupMenu& m) -> TMenuItem* {
    for (int i = 0; i < m.Items()->Count(); ++i)
      groups.push_back(m.Items()->Items(i)->Caption());
    inFirst = m.Items()->Items(0)->Count();
    inLast = m.Items()->Items(m.Items()->Count() - 1)->Count();
    // Picks no entry; the captions and counts were copied out while the menu was at hand.
    return nullptr;
  });
  f->tbVideoMenuClick(nullptr);
  EXPECT_EQ((std::vector<std::string>{"1～35", "36～70"}), groups);
  EXPECT_EQ(35, inFirst);
  EXPECT_EQ(35, inLast);
}

}  // namespace
