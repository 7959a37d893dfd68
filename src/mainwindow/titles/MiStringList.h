#pragma once
// A string list kept in a section of a plain ini file and mirrored into the sub-menus of menu
// items: the recently opened titles of a disc, the recorded voices.
#include "platform/classes/StringList.h"

#include <vector>

class TMenuItem;
class TPopupMenu;
class TComponent;

class TMiStringList : public TStringList {
public:
  AnsiString IniFileName;
  AnsiString Section;
  // Entries are file paths, stored relative to the player folder.
  bool FileList = false;

  void AttachMenuItem(TMenuItem* Item, TNotifyEvent OnClick, TComponent* Owner);
  void Clear() override;
  void Delete(int index) override;
  // Moves an equal entry (ignoring case) to the top, or inserts the text there; then saves.
  void AddRecent(const AnsiString& Text, int Object);
  // A different section empties the list.
  void SetSection(const AnsiString& Value);
  void LoadFromIni();
  void SaveToIni();
  // Builds the sub-menu of Item from the list: for a file list the existing files with their
  // titles as captions (stopping once more than 20 items stand), otherwise the entries.
  void ResetToMenuItem(TMenuItem* Item, TNotifyEvent OnClick, int Data);
  void SetToPopupMenu(TPopupMenu* Menu, TNotifyEvent OnClick, int Data);
  // The stored key of entry i: "AA", "AB", ... "AZ", "BA", ...
  static AnsiString KeyOf(int Index);
  // At most this many entries are written.
  static constexpr int MaxStored = 625;

protected:
  void Changed() override;

private:
  struct Binding {
    TMenuItem* Item;
    TNotifyEvent OnClick;
    TComponent* Owner;
  };
  std::vector<Binding> bindings_;
  void FillMenu(TMenuItem* Parent, TComponent* Owner, TNotifyEvent OnClick);
};
