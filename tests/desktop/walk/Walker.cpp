#include "Walker.h"

#include "WalkerParts.h"

#include "../RealDesktop.h"

#include "DemoDisc.h"
#include "app/AppWindowFactory.h"
#include "foundation/controls/NewEdit.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/shell/SplashWin.h"
#include "monitor/dlgMonitorU.h"
#include "monitor/exercises/CheckScores.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Cp932.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormWalks.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalParent.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/transfer/trainer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <QWidgetAction>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace walk {

// ---- the program's lives ----

Program::Program() : original_(Application) {}

Program::~Program()
{
  EndLife();
  Application = original_;
}

void Program::StartLife()
{
  apps_.push_back(std::make_unique<TApplication>());
  Application = apps_.back().get();
  Application->SetTitle("プレーヤー･オルバ");
  Application->OnException = [this](TObject*, const std::exception& e) {
    std::lock_guard<std::mutex> lock(mutex_);
    exceptions_.push_back(ToUtf8(e.what()));
  };
  // The program's start shows its splash first; it goes by itself once another window of the
  // program takes the front.
  SplashWindow = NewForm<TSplashWindow>(nullptr);
  SplashWindow->ShowForm();
  SplashWindow->Update();
  factories_.push_back(std::make_unique<TAppWindowFactory>());
  ++lives_;
  CreateProgramWindows(*factories_.back());
  Form1->ShowForm();
}

void Program::EndLife()
{
  FreeProgramWindows();
  // A splash still up (it goes when it loses the front) goes with the process.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (SplashWindow && Screen->Forms(i) == SplashWindow) {
      SplashWindow->Free();
      break;
    }
  SplashWindow = nullptr;
  SetMainForm(nullptr);
  Application->ProcessMessages();
  // A process that ends takes every window with it.
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (Screen->Forms(i)->Visible())
      Screen->Forms(i)->Hide();
}

bool Program::RestartIfEnded()
{
  if (!Application->Terminated())
    return false;
  EndLife();
  StartLife();
  return true;
}

std::vector<std::string> Program::TakeExceptions()
{
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> taken;
  taken.swap(exceptions_);
  return taken;
}

namespace {

// The turns of the walk's own loop the program's thread has finished: every handler begun in a
// turn is over at its end.
std::atomic<long long> g_turnsDone{0};
long long TurnsDone() { return g_turnsDone.load(); }
// How long the user waits for the step's turn to end before looking anyway.
constexpr int kTurnEndsMs = 5000;
// The window manager places a window the program moved well within this, busy or not.
constexpr int kPlacedMs = 8000;

// ---- the lines ----

constexpr const char* kSep = " | ";

std::vector<std::string> Split(const std::string& line)
{
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t at = line.find(kSep, start);
    parts.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos)
      break;
    start = at + 3;
  }
  return parts;
}

std::string Line(const std::vector<std::string>& parts)
{
  std::string line;
  for (size_t i = 0; i < parts.size(); ++i)
    line += (i ? kSep : "") + parts[i];
  return line;
}

// A command: the line without the row, text or size it chose.
std::string CommandOf(const std::string& line)
{
  std::vector<std::string> p = Split(line);
  if (p.size() >= 2 && (p[1] == "row" || p[1] == "dbl" || p[1] == "rrow" || p[1] == "drag" || p[1] == "type" || p[1] == "submit" ||
                        p[1] == "resize" || p[1] == "keys" || p[1] == "answer"))
    p.resize(3);
  if (p.size() >= 3 && p[0] == "popup" && p[1] == "row")
    p.resize(2);
  return Line(p);
}

// What the user types into an edit: nothing, Japanese, a long text, and what names and paths are
// made of; then texts that lead somewhere: words the demo titles hold (a search finds them) and
// folders that are there (a folder box opens on them). New texts go at the end, so that the
// lines of walks before them still name the same text.
const std::vector<std::string>& Texts()
{
  static const std::vector<std::string> texts = {
      "", u8"日本語のテキスト", std::string(200, 'x'), "=", "..", "a/b/c", "..\\..\\x", "C:\\", "*?<>|",
      "12", "-1", "0", "99999", "abc", u8"テスト 1", u8"ｶﾀｶﾅ",
      "morning", "station", "apple", u8"駅", u8"京都", "Good", "C:\\Orva", "C:\\Orva\\vcd", "1234", "newfolder",
      "stand for"};
  return texts;
}

const std::vector<std::string>& Keys()
{
  static const std::vector<std::string> keys = {
      "Escape", "Return", "F1",  "F2",    "F3",   "F4",  "F5",    "F6",    "F7",     "F8",
      "F9",     "F10",    "F11", "F12",   "Alt_L+F4", "Delete", "space", "Tab", "Up", "Down",
      "Left",   "Right",  "Prior", "Next", "Home", "End", "equal", "minus", "KP_Add", "KP_Subtract",
      // A window may answer letters of its own (a page's buttons by their initials).
      "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
      "t", "u", "v", "w", "x", "y", "z"};
  return keys;
}

// The key's name as the X server knows it; "" for a key the walk does not press.
std::string KeyName(WORD key)
{
  if (key >= 'A' && key <= 'Z')
    return std::string(1, static_cast<char>(key - 'A' + 'a'));
  if (key >= '0' && key <= '9')
    return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F12)
    return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
  case VK_RETURN: return "Return";
  case VK_ESCAPE: return "Escape";
  case VK_SPACE: return "space";
  case VK_DELETE: return "Delete";
  case VK_INSERT: return "Insert";
  case VK_BACK: return "BackSpace";
  case VK_TAB: return "Tab";
  case VK_LEFT: return "Left";
  case VK_RIGHT: return "Right";
  case VK_UP: return "Up";
  case VK_DOWN: return "Down";
  case VK_PRIOR: return "Prior";
  case VK_NEXT: return "Next";
  case VK_HOME: return "Home";
  case VK_END: return "End";
  case VK_ADD: return "KP_Add";
  case VK_SUBTRACT: return "KP_Subtract";
  case VK_OEM_PLUS: return "semicolon";
  case VK_OEM_MINUS: return "minus";
  default: return std::string();
  }
}

std::string ShortCutName(TShortCut sc)
{
  WORD key = 0;
  TShiftState shift;
  ShortCutToKey(sc, key, shift);
  std::string name = KeyName(key);
  if (name.empty())
    return name;
  if (shift.Contains(ssAlt))
    name = "Alt_L+" + name;
  if (shift.Contains(ssShift))
    name = "Shift_L+" + name;
  if (shift.Contains(ssCtrl))
    name = "Control_L+" + name;
  return name;
}

// ---- what the user sees of a form (on the program's thread) ----

std::string Segment(TControl* c)
{
  if (!c->Name().empty())
    return c->Name();
  int k = 0;
  if (TWinControl* p = c->Parent())
    for (int i = 0; i < p->ControlCount() && p->Controls(i) != c; ++i)
      k += p->Controls(i)->Name().empty() && p->Controls(i)->ClassName() == c->ClassName();
  return c->ClassName() + "#" + std::to_string(k);
}

std::string PathOf(TControl* c, TCustomForm* form)
{
  std::string path;
  for (TControl* at = c; at && at != form; at = at->Parent())
    path = Segment(at) + (path.empty() ? "" : "/") + path;
  return path;
}

