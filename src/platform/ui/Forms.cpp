#include "platform/ui/Forms.h"

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Messages.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/FormView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/WindowHintsX11.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMargins>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

TCustomForm* g_mainForm = nullptr;
TScreen g_screen;

// The form whose next SetBounds reports the size its window was given (by the window manager).
const TCustomForm* g_hostBounds = nullptr;

// The last window size a form answered with a size of its own, and the form: a window manager that
// holds a window to that size (maximised one way only) is answered once, not again and again.
const TCustomForm* g_answeredForm = nullptr;
QSize g_answeredSize;

// The forms shown modally now, innermost last, each with the window it stays above.
std::vector<std::pair<const TCustomForm*, TCustomForm*>> g_modalParents;

// The forms between the start of their hiding and its end (their OnHide included): such a form is
// never made the active one again. What a hiding runs (OnHide showing another window, a box asking
// a question) would otherwise act on a window a moment before it leaves the screen.
std::vector<const TCustomForm*> g_hiding;

// The modal forms told to close whose loop has not yet been left: the messages posted meanwhile
// wait until it has (a player's notice handled in the same round must not open the launcher over
// a list the user has just closed).
std::vector<const TCustomForm*> g_closing;

void StopHolding(const TCustomForm* form)
{
  auto it = std::find(g_closing.begin(), g_closing.end(), form);
  if (it != g_closing.end()) {
    g_closing.erase(it);
    ReleasePostedMessages();
  }
}

bool IsHiding(const TCustomForm* form)
{
  return std::find(g_hiding.begin(), g_hiding.end(), form) != g_hiding.end();
}

// The form made last of those shown and not hiding, other than except: the one that takes over
// when a window leaves (nullptr when none is left).
// The window a closing modal box gives the keyboard back to, while it hides: hiding would hand it
// to the last window shown, whose activation may act (the monitor's hides the main window).
TCustomForm* g_boxReturnsTo = nullptr;

TCustomForm* LastShownFormBut(const TCustomForm* except)
{
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (f != except && f->Visible() && !IsHiding(f))
      return f;
  }
  return nullptr;
}

// A form kept above the program's other windows (a full-screen launcher) that is shown now, other
// than except; nullptr when none is.
const TCustomForm* ShownOnTopBut(const TCustomForm* except)
{
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    const TCustomForm* f = Screen->Forms(i);
    if (f != except && f->Visible() && !IsHiding(f) && f->KeptOnTop())
      return f;
  }
  return nullptr;
}

// The offscreen platform of the tests can neither raise nor activate windows (and says so).
bool CanRaiseWindows()
{
  static const bool can = QGuiApplication::platformName() != QStringLiteral("offscreen");
  return can;
}

// The windows of the program that came on the screen while a modal window was up: they take no
// input until the last modal window has gone, as those the modal window found shown.
std::vector<QPointer<QWidget>> g_blockedSinceShown;

// Whether a modal window shown now has to stay above the form and keep its input: any shown form
// but a modal one and a small note kept on top by its own style (the progress of the work a box
// started, meant to be seen over it).
bool BlockedByModal(const TCustomForm* form)
{
  return !g_modalParents.empty() && !form->Modal() && !form->KeptOnTop();
}

void BlockSinceShown(QWidget* w)
{
  if (!w->isEnabled())
    return;
  w->setEnabled(false);
  g_blockedSinceShown.emplace_back(w);
}

void UnblockSinceShown(QWidget* w)
{
  auto it = std::find(g_blockedSinceShown.begin(), g_blockedSinceShown.end(), w);
  if (it != g_blockedSinceShown.end()) {
    g_blockedSinceShown.erase(it);
    w->setEnabled(true);
  }
}

// The modal windows shown now come above every other window of the program, each above the one
// it was opened over, and the innermost takes the focus. A window the window manager raised over
// them (one the task bar restored, one shown by a timer) is then under them again. The window
// manager keeps a box above its own opener only, so each one is raised.
void RaiseModalWindows()
{
  if (g_modalParents.empty() || !CanRaiseWindows())
    return;
  QWidget* top = nullptr;
  for (const auto& e : g_modalParents) {
    QWidget* w = const_cast<TCustomForm*>(e.first)->Widget();
    if (w->isVisible() && !IsHiding(e.first)) {
      w->raise();
      top = w;
    }
  }
  if (top && !top->isActiveWindow())
    top->activateWindow();
}

// The same a moment later, once the window system has done what it was asked before (a window
// mapped, restored or activated).
void RaiseModalWindowsSoon()
{
  if (g_modalParents.empty() || !CanRaiseWindows())
    return;
  QTimer::singleShot(0, qApp, [] { RaiseModalWindows(); });
}

// The innermost modal form shown and not hiding: the one window that takes input now.
TCustomForm* InnermostModalForm()
{
  for (auto it = g_modalParents.rbegin(); it != g_modalParents.rend(); ++it)
    if (it->first->Visible() && !IsHiding(it->first))
      return const_cast<TCustomForm*>(it->first);
  return nullptr;
}

}  // namespace

QWidget* InnermostModalWindow()
{
  for (auto it = g_modalParents.rbegin(); it != g_modalParents.rend(); ++it) {
    QWidget* w = const_cast<TCustomForm*>(it->first)->Widget();
    if (w->isVisible() && !IsHiding(it->first))
      return w;
  }
  return nullptr;
}

void BringModalWindowsBack() { RaiseModalWindowsSoon(); }

