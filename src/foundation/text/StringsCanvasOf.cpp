// The text routines on a canvas of the class library.
#include "foundation/text/StringsCanvas.h"

#include "platform/gfx/Canvas.h"

// The functions hold the bare pointer, so Canvas must outlive the result. The font is fetched at
// each call, so a style set through SetFontStyle counts in the next measurement.
TTextCanvas TextCanvasOf(TCanvas* Canvas)
{
  TTextCanvas c;
  c.TextWidth = [Canvas](const AnsiString& text) { return Canvas->TextWidth(text); };
  c.TextHeight = [Canvas](const AnsiString& text) { return Canvas->TextHeight(text); };
  c.TextRect = [Canvas](const TRect& clip, int x, int y, const AnsiString& text) {
    Canvas->TextRect(clip, x, y, text);
  };
  c.FontStyle = [Canvas]() { return Canvas->Font()->Style(); };
  c.SetFontStyle = [Canvas](TFontStyles style) { Canvas->Font()->SetStyle(style); };
  // Lets the wrapper decide by sums. With a height of 16 its slack is 5 per piece: the fourth
  // piece on a 200-pixel line is measured only when the sum lies from 181 to 220.
  c.WidthsAddUp = true;
  return c;
}

int TextLinesHeight(TCanvas* Canvas, int Gap, const AnsiString& Text)
{
  // The TTextCanvas argument picks the other overload, so this doesn't call itself.
  return TextLinesHeight(TextCanvasOf(Canvas), Gap, Text);
}

int TextLinesHeightStyled(TCanvas* Canvas, TFontStyles Style, int Gap, const AnsiString& Text)
{
  return TextLinesHeightStyled(TextCanvasOf(Canvas), Style, Gap, Text);
}

void DrawTextLines(TCanvas* Canvas, const TRect& Rect, int Gap, const AnsiString& Text)
{
  DrawTextLines(TextCanvasOf(Canvas), Rect, Gap, Text);
}

void WrapTextToWidth(TCanvas* Canvas, const AnsiString& Text, const AnsiString& Separator,
                     AnsiString& Result, int Indent, int MaxWidth, const TCharSet& BreakChars)
{
  WrapTextToWidth(TextCanvasOf(Canvas), Text, Separator, Result, Indent, MaxWidth, BreakChars);
}

void WrapTextToWidthStyled(TCanvas* Canvas, TFontStyles Style, const AnsiString& Text,
                           const AnsiString& Separator, AnsiString& Result, int Indent,
                           int MaxWidth, const TCharSet& BreakChars)
{
  // The style is set on Canvas's own font while wrapping runs.
  WrapTextToWidthStyled(TextCanvasOf(Canvas), Style, Text, Separator, Result, Indent, MaxWidth,
                        BreakChars);
}