TControl* FindPath(TCustomForm* form, const std::string& path)
{
  TControl* at = form;
  size_t start = 0;
  while (start <= path.size() && at) {
    const size_t slash = path.find('/', start);
    const std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    auto* w = dynamic_cast<TWinControl*>(at);
    TControl* next = nullptr;
    for (int i = 0; w && i < w->ControlCount() && !next; ++i)
      if (Segment(w->Controls(i)) == seg)
        next = w->Controls(i);
    at = next;
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  return at == form ? nullptr : at;
}

bool EnabledAll(TControl* c)
{
  for (TControl* at = c; at; at = at->Parent())
    if (!at->Enabled())
      return false;
  return c->Widget() && c->Widget()->isEnabled();
}

// Whether the user sees the widget at the point (no other window or control over it).
bool ReachableAt(QWidget* w, const QPoint& global)
{
  QWidget* at = QApplication::widgetAt(global);
  return at && (at == w || w->isAncestorOf(at));
}

QPoint CenterOf(TControl* c) { return ScreenRectOf(c).center(); }

bool Usable(TControl* c)
{
  if (!c->Showing() || !EnabledAll(c) || !c->Widget()->isVisible())
    return false;
  const QRect r = ScreenRectOf(c);
  return r.width() > 2 && r.height() > 2 && ReachableAt(c->Widget(), r.center());
}

QAbstractItemView* ItemViewOf(TControl* c)
{
  if (!dynamic_cast<TListView*>(c) && !dynamic_cast<TTreeView*>(c) && !dynamic_cast<TListBox*>(c) &&
      !dynamic_cast<TStringGrid*>(c))
    return nullptr;
  // A list view holds a view for its report and one for its icons, the one of its style shown.
  if (auto* list = dynamic_cast<TListView*>(c))
    return list->ActiveView();
  if (auto* v = qobject_cast<QAbstractItemView*>(c->Widget()))
    return v;
  return c->Widget()->findChild<QAbstractItemView*>();
}

// The rows of an item view in their order (a tree's expanded rows), at most a few hundred.
std::vector<QModelIndex> RowsOf(QAbstractItemView* view)
{
  std::vector<QModelIndex> rows;
  QAbstractItemModel* model = view->model();
  if (!model)
    return rows;
  if (auto* tree = qobject_cast<QTreeView*>(view)) {
    for (QModelIndex i = model->index(0, 0, view->rootIndex()); i.isValid() && rows.size() < 500;
         i = tree->indexBelow(i))
      rows.push_back(i);
  } else {
    for (int r = 0; r < model->rowCount(view->rootIndex()) && r < 500; ++r)
      rows.push_back(model->index(r, 0, view->rootIndex()));
  }
  return rows;
}

// The point of a row on the screen, when the user sees it.
bool RowPoint(QAbstractItemView* view, const QModelIndex& index, QPoint& point)
{
  const QRect r = view->visualRect(index).intersected(view->viewport()->rect());
  if (r.height() < 3 || r.width() < 3)
    return false;
  point = view->viewport()->mapToGlobal(QPoint(r.left() + std::min(r.width() / 2, 40), r.center().y()));
  return ReachableAt(view->viewport(), point);
}

// The edit the user types into: the control's own line or text editor, writable.
QWidget* EditOf(TControl* c)
{
  QWidget* w = c->Widget();
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return e->isReadOnly() ? nullptr : e;
  if (auto* combo = qobject_cast<QComboBox*>(w))
    return combo->isEditable() ? combo->lineEdit() : nullptr;
  if (auto* t = qobject_cast<QTextEdit*>(w))
    return t->isReadOnly() ? nullptr : t;
  if (auto* t = qobject_cast<QPlainTextEdit*>(w))
    return t->isReadOnly() ? nullptr : t;
  if (dynamic_cast<TCustomEdit*>(c)) {
    if (auto* e = w->findChild<QLineEdit*>())
      return e->isReadOnly() ? nullptr : e;
    if (auto* t = w->findChild<QTextEdit*>())
      return t->isReadOnly() ? nullptr : t;
    if (auto* t = w->findChild<QPlainTextEdit*>())
      return t->isReadOnly() ? nullptr : t;
  }
  return nullptr;
}

// The points of the selected rows the user sees in a list that can be left with none selected: a
// list view, or a list that takes several rows (a tree, a grid or a list of one choice keeps one).
std::vector<QPoint> SelectedRowPoints(TControl* c)
{
  std::vector<QPoint> points;
  QAbstractItemView* view = ItemViewOf(c);
  if (!view || !view->selectionModel() || dynamic_cast<TTreeView*>(c) || dynamic_cast<TStringGrid*>(c))
    return points;
  if (!dynamic_cast<TListView*>(c) && view->selectionMode() != QAbstractItemView::ExtendedSelection &&
      view->selectionMode() != QAbstractItemView::MultiSelection)
    return points;
  for (const QModelIndex& row : RowsOf(view)) {
    QPoint p;
    if (view->selectionModel()->isRowSelected(row.row(), row.parent()) && RowPoint(view, row, p))
      points.push_back(p);
  }
  return points;
}

// A picture drawn on a board that takes the mouse itself (the board finds what lies under the
// pointer, as a poster finds its pictures): not enabled as a control of its own, yet the user
// sees it and clicks it where it lies.
bool DrawnOnBoard(TControl* c)
{
  TWinControl* board = c->Parent();
  if (!board || c->Enabled() || !dynamic_cast<TImage*>(c) || !(board->OnMouseDown || board->OnMouseUp))
    return false;
  if (!c->Showing() || !EnabledAll(board) || !c->Widget() || !c->Widget()->isVisible())
    return false;
  const QRect r = ScreenRectOf(c);
  return r.width() > 2 && r.height() > 2 && ReachableAt(board->Widget(), r.center());
}

bool Clickable(TControl* c)
{
  return dynamic_cast<TButtonControl*>(c) || dynamic_cast<TSpeedButton*>(c) || dynamic_cast<TToolButton*>(c) ||
         dynamic_cast<TComboBox*>(c) || dynamic_cast<TTrackBar*>(c) || c->OnClick || c->OnDblClick ||
         c->OnMouseDown;
}

// What the user can do to the control itself, not to the controls it holds.
void OwnChoices(TCustomForm* form, TControl* c, const std::string& cls, std::vector<std::string>& out)
{
  if (!c->Showing())
    return;
  if (c != form && Usable(c)) {
    const std::string path = PathOf(c, form);
    if (auto* pages = dynamic_cast<TPageControl*>(c)) {
      for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->TabRect(i).Width() > 0)
          out.push_back(Line({cls, "tab", path, std::to_string(i)}));
    } else if (QAbstractItemView* view = ItemViewOf(c)) {
      const std::vector<QModelIndex> rows = RowsOf(view);
      std::vector<int> seen;
      for (size_t i = 0; i < rows.size(); ++i) {
        QPoint p;
        if (RowPoint(view, rows[i], p))
          seen.push_back(static_cast<int>(i));
      }
      // A row's own pop-up (a tree node's, a list item's) opens on that row.
      const bool rowMenu = c->PopupMenu() || c->OnMouseDown || c->OnMouseUp;
      for (const int i : seen) {
        out.push_back(Line({cls, "row", path, std::to_string(i)}));
        out.push_back(Line({cls, "dbl", path, std::to_string(i)}));
        if (rowMenu)
          out.push_back(Line({cls, "rrow", path, std::to_string(i)}));
      }
      // A list that may be left with no row selected (a list view, a list of several choices):
      // its selection cleared by the user, so that the commands that take the selected rows meet
      // none.
      if (!SelectedRowPoints(c).empty())
        out.push_back(Line({cls, "unsel", path}));
      if (seen.size() >= 2)
        for (size_t k = 0; k + 1 < seen.size(); ++k)
          out.push_back(Line({cls, "drag", path, std::to_string(seen[k]), std::to_string(seen[k + 1])}));
      if (rows.empty() || seen.size() < rows.size())
        out.push_back(Line({cls, "click", path}));
    } else if (EditOf(c)) {
      // A text typed, and a text typed and given with Enter, as a user starts a search.
      for (size_t t = 0; t < Texts().size(); ++t) {
        out.push_back(Line({cls, "type", path, std::to_string(t)}));
        out.push_back(Line({cls, "submit", path, std::to_string(t)}));
      }
      // Key sequences that edit the text, read back after the step; in an exercise, answers.
      for (size_t k = 0; k < KeySequences().size(); ++k)
        out.push_back(Line({cls, "keys", path, std::to_string(k)}));
      if (dlgMonitor && c == dlgMonitor->AnswerEdit && AnswerTyped())
        for (int k = 0; k < kAnswerKinds; ++k)
          out.push_back(Line({cls, "answer", path, std::to_string(k)}));
    }
    if (Clickable(c) && !dynamic_cast<TPageControl*>(c))
      out.push_back(Line({cls, "click", path}));
    // A drop-down button's arrow drops its menu, which the button's face does not.
    if (auto* tool = dynamic_cast<TToolButton*>(c); tool && tool->Style() == tbsDropDown && tool->DropdownMenu())
      out.push_back(Line({cls, "drop", path}));
    // A control may open its menu itself on the right button, without a pop-up menu of its own;
    // the exercise's answer box shows the edit's own menu (select all, cut, delete).
    if (c->PopupMenu() || c->OnMouseDown || c->OnMouseUp || (dlgMonitor && c == dlgMonitor->AnswerEdit))
      out.push_back(Line({cls, "rclick", path}));
  }
  if (c != form && DrawnOnBoard(c)) {
    const std::string path = PathOf(c, form);
    out.push_back(Line({cls, "click", path}));
    out.push_back(Line({cls, "rclick", path}));
  }
}

// The controls held by the frame that lie under the point, the innermost first: the mouse gives
// its button to the innermost, which hands on what it does not take.
std::vector<TControl*> HeldUnder(TWinControl* frame, const QPoint& global)
{
  std::vector<TControl*> chain;
  QWidget* at = QApplication::widgetAt(global);
  for (TWinControl* w = frame; w && at;) {
    TControl* next = nullptr;
    for (int i = 0; i < w->ControlCount() && !next; ++i) {
      TControl* child = w->Controls(i);
      if (child->Showing() && child->Widget() && (child->Widget() == at || child->Widget()->isAncestorOf(at)))
        next = child;
    }
    if (!next)
      break;
    chain.insert(chain.begin(), next);
    w = dynamic_cast<TWinControl*>(next);
  }
  return chain;
}

void ControlChoices(TCustomForm* form, TControl* c, const std::string& cls, std::vector<std::string>& out)
{
  if (!c->Showing())
    return;
  std::vector<std::string> own;
  OwnChoices(form, c, cls, own);
  auto* w = dynamic_cast<TWinControl*>(c);
  // A frame is clicked at its centre, where one of its own controls may lie (a bar's button): that
  // click is the button's, offered already, and would count twice as often as the button's own.
  if (w && c != form && w->ControlCount() > 0 && !own.empty()) {
    std::set<std::string> taken;  // the kinds of click a control under the centre takes itself
    for (TControl* under : HeldUnder(w, CenterOf(c))) {
      std::vector<std::string> its;
      OwnChoices(form, under, cls, its);
      for (const std::string& line : its) {
        const std::vector<std::string> p = Split(line);
        if (p.size() >= 3 && (p[1] == "click" || p[1] == "rclick"))
          taken.insert(p[1]);
      }
    }
    own.erase(std::remove_if(own.begin(), own.end(),
                             [&](const std::string& line) {
                               const std::vector<std::string> p = Split(line);
                               return p.size() >= 3 && taken.count(p[1]) > 0;
                             }),
              own.end());
  }
  out.insert(out.end(), own.begin(), own.end());
  if (w)
    for (int i = 0; i < w->ControlCount(); ++i)
      ControlChoices(form, w->Controls(i), cls, out);
}

// The form whose window the window manager says is active, else the program's own idea.
TCustomForm* FormInFront(unsigned long active)
{
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* f = Screen->Forms(i);
    if (f->Visible() && active && WindowOf(f) == active)
      return f;
  }
  return nullptr;
}

struct View {
  std::string cls;
  std::vector<std::string> choices;
  // The window in front has a least size of its own and the user can drag its frame.
  bool leastSize = false;
  // One of its lists has a row chosen that the user sees.
  bool rowChosen = false;
  // The word-order page's answer, when the window is the monitor on that page.
  WordOrderAnswer wordOrder = WordOrderAnswer::None;
};

// Whether a list the user sees among the control and those it holds has a row chosen.
bool AnyRowChosen(TControl* c)
{
  if (!c->Showing())
    return false;
  if (QAbstractItemView* view = ItemViewOf(c); view && Usable(c) && view->selectionModel())
    for (const QModelIndex& row : view->selectionModel()->selectedIndexes()) {
      QPoint p;
      if (RowPoint(view, row, p))
        return true;
    }
  if (auto* w = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < w->ControlCount(); ++i)
      if (AnyRowChosen(w->Controls(i)))
        return true;
  return false;
}

// How the walk names the entry at Index of a menu: by its text, or by its place, "#N", where there
// is no text to read: an entry the program draws itself (a pen's width, a colour) or one whose
// caption is only spaces is still one a user clicks. An entry no one can click (hidden, disabled,
// a line, not laid out, a row of columns, which are menus of their own) has no name.
std::string EntryName(QMenu* menu, int index)
{
  const QList<QAction*> actions = menu->actions();
  if (index < 0 || index >= actions.size())
    return "";
  QAction* a = actions[index];
  if (!a->isVisible() || !a->isEnabled() || a->isSeparator() || menu->actionGeometry(a).isEmpty())
    return "";
  if (auto* shown = qobject_cast<QWidgetAction*>(a)) {
    QWidget* w = shown->defaultWidget();
    if (!w || !w->findChildren<QMenu*>().isEmpty())
      return "";
    return "#" + std::to_string(index);
  }
  if (a->text().trimmed().isEmpty())
    return "#" + std::to_string(index);
  return a->text().toStdString();
}

View Choices(unsigned long active)
{
  View v;
  if (QWidget* popup = QApplication::activePopupWidget()) {
    v.cls = "popup";
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
      for (int i = 0; i < menu->actions().size(); ++i)
        if (const std::string name = EntryName(menu, i); !name.empty())
          v.choices.push_back(Line({"popup", "menu", name}));
    } else if (auto* view = popup->findChild<QAbstractItemView*>()) {
      const std::vector<QModelIndex> rows = RowsOf(view);
      for (size_t i = 0; i < rows.size(); ++i) {
        QPoint p;
        if (RowPoint(view, rows[i], p))
          v.choices.push_back(Line({"popup", "row", std::to_string(i)}));
      }
    }
    v.choices.push_back(Line({"popup", "key", "Escape"}));
    return v;
  }
  TCustomForm* form = FormInFront(active);
  if (!form)
    return v;
  v.cls = form->ClassName();
  ControlChoices(form, form, v.cls, v.choices);
  v.rowChosen = AnyRowChosen(form);
  for (const std::string& k : Keys())
    v.choices.push_back(Line({v.cls, "key", k}));
  std::set<std::string> shortcuts;
  WalkActionsAndMenuItems(
      form,
      [&](TAction* a) {
        if (a->ShortCut() && a->Enabled() && a->Visible())
          shortcuts.insert(ShortCutName(a->ShortCut()));
      },
      [&](TMenuItem* m) {
        if (m->ShortCut() && m->Enabled() && m->Visible())
          shortcuts.insert(ShortCutName(m->ShortCut()));
      });
  for (const std::string& k : shortcuts)
    if (!k.empty())
      v.choices.push_back(Line({v.cls, "key", k}));
  // The exercise page's check key, which its check button names ("評価（Shift+Enter）") and no action
  // carries: a learner presses it also before answering, the answer's box still empty or its word
  // blanks not filled.
  if (dlgMonitor && form == dlgMonitor && Form1 && IsExerciseUsingMode(Form1->UsingMode) &&
      dlgMonitor->pcTopMonitor && dlgMonitor->pcTopMonitor->ActivePage() == dlgMonitor->tsDictate)
    v.choices.push_back(Line({v.cls, "key", "Shift_L+Return"}));
  // The word-order pages build the answer from word buttons into blanks; the box's own menu can
  // empty it.
  if (dlgMonitor && form == dlgMonitor && Form1 && IsExerciseUsingMode(Form1->UsingMode) &&
      dlgMonitor->pcTopMonitor && dlgMonitor->pcTopMonitor->ActivePage() == dlgMonitor->tsDictate &&
      InModes(dlgMonitor->MonitorMode, {{6, 6}, {38, 40}, {51, 51}}) && dlgMonitor->AnswerEdit) {
    const AnsiString answer = dlgMonitor->AnswerEdit->Text();
    if (answer.find_first_not_of(" \r\n\t") == AnsiString::npos)  // blanks are ASCII
      v.wordOrder = WordOrderAnswer::Empty;
    else if (!dlgMonitor->WordBlocks || dlgMonitor->WordBlocks->Count() == 0)
      v.wordOrder = WordOrderAnswer::NothingPlaced;
    else
      v.wordOrder = WordOrderAnswer::Placed;
  }
  const bool sizeable = form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin;
  v.leastSize = sizeable && (form->MinWidth() > 0 || form->MinHeight() > 0);
  if (!form->Modal() && form->BorderIcons().Contains(biMinimize)) {
    v.choices.push_back(Line({v.cls, "minimise"}));
    // The last asks for less than any window takes: the window manager gives it its least size.
    for (const char* size : {"400 | 300", "800 | 600", "200 | 150", "1100 | 900", "1 | 1"})
      v.choices.push_back(Line({v.cls, "resize", size}));
  } else if (v.leastSize) {
    // A modal window's frame is dragged as any other's: down to the least size it has.
    v.choices.push_back(Line({v.cls, "resize", "1 | 1"}));
  }
  return v;
}

