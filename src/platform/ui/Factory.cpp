/*
 * Builds the parts of forms made in code: each function constructs an object, names it, fills in
 * its properties and hands it back. The object gets its owner at construction, and the returned
 * pointer is for further setup by the caller. Actions, tab sheets and tool buttons join their
 * list, page control or bar as the last step, when caption and other properties are already in
 * place.
 */
#include "platform/ui/Factory.h"

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ToolBar.h"

#include "platform/ui/ActnList.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"

#include <utility>

void PlaceControl(TControl* control, TWinControl* parent, const AnsiString& name, int left, int top,
                  int width, int height)
{
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
}

TAction* NewAction(TActionList* list, const AnsiString& name, const AnsiString& caption,
                   std::uint16_t shortCut, int imageIndex, TNotifyEvent onExecute)
{
  // The action belongs to the list's owner, not to the list, so list must not be null. Membership
  // in the list is a separate link, made by SetActionList below.
  auto* action = new TAction(list->Owner());
  action->SetName(name);
  action->SetCaption(caption);
  action->SetShortCut(shortCut);
  action->SetImageIndex(imageIndex);
  action->OnExecute = std::move(onExecute);
  action->SetActionList(list);
  return action;
}

TMenuItem* NewMenuItem(TComponent* owner, const AnsiString& name, TAction* action)
{
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetAction(action);
  return item;
}

TMenuItem* NewMenuItem(TComponent* owner, const AnsiString& name, const AnsiString& caption,
                       TNotifyEvent onClick)
{
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  // The handler was passed by value, so it is moved into the item and not copied again.
  item->OnClick = std::move(onClick);
  return item;
}

TTabSheet* NewTabSheet(TComponent* owner, TPageControl* pages, const AnsiString& name,
                       const AnsiString& caption)
{
  auto* sheet = new TTabSheet(owner);
  sheet->SetName(name);
  sheet->SetCaption(caption);
  sheet->SetPageControl(pages);
  return sheet;
}

TToolButton* NewToolButton(TComponent* owner, TToolBar* bar, const AnsiString& name,
                           const AnsiString& caption, const AnsiString& hint, TNotifyEvent onClick)
{
  auto* button = new TToolButton(owner);
  button->SetName(name);
  button->SetCaption(caption);
  button->SetHint(hint);
  button->OnClick = std::move(onClick);
  button->SetParent(bar);
  return button;
}
