/*
 * Drives TDispWave with generated WAV files and checks loading, the view and history of
 * selections, the drawn waveform and the spectrum, then checks the FFT routines by themselves. The
 * fixture gives the display two pictures and collects its messages. A test writes a file into the
 * test drive's host folder, loads it by its C: path and sets a selection, which fixes the view to
 * be drawn. Results are read back through accessors and from the pictures' pixels. The FFT test
 * needs no fixture: it builds tables for one size and passes them on with that same size.
 */
#include "foundation/messages/PlainMessage.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/media/WaveFile.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/media/FFT.h"
#include "titledata/media/Waves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class WavesTest : public ::testing::Test {
protected:
  TestRoot root;
  std::vector<AnsiString> messages;
  TPlainMessageHook old;
  // Members are destroyed in reverse order, so disp goes before the two pictures whose addresses
  // it was given.
  TWaveImage wave, freq;
  TDispWave disp;
  void SetUp() override
  {
    EnsureUiApplication();  // the pictures' texts need fonts
    // The hook captures this fixture, so TearDown has to put the old one back before the fixture
    // is gone.
    old = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
    wave.SetBounds(0, 0, 200, 60);
    freq.SetBounds(0, 60, 200, 150);
    disp.SetImages(&wave, &freq);
  }
  void TearDown() override { SetPlainMessageHook(old); }
  std::string Host(const char* name) { return root.DriveC() + "/" + name; }
  int CountPixels(TWaveImage& image, TColor color)
  {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        n += image.Bitmap()->Canvas()->Pixels(x, y) == color;
    return n;
  }
};

TEST_F(WavesTest, LoadsTheFormatAndRefusesBrokenFiles)
{
  MakeToneWave(Host("a.wav"), 2000, 8000, 16);
  int changes = 0;
  wave.OnChange = [&](TObject*) { ++changes; };
  disp.LoadFromFile("C:\\a.wav");
  EXPECT_EQ(disp.FileName(), "C:\\a.wav");
  EXPECT_EQ(disp.Length(), 2000);
  EXPECT_EQ(disp.DataOffset(), 44);
  // 2000 ms x 8000 samples a second x 2 bytes = 32000, for one channel.
  EXPECT_EQ(disp.DataSize(), 32000);
  EXPECT_EQ(disp.Format().SamplesPerSec, 8000u);
  EXPECT_EQ(disp.SelStart(), -1);
  disp.SetSelection(500, 900);
  const int drawn = changes;
  disp.LoadFromFile("C:\\a.wav");  // the same name: nothing at all
  EXPECT_EQ(changes, drawn);
  EXPECT_EQ(disp.SelStart(), 500);

  disp.LoadFromFile("C:\\gone.wav");
  disp.LoadFromFile("C:\\gone.mp3");  // only a missing WAV is reported
  TWaveFormat f;
  std::string bytes = WaveFileHeader(f, 1000) + std::string(10, 'x');  // data beyond the end
  WriteHostBytes(Host("short.wav"), bytes);
  disp.LoadFromFile("C:\\short.wav");
  WriteHostBytes(Host("text.wav"), "just text, not a RIFF file");
  disp.LoadFromFile("C:\\text.wav");
  f.Channels = 0;
  f.BlockAlign = 0;
  f.AvgBytesPerSec = 0;
  WriteHostBytes(Host("zero.wav"), WaveFileHeader(f, 4) + "abcd");
  disp.LoadFromFile("C:\\zero.wav");
  // Five failed loads give three messages: the missing MP3 and the text without a RIFF header fail
  // silently.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "C:\\gone.wav は見つかりません");
  EXPECT_EQ(messages[1], "C:\\short.wav は壊れています");
  EXPECT_EQ(messages[2], "C:\\zero.wav は壊れています");
  EXPECT_EQ(disp.FileName(), "");

  // Zero rate fields beside usable ones are taken from the others; an odd chunk has its pad byte.
  f = TWaveFormat();
  f.AvgBytesPerSec = 0;
  std::string odd = WaveFileHeader(f, 11025);
  // Offset 12 lies just after RIFF, the size and WAVE. The 12 bytes put in are the chunk name, the
  // length 3, xyz and one pad byte; the explicit count keeps the embedded zeros. The samples
  // therefore start at 44 + 12 = 56.
  odd.insert(12, std::string("junk\x03\0\0\0xyz\0", 12));
  WriteHostBytes(Host("odd.wav"), odd + std::string(11025, '\x80'));
  disp.LoadFromFile("C:\\odd.wav");
  EXPECT_EQ(disp.FileName(), "C:\\odd.wav");
  // 11025 data bytes last 1000 ms only when the zero byte rate is replaced by 11025.
  EXPECT_EQ(disp.Length(), 1000);
  EXPECT_EQ(disp.DataOffset(), 56);
  EXPECT_EQ(messages.size(), 3u);
}