namespace {

// How many times the stacking was set right since the modal windows last changed: a window manager
// that keeps putting a window back over them is not answered for ever.
int g_stackingCorrections = 0;

// The window manager stacked a window of the program over a modal window (a click on a blocked
// window raises it, as a task bar's restore does, whether or not the focus follows): the modal
// windows come back above.
void KeepModalWindowsOnTop()
{
  if (g_modalParents.empty() || !CanRaiseWindows() || g_stackingCorrections >= 20)
    return;
  const std::vector<unsigned long> order = StackedWindows();
  const auto place = [&](const QWidget* w) -> std::ptrdiff_t {
    if (!w->testAttribute(Qt::WA_WState_Created))
      return -1;
    const auto it = std::find(order.begin(), order.end(), static_cast<unsigned long>(w->internalWinId()));
    return it == order.end() ? -1 : it - order.begin();
  };
  std::ptrdiff_t lowestModal = -1;
  for (const auto& e : g_modalParents) {
    const QWidget* w = const_cast<TCustomForm*>(e.first)->Widget();
    const std::ptrdiff_t at = w->isVisible() && !IsHiding(e.first) ? place(w) : -1;
    if (at >= 0 && (lowestModal < 0 || at < lowestModal))
      lowestModal = at;
  }
  if (lowestModal < 0)
    return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    QWidget* w = f->Widget();
    if (f->Visible() && w->isVisible() && BlockedByModal(f) && place(w) > lowestModal && !IsIconicNow(w)) {
      ++g_stackingCorrections;
      RaiseModalWindowsSoon();
      return;
    }
  }
}

// A window that a modal one blocks does not become the active one when the window system gives it
// the focus (a late answer to an earlier request, a click on it, the task bar): the modal windows
// come in front, the innermost with the focus, as the window system does for a disabled owner.
bool PassActivationToModal(QWidget* blocked)
{
  if (g_modalParents.empty() || blocked->isEnabled())
    return false;
  QWidget* modal = const_cast<TCustomForm*>(g_modalParents.back().first)->Widget();
  if (modal == blocked)
    return false;
  RaiseModalWindowsSoon();
  return true;
}

// The window of a form: the client area; the frame is the window system's.
class FormWidget : public PaintWidget {
public:
  explicit FormWidget(TCustomForm* form) : form_(form) {}
  void Detach() { form_ = nullptr; }

protected:
  void closeEvent(QCloseEvent* e) override
  {
    e->ignore();
    if (form_)
      form_->HostCloseRequest();
  }
  void changeEvent(QEvent* e) override
  {
    PaintWidget::changeEvent(e);
    if (form_ && e->type() == QEvent::ActivationChange && isVisible()) {
      if (isActiveWindow() && !PassActivationToModal(this))
        form_->Activate();
    }
    // A window the window system restored (a task bar) or maximised keeps that state for the
    // form, so that the next showing does not bring back a minimised state the user left. A report
    // of minimised is not taken: the window system repeats a stale one about a window it maps
    // again, and the form would minimise a window the user sees.
    if (form_ && e->type() == QEvent::WindowStateChange && isVisible()) {
      const Qt::WindowStates s = windowState();
      if (!(s & Qt::WindowMinimized)) {
        const TWindowState now = s & Qt::WindowMaximized ? wsMaximized : wsNormal;
        if (form_->WindowState() != now)
          form_->SetWindowState(now);  // the window is in that state already: nothing moves
        // The window manager restored it over a modal window (the task bar): it goes back under.
        if (BlockedByModal(form_))
          RaiseModalWindowsSoon();
      }
    }
  }
  void moveEvent(QMoveEvent* e) override
  {
    PaintWidget::moveEvent(e);
    Report();
  }
  void resizeEvent(QResizeEvent* e) override
  {
    PaintWidget::resizeEvent(e);
    Report();
  }

private:
  void Report()
  {
    if (form_ && isVisible()) {
      const QRect g = geometry();
      form_->HostGeometryChanged(g.x(), g.y(), g.width(), g.height());
    }
  }
  TCustomForm* form_;
};

// A guard that runs its action when the scope ends, also by an exception.
template <class F>
class ScopeExit {
public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }

private:
  F f_;
};
template <class F>
ScopeExit<F> OnScopeExit(F f)
{
  return ScopeExit<F>(std::move(f));
}

// Whether a window manager places the windows (not the off-screen display of the tests).
bool WindowManaged()
{
  static const bool managed = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                              QGuiApplication::platformName() != QLatin1String("minimal");
  return managed;
}

// The frame around a window's client area on the screen (left, top, right, bottom). A window
// manager draws a frame of its own theme, whose title bar and lower edge need not be as tall as
// the ones the form counts (openbox's lower edge is a pixel taller); once it has said how wide each
// side is, that frame is the one that has to stay on the screen. Before, the form's own counts.
QMargins ScreenFrameOf(const QWidget* window, const TFrameMetrics& m)
{
  const QMargins counted(m.border, m.border + m.caption, m.border, m.border);
  // A display without a window manager (the off-screen one) draws no frame: the counted one stands.
  if (!WindowManaged() || (m.border == 0 && m.caption == 0) || !window || !window->windowHandle())
    return counted;
  const QMargins drawn = window->windowHandle()->frameMargins();
  return drawn.isNull() ? counted : drawn;
}

}  // namespace

TScreen* Screen = &g_screen;

TFrameMetrics FrameMetricsOf(TFormBorderStyle style)
{
  switch (style) {
  case bsNone: return {0, 0};
  case bsSingle: return {3, 19};
  case bsDialog: return {3, 19};
  case bsSizeable: return {4, 19};
  case bsToolWindow: return {3, 15};
  case bsSizeToolWin: return {4, 15};
  }
  return {0, 0};
}

