#pragma once
// File attributes as Windows keeps them. Read-only is the owner's write bit of a file (for a
// folder, where Windows' read-only flag only marks it, it is kept like the others); archive,
// hidden and system are kept in the user extended attribute "user.orva.attr", or, on file
// systems without extended attributes, in the hidden file ".orva-attrs" of the folder. A new
// file has no attributes (archive off). Every file on a CD-ROM drive is read-only.
#include "platform/text/AnsiString.h"

enum : int {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSysFile = 0x04,
  faVolumeID = 0x08,
  faDirectory = 0x10,
  faArchive = 0x20,
  faAnyFile = 0x3F,
  faSymLink = 0x400,   // the entry is a symbolic link (reported by the file search only)
};

// The attributes of a file or folder (faDirectory included), -1 with the last error set when it
// cannot be found.
int FileGetAttr(const AnsiString& fileName);
// Sets read-only, hidden, system and archive (faDirectory and faVolumeID are ignored). 0 or the
// Windows error code, as the class library returns it. A symbolic link is left as it is: its
// target may lie anywhere.
int FileSetAttr(const AnsiString& fileName, int attr);

// For tests: keep the attributes in the per-folder store even where extended attributes work.
void UseFolderAttributeStore(bool always);
