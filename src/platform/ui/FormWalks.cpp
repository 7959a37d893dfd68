/*
 * Walks a form's owned components depth first, handing actions and menu items to two callbacks,
 * and maps between points, tabs and pages of a page control. One set of visited objects is shared
 * by the whole walk, so an item reached both through its menu and through its owner is reported
 * once. Either callback may be empty.
 */
#include "platform/ui/FormWalks.h"

#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"

#include <set>

namespace {

void WalkMenuItem(TMenuItem* item, std::set<TComponent*>& seen,
                  const std::function<void(TMenuItem*)>& onMenuItem)
{
  // Marking the item before descending also ends the recursion if an item turns up again below
  // itself.
  if (!item || !seen.insert(item).second)
    return;
  if (onMenuItem)
    onMenuItem(item);
  for (int i = 0; i < item->Count(); ++i)
    WalkMenuItem(item->Items(i), seen, onMenuItem);
}

void WalkComponent(TComponent* c, std::set<TComponent*>& seen,
                   const std::function<void(TAction*)>& onAction,
                   const std::function<void(TMenuItem*)>& onMenuItem)
{
  if (auto* list = dynamic_cast<TActionList*>(c)) {
    for (int i = 0; i < list->ActionCount(); ++i)
      if (seen.insert(list->Actions(i)).second && onAction)
        onAction(list->Actions(i));
  } else if (auto* action = dynamic_cast<TAction*>(c)) {
    if (seen.insert(action).second && onAction)
      onAction(action);
  } else if (auto* menu = dynamic_cast<TMenu*>(c)) {
    for (int i = 0; i < menu->Items()->Count(); ++i)
      WalkMenuItem(menu->Items()->Items(i), seen, onMenuItem);
  } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
    WalkMenuItem(item, seen, onMenuItem);
  }
  // Runs for components of other kinds too, since they may own menus or actions. Only the
  // callbacks are guarded by the set, so the ownership must form a tree.
  for (int i = 0; i < c->ComponentCount(); ++i)
    WalkComponent(c->Components(i), seen, onAction, onMenuItem);
}

}  // namespace

void WalkActionsAndMenuItems(TComponent* form, const std::function<void(TAction*)>& onAction,
                             const std::function<void(TMenuItem*)>& onMenuItem)
{
  if (!form)
    return;
  std::set<TComponent*> seen;
  for (int i = 0; i < form->ComponentCount(); ++i)
    WalkComponent(form->Components(i), seen, onAction, onMenuItem);
}

int IndexOfTabAt(const TPageControl* pages, int X, int Y)
{
  for (int i = 0; i < pages->PageCount(); ++i) {
    const TRect r = pages->TabRect(i);
    // Right and Bottom are exclusive: a tab from 10 to 60 takes X = 10 to 59.
    if (r.Right > r.Left && X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom)
      return i;
  }
  return -1;
}

TTabSheet* PageOfTab(const TPageControl* pages, int tabIndex)
{
  if (tabIndex < 0)
    return nullptr;
  // Compares with the page's TabIndex, not its position in Pages.
  for (int i = 0; i < pages->PageCount(); ++i)
    if (pages->Pages(i)->TabVisible() && pages->Pages(i)->TabIndex() == tabIndex)
      return pages->Pages(i);
  return nullptr;
}
