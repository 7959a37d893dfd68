// The keys a key-down handler cannot tell from the key alone: which Ctrl was pressed (the window
// system's codes of X11 and Wayland), and a lone Alt that a handler took; the class library's
// shortcut texts and the walk over a form's commands; the tab under a dragging pointer.
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormWalks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A key event as the window system delivers it: key code and keysym.
// Sends a key event as the window system delivers it (key code and keysym); true when the event
// went no further than the control's own handling (the widget and its parents never saw it, so
// they did not turn it down).
bool SendNative(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 code,
                quint32 sym)
{
  QKeyEvent e(type, key, mods, code, sym, 0);
  QApplication::sendEvent(w, &e);
  return e.isAccepted();
}

class KeySides : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    TrackKeyInput();
    form = NewForm<TForm>(nullptr);
    edit = new TEdit(form);
    edit->SetParent(form);
    form->Show();
  }
  void TearDown() override { form->Free(); }
  TForm* form = nullptr;
  TEdit* edit = nullptr;
};

TEST_F(KeySides, TheCtrlKeyDownTellsItsSideFromTheNativeCodes)
{
  std::string seen;
  edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    if (key == VK_CONTROL)
      seen += KeyIsDown(VK_RCONTROL) ? "R" : KeyIsDown(VK_LCONTROL) ? "L" : "?";
  };
  const struct {
    quint32 code, sym;
    const char* side;
  } cases[] = {
      {37, 0xFFE3, "L"},                     // X11: key code and keysym
      {105, 0xFFE4, "R"}, {0, 0xFFE4, "R"},  // keysym only
      {105, 0, "R"},                         // key code only (evdev 97 + 8)
      {37, 0, "L"},       {0, 0, "?"},       // a synthetic event tells nothing
  };
  for (const auto& c : cases) {
    seen.clear();
    SendNative(edit->Widget(), QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, c.code,
               c.sym);
    SendNative(edit->Widget(), QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, c.code, c.sym);
    EXPECT_EQ(seen, c.side) << c.code << " " << c.sym;
    EXPECT_FALSE(KeyIsDown(VK_LCONTROL));
    EXPECT_FALSE(KeyIsDown(VK_RCONTROL));
  }
}

TEST_F(KeySides, ALoneAltTakenByTheHandlerIsTakenOnReleaseToo)
{
  // A panel's widget turns keys down, so whatever reaches it is seen as not accepted.
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  bool take = true;
  int ups = 0;
  panel->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    if (key == VK_MENU && take)
      key = 0;
  };
  panel->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { ups += key == VK_MENU; };
  QWidget* w = panel->Widget();
  EXPECT_TRUE(SendNative(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64, 0xFFE9));
  // The release goes to the control's key-up, but no further: the widgets and the window
  // system's menu never see a lone Alt.
  EXPECT_TRUE(SendNative(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64, 0xFFE9));
  EXPECT_EQ(ups, 1);
  take = false;
  EXPECT_FALSE(SendNative(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64, 0xFFE9));
  EXPECT_FALSE(SendNative(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64, 0xFFE9));
  EXPECT_EQ(ups, 2);
}

TEST(ShortCutTexts, AsTheClassLibraryWritesThem)
{
  const struct {
    TShortCut sc;
    const char* text;
  } cases[] = {{static_cast<TShortCut>(scAlt | 'M'), "Alt+M"},
               {static_cast<TShortCut>(scShift | scCtrl | 'Z'), "Shift+Ctrl+Z"},
               {VK_BACK, "BkSp"},
               {VK_ESCAPE, "Esc"},
               {static_cast<TShortCut>(scAlt | VK_RETURN), "Alt+Enter"},
               {VK_PRIOR, "PgUp"},
               {VK_NUMPAD7, "7"},
               {VK_F1 + 12, "F13"},
               {VK_F1 + 23, "F24"},
               {VK_ADD, "Num +"},
               {0x07, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(ShortCutToText(c.sc), c.text) << c.text;
}

TEST(ShortCutTexts, TheWalkVisitsEveryActionAndMenuItemOnce)
{
  EnsureUiApplication();
  TForm* form = NewForm<TForm>(nullptr);
  auto* list = new TActionList(form);
  auto* a1 = new TAction(form);
  a1->SetActionList(list);
  auto* a2 = new TAction(form);
  a2->SetActionList(list);
  auto* menu = new TPopupMenu(form);
  auto* parent = new TMenuItem(form);
  auto* child = new TMenuItem(form);
  menu->Items()->Add(parent);
  parent->Add(child);
  auto* loose = new TMenuItem(form);  // in no menu, still the form's
  std::multiset<TComponent*> seen;
  WalkActionsAndMenuItems(
      form, [&](TAction* a) { seen.insert(a); }, [&](TMenuItem* m) { seen.insert(m); });
  EXPECT_EQ(seen, (std::multiset<TComponent*>{a1, a2, parent, child, loose}));
  form->Free();
}

TEST(PageControlTabs, TheTabUnderAPointerNamesItsPage)
{
  EnsureUiApplication();
  TForm* form = NewForm<TForm>(nullptr);
  auto* pc = new TPageControl(form);
  pc->SetParent(form);
  pc->SetBounds(0, 0, 400, 200);
  TTabSheet* sheets[3];
  for (int i = 0; i < 3; ++i) {
    sheets[i] = new TTabSheet(form);
    sheets[i]->SetPageControl(pc);
    sheets[i]->SetCaption("page" + std::to_string(i));
  }
  sheets[1]->SetTabVisible(false);
  form->Show();
  const TRect second = pc->TabRect(1);  // the second shown tab: page 2
  ASSERT_GT(second.Right, second.Left);
  const int x = (second.Left + second.Right) / 2, y = (second.Top + second.Bottom) / 2;
  EXPECT_EQ(IndexOfTabAt(pc, x, y), 1);
  EXPECT_EQ(PageOfTab(pc, IndexOfTabAt(pc, x, y)), sheets[2]);
  EXPECT_EQ(IndexOfTabAt(pc, x, 150), -1);
  EXPECT_EQ(PageOfTab(pc, -1), nullptr);
  form->Free();
}

}  // namespace
