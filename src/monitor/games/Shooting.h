#pragma once
// The sprites of the monitor's games: a captioned picture that moves by itself along a path (a
// start point, a speed, an acceleration and a wobble that grows with its age), lives for a time
// limit and then hides or frees itself, can be pointed at and can be hit. TShootingImage adds two
// ways of throwing it; TKeyBoardImage is the still key of the on-screen keyboard. The unit also
// holds the colour helpers of the monitor window.
#include "platform/ui/ExtCtrls.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class TTimer;

enum TSIDirction { sidLeft, sidRight, sidUp, sidDown };
enum TImageFullVisible { ivNone, ivFull };
enum TFrameType { ftNone, ftOval, ftKeyTip, ftButtonOval, ftRectangle };

// Each of red, green and blue halved.
TColor DarkerColor(TColor color);
// Each channel halfway to 255.
TColor LighterColor(TColor color);
// From a towards b by percent (clamped to 0..100), channel by channel.
TColor BlendColor(TColor a, TColor b, int percent);
// A light colour: each channel 192 + random(63).
TColor RandomPaleColor();

// The colours a burst's letters are drawn from.
extern const TColor BurstColors[16];
// Set while one sprite's tick runs: a tick of any other sprite meanwhile is skipped, not queued.
extern bool MovingBusy;

class TMovingImage : public TImage {
public:
  explicit TMovingImage(TComponent* AOwner);
  ~TMovingImage() override;

  // ---- motion (positions are recomputed from these at every tick) ----
  std::uint32_t StartTick = 0;
  int StartX = 0;
  int StartY = 0;
  int SpeedX = 0;  // pixels per second
  int SpeedY = 0;
  int AccelX = 0;  // pixels per second squared
  int AccelY = 0;
  int Phase = 0;  // added to the wobble's angle

  unsigned TimeLimit() const { return timeLimit_; }
  void SetTimeLimit(unsigned v) { timeLimit_ = v; }
  unsigned TimeToTop() const { return timeToTop_; }
  void SetTimeToTop(unsigned v) { timeToTop_ = v; }
  int Interval() const { return interval_; }
  void SetInterval(int v);

  // ---- look ----
  const AnsiString& Caption() const { return caption_; }
  // Stores the text and draws the picture anew (size, frame, shadowed caption).
  void SetCaption(const AnsiString& text);
  TColor TextColor() const { return textColor_; }
  void SetTextColor(TColor c);
  int TextFontSize() const { return textFontSize_; }
  void SetTextFontSize(int v) { textFontSize_ = v; }
  bool Vanishing() const { return vanishing_; }
  void SetVanishing(bool v) { vanishing_ = v; }
  const AnsiString& Comment() const { return comment_; }
  void SetComment(const AnsiString& v) { comment_ = v; }
  bool CanBeFree() const { return canBeFree_; }
  void SetCanBeFree(bool v) { canBeFree_ = v; }
  TFrameType FrameType() const { return frameType_; }
  void SetFrameType(TFrameType v) { frameType_ = v; }
  bool CharSameSize() const { return charSameSize_; }
  void SetCharSameSize(bool v) { charSameSize_ = v; }
  int BurstNum() const { return burstNum_; }
  void SetBurstNum(int v) { burstNum_ = v; }
  int BurstTimeLimit() const { return burstTimeLimit_; }
  void SetBurstTimeLimit(int v) { burstTimeLimit_ = v; }
  int BurstInterval() const { return burstInterval_; }
  void SetBurstInterval(int v) { burstInterval_ = v; }
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor c);
  bool CanPointed() const { return canPointed_; }
  void SetCanPointed(bool v) { canPointed_ = v; }
  bool Pointed() const { return pointed_; }
  // The hover look: red text and a blue frame while pointed (when the sprite may be pointed).
  void SetPointed(bool v);
  TColor CurTextColor() const { return curTextColor_; }
  TColor CurFrameColor() const { return curFrameColor_; }

  // ---- actions ----
  // Hit kinds: 1 the caption turns red, 2 it bursts into letters, 3 it is hidden; in ascending
  // order whatever the order given.
  void Clicked(std::initializer_list<int> kinds);
  void Hit(int kind);
  void StartTimer();
  bool IsRunning() const;
  void SetDrift(int x, int y, int vx, int vy);
  // Hidden and stopped at once, freed when messages are next processed: safe from inside the
  // sprite's own events (a press on it may end the game that owns it).
  void Release();
  // One step of the motion; the motion timer calls it.
  void TimerTick(TObject* Sender);

  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;
  // Counts the presses being handled: a release meanwhile (the handler may wait and process
  // messages) is put off until the last of them has returned.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
  TTimer* MotionTimer() const { return timer_.get(); }
  // The picture's bitmap at the control's size, filled with the transparent key colour.
  void ClearPicture();
  void DrawFrame();

private:
  std::unique_ptr<TTimer> timer_;
  unsigned timeLimit_ = 5000;
  unsigned timeToTop_ = 2500;
  int interval_ = 450;
  AnsiString caption_;
  TColor textColor_ = clNavy;
  int textFontSize_ = 24;
  bool vanishing_ = false;
  AnsiString comment_;
  bool canBeFree_ = true;
  TFrameType frameType_ = ftNone;
  bool charSameSize_ = true;
  int burstNum_ = 100;
  int burstTimeLimit_ = 3000;
  int burstInterval_ = 450;
  TColor backColor_ = 0;
  bool pointed_ = false;
  bool canPointed_ = true;
  TColor curTextColor_ = clNavy;
  TColor curFrameColor_ = 0;
  bool releasing_ = false;
  int pressDepth_ = 0;
};

class TShootingImage : public TMovingImage {
public:
  explicit TShootingImage(TComponent* AOwner) : TMovingImage(AOwner) {}
  // Thrown towards x + dx, arriving there at rest at TimeToTop; the turning point is kept right
  // of the left edge.
  void ThrowAcross(int x, int y, int dx);
  // Thrown from (x, y) to (tx, ty): even motion across, at rest at ty at TimeToTop; the turning
  // point is kept below the top edge.
  void ThrowTo(int x, int y, int tx, int ty);
};

class TKeyBoardImage : public TMovingImage {
public:
  explicit TKeyBoardImage(TComponent* AOwner);
  std::uint8_t Hand = 0;  // 0 none, 1 a left-hand key, 2 a right-hand key
  int FingerX = 0;        // where a hand picture goes relative to the key
  int FingerY = 0;
  // Still at (x, y): no speeds, no accelerations, the timer off.
  void PlaceAt(int x, int y);
};

// The number of characters of a text (a double-byte character counts once).
int CharCount(const AnsiString& text);
// The character at a position (from 0), one or two bytes.
AnsiString CharAt(const AnsiString& text, int index);
