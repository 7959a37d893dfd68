// Forms: the order of their life-cycle events, closing rules, placement and the frame they are
// measured with.
#include "platform/sys/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormView.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/UiTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWindow>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form that writes down every event it gets.
class TLogForm : public TForm {
public:
  explicit TLogForm(std::vector<std::string>& log) : TForm(nullptr), log_(log)
  {
    SetName("LogForm");
    OnCreate = [this](TObject*) { log_.push_back("create"); };
    OnShow = [this](TObject*) { log_.push_back("show"); };
    OnActivate = [this](TObject*) { log_.push_back("activate"); };
    OnDeactivate = [this](TObject*) { log_.push_back("deactivate"); };
    OnHide = [this](TObject*) { log_.push_back("hide"); };
    OnCloseQuery = [this](TObject*, bool& canClose) {
      log_.push_back("closequery");
      canClose = allowClose;
    };
    OnClose = [this](TObject*, TCloseAction& action) {
      log_.push_back("close");
      action = closeAction;
    };
    OnDestroy = [this](TObject*) { log_.push_back("destroy"); };
  }
  bool allowClose = true;
  TCloseAction closeAction = caHide;

private:
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(FormEvents, ShowCloseFreeRunInOrder)
{
  Log log;
  TLogForm* f = NewForm<TLogForm>(log);
  f->Show();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(Screen->ActiveForm(), f);
  f->Close();
  EXPECT_FALSE(f->Visible());
  f->Free();
  EXPECT_EQ(log, (Log{"create", "show", "activate", "closequery", "close", "hide", "deactivate", "destroy"}));
}

TEST(FormEvents, CloseQueryRefusalKeepsTheFormAndCaNoneToo)
{
  Log log;
  TOwnedPtr<TLogForm> f(NewForm<TLogForm>(log));
  f->Show();
  f->allowClose = false;
  f->Close();
  EXPECT_TRUE(f->Visible());
  f->allowClose = true;
  f->closeAction = caNone;
  f->Close();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(log, (Log{"create", "show", "activate", "closequery", "closequery", "close"}));
}

TEST(FormEvents, CaFreeReleasesOnceMessagesRun)
{
  Log log;
  TLogForm* f = NewForm<TLogForm>(log);
  f->closeAction = caFree;
  f->Show();
  f->Close();
  EXPECT_EQ(log.back(), "deactivate");
  Application->ProcessMessages();
  EXPECT_EQ(log.back(), "destroy");
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST(FormEvents, ActivationMovesBetweenForms)
{
  Log a, b;
  TOwnedPtr<TLogForm> fa(NewForm<TLogForm>(a));
  TOwnedPtr<TLogForm> fb(NewForm<TLogForm>(b));
  fa->Show();
  fb->Show();
  EXPECT_EQ(Screen->ActiveForm(), fb.get());
  fb->Hide();
  EXPECT_EQ(Screen->ActiveForm(), fa.get());
  EXPECT_EQ(a, (Log{"create", "show", "activate", "deactivate", "activate"}));
  EXPECT_EQ(b, (Log{"create", "show", "activate", "hide", "deactivate"}));
}

// Freeing the focused control hands the focus to a sibling; while their parent goes, that sibling
// goes too and must not run its handler (on a form deleted while shown, the handler's form is
// half destroyed by then).
TEST(FormEvents, ChildrenThatGoWithTheirParentAreNotEntered)
{
  for (const bool wholeForm : {false, true}) {
    SCOPED_TRACE(wholeForm ? "form deleted while shown" : "panel freed");
    TForm* f = NewForm<TForm>(nullptr);
    f->SetBounds(100, 50, 300, 200);
    auto* panel = new TPanel(f);
    panel->SetParent(f);
    panel->SetBounds(0, 0, 300, 200);
    TEdit* edits[2];
    for (int i = 0; i < 2; ++i) {
      edits[i] = new TEdit(f);
      edits[i]->SetParent(panel);
      edits[i]->SetBounds(10, 10 + 30 * i, 100, 24);
    }
    f->Show();
    edits[1]->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(edits[1]->Widget()->hasFocus());
    int entered = 0;
    edits[0]->OnEnter = [&](TObject*) { ++entered; };
    if (wholeForm) {
      delete f;
    } else {
      panel->Free();
      EXPECT_EQ(0, f->ComponentCount());
      f->Free();
    }
    EXPECT_EQ(0, entered);
  }
}

TEST(FormGeometry, FrameAndClientSizePerBorderStyle)
{
  struct Case {
    TFormBorderStyle style;
    int border;
    int caption;
  } cases[] = {{bsNone, 0, 0}, {bsSingle, 3, 19}, {bsSizeable, 4, 19}, {bsDialog, 3, 19}, {bsToolWindow, 3, 15}, {bsSizeToolWin, 4, 15}};
  for (const Case& c : cases) {
    TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBorderStyle(c.style);
    f->SetClientWidth(200);
    f->SetClientHeight(100);
    EXPECT_EQ(f->Width(), 200 + 2 * c.border) << c.style;
    EXPECT_EQ(f->Height(), 100 + 2 * c.border + c.caption) << c.style;
    EXPECT_EQ(f->ClientOrigin(), TPoint(f->Left() + c.border, f->Top() + c.border + c.caption));
  }
}

TEST(FormGeometry, AFramedWindowAsLargeAsTheScreenCoversItWithoutItsFrame)
{
  // A tool window given the screen's bounds shows its client over the whole screen, without a
  // frame; made smaller again, it has its frame back.
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetBorderStyle(bsToolWindow);
  f->SetBounds(10, 10, 520, 300);
  auto* panel = new TPanel(f.get());
  panel->SetParent(f.get());
  panel->SetAlign(alClient);
  EXPECT_FALSE(f->FullScreen());
  f->SetBounds(0, 0, kTestScreenWidth, kTestScreenHeight);
  EXPECT_TRUE(f->FullScreen());
  EXPECT_EQ(f->ClientWidth(), kTestScreenWidth);
  EXPECT_EQ(f->ClientHeight(), kTestScreenHeight);
  EXPECT_EQ(f->ClientOrigin(), TPoint(0, 0));
  EXPECT_EQ(panel->BoundsRect(), TRect(0, 0, kTestScreenWidth, kTestScreenHeight));
  f->Show();
  EXPECT_EQ(f->Widget()->geometry(), QRect(0, 0, kTestScreenWidth, kTestScreenHeight));
  EXPECT_TRUE(f->Widget()->windowFlags() & Qt::FramelessWindowHint);
  f->SetBounds(0, 0, kTestScreenWidth, 130);
  EXPECT_FALSE(f->FullScreen());
  const TFrameMetrics m = FrameMetricsOf(bsToolWindow);
  EXPECT_EQ(f->ClientWidth(), kTestScreenWidth - 2 * m.border);
  EXPECT_EQ(panel->BoundsRect(), TRect(0, 0, kTestScreenWidth - 2 * m.border, 130 - 2 * m.border - m.caption));
  EXPECT_FALSE(f->Widget()->windowFlags() & Qt::FramelessWindowHint);
  f->Hide();
  // A window without a frame covers the screen as it is.
  TOwnedPtr<TForm> plain(NewForm<TForm>(nullptr));
  plain->SetBorderStyle(bsNone);
  plain->SetBounds(0, 0, kTestScreenWidth, kTestScreenHeight);
  EXPECT_FALSE(plain->FullScreen());
  EXPECT_EQ(plain->ClientWidth(), kTestScreenWidth);
}

// A window larger than the screen's work area, or placed past its edges, shows within the area: it
// keeps its size and its layout, its window shows what the area holds, and scroll bars reach every
// control of the rest. Once it fits again the bars go.
TEST(FormGeometry, AWindowLargerThanTheScreenShowsWithinItAndScrollsToEveryControl)
{
  const TRect area = Screen->WorkAreaRect();
  const QRect screen(area.Left, area.Top, area.Width(), area.Height());
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetBorderStyle(bsSingle);
  const TFrameMetrics m = FrameMetricsOf(bsSingle);
  f->SetBounds(-50, 300, area.Width() + 200, area.Height() + 150);
  auto* bottom = new TPanel(f.get());
  bottom->SetParent(f.get());
  bottom->SetAlign(alBottom);
  bottom->SetHeight(40);
  auto* corner = new TButton(f.get());
  corner->SetParent(f.get());
  corner->SetBounds(f->ClientWidth() - 90, f->ClientHeight() - 80, 80, 24);
  auto window = [&] {
    const QRect client(f->Widget()->geometry());
    return client.adjusted(-m.border, -m.border - m.caption, m.border, m.border);
  };
  f->Show();
  EXPECT_TRUE(screen.contains(window())) << window().x() << "," << window().y() << " "
                                         << window().width() << "x" << window().height();
  EXPECT_EQ(TPoint(f->Left(), f->Top()), TPoint(area.Left, area.Top));
  // The form keeps its size: its aligned panel keeps the layout made for it.
  EXPECT_EQ(f->Width(), area.Width() + 200);
  EXPECT_EQ(bottom->Top(), f->ClientHeight() - 40);
  const TFormView& view = f->View();
  ASSERT_NE(nullptr, view.VertBar());
  ASSERT_TRUE(view.VertBar()->isVisible());
  ASSERT_TRUE(view.HorzBar()->isVisible());
  auto inSight = [&](TControl* c) {
    const QRect seen(f->Widget()->rect().adjusted(0, 0, -view.VertBar()->width(),
                                                  -view.HorzBar()->height()));
    return seen.contains(QRect(c->Widget()->mapTo(f->Widget(), QPoint(0, 0)), c->Widget()->size()));
  };
  EXPECT_FALSE(inSight(corner));
  view.VertBar()->setValue(view.VertBar()->maximum());
  view.HorzBar()->setValue(view.HorzBar()->maximum());
  EXPECT_TRUE(inSight(corner));
  EXPECT_EQ(corner->ClientToScreen(TPoint(0, 0)),
            TPoint(f->Widget()->mapToGlobal(corner->Widget()->mapTo(f->Widget(), QPoint(0, 0))).x(),
                   f->Widget()->mapToGlobal(corner->Widget()->mapTo(f->Widget(), QPoint(0, 0))).y()));
  // A control made afterwards scrolls with the others.
  auto* later = new TButton(f.get());
  later->SetParent(f.get());
  EXPECT_EQ(f->ClientWidget(), later->Widget()->parentWidget());
  // Moved past the screen's edge while shown, it comes back inside.
  f->SetBounds(area.Right - 100, area.Bottom - 50, 400, 300);
  EXPECT_TRUE(screen.contains(window()));
  EXPECT_FALSE(view.VertBar()->isVisible());
  EXPECT_FALSE(view.HorzBar()->isVisible());
  EXPECT_EQ(f->Widget()->size(), QSize(f->ClientWidth(), f->ClientHeight()));
  EXPECT_EQ(QPoint(0, 0), f->ClientWidget()->pos());
  EXPECT_EQ(f->ClientOrigin(), TPoint(f->Left() + m.border, f->Top() + m.border + m.caption));
}

// On a screen too small for a page, the keyboard going to a list taller than the view leaves the
// page's buttons above the list in sight (its top shows); a small control out of sight is brought
// into sight whole.
TEST(FormGeometry, TheKeyboardOnATallListLeavesTheButtonsAboveItInSight)
{
  const TRect area = Screen->WorkAreaRect();
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetBorderStyle(bsSingle);
  f->SetBounds(area.Left, area.Top, 300, area.Height() + 300);
  auto* button = new TButton(f.get());
  button->SetParent(f.get());
  button->SetBounds(10, 10, 80, 24);
  auto* list = new TMemo(f.get());
  list->SetParent(f.get());
  list->SetBounds(10, 60, 200, area.Height() + 100);
  auto* last = new TEdit(f.get());
  last->SetParent(f.get());
  last->SetBounds(10, area.Height() + 200, 100, 24);
  f->Show();
  const TFormView& view = f->View();
  ASSERT_NE(nullptr, view.VertBar());
  ASSERT_TRUE(view.VertBar()->isVisible());
  list->SetFocus();
  Application->ProcessMessages();
  ASSERT_TRUE(list->Widget()->hasFocus());
  EXPECT_EQ(0, view.VertBar()->value()) << "the list's top was in sight: nothing to scroll";
  last->SetFocus();
  Application->ProcessMessages();
  ASSERT_TRUE(last->Widget()->hasFocus());
  const int seenH = f->Widget()->height() - (view.HorzBar()->isVisible() ? view.HorzBar()->height() : 0);
  const int top = last->Top() - view.VertBar()->value();
  EXPECT_GE(top, 0);
  EXPECT_LE(top + last->Height(), seenH);
  // Back to the list from below: its top comes into sight.
  list->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(list->Top(), view.VertBar()->value());
}

// A box never grows wider than the screen, however long its title.
TEST(FormGeometry, AnInputBoxWithALongTitleStaysWithinTheScreen)
{
  ModalResponder r;
  int width = 0;
  r.Expect("TInputQueryForm", [&](FormDriver& d) {
    width = d.Form().Width();
    return mrCancel;
  });
  AnsiString value;
  std::string title;
  for (int i = 0; i < 20; ++i)
    title += "新しい学習者の名前を";
  InputQuery(title, "名前", value);
  EXPECT_GT(width, 0);
  EXPECT_LE(width, Screen->WorkAreaWidth());
}

TEST(FormGeometry, ScreenCenterPlacesOnShowing)
{
  EXPECT_EQ(Screen->Width(), kTestScreenWidth);
  EXPECT_EQ(Screen->Height(), kTestScreenHeight);
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetBounds(5, 5, 301, 200);
  f->SetPosition(poScreenCenter);
  EXPECT_EQ(f->Left(), 5);
  f->Show();
  EXPECT_EQ(f->Left(), (kTestScreenWidth - 301) / 2);
  EXPECT_EQ(f->Top(), (kTestScreenHeight - 200) / 2);
}

TEST(FormModal, ResponderClicksANamedButton)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->SetName("AskForm");
  auto* ok = new TButton(f.get());
  ok->SetName("btOK");
  ok->SetParent(f.get());
  ok->SetModalResult(mrOk);
  auto* no = new TButton(f.get());
  no->SetName("btNo");
  no->SetParent(f.get());
  no->SetModalResult(mrNo);
  int clicks = 0;
  no->OnClick = [&](TObject*) { ++clicks; };

  ModalResponder responder;
  responder.ExpectClick("TForm", "btNo").ExpectClick("TForm", "btOK");
  EXPECT_EQ(f->ShowModal(), mrNo);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->ShowModal(), mrOk);
  ASSERT_EQ(responder.Seen().size(), 2u);
  EXPECT_EQ(responder.Seen()[0].name, "AskForm");
  EXPECT_EQ(responder.Seen()[0].answer, mrNo);
}

