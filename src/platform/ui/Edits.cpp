// Single-line edits and memos. The widget holds the text; the control keeps the Shift-JIS copy
// that Text() returns, with CR LF line breaks in a memo.
#include "platform/gfx/QtGfx.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/ControlStrings.h"
#include "platform/ui/StdCtrls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Adds the missing CR before a lone LF: "a\nb" becomes "a\r\nb". Breaks that are CR LF already
// stay as they are, so running it twice changes nothing more.
AnsiString CrLf(const AnsiString& s)
{
  AnsiString out;
  out.reserve(s.size() + s.size() / 16);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
      out += '\r';
    out += s[i];
  }
  return out;
}

QString LfText(const AnsiString& s)
{
  QString q = ToQString(s);
  // The pairs must go first; otherwise the next step would turn each CR LF into two breaks.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

AnsiString ApplyCase(const AnsiString& s, TEditCharCase c)
{
  if (c == ecNormal)
    return s;
  AnsiString out = s;
  // Steps by whole characters, because the second byte of a Shift-JIS character can look like a
  // letter: in 0x83 0x41 the 0x41 is not an "A", and changing it would give another character.
  // Only ASCII letters change, so the length in bytes stays the same.
  for (std::size_t i = 0; i < out.size(); i += CharLengthAt(out, i)) {
    char& ch = out[i];
    if (c == ecUpperCase && ch >= 'a' && ch <= 'z')
      ch = static_cast<char>(ch - 'a' + 'A');
    if (c == ecLowerCase && ch >= 'A' && ch <= 'Z')
      ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

// One line is the whole text of an edit: Ctrl+Home and Ctrl+End go to its start and end as Home
// and End do (the line widget takes them only without Ctrl), Shift selecting on the way. Seen
// after the control's own handlers, which may take the key first.
class LineEndsFilter : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto* ke = static_cast<const QKeyEvent*>(event);
    // Shift only decides about selecting, and the keypad flag only tells where the key sits, so
    // both are masked out. Ctrl with Alt is left to the widget.
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if ((ke->key() != Qt::Key_Home && ke->key() != Qt::Key_End) || mods != Qt::ControlModifier)
      return false;
    auto* line = static_cast<QLineEdit*>(watched);
    const bool mark = ke->modifiers().testFlag(Qt::ShiftModifier);
    if (ke->key() == Qt::Key_Home)
      line->home(mark);
    else
      line->end(mark);
    return true;
  }
};

}  // namespace

