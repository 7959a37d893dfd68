/*
 * Builds a panel of letter keys and fits them to its width. BuildKeys creates the buttons in
 * reading order and LayKeys places them by that order alone, both at building and at every resize.
 * Clicks pass through OnKey with the button as sender, while SetLowerCase rewrites the captions on
 * the existing buttons.
 */
#include "foundation/controls/VirtualKeyBoard.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Factory.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kKeyWidth = 31;
constexpr int kKeyHeight = 30;
constexpr int kMargin = 15;

}  // namespace

TVirtualKeyBoard::TVirtualKeyBoard(TComponent* AOwner) : TCustomPanel(AOwner)
{}

std::vector<TSpeedButton*> TVirtualKeyBoard::Keys() const
{
  std::vector<TSpeedButton*> keys;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(Controls(i)))
      keys.push_back(b);
  return keys;
}

void TVirtualKeyBoard::BuildKeys()
{
  // Keys returns its own vector, so deleting buttons does not disturb the loop.
  for (TSpeedButton* b : Keys())
    delete b;
  // With a key width of 31 the gap is 10 and the step 41: the panel is 466 by 180 with digits, 425
  // by 140 without.
  const int gap = std::max(2, kKeyWidth / 3);
  const int step = kKeyWidth + gap;
  if (WithDigits)
    SetBounds(Left(), Top(), step * 11 + kMargin, kKeyHeight * 4 + gap * 3 + 30);
  else
    SetBounds(Left(), Top(), step * 10 + kMargin, kKeyHeight * 3 + gap * 2 + 30);

  auto addKey = [this](char c) {
    auto* b = NewControl<TSpeedButton>(this, this, "", 0, 0, kKeyWidth, kKeyHeight);
    b->SetCaption(AnsiString(1, c));
    b->Font()->SetSize(20);
    b->Font()->SetName("Comic Sans MS");
    b->Font()->SetCharset(DEFAULT_CHARSET);
    b->Font()->SetStyle(TFontStyles() << fsBold);
    // OnKey is read at the click, so a handler set or changed after building still takes effect.
    b->OnClick = [this](TObject* sender) {
      if (OnKey)
        OnKey(sender);
    };
    return b;
  };
  // LayKeys counts on this order and these row lengths: 11 when digits are wanted, then 10, 9 and
  // 7, and the case key last.
  for (const char* row : {WithDigits ? "1234567890-" : "", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"})
    for (int i = 0; row[i]; ++i)
      addKey(row[i]);
  TSpeedButton* caseKey = addKey('#');
  caseKey->SetHint("大文字小文字切り替え");
  caseKey->SetShowHint(true);
  LayKeys();
}

void TVirtualKeyBoard::SetVisible(bool v)
{
  // An aligned control takes its place among the others by where it stood: from beyond the lower
  // edge it comes back under all of them.
  if (v && !Visible() && Align() == alBottom && Parent())
    SetTop(Parent()->ClientHeight() + Height());
  TCustomPanel::SetVisible(v);
}

void TVirtualKeyBoard::Resized()
{
  TCustomPanel::Resized();
  LayKeys();
}

void TVirtualKeyBoard::LayKeys()
{
  const std::vector<TSpeedButton*> keys = Keys();
  // The panel can be resized before BuildKeys has made any keys.
  if (keys.empty())
    return;
  // At its own width (or wider) the keys are as designed; narrower, they shrink until every key,
  // the case key after the last row included, is inside.
  const int designStep = kKeyWidth + std::max(2, kKeyWidth / 3);
  const int designWidth = designStep * (WithDigits ? 11 : 10) + kMargin;
  int width = kKeyWidth;
  // The right edge of the longer of the digit row and the case key's row, plus 4 pixels, for keys
  // of width w.
  auto need = [this](int w) {
    const int gap = std::max(2, w / 3);
    return std::max(WithDigits ? kMargin + 10 * (w + gap) : 0,
                    (WithDigits ? 25 : kMargin) + 2 * gap + 10 * (w + gap)) +
           w + 4;
  };
  // Without digits and 300 pixels wide, width 20 needs 311 and width 19 exactly 300, so 19 is
  // taken. Shrinking stops at 12 even if the keys need more.
  while (ClientWidth() < designWidth && width > 12 && need(width) > ClientWidth())
    --width;
  const int gap = std::max(2, width / 3);
  const int step = width + gap;
  int left = kMargin, top = kMargin;
  std::size_t k = 0;
  auto place = [&](int count, int rowLeft, int rowTop) {
    for (int i = 0; i < count && k < keys.size(); ++i, ++k) {
      keys[k]->SetBounds(rowLeft + i * step, rowTop, width, kKeyHeight);
      // The letter in proportion to the key.
      keys[k]->Font()->SetSize(std::max(8, 20 * (width - 1) / (kKeyWidth - 1)));
    }
  };
  if (WithDigits) {
    place(11, kMargin, kMargin);
    left = 25;
    top = 55;
  }
  const int rowStep = kKeyHeight + gap;
  place(10, left, top);
  place(9, left + gap, top + rowStep);
  place(7, left + 2 * gap, top + 2 * rowStep);
  // Column 10 of the last row leaves three columns free after its seven letters.
  place(1, left + 2 * gap + step * 10, top + 2 * rowStep);
}

// BuildKeys makes capitals whatever LowerCase says, so call this after it to get small letters.
void TVirtualKeyBoard::SetLowerCase(bool flag)
{
  LowerCase = flag;
  for (TSpeedButton* b : Keys()) {
    b->Font()->SetName(ChildFont ? "Comic Sans MS" : "Arial");
    b->Font()->SetCharset(DEFAULT_CHARSET);
    AnsiString caption = b->Caption();
    // The case key is known by its caption, which must stay "#".
    if (caption != "#")
      for (char& c : caption)
        c = flag ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                 : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    b->SetCaption(caption);
    b->Font()->SetSize(flag ? 18 : 20);
    b->SetLayout(flag ? blGlyphBottom : blGlyphLeft);
    b->SetMargin(flag ? 0 : -1);
  }
}
