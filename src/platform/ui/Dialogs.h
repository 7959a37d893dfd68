#pragma once
// The class library's dialogs: MessageDlg and ShowMessage, the input box, and the message icons.
// Every one is a form of ours shown with ShowModal, so it passes through the modal hook: a test's
// responder sees a TMessageForm whose buttons are named as the kinds ("Yes", "OK", ...) and whose
// text is the label "Message"; the input box is a TInputQueryForm with the edit "Edit" and the
// buttons "OK" and "Cancel".
#include "platform/ui/Forms.h"

#include <cstdint>

class TPicture;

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
AnsiString MsgDlgButtonCaption(TMsgDlgBtn kind);
AnsiString MsgDlgButtonName(TMsgDlgBtn kind);
TModalResult MsgDlgButtonResult(TMsgDlgBtn kind);
// Puts the window system's icon of a dialog type (32 x 32) into a picture; nothing for mtCustom.
void LoadMessageIcon(TPicture* picture, TMsgDlgType type);

// The message font: the face and size message boxes are drawn in.
void GetMessageFont(TFont* font);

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
