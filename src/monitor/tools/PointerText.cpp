// TdlgMonitor: the mouse on the main text: a quick second press (or pinpoint play) replays the
// phrase under it, a hidden word shows in red over its place, and in phrased reading the learner
// puts phrase breaks in and takes them out.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Clock.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>
#include <vector>

namespace {

const int umListen = 1;
const int umPhrasedReading = 59;
const int umHojuwWrite = 74;
// Two presses closer than this are one quick click.
const unsigned kQuickClickMs = 300;

// A hidden range of a phrase's own text, and whether it is hidden (its colour entry is "-1").
struct THiddenRange {
  int offset, length;
  bool hidden;
};

bool Blank(char c)
{
  return c == ' ';
}

// The trimmed text of a phrase's own range: the text hidden words are cut from.
AnsiString OwnText(const TPlayCards& Cards, int Index)
{
  return Trim(Cards.GetRangeText(Index));
}

// The pairs of "TRD" with the entries of "TRC"; every entry hidden when AllHidden.
void TrappedRanges(const AnsiString& Tags, bool AllHidden, std::vector<THiddenRange>& Ranges)
{
  TStringList pairs, colours;
  pairs.SetCommaText(GetCommaTextValue(Tags, "TRD"));
  colours.SetCommaText(GetCommaTextValue(Tags, "TRC"));
  for (int i = 0; i + 1 < pairs.Count(); i += 2) {
    const int entry = i / 2;
    // A pair without its entry is not hidden.
    const bool hidden =
        entry < colours.Count() && (AllHidden || Trim(colours[entry]) == AnsiString("-1"));
    Ranges.push_back({StrToIntDef(pairs[i], -1), StrToIntDef(pairs[i + 1], 0), hidden});
  }
}

}  // namespace

int TdlgMonitor::PhraseAtTextPosition(int Pos) const
{
  TPlayPackage* p = MainWindow ? MainWindow->OpenPackage() : nullptr;
  if (!p)
    return -1;
  const TPlayCards& cards = p->Cards;
  for (int i = 0; i < cards.Count(); ++i) {
    const TPlayCardItem item = cards.Item(i);
    if (DecodeLineBreaks(item.MainText) != MainText)
      continue;
    int start = 0, length = 0;
    if (!GetPracticeRange(item.DataText, start, length))
      return i;
    // A range without its length runs to the end: the sum is formed in 64 bits.
    if (start <= Pos && static_cast<std::int64_t>(Pos) <= static_cast<std::int64_t>(start) + length)
      return i;
  }
  return -1;
}

int TdlgMonitor::BreakCursorModeAt(const AnsiString& Text, int Pos)
{
  const int n = static_cast<int>(Text.size());
  if (Pos <= 0 || Pos >= n - 1)
    return 0;
  // A neighbour outside the text is neither a blank nor "/".
  auto at = [&Text, n](int i) {
    return i >= 0 && i < n ? Text[static_cast<std::size_t>(i)] : '\0';
  };
  const char q = at(Pos), b1 = at(Pos - 1), b2 = at(Pos - 2), a1 = at(Pos + 1), a2 = at(Pos + 2);
  if (Blank(q) && a1 != '/' && b1 != '/')
    return 1;
  if (Blank(b1) && q != '/' && b2 != '/')
    return 1;
  if (b1 == '/' && Blank(q) && Blank(b2))
    return 2;
  if (q == '/' && Blank(a1) && Blank(b1))
    return 2;
  if (Blank(q) && a1 == '/' && Blank(a2))
    return 2;
  return 0;
}

bool TdlgMonitor::HiddenWordRevealed(bool CtrlHeld) const
{
  if (MonitorMode != moMonitor || !MainWindow || MainWindow->CurrentUsingMode() == umHojuwWrite)
    return false;
  return MainWindow->IsShadowTextOn() ||
         (TrappingOn && !TrapReverse && !TrapHighlight && !CtrlHeld) || PinpointColorize ||
         TrapHide;
}

