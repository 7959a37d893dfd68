// The monitor's rich edits: fonts per kind of run, the indent styles, the same text set twice,
// the caret kept in view, the underline panels and the stack of saved states.
#include "foundation/controls/NewEdit.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

namespace {

// Exercises the rich edits on a live form: the fonts given to runs, indents, scrolling, saved
// states and the places of the underline panels. The fixture shows a new form before each test and
// frees it afterwards, and Make puts a control on it in 12-point Comic Sans MS, so the font and
// pixel checks share one base. Attributes are read at the selection, so the tests move the caret
// as they go. The last test builds its own forms, because one of them must still be hidden during
// layout.
class NewEditTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 600, 400);
    form->Show();
  }
  // The controls are constructed with the form as owner, so freeing it frees them too; a test must
  // not delete what Make returns.
  void TearDown() override { form->Free(); }

  template <class T>
  T* Make(int width = 300, int height = 120)
  {
    T* e = new T(form);
    e->SetParent(form);
    e->SetBounds(20, 30, width, height);
    e->Font()->SetName("Comic Sans MS");
    e->Font()->SetSize(12);
    return e;
  }

  AnsiString NameAt(TRichEdit* e, int pos)
  {
    // SetSelStart collapses the selection, so the length has to be set after it. Positions count
    // bytes: the selection spans 2 at 日 and 1 at a blank.
    e->SetSelStart(pos);
    e->SetSelLength(static_cast<int>(CharLengthAt(e->Text(), static_cast<std::size_t>(pos))));
    return e->SelAttributes()->Name();
  }

  TForm* form = nullptr;
};

TEST_F(NewEditTest, EnglishAndJapaneseRunsTakeTheirFonts)
{
  TNewEdit* e = Make<TNewEdit>();
  e->SetSingleByteFontName("Arial");
  // Offsets used below: Hello is 0-4, the blank 5, the three kanji 6-11 at 2 bytes each, the blank
  // 12, world 13-17, CR LF 18-19, 病院 20-23, the blank 24 and x 25.
  e->SetDisplayText("Hello 日本語 world\r\n病院 x");
  EXPECT_EQ(e->Text(), "Hello 日本語 world\r\n病院 x");
  EXPECT_EQ(NameAt(e, 0), "Arial");
  EXPECT_EQ(NameAt(e, 5), "Arial");           // the blank before a Japanese run
  EXPECT_EQ(NameAt(e, 6), "ＭＳ Ｐゴシック");  // 日
  EXPECT_EQ(NameAt(e, 12), "ＭＳ Ｐゴシック"); // the blank after it goes with the run
  EXPECT_EQ(NameAt(e, 13), "Arial");          // world
  EXPECT_EQ(NameAt(e, 20), "ＭＳ Ｐゴシック"); // 病
  EXPECT_EQ(NameAt(e, 24), "ＭＳ Ｐゴシック"); // the blank after 病院
  EXPECT_EQ(NameAt(e, 25), "Arial");          // a one-character run
  e->SetSelStart(25);
  e->SetSelLength(1);
  EXPECT_EQ(e->SelAttributes()->Size(), 12);
  EXPECT_FALSE(e->SelAttributes()->Style().Contains(fsUnderline));
  EXPECT_GT(e->ContentHeight(), 0);  // the content size was asked for
}

TEST_F(NewEditTest, SameTextTwiceLeavesTheControlAlone)
{
  TNewEdit* e = Make<TNewEdit>();
  e->SetDisplayText("abc def");
  e->SetSelStart(0);
  e->SetSelLength(3);
  e->SelAttributes()->SetColor(clRed);
  e->SetDisplayText("abc def");
  e->SetSelStart(1);
  EXPECT_EQ(e->SelAttributes()->Color(), clRed);
  // After Clear the same string counts as new: it is written again and comes back without the red.
  e->Clear();
  e->SetDisplayText("abc def");
  EXPECT_EQ(e->Text(), "abc def");
  e->SetSelStart(1);
  EXPECT_NE(e->SelAttributes()->Color(), clRed);
}

