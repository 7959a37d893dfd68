#pragma once
// JPEG pictures. A loaded picture keeps its file's bytes and saves them unchanged; a picture made
// from a bitmap, or whose quality or grey setting changed, is compressed again when saved.
#include "platform/gfx/Graphic.h"

#include <memory>

class TBitmap;

enum TJPEGPixelFormat { jf24Bit, jf8Bit };

// A JPEG file's bytes decoded straight to 1/Denominator of their size (2, 4 or 8, rounded up),
// for a small picture that needs no more: far cheaper than decoding the whole picture and
// shrinking it. FullWidth and FullHeight answer the picture's own size. Raises EInvalidGraphic
// as loading the file does.
void DecodeJpegReduced(const std::string& bytes, int denominator, TBitmap& into, int& fullWidth,
                       int& fullHeight);

class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;
  TJPEGImage(const TJPEGImage&) = delete;
  TJPEGImage& operator=(const TJPEGImage&) = delete;

  // From another JPEG (a copy) or any picture (taken as 24-bit colour).
  void Assign(const TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;

  int CompressionQuality() const;        // 1..100, 90 unless set
  void SetCompressionQuality(int quality);
  bool Grayscale() const;
  void SetGrayscale(bool value);
  TJPEGPixelFormat PixelFormat() const;
  void SetPixelFormat(TJPEGPixelFormat format);
  void Compress();                       // compress now with the current settings
  void DIBNeeded() {}
  void JPEGNeeded();

  void LoadFromBytes(const std::string& bytes) override;
  std::string SaveToBytes() const override;
  QImage PaintImage() const override;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
