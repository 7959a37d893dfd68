/*
 * Lays out mixed single-byte and double-byte text in rich edits, scrolls to keep the caret in view
 * and draws an underline out of separate panels. SetDisplayText refills the control with the base
 * selection handling switched off, and the height stored by RequestSize tells the scrolling code
 * how many lines fit. The setters of the underline's range only store their values;
 * UpdateUnderLines turns them into panels, and selection, scroll, size, move and show events lead
 * back to it. The last end positions and inputs are remembered so that needless layouts are
 * skipped. Snapshots form a stack of streams.
 */
#include "foundation/controls/NewEdit.h"

#include "platform/classes/Streams.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/ReentryGuard.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Underline layout runs after selection changes, scrolls and resizes, which layout itself causes.
bool g_layingOutUnderLines = false;

bool IsBreakOrBlank(char c)
{
  return c == '\r' || c == '\n' || c == ' ';
}

}  // namespace

// ---- TNewEdit ----

TNewEdit::TNewEdit(TComponent* AOwner)
  : TRichEdit(AOwner), dbFontName_("ＭＳ Ｐゴシック"), sbFontName_("Comic Sans MS")
{
  SetDoubleClicks(false);
  SetScrollBars(ssVertical);
}

void TNewEdit::RequestSize(const TRect& rect)
{
  contentHeight_ = rect.Height();
  TRichEdit::RequestSize(rect);
}

void TNewEdit::SelectionChange()
{
  // Each insertion of SetDisplayText moves the caret; without this switch the view would scroll
  // along with every run.
  if (selChangeOff_)
    return;
  TRichEdit::SelectionChange();
  ScrollToCaret();
}

void TNewEdit::SetDisplayText(const AnsiString& text)
{
  const bool wasOff = selChangeOff_;
  selChangeOff_ = true;
  // Fonts, alignment and indent are applied only below this test, so changing them has no effect
  // on the shown text until a different text is set.
  if (text == lastText_ && !Text().empty()) {
    selChangeOff_ = wasOff;
    return;
  }
  Lines()->BeginUpdate();
  Lines()->Clear();
  SelectAll();
  TFontStyles style = SelAttributes()->Style();
  style >> fsUnderline;
  SelAttributes()->SetStyle(style);
  SelAttributes()->SetColor(Font()->Color());
  SelAttributes()->SetSize(Font()->Size());
  lastText_ = text;

  // The left indent counts from the first line's. With size 12, itStandard gives 22 and -12, so
  // later lines start at 10; itOrva gives 10 and 12, so they hang at 22.
  const int s = Font()->Size();
  int first = 10, left = s, right = 10;
  switch (textIndent_) {
  case itOrva:
    first = 10;
    left = s;
    right = 10;
    break;
  case itStandard:
    first = s + 10;
    left = -s;
    right = 10;
    break;
  case itFlat:
    first = 2;
    left = 0;
    right = 2;
    break;
  case itDialog:
    first = 10;
    left = 2 * s;
    right = 10;
    break;
  }
  Paragraph()->SetAlignment(textAlign_);
  Paragraph()->SetFirstIndent(first);
  Paragraph()->SetLeftIndent(left);
  Paragraph()->SetRightIndent(right);

  // Runs: a double-byte run takes the breaks and blanks after each of its characters along.
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    // A lead byte at the very end of the text has no trail byte and goes into a single-byte run,
    // so each pass takes at least one byte.
    const bool wide = IsLeadByte(text[i]) && i + 1 < text.size();
    if (wide) {
      while (j < text.size() && IsLeadByte(text[j]) && j + 1 < text.size()) {
        j += 2;
        while (j < text.size() && IsBreakOrBlank(text[j]))
          ++j;
      }
    } else {
      while (j < text.size() && !(IsLeadByte(text[j]) && j + 1 < text.size()))
        ++j;
    }
    // Appends at the end of what the control holds by now, whatever length it gave the earlier
    // runs.
    SetSelStart(static_cast<int>(Text().size()));
    SelAttributes()->SetCharset(wide ? dbCharset_ : sbCharset_);
    SelAttributes()->SetName(wide ? dbFontName_ : sbFontName_);
    SelAttributes()->SetSize(s);
    SetSelText(text.substr(i, j - i));
    i = j;
  }
  SetSelStart(0);
  Lines()->EndUpdate();
  RequestResize();
  selChangeOff_ = wasOff;
}

