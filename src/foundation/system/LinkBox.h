#pragma once
// The link box: the mailbox through which another start of the player, or a sibling program,
// hands a command to the running player. The running player's main window holds a hidden edit
// of the class "TLinkBox"; a sender finds the window by class name and caption, finds the box
// among its children and writes the command as the box's text, which runs the box's change event
// in the receiver before the sender goes on. The text "busy" means the player is not ready yet.
//
// Between processes the exchange goes over the user's instance channel (platform/sys): one text
// request, one answer. Within the running process the same requests are answered directly on the
// user-interface thread; other threads ask through the channel as another process does.
#include "platform/text/AnsiString.h"

// Results of SendToLinkBox.
enum : int {
  lbSent = 0,       // the text was written into the box
  lbNoWindow = 1,   // no top-level window with that class name and caption
  lbNoLinkBox = 2,  // the window has no child of the class "TLinkBox"
  lbBusy = 3,       // the box reads "busy"; nothing was written
  lbNoAnswer =
      4,  // an instance is there but did not answer in time: nothing is known to be written
};

// Writes Text into the link box of the window found by its class name and caption (both exact).
int SendToLinkBox(const AnsiString& WindowClassName, const AnsiString& WindowCaption,
                  const AnsiString& Text, bool BringToFront);

enum TInstanceSearch { isNotFound, isFound, isNoAnswer };
// Whether a top-level window with this caption exists in a running instance (or in this process);
// an empty class name matches any class. With BringToFront the window is restored and raised.
TInstanceSearch FindInstanceWindow(const AnsiString& WindowClassName,
                                   const AnsiString& WindowCaption, bool BringToFront);

// How long a sender waits for the running instance's answer.
constexpr int LinkBoxTimeoutMs = 5000;

// ---- The receiving side ----------------------------------------------------------------------

// What the running process offers to senders. The window layer installs it with the link box of
// the main window; without one, this process has no windows to find.
class TLinkBoxReceiver {
public:
  virtual ~TLinkBoxReceiver() = default;
  // Whether a top-level window of the class (empty: any) and caption exists; raises it if asked.
  virtual bool FindWindow(const AnsiString& ClassName, const AnsiString& Caption,
                          bool BringToFront) = 0;
  // The same request as SendToLinkBox, answered in this process.
  virtual int WriteLinkBox(const AnsiString& ClassName, const AnsiString& Caption,
                           const AnsiString& Text, bool BringToFront) = 0;
};

// Installs the receiver and opens the instance channel for it (nullptr closes it). False when the
// channel cannot be opened (another instance of this user answers on it already).
bool SetLinkBoxReceiver(TLinkBoxReceiver* Receiver);
TLinkBoxReceiver* LinkBoxReceiver();

// The channel's text requests, exposed for the receiving side's tests.
AnsiString LinkBoxRequest(const AnsiString& Verb, const AnsiString& ClassName,
                          const AnsiString& Caption, bool BringToFront, const AnsiString& Text);
AnsiString AnswerLinkBoxRequest(const AnsiString& Request);
