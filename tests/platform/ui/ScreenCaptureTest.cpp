// The screen capture where the window system shows the program only its own windows (the test
// platform): the window under the pointer is ours, its picture is what it paints, and an empty
// rectangle gives nothing. A capture a test puts in place replaces the window system's.
#include "platform/ui/ScreenCapture.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/QtGfx.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <QCursor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CaptureStub : public TScreenCapture {
public:
  bool KeyHeld(WORD) override { return true; }
  bool WindowUnderPointer(TRect& rect) override
  {
    rect = TRect(1, 2, 3, 4);
    return true;
  }
  bool Grab(const TRect&, TBitmap&) override { return false; }
  void SendBehindOthers(TCustomForm*) override {}
};

}  // namespace

TEST(ScreenCapture, TheWatchedKeysStandForTheirSymbols)
{
  struct Case {
    WORD vk;
    unsigned long sym;
  } cases[] = {{VK_MULTIPLY, 0xFFAA}, {VK_DIVIDE, 0xFFAF}, {VK_OEM_1, '*'},
               {VK_OEM_2, '/'},       {VK_ADD, 0},         {'8', 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.sym, CaptureKeySym(c.vk)) << c.vk;
}

TEST(ScreenCapture, OwnWindowUnderThePointerAndItsPicture)
{
  EnsureUiApplication();
  std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
  form->SetBorderStyle(bsNone);
  form->SetColor(clRed);
  form->SetBounds(100, 80, 200, 100);
  form->Show();
  QCursor::setPos(150, 120);
  TRect rect;
  ASSERT_TRUE(ScreenCapture().WindowUnderPointer(rect));
  EXPECT_EQ(TRect(100, 80, 300, 180), rect);

  TBitmap bitmap;
  ASSERT_TRUE(ScreenCapture().Grab(rect, bitmap));
  ASSERT_EQ(200, bitmap.Width());
  ASSERT_EQ(100, bitmap.Height());
  EXPECT_EQ(qRgb(255, 0, 0), BitmapImage(bitmap).pixel(100, 50) | 0xFF000000);

  // Nothing of ours lies there, and an empty rectangle holds nothing.
  QCursor::setPos(900, 700);
  EXPECT_FALSE(ScreenCapture().WindowUnderPointer(rect));
  EXPECT_EQ(0, rect.Width());
  EXPECT_FALSE(ScreenCapture().Grab(TRect(120, 90, 120, 150), bitmap));
  EXPECT_EQ(0, bitmap.Width());
}

TEST(ScreenCapture, ATestsCaptureReplacesTheWindowSystems)
{
  CaptureStub stub;
  EXPECT_EQ(nullptr, SetScreenCapture(&stub));
  EXPECT_EQ(&stub, &ScreenCapture());
  EXPECT_TRUE(ScreenCapture().KeyHeld(VK_DIVIDE));
  EXPECT_EQ(&stub, SetScreenCapture(nullptr));
  EXPECT_NE(&stub, &ScreenCapture());
}
