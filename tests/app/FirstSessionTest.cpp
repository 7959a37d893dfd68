// A new user's first session with the real main window and monitor on the demo disc: saving under
// a name and after an edit, the boxes that come up on the way, reaching the phrase list, the
// control pages shown whole, joining phrases, the monitor's function keys and the right button.
#include "DemoTitlesApp.h"
#include "RealWindows.h"
#include "DemoDisc.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "monitor/dlgMonitorU.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the main window, and in MonitorSession the monitor too, the way a user would: buttons,
// actions and menu handlers are run, and the results are read back from the package, the widgets
// and the disk. Answers to modal boxes are queued in a ModalResponder before the action that opens
// them, and their handlers run while the box is up. Edits live in the open package until a save
// writes them, so tests about files look at the disk itself. The layout tests bring widgets into
// window coordinates and collect faults in lists, so one run names them all.
class FirstSession : public ShownDemoTitlesApp {
protected:

  // An edit of the first phrase's text, as one undoable step.
  void EditFirstPhrase(const AnsiString& text)
  {
    // A reference to the open package's own list: the edit goes past the editor controls, and the
    // window has to notice it by itself.
    TUndoPlayCardList& cards = F().Package->Cards;
    cards.BeginGroupUndo("編集");
    cards.SetMainText(0, text);
    cards.EndGroupUndo();
  }
  // The path keeps its trailing separator, so a file name can be appended directly.
  AnsiString Folder() const { return ExtractFilePath(titles.at(0)); }
};

// Handling one event may post others, such as a layout after a resize, so the queue is worked
// through three times before anything is measured.
void Pump()
{
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

TEST_F(FirstSession, SaveAsKeepsItsBoxesAboveTheMainWindowAndAddsTheExtensionOnce)
{
  Open(0);
  ModalResponder r;
  std::vector<TCustomForm*> parents;
  // The parent is recorded while the box is still up and compared after the action has returned.
  // Pressing OK closes this box, hence mrNone; the next handler presses nothing and gives its
  // result itself.
  r.Expect("TFileDialogForm", [&](FormDriver& f) {
    parents.push_back(ModalParentOf(f.Form()));
    f.SetText("FileName", "Tテスト保存");
    f.Click("OK");
    return mrNone;
  });
  r.Expect("TInputQueryForm", [&](FormDriver& f) {
    parents.push_back(ModalParentOf(f.Form()));
    EXPECT_FALSE(F().Widget()->isEnabled()) << "the main window took input under its box";
    return mrOk;
  });
  F().pmCDFileLoadPopup(nullptr);
  F().acFileSave2->Execute();
  EXPECT_EQ(parents, (std::vector<TCustomForm*>{Form1, Form1}));
  EXPECT_TRUE(FileExists(Folder() + "Tテスト保存.qvc"));
  // The name was typed without an extension; an extension that brings its own dot, joined with a
  // further dot, would give this file.
  EXPECT_FALSE(FileExists(Folder() + "Tテスト保存..qvc"));
  // After saving under a name, the new file is the open title.
  EXPECT_TRUE(SameFileName(F().TitleFileName, Folder() + "Tテスト保存.qvc"));
  EXPECT_TRUE(F().Widget()->isEnabled());
}

TEST_F(FirstSession, SaveAsRefusesANameThatLeavesTheTitleFolder)
{
  Open(0);
  // The trailing backslash has to go first: from "C:\a\b\" the strip gives "C:\a\b" and the
  // extraction "C:\a\". Without it the extraction would return the title folder itself.
  const AnsiString outside = ExtractFilePath(ExcludeTrailingBackslash(Folder()));
  for (const char* typed : {"..\\x", "..\\..\\y.qvc"}) {
    // A new responder for each name, so that Seen() starts empty and the count of three holds in
    // both rounds.
    ModalResponder r;
    r.Expect("TFileDialogForm", [&](FormDriver& f) {
      f.SetText("FileName", typed);
      f.Click("OK");
      return mrNone;
    });
    r.ExpectResult("", mrOk);
    // The name is asked again; the user gives up.
    r.ExpectResult("TFileDialogForm", mrCancel);
    F().pmCDFileLoadPopup(nullptr);
    F().acFileSave2->Execute();
    // The three are the file dialogue, the refusal and the dialogue again. The check must stop the
    // test here, as entries 1 and 2 are read next.
    ASSERT_EQ(r.Seen().size(), 3u) << typed;
    EXPECT_EQ(r.Seen()[1].message, "保存先のフォルダが不適切なので、保存先を変更してください")
        << typed;
    EXPECT_EQ(r.Seen()[2].className, "TFileDialogForm") << typed;
    // A refused and then cancelled save leaves the old title open under its old name.
    EXPECT_TRUE(SameFileName(F().TitleFileName, titles.at(0))) << typed;
  }
  EXPECT_FALSE(FileExists(outside + "x.qvc"));
  EXPECT_FALSE(FileExists(Folder() + "x..qvc"));
}

TEST_F(FirstSession, SavingAfterAnEditWritesTheTitle)
{
  Open(0);
  EXPECT_FALSE(F().sbFileSave->Enabled());
  EditFirstPhrase("Edited by hand");
  EXPECT_TRUE(F().sbFileSave->Enabled());
  EXPECT_TRUE(F().acFileOverWrite->Enabled());
  // The menu's popup handler sets the state of its entries again, so the action is checked both
  // before and after it.
  F().pmCDFileLoadPopup(nullptr);
  EXPECT_TRUE(F().acFileOverWrite->Enabled());

  ModalResponder r;
  F().sbFileSave->Click();
  // A second package loaded from the file shows that the text reached the disk; the open one would
  // hold it even without a save.
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(titles.at(0), false, 3));
  EXPECT_EQ(written.Cards.Item(0).MainText, "Edited by hand");
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_FALSE(F().sbFileSave->Enabled());
  F().pmCDFileLoadPopup(nullptr);
  EXPECT_FALSE(F().acFileOverWrite->Enabled());
}

