// TForm1: the item editor's driver.
#include "mainwindow/PlayU.h"

bool TForm1::EditItem(int) { return false; }

void TForm1::tbPlay2Click(TObject*) {}
