#pragma once
// Forms: top-level windows with the class library's border styles, placement, key preview, modal
// result and life-cycle events, and the screen they are shown on.
//
// A form is made with NewForm<T>(owner), which runs OnCreate once the object is whole, and freed
// with Free() (or a TOwnedPtr), which runs OnDestroy while it still is. ShowModal passes through
// the modal hook (ModalHook.h): with a hook installed (the tests' responder) the hook answers in
// place of the user; without one a nested event loop runs until ModalResult is set.
#include "platform/ui/Controls.h"

#include <QSize>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };

class TBorderIcons {
public:
  TBorderIcons() { bits_ = (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize); }
  static TBorderIcons None() { TBorderIcons b; b.bits_ = 0; return b; }
  TBorderIcons& operator<<(TBorderIcon i) { bits_ |= 1u << i; return *this; }
  TBorderIcons& operator>>(TBorderIcon i) { bits_ &= ~(1u << i); return *this; }
  bool Contains(TBorderIcon i) const { return (bits_ >> i) & 1u; }

private:
  unsigned bits_;
};

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// The window frame our forms are measured with, the same on every desktop: the border on each
// side and the caption's height, in pixels.
struct TFrameMetrics {
  int border = 0;
  int caption = 0;
};
TFrameMetrics FrameMetricsOf(TFormBorderStyle style);

// Window messages of the class library that forms understand.
enum : UINT { CM_RELEASE = 0xB021 };

// The sides of a window's frame a resize starts from, numbered as the window system's size
// command numbers them (the command is 0xF000 plus the side).
enum : int {
  WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4, WMSZ_TOPRIGHT = 5,
  WMSZ_BOTTOM = 6, WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8
};

class TFormView;
class TButton;

class TCustomForm : public TCustomControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  // Runs OnCreate; NewForm calls it when the constructors are done.
  virtual void AfterConstruction();

  void SetVisible(bool v) override;
  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;
  TPoint ClientOrigin() const override;
  // The form's controls live in a scrolled holder once the screen showed less than the form.
  QWidget* ClientWidget() const override;
  // The part of the form its window shows, with the scroll bars that reach the rest.
  const TFormView& View() const { return *view_; }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons b);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle s);
  // Whether the window stays above the others: its own style, or shown modally over a window
  // that does (a window opened from a stay-on-top one comes above its opener, as owned windows
  // do).
  bool KeptOnTop() const { return formStyle_ == fsStayOnTop || onTopForOpener_; }
  // Whether the window covers the whole screen: a framed window whose bounds are the screen's is
  // shown without its frame, its client area the whole screen (as the launcher's frameless one).
  bool FullScreen() const { return fullScreen_; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState s);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r);
  bool Modal() const { return modal_; }
  bool Active() const;
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // A window whose background lets the desktop show through (where the window system composes
  // windows); its controls still paint. Colour clNone leaves the background unpainted.
  void SetTranslucentBackground(bool v);
  // The smallest size the user may drag the window to (0: no limit).
  void SetMinSize(int width, int height);
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }

  // Shows the form and makes it the active one.
  void ShowForm() { SetVisible(true); }
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages now queued have run (from inside its own handlers).
  void Release();
  // Shows the form modally and returns its modal result.
  virtual int ShowModal();
  void BringToFront();
  void SetFocus() override;
  // The control (or a control inside it) that has the keyboard gives it up to the form, its exit
  // handler run as when the user clicks elsewhere: what the control holds is settled before a
  // step that must see it (the form's close question).
  void DefocusControl(TWinControl* Control);
  // Lets the window system move the window with the mouse, as a drag of its caption does (for
  // windows without one), called on a left press: the move begins once the pointer has gone the
  // system's drag distance with the button still held; a click moves nothing. Nothing where the
  // platform cannot.
  void StartSystemMove();
  // Lets the window system size the window with the mouse from one side or corner of its frame
  // (WMSZ_LEFT ... WMSZ_BOTTOMRIGHT), as a drag of a frame does, for windows that draw their own.
  // False where the platform cannot or the side is none of them.
  bool StartSystemResize(int side);
  // Activation as the window system reports it (also called by ShowModal and Show).
  void Activate();
  void Deactivate();

  // The form's menus and action lists run the item or action with this key's shortcut.
  virtual bool IsShortCut(WORD key, TShiftState shift);
  // Enter and Escape for the default and cancel buttons; true when a button took the key.
  virtual bool DialogKey(TWinControl* from, WORD key, TShiftState shift);
  // A character typed without Alt while the control that has the keyboard takes no characters
  // (a button, not an edit box) presses the button whose caption marks it as its access key
  // ("はい(&Y)": y or Y), as Alt with the letter does. AccessKeyButton is the button it would
  // press (nullptr: none, or the control takes the character); DialogChar presses it.
  TButton* AccessKeyButton(const TWinControl* from, char key) const;
  virtual bool DialogChar(TWinControl* from, char key);
  bool TakesChars() const override { return false; }

  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;
  // The wheel turned over the form or one of its controls, before the control scrolls.
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  // Runs the wheel event of the turn's direction (Delta above 0: up); true when it was handled.
  bool DoMouseWheel(TShiftState Shift, int Delta, const TPoint& MousePos);

  // Window-system events (the user's close box, moves and sizes, activation), for the form's
  // own window widget.
  void HostCloseRequest();
  void HostGeometryChanged(int clientLeft, int clientTop, int clientWidth, int clientHeight);

