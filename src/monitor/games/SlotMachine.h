#pragma once
// A three-reel slot machine drawn on a picture that fills a page: reel 1 shows words, reel 2
// meanings and reel 3 pictures of phrases. A spin paints the three strips, rolls them from their
// ends to their starts with a damped speed and reports when the last reel stops; a click on a cell
// reports the phrase shown there.
#include "platform/classes/Object.h"
#include "platform/gfx/Colors.h"
#include "platform/ui/UiTypes.h"

#include <functional>
#include <memory>

class TBitmap;
class TImage;
class TStringList;
class TTimer;
class TWinControl;

using TSlotCellClickEvent = std::function<void(
    TObject* Sender, TMouseButton Button, TShiftState Shift, int Column, int Row, int CellObject)>;

class TSlotMachine : public TObject {
public:
  // The machine's picture fills the sheet's client area.
  explicit TSlotMachine(TWinControl* sheet);
  ~TSlotMachine() override;
  TSlotMachine(const TSlotMachine&) = delete;
  TSlotMachine& operator=(const TSlotMachine&) = delete;

  int ReelOffsets[3] = {0, 0, 0};
  int Damping[3] = {2, 3, 5};
  // The phrase shown in each visible cell: reel 1 rows 1-3, reel 2 rows 1-3, reel 3 rows 1-3;
  // -1 in a picture cell without a picture (and in a row the reel has no entry for).
  int Cells[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  TColor BodyColor = clBlack;
  TColor ReelColor = clWhite;
  TNotifyEvent OnStopped;
  TSlotCellClickEvent OnCellClick;
  int Theme = 0;
  bool Visible = false;
  int WinLineTop = 0;

  // 1: a white body with black reels; otherwise a black body with white reels.
  void SetTheme(int theme);
  void SetVisible(bool visible);
  bool IsSpinning() const;
  // The reels from the phrases' words, meanings and picture files (each list holding the phrase
  // index as object); the reels whose bit of flags is clear show the current phrase in the
  // middle row (bit 0 reel 1, bit 1 reel 2, bit 2 reel 3).
  void SetupSpin(const TStringList* words, const TStringList* meanings, int current, int flags,
                 const TStringList* pictures);
  void Spin(const TStringList* reel1, const TStringList* reel2, const TStringList* reel3);
  void Tick(TObject* Sender);
  void ImageMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  TImage* Image() const { return image_; }
  TTimer* ReelTimer() const { return timer_.get(); }
  int PictureReelWidth() const;
  int TextReelWidth() const;

private:
  int RowHeight() const;
  void PaintBody();
  void PaintWordReel(const TStringList* list);
  void PaintMeaningReel(const TStringList* list);
  void PaintPictureReel(const TStringList* list);
  void DrawFrame();

  TWinControl* sheet_;
  std::unique_ptr<TBitmap> reels_[3];
  std::unique_ptr<TTimer> timer_;
  TImage* image_ = nullptr;
};
