// The title list's menu as the user opens it on the desktop: the word-order group shows its
// games, but not the watching variant of the dictation one, which the player keeps hidden.
#include "ProgramOnDesktop.h"

#include "mainwindow/PlayU.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class TitleMenuOnDesktop : public ProgramOnDesktop {};

namespace {

const char* const kWatchingDictation = "鑑賞しながら 対戦型：語順整序（ディクテーション）";
const char* const kDictation = "対戦型：語順整序（ディクテーション）";

// The texts of the entries of the pop-up menu shown now, the innermost one when sub-menus are open.
std::vector<std::string> ShownEntries()
{
  std::vector<std::string> texts;
  OnProgram([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
      return;
    for (QAction* a : menu->actions())
      if (a->isVisible())
        texts.push_back(FromQString(a->text()));
  });
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const char* text)
{
  for (const std::string& t : texts)
    if (t == text)
      return true;
  return false;
}

}  // namespace

TEST_F(TitleMenuOnDesktop, TheWordOrderGroupShowsNoWatchingDictation)
{
  Start(false);
  // The title list's page, with a title selected whose word-order games are offered; the menu
  // items from the title menu down to the hidden one.
  Form1->acOpenMokuji->Execute();
  TMenuItem* hidden = Form1->FindModeMenuItem("miGojunSeeDic");
  ASSERT_NE(nullptr, hidden);
  std::vector<std::string> path;
  for (TMenuItem* m = hidden->Parent(); m && m != Form1->pmTitles->Items(); m = m->Parent())
    path.insert(path.begin(), m->Name());
  bool offered = false;
  for (int i = 0; i < Form1->lvTitles->Items()->Count() && !offered; ++i) {
    Form1->lvTitles->ClearSelection();
    Form1->lvTitles->SetItemIndex(i);
    offered = hidden->Parent()->Enabled() && Form1->FindModeMenuItem("miGojunDictate")->Enabled();
  }
  ASSERT_FALSE(path.empty()) << "the hidden item is in no group of the title menu";
  ASSERT_TRUE(offered) << "no demo title offers the word-order dictation game";
  RunWithUser([&](XUser& user) {
    ASSERT_TRUE(WaitActive(user, "TForm1").form) << Desk(user);
    ClickOn(user, [] { return static_cast<TControl*>(Form1->tbMenu); });
    for (const std::string& name : path)
      ASSERT_TRUE(ChooseMenuEntry(user, [name]() { return Form1->FindModeMenuItem(name.c_str()); }))
          << name << " did not show; " << Desk(user);
    std::vector<std::string> shown;
    XUser::WaitFor([&] {
      shown = ShownEntries();
      return Holds(shown, kDictation);
    });
    EXPECT_TRUE(Holds(shown, kDictation)) << "the word-order group did not open";
    EXPECT_FALSE(Holds(shown, kWatchingDictation)) << "the watching dictation game is offered";
    for (size_t i = 0; i <= path.size(); ++i)
      user.Key("Escape");
  });
}
