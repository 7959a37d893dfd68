// TForm1: the item view the item commands act on.
#include "mainwindow/PlayU.h"

TWinControl* TForm1::ActiveItemView() { return ActiveControl(); }
