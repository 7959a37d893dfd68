#pragma once
// Host-side helpers (host paths, errno results) for the fs layer itself and for the files of the
// Orva root (drive table, registry store). Files of the drives go through FileSys.h instead.
#include <string>

namespace hostio {

bool IsDir(const std::string& hostPath);          // follows links
bool IsFileOrDir(const std::string& hostPath);    // lstat: anything there at all
bool ReadAll(const std::string& hostPath, std::string& bytes, int* err = nullptr);
// Writes a temporary file beside the target, flushes it to disk and renames it over the target.
// Returns 0 or an errno value; the target is untouched on failure. modeFrom: a host file whose
// permission bits the new file takes (empty: 0644 less the umask).
int WriteAtomic(const std::string& hostPath, const std::string& bytes, const std::string& modeFrom = {});
// The same with the given permission bits.
int WriteAtomicMode(const std::string& hostPath, const std::string& bytes, unsigned mode);

// Temporary files of saves: ".orva-tmp-<target name>-XXXXXX" beside the target. A save holds a lock
// on its temporary file until it is renamed over the target; one that no save holds any more (its
// save was killed half-way) is stale, and goes when the target is next saved, or at start.
// Creates such a file for the target, locked; the descriptor, or -1 with errno set.
int CreateSaveTemp(const std::string& hostPath, std::string& tempPath);
// Removes the stale temporary files of the target's saves.
void RemoveStaleTemps(const std::string& hostPath);
// Removes the stale temporary files in the folder and every folder below it (links not followed);
// the number removed. For the Orva root at start.
int RemoveStaleTempsUnder(const std::string& folder);
std::string Parent(const std::string& hostPath);
std::string BaseName(const std::string& hostPath);
// Names of our own bookkeeping files, never shown as files of a drive.
bool IsInternalName(const std::string& name);

} // namespace hostio
