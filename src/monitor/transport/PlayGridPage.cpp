// TdlgMonitor: the grid page, a table of the title's phrases that follows playback, and the item
// lists of the operation bar.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ExtraImage.h"
#include "foundation/text/Strings.h"
#include "foundation/text/StringsCanvas.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/PenBrush.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/OrvaVideoPlayer.h"
#include "titledata/program/PlayFMenus.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Set while the grid scrolls itself to follow playback.
bool GridFollowScroll = false;

// The cached drawn height of a row lives in the object of its number cell.
int CachedHeight(const TStringGrid* grid, int row)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(grid->Objects(0, row)));
}

void SetCachedHeight(TStringGrid* grid, int row, int height)
{
  grid->SetObjects(0, row, reinterpret_cast<void*>(static_cast<std::intptr_t>(height)));
}

// The columns of texts shown in a layout: 0 the translations, 1 the phrases, 2 both.
bool GridColumnShown(int listLanguage, int col)
{
  return (col == 1 && (listLanguage == 1 || listLanguage == 2)) ||
         (col == 2 && (listLanguage == 0 || listLanguage == 2));
}

AnsiString Lines(const AnsiString& text)
{
  return StringReplace(text, "||", "\r\n", rfReplaceAll);
}

}  // namespace

// A cell as it was last measured, with what the measuring depended on: the number cell's text
// size, a text cell's wrapped lines and their height.
struct TGridWrap {
  AnsiString Text;
  int Width = -1;
  AnsiString FontName;
  int FontSize = 0;
  TFontStyles FontStyle;
  TFontCharset FontCharset = 0;
  AnsiString Wrapped;
  int TextWidth = 0;
  int Height = 0;

  bool Measured(const AnsiString& text, int width, const TFont& font) const
  {
    return Width == width && FontSize == font.Size() && FontCharset == font.Charset() &&
           FontStyle == font.Style() && FontName == font.Name() && Text == text;
  }
  void Keep(const AnsiString& text, int width, const TFont& font)
  {
    Text = text;
    Width = width;
    FontName = font.Name();
    FontSize = font.Size();
    FontStyle = font.Style();
    FontCharset = font.Charset();
  }
};

struct TGridWraps {
  std::vector<TGridWrap> Cells;  // three per row, by column
  // A line's height in the text font (the same for every text of one font).
  TGridWrap Line;
};

namespace {

TGridWrap& GridWrap(TGridWraps& wraps, const TStringGrid* grid, int col, int row)
{
  const std::size_t slot = static_cast<std::size_t>(row) * 3 + static_cast<std::size_t>(col);
  if (wraps.Cells.size() <= slot)
    wraps.Cells.resize(std::max<std::size_t>(slot + 1, 3 * grid->RowCount()));
  return wraps.Cells[slot];
}

}  // namespace

int TdlgMonitor::GridRowPhrase(int Row) const
{
  if (!MainWindow || Row < 0)
    return -1;
  TPlayPackage* package = MainWindow->OpenPackage();
  const int phrase = MainWindow->IsRandomPlay() ? MainWindow->PlayOrderItemAt(Row) : Row;
  return package && phrase < package->Cards.Count() ? phrase : -1;
}

int TdlgMonitor::GridRowEntries() const
{
  if (!MainWindow)
    return 0;
  if (MainWindow->IsRandomPlay())
    return MainWindow->PlayOrderCount();
  TPlayPackage* package = MainWindow->OpenPackage();
  return package ? package->Cards.Count() : 0;
}

int TdlgMonitor::GridSelectedEntry() const
{
  if (!MainWindow)
    return -1;
  return MainWindow->IsRandomPlay() ? MainWindow->SelectedPlayOrderRow()
                                    : MainWindow->SelectedPhraseRow();
}

