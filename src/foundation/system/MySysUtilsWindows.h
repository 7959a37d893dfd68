#pragma once
// Window, picture and screen helpers of MySysUtils: colour names as title files store them,
// pictures from the program's resources and from the desktop's icons, thumbnails, lightening,
// captures of our own windows, the input-method state and the geometry of the work area and
// monitors.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

class TBitmap;
class TImageList;
class TStringList;
class TControl;
class TWinControl;
class TCustomEdit;

// The colour's name ("clRed", "clBtnFace", ...) or, for any other value, its signed number.
AnsiString ColorToText(TColor Color);

// Loads the resource "Name" of the given type from the program's resource folder ("resource"
// beside the program, one file per resource, "<Name>.<Type>"); Module is kept for callers and not
// used. False when the name is empty or the resource cannot be read.
bool LoadBitmapResource(unsigned Module, const AnsiString& Name, TBitmap* Bitmap, bool AsJpeg,
                        const AnsiString& ResourceType);
// The desktop's icon for a file name (the file need not exist), drawn over the window's
// background colour and stretched into Bitmap at Width x Height.
void GetFileIconBitmap(TWinControl* Window, const AnsiString& FileName, TBitmap* Bitmap, int Width,
                       int Height, bool Small);
// One centred thumbnail per picture file; "画像がありません" for a missing one.
void FillImageListWithPictures(TImageList* Images, TStringList* Files, int Width, int Height);
// Moves each colour channel toward white by Percent (clamped to -99 .. 99); 32 bits per pixel.
void LightenBitmap(TBitmap* Bitmap, int Percent);
// What the screen shows of our own windows inside the rectangle (corners in any order); the
// desktop of other programs is not ours to read and stays black.
void CaptureScreenRect(const TRect& Rect, TBitmap* Bitmap);
// The control's client area as shown, onto the clipboard as a bitmap.
void CopyPanelImageToClipboard(TControl* Panel);
// 24 bits per pixel, JPEG quality 100; true when the file exists afterwards.
bool SaveBitmapAsJpeg(TBitmap* Bitmap, const AnsiString& FileName);
// The edit's input-method mode follows the input method as it is now (open or closed).
void SyncImeMode(TCustomEdit* Edit);

// The screen without the task bar.
void GetWorkArea(TRect& Rect);
// The monitor holding the window's centre; the work area for the first monitor or none.
void GetMonitorRectOf(TWinControl* Window, TRect& Rect);
void GetMonitorBoundsOf(TWinControl* Window, int& Left, int& Top, int& Width, int& Height);

// Pop-up panels close when the pointer (screen coordinates) leaves them by 20 pixels: the control
// hidden once the point lies outside it so widened; whether it does (only while IsOpen). The
// pointer put on a control's centre (where the window system lets a program move it).
void HideControlWhenMouseAway(TControl* Control, TPoint ScreenPoint);
bool IsMouseAwayFromControl(TControl* Control, TPoint ScreenPoint, bool IsOpen);
void CenterCursorOnControl(TControl* Control);