TEST(FormModal, CloseQueryCanRefuseAModalClose)
{
  Log log;
  TOwnedPtr<TLogForm> f(NewForm<TLogForm>(log));
  int asked = 0;
  f->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
  ModalResponder responder;
  // The first answer is refused by CloseQuery, so the form is asked again.
  responder.ExpectResult("TLogForm", mrOk).ExpectResult("TLogForm", mrAbort);
  EXPECT_EQ(f->ShowModal(), mrAbort);
  EXPECT_EQ(asked, 2);
}

TEST(FormModal, ShowingAVisibleFormModallyFails)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  f->Show();
  EXPECT_THROW(f->ShowModal(), EInvalidOperation);
}

TEST(FormModal, EnterAndEscapePressDefaultAndCancelButtons)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  auto* edit = new TEdit(f.get());
  edit->SetName("ed");
  edit->SetParent(f.get());
  auto* ok = new TButton(f.get());
  ok->SetName("OK");
  ok->SetParent(f.get());
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  auto* cancel = new TButton(f.get());
  cancel->SetName("Cancel");
  cancel->SetParent(f.get());
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  ModalResponder responder;
  responder.Expect("TForm", [&](FormDriver& d) {
    f->SetActiveControl(edit);
    d.Key(VK_ESCAPE);
    return mrNone;
  });
  responder.Expect("TForm", [&](FormDriver& d) {
    f->SetActiveControl(edit);
    d.Key(VK_RETURN);
    return mrNone;
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(f->ShowModal(), mrOk);
}

// A control that had the keyboard and is freed with its panel is not the form's active control any
// more: showing the form again gives the keyboard to none, not to the freed control.
TEST(FormKeys, AFreedActiveControlIsForgottenAndTheFormShowsAgain)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  auto* panel = new TPanel(f.get());
  panel->SetParent(f.get());
  auto* box = new TCheckBox(f.get());
  box->SetParent(panel);
  f->Show();
  box->SetFocus();
  ASSERT_EQ(box, f->ActiveControl());
  f->Hide();
  panel->Free();
  EXPECT_EQ(nullptr, f->ActiveControl());
  f->Show();
  EXPECT_TRUE(f->Visible());
  f->Hide();
}

