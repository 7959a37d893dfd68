// ContentBar: the drawing helpers, the layout table and the figures of a cell.
#include "launcher/ContentBar.h"

#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/PenBrush.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Random.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Prepares what the launcher draws: pictures from resources or files, texts in a box, and the
// sizes and figures of the progress charts. Both picture routines fit the picture with
// FitPictureSize and hand it to DrawFitted, which scales it and, when transparent, passes it to
// BlendDraw. PlaceChart relies on PictureResource and PictureInkColumns to measure a chart before
// its parts are drawn. Those two keep their results in unlocked static maps that grow for the
// whole run. The drawing calls change the canvas's font and brush and do not restore the earlier
// settings.
const TContentLayout kLayouts[2] = {
    {168, 100, 82, 64, 32, 12, 54, 48, 36, 78, 46, 52, 60, 36},
    {120, 75, 62, 48, 24, 9, 40, 36, 24, 56, 34, 48, 42, 24},
};

const char* const kClosed[4] = {"CLOSEGREEN", "CLOSEBLUE", "CLOSERED", "CLOSEYELLOW"};
const char* const kOpen[4] = {"OPENGREEN", "OPENBLUE", "OPENRED", "OPENYELLOW"};
const char* const kFlowers[4] = {"SUNFLOWER", "ROSE", "CHERRY", "MORNINGGLORY"};
const TColor kPercentColors[4] = {RGB(135, 179, 86), RGB(136, 98, 188), RGB(183, 86, 120),
                                  RGB(208, 178, 64)};

// Keeps the index inside the four-entry tables above: column 5 gives slot 3, column -1 gives slot
// 0.
int ColumnSlot(int Column)
{
  return std::clamp(Column, 0, 3);
}

}  // namespace

// The cache owns the bitmap, and entries are not removed, so the pointer stays good for the run;
// callers must neither delete nor alter it. A failed load is stored as nullptr too, so a missing
// picture is looked up in the program only once.
const TBitmap* PictureResource(const AnsiString& Name, bool AsJpeg)
{
  // Every row shows the same few pictures many times: each is read once for the run.
  static std::map<AnsiString, std::unique_ptr<TBitmap>> loaded;
  // The suffix keeps one name read as a JPEG apart from the same name read as a bitmap.
  const AnsiString key = Name + (AsJpeg ? "|J" : "|B");
  auto it = loaded.find(key);
  if (it == loaded.end()) {
    auto bitmap = std::make_unique<TBitmap>();
    if (!LoadBitmapResource(0, Name, bitmap.get(), AsJpeg, AsJpeg ? "JPEG" : "BMP") ||
        bitmap->Empty())
      bitmap.reset();
    it = loaded.emplace(key, std::move(bitmap)).first;
  }
  return it->second.get();
}

// Scans every pixel on the first request for a name, then answers from the map. A picture 100 wide
// with drawing in columns 10 to 89 gives (10, 90).
std::pair<int, int> PictureInkColumns(const AnsiString& Name)
{
  static std::map<AnsiString, std::pair<int, int>> found;
  auto it = found.find(Name);
  if (it != found.end())
    return it->second;
  std::pair<int, int> ink{0, 0};
  if (const TBitmap* resource = PictureResource(Name)) {
    TBitmap picture;
    picture.Assign(*resource);
    const TColor key = picture.TransparentColor();
    // These starting values cannot form a range, so a picture wholly in its transparent colour
    // fails the test after the loop and keeps (0, 0).
    int first = picture.Width(), last = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Canvas()->Pixels(x, y) != key) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    if (last >= first)
      ink = {first, last + 1};
  }
  return found.emplace(Name, ink).first->second;
}

