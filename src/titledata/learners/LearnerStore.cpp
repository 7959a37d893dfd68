// The learner store: the folders of the learners below the data folder.
#include "titledata/learners/LearnerStore.h"

#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "titledata/program/PlayFFolders.h"

#include <algorithm>
#include <utility>

AnsiString GetLearnerPath(const AnsiString& Name)
{
  // The root already ends in a separator, which is why the name is appended directly here and in
  // the functions below.
  const AnsiString root = LearnerRootPath();
  return Name.empty() ? root : root + Name + "\\";
}

AnsiString LearnerDiscFolder(const AnsiString& Name, const AnsiString& DiscCode)
{
  return GetLearnerPath(Name) + DiscCode + "\\";
}

AnsiString DeletedLearnersPath()
{
  return DataDir() + "dicdel\\";
}

std::vector<AnsiString> ListLearnersSorted()
{
  TStringList names;
  ListLearnerFolders(&names, 0);
  std::vector<AnsiString> sorted;
  // A folder whose name is no learner's (".. ", "...") would stand for the root or its parent.
  for (int i = 0; i < names.Count(); ++i)
    if (IsLearnerFolderName(names[i]))
      sorted.push_back(names[i]);
  // The order comes from AnsiCompareText, the same comparison FindLearner uses, so a position
  // found there agrees with this list; names that compare equal keep the order in which they were
  // listed.
  std::stable_sort(sorted.begin(), sorted.end(), [](const AnsiString& a, const AnsiString& b) {
    return AnsiCompareText(a, b) < 0;
  });
  return sorted;
}

int FindLearner(const std::vector<AnsiString>& Learners, const AnsiString& Name)
{
  for (std::size_t i = 0; i < Learners.size(); ++i)
    if (AnsiCompareText(Learners[i], Name) == 0)
      return static_cast<int>(i);
  return -1;
}

bool IsLearnerFolderName(const AnsiString& Name)
{
  // A separator would make the learner a folder further down, or climb out of the root.
  return !TrimNameEnd(Name).empty() && !HasForbiddenNameChar(Name);
}

bool LearnerNameTaken(const AnsiString& Name)
{
  // Without this test an empty name would ask about the root folder itself.
  if (TrimNameEnd(Name).empty())
    return true;
  return DirectoryExists(LearnerRootPath() + Name);
}

AnsiString RefusedLearnerName(const AnsiString& Name)
{
  if (AnsiPos("[", Name) > 0 || AnsiPos("]", Name) > 0)
    return "名前に 記号 < [ ] > は使えません";
  return AnsiString();
}

bool HasReservedLearnerPrefix(const AnsiString& Name)
{
  // The comparison covers just the leading characters, so "guest7" matches; a shorter name such as
  // "gue" does not, nor does "Guest".
  return Name.compare(0, 5, "guest") == 0 || Name.compare(0, 7, "teacher") == 0;
}

bool CreateLearnerFolder(const AnsiString& Name)
{
  if (!IsLearnerFolderName(Name))
    return false;
  const AnsiString folder = LearnerRootPath() + Name;
  ForceDirectories(folder);
  // Success is judged by the folder being there, so a learner that already exists also gives true.
  return DirectoryExists(folder);
}

namespace {

// The renames of this run, oldest first: a window that still holds an old name follows them.
std::vector<std::pair<AnsiString, AnsiString>>& Renames()
{
  // The list lives in memory for the run of the program, so renames of an earlier run are not
  // known.
  static std::vector<std::pair<AnsiString, AnsiString>> renames;
  return renames;
}

}  // namespace

bool RenameLearnerFolder(const AnsiString& OldName, const AnsiString& NewName)
{
  if (!IsLearnerFolderName(OldName) || !IsLearnerFolderName(NewName))
    return false;
  const AnsiString root = LearnerRootPath();
  // Both folders are checked before the move, so a rename never merges one learner into another
  // that is already there.
  if (!DirectoryExists(root + OldName) || DirectoryExists(root + NewName))
    return false;
  if (!RenameFile(root + OldName, root + NewName) || !DirectoryExists(root + NewName))
    return false;
  // Recorded after the move is confirmed, since RenamedLearner would otherwise lead windows to a
  // name that was not taken.
  Renames().emplace_back(OldName, NewName);
  return true;
}

AnsiString RenamedLearner(const AnsiString& Name)
{
  AnsiString now = Name;
  // One pass from oldest to newest follows chains: after A to B and B to C, asking for A gives C.
  // After A to B and back to A the result equals the name asked for, which counts as not renamed.
  for (const auto& rename : Renames())
    if (SameFileName(rename.first, now))
      now = rename.second;
  if (SameFileName(now, Name) || !DirectoryExists(LearnerRootPath() + now))
    return AnsiString();
  return now;
}

bool DeleteLearnerFolder(const AnsiString& Name)
{
  if (!IsLearnerFolderName(Name))
    return false;
  const AnsiString folder = LearnerRootPath() + Name;
  return DeleteFolderTree(folder) && !DirectoryExists(folder);
}

bool MoveLearnerToDeleted(const AnsiString& Name, TDateTime When)
{
  if (!IsLearnerFolderName(Name))
    return false;
  const AnsiString folder = LearnerRootPath() + Name;
  if (!DirectoryExists(folder))
    return false;
  const AnsiString target = DeletedLearnersPath();
  ForceDirectories(target);
  // In the time pattern "nn" is the minutes, as "mm" is the month. The seconds keep apart learners
  // of the same name removed at different times. The outcome of the move is read from the source
  // folder below.
  MoveFile(folder, target + Name + FormatDateTime("yyyymmddhhnnss", When));
  return !DirectoryExists(folder);
}

AnsiString HourLearnerName(const AnsiString& Base, TDateTime When)
{
  // The name is exact to the hour, so two calls with the same base within one hour give the same
  // name; LearnerNameTaken can tell whether it is in use.
  return Base + "-" + FormatDateTime("yyyymmddhh", When);
}