// The control that holds the widget (the innermost one), among a control and its children: the
// widget may be a part the platform made for the control (a combo's line, a list's viewport).
TControl* ControlHolding(TControl* c, QWidget* w)
{
  if (auto* wc = dynamic_cast<TWinControl*>(c))
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (TControl* inner = ControlHolding(wc->Controls(i), w))
        return inner;
  QWidget* own = c->Widget();
  return own && (own == w || own->isAncestorOf(w)) ? c : nullptr;
}

}  // namespace

TControl* PathControl(const std::string& form, const std::string& path)
{
  TCustomForm* f = ShownForm(form);
  return f ? FindPath(f, path) : nullptr;
}

TButton* ButtonOfLetter(TCustomForm* form, const std::string& key)
{
  if (!form || key.size() != 1)
    return nullptr;
  // The control with the keyboard, when it is in the window; else the window has the keys.
  QWidget* focus = QApplication::focusWidget();
  TControl* holding = focus ? ControlHolding(form, focus) : nullptr;
  auto* from = dynamic_cast<TWinControl*>(holding);
  return form->AccessKeyButton(from ? from : form, key[0]);
}

std::string KeyboardPath(const std::string& windowClass)
{
  QWidget* focus = QApplication::focusWidget();
  // Between the window system's activation and the program's (a window brought back from behind
  // the others, as the poster board's camera leaves it), no widget has the focus yet; the window
  // that is activated gives it back to the control it had, when that one still shows.
  for (int i = Screen->FormCount() - 1; i >= 0 && !focus && !windowClass.empty(); --i) {
    TCustomForm* form = Screen->Forms(i);
    if (!form->Visible() || form->ClassName() != windowClass || !form->Widget())
      continue;
    // A control gone from view is no user's: a key it takes is the program's fault, not excused.
    QWidget* kept = form->Widget()->window()->focusWidget();
    if (kept && kept->isVisible() && kept->isEnabled())
      focus = kept;
    break;
  }
  if (!focus)
    return std::string();
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (!form->Visible())
      continue;
    TControl* c = ControlHolding(form, focus);
    if (!c)
      continue;
    // Named as a step names it, so that the promises can match the two; the window itself by its
    // name.
    return c == form ? form->Name() : PathOf(c, form);
  }
  return std::string();
}

namespace {

// The monitor's own keys that run its commands (no action carries them as a shortcut): what each
// character key does there, by the name of the command it runs.
std::string MonitorKeyCommand(const std::string& key)
{
  static const std::vector<std::pair<const char*, const char*>> table = {
      {"+;Nn", "acPlayForward"},          {"-Bb", "acPlayBackward"},
      {" .", "acPause"},                   {"1Jj", "acPlayOnce PlayingMode"},
      {"2Kk3Ll4Uu5Ii6Oo", "TempoKey"},     {"0Mm", "VolumeKey Mute"},
      {"7", "acShowMain"},                 {"8", "acShowSub"},
      {"9", "acShowImage"},                {"*", "acPlayThisPage"},
      {"/", "acPlayTop"}};
  // The X server's names of the keys the walk presses that type those characters.
  std::string c = key;
  if (key == "space") c = " ";
  else if (key == "semicolon") c = ";";
  else if (key == "minus" || key == "KP_Subtract") c = "-";
  else if (key == "KP_Add") c = "+";
  if (c.size() != 1)
    return std::string();
  for (const auto& [chars, command] : table)
    if (std::string(chars).find(c) != std::string::npos)
      return command;
  return std::string();
}

}  // namespace

std::string SubMenuOfStep(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 3 || p[0] != "popup" || p[1] != "menu")
    return std::string();
  // The pop-up in front is the one the entry is chosen in; a sub-menu lies in the menu it opens from.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu || !qobject_cast<QMenu*>(menu->parentWidget()))
    return std::string();
  const std::string title = menu->menuAction()->text().toStdString();
  std::string entry = p[2];
  entry.erase(std::remove(entry.begin(), entry.end(), '&'), entry.end());  // ascii
  std::string name;
  for (int i = 0; i < Screen->FormCount() && name.empty(); ++i)
    WalkActionsAndMenuItems(
        Screen->Forms(i), [](TAction*) {},
        [&](TMenuItem* m) {
          if (!name.empty() || m->Count() == 0 || !m->Visible() || ToUtf8(m->Caption()) != title)
            return;
          for (int k = 0; k < m->Count(); ++k)
            if (m->Items(k)->Visible() && ToUtf8(StripHotkey(m->Items(k)->Caption())) == entry) {
              name = m->Name();
              return;
            }
        });
  return name;
}

std::string CommandsOfStep(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 3)
    return std::string();
  std::string names;
  const auto add = [&](const AnsiString& name) {
    if (!name.empty())
      names += (names.empty() ? "" : " ") + std::string(name);
  };
  if (p[0] == "popup" && p[1] == "menu") {
    // The entry's text is its menu item's caption: the items of that caption in the shown windows;
    // else in a hidden one, whose menu another window shows (the main window's, hidden while the
    // monitor has the screen, pops up over the monitor).
    std::string entry = p[2];
    entry.erase(std::remove(entry.begin(), entry.end(), '&'), entry.end());  // ascii
    for (const bool shown : {true, false})
      for (int i = 0; i < Screen->FormCount() && (shown || names.empty()); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->Visible() != shown)
          continue;
        WalkActionsAndMenuItems(
            f, [](TAction*) {},
            [&](TMenuItem* m) {
              std::string caption = ToUtf8(StripHotkey(m->Caption()));
              if (caption != entry || !m->Enabled() || !m->Visible())
                return;
              add(m->Name());
              if (TAction* a = m->Action())
                add(a->Name());
            });
      }
    return names;
  }
  // In an exercise Shift+Enter checks the answer while the check is offered. The walk gives an
  // answer with that key on the dictation page: the answer it types there makes the check offered.
  if (p[0] == "TdlgMonitor" && dlgMonitor && dlgMonitor->acMsgDictate &&
      ((p[1] == "key" && p[2] == "Shift_L+Return" && dlgMonitor->acMsgDictate->Visible()) ||
       (p[1] == "answer" && dlgMonitor->pcTopMonitor &&
        dlgMonitor->pcTopMonitor->ActivePage() == dlgMonitor->tsDictate)))
    add(dlgMonitor->acMsgDictate->Name());
  // A button linked to a command runs that command when it is clicked.
  if (p[1] == "click")
    if (TControl* c = PathControl(p[0], p[2]); c && c->Action())
      add(c->Action()->Name());
  if (p[1] != "key")
    return names;
  if (p[0] == "TdlgMonitor")
    add(MonitorKeyCommand(p[2]));
  // The dialogue window's own keys (no action carries them) for the volume, named as they run.
  if (p[0] == "TfrmDiaologue" && (p[2] == "F6" || p[2] == "F7"))
    add(p[2] == "F6" ? "VolumeDown" : "VolumeUp");
  // The window the key goes to: the shown one of the class, else the last made (a key the walk
  // noted for a window that has just gone still names that window's commands).
  TCustomForm* form = ShownForm(p[0]);
  for (int i = Screen->FormCount() - 1; i >= 0 && !form; --i)
    if (Screen->Forms(i)->ClassName() == p[0])
      form = Screen->Forms(i);
  if (!form)
    return names;
  // A letter presses the button it marks as its access key while a button has the keyboard.
  if (TButton* b = ButtonOfLetter(form, p[2])) {
    add(b->Name());
    if (b->Action())
      add(b->Action()->Name());
  }
  const auto shortcutsOf = [&](TCustomForm* f) {
    WalkActionsAndMenuItems(
        f,
        [&](TAction* a) {
          if (a->ShortCut() && a->Enabled() && ShortCutName(a->ShortCut()) == p[2])
            add(a->Name());
        },
        [&](TMenuItem* m) {
          if (m->ShortCut() && m->Enabled() && ShortCutName(m->ShortCut()) == p[2])
            add(m->Name());
        });
  };
  const std::string own = names;
  shortcutsOf(form);
  // A window of its own that is no box (the list floated out of the main window, the dialogue
  // window) passes a key that is none of its own shortcuts to the main window while the main
  // window is shown and takes input.
  TCustomForm* main = MainForm();
  if (names == own && main && main != form && !form->Modal() && main->Visible() && main->Enabled())
    shortcutsOf(main);
  return names;
}

std::vector<std::string> ChoicesInFront()
{
  XUser x;
  if (!x.Connected())
    return {};
  const unsigned long active = x.ActiveWindow();
  View v;
  Ask([&] { v = Choices(active); });
  return v.choices;
}

namespace {

// The weight of a command, shared by the lines that differ only in their row, text or size.
int Weight(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  const std::string kind = p.size() > 1 ? p[1] : "";
  if (p[0] == "popup")
    return kind == "key" ? 8 : 60;
  if (kind == "click" || kind == "drop") return 30;
  if (kind == "tab") return 10;
  if (kind == "row") return 20;
  if (kind == "dbl") return 12;
  if (kind == "rrow") return 12;
  if (kind == "unsel") return 12;
  if (kind == "drag") return 3;
  if (kind == "type") return 12;
  if (kind == "submit") return 12;
  if (kind == "keys") return 12;
  if (kind == "answer") return 40;
  if (kind == "key") return 8;
  if (kind == "rclick") return 8;
  if (kind == "minimise" || kind == "resize") return 1;
  if (kind == "restore" || kind == "activate") return 400;
  return 1;
}

// Whether the line is a user's way out of the window in front: Escape, Alt+F4, its close, cancel
// or answer buttons, or a click on another window.
bool Leaves(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 2 || p[0] == "popup")
    return false;
  if (p[1] == "activate")
    return true;
  if (p[1] == "key")
    return p.size() > 2 && (p[2] == "Escape" || p[2] == "Alt_L+F4");
  if (p[1] != "click" || p.size() < 3)
    return false;
  const size_t slash = p[2].rfind('/');
  const std::string name = p[2].substr(slash == std::string::npos ? 0 : slash + 1);
  for (const char* exact : {"OK", "Cancel", "Yes", "No", "Close", "Ignore", "Abort"})
    if (name == exact)
      return true;
  for (const char* part : {"Close", "close", "Cancel", "cancel", "Exit", "Quit", "btOK", "btOk", "Return"})
    if (name.find(part) != std::string::npos)
      return true;
  return false;
}

}  // namespace

