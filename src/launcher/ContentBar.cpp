// ContentBar: the column buttons, the rows and the row list with the learner's progress.
#include "launcher/ContentBar.h"

#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "launcher/ContentsPaths.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/text/Exceptions.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"
#include "titledata/learners/HistoryFileModes.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/program/PlayFModes.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Builds the rows of a scrolling list, each with one button per column and an extra button beside
// the first. Columns must be added before rows, because AddRow makes a row's buttons from
// ColumnModes as it stands. SetTitlesFolderOfRows then settles which files exist, CollectHistory
// has each row load its marks and figures, and SumColumnTotals adds up what the rows hold. Rows
// read folders, sizes and layout from their TContentBars, which also frees them. Button windows
// are made late, for rows near the visible part or on a message a row posts to itself.
void* ParamObject(int Param)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(Param));
}

// The pointer holds the number itself and must never be dereferenced; -1 survives the way through
// intptr_t and back.
int ObjectParam(void* Object)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Object));
}

bool StrToIntStrict(const AnsiString& Text, int& Value)
{
  try {
    std::size_t used = 0;
    const long v = std::stol(Text, &used, 10);
    // Anything behind the number, as in "12x", is refused. Empty text or a number too large for
    // long makes stol throw, which ends as false as well.
    if (used != Text.size())
      return false;
    Value = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool IsRecordedMode(TUsingMode Mode)
{
  return IsHistoryFileMode(Mode);
}

void ParseModeEntry(const AnsiString& Value, bool FileFirst, AnsiString& Ident, int& Param)
{
  // -1 means that the entry carries no number. The whole value is tried as a file or mode name
  // first, and only when that fails is it split at a comma.
  Param = -1;
  if (FileFirst) {
    const TUsingMode byFile = UsingModeOfFile(Value);
    if (byFile != umNone) {
      Ident = UsingModeIdents[byFile];
      return;
    }
  } else if (UsingModeOfName(Value) != umNone) {
    Ident = Value;
    return;
  }
  const int comma = Pos(",", Value);
  if (comma == 0) {
    Ident = Value;
    return;
  }
  // "Play,3" has its comma at 4 + 1 = 5, so Ident becomes "Play" and Param 3. With "Play,x" Ident
  // is the same and Param stays -1.
  Ident = Copy(Value, 1, comma - 1);
  int param = -1;
  if (StrToIntStrict(Trim(Copy(Value, comma + 1, Length(Value))), param))
    Param = param;
}

void ReadViewedMarks(const AnsiString& LearnerFolder, TStringList& Marks)
{
  // Cleared before the file check, so that a learner without the file does not keep the marks of
  // an earlier call.
  Marks.Clear();
  const AnsiString file = IncludeTrailingBackslash(LearnerFolder) + "system.dat";
  if (!FileExists(file))
    return;
  TIniFile ini(file);
  ini.ReadSectionValues("umListen", Marks);
}

// ---- TMySpeedButton ----

TMySpeedButton::TMySpeedButton(TComponent* AOwner) : TSpeedButton(AOwner, false)
{
  SetBounds(0, 0, 22, 32);
  SetFlat(true);
  SetTransparent(true);
  SetGlyphName("BTNYEL");
}

void TMySpeedButton::SetGlyphName(const AnsiString& Name)
{
  if (Name == GlyphName)
    return;
  // The name is kept even if no picture is found; the button then goes on showing its former
  // glyph.
  GlyphName = Name;
  if (const TBitmap* glyph = PictureResource(Name))
    SetGlyph(glyph);
}

void TMySpeedButton::SetViewed(bool Value)
{
  Viewed = Value;
  BookPicture = Value ? "BOOKOPEN" : "BOOKCLOSE";
}

// ---- TContentBar ----

TContentBar::TContentBar(TComponent* AOwner, TContentBars* List) : TBevel(AOwner), list_(List)
{
  SetBounds(0, 0, 56, 56);
  SetShape(bsFrame);
  SetStyle(bsLowered);
  SetTakesMouse(true);
  AdvancedButton = new TMySpeedButton(AOwner);
  AdvancedButton->SetBounds(0, 0, 25, 25);
  AdvancedButton->SetHint("一歩すすんだ再生");
  AdvancedButton->SetShowHint(true);
  AdvancedButton->SetGlyphName("BTDOWN");
  AdvancedButton->SetVisible(false);
}

TContentBar::~TContentBar()
{
  // The buttons have the scroll box as their parent, not the row, so the row frees them itself.
  for (TMySpeedButton* b : Buttons)
    b->Free();
  AdvancedButton->Free();
}

void TContentBar::SetCaption(const AnsiString& Value)
{
  RowCaption = Value;
  if (Buttons.empty())
    return;
  static TBitmap probe;
  // A one-pixel bitmap, shared by all rows, is enough to supply a canvas for measuring text.
  if (probe.Empty())
    probe.SetSize(1, 1);
  probe.Canvas()->Font()->SetName("Times New Roman");
  probe.Canvas()->Font()->SetSize(list_->CaptionSize);
  // A caption too wide for its space is offered as the first button's hint: with an ImageWidth of
  // 50 the limit is 300 pixels.
  if (probe.Canvas()->TextWidth(Value) > 350 - list_->ImageWidth) {
    Buttons[0]->SetHint(Value);
    Buttons[0]->SetShowHint(true);
  }
}

void TContentBar::SetNumber(const AnsiString& Value)
{
  Number = Value;
  // Pads on the left to three characters, so "7" becomes two blanks and "7"; longer numbers stay
  // as they are.
  while (Length(Number) < 3)
    Number = " " + Number;
}

void TContentBar::SetTitle(const AnsiString& File)
{
  Title = File;
  if (!Buttons.empty())
    Buttons[0]->FileName = File;
}

void TContentBar::SetExeFile(int Index, const AnsiString& File)
{
  if (Index < 1 || Index > 4)
    return;
  // Index counts from 1 here, because Buttons[0] belongs to the title: Index 1 goes to ExeFiles[0]
  // but to Buttons[1]. The file is stored even when the row has no button for that column.
  ExeFiles[static_cast<std::size_t>(Index - 1)] = File;
  if (Index < static_cast<int>(Buttons.size()))
    Buttons[static_cast<std::size_t>(Index)]->FileName = File;
}

void TContentBar::SetItemIndex(int Index)
{
  ItemIndex = Index;
  // Every button carries its row's index in its tag, so the tags must change together with
  // ItemIndex.
  for (TMySpeedButton* b : Buttons)
    b->SetTag(Index);
  AdvancedButton->SetTag(Index);
}

void TContentBar::LayoutButtons()
{
  const TContentLayout& layout = list_->Layout();
  // Buttons are siblings of the row inside the box, so their places are worked out from the row's
  // own Left and Top and must be set again when the row moves.
  const int x = Left() + list_->ImageWidth + 80;
  if (!Buttons.empty())
    Buttons[0]->SetBounds(x, Top() + 32, Buttons[0]->Width(), Buttons[0]->Height());
  AdvancedButton->SetVisible(false);
  if (list_->PlayingCount() > 0 && !Buttons.empty()) {
    AdvancedButton->SetVisible(Buttons[0]->Visible());
    AdvancedButton->SetBounds(x, Top(), AdvancedButton->Width(), AdvancedButton->Height());
    AdvancedButton->BringToFront();
  }
  for (std::size_t k = 1; k < Buttons.size(); ++k) {
    TMySpeedButton* b = Buttons[k];
    // With a ColumnSpacing of 60 the button at k = 3 lies at Left + 464 + 120.
    b->SetBounds(Left() + 464 + static_cast<int>(k - 1) * layout.ColumnSpacing, Top() + 32,
                 b->Width(), b->Height());
  }
}

void TContentBar::SetFilteredOut(bool Hidden)
{
  FilteredOut = Hidden;
  SetVisible(!Hidden);
  // Showing a row again does not bring back every button: one without a mode, or whose file was
  // not found, stays hidden. FileState comes from SetTitlesFolderOfRows, so that has to run first.
  for (TMySpeedButton* b : Buttons)
    b->SetVisible(b->UsingMode != umNone && b->FileState == fsExists && !Hidden);
  AdvancedButton->SetVisible(!Hidden && list_->PlayingCount() > 0);
}

bool TContentBar::IsViewed() const
{
  // A row whose title is "nil" has nothing to open there and counts as viewed.
  return !Buttons.empty() && (Buttons[0]->Viewed || Title == "nil");
}

TRect TContentBar::PreviewSpot() const
{
  if (Buttons.empty())
    return TRect();
  // Button positions are in the box's coordinates; taking off the row's Left makes the spot
  // relative to the row. It is 16 pixels square and ends 4 above the bottom: 36 to 52 in a row 56
  // high.
  const int x = Buttons[0]->Left() - Left() + Buttons[0]->Width();
  return TRect(x, Height() - 20, x + 16, Height() - 4);
}

int TContentBar::ButtonUnderMouse() const
{
  if (!list_->Box())
    return -1;
  // The cursor is converted by the box and not by the row, since the buttons' bounds are in the
  // box's coordinates.
  const TPoint at = list_->Box()->ScreenToClient(Mouse->CursorPos());
  for (std::size_t k = 0; k < Buttons.size(); ++k) {
    const TMySpeedButton* b = Buttons[k];
    if (b->Visible() && PtInRect(b->BoundsRect(), at))
      return static_cast<int>(k);
  }
  return -1;
}

void TContentBar::ClickButtonUnderMouse()
{
  if (Buttons.empty() || !OnButtonClick)
    return;
  const int under = ButtonUnderMouse();
  // A click beside all buttons counts as one on the first.
  OnButtonClick(Buttons[static_cast<std::size_t>(under < 0 ? 0 : under)]);
}

void TContentBar::MoveMouseToNextButton()
{
  const int n = static_cast<int>(Buttons.size());
  if (n == 0 || !list_->Box())
    return;
  const int under = ButtonUnderMouse();
  for (int step = 1; step <= n; ++step) {
    // Walks round the buttons, skipping hidden ones. With 5 buttons and the mouse on the last,
    // step 1 gives 5 % 5 = 0; with the mouse on none, the walk starts at button 0. The last step
    // comes back to the starting button, so a single visible one is still found.
    const int k = ((under < 0 ? -1 : under) + step) % n;
    TMySpeedButton* b = Buttons[static_cast<std::size_t>(k)];
    if (b->Visible()) {
      const TRect r = b->BoundsRect();
      Mouse->SetCursorPos(
          list_->Box()->ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2)));
      return;
    }
  }
}

