/*
 * Checks the menu and picture helpers of the player's forms against real menus, forms and bitmaps.
 * The menu tests build small trees with Item and read back the enabled state, or catch the opening
 * of a popup through a hook and compare its position. The last test passes pictures of an image
 * list to a bitmap, a button and an image control and compares their sizes.
 */
#include "titledata/program/PlayFMenus.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

namespace {

TMenuItem* Item(TMenuItem* parent, const AnsiString& caption, bool enabled)
{
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(caption);
  item->SetEnabled(enabled);
  parent->Add(item);
  return item;
}

TEST(PlayFMenus, SubmenusAreEnabledByTheirItems)
{
  EnsureUiApplication();
  TPopupMenu menu(nullptr);
  TMenuItem* root = menu.Items();
  TMenuItem* plain = Item(root, "plain", false);  // no sub-items: left alone
  // Starts enabled so that the update has to turn it off; "nested" starts disabled for the
  // opposite reason.
  TMenuItem* onlyLine = Item(root, "lines", true);
  Item(onlyLine, "-", true);
  Item(onlyLine, "off", false);
  TMenuItem* nested = Item(root, "nested", false);
  TMenuItem* inner = Item(nested, "inner", true);
  Item(inner, "leaf", true);
  TMenuItem* later = Item(nested, "later", false);
  Item(later, "leaf", true);

  UpdatePopupSubmenus(&menu);
  EXPECT_FALSE(plain->Enabled());
  EXPECT_FALSE(onlyLine->Enabled());  // a separator does not count
  EXPECT_TRUE(inner->Enabled());
  EXPECT_TRUE(nested->Enabled());
  // The search stopped at "inner": the later sub-menu was not looked at.
  EXPECT_FALSE(later->Enabled());

  // With its one leaf off, "inner" no longer ends the search, so the second call goes on to
  // "later" and enables it.
  inner->Items(0)->SetEnabled(false);
  EnableSubmenuByItems(nested);
  EXPECT_FALSE(inner->Enabled());
  EXPECT_TRUE(later->Enabled());
  EXPECT_TRUE(nested->Enabled());
}

TEST(PlayFMenus, MenuOpensUnderItsButtonAndChildrenAreFoundByExactName)
{
  EnsureUiApplication();
  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  form->SetBounds(100, 50, 300, 200);
  auto* button = new TPanel(form.get());
  button->SetName("sbMenu");
  button->SetParent(form.get());
  button->SetBounds(10, 20, 40, 25);
  TPopupMenu menu(form.get());
  Item(menu.Items(), "a", true);
  // The values stay at -1 if the hook is not called, which the comparisons below would show.
  int x = -1, y = -1;
  TPopupMenuHook old = SetPopupMenuHook([&](TPopupMenu&, int px, int py) -> TMenuItem* {
    x = px;
    y = py;
    // Null stands for no item chosen.
    return nullptr;
  });
  PopupMenuUnder(&menu, button);
  const TPoint corner = button->ClientToScreen(TPoint(0, 0));
  EXPECT_EQ(corner.x, x);
  // 25 is the button's height, so the menu starts at its lower edge.
  EXPECT_EQ(corner.y + 25, y);
  EXPECT_EQ(button, PopupSourceControl);
  PopupMenuUnder(&menu, nullptr);  // at the mouse: the source stays
  EXPECT_EQ(button, PopupSourceControl);
  // The hook holds references to the local x and y, so it must not stay installed after the test.
  SetPopupMenuHook(old);

  EXPECT_EQ(button, FindChildComponent(form.get(), "sbMenu"));
  EXPECT_EQ(nullptr, FindChildComponent(form.get(), "SBMENU"));
}

TEST(PlayFMenus, PicturesFromAnImageListTakeTheListsSize)
{
  EnsureUiApplication();
  // No picture is added, so index 0 is empty; the bitmap must still take the size of the list, 20
  // by 10.
  TImageList list(20, 10);
  TBitmap bmp;
  LoadImageListBitmap(&bmp, &list, 0);
  EXPECT_EQ(20, bmp.Width());
  EXPECT_EQ(10, bmp.Height());
  EXPECT_EQ(clWhite, bmp.Canvas()->Pixels(5, 5));  // cleared with the default brush

  TOwnedPtr<TForm> form(NewForm<TForm>(nullptr));
  auto* button = new TSpeedButton(form.get());
  SetButtonGlyphFromList(button, &list, 0);
  EXPECT_EQ(20, button->Glyph()->Width());
  auto* image = new TImage(form.get());
  SetImageFromList(image, &list, 0);
  EXPECT_EQ(20, image->Picture()->Bitmap()->Width());
  EXPECT_EQ(10, image->Picture()->Bitmap()->Height());
}

}  // namespace
