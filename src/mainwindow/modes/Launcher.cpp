// TForm1: the usage-mode launcher.
#include "mainwindow/PlayU.h"

// Placeholder until the launcher is built: the mode is applied as it is.
void TForm1::StartUsingMode(int Mode) { SetUsingMode(Mode); }

// Placeholder until flash cards are built.
void TForm1::StartFlashCards(int) {}
