// The system's message boxes, answered by the modal responder.
#include "platform/sys/ShellOpen.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/ui/Clipbrd.h"
#include "platform/text/Cp932.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A test queues its answers on a ModalResponder before the call that shows a box, since the call
// returns only when the box has been answered. A handler runs while the box is open; when it
// returns mrNone, the result is what its clicks and keys brought about, or the close box's if they
// closed nothing.
class MyMessages : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    // Button widths stay cached for the whole run, so widths measured by an earlier test would
    // otherwise carry over into this one.
    ResetButtonWidthCache();
    Application->SetTitle("プレーヤー・オルバ");
  }

  // The units of the message font, measured as the boxes measure them.
  static TMessageUnits Units(int fontSize = 0)
  {
    TCanvas c;
    GetMessageFont(c.Font());
    if (fontSize)
      c.Font()->SetSize(fontSize);
    return MessageUnits(&c);
  }

  // Time moves only when a test advances this clock, so the timer box is tested to the millisecond
  // without waiting.
  TVirtualClock clock;
};

// Bit n of the set stands for button kind n, numbered as in the first test: Yes 1, No 2, OK 4,
// Cancel 8, Abort 16, Retry 32, Ignore 64, Help 1024, Copy 2048. So 3 is Yes and No, 12 is OK and
// Cancel, 1028 is OK and Help, and 2052 is OK and Copy. The cast keeps only the low 16 bits.
TMsgDlgButtons Set(unsigned bits) { return TMsgDlgButtons(static_cast<std::uint16_t>(bits)); }

TEST_F(MyMessages, EveryKindHasItsNameCaptionAndResult)
{
  // Help and Copy have the result 2, mrCancel, because the box they leave open is then closed
  // without an answer.
  struct Case {
    int kind;
    const char* name;
    const char* caption;
    int result;
  } cases[] = {
    {0, "Yes", "はい(&Y)", 6},      {1, "No", "いいえ(&N)", 7},         {2, "OK", "OK", 1},
    {3, "Cancel", "キャンセル", 2}, {4, "Abort", "中止(&A)", 3},        {5, "Retry", "再試行(&R)", 4},
    {6, "Ignore", "無視(&I)", 5},   {7, "All", "すべて(&A)", 8},        {8, "NoToAll", "すべていいえ(&O)", 9},
    {9, "YesToAll", "すべてはい(&A)", 10}, {10, "Help", "ヘルプ(&H)", 2}, {11, "Copy", "コピー(&C)", 2},
  };
  for (const Case& c : cases) {
    ModalResponder r;
    AnsiString caption;
    r.Expect("TMyMessageForm", [&](FormDriver& f) {
      caption = f.Text(c.name);
      f.Click(c.name);
      return mrNone;  // Help and Copy leave the box open: it then goes by its close box
    });
    EXPECT_EQ(MyMessageDlg("質問", mtConfirmation, Set(1u << c.kind)), c.result) << c.name;
    EXPECT_EQ(caption, c.caption) << c.name;
  }
}

TEST_F(MyMessages, TitleMessageAndStayOnTop)
{
  ModalResponder r;
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "エラー");
    EXPECT_EQ(f.Text("Message"), "ファイルがありません");
    EXPECT_EQ(f.Form().FormStyle(), fsStayOnTop);
    EXPECT_EQ(f.Form().BorderStyle(), bsDialog);
    EXPECT_TRUE(f.Has("Image"));
    return mrNone;
  });
  r.ExpectClick("TMyMessageForm", "OK");
  // Set 2052 offers OK and Copy and the handler presses neither, so the close box gives mrCancel
  // although there is no Cancel button.
  EXPECT_EQ(MyMessageDlg("ファイルがありません", mtError, Set(2052)), mrCancel);
  EXPECT_EQ(MyMessageDlg("x", mtCustom, Set(4)), mrOk);
  ASSERT_EQ(r.Seen().size(), 2u);
  EXPECT_EQ(r.Seen()[1].caption, "プレーヤー・オルバ");
}

