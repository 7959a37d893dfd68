/*
 * Fits pictures into image controls, turns stored names into numbers, and handles fonts, media
 * files and comma texts for the windows that share these functions. A picture goes from file to
 * bitmap in LoadPictureFitted, is painted by DrawBitmapFitted, and gets its place from
 * FitRectKeepingAspect. The name parsers all rest on one lookup in which a name's position is its
 * value. The functions keep no state of their own between calls, though the font and media helpers
 * act on the registry and on files.
 */
#include "mainwindow/shell/MainHelpers.h"

#include "mainwindow/PlayU.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/FontList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFPaths.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace {

// The position in the list is the result, so reordering or inserting names changes what stored
// settings mean. "ALTOP" against the list of StrToAlign gives 1; an unknown or empty text gives
// def.
int IndexOfName(const AnsiString& text, int def, std::initializer_list<const char*> names)
{
  int i = 0;
  for (const char* n : names) {
    if (SameText(text, n))
      return i;
    ++i;
  }
  return def;
}

}  // namespace

// Shrinks the target box to the picture's proportions and centres it. Both source sides must be
// above zero, since they are used as divisors.
TRect FitRectKeepingAspect(int DestWidth, int DestHeight, int SrcWidth, int SrcHeight, int MaxScale)
{
  int w = DestWidth, h = DestHeight;
  // The limit applies only when the enlarged picture stays inside the box both ways; zero or less
  // means no limit. A 100 x 50 picture in a 1000 x 1000 box with a limit of 8 gives a box of 800 x
  // 400, placed at left 100 and top 300.
  if (MaxScale > 0 && MaxScale * SrcHeight < DestHeight && MaxScale * SrcWidth < DestWidth) {
    w = MaxScale * SrcWidth;
    h = MaxScale * SrcHeight;
  }
  // Cross-multiplying compares the proportions without fractions. A 200 x 100 picture in a 300 x
  // 300 box without a limit keeps the width and gets a height of 150.
  if (SrcWidth * h < SrcHeight * w)
    w = SrcWidth * h / SrcHeight;
  else
    h = SrcHeight * w / SrcWidth;
  const int left = (DestWidth - w) / 2, top = (DestHeight - h) / 2;
  return TRect(left, top, left + w, top + h);
}

void DrawBitmapFitted(TImage* Image, const TBitmap* Bitmap, TColor BackColor, int MaxScale)
{
  // An empty bitmap leaves the control and its present picture as they are, and keeps zero
  // divisors away from the fitting.
  if (Bitmap->Width() * Bitmap->Height() == 0)
    return;
  // The alignment comes first because it can change the width and height read below. Dropping the
  // old graphic then lets the canvas start on a fresh bitmap of the control's size.
  Image->SetAlign(alClient);
  Image->Picture()->SetGraphic(nullptr);
  TCanvas* canvas = Image->Canvas();
  canvas->Brush()->SetColor(BackColor);
  // Painted over the whole area, so the bands beside a picture of other proportions show
  // BackColor.
  canvas->FillRect(TRect(0, 0, Image->Width(), Image->Height()));
  canvas->StretchDraw(FitRectKeepingAspect(Image->Width(), Image->Height(), Bitmap->Width(),
                                           Bitmap->Height(), MaxScale),
                      Bitmap);
}

bool LoadPictureFitted(TImage* Image, const AnsiString& FileName, TColor BackColor)
{
  if (!FileExists(FileName))
    return false;
  const AnsiString ext = LowerCase(ExtractFileExt(FileName));
  TBitmap bitmap;
  try {
    if (ext == ".bmp") {
      bitmap.LoadFromFile(FileName);
    } else if (ext == ".jpg" || ext == ".qvj") {
      // A ".qvj" file is read as an ordinary JPEG.
      TJPEGImage jpeg;
      jpeg.LoadFromFile(FileName);
      bitmap.Assign(jpeg);
    } else {
      return false;
    }
  } catch (const std::exception&) {
    // A damaged file ends here, before anything is drawn, so the old picture stays.
    return false;
  }
  DrawBitmapFitted(Image, &bitmap, BackColor, 8);
  return true;
}

int StrToOffOn(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"Off", "On"});
}
int StrToAlign(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default,
                     {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
}
int StrToLanguageMode(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"lmJapanese", "lmEnglish", "lmEngJap"});
}
int StrToWindowPlacement(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"wsTop", "wsBottom", "wsMax", "wsBounds"});
}
int StrToMonitorStyle(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"msSystem", "msBlight", "msCinema"});
}
int StrToOffOnFull(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"Off", "On", "hsFull"});
}
int StrToIndentType(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"itOrva", "itStandard", "itFlat", "itDialog"});
}
int StrToAlignment(const AnsiString& Text, int Default)
{
  return IndexOfName(Text, Default, {"taLeftJustify", "taRightJustify", "taCenter"});
}

void ListInstalledFonts(TStringList* List)
{
  // The character set travels as an integer in the object pointer; it is not an object to be
  // freed.
  List->Clear();
  for (const AnsiString& face : InstalledFontNames())
    if (!face.empty() && face[0] != '@')
      List->AddObject(face,
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(FontCharsetOf(face))));
}

void LinkEudcFont(const AnsiString& FontFile, const AnsiString& FaceName)
{
  try {
    TRegistry reg;
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (reg.OpenKey("EUDC\\932", true)) {
      const AnsiString stored = reg.ValueExists(FaceName) ? reg.ReadString(FaceName) : AnsiString();
      // A stored value that already contains the file name is kept, even if it holds more;
      // otherwise the whole value is replaced.
      if (AnsiPos(FontFile, stored) == 0)
        reg.WriteString(FaceName, FontFile);
      reg.CloseKey();
    }
  } catch (const std::exception&) {
    // The link below works without the record.
  }
  LinkFontFile(FontFile, FaceName);
}

int EnsureMediaOnPlayerDrive(AnsiString& Path, bool MoreFollow)
{
  // Before the main form exists the player path, and with it the drive passed on, is empty.
  const AnsiString player = Form1 ? Form1->GetPlayerPath() : AnsiString();
  return InstallMediaFile(ExtractFileDrive(player), Path, MoreFollow);
}

AnsiString LookupCommaTextValue(const AnsiString& CommaText, const AnsiString& Name)
{
  TStringList list;
  list.SetCommaText(CommaText);
  // A missing name and a name with an empty value both give an empty string, so callers cannot
  // tell them apart.
  return list.IndexOfName(Name) >= 0 ? list.Values(Name) : AnsiString();
}

