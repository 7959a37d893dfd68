// TSlotMachine: the three-reel slot machine of the true/false game.
#include "monitor/games/SlotMachine.h"

#include "foundation/text/CharSet.h"
#include "foundation/text/StringsCanvas.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Graphic.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <cstdint>

namespace {

// Spin takes three neighbouring entries from index 0, 1 or 2 on, so a spin runs with 2, 3, 5 or 3,
// 5, 2 or 5, 2, 4. The last index it can read is 4, so this length and the Random(3) in Spin must
// change together. A larger number makes a slower reel.
const int DampingTable[5] = {2, 3, 5, 2, 4};

// The machine's picture; it tells the machine when its owner frees it first.
class TSlotImage : public TImage {
public:
  explicit TSlotImage(TComponent* owner) : TImage(owner) {}
  ~TSlotImage() override
  {
    if (OnGone)
      OnGone();
  }
  // Called from the destructor, so the handler must not use the picture any more. The machine sets
  // its own pointer to null there, and clears this handler before it frees the picture itself.
  std::function<void()> OnGone;
};

// The object slot holds a phrase index cast to a pointer, not an address, so it is turned back
// into a number and must not be dereferenced.
int ObjectOf(const TStringList& list, int index)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(list.Objects(index)));
}

// Shuffles keeping every object with its string: from the last entry down to the second, each
// exchanged with a random entry at or before it.
void ShuffleStringsAndObjects(TStringList& list)
{
  for (int k = list.Count() - 1; k >= 1; --k) {
    const int j = Random(k + 1);
    if (j != k)
      list.Exchange(k, j);
  }
}

}  // namespace

// The sheet owns the picture and the machine keeps a plain pointer to it, so either may be
// destroyed first. OnGone sets image_ to null, and Spin, Tick and ImageMouseUp test it before they
// touch the picture. The timer stays off until Spin enables it; from then on it drives Tick.
TSlotMachine::TSlotMachine(TWinControl* sheet) : sheet_(sheet), timer_(std::make_unique<TTimer>())
{
  for (auto& reel : reels_)
    reel = std::make_unique<TBitmap>();
  timer_->SetEnabled(false);
  timer_->SetInterval(100);
  timer_->OnTimer = [this](TObject* sender) { Tick(sender); };
  auto* image = new TSlotImage(sheet);
  image->OnGone = [this] { image_ = nullptr; };
  image->SetParent(sheet);
  image->SetAlign(alClient);
  image->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    ImageMouseUp(sender, button, shift, x, y);
  };
  image_ = image;
  SetTheme(0);
}

TSlotMachine::~TSlotMachine()
{
  timer_->SetEnabled(false);
  timer_->OnTimer = nullptr;
  if (image_) {
    // Detached first, so that the picture's destructor does not call back into a machine that is
    // being destroyed.
    static_cast<TSlotImage*>(image_)->OnGone = nullptr;
    image_->Free();
  }
}

// The colours are read while Spin paints the body and the strips, so a change shows from the next
// spin on; nothing is redrawn here.
void TSlotMachine::SetTheme(int theme)
{
  Theme = theme;
  BodyColor = theme == 1 ? clWhite : clBlack;
  ReelColor = theme == 1 ? clBlack : clWhite;
}

void TSlotMachine::SetVisible(bool visible)
{
  Visible = visible;
  if (image_)
    image_->SetVisible(visible);
}

bool TSlotMachine::IsSpinning() const
{
  return timer_->Enabled();
}

int TSlotMachine::PictureReelWidth() const
{
  // With rows a third of the height this gives cells of 4:3: a picture 360 high has rows of 120
  // and a reel 160 wide.
  return image_ ? image_->Height() * 4 / 9 : 0;
}

int TSlotMachine::TextReelWidth() const
{
  // The 80 pixels are four gaps of 20, one before each reel and one at the right edge. At 720 by
  // 360 the text reels are 240 wide and the reels start at 20, 280 and 540, as Tick places them.
  return image_ ? (image_->Width() - PictureReelWidth() - 80) / 2 : 0;
}

int TSlotMachine::RowHeight() const
{
  return image_ ? image_->Height() / 3 : 0;
}

