// TForm1: the title page's file-load menu and the recent titles' sub-menu that adds a title's
// items to the open one.
#include "mainwindow/PlayU.h"

#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "titledata/title/PlayPackage.h"

void TForm1::BuildFileLoadMenu()
{
  pmCDFileLoad = new TPopupMenu(this);
  pmCDFileLoad->SetName("pmCDFileLoad");
  pmCDFileLoad->OnPopup = [this](TObject* s) { pmCDFileLoadPopup(s); };
  TMenuItem* items = pmCDFileLoad->Items();
  items->Add(miReLoadAdd);
  for (TAction* a : {acFileSave2, acFileOverWrite, acCDTitle, acClearTitleRecord})
    items->Add(NewMenuItem(this, "mi" + a->Name().substr(2), a));
  sbOpenExtendedBtns->OnClick = [this](TObject* s) { sbOpenExtendedBtnsClick(s); };
  // The disc row's save button writes the open title over its file.
  sbFileSave->OnClick = [this](TObject*) { acFileOverWrite->Execute(); };
  sbFileSave->SetEnabled(false);
}

void TForm1::AttachRecentTitlesMenu()
{
  RecentTitles->AttachMenuItem(
      miReLoadAdd, [this](TObject* s) { miReLoadAddItemClick(s); }, this);
}

void TForm1::miReLoadAddItemClick(TObject* Sender)
{
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item)
    return;
  OpenTitle(ExpandPlayerRelativePath(item->Hint()), false);
}

void TForm1::sbOpenExtendedBtnsClick(TObject*)
{
  const TPoint at = sbOpenExtendedBtns->ClientToScreen(TPoint{0, sbOpenExtendedBtns->Height()});
  pmCDFileLoad->Popup(at.x, at.y);
}

void TForm1::pmCDFileLoadPopup(TObject*)
{
  RecentTitles->ResetToMenuItem(
      miReLoadAdd, [this](TObject* s) { miReLoadAddItemClick(s); }, 0);
  const bool items = Package && Package->Cards.Count() > 0;
  acFileSave2->SetEnabled(items);
  acFileOverWrite->SetEnabled(IsTitleModified());
  if (acMask)
    acMask->SetEnabled(!TitleFileName.empty());
  acCDTitle->SetEnabled(!DiscSerial.empty());
  const bool recent = RecentTitles->Count() > 0;
  miReLoadAdd->SetEnabled(recent);
  acClearTitleRecord->SetEnabled(recent);
}
