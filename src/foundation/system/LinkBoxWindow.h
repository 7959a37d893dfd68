#pragma once
// The link box control on the running player's main window, and the receiving side of the link
// box over this process's forms. Creating a link box makes the process reachable for senders
// (see foundation/LinkBox.h); the last one to go closes the channel again.
#include "foundation/system/LinkBox.h"
#include "platform/ui/StdCtrls.h"

class TWinControl;

// The hidden single-line edit; only its class name "TLinkBox" matters to senders.
class TLinkBox : public TEdit {
public:
  explicit TLinkBox(TComponent* AOwner);
  ~TLinkBox() override;
  AnsiString ClassName() const override { return "TLinkBox"; }
  // Every write is a command of its own and raises the change, the text already in the box
  // included: a command kept waiting there (by a window that would not close) and handed over
  // again is tried again, not lost for being the same text.
  void SetText(const AnsiString& s) override;
};

// The last child of the window, at any depth, whose class name is "TLinkBox"; nullptr for none.
TLinkBox* FindLinkBox(TWinControl* Window);
