// Rich text (RTF) for the rich edit's saved states and streams. The writer puts every run with
// all its attributes; the reader understands what the writer puts (and skips what it does not
// know), so a save and a load give back the same text with the same attributes.
#include "platform/gfx/QtGfx.h"
#include "platform/text/Cp932.h"
#include "platform/ui/RichText.h"
#include "platform/text/Numbers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// Turns a document into RTF and back. The writer walks paragraphs and their fragments, collecting
// fonts and colours as it meets them, then puts the finished tables ahead of the body. The reader
// goes through the bytes once: groups save and restore the character state, control words change
// it, and text bytes gather in a pending run that is inserted when its attributes change or a
// group or paragraph ends. Paragraph settings stand apart from the groups and are applied when the
// paragraph closes.
struct Face {
  AnsiString name;
  int charset;
};

// Works byte by byte, also inside double-byte characters. The pair 83 5C becomes \'83 followed by
// an escaped backslash, and the reader joins the two bytes again before decoding them.
void Escape(AnsiString& out, const AnsiString& text)
{
  static const char* const hex = "0123456789abcdef";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '{' || ch == '}') {
      out += '\\';
      out += ch;
    } else if (ch == '\t') {
      out += "\\tab ";
    } else if (c >= 0x80 || c < 0x20) {
      out += "\\'";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
}

// The index returned is the number written after \f, so entries must keep their places once handed
// out.
int IndexOfFace(std::vector<Face>& faces, const AnsiString& name, int charset)
{
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (faces[i].name == name && faces[i].charset == charset)
      return static_cast<int>(i);
  faces.push_back({name, charset});
  return static_cast<int>(faces.size()) - 1;
}

int IndexOfColor(std::vector<TColor>& colors, TColor c)
{
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (colors[i] == c)
      return static_cast<int>(i) + 1;  // entry 0 is the automatic colour
  colors.push_back(c);
  return static_cast<int>(colors.size());
}

// A twip is a twentieth of a point.
int Twips(int points) { return points * 20; }

}  // namespace

AnsiString WriteRichText(const QTextDocument& doc, const TFont& font)
{
  // The document's own font takes place 0, which \deff0 names and runs without a face of their own
  // fall back to.
  std::vector<Face> faces{{font.Name(), font.Charset()}};
  std::vector<TColor> colors;
  AnsiString body;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    body += "\\pard";
    const Qt::Alignment a = bf.alignment();
    body += (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
    const int first = bf.hasProperty(kRtFirstIndent) ? bf.intProperty(kRtFirstIndent) : 0;
    const int left = bf.hasProperty(kRtLeftIndent) ? bf.intProperty(kRtLeftIndent) : 0;
    const int right = bf.hasProperty(kRtRightIndent) ? bf.intProperty(kRtRightIndent) : 0;
    const int rule = bf.hasProperty(kRtLineSpacing) ? bf.intProperty(kRtLineSpacing) : 0;
    // Indents are written the way RTF counts them: first 10 and left 20 become \li600 and \fi-400,
    // and BlockFormat in the reader undoes this.
    body += "\\li" + std::to_string(Twips(first + left)) + "\\fi" + std::to_string(Twips(-left)) + "\\ri" +
            std::to_string(Twips(right));
    // With \slmult1 the number counts in 240ths of a line, so 360 is one and a half.
    body += "\\sl" + std::to_string(rule == 1 ? 360 : rule == 2 ? 480 : 240) + "\\slmult1";
    for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid())
        continue;
      const QTextCharFormat f = frag.charFormat();
      const AnsiString name = f.hasProperty(kRtWindowsName) ? FromQString(f.stringProperty(kRtWindowsName)) : font.Name();
      const int charset = f.hasProperty(kRtCharset) ? f.intProperty(kRtCharset) : font.Charset();
      const int size = f.hasProperty(QTextFormat::FontPointSize) ? static_cast<int>(std::lround(f.fontPointSize())) : font.Size();
      const TFontStyles def = font.Style();
      const bool bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : def.Contains(fsBold);
      const bool italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : def.Contains(fsItalic);
      const bool underline = f.hasProperty(QTextFormat::TextUnderlineStyle) ? f.fontUnderline() : def.Contains(fsUnderline);
      const bool strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : def.Contains(fsStrikeOut);
      // Stays 0, the automatic colour, when the run has no colour of its own, so the edit's font
      // goes on deciding it.
      int color = 0;
      if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        color = IndexOfColor(colors, FromQColor(f.foreground().color()));
      // Each run is a group of its own, so its attributes end with the brace and need no words to
      // switch them off. Sizes are in half points: 12 is written as \fs24.
      body += "{\\f" + std::to_string(IndexOfFace(faces, name, charset)) + "\\fs" + std::to_string(size * 2) + "\\cf" +
              std::to_string(color);
      if (bold)
        body += "\\b";
      if (italic)
        body += "\\i";
      if (underline)
        body += "\\ul";
      if (strike)
        body += "\\strike";
      // This space ends the last control word and is swallowed by the reader; without it, a text
      // starting with a digit would run into the number after \cf.
      body += ' ';
      Escape(body, FromQString(frag.text()));
      body += '}';
    }
    // A new document already has one paragraph, so breaks go between paragraphs and none follows
    // the last.
    if (b.next().isValid())
      body += "\\par\r\n";
  }
  // The tables can be written only now, as the loop above has filled them.
  AnsiString out = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(faces[i].charset) + ' ';
    Escape(out, faces[i].name);
    out += ";}";
  }
  out += "}{\\colortbl ;";
  for (TColor c : colors) {
    // Red is the lowest byte, so 0x0000FF gives \red255\green0\blue0; named system colours are
    // resolved to numbers first.
    const TColor rgb = ColorToRGB(c);
    out += "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
           std::to_string((rgb >> 16) & 0xFF) + ';';
  }
  out += "}\r\n" + body + "}\r\n";
  return out;
}

