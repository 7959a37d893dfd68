// Tool bars and cool bars: layout, grouped check buttons, drop-down menus and actions.
#include "platform/ui/ToolBar.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

class ToolBars : public ::testing::Test {
protected:
  void SetUp() override
  {
    form.reset(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 600, 400);
    bar = new TToolBar(form.get());
    bar->SetParent(form.get());
    bar->SetAlign(alTop);
  }
  TToolButton* Add(TToolButtonStyle style, const AnsiString& name = "")
  {
    auto* b = new TToolButton(form.get());
    b->SetName(name);
    b->SetStyle(style);
    b->SetParent(bar);
    return b;
  }
  TOwnedPtr<TForm> form;
  TToolBar* bar = nullptr;
};

TEST_F(ToolBars, ButtonsAreLaidOutInOrderAndWrap)
{
  TToolButton* a = Add(tbsButton);
  TToolButton* sep = Add(tbsSeparator);
  TToolButton* drop = Add(tbsDropDown);
  auto* combo = new TComboBox(form.get());
  combo->SetWidth(100);
  combo->SetParent(bar);
  TToolButton* b = Add(tbsCheck);
  EXPECT_EQ(bar->ButtonCount(), 4);
  EXPECT_EQ(bar->Buttons(2), drop);
  EXPECT_EQ(b->Index(), 3);
  EXPECT_EQ(a->Left(), 0);
  EXPECT_EQ(a->Width(), 23);
  EXPECT_EQ(sep->Left(), 23);
  EXPECT_EQ(sep->Width(), 8);
  EXPECT_EQ(drop->Left(), 31);
  EXPECT_GT(drop->Width(), 23);
  EXPECT_EQ(combo->Left(), drop->Left() + drop->Width());
  EXPECT_EQ(b->Left(), combo->Left() + 100);
  EXPECT_EQ(bar->RowCount(), 1);

  // A narrower separator, a hidden button and an indent move the rest.
  sep->SetWidth(4);
  EXPECT_EQ(drop->Left(), 27);
  a->SetVisible(false);
  EXPECT_EQ(sep->Left(), 0);
  a->SetVisible(true);
  bar->SetIndent(5);
  EXPECT_EQ(a->Left(), 5);

  // Too narrow a bar wraps onto a new row; AutoSize makes the bar as tall as its rows.
  bar->SetAutoSize(true);
  form->SetWidth(140);
  EXPECT_GT(bar->RowCount(), 1);
  EXPECT_EQ(combo->Left(), 5);
  EXPECT_EQ(combo->Top(), 22);
  EXPECT_EQ(bar->Height(), b->Top() + b->Height());
  bar->SetWrapable(false);
  EXPECT_EQ(bar->RowCount(), 1);
  EXPECT_EQ(b->Top(), 0);

  // A freed button leaves no gap.
  drop->Free();
  EXPECT_EQ(combo->Left(), sep->Left() + sep->Width());
}

TEST_F(ToolBars, GroupedCheckButtonsKeepOneDown)
{
  TToolButton* g[3];
  for (auto& b : g) {
    b = Add(tbsCheck);
    b->SetGrouped(true);
  }
  Add(tbsSeparator);
  TToolButton* lone = Add(tbsCheck);
  lone->SetGrouped(true);  // a separator ends the group
  std::string log;
  for (int i = 0; i < 3; ++i)
    g[i]->OnClick = [&, i](TObject*) { log += std::to_string(i) + (g[i]->Down() ? "d;" : "u;"); };

  g[0]->SetDown(true);
  lone->SetDown(true);
  EXPECT_TRUE(g[0]->Down());
  g[1]->UserClick();
  EXPECT_FALSE(g[0]->Down());
  EXPECT_TRUE(g[1]->Down());
  EXPECT_TRUE(lone->Down());
  g[1]->UserClick();  // the down button of a group stays down
  EXPECT_TRUE(g[1]->Down());
  EXPECT_EQ(log, "1d;1d;");
  g[1]->SetAllowAllUp(true);
  g[1]->UserClick();
  EXPECT_FALSE(g[1]->Down());
  // By program: no click, the group still follows.
  g[2]->SetDown(true);
  g[0]->SetDown(true);
  EXPECT_FALSE(g[2]->Down());
  EXPECT_EQ(log, "1d;1d;1u;");
  // An ungrouped check button toggles both ways; a plain button stays up.
  TToolButton* single = Add(tbsCheck);
  single->UserClick();
  EXPECT_TRUE(single->Down());
  single->UserClick();
  EXPECT_FALSE(single->Down());
  TToolButton* plain = Add(tbsButton);
  plain->UserClick();
  EXPECT_FALSE(plain->Down());

  // The user's press and release on the button click it once.
  log.clear();
  g[2]->MouseDown(mbLeft, TShiftState() << ssLeft, 3, 3);
  g[2]->MouseUp(mbLeft, TShiftState(), 3, 3);
  EXPECT_EQ(log, "2d;");
  EXPECT_FALSE(g[0]->Down());
  g[1]->MouseDown(mbLeft, TShiftState() << ssLeft, 3, 3);
  g[1]->MouseUp(mbLeft, TShiftState(), 40, 3);  // released outside: no click
  EXPECT_EQ(log, "2d;");
}

