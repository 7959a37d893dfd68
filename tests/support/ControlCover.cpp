/*
 * Walks the tree of controls under a root and reports, as text, the checked ones that stick out of
 * their parent widget or are overlapped by something painted later. Collect first gathers the
 * shown controls, each with its widget chain and clipped rectangle. FindCoveredControls then
 * compares each checked control with the whole list, using the chains for paint order and the
 * rectangles for overlap.
 */
#include "support/ControlCover.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ToolBar.h"

#include <QRect>
#include <QWidget>

#include <vector>

namespace {

std::string NameOf(const TControl* c)
{
  return c->Name().empty() ? "a " + c->ClassName() : c->Name();
}

// The widgets from Root down to W, Root first; empty when W does not lie under Root.
std::vector<const QWidget*> ChainOf(const QWidget* root, const QWidget* w)
{
  std::vector<const QWidget*> chain;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    chain.insert(chain.begin(), p);
    if (p == root)
      return chain;
  }
  return {};
}

// Whether B is painted above A: at the first widgets where their chains part, B's comes later
// among the siblings. An ancestor is painted below its descendants.
bool PaintedAbove(const std::vector<const QWidget*>& a, const std::vector<const QWidget*>& b)
{
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i])
    ++i;
  // When one chain is a prefix of the other, the widgets are the same or ancestor and descendant,
  // so a child lying on its own parent is not counted as covering it.
  if (i == a.size() || i == b.size() || i == 0)
    return false;
  // Qt keeps a widget's children in stacking order, the last one on top, so a higher index means
  // painted later.
  const QObjectList& siblings = a[i - 1]->children();
  return siblings.indexOf(const_cast<QWidget*>(b[i])) > siblings.indexOf(const_cast<QWidget*>(a[i]));
}

// The part of the widget that shows, in Root's coordinates: its rectangle cut by every ancestor's.
QRect ShownRect(const QWidget* root, const std::vector<const QWidget*>& chain)
{
  QRect shown(chain.back()->mapTo(root, QPoint(0, 0)), chain.back()->size());
  for (const QWidget* p : chain)
    shown &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
  return shown;
}

// Chain is never empty and ends with the control's own widget; Rect may be empty when ancestors
// clip it all away.
struct Shown {
  const TControl* Control;
  std::vector<const QWidget*> Chain;
  QRect Rect;
};

void Collect(const QWidget* root, const TWinControl* parent, std::vector<Shown>& out)
{
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* c = parent->Controls(i);
    const QWidget* w = c->Widget();
    // Skipping a control here also skips the recursion, so nothing inside a hidden holder is
    // gathered.
    if (!c->Visible() || !w || w->width() <= 0 || w->height() <= 0 || !w->isVisibleTo(root))
      continue;
    std::vector<const QWidget*> chain = ChainOf(root, w);
    if (chain.empty())
      continue;
    const QRect rect = ShownRect(root, chain);
    out.push_back({c, std::move(chain), rect});
    if (auto* holder = dynamic_cast<const TWinControl*>(c))
      Collect(root, holder, out);
  }
}

}  // namespace

bool IsReadOrPressed(const TControl* c)
{
  return dynamic_cast<const TCustomLabel*>(c) || dynamic_cast<const TGroupBox*>(c) ||
         dynamic_cast<const TRadioGroup*>(c) || dynamic_cast<const TButton*>(c) ||
         dynamic_cast<const TSpeedButton*>(c) || dynamic_cast<const TCheckBox*>(c) ||
         dynamic_cast<const TRadioButton*>(c) || dynamic_cast<const TToolButton*>(c);
}

void FindCoveredControls(const TWinControl* Root, const std::string& Where,
                         const std::function<bool(const TControl*)>& Checked,
                         const TCoverAllowed& Allowed, std::set<std::string>& Faults)
{
  const QWidget* root = Root->Widget();
  if (!root)
    return;
  std::vector<Shown> shown;
  Collect(root, Root, shown);
  for (const Shown& a : shown) {
    if (!Checked(a.Control))
      continue;
    const QWidget* w = a.Chain.back();
    if (const QWidget* p = w->parentWidget()) {
      // In a parent 100 wide, a widget at x 80 and 20 wide fits, but at x 90 it is reported.
      if (!QRect(QPoint(0, 0), p->size()).contains(w->geometry()))
        Faults.insert(Where + ": " + NameOf(a.Control) + " lies outside " +
                      (a.Control->Parent() ? NameOf(a.Control->Parent()) : "its parent"));
    }
    if (a.Rect.isEmpty())
      continue;
    for (const Shown& b : shown) {
      // Rectangles that merely touch do not intersect: one spanning x 0 to 49 is clear of one
      // starting at 50.
      if (&a == &b || !PaintedAbove(a.Chain, b.Chain) || !a.Rect.intersects(b.Rect))
        continue;
      if (Allowed && Allowed(a.Control, b.Control))
        continue;
      Faults.insert(Where + ": " + NameOf(a.Control) + " is covered by " + NameOf(b.Control));
    }
  }
}
