// Pop-up menus as they show: pictures from the menu's image list, check marks and default
// entries, on plain entries and on groups.
#include "platform/ui/Menus.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TShownAction {
  std::string Text;
  bool HasIcon, Checked, Bold, SubMenu;
};

// Shows the menu without a hook and notes its top-level actions while it is up.
std::vector<TShownAction> ShowAndRead(TPopupMenu& Menu)
{
  std::vector<TShownAction> shown;
  const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
  QTimer::singleShot(0, [&shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
      return;
    for (QAction* a : menu->actions())
      shown.push_back({a->text().toStdString(), !a->icon().isNull(), a->isChecked(),
                       a->font().bold(), a->menu() != nullptr});
    menu->close();
  });
  Menu.Popup(10, 10);
  SetPopupMenuHook(previous);
  return shown;
}

TMenuItem* Entry(TMenuItem* Parent, const char* Caption)
{
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(Caption);
  Parent->Add(item);
  return item;
}

}  // namespace

TEST(Menus, EntriesShowTheirPictureCheckMarkAndDefaultMark)
{
  TImageList images(16, 16);
  TBitmap picture;
  picture.SetSize(16, 16);
  picture.Canvas()->Brush()->SetColor(clRed);
  picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
  images.AddMasked(&picture, clWhite);
  TPopupMenu menu(nullptr);
  menu.SetImages(&images);
  TMenuItem* plain = Entry(menu.Items(), "plain");
  TMenuItem* marked = Entry(menu.Items(), "marked");
  marked->SetImageIndex(0);
  marked->SetChecked(true);
  marked->SetDefault(true);
  TMenuItem* group = Entry(menu.Items(), "group");
  group->SetChecked(true);
  group->SetImageIndex(0);
  Entry(group, "inside");
  TMenuItem* outside = Entry(menu.Items(), "no picture");
  outside->SetImageIndex(5);
  (void)plain;

  const std::vector<TShownAction> shown = ShowAndRead(menu);
  ASSERT_EQ(4u, shown.size());
  EXPECT_FALSE(shown[0].HasIcon);
  EXPECT_FALSE(shown[0].Checked);
  EXPECT_FALSE(shown[0].Bold);
  EXPECT_TRUE(shown[1].HasIcon);
  EXPECT_TRUE(shown[1].Checked);
  EXPECT_TRUE(shown[1].Bold);
  EXPECT_TRUE(shown[2].SubMenu);
  EXPECT_TRUE(shown[2].HasIcon);
  EXPECT_TRUE(shown[2].Checked);
  // An index the list does not hold draws no picture.
  EXPECT_FALSE(shown[3].HasIcon);
}