std::set<std::string> BroughtUp(const std::string& step, const std::vector<std::string>& before,
                                const std::vector<std::string>& now, const std::set<std::string>& broughtBefore)
{
  std::set<std::string> brought;
  const std::vector<std::string> s = Split(step);
  if (s.size() < 3 || s[0] == "popup" || (s[1] != "click" && s[1] != "rclick" && s[1] != "drop"))
    return brought;
  const std::set<std::string> was(before.begin(), before.end());
  for (const std::string& line : now) {
    const std::vector<std::string> p = Split(line);
    if (p.size() < 3 || p[0] != s[0] || p[1] == "key" || (was.count(line) && !broughtBefore.count(step)))
      continue;
    if (!was.count(line) || broughtBefore.count(line))
      brought.insert(line);
  }
  return brought;
}

std::set<std::string> OpenDoors(const std::map<std::string, Door>& doors,
                                const std::map<std::string, int>& uses,
                                const std::map<std::string, int>& inFront)
{
  int most = 0;
  for (const auto& [cls, steps] : inFront)
    most = std::max(most, steps);
  std::set<std::string> open;
  for (const auto& [door, d] : doors) {
    const auto seen = inFront.find(d.window);
    if (!d.window.empty() && seen != inFront.end() && seen->second >= most)
      continue;
    for (const std::string& key : d.behind)
      if (!uses.count(key)) {
        open.insert(door);
        break;
      }
  }
  return open;
}

int Patience(const std::map<std::string, int>& inFront, const std::string& cls)
{
  int most = 0;
  for (const auto& [c, steps] : inFront)
    most = std::max(most, steps);
  const auto seen = inFront.find(cls);
  return seen != inFront.end() && seen->second >= most && most > 0 ? 10 : 20;
}

std::vector<double> WorkWeights(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                                bool titleOpen, bool modified)
{
  const auto named = [](const std::string& text, const std::vector<const char*>& parts) {
    for (const char* part : parts)
      if (text.find(part) != std::string::npos)
        return true;
    return false;
  };
  // The main window's commands that change the title: its phrases, texts, pictures and tracks.
  const std::vector<const char*> edits = {"Items", "MakePhrase", "ClearPhrase", "Insert", "Delete", "Paste",
                                          "Cut", "Edit", "Memo", "MasterImage", "VTrack", "CreateAtInterval",
                                          "Pack", "Sort", "Join", "Split", "Undo", "Redo", "edPhrase"};
  const std::vector<const char*> saving = {"Save", "OverWrite", "Close"};
  // The games a title's words make (their entries of the usage-mode menu): their pages, their own
  // boxes and questions are reached only through them.
  const std::vector<const char*> games = {"miMenuKaruta", "miMenuShooting", "miMenuUFOShooting", "miMenuSlotMachine",
                                          "miMenuSpeed",  "miMenuNervous",  "miMenuCrossToPic",  "miMenuTyping"};
  // The word-order questions (their group and entries in the usage-mode menu, "miGojun..." in the
  // title menus): their pages answer with word buttons, and the title list's menu starts them on
  // the titles chosen there, with no title open.
  const std::vector<const char*> wordOrder = {"miMenuGojun", "miGojun"};
  // The learning history's entries: its rows are the learner's result files, which its commands
  // open, gather and delete.
  const std::vector<const char*> history = {"miMenuRireki", "miBarMenuRireki", "miGakushuRireki",
                                            "acShowDicReport"};
  // The menu buttons of the main window and the monitor, which hold the usage modes (the
  // exercises, the games, the history): a user goes there for the work the program is for.
  const auto menuButton = [](const std::vector<std::string>& p) {
    if (p.size() != 3 || p[0] == "popup" || p[1] != "click")
      return false;
    const size_t slash = p[2].rfind('/');
    const std::string name = p[2].substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "sbMenus" || name == "sbMenu";
  };
  // The rows of each list offered, by the command they share, to find the first and the last.
  std::map<std::string, std::pair<int, int>> ends;
  const auto rowOf = [](const std::vector<std::string>& p) {
    return p.size() > 3 && (p[1] == "row" || p[1] == "dbl" || p[1] == "rrow") ? std::atoi(p[3].c_str()) : -1;
  };
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    const int row = rowOf(p);
    if (row < 0)
      continue;
    auto [at, added] = ends.try_emplace(CommandOf(line), row, row);
    if (!added) {
      at->second.first = std::min(at->second.first, row);
      at->second.second = std::max(at->second.second, row);
    }
  }
  std::vector<double> weights;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> p = Split(lines[i]);
    const std::string command = i < commands.size() ? commands[i] : std::string();
    const std::string names = (p[0] == "popup" ? std::string() : lines[i]) + " " + command;
    const bool mainWindow = p[0] == "TForm1" || p[0] == "TForm" || (p[0] == "popup" && !command.empty());
    double w = 1;
    if (titleOpen && !modified && mainWindow && named(names, edits))
      w = 4;
    else if (titleOpen && modified && named(names, saving))
      w = 4;
    if ((titleOpen && named(command, games)) || named(command, history))
      w *= 4;
    // The word-order questions are a few entries deep in a long menu, one of them offered only on
    // a title with word-group cards: they weigh as a window not seen yet.
    if (named(command, wordOrder))
      w *= 10;
    if (menuButton(p))
      w *= 3;
    // The ends of a list are where its commands meet their edge cases.
    const int row = rowOf(p);
    if (row >= 0) {
      const auto& [first, last] = ends.at(CommandOf(lines[i]));
      if (last > first + 1 && (row == first || row == last))
        w *= 3;
    }
    weights.push_back(w);
  }
  return weights;
}

std::vector<std::string> SeededRoads(const SeededParts& parts)
{
  std::vector<std::string> roads;
  const auto add = [&](std::initializer_list<const char*> names) { roads.insert(roads.end(), names.begin(), names.end()); };
  if (parts.rack)
    add({"tbDisk", "TMessageDlgTreeNodes | row", "miCDViewer", "acCDViewer", "tvCDRack", "lvVCDs"});
  if (parts.audioCd)
    add({"cbCDDrives", "lvCDTrack", "miDriveChange"});
  if (parts.posterAndStore)
    add({"lbCharactors", "acImageOpen", "tvPosterOpeImage", "lvPosterOpeImage"});
  // Pictures brought into the store from the user's documents or pictures, chosen in the open
  // dialog (every seed's root has them, and a store with a picture of the same name): the board,
  // its store's tree, whose rows' menu brings them in.
  add({"sbPoster", "tvCharactors", "miDropMediaFrom", u8"マイ ドキュメント", u8"マイ ピクチャー",
       "TFileDialogForm | row | FileListBox", "TFileDialogForm | row | FileThumbnails"});
  // The learner's result files as the learning history lists them.
  if (parts.learner)
    add({"lvDicFiles"});
  if (parts.emptyTitle)
    add({"lvTitles"});
  return roads;
}

std::vector<double> RoadWeights(const std::vector<std::string>& lines, const std::vector<std::string>& commands,
                                const std::vector<std::string>& roads)
{
  std::vector<double> weights;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string names = lines[i] + " " + (i < commands.size() ? commands[i] : std::string());
    bool road = false;
    for (const std::string& r : roads)
      road = road || names.find(r) != std::string::npos;
    weights.push_back(road ? 4.0 : 1.0);
  }
  return weights;
}

std::vector<int> SizeDraggedTo(int width, int height, const std::vector<int>& place,
                               const std::vector<int>& frame, const std::vector<int>& screen)
{
  if (place.size() == 4 && frame.size() == 4 && screen.size() == 2) {
    width = std::min(width, screen[0] - place[0] - frame[1]);
    height = std::min(height, screen[1] - place[1] - frame[3]);
  }
  return {std::max(1, width), std::max(1, height)};
}

std::vector<double> LeastSizeWeights(const std::vector<std::string>& lines,
                                     const std::set<std::string>& leastSized,
                                     const std::set<std::string>& shrunk)
{
  std::vector<double> weights;
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    const bool toLeast = p.size() == 4 && p[1] == "resize" && p[2] == "1" && p[3] == "1" &&
                         leastSized.count(p[0]) && !shrunk.count(p[0]);
    weights.push_back(toLeast ? 50.0 : 1.0);
  }
  return weights;
}

std::vector<double> NoRowWeights(const std::vector<std::string>& lines, const std::string& last)
{
  const std::vector<std::string> l = Split(last);
  const bool cleared = l.size() == 3 && l[1] == "unsel";
  std::vector<double> weights;
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    const bool picksRow = cleared && p.size() >= 3 && p[0] == l[0] && p[2] == l[2] &&
                          (p[1] == "row" || p[1] == "dbl" || p[1] == "rrow" || p[1] == "drag" || p[1] == "unsel");
    weights.push_back(picksRow ? 0.05 : 1.0);
  }
  return weights;
}

std::string RowStateKey(const std::string& key, const std::string& line, bool rowChosen)
{
  const std::vector<std::string> p = Split(line);
  const bool command = p.size() > 2 && p[0] != "popup" &&
                       (p[1] == "click" || p[1] == "key" || p[1] == "rclick" || p[1] == "drop");
  return rowChosen && command ? key + kSep + "with a row chosen" : key;
}

std::vector<double> ChosenRowWeights(const std::vector<std::string>& lines, const std::string& last)
{
  // A list and the button of its window that takes the rows chosen in it: the learning history's
  // rows and its delete, the open dialog's files and its OK.
  static const struct {
    const char* window;
    const char* list;
    const char* button;
  } takers[] = {{"TfrmDicUser", "lvDicFiles", "sbDelete"},
                {"TFileDialogForm", "FileListBox", "OK"},
                {"TFileDialogForm", "FileThumbnails", "OK"}};
  const auto endsWith = [](const std::string& path, const std::string& name) {
    return path == name || (path.size() > name.size() &&
                            path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                            path[path.size() - name.size() - 1] == '/');
  };
  const std::vector<std::string> l = Split(last);
  std::set<std::string> buttons;
  if (l.size() == 4 && l[1] == "row")
    for (const auto& t : takers)
      if (l[0] == t.window && endsWith(l[2], t.list))
        buttons.insert(t.button);
  std::vector<double> weights;
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    bool takes = false;
    if (p.size() == 3 && p[0] == l[0] && p[1] == "click")
      for (const std::string& b : buttons)
        takes = takes || endsWith(p[2], b);
    weights.push_back(takes ? 30.0 : 1.0);
  }
  return weights;
}

std::vector<double> WordOrderCheckWeights(const std::vector<std::string>& lines, WordOrderAnswer answer)
{
  const auto ends = [](const std::string& path, const char* name) {
    const std::string n = std::string("/") + name;
    return path.size() > n.size() && path.compare(path.size() - n.size(), n.size(), n) == 0;
  };
  std::vector<double> weights;
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    const bool monitor = p.size() == 3 && p[0] == "TdlgMonitor";
    const bool check = monitor && ((p[1] == "key" && p[2] == "Shift_L+Return") ||
                                   (p[1] == "click" && ends(p[2], "sbMsgDictate")));
    double w = 1;
    if (answer == WordOrderAnswer::NothingPlaced || answer == WordOrderAnswer::Empty) {
      // The check asked before a word is placed, and the box's own menu, which empties it.
      if (check || (monitor && p[1] == "rclick" && ends(p[2], "AnswerEdit")))
        w = 6;
    }
    if (answer == WordOrderAnswer::Empty && monitor && p[1] == "click" && ends(p[2], "AnswerSubEdit"))
      // A word button taken with no blank left to fill: the answer counts as complete.
      w = 6;
    weights.push_back(w);
  }
  return weights;
}

