#pragma once
// Text measured, drawn and word-wrapped on a canvas: the string helpers that need a font.
// They reach the canvas through TTextCanvas, so that a canvas of the class library (TextCanvasOf)
// and a measuring stand-in serve alike.
#include "foundation/text/CharSet.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Types.h"
#include "platform/text/AnsiString.h"

#include <functional>

class TCanvas;

// What the text routines use of a canvas: text size in pixels of its current font, clipped text
// output (background painted with the canvas brush) and the font's style.
struct TTextCanvas {
  std::function<int(const AnsiString& Text)> TextWidth;
  std::function<int(const AnsiString& Text)> TextHeight;
  std::function<void(const TRect& Clip, int X, int Y, const AnsiString& Text)> TextRect;
  std::function<TFontStyles()> FontStyle;
  std::function<void(TFontStyles Style)> SetFontStyle;
  // Whether a text is about as wide as its pieces together, off by at most a quarter of a line's
  // height at each place where two pieces meet (true of the canvas's fonts: only kerning and
  // rounding differ there). A wrap then measures a whole line only where the sum of its pieces
  // comes near the width, and breaks where measuring every piece of the line would.
  bool WidthsAddUp = false;
};

// The canvas's own measuring, output and font.
TTextCanvas TextCanvasOf(TCanvas* Canvas);

// Height of the first line times the number of lines plus Gap between lines; 0 for an empty text.
int TextLinesHeight(const TTextCanvas& Canvas, int Gap, const AnsiString& Text);
int TextLinesHeight(TCanvas* Canvas, int Gap, const AnsiString& Text);
// The same measured in Style, the canvas's style restored afterwards.
int TextLinesHeightStyled(const TTextCanvas& Canvas, TFontStyles Style, int Gap,
                          const AnsiString& Text);
int TextLinesHeightStyled(TCanvas* Canvas, TFontStyles Style, int Gap, const AnsiString& Text);

// Each line drawn at the left edge of Rect, clipped to Rect from the line's top down to the next
// line's top (the last line down to Rect's bottom; a line below Rect is not drawn); each next
// line lower by the previous line's height plus Gap.
void DrawTextLines(const TTextCanvas& Canvas, const TRect& Rect, int Gap, const AnsiString& Text);
void DrawTextLines(TCanvas* Canvas, const TRect& Rect, int Gap, const AnsiString& Text);

// Word-wraps Text to MaxWidth pixels: Indent blanks start each line, Separator follows each line
// (so Result always ends with it), lines break preferably after a character of BreakChars, line
// breaks of the text are kept, a double-byte character is never split, and a word wider than a
// line is cut with "-".
void WrapTextToWidth(const TTextCanvas& Canvas, const AnsiString& Text, const AnsiString& Separator,
                     AnsiString& Result, int Indent, int MaxWidth, const TCharSet& BreakChars);
void WrapTextToWidth(TCanvas* Canvas, const AnsiString& Text, const AnsiString& Separator,
                     AnsiString& Result, int Indent, int MaxWidth, const TCharSet& BreakChars);
// The same measured in Style, the canvas's style restored afterwards.
void WrapTextToWidthStyled(const TTextCanvas& Canvas, TFontStyles Style, const AnsiString& Text,
                           const AnsiString& Separator, AnsiString& Result, int Indent,
                           int MaxWidth, const TCharSet& BreakChars);
void WrapTextToWidthStyled(TCanvas* Canvas, TFontStyles Style, const AnsiString& Text,
                           const AnsiString& Separator, AnsiString& Result, int Indent,
                           int MaxWidth, const TCharSet& BreakChars);
