// State of the standard controls after program and user actions.
#include "platform/classes/StringList.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class StdControls : public ::testing::Test {
protected:
  void SetUp() override { form.reset(NewForm<TForm>(nullptr)); }
  template <class T>
  T* Make(const AnsiString& name, TWinControl* parent = nullptr)
  {
    T* c = new T(form.get());
    c->SetName(name);
    c->SetParent(parent ? parent : form.get());
    return c;
  }
  TOwnedPtr<TForm> form;
};

TEST_F(StdControls, OwnerFindsByNameAndParentOrdersByZ)
{
  auto* a = Make<TPanel>("pnA");
  auto* b = Make<TLabel>("lbB");
  auto* c = Make<TButton>("btC", a);
  EXPECT_EQ(form->FindComponent("PNA"), a);
  EXPECT_EQ(form->FindChildControl("btc"), c);
  EXPECT_EQ(form->FindComponent("nothing"), nullptr);
  ASSERT_EQ(form->ControlCount(), 2);
  a->BringToFront();
  EXPECT_EQ(form->Controls(1), a);
  a->SendToBack();
  EXPECT_EQ(form->Controls(0), a);
  EXPECT_EQ(b->Parent(), form.get());
  // A parent takes its children with it; the owner's list follows.
  const int owned = form->ComponentCount();
  a->Free();
  EXPECT_EQ(form->ComponentCount(), owned - 2);
  EXPECT_EQ(form->FindComponent("btC"), nullptr);
}

// A field that takes nothing, disabled itself or in a disabled box, shows grey text; enabled again
// it shows its font's colour. A form held still under a modal box keeps its fields' look.
TEST_F(StdControls, AFieldThatTakesNothingShowsGreyTextButAFormUnderABoxKeepsItsLook)
{
  auto* box = Make<TGroupBox>("gbBox");
  auto* edit = Make<TEdit>("edText", box);
  edit->Font()->SetColor(clNavy);
  // The colour the widget paints its text in, in its present state.
  const auto shown = [edit] {
    QWidget* w = edit->Widget();
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled,
                              QPalette::Text);
  };
  const QColor navy = ToQColor(clNavy);
  const QColor grey = ToQColor(clGrayText);
  EXPECT_EQ(navy, shown());
  const struct {
    TControl* disabled;
    const char* what;
  } cases[] = {{edit, "the field"}, {box, "its box"}};
  for (const auto& c : cases) {
    c.disabled->SetEnabled(false);
    EXPECT_FALSE(edit->Widget()->isEnabled()) << c.what;
    EXPECT_EQ(grey, shown()) << c.what << " disabled";
    c.disabled->SetEnabled(true);
    EXPECT_EQ(navy, shown()) << c.what << " enabled again";
  }
  // A field made inside a box already disabled is grey from the start; a rich text shown in the
  // box keeps its own colour, as the content it is.
  box->SetEnabled(false);
  auto* later = Make<TEdit>("edLater", box);
  EXPECT_EQ(grey, later->Widget()->palette().color(QPalette::Disabled, QPalette::Text));
  auto* rich = Make<TRichEdit>("reText", box);
  rich->Font()->SetColor(clNavy);
  EXPECT_EQ(navy, rich->Widget()->palette().color(QPalette::Disabled, QPalette::Text));
  box->SetEnabled(true);

  form->Show();
  TOwnedPtr<TForm> modal(NewForm<TForm>(nullptr));
  modal->SetName("Box");
  ModalResponder responder;
  bool held = false;
  responder.Expect("TForm", "Box", [&](FormDriver&) {
    held = !form->Widget()->isEnabled();
    EXPECT_EQ(navy, shown()) << "a form under a box greys its fields";
    return mrOk;
  });
  modal->ShowModal();
  EXPECT_TRUE(held) << "the form under the box was not held still";
}

