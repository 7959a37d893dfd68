// The choice dialogs answered through the responder: what each returns for OK, Cancel, Escape and
// the close box, and the state the lists are left in.
#include "platform/sys/ShellOpen.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/messages/PlainMessage.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ComCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for the dialog tests. A test queues handlers in a ModalResponder by form class name,
// then calls the dialog function; the handler runs while that form is up and plays the user. If it
// returns mrNone, the outcome is left to what it clicked or pressed; another value such as
// mrCancel ends the dialog with that result. The three items sit at indexes 0 to 2, which is what
// the expected results refer to.
class ChoiceDialogs : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    Application->SetTitle("Orva");
    items.Add("赤");
    items.Add("青");
    items.Add("緑");
    // The hook collects message texts in the fixture instead of showing them. It captures this, so
    // TearDown has to put the previous hook back before the fixture is destroyed.
    previousMessage = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
  }
  void TearDown() override { SetPlainMessageHook(previousMessage); }

  TestRoot root;
  TStringList items;
  std::vector<AnsiString> messages;
  TPlainMessageHook previousMessage;
};

TEST_F(ChoiceDialogs, ComboBoxClampsTheDefaultAndEscapeCancels)
{
  ModalResponder r;
  // Starts at a value that neither a clamped index (0 or 2) nor "nothing selected" (-1) can give,
  // so a handler that never ran would show up.
  int preselected = -2;
  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    preselected = f.Get<TComboBox>("ComboBox").ItemIndex();
    EXPECT_EQ(f.Caption(), "Orva");
    EXPECT_EQ(f.Text("Message"), "色は");
    EXPECT_FALSE(f.Control("btHelp").Visible());
    f.Click("btOK");
    return mrNone;
  });
  // Index 7 is past the end of three items, so it is clamped to the last one, 2. OK without a new
  // choice returns that preselected index.
  EXPECT_EQ(MessageDlgComboBox("色は", &items, 7, "", ""), 2);
  EXPECT_EQ(preselected, 2);

  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    preselected = f.Get<TComboBox>("ComboBox").ItemIndex();
    f.Select("ComboBox", 1);
    f.Click("btOK");
    return mrNone;
  });
  // A negative default is clamped to 0. The handler then picks row 1, so the result proves that
  // the user's choice wins over the default.
  EXPECT_EQ(MessageDlgComboBox("色は", &items, -5, "", ""), 1);
  EXPECT_EQ(preselected, 0);

  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  // Escape gives -1 although row 1 was preselected, so callers can tell a cancel from an index.
  EXPECT_EQ(MessageDlgComboBox("色は", &items, 1, "", ""), -1);
}

TEST_F(ChoiceDialogs, ComboBoxLayoutFollowsTheDialogUnits)
{
  ModalResponder r;
  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    auto& dlg = static_cast<TChoiceDialog&>(f.Form());
    const TDialogUnits& u = dlg.Units();
    const TSize text = DialogTextSize(dlg.Font(), "色は");
    // Three buttons and two gaps are counted even though btHelp is hidden when no help file is
    // given, so hiding it does not shift btOK.
    const int row = 3 * u.buttonWidth + 2 * u.buttonSpacing;
    EXPECT_EQ(dlg.ClientWidth(), std::max(text.cx, row) + 2 * u.hMargin);
    // Three rows are stacked: message, buttons and combo box. The combo row takes one button
    // height, which gives two button heights, two gaps between the rows, and a margin above and
    // below.
    EXPECT_EQ(dlg.ClientHeight(), text.cy + 2 * u.buttonHeight + 2 * u.vSpacing + 2 * u.vMargin);
    EXPECT_EQ(f.Control("btOK").Top(), u.vMargin + text.cy + u.vSpacing);
    EXPECT_EQ(f.Control("btOK").Left(), (dlg.ClientWidth() - row) / 2);
    EXPECT_EQ(f.Control("ComboBox").Top(), u.vMargin + text.cy + u.buttonHeight + 2 * u.vSpacing);
    EXPECT_EQ(f.Control("ComboBox").Width(), 3 * u.buttonWidth);
    EXPECT_EQ(f.Get<TComboBox>("ComboBox").DropDownCount(), 20);
    EXPECT_EQ(dlg.Left(), 30);
    return mrCancel;
  });
  MessageDlgComboBox("色は", &items, 0, "", "", 30, -1);
}