// Works in whole lines: a caret above the view becomes the top line, and one below it is brought
// up by more than the least needed, which leaves room to read on.
void TNewEdit::ScrollToCaret()
{
  const int f = GetTopLine();
  const int l = LineFromChar(SelStart());
  const int v = VisibleLineCount();
  if (l < f) {
    LineScroll(l - f);
  } else if (l >= f + v) {
    int by = std::max(1, l - f - 1);
    if (f + by + v > LineCount())
      by = LineCount() - l;
    LineScroll(by);
  } else if (f + v == l + 1 && f > 0) {
    // The caret is on the last visible line: one more line is shown below it, except while the
    // view is still at the top of the text.
    LineScroll(1);
  }
}

void TNewEdit::ScrollToChar(int /*index*/)
{
  SetTopLine(GetTopLine());
}

void TNewEdit::BeginKeepPosition()
{
  // Pairs may nest: only the outermost Begin saves and only its matching End restores.
  if (keepCount_++ == 0) {
    savedTopLine_ = GetTopLine();
    savedCaret_ = SelStart();
  }
}

void TNewEdit::EndKeepPosition()
{
  if (keepCount_ == 0)
    return;
  if (--keepCount_ == 0) {
    // The caret goes first, because setting it can scroll through SelectionChange; the top line
    // set afterwards has the last word.
    SetSelStart(savedCaret_);
    SetTopLine(savedTopLine_);
  }
}

void TNewEdit::SetTopLine(int line)
{
  LineScroll(line - GetTopLine());
}

int TNewEdit::VisibleLineCount() const
{
  const int lines = std::max(1, LineCount());
  // The average height of a line, since the two fonts may differ: a content height of 200 over 10
  // lines gives 20, and a client height of 110 then holds 5 lines. LineHeight stands in until a
  // content height is known.
  const int lineHeight = contentHeight_ > 0 ? contentHeight_ / lines : LineHeight();
  if (lineHeight <= 0)
    return 1;
  return std::max(1, ClientHeight() / lineHeight);
}

int TNewEdit::LineHeight() const
{
  const int fontHeight = std::abs(Font()->Height());
  const int second = LineIndex(1);
  if (second < 0)
    return fontHeight;
  // The distance from a character of the first line to the start of the second. When the second
  // line starts at index 1 both positions are the same, and the font height is the result.
  const int d = PosFromChar(second).y - PosFromChar(std::min(1, second)).y;
  return std::max(d, fontHeight);
}

// ---- TRichEditForMouseUp ----

TRichEditForMouseUp::TRichEditForMouseUp(TComponent* AOwner) : TNewEdit(AOwner)
{
  SetRefuseLeftDown(true);
}

// ---- TUnderLine ----

TUnderLine::TUnderLine(TComponent* AOwner) : TPanel(AOwner)
{
  // Panels start hidden so that UpdateUnderLines can place all of them before any appears.
  SetVisible(false);
  SetEnabled(false);
  SetColor(clBlue);
  SetBevelOuter(bvNone);
  SetCaption("");
}

// ---- TNewULEdit ----

// Tells the control when its parent has come on screen. The parent's show event comes after all
// its children are shown, so the panels (children of the same parent) can be made and freed then;
// the control's own show event comes while the parent still walks through its children.
class TUnderLineShowWatch : public QObject {
public:
  explicit TUnderLineShowWatch(TNewULEdit* edit) : edit_(edit) {}
  void Watch(QWidget* parent)
  {
    if (parent_ == parent)
      return;
    if (parent_)
      parent_->removeEventFilter(this);
    parent_ = parent;
    if (parent_)
      parent_->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // An edit that is itself hidden gets no layout when its parent is shown; ApplyVisible deals
    // with it once it appears.
    if (event->type() == QEvent::Show && watched == parent_ && edit_->Widget()->isVisible())
      edit_->Shown();
    return QObject::eventFilter(watched, event);
  }

private:
  TNewULEdit* edit_;
  // Becomes null when the parent is destroyed, so Watch never removes its filter from a dead
  // widget.
  QPointer<QWidget> parent_;
};

TNewULEdit::TNewULEdit(TComponent* AOwner) : TNewEdit(AOwner)
{
  showWatch_ = new TUnderLineShowWatch(this);
  showWatch_->setParent(Widget());
}

