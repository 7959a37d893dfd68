// The rich edit over QTextEdit. The control keeps Text() in step with the document (CR LF between
// paragraphs) and converts every byte offset to a document position through it.
#include "platform/ui/RichEdit.h"
#include "platform/sys/ReentryGuard.h"

#include "platform/classes/Streams.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

QTextEdit* Edit(const TRichEdit* e) { return static_cast<QTextEdit*>(e->Widget()); }

QString LfText(const AnsiString& s)
{
  QString q = ToQString(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

AnsiString CrLfText(const QString& plain)
{
  const AnsiString s = FromQString(plain);
  AnsiString out;
  out.reserve(s.size() + s.size() / 16);
  for (char ch : s) {
    if (ch == '\n')
      out += '\r';
    out += ch;
  }
  return out;
}

// One screen line: where it starts in the document and where it lies, in document coordinates.
struct ScreenLine {
  int docPos;
  qreal top;
  qreal height;
};

std::vector<ScreenLine> ScreenLines(const QTextDocument* doc)
{
  std::vector<ScreenLine> lines;
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const QRectF br = layout->blockBoundingRect(b);
    QTextLayout* tl = b.layout();
    const int n = tl ? tl->lineCount() : 0;
    if (n == 0) {
      lines.push_back({b.position(), br.top(), br.height()});
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const QTextLine line = tl->lineAt(i);
      lines.push_back({b.position() + line.textStart(), tl->position().y() + line.y(), line.height()});
    }
  }
  return lines;
}

bool IsWordByte(const AnsiString& s, std::size_t i)
{
  const unsigned char c = static_cast<unsigned char>(s[i]);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Double clicks turned into presses, and the left press held back from the text. One filter runs
// before the control's own event filter (double clicks), one after it (refused presses).
class RichEditFilter : public QObject {
public:
  RichEditFilter(TRichEdit* edit, bool first) : edit_(edit), first_(first) {}
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // The viewport is shown with the edit, and painted before anything shows the selection.
    if (first_ && (event->type() == QEvent::Show || event->type() == QEvent::Paint) &&
        edit_->selectionPaletteStale_)
      edit_->ApplySelectionPalette();
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!mouse)
      return false;
    auto* me = static_cast<QMouseEvent*>(event);
    if (first_) {
      if (event->type() == QEvent::MouseButtonDblClick && !edit_->DoubleClicks()) {
        QMouseEvent press(QEvent::MouseButtonPress, me->position(), me->scenePosition(), me->globalPosition(),
                          me->button(), me->buttons(), me->modifiers());
        QCoreApplication::sendEvent(watched, &press);
        return true;
      }
      return false;
    }
    if (me->button() == Qt::LeftButton && edit_->RefuseLeftDown())
      return true;
    return false;
  }

private:
  TRichEdit* edit_;
  bool first_;
};

// ---- the control ----

TRichEdit::TRichEdit(TComponent* AOwner)
  : TCustomEdit(AOwner), lines_(this), selAttributes_(this, true), defAttributes_(this, false), paragraph_(this)
{
  auto* w = new QTextEdit;
  w->setAcceptRichText(false);
  w->setTabChangesFocus(true);
  // The text starts one pixel inside the control, as the class library's rich edit draws it.
  w->document()->setDocumentMargin(1);
  w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(w->document(), &QTextDocument::contentsChanged, w, [this] {
    textStale_ = true;
    ++contentStamp_;
  });
  // Each paragraph keeps its shaped text until it changes: otherwise every caret move shapes its
  // line anew to place the caret, and every repaint shapes the lines it draws (a text followed
  // by playback moves its caret many times a second).
  QObject::connect(w->document(), &QTextDocument::contentsChange, w, [w](int from, int, int added) {
    const QTextDocument* doc = w->document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + added;
         b = b.next())
      b.layout()->setCacheEnabled(true);
  });
  QObject::connect(w, &QTextEdit::textChanged, w, [this] { SyncText(); });
  QObject::connect(w, &QTextEdit::cursorPositionChanged, w, [this] { SelectionChangedByWidget(); });
  QObject::connect(w, &QTextEdit::selectionChanged, w, [this] { SelectionChangedByWidget(); });
  QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, w, [this] { ScrolledByWidget(); });
  SetWidget(w);
  // The press filter sees the viewport's events after the control's own filter, the double-click
  // filter before it.
  auto* late = new RichEditFilter(this, false);
  late->setParent(w->viewport());
  w->viewport()->installEventFilter(late);
  WatchInnerWidget(this, w->viewport());
  auto* early = new RichEditFilter(this, true);
  early->setParent(w->viewport());
  w->viewport()->installEventFilter(early);
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
  SetHideSelection(true);
}

