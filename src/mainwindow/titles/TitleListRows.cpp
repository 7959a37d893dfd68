// The rows, categories, marks and order of the title list.
#include "mainwindow/titles/TitleListRows.h"

#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/TitleFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/FindFile.h"
#include "platform/text/DateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/StrFuncs.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <cstring>

namespace {

// Must stay the same text as the constant of this name in TitleList.cpp, which is passed in as the
// filter.
const char* const kAll = "（すべて）";
const char* const kBar = "｜";

bool IsOn(const AnsiString& v)
{
  return StrToOffOn(v, 0) == 1;
}

// Accepts "1,024" but neither "12a" nor an empty text, so empty cells are compared as text.
bool DigitsAndCommas(const AnsiString& s)
{
  if (s.empty())
    return false;
  for (char c : s)
    if (!(c >= '0' && c <= '9') && c != ',')
      return false;
  return true;
}

// The digits of a number written with thousands commas, without its leading zeros ("" for 0).
AnsiString SignificantDigits(const AnsiString& s)
{
  AnsiString digits;
  // "1,024" gives "1024" and "0,012" gives "12"; a zero after the first kept digit stays.
  for (char c : s)
    if (c != ',' && !(digits.empty() && c == '0'))
      digits += c;
  return digits;
}

}  // namespace

// Bit i is drawn as cell i of the marks picture by lvTitlesCustomDrawItem. A title with only the
// trapping cards and no music gets 1 + 8 = 9.
int TitleFeatureMarks(const TPlayPackage& p)
{
  int marks = 0;
  if (p.HasTRDCards())
    marks |= 1;
  const AnsiString cover = p.GetHeaderValue("CovUp");
  // PullUp is consulted only when CovUp is empty; a CovUp that says off is final.
  if (IsOn(cover.empty() ? p.GetHeaderValue("PullUp") : cover))
    marks |= 2;
  if (IsOn(p.GetHeaderValue("AsText")))
    marks |= 4;
  // The one inverted test: the mark stands for music that is not switched on.
  if (!IsOn(p.GetHeaderValue("BacMus")))
    marks |= 8;
  if (p.HasSaitekiCards() || p.HasHojuwExVoiceCards() || p.HasHojuwExCards() ||
      p.KHGCards.Count() > 0 || p.HasGojunCards() || p.KHSCards.Count() > 0 ||
      p.HasTrueFalseCards())
    marks |= 16;
  if (IsOn(p.GetHeaderValue("RecRead")))
    marks |= 32;
  if (IsOn(p.GetHeaderValue("Slider")))
    marks |= 64;
  return marks;
}

void AddTitleCategories(const AnsiString& Title, TStringList& Categories)
{
  // The marks, found character by character so that no trail byte starts one.
  std::vector<std::size_t> marks;
  for (std::size_t i = 0; i < Title.size(); i += CharLengthAt(Title, i))
    if (Title.compare(i, std::strlen(kBar), kBar) == 0)
      marks.push_back(i);
  // Each neighbouring pair of marks encloses a category: "x｜a｜b｜y" gives "a" and "b", not "x" or
  // "y". Writing k + 1 < size() keeps a title without marks from wrapping below zero.
  for (std::size_t k = 0; k + 1 < marks.size(); ++k) {
    const std::size_t from = marks[k] + std::strlen(kBar);
    const AnsiString text = Title.substr(from, marks[k + 1] - from);
    // The list is shared by all titles of a folder, so a category is added once however many
    // titles carry it.
    if (!text.empty() && Categories.IndexOf(text) < 0)
      Categories.Add(text);
  }
}

bool TitlePassesFilter(const AnsiString& Title, const AnsiString& Filter)
{
  if (Filter.empty() || Filter == kAll)
    return true;
  // AnsiPos counts from 1 and gives 0 for no match. A tab's filter keeps its bars, so "｜英語｜" finds
  // the category but not the bare word elsewhere in a title.
  return AnsiPos(AnsiLowerCase(Filter), AnsiLowerCase(Title)) > 0;
}

int CompareTitleTexts(const AnsiString& A, const AnsiString& B)
{
  if (DigitsAndCommas(A) && DigitsAndCommas(B)) {
    // Compared as digit strings, not converted: a caption may hold more digits than any integer.
    const AnsiString a = SignificantDigits(A);
    const AnsiString b = SignificantDigits(B);
    // Without leading zeros the longer number is the larger: "1,024" has four digits and follows
    // "999" with three. At equal length the digit order is the numeric order.
    if (a.size() != b.size())
      return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  const int c = A.compare(B);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

TitleListScan::TitleListScan(const AnsiString& Folder, const AnsiString& DiscTitleDir,
                             const AnsiString& DiscSerial, const AnsiString& Filter,
                             int ExpectedKind)
{
  TSearchRec f;
  if (FindFirst(Folder + "*.qvc", faReadOnly | faHidden | faArchive, f) != 0)
    return;
  do {
    // In a do-while loop continue goes on to the condition, so FindNext still moves to the next
    // entry.
    if (f.Attr & faDirectory)
      continue;
    TitleListRow row;
    row.FileName = f.Name;
    const AnsiString file = Folder + f.Name;
    TPlayPackage pkg;
    // A title that cannot be read still gets its row.
    pkg.LoadFromFile(file, false, ExpectedKind);
    row.Title = pkg.GetHeaderValue("VolFileTitle");
    row.Attribute = pkg.GetHeaderValue("iAttribute");
    // Without a known serial nothing matches; otherwise a title with no serial would equal the
    // empty one.
    row.SameDisc = !DiscSerial.empty() && pkg.GetHeaderValue("VolSerialNum") == DiscSerial;
    row.Marks = TitleFeatureMarks(pkg);
    const AnsiString icon = pkg.GetHeaderValue("IconImage");
    if (!icon.empty()) {
      const AnsiString path = AbsolutePathFrom(icon, IncludeTrailingBackslash(DiscTitleDir));
      // A picture that is named but absent leaves IconFile empty, so LoadTitleList counts the
      // title as one without a picture.
      if (FileExists(path))
        row.IconFile = path;
    }
    row.DateText = FormatDateTime("yy/mm/dd hh:nn", FileDateToDateTime(f.Time));
    // A size of 1234567 becomes "1,234,567", which CompareTitleTexts still orders by value.
    row.SizeText = FormatFloat("#,##0", static_cast<double>(f.Size64()));
    row.Shown = TitlePassesFilter(row.Title, Filter);
    // Titles outside the filter are kept as well, because LoadTitleList needs them for its totals
    // and categories.
    rows_.push_back(row);
  } while (FindNext(f) == 0);
  FindClose(f);
}
