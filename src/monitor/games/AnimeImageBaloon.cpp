// TAnimeImageBaloon: the spelling game of balloons.
#include "monitor/games/AnimeImage.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/sys/Random.h"
#include "platform/text/StrFuncs.h"

#include <algorithm>
#include <vector>

namespace {

// Shuffles the characters: from the last down to the second, each exchanged with a random one
// at or before it.
AnsiString ShuffledChars(const AnsiString& text)
{
  std::vector<AnsiString> chars;
  for (int i = 0, n = CharCount(text); i < n; ++i)
    chars.push_back(CharAt(text, i));
  // The cast to int matters for an empty text: size 0 starts k at -1 and the loop is skipped,
  // whereas an unsigned 0 - 1 would wrap to a huge index.
  for (int k = static_cast<int>(chars.size()) - 1; k >= 1; --k) {
    const int j = Random(k + 1);
    if (j != k)
      std::swap(chars[static_cast<std::size_t>(k)], chars[static_cast<std::size_t>(j)]);
  }
  AnsiString s;
  for (const AnsiString& c : chars)
    s += c;
  return s;
}

}  // namespace

TAnimeImageBaloon::TAnimeImageBaloon(TComponent* AOwner) : TAnimeImage(AOwner)
{}

AnsiString TAnimeImageBaloon::RandomExtraLetters(const AnsiString& word) const
{
  const AnsiString lower = LowerCase(word);
  AnsiString pool;
  for (char ch = 'a'; ch <= 'z'; ++ch)
    if (lower.find(ch) == AnsiString::npos)
      pool += ch;
  pool = ShuffledChars(pool);
  // A DecoyCount of 3 draws Random(3), that is 0, 1 or 2. The clamp turns a negative count into 0
  // and stops at the size of the pool, which is empty for a word that uses all of a-z.
  int n = DecoyCount;
  if (n > 2)
    n = Random(n);
  n = std::clamp(n, 0, static_cast<int>(pool.size()));
  return pool.substr(0, static_cast<std::size_t>(n));
}

void TAnimeImageBaloon::SetupBalloons(const AnsiString& word)
{
  Answer = word;
  // The extra letters join only when shuffling is on; otherwise the balloons follow the spelling
  // and DecoyCount has no effect. Answer holds the word alone, so CheckWord never expects an extra
  // letter.
  Letters = shuffle_ ? ShuffledChars(word + RandomExtraLetters(word)) : word;
  const int count = CharCount(Letters);
  // No letters, no balloons (the rows below are spaced by the number of letters).
  if (count == 0)
    return;
  // At least 2 per letter, so life is 2 or more and neither the divisions by life nor life / 2 can
  // meet a zero.
  const int life = std::max(TimeLimit(), 2 * count);
  TCanvas* measure = OffscreenBitmap()->Canvas();
  measure->Font()->SetSize(TextFontSize() > 0 ? TextFontSize() : 9);
  const int wideW = measure->TextWidth("W");
  const int tallT = measure->TextHeight("T");
  const int cw = ClientWidth();
  const int ch = ClientHeight();
  int speed = 0;
  int step = wideW;
  int x0 = 0;
  if (direction_ == sidLeft) {
    // Widened to long long before the multiplication so that it cannot overflow. A width of 800
    // with a life of 15000 gives a speed of 53.
    speed = static_cast<int>(static_cast<long long>(cw) * 1000 / life);
  } else if (direction_ == sidUp) {
    speed = static_cast<int>(static_cast<long long>(ch) * 1000 / life);
    // The row is centred: 5 letters 60 wide on a width of 800 start from 250. When it does not
    // fit, as 10 such letters on 400 (x0 = -100), the step shrinks to 40 and the row starts from
    // 0.
    x0 = (cw - count * step) / 2;
    if (x0 < 0) {
      step = cw / count;
      x0 = 0;
    }
  } else {
    return;
  }
  for (int i = 0; i < count; ++i) {
    auto* b = new TShootingImage(this);
    AddSprite(b);
    b->SetParent(Parent());
    b->SetCanBeFree(false);
    b->SetInterval(500);
    b->SetTextFontSize(TextFontSize());
    // A plain colour: a random number over the whole range would carry the system-colour flag.
    b->SetBackColor(RGB(Random(256), Random(256), Random(256)));
    b->SetFrameType(ftOval);
    b->SetCaption(CharAt(Letters, i));
    // OnBalloonMouseDown has to be set before SetupBalloons, since the balloons receive it here.
    b->OnMouseDown = OnBalloonMouseDown;
    b->SetCursor(crHandPoint);
    b->SetBurstNum(3);
    b->SetBurstTimeLimit(200);
    b->SetBurstInterval(450);
    b->SetTimeLimit(static_cast<unsigned>(life));
    b->SetTimeToTop(static_cast<unsigned>(life / 2));
    // Leftward balloons spread over the middle half of the height: 4 of them on a height of 400
    // start at 100, 150, 200 and 250.
    if (direction_ == sidLeft)
      b->SetDrift(cw - wideW / 2, ch / 4 + i * (ch / 2 / count), -speed, 0);
    else
      b->SetDrift(x0 + (i + 1) * step, ch - (fullVisible_ == ivFull ? tallT : 0), 0, -speed);
    b->SetEnabled(true);
  }
}

