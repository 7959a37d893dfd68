#pragma once
// Cursors for the screen's cursor table (Screen->Cursors): a picture with its hot spot, or one of
// the standard cursors under a number of the program's own. A handle belongs to whoever made it
// until it is put into the table, which then frees it.
#include "platform/ui/UiTypes.h"

class TBitmap;

// The bitmap as it paints (its transparent colour left out), pointing at (hotX, hotY).
HCURSOR CreateCursorFromBitmap(const TBitmap* image, int hotX, int hotY);
// A standard cursor (crHandPoint, crCross, ...) under another number.
HCURSOR CreateStandardCursor(TCursor shape);
// Frees a handle the table does not hold.
void DestroyCursor(HCURSOR cursor);
