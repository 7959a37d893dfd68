// A picture of the monitor's text control with coloured and underlined Japanese and English text,
// for looking at by eye. Runs only when asked for, with ORVA_SHOT naming the PNG to write:
//   ORVA_SHOT=/tmp/shot.png QT_QPA_PLATFORM=xcb xvfb-run -a test_foundation
//     --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
#include "foundation/controls/NewEdit.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>

TEST(RichEditScreenshot, DISABLED_ColouredUnderlinedMixedText)
{
  const char* path = std::getenv("ORVA_SHOT");
  if (!path)
    GTEST_SKIP() << "ORVA_SHOT not set";
  EnsureUiApplication();
  TForm* form = NewForm<TForm>(nullptr);
  form->SetBounds(100, 100, 520, 260);
  form->SetColor(clBtnFace);
  TNewULEdit* e = new TNewULEdit(form);
  e->SetParent(form);
  e->SetBounds(10, 10, 480, 200);
  e->Font()->SetName("Comic Sans MS");
  e->Font()->SetSize(16);
  e->Font()->SetColor(clNavy);
  e->SetDisplayText("This is a pen. これはペンです。\r\nI went to the 病院 yesterday; 昨日病院へ行きました。");
  auto mark = [&](const AnsiString& what, TColor color, TFontStyles style) {
    const int at = e->FindText(what, 0, -1, TSearchTypes() << stMatchCase);
    ASSERT_GE(at, 0);
    e->SetSelStart(at);
    e->SetSelLength(static_cast<int>(what.size()));
    e->SelAttributes()->SetColor(color);
    e->SelAttributes()->SetStyle(style);
  };
  mark("pen", clRed, TFontStyles() << fsUnderline);
  mark("ペン", clRed, TFontStyles() << fsUnderline);
  mark("病院", clBlue, TFontStyles() << fsBold);
  mark("yesterday", clGreen, TFontStyles() << fsItalic << fsUnderline);
  mark("昨日", clPurple, TFontStyles() << fsStrikeOut);
  e->SetSelStart(0);
  e->SetUnderLineStart(e->FindText("I went", 0, -1, TSearchTypes()));
  e->SetUnderLineLength(13);
  e->SetShowUnderLine(true);
  form->Show();
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  const QPixmap shot = form->Widget()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
  form->Free();
}