void TContentBar::RealizeButtons()
{
  // Windows are made once per row, so callers may ask as often as they like.
  if (realized_)
    return;
  realized_ = true;
  // Made after the row, the windows lie over it; the advanced-play button, when it shows, over
  // the column buttons, as laying out the row puts it.
  AdvancedButton->Realize();
  for (TMySpeedButton* b : Buttons)
    b->Realize();
  if (AdvancedButton->Visible())
    AdvancedButton->BringToFront();
}

namespace {
// Posted by a row painted before its buttons had windows (see TContentBar::Paint).
constexpr UINT kRealizeButtons = WM_USER + 0x70;
}  // namespace

LRESULT TContentBar::WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam)
{
  if (Msg == kRealizeButtons) {
    // Cleared as the message arrives: the flag only says that one is still under way.
    realizePosted_ = false;
    RealizeButtons();
    return 0;
  }
  return TBevel::WindowProc(Msg, wParam, lParam);
}

void TContentBar::RealizeButtonsLater()
{
  // Repeated requests before the message is handled post nothing more, and a row that has its
  // windows posts nothing at all.
  if (realized_ || realizePosted_)
    return;
  realizePosted_ = true;
  PostMessage(this, kRealizeButtons);
}

void TContentBar::LoadRowState(const AnsiString& LearnerFolder, const TStrings* Viewed,
                               TFolderFiles* Files)
{
  // Declared outside the if because Viewed may point to it until the loop below ends.
  TStringList read;
  if (!Viewed) {
    ReadViewedMarks(LearnerFolder, read);
    Viewed = &read;
  }
  for (TMySpeedButton* b : Buttons) {
    // Marks are filed under the lower-case file name without its folder, followed by the mode's
    // name in brackets: "Unit1.TXT" is looked up as "unit1.txt[...]".
    const AnsiString key = Format("%S[%S]", {LowerCase(ExtractFileName(b->FileName)),
                                            AnsiString(UsingModeIdents[b->UsingMode])});
    b->SetViewed(!Viewed->Values(key).empty());
  }
  // Must be settled before the cells are collected, because CollectCellStats looks at the result
  // files only when the title exists.
  TitleExists = Title == "nil" || TitleFileExists(list_->TitlesFolder, Title, Files);
  // Each column below adds one entry at the end, so old entries have to go first.
  CellProgress.Clear();
  for (int k = 1; k <= 4; ++k)
    CollectCellStats(ExeFiles[static_cast<std::size_t>(k - 1)], k,
                     CellStats[static_cast<std::size_t>(k - 1)], Files);
}

