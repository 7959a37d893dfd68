#pragma once
// TControl and TWinControl: every control is a Qt widget placed by absolute geometry inside its
// parent, with the class library's properties and events. The widget stays behind the control
// (Widget() for the platform's own code); callers see only the properties.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Types.h"
#include "platform/sys/Messages.h"
#include "platform/ui/Component.h"
#include "platform/ui/UiTypes.h"

#include <memory>
#include <vector>

class QWidget;
class TCanvas;
class TWinControl;
class TCustomForm;
class TPopupMenu;
class TAction;

class TControl : public TComponent, public TMessageReceiver, public TActionClient {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // The inside of the control; for a form, the window without its frame and caption.
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  virtual void SetClientWidth(int v) { SetWidth(v); }
  virtual void SetClientHeight(int v) { SetHeight(v); }
  TRect ClientRect() const { return TRect(0, 0, ClientWidth(), ClientHeight()); }
  // The client area's top-left corner in the parent's client coordinates (the frame of a form).
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(const TPoint& p) const;
  TPoint ScreenToClient(const TPoint& p) const;

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent up to a visible form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);

  // Caption and Text are one string, as in the class library.
  const AnsiString& Caption() const { return text_; }
  void SetCaption(const AnsiString& s) { SetText(s); }
  const AnsiString& Text() const { return text_; }
  virtual void SetText(const AnsiString& s);
  int GetTextLen() const { return static_cast<int>(text_.size()); }

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont* Font() { return &font_; }
  const TFont* Font() const { return &font_; }
  void SetFont(const TFont* f) { font_.Assign(*f); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);

  const AnsiString& Hint() const { return hint_; }
  void SetHint(const AnsiString& s);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a) { anchors_ = a; }
  // The linked action's caption, enabled and visible state and hint; clicks execute it. A caption
  // set after linking, other than the action's, stays the control's own.
  void ActionChanged() override;
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* m) { popupMenu_ = m; }

  void BringToFront();
  void SendToBack();
  void Invalidate();
  void Repaint();
  void Refresh() { Repaint(); }
  void Update();

  // What a click of the user does: buttons act, then OnClick runs.
  virtual void Click();
  virtual void DblClick();
  // A click of the user on the control: a check box toggles, a radio button is checked, a button
  // presses. The modal responder clicks controls this way.
  virtual void UserClick() { Click(); }
  // The mouse path of the control, from Qt's events or called directly by tests.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // The pointer came over the control or left it; moving onto one of its children is no leave.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}

  // The internal drag. BeginDrag starts one from this control: at once when Immediate, else
  // once the pointer has moved Threshold pixels (-1: the system's distance) with the button
  // down. In automatic drag mode a left press begins nothing yet: once the pointer has moved the
  // system's drag distance with the button held, the drag begins (OnStartDrag) where the pointer
  // is; a release before that is a click like any other (no OnStartDrag, no OnEndDrag). While a
  // press waits or a drag runs the source's mouse goes to it (no OnMouseMove; while a drag runs
  // no OnMouseUp either); the release drops on the control under the pointer when it accepted,
  // and the source hears the end (OnEndDrag, Target nullptr when nothing took it). Escape
  // cancels.
  void BeginDrag(bool Immediate, int Threshold = -1);
  // Ends the running drag of this control: Drop drops where the pointer is when accepted.
  void EndDrag(bool Drop);
  bool Dragging() const;
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode m) { dragMode_ = m; }
  // The cursor over a control that accepts; crNoDrop shows elsewhere.
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor c) { dragCursor_ = c; }
  // Asked while a drag passes over the control: Accept starts as whether OnDragOver is set.
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DragDrop(TObject* Source, int X, int Y);
  // The source's drag ended (Target nullptr: cancelled or not taken).
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;
  // The control's drag begins (BeginDrag, or a press moved the drag distance in automatic mode).
  TNotifyEvent OnStartDrag;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;

  QWidget* Widget() const { return widget_; }
  // The control a widget belongs to, or nullptr.
  static TControl* FromWidget(const QWidget* w);

  // Used by the parent when its font or colour changes.
  void ParentFontChanged();
  void ParentColorChanged();

  // False when the control or a control around it inside its form is disabled (a form disabled
  // under a modal box does not count).
  bool EnabledInForm() const;
  // The text colours of the widget: the font's, and grey while the control takes nothing.
  void ApplyTextColours();

protected:
  // Every control class makes its widget in its constructor and hands it over here; the current
  // properties are then applied to it.
  void SetWidget(QWidget* w);
  // Hooks the subclasses fill: the text, font or colour changed, or the size did.
  virtual void TextChanged();
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void Resized();
  virtual void EnabledChanged() {}
  // Whether the text turns grey while the control takes nothing.
  virtual bool GreysWhenDisabled() const { return true; }
  // The Align property changed (before the parent aligns its children again).
  virtual void AlignChanged() {}
  // Where the control's widget sits in its parent's client widget.
  virtual void ApplyGeometry();
  virtual void ApplyVisible();
  virtual TColor DefaultColor() const { return clBtnFace; }
  // Sets the flag alone, before the widget exists (forms start hidden).
  void SetVisibleFlag(bool v) { visible_ = v; }

  TFont font_;
  bool applyingParent_ = false;