TEST_F(StdControls, AlignAndAnchorsFollowTheParent)
{
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 300, 200);
  auto* top = Make<TPanel>("top");
  top->SetHeight(30);
  top->SetAlign(alTop);
  auto* client = Make<TPanel>("client");
  client->SetAlign(alClient);
  auto* fixed = Make<TButton>("fixed");
  fixed->SetBounds(200, 150, 80, 25);
  fixed->SetAnchors(TAnchors() << akRight << akBottom);
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 300, 30));
  EXPECT_EQ(client->BoundsRect(), TRect(0, 30, 300, 200));
  form->SetBounds(0, 0, 400, 260);
  EXPECT_EQ(top->BoundsRect(), TRect(0, 0, 400, 30));
  EXPECT_EQ(client->BoundsRect(), TRect(0, 30, 400, 260));
  EXPECT_EQ(fixed->BoundsRect(), Bounds(300, 210, 80, 25));
}

TEST_F(StdControls, LabelSizesItselfToItsText)
{
  auto* l = Make<TLabel>("lbTelop");
  l->SetCaption("あ");
  const int one = l->Width();
  l->SetCaption("ああああ");
  EXPECT_GT(l->Width(), 3 * one);
  const int line = l->Height();
  l->SetCaption("一行目\r\n二行目");
  EXPECT_GE(l->Height(), 2 * line - 2);
  l->SetAutoSize(false);
  l->SetBounds(0, 0, 10, 10);
  l->SetCaption("長いテキストは大きさを変えない");
  EXPECT_EQ(l->Width(), 10);
}

TEST_F(StdControls, EditTextSelectionInBytesAndLimit)
{
  auto* e = Make<TEdit>("edName");
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  e->SetText("日本語abc");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(e->Text(), "日本語abc");
  e->SetSelStart(2);  // after 日
  e->SetSelLength(4);  // 本語
  EXPECT_EQ(e->SelStart(), 2);
  EXPECT_EQ(e->SelLength(), 4);
  EXPECT_EQ(e->SelText(), "本語");
  e->SetSelText("X");
  EXPECT_EQ(e->Text(), "日Xabc");
  // The limit counts bytes: a double-byte character that would pass it is refused whole.
  e->SetMaxLength(6);
  e->SetText("");
  e->SetSelText("abcde");
  e->SetSelText("字");
  EXPECT_EQ(e->Text(), "abcde");
}

TEST_F(StdControls, MemoLinesAndText)
{
  auto* m = Make<TMemo>("mmNote");
  m->Lines()->Add("一行目");
  m->Lines()->Add("second");
  EXPECT_EQ(m->Text(), "一行目\r\nsecond");
  m->SetText("a\r\nb\r\nc");
  ASSERT_EQ(m->Lines()->Count(), 3);
  EXPECT_EQ(m->Lines()->Strings(2), "c");
  // Offsets count CR LF as two bytes, as the stored offsets do.
  m->SetSelStart(3);
  m->SetSelLength(1);
  EXPECT_EQ(m->SelText(), "b");
  EXPECT_EQ(m->SelStart(), 3);
  m->SetWantReturns(true);
  EXPECT_TRUE(m->WantsKey(VK_RETURN));
}

TEST_F(StdControls, MemoNewTextIsLaidOutOnceInItsAlignment)
{
  // A grid's memo takes a new text at each step of playback: its alignment, unchanged, must not
  // lay the text out a second time.
  auto* m = Make<TMemo>("mmOther");
  m->SetAlignment(taRightJustify);
  m->SetBounds(0, 0, 200, 80);
  form->Show();
  auto* edit = static_cast<QTextEdit*>(m->Widget());
  // The layouts that putting the text in a bare text box of the same alignment costs.
  QTextEdit bare;
  bare.resize(edit->size());
  bare.show();
  bare.document()->setDefaultTextOption(edit->document()->defaultTextOption());
  int bareLayouts = 0;
  int layouts = 0;
  QObject::connect(bare.document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                   [&bareLayouts](const QRectF&) { ++bareLayouts; });
  QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                   [&layouts](const QRectF&) { ++layouts; });
  bare.setPlainText(QStringLiteral("the station, please"));
  m->SetText("the station, please");
  EXPECT_EQ(edit->document()->defaultTextOption().alignment(), Qt::AlignRight);
  EXPECT_EQ(layouts, bareLayouts);
  m->SetAlignment(taCenter);
  m->SetText("tomorrow");
  EXPECT_EQ(edit->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
}