void TContentBar::CollectCellStats(const AnsiString& File, int Column, TDictationSummary& Stats,
                                   TFolderFiles* Files)
{
  if (Column >= static_cast<int>(Buttons.size()))
    return;
  const TUsingMode mode = Buttons[static_cast<std::size_t>(Column)]->UsingMode;
  if (!IsRecordedMode(mode)) {
    // A column without recorded results still gets an entry, with -1 as its score, so that the
    // entries after it keep their column's place.
    CellProgress.Add(-1, 0);
    return;
  }
  // Without a title the figures stay zero, and nothing is left over from the learner before.
  Stats = TDictationSummary();
  int s = 0, m = 0;
  if (TitleExists) {
    // The result file has the exercise's base name with the mode's extension. Its folder comes
    // from the list and not from LoadRowState's argument, so the list's LearnerFolder must be set
    // beforehand.
    const AnsiString result = IncludeTrailingBackslash(list_->LearnerFolder) +
                              ChangeFileExt(ExtractFileName(File), ExtOfUsingMode(mode));
    // Read first and looked for only when that fails: a learner mostly has the file, and a
    // file that is there but unreadable still counts as an empty result, not as none.
    if (!ReadHistoryStats(result, Stats, Files) &&
        !(Files ? Files->FileExists(result) : FileExists(result))) {
      AnsiString title;
      // Without a result file the figures are taken from the title file, for the mode that the
      // extension stands for.
      if (TitleFilePath(list_->TitlesFolder, File, title))
        Stats = GetHistoryStatsForMode(title, UsingModeOfFile(ExtOfUsingMode(mode)), Files);
    }
    const TCellFigures f = CellFiguresOf(Stats);
    s = f.Score;
    m = f.Missed;
  }
  CellProgress.Add(s, m);
}

