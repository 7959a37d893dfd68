// List views: owner data asked lazily, columns, sorting, selection events and caption edits.
#include "platform/ui/ListView.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListViewModel.h"

#include <QHeaderView>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class ListViews : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 500, 400);
    lv = new TListView(form.get());
    lv->SetParent(form.get());
    lv->SetBounds(10, 10, 300, 150);
    lv->SetViewStyle(vsReport);
  }
  void AddColumns(std::initializer_list<int> widths)
  {
    for (int w : widths) {
      TListColumn* c = lv->Columns()->Add();
      c->SetCaption("c" + std::to_string(lv->Columns()->Count()));
      c->SetWidth(w);
    }
  }
  TListItem* AddItem(const AnsiString& caption, int data = 0)
  {
    TListItem* item = lv->Items()->Add();
    item->SetCaption(caption);
    item->SetData(IntToObj(data));
    return item;
  }
  // Paints the list as the screen would.
  void Paint() { lv->Widget()->grab(); }
  std::string Captions() const
  {
    std::string s;
    for (int i = 0; i < lv->Items()->Count(); ++i)
      s += lv->Items()->Item(i)->Caption() + " ";
    return s;
  }
  TOwnedPtr<TForm> form;
  TListView* lv = nullptr;
};

TEST_F(ListViews, OwnerDataAsksOnDataOnlyForRowsOnTheScreen)
{
  AddColumns({120, 80});
  lv->SetOwnerData(true);
  std::set<int> asked;
  lv->OnData = [&](TObject*, TListItem* item) {
    asked.insert(item->Index());
    item->SetCaption("row " + std::to_string(item->Index()));
    item->SubItems()->Add("sub " + std::to_string(item->Index()));
    item->SetImageIndex(-1);
  };
  lv->Items()->SetCount(10000);
  EXPECT_EQ(lv->Items()->Count(), 10000);
  EXPECT_TRUE(asked.empty());  // counting asks nothing

  Paint();
  const int visible = lv->VisibleRowCount();
  ASSERT_GT(visible, 3);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(*asked.begin(), 0);
  EXPECT_LE(*asked.rbegin(), visible + 1);

  // Scrolled down, a painting asks for the rows now shown and no others.
  const int rowHeight = lv->Items()->Item(0)->DisplayRect(drBounds).Height();
  ASSERT_GT(rowHeight, 0);
  lv->Scroll(0, rowHeight * 5000);
  ASSERT_NE(lv->TopItem(), nullptr);
  EXPECT_EQ(lv->TopItem()->Index(), 5000);
  EXPECT_EQ(lv->TopItem()->Caption(), "row 5000");
  asked.clear();
  Paint();
  ASSERT_FALSE(asked.empty());
  EXPECT_GE(*asked.begin(), 5000);
  EXPECT_LE(*asked.rbegin(), 5000 + visible + 1);

  // The item under a point of the first column is filled for its row.
  const TRect r = lv->Items()->Item(5002)->DisplayRect(drBounds);
  TListItem* hit = lv->GetItemAt(r.Left + 5, r.Top + 2);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Caption(), "row 5002");
  EXPECT_EQ(hit->SubItems()->Strings(0), "sub 5002");

  // Selecting reports the row's item; a shrinking count keeps the rows below it.
  std::string log;
  lv->OnSelectItem = [&](TObject*, TListItem* item, bool on) {
    log += (item ? item->Caption() : AnsiString("none")) + (on ? "+" : "-") + ";";
  };
  lv->SetItemIndex(7);
  EXPECT_EQ(log, "row 7+;");
  EXPECT_TRUE(lv->Items()->Item(7)->Selected());
  lv->Items()->SetCount(20);
  EXPECT_EQ(lv->ItemIndex(), 7);
  EXPECT_LT(*asked.rbegin(), 10000);
}

TEST_F(ListViews, ColumnOfWidthZeroIsHidden)
{
  AddColumns({100, 0, 60});
  TListItem* item = AddItem("a");
  item->SubItems()->Add("hidden");
  item->SubItems()->Add("shown");
  QHeaderView* header = lv->Widget()->findChild<QHeaderView*>();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->isSectionHidden(1));
  EXPECT_EQ(item->DisplayRect(drBounds).Width(), 160);

  // Without RowSelect only the first column answers GetItemAt.
  const TRect r = item->DisplayRect(drBounds);
  EXPECT_EQ(lv->GetItemAt(r.Left + 50, r.Top + 2), item);
  EXPECT_EQ(lv->GetItemAt(r.Left + 130, r.Top + 2), nullptr);
  lv->SetRowSelect(true);
  EXPECT_EQ(lv->GetItemAt(r.Left + 130, r.Top + 2), item);

  lv->Column(1)->SetWidth(40);
  EXPECT_FALSE(header->isSectionHidden(1));
  EXPECT_EQ(header->sectionSize(1), 40);
  EXPECT_EQ(item->DisplayRect(drBounds).Width(), 200);
  lv->Column(1)->SetWidth(0);
  EXPECT_TRUE(header->isSectionHidden(1));
  EXPECT_EQ(lv->Column(1)->Width(), 0);
}

