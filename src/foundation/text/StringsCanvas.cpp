// Measuring, drawing and word-wrapping text lines.
#include "foundation/text/StringsCanvas.h"

#include "platform/classes/StringList.h"

#include <algorithm>
#include <string>
#include <unordered_map>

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
      line_(indent_),
      estimate_(canvas.WidthsAddUp)
  {
    if (estimate_) {
      slack_ = canvas_.TextHeight("0") / 4.0 + 1;
      StartLine();
    }
  }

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

  // Whether the line with a piece added fits. Measuring the growing line again for each piece
  // costs as much as the square of its length: where the sum of the pieces is clearly inside the
  // width (or clearly outside it) that decides without measuring.
  bool FitsOnLine(const AnsiString& piece)
  {
    // A tab's width depends on where it stands.
    const bool tabs =
        piece.find('\t') != AnsiString::npos || line_.find('\t') != AnsiString::npos;
    if (estimate_ && !tabs) {
      const double sum = lineSum_ + PieceWidth(piece);
      const double off = slack_ * (linePieces_ + 1);
      if (sum + off <= maxWidth_)
        return true;
      if (sum - off > maxWidth_)
        return false;
    }
    return Fits(line_ + piece);
  }
  int PieceWidth(const AnsiString& piece)
  {
    auto it = pieceWidths_.find(piece);
    if (it == pieceWidths_.end())
      it = pieceWidths_.emplace(piece, Width(piece)).first;
    return it->second;
  }
  // The line grows by a piece; a line starts afresh (with the indent, or with a piece).
  void Append(const AnsiString& piece)
  {
    line_ += piece;
    if (estimate_) {
      lineSum_ += PieceWidth(piece);
      ++linePieces_;
    }
  }
  void StartLine(const AnsiString& first = AnsiString())
  {
    line_ = first.empty() ? indent_ : first;
    if (estimate_) {
      lineSum_ = line_.empty() ? 0 : PieceWidth(line_);
      linePieces_ = line_.empty() ? 0 : 1;
    }
  }

  // The line, without trailing blanks, and the separator go to the result; a new line starts.
  void Emit(const AnsiString& line)
  {
    result_ += WithoutTrailingBlanks(line) + separator_;
    StartLine();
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
    if (FitsOnLine(c)) {
      Append(c);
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
    if (PieceWidth(word) > maxWidth_) {
      PlaceOverlongWord(word);
    } else if (beforeLineBreak || FitsOnLine(word)) {
      // A word directly before a line break stays on its line, however wide that gets.
      Append(word);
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
    if (estimate_)
      lineSum_ = linePieces_ = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
      const AnsiString b(1, word[k]);
      if (line_.empty() || FitsOnLine(b)) {
        Append(b);
      } else if (breakChars_.Contains(word[k])) {
        Emit(line_ + b);
        if (k + 1 == word.size())
          SkipLineBreak();
      } else {
        Emit(line_ + "-");
        StartLine(b);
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
  // The sum of the widths of the line's pieces, how many there are, how far a sum may be off at
  // each place two pieces meet, and the widths of the pieces met so far.
  const bool estimate_;
  double slack_ = 0;
  double lineSum_ = 0;
  int linePieces_ = 0;
  std::unordered_map<std::string, int> pieceWidths_;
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