void TdlgMonitor::FillGridList()
{
  if (!MainWindow || MainWindow->CurrentUsingMode() != 1 || !StringGrid1)
    return;
  TPlayPackage* package = MainWindow->OpenPackage();
  if (!package)
    return;
  const bool subTexts = MainWindow->TitleHasSubText();
  const bool comments = !subTexts && MainWindow->TitleHasComments();
  const int rows = package->Cards.Count();
  StringGrid1->SetRowCount(std::max(rows, 1));
  for (int r = 0; r < rows; ++r) {
    int phrase = GridRowPhrase(r);
    if (phrase < 0)
      phrase = r;
    const TPlayCardItem item = package->Cards.Item(phrase);
    StringGrid1->SetCells(0, r, IntToStr(r + 1));
    StringGrid1->SetCells(1, r, PracticeRangeText(item.MainText, item.DataText));
    StringGrid1->SetCells(2, r,
                          subTexts   ? Lines(item.SubText)
                          : comments ? Lines(Trim(GetCommaTextValue(item.DataText, "EES")))
                                     : AnsiString());
    StringGrid1->SetCells(3, r, item.Picture);
    SetCachedHeight(StringGrid1, r, -1);
  }
  if (rows == 0)
    for (int c = 0; c < StringGrid1->ColCount(); ++c)
      StringGrid1->SetCells(c, 0, "");
  StringGrid1->SetSelection({1, -1, 1, 0});
  SetGridFont(2);
  SetShowMemo(true);
  SetListLanguage(1);
}

void TdlgMonitor::SetListLanguage(int Language)
{
  if (sbEnglish)
    sbEnglish->SetDown(Language == 1);
  if (sbJapanese)
    sbJapanese->SetDown(Language == 0);
  if (sbEngJap)
    sbEngJap->SetDown(Language == 2);
  const bool translated =
      MainWindow && (MainWindow->TitleHasSubText() || MainWindow->TitleHasComments());
  if (acShowMemo)
    acShowMemo->SetVisible(Language < 2 && translated);
  if (acJapanese)
    acJapanese->SetVisible(translated);
  if (acEngJap)
    acEngJap->SetVisible(translated);
  if (Language == ListLanguage)
    return;
  ListLanguage = Language;
  UpdateGridColumns();
  if (acShowMemo)
    acShowMemo->SetEnabled(Language != 2);
  SetShowMemo(Language != 2);
}

void TdlgMonitor::SetShowMemo(bool Value)
{
  ShowMemo = Value;
  if (sbShowMemo)
    sbShowMemo->SetDown(Value);
  if (!mmGrid || !StringGrid1)
    return;
  const int row = GridCurrentRow();
  if (row < 0 || row >= StringGrid1->RowCount())
    return;
  if (!Value)
    mmGrid->Clear();
  else if (ListLanguage == 0)
    mmGrid->SetText(StringGrid1->Cells(1, row));
  else if (ListLanguage == 1)
    mmGrid->SetText(StringGrid1->Cells(2, row));
}

void TdlgMonitor::SetGridFont(int Font)
{
  GridFont = Font;
  TSpeedButton* buttons[] = {sbPops, sbMincho, sbGothic};
  for (int i = 0; i < 3; ++i)
    if (buttons[i])
      buttons[i]->Font()->SetColor(i == Font ? TColor(0xFF) : clWindowText);
  if (!StringGrid1)
    return;
  static const struct {
    const char* name;
    TFontCharset charset;
  } fonts[] = {{"HGP創英角ﾎﾟｯﾌﾟ体", SHIFTJIS_CHARSET},
               {"ＭＳ Ｐ明朝", SHIFTJIS_CHARSET},
               {"ＭＳ ゴシック", SHIFTJIS_CHARSET},
               {"Comic Sans MS", DEFAULT_CHARSET}};
  if (Font >= 0 && Font <= 3) {
    StringGrid1->Font()->SetName(fonts[Font].name);
    StringGrid1->Font()->SetCharset(fonts[Font].charset);
  }
  if (mmGrid)
    mmGrid->Font()->Assign(*StringGrid1->Font());
}

