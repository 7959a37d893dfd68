// ContentBar: how a row draws itself and the cells of its exercise columns.
#include "launcher/ContentBar.h"

#include "launcher/ContentsPaths.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/PenBrush.h"
#include "platform/text/Numbers.h"

#include <algorithm>

// Paints one launcher row over its bevel and then asks for the button windows to be made later.
// PaintRow lays down background, picture, number, captions and code in that order, then calls
// DrawCell for up to four exercise columns, taking sizes and colours from the owning list.
// DrawCell reads CellProgress, which must be filled beforehand, and also sets the buttons' glyphs,
// so painting changes more than the canvas. Cells and column summaries share one path: PlaceChart
// finds room for plant, percentage and bar, and the drawing helpers then use those places.
void TContentBar::Paint()
{
  TBevel::Paint();
  PaintRow();
  // Shown in a way the list did not hear of (it makes the buttons of the rows scrolled into
  // view): the buttons come right after this paint, never from inside it.
  RealizeButtonsLater();
}

void TContentBar::PaintRow()
{
  TCanvas* c = Canvas();
  const int h = Height();
  const int w = Width();
  const bool highlighted = list_->ItemIndex == ItemIndex;
  c->Pen()->SetColor(RGB(254, 246, 234));
  c->Pen()->SetWidth(1);
  c->Brush()->SetStyle(bsSolid);
  // Only a row whose title exists can turn navy. Others are lightened by 50, 60, 70 or 80 percent
  // in turn, so row 5 takes 60; rows without a title cycle through three greys.
  if (TitleExists) {
    c->Brush()->SetColor(highlighted ? clNavy
                                     : LightenColor(list_->LineColor, (ItemIndex % 4) * 10 + 50));
  } else {
    static const TColor greys[3] = {RGB(175, 175, 175), RGB(197, 197, 197), RGB(204, 204, 204)};
    c->Brush()->SetColor(greys[ItemIndex % 3]);
  }
  // The ellipse is centred on the row's left edge, so only its upper right quarter shows, a
  // rounded field behind the number. The strip below it runs the full width.
  c->Pie(-72, 0, 72, 2 * (h - 2), 72, h - 2, 0, 0);
  c->FillRect(TRect(0, h - 12, w, h - 2));
  if (highlighted && TitleExists) {
    c->Pen()->SetColor(clSilver);
    c->Arc(-69, 3, 69, 2 * (h - 2) - 3, 69, h - 10, 3, 0);
    c->MoveTo(69, h - 10);
    c->LineTo(w - 4, h - 10);
  }
  const int imageWidth = list_->ImageWidth;
  if (!Picture.empty() && FileExists(Picture))
    DrawPictureFile(c, 76, h - 20, true, 0, 0, 2, 0, Picture, 0, PictureWidth);
  // Three shifted copies make the number look raised; the pale one must come last to lie on top.
  DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, clWhite, h - 11, 5, Number);
  DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, RGB(44, 47, 152), h - 14, 2, Number);
  DrawTextInBox(c, 0, 0, 2, 0, "Impact", DEFAULT_CHARSET, 36, RGB(216, 217, 246), h - 12, 4,
                Number);

  const TContentLayout& layout = list_->Layout();
  // Only existing files of modes without a learning result get a book picture and caption here;
  // recorded modes are left to DrawCell.
  for (std::size_t k = 0; k < Buttons.size(); ++k) {
    TMySpeedButton* b = Buttons[k];
    if (b->FileState != fsExists || b->UsingMode == umNone || IsRecordedMode(b->UsingMode))
      continue;
    // Button positions count from the scroll box, like the row's own, so subtracting the row's
    // Left turns them into row coordinates.
    const int x = b->Left() - Left() + b->Width();
    DrawResourcePicture(c, x, h - 20, true, 0, false, 0, 0, 0, false, b->BookPicture, 16, 16);
    // Button 0 is the view column and has no exercise caption, so button k takes caption k - 1.
    if (k > 0) {
      const AnsiString caption = list_->ExerciseCaption(static_cast<int>(k) - 1);
      if (!caption.empty())
        DrawTextInBox(c, layout.ColumnSpacing, h, 2, 0, "Times New Roman", DEFAULT_CHARSET,
                      list_->CaptionSize, RGB(154, 90, 90), h - 20, x, caption);
    }
  }

  // The caption reaches to the first visible exercise button (the last one when none shows).
  int right = ClientWidth();
  if (Buttons.size() > 1) {
    right = Buttons.back()->Left() - Left();
    for (std::size_t k = 1; k < Buttons.size(); ++k)
      if (Buttons[k]->Visible()) {
        right = Buttons[k]->Left() - Left();
        break;
      }
  }
  const int captionLeft = imageWidth + 114;
  DrawTextInBox(c, std::max(0, right - captionLeft), h, 2, 0, "Times New Roman", DEFAULT_CHARSET,
                list_->CaptionSize, RGB(154, 90, 90), h - 20, captionLeft, RowCaption);
  if (!TitleCode.empty()) {
    // Box width and left edge cancel the image width out: the code's room ends near 464 for any
    // picture size, since 350 + 114 = 464. The second copy, one pixel to the left, thickens the
    // letters.
    DrawTextInBox(c, 350 - imageWidth, h, 0, 0, "Times New Roman", DEFAULT_CHARSET, 12, clBlack, 8,
                  imageWidth + 115, TitleCode);
    DrawTextInBox(c, 350 - imageWidth, h, 0, 0, "Times New Roman", DEFAULT_CHARSET, 12,
                  RGB(64, 64, 64), 8, imageWidth + 114, TitleCode);
  }

  // A small fixed scatter of the cell pictures, so that the rows do not look stamped.
  if (list_->ColumnCount() >= 2) {
    // The first column is the view column, hence one exercise fewer than columns.
    const int exercises = list_->ColumnCount() - 1;
    for (int j = 0; j < exercises && j < 4; ++j) {
      // Position depends only on row and column, so a repaint puts each plant back in the same
      // spot. In the wide layout, row 5 with j = 1 gives x = 0 + 490 + 168 = 658 and y = 3 * 2 =
      // 6.
      const int cIndex = ItemIndex + j;
      const int x = (cIndex % (j + 2)) * 4 + 490 + j * layout.ColumnSpacing;
      const int y = ((cIndex + 1) % (j + 3)) * 2;
      // A cell keeps left of the next column's button, the last one inside the row.
      const int limit = j + 1 < exercises ? 464 + (j + 1) * layout.ColumnSpacing - 4 : w - 4;
      DrawCell(j, x, y, limit, (ItemIndex % 6) * 3 + (cIndex % 4) * 3);
    }
  }
}

