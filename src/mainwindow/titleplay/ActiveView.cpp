// TForm1: the item view the item commands act on.
#include "mainwindow/PlayU.h"

#include "foundation/controls/Floater.h"

TWinControl* TForm1::ActiveItemView()
{
  if (Screen->ActiveForm() == this)
    return ActiveControl();
  // The item-list panel floating in its own window: that window's active control.
  if (Floater && Floater->Floating && Floater->FloatingWindow())
    return Floater->FloatingWindow()->ActiveControl();
  return nullptr;
}
