// TfrmContentsTable: the learner shown in the launcher, the learner menu, and system.dat (one
// plain ini file per learner and disc: the last row chosen, the titles viewed, the demo's log).
#include "launcher/ContentsTable.h"

#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ToolBar.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFDemo.h"

#include <algorithm>

namespace {

constexpr int kNameBytes = 30;

// The learners: the sub-folders of the root, in the order the file system gives them. A folder
// whose name Windows would shorten to nothing or to ".." (".. ", "...") is no learner: joined to
// the root it would name the root or its parent.
std::vector<AnsiString> LearnerNames(const AnsiString& Root)
{
  std::vector<AnsiString> names;
  for (const TSearchRec& r : WalkEntries(ExcludeTrailingBackslash(Root), "*.*", faDirectory))
    if ((r.Attr & faDirectory) && IsLearnerFolderName(r.Name))
      names.push_back(r.Name);
  return names;
}

// Whether Folder is "<Root>\<learner>\<disc code>" with each of the two one plain folder name:
// the only kind of folder the launcher writes system.dat into, wherever the names came from.
bool IsLearnerDiscPath(const AnsiString& Root, const AnsiString& Folder)
{
  const AnsiString root = IncludeTrailingBackslash(Root);
  const AnsiString folder = ExcludeTrailingBackslash(Folder);
  if (folder.size() <= root.size() || !SameFileName(folder.substr(0, root.size()), root))
    return false;
  const std::vector<AnsiString> names = SplitPathNames(folder.substr(root.size()));
  return names.size() == 2 && IsLearnerFolderName(names[0]) && IsLearnerFolderName(names[1]) &&
         folder.substr(root.size()) == names[0] + "\\" + names[1];
}

void Tell(const AnsiString& Text)
{
  MyMessageDlg(Text, mtInformation, TMsgDlgButtons() << mbOK);
}

}  // namespace

AnsiString TfrmContentsTable::LearnerDiscFolder(const AnsiString& Name) const
{
  // The learner's name and the disc's code come from folders and discs: each must stay one
  // folder below the root, or there is no folder at all.
  if (!IsLearnerFolderName(Name) || !IsLearnerFolderName(DiscCode))
    return AnsiString();
  return IncludeTrailingBackslash(LearnerRoot) + Name + "\\" + DiscCode;
}

void TfrmContentsTable::SetLearnerRoot(const AnsiString& Root)
{
  LearnerRoot = ExcludeTrailingBackslash(Root);
  if (StoreDemoOn) {
    if (IsLearnerFolderName(PresetLearner)) {
      ForceDirectories(IncludeTrailingBackslash(LearnerRoot) + PresetLearner);
      SelectLearner(PresetLearner);
    }
    return;
  }
  const std::vector<AnsiString> names = LearnerNames(LearnerRoot);
  if (names.empty()) {
    AddLearner();
    return;
  }
  if (names.size() == 1) {
    SelectLearner(names.front());
    return;
  }
  if (!PresetLearner.empty())
    for (const AnsiString& name : names)
      if (SameText(name, PresetLearner)) {
        SelectLearner(name);
        return;
      }
  ShowUserLine("Select User Name >>");
  TStringList items;
  items.Add("--- New Comer ---");
  for (const AnsiString& name : names)
    items.Add(name);
  const int chosen = MessageDlgRadioButtons("Select User Name >>", &items, 1, "", "", "");
  if (chosen == 0)
    AddLearner();
  else if (chosen > 0 && chosen < items.Count())
    SelectLearner(items[chosen]);
}

void TfrmContentsTable::AddLearner()
{
  for (;;) {
    AnsiString name = LastEnteredName;
    if (!InputQuery(Application->Title(), "Input Your Name", name))
      return;
    LastEnteredName = name;
    if (name.empty())
      continue;
    const AnsiString failed = Format(" < %S > の登録に失敗しました", {name}) + "\r\n\r\n";
    if (AnsiPos("\\", name) > 0) {
      Tell(failed + "名前に 記号 <\\> は使えません");
      continue;
    }
    if (!RefusedLearnerName(name).empty()) {
      Tell(failed + RefusedLearnerName(name));
      continue;
    }
    if (Length(name) > kNameBytes) {
      Tell(failed + Format("名前は 半角で %D 字、全角で %D 字以内です", {kNameBytes, kNameBytes / 2}));
      continue;
    }
    const AnsiString folder = IncludeTrailingBackslash(LearnerRoot) + name;
    if (DirectoryExists(folder)) {
      Tell(Format("名前 < %S > は すでに登録されています", {name}));
      continue;
    }
    // A name the file system would take as more than one folder, or refuses, makes none.
    if (IsValidWinName(name) && TrimNameEnd(name) == name && ForceDirectories(folder) &&
        DirectoryExists(folder)) {
      SelectLearner(name);
      return;
    }
    Tell(failed + "名前には <\\/;,.*?\"<>|> などの記号は使えません");
  }
}