TEST_F(NewEditTest, IndentStylesAndAlignment)
{
  struct Case {
    TIndentType type;
    int first, left, right;
  };
  // As in the VCL, LeftIndent is the offset of the later lines from FirstIndent: itStandard starts
  // at 22 and continues at 22 - 12 = 10, while itOrva starts at 10 and continues at 22.
  const Case cases[] = {{itOrva, 10, 12, 10}, {itStandard, 22, -12, 10}, {itFlat, 2, 0, 2}, {itDialog, 10, 24, 10}};
  TNewEdit* e = Make<TNewEdit>();
  int n = 0;
  for (const Case& c : cases) {
    e->SetTextIndent(c.type);
    e->SetTextAlign(taCenter);
    // The counter makes each text different, since setting an equal text again leaves the control
    // alone.
    e->SetDisplayText("text " + std::to_string(n++));
    e->SetSelStart(1);
    EXPECT_EQ(e->Paragraph()->FirstIndent(), c.first) << c.type;
    EXPECT_EQ(e->Paragraph()->LeftIndent(), c.left) << c.type;
    EXPECT_EQ(e->Paragraph()->RightIndent(), c.right) << c.type;
    EXPECT_EQ(e->Paragraph()->Alignment(), taCenter);
  }
}

TEST_F(NewEditTest, CaretLineKeptInViewAndPositionsKept)
{
  TNewEdit* e = Make<TNewEdit>(300, 100);
  AnsiString text;
  for (int i = 0; i < 30; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  e->SetDisplayText(text);
  const int visible = e->VisibleLineCount();
  EXPECT_GE(visible, 2);
  EXPECT_LT(visible, 10);
  EXPECT_GE(e->LineHeight(), 16);
  EXPECT_EQ(e->GetTopLine(), 0);
  e->SetSelStart(e->LineIndex(20));  // a selection change keeps the caret in view
  EXPECT_LE(e->GetTopLine(), 20);
  EXPECT_GT(e->GetTopLine() + visible, 20);
  e->SetSelStart(e->LineIndex(2));
  EXPECT_EQ(e->GetTopLine(), 2);
  e->SetTopLine(12);
  EXPECT_EQ(e->GetTopLine(), 12);

  e->BeginKeepPosition();
  e->BeginKeepPosition();
  e->SetSelStart(e->LineIndex(25));
  e->EndKeepPosition();
  EXPECT_EQ(e->SelStart(), e->LineIndex(25));
  e->EndKeepPosition();
  EXPECT_EQ(e->SelStart(), e->LineIndex(2));
  EXPECT_EQ(e->GetTopLine(), 12);
}

TEST_F(NewEditTest, UnderlinePanelsFollowTheRangeAcrossLines)
{
  TNewULEdit* e = Make<TNewULEdit>(200, 150);
  e->SetDisplayText("one two three four five six seven eight nine ten");
  ASSERT_GT(e->LineCount(), 1);
  const int second = e->LineIndex(1);
  // Four characters before the wrap and four after it, so the range needs a panel on each of two
  // lines.
  e->SetUnderLineStart(second - 4);
  e->SetUnderLineLength(8);
  e->SetShowUnderLine(true);
  std::vector<TUnderLine*> lines = e->UnderLines();
  ASSERT_EQ(lines.size(), 2u);
  for (TUnderLine* u : lines) {
    EXPECT_TRUE(u->Visible());
    EXPECT_FALSE(u->Enabled());
    EXPECT_EQ(u->Color(), clBlue);
    // The panels are siblings of the edit, so their expected positions add the edit's own Left or
    // Top to the client coordinates from PosFromChar.
    EXPECT_EQ(u->Parent(), form);
    EXPECT_GT(u->Width(), 0);
    EXPECT_EQ(u->Height(), 2);  // 16-pixel font / 8
  }
  EXPECT_GT(lines[1]->Top(), lines[0]->Top());
  EXPECT_EQ(lines[1]->Left(), e->Left() + e->PosFromChar(second).x);

  // One line: one panel, under the text.
  e->SetUnderLineStart(0);
  e->SetUnderLineLength(3);
  e->UpdateUnderLines();
  lines = e->UnderLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Left(), e->Left() + e->PosFromChar(0).x);
  EXPECT_EQ(lines[0]->Width(), e->PosFromChar(3).x - e->PosFromChar(0).x);
  EXPECT_GT(lines[0]->Top(), e->Top() + e->PosFromChar(0).y);

  e->SetUnderLineLength(0);
  e->UpdateUnderLinesIfShown();
  EXPECT_TRUE(e->UnderLines().empty());

  e->SetUnderLineLength(3);
  e->UpdateUnderLines();
  EXPECT_EQ(e->UnderLines().size(), 1u);
  // Clearing removes the panels but keeps the range and the shown state, so the next update can
  // rebuild them; ResetUnderLine below zeroes the range as well.
  e->ClearUnderLines();
  EXPECT_TRUE(e->UnderLines().empty());
  e->UpdateUnderLinesIfShown();  // laid out again after a clear
  EXPECT_EQ(e->UnderLines().size(), 1u);
  e->ResetUnderLine();
  EXPECT_TRUE(e->UnderLines().empty());
  EXPECT_EQ(e->UnderLineStart(), 0);
  EXPECT_EQ(e->UnderLineLength(), 0);
  e->SetUnderLineLength(3);
  e->SetShowUnderLine(false);
  EXPECT_TRUE(e->UnderLines().empty());
}

