#pragma once
// The rich edits of the monitor window and the exercises: TNewEdit shows a text with one font for
// single-byte runs and one for double-byte runs and keeps the caret's line in view;
// TRichEditForMouseUp never lets the left press reach the text; TNewULEdit underlines one range of
// characters with thin panels laid over its parent; TNewEditEx keeps a stack of saved states.
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"

#include <memory>
#include <vector>

class TMemoryStream;
class TUnderLineShowWatch;

enum TIndentType { itOrva, itStandard, itFlat, itDialog };

class TNewEdit : public TRichEdit {
public:
  explicit TNewEdit(TComponent* AOwner);

  TAlignment TextAlign() const { return textAlign_; }
  void SetTextAlign(TAlignment a) { textAlign_ = a; }
  TIndentType TextIndent() const { return textIndent_; }
  void SetTextIndent(TIndentType t) { textIndent_ = t; }

  // Replaces the content; nothing when the text equals the last one set and the control is not
  // empty.
  void SetDisplayText(const AnsiString& text);
  void ScrollToCaret();
  // Makes the line of a character visible; this control only re-applies its top line.
  virtual void ScrollToChar(int index);

  void BeginKeepPosition();
  void EndKeepPosition();
  int GetTopLine() const { return FirstVisibleLine(); }
  void SetTopLine(int line);
  int VisibleLineCount() const;
  int LineHeight() const;
  int ContentHeight() const { return contentHeight_; }

  const AnsiString& SingleByteFontName() const { return sbFontName_; }
  void SetSingleByteFontName(const AnsiString& name) { sbFontName_ = name; }
  TFontCharset SingleByteCharset() const { return sbCharset_; }
  void SetSingleByteCharset(TFontCharset cs) { sbCharset_ = cs; }
  const AnsiString& DoubleByteFontName() const { return dbFontName_; }
  void SetDoubleByteFontName(const AnsiString& name) { dbFontName_ = name; }
  TFontCharset DoubleByteCharset() const { return dbCharset_; }
  void SetDoubleByteCharset(TFontCharset cs) { dbCharset_ = cs; }

protected:
  void RequestSize(const TRect& rect) override;
  void SelectionChange() override;

private:
  AnsiString dbFontName_;
  TFontCharset dbCharset_ = DEFAULT_CHARSET;
  AnsiString sbFontName_;
  TFontCharset sbCharset_ = DEFAULT_CHARSET;
  AnsiString lastText_;
  int contentHeight_ = 0;
  int keepCount_ = 0;
  int savedTopLine_ = 0;
  int savedCaret_ = 0;
  bool selChangeOff_ = false;
  TAlignment textAlign_ = taLeftJustify;
  TIndentType textIndent_ = itOrva;
};

class TRichEditForMouseUp : public TNewEdit {
public:
  explicit TRichEditForMouseUp(TComponent* AOwner);
};

// One segment of a TNewULEdit's underline.
class TUnderLine : public TPanel {
public:
  explicit TUnderLine(TComponent* AOwner);
};

class TNewULEdit : public TNewEdit {
public:
  explicit TNewULEdit(TComponent* AOwner);
  ~TNewULEdit() override;

  bool ShowUnderLine() const { return showUnderLine_; }
  void SetShowUnderLine(bool v);
  int UnderLineStart() const { return underLineStart_; }
  void SetUnderLineStart(int index) { underLineStart_ = index; }
  int UnderLineLength() const { return underLineLength_; }
  void SetUnderLineLength(int count) { underLineLength_ = count; }
  // Removes the panels; start 0, length 0.
  void ResetUnderLine();
  // Frees the panels (the range and the switch stay).
  void ClearUnderLines();
  void UpdateUnderLines();
  // Lays the underline out again when it is switched on.
  void UpdateUnderLinesIfShown();
  void ScrollToChar(int index) override;

  // The panels on the parent that belong to this control.
  std::vector<TUnderLine*> UnderLines() const;
  // How many times the underline's ends were looked up in the text's layout.
  int UnderLineLookups() const { return underLineLookups_; }

protected:
  void SelectionChange() override;
  void Resized() override;
  void VerticalScrolled() override;
  void ApplyVisible() override;
  // The panels lie on the parent: a control moved (laid out anew in its parent, or moved into
  // another part of it) takes them along.
  void ApplyGeometry() override;

private:
  friend class TUnderLineShowWatch;
  // The control came on screen (with its window, its parent or by itself): positions taken before
  // it had its final layout are taken again.
  void Shown();

  TUnderLineShowWatch* showWatch_ = nullptr;  // owned by the control's widget

  bool showUnderLine_ = false;
  int underLineStart_ = 0;
  int underLineLength_ = 0;
  int lastStartX_ = -1, lastStartY_ = -1, lastEndX_ = -1, lastEndY_ = -1;
  // What the underline's last lay-out depended on, so that a caret move that changes none of it
  // (playback moves the caret many times a second) leaves the underline as it is. Scrolling and
  // resizing lay it out again by themselves.
  struct UnderLineInputs {
    unsigned content;
    int start, length, left, top, width, height;
    bool wordWrap;
    bool operator==(const UnderLineInputs& o) const
    {
      return content == o.content && start == o.start && length == o.length && left == o.left &&
             top == o.top && width == o.width && height == o.height && wordWrap == o.wordWrap;
    }
  };
  UnderLineInputs CurrentUnderLineInputs() const;
  UnderLineInputs laidOutFor_{};
  bool laidOut_ = false;
  int underLineLookups_ = 0;
};

class TNewEditEx : public TNewEdit {
public:
  explicit TNewEditEx(TComponent* AOwner);
  ~TNewEditEx() override;

  void PushSnapshot();
  // Restores the last saved state and drops it; nothing when none is saved.
  void PopSnapshot();
  int SnapshotCount() const { return static_cast<int>(snapshots_.size()); }
  void ClearSnapshots();

private:
  std::vector<std::unique_ptr<TMemoryStream>> snapshots_;
};
