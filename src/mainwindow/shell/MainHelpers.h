#pragma once
// Small operations of the main window's module that many of its parts and the other windows
// share: pictures fitted into a control, the display-key value parsers, the learners' folders,
// and the tests that tell whether the mouse
// has left a pop-up panel.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Types.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/text/AnsiString.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"

class TBitmap;
class TControl;
class TCustomIniFile;
class TImage;
class TStringList;

// The stretched picture of a file (".bmp", ".jpg" or ".qvj") in the control, keeping its aspect
// and enlarged at most eight times; false (the control unchanged) for other files.
bool LoadPictureFitted(TImage* Image, const AnsiString& FileName, TColor BackColor);
void DrawBitmapFitted(TImage* Image, const TBitmap* Bitmap, TColor BackColor, int MaxScale);
TRect FitRectKeepingAspect(int DestWidth, int DestHeight, int SrcWidth, int SrcHeight,
                           int MaxScale);

// The display-key parsers: the index of the first name equal to the text without regard to
// case, else the default.
int StrToOffOn(const AnsiString& Text, int Default);
int StrToAlign(const AnsiString& Text, int Default);
int StrToLanguageMode(const AnsiString& Text, int Default);
int StrToWindowPlacement(const AnsiString& Text, int Default);
int StrToMonitorStyle(const AnsiString& Text, int Default);
int StrToOffOnFull(const AnsiString& Text, int Default);
int StrToIndentType(const AnsiString& Text, int Default);
int StrToAlignment(const AnsiString& Text, int Default);

// Every installed font face but the vertical-writing ones, each with its character set as object.
void ListInstalledFonts(TStringList* List);
// The pronunciation font: its file recorded for the face under the user's "EUDC\932" key (when
// not there yet) and its glyphs put behind the face.
void LinkEudcFont(const AnsiString& FontFile, const AnsiString& FaceName);
// A media file brought onto the player folder's drive (asking first): 1 use it (Path then names
// the copy), 5 skip it, 2 stop.
int EnsureMediaOnPlayerDrive(AnsiString& Path, bool MoreFollow);
// The title history's stored entries (the values of its Play.ini section, in the order of the
// file), no more than closing writes: a longer section, which only a damaged or hand-made file
// has, gives its first ones.
void ReadStoredTitleHistory(TCustomIniFile& Ini, TStringList& Entries);
// The value of the named item of a comma text split by the class library's rules.
AnsiString LookupCommaTextValue(const AnsiString& CommaText, const AnsiString& Name);
