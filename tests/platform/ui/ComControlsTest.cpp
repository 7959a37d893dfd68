// Page controls, tree views, progress bars, speed buttons, menus, actions and the input box.
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "support/ModalResponder.h"

#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include <string>

namespace {

// Drives the stock controls both as a program would and as a user would, the latter through calls
// such as SelectTabByUser, ClickNodeByUser and UserClick, and checks the resulting state and the
// events raised. Tests build controls on the fixture's form and often record events in a local
// string or counter, so an unwanted event fails a test as surely as a missing one. The tests that
// open a popup menu or an input box queue their answers in a ModalResponder first, because the
// opening call returns only once it has been answered.
class ComControls : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so no control or handler carries over
  // from one test to the next.
  void SetUp() override { form.reset(NewForm<TForm>(nullptr)); }
  TOwnedPtr<TForm> form;
};

TEST_F(ComControls, PageControlWithHiddenTabsSwitchesByProgram)
{
  auto* pc = new TPageControl(form.get());
  pc->SetParent(form.get());
  pc->SetBounds(0, 0, 300, 200);
  std::string log;
  TTabSheet* sheets[3];
  for (int i = 0; i < 3; ++i) {
    sheets[i] = new TTabSheet(form.get());
    sheets[i]->SetPageControl(pc);
    sheets[i]->SetTabVisible(false);
    // The index is captured by value because the handlers run after the loop has ended. They are
    // attached after SetPageControl, so the log leaves out anything raised while the sheet joins.
    sheets[i]->OnShow = [&log, i](TObject*) { log += "show" + std::to_string(i) + ";"; };
    sheets[i]->OnHide = [&log, i](TObject*) { log += "hide" + std::to_string(i) + ";"; };
  }
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  // The first sheet is active without being chosen, even though its tab is hidden.
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  EXPECT_EQ(sheets[1]->TabIndex(), -1);
  // The index counts pages, not visible tabs: sheet 2 is reached while no tab is showing.
  pc->SetActivePageIndex(2);
  // The old page hides before the new one shows. OnChange stays silent, since it reports the
  // user's choices and not the program's.
  EXPECT_EQ(log, "hide0;show2;");
  EXPECT_TRUE(sheets[2]->Visible());
  EXPECT_FALSE(sheets[0]->Visible());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(sheets[2]->BoundsRect(), pc->DisplayRect());
  // With tabs shown the user's choice runs OnChanging and OnChange.
  for (TTabSheet* s : sheets)
    s->SetTabVisible(true);
  bool allow = false;
  // OnChanging answers through its reference argument. The first try is refused and leaves sheet 2
  // active; the second goes through, so OnChange has run once in all.
  pc->OnChanging = [&](TObject*, bool& a) { a = allow; };
  pc->SelectTabByUser(1);
  EXPECT_EQ(pc->ActivePage(), sheets[2]);
  allow = true;
  pc->SelectTabByUser(1);
  EXPECT_EQ(pc->ActivePage(), sheets[1]);
  EXPECT_EQ(changes, 1);
  EXPECT_GT(pc->DisplayRect().Top, 4);
}

TEST_F(ComControls, TreeViewNodesOrderSelectionAndMoves)
{
  auto* tv = new TTreeView(form.get());
  tv->SetParent(form.get());
  TTreeNodes* items = tv->Items();
  TTreeNode* g1 = items->AddObject(nullptr, "グループ1", IntToObj(-1));
  TTreeNode* a = items->AddChildObject(g1, "a", IntToObj(1));
  TTreeNode* b = items->AddChildObject(g1, "b", IntToObj(2));
  // Add takes a sibling, so this node lands at the top level beside g1. The tree in order is g1,
  // a, b, g2, which puts b at absolute index 2.
  TTreeNode* g2 = items->Add(g1, "グループ2");
  EXPECT_EQ(items->Count(), 4);
  EXPECT_EQ(items->Item(2), b);
  EXPECT_EQ(b->AbsoluteIndex(), 2);
  EXPECT_EQ(b->Level(), 1);
  EXPECT_EQ(a->getNextSibling(), b);
  std::string log;
  // The node can be null when nothing is selected, so it is tested before its text is read.
  tv->OnChange = [&](TObject*, TTreeNode* n) { log += n ? n->Text() + ";" : AnsiString("none;"); };
  tv->SetSelected(b);
  EXPECT_EQ(tv->Selected(), b);
  EXPECT_TRUE(g1->Expanded());  // a selected node is made visible
  // The move takes the node's data along and leaves g1 with b alone.
  a->MoveTo(g2, naAddChild);
  EXPECT_EQ(g1->Count(), 1);
  EXPECT_EQ(g2->getFirstChild(), a);
  EXPECT_EQ(ObjToInt(a->Data()), 1);
  // Added after "a", this node comes first only once AlphaSort has run.
  items->AddChild(g2, "0");
  g2->AlphaSort();
  EXPECT_EQ(g2->getFirstChild()->Text(), "0");
  tv->ClickNodeByUser(g2);
  // Deleting g1 takes its child b too, so five nodes become three. The selection was moved to g2
  // beforehand, and the log shows that the move, the sort and the deletion raise no OnChange.
  items->Delete(g1);
  EXPECT_EQ(items->Count(), 3);
  EXPECT_EQ(log, "b;グループ2;");
}

