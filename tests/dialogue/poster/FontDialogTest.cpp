// The program's font dialog and the 16-colour grid: the list of faces, the caller's font on OK and
// on Cancel, the text and font modes, and the grid's cells.
#include "dialogue/poster/dlgMyFont.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ColorGrid.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// These tests fill the list of faces, run the font dialog as the program would, and check what
// comes back in the caller's font. A test loads a TFont with SetFont, reads the controls it
// filled, queues an answer in a ModalResponder and only then calls ShowModal. The TFont is
// declared before the dialog, so it outlives the form that writes to it on OK. Each dialog comes
// from Make, after the fixture's constructor has made sure that a UI application exists.
struct FontDialog : ::testing::Test {
  FontDialog() { EnsureUiApplication(); }
  std::unique_ptr<TMyFontDialog> Make()
  {
    return std::unique_ptr<TMyFontDialog>(NewForm<TMyFontDialog>(nullptr));
  }
};

TEST_F(FontDialog, FaceListPutsJapaneseFacesFirstAndLeavesOutVerticalFaces)
{
  TStringList list;
  FillTrueTypeFontList(&list);
  ASSERT_GT(list.Count(), 1);
  const int gothic = list.IndexOf("ＭＳ ゴシック");
  ASSERT_GE(gothic, 0);
  // This flag is set at the first Latin face and never cleared, so a single pass catches any
  // Japanese face that comes later.
  bool latinSeen = false;
  for (int i = 0; i < list.Count(); ++i) {
    EXPECT_NE(list[i][0], '@') << list[i];
    EXPECT_LE(list[i].size(), 32u);
    // The object slot holds the charset number itself, cast to a pointer. It must not be
    // dereferenced or freed.
    const bool japanese = reinterpret_cast<std::intptr_t>(list.Objects(i)) == SHIFTJIS_CHARSET;
    if (!japanese)
      latinSeen = true;
    else
      EXPECT_FALSE(latinSeen) << "a Japanese face after a Latin one: " << list[i];
  }
  EXPECT_TRUE(latinSeen);
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(list.Objects(gothic)), SHIFTJIS_CHARSET);
}

TEST_F(FontDialog, OkWithoutChangesMakesTheCallersFontTwentyFourPoints)
{
  TFont caller;
  caller.SetName("ＭＳ ゴシック");
  caller.SetSize(10);
  caller.SetStyle(TFontStyles() << fsBold);
  caller.SetColor(clBlue);
  auto dlg = Make();
  dlg->SetFont(&caller);
  EXPECT_EQ(dlg->edFontName->Text(), "ＭＳ ゴシック");
  EXPECT_GE(dlg->lbFontName->ItemIndex(), 0);
  EXPECT_EQ(dlg->lbStyle->ItemIndex(), 2);
  EXPECT_EQ(dlg->edStyle->Text(), "太字");
  ModalResponder responder;
  // ShowModal does not return until the form closes, so the answer has to be queued before it.
  responder.ExpectClick("TMyFontDialog", "Button1");
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  // The size goes in as 10 and comes out as 24 although nothing was chosen, while name, style and
  // colour survive.
  EXPECT_EQ(caller.Size(), 24);
  EXPECT_EQ(caller.Name(), "ＭＳ ゴシック");
  EXPECT_TRUE(caller.Style().Contains(fsBold));
  EXPECT_EQ(caller.Color(), clBlue);
}

