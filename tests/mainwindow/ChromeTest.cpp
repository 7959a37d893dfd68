/*
 * Checks the main window's outer dress through the shared fixture: panel pictures and colours, the
 * text pane command, the shrinking item list, the window's place on the screen and the caption
 * line. The tests call the form's methods and handlers directly and read the controls back. What
 * the form passes to the monitor is read from the fake's recorded calls, and timer steps run only
 * as the virtual clock is advanced.
 */
#include "MainWindowFixture.h"
#include "mainwindow/PlayU.h"

#include "mainwindow/shell/PanelPictures.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

namespace chrome_test {

class Chrome : public WithMainWindow {
protected:
  // An image without a graphic and one whose graphic is empty both count as having no picture. The
  // null test has to come first.
  static bool HasPicture(TImage* im)
  {
    return im->Picture()->Graphic() && !im->Picture()->Graphic()->Empty();
  }
};

TEST_F(Chrome, PanelPicturesDressTheStripsAndColourTheControlPanel)
{
  F().SetPanelImage(8);
  EXPECT_TRUE(F().rbBackImage8->Checked());
  EXPECT_TRUE(HasPicture(F().imFormTitle));
  EXPECT_TRUE(HasPicture(F().imPanelCD));
  EXPECT_NE(nullptr, F().cbTitle->Bitmap());
  // Red and blue are equal in this value, so the check does not depend on the byte order of
  // TColor.
  EXPECT_EQ(TColor(0xB5EFB5), F().pnControl->Color());

  // 0 clears the strips and gives the control panel the button face; the monitor still hears.
  F().SetPanelImage(0);
  EXPECT_TRUE(F().rbBackImage0->Checked());
  EXPECT_FALSE(HasPicture(F().imFormTitle));
  EXPECT_FALSE(HasPicture(F().imTelop));
  EXPECT_EQ(clBtnFace, F().pnControl->Color());
  EXPECT_EQ("SetPanelPictures(0)", monitor_.CallsOf("SetPanelPictures").back());

  // A number outside the table changes nothing of the window but refreshes the monitor.
  const std::size_t before = monitor_.CallsOf("SetPanelPictures").size();
  // The radio button and colour stay as the call with 0 left them, but PanelImage still takes the
  // number 20.
  F().SetPanelImage(20);
  EXPECT_TRUE(F().rbBackImage0->Checked());
  EXPECT_EQ(clBtnFace, F().pnControl->Color());
  EXPECT_EQ(before + 1, monitor_.CallsOf("SetPanelPictures").size());
  EXPECT_EQ(20, F().PanelImage);
}

TEST_F(Chrome, EveryPanelPictureIsPaintedTheSameEachTime)
{
  // Starts at 1, since 0 stands for no picture.
  for (int n = 1; n < PanelPictureCount; ++n) {
    TBitmap a, b;
    a.SetSize(64, 32);
    b.SetSize(64, 32);
    PaintPanelPicture(n, a);
    PaintPanelPicture(n, b);
    EXPECT_EQ(a.SaveToBytes(), b.SaveToBytes()) << n;
  }
  // Neighbouring numbers are different pictures.
  TBitmap gold, blue;
  gold.SetSize(64, 32);
  blue.SetSize(64, 32);
  PaintPanelPicture(2, gold);
  PaintPanelPicture(3, blue);
  EXPECT_NE(gold.SaveToBytes(), blue.SaveToBytes());
}

TEST_F(Chrome, TheTextStyleCommandCyclesThePanes)
{
  F().SetTextPanes(6);
  // The value is a set of bits, 2 for the main text and 4 for the sub text. From both (6) the
  // command goes to main only, sub only, none and back to both.
  const unsigned char expected[] = {2, 4, 0, 6};
  for (unsigned char e : expected) {
    F().acTextStyleExecute(nullptr);
    EXPECT_EQ(e, F().ShowTexts);
    EXPECT_EQ(bool(e & 2), F().sbShowMain->Down());
    EXPECT_EQ(bool(e & 4), F().sbShowSub->Down());
  }
}

TEST_F(Chrome, TheItemListShrinksTenPixelsATickDownToItsLeast)
{
  F().SetItemListHeight(120);
  F().sbFormShortenMouseDown(nullptr, mbLeft, TShiftState(), 0, 0);
  // One tick falls within these 100 ms: 120 becomes 110.
  clock_.Advance(100);
  EXPECT_EQ(110, F().pnPlayList->Height());
  // Enough ticks to pass the least height many times over if the list did not stop there.
  clock_.Advance(1000);
  EXPECT_EQ(TForm1::MinItemListHeight, F().pnPlayList->Height());
  F().sbFormShortenMouseUp(nullptr, mbLeft, TShiftState(), 0, 0);
  EXPECT_FALSE(F().tmFormGrow->Enabled());
  // A second press within 300 ms jumps to the least at once.
  F().SetItemListHeight(200);
  // Puts the earlier press well outside the 300 ms, so the next one counts as a first press.
  clock_.Advance(1000);
  F().sbFormShortenMouseDown(nullptr, mbLeft, TShiftState(), 0, 0);
  F().sbFormShortenMouseUp(nullptr, mbLeft, TShiftState(), 0, 0);
  clock_.Advance(200);
  F().sbFormShortenMouseDown(nullptr, mbLeft, TShiftState(), 0, 0);
  // Read without advancing the clock after the press, so no timer tick can have brought the list
  // down from 200.
  EXPECT_EQ(TForm1::MinItemListHeight, F().pnPlayList->Height());
  F().sbFormShortenMouseUp(nullptr, mbLeft, TShiftState(), 0, 0);
}

// Opening panels keeps the window on the screen: a window low on it moves up, a list taller than
// the screen is shortened and the window goes to the top.
TEST_F(Chrome, OpeningPanelsKeepsTheWindowOnTheScreen)
{
  const int screen = Screen->Height();
  F().SetPanelLayout(0);
  F().SetItemListHeight(200);
  // Leaves 10 pixels below the window, less than the opening panels need.
  F().SetTop(screen - F().Height() - 10);
  F().SetPanelLayout(2);
  // The window is moved up just far enough for its bottom to meet the screen's; the list fits and
  // keeps its 200.
  EXPECT_EQ(screen - F().Height(), F().Top());
  EXPECT_EQ(200, F().pnPlayList->Height());

  F().SetPanelLayout(0);
  // The list alone exceeds the screen by 300 pixels, so moving the window cannot be enough and the
  // list has to give way.
  F().SetItemListHeight(screen + 300);
  F().SetTop(50);
  F().SetPanelLayout(2);
  EXPECT_EQ(0, F().Top());
  EXPECT_EQ(screen, F().Height());
  EXPECT_LT(F().pnPlayList->Height(), screen);
}

TEST_F(Chrome, TheCaptionLineShowsDiscAndTitle)
{
  F().SetDiscCaption("オルバ・サンプル");
  F().SetTitleCaption("Greetings");
  EXPECT_EQ("[ オルバ・サンプル ] Greetings", F().lbFormTitle->Caption());
}

}  // namespace chrome_test