TRichEdit::~TRichEdit() = default;

void TRichEdit::SyncText()
{
  if (syncing_)
    return;
  textStale_ = false;
  WidgetTextChanged(CrLfText(Edit(this)->toPlainText()));
}

void TRichEdit::TextChanged()
{
  if (syncing_)
    return;
  QTextEdit* w = Edit(this);
  {
    QSignalBlocker block(w);
    QTextCursor c(w->document());
    c.select(QTextCursor::Document);
    // New text starts plain: the control's font, no marks left from the text it replaces.
    c.setCharFormat(QTextCharFormat());
    c.insertText(LfText(Text()), QTextCharFormat());
    c.movePosition(QTextCursor::Start);
    w->setTextCursor(c);
  }
  const AnsiString normal = CrLfText(w->toPlainText());
  if (normal != Text()) {
    TReentryGuard sync(syncing_);
    TWinControl::SetText(normal);
  }
  lastSelStart_ = lastSelLength_ = -1;
  if (OnChange)
    OnChange(this);
  SelectionChangedByWidget();
}

void TRichEdit::FontChanged()
{
  TCustomEdit::FontChanged();
  ++contentStamp_;
  Edit(this)->document()->setDefaultFont(ToQFont(font_));
}

void TRichEdit::ColorChanged()
{
  TCustomEdit::ColorChanged();
  SetHideSelection(hideSelection_);
}

void TRichEdit::SetHideSelection(bool v)
{
  hideSelection_ = v;
  // The monitor hides the selection around each phrase it shows, often while the edit is on a
  // page not shown: the colours are given once the edit shows.
  if (!Edit(this)->isVisible()) {
    selectionPaletteStale_ = true;
    return;
  }
  ApplySelectionPalette();
}

void TRichEdit::ApplySelectionPalette()
{
  selectionPaletteStale_ = false;
  const bool v = hideSelection_;
  QTextEdit* w = Edit(this);
  QPalette pal = w->palette();
  if (v) {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
  } else {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  }
  // A palette set again as it is still goes to every child and repaints: the monitor sets this
  // around each phrase it shows.
  if (pal == w->palette() && pal.resolveMask() == w->palette().resolveMask())
    return;
  w->setPalette(pal);
}

