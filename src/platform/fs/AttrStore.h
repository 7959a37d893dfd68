#pragma once
// Host side of the attributes, for the fs layer's own file functions.
#include <string>
#include <sys/stat.h>

namespace attrstore {

// The stored hidden/system/archive bits (and a folder's read-only bit) of a host path.
int Stored(const std::string& host);
// Stores those bits (the others are ignored); 0 or errno.
int Store(const std::string& host, int bits);
// The full Windows attributes of a host path whose lstat is st. cdrom: the drive is a CD-ROM.
int Attributes(const std::string& host, const struct stat& st, bool cdrom);
// Sets all four attributes of a host path; 0 or errno.
int SetAttributes(const std::string& host, int attr);
// Bookkeeping of the per-folder store when a file goes away or moves (no-ops for xattrs).
void Forget(const std::string& host);
void Move(const std::string& from, const std::string& to);

} // namespace attrstore
