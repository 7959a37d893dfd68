#pragma once
// The demo disc: a virtual CD made with the player's own writers, so that a first start has a
// disc to open and the tests have one to read. It holds four short titles of English phrases
// with Japanese sub texts: one plain, one whose phrases share page texts, one with virtual tracks
// (best-choice questions), some of whose phrases have pictures, and one of single words, each
// with a picture of its own (cards for the games). Its code and time stamps are fixed, so
// that with tones the same bytes come out every time.
#include "platform/text/AnsiString.h"

#include <vector>

extern const char* const DemoDiscCode;    // the code every title of the disc carries
extern const char* const DemoDiscFolder;  // below the program folder's "vcd"
extern const char* const DemoDiscName;    // the disc's name in PlayCDs.ini

// Makes the disc below the program folder (a system path with or without "\"): the virtual CD
// with its vcd.ini and media in "vcd\" + DemoDiscFolder, the titles, their pictures and
// PlayCDs.ini in the disc's title folder. Speech comes from espeak-ng unless tones is set or it
// is not installed. False, with the reason, when something cannot be written.
bool MakeDemoDisc(const AnsiString& programFolder, bool tones, AnsiString* error = nullptr);

// A second, smaller disc beside the demo disc, as a shop sets one up: two titles of numbers and
// days in tones, a launcher with two guidebooks and the poster board's button whose store
// demonstration only the close code "2580" ends, and the second title's media moved out of the
// disc's folder to DemoShopMovedMedia (the disc's opening looks for it). With the two discs the
// program's start asks which to open, and the launcher offers its "Disk Rack". False, with the
// reason, when something cannot be written.
extern const char* const DemoShopDiscCode;
extern const char* const DemoShopDiscFolder;
extern const char* const DemoShopDiscName;
bool MakeDemoShopDisc(const AnsiString& programFolder, AnsiString* error = nullptr);
AnsiString DemoShopMovedMedia(const AnsiString& programFolder);

// Two small discs in a rack (a folder below "vcd" that holds discs, not a disc itself), a title
// each, in tones: the disc menu and the launcher's "Disk Rack" group them under the rack's name.
// False, with the reason, when something cannot be written.
extern const char* const DemoRackFolder;
extern const char* const DemoRackDiscCodes[2];
bool MakeDemoRackDiscs(const AnsiString& programFolder, AnsiString* error = nullptr);

// The title files of the demo disc below the program folder, in disc order.
std::vector<AnsiString> DemoDiscTitleFiles(const AnsiString& programFolder);

// Whether the program folder's "vcd" folder holds a virtual CD: a folder with a vcd.ini, at any
// depth (linked folders are not entered).
bool HasVirtualCD(const AnsiString& programFolder);

// Adds a short video title to the demo disc below the program folder: an uncompressed AVI of four
// coloured scenes (red, green, blue, yellow, a white square crossing each, a tone under each)
// as one more file and track of the virtual CD, and the title "色 (Colours)" whose four phrases
// are the scenes. The disc must be made first; adding it again changes nothing. False, with the
// reason, when something cannot be written.
bool MakeDemoVideoTitle(const AnsiString& programFolder, AnsiString* error = nullptr);

// The video title's file, and the colour of each of its phrases (0xRRGGBB), in order.
AnsiString DemoVideoTitleFile(const AnsiString& programFolder);
std::vector<unsigned> DemoVideoColours();
