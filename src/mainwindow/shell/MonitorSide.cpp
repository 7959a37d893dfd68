// TForm1: what the monitor asks of the main window when it takes the screen and gives it back,
// and the title page's way into playing with the monitor in front.
#include "mainwindow/PlayU.h"

#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "titledata/title/PlayPackage.h"

void TForm1::HideMainWindow()
{
  SetVisible(false);
}

void TForm1::ReturnFromMonitor()
{
  SetVisible(true);
  BringToFront();
}

void TForm1::PlaySelectedTitle()
{
  if (HistoryTitleFile.empty())
    return;
  // Opening the title is the title page's own button; playing it shows its phrases in the
  // monitor from the first one.
  tbOpenSeleTitlesClick(this);
  if (!(DataState & dstTitleOpen) || Package->Cards.Count() == 0)
    return;
  SetPlaySource(2);
  // A title played from the page plays through, phrase after phrase.
  SetAutoPause(false);
  if (lvPhrases->Items()->Count() > 0)
    lvPhrases->SetItemIndex(0);
  if (Monitor)
    Monitor->ShowMonitor();
  ExecutePlay();
}