// ---- TContentBars ----

TContentBars::TContentBars(TScrollBox* Box) : box_(Box)
{
  // The handler holds this object's address, which is why the destructor takes it off the box.
  if (box_)
    box_->OnScroll = [this](TObject*) { RealizeInView(); };
}

void TContentBars::RealizeInView()
{
  if (!box_)
    return;
  // Before the box is first laid out its view may not have its size yet: its height stands for
  // it.
  const int view = std::max(box_->ClientHeight(), box_->Height());
  // Reaches one view height beyond the visible part on both sides: at position 1000 with a view of
  // 400, rows between 600 and 1800 get their windows before they are scrolled to.
  const int top = box_->VertScrollBar()->Position() - view;
  const int bottom = box_->VertScrollBar()->Position() + 2 * view;
  for (TContentBar* row : rows_)
    if (row->Visible() && row->Top() + row->Height() > top && row->Top() < bottom)
      row->RealizeButtons();
}

TContentBars::~TContentBars()
{
  // Rows going make the box's range shrink and it scroll: nothing to make windows for any more.
  if (box_)
    box_->OnScroll = nullptr;
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
    (*it)->Free();
}

void TContentBars::AddColumnMode(const AnsiString& Value)
{
  if (Value.empty())
    return;
  AnsiString ident;
  int param = -1;
  ParseModeEntry(Value, true, ident, param);
  // The number travels in the object slot beside the name and is read back with ObjectParam.
  ColumnModes.AddObject(ident, ParamObject(param));
}

void TContentBars::AddPlayingEntry(const AnsiString& Value)
{
  if (Value.empty())
    return;
  AnsiString ident;
  int param = -1;
  ParseModeEntry(Value, false, ident, param);
  PlayingEntries.AddObject(ident, ParamObject(param));
}

