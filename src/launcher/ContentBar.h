#pragma once
// The rows of the launcher: TContentBars, the list of title rows inside the launcher's scroll box;
// TContentBar, one row, which draws itself (number, picture, caption, code, and for every
// exercise column the learner's progress as a bud or a flower, a percentage and a bar);
// TMySpeedButton, a row's column buttons; and the drawing helpers the launcher's decorations use
// too.
#include "foundation/data/Consts.h"
#include "foundation/data/D2IntegerList.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Types.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "titledata/title/DictationRecord.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

class TBitmap;
class TCanvas;
class TFolderFiles;
class TScrollBox;

// ---- Drawing helpers ----

// A picture resource of the program, read once for the run; nullptr when it is missing or empty.
const TBitmap* PictureResource(const AnsiString& Name, bool AsJpeg = false);

// A picture of natural size W0 x H0 fitted into Width x Height, keeping its proportions (a width or
// height of 0 follows the other; both 0: the natural size).
void FitPictureSize(int NaturalWidth, int NaturalHeight, int& Width, int& Height);
// A colour moved towards white by Percent (clamped to 0..100).
TColor LightenColor(TColor Color, int Percent);
bool HasDoubleByte(const AnsiString& Text);
// Draws the source over the destination rectangle, the source bitmap's transparent colour left
// out when asked.
void BlendDraw(TCanvas* Dest, const TRect& DestRect, TCanvas* Source, bool Transparent,
               const TRect& SourceRect);
// A picture resource of the program fitted into Height x Width with its top-left corner at (X, Y);
// with a jitter the corners move by up to Jitter pixels; a shadow offset fills the box moved by
// (ShadowDx, ShadowDy) with grey first; LightenPercent lightens it (RandomLighten: by a random
// share of up to twice that, centred on zero).
void DrawResourcePicture(TCanvas* Canvas, int X, int Y, bool Transparent, int Jitter,
                         bool RandomLighten, int LightenPercent, int ShadowDx, int ShadowDy,
                         bool AsJpeg, const AnsiString& Name, int Height, int Width);
// A picture file (anything the picture loader reads) fitted into Height x Width; VAlign 0 top,
// 1 middle, 2 bottom at Y; HAlign 0 left, 1 right, 2 centre at X.
void DrawPictureFile(TCanvas* Canvas, int X, int Y, bool Transparent, int ShadowDx, int ShadowDy,
                     int VAlign, int HAlign, const AnsiString& File, int Height, int Width);
// A text in a font at a place: VAlign 0 top, 1 middle, 2 bottom at Y; HAlign 0 left, 1 right,
// 2 centre at X. A text with double-byte characters in a font without the Shift-JIS character set
// is drawn in "ＭＳ Ｐゴシック"; "||" breaks the text into two lines. The box limits how wide and
// high the text may be drawn (0: no limit). The rectangle drawn into is returned.
TRect DrawTextInBox(TCanvas* Canvas, int BoxWidth, int BoxHeight, int VAlign, int HAlign,
                    const AnsiString& FontName, int Charset, int Size, TColor Color, int Y, int X,
                    const AnsiString& Text);

// ---- Layout sizes ----

struct TContentLayout {
  int ColumnSpacing;
  int HeaderHeight;
  int CellHeight;      // the cell picture box (always 114 wide)
  int BarX, BarWidth;  // the cell bar
  int BarY, BarHeight;
  int PercentX, PercentSize;  // right edge of a cell's percentage, its largest font size
  int SumBarX, SumBarWidth, SumBarHeight;
  int SumPercentX, SumPercentSize;
};
// Size 0 with fewer than five columns (wide), 1 with five (compact).
const TContentLayout& ContentLayout(int LayoutSize);
constexpr int CellPictureWidth = 114;

// The progress of one cell, in percent of the questions: the score share s and the missed
// share m; shown percentage and progress as a row's cell and a column summary draw them.
struct TCellFigures {
  int Score = 0;
  int Missed = 0;
};
// s = min(100, score sum / Q), m = max(0, (answered × 100 - score sum) / Q); zeros without
// questions.
TCellFigures CellFiguresOf(const TDictationSummary& Stats);
// The percentage a cell shows: s × 100 / (s + m); 0 when nothing was answered.
int ShownPercent(const TCellFigures& Figures);
// The font size of a cell's percentage: max(10, largest × progress / 100).
int PercentFontSize(int Largest, int Progress);

