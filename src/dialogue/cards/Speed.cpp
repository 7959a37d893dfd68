// TSpeed: the speed game's sheet. Every card lies face up; the sheet calls them one by one by
// their sounds and the learner clicks each called card; a click also closes the older calls.
#include "dialogue/cards/Nervous.h"

#include "foundation/messages/myMessages.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <numeric>

TSpeedCard::TSpeedCard(TComponent* AOwner) : TNervousCard(AOwner)
{
  BackLetters = 0;
}

TSpeed::TSpeed(TComponent* AOwner) : TNervous(AOwner) {}

TNervousCard* TSpeed::AddCard()
{
  return AddCalledCard(new TSpeedCard(nullptr),
                       [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
                         CardClick(s, b, sh, x, y);
                       });
}

void TSpeed::PaintCard(TNervousCard* c) { PaintCalledCard(c); }

void TSpeed::Lay()
{
  if (SpeedBar)
    SpeedBar->SetVisible(false);
  if (Cards.empty())
    return;
  FitCards(std::max(4, (CardCount() + 3) / 4));
  const int w = Cards[0]->Width(), h = Cards[0]->Height();
  const int x0 = (ClientWidth() - 5 * w + 61) / 2;
  const int s = h + 7;
  // Rows of four: the first above the middle, the second and fourth below it, the third on top.
  // More than sixteen cards go on rows further up.
  const int rowTop[4] = {ClientHeight() - 3 * s, ClientHeight() - 2 * s, ClientHeight() - 4 * s,
                         ClientHeight() - s};
  for (int i = 0; i < CardCount(); ++i) {
    const int row = i / 4;
    const int top = row < 4 ? rowTop[row] : ClientHeight() - (row + 1) * s;
    const int start = row == 1 || row == 2 ? x0 + 61 : x0;
    TNervousCard* c = CardAt(i);
    c->SetBounds(start + (i % 4) * (w + 7), top, w, h);
    c->SetVisible(true);
    PaintCard(c);
    c->SetGameState(gsUp);
  }
  if (SpeedBar) {
    // Above the highest row (the rows are not laid in the cards' order), clear of every card.
    int top = Cards.back()->Top();
    for (int i = 0; i < CardCount(); ++i)
      top = std::min(top, CardAt(i)->Top());
    SpeedBar->SetParent(this);
    SpeedBar->SetBounds(x0, std::max(0, top - 48), ClientWidth() - 2 * x0, 32);
    SpeedBar->SetMin(0);
    SpeedBar->SetPosition(0);
    SpeedBar->SetMax(CardCount());
    SpeedBar->SetEnabled(false);
  }
  ShowTitle("SPEED", 48, true);
}

void TSpeed::Arrange()
{
  Lay();
  if (Cards.empty() || CardGameStopped())
    return;
  if (MyBigMessageDlg("Click OK to start.", mtCustom, TMsgDlgButtons() << mbOK << mbCancel, -1, 8,
                      36) == mrYes)
    Run();
  else
    ShowPrompt("Click START to start.");
}

void TSpeed::Run()
{
  TEventScope scope(this);
  ShowPrompt("Listen carefully!\r\nClick the card!");
  if (SpeedBar)
    SpeedBar->SetVisible(true);
  std::vector<int> order(Cards.size());
  std::iota(order.begin(), order.end(), 0);
  for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(Random(i + 1))]);
  Called.clear();
  TNervousCard* last = nullptr;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (SpeedBar)
      SpeedBar->SetPosition(static_cast<int>(k));
    TNervousCard* c = CardAt(order[k]);
    last = c;
    Called.insert(Called.begin(), order[k]);
    if (OnPointDown)
      OnPointDown(c);
    if (c->OnSound)
      c->OnSound(c);
    GameWait(10);
    if (!Playing || CardGameStopped())
      break;
  }
  if (Playing) {
    if (SpeedBar)
      SpeedBar->SetMax(3000);
    GameWaitStop = false;
    const std::uint32_t start = GetTickCount();
    for (std::uint32_t elapsed = 0; elapsed < 3000 && !CardGameStopped() && !Called.empty();
         elapsed = GetTickCount() - start) {
      if (SpeedBar)
        SpeedBar->SetPosition(static_cast<int>(elapsed));
      WaitForEvents(10);
      Application->ProcessMessages();
    }
  }
  if (SpeedBar)
    SpeedBar->SetVisible(false);
  if (Playing && OnSpeedOver)
    OnSpeedOver(last);
  ShowPrompt("Click START to begin.");
}

void TSpeed::CardClick(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
  if (Button != mbLeft)
    return;
  TNervousCard* card = dynamic_cast<TNervousCard*>(Sender);
  if (!card)
    if (auto* control = dynamic_cast<TControl*>(Sender))
      card = dynamic_cast<TNervousCard*>(control->Parent());
  if (!card)
    return;
  const auto at = std::find(Called.begin(), Called.end(), card->Index);
  if (at == Called.end())
    return;
  TEventScope scope(this);
  if (OnPointUp)
    OnPointUp(card);
  card->SetGameState(gsDown);
  // The older calls behind it can no longer be answered.
  Called.erase(std::find(Called.begin(), Called.end(), card->Index), Called.end());
}
