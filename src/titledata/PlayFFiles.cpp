/*
 * Walks a folder tree depth-first and stops at the first file that holds the key with the wanted
 * value. Each level makes two passes, one over the files and one over the sub-folders, into which
 * it recurses. Messages are handled before each entry, so other code of the program can run in the
 * middle of a search.
 */
#include "titledata/PlayFFiles.h"

#include "foundation/Compress.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Application.h"

#include <string>

namespace {

// The search lets pending messages run between entries, so the windows stay alive.
class TProgressScope {
public:
  void Step() { Application->ProcessMessages(); }
};

AnsiString Search(const AnsiString& folder, const AnsiString& key, const AnsiString& value, const AnsiString& ending,
                  TProgressScope& progress)
{
  TSearchRec f;
  if (FindFirst(folder + "*" + ending, faReadOnly | faHidden | faArchive, f) == 0) {
    do {
      progress.Step();
      if (f.Attr & (faDirectory | faSymLink))
        continue;
      TCompressStringList lines;
      lines.LoadFromFile(folder + f.Name);
      if (lines.Values(key) == value) {
        // Leaving early skips the FindClose after the loop, so the listing is closed here.
        FindClose(f);
        return folder + f.Name;
      }
    } while (FindNext(f) == 0);
  }
  FindClose(f);
  // This listing returns plain files too; the test in the loop picks out the folders.
  if (FindFirst(folder + "*.*", faDirectory | faReadOnly | faHidden | faArchive, f) == 0) {
    do {
      progress.Step();
      // A linked folder may lead back up the tree; the search keeps to real folders.
      if (!(f.Attr & faDirectory) || (f.Attr & faSymLink) || f.Name == "." || f.Name == "..")
        continue;
      // The backslash is needed because names are joined straight onto the folder.
      const AnsiString found = Search(folder + f.Name + "\\", key, value, ending, progress);
      if (!found.empty()) {
        FindClose(f);
        return found;
      }
    } while (FindNext(f) == 0);
  }
  FindClose(f);
  return AnsiString();
}

}  // namespace

AnsiString FindFileByKeyValue(const AnsiString& Folder, const AnsiString& Key, const AnsiString& Value,
                              const AnsiString& NameEnding)
{
  TProgressScope progress;
  return Search(Folder, Key, Value, NameEnding, progress);
}
