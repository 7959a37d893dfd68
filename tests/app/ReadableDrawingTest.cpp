// Marks, labels, frames and captions that the windows draw close together, read from grabs of
// the real controls: each stays readable beside the other.
#include "DemoTitlesApp.h"
#include "dialogue/dlgMask.h"
#include "monitor/dlgMonitorU.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "support/LayoutWalk.h"

#include <QApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QRawFont>
#include <QRgb>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

bool Ink(QRgb p)
{
  return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// The leftmost column of a button's grab that holds caption ink, inside its frame lines.
int LeftmostInk(const QImage& shot)
{
  for (int x = 1; x < shot.width(); ++x)
    for (int y = 1; y < shot.height() - 1; ++y)
      if (Ink(shot.pixel(x, y)))
        return x;
  return -1;
}

// Pops the menu up for real (no hook answers it) and lets Look see it shown before it closes.
void LookAtPopup(const std::function<void()>& Popup, const std::function<void(QMenu&)>& Look)
{
  const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      shown = true;
      Look(*menu);
    }
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  });
  Popup();
  SetPopupMenuHook(previous);
  EXPECT_TRUE(shown) << "no menu showed";
}

class ReadableDrawing : public DemoTitlesAppWith<TRealDialogueFactory> {
protected:
  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(DemoTitlesAppWith::SetUp());
    Form1->Show();
  }
  // A dialogue window of the kind over the open title, shown modal; Look sees it as it shows.
  void ShowDialogue(int kind, const std::function<void(TfrmDiaologue&)>& Look)
  {
    bool looked = false;
    TModalHook previous = SetModalHook([&](TCustomForm& f) {
      LayoutPump();
      auto* d = dynamic_cast<TfrmDiaologue*>(&f);
      if (!d)
        return int(mrYes);  // a question whether to close the window it asked for
      if (!looked)
        Look(*d);
      looked = true;
      return int(mrCancel);
    });
    std::unique_ptr<IDialogueWindow> d = windows.NewDialogue(Form1);
    d->SetUsingMode(umListen);
    d->SetCards(&F().Package->Cards);
    d->SetPackage(F().Package);
    d->SetDialogueKind(kind);
    d->ShowModal();
    SetModalHook(previous);
  }
};

// The play mode's marker stands over the top left corner of the button group in use: the
// caption of the button under it begins right of it, whole inside the button.
TEST_F(ReadableDrawing, ThePlayModesMarkerLeavesTheCaptionUnderItReadable)
{
  Open(1);
  F().UsingMode = umListen;
  M().ShowMonitor();
  LayoutPump();
  const struct {
    int mode;
    TSpeedButton* button;
  } cases[] = {{0, M().sbPlayBackward}, {3, M().sbPrev}, {1, M().sbPlayBackward}};
  for (const auto& c : cases) {
    M().SetPlayMode(c.mode);
    LayoutPump();
    const std::string where = "mode " + std::to_string(c.mode) + " " + ToUtf8(c.button->Caption());
    TSpeedButton* b = c.button;
    ASSERT_EQ(b->Left(), M().lbPlayMode->Left()) << where;
    TRect glyph, text;
    b->LayoutRects(glyph, text);
    EXPECT_GE(b->Left() + text.Left, M().lbPlayMode->Left() + M().lbPlayMode->Width()) << where;
    EXPECT_LT(text.Right, b->Width()) << where;
    // Its ink, read from the button as drawn, lies clear of the marker too.
    const QImage shot = b->Widget()->grab().toImage();
    EXPECT_GE(b->Left() + LeftmostInk(shot), M().lbPlayMode->Left() + M().lbPlayMode->Width())
        << where;
  }
  // The button the marker left centres its caption again.
  M().SetPlayMode(3);
  TRect glyph, text;
  M().sbPlayBackward->LayoutRects(glyph, text);
  EXPECT_NEAR(M().sbPlayBackward->Width() - text.Right, text.Left, 1);
  M().Close();
}

// The light dictation's options group stands on the page's colour: before the first answer
// nothing black shows round it or above it, where the score comes later on its own black.
TEST_F(ReadableDrawing, TheDictationsOptionsStandOnThePagesColour)
{
  Open(1);
  F().UsingMode = umLightDictate;
  M().ShowMonitor();
  LayoutPump();
  ASSERT_TRUE(M().gbLightDictation->Visible());
  ASSERT_FALSE(M().lbPerfect2->Visible());
  TGroupBox* group = M().gbLightDictation;
  const QImage shot = M().pnDicImage->Widget()->grab().toImage();
  int black = 0;
  for (int y = 0; y < std::min(shot.height(), group->Top() + group->Height() + 4); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const bool inGroup = x >= group->Left() && x < group->Left() + group->Width() &&
                           y >= group->Top() && y < group->Top() + group->Height();
      black += !inGroup && shot.pixel(x, y) == qRgb(0, 0, 0);
    }
  EXPECT_EQ(0, black);
  M().Close();
}

