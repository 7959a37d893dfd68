// TDictater: word-by-word comparison of an answer with its reference text.
#include "monitor/exercises/Dictate.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/gfx/Colors.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <cstdint>

namespace {

// The object slot holds a plain integer in pointer form, not an address, so it must never be
// dereferenced; PosObject is the inverse.
int PosOf(const TStringList& words, int i)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(words.Objects(i)));
}

void* PosObject(int p)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(p));
}

// Bytes covered by the common substrings of a[a0, a1) and b[b0, b1), longest first.
int CommonBytes(const AnsiString& a, int a0, int a1, const AnsiString& b, int b0, int b1)
{
  const int la = a1 - a0;
  const int lb = b1 - b0;
  if (la <= 0 || lb <= 0)
    return 0;
  // The first hit at the greatest length wins. For "abcd" and "abxd" that is "ab" (2); then "cd"
  // against "xd" adds "d", giving 3. What lies before the hit is compared only with what lies
  // before it on the other side, likewise after it, so matches never cross.
  for (int n = std::min(la, lb); n >= 1; --n)
    for (int i = a0; i <= a1 - n; ++i)
      for (int j = b0; j <= b1 - n; ++j)
        if (a.compare(i, n, b, j, n) == 0)
          return n + CommonBytes(a, a0, i, b, b0, j) + CommonBytes(a, i + n, a1, b, j + n, b1);
  return 0;
}

AnsiString Concat(const TStringList& words, int start, int count)
{
  AnsiString s;
  for (int i = start; i < start + count; ++i)
    s += words[i];
  return s;
}

}  // namespace

int DoubleByteShare(const AnsiString& Text)
{
  const AnsiString t = Trim(Text);
  int d = 0;
  int s = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // A lead byte at the very end has no second byte and counts as a single character.
    if (IsLeadByte(t[i]) && i + 1 < t.size()) {
      ++d;
      ++i;
    } else {
      ++s;
    }
  }
  // Three double-byte characters and one single give 3 * 100 / 4 = 75. Testing d first also keeps
  // an empty text from dividing by zero.
  return d == 0 ? 0 : d * 100 / (d + s);
}

AnsiString NormaliseKanjiDigit(const AnsiString& Char)
{
  // The tables run in parallel at two bytes per character: "三" at offset 4 yields "３" at offset 4.
  // This holds only while the literals are compiled to a double-byte encoding.
  static const AnsiString kanji = "一二三四五六七八九〇";
  static const AnsiString digits = "１２３４５６７８９０";
  if (Char.size() == 2)
    for (std::size_t i = 0; i + 1 < kanji.size(); i += 2)
      if (kanji.compare(i, 2, Char) == 0)
        return digits.substr(i, 2);
  return Char;
}

// Fills Words with the text's words and their byte positions. Japanese text gives one word per
// character; other text is split by SplitWordsTrimMbcs. Both then lose "!" and "-" at their ends.
void TDictater::Tokenise(const AnsiString& Text, bool Japanese, TStringList& Words)
{
  Words.Clear();
  if (Japanese) {
    int p = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
      // Plain char may be signed, and a negative value would fail the comparison with 0x81 below.
      const unsigned char c = static_cast<unsigned char>(Text[i]);
      if (IsLeadByte(c) && i + 1 < Text.size()) {
        // Full-width punctuation and symbols (row 0x81) are not words.
        if (c > 0x81)
          Words.AddObject(NormaliseKanjiDigit(Text.substr(i, 2)), PosObject(p));
        ++i;
        // The position advances over skipped characters too, so it stays a byte offset into the
        // unchanged text, which the colouring relies on.
        p += 2;
      } else {
        // Blanks and line breaks separate words and are none themselves: a reference on two
        // lines is typed without its line break.
        if (c != ' ' && c != '\r' && c != '\n')
          Words.AddObject(Text.substr(i, 1), PosObject(p));
        ++p;
      }
    }
  } else {
    SplitWordsTrimMbcs(&Words, Text, BareWordChars());
  }
  static const TCharSet marks("!-");
  // Going backwards lets Delete remove a word without shifting those still to be visited.
  for (int i = Words.Count() - 1; i >= 0; --i) {
    const AnsiString& w = Words[i];
    const AnsiString left = TrimLeftChars(w, marks);
    // Marks cut from the front move the word's start: "-well-" at 10 becomes "well" at 11.
    const int front = static_cast<int>(w.size() - left.size());
    const AnsiString bare = TrimRightChars(left, marks);
    if (bare.empty()) {
      Words.Delete(i);
      continue;
    }
    const int pos = PosOf(Words, i) + front;
    Words.SetStrings(i, bare);
    Words.SetObjects(i, PosObject(pos));
  }
}

