// The rich edit: byte offsets with CR LF as two, attributes read back at positions, paragraphs,
// find, screen lines and positions, rich text round trips, keys and the mouse switches.
#include "platform/classes/Streams.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RichEdit.h"
#include "support/UiTestApp.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

class RichEditTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 500, 400);
    edit = new TRichEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 300, 200);
    edit->Font()->SetName("ＭＳ ゴシック");
    edit->Font()->SetSize(12);
    form->Show();
  }
  void TearDown() override { form->Free(); }

  void Select(int start, int len)
  {
    edit->SetSelStart(start);
    edit->SetSelLength(len);
  }

  TForm* form = nullptr;
  TRichEdit* edit = nullptr;
};

TEST_F(RichEditTest, SelectionIsInShiftJisBytesWithCrLfAsTwo)
{
  edit->SetText("ab病院\r\ncd");
  EXPECT_EQ(edit->Text(), "ab病院\r\ncd");
  Select(8, 2);
  EXPECT_EQ(edit->SelText(), "cd");
  Select(2, 4);
  EXPECT_EQ(edit->SelText(), "病院");
  EXPECT_EQ(edit->SelStart(), 2);
  EXPECT_EQ(edit->SelLength(), 4);
  // A lone line feed becomes the paragraph break CR LF.
  edit->SetText("x\ny");
  EXPECT_EQ(edit->Text(), "x\r\ny");
  Select(3, 0);
  edit->SetSelText("漢");
  EXPECT_EQ(edit->Text(), "x\r\n漢y");
}

// Every paragraph keeps its shaped text between layouts, also one added or typed in later: a
// caret move or a repaint does not shape its line again.
TEST_F(RichEditTest, EveryParagraphKeepsItsShapedText)
{
  edit->SetText("one\r\ntwo\r\nthree");
  Select(5, 0);
  edit->SetSelText("added\r\nline ");
  const QTextDocument* doc = static_cast<QTextEdit*>(edit->Widget())->document();
  ASSERT_EQ(doc->blockCount(), 4);
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    EXPECT_TRUE(b.layout()->cacheEnabled()) << b.blockNumber();
}

TEST_F(RichEditTest, HiddenSelectionColoursWaitForTheEditToShow)
{
  // The monitor hides the selection around each phrase it shows, often with the edit on a page
  // not shown: its palette, which goes to every part of it, changes only once it shows.
  auto* w = static_cast<QTextEdit*>(edit->Widget());
  const auto hidesSelection = [w] {
    const QPalette p = w->palette();
    return p.color(QPalette::Inactive, QPalette::Highlight) == p.color(QPalette::Active, QPalette::Base) &&
           p.color(QPalette::Inactive, QPalette::HighlightedText) == p.color(QPalette::Active, QPalette::Text);
  };
  edit->SetHideSelection(false);
  EXPECT_FALSE(hidesSelection());
  edit->SetVisible(false);
  struct PaletteChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
      count += e->type() == QEvent::PaletteChange;
      return false;
    }
  } changes;
  w->installEventFilter(&changes);
  for (int i = 0; i < 3; ++i) {
    edit->SetHideSelection(true);
    edit->SetHideSelection(false);
  }
  edit->SetHideSelection(true);
  EXPECT_EQ(changes.count, 0);
  EXPECT_TRUE(edit->HideSelection());
  edit->SetVisible(true);
  EXPECT_TRUE(hidesSelection());
  EXPECT_EQ(changes.count, 1);
  // Shown, the colours follow at once.
  edit->SetHideSelection(false);
  EXPECT_FALSE(hidesSelection());
  // A hidden edit drawn for a picture draws its selection as it was last asked to.
  edit->SetVisible(false);
  edit->SetHideSelection(true);
  w->grab();
  EXPECT_TRUE(hidesSelection());
  w->removeEventFilter(&changes);
}