AnsiString TdlgMonitor::HiddenWordAt(int Pos, int& Place) const
{
  Place = -1;
  const int i = PhraseAtTextPosition(Pos);
  if (i < 0)
    return AnsiString();
  const TPlayCards& cards = MainWindow->OpenPackage()->Cards;
  const TPlayCardItem item = cards.Item(i);
  int start = 0, length = 0;
  GetPracticeRange(item.DataText, start, length);
  const AnsiString own = OwnText(cards, i);

  std::vector<THiddenRange> ranges;
  const int selected = MainWindow->SelectedPhraseRow();
  if (MainWindow->IsShadowTextOn() || PinpointColorize) {
    // Every word of the phrase being read is hidden; the other phrases hide nothing.
    if (i == selected) {
      TStringList words;
      SplitWordsTrimMbcs(&words, own,
                         TCharSet("'-") + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') +
                             TCharSet::Range('a', 'z'));
      for (int w = 0; w < words.Count(); ++w)
        ranges.push_back({static_cast<int>(reinterpret_cast<std::intptr_t>(words.Objects(w))),
                          static_cast<int>(words[w].size()), true});
    }
  } else if (TrapHide) {
    TrappedRanges(item.DataText, true, ranges);
  } else if (!(MainWindow->IsPullUpOn() && selected < i)) {
    // Pulled up, the phrases not read yet show nothing.
    TrappedRanges(item.DataText, false, ranges);
  }

  // The last range that begins at or before the position decides.
  const int r = Pos - start;
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
    if (it->offset > r)
      continue;
    if (r > it->offset + it->length || !it->hidden || it->offset < 0 || it->length <= 0)
      return AnsiString();
    Place = start + it->offset;
    return own.substr(static_cast<std::size_t>(std::min<int>(it->offset, own.size())),
                      static_cast<std::size_t>(it->length));
  }
  return AnsiString();
}

void TdlgMonitor::HideOverlayWord()
{
  if (!OverlayEdit)
    return;
  OverlayEdit->SendToBack();
  OverlayEdit->SetText("");
  OverlayEdit->SetVisible(false);
}

void TdlgMonitor::ShowOverlayWord(const AnsiString& Word, int Place)
{
  // The overlay shows the word without its trailing blanks: the same word leaves it as it is.
  if (!OverlayEdit || TrimRight(Word) == OverlayEdit->Text())
    return;
  OverlayEdit->SetVisible(false);
  // The main text's font in red; the face of the run the word begins with, as the main text
  // draws its single-byte and double-byte runs in faces of their own.
  TFont font;
  font.Assign(*MainEdit->Font());
  font.SetColor(clRed);
  const AnsiString trimmed = Trim(Word);
  if (!trimmed.empty() && IsLeadByte(trimmed[0])) {
    font.SetName(MainEdit->DoubleByteFontName());
    font.SetCharset(MainEdit->DoubleByteCharset());
  } else {
    font.SetName(MainEdit->SingleByteFontName());
    font.SetCharset(MainEdit->SingleByteCharset());
  }
  OverlayEdit->Font()->Assign(font);
  OverlayEdit->SetSingleByteFontName(MainEdit->SingleByteFontName());
  OverlayEdit->SetSingleByteCharset(MainEdit->SingleByteCharset());
  OverlayEdit->SetDoubleByteFontName(MainEdit->DoubleByteFontName());
  OverlayEdit->SetDoubleByteCharset(MainEdit->DoubleByteCharset());
  OverlayEdit->SetBorderStyle(bsNone);
  OverlayEdit->SetScrollBars(ssNone);
  OverlayEdit->SetWordWrap(false);
  OverlayEdit->SetColor(MainEdit->Color());
  const AnsiString shown = TrimRight(Word);
  OverlayEdit->SetDisplayText(shown);
  OverlayEdit->SelectAll();
  OverlayEdit->SelAttributes()->SetName(font.Name());
  OverlayEdit->SelAttributes()->SetCharset(font.Charset());
  OverlayEdit->SelAttributes()->SetColor(clRed);
  OverlayEdit->Paragraph()->SetFirstIndent(0);
  OverlayEdit->Paragraph()->SetLeftIndent(0);
  OverlayEdit->Paragraph()->SetRightIndent(0);
  OverlayEdit->SetSelLength(0);

  // Sized to the word as the font measures it; a little wider, so that it never wraps.
  TBitmap measure;
  measure.Canvas()->Font()->Assign(font);
  const int height = measure.Canvas()->TextHeight(Word) + 4;
  const int width = measure.Canvas()->TextWidth(Word);
  // The word's first character lies exactly over the hidden one.
  const TPoint at = MainEdit->PosFromChar(Place);
  TWinControl* parent = OverlayEdit->Parent();
  const TPoint screen = MainEdit->ClientToScreen(at);
  const TPoint local = parent ? parent->ScreenToClient(screen) : screen;
  OverlayEdit->SetBounds(local.x, local.y, width + 8, height);
  // Laid out as shown: where its own first character sits inside it.
  OverlayEdit->SetVisible(true);
  const TPoint inner = OverlayEdit->PosFromChar(0);
  OverlayEdit->SetBounds(local.x - inner.x, local.y - inner.y, width + 8, height);
  OverlayEdit->BringToFront();
  if (MainEdit->ShowUnderLine()) {
    const std::vector<TUnderLine*> lines = MainEdit->UnderLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      (*it)->BringToFront();
  }
}

