// The main window's and the monitor's controls as a user sees them, in each usage mode and with
// each bar and page shown: no visible control lies on a visible sibling, unless the window
// stacks the two on purpose, and every caption fits its control in the control's own font.
#include "DemoTitlesApp.h"
#include "DemoDisc.h"
#include "RealWindows.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "foundation/data/Consts.h"
#include "monitor/exercises/CheckScores.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/ControlCover.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

void LayoutPump()
{
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

// The width a caption takes in the control's font, its accelerator mark left out.
int LayoutCaptionWidth(const TControl* c, const AnsiString& caption)
{
  AnsiString shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // ASCII: "&" lies below every trail byte's range, so it is never half of a character.
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
      continue;
    shown += caption[i];
  }
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->SetFont(c->Font());
  return b.Canvas()->TextWidth(shown);
}

// The room a control's kind leaves its caption: the frame, a check box's box.
bool LayoutCaptionRoom(const TControl* c, int& room)
{
  if (c->Caption().empty())
    return false;
  if (auto* b = dynamic_cast<const TSpeedButton*>(c)) {
    TRect glyph, text;
    b->LayoutRects(glyph, text);
    // The glyph and the caption together, inside the button's frame.
    const int left = std::min(glyph.Width() ? glyph.Left : text.Left, text.Left);
    const int right = std::max(glyph.Width() ? glyph.Right : text.Right, text.Right);
    // A text's advance holds its letters' side bearings: its ink keeps inside the one-pixel
    // frame while the advance touches it.
    room = c->Width() - 1 - (right - left - LayoutCaptionWidth(c, c->Caption()));
    return true;
  }
  if (auto* l = dynamic_cast<const TCustomLabel*>(c)) {
    if (l->WordWrap() || l->AutoSize())
      return false;
    room = c->Width();
    return true;
  }
  if (auto* t = dynamic_cast<const TToolButton*>(c)) {
    const TToolBar* bar = t->ToolBar();
    if (!(bar && bar->ShowCaptions()) && t->ImageIndex() >= 0)
      return false;
    room = c->Width() - 4;
    return true;
  }
  if (dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c)) {
    room = c->Width() - 18;
    return true;
  }
  if (dynamic_cast<const TButton*>(c)) {
    room = c->Width() - 6;
    return true;
  }
  if (dynamic_cast<const TGroupBox*>(c) || dynamic_cast<const TRadioGroup*>(c)) {
    room = c->Width() - 12;
    return true;
  }
  if (auto* p = dynamic_cast<const TPanel*>(c)) {
    // The exercise's progress bars are rows of strokes cut at the bar's length.
    for (const char* bar : {"pnAverageBar", "pnRemainBar", "pnTimerBar"})
      if (p->Name() == bar)
        return false;
    room = c->Width() - 4;
    return true;
  }
  return false;
}

// Pairs a window lays on top of each other on purpose, each with its reason. An upper of "*"
// stands for any control that lies wholly within the lower one's child named Within: a strip the
// lower control keeps free for the controls laid over it.
struct TStacked {
  const char* Lower;
  const char* Upper;
  const char* Why;
  const char* Within = nullptr;
};

// The control's name, or its class for one made without a name.
std::string LayoutNameOf(const TControl* c)
{
  return c->Name().empty() ? "a " + c->ClassName() : c->Name();
}

QRect LayoutPlaceOf(const TControl* c)
{
  return c->Widget()->geometry();
}

bool LayoutStackedOn(const TStacked& s, const TControl* lower, const TControl* upper)
{
  if (LayoutNameOf(lower) != s.Lower)
    return false;
  if (!s.Within)
    return LayoutNameOf(upper) == s.Upper;
  const auto* holder = dynamic_cast<const TWinControl*>(lower);
  const TControl* strip = holder ? holder->FindChildControl(s.Within) : nullptr;
  return strip && LayoutPlaceOf(strip).translated(LayoutPlaceOf(lower).topLeft())
                      .contains(LayoutPlaceOf(upper));
}

bool LayoutStacked(const std::vector<TStacked>& allowed, const TControl* a, const TControl* b)
{
  for (const TStacked& s : allowed)
    if (LayoutStackedOn(s, a, b) || LayoutStackedOn(s, b, a))
      return true;
  return false;
}

// Whether the control shows inside its parent: visible, with a size, and its widget not hidden
// (a page control shows its active page only).
bool LayoutShown(const TControl* c)
{
  return c->Visible() && c->Widget() && c->Width() > 0 && c->Height() > 0 &&
         !c->Widget()->isHidden();
}

