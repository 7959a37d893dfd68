// TRotateImage and TSoundRotateImage: the poster image record, written always in its newest
// version and read in all five. Records travel in page files that learners exchange, so every
// length is checked against what the stream still holds before anything is read or allocated.
#include "dialogue/poster/RotateImage.h"

#include "dialogue/poster/BitmapRoutines.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Exceptions.h"
#include "platform/text/ReadLimits.h"

#include <algorithm>
#include <array>

namespace {

int HeldScale(std::int32_t v)
{
  return static_cast<int>(std::clamp<std::int64_t>(v, -kMaxPicturePixels, kMaxPicturePixels));
}

int HeldAngle(std::int32_t v)
{
  return (v % 360 + 360) % 360;
}

int HeldShift(std::int32_t v)
{
  return std::clamp(v, -kMaxCoordinate, kMaxCoordinate);
}

const char kMagic[] = "orvaRI";
const std::array<const char*, 5> kStamps = {"N080724160727", "N090223163427", "N090305214356",
                                            "n20091021140318", "n20091129151222"};

void WriteText(TStream& s, const AnsiString& text)
{
  s.WriteInt32(static_cast<std::int32_t>(text.size()));
  if (!text.empty())
    s.WriteBuffer(text.data(), static_cast<int>(text.size()));
}

// A counted part: its byte count (a short stream raises the read error), then the bytes when the
// count is not negative and fits what is left.
bool ReadCounted(TStream& s, std::string& out)
{
  const std::int32_t n = s.ReadInt32();
  if (n < 0 || s.Position() + n > s.Size())
    return false;
  out.assign(static_cast<std::size_t>(n), '\0');
  if (n > 0)
    s.ReadBuffer(out.data(), n);
  return true;
}

bool HasFour(TStream& s)
{
  return s.Size() - s.Position() >= 4;
}

// The bottom-left pixel shares its colour with another corner: the picture has a backdrop.
bool CornersShareBackdrop(TBitmap& b)
{
  if (b.Width() == 0 || b.Height() == 0)
    return false;
  TCanvas* c = b.Canvas();
  const int r = b.Width() - 1, d = b.Height() - 1;
  const TColor bl = c->Pixels(0, d);
  return bl == c->Pixels(0, 0) || bl == c->Pixels(r, d) || bl == c->Pixels(r, 0);
}

}  // namespace

void TRotateImage::SaveToStream(TStream* Stream)
{
  if (!Stream)
    return;
  EnsureSource();
  TStream& s = *Stream;
  WriteText(s, kMagic);
  WriteText(s, kStamps[4]);
  s.WriteInt32(CenterX);
  s.WriteInt32(CenterY);
  s.WriteInt32(ScaleX);
  s.WriteInt32(ScaleY);
  s.WriteInt32(Angle);
  WriteText(s, caption_);
  // The record holds the picture untransposed; the image itself keeps what it shows.
  std::string bytes;
  if (Transposed) {
    TBitmap stored;
    stored.Assign(*bmpSrc_);
    TransposeBitmap(&stored);
    bytes = stored.SaveToBytes();
  } else {
    bytes = bmpSrc_->SaveToBytes();
  }
  WriteText(s, bytes);
  s.WriteInt32(SkewX);
  s.WriteInt32(SkewY);
  s.WriteUInt8(freeze_ ? 1 : 0);
  s.WriteInt32(TaperX);
  s.WriteInt32(TaperY);
  s.WriteUInt8(Transposed ? 1 : 0);
  WriteText(s, SourceFile);
  s.WriteUInt8(bmpSrc_->Transparent() ? 1 : 0);
  WriteText(s, fontName_);
  s.WriteInt32(charSet_);
  s.WriteUInt8(fontStyle_);
  s.WriteInt32(static_cast<std::int32_t>(fontColor_));
  s.WriteUInt8(static_cast<std::uint8_t>(imageStyle_));
}

bool TRotateImage::LoadFromStream(TStream* Stream)
{
  if (!Stream)
    return false;
  // A record cut short inside a fixed-width field (the stream's read error) is damaged like any
  // other: refused, whoever reads it.
  try {
    return ReadRecord(*Stream);
  } catch (const EReadError&) {
    return false;
  }
}