// Measures with the same Impact font the percentage is later drawn in, then takes width away step
// by step until the parts fit. Nothing is drawn here, but the canvas is left with that font and
// the last size measured.
TChartPlace PlaceChart(TCanvas* Canvas, const AnsiString& Picture, int BoxWidth, int BoxHeight,
                       int X, int Y, int Limit, int Jitter, int FontSize, const AnsiString& Percent,
                       int BarWidth)
{
  TChartPlace place;
  // A box width of 0 goes through to FitPictureSize and follows the height. Without a picture both
  // sizes become 0, and the percentage then starts just past the gap.
  int w = BoxWidth, h = BoxHeight;
  const TBitmap* resource = PictureResource(Picture);
  const int naturalWidth = resource ? resource->Width() : 0;
  if (resource)
    FitPictureSize(resource->Width(), resource->Height(), w, h);
  else
    w = h = 0;
  const std::pair<int, int> ink = PictureInkColumns(Picture);
  // The drawing's own columns as the picture is drawn; a picture drawn with a jitter may reach
  // twice that much further, which the gap beside it leaves room for.
  auto inkLeft = [&](int width) { return naturalWidth > 0 ? ink.first * width / naturalWidth : 0; };
  // The right edge rounds up and the left edge down, so scaling cannot cut into the drawing. Ink
  // (10, 90) of 100 columns drawn 33 wide runs from 3 to 30, which makes 27.
  auto inkWidth = [&](int width) {
    return naturalWidth > 0
               ? (ink.second * width + naturalWidth - 1) / naturalWidth - inkLeft(width)
               : 0;
  };
  const int gap = 4 + 2 * Jitter;
  const int barGap = 6;
  TFont* font = Canvas->Font();
  font->SetName("Impact");
  font->SetCharset(DEFAULT_CHARSET);
  // Setting the font size is part of measuring, so each call leaves the canvas at the size it was
  // given.
  auto textWidth = [&](int size) {
    font->SetSize(size);
    return Canvas->TextWidth(Percent);
  };
  int size = FontSize;
  int bar = BarWidth;
  int width = w, height = h;
  // Captures by reference: each loop below changes one of size, bar or width, and the next test
  // already counts the change.
  auto need = [&] { return inkWidth(width) + gap + textWidth(size) + barGap + bar; };
  const int room = Limit - X;
  // The order decides what is given up first: text size down to 10, then the bar, and only then
  // the picture.
  while (need() > room && size > 10)
    --size;
  // The bar stops at half its width, rounded up: 32 goes no lower than 16.
  while (need() > room && bar > (BarWidth + 1) / 2)
    --bar;
  // The height is derived from the full size each time, so rounding does not add up over the
  // steps. With w at 0 the loop does not run.
  while (need() > room && width * 2 > w) {
    --width;
    height = h * width / std::max(1, w);
  }
  place.PictureWidth = width;
  place.PictureHeight = height;
  // The box moves left by the scaled margin, so it may begin before X while the visible drawing
  // begins at X.
  place.PictureLeft = X - inkLeft(width);
  // A smaller picture keeps its foot where the whole one stands.
  place.PictureTop = Y + h - height;
  place.FontSize = size;
  place.PercentRight = X + inkWidth(width) + gap + textWidth(size);
  place.BarLeft = place.PercentRight + barGap;
  place.BarWidth = bar;
  return place;
}

const TContentLayout& ContentLayout(int LayoutSize)
{
  return kLayouts[LayoutSize == 1 ? 1 : 0];
}

AnsiString ClosedPictureOf(int Column) { return kClosed[ColumnSlot(Column)]; }
AnsiString OpenPictureOf(int Column) { return kOpen[ColumnSlot(Column)]; }
AnsiString FlowerPictureOf(int Column) { return kFlowers[ColumnSlot(Column)]; }
TColor PercentColorOf(int Column) { return kPercentColors[ColumnSlot(Column)]; }

// With 20 questions, 10 answered and a score sum of 800, Score is 40 and Missed is (1000 - 800) /
// 20 = 10. Both divisions round down, so the two together can fall just short of the answered
// share.
TCellFigures CellFiguresOf(const TDictationSummary& Stats)
{
  TCellFigures f;
  const int q = Stats.QuestionCount;
  if (q <= 0)
    return f;
  f.Score = std::min(100, Stats.ScoreSum / q);
  f.Missed = std::max(0, (Stats.AnsweredCount * 100 - Stats.ScoreSum) / q);
  return f;
}

// Relates the score to what was answered, not to all questions: 40 and 10 give 4000 / 50 = 80.
int ShownPercent(const TCellFigures& Figures)
{
  const int answered = Figures.Score + Figures.Missed;
  return answered > 0 ? Figures.Score * 100 / answered : 0;
}