TEST_F(RichEditTest, AttributesReadAtPositions)
{
  edit->SetText("Hello 病院 world");
  Select(6, 4);  // 病院
  edit->SelAttributes()->SetColor(clRed);
  edit->SelAttributes()->SetStyle(TFontStyles() << fsUnderline << fsBold);
  Select(11, 5);  // world
  edit->SelAttributes()->SetStyle(TFontStyles() << fsItalic << fsStrikeOut);
  edit->SelAttributes()->SetName("Arial");
  edit->SelAttributes()->SetSize(20);

  struct Case {
    int pos;  // caret position: the attributes are those of the character before it
    TColor color;
    bool bold, italic, underline, strike;
    const char* name;
    int size;
  };
  const Case cases[] = {
    {1, clWindowText, false, false, false, false, "ＭＳ ゴシック", 12},
    {8, clRed, true, false, true, false, "ＭＳ ゴシック", 12},
    {10, clRed, true, false, true, false, "ＭＳ ゴシック", 12},
    {12, clWindowText, false, true, false, true, "Arial", 20},
  };
  for (const Case& c : cases) {
    Select(c.pos, 0);
    TTextAttributes* a = edit->SelAttributes();
    EXPECT_EQ(ColorToRGB(a->Color()), ColorToRGB(c.color)) << c.pos;
    const TFontStyles s = a->Style();
    EXPECT_EQ(s.Contains(fsBold), c.bold) << c.pos;
    EXPECT_EQ(s.Contains(fsItalic), c.italic) << c.pos;
    EXPECT_EQ(s.Contains(fsUnderline), c.underline) << c.pos;
    EXPECT_EQ(s.Contains(fsStrikeOut), c.strike) << c.pos;
    EXPECT_EQ(a->Name(), c.name) << c.pos;
    EXPECT_EQ(a->Size(), c.size) << c.pos;
  }
  // A selection reads as its first character.
  Select(5, 3);
  EXPECT_FALSE(edit->SelAttributes()->Style().Contains(fsUnderline));
  Select(6, 6);
  EXPECT_TRUE(edit->SelAttributes()->Style().Contains(fsUnderline));
  // Typing at a caret takes the attributes set there.
  Select(0, 0);
  edit->SelAttributes()->SetColor(clBlue);
  edit->SetSelText("Z");
  Select(1, 0);
  EXPECT_EQ(edit->SelAttributes()->Color(), clBlue);
  EXPECT_EQ(edit->Text(), "ZHello 病院 world");
}

TEST_F(RichEditTest, ParagraphAttributesOfTheSelectedParagraphs)
{
  edit->SetText("one\r\ntwo\r\nthree");
  Select(5, 3);  // "two"
  edit->Paragraph()->SetAlignment(taCenter);
  edit->Paragraph()->SetFirstIndent(22);
  edit->Paragraph()->SetLeftIndent(-12);
  edit->Paragraph()->SetRightIndent(10);
  edit->Paragraph()->SetLineSpacing(lsDouble);
  Select(6, 0);
  EXPECT_EQ(edit->Paragraph()->Alignment(), taCenter);
  EXPECT_EQ(edit->Paragraph()->FirstIndent(), 22);
  EXPECT_EQ(edit->Paragraph()->LeftIndent(), -12);
  EXPECT_EQ(edit->Paragraph()->RightIndent(), 10);
  EXPECT_EQ(edit->Paragraph()->LineSpacing(), lsDouble);
  Select(1, 0);
  EXPECT_EQ(edit->Paragraph()->Alignment(), taLeftJustify);
  EXPECT_EQ(edit->Paragraph()->FirstIndent(), 0);
  EXPECT_EQ(edit->Paragraph()->LineSpacing(), lsSingle);
}