std::vector<double> RowEnabledWeights(const std::vector<std::string>& lines,
                                      const std::string& last,
                                      const std::vector<std::string>& before)
{
  const std::vector<std::string> l = Split(last);
  const bool row = l.size() == 4 && l[0] != "popup" && l[1] == "row";
  const std::set<std::string> was(before.begin(), before.end());
  std::vector<double> weights;
  for (const std::string& line : lines) {
    const std::vector<std::string> p = Split(line);
    const bool enabled =
        row && p.size() == 3 && p[0] == l[0] && p[1] == "click" && !was.count(line);
    weights.push_back(enabled ? 30.0 : 1.0);
  }
  return weights;
}

std::vector<double> ChoiceWeights(const std::vector<std::string>& lines, const std::vector<std::string>& keys,
                                  const std::map<std::string, int>& uses, int stuck, bool anyFront,
                                  const std::set<std::string>& lively, const std::set<std::string>& brought,
                                  const std::set<std::string>& doors)
{
  // What the walk has done less often weighs more, so that it goes on to new windows and
  // commands rather than round the few buttons of one window; the lines of one command (its
  // rows, texts, sizes) share its weight, so that a long list does not outweigh the window.
  // Everything here follows from the seed and the walk so far: the same seed walks the same way.
  std::map<std::string, int> variants;
  for (const std::string& k : keys)
    ++variants[k];
  // A command that opens something (a bar, a panel) whose commands are not all tried yet is, to
  // the user, as new as they are: it is the way to them once they have gone with the pointer.
  const auto usesOf = [&](const std::string& key) {
    const auto used = uses.find(key);
    return used == uses.end() || doors.count(key) ? 0 : used->second;
  };
  // A key the window does not name among its shortcuts mostly does nothing: new to the window,
  // it still weighs little against its buttons and menus. A key that was seen to change the
  // window (it opened a page, a menu or a window) is one of the window's commands, weighed as
  // its buttons are.
  const auto plainKey = [&](const std::vector<std::string>& p, const std::string& key) {
    return p.size() > 2 && p[1] == "key" && std::find(Keys().begin(), Keys().end(), p[2]) != Keys().end() &&
           !lively.count(key);
  };
  // A user new to a window tries what it offers before leaving it: while the window in front
  // still has a command of its own the walk has never used, its ways out not yet taken weigh a
  // tenth of a new command, so that a dialog's controls are answered rather than the dialog
  // closed at once, and the roads that go deeper (a row chosen, then the button that takes it)
  // are walked. The user's patience (below) still lets the user out of a window long in front.
  bool untried = false;
  for (size_t i = 0; i < lines.size() && i < keys.size() && !untried; ++i) {
    const std::vector<std::string> p = Split(lines[i]);
    untried = p.size() > 1 && p[0] != "popup" && !Leaves(lines[i]) && !plainKey(p, keys[i]) &&
              p[1] != "restore" && p[1] != "activate" && p[1] != "minimise" && p[1] != "resize" &&
              usesOf(keys[i]) == 0;
  }
  // What the last click brought up holds a command the user has not tried yet: the window has
  // just shown something new, and a user whose patience with it was running out looks at that
  // first (a board's tool bar opened late in a long stay is tried, not left at once).
  for (size_t i = 0; i < lines.size() && i < keys.size() && stuck > 0; ++i)
    if (brought.count(lines[i]) && usesOf(keys[i]) == 0)
      stuck = 0;
  std::vector<double> weights;
  for (size_t i = 0; i < lines.size() && i < keys.size(); ++i) {
    const std::string& c = lines[i];
    const std::vector<std::string> p = Split(c);
    const bool housekeeping = p.size() > 1 && (p[1] == "restore" || (p[1] == "activate" && !anyFront));
    const int n = usesOf(keys[i]);
    double w = Weight(c);
    const double heldBack = n == 0 && untried && stuck == 0 && Leaves(c) ? 0.1 : 1.0;
    if (plainKey(p, keys[i]))
      w = (n == 0 ? 2.0 : std::max(0.1, 1.0 / (1 + n))) * heldBack;
    else if (!housekeeping)
      w *= (n == 0 ? 10.0 : std::max(0.1, 3.0 / (1 + n))) * heldBack;
    // The user's patience runs out faster and faster: after ten steps more the way out weighs
    // as much as a few new buttons, after thirty more it wins over a whole new window.
    if (stuck > 0 && Leaves(c))
      w = std::max(w, 30.0) * (1 + stuck / 3.0) * (1 + stuck / 3.0);
    weights.push_back(w / variants[keys[i]]);
  }
  // What the last click brought up under the pointer goes as soon as the pointer leaves it (a
  // picture's bar, a board's tool bar): a user who sees it appear uses it next, as the entries of
  // a pop-up menu; the rest of the window stays there for the steps after. A user whose patience ran
  // out, with nothing new brought up, goes on leaving rather than being held by it.
  if (!brought.empty() && stuck == 0) {
    double mine = 0, rest = 0;
    for (size_t i = 0; i < weights.size(); ++i)
      (brought.count(lines[i]) ? mine : rest) += weights[i];
    if (mine > 0 && mine < 3 * rest)
      for (size_t i = 0; i < weights.size(); ++i)
        if (brought.count(lines[i]))
          weights[i] *= 3 * rest / mine;
  }
  return weights;
}

namespace {

// ---- the user (on the user's thread) ----

class User {
public:
  User(XUser& x, Program& program, const Options& options, Result& result, const std::string& home)
      : x_(x), program_(program), options_(options), result_(result), random_(options.seed)
  {
    state_.outside = home;
  }
  void Run();

private:
  std::string Choose();
  void Do(const std::string& line);
  // Waits for the program to take in the step; before: the windows shown before it.
  void Settle(const std::string& line, const std::vector<Shown>& before);
  bool Check(int step);
  void Note(const std::string& text)
  {
    if (options_.log)
      options_.log(text);
  }
  // What the walk counts as one command: the line without its numbers, a pop-up's entry named
  // with the window whose menu it is.
  std::string KeyOf(const std::string& line) const;
  // In a replay: waits a little for the line's window (or pop-up) to come to the front, as it
  // was when the line was chosen; a busy machine may open it later than the walk did.
  void AwaitWindowOf(const std::string& line);
  // Whether the window (or pop-up) a step names is the one in front now.
  bool InFront(const std::string& cls);
  // The point of a control of the form in front, or of its row or tab; false when it is not there.
  bool PointOf(const std::string& cls, const std::string& path, const std::function<bool(TControl*, QPoint&)>& at,
               QPoint& point);
  unsigned long WindowOfClass(const std::string& cls);

  XUser& x_;
  Program& program_;
  const Options& options_;
  Result& result_;
  std::mt19937 random_;
  WalkState state_;
  // How often each command was used in this walk.
  std::map<std::string, int> uses_;
  // The window of the last step that was not in a pop-up: the pop-up is its menu.
  std::string owner_;
  // The window in front and for how many chosen steps it has been.
  std::string front_;
  int frontSteps_ = 0;
  // The keys seen to change what the user can do in the window (commands, as KeyOf gives them),
  // and the last step's key with what could be done before it.
  std::set<std::string> lively_;
  std::string lastKey_;
  std::vector<std::string> lastChoices_;
  // What the last click brought up in the window in front (a bar at the pointer).
  std::set<std::string> brought_;
  // The commands whose use brought up others, with the commands they brought up last time.
  std::map<std::string, Door> doors_;
  // How many chosen steps each window (form class) has been in front for.
  std::map<std::string, int> inFront_;
  // The command the last chosen line counts as (RowStateKey).
  std::string chosenKey_;
  // The windows dragged down to their least size in this life of the program (its count).
  std::set<std::string> shrunk_;
  int shrunkLife_ = 0;
};

void User::AwaitWindowOf(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 2 || p[1] == "restore" || p[1] == "activate")
    return;
  const std::string cls = p[0];
  const auto inFront = [&] { return InFront(cls); };
  if (inFront())
    return;
  // A window that is shown already gets longer to come forward than one that may still open.
  bool shown = false;
  for (const Shown& s : ShownWindows())
    shown = shown || s.cls == cls;
  XUser::WaitFor(inFront, shown ? 3000 : 1000);
}

bool User::InFront(const std::string& cls)
{
  const unsigned long active = cls == "popup" ? 0 : x_.ActiveWindow();
  bool there = false;
  Ask([&] {
    if (cls == "popup") {
      there = QApplication::activePopupWidget() != nullptr;
      return;
    }
    TCustomForm* form = QApplication::activePopupWidget() ? nullptr : FormInFront(active);
    there = form && form->ClassName() == cls;
  });
  return there;
}

std::string User::KeyOf(const std::string& line) const
{
  const std::string command = CommandOf(line);
  if (Split(line)[0] != "popup" || owner_.empty())
    return command;
  return owner_ + kSep + command;
}

unsigned long User::WindowOfClass(const std::string& cls)
{
  unsigned long w = 0;
  Ask([&] { w = WindowOf(ShownForm(cls)); });
  return w;
}