TEST(FormKeys, KeyPreviewSeesKeysFirstAndMaySwallowThem)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  auto* edit = new TEdit(f.get());
  edit->SetParent(f.get());
  std::string order;
  f->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    order += "form;";
    if (key == VK_F5)
      key = 0;
  };
  edit->OnKeyDown = [&](TObject*, WORD&, TShiftState) { order += "edit;"; };
  SendKeyDown(edit, VK_F4);
  EXPECT_EQ(order, "edit;");
  f->SetKeyPreview(true);
  order.clear();
  SendKeyDown(edit, VK_F4);
  SendKeyDown(edit, VK_F5);
  EXPECT_EQ(order, "form;edit;form;");
}

// A question asked while a window hides (its OnHide showing a box) belongs to a window that stays
// shown: the box stands over that one, gives the keyboard back to it, and the hiding window is
// never made active again on the way out.
TEST(FormModal, ABoxAskedWhileAWindowHidesBelongsToTheWindowThatStays)
{
  Log a, b;
  TOwnedPtr<TLogForm> stays(NewForm<TLogForm>(a));
  TOwnedPtr<TLogForm> hiding(NewForm<TLogForm>(b));
  TOwnedPtr<TForm> box(NewForm<TForm>(nullptr));
  box->SetName("Box");
  stays->Show();
  hiding->Show();
  ASSERT_EQ(Screen->ActiveForm(), hiding.get());
  hiding->OnHide = [&](TObject*) {
    b.push_back("hide");
    box->ShowModal();
    // The window system's focus reaching it meanwhile does not make it active either.
    hiding->Activate();
  };
  ModalResponder responder;
  TCustomForm* parent = nullptr;
  responder.Expect("TForm", "Box", [&](FormDriver& f) {
    parent = ModalParentOf(f.Form());
    return mrOk;
  });
  hiding->Hide();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(parent, stays.get());
  EXPECT_EQ(Screen->ActiveForm(), stays.get());
  EXPECT_EQ(b, (Log{"create", "show", "activate", "hide", "deactivate"}));
  EXPECT_EQ(a.back(), "activate");
}