// Where a chart stands: its picture, its percentage and its bar side by side from X, none over
// another, all left of Limit. The picture's drawing (its transparent margins left out) begins at
// X; the percentage takes its largest size, smaller where the room is narrow, then the bar
// narrows to half its width, and last the picture shrinks, to half its size at most.
struct TChartPlace {
  int PictureLeft = 0, PictureTop = 0;  // the picture's box, transparent margins and all
  int PictureWidth = 0, PictureHeight = 0;
  int FontSize = 0;
  int PercentRight = 0;  // the percentage's right edge
  int BarLeft = 0, BarWidth = 0;
};
TChartPlace PlaceChart(TCanvas* Canvas, const AnsiString& Picture, int BoxWidth, int BoxHeight,
                       int X, int Y, int Limit, int Jitter, int FontSize, const AnsiString& Percent,
                       int BarWidth);
// The columns of a picture resource that hold its drawing (not its transparent colour): the
// first and one past the last, in the picture's own pixels; (0, 0) when it is missing or empty.
std::pair<int, int> PictureInkColumns(const AnsiString& Name);

// A progress bar: lime for the score share, yellow below it for the missed share (both in
// percent of Height), a silver frame around the whole height.
void DrawProgressBar(TCanvas* Canvas, int X, int Y, int Width, int Height, int Score, int Missed);
// Whether a column's summary chart shows: at least 2 % of its questions answered.
bool ColumnSummaryShown(const TDictationSummary& Total);
// The summary chart of one exercise column over all rows, at (X, Y) and left of Limit; nothing
// when less than 2 % of the questions were answered.
void DrawColumnSummary(TCanvas* Canvas, int X, int Y, int Limit, int Column,
                       const TDictationSummary& Total, const TContentLayout& Layout);

// Picture resources of the column cells, by exercise column 0..3 (later columns take the last).
AnsiString ClosedPictureOf(int Column);
AnsiString OpenPictureOf(int Column);
AnsiString FlowerPictureOf(int Column);
TColor PercentColorOf(int Column);

// ---- Rows ----

// The file states of a column button.
enum { fsNone = 0, fsNil = 1, fsExists = 2, fsMissing = 3 };

// Made without its window: the row list makes the windows of the rows that come into view
// (TContentBars::RealizeInView).
class TMySpeedButton : public TSpeedButton {
public:
  explicit TMySpeedButton(TComponent* AOwner);
  // The picture resource on the button, loaded only when the name changes.
  void SetGlyphName(const AnsiString& Name);
  void SetViewed(bool Value);

  AnsiString FileName;  // relative to the title folder
  AnsiString TitlesFolder;
  int FileState = fsNone;
  AnsiString GlyphName;
  bool Viewed = false;
  AnsiString BookPicture = "BOOKCLOSE";
  TUsingMode UsingMode = umNone;
  int ModeParam = -1;
};

class TContentBars;

class TContentBar : public TBevel {
public:
  TContentBar(TComponent* AOwner, TContentBars* List);
  ~TContentBar() override;

  void SetCaption(const AnsiString& Value);
  void SetNumber(const AnsiString& Value);
  void SetTitle(const AnsiString& File);
  // Column Index 1..4.
  void SetExeFile(int Index, const AnsiString& File);
  void SetPictureWidth(int Width) { PictureWidth = Width; }
  void SetItemIndex(int Index);

  void LayoutButtons();
  void SetFilteredOut(bool Hidden);
  // Viewed marks and file states from the learner's disc folder, then the cells' statistics.
  // Viewed: the learner's viewed marks as read by ReadViewedMarks (nullptr: read them here).
  // Files: the files of the learner's and the titles' folders when every row reads them in one go.
  void LoadRowState(const AnsiString& LearnerFolder, const TStrings* Viewed = nullptr,
                    TFolderFiles* Files = nullptr);
  void CollectCellStats(const AnsiString& File, int Column, TDictationSummary& Stats,
                        TFolderFiles* Files = nullptr);
  bool IsViewed() const;
  // The spot (row coordinates) whose release opens the title's preview.
  TRect PreviewSpot() const;
  // The column button under the mouse pointer (the view button when none) is clicked.
  void ClickButtonUnderMouse();
  // The pointer goes to the centre of the next visible button after the one under it.
  void MoveMouseToNextButton();
  // The visible button under the pointer, -1 none.
  int ButtonUnderMouse() const;
  // The windows of the row's buttons, made once.
  void RealizeButtons();
  bool ButtonsRealized() const { return realized_; }

  void PaintRow();
  // Cell of exercise column J (its button is J + 1) at (X, Y), lightened by Lighten percent.
  void DrawCell(int J, int X, int Y, int Limit, int Lighten);

