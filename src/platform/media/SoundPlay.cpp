#include "platform/media/SoundPlay.h"

#include "platform/media/MediaEngine.h"
#include "platform/media/SimMediaEngine.h"
#include "platform/media/WaveFile.h"

#include <pulse/simple.h>

#include <QFile>
#include <QString>

#include "platform/sys/Clock.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool NullOutput()
{
  const char* out = std::getenv("ORVA_AUDIO_OUT");
  return out && std::strcmp(out, "null") == 0;
}

// One sound to its end on a stream of its own; false when the server cannot be reached.
bool PlayPcm(const pa_sample_spec& format, const std::string& samples)
{
  // A short buffer (the server's default holds two seconds): the sound starts at once, and a
  // synchronous play returns soon after it has been heard.
  pa_buffer_attr buffer;
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(100 * 1000, &format));
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int err = 0;
  pa_simple* stream = pa_simple_new(nullptr, "Orva", PA_STREAM_PLAYBACK, nullptr, "sound", &format, nullptr, &buffer, &err);
  if (!stream)
    return false;
  const bool ok = pa_simple_write(stream, samples.data(), samples.size(), &err) >= 0 && pa_simple_drain(stream, &err) >= 0;
  pa_simple_free(stream);
  return ok;
}

}  // namespace

bool PlayWaveSound(const std::string& wavBytes, bool wait)
{
  TWaveFileInfo info;
  if (!ReadWaveInfo(wavBytes, info) || info.Format.FormatTag != 1 ||
      (info.Format.BitsPerSample != 8 && info.Format.BitsPerSample != 16) || info.Format.Channels == 0 ||
      info.Format.Channels > 8)
    return false;
  pa_sample_spec format;
  format.format = info.Format.BitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
  format.rate = info.Format.SamplesPerSec;
  format.channels = static_cast<std::uint8_t>(info.Format.Channels);
  if (!pa_sample_spec_valid(&format))
    return false;
  if (auto* sim = dynamic_cast<TSimMediaEngine*>(&MediaEngine())) {
    sim->NoteSound(wavBytes);
    return true;
  }
  if (NullOutput())
    return true;
  // Whole frames only: a torn last frame would shift every later sound on the stream.
  std::size_t size = static_cast<std::size_t>(info.DataSize);
  const std::size_t frame = pa_frame_size(&format);
  size -= size % frame;
  std::string samples = wavBytes.substr(static_cast<std::size_t>(info.DataOffset), size);
  if (samples.empty())
    return true;
  if (wait)
    return PlayPcm(format, samples);
  std::thread([format, samples = std::move(samples)] { PlayPcm(format, samples); }).detach();
  return true;
}

bool LoadSoundResource(const std::string& name, std::string& bytes)
{
  bytes.clear();
  if (name.empty() || name.find('/') != std::string::npos)
    return false;
  QFile file(QStringLiteral(":/sounds/") + QString::fromLatin1(name.c_str()));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray data = file.readAll();
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

std::string ToneWave(unsigned frequency, unsigned duration)
{
  TWaveFormat format;
  format.Channels = 1;
  format.SamplesPerSec = 22050;
  format.BitsPerSample = 16;
  format.BlockAlign = 2;
  format.AvgBytesPerSec = format.SamplesPerSec * 2;
  const std::uint32_t count = format.SamplesPerSec * duration / 1000;
  std::string samples;
  samples.reserve(count * 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const double v = std::sin(2 * M_PI * frequency * i / format.SamplesPerSec) * 12000;
    const auto s = static_cast<std::int16_t>(std::lround(v));
    samples += static_cast<char>(s & 0xFF);
    samples += static_cast<char>((s >> 8) & 0xFF);
  }
  return WaveFileHeader(format, static_cast<std::uint32_t>(samples.size())) + samples;
}

bool Beep(unsigned frequency, unsigned duration)
{
  // The tone plays on its own while the caller's time runs, so that the call lasts the tone's
  // length whether a sound server is there or not (and on the virtual clock of the tests).
  const bool played = PlayWaveSound(ToneWave(frequency, duration), false);
  Sleep(duration);
  return played;
}