// Largest 36 at progress 50 gives 18; at progress 20 it would be 7, so the floor of 10 applies.
int PercentFontSize(int Largest, int Progress)
{
  return std::max(10, Largest * Progress / 100);
}

// W and H carry the box in and the fitted size out. A natural 200 x 100 in a box of 114 x 82
// becomes 114 x 57; pictures smaller than the box are enlarged.
void FitPictureSize(int w, int h, int& W, int& H)
{
  if (w <= 0 || h <= 0) {
    W = H = 0;
    return;
  }
  if (W == 0 && H == 0) {
    W = w;
    H = h;
    return;
  }
  if (W == 0)
    W = H * w / h;
  if (H == 0)
    H = W * h / w;
  // Compares the proportions by cross-multiplying, which avoids fractions; the tighter side stays
  // and the other is computed from it.
  if (H * w < h * W)
    W = H * w / h;
  else
    H = h * W / w;
}

TColor LightenColor(TColor Color, int Percent)
{
  const int p = std::clamp(Percent, 0, 100);
  const TColor c = ColorToRGB(Color);
  // Each channel covers Percent of its distance to 255: 100 at 50 percent becomes 177.
  auto up = [p](int v) { return v + p * (255 - v) / 100; };
  return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

bool HasDoubleByte(const AnsiString& Text)
{
  // The bytes are read as unsigned because a signed char would not reach 0x80. A single accented
  // letter of a one-byte character set counts as well.
  for (unsigned char ch : Text)
    if (ch >= 0x80)
      return true;
  return false;
}

void BlendDraw(TCanvas* Dest, const TRect& DestRect, TCanvas* Source, bool Transparent,
               const TRect& SourceRect)
{
  const int w = DestRect.Width();
  const int h = DestRect.Height();
  if (w <= 0 || h <= 0)
    return;
  // The source at the destination's size, drawn over what is there: its transparent colour lets
  // that show through. (A window's canvas cannot be read back, so the blend happens in the draw.)
  TBitmap src;
  src.SetSize(w, h);
  src.Canvas()->CopyRect(TRect(0, 0, w, h), Source, SourceRect);
  src.SetTransparent(Transparent);
  Dest->Draw(DestRect.Left, DestRect.Top, &src);
}

namespace {

// The picture as it is drawn: fitted into the box, lightened, then over the canvas.
void DrawFitted(TCanvas* Canvas, TBitmap& Picture, const TRect& Box, bool Transparent, int ShadowDx,
                int ShadowDy, int Lighten)
{
  // The shadow is a full grey rectangle, not the picture's outline, and must come first so that
  // the picture covers it.
  if (ShadowDx != 0 || ShadowDy != 0) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(RGB(128, 128, 128));
    TRect shadow = Box;
    OffsetRect(shadow, ShadowDx, ShadowDy);
    Canvas->FillRect(shadow);
  }
  // Scaled whole, the transparent colour included: it is left out only when drawn at the end.
  Picture.SetTransparent(false);
  TBitmap scaled;
  scaled.SetSize(Box.Width(), Box.Height());
  scaled.Canvas()->StretchDraw(TRect(0, 0, Box.Width(), Box.Height()), &Picture);
  if (Lighten != 0)
    LightenBitmap(&scaled, Lighten);
  if (Transparent) {
    BlendDraw(Canvas, Box, scaled.Canvas(), true, TRect(0, 0, Box.Width(), Box.Height()));
  } else {
    Canvas->Draw(Box.Left, Box.Top, &scaled);
  }
}

}  // namespace

