#pragma once
// The volumes of the mixer's source lines (0..65535), kept by the media layer and applied by its
// players as gains: a CD-audio device follows the CD line, every other device the wave-out line,
// and all of them the speakers line. The system's own mixer is left as the user set it.
#include <cstdint>
#include <functional>

// False for a component type that has no line here (the volume then reads 0 and is not set).
bool HasMediaLine(int componentType);
std::uint16_t GetLineVolume(int componentType);
void SetLineVolume(int componentType, std::uint16_t volume);

// The amplitude factor (0..1) a device of the given kind plays at: its line times the speakers.
double LineGain(bool cdAudio);

// A change counter the players compare to notice that the gains changed.
std::uint64_t LineVolumeGeneration();

// Changed runs after every change of a line's volume, so that a sound already playing takes its
// new gain at once rather than at its device's next command. The answer is the ticket that
// UnwatchLineVolumes takes back.
int WatchLineVolumes(std::function<void()> Changed);
void UnwatchLineVolumes(int Ticket);
