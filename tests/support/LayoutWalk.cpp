#include "support/LayoutWalk.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormView.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

#include <QApplication>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

void LayoutPump()
{
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

bool LayoutScreenHoldsWindows()
{
  return Screen->WorkAreaWidth() >= 1024 && Screen->WorkAreaHeight() >= 768;
}

int LayoutCaptionWidth(const TControl* c, const AnsiString& caption)
{
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->SetFont(c->Font());
  // The widest of its lines. Blanks at a line's end (a guide's closing ideographic space) draw
  // nothing, and the text layout leaves them out of the line it fits.
  int widest = 0;
  AnsiString shown;
  for (std::size_t i = 0; i <= caption.size(); ++i) {
    // ASCII: "&", CR and LF lie below every trail byte's range, so none is half of a character.
    if (i == caption.size() || caption[i] == '\r' || caption[i] == '\n') {
      QString line = ToQString(shown);
      while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
      widest = std::max(widest, b.Canvas()->TextWidth(FromQString(line)));
      shown.clear();
      continue;
    }
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&')
      continue;
    shown += caption[i];
  }
  return widest;
}

TRect LayoutWrappedCaption(const TCustomLabel* l)
{
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->SetFont(l->Font());
  TRect r(0, 0, l->Width(), 0);
  if (l->Caption().empty())
    return r;
  DrawText(b.Canvas(), l->Caption(), -1, &r,
           DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | (l->ShowAccelChar() ? 0u : DT_NOPREFIX));
  return r;
}

int LayoutLineHeight(const TControl* c)
{
  TBitmap b;
  b.SetSize(1, 1);
  b.Canvas()->SetFont(c->Font());
  return b.Canvas()->TextHeight("Ag");
}

bool LayoutCaptionRoom(const TControl* c, int& room)
{
  if (c->Caption().empty())
    return false;
  if (auto* b = dynamic_cast<const TSpeedButton*>(c)) {
    TRect glyph, text;
    b->LayoutRects(glyph, text);
    // The glyph and the caption together, inside the button's frame.
    const int left = std::min(glyph.Width() ? glyph.Left : text.Left, text.Left);
    const int right = std::max(glyph.Width() ? glyph.Right : text.Right, text.Right);
    // A text's advance holds its letters' side bearings: its ink keeps inside the one-pixel
    // frame while the advance touches it.
    room = c->Width() - 1 - (right - left - LayoutCaptionWidth(c, c->Caption()));
    return true;
  }
  if (auto* l = dynamic_cast<const TCustomLabel*>(c)) {
    // A label that wraps takes its lines' height; one that sizes itself must have done so.
    if (l->WordWrap())
      return false;
    room = c->Width();
    return true;
  }
  if (auto* t = dynamic_cast<const TToolButton*>(c)) {
    const TToolBar* bar = t->ToolBar();
    if (!(bar && bar->ShowCaptions()) && t->ImageIndex() >= 0)
      return false;
    room = c->Width() - 4;
    return true;
  }
  if (dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c)) {
    room = c->Width() - 18;
    return true;
  }
  if (dynamic_cast<const TButton*>(c)) {
    room = c->Width() - 6;
    return true;
  }
  if (dynamic_cast<const TGroupBox*>(c) || dynamic_cast<const TRadioGroup*>(c)) {
    room = c->Width() - 12;
    return true;
  }
  if (auto* p = dynamic_cast<const TPanel*>(c)) {
    // The exercise's progress bars are rows of strokes cut at the bar's length.
    for (const char* bar : {"pnAverageBar", "pnRemainBar", "pnTimerBar"})
      if (p->Name() == bar)
        return false;
    room = c->Width() - 4;
    return true;
  }
  return false;
}