private:
  friend class TWinControl;
  void FontObjectChanged();

  TWinControl* parent_ = nullptr;
  QWidget* widget_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  AnsiString text_;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  bool parentFont_ = true;
  AnsiString hint_;
  bool showHint_ = false;
  TCursor cursor_ = crDefault;
  TAlign align_ = alNone;
  TAnchors anchors_ = TAnchors() << akLeft << akTop;
  TPopupMenu* popupMenu_ = nullptr;
  TDragMode dragMode_ = dmManual;
  TCursor dragCursor_ = crDrag;
  // The action whose caption the control's own caption replaces (see SetText).
  const TAction* ownCaptionFor_ = nullptr;
};

// A control that holds others. Controls() lists the children in z-order, the lowest first.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  // The child of that name, searched through the children's children as well.
  TControl* FindChildControl(const AnsiString& name) const;

  void SetBounds(int left, int top, int width, int height) override;

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int v) { tabOrder_ = v; }
  bool Focused() const;
  bool CanFocus() const;
  virtual void SetFocus();

  // Whether the control uses this key itself, so that Enter and Escape do not reach the form's
  // default and cancel buttons (a memo that takes returns).
  virtual bool WantsKey(WORD /*key*/) const { return false; }
  // Whether the control takes typed characters for itself (an edit's text, a list's search by
  // initials). One that does not, such as a button, leaves a letter to the access keys of its
  // form's buttons.
  virtual bool TakesChars() const { return true; }

  // The key path: a key of the user or one the program sends (see SendKeyDown).
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void KeyUp(WORD& key, TShiftState shift);

  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  // The focus came into the control or left it: run OnEnter and OnExit (a spin edit checks its
  // value on leaving).
  virtual void DoEnter();
  virtual void DoExit();

  // Lays the aligned children out again (done by itself on every size change).
  void Realign() { AlignControl(nullptr); }
  // Lays them out after a change of this child (its place, size, alignment or visibility):
  // among children of one alignment that stand level, the changed one goes first.
  void AlignControl(TControl* changed);

  // What the input method should do while this control has the focus. It cannot be forced: the
  // mode becomes a hint to the input method and each request is recorded (Ime.h).
  TImeMode ImeMode() const { return imeMode_; }
  void SetImeMode(TImeMode m);

  // Where children's widgets go (a group box's or a scroll box's inner widget).
  virtual QWidget* ClientWidget() const;
  // A child moved, was resized, shown, hidden or taken away (a scroll box updates its range).
  virtual void ChildGeometryChanged(TControl* /*child*/) {}

protected:
  friend class TControl;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  void MoveChild(TControl* c, bool toFront);
  // Aligned children stack from the edges inward, each alignment in the order of the children's
  // places (top to bottom for alTop, left to right for alLeft, from the far edge for alBottom and
  // alRight), inside the client rectangle as AdjustClientRect gives it.
  virtual void AlignControls(TControl* changed);
  // The part of the client area aligned children fill (a tab control's area under its tabs).
  virtual void AdjustClientRect(TRect& rect) const { (void)rect; }
  // Applies the input-method mode to the widgets that take text (a combo box's edit as well).
  void ApplyImeMode();
  void FontChanged() override;
  void ColorChanged() override;

private:
  std::vector<TControl*> controls_;
  bool tabStop_ = false;
  int tabOrder_ = 0;
  bool aligning_ = false;
  TImeMode imeMode_ = imDontCare;
};

// A control that draws itself: OnPaint runs with Canvas() on the control's surface.
class PaintWidget;
class TCustomControl : public TWinControl {
public:
  explicit TCustomControl(TComponent* AOwner) : TCustomControl(AOwner, nullptr) {}
  // With a widget of a subclass's own (a form's window); nullptr makes a plain one.
  TCustomControl(TComponent* AOwner, PaintWidget* widget);
  ~TCustomControl() override;
  TCanvas* Canvas();
  // Called while the control paints; the default runs OnPaint.
  virtual void Paint();
  TNotifyEvent OnPaint;

private:
  std::unique_ptr<TCanvas> canvas_;
};

// The form a control sits on, or nullptr.
TCustomForm* GetParentForm(const TControl* control);

// Keys the program sends to one of its own controls, through the same path as the user's keys:
// the form's key preview, the control's events, then Enter and Escape for the default and cancel
// buttons. Text keys go to KeyPress one byte at a time.
void SendKeyDown(TWinControl* target, WORD key, TShiftState shift = TShiftState());
void SendKeyPress(TWinControl* target, char key);
// A press and release of an arrow key (VK_LEFT .. VK_DOWN) posted to the control as if typed:
// they arrive after the current handler returns and, unless a handler takes them, move the
// control's own selection.
void PostArrowKey(TWinControl* target, WORD key);
// A press and release of the key that types ch (a letter, a digit or one of " -.,'"), posted to
// the control as if typed (an upper-case letter with Shift held): the key-down, the typed
// character and the key-up arrive after the current handler returns. The keys go to this
// program's control only, never to the system's keyboard.
void PostCharKey(TWinControl* target, char ch);