TEST_F(NewEditTest, CaretMovesKeepTheUnderlineWithoutLookingItUpUntilTheTextChanges)
{
  TNewULEdit* e = Make<TNewULEdit>(300, 150);
  e->SetDisplayText("one two three four five six seven");
  e->SetUnderLineStart(8);
  e->SetUnderLineLength(5);
  e->SetShowUnderLine(true);
  ASSERT_EQ(e->UnderLines().size(), 1u);
  const int left = e->UnderLines()[0]->Left();
  const int lookups = e->UnderLineLookups();
  // Playback steps the caret through the text: the underline stays, nothing is looked up.
  for (int pos = 0; pos < 20; ++pos)
    e->SetSelStart(pos);
  e->SetSelLength(2);
  EXPECT_EQ(e->UnderLineLookups(), lookups);
  ASSERT_EQ(e->UnderLines().size(), 1u);
  EXPECT_EQ(e->UnderLines()[0]->Left(), left);

  // A larger first word pushes the underlined run right: the next caret move finds it again.
  e->SetSelStart(0);
  e->SetSelLength(3);
  // This changes the layout but not the characters, so comparing the text alone would not reveal
  // that the run has moved.
  e->SelAttributes()->SetSize(24);
  e->SetSelStart(1);
  EXPECT_GT(e->UnderLineLookups(), lookups);
  ASSERT_EQ(e->UnderLines().size(), 1u);
  EXPECT_EQ(e->UnderLines()[0]->Left(), e->Left() + e->PosFromChar(8).x);
  EXPECT_GT(e->UnderLines()[0]->Left(), left);
  // So does a new range.
  e->SetUnderLineStart(14);
  e->SetSelStart(2);
  EXPECT_EQ(e->UnderLines()[0]->Left(), e->Left() + e->PosFromChar(14).x);
}

TEST_F(NewEditTest, ScrollToCharBringsALowLineToTheMiddle)
{
  TNewULEdit* e = Make<TNewULEdit>(300, 100);
  AnsiString text;
  for (int i = 0; i < 40; ++i)
    text += "row " + std::to_string(i) + "\r\n";
  e->SetDisplayText(text);
  const int visible = e->VisibleLineCount();
  e->ScrollToChar(e->LineIndex(20));
  // A line below the view lands in its middle: with 5 visible lines the top would be 20 - 5 / 2 =
  // 18. A line above the view, like 3 below, becomes the top line itself.
  EXPECT_EQ(e->GetTopLine(), 20 - visible / 2);
  e->ScrollToChar(e->LineIndex(3));
  EXPECT_EQ(e->GetTopLine(), 3);
}

TEST_F(NewEditTest, SnapshotsRestoreTextAndAttributes)
{
  TNewEditEx* e = Make<TNewEditEx>();
  e->PopSnapshot();  // nothing saved: nothing happens
  EXPECT_EQ(e->SnapshotCount(), 0);
  e->SetDisplayText("I _____ tea");
  e->SetSelStart(2);
  e->SetSelLength(5);
  e->SelAttributes()->SetColor(clRed);
  e->PushSnapshot();
  // The new word is as long as the blanks, so offsets 2 to 6 still fit; replacing the text
  // collapses the selection, so it is set again.
  e->SetSelText("drink");
  e->SetSelStart(2);
  e->SetSelLength(5);
  e->SelAttributes()->SetColor(clGreen);
  e->PushSnapshot();
  e->SetText("changed");
  EXPECT_EQ(e->SnapshotCount(), 2);
  e->PopSnapshot();
  EXPECT_EQ(e->Text(), "I drink tea");
  e->SetSelStart(3);
  EXPECT_EQ(e->SelAttributes()->Color(), clGreen);
  e->PopSnapshot();
  EXPECT_EQ(e->Text(), "I _____ tea");
  e->SetSelStart(3);
  EXPECT_EQ(e->SelAttributes()->Color(), clRed);
  EXPECT_EQ(NameAt(e, 0), "Comic Sans MS");
  EXPECT_EQ(e->SnapshotCount(), 0);
  e->PushSnapshot();
  e->ClearSnapshots();
  EXPECT_EQ(e->SnapshotCount(), 0);
}

