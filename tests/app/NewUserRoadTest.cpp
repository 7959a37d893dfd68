// A new user's roads through the real main window and monitor on the demo disc: a title opened
// and played while the main window is in its editing layout, and phrases joined across pages.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "foundation/controls/NewEdit.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NewUserRoad : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  std::vector<AnsiString> titles;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, true));
    titles = DemoDiscTitleFiles(ExeDir());
    ASSERT_EQ(titles.size(), 4u);
    Form1->Show();
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }
  TdlgMonitor& M() { return *dlgMonitor; }

  // The row of the title list that names the title file.
  int TitleRow(const AnsiString& file)
  {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i) {
      TListItem* item = F().lvTitles->Items()->Item(i);
      if (SameFileName(F().TitleListFolder + item->SubItems()->Strings(3), file))
        return i;
    }
    return -1;
  }
  // The title list's "ひらく" on the title, then "順に再生" → "先頭から再生する" from the menu it
  // opens.
  void OpenAndPlayFromTheTitleList(const AnsiString& file)
  {
    F().pcControl->SetActivePage(F().tsTitleList);
    const int row = TitleRow(file);
    ASSERT_GE(row, 0);
    F().lvTitles->ClearSelection();
    F().lvTitles->Items()->Item(row)->SetSelected(true);
    F().lvTitles->SetItemIndex(row);
    ModalResponder r;
    r.ExpectPopup([this](TPopupMenu&) -> TMenuItem* {
      return F().miAuto->Count() > 0 ? F().miAuto->Items(0) : nullptr;
    });
    F().tbOpenSeleTitles->Click();
    EXPECT_EQ(r.Pending(), 0);
    ASSERT_TRUE(SameFileName(F().TitleFileName, file));
  }
  void FollowAWhile()
  {
    for (int i = 0; i < 10; ++i)
      clock.Advance(100);
  }
};

// The title list reached from the editing layout opens a title and plays it: the monitor shows
// the phrases of that title, and goes on doing so when the title is played again later.
TEST_F(NewUserRoad, ATitlePlayedFromTheEditingLayoutShowsItsOwnPhrases)
{
  // Another title played first leaves its phrase in the monitor.
  OpenAndPlayFromTheTitleList(titles.at(0));
  FollowAWhile();
  TPlayPackage greetings;
  ASSERT_TRUE(greetings.LoadFromFile(titles.at(0), false, 3));
  ASSERT_EQ(M().MainText, greetings.Cards.Item(0).MainText);
  M().acStop->Execute();

  F().sbEditStart->Click();
  ASSERT_TRUE(F().EditMode);
  ModalResponder saves;
  OpenAndPlayFromTheTitleList(titles.at(1));
  ASSERT_TRUE(M().Visible());
  FollowAWhile();
  TPlayPackage station;
  ASSERT_TRUE(station.LoadFromFile(titles.at(1), false, 3));
  const TPlayCardItem first = station.Cards.Item(0);
  EXPECT_EQ(M().MainText, DecodeLineBreaks(first.MainText));
  EXPECT_EQ(M().SubText, first.SubText);
  EXPECT_NE(M().MainEdit->Text().find("Excuse me."), AnsiString::npos) << M().MainEdit->Text();

  // The next phrase follows while the title plays on.
  const TPlayCardItem second = station.Cards.Item(1);
  for (int i = 0; i < 100 && M().SubText != second.SubText; ++i)
    clock.Advance(100);
  EXPECT_EQ(M().SubText, second.SubText);
  M().acStop->Execute();
}

