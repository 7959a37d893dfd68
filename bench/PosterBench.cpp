// Dragging the handles of a 2,000 x 1,500 picture on a poster page: one rotate-drag step beside
// one QPainter draw of the picture turned by the same angle, and one corner-drag step beside one
// QPainter draw of it scaled to the same size (smoothing off in both), baselines from the same run.
// Run: bench_poster [steps]   (offscreen or under Xvfb)
#include "dialogue/poster/Corners.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// Processor time of this thread alone, so waiting and other programs don't count, and neither does
// work done on another thread. 2 s and 500,000 ns give 2000.5.
double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: index 2 of 4. The list must not be empty, which holds here
// because steps is at least 1.
double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A picture with some structure: bands and noise, so nothing is a flat fill.
void Picture(TBitmap& b, int w, int h)
{
  // The rows are written as 32-bit values below, so the format has to be this one.
  b.SetPixelFormat(pf32bit);
  b.SetSize(w, h);
  // A fixed seed gives the same noise in every run.
  std::mt19937 rng(5);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint32_t*>(b.ScanLine(y));
    // Red rises from left to right and green from top to bottom, while the low six bits of blue
    // are noise. At x = 1000 of 2000, red is 1000 * 255 / 2000 = 127.
    for (int x = 0; x < w; ++x)
      row[x] = 0xFF000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | (rng() & 0x3F);
  }
}

double TurnedDrawMs(const QImage& src, int angle)
{
  QTransform t;
  t.rotate(angle);
  // The box around the turned picture can start left of or above zero. At 90 degrees a 2000 x 1500
  // picture fills 1500 x 2000 from x = -1500, hence the shift before the draw.
  const QRect box = t.mapRect(QRect(0, 0, src.width(), src.height()));
  // Making and filling the output image are part of the measured draw.
  const double from = CpuMs();
  QImage out(box.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.translate(-box.left(), -box.top());
  // Combined with the shift already set, so a point is turned first and then moved into the image.
  // Without the true the shift would be lost.
  p.setTransform(t, true);
  p.drawImage(0, 0, src);
  p.end();
  return CpuMs() - from;
}

// The counterpart of TurnedDrawMs for a picture that is only stretched, with the same allocation
// and white fill inside the measured time.
double ScaledDrawMs(const QImage& src, int w, int h)
{
  const double from = CpuMs();
  QImage out(w, h, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRect(0, 0, w, h), src);
  p.end();
  return CpuMs() - from;
}

}  // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 1200, 900);
  auto* poster = new TPanel(form.get());
  poster->SetParent(form.get());
  poster->SetBounds(0, 0, 1200, 760);
  auto* box = new TScrollBox(form.get());
  box->SetParent(form.get());
  box->SetBounds(0, 760, 1200, 120);
  auto layer = std::make_unique<TInOutImages>();
  layer->SetPoster(poster);
  layer->SetMaterialBox(box);

  TBitmap picture;
  Picture(picture, 2000, 1500);
  TInOutImage* item = layer->Item(layer->AddImageFromBitmap(&picture));
  item->SetPlace(0);
  TSoundRotateImage* image = item->Image;
  // The middle of the 1200 x 760 poster.
  image->SetCenterX(600);
  image->SetCenterY(380);
  // The baselines draw the same source pixels as the image being dragged.
  const QImage src = image->BmpSrc()->PaintImage();
  TCorners* corners = layer->Corners;
  const TShiftState left = TShiftState() << ssLeft;

  // Rotate drag: each step turns the pointer a few degrees further round the centre.
  std::vector<double> rotate, turned;
  {
    image->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
    corners->ShowFor(image);
    TCornersPanel* h = corners->CornerRotate;
    // The pointer takes hold of the middle of the handle. Mouse positions are relative to the
    // handle, while sx and sy are measured from the picture's centre.
    const int px = h->Width() / 2, py = h->Height() / 2;
    const double sx = h->Left() + px - image->CenterX, sy = h->Top() + py - image->CenterY;
    const double r = std::hypot(sx, sy), a0 = std::atan2(sy, sx);
    h->MouseDown(mbLeft, left, px, py);
    for (int k = 1; k <= steps; ++k) {
      // Counted from the starting angle and not from the last step, so rounding to whole pixels
      // doesn't add up. Step 15 is 105 degrees round.
      const double a = a0 + k * 7 * M_PI / 180;
      // The handle's own place is read afresh in each step, since it may have moved with the
      // picture.
      const int x = static_cast<int>(std::lround(image->CenterX + r * std::cos(a))) - h->Left();
      const int y = static_cast<int>(std::lround(image->CenterY + r * std::sin(a))) - h->Top();
      const double from = CpuMs();
      h->MouseMove(left, x, y);
      rotate.push_back(CpuMs() - from);
      // Comes after the move, because it needs the angle that this step has set.
      turned.push_back(TurnedDrawMs(src, image->Angle));
    }
    h->MouseUp(mbLeft, TShiftState(), px, py);
  }

  // Corner drag: the top-left corner pulled out and in between 60 % and 140 %.
  std::vector<double> corner, scaled;
  {
    // Takes back the turn left by the first drag, as ScaledDrawMs draws an unturned picture.
    image->SetTransform(100, 100, 0, 0, 0, 0, 0, false);
    corners->ShowFor(image);
    TCornersPanel* h = corners->CornerTopLeft;
    const int px = h->Width() / 2, py = h->Height() / 2;
    const int sx = h->Left() + px - image->CenterX, sy = h->Top() + py - image->CenterY;
    h->MouseDown(mbLeft, left, px, py);
    for (int k = 1; k <= steps; ++k) {
      // Jumps about instead of growing evenly: steps 1, 2 and 3 give 0.896, 1.192 and 0.688. 37
      // and 100 share no factor, so a value returns only after 100 steps.
      const double f = 0.6 + 0.8 * ((k * 37) % 100) / 100.0;
      // The grabbed point's distance from the centre is scaled by f. With sx = -300 and f = 0.896
      // it becomes -268, cut towards zero.
      const int x = image->CenterX + static_cast<int>(sx * f) - h->Left();
      const int y = image->CenterY + static_cast<int>(sy * f) - h->Top();
      const double from = CpuMs();
      h->MouseMove(left, x, y);
      corner.push_back(CpuMs() - from);
      // The size is read after the move, so the baseline draws to what this step produced.
      scaled.push_back(ScaledDrawMs(src, image->Width(), image->Height()));
    }
    h->MouseUp(mbLeft, TShiftState(), px, py);
  }

  const double rm = Median(rotate), tm = Median(turned), cm = Median(corner), sm = Median(scaled);
  std::printf("picture 2000 x 1500, %d steps each (median processor ms)\n", steps);
  std::printf(
      "rotate-drag step   %8.2f ms   QPainter turned draw %8.2f ms   ratio %.2f (limit 2)\n", rm,
      tm, rm / tm);
  std::printf(
      "corner-drag step   %8.2f ms   QPainter scaled draw %8.2f ms   ratio %.2f (limit 2)\n", cm,
      sm, cm / sm);
  // Locals are destroyed in reverse order, so picture would go before the layer. The reset ends
  // the layer while the picture, the panel and the box still exist.
  layer.reset();
  return 0;
}
