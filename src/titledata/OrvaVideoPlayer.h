#pragma once
// TOrvaVideoPlayer: the black panel that shows the picture of a TOrvaMediaPlayer playing a video,
// at the video's aspect ratio inside its parent, with a margin of 0 to 50 % croppable on each side
// (burnt-in subtitles at the bottom of a film, for instance). This class holds the panel's state
// and geometry; the window control that paints it builds on it.
#include "platform/gfx/Types.h"
#include "platform/media/MediaPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>

class TOrvaMediaPlayer;

enum : std::uint8_t { cropLeft = 1, cropTop = 2, cropRight = 4, cropBottom = 8 };

class TOrvaVideoPlayer : public TObject, public TMediaDisplay {
public:
  explicit TOrvaVideoPlayer(TObject* Owner = nullptr);
  ~TOrvaVideoPlayer() override;
  TOrvaVideoPlayer(const TOrvaVideoPlayer&) = delete;
  TOrvaVideoPlayer& operator=(const TOrvaVideoPlayer&) = delete;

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

  // The panel's place in its parent and the parent's client size.
  const TRect& BoundsRect() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height) { bounds_ = Bounds(left, top, width, height); }
  void SetParentClientSize(int width, int height) { parentSize_ = TSize(width, height); }
  const TSize& ParentClientSize() const { return parentSize_; }

  // The display window of the player is this panel.
  int DisplayWidth() const override { return bounds_.Width(); }
  int DisplayHeight() const override { return bounds_.Height(); }
  void PresentVideoFrame(const QImage* frame, int left, int top) override;
  // The picture now shown and where it stands in the panel (nullptr: none).
  const QImage* Frame() const { return frame_.get(); }
  TPoint FramePos() const { return framePos_; }
  // Called when a new picture is there to paint.
  TNotifyEvent OnFrame;

private:
  TRect cropRect_;
  std::uint8_t cropSides_ = 0;
  TOrvaMediaPlayer* player_ = nullptr;
  std::uint8_t fixedSides_ = 0;
  std::uint8_t hideIn_ = 0;
  TRect bounds_;
  TSize parentSize_;
  std::unique_ptr<QImage> frame_;
  TPoint framePos_;
};
