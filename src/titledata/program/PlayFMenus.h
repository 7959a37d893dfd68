#pragma once
// Pop-up menus and pictures from image lists, as the windows share them.
class TBitmap;
class TComponent;
class TControl;
class TImage;
class TImageList;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;

#include "platform/text/AnsiString.h"

// The control under which PopupMenuUnder last opened a menu; the pop-up handlers of shared menus
// read it to know which button opened them. Opening a menu at the mouse leaves it as it was.
extern TControl* PopupSourceControl;

// Opens the menu at the control's lower-left corner (and remembers the control), or at the mouse
// without one.
void PopupMenuUnder(TPopupMenu* Menu, TControl* Control);
// Every top-level item with sub-items is enabled by its sub-items (EnableSubmenuByItems).
void UpdatePopupSubmenus(TPopupMenu* Menu);
// An item with sub-items is enabled when one of them is enabled and is not a separator ("-");
// sub-items with sub-items of their own are updated first, in order, until one enables the item.
void EnableSubmenuByItems(TMenuItem* Item);

// A bitmap of the list's image size, cleared with its brush, with the list's image drawn on it.
void LoadImageListBitmap(TBitmap* Bitmap, TImageList* List, int Index);
// The same into a speed button's glyph.
void SetButtonGlyphFromList(TSpeedButton* Button, TImageList* List, int Index);
// The list's image becomes the control's picture, the picture's bitmap of the image's size.
void SetImageFromList(TImage* Image, TImageList* List, int Index);
// The first component owned by Owner whose name is exactly Name; nullptr for none.
TComponent* FindChildComponent(TComponent* Owner, const AnsiString& Name);