void DrawResourcePicture(TCanvas* Canvas, int X, int Y, bool Transparent, int Jitter,
                         bool RandomLighten, int LightenPercent, int ShadowDx, int ShadowDy,
                         bool AsJpeg, const AnsiString& Name, int Height, int Width)
{
  const TBitmap* resource = PictureResource(Name, AsJpeg);
  if (!resource)
    return;
  // Works on a copy because DrawFitted changes the transparency setting, which must not reach the
  // shared bitmap.
  TBitmap picture;
  picture.Assign(*resource);
  int w = Width;
  int h = Height;
  FitPictureSize(picture.Width(), picture.Height(), w, h);
  int x1 = X, y1 = Y, x2 = X + w, y2 = Y + h;
  // Each edge moves on its own, so the picture may stretch or shrink a little. A jitter of 4 gives
  // shifts from -3 to 4, drawn anew at every call.
  if (Jitter > 0) {
    x1 += Jitter - Random(2 * Jitter);
    y1 += Jitter - Random(2 * Jitter);
    x2 += Jitter - Random(2 * Jitter);
    y2 += Jitter - Random(2 * Jitter);
  }
  // With 10 and RandomLighten the result lies between 10 and -9.
  int lighten = LightenPercent;
  if (lighten != 0 && RandomLighten)
    lighten = LightenPercent - Random(2 * std::abs(LightenPercent));
  DrawFitted(Canvas, picture, TRect(x1, y1, x2, y2), Transparent, ShadowDx, ShadowDy, lighten);
}

void DrawPictureFile(TCanvas* Canvas, int X, int Y, bool Transparent, int ShadowDx, int ShadowDy,
                     int VAlign, int HAlign, const AnsiString& File, int Height, int Width)
{
  if (File.empty() || !FileExists(File))
    return;
  TBitmap picture;
  // A file that cannot be read leaves its place empty instead of breaking off the painting. Unlike
  // resources, files are loaded again at each call.
  try {
    TPicture loaded;
    loaded.LoadFromFile(File);
    if (!loaded.Graphic() || loaded.Graphic()->Empty())
      return;
    picture.SetSize(loaded.Graphic()->Width(), loaded.Graphic()->Height());
    picture.Canvas()->Draw(0, 0, loaded.Graphic());
  } catch (const std::exception&) {
    return;
  }
  int w = Width;
  int h = Height;
  FitPictureSize(picture.Width(), picture.Height(), w, h);
  // Alignment uses the fitted size, not the box, so a bottom-aligned picture really stands on Y.
  const int top = VAlign == 1 ? Y - h / 2 : VAlign == 2 ? Y - h : Y;
  const int left = HAlign == 1 ? X - w : HAlign == 2 ? X - w / 2 : X;
  DrawFitted(Canvas, picture, TRect(left, top, left + w, top + h), Transparent, ShadowDx, ShadowDy,
             0);
}

TRect DrawTextInBox(TCanvas* Canvas, int BoxWidth, int BoxHeight, int VAlign, int HAlign,
                    const AnsiString& FontName, int Charset, int Size, TColor Color, int Y, int X,
                    const AnsiString& Text)
{
  TFont* font = Canvas->Font();
  if (Charset != SHIFTJIS_CHARSET && HasDoubleByte(Text)) {
    font->SetName("ＭＳ Ｐゴシック");
    font->SetCharset(SHIFTJIS_CHARSET);
  } else {
    font->SetName(FontName);
    font->SetCharset(Charset);
  }
  font->SetSize(Size);
  font->SetColor(Color);
  AnsiString first = Text, second;
  const int bar = AnsiPos("||", Text);
  // AnsiPos counts from 1: in "A||B" it returns 2, so the first line is "A" and the second starts
  // at 4. Only the first "||" splits.
  if (bar > 0) {
    first = Copy(Text, 1, bar - 1);
    second = Copy(Text, bar + 2, Length(Text));
  }
  const TSize a = Canvas->TextExtent(first);
  const TSize b = bar > 0 ? Canvas->TextExtent(second) : TSize{0, 0};
  int w = std::max(a.cx, b.cx);
  int h = a.cy + b.cy;
  // The limits shrink the rectangle, and TextRect clips to it; the text is neither wrapped nor
  // made smaller.
  if (BoxWidth > 0)
    w = std::min(w, BoxWidth);
  if (BoxHeight > 0)
    h = std::min(h, BoxHeight);
  const int top = VAlign == 1 ? Y - h / 2 : VAlign == 2 ? Y - h : Y;
  const int left = HAlign == 1 ? X - w : HAlign == 2 ? X - w / 2 : X;
  const TRect r(left, top, left + w, top + h);
  // A clear brush lets the row's background show between the letters; it goes back to solid
  // afterwards for later fills.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->TextRect(r, left, top, first);
  if (bar > 0)
    Canvas->TextRect(r, left, top + a.cy, second);
  Canvas->Brush()->SetStyle(bsSolid);
  return r;
}
