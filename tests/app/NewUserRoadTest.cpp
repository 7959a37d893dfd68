// A new user's roads through the real main window and monitor on the demo disc: a title opened
// and played while the main window is in its editing layout, and phrases joined across pages.
#include "DemoTitlesApp.h"
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "foundation/controls/NewEdit.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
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

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class NewUserRoad : public ShownDemoTitlesApp {
protected:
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
  // Every control of the rows but the background picture and the captions under the buttons:
  // none lies over another.
  std::vector<TControl*> shown;
  for (int i = 0; i < F().pnMainCD->ControlCount(); ++i) {
    TControl* b = F().pnMainCD->Controls(i);
    if (!b->Visible() || dynamic_cast<TImage*>(b) || dynamic_cast<TLabel*>(b))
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

// "編集" with no title open leads to the title list, where a title to edit is chosen.
TEST_F(NewUserRoad, EditingWithNoTitleOpenShowsTheTitleList)
{
  ASSERT_FALSE(F().DataState & dstTitleOpen);
  F().SetPanelLayout(0);
  F().sbEditStart->Click();
  EXPECT_TRUE(F().pnControl->Visible());
  EXPECT_EQ(F().pcControl->ActivePage(), F().tsTitleList);
  EXPECT_GT(F().lvTitles->Items()->Count(), 0);
  EXPECT_FALSE(F().EditMode);
}

// The height of the rows the main window shows: its title bar, the disc panel and the two panels
// below it when they show.
int ShownRowsHeight(TForm1& f)
{
  int height = f.cbTitle->Height() + f.pnMainCD->Height();
  for (TControl* row : {static_cast<TControl*>(f.pnControl), static_cast<TControl*>(f.pnPlayList)})
    if (row->Visible())
      height += row->Height();
  return height;
}

bool Overlap(const TRect& a, const TRect& b)
{
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// While a control page shows, the disc panel is cut to its drive line: "編集" and "もくじ" stay in
// sight there, clear of the drive box and the telop, on every page, and take the user back.
TEST_F(NewUserRoad, EditAndContentsStayInSightOverTheControlPages)
{
  F().SetContentsTableButton(true);
  F().SetPanelLayout(0);
  F().acOpenMokuji->Execute();
  ASSERT_TRUE(F().IsTitleListShown());
  ASSERT_EQ(F().pnMainCD->Height(), 34);
  auto inSight = [this](TSpeedButton* b) {
    SCOPED_TRACE(b->Name() + " on " + F().pcControl->ActivePage()->Name());
    ASSERT_TRUE(b->Visible());
    const TRect r = b->BoundsRect();
    EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= F().pnMainCD->Width() &&
                r.Bottom <= F().pnMainCD->Height())
        << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
    for (int i = 0; i < F().pnMainCD->ControlCount(); ++i) {
      TControl* o = F().pnMainCD->Controls(i);
      if (o == b || !o->Visible() || dynamic_cast<TImage*>(o) || o->Top() >= F().pnMainCD->Height())
        continue;
      EXPECT_FALSE(Overlap(r, o->BoundsRect())) << o->Name();
    }
  };
  for (int i = 0; i < F().pcControl->PageCount(); ++i) {
    TTabSheet* page = F().pcControl->Pages(i);
    if (!page->TabVisible())
      continue;
    F().pcControl->SetActivePage(page);
    inSight(F().sbEditStart);
    inSight(F().sbShowContentsTable);
  }

  // 編集 from there, once a title is open, edits it; the row comes back with 編集 in its place.
  const int rowTop = 34;
  F().pcControl->SetActivePage(F().tsTitleList);
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(titles.at(1)));
  }
  F().sbEditStart->Click();
  EXPECT_TRUE(F().EditMode);
  EXPECT_EQ(F().pnMainCD->Height(), 82);
  EXPECT_EQ(F().sbEditStart->Top(), rowTop);
  EXPECT_EQ(F().ClientHeight(), ShownRowsHeight(F()));
}

