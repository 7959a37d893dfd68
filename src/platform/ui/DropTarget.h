#pragma once
// Things dragged onto a window from other programs (a browser's link, a selected text), as the
// window system's drag and drop offers them. A window registers one drop target; the target asks
// the dropped data for the two formats the program understands: plain text and a link address
// ("UniformResourceLocator": a browser's text/x-moz-url, else the first of a text/uri-list). Both
// arrive in the program's own code page. Files dragged from the file manager are not offered here:
// they arrive as dropped files (DropFiles.h).
#include "platform/text/AnsiString.h"

#include <string>
#include <vector>

class TWinControl;

// What a drop offers; each getter is false when the data has no such format.
class TDropData {
public:
  virtual ~TDropData() = default;
  virtual bool GetText(AnsiString& Text) const = 0;
  virtual bool GetUrl(AnsiString& Url) const = 0;
};

// Drop effects.
enum : int { deNone = 0, deCopy = 1, deMove = 2, deLink = 4 };

// Results of the target's calls: 0 wanted, 1 not wanted.
enum : int { drAccept = 0, drRefuse = 1 };

class IDropTarget {
public:
  virtual ~IDropTarget() = default;
  virtual int DragEnter(const TDropData& Data, int& Effect) = 0;
  virtual int DragOver(int& Effect) = 0;
  virtual int DragLeave() = 0;
  virtual int Drop(const TDropData& Data, int& Effect) = 0;
};

// Registers the target for the control's window (one per window: a second registration replaces
// the first); the registration ends with the window or with RevokeDragDrop. Throws when the
// control has no window.
void RegisterDragDrop(TWinControl* Control, IDropTarget* Target);
void RevokeDragDrop(TWinControl* Control);

// The drive path a "file:///" address names: every %XX escape decoded (the bytes UTF-8, as
// browsers and file managers write them), "/" turned into "\"; "X:/..." names a drive, any other
// path is a host path mapped through the drive table. Empty when it names no drive path.
AnsiString FileUrlToPath(const AnsiString& Url);
// The "file:///" address (UTF-8, percent-encoded) of a drive path; empty when it cannot be mapped.
std::string PathToFileUrl(const AnsiString& Path);
