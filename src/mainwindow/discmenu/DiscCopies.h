#pragma once
// Copies of virtual CDs: a Quodisc's virtual CDs installed on the hard disk and a virtual CD cut
// out with chosen titles. The file work that needs no window.
#include "platform/text/AnsiString.h"

#include <functional>

class TStringList;
class TWinControl;

// Every folder under Folder (Folder included) that holds vcd.ini, with "\", a folder before the
// folders below it.
void CollectVCDFolders(const AnsiString& Folder, TStringList* List);
// Last-write time of Folder as "yyyymmddhhnnss", two random capitals and the number of entries
// directly in it that are anything but a plain folder.
AnsiString MakeMediaStamp(const AnsiString& Folder);
// The title a disc set's "orvastart.ini" (at Root or in Root's "system") names; Default without.
AnsiString ReadDiscSetTitle(const AnsiString& Root, const AnsiString& Default);
// Points every files line of DiscFolder's vcd.ini at the copied media: Media (relative to the
// program folder, "media\<stamp>") + "\" + the file name; keeps only the code in system (the
// user code + "-Nocode" when there was none).
void RewriteInstalledVCDIni(const AnsiString& DiscFolder, const AnsiString& Media);
// The link files below Links (deepest folders first, Links last) get the virtual-CD drive state
// and the disc's new name.
void RewriteLinkFiles(const AnsiString& Links, const AnsiString& Name, bool Several,
                      TWinControl* Owner);
// Every file below Folder gets the normal attribute, every folder the folder attribute alone.
void ResetAttributes(const AnsiString& Folder, TWinControl* Owner);
// The one-line page that sends a disc's own links page on to the set's common one.
extern const char* const LinksRedirectPage;

// Every title file (*.qvc) of Folder (with "\"), then of its sub-folders.
void ListTitleFilesDeep(const AnsiString& Folder, TStringList* List);

// The free bytes of a drive's root; tests put their own figures in. Returns the previous probe.
using TFreeSpaceProbe = std::function<bool(const AnsiString& Root, double& FreeBytes)>;
TFreeSpaceProbe SetFreeSpaceProbe(TFreeSpaceProbe Probe);
bool ProbeFreeSpace(const AnsiString& Root, double& FreeBytes);
