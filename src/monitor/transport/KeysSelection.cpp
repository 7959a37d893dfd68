// TdlgMonitor: a stretch of the main text selected with the mouse turned into a stretch of media.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "platform/text/StrFuncs.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>
#include <vector>

namespace {

// A phrase that shares the shown text: its media span in units and the part of the text it speaks
// (the whole text without a practice range). Offsets and lengths are 64-bit: a range without its
// length runs to the end of all text.
struct TSpan {
  int index;
  std::int64_t start, end;
  std::int64_t from, length;
  bool ranged;
};

// Where in the span the text offset t falls, by the share of the range before it; false for a
// range of length 0, which cannot be divided.
bool Interpolate(const TSpan& s, std::int64_t t, std::int64_t& units)
{
  if (s.length == 0)
    return false;
  units = s.start + (s.end - s.start) * (t - s.from) / s.length;
  return true;
}

}  // namespace

bool TdlgMonitor::SelectionToTimeRange(int& Start, int& End)
{
  TPlayPackage* p = MainWindow ? MainWindow->OpenPackage() : nullptr;
  if (!p)
    return false;
  const std::uint8_t tf = MainWindow->PlayerTimeFormat();
  const TPlayCards& cards = p->Cards;

  if (CurrentPlayMode >= 6 && CurrentPlayMode <= 10) {
    // One phrase is shown: the selection takes its share of the phrase's span.
    const int i = MainWindow->SelectedPhraseRow();
    if (i < 0 || i >= cards.Count())
      return false;
    const TPlayCardItem item = cards.Item(i);
    const std::int64_t s = PosToUnits(item.StartPos, tf), e = PosToUnits(item.EndPos, tf);
    const std::int64_t length = static_cast<std::int64_t>(Trim(MainEdit->Text()).size());
    if (length == 0)
      return false;
    const std::int64_t from = s + MainEdit->SelStart() * (e - s) / length;
    const std::int64_t d =
        static_cast<std::int64_t>(Trim(MainEdit->SelText()).size()) * (e - s) / length;
    Start = static_cast<int>(from);
    End = static_cast<int>(from + d);
    return d > 0;
  }

  // A page of phrases shares the shown text; each speaks its own range of it.
  std::vector<TSpan> spans;
  for (int i = 0; i < cards.Count(); ++i) {
    const TPlayCardItem item = cards.Item(i);
    if (DecodeLineBreaks(item.MainText) != MainText)
      continue;
    int from = 0, length = 0;
    const bool ranged = GetPracticeRange(item.DataText, from, length);
    if (!ranged)
      length = static_cast<int>(item.MainText.size());
    spans.push_back(
        {i, PosToUnits(item.StartPos, tf), PosToUnits(item.EndPos, tf), from, length, ranged});
  }

  const std::int64_t selEnd =
      MainEdit->SelStart() + static_cast<std::int64_t>(MainEdit->SelLength());
  std::int64_t p0 = MainEdit->SelStart();
  std::int64_t from = 0;
  const TSpan* first = nullptr;
  // Up to two characters before a range still belong to it.
  for (const TSpan& s : spans)
    if (!s.ranged || (p0 - s.from >= -2 && s.from + s.length >= p0)) {
      first = &s;
      break;
    }
  if (first) {
    MainWindow->SelectPhraseRow(first->index, false);
    if (!Interpolate(*first, p0, from))
      return false;
  } else {
    // Before every range that contains it: the next range begins the selection.
    const TSpan* next = nullptr;
    for (const TSpan& s : spans)
      if (s.from > p0 && (!next || s.start < next->start))
        next = &s;
    if (!next)
      return false;
    from = next->start;
    p0 = next->from;
    MainEdit->SetSelStart(static_cast<int>(p0));
    MainEdit->SetSelLength(static_cast<int>(selEnd - p0));
  }

  const std::int64_t textLength = static_cast<std::int64_t>(MainEdit->Text().size());
  const std::int64_t q = selEnd < textLength ? selEnd : textLength;
  std::int64_t to = 0;
  const TSpan* last = nullptr;
  // Up to two characters after a range still belong to it.
  for (const TSpan& s : spans)
    if (!s.ranged || (s.from <= q && s.from + s.length - q >= -2)) {
      last = &s;
      break;
    }
  if (last) {
    if (!Interpolate(*last, q, to))
      return false;
  } else {
    // The selection ends in a gap: it ends where the range before the gap ends.
    const TSpan* before = nullptr;
    for (const TSpan& s : spans)
      if (s.from + s.length < q && (!before || s.end > before->end))
        before = &s;
    if (!before)
      return false;
    to = before->end;
    MainEdit->SetSelLength(static_cast<int>(before->from + before->length - p0));
  }
  Start = static_cast<int>(from);
  End = static_cast<int>(to);
  return true;
}