TEST_F(MyMessages, DefaultAndCancelButtons)
{
  // Escape takes Cancel (set 12), else No (set 3), else OK (set 20). Enter takes OK (set 12), Yes
  // (set 3) or Retry (set 48). Where no button fits, as for Enter in set 80, the box stays open
  // and its close box gives mrCancel.
  struct Case {
    unsigned set;
    WORD key;
    int result;
  } cases[] = {
    {3, VK_RETURN, mrYes},       // Yes is the default without OK
    {3, VK_ESCAPE, mrNo},        // No cancels without Cancel
    {4 | 16, VK_ESCAPE, mrOk},   // OK cancels without Cancel and No
    {16 | 32, VK_RETURN, mrRetry},
    {16 | 64, VK_RETURN, mrCancel},  // Retry is not there: no default button, Enter does nothing
    {12, VK_RETURN, mrOk},
    {12, VK_ESCAPE, mrCancel},
  };
  for (const Case& c : cases) {
    ModalResponder r;
    r.Expect("TMyMessageForm", [&](FormDriver& f) {
      f.Key(c.key);
      return mrNone;
    });
    EXPECT_EQ(MyMessageDlg("?", mtConfirmation, Set(c.set)), c.result) << c.set << " " << c.key;
  }
}

TEST_F(MyMessages, LayoutFromTheFontUnits)
{
  const TMessageUnits u = Units();
  ModalResponder r;
  TRect ok, help, label;
  int cw = 0, ch = 0;
  r.Expect("TMessageHttpForm", [&](FormDriver& f) {
    ok = f.Control("OK").BoundsRect();
    help = f.Control("Help").BoundsRect();
    label = f.Control("Message").BoundsRect();
    EXPECT_EQ(f.Control("Image").BoundsRect(), Bounds(u.HorzMargin, u.VertMargin, 32, 32));
    cw = f.Form().ClientWidth();
    ch = f.Form().ClientHeight();
    return mrOk;
  });
  EXPECT_EQ(MessageHttpDlg("短い", mtInformation, Set(1028), "C:\\help.htm", "umDictation"), mrOk);
  // A one-line text is lower than the icon: the text block is 32 pixels high.
  EXPECT_LT(label.Height(), 32);
  EXPECT_EQ(label.Left, u.HorzMargin + 32 + u.HorzSpacing);
  EXPECT_EQ(label.Top, u.VertMargin);
  EXPECT_EQ(ok.Top, u.VertMargin + 32 + u.VertSpacing);
  EXPECT_EQ(ch, u.VertMargin + 32 + u.VertSpacing + u.ButtonHeight + u.VertMargin);
  EXPECT_EQ(ok.Height(), u.ButtonHeight);
  // ButtonWidth is only a lower bound, so the sums below use the width OK really has and take Help
  // to be as wide.
  EXPECT_GE(ok.Width(), u.ButtonWidth);
  EXPECT_EQ(help.Left, ok.Right + u.ButtonSpacing);
  // The row is centred in the client width, which the wider of text and row decides.
  const int row = 2 * ok.Width() + u.ButtonSpacing;
  const int iconTextWidth = label.Right - u.HorzMargin;  // icon, spacing and text
  // For example, with icon and text 150 wide, a row of 180 and margins of 10, the client width is
  // 200 and OK starts at (200 - 180) / 2 = 10.
  EXPECT_EQ(cw, std::max(iconTextWidth, row) + 2 * u.HorzMargin);
  EXPECT_EQ(ok.Left, (cw - row) / 2);
}

TEST_F(MyMessages, LongTextWrapsAtHalfTheScreen)
{
  AnsiString words;
  for (int i = 0; i < 60; ++i)
    words += "word ";
  ModalResponder r;
  TRect label;
  r.Expect("TMyMessageForm", [&](FormDriver& f) {
    label = f.Control("Message").BoundsRect();
    return mrOk;
  });
  MyMessageDlg(words, mtCustom, Set(4));
  EXPECT_LE(label.Width(), kTestScreenWidth / 2);
  EXPECT_GT(label.Height(), Units().cy);  // more than one line
}

