#pragma once
// Where the video page puts its panel: the picture's shape at the largest size the page allows,
// centred.
#include "platform/gfx/Types.h"

// Left, top, width and height (in Right and Bottom) of the panel for a page of W x H and a
// picture of w x h; false (nothing to lay out) when either has no width or height.
bool VideoPageBounds(long long W, long long H, long long w, long long h, TRect& Bounds);