// A closing box gives the keyboard straight back to the window it was opened over: a window shown
// later is not made active on the way (its activation may act, as the monitor's hides the main
// window).
TEST(FormModal, AClosingBoxGivesTheKeyboardBackToItsOpenerOnly)
{
  Log a, b;
  TOwnedPtr<TLogForm> opener(NewForm<TLogForm>(a));
  TOwnedPtr<TLogForm> later(NewForm<TLogForm>(b));
  TOwnedPtr<TForm> box(NewForm<TForm>(nullptr));
  box->SetName("Box");
  opener->Show();
  later->Show();
  opener->Activate();
  ASSERT_EQ(Screen->ActiveForm(), opener.get());
  b.clear();
  ModalResponder responder;
  responder.ExpectResult("TForm", mrOk);
  box->ShowModal();
  EXPECT_EQ(0, responder.Pending());
  EXPECT_EQ(Screen->ActiveForm(), opener.get());
  EXPECT_EQ(b, Log{}) << "the later window was made active";
}

// A control hidden while its window is not active does not keep the window's keys: a key the
// window system gives the window before the program activates it again reaches no hidden control.
TEST(FormKeys, AControlHiddenInAnInactiveWindowTakesNoKeys)
{
  TOwnedPtr<TForm> f(NewForm<TForm>(nullptr));
  auto* edit = new TEdit(f.get());
  edit->SetParent(f.get());
  auto* panel = new TPanel(f.get());
  panel->SetParent(f.get());
  auto* bar = new TTrackBar(f.get());
  bar->SetParent(panel);
  bar->SetMax(10);
  bar->SetPageSize(2);
  bar->SetPosition(10);
  for (TControl* hidden : {static_cast<TControl*>(bar), static_cast<TControl*>(panel)}) {
    SCOPED_TRACE(hidden == bar ? "the bar hidden" : "its panel hidden");
    f->Show();
    QApplication::setActiveWindow(f->Widget()->window());
    bar->SetFocus();
    ASSERT_TRUE(bar->Widget()->hasFocus());
    QApplication::setActiveWindow(nullptr);
    hidden->SetVisible(false);
    QWindow* window = f->Widget()->window()->windowHandle();
    ASSERT_NE(nullptr, window);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    EXPECT_EQ(10, bar->Position()) << "the hidden bar took the key";
    hidden->SetVisible(true);
    f->Hide();
  }
}

