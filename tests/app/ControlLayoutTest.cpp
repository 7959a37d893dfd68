// The main window's and the monitor's controls as a user sees them, in each usage mode and with
// each bar and page shown: no visible control lies on a visible sibling, unless the window
// stacks the two on purpose, and every caption fits its control in the control's own font.
#include "DemoTitlesApp.h"
#include "DemoDisc.h"
#include "RealWindows.h"
#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "dialogue/dlgMask.h"
#include "launcher/ContentsTable.h"
#include "launcher/DicUser.h"
#include "launcher/Launcher.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "foundation/controls/PlayU2.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/FrmSearchFile.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Application.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ModalHook.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "search/search/PSearchU.h"
#include "search/search/SearchWindow.h"
#include "support/FakeSeams.h"
#include "monitor/exercises/CheckScores.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/LayoutWalk.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The main window lays these on top of each other.
const std::vector<TStacked> kMainWindowStacks = {
    // The title band's tool bar is transparent and holds no button: the band's picture, title
    // and menu buttons show through it and take the clicks.
    {"tbTitle", "imFormTitle", "the band's picture under its transparent tool bar"},
    {"tbTitle", "lbFormTitle", "the title on the band's transparent tool bar"},
    {"tbTitle", "sbMainMenu", "the menu button on the band's transparent tool bar"},
    {"tbTitle", "sbMenus", "the menu button on the band's transparent tool bar"},
    {"tbTitle", "sbMinimize", "the minimise button on the band's transparent tool bar"},
    {"tbTitle", "sbPoinHelp", "the point-help button on the band's transparent tool bar"},
    {"tbTitle", "sbClose", "the close button on the band's transparent tool bar"},
    {"pnContCnter", "cbContCnt", "the repeat combo lies over the counter panel, in its colours"},
    {"pnContCnt", "cbContCnt", "the repeat combo's frame is tucked above its panel's top"},
    {"pnPlayIntervalBase", "cbPlayInterval", "the interval combo's frame is tucked above its "
     "panel's top"},
};

// The monitor lays these on top of each other.
const std::vector<TStacked> kMonitorStacks = {
    {"imTitleBar", "imTitleBarGray", "the title bar's active and inactive pictures"},
    {"pnBase", "pnLoadRefile", "the title switch's still picture waits behind the window"},
    {"pnContCnter", "cbContCnt", "the repeat combo lies over the counter panel, in its colours"},
    {"sbPlay", "lbPlayMode", "the play mode's marker stands over the button group in use"},
    {"sbPrev", "lbPlayMode", "the play mode's marker stands over the button group in use"},
    {"sbPlayBackward", "lbPlayMode", "the play mode's marker stands over the button group in use"},
    {"MainEdit", "a TUnderLine", "the underline marks the words being played on the main text"},
    {"PictureField", "mmMessage", "the key guide stands over the picture"},
    {"PictureField", "lbPerfect2", "the check's big score is drawn over the picture, the "
     "phrase's picture staying behind it"},
    {"pnMonitor", "sbShowOperationBar", "while the operation bar is hidden its call-back button "
     "stands at the page's bottom right"},
    {"pnMonitor", "pnTelop", "with the operation bar off the list view's guidance line floats "
     "at half the page's height"},
    {"pnDicEdit", "*", "the answer panel keeps its top strip free for the record, the progress "
     "bars, the sentence marks and the page's buttons", "pnDicLabelStrip"},
};

class ControlLayout : public ShownDemoTitlesApp {
protected:
};

