// The monitor's reading aids: trapping and its options, the sound-off switch, the speakers'
// colours and mute, cover-up and pull-up over a page, the reading speed and the text styles.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageFieldList.h"
#include "foundation/system/MySysUtilsLists.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for tests that drive a real monitor against a fake main window and a title filled phrase
// by phrase. A test adds phrases, sets the fake's mode or switches, calls the monitor, then reads
// the result back from the main editor's colours, the buttons or the fake's recorded calls. The
// monitor reads its mode and selected row from the fake, so these are set before the call that
// depends on them.
class Reading : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock{0};
  TPlayPackage package;
  TFakeMainWindow main;
  // Owned by the fixture. TearDown deletes it before the members above are destroyed, so the main
  // window and title it points to are still alive while it closes.
  TdlgMonitor* mon = nullptr;

  void SetUp() override
  {
    main.Package = &package;
    // Mode 1 is listening, where trapping, cover-up and pull-up can be switched. Tests that need
    // them refused change to mode 6.
    main.UsingModeValue = 1;
    mon = new TdlgMonitor(nullptr);
    mon->MainWindow = &main;
  }
  void TearDown() override { delete mon; }

  // Times are milliseconds on track 1. Phrases added with the same text form one page, and the
  // tags carry the phrase's place in that text.
  void Add(const AnsiString& text, const AnsiString& tags, int start = 0, int end = 0)
  {
    package.Cards.Add(text, "", tags, "", MakePos(1, start), MakePos(1, end), mtfTrackMilliseconds,
                      0, "", 0);
  }
  // The colour of one byte of the main text.
  TColor ColourAt(int pos)
  {
    // The colour can only be read through a selection, so this moves the caret to pos and drops
    // whatever was selected. A test that needs a selection has to make it again afterwards.
    TNewEdit* e = mon->MainEdit;
    e->SetSelStart(pos);
    e->SetSelLength(1);
    const TColor c = e->SelAttributes()->Color();
    e->SetSelLength(0);
    return c;
  }
  // The colours of a stretch of the main text, one a byte.
  std::vector<TColor> Colours(int from, int to)
  {
    // Both ends count: Colours(12, 17) gives six values.
    std::vector<TColor> v;
    for (int i = from; i <= to; ++i)
      v.push_back(ColourAt(i));
    return v;
  }
  // The font and background may hold system colour constants. ColorToRGB turns them into plain
  // values that can be compared with what ColourAt returns.
  TColor Text() { return ColorToRGB(mon->MainEdit->Font()->Color()); }
  TColor Back() { return ColorToRGB(mon->MainEdit->Color()); }
  // Shows phrase i of the title as the play list hands it over.
  void ShowPhrase(int i)
  {
    // The row and the tags go in before the text, so that they already describe this phrase when
    // the text is rendered.
    main.PhraseRow = i;
    const TPlayCardItem c = package.Cards.Item(i);
    mon->SetItemData(c.DataText);
    mon->ShowMainText(c.MainText);
  }
};

// Single-byte characters, so byte offsets and character counts agree: the digits are bytes 0 to 9
// and the letter a is byte 10.
const AnsiString kText = "0123456789abcdefghij";

