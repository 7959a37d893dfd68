#pragma once
// Outside files brought onto the poster board: pictures copied into a picture or background folder
// of the material store, text files into a text folder, and media files or documents attached to
// a picture (sidecar files ".ptm" and ".ptl"). One call sorts the files by kind, imports each and
// builds one report of what could not be imported.
#include "platform/text/AnsiString.h"

#include <functional>

class TInOutImages;
class TSoundRotateImage;
class TStringList;
class TTreeNode;
class TTreeView;
class TWinControl;

// Where an import puts things.
struct TImportPlace {
  TTreeView* Tree = nullptr;          // the material tree; its selected node is the destination
  TInOutImages* Images = nullptr;     // the active page's image layer
  TWinControl* Owner = nullptr;       // owner of the copy's progress window
  std::function<void()> ClosePlayer;  // the main player closed when it is open
};

extern const char* const kReportDashes;  // the report's separator line

// "root\a\b": the root's text, then each level after "\".
AnsiString MaterialFullNodePath(TTreeNode* Node);

// Imports every existing file of the list; each file's object becomes its result (-1 not
// imported, else 0 or an image index). Returns the report ('' when everything was imported).
AnsiString ImportFiles(const TImportPlace& Place, TStringList* Files, TSoundRotateImage* Target);

// The steps, each returning the result (-1 failure); failures that explain themselves add to
// Attachment.
int ImportPicture(const TImportPlace& Place, const AnsiString& File);
int ImportText(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
               AnsiString& Attachment);
int ImportAsLink(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
                 AnsiString& Attachment);
int AttachMedia(const TImportPlace& Place, const AnsiString& File, TSoundRotateImage* Target,
                AnsiString& Attachment);
// A file on another drive than the program's copied into "my media\n<yyyymm>" below the program
// folder's parent, after the learner agrees; Path becomes the copy. False when not copied.
bool CopyToProgramDrive(const TImportPlace& Place, AnsiString& Path);
// The copy's folder for this month: the program folder's parent + "my media\n" + yyyymm + "\".
AnsiString MyMediaFolder();
