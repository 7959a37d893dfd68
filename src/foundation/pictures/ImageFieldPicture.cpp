/*
 * Cuts or highlights polygon fields in a picture. PolygonsRegion turns the point lists into a
 * region, and that region serves as a clip for copying original pixels over a dimmed or plain
 * background. ExtractFieldImage picks the kind of result from the margin, and LoadFieldPicture
 * feeds it with a picture and one field read from files. Exceptions in these two are swallowed, so
 * a caller has to judge success by the target bitmap.
 */
#include "foundation/pictures/ImageFieldPicture.h"

#include "foundation/pictures/ImageFieldList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/gfx/Region.h"

#include <algorithm>
#include <exception>

// points holds the polygons one after another and counts says how many belong to each: counts 4
// and 3 take points 0 to 3 and 4 to 6. dx and dy shift them before clipping.
TRegion PolygonsRegion(const TAryPoint& points, const TAryInteger& counts, int dx, int dy, const TRect* clip)
{
  // The polygons make one shape, filled by the winding rule: a polygon inside another and drawn
  // the other way round is a hole. Each is clipped on its own, which keeps every winding inside.
  TAryPoint shifted;
  TAryInteger taken;
  std::size_t start = 0;
  TAryPoint one;
  for (int count : counts) {
    if (count <= 0)
      continue;
    // Counts that ask for more points than there are end the loop; the polygons taken so far still
    // form the region.
    if (start + static_cast<std::size_t>(count) > points.size())
      break;
    one.clear();
    for (std::size_t k = start; k < start + static_cast<std::size_t>(count); ++k)
      one.push_back(TPoint(points[k].x + dx, points[k].y + dy));
    // Advanced before the clipping can skip this polygon, otherwise the next one would start at
    // the wrong point.
    start += static_cast<std::size_t>(count);
    if (clip) {
      // A pixel's worth of room around the rectangle, so that its edge pixels come out as whole.
      TRect room = *clip;
      InflateRect(room, 2, 2);
      one = ClipPolygon(one.data(), one.size(), room);
      if (one.size() < 3)
        continue;
    }
    shifted.insert(shifted.end(), one.begin(), one.end());
    taken.push_back(static_cast<int>(one.size()));
  }
  return TRegion::FromPolyPolygon(shifted.data(), taken.data(), static_cast<int>(taken.size()),
                                  WINDING);
}

void DimBitmap(TBitmap* bitmap)
{
  if (!bitmap || bitmap->Empty())
    return;
  // The loop below reads each row as three-byte pixels, so the format has to be set first.
  bitmap->SetPixelFormat(pf24bit);
  for (int y = 0; y < bitmap->Height(); ++y) {
    auto* row = static_cast<TRGBTriple*>(bitmap->ScanLine(y));
    for (int x = 0; x < bitmap->Width(); ++x) {
      TRGBTriple& p = row[x];
      // Weighs the colours 3 : 6 : 1 and halves the sum. White gives (76 + 153 + 25) >> 1 = 127,
      // so the result stays in the darker half.
      const int grey = (p.rgbtRed * 3 / 10 + p.rgbtGreen * 6 / 10 + p.rgbtBlue / 10) >> 1;
      p.rgbtRed = p.rgbtGreen = p.rgbtBlue = static_cast<std::uint8_t>(grey);
    }
  }
}

void DimOutsidePolygons(TBitmap* bitmap, const TAryPoint& points, const TAryInteger& counts)
{
  if (!bitmap || bitmap->Empty())
    return;
  bitmap->SetPixelFormat(pf24bit);
  TBitmap kept;
  // The copy must be made before DimBitmap, which works in place; it supplies the original pixels
  // for the inside.
  kept.Assign(*bitmap);
  DimBitmap(bitmap);
  const TRect all(0, 0, bitmap->Width(), bitmap->Height());
  const TRegion region = PolygonsRegion(points, counts, 0, 0, &all);
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetClipRegion(&region);
  canvas->CopyRect(all, kept.Canvas(), all);
  // Removes the clip, which would otherwise limit later drawing on this canvas.
  canvas->SetClipRegion(nullptr);
}

