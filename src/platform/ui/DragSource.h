#pragma once
// Files dragged out of our windows to other programs (the file manager, an editor): the drag
// offers their file URLs with the copy effect. Escape or the right button cancels it, releasing
// the left button drops it; the cursors are the system's own. Tests replace the drag itself with
// SetFileDragHook and see the URLs instead.
#include "platform/text/AnsiString.h"

#include <functional>
#include <string>
#include <vector>

class TControl;
class TStringList;

// The files of one folder as a drag offers them: the file URL of Folder\Name for each name (a
// name that does not map stays empty). False, and no URLs, for an empty list.
bool GetShellDataObject(const AnsiString& Folder, const TStringList& Names,
                        std::vector<std::string>& Urls);

// What a running drag does next: 0 go on, 1 drop, 2 cancel.
int QueryContinueDrag(bool EscapePressed, bool LeftDown, bool RightDown);
// The cursor a drag shows for an effect: 0, the system's default cursors.
int GiveFeedback(int Effect);

// Drags the URLs from the control (synchronously, until dropped or cancelled); the effect the
// drop took (deCopy), or deNone when it was cancelled or nothing took it.
int DoFileDrag(TControl* Source, const std::vector<std::string>& Urls);
using TFileDragHook = std::function<int(TControl* Source, const std::vector<std::string>& Urls)>;
// Returns the previous hook (empty: the real drag).
TFileDragHook SetFileDragHook(TFileDragHook Hook);
