#pragma once
// The rich edit's document side, for the ui layer's own sources: the format properties that keep
// the class library's values (the Windows face name, charset, indents in points) beside Qt's own,
// and the reader and writer of rich text (RTF) for the subset the rich edit produces: fonts with
// charsets, colours, sizes, bold, italic, underline, strike-out, paragraph alignment, indents and
// line spacing.
#include "platform/gfx/Font.h"
#include "platform/text/AnsiString.h"

#include <QTextFormat>

class QTextDocument;

enum : int {
  kRtWindowsName = QTextFormat::UserProperty + 1,  // QString of the face name as the program gave it
  kRtCharset = QTextFormat::UserProperty + 2,
  kRtFirstIndent = QTextFormat::UserProperty + 3,  // points
  kRtLeftIndent = QTextFormat::UserProperty + 4,
  kRtRightIndent = QTextFormat::UserProperty + 5,
  kRtLineSpacing = QTextFormat::UserProperty + 6,  // 0 single, 1 one and a half, 2 double
};

// Points to document pixels at the fixed 96 dots per inch the program lays out with.
inline double RtPointsToPixels(int points) { return points * 96.0 / 72.0; }

class QTextCharFormat;
class QTextBlockFormat;
// Character format of a font face (name, charset); the displayed family goes through the aliases.
void RtSetFace(QTextCharFormat& f, const AnsiString& name, int charset);
void RtSetIndents(QTextBlockFormat& f, int first, int left, int right);
void RtSetLineSpacing(QTextBlockFormat& f, int rule);

// The whole document as rich text; characters without their own attributes take the font's.
AnsiString WriteRichText(const QTextDocument& doc, const TFont& font);
// Replaces the document with rich text written by WriteRichText (or a simple RTF alike).
void ReadRichText(QTextDocument& doc, const AnsiString& rtf, const TFont& font);
