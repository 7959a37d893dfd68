// Buttons answer their access key typed without Alt while a button has the keyboard, and the
// message box shows a text's carriage returns as line breaks: with the keys the window system
// delivers to the widget that has the focus.
#include "platform/gfx/Canvas.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

TEST(AccessKeys, MessageBoxAnswersItsButtonsLetters)
{
  struct Case {
    const char* focus;  // the button that has the keyboard
    char key;
    int result;  // mrCancel: nothing pressed (the box closed unanswered)
  };
  for (const Case& c : {Case{"Yes", 'y', mrYes}, Case{"Yes", 'n', mrNo}, Case{"No", 'y', mrYes},
                        Case{"No", 'N', mrNo}, Case{"Yes", 'x', mrCancel}}) {
    ModalResponder r;
    r.Expect("TMessageForm", [&](FormDriver& f) {
      QWidget* focused = f.Control(c.focus).Widget();
      focused->setFocus();
      QTest::keyClick(focused, c.key);
      return mrNone;
    });
    EXPECT_EQ(MessageDlg("選択されているリストを削除しますか？", mtConfirmation, mbYesNo()), c.result)
        << c.focus << " " << c.key;
  }
}

TEST(AccessKeys, ALetterTypedIntoAnEditIsText)
{
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  auto* yes = new TButton(form.get());
  yes->SetParent(form.get());
  yes->SetCaption("はい(&Y)");
  yes->SetTop(40);
  auto* amp = new TButton(form.get());
  amp->SetParent(form.get());
  amp->SetCaption("A&&B");
  amp->SetTop(80);
  int yesClicks = 0, ampClicks = 0;
  yes->OnClick = [&](TObject*) { ++yesClicks; };
  amp->OnClick = [&](TObject*) { ++ampClicks; };
  form->Show();

  QTest::keyClick(edit->Widget(), 'y');
  EXPECT_EQ(edit->Text(), "y");
  EXPECT_EQ(yesClicks, 0);
  // From a button the same letter presses the button it marks; "&&" marks none.
  QTest::keyClick(amp->Widget(), 'y');
  EXPECT_EQ(yesClicks, 1);
  QTest::keyClick(yes->Widget(), 'b');
  EXPECT_EQ(ampClicks, 0);
  // A disabled button is not pressed.
  yes->SetEnabled(false);
  QTest::keyClick(amp->Widget(), 'y');
  EXPECT_EQ(yesClicks, 1);
}

TEST(AccessKeys, MessageTextBreaksAtCarriageReturns)
{
  // The question below the file's name, as the save under an existing name asks it.
  int heights[2] = {};
  std::string shown[2];
  const char* texts[2] = {"C:\\Orva\\a.qvc\r\r同名のファイルが存在します。上書きしますか？",
                          "C:\\Orva\\a.qvc\n\n同名のファイルが存在します。上書きしますか？"};
  for (int i = 0; i < 2; ++i) {
    ModalResponder r;
    r.Expect("TMessageForm", [&](FormDriver& f) {
      heights[i] = f.Control("Message").Height();
      shown[i] = static_cast<QLabel*>(f.Control("Message").Widget())->text().toStdString();
      return mrYes;
    });
    MessageDlg(texts[i], mtConfirmation, mbYesNo());
  }
  EXPECT_EQ(heights[0], heights[1]);
  EXPECT_EQ(shown[0], shown[1]);
  TCanvas canvas;
  GetMessageFont(canvas.Font());
  EXPECT_GE(heights[0], 3 * canvas.TextHeight("A"));
}
