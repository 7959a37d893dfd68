// Voice recording through PulseAudio's simple API: a thread of the recorder reads the capture
// stream into memory while the user-interface thread goes on; the media player writes the samples
// as a WAV file when the recording is saved.
#include "platform/media/PulseRecorder.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

class TPulseRecorder : public TRecorder {
public:
  ~TPulseRecorder() override { Stop(); }

  bool Start(const TWaveFormat& format, std::string& error) override
  {
    Stop();
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16) {
      error = "unsupported sample size";
      return false;
    }
    pa_sample_spec spec;
    spec.format = format.BitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = format.SamplesPerSec;
    spec.channels = static_cast<std::uint8_t>(format.Channels);
    if (!pa_sample_spec_valid(&spec)) {
      error = "invalid wave format";
      return false;
    }
    chunk_ = std::max<std::size_t>(format.BlockAlign, format.AvgBytesPerSec / 50 / format.BlockAlign * format.BlockAlign);
    // The server hands captured sound over in fragments of this size: left to itself it waits for
    // about two seconds of it, which a short recording, or the end of a long one, would lose.
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(chunk_);
    int err = 0;
    stream_ = pa_simple_new(nullptr, "Orva", PA_STREAM_RECORD, nullptr, "voice", &spec, nullptr, &attr, &err);
    if (!stream_) {
      error = pa_strerror(err);
      return false;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      samples_.clear();
    }
    running_ = true;
    reader_ = std::thread([this] { Read(); });
    return true;
  }

  void Stop() override
  {
    if (!running_ && !reader_.joinable())
      return;
    running_ = false;
    if (reader_.joinable())
      reader_.join();
    if (stream_) {
      pa_simple_free(stream_);
      stream_ = nullptr;
    }
  }

  bool Recording() const override { return running_; }

  std::string Samples() override
  {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
  }

private:
  void Read()
  {
    std::string buffer(chunk_, '\0');
    while (running_) {
      int err = 0;
      if (pa_simple_read(stream_, &buffer[0], buffer.size(), &err) < 0) {
        running_ = false;
        break;
      }
      std::lock_guard<std::mutex> lock(mutex_);
      samples_ += buffer;
    }
  }

  pa_simple* stream_ = nullptr;
  std::size_t chunk_ = 0;
  std::atomic<bool> running_{false};
  std::thread reader_;
  std::mutex mutex_;
  std::string samples_;
};

}  // namespace

std::unique_ptr<TRecorder> NewPulseRecorder()
{
  return std::make_unique<TPulseRecorder>();
}
