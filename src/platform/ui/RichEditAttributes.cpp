// Character and paragraph attributes of the rich edit. The class library's values (face name as
// given, charset, indents in points, line-spacing rule) are kept as properties of Qt's formats, so
// they read back exactly as they were set.
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/RichText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace {

// Reads and changes the formats of the edit's text, or the edit's own font when the attributes
// object does not stand for the selection. Getters look at the first selected character or
// paragraph and fall back to a default where a property is missing. Setters fill a format with
// what they change and merge it, characters through Apply and paragraphs through MergeBlock. The
// RtSet functions write a kept value together with the Qt property derived from it; the rich text
// reader calls them too, so loaded text answers the getters the same way.
QTextEdit* Edit(TRichEdit* e) { return static_cast<QTextEdit*>(e->Widget()); }

// The format the selection shows: its first character, or what the caret would type.
QTextCharFormat SelectionFormat(TRichEdit* e)
{
  const QTextCursor c = Edit(e)->textCursor();
  if (!c.hasSelection())
    return c.charFormat();
  // A cursor reports the format of the character before it, so it must stand one past the start:
  // for a selection from 5 to 9, position 6 gives the format of character 5.
  QTextCursor first(Edit(e)->document());
  first.setPosition(c.selectionStart() + 1);
  return first.charFormat();
}

QTextBlockFormat SelectionBlockFormat(TRichEdit* e)
{
  // A cursor of its own leaves the user's selection alone; without a selection, the start is the
  // caret.
  QTextCursor c(Edit(e)->document());
  c.setPosition(Edit(e)->textCursor().selectionStart());
  return c.blockFormat();
}

void MergeBlock(TRichEdit* e, const QTextBlockFormat& f)
{
  QTextCursor c = Edit(e)->textCursor();
  // The document lays out again every paragraph it is given a format for, even one it has
  // already: paragraphs that have it all are left as they are.
  const QTextDocument* doc = c.document();
  // The paragraph holding the selection's end is checked too, even when the selection stops at its
  // very beginning.
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    QTextBlockFormat merged = b.blockFormat();
    merged.merge(f);
    if (merged != b.blockFormat()) {
      // One call formats all the selected paragraphs, so the first that would change settles the
      // matter and the search ends.
      c.mergeBlockFormat(f);
      return;
    }
    if (b == last)
      break;
  }
}

int IntProp(const QTextFormat& f, int id, int def) { return f.hasProperty(id) ? f.intProperty(id) : def; }

}  // namespace

void RtSetFace(QTextCharFormat& f, const AnsiString& name, int charset)
{
  f.setProperty(kRtWindowsName, ToQString(name));
  f.setProperty(kRtCharset, charset);
  f.setFontFamilies(QStringList{FontFamilyFor(name, charset)});
}

// The left indent counts from the first line's, not from the margin. With first 10 and left 20,
// the margin is 30 points (40 pixels) and the text indent -20, so the first line starts at 10
// points and the following ones at 30.
void RtSetIndents(QTextBlockFormat& f, int first, int left, int right)
{
  f.setProperty(kRtFirstIndent, first);
  f.setProperty(kRtLeftIndent, left);
  f.setProperty(kRtRightIndent, right);
  f.setLeftMargin(RtPointsToPixels(first + left));
  f.setTextIndent(RtPointsToPixels(-left));
  f.setRightMargin(RtPointsToPixels(right));
}

void RtSetLineSpacing(QTextBlockFormat& f, int rule)
{
  f.setProperty(kRtLineSpacing, rule);
  // Any rule other than the two named gives 100 percent, while the property above still keeps the
  // number passed in.
  f.setLineHeight(rule == lsOneAndHalf ? 150 : rule == lsDouble ? 200 : 100, QTextBlockFormat::ProportionalHeight);
}

// ---- TTextAttributes ----

void TTextAttributes::Apply(const QTextCharFormat& f)
{
  QTextEdit* w = Edit(edit_);
  QTextCursor c = w->textCursor();
  // With no selection the format goes to the caret's, and text typed next takes it.
  if (c.hasSelection())
    c.mergeCharFormat(f);
  else
    w->mergeCurrentCharFormat(f);
}

TColor TTextAttributes::Color() const
{
  if (selection_) {
    const QTextCharFormat f = SelectionFormat(edit_);
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
      return FromQColor(f.foreground().color());
  }
  return edit_->Font()->Color();
}

void TTextAttributes::SetColor(TColor c)
{
  if (!selection_) {
    edit_->Font()->SetColor(c);
    return;
  }
  QTextCharFormat f;
  f.setForeground(ToQColor(c));
  Apply(f);
}

AnsiString TTextAttributes::Name() const
{
  if (selection_) {
    const QTextCharFormat f = SelectionFormat(edit_);
    if (f.hasProperty(kRtWindowsName))
      return FromQString(f.stringProperty(kRtWindowsName));
  }
  return edit_->Font()->Name();
}

void TTextAttributes::SetName(const AnsiString& name)
{
  if (!selection_) {
    edit_->Font()->SetName(name);
    return;
  }
  QTextCharFormat f;
  // Name and charset choose the displayed family together, so both are written: the whole
  // selection takes the charset of its first character.
  RtSetFace(f, name, Charset());
  Apply(f);
}

TFontCharset TTextAttributes::Charset() const
{
  if (selection_) {
    const QTextCharFormat f = SelectionFormat(edit_);
    if (f.hasProperty(kRtCharset))
      return f.intProperty(kRtCharset);
  }
  return edit_->Font()->Charset();
}