TEST_F(StdControls, MemoKeepsAnEmptyLineAddedLast)
{
  auto* m = Make<TMemo>("mmIntro");
  m->Lines()->Add("intro");
  m->Lines()->Add("");
  ASSERT_EQ(m->Lines()->Count(), 2);
  EXPECT_EQ(m->Text(), "intro\r\n");
  m->Lines()->Add("title");
  EXPECT_EQ(m->Lines()->Count(), 3);
  EXPECT_EQ(m->Text(), "intro\r\n\r\ntitle");
  // Text set as such is split as before: no line after its last break.
  m->SetText("x\r\n");
  EXPECT_EQ(m->Lines()->Count(), 1);
}

TEST_F(StdControls, CheckBoxesAndRadioButtons)
{
  auto* cb = Make<TCheckBox>("cbLoop");
  int clicks = 0;
  cb->OnClick = [&](TObject*) { ++clicks; };
  cb->SetChecked(true);
  EXPECT_TRUE(cb->Checked());
  EXPECT_EQ(clicks, 1);  // by program, as a click
  cb->UserClick();
  EXPECT_FALSE(cb->Checked());
  cb->SetAllowGrayed(true);
  cb->UserClick();
  cb->UserClick();
  EXPECT_EQ(cb->State(), cbGrayed);
  EXPECT_EQ(clicks, 4);

  auto* g1 = Make<TGroupBox>("g1");
  auto* g2 = Make<TGroupBox>("g2");
  auto* a = Make<TRadioButton>("a", g1);
  auto* b = Make<TRadioButton>("b", g1);
  auto* c = Make<TRadioButton>("c", g2);
  a->SetChecked(true);
  c->SetChecked(true);
  b->UserClick();
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked());  // another parent, another group
  b->SetChecked(false);
  EXPECT_FALSE(b->Checked());
}

TEST_F(StdControls, ComboBoxItemsIndexAndEvents)
{
  auto* cb = Make<TComboBox>("cbDrive");
  cb->SetStyle(csDropDownList);
  int changes = 0;
  cb->OnChange = [&](TObject*) { ++changes; };
  cb->Items()->AddObject("C:", IntToObj(3));
  cb->Items()->AddObject("D:", IntToObj(5));
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(cb->Text(), "");
  cb->SetItemIndex(1);
  EXPECT_EQ(cb->Text(), "D:");
  EXPECT_EQ(changes, 0);
  cb->Items()->Insert(0, "A:");
  EXPECT_EQ(cb->ItemIndex(), 2);  // the selection stays on its row
  cb->SelectByUser(0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cb->Text(), "A:");
  cb->Items()->Delete(0);
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(ObjToInt(cb->Items()->Objects(1)), 5);
  cb->SetText("C:");
  EXPECT_EQ(cb->ItemIndex(), 0);
  cb->SetSorted(true);
  cb->Items()->Add("B:");
  EXPECT_EQ(cb->Items()->Strings(0), "B:");
}

// Putting rows into a word box's list never changes the text typed into it, wherever the current
// row moves: the typed word is what a search then reads.
TEST_F(StdControls, ComboBoxRowsInsertedKeepTheTypedText)
{
  auto* cb = Make<TComboBox>("cbIFWord1");
  form->Show();
  cb->Items()->Add("morning");
  cb->SetText("morning");  // the last word, shown as the dialog opens
  ASSERT_EQ(cb->ItemIndex(), 0);
  cb->SetFocus();
  int changes = 0;
  cb->OnChange = [&](TObject*) { ++changes; };
  // The user selects the old word and types over it, key by key.
  cb->SelectAll();
  for (char c : std::string("you"))
    PostCharKey(cb, c);
  QApplication::processEvents();
  ASSERT_EQ(cb->Text(), "you");
  ASSERT_GT(changes, 0);
  for (const char* row : {"you", "thank"})
    cb->Items()->Insert(0, row);
  EXPECT_EQ(cb->Text(), "you");
  EXPECT_EQ(FromQString(static_cast<QComboBox*>(cb->Widget())->currentText()), "you");
  cb->Items()->Delete(0);
  cb->Items()->Assign(*cb->Items());
  EXPECT_EQ(cb->Text(), "you");
  // A row chosen by the program still shows its text.
  cb->SetItemIndex(1);
  EXPECT_EQ(cb->Text(), "morning");
}

