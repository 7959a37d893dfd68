#pragma once
// The page files of the poster board on disk: each saved page is a poster file (".ptp") and its
// preview picture (".jpg") of the same base name, in the page folder below the program folder or
// one of its sub-folders. Here: where that folder is, the proposed name of a save, the choice of
// the file to save to (never outside the page folder), and the page files listed, renamed, moved
// and deleted always together with their previews.
#include "platform/text/DateTime.h"
#include "platform/text/AnsiString.h"

class TComponent;
class TStringList;

// The program folder + "voradezidid\file", without "\" at the end.
AnsiString PosterPageFolder();
// The name proposed for a page saved at that moment: "2009-10-10(土)22-44-38" (the weekday's
// short name as the system writes it).
AnsiString PosterPageDefaultName(TDateTime When);
// The preview picture of a page file: the same name with ".jpg".
AnsiString PosterPagePreview(const AnsiString& PageFile);

// The base names of the folder's page files, sorted as a string list sorts (no letter case).
void ListPosterPageNames(const AnsiString& Folder, TStringList* Names);
// Every sub-folder of a folder, at any depth, as paths relative to it ("a", "a\b", ...), each
// folder before those below it, siblings in name order.
void ListPosterPageFolders(const AnsiString& Folder, TStringList* Folders);

// A page file of the folder takes a new base name, its preview too when it has one. A new name
// that is not one plain name (a path, "." or "..", a character Windows forbids), or a name taken,
// fails; when the preview cannot follow, the page file gets its old name back. False on failure.
bool RenamePosterPage(const AnsiString& Folder, const AnsiString& OldName,
                      const AnsiString& NewName);
// The page file and its preview move into another folder, replacing a page of that name there
// (and its preview: a preview left behind would show another page). A page moved onto its own
// folder stays as it is. False when the page file could not be moved.
bool MovePosterPage(const AnsiString& FromFolder, const AnsiString& Name,
                    const AnsiString& ToFolder);
// Deletes the page file and its preview; true when the page file is gone.
bool DeletePosterPage(const AnsiString& Folder, const AnsiString& Name);

// The save dialog for a page: a fresh time-stamp name in the page folder. A file chosen outside
// the page folder and its sub-folders is refused with a message and the dialog comes again.
// True with the file name (extension ".ptp") when a file was chosen; false when cancelled.
bool ChoosePosterPageFile(TComponent* Owner, const AnsiString& PageFolder, AnsiString& FileName);