// SST=10 with TRD=3,4 traps four bytes from 10 + 3, which is 13 to 16. The six expected values add
// one neighbour on either side, so a range that is off by one shows up. With nine letters asked
// for, 13 to 15 stay visible and 16 is still coloured. The pair -1,4 would reach bytes 9 to 12,
// and byte 12 staying plain shows that it was dropped.
TEST_F(Reading, TrappedRangesTakeTheirColourAfterTheLettersLeftVisible)
{
  const TColor lime = clLime;
  // Stand for colours in the table; negative, so they cannot be mistaken for a plain RGB value.
  // The text and background colours are known only from the live monitor, so the loop below
  // translates the marks after painting.
  enum { Fore = -2, Bg = -3, Lime = -4, Red = -5, Yellow = -6 };
  struct Case {
    const char* name;
    const char* tags;
    int letters;
    bool reverse, highlight, hide;
    int usingMode, style;
    std::vector<int> expected;  // bytes 12 to 17
  } cases[] = {
      {"one letter shown",
       "SST=10,\"TRD=3,4\",TRC=65280",
       1,
       false,
       false,
       false,
       1,
       0,
       {Fore, Fore, Lime, Lime, Lime, Fore}},
      {"all hidden",
       "SST=10,\"TRD=3,4\",TRC=65280",
       0,
       false,
       false,
       false,
       1,
       0,
       {Fore, Lime, Lime, Lime, Lime, Fore}},
      {"more letters than the word keeps its last",
       "SST=10,\"TRD=3,4\",TRC=65280",
       9,
       false,
       false,
       false,
       1,
       0,
       {Fore, Fore, Fore, Fore, Lime, Fore}},
      {"colour -1 is the background",
       "SST=10,\"TRD=3,4\",TRC=-1",
       0,
       false,
       false,
       false,
       1,
       0,
       {Fore, Bg, Bg, Bg, Bg, Fore}},
      {"missing colour is the background",
       "SST=10,\"TRD=3,4\"",
       0,
       false,
       false,
       false,
       1,
       0,
       {Fore, Bg, Bg, Bg, Bg, Fore}},
      {"hide",
       "SST=10,\"TRD=3,4\",TRC=65280",
       1,
       false,
       false,
       true,
       1,
       0,
       {Fore, Fore, Bg, Bg, Bg, Fore}},
      {"highlight",
       "SST=10,\"TRD=3,4\",TRC=65280",
       1,
       false,
       true,
       false,
       1,
       0,
       {Fore, Fore, Red, Red, Red, Fore}},
      {"highlight in the cinema scheme",
       "SST=10,\"TRD=3,4\",TRC=65280",
       0,
       false,
       true,
       false,
       1,
       2,
       {Fore, Yellow, Yellow, Yellow, Yellow, Fore}},
      {"reverse: only the trapped range readable",
       "SST=10,\"TRD=3,4\",TRC=65280",
       1,
       true,
       false,
       false,
       1,
       0,
       {Bg, Fore, Fore, Fore, Fore, Bg}},
      {"negative offset and empty length ignored",
       "SST=10,\"TRD=-1,4,3,0\",\"TRC=65280,65280\"",
       0,
       false,
       false,
       false,
       1,
       0,
       {Fore, Fore, Fore, Fore, Fore, Fore}},
      {"written without a fault shows the words",
       "SST=10,\"TRD=3,4\",TRC=65280,DRS=100",
       0,
       false,
       false,
       false,
       74,
       0,
       {Fore, Fore, Fore, Fore, Fore, Fore}},
      {"written with faults hides them",
       "SST=10,\"TRD=3,4\",TRC=65280,DRS=90",
       1,
       false,
       false,
       false,
       74,
       0,
       {Fore, Bg, Bg, Bg, Bg, Fore}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    package.Cards.Clear();
    Add(kText, c.tags);
    // In mode 74 the DRS tag decides what is seen. At 100 the range stays readable; at 90 all of
    // it takes the background colour, byte 13 included, although that case asks for one visible
    // letter.
    main.UsingModeValue = c.usingMode;
    main.StyleValue = c.style;
    // The monitor is shared by the cases, so all three options are written each time to clear what
    // the previous case left. No case sets more than one of them.
    mon->SetTrapReverse(c.reverse);
    mon->SetTrapHighlight(c.highlight);
    mon->SetTrapHide(c.hide);
    // With false as third argument the call also puts the page's text in the editor, which nothing
    // else in this test does; the text check that follows relies on it.
    mon->ApplyTrapping(mon->MainEdit, &package.Cards, false, c.letters, 0);
    EXPECT_EQ(mon->MainEdit->Text(), kText);
    std::vector<TColor> expected;
    for (int e : c.expected)
      expected.push_back(e == Fore     ? Text()
                         : e == Bg     ? Back()
                         : e == Lime   ? lime
                         : e == Red    ? clRed
                         : e == Yellow ? clYellow
                                       : static_cast<TColor>(e));
    EXPECT_EQ(Colours(12, 17), expected);
  }
}

// The letters left visible are characters: on "学校" one of them shows 学 and hides 校, two keep
// the last character hidden all the same.
TEST_F(Reading, TheLettersLeftVisibleAreCharactersNotBytes)
{
  // "私は学校へ": 学 is bytes 4-5, 校 6-7.
  const struct {
    // The trapped range is two characters long. Asking for two or three visible letters gives the
    // same result as one, because the count is capped at one less than the range.
    int letters;
    bool first, second;  // hidden
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, true}, {3, false, true}};
  // Selects two bytes to take in one whole double-byte character, then compares its colour with
  // the background. Like ColourAt, it leaves the caret at pos with nothing selected.
  auto hidden = [this](int pos) {
    TNewEdit* e = mon->MainEdit;
    e->SetSelStart(pos);
    e->SetSelLength(2);
    const TColor c = e->SelAttributes()->Color();
    e->SetSelLength(0);
    return ColorToRGB(c) == Back();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    package.Cards.Clear();
    Add("私は学校へ", "SST=0,\"TRD=4,4\",TRC=65280");
    mon->SetTrapReverse(false);
    mon->SetTrapHighlight(false);
    // With hide on, a trapped character takes the background colour instead of the green of TRC,
    // which is what the hidden check looks for.
    mon->SetTrapHide(true);
    mon->ApplyTrapping(mon->MainEdit, &package.Cards, false, c.letters, 0);
    // The characters on either side of the range, at bytes 2 and 8, must stay readable whatever
    // the letter count.
    EXPECT_FALSE(hidden(2));
    EXPECT_EQ(hidden(4), c.first);
    EXPECT_EQ(hidden(6), c.second);
    EXPECT_FALSE(hidden(8));
  }
}

