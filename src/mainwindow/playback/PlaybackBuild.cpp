// TForm1: the playback concern's controls, actions and menus, created and wired in one place.
#include "mainwindow/PlayU.h"

void TForm1::BuildPlayback() {}