void TdlgMonitor::UpdateGridColumns()
{
  if (!StringGrid1)
    return;
  // The rows are measured again at their next drawing.
  for (int r = 0; r < StringGrid1->RowCount(); ++r)
    SetCachedHeight(StringGrid1, r, -1);
  StringGrid1->SetColWidths(3, 0);
  const int w = StringGrid1->ClientWidth() - StringGrid1->ColWidths(0) - 4;
  switch (ListLanguage) {
  case 0:
    StringGrid1->SetColWidths(1, 0);
    StringGrid1->SetColWidths(2, w);
    break;
  case 1:
    StringGrid1->SetColWidths(1, w);
    StringGrid1->SetColWidths(2, 0);
    break;
  case 2:
    StringGrid1->SetColWidths(1, w / 2);
    StringGrid1->SetColWidths(2, w / 2);
    break;
  default:
    break;
  }
}

int TdlgMonitor::GridCurrentRow() const
{
  if (!MainWindow || GridSelectedEntry() < 0)
    return -1;
  return MainWindow->SelectedPhraseRow();
}

void TdlgMonitor::SelectGridRow(int Row)
{
  if (!StringGrid1 || !MainWindow || Row < 0 || Row >= GridRowEntries())
    return;
  const int visible = StringGrid1->VisibleRowCount();
  const int top = StringGrid1->TopRow();
  if (Row < top || Row > top + visible - 1) {
    // The grid's own follow scroll: only a user's scroll stops playback.
    TReentryGuard following(GridFollowScroll);
    const int newTop = std::max(0, std::min(StringGrid1->RowCount() - 1, Row - visible / 2));
    // The rows it brings are measured first: drawn at a guessed height, they would be drawn
    // again at their own.
    StringGrid1->MeasureRowsFrom(newTop);
    StringGrid1->SetTopRow(newTop);
  }
  if (Row == StringGrid1->Selection().Top)
    return;
  if (MainWindow->IsRandomPlay())
    MainWindow->SelectPlayOrderRow(Row);
  else
    MainWindow->SelectPhraseRow(Row, true);
  const int phrase = GridRowPhrase(Row);
  TPlayPackage* package = MainWindow->OpenPackage();
  if (package && phrase >= 0) {
    const TPlayCardItem item = package->Cards.Item(phrase);
    ShowSubText(MainWindow->ComposeSubText(item, MainWindow->CurrentEESOrder()));
    SetItemData(item.DataText);
    ShowPicture(item.Picture);
    ShowMainText(item.MainText);
  }
  try {
    StringGrid1->SetSelection({1, Row, 2, Row});
  } catch (const std::exception&) {}
  // The memo takes the row's other language now, as the row's drawing would give it: changed
  // while the grid paints, it would be painted after it, in a second pass to the screen.
  if (ListLanguage != 2 && ShowMemo && mmGrid) {
    const AnsiString other = StringGrid1->Cells(ListLanguage == 1 ? 2 : 1, Row);
    if (mmGrid->Text() != other)
      mmGrid->SetText(other);
  }
  // The grid repaints the rows whose selection changed and what a scroll uncovered; a repaint
  // of every row on each step of the playback would cost more than the step itself.
  if (StringGrid1->CanFocus())
    StringGrid1->SetFocus();
  if (!GridImage)
    return;
  const AnsiString file = MainWindow->ExpandPicturePath(StringGrid1->Cells(3, Row));
  if (file.empty())
    GridImage->ClearPicture();
  else if (file != GridImage->FileName())
    GridImage->LoadFromFile(file);
}