TEST_F(FirstSession, EditStartAndQuestionEditingShowThePhraseList)
{
  Open(1);
  const int phrases = F().Package->Cards.Count();
  // With more than one phrase, an empty list cannot pass the count check below.
  ASSERT_GT(phrases, 1);
  auto shown = [&](const char* how) {
    EXPECT_TRUE(F().pnPlayList->Visible()) << how;
    EXPECT_EQ(F().pcPlayerList->ActivePage(), F().tsPhrSheet) << how;
    EXPECT_EQ(F().PlaySource, 2) << how;
    EXPECT_EQ(F().lvPhrases->Items()->Count(), phrases) << how;
  };
  F().SetPanelLayout(0);
  F().sbEditStart->Click();
  shown("編集");
  // Leaving edit mode must hide the list again, or the next check would pass on what the previous
  // entry had shown.
  F().SetEditMode(false);
  ASSERT_FALSE(F().pnPlayList->Visible());
  F().miEditQuestions->Click();
  shown("問題の編集");
  // The phrase switch of the main menu is an entry of its own, not a sub-menu.
  F().SetEditMode(false);
  for (TMenuItem* sw : {F().miCDTrack, F().miCDPhrase, F().miVTrack, F().miMonitor})
    EXPECT_EQ(sw->Count(), 0) << sw->Name();
  EXPECT_EQ(F().miCDPhrase->Caption(), "CD・フレーズ(&P)");
  F().miCDPhrase->Click();
  shown("CD・フレーズ");
}

