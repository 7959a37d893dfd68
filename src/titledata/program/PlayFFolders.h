#pragma once
// Where the player finds its files: the program folder (help pages, virtual CDs, disc title data),
// the data folder (Play.ini, learners, per-disc records) and the user's application data; the two
// plain accessors of Play.ini and the list of installed virtual CDs. Nothing is kept: every call
// asks again.
#include "platform/text/AnsiString.h"

class TObject;
class TStringList;

AnsiString ExeDir();                // the program file's folder, with "\"
AnsiString ExeFolder();             // the same without "\" (a drive root keeps it)
AnsiString HelpDir();               // ExeDir + "help\"
AnsiString AppDataFolder();         // the user's application data; the Windows folder when unknown
AnsiString AppDataDir();            // with "\"
AnsiString AppDataProductFolder();  // AppDataDir + "orva\player"
// The program folder when the program lies on a local fixed or removable drive other than the one
// of the application data; otherwise the application-data product folder. Not created here.
AnsiString DataFolder();
AnsiString DataDir();  // with "\"

// A shell special folder by its CSIDL number, without "\"; false and "" when there is none.
bool SpecialFolderPath(TObject* Window, int Folder, AnsiString& Path);
// The logged-on user, or "UnKnown".
AnsiString WindowsUserName();

// Play.ini in the data folder; neither creates the file. ReadPlayIni gives "" (not the default)
// when the file is missing.
void WritePlayIni(const AnsiString& Section, const AnsiString& Key, const AnsiString& Value);
AnsiString ReadPlayIni(const AnsiString& Section, const AnsiString& Key, const AnsiString& Default);

// Appends the folders below ExeDir + "vcd" that hold both "vcd.ini" and "contents.dat", relative
// to it: "" for "vcd" itself, "\name", "\name\sub", ...; a folder comes before those below it.
void ListVirtualCDFolders(TStringList* List);
// The learners' root, "<data folder>\dic\", and the names of its sub-folders (the learners) in
// the order the folder lists them; nothing when the root is missing. Location 0 is the local
// root, the only one there is.
AnsiString LearnerRootPath();
void ListLearnerFolders(TStringList* List, unsigned char Location);
// A nine-character disc code as its first six characters, the separator and the code
// ("ABCDEFGHI", '\' -> "ABCDEF\ABCDEFGHI"); other codes unchanged.
AnsiString VirtualCDCodePath(const AnsiString& Code, char Separator);
