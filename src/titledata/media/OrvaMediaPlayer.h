#pragma once
// TOrvaMediaPlayer: the one object through which a title's speech plays. It keeps the media list
// of the open disc (audio-CD tracks or media files, one entry per track or media number) and lets
// callers speak in packed positions: MStartPos selects the entry named by the position's low byte,
// opens its device when needed and seeks; MEndPos sets where the next play stops; PlayRetry
// insists until the device plays.
#include "platform/media/MediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardMedia.h"

#include <vector>

class TOrvaVideoPlayer;

struct TSplitPosition {
  std::uint8_t Track = 0;
  std::uint8_t Minute = 0;
  std::uint8_t Second = 0;
  int FrameOrMs = 0;  // frames (TMSF or frame formats) or milliseconds
};

class TOrvaMediaPlayer : public TMediaPlayer, public TPlayCardMedia {
public:
  explicit TOrvaMediaPlayer(TObject* Owner = nullptr);
  ~TOrvaMediaPlayer() override;

  TMediaType MediaType() const { return mediaType_; }
  void SetMediaType(TMediaType value) { mediaType_ = value; }
  TPlayCardPos MStartPos() const { return mStartPos_; }
  void SetMStartPos(TPlayCardPos value);
  TPlayCardPos MEndPos() const { return mEndPos_; }
  void SetMEndPos(TPlayCardPos value);
  std::uint8_t MTimeFormat();
  TPlayCardPos MPosition();
  int StartLength();
  int EndLength();
  int PlayLength() { return EndLength() - StartLength(); }
  bool IsVideo();
  // Called before another entry becomes current.
  TNotifyEvent OnMediaChange;

  // The media list. Lengths are in the entry's plain units (a TMSF value with track 0 for a CD
  // track); MillPerFrame is milliseconds per frame x 100.
  int AddMedia(const AnsiString& FileName, int Length, int MillPerFrame, std::uint8_t TimeFormat);
  void ClearMedia();
  int MediaCount() const { return static_cast<int>(entries_.size()); }
  AnsiString MediaFile(int Index) const override;
  int MediaLength(int Index) const;
  double MediaMillPerFrame(int Index) const;
  std::uint8_t MediaTimeFormat(int Index) const override;

  void SelectMedia(int N);
  void PlayRetry();
  int MediaNoOf(TPlayCardPos pos) const { return pos & 0xFF; }
  void SplitPosition(TPlayCardPos pos, TSplitPosition& out) const;
  TPlayCardPos MakePosition(std::uint8_t track, std::uint8_t minute, std::uint8_t second,
                            int frameOrMs) const;
  TPlayCardPos OffsetPosition(TPlayCardPos pos, int ms) const;
  void SetSpan(TPlayCardPos pos, int seconds);
  void SkipBack(float seconds);
  void SkipForward(int seconds);
  int UnitsPerSecond();
  int UnitsToMs(int units, int mediaNo) const;
  int MsToUnitsOf(int ms, int mediaNo) const;
  int MsToUnits(int ms) const { return MsToUnitsOf(ms, currentMedia_); }
  int PositionToUnits(int value);
  void FitVideo();
  // The panel the picture is drawn into: of the panels that hold the player, the one that took it
  // last. Several may hold it at once (the monitor's and the player list's video page); one that
  // lets go hands the picture back to the one that held it before.
  TOrvaVideoPlayer* VideoPlayer() const { return panels_.empty() ? nullptr : panels_.back(); }

  // 1-based number of the current entry; 0 none; -1 a placeholder of a track the disc lacks.
  int CurrentMedia() const { return currentMedia_; }
  int VideoWidth() const { return videoWidth_; }
  int VideoHeight() const { return videoHeight_; }
  void SetVideoSize(int width, int height)
  {
    videoWidth_ = width;
    videoHeight_ = height;
  }

private:
  struct Entry {
    AnsiString Name;
    int Length = 0;
    int MillPerFrame = 0;
    std::uint8_t TimeFormat = mtfTrackMilliseconds;
  };
  void OpenMediaFile(const AnsiString& name);
  // Only a panel's SetPlayer joins or leaves the holders, so that each side always knows the other.
  friend class TOrvaVideoPlayer;
  void AttachPanel(TOrvaVideoPlayer* panel);
  void DetachPanel(TOrvaVideoPlayer* panel);

  TMediaType mediaType_ = mtNone;
  TPlayCardPos mEndPos_ = 0;
  TPlayCardPos mStartPos_ = 0;
  int currentMedia_ = 0;
  int videoWidth_ = 0;
  int videoHeight_ = 0;
  std::vector<TOrvaVideoPlayer*> panels_;
  std::vector<Entry> entries_;
};
