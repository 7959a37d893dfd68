// TNervousCard and the concentration sheets: the classic game (TNervous), matching
// (TNervousMatching) and the uncalled card (TNervousUncalled).
#include "dialogue/cards/Nervous.h"

#include "foundation/controls/BlinkControl.h"
#include "foundation/messages/myMessages.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MouseMove.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Fisher-Yates shuffle: the order starts as 0 to n-1, and from the end each place swaps with a
// random place at or before it, so every index appears exactly once. A zero or negative n gives an
// empty list.
std::vector<int> ShuffledIndexes(int n)
{
  std::vector<int> order(static_cast<std::size_t>(std::max(0, n)));
  std::iota(order.begin(), order.end(), 0);
  for (int i = n - 1; i > 0; --i)
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(Random(i + 1))]);
  return order;
}

// The card a click on a card or on its word label belongs to.
template <class T>
T* CardOf(TObject* Sender)
{
  if (auto* c = dynamic_cast<T*>(Sender))
    return c;
  // The word label is a child of its card, so a press on the word is traced to the card through
  // the label's parent.
  if (auto* control = dynamic_cast<TControl*>(Sender))
    return dynamic_cast<T*>(control->Parent());
  return nullptr;
}

// Processes messages while the sheet animates, until the stop flag, or at most Limit ms.
void WaitWhileAnimating(const TNervous* sheet, int Limit)
{
  const std::uint32_t start = GetTickCount();
  // The unsigned difference of ticks stays right when the tick counter wraps around to zero.
  while (sheet->Animating() && !CardGameStopped() &&
         GetTickCount() - start < static_cast<std::uint32_t>(Limit)) {
    WaitForEvents(10);
    Application->ProcessMessages();
  }
}

int CappedSoundLength(const TCustomSheetCard* c)
{
  // A sound from 500 to 5000 counts as 3000, not 4500, and an end before its start counts as 0, so
  // no wait is negative.
  return std::clamp(c->SoundEnd - c->SoundStart, 0, 3000);
}

}  // namespace

// ---- the card

TNervousCard::TNervousCard(TComponent* AOwner) : TCustomSheetCard(AOwner)
{
  BackLetters = 1;
  Timer->OnTimer = [this](TObject*) { TimerTick(); };
}

// Sets the state together with its look. gsMatched and gsMissed fall to the default and change
// nothing but the colour. Code that must keep the present look until a timer tick writes GameState
// directly instead, as TurnCard does.
void TNervousCard::SetGameState(std::uint8_t Value)
{
  SetColor(clWhite);
  GameState = Value;
  switch (Value) {
  case gsDown:
    PicImage->SetVisible(false);
    WordLabel->SetVisible(false);
    BackImage->SetVisible(true);
    break;
  case gsUp:
    // The event comes before the face is shown, and it is raised even when the card is already up.
    if (OnFaceUp)
      OnFaceUp(this);
    PicImage->SetVisible(GameFace == 1);
    WordLabel->SetVisible(GameFace == 0);
    BackImage->SetVisible(false);
    break;
  case gsRemoved:
    // A removed card is hidden but stays in Cards, so the indexes of the other cards do not shift.
    SetVisible(false);
    break;
  case gsSelected:
    SetColor(clRed);
    SetBackTransparent(true);
    break;
  case gsFalling:
    // The timer keeps the interval it had last; DropAfter sets one first, while PlayRound lets
    // cards fall at whatever interval they have.
    Timer->SetEnabled(true);
    break;
  default:
    break;
  }
}

// Starts a flip in two ticks: after Delay the tick turns a card that is down face up and takes
// Hold, kept in the timer's Tag, as the next interval; the second tick turns it down again. What a
// tick does depends on GameState at that moment, so a card already up is simply turned down after
// Delay.
void TNervousCard::ScheduleFlip(int Delay, int Hold)
{
  Timer->SetInterval(static_cast<unsigned>(std::max(1, Delay)));
  Timer->SetTag(Hold);
  Timer->SetEnabled(true);
}

void TNervousCard::DropAfter(int Milliseconds)
{
  // The timer repeats at this interval while the card falls, so it sets both the wait before the
  // first step and the pace of the later ones.
  Timer->SetInterval(static_cast<unsigned>(std::max(300, Milliseconds)));
  SetGameState(gsFalling);
}