void TdlgMonitor::SetGridVideo(bool Value)
{
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  const bool shown = player && player->Display() && VideoPanel;
  if (Value) {
    // Only a video takes the picture pane and sets the memo panel's height: the display of a
    // player holding a sound has no picture, and its height would squeeze the memo.
    if (shown && player->IsVideo() && pnGridImage) {
      VideoPanel->SetParent(pnGridImage);
      const int width =
          player->VideoWidth() > 0 ? player->VideoWidth() : VideoPanel->DisplayWidth();
      const int height =
          player->VideoHeight() > 0 ? player->VideoHeight() : VideoPanel->DisplayHeight();
      pnGridImage->SetWidth(width);
      if (pnGridMemo)
        pnGridMemo->SetHeight(height);
      VideoPanel->FitToParent();
    }
    if (MainWindow)
      SavedGridTempo = MainWindow->CurrentTempo();
    return;
  }
  if (shown) {
    VideoPanel->SetParent(pnImage);
    VideoPanel->FitToParent();
  }
  // The monitor closing on the grid page leaves the learner's tempo as it is, and the tempo it
  // found is spent: the page is left for good, though it stays the page control's page until the
  // monitor shows again on another, which must not give back a tempo from long before. A play
  // under way goes on at the tempo found; a stopped or paused one only takes the tempo back:
  // leaving the page is no play command.
  if (!Hiding && SavedGridTempo >= 0) {
    TOrvaMediaPlayer* main = MainWindow ? MainWindow->Player() : nullptr;
    if (main && main->DeviceID() != 0 && main->Mode() == mpPlaying) {
      SetTempoButton(SavedGridTempo);
    } else if (MainWindow && MainWindow->CurrentTempo() != SavedGridTempo) {
      MainWindow->SetTempo(SavedGridTempo);
      ShowReadingSpeed();
      MainWindow->UpdatePlayOptionsLabel();
    }
  }
  SavedGridTempo = -1;
}

void TdlgMonitor::CueVideoAtGridRow()
{
  if (!MainWindow)
    return;
  TOrvaMediaPlayer* player = MainWindow->Player();
  TPlayPackage* package = MainWindow->OpenPackage();
  const int row = MainWindow->SelectedPhraseRow();
  if (!player || !package || player->DeviceID() == 0 || !player->IsVideo() || row < 0 ||
      row >= package->Cards.Count() || !MainWindow->PlayOrderHasPhrase(row))
    return;
  // Start and end at the phrase's start: its first frame shows and nothing is heard.
  const int start = package->Cards.Item(row).StartPos;
  player->SetNotify(false);
  player->OnNotify = nullptr;
  player->SetMStartPos(start);
  player->SetMEndPos(start);
  player->PlayRetry();
}

void TdlgMonitor::tsGlidListsShow(TObject*)
{
  if (StringGrid1) {
    const int entry = GridSelectedEntry();
    const int top = std::min(StringGrid1->RowCount() - StringGrid1->VisibleRowCount() / 3,
                             std::max(0, entry - 1));
    // A grid shorter than a third of the rows it can show starts at its first row.
    TReentryGuard following(GridFollowScroll);
    StringGrid1->SetTopRow(std::max(0, top));
  }
  SetGridVideo(true);
  SelectGridRow(GridSelectedEntry());
  tmGridLists->SetEnabled(true);
}

void TdlgMonitor::tsGlidListsHide(TObject*)
{
  tmGridLists->SetEnabled(false);
  SetGridVideo(false);
}

void TdlgMonitor::tmGridListsTimer(TObject*)
{
  if (!MainWindow || MainWindow->SelectedPhraseRow() < 0)
    return;
  TOrvaMediaPlayer* player = MainWindow->Player();
  if (player && player->DeviceID() != 0 && player->Mode() == mpPlaying)
    SelectGridRow(GridSelectedEntry());
}