TEST_F(Reading, TrappingPaintsEveryPhraseOfThePageFromItsOwnStart)
{
  // Two phrases share the text; the second's range starts at 10.
  Add(kText, "SST=0,SLG=10,\"TRD=1,2\",TRC=65280");
  // Offsets count from the phrase's own start, so TRD=1,2 means bytes 1 and 2 for the first phrase
  // but 11 and 12 here. TColor keeps red in the lowest byte, so 255 is red and 65280 is lime.
  Add(kText, "SST=10,SLG=10,\"TRD=1,2\",TRC=255");
  // A different text ends the page. If this phrase were painted too, byte 0 would turn lime, and
  // the first check below expects it plain.
  Add("other", "\"TRD=0,2\",TRC=65280");
  mon->ApplyTrapping(mon->MainEdit, &package.Cards, false, 0, 1);
  EXPECT_EQ(Colours(0, 3), (std::vector<TColor>{Text(), clLime, clLime, Text()}));
  EXPECT_EQ(Colours(10, 13), (std::vector<TColor>{Text(), clRed, clRed, Text()}));
  // Only the one phrase, the text left as it is.
  mon->SetRichEditColor(mon->MainEdit, Text());
  // With true, only phrase 1 is painted. Bytes 1 and 2 keep the plain colour just given to them,
  // although phrase 0 has a trapped range there.
  mon->ApplyTrapping(mon->MainEdit, &package.Cards, true, 0, 1);
  EXPECT_EQ(Colours(1, 2), (std::vector<TColor>{Text(), Text()}));
  EXPECT_EQ(Colours(11, 12), (std::vector<TColor>{clRed, clRed}));
}

TEST_F(Reading, ReverseHighlightAndHideExcludeEachOther)
{
  // The keys run in order, and the order matters. Reverse after highlight leaves both on, but
  // highlight after reverse switches reverse off. Hide clears the other two, and either of them
  // clears hide. The same key twice ends with the option off.
  struct Case {
    const char* keys;  // R reverse, L highlight, H hide
    bool reverse, highlight, hide;
  } cases[] = {
      {"R", true, false, false},  {"RH", false, false, true},  {"HR", true, false, false},
      {"LR", true, true, false},  {"RL", false, true, false},  {"HL", false, true, false},
      {"LH", false, false, true}, {"RR", false, false, false}, {"LRH", false, false, true}};
  // The switches are offered on a title with trapping.
  Add("a cat", "\"TRD=1\"");
  mon->ShowTextBoardBar(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The cases share one monitor, so they start with the options off. Trapping itself must be off
    // as well, or the check that an option switches it on would prove nothing.
    mon->SetTrapReverse(false);
    mon->SetTrapHighlight(false);
    mon->SetTrapHide(false);
    mon->SetTrappingOn(false);
    for (const char* k = c.keys; *k; ++k)
      (*k == 'R'   ? mon->acTrappingReverse
       : *k == 'L' ? mon->acTrappingHighlight
                   : mon->acTrappingHide)
          ->Execute();
    EXPECT_EQ(mon->TrapReverse, c.reverse);
    EXPECT_EQ(mon->TrapHighlight, c.highlight);
    EXPECT_EQ(mon->TrapHide, c.hide);
    EXPECT_EQ(mon->acTrappingReverse->Checked(), c.reverse);
    EXPECT_EQ(mon->sbTrappingHighlight->Down(), c.highlight);
    EXPECT_EQ(mon->sbTrappingHide->Down(), c.hide);
    // Switching an option on switches trapping on; it stays on when the option goes off again.
    EXPECT_TRUE(mon->TrappingOn);
    EXPECT_TRUE(mon->sbTrappingOnOff->Down());
    EXPECT_EQ(mon->acTrappingOnOff->Hint(), "トラッピングを解除する");
  }
}

TEST_F(Reading, TrappingSwitchRepaintsTheShownTextOnlyWhereItApplies)
{
  Add(kText, "SST=10,\"TRD=3,4\",TRC=65280");
  main.PhraseRow = 0;
  mon->ShowForm();
  mon->Activate();
  mon->SetItemData(package.Cards.Item(0).DataText);
  mon->ShowMainText(kText);
  // Trapping starts off, so the text is plain even though the phrase has a trapped range; byte 14
  // lies inside 13 to 16.
  ASSERT_EQ(ColourAt(14), Text());
  // Ctrl+T works only while listening.
  main.UsingModeValue = 6;
  mon->acTrappingOnOff->Execute();
  EXPECT_FALSE(mon->TrappingOn);
  main.UsingModeValue = 1;
  mon->acTrappingOnOff->Execute();
  EXPECT_TRUE(mon->TrappingOn);
  // The main window reads the switch through the monitor's interface (its display key TrpOnf).
  EXPECT_TRUE(static_cast<IMonitor*>(mon)->IsTrappingOn());
  EXPECT_EQ(ColourAt(14), clLime);
  EXPECT_EQ(mon->sbTrappingOnOff->Font()->Color(), clRed);
  mon->acTrappingOnOff->Execute();
  EXPECT_EQ(ColourAt(14), Text());
  EXPECT_EQ(mon->acTrappingOnOff->Hint(), "トラッピングする");
  EXPECT_EQ(mon->sbTrappingOnOff->Font()->Color(), clGray);
}