// A line the user edits selects no row, even when it held a row's text or spells one, and keeps what
// was typed; a row chosen afterwards is the selection again. A change handler that reads the
// selection after each key thus sees the typed text, not the row the line came from.
TEST_F(StdControls, ComboBoxLineEditedByTheUserSelectsNoRow)
{
  auto* cb = Make<TComboBox>("cbFilter");
  form->Show();
  for (const char* row : {"all", "new", "cor"})
    cb->Items()->Add(row);
  auto* w = static_cast<QComboBox*>(cb->Widget());
  w->setCompleter(nullptr);  // only the keys typed make the line
  std::vector<int> seen;
  cb->OnChange = [&](TObject*) { seen.push_back(cb->ItemIndex()); };
  struct Case {
    const char* name;
    int row;           // set by the program before typing
    const char* keys;  // typed at the end of the line
    const char* text;  // the line after the keys
  };
  for (const Case& c : std::vector<Case>{{"a row's text typed on", 0, "x", "allx"},
                                         {"letters that spell a row", 1, "\b\b\bcor", "cor"},
                                         {"the line typed empty", 2, "\b\b\b", ""}}) {
    SCOPED_TRACE(c.name);
    cb->SetItemIndex(c.row);
    ASSERT_EQ(cb->ItemIndex(), c.row);
    seen.clear();
    w->lineEdit()->setFocus();
    w->lineEdit()->end(false);
    for (const char* k = c.keys; *k; ++k) {
      if (*k == '\b')
        QTest::keyClick(w->lineEdit(), Qt::Key_Backspace);
      else
        QTest::keyClick(w->lineEdit(), *k);
    }
    EXPECT_EQ(cb->ItemIndex(), -1);
    EXPECT_EQ(cb->Text(), c.text);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), -1);
  }
  // A row chosen by the user (the arrow key steps from the row last chosen), or set by the
  // program, is the selection again.
  QTest::keyClick(w->lineEdit(), Qt::Key_Up);
  EXPECT_EQ(cb->ItemIndex(), 1);
  EXPECT_EQ(cb->Text(), "new");
  QTest::keyClick(w->lineEdit(), 's');
  ASSERT_EQ(cb->ItemIndex(), -1);
  cb->SetItemIndex(2);
  EXPECT_EQ(cb->ItemIndex(), 2);
  EXPECT_EQ(cb->Text(), "cor");
}