TEST_F(ComControls, TreeViewEditsOnlyWhereOnEditingAllowsAndKeepsWhatOnEditedSays)
{
  auto* tv = new TTreeView(form.get());
  tv->SetParent(form.get());
  TTreeNode* root = tv->Items()->Add(nullptr, "home");
  TTreeNode* child = tv->Items()->AddChild(root, "a");
  tv->OnEditing = [&](TObject*, TTreeNode* n, bool& allow) { allow = n != root; };
  // The text comes by reference, so the handler can replace it. "bad" ends as "a", and the edit
  // still counts as accepted.
  tv->OnEdited = [&](TObject*, TTreeNode*, AnsiString& s) {
    if (s == "bad")
      s = "a";
  };
  EXPECT_FALSE(tv->EditTextByUser(root, "x"));
  EXPECT_EQ(root->Text(), "home");
  EXPECT_TRUE(tv->EditTextByUser(child, "b"));
  EXPECT_EQ(child->Text(), "b");
  EXPECT_TRUE(tv->EditTextByUser(child, "bad"));
  EXPECT_EQ(child->Text(), "a");
  // The window system's in-place edit reaches the nodes added after the tree became editable.
  tv->SetReadOnly(false);
  TTreeNode* later = tv->Items()->AddChild(root, "later");
  EXPECT_TRUE(later->Handle()->flags() & Qt::ItemIsEditable);
  tv->SetReadOnly(true);
  // OnEditing would allow this node; the read-only tree refuses the edit all the same.
  EXPECT_FALSE(tv->EditTextByUser(child, "c"));
  EXPECT_EQ(child->Text(), "a");
  EXPECT_FALSE(tv->Items()->AddChild(root, "ro")->Handle()->flags() & Qt::ItemIsEditable);
}

TEST_F(ComControls, ProgressBarStepsAndWraps)
{
  auto* pb = new TProgressBar(form.get());
  pb->SetMax(11);
  pb->SetStep(1);
  for (int i = 0; i < 11; ++i)
    pb->StepIt();
  EXPECT_EQ(pb->Position(), 11);
  // Eleven steps from 0 stop at the maximum, 11. The step past it wraps to 1, not to 0.
  pb->StepIt();
  EXPECT_EQ(pb->Position(), 1);
  // Unlike StepIt, SetPosition clamps: 50 becomes 11.
  pb->SetPosition(50);
  EXPECT_EQ(pb->Position(), 11);
}

TEST_F(ComControls, SpeedButtonGroupsKeepOneDown)
{
  auto* a = new TSpeedButton(form.get());
  auto* b = new TSpeedButton(form.get());
  a->SetParent(form.get());
  b->SetParent(form.get());
  // Sharing a nonzero group index is what makes one button's press release the other.
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  a->SetDown(true);
  b->UserClick();
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  b->UserClick();  // without AllowAllUp the down button stays down
  EXPECT_TRUE(b->Down());
  // The second click changed nothing on the button but still ran OnClick.
  EXPECT_EQ(clicks, 2);
  b->SetAllowAllUp(true);
  b->UserClick();
  EXPECT_FALSE(b->Down());
}

