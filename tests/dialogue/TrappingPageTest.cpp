// The trapping page: the words of a phrase, the tags their ticks write, colours, the bracket and
// first-word tools, groups, and the preview drawn as the monitor draws.
#include "dialogue/dlgMask.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/gfx/Colors.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/phrases/TrapDrawing.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test puts phrases into the package, opens the page over it and then works the page's own
// controls. The results are read back mostly from the phrases' DataText, so a test sees what the
// page has stored and not just what it shows. Phrases go in before Make(), which hands the package
// over. The form gets the addresses of the fixture's fakes and package, so it must be destroyed
// before them; as a local of the test body it is.
class TrappingPage : public ::testing::Test {
protected:
  TestRoot root;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  TPlayPackage package;

  void SetUp() override { EnsureUiApplication(); }
  void AddPhrase(const AnsiString& main, const AnsiString& tags = "")
  {
    // The count before adding is the new phrase's index, so phrase n lasts from second n to second
    // n+1 and phrases follow without gaps. Positions are milliseconds shifted left by 8 bits.
    const int n = package.Cards.Count();
    package.Cards.Add(main, "", tags, "nil", (n * 1000) << 8, ((n + 1) * 1000) << 8, 0, 0, "", 0);
  }
  std::unique_ptr<TfrmDiaologue> Make(int kind = dkTrapping)
  {
    auto d = std::unique_ptr<TfrmDiaologue>(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetPackage(&package);
    d->SetDialogueKind(kind);
    return d;
  }
  static std::vector<AnsiString> Words(const TfrmDiaologue& d)
  {
    std::vector<AnsiString> words;
    for (int i = 0; i < d.lvTrappingWords->Items()->Count(); ++i)
      words.push_back(d.lvTrappingWords->Items()->Item(i)->Caption());
    return words;
  }
  static void Tick(TfrmDiaologue& d, int word, bool on = true)
  {
    d.lvTrappingWords->RowCheckedByUser(word, on);
  }
  // An absent tag reads as an empty string, which is how the tests tell that a phrase has no
  // ticks.
  AnsiString Tag(int phrase, const char* name) const
  {
    return GetCommaTextValue(package.Cards.Item(phrase).DataText, name);
  }
};

// TRD holds an offset and a length for each ticked word, TRW the word indexes and TRC one colour
// per word. Here "have" gives 2,4 and "pen" 9,3. Unticking must leave foreign tags such as SPK
// alone.
TEST_F(TrappingPage, TickedWordsWriteTheThreeTagsAndUntickingAllRemovesThem)
{
  AddPhrase("I have a pen.", "SPK=Tom");
  auto d = Make();
  EXPECT_EQ((std::vector<AnsiString>{"I", "have", "a", "pen"}), Words(*d));
  Tick(*d, 1);
  Tick(*d, 3);
  EXPECT_EQ(AnsiString("2,4,9,3"), Tag(0, "TRD"));
  EXPECT_EQ(AnsiString("1,3"), Tag(0, "TRW"));
  EXPECT_EQ(AnsiString("-1,-1"), Tag(0, "TRC"));
  d->ToolButton27->Click();
  EXPECT_EQ(AnsiString("SPK=Tom"), package.Cards.Item(0).DataText);
}

TEST_F(TrappingPage, OffsetsCountFromTheFirstLetterOfThePhrasesOwnRange)
{
  // Two phrases share one main text; the second's range starts with a blank.
  AddPhrase("Good morning. I have a pen.", "SST=0,SLG=13");
  AddPhrase("Good morning. I have a pen.", "SST=13,SLG=14");
  auto d = Make();
  d->lvTrapping->SetItemIndex(1);
  EXPECT_EQ((std::vector<AnsiString>{"I", "have", "a", "pen"}), Words(*d));
  // The range starts at byte 13 with a blank, so the base is the "I" at 14 and "pen" at 23 is
  // written as 9.
  Tick(*d, 3);
  EXPECT_EQ(AnsiString("9,3"), Tag(1, "TRD"));
  // The monitor's drawing hides "pen" of the shared text: bytes 23 to 25.
  EXPECT_EQ(23, TrapBase(package.Cards.Item(1).MainText, package.Cards.Item(1).DataText) + 9);
  // Leading blanks of the range move the base: two of them here. Without a range the base is 0.
  EXPECT_EQ(2, TrapBase("  x", "SST=0,SLG=3"));
  EXPECT_EQ(0, TrapBase("abc", ""));
}

TEST_F(TrappingPage, AWordTickedInBlueKeepsBlueAndWhiteIsNeverTakenForHidden)
{
  AddPhrase("red blue white hidden");
  auto d = Make();
  // The colour button sets what the next ticks write and leaves earlier words as they are.
  d->tbBlue->Click();
  Tick(*d, 1);
  d->tbWhite->Click();
  Tick(*d, 2);
  d->tbBackColor->Click();
  Tick(*d, 3);
  // Colours are stored as blue-green-red numbers: 16711680 is 0xFF0000, blue, and 16777215 is
  // white. A word in the back colour is stored as -1, so white text stays distinct from a hidden
  // word even on a white window.
  EXPECT_EQ(AnsiString("16711680,16777215,-1"), Tag(0, "TRC"));
  // Read back on another visit of the phrase, the colours are the words' own.
  d->lvTrapping->ClearSelection();
  d->lvTrapping->SetItemIndex(0);
  // This tick rewrites the whole tag, so the three older colours survive only if they were read
  // back from it. The new -1 comes first because entries follow word order, not tick order.
  Tick(*d, 0);
  EXPECT_EQ(AnsiString("-1,16711680,16777215,-1"), Tag(0, "TRC"));
}

TEST_F(TrappingPage, BracketsTickTheWordsInsideThemOnly)
{
  AddPhrase("He (really) likes (green apples)");
  AddPhrase("No brackets here.");
  auto d = Make();
  d->tbBracketToTrap->Click();
  EXPECT_EQ(AnsiString("1,3,4"), Tag(0, "TRW"));
  // Offsets point at the letters, past the bracket: "(" is byte 3 and "really" starts at 4.
  EXPECT_EQ(AnsiString("4,6,19,5,25,6"), Tag(0, "TRD"));
  EXPECT_EQ(AnsiString(""), Tag(1, "TRW"));
}

TEST_F(TrappingPage, AllButTheFirstWordAndClearingAll)
{
  AddPhrase("one two three");
  AddPhrase("four five");
  auto d = Make();
  d->ToolButton31->Click();
  EXPECT_EQ(AnsiString("1,2"), Tag(0, "TRW"));
  EXPECT_EQ(AnsiString("1"), Tag(1, "TRW"));
  // The command goes through all phrases and leaves the last one selected; clearing below returns
  // to the first.
  EXPECT_EQ(1, d->lvTrapping->ItemIndex());
  d->SpeedButton24->Click();
  EXPECT_NE(main.Calls.end(), std::find(main.Calls.begin(), main.Calls.end(), "ClearTrapping"))
      << "the main window clears the package";
  EXPECT_EQ(0, d->lvTrapping->ItemIndex());
}

TEST_F(TrappingPage, GroupsStepByTheirFirstPhrase)
{
  for (const char* text : {"A", "A", "B", "B", "B", "C"})
    AddPhrase(text);
  auto d = Make();
  // Neighbours with the same text form a group, here starting at 0, 2 and 5. Going up from inside
  // a group stops at its own first phrase (4 to 2); only from that phrase does it reach the group
  // before (2 to 0). At either end the selection stays.
  struct Step {
    int from;
    bool down;
    int to;
  } steps[] = {{0, true, 2}, {3, true, 5}, {5, true, 5}, {4, false, 2},
               {2, false, 0}, {1, false, 0}, {0, false, 0}};
  for (const Step& s : steps) {
    d->lvTrapping->SetItemIndex(s.from);
    (s.down ? d->ToolButton24 : d->ToolButton25)->Click();
    EXPECT_EQ(s.to, d->lvTrapping->ItemIndex()) << s.from << (s.down ? " down" : " up");
  }
}

TEST_F(TrappingPage, TheClozeShowsRedAndOkOrCancelIsTheCallersTurn)
{
  AddPhrase("I have a pen.", "TRD=2,4,TRW=1,TRC=255");
  auto d = Make(dkHojuwWrite);
  // The cloze kind starts with red, 0x0000FF or 255, so the word ticked next matches the colour
  // already in the tag.
  EXPECT_EQ(0x0000FF, d->TrapSwatch);
  Tick(*d, 3);
  EXPECT_EQ(AnsiString("255,255"), Tag(0, "TRC"));
  ModalResponder responder;
  responder.Expect("TfrmDiaologue", [](FormDriver& f) {
    EXPECT_FALSE(f.Get<TToolButton>("tbRed").Visible());
    EXPECT_FALSE(f.Get<TToolBar>("tbTrapping1").Visible());
    f.Click("Button6");
    // The responder gives no result of its own, so the mrOk below comes from Button6.
    return mrNone;
  });
  EXPECT_EQ(mrOk, d->ShowModal());
  EXPECT_EQ(nullptr, d->TrapEdit);
}

TEST_F(TrappingPage, TheCaptionEndsWithTheMainWindowsAndTheFontStaysWithinItsSizes)
{
  main.WindowCaptionValue = "Orva - demo";
  AddPhrase("x");
  auto d = Make();
  EXPECT_EQ(AnsiString("トラッピング（単語を指定して隠す） / Orva - demo"), d->Caption());
  // Twenty clicks are more than enough to reach a limit, so the surplus ones show that the size
  // stops there.
  for (int i = 0; i < 20; ++i)
    d->SpeedButton10->Click();
  EXPECT_EQ(24, d->TrapFontSize);
  for (int i = 0; i < 20; ++i)
    d->SpeedButton9->Click();
  EXPECT_EQ(8, d->TrapFontSize);
}

TEST_F(TrappingPage, ThePreviewHidesTickedWordsInTheWindowColour)
{
  AddPhrase("I have a pen.");
  auto d = Make();
  Tick(*d, 3);
  TNewULEdit& edit = *d->TrapEdit;
  edit.SetSelStart(9);
  edit.SetSelLength(3);
  // The hidden word stays in the preview's text and is only painted in the background colour.
  // ColorToRGB resolves system colours, so the comparison is between real colours.
  EXPECT_EQ(ColorToRGB(edit.Color()), ColorToRGB(edit.SelAttributes()->Color()));
  edit.SetSelStart(2);
  edit.SetSelLength(4);
  EXPECT_NE(ColorToRGB(edit.Color()), ColorToRGB(edit.SelAttributes()->Color()));
}

TEST(TrappingFollow, TheCaretWalksTheRangeAndStaysAtTheStartOfAPhraseOfNoLength)
{
  // The caret is start + length * (now - from) / (to - from): 10 + 20 * 500 / 1000 = 20. With from
  // equal to to there is nothing to divide by, and the start is returned. In the last case the
  // product is far beyond 32 bits, so it needs wider arithmetic.
  struct Case {
    int start, length, from, to, now, caret;
  } cases[] = {{10, 20, 1000, 2000, 1000, 10}, {10, 20, 1000, 2000, 1500, 20},
               {10, 20, 1000, 2000, 2000, 30}, {10, 20, 1000, 1000, 1000, 10},
               {0, 2147483647, 0, 100000, 99999, 2147462172}};
  for (const Case& c : cases)
    EXPECT_EQ(c.caret, TfrmDiaologue::TrapFollowCaret(c.start, c.length, c.from, c.to, c.now))
        << c.from << "-" << c.to << " at " << c.now;
}

TEST_F(TrappingPage, AnEmptyTitleLeavesTheListsEmptyAndCommandsDoNothing)
{
  auto d = Make();
  EXPECT_EQ(0, d->lvTrapping->Items()->Count());
  // With no phrase there is no selected row, so each of these handlers must cope without a current
  // phrase.
  for (TToolButton* b : {d->ToolButton26, d->tbBracketToTrap, d->ToolButton31, d->ToolButton24,
                         d->ToolButton25, d->tbTrappingPlayPhrase})
    b->Click();
  d->sbTrappingPlay->Click();
  EXPECT_EQ(0, package.Cards.Count());
}

}  // namespace
