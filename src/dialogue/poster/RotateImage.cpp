#include "dialogue/poster/RotateImage.h"

#include "dialogue/poster/BitmapRoutines.h"
#include "foundation/pictures/Geometry.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/BmpCodec.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/GraphicFiles.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Clock.h"
#include "platform/text/ReadLimits.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

std::int64_t RoundUp64(long double x)
{
  const long double f = std::floor(x);
  return static_cast<std::int64_t>(f) + (x - f >= 0.5L ? 1 : 0);
}

// Nearest integer, ties to even.
std::int64_t RoundEven(long double x)
{
  return static_cast<std::int64_t>(std::nearbyint(x));
}

// Integer division truncating toward zero, as the drawing formulas are written.
int DivTrunc(int a, int b)
{
  return a / b;
}

bool WithinCap(std::int64_t w, std::int64_t h)
{
  return w >= 0 && h >= 0 && w <= kMaxPicturePixels && h <= kMaxPicturePixels &&
         w * h <= kMaxPicturePixels;
}

// Every size one rendering makes, worked out before anything changes.
struct TRenderSizes {
  std::int64_t W1 = 0, H1 = 0;  // stretched
  std::int64_t W2 = 0, H2 = 0;  // tapered
  std::int64_t A = 0, D = 0;    // sheared
  std::int64_t Width = 0, Height = 0;
  std::int64_t TaperA = 0, TaperB = 0;
  std::int64_t M = 0, O = 0;
  long double AbsACos = 0, AbsDSin = 0, AbsASin = 0, AbsDCos = 0;

  bool Fit() const
  {
    // The taper bitmap may be a pixel wider than the rounded tapered size.
    return WithinCap(W1, H1) && WithinCap(W2, H2) && WithinCap(A, D) && WithinCap(Width, Height) &&
           WithinCap(std::max(W1, W1 + TaperA) + 1, std::max(H1, H1 + TaperB) + 1);
  }
};

TRenderSizes WorkSizes(std::int64_t w, std::int64_t h, int scaleX, int scaleY, int skewX, int skewY,
                       int taperX, int taperY, long double c, long double s)
{
  TRenderSizes z;
  const std::int64_t sx = std::llabs(static_cast<std::int64_t>(scaleX));
  const std::int64_t sy = std::llabs(static_cast<std::int64_t>(scaleY));
  z.W1 = RoundUp64(static_cast<long double>(w * sx) / 100);
  z.H1 = RoundUp64(static_cast<long double>(h * sy) / 100);
  z.W2 = RoundUp64(static_cast<long double>(sx * (w + std::max<std::int64_t>(0, taperX))) / 100);
  z.H2 = RoundUp64(static_cast<long double>(sy * (h + std::max<std::int64_t>(0, taperY))) / 100);
  z.A = RoundUp64(
      z.W2 + static_cast<long double>(sx * std::llabs(static_cast<std::int64_t>(skewX))) / 100);
  z.D = RoundUp64(
      z.H2 + static_cast<long double>(sy * std::llabs(static_cast<std::int64_t>(skewY))) / 100);
  z.AbsACos = std::fabs(z.A * c);
  z.AbsDSin = std::fabs(z.D * s);
  z.AbsASin = std::fabs(z.A * s);
  z.AbsDCos = std::fabs(z.D * c);
  z.Width = RoundUp64(z.AbsACos + z.AbsDSin);
  z.Height = RoundUp64(z.AbsASin + z.AbsDCos);
  z.TaperA = RoundEven(static_cast<long double>(taperX) * sx / 100);
  z.TaperB = RoundEven(static_cast<long double>(taperY) * sy / 100);
  z.M = RoundEven(static_cast<long double>(sx) * skewX / 100);
  z.O = RoundEven(static_cast<long double>(sy) * skewY / 100);
  return z;
}

std::uint32_t* Row(TBitmap* b, int y)
{
  return static_cast<std::uint32_t*>(b->ScanLine(y));
}

// A 32-bit bitmap of the size; its pixels are kept when the size is already right, and are not
// worth copying when it is not.
void SizeFor32(TBitmap* b, int w, int h)
{
  b->SetPixelFormat(pf32bit);
  if (b->Width() == w && b->Height() == h)
    return;
  b->SetSize(0, 0);
  b->SetSize(w, h);
}