// Works on copies of the lists. The current phrase is taken out of each reel, the rest is cut and
// shuffled, and the phrase goes back at index 1 where its flag bit is clear. With flags 5 that is
// reel 2, while reels 1 and 3 run without that entry.
void TSlotMachine::SetupSpin(const TStringList* words, const TStringList* meanings, int current,
                             int flags, const TStringList* pictures)
{
  const TStringList* sources[3] = {words, meanings, pictures};
  TStringList reels[3];
  AnsiString keptText[3];
  int keptObject[3] = {-1, -1, -1};
  bool kept[3] = {false, false, false};
  for (int r = 0; r < 3; ++r) {
    if (sources[r])
      reels[r].Assign(*sources[r]);
    if (current >= 0 && current < reels[r].Count()) {
      kept[r] = true;
      keptText[r] = reels[r].Strings(current);
      keptObject[r] = ObjectOf(reels[r], current);
      reels[r].Delete(current);
    }
    // Cutting after the current phrase was taken out keeps it from being lost. Cutting before the
    // shuffle means that entries beyond the first 20 left do not take part.
    while (reels[r].Count() > 20)
      reels[r].Delete(reels[r].Count() - 1);
    ShuffleStringsAndObjects(reels[r]);
  }
  for (int r = 0; r < 3; ++r) {
    const bool forced = (flags & (1 << r)) == 0 && !(r == 2 && flags == 7);
    // Index 1 is the middle row once the reel stands still. In a reel with no other entry the
    // phrase can only go to index 0, the top row.
    if (forced && kept[r])
      reels[r].InsertObject(std::min(1, reels[r].Count()), keptText[r],
                            reinterpret_cast<void*>(static_cast<std::intptr_t>(keptObject[r])));
    // The cells the reel shows once it stops: its first three entries.
    for (int row = 0; row < 3; ++row) {
      int object = -1;
      // An empty file name leaves the cell at -1 although a coin is drawn there, so a click on it
      // reports no phrase, and DrawFrame can tell from the middle cell whether to frame the third
      // reel.
      if (row < reels[r].Count() && !(r == 2 && reels[r].Strings(row).empty()))
        object = ObjectOf(reels[r], row);
      Cells[r * 3 + row] = object;
    }
  }
  Spin(&reels[0], &reels[1], &reels[2]);
}

void TSlotMachine::PaintBody()
{
  TCanvas* c = image_->Canvas();
  const int W = image_->Width();
  const int H = image_->Height();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(BodyColor);
  c->FillRect(TRect(0, 0, W, H));
  const int m = H / 2;
  // Painted from the widest bar to the narrowest, each covering the middle of the one before.
  // Another order would hide the narrow bars.
  const struct {
    TColor color;
    int top, bottom;
  } bars[] = {{clBlack, m - 17, m + 17}, {clNavy, m - 15, m + 15}, {clBlue, m - 10, m + 10},
              {clGray, m - 5, m + 4},    {clAqua, m - 3, m + 2},   {clSilver, m - 2, m}};
  for (const auto& bar : bars) {
    c->Brush()->SetColor(bar.color);
    c->FillRect(TRect(0, bar.top, W, bar.bottom));
  }
}

namespace {

// A strip of rows e high for the entries of a list (at least three rows, so that a short list
// leaves its lower rows in the reel colour), ruled with a grey line above every entry.
TCanvas* StartStrip(TBitmap& strip, int width, int e, int count, TColor reelColor)
{
  strip.SetSize(std::max(width, 1), std::max(e * std::max(count, 3), 1));
  TCanvas* c = strip.Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(reelColor);
  c->FillRect(TRect(0, 0, strip.Width(), strip.Height()));
  c->Pen()->SetWidth(1);
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetColor(clGray);
  for (int f = 0; f < count; ++f) {
    c->MoveTo(0, e * f);
    c->LineTo(width, e * f);
  }
  // The caller draws its text with a clear brush, so that the letters do not get a filled box
  // behind them.
  c->Brush()->SetStyle(bsClear);
  return c;
}

}  // namespace

void TSlotMachine::PaintWordReel(const TStringList* list)
{
  const int w = TextReelWidth();
  const int e = RowHeight();
  const int count = list ? list->Count() : 0;
  TCanvas* c = StartStrip(*reels_[0], w, e, count, ReelColor);
  c->Font()->SetColor(clAqua);
  for (int f = 0; f < count; ++f) {
    const AnsiString& text = list->Strings(f);
    int size = 25;
    int width = 0;
    // The size starts at 24 and falls until the text is narrower than the reel. At size 1 the loop
    // ends in any case, so a very long word cannot hang it.
    do {
      --size;
      c->Font()->SetSize(size);
      width = c->TextWidth(text);
    } while (width >= w && size > 1);
    c->TextOut((w - width) / 2, e * f + (e - size) / 2, text);
  }
}