  AnsiString RowCaption = "Caption";
  AnsiString Number;
  AnsiString Title;  // the view column's file
  std::array<AnsiString, 4> ExeFiles;
  AnsiString TitleCode;
  AnsiString Categories;  // comma text
  AnsiString JumpCaption;
  AnsiString Picture;
  int PictureWidth = 0;
  bool TitleExists = false;
  bool FilteredOut = false;
  int ItemIndex = 0;
  std::vector<TMySpeedButton*> Buttons;
  TMySpeedButton* AdvancedButton = nullptr;
  TD2IntegerList CellProgress;
  std::array<TDictationSummary, 4> CellStats{};
  std::function<void(TMySpeedButton*)> OnButtonClick;

  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;

protected:
  void Paint() override;

private:
  // Asks for RealizeButtons after the messages waiting now (a row painted without them).
  void RealizeButtonsLater();

  TContentBars* list_;
  bool realized_ = false;
  bool realizePosted_ = false;
};

class TContentBars {
public:
  explicit TContentBars(TScrollBox* Box);
  ~TContentBars();
  TContentBars(const TContentBars&) = delete;
  TContentBars& operator=(const TContentBars&) = delete;

  void SetBevelShape(TBevelShape Shape) { bevelShape_ = Shape; }
  void SetRowHeight(int Height) { RowHeight = Height; }
  void SetCaptionSize(int Size) { CaptionSize = Size; }
  void SetLineColor(TColor Color) { LineColor = Color; }
  void SetImageWidth(int Width) { ImageWidth = Width; }
  void SetLayoutSize(int Size) { LayoutSize = Size; }
  void SetLearnerName(const AnsiString& Name) { LearnerName = Name; }
  void AddColumnMode(const AnsiString& Value);
  void AddPlayingEntry(const AnsiString& Value);
  void AddExerciseCaption(const AnsiString& Caption);

  int AddRow();
  TContentBar* Rows(int Index) const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return ColumnModes.Count(); }
  int PlayingCount() const { return PlayingEntries.Count(); }
  AnsiString ColumnMode(int Index) const;
  int ColumnParam(int Index) const;
  AnsiString PlayingEntry(int Index) const;
  int PlayingParam(int Index) const;
  AnsiString ExerciseCaption(int Index) const;

  void SetItemIndex(int Index);
  void SetTitlesFolderOfRows(const AnsiString& Folder);
  void CollectHistory(const AnsiString& Folder);
  void SumColumnTotals();
  void ScrollSelectedIntoView();
  // Makes the button windows of the shown rows in the visible part of the box and a view's
  // height above and below it. Three hundred rows hold some two thousand buttons, and making
  // their windows was most of opening the launcher: only the rows the user scrolls to need them.
  // Runs whenever the box scrolls; the launcher calls it when it shows and when rows move.
  void RealizeInView();

  TScrollBox* Box() const { return box_; }
  const TContentLayout& Layout() const { return ContentLayout(LayoutSize); }

  TStringList ColumnModes;     // identifiers, the parameter as each entry's object
  TStringList PlayingEntries;  // the same
  std::vector<AnsiString> ExerciseCaptions;
  int LayoutKind = 1;  // a vertical list
  int RowHeight = 56;
  int Margin = 8;
  AnsiString LearnerFolder;
  AnsiString TitlesFolder;
  int ImageWidth = 0;
  int LayoutSize = 0;
  int ItemIndex = -1;
  int CaptionSize = 24;
  std::array<TDictationSummary, 4> ColumnTotals{};
  TColor LineColor = 2254455;
  AnsiString LearnerName;
  // The owner of the progress window while the history is collected (the launcher).
  TWinControl* ProgressOwner = nullptr;

private:
  TScrollBox* box_;
  std::vector<TContentBar*> rows_;
  TBevelShape bevelShape_ = bsFrame;
  TBevelStyle bevelStyle_ = bsLowered;
};

// A section `usingmode` or `playing` value as the list keeps it: the identifier and the parameter
// (-1 when missing or not a number). FileFirst: a value whose extension names a usage mode is that
// mode (columns); otherwise the whole value is first tried as an identifier (playing entries).
void ParseModeEntry(const AnsiString& Value, bool FileFirst, AnsiString& Ident, int& Param);
// The values of section umListen of the learner's system.dat (none without the file), as
// "key=value" lines.
void ReadViewedMarks(const AnsiString& LearnerFolder, TStringList& Marks);
// The recorded modes: those that keep a learning-result file.
bool IsRecordedMode(TUsingMode Mode);