void FillWith(TBitmap* b, std::uint32_t fill)
{
  for (int y = 0; y < b->Height(); ++y)
    std::fill_n(Row(b, y), b->Width(), fill);
}

// Fills out, every pixel, with the pixel of src that turns onto it (the fill where none does):
// the inverse mapping stepped along each row in 32.32 fixed point.
void TurnInto(TBitmap* out, TBitmap& src, double c, double s, std::uint32_t fill)
{
  const int width = out->Width(), height = out->Height(), bw = src.Width(), bh = src.Height();
  if (width == 0 || height == 0)
    return;
  std::vector<const std::uint32_t*> rows(static_cast<std::size_t>(bh));
  for (int y = 0; y < bh; ++y)
    rows[static_cast<std::size_t>(y)] =
        static_cast<const std::uint32_t*>(static_cast<const TBitmap&>(src).ScanLine(y));
  constexpr double kOne = 4294967296.0;
  const std::int64_t stepX = std::llround(c * kOne), stepY = std::llround(-s * kOne);
  const std::int64_t limitX = static_cast<std::int64_t>(bw) << 32,
                     limitY = static_cast<std::int64_t>(bh) << 32;
  for (int j = 0; j < height; ++j) {
    std::uint32_t* line = Row(out, j);
    const double dy = j - height / 2.0 + 0.5;
    const double dx0 = -width / 2.0 + 0.5;
    std::int64_t x = std::llround(std::floor((bw / 2.0 + dx0 * c + dy * s) * kOne));
    std::int64_t y = std::llround(std::floor((bh / 2.0 - dx0 * s + dy * c) * kOne));
    for (int i = 0; i < width; ++i, x += stepX, y += stepY)
      line[i] = x >= 0 && x < limitX && y >= 0 && y < limitY
                    ? rows[static_cast<std::size_t>(y >> 32)][x >> 32]
                    : fill;
  }
}

// Steps of the last Nudge of any image, and when it came.
std::uint32_t lastNudgeTick = 0;
bool nudged = false;
int lastNudgeX = 0, lastNudgeY = 0;

}  // namespace

TColor TRotateImage::DefaultFontColor()
{
  TCustomForm* f = MainForm();
  return f ? f->Font()->Color() : clWindowText;
}

int TRotateImage::DefaultCharSet()
{
  TCustomForm* f = MainForm();
  return f ? f->Font()->Charset() : DEFAULT_CHARSET;
}

TRotateImage::TRotateImage(TComponent* AOwner)
  : TImage(AOwner), bmpSrc_(std::make_unique<TBitmap>())
{
  SetTransparent(true);
  SetFreeze(false);
  fontColor_ = DefaultFontColor();
  charSet_ = DefaultCharSet();
  fontName_ = "ＭＳ ゴシック";
}

TRotateImage::~TRotateImage() = default;

void TRotateImage::SetFreeze(bool v)
{
  freeze_ = v;
  SetCursor(v ? crNo : crHandPoint);
}

TBitmap* TRotateImage::BmpSrc() const
{
  EnsureSource();
  return bmpSrc_.get();
}

void TRotateImage::ReleaseSource()
{
  if (SourceFile.empty() || Transposed || !packed_.empty() || bmpSrc_->Empty())
    return;
  std::string bytes;
  try {
    bytes = ReadGraphicFile(SourceFile);
  } catch (const std::exception&) {
    return;
  }
  if (bytes.empty())
    return;
  packed_ = std::move(bytes);
  packedExt_ = LowerCase(ExtractFileExt(SourceFile));
  packedWidth_ = bmpSrc_->Width();
  packedHeight_ = bmpSrc_->Height();
  bmpSrc_->SetSize(0, 0);
}

int TRotateImage::SourceWidth() const { return SourceReleased() ? packedWidth_ : bmpSrc_->Width(); }
int TRotateImage::SourceHeight() const
{
  return SourceReleased() ? packedHeight_ : bmpSrc_->Height();
}

