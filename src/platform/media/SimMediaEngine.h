#pragma once
// The simulated media engine: sources play on the clock's scheduler, so under the test clock a
// phrase of ten seconds plays in one Advance, and its end arrives in time order with every timer
// and posted message. Lengths come from a table the test fills, else from the header of a WAV
// file. The program falls back to it where no real engine starts; it then plays silently.
#include "platform/media/MediaEngine.h"

#include <map>
#include <memory>
#include <vector>

class TSimMediaEngine : public TMediaEngine {
public:
  struct TSimMedia {
    double LengthMs = 0;
    double FramesPerSecond = 0;
    int Width = 0;  // a video when above 0
    int Height = 0;
  };

  const char* Name() const override { return "sim"; }
  std::unique_ptr<TPlaybackChannel> NewChannel() override;
  std::unique_ptr<TRecorder> NewRecorder() override;
  bool ProbeLengthMs(const std::string& hostPath, double& ms) override;

  // A source of the table (host path or disc address) plays as given here.
  void SetMedia(const std::string& source, const TSimMedia& media) { table_[source] = media; }
  // The next count play commands are taken but the device does not start.
  void FailNextStarts(int count) { failStarts_ = count; }
  // Loading this source fails.
  void FailLoad(const std::string& source) { failLoads_[source] = true; }
  // Time from a play command to the position moving.
  void SetStartDelayMs(int ms) { startDelayMs_ = ms; }
  // The recorder fails to start.
  void FailRecording(bool fail) { failRecording_ = fail; }
  // Another program holds the CD drive of this letter, so it cannot be opened for us alone.
  void HoldCdDrive(char letter, bool held) { heldCdDrives_[letter] = held; }

  int PlayCommands() const { return playCommands_; }
  int Loads() const { return loads_; }
  double LastGain() const { return lastGain_; }
  // The WAV bytes of the short sounds played, in order (nothing is heard); the last 64 are kept,
  // so that a program running on this engine does not gather them for ever.
  const std::vector<std::string>& SoundsPlayed() const { return sounds_; }

  // Used by the channels and recorders.
  bool Lookup(const std::string& source, TSimMedia& media);
  bool TakeStartFailure();
  int StartDelayMs() const { return startDelayMs_; }
  void CountPlay() { ++playCommands_; }
  void CountLoad() { ++loads_; }
  void NoteGain(double gain) { lastGain_ = gain; }
  // Gone once the engine is: a player can outlive the engine its channel came from (a test's
  // engine ends with the test), and line volumes reach every player at once.
  std::weak_ptr<bool> Alive() const { return alive_; }
  bool RecordingFails() const { return failRecording_; }
  void NoteSound(const std::string& wavBytes)
  {
    if (sounds_.size() >= 64)
      sounds_.erase(sounds_.begin());
    sounds_.push_back(wavBytes);
  }
  bool CdDriveInUse(char letter) override
  {
    const auto it = heldCdDrives_.find(letter);
    return it != heldCdDrives_.end() && it->second;
  }

private:
  std::map<std::string, TSimMedia> table_;
  std::map<std::string, bool> failLoads_;
  int failStarts_ = 0;
  int startDelayMs_ = 0;
  bool failRecording_ = false;
  int playCommands_ = 0;
  int loads_ = 0;
  double lastGain_ = 1.0;
  std::vector<std::string> sounds_;
  std::map<char, bool> heldCdDrives_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
