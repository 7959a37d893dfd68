// TForm1: help pages.
#include "mainwindow/PlayU.h"

// Placeholders until the help commands are built: no page opens.
void TForm1::ShowHelpPage(const AnsiString&, const AnsiString&) {}

void TForm1::ShowOperationHelp(const AnsiString& Topic) { ShowHelpPage("operate.html", Topic); }
