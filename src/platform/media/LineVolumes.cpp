/*
 * Keeps one process-wide set of line volumes, a change counter and a list of watchers. Line maps a
 * component type to its stored volume, for reading and writing alike. SetLineVolume stores the
 * value, advances the counter and then runs the watchers, so a watcher that asks for LineGain gets
 * the new value.
 */
#include "platform/media/LineVolumes.h"

#include "platform/media/MediaTypes.h"

#include <map>
#include <vector>

namespace {

struct Lines {
  std::uint16_t Speakers = 0xFFFF;
  std::uint16_t CD = 0xFFFF;
  std::uint16_t Wave = 0xFFFF;
  // Starts above 0, so a player can keep 0 to mean that no gain has been applied yet.
  std::uint64_t Generation = 1;
  std::map<int, std::function<void()>> Watchers;
  int NextTicket = 1;
};

Lines& TheLines()
{
  static Lines lines;
  return lines;
}

std::uint16_t* Line(int componentType)
{
  switch (componentType) {
  case MIXERLINE_COMPONENTTYPE_DST_SPEAKERS: return &TheLines().Speakers;
  case MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC: return &TheLines().CD;
  case MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT: return &TheLines().Wave;
  default: return nullptr;
  }
}

}  // namespace

bool HasMediaLine(int componentType)
{
  return Line(componentType) != nullptr;
}

std::uint16_t GetLineVolume(int componentType)
{
  const std::uint16_t* line = Line(componentType);
  return line ? *line : 0;
}

void SetLineVolume(int componentType, std::uint16_t volume)
{
  std::uint16_t* line = Line(componentType);
  if (!line || *line == volume)
    return;
  *line = volume;
  ++TheLines().Generation;
  // A watcher may end another one (a player freed by what it does): each is looked up afresh.
  std::vector<int> tickets;
  for (const auto& w : TheLines().Watchers)
    tickets.push_back(w.first);
  for (int t : tickets) {
    const auto it = TheLines().Watchers.find(t);
    if (it != TheLines().Watchers.end()) {
      // The copy keeps the function alive while it runs, even if it removes its own ticket.
      const std::function<void()> changed = it->second;
      changed();
    }
  }
}

int WatchLineVolumes(std::function<void()> Changed)
{
  const int ticket = TheLines().NextTicket++;
  TheLines().Watchers[ticket] = std::move(Changed);
  return ticket;
}

void UnwatchLineVolumes(int Ticket)
{
  TheLines().Watchers.erase(Ticket);
}

double LineGain(bool cdAudio)
{
  const Lines& l = TheLines();
  // Both volumes scale the result: 32768 on the line and on the speakers gives about 0.5 * 0.5 =
  // 0.25.
  return (cdAudio ? l.CD : l.Wave) / 65535.0 * (l.Speakers / 65535.0);
}

std::uint64_t LineVolumeGeneration()
{
  return TheLines().Generation;
}