void TRichEdit::SetWordWrap(bool v)
{
  wordWrap_ = v;
  Edit(this)->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::SetScrollBars(TScrollStyle s)
{
  scrollBars_ = s;
  QTextEdit* w = Edit(this);
  w->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  w->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TRichEdit::SetBorderStyle(TBorderStyle s)
{
  borderStyle_ = s;
  Edit(this)->setFrameStyle(s == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void TRichEdit::SetReadOnly(bool v)
{
  TCustomEdit::SetReadOnly(v);
  Edit(this)->setReadOnly(v);
}

bool TRichEdit::WantsKey(WORD key) const { return key == VK_RETURN && wantReturns_; }

int TRichEdit::ToDocPos(int bytePos) const { return ByteToCharPos(Text(), std::max(0, bytePos), true); }
int TRichEdit::ToBytePos(int docPos) const { return CharToBytePos(Text(), docPos, true); }

int TRichEdit::SelStart() const { return ToBytePos(Edit(this)->textCursor().selectionStart()); }

void TRichEdit::SetSelStart(int v)
{
  QTextEdit* w = Edit(this);
  QTextCursor c = w->textCursor();
  c.setPosition(ToDocPos(v));
  w->setTextCursor(c);
}

int TRichEdit::SelLength() const
{
  const QTextCursor c = Edit(this)->textCursor();
  return ToBytePos(c.selectionEnd()) - ToBytePos(c.selectionStart());
}

void TRichEdit::SetSelLength(int v)
{
  QTextEdit* w = Edit(this);
  QTextCursor c = w->textCursor();
  const int start = c.selectionStart();
  const int startByte = ToBytePos(start);
  c.setPosition(start);
  c.setPosition(ToDocPos(startByte + std::max(0, v)), QTextCursor::KeepAnchor);
  w->setTextCursor(c);
}

void TRichEdit::SetSelText(const AnsiString& s)
{
  QTextEdit* w = Edit(this);
  QTextCursor c = w->textCursor();
  c.insertText(LfText(s));
  w->setTextCursor(c);
  SyncText();
}

void TRichEdit::SelectAll() { Edit(this)->selectAll(); }

void TRichEdit::KeyPress(char& key)
{
  TWinControl::KeyPress(key);
  // Control characters and Delete's 0x7F type nothing; the keys that bring them act by themselves.
  if (key == 0 || static_cast<unsigned char>(key) < 0x20 || key == 0x7F)
    return;
  if (ReadOnly()) {
    key = 0;
    return;
  }
  // The two bytes of a double-byte character arrive one after the other.
  if (pendingLead_.empty() && IsLeadByte(key)) {
    pendingLead_ = std::string(1, key);
    key = 0;
    return;
  }
  const AnsiString ch = pendingLead_ + key;
  pendingLead_.clear();
  key = 0;
  SetSelText(ch);
}

void TRichEdit::SelectionChangedByWidget()
{
  // The selection may move before the text change is reported (typing); a caret that only moves
  // takes no copy of the text.
  if (textStale_)
    SyncText();
  const int start = SelStart();
  const int len = SelLength();
  if (start == lastSelStart_ && len == lastSelLength_)
    return;
  lastSelStart_ = start;
  lastSelLength_ = len;
  SelectionChange();
}

void TRichEdit::SelectionChange()
{
  if (OnSelectionChange)
    OnSelectionChange(this);
}

void TRichEdit::ScrolledByWidget() { VerticalScrolled(); }

void TRichEdit::RequestSize(const TRect& rect)
{
  if (OnResizeRequest)
    OnResizeRequest(this, rect);
}

void TRichEdit::RequestResize()
{
  EnsureLayout();
  QTextEdit* w = Edit(this);
  const QSizeF size = w->document()->documentLayout()->documentSize();
  RequestSize(Rect(0, 0, w->viewport()->width(), static_cast<int>(std::ceil(size.height()))));
}

void TRichEdit::UpdateLock(bool on) { Edit(this)->setUpdatesEnabled(!on); }

// ---- find ----

int TRichEdit::FindText(const AnsiString& searchStr, int startPos, int length, TSearchTypes options) const
{
  const AnsiString& text = Text();
  if (searchStr.empty() || startPos < 0)
    return -1;
  const std::size_t end = length < 0 ? text.size()
                                     : std::min(text.size(), static_cast<std::size_t>(startPos) + static_cast<std::size_t>(length));
  const bool matchCase = options.Contains(stMatchCase);
  const bool wholeWord = options.Contains(stWholeWord);
  std::size_t i = 0;
  while (i < static_cast<std::size_t>(startPos) && i < text.size())
    i += CharLengthAt(text, i);
  for (; i + searchStr.size() <= end; i += CharLengthAt(text, i)) {
    bool same = true;
    // Only ASCII letters fold, and only where they stand as characters: the search text is
    // stepped a character at a time (a trail byte such as the 93 of ン may look like a lead byte).
    for (std::size_t k = 0; k < searchStr.size() && same;) {
      const std::size_t n = CharLengthAt(searchStr, k);
      same = text.compare(i + k, n, searchStr, k, n) == 0 ||
             (n == 1 && !matchCase && Lower(text[i + k]) == Lower(searchStr[k]));
      k += n;
    }
    if (!same)
      continue;
    if (wholeWord) {
      const std::size_t after = i + searchStr.size();
      bool before = false;
      if (i > 0) {
        // The character before the match, stepped to from the start of the text.
        std::size_t p = 0, prev = 0;
        while (p < i) {
          prev = p;
          p += CharLengthAt(text, p);
        }
        before = CharLengthAt(text, prev) == 1 && IsWordByte(text, prev);
      }
      if (before || (after < text.size() && CharLengthAt(text, after) == 1 && IsWordByte(text, after)))
        continue;
    }
    return static_cast<int>(i);
  }
  return -1;
}

// ---- lines and positions ----

void TRichEdit::EnsureLayout() const
{
  QTextEdit* w = Edit(this);
  // A widget not shown yet has not had its size applied to the text's layout.
  if (w->testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent e(w->size(), QSize());
    QCoreApplication::sendEvent(w, &e);
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  w->document()->documentLayout()->documentSize();
}

int TRichEdit::LineCount() const
{
  EnsureLayout();
  return static_cast<int>(ScreenLines(Edit(this)->document()).size());
}

int TRichEdit::LineFromChar(int pos) const
{
  EnsureLayout();
  const int docPos = pos < 0 ? Edit(this)->textCursor().selectionStart() : ToDocPos(pos);
  const std::vector<ScreenLine> lines = ScreenLines(Edit(this)->document());
  int line = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].docPos <= docPos)
      line = static_cast<int>(i);
  return line;
}

int TRichEdit::LineIndex(int line) const
{
  EnsureLayout();
  if (line < 0)
    line = LineFromChar(-1);
  const std::vector<ScreenLine> lines = ScreenLines(Edit(this)->document());
  if (line >= static_cast<int>(lines.size()))
    return -1;
  return ToBytePos(lines[static_cast<std::size_t>(line)].docPos);
}

int TRichEdit::FirstVisibleLine() const
{
  EnsureLayout();
  const int y = Edit(this)->verticalScrollBar()->value();
  const std::vector<ScreenLine> lines = ScreenLines(Edit(this)->document());
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].top + lines[i].height > y + 0.5)
      return static_cast<int>(i);
  return lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
}

void TRichEdit::LineScroll(int n)
{
  EnsureLayout();
  const std::vector<ScreenLine> lines = ScreenLines(Edit(this)->document());
  if (lines.empty())
    return;
  const int target = std::clamp(FirstVisibleLine() + n, 0, static_cast<int>(lines.size()) - 1);
  Edit(this)->verticalScrollBar()->setValue(static_cast<int>(std::lround(lines[static_cast<std::size_t>(target)].top)));
}

TPoint TRichEdit::PosFromChar(int pos) const
{
  EnsureLayout();
  QTextEdit* w = Edit(this);
  QTextCursor c(w->document());
  c.setPosition(std::min(ToDocPos(pos), w->document()->characterCount() - 1));
  const QPoint p = w->cursorRect(c).topLeft() + w->viewport()->pos();
  return TPoint(p.x(), p.y());
}

int TRichEdit::CharFromPos(const TPoint& p) const
{
  EnsureLayout();
  QTextEdit* w = Edit(this);
  const QPointF doc(p.x - w->viewport()->x() + w->horizontalScrollBar()->value(),
                    p.y - w->viewport()->y() + w->verticalScrollBar()->value());
  QTextBlock found = w->document()->lastBlock();
  for (QTextBlock b = w->document()->begin(); b.isValid(); b = b.next()) {
    if (w->document()->documentLayout()->blockBoundingRect(b).bottom() > doc.y()) {
      found = b;
      break;
    }
  }
  QTextLayout* tl = found.layout();
  if (!tl || tl->lineCount() == 0)
    return ToBytePos(found.position());
  const QPointF local = doc - tl->position();
  QTextLine line = tl->lineAt(tl->lineCount() - 1);
  for (int i = 0; i < tl->lineCount(); ++i) {
    if (tl->lineAt(i).rect().bottom() > local.y()) {
      line = tl->lineAt(i);
      break;
    }
  }
  int cur = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
  const int lineEnd = line.textStart() + line.textLength();
  // Past the last character of a line that goes on: its last character.
  if (cur >= lineEnd && line.textLength() > 0 && lineEnd < found.length() - 1)
    cur = lineEnd - 1;
  return ToBytePos(found.position() + cur);
}

void TRichEdit::ScrollCaret() { Edit(this)->ensureCursorVisible(); }

// ---- rich text ----

AnsiString TRichEdit::RichText() const
{
  if (plainText_)
    return Text();
  return WriteRichText(*Edit(this)->document(), font_);
}

void TRichEdit::SetRichText(const AnsiString& rtf)
{
  if (plainText_ || rtf.compare(0, 5, "{\\rtf") != 0) {
    SetText(rtf);
    return;
  }
  QTextEdit* w = Edit(this);
  {
    QSignalBlocker block(w);
    ReadRichText(*w->document(), rtf, font_);
    QTextCursor c(w->document());
    w->setTextCursor(c);
  }
  const AnsiString text = CrLfText(w->toPlainText());
  TReentryGuard sync(syncing_);
  TWinControl::SetText(text);
  sync.Release();
  lastSelStart_ = lastSelLength_ = -1;
  if (OnChange)
    OnChange(this);
  SelectionChangedByWidget();
}

void TRichEdit::SaveToStream(TStream& stream) const
{
  const AnsiString s = RichText();
  stream.WriteBuffer(s.data(), static_cast<int>(s.size()));
}

void TRichEdit::LoadFromStream(TStream& stream)
{
  const std::int64_t left = stream.Size() - stream.Position();
  AnsiString s(static_cast<std::size_t>(std::max<std::int64_t>(0, left)), '\0');
  if (!s.empty())
    stream.ReadBuffer(&s[0], static_cast<int>(s.size()));
  SetRichText(s);
}

// ---- lines ----

int TRichEditStrings::Count() const
{
  const AnsiString& t = edit_->Text();
  if (t.empty())
    return 0;
  return Edit(edit_)->document()->blockCount();
}

AnsiString TRichEditStrings::Strings(int index) const
{
  const QTextBlock b = Edit(edit_)->document()->findBlockByNumber(index);
  if (!b.isValid())
    throw EStringListError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
  return FromQString(b.text());
}

void TRichEditStrings::Add(const AnsiString& s)
{
  edit_->SetSelStart(static_cast<int>(edit_->Text().size()));
  edit_->SetSelText(edit_->Text().empty() ? s : "\r\n" + s);
}

void TRichEditStrings::Clear() { edit_->SetText(""); }

AnsiString TRichEditStrings::Text() const
{
  return edit_->Text().empty() ? AnsiString() : edit_->Text() + "\r\n";
}

void TRichEditStrings::SetText(const AnsiString& s)
{
  AnsiString t = s;
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0)
    t.resize(t.size() - 2);
  edit_->SetText(t);
}

void TRichEditStrings::BeginUpdate()
{
  if (updateCount_++ == 0)
    edit_->UpdateLock(true);
}

void TRichEditStrings::EndUpdate()
{
  if (updateCount_ == 0)
    return;
  if (--updateCount_ == 0) {
    edit_->UpdateLock(false);
    edit_->Invalidate();
  }
}
