#pragma once
// The class library's animation control: a short silent clip played over and over while Active,
// to show that the program is busy. The clips are drawn, not read from files: a row of dots over
// which one lit dot runs, a frame per tick of the clock.
#include "platform/ui/Controls.h"

class TTimer;

class TAnimate : public TWinControl {
public:
  explicit TAnimate(TComponent* AOwner);
  ~TAnimate() override;

  // The clip's name (the resource the class library would load); any name plays the same clip.
  const AnsiString& ResName() const { return resName_; }
  void SetResName(const AnsiString& name) { resName_ = name; }
  bool Active() const { return active_; }
  // Starting plays from the first frame; stopping keeps the frame shown.
  void SetActive(bool value);
  void Play() { SetActive(true); }
  void Stop() { SetActive(false); }

  int FrameCount() const { return kFrames; }
  int Frame() const { return frame_; }

private:
  static constexpr int kFrames = 8;
  void NextFrame();

  AnsiString resName_;
  bool active_ = false;
  int frame_ = 0;
  TTimer* timer_ = nullptr;
};