void TContentBars::AddExerciseCaption(const AnsiString& Caption)
{
  ExerciseCaptions.push_back(Caption);
}

AnsiString TContentBars::ColumnMode(int Index) const
{
  return Index >= 0 && Index < ColumnModes.Count() ? ColumnModes[Index] : AnsiString();
}

int TContentBars::ColumnParam(int Index) const
{
  // An index out of range gives 0, whereas an entry that has no number gives -1.
  return Index >= 0 && Index < ColumnModes.Count() ? ObjectParam(ColumnModes.Objects(Index)) : 0;
}

AnsiString TContentBars::PlayingEntry(int Index) const
{
  return Index >= 0 && Index < PlayingEntries.Count() ? PlayingEntries[Index] : AnsiString();
}

int TContentBars::PlayingParam(int Index) const
{
  return Index >= 0 && Index < PlayingEntries.Count() ? ObjectParam(PlayingEntries.Objects(Index))
                                                      : 0;
}

AnsiString TContentBars::ExerciseCaption(int Index) const
{
  return Index >= 0 && Index < static_cast<int>(ExerciseCaptions.size())
             ? ExerciseCaptions[static_cast<std::size_t>(Index)]
             : AnsiString();
}

TContentBar* TContentBars::Rows(int Index) const
{
  // Unlike the column and entry getters, which answer a bad index with an empty value, this one
  // throws.
  if (Index < 0 || Index >= RowCount())
    throw EListError(Format("リストのインデックスが範囲を超えています (%d)", {Index}));
  return rows_[static_cast<std::size_t>(Index)];
}

int TContentBars::AddRow()
{
  TComponent* owner = box_ ? static_cast<TComponent*>(box_) : nullptr;
  auto* row = new TContentBar(owner, this);
  const int index = RowCount();
  row->SetStyle(bevelStyle_);
  row->SetShape(bevelShape_);
  // Columns added after this call give the row no further buttons.
  for (int k = 0; k < ColumnCount(); ++k) {
    auto* b = new TMySpeedButton(owner);
    b->UsingMode = UsingModeOfName(ColumnModes[k]);
    b->ModeParam = ColumnParam(k);
    b->SetHint("FButton" + IntToStr(k));
    b->SetCursor(crHandPoint);
    // OnButtonClick is looked up at the click, so it may be set after the row is made. The
    // captured row outlives the button, which it frees itself.
    b->OnClick = [row, b](TObject*) {
      if (row->OnButtonClick)
        row->OnButtonClick(b);
    };
    row->Buttons.push_back(b);
  }
  row->AdvancedButton->SetCursor(crHandPoint);
  if (box_) {
    row->SetParent(box_);
    for (TMySpeedButton* b : row->Buttons)
      b->SetParent(box_);
    row->AdvancedButton->SetParent(box_);
  }
  // The row is not in rows_ yet, so RowCount() taken above is the index it will have.
  row->SetItemIndex(index);
  if (LayoutKind == 1) {
    int bottom = 0;
    // A new row goes below the lowest one: with a Margin of 4 and a RowHeight of 56 the first is
    // at 4 and the second at 64.
    for (const TContentBar* r : rows_)
      bottom = std::max(bottom, r->Top() + r->Height());
    // A box not shown yet has no laid-out client area: its width stands for it.
    const int client = !box_ ? 980 : box_->Showing() ? box_->ClientWidth() : box_->Width();
    // Later rows copy the first row's width, so they line up with it even if the box has changed
    // its size since.
    const int width = rows_.empty() ? client - 36 : rows_[0]->Width();
    row->SetBounds(Margin, bottom + Margin, width, RowHeight);
  }
  for (TMySpeedButton* b : row->Buttons) {
    b->SetVisible(b->UsingMode != umNone && !row->FilteredOut);
    b->BringToFront();
  }
  rows_.push_back(row);
  return index;
}

void TContentBars::SetItemIndex(int Index)
{
  if (Index == ItemIndex)
    return;
  const int old = ItemIndex;
  // Set before the repaints are asked for; only the rows losing and gaining the selection need
  // one. An index outside the rows, such as -1, selects none.
  ItemIndex = Index;
  if (old >= 0 && old < RowCount())
    rows_[static_cast<std::size_t>(old)]->Invalidate();
  if (Index >= 0 && Index < RowCount())
    rows_[static_cast<std::size_t>(Index)]->Invalidate();
}