void TNervousCard::TimerTick()
{
  TCustomSheet* sheet = Sheet();
  if (!sheet)
    return;
  // The events raised below may clear the sheet; the scope keeps this card from being freed while
  // its own timer handler is still running.
  TCustomSheet::TEventScope scope(sheet);
  switch (GameState) {
  case gsDown:
  case gsSelected:
    SetGameState(gsUp);
    Timer->SetInterval(static_cast<unsigned>(std::max(1, Timer->Tag())));
    break;
  case gsUp:
    Timer->SetEnabled(false);
    SetGameState(gsDown);
    break;
  // The first card of a found pair gets here: TurnCard gave it this state while it was still
  // showing, and the tick now hides it.
  case gsRemoved:
    Timer->SetEnabled(false);
    SetGameState(gsRemoved);
    break;
  // Of a found pair only the second card has this state, so the good event comes once for the
  // pair.
  case gsMatched:
    Timer->SetEnabled(false);
    SetGameState(gsRemoved);
    if (Owner && Owner->OnTurnUpGood)
      Owner->OnTurnUpGood(this);
    break;
  case gsMissed:
    Timer->SetEnabled(false);
    SetGameState(gsDown);
    if (Owner && Owner->OnTurnUpError)
      Owner->OnTurnUpError(this);
    break;
  case gsFalling: {
    // The card falls by halves towards the sheet's edge; once its place no longer changes the
    // fall is over and the timer stops, so that the sheet stops animating.
    const bool sideways = dynamic_cast<TNervousUncalled*>(sheet) != nullptr;
    // The integer division brings the fall to rest: with a sheet 600 high, a top of 0 goes to 300,
    // 450, 525 and so on up to 599, where (600 + 599) / 2 is 599 again.
    const int left = sideways ? (sheet->Width() + Left()) / 2 : Left();
    const int top = sideways ? Top() : (sheet->Height() + Top()) / 2;
    if (left == Left() && top == Top())
      Timer->SetEnabled(false);
    else
      SetBounds(left, top, Width(), Height());
    break;
  }
  default:
    Timer->SetEnabled(false);
    break;
  }
}

// ---- the classic sheet

TNervous::TNervous(TComponent* AOwner) : TCustomSheet(AOwner) {}

TNervousCard* TNervous::AddCard()
{
  auto* c = new TNervousCard(nullptr);
  c->Owner = this;
  Cards.push_back(c);
  c->SetParent(this);
  c->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    CardMouseUp(s, b, sh, x, y);
  };
  c->OnFaceUp = [this](TObject* s) {
    if (OnCardFaceUp)
      OnCardFaceUp(s);
  };
  // Index must equal the card's place in Cards, since a click passes it on to TurnCard or
  // MeetingSelect, which look the card up by it. That is why it is set after the push.
  c->SetIndex(CardCount() - 1);
  return c;
}

TNervousCard* TNervous::CardAt(int Index) const
{
  if (Index < 0 || Index >= CardCount())
    return nullptr;
  return static_cast<TNervousCard*>(Cards[static_cast<std::size_t>(Index)]);
}

void TNervous::ClearCards()
{
  // Both are indexes into Cards; kept past the clearing, they would point at cards of the next
  // deal.
  FirstCard = -1;
  MeetingCard = -1;
  Clear();
}

void TNervous::PaintCard(TNervousCard* c)
{
  // The fill is a new random green at each painting, so a repainted card changes its shade.
  c->PaintBack(static_cast<TColor>(8421504), static_cast<TColor>(128),
               RGB(Random(32), 128 + Random(32), Random(32)));
  if (c->GameFace == 1) {
    c->FaceKind = 1;
    // In game type 2 the Tag tells the picture cards apart: Tag 0 is painted with mode 1, any
    // other with mode 2. Every other game type uses mode 0.
    c->PaintPicture(GameType == 2 ? (c->Tag() == 0 ? 1 : 2) : 0);
  } else if (c->GameFace == 0) {
    c->FaceKind = 0;
    c->ShowWord(GameType == 3 ? (c->Tag() == 1 ? 1 : 2) : 0);
  }
}