TEST_F(MyMessages, LongNamesWrapAndTheBoxStaysOnTheScreen)
{
  // 200 characters without a blank: a learner's name, a Japanese one (ソ and 表 end in the byte
  // 0x5C), each in the centred box and in one placed near the screen's bottom right corner.
  AnsiString latin, japanese;
  for (int i = 0; i < 20; ++i)
    latin += "Yamadataro";
  for (int i = 0; i < 25; ++i)
    japanese += "ソ表示山田太郎花子";
  // Nine two-byte characters times 25 are 450 bytes; cutting at 400 leaves exactly 200 characters.
  // The length must stay even, or the last character would be split.
  japanese.resize(400);
  const TRect area = Screen->WorkAreaRect();
  for (const AnsiString& name : {latin, japanese}) {
    // -1 asks for centring; the other value starts the box 50 pixels from the right edge, so it
    // has to be moved left to fit.
    for (int left : {-1, kTestScreenWidth - 50}) {
      const AnsiString msg = "「" + name + "」を削除しますか？";
      ModalResponder r;
      r.Expect("TMyMessageForm", [&](FormDriver& f) {
        const TRect box = f.Form().BoundsRect();
        EXPECT_GE(box.Left, area.Left);
        EXPECT_GE(box.Top, area.Top);
        EXPECT_LE(box.Right, area.Right);
        EXPECT_LE(box.Bottom, area.Bottom);
        const TControl& label = f.Control("Message");
        EXPECT_LE(label.Width(), kTestScreenWidth / 2);
        EXPECT_LE(label.Left() + label.Width(), f.Form().ClientWidth());
        EXPECT_GE(label.Height(), 3 * Units().cy);
        EXPECT_LE(label.Top() + label.Height(), f.Control("Yes").Top());
        EXPECT_EQ(dynamic_cast<const TLabel&>(label).Caption(), msg);
        // The lines drawn: every one within the label, together the whole message, no
        // character split.
        const auto* shown = qobject_cast<const QLabel*>(label.Widget());
        // ASSERT_TRUE cannot be used here, as it returns void and this lambda returns a result;
        // the check is therefore followed by a return of its own.
        EXPECT_TRUE(shown);
        if (!shown)
          return mrNo;
        const QStringList lines = shown->text().split(QLatin1Char('\n'));
        EXPECT_GE(lines.size(), 3);
        const QFontMetrics fm(shown->font());
        for (const QString& line : lines)
          EXPECT_LE(fm.horizontalAdvance(line), label.Width()) << ToUtf8(FromQString(line));
        // Joining the lines with nothing between them must restore the message: a break adds a
        // line feed and neither drops nor repeats a character.
        EXPECT_EQ(FromQString(lines.join(QString())), msg);
        return mrNo;
      });
      EXPECT_EQ(MyMessageDlg(msg, mtConfirmation, Set(3), left, left == -1 ? -1 : kTestScreenHeight - 50), mrNo);
    }
  }
}

TEST_F(MyMessages, TextTallerThanTheScreenIsCutAboveTheButtons)
{
  AnsiString lines;
  for (int i = 0; i < 200; ++i)
    lines += "C:\\Orva\\titles\\ソフト表示\\" + std::to_string(i) + ".qvc\r\n";
  ModalResponder r;
  r.Expect("TMyMessageForm", [&](FormDriver& f) {
    const TRect box = f.Form().BoundsRect();
    const TRect area = Screen->WorkAreaRect();
    EXPECT_GE(box.Top, area.Top);
    EXPECT_LE(box.Bottom, area.Bottom);
    const TControl& label = f.Control("Message");
    const TControl& ok = f.Control("OK");
    // The label is cut, not the button row: OK stays below the text and inside the client area, so
    // the box can still be answered.
    EXPECT_LE(label.Top() + label.Height(), ok.Top());
    EXPECT_LE(ok.Top() + ok.Height(), f.Form().ClientHeight());
    // Copy takes the message itself, not the lines that fit, so the clipboard is compared with all
    // 200 lines afterwards.
    f.Click("Copy");
    return mrOk;
  });
  EXPECT_EQ(MyMessageDlg(lines, mtError, Set(2052)), mrOk);
  EXPECT_EQ(Clipboard()->AsText(), lines);
}

