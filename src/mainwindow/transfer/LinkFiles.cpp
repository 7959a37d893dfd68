// TForm1: link files and titles installed from transfer files.
#include "mainwindow/PlayU.h"

// Placeholders until the link and transfer commands are built: nothing is read or opened.
bool TForm1::ReadLinkFile(const AnsiString&, bool, AnsiString& Command)
{
  Command = "";
  return false;
}

bool TForm1::OpenInstalledTransferTitle(const AnsiString&, AnsiString& Report)
{
  Report = "";
  return false;
}