std::string User::Choose()
{
  View v;
  const unsigned long active = x_.ActiveWindow();
  Ask([&] { v = Choices(active); });
  for (const unsigned long w : state_.minimised) {
    for (const Shown& s : ShownWindows())
      if (s.window == w)
        v.choices.push_back(Line({s.cls, "restore"}));
  }
  if (v.cls != "popup") {
    frontSteps_ = v.cls == front_ ? frontSteps_ + 1 : 1;
    front_ = v.cls;
    if (!v.cls.empty())
      ++inFront_[v.cls];
  }
  // The key just pressed changed the window (or brought up another): it counts as a command.
  if (!lastKey_.empty() && v.choices != lastChoices_)
    lively_.insert(lastKey_);
  lastKey_.clear();
  const std::set<std::string> brought = result_.steps.empty() || v.cls == "popup"
                                            ? std::set<std::string>()
                                            : BroughtUp(result_.steps.back(), lastChoices_, v.choices, brought_);
  // A click on something brought up before (a bar's button, the bar still there) is no door; a
  // click that brought nothing up this time (a button that shows and hides its bar in turn, or
  // opened another window) is none until it brings something up again.
  if (!result_.steps.empty() && !brought_.count(result_.steps.back())) {
    const std::string& step = result_.steps.back();
    const std::string door = KeyOf(step);
    doors_.erase(door);
    for (const std::string& line : brought)
      doors_[door].behind.insert(KeyOf(line));
    // A step that opened another window (not a way out of its own window, nor the walk bringing
    // one forward): the way there is a door to that window's own commands, its ways out and keys
    // left aside, as a user new to a window looks at what it offers.
    const std::vector<std::string> s = Split(step);
    const std::string from = s[0] == "popup" ? owner_ : s[0];
    if (brought.empty() && s.size() > 1 && s[1] != "activate" && s[1] != "restore" &&
        !Leaves(step) && !v.cls.empty() && v.cls != "popup" && v.cls != from) {
      Door d{v.cls, {}};
      for (const std::string& line : v.choices) {
        const std::vector<std::string> p = Split(line);
        if (p.size() > 2 && p[1] != "key" && !Leaves(line))
          d.behind.insert(KeyOf(line));
      }
      if (!d.behind.empty())
        doors_[door] = d;
    }
  }
  brought_ = brought;
  // What could be done before the last step, for the buttons a row's choice enabled.
  const std::vector<std::string> lastBefore = lastChoices_;
  lastChoices_ = v.choices;
  // A click that brought up a command not tried yet starts the user's patience with the window
  // again (as ChoiceWeights weighs it): the user stays to try what came up, and the steps taken
  // in it count from there.
  for (const std::string& line : brought)
    if (!uses_.count(KeyOf(line)))
      frontSteps_ = 1;
  // A window long in front: the user goes on to another window of the program (a modal one
  // keeps the others from the user).
  const int stuck = std::max(0, frontSteps_ - Patience(inFront_, v.cls));
  bool modalInFront = false;
  const std::vector<Shown> shown = ShownWindows();
  for (const Shown& s : shown)
    modalInFront = modalInFront || (s.modal && s.cls == v.cls);
  // With no window of the program in front, the user clicks on one of them.
  if (v.cls.empty() || (stuck > 0 && !modalInFront && v.cls != "popup"))
    for (const Shown& s : shown)
      if (s.cls != v.cls && !state_.minimised.count(s.window) && !x_.IsMinimised(s.window))
        v.choices.push_back(Line({s.cls, "activate"}));
  if (v.choices.empty())
    return "wait";
  std::vector<std::string> keys;
  for (const std::string& c : v.choices)
    keys.push_back(RowStateKey(KeyOf(c), c, v.rowChosen));
  const std::set<std::string> doors = OpenDoors(doors_, uses_, inFront_);
  std::vector<double> weights =
      ChoiceWeights(v.choices, keys, uses_, stuck, !v.cls.empty(), lively_, brought, doors);
  // The user's own work: what a pop-up's entries run is read from the program.
  std::vector<std::string> commands(v.choices.size());
  if (v.cls == "popup")
    Ask([&] {
      for (size_t i = 0; i < v.choices.size(); ++i)
        commands[i] = CommandsOfStep(v.choices[i]);
    });
  const std::vector<double> work = WorkWeights(v.choices, commands, state_.title.open, state_.title.modified);
  for (size_t i = 0; i < weights.size() && i < work.size(); ++i)
    weights[i] *= work[i];
  if (options_.seededRoot && options_.replay.empty()) {
    const std::vector<double> road = RoadWeights(v.choices, commands, SeededRoads(PartsOfSeed(options_.seed)));
    for (size_t i = 0; i < weights.size() && i < road.size(); ++i)
      weights[i] *= road[i];
  }
  if (program_.Lives() != shrunkLife_) {
    shrunk_.clear();
    shrunkLife_ = program_.Lives();
  }
  const std::vector<double> least = LeastSizeWeights(
      v.choices, v.leastSize ? std::set<std::string>{v.cls} : std::set<std::string>(), shrunk_);
  for (size_t i = 0; i < weights.size() && i < least.size(); ++i)
    weights[i] *= least[i];
  const std::vector<double> noRow = NoRowWeights(v.choices, result_.steps.empty() ? "" : result_.steps.back());
  for (size_t i = 0; i < weights.size() && i < noRow.size(); ++i)
    weights[i] *= noRow[i];
  const std::vector<double> taken =
      ChosenRowWeights(v.choices, result_.steps.empty() ? "" : result_.steps.back());
  for (size_t i = 0; i < weights.size() && i < taken.size(); ++i)
    weights[i] *= taken[i];
  const std::vector<double> enabled =
      RowEnabledWeights(v.choices, result_.steps.empty() ? "" : result_.steps.back(), lastBefore);
  for (size_t i = 0; i < weights.size() && i < enabled.size(); ++i)
    weights[i] *= enabled[i];
  const std::vector<double> unplaced = WordOrderCheckWeights(v.choices, v.wordOrder);
  for (size_t i = 0; i < weights.size() && i < unplaced.size(); ++i)
    weights[i] *= unplaced[i];
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const size_t chosen = pick(random_);
  const std::vector<std::string> p = Split(v.choices[chosen]);
  chosenKey_ = keys[chosen];
  if (p.size() > 2 && p[0] != "popup" && p[1] == "key")
    lastKey_ = keys[chosen];
  if (p.size() == 4 && p[1] == "resize" && p[2] == "1" && p[3] == "1")
    shrunk_.insert(p[0]);
  return v.choices[chosen];
}

bool User::PointOf(const std::string& cls, const std::string& path,
                   const std::function<bool(TControl*, QPoint&)>& at, QPoint& point)
{
  bool found = false;
  const unsigned long active = x_.ActiveWindow();
  // The window manager moves and sizes a window in its own time after the program asks (a busy
  // machine stretches that to seconds), while the program already draws it at the new place. The
  // user aims once the window is where the program drew it: a click aimed at the drawn place while
  // the window still lies at the old one, or aimed at the old place as it moves away, lands on
  // the desktop, where it leaves no window of the program active.
  const auto placed = [&] {
    QRect drawn;
    Ask([&] {
      if (TCustomForm* form = FormInFront(active))
        drawn = form->Widget()->window()->geometry();
    });
    const std::vector<int> place = active ? x_.PlaceOf(active) : std::vector<int>();
    return drawn.isEmpty() || place.size() != 4 ||
           place == std::vector<int>{drawn.x(), drawn.y(), drawn.width(), drawn.height()};
  };
  if (!XUser::WaitFor(placed, kPlacedMs))
    Note("the window in front is not where the program drew it; the step aims at it as it is");
  Ask([&] {
    TCustomForm* form = FormInFront(active);
    if (!form || form->ClassName() != cls)
      return;
    TControl* c = FindPath(form, path);
    if (c && (Usable(c) || DrawnOnBoard(c)))
      found = at(c, point);
  });
  return found;
}

// Whether the step asks the program itself to minimise its window: its own title bar's button or
// a menu entry "最小化" (text in UTF-8, as the menus give it).
bool MinimisesByProgram(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() >= 3 && p[1] == "click")
    return p[2].find("Minimi") != std::string::npos;
  return p.size() >= 3 && p[0] == "popup" && p[2].find(u8"最小化") != std::string::npos;
}

void User::Do(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 2)
    return;
  const std::string& cls = p[0];
  const std::string& kind = p[1];
  const auto arg = [&](size_t i) { return i < p.size() ? p[i] : std::string(); };
  const auto num = [&](size_t i) { return std::atoi(arg(i).c_str()); };
  QPoint pt;
  const auto center = [](TControl* c, QPoint& q) {
    q = CenterOf(c);
    return true;
  };
  const auto row = [&](int n) {
    return [n](TControl* c, QPoint& q) {
      QAbstractItemView* view = ItemViewOf(c);
      if (!view)
        return false;
      const std::vector<QModelIndex> rows = RowsOf(view);
      return n >= 0 && n < static_cast<int>(rows.size()) && RowPoint(view, rows[static_cast<size_t>(n)], q);
    };
  };
  const auto key = [&](const std::string& k) {
    std::vector<std::string> held;
    std::string rest = k;
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
      held.push_back(rest.substr(0, plus));
      rest = rest.substr(plus + 1);
    }
    x_.Key(rest, held);
  };

  // A key goes to whatever window has the keyboard: pressed for a window that is not in front (a
  // box gone before its key, a replayed box that did not come this time), it would land in the
  // window under it and do there what that window's key does, under the name of the other.
  if (kind == "key" && !InFront(cls)) {
    Note("the key is not pressed: no " + cls + " is in front");
    return;
  }
  if (cls == "popup") {
    if (kind == "key") {
      key(arg(2));
      return;
    }
    bool found = false;
    Ask([&] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup)
        return;
      if (auto* menu = qobject_cast<QMenu*>(popup)) {
        if (kind != "menu")
          return;
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i)
          if (EntryName(menu, i) == arg(2)) {
            pt = menu->mapToGlobal(menu->actionGeometry(actions[i]).center());
            found = true;
            return;
          }
      } else if (auto* view = popup->findChild<QAbstractItemView*>()) {
        const std::vector<QModelIndex> rows = RowsOf(view);
        const int n = num(2);
        found = kind == "row" && n >= 0 && n < static_cast<int>(rows.size()) &&
                RowPoint(view, rows[static_cast<size_t>(n)], pt);
      }
    });
    if (found) {
      // The pointer rests on the entry first, as a user's does.
      x_.MoveTo(pt.x(), pt.y());
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      x_.Click(pt.x(), pt.y());
    }
    return;
  }
  if (kind == "click" && PointOf(cls, arg(2), center, pt))
    x_.Click(pt.x(), pt.y());
  else if (kind == "drop" && PointOf(cls, arg(2),
                                     [](TControl* c, QPoint& q) {
                                       // The arrow is the button's right edge.
                                       const QRect r = ScreenRectOf(c);
                                       q = QPoint(r.right() - 4, r.center().y());
                                       return ReachableAt(c->Widget(), q);
                                     },
                                     pt))
    x_.Click(pt.x(), pt.y());
  else if (kind == "rclick" && PointOf(cls, arg(2), center, pt))
    x_.Click(pt.x(), pt.y(), 3);
  else if (kind == "tab" && PointOf(cls, arg(2),
                                    [&](TControl* c, QPoint& q) {
                                      auto* pages = dynamic_cast<TPageControl*>(c);
                                      const TRect r = pages ? pages->TabRect(num(3)) : TRect();
                                      if (r.Width() <= 0)
                                        return false;
                                      q = c->Widget()->mapToGlobal(
                                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
                                      // A tab scrolled out of a narrow strip is not there to click:
                                      // its place is outside the window, on the desktop.
                                      return ReachableAt(c->Widget(), q);
                                    },
                                    pt))
    x_.Click(pt.x(), pt.y());
  else if (kind == "unsel") {
    // Each selected row clicked with Ctrl held, as a user takes a row out of the selection.
    std::vector<QPoint> points;
    if (PointOf(cls, arg(2),
                [&](TControl* c, QPoint& q) {
                  points = SelectedRowPoints(c);
                  q = points.empty() ? QPoint() : points.front();
                  return !points.empty();
                },
                pt)) {
      x_.HoldKey("Control_L", true);
      for (const QPoint& at : points)
        x_.Click(at.x(), at.y());
      x_.HoldKey("Control_L", false);
    }
  } else if (kind == "row" && PointOf(cls, arg(2), row(num(3)), pt))
    x_.Click(pt.x(), pt.y());
  else if (kind == "dbl" && PointOf(cls, arg(2), row(num(3)), pt))
    x_.DoubleClick(pt.x(), pt.y());
  else if (kind == "rrow" && PointOf(cls, arg(2), row(num(3)), pt))
    x_.Click(pt.x(), pt.y(), 3);
  else if (kind == "drag") {
    QPoint to;
    if (PointOf(cls, arg(2), row(num(3)), pt) && PointOf(cls, arg(2), row(num(4)), to)) {
      x_.MoveTo(pt.x(), pt.y());
      x_.Press();
      for (int s = 1; s <= 8; ++s) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        x_.MoveTo(pt.x() + (to.x() - pt.x()) * s / 8, pt.y() + (to.y() - pt.y()) * s / 8 + (s < 8 ? 3 : 0));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      x_.Release();
    }
  } else if ((kind == "type" || kind == "submit") && PointOf(cls, arg(2), center, pt)) {
    const size_t t = static_cast<size_t>(std::max(0, num(3))) % Texts().size();
    const std::string& text = Texts()[t];
    x_.Click(pt.x(), pt.y());
    x_.Key("a", {"Control_L"});
    bool plain = text.size() <= 12;
    for (char ch : text)
      plain = plain && ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'));
    if (text.empty()) {
      x_.Key("BackSpace");
    } else if (plain) {
      x_.Type(text);
    } else {
      // What keys cannot type the user pastes.
      Ask([&] { QApplication::clipboard()->setText(QString::fromUtf8(text.c_str())); });
      x_.Key("v", {"Control_L"});
    }
    if (kind == "submit") {
      // The text reaches the edit before Enter gives it.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      OnProgram([] {}, 20000);
      x_.Key("Return");
    }
  } else if (kind == "keys" && PointOf(cls, arg(2), center, pt)) {
    TypeKeysInto(x_, state_.sees, cls, arg(2), pt.x(), pt.y(), TypingSequence(num(3)));
  } else if (kind == "answer" && PointOf(cls, arg(2), center, pt)) {
    AnswerInto(x_, state_.sees, cls, arg(2), pt.x(), pt.y(), num(3));
  } else if (kind == "key") {
    key(arg(2));
  } else if (kind == "minimise") {
    if (const unsigned long w = WindowOfClass(cls)) {
      state_.minimised.insert(w);
      x_.Minimise(w);
    }
  } else if (kind == "restore") {
    if (const unsigned long w = WindowOfClass(cls)) {
      // Everything the walk minimised comes back, as the user clicks each in the task bar.
      x_.Restore(w);
      for (const unsigned long other : state_.minimised)
        if (other != w)
          x_.Restore(other);
      x_.Restore(w);
    }
    state_.minimised.clear();
  } else if (kind == "activate") {
    if (const unsigned long w = WindowOfClass(cls))
      x_.Restore(w);
  } else if (kind == "resize") {
    if (const unsigned long w = WindowOfClass(cls)) {
      const std::vector<int> size =
          SizeDraggedTo(num(2), num(3), x_.PlaceOf(w), x_.FrameOf(w), x_.ScreenSize());
      x_.Resize(w, size[0], size[1]);
    }
  }
}

