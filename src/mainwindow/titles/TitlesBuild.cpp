// TForm1: the titles concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"

void TForm1::BuildTitles() {}