TEST_F(Reading, LettersMenuOffersFourChoicesAndRepaintsOnlyOnAChange)
{
  Add(kText, "SST=10,\"TRD=3,4\",TRC=65280");
  main.PhraseRow = 0;
  mon->TrapLetters = 2;
  // Raises the popup event by hand, so that the menu's handler runs without a mouse. The check
  // mark then follows the TrapLetters value set just before.
  mon->pmTrapping->OnPopup(mon->pmTrapping);
  TMenuItem* items = mon->pmTrapping->Items();
  // For the choices the item index equals the number of letters left visible, 0 to 3; cancel comes
  // last.
  ASSERT_EQ(items->Count(), 6);
  EXPECT_EQ(items->Items(0)->Caption(), "すべて隠す(&0)");
  EXPECT_EQ(items->Items(3)->Caption(), "先頭の 3 文字だけ見せる(&3)");
  EXPECT_EQ(items->Items(5)->Caption(), "キャンセル");
  EXPECT_TRUE(items->Items(2)->Checked());
  EXPECT_FALSE(items->Items(0)->Checked());
  // The current value: nothing is painted.
  mon->MainEdit->SetText("untouched");
  items->Items(2)->Click();
  // The odd text is a probe: a repaint would have put the phrase's own text back, as the click on
  // another choice does next.
  EXPECT_EQ(mon->MainEdit->Text(), "untouched");
  items->Items(1)->Click();
  EXPECT_EQ(mon->TrapLetters, 1);
  EXPECT_EQ(mon->MainEdit->Text(), kText);
  // One letter is now visible: byte 13, the first of the range, is plain and the colour begins at
  // 14.
  EXPECT_EQ(Colours(13, 14), (std::vector<TColor>{Text(), clLime}));
}

TEST_F(Reading, SoundOffKeepsTheVolumeToGiveBack)
{
  main.Volume = 30000;
  mon->SetVolumeOff(true);
  EXPECT_EQ(main.Volume, 0);
  EXPECT_TRUE(mon->acVolumeOff->Checked());
  EXPECT_EQ(mon->acVolumeOff->Caption(), "音を出す");
  EXPECT_EQ(mon->acVolumeOff->Hint(), "音を出す(F5)");
  EXPECT_EQ(mon->sbFunc[4]->Action(), mon->acVolumeOff);
  // Asked again: nothing happens.
  main.Calls.clear();
  // Storing the volume a second time would replace the kept 30000 with the current 0, and the
  // sound could not be given back.
  mon->SetVolumeOff(true);
  EXPECT_TRUE(main.Calls.empty());
  mon->SetVolumeOff(false);
  EXPECT_EQ(main.Volume, 30000);
  EXPECT_EQ(mon->acVolumeOff->Caption(), "音を消す");
  EXPECT_EQ(mon->acVolumeOff->Hint(), "音を消す(F5)");
  // Silence found already is not kept: switching on gives back the earlier volume.
  main.Volume = 0;
  main.Calls.clear();
  mon->acVolumeOff->Execute();
  EXPECT_EQ(main.Calls, std::vector<std::string>{});
  mon->acVolumeOff->Execute();
  EXPECT_EQ(main.Calls, std::vector<std::string>{"SetVolume(30000)"});
  EXPECT_EQ(main.Volume, 30000);
}

TEST_F(Reading, TheThirteenthSpeakerTakesTheFirstColourAgain)
{
  for (int i = 1; i <= 13; ++i)
    Add("speaker " + std::to_string(i), "TAG=S" + std::to_string(i));
  // Selects the thirteenth speaker's phrase, because the last colour check reads the text painted
  // for the selected row.
  main.PhraseRow = 12;
  std::vector<TColor> offered;
  ModalResponder r;
  // The dialog is modal and blocks the click that opens it, so the answer has to be queued before
  // the click. Its colours are copied out here because the form is used only inside this callback.
  r.Expect("TMessageDlgColorizeCheckBoxes", [&](FormDriver& f) {
    EXPECT_EQ(f.Text("Message").rfind("彩色の指定をしない項目のチェックははずす", 0), 0u);
    auto& dlg = static_cast<TMessageDlgColorizeCheckBoxes&>(f.Form());
    offered = dlg.Colours;
    f.SetChecked("CheckBox2", false);
    f.Click("btOK");
    // The click on btOK has already given the dialog its result, so the callback adds none of its
    // own.
    return mrNone;
  });
  mon->ShowMainText("speaker 13");
  mon->tbDialogColorize->Click();
  ASSERT_EQ(offered.size(), 13u);
  EXPECT_EQ(offered[0], clRed);
  EXPECT_EQ(offered[1], clBlue);
  // The normal scheme has twelve colours: index 12 wraps to index 0 and gives red again.
  EXPECT_EQ(offered[12], clRed);
  // The unchecked speaker is left out; the others keep their colours.
  ASSERT_EQ(mon->ColorTags->Count(), 12);
  EXPECT_EQ(mon->ColorTags->IndexOf("S2"), -1);
  EXPECT_EQ(ListInt(mon->ColorTags->Objects(mon->ColorTags->IndexOf("S13"))), clRed);
  EXPECT_TRUE(mon->PinpointColorize);
  EXPECT_TRUE(mon->tbDialogColorize->Down());
  // The shown phrase is painted in its speaker's colour.
  EXPECT_EQ(ColourAt(0), clRed);

  // The cinema scheme's list wraps the same way.
  EXPECT_EQ(TdlgMonitor::DefaultTagColor(2, 12), clYellow);
  EXPECT_EQ(TdlgMonitor::DefaultTagColor(2, 11), clGray);
}

