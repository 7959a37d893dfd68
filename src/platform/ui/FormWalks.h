#pragma once
// What a form offers and what lies under a pointer: the walk over a form's commands (its actions
// and menu items, for lists of shortcuts) and the tab of a page control under a dragging pointer.
#include <functional>

class TAction;
class TComponent;
class TMenuItem;
class TPageControl;
class TTabSheet;

// Every action of the form's action lists and every menu item of its menus (sub-items included),
// each once. Components owned by components the form owns are walked as well.
void WalkActionsAndMenuItems(TComponent* form, const std::function<void(TAction*)>& onAction,
                             const std::function<void(TMenuItem*)>& onMenuItem);

// The shown tab at a point of the page control, -1 when none is there.
int IndexOfTabAt(const TPageControl* pages, int X, int Y);
// The page whose tab has this index among the shown ones, nullptr when none.
TTabSheet* PageOfTab(const TPageControl* pages, int tabIndex);
