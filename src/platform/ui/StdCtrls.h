#pragma once
// The standard controls: labels, buttons, edits, memos, check boxes, radio buttons, group boxes,
// combo boxes and list boxes. Text is Shift-JIS; selection positions are byte offsets into it.
#include "platform/ui/Controls.h"

#include <memory>

class TStringList;
using TStrings = TStringList;
class TControlStrings;
class QListWidgetItem;
struct TListChange;

// ---- labels ----

class TCustomLabel : public TControl {
public:
  explicit TCustomLabel(TComponent* AOwner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // Lines wider than the box end where the box does, in "…" (a label without word wrap only); the
  // caption stays whole.
  bool EndEllipsis() const { return endEllipsis_; }
  void SetEndEllipsis(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // "&" marks the access key and "&&" stands for "&" while this is on.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c) { focusControl_ = c; }

protected:
  void TextChanged() override;
  void FontChanged() override;
  void ColorChanged() override;
  void Resized() override;
  void ApplyTextFlags();
  void AdjustBounds();

private:
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool endEllipsis_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool transparent_ = false;
  bool showAccelChar_ = true;
  bool adjusting_ = false;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
public:
  explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// A label in a window of its own, with an optional sunken border.
enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
class TStaticText : public TCustomLabel {
public:
  explicit TStaticText(TComponent* AOwner);
  TStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TStaticBorderStyle s);

private:
  TStaticBorderStyle borderStyle_ = sbsNone;
};

// ---- buttons ----

class TButtonControl : public TWinControl {
public:
  explicit TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {}
  bool TakesChars() const override { return false; }

protected:
  // A check box's or radio button's caption wider than the room beside its mark ends there in
  // "…" while the mode is on; the caption stays whole. Sets the shown text of the button.
  void ShowCaption(int markMetric, int spacingMetric);
  void FontChanged() override;
  void Resized() override;
  bool endEllipsis_ = false;
};

class TButton : public TButtonControl {
public:
  explicit TButton(TComponent* AOwner);

  // Enter presses the default button and Escape the cancel button of the form.
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  // Pressing the button sets the form's modal result to this (mrNone: nothing).
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);

  void Click() override;

protected:
  void TextChanged() override;

private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
  bool wordWrap_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TButtonControl {
public:
  explicit TCheckBox(TComponent* AOwner);

  // Setting the state by program runs OnClick, as a click does.
  bool Checked() const { return State() == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const;
  void SetState(TCheckBoxState s);
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }
  // A caption wider than the room beside the box ends there in "…"; the caption stays whole.
  bool EndEllipsis() const { return endEllipsis_; }
  void SetEndEllipsis(bool v);

  void UserClick() override;

protected:
  void TextChanged() override;

private:
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
  bool wordWrap_ = false;
};

// Radio buttons in one parent exclude each other. OnClick runs when one becomes checked.
class TRadioButton : public TButtonControl {
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const;
  void SetChecked(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) { alignment_ = a; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; }
  // A caption wider than the room beside the circle ends there in "…"; the caption stays whole.
  bool EndEllipsis() const { return endEllipsis_; }
  void SetEndEllipsis(bool v);

  void UserClick() override { SetChecked(true); }

protected:
  void TextChanged() override;

private:
  TAlignment alignment_ = taRightJustify;
  bool wordWrap_ = false;
};

// ---- group box ----

class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* AOwner);

protected:
  void TextChanged() override;
};

// ---- edits ----

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);

  bool ReadOnly() const { return readOnly_; }
  virtual void SetReadOnly(bool v);
  // The most bytes the text may hold (0: no limit).
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v; }
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }

  // Selection as byte offsets into Text().
  virtual int SelStart() const = 0;
  virtual void SetSelStart(int v) = 0;
  virtual int SelLength() const = 0;
  virtual void SetSelLength(int v) = 0;
  AnsiString SelText() const;
  virtual void SetSelText(const AnsiString& s) = 0;
  virtual void SelectAll() = 0;
  void Clear() { SetText(""); }
  void ClearSelection() { SetSelText(""); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  TNotifyEvent OnChange;

protected:
  TColor DefaultColor() const override { return clWindow; }
  void ColorChanged() override;
  // The widget's text changed, by the user or by the program.
  void WidgetTextChanged(const AnsiString& text);
  bool syncing_ = false;

private:
  bool readOnly_ = false;
  int maxLength_ = 0;
  bool modified_ = false;
};

