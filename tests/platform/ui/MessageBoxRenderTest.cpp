// The class library's message box drawn for real: its Japanese text reaches the screen.
#include "platform/text/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "support/ModalResponder.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Dark pixels inside a rectangle of the image.
int DarkPixels(const QImage& img, const TRect& r)
{
  int n = 0;
  // Both ranges are cut to the image, so pixel() is asked only for points that exist. A rectangle
  // that is empty or lies wholly outside gives 0.
  for (int y = std::max(0, r.Top); y < std::min(img.height(), r.Bottom); ++y)
    for (int x = std::max(0, r.Left); x < std::min(img.width(), r.Right); ++x)
      if (qGray(img.pixel(x, y)) < 100)
        ++n;
  return n;
}

}  // namespace

TEST(MessageBoxRender, TextAndButtonsAreDrawn)
{
  ModalResponder r;
  QImage shot;
  TRect text, yes;
  // The answer is registered before MessageDlg runs. The handler copies the picture and both
  // rectangles out while the form is up, and its mrNo is what MessageDlg returns.
  r.Expect("TMessageForm", [&](FormDriver& f) {
    shot = f.Form().Widget()->grab().toImage();
    text = f.Control("Message").BoundsRect();
    yes = f.Control("Yes").BoundsRect();
    return mrNo;
  });
  EXPECT_EQ(MessageDlg("タイトルを保存しますか？\r\n【 英会話入門.qvc 】", mtConfirmation, mbYesNoCancel()), mrNo);
  ASSERT_FALSE(shot.isNull());
  const QString file = QDir::temp().filePath(QStringLiteral("orva-messagebox.png"));
  // Saved before the counts are checked, so a failure message can point to the picture.
  shot.save(file);
  EXPECT_GT(DarkPixels(shot, text), 50) << "no text drawn; see " << file.toStdString();
  EXPECT_GT(DarkPixels(shot, yes), 10) << "no caption on the button";
}

TEST(MessageBoxRender, LongNameWrapsAndTheBoxStaysOnTheScreen)
{
  AnsiString name;
  // 20 times 10 letters make 200 without a space, so breaking at blanks alone would not fit the
  // name in.
  for (int i = 0; i < 20; ++i)
    name += "Yamadataro";
  const TRect area = Screen->WorkAreaRect();
  ModalResponder r;
  r.Expect("TMessageForm", [&](FormDriver& f) {
    const TRect box = f.Form().BoundsRect();
    EXPECT_GE(box.Left, area.Left);
    EXPECT_LE(box.Right, area.Right);
    EXPECT_LE(box.Bottom, area.Bottom);
    const TControl& label = f.Control("Message");
    EXPECT_LE(label.Left() + label.Width(), f.Form().ClientWidth());
    EXPECT_GT(label.Height(), 2 * f.Control("OK").Height());
    return mrOk;
  });
  // Asks for a corner 20 pixels short of the work area's end, where a box left unmoved would run
  // over.
  ShowMessagePos("ファイルがありません " + name, area.Right - 20, area.Bottom - 20);
}
