#pragma once
// What the screenshot tests share: where a shot goes, letting the windows paint, and stand-in
// pictures for an image list (a coloured disc per index; index 99, the mark, yellow with red).
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>
#include <string>

inline std::string ShotPath(const char* name)
{
  const char* dir = std::getenv("ORVA_SCREENSHOT_DIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

inline void Pump(int ms)
{
  for (int t = 0; t < ms; t += 50) {
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
}

inline void FillPictures(TImageList* list, int count = 180)
{
  for (int i = 0; i < count; ++i) {
    TBitmap bmp;
    bmp.SetSize(16, 16);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, 16, 16));
    c->Brush()->SetColor(i == 99 ? TColor(0x00D7FF) : TColor((i * 0x2F5B7) & 0xFFFFFF));
    c->Pen()->SetColor(i == 99 ? clRed : clBlack);
    c->Ellipse(1, 1, 15, 15);
    list->AddMasked(&bmp, clWhite);
  }
}