class TEdit : public TCustomEdit {
public:
  explicit TEdit(TComponent* AOwner);

  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c) { charCase_ = c; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);

  void SetReadOnly(bool v) override;
  int SelStart() const override;
  void SetSelStart(int v) override;
  int SelLength() const override;
  void SetSelLength(int v) override;
  void SetSelText(const AnsiString& s) override;
  void SelectAll() override;

protected:
  void TextChanged() override;

private:
  char passwordChar_ = 0;
  bool autoSelect_ = true;
  TEditCharCase charCase_ = ecNormal;
  TAlignment alignment_ = taLeftJustify;
  TBorderStyle borderStyle_ = bsSingle;
};

class TMemo : public TCustomEdit {
public:
  explicit TMemo(TComponent* AOwner);
  ~TMemo() override;

  // The lines; changing them changes the memo's text and the other way round.
  TStrings* Lines() { return lines_.get(); }
  void SetLines(const TStrings* lines);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);

  void SetReadOnly(bool v) override;
  int SelStart() const override;
  void SetSelStart(int v) override;
  int SelLength() const override;
  void SetSelLength(int v) override;
  void SetSelText(const AnsiString& s) override;
  void SelectAll() override;
  bool WantsKey(WORD key) const override;

protected:
  void TextChanged() override;

private:
  void LinesChanged();
  std::unique_ptr<TStringList> lines_;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = ssNone;
  TAlignment alignment_ = taLeftJustify;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  TBorderStyle borderStyle_ = bsSingle;
  bool linesSyncing_ = false;
};

// ---- combo and list boxes ----

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomListControl : public TWinControl {
public:
  explicit TCustomListControl(TComponent* AOwner);
  ~TCustomListControl() override;

  // The rows and their objects (integers or pointers the control does not own).
  TStrings* Items() const;
  void SetItems(const TStrings* items);
  // -1 when no row is selected. Setting it by program runs no event.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
  bool Sorted() const;
  void SetSorted(bool v);
  void Clear();
  int Count() const;

protected:
  TColor DefaultColor() const override { return clWindow; }
  void ColorChanged() override;
  virtual void ApplyChange(const TListChange& change) = 0;
  std::unique_ptr<TControlStrings> items_;
};

class TComboBox : public TCustomListControl {
public:
  explicit TComboBox(TComponent* AOwner);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n);
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int v) { maxLength_ = v; }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int v) { itemHeight_ = v; }
  void SelectAll();

  // A choice or an edit of the user (or SelectByUser from a test); not ItemIndex set by program.
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  // The user picks a row from the list.
  void SelectByUser(int index);
  // The user types into the edit part.
  void TypeByUser(const AnsiString& text);

protected:
  void TextChanged() override;
  void ApplyChange(const TListChange& change) override;
  // The user changed the choice or the text: runs OnChange.
  virtual void Change();

private:
  void SyncText();
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
  int maxLength_ = 0;
  int itemHeight_ = 16;
  bool syncing_ = false;
  // The user has edited the line since a row was last chosen or set: no row is selected, whatever
  // row the list still points at.
  bool lineEdited_ = false;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TListBox : public TCustomListControl {
public:
  explicit TListBox(TComponent* AOwner);

  int ItemIndex() const override;
  void SetItemIndex(int index) override;
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool v);
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  int SelCount() const;
  int TopIndex() const;
  void SetTopIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int v);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle s) { style_ = s; }
  int Columns() const { return columns_; }
  void SetColumns(int n) { columns_ = n; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // The row under a point of the client area; -1 (or the row past the last one when not Existing).
  int ItemAtPos(const TPoint& pos, bool existing) const;
  TRect ItemRect(int index) const;

  // The user clicks a row: it becomes the selected one and OnClick runs.
  void SelectByUser(int index);

protected:
  void ApplyChange(const TListChange& change) override;
  // A new row's widget item was made (a check list box makes it checkable).
  virtual void RowCreated(QListWidgetItem* item) { (void)item; }

private:
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  int itemHeight_ = 13;
  TListBoxStyle style_ = lbStandard;
  int columns_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
};

// Converts between byte offsets of Shift-JIS text and character positions of the widget's text
// (each character of code page 932 is one UTF-16 unit; with crlfOne a CR LF pair is the one line
// break of a multi-line widget).
int ByteToCharPos(const AnsiString& text, int byteOffset, bool crlfOne = false);
int CharToBytePos(const AnsiString& text, int charPos, bool crlfOne = false);