// A meaning that fits on one line is drawn at size 24. A longer one is wrapped to the reel's width
// again at each smaller size, because the number of lines changes with the font, until the block
// is lower than a row or the size reaches 1.
void TSlotMachine::PaintMeaningReel(const TStringList* list)
{
  const int w = TextReelWidth();
  const int e = RowHeight();
  const int count = list ? list->Count() : 0;
  TCanvas* c = StartStrip(*reels_[1], w, e, count, ReelColor);
  c->Font()->SetColor(clLime);
  for (int f = 0; f < count; ++f) {
    const AnsiString& text = list->Strings(f);
    c->Font()->SetSize(24);
    const int width = c->TextWidth(text);
    if (width < w) {
      c->TextOut((w - width) / 2, e * f + (e - 24) / 2, text);
      continue;
    }
    int size = 25;
    AnsiString lines;
    int height = 0;
    do {
      --size;
      c->Font()->SetSize(size);
      lines.clear();
      WrapTextToWidth(c, text, "\r\n", lines, 0, w, TCharSet());
      height = TextLinesHeight(c, 4, lines);
    } while (height >= e && size > 1);
    DrawTextLines(c, TRect(0, e * f + (e - height) / 2, w, e * f + e), 4, lines);
  }
}

void TSlotMachine::PaintPictureReel(const TStringList* list)
{
  const int pw = PictureReelWidth();
  const int e = RowHeight();
  const int H = image_->Height();
  const int count = list ? list->Count() : 0;
  TCanvas* c = StartStrip(*reels_[2], pw, e, count, ReelColor);
  const int r = Random(8);
  for (int l = 0; l < count; ++l) {
    const AnsiString& file = list->Strings(l);
    bool drawn = false;
    if (!file.empty() && FileExists(file)) {
      try {
        TPicture picture;
        picture.LoadFromFile(file);
        const int gw = picture.Width();
        const int gh = picture.Height();
        const int bh = e - 2;
        if (gw > 0 && gh > 0 && bh > 0) {
          int dw = pw;
          // Fitted to the width first, then to the height if that is too tall. In a cell of 160 by
          // 120 a picture of 400 by 300 would become 160 by 120, which exceeds the 118 allowed, so
          // it is drawn 157 by 118.
          int dh = static_cast<int>(static_cast<long long>(gh) * pw / gw);
          if (dh > bh) {
            dh = bh;
            dw = static_cast<int>(static_cast<long long>(gw) * bh / gh);
          }
          const int x = (pw - dw) / 2;
          const int y = e * l + (e - dh) / 2;
          c->StretchDraw(TRect(x, y, x + dw, y + dh), picture.Graphic());
        }
        drawn = true;
      } catch (...) {
        // A file that cannot be loaded or drawn must not break off the spin; its row gets the same
        // grey notice as a missing file.
        drawn = false;
      }
    }
    if (drawn)
      continue;
    if (!file.empty()) {
      // A coin in an earlier row leaves the brush solid, so it is cleared again before text is
      // drawn.
      c->Brush()->SetStyle(bsClear);
      c->Font()->SetSize(10);
      c->Font()->SetColor(clGray);
      c->TextOut(20, e * l + 20, "connot found");
      continue;
    }
    // A phrase without a picture shows a coin, turned a little further in every row.
    const int p = (r + l) % 8;
    const int cx = pw / 2;
    const int cy = e * l + H / 6;
    c->Pen()->SetColor(clYellow);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clYellow);
    // The coin goes through eight phases: 0 is the full disc, 1 to 3 start from one half, 4 draws
    // nothing, and 5 to 7 start from the other half.
    if (p == 0)
      c->Ellipse(cx - 20, cy - 20, cx + 20, cy + 20);
    else if (p >= 1 && p <= 3)
      c->Chord(cx - 20, cy - 20, cx + 20, cy + 20, cx, cy - 20, cx, cy + 20);
    else if (p >= 5)
      c->Chord(cx - 20, cy - 20, cx + 20, cy + 20, cx, cy + 20, cx, cy - 20);
    if (p % 2 == 1) {
      // In the odd phases a narrow ellipse reshapes the half: yellow widens it in phases 1 and 7,
      // the reel colour hollows it out to a crescent in 3 and 5.
      const TColor inner = p == 1 || p == 7 ? clYellow : ReelColor;
      c->Pen()->SetColor(inner);
      c->Brush()->SetColor(inner);
      c->Ellipse(cx - 10, cy - 20, cx + 10, cy + 20);
    }
  }
}

void TSlotMachine::Spin(const TStringList* reel1, const TStringList* reel2,
                        const TStringList* reel3)
{
  if (!image_)
    return;
  TBitmap* shown = image_->Picture()->Bitmap();
  shown->SetSize(std::max(image_->Width(), 1), std::max(image_->Height(), 1));
  PaintBody();
  PaintWordReel(reel1);
  PaintMeaningReel(reel2);
  PaintPictureReel(reel3);
  const int e = RowHeight();
  // The last three rows are shown first. With 21 entries of 120 the strip is 2520 high and starts
  // at 2160; a reel of three entries or fewer starts at 0 and stands still.
  for (int k = 0; k < 3; ++k)
    ReelOffsets[k] = reels_[k]->Height() - 3 * e;
  const int s = Random(3);
  for (int k = 0; k < 3; ++k)
    Damping[k] = DampingTable[s + k];
  timer_->SetEnabled(true);
}

