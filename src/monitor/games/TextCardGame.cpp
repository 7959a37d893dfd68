// TTextCardGame: the choice card of the monitor's question exercises.
#include "monitor/games/TextCardGame.h"

#include "foundation/pictures/ImageField.h"
#include "foundation/pictures/ImageWithBackG.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/StringsCanvas.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Marks the gap in the sub text that FilledSubText replaces with the answer.
const char* const kBlank = "_____";
const char* const kCRLF = "\r\n";

// Layout is entered again by the font-size action it runs while it shrinks the card.
bool LayoutBusy = false;

const TCharSet& BreakChars()
{
  static const TCharSet chars("\t -.");
  return chars;
}

// Wraps text to width in the font, with indent blanks at each line's start.
AnsiString Wrap(TCanvas* canvas, const AnsiString& text, int indent, int width,
                TFontStyles style = TFontStyles())
{
  // Callers subtract margins from the host's width, which can fall to zero or below in a small
  // window, so the width is held at 1 or more.
  AnsiString out;
  WrapTextToWidthStyled(canvas, style, text, kCRLF, out, indent, std::max(width, 1), BreakChars());
  return out;
}

// Gives the measuring canvas the label's font, so that wrapping and heights worked out there match
// what the label will show. It must run again whenever another label or size is measured.
void SetFontFrom(TCanvas* canvas, const TFont* font, int size)
{
  canvas->Font()->Assign(*font);
  canvas->Font()->SetSize(size);
}

}  // namespace

TTextCardGame::TTextCardGame(TComponent* AOwner)
  : Choices(std::make_unique<TStringList>()),
    Comments(std::make_unique<TStringList>()),
    owner_(AOwner),
    backPicture_(std::make_unique<TPicture>()),
    measure_(std::make_unique<TBitmap>())
{
  // This bitmap is never shown; its canvas only serves to measure text, so a tiny size is enough.
  measure_->SetSize(8, 8);
  Background = new TImageWithBackG(AOwner);
  QuestionLabel = new TLabel(AOwner);
  QuestionLabel->Font()->SetName("ＭＳ Ｐ明朝");
  QuestionLabel->SetTransparent(true);
  QuestionLabel->SetShowAccelChar(false);
  ExplanationLabel = new TLabel(AOwner);
  ExplanationLabel->SetShowAccelChar(false);
  ExplanationLabel->SetTransparent(true);
  SubLabel = new TLabel(AOwner);
  SubLabel->SetShowAccelChar(false);
  SubLabel->SetTransparent(true);
  // One handler for everything that is not a choice: such a sender matches no choice label, so
  // ChoiceMouseMove sets them all to plain.
  auto forward = [this](TObject* s, TShiftState, int, int) { ChoiceMouseMove(s); };
  QuestionLabel->OnMouseMove = forward;
  SubLabel->OnMouseMove = forward;
  // The paper behind the card takes the mouse where no label is: leaving a choice for it makes
  // the choice plain again.
  Background->OnMouseMove = forward;
  QuestionImage = new TImageField(AOwner);
  QuestionImage->SetName("imQuestion1");
  QuestionImage->SetVisible(false);
}

// The labels, boxes and pictures belong to the form and the host, which free them.
TTextCardGame::~TTextCardGame() = default;

// Moves the card's fixed controls into the scroll box; the choice labels and boxes are created
// there by SetQuestion. A null host is stored too, and SetQuestion, LayoutCards and Resized then
// return without doing anything.
void TTextCardGame::SetHost(TScrollBox* host)
{
  Host = host;
  if (!host)
    return;
  for (TControl* c : {static_cast<TControl*>(QuestionLabel), static_cast<TControl*>(SubLabel),
                      static_cast<TControl*>(ExplanationLabel),
                      static_cast<TControl*>(QuestionImage), static_cast<TControl*>(Background)})
    c->SetParent(host);
  host->OnMouseMove = [this](TObject* s, TShiftState, int, int) { ChoiceMouseMove(s); };
  Background->SetAlign(alClient);
  // The background fills the whole client area, so it has to lie behind the labels and pictures or
  // it would cover them.
  Background->SendToBack();
}

// Null empties the stored picture, and the background is then given that empty one.
void TTextCardGame::SetBackPicture(const TPicture* picture)
{
  if (picture)
    backPicture_->Assign(*picture);
  else
    backPicture_->SetGraphic(nullptr);
  Background->SetPicture(backPicture_.get());
}