namespace {

// What a title bar takes beside the title: the window's icon, its buttons, the edges.
constexpr int kTitleBarRoom = 110;

// One shown control: where it stands in the window and the part of it not cut off by the
// controls that hold it.
struct TPlaced {
  const TControl* Control;
  QRect Place;  // in the root's coordinates
  QRect Seen;   // Place cut by every holder's inside
};

std::string NameOf(const TControl* c)
{
  return c->Name().empty() ? "a " + c->ClassName() : c->Name();
}

// Whether the control shows inside its parent: visible, with a size, and its widget not hidden
// (a page control shows its active page only).
bool Shown(const TControl* c)
{
  return c->Visible() && c->Widget() && c->Width() > 0 && c->Height() > 0 &&
         !c->Widget()->isHidden();
}

// The shown controls below Holder's widget, in the order they are painted: a widget's children
// in their stacking order, each before its own children. Widgets of a control's own making (a
// scroll box's view port) pass their controls through.
void Collect(const QWidget* holder, const QWidget* root, const QRect& clip,
             std::vector<TPlaced>& out)
{
  for (const QObject* o : holder->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isHidden() || w->isWindow())
      continue;
    const QRect place(w->mapTo(root, QPoint(0, 0)), w->size());
    // Wholly cut off by what holds it (a panel shrunk to its first row), it is out of sight.
    if ((place & clip).isEmpty())
      continue;
    const TControl* c = TControl::FromWidget(w);
    if (c && c->Widget() == w) {
      if (!Shown(c))
        continue;
      out.push_back({c, place, place & clip});
    }
    Collect(w, root, clip & place, out);
  }
}

// The controls that hold each of the two, up to the one both lie in: the pair that stand side by
// side there.
std::pair<const TControl*, const TControl*> SideBySide(const TControl* a, const TControl* b)
{
  for (const TControl* x = a; x; x = x->Parent())
    for (const TControl* y = b; y; y = y->Parent())
      if (x->Parent() && x->Parent() == y->Parent())
        return {x, y};
  return {a, b};
}

QRect PlaceIn(const TControl* c, const QWidget* root)
{
  return QRect(c->Widget()->mapTo(root, QPoint(0, 0)), c->Widget()->size());
}

bool StackedOn(const TStacked& s, const TControl* lower, const TControl* upper,
               const QWidget* root)
{
  // A lower of "*": a layer laid over whatever lies under it.
  if (NameOf(lower) != s.Lower && std::string(s.Lower) != "*")
    return false;
  // An upper of "*" without a strip: a backdrop under all it holds.
  if (!s.Within)
    return NameOf(upper) == s.Upper || std::string(s.Upper) == "*";
  const auto* holder = dynamic_cast<const TWinControl*>(lower);
  const TControl* strip = holder ? holder->FindChildControl(s.Within) : nullptr;
  return strip && strip->Widget() && PlaceIn(strip, root).contains(PlaceIn(upper, root));
}

bool Stacked(const std::vector<TStacked>& allowed, const TControl* a, const TControl* b,
             const QWidget* root)
{
  for (const TStacked& s : allowed)
    if (StackedOn(s, a, b, root) || StackedOn(s, b, a, root))
      return true;
  return false;
}

// A picture or a bevel drawn under a control that lies wholly on it is its backdrop or its frame
// (the bars' pictures, the bevels around a group of labels).
bool Backdrop(const TControl* lower, const TControl* upper, const QWidget* root)
{
  const bool frame = dynamic_cast<const TBevel*>(lower) || dynamic_cast<const TBevel*>(upper);
  if (frame && dynamic_cast<const TBevel*>(upper))
    std::swap(lower, upper);
  return (frame || dynamic_cast<const TImage*>(lower)) &&
         PlaceIn(lower, root).contains(PlaceIn(upper, root));
}

}  // namespace