void TSlotMachine::Tick(TObject*)
{
  if (!image_)
    return;
  const int H = image_->Height();
  const int w = TextReelWidth();
  const int pw = PictureReelWidth();
  const int reelX[3] = {20, w + 40, 2 * w + 60};
  const int reelW[3] = {w, w, pw};
  TCanvas* c = image_->Canvas();
  bool spinning = false;
  for (int k = 0; k < 3; ++k) {
    const int offset = ReelOffsets[k];
    c->CopyRect(TRect(reelX[k], 0, reelX[k] + reelW[k], H), reels_[k]->Canvas(),
                TRect(0, offset, reelW[k], offset + H));
    const int d = std::max(Damping[k], 1);
    // Whole-number division makes a positive offset smaller at each tick, so the reel does reach
    // 0. With a damping of 2 an offset of 100 goes 50, 25, 12, 6, 3, 1, 0; with 5 it goes 80, 64,
    // 51 and so on.
    ReelOffsets[k] = (d - 1) * offset / d;
    if (ReelOffsets[k] > 0)
      spinning = true;
  }
  const bool wasOn = timer_->Enabled();
  // The timer first, so that a handler that spins again keeps its timer running.
  timer_->SetEnabled(spinning);
  // The stop is reported only if the timer was on, so a direct call of Tick on a standing machine
  // does not report it again.
  if (wasOn && !spinning && OnStopped)
    OnStopped(this);
  // The handler may have led to the picture being freed, so the pointer is tested again.
  if (!image_)
    return;
  DrawFrame();
  image_->Invalidate();
}

void TSlotMachine::DrawFrame()
{
  TCanvas* c = image_->Canvas();
  const int W = image_->Width();
  const int H = image_->Height();
  const int w = TextReelWidth();
  const int pw = PictureReelWidth();
  const bool spinning = timer_->Enabled();
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetWidth(2);
  c->Pen()->SetColor(clGray);
  for (int x : {w + 21, 2 * w + 41, 2 * w + 61 + pw}) {
    c->MoveTo(x, 0);
    c->LineTo(x, H);
  }
  c->Pen()->SetColor(clSilver);
  for (int x : {19, w + 39, 2 * w + 59}) {
    c->MoveTo(x, 0);
    c->LineTo(x, H);
  }
  // At a height of 360 the margin is 30 and the frame runs from 90 to 270, around the middle row
  // at 120 to 240.
  const int q = H / 12;
  const int y1 = H / 3 - q;
  const int y2 = 2 * H / 3 + q;
  // Cell 7 is the middle row of the picture reel. Without a phrase there the frame ends before
  // that reel.
  const bool picture = Cells[7] != -1;
  const int R = picture ? W - 4 : 2 * w + 60;
  const int R2 = picture ? W - 4 : R - q / 4;
  // The frames are outlines over the reels; a solid brush would paint the rows over.
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetColor(clGray);
  c->Pen()->SetWidth(std::max(q, 1));
  c->RoundRect(4, y1 - q / 2, R, y2 + q / 2, 32, 32);
  c->Pen()->SetColor(clSilver);
  c->Pen()->SetWidth(std::max(q / 2, 1));
  c->RoundRect(6, y1 + q / 4, R2, y2 - q / 4, 32, 32);
  c->Pen()->SetColor(spinning ? clRed : clYellow);
  c->Pen()->SetWidth(5);
  c->RoundRect(4, y1, R2, y2, 32, 32);
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsSolid);
  WinLineTop = y1 - 3;
}

void TSlotMachine::ImageMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y)
{
  if (!image_)
    return;
  const int w = TextReelWidth();
  const int H = image_->Height();
  // The limits lie in the middle of the 20-pixel gaps. With text reels 240 wide and a height of
  // 360, a click at (400, 250) is column 2, row 3, and so cell 5. Clicks are reported during a
  // spin too, with the cells the reels will stop on.
  const int column = X < w + 30 ? 1 : X < 2 * w + 50 ? 2 : 3;
  const int row = Y < H / 3 ? 1 : Y < 2 * (H / 3) ? 2 : 3;
  if (OnCellClick)
    OnCellClick(image_, Button, Shift, column, row, Cells[(column - 1) * 3 + row - 1]);
}