TCustomForm* MainForm() { return g_mainForm; }
void SetMainForm(TCustomForm* form) { g_mainForm = form; }

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* AOwner)
    : TCustomControl(AOwner, new FormWidget(this)), view_(std::make_unique<TFormView>(Widget()))
{
  SetVisibleFlag(false);
  Widget()->setAttribute(Qt::WA_QuitOnClose, false);
  SetColor(clBtnFace);
  Screen->AddForm(this);
  ApplyWindowFlags();
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm()
{
  if (!destroyed_) {
    destroyed_ = true;
  }
  static_cast<FormWidget*>(Widget())->Detach();
  Screen->RemoveForm(this);
  if (g_mainForm == this)
    g_mainForm = nullptr;
  if (g_answeredForm == this)
    g_answeredForm = nullptr;
}

void TCustomForm::AfterConstruction()
{
  if (created_)
    return;
  created_ = true;
  if (OnCreate)
    OnCreate(this);
}

void TCustomForm::BeforeDestruction()
{
  if (Visible()) {
    // A form freed while shown leaves the screen first (no OnClose: the program freed it).
    SetVisibleFlag(false);
    Widget()->hide();
    if (Screen->ActiveForm() == this)
      Screen->SetActiveForm(nullptr);
  }
  if (!destroyed_) {
    destroyed_ = true;
    if (OnDestroy)
      OnDestroy(this);
  }
}

int TCustomForm::ClientWidth() const
{
  return std::max(0, Width() - 2 * Frame().border);
}

int TCustomForm::ClientHeight() const
{
  const TFrameMetrics m = Frame();
  return std::max(0, Height() - 2 * m.border - m.caption);
}

void TCustomForm::SetClientWidth(int v) { SetWidth(v + 2 * Frame().border); }

void TCustomForm::SetClientHeight(int v)
{
  const TFrameMetrics m = Frame();
  SetHeight(v + 2 * m.border + m.caption);
}

TPoint TCustomForm::ClientOrigin() const
{
  const TFrameMetrics m = Frame();
  const QPoint scrolled = view_ ? view_->Offset() : QPoint();
  return TPoint(Left() + m.border - scrolled.x(), Top() + m.border + m.caption - scrolled.y());
}

QWidget* TCustomForm::ClientWidget() const { return view_ ? view_->Holder() : Widget(); }

TFrameMetrics TCustomForm::Frame() const { return fullScreen_ ? TFrameMetrics() : FrameMetricsOf(borderStyle_); }

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
  width = std::max(width, minWidth_);
  height = std::max(height, minHeight_);
  // A maximised window keeps the size the window manager gave it, whatever size the program asks
  // for meanwhile (a window as tall as its rows, also while it lays itself out for the window
  // manager's own resize): the form stays as large as its window.
  const bool fromHost = g_hostBounds == this;
  g_hostBounds = nullptr;
  QWidget* w = Widget();
  const bool givenSize =
      w && !fromHost && !fullScreen_ && w->isVisible() && (w->windowState() & Qt::WindowMaximized);
  if (givenSize) {
    const TFrameMetrics m = Frame();
    width = w->width() + 2 * m.border;
    height = w->height() + 2 * m.border + m.caption;
  }
  // The program's own placing decides whether the window covers the screen; the window system's
  // reports of where it put the window do not, nor does a window the window manager maximised:
  // its size is the window manager's, and hidden for a while it comes back maximised in its
  // frame (a form at the screen's corner would otherwise lose the frame the user maximised).
  const bool placedByHost = applyingHost_ || givenSize || windowState_ == wsMaximized;
  const bool fullScreen =
      placedByHost ? fullScreen_
                   : borderStyle_ != bsNone &&
                         TRect(left, top, left + width, top + height) == Screen->DesktopRect();
  if (fullScreen != fullScreen_) {
    fullScreen_ = fullScreen;
    TCustomControl::SetBounds(left, top, width, height);
    Realign();
    ApplyWindowFlags();
    return;
  }
  TCustomControl::SetBounds(left, top, width, height);
  if (Visible() && !applyingHost_)
    PlaceInWorkArea();
}

void TCustomForm::SetMinSize(int width, int height)
{
  minWidth_ = width;
  minHeight_ = height;
  const int w = Width(), h = Height();
  SetBounds(Left(), Top(), w, h);
  // A form that keeps its size still tells the window manager its new least size.
  if (Width() == w && Height() == h)
    ApplyGeometry();
}

void TCustomForm::ApplyGeometry()
{
  QWidget* w = Widget();
  if (!w)
    return;
  TReentryGuard guard(applyingHost_);
  if (!guard)
    return;
  const TFrameMetrics m = Frame();
  const QSize client(ClientWidth(), ClientHeight());
  // A window larger than the screen's work area shows what the area holds and scrolls to the
  // rest; one that covers the whole screen on purpose stays as it is.
  const QMargins frame = ScreenFrameOf(w, m);
  const QSize shown = BoundsRect() == Screen->DesktopRect()
                          ? client
                          : TFormView::Fitted(client, frame.left() + frame.right(),
                                              frame.top() + frame.bottom(), Screen->WorkAreaRect());
  // A form without a border draws its own edges and grips, whose drags ask the window manager
  // to resize it: it is sized as a sizeable form is. A form in a frame that does not size (a
  // dialog's, a single one, a tool window's) keeps its size.
  const bool fixed = borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin && borderStyle_ != bsNone;
  if (fixed) {
    w->setFixedSize(shown);
  } else {
    // The window manager is told the form's least size (as much of it as the work area holds),
    // so that a drag of the frame stops where the form's own sizing would: a window dragged
    // smaller than its menus and lists need has no way back to them.
    const QSize least(std::max(0, minWidth_ - 2 * m.border),
                      std::max(0, minHeight_ - 2 * m.border - m.caption));
    const QSize held = TFormView::Fitted(least, frame.left() + frame.right(),
                                         frame.top() + frame.bottom(), Screen->WorkAreaRect());
    const QSize hint(std::min(least.width(), std::min(held.width(), shown.width())),
                     std::min(least.height(), std::min(held.height(), shown.height())));
    if (hint != w->minimumSize() && WindowManaged())
      w->setMinimumSize(hint);
    w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A maximised window has the size the window manager gives it, which a request for another
    // does not change: the form takes that size, its layout growing with the window, instead of
    // scrolling in it for the size it asked for.
    if (w->isVisible() && (w->windowState() & Qt::WindowMaximized) && !fullScreen_) {
      const QSize given = w->size();
      if (given != client)
        TCustomControl::SetBounds(Left(), Top(), given.width() + 2 * m.border,
                                  given.height() + 2 * m.border + m.caption);
      shownClient_ = given;
      view_->Fit(QSize(ClientWidth(), ClientHeight()), given);
      return;
    }
  }
  w->setGeometry(QRect(QPoint(Left() + m.border, Top() + m.border + m.caption), shown));
  shownClient_ = shown;
  view_->Fit(client, shown);
}

