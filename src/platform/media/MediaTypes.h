#pragma once
// The vocabulary of the media control interface as the class library's media-player component
// speaks it: device kinds, time formats, modes and the results a notification carries. The
// enumerations keep the component's order, so stored or compared numbers keep their meaning.
#include <cstdint>

enum TMPDeviceTypes : std::uint8_t {
  dtAutoSelect, dtAVIVideo, dtCDAudio, dtDAT, dtDigitalVideo, dtMMMovie, dtOther, dtOverlay,
  dtScanner, dtSequencer, dtVCR, dtVideodisc, dtWaveAudio
};

enum TMPTimeFormats : std::uint8_t {
  tfMilliseconds, tfHMS, tfMSF, tfFrames, tfSMPTE24, tfSMPTE25, tfSMPTE30, tfSMPTE30Drop, tfBytes,
  tfSamples, tfTMSF
};

enum TMPModes : std::uint8_t { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

enum TMPNotifyValues : std::uint8_t { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

// Source lines of the mixer by component type. The player applies their volumes as gains of its
// own; the system mixer is never touched.
enum : int {
  MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 0x0004,
  MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005,
  MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008,
};

// The wave format of a recording, as one set command of the wave-audio device carries it.
struct TWaveFormat {
  std::uint16_t FormatTag = 1;  // PCM
  std::uint16_t Channels = 1;
  std::uint32_t SamplesPerSec = 11025;
  std::uint32_t AvgBytesPerSec = 11025;
  std::uint16_t BlockAlign = 1;
  std::uint16_t BitsPerSample = 8;
};
