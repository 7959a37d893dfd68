/*
 * Names colours, loads and converts pictures, captures form contents and answers questions of
 * screen geometry, as free functions that keep no state between calls. Pictures are worked on
 * either in a TBitmap, through its canvas and scan lines, or in a QImage that SetBitmapImage hands
 * over at the end. File failures come back as false or as a placeholder picture. GetMonitorRectOf
 * starts from the work area and replaces it only when another monitor holds the window, and
 * GetMonitorBoundsOf just unpacks that rectangle. The two pop-up functions share one
 * widened-rectangle test and differ in how it treats negative edges.
 */
#include "foundation/system/MySysUtilsWindows.h"

#include "foundation/system/DataPath.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/text/Numbers.h"
#include "platform/ui/FileIcons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <exception>

AnsiString ColorToText(TColor Color)
{
  struct Named {
    TColor value;
    const char* name;
  };
  static const Named names[] = {
      {clBlack, "clBlack"}, {clMaroon, "clMaroon"},   {clGreen, "clGreen"},
      {clOlive, "clOlive"}, {clNavy, "clNavy"},       {clPurple, "clPurple"},
      {clTeal, "clTeal"},   {clGray, "clGray"},       {clSilver, "clSilver"},
      {clRed, "clRed"},     {clLime, "clLime"},       {clYellow, "clYellow"},
      {clBlue, "clBlue"},   {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"},
      {clWhite, "clWhite"}, {clNone, "clNone"},       {clDefault, "clDefault"},
  };
  // Indexed by the low byte of a system colour, so the order is fixed: 0x8000000F picks entry 15,
  // "clBtnFace". The bound 25 tested below is the length of this table and must change with it.
  static const char* const system[] = {
      "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
      "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
      "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
      "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
      "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
      "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
      "clInfoBk",
  };
  for (const Named& n : names)
    if (n.value == Color)
      return n.name;
  const auto v = static_cast<std::uint32_t>(Color);
  if ((v & 0xFF000000u) == 0x80000000u && (v & 0x00FFFFFFu) < 25)
    return system[v & 0xFFu];
  // Values past the table end up here too: 0x80000019 (index 25) becomes "-2147483623".
  return IntToStr(static_cast<int>(static_cast<std::int32_t>(v)));
}

bool LoadBitmapResource(unsigned /*Module*/, const AnsiString& Name, TBitmap* Bitmap, bool AsJpeg,
                        const AnsiString& ResourceType)
{
  if (Name.empty() || !Bitmap)
    return false;
  const AnsiString file = GetExeDir() + "resource\\" + Name + "." + ResourceType;
  try {
    // A JPEG is decoded into its own object and then drawn, so a file that cannot be read throws
    // before Bitmap is resized.
    if (AsJpeg) {
      TJPEGImage jpeg;
      jpeg.LoadFromFile(file);
      Bitmap->SetSize(jpeg.Width(), jpeg.Height());
      Bitmap->Canvas()->Draw(0, 0, &jpeg);
    } else {
      Bitmap->LoadFromFile(file);
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void GetFileIconBitmap(TWinControl* Window, const AnsiString& FileName, TBitmap* Bitmap, int Width,
                       int Height, bool Small)
{
  if (!Bitmap)
    return;
  // The icon is painted at its usual size of 16 or 32 and scaled as a whole afterwards, so Small
  // chooses the source detail and not the final size.
  const int side = Small ? 16 : 32;
  QImage icon(side, side, QImage::Format_RGB32);
  icon.fill(ToQColor(Window ? Window->Color() : clBtnFace));
  {
    // The inner block ends the painter before the image is read for scaling.
    QPainter p(&icon);
    FileTypeIcon(FileName).paint(&p, 0, 0, side, side);
  }
  // QImage::scaled gives a null image for an empty size, so a width or height below 1 is raised to
  // 1. The aspect ratio is not kept.
  SetBitmapImage(*Bitmap, icon.scaled(std::max(1, Width), std::max(1, Height),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void FillImageListWithPictures(TImageList* Images, TStringList* Files, int Width, int Height)
{
  if (!Images)
    return;
  Images->Clear();
  Images->SetWidth(Width);
  Images->SetHeight(Height);
  if (!Files)
    return;
  const int w = Width, h = Height;
  // Both branches below add one image, so the picture for Files->Strings(i) gets index i in the
  // cleared list.
  for (int i = 0; i < Files->Count(); ++i) {
    TBitmap bmp;
    bmp.SetSize(w, h);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(TRect(0, 0, w, h));
    const AnsiString file = Files->Strings(i);
    TPicture pic;
    bool loaded = false;
    if (FileExists(file)) {
      try {
        pic.LoadFromFile(file);
        // A picture without an area takes the placeholder branch, which also keeps the divisions
        // by pw and ph below from dividing by zero.
        loaded = pic.Width() > 0 && pic.Height() > 0;
      } catch (const std::exception&) {
        loaded = false;
      }
    }
    if (loaded) {
      const int pw = pic.Width(), ph = pic.Height();
      int fw, fh;
      // Compares the two aspect ratios by cross-multiplying, to stay in integers. A 100 x 200
      // picture in a 64 x 48 cell gives 4800 < 12800, so the height fills the cell: fh = 48, fw =
      // 100 * 48 / 200 = 24, and r runs from x = 20 to x = 44.
      if (pw * h < ph * w) {
        fh = h;
        fw = pw * h / ph;
      } else {
        fw = w;
        fh = ph * w / pw;
      }
      const TRect r((w - fw) / 2, (h - fh) / 2, (fw + w) / 2, (fh + h) / 2);
      c->StretchDraw(r, pic.Graphic());
      c->Brush()->SetColor(clWhite);
      c->FrameRect(r);
      // White is the mask colour, so the frame just drawn and pure white pixels of the picture
      // turn transparent, while the black margins stay.
      Images->AddMasked(&bmp, clWhite);
    } else {
      c->Font()->SetColor(clWhite);
      c->Brush()->SetColor(clBlack);
      c->TextOut(8, 20, "画像がありません");
      Images->Add(&bmp, nullptr);
    }
  }
}

void LightenBitmap(TBitmap* Bitmap, int Percent)
{
  if (!Bitmap)
    return;
  const int p = std::clamp(Percent, -99, 99);
  // Must come before ScanLine: the rows are read as four-byte TRGBQuad pixels.
  Bitmap->SetPixelFormat(pf32bit);
  for (int y = 0; y < Bitmap->Height(); ++y) {
    auto* row = static_cast<TRGBQuad*>(Bitmap->ScanLine(y));
    for (int x = 0; x < Bitmap->Width(); ++x) {
      auto lift = [p](std::uint8_t& c) {
        // Adds p percent of the distance to white: c = 100 with p = 50 gives 100 + 7750 / 100 =
        // 177. A negative p darkens by the same distance, so dark channels lose most: with p =
        // -50, 100 becomes 23, 200 becomes 173 and 255 stays. The clamp catches results below 0
        // before the cast could wrap them.
        c = static_cast<std::uint8_t>(std::clamp(c + p * (255 - c) / 100, 0, 255));
      };
      lift(row[x].rgbRed);
      lift(row[x].rgbGreen);
      lift(row[x].rgbBlue);
    }
  }
}

void CaptureScreenRect(const TRect& Rect, TBitmap* Bitmap)
{
  if (!Bitmap)
    return;
  const int left = std::min(Rect.Left, Rect.Right), right = std::max(Rect.Left, Rect.Right);
  const int top = std::min(Rect.Top, Rect.Bottom), bottom = std::max(Rect.Top, Rect.Bottom);
  // An empty rectangle leaves Bitmap as it was.
  if (right == left || bottom == top)
    return;
  QImage shot(right - left, bottom - top, QImage::Format_RGB32);
  shot.fill(Qt::black);
  QPainter p(&shot);
  // The windows in their stacking order as the screen's form list keeps it, the active one last.
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (!f->Visible() || !f->Widget())
      continue;
    // Screen coordinates become image coordinates by taking off the capture's corner: a form at x
    // = 300 in a capture starting at x = 100 is drawn at 200. Parts outside the image are clipped
    // by the painter.
    const TPoint origin = f->ClientToScreen(TPoint(0, 0));
    p.drawPixmap(origin.x - left, origin.y - top, f->Widget()->grab());
  }
  p.end();
  SetBitmapImage(*Bitmap, shot.convertToFormat(QImage::Format_RGB888));
}

void CopyPanelImageToClipboard(TControl* Panel)
{
  if (!Panel || !Panel->Widget() || !QGuiApplication::clipboard())
    return;
  QGuiApplication::clipboard()->setImage(Panel->Widget()->grab().toImage());
}

bool SaveBitmapAsJpeg(TBitmap* Bitmap, const AnsiString& FileName)
{
  if (!Bitmap)
    return false;
  try {
    // This converts the caller's own bitmap, not a copy, so it stays at 24 bits after the call.
    Bitmap->SetPixelFormat(pf24bit);
    TJPEGImage jpeg;
    jpeg.Assign(*Bitmap);
    jpeg.SetCompressionQuality(100);
    jpeg.Compress();
    jpeg.SaveToFile(FileName);
  } catch (const std::exception&) {
    return false;
  }
  return FileExists(FileName);
}

void SyncImeMode(TCustomEdit*)
{
  // Whether the input method is open cannot be read here (an on-screen input panel being shown
  // is something else): the field keeps the mode it asked for.
}

void GetWorkArea(TRect& Rect)
{
  Rect = Screen->WorkAreaRect();
}

void GetMonitorRectOf(TWinControl* Window, TRect& Rect)
{
  // Set first, so that each early return and a centre on no monitor still leave a usable
  // rectangle.
  GetWorkArea(Rect);
  if (!Window)
    return;
  const int x = Window->Left() + Window->ClientWidth() / 2;
  const int y = Window->Top() + Window->ClientHeight() / 2;
  for (int i = 0; i < Screen->MonitorCount(); ++i) {
    const TRect m = Screen->MonitorRect(i);
    // Right and bottom edges are exclusive, so a centre on the border between two adjoining
    // monitors belongs to the one that starts there.
    if (x >= m.Left && x < m.Right && y >= m.Top && y < m.Bottom) {
      // The first monitor keeps the work area set above; the others give their full rectangle.
      if (i != 0)
        Rect = m;
      return;
    }
  }
}

void GetMonitorBoundsOf(TWinControl* Window, int& Left, int& Top, int& Width, int& Height)
{
  TRect r;
  GetMonitorRectOf(Window, r);
  Left = r.Left;
  Top = r.Top;
  Width = r.Width();
  Height = r.Height();
}

namespace {

// Points past the right or bottom of the screen size are ignored by both callers: the panel is
// neither hidden nor reported as left.
bool PointBeyondScreen(TPoint p)
{
  return p.x > Screen->Width() || p.y > Screen->Height();
}

// BoundsRect is in the parent's coordinates, so the screen point is converted to those before
// comparing. A control from x = 10 to 110 is widened to -10 .. 130, the right edge exclusive; with
// clampAtZero the left limit becomes 0, so a point at x = -5 counts as outside.
bool OutsideWidened(TControl* c, TPoint screenPoint, bool clampAtZero)
{
  TRect r = c->BoundsRect();
  r.Left -= 20;
  r.Top -= 20;
  r.Right += 20;
  r.Bottom += 20;
  if (clampAtZero) {
    if (r.Left < 0)
      r.Left = 0;
    if (r.Top < 0)
      r.Top = 0;
  }
  const TPoint p = c->Parent() ? c->Parent()->ScreenToClient(screenPoint) : screenPoint;
  return p.x < r.Left || p.x >= r.Right || p.y < r.Top || p.y >= r.Bottom;
}

}  // namespace

// Control must not be null. Unlike IsMouseAwayFromControl, this acts on the control itself and
// lets the widened area reach below zero.
void HideControlWhenMouseAway(TControl* Control, TPoint ScreenPoint)
{
  if (!Control->Visible() || PointBeyondScreen(ScreenPoint))
    return;
  if (OutsideWidened(Control, ScreenPoint, false))
    Control->SetVisible(false);
}

// Only reports and leaves the closing to the caller; Control is not touched while IsOpen is false.
bool IsMouseAwayFromControl(TControl* Control, TPoint ScreenPoint, bool IsOpen)
{
  if (!IsOpen || PointBeyondScreen(ScreenPoint))
    return false;
  return OutsideWidened(Control, ScreenPoint, true);
}

void CenterCursorOnControl(TControl* Control)
{
  const TPoint origin = Control->ClientToScreen(TPoint(0, 0));
  Mouse->SetCursorPos(TPoint(origin.x + Control->Width() / 2, origin.y + Control->Height() / 2));
}