// The text variant shows the same form class but returns what stands in the edit part, which need
// not be one of the items. Blanks around the text are trimmed on OK, and a cancel gives an empty
// string.
TEST_F(ChoiceDialogs, ComboBoxTextIsEmptyUnlessOk)
{
  ModalResponder r;
  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    f.SetText("ComboBox", "  黄色  ");
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(MessageDlgComboBoxText("色は", &items, 0, "", ""), "");
  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    f.SetText("ComboBox", "  黄色  ");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgComboBoxText("色は", &items, 0, "", ""), "黄色");
}

// In this variant the result after a cancel depends on how the text got there: a row picked from
// the list is dropped, typed text is kept. An empty result therefore means no text, and a filled
// one does not prove that OK was pressed.
TEST_F(ChoiceDialogs, ComboBoxEdKeepsTypedTextButDropsAChosenRowOnCancel)
{
  ModalResponder r;
  r.Expect("TMessageDlgComboBoxEd", [&](FormDriver& f) {
    f.Select("ComboBox", 2);
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  EXPECT_EQ(MessageDlgComboBoxEd("色は", &items, 0, "", ""), "");
  r.Expect("TMessageDlgComboBoxEd", [&](FormDriver& f) {
    f.SetText("ComboBox", " 紫 ");
    f.Click("btCancel");
    return mrNone;
  });
  // The typed " 紫 " comes back trimmed even though btCancel closed the dialog.
  EXPECT_EQ(MessageDlgComboBoxEd("色は", &items, 0, "", ""), "紫");
  r.Expect("TMessageDlgComboBoxEd", [&](FormDriver& f) {
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgComboBoxEd("色は", &items, 1, "", ""), "青");
}

TEST_F(ChoiceDialogs, HelpButtonOpensTheFileAtItsAnchor)
{
  WriteHostBytes(root.DriveC() + "/help.htm", "<html></html>");
  std::vector<std::string> opened;
  // The hook records the URL and reports success in place of the real shell call.
  TShellOpenHook previous = SetShellOpenHook([&](const std::string& url) { opened.push_back(url); return true; });
  ModalResponder r;
  r.Expect("TMessageDlgComboBox", [&](FormDriver& f) {
    f.Click("btHelp");
    return mrCancel;
  });
  MessageDlgComboBox("色は", &items, 0, "C:\\help.htm", "色 #1");
  // Restored before the assertions because ASSERT_EQ returns from the test on failure, and the
  // hook refers to the local vector opened, which would then be gone.
  SetShellOpenHook(previous);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].substr(0, 7), "file://");
  // The anchor is percent-encoded as UTF-8: 色 becomes %E8%89%B2, the blank %20, and its own #
  // becomes %23 so that it cannot be taken for the # that separates file and anchor. The digit 1
  // stays as it is.
  EXPECT_NE(opened[0].find("/help.htm#%E8%89%B2%20%231"), std::string::npos) << opened[0];
}

// Control names count from 1 while defaults and results count from 0: default 1 checks CheckBox2,
// and CheckBox3 stands for result 2.
TEST_F(ChoiceDialogs, RadioButtonsReturnDefaultOrDoubleClickedItem)
{
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& f) {
    EXPECT_TRUE(f.Get<TRadioButton>("CheckBox2").Checked());
    // Each row is as high as its button plus 4, and the first starts at 8. The third button
    // therefore has two full rows above it; with a height of 20 its top would be 2 * 24 + 8 = 56.
    EXPECT_EQ(f.Control("CheckBox3").Top(), 2 * (f.Control("CheckBox3").Height() + 4) + 8);
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgRadioButtons("どれ", &items, 1, "", "", ""), 1);

  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& f) {
    // A double click both picks the button and accepts the dialog, so no click on btOK is needed
    // to get 2.
    f.Get<TRadioButton>("CheckBox3").DblClick();
    return mrNone;
  });
  EXPECT_EQ(MessageDlgRadioButtons("どれ", &items, 0, "", "", ""), 2);

  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& f) {
    f.Click("CheckBox1");
    return mrCancel;
  });
  EXPECT_EQ(MessageDlgRadioButtons("どれ", &items, 2, "", "", ""), -1);
  // A null list gives -1 without showing a form. That is why three forms have been seen after four
  // calls.
  EXPECT_EQ(MessageDlgRadioButtons("どれ", nullptr, 0, "", "", ""), -1);
  EXPECT_EQ(r.Seen().size(), 3u);
}