namespace {

// Where text bytes go. As part of the character state it is restored when the group closes, which
// ends a table or a skipped group.
enum Dest { dText, dFontTable, dColorTable, dSkip };

// Copied on "{" and brought back on "}". Size is in half points, and colour counts from 1 in the
// table, with 0 for automatic.
struct CharState {
  Dest dest = dText;
  int font = 0;
  int size2 = 0;
  int color = 0;
  bool bold = false, italic = false, underline = false, strike = false;
};

// Indents are in twips and spacing in 240ths of a line. These settings last until \pard, across
// \par and closing braces alike.
struct ParaState {
  Qt::Alignment align = Qt::AlignLeft;
  int li = 0, fi = 0, ri = 0, sl = 240;
};

// Serves one reading. It holds references to the text and the font, so both must outlive it.
class Reader {
public:
  Reader(QTextDocument& doc, const AnsiString& rtf, const TFont& font) : doc_(doc), rtf_(rtf), cursor_(&doc), font_(font)
  {
    // Font 0 exists from the start, which lets Flush fall back to it even when the file has no
    // font table.
    faces_[0] = {font.Name(), font.Charset()};
  }

  void Run()
  {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    std::vector<CharState> stack;
    CharState st;
    st.size2 = font_.Size() * 2;
    std::size_t i = 0;
    int colorR = 0, colorG = 0, colorB = 0;
    while (i < rtf_.size()) {
      const char ch = rtf_[i];
      if (ch == '{') {
        Flush(st);
        stack.push_back(st);
        ++i;
        continue;
      }
      if (ch == '}') {
        Flush(st);
        // Takes in a face whose name was not closed by ";". After a ";" the name is empty, so the
        // face is not stored twice.
        if (st.dest == dFontTable && !faceName_.empty())
          EndFace();
        // A closing brace without an opening one leaves the state as it is.
        if (!stack.empty()) {
          st = stack.back();
          stack.pop_back();
        }
        ++i;
        continue;
      }
      // Raw line ends are layout of the file; paragraphs come from \par alone.
      if (ch == '\r' || ch == '\n') {
        ++i;
        continue;
      }
      if (ch != '\\') {
        Text(st, ch, colorR, colorG, colorB);
        ++i;
        continue;
      }
      // A control symbol or word.
      ++i;
      if (i >= rtf_.size())
        break;
      const char c = rtf_[i];
      if (c == '\\' || c == '{' || c == '}') {
        Text(st, c, colorR, colorG, colorB);
        ++i;
        continue;
      }
      if (c == '\'') {
        // A byte in two hex digits; a "\'" without them stands for nothing.
        const int hi = i + 2 < rtf_.size() ? HexDigitValue(rtf_[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigitValue(rtf_[i + 2]) : -1;
        if (lo < 0) {
          ++i;
          continue;
        }
        Text(st, static_cast<char>(hi * 16 + lo), colorR, colorG, colorB);
        i += 3;
        continue;
      }
      if (c == '*') {
        // Marks the rest of this group as skipped. Groups nested in it copy the state and are
        // skipped as well.
        st.dest = dSkip;
        ++i;
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      std::size_t s = i;
      while (i < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[i])))
        ++i;
      const AnsiString word = rtf_.substr(s, i - s);
      bool hasArg = false;
      int arg = 0;
      s = i;
      // A parameter is an optional minus and digits; a minus alone is none. Its value is held to
      // the range of the format's numbers, however many digits the file gives.
      const bool minus = i < rtf_.size() && rtf_[i] == '-';
      if (IsDigitAt(i + (minus ? 1 : 0))) {
        i += minus ? 1 : 0;
        std::int64_t v = 0;
        while (IsDigitAt(i)) {
          // Capping after every digit keeps the product far from overflow, and the result fits an
          // int with either sign.
          v = std::min<std::int64_t>(v * 10 + (rtf_[i] - '0'), kMaxParameter);
          ++i;
        }
        hasArg = true;
        arg = static_cast<int>(minus ? -v : v);
      }
      // One space belongs to the control word; a second one is text.
      if (i < rtf_.size() && rtf_[i] == ' ')
        ++i;
      Word(st, word, hasArg, arg, colorR, colorG, colorB);
    }
    Flush(st);
    // The last paragraph has no \par after it, so its format is set here.
    cursor_.setBlockFormat(BlockFormat());
  }

private:
  // Numbers of the format are at most ten digits; larger ones are taken as this.
  static constexpr std::int64_t kMaxParameter = 999999999;
  // Font numbers a table may declare, and the sizes (in half points) a run may have.
  static constexpr int kMaxFontNumber = 32767;
  static constexpr int kMaxHalfPoints = 3276;

  bool IsDigitAt(std::size_t i) const { return i < rtf_.size() && rtf_[i] >= '0' && rtf_[i] <= '9'; }

  void Text(CharState& st, char ch, int& r, int& g, int& b)
  {
    if (st.dest == dSkip)
      return;
    if (st.dest == dFontTable) {
      if (ch == ';')
        EndFace();
      else
        faceName_ += ch;
      return;
    }
    if (st.dest == dColorTable) {
      // For ";\red255\green0\blue0;" the first ";" adds nothing and the second stores red as the
      // first element, which \cf1 names. A later empty entry is stored as clNone to keep the
      // numbering.
      if (ch == ';') {
        // The empty first entry is the automatic colour, which \cf0 names.
        if (colorSeen_ || colorFirst_)
          colors_.push_back(colorSeen_ ? static_cast<TColor>(r | (g << 8) | (b << 16)) : clNone);
        colorFirst_ = true;
        colorSeen_ = false;
        r = g = b = 0;
      }
      return;
    }
    if (pending_.empty())
      pendingState_ = st;
    else if (!SameRun(pendingState_, st)) {
      // In "ab\b cd" the word \b leaves "ab" waiting; the change shows at "c", and "ab" goes in
      // with the state it began with.
      Flush(pendingState_);
      pendingState_ = st;
    }
    // Bytes are kept undecoded, since the two halves of a double-byte character may arrive through
    // separate escapes.
    pending_ += ch;
  }

  // Compares everything but the destination, as only document text gets this far. An attribute
  // added to CharState has to be added here, or runs differing in it would merge.
  static bool SameRun(const CharState& a, const CharState& b)
  {
    return a.font == b.font && a.size2 == b.size2 && a.color == b.color && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strike == b.strike;
  }

  // The table holds the fonts the file declares, by their numbers: its size is that of the
  // declarations, whatever numbers they carry.
  void EndFace()
  {
    if (faceIndex_ >= 0 && faceIndex_ <= kMaxFontNumber)
      faces_[faceIndex_] = {faceName_, faceCharset_};
    faceName_.clear();
    // With no number set, a stray ";" stores nothing.
    faceIndex_ = -1;
    faceCharset_ = DEFAULT_CHARSET;
  }

  // The argument is not used: the run is inserted with the state saved at its first byte, so
  // callers may already have changed theirs.
  void Flush(const CharState&)
  {
    if (pending_.empty())
      return;
    const CharState& st = pendingState_;
    QTextCharFormat f;
    const auto known = faces_.find(st.font);
    // A font number the table does not declare is shown in font 0.
    const Face face = known != faces_.end() ? known->second : faces_.at(0);
    RtSetFace(f, face.name, face.charset);
    f.setFontPointSize(st.size2 / 2.0);
    // Numbers outside the table and empty entries leave the colour unset, so the edit's font
    // colour applies.
    if (st.color > 0 && st.color <= static_cast<int>(colors_.size()) && colors_[static_cast<std::size_t>(st.color - 1)] != clNone)
      f.setForeground(ToQColor(colors_[static_cast<std::size_t>(st.color - 1)]));
    f.setFontWeight(st.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(st.italic);
    f.setFontUnderline(st.underline);
    f.setFontStrikeOut(st.strike);
    cursor_.insertText(ToQString(pending_), f);
    pending_.clear();
  }

  QTextBlockFormat BlockFormat() const
  {
    QTextBlockFormat bf;
    bf.setAlignment(para_.align);
    // \li600 with \fi-400 gives left 20 and first 30 - 20 = 10, the values the writer started
    // from.
    const int left = -para_.fi / 20;
    const int first = para_.li / 20 - left;
    RtSetIndents(bf, first, left, para_.ri / 20);
    // Spacing between the known steps goes down to the lower one: 400 reads as one and a half.
    RtSetLineSpacing(bf, para_.sl >= 480 ? 2 : para_.sl >= 360 ? 1 : 0);
    return bf;
  }

  void Word(CharState& st, const AnsiString& w, bool hasArg, int arg, int& r, int& g, int& b)
  {
    if (st.dest == dSkip)
      return;
    if (st.dest == dFontTable) {
      if (w == "f")
        faceIndex_ = arg;
      else if (w == "fcharset")
        faceCharset_ = arg;
      return;
    }
    if (st.dest == dColorTable) {
      colorSeen_ = true;
      if (w == "red")
        r = std::clamp(arg, 0, 255);
      else if (w == "green")
        g = std::clamp(arg, 0, 255);
      else if (w == "blue")
        b = std::clamp(arg, 0, 255);
      return;
    }
    // \b and \b1 switch on, \b0 off.
    const bool on = !hasArg || arg != 0;
    if (w == "fonttbl")
      st.dest = dFontTable;
    else if (w == "colortbl") {
      st.dest = dColorTable;
      colorFirst_ = false;
    } else if (w == "stylesheet" || w == "info" || w == "pict" || w == "header" || w == "footer")
      st.dest = dSkip;
    else if (w == "f")
      st.font = arg;
    else if (w == "fs")
      st.size2 = std::clamp(arg, 1, kMaxHalfPoints);
    else if (w == "cf")
      st.color = arg;
    else if (w == "b")
      st.bold = on;
    else if (w == "i")
      st.italic = on;
    else if (w == "ul")
      st.underline = on;
    else if (w == "ulnone")
      st.underline = false;
    else if (w == "strike")
      st.strike = on;
    else if (w == "plain") {
      // 24 half points are RTF's default of 12 points, whatever size the edit's font has.
      st.bold = st.italic = st.underline = st.strike = false;
      st.size2 = 24;
      st.color = 0;
      st.font = 0;
    } else if (w == "pard")
      para_ = ParaState();
    else if (w == "ql")
      para_.align = Qt::AlignLeft;
    else if (w == "qc")
      para_.align = Qt::AlignHCenter;
    else if (w == "qr")
      para_.align = Qt::AlignRight;
    else if (w == "li")
      para_.li = arg;
    else if (w == "fi")
      para_.fi = arg;
    else if (w == "ri")
      para_.ri = arg;
    else if (w == "sl")
      para_.sl = hasArg ? (arg < 0 ? -arg : arg) : 240;
    else if (w == "par") {
      // The order matters: the waiting text belongs to the paragraph being closed, and the format
      // must reach that paragraph before the cursor moves into the new one.
      Flush(st);
      cursor_.setBlockFormat(BlockFormat());
      cursor_.insertBlock();
    } else if (w == "tab")
      Text(st, '\t', r, g, b);
  }

  QTextDocument& doc_;
  const AnsiString& rtf_;
  QTextCursor cursor_;
  const TFont& font_;
  std::map<int, Face> faces_;
  // Element 0 is the colour of \cf1.
  std::vector<TColor> colors_;
  AnsiString faceName_;
  int faceIndex_ = -1;
  int faceCharset_ = DEFAULT_CHARSET;
  bool colorSeen_ = false;
  bool colorFirst_ = false;
  ParaState para_;
  AnsiString pending_;
  CharState pendingState_;
};

}  // namespace

void ReadRichText(QTextDocument& doc, const AnsiString& rtf, const TFont& font)
{
  Reader reader(doc, rtf, font);
  reader.Run();
}