void TNewULEdit::ApplyVisible()
{
  const bool wasOnScreen = Widget()->isVisible();
  TNewEdit::ApplyVisible();
  // The edit may have been given another parent since the last call; Watch does nothing when it is
  // the same one.
  showWatch_->Watch(Widget()->parentWidget());
  // Shown by itself on a parent already on screen: no parent show event follows.
  if (!wasOnScreen && Widget()->isVisible())
    Shown();
}

void TNewULEdit::Shown()
{
  laidOut_ = false;
  // No real end position is remembered any more, so the layout below is not skipped as unchanged.
  lastStartX_ = lastStartY_ = lastEndX_ = lastEndY_ = -1;
  UpdateUnderLinesIfShown();
}

TNewULEdit::~TNewULEdit() = default;

// The parent's children are searched each time instead of keeping a list, so no pointer to a freed
// panel can linger. The owner test leaves out the panels of other edits on the same parent.
std::vector<TUnderLine*> TNewULEdit::UnderLines() const
{
  std::vector<TUnderLine*> out;
  if (!Parent())
    return out;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* u = dynamic_cast<TUnderLine*>(Parent()->Controls(i)))
      if (u->Owner() == this)
        out.push_back(u);
  return out;
}

void TNewULEdit::ClearUnderLines()
{
  for (TUnderLine* u : UnderLines())
    delete u;
  laidOut_ = false;
  lastStartX_ = lastStartY_ = lastEndX_ = lastEndY_ = -1;
}

void TNewULEdit::SetShowUnderLine(bool v)
{
  showUnderLine_ = v;
  UpdateUnderLines();
}

void TNewULEdit::ResetUnderLine()
{
  ClearUnderLines();
  underLineStart_ = 0;
  underLineLength_ = 0;
}

void TNewULEdit::UpdateUnderLinesIfShown()
{
  if (showUnderLine_)
    UpdateUnderLines();
}

void TNewULEdit::UpdateUnderLines()
{
  // The guard is shared by all controls: a call made while any underline is being laid out returns
  // at once.
  TReentryGuard guard(g_layingOutUnderLines);
  if (!guard)
    return;
  // Qt is walking the parent's children to show them, and has not reached a panel yet (the parent
  // is on screen, the panel not, though nothing hides it): the walk shows the panels from its own
  // copy of the list, so one freed now would be read by the walk after it is gone. The parent's show
  // event comes after the walk and lays them out.
  for (const TUnderLine* u : UnderLines()) {
    const QWidget* w = u->Widget();
    if (!w->isHidden() && !w->isVisible() && w->parentWidget() && w->parentWidget()->isVisible())
      return;
  }

  const AnsiString& text = Text();
  if (!showUnderLine_ || text.empty() || !Parent()) {
    ClearUnderLines();
    return;
  }
  laidOutFor_ = CurrentUnderLineInputs();
  laidOut_ = true;
  ++underLineLookups_;
  const int start = std::max(underLineStart_, 0);
  // The range is cut to the text: start 5 and length 10 in a text of 12 bytes end at 12, and start
  // -2 with length 5 covers 0 to 3.
  int end = std::min(underLineStart_ + underLineLength_, static_cast<int>(text.size()));
  const TPoint ps = PosFromChar(start);
  const TPoint pe = PosFromChar(std::max(start, end));
  // Both ends are where they were, so the panels stay. Callers that need a new layout regardless
  // set the remembered positions to -1 first.
  if (ps.x == lastStartX_ && ps.y == lastStartY_ && pe.x == lastEndX_ && pe.y == lastEndY_)
    return;
  for (TUnderLine* u : UnderLines())
    delete u;
  lastStartX_ = ps.x;
  lastStartY_ = ps.y;
  lastEndX_ = pe.x;
  lastEndY_ = pe.y;
  if (start >= end)
    return;
  // Line breaks at the end of the range have nothing to underline and could add a segment on the
  // next line.
  while (end > start && (text[static_cast<std::size_t>(end - 1)] == '\r' ||
                         text[static_cast<std::size_t>(end - 1)] == '\n'))
    --end;

  TBitmap measure;
  TCanvas* canvas = measure.Canvas();
  canvas->Font()->Assign(*Font());
  const int wgHeight = canvas->TextHeight("Wg");
  // An eighth of the font height, at least one pixel: a height of 16 gives 2, a height of 6 gives
  // 1.
  const int lineHeight = std::max(1, std::abs(Font()->Height()) / 8);

  struct Segment {
    int x, y, right;
  };
  // One segment for each displayed line the range touches; a change of y between characters starts
  // the next.
  std::vector<Segment> segments;
  std::size_t i = static_cast<std::size_t>(start);
  while (i < static_cast<std::size_t>(end)) {
    const std::size_t len = CharLengthAt(text, i);
    const TPoint p = PosFromChar(static_cast<int>(i));
    const TPoint next = PosFromChar(static_cast<int>(i + len));
    int right;
    if (next.y == p.y && next.x > p.x) {
      right = next.x;
    } else {
      // The last character of a line: its own width, in the font its kind of character takes.
      const bool wide = len == 2;
      canvas->Font()->SetName(wide ? DoubleByteFontName() : SingleByteFontName());
      canvas->Font()->SetCharset(wide ? DoubleByteCharset() : SingleByteCharset());
      right = p.x + canvas->TextWidth(text.substr(i, len));
      canvas->Font()->Assign(*Font());
    }
    if (segments.empty() || segments.back().y != p.y)
      segments.push_back({p.x, p.y, right});
    else
      segments.back().right = std::max(segments.back().right, right);
    i += len;
  }
  for (const Segment& s : segments) {
    // The segments run downwards, so the first one below the edit ends the loop, while those
    // scrolled off above it are only skipped.
    const int top = Top() + s.y + wgHeight;
    if (top > Top() + Height())
      break;
    if (top <= Top())
      continue;
    // Owned by this edit, which is how UnderLines finds it, but a child of the edit's parent;
    // hence Left() and Top() in its position.
    auto* u = new TUnderLine(this);
    u->SetParent(Parent());
    u->SetBounds(Left() + s.x, top, std::max(0, s.right - s.x), lineHeight);
    u->BringToFront();
  }
  for (TUnderLine* u : UnderLines())
    u->SetVisible(true);
}