TEST_F(Reading, ColourDialogKeepsChosenColoursAndEndsWithNoneChecked)
{
  Add("a", "TAG=Ann");
  Add("b", "TAG=Bob");
  TStringList kept;
  // The list keeps the colour as a number in the object slot beside the speaker's name; ListInt
  // reads it back.
  kept.AddObject("Bob", IntItem(static_cast<int>(clGreen)));
  mon->SetPinpointColors(kept);
  ModalResponder r;
  r.Expect("TMessageDlgColorizeCheckBoxes", [&](FormDriver& f) {
    // A speaker not listed comes unchecked, a listed one with its colour.
    EXPECT_FALSE(f.Get<TCheckBox>("CheckBox1").Checked());
    EXPECT_TRUE(f.Get<TCheckBox>("CheckBox2").Checked());
    EXPECT_EQ(static_cast<TMessageDlgColorizeCheckBoxes&>(f.Form()).Colours[1], clGreen);
    return mrCancel;
  });
  mon->tbDialogColorize->Click();
  // Cancel leaves the list and the switch alone. Confirming with no speaker checked, as the second
  // round does, empties the list and switches colouring off.
  EXPECT_EQ(mon->ColorTags->Count(), 1);
  EXPECT_TRUE(mon->PinpointColorize);
  r.Expect("TMessageDlgColorizeCheckBoxes", [&](FormDriver& f) {
    f.SetChecked("CheckBox2", false);
    f.Click("btOK");
    return mrNone;
  });
  mon->tbDialogColorize->Click();
  EXPECT_EQ(mon->ColorTags->Count(), 0);
  EXPECT_FALSE(mon->PinpointColorize);
  EXPECT_FALSE(mon->tbDialogColorize->Down());
}

TEST_F(Reading, MuteDialogOutcomes)
{
  Add("Hi, Bob.", "TAG=Ann");
  Add("Hi, Ann.", "TAG=Bob");
  Add("Hi, both.", "\"TAG=Ann,Bob\"");
  struct Case {
    const char* name;
    std::vector<const char*> unchecked;
    int answer;
    AnsiString muteTags;
    bool mute;
    // The third phrase is spoken by both, and one muted speaker is enough to silence it: with Bob
    // muted, phrases 1 and 2 are silent and only Ann's own phrase sounds.
    bool silent[3];  // the sound of each phrase afterwards
  } cases[] = {
      {"Bob silenced", {"CheckBox2"}, mrOk, "Bob", true, {false, true, true}},
      {"all checked brings the sound back", {}, mrOk, "", false, {false, false, false}},
      {"cancelled: nothing muted, the button as it was",
       {"CheckBox1"},
       mrCancel,
       "",
       true,
       {false, false, false}},
  };
  mon->SetPinpointMute(true);
  main.Volume = 40000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sound is off before the dialog opens, so the case with all boxes checked can show that
    // confirming turns it on again.
    mon->SetVolumeOff(true);
    ModalResponder r;
    r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& f) {
      EXPECT_EQ(f.Text("Message").rfind("無音にする項目のチェックをはずしましょう\r\n\r\n"
                                        "全てのチェックを入れると音声が元に戻ります",
                                        0),
                0u);
      // Both boxes come up checked even in the second case, although the first one muted Bob.
      EXPECT_TRUE(f.Get<TCheckBox>("CheckBox1").Checked());
      EXPECT_TRUE(f.Get<TCheckBox>("CheckBox2").Checked());
      for (const char* box : c.unchecked)
        f.SetChecked(box, false);
      return c.answer;
    });
    mon->tbDialogMute->Click();
    EXPECT_EQ(mon->MuteTags, c.muteTags);
    EXPECT_EQ(mon->PinpointMute, c.mute);
    EXPECT_EQ(mon->tbDialogMute->Down(), c.mute);
    if (!c.mute) {
      EXPECT_FALSE(mon->VolumeOff);
    }
    for (int i = 0; i < 3; ++i) {
      // Switches the sound on or off to suit phrase i. After the cancelled case no tags are muted,
      // so this call is what brings the sound back.
      mon->MuteBySpeaker(i);
      EXPECT_EQ(mon->VolumeOff, c.silent[i]) << i;
    }
    mon->SetPinpointMute(true);
  }
  // The volume survives all the switching on and off, since the last phrase of the last case is
  // not silent.
  EXPECT_EQ(main.Volume, 40000);
}

