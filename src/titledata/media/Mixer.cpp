#include "titledata/media/Mixer.h"

#include "platform/media/LineVolumes.h"

std::uint16_t GetMixerVolume(int componentType)
{
  return GetLineVolume(componentType);
}

int SetMixerVolume(int value, int componentType)
{
  // The control carries one unsigned 32-bit value whose low 16 bits are the volume.
  if (HasMediaLine(componentType))
    SetLineVolume(componentType, static_cast<std::uint16_t>(value & 0xFFFF));
  return 0;
}
