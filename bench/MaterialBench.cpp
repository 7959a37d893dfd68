// Loading a store folder of JPEG pictures of 2,000 x 1,500 into a poster page's material list
// beside decoding the same files alone, in the same run: wall and processor time, and the peak
// resident memory of each phase (the peak is reset between them).
// Run: bench_material [pictures]   (offscreen or under Xvfb; 100 pictures by default)
#include "dialogue/board/MaterialStore.h"
#include "dialogue/poster/InOutImages.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Jpeg.h"
#include "platform/gfx/Picture.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double WallMs()
{
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The process's peak resident size in MB, and its reset to the present size.
double PeakMb()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0)
      return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

void ResetPeak()
{
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A photograph-like picture: gradients with noise, so that the JPEG is not trivially small.
void Picture(TBitmap& b, int seed)
{
  const int w = 2000, h = 1500;
  b.SetPixelFormat(pf24bit);
  b.SetSize(w, h);
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(b.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<std::uint8_t>((x * 255 / w + seed * 7) & 0xFF);
      row[3 * x + 1] = static_cast<std::uint8_t>((y * 255 / h) ^ (rng() & 0x1F));
      row[3 * x + 2] = static_cast<std::uint8_t>(((x + y) / 16 + seed) & 0xFF);
    }
  }
}

}  // namespace

int main(int argc, char** argv)
{
  // A world of its own: drive C: is a temporary folder, removed at the end.
  char tmpl[] = "/tmp/orva-material-bench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string world(dir);
  std::filesystem::create_directories(world + "/drive_c");
  setenv("ORVA_ROOT", world.c_str(), 1);
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

  const AnsiString program = "C:\\orva\\player\\";
  const AnsiString folder = program + "voradezidid\\pic\\bench\\";
  ForceDirectories(folder);
  SetCurrentDir(program);
  std::vector<AnsiString> files;
  for (int k = 0; k < count; ++k) {
    TBitmap b;
    Picture(b, k);
    TJPEGImage jpeg;
    jpeg.Assign(b);
    files.push_back(folder + "p" + IntToStr(1000 + k) + ".jpg");
    jpeg.SaveToFile(files.back());
  }
  std::uintmax_t bytes = 0;
  for (const auto& e : std::filesystem::directory_iterator(HostPath(folder)))
    bytes += e.file_size();

  // Decoding alone: each file read and decoded into a bitmap, then let go.
  ResetPeak();
  double w0 = WallMs(), c0 = CpuMs();
  for (const AnsiString& f : files) {
    TPicture picture;
    picture.LoadFromFile(f);
    TBitmap decoded;
    decoded.Assign(*picture.Graphic());
    if (decoded.Width() != 2000) {
      std::fprintf(stderr, "a picture did not decode\n");
      return 1;
    }
  }
  const double decodeWall = WallMs() - w0, decodeCpu = CpuMs() - c0, decodePeak = PeakMb();

  // The store's folder into the material list of a page, as choosing its node does.
  double loadWall = 0, loadCpu = 0, loadPeak = 0;
  int loaded = 0;
  {
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 1280, 1000);
    auto* poster = new TPanel(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, 1280, 880);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(400, 880, 880, 113);
    auto* texts = new TListBox(form.get());
    texts->SetParent(form.get());
    auto layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    TMaterialTargets to;
    to.Images = layer.get();
    to.Texts = texts;
    to.Pictures = box;
    AnsiString current;
    ResetPeak();
    w0 = WallMs();
    c0 = CpuMs();
    LoadMaterial(to, current, "voradezidid\\pic\\bench");
    loadWall = WallMs() - w0;
    loadCpu = CpuMs() - c0;
    loadPeak = PeakMb();
    loaded = layer->Count();
    layer.reset();
  }
  std::filesystem::remove_all(world);
  if (loaded != count) {
    std::fprintf(stderr, "%d of %d pictures loaded\n", loaded, count);
    return 1;
  }
  std::printf("%d JPEG pictures of 2000 x 1500 (%.1f MB on disk)\n", count,
              static_cast<double>(bytes) / 1e6);
  std::printf("                           wall ms   cpu ms   peak MB\n");
  std::printf("  decode the files alone  %8.0f %8.0f %9.0f\n", decodeWall, decodeCpu, decodePeak);
  std::printf("  load the material list  %8.0f %8.0f %9.0f\n", loadWall, loadCpu, loadPeak);
  std::printf("  ratio (wall)            %8.2f  (at most 1.5)\n", loadWall / decodeWall);
  return 0;
}