// The window is as tall as what it shows, whatever way it came there: each control page gives
// it the same height each time, the title page gets back its own, 頁編集 lends its room to the
// phrase list instead of stretching the window, and a road out and back, by とじる or by Esc,
// ends where it began.
TEST_F(NewUserRoad, TheWindowKeepsToWhatItShowsWithoutJumps)
{
  F().SetPanelLayout(0);
  const int bare = F().ClientHeight();
  EXPECT_EQ(bare, F().cbTitle->Height() + 82);
  std::vector<AnsiString> jumps;
  std::map<std::string, int> seen;
  auto visitEveryPage = [&](const std::string& road) {
    const int titlePage = F().ClientHeight();
    // 頁編集 straight from the title page: the window keeps its height.
    F().pcControl->SetActivePage(F().tsEditPages);
    if (F().pnPlayList->Visible() && F().ClientHeight() != titlePage)
      jumps.push_back(road + " tsEditPages from the title page: " +
                      IntToStr(F().ClientHeight()) + ", was " + IntToStr(titlePage));
    for (int i = 0; i < F().pcControl->PageCount(); ++i) {
      TTabSheet* page = F().pcControl->Pages(i);
      if (!page->TabVisible())
        continue;
      F().pcControl->SetActivePage(page);
      const std::string key = road + " " + page->Name();
      if (F().ClientHeight() != ShownRowsHeight(F()))
        jumps.push_back(key + ": " + IntToStr(F().ClientHeight()) + " for rows of " +
                        IntToStr(ShownRowsHeight(F())));
      if (seen.count(key) && seen[key] != F().ClientHeight())
        jumps.push_back(key + ": " + IntToStr(F().ClientHeight()) + ", before " +
                        IntToStr(seen[key]));
      seen[key] = F().ClientHeight();
    }
    F().pcControl->SetActivePage(F().tsTitleList);
    if (F().ClientHeight() != titlePage)
      jumps.push_back(road + " back on the title page: " + IntToStr(F().ClientHeight()) +
                      ", was " + IntToStr(titlePage));
  };
  for (int round = 0; round < 2; ++round) {
    F().acOpenMokuji->Execute();
    ASSERT_TRUE(F().IsTitleListShown());
    EXPECT_EQ(F().ClientHeight(), ShownRowsHeight(F()));
    visitEveryPage("title list");
    F().tbCloseTitleList->Click();
    EXPECT_EQ(F().ClientHeight(), bare) << "closed, round " << round;
    F().acOpenMokuji->Execute();
    visitEveryPage("title list again");
    char esc = 27;
    F().FormKeyPress(&F(), esc);
    EXPECT_EQ(F().ClientHeight(), bare) << "Esc, round " << round;
  }
  // With the phrase list shown under the pages as well.
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(titles.at(1)));
  }
  for (int round = 0; round < 2; ++round) {
    F().sbEditStart->Click();
    ASSERT_TRUE(F().pnPlayList->Visible());
    EXPECT_EQ(F().ClientHeight(), ShownRowsHeight(F()));
    F().acOpenMokuji->Execute();
    ASSERT_TRUE(F().pnPlayList->Visible() && F().pnControl->Visible());
    visitEveryPage("with the phrase list");
    char esc = 27;
    F().FormKeyPress(&F(), esc);
    EXPECT_EQ(F().ClientHeight(), bare) << "Esc from the list, round " << round;
  }
  EXPECT_TRUE(jumps.empty()) << ::testing::PrintToString(jumps);
}

// The pen, play, click, marker and point-help cursors (11 to 18) are pictures of their own,
// each different, not the window system's stock shapes.
TEST_F(NewUserRoad, TheProgramsOwnCursorsAreDrawn)
{
  std::vector<QImage> seen;
  for (int n = 11; n <= 18; ++n) {
    F().lvPhrases->SetCursor(static_cast<TCursor>(n));
    const QCursor cursor = F().lvPhrases->Widget()->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << n;
    const QImage image = cursor.pixmap().toImage();
    EXPECT_FALSE(image.isNull()) << n;
    for (const QImage& other : seen)
      EXPECT_NE(image, other) << n;
    seen.push_back(image);
  }
}

// No button shows an internal name for its caption.
TEST_F(NewUserRoad, NoButtonShowsAnInternalName)
{
  for (TSpeedButton* b : {F().sbEditBack, F().sbEditNext}) {
    EXPECT_NE(b->Caption().compare(0, 2, "ac"), 0) << b->Name();
    EXPECT_FALSE(b->Hint().empty()) << b->Name();
  }
  EXPECT_EQ(F().sbEditBack->Hint(), "前を再生（－キー）");
  EXPECT_EQ(F().sbEditNext->Hint(), "次を再生（＋キー）");
}

// The phrase list and the virtual tracks taken in turn with 頁編集 showing: the page shows or
// hides the wave's rows, which take their room from the phrase list or give it back, so the
// window keeps its height and its rows stand one under the other.
TEST_F(NewUserRoad, TheWindowFollowsTheEditPageAsTheListsAreTakenInTurn)
{
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(titles.at(1)));
  }
  F().sbEditStart->Click();
  F().acOpenMokuji->Execute();
  ASSERT_TRUE(F().pnPlayList->Visible() && F().pnControl->Visible());
  F().pcControl->SetActivePage(F().tsEditPages);
  const int height = F().ClientHeight();
  for (TSpeedButton* list :
       {F().sbVCDTrackBtn, F().sbCDPhraseBtn, F().sbVCDTrackBtn, F().sbCDPhraseBtn}) {
    list->Click();
    const std::string at = std::string(list->Name()) + " source " + std::to_string(F().PlaySource);
    EXPECT_EQ(F().ClientHeight(), ShownRowsHeight(F())) << at;
    EXPECT_EQ(F().ClientHeight(), height) << at;
    EXPECT_EQ(F().pnPlayList->Top(), F().pnControl->Top() + F().pnControl->Height()) << at;
  }
}

}  // namespace