void TdlgMonitor::MainEditMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
  if (!MainWindow)
    return;
  const int length = static_cast<int>(MainEdit->Text().size());
  const bool below = Y > MainEdit->PosFromChar(length).y + MainEdit->LineHeight();
  const int usingMode = MainWindow->CurrentUsingMode();
  if (HiddenWordRevealed(Shift.Contains(ssCtrl))) {
    AnsiString word;
    int place = -1;
    if (!below)
      word = HiddenWordAt(MainEdit->CharFromPos(TPoint(X, Y)), place);
    if (word.empty())
      HideOverlayWord();
    else
      ShowOverlayWord(word, place);
    return;
  }
  if (MonitorMode == moMonitor && MainWindow->IsShadowTextOn()) {
    // Writing from hearing: the telop shows the phrase being read.
    TPlayPackage* p = MainWindow->OpenPackage();
    if (below || !p || !lbMonitorTelop)
      return;
    const int selected = MainWindow->SelectedPhraseRow();
    for (int i = 0; i < p->Cards.Count(); ++i)
      if (i == selected && DecodeLineBreaks(p->Cards.Item(i).MainText) == MainText)
        ShowTelopNotice(p->Cards.GetRangeText(i));
    return;
  }
  if (usingMode == umPhrasedReading && MainWindow->TakesPhraseBreaks())
    SetMainEditCursorMode(BreakCursorModeAt(MainEdit->Text(), MainEdit->CharFromPos(TPoint(X, Y))));
}

void TdlgMonitor::MarkPhraseBreak(int Pos)
{
  const AnsiString text = MainEdit->Text();
  auto before = [&text, Pos]() {
    return Pos > 0 && Pos <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(Pos - 1)]
                                                           : '\0';
  };
  if (MainEditCursorMode == 1) {
    MainEdit->SetSelStart(Blank(before()) ? Pos - 1 : Pos);
    MainEdit->SetSelLength(0);
    MainEdit->SelAttributes()->SetColor(clBlue);
    MainEdit->SetSelText(" /");
  } else if (MainEditCursorMode == 2) {
    MainEdit->SetSelStart(before() == '/' ? Pos - 1 : Pos);
    MainEdit->SetSelLength(2);
    MainEdit->SetSelText("");
  }
}

void TdlgMonitor::MainEditMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button != mbLeft || !MainWindow)
    return;
  const unsigned now = GetTickCount();
  const bool quick = now - LastMainClickTick < kQuickClickMs;
  const int usingMode = MainWindow->CurrentUsingMode();
  // The press has not placed the caret yet: the character under the mouse is where it goes.
  const int c = MainEdit->CharFromPos(TPoint(X, Y));
  if (quick || PinpointPlay) {
    if (usingMode == umListen) {
      SetPinpointPlay(false);
      const int i = PhraseAtTextPosition(c);
      if (i >= 0) {
        // Each row selected alone.
        MainWindow->SelectPhraseRow(i, false);
        if (i < MainWindow->PlayOrderRowCount())
          MainWindow->SelectPlayOrderRow(i);
        acReplay->Execute();
      }
    }
  } else if (usingMode == umPhrasedReading && MainWindow->TakesPhraseBreaks()) {
    MarkPhraseBreak(c);
  }
  LastMainClickTick = now;
}