int TdlgMonitor::MeasureGridTextCell(int ACol, int ARow, int Width)
{
  // Measuring text is most of a cell's drawing: a cell keeps its measures while its text, width
  // and font stay.
  if (!GridWraps)
    GridWraps = std::make_shared<TGridWraps>();
  TCanvas* canvas = StringGrid1->Canvas();
  const TFont& font = *canvas->Font();
  TGridWrap& line = GridWraps->Line;
  if (!line.Measured("", 0, font)) {
    line.Keep("", 0, font);
    line.Height = canvas->TextHeight("0");
  }
  const AnsiString cell = StringGrid1->Cells(ACol, ARow);
  TGridWrap& wrap = GridWrap(*GridWraps, StringGrid1, ACol, ARow);
  const int width = std::max(1, Width);
  if (!wrap.Measured(cell, width, font)) {
    TTextCanvas lines = TextCanvasOf(canvas);
    lines.TextHeight = [height = line.Height](const AnsiString&) { return height; };
    static const TCharSet breaks("\t -.");
    AnsiString wrapped;
    WrapTextToWidth(lines, cell, "\r\n", wrapped, 0, width, breaks);
    wrapped = Trim(wrapped);
    if (wrapped.empty())
      wrapped = " ";
    wrap.Keep(cell, width, font);
    wrap.Wrapped = wrapped;
    wrap.Height = TextLinesHeight(lines, 6, wrapped) + 8;
  }
  const int h = wrap.Height;
  // Rows only grow, so that a row does not jump while it is drawn again.
  if (h > CachedHeight(StringGrid1, ARow)) {
    SetCachedHeight(StringGrid1, ARow, h);
    StringGrid1->SetRowHeights(ARow, h);
  }
  return h;
}

void TdlgMonitor::StringGrid1MeasureRow(TObject*, int ARow)
{
  // The text cells as a paint would measure them, in the order it draws them.
  for (int col = 1; col <= 2; ++col)
    if (GridColumnShown(ListLanguage, col))
      MeasureGridTextCell(col, ARow,
                          StringGrid1->ColWidths(col) - 20 -
                              (StringGrid1->Width() - StringGrid1->ClientWidth()));
}

void TdlgMonitor::StringGrid1DrawCell(TObject*, int ACol, int ARow, const TRect& Rect,
                                      unsigned State)
{
  TCanvas* canvas = StringGrid1->Canvas();
  canvas->FillRect(Rect);
  // The cell is filled once; its texts are drawn on it without filling their boxes again.
  struct TClearBrush {
    TBrush* brush;
    TBrushStyle style;
    ~TClearBrush() { brush->SetStyle(style); }
  } clear{canvas->Brush(), canvas->Brush()->Style()};
  clear.brush->SetStyle(bsClear);
  if (!GridWraps)
    GridWraps = std::make_shared<TGridWraps>();
  if (ACol == 0) {
    const AnsiString cell = StringGrid1->Cells(ACol, ARow);
    canvas->Font()->SetSize(std::min(16, canvas->Font()->Size()));
    TGridWrap& number = GridWrap(*GridWraps, StringGrid1, ACol, ARow);
    if (!number.Measured(cell, 0, *canvas->Font())) {
      number.Keep(cell, 0, *canvas->Font());
      const TSize size = canvas->TextExtent(cell);
      number.TextWidth = size.cx;
      number.Height = size.cy;
    }
    const int x = Rect.Left + (Rect.Width() - number.TextWidth) / 2;
    const int y = Rect.Top + (Rect.Height() - number.Height) / 2;
    canvas->TextRect(Rect, x, y, cell);
    return;
  }
  if (!GridColumnShown(ListLanguage, ACol))
    return;
  // With one language shown, the memo gives the other one of the selected row.
  if ((State & gdSelected) && ListLanguage != 2 && ShowMemo && mmGrid) {
    const AnsiString other = StringGrid1->Cells(ACol == 1 ? 2 : 1, ARow);
    if (mmGrid->Text() != other)
      mmGrid->SetText(other);
  }
  TRect text = Rect;
  text.Left += 10;
  text.Right -= 10 + (StringGrid1->Width() - StringGrid1->ClientWidth());
  const int h = MeasureGridTextCell(ACol, ARow, text.Width());
  TTextCanvas lines = TextCanvasOf(canvas);
  lines.TextHeight = [height = GridWraps->Line.Height](const AnsiString&) { return height; };
  text.Top = Rect.Top + 4;
  text.Bottom = Rect.Top + 4 + h - 2;
  DrawTextLines(lines, text, 6, GridWrap(*GridWraps, StringGrid1, ACol, ARow).Wrapped);
  canvas->MoveTo(Rect.Left, Rect.Bottom - 1);
  canvas->LineTo(Rect.Right, Rect.Bottom - 1);
}