void CheckControls(const TWinControl* Root, const std::string& Where,
                   const std::vector<TStacked>& Allowed, std::set<std::string>& Faults)
{
  const QWidget* root = Root->Widget();
  if (!root)
    return;
  // Each window walked as a picture, for a developer who wants to look at them.
  if (const char* dir = std::getenv("ORVA_LAYOUT_SHOTS")) {
    std::string name;
    for (char ch : Where)
      name += std::isalnum(static_cast<unsigned char>(ch)) || (ch & 0x80) ? ch : '_';
    const_cast<QWidget*>(root)->grab().save(QString::fromStdString(std::string(dir) + "/" +
                                                                   name.substr(0, 120) + ".png"));
  }
  // A window's title in its title bar, beside the bar's icon and close button.
  if (auto* form = dynamic_cast<const TCustomForm*>(Root))
    if (form->BorderStyle() != bsNone && !form->Caption().empty() &&
        LayoutCaptionWidth(form, form->Caption()) + kTitleBarRoom > form->ClientWidth())
      Faults.insert(Where + ": the title \"" + ToUtf8(form->Caption()) + "\" is cut (" +
                    std::to_string(LayoutCaptionWidth(form, form->Caption())) + " in " +
                    std::to_string(form->ClientWidth() - kTitleBarRoom) + ")");
  std::vector<TPlaced> shown;
  const QWidget* inside = Root->ClientWidget() ? Root->ClientWidget() : root;
  Collect(inside, root, QRect(inside->mapTo(root, QPoint(0, 0)), inside->size()), shown);
  auto fault = [&](const std::string& what) { Faults.insert(Where + ": " + what); };
  auto text = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  };
  // The part of the window a user sees: a window larger than the screen's work area shows what
  // the area holds, beside the scroll bars that reach the rest.
  QRect sight(QPoint(0, 0), root->size());
  const auto* form = dynamic_cast<const TCustomForm*>(Root);
  if (form && form->Visible()) {
    const TRect area = Screen->WorkAreaRect();
    const TRect desk = Screen->DesktopRect();
    const TFrameMetrics m = form->FullScreen() ? TFrameMetrics() : FrameMetricsOf(form->BorderStyle());
    const QRect client(root->mapToGlobal(QPoint(0, 0)), root->size());
    const QRect window = client.adjusted(-m.border, -m.border - m.caption, m.border, m.border);
    const QRect onScreen = form->BoundsRect() == desk
                               ? QRect(desk.Left, desk.Top, desk.Width(), desk.Height())
                               : QRect(area.Left, area.Top, area.Width(), area.Height());
    if (!onScreen.contains(window))
      fault("the window (" + text(window) + ") stands out of the screen (" + text(onScreen) + ")");
    const QScrollBar* vert = form->View().VertBar();
    const QScrollBar* horz = form->View().HorzBar();
    if (vert && vert->isVisible())
      sight.setWidth(sight.width() - vert->width());
    if (horz && horz->isVisible())
      sight.setHeight(sight.height() - horz->height());
    // A box is made for the screen it opens on: one that shows a part of itself, scrolled, is
    // larger than the smallest screen holds.
    if (form->Modal() && ((vert && vert->isVisible()) || (horz && horz->isVisible())))
      fault("the box scrolls (" + std::to_string(form->Width()) + "x" + std::to_string(form->Height()) +
            " on a work area of " + std::to_string(area.Width()) + "x" + std::to_string(area.Height()) + ")");
  }
  // On a screen of the size the windows are made for every control is in sight; a smaller one
  // may show a part of a window, the rest reached by scrolling.
  const bool inSight = LayoutScreenHoldsWindows();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TControl* c = shown[i].Control;
    // Painted later and not inside it: on top of it.
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const TControl* o = shown[j].Control;
      if (c->Widget()->isAncestorOf(o->Widget()) || (shown[i].Seen & shown[j].Seen).isEmpty())
        continue;
      const auto [lower, upper] = SideBySide(c, o);
      if (Stacked(Allowed, c, o, root) || Stacked(Allowed, lower, upper, root) ||
          Backdrop(lower, upper, root) || Backdrop(c, o, root))
        continue;
      std::string what = NameOf(upper) + " lies on " + NameOf(lower);
      if (upper != o || lower != c)
        what += " (" + NameOf(o) + " on " + NameOf(c) + ")";
      // One line for a pair of holders, whichever of their controls meet.
      bool known = false;
      for (const std::string& f : Faults)
        known = known || f.rfind(Where + ": " + NameOf(upper) + " lies on " + NameOf(lower), 0) == 0;
      if (!known)
        fault(what);
    }
    if (inSight && form && !sight.contains(shown[i].Seen))
      fault(NameOf(c) + " is out of sight (" + text(shown[i].Seen) + " in " + text(sight) + ")");
    // Out of its holder's inside: cut off where a user cannot see it (a scroll box scrolls to
    // what lies beyond its edges).
    const QWidget* holder = c->Widget()->parentWidget();
    const TControl* parent = c->Parent();
    if (holder && !dynamic_cast<const TScrollBox*>(parent) &&
        !QRect(QPoint(0, 0), holder->size()).contains(c->Widget()->geometry())) {
      if (!(parent && Stacked(Allowed, parent, c, root)))
        fault(NameOf(c) + " stands out of " + (parent ? NameOf(parent) : std::string("its holder")) +
              " (" + std::to_string(c->Widget()->x()) + "," + std::to_string(c->Widget()->y()) + " " +
              std::to_string(c->Widget()->width()) + "x" + std::to_string(c->Widget()->height()) +
              " in " + std::to_string(holder->width()) + "x" + std::to_string(holder->height()) + ")");
    }
    int room = 0;
    const bool mayCut = std::any_of(Allowed.begin(), Allowed.end(), [c](const TStacked& s) {
      return NameOf(c) == s.Lower && std::string(s.Upper) == "caption";
    });
    if (!mayCut && LayoutCaptionRoom(c, room) && LayoutCaptionWidth(c, c->Caption()) > room)
      fault(NameOf(c) + " cuts \"" + ToUtf8(c->Caption()) + "\" (" +
            std::to_string(LayoutCaptionWidth(c, c->Caption())) + " in " + std::to_string(room) +
            ")");
    // A label that wraps its caption needs room for the wrapped lines, and for its widest
    // character on each line: one whose width was taken from an empty caption stands a letter
    // wide and breaks its caption into a column nobody can read.
    if (auto* l = dynamic_cast<const TCustomLabel*>(c); l && l->WordWrap() && !mayCut) {
      const TRect need = LayoutWrappedCaption(l);
      if (need.Width() > c->Width() || need.Height() > c->Height())
        fault(NameOf(c) + " cuts \"" + ToUtf8(c->Caption()) + "\" (wrapped " +
              std::to_string(need.Width()) + "x" + std::to_string(need.Height()) + " in " +
              std::to_string(c->Width()) + "x" + std::to_string(c->Height()) + ")");
    }
    // A text box shorter than one line of its font shows its text cut through.
    if (dynamic_cast<const TCustomEdit*>(c)) {
      const int line = LayoutLineHeight(c);
      if (c->Height() < line + 2)
        fault(NameOf(c) + " cuts its text (" + std::to_string(c->Height()) + " high for a line of " +
              std::to_string(line) + ")");
    }
    // A slider's tick marks stand in a strip under its groove: a slider lower than the strip
    // needs shows them cut through, and marks closer than a few pixels run together into a
    // second bar under the first.
    if (auto* slider = qobject_cast<const QSlider*>(c->Widget());
        slider && slider->tickPosition() != QSlider::NoTicks) {
      const bool across = slider->orientation() == Qt::Horizontal;
      if (across ? slider->height() < slider->sizeHint().height()
                 : slider->width() < slider->sizeHint().width())
        fault(NameOf(c) + " cuts its tick marks");
      const long long range = static_cast<long long>(slider->maximum()) - slider->minimum();
      const int step = slider->tickInterval() > 0 ? slider->tickInterval() : slider->pageStep();
      if (range > 0 && step > 0 &&
          (across ? slider->width() : slider->height()) * static_cast<long long>(step) < 3 * range)
        fault(NameOf(c) + " runs its tick marks together into a bar");
    }
    // A bar without a range is drawn by the toolkit as a task of unknown length, forever moving.
    if (auto* bar = qobject_cast<const QProgressBar*>(c->Widget()))
      if (bar->minimum() == bar->maximum())
        fault(NameOf(c) + " moves while nothing runs");
  }
}

std::string LayoutFaults(const std::set<std::string>& Faults)
{
  std::string s;
  for (const std::string& f : Faults)
    s += f + "\n";
  return s;
}