// Leaves at most n labels and n boxes. They are removed from the end, so the remaining ones keep
// their index and their tag stays right.
void TTextCardGame::TrimCards(int n)
{
  n = std::max(n, 0);
  while (static_cast<int>(ChoiceLabels.size()) > n) {
    ChoiceLabels.back()->Free();
    ChoiceLabels.pop_back();
  }
  while (static_cast<int>(CheckBoxes.size()) > n) {
    CheckBoxes.back()->Free();
    CheckBoxes.pop_back();
  }
  // Emptied completely whatever n is, because SetQuestion appends an entry for each choice again.
  ChoiceObjects.clear();
}

// Stores the question, puts the choices in their order on the card and lays it out. The indexes in
// correct refer to the caller's list, while CorrectSet, FirstCorrect, Choices and Comments use
// positions on the card. Labels and boxes of the last question are reused, and only the lacking
// ones are created. State is not changed here.
void TTextCardGame::SetQuestion(const AnsiString& question, const AnsiString& subText, int kind,
                                char firstKey, const TStringList* comments,
                                const TStringList& choices, const std::set<int>& correct,
                                int fieldIndex, const AnsiString& fieldFile,
                                const AnsiString& pictureFile)
{
  if (!Host)
    return;
  // The number of right answers replaces %S in the question, in either case: with two right
  // answers, "Choose %S" becomes "Choose 2".
  const int n = static_cast<int>(correct.size());
  QuestionText =
      StringReplace(DecodeLineBreaks(question), "%S", IntToStr(n), rfReplaceAll | rfIgnoreCase);
  SubText = subText;
  PictureFile = pictureFile;
  FieldFile = fieldFile;
  FieldIndex = fieldIndex;
  FirstKey = firstKey;
  Kind = static_cast<std::uint8_t>(kind);
  const int count = choices.Count();
  TrimCards(count);
  Choices->Clear();
  Comments->Clear();
  CorrectSet.clear();
  FirstCorrect = -1;
  // Position i on the card shows source choice s. With the order 2, 0, 1 and source choice 0
  // correct, CorrectSet becomes {1} and FirstCorrect 1.
  std::unique_ptr<TList> order(MakeRange(0, count - 1, Shuffle));
  for (int i = 0; i < count; ++i) {
    const int s = ListInt(order->Items(i));
    if (correct.count(s)) {
      CorrectSet.insert(i);
      if (FirstCorrect < 0)
        FirstCorrect = i;
    }
    Choices->Add(choices.Strings(s));
    // A comment travels with its choice. A missing one is stored as an empty string, so that
    // comment i still belongs to choice i.
    Comments->Add(comments && s < comments->Count() ? comments->Strings(s) : AnsiString());
    // The object slot is read as a plain number, not as an object to use or free.
    ChoiceObjects.push_back(static_cast<int>(reinterpret_cast<intptr_t>(choices.Objects(s))));
    if (i < static_cast<int>(ChoiceLabels.size())) {
      // The label may still be red from the last question, where SetState marked the right
      // answers.
      ChoiceLabels[static_cast<std::size_t>(i)]->Font()->SetColor(clWindowText);
    } else {
      auto* label = new TLabel(Host);
      label->SetParent(Host);
      label->SetVisible(false);
      label->OnClick = [this](TObject* s) { ChoiceClick(s); };
      label->OnMouseMove = [this](TObject* s, TShiftState, int, int) { ChoiceMouseMove(s); };
      label->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ChoiceMouseUp(s, b, sh, x, y);
      };
      label->SetParentFont(false);
      label->SetParentColor(false);
      // ChoiceClick finds the box through this tag, so it must equal the label's position in
      // ChoiceLabels. The box tag below does the same for CheckBoxClick.
      label->SetTag(i);
      label->SetCursor(crHandPoint);
      label->SetTransparent(true);
      label->SetShowAccelChar(false);
      ChoiceLabels.push_back(label);
    }
    if (i < static_cast<int>(CheckBoxes.size())) {
      TCheckBox* box = CheckBoxes[static_cast<std::size_t>(i)];
      // Unchecked quietly: a click event here would judge the old question.
      const TNotifyEvent click = box->OnClick;
      box->OnClick = nullptr;
      box->SetChecked(false);
      box->OnClick = click;
    } else {
      auto* box = new TCheckBox(Host);
      box->SetParent(Host);
      box->SetVisible(false);
      box->SetCaption("");
      // The box has no caption of its own, so it is made square; the label beside it carries the
      // text.
      box->SetWidth(box->Height());
      box->OnClick = [this](TObject* s) { CheckBoxClick(s); };
      box->SetParentFont(false);
      box->SetParentColor(false);
      box->SetTag(i);
      box->SetCursor(crHandPoint);
      box->SetColor(0xDFDFDF);
      CheckBoxes.push_back(box);
    }
  }
  // Comment lines beyond the choices explain the whole question.
  if (comments)
    for (int k = count; k < comments->Count(); ++k)
      Comments->Add(comments->Strings(k));
  LayoutCards();
}

