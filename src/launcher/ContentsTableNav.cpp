// TfrmContentsTable: the playing-mode pop-up, category filters, jumps, the wheel and keys, the
// guidebooks and a title's preview.
#include "launcher/ContentsTable.h"

#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "launcher/ContentsPaths.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kWheelStep = 56;
constexpr int kPreviewEntries = 20;
constexpr int kPreviewChars = 1024;

TPoint CentreOf(const TControl* c)
{
  return c->ClientToScreen(TPoint(c->Width() / 2, c->Height() / 2));
}

}  // namespace

// ---- Playing-mode pop-up ----

void TfrmContentsTable::ShowModePopup(bool Show)
{
  // This flag decides where the keys go: while it is set, FormKeyPress serves the pop-up and
  // Escape only closes it. With no playing entries a request to show turns into hiding and the
  // flag falls back to false, so the keys stay with the rows.
  ModePopupShown = Show;
  if (!Show || Bars->PlayingCount() == 0) {
    cbPlayingMode->SendToBack();
    cbPlayingMode->SetVisible(false);
    ModePopupShown = false;
    return;
  }
  // The buttons are made the first time the pop-up opens and are used again after that, so the
  // playing entries have to be loaded by then.
  if (tbPlayingMode->ButtonCount() == 0) {
    const int n = Bars->PlayingCount();
    // The extra round makes the cancel button. Three entries give buttons (1) to (3) with tags 0
    // to 2 and cancel as (4) with tag -1. The order must match the numbers, since FormKeyPress
    // finds a button by its position. With nine entries cancel is (10), which no digit reaches,
    // but Escape still closes the pop-up.
    for (int k = 1; k <= n + 1; ++k) {
      AnsiString caption;
      int tag = -1;
      if (k <= n) {
        const TUsingMode mode = UsingModeOfName(Bars->PlayingEntry(k - 1));
        const int param = Bars->PlayingParam(k - 1);
        caption = UsingModeCaptions[mode];
        // Only 0 to 5 pick an order suffix; any other parameter leaves the plain mode caption.
        if (mode == umFlashCard && param >= 0 && param <= 5)
          caption += OrderSuffixes[static_cast<std::size_t>(param)];
        caption += Format("(%D)", {k});
        tag = k - 1;
      } else {
        caption = Format("キャンセル(%D)", {k});
      }
      TToolButton* b = NewToolButton(this, tbPlayingMode, "", caption, "",
                                     [this](TObject* s) { ChooseMode(s); });
      b->SetImageIndex(k <= n ? 60 : 30);
      b->SetTag(tag);
      b->SetWrap(true);
      b->SetCursor(crHandPoint);
    }
    tbPlayingMode->SetButtonWidth(300);
    tbPlayingMode->SetWidth(tbPlayingMode->ButtonWidth() + 8);
    cbPlayingMode->SetWidth(tbPlayingMode->Width() + 48);
    cbPlayingMode->SetHeight(tbPlayingMode->ButtonCount() *
                             (tbPlayingMode->EffectiveButtonHeight() + 2));
  }
  const TPoint at = ScreenToClient(Mouse->CursorPos());
  // The pop-up opens 20 left of and above the mouse, but is pushed back from the right and bottom
  // edges. In a window 1000 wide, with the mouse at 900 and a pop-up 356 wide, left is the smaller
  // of 880 and 644, so 644.
  const int left = std::min(at.x - 20, ClientWidth() - cbPlayingMode->Width());
  const int top = std::min(ClientHeight() - cbPlayingMode->Height(), std::max(0, at.y - 20));
  cbPlayingMode->SetBounds(left, top, cbPlayingMode->Width(), cbPlayingMode->Height());
  cbPlayingMode->SetVisible(true);
  cbPlayingMode->BringToFront();
}