void User::Settle(const std::string& line, const std::vector<Shown>& before)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  // The program answers from within a handler that lets messages run half-way (a title switch
  // does, reading the new title before it sets the title's tempo): the step is done once the turn
  // of the walk's loop that took it is over, or once it waits on a box or a menu. A handler that
  // plays on for long (a play list, a card game) is taken as it is after a while.
  struct Seen {
    std::atomic<long long> turn{-1};
    std::atomic<bool> waits{false};
  };
  auto seen = std::make_shared<Seen>();
  OnProgram(
      [seen] {
        bool waits = QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
        for (int i = 0; i < Screen->FormCount() && !waits; ++i)
          waits = Screen->Forms(i)->Visible() && Screen->Forms(i)->Modal();
        seen->waits = waits;
        seen->turn = TurnsDone();
      },
      20000);
  const long long turn = seen->turn;
  if (turn >= 0 && !seen->waits)
    XUser::WaitFor([turn] { return TurnsDone() > turn; }, kTurnEndsMs);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // A window may close a while after its close button (the monitor waits a moment first, and
  // the program answers meanwhile). The user waits to see it go before the next step, so that no
  // click is aimed at a window going away under the pointer and lands on what lies behind it.
  // It has gone, or it asks something first: either way the windows shown are no longer those
  // before the step. A way out that closes nothing costs the user this short look only.
  const std::vector<std::string> p = Split(line);
  // The monitor takes "=" for Escape (a key easier to reach while the hands are on the keys).
  const bool monitorsEscape = p.size() > 2 && p[0] == "TdlgMonitor" && p[1] == "key" && p[2] == "equal";
  if (p.size() < 2 || p[0] == "popup" || p[1] == "activate" || !(Leaves(line) || monitorsEscape))
    return;
  const auto windowsOf = [](const std::vector<Shown>& shown) {
    std::vector<unsigned long> windows;
    for (const Shown& s : shown)
      windows.push_back(s.window);
    return windows;
  };
  const std::vector<unsigned long> was = windowsOf(before);
  bool named = false;
  for (const Shown& s : before)
    named = named || s.cls == p[0];
  if (!named)
    return;
  if (XUser::WaitFor([&] { return windowsOf(ShownWindows()) != was; }, 2000))
    OnProgram([] {}, 20000);
}

bool User::Check(int step)
{
  const std::vector<Broken> broken = CheckPromises(program_, x_, state_, step);
  for (const Shown& s : ShownWindows())
    ++result_.windows[s.cls];
  for (const Broken& b : broken) {
    result_.broken.push_back(b);
    Note("promise " + b.promise + " broken after step " + std::to_string(step) + ": " + b.what);
  }
  // Going on after a broken promise, the walk takes the windows as it finds them: what is
  // minimised it brings back as its own, so that the same fault is not counted at every step.
  if (!broken.empty() && !options_.stopAtFirstBreak)
    for (const Shown& s : ShownWindows())
      if (x_.IsMinimised(s.window))
        state_.minimised.insert(s.window);
  // Windows the program closed meanwhile are no longer the walk's to bring back.
  std::set<unsigned long> still;
  for (const Shown& s : ShownWindows())
    if (state_.minimised.count(s.window))
      still.insert(s.window);
  state_.minimised.swap(still);
  return broken.empty();
}