// Converts a byte offset of the Shift-JIS text to the widget's character position. An offset
// inside a character counts as its start: in a two-byte character followed by "b", offset 1 gives
// 0 and offset 3 gives 2. With crlfOne a CR LF counts as one position, as in a text document, and
// an offset between the two bytes falls back before the break.
int ByteToCharPos(const AnsiString& text, int byteOffset, bool crlfOne)
{
  int chars = 0;
  std::size_t i = 0;
  while (i < text.size() && static_cast<int>(i) < byteOffset) {
    std::size_t len = CharLengthAt(text, i);
    if (crlfOne && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      len = 2;
    if (static_cast<int>(i + len) > byteOffset)
      break;
    i += len;
    ++chars;
  }
  return chars;
}

// The way back from ByteToCharPos. A position past the end gives the size of the text, and a
// negative one gives 0.
int CharToBytePos(const AnsiString& text, int charPos, bool crlfOne)
{
  std::size_t i = 0;
  for (int c = 0; c < charPos && i < text.size(); ++c) {
    std::size_t len = CharLengthAt(text, i);
    if (crlfOne && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      len = 2;
    i += len;
  }
  return static_cast<int>(i);
}

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {}

AnsiString TCustomEdit::SelText() const
{
  const int start = SelStart();
  const int len = SelLength();
  // Start and length are bytes of Text(), not the widget's characters, so they can cut the string
  // directly.
  if (start < 0 || len <= 0 || start >= static_cast<int>(Text().size()))
    return "";
  return Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(len));
}

void TCustomEdit::SetReadOnly(bool v) { readOnly_ = v; }

void TCustomEdit::ColorChanged()
{
  TWinControl::ColorChanged();
  QPalette pal = Widget()->palette();
  // Text widgets paint their background with the palette's Base colour.
  pal.setColor(QPalette::Base, ToQColor(Color()));
  Widget()->setPalette(pal);
}

// The path from the widget to the control, used for typing and for SetSelText. The guard is up
// while the text is stored, so that TextChanged neither writes to the widget again nor calls
// OnChange a second time. It is released before OnChange, because a handler may set the text
// itself and that change must reach the widget.
void TCustomEdit::WidgetTextChanged(const AnsiString& text)
{
  if (text == Text())
    return;
  TReentryGuard sync(syncing_);
  TWinControl::SetText(text);
  sync.Release();
  modified_ = true;
  if (OnChange)
    OnChange(this);
}

void TCustomEdit::CopyToClipboard()
{
  if (QGuiApplication::clipboard())
    QGuiApplication::clipboard()->setText(ToQString(SelText()));
}

void TCustomEdit::CutToClipboard()
{
  if (ReadOnly())
    return;
  // The copy must come first, since it reads the selection that the next call removes.
  CopyToClipboard();
  ClearSelection();
}

void TCustomEdit::PasteFromClipboard()
{
  // The pasted text replaces the selection and takes the same path as typing.
  if (!ReadOnly() && QGuiApplication::clipboard())
    SetSelText(FromQString(QGuiApplication::clipboard()->text()));
}

// ---- TEdit ----

TEdit::TEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
  auto* w = new QLineEdit;
  w->installEventFilter(new LineEndsFilter(w));
  // Runs on every change of the widget's text and applies the case and byte limit before the
  // control hears of it.
  QObject::connect(w, &QLineEdit::textChanged, w, [this, w](const QString& q) {
    AnsiString text = FromQString(q);
    const AnsiString cased = ApplyCase(text, charCase_);
    // The limit counts bytes, as the class library's edits do.
    if ((MaxLength() > 0 && static_cast<int>(text.size()) > MaxLength()) || cased != text) {
      // A text over the limit is refused whole, not cut: with MaxLength 4 and "abc" in the edit, a
      // two-byte character would make 5 bytes, so "abc" comes back. The control's text never
      // changed, so OnChange is not called. The cursor is limited to the restored text, which may
      // be shorter.
      if (MaxLength() > 0 && static_cast<int>(cased.size()) > MaxLength()) {
        const int pos = w->cursorPosition();
        QSignalBlocker block(w);
        w->setText(ToQString(Text()));
        w->setCursorPosition(std::min(pos, static_cast<int>(w->text().size())));
        return;
      }
      // Signals are blocked so that writing the changed letters does not start this handler again.
      // The number of characters is the same, so the old cursor position still fits.
      QSignalBlocker block(w);
      const int pos = w->cursorPosition();
      w->setText(ToQString(cased));
      w->setCursorPosition(pos);
      text = cased;
    }
    WidgetTextChanged(text);
  });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
}

void TEdit::TextChanged()
{
  if (syncing_)
    return;
  auto* w = static_cast<QLineEdit*>(Widget());
  // An equal text is not written again, since setText would move the cursor and drop the
  // selection.
  if (FromQString(w->text()) != Text()) {
    QSignalBlocker block(w);
    w->setText(ToQString(Text()));
  }
  // A change by program is reported as the user's is.
  if (OnChange)
    OnChange(this);
}

void TEdit::SetReadOnly(bool v)
{
  TCustomEdit::SetReadOnly(v);
  static_cast<QLineEdit*>(Widget())->setReadOnly(v);
}

