#pragma once
// TOrvaVideoPlayer: the black panel that shows the picture of a TOrvaMediaPlayer playing a video,
// at the video's aspect ratio inside its parent, with a margin of 0 to 50 % croppable on each side
// (burnt-in subtitles at the bottom of a film, for instance). The panel is the player's display
// window: the player's picture is drawn at its DisplayRect, which may be larger than the panel, so
// that the cropped margins fall outside the panel and are not seen.
#include "platform/media/MediaPlayer.h"
#include "platform/ui/ExtCtrls.h"

#include <cstdint>
#include <memory>

class QImage;
class TOrvaMediaPlayer;

enum : std::uint8_t { cropLeft = 1, cropTop = 2, cropRight = 4, cropBottom = 8 };

class TOrvaVideoPlayer : public TPanel, public TMediaDisplay {
public:
  explicit TOrvaVideoPlayer(TComponent* AOwner);
  ~TOrvaVideoPlayer() override;

  void SetPlayer(TOrvaMediaPlayer* player);
  TOrvaMediaPlayer* Player() const { return player_; }
  void SetCropRect(const TRect& percent);
  const TRect& CropRect() const { return cropRect_; }
  void SetCropSides(std::uint8_t bits);
  std::uint8_t CropSides() const { return cropSides_; }
  void SetFixedCropSides(std::uint8_t bits) { fixedSides_ = bits; }
  std::uint8_t FixedCropSides() const { return fixedSides_; }
  void SetHideInFlag(std::uint8_t flag) { hideIn_ = flag; }
  std::uint8_t HideInFlag() const { return hideIn_; }
  std::uint8_t NonZeroCropSides() const;
  // Lays the panel out in its parent and points the player's picture at it.
  void FitToParent();

  // The display window of the player.
  int DisplayWidth() const override { return Width(); }
  int DisplayHeight() const override { return Height(); }
  void PresentVideoFrame(const QImage* frame, int left, int top) override;
  // The picture now shown and where its top-left corner stands in the panel (nullptr: none).
  const QImage* Frame() const { return frame_.get(); }
  TPoint FramePos() const { return framePos_; }

  // The black surface, then the picture over it.
  void Paint() override;

private:
  // A player that goes clears the panels that hold it.
  friend class TOrvaMediaPlayer;
  TRect cropRect_;
  std::uint8_t cropSides_ = 0;
  TOrvaMediaPlayer* player_ = nullptr;
  std::uint8_t fixedSides_ = 0;
  std::uint8_t hideIn_ = 0;
  std::unique_ptr<QImage> frame_;
  TPoint framePos_;
};
