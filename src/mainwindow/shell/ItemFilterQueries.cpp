// TForm1: what the item-filter dialog reads of this window and asks it to do.
#include "mainwindow/PlayU.h"

#include "platform/ui/ExtCtrls.h"
#include "titledata/title/PlayPackage.h"

#include <memory>

int TForm1::GameLevel() const
{
  return DiscGameLevel;
}

int TForm1::HistoryClearChoice() const
{
  return rgZenrekiSave ? rgZenrekiSave->ItemIndex() : 0;
}

bool TForm1::ReplaceOpenItemsFrom(const AnsiString& RecordFile)
{
  auto record = std::make_unique<TPlayPackage>();
  if (!record->LoadFromFile(RecordFile, false, CurrentDriveState))
    return false;
  Package->Cards.Assign(record->Cards);
  return true;
}
