#pragma once
// The class library's dialogs: MessageDlg and ShowMessage, the input box, and the message icons.
// Every one is a form of ours shown with ShowModal, so it passes through the modal hook: a test's
// responder sees a TMessageForm whose buttons are named as the kinds ("Yes", "OK", ...) and whose
// text is the label "Message"; the input box is a TInputQueryForm with the edit "Edit" and the
// buttons "OK" and "Cancel".
#include "platform/ui/Forms.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TPicture;
class TStringList;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

// A set of buttons: bit n stands for kind n.
class TMsgDlgButtons {
public:
  TMsgDlgButtons() = default;
  explicit TMsgDlgButtons(std::uint16_t bits) : bits_(bits) {}
  TMsgDlgButtons& operator<<(TMsgDlgBtn b) { bits_ |= static_cast<std::uint16_t>(1u << b); return *this; }
  bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
  std::uint16_t Bits() const { return bits_; }

private:
  std::uint16_t bits_ = 0;
};

inline TMsgDlgButtons mbYesNoCancel() { return TMsgDlgButtons() << mbYes << mbNo << mbCancel; }
inline TMsgDlgButtons mbOKCancel() { return TMsgDlgButtons() << mbOK << mbCancel; }
inline TMsgDlgButtons mbYesNo() { return TMsgDlgButtons() << mbYes << mbNo; }
inline TMsgDlgButtons mbOKOnly() { return TMsgDlgButtons() << mbOK; }

// The form of the class library's message boxes.
class TMessageForm : public TForm {
public:
  explicit TMessageForm(TComponent* AOwner) : TForm(AOwner) {}
};

// The titles of the dialog types ("警告", "エラー", "情報", "確認"; custom: the application title)
// and the captions of the button kinds ("はい(&Y)", ...), with the component names "Yes", "No", ...
AnsiString MsgDlgTitle(TMsgDlgType type);
// The client width a box needs for its whole title in the window system's title bar: the title
// in the box's font, with room for the bar's icon and buttons, so that it never shows as its
// first letter and an ellipsis.
int BoxTitleWidth(const AnsiString& title, const TFont* font);
AnsiString MsgDlgButtonCaption(TMsgDlgBtn kind);
AnsiString MsgDlgButtonName(TMsgDlgBtn kind);
TModalResult MsgDlgButtonResult(TMsgDlgBtn kind);
// Puts the window system's icon of a dialog type (32 x 32) into a picture; nothing for mtCustom.
void LoadMessageIcon(TPicture* picture, TMsgDlgType type);

// The message font: the face and size message boxes are drawn in.
void GetMessageFont(TFont* font);
// The icon of a message box ("Image", none for mtCustom) at the top left margin, and its message
// ("Message", word-wrapped) in the rectangle measured for it, right of the icon.
void AddMessageIconAndText(TForm* f, const AnsiString& msg, TMsgDlgType type, const TRect& text,
                           int iconTextWidth, int horzMargin, int vertMargin);

// Boxes stay on the screen whatever they hold: the most room a box's client may take inside the
// work area with the frame of its border style, and a box moved back inside the work area when a
// given place (or its size) puts part of it outside.
TPoint BoxClientLimit(TFormBorderStyle style);
void KeepBoxOnScreen(TCustomForm* box);

TMessageForm* CreateMessageDialog(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons);
int MessageDlg(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
int MessageDlgPos(const AnsiString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext, int x, int y);
void ShowMessage(const AnsiString& msg);
void ShowMessagePos(const AnsiString& msg, int x, int y);

// The input box: the caption, the prompt and the edit's starting text. InputQuery returns false
// (leaving value as it was) when the box is cancelled; InputBox returns the default then.
class TInputQueryForm : public TForm {
public:
  explicit TInputQueryForm(TComponent* AOwner) : TForm(AOwner) {}
};
bool InputQuery(const AnsiString& caption, const AnsiString& prompt, AnsiString& value);
AnsiString InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultValue);

// The average character size of a font, as dialogs lay themselves out: the extent of "A".."Z"
// and "a".."z", the width divided by 52 and the height whole.
TPoint GetAveCharSize(const TFont* font);

// ---- file, colour and font dialogs ----
//
// Our own windows on the system's drive paths (the desktop's dialogs know nothing of drive
// letters), shown modally through the modal hook. The file window is a TFileDialogForm with the
// controls "DriveComboBox", "DirectoryListBox", "FileListBox", "FileName", "FilterComboBox", "OK"
// and "Cancel"; it never changes the current folder for its caller.

enum TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify,
  ofEnableSizing
};

class TOpenOptions {
public:
  TOpenOptions() { bits_ = (1u << ofHideReadOnly) | (1u << ofEnableSizing); }
  TOpenOptions& operator<<(TOpenOption o) { bits_ |= 1u << o; return *this; }
  TOpenOptions& operator>>(TOpenOption o) { bits_ &= ~(1u << o); return *this; }
  bool Contains(TOpenOption o) const { return (bits_ >> o) & 1u; }

private:
  unsigned bits_;
};

class TDirectoryListBox;
class TImageList;
class TListBox;
class TListItem;
class TListView;

// How the file window shows the folder's files: by name in "FileListBox", or as thumbnails in
// "FileThumbnails", a view of icons in the list's place (the window grown to give it room): each
// file's picture scaled into a square, its name below; a file that is no readable picture shows
// its type's icon. Both hold the same files with the same ones chosen, and a choice in either
// fills the name box and opens as the other's does.
enum TFileViewStyle { fvList, fvThumbnails };