TEST_F(RichEditTest, ParagraphAttributesTheParagraphsHaveAlreadyLayNothingOut)
{
  // The monitor gives each phrase's paragraphs their alignment and indents, mostly as they are.
  edit->SetText("one\r\ntwo\r\nthree");
  auto* w = static_cast<QTextEdit*>(edit->Widget());
  int layouts = 0;
  QObject::connect(w->document()->documentLayout(), &QAbstractTextDocumentLayout::update,
                   [&layouts](const QRectF&) { ++layouts; });
  Select(0, 8);  // "one", "two"
  edit->Paragraph()->SetAlignment(taCenter);
  edit->Paragraph()->SetFirstIndent(22);
  edit->Paragraph()->SetLeftIndent(-12);
  edit->Paragraph()->SetRightIndent(10);
  edit->Paragraph()->SetLineSpacing(lsDouble);
  EXPECT_GT(layouts, 0);
  layouts = 0;
  edit->Paragraph()->SetAlignment(taCenter);
  edit->Paragraph()->SetFirstIndent(22);
  edit->Paragraph()->SetLeftIndent(-12);
  edit->Paragraph()->SetRightIndent(10);
  edit->Paragraph()->SetLineSpacing(lsDouble);
  EXPECT_EQ(layouts, 0);
  // A paragraph of the selection that lacks them still takes them all.
  Select(2, 8);  // "one" to "three"
  edit->Paragraph()->SetFirstIndent(22);
  EXPECT_GT(layouts, 0);
  Select(12, 0);
  EXPECT_EQ(edit->Paragraph()->FirstIndent(), 22);
  EXPECT_EQ(edit->Paragraph()->Alignment(), taLeftJustify);
  EXPECT_EQ(edit->Paragraph()->LineSpacing(), lsSingle);
  Select(6, 0);
  EXPECT_EQ(edit->Paragraph()->LeftIndent(), -12);
  EXPECT_EQ(edit->Paragraph()->LineSpacing(), lsDouble);
}

TEST_F(RichEditTest, FindTextWithWholeWordAndCase)
{
  edit->SetText("The cat's Category: cat, 猫cat concat CAT");
  struct Case {
    const char* what;
    int start;
    bool whole, matchCase;
    int expected;
  };
  const Case cases[] = {
    {"cat", 0, false, false, 4},      {"cat", 5, false, false, 10},   {"cat", 5, true, false, 20},
    {"cat", 21, true, false, 27},     {"cat", 28, true, false, 38},   {"cat", 28, true, true, -1},
    {"CAT", 0, false, true, 38},      {"猫", 0, false, false, 25},    {"dog", 0, false, false, -1},
  };
  for (const Case& c : cases) {
    TSearchTypes opt;
    if (c.whole)
      opt << stWholeWord;
    if (c.matchCase)
      opt << stMatchCase;
    EXPECT_EQ(edit->FindText(c.what, c.start, -1, opt), c.expected) << c.what << " from " << c.start;
  }
  // The search stays inside its range.
  EXPECT_EQ(edit->FindText("cat", 0, 7, TSearchTypes()), 4);
  EXPECT_EQ(edit->FindText("cat", 0, 6, TSearchTypes()), -1);
  EXPECT_EQ(edit->FindText("cat", 5, 4, TSearchTypes()), -1);
  // A letter's bytes inside a double-byte character never match: "ソ" ends in 0x5C, "\".
  edit->SetText("ソ\\");
  EXPECT_EQ(edit->FindText("\\", 0, -1, TSearchTypes()), 2);
  // A letter after a character whose trail byte lies in the lead-byte range (ン = 83 93) still
  // folds; the trail byte "A" of ア does not.
  edit->SetText("ビタミンc アa");
  EXPECT_EQ(edit->FindText("ミンC", 0, -1, TSearchTypes()), 4);
  EXPECT_EQ(edit->FindText("\x83\x61", 0, -1, TSearchTypes()), -1);  // ア with a lower-case trail
}

