#pragma once
// Window messages between our own windows: the message record the application's hook sees, the
// receiver side that forms implement, posting (queued, through the clock's scheduler) and
// sending (direct), and messages registered by name.
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <functional>

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Message numbers as Windows numbers them, so that stored or compared numbers keep their meaning.
enum : UINT {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_CLOSE = 0x0010,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETTEXT = 0x000C,
  WM_GETTEXT = 0x000D,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_DROPFILES = 0x0233,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

// Mouse-message key flags in wParam, as Windows numbers them.
enum : WPARAM {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// Something messages can be posted or sent to: forms and controls implement it. A receiver that
// is destroyed drops the messages still queued for it.
class TMessageReceiver {
public:
  TMessageReceiver();
  TMessageReceiver(const TMessageReceiver&);
  TMessageReceiver& operator=(const TMessageReceiver&) { return *this; }
  virtual ~TMessageReceiver();

  // Handles one message; the result is what SendMessage returns.
  virtual LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) = 0;

  std::uint64_t ReceiverSerial() const { return serial_; }

private:
  std::uint64_t serial_;
};

// The message record of the application's loop. Mouse messages carry the client position of the
// target in lParam (low 16 bits x, high 16 bits y); pt is the cursor's screen position.
struct TPointRec {
  int x = 0;
  int y = 0;
};

struct TMsg {
  TMessageReceiver* hwnd = nullptr;  // target window; nullptr for a message to the application
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;  // tick count when the message was taken from the queue
  TPointRec pt;
};

// The application's message hook: sees a message before it is dispatched; setting Handled stops it.
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;

// Queues the message; it reaches the application's hook and then the target in the order posted,
// when messages are next processed. False when there is no application to take it.
bool PostMessage(TMessageReceiver* target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// While held (a modal window told to close, its loop not yet left), posted messages wait and are
// delivered in their order once the hold ends: the window closes before what its last click posted
// runs, as a loop that handles one message at a time closes it. Holds nest.
void HoldPostedMessages();
void ReleasePostedMessages();
// Calls the target's WindowProc at once, past the application's hook. 0 for no target.
LRESULT SendMessage(TMessageReceiver* target, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// A message number unique to the name (compared without regard to ASCII case) for the life of the
// process, from 0xC000 up; 0 for an empty name.
UINT RegisterWindowMessage(const AnsiString& name);

// Whether the receiver with this address and serial still exists.
bool ReceiverAlive(const TMessageReceiver* receiver, std::uint64_t serial);
