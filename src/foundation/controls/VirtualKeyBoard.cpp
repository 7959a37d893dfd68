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
  for (TSpeedButton* b : Keys())
    delete b;
  const int gap = std::max(2, kKeyWidth / 3);
  const int step = kKeyWidth + gap;
  if (WithDigits)
    SetBounds(Left(), Top(), step * 11 + kMargin, kKeyHeight * 4 + gap * 3 + 30);
  else
    SetBounds(Left(), Top(), step * 10 + kMargin, kKeyHeight * 3 + gap * 2 + 30);

  auto addKey = [this](char c, int left, int top) {
    auto* b = NewControl<TSpeedButton>(this, this, "", left, top, kKeyWidth, kKeyHeight);
    b->SetCaption(AnsiString(1, c));
    b->Font()->SetSize(20);
    b->Font()->SetName("Comic Sans MS");
    b->Font()->SetCharset(DEFAULT_CHARSET);
    b->Font()->SetStyle(TFontStyles() << fsBold);
    b->OnClick = [this](TObject* sender) {
      if (OnKey)
        OnKey(sender);
    };
    return b;
  };
  auto addRow = [&](const char* keys, int left, int top) {
    for (int i = 0; keys[i]; ++i)
      addKey(keys[i], left + i * step, top);
  };

  int left = kMargin, top = kMargin;
  if (WithDigits) {
    addRow("1234567890-", kMargin, kMargin);
    left = 25;
    top = 55;
  }
  const int rowStep = kKeyHeight + gap;
  addRow("QWERTYUIOP", left, top);
  addRow("ASDFGHJKL", left + gap, top + rowStep);
  addRow("ZXCVBNM", left + 2 * gap, top + 2 * rowStep);
  TSpeedButton* caseKey = addKey('#', left + 2 * gap + step * 10, top + 2 * rowStep);
  caseKey->SetHint("大文字小文字切り替え");
  caseKey->SetShowHint(true);
}

void TVirtualKeyBoard::SetLowerCase(bool flag)
{
  LowerCase = flag;
  for (TSpeedButton* b : Keys()) {
    b->Font()->SetName(ChildFont ? "Comic Sans MS" : "Arial");
    b->Font()->SetCharset(DEFAULT_CHARSET);
    AnsiString caption = b->Caption();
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
