#pragma once
// The volumes of the two source lines the player uses: wave output (media files and recordings)
// and CD audio. They are the media layer's line gains; the system mixer is not changed.
#include "platform/media/MediaTypes.h"

#include <cstdint>

// The line's volume, 0..65535; 0 for a line that does not exist.
std::uint16_t GetMixerVolume(int componentType);
// Sets the line's volume; a line that does not exist changes nothing. The result is that of
// closing the mixer: 0.
int SetMixerVolume(int value, int componentType);