protected:
  void BeforeDestruction() override;
  void ApplyGeometry() override;
  void ApplyVisible() override;
  void TextChanged() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  // Ends a modal showing once ModalResult is set: CloseQuery and OnClose may keep it open.
  void CloseModal();

private:
  void ApplyWindowFlags();
  TFrameMetrics Frame() const;
  void PlaceForShowing();
  // Keeps the window inside the screen's work area: moved in, and shown in part (scrolled) where
  // it is larger.
  void PlaceInWorkArea();
  void FollowOpenerOnTop(const TCustomForm* opener);

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_;
  TFormStyle formStyle_ = fsNormal;
  bool onTopForOpener_ = false;
  bool fullScreen_ = false;
  TPosition position_ = poDesigned;
  TWindowState windowState_ = wsNormal;
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  bool applyingHost_ = false;
  TWinControl* activeControl_ = nullptr;
  int minWidth_ = 0, minHeight_ = 0;
  std::unique_ptr<TFormView> view_;
  QSize shownClient_;  // the client size the window was last given
  void* modalLoop_ = nullptr;  // the nested event loop while shown modally without a hook
};

class TForm : public TCustomForm {
public:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// Makes a form and runs its OnCreate.
template <class T, class... Args>
T* NewForm(Args&&... args)
{
  T* form = new T(std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}

// The program's main window; closing it ends the program.
TCustomForm* MainForm();
void SetMainForm(TCustomForm* form);

// Makes one of the program's long-lived windows: the global is set before the window's OnCreate
// runs (its creation may reach other windows through it), and the first window made this way is
// the main window.
template <class T>
T* CreateForm(T*& reference)
{
  reference = new T(nullptr);
  if (!MainForm())
    SetMainForm(reference);
  reference->AfterConstruction();
  return reference;
}

// Shows the main window and runs the program's message loop until the application terminates
// (the main window closed).
void RunApplication();

// The screen: its size, the work area, the forms and the active one, the cursors.
class TScreen : public TObject {
public:
  ~TScreen() override;

  int Width() const;
  int Height() const;
  TRect DesktopRect() const;
  TRect WorkAreaRect() const;
  int WorkAreaLeft() const { return WorkAreaRect().Left; }
  int WorkAreaTop() const { return WorkAreaRect().Top; }
  int WorkAreaWidth() const { return WorkAreaRect().Width(); }
  int WorkAreaHeight() const { return WorkAreaRect().Height(); }
  int MonitorCount() const;
  TRect MonitorRect(int index) const;
  int PixelsPerInch() const { return 96; }

  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }
  TCustomForm* ActiveForm() const { return activeForm_; }
  // Whether a form is shown modally now (a box waiting for its answer): work a timer would start
  // (the next question, a question judged) waits until it is answered, or a second box could come
  // up beside it.
  bool ModalFormShown() const;

  // The cursor of the whole application (crHourGlass during long work); crDefault lets each
  // control show its own.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  // The cursor table every Cursor property draws on: the standard cursors under their negative
  // numbers and the program's own under positive ones. An index without an entry gives the default
  // arrow. Assigning takes the handle over (the entry's old one is destroyed; nullptr removes the
  // entry) and controls that show this cursor show the new one at once.
  HCURSOR Cursors(int index) const;
  void SetCursors(int index, HCURSOR cursor);

  TNotifyEvent OnActiveFormChange;

private:
  friend class TCustomForm;
  void AddForm(TCustomForm* f) { forms_.push_back(f); }
  void RemoveForm(TCustomForm* f);
  void SetActiveForm(TCustomForm* f);

  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TCursor cursor_ = crDefault;
  std::vector<std::pair<int, HCURSOR>> cursors_;  // the program's entries, by index
};

extern TScreen* Screen;

// The mouse pointer's place on the screen. Setting it is best effort: some window systems do not
// let a program move the pointer (then it stays where the user left it).
class TMouse {
public:
  TPoint CursorPos() const;
  void SetCursorPos(const TPoint& p);
};

extern TMouse* Mouse;