TEST_F(Reading, SpeakerDialogsNeedTags)
{
  Add("no speakers", "");
  ModalResponder r;
  // Two answers are queued because both buttons are clicked below and each click shows a message.
  r.Expect("TMyMessageForm", [](FormDriver& f) {
    EXPECT_EQ(f.Text("Message"), "このタイトルには タグ情報がないので この機能は利用できません");
    return mrOk;
  });
  r.Expect("TMyMessageForm", [](FormDriver&) { return mrOk; });
  mon->tbDialogMute->Click();
  mon->tbDialogColorize->Click();
  EXPECT_FALSE(mon->tbDialogMute->Down());
  EXPECT_FALSE(mon->tbDialogColorize->Down());
  EXPECT_FALSE(mon->PinpointMute);
}

TEST_F(Reading, CoverUpHidesWhatWasReadTwoStepsBackAndShadesTheLast)
{
  // One page of three phrases: "aaaa " 0-4, "bbbb " 5-9, "cccc" 10-13.
  const AnsiString page = "aaaa bbbb cccc";
  Add(page, "SST=0,SLG=5");
  Add(page, "SST=5,SLG=5");
  Add(page, "SST=10,SLG=4");
  main.CoverUp = true;
  ShowPhrase(0);
  EXPECT_EQ(Colours(0, 10), std::vector<TColor>(11, Text()));
  ShowPhrase(1);
  // The shade is taken from the screen rather than fixed here; it only has to differ from both the
  // text and the background, and be the same one when phrase 1 is shaded next.
  const TColor shade = ColourAt(0);
  EXPECT_NE(shade, Text());
  EXPECT_NE(shade, Back());
  EXPECT_EQ(ColourAt(5), Text());
  // Phrase 2 is now being read, so phrase 1 is shaded and phrase 0 takes the background colour.
  ShowPhrase(2);
  EXPECT_EQ(ColourAt(0), Back());
  EXPECT_EQ(ColourAt(5), shade);
  EXPECT_EQ(ColourAt(10), Text());
  // Going back shows the text from there on again.
  ShowPhrase(0);
  EXPECT_EQ(Colours(0, 9), std::vector<TColor>(10, Text()));
}

TEST_F(Reading, PullUpShowsThePageOnlyAsFarAsItWasRead)
{
  const AnsiString page = "aaaa bbbb cccc";
  Add(page, "SST=0,SLG=5");
  Add(page, "SST=5,SLG=5");
  Add(page, "SST=10,SLG=4");
  main.PullUp = true;
  // Starts in the middle of the page: phrase 0 counts as read, so bytes 0 to 9 are readable and
  // only 10 to 13 are hidden.
  ShowPhrase(1);
  EXPECT_EQ(ColourAt(0), Text());
  EXPECT_EQ(ColourAt(5), Text());
  EXPECT_EQ(ColourAt(10), Back());
  ShowPhrase(2);
  EXPECT_EQ(ColourAt(10), Text());
  // Back to the first phrase: what follows it is hidden again.
  ShowPhrase(0);
  EXPECT_EQ(ColourAt(0), Text());
  EXPECT_EQ(ColourAt(10), Back());
}

TEST_F(Reading, APhraseWithoutRangeCoversTheWholeText)
{
  // Pull-up from the first phrase: the next one, without SST, stands for all of the text.
  const AnsiString page = "aaaa bbbb cccc";
  Add(page, "SST=0,SLG=5");
  Add(page, "");
  main.PullUp = true;
  ShowPhrase(0);
  // The hidden range of the next phrase includes bytes 0 to 4 as well, yet the selected phrase
  // must stay readable.
  EXPECT_EQ(Colours(0, 4), std::vector<TColor>(5, Text()));
  EXPECT_EQ(Colours(5, 13), std::vector<TColor>(9, Back()));
}