TEST_F(WavesTest, SelectionsSetTheViewMarginAndHistory)
{
  MakeToneWave(Host("long.wav"), 30000, 8000, 8);
  disp.LoadFromFile("C:\\long.wav");
  disp.SetSelection(10000, 20000);
  // The margin on each side is a fifth of the 10000 ms selected.
  EXPECT_EQ(disp.Margin(), 2000);
  EXPECT_EQ(disp.ViewStart(), 8000);
  EXPECT_EQ(disp.ViewEnd(), 22000);
  EXPECT_EQ(disp.ViewStartByte(), 8000 * 8);
  disp.SetSelection(1000, 1400);
  // A fifth of 400 ms would be only 80, but the margin is 300. The view is then 1000 ms wide and
  // each of the 200 columns covers 5 ms: 1200 lies at (1200 - 700) / 5 = 100, and column 50 at 700
  // + 250 = 950. Places outside the view are held to its edges.
  EXPECT_EQ(disp.Margin(), 300);
  EXPECT_EQ(disp.ViewStart(), 700);
  EXPECT_EQ(disp.ViewEnd(), 1700);
  disp.SetSelection(100, 50);  // an end before the start does nothing
  EXPECT_EQ(disp.SelStart(), 1000);
  EXPECT_EQ(disp.XOfMs(700), 0);
  EXPECT_EQ(disp.XOfMs(1200), 100);
  EXPECT_EQ(disp.XOfMs(99999), 199);
  EXPECT_EQ(disp.MsAtX(-1), 700);
  EXPECT_EQ(disp.MsAtX(50), 950);
  EXPECT_EQ(disp.MsAtX(500), 1700);

  // With the two selections above these make 21 distinct ones, so {0, 500} already drops out and
  // the count stays 20. The next new one drops {1000, 1500}, which leaves {2000, 2500} at index 2.
  // The two oldest entries keep their places.
  for (int i = 0; i < 19; ++i)
    disp.SetSelection(i * 1000, i * 1000 + 500);
  disp.SetSelection(10000, 20000);  // already there: nothing added
  EXPECT_EQ(disp.History().Count(), 21 - 1);
  disp.SetSelection(25000, 26000);  // the 21st distinct one pushes out the third
  ASSERT_EQ(disp.History().Count(), 20);
  EXPECT_EQ(disp.History().Get(0), (TD2Integer{10000, 20000}));
  EXPECT_EQ(disp.History().Get(1), (TD2Integer{1000, 1400}));
  EXPECT_EQ(disp.History().Get(2), (TD2Integer{2000, 2500}));
  EXPECT_EQ(disp.History().Get(19), (TD2Integer{25000, 26000}));
}

TEST_F(WavesTest, DrawsTheWaveformMarkersAndNothingOnANarrowPicture)
{
  MakeToneWave(Host("a.wav"), 3000, 8000, 16);
  disp.LoadFromFile("C:\\a.wav");
  disp.SetSelection(1000, 2000);
  EXPECT_GT(CountPixels(wave, clNavy), 200);
  const int xs = disp.XOfMs(1000), xe = disp.XOfMs(2000);
  EXPECT_EQ(wave.Bitmap()->Canvas()->Pixels(xs, 30), clRed);
  EXPECT_EQ(wave.Bitmap()->Canvas()->Pixels(xe, 30), clRed);
  EXPECT_EQ(wave.Bitmap()->Canvas()->Pixels(disp.XOfMs(1500), 40), clGray);

  wave.SetBounds(0, 0, 9, 60);
  disp.Redraw();
  // On 9 columns even the markers are left out, so every pixel is white.
  EXPECT_EQ(CountPixels(wave, clWhite), 9 * 60);

  // A long view on a narrow picture asks for more samples a column than a block holds.
  MakeToneWave(Host("long.wav"), 60000, 44100, 16);
  // 60 s at 44100 Hz are 2,646,000 samples, or 220,500 for each of the 12 columns.
  wave.SetBounds(0, 0, 12, 60);
  disp.LoadFromFile("C:\\long.wav");
  disp.SetSelection(0, 60000);
  EXPECT_GT(CountPixels(wave, clNavy), 0);
}