TEST_F(FontDialog, ChoicesReachTheCallerOnlyOnOk)
{
  TFont caller;
  caller.SetName("ＭＳ ゴシック");
  caller.SetSize(10);
  // Cancel runs first because both passes share one caller font; after an OK its name and size
  // would already have changed.
  for (const bool ok : {false, true}) {
    auto dlg = Make();
    dlg->SetFont(&caller);
    const int other = dlg->lbFontName->Items()->Count() - 1;  // a Latin face, last in the list
    const AnsiString otherName = (*dlg->lbFontName->Items())[other];
    ModalResponder responder;
    responder.Expect("TMyFontDialog", [&](FormDriver& f) {
      f.Select("lbFontName", other);
      f.Select("lbStyle", 3);
      // The grid's red cell: the second cell of the third row.
      auto& grid = f.Get<TColorGrid>("ColorGrid1");
      EXPECT_EQ(grid.ForegroundIndex(), -1);
      const int w = grid.Width() / 4, h = grid.Height() / 4;
      // Cell 9 is row 2 times 4 plus column 1. The added 1 moves the point off the cell's edge
      // into its inside.
      EXPECT_EQ(grid.CellAt(w + 1, 2 * h + 1), 9);
      grid.SetForegroundIndex(9);
      grid.Click();
      EXPECT_EQ(f.Text("edFontName"), otherName);
      EXPECT_EQ(f.Text("edStyle"), "太字 斜体");
      EXPECT_EQ(dlg->lbJpn->Font()->Name(), otherName);
      EXPECT_EQ(dlg->lbJpn->Font()->Color(), clRed);
      f.Click(ok ? "Button1" : "Button2");
      return mrNone;
    });
    dlg->ShowModal();
    if (!ok) {
      EXPECT_EQ(caller.Name(), "ＭＳ ゴシック");
      EXPECT_EQ(caller.Size(), 10);
    } else {
      EXPECT_EQ(caller.Name(), otherName);
      // The charset follows the chosen face and does not stay with the Japanese face the caller
      // started with.
      EXPECT_EQ(caller.Charset(), ANSI_CHARSET);
      EXPECT_TRUE(caller.Style().Contains(fsBold) && caller.Style().Contains(fsItalic));
      EXPECT_EQ(caller.Color(), clRed);
      EXPECT_EQ(caller.Size(), 24);
    }
  }
}

TEST_F(FontDialog, AMissingNameSelectsNoItemButStaysInTheEdit)
{
  TFont caller;
  caller.SetName("No Such Face");
  auto dlg = Make();
  dlg->SetFont(&caller);
  EXPECT_EQ(dlg->lbFontName->ItemIndex(), -1);
  EXPECT_EQ(dlg->edFontName->Text(), "No Such Face");
}

TEST_F(FontDialog, TextModeShowsTheMemoAndFontModeEndsAtItsTop)
{
  auto text = Make();
  text->SetTextMode(true);
  EXPECT_EQ(text->Caption(), "テキスト");
  EXPECT_TRUE(text->mmText->Visible());
  EXPECT_EQ(text->ClientHeight(), 358);

  auto font = Make();
  font->SetTextMode(false);
  EXPECT_EQ(font->Caption(), "フォント");
  EXPECT_FALSE(font->mmText->Visible());
  // Ending the client area at the memo's top cuts off the memo and whatever lies below it.
  EXPECT_EQ(font->ClientHeight(), font->mmText->Top());
}

TEST(ColorGrid, CellsAreTheSixteenColoursInRowsOfFour)
{
  EnsureUiApplication();
  TColorGrid grid(nullptr);
  // This size gives cells of 34 x 16, so point (34, 16) is the first pixel of column 1, row 1:
  // cell 1 * 4 + 1 = 5.
  grid.SetBounds(0, 0, 136, 64);
  EXPECT_EQ(grid.ForegroundIndex(), -1);
  EXPECT_EQ(TColorGrid::CellColor(0), clBlack);
  EXPECT_EQ(TColorGrid::CellColor(9), clRed);
  EXPECT_EQ(TColorGrid::CellColor(15), clWhite);
  EXPECT_EQ(grid.CellAt(0, 0), 0);
  EXPECT_EQ(grid.CellAt(135, 63), 15);
  EXPECT_EQ(grid.CellAt(34, 16), 5);
  // The last column ends at x = 135, so 136 is already outside and gives -1, not a cell of the
  // next row.
  EXPECT_EQ(grid.CellAt(136, 0), -1);
  // Valid indices are 0 to 15; 16 is ignored and the grid keeps its state without a selection.
  grid.SetForegroundIndex(16);
  EXPECT_EQ(grid.ForegroundIndex(), -1);
  grid.SetForegroundIndex(12);
  EXPECT_EQ(grid.ForegroundColor(), clBlue);
}

}  // namespace