void TdlgMonitor::StringGrid1DblClick(TObject*)
{
  TAction* action = nullptr;
  if (CurrentPlayMode == 0)
    action = acPlayOnce;
  else if (CurrentPlayMode == 1 || (CurrentPlayMode >= 6 && CurrentPlayMode <= 10))
    action = acPlayAuto;
  else if (CurrentPlayMode == 2)
    action = acPlayRepeat;
  else if (CurrentPlayMode == 3)
    action = acPlayVCD;
  else if (CurrentPlayMode == 4)
    action = acPlayVCDPause;
  else if (CurrentPlayMode == 5)
    action = acPlayThisPage;
  if (action)
    action->Execute();
}

void TdlgMonitor::StringGrid1Click(TObject*)
{
  acStop->Execute();
  CueVideoAtGridRow();
}

void TdlgMonitor::StringGrid1TopLeftChanged(TObject*)
{
  if (GridFollowScroll)
    return;
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if (!player || player->DeviceID() == 0 || player->Mode() != mpPlaying)
    return;
  // Scrolling the playing row out of the comfortable band stops playback.
  const int row = GridCurrentRow();
  const int top = StringGrid1->TopRow();
  if (row > top && row < top + StringGrid1->VisibleRowCount() - 2)
    return;
  acStop->Execute();
}

int TdlgMonitor::GridRowOfSelectedPhrase() const
{
  if (!MainWindow)
    return -1;
  const int phrase = MainWindow->SelectedPhraseRow();
  // In random order the grid's rows follow the play order: the row that shows the phrase.
  if (phrase < 0 || !MainWindow->IsRandomPlay())
    return phrase;
  for (int r = 0; r < MainWindow->PlayOrderCount(); ++r)
    if (MainWindow->PlayOrderItemAt(r) == phrase)
      return r;
  return -1;
}

void TdlgMonitor::ShowGridSearchArrows()
{
  AnsiString first, second;
  MainWindow->ItemFilterWords(first, second);
  AnsiString hint = "検索： " + first;
  if (!second.empty())
    hint += ", " + second;
  for (TButton* b : {bnSearchListNext, bnSearchListBack})
    if (b) {
      b->SetHint(hint);
      b->SetVisible(true);
    }
}

void TdlgMonitor::bnSearchListClick(TObject*)
{
  if (!MainWindow)
    return;
  MainWindow->SetTempo(4);
  acPlayOnce->Execute();
  acStop->Execute();
  MainWindow->RunItemFilter();
  for (TButton* b : {bnSearchListNext, bnSearchListBack})
    if (b)
      b->SetVisible(false);
  if (MainWindow->SelectedPlayOrderRow() < 0)
    return;
  SelectGridRow(GridRowOfSelectedPhrase());
  CueVideoAtGridRow();
  ShowGridSearchArrows();
}

void TdlgMonitor::bnSearchListNextClick(TObject* Sender)
{
  if (!MainWindow)
    return;
  MainWindow->FindFilteredItem(Sender == bnSearchListBack ? 1 : 0);
  const int phrase = MainWindow->SelectedPhraseRow();
  if (phrase < 0 || !MainWindow->PlayOrderHasPhrase(phrase))
    return;
  SelectGridRow(GridRowOfSelectedPhrase());
  CueVideoAtGridRow();
}

void TdlgMonitor::bnSearchListBackClick(TObject* Sender)
{
  bnSearchListNextClick(Sender);
}