TEST_F(Reading, CoverUpAndPullUpSwitchOnlyWhileListening)
{
  Add("aaaa bbbb", "SST=0,SLG=5");
  Add("aaaa bbbb", "SST=5,SLG=4");
  mon->SetCoverUp(true);
  EXPECT_TRUE(mon->tbCoverUp->Down());
  EXPECT_TRUE(mon->acCoverUp->Checked());
  main.UsingModeValue = 6;
  mon->acCoverUp->Execute();
  mon->tbPullUp->Click();
  EXPECT_FALSE(main.CoverUp);
  EXPECT_FALSE(main.PullUp);
  // A refused click must not leave the button down, or it would show a state the main window does
  // not have.
  EXPECT_FALSE(mon->tbPullUp->Down());
  main.UsingModeValue = 1;
  ShowPhrase(0);
  mon->tbPullUp->Click();
  EXPECT_TRUE(main.PullUp);
  EXPECT_TRUE(mon->tbPullUp->Down());
  // The text is rendered again with the new switch: the rest of the page hidden.
  EXPECT_EQ(mon->MainEdit->Text(), "aaaa bbbb");
  // The first phrase is selected and covers bytes 0 to 4, so byte 6 belongs to the part not read
  // yet.
  EXPECT_EQ(ColourAt(6), Back());
  EXPECT_FALSE(mon->Refreshing);
  mon->acPullUp->Execute();
  EXPECT_EQ(ColourAt(6), Text());
}