void TNervous::ShowTitle(const AnsiString& Text, int FontSize, bool AtTop)
{
  if (!TitleLabel)
    return;
  TitleLabel->Font()->SetSize(FontSize);
  TitleLabel->SetAlignment(taCenter);
  TitleLabel->SetCaption(Text);
  // ShowPrompt leaves the label unaligned at (20, 20), so the title is stretched over its parent's
  // width by hand; otherwise the centred text would not stand in the middle.
  if (AtTop && TitleLabel->Parent())
    TitleLabel->SetBounds(0, 0, TitleLabel->Parent()->ClientWidth(), TitleLabel->Height());
  TitleLabel->BringToFront();
  TitleLabel->SetVisible(true);
}

void TNervous::ShowPrompt(const AnsiString& Text)
{
  if (!TitleLabel)
    return;
  // Let go of the top edge first: the label then takes its text's width instead of keeping the
  // sheet's, which would reach past the sheet's right edge once moved in from its left.
  TitleLabel->SetAlign(alNone);
  TitleLabel->SetCaption(Text);
  TitleLabel->SetAutoSize(true);
  // On a narrow sheet the prompt's letters get smaller until it fits.
  while (TitleLabel->Font()->Size() > 12 && 20 + TitleLabel->Width() > ClientWidth()) {
    // The size falls in steps of two and the loop ends at 12 or below, even if the text is still
    // too wide. AutoSize is switched off and on so that the label measures itself anew, since the
    // loop tests its width.
    TitleLabel->Font()->SetSize(TitleLabel->Font()->Size() - 2);
    TitleLabel->SetAutoSize(false);
    TitleLabel->SetAutoSize(true);
  }
  TitleLabel->SetBounds(20, 20, TitleLabel->Width(), TitleLabel->Height());
  TitleLabel->SetVisible(true);
}

void TNervous::FitCards(int Rows, int Top)
{
  if (Cards.empty() || Rows <= 0)
    return;
  const TCustomSheetCard* first = Cards[0];
  const int scale = first->Scale > 0 ? first->Scale : 100;
  // The size is taken back to 100 per cent first, so that repeated layouts do not shrink the cards
  // further each time: a width of 92 at scale 50 counts as 184.
  const int w = first->Width() * 100 / scale, h = first->Height() * 100 / scale;
  // Centred at x0 = (client width - 5w + 61) / 2, the rows keep 7 pixels from the left edge; the
  // rows, each 7 apart, keep 7 from the top.
  const int byWidth = 100 * (ClientWidth() + 61 - 14) / (5 * w);
  const int byHeight = 100 * (ClientHeight() - Top - 7) / (Rows * (h + 7));
  // For cards of 185 x 113, five rows and a client area of 800 x 600, the width allows 91 per cent
  // and the height 98, so 91 is used. Cards never grow past 100, and the floor of 10 also catches
  // a sheet with no height left, where the rows may then overflow.
  const int percent = std::max(10, std::min({100, byWidth, byHeight}));
  // A scale of 0 means that none was set and counts as full size, so such cards are left alone
  // when 100 per cent fits.
  if (percent == scale || (percent == 100 && first->Scale == 0))
    return;
  for (int i = 0; i < CardCount(); ++i)
    CardAt(i)->SetScale(percent);
}

// Lays rows of four from FirstTop upwards, every second row indented by 61. With a client width of
// 1000 and cards 185 wide, x0 is 68: cards 0 to 3 stand at 68, 260, 452 and 644, and card 4 starts
// the next row up at 129.
void TNervous::LayRows(int FirstTop)
{
  if (Cards.empty())
    return;
  const int w = Cards[0]->Width(), h = Cards[0]->Height();
  const int x0 = (ClientWidth() - 5 * w + 61) / 2;
  int x = x0, y = FirstTop;
  for (int i = 0; i < CardCount(); ++i) {
    TNervousCard* c = CardAt(i);
    c->SetBounds(x, y, w, h);
    c->SetVisible(true);
    PaintCard(c);
    c->SetGameState(gsDown);
    if (i % 4 == 3) {
      y -= h + 7;
      x = i % 8 == 3 ? x0 + 61 : x0;
    } else {
      x += w + 7;
    }
  }
}

void TNervous::Arrange()
{
  if (Cards.empty())
    return;
  // The row count is rounded up, so 9 cards make 3 rows. Fitting comes first because the layout
  // reads the size of the first card.
  FitCards((CardCount() + 3) / 4);
  LayRows(ClientHeight() - Cards[0]->Height() - 7);
  ShowTitle("concentration", 48, true);
}