// Gives the mark shown before choice i. 'z' means no mark. From '1', the marks run to 9; a tenth
// choice is marked 0 if it is the last, otherwise the marks go on with A, because ':' plus 7 is
// 'A'. So ten choices end in 0, while twelve end in A, B, C. Other first keys simply count up:
// from 'a', choice 2 is c.
AnsiString TTextCardGame::ChoicePrefix(int i) const
{
  const char c = FirstKey;
  const int last = static_cast<int>(ChoiceLabels.size()) - 1;
  if (c == 'z')
    return AnsiString();
  if (c >= '1' && c <= '9') {
    const int v = c + i;
    if (v <= '9')
      return AnsiString(1, static_cast<char>(v));
    if (v == '9' + 1 && i == last)
      return "0";
    return AnsiString(1, static_cast<char>(v + 7));
  }
  return AnsiString(1, static_cast<char>(c + i));
}

// Turns a typed key into a position on the card, or -1 if the key stands for no choice. With a
// digit as first key, the two tables run in parallel: values[k] belongs to keys[k], so they must
// be changed together.
int TTextCardGame::ChoiceIndexOfKey(char key) const
{
  const int count = static_cast<int>(ChoiceLabels.size());
  if (count == 0)
    return -1;
  const char c = FirstKey;
  int result = -1;
  if (c >= '1' && c <= '9') {
    static const char keys[] = "mjkluioMJKLUIO1234567890abcdefghABCDEFGH";
    static const int values[] = {9,  0,  1,  2,  3, 4,  5,  9,  0,  1,  2,  3,  4,  5,
                                 0,  1,  2,  3,  4, 5,  6,  7,  8,  9,  9,  10, 11, 12,
                                 13, 14, 15, 16, 9, 10, 11, 12, 13, 14, 15, 16};
    // strchr also finds the closing zero of the string, so a zero key is kept out; otherwise it
    // would read past the end of values.
    const char* at = key ? std::strchr(keys, key) : nullptr;
    if (!at)
      return -1;
    // The table counts from '1', so a later first key is subtracted: with '3' as first key, key
    // '5' gives 4 - 2 = 2, the choice marked 5.
    result = values[at - keys] - (c - '1');
  } else if (c == '0') {
    static const char keys[] = "mjkluioMJKLUIO0123456789abcdefghABCDEFGH";
    static const int values[] = {0,  1,  2,  3,  4,  5,  6,  0,  1,  2,  3,  4,  5,  6,
                                 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 17, 10, 11, 12, 13, 14, 15, 16, 17};
    const char* at = key ? std::strchr(keys, key) : nullptr;
    if (!at)
      return -1;
    result = values[at - keys];
  } else if (c == 'z') {
    // No marks are shown for 'z', but letters still choose, counted from a: key 'B' gives 1.
    result = LowerCase(AnsiString(1, key))[0] - 'a';
  } else {
    result = LowerCase(AnsiString(1, key))[0] - LowerCase(AnsiString(1, c))[0];
  }
  // Keys beyond the last choice, or before the first key, end up here and give -1.
  return result >= 0 && result < count ? result : -1;
}

// Puts the first right answer into the gap: "She _____ home" with "went" becomes "She went home".
// FirstCorrect is a position on the card and so fits the reordered Choices. Without FillBlank or a
// right answer, the sub text is returned as it is.
AnsiString TTextCardGame::FilledSubText() const
{
  if (!FillBlank || FirstCorrect < 0 || FirstCorrect >= Choices->Count())
    return SubText;
  return StringReplace(SubText, kBlank, Choices->Strings(FirstCorrect),
                       rfReplaceAll | rfIgnoreCase);
}

