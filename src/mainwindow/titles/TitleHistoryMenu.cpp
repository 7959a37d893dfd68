// TForm1: the pop-up menu of the title history and the disc's recent titles.
#include "mainwindow/PlayU.h"

#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "mainwindow/titles/TitleFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menus.h"
#include "titledata/title/PlayTitles.h"

#include <memory>

namespace {

// Builds a pop-up menu in two parts, titles of other discs from the history and then recent
// titles, and opens the one chosen. Each item carries its list index in Tag, which the click
// handlers use to find the entry again. Files that no longer exist are left out, and each part
// stops at this limit.
constexpr int kMaxItems = 15;

// The read result can be ignored because the reader clears both strings first, so a failed read
// gives an empty title.
AnsiString TitleOfFile(const AnsiString& file)
{
  AnsiString serial, title;
  ReadTitleFileIdentity(file, serial, title);
  return title;
}

// The last path component of the disc name, one trailing "\" left out.
AnsiString DiscPart(AnsiString name)
{
  if (IsPathDelimiter(name, Length(name)))
    name.pop_back();
  return ExtractFileName(name);
}

}  // namespace

void TForm1::ShowTitleHistoryMenu(TControl* Button, TNotifyEvent OnHistory, TNotifyEvent OnRecent)
{
  // No title is offered while one is being opened: its entries would open another in the middle.
  if (TitleOpenBusy())
    return;
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  menu->SetImages(ilTitles);
  TMenuItem* items = menu->Items();
  int shown = 0;
  for (int i = 0; i < TitleHistory->Count() && shown < kMaxItems; ++i) {
    const TTitleCardItem entry = TitleHistory->Get(i);
    // Titles of the disc now loaded are left out of this part.
    if (entry.VolSerialNum == DiscSerial)
      continue;
    const AnsiString file = ExpandPlayerRelativePath(entry.TitleFile);
    if (!FileExists(file))
      continue;
    // The first ten items get the digits 0 to 9 as access keys, the next five letters from V:
    // shown 10 gives V and 14 gives Z, so the limit of 15 just fits.
    const AnsiString caption =
        shown < 10 ? Format("&%D [ %S ]  %S", {shown, DiscPart(entry.CDName), TitleOfFile(file)})
                   : Format("&%S [ %S ]  %S", {AnsiString(1, static_cast<char>('V' + shown - 10)),
                                               DiscPart(entry.CDName), TitleOfFile(file)});
    TMenuItem* item = new TMenuItem(menu.get());
    item->SetCaption(caption);
    // The tag is the index in TitleHistory, not the row shown, since skipped entries make the two
    // differ.
    item->SetTag(i);
    item->SetImageIndex(28);
    item->SetEnabled(IsHistoryTitleAvailable(entry));
    item->OnClick = OnHistory;
    items->Add(item);
    ++shown;
  }
  TMenuItem* line = new TMenuItem(menu.get());
  line->SetCaption("-");
  items->Add(line);
  shown = 0;
  // While a title is open, entry 0 of the recent list is passed over.
  const int first = (DataState & dstTitleOpen) ? 1 : 0;
  for (int i = first; i < RecentTitles->Count() && shown < kMaxItems; ++i) {
    const AnsiString file = ExpandPlayerRelativePath(RecentTitles->Strings(i));
    if (!FileExists(file))
      continue;
    TMenuItem* item = new TMenuItem(menu.get());
    // Access keys here run from A, and with at most 15 items end at O, clear of the digits and V
    // to Z used above.
    item->SetCaption(
        Format("&%S %S", {AnsiString(1, static_cast<char>('A' + shown)), TitleOfFile(file)}));
    item->SetHint(RecentTitles->Strings(i));
    item->SetTag(i);
    item->SetImageIndex(34);
    item->OnClick = OnRecent;
    items->Add(item);
    ++shown;
  }
  // The pointer is valid only while the menu lives. Messages are processed before it is cleared,
  // so a click still waiting in the queue finds its item before the menu is freed on return.
  TitleHistoryMenu = menu.get();
  const TPoint at = Button ? Button->ClientToScreen(TPoint{0, Button->Height()}) : TPoint{0, 0};
  menu->Popup(at.x, at.y);
  Application->ProcessMessages();
  TitleHistoryMenu = nullptr;
}

void TForm1::tbRirekiOpenClick(TObject* Sender)
{
  ShowTitleHistoryMenu(
      dynamic_cast<TControl*>(Sender),
      [this](TObject* s) {
        const TMenuItem* item = static_cast<TMenuItem*>(s);
        const int height = Height();
        // The window is shrunk to 60 while the title opens and then gets its former height back.
        SetHeight(60);
        OpenHistoryTitle(TitleHistory->Get(item->Tag()));
        SetHeight(height);
        acOpenMokujiExecute(acOpenMokuji);
      },
      [this](TObject* s) {
        const TMenuItem* item = static_cast<TMenuItem*>(s);
        const AnsiString file = ExpandPlayerRelativePath(RecentTitles->Strings(item->Tag()));
        // Checked again because an opening may have begun since the menu was built.
        if (TitleOpenBusy())
          return;
        TitleOpening opening(*this);
        // Choosing the title already open, or a refused close, ends here with the current title
        // left as it is.
        if (SameText(file, TitleFileName) || !CloseTitleForDisc())
          return;
        if (OpenTitle(file, true)) {
          SetCurrentTitleFile(file);
          SetModified(false);
        }
        acOpenMokujiExecute(acOpenMokuji);
      });
}
