// Pop-up menus as they show: pictures from the menu's image list, check marks and default
// entries, on plain entries and on groups.
#include "platform/ui/Menus.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/text/Cp932.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QScreen>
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

// A rack with a 200-character name: its entries in the rack's pop-up and in a sub-menu, and in a
// menu of several columns, shorten in the middle so that no menu is wider than the screen; the
// start and the end of each text stay, the whole text is the entry's tool tip, and a short entry
// keeps its text.
TEST(Menus, AnEntryWithAVeryLongNameIsShortenedToTheScreensWidth)
{
  std::string name;
  for (int i = 0; i < 200; ++i)
    name += i % 10 == 9 ? "9" : "ラ";
  const std::string remove = "[ " + name + " ] をアンインストール(&D)";
  const std::string removeShown = StripHotkey(remove);
  struct Case {
    const char* What;
    bool Columns;
  };
  for (const Case c : {Case{"one column", false}, Case{"columns", true}}) {
    SCOPED_TRACE(c.What);
    TPopupMenu menu(nullptr);
    TMenuItem* shortOne = Entry(menu.Items(), "新規ＣＤラック作成(&R)");
    TMenuItem* longOne = Entry(menu.Items(), remove.c_str());
    longOne->SetHint("ラックを削除します");
    TMenuItem* group = Entry(menu.Items(), name.c_str());
    Entry(group, remove.c_str());
    if (c.Columns) {
      TMenuItem* second = Entry(menu.Items(), (name + " (2)").c_str());
      second->SetBreak(mbBarBreak);
    }
    (void)shortOne;
    int limit = 0, width = 0, subWidth = 0;
    std::vector<std::string> texts, tips;
    const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
    QTimer::singleShot(0, [&] {
      auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!shown)
        return;
      limit = shown->screen()->availableGeometry().width();
      width = shown->sizeHint().width();
      QList<QAction*> actions = shown->actions();
      if (c.Columns) {
        const QList<QMenu*> columns = shown->findChildren<QMenu*>();
        actions.clear();
        for (QMenu* column : columns)
          if (!qobject_cast<QMenu*>(column->parentWidget()))
            actions += column->actions();
      }
      for (QAction* a : actions) {
        texts.push_back(FromQString(a->text()));
        tips.push_back(FromQString(a->toolTip()));
        if (QMenu* sub = a->menu()) {
          subWidth = sub->sizeHint().width();
          texts.push_back(FromQString(sub->actions().at(0)->text()));
        }
      }
      shown->close();
    });
    menu.Popup(10, 10);
    SetPopupMenuHook(previous);
    ASSERT_GT(limit, 0) << "no menu showed";
    EXPECT_LE(width, limit);
    EXPECT_GT(subWidth, 0);
    EXPECT_LE(subWidth, limit);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ("新規ＣＤラック作成(&R)", texts[0]);
    for (const std::string& t : {texts[1], texts[3]}) {
      EXPECT_LT(t.size(), remove.size()) << t;
      EXPECT_EQ(0u, t.find("[ ララ")) << t;
      EXPECT_NE(std::string::npos, t.find("…")) << t;
      EXPECT_EQ(t.size() - std::string(" ] をアンインストール(&D)").size(),
                t.rfind(" ] をアンインストール(&D)"))
          << t;
    }
    EXPECT_EQ(removeShown, tips[1]);
    EXPECT_LT(texts[2].size(), name.size());
  }
}

namespace {

// A marked (owner-drawn) entry is painted on the menu through a canvas that starts with the menu's
// own font, so the entry reads in the same face and size as its plain neighbours.
TEST(PopupMenuDrawing, AnOwnerDrawnEntryIsDrawnWithTheMenusFont)
{
  TPopupMenu menu(nullptr);
  Entry(menu.Items(), "plain");
  TMenuItem* marked = Entry(menu.Items(), "marked");
  AnsiString usedName;
  int usedHeight = 0;
  marked->OnAdvancedDrawItem = [&](TObject*, TCanvas* c, const TRect& r, bool) {
    usedName = c->Font()->Name();
    usedHeight = c->Font()->Height();
    c->TextOut(r.Left, r.Top, "marked");
  };
  QString menuFamily;
  int menuPixels = 0;
  const TPopupMenuHook previous = SetPopupMenuHook(nullptr);
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!shown)
      return;
    menuFamily = shown->font().family();
    menuPixels = QFontInfo(shown->font()).pixelSize();
    (void)shown->grab();  // paints every entry offscreen
    shown->close();
  });
  menu.Popup(10, 10);
  SetPopupMenuHook(previous);
  ASSERT_FALSE(menuFamily.isEmpty()) << "no menu showed";
  EXPECT_EQ(FromQString(menuFamily), usedName);
  EXPECT_EQ(-menuPixels, usedHeight);
}

}  // namespace
