#pragma once
// Inside of TCanvas, for the gfx sources.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/QtGfx.h"

struct TCanvas::Impl {
  QPainter* painter = nullptr;      // given by a widget's paint; used as it is
  CanvasTarget* target = nullptr;   // else a device opened per operation
};