// Chooses plant and glyph from the cell's score and missed shares, then adds the chart for a
// column in progress. The glyph is set even when the button is hidden.
void TContentBar::DrawCell(int J, int X, int Y, int Limit, int Lighten)
{
  const std::size_t buttonIndex = static_cast<std::size_t>(J) + 1;
  if (buttonIndex >= Buttons.size())
    return;
  TMySpeedButton* b = Buttons[buttonIndex];
  if (b->FileState != fsExists)
    return;
  if (!IsRecordedMode(b->UsingMode)) {
    b->SetGlyphName("BTNYEL");
    return;
  }
  // A missing entry or a negative First means there are no figures, so the cell stays blank and
  // the glyph is left as it was.
  if (J >= CellProgress.Count() || CellProgress.Get(J).First < 0)
    return;
  const int s = CellProgress.Get(J).First;
  const int m = CellProgress.Get(J).Second;
  const TContentLayout& layout = list_->Layout();
  AnsiString picture;
  bool inProgress = false;
  if (s == 0 && m == 0) {
    picture = ClosedPictureOf(J);
    // An untouched column turns yellow once its predecessor is done: the first after the title was
    // viewed, a later one when the column before stands at 100. Testing J > 0 first keeps the
    // index from reaching -1.
    const bool open = (J == 0 && IsViewed()) || (J > 0 && CellProgress.Get(J - 1).First == 100);
    b->SetGlyphName(open ? "BTNYEL" : "BTNGRY");
  } else if (s == 100) {
    picture = FlowerPictureOf(J);
    b->SetGlyphName("BTNGRY");
  } else {
    picture = OpenPictureOf(J);
    b->SetGlyphName("BTNYEL");
    inProgress = true;
  }
  TCanvas* c = Canvas();
  const TCellFigures f{s, m};
  // Shares of 40 and 10 show 80 percent, while the progress of 50 sets the font size: 18 in the
  // wide layout.
  const int percent = ShownPercent(f);
  const int progress = std::min(100, s + m);
  const bool charted = inProgress && percent <= 100 && progress > 0;
  // The bud or flower, its percentage and its bar stand side by side, none over another; the
  // plant stands at the same place whether it has a chart beside it or not.
  const TChartPlace place = PlaceChart(c, picture, CellPictureWidth, layout.CellHeight, X, Y, Limit,
                                       0, PercentFontSize(layout.PercentSize, progress),
                                       charted ? IntToStr(percent) : AnsiString(), layout.BarWidth);
  if (b->Visible())
    DrawResourcePicture(c, place.PictureLeft, place.PictureTop, true, 0, false, Lighten, 0, 0,
                        false, picture, place.PictureHeight, place.PictureWidth);
  if (!charted)
    return;
  // Right-aligned at the edge PlaceChart measured for this very font and size, so the digits end
  // just before the bar.
  DrawTextInBox(c, 0, 0, 0, 1, "Impact", DEFAULT_CHARSET, place.FontSize, PercentColorOf(J),
                Y + layout.BarY, place.PercentRight, IntToStr(percent));
  DrawProgressBar(c, place.BarLeft, Y + layout.BarY, place.BarWidth, layout.BarHeight, s, m);
}

