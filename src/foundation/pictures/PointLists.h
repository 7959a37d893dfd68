#pragma once
// Lists of points and strokes under the drawing controls. A stroke list keeps the points of all
// strokes one after another with the point count of each stroke, and a current stroke: strokes
// after it are undone ones that Redo brings back. Its byte form, the stroke stream, is embedded in
// picture-field files:
//   0 total size, 4 points offset (20), 8 point count N, 12 counts offset (20 + 8 N),
//   16 stroke count S, then N points (X, Y) and S counts; all int32 little-endian.
#include "foundation/pictures/Geometry.h"
#include "platform/classes/Object.h"

#include <memory>

class TCanvas;
class TMemoryStream;
class TStream;

class TPointList : public TPersistent {
public:
  TAryPoint Points;

  virtual void Clear();
  virtual void Add(const TPoint& p);
  virtual void Add(int x, int y);
  virtual void CopyFrom(const TPointList& other);
  virtual int AppendFrom(const TPointList& other);  // the number appended
  TPoint LastPoint() const;                         // (0, 0) when there is none
};

class TPolyPointList : public TPointList {
public:
  TAryInteger StrokeCounts;  // points of each stroke
  int CurrentStroke = -1;    // the last stroke shown

  int Count() const { return static_cast<int>(StrokeCounts.size()); }
  int LastPointCount() const { return StrokeCounts.empty() ? 0 : StrokeCounts.back(); }
  // The points of stroke i.
  TAryPoint Stroke(int i) const;

  void Clear() override;
  void Add(const TPoint& p) override;  // to the last stroke; a first stroke when there is none
  void Add(int x, int y) override { Add(TPoint(x, y)); }
  // Drops the undone strokes, then starts a stroke of this point and makes it current.
  void NewStroke(const TPoint& p);
  virtual void DeleteLastStroke();
  virtual void Undo();
  virtual void Redo();
  void AssignStrokes(const TPolyPointList& other);
  void AppendStrokes(const TPolyPointList& other);
  // Reads a stroke stream; a stream whose size, counts or offsets do not fit its data, or whose
  // points lie further out than kMaxStrokeCoordinate, loads as an empty list (false). The current
  // stroke stays -1.
  bool LoadFromStream(TStream& stream);
};

// Points of a stored stroke lie within this distance of the picture's origin on either axis: twice
// the largest picture side a reader takes, so a field may reach past its picture, but no file
// can make the regions and cut-outs built from its polygons as large as it likes.
constexpr int kMaxStrokeCoordinate = 1 << 18;

// The stroke stream of a list; none when it cannot be written. The caller owns it.
std::unique_ptr<TMemoryStream> PolyPointListToStream(const TPolyPointList& list);

class TPolyPointListEx : public TPolyPointList {
public:
  TAryInteger PenColors;  // per stroke
  TAryInteger PenWidths;

  void Clear() override;
  void Undo() override { TPolyPointList::Undo(); }
  void Redo() override { TPolyPointList::Redo(); }
  void NewStrokeEx(const TPoint& p, int color, int width);
  // A click without movement leaves no stroke.
  void DropDotStroke();
  void AssignEx(const TPolyPointListEx& other);
  void Draw(TCanvas* canvas) const;
  TRect StrokeBounds() const;
};

class TRectangleList : public TPolyPointList {
public:
  TAryInteger Colors;  // per rectangle
  int BackColor = 0;
  bool AutoBackColor = false;

  void Clear() override;
  void Undo() override { TPolyPointList::Undo(); }
  void Redo() override { TPolyPointList::Redo(); }
  void AddRectangle(const TRect& r, int color);
  // Recolours the paper inside each shown rectangle of the source onto the target.
  void Draw(TCanvas* source, TCanvas* target) const;
};