// The font's height can be negative, so its absolute value is used, with 16 as the upper limit.
int TTextCardGame::Gap() const
{
  return std::min(16, std::abs(QuestionLabel->Font()->Height()));
}

// Estimates the card's height at a font size without touching a label, so LayoutCards can try
// sizes before placing anything. The choices are always added up as a column. Comments count for
// at most three gaps, not their real height.
int TTextCardGame::MeasureLayoutHeight(int size, int pictureWidth)
{
  TCanvas* c = measure_->Canvas();
  // Matches the text width in LayoutCards, which is the host's width less the left margin of 10
  // and a further 40.
  const int width = Host->Width() - 50;
  int total = 10;
  SetFontFrom(c, QuestionLabel->Font(), std::min(24, size));
  const int gap = std::min(16, std::abs(c->Font()->Height()));
  total += TextLinesHeight(c, 0, Wrap(c, DecodeLineBreaks(QuestionText), 0, width)) + gap;
  SetFontFrom(c, SubLabel->Font(), size);
  if (!SubText.empty())
    total += TextLinesHeight(c, 0, Wrap(c, DecodeLineBreaks(FilledSubText()), 0, width)) + gap;
  for (int i = 0; i < Choices->Count(); ++i) {
    const AnsiString line = "(" + IntToStr(i + 1) + ")  " + FirstLineOfField(Choices->Strings(i));
    total +=
        TextLinesHeight(c, 0, Wrap(c, line, 3, Host->ClientWidth() - pictureWidth - 60)) + gap / 2;
  }
  total += std::min(Comments->Count(), 3) * gap;
  return total;
}