namespace {

// The size a BMP file's headers give, read from its first bytes only.
bool BmpFileSize(const AnsiString& FileName, int& W, int& H)
{
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    std::string head(512, '\0');
    const int got = file.Read(head.data(), static_cast<int>(head.size()));
    head.resize(static_cast<std::size_t>(std::max(0, got)));
    return ReadBmpSize(head, W, H);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void TRotateImage::LoadThumbnail(const AnsiString& FileName)
{
  const AnsiString ext = LowerCase(ExtractFileExt(FileName));
  int w = 0, h = 0;
  if (ext == ".bmp" && FileExists(FileName) && BmpFileSize(FileName, w, h)) {
    // As LoadPicture leaves a BMP, with its pixels still in the file.
    packed_.clear();
    reduced_.reset();
    bmpSrc_->SetSize(0, 0);
    SourceFile = FileName;
    packedExt_ = ext;
    packedWidth_ = w;
    packedHeight_ = h;
    fromFile_ = true;
    TBitmap* shown = Picture()->Bitmap();
    shown->SetSize(0, 0);
    SetTransparent(true);
    for (TBitmap* b : {bmpSrc_.get(), shown}) {
      b->SetTransparent(true);
      b->SetTransparentMode(tmAuto);
    }
    return;
  }
  if ((ext != ".jpg" && ext != ".jpeg") || !FileExists(FileName)) {
    LoadPicture(FileName);
    return;
  }
  std::string bytes = ReadGraphicFile(FileName);
  auto reduced = std::make_unique<TBitmap>();
  w = h = 0;
  DecodeJpegReduced(bytes, 8, *reduced, w, h);
  // As LoadPicture leaves a JPEG, with its pixels let go.
  bmpSrc_->SetSize(0, 0);
  fromFile_ = false;
  thumbnailPending_ = false;
  SourceFile = FileName;
  TBitmap* shown = Picture()->Bitmap();
  shown->SetSize(0, 0);
  SetTransparent(false);
  bmpSrc_->SetTransparent(false);
  shown->SetTransparent(false);
  if (bytes.empty() || w <= 0 || h <= 0) {
    packed_.clear();
    reduced_.reset();
    return;
  }
  packed_ = std::move(bytes);
  packed_.shrink_to_fit();  // kept for long: without the spare room reading left
  packedExt_ = ext;
  packedWidth_ = w;
  packedHeight_ = h;
  reduced_ = std::move(reduced);
}

void TRotateImage::EnsureSource() const
{
  if (packed_.empty() && !fromFile_)
    return;
  std::string bytes = std::move(packed_);
  packed_.clear();
  reduced_.reset();
  // The same pixels and transparency as the picture's first loading gave. A file gone since is
  // an empty picture, as a file that cannot be read is to LoadPicture.
  TPicture picture;
  try {
    if (fromFile_) {
      fromFile_ = false;
      bytes = ReadGraphicFile(SourceFile);
    }
    picture.LoadFromBytes(bytes, packedExt_);
  } catch (const std::exception&) {
    return;
  }
  if (!picture.Graphic())
    return;
  bmpSrc_->Assign(*picture.Graphic());
  const bool keyed = packedExt_ == ".gif" || packedExt_ == ".bmp";
  bmpSrc_->SetTransparent(keyed);
  if (keyed)
    bmpSrc_->SetTransparentMode(tmAuto);
}

void TRotateImage::LoadPicture(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return;
  packed_.clear();
  reduced_.reset();
  fromFile_ = false;
  thumbnailPending_ = false;
  TPicture picture;
  picture.LoadFromFile(FileName);
  if (picture.Graphic())
    bmpSrc_->Assign(*picture.Graphic());
  else
    bmpSrc_->SetSize(0, 0);
  SourceFile = FileName;
  const AnsiString ext = LowerCase(ExtractFileExt(FileName));
  const bool keyed = ext == ".gif" || ext == ".bmp";
  // What shows is rendered by the caller's SetTransform: no copy of a picture that may be large.
  TBitmap* shown = Picture()->Bitmap();
  shown->SetSize(0, 0);
  SetTransparent(keyed);
  for (TBitmap* b : {bmpSrc_.get(), shown}) {
    b->SetTransparent(keyed);
    if (keyed)
      b->SetTransparentMode(tmAuto);
  }
}

int TurnedAngle(std::int64_t Angle)
{
  if (Angle >= INT_MIN && Angle <= INT_MAX)
    return static_cast<int>(Angle);
  return static_cast<int>((Angle % 360 + 360) % 360);
}

std::int64_t TRotateImage::ShownPixels(std::int64_t W, std::int64_t H, int AScaleX, int AScaleY,
                                       int AAngle, int ASkewX, int ASkewY, int ATaperX, int ATaperY)
{
  const long double c = std::cos(AAngle * kPi / 180);
  const long double s = std::sin(AAngle * kPi / 180);
  const TRenderSizes z = WorkSizes(W, H, AScaleX, AScaleY, ASkewX, ASkewY, ATaperX, ATaperY, c, s);
  return z.Fit() ? z.Width * z.Height : -1;
}

bool TRotateImage::PlaceThumbnail(int Scale)
{
  if (!fromFile_)
    return SetTransform(Scale, Scale, 0, 0, 0, 0, 0, false);
  const TRenderSizes z = WorkSizes(packedWidth_, packedHeight_, Scale, Scale, 0, 0, 0, 0, 1, 0);
  if (!z.Fit())
    return false;
  // The values and place SetTransform would give; the drawing waits for MakeThumbnail.
  ScaleX = ScaleY = Scale;
  Angle = SkewX = SkewY = TaperX = TaperY = 0;
  CosAngle = 1;
  SinAngle = 0;
  const int width = static_cast<int>(z.Width), height = static_cast<int>(z.Height);
  SetBounds(static_cast<int>(std::trunc(CenterX - z.AbsACos / 2 - z.AbsDSin / 2)),
            static_cast<int>(std::trunc(CenterY - z.AbsASin / 2 - z.AbsDCos / 2)), width, height);
  Picture()->Bitmap()->SetSize(0, 0);
  thumbnailPending_ = true;
  return true;
}

void TRotateImage::MakeThumbnail()
{
  if (!thumbnailPending_)
    return;
  // Every Step-th row and column of the file, twice the thumbnail's size at least, is all the
  // drawing needs: a large picture's rows between them are never read.
  if (fromFile_ && !reduced_) {
    const std::int64_t w1 = std::max<std::int64_t>(1, std::llabs(static_cast<std::int64_t>(packedWidth_) * ScaleX) / 100);
    const std::int64_t h1 = std::max<std::int64_t>(1, std::llabs(static_cast<std::int64_t>(packedHeight_) * ScaleY) / 100);
    auto sampled = std::make_unique<TBitmap>();
    int w = 0, h = 0;
    const auto stepFor = [w1, h1](int W, int H) {
      return static_cast<int>(std::max<std::int64_t>(1, std::min(W / (2 * w1), H / (2 * h1))));
    };
    if (ReadBmpFileSampled(SourceFile, stepFor, *sampled, w, h) && w == packedWidth_ &&
        h == packedHeight_) {
      sampled->SetTransparent(true);
      sampled->SetTransparentMode(tmAuto);
      reduced_ = std::move(sampled);
    }
  }
  // The same values again: the place stays, the picture is drawn.
  if (!SetTransform(ScaleX, ScaleY, Angle, SkewX, SkewY, TaperX, TaperY, Transposed))
    return;
  if (!SourceFile.empty() && !bmpSrc_->Empty()) {
    bmpSrc_->SetSize(0, 0);
    fromFile_ = true;
  }
}

bool TRotateImage::SetTransform(int AScaleX, int AScaleY, int AAngle, int ASkewX, int ASkewY,
                                int ATaperX, int ATaperY, bool ATransposed)
{
  const long double c = std::cos(AAngle * kPi / 180);
  const long double s = std::sin(AAngle * kPi / 180);
  const bool plain = ATaperX == 0 && ATaperY == 0 && ASkewX == 0 && ASkewY == 0;
  // A released JPEG shrunk plainly no further than its reduced picture holds is drawn from that:
  // the whole picture is not decoded for a thumbnail.
  TBitmap* reduced = nullptr;
  if (SourceReleased() && reduced_ && plain && AAngle == 0 && ATransposed == Transposed) {
    const TRenderSizes z = WorkSizes(packedWidth_, packedHeight_, AScaleX, AScaleY, 0, 0, 0, 0, c, s);
    if (z.Fit() && z.W1 <= reduced_->Width() && z.H1 <= reduced_->Height())
      reduced = reduced_.get();
  }
  if (!reduced)
    EnsureSource();
  const bool turn = ATransposed != Transposed;
  const std::int64_t w = reduced ? packedWidth_ : turn ? bmpSrc_->Height() : bmpSrc_->Width();
  const std::int64_t h = reduced ? packedHeight_ : turn ? bmpSrc_->Width() : bmpSrc_->Height();
  const TRenderSizes z = WorkSizes(w, h, AScaleX, AScaleY, ASkewX, ASkewY, ATaperX, ATaperY, c, s);
  if (!z.Fit())
    return false;
  thumbnailPending_ = false;

  // 1-3: the values, the angle's functions, the source's orientation.
  const bool moved = AScaleX != ScaleX || AScaleY != ScaleY || AAngle != Angle;
  const bool reshaped = ASkewX != SkewX || ASkewY != SkewY || ATaperX != TaperX ||
                        ATaperY != TaperY || ATransposed != Transposed;
  ScaleX = AScaleX;
  ScaleY = AScaleY;
  Angle = AAngle;
  SkewX = ASkewX;
  SkewY = ASkewY;
  TaperX = ATaperX;
  TaperY = ATaperY;
  CosAngle = c;
  SinAngle = s;
  if (turn) {
    TransposeBitmap(bmpSrc_.get());
    Transposed = ATransposed;
  }
  const TColor key = reduced           ? reduced->TransparentColor()
                     : bmpSrc_->Empty() ? clWhite
                                        : bmpSrc_->TransparentColor();
  const std::uint32_t fill = ColorToPixel(key) | 0xFF000000u;

  // 4-5: the control's size and place; a change of scale or angle keeps the centre.
  const int width = static_cast<int>(z.Width), height = static_cast<int>(z.Height);
  // A new source picture at the same scale and angle (a text picture written anew) changes the
  // size without moving the control, as a skew or taper does.
  const bool resized = width != Width() || height != Height();
  TBitmap* shown = Picture()->Bitmap();
  SizeFor32(shown, width, height);
  shown->SetTransparentColor(key);
  shown->SetTransparent(Transparent());
  int left = Left(), top = Top();
  if (moved) {
    left = static_cast<int>(std::trunc(CenterX - z.AbsACos / 2 - z.AbsDSin / 2));
    top = static_cast<int>(std::trunc(CenterY - z.AbsASin / 2 - z.AbsDCos / 2));
  }
  SetBounds(left, top, width, height);
  if (!moved && (reshaped || resized)) {
    // The picture grew or shrank from its top-left corner: the centre goes with it, as a click
    // would put it, so that a later turn or zoom keeps the picture where it stands and a page
    // file puts it back there.
    CenterX = left + width / 2;
    CenterY = top + height / 2;
  }

  const int w1 = static_cast<int>(z.W1), h1 = static_cast<int>(z.H1);
  const bool identity = !reduced && plain && AScaleX >= 1 && AScaleY >= 1 &&
                        w1 == bmpSrc_->Width() && h1 == bmpSrc_->Height();

  // 6: the stretched (and mirrored) source. A plain picture at angle 0 is stretched straight onto
  // the control, and one at its own size is turned straight from the source: the work bitmap
  // would be the same pixels.
  TBitmap work;
  TBitmap* b = &work;
  if (identity) {
    bmpSrc_->SetPixelFormat(pf32bit);
    b = bmpSrc_.get();
  } else if (plain && AAngle == 0) {
    FillWith(shown, fill);
    StretchSource(shown, w1, h1, AScaleX, AScaleY, reduced);
    b = shown;
  } else {
    SizeFor32(&work, w1, h1);
    FillWith(&work, fill);
    work.SetTransparentColor(key);
    StretchSource(&work, w1, h1, AScaleX, AScaleY);
  }

  // 7: the keystone.
  // A taper that takes more than the whole side leaves a single pixel of it: the shrinking is held
  // there before it is made an int.
  if (ATaperX != 0 || ATaperY != 0)
    TaperBitmapXY(b, static_cast<int>(std::max<std::int64_t>(z.TaperA, -z.W1)),
                  static_cast<int>(std::max<std::int64_t>(z.TaperB, -z.H1)));

  // 8: the corners about the work bitmap's centre.
  const int bw0 = b->Width(), bh0 = b->Height();
  const int m = static_cast<int>(z.M), o = static_cast<int>(z.O);
  TPoint tl(DivTrunc(2 - bw0, 2), DivTrunc(2 - bh0, 2));
  TPoint tr(DivTrunc(bw0 - 2, 2), DivTrunc(2 - bh0, 2));
  TPoint bl(DivTrunc(2 - bw0, 2), DivTrunc(bh0 - 2, 2));
  tl.x -= m / 2;
  tl.y -= o / 2;
  tr.x += -m / 2;
  tr.y += o / 2;
  bl.x += m / 2;
  bl.y += -o / 2;

  // 9: the shear, through the parallelogram blit.
  if (ASkewX != 0 || ASkewY != 0) {
    const int a = static_cast<int>(z.A), d = static_cast<int>(z.D);
    const int w2 = static_cast<int>(z.W2), h2 = static_cast<int>(z.H2);
    TBitmap scratch;
    SizeFor32(&scratch, a, d);
    FillWith(&scratch, fill);
    for (int y = 0; y < std::min(d, b->Height()); ++y)
      std::memcpy(Row(&scratch, y), Row(b, y),
                  static_cast<std::size_t>(std::min(a, b->Width())) * 4);
    SizeFor32(b, a, d);
    FillWith(b, fill);
    TPoint p[3];
    if (m >= 0 && o >= 0) {
      p[0] = TPoint(0, 0), p[1] = TPoint(w2, o), p[2] = TPoint(m, h2);
    } else if (m < 0 && o >= 0) {
      p[0] = TPoint(-m, 0), p[1] = TPoint(-m + w2, o), p[2] = TPoint(0, h2);
    } else if (m >= 0) {
      p[0] = TPoint(0, -o), p[1] = TPoint(w2, 0), p[2] = TPoint(m, -o + h2);
    } else {
      p[0] = TPoint(-m, -o), p[1] = TPoint(-m + w2, 0), p[2] = TPoint(0, -o + h2);
    }
    if (a > 0 && d > 0 && w2 > 0 && h2 > 0)
      PlgBlt(b->Canvas()->Handle(), p, scratch.Canvas()->Handle(), 0, 0, w2, h2);
  }

  // 10-11: the turn, by inverse mapping on the scan lines (nearest neighbour).
  b->SetPixelFormat(pf32bit);
  const int bw = b->Width(), bh = b->Height();
  if (b == shown) {
    // Drawn in place already.
  } else if (AAngle == 0) {
    if (bw < width || bh < height)
      FillWith(shown, fill);
    for (int y = 0; y < std::min(height, bh); ++y)
      std::memcpy(Row(shown, y), Row(b, y), static_cast<std::size_t>(std::min(width, bw)) * 4);
  } else {
    TurnInto(shown, *b, static_cast<double>(c), static_cast<double>(s), fill);
  }

  // 12-13: the source stays 32-bit; the corners turn with the picture.
  bmpSrc_->SetPixelFormat(pf32bit);
  const TPoint cc(bw / 2, bh / 2);
  const TPoint off((width - bw) / 2, (height - bh) / 2);
  auto place = [&](const TPoint& v) {
    return TPoint(RoundHalfUp(static_cast<double>(v.x * c - v.y * s)) + cc.x + off.x,
                  RoundHalfUp(static_cast<double>(v.x * s + v.y * c)) + cc.y + off.y);
  };
  TopLeftPoint = place(tl);
  TopRightPoint = place(tr);
  BottomLeftPoint = place(bl);
  BottomRightPoint = TPoint(TopRightPoint.x + BottomLeftPoint.x - TopLeftPoint.x,
                            TopRightPoint.y + BottomLeftPoint.y - TopLeftPoint.y);
  Invalidate();
  return true;
}

void TRotateImage::StretchSource(TBitmap* Into, int W1, int H1, int AScaleX, int AScaleY,
                                 TBitmap* From)
{
  if (From) {
    const TRect r(AScaleX < 1 ? W1 : 0, AScaleY < 1 ? H1 : 0, AScaleX < 1 ? 0 : W1,
                  AScaleY < 1 ? 0 : H1);
    if (W1 > 0 && H1 > 0)
      Into->Canvas()->StretchDraw(r, From);
    return;
  }
  EnsureSource();
  if (W1 <= 0 || H1 <= 0 || bmpSrc_->Empty())
    return;
  if (AScaleX >= 1 && AScaleY >= 1 && W1 == bmpSrc_->Width() && H1 == bmpSrc_->Height()) {
    bmpSrc_->SetPixelFormat(pf32bit);
    for (int y = 0; y < H1; ++y)
      std::memcpy(Row(Into, y), Row(bmpSrc_.get(), y), static_cast<std::size_t>(W1) * 4);
    return;
  }
  // The work bitmap holds the key colour already, so the source is drawn opaque (the same
  // pixels, without keying the whole picture first). Our canvas takes a mirrored rectangle with
  // its far edge exclusive, so (W1, 0) covers the pixels W1 - 1 down to 0.
  const bool wasTransparent = bmpSrc_->Transparent();
  bmpSrc_->SetTransparent(false);
  const TRect r(AScaleX < 1 ? W1 : 0, AScaleY < 1 ? H1 : 0, AScaleX < 1 ? 0 : W1,
                AScaleY < 1 ? 0 : H1);
  Into->Canvas()->StretchDraw(r, bmpSrc_.get());
  bmpSrc_->SetTransparent(wasTransparent);
}

bool TRotateImage::SetAngle(int AAngle)
{
  return SetTransform(ScaleX, ScaleY, AAngle, SkewX, SkewY, TaperX, TaperY, Transposed);
}

bool TRotateImage::Zoom(int Percent)
{
  auto scaled = [Percent](int v) {
    if (Percent == 100)
      return 100;
    const std::int64_t n = static_cast<std::int64_t>(v) * Percent / 100;
    std::int64_t r = n;
    if (Percent > 100 && std::llabs(n) <= std::llabs(static_cast<std::int64_t>(v)))
      r = v < 0 ? static_cast<std::int64_t>(v) - 1 : static_cast<std::int64_t>(v) + 1;
    return static_cast<int>(std::clamp<std::int64_t>(r, -kMaxPicturePixels, kMaxPicturePixels));
  };
  return SetTransform(scaled(ScaleX), scaled(ScaleY), Angle, SkewX, SkewY, TaperX, TaperY,
                      Transposed);
}

void TRotateImage::SetCenterX(int X)
{
  CenterX = X;
  SetLeft(X - Width() / 2);
}

void TRotateImage::SetCenterY(int Y)
{
  CenterY = Y;
  SetTop(Y - Height() / 2);
}

void TRotateImage::MoveBy(int DX, int DY)
{
  SetBounds(Left() + DX, Top() + DY, Width(), Height());
  SetCenterX(CenterX + DX);
  SetCenterY(CenterY + DY);
}

void TRotateImage::Nudge(int DX, int DY)
{
  const std::uint32_t now = GetTickCount();
  if (nudged && now - lastNudgeTick <= 100) {
    // A held key speeds the steps up, but never past a step across the whole poster.
    const int limitX = Parent() ? std::max(Parent()->ClientWidth(), 1) : 10000;
    const int limitY = Parent() ? std::max(Parent()->ClientHeight(), 1) : 10000;
    DX = std::clamp(lastNudgeX * 11 / 10, -limitX, limitX);
    DY = std::clamp(lastNudgeY * 11 / 10, -limitY, limitY);
  }
  nudged = true;
  lastNudgeTick = now;
  lastNudgeX = DX;
  lastNudgeY = DY;
  MoveBy(DX, DY);
}

int TRotateImage::TopMidX() const
{
  return RoundHalfUp((TopLeftX() + TopRightX()) / 2.0);
}
int TRotateImage::TopMidY() const
{
  return RoundHalfUp((TopLeftY() + TopRightY()) / 2.0);
}
int TRotateImage::BottomMidX() const
{
  return RoundHalfUp((BottomLeftX() + BottomRightX()) / 2.0);
}
int TRotateImage::BottomMidY() const
{
  return RoundHalfUp((BottomLeftY() + BottomRightY()) / 2.0);
}
int TRotateImage::LeftMidX() const
{
  return RoundHalfUp((TopLeftX() + BottomLeftX()) / 2.0);
}
int TRotateImage::LeftMidY() const
{
  return RoundHalfUp((TopLeftY() + BottomLeftY()) / 2.0);
}
int TRotateImage::RightMidX() const
{
  return RoundHalfUp((TopRightX() + BottomRightX()) / 2.0);
}
int TRotateImage::RightMidY() const
{
  return RoundHalfUp((TopRightY() + BottomRightY()) / 2.0);
}
