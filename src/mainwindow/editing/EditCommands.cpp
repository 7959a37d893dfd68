// TForm1: the phrase-list edit commands.
#include "mainwindow/PlayU.h"

void TForm1::acEditMemoExecute(TObject*) {}