void TNervous::Flash()
{
  CurrentSoundFile.clear();
  // The cards flip at scattered moments within three seconds, each face showing for 300 to 599 ms.
  // The method returns at once and the card timers do the rest.
  for (int i = 0; i < CardCount(); ++i)
    CardAt(i)->ScheduleFlip(Random(3000), 300 + Random(300));
}

void TNervous::ShowPictures()
{
  CurrentSoundFile.clear();
  for (int i = 0; i < CardCount(); ++i)
    if (CardAt(i)->GameFace == 1)
      CardAt(i)->ScheduleFlip(100, 3000);
  Sleep(200);
}

void TNervous::ShowWords()
{
  CurrentSoundFile.clear();
  for (int i = 0; i < CardCount(); ++i)
    if (CardAt(i)->GameFace == 0)
      CardAt(i)->ScheduleFlip(100, 3000);
  Sleep(200);
}

// Flashes the cards, turns them all up, holds them for three seconds and lets them fall. It
// processes messages throughout, so the stop flag is tested between the stages.
void TNervous::ShowAllAndDrop()
{
  Flash();
  WaitWhileAnimating(this, 10000);
  for (int i = 0; i < CardCount() && !CardGameStopped(); ++i) {
    // A card removed earlier stays hidden here, because gsUp changes its faces but not the
    // visibility of the card itself.
    CardAt(i)->SetGameState(gsUp);
    Application->ProcessMessages();
  }
  WaitWhileAnimating(this, 10000);
  if (CardGameStopped())
    return;
  GameWait(3000);
  for (int i = 0; i < CardCount(); ++i)
    CardAt(i)->DropAfter(500 + Random(300));
}

// A running timer is the sole sign of animation, and TurnCard ignores clicks while there is one. A
// state that left its timer on would therefore block the game.
bool TNervous::Animating() const
{
  for (TCustomSheetCard* c : Cards)
    if (c->Timer->Enabled())
      return true;
  return false;
}

int TNervous::RemainingCount() const
{
  int n = 0;
  // A found pair leaves in two steps: of 16 cards 15 remain right after the match, because the
  // second card is still gsMatched, and 14 once its timer has run.
  for (int i = 0; i < CardCount(); ++i)
    n += CardAt(i)->GameState != gsRemoved;
  return n;
}

bool TNervous::InProgress() const
{
  const int remaining = RemainingCount();
  // False for an untouched deal, a finished one and an empty sheet; with 16 cards it is true from
  // 15 down to 1.
  return remaining > 0 && remaining < CardCount();
}

bool TNervous::AnyFaceUp() const
{
  for (int i = 0; i < CardCount(); ++i)
    if (CardAt(i)->GameState == gsUp)
      return true;
  return false;
}

void TNervous::SetTitleLabel(TLabel* Label)
{
  TitleLabel = Label;
  if (!Label)
    return;
  Label->SetVisible(false);
  Label->SetAlign(alTop);
  Label->SetAlignment(taCenter);
  Label->Font()->SetSize(48);
  Label->SetCaption("");
}

void TNervous::SetMeetingMode(std::uint8_t Value)
{
  if (MeetingMode == 1 && MeetingCard >= 0) {
    if (TNervousCard* c = CardAt(MeetingCard))
      c->SetBackTransparent(false);
    MeetingCard = -1;
  } else {
    // A card already turned up becomes the first choice. MeetingSelect then passes it to TurnCard,
    // which ignores it because it is still FirstCard, and the second choice completes the pair.
    MeetingCard = FirstCard;
  }
  MeetingMode = Value;
}

void TNervous::TakeSound(TCustomSheetCard* c)
{
  CurrentSoundFile = c->SoundFile;
  CurrentSoundStart = c->SoundStart;
  CurrentSoundEnd = c->SoundEnd;
}