void TCustomForm::HostGeometryChanged(int clientLeft, int clientTop, int clientWidth, int clientHeight)
{
  if (applyingHost_)
    return;
  const TFrameMetrics m = Frame();
  const int left = clientLeft - m.border;
  const int top = clientTop - m.border - m.caption;
  // The part of a form larger than the screen that its window shows: the form keeps its size.
  const bool part = QSize(clientWidth, clientHeight) == shownClient_;
  const int width = part ? Width() : clientWidth + 2 * m.border;
  const int height = part ? Height() : clientHeight + 2 * m.border + m.caption;
  if (left != Left() || top != Top() || width != Width() || height != Height()) {
    {
      TReentryGuard guard(applyingHost_);
      g_hostBounds = this;
      SetBounds(left, top, width, height);
    }
    // The form laid itself out anew for the window's size and took another (a window as tall
    // as its rows, restored from maximised): the window takes the form's size, so that the two
    // agree and nothing scrolls or stays empty.
    const QSize given(clientWidth, clientHeight);
    const bool answered = g_answeredForm == this && g_answeredSize == given;
    if (!answered && (Left() != left || Top() != top || Width() != width || Height() != height)) {
      g_answeredForm = this;
      g_answeredSize = given;
      ApplyGeometry();
      return;
    }
  }
  if (g_answeredForm == this && g_answeredSize != QSize(clientWidth, clientHeight))
    g_answeredForm = nullptr;
  // The window's own size is what the form shows now, whether or not the form changed: a window
  // the window manager maximises again as it comes back keeps the form's size, and its view must
  // not go on scrolling for the smaller size the form asked for on the way.
  const QSize window(clientWidth, clientHeight);
  if (window != shownClient_) {
    shownClient_ = window;
    view_->Fit(QSize(ClientWidth(), ClientHeight()), window);
  }
}

void TCustomForm::ApplyWindowFlags()
{
  QWidget* w = Widget();
  Qt::WindowFlags f;
  switch (borderStyle_) {
  case bsNone: f = Qt::Window | Qt::FramelessWindowHint; break;
  case bsDialog: f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
  case bsToolWindow:
  case bsSizeToolWin: f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
  default:
    f = Qt::Window | Qt::WindowTitleHint;
    if (borderIcons_.Contains(biSystemMenu))
      f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderIcons_.Contains(biMinimize))
      f |= Qt::WindowMinimizeButtonHint;
    if (borderIcons_.Contains(biMaximize) && borderStyle_ == bsSizeable)
      f |= Qt::WindowMaximizeButtonHint;
    break;
  }
  if (fullScreen_)
    f |= Qt::FramelessWindowHint;
  if (KeptOnTop())
    f |= Qt::WindowStaysOnTopHint;
  const bool shown = w->isVisible();
  w->setWindowFlags(f);
  ApplyGeometry();
  if (shown)
    w->show();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s)
{
  if (s == borderStyle_)
    return;
  borderStyle_ = s;
  fullScreen_ = s != bsNone && BoundsRect() == Screen->DesktopRect();
  ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons b)
{
  borderIcons_ = b;
  ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle s)
{
  if (s == formStyle_)
    return;
  formStyle_ = s;
  ApplyWindowFlags();
}

void TCustomForm::SetWindowState(TWindowState s)
{
  windowState_ = s;
  if (!Visible())
    return;
  switch (s) {
  case wsMinimized: Widget()->showMinimized(); break;
  case wsMaximized: Widget()->showMaximized(); break;
  default: Widget()->showNormal(); break;
  }
  // A window restored while a modal one is up comes back under it.
  if (s != wsMinimized && BlockedByModal(this))
    RaiseModalWindows();
}

void TCustomForm::TextChanged() { Widget()->setWindowTitle(ToQString(Text())); }

