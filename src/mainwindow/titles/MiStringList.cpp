// TMiStringList: a list kept in an ini section and mirrored into menus.
#include "mainwindow/titles/MiStringList.h"

#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/TitleFiles.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Menus.h"

// Mirrors a string list into an ini section and into attached menus. Changed rebuilds every
// attached menu unless an update is open, so several edits can be grouped. AddRecent and Delete
// save at once, while Clear and SetSection leave the stored lines alone. Loading and saving do
// nothing until both IniFileName and Section are set.
AnsiString TMiStringList::KeyOf(int Index)
{
  AnsiString key;
  // Index 27 gives "BB" (27 / 26 = 1, 27 % 26 = 1); the last stored index, 624, gives "YA".
  key += static_cast<char>('A' + Index / 26);
  key += static_cast<char>('A' + Index % 26);
  return key;
}

void TMiStringList::AttachMenuItem(TMenuItem* Item, TNotifyEvent OnClick, TComponent* Owner)
{
  // The item's pointer is kept and never dropped here, so the item must outlive the list's last
  // change.
  bindings_.push_back({Item, std::move(OnClick), Owner});
}

void TMiStringList::Changed()
{
  TStringList::Changed();
  if (UpdateCount() > 0)
    return;
  for (const Binding& b : bindings_) {
    b.Item->Clear();
    FillMenu(b.Item, b.Owner, b.OnClick);
  }
}

void TMiStringList::Clear()
{
  // Emptied directly, so the menus go blank even during an open update, when Changed leaves them
  // alone.
  for (const Binding& b : bindings_)
    b.Item->Clear();
  TStringList::Clear();
}

void TMiStringList::Delete(int index)
{
  TStringList::Delete(index);
  SaveToIni();
}

void TMiStringList::AddRecent(const AnsiString& Text, int Object)
{
  const int at = IndexOf(Text);
  // Already the most recent: neither the list, its menus nor the stored lines change.
  if (at == 0)
    return;
  BeginUpdate();
  if (at >= 0) {
    if (at > 0)
      Move(at, 0);
  } else {
    // The pointer slot carries a plain number, not an address. An entry that is only moved keeps
    // the number it had.
    InsertObject(0, Text, reinterpret_cast<void*>(static_cast<intptr_t>(Object)));
  }
  EndUpdate();
  SaveToIni();
}

void TMiStringList::SetSection(const AnsiString& Value)
{
  if (Value == Section)
    return;
  Section = Value;
  Clear();
}

void TMiStringList::LoadFromIni()
{
  if (IniFileName.empty() || Section.empty())
    return;
  TIniFile ini(IniFileName);
  TStringList lines;
  ini.ReadSectionValues(Section, lines);
  BeginUpdate();
  TStringList::Clear();
  // Only the values count: the order of the lines sets the order of the list, whatever their keys.
  for (int i = 0; i < lines.Count(); ++i)
    Add(lines.ValueFromIndex(i));
  EndUpdate();
}

void TMiStringList::SaveToIni()
{
  if (IniFileName.empty() || Section.empty())
    return;
  try {
    ForceDirectories(ExtractFileDir(IniFileName));
    TIniFile ini(IniFileName);
    // Without erasing first, a list that became shorter would leave old keys behind.
    ini.EraseSection(Section);
    for (int i = 0; i < Count() && i < MaxStored; ++i) {
      const AnsiString entry = Strings(i);
      const AnsiString file = FileList ? ExpandPlayerRelativePath(entry) : entry;
      // A missing file is left out of the ini but stays in memory. Its key is skipped too: with
      // entry 1 missing, "AA" and "AC" are written.
      if (FileList && !FileExists(file))
        continue;
      ini.WriteString(Section, KeyOf(i), FileList ? ExtractPlayerRelativePath(file) : entry);
    }
  } catch (...) {
    // A list that cannot be stored is kept in memory only.
  }
}

void TMiStringList::FillMenu(TMenuItem* Parent, TComponent* Owner, TNotifyEvent OnClick)
{
  for (int i = 0; i < Count(); ++i) {
    if (FileList) {
      const AnsiString file = ExpandPlayerRelativePath(Strings(i));
      if (!FileExists(file))
        continue;
      AnsiString serial, title;
      ReadTitleFileIdentity(file, serial, title);
      TMenuItem* item = new TMenuItem(Owner);
      item->SetCaption(title);
      item->SetHint(Strings(i));
      // The index in the list, which differs from the menu position once a missing file was
      // skipped.
      item->SetTag(i);
      item->OnClick = OnClick;
      Parent->Add(item);
      // Tested after adding, so an initially empty menu ends with at most 21 files.
      if (Parent->Count() > 20)
        break;
    } else {
      TMenuItem* item = new TMenuItem(Owner);
      item->SetCaption(Strings(i));
      item->SetTag(i);
      item->OnClick = OnClick;
      Parent->Add(item);
    }
  }
}

void TMiStringList::ResetToMenuItem(TMenuItem* Item, TNotifyEvent OnClick, int /*Data*/)
{
  Item->Clear();
  // The item owns its new entries, and the handler is used for this filling only, not kept as a
  // binding.
  FillMenu(Item, Item, std::move(OnClick));
}

void TMiStringList::SetToPopupMenu(TPopupMenu* Menu, TNotifyEvent OnClick, int Data)
{
  ResetToMenuItem(Menu->Items(), std::move(OnClick), Data);
}