// The first click only turns a card up and remembers it; the second compares the PairIds and
// leaves the outcome to the timers. Clicks during an animation, or on the card already up, are
// ignored.
void TNervous::TurnCard(int Index)
{
  TNervousCard* card = CardAt(Index);
  if (!card || Animating() || Index == FirstCard)
    return;
  // Taken before the card turns up, so that a handler of the face-up event finds this card's sound
  // on the sheet.
  TakeSound(card);
  TNervousCard* first = CardAt(FirstCard);
  if (!first) {
    FirstCard = Index;
    card->SetGameState(gsUp);
    return;
  }
  if (first->PairId == card->PairId) {
    first->ScheduleFlip(2000, 2000);
    // Written directly, since SetGameState would hide the card at once. This way both cards stay
    // in view for two seconds until their ticks remove them.
    first->GameState = gsRemoved;
    card->SetGameState(gsUp);
    card->ScheduleFlip(2000, 2100);
    card->GameState = gsMatched;
  } else {
    first->GameState = gsDown;
    // The first card is marked down while still showing, so its first tick, 1 ms later, turns it
    // up again and the second turns it down after two seconds, about when the other card goes
    // down.
    first->ScheduleFlip(1, 2000);
    card->SetGameState(gsUp);
    card->ScheduleFlip(2000, 2000);
    card->GameState = gsMissed;
  }
  FirstCard = -1;
}

void TNervous::RestoreLook(TNervousCard* c)
{
  c->SetBackTransparent(false);
  c->SetColor(Color());
}

void TNervous::MeetingSelect(int Index)
{
  TNervousCard* card = CardAt(Index);
  if (!card)
    return;
  TNervousCard* meeting = CardAt(MeetingCard);
  if (!meeting) {
    card->SetGameState(gsSelected);
    MeetingCard = Index;
    return;
  }
  if (meeting == card) {
    // A second click on the chosen card takes the choice back.
    card->SetBackTransparent(false);
    MeetingCard = -1;
    return;
  }
  card->SetGameState(gsSelected);
  // The index is kept aside because messages are processed before it is used for the last time.
  // The card pointers stay valid through the event scope that CardMouseUp holds.
  const int first = MeetingCard;
  if (AskConfirmQuestion(36)) {
    RestoreLook(meeting);
    // The two turns run as two ordinary clicks: the first sets FirstCard, and after a second's
    // pause the other one is judged against it.
    TurnCard(first);
    Application->ProcessMessages();
    GameWait(1000);
    RestoreLook(card);
    TurnCard(Index);
  } else {
    RestoreLook(meeting);
    RestoreLook(card);
  }
  MeetingCard = -1;
}

void TNervous::CardMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int)
{
  auto* card = CardOf<TNervousCard>(Sender);
  if (!card)
    return;
  TEventScope scope(this);
  if (MeetingMode == 0)
    TurnCard(card->Index);
  else
    MeetingSelect(card->Index);
}

// ---- matching

TNervousMatching::TNervousMatching(TComponent* AOwner) : TNervous(AOwner) {}

TNervousCard* TNervousMatching::AddCard()
{
  auto* c = new TNervousMatchingCard(nullptr);
  c->Owner = this;
  Cards.push_back(c);
  c->SetParent(this);
  auto down = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    CardMouseDown(s, b, sh, x, y);
  };
  c->OnMouseDown = down;
  // The label gets the handler too, so that a drag can also begin on the word.
  c->WordLabel->OnMouseDown = down;
  c->OnSound = [this](TObject* s) {
    if (OnCardSound)
      OnCardSound(s);
  };
  c->OnFaceUp = [this](TObject* s) {
    if (OnCardFaceUp)
      OnCardFaceUp(s);
  };
  c->SetIndex(CardCount() - 1);
  return c;
}

void TNervousMatching::Arrange()
{
  Slots.assign(Cards.size(), nullptr);
  if (Cards.empty())
    return;
  // The cards stand below the instructions, never under them.
  ShowTitle("Click FLASH button\r\nand match cards.", 36, true);
  // The title must be set before this, as its bottom edge limits the height for the cards.
  // Rounding up gives the rows of the longer right column: 9 cards put 4 on the left and 5 on the
  // right.
  FitCards((CardCount() + 1) / 2, TitleLabel ? TitleLabel->Top() + TitleLabel->Height() : 0);
  const int w = Cards[0]->Width(), h = Cards[0]->Height();
  const int x0 = (ClientWidth() - 5 * w + 61) / 2;
  const int half = CardCount() / 2;
  for (int i = 0; i < CardCount(); ++i) {
    auto* c = static_cast<TNervousMatchingCard*>(CardAt(i));
    const int row = i < half ? i : i - half;
    const int left = i < half ? x0 : ClientWidth() - w - 7;
    c->SetBounds(left, ClientHeight() - h - 7 - row * (h + 7), w, h);
    // SendHome brings a card back to this place when it is dropped on the left, pushed out of a
    // slot or refused in the meeting mode.
    c->HomeLeft = c->Left();
    c->HomeTop = c->Top();
    c->SetVisible(true);
    PaintCard(c);
    if (i < half) {
      c->SetGameState(gsUp);
    } else {
      c->SetGameState(gsDown);
      // The right column is the fixed target of the drops, so its cards lose the handlers that
      // AddCard gave them.
      c->OnMouseDown = nullptr;
      c->WordLabel->OnMouseDown = nullptr;
      c->SetCursor(crDefault);
    }
  }
  ShowTitle("Click FLASH button\r\nand match cards.", 36, true);
}

