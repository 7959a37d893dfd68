/*
 * Parses a WAV file's headers, keeps the view and selection in milliseconds, and paints a waveform
 * and a grey spectrum from the samples. Loading must succeed first: the format, sizes and length
 * it stores feed the conversions between time, bytes and pixels, and an empty file name turns
 * drawing off. A new selection moves the view and redraws both pictures. A pass that has to read
 * samples makes its own reader, which takes block size, start and end before the first fill and
 * then slides its buffer through the file. The computed spectrum is kept between passes.
 */
#include "titledata/media/Waves.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TextCompare.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "titledata/media/myMMSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// More channels than any sound of ours has; the read buffer is sized by at most this many.
constexpr int kMaxChannels = 32;

std::uint32_t Le32(const std::uint8_t* p)
{
  // The top byte is widened to unsigned before the shift, since a value of 0x80 or more would
  // otherwise reach the sign bit of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p)
{
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Line(TCanvas* c, TColor color, int x1, int y1, int x2, int y2)
{
  c->Pen()->SetColor(color);
  c->Pen()->SetWidth(1);
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
}

// A label written over the wave or the spectrum: a white rim round its letters keeps it
// readable where the zero line, a tick or the wave runs through it, and leaves the lines
// beside the letters showing.
void LabelOut(TCanvas* c, int x, int y, const AnsiString& text)
{
  const TColor ink = c->Font()->Color();
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(clWhite);
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0)
        c->TextOut(x + dx, y + dy, text);
  // The ink goes on last, over the eight white copies. The brush stays clear afterwards, so
  // callers set it back to solid.
  c->Font()->SetColor(ink);
  c->TextOut(x, y, text);
}

void Blank(TWaveImage* image)
{
  if (!image || image->Width() <= 0 || image->Height() <= 0)
    return;
  TCanvas* c = image->Bitmap()->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, image->Width(), image->Height()));
}

}  // namespace

// ---- TWaveImage ----

TWaveImage::TWaveImage() : bitmap_(std::make_unique<TBitmap>())
{}
TWaveImage::~TWaveImage() = default;
int TWaveImage::Width() const
{
  return bitmap_->Width();
}
int TWaveImage::Height() const
{
  return bitmap_->Height();
}

void TWaveImage::SetBounds(int left, int top, int width, int height)
{
  left_ = left;
  top_ = top;
  // Resizing is skipped when the size is unchanged, so a mere move keeps the bitmap as it is.
  if (width != bitmap_->Width() || height != bitmap_->Height())
    bitmap_->SetSize(std::max(0, width), std::max(0, height));
}

// ---- TDispWave ----

TDispWave::TDispWave() = default;
TDispWave::~TDispWave() = default;