void TAnimeImageBaloon::TimerEvent(TObject* Sender)
{
  try {
    // p becomes the last running balloon before the first waiting one, against which the distance
    // is measured.
    TMovingImage* p = nullptr;
    for (TMovingImage* s : Sprites) {
      if (!s->Enabled())
        continue;
      if (s->IsRunning()) {
        p = s;
        continue;
      }
      // With no balloon running ahead of it, the waiting one starts at once.
      bool release = p == nullptr;
      if (!release) {
        switch (direction_) {
        case sidLeft:
          release = s->Left() > p->Left() + p->Width() + Random(p->Width() / 10);
          break;
        case sidRight:
        case sidDown:
          release = s->Left() > p->Left() + p->Width();
          break;
        case sidUp:
          release = s->Top() > p->Top() + Random(p->Height() / 5);
          break;
        }
      }
      if (release)
        s->StartTimer();
      // Stops at the first waiting balloon, released or not, so one tick starts at most one and
      // the list order is kept.
      break;
    }
  } catch (...) {
    // The next tick tries again.
  }
  TAnimeImage::TimerEvent(Sender);
}

bool TAnimeImageBaloon::PopLetter(const AnsiString& key)
{
  for (TMovingImage* s : Sprites) {
    if (s->Enabled() && SameText(s->Caption(), key)) {
      s->Clicked({3});
      // Adds the balloon's caption and not the key, so Typed takes the case of the word: CheckWord
      // compares with regard to case.
      AddTyped(s->Caption());
      return true;
    }
  }
  return false;
}

void TAnimeImageBaloon::AddTyped(const AnsiString& letters)
{
  Typed += letters;
  SetComment(Comment() + letters);
}

int TAnimeImageBaloon::CheckWord() const
{
  // For the answer "cat", "ca" gives 0, "cat" 1, and "cta", "cats" or an empty Typed 2.
  if (Typed.empty() || Answer.compare(0, Typed.size(), Typed) != 0)
    return 2;
  return Typed.size() == Answer.size() ? 1 : 0;
}

void TAnimeImageBaloon::ClearBalloons()
{
  // Typed and Answer are kept, so CheckWord still works after the balloons are gone.
  Letters.clear();
  for (TMovingImage* s : Sprites)
    if (s->Enabled())
      s->Clicked({3});
}

void TAnimeImageBaloon::Clear()
{
  TAnimeImage::Clear();
  Typed.clear();
}

TImage* TAnimeImageBaloon::SpriteAt(int i)
{
  if (i < 0 || i >= SpriteCount())
    return this;
  return Sprites[static_cast<std::size_t>(i)];
}