TEST_F(NewEditTest, MouseUpEditRefusesTheLeftPress)
{
  TRichEditForMouseUp* e = Make<TRichEditForMouseUp>();
  EXPECT_TRUE(e->RefuseLeftDown());
  EXPECT_FALSE(e->DoubleClicks());
  TNewEdit* plain = Make<TNewEdit>();
  EXPECT_FALSE(plain->RefuseLeftDown());
  EXPECT_FALSE(plain->DoubleClicks());
}

// A window laid out before it is first shown: the panels move under their text runs when it shows,
// exactly where a control laid out on the shown window puts them.
TEST(NewULEditShow, UnderlinePanelsLaidOutBeforeTheWindowShowsMoveUnderTheirRuns)
{
  // The fixture does not serve here because its SetUp already shows the form, so the application
  // is ensured by hand.
  EnsureUiApplication();
  const AnsiString text = "one two three four five six seven eight nine ten eleven twelve";
  auto make = [&](TForm* form, int start) {
    auto* e = new TNewULEdit(form);
    e->SetParent(form);
    e->SetBounds(20, 30, 200, 150);
    e->Font()->SetName("Comic Sans MS");
    e->Font()->SetSize(12);
    e->SetDisplayText(text);
    e->SetUnderLineStart(start);
    e->SetUnderLineLength(8);
    e->SetShowUnderLine(true);
    return e;
  };
  auto bounds = [](TNewULEdit* e) {
    std::vector<TRect> out;
    for (TUnderLine* u : e->UnderLines())
      out.push_back(u->BoundsRect());
    return out;
  };
  // The reference: laid out on a shown window, over the first line break.
  TForm* late = NewForm<TForm>(nullptr);
  late->SetBounds(0, 0, 600, 400);
  late->Show();
  TNewULEdit* after = make(late, 0);
  // Where the text wraps depends on the font, so the start is read from a control already laid out
  // and then reused for the other two.
  const int start = after->LineIndex(1) - 4;
  after->SetUnderLineStart(start);
  after->UpdateUnderLines();
  const std::vector<TRect> expected = bounds(after);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected[1].Left, after->Left() + after->PosFromChar(after->LineIndex(1)).x);

  TForm* early = NewForm<TForm>(nullptr);
  early->SetBounds(0, 0, 600, 400);
  TNewULEdit* before = make(early, start);
  early->Show();
  EXPECT_EQ(bounds(before), expected);

  // Laid out while hidden on a shown window, then shown by itself.
  auto* alone = new TNewULEdit(late);
  // Hidden before it gets its parent, so the whole layout happens while the control is invisible
  // on a visible window.
  alone->Hide();
  alone->SetParent(late);
  alone->SetBounds(20, 200, 200, 150);
  alone->Font()->SetName("Comic Sans MS");
  alone->Font()->SetSize(12);
  alone->SetDisplayText(text);
  alone->SetUnderLineStart(start);
  alone->SetUnderLineLength(8);
  alone->SetShowUnderLine(true);
  alone->Show();
  std::vector<TRect> moved = bounds(alone);
  // This edit has its top at 200 instead of 30, so its panels are moved up by 170 for the
  // comparison.
  for (TRect& r : moved)
    OffsetRect(r, 0, -170);
  EXPECT_EQ(moved, expected);

  // A resize of the shown control lays them out again.
  before->SetBounds(20, 30, 320, 150);
  after->SetBounds(20, 30, 320, 150);
  EXPECT_EQ(bounds(before), bounds(after));
  early->Free();
  late->Free();
}

}  // namespace