void TTextAttributes::SetCharset(TFontCharset cs)
{
  if (!selection_) {
    edit_->Font()->SetCharset(cs);
    return;
  }
  QTextCharFormat f;
  RtSetFace(f, Name(), cs);
  Apply(f);
}

int TTextAttributes::Size() const
{
  if (selection_) {
    const QTextCharFormat f = SelectionFormat(edit_);
    if (f.hasProperty(QTextFormat::FontPointSize))
      return static_cast<int>(std::lround(f.fontPointSize()));
  }
  return edit_->Font()->Size();
}

void TTextAttributes::SetSize(int points)
{
  if (!selection_) {
    edit_->Font()->SetSize(points);
    return;
  }
  QTextCharFormat f;
  f.setFontPointSize(points);
  Apply(f);
}

// Negative, as font heights that leave out internal leading are: 12 points give -16.
int TTextAttributes::Height() const { return -MulDiv(Size(), 96, 72); }

// The sign is dropped, so 16 and -16 both set 12 points.
void TTextAttributes::SetHeight(int pixels) { SetSize(MulDiv(std::abs(pixels), 72, 96)); }

TFontStyles TTextAttributes::Style() const
{
  const TFontStyles def = edit_->Font()->Style();
  if (!selection_)
    return def;
  const QTextCharFormat f = SelectionFormat(edit_);
  TFontStyles s;
  // Each style falls back to the font by itself. An explicit "off" in the format wins over a bold
  // font, and weights above bold count as bold.
  if (f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : def.Contains(fsBold))
    s << fsBold;
  if (f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.Contains(fsItalic))
    s << fsItalic;
  if (f.hasProperty(QTextFormat::TextUnderlineStyle) ? f.fontUnderline() : def.Contains(fsUnderline))
    s << fsUnderline;
  if (f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : def.Contains(fsStrikeOut))
    s << fsStrikeOut;
  return s;
}

void TTextAttributes::SetStyle(TFontStyles s)
{
  if (!selection_) {
    edit_->Font()->SetStyle(s);
    return;
  }
  QTextCharFormat f;
  // Styles missing from the set are written as off; left out of the format, they would survive the
  // merge.
  f.setFontWeight(s.Contains(fsBold) ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.Contains(fsItalic));
  f.setFontUnderline(s.Contains(fsUnderline));
  f.setFontStrikeOut(s.Contains(fsStrikeOut));
  Apply(f);
}

void TTextAttributes::Assign(const TFont& font)
{
  if (!selection_) {
    edit_->Font()->Assign(font);
    return;
  }
  // Everything goes into one format, so the selection is changed by a single merge.
  QTextCharFormat f;
  RtSetFace(f, font.Name(), font.Charset());
  f.setFontPointSize(font.Size());
  f.setForeground(ToQColor(font.Color()));
  const TFontStyles s = font.Style();
  f.setFontWeight(s.Contains(fsBold) ? QFont::Bold : QFont::Normal);
  f.setFontItalic(s.Contains(fsItalic));
  f.setFontUnderline(s.Contains(fsUnderline));
  f.setFontStrikeOut(s.Contains(fsStrikeOut));
  Apply(f);
}

void TTextAttributes::AssignTo(TFont& font) const
{
  // The getters choose between selection and font themselves; a selection of mixed formats yields
  // those of its first character.
  font.SetName(Name());
  font.SetCharset(Charset());
  font.SetSize(Size());
  font.SetColor(Color());
  font.SetStyle(Style());
}

// ---- TParaAttributes ----

TAlignment TParaAttributes::Alignment() const
{
  const Qt::Alignment a = SelectionBlockFormat(edit_).alignment();
  if (a & Qt::AlignHCenter)
    return taCenter;
  if (a & Qt::AlignRight)
    return taRightJustify;
  // Justified text, too, reads as left.
  return taLeftJustify;
}

void TParaAttributes::SetAlignment(TAlignment a)
{
  QTextBlockFormat f;
  f.setAlignment(a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
  MergeBlock(edit_, f);
}

int TParaAttributes::FirstIndent() const { return IntProp(SelectionBlockFormat(edit_), kRtFirstIndent, 0); }
int TParaAttributes::LeftIndent() const { return IntProp(SelectionBlockFormat(edit_), kRtLeftIndent, 0); }
int TParaAttributes::RightIndent() const { return IntProp(SelectionBlockFormat(edit_), kRtRightIndent, 0); }

void TParaAttributes::SetFirstIndent(int points)
{
  QTextBlockFormat f;
  // Margin and text indent depend on first and left together, so all three indents are rewritten.
  // The two not being set come from the first selected paragraph and go to every selected one.
  RtSetIndents(f, points, LeftIndent(), RightIndent());
  MergeBlock(edit_, f);
}

void TParaAttributes::SetLeftIndent(int points)
{
  QTextBlockFormat f;
  RtSetIndents(f, FirstIndent(), points, RightIndent());
  MergeBlock(edit_, f);
}

void TParaAttributes::SetRightIndent(int points)
{
  QTextBlockFormat f;
  RtSetIndents(f, FirstIndent(), LeftIndent(), points);
  MergeBlock(edit_, f);
}

TLineSpacingRule TParaAttributes::LineSpacing() const
{
  // The stored number is cast as it is, so the property's values must stay equal to those of the
  // enumeration.
  return static_cast<TLineSpacingRule>(IntProp(SelectionBlockFormat(edit_), kRtLineSpacing, lsSingle));
}

void TParaAttributes::SetLineSpacing(TLineSpacingRule rule)
{
  QTextBlockFormat f;
  RtSetLineSpacing(f, rule);
  MergeBlock(edit_, f);
}
