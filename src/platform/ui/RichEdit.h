#pragma once
// The rich edit: formatted text over a Qt text document. Every position is a byte offset into
// Text(), the Shift-JIS text whose paragraphs are joined by CR LF (two bytes), so the offsets that
// files store (phrase ranges, word positions) address the control unchanged. Lines are the lines
// on screen, after word wrap, as the class library's line queries count them.
#include "platform/ui/StdCtrls.h"

class TStream;
class TRichEdit;
class QTextCharFormat;

enum TSearchType { stWholeWord, stMatchCase };
class TSearchTypes {
public:
  TSearchTypes() = default;
  TSearchTypes& operator<<(TSearchType t) { bits_ |= 1u << t; return *this; }
  bool Contains(TSearchType t) const { return (bits_ >> t) & 1u; }

private:
  unsigned bits_ = 0;
};

// The character attributes of the selection (with nothing selected: of the character before the
// caret, which is also what typing takes) or the control's default attributes. Setting one
// changes the selection, or what is typed next when nothing is selected.
class TTextAttributes {
public:
  TTextAttributes(TRichEdit* edit, bool selection) : edit_(edit), selection_(selection) {}

  TColor Color() const;
  void SetColor(TColor c);
  AnsiString Name() const;
  void SetName(const AnsiString& name);
  int Size() const;
  void SetSize(int points);
  int Height() const;
  void SetHeight(int pixels);
  TFontStyles Style() const;
  void SetStyle(TFontStyles s);
  TFontCharset Charset() const;
  void SetCharset(TFontCharset c);
  // All of a font at once (name, charset, size, style, colour).
  void Assign(const TFont& font);
  void AssignTo(TFont& font) const;

private:
  void Apply(const QTextCharFormat& f);
  TRichEdit* edit_;
  bool selection_;
};

// Line spacing of a paragraph: single, one and a half, double.
enum TLineSpacingRule { lsSingle = 0, lsOneAndHalf = 1, lsDouble = 2 };

// The paragraph attributes of the paragraphs the selection touches. Indents are in points; the
// left indent is relative to the first line's, as in the class library.
class TParaAttributes {
public:
  explicit TParaAttributes(TRichEdit* edit) : edit_(edit) {}
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);
  int FirstIndent() const;
  void SetFirstIndent(int points);
  int LeftIndent() const;
  void SetLeftIndent(int points);
  int RightIndent() const;
  void SetRightIndent(int points);
  TLineSpacingRule LineSpacing() const;
  void SetLineSpacing(TLineSpacingRule rule);

private:
  TRichEdit* edit_;
};

// The paragraphs of a rich edit, for clearing, filling and the update lock: while updates are
// begun the control does not repaint.
class TRichEditStrings {
public:
  explicit TRichEditStrings(TRichEdit* edit) : edit_(edit) {}
  int Count() const;
  AnsiString Strings(int index) const;
  void Add(const AnsiString& s);
  void Clear();
  AnsiString Text() const;
  void SetText(const AnsiString& s);
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

private:
  TRichEdit* edit_;
  int updateCount_ = 0;
};

using TRichEditResizeEvent = std::function<void(TObject* Sender, const TRect& Rect)>;

class RichEditFilter;

class TRichEdit : public TCustomEdit {
public:
  explicit TRichEdit(TComponent* AOwner);
  ~TRichEdit() override;

  TRichEditStrings* Lines() { return &lines_; }
  TTextAttributes* SelAttributes() { return &selAttributes_; }
  TTextAttributes* DefAttributes() { return &defAttributes_; }
  TParaAttributes* Paragraph() { return &paragraph_; }

  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  // Snapshots and streams carry plain text instead of rich text while this is on.
  bool PlainText() const { return plainText_; }
  void SetPlainText(bool v) { plainText_ = v; }

