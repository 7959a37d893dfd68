// Trapped words drawn into a rich edit, for the monitor and the trapping page alike.
#include "titledata/phrases/TrapDrawing.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/text/Numbers.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// The bytes of the first Letters characters of the range (From, Length bytes), at most all but its
// last character: a double-byte character is shown or hidden whole.
int LeadingCharBytes(const AnsiString& Text, int From, int Length, int Letters)
{
  // These checks guarantee that at least one character start is collected below, so starts.size()
  // - 1 cannot wrap round.
  if (From < 0 || Length <= 0 || static_cast<std::size_t>(From) >= Text.size())
    return 0;
  const std::size_t end = std::min(Text.size(), static_cast<std::size_t>(From) + Length);
  std::vector<std::size_t> starts;
  for (std::size_t i = static_cast<std::size_t>(From); i < end; i += CharLengthAt(Text, i))
    starts.push_back(i);
  // With two double-byte characters in a range of 4 bytes, starts holds two entries: Letters 1
  // gives 2 bytes, and Letters 5 still gives 2, because the last character stays covered. A
  // negative Letters counts as 0.
  const std::size_t shown = std::min<std::size_t>(std::max(Letters, 0), starts.size() - 1);
  return shown == 0 ? 0 : static_cast<int>(starts[shown] - static_cast<std::size_t>(From));
}

}  // namespace

int TrapBase(const AnsiString& MainText, const AnsiString& Tags)
{
  int start = 0, length = INT_MAX;
  GetPracticeRange(Tags, start, length);
  if (start < 0)
    start = 0;
  const std::size_t from = static_cast<std::size_t>(start);
  if (from >= MainText.size())
    return start;
  // The sum is unsigned, so a length of INT_MAX added to the start does not overflow before min
  // cuts it to the text.
  const std::size_t end =
      length <= 0 ? from : std::min(MainText.size(), from + static_cast<std::size_t>(length));
  // Blanks as the words' trimming sees them: control codes, spaces and full-width spaces.
  std::size_t i = from;
  while (i < end) {
    const unsigned char c = static_cast<unsigned char>(MainText[i]);
    if (c <= 32) {
      // For a range starting at byte 4 with two spaces, a full-width space and then a letter, i
      // goes 4, 5, 6, 8 and the base is 8. A range of blanks alone falls back to its start.
      ++i;
    } else if (c == 0x81 && i + 1 < end && static_cast<unsigned char>(MainText[i + 1]) == 0x40) {
      i += 2;
    } else {
      break;
    }
  }
  return i < end ? static_cast<int>(i) : start;
}

void DrawTrapping(TNewEdit* Edit, TPlayCards* List, bool OnlyOne, int Index,
                  const TTrapSwitches& Switches)
{
  if (!Edit || !List || Index < 0 || Index >= List->Count())
    return;
  Edit->Lines()->BeginUpdate();
  // Painting moves the selection many times, so the handler is taken out first. Restore puts it
  // back on every way out, and last, after the selection is collapsed and the update ended, so
  // that neither step reaches it.
  TNotifyEvent selectionChange = std::move(Edit->OnSelectionChange);
  Edit->OnSelectionChange = nullptr;
  struct Restore {
    TNewEdit* edit;
    TNotifyEvent& selectionChange;
    ~Restore()
    {
      edit->SetSelLength(0);
      edit->Lines()->EndUpdate();
      edit->OnSelectionChange = std::move(selectionChange);
    }
  } restore{Edit, selectionChange};

  const AnsiString text = List->Item(Index).MainText;
  const TColor background = Edit->Color();
  const TColor foreground = Edit->Font()->Color();
  if (!OnlyOne) {
    Edit->SetText(DecodeLineBreaks(text));
    Edit->SelectAll();
    Edit->SelAttributes()->SetName(Edit->Font()->Name());
    Edit->SelAttributes()->SetColor(Switches.Reverse ? background : foreground);
    // Back to the first phrase of the run, so the loop below paints the words of all its
    // neighbours whichever of them was asked for.
    while (Index > 0 && List->Item(Index - 1).MainText == text)
      --Index;
  }
  const AnsiString shown = Edit->Text();
  const int size = static_cast<int>(shown.size());
  for (int k = Index; k < List->Count(); ++k) {
    const TPlayCardItem item = List->Item(k);
    if (k > Index && (OnlyOne || item.MainText != text))
      break;
    const int base = TrapBase(item.MainText, item.DataText);
    TStringList pairs, colours;
    pairs.SetCommaText(GetCommaTextValue(item.DataText, "TRD"));
    colours.SetCommaText(GetCommaTextValue(item.DataText, "TRC"));
    // TRD is a flat list of offset and length pairs: "2,3,10,4" names 3 bytes at 2 and 4 bytes at
    // 10. The pair number i also picks the TRC colour, so a malformed pair is passed over without
    // shifting the colours of later ones.
    for (int i = 0; 2 * i < pairs.Count(); ++i) {
      const int offset = StrToIntDef(pairs[2 * i], -1);
      const int length = 2 * i + 1 < pairs.Count() ? StrToIntDef(pairs[2 * i + 1], -1) : -1;
      if (offset < 0 || length <= 0)
        continue;
      TColor colour;
      int skip = 0;
      if (Switches.UsingMode == 74) {
        // A phrase written without a fault shows its trapped words.
        if (StrToIntDef(GetCommaTextValue(item.DataText, "DRS"), -1) == 100)
          break;
        colour = background;
      } else if (Switches.Reverse) {
        colour = foreground;
      } else {
        if (Switches.Highlight) {
          colour = Switches.Style == 2 ? clYellow : clRed;
        } else {
          const int c = i < colours.Count() ? StrToIntDef(colours[i], -1) : -1;
          // A missing, unreadable or -1 colour means the word is hidden.
          colour = c == -1 ? background : static_cast<TColor>(c);
        }
        if (Switches.Hide)
          colour = background;
        // The head letters are left out of the selection and so keep the colour they already have.
        skip = LeadingCharBytes(shown, base + offset, length, Switches.Letters);
      }
      const int start = base + offset + skip;
      if (start < 0 || start >= size)
        continue;
      Edit->SetSelStart(start);
      // At least the word's last character lies past skip, so the length stays positive; a word
      // running over the end of the text is cut there.
      Edit->SetSelLength(std::min(length - skip, size - start));
      Edit->SelAttributes()->SetColor(colour);
    }
  }
}