bool TRotateImage::ReadRecord(TStream& s)
{
  packed_.clear();
  s.SetPosition(0);
  std::string text;
  if (!ReadCounted(s, text) || text != kMagic)
    return false;
  std::string stamp;
  if (!ReadCounted(s, stamp))
    return false;
  int version = 0;
  for (std::size_t i = 0; i < kStamps.size(); ++i)
    if (stamp == kStamps[i])
      version = static_cast<int>(i) + 1;
  if (version == 0) {
    MyMessageDlg("このバージョンは読めません > " + stamp, mtInformation, TMsgDlgButtons() << mbOK);
    return false;
  }
  // A centre far off every screen is taken as the farthest one the poster can place.
  CenterX = std::clamp(s.ReadInt32(), -kMaxCoordinate, kMaxCoordinate);
  CenterY = std::clamp(s.ReadInt32(), -kMaxCoordinate, kMaxCoordinate);
  // The transform's values are held to their ranges as they are read: a scale as far as a zoom
  // goes, a turn of 0 to 359 degrees, shears and tapers no longer than the farthest coordinate.
  ScaleX = HeldScale(s.ReadInt32());
  ScaleY = HeldScale(s.ReadInt32());
  Angle = HeldAngle(s.ReadInt32());
  if (!ReadCounted(s, caption_))
    return false;
  std::string picture;
  if (!ReadCounted(s, picture))
    return false;
  // The picture goes through the bitmap codec, which refuses what is damaged or too large.
  try {
    if (picture.empty())
      bmpSrc_->SetSize(0, 0);
    else
      bmpSrc_->LoadFromBytes(picture);
  } catch (const Exception&) {
    return false;
  }

  SkewX = SkewY = 0;
  SetFreeze(false);
  TaperX = TaperY = 0;
  Transposed = false;
  fontName_ = "ＭＳ ゴシック";
  charSet_ = DefaultCharSet();
  fontColor_ = DefaultFontColor();
  imageStyle_ = risNone;
  bmpSrc_->SetTransparent(CornersShareBackdrop(*bmpSrc_));
  if (version == 1)
    return true;
  SkewX = HeldShift(s.ReadInt32());
  SkewY = HeldShift(s.ReadInt32());
  freeze_ = s.ReadUInt8() != 0;
  if (version == 2)
    return true;
  TaperX = HeldShift(s.ReadInt32());
  TaperY = HeldShift(s.ReadInt32());
  Transposed = s.ReadUInt8() != 0;
  if (version == 3)
    return true;
  if (!ReadCounted(s, SourceFile))
    return false;
  bmpSrc_->SetTransparent(s.ReadUInt8() != 0);
  if (version == 4)
    return true;
  if (!ReadCounted(s, fontName_))
    return false;
  charSet_ = s.ReadInt32();
  fontStyle_ = s.ReadUInt8();
  fontColor_ = static_cast<TColor>(s.ReadInt32());
  imageStyle_ = s.ReadUInt8() == 1 ? risText : risNone;
  return true;
}

void TSoundRotateImage::SaveToStream(TStream* Stream)
{
  if (!Stream)
    return;
  TRotateImage::SaveToStream(Stream);
  WriteText(*Stream, SoundFile);
  Stream->WriteInt32(SoundStart);
  Stream->WriteInt32(SoundEnd);
  WriteText(*Stream, LinkAppliFile);
  WriteText(*Stream, isBackground_ ? AnsiString("BGI=T\r\n") : AnsiString());
}

bool TSoundRotateImage::LoadFromStream(TStream* Stream)
{
  if (!TRotateImage::LoadFromStream(Stream))
    return false;
  try {
    return ReadSoundPart(*Stream);
  } catch (const EReadError&) {
    return false;
  }
}

bool TSoundRotateImage::ReadSoundPart(TStream& s)
{
  if (!ReadCounted(s, SoundFile))
    return false;
  SoundStart = s.ReadInt32();
  SoundEnd = s.ReadInt32();
  if (!HasFour(s) || !ReadCounted(s, LinkAppliFile))
    return false;
  std::string extras;
  if (!HasFour(s) || !ReadCounted(s, extras))
    return false;
  if (!extras.empty()) {
    TStringList lines;
    lines.SetText(extras);
    isBackground_ = lines.Values("BGI") == "T";
  }
  return true;
}
