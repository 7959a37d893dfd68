// TForm1: the title page's file-load menu and the recent titles' sub-menu that adds a title's
// items to the open one.
#include "mainwindow/PlayU.h"

#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/title/PlayPackage.h"

// Builds a popup menu of file commands in two stages and refreshes it whenever it opens.
// BuildFileLoadMenu makes the empty menu and wires the buttons; CompleteFileLoadMenu fills it and
// has to run later, because it uses the menu and miReLoadAdd unchecked. The popup handler then
// rebuilds the recent titles and memo entries and sets the enabled states from the open title, the
// disc and the lists. A click on a recent title ends in OpenTitle.
void TForm1::BuildFileLoadMenu()
{
  pmCDFileLoad = new TPopupMenu(this);
  pmCDFileLoad->SetName("pmCDFileLoad");
  pmCDFileLoad->OnPopup = [this](TObject* s) { pmCDFileLoadPopup(s); };
  sbOpenExtendedBtns->OnClick = [this](TObject* s) { sbOpenExtendedBtnsClick(s); };
  // The disc row's save button writes the open title over its file.
  sbFileSave->OnClick = [this](TObject*) { acFileOverWrite->Execute(); };
  sbFileSave->SetEnabled(false);
}

void TForm1::CompleteFileLoadMenu()
{
  // Filled once every area has made its actions.
  TMenuItem* items = pmCDFileLoad->Items();
  // Actions that another menu offers already keep their item's name there.
  const auto add = [this, items](TAction* a) {
    if (!a)
      return;
    // Swaps the two-letter prefix: an action whose Name is "acMask" gives the item name "miMask".
    const AnsiString name = "mi" + a->Name().substr(2);
    items->Add(NewMenuItem(this, FindComponent(name) ? AnsiString() : name, a));
  };
  const auto bar = [this, items]() { items->Add(NewMenuItem(this, "", "-", nullptr)); };
  items->Add(miReLoadAdd);
  // The titles selected in the title list, added to the open one.
  add(acFileLoadAdd);
  add(acFileSave2);
  add(acFileOverWrite);
  bar();
  add(acOpenTitleMemo);
  // Has no handler of its own: pmCDFileLoadPopup fills it with entries that carry theirs.
  miTitleMemoOpen = NewMenuItem(this, "miTitleMemoOpen", "タイトルの解説(&M)", nullptr);
  items->Add(miTitleMemoOpen);
  bar();
  for (TAction* a : {acConsultWords, acGatherCardA, acGatherCardB, acWordsWords})
    add(a);
  bar();
  add(acMask);
  add(acTrapping);
  add(acHojuwWrite);
  bar();
  for (TAction* a : {acCDTitle, acClearTitleRecord, acRestoreTitles})
    add(a);
  bar();
  miShowList = NewMenuItem(this, "miShowList", acOpenMokuji);
  items->Add(miShowList);
}

void TForm1::AttachRecentTitlesMenu()
{
  // The binding makes the list refill this sub-menu on its own changes, with the form as owner of
  // the items.
  RecentTitles->AttachMenuItem(
      miReLoadAdd, [this](TObject* s) { miReLoadAddItemClick(s); }, this);
}

void TForm1::miReLoadAddItemClick(TObject* Sender)
{
  const auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item)
    return;
  // The hint holds the stored path, as the caption shows only the title. False adds the file to
  // the open title instead of replacing it.
  OpenTitle(ExpandPlayerRelativePath(item->Hint()), false);
}

void TForm1::sbOpenExtendedBtnsClick(TObject*)
{
  // The point (0, Height) is the button's lower left corner, so the menu drops down beneath it;
  // Popup takes screen coordinates.
  const TPoint at = sbOpenExtendedBtns->ClientToScreen(TPoint{0, sbOpenExtendedBtns->Height()});
  pmCDFileLoad->Popup(at.x, at.y);
}

void TForm1::pmCDFileLoadPopup(TObject*)
{
  // Rebuilt at each popup although the list also refills it on changes: a file may have appeared
  // or vanished since, and only existing files are listed.
  RecentTitles->ResetToMenuItem(
      miReLoadAdd, [this](TObject* s) { miReLoadAddItemClick(s); }, 0);
  const bool items = Package && Package->Cards.Count() > 0;
  acFileSave2->SetEnabled(items);
  acFileOverWrite->SetEnabled(IsTitleModified());
  if (acMask)
    acMask->SetEnabled(!TitleFileName.empty());
  acCDTitle->SetEnabled(!DiscSerial.empty());
  const bool recent = RecentTitles->Count() > 0;
  // EnableTitleActions sets this same item by whether a title is open; while the menu shows, the
  // recent list decides.
  miReLoadAdd->SetEnabled(recent);
  acClearTitleRecord->SetEnabled(recent);
  const bool open = !TitleFileName.empty();
  miShowList->SetEnabled(DataState & dstDiscRead);
  if (acTrapping)
    acTrapping->SetEnabled(open);
  if (acHojuwWrite)
    acHojuwWrite->SetEnabled(open);
  if (acOpenTitleMemo)
    acOpenTitleMemo->SetEnabled(TitleMemoLines->Count() > 0 && TitleMemoExists());
  if (acRestoreTitles)
    acRestoreTitles->SetEnabled(MainPlayer && MainPlayer->MediaType() == mtVirtualCD);
  if (acGatherCardA)
    acGatherCardA->SetEnabled(lvTitles->Items()->Count() > 0);
  if (acGatherCardHomeA)
    acGatherCardHomeA->SetEnabled(tvTitles->Items()->Count() > 0);
  for (TAction* a : {acGatherCardB, acGatherCardHomeB})
    if (a)
      a->SetEnabled(SoundDictionaryAvailable());
  if (acConsultWords)
    acConsultWords->SetEnabled(tvTitles->Selected() && lvTitles->Items()->Count() > 0);
  // One entry per memo of a title that has several (one memo opens through the action).
  miTitleMemoOpen->Clear();
  // With one memo the sub-menu stays empty and is disabled below; with three it gets entries
  // tagged 0 to 2.
  if (TitleMemoLines->Count() > 1)
    for (int i = 0; i < TitleMemoLines->Count(); ++i) {
      TMenuItem* item =
          NewMenuItem(this, "", StringReplace(TitleMemoLines->Strings(i), "_", " ", rfReplaceAll),
                      [this](TObject* s) { OpenTitleMemoItem(static_cast<TMenuItem*>(s)); });
      // The caption has its underscores replaced, so the index, not the text, identifies the memo
      // line.
      item->SetTag(i);
      miTitleMemoOpen->Add(item);
    }
  miTitleMemoOpen->SetEnabled(miTitleMemoOpen->Count() > 0);
}