// A picture or a bevel drawn under a control that lies wholly on it is its backdrop or its frame
// (the bars' pictures, the bevels around a group of labels).
bool Backdrop(const TControl* lower, const TControl* upper)
{
  const bool frame = dynamic_cast<const TBevel*>(lower) || dynamic_cast<const TBevel*>(upper);
  if (frame && dynamic_cast<const TBevel*>(upper))
    std::swap(lower, upper);
  return (frame || dynamic_cast<const TImage*>(lower)) &&
         LayoutPlaceOf(lower).contains(LayoutPlaceOf(upper));
}

// Walks the shown controls under Parent: each against its shown siblings, and its caption.
void CheckControls(const TWinControl* parent, const std::string& where,
                   const std::vector<TStacked>& allowed, std::set<std::string>& faults)
{
  std::vector<const TControl*> shown;
  const QRect inside = parent->Widget() ? QRect(QPoint(0, 0), parent->Widget()->size()) : QRect();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* c = parent->Controls(i);
    if (!LayoutShown(c))
      continue;
    const QRect r = LayoutPlaceOf(c);
    for (const TControl* o : shown) {
      const QRect both = r & LayoutPlaceOf(o) & inside;
      if (!both.isEmpty() && !LayoutStacked(allowed, c, o) && !Backdrop(o, c))
        faults.insert(where + ": " + LayoutNameOf(c) + " lies on " + LayoutNameOf(o));
    }
    shown.push_back(c);
    int room = 0;
    if (LayoutCaptionRoom(c, room) && LayoutCaptionWidth(c, c->Caption()) > room)
      faults.insert(where + ": " + LayoutNameOf(c) + " cuts \"" + c->Caption() + "\" (" +
                    std::to_string(LayoutCaptionWidth(c, c->Caption())) + " in " + std::to_string(room) +
                    ")");
    if (auto* w = dynamic_cast<const TWinControl*>(c))
      CheckControls(w, where, allowed, faults);
  }
}

// The main window lays these on top of each other.
const std::vector<TStacked> kMainWindowStacks = {
    // The title band's tool bar is transparent and holds no button: the band's picture, title
    // and menu buttons show through it and take the clicks.
    {"tbTitle", "imFormTitle", "the band's picture under its transparent tool bar"},
    {"tbTitle", "lbFormTitle", "the title on the band's transparent tool bar"},
    {"tbTitle", "sbMainMenu", "the menu button on the band's transparent tool bar"},
    {"tbTitle", "sbMenus", "the menu button on the band's transparent tool bar"},
    {"tbTitle", "sbMinimize", "the minimise button on the band's transparent tool bar"},
    {"pnContCnter", "cbContCnt", "the repeat combo lies over the counter panel, in its colours"},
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
    {"PictureField", "gbLightDictation", "the light dictation's options stand over the picture"},
    {"PictureField", "mmMessage", "the key guide stands over the picture"},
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

std::string LayoutFaults(const std::set<std::string>& faults)
{
  std::string s;
  for (const std::string& f : faults)
    s += f + "\n";
  return s;
}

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
    CheckControls(&F(), "page " + page->Caption(), kMainWindowStacks, faults);
  }
  F().sbEditStart->Click();
  LayoutPump();
  CheckControls(&F(), "editing", kMainWindowStacks, faults);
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

// What an exercise page lays over its labels, groups and buttons on purpose.
bool ExercisePageStacks(const TControl* lower, const TControl* upper)
{
  const std::string l = LayoutNameOf(lower), u = LayoutNameOf(upper);
  for (const TStacked& s : kMonitorStacks)
    if (!s.Within && s.Lower == l && s.Upper == u)
      return true;
  // A picture lying wholly over its label is the label's backdrop, a bevel its frame.
  return Backdrop(lower, upper) || Backdrop(upper, lower);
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
    const auto checked = [](const TControl* c) { return IsReadOrPressed(c); };
    FindCoveredControls(&M(), where, checked, ExercisePageStacks, faults);
    // Every play of a sound shows the picture in front of the video that shares its place.
    M().ShowPictureField(true);
    for (int score : {100, 85}) {
      M().ShowScore(score);
      M().ShowRecordNotice(notice);
      LayoutPump();
      FindCoveredControls(&M(), where + " score " + std::to_string(score), checked,
                          ExercisePageStacks, faults);
      EXPECT_TRUE(M().lbPerfect2->Visible()) << where;
    }
    M().ShowRecordNotice(" ");
    M().Close();
    LayoutPump();
  }
  EXPECT_TRUE(faults.empty()) << LayoutFaults(faults);
}

}  // namespace