void TfrmContentsTable::ChooseMode(TObject* Sender)
{
  // The cancel button has tag -1 and skips everything down to the hiding of the pop-up.
  const int tag = static_cast<TComponent*>(Sender)->Tag();
  if (tag >= 0) {
    // The same refusals as a row button: no learner, or a title that is not there.
    const int row = Bars->ItemIndex;
    if (Learner.empty()) {
      MyMessageDlg("ユーザー名を登録してください Select User", mtInformation,
                   TMsgDlgButtons() << mbOK);
    } else if (row >= 0 && row < Bars->RowCount()) {
      const AnsiString file = Bars->Rows(row)->Title;
      if (!TitleFileExists(TitlesFolder, file)) {
        MyMessageDlg(Format("<%S> タイトルファイルが見つかりません", {file}), mtInformation,
                     TMsgDlgButtons() << mbOK);
      } else {
        // The mode is set before the extension, which is derived from it. The modal result comes
        // last, when the choice is complete.
        FChosenMode = UsingModeOfName(Bars->PlayingEntry(tag));
        FChosenParam = Bars->PlayingParam(tag);
        SelectRow(row);
        FChosenFile = file;
        FChosenLearner = Learner;
        FChosenExt = ExtOfUsingMode(FChosenMode);
        SetModalResult(1);
      }
    }
  }
  // The pop-up closes on each path to this point: after a choice, a refusal or cancel.
  ShowModePopup(false);
}

// ---- Filters and jumps ----

void TfrmContentsTable::FilterButtonClick(TObject* Sender)
{
  auto* b = static_cast<TToolButton*>(Sender);
  // A click on the button already down must leave it down, because the keys 4 and 6 start from the
  // pressed one.
  b->SetDown(true);
  SetFilter(b->Caption());
}

void TfrmContentsTable::SetFilter(const AnsiString& Text)
{
  if (Text == Filter)
    return;
  Filter = Text;
  ApplyFilter();
}

void TfrmContentsTable::ApplyFilter()
{
  const TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  sbWindow->VertScrollBar()->SetPosition(0);
  int top = 16;
  std::optional<TAutoRangeHold> hold(std::in_place, sbWindow);
  for (int i = 0; i < Bars->RowCount(); ++i) {
    TContentBar* row = Bars->Rows(i);
    // An empty filter and the caption of the first filter button both mean all rows. Otherwise one
    // category has to equal the filter as a whole, ignoring case, so a row without categories is
    // hidden.
    bool match = Filter.empty() || Filter == "すべて";
    if (!match) {
      TStringList categories;
      categories.SetCommaText(row->Categories);
      for (int j = 0; j < categories.Count() && !match; ++j)
        match = SameText(categories[j], Filter);
    }
    if (match) {
      // Matching rows are stacked without gaps for the hidden ones: three matches of height 100
      // get the tops 16, 132 and 248.
      row->SetTop(top);
      row->SetFilteredOut(false);
      row->LayoutButtons();
      row->SetFilteredOut(false);
      top += row->Height() + 16;
    } else {
      row->SetFilteredOut(true);
    }
  }
  hold.reset();  // the range set once, before a row is scrolled into view
  Bars->RealizeInView();
  const int selected = Bars->ItemIndex;
  // The selection is renewed only if its row is still shown. A selected row that the filter hides
  // is not replaced by another here.
  if (selected >= 0 && selected < Bars->RowCount() && !Bars->Rows(selected)->FilteredOut)
    SelectRow(selected);
  Screen->SetCursor(saved);
  sbWindow->Repaint();
}

void TfrmContentsTable::JumpToRow(TObject* Sender)
{
  const int index = static_cast<TComponent*>(Sender)->Tag();
  if (index < 0 || index >= Bars->RowCount())
    return;
  // The row comes to stand 32 below the upper edge: a top of 500 gives position 468. The jump only
  // scrolls and leaves the selection alone.
  sbWindow->VertScrollBar()->SetPosition(Bars->Rows(index)->Top() - 32);
}

// ---- Wheel and keys ----

void TfrmContentsTable::FormMouseWheelUp(TObject*, TShiftState, const TPoint&, bool& Handled)
{
  TControlScrollBar* bar = sbWindow->VertScrollBar();
  bar->SetPosition(bar->Position() - kWheelStep);
  // Marking the event as handled keeps the default wheel action from scrolling a second time.
  Handled = true;
}

void TfrmContentsTable::FormMouseWheelDown(TObject*, TShiftState, const TPoint&, bool& Handled)
{
  TControlScrollBar* bar = sbWindow->VertScrollBar();
  bar->SetPosition(bar->Position() + kWheelStep);
  Handled = true;
}

void TfrmContentsTable::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  if (Key != VK_ESCAPE || !Shift.Empty())
    return;
  // The key is cleared so that nothing else acts on it. The innermost thing closes first: with the
  // pop-up open, Escape does not leave the window.
  Key = 0;
  if (ModePopupShown)
    ShowModePopup(false);
  else if (StoreDemoOn)
    // A shop's machine is left only with the close code, as by the Close button.
    tbCloseClick(nullptr);
  else
    tbPlayerClick(nullptr);
}

