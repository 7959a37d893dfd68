// TForm1: what the poster board's tool actions ask of the main window.
#include "mainwindow/PlayU.h"

#include "titledata/media/OrvaMediaPlayer.h"

void TForm1::CloseMainPlayer()
{
  // A media file that is still open cannot be deleted.
  if (MainPlayer && MainPlayer->DeviceID() != 0)
    MainPlayer->Close();
}
