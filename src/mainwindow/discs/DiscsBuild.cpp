// TForm1: the discs concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"

void TForm1::BuildDiscs() {}
