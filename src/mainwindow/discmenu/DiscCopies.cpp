// The file work of installing and cutting out virtual CDs: finding the discs, the media stamp,
// the rewritten description and link files, attributes.
#include "mainwindow/discmenu/DiscCopies.h"

#include "mainwindow/discmenu/DiscMenu.h"

#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/Strings.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Random.h"
#include "platform/text/DateTime.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Controls.h"

#include <vector>

namespace {

// Walks virtual-CD folder trees, lists the discs and title files in them, and rewrites description
// and link files to match a copied disc's new name and media folder. The two collecting functions
// go down parent first and append to the caller's list without clearing it. The link and attribute
// functions first gather a list of folders, deepest first, then work through it under a progress
// window. Paths carry a trailing "\" while names are joined to them and lose it where the folder
// itself is meant. The free-space probe is state shared by the whole program.
std::vector<AnsiString> SubFolders(const AnsiString& Folder)
{
  std::vector<AnsiString> out;
  for (const TSearchRec& r : WalkEntries(Folder, "*.*", faDirectory))
    if (r.Attr & faDirectory)
      out.push_back(r.Name);
  return out;
}

// Folder must end in "\" and is not added itself, so callers push it last. For "a\" holding "b",
// which holds "c", Out gets "a\b\c\" and then "a\b\".
void FoldersDeepestFirst(const AnsiString& Folder, std::vector<AnsiString>& Out)
{
  for (const AnsiString& sub : SubFolders(Folder)) {
    FoldersDeepestFirst(Folder + sub + "\\", Out);
    Out.push_back(Folder + sub + "\\");
  }
}

// The probe starts as an empty function, which ProbeFreeSpace takes to mean the real disk query.
TFreeSpaceProbe& Probe()
{
  static TFreeSpaceProbe probe;
  return probe;
}

// The progress window of a step, closed on every way out.
class TStepProgress {
public:
  TStepProgress(const AnsiString& Caption, int Count, TWinControl* Owner)
  {
    ShowProgress(window_, Caption, Count, false, Owner);
  }
  ~TStepProgress() { CloseProgress(window_); }
  void Step(const AnsiString& Text) { StepProgress(window_, Text); }

private:
  TProgressForm* window_ = nullptr;
};

}  // namespace

const char* const LinksRedirectPage =
    "<html><head><meta http-equiv=\"refresh\" content=\"0; url=../../links/index.html\"></head>"
    "</html>";

// The search goes on below a folder that has its own vcd.ini, so discs nested inside a disc's
// folder are listed too.
void CollectVCDFolders(const AnsiString& Folder, TStringList* List)
{
  const AnsiString folder = IncludeTrailingBackslash(Folder);
  if (FileExists(folder + "vcd.ini"))
    List->Add(folder);
  for (const AnsiString& sub : SubFolders(folder))
    CollectVCDFolders(folder + sub + "\\", List);
}

// With 12 counted entries the stamp has 18 characters: 14 digits of time, 2 letters and "12". The
// letters give 676 combinations to tell apart stamps made from the same folder time and count.
AnsiString MakeMediaStamp(const AnsiString& Folder)
{
  const AnsiString folder = ExcludeTrailingBackslash(Folder);
  AnsiString stamp = FormatDateTime("yyyymmddhhnnss", GetFileDateTime(folder, 2));
  stamp += static_cast<char>('A' + Random(26));
  stamp += static_cast<char>('A' + Random(26));
  int others = 0;
  for (const TSearchRec& r : WalkEntries(folder + "\\", "*.*", faAnyFile))
    if (r.Attr != faDirectory)
      ++others;
  return stamp + IntToStr(others);
}

AnsiString ReadDiscSetTitle(const AnsiString& Root, const AnsiString& Default)
{
  const AnsiString root = IncludeTrailingBackslash(Root);
  // The first file that exists decides: if its title is empty, Default is returned and the second
  // place is not tried.
  for (const AnsiString& file : {root + "orvastart.ini", root + "system\\orvastart.ini"}) {
    if (!FileExists(file))
      continue;
    TIniFile ini(file);
    const AnsiString title = ini.ReadString("system", "title", "");
    return title.empty() ? Default : title;
  }
  return Default;
}

