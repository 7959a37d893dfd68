#pragma once
// The small types of windows and controls: modal results, shift states, mouse buttons, virtual
// key codes (Windows numbers, so that stored and compared values keep their meaning), alignment,
// anchors, cursors and the shapes of the events.
#include "platform/classes/Object.h"
#include "platform/text/Exceptions.h"
#include "platform/ui/Anchors.h"

#include <cstdint>
#include <functional>

struct TPoint;

class TAction;

// What an action keeps up to date: controls and menu items linked to it.
class TActionClient {
public:
  virtual ~TActionClient() = default;
  // The action whose state and execution the client takes; linking takes its state at once.
  TAction* Action() const { return action_; }
  void SetAction(TAction* action);
  // The action's caption, enabled or checked state, hint or visibility changed.
  virtual void ActionChanged() = 0;
  // The action is being freed; the client lets go of it.
  void ActionFreed() { action_ = nullptr; }

protected:
  // Lets go of the action (a client being destroyed).
  void UnlinkAction();
  TAction* action_ = nullptr;
};

using WORD = std::uint16_t;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

class TShiftState {
public:
  TShiftState() = default;
  TShiftState& operator<<(TShiftStateItem s) { bits_ |= 1u << s; return *this; }
  TShiftState& operator>>(TShiftStateItem s) { bits_ &= ~(1u << s); return *this; }
  bool Contains(TShiftStateItem s) const { return (bits_ >> s) & 1u; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TShiftState& o) const { return bits_ == o.bits_; }
  bool operator!=(const TShiftState& o) const { return bits_ != o.bits_; }
  unsigned Bits() const { return bits_; }

private:
  unsigned bits_ = 0;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual keys.
enum : WORD {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04,
  VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D,
  VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
  VK_KANA = 0x15, VK_KANJI = 0x19, VK_ESCAPE = 0x1B, VK_CONVERT = 0x1C, VK_NONCONVERT = 0x1D,
  VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
  VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SELECT = 0x29,
  VK_PRINT = 0x2A, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F,
  VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6,
  VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C,
  VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
  VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

// A cursor the screen's cursor table holds (Screen->Cursors), made by Cursors.h.
struct TCursorHandle;
using HCURSOR = TCursorHandle*;

// What the input method should do in a field: open, closed, unused, or as the user leaves it
// (imDontCare); the rest ask for a particular kind of input.
enum TImeMode {
  imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
  imSHanguel, imHanguel
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

using TMouseEvent =
  std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
// The wheel turned a notch down or up; MousePos on the screen; Handled keeps it from the control.
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, const TPoint& MousePos, bool& Handled)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// The internal drag (DragDrop.h): how a control starts one, where the pointer is against the
// control asked, and the events of the control under the pointer and of the source.
enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// An operation a window cannot do in its present state (showing a visible window modally).
class EInvalidOperation : public Exception {
public:
  using Exception::Exception;
};