TEST_F(FirstSession, JoiningTwoPhrasesMakesOneInOneUndoStep)
{
  Open(1);
  F().sbEditStart->Click();
  TUndoPlayCardList& cards = F().Package->Cards;
  // The two texts form a closed undo step of their own, so the single undo further down takes back
  // the join and leaves them in place.
  cards.BeginGroupUndo("編集");
  cards.SetMainText(0, "Excuse me. ");
  cards.SetMainText(1, "Where is the station?");
  cards.EndGroupUndo();
  const int count = cards.Count();
  // Taken before the join, which changes item 0 and removes a row.
  const TPlayCardItem first = cards.Item(0), second = cards.Item(1);
  F().lvPhrases->ClearSelection();
  F().lvPhrases->Items()->Item(0)->SetSelected(true);
  F().lvPhrases->Items()->Item(1)->SetSelected(true);
  F().tbEditPagesUnite->Click();
  ASSERT_EQ(cards.Count(), count - 1);
  // The joined phrase runs from the start of the first to the end of the second, so a gap between
  // them becomes part of it.
  EXPECT_EQ(cards.Item(0).StartPos, first.StartPos);
  EXPECT_EQ(cards.Item(0).EndPos, second.EndPos);
  EXPECT_EQ(cards.Item(0).MainText, "Excuse me. Where is the station?");
  EXPECT_EQ(F().lvPhrases->Items()->Count(), count - 1);
  EXPECT_TRUE(F().IsTitleModified());
  F().acUndo->Execute();
  ASSERT_EQ(cards.Count(), count);
  EXPECT_EQ(cards.Item(0).MainText, first.MainText);
  EXPECT_EQ(cards.Item(0).EndPos, first.EndPos);
  EXPECT_EQ(cards.Item(1).MainText, second.MainText);
}

// Where the widget lies in its window, and the part of it its parents let show.
QRect RectInWindow(QWidget* w)
{
  // Positions relative to the window make widgets with different parents comparable.
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}
QRect ShownPart(QWidget* w)
{
  QRect r = RectInWindow(w);
  // Each parent clips what its child can show. A page 300 high at top 50, in a parent 200 high at
  // top 0, is left with rows 50..199, as a QRect's bottom is its last row.
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    r &= RectInWindow(p);
  return r & w->window()->rect();
}

// Every shown control under the page: lies whole inside the part of the page that shows.
void ExpectWhole(TWinControl* parent, const QRect& page, const std::string& where,
                 std::vector<std::string>& cut)
{
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    // A skipped control takes its children with it, because the descent comes after this test.
    if (!c->Visible() || !c->Widget() || c->Width() <= 0 || c->Height() <= 0)
      continue;
    const QRect r = RectInWindow(c->Widget());
    // Nested controls are held against the page's rectangle too, not against their direct
    // parent's. The message gives inclusive rows: a control 24 high at top 100 reads 100..123.
    if (!page.contains(r))
      cut.push_back(where + ": " + c->Name() + " " + std::to_string(r.top()) + ".." +
                    std::to_string(r.bottom()) + " of " + std::to_string(page.top()) + ".." +
                    std::to_string(page.bottom()));
    if (auto* w = dynamic_cast<TWinControl*>(c))
      ExpectWhole(w, page, where, cut);
  }
}

// The tool buttons of a bar show something: their face is not blank.
void ExpectInked(TToolBar* bar, std::vector<std::string>& blank)
{
  // The bar is drawn once, and the buttons' Left and Top are used as positions in that picture.
  const QImage shot = bar->Widget()->grab().toImage();
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    TToolButton* b = bar->Buttons(i);
    if (!b->Visible() || (b->Style() != tbsButton && b->Style() != tbsCheck))
      continue;
    int dark = 0;
    // Counts pixels with a grey value below 100. Pure red weighs in at 87 and counts, a mid grey
    // of 128 does not. The bounds test keeps pixel() inside the picture when a button reaches past
    // the bar.
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x)
        if (shot.rect().contains(b->Left() + x, b->Top() + y) &&
            qGray(shot.pixel(b->Left() + x, b->Top() + y)) < 100)
          ++dark;
    // Seven dark pixels still count as blank, eight do not; a button wholly outside the picture
    // has none and is reported.
    if (dark < 8)
      blank.push_back(b->Name());
  }
}

TEST_F(FirstSession, EveryControlPageShowsWhole)
{
  Open(1);
  F().sbEditStart->Click();
  F().SetEditMode(false);
  F().acOpenMokujiExecute(nullptr);
  ASSERT_TRUE(F().pnControl->Visible());
  std::vector<std::string> cut, blank;
  for (int i = 0; i < F().pcControl->PageCount(); ++i) {
    TTabSheet* page = F().pcControl->Pages(i);
    if (!page->TabVisible() || page == F().tsTitleList)
      continue;
    // The tab is chosen by its TabIndex, as i also counts pages whose tab is hidden.
    F().pcControl->SelectTabByUser(page->TabIndex());
    Pump();
    ASSERT_EQ(F().pcControl->ActivePage(), page);
    ExpectWhole(page, ShownPart(page->Widget()), page->Caption(), cut);
  }
  // The loop may end on another page, so the one with the tool bar is brought to the front before
  // its picture is taken.
  F().pcControl->SelectTabByUser(F().tsEditPages->TabIndex());
  Pump();
  ExpectInked(F().tbEditPages, blank);
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
  EXPECT_TRUE(blank.empty()) << ::testing::PrintToString(blank);
}