// The labels at the wave's bottom left stand over the wave, the zero line and the ticks: at
// each height a line running into them stops short of their letters, which stay readable.
TEST_F(WavesTest, TheLabelsStayClearOfTheLinesThroughThem)
{
  MakeToneWave(Host("a.wav"), 3000, 8000, 16);
  disp.LoadFromFile("C:\\a.wav");
  // Ink means all three colour bytes are below 90. Navy has a blue byte of 128, so the waveform's
  // own pixels do not count as letters.
  auto ink = [](TColor c) {
    return (c & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
  };
  for (int height : {40, 56, 60, 80}) {
    wave.SetBounds(0, 0, 200, height);
    disp.StoreSelection(0, 0);
    disp.SetSelection(1000, 2000);
    TCanvas* c = wave.Bitmap()->Canvas();
    int letters = 0, touching = 0;
    // The ranges leave out the picture's border, so the four neighbours read below always exist.
    for (int y = 1; y < height - 1; ++y)
      for (int x = 1; x < 100; ++x) {
        if (!ink(c->Pixels(x, y)))
          continue;
        ++letters;
        for (TColor n : {c->Pixels(x - 1, y), c->Pixels(x + 1, y), c->Pixels(x, y - 1),
                         c->Pixels(x, y + 1)})
          touching += n == clNavy;
      }
    // Without any letters found, the check for touching pixels would pass for nothing.
    EXPECT_GT(letters, 0) << height;
    EXPECT_EQ(0, touching) << "height " << height;
  }
}

TEST_F(WavesTest, TheSpectrumUsesARoundFftSizeAndIsComputedOncePerFileAndView)
{
  MakeToneWave(Host("a.wav"), 3000, 44100, 16);
  MakeToneWave(Host("b.wav"), 3000, 44100, 8);
  disp.SetShowFreqImage(true);
  disp.LoadFromFile("C:\\a.wav");
  disp.SetSelection(1000, 2000);
  EXPECT_EQ(disp.FFTSize(), 1024);
  // 150 rows of 44100 / 1024 = 43.07 Hz each reach 6459 Hz.
  EXPECT_EQ(disp.TopFrequency(), 6459);
  ASSERT_EQ(disp.SpectrumValues().size(), 200u * 150u);
  EXPECT_EQ(disp.SpectrumComputations(), 1);
  // The tone of 440 Hz is the brightest row of a column: bin 440 x 1024 / 44100 = 10.
  const std::vector<int>& v = disp.SpectrumValues();
  // Values lie column by column, 150 to a column with the lowest frequency first. Row r is drawn
  // at y = 149 - r, so low tones are at the bottom.
  int best = 0;
  for (int r = 0; r < 150; ++r)
    if (v[120 * 150 + r] > v[120 * 150 + best])
      best = r;
  EXPECT_NEAR(best, 10, 1);
  EXPECT_LT(freq.Bitmap()->Canvas()->Pixels(120, 149 - 10) & 0xFF, 0x80);  // dark on white

  disp.Redraw();
  EXPECT_EQ(disp.SpectrumComputations(), 1);
  disp.SetNegativeSpectrum(true);
  EXPECT_GT(freq.Bitmap()->Canvas()->Pixels(120, 149 - 10) & 0xFF, 0x80);
  EXPECT_TRUE(disp.NegativeSpectrum());

  // Another file with the same view and picture is not shown with the first one's spectrum.
  TWaveImage w2, f2;
  w2.SetBounds(0, 0, 200, 60);
  f2.SetBounds(0, 0, 200, 150);
  TDispWave other;
  other.SetImages(&w2, &f2);
  other.SetShowFreqImage(true);
  // Gives both displays the same top frequency, which leaves the file as the difference between
  // them.
  other.SetTopFrequency(6459);
  other.LoadFromFile("C:\\b.wav");
  other.SetSelection(1000, 2000);
  EXPECT_EQ(other.SpectrumComputations(), 1);
  disp.LoadFromFile("C:\\b.wav");
  disp.SetSelection(1000, 2000);
  EXPECT_EQ(disp.SpectrumComputations(), 2);
}

TEST(FFT, MatchesThePlainTransformForEvenAndOddFactors)
{
  // 256 is a power of two; 768 = 3 x 256 brings in the odd factor.
  for (int n : {256, 768}) {
    std::vector<std::int16_t> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      x[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(1000 * std::sin(2 * M_PI * 12 * i / n) +
                                                                  300 * std::cos(2 * M_PI * 40 * i / n) + (i % 7) * 10);
    TFFTTable c, s;
    MakeFFTTables(n, c, s);
    std::vector<int> got(64);
    FFTMagnitudes16(n, 64, x.data(), c, s, got.data());
    for (int k = 0; k < 64; ++k) {
      // The reference sums the transform directly. The sign of im does not matter, as only
      // magnitudes are compared.
      double re = 0, im = 0;
      for (int m = 0; m < n; ++m) {
        re += x[static_cast<std::size_t>(m)] * std::cos(2 * M_PI * k * m / n);
        im += x[static_cast<std::size_t>(m)] * std::sin(2 * M_PI * k * m / n);
      }
      EXPECT_NEAR(got[static_cast<std::size_t>(k)], std::sqrt(re * re + im * im), 1.0) << "n=" << n << " k=" << k;
    }
    EXPECT_NEAR(got[12], 1000.0 * n / 2, n * 0.5) << "a sine of amplitude 1000 gives n x 500 at its bin";
  }
  // 128 is the zero level of unsigned 8-bit samples, so even bin 0 must be 0. Starting out at -1
  // shows that each value was really written.
  std::vector<std::uint8_t> flat(256, 128);
  TFFTTable c, s;
  MakeFFTTables(256, c, s);
  std::vector<int> out(4, -1);
  FFTMagnitudes8(256, 4, flat.data(), c, s, out.data());
  EXPECT_EQ(out, std::vector<int>(4, 0));
}

}  // namespace
