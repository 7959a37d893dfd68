// An underlined edit on a page that comes on screen: Qt walks the page's children to show them,
// and the edit's size change held back while it was hidden reaches it during that walk.
#include "foundation/controls/NewEdit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(UnderLineShowTest, AnEditScrolledBySizeWhileItsPageIsShownKeepsItsUnderlines)
{
  EnsureUiApplication();
  TForm* form = NewForm<TForm>(nullptr);
  form->SetBounds(0, 0, 700, 500);
  form->Show();
  auto* page = new TPanel(form);
  page->SetParent(form);
  page->SetBounds(0, 0, 700, 500);
  auto* edit = new TNewULEdit(form);
  edit->SetParent(page);
  edit->SetBounds(10, 10, 200, 80);
  AnsiString text;
  for (int i = 0; i < 40; ++i)
    text += "one two three four five six seven eight nine ten ";
  edit->SetDisplayText(text);
  ASSERT_GT(edit->LineCount(), 10);
  // Underlined near the end, with the edit scrolled there: the panels are the page's children
  // after the edit.
  const int at = static_cast<int>(text.size()) - 30;
  edit->SetUnderLineStart(at);
  edit->SetUnderLineLength(20);
  edit->ScrollToChar(at);
  edit->SetShowUnderLine(true);
  ASSERT_FALSE(edit->UnderLines().empty());

  // Hidden, the page's edit grows: Qt keeps the resize until the edit is shown, and the taller
  // edit then needs less scrolling, so its scroll position changes inside the show.
  page->SetVisible(false);
  edit->SetBounds(10, 10, 600, 400);
  page->SetVisible(true);

  EXPECT_TRUE(edit->Widget()->isVisible());
  const std::vector<TUnderLine*> lines = edit->UnderLines();
  ASSERT_FALSE(lines.empty());
  for (TUnderLine* u : lines)
    EXPECT_TRUE(u->Widget()->isVisible());
  form->Free();
}

}  // namespace