TEST_F(ToolBars, DropDownArrowShowsTheMenuAndActionsDriveButtons)
{
  TToolButton* drop = Add(tbsDropDown);
  auto* menu = new TPopupMenu(form.get());
  auto* item = new TMenuItem(form.get());
  item->SetCaption("項目");
  menu->Items()->Add(item);
  drop->SetDropdownMenu(menu);
  int clicks = 0;
  drop->OnClick = [&](TObject*) { ++clicks; };
  TComponent* shownFor = nullptr;
  auto old = SetPopupMenuHook([&](TPopupMenu& m, int, int) {
    shownFor = m.PopupComponent();
    return nullptr;
  });
  drop->MouseDown(mbLeft, TShiftState() << ssLeft, drop->Width() - 3, 5);
  drop->MouseUp(mbLeft, TShiftState(), drop->Width() - 3, 5);
  EXPECT_EQ(shownFor, drop);
  EXPECT_EQ(clicks, 0);
  drop->MouseDown(mbLeft, TShiftState() << ssLeft, 3, 5);
  drop->MouseUp(mbLeft, TShiftState(), 3, 5);
  EXPECT_EQ(clicks, 1);
  SetPopupMenuHook(old);

  auto* ac = new TAction(form.get());
  ac->SetImageIndex(4);
  ac->SetAutoCheck(true);
  ac->SetHint("行間");
  int runs = 0;
  ac->OnExecute = [&](TObject*) { ++runs; };
  TToolButton* check = Add(tbsCheck);
  check->SetAction(ac);
  EXPECT_EQ(check->ImageIndex(), 4);
  EXPECT_EQ(check->Hint(), "行間");
  check->UserClick();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ac->Checked());
  EXPECT_TRUE(check->Down());
  ac->SetChecked(false);
  EXPECT_FALSE(check->Down());
}

TEST_F(ToolBars, CoolBarLaysBandsOutInRows)
{
  auto* cool = new TCoolBar(form.get());
  cool->SetParent(form.get());
  cool->SetBounds(0, 100, 400, 80);
  auto* tb = new TToolBar(form.get());
  tb->SetBounds(0, 0, 120, 22);
  auto* combo = new TComboBox(form.get());
  combo->SetWidth(90);
  TCoolBand* b1 = cool->Bands()->Add();
  b1->SetControl(tb);
  TCoolBand* b2 = cool->Bands()->Add();
  b2->SetBreak(false);
  b2->SetControl(combo);
  EXPECT_EQ(tb->Parent(), cool);
  EXPECT_EQ(cool->RowCount(), 1);
  // The first band holds its control after the grip; the last one reaches the bar's end.
  EXPECT_EQ(cool->BandRect(0).Left, 0);
  EXPECT_GT(tb->Left(), 0);
  EXPECT_EQ(cool->BandRect(1).Left, cool->BandRect(0).Right);
  EXPECT_EQ(cool->BandRect(1).Right, 400);
  EXPECT_GT(combo->Left(), cool->BandRect(1).Left);
  EXPECT_GT(combo->Width(), 90);

  b2->SetBreak(true);
  EXPECT_EQ(cool->RowCount(), 2);
  EXPECT_EQ(cool->BandRect(1).Top, cool->BandRect(0).Bottom);
  EXPECT_EQ(cool->BandRect(0).Height(), 26);  // the tool bar's 22 pixels with the band's border
  cool->SetAutoSize(true);
  EXPECT_EQ(cool->Height(), cool->BandRect(1).Bottom);
  combo->Free();
  EXPECT_EQ(b2->Control(), nullptr);
}

TEST_F(ToolBars, AButtonWithoutAPictureShowsItsCaptionOrItsHint)
{
  TToolButton* named = Add(tbsButton, "named");
  named->SetCaption("結合");
  TToolButton* hinted = Add(tbsButton, "hinted");
  hinted->SetHint("メモを編集|項目のメモを編集します");
  TToolButton* pictured = Add(tbsButton, "pictured");
  pictured->SetCaption("再生");
  TImageList images;
  TBitmap picture;
  picture.SetSize(16, 16);
  ASSERT_EQ(images.AddMasked(&picture, clWhite), 0);
  bar->SetImages(&images);
  pictured->SetImageIndex(0);
  named->SetImageIndex(5);  // not in the list: no picture

  // The text decides the width; a button with its picture keeps the bar's button size.
  const QFontMetrics fm(ToQFont(*bar->Font()));
  EXPECT_GE(named->Width(), fm.horizontalAdvance(ToQString("結合")));
  EXPECT_GE(hinted->Width(), fm.horizontalAdvance(ToQString("メモを編集")));
  EXPECT_LT(hinted->Width(), fm.horizontalAdvance(ToQString("メモを編集|項目")));
  EXPECT_EQ(pictured->Width(), bar->ButtonWidth());
  EXPECT_EQ(hinted->Left(), named->Left() + named->Width());

  // The text is painted: the face of a button without a picture is not blank.
  form->Show();
  const QImage shot = bar->Widget()->grab().toImage();
  auto inked = [&](TToolButton* b) {
    int dark = 0;
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x)
        if (qGray(shot.pixel(b->Left() + x, b->Top() + y)) < 80)
          ++dark;
    return dark;
  };
  EXPECT_GT(inked(named), 10);
  EXPECT_GT(inked(hinted), 10);
  bar->SetImages(nullptr);
}

}  // namespace