TEST_F(FirstSession, TheDiscRowsButtonsNeitherOverlapNorShowBlank)
{
  Open(1);
  F().SetPlaySource(2);
  F().SetPanelLayout(0);
  Pump();
  std::vector<std::string> faults;
  std::vector<TSpeedButton*> shown;
  const QRect panel = ShownPart(F().pnMainCD->Widget());
  for (int i = 0; i < F().pnMainCD->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(F().pnMainCD->Controls(i));
    if (!b || !b->Visible())
      continue;
    const QRect r = RectInWindow(b->Widget());
    // A button wholly outside the shown panel is passed over; one partly outside is reported as
    // cut.
    if (!panel.intersects(r))
      continue;
    if (!panel.contains(r))
      faults.push_back(b->Name() + " cut");
    if (b->Caption().empty() && b->Glyph()->Empty())
      faults.push_back(b->Name() + " blank");
    // Compared only with the buttons already accepted, so each pair is tested once and no button
    // against itself. Neighbours that touch are fine: one 24 wide at 0 covers 0..23 and does not
    // meet one starting at 24.
    for (TSpeedButton* o : shown)
      if (RectInWindow(o->Widget()).intersects(r))
        faults.push_back(b->Name() + " over " + o->Name());
    shown.push_back(b);
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(FirstSession, RenamingTheOpenTitleRenamesTheCaption)
{
  Open(0);
  F().acOpenMokujiExecute(nullptr);
  // Finds the row by its file name, since the caption is what changes; it is looked up at each
  // use, so no row pointer is held across a rename.
  auto rowOfOpenTitle = [&]() -> TListItem* {
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i) {
      TListItem* item = F().lvTitles->Items()->Item(i);
      if (SameFileName(F().TitleListFolder + item->SubItems()->Strings(3), F().TitleFileName))
        return item;
    }
    return nullptr;
  };
  ASSERT_NE(rowOfOpenTitle(), nullptr);
  ModalResponder r;
  r.Expect("TdlgTitle", [](FormDriver& f) {
    f.SetText("Edit1", "新しい名前");
    f.Click("Button1");
    return mrNone;
  });
  F().acFileTitle->Execute();
  EXPECT_NE(F().lbFormTitle->Caption().find("新しい名前"), std::string::npos)
      << F().lbFormTitle->Caption();
  EXPECT_EQ(rowOfOpenTitle()->Caption(), "新しい名前");

  // Renamed from the title list, the open title's caption follows too.
  F().lvTitles->ClearSelection();
  rowOfOpenTitle()->SetSelected(true);
  ASSERT_NE(F().lvTitles->Selected(), nullptr);
  r.Expect("TdlgTitle", [](FormDriver& f) {
    f.SetText("Edit1", "二番目の名前");
    f.Click("Button1");
    return mrNone;
  });
  F().miChangeTitleClick(nullptr);
  EXPECT_NE(F().lbFormTitle->Caption().find("二番目の名前"), std::string::npos)
      << F().lbFormTitle->Caption();
  EXPECT_EQ(F().TitleName, "二番目の名前");
}

TEST_F(FirstSession, ARightClickOnTheDiscRowShowsTheMainMenu)
{
  Open(0);
  F().SetPanelLayout(0);
  Pump();
  ModalResponder r;
  AnsiString shown;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    shown = menu.Name();
    // No item is chosen, so the menu closes without running a command.
    return nullptr;
  });
  QWidget* picture = F().imPanelCD->Widget();
  RightClick(picture, QPoint(picture->width() - 5, 5));
  EXPECT_EQ(shown, "pmMain");
}