// A radio group's buttons stand inside its frame, under the frame's top line (the gathering
// page's two groups, the conditions and the sort).
TEST_F(ReadableDrawing, ARadioGroupsButtonsStandUnderItsFramesTopLine)
{
  Open(3);
  bool looked = false;
  ShowDialogue(dkGatherCard, [&](TfrmDiaologue& d) {
    for (TRadioGroup* g : {d.rgSearchCond, d.rgGatherCardSort}) {
      looked = true;
      const QImage shot = g->Widget()->grab().toImage();
      // The frame's top line: the first row drawn across most of the group's width.
      const QRgb ground = shot.pixel(shot.width() - 1, 0);
      int line = -1;
      for (int y = 1; y < shot.height() / 2 && line < 0; ++y) {
        int drawn = 0;
        for (int x = 0; x < shot.width(); ++x)
          drawn += shot.pixel(x, y) != ground;
        if (drawn * 10 >= shot.width() * 7)
          line = y;
      }
      ASSERT_GT(line, 0) << ToUtf8(g->Name()) << ": the frame's top line is hidden by its buttons";
      EXPECT_GT(g->Buttons(0)->Top(), line) << ToUtf8(g->Name());
      const TControl* last = g->Buttons(g->ButtonCount() - 1);
      EXPECT_LE(last->Top() + last->Height(), g->Height() - 2) << ToUtf8(g->Name());
    }
  });
  EXPECT_TRUE(looked);
}

// The camera button blinks its caption to its edge while the board captures: pressed, the
// caption moves a pixel in, and still leaves the button's frame line clear.
TEST_F(ReadableDrawing, ThePressedCameraButtonKeepsItsCaptionOffItsFrame)
{
  Open(3);
  bool looked = false;
  ShowDialogue(dkPoster, [&](TfrmDiaologue& d) {
    d.sbCamera->Click();
    LayoutPump();
    ASSERT_TRUE(d.CameraModeOn);
    ASSERT_EQ(0, d.sbCamera->Margin());
    d.sbCamera->MouseDown(mbLeft, TShiftState(), 5, 5);
    const QImage pressed = d.sbCamera->Widget()->grab().toImage();
    d.sbCamera->MouseUp(mbLeft, TShiftState(), -50, -50);
    looked = true;
    EXPECT_GE(LeftmostInk(pressed), 2);
    // At either end of its blink the caption's box lies inside the frame lines, pressed too.
    for (int margin : {0, 33}) {
      d.sbCamera->SetMargin(margin);
      TRect glyph, text;
      d.sbCamera->LayoutRects(glyph, text);
      EXPECT_GE(text.Left, 1) << margin;
      EXPECT_LT(text.Right + 1, d.sbCamera->Width() - 1) << margin;
    }
    d.sbCamera->Click();
  });
  EXPECT_TRUE(looked);
}

// The monitor's menu marks the exercises a title was made for (here best choice) in red bold
// with a marker: the marked entry stands on the menu's own ground, as its neighbours do, and its
// caption is drawn smooth, with shades between the red and the ground as the menu's text has.
TEST_F(ReadableDrawing, AMarkedMenuEntryReadsOnTheMenusGround)
{
  Open(2);
  M().ShowMonitor();
  LayoutPump();
  int marked = 0;
  LookAtPopup(
      [&] { M().sbMenu->Click(); },
      [&](QMenu& menu) {
        const QImage shot = menu.grab().toImage();
        QRect plain;
        for (QAction* a : menu.actions())
          if (plain.isNull() && !a->isSeparator() && !a->menu() && a->isEnabled() &&
              !qobject_cast<QWidgetAction*>(a))
            plain = menu.actionGeometry(a);
        ASSERT_FALSE(plain.isNull());
        const int groundX = plain.right() - 3;
        const QRgb ground = shot.pixel(groundX, plain.center().y());
        for (QAction* a : menu.actions()) {
          if (!qobject_cast<QWidgetAction*>(a) || !a->isEnabled())
            continue;
          ++marked;
          const QRect row = menu.actionGeometry(a);
          const QRgb rowGround = shot.pixel(groundX, row.center().y());
          EXPECT_EQ(QColor(ground).name().toStdString(), QColor(rowGround).name().toStdString())
              << "row " << row.top();
          // The caption, right of the two pictures' squares.
          int red = 0, shaded = 0;
          for (int x = row.left() + 2 * row.height() + 2; x < row.right(); ++x)
            for (int y = row.top() + 1; y < row.bottom(); ++y) {
              const QRgb p = shot.pixel(x, y);
              const bool reddish = qRed(p) > 200 && qAbs(qGreen(p) - qBlue(p)) < 30;
              red += reddish && qGreen(p) < 60;
              shaded += reddish && qGreen(p) >= 60 && qGreen(p) < qGreen(rowGround) - 30;
            }
          EXPECT_GT(red, 0) << "row " << row.top() << ": no red caption";
          EXPECT_GT(shaded, red / 10) << "row " << row.top() << ": a rough caption";
        }
      });
  EXPECT_GT(marked, 0) << "the title's best choice is not marked";
  M().Close();
}

// The track menu lists the disc's titles, each line its number, length and Japanese and English
// name: every line is drawn in the one face of the menu, whatever script a line begins with.
TEST_F(ReadableDrawing, TheTrackMenuDrawsEveryLineInTheMenusFace)
{
  int lines = 0;
  LookAtPopup([&] { F().sbPopupTrack->Click(); },
              [&](QMenu& menu) {
                const QString face = QFontInfo(menu.font()).family();
                for (QAction* a : menu.actions()) {
                  const QString text = a->text().trimmed();
                  if (text.isEmpty() || !text.front().isDigit())
                    continue;
                  ++lines;
                  QTextLayout layout(a->text(), a->font().resolve(menu.font()));
                  layout.beginLayout();
                  layout.createLine();
                  layout.endLayout();
                  std::set<std::string> faces;
                  for (const QGlyphRun& run : layout.glyphRuns())
                    faces.insert(run.rawFont().familyName().toStdString());
                  EXPECT_EQ(std::set<std::string>{face.toStdString()}, faces)
                      << a->text().toStdString();
                }
              });
  EXPECT_EQ(4, lines);
}

}  // namespace