TEST_F(MyMessages, ButtonWidthsAreMeasuredOnceForTheRun)
{
  TCanvas c;
  GetMessageFont(c.Font());
  const int first = CachedButtonWidth(mbNoToAll, &c);
  TRect r(0, 0, 0, 0);
  // DT_CALCRECT only measures into r and draws nothing; -1 takes the text up to its terminating
  // zero. The button is 8 pixels wider than that.
  DrawText(&c, "すべていいえ(&O)", -1, &r, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(first, r.Width() + 8);
  // A larger font later does not change what was measured.
  c.Font()->SetSize(30);
  // At size 30 the caption would measure wider; the same number shows that the canvas no longer
  // matters once the width is known.
  EXPECT_EQ(CachedButtonWidth(mbNoToAll, &c), first);
}

TEST_F(MyMessages, EmptySetCloseBoxAnswersCancel)
{
  ModalResponder r;
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ(f.Form().ControlCount(), 2);  // icon and text only
    f.Form().Close();
    return mrNone;
  });
  EXPECT_EQ(MyMessageDlg("…", mtWarning, Set(0)), mrCancel);
}

TEST_F(MyMessages, CopyPutsTheMessageOnTheClipboard)
{
  Clipboard()->SetAsText("");
  ModalResponder r;
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ(f.Control("Copy").Hint(), "この窓のメッセージをコピーする");
    EXPECT_TRUE(f.Control("Copy").ShowHint());
    f.Click("Copy");
    EXPECT_TRUE(f.Form().Visible());
    f.Click("OK");
    return mrNone;
  });
  EXPECT_EQ(MyMessageDlg("保存できません\r\n【 a.qvc 】", mtError, Set(2052)), mrOk);
  EXPECT_EQ(Clipboard()->AsText(), "保存できません\r\n【 a.qvc 】");
}

TEST_F(MyMessages, TimerBoxClosesItselfAfterTheInterval)
{
  ModalResponder r;
  r.Expect("TMyTimerMessageForm", [this](FormDriver& f) {
    // One millisecond before the interval ends the result is still open, and OK can answer with
    // mrOk.
    clock.Advance(2999);
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    f.Click("OK");
    return mrNone;
  });
  r.Expect("TMyTimerMessageForm", [this](FormDriver& f) {
    EXPECT_NE(f.Form().FormStyle(), fsStayOnTop);
    clock.Advance(3000);
    return mrNone;
  });
  EXPECT_EQ(MyTimerMessageDlg("保存しました", mtInformation, Set(4), 3000), mrOk);
  EXPECT_EQ(MyTimerMessageDlg("保存しました", mtInformation, Set(4), 3000), mrCancel);
  // The timer went with the box: nothing is left to fire.
  clock.Advance(10000);
}

TEST_F(MyMessages, BigBoxAnswersYesOrNo)
{
  // The set passed is 12, OK and Cancel, yet the answers are mrYes and mrNo, so a caller must not
  // test for mrOk. Escape counts as btCancel and Enter as btOK.
  struct Case {
    const char* action;
    int result;
  } cases[] = {{"btOK", mrYes}, {"btCancel", mrNo}, {"escape", mrNo}, {"enter", mrYes}};
  for (const Case& c : cases) {
    ModalResponder r;
    r.Expect("TMyBigMessageForm", [&](FormDriver& f) {
      EXPECT_EQ(f.Text("btOK"), "OK");
      EXPECT_EQ(f.Text("btCancel"), "Cancel");
      EXPECT_EQ(f.Control("btOK").Font()->Size(), 24);
      EXPECT_EQ(f.Caption(), "プレーヤー・オルバ");
      EXPECT_FALSE(f.Has("Image"));
      // A top of 8 is used as given, while a left of -1 centres the box; the two are handled
      // separately.
      EXPECT_EQ(f.Form().Top(), 8);
      EXPECT_EQ(f.Form().Left(), (kTestScreenWidth - f.Form().Width()) / 2);
      const std::string a = c.action;
      if (a == "escape")
        f.Key(VK_ESCAPE);
      else if (a == "enter")
        f.Key(VK_RETURN);
      else
        f.Click(c.action);
      return mrNone;
    });
    EXPECT_EQ(MyBigMessageDlg("正解です", mtInformation, Set(12), -1, 8, 24), c.result) << c.action;
  }
}