TEST_F(ListViews, SortsByOnCompareAndKeepsTheSelectionWithItsItem)
{
  AddItem("b", 2);
  TListItem* c = AddItem("c", 1);
  AddItem("a", 3);
  lv->SetItemIndex(1);
  ASSERT_EQ(lv->Selected(), c);

  // Without OnCompare: by caption.
  EXPECT_TRUE(lv->AlphaSort());
  EXPECT_EQ(Captions(), "a b c ");
  EXPECT_EQ(lv->Selected(), c);
  EXPECT_EQ(lv->ItemIndex(), 2);
  EXPECT_EQ(c->Index(), 2);

  // OnCompare decides, given CustomSort's value as Data.
  int seenData = -1;
  lv->OnCompare = [&](TObject*, TListItem* a, TListItem* b, int data, int& compare) {
    seenData = data;
    compare = ObjToInt(a->Data()) - ObjToInt(b->Data());
  };
  EXPECT_TRUE(lv->CustomSort(nullptr, 7));
  EXPECT_EQ(seenData, 7);
  EXPECT_EQ(Captions(), "c b a ");
  EXPECT_EQ(lv->ItemIndex(), 0);
  EXPECT_TRUE(lv->CustomSort(
      [](TListItem* a, TListItem* b, LPARAM) { return CompareStr(b->Caption(), a->Caption()); },
      0));
  EXPECT_EQ(Captions(), "c b a ");

  // stData sorts at once and again whenever an item's Data changes; captions do not.
  lv->SetSortType(stData);
  EXPECT_EQ(Captions(), "c b a ");
  int changes = 0;
  lv->OnChange = [&](TObject*, TListItem*, TItemChange) { ++changes; };
  c->SetData(IntToObj(9));
  EXPECT_EQ(Captions(), "b a c ");
  EXPECT_EQ(changes, 0);  // Data is no change of the item's look
  c->SetCaption("0");
  EXPECT_EQ(Captions(), "b a 0 ");
  // stText: captions sort through OnCompare when it is set, by text without it.
  lv->OnCompare = nullptr;
  lv->SetSortType(stText);
  EXPECT_EQ(Captions(), "0 a b ");
  AddItem("Z");  // an added item sorts in once it has its caption
  EXPECT_EQ(Captions(), "0 Z a b ");
}

TEST_F(ListViews, SelectionEventsAndMultiSelect)
{
  TListItem* a = AddItem("a");
  TListItem* b = AddItem("b");
  TListItem* c = AddItem("c");
  std::string log;
  lv->OnSelectItem = [&](TObject*, TListItem* item, bool on) {
    log += item->Caption() + (on ? "+" : "-") + ";";
  };
  int stateChanges = 0;
  lv->OnChange = [&](TObject*, TListItem*, TItemChange change) {
    stateChanges += change == ctState;
  };
  lv->SetSelected(a);
  b->SetSelected(true);  // a single-selection list lets the old one go first
  EXPECT_EQ(log, "a+;a-;b+;");
  EXPECT_EQ(stateChanges, 3);
  EXPECT_EQ(lv->SelCount(), 1);
  EXPECT_THROW(lv->SetItemIndex(3), EListError);
  lv->SetSelected(nullptr);
  EXPECT_EQ(lv->ItemIndex(), -1);
  EXPECT_EQ(lv->Selected(), nullptr);

  lv->SetMultiSelect(true);
  log.clear();
  c->SetSelected(true);
  a->SetSelected(true);
  EXPECT_EQ(log, "c+;a+;");
  EXPECT_EQ(lv->SelCount(), 2);
  EXPECT_EQ(lv->Selected(), a);
  TListItem* next = lv->GetNextItem(a, sdAll, TItemStates() << isSelected);
  EXPECT_EQ(next, c);
  EXPECT_EQ(lv->GetNextItem(c, sdAll, TItemStates() << isSelected), nullptr);
  lv->SetItemFocused(b);
  EXPECT_EQ(lv->ItemFocused(), b);
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(b->Selected());

  // A deleted item is reported by OnDeletion, not as deselected.
  std::string deleted;
  lv->OnDeletion = [&](TObject*, TListItem* item) { deleted += item->Caption(); };
  log.clear();
  c->Delete();
  EXPECT_EQ(deleted, "c");
  EXPECT_EQ(log, "");
  EXPECT_EQ(lv->SelCount(), 1);
  EXPECT_EQ(b->Index(), 1);
}