// A modal box belongs to the window the user worked in: the active form, else the main window.
TEST(FormModal, ABoxIsShownAboveTheActiveFormElseTheMainWindow)
{
  TCustomForm* const oldMain = MainForm();
  TOwnedPtr<TForm> main(NewForm<TForm>(nullptr));
  SetMainForm(main.get());
  TOwnedPtr<TForm> other(NewForm<TForm>(nullptr));
  TOwnedPtr<TForm> box(NewForm<TForm>(nullptr));
  box->SetName("Box");
  main->Show();
  other->Show();
  other->Activate();
  ModalResponder responder;
  std::vector<TCustomForm*> parents;
  auto note = [&](FormDriver& f) {
    parents.push_back(ModalParentOf(f.Form()));
    return mrOk;
  };
  responder.Expect("TForm", "Box", [&](FormDriver& f) {
    // The window it belongs to takes no input meanwhile.
    EXPECT_FALSE(other->Widget()->isEnabled());
    return note(f);
  });
  box->ShowModal();
  EXPECT_EQ(ModalParentOf(*box), nullptr);
  EXPECT_TRUE(other->Widget()->isEnabled());

  other->Hide();
  responder.Expect("TForm", note);
  box->ShowModal();
  // With no window shown there is none.
  main->Hide();
  responder.Expect("TForm", note);
  box->ShowModal();
  EXPECT_EQ(parents, (std::vector<TCustomForm*>{other.get(), main.get(), nullptr}));
  SetMainForm(oldMain);
}

