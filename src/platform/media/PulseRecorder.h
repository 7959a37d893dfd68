#pragma once
// The recorder of the real engine: capture through PulseAudio's simple API from the default
// source (PULSE_SERVER and PULSE_SOURCE choose another server or source).
#include "platform/media/MediaEngine.h"

#include <memory>

std::unique_ptr<TRecorder> NewPulseRecorder();