void User::Run()
{
  // The first window takes its time on a busy machine. What the user sees meanwhile (the
  // splash, gone as the first window comes) counts as reached before the first step.
  std::set<std::string> atStart;
  XUser::WaitFor(
      [&] {
        for (const Shown& s : ShownWindows())
          atStart.insert(s.cls);
        const unsigned long active = x_.ActiveWindow();
        bool ours = false;
        Ask([&] { ours = FormInFront(active) != nullptr; });
        return ours;
      },
      20000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const bool held = Check(0);
  for (const std::string& cls : atStart)
    if (!result_.windows.count(cls))
      result_.windows[cls] = 1;
  if (!held && options_.stopAtFirstBreak)
    return;
  const bool replaying = !options_.replay.empty();
  const int count = replaying ? static_cast<int>(options_.replay.size()) : options_.steps;
  for (int step = 1; step <= count; ++step) {
    const std::string line = replaying ? options_.replay[static_cast<size_t>(step - 1)] : Choose();
    const int lives = program_.Lives();
    result_.steps.push_back(line);
    const std::string key = KeyOf(line);
    result_.commands.insert(key);
    ++uses_[replaying ? key : chosenKey_];
    if (Split(line)[0] != "popup")
      owner_ = Split(line)[0];
    Note(std::to_string(step) + ": " + line);
    if (replaying)
      AwaitWindowOf(line);
    NoteStep(state_, line);
    const std::vector<Shown> before = ShownWindows();
    Do(line);
    Settle(line, before);
    if (MinimisesByProgram(line)) {
      // The program minimises in its own time, which a busy machine stretches to seconds.
      XUser::WaitFor(
          [&] {
            for (const Shown& s : ShownWindows())
              if (x_.IsMinimised(s.window))
                return true;
            return false;
          },
          8000);
      for (const Shown& s : ShownWindows())
        if (x_.IsMinimised(s.window))
          state_.minimised.insert(s.window);
    }
    if (program_.Lives() != lives)
      Note("a new life of the program");
    // A box of no kind (a plain message) carries the program's title.
    for (const Shown& s : ShownWindows()) {
      bool kinded = false;
      for (const char* kind : {u8"情報", u8"確認", u8"警告", u8"エラー"})
        if (s.caption == kind) {
          ++result_.boxKinds[s.cls + " " + kind];
          kinded = true;
        }
      if (!kinded && (s.cls == "TMessageForm" || s.cls == "TMyMessageForm"))
        ++result_.boxKinds[s.cls + " (plain)"];
    }
    if (!Check(step) && options_.stopAtFirstBreak)
      return;
  }
}

// The button of a box that asks, as the window under it closes, whether to close at all, that
// closes it: the Yes of a message box with Yes and Cancel and no No (the unsaved poster board, a
// game under way), the OK of the check-box question with OK and Cancel (the karuta reading's
// shuffled order given up); nullptr for any other window. closing: the windows the leaving user
// has asked to close.
TButton* CloseAnywayButton(const TCustomForm& f, const std::set<const TCustomForm*>& closing)
{
  const TCustomForm* under = ModalParentOf(f);
  if (!under || !closing.count(under))
    return nullptr;
  if (f.ClassName() == "TMessageDlgCheckBoxes")
    return f.FindChildControl("btCancel") ? dynamic_cast<TButton*>(f.FindChildControl("btOK")) : nullptr;
  if (f.ClassName() != "TMyMessageForm" && f.ClassName() != "TMessageForm")
    return nullptr;
  if (!f.FindChildControl("Cancel") || f.FindChildControl("No"))
    return nullptr;
  return dynamic_cast<TButton*>(f.FindChildControl("Yes"));
}

// The answer that lets the user out of a box asking whether to go on: its "No" (do not save,
// do not keep), else its "Yes" (close all the same), else Cancel.
int LeavingAnswer(TWinControl* w)
{
  bool yes = false, no = false;
  std::function<void(TWinControl*)> look = [&](TWinControl* at) {
    for (int i = 0; i < at->ControlCount(); ++i) {
      TControl* c = at->Controls(i);
      if (auto* b = dynamic_cast<TButton*>(c)) {
        yes = yes || b->ModalResult() == mrYes;
        no = no || b->ModalResult() == mrNo;
      }
      if (auto* inner = dynamic_cast<TWinControl*>(c))
        look(inner);
    }
  };
  look(w);
  return no ? mrNo : yes ? mrYes : mrCancel;
}

// Whatever the walk left open closes, innermost first, so that the program's loops return. Every
// box is left by its way out that keeps things as they are, but a window that asks whether to close
// at all, as the leaving user closes it, is told yes: the user is leaving, and a Cancel would only
// keep the window for the user to close again, for ever. Firmly, any other box that asks before
// letting a window go is answered as a user leaving the program answers it.
void CloseWhatIsOpen(bool firmly = false)
{
  std::set<const TCustomForm*> closing;
  for (int round = 0; round < 100; ++round) {
    bool any = false;
    Ask([&] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        any = true;
        return;
      }
      for (int i = Screen->FormCount() - 1; i >= 0; --i) {
        TCustomForm* f = Screen->Forms(i);
        if (f->Modal() && f->Visible()) {
          if (TButton* yes = CloseAnywayButton(*f, closing)) {
            yes->Click();
          } else {
            // The launcher's Cancel would end the program; "Player" leaves the main window up.
            f->SetModalResult(f->ClassName() == "TfrmContentsTable" ? 3
                              : firmly                            ? LeavingAnswer(f)
                                                                  : mrCancel);
            closing.insert(f);
          }
          any = true;
          break;
        }
      }
    });
    if (!any)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace

std::string LeaveTheProgram(const std::function<bool()>& out, std::chrono::milliseconds bound,
                            const std::function<void(const std::string&)>& note)
{
  const auto until = std::chrono::steady_clock::now() + bound;
  for (int round = 1;; ++round) {
    LaterOnProgram([] {});
    if (XUser::WaitFor(out, 1000))
      return std::string();
    std::string open;
    for (const Shown& s : ShownWindows())
      open += " " + s.cls + (s.modal ? "(modal)" : "");
    bool popup = false;
    Ask([&] { popup = QApplication::activePopupWidget() != nullptr; });
    if (popup)
      open += " popup";
    if (std::chrono::steady_clock::now() > until)
      return open.empty() ? std::string(" nothing") : open;
    if (note && (round == 1 || round % 10 == 0))
      note("the walk's end: closing what is still open:" + open);
    CloseWhatIsOpen(round >= 3);
  }
}

namespace {

// The walk ends as a user leaves the program: what is open is closed, innermost first, until the
// program's thread is back in the walk's own loop. A program that still holds its thread in a
// loop of its own after a minute and a half has not let the user out: the walk says so as a
// broken promise and ends the process, so that a walk never waits for ever.
void EndTheWalk(std::atomic<bool>& done, const std::atomic<bool>& back, Result& result, const Options& options)
{
  const auto note = [&](const std::string& line) {
    if (options.log)
      options.log(line);
  };
  CloseWhatIsOpen();
  done = true;
  const std::string open = LeaveTheProgram([&] { return back.load(); }, std::chrono::seconds(90), note);
  if (open.empty())
    return;
  const std::string what =
      "the program did not let the user out at the walk's end (shown:" + open + "); the walk ends its process";
  result.broken.push_back({static_cast<int>(result.steps.size()), "1 lives", what});
  note("promise 1 lives broken at the walk's end: " + what);
  if (options.endProcess)
    options.endProcess(result);
  std::fprintf(stderr, "orva-walk: %s\n", what.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

// What else a learner's program folder holds beside the discs, for the roads that need it: a
// transfer file handed over in the "upload" folder (where installing one looks first) that holds
// a title of the demo disc already installed, so that installing it asks about the file that is
// there; and a speech balloon among the poster board's own pictures, whose name makes a picture
// of it open the caption's text and font. False, with the reason, when one cannot be made.
bool MakeLearnersFiles(const AnsiString& programFolder, AnsiString* error)
{
  const AnsiString upload = programFolder + "upload";
  const AnsiString transfer = upload + "\\demo-title.qvz";
  if (!FileExists(transfer)) {
    TStringList files;
    files.Add(DemoDiscTitleFiles(programFolder).at(0));
    if (!ForceDirectories(upload) ||
        !MakeTransferFile(files, transfer, ExcludeTrailingBackslash(programFolder), "")) {
      *error = "the transfer file " + transfer + " could not be made";
      return false;
    }
  }
  const AnsiString pictures = programFolder + "voradezidid\\pic";
  const AnsiString balloon = pictures + "\\hukidasi1.bmp";
  if (!FileExists(balloon)) {
    TBitmap b;
    b.SetSize(160, 100);
    // A white balloon on the colour that shows through (the corner's).
    b.Canvas()->Brush()->SetColor(clFuchsia);
    b.Canvas()->FillRect(TRect(0, 0, 160, 100));
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->Pen()->SetColor(clBlack);
    b.Canvas()->Ellipse(4, 4, 156, 84);
    b.Canvas()->MoveTo(60, 82);
    b.Canvas()->LineTo(40, 98);
    if (!ForceDirectories(pictures)) {
      *error = "the folder " + pictures + " could not be made";
      return false;
    }
    b.SaveToFile(balloon);
    if (!FileExists(balloon)) {
      *error = "the picture " + balloon + " could not be made";
      return false;
    }
  }
  return true;
}

// The Orva root of the walk: a fresh temporary one, or the folder asked for.
class Root {
public:
  explicit Root(const std::string& folder)
  {
    if (folder.empty()) {
      temp_ = std::make_unique<TestRoot>();
      return;
    }
    std::filesystem::create_directories(folder + "/drive_c");
    setenv("ORVA_ROOT", folder.c_str(), 1);
    setenv("ORVA_MOUNTS", "none", 1);
    setenv("ORVA_HOME_FOLDERS", (folder + "/home").c_str(), 1);
  }

private:
  std::unique_ptr<TestRoot> temp_;
};

// A fresh home for the walk, the one before given back afterwards.
class Home {
public:
  Home()
  {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orva-walk-home-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
      return;
    folder_ = tmpl;
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      old_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(name);
    }
    setenv("HOME", folder_.c_str(), 1);
  }
  ~Home()
  {
    if (folder_.empty())
      return;
    for (size_t i = 0; i < old_.size(); ++i) {
      if (old_[i])
        setenv(kNames[i], old_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::string& Folder() const { return folder_; }

private:
  static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
  std::string folder_;
  std::vector<std::optional<std::string>> old_;
};

}  // namespace

Result Walk(const Options& options)
{
  Result result;
  Home home;
  Root root(options.root);
  SimMediaScope sim;
  AnsiString error;
  // Beside the demo disc, a shop's second disc: the launcher offers its Disk Rack, the second
  // disc's opening looks for its moved media, and its launcher runs the store demonstration.
  if (!MakeDemoDisc(ExeDir(), true, &error) || !MakeDemoVideoTitle(ExeDir(), &error) ||
      !MakeDemoShopDisc(ExeDir(), &error) || !MakeLearnersFiles(ExeDir(), &error) ||
      (options.seededRoot && !MakeSeededFiles(options.seed, ExeDir(), &error))) {
    result.broken.push_back({0, "0 start", "the demo discs could not be made: " + ToUtf8(error)});
    return result;
  }
  // Nothing leaves the machine: what the program hands to the desktop to open is noted, not opened.
  TShellOpenHook oldOpen = SetShellOpenHook([&result](const std::string& url) {
    result.opened.push_back(url);
    return true;
  });
  TFindExecutableHook oldFind = SetFindExecutableHook([](const AnsiString&) { return AnsiString(); });
  // The program's start points the unpacking of transfer files at its conflict dialog.
  PointTransferHooksAtWindows();
  {
    Program program;
    std::atomic<bool> done{false};
    // Set by the program's thread once it is back in the walk's own loop below, out of every
    // loop of the program's (a modal window's, a pop-up's).
    std::atomic<bool> back{false};
    std::atomic<bool> userDone{false};
    // The user is at the desktop before the program starts: a start that asks something first
    // (which disc to open, with several installed) waits for the user's answer within it.
    std::thread user([&] {
      {
        XUser x;
        if (x.Connected()) {
          User u(x, program, options, result, home.Folder());
          u.Run();
        } else {
          result.broken.push_back({0, "0 start", "no connection to the desktop"});
        }
      }
      EndTheWalk(done, back, result, options);
      userDone = true;
    });
    program.StartLife();
    while (!done) {
      try {
        program.RestartIfEnded();
        WaitForEvents(50);
        Application->ProcessMessages();
        g_turnsDone.fetch_add(1);
      } catch (...) {
        Application->HandleException(nullptr);
      }
    }
    back = true;
    // The user may be asking the program something as it comes back: the program answers until
    // the user has gone.
    while (!userDone) {
      try {
        WaitForEvents(20);
        Application->ProcessMessages();
      } catch (...) {
        Application->HandleException(nullptr);
      }
    }
    user.join();
    result.lives = program.Lives();
  }
  SetShellOpenHook(std::move(oldOpen));
  SetFindExecutableHook(std::move(oldFind));
  return result;
}

std::vector<std::string> Shrink(const std::vector<std::string>& steps,
                                const std::function<bool(const std::vector<std::string>&)>& stillBreaks, int budget)
{
  std::vector<std::string> current = steps;
  size_t parts = 2;
  int tries = 0;
  while (current.size() >= 2 && tries < budget) {
    const size_t chunk = (current.size() + parts - 1) / parts;
    bool cut = false;
    for (size_t start = 0; start < current.size() && tries < budget; start += chunk) {
      std::vector<std::string> without(current.begin(), current.begin() + static_cast<long>(start));
      without.insert(without.end(), current.begin() + static_cast<long>(std::min(current.size(), start + chunk)),
                     current.end());
      ++tries;
      if (!without.empty() && stillBreaks(without)) {
        current = without;
        parts = std::max<size_t>(parts - 1, 2);
        cut = true;
        break;
      }
    }
    if (!cut) {
      if (parts >= current.size())
        break;
      parts = std::min(parts * 2, current.size());
    }
  }
  return current;
}

bool IsStep(const std::string& line)
{
  const std::vector<std::string> p = Split(line);
  if (p.size() < 2 || p[0].empty() || p[0].find_first_of(" \t|") != std::string::npos)
    return false;
  const auto number = [&](size_t i) { return !p[i].empty() && p[i].find_first_not_of("0123456789") == std::string::npos; };
  const auto text = [&](size_t i) { return !p[i].empty(); };
  const std::string& kind = p[1];
  const size_t n = p.size();
  if (p[0] == "popup") {
    if (kind == "key" || kind == "menu")
      return n == 3 && text(2);
    return kind == "row" && n == 3 && number(2);
  }
  if (kind == "click" || kind == "drop" || kind == "rclick" || kind == "key" || kind == "unsel")
    return n == 3 && text(2);
  if (kind == "tab" || kind == "row" || kind == "dbl" || kind == "rrow" || kind == "type" || kind == "submit" ||
      kind == "keys" || kind == "answer")
    return n == 4 && text(2) && number(3);
  if (kind == "drag")
    return n == 5 && text(2) && number(3) && number(4);
  if (kind == "resize")
    return n == 4 && number(2) && number(3);
  return (kind == "minimise" || kind == "restore" || kind == "activate") && n == 2;
}

std::string ReadSteps(std::istream& in, std::vector<std::string>& steps)
{
  std::string line;
  bool inTable = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // A list saved on another system ends its lines with a carriage return.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // A line as printed: "  <step>" under "steps:" or "cut down to:", or "<number>: <step>" from
    // --verbose, whose notes between the steps may be copied along with them.
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
      continue;
    line = line.substr(start);
    const size_t colon = line.find(": ");
    if (colon != std::string::npos && colon > 0 && line.find_first_not_of("0123456789") == colon)
      line = line.substr(colon + 2);
    // The walker's tables: a header, then "<name> <count>" lines under it.
    static const std::regex table(R"((windows reached|distinct commands per window|message boxes by kind)( \(.*\))?:)");
    static const std::regex counted(R"(\S+( \S+)? \d+)");
    static const std::regex summary(R"(steps \d+, windows \d+, commands \d+, promises broken \d+)");
    static const std::regex lives(R"(lives \d+, documents asked to open \(refused\) \d+)");
    // Qt's own warnings ("QStandardPaths: ...", "qt.qpa.xcb: ...", "QObject::connect: ...").
    static const std::regex qt(R"((Q[A-Za-z]+(::[A-Za-z]+)*|qt(\.[A-Za-z]+)+): .*)");
    if (std::regex_match(line, table)) {
      inTable = true;
      continue;
    }
    if (inTable && start > 0 && std::regex_match(line, counted) && !IsStep(line))
      continue;
    inTable = false;
    if (std::regex_match(line, summary) || std::regex_match(line, lives) || std::regex_match(line, qt) ||
        line.rfind("the walk's end: ", 0) == 0 || line.rfind("promise ", 0) == 0 ||
        line.rfind("orva-walk: ", 0) == 0 || line.rfind("the break was not seen again in ", 0) == 0)
      continue;
    if (line == "steps:" || line == "cut down to:" || line == "a new life of the program" ||
        line.rfind("the window in front is not where the program drew it;", 0) == 0 ||
        line.rfind("the key is not pressed: no ", 0) == 0 ||
        (line.rfind("promise ", 0) == 0 && line.find(" broken after step ") != std::string::npos))
      continue;
    if (!IsStep(line))
      return "line " + std::to_string(number) + " is not a step (Form | kind | target | args): " + line;
    steps.push_back(line);
  }
  if (in.bad())
    return "it could not be read to its end";
  if (steps.empty())
    return "it holds no step";
  return "";
}

std::string Summary(const Result& result)
{
  return "steps " + std::to_string(result.steps.size()) + ", windows " + std::to_string(result.windows.size()) +
         ", commands " + std::to_string(result.commands.size()) + ", promises broken " +
         std::to_string(result.broken.size());
}

std::string Table(const Result& result)
{
  std::ostringstream out;
  out << "windows reached (form class, steps it was shown at, counted):\n";
  for (const auto& [cls, n] : result.windows)
    out << "  " << cls << " " << n << "\n";
  std::map<std::string, int> perWindow;
  for (const std::string& c : result.commands)
    ++perWindow[Split(c)[0]];
  out << "distinct commands per window:\n";
  for (const auto& [cls, n] : perWindow)
    out << "  " << cls << " " << n << "\n";
  out << "message boxes by kind (class, kind, steps seen at):\n";
  for (const auto& [kind, n] : result.boxKinds)
    out << "  " << kind << " " << n << "\n";
  out << "lives " << result.lives << ", documents asked to open (refused) " << result.opened.size() << "\n";
  return out.str();
}

}  // namespace walk