// A box comes above every window of the program, a window kept on top included, whichever window
// opened it: a box under a full-screen window kept on top would take the keyboard unseen.
TEST(FormModal, ABoxComesAboveAWindowKeptOnTopThatDidNotOpenIt)
{
  TOwnedPtr<TForm> onTop(NewForm<TForm>(nullptr));
  onTop->SetFormStyle(fsStayOnTop);
  onTop->Show();
  TOwnedPtr<TForm> opener(NewForm<TForm>(nullptr));
  opener->Show();
  opener->Activate();
  ASSERT_TRUE(opener->Active());
  ASSERT_FALSE(opener->KeptOnTop());
  TOwnedPtr<TForm> box(NewForm<TForm>(nullptr));
  bool boxOnTop = false;
  ModalResponder responder;
  responder.Expect("TForm", [&](FormDriver& f) {
    boxOnTop = f.Form().KeptOnTop();
    return mrOk;
  });
  box->ShowModal();
  EXPECT_TRUE(boxOnTop);
  EXPECT_FALSE(box->KeptOnTop());  // only while it is up
  // With no window kept on top, the box is an ordinary window.
  onTop->Hide();
  responder.Expect("TForm", [&](FormDriver& f) {
    boxOnTop = f.Form().KeptOnTop();
    return mrOk;
  });
  box->ShowModal();
  EXPECT_FALSE(boxOnTop);
}