void TNervousMatching::Flash()
{
  CurrentSoundFile.clear();
  // Only the right column flips; the left cards are already up, and a tick would turn them face
  // down.
  for (int i = CardCount() / 2; i < CardCount(); ++i)
    CardAt(i)->ScheduleFlip(Random(3000), 300 + Random(300));
}

bool TNervousMatching::InProgress() const
{
  for (std::size_t i = Cards.size() / 2; i < Slots.size(); ++i)
    if (Slots[i])
      return true;
  return false;
}

void TNervousMatching::SoundAll()
{
  CurrentSoundFile.clear();
  for (int i = CardCount() / 2; i < CardCount() && !CardGameStopped(); ++i) {
    TNervousCard* c = CardAt(i);
    if (!c->OnSound)
      continue;
    c->OnSound(c);
    BlinkControl(c, 77);
    Application->ProcessMessages();
    // Waits the sound's full length before the next card; Judge caps its waits at three seconds
    // instead.
    GameWait(c->SoundEnd - c->SoundStart);
  }
}

void TNervousMatching::SendHome(TNervousMatchingCard* c)
{
  c->SetBounds(c->HomeLeft, c->HomeTop, c->Width(), c->Height());
}

void TNervousMatching::CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
  auto* card = CardOf<TNervousMatchingCard>(Sender);
  if (Button != mbLeft || !card)
    return;
  TEventScope scope(this);
  if (TitleLabel)
    TitleLabel->SetCaption("");
  card->BringToFront();
  MoveControlByMouse(card);
  // Must follow the drag, since the slot is worked out from the card's position.
  CardDropped(card);
}

void TNervousMatching::CardDropped(TNervousMatchingCard* card)
{
  if (Slots.size() != Cards.size())
    Slots.assign(Cards.size(), nullptr);
  const int half = CardCount() / 2;
  // A drop in the left half takes the card out of play and empties any slot that held it.
  if (card->Left() < ClientWidth() / 2) {
    SendHome(card);
    for (auto& slot : Slots)
      if (slot == card)
        slot = nullptr;
    return;
  }
  if (OnCardFaceUp) {
    TakeSound(card);
    OnCardFaceUp(card);
  }
  int target = -1;
  // The right column runs from the bottom up, so the first card lying above the dropped card's
  // middle is the target. With tops at 480, 360 and 240 and a card 113 high dropped at 310, the
  // middle is 366 and the row at 360 is taken. A drop above them all goes to the top row.
  for (int i = half; i < CardCount(); ++i)
    if (CardAt(i)->Top() < card->Top() + card->Height() / 2) {
      target = i;
      break;
    }
  if (target < 0)
    target = CardCount() - 1;
  if (target < half)
    return;
  auto& slot = Slots[static_cast<std::size_t>(target)];
  if (slot == card)
    return;
  if (slot)
    SendHome(slot);
  slot = card;
  // Places the card just left of its partner with a gap of 7: at a client width of 1000 and a card
  // width of 185 it starts at 616 and ends at 801, and the right column starts at 808.
  card->SetBounds(ClientWidth() - 2 * card->Width() - 14, CardAt(target)->Top(), card->Width(),
                  card->Height());
  // A card moved from another slot must leave it, or the test for full slots below would count it
  // twice.
  for (int i = half; i < CardCount(); ++i)
    if (i != target && Slots[static_cast<std::size_t>(i)] == card)
      Slots[static_cast<std::size_t>(i)] = nullptr;
  for (int i = half; i < CardCount(); ++i)
    if (!Slots[static_cast<std::size_t>(i)])
      return;
  if (MeetingMode == 1 && !AskConfirmQuestion(24)) {
    // A No takes back just this last card; the open slot lets the player go on, and the next
    // filling asks again.
    SendHome(card);
    slot = nullptr;
    return;
  }
  Judge();
}

