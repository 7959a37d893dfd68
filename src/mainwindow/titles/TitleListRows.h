#pragma once
// What the title list shows of each title file of a folder, read without the window: the rows of
// one scan, the categories in the titles' names, the feature marks and the sort order.
#include "platform/text/AnsiString.h"

#include <vector>

class TPlayPackage;
class TStringList;

struct TitleListRow {
  AnsiString FileName;   // without folder
  AnsiString Title;      // VolFileTitle
  AnsiString DateText;   // "yy/mm/dd hh:nn"
  AnsiString SizeText;   // "#,##0"
  AnsiString Attribute;  // iAttribute
  AnsiString IconFile;   // the title's picture when the file exists
  int Marks = 0;
  bool SameDisc = false;
  bool Shown = false;  // the title passes the filter
};

// Reads every title file of the folder (with "\") in full, in directory order.
class TitleListScan {
public:
  TitleListScan(const AnsiString& Folder, const AnsiString& DiscTitleDir,
                const AnsiString& DiscSerial, const AnsiString& Filter, int ExpectedKind);
  const std::vector<TitleListRow>& Rows() const { return rows_; }

private:
  std::vector<TitleListRow> rows_;
};

// The feature-mark bits of a title (trapping, cover, as text, no music, exercises, recording,
// slider).
int TitleFeatureMarks(const TPlayPackage& Package);
// Adds the texts enclosed by two "｜" marks; a closing mark opens the next category.
void AddTitleCategories(const AnsiString& Title, TStringList& Categories);
// True when the title passes the filter ("（すべて）" or contained, letter case ignored).
bool TitlePassesFilter(const AnsiString& Title, const AnsiString& Filter);
// Numbers (digits and commas) by value, other texts byte by byte: -1, 0 or 1.
int CompareTitleTexts(const AnsiString& A, const AnsiString& B);
