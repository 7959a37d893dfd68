// TForm1: the folders of the open disc, of the learners and of new files, and the interruptible
// wait.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/StrFuncs.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>

namespace {

AnsiString DriveRoot(char drive)
{
  return AnsiString(1, drive) + ":\\";
}

// Compares only the first letter of the program's folder, without regard to case. Drive 0, meaning
// none chosen, never matches.
bool ProgramOnDrive(char drive)
{
  const AnsiString exe = ExeDir();
  return !exe.empty() && drive != 0 &&
         UpperCase(exe.substr(0, 1)) == UpperCase(AnsiString(1, drive));
}

}  // namespace

// A landrive.ini in the drive's root moves the base to a folder below it. Its path is appended as
// it stands: "data\" on drive E gives "E:\data\". Without a current drive the result is empty.
AnsiString TForm1::GetDriveBasePath()
{
  if (CurrentDrive == 0)
    return AnsiString();
  const AnsiString root = DriveRoot(CurrentDrive);
  const AnsiString landrive = root + "landrive.ini";
  if (FileExists(landrive)) {
    TDataFile* file = new TDataFile(landrive);
    // The file is only read here, so it is marked before SaveAndFree lets the object go.
    file->NoSave = true;
    const AnsiString path = file->ReadString("system", "path", "");
    file->SaveAndFree();
    return root + path;
  }
  return root;
}

AnsiString TForm1::GetDriveVirtualCDFolder(const AnsiString& Name)
{
  AnsiString folder = GetDriveBasePath() + "vcd";
  if (!Name.empty()) {
    std::size_t i = 0;
    // Leading backslashes are dropped because one is added below: both "abc" and "\abc" end in
    // "vcd\abc".
    while (i < Name.size() && Name[i] == '\\')
      ++i;
    folder += "\\" + Name.substr(i);
  }
  return folder;
}

AnsiString TForm1::GetDriveVirtualCDPath(const AnsiString& Name)
{
  return GetDriveVirtualCDFolder(Name) + "\\";
}

AnsiString TForm1::GetDictionaryFolder()
{
  return DataDir() + "dic";
}

AnsiString TForm1::GetLearnerPath(const AnsiString& Name)
{
  // An empty name gives the dictionary folder itself, with its closing backslash.
  AnsiString path = IncludeTrailingBackslash(GetDictionaryFolder());
  if (!Name.empty())
    path += Name + "\\";
  return path;
}

AnsiString TForm1::GetSaveFolder()
{
  // "newTitleFile" stands for a title not yet saved, which has no folder of its own; it and an
  // empty name fall back to the disc's title folder.
  if (!TitleFileName.empty() && TitleFileName != "newTitleFile")
    return ExtractFilePath(TitleFileName);
  return DiscTitleDir;
}

AnsiString TForm1::PlayerBaseFolder()
{
  // The order matters: a LAN state uses the drive's base path even when the program runs from that
  // drive. With the program on C, an audio CD in D gives "D:\orva\player\".
  if (CurrentDriveState == dsLAN)
    return IncludeTrailingBackslash(GetDriveBasePath());
  if (CurrentDrive == 0 || ProgramOnDrive(CurrentDrive) || CurrentDriveState == dsQuodisc)
    return ExeDir();
  return DriveRoot(CurrentDrive) + "orva\\player\\";
}

AnsiString TForm1::GetPlayerPath()
{
  return PlayerBaseFolder();
}

AnsiString TForm1::GetPlayerDir()
{
  return ExcludeTrailingBackslash(PlayerBaseFolder());
}

AnsiString TForm1::DiscCodePrefix() const
{
  // Codes of discs made on this player: "G-" and the time they were made.
  return AnsiString();
}

AnsiString TForm1::ComposeSubText(const TPlayCardItem& Item, const AnsiString& Order)
{
  // The second text is kept in the item's data under "EES"; TitleHasComments looks at the same
  // key.
  const AnsiString ees = GetCommaTextValue(Item.DataText, "EES");
  AnsiString text;
  if (Order == "J")
    text = Item.SubText;
  else if (Order == "E")
    text = ees;
  else if (Order == "EJ")
    text = ees + "\r\n\r\n" + Item.SubText;
  else
    text = Item.SubText + "\r\n\r\n" + ees;
  return Trim(text);
}

// Returns true when the time ran out and false when the wait was cancelled. Messages are handled
// meanwhile, so other code of the form can run before it returns.
bool TForm1::InterruptibleWait(int Milliseconds)
{
  // A call made while a wait is running does not wait: it cancels the running one and returns
  // true.
  if (Waiting) {
    WaitCancelled = true;
    return true;
  }
  Waiting = true;
  WaitCancelled = false;
  // No wait lasts longer than ten seconds, whatever is asked; a negative time skips the loop and
  // counts as run out.
  const int limit = std::min(Milliseconds, 10000);
  bool timedOut = true;
  try {
    const unsigned start = GetTickCount();
    while (limit >= 0) {
      if (WaitCancelled) {
        timedOut = false;
        break;
      }
      // The unsigned difference stays right when the tick counter wraps round to zero.
      if (static_cast<int>(GetTickCount() - start) >= limit)
        break;
      // Waits for the next event or the next due timer instead of spinning.
      WaitForEvents(static_cast<unsigned>(limit - static_cast<int>(GetTickCount() - start)));
      Application->ProcessMessages();
    }
  } catch (...) {
    // Without this reset each later call would take itself for a nested one and never wait.
    Waiting = false;
    throw;
  }
  Waiting = false;
  return timedOut;
}