// Checks both sides of the height limit. Forty rows do not fit, so the form takes the whole screen
// height from the top edge and the scroll range exceeds the visible part; three rows fit, and
// nothing is left to scroll.
TEST_F(ChoiceDialogs, FortyRadioButtonsFillTheScreenHeightAndScroll)
{
  TStringList many;
  for (int i = 0; i < 40; ++i)
    many.Add("項目" + std::to_string(i));
  ModalResponder r;
  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& f) {
    EXPECT_EQ(f.Form().Height(), kTestScreenHeight);
    EXPECT_EQ(f.Form().Top(), 0);
    EXPECT_GT(f.Get<TScrollBox>("ScrollBox1").VertScrollBar()->Range(), f.Control("ScrollBox1").ClientHeight());
    return mrCancel;
  });
  MessageDlgRadioButtons("どれ", &many, 0, "", "", "");
  r.Expect("TMessageDlgRadioButtons", [&](FormDriver& f) {
    EXPECT_LE(f.Get<TScrollBox>("ScrollBox1").VertScrollBar()->Range(), f.Control("ScrollBox1").ClientHeight());
    EXPECT_EQ(f.Control("ScrollBox1").Height(), 136);
    return mrCancel;
  });
  MessageDlgRadioButtons("どれ", &items, 0, "", "", "");
}

// A line with nothing after the comma opens a group, and the lines after it with a path become its
// items. An item's value is its line index in the whole list, group lines included, so 動物 in the
// second group has value 4.
TEST_F(ChoiceDialogs, TreeGroupsNeedAnItemBeforeOk)
{
  // Of the paths listed below, just this file is created. The others are missing on purpose, to
  // bring up the image for an absent file.
  WriteHostBytes(root.DriveC() + "/a.wav", "RIFF");
  TStringList lines;
  lines.Add("会話,");
  lines.Add("あいさつ,C:\\a.wav");
  lines.Add("買い物,C:\\none.wav");
  lines.Add("単語,");
  lines.Add("動物,C:\\gone.wav");
  ModalResponder r;
  r.Expect("TMessageDlgTreeNodes", [&](FormDriver& f) -> int {
    auto& tree = f.Get<TTreeView>("TreeView1");
    TTreeNodes* nodes = tree.Items();
    // Leaves by hand because ASSERT_EQ contains a plain return, which does not compile in a lambda
    // returning int. Going on with a wrong count would index nodes that are not there.
    if (nodes->RootCount() != 2) {
      ADD_FAILURE() << "two groups expected, got " << nodes->RootCount();
      return mrCancel;
    }
    TTreeNode* group = nodes->Root(0);
    // Groups carry -1 in place of a line index, which sets them apart from items.
    EXPECT_EQ(ListInt(group->Data()), -1);
    EXPECT_EQ(group->ImageIndex(), 0);
    if (group->Count() != 2) {
      ADD_FAILURE() << "two items expected, got " << group->Count();
      return mrCancel;
    }
    EXPECT_EQ(ListInt(group->Item(0)->Data()), 1);
    EXPECT_EQ(ListInt(group->Item(1)->Data()), 2);
    // A wave file's icon, then the mark for a file that is not there: two more images.
    EXPECT_EQ(group->Item(0)->ImageIndex(), 1);
    EXPECT_EQ(group->Item(1)->ImageIndex(), 2);
    EXPECT_EQ(ListInt(nodes->Root(1)->Item(0)->Data()), 4);
    // Preselected by its value: its group is open and it is selected.
    EXPECT_TRUE(group->Item(1)->Selected());
    EXPECT_TRUE(group->Expanded());
    // Clicking a group selects and opens it and closes the other one. OK is then refused:
    // ModalResult stays mrNone and the dialog remains up until an item is clicked.
    tree.ClickNodeByUser(nodes->Root(1));
    f.Click("btOK");
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    EXPECT_TRUE(nodes->Root(1)->Expanded());
    EXPECT_FALSE(group->Expanded());
    tree.ClickNodeByUser(nodes->Root(1)->Item(0));
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgTreeNodes("どれ", &lines, 2, "", "", ""), 4);

  r.Expect("TMessageDlgTreeNodes", [&](FormDriver& f) {
    f.Click("btOK");
    return mrNone;
  });
  // No line has the value 99, so nothing is preselected and the result is 0, which differs from
  // the -1 of a cancel.
  EXPECT_EQ(MessageDlgTreeNodes("どれ", &lines, 99, "", "", ""), 0);
  r.ExpectResult("TMessageDlgTreeNodes", mrCancel);
  EXPECT_EQ(MessageDlgTreeNodes("どれ", &lines, 1, "", "", ""), -1);
  EXPECT_EQ(MessageDlgTreeNodes("どれ", nullptr, 1, "", "", ""), -1);
}

TEST_F(ChoiceDialogs, CheckBoxesWriteTheirStatesWhateverCloses)
{
  // The objects carry the check states in and out. A non-zero value such as 7 counts as checked on
  // entry, but just 0 or 1 is written back, so the 7 is not preserved.
  items.SetObjects(1, IntItem(7));
  ModalResponder r;
  r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
    EXPECT_TRUE(f.Get<TCheckBox>("CheckBox2").Checked());
    EXPECT_FALSE(f.Get<TCheckBox>("CheckBox1").Checked());
    EXPECT_TRUE(f.Control("btAllSel").Visible());
    EXPECT_EQ(f.Form().FormStyle(), fsStayOnTop);
    f.SetChecked("CheckBox3", true);
    f.SetChecked("CheckBox2", false);
    return mrCancel;
  });
  // The result is the modal result, not an index. The states were stored despite mrCancel, so a
  // caller that wants to undo has to keep its own copy.
  EXPECT_EQ(MessageDlgCheckBoxes("どれ", &items, "", ""), mrCancel);
  EXPECT_EQ(ListInt(items.Objects(0)), 0);
  EXPECT_EQ(ListInt(items.Objects(1)), 0);
  EXPECT_EQ(ListInt(items.Objects(2)), 1);

  r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
    f.Click("btAllSel");
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgCheckBoxes("どれ", &items, "", ""), mrOk);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(ListInt(items.Objects(i)), 1);
  r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
    f.Click("btAllClear");
    f.Click("btOK");
    return mrNone;
  });
  MessageDlgCheckBoxes("どれ", &items, "", "");
  EXPECT_EQ(ListInt(items.Objects(2)), 0);
}