class TFileDialogForm : public TForm {
public:
  explicit TFileDialogForm(TComponent* AOwner);
  ~TFileDialogForm() override;

  TFileViewStyle FileView() const { return fileView_; }
  void SetFileView(TFileViewStyle v);

  // The side of the square a thumbnail is scaled into.
  static constexpr int ThumbnailSize = 96;

private:
  friend class TOpenDialog;
  // The thumbnail view over the list's place, hidden until asked for; it follows the list's
  // click and double-click handlers.
  void AddThumbnails(TListBox* files, TDirectoryListBox* dirs);
  // The list holds another folder's or filter's files.
  void FilesChanged();
  void FillThumbnails();
  // A row's picture is made when the view first draws it, so that a big folder opens at once.
  void DrawingThumbnail(TListItem* item);
  void ThumbnailChosen();

  TListBox* files_ = nullptr;
  TDirectoryListBox* dirs_ = nullptr;
  TListView* thumbs_ = nullptr;
  std::unique_ptr<TImageList> thumbImages_;
  // Per row of the view: its image, -1 until drawn; file-type icons shared by extension.
  std::vector<int> thumbOfRow_;
  std::vector<std::pair<AnsiString, int>> iconOfType_;
  bool thumbsFilled_ = false;
  // What the window grew by for the thumbnails.
  int grownWidth_ = 0;
  int grownHeight_ = 0;
  bool syncing_ = false;
  TFileViewStyle fileView_ = fvList;
};

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  const AnsiString& FileName() const { return fileName_; }
  void SetFileName(const AnsiString& s) { fileName_ = s; }
  // The chosen files with multi-select (the one file otherwise).
  TStringList* Files() const { return files_.get(); }
  // "説明|*.bmp;*.jpg|すべて|*.*"; FilterIndex counts from 1.
  const AnsiString& Filter() const { return filter_; }
  void SetFilter(const AnsiString& s) { filter_ = s; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int i) { filterIndex_ = i; }
  const AnsiString& InitialDir() const { return initialDir_; }
  void SetInitialDir(const AnsiString& s) { initialDir_ = s; }
  const AnsiString& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const AnsiString& s) { defaultExt_ = s; }
  const AnsiString& Title() const { return title_; }
  void SetTitle(const AnsiString& s) { title_ = s; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions o) { options_ = o; }

  // Shows the window; true when a file was chosen.
  virtual bool Execute();

  // The folder shown changed (the dialog's own window is the sender).
  TNotifyEvent OnFolderChange;
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

protected:
  virtual bool Saving() const { return false; }
  virtual AnsiString DefaultTitle() const;
  // A kind of dialog with controls of its own: the window grows by ExtraWidth on the right, where
  // AddExtras puts them (Left: their left edge); FileSelected follows the file list's selection
  // (the first selected file, '' for none).
  virtual int ExtraWidth() const { return 0; }
  virtual void AddExtras(TFileDialogForm* form, int left) { (void)form; (void)left; }
  virtual void FileSelected(TFileDialogForm* form, const AnsiString& file)
  {
    (void)form;
    (void)file;
  }

private:
  bool Accept(TFileDialogForm* form);
  AnsiString fileName_;
  std::unique_ptr<TStringList> files_;
  AnsiString filter_;
  int filterIndex_ = 1;
  AnsiString initialDir_;
  AnsiString defaultExt_;
  AnsiString title_;
  TOpenOptions options_;
};

// The open dialog for pictures: beside the lists, "Preview" shows the selected picture scaled
// into its box and "PreviewSize" its width and height; a file that is no readable picture shows
// nothing.
class TOpenPictureDialog : public TOpenDialog {
public:
  explicit TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
  int ExtraWidth() const override { return 208; }
  void AddExtras(TFileDialogForm* form, int left) override;
  void FileSelected(TFileDialogForm* form, const AnsiString& file) override;
};

class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
  bool Saving() const override { return true; }
  AnsiString DefaultTitle() const override;
};

// The colour window: a TColorDialogForm with the swatches "Color0".."Color47" (the basic colours)
// and "OK", "Cancel".
class TColorDialogForm : public TForm {
public:
  explicit TColorDialogForm(TComponent* AOwner) : TForm(AOwner) {}
  TColor Chosen = clBlack;
};

class TColorDialog : public TComponent {
public:
  explicit TColorDialog(TComponent* AOwner) : TComponent(AOwner) {}
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  bool Execute();

private:
  TColor color_ = clBlack;
};

// The font window: a TFontDialogForm with the list "FontName", the edit "FontSize", the check
// boxes "Bold", "Italic", "Underline", "StrikeOut" and the buttons "OK", "Cancel" and "Apply".
class TFontDialogForm : public TForm {
public:
  explicit TFontDialogForm(TComponent* AOwner) : TForm(AOwner) {}
};

class TFontDialog : public TComponent {
public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* f);
  // Whether the Apply button is shown (when OnApply is set).
  bool Execute();
  TNotifyEvent OnApply;
  // The sizes the user may choose (0: no limit); a size outside them is taken as the nearest.
  int MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(int v) { minFontSize_ = v; }
  int MaxFontSize() const { return maxFontSize_; }
  void SetMaxFontSize(int v) { maxFontSize_ = v; }

private:
  std::unique_ptr<TFont> font_;
  int minFontSize_ = 0;
  int maxFontSize_ = 0;
};