void ExtractFieldImage(const TBitmap* source, TBitmap* target, const TAryPoint& points,
                       const TAryInteger& counts, int margin)
{
  if (!source || !target)
    return;
  try {
    TBitmap copy;
    copy.Assign(*source);
    copy.SetPixelFormat(pf24bit);
    // A margin of -1 keeps the full size and dims the outside, one below -1 cuts out the bare
    // shape on a plain background, and 0 or more cuts a rectangle with that much dimmed surround.
    if (margin == -1) {
      DimOutsidePolygons(&copy, points, counts);
      target->Assign(copy);
    } else if (margin < -1) {
      // The polygons' bounds, cut to the picture: the cut-out is never larger than the picture.
      TRect box = PointsBounds(points);
      box.Left = std::max(box.Left, 0);
      box.Top = std::max(box.Top, 0);
      box.Right = std::min(box.Right, copy.Width());
      box.Bottom = std::min(box.Bottom, copy.Height());
      // Polygons outside the picture turn the box inside out: with a width of 100 and a left edge
      // of 120, Right is first cut to 100 and then set back to 120. The cut-out is still at least
      // 1 by 1.
      if (box.Right < box.Left)
        box.Right = box.Left;
      if (box.Bottom < box.Top)
        box.Bottom = box.Top;
      // The background is near white unless the source is transparent; then it is the fixed
      // transparent colour or the source's bottom-left pixel.
      TColor back = RGB(253, 253, 253);
      if (source->Transparent())
        back = source->TransparentMode() == tmFixed
                   ? source->TransparentColor()
                   : const_cast<TBitmap*>(source)->Canvas()->Pixels(0, source->Height() - 1);
      TBitmap cut;
      cut.SetPixelFormat(pf24bit);
      cut.SetSize(std::max(box.Width(), 1), std::max(box.Height(), 1));
      cut.Canvas()->Brush()->SetColor(back);
      cut.Canvas()->FillRect(TRect(0, 0, cut.Width(), cut.Height()));
      const TRect inCut(0, 0, cut.Width(), cut.Height());
      // The shift moves the polygons from picture coordinates to those of the cut-out, whose
      // origin is the corner of the box.
      const TRegion region = PolygonsRegion(points, counts, -box.Left, -box.Top, &inCut);
      cut.Canvas()->SetClipRegion(&region);
      cut.Canvas()->CopyRect(TRect(0, 0, box.Width(), box.Height()), copy.Canvas(), box);
      cut.Canvas()->SetClipRegion(nullptr);
      // The bottom-left pixel sets the automatic transparent colour.
      cut.Canvas()->SetPixels(0, cut.Height() - 1, back);
      target->Assign(cut);
    } else {
      DimOutsidePolygons(&copy, points, counts);
      // A margin wider than the picture takes all of it.
      const int room = std::min(margin, std::max(copy.Width(), copy.Height()));
      // Bounds from 40 to 60 with a margin of 10 become 30 to 70. With a margin of 50 they become
      // -10 to 110, cut to 0 to 100 in a picture 100 wide.
      TRect box = PointsBounds(points);
      InflateRect(box, room, room);
      box.Left = std::max(box.Left, 0);
      box.Top = std::max(box.Top, 0);
      box.Right = std::min(box.Right, copy.Width());
      box.Bottom = std::min(box.Bottom, copy.Height());
      TBitmap part;
      part.SetPixelFormat(pf24bit);
      // A box wholly outside the picture can have a negative size here; it becomes 0 and nothing
      // is copied.
      part.SetSize(std::max(box.Width(), 0), std::max(box.Height(), 0));
      if (!IsRectEmpty(box))
        part.Canvas()->CopyRect(TRect(0, 0, box.Width(), box.Height()), copy.Canvas(), box);
      target->Assign(part);
    }
  } catch (const std::exception&) {}
}

void LoadFieldPicture(TBitmap* target, const AnsiString& pictureFile, const AnsiString& fieldFile,
                      int margin, int fieldIndex)
{
  if (!target || fieldIndex < 0 || !FileExists(pictureFile))
    return;
  try {
    TPicture picture;
    picture.LoadFromFile(pictureFile);
    TBitmap bitmap;
    if (picture.Graphic())
      bitmap.Assign(*picture.Graphic());
    if (!fieldFile.empty() && FileExists(fieldFile)) {
      // Stays empty if the field cannot be read, since ReadFieldPolygons reports no failure; the
      // extraction then runs without polygons.
      TPolyPointList polygons;
      ReadFieldPolygons(pictureFile, fieldFile, fieldIndex, &polygons);
      ExtractFieldImage(&bitmap, target, polygons.Points, polygons.StrokeCounts, margin);
    } else {
      // Without a field file the whole picture is handed over, and the margin and the index have
      // no effect.
      target->Assign(bitmap);
    }
  } catch (const std::exception&) {}
}

void LoadFieldPictureDimmed(TBitmap* target, const AnsiString& pictureFile,
                            const AnsiString& fieldFile, int fieldIndex)
{
  LoadFieldPicture(target, pictureFile, fieldFile, -1, fieldIndex);
}