void TCustomForm::PlaceForShowing()
{
  TRect area;
  switch (position_) {
  case poScreenCenter:
  case poDesktopCenter:
    area = Screen->DesktopRect();
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    TCustomForm* center = position_ == poMainFormCenter ? MainForm() : dynamic_cast<TCustomForm*>(Owner());
    if (!center || center == this)
      center = MainForm() != this ? MainForm() : nullptr;
    area = center ? center->BoundsRect() : Screen->DesktopRect();
    break;
  }
  default:
    return;
  }
  SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::PlaceInWorkArea()
{
  // A maximised window is where the window manager puts it, its frame's edges past the screen's;
  // moved in, it would come back from a hiding shifted by its frame and narrowed.
  if (BoundsRect() == Screen->DesktopRect() || windowState_ == wsMaximized)
    return;
  const TRect area = Screen->WorkAreaRect();
  const TFrameMetrics m = Frame();
  const QMargins frame = ScreenFrameOf(Widget(), m);
  // The window as the screen shows it: the part of the client area the work area holds, in the
  // frame around it.
  const QSize client = TFormView::Fitted(QSize(ClientWidth(), ClientHeight()), frame.left() + frame.right(),
                                         frame.top() + frame.bottom(), area);
  const int width = client.width() + frame.left() + frame.right();
  const int height = client.height() + frame.top() + frame.bottom();
  const int outerLeft = Left() + m.border - frame.left();
  const int outerTop = Top() + m.border + m.caption - frame.top();
  const int left = std::max(area.Left, std::min(outerLeft, area.Right - width));
  const int top = std::max(area.Top, std::min(outerTop, area.Bottom - height));
  if (left != outerLeft || top != outerTop)
    TCustomControl::SetBounds(Left() + left - outerLeft, Top() + top - outerTop, Width(), Height());
}

void TCustomForm::FollowOpenerOnTop(const TCustomForm* opener)
{
  const bool onTop = opener && opener != this && opener->Visible() && opener->KeptOnTop();
  if (onTop == onTopForOpener_)
    return;
  onTopForOpener_ = onTop;
  if (formStyle_ != fsStayOnTop)
    ApplyWindowFlags();
}

void TCustomForm::SetVisible(bool v)
{
  if (v == Visible())
    return;
  if (v) {
    // The program shows a window for the user to work in it: one that left the screen minimised,
    // or took the minimised state while hidden (a late click on its own minimise button), comes
    // back restored. Shown minimised it would take the activation where nobody sees it (the
    // monitor hides the main window when it becomes the active one).
    if (windowState_ == wsMinimized)
      windowState_ = wsNormal;
    PlaceForShowing();
    PlaceInWorkArea();
    SetVisibleFlag(true);
    DoShow();
    if (!Visible())
      return;  // OnShow hid it again
    ApplyVisible();
    // The keyboard starts in the control the form names (a box's name field), as a window
    // system gives a shown dialog's focus to its first control.
    if (activeControl_ && activeControl_->CanFocus() && activeControl_->Widget())
      activeControl_->Widget()->setFocus(Qt::ActiveWindowFocusReason);
    // A window shown while a modal one is up is not the active one: the modal window keeps that.
    if (!BlockedByModal(this))
      Activate();
  } else {
    g_hiding.push_back(this);
    auto hidden = OnScopeExit(
        [this] { g_hiding.erase(std::find(g_hiding.begin(), g_hiding.end(), this)); });
    DoHide();
    SetVisibleFlag(false);
    if (modalLoop_)
      static_cast<QEventLoop*>(modalLoop_)->quit();
    ApplyVisible();
    if (Screen->ActiveForm() == this) {
      Deactivate();
      TCustomForm* next = g_boxReturnsTo && g_boxReturnsTo->Visible() && !IsHiding(g_boxReturnsTo)
                              ? g_boxReturnsTo
                              : LastShownFormBut(this);
      Screen->SetActiveForm(nullptr);
      if (next)
        next->Activate();
    }
  }
}

void TCustomForm::ApplyVisible()
{
  QWidget* w = Widget();
  // A window shown while a modal one is up (by a timer, a notice of the player, the modal window's
  // own work) comes under the modal windows and takes no input until they have gone, as those the
  // modal window found shown; the window manager would put a newly mapped window on top.
  const bool blocked = Visible() && BlockedByModal(this);
  if (blocked)
    BlockSinceShown(w);
  if (Visible()) {
    ApplyGeometry();
    switch (windowState_) {
    case wsMinimized: w->showMinimized(); break;
    case wsMaximized:
      StartNotMinimised(w);
      w->showMaximized();
      break;
    default:
      // A window the window manager left minimised while the form was restored shows restored.
      w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
      StartNotMinimised(w);
      w->show();
      break;
    }
    if (blocked) {
      RaiseModalWindows();
    } else if (CanRaiseWindows()) {
      w->raise();
      w->activateWindow();
    }
  } else {
    w->hide();
    UnblockSinceShown(w);
  }
}

void TCustomForm::DoShow()
{
  if (OnShow)
    OnShow(this);
}

void TCustomForm::DoHide()
{
  if (OnHide)
    OnHide(this);
}

bool TCustomForm::Active() const { return Screen->ActiveForm() == this; }

void TCustomForm::Activate()
{
  if (Screen->ActiveForm() == this || !Visible() || IsHiding(this))
    return;
  if (TCustomForm* old = Screen->ActiveForm())
    old->Deactivate();
  Screen->SetActiveForm(this);
  if (OnActivate)
    OnActivate(this);
}

void TCustomForm::Deactivate()
{
  if (Screen->ActiveForm() != this)
    return;
  if (OnDeactivate)
    OnDeactivate(this);
}

void TCustomForm::SetActiveControl(TWinControl* c) { activeControl_ = c; }

void TCustomForm::BringToFront()
{
  if (!Visible())
    return;
  // While a modal window is up, the window comes as far as right under the modal windows.
  if (BlockedByModal(this)) {
    if (CanRaiseWindows())
      Widget()->raise();
    RaiseModalWindows();
    return;
  }
  if (CanRaiseWindows()) {
    Widget()->raise();
    Widget()->activateWindow();
  }
  Activate();
}

bool TCustomForm::DoMouseWheel(TShiftState Shift, int Delta, const TPoint& MousePos)
{
  bool handled = false;
  const TMouseWheelUpDownEvent& event = Delta < 0 ? OnMouseWheelDown : OnMouseWheelUp;
  if (Delta != 0 && event)
    event(this, Shift, MousePos, handled);
  return handled;
}

