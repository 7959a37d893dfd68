// Measuring, drawing and word-wrapping text lines.
#include "foundation/text/StringsCanvas.h"

#include "platform/classes/StringList.h"

#include <algorithm>

namespace {

// Sets a font style for the measuring and puts the old one back, also when measuring throws.
class TStyleScope {
public:
  TStyleScope(const TTextCanvas& canvas, TFontStyles style)
    : canvas_(canvas), old_(canvas.FontStyle())
  {
    canvas_.SetFontStyle(style);
  }
  ~TStyleScope() { canvas_.SetFontStyle(old_); }
  TStyleScope(const TStyleScope&) = delete;
  TStyleScope& operator=(const TStyleScope&) = delete;

private:
  const TTextCanvas& canvas_;
  TFontStyles old_;
};

bool HoldsMoreThanBlanks(const AnsiString& line)
{
  for (char c : line)
    if (static_cast<unsigned char>(c) > ' ')
      return true;
  return false;
}

AnsiString WithoutTrailingBlanks(const AnsiString& line)
{
  std::size_t end = line.size();
  while (end > 0 && static_cast<unsigned char>(line[end - 1]) <= ' ')
    --end;
  return line.substr(0, end);
}

class TWrapper {
public:
  TWrapper(const TTextCanvas& canvas, const AnsiString& text, const AnsiString& separator,
           int indent, int maxWidth, const TCharSet& breakChars)
    : canvas_(canvas),
      text_(text),
      separator_(separator),
      indent_(indent > 0 ? indent : 0, ' '),
      maxWidth_(maxWidth),
      breakChars_(breakChars),
      line_(indent_)
  {}

  AnsiString Run()
  {
    const std::size_t n = text_.size();
    while (pos_ < n) {
      if (CharLengthAt(text_, pos_) == 2) {
        PlaceDoubleByte(text_.substr(pos_, 2));
        pos_ += 2;
      } else if (text_[pos_] == '\r') {
        SkipLineBreak();
        Emit(line_);
      } else {
        const std::size_t start = pos_;
        while (pos_ < n && CharLengthAt(text_, pos_) == 1 && text_[pos_] != '\r') {
          const bool isBreak = breakChars_.Contains(text_[pos_]);
          ++pos_;
          if (isBreak)
            break;
        }
        PlaceWord(text_.substr(start, pos_ - start));
      }
    }
    Emit(line_);
    return result_;
  }

private:
  int Width(const AnsiString& s) const { return canvas_.TextWidth(s); }
  bool Fits(const AnsiString& s) const { return Width(s) <= maxWidth_; }

  // The line, without trailing blanks, and the separator go to the result; a new line starts.
  void Emit(const AnsiString& line)
  {
    result_ += WithoutTrailingBlanks(line) + separator_;
    line_ = indent_;
  }

  void SkipLineBreak()
  {
    if (pos_ < text_.size() && text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    }
  }

  void PlaceDoubleByte(const AnsiString& c)
  {
    if (Fits(line_ + c)) {
      line_ += c;
    } else if (HoldsMoreThanBlanks(line_)) {
      Emit(line_);
      PlaceDoubleByte(c);
    } else {
      // Not even on a line of its own with the indent: the character alone, never split.
      Emit(c);
    }
  }

  void PlaceWord(const AnsiString& word)
  {
    const bool beforeLineBreak = pos_ < text_.size() && text_[pos_] == '\r';
    if (!Fits(word)) {
      PlaceOverlongWord(word);
    } else if (beforeLineBreak || Fits(line_ + word)) {
      // A word directly before a line break stays on its line, however wide that gets.
      line_ += word;
    } else if (HoldsMoreThanBlanks(line_)) {
      Emit(line_);
      PlaceWord(word);
    } else {
      Emit(word);  // it fits without the indent only
    }
  }

  // A word wider than a line: cut into lines of what fits, each ended by "-", or by the break
  // character that did not fit. What is left of it stays on the line.
  void PlaceOverlongWord(const AnsiString& word)
  {
    if (HoldsMoreThanBlanks(line_))
      Emit(line_);
    line_.clear();
    for (std::size_t k = 0; k < word.size(); ++k) {
      const char b = word[k];
      if (line_.empty() || Fits(line_ + b)) {
        line_ += b;
      } else if (breakChars_.Contains(b)) {
        Emit(line_ + b);
        if (k + 1 == word.size())
          SkipLineBreak();
      } else {
        Emit(line_ + "-");
        line_ = AnsiString(1, b);
      }
    }
  }

  const TTextCanvas& canvas_;
  const AnsiString& text_;
  const AnsiString& separator_;
  const AnsiString indent_;
  const int maxWidth_;
  const TCharSet& breakChars_;
  AnsiString line_;
  AnsiString result_;
  std::size_t pos_ = 0;
};

}  // namespace

int TextLinesHeight(const TTextCanvas& Canvas, int Gap, const AnsiString& Text)
{
  if (Text.empty())
    return 0;
  TStringList lines;
  lines.SetText(Text);
  const int n = lines.Count();
  if (n == 0)
    return 0;
  return Canvas.TextHeight(lines[0]) * n + Gap * (n - 1);
}

int TextLinesHeightStyled(const TTextCanvas& Canvas, TFontStyles Style, int Gap,
                          const AnsiString& Text)
{
  TStyleScope scope(Canvas, Style);
  return TextLinesHeight(Canvas, Gap, Text);
}

void DrawTextLines(const TTextCanvas& Canvas, const TRect& Rect, int Gap, const AnsiString& Text)
{
  TStringList lines;
  lines.SetText(Text);
  int y = Rect.Top;
  for (int i = 0; i < lines.Count(); ++i) {
    const int next = y + Canvas.TextHeight(lines[i]) + Gap;
    // Each line's box ends where the next line's begins, which fills over the rest of it anyway:
    // the picture comes out the same, and each pixel is filled once however many lines there are.
    // A line below the rect gets an empty box.
    const int bottom =
        std::max(y, i + 1 < lines.Count() ? std::min(Rect.Bottom, next) : Rect.Bottom);
    Canvas.TextRect(TRect(Rect.Left, y, Rect.Right, bottom), Rect.Left, y, lines[i]);
    y = next;
  }
}

void WrapTextToWidth(const TTextCanvas& Canvas, const AnsiString& Text, const AnsiString& Separator,
                     AnsiString& Result, int Indent, int MaxWidth, const TCharSet& BreakChars)
{
  Result = TWrapper(Canvas, Text, Separator, Indent, MaxWidth, BreakChars).Run();
}

void WrapTextToWidthStyled(const TTextCanvas& Canvas, TFontStyles Style, const AnsiString& Text,
                           const AnsiString& Separator, AnsiString& Result, int Indent,
                           int MaxWidth, const TCharSet& BreakChars)
{
  TStyleScope scope(Canvas, Style);
  WrapTextToWidth(Canvas, Text, Separator, Result, Indent, MaxWidth, BreakChars);
}