void TNewULEdit::ScrollToChar(int index)
{
  const int line = LineFromChar(index);
  const int top = GetTopLine();
  const int visible = VisibleLineCount();
  if (line >= top + visible)
    SetTopLine(std::max(0, std::min(line - visible / 2, LineCount() - 1)));
  else if (line < top)
    SetTopLine(line);
  if (showUnderLine_)
    UpdateUnderLines();
}

TNewULEdit::UnderLineInputs TNewULEdit::CurrentUnderLineInputs() const
{
  // The values follow the field order of UnderLineInputs; two swapped ints would still compile.
  return {ContentStamp(), underLineStart_, underLineLength_, Left(), Top(), Width(), Height(),
          WordWrap()};
}

void TNewULEdit::SelectionChange()
{
  TNewEdit::SelectionChange();
  // Without wrapping a caret move may scroll sideways, which nothing else reports.
  if (laidOut_ && WordWrap() && laidOutFor_ == CurrentUnderLineInputs())
    return;
  UpdateUnderLinesIfShown();
}

void TNewULEdit::ApplyGeometry()
{
  TNewEdit::ApplyGeometry();
  if (!showUnderLine_ || UnderLines().empty())
    return;
  // Character positions are relative to the edit and stay the same when it moves, so without this
  // the panels would be left at the old place.
  lastStartX_ = lastStartY_ = lastEndX_ = lastEndY_ = -1;
  UpdateUnderLines();
}

void TNewULEdit::Resized()
{
  TNewEdit::Resized();
  UpdateUnderLinesIfShown();
}

void TNewULEdit::VerticalScrolled()
{
  // Scrolling shifts the y of the range's ends, so the remembered positions no longer match and
  // the panels are rebuilt.
  UpdateUnderLinesIfShown();
}

// ---- TNewEditEx ----

TNewEditEx::TNewEditEx(TComponent* AOwner) : TNewEdit(AOwner)
{}

// Defined here because the header only declares TMemoryStream, and destroying the snapshots needs
// the whole type.
TNewEditEx::~TNewEditEx() = default;

void TNewEditEx::PushSnapshot()
{
  auto stream = std::make_unique<TMemoryStream>();
  SaveToStream(*stream);
  snapshots_.push_back(std::move(stream));
}

void TNewEditEx::PopSnapshot()
{
  if (snapshots_.empty())
    return;
  // Taken off the stack before loading, so the snapshot is gone even if the load throws.
  std::unique_ptr<TMemoryStream> stream = std::move(snapshots_.back());
  snapshots_.pop_back();
  // Saving left the position at the end of the stream; loading has to start from the beginning.
  stream->SetPosition(0);
  LoadFromStream(*stream);
}

void TNewEditEx::ClearSnapshots()
{
  snapshots_.clear();
}