// Selecting or clearing all makes no sense for a single box, so both buttons are hidden. The
// scroll box shrinks to one button height plus 4 and loses its border.
TEST_F(ChoiceDialogs, OneCheckBoxHidesAllAndClear)
{
  TStringList one;
  one.Add("だけ");
  ModalResponder r;
  r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
    EXPECT_FALSE(f.Control("btAllSel").Visible());
    EXPECT_FALSE(f.Control("btAllClear").Visible());
    auto& dlg = static_cast<TChoiceDialog&>(f.Form());
    EXPECT_EQ(f.Control("ScrollBox1").Height(), dlg.Units().buttonHeight + 4);
    EXPECT_EQ(f.Get<TScrollBox>("ScrollBox1").BorderStyle(), bsNone);
    return mrOk;
  });
  EXPECT_EQ(MessageDlgCheckBoxes("どれ", &one, "", ""), mrOk);
}

// Here the objects hold colours, and the check mark follows from them: clDefault means unchecked,
// another colour means checked. Picking a colour from a box's menu changes both together.
TEST_F(ChoiceDialogs, ColouredBoxesTakeTheMenuColourAndThePlainColourUnchecks)
{
  items.SetObjects(0, IntItem(static_cast<int>(clRed)));
  items.SetObjects(1, IntItem(static_cast<int>(clDefault)));
  items.SetObjects(2, IntItem(static_cast<int>(clBlue)));
  ModalResponder r;
  // Popup answers are used up in the order they were queued, one for each speed button clicked
  // below. They have to be queued before the dialog call, since the menus open while it is
  // running.
  r.ExpectPopup([](TPopupMenu& menu) -> TMenuItem* {
    // Adding up the parts gives the positions used below: the 17 entries take 0 to 16, one entry
    // takes 17, the next two start at 18, one more is at 20, and the last two start at 21.
    EXPECT_EQ(menu.Items()->Count(), 17 + 1 + 2 + 1 + 2);
    EXPECT_EQ(menu.Items()->Items(0)->Caption(), "━━━━━");
    EXPECT_EQ(menu.Items()->Items(21)->Caption(), "その他の色");
    return menu.Items()->Items(18);  // the plain colour
  });
  r.ExpectPopupItem("miColour2");  // blue
  r.ExpectPopupItem("miOther");    // the colour dialog's choice
  r.Expect("TMessageDlgColorizeCheckBoxes", [&](FormDriver& f) {
    EXPECT_TRUE(f.Get<TCheckBox>("CheckBox1").Checked());
    EXPECT_FALSE(f.Get<TCheckBox>("CheckBox2").Checked());
    EXPECT_NE(f.Form().FormStyle(), fsStayOnTop);
    f.Click("SpeedButton1");
    EXPECT_FALSE(f.Get<TCheckBox>("CheckBox1").Checked());
    f.Click("SpeedButton2");
    EXPECT_TRUE(f.Get<TCheckBox>("CheckBox2").Checked());
    f.Click("SpeedButton3");
    f.Click("btOK");
    return mrNone;
  });
  // Shown from within the dialog above, when its third button's menu picks "その他の色".
  r.Expect("TColorDialogForm", [](FormDriver& f) {
    f.Click("Color8");  // red
    f.Click("OK");
    return mrNone;
  });
  EXPECT_EQ(MessageDlgColorizeCheckBoxes("色", &items, "", "", clBlack, clWhite), mrOk);
  // The first item went from red to the plain colour, the second from plain to blue, and the third
  // from blue to the red chosen in the colour dialog.
  EXPECT_EQ(static_cast<TColor>(ListInt(items.Objects(0))), clDefault);
  EXPECT_EQ(static_cast<TColor>(ListInt(items.Objects(1))), clBlue);
  EXPECT_EQ(static_cast<TColor>(ListInt(items.Objects(2))), clRed);
}