// Places everything from top to bottom, with top and left as the running position. Heights come
// from the measuring canvas. It can run again in any state, since what is visible is derived from
// State and the Show flags.
void TTextCardGame::LayoutCards()
{
  if (LayoutBusy)
    return;
  Background->Invalidate();
  if (!Host || Choices->Count() == 0)
    return;
  // The flag is one for the whole program, not per card, so while one card is being laid out a
  // call for another returns at once too.
  TReentryGuard guard(LayoutBusy);
  try {
    // The positions below are counted from the top of the box, so it is scrolled back there before
    // anything is placed.
    Host->VertScrollBar()->SetPosition(0);
    auto sizeAt = [this](int index) { return FontSizeAt ? FontSizeAt(index) : 0; };
    const int current = FontSizeIndex ? FontSizeIndex() : -1;
    // Starts from the entry after the current one, but not below 24: an entry of 30 gives 30, one
    // of 18 gives 24. Without the callbacks the size is 24.
    int size = std::max(24, current >= 0 ? sizeAt(current + 1) : 0);

    // The picture area: the question's picture, or the playing video.
    const bool video = MediaIsVideo && MediaIsVideo();
    pictureShown_ = video;
    if (!PictureFile.empty()) {
      const AnsiString file = ExpandPicturePath ? ExpandPicturePath(PictureFile) : PictureFile;
      // A picture that fails to open reserves no space, unless a video needs the area anyway.
      if (!file.empty() && QuestionImage->OpenImage(file))
        pictureShown_ = true;
    }
    const int pictureWidth = pictureShown_ ? Host->ClientWidth() / 3 : 0;

    // Smaller main text until the card fits, down to the list's third entry.
    while (FontSmaller && FontSizeIndex && FontSizeIndex() > 2) {
      const int h = MeasureLayoutHeight(size, pictureWidth);
      if (Host->Height() > h)
        break;
      FontSmaller();
      size = sizeAt(FontSizeIndex());
    }

    TCanvas* c = measure_->Canvas();
    int top = 10;
    int left = 10;
    AnsiString explanation;
    const int parentWidth = Host->Width();

    QuestionLabel->Font()->SetSize(std::min(24, size));
    SetFontFrom(c, QuestionLabel->Font(), std::min(24, size));
    AnsiString text = Trim(Wrap(c, DecodeLineBreaks(QuestionText), 0, parentWidth - left - 40));
    QuestionLabel->SetCaption(text);
    // Width and height are read after the caption is set, so the label keeps the size it has with
    // the new text and only moves.
    QuestionLabel->SetBounds(left, top, QuestionLabel->Width(), QuestionLabel->Height());
    QuestionLabel->SetVisible(true);
    const int gap = Gap();
    top += TextLinesHeight(c, 0, text) + gap;

    SubLabel->Font()->SetSize(size);
    SetFontFrom(c, SubLabel->Font(), size);
    text = Trim(Wrap(c, DecodeLineBreaks(FilledSubText()), 0, parentWidth - left - 40));
    SubLabel->SetCaption(text);
    SubLabel->SetBounds(left, top, SubLabel->Width(), SubLabel->Height());
    // The space is taken even while the sub text is hidden, so SetState can show it after the
    // answer without laying out the card again.
    top += TextLinesHeight(c, 0, text) + gap;
    const bool answered = State >= 2 && State <= 4;
    // With ShowSubText the text is visible from the start; otherwise it appears in red only once
    // the question is answered.
    if (ShowSubText) {
      SubLabel->SetVisible(true);
      SubLabel->Font()->SetColor(Kind == 33 || Kind == 34 ? clRed : QuestionLabel->Font()->Color());
    } else if (answered) {
      SubLabel->SetVisible(true);
      SubLabel->Font()->SetColor(clRed);
    } else {
      SubLabel->SetVisible(false);
      SubLabel->Font()->SetColor(Host->Color());
    }

    QuestionImage->SetVisible(pictureShown_);
    if (pictureShown_) {
      QuestionImage->SetBounds(0, top, pictureWidth, Host->ClientHeight() / 2);
      // The choices move to the right of the picture: with a client width of 900 the picture takes
      // 300 and left becomes 320.
      left += QuestionImage->Width() + 10;
      if (!video && !FieldFile.empty()) {
        const AnsiString picture = ExpandPicturePath ? ExpandPicturePath(PictureFile) : PictureFile;
        const AnsiString fields = ExpandPicturePath ? ExpandPicturePath(FieldFile) : FieldFile;
        QuestionImage->ShowField(picture, fields, FieldIndex);
      }
    }

    // Labels and boxes are indexed together, so both lists must hold at least this many entries.
    const int shown = std::min(Choices->Count(), static_cast<int>(ChoiceLabels.size()));
    int lastHeight = 0;
    SetFontFrom(c, SubLabel->Font(), size);
    // Height of a single line, used to centre each box on the first line of its choice, however
    // many lines follow.
    const int boxTop = c->TextHeight("I");
    for (int i = 0; i < shown; ++i) {
      TLabel* label = ChoiceLabels[static_cast<std::size_t>(i)];
      TCheckBox* box = CheckBoxes[static_cast<std::size_t>(i)];
      label->SetVisible(true);
      label->Font()->SetSize(size);
      SetFontFrom(c, label->Font(), size);
      const AnsiString prefix = ChoicePrefix(i);
      const AnsiString first = FirstLineOfField(Choices->Strings(i));
      // ChoiceMouseMove makes the choice under the mouse bold. Wrapping and measuring in bold
      // keeps the wider letters within the width allowed for the text.
      TFontStyles bold;
      bold << fsBold;
      AnsiString caption;
      if (prefix.empty()) {
        caption = first;
        label->SetAlignment(taLeftJustify);
      } else if (Horizontal) {
        // Side by side, the mark stands on a line of its own above the choice, and the text is not
        // wrapped.
        caption = "(" + prefix + ")" + kCRLF + first;
        label->SetAlignment(taCenter);
      } else {
        caption = Wrap(c, "(" + prefix + ")  " + first, 3, parentWidth - left - 60, bold);
        label->SetAlignment(taLeftJustify);
      }
      caption = Trim(caption);
      label->SetCaption(caption);
      const int height = TextLinesHeightStyled(c, bold, 0, caption);
      const AnsiString comment =
          Trim(DecodeLineBreaks(i < Comments->Count() ? Comments->Strings(i) : AnsiString()));
      // Right answers have their comments listed, or every choice does with CommentAll; empty
      // comments are skipped.
      if (ShowComments && (CorrectSet.count(i) || CommentAll) && !comment.empty())
        explanation += kCRLF + AnsiString("(") + prefix + ") " + comment;
      // The hint is prepared now, but SetState switches hints off in state 1 and on once the
      // answer is judged.
      label->SetHint(comment.empty() ? AnsiString()
                                     : Trim(Wrap(c, "(" + prefix + ")  " + comment, 3,
                                                 parentWidth - left - 40)));
      label->SetBounds(left + 20, top, label->Width(), label->Height());
      box->SetBounds(left, top + (boxTop - box->Height()) / 2, box->Width(), box->Height());
      box->SetVisible(true);
      if (Horizontal) {
        int widest = 0;
        std::size_t from = 0;
        // Looks for the widest line, because the next choice starts to its right. The caption
        // "(1)", line break, "yes" is measured as two pieces, and adding 2 steps over the line
        // break.
        while (from <= caption.size()) {
          const std::size_t end = caption.find(kCRLF, from);
          const std::size_t stop = end == AnsiString::npos ? caption.size() : end;
          widest = std::max(widest, c->TextWidth(caption.substr(from, stop - from)));
          if (end == AnsiString::npos)
            break;
          from = end + 2;
        }
        // 20 is the column for the box that stands left of the label, 10 the space before the next
        // choice.
        left += widest + 20 + 10;
        lastHeight = std::max(height, 0);
      } else {
        top += height + gap / 2;
      }
    }
    if (Horizontal)
      top += lastHeight + gap / 2;
    for (std::size_t i = static_cast<std::size_t>(shown); i < ChoiceLabels.size(); ++i) {
      ChoiceLabels[i]->SetVisible(false);
      CheckBoxes[i]->SetVisible(false);
    }

    explanation += AnsiString(kCRLF) + kCRLF;
    // Entries beyond the choices are those SetQuestion added for the whole question; they follow
    // the choices' comments after a blank line.
    for (int k = Choices->Count(); k < Comments->Count(); ++k)
      explanation += Comments->Strings(k);
    left = 10;
    ExplanationLabel->SetVisible(ShowExplanation && answered);
    ExplanationLabel->Font()->SetSize(size);
    SetFontFrom(c, ExplanationLabel->Font(), size);
    ExplanationLabel->SetCaption(
        Trim(Wrap(c, DecodeLineBreaks(explanation), 0, parentWidth - left - 40)) + kCRLF + kCRLF);
    // The explanation starts below the choices or the picture, whichever reaches lower.
    const int imageBottom = pictureShown_ ? QuestionImage->Top() + QuestionImage->Height() : 0;
    ExplanationLabel->SetBounds(left, std::max(top, imageBottom) + gap, ExplanationLabel->Width(),
                                ExplanationLabel->Height());
    ExplanationLabel->BringToFront();
    if (ImgTouch)
      ImgTouch->BringToFront();
  } catch (...) {
    // The card stays as far as it was laid out.
  }
}