class MonitorSession : public FirstSession {
protected:
  // The main window is given this object's address, so it belongs to the fixture and outlasts
  // PlayTitle.
  TFakeWindowFactory windows;

  void PlayTitle()
  {
    F().Windows = &windows;
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    ASSERT_TRUE(M().Visible());
  }
};

TEST_F(MonitorSession, F9ToF11SwitchThePanesAndNameTheirKeys)
{
  PlayTitle();
  // Ctrl and then no modifier, so that the labels checked are those of the plain keys.
  M().UpdateFunctionKeys(TShiftState() << ssCtrl);
  M().UpdateFunctionKeys(TShiftState());
  for (int key : {9, 10, 11})
    EXPECT_FALSE(M().sbFunc[key - 1]->Caption().empty()) << "F" << key;
  // F9 flips bit 2 and F10 bit 4, whatever the start: from 6, F9 gives 4 and F10 then 0.
  const int panes = M().TextPanes;
  EXPECT_TRUE(M().IsShortCut(VK_F9, TShiftState()));
  EXPECT_EQ(M().TextPanes, panes ^ 2);
  EXPECT_TRUE(M().IsShortCut(VK_F10, TShiftState()));
  EXPECT_EQ(M().TextPanes, panes ^ 2 ^ 4);
  const bool picture = F().ImageShow;
  EXPECT_TRUE(M().IsShortCut(VK_F11, TShiftState()));
  EXPECT_NE(F().ImageShow, picture);
}

TEST_F(MonitorSession, TheMonitorsCounterFollowsAPhraseListThatChanged)
{
  PlayTitle();
  F().acStop->Execute();
  clock.Advance(200);
  const int phrases = F().Package->Cards.Count();
  ASSERT_GT(phrases, 2);
  // Called only for the starting value. After the deletion the label is read without a refresh, so
  // it has to follow the list by itself.
  M().RefreshItemCounter();
  const AnsiString before = M().lbMonitor->Caption();
  ASSERT_NE(before.find("/" + std::to_string(phrases)), AnsiString::npos) << before;
  // The user deletes the last phrase in the main window's phrase list.
  F().Show();
  F().Activate();
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  // The deletion is run as the user meets it, with the list's page in front and the list as the
  // active control.
  F().SetActiveControl(F().lvPhrases);
  F().lvPhrases->ClearSelection();
  F().lvPhrases->Items()->Item(phrases - 1)->SetSelected(true);
  ModalResponder r;
  r.ExpectResult("", mrYes);
  F().acDelList->Execute();
  ASSERT_EQ(F().Package->Cards.Count(), phrases - 1);
  const AnsiString after = M().lbMonitor->Caption();
  EXPECT_NE(after.find("/" + std::to_string(phrases - 1)), AnsiString::npos) << after;
}

}  // namespace

namespace {

// A row chosen in the main window's phrase list, the title stopped, moves the monitor's counter
// to it; so does a row of the play order while the play order plays.
TEST_F(MonitorSession, TheMonitorsCounterFollowsTheMainWindowsSelection)
{
  PlayTitle();
  F().acStop->Execute();
  clock.Advance(200);
  const int phrases = F().Package->Cards.Count();
  ASSERT_GT(phrases, 2);
  F().Show();
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  // Going down to row 2 and back to row 0 must give "3/" and then "1/" before the total; a counter
  // that stays put fails one of them.
  for (int row : {2, 0}) {
    F().lvPhrases->ClearSelection();
    F().lvPhrases->Items()->Item(row)->SetSelected(true);
    F().lvPhrases->SetItemIndex(row);
    EXPECT_EQ(M().lbMonitor->Caption(),
              std::to_string(row + 1) + "/" + std::to_string(phrases));
  }
  // From here the total is the number of play order rows, which need not equal the number of
  // phrases.
  F().SetPlaySource(5);
  ASSERT_GT(F().lvForPlay->Items()->Count(), 1);
  F().lvForPlay->ClearSelection();
  F().lvForPlay->Items()->Item(1)->SetSelected(true);
  F().lvForPlay->SetItemIndex(1);
  EXPECT_EQ(M().lbMonitor->Caption(),
            "2/" + std::to_string(F().lvForPlay->Items()->Count()));
}

}  // namespace