TEST_F(StdControls, ListBoxAndCheckListKeepRowState)
{
  auto* lb = Make<TCheckListBox>("clbItems");
  for (const char* s : {"one", "two", "three"})
    lb->Items()->Add(s);
  lb->SetChecked(1, true);
  lb->SetItemIndex(2);
  int clicks = 0, checks = 0;
  lb->OnClick = [&](TObject*) { ++clicks; };
  lb->OnClickCheck = [&](TObject*) { ++checks; };
  lb->Items()->Insert(0, "zero");
  EXPECT_TRUE(lb->Checked(2));
  EXPECT_FALSE(lb->Checked(1));
  EXPECT_EQ(lb->ItemIndex(), 3);
  lb->Items()->Exchange(2, 3);
  EXPECT_TRUE(lb->Checked(3));
  EXPECT_EQ(lb->ItemIndex(), 2);
  lb->Items()->Delete(2);
  EXPECT_EQ(lb->ItemIndex(), -1);
  EXPECT_EQ(clicks, 0);
  lb->SelectByUser(0);
  lb->ToggleByUser(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(lb->Checked(0));

  auto* multi = Make<TListBox>("lbMulti");
  multi->SetMultiSelect(true);
  multi->Items()->SetCommaText("a,b,c,d");
  multi->SetSelected(1, true);
  multi->SetSelected(3, true);
  EXPECT_EQ(multi->SelCount(), 2);
  EXPECT_TRUE(multi->Selected(3));
}

TEST_F(StdControls, RadioGroupIndexAndButtons)
{
  auto* rg = Make<TRadioGroup>("rgMode");
  rg->SetBounds(0, 0, 200, 100);
  int clicks = 0;
  rg->OnClick = [&](TObject*) { ++clicks; };
  rg->Items()->SetCommaText("A,B,C,D");
  EXPECT_EQ(rg->ItemIndex(), -1);
  rg->SetItemIndex(2);
  EXPECT_TRUE(rg->Buttons(2)->Checked());
  EXPECT_EQ(clicks, 1);
  rg->Buttons(0)->UserClick();
  EXPECT_EQ(rg->ItemIndex(), 0);
  EXPECT_EQ(clicks, 2);
  rg->SetColumns(2);
  EXPECT_EQ(rg->Buttons(2)->Left(), rg->Buttons(0)->Left() + rg->Buttons(0)->Width());
  EXPECT_EQ(rg->Buttons(2)->Top(), rg->Buttons(0)->Top());
  rg->Items()->Add("E");
  EXPECT_EQ(rg->ItemIndex(), 0);
  EXPECT_TRUE(rg->Buttons(0)->Checked());
  rg->SetItemIndex(-1);
  EXPECT_FALSE(rg->Buttons(0)->Checked());
}

TEST_F(StdControls, AlignedControlsStackInTheOrderOfTheirPlaces)
{
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 300, 200);
  TPanel* p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = Make<TPanel>("p" + std::to_string(i));
    p[i]->SetHeight(20);
    p[i]->SetTop(100 + i);
    p[i]->SetAlign(alTop);
  }
  // Placed by their tops, whatever order they were made in.
  EXPECT_EQ(p[0]->Top(), 0);
  EXPECT_EQ(p[1]->Top(), 20);
  EXPECT_EQ(p[2]->Top(), 40);
  p[0]->SetTop(30);  // between the others
  EXPECT_EQ(p[1]->Top(), 0);
  EXPECT_EQ(p[0]->Top(), 20);
  p[2]->SetTop(0);  // level with the first: the moved one goes first
  EXPECT_EQ(p[2]->Top(), 0);
  EXPECT_EQ(p[1]->Top(), 20);
  EXPECT_EQ(p[0]->Top(), 40);
  // Turning from the top edge to the left edge turns the panel: its height becomes its width.
  p[1]->SetAlign(alLeft);
  EXPECT_EQ(p[1]->Width(), 20);
  EXPECT_EQ(p[1]->Left(), 0);
  EXPECT_EQ(p[1]->Top(), 40);
  // Bottom-aligned ones count from the bottom edge.
  p[0]->SetAlign(alBottom);
  p[2]->SetAlign(alBottom);  // its bottom edge lies above the other's
  EXPECT_EQ(p[0]->Top(), 180);
  EXPECT_EQ(p[2]->Top(), 160);
  p[2]->SetTop(190);
  EXPECT_EQ(p[2]->Top(), 180);
  EXPECT_EQ(p[0]->Top(), 160);
}

TEST_F(StdControls, ScrollBoxRangeHeldWhileChildrenComeThenSetOnce)
{
  auto* box = Make<TScrollBox>("box");
  box->SetBounds(0, 0, 200, 100);
  auto* near = Make<TPanel>("near", box);
  near->SetBounds(0, 0, 50, 50);
  const int before = box->VertScrollBar()->Range();
  {
    TAutoRangeHold outer(box);
    TAutoRangeHold inner(box);  // holds nest
    auto* far = Make<TPanel>("far", box);
    far->SetBounds(0, 900, 50, 50);
    box->EnableAutoRange();
    box->DisableAutoRange();
    EXPECT_EQ(box->VertScrollBar()->Range(), before);
  }
  EXPECT_EQ(box->VertScrollBar()->Range(), 950);
  // Released, a child's move sets it at once again.
  form->FindComponent("far")->Free();
  EXPECT_EQ(box->VertScrollBar()->Range(), before);
}