void TNervousMatching::ThrowOut(TNervousCard* c)
{
  c->BringToFront();
  c->SetColor(clSilver);
  c->SetBackTransparent(true);
  const int w = c->Width(), h = c->Height();
  const int l = Random(std::max(1, w / 2));
  const int m = Random(314);
  // The card lands at a random point around (w / 2, Height - 2h): m / 50 runs over nearly a full
  // circle in radians and l stays below half a card's width, so the left edge is never negative.
  c->SetBounds(static_cast<int>(std::trunc(std::cos(m / 50.0) * l)) + w / 2,
               static_cast<int>(std::trunc(l * std::sin(m / 50.0))) + Height() - 2 * h, w, h);
  GameWait(100);
}

void TNervousMatching::Judge()
{
  const int half = CardCount() / 2;
  int correct = 0;
  // Goes from the top row down, since the highest index lies at the top.
  for (int i = CardCount() - 1; i >= half; --i) {
    TNervousMatchingCard* s = Slots[static_cast<std::size_t>(i)];
    TNervousCard* t = CardAt(i);
    if (!s || !t)
      continue;
    // The waits below process messages, so the card must no longer answer to a drag while it is
    // judged.
    s->OnMouseDown = nullptr;
    s->WordLabel->OnMouseDown = nullptr;
    s->SetGameState(gsDown);
    GameWait(100);
    TakeSound(s);
    s->SetGameState(gsUp);
    GameWait(CappedSoundLength(s));
    GameWait(300);
    TakeSound(t);
    t->SetGameState(gsUp);
    GameWait(CappedSoundLength(t));
    GameWait(300);
    if (s->PairId == t->PairId) {
      ++correct;
    } else {
      ThrowOut(s);
      ThrowOut(t);
    }
  }
  // Empty slots make InProgress false again before the score is reported.
  std::fill(Slots.begin(), Slots.end(), nullptr);
  // Each right pair accounts for two cards: 4 right pairs among 10 cards give 4 * 200 / 10 = 80.
  const int score = CardCount() > 0 ? correct * 200 / CardCount() : 0;
  if (OnMatchingOver)
    OnMatchingOver(score);
}

// ---- the uncalled card

TNervousUncalled::TNervousUncalled(TComponent* AOwner) : TNervous(AOwner) {}

// OnFaceUp is not connected here, so turning such a card up raises no sheet event; the round plays
// a card through OnSound instead.
TNervousCard* TNervous::AddCalledCard(TNervousCard* c, TMouseEvent Press)
{
  c->Owner = this;
  Cards.push_back(c);
  c->SetParent(this);
  c->OnMouseUp = Press;
  c->WordLabel->OnMouseDown = Press;
  c->OnSound = [this](TObject* s) {
    if (OnCardSound)
      OnCardSound(s);
  };
  c->SetIndex(CardCount() - 1);
  return c;
}

void TNervous::PaintCalledCard(TNervousCard* c)
{
  c->PaintBack(static_cast<TColor>(8421504), static_cast<TColor>(128),
               RGB(Random(32), 128 + Random(32), Random(32)));
  if (c->GameFace == 1) {
    c->FaceKind = 1;
    // Unlike PaintCard, the picture is painted with mode 0 whatever the game type.
    c->PaintPicture(0);
  } else if (c->GameFace == 0) {
    c->FaceKind = 0;
    c->ShowWord(GameType == 3 ? (c->Tag() == 1 ? 1 : 2) : 0);
  }
}

TNervousCard* TNervousUncalled::AddCard()
{
  return AddCalledCard(new TNervousMatchingCard(nullptr),
                       [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                         CardMouseUp(s, b, sh, x, y);
                       });
}

void TNervousUncalled::PaintCard(TNervousCard* c) { PaintCalledCard(c); }

TNervousMatchingCard* TNervousUncalled::UncalledCard() const
{
  for (int i = 0; i < CardCount(); ++i)
    if (auto* c = dynamic_cast<TNervousMatchingCard*>(CardAt(i)); c && c->Uncalled)
      return c;
  return nullptr;
}