void TdlgMonitor::sbPlayItemListClick(TObject* Sender)
{
  if (MainWindow)
    MainWindow->SetPopupOpen(true);
  PopupMenuUnder(pmItemList, dynamic_cast<TControl*>(Sender));
  if (MainWindow)
    MainWindow->SetPopupOpen(false);
}

void TdlgMonitor::sbPlayVTrackListClick(TObject* Sender)
{
  sbPlayItemListClick(Sender);
}

void TdlgMonitor::pmItemListPopup(TObject*)
{
  if (!MainWindow)
    return;
  TControl* source = PopupSourceControl;
  const bool markInPhrases = CurrentPlayMode == 3 || CurrentPlayMode == 4;
  auto run = [this](void (TdlgMonitor::*handler)(TObject*)) {
    return TNotifyEvent([this, handler](TObject* s) { (this->*handler)(s); });
  };
  if (source && source == sbPlayVTrackList) {
    MainWindow->BuildItemListMenu(pmItemList, true, true,
                                  MainWindow->IsAutoPauseOn()
                                      ? run(&TdlgMonitor::PlayVCDPauseFromMenu)
                                      : run(&TdlgMonitor::PlayVCDFromMenu));
    return;
  }
  // The page list fills the menu itself.
  if (source && source == sbPlayPageList)
    return;
  // At tempo 6 the list acts as at an ordinary tempo.
  const int tempo = MainWindow->CurrentTempo();
  MainWindow->BuildItemListMenu(pmItemList, false, markInPhrases,
                                tempo == 4   ? run(&TdlgMonitor::PlayOnceFromMenu)
                                : tempo == 3 ? run(&TdlgMonitor::ReplayFromMenu)
                                             : run(&TdlgMonitor::PlayAutoFromMenu));
}

namespace {

int TagOf(TObject* Sender)
{
  const TMenuItem* item = dynamic_cast<TMenuItem*>(Sender);
  return item ? item->Tag() : -1;
}

}  // namespace

void TdlgMonitor::PlayOnceFromMenu(TObject* Sender)
{
  if (!MainWindow)
    return;
  const int row = TagOf(Sender);
  if (CurrentPlayMode == 3 || CurrentPlayMode == 4)
    MainWindow->SelectPhraseRow(row, true);
  else
    MainWindow->SelectPlayOrderRow(row);
  SetPlayMode(0);
  acPlay->Execute();
}

void TdlgMonitor::ReplayFromMenu(TObject* Sender)
{
  if (!MainWindow)
    return;
  const int row = TagOf(Sender);
  if (CurrentPlayMode == 3 || CurrentPlayMode == 4)
    MainWindow->SelectPhraseRow(row, true);
  else
    MainWindow->SelectPlayOrderRow(row);
  acReplay->Execute();
}

void TdlgMonitor::PlayAutoFromMenu(TObject* Sender)
{
  if (!MainWindow)
    return;
  const int row = TagOf(Sender);
  if (CurrentPlayMode == 3 || CurrentPlayMode == 4) {
    MainWindow->SelectPhraseRow(row, true);
    acPlayAuto->Execute();
  } else if (CurrentPlayMode >= 6 && CurrentPlayMode <= 10) {
    MainWindow->SelectPhraseRow(row, true);
    acReplay->Execute();
  } else {
    MainWindow->SelectPlayOrderRow(row);
    acPlayAuto->Execute();
  }
}

void TdlgMonitor::PlayVCDPauseFromMenu(TObject* Sender)
{
  if (!MainWindow)
    return;
  MainWindow->SelectVirtualTrackRow(TagOf(Sender));
  SetPlayMode(4);
  acPlay->Execute();
}

void TdlgMonitor::PlayVCDFromMenu(TObject* Sender)
{
  if (!MainWindow)
    return;
  MainWindow->SelectVirtualTrackRow(TagOf(Sender));
  SetPlayMode(3);
  acPlay->Execute();
}