TEST_F(RichEditTest, ScreenLinesAndPositions)
{
  edit->SetText("first\r\nsecond line\r\nthird");
  EXPECT_EQ(edit->LineCount(), 3);
  EXPECT_EQ(edit->LineIndex(0), 0);
  EXPECT_EQ(edit->LineIndex(1), 7);
  EXPECT_EQ(edit->LineIndex(2), 20);
  EXPECT_EQ(edit->LineIndex(3), -1);
  EXPECT_EQ(edit->LineFromChar(9), 1);
  EXPECT_EQ(edit->LineFromChar(22), 2);
  const TPoint p1 = edit->PosFromChar(7);
  const TPoint p2 = edit->PosFromChar(20);
  EXPECT_GT(p2.y, p1.y);
  EXPECT_EQ(p1.x, p2.x);
  EXPECT_EQ(edit->CharFromPos(TPoint(p1.x + 1, p1.y + 2)), 7);
  const TPoint p3 = edit->PosFromChar(10);
  EXPECT_EQ(edit->CharFromPos(TPoint(p3.x + 1, p3.y + 2)), 10);
  Select(22, 0);
  EXPECT_EQ(edit->LineFromChar(-1), 2);
  EXPECT_EQ(edit->LineIndex(-1), 20);

  // A long paragraph wraps: its lines count on screen.
  AnsiString longText;
  for (int i = 0; i < 40; ++i)
    longText += "word ";
  edit->SetText(longText);
  const int lines = edit->LineCount();
  EXPECT_GT(lines, 2);
  EXPECT_EQ(edit->LineFromChar(0), 0);
  EXPECT_EQ(edit->LineFromChar(static_cast<int>(longText.size()) - 1), lines - 1);
  EXPECT_GT(edit->LineIndex(1), 0);

  // Scrolling by lines moves the first visible line, within the text.
  AnsiString many;
  for (int i = 0; i < 30; ++i)
    many += "line " + std::to_string(i) + "\r\n";
  edit->SetText(many);
  EXPECT_EQ(edit->FirstVisibleLine(), 0);
  edit->LineScroll(5);
  EXPECT_EQ(edit->FirstVisibleLine(), 5);
  edit->LineScroll(-2);
  EXPECT_EQ(edit->FirstVisibleLine(), 3);
  edit->LineScroll(-10);
  EXPECT_EQ(edit->FirstVisibleLine(), 0);
}

TEST_F(RichEditTest, RichTextRoundTripKeepsAttributes)
{
  edit->SetText("Red 赤い text\r\nsecond {brace} \\ end");
  Select(4, 4);  // 赤い
  edit->SelAttributes()->SetColor(clRed);
  edit->SelAttributes()->SetStyle(TFontStyles() << fsUnderline);
  Select(9, 4);  // text
  edit->SelAttributes()->SetStyle(TFontStyles() << fsStrikeOut << fsItalic);
  edit->SelAttributes()->SetName("ＭＳ Ｐゴシック");
  edit->SelAttributes()->SetCharset(SHIFTJIS_CHARSET);
  Select(18, 3);
  edit->Paragraph()->SetAlignment(taRightJustify);
  edit->Paragraph()->SetFirstIndent(10);
  edit->Paragraph()->SetLeftIndent(12);
  edit->Paragraph()->SetLineSpacing(lsOneAndHalf);

  TMemoryStream stream;
  edit->SaveToStream(stream);
  const AnsiString rtf = stream.Bytes();
  EXPECT_EQ(rtf.compare(0, 5, "{\\rtf"), 0);
  EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;}"), AnsiString::npos);
  EXPECT_NE(rtf.find("{\\f0\\fs24\\cf1\\ul \\'90\\'d4\\'82\\'a2}"), AnsiString::npos) << rtf;  // 赤い
  EXPECT_NE(rtf.find("\\{brace\\} \\\\ end"), AnsiString::npos);

  TRichEdit* other = new TRichEdit(form);
  other->SetParent(form);
  other->Font()->SetName("ＭＳ ゴシック");
  other->Font()->SetSize(12);
  stream.SetPosition(0);
  other->LoadFromStream(stream);
  EXPECT_EQ(other->Text(), edit->Text());
  for (int pos : {2, 6, 10, 12, 15, 20, 30}) {
    edit->SetSelStart(pos);
    other->SetSelStart(pos);
    EXPECT_EQ(other->SelAttributes()->Color(), edit->SelAttributes()->Color()) << pos;
    EXPECT_EQ(other->SelAttributes()->Style(), edit->SelAttributes()->Style()) << pos;
    EXPECT_EQ(other->SelAttributes()->Name(), edit->SelAttributes()->Name()) << pos;
    EXPECT_EQ(other->SelAttributes()->Charset(), edit->SelAttributes()->Charset()) << pos;
    EXPECT_EQ(other->SelAttributes()->Size(), edit->SelAttributes()->Size()) << pos;
    EXPECT_EQ(other->Paragraph()->Alignment(), edit->Paragraph()->Alignment()) << pos;
    EXPECT_EQ(other->Paragraph()->FirstIndent(), edit->Paragraph()->FirstIndent()) << pos;
    EXPECT_EQ(other->Paragraph()->LeftIndent(), edit->Paragraph()->LeftIndent()) << pos;
    EXPECT_EQ(other->Paragraph()->LineSpacing(), edit->Paragraph()->LineSpacing()) << pos;
  }
  // A saved state that is written again gives the same rich text.
  EXPECT_EQ(other->RichText(), rtf);
}

