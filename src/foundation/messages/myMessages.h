#pragma once
// The system's own message boxes: built control by control, with a command that copies the
// message, a Help button that opens a local HTML page at an anchor, notes that close themselves,
// a large-font box for the games and a box with one button per caption.
//
// Button sets are 16-bit sets of the class library's eleven kinds (bit n = kind n) plus the
// twelfth kind Copy: {OK} = 4, {Yes, No} = 3, {OK, Cancel} = 12, {OK, Help} = 1028,
// {OK, Copy} = 2052. Every function shows its box modally and returns the modal result.
#include "platform/ui/Dialogs.h"

class TStringList;
using TStrings = TStringList;
class TTimer;

constexpr TMsgDlgBtn mbCopy = static_cast<TMsgDlgBtn>(11);

class TMyMessageForm : public TForm {
public:
  explicit TMyMessageForm(TComponent* AOwner) : TForm(AOwner) {}
  AnsiString MessageText;
};

class TMyTimerMessageForm : public TForm {
public:
  explicit TMyTimerMessageForm(TComponent* AOwner) : TForm(AOwner) {}
  TTimer* Timer = nullptr;
  AnsiString MessageText;
};

class TMessageHttpForm : public TForm {
public:
  explicit TMessageHttpForm(TComponent* AOwner) : TForm(AOwner) {}
  AnsiString HtmlFile;
  AnsiString Anchor;
};

class TMyBigMessageForm : public TForm {
public:
  explicit TMyBigMessageForm(TComponent* AOwner) : TForm(AOwner) {}
};

int MyMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
int MyMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int Left,
                 int Top);
// Closes itself with mrCancel once Interval milliseconds have passed.
int MyTimerMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int Interval);
int MyTimerMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                      int Interval, int Left, int Top);
// Help opens HtmlFile at Anchor and leaves the box open.
int MessageHttpDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   const AnsiString& HtmlFile, const AnsiString& Anchor);
int MessageHttpDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                   const AnsiString& HtmlFile, const AnsiString& Anchor, int Left, int Top);
// Large type for the games: Yes and OK answer mrYes, No and Cancel mrNo.
int MyBigMessageDlg(const AnsiString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int Left,
                    int Top, int FontSize);
// One button per caption; returns the 1-based number of the button pressed (the close box: 2).
int MyMessageDlgEx(const AnsiString& Title, const AnsiString& Msg, const TStrings* Captions);

// Opens a local HTML file at the anchor with the program the desktop associates with it; a
// missing file is reported with "ファイルがありません " and its name, a file that cannot be opened
// (a program or script, or none of the desktop's viewers takes it) with "このファイルが開けません".
void OpenHtmlFile(const AnsiString& FileName, const AnsiString& Anchor, TWinControl* Owner);

// The layout units of these boxes and of the choice dialogs, from the font on a canvas.
struct TMessageUnits {
  int cx = 0;  // average character width
  int cy = 0;  // character height
  int HorzMargin = 0, VertMargin = 0, HorzSpacing = 0, VertSpacing = 0;
  int ButtonWidth = 0, ButtonHeight = 0, ButtonSpacing = 0;
  int Horz(int units) const;  // horizontal units to pixels
  int Vert(int units) const;  // vertical units to pixels
};
TMessageUnits MessageUnits(TCanvas* canvas);

// The names, captions and modal results of the twelve kinds.
AnsiString MyButtonName(int kind);
AnsiString MyButtonCaption(int kind);
int MyButtonResult(int kind);
// The width of a kind's button: its caption measured once for the run on the canvas, plus 8.
int CachedButtonWidth(int kind, TCanvas* canvas);
// The cache as at start of the run (for tests that measure layouts).
void ResetButtonWidthCache();
