// TForm1: the controls, actions and menus of this concern.
#include "mainwindow/PlayU.h"

void TForm1::BuildItemEditor() {}