TEST_F(ControlLayout, TheMainWindowsBarsAndPagesShowEveryControlWhole)
{
  std::set<std::string> faults;
  CheckControls(&F(), "no title", kMainWindowStacks, faults);
  Open(1);
  for (int source : {1, 2, 4, 5}) {
    F().SetPlaySource(static_cast<unsigned char>(source));
    for (int layout = 0; layout < 4; ++layout) {
      F().SetPanelLayout(static_cast<unsigned char>(layout));
      LayoutPump();
      const std::string where =
          "source " + std::to_string(source) + " panels " + std::to_string(layout);
      CheckControls(&F(), where, kMainWindowStacks, faults);
    }
  }
  F().sbEditStart->Click();
  F().SetEditMode(false);
  F().acOpenMokujiExecute(nullptr);
  for (int i = 0; i < F().pcControl->PageCount(); ++i) {
    TTabSheet* page = F().pcControl->Pages(i);
    if (!page->TabVisible())
      continue;
    F().pcControl->SelectTabByUser(page->TabIndex());
    LayoutPump();
    CheckControls(&F(), "page " + ToUtf8(page->Caption()), kMainWindowStacks, faults);
  }
  F().sbEditStart->Click();
  LayoutPump();
  CheckControls(&F(), "editing", kMainWindowStacks, faults);
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The phrase list's rows stay where they are while the user works: another title opened while
// the list is closed, the list opened on its phrases, the item editor opened and left with
// キャンセル. Rows that changed their height put a double-click on another row.
TEST_F(ControlLayout, ThePhraseListsRowsKeepTheirPlacesWhenTheItemEditorIsLeft)
{
  Open(0);
  F().SetPanelLayout(static_cast<unsigned char>(F().PanelLayout & ~2));
  LayoutPump();
  Open(1);
  LayoutPump();
  F().SetPanelLayout(static_cast<unsigned char>(F().PanelLayout | 2));
  F().pcPlayerList->SetActivePage(F().tsPhrSheet);
  LayoutPump();
  TListView* lv = F().lvPhrases;
  ASSERT_GT(lv->Items()->Count(), 2);
  auto tops = [lv] {
    lv->Widget()->grab();
    std::vector<int> t;
    for (int i = 0; i < lv->Items()->Count(); ++i)
      t.push_back(lv->Items()->Item(i)->DisplayRect(drBounds).Top);
    return t;
  };
  const std::vector<int> before = tops();
  EXPECT_GE(before[1] - before[0], 16);  // the rows' small pictures fit
  F().SetActiveControl(lv);
  lv->SetItemIndex(0);
  {
    ModalResponder r;
    r.ExpectResult("", mrCancel);
    F().acEditMemo->Execute();
  }
  LayoutPump();
  EXPECT_EQ(before, tops());
}

// The disc's CD tracks as a user reaches them: the list opened from the window's menu (the disc
// row above it stays as it was), a track played with a double click in the list (the progress
// bar shows while it plays), and the list closed again with its own button while the track still
// plays.
TEST_F(ControlLayout, TheMainWindowShowsEveryControlWholeWithItsListOpenAndWhileATrackPlays)
{
  {
    ModalResponder r;
    F().GetVirtualCDDataExecute(DemoDiscFolder, false);
  }
  // A title open, as the launcher leaves it: the list stays open while a track plays.
  Open(0);
  std::set<std::string> faults;
  auto choose = [](TControl* on, const char* item) {
    ModalResponder r;
    r.ExpectPopupItem(item);
    RightClick(on->Widget());
    EXPECT_EQ(r.Pending(), 0) << item;
  };
  auto discRow = [this] {
    std::map<std::string, std::string> places;
    for (int i = 0; i < F().pnMainCD->ControlCount(); ++i)
      if (const TControl* c = F().pnMainCD->Controls(i); c->Visible()) {
        const TRect r = c->BoundsRect();
        places[ToUtf8(c->Name())] = std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                                    std::to_string(r.Width()) + "x" + std::to_string(r.Height());
      }
    return places;
  };
  LayoutPump();
  const auto closed = discRow();
  choose(F().pnMainCD, "CD・トラック(&T)");
  ASSERT_EQ(2, F().PanelLayout & 2);
  ASSERT_TRUE(F().sbPlayerListClose->Visible());
  LayoutPump();
  EXPECT_EQ(closed, discRow());
  CheckControls(&F(), "list open", kMainWindowStacks, faults);
  ASSERT_GT(F().lvCDTrack->Items()->Count(), 0);
  F().lvCDTrack->SetItemIndex(0);
  // A double click on the track: the track plays in the main window, the list staying open.
  QWidget* list = F().lvCDTrack->Widget();
  const QPoint row(20, 30);
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    const QPointF global = list->mapToGlobal(QPointF(row));
    QMouseEvent e(t, QPointF(row), global, global, Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list, &e);
  }
  clock.Advance(1000);
  LayoutPump();
  ASSERT_EQ(mpPlaying, F().Player()->Mode());
  ASSERT_TRUE(F().pbCD->Visible());
  ASSERT_EQ(2, F().PanelLayout & 2);
  CheckControls(&F(), "list open, playing", kMainWindowStacks, faults);
  F().sbPlayerListClose->Click();
  clock.Advance(500);
  LayoutPump();
  ASSERT_EQ(0, F().PanelLayout & 2);
  ASSERT_EQ(mpPlaying, F().Player()->Mode());
  CheckControls(&F(), "playing", kMainWindowStacks, faults);
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

TEST_F(ControlLayout, TheMonitorShowsEveryControlWholeInEachUsageMode)
{
  Open(1);
  std::set<std::string> faults;
  for (int mode = 1; mode < UsingModeCount; ++mode) {
    F().UsingMode = mode;
    ModalResponder r;
    // The demo title deals no karuta cards: the karuta page says so.
    if (mode == umKarutatori)
      r.ExpectResult("TMessageForm", mrOk);
    M().ShowMonitor();
    LayoutPump();
    const std::string where = std::string("mode ") + UsingModeIdents[static_cast<std::size_t>(mode)];
    CheckControls(&M(), where, kMonitorStacks, faults);
    CheckControls(&F(), where, kMainWindowStacks, faults);
    M().Close();
    LayoutPump();
    // The main window the monitor gives back.
    EXPECT_TRUE(F().Visible()) << where;
    CheckControls(&F(), where + " after the monitor closed", kMainWindowStacks, faults);
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The main text's font chosen from the title list's tools menu is the window's too: the bars'
// buttons, sized for their captions, still show them whole in every usage mode.
TEST_F(ControlLayout, TheMonitorsButtonsShowWholeAfterTheMainTextsFontIsChosen)
{
  Open(1);
  {
    ModalResponder r;
    r.ExpectPopupItem("miFont");
    r.Expect("TFontDialogForm", [](FormDriver& f) {
      f.Click("OK");
      return mrNone;
    });
    F().tbTool->Click();
  }
  TFont form;
  M().GetBoxFont("Form", form);
  ASSERT_GT(form.Size(), 18) << "the window takes the main text's large font";
  std::set<std::string> faults;
  for (int mode = 1; mode < UsingModeCount; ++mode) {
    F().UsingMode = mode;
    ModalResponder r;
    if (mode == umKarutatori)
      r.ExpectResult("TMessageForm", mrOk);
    M().ShowMonitor();
    LayoutPump();
    const std::string where =
        std::string("font chosen, mode ") + UsingModeIdents[static_cast<std::size_t>(mode)];
    CheckControls(&M(), where, kMonitorStacks, faults);
    if (mode == umListen) {
      // The grid list's bar of font buttons.
      M().acShowChange->Execute();
      LayoutPump();
      CheckControls(&M(), where + " list", kMonitorStacks, faults);
    }
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

TEST_F(ControlLayout, TheMonitorsBarsShowEveryControlWholeWhereverTheyStand)
{
  Open(1);
  std::set<std::string> faults;
  F().UsingMode = umListen;
  for (bool autoPause : {false, true})
    for (bool top : {true, false})
      for (int bar = 0; bar < 3; ++bar) {
        F().SetAutoPause(autoPause);
        F().SetOperationBarAtTop(top);
        F().SetOperationBarMode(bar);
        M().ShowMonitor();
        LayoutPump();
        const std::string where = std::string(top ? "top" : "bottom") + " bar " +
                                  std::to_string(bar) + (autoPause ? " auto-pause" : "");
        CheckControls(&M(), where, kMonitorStacks, faults);
        // The list view of the same play.
        M().acShowChange->Execute();
        LayoutPump();
        CheckControls(&M(), where + " list", kMonitorStacks, faults);
        M().Close();
        LayoutPump();
      }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The monitor made narrower than its operation bar's rows while it shows, its bar at the top or
// at the bottom: the bar takes its middle row inside the window, above the function keys at the
// bottom; wide again it gives the row back.
TEST_F(ControlLayout, TheOperationBarNarrowedWhileShownKeepsItsRowsInTheWindow)
{
  Open(1);
  F().UsingMode = umListen;
  const int wide = std::max(1024, Screen->WorkAreaWidth()),
            high = std::max(600, Screen->WorkAreaHeight());
  std::set<std::string> faults;
  for (bool top : {true, false}) {
    F().SetOperationBarAtTop(top);
    F().SetOperationBarMode(0);
    M().ShowMonitor();
    M().SetWindowBounds(0, 0, wide, high);
    LayoutPump();
    const int wideHeight = M().pnBtnMonitor->Height();
    for (const auto& size : {std::pair<int, int>{640, 480}, std::pair<int, int>{wide, high}}) {
      M().SetWindowBounds(0, 0, size.first, size.second);
      LayoutPump();
      const std::string where = std::string(top ? "top" : "bottom") + " narrowed to " +
                                std::to_string(size.first) + "x" + std::to_string(size.second);
      CheckControls(&M(), where, kMonitorStacks, faults);
      EXPECT_EQ(size.first == wide ? wideHeight : wideHeight + 30, M().pnBtnMonitor->Height())
          << where;
      if (!top) {
        EXPECT_EQ(M().pnFunctionKey->Top(), M().pnBtnMonitor->Top() + M().pnBtnMonitor->Height())
            << where;
      }
    }
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The mouse's pop-up bar called up over its label in a window over the whole screen, then the
// window made smaller while the bar is up, by the demonstration's size and by the centre
// placement: the bar stays whole inside the monitor's panel.
TEST_F(ControlLayout, ThePopUpMouseBarStaysInTheWindowMadeSmallerWhileItIsUp)
{
  Open(1);
  F().UsingMode = umListen;
  M().ShowMonitor();
  M().SetWindowBounds(0, 0, Screen->WorkAreaWidth(), Screen->WorkAreaHeight());
  LayoutPump();
  ASSERT_TRUE(M().lbKeyBar->Visible());
  M().lbKeyBar->Click();
  LayoutPump();
  ASSERT_TRUE(M().cbKey->Visible());
  for (TAction* shrink : {M().acWindDemoStyle, M().acWindCenter}) {
    shrink->Execute();
    LayoutPump();
    const std::string at = ToUtf8(shrink->Caption());
    ASSERT_TRUE(M().cbKey->Visible()) << at;
    const TControl* bar = M().cbKey;
    EXPECT_LE(bar->Left() + bar->Width(), M().pnMonitor->ClientWidth()) << at;
    EXPECT_LE(bar->Top() + bar->Height(), M().pnMonitor->ClientHeight()) << at;
    EXPECT_GE(bar->Left(), 0) << at;
  }
  M().Close();
}

// The hidden operation bar called back with the mouse over its button floats whole inside the
// window, at its side: also when the bar was sent to the other side (Ctrl+F6) and the window took
// another size while the bar was hidden (Ctrl+F5), wider, narrower or as large as the screen, and
// when the window takes another size again while the bar floats.
TEST_F(ControlLayout, TheHiddenOperationBarCalledBackFloatsWholeInsideTheWindow)
{
  Open(1);
  F().UsingMode = umListen;
  const int wide = std::max(640, Screen->WorkAreaWidth()),
            high = std::max(480, Screen->WorkAreaHeight());
  const struct {
    int fromWidth, fromHeight, toWidth, toHeight;
  } sizes[] = {{640, 480, wide, high}, {wide, high, 640, 480}, {wide, high, wide, high}};
  std::set<std::string> faults;
  // Every shown control of the bar lies in the window, where the mouse reaches it (a folded hover
  // group's buttons, hidden inside their group, are not shown), and the bar at its side.
  auto check = [&](bool top, const std::string& where) {
    const QWidget* window = M().Widget();
    const QRect inside(QPoint(0, 0), window->size());
    const QWidget* bar = M().pnBtnMonitor->Widget();
    std::function<void(const TWinControl*, const QRect&)> look = [&](const TWinControl* holder,
                                                                     const QRect& seen) {
      for (int i = 0; i < holder->ControlCount(); ++i) {
        const TControl* c = holder->Controls(i);
        if (!c->Visible() || !c->Widget())
          continue;
        const QRect r(c->Widget()->mapTo(window, QPoint(0, 0)), c->Widget()->size());
        if ((r & seen).isEmpty())
          continue;
        if (!inside.contains(r))
          faults.insert(where + ": " + ToUtf8(c->Name()) + " at " + std::to_string(r.x()) + "," +
                        std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                        std::to_string(r.height()) + " is outside the window " +
                        std::to_string(inside.width()) + "x" + std::to_string(inside.height()));
        if (auto* w = dynamic_cast<const TWinControl*>(c))
          look(w, r & seen);
      }
    };
    const QRect barAt(bar->mapTo(window, QPoint(0, 0)), bar->size());
    look(M().pnBtnMonitor, barAt);
    if (top)
      EXPECT_LT(barAt.top(), inside.height() / 2) << where;
    else
      EXPECT_GT(barAt.bottom(), inside.height() / 2) << where;
  };
  for (bool top : {false, true})
    for (const auto& s : sizes) {
      const std::string where = std::string(top ? "top" : "bottom") + " from " +
                                std::to_string(s.fromWidth) + "x" + std::to_string(s.fromHeight) +
                                " to " + std::to_string(s.toWidth) + "x" +
                                std::to_string(s.toHeight);
      F().SetOperationBarAtTop(!top);
      F().SetOperationBarMode(0);
      M().ShowMonitor();
      M().SetWindowBounds(0, 0, s.fromWidth, s.fromHeight);
      LayoutPump();
      ASSERT_TRUE(M().pnBtnMonitor->Visible()) << where;
      M().acShowBtnBar->Execute();
      M().acOperationBarTop->Execute();
      M().SetWindowBounds(0, 0, s.toWidth, s.toHeight);
      LayoutPump();
      ASSERT_FALSE(M().pnBtnMonitor->Visible()) << where;
      ASSERT_TRUE(M().sbShowOperationBar->Visible()) << where;
      QWidget* button = M().sbShowOperationBar->Widget();
      QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                       button->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(button, &move);
      LayoutPump();
      ASSERT_TRUE(M().pnBtnMonitor->Visible()) << where;
      check(top, where);
      M().SetWindowBounds(0, 0, s.fromWidth, s.fromHeight);
      LayoutPump();
      ASSERT_TRUE(M().pnBtnMonitor->Visible()) << where;
      check(top, where + ", floating, back to " + std::to_string(s.fromWidth) + "x" +
                     std::to_string(s.fromHeight));
      M().Close();
      LayoutPump();
    }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// ---- Every other window the program makes, and the main window and the monitor in the states a
// user reaches beyond the usage and bar modes.

// The windows made on demand (the launcher, the dialogue window, the item filter, the search and
// history windows and the boxes) lay these on top of each other.
const std::vector<TStacked> kOtherWindowStacks = {
    {"*", "imForm", "the launcher's drawing layer: a transparent picture over the whole window "
     "that takes no input"},
    {"*", "imRireki", "the launcher's history layer: a transparent picture over the whole window "
     "that takes no input"},
    {"imBackMain", "*", "the launcher's tiled backdrop under the whole window"},
    {"imBackList", "*", "the contents list's backdrop under its bars"},
    {"MainEdit", "a TUnderLine", "the underline marks the words being read on the text"},
    {"TrapEdit", "a TUnderLine", "the underline marks the hidden words on the text"},
    {"lbDicPerfect", "lbDicPerfect2", "the finished dialog's two big labels, purple and lime, "
     "drawn over each other as its score"},
    {"lbNervous", "lbNervousYel", "the card games' score and its yellow twin, 2 pixels further "
     "left and 3 pixels lower"},
    {"imNervous", "lbNervous", "the score on the game panel's background picture"},
    {"imNervous", "lbNervousYel", "the score on the game panel's background picture"},
    {"pnPoster", "tvCharactors", "the poster's material tree floats over its panel in the "
     "strip, and grows over the page when enlarged"},
    {"a TImage", "a TSpeedButton", "the wave panel's play button stands on its wave picture's "
     "top left corner"},
};

// The program's windows made on demand, each the real one.
class TAllRealWindows : public TRealDialogueFactory {
public:
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override
  {
    return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, Form1, dlgMonitor));
  }
  std::unique_ptr<ISearchWindow> NewSearch(TComponent* Owner) override
  {
    return NewSearchWindow(Owner, Form1, dlgMonitor);
  }
  std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) override
  {
    return ::NewLauncher(Owner, Form1);
  }
  std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) override
  {
    return ::NewLearningHistory(Owner, Form1);
  }
};

// The launcher a disc with contents shows: a learner's name typed in, then "Player".
int AnswerLauncher(TCustomForm& f, const std::string&)
{
  if (auto* q = dynamic_cast<TInputQueryForm*>(&f)) {
    dynamic_cast<TEdit*>(q->FindComponent("Edit"))->SetText("taro");
    return mrOk;
  }
  if (auto* t = dynamic_cast<TfrmContentsTable*>(&f))
    t->tbPlayer->Click();
  return mrNone;
}

// While it stands, each modal window the program shows is walked as it shows, then answered:
// by Answer when it gives a result, else closed (a question whether to close a game or a board
// is answered yes, so that the window it asks for goes).
class TWalkEveryBox {
public:
  TWalkEveryBox(const std::string& where, const std::vector<TStacked>& stacks,
                std::set<std::string>& faults)
      : where_(where), stacks_(stacks), faults_(faults)
  {
    previous_ = SetModalHook([this](TCustomForm& f) { return Walk(f); });
  }
  ~TWalkEveryBox() { SetModalHook(previous_); }
  TWalkEveryBox(const TWalkEveryBox&) = delete;
  TWalkEveryBox& operator=(const TWalkEveryBox&) = delete;

  // Runs on each window before it is walked and answers it (mrNone: the default answer).
  std::function<int(TCustomForm&, const std::string& where)> Answer;
  std::vector<std::string> Walked;

private:
  int Walk(TCustomForm& f)
  {
    LayoutPump();
    const std::string where = where_ + " " + f.ClassName() + " \"" + ToUtf8(f.Caption()) + "\"";
    Walked.push_back(f.ClassName());
    CheckControls(&f, where, stacks_, faults_);
    const int answer = Answer ? Answer(f, where) : mrNone;
    if (answer != mrNone)
      return answer;
    if (dynamic_cast<TInputQueryForm*>(&f) || dynamic_cast<TfrmContentsTable*>(&f))
      return AnswerLauncher(f, where);
    if (auto* m = dynamic_cast<TMyMessageForm*>(&f))
      if (m->FindComponent("Message") &&
          dynamic_cast<TControl*>(m->FindComponent("Message"))->Caption().find("とじ") !=
              AnsiString::npos)
        return mrYes;
    return mrCancel;
  }
  std::string where_;
  const std::vector<TStacked>& stacks_;
  std::set<std::string>& faults_;
  TModalHook previous_;
};

// The pages of a page control, each shown as a user picks its tab, walked on the window.
void WalkPages(TWinControl* window, TPageControl* pages, const std::string& where,
               const std::vector<TStacked>& stacks, std::set<std::string>& faults)
{
  for (int i = 0; i < pages->PageCount(); ++i) {
    TTabSheet* page = pages->Pages(i);
    pages->SetActivePage(page);
    LayoutPump();
    CheckControls(window, where + " page " + ToUtf8(page->Caption().empty() ? page->Name()
                                                                           : page->Caption()),
                  stacks, faults);
  }
}

class WindowsLayout : public DemoTitlesAppWith<TAllRealWindows> {
protected:
  std::set<std::string> faults;
  // The launcher the disc shows again whenever a window of a title closes, walked as it comes.
  std::unique_ptr<TWalkEveryBox> launcher;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(DemoTitlesAppWith::SetUp());
    launcher = std::make_unique<TWalkEveryBox>("launcher", kOtherWindowStacks, faults);
    Form1->Show();
  }
  void TearDown() override
  {
    launcher.reset();
    DemoTitlesAppWith::TearDown();
  }

  // How a dialogue window stands: at its own size, or over the whole screen with the full-screen
  // style (the card games and the poster board) or framed (the speed game).
  enum TDialogueSize { dsOwnSize, dsWholeScreen, dsScreenFramed };
  // A dialogue window of the kind over the open title, given the title as its callers give it
  // (listening) and shown modal; Prepare gives it more before its kind is set.
  void ShowDialogue(int kind, TDialogueSize size,
                    const std::function<void(IDialogueWindow&)>& Prepare = nullptr)
  {
    std::unique_ptr<IDialogueWindow> d = windows.NewDialogue(Form1);
    d->SetUsingMode(umListen);
    d->SetCards(&F().Package->Cards);
    d->SetPackage(F().Package);
    if (size != dsOwnSize)
      d->SetFullScreen(size == dsWholeScreen);
    if (Prepare)
      Prepare(*d);
    d->SetDialogueKind(kind);
    if (size != dsOwnSize)
      dynamic_cast<TfrmDiaologue*>(d.get())->SetBounds(0, 0, Screen->Width(), Screen->Height());
    d->ShowModal();
  }
};

// A disc with its guide page and its electronic text: the disc row offers both, beside the
// contents table, the poster and the list's close button, and the options pages show whole.
TEST_F(WindowsLayout, AGuidedDiscsMainWindowShowsEveryButtonAndOptionWhole)
{
  const AnsiString disc =
      IncludeTrailingBackslash(F().GetVirtualCDDir(F().DiscFolder, F().CurrentDrive));
  ASSERT_TRUE(ForceDirectories(disc + "links"));
  WriteHostBytes(HostPath(disc + "links\\index.html"), "<html></html>");
  WriteHostBytes(HostPath(disc + "vcdguide.html"), "<html></html>");
  {
    TWalkEveryBox walk("disc read", kOtherWindowStacks, faults);
    walk.Answer = AnswerLauncher;
    F().GetVirtualCDDataExecute(DemoDiscFolder, false);
  }
  ASSERT_TRUE(F().sbHowToUse->Visible());
  ASSERT_TRUE(F().sbOpenLinkText->Visible());
  for (bool title : {false, true}) {
    if (title)
      Open(2);
    for (int layout = 0; layout < 4; ++layout) {
      F().SetPanelLayout(static_cast<unsigned char>(layout));
      LayoutPump();
      CheckControls(&F(), std::string(title ? "title" : "no title") + " panels " +
                              std::to_string(layout),
                    kMainWindowStacks, faults);
    }
  }
  F().SetPanelLayout(0);
  for (int i = 0; i < F().pcControl->PageCount(); ++i) {
    TTabSheet* page = F().pcControl->Pages(i);
    if (!page->TabVisible())
      continue;
    F().pcControl->SelectTabByUser(page->TabIndex());
    LayoutPump();
    CheckControls(&F(), "guided page " + ToUtf8(page->Caption()), kMainWindowStacks, faults);
    if (page == F().tsOption)
      WalkPages(&F(), F().pcOption, "options", kMainWindowStacks, faults);
  }
  F().sbEditStart->Click();
  LayoutPump();
  CheckControls(&F(), "guided editing", kMainWindowStacks, faults);
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The options page names its font-size choices, and the karuta card count has a page of its own.
TEST_F(WindowsLayout, TheOptionsPagesNameTheirChoices)
{
  auto labelled = [](TControl* c, const AnsiString& caption) {
    for (int i = 0; i < c->Parent()->ControlCount(); ++i)
      if (c->Parent()->Controls(i)->Caption() == caption)
        return true;
    return c->Parent()->Caption() == caption;
  };
  EXPECT_TRUE(labelled(F().cbFontSize, "メイン"));
  EXPECT_TRUE(labelled(F().cbFontSizeSub, "サブ"));
  EXPECT_EQ("文字のサイズ", F().cbFontSize->Parent()->Caption());
  ASSERT_NE(nullptr, F().cbNumKarutaCards->Parent());
  TWinControl* page = F().cbNumKarutaCards->Parent();
  while (page && !dynamic_cast<TTabSheet*>(page))
    page = page->Parent();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ("演習", page->Caption());
  // Its count is filled as the page shows.
  F().cbNumKarutaCards->Items()->Clear();
  F().pcOption->SetActivePage(static_cast<TTabSheet*>(page));
  LayoutPump();
  EXPECT_EQ(15, F().cbNumKarutaCards->Items()->Count());
}

// The monitor on the title with virtual tracks, at its least size (640 x 480), in a window of
// 800 x 600 and of 1280 x 1024: its header, its bars and its list view each whole, with the tempo,
// the reading speed and the play counter of a virtual track shown. The list view's picture (here
// the title's video) takes its strip's whole height beside the buttons and the memo.
TEST_F(WindowsLayout, TheMonitorShowsItsWholeHeaderInASmallAndALargeWindow)
{
  Open(2);
  const std::vector<TStacked>& stacks = kMonitorStacks;
  F().UsingMode = umListen;
  for (const auto& size : {std::pair<int, int>{640, 480}, std::pair<int, int>{800, 600},
                           std::pair<int, int>{1280, 1024}}) {
    // A window larger than the screen shows in part (walked on a screen that holds it).
    if (size.first > Screen->WorkAreaWidth() || size.second > Screen->WorkAreaHeight())
      continue;
    const std::string at = std::to_string(size.first) + "x" + std::to_string(size.second);
    M().ShowMonitor();
    M().SetWindowBounds(0, 0, size.first, size.second);
    LayoutPump();
    CheckControls(&M(), at, stacks, faults);
    for (int tempo = 0; tempo < 7; ++tempo) {
      F().SetTempo(tempo);
      LayoutPump();
      CheckControls(&M(), at + " tempo " + std::to_string(tempo), stacks, faults);
    }
    F().SetTempo(1);
    // Playing the virtual tracks, the counter counts the track on a second line, which its box
    // holds beside the pop-up bars' labels.
    F().SetPlaySource(4);
    F().SelectVirtualTrackRow(0);
    F().SelectPhraseRow(0, false);
    M().ShowPlayCounter();
    LayoutPump();
    EXPECT_NE(AnsiString::npos, M().lbMonitor->Caption().find("\r\n")) << at;
    EXPECT_GE(M().lbMonitor->Height(), 2 * LayoutLineHeight(M().lbMonitor))
        << at << ": the counter's two lines \"" << ToUtf8(M().lbMonitor->Caption())
        << "\" in a box " << M().lbMonitor->Height() << " high";
    CheckControls(&M(), at + " virtual tracks", stacks, faults);
    F().SetPlaySource(1);
    M().acShowChange->Execute();
    LayoutPump();
    CheckControls(&M(), at + " list", stacks, faults);
    EXPECT_EQ(M().pnGridMemo->ClientHeight(), M().pnGridImage->Height()) << at;
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The monitor in each arrangement of its texts and picture, large and then shrunk by the demo
// style's key, with the waveform strip shown and hidden: the strip and its splitter take only their
// own height at the pane's top, the sub text stays within the pane, and no control lies outside it.
TEST_F(WindowsLayout, TheMonitorsSubTextStaysInItsPaneInEveryArrangementWithAndWithoutTheWave)
{
  Open(1);
  F().UsingMode = umListen;
  if (Screen->WorkAreaWidth() < 1280 || Screen->WorkAreaHeight() < 1024)
    GTEST_SKIP() << "walked on a screen that holds the large monitor";
  M().ShowMonitor();
  F().SelectPhraseRow(0, false);
  LayoutPump();
  for (TAction* arrangement :
       {M().acWinDR, M().acWinUR, M().acWinDU, M().acWinUD, M().acWinUU, M().acWinDD})
    for (bool demo : {false, true}) {
      M().SetWindowBounds(0, 0, 1280, 1024);
      LayoutPump();
      arrangement->Execute();
      LayoutPump();
      for (int press = 0; press < 2; ++press) {
        if (demo)
          M().acWindDemoStyle->Execute();
        M().acShowWave->Execute();
        LayoutPump();
        const std::string at = ToUtf8(arrangement->Caption()) + (demo ? " demo" : " large") +
                               (M().WaveStrip->Visible() ? " wave" : "");
        EXPECT_EQ(press == 0, M().WaveStrip->Visible()) << at;
        CheckControls(&M(), at, kMonitorStacks, faults);
        const TControl* sub = M().pnSubText;
        EXPECT_LE(sub->Top() + sub->Height(), M().pnText1->ClientHeight())
            << at << ": the sub text at " << sub->Top() << " " << sub->Height()
            << " high in a pane " << M().pnText1->ClientHeight() << " high; wave "
            << M().WaveStrip->Top() << " " << M().WaveStrip->Height() << ", splitter "
            << M().WaveSplitter->Top() << ", sub splitter " << M().spSubText->Top() << ", main "
            << M().pnMainBase->Top() << " " << M().pnMainBase->Height();
      }
      if (M().WaveStrip->Visible())
        M().acShowWave->Execute();
    }
  M().Close();
  LayoutPump();
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// Every exercise page as it stands with its score shown (a full score and a partial one), and with
// the notice of a record not updated: no label, group or button of the page is covered by a
// control painted above it, and none lies outside its parent.
TEST_F(ControlLayout, EveryExercisePageShowsItsScoreOptionsAndNoticeUncovered)
{
  Open(1);
  std::set<std::string> faults;
  const AnsiString notice = AnsiString("前回の記録から 3 分しか経過していないので") + "\r\n" +
                            "記録を更新しませんでした";
  for (int mode = 1; mode < UsingModeCount; ++mode) {
    if (!IsExerciseUsingMode(mode))
      continue;
    F().UsingMode = mode;
    ModalResponder r;
    // The demo title deals no karuta cards: the karuta page says so.
    if (mode == umKarutatori)
      r.ExpectResult("TMessageForm", mrOk);
    M().ShowMonitor();
    LayoutPump();
    // A usage mode that keeps its results but plays in the plain monitor has no exercise page.
    if (M().MonitorMode == moMonitor) {
      M().Close();
      continue;
    }
    const std::string where = std::string("mode ") + UsingModeIdents[static_cast<std::size_t>(mode)];
    CheckControls(&M(), where, kMonitorStacks, faults);
    // Every play of a sound shows the picture in front of the video that shares its place.
    M().ShowPictureField(true);
    for (int score : {100, 85}) {
      M().ShowScore(score);
      M().ShowRecordNotice(notice);
      LayoutPump();
      CheckControls(&M(), where + " score " + std::to_string(score), kMonitorStacks, faults);
      EXPECT_TRUE(M().lbPerfect2->Visible()) << where;
    }
    // The answer bar's buttons each hold their whole caption, also those this state hides.
    for (TSpeedButton* b : {M().sbMsgPlay, M().sbMsgDictate, M().sbMsgStep, M().sbMsgNext,
                            M().sbMsgText}) {
      int room = 0;
      if (LayoutCaptionRoom(b, room)) {
        EXPECT_LE(LayoutCaptionWidth(b, b->Caption()), room) << where << " " << ToUtf8(b->Name());
      }
    }
    M().ShowRecordNotice(" ");
    // The next question, which starts without the score of the one before: the page as it was
    // before the first answer, no empty score left standing over the picture.
    M().ShowScore(-1);
    LayoutPump();
    CheckControls(&M(), where + " next question", kMonitorStacks, faults);
    EXPECT_FALSE(M().lbPerfect2->Visible() && M().lbPerfect2->Caption().empty())
        << where << ": an empty score stands over the picture";
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The captions the program writes while it runs: the hint line's text for the capture button
// under the pointer, and the monitor's tool label while an interval and a repeat count are set.
TEST_F(ControlLayout, TheHintLineAndTheToolLabelShowTheirWholeTexts)
{
  Open(1);
  std::set<std::string> faults;
  F().sbEditStart->Click();
  LayoutPump();
  QWidget* button = F().sbGetRange->Widget();
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                   button->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &move);
  LayoutPump();
  ASSERT_EQ(F().sbGetRange->Hint(), F().lbTelop->Caption());
  CheckControls(&F(), "capture hint", kMainWindowStacks, faults);
  F().sbEditStart->Click();
  F().UsingMode = umListen;
  M().ShowMonitor();
  F().cbContCnt->SetItemIndex(2);
  F().cbPlayInterval->SetItemIndex(1);
  F().UpdatePlayOptionsLabel();
  LayoutPump();
  // The bar shows the label's first line; the repeat count stays in its text.
  ASSERT_NE(AnsiString::npos, M().lbPlayInterval->Hint().find("繰り返し 3 回"));
  EXPECT_EQ("ツール", M().lbPlayInterval->Caption());
  CheckControls(&M(), "tool label", kMonitorStacks, faults);
  M().Close();
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// A phrase without a picture: the exercise page's picture pane shows the ground the monitor's
// picture pane shows, not a black pane, and the big score stays readable over it.
TEST_F(ControlLayout, AnExercisePageShowsThePictureGroundOfTheMonitor)
{
  Open(1);
  auto ground = [this] {
    LayoutPump();
    QWidget* w = M().PictureField->Widget();
    EXPECT_TRUE(w->isVisible());
    return w->grab().toImage().pixel(w->width() / 2, w->height() / 2);
  };
  F().UsingMode = umListen;
  M().ShowMonitor();
  M().ShowPictureField(true);
  const QRgb monitor = ground();
  M().Close();
  F().UsingMode = umGojun;
  M().ShowMonitor();
  M().ShowPictureField(true);
  ASSERT_EQ(M().tsDictate, M().pcTopMonitor->ActivePage());
  EXPECT_EQ(monitor, ground());
  // The yellow score over that ground stands on a black one of its own.
  M().ShowScore(85);
  LayoutPump();
  EXPECT_EQ(qRgb(0, 0, 0), M().lbPerfect2->Widget()->grab().toImage().pixel(1, 1));
  M().Close();
}

// A dictation checked: its report (the match and the word counts) and its big score show whole
// beside the options group, and a word-order exercise's options leave its picture uncovered.
TEST_F(ControlLayout, TheDictationsReportAndScoreShowBesideItsOptions)
{
  Open(1);
  std::set<std::string> faults;
  for (int mode : {umDictation, umGojunDictate}) {
    F().UsingMode = mode;
    M().ShowMonitor();
    LayoutPump();
    const std::string where = std::string("mode ") + UsingModeIdents[static_cast<std::size_t>(mode)];
    ASSERT_TRUE(M().gbLightDictation->Visible()) << where;
    M().ShowPictureField(true);
    M().AnswerEdit->SetText("Excuse me where is the station");
    LayoutPump();
    if (mode == umDictation) {
      M().MainEdit->SetText("Excuse me, where is the station?");
      // No phrase of the play order is chosen here: the check scores and reports the answer,
      // then says it has nowhere to write the result.
      ModalResponder r;
      r.ExpectResult("TMessageForm", mrOk);
      M().acDictateCheck->Execute();
      LayoutPump();
      EXPECT_TRUE(M().mmMessage->Visible());
      EXPECT_NE(AnsiString::npos, M().mmMessage->Text().find("一致度"));
    }
    CheckControls(&M(), where + " checked", kMonitorStacks, faults);
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// A name the user gives that is wider than the box it goes into: the disc's title named from its
// command in the title line, a choice of the radio list. Each keeps its whole text (the title line's
// caption is read elsewhere, the hint shows it) and draws its start cut at the box with "…".
TEST_F(ControlLayout, ALongNameIsDrawnCutWithAnEllipsisWhereItMeetsItsBox)
{
  const auto drawnCut = [](QWidget* w, const QString& text, const char* start, int room) {
    return text.startsWith(QLatin1String(start)) && text.endsWith(QChar(0x2026)) &&
           w->fontMetrics().horizontalAdvance(text) <= room;
  };
  const AnsiString name(200, 'x');
  {
    ModalResponder r;
    r.Expect("TInputQueryForm", [&](FormDriver& d) {
      d.SetText("Edit", name);
      return int(mrOk);
    });
    F().acCDTitle->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  LayoutPump();
  TLabel* title = F().lbFormTitle;
  auto* line = static_cast<QLabel*>(title->Widget());
  EXPECT_EQ("[ " + name + " ] ", title->Caption().substr(0, name.size() + 5));
  EXPECT_EQ(title->Caption(), title->Hint());
  EXPECT_TRUE(drawnCut(line, line->text(), "[ xxx", line->contentsRect().width()))
      << line->text().toStdString();
  // Named short again, the title shows whole.
  {
    ModalResponder r;
    r.Expect("TInputQueryForm", [&](FormDriver& d) {
      d.SetText("Edit", "Sample");
      return int(mrOk);
    });
    F().acCDTitle->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  LayoutPump();
  EXPECT_EQ(ToQString(title->Caption()), line->text());

  // The radio list: a choice wider than half the screen (where the question's text wraps) shows
  // whole on one line; one wider than the screen ends in "…" at the box. Both measured in the
  // list's own font, so the screen's size and the font choose no other road.
  int xWidth = 0;
  {
    TStringList one;
    one.Add("x");
    ModalResponder r;
    r.Expect("TMessageDlgRadioButtons", [&](FormDriver& d) {
      QWidget* choice = d.Get<TRadioButton>("CheckBox1").Widget();
      xWidth = choice->fontMetrics().horizontalAdvance(QLatin1Char('x'));
      return int(mrCancel);
    });
    MessageDlgRadioButtons("Which?", &one, 0, "", "", "");
    EXPECT_EQ(0, r.Pending());
  }
  ASSERT_GT(xWidth, 0);
  const TRect work = Screen->WorkAreaRect();
  const AnsiString half(static_cast<std::size_t>(work.Width() * 3 / 4 / xWidth), 'x');
  const AnsiString wide(static_cast<std::size_t>(work.Width() * 3 / 2 / xWidth), 'x');
  TStringList items;
  items.Add("Short");
  items.Add(half);
  items.Add(wide);
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& d) {
    EXPECT_LE(d.Form().Width(), work.Width());
    const auto room = [](QRadioButton* box) {
      return box->width() -
             box->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, box) -
             box->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, box);
    };
    auto& shortOne = d.Get<TRadioButton>("CheckBox1");
    EXPECT_EQ(QStringLiteral("Short"), static_cast<QRadioButton*>(shortOne.Widget())->text());
    auto* halfBox = static_cast<QRadioButton*>(d.Get<TRadioButton>("CheckBox2").Widget());
    EXPECT_EQ(ToQString(half), halfBox->text());
    EXPECT_LE(halfBox->fontMetrics().horizontalAdvance(halfBox->text()), room(halfBox));
    auto& longOne = d.Get<TRadioButton>("CheckBox3");
    auto* box = static_cast<QRadioButton*>(longOne.Widget());
    EXPECT_EQ(wide, longOne.Caption());
    EXPECT_EQ(wide, longOne.Hint());
    EXPECT_TRUE(drawnCut(box, box->text(), "xxx", room(box))) << box->text().toStdString();
    EXPECT_LE(longOne.Left() + longOne.Width(), d.Get<TScrollBox>("ScrollBox1").Width());
    return int(mrCancel);
  });
  EXPECT_EQ(-1, MessageDlgRadioButtons("Which?", &items, 0, "", "", ""));
  EXPECT_EQ(0, r.Pending());

  // The check-box lists, plain and with colours: a choice wider than its row ends there in "…"
  // and shows whole in its hint; a short one shows as it is.
  const auto markRoom = [](QCheckBox* box) {
    return box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
           box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
  };
  for (const char* kind : {"TMessageDlgCheckBoxes", "TMessageDlgColorizeCheckBoxes"}) {
    SCOPED_TRACE(kind);
    TStringList words;
    words.Add("Short");
    words.Add(wide);
    ModalResponder boxes;
    boxes.Expect(kind, [&](FormDriver& d) {
      auto* shortBox = static_cast<QCheckBox*>(d.Get<TCheckBox>("CheckBox1").Widget());
      EXPECT_EQ(QStringLiteral("Short"), shortBox->text());
      auto& longOne = d.Get<TCheckBox>("CheckBox2");
      auto* box = static_cast<QCheckBox*>(longOne.Widget());
      EXPECT_EQ(wide, longOne.Caption());
      EXPECT_EQ(wide, longOne.Hint());
      EXPECT_TRUE(drawnCut(box, box->text(), "xxx", markRoom(box))) << box->text().size();
      return int(mrCancel);
    });
    if (std::string(kind) == "TMessageDlgCheckBoxes")
      MessageDlgCheckBoxes("Which?", &words, "", "");
    else
      MessageDlgColorizeCheckBoxes("Which?", &words, "", "", clBlack, clRed);
    EXPECT_EQ(0, boxes.Pending());
  }
}

// The search window's pages, before a search, after one and with My Database.
TEST_F(WindowsLayout, TheSearchWindowsPagesShowEveryControlWhole)
{
  TWalkEveryBox walk("search", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string& where) {
    auto* s = dynamic_cast<TFrmSearch*>(&f);
    if (!s)
      return int(mrNone);
    s->cbIFWord1->SetText("you");
    s->btStart->Click();
    LayoutPump();
    CheckControls(s, where + " after a search", kOtherWindowStacks, faults);
    // The result list at the window's first size shows enough hits to work with.
    if (auto* tree = qobject_cast<QAbstractItemView*>(s->tvSearch->Widget())) {
      const QModelIndex first = tree->model() ? tree->model()->index(0, 0) : QModelIndex();
      const int row = first.isValid() ? tree->visualRect(first).height() : 0;
      EXPECT_GT(row, 0) << where << ": the search found nothing to measure";
      if (row > 0) {
        EXPECT_GE(tree->viewport()->height() / row, 8)
            << where << ": the list shows " << tree->viewport()->height() / row << " hits";
      }
    } else {
      ADD_FAILURE() << where << ": the result list is no item view";
    }
    WalkPages(s, s->pcSearch, where, kOtherWindowStacks, faults);
    return int(mrCancel);
  };
  // Opened to search, to My Database, and from the word look-up.
  for (int mode : {0, 1, 3})
    F().ShowSearchWindow("", "", mode);
  EXPECT_EQ(3, std::count(walk.Walked.begin(), walk.Walked.end(), "TFrmSearch"));
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// My Database dragged as small as the window lets it: its tool bar keeps every button whole,
// "編集" and "ヘルプ" at its end among them.
TEST_F(WindowsLayout, MyDatabaseAtItsLeastSizeKeepsItsToolBarWhole)
{
  TWalkEveryBox walk("my database", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string& where) {
    auto* s = dynamic_cast<TFrmSearch*>(&f);
    if (!s)
      return int(mrNone);
    s->SetBounds(s->Left(), s->Top(), 120, 80);
    LayoutPump();
    CheckControls(s, where + " least", kOtherWindowStacks, faults);
    for (int i = 0; i < s->tbMyDataBase->ButtonCount(); ++i) {
      const TControl* b = s->tbMyDataBase->Buttons(i);
      const TPoint at = b->ClientToScreen(TPoint(0, 0));
      const TPoint client = s->ClientToScreen(TPoint(0, 0));
      EXPECT_LE(at.x + b->Width(), client.x + s->ClientWidth()) << ToUtf8(b->Caption());
      EXPECT_TRUE(b->Visible()) << ToUtf8(b->Caption());
    }
    return int(mrCancel);
  };
  F().ShowSearchWindow("", "", 1);
  EXPECT_EQ(1, std::count(walk.Walked.begin(), walk.Walked.end(), "TFrmSearch"));
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// A hit chosen in the search window's list shows selected along its whole row, as the tree's
// indent before it does, and its red text stays readable on the tree's own ground.
TEST_F(WindowsLayout, ASelectedSearchHitShowsSelectedAlongItsRow)
{
  bool walked = false;
  TWalkEveryBox walk("search", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string&) {
    auto* s = dynamic_cast<TFrmSearch*>(&f);
    if (!s)
      return int(mrNone);
    s->cbIFWord1->SetText("you");
    s->btStart->Click();
    LayoutPump();
    TTreeNode* hit = s->tvSearch->Items()->GetFirstNode();
    while (hit && hit->HasChildren())
      hit = hit->GetNext();
    if (!hit)
      return int(mrCancel);
    hit->SetSelected(true);
    LayoutPump();
    walked = true;
    const TRect row = hit->DisplayRect(false);
    const TRect text = hit->DisplayRect(true);
    auto* tree = static_cast<QAbstractScrollArea*>(s->tvSearch->Widget());
    const QImage shot = tree->viewport()->grab().toImage();
    const int y = (row.Top + row.Bottom) / 2;
    // The indent's colour, and the row's right end past the text, where nothing but the ground is.
    const QRgb indent = shot.pixel(2, y);
    const QRgb end = shot.pixel(std::min(shot.width() - 3, std::max(text.Right + 4, row.Right - 3)), y);
    EXPECT_EQ(QColor(indent).name().toStdString(), QColor(end).name().toStdString());
    EXPECT_NE(QColor(Qt::white).name().toStdString(), QColor(end).name().toStdString());
    // Its red text stands on the tree's own ground: none of the selection's colour behind it.
    int selectionGround = 0, redInk = 0;
    for (int x = std::max(0, text.Left + 2); x < std::min(shot.width(), text.Right - 2); ++x)
      for (int yy = std::max(0, text.Top + 2); yy < std::min(shot.height(), text.Bottom - 2); ++yy) {
        const QRgb p = shot.pixel(x, yy);
        selectionGround += p == indent;
        redInk += qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
      }
    EXPECT_EQ(0, selectionGround) << "the chosen hit's red text is on the selection's colour";
    EXPECT_GT(redInk, 0) << "the chosen hit is not red";
    return int(mrCancel);
  };
  F().ShowSearchWindow("", "", 0);
  EXPECT_TRUE(walked);
}

// Each kind of the dialogue window on the word title, as its callers give it the title, with the
// poster's sheets.
TEST_F(WindowsLayout, EveryDialogueKindShowsEveryControlWhole)
{
  Open(3);
  const int kinds[] = {dkMask,          dkKaruta,       dkSelPlay,        dkMessageDlg,
                       dkSelDicUser,    dkVoiceTraining, dkGatherCard,    dkRenameInput,
                       dkNewFolderInput, dkWordsWords,   dkConsultWords,   dkTrapping,
                       dkReading,       dkReadList,     dkNervous,        dkNervousMatching,
                       dkNervousUncalled, dkCrossToPic,  dkPoster,         dkSpeed,
                       dkHojuwWrite};
  for (int kind : kinds) {
    TWalkEveryBox walk("kind " + std::to_string(kind), kOtherWindowStacks, faults);
    walk.Answer = [&](TCustomForm& f, const std::string& where) {
      auto* d = dynamic_cast<TfrmDiaologue*>(&f);
      if (!d)
        return int(mrNone);
      if (d->Kind == dkPoster)
        WalkPages(d, d->pcPoster, where + " poster", kOtherWindowStacks, faults);
      // Dragged to its least size, a kind that has one keeps its controls whole.
      if (d->MinWidth() > 0 && d->BorderStyle() == bsSizeable) {
        d->SetBounds(d->Left(), d->Top(), 1, 1);
        LayoutPump();
        CheckControls(d, where + " least", kOtherWindowStacks, faults);
      }
      return int(mrCancel);
    };
    const bool wholeScreen = kind >= dkNervous && kind <= dkSpeed && kind != dkReadList;
    ShowDialogue(kind, !wholeScreen ? dsOwnSize : kind != dkSpeed ? dsWholeScreen : dsScreenFramed,
                 [kind](IDialogueWindow& d) {
                   if (kind == dkMessageDlg) {
                     d.SetCaption("確認");
                     d.SetMessageText("この作品を閉じます。よろしいですか？");
                     d.SetButtons(3);
                     d.SetCheck("次回から表示しない", false);
                   }
                 });
    EXPECT_FALSE(walk.Walked.empty()) << kind;
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The poster board's camera: the board shrinks to its bottom strip at the foot of the screen's
// work area, the strip whole with its guide, in a window that now has a frame of its own.
TEST_F(WindowsLayout, ThePosterCameraLeavesItsWholeStripAtTheFootOfTheScreen)
{
  Open(3);
  TWalkEveryBox walk("poster camera", kOtherWindowStacks, faults);
  bool camera = false;
  walk.Answer = [&](TCustomForm& f, const std::string& where) {
    auto* d = dynamic_cast<TfrmDiaologue*>(&f);
    if (!d || d->Kind != dkPoster)
      return int(mrNone);
    d->sbCamera->Click();
    LayoutPump();
    camera = d->CameraModeOn;
    CheckControls(d, where + " camera", kOtherWindowStacks, faults);
    const TRect area = Screen->WorkAreaRect();
    EXPECT_EQ(area.Bottom, d->Top() + d->Height()) << where;
    // The whole strip shows, from its top edge down: its buttons and the guide beside them.
    EXPECT_EQ(d->pnPoster->Height(), d->tsPoster->ClientHeight()) << where;
    for (TControl* c : {static_cast<TControl*>(d->sbClosePoster), static_cast<TControl*>(d->lbCamera)}) {
      const TPoint at = c->ClientToScreen(TPoint(0, 0));
      const TPoint client = d->ClientToScreen(TPoint(0, 0));
      EXPECT_GE(at.y, client.y) << ToUtf8(c->Name());
      EXPECT_LE(at.y + c->Height(), client.y + d->ClientHeight()) << ToUtf8(c->Name());
    }
    d->sbCamera->Click();
    LayoutPump();
    EXPECT_EQ(Screen->Height(), d->Height());
    EXPECT_TRUE(d->sbPosterOpe->Visible() && d->sbPenBase->Visible());
    return int(mrCancel);
  };
  ShowDialogue(dkPoster, dsWholeScreen);
  EXPECT_TRUE(camera);
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The voice training and the selection play before anything plays or is recorded: each wave
// pane shows its guide on its own ground, with no picture standing in a corner of it.
TEST_F(WindowsLayout, AnEmptyWavePaneShowsItsGuideWithoutAPictureInItsCorner)
{
  Open(3);
  for (int kind : {dkVoiceTraining, dkSelPlay}) {
    int panes = 0;
    TWalkEveryBox walk("kind " + std::to_string(kind), kOtherWindowStacks, faults);
    walk.Answer = [&](TCustomForm& f, const std::string& where) {
      auto* d = dynamic_cast<TfrmDiaologue*>(&f);
      if (!d)
        return int(mrNone);
      for (TWinControl* pane : {static_cast<TWinControl*>(d->SelWavePlayer),
                                static_cast<TWinControl*>(d->VoiceRecordPlayer)}) {
        if (!pane->Showing())
          continue;
        ++panes;
        for (int i = 0; i < pane->ControlCount(); ++i) {
          auto* picture = dynamic_cast<TImage*>(pane->Controls(i));
          if (picture && picture->Visible()) {
            EXPECT_GE(picture->Width() + 8, pane->ClientWidth())
                << where << " " << ToUtf8(pane->Name()) << " " << picture->Width();
          }
        }
      }
      return int(mrCancel);
    };
    ShowDialogue(kind, dsOwnSize);
    EXPECT_GT(panes, 0) << kind;
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The voice training and the selection play with the writing board switched on and off again:
// the board's button then shows the board's mark beside its caption, both whole.
TEST_F(WindowsLayout, TheWritingBoardsButtonHoldsItsMarkBesideItsCaption)
{
  Open(3);
  for (int kind : {dkVoiceTraining, dkSelPlay}) {
    int marked = 0;
    TWalkEveryBox walk("kind " + std::to_string(kind), kOtherWindowStacks, faults);
    walk.Answer = [&](TCustomForm& f, const std::string& where) {
      auto* d = dynamic_cast<TfrmDiaologue*>(&f);
      if (!d)
        return int(mrNone);
      TSpeedButton* button = d->sbSelPlayWritingBoard;
      EXPECT_TRUE(button->Showing()) << where;
      for (const char* board : {"shown", "hidden"}) {
        button->Click();
        LayoutPump();
        TRect glyph, text;
        button->LayoutRects(glyph, text);
        marked += glyph.Width() > 0;
        int room = 0;
        EXPECT_TRUE(LayoutCaptionRoom(button, room)) << where;
        EXPECT_LE(LayoutCaptionWidth(button, button->Caption()), room)
            << where << " board " << board;
      }
      return int(mrCancel);
    };
    ShowDialogue(kind, dsOwnSize);
    EXPECT_EQ(2, marked) << kind;
  }
}

// The crossword's count of lives, as the card games' score: yellow over its maroon twin, which
// shows beside it as its shadow.
TEST_F(WindowsLayout, TheCrosswordsCountShowsItsShadow)
{
  Open(3);
  int maroon = -1;
  TWalkEveryBox walk("crossword", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string&) {
    auto* d = dynamic_cast<TfrmDiaologue*>(&f);
    if (!d)
      return int(mrNone);
    LayoutPump();
    const QImage shot = d->pnNervous->Widget()->grab().toImage();
    const TRect score = d->lbNervous->BoundsRect();
    maroon = 0;
    for (int y = std::max(0, score.Top); y < std::min(shot.height(), score.Bottom); ++y)
      for (int x = std::max(0, score.Left); x < std::min(shot.width(), score.Right); ++x) {
        const QColor c = shot.pixelColor(x, y);
        maroon += c.red() > 90 && c.green() < 40 && c.blue() < 40;
      }
    return int(mrCancel);
  };
  ShowDialogue(dkCrossToPic, dsWholeScreen);
  EXPECT_GT(maroon, 20);
}

// The crossword's hint and the matching game's instructions stand clear of every card and
// picture, the sheet as large as the screen, in each number of cards the matching game deals.
TEST_F(WindowsLayout, TheCardGamesInstructionsCoverNoCard)
{
  Open(3);
  for (int kind : {dkCrossToPic, dkNervousMatching}) {
    int checked = 0;
    TWalkEveryBox walk("kind " + std::to_string(kind), kOtherWindowStacks, faults);
    walk.Answer = [&](TCustomForm& f, const std::string& where) {
      auto* d = dynamic_cast<TfrmDiaologue*>(&f);
      if (!d || d->Kind != kind)
        return int(mrNone);
      auto clear = [&](TControl* caption, TControl* card, const std::string& what) {
        ++checked;
        const TRect a = caption->BoundsRect(), b = card->BoundsRect();
        const bool meet = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
        EXPECT_FALSE(meet) << where << " " << what << " caption (" << a.Left << "," << a.Top << ")-("
                           << a.Right << "," << a.Bottom << ") card (" << b.Left << "," << b.Top
                           << ")-(" << b.Right << "," << b.Bottom << ")";
      };
      if (kind == dkCrossToPic) {
        d->btNervousStart->Click();
        LayoutPump();
        TCrossToPic* plate = d->CrossSheet;
        EXPECT_TRUE(plate->HintLabel->Visible());
        for (TExtraImageCrossGame* p : plate->Pictures)
          clear(plate->HintLabel, p, "picture " + std::to_string(p->Tag()));
        for (TCrossCard* c : plate->Cells)
          if (c->Visible())
            clear(plate->HintLabel, c, "cell " + std::to_string(c->CellIndex));
        return int(mrCancel);
      }
      for (int choice = 0; choice < d->rgNervous->Items()->Count(); ++choice) {
        d->rgNervous->SetItemIndex(choice);
        d->btNervousStart->Click();
        LayoutPump();
        TNervousMatching* sheet = d->MatchingSheet;
        EXPECT_TRUE(d->lbNervousDone->Visible());
        EXPECT_EQ(sheet, d->lbNervousDone->Parent());
        for (int i = 0; i < sheet->CardCount(); ++i)
          clear(d->lbNervousDone, sheet->CardAt(i),
                "deal " + std::to_string(choice) + " card " + std::to_string(i));
      }
      return int(mrCancel);
    };
    ShowDialogue(kind, dsWholeScreen);
    EXPECT_GT(checked, 4) << kind;
  }
}

// The uncalled-card game after its first round: its instruction, longer than the prompts before
// it, shows whole on the sheet (its start box fits the screen too, walked as it shows).
TEST_F(WindowsLayout, TheUncalledCardsInstructionShowsWholeAfterARound)
{
  Open(3);
  bool played = false;
  TWalkEveryBox walk("uncalled", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string& where) {
    auto* d = dynamic_cast<TfrmDiaologue*>(&f);
    if (!d || d->Kind != dkNervousUncalled)
      return int(mrNone);
    d->btNervousStart->Click();
    LayoutPump();
    d->btNervousFlash->Click();
    LayoutPump();
    played = d->lbNervousDone->Caption().find("SOUND to listen again") != AnsiString::npos;
    CheckControls(d, where + " after a round", kOtherWindowStacks, faults);
    return int(mrCancel);
  };
  ShowDialogue(dkNervousUncalled, dsWholeScreen);
  EXPECT_TRUE(played) << "the round did not end with its instruction";
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The karuta window closed while the play order is shuffled, after a card game's large start box
// has been shown: its question, walked as it shows, fits the screen with buttons of its own font.
TEST_F(WindowsLayout, TheKarutaCloseQuestionFitsTheScreen)
{
  Open(3);
  F().SetRandomPlay(true);
  TWalkEveryBox walk("karuta close", kOtherWindowStacks, faults);
  MyBigMessageDlg("Click OK to start.", mtCustom, TMsgDlgButtons() << mbOK << mbCancel, -1, 8, 36);
  walk.Answer = [&](TCustomForm& f, const std::string&) {
    if (auto* d = dynamic_cast<TfrmDiaologue*>(&f); d && d->Kind == dkKaruta)
      d->Close();
    // The question answered yes: the window closes.
    return f.ClassName() == "TMessageDlgCheckBoxes" ? int(mrOk) : int(mrNone);
  };
  ShowDialogue(dkKaruta, dsOwnSize);
  EXPECT_LE(1, std::count(walk.Walked.begin(), walk.Walked.end(), "TMessageDlgCheckBoxes"))
      << "the question was not asked";
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The speed game's timer bar runs above its cards, across none of their rows.
TEST_F(WindowsLayout, TheSpeedGamesTimerBarRunsAboveItsCards)
{
  Open(3);
  int cards = 0;
  TWalkEveryBox walk("speed", kOtherWindowStacks, faults);
  walk.Answer = [&](TCustomForm& f, const std::string&) {
    auto* d = dynamic_cast<TfrmDiaologue*>(&f);
    if (!d)
      return int(mrNone);
    if (!d->SpeedSheet)
      return int(mrCancel);
    const TRect bar = d->NervousSpeedBar->BoundsRect();
    cards = d->SpeedSheet->CardCount();
    for (int i = 0; i < cards; ++i) {
      const TRect card = d->SpeedSheet->CardAt(i)->BoundsRect();
      EXPECT_LE(bar.Bottom, card.Top) << i;
    }
    EXPECT_GE(bar.Top, 0);
    return int(mrCancel);
  };
  ShowDialogue(dkSpeed, dsScreenFramed);
  EXPECT_GT(cards, 4);
}

// The item filter in each mode it has a page for, the CD viewer and the finished dialog among
// them.
TEST_F(WindowsLayout, TheItemFilterShowsEveryControlWholeInEachMode)
{
  Open(2);
  for (int mode : {fmFilter, fmNetLoad, fmDicProperties, fmVCD, fmCDViewer, fmDictationCompleted,
                   fmInstallTitle, fmAutoMsg, fmTrainer, fmSearchWords, fmShowPicIndex,
                   fmCopyTitle, fmAutoCreateMuteTitle, fmDicPropertiesLaunch, fmDispMainText,
                   fmSilentVCD, fmPopupMenuPanel, fmSlider}) {
    TWalkEveryBox walk("mode " + std::to_string(mode), kOtherWindowStacks, faults);
    std::unique_ptr<IItemFilter> f = windows.NewItemFilter(Form1);
    if (mode == fmDictationCompleted) {
      TDictationSummary summary;
      summary.AnsweredCount = 8;
      summary.ScoreSum = 496;
      dynamic_cast<TdgItemFilter*>(f.get())
          ->SetExerciseFinished(5, "Taro", "ディクテーション", summary, false);
    }
    f->SetMode(mode);
    f->ShowModal();
    EXPECT_FALSE(walk.Walked.empty()) << mode;
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The launcher with the disc's contents, and the learning-history window on each of its pages, in
// its own size and in one of 800 x 600, as a screen of that size holds it.
TEST_F(WindowsLayout, TheLauncherAndTheHistoryWindowShowEveryControlWhole)
{
  ASSERT_TRUE(F().DiscHasContentsTable);
  {
    TWalkEveryBox walk("launcher", kOtherWindowStacks, faults);
    walk.Answer = AnswerLauncher;
    PostMessage(Form1, Form1->ShowContentsTableMsg, 0, 0);
    Application->ProcessMessages();
    EXPECT_NE(walk.Walked.end(),
              std::find(walk.Walked.begin(), walk.Walked.end(), "TfrmContentsTable"));
  }
  Open(2);
  {
    TWalkEveryBox walk("history", kOtherWindowStacks, faults);
    walk.Answer = [&](TCustomForm& f, const std::string& where) {
      if (auto* h = dynamic_cast<TfrmDicUser*>(&f)) {
        WalkPages(h, h->pcDicUser, where, kOtherWindowStacks, faults);
        h->SetBounds(0, 0, 800, 600);
        WalkPages(h, h->pcDicUser, where + " 800x600", kOtherWindowStacks, faults);
      }
      return int(mrNone);
    };
    std::unique_ptr<ILearningHistory> h = windows.NewLearningHistory(Form1);
    h->SetTitleFile(titles.at(2));
    h->SetLearner("taro");
    h->ShowModal();
    EXPECT_FALSE(walk.Walked.empty());
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The platform's boxes and the program's own, with a short text: each shows its whole title.
TEST_F(WindowsLayout, TheMessageAndInputBoxesShowTheirWholeTitles)
{
  TWalkEveryBox walk("box", kOtherWindowStacks, faults);
  ShowMessage("OK");
  MessageDlg("済", mtInformation, mbOKOnly(), 0);
  MessageDlg("済", mtCustom, mbOKOnly(), 0);
  MyMessageDlg("済", mtCustom, mbOKOnly());
  MyMessageDlg("済", mtConfirmation, TMsgDlgButtons() << mbYes << mbNo);
  AnsiString value;
  InputQuery("新しい学習者の名前を入力してください", "名前", value);
  EXPECT_EQ(6u, walk.Walked.size());
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

// The file search window a disc description opens for the files it misses: its drop
// instruction shows whole above the search range.
TEST_F(WindowsLayout, TheFileSearchWindowShowsItsInstructionWhole)
{
  TWalkEveryBox walk("file search", kOtherWindowStacks, faults);
  TOwnedPtr<TFrmSearchFiles> search(NewForm<TFrmSearchFiles>(Form1));
  TStringList wanted;
  wanted.AddObject("01greetings.wav", reinterpret_cast<void*>(static_cast<std::intptr_t>(10000)));
  search->pnSearchingFolder->SetCaption("1 個のファイルが見つかりません");
  search->SetFileList(&wanted);
  search->ShowModal();
  EXPECT_EQ(1u, walk.Walked.size());
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

}  // namespace

namespace {

// Not run by the suite: shows, each for a while, the windows this walk mends, so that screenshots
// show them whole (under Xvfb with a window manager: QT_QPA_PLATFORM=xcb DISPLAY=:1xx): the
// options pages, the monitor at 800 x 600 with its list view, the search window, the concentration
// and uncalled-card games, the poster board, the voice training page and the copy page.
TEST_F(WindowsLayout, DISABLED_TheMendedWindowsOnARealDisplay)
{
  const char* wait = std::getenv("ORVA_SCREENSHOT_SECONDS");
  const int ms = (wait ? std::atoi(wait) : 4) * 1000;
  auto show = [ms] {
    for (int t = 0; t < ms; t += 50) {
      QApplication::processEvents();
      QThread::msleep(50);
    }
  };
  launcher->Answer = [&](TCustomForm& f, const std::string&) {
    if (dynamic_cast<TFrmSearch*>(&f) || dynamic_cast<TfrmDiaologue*>(&f))
      show();
    return int(mrNone);
  };
  Open(2);
  F().SetBounds(0, 0, 660, 720);
  F().sbEditStart->Click();
  F().SetEditMode(false);
  F().acOpenMokujiExecute(nullptr);
  F().pcControl->SelectTabByUser(F().tsOption->TabIndex());
  for (TTabSheet* page : {F().tsOptionPlay, F().TabSheet4}) {
    F().pcOption->SetActivePage(page);
    show();
  }
  F().sbEditStart->Click();
  show();
  F().UsingMode = umListen;
  M().ShowMonitor();
  M().SetWindowBounds(0, 0, 800, 600);
  show();
  M().acShowChange->Execute();
  show();
  M().Close();
  F().ShowSearchWindow("", "", 0);
  Open(3);
  F().acPlayNervous->Execute();
  F().acPlayNervousUncalled->Execute();
  F().acPoster->Execute();
  F().Show();
  ShowDialogue(dkVoiceTraining, dsOwnSize);
  {
    std::unique_ptr<IItemFilter> f = windows.NewItemFilter(Form1);
    f->SetMode(fmCopyTitle);
    launcher->Answer = [&](TCustomForm&, const std::string&) {
      show();
      return int(mrCancel);
    };
    f->ShowModal();
  }
  // Boxes with a short text, each with its whole title.
  launcher->Answer = [&](TCustomForm&, const std::string&) {
    show();
    return int(mrNone);
  };
  ShowMessage("OK");
  MessageDlg("済", mtConfirmation, mbOKOnly(), 0);
  MyMessageDlg("済", mtCustom, mbOKOnly());
}

}  // namespace
