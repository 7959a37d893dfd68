#pragma once
// The common face of every picture kind (bitmap, JPEG, GIF, icon): size, transparency, loading and
// saving through streams or files (Windows paths), and what a canvas needs to draw it.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"
#include "platform/text/Exceptions.h"

#include <string>

class QImage;
class TStream;

class EInvalidGraphic : public Exception { public: using Exception::Exception; };
class EInvalidGraphicOperation : public Exception { public: using Exception::Exception; };

class TGraphic : public TPersistent {
public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width);    // raises EInvalidGraphicOperation unless the kind can
  virtual void SetHeight(int height);
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool value);
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }

  // Files are read whole and saved by replacing the file, so a failed save keeps the old picture.
  void LoadFromFile(const AnsiString& fileName);
  void SaveToFile(const AnsiString& fileName) const;
  // Streams: read from the current position (to the end, unless the format knows its length).
  virtual void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;

  // The file's bytes, the one reader and the one writer of each kind.
  virtual void LoadFromBytes(const std::string& bytes) = 0;
  virtual std::string SaveToBytes() const = 0;

  // The picture as a canvas draws it: ARGB where transparency applies (see QtGfx.h).
  virtual QImage PaintImage() const = 0;

  TNotifyEvent OnChange;

protected:
  void Changed();
  bool transparent_ = false;
  bool modified_ = false;
};
