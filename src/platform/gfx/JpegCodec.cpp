#include "platform/gfx/JpegCodec.h"

#include "platform/gfx/Graphic.h"
#include "platform/text/ReadLimits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to the
// call that started the work. Only plain data lives in the frames it jumps over.
struct ErrorJump {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ExitByJump(j_common_ptr cinfo)
{
  ErrorJump* e = reinterpret_cast<ErrorJump*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

void Quiet(j_common_ptr) {}

// A progressive file may hold any number of scans, and each one passes over the whole picture: past
// this many the file is refused, so that the time stays in proportion to the file.
constexpr int kMaxScans = 1000;

void LimitScans(j_common_ptr cinfo)
{
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    ErrorJump* e = reinterpret_cast<ErrorJump*>(cinfo->err);
    std::snprintf(e->message, sizeof e->message, "too many scans");
    std::longjmp(e->jump, 1);
  }
}

// The most pixels a file of this many bytes is taken to hold. Even a picture of one flat colour
// costs a few bits per 8 x 8 block, so a genuine file never comes near 1024 pixels a byte; a
// header claiming more describes data the file does not have (libjpeg would make it up as grey).
std::uint64_t PixelsTheDataCanHold(std::uint64_t bytes)
{
  return std::max<std::uint64_t>(1u << 20, bytes * 1024);
}

struct EncodeJob {
  const unsigned char* const* rows;
  int width, height, components, quality;
  unsigned char* out;
  unsigned long outSize;
  char message[JMSG_LENGTH_MAX];
};

bool RunEncode(EncodeJob* job)
{
  jpeg_compress_struct c;
  ErrorJump err;
  err.message[0] = '\0';
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ExitByJump;
  err.pub.output_message = Quiet;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    std::memcpy(job->message, err.message, sizeof job->message);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &job->out, &job->outSize);
  c.image_width = static_cast<JDIMENSION>(job->width);
  c.image_height = static_cast<JDIMENSION>(job->height);
  c.input_components = job->components;
  c.in_color_space = job->components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, job->quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(job->rows[c.next_scanline]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

struct DecodeJob {
  const unsigned char* data;
  unsigned long size;
  int scaleDenom;
  int fullWidth, fullHeight;
  int width, height, components;
  unsigned char* pixels;   // malloc'd, width * height * components
  char message[JMSG_LENGTH_MAX];
};

bool RunDecode(DecodeJob* job)
{
  jpeg_decompress_struct d;
  ErrorJump err;
  err.message[0] = '\0';
  d.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = ExitByJump;
  err.pub.output_message = Quiet;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&d);
    std::free(job->pixels);
    job->pixels = nullptr;
    std::memcpy(job->message, err.message, sizeof job->message);
    return false;
  }
  jpeg_create_decompress(&d);
  jpeg_progress_mgr progress{};
  progress.progress_monitor = LimitScans;
  d.progress = &progress;
  // Whatever the headers say, libjpeg's own buffers stay below what a picture at the cap needs.
  d.mem->max_memory_to_use = static_cast<long>(kMaxPicturePixels * 4 * 2);
  jpeg_mem_src(&d, job->data, job->size);
  jpeg_read_header(&d, TRUE);
  // Checked before the decoder sizes anything by the picture.
  const std::uint64_t pixels = static_cast<std::uint64_t>(d.image_width) * d.image_height;
  if (pixels > static_cast<std::uint64_t>(kMaxPicturePixels) || pixels > PixelsTheDataCanHold(job->size)) {
    std::snprintf(job->message, sizeof job->message, "%s",
                  pixels > static_cast<std::uint64_t>(kMaxPicturePixels) ? kPictureTooLargeMessage
                                                                         : "the file is too short for its picture size");
    jpeg_destroy_decompress(&d);
    return false;
  }
  if (d.jpeg_color_space == JCS_GRAYSCALE)
    d.out_color_space = JCS_GRAYSCALE;
  else if (d.jpeg_color_space == JCS_CMYK || d.jpeg_color_space == JCS_YCCK)
    d.out_color_space = JCS_CMYK;
  else
    d.out_color_space = JCS_RGB;
  job->fullWidth = static_cast<int>(d.image_width);
  job->fullHeight = static_cast<int>(d.image_height);
  if (job->scaleDenom > 1) {
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(job->scaleDenom);
  }
  jpeg_start_decompress(&d);
  job->width = static_cast<int>(d.output_width);
  job->height = static_cast<int>(d.output_height);
  job->components = d.output_components;
  const std::size_t stride = static_cast<std::size_t>(job->width) * static_cast<std::size_t>(job->components);
  job->pixels = static_cast<unsigned char*>(std::malloc(stride * static_cast<std::size_t>(job->height) + 1));
  if (!job->pixels) {
    std::snprintf(job->message, sizeof job->message, "out of memory");
    jpeg_destroy_decompress(&d);
    return false;
  }
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = job->pixels + stride * d.output_scanline;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return true;
}

}  // namespace

std::string EncodeJpeg(const QImage& image, int quality, bool grayscale)
{
  if (image.isNull())
    return std::string();
  QImage src = image.convertToFormat(grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  std::vector<const unsigned char*> rows(static_cast<std::size_t>(src.height()));
  for (int y = 0; y < src.height(); ++y)
    rows[static_cast<std::size_t>(y)] = src.constScanLine(y);
  EncodeJob job{};
  job.rows = rows.data();
  job.width = src.width();
  job.height = src.height();
  job.components = grayscale ? 1 : 3;
  job.quality = quality < 1 ? 1 : quality > 100 ? 100 : quality;
  bool ok = RunEncode(&job);
  std::string out;
  if (ok && job.out)
    out.assign(reinterpret_cast<const char*>(job.out), job.outSize);
  std::free(job.out);
  if (!ok)
    throw EInvalidGraphic(AnsiString("JPEG error: ") + job.message);
  return out;
}

QImage DecodeJpeg(const std::string& bytes, int ScaleDenom, QSize* FullSize)
{
  DecodeJob job{};
  job.scaleDenom = ScaleDenom == 2 || ScaleDenom == 4 || ScaleDenom == 8 ? ScaleDenom : 1;
  job.data = reinterpret_cast<const unsigned char*>(bytes.data());
  job.size = static_cast<unsigned long>(bytes.size());
  if (bytes.empty() || !RunDecode(&job))
    throw EInvalidGraphic(AnsiString("JPEG error: ") + (bytes.empty() ? "empty file" : job.message));
  const int w = job.width, h = job.height, n = job.components;
  QImage img(w, h, n == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = job.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * static_cast<std::size_t>(n);
    unsigned char* dst = img.scanLine(y);
    if (n == 4) {
      // Ink values as Adobe writes them (inverted): the colour is the light left over.
      for (int x = 0; x < w; ++x) {
        int k = src[4 * x + 3];
        dst[3 * x] = static_cast<unsigned char>(src[4 * x] * k / 255);
        dst[3 * x + 1] = static_cast<unsigned char>(src[4 * x + 1] * k / 255);
        dst[3 * x + 2] = static_cast<unsigned char>(src[4 * x + 2] * k / 255);
      }
    } else {
      std::memcpy(dst, src, static_cast<std::size_t>(w) * static_cast<std::size_t>(n));
    }
  }
  std::free(job.pixels);
  if (FullSize)
    *FullSize = QSize(job.fullWidth, job.fullHeight);
  return img;
}
