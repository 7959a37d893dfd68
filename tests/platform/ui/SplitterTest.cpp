// Splitters: dragging resizes the control before the splitter within MinSize and the room left.
#include "platform/ui/Splitter.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <gtest/gtest.h>

namespace {

class Splitters : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    tree = new TPanel(form.get());
    tree->SetParent(form.get());
    tree->SetWidth(100);
    tree->SetAlign(alLeft);
    split = new TSplitter(form.get());
    split->SetParent(form.get());
    split->SetLeft(tree->Width() + 1);  // placed right of the panel, as the designer would
    rest = new TPanel(form.get());
    rest->SetParent(form.get());
    rest->SetAlign(alClient);
  }
  // A drag of the splitter by dx pixels.
  void Drag(int dx, int dy = 0)
  {
    split->MouseDown(mbLeft, TShiftState() << ssLeft, 1, 10);
    split->MouseMove(TShiftState() << ssLeft, 1 + dx / 2, 10 + dy / 2);
    split->MouseMove(TShiftState() << ssLeft, 1 + dx, 10 + dy);
    split->MouseUp(mbLeft, TShiftState(), 1 + dx, 10 + dy);
  }
  TOwnedPtr<TForm> form;
  TPanel* tree = nullptr;
  TSplitter* split = nullptr;
  TPanel* rest = nullptr;
};

TEST_F(Splitters, DragResizesTheControlBeforeIt)
{
  EXPECT_EQ(split->Left(), 100);
  EXPECT_EQ(split->Cursor(), crHSplit);
  EXPECT_EQ(split->ResizedControl(), tree);
  int moved = 0;
  split->OnMoved = [&](TObject*) { ++moved; };
  Drag(50);
  EXPECT_EQ(tree->Width(), 150);
  EXPECT_EQ(split->Left(), 150);
  EXPECT_EQ(rest->Left(), 153);
  EXPECT_EQ(moved, 1);
  Drag(0);  // no change, no event
  EXPECT_EQ(moved, 1);

  // Not wider than what leaves MinSize to the rest: 400 - 30 - 3.
  Drag(1000);
  EXPECT_EQ(tree->Width(), 367);
  // Not narrower than MinSize; at or under it the control snaps shut.
  split->SetAutoSnap(false);
  Drag(-1000);
  EXPECT_EQ(tree->Width(), 30);
  split->SetAutoSnap(true);
  Drag(10);
  EXPECT_EQ(tree->Width(), 40);
  Drag(-15);
  EXPECT_EQ(tree->Width(), 0);
  // A closed control can be dragged open again.
  EXPECT_EQ(split->ResizedControl(), tree);
  Drag(80);
  EXPECT_EQ(tree->Width(), 80);
}

TEST_F(Splitters, OnCanResizeAndOtherSides)
{
  split->OnCanResize = [](TObject*, int& size, bool& accept) {
    if (size > 200)
      accept = false;
    size -= size % 10;
  };
  Drag(57);
  EXPECT_EQ(tree->Width(), 150);
  Drag(60);  // 180 on the way, then 210 refused: the last accepted size stays
  EXPECT_EQ(tree->Width(), 180);
  split->OnCanResize = nullptr;

  // A splitter aligned at the bottom resizes the control under it from its top edge.
  auto* bottom = new TPanel(form.get());
  bottom->SetParent(form.get());
  bottom->SetHeight(80);
  bottom->SetAlign(alBottom);
  auto* hsplit = new TSplitter(form.get());
  hsplit->SetParent(form.get());
  hsplit->SetAlign(alBottom);  // turned across: 3 pixels high
  EXPECT_EQ(hsplit->Height(), 3);
  hsplit->SetTop(bottom->Top() - 10);  // above the panel
  EXPECT_EQ(hsplit->Cursor(), crVSplit);
  EXPECT_EQ(hsplit->Top(), 300 - 80 - 3);
  EXPECT_EQ(hsplit->ResizedControl(), bottom);
  hsplit->MouseDown(mbLeft, TShiftState() << ssLeft, 10, 1);
  hsplit->MouseMove(TShiftState() << ssLeft, 10, -39);
  EXPECT_EQ(bottom->Height(), 80);  // shown as a line until released
  hsplit->MouseUp(mbLeft, TShiftState(), 10, -39);
  EXPECT_EQ(bottom->Height(), 120);
  EXPECT_EQ(bottom->Top(), 180);
  EXPECT_EQ(hsplit->Top(), 177);
  hsplit->SetResizeStyle(rsUpdate);
  hsplit->MouseDown(mbLeft, TShiftState() << ssLeft, 10, 1);
  hsplit->MouseMove(TShiftState() << ssLeft, 10, 21);
  EXPECT_EQ(bottom->Height(), 100);
  hsplit->MouseUp(mbLeft, TShiftState(), 10, 1);
  EXPECT_EQ(bottom->Height(), 100);
}

}  // namespace