// Fills from the top down. At height 54, shares of 40 and 10 give 21 lime and 5 yellow pixels, and
// the rest keeps the background. The two shares together must not exceed 100, or the yellow runs
// past the frame, which is drawn last to stay visible.
void DrawProgressBar(TCanvas* Canvas, int X, int Y, int Width, int Height, int Score, int Missed)
{
  const int lime = Score * Height / 100;
  const int yellow = Missed * Height / 100;
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(clLime);
  Canvas->FillRect(TRect(X, Y, X + Width, Y + lime));
  Canvas->Brush()->SetColor(clYellow);
  Canvas->FillRect(TRect(X, Y + lime, X + Width, Y + lime + yellow));
  Canvas->Brush()->SetColor(clSilver);
  Canvas->FrameRect(TRect(X, Y, X + Width, Y + Height));
}

bool ColumnSummaryShown(const TDictationSummary& Total)
{
  // The count is tested first to guard the division. Rounding down makes the limit exact: of 2500
  // questions, 49 answered give 1 and stay hidden, 50 give 2 and show.
  return Total.QuestionCount > 0 && Total.AnsweredCount * 100 / Total.QuestionCount >= 2;
}

void DrawColumnSummary(TCanvas* Canvas, int X, int Y, int Limit, int Column,
                       const TDictationSummary& Total, const TContentLayout& Layout)
{
  // Passing this test also guarantees that q is above zero for the divisions below.
  if (!ColumnSummaryShown(Total))
    return;
  const int q = Total.QuestionCount;
  // With 200 questions, 50 answered and a score sum of 4000, s is 20, m is 5, a is 25 and the
  // shown percentage is 80.
  const int s = Total.ScoreSum / q;
  const int m = (Total.AnsweredCount * 100 - Total.ScoreSum) / q;
  const int a = Total.AnsweredCount * 100 / q;
  const int percent = s > 0 ? s * 100 / (s + m) : 0;
  // Placing and drawing must use the same jitter, because PlaceChart widens the gap beside the
  // picture by it.
  const int jitter = 4;
  const TChartPlace place =
      PlaceChart(Canvas, OpenPictureOf(Column), 0, Layout.HeaderHeight, X, Y, Limit, jitter,
                 PercentFontSize(Layout.SumPercentSize, a), IntToStr(percent), Layout.SumBarWidth);
  DrawResourcePicture(Canvas, place.PictureLeft, place.PictureTop, true, jitter, true, 10, 0, 0,
                      false, OpenPictureOf(Column), place.PictureHeight, place.PictureWidth);
  DrawProgressBar(Canvas, place.BarLeft, Y + 12, place.BarWidth, Layout.SumBarHeight, s, m);
  DrawTextInBox(Canvas, 0, 0, 0, 1, "Impact", DEFAULT_CHARSET, place.FontSize, clNavy, Y + 12,
                place.PercentRight, IntToStr(percent));
}