namespace {

// A move of a window by its body, asked for on a left press and handed to the window manager only
// once the pointer has gone the drag distance with the button held. Handed over at the press, a
// quick click's release is often gone before the window manager takes the pointer: it then waits
// for a release that never comes and the window follows the pointer until the next click.
class PendingSystemMove : public QObject {
public:
  static PendingSystemMove& Get()
  {
    static PendingSystemMove* move = new PendingSystemMove;
    return *move;
  }
  void Arm(QWidget* window)
  {
    window_ = window;
    start_ = QCursor::pos();
    if (!armed_) {
      qApp->installEventFilter(this);
      armed_ = true;
    }
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!(e->buttons() & Qt::LeftButton)) {
        Disarm();
        break;
      }
      if ((e->globalPosition().toPoint() - start_).manhattanLength() < QApplication::startDragDistance())
        break;
      QPointer<QWidget> window = window_;
      Disarm();
      // The events read so far say the button is held; the server may know it is up already.
      if (window && window->isVisible() && window->windowHandle() && LeftButtonHeldNow() != 0)
        window->windowHandle()->startSystemMove();
      break;
    }
    case QEvent::MouseButtonRelease:
      Disarm();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // The left press that asked for the move may still be on its way to other receivers.
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        Disarm();
      break;
    case QEvent::Hide:
      if (watched == window_)
        Disarm();
      break;
    default:
      break;
    }
    return false;
  }

private:
  void Disarm()
  {
    window_ = nullptr;
    if (armed_) {
      qApp->removeEventFilter(this);
      armed_ = false;
    }
  }
  QPointer<QWidget> window_;
  QPoint start_;
  bool armed_ = false;
};

}  // namespace

void TCustomForm::StartSystemMove()
{
  if (Visible() && Widget()->windowHandle() && qApp)
    PendingSystemMove::Get().Arm(Widget());
}

bool TCustomForm::StartSystemResize(int side)
{
  Qt::Edges edges;
  switch (side) {
  case WMSZ_LEFT: edges = Qt::LeftEdge; break;
  case WMSZ_RIGHT: edges = Qt::RightEdge; break;
  case WMSZ_TOP: edges = Qt::TopEdge; break;
  case WMSZ_TOPLEFT: edges = Qt::TopEdge | Qt::LeftEdge; break;
  case WMSZ_TOPRIGHT: edges = Qt::TopEdge | Qt::RightEdge; break;
  case WMSZ_BOTTOM: edges = Qt::BottomEdge; break;
  case WMSZ_BOTTOMLEFT: edges = Qt::BottomEdge | Qt::LeftEdge; break;
  case WMSZ_BOTTOMRIGHT: edges = Qt::BottomEdge | Qt::RightEdge; break;
  default: return false;
  }
  return Visible() && Widget()->windowHandle() && Widget()->windowHandle()->startSystemResize(edges);
}

void TCustomForm::SetFocus()
{
  BringToFront();
}

void TCustomForm::DefocusControl(TWinControl* Control)
{
  QWidget* control = Control ? Control->Widget() : nullptr;
  QWidget* focus = QApplication::focusWidget();
  if (!control || !focus || (focus != control && !control->isAncestorOf(focus)))
    return;
  if (activeControl_ == Control)
    activeControl_ = nullptr;
  Widget()->setFocus(Qt::OtherFocusReason);
}

void TCustomForm::SetModalResult(TModalResult r)
{
  modalResult_ = r;
  if (r != mrNone && modalLoop_) {
    if (std::find(g_closing.begin(), g_closing.end(), this) == g_closing.end()) {
      g_closing.push_back(this);
      HoldPostedMessages();
    }
    static_cast<QEventLoop*>(modalLoop_)->quit();
  }
}

bool TCustomForm::CloseQuery()
{
  bool canClose = true;
  if (OnCloseQuery)
    OnCloseQuery(this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
  if (OnClose)
    OnClose(this, action);
}

void TCustomForm::Close()
{
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery())
    return;
  TCloseAction action = caHide;
  DoClose(action);
  switch (action) {
  case caNone:
    break;
  case caHide:
    if (MainForm() == this)
      Application->Terminate();
    Hide();
    break;
  case caMinimize:
    SetWindowState(wsMinimized);
    break;
  case caFree:
    if (MainForm() == this)
      Application->Terminate();
    Hide();
    Release();
    break;
  }
}

void TCustomForm::HostCloseRequest() { Close(); }

void TCustomForm::Release() { PostMessage(this, CM_RELEASE); }

LRESULT TCustomForm::WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam)
{
  switch (Msg) {
  case WM_CLOSE:
    Close();
    return 0;
  case CM_RELEASE:
    Free();
    return 0;
  default:
    return TCustomControl::WindowProc(Msg, wParam, lParam);
  }
}

void TCustomForm::CloseModal()
{
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
  case caNone:
    modalResult_ = mrNone;
    break;
  case caFree:
    Release();
    break;
  default:
    break;
  }
}

TCustomForm* ModalParentOf(const TCustomForm& form)
{
  for (const auto& e : g_modalParents)
    if (e.first == &form)
      return e.second;
  return nullptr;
}