TEST_F(MyMessages, BigBoxMayUseTheScreenWidthMinus102)
{
  AnsiString words;
  for (int i = 0; i < 200; ++i)
    words += "word ";
  ModalResponder r;
  r.Expect("TMyBigMessageForm", [](FormDriver& f) {
    const TRect label = f.Control("Message").BoundsRect();
    // The lower bound matters as much as the upper one: 1000 characters at size 36 must go past
    // the half screen that limits MyMessageDlg.
    EXPECT_GT(label.Width(), kTestScreenWidth / 2);
    EXPECT_LE(label.Width(), kTestScreenWidth - 102);
    EXPECT_LE(f.Form().ClientWidth(), kTestScreenWidth);
    return mrNo;
  });
  EXPECT_EQ(MyBigMessageDlg(words, mtCustom, Set(3), -1, -1, 36), mrNo);
}

TEST_F(MyMessages, ExBoxNumbersItsButtons)
{
  TStringList captions;
  captions.Add("上書き");
  captions.Add("名前を変えて保存する");
  captions.Add("やめる");
  const TMessageUnits u = Units();
  // Buttons are named from 0 but answered from 1: clicking MyMessageDlgEx2 returns 3.
  for (int pick = 0; pick < 3; ++pick) {
    ModalResponder r;
    r.Expect("TForm", [&](FormDriver& f) {
      EXPECT_EQ(f.Caption(), "保存");
      const TControl& first = f.Control("MyMessageDlgEx0");
      const TControl& second = f.Control("MyMessageDlgEx1");
      const TControl& label = f.Control("Message");
      EXPECT_EQ(label.Left(), u.Horz(8));
      EXPECT_EQ(label.Top(), u.Vert(8));
      EXPECT_EQ(first.Left(), label.Left());
      EXPECT_EQ(first.Top(), label.Top() + label.Height() + u.Vert(8));
      EXPECT_EQ(first.Width(), u.Horz(50));                  // 6 bytes: 30 units are less than 50
      // The caption has 10 two-byte characters. Five units are converted first and then multiplied
      // by 20, which may round differently from converting 100 units at once.
      EXPECT_EQ(second.Width(), u.Horz(5) * 20);             // 20 bytes
      EXPECT_EQ(second.Left(), first.Left() + first.Width() + u.Vert(8));
      EXPECT_TRUE(dynamic_cast<const TButton&>(first).Default());
      f.Click("MyMessageDlgEx" + std::to_string(pick));
      return mrNone;
    });
    EXPECT_EQ(MyMessageDlgEx("保存", "同じ名前のファイルがあります", &captions), pick + 1);
  }
  ModalResponder r;
  r.Expect("TForm", [](FormDriver& f) {
    f.Form().Close();
    return mrNone;
  });
  // Closing the box gives 2, the same number as the second button, so a caller cannot tell the two
  // apart.
  EXPECT_EQ(MyMessageDlgEx("保存", "?", &captions), 2);
}