TEST_F(Reading, ReadingSpeedOfThePage)
{
  struct Case {
    const char* name;
    const char* text;
    int usingMode;
    bool backMusic;
    AnsiString caption, hint;
  } cases[] = {
      {"six words in three seconds", "one two three four five six", 1, false, " 120 wpm",
       "6 単語  3 秒"},
      {"two words are too few", "one two", 1, false, "", ""},
      {"not in an exercise", "one two three four five six", 6, false, "", ""},
      {"not for background music", "one two three four five six", 1, true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    package.Cards.Clear();
    package.TextGroups.Clear();
    // The page lasts 3000 ms, so six words give 6 * 60 / 3 = 120 words a minute.
    Add(c.text, "", 0, 3000);
    main.UsingModeValue = c.usingMode;
    main.BackMusic = c.backMusic;
    main.Tempo = 4;
    main.TimeFormat = mtfTrackMilliseconds;
    main.PhraseRow = 0;
    // A leftover value, so that the check on the tag shows it was really written: 120 with a
    // speed, 0 without one.
    mon->lbTempoWPM->SetTag(7);
    mon->ShowReadingSpeed();
    EXPECT_EQ(mon->lbTempoWPM->Caption(), c.caption);
    EXPECT_EQ(mon->lbTempoWPM->Hint(), c.hint);
    EXPECT_EQ(mon->lbTempoWPM->Tag(), c.caption.empty() ? 0 : 120);
  }
}

TEST_F(Reading, ReadingSpeedOfThePageOfTheSelectedPhrase)
{
  // Pages of six, nine and twelve words in three seconds each, after a phrase of no text.
  Add("", "", 0, 1000);
  Add("one two three four five six", "", 1000, 4000);
  Add("one two three four five six seven eight nine", "", 4000, 7000);
  Add("a b c d e f g h i j k l", "", 7000, 10000);
  main.UsingModeValue = 1;
  main.Tempo = 4;
  main.TimeFormat = mtfTrackMilliseconds;
  // Nine words in three seconds make 180 and twelve make 240. Row 0 has no text and takes the
  // speed of the page after it; row 9 is past the end and takes the last page's.
  const struct {
    int row;
    const char* caption;
  } cases[] = {{0, " 120 wpm"}, {1, " 120 wpm"}, {2, " 180 wpm"}, {3, " 240 wpm"}, {9, " 240 wpm"}};
  for (const auto& c : cases) {
    main.PhraseRow = c.row;
    mon->ShowReadingSpeed();
    EXPECT_EQ(mon->lbTempoWPM->Caption(), c.caption) << c.row;
  }
}

TEST_F(Reading, ReadingSpeedOfAFilmOnlyOnTheDiscNamedInTheSettings)
{
  SimMediaScope sim;
  TOrvaMediaPlayer player;
  // The file only has to exist; the simulated engine answers for the film from the description
  // given next.
  WriteHostBytes(root.DriveC() + "/film.mpg", "v");
  sim.Engine().SetMedia(root.DriveC() + "/film.mpg",
                        TSimMediaEngine::TSimMedia{10000, 25, 320, 240});
  player.SetMediaType(mtVirtualCD);
  player.AddMedia("C:\\film.mpg", 250, 4000, mtfFrames);
  player.SetMStartPos(MakePos(1, 0));
  // The disc code matters only for a film. The earlier speed tests set no player and get their
  // speed without naming a disc.
  ASSERT_TRUE(player.IsVideo());
  Add("one two three four five six", "", 0, 3000);
  main.MainPlayer = &player;
  main.TimeFormat = mtfTrackMilliseconds;
  main.PhraseRow = 0;
  main.DiscCode = "FILMDISC";
  for (const char* code : {"", "OTHER"}) {
    main.VideoDiscCode = code;
    mon->ShowReadingSpeed();
    EXPECT_EQ(mon->lbTempoWPM->Caption(), "") << code;
  }
  main.VideoDiscCode = "FILMDISC";
  mon->ShowReadingSpeed();
  EXPECT_EQ(mon->lbTempoWPM->Caption(), " 120 wpm");
}

TEST_F(Reading, TextStyleSwitchesOnAndOffAgain)
{
  mon->MainEdit->SetText("bold words");
  mon->MainEdit->SetSelStart(5);
  mon->MainEdit->SetSelLength(5);
  // Style 0 is bold. The call leaves the caret at the start of the old selection with nothing
  // selected, so the words have to be selected again before the second call can switch bold off.
  mon->ApplyTextStyle(mon->MainEdit, 0);
  EXPECT_EQ(mon->MainEdit->SelStart(), 5);
  EXPECT_EQ(mon->MainEdit->SelLength(), 0);
  auto styleAt = [this](int pos) {
    mon->MainEdit->SetSelStart(pos);
    mon->MainEdit->SetSelLength(1);
    const TFontStyles s = mon->MainEdit->SelAttributes()->Style();
    mon->MainEdit->SetSelLength(0);
    return s;
  };
  EXPECT_TRUE(styleAt(6).Contains(fsBold));
  EXPECT_FALSE(styleAt(1).Contains(fsBold));
  mon->MainEdit->SetSelStart(5);
  mon->MainEdit->SetSelLength(5);
  mon->ApplyTextStyle(mon->MainEdit, 0);
  EXPECT_FALSE(styleAt(6).Contains(fsBold));
  // Nothing selected: the whole text and the editor's font.
  mon->acItalic->Execute();
  EXPECT_TRUE(styleAt(1).Contains(fsItalic));
  EXPECT_TRUE(styleAt(8).Contains(fsItalic));
  EXPECT_TRUE(mon->MainEdit->Font()->Style().Contains(fsItalic));
}

TEST_F(Reading, PictureFieldPlaysThePhraseOfTheClickedField)
{
  // Two pages; the field is looked for on the selected phrase's page first.
  Add("page one", "IFF=map.ifp,IFI=1");
  Add("page one", "IFF=MAP.IFP,IFI=0");
  Add("page two", "IFF=map.ifp,IFI=0");
  Add("page two", "IFF=other.ifp,IFI=1");
  TImageFieldEditable* field = mon->PictureField;
  TPolyPointList strokes;
  field->Fields()->Add(strokes);
  field->Fields()->Add(strokes);
  // The two empty fields are written out and read back from the file, which gives the control the
  // file name that the phrases' IFF tags are compared with.
  ASSERT_TRUE(field->WriteDataFile("C:\\map.ifp"));
  field->SetDataFile("C:\\map.ifp");
  ASSERT_EQ(field->Count(), 2);
  field->SetZoom(3);
  main.ImageZoom = 1;
  // Selects a phrase and a field, raises the click by hand and returns the calls that matter here
  // in their order. The fake records other calls too, so they are filtered out.
  auto click = [&](int phrase, int fieldIndex) {
    main.PhraseRow = phrase;
    field->SetSelected(fieldIndex);
    main.Calls.clear();
    field->OnFieldClick(field);
    std::vector<std::string> picked;
    for (const std::string& call : main.Calls)
      if (call.rfind("SelectPlayOrderRow", 0) == 0 || call.rfind("SetTempo", 0) == 0 ||
          call.rfind("SetImageZoom", 0) == 0)
        picked.push_back(call);
    return picked;
  };
  // With the mouse sense off a click is ignored, even on a field that phrases name.
  field->SetMouseSense(false);
  EXPECT_TRUE(click(0, 0).empty());
  field->SetMouseSense(true);
  // The name compares without case; the page of the phrase shown comes before earlier pages.
  const std::vector<std::string> played = click(0, 0);
  ASSERT_GE(played.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(played.begin(), played.begin() + 3),
            (std::vector<std::string>{"SelectPlayOrderRow(1)", "SetTempo(4)", "SetImageZoom(3)"}));
  // The zoom goes back once the phrase played.
  EXPECT_EQ(played.back(), "SetImageZoom(1)");
  // Phrases 1 and 2 both name field 0. With phrase 2 selected its own page is searched first, so
  // row 2 wins over the earlier row 1.
  EXPECT_EQ(click(2, 0)[0], "SelectPlayOrderRow(2)");
  // Phrase 3 has index 1 but names another file, so its page has no match and the search falls
  // back to phrase 0 on page one.
  EXPECT_EQ(click(3, 1)[0], "SelectPlayOrderRow(0)");
  // In random order the row of the phrase in the play order.
  main.RandomPlay = true;
  main.PlayOrder = {3, 2, 1, 0};
  // The match is still phrase 1, which stands at index 2 of the play order 3, 2, 1, 0.
  EXPECT_EQ(click(0, 0)[0], "SelectPlayOrderRow(2)");
  // A field no phrase names plays nothing.
  package.Cards.Delete(0);
  // With phrase 0 gone, the only phrase left with index 1 names other.ifp, so the file name has to
  // match as well as the index.
  EXPECT_TRUE(click(0, 1).empty());
}

}  // namespace