TEST_F(RichEditTest, TypedCharactersPassOnKeyPressFirst)
{
  edit->OnKeyPress = [](TObject*, char& key) {
    if (key == 'x')
      key = 0;
    else if (key == 'a')
      key = 'A';
  };
  for (char c : std::string("abxc"))
    SendKeyPress(edit, c);
  EXPECT_EQ(edit->Text(), "Abc");
  // Both bytes of a double-byte character arrive and make one character.
  const AnsiString kanji = "字";
  SendKeyPress(edit, kanji[0]);
  SendKeyPress(edit, kanji[1]);
  EXPECT_EQ(edit->Text(), "Abc字");
  edit->SetReadOnly(true);
  SendKeyPress(edit, 'z');
  EXPECT_EQ(edit->Text(), "Abc字");
}

TEST_F(RichEditTest, SelectionChangeAndResizeRequest)
{
  edit->SetText("abc\r\ndef");
  int changes = 0;
  edit->OnSelectionChange = [&](TObject*) { ++changes; };
  edit->SetSelStart(2);
  EXPECT_EQ(changes, 1);
  edit->SetSelStart(2);
  EXPECT_EQ(changes, 1);
  edit->SetSelLength(1);
  EXPECT_EQ(changes, 2);
  TRect asked;
  edit->OnResizeRequest = [&](TObject*, const TRect& r) { asked = r; };
  edit->RequestResize();
  const int twoLines = asked.Height();
  EXPECT_GT(twoLines, 0);
  edit->SetText("abc\r\ndef\r\nghi\r\njkl");
  edit->RequestResize();
  EXPECT_GT(asked.Height(), twoLines * 3 / 2);
}

TEST_F(RichEditTest, MouseSwitches)
{
  edit->SetText("abcdef");
  edit->SetSelStart(0);
  int downs = 0, doubles = 0;
  bool sawDouble = false;
  edit->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
    ++downs;
    sawDouble = sawDouble || s.Contains(ssDouble);
  };
  edit->OnDblClick = [&](TObject*) { ++doubles; };
  auto* w = static_cast<QTextEdit*>(edit->Widget());
  const TPoint at = edit->PosFromChar(4);
  const QPointF vp(at.x - w->viewport()->x() + 1, at.y - w->viewport()->y() + 3);
  auto send = [&](QEvent::Type type) {
    QMouseEvent e(type, vp, w->viewport()->mapToGlobal(vp), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &e);
  };
  edit->SetDoubleClicks(false);
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  send(QEvent::MouseButtonDblClick);
  send(QEvent::MouseButtonRelease);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(doubles, 0);
  EXPECT_FALSE(sawDouble);
  EXPECT_EQ(edit->SelStart(), 4);  // the press placed the caret

  edit->SetSelStart(0);
  edit->SetRefuseLeftDown(true);
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  EXPECT_EQ(downs, 3);              // the owner still sees the press
  EXPECT_EQ(edit->SelStart(), 0);   // the text does not
}

// The window system asks for an edit's built-in menu at the right button's press; an edit with a
// pop-up menu of its own shows only that one (at the release).
TEST_F(RichEditTest, AnOwnPopupMenuReplacesTheBuiltInMenu)
{
  TPopupMenu menu(form);
  edit->SetPopupMenu(&menu);
  auto* text = qobject_cast<QTextEdit*>(edit->Widget());
  ASSERT_NE(text, nullptr);
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, text->viewport()->mapToGlobal(at));
  QApplication::sendEvent(text->viewport(), &event);
  QApplication::processEvents();
  QWidget* builtIn = QApplication::activePopupWidget();
  EXPECT_EQ(builtIn, nullptr);
  if (builtIn)
    builtIn->close();
}

}  // namespace