TEST_F(MyMessages, HelpOpensThePageAtTheAnchorAndStaysOpen)
{
  TestRoot root;
  // The test root's host folder stands for drive C, so the program finds this file as
  // C:\help\Play.htm.
  WriteHostBytes(root.DriveC() + "/help/Play.htm", "<html><title>Help</title></html>");
  std::string opened;
  TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) { opened = url; return true; });
  ModalResponder r;
  r.Expect("TMessageHttpForm", [](FormDriver& f) {
    f.Click("Help");
    EXPECT_TRUE(f.Form().Visible());
    f.Click("OK");
    return mrNone;
  });
  EXPECT_EQ(MessageHttpDlg("使い方", mtInformation, Set(1028), "C:\\help\\Play.htm", "umDictation"), mrOk);
  EXPECT_EQ(opened, "file://" + root.DriveC() + "/help/Play.htm#umDictation");
  // The hook refers to the local variable opened and must be gone before that goes out of scope.
  SetShellOpenHook(previous);
}

TEST_F(MyMessages, MissingHelpPageIsReported)
{
  TestRoot root;
  std::string opened;
  TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) { opened = url; return true; });
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  OpenHtmlFile("C:\\help\\none.htm", "", nullptr);
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "ファイルがありません C:\\help\\none.htm");
  EXPECT_EQ(opened, "");
  SetShellOpenHook(previous);
}

TEST_F(MyMessages, PagesOpenByWhatTheyAreAndFailuresAreReported)
{
  TestRoot root;
  // The head of a 64-bit executable: what the file is shows in its first bytes.
  std::string elf("\x7f" "ELF\x02\x01\x01", 7);
  // The literal above is split because in \x7fE the E would be read as a further hex digit. Here
  // the lengths are given since a plain C string would end at the first zero byte. Together 7 + 9
  // + 4 + 44 = 64 bytes, the size of a 64-bit ELF header.
  elf += std::string(9, '\0') + std::string("\x02\x00\x3e\x00", 4) + std::string(44, '\0');
  struct Case {
    const char* name;
    std::string content;
    bool opens;
  };
  // All four names end in .htm, so only the content can decide which one opens.
  const Case cases[] = {
      {"page.htm", "<html><title>Help</title></html>", true},
      {"script.htm", "#!/bin/sh\necho\n", false},
      {"entry.htm", "[Desktop Entry]\nType=Application\nExec=xterm\n", false},
      {"program.htm", elf, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string host = root.DriveC() + "/help/" + c.name;
    WriteHostBytes(host, c.content);
    // Discs without Rock Ridge and NTFS mounts mark every file executable.
    ::chmod(host.c_str(), 0755);
    std::string opened;
    TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) {
      opened = url;
      return true;
    });
    ModalResponder r;
    if (!c.opens)
      r.ExpectClick("TMessageForm", "OK");
    OpenHtmlFile(AnsiString("C:\\help\\") + c.name, "umDictation", nullptr);
    SetShellOpenHook(previous);
    if (c.opens) {
      EXPECT_EQ(opened, "file://" + host + "#umDictation");
      EXPECT_TRUE(r.Seen().empty());
    } else {
      EXPECT_EQ(opened, "");
      ASSERT_EQ(r.Seen().size(), 1u);
      EXPECT_EQ(r.Seen()[0].message,
                AnsiString("このファイルが開けません\r\n\r\nC:\\help\\") + c.name);
    }
  }
  // A page that no viewer of the desktop takes is reported the same way.
  TShellOpenHook previous = SetShellOpenHook([](const std::string&) { return false; });
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  // page.htm is still on the drive from the first round, so this time the refusal comes from the
  // hook's false and not from the content.
  OpenHtmlFile("C:\\help\\page.htm", "", nullptr);
  SetShellOpenHook(previous);
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "このファイルが開けません\r\n\r\nC:\\help\\page.htm");
}

TEST_F(MyMessages, PlainMessagesUseTheMessageBoxOnceThereAreWindows)
{
  // Without a hook the message goes to the system's box instead of to whatever was set before.
  TPlainMessageHook previous = SetPlainMessageHook(nullptr);
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  ShowPlainMessage("ファイルが壊れています");
  ASSERT_EQ(r.Seen().size(), 1u);
  EXPECT_EQ(r.Seen()[0].message, "ファイルが壊れています");
  EXPECT_EQ(r.Seen()[0].caption, "プレーヤー・オルバ");
  SetPlainMessageHook(previous);
}

}  // namespace
