#pragma once
// A picture of any kind, chosen by the file's extension when loaded: .bmp/.dib bitmaps, .jpg/.jpeg/
// .jpe/.qvj JPEG, .gif, .ico. It owns its graphic.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <string>

class TGraphic;
class TBitmap;
class TIcon;

class TPicture : public TPersistent {
public:
  TPicture();
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // From another picture or any graphic: a copy of the same kind; nullptr-like empty sources clear.
  void Assign(const TPersistent& source) override;

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(const TGraphic* graphic);   // keeps a copy; nullptr clears
  // The picture as a bitmap: when it holds another kind (or nothing), that is replaced by a new
  // empty bitmap, as the class library does.
  TBitmap* Bitmap();
  TIcon* Icon();
  int Width() const;
  int Height() const;

  // Raises EInvalidGraphic for an unknown extension, with the extension in the message.
  void LoadFromFile(const AnsiString& fileName);
  // The same from a file's bytes, the kind named by the extension (".jpg").
  void LoadFromBytes(const std::string& bytes, const AnsiString& ext);
  void SaveToFile(const AnsiString& fileName) const;

  TNotifyEvent OnChange;

private:
  void Take(std::unique_ptr<TGraphic> graphic);
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};
