// Keys are judged by the character they type, not by their key code: the apostrophe has no key
// of its own on many keyboards (Shift+7 on a Japanese one), yet it has to count as typed.
#include "foundation/controls/LightDictate.h"

#include "platform/sys/ReentryGuard.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/KeyInput.h"

namespace {

// One exercise runs at a time: the head countdown and the re-entry guard belong to all controls.
int g_headCountdown = 0;
bool g_advancing = false;

char LowerAscii(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLetterOrDigit(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool StartsWith(const AnsiString& s, const AnsiString& prefix)
{
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TLightDictate::TLightDictate(TComponent* AOwner) : TRichEdit(AOwner)
{
  // The left press only focuses; a double click is a second press.
  SetRefuseLeftDown(true);
  SetDoubleClicks(false);
  // Typed characters only: no input method composes text here.
  SetImeMode(imDisable);
  TrackKeyInput();
}

void TLightDictate::SetTextAlign(TAlignment a)
{
  textAlign_ = a;
  const int start = SelStart();
  const int len = SelLength();
  SelectAll();
  Paragraph()->SetAlignment(a);
  SetSelStart(start);
  SetSelLength(len);
}

void TLightDictate::SetTargetText(const AnsiString& text)
{
  target_ = text;
  Completed = false;
  errorCount_ = 0;
  keyCount_ = 0;
  ShowText("");
  AdvanceInput();
  const std::size_t typed = TypedPart().size();
  expectedFirst_ =
      typed < target_.size() && !Completed ? static_cast<unsigned char>(target_[typed]) : -1;
}

void TLightDictate::ShowText(const AnsiString& text)
{
  SetText(text);
  SelectAll();
  Paragraph()->SetAlignment(textAlign_);
  SetSelStart(static_cast<int>(text.size()));
}

AnsiString TLightDictate::TypedPart() const
{
  const AnsiString& t = Text();
  // ダ ends in 0x5F: only a bar of its own starts the blanks still to fill.
  const int bar = AnsiPos("_", t);
  return bar == 0 ? t : t.substr(0, static_cast<std::size_t>(bar - 1));
}

void TLightDictate::KeyDown(WORD& key, TShiftState shift)
{
  // A key's characters come after it: a trail byte the window took for itself is none of them.
  trailByteNext_ = false;
  TRichEdit::KeyDown(key, shift);
  if (key == 0)
    return;
  if (shift.Contains(ssCtrl) || KeyIsDown(VK_CONTROL)) {
    key = 0;
    return;
  }
  // Keys that move the caret or edit the text do nothing; keys that type are judged by their
  // character.
  switch (key) {
  case VK_BACK:
  case VK_DELETE:
  case VK_INSERT:
  case VK_RETURN:
  case VK_TAB:
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
  case VK_HOME:
  case VK_END:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_ESCAPE:
    key = 0;
    break;
  default:
    break;
  }
}

void TLightDictate::KeyPress(char& key)
{
  TWinControl::KeyPress(key);
  if (key == 0)
    return;
  const char typed = key;
  key = 0;  // the control puts the character in itself, or nothing
  // A double-byte character comes as its two bytes one after the other; it is never one the
  // learner types, and its trail byte (テ ends in 0x65, "e") is no letter.
  if (trailByteNext_) {
    trailByteNext_ = false;
    return;
  }
  if (IsLeadByte(typed)) {
    trailByteNext_ = true;
    return;
  }
  if (Completed)
    return;
  const unsigned char u = static_cast<unsigned char>(typed);
  if ((u >= 1 && u <= 26) || !AcceptedChars.Contains(typed))
    return;
  ++keyCount_;
  char ch = typed;
  const std::size_t caret = static_cast<std::size_t>(SelStart());
  if (!caseCheck_) {
    if (caret < target_.size() && LowerAscii(ch) == LowerAscii(target_[caret]))
      ch = target_[caret];
  } else if (expectedFirst_ >= 0 &&
             LowerAscii(ch) == LowerAscii(static_cast<char>(expectedFirst_))) {
    ch = static_cast<char>(expectedFirst_);
  }
  expectedFirst_ = -1;
  SetSelText(AnsiString(1, ch));
  CheckInput();
}

void TLightDictate::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  TRichEdit::MouseDown(button, shift, x, y);
  if (button == mbLeft && CanFocus())
    SetFocus();
}

void TLightDictate::CheckInput()
{
  if (Text().empty() || Completed)
    return;
  const AnsiString typed = TypedPart();
  if (typed.empty())
    return;
  if (StartsWith(target_, typed)) {
    // The last character typed, whole.
    std::size_t last = 0;
    for (std::size_t i = 0; i < typed.size(); i += CharLengthAt(typed, i))
      last = i;
    SetSelStart(static_cast<int>(last));
    SetSelLength(static_cast<int>(typed.size() - last));
    SelAttributes()->SetColor(Font()->Color());
    SelAttributes()->SetStyle(TFontStyles());
    SetSelStart(static_cast<int>(typed.size()));
    DoSuccess();
    if (typed == target_) {
      Repaint();
      Completed = true;
      DoComplete();
    } else {
      AdvanceInput();
    }
    return;
  }
  // A wrong character: the keys typed ahead are dropped, and it stays selected for the next key.
  DropPendingKeys();
  std::size_t p = 0;
  while (p < typed.size() && p < target_.size()) {
    const std::size_t len = CharLengthAt(typed, p);
    if (typed.compare(p, len, target_, p, CharLengthAt(target_, p)) != 0)
      break;
    p += len;
  }
  const std::size_t len = p < typed.size() ? CharLengthAt(typed, p) : 1;
  SetSelStart(static_cast<int>(p));
  SetSelLength(static_cast<int>(len));
  const char got = p < typed.size() ? typed[p] : '\0';
  const char want = p < target_.size() ? target_[p] : '\0';
  const bool caseOnly = len == 1 && LowerAscii(got) == LowerAscii(want);
  SelAttributes()->SetStyle(caseOnly ? TFontStyles() : TFontStyles() << fsUnderline);
  if (got != ' ' && got != '_')
    DoError();
}

void TLightDictate::AdvanceInput()
{
  TReentryGuard guard(g_advancing);
  if (!guard)
    return;

  AnsiString text = TypedPart();
  if (!WormEaten)
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
  bool wordStart = false;
  if (text.empty()) {
    wordStart = true;
    g_headCountdown = HeadLength;
  }
  if (HeadLength > 0 && !text.empty() && g_headCountdown <= 0) {
    // The rest of the word is given.
    while (text.size() < target_.size() &&
           (target_[text.size()] == '\'' || AcceptedChars.Contains(target_[text.size()])))
      text += target_[text.size()];
    g_headCountdown = HeadLength;
  }
  --g_headCountdown;

  for (;;) {
    if (text.size() >= target_.size()) {
      ShowText(text);
      guard.Release();
      CheckInput();
      return;
    }
    const std::size_t at = text.size();
    const std::size_t len = CharLengthAt(target_, at);
    if (len != 1 || !AcceptedChars.Contains(target_[at])) {
      text += target_.substr(at, len);
      g_headCountdown = HeadLength - 1;
      wordStart = true;
      continue;
    }
    if (wordStart && HintLength > 0) {
      std::size_t word = at;
      while (word < target_.size() && CharLengthAt(target_, word) == 1 &&
             (AcceptedChars.Contains(target_[word]) || target_[word] == '\''))
        ++word;
      const std::size_t hint = std::min(static_cast<std::size_t>(HintLength), word - at - 1);
      std::size_t given = 0;
      while (given < hint && IsLetterOrDigit(target_[at + given]))
        ++given;
      if (given > 0) {
        // The hint may end before a character the learner does not type: look again.
        text += target_.substr(at, given);
        wordStart = false;
        continue;
      }
    }
    // The rest of the target as placeholders.
    AnsiString rest;
    if (WormEaten || ShowUnderBars) {
      for (std::size_t i = at; i < target_.size(); i += CharLengthAt(target_, i)) {
        const std::size_t l = CharLengthAt(target_, i);
        const bool hide = l == 1 && (WormEaten ? AcceptedChars.Contains(target_[i])
                                               : IsLetterOrDigit(target_[i]));
        rest += hide ? AnsiString("_") : target_.substr(i, l);
      }
    } else {
      rest = "_";
    }
    ShowText(text + rest);
    SetSelStart(static_cast<int>(at));
    SetSelLength(1);
    Repaint();
    return;
  }
}

void TLightDictate::DoError()
{
  ++errorCount_;
  if (OnError)
    OnError(this);
}

void TLightDictate::DoComplete()
{
  if (OnComplete)
    OnComplete(this);
}

void TLightDictate::DoSuccess()
{
  if (OnSuccess)
    OnSuccess(this);
}
