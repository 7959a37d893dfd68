#pragma once
// GIF and PNG pictures and icons, read through Qt's image readers. Both keep their file's bytes, so a
// picture saves exactly as it was loaded; transparency of the file shows as transparency.
#include "platform/gfx/Graphic.h"

#include <memory>

class TReadOnlyImage : public TGraphic {
public:
  ~TReadOnlyImage() override;
  void Assign(const TPersistent& source) override;
  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  bool Transparent() const override;
  void LoadFromBytes(const std::string& bytes) override;
  std::string SaveToBytes() const override;
  QImage PaintImage() const override;

  struct Impl;
  Impl& Internal() { return *impl_; }

protected:
  explicit TReadOnlyImage(const char* format);

private:
  std::unique_ptr<Impl> impl_;
};

class TGIFImage : public TReadOnlyImage {
public:
  TGIFImage() : TReadOnlyImage("gif") {}
};

// PNG pictures (the desktop's icon themes ship their pictures as PNG), partial transparency kept.
class TPngImage : public TReadOnlyImage {
public:
  TPngImage() : TReadOnlyImage("png") {}
};

// Of an icon file's images, the one nearest the standard 32 x 32 is shown.
class TIcon : public TReadOnlyImage {
public:
  TIcon() : TReadOnlyImage("ico") {}
};
