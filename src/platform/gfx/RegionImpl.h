#pragma once
// Inside of TRegion, for the gfx sources and the Qt bridge.
#include "platform/gfx/Region.h"

#include <QRegion>

struct TRegion::Impl {
  QRegion region;
};
