// Two wave panels with their spectra, for looking at by eye: a model tone above, a rising voice
// below that follows the model's time scale. Runs only when asked for, with ORVA_SHOT naming the
// PNG to write (one command):
//   ORVA_SHOT=/tmp/wave.png QT_QPA_PLATFORM=xcb xvfb-run -a test_titledata
//     --gtest_also_run_disabled_tests --gtest_filter='*WavePanelScreenshot*'
#include "platform/fs/HostPath.h"
#include "platform/media/WaveFile.h"
#include "platform/ui/Forms.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/media/WavePanel.h"
#include "titledata/media/Waves.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Two seconds of a tone gliding from 300 Hz to 3 kHz with its octave, swelling and fading
// like a spoken word.
void MakeGlideWave(const std::string& hostPath)
{
  TWaveFormat f;
  f.Channels = 1;
  f.SamplesPerSec = 22050;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  f.AvgBytesPerSec = 44100;
  const int count = 2 * 22050;
  std::string data;
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    const double freq = 300.0 + 2700.0 * t;
    phase += 2 * M_PI * freq / f.SamplesPerSec;
    const double envelope = std::sin(M_PI * t);
    const double v = envelope * (0.5 * std::sin(phase) + 0.2 * std::sin(2 * phase));
    const auto s = static_cast<std::int16_t>(v * 32767);
    data += static_cast<char>(s & 0xFF);
    data += static_cast<char>((s >> 8) & 0xFF);
  }
  WriteWaveFile(hostPath, f, data);
}

}  // namespace

TEST(WavePanelScreenshot, DISABLED_ModelAndVoiceWithSpectra)
{
  const char* path = std::getenv("ORVA_SHOT");
  if (!path)
    GTEST_SKIP() << "ORVA_SHOT not set";
  TestRoot root;
  EnsureUiApplication();
  MakeToneWave(root.DriveC() + "/model.wav", 2000, 22050, 16);
  MakeGlideWave(root.DriveC() + "/voice.wav");

  TForm* form = NewForm<TForm>(nullptr);
  form->SetBounds(100, 100, 640, 520);
  form->SetColor(clBtnFace);
  auto* model = new TWavePanelPlayer(form);
  model->SetParent(form);
  model->SetBevelOuter(bvLowered);
  model->SetBevelWidth(2);
  model->SetBounds(10, 10, 600, 240);
  model->SetIndent(500);
  model->SetShowFreqImage(true);
  auto* voice = new TWavePanelPlayer(form);
  voice->SetParent(form);
  voice->SetBevelOuter(bvLowered);
  voice->SetBevelWidth(2);
  voice->SetBounds(10, 260, 600, 240);
  voice->SetShowFreqImage(true);
  voice->SetReferenceWave(model->DispWave());
  voice->SetMatchReferenceScale(true);
  form->Show();

  model->SetTargetFile("C:\\model.wav");
  model->SetSelection(600, 1400);
  voice->SetTargetFile("C:\\voice.wav");
  voice->SetSelection(300, 1700);
  voice->SetBarPosition(900);
  for (int i = 0; i < 20; ++i)
    QApplication::processEvents();
  const QPixmap shot = form->Widget()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
  form->Free();
}