void TNervousUncalled::Deal()
{
  if (Cards.empty())
    return;
  // One row more than the cards need is reckoned with, because the layout starts a card's height
  // further up and leaves that strip free at the bottom.
  FitCards((CardCount() + 3) / 4 + 1);
  LayRows(ClientHeight() - 2 * Cards[0]->Height() - 7);
  ShowTitle("concentration", 48, true);
  for (int i = 0; i < CardCount() && !CardGameStopped(); ++i) {
    GameWait(300);
    CardAt(i)->SetGameState(gsUp);
  }
  static_cast<TNervousMatchingCard*>(CardAt(Random(CardCount())))->Uncalled = true;
}

void TNervousUncalled::Arrange()
{
  if (Cards.empty())
    return;
  Deal();
  if (CardGameStopped())
    return;
  if (MyBigMessageDlg("Click OK to start.", mtCustom, TMsgDlgButtons() << mbOK << mbCancel, -1, 8,
                      36) == mrYes) {
    PlayRound();
  } else {
    ShowPrompt("Click SOUND to start.");
  }
}

// Has two uses, told apart by a card lying face down. Without one, it calls every card but the
// secret one in random order and then asks for a choice. With one, which CardMouseUp has put down
// as the player's answer, it calls the cards again to judge it.
void TNervousUncalled::PlayRound()
{
  TEventScope scope(this);
  TNervousCard* chosen = nullptr;
  for (int i = 0; i < CardCount() && !chosen; ++i)
    if (CardAt(i)->GameState == gsDown)
      chosen = CardAt(i);
  if (!chosen)
    ShowPrompt("Listen carefully!");
  TNervousMatchingCard* uncalled = UncalledCard();
  bool wrong = false;
  for (int index : ShuffledIndexes(CardCount())) {
    auto* c = static_cast<TNervousMatchingCard*>(CardAt(index));
    if (c->Uncalled || !OnCardFaceUp)
      continue;
    if (CardGameStopped())
      return;
    if (chosen) {
      c->BringToFront();
      // In the judging round a called card is lifted by half its height, so that it stands out
      // from its row.
      c->SetTop(c->Top() - c->Height() / 2);
    }
    if (c->OnSound)
      c->OnSound(c);
    GameWait(1000);
    // The secret card is never called, so hearing the chosen card proves the choice wrong. If the
    // loop ends without meeting it, the choice was right and scores 100.
    if (chosen && c == chosen) {
      wrong = true;
      if (uncalled) {
        uncalled->SetTop(chosen->Height());
        GameWait(300);
        if (uncalled->OnSound)
          uncalled->OnSound(uncalled);
        GameWait(300);
      }
      chosen->SetGameState(gsUp);
      GameWait(1000);
      chosen->SetVisible(false);
      chosen->SetColor(clSilver);
      chosen->SetBackTransparent(true);
      GameWait(300);
      chosen->SetVisible(true);
      GameWait(1000);
      break;
    } else if (chosen) {
      // Called cards slide off to the right one after the other, so after a right choice just the
      // secret card is left.
      c->SetGameState(gsFalling);
    }
  }
  if (CardGameStopped())
    return;
  if (chosen) {
    // The loop broke off at the wrong card, so the cards not yet called, and the chosen one, are
    // sent off here.
    if (wrong)
      for (int i = 0; i < CardCount(); ++i) {
        auto* c = static_cast<TNervousMatchingCard*>(CardAt(i));
        if (!c->Uncalled)
          c->SetGameState(gsFalling);
      }
    if (OnUncalledOver)
      OnUncalledOver(wrong ? 0 : 100);
    return;
  }
  if (TitleLabel) {
    TitleLabel->SetCaption("");
    Sleep(200);
    // Shrunk as every prompt is until it fits the sheet: it is longer than the one before it.
    ShowPrompt("Click the uncalled card.\r\nClick SOUND to listen again.");
  }
}

void TNervousUncalled::CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
  auto* card = CardOf<TNervousMatchingCard>(Sender);
  if (Button != mbLeft || !card)
    return;
  TEventScope scope(this);
  if (TitleLabel)
    TitleLabel->SetCaption("");
  // This state is the mark by which PlayRound finds the chosen card; refusing the question below
  // turns the card up again and so withdraws it.
  card->SetGameState(gsDown);
  if (MeetingMode == 1 && !AskConfirmQuestion(24)) {
    card->SetGameState(gsUp);
    return;
  }
  TWinControl* parent = Parent();
  if (parent)
    parent->SetEnabled(false);
  struct TEnable {
    TWinControl* p;
    ~TEnable()
    {
      if (p)
        p->SetEnabled(true);
    }
  } enable{parent};
  PlayRound();
}