void TfrmContentsTable::FormKeyPress(TObject*, char& Key)
{
  // While the pop-up is open, "1" to "9" click its buttons, with "1" at index 0. Other characters
  // are dropped, so the row keys below cannot move the selection behind it.
  if (ModePopupShown) {
    if (Key >= '1' && Key <= '9') {
      const int index = Key - '1';
      if (index < tbPlayingMode->ButtonCount())
        tbPlayingMode->Buttons(index)->Click();
    }
    return;
  }
  const int rows = Bars->RowCount();
  const int selected = Bars->ItemIndex;
  const bool hasRow = selected >= 0 && selected < rows;
  // Takes the first shown row whose top is at or below the scroll position: with tops 16, 132 and
  // 248 and position 150, the third. If there is none, the selection stays.
  auto selectFirstInView = [this, rows] {
    const int position = sbWindow->VertScrollBar()->Position();
    // Every row can be reached this way, the last one included.
    for (int i = 0; i < rows; ++i) {
      TContentBar* row = Bars->Rows(i);
      if (!row->FilteredOut && row->Top() >= position) {
        SelectRow(i);
        return;
      }
    }
  };
  // A page is one row less than the visible height, so a row of the old page stays in sight: 600
  // high with rows of 100 moves by 500. The test for rows guards the access to row 0.
  const int page = rows > 0 ? sbWindow->ClientHeight() - Bars->Rows(0)->Height() : 0;
  switch (Key) {
  case '\r':
    if (hasRow)
      Bars->Rows(selected)->ClickButtonUnderMouse();
    break;
  case '.':
    if (hasRow) {
      // The row has to be in view before the mouse is put on one of its buttons. Enter then clicks
      // the button under the mouse, so the two keys work as a pair.
      Bars->ScrollSelectedIntoView();
      Bars->Rows(selected)->MoveMouseToNextButton();
    }
    break;
  case '1':
    if (selected < rows - 1) {
      TControlScrollBar* bar = sbWindow->VertScrollBar();
      bar->SetPosition(bar->Position() + page);
      selectFirstInView();
    }
    break;
  case '7':
    if (selected > 0) {
      TControlScrollBar* bar = sbWindow->VertScrollBar();
      bar->SetPosition(bar->Position() - page);
      selectFirstInView();
    }
    break;
  case '2':
    // With nothing selected, at -1, the search starts at row 0. Key 8 then does nothing, as its
    // start works out to -2. Both pass over rows hidden by the filter.
    for (int i = selected + 1; i < rows; ++i)
      if (!Bars->Rows(i)->FilteredOut) {
        SelectRow(i);
        Bars->ScrollSelectedIntoView();
        break;
      }
    break;
  case '8':
    for (int i = std::min(selected, rows) - 1; i >= 0; --i)
      if (!Bars->Rows(i)->FilteredOut) {
        SelectRow(i);
        Bars->ScrollSelectedIntoView();
        break;
      }
    break;
  case '3':
    if (hasRow && Bars->Rows(selected)->AdvancedButton->Visible() && Bars->PlayingCount() > 0) {
      TMySpeedButton* advanced = Bars->Rows(selected)->AdvancedButton;
      // The mouse moves first because the pop-up opens at the mouse position. After the click it
      // is moved on to the first mode button.
      Mouse->SetCursorPos(CentreOf(advanced));
      advanced->Click();
      if (tbPlayingMode->ButtonCount() > 0)
        Mouse->SetCursorPos(CentreOf(tbPlayingMode->Buttons(0)));
    }
    break;
  case '4':
  case '6': {
    const auto pressed = std::find_if(filterButtons_.begin(), filterButtons_.end(),
                                      [](TToolButton* b) { return b->Down(); });
    if (pressed == filterButtons_.end())
      break;
    const auto index = pressed - filterButtons_.begin();
    const auto next = Key == '4' ? index - 1 : index + 1;
    // The ends do not wrap round: 4 on the first filter and 6 on the last do nothing. Click runs
    // the same handler as the mouse, so the rows are filtered too.
    if (next >= 0 && next < static_cast<long>(filterButtons_.size()))
      filterButtons_[static_cast<std::size_t>(next)]->Click();
    break;
  }
  default:
    break;
  }
}

// ---- Preview and guidebooks ----

TContentBar* TfrmContentsTable::RowOf(TObject* Sender) const
{
  for (int i = 0; i < Bars->RowCount(); ++i)
    if (Bars->Rows(i) == Sender)
      return Bars->Rows(i);
  return nullptr;
}