// The first flag masks the display. The ">" in front of the input is a prompt and not part of the
// returned string.
TEST_F(ChoiceDialogs, NumberPadMasksRefusesKeysAndClears)
{
  ModalResponder r;
  r.Expect("TMessageNumberForm", [&](FormDriver& f) {
    f.Click("SpeedButton1");
    f.Click("SpeedButton2");
    f.Click("SpeedButton3");
    EXPECT_EQ(f.Text("Input"), ">***");
    // Typed keys are refused with a message and add no digit, so the result below is "123" without
    // a 5.
    SendKeyPress(&f.Form(), '5');
    f.Click("btOK");
    return mrNone;
  });
  EXPECT_EQ(MessageNumberDlg("番号", true, false), "123");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "キー入力は受け付けていません");

  r.Expect("TMessageNumberForm", [&](FormDriver& f) {
    f.Click("SpeedButton9");
    EXPECT_EQ(f.Text("Input"), ">9");
    f.Click("btClear");
    f.Click("SpeedButton0");
    f.Click("SpeedButton7");
    return mrNone;  // the close box
  });
  // The 9 was removed by btClear. The close box returns the digits entered so far, unlike
  // btCancel, and as text, so the leading zero survives.
  EXPECT_EQ(MessageNumberDlg("番号", false, true), "07");
  r.Expect("TMessageNumberForm", [&](FormDriver& f) {
    f.Click("SpeedButton4");
    f.Click("btCancel");
    return mrNone;
  });
  EXPECT_EQ(MessageNumberDlg("番号", false, false), "");
}

TEST_F(ChoiceDialogs, ShuffledPadKeepsEveryDigitOnce)
{
  ModalResponder r;
  r.Expect("TMessageNumberForm", [&](FormDriver& f) {
    std::vector<int> lefts;
    for (char d = '0'; d <= '9'; ++d) {
      // SpeedButton plus a digit always bears that digit as its caption. Shuffling therefore moves
      // the buttons about and leaves names and captions matched, so the other tests can click by
      // name.
      TControl& b = f.Control(AnsiString("SpeedButton") + d);
      EXPECT_EQ(b.Caption(), AnsiString(1, d));
      EXPECT_EQ(b.Width(), b.Height());
      lefts.push_back(b.Left());
    }
    // The order on screen is random, so the positions are sorted first. Equal steps of one width
    // plus 2 then show that the ten buttons fill one row without overlap or gap.
    std::sort(lefts.begin(), lefts.end());
    for (std::size_t i = 1; i < lefts.size(); ++i)
      EXPECT_EQ(lefts[i] - lefts[i - 1], f.Control("SpeedButton0").Width() + 2);
    return mrCancel;
  });
  MessageNumberDlg("番号", false, true);
}

}  // namespace