// "結合" over two phrases on two pages keeps both phrases' words in the joined phrase: its range
// of its text runs over both, and the saved title still finds the second one's words.
TEST_F(NewUserRoad, JoiningPhrasesOfTwoPagesKeepsTheWordsOfBoth)
{
  ASSERT_TRUE(F().OpenTitle(titles.at(1), true));
  F().SetCurrentTitleFile(titles.at(1));
  F().sbEditStart->Click();
  TUndoPlayCardList& cards = F().Package->Cards;
  const int count = cards.Count();
  auto rangeOf = [&](int i) {
    return Trim(PracticeRangeText(cards.Item(i).MainText, cards.Item(i).DataText));
  };
  // Phrase 3 ends the first page, phrase 4 begins the second.
  ASSERT_EQ(rangeOf(2), "Thank you very much.");
  ASSERT_EQ(rangeOf(3), "Which train goes to Kyoto?");
  ASSERT_NE(cards.Item(2).MainText, cards.Item(3).MainText);
  const TPlayCardItem last = cards.Item(4);
  F().lvPhrases->ClearSelection();
  F().lvPhrases->Items()->Item(2)->SetSelected(true);
  F().lvPhrases->Items()->Item(3)->SetSelected(true);
  F().tbEditPagesUnite->Click();
  ASSERT_EQ(cards.Count(), count - 1);
  EXPECT_EQ(rangeOf(2), "Thank you very much. Which train goes to Kyoto?");
  EXPECT_EQ(cards.Item(2).SubText,
            "どうもありがとうございます。 京都へ行くのはどの電車ですか？");
  // The phrases before it keep their page and their ranges; the one after it too.
  EXPECT_EQ(rangeOf(0), "Excuse me. Where is the station?");
  EXPECT_EQ(rangeOf(1), "Go straight and turn left at the bank.");
  EXPECT_EQ(cards.Item(3).MainText, last.MainText);
  EXPECT_EQ(cards.Item(3).DataText, last.DataText);

  // Phrases of one page joined: the page stays, the range covers both.
  F().lvPhrases->ClearSelection();
  F().lvPhrases->Items()->Item(0)->SetSelected(true);
  F().lvPhrases->Items()->Item(1)->SetSelected(true);
  F().tbEditPagesUnite->Click();
  ASSERT_EQ(cards.Count(), count - 2);
  EXPECT_EQ(rangeOf(0), "Excuse me. Where is the station? Go straight and turn left at the bank.");

  // Undone, every phrase is back as it was; done again, the title is saved.
  F().acUndo->Execute();
  F().acUndo->Execute();
  ASSERT_EQ(cards.Count(), count);
  EXPECT_EQ(rangeOf(2), "Thank you very much.");
  EXPECT_EQ(rangeOf(3), "Which train goes to Kyoto?");
  F().acRedo->Execute();
  F().acRedo->Execute();
  ASSERT_EQ(cards.Count(), count - 2);

  ModalResponder r;
  ASSERT_TRUE(F().OverwriteTitle());
  TPlayPackage saved;
  ASSERT_TRUE(saved.LoadFromFile(titles.at(1), false, 3));
  bool found = false;
  for (int i = 0; i < saved.Cards.Count(); ++i)
    found = found || PracticeRangeText(saved.Cards.Item(i).MainText, saved.Cards.Item(i).DataText)
                             .find("Kyoto") != AnsiString::npos;
  EXPECT_TRUE(found);
}

// A disc with a guide page and an electronic text: every button of its row shows where it can
// be clicked, and "電子テキスト" opens the text.
TEST_F(NewUserRoad, TheDiscRowsButtonsAreEachReachableAndTheTextOpens)
{
  const AnsiString disc =
      IncludeTrailingBackslash(F().GetVirtualCDDir(F().DiscFolder, F().CurrentDrive));
  ASSERT_TRUE(ForceDirectories(disc + "links"));
  WriteHostBytes(HostPath(disc + "links\\index.html"), "<html></html>");
  WriteHostBytes(HostPath(disc + "vcd1.html"), "<html></html>");
  {
    ModalResponder r;
    F().GetVirtualCDDataExecute(DemoDiscFolder, false);
  }
  F().SetPanelLayout(0);
  ASSERT_TRUE(F().sbOpenLinkText->Visible()) << F().LinksFolder << " / " << disc;
  ASSERT_TRUE(F().sbHowToUse->Visible());
  ASSERT_TRUE(F().sbPoster->Visible());
  std::vector<AnsiString> over;
  // The telop line gives way to the buttons at the end of the drive line.
  std::vector<TControl*> shown{F().pnTelop};
  for (int i = 0; i < F().pnMainCD->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(F().pnMainCD->Controls(i));
    if (!b || !b->Visible())
      continue;
    const TRect r = b->BoundsRect();
    EXPECT_TRUE(r.Right <= F().pnMainCD->Width() && r.Bottom <= 82) << b->Name();
    for (TControl* o : shown) {
      const TRect q = o->BoundsRect();
      if (r.Left < q.Right && q.Left < r.Right && r.Top < q.Bottom && q.Top < r.Bottom)
        over.push_back(b->Name() + " over " + o->Name());
    }
    shown.push_back(b);
  }
  EXPECT_TRUE(over.empty()) << ::testing::PrintToString(over);

  std::vector<std::string> urls;
  const TShellOpenHook oldOpen = SetShellOpenHook([&](const std::string& url) {
    urls.push_back(url);
    return true;
  });
  F().sbOpenLinkText->Click();
  SetShellOpenHook(oldOpen);
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_NE(urls[0].find("links/index.html"), std::string::npos) << urls[0];
}

// Every entry of the main menu that can be chosen does something: a command, an action or a
// menu of its own.
TEST_F(NewUserRoad, EveryEntryOfTheMainMenuThatCanBeChosenDoesSomething)
{
  std::vector<AnsiString> dead;
  TMenuItem* root = F().pmMain->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* m = root->Items(i);
    if (!m->Visible() || !m->Enabled() || m->Caption() == "-")
      continue;
    if (!m->OnClick && !m->Action() && m->Count() == 0)
      dead.push_back(m->Name());
  }
  EXPECT_TRUE(dead.empty()) << ::testing::PrintToString(dead);
}

}  // namespace