void TfrmContentsTable::RowMouseMove(TObject* Sender, TShiftState, int X, int Y)
{
  // The hand appears over the same spot that PreviewTitle tests on a click; the two have to agree.
  if (TContentBar* row = RowOf(Sender))
    row->SetCursor(PtInRect(row->PreviewSpot(), TPoint(X, Y)) ? crHandPoint : crDefault);
}

AnsiString TfrmContentsTable::PreviewText(const AnsiString& TitleFile)
{
  // An empty result means there is nothing to show, because the file is missing, does not load or
  // has no cards, and PreviewTitle then opens no message.
  TPlayPackage package;
  if (!FileExists(TitleFile) || !package.LoadFromFile(TitleFile, false, dsNone))
    return AnsiString();
  TStringList texts;
  int chars = 0;
  for (int i = 0; i < package.Cards.Count(); ++i) {
    const AnsiString text = package.Cards.Item(i).MainText;
    // A repeated text is skipped before the limits are checked, so it uses up neither an entry nor
    // characters.
    if (texts.IndexOf(text) >= 0)
      continue;
    // The whole list counts towards the limit, the breaks between entries included.
    if (texts.Count() >= kPreviewEntries || chars + Length(text) > kPreviewChars) {
      // Three different texts of 400 characters show two: the count is 402, then 804, and 804 +
      // 400 passes 1024. The dots come as an extra line after the allowed entries, and stand alone
      // if the first text is already too long.
      texts.Add("...");
      break;
    }
    texts.Add(text);
    chars += Length(text) + 2;
  }
  // The double bar marks a line break within a card's text. It is as long as the break that
  // replaces it, so the count above still holds.
  return StringReplace(texts.Text(), "||", "\r\n", rfReplaceAll);
}

void TfrmContentsTable::PreviewTitle(TObject* Sender, TMouseButton, TShiftState, int X, int Y)
{
  TContentBar* row = RowOf(Sender);
  if (!row || !PtInRect(row->PreviewSpot(), TPoint(X, Y)))
    return;
  // The row is selected even if its title then turns out to have no preview.
  SelectRow(row->ItemIndex);
  AnsiString path;
  if (!TitleFilePath(TitlesFolder, row->Title, path))
    return;
  const AnsiString text = PreviewText(path);
  if (!text.empty())
    MyMessageDlg(text, mtInformation, TMsgDlgButtons() << mbOK);
}

void TfrmContentsTable::OpenGuide(TObject*)
{
  if (Guides.Count() == 0) {
    MyMessageDlg("ガイドブックが見つかりません", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  int index = 0;
  // A single guidebook opens without a question. With more, an index outside the list means
  // nothing was chosen, and the method ends quietly.
  if (Guides.Count() > 1) {
    TStringList items;
    items.Assign(Guides);
    index = MessageDlgTreeNodes("ひらくガイドブックを選んでください", &items, 0, "", "", "");
    if (index < 0 || index >= Guides.Count())
      return;
  }
  const AnsiString entry = Guides[index];
  const int comma = Pos(",", entry);
  const AnsiString path = comma > 0 ? Copy(entry, comma + 1, Length(entry)) : AnsiString();
  AnsiString inside;
  const AnsiString base = IncludeTrailingBackslash(ExpandFileName(ContentsFolder));
  // The base ends in a backslash, so a folder whose name merely begins alike does not match:
  // "disc\" is no start of "disc2\a.pdf". A name that LoadContents could not place below the
  // contents folder was kept as written and is reported as missing here.
  const bool ofTheDisc = !path.empty() && SameText(Copy(path, 1, Length(base)), base);
  if (!ofTheDisc || !FileExists(path)) {
    MyMessageDlg(Format("ファイル %S がありません", {path}), mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  // Only documents open: a program, a script or a desktop entry never runs from a disc.
  if (IsProgramName(path) || !ShellOpenDocument(path)) {
    const AnsiString ext = LowerCase(ExtractFileExt(path));
    const AnsiString app = ext == ".pdf"                      ? AnsiString("アクロバット リーダー")
                           : ext == ".html" || ext == ".htm" ? AnsiString("インターネットブラウザ")
                                                             : AnsiString("アプリケーション");
    MyMessageDlg(path + "\r\n\r\n" + Format("このファイルを開ける %S がありません", {app}),
                 mtInformation, TMsgDlgButtons() << mbOK);
  }
}