void TfrmContentsTable::SelectLearner(const AnsiString& Name)
{
  if (Name == Learner)
    return;
  const AnsiString previous = Learner;
  // A name that is no folder of its own below the root is no learner.
  Learner = IsLearnerFolderName(Name) ? Name : AnsiString();
  if (Learner.empty()) {
    ShowUserLine("Select User Name >>");
    // The rows stop showing the marks of a learner that is gone: every row reads its folder
    // afresh, which holds nothing now.
    if (!Trim(previous).empty() && !DirectoryExists(LearnerDiscFolder(previous))) {
      Bars->LearnerFolder.clear();
      SelectedRow = -1;
      RefreshHistory(LearnerDiscFolder(previous));
    }
    return;
  }
  ShowUserLine(Format("> %S", {Name}));
  const AnsiString disc = LearnerDiscFolder(Name);
  // A disc whose code names no folder of its own keeps no history.
  if (disc.empty())
    return;
  int last = 0;
  const AnsiString system = IncludeTrailingBackslash(disc) + "system.dat";
  if (FileExists(system)) {
    TIniFile ini(system);
    last = StrToIntDef(ini.ReadString("system", "lastitem", "0"), 0);
  }
  ForceDirectories(disc);
  SelectedRow = -1;
  RefreshHistory(disc);
  SelectRow(last);
}

bool TfrmContentsTable::FollowLearner()
{
  if (Trim(Learner).empty() || DirectoryExists(IncludeTrailingBackslash(LearnerRoot) + Learner))
    return false;
  // Renamed or removed while the launcher was away (the learner page does both): the launcher
  // goes with the new name, or to no learner, and never makes the old folder again.
  SelectLearner(RenamedLearner(Learner));
  return true;
}

void TfrmContentsTable::RefreshHistory(const AnsiString& DiscFolder)
{
  Bars->SetLearnerName(Learner);
  Bars->CollectHistory(DiscFolder);
  if (SelectedRow < 0) {
    for (int i = 0; i < Bars->RowCount(); ++i)
      Bars->Rows(i)->Invalidate();
  } else if (SelectedRow < Bars->RowCount()) {
    Bars->Rows(SelectedRow)->Invalidate();
  }
  DrawSummary();
}

void TfrmContentsTable::WriteSystemValue(const AnsiString& Section, const AnsiString& Key,
                                         const AnsiString& Value)
{
  const AnsiString folder = Bars->LearnerFolder;
  if (folder.empty() || !IsLearnerDiscPath(LearnerRoot, folder))
    return;
  ForceDirectories(folder);
  TIniFile ini(IncludeTrailingBackslash(folder) + "system.dat");
  ini.WriteString(Section, Key, Value);
}

void TfrmContentsTable::ShowLearnerMenu()
{
  TMenuItem* items = pmLearners->Items();
  items->Clear();
  const std::vector<AnsiString> names = LearnerNames(LearnerRoot);
  for (const AnsiString& name : names) {
    TMenuItem* item = NewMenuItem(nullptr, "", name, [this, name](TObject*) { SelectLearner(name); });
    item->SetChecked(name == Learner);
    items->Add(item);
  }
  if (!names.empty())
    items->Add(NewMenuItem(nullptr, "", "-"));
  items->Add(NewMenuItem(nullptr, "", "新規登録 New Comer", [this](TObject*) { AddLearner(); }));
  items->Add(NewMenuItem(nullptr, "", "-"));
  if (!Learner.empty()) {
    // Named, as the commands of the program's other menus are: the one entry that takes a
    // learner's whole history away is known by what it does, not by its caption.
    items->Add(NewMenuItem(nullptr, "miDeleteLearner", "登録削除 Off",
                           [this](TObject*) { DeleteLearner(); }));
    items->Add(NewMenuItem(nullptr, "", "-"));
  }
  items->Add(NewMenuItem(nullptr, "", "キャンセル Cancel"));
  const TPoint at = Mouse->CursorPos();
  pmLearners->Popup(std::max(0, at.x - 12), at.y);
  Application->ProcessMessages();
}

void TfrmContentsTable::DeleteLearner()
{
  const AnsiString name = Learner;
  if (MyMessageDlg(Format("< %S > の登録を削除しますか？", {name}) + "\r\n" +
                       "注意： この作品以外の学習履歴も削除されます",
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  const AnsiString folder = IncludeTrailingBackslash(LearnerRoot) + name;
  if (!name.empty() && DirectoryExists(folder)) {
    const AnsiString bin = ExtractFilePath(ExcludeTrailingBackslash(LearnerRoot)) + "dicdel";
    ForceDirectories(bin);
    MoveFile(folder, IncludeTrailingBackslash(bin) + name + FormatDateTime("yyyymmddhhnnss", Now()));
    Sleep(300);
    if (DirectoryExists(folder)) {
      Tell("削除に失敗しました");
      return;
    }
  }
  SelectLearner("");
  ShowLearnerMenu();
}

void TfrmContentsTable::tbUseListClick(TObject*)
{
  ShowLearnerMenu();
}

void TfrmContentsTable::tbNewComerClick(TObject*)
{
  AddLearner();
}