void TDispWave::LoadFromFile(const AnsiString& name)
{
  // Any open BeginUpdate is cancelled here, even when the name is unchanged and nothing is loaded.
  updateCount_ = 0;
  if (name == fileName_)
    return;
  // For a video the name kept is that of the WAV beside it, so the test above misses when the same
  // video is asked for again. The old name lets the later test catch that, though the selection
  // has been reset by then.
  const AnsiString remembered = fileName_;
  selStart_ = selEnd_ = -1;
  // From here until the end of a successful load the name is empty, so every early return leaves
  // an object that draws nothing, whatever format and sizes the last file left behind.
  fileName_.clear();
  if (!FileExists(name)) {
    if (CompareTextFolded(ExtractFileExt(name), ".wav") == 0)
      ShowPlainMessage(::Format("%S は%S", {name, AnsiString("見つかりません")}));
    return;
  }
  AnsiString file = name;
  if (MediaKindOfFile(name) == "video") {
    file = ChangeFileExt(name, ".wav");
    if (!FileExists(file))
      return;
    if (file == remembered) {
      fileName_ = remembered;
      return;
    }
  }
  try {
    TFileStream in(file, fmOpenRead | fmShareDenyNone);
    const std::int64_t size = in.Seek(0, soFromEnd);
    in.Seek(0, soFromBeginning);
    std::uint8_t head[4] = {0, 0, 0, 0};
    if (in.Read(head, 4) != 4)
      return;
    for (auto& ch : head)
      ch = static_cast<std::uint8_t>(std::toupper(ch));
    if (std::string(reinterpret_cast<char*>(head), 4) != "RIFF")
      return;
    std::int64_t fmtAt = -1, dataAt = -1;
    std::uint32_t dataSize = 0;
    // The chunks start after 12 bytes: the RIFF mark, its size and the form type. The position has
    // 64 bits so that adding a 32-bit chunk size can't wrap.
    std::int64_t pos = 12;
    while (pos + 8 <= size) {
      std::uint8_t ch[8];
      in.Seek(pos, soFromBeginning);
      if (in.Read(ch, 8) != 8)
        break;
      std::string id(reinterpret_cast<char*>(ch), 4);
      for (auto& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::uint32_t chunkSize = Le32(ch + 4);
      // The first chunk of each kind counts; later duplicates are passed over.
      if (id == "fmt " && fmtAt < 0)
        fmtAt = pos + 8;
      else if (id == "data" && dataAt < 0) {
        dataAt = pos + 8;
        dataSize = chunkSize;
      }
      std::int64_t next = pos + 8 + chunkSize;
      // A chunk of odd size is followed by a pad byte; writers that leave it out are read too.
      if ((chunkSize & 1) && next + 8 <= size) {
        std::uint8_t probe[4];
        in.Seek(next, soFromBeginning);
        // With a data chunk of 5 bytes at 36, the next header is due at 49. If the bytes there
        // look like an id, such as "LIST", the walk stays at 49; a zero pad byte is not a letter,
        // so it moves on to 50.
        const bool unpaddedIsId = in.Read(probe, 4) == 4 && std::isalpha(probe[0]) &&
                                  std::isprint(probe[1]) && std::isprint(probe[2]) &&
                                  std::isprint(probe[3]);
        if (!unpaddedIsId)
          ++next;
      }
      pos = next;
    }
    const AnsiString broken = ::Format("%S は%S", {name, AnsiString("壊れています")});
    if (fmtAt < 0) {
      ShowPlainMessage(broken);
      return;
    }
    std::uint8_t f[16];
    in.Seek(fmtAt, soFromBeginning);
    if (in.Read(f, 16) != 16) {
      ShowPlainMessage(broken);
      return;
    }
    TWaveFormat format;
    format.FormatTag = Le16(f);
    format.Channels = Le16(f + 2);
    format.SamplesPerSec = Le32(f + 4);
    format.AvgBytesPerSec = Le32(f + 8);
    format.BlockAlign = Le16(f + 12);
    format.BitsPerSample = Le16(f + 14);
    // The block of one sample of every channel sizes the read buffer: it is what the channels and
    // the sample size make, never what the header claims. (Four-bit samples are read byte by byte,
    // in blocks of the coder's own size.) Fields of 0 would divide by zero below: take what the
    // other fields say, else refuse.
    const bool channelsFit = format.Channels >= 1 && format.Channels <= kMaxChannels &&
                             format.BitsPerSample >= 1 && format.BitsPerSample <= 32;
    // Bits are rounded up to whole bytes: 16-bit stereo gives 2 * 2 = 4, and 12-bit mono gives 2.
    // With the limits above, a block is at most 32 * 4 = 128 bytes.
    if (channelsFit && (format.BitsPerSample != 4 || format.BlockAlign == 0))
      format.BlockAlign =
          static_cast<std::uint16_t>(format.Channels * ((format.BitsPerSample + 7) / 8));
    if (format.AvgBytesPerSec == 0)
      format.AvgBytesPerSec = format.SamplesPerSec * format.BlockAlign;
    // The data must lie wholly inside the file, and the file must fit an int, because the sizes
    // and offsets are stored as ints below.
    if (!channelsFit || dataAt < 0 || dataAt + static_cast<std::int64_t>(dataSize) > size ||
        size > std::numeric_limits<int>::max() || format.AvgBytesPerSec == 0 ||
        format.SamplesPerSec == 0) {
      ShowPlainMessage(broken);
      return;
    }
    // Members are set only once all the checks have passed.
    format_ = format;
    dataSize_ = static_cast<int>(dataSize);
    dataOffset_ = static_cast<int>(dataAt);
    fileSize_ = static_cast<int>(size);
    // The length comes from the byte rate: 88200 bytes at 176400 bytes a second are 500 ms.
    length_ =
        static_cast<int>(Round(static_cast<double>(dataSize) / format.AvgBytesPerSec * 1000.0));
    fileName_ = file;
    // The view is emptied, so nothing of the last file's view carries over; the next selection
    // sets it.
    viewStart_ = viewEnd_ = 0;
    viewStartByte_ = viewEndByte_ = 0;
  } catch (const std::exception&) {
    fileName_.clear();
    ShowPlainMessage(::Format("%S が開けません", {name}));
  }
}

int TDispWave::ByteOffsetOfMs(int ms) const
{
  if (length_ == 0)
    return 0;
  const auto offset = static_cast<long long>(static_cast<double>(ms) / length_ * dataSize_);
  // Rounding down to an even offset keeps the two bytes of a 16-bit value together. With 176400
  // bytes in 1000 ms, 333 ms gives 58741 and then 58740.
  return static_cast<int>(offset & ~1LL);
}

void TDispWave::SetViewStart(int ms)
{
  if (ms == viewStart_)
    return;
  viewStart_ = std::clamp(ms, 0, length_);
  const int offset = ByteOffsetOfMs(viewStart_);
  // A move too small to change the byte offset would show the same samples, so nothing is redrawn.
  if (offset != viewStartByte_) {
    viewStartByte_ = offset;
    DrawWave();
    DrawSpectrum();
  }
}

void TDispWave::SetViewEnd(int ms)
{
  if (ms == viewEnd_)
    return;
  viewEnd_ = std::clamp(ms, 0, length_);
  const int offset = ByteOffsetOfMs(viewEnd_);
  if (offset != viewEndByte_) {
    viewEndByte_ = offset;
    DrawWave();
    DrawSpectrum();
  }
}

void TDispWave::SetSelection(int start, int end)
{
  if ((start == selStart_ && end == selEnd_) || end < start)
    return;
  selStart_ = std::clamp(start, 0, length_);
  selEnd_ = std::clamp(end, 0, length_);
  // The margin is half the selection, but no more than the margin in force and no less than 300
  // ms. The result is stored, so it carries over: after a 1000 ms selection has cut 2000 to 500, a
  // 6000 ms one still gets 500.
  margin_ = std::max(300, std::min(margin_, (end - start) / 2));
  // Each view setter would draw by itself, with the other end still old. The raised count holds
  // that back, and both pictures are drawn once at the end.
  BeginUpdate();
  SetViewStart(start - margin_);
  SetViewEnd(end + margin_);
  EndUpdate();
  // A pair already in the history isn't added again. When the count passes 20, index 2 is deleted
  // rather than index 0.
  if (history_.IndexOfPair(start, end) < 0) {
    history_.Add(start, end);
    if (history_.Count() > 20)
      history_.Delete(2);
  }
  // Narrows and shifts the pictures so that this selection lies under the reference's. Take 800 px
  // for a 2000 ms view, a selection from 500 to 1500 ms within it, and a reference selection 200
  // px wide at x 300. Then w is 400, the new width 200 * 800 / 400 = 400, and the left edge 300 -
  // 500 * 400 / 2000 = 200. Pictures are never widened.
  if (matchRef_ && refWave_ && waveImage_ && refWave_->waveImage_) {
    const int viewLen = viewEnd_ - viewStart_;
    if (viewLen > 0) {
      // This is measured once before the loop, because resizing the wave picture inside it would
      // change the scale for the spectrum picture.
      const double w = static_cast<double>(end - start) * waveImage_->Width() / viewLen;
      const int r = refWave_->XOfMs(refWave_->selEnd_) - refWave_->XOfMs(refWave_->selStart_);
      if (w > 0) {
        for (TWaveImage* image : {waveImage_, freqImage_}) {
          if (!image)
            continue;
          const int width =
              std::min(image->Width(), std::max(r, static_cast<int>(r * image->Width() / w)));
          const int left =
              refWave_->XOfMs(refWave_->selStart_) -
              static_cast<int>(static_cast<double>(start - viewStart_) * width / viewLen);
          image->SetBounds(left, image->Top(), width, image->Height());
        }
      }
    }
  }
  DrawWave();
  DrawSpectrum();
}

void TDispWave::SetNegativeSpectrum(bool v)
{
  negative_ = v;
  DrawWave();
  DrawSpectrum();
}

void TDispWave::Redraw()
{
  // Both are blanked first, since the drawing methods can return before painting anything.
  Blank(waveImage_);
  Blank(freqImage_);
  DrawWave();
  DrawSpectrum();
}

void TDispWave::Clear()
{
  Blank(waveImage_);
  Blank(freqImage_);
  if (waveImage_)
    waveImage_->Changed();
  if (freqImage_)
    freqImage_->Changed();
  // Without a name, later drawing calls return at once and the pictures stay blank.
  fileName_.clear();
}

int TDispWave::XOfMs(int ms) const
{
  if (!waveImage_)
    return 0;
  // With a view from 1000 to 3000 ms on 400 px, 1500 ms falls at x 100. An empty view divides by 1
  // instead of 0, and times outside the view land on the nearest edge column.
  const int x = static_cast<int>(static_cast<double>(waveImage_->Width()) * (ms - viewStart_) /
                                 std::max(1, viewEnd_ - viewStart_));
  return std::max(0, std::min(x, waveImage_->ClientWidth() - 1));
}

int TDispWave::MsAtX(int x) const
{
  const int cw = waveImage_ ? waveImage_->ClientWidth() : 0;
  if (x < 0)
    return viewStart_;
  // Positions past the right edge give the end of the view, as does any x from 0 up when there is
  // no picture.
  if (x > cw || cw <= 0)
    return viewEnd_;
  return viewStart_ + static_cast<int>(static_cast<double>(x) * (viewEnd_ - viewStart_) / cw);
}

int TDispWave::VisibleLeft(const TWaveImage* image) const
{
  return image && image->Left() < 0 ? -image->Left() : 0;
}

void TDispWave::DrawTicks(TCanvas* c, int width, int /*height*/)
{
  const int viewLen = viewEnd_ - viewStart_;
  if (viewLen <= 0)
    return;
  // Marks 100 ms apart are drawn only while they stand more than 2 px apart, and half-second marks
  // likewise. On 800 px that means views under 40000 ms and under 200000 ms.
  const bool plain = 2LL * viewLen < 100LL * width;
  const bool fifth = 2LL * viewLen < 500LL * width;
  auto tick = [&](int k) {
    // Ticks count from the selection's start, not from the start of the sound. Full seconds get 20
    // px and every tenth second 30 px.
    const int t = selStart_ + k * 100;
    if (t < viewStart_ || t > viewEnd_)
      return false;
    int len;
    if (k % 100 == 0)
      len = 30;
    else if (k % 10 == 0)
      len = 20;
    else if (k % 5 == 0) {
      if (!fifth)
        return true;
      len = 15;
    } else {
      if (!plain)
        return true;
      len = 10;
    }
    const int x = XOfMs(t);
    Line(c, clNavy, x, 0, x, len);
    return true;
  };
  // The walks go right and then left from the selection's start, each ending at the first tick
  // outside the view. A tick left out for lack of room returns true, so it doesn't end the walk.
  for (int k = 0; tick(k); ++k) {}
  for (int k = -1; tick(k); --k) {}
}

void TDispWave::DrawWave()
{
  if (updateCount_ > 0 || fileName_.empty() || !waveImage_)
    return;
  Blank(waveImage_);
  const int W = waveImage_->Width(), H = waveImage_->Height();
  if (W <= 9) {
    waveImage_->Changed();
    return;
  }
  TCanvas* c = waveImage_->Bitmap()->Canvas();
  const int mid = H / 2;
  const int viewBytes = viewEndByte_ - viewStartByte_;
  const int unit = format_.BitsPerSample == 4 ? 1 : format_.BlockAlign;
  // One block covers one column: 176400 bytes on 800 columns are 220 bytes each, or 55 samples of
  // 4 bytes. The upper limit is what the reader's buffer can hold.
  const int n = std::min(TReadWave::kMaxBlock, std::max(1, (viewBytes / W) / std::max(1, unit)));
  TReadWave reader(*this);
  if (reader.Opened()) {
    reader.SetBlock(n, n, 0);
    reader.SetStart(viewStart_);
    reader.SetEnd(viewEnd_);
    if (reader.Fill()) {
      // A full-scale average would span the whole height although the wave starts at the middle,
      // so the averages appear at double size: 8000 on a height of 100 gives 24 px.
      const double scale = format_.BitsPerSample == 8 ? H / 127.0 : H / 32767.0;
      int p = 0, q = 0;
      for (int x = 0; reader.BlockAverages(p, q); ++x) {
        const int y1 = mid + static_cast<int>(q * scale);
        const int y2 = mid + static_cast<int>(p * scale);
        // Equal ends, as in silence, would make a line of no length, so it is stretched by one
        // pixel.
        Line(c, clNavy, x, y1, x, y1 == y2 ? y2 + 1 : y2);
      }
    }
  }
  if (showCenterLine_) {
    const int x = XOfMs((selStart_ + selEnd_) / 2);
    Line(c, clGray, x, 0, x, H);
  }
  for (int t : {selStart_, selEnd_}) {
    const int x = XOfMs(t);
    Line(c, clRed, x, 0, x, H);
  }
  // The ticks before the labels, so that the labels' rims cut them too.
  DrawTicks(c, W, H);
  c->Brush()->SetStyle(bsClear);
  const int th = c->TextHeight("PlayerOrva");
  // A picture moved left has its first columns hidden, so the text starts where the visible part
  // does.
  const int left = 2 + VisibleLeft(waveImage_);
  auto leftOf = [&](int top) { return top < cornerHeight_ ? left + cornerWidth_ : left; };
  LabelOut(c, leftOf(H - 3 * th - 6), H - 3 * th - 6, "PlayerOrva");
  LabelOut(c, leftOf(H - 2 * th - 4), H - 2 * th - 4, "selected");
  LabelOut(c, leftOf(H - th - 2), H - th - 2,
           ::Format("%.3F sec", {(selEnd_ - selStart_) / 1000.0}));
  c->Brush()->SetStyle(bsSolid);
  waveImage_->Changed();
}

void TDispWave::DrawSpectrum()
{
  if (!showFreqImage_ || updateCount_ > 0 || fileName_.empty() || !FileExists(fileName_) ||
      !freqImage_)
    return;
  const int W = freqImage_->Width(), H = freqImage_->Height();
  if (W <= 9 || H <= 0)
    return;
  // The drawn marks and the negative setting aren't part of the key: they are applied to the
  // stored values on each pass, so changing them needs no new transform.
  const SpectrumKey key{fileName_, viewStart_, viewEnd_, W, H, topFrequency_};
  if (!(key == spectrumKey_) || static_cast<int>(spectrum_.size()) != W * H) {
    if (topFrequency_ <= 0)
      return;
    // The transform size is rounded up to a multiple of 256 and the top frequency adjusted to
    // match. At 44100 Hz, height 200 and a top of 8000 Hz, 1102 becomes 1280 and the top 6890 Hz.
    long long b = static_cast<long long>(format_.SamplesPerSec) * H / topFrequency_;
    if (b % 256 != 0)
      b = (b / 256 + 1) * 256;
    if (b == 0)
      return;
    topFrequency_ = static_cast<int>(static_cast<long long>(format_.SamplesPerSec) * H / b);
    fftSize_ = static_cast<int>(b);
    const int n = static_cast<int>(std::min<long long>(b, TReadWave::kMaxBlock));
    const int unit = format_.BitsPerSample == 4 ? 1 : format_.BlockAlign;
    const int viewBytes = viewEndByte_ - viewStartByte_;
    // This is the step between block starts, which spreads the blocks over the columns. A view too
    // short for a step of one sample ends the pass with the picture unchanged.
    const int s = ((viewBytes - n) / W) / std::max(1, unit);
    if (s <= 0)
      return;
    TReadWave reader(*this);
    if (!reader.Opened())
      return;
    reader.SetBlock(n, s, H);
    reader.SetStart(viewStart_);
    reader.SetEnd(viewEnd_);
    if (!reader.Fill())
      return;
    if (n != tableSize_) {
      MakeFFTTables(n, cosTable_, sinTable_);
      tableSize_ = n;
    }
    // Values lie column by column, lowest row first, so each block writes straight into its own
    // column. Columns that get no block stay 0.
    spectrum_.assign(static_cast<std::size_t>(W) * H, 0);
    int columns = 0;
    while (columns < W && reader.SpectrumBlock(&spectrum_[static_cast<std::size_t>(columns) * H],
                                               cosTable_, sinTable_))
      ++columns;
    int g = 1;
    for (int v : spectrum_)
      g = std::max(g, v);
    const double k2 = std::log10(2.0);
    for (int x = 0; x < columns; ++x) {
      int* col = &spectrum_[static_cast<std::size_t>(x) * H];
      // The column's peak leaves out the 11 lowest rows, so strong low tones don't dim the rest;
      // their values can exceed the peak and are capped at 255. Starting from 1 avoids dividing by
      // zero.
      int top = 1;
      for (int r = 11; r < H; ++r)
        top = std::max(top, col[r]);
      // Quiet columns are dimmed gently: a peak a tenth of the picture's maximum gives a factor of
      // 0.5. There the peak itself becomes 127, and a quarter of the peak 63.
      const double k = std::pow(static_cast<double>(top) / g, k2);
      for (int r = 0; r < H; ++r)
        col[r] = std::min(
            255, static_cast<int>(std::floor(std::sqrt(static_cast<double>(col[r])) * k * 255.0 /
                                             std::sqrt(static_cast<double>(top)))));
    }
    ++spectrumRuns_;
    // The key is built again because the top frequency may have been adjusted above; with the old
    // value the next pass would compute everything again.
    spectrumKey_ = SpectrumKey{fileName_, viewStart_, viewEnd_, W, H, topFrequency_};
  }
  TBitmap* bmp = freqImage_->Bitmap();
  // The rows are written as three-byte pixels below, so the bitmap must have this format before
  // ScanLine is used.
  bmp->SetPixelFormat(pf24bit);
  for (int y = 0; y < H; ++y) {
    auto* row = static_cast<TRGBTriple*>(bmp->ScanLine(y));
    const int r = H - 1 - y;
    for (int x = 0; x < W; ++x) {
      const int v = spectrum_[static_cast<std::size_t>(x) * H + r];
      const auto grey = static_cast<std::uint8_t>(negative_ ? v : 255 - v);
      row[x].rgbtBlue = row[x].rgbtGreen = row[x].rgbtRed = grey;
    }
  }
  TCanvas* c = bmp->Canvas();
  for (int t : {selStart_, selEnd_}) {
    const int x = XOfMs(t);
    Line(c, clRed, x, 0, x, H);
  }
  DrawTicks(c, W, H);
  const int left = VisibleLeft(freqImage_);
  c->Brush()->SetStyle(bsClear);
  const int th = c->TextHeight("0");
  for (int k = 1; k * 1000 < topFrequency_; ++k) {
    // With height 200 and a top of 6890 Hz, the 5 kHz mark is 145 rows up, at y 54.
    const int y = H - 1 - static_cast<int>(static_cast<long long>(k) * 1000 * H / topFrequency_);
    Line(c, clNavy, left, y, left + (k % 5 == 0 ? 8 : 5), y);
    if (k % 5 == 0)
      LabelOut(c, left + 10, y - th / 2, ::Format("%DKHz", {k}));
  }
  c->Brush()->SetStyle(bsSolid);
  freqImage_->Changed();
}

// ---- TReadWave ----

TReadWave::TReadWave(TDispWave& wave) : wave_(wave)
{
  try {
    file_ = std::make_unique<TFileStream>(wave.fileName_, fmOpenRead | fmShareDenyNone);
  } catch (const std::exception&) {
    file_.reset();
  }
  // The buffer holds one block of the greatest size, so any block SetBlock allows fits in it
  // whole.
  buffer_.resize(static_cast<std::size_t>(kMaxBlock) *
                 static_cast<std::size_t>(std::max(1, Unit())));
}

TReadWave::~TReadWave() = default;

int TReadWave::Unit() const
{
  return wave_.format_.BitsPerSample == 4 ? 1 : std::max<int>(1, wave_.format_.BlockAlign);
}

void TReadWave::SetBlock(int n, int s, int m)
{
  n_ = std::clamp(n, 1, kMaxBlock);
  // A step of at least 1 makes each read move forward, so the drawing loops come to an end.
  s_ = std::max(1, s);
  m_ = std::max(0, m);
}

void TReadWave::SetStart(int ms)
{
  if (file_)
    file_->Seek(wave_.dataOffset_ + wave_.ByteOffsetOfMs(ms), soFromBeginning);
  // Dropping the buffered bytes makes the next Fill read from exactly this position.
  inBuffer_ = 0;
  readIndex_ = 0;
}

void TReadWave::SetEnd(int ms)
{
  endPos_ = wave_.dataOffset_ + wave_.ByteOffsetOfMs(ms);
}

bool TReadWave::Fill()
{
  if (!file_)
    return false;
  const int unit = Unit();
  // The file stands at the end of the buffered bytes, so this seeks to the next unread sample,
  // keeping overlapping blocks whole. With 4-byte samples, 32776 bytes buffered and index 6966, it
  // goes back 4912 bytes.
  std::int64_t pos =
      file_->Seek(static_cast<std::int64_t>(unit) * readIndex_ - inBuffer_, soFromCurrent);
  // Reading stops at the end of the view, so sound after it never enters a block.
  const std::int64_t want =
      std::min<std::int64_t>(static_cast<std::int64_t>(buffer_.size()), endPos_ - pos);
  inBuffer_ = want > 0 ? file_->Read(buffer_.data(), static_cast<int>(want)) : 0;
  readIndex_ = 0;
  // Only whole blocks: a part of one would leave stale bytes in the sums.
  return inBuffer_ >= n_ * unit;
}

bool TReadWave::Ensure()
{
  if (static_cast<std::int64_t>(readIndex_ + n_) * Unit() > inBuffer_)
    return Fill();
  return true;
}

int TReadWave::Sample(int index) const
{
  const std::uint8_t* p =
      &buffer_[static_cast<std::size_t>(index) * static_cast<std::size_t>(Unit())];
  // Eight-bit WAV samples are unsigned with silence at 128; the shift gives them a sign like the
  // 16-bit ones.
  if (wave_.format_.BitsPerSample == 8)
    return p[0] - 128;
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

bool TReadWave::BlockAverages(int& positive, int& negative)
{
  if (!Ensure())
    return false;
  long long sumP = 0, sumN = 0;
  int countP = 0, countN = 0;
  // Zeros count on neither side: 10, 30, -20 and 0 give averages of 20 and -20.
  auto add = [&](int v) {
    if (v > 0) {
      sumP += v;
      ++countP;
    } else if (v < 0) {
      sumN += v;
      ++countN;
    }
  };
  for (int i = 0; i < n_; ++i) {
    if (wave_.format_.BitsPerSample == 4) {
      const std::uint8_t b = buffer_[static_cast<std::size_t>(readIndex_ + i)];
      add(b & 0x0F);
      add(b >> 4);
    } else {
      add(Sample(readIndex_ + i));
    }
  }
  positive = countP ? static_cast<int>(sumP / countP) : 0;
  negative = countN ? static_cast<int>(sumN / countN) : 0;
  readIndex_ += s_;
  return true;
}

bool TReadWave::SpectrumBlock(int* magnitudes, const TFFTTable& cosTable, const TFFTTable& sinTable)
{
  const int bits = wave_.format_.BitsPerSample;
  // Four-bit data has no spectrum, so its picture keeps the zero values throughout. The caller
  // must provide room for the number of magnitudes given to SetBlock.
  if (bits == 4 || !Ensure())
    return false;
  if (bits == 8) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(n_));
    // Adding 128 undoes the shift made in Sample, so the transform gets the bytes as they stand in
    // the file.
    for (int i = 0; i < n_; ++i)
      block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Sample(readIndex_ + i) + 128);
    FFTMagnitudes8(n_, m_, block.data(), cosTable, sinTable, magnitudes);
  } else {
    std::vector<std::int16_t> block(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i)
      block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(Sample(readIndex_ + i));
    FFTMagnitudes16(n_, m_, block.data(), cosTable, sinTable, magnitudes);
  }
  readIndex_ += s_;
  return true;
}
