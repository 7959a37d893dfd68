// TForm1: the play-from menus.
#include "mainwindow/PlayU.h"

void TForm1::BuildPlayFromMenu(TPopupMenu*, TMenuItem*, TListView*, TListView*, bool, TNotifyEvent,
                               TPlayCards*)
{
}