void RewriteInstalledVCDIni(const AnsiString& DiscFolder, const AnsiString& Media)
{
  const AnsiString ini = IncludeTrailingBackslash(DiscFolder) + "vcd.ini";
  if (!FileExists(ini))
    return;
  TDataFile* file = new TDataFile(ini);
  TStringList files, rewritten;
  file->ReadSection("files", files);
  for (int i = 0; i < files.Count(); ++i) {
    const AnsiString line = files[i];
    const std::size_t eq = line.find('=');
    const AnsiString key = eq == AnsiString::npos ? line : line.substr(0, eq);
    // A line without "=" has an empty path and is written back as "key=". With Media "media\S",
    // the line "a=x\y\b.wav" becomes "a=media\S\b.wav": the old folders are dropped, so the media
    // must lie directly in Media.
    const AnsiString path = eq == AnsiString::npos ? AnsiString() : line.substr(eq + 1);
    // A file the disc left out stays left out.
    if (SameText(path, "nil") || path.empty())
      rewritten.Add(key + "=" + path);
    else
      rewritten.Add(key + "=" + Media + "\\" + ExtractFileName(path));
  }
  file->WriteSection("files", rewritten);
  // The code has to be read before the section is erased, as it is the one value put back.
  AnsiString code = file->ReadString("system", "code", "");
  if (code.empty())
    code = UserCode() + "-No" + "code";
  file->EraseSection("system");
  file->WriteString("system", "code", code);
  file->SaveAndFree();
}

void RewriteLinkFiles(const AnsiString& Links, const AnsiString& Name, bool Several,
                      TWinControl* Owner)
{
  const AnsiString links = IncludeTrailingBackslash(Links);
  if (!DirectoryExists(ExcludeTrailingBackslash(links)))
    return;
  std::vector<AnsiString> folders;
  FoldersDeepestFirst(links, folders);
  folders.push_back(links);
  TStepProgress progress("リンクファイルの処理中", 100, Owner);
  for (const AnsiString& folder : folders) {
    for (const AnsiString& name : ListFolder(folder, "*.qvl", faAnyFile & ~faDirectory)) {
      progress.Step(name);
      TDataFile* file = new TDataFile(folder + name);
      int at = -1;
      // The first "openorva=" line counts, whatever its letter case; the prefix is 9 characters
      // long, hence both substr calls.
      for (int i = 0; i < file->Count() && at < 0; ++i)
        if (SameText(file->Strings(i).substr(0, 9), "openorva="))
          at = i;
      const AnsiString old = at < 0 ? AnsiString() : file->Strings(at).substr(9);
      if (old.empty()) {
        // Nothing to change here: NoSave is set so that SaveAndFree releases the object without
        // rewriting the file.
        file->NoSave = true;
        file->SaveAndFree();
        continue;
      }
      AnsiString cdName = "\\" + Name;
      if (Several) {
        const AnsiString oldName = GetCommaTextValue(old, "CDName");
        const int v = AnsiPos("VirtualCD", oldName);
        // AnsiPos counts from 1 and "VirtualCD" has 9 letters. For "\VirtualCD\Disc1" v is 2, the
        // rest from offset 10 is "\Disc1", and with Name "Set" the new name is "\Set\Disc1". A
        // name without "VirtualCD" is kept whole behind the new one.
        AnsiString rest = v == 0 ? oldName : oldName.substr(static_cast<std::size_t>(v - 1) + 9);
        while (!rest.empty() && rest[0] == '\\')
          rest.erase(0, 1);
        cdName += "\\" + rest;
      }
      AnsiString text = SetCommaTextValue(old, "DriveState", "--Virtual CD--");
      text = SetCommaTextValue(text, "CDName", cdName);
      file->SetStrings(at, "openorva=" + text);
      file->SaveAndFree();
    }
  }
}

void ResetAttributes(const AnsiString& Folder, TWinControl* Owner)
{
  const AnsiString root = IncludeTrailingBackslash(Folder);
  std::vector<AnsiString> folders;
  FoldersDeepestFirst(root, folders);
  folders.push_back(root);
  TStepProgress progress("属性の処理中", 100, Owner);
  for (const AnsiString& folder : folders) {
    for (const AnsiString& name : ListFolder(folder, "*.*", faAnyFile & ~faDirectory)) {
      progress.Step(name);
      // Zero clears read-only, hidden and system alike, so that the files can be rewritten or
      // deleted later.
      FileSetAttr(folder + name, 0);
    }
    FileSetAttr(ExcludeTrailingBackslash(folder), faDirectory);
  }
}

void ListTitleFilesDeep(const AnsiString& Folder, TStringList* List)
{
  const AnsiString folder = IncludeTrailingBackslash(Folder);
  for (const AnsiString& name : ListFolder(folder, "*.qvc", faAnyFile & ~faDirectory))
    List->Add(folder + name);
  for (const AnsiString& sub : SubFolders(folder))
    ListTitleFilesDeep(folder + sub + "\\", List);
}

TFreeSpaceProbe SetFreeSpaceProbe(TFreeSpaceProbe P)
{
  // The moved-from function is left in an unspecified state, so the assignment that follows must
  // stay. Passing an empty P brings back the real disk query.
  TFreeSpaceProbe old = std::move(Probe());
  Probe() = std::move(P);
  return old;
}

bool ProbeFreeSpace(const AnsiString& Root, double& FreeBytes)
{
  if (Probe())
    return Probe()(Root, FreeBytes);
  double total = 0;
  return GetDiskSpace(Root, total, FreeBytes);
}