// A hidden host is not laid out.
void TTextCardGame::Resized()
{
  if (Host && Host->Visible())
    LayoutCards();
}

void TTextCardGame::Clear()
{
  TrimCards(0);
  QuestionLabel->SetCaption("");
  SubLabel->SetCaption("");
  ExplanationLabel->SetCaption("");
  QuestionText.clear();
  SubText.clear();
  PictureFile.clear();
  Comments->Clear();
  Choices->Clear();
  QuestionImage->SetVisible(false);
  if (ImgMaru)
    ImgMaru->SetVisible(false);
  if (ImgBatsu)
    ImgBatsu->SetVisible(false);
}

// Only checks the box belonging to the label. The box's own click event then leads through
// CheckBoxClick to SelectChoice, so mouse clicks on labels and boxes take the same path.
void TTextCardGame::ChoiceClick(TObject* Sender)
{
  if (State != 1)
    return;
  const auto* label = dynamic_cast<TLabel*>(Sender);
  if (!label)
    return;
  const int i = label->Tag();
  if (i >= 0 && i < static_cast<int>(CheckBoxes.size()))
    CheckBoxes[static_cast<std::size_t>(i)]->SetChecked(true);
}

// Unchecking a box judges nothing, so a choice can be taken back while the answer is still open.
void TTextCardGame::CheckBoxClick(TObject* Sender)
{
  const auto* box = dynamic_cast<TCheckBox*>(Sender);
  if (box && box->Checked())
    SelectChoice(box->Tag());
}

