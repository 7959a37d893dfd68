/*
 * Opens pop-up menus, grays out submenus that offer nothing, and moves image-list pictures into
 * bitmaps, buttons and image controls. PopupSourceControl is the one piece of shared state: it is
 * set just before a menu opens under a control and keeps its value after the menu closes. The
 * functions do nothing when a menu, bitmap, list, target or owner they need is null.
 */
#include "titledata/program/PlayFMenus.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

TControl* PopupSourceControl = nullptr;

void PopupMenuUnder(TPopupMenu* Menu, TControl* Control)
{
  if (!Menu)
    return;
  if (Control) {
    const TPoint corner = Control->ClientToScreen(TPoint(0, 0));
    // Set before Popup, because the menu's pop-up handlers run inside that call and read it.
    PopupSourceControl = Control;
    Menu->Popup(corner.x, corner.y + Control->Height());
  } else {
    const TPoint at = Mouse->CursorPos();
    Menu->Popup(at.x, at.y);
  }
}

void EnableSubmenuByItems(TMenuItem* Item)
{
  if (!Item || Item->Count() == 0)
    return;
  // Starts from disabled, so an item whose sub-items are all disabled or separators stays gray.
  Item->SetEnabled(false);
  for (int i = 0; i < Item->Count(); ++i) {
    TMenuItem* sub = Item->Items(i);
    // The nested submenu is settled first, since its own enabled state is tested right after.
    if (sub->Count() > 0)
      EnableSubmenuByItems(sub);
    if (sub->Enabled() && sub->Caption() != "-") {
      Item->SetEnabled(true);
      return;
    }
  }
}

void UpdatePopupSubmenus(TPopupMenu* Menu)
{
  if (!Menu || !Menu->Items())
    return;
  TMenuItem* root = Menu->Items();
  for (int i = 0; i < root->Count(); ++i)
    if (root->Items(i)->Count() > 0)
      EnableSubmenuByItems(root->Items(i));
}

void LoadImageListBitmap(TBitmap* Bitmap, TImageList* List, int Index)
{
  if (!Bitmap || !List)
    return;
  TBitmap image;
  image.SetSize(List->Width(), List->Height());
  // Gives the background defined pixels wherever the list's image is transparent.
  image.Canvas()->FillRect(TRect(0, 0, List->Width(), List->Height()));
  List->Draw(image.Canvas(), 0, 0, Index);
  Bitmap->Assign(image);
}

void SetButtonGlyphFromList(TSpeedButton* Button, TImageList* List, int Index)
{
  if (!Button || !List)
    return;
  TBitmap glyph;
  LoadImageListBitmap(&glyph, List, Index);
  Button->SetGlyph(&glyph);
}

void SetImageFromList(TImage* Image, TImageList* List, int Index)
{
  if (!Image || !List)
    return;
  TBitmap image;
  List->GetBitmap(Index, &image);
  Image->Picture()->Assign(image);
  Image->Picture()->Bitmap()->SetSize(List->Width(), List->Height());
}

TComponent* FindChildComponent(TComponent* Owner, const AnsiString& Name)
{
  if (!Owner)
    return nullptr;
  // Looks only at components Owner holds directly; those owned by its children are not searched.
  for (int i = 0; i < Owner->ComponentCount(); ++i)
    if (Owner->Components(i)->Name() == Name)
      return Owner->Components(i);
  return nullptr;
}