void TContentBars::SetTitlesFolderOfRows(const AnsiString& Folder)
{
  TitlesFolder = Folder;
  // A row's buttons mostly open the same title; each file is looked for once, each folder resolved
  // once.
  TFolderFiles files;
  std::map<AnsiString, bool> exists;
  auto titleExists = [&](const AnsiString& name) {
    auto it = exists.find(name);
    // The answer is kept per name, a negative one too, so a missing file is not searched for
    // again.
    if (it == exists.end())
      it = exists.emplace(name, TitleFileExists(Folder, name, &files)).first;
    return it->second;
  };
  for (TContentBar* row : rows_) {
    for (TMySpeedButton* b : row->Buttons) {
      b->TitlesFolder = Folder;
      if (b->FileName == "nil") {
        b->FileState = fsNil;
        b->SetVisible(false);
      } else if (titleExists(b->FileName)) {
        b->FileState = fsExists;
      } else {
        // A missing file changes the glyph but does not hide the button here; only "nil" does
        // that.
        b->FileState = fsMissing;
        b->SetGlyphName("BTNX");
      }
    }
  }
}

void TContentBars::CollectHistory(const AnsiString& Folder)
{
  // For the same learner only the selected row is loaded again, with its marks and files read
  // afresh. The column totals do not follow by themselves: SumColumnTotals has to be called after
  // either path.
  if (SameText(Folder, LearnerFolder) && ItemIndex >= 0 && ItemIndex < RowCount()) {
    rows_[static_cast<std::size_t>(ItemIndex)]->LoadRowState(Folder);
    return;
  }
  // Must come before the rows load, since CollectCellStats builds its paths from this field.
  LearnerFolder = Folder;
  // The learner's viewed marks, read once for all rows.
  TStringList viewed;
  ReadViewedMarks(Folder, viewed);
  // Every row reads its files from the learner's folder and looks at its title in the titles'
  // folder: each folder is resolved once for all of them.
  TFolderFiles files;
  TProgressForm* progress = nullptr;
  ShowProgressWindow(progress, Format("%S の学習履歴を収集中", {LearnerName}), RowCount(), false,
                     ProgressOwner);
  try {
    for (int i = 0; i < RowCount(); ++i) {
      rows_[static_cast<std::size_t>(i)]->LoadRowState(Folder, &viewed, &files);
      if (progress)
        StepProgress(progress, IntToStr(i + 1));
    }
  } catch (...) {
    // The progress window is closed on failure too, before the exception goes on to the caller.
    CloseProgressWindow(progress);
    throw;
  }
  CloseProgressWindow(progress);
}

void TContentBars::SumColumnTotals()
{
  for (std::size_t k = 0; k < ColumnTotals.size(); ++k) {
    TDictationSummary& total = ColumnTotals[k];
    // Starts again from zero, so calling this repeatedly does not add rows twice. Index k = 0 is
    // the first exercise column, not the title's.
    total = TDictationSummary();
    for (const TContentBar* row : rows_) {
      total.ScoreSum += row->CellStats[k].ScoreSum;
      total.AnsweredCount += row->CellStats[k].AnsweredCount;
      total.QuestionCount += row->CellStats[k].QuestionCount;
    }
  }
}

void TContentBars::ScrollSelectedIntoView()
{
  if (!box_ || ItemIndex < 0 || ItemIndex >= RowCount())
    return;
  const TContentBar* row = rows_[static_cast<std::size_t>(ItemIndex)];
  TControlScrollBar* bar = box_->VertScrollBar();
  const int top = row->Top() - bar->Position();  // in the visible area
  // Keeps 32 pixels free above and below the row. With a client height of 400 and a row 56 high
  // the limit is 312, so a row at 350 scrolls the box by 38; a row already inside these limits
  // moves nothing.
  if (top > box_->ClientHeight() - row->Height() - 32)
    bar->SetPosition(bar->Position() + top - (box_->ClientHeight() - row->Height() - 32));
  else if (top < 32)
    bar->SetPosition(bar->Position() + top - 32);
}