// Marks choice i and judges the answer once as many boxes are checked as there are right answers.
// With {1, 3} correct, checking 1 waits for a second box; checking 2 as well then gives state 4.
// After an answer, further choices are ignored.
void TTextCardGame::SelectChoice(int i)
{
  if (State >= 2 && State <= 4)
    return;
  if (i < 0 || i >= static_cast<int>(ChoiceLabels.size()))
    return;
  ChosenIndex = i;
  ChosenLabel = ChoiceLabels[static_cast<std::size_t>(i)];
  if (ImgTouch && Host) {
    ImgTouch->SetParent(Host);
    // Centres the touch picture 20 pixels left of the label, where LayoutCards puts the left edge
    // of the box.
    ImgTouch->SetBounds(ChosenLabel->Left() - ImgTouch->Width() / 2 - 20,
                        ChosenLabel->Top() + (ChosenLabel->Height() - ImgTouch->Height()) / 2,
                        ImgTouch->Width(), ImgTouch->Height());
    ImgTouch->SetVisible(true);
  }
  TCheckBox* box = CheckBoxes[static_cast<std::size_t>(i)];
  // Checking the box raises its click event, which enters this method again through CheckBoxClick.
  // That inner call finds the box checked, skips this step and may already judge the answer.
  if (!box->Checked())
    box->SetChecked(true);
  if (State >= 2 && State <= 4)
    return;  // checking the box judged the answer already
  int checked = 0;
  for (const TCheckBox* b : CheckBoxes)
    checked += b->Checked() ? 1 : 0;
  if (checked != static_cast<int>(CorrectSet.size()))
    return;
  bool wrong = false;
  // The answer is right only if each box agrees with CorrectSet, so a missing right choice counts
  // as wrong just like an extra one.
  for (std::size_t k = 0; k < CheckBoxes.size(); ++k)
    wrong = wrong || CheckBoxes[k]->Checked() != (CorrectSet.count(static_cast<int>(k)) > 0);
  SetState(wrong ? 4 : 2);
}

// State is stored before OnStateSet runs, so the callback already sees the new value. State 1
// hides the hints, 2 to 4 reveal the solution, and other values do nothing more.
void TTextCardGame::SetState(int s)
{
  State = static_cast<std::uint8_t>(s);
  if (OnStateSet)
    OnStateSet();
  if (s == 1) {
    for (TLabel* label : ChoiceLabels)
      label->SetShowHint(false);
    return;
  }
  if (s < 2 || s > 4)
    return;
  // A sub text that was visible all along keeps its colour.
  if (!ShowSubText) {
    SubLabel->SetVisible(true);
    SubLabel->Font()->SetColor(clRed);
  }
  for (TLabel* label : ChoiceLabels)
    label->SetShowHint(true);
  ExplanationLabel->SetVisible(ShowExplanation);
  // The mark goes beside the chosen answer, so it needs a visible touch picture and a chosen
  // label; state 3 shows no mark.
  if (ImgTouch && ImgTouch->Visible() && ChosenLabel && s != 3) {
    TImage* mark = s == 2 ? ImgMaru : ImgBatsu;
    if (mark && ImgTouch->Parent()) {
      mark->SetParent(ImgTouch->Parent());
      mark->SetBounds(ChosenLabel->Left(),
                      ImgTouch->Top() + (ImgTouch->Height() - mark->Height()) / 2, mark->Width(),
                      mark->Height());
      mark->BringToFront();
      mark->SetVisible(true);
    }
  }
  // The right answers turn red one after another.
  for (int i : CorrectSet) {
    if (i < static_cast<int>(ChoiceLabels.size())) {
      ChoiceLabels[static_cast<std::size_t>(i)]->Font()->SetColor(clRed);
      // Lets waiting messages through, so each label is repainted in red before the next one
      // changes.
      Application->ProcessMessages();
    }
  }
  // State 3 reveals the solution but does not call OnAnswer. The callback gets the first right
  // label, or null if there is none.
  if ((s == 2 || s == 4) && OnAnswer) {
    TLabel* first = FirstCorrect >= 0 && FirstCorrect < static_cast<int>(ChoiceLabels.size())
                        ? ChoiceLabels[static_cast<std::size_t>(FirstCorrect)]
                        : nullptr;
    OnAnswer(first);
  }
}

// Makes the label under the mouse bold and the others plain. The style is set only when it
// differs, since this runs on every mouse movement.
void TTextCardGame::ChoiceMouseMove(TObject* Sender)
{
  for (TLabel* label : ChoiceLabels) {
    TFontStyles style;
    if (label == Sender)
      style << fsBold;
    if (label->Font()->Style() != style)
      label->Font()->SetStyle(style);
  }
}

void TTextCardGame::ChoiceMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                  int Y)
{
  if (OnChoiceMouseUp)
    OnChoiceMouseUp(Sender, Button, Shift, X, Y);
}