// Splits both texts, lets AlignRange mark the words, then derives counters and Score from the
// marks. On false, the earlier marks and Score are left as they were.
bool TDictater::CompareTexts(const AnsiString& RefText, const AnsiString& InputText)
{
  if (Trim(RefText).empty() || Trim(InputText).empty())
    return false;
  // One decision serves both texts, since words split by different rules could not be aligned.
  const bool japanese = DoubleByteShare(RefText) > 70 || DoubleByteShare(InputText) > 70;
  Tokenise(RefText, japanese, RefWords);
  Tokenise(InputText, japanese, InputWords);
  RefCount = RefWords.Count();
  InputCount = InputWords.Count();
  if (InputCount > 0 && RefCount == 0) {
    MyMessageDlg(AnsiString("このテキストでは、ディクテーションや和文英訳ができません") +
                     "\r\n\r\n" + "利用できるテキストは、英数半角文字だけです" + "\r\n\r\n" +
                     "　比較対象テキスト > " + RefText.substr(0, 100) + "\r\n\r\n" +
                     "　入力テキスト　　 > " + InputText.substr(0, 100) + "\r\n\r\n",
                 mtInformation, TMsgDlgButtons() << mbOK);
    return false;
  }
  RefMarks.assign(RefCount, dmMissed);
  InputMarks.assign(InputCount, dmMissed);
  AlignRange(TWordRange{0, RefCount, 0, InputCount});

  // The marks index these arrays, so their order must follow the values dmMissed to dmSimilar.
  int* refCounters[] = {&RefMissed, &RefExact, &RefCaseOnly, &RefSimilar};
  int* inputCounters[] = {&InputMissed, &InputExact, &InputCaseOnly, &InputSimilar};
  for (int* c : refCounters)
    *c = 0;
  for (int* c : inputCounters)
    *c = 0;
  for (int m : RefMarks)
    ++*refCounters[m];
  for (int m : InputMarks)
    ++*inputCounters[m];

  // An exact word weighs two and a similar one one, and the weaker side decides. With 3 exact and
  // 1 similar, 4 reference words give 700 / 8 = 87 and 5 input words 700 / 10 = 70, so Score is
  // 70.
  if (RefExact == RefCount && InputExact == InputCount)
    Score = 100;
  else if (RefCount == 0 || InputCount == 0)
    Score = 0;
  else
    Score = std::min((2 * RefExact + RefSimilar) * 100 / (2 * RefCount),
                     (2 * InputExact + InputSimilar) * 100 / (2 * InputCount));
  return true;
}

void TDictater::Compare(TNewULEdit* RefEdit, TNewEditEx* InputEdit)
{
  const AnsiString refText = RefEdit->Text();
  const AnsiString inputText = InputEdit->Text();
  if (Trim(refText).empty() || Trim(inputText).empty())
    return;
  RefEdit->Lines()->BeginUpdate();
  InputEdit->Lines()->BeginUpdate();
  // The destructor pairs each BeginUpdate with its EndUpdate on every way out, including the early
  // return below.
  struct EndUpdates {
    TRichEdit* a;
    TRichEdit* b;
    ~EndUpdates()
    {
      a->Lines()->EndUpdate();
      b->Lines()->EndUpdate();
    }
  } ends{RefEdit, InputEdit};
  if (!CompareTexts(refText, inputText))
    return;
  auto colour = [](TRichEdit* edit, const TStringList& words, const std::vector<int>& marks) {
    // Indexed by mark: missed red, case-only green, similar blue. The black entry keeps the
    // indices aligned, as exact words are skipped.
    static const TColor colours[] = {clRed, clBlack, clGreen, clBlue};
    // A word that matches now shows in the editor's own colour, whatever an earlier check or
    // typing over a coloured word left on it.
    edit->SetSelStart(0);
    edit->SetSelLength(static_cast<int>(edit->Text().size()));
    edit->SelAttributes()->SetColor(edit->Font()->Color());
    for (int i = 0; i < words.Count(); ++i) {
      if (marks[i] == dmExact)
        continue;
      edit->SetSelStart(PosOf(words, i));
      edit->SetSelLength(static_cast<int>(words[i].size()));
      edit->SelAttributes()->SetColor(colours[marks[i]]);
    }
    edit->SetSelLength(0);
    edit->SelAttributes()->SetStyle(TFontStyles());
  };
  colour(RefEdit, RefWords, RefMarks);
  colour(InputEdit, InputWords, InputMarks);
}