  void SetReadOnly(bool v) override;
  int SelStart() const override;
  void SetSelStart(int v) override;
  int SelLength() const override;
  void SetSelLength(int v) override;
  // Replaces the selection; the new text takes the attributes of the insertion point.
  void SetSelText(const AnsiString& s) override;
  void SelectAll() override;
  bool WantsKey(WORD key) const override;

  // The first match of the text inside [startPos, startPos + length), or -1. Whole words are
  // bounded by characters other than letters, digits and "_"; without stMatchCase only ASCII
  // letters are compared without case.
  int FindText(const AnsiString& searchStr, int startPos, int length, TSearchTypes options) const;

  // Screen lines.
  int LineCount() const;
  // The line of a byte position (the caret's for -1).
  int LineFromChar(int pos) const;
  // The byte position where a line starts (the caret's line for -1); -1 past the last line.
  int LineIndex(int line) const;
  int FirstVisibleLine() const;
  // Scrolls by whole lines (negative: up), as far as the text goes.
  void LineScroll(int lines);
  // The client position of a character's top left.
  TPoint PosFromChar(int pos) const;
  // The character whose cell holds the client point (the nearest one on that line).
  int CharFromPos(const TPoint& p) const;
  // Brings the caret into view.
  void ScrollCaret();
  // Asks for the content size: RequestSize runs with the rectangle the whole text needs.
  void RequestResize();

  // Rich text: the whole content with its character and paragraph attributes.
  void SaveToStream(TStream& stream) const;
  void LoadFromStream(TStream& stream);
  AnsiString RichText() const;
  void SetRichText(const AnsiString& rtf);

  // Double clicks arrive as a second press when switched off.
  void SetDoubleClicks(bool v) { doubleClicks_ = v; }
  bool DoubleClicks() const { return doubleClicks_; }
  // The left button's press still runs OnMouseDown but never reaches the text (no caret placing,
  // no selecting, no focus).
  void SetRefuseLeftDown(bool v) { refuseLeftDown_ = v; }
  bool RefuseLeftDown() const { return refuseLeftDown_; }

  TNotifyEvent OnSelectionChange;
  TRichEditResizeEvent OnResizeRequest;

  // The character a key produces reaches the text here after OnKeyPress, so a handler may change
  // or drop it; control characters (Backspace, Enter) are left to the editor itself.
  void KeyPress(char& key) override;

  // For the ui layer.
  void SelectionChangedByWidget();
  void ScrolledByWidget();
  void UpdateLock(bool on);

protected:
  virtual void SelectionChange();
  virtual void RequestSize(const TRect& rect);
  // The text scrolled vertically.
  virtual void VerticalScrolled() {}
  // Counts changes to the document's text or formats and to the control's font: while it stays
  // the same, so does the text's layout at a given width.
  unsigned ContentStamp() const { return contentStamp_; }
  void TextChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  // The text is the content shown (a phrase, a reading), disabled only so that it keeps still:
  // it stays in its own colours.
  bool GreysWhenDisabled() const override { return false; }

private:
  friend class TTextAttributes;
  friend class TParaAttributes;
  friend class TRichEditStrings;
  friend class RichEditFilter;
  void EnsureLayout() const;
  int ToDocPos(int bytePos) const;
  int ToBytePos(int docPos) const;
  void SyncText();
  void ApplySelectionPalette();

  TRichEditStrings lines_;
  TTextAttributes selAttributes_;
  TTextAttributes defAttributes_;
  TParaAttributes paragraph_;
  bool hideSelection_ = true;
  // The selection's colours wait for the edit to be shown: a hidden edit's palette would go to
  // each of its parts for nothing.
  bool selectionPaletteStale_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
  TBorderStyle borderStyle_ = bsSingle;
  bool wantReturns_ = true;
  bool plainText_ = false;
  bool doubleClicks_ = true;
  bool refuseLeftDown_ = false;
  int lastSelStart_ = -1;
  int lastSelLength_ = -1;
  // The document changed since the text was last taken from it.
  bool textStale_ = true;
  unsigned contentStamp_ = 0;
  std::string pendingLead_;
};