TEST_F(ListViews, CaptionEditsAndChecks)
{
  TListItem* a = AddItem("a");
  std::string log;
  bool allow = true;
  lv->OnEditing = [&](TObject*, TListItem* item, bool& ok) {
    log += "editing " + item->Caption() + ";";
    ok = allow;
  };
  lv->OnEdited = [&](TObject*, TListItem*, AnsiString& s) {
    log += "edited " + s + ";";
    s = Trim(s);
  };
  EXPECT_TRUE(lv->EditCaptionByUser(a, " 新しい名前 "));
  EXPECT_EQ(a->Caption(), "新しい名前");
  EXPECT_EQ(log, "editing a;edited  新しい名前 ;");
  allow = false;
  EXPECT_FALSE(lv->EditCaptionByUser(a, "x"));
  EXPECT_EQ(a->Caption(), "新しい名前");
  allow = true;
  lv->SetReadOnly(true);
  log.clear();
  EXPECT_FALSE(lv->EditCaptionByUser(a, "x"));
  EXPECT_EQ(log, "");

  // A click on a check box ticks the item and is reported as a change of state.
  lv->SetCheckboxes(true);
  std::string changes;
  lv->OnChange = [&](TObject*, TListItem* item, TItemChange change) {
    changes += item->Caption() + (change == ctState ? " state;" : " other;");
  };
  const QModelIndex index = lv->Model()->index(0, 0);
  EXPECT_TRUE(lv->Model()->flags(index) & Qt::ItemIsUserCheckable);
  lv->Model()->setData(index, Qt::Checked, Qt::CheckStateRole);
  EXPECT_TRUE(a->Checked());
  EXPECT_EQ(lv->Model()->data(index, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(changes, "新しい名前 state;");
}

TEST_F(ListViews, IconViewPlacesItemsAndHasNoTopItem)
{
  lv->SetViewStyle(vsIcon);
  for (int i = 0; i < 30; ++i)
    AddItem("item" + std::to_string(i));
  EXPECT_EQ(lv->TopItem(), nullptr);
  EXPECT_EQ(lv->VisibleRowCount(), 0);
  TListItem* item = lv->Items()->Item(3);
  const TRect r = item->DisplayRect(drBounds);
  ASSERT_FALSE(r.Width() <= 0);
  EXPECT_EQ(lv->GetItemAt(r.Left + r.Width() / 2, r.Top + r.Height() / 2), item);
  // Back in the report view the items are where they were.
  lv->SetViewStyle(vsList);
  EXPECT_EQ(lv->TopItem(), lv->Items()->Item(0));
  EXPECT_GT(lv->VisibleRowCount(), 0);
}

bool CellIsBlank(const QImage& img, const TRect& r)
{
  const QColor back = img.pixelColor(r.Left + 1, r.Top + 1);
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
    for (int x = r.Left + 1; x < r.Right - 1; ++x)
      if (img.pixelColor(x, y) != back)
        return false;
  return true;
}

TEST_F(ListViews, CustomDrawingDrawsOnTheCanvasInClientCoordinates)
{
  AddColumns({100, 100});
  TListItem* a = AddItem("aaaa");
  a->SubItems()->Add("xxxx");
  TListItem* b = AddItem("bbbb");
  b->SubItems()->Add("yyyy");
  std::set<std::pair<int, int>> subCalls;
  std::set<int> itemFonts;
  lv->OnCustomDrawItem = [&](TListView* s, TListItem* item, TCustomDrawState, bool& def) {
    const TRect r = item->DisplayRect(drBounds);
    s->Canvas()->Brush()->SetColor(item->Index() == 0 ? clRed : clBlue);
    s->Canvas()->FillRect(TRect(r.Left + 2, r.Top + 2, r.Left + 6, r.Top + 6));
    itemFonts.insert(s->Canvas()->Font()->Size());
    def = true;
  };
  lv->OnCustomDrawSubItem = [&](TListView* s, TListItem* item, int sub, TCustomDrawState,
                                bool& def) {
    subCalls.insert({item->Index(), sub});
    // The second row's sub-item is the program's alone.
    def = item->Index() == 0;
    (void)s;
  };
  const QImage img = lv->Widget()->grab().toImage();
  const TRect ra = a->DisplayRect(drBounds);
  const TRect rb = b->DisplayRect(drBounds);
  ASSERT_FALSE(ra.Width() == 0);
  EXPECT_EQ(img.pixelColor(ra.Left + 3, ra.Top + 3), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(rb.Left + 3, rb.Top + 3), QColor(Qt::blue));
  EXPECT_NE(img.pixelColor(ra.Left + 7, ra.Top + 3), QColor(Qt::red));
  EXPECT_EQ(itemFonts, std::set<int>{lv->Font()->Size()});
  EXPECT_EQ(subCalls, (std::set<std::pair<int, int>>{{0, 1}, {1, 1}}));
  // Row a's sub-item text is drawn, row b's is not.
  EXPECT_FALSE(CellIsBlank(img, TRect(ra.Left + 100, ra.Top, ra.Left + 200, ra.Bottom)));
  EXPECT_TRUE(CellIsBlank(img, TRect(rb.Left + 100, rb.Top, rb.Left + 200, rb.Bottom)));
}

TEST_F(ListViews, AFontChosenWhileDrawingAnItemDrawsItsTextsAndIndentMovesThePictures)
{
  AddColumns({150});
  TListItem* a = AddItem("MMMMMM");
  const auto textWidth = [&]() {
    const QImage img = lv->Widget()->grab().toImage();
    const TRect r = a->DisplayRect(drBounds);
    const QColor back = img.pixelColor(r.Right - 2, r.Top + 1);
    int right = -1;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (img.pixelColor(x, y) != back)
          right = std::max(right, x);
    return right;
  };
  lv->Font()->SetSize(16);
  const int normal = textWidth();
  lv->OnCustomDrawItem = [&](TListView* s, TListItem*, TCustomDrawState, bool&) {
    s->Canvas()->Font()->SetSize(s->Font()->Size() - 6);
  };
  const int smaller = textWidth();
  EXPECT_GT(normal, 0);
  EXPECT_LT(smaller, normal);
  EXPECT_GT(smaller, 0);

  // An indent of one puts a small picture's width before the text.
  lv->OnCustomDrawItem = nullptr;
  a->SetIndent(1);
  EXPECT_EQ(a->Indent(), 1);
  EXPECT_GE(textWidth(), normal + 16);
}

// A row is as high as the list's font and its small pictures make it, whatever the first row
// happens to show when the rows are laid out: rows that grew or shrank as the user worked put a
// double-click on another row.
TEST_F(ListViews, RowsKeepTheHeightOfTheFontAndThePicturesWhateverTheFirstRowShows)
{
  AddColumns({100, 100});
  TImageList images(16, 16);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect(0, 0, 16, 16));
  images.Add(&red, nullptr);
  const auto heights = [&]() {
    Paint();
    std::set<int> h;
    for (int i = 0; i < lv->Items()->Count(); ++i)
      h.insert(lv->Items()->Item(i)->DisplayRect(drBounds).Height());
    return h;
  };

  // Items of their own: the first without a picture, then one with a picture put before it.
  lv->SetSmallImages(&images);
  AddItem("plain")->SetImageIndex(-1);
  AddItem("marked")->SetImageIndex(0);
  const std::set<int> first = heights();
  ASSERT_EQ(first.size(), 1u);
  const int h = *first.begin();
  EXPECT_GE(h, 16);
  lv->Items()->Insert(0)->SetImageIndex(0);
  EXPECT_EQ(heights(), std::set<int>{h});
  lv->Items()->Delete(0);
  lv->Items()->Item(0)->SetImageIndex(0);
  lv->SetSmallImages(&images);
  EXPECT_EQ(heights(), std::set<int>{h});

  // Owner data whose first row has no picture until the list is filled again.
  lv->Items()->Clear();
  lv->SetOwnerData(true);
  bool marked = false;
  lv->OnData = [&](TObject*, TListItem* item) {
    item->SetCaption("row");
    item->SubItems()->Add("sub");
    item->SetImageIndex(marked || item->Index() > 0 ? 0 : -1);
  };
  lv->Items()->SetCount(5);
  EXPECT_EQ(heights(), std::set<int>{h});
  marked = true;
  lv->Items()->SetCount(6);
  EXPECT_EQ(heights(), std::set<int>{h});

  // Without pictures the font alone decides, and a larger font makes every row taller.
  lv->SetSmallImages(nullptr);
  marked = false;
  const std::set<int> plain = heights();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_LT(*plain.begin(), h);
  lv->Font()->SetSize(lv->Font()->Size() * 3);
  const std::set<int> large = heights();
  ASSERT_EQ(large.size(), 1u);
  EXPECT_GT(*large.begin(), *plain.begin());
}

}  // namespace