TEST_F(ComControls, ActionsDriveLinkedControlsAndShortcuts)
{
  auto* list = new TActionList(form.get());
  auto* ac = new TAction(form.get());
  ac->SetActionList(list);
  ac->SetCaption("再生(&P)");
  ac->SetShortCut(TextToShortCut("Ctrl+P"));
  int runs = 0;
  ac->OnExecute = [&](TObject*) { ++runs; };
  auto* bt = new TButton(form.get());
  bt->SetParent(form.get());
  bt->SetAction(ac);
  EXPECT_EQ(bt->Caption(), "再生(&P)");
  ac->SetEnabled(false);
  EXPECT_FALSE(bt->Enabled());
  ac->SetEnabled(true);
  bt->Click();
  // Click gave the first run; the shortcut, sent as a key to the linked button, gives the second.
  SendKeyDown(bt, 'P', TShiftState() << ssCtrl);
  EXPECT_EQ(runs, 2);

  struct Case {
    TShortCut sc;
    // The casts are needed because the or-ed values are wider than TShortCut, and braces forbid
    // narrowing. Each pair is checked in both directions.
    const char* text;
  } cases[] = {{static_cast<TShortCut>(scCtrl | 'P'), "Ctrl+P"}, {static_cast<TShortCut>(scAlt | 'M'), "Alt+M"},
               {VK_F5, "F5"},
               {VK_INSERT, "Ins"},
               {static_cast<TShortCut>(scCtrl | VK_DELETE), "Ctrl+Del"},
               {static_cast<TShortCut>(scCtrl | VK_F1), "Ctrl+F1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.sc), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.sc) << c.text;
  }
}

// A caption the program gives a linked control, other than its action's, stays through the
// action's later changes; linking again, or the action's own caption while the control shows
// it, brings the action's caption back.
TEST_F(ComControls, ALinkedControlKeepsTheCaptionTheProgramGaveIt)
{
  auto* list = new TActionList(form.get());
  auto* ac = new TAction(form.get());
  ac->SetActionList(list);
  ac->SetCaption("メインテキスト（英語）の表示");
  auto* other = new TAction(form.get());
  other->SetActionList(list);
  other->SetCaption("表示切替");
  auto* b = new TSpeedButton(form.get());
  b->SetParent(form.get());
  b->SetAction(ac);
  EXPECT_EQ(b->Caption(), "メインテキスト（英語）の表示");
  b->SetCaption("英語");
  // Only the caption is kept back: the hint and the enabled state still follow the action.
  ac->SetHint("メインテキスト（英語）の表示 (F9)");
  ac->SetEnabled(false);
  EXPECT_EQ(b->Caption(), "英語");
  EXPECT_FALSE(b->Enabled());
  EXPECT_EQ(b->Hint(), "メインテキスト（英語）の表示 (F9)");
  b->SetAction(other);
  EXPECT_EQ(b->Caption(), "表示切替");
  other->SetCaption("切替");
  EXPECT_EQ(b->Caption(), "切替");
  b->SetAction(nullptr);
  // An empty caption set while unlinked does not survive the next link.
  b->SetCaption("");
  b->SetAction(ac);
  EXPECT_EQ(b->Caption(), "メインテキスト（英語）の表示");
}

TEST_F(ComControls, PopupMenuAnsweredByTheResponder)
{
  auto* pm = new TPopupMenu(form.get());
  pm->SetName("pmList");
  std::string picked;
  for (const char* name : {"miOpen", "miDelete"}) {
    auto* mi = new TMenuItem(form.get());
    mi->SetName(name);
    mi->SetCaption(std::string(name) == "miOpen" ? "開く(&O)" : "削除(&D)");
    // The name is captured by value, as a pointer to a literal that outlives the loop.
    mi->OnClick = [&picked, name](TObject*) { picked = name; };
    pm->Items()->Add(mi);
  }
  int popups = 0;
  pm->OnPopup = [&](TObject*) { ++popups; };
  ModalResponder r;
  // Answers are used in the order queued. An item may be given by its component name or by its
  // caption without the "(&O)" part.
  r.ExpectPopupItem("miDelete").ExpectPopupItem("開く");
  pm->Popup(10, 10);
  EXPECT_EQ(picked, "miDelete");
  pm->Popup(10, 10);
  EXPECT_EQ(picked, "miOpen");
  EXPECT_EQ(popups, 2);
}

TEST_F(ComControls, InputQueryOkAndCancel)
{
  ModalResponder r;
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "名前");
    EXPECT_EQ(f.Text("Edit"), "初期値");
    f.SetText("Edit", "新しい名前");
    f.Click("OK");
    // Returning mrNone leaves the box to be closed by the click or key already sent.
    return mrNone;
  });
  r.Expect("TInputQueryForm", [](FormDriver& f) {
    f.SetText("Edit", "捨てる");
    f.Key(VK_ESCAPE);
    return mrNone;
  });
  // The value is both the text first offered and the result. Cancelling leaves it as it was, so
  // the discarded text never reaches it.
  AnsiString value = "初期値";
  EXPECT_TRUE(InputQuery("名前", "名前を入れてください", value));
  EXPECT_EQ(value, "新しい名前");
  EXPECT_FALSE(InputQuery("名前", "名前を入れてください", value));
  EXPECT_EQ(value, "新しい名前");
}

// A box titled by a long name (a rack's, a title's) stays within the screen, its close box on it.
TEST_F(ComControls, AnInputBoxTitledByALongNameIsNoWiderThanTheScreen)
{
  const AnsiString name(200, 'W');
  ModalResponder r;
  // The width starts at a value that fails the checks below, so a box that never opened cannot
  // pass. The size is read inside the answer, while the form is open.
  int width = 0, left = -1;
  r.Expect("TInputQueryForm", [&](FormDriver& f) {
    width = f.Form().Width();
    left = f.Form().Left();
    return mrCancel;
  });
  AnsiString value;
  InputQuery(name, "名前を入れてください", value);
  EXPECT_GT(width, 0);
  EXPECT_LE(width, Screen->WorkAreaWidth());
  EXPECT_GE(left, Screen->WorkAreaLeft());
  EXPECT_LE(left + width, Screen->WorkAreaLeft() + Screen->WorkAreaWidth());
}

}  // namespace
