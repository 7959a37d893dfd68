#pragma once
// The learner store: a learner is nothing but a folder directly below the learner root
// ("<data folder>\dic\"), named as the learner typed it; inside it one folder per disc, named by
// the disc's code, holds the learner's result files, reading history and launcher settings of
// that disc. The learner page, the launcher and the learning history all go through these.
//
// Every operation acts on one folder directly below the root: a name that Windows would reduce
// to nothing ("", blanks, ".", ".."), or one holding a path separator, never reaches the root or
// another folder. Such a name counts as taken, and creating, renaming or removing it fails.
#include "platform/text/AnsiString.h"
#include "platform/text/DateTime.h"

#include <vector>

// The learner root with its trailing "\"; with a name, that learner's folder with "\".
AnsiString GetLearnerPath(const AnsiString& Name = AnsiString());
// The learner's folder of a disc, with "\" ("<root><name>\<disc code>\").
AnsiString LearnerDiscFolder(const AnsiString& Name, const AnsiString& DiscCode);
// Where the launcher puts the learners it removes: "<data folder>\dicdel\".
AnsiString DeletedLearnersPath();

// The learners, sorted without regard to case in the system's collation; none when the root is
// missing. Files lying in the root are not learners, nor folders whose names are no learner
// folder names (IsLearnerFolderName).
std::vector<AnsiString> ListLearnersSorted();
// The position of a name among sorted learners, compared without regard to case; -1 when absent.
int FindLearner(const std::vector<AnsiString>& Learners, const AnsiString& Name);

// Whether the name can stand for one folder directly below the root.
bool IsLearnerFolderName(const AnsiString& Name);
// Whether a new learner of this name cannot be made because its folder is there already (or the
// name does not name a folder of its own).
bool LearnerNameTaken(const AnsiString& Name);
// Why a new learner cannot take the typed name, as the message that says so; '' when it can. The
// brackets "[" and "]" are refused: a learner's readings and marks are kept in sections named
// after the learner, and files made elsewhere may not read such a name back whole.
AnsiString RefusedLearnerName(const AnsiString& Name);
// Whether the typed name begins with a prefix that the learner page keeps for other users
// ("guest", "teacher"; letter case as written).
bool HasReservedLearnerPrefix(const AnsiString& Name);

// Creates the learner's folder (and a missing root); true when it is there afterwards.
bool CreateLearnerFolder(const AnsiString& Name);
// Renames a learner's folder; false when either name is not a folder name of its own, the old
// folder is missing, the new one exists, or the move fails.
bool RenameLearnerFolder(const AnsiString& OldName, const AnsiString& NewName);
// The name the learner has now when it was renamed in this run through RenameLearnerFolder (its
// folder there); '' when it was not, or its folder is gone.
AnsiString RenamedLearner(const AnsiString& Name);
// Deletes the learner's folder with everything in it for good; true only when all of it is gone.
bool DeleteLearnerFolder(const AnsiString& Name);
// Moves the learner's folder into the deleted learners' folder (made when missing) under the name
// followed directly by the time, "yyyymmddhhnnss"; true when the learner's folder is gone.
bool MoveLearnerToDeleted(const AnsiString& Name, TDateTime When);
// The name of a new learner made from another and the hour: "<name>-yyyymmddhh".
AnsiString HourLearnerName(const AnsiString& Base, TDateTime When);
