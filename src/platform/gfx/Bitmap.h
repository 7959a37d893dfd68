#pragma once
// Device-independent bitmaps. ScanLine(0) is the top row whatever the file's row order; its bytes
// are laid out as Windows lays out a DIB row: BGR triples for pf24bit, BGRx quads for pf32bit,
// palette indexes for pf8bit, bits from the left for pf1bit. Files use our own BMP codec.
#include "platform/gfx/Colors.h"
#include "platform/gfx/Graphic.h"

#include <cstdint>
#include <memory>

class TCanvas;

// pf4bit is kept as pf8bit (one index per byte); pfDevice is a 32-bit surface.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

#pragma pack(push, 1)
struct TRGBTriple {
  std::uint8_t rgbtBlue;
  std::uint8_t rgbtGreen;
  std::uint8_t rgbtRed;
};
struct TRGBQuad {
  std::uint8_t rgbBlue;
  std::uint8_t rgbGreen;
  std::uint8_t rgbRed;
  std::uint8_t rgbReserved;
};
#pragma pack(pop)

class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // From another bitmap (a copy) or any other picture (drawn into a pf24bit bitmap).
  void Assign(const TPersistent& source) override;

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  // Resizing keeps the top-left content; new pixels are white.
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void SetSize(int width, int height);
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat format);

  void* ScanLine(int row);
  const void* ScanLine(int row) const;
  TCanvas* Canvas();

  // Transparent drawing leaves out TransparentColor: by default the bottom-left pixel's colour.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);  // also switches to tmFixed
  TTransparentMode TransparentMode() const;
  void SetTransparentMode(TTransparentMode mode);

  void Dormant() {}
  void FreeImage() {}

  void LoadFromStream(TStream& stream) override;
  void LoadFromBytes(const std::string& bytes) override;
  std::string SaveToBytes() const override;
  QImage PaintImage() const override;

  struct Impl;
  Impl& Internal() { return *impl_; }
  const Impl& Internal() const { return *impl_; }

private:
  friend struct BitmapCanvasTarget;
  void ImageChanged();
  std::unique_ptr<Impl> impl_;
};
