/*
 * Keeps a drive box and a folder list in step. SetDirList links the two with plain pointers in
 * both directions, and a change on either side is passed to the other only when their drives
 * differ, which ends the exchange. The folder list does the main work in SetDirectory: it checks
 * and normalises the path, makes it current, rebuilds its rows, updates the drive box and then
 * runs OnChange.
 */
#include "platform/ui/FileCtrl.h"

#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/HostPath.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

AnsiString Root(char letter) { return AnsiString(1, Upper(letter)) + ":\\"; }

}  // namespace

// ---- TDriveComboBox ----

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TComboBox(AOwner)
{
  SetStyle(csDropDownList);
  BuildList();
}

void TDriveComboBox::BuildList()
{
  Items()->BeginUpdate();
  Items()->Clear();
  // Stays -1 when the table has no entry for drive_, which leaves the box without a selection.
  int select = -1;
  for (const TDriveEntry& d : DriveTable()) {
    AnsiString text(1, textCase_ == tcLowerCase ? static_cast<char>(d.Letter - 'A' + 'a') : d.Letter);
    text += ":";
    if (d.Ready && !d.Label.empty())
      text += " [" + d.Label + "]";
    // The letter travels with the row as its object, so finding a drive does not depend on the
    // text, whose case and label vary.
    Items()->AddObject(text, IntToObj(d.Letter));
    if (d.Letter == drive_)
      select = Items()->Count() - 1;
  }
  Items()->EndUpdate();
  SetItemIndex(select);
}

void TDriveComboBox::SetDrive(char letter)
{
  letter = Upper(letter);
  drive_ = letter;
  for (int i = 0; i < Items()->Count(); ++i)
    if (ObjToInt(Items()->Objects(i)) == letter)
      SetItemIndex(i);
  // drive_ is already set here, so when the list calls back it finds the drives equal and the
  // exchange stops.
  if (dirList_ && dirList_->Drive() != letter)
    dirList_->SetDrive(letter);
}

void TDriveComboBox::Change()
{
  // Runs before the base Change, so whatever that notifies finds Drive() already switched.
  Chosen();
  TComboBox::Change();
}

void TDriveComboBox::Chosen()
{
  const int i = ItemIndex();
  if (i >= 0)
    SetDrive(static_cast<char>(ObjToInt(Items()->Objects(i))));
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list)
{
  if (dirList_)
    dirList_->driveCombo_ = nullptr;
  dirList_ = list;
  if (dirList_) {
    dirList_->driveCombo_ = this;
    // On linking, the box's drive wins over the list's.
    if (dirList_->Drive() != drive_)
      dirList_->SetDrive(drive_);
  }
}

void TDriveComboBox::SetTextCase(TTextCase c)
{
  textCase_ = c;
  BuildList();
}

void TDriveComboBox::Notification(TComponent* component, bool removing)
{
  TComboBox::Notification(component, removing);
  if (removing && component == dirList_)
    dirList_ = nullptr;
}

// ---- TDirectoryListBox ----

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TListBox(AOwner)
{
  const AnsiString current = GetCurrentDir();
  SetDirectory(current.empty() ? AnsiString("C:\\") : current);
}

TDirectoryListBox::~TDirectoryListBox()
{
  if (driveCombo_)
    driveCombo_->dirList_ = nullptr;
}

void TDirectoryListBox::BuildList()
{
  // The path down to the folder, one row per level, then the folder's sub-folders.
  paths_.clear();
  TStringList rows;
  // Relies on directory_ starting with a letter, colon and backslash. "C:\Orva\titles" gives the
  // rows "C:\", "Orva" and "titles" with currentRow 2; paths_ holds the full path at the same
  // index as each row.
  AnsiString path = directory_.substr(0, 3);
  paths_.push_back(path);
  rows.Add(path);
  std::size_t pos = 3;
  int currentRow = 0;
  while (pos < directory_.size()) {
    std::size_t next = pos;
    // Steps by whole characters, because the second byte of a two-byte character can equal a
    // backslash, as in code page 932.
    while (next < directory_.size() && directory_[next] != '\\')
      next += CharLengthAt(directory_, next);
    const AnsiString name = directory_.substr(pos, next - pos);
    path = IncludeTrailingBackslash(path) + name;
    paths_.push_back(path);
    rows.Add(name);
    ++currentRow;
    pos = next + 1;
  }
  TSearchRec f;
  if (FindFirst(IncludeTrailingBackslash(directory_) + "*.*", faDirectory, f) == 0) {
    do {
      // The search attribute admits folders alongside plain files, so each result is tested again.
      if ((f.Attr & faDirectory) && f.Name != "." && f.Name != "..") {
        paths_.push_back(IncludeTrailingBackslash(directory_) + f.Name);
        rows.Add(f.Name);
      }
    } while (FindNext(f) == 0);
    FindClose(f);
  }
  Items()->Assign(rows);
  SetItemIndex(currentRow);
}

void TDirectoryListBox::SetDirectory(const AnsiString& dir)
{
  AnsiString d = dir;
  if (d.size() == 2 && d[1] == ':')
    d += "\\";
  if (d.size() > 3)
    d = ExcludeTrailingBackslash(d);
  if (d.size() < 3 || !DirectoryExists(d))
    return;
  d[0] = Upper(d[0]);
  // Compared after normalising, so "c:" while "C:\" is shown counts as no change and OnChange does
  // not run.
  if (d == directory_)
    return;
  directory_ = d;
  SetCurrentDir(d);
  BuildList();
  if (driveCombo_ && driveCombo_->Drive() != Drive())
    driveCombo_->SetDrive(Drive());
  if (OnChange)
    OnChange(this);
}

void TDirectoryListBox::SetDrive(char letter)
{
  // Choosing the drive already shown keeps the present folder and does not jump to the root.
  if (Upper(letter) != Drive())
    SetDirectory(Root(letter));
}

AnsiString TDirectoryListBox::GetItemPath(int index) const
{
  return index >= 0 && index < static_cast<int>(paths_.size()) ? paths_[static_cast<std::size_t>(index)] : AnsiString();
}

// With no row selected GetItemPath returns an empty path, which SetDirectory ignores.
void TDirectoryListBox::OpenCurrent() { SetDirectory(GetItemPath(ItemIndex())); }

void TDirectoryListBox::DblClick()
{
  OpenCurrent();
  TListBox::DblClick();
}