int TCustomForm::ShowModal()
{
  if (Visible() || !Enabled() || modal_)
    throw EInvalidOperation("表示中のウィンドウはモーダルにできません");
  modal_ = true;
  modalResult_ = mrNone;
  TCustomForm* previous = Screen->ActiveForm();
  // A box that a hiding window's last work asks belongs to the window that stays.
  if (previous && IsHiding(previous))
    previous = LastShownFormBut(this);
  // The box belongs to the window the user was working in: the window system keeps it above that
  // one (never behind it, whatever is clicked) and centres a dialog over it.
  TCustomForm* parent = previous;
  // Where that window is not known or has left the screen on the way (the main window hidden
  // under a board the launcher opens), the box belongs to the innermost box up, the only window
  // that takes input: the window system keeps it above that one. With none up, it belongs to the
  // main window.
  if (!parent || parent == this || !parent->Visible())
    parent = InnermostModalForm();
  if (!parent || parent == this)
    parent = MainForm();
  if (parent == this || (parent && (!parent->Visible() || IsHiding(parent))))
    parent = nullptr;
  g_modalParents.emplace_back(this, parent);
  g_stackingCorrections = 0;
  if (CanRaiseWindows())
    OnStackingChanged([] { QTimer::singleShot(0, qApp, [] { KeepModalWindowsOnTop(); }); });
  // Whoever opened it, the box comes above every window of the program, a window kept on top
  // included: a box behind the launcher would take the keyboard unseen.
  const TCustomForm* onTop = ShownOnTopBut(this);
  FollowOpenerOnTop(onTop ? onTop : parent);
  QWidget* const own = Widget();
  QWidget* const hostParent = parent ? parent->Widget()->window() : nullptr;
  if (hostParent) {
    own->winId();
    parent->Widget()->winId();
    if (own->windowHandle() && hostParent->windowHandle())
      own->windowHandle()->setTransientParent(hostParent->windowHandle());
  }
  // A window shown under an earlier modal one and hidden since takes its own input as a box.
  UnblockSinceShown(own);
  // The other windows of the program take no input while this one is up.
  std::vector<QWidget*> disabled;
  auto restore = OnScopeExit([&] {
    for (QWidget* w : disabled)
      w->setEnabled(true);
    if (hostParent && own->windowHandle())
      own->windowHandle()->setTransientParent(nullptr);
    StopHolding(this);
    modal_ = false;
    modalLoop_ = nullptr;
    g_modalParents.erase(std::find_if(g_modalParents.begin(), g_modalParents.end(),
                                      [this](const auto& e) { return e.first == this; }));
    g_stackingCorrections = 0;
    if (Visible()) {
      TCustomForm* const outer = g_boxReturnsTo;
      g_boxReturnsTo = previous != this && !(previous && BlockedByModal(previous)) ? previous : nullptr;
      auto done = OnScopeExit([outer] { g_boxReturnsTo = outer; });
      Hide();
    }
    // The windows shown meanwhile take input again once no modal window is left.
    if (g_modalParents.empty()) {
      std::vector<QPointer<QWidget>> blocked;
      blocked.swap(g_blockedSinceShown);
      for (const QPointer<QWidget>& w : blocked)
        if (w)
          w->setEnabled(true);
    }
    FollowOpenerOnTop(nullptr);
    // The keyboard goes back to the window the user worked in, or, when that one has left or is
    // leaving meanwhile, to a window that stays shown.
    if (previous && (previous == this || !previous->Visible() || IsHiding(previous)))
      previous = LastShownFormBut(this);
    if (previous && BlockedByModal(previous)) {
      // A modal window opened before this one is still up: it, not the window under it, comes
      // back in front with the keyboard.
      RaiseModalWindows();
    } else if (previous) {
      if (Screen->ActiveForm() != previous)
        previous->Activate();
      // The window the user worked in comes back on top with the keyboard, whatever window the
      // window system would fall back to.
      if (CanRaiseWindows()) {
        QWidget* back = previous->Widget();
        back->raise();
        back->activateWindow();
        // A window the box's closing showed (the main window a search shows again) is mapped
        // after this and may take the focus then, sooner or later as the window system is busy:
        // the opener asks again, unless another box has opened meanwhile. Only a window of the
        // program is asked back from: when another program has the focus (no window of ours
        // has it), the user went there, and it is left alone.
        QPointer<QWidget> later(back);
        const size_t depth = g_modalParents.size();
        for (int ms : {200, 600}) {
          QTimer::singleShot(ms, back, [later, depth] {
            if (later && later->isVisible() && !later->isActiveWindow() &&
                QGuiApplication::focusWindow() && g_modalParents.size() <= depth) {
              later->raise();
              later->activateWindow();
            }
          });
        }
      }
    }
  });
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f != this && f->Visible() && f->Widget()->isEnabled()) {
      f->Widget()->setEnabled(false);
      disabled.push_back(f->Widget());
    }
  }
  Show();
  if (ModalHookInstalled()) {
    // The hook answers for the user; a form whose close is refused asks it again, a bounded
    // number of times, so that a test that cannot close it ends instead of hanging.
    for (int round = 0; round < 100; ++round) {
      const int answer = RunModalHook(*this);
      if (answer != mrNone)
        modalResult_ = answer;
      if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
      CloseModal();
      if (modalResult_ != mrNone)
        break;
    }
    if (modalResult_ == mrNone)
      modalResult_ = mrCancel;
  } else {
    // A window the program showed a moment before (the main window at start) can be given the
    // focus by the window manager after this box: the box asks for it again once mapped, or its
    // edits would not take the keys the user types.
    if (CanRaiseWindows())
      QTimer::singleShot(200, own, [own] {
        if (own->isVisible() && !own->isActiveWindow()) {
          own->raise();
          own->activateWindow();
        }
      });
    QEventLoop loop;
    modalLoop_ = &loop;
    while (true) {
      if (modalResult_ == mrNone && Visible())
        loop.exec();
      StopHolding(this);
      if (modalResult_ == mrNone && !Visible())
        modalResult_ = mrCancel;
      if (modalResult_ != mrNone) {
        CloseModal();
        if (modalResult_ != mrNone)
          break;
      }
    }
  }
  return modalResult_;
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift)
{
  const TShortCut sc = ShortCut(key, shift);
  if (!sc)
    return false;
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* menu = dynamic_cast<TMainMenu*>(Components(i)))
      if (menu->IsShortCut(sc))
        return true;
  }
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* list = dynamic_cast<TActionList*>(Components(i)))
      if (list->IsShortCut(sc))
        return true;
  }
  return false;
}