// A speed button made without its window answers as a button, and the window made later carries
// what was set meanwhile: place, parent, hint, cursor and visibility.
TEST_F(StdControls, ASpeedButtonsWindowMadeLaterTakesWhatWasSet)
{
  auto* box = Make<TScrollBox>("box");
  box->SetBounds(0, 0, 200, 100);
  auto* b = new TSpeedButton(form.get(), false);
  b->SetParent(box);
  b->SetBounds(10, 400, 22, 32);
  b->SetHint("later");
  b->SetShowHint(true);
  b->SetCursor(crHandPoint);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  EXPECT_FALSE(b->Realized());
  EXPECT_EQ(nullptr, b->Widget());
  b->Click();
  EXPECT_EQ(1, clicks);
  b->Realize();
  ASSERT_TRUE(b->Realized());
  const QWidget* w = b->Widget();
  EXPECT_EQ(QRect(10, 400, 22, 32), w->geometry());
  EXPECT_EQ(box->ClientWidget(), w->parentWidget());
  EXPECT_EQ("later", w->toolTip().toStdString());
  EXPECT_EQ(Qt::PointingHandCursor, w->cursor().shape());
  EXPECT_FALSE(w->isHidden());
  b->Realize();  // once
  EXPECT_EQ(w, b->Widget());
  auto* hidden = new TSpeedButton(form.get(), false);
  hidden->SetParent(box);
  hidden->SetVisible(false);
  hidden->Realize();
  EXPECT_TRUE(hidden->Widget()->isHidden());
  hidden->Free();
  auto* never = new TSpeedButton(form.get(), false);
  never->SetParent(box);
  never->Free();  // goes without ever having had a window
}

// A scroll box tells when its area moves, whoever moved it.
TEST_F(StdControls, AScrollBoxTellsWhenItScrolls)
{
  form->SetBounds(0, 0, 300, 200);
  auto* box = Make<TScrollBox>("box");
  box->SetBounds(0, 0, 200, 100);
  auto* far = Make<TPanel>("far", box);
  far->SetBounds(0, 900, 50, 50);
  form->Show();
  QApplication::processEvents();
  std::vector<int> heard;
  box->OnScroll = [&](TObject* sender) {
    EXPECT_EQ(box, sender);
    heard.push_back(box->VertScrollBar()->Position());
  };
  box->VertScrollBar()->SetPosition(300);
  box->ScrollBy(0, 100);
  EXPECT_EQ((std::vector<int>{300, 200}), heard);
  box->VertScrollBar()->SetPosition(200);  // no move, no word
  EXPECT_EQ(2u, heard.size());
  form->Hide();
}

// A scroll box resized while its window is hidden learns its new view only when the window shows
// again: a child aligned to fill it then fills the view it really has, larger or smaller.
TEST_F(StdControls, AScrollBoxResizedWhileHiddenFillsItsViewWhenShown)
{
  form->SetBounds(0, 0, 600, 400);
  auto* box = Make<TScrollBox>("box");
  box->SetBorderStyle(bsNone);
  box->SetBounds(0, 0, 200, 100);
  auto* paper = Make<TPanel>("paper", box);
  paper->SetAlign(alClient);
  form->Show();
  QApplication::processEvents();
  ASSERT_EQ(TRect(0, 0, 200, 100), paper->BoundsRect()) << paper->Width() << "x" << paper->Height();
  for (const TRect& size : {TRect(0, 0, 500, 300), TRect(0, 0, 150, 80)}) {
    form->Hide();
    box->SetBounds(0, 0, size.Width(), size.Height());
    form->Show();
    QApplication::processEvents();
    EXPECT_EQ(size.Width(), box->ClientWidth());
    EXPECT_EQ(size, paper->BoundsRect()) << paper->Width() << "x" << paper->Height();
  }
  form->Hide();
}

}  // namespace