void TEdit::SetPasswordChar(char c)
{
  passwordChar_ = c;
  static_cast<QLineEdit*>(Widget())->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SetAlignment(TAlignment a)
{
  alignment_ = a;
  static_cast<QLineEdit*>(Widget())->setAlignment(
    a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
}

void TEdit::SetBorderStyle(TBorderStyle s)
{
  borderStyle_ = s;
  static_cast<QLineEdit*>(Widget())->setFrame(s != bsNone);
}

int TEdit::SelStart() const
{
  auto* w = static_cast<QLineEdit*>(Widget());
  // Without a selection selectionStart() is -1, so the cursor position stands in for it.
  const int pos = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
  return CharToBytePos(Text(), pos);
}

void TEdit::SetSelStart(int v)
{
  static_cast<QLineEdit*>(Widget())->setCursorPosition(ByteToCharPos(Text(), v));
}

int TEdit::SelLength() const
{
  auto* w = static_cast<QLineEdit*>(Widget());
  if (!w->hasSelectedText())
    return 0;
  const int start = CharToBytePos(Text(), w->selectionStart());
  const int end = CharToBytePos(Text(), w->selectionStart() + static_cast<int>(w->selectedText().size()));
  // The length is in bytes: two selected double-byte characters give 4.
  return end - start;
}

void TEdit::SetSelLength(int v)
{
  auto* w = static_cast<QLineEdit*>(Widget());
  // The end is worked out in bytes from the present start and then converted, so a length that
  // ends inside a character leaves that character out. Negative lengths count as 0.
  const int startByte = SelStart();
  const int start = ByteToCharPos(Text(), startByte);
  const int end = ByteToCharPos(Text(), startByte + std::max(0, v));
  w->setSelection(start, end - start);
}

// insert replaces the selection and emits textChanged, so the case and length rules of the
// constructor's handler apply here too.
void TEdit::SetSelText(const AnsiString& s) { static_cast<QLineEdit*>(Widget())->insert(ToQString(s)); }

void TEdit::SelectAll() { static_cast<QLineEdit*>(Widget())->selectAll(); }

// ---- TMemo ----

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner)
{
  // Any change to the lines calls LinesChanged, which writes the joined text to the control.
  lines_ = std::make_unique<TControlStrings>([this](const TListChange&) { LinesChanged(); });
  auto* w = new QTextEdit;
  w->setAcceptRichText(false);
  w->setTabChangesFocus(true);
  QObject::connect(w, &QTextEdit::textChanged, w, [this, w] {
    const AnsiString text = CrLf(FromQString(w->toPlainText()));
    if (text == Text())
      return;
    // The lines are filled before the control's text, so an OnChange handler sees both up to date.
    // The guard keeps LinesChanged from sending the half-finished update back.
    TReentryGuard sync(linesSyncing_);
    lines_->SetText(text);
    sync.Release();
    WidgetTextChanged(text);
  });
  SetWidget(w);
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

void TMemo::SetLines(const TStrings* lines) { lines_->Assign(*lines); }

namespace {

// The memo's text of its lines: no break after the last line.
AnsiString MemoTextOf(const TStrings& lines)
{
  AnsiString text = lines.Text();
  // Takes off one break only: "a\r\n\r\n" becomes "a\r\n", so an empty last line survives.
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
    text.resize(text.size() - 2);
  return text;
}

}  // namespace

void TMemo::LinesChanged()
{
  if (linesSyncing_)
    return;
  SetText(MemoTextOf(*lines_));
}

// The path from the control to the lines and the widget, after SetText by program or through
// LinesChanged. Each side is written only when it differs, which keeps the cursor where the widget
// already has the text.
void TMemo::TextChanged()
{
  if (syncing_)
    return;
  auto* w = static_cast<QTextEdit*>(Widget());
  // Text that the lines give keeps them as they are: an empty last line added stays a line.
  if (MemoTextOf(*lines_) != Text()) {
    TReentryGuard sync(linesSyncing_);
    lines_->SetText(Text());
  }
  if (CrLf(FromQString(w->toPlainText())) != Text()) {
    // Blocked so that loading the text is not taken for typing, which would also set modified_.
    QSignalBlocker block(w);
    w->setPlainText(LfText(Text()));
    SetAlignment(alignment_);
  }
  if (OnChange)
    OnChange(this);
}

void TMemo::SetWordWrap(bool v)
{
  wordWrap_ = v;
  static_cast<QTextEdit*>(Widget())->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle s)
{
  scrollBars_ = s;
  auto* w = static_cast<QTextEdit*>(Widget());
  // Each bar is either always shown or always hidden; none appears only when the text needs it.
  w->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetAlignment(TAlignment a)
{
  alignment_ = a;
  auto* w = static_cast<QTextEdit*>(Widget());
  // The default option covers the whole document, while the widget's own setAlignment reaches only
  // the current paragraph.
  QTextOption opt = w->document()->defaultTextOption();
  const Qt::Alignment align =
      a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  // The document lays its text out again for any option it is given: a memo whose text changes
  // often keeps its alignment as it is.
  if (opt.alignment() == align)
    return;
  opt.setAlignment(align);
  w->document()->setDefaultTextOption(opt);
}

void TMemo::SetWantTabs(bool v)
{
  wantTabs_ = v;
  // Qt's flag has the opposite sense: when it is set, Tab leaves the memo.
  static_cast<QTextEdit*>(Widget())->setTabChangesFocus(!v);
}

void TMemo::SetBorderStyle(TBorderStyle s)
{
  borderStyle_ = s;
  static_cast<QTextEdit*>(Widget())->setFrameStyle(s == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void TMemo::SetReadOnly(bool v)
{
  TCustomEdit::SetReadOnly(v);
  static_cast<QTextEdit*>(Widget())->setReadOnly(v);
}

bool TMemo::WantsKey(WORD key) const
{
  return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_);
}

int TMemo::SelStart() const
{
  QTextCursor c = static_cast<QTextEdit*>(Widget())->textCursor();
  // The document counts a break as one position and Text() holds two bytes for it: in "a\r\nb" the
  // position before "b" is 2 and the byte offset 3. All the memo's conversions therefore pass
  // true.
  return CharToBytePos(Text(), c.selectionStart(), true);
}

void TMemo::SetSelStart(int v)
{
  auto* w = static_cast<QTextEdit*>(Widget());
  QTextCursor c = w->textCursor();
  c.setPosition(ByteToCharPos(Text(), v, true));
  // textCursor() gives a copy, so the move counts only once it is set back. Setting the position
  // without KeepAnchor also ends a selection.
  w->setTextCursor(c);
}

int TMemo::SelLength() const
{
  QTextCursor c = static_cast<QTextEdit*>(Widget())->textCursor();
  return CharToBytePos(Text(), c.selectionEnd(), true) - CharToBytePos(Text(), c.selectionStart(), true);
}

void TMemo::SetSelLength(int v)
{
  auto* w = static_cast<QTextEdit*>(Widget());
  QTextCursor c = w->textCursor();
  const int startByte = CharToBytePos(Text(), c.selectionStart(), true);
  // Puts the anchor at the start of the old selection; the next step moves only the position and
  // so selects from there.
  c.setPosition(c.selectionStart());
  c.setPosition(ByteToCharPos(Text(), startByte + std::max(0, v), true), QTextCursor::KeepAnchor);
  w->setTextCursor(c);
}

void TMemo::SetSelText(const AnsiString& s)
{
  auto* w = static_cast<QTextEdit*>(Widget());
  QTextCursor c = w->textCursor();
  // Replaces the selection, with LF breaks as the document expects. The widget's textChanged then
  // updates the lines and Text() with CR LF.
  c.insertText(LfText(s));
  w->setTextCursor(c);
}

void TMemo::SelectAll() { static_cast<QTextEdit*>(Widget())->selectAll(); }