bool TCustomForm::DialogKey(TWinControl* from, WORD key, TShiftState shift)
{
  if (!shift.Empty() || (key != VK_RETURN && key != VK_ESCAPE))
    return false;
  // Enter on a button presses that button.
  if (key == VK_RETURN) {
    if (auto* b = dynamic_cast<TButton*>(from)) {
      if (b->Enabled()) {
        b->Click();
        return true;
      }
    }
  }
  std::vector<TWinControl*> stack{this};
  while (!stack.empty()) {
    TWinControl* w = stack.back();
    stack.pop_back();
    for (int i = 0; i < w->ControlCount(); ++i) {
      TControl* c = w->Controls(i);
      if (auto* b = dynamic_cast<TButton*>(c)) {
        const bool wanted = key == VK_RETURN ? b->Default() : b->Cancel();
        if (wanted && b->CanFocus()) {
          b->Click();
          return true;
        }
      }
      if (auto* child = dynamic_cast<TWinControl*>(c))
        stack.push_back(child);
    }
  }
  return false;
}

namespace {

// The access key a caption marks with "&" (upper case), or 0: "&&" is an ampersand shown.
char AccessKeyOf(const AnsiString& caption)
{
  for (std::size_t i = 0; i < caption.size(); i += CharLengthAt(caption, i)) {
    if (caption[i] != '&' || i + 1 >= caption.size())
      continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const char c = caption[i + 1];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return 0;
}

}  // namespace

TButton* TCustomForm::AccessKeyButton(const TWinControl* from, char key) const
{
  if (static_cast<unsigned char>(key) <= ' ' || static_cast<unsigned char>(key) >= 0x7F)
    return nullptr;
  if (from && from->TakesChars())
    return nullptr;
  const char wanted = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  // The controls in their order, a container's before the next of its siblings.
  std::vector<const TWinControl*> stack{this};
  while (!stack.empty()) {
    const TWinControl* w = stack.back();
    stack.pop_back();
    for (int i = w->ControlCount() - 1; i >= 0; --i) {
      TControl* c = w->Controls(i);
      if (auto* child = dynamic_cast<TWinControl*>(c))
        stack.push_back(child);
    }
    auto* b = dynamic_cast<TButton*>(const_cast<TWinControl*>(w));
    if (b && b->CanFocus() && AccessKeyOf(b->Caption()) == wanted)
      return b;
  }
  return nullptr;
}

bool TCustomForm::DialogChar(TWinControl* from, char key)
{
  TButton* b = AccessKeyButton(from, key);
  if (!b)
    return false;
  b->Click();
  return true;
}

// ---- TScreen ----

namespace {

QScreen* PrimaryScreen()
{
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

TRect ToTRect(const QRect& r) { return TRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

}  // namespace

int TScreen::Width() const { return DesktopRect().Width(); }
int TScreen::Height() const { return DesktopRect().Height(); }

TRect TScreen::DesktopRect() const
{
  if (QScreen* s = PrimaryScreen())
    return ToTRect(s->geometry());
  return TRect(0, 0, 1024, 768);
}

TRect TScreen::WorkAreaRect() const
{
  if (QScreen* s = PrimaryScreen())
    return ToTRect(s->availableGeometry());
  return DesktopRect();
}

int TScreen::MonitorCount() const
{
  if (!PrimaryScreen())
    return 1;
  return static_cast<int>(QGuiApplication::screens().size());
}

TRect TScreen::MonitorRect(int index) const
{
  if (!PrimaryScreen())
    return DesktopRect();
  const auto screens = QGuiApplication::screens();
  if (index < 0 || index >= screens.size())
    return DesktopRect();
  return ToTRect(screens[index]->geometry());
}

void TScreen::SetCursor(TCursor c)
{
  if (c == cursor_)
    return;
  const bool had = cursor_ != crDefault;
  cursor_ = c;
  if (!PrimaryScreen())
    return;
  if (had)
    QGuiApplication::restoreOverrideCursor();
  if (c != crDefault)
    QGuiApplication::setOverrideCursor(CursorFor(c));
}

bool TScreen::ModalFormShown() const
{
  for (const TCustomForm* f : forms_)
    if (f->Modal() && f->Visible())
      return true;
  return false;
}

void TScreen::RemoveForm(TCustomForm* f)
{
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (activeForm_ == f)
    activeForm_ = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* f)
{
  if (f == activeForm_)
    return;
  activeForm_ = f;
  if (OnActiveFormChange)
    OnActiveFormChange(this);
}

namespace {
TMouse g_mouse;
}

TMouse* Mouse = &g_mouse;

TPoint TMouse::CursorPos() const
{
  const QPoint p = QCursor::pos();
  return TPoint(p.x(), p.y());
}

void TMouse::SetCursorPos(const TPoint& p) { QCursor::setPos(p.x, p.y); }

void TCustomForm::SetTranslucentBackground(bool v)
{
  Widget()->setAttribute(Qt::WA_TranslucentBackground, v);
  Widget()->setAttribute(Qt::WA_NoSystemBackground, v);
}

void RunApplication()
{
  if (TCustomForm* main = MainForm())
    main->ShowForm();
  // Each round waits for a host event or the next due timer, then runs what is due.
  while (!Application->Terminated()) {
    try {
      WaitForEvents(1000);
      Application->ProcessMessages();
    } catch (...) {
      Application->HandleException(nullptr);
    }
  }
}