bool TDictater::Similarity(const AnsiString& A, const AnsiString& B, int& Percent)
{
  // Percent is both input and output, so the threshold is saved before the result overwrites it.
  const int threshold = std::clamp(Percent, 0, 100);
  const int longer = static_cast<int>(std::max(A.size(), B.size()));
  const int m = CommonBytes(A, 0, static_cast<int>(A.size()), B, 0, static_cast<int>(B.size()));
  // Dividing by the longer text makes extra letters cost: "color" and "colour" share 5 of 6 bytes,
  // giving 83.
  Percent = longer == 0 ? 0 : std::min(100, m * 100 / longer);
  return Percent >= threshold;
}

bool TDictater::IsSimilar(const AnsiString& A, const AnsiString& B, unsigned char Threshold)
{
  int percent = Threshold;
  return Similarity(A, B, percent);
}

// Cheap trimming runs first; the costly search then splits what is left around a run, and both
// sides are aligned alike. It ends because each run takes at least one word from either side.
void TDictater::AlignRange(TWordRange Range)
{
  while (TrimCommonEnds(Range)) {}
  TWordRange left, right;
  if (FindCommonRun(Range, left, right)) {
    AlignRange(left);
    AlignRange(right);
  }
}

// Compares the first h and last t words as joined text. With 8 words a side and only the last
// differing, successive calls narrow the range to 4 and then 2 words.
bool TDictater::TrimCommonEnds(TWordRange& Range)
{
  const int m = std::min(Range.RefLength, Range.InputLength);
  const int h = m / 2;
  if (h < 2)
    return false;
  // h + t equals the shorter length, so head and tail cannot overlap: 5 words give 2 and 3.
  const int t = m - h;
  const bool heads = Concat(RefWords, Range.RefStart, h) == Concat(InputWords, Range.InputStart, h);
  const int refTail = Range.RefStart + Range.RefLength - t;
  const int inputTail = Range.InputStart + Range.InputLength - t;
  const bool tails = Concat(RefWords, refTail, t) == Concat(InputWords, inputTail, t);
  if (heads) {
    for (int j = 0; j < h; ++j) {
      RefMarks[Range.RefStart + j] = dmExact;
      InputMarks[Range.InputStart + j] = dmExact;
    }
    Range.RefStart += h;
    Range.InputStart += h;
    Range.RefLength -= h;
    Range.InputLength -= h;
  }
  if (tails) {
    for (int j = 0; j < t; ++j) {
      RefMarks[refTail + j] = dmExact;
      InputMarks[inputTail + j] = dmExact;
    }
    Range.RefLength -= t;
    Range.InputLength -= t;
  }
  // If both matched, the shorter side is used up; if neither did, another call would change
  // nothing. Only one match makes a repeat worthwhile.
  return heads != tails;
}

// Tests run from strictest to loosest. The verdict is written to both words even on a mismatch, so
// a later trial overwrites an earlier one.
int TDictater::MarkPair(int RefIndex, int InputIndex)
{
  const AnsiString& r = RefWords[RefIndex];
  const AnsiString& i = InputWords[InputIndex];
  int kind = dmMissed;
  if (r == i)
    kind = dmExact;
  else if (AnsiLowerCase(r) == AnsiLowerCase(i))
    kind = dmCaseOnly;
  else if (IsSimilar(r, i, 70))
    kind = dmSimilar;
  RefMarks[RefIndex] = kind;
  InputMarks[InputIndex] = kind;
  return kind;
}

// Tries run lengths from the longest down at every pair of starts. Case-only and similar words
// count as matches here.
bool TDictater::FindCommonRun(const TWordRange& Range, TWordRange& Left, TWordRange& Right)
{
  if (Range.RefLength <= 0 || Range.InputLength <= 0)
    return false;
  for (int n = std::min(Range.RefLength, Range.InputLength); n >= 1; --n)
    for (int k = Range.RefStart; k <= Range.RefStart + Range.RefLength - n; ++k)
      for (int l = Range.InputStart; l <= Range.InputStart + Range.InputLength - n; ++l) {
        bool all = true;
        for (int j = 0; j < n && all; ++j)
          all = MarkPair(k + j, l + j) != dmMissed;
        if (!all)
          continue;
        // For reference words 10-14 and input words 20-25, a run of 2 at 11 and 23 leaves 10 with
        // 20-22 on the left and 13-14 with 25 on the right.
        Left =
            TWordRange{Range.RefStart, k - Range.RefStart, Range.InputStart, l - Range.InputStart};
        Right = TWordRange{k + n, Range.RefStart + Range.RefLength - k - n, l + n,
                           Range.InputStart + Range.InputLength - l - n};
        return true;
      }
  return false;
}
