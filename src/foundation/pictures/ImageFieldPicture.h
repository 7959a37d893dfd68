#pragma once
// Field pictures: a picture dimmed to grey outside a field, cropped to the field, or the field cut
// out on a plain background. Polygons come as all their points one after another with the point
// count of each polygon (a stroke list's layout).
#include "foundation/pictures/Geometry.h"
#include "platform/text/AnsiString.h"

class TBitmap;

// Every pixel of a 24-bit bitmap becomes grey at half brightness:
// (R * 3 div 10 + G * 6 div 10 + B div 10) shr 1.
void DimBitmap(TBitmap* bitmap);
// Dims the bitmap everywhere except inside the polygons (winding fill).
void DimOutsidePolygons(TBitmap* bitmap, const TAryPoint& points, const TAryInteger& counts);
// From a copy of the source: margin -1 dims outside the polygons; below -1 cuts the polygons out
// on the background colour (RGB 253, 253, 253, or the source's transparent colour); 0 or more
// crops the dimmed copy to the polygons' bounds widened by the margin.
void ExtractFieldImage(const TBitmap* source, TBitmap* target, const TAryPoint& points,
                       const TAryInteger& counts, int margin);
// The picture, or with a field file that exists the field index's picture made with the margin;
// nothing when the index is below 0 or the picture is missing.
void LoadFieldPicture(TBitmap* target, const AnsiString& pictureFile, const AnsiString& fieldFile,
                      int margin, int fieldIndex);
void LoadFieldPictureDimmed(TBitmap* target, const AnsiString& pictureFile,
                            const AnsiString& fieldFile, int fieldIndex);

// The region of the polygons filled together by the winding rule (what a field shows and what it
// answers to); the points are offset by (dx, dy). With a clip rectangle (after the offset) only
// the part inside it is made: a region costs memory by its height, so callers that need one area
// (a picture, the display, a point) pass it, whatever the polygons' extent.
class TRegion;
TRegion PolygonsRegion(const TAryPoint& points, const TAryInteger& counts, int dx = 0, int dy = 0,
                       const TRect* clip = nullptr);
