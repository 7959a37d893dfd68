// TdlgMonitor: the karuta game's page, its cards' events and what the main window asks of it.
#include "monitor/dlgMonitorU.h"

#include "foundation/pictures/ImageField.h"
#include "monitor/games/Karutatori.h"
#include "platform/sys/Clock.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/frmCardU.h"

#include <algorithm>

namespace {

// The card a picture of the game belongs to.
TImageField* CardOfPicture(TObject* Sender)
{
  // Sender may be the card itself or a feedback picture lying on it, so the sender is tried first
  // and then its direct parent. A picture still parked on the page has no card as parent and gives
  // null.
  auto* control = dynamic_cast<TControl*>(Sender);
  if (!control)
    return nullptr;
  if (auto* card = dynamic_cast<TImageField*>(control))
    return card;
  return dynamic_cast<TImageField*>(control->Parent());
}

// The parent is changed first, because left and top count from the card's corner. Visibility is
// left alone, so placing a picture does not reveal it.
void PutInto(TImage* picture, TWinControl* card, int left, int top)
{
  if (!picture || !card)
    return;
  picture->SetParent(card);
  picture->SetLeft(left);
  picture->SetTop(top);
  picture->BringToFront();
}

// Leaves a 2 pixel margin: a 40 pixel picture on a card with a 200 by 150 client area goes to
// (158, 108).
void PutLowerRight(TImage* picture, TWinControl* card)
{
  if (picture && card)
    PutInto(picture, card, card->ClientWidth() - picture->Width() - 2,
            card->ClientHeight() - picture->Height() - 2);
}

// A picture larger than the card gets a negative offset and overhangs evenly: 96 pixels on a 60
// pixel card starts at -18.
void PutCentre(TImage* picture, TWinControl* card)
{
  if (picture && card)
    PutInto(picture, card, (card->ClientWidth() - picture->Width()) / 2,
            (card->ClientHeight() - picture->Height()) / 2);
}

}  // namespace

// Hands the game its play order, host, size, callbacks and settings. It creates no cards itself:
// tsKarutatoriShow and DealKaruta call PrepareCards afterwards.
void TdlgMonitor::SetUpKarutatori()
{
  if (!Karutatori || !MainWindow)
    return;
  Karutatori->MainWindow = MainWindow;
  Karutatori->PlayOrder = MainWindow->PlayOrderItems();
  Karutatori->Candidates = Karutatori->PlayOrder;
  Karutatori->SetHost(tsKarutatori);
  if (tsKarutatori) {
    Karutatori->SetAreaWidth(tsKarutatori->ClientWidth());
    Karutatori->SetAreaHeight(tsKarutatori->ClientHeight());
  }
  Karutatori->SetOnCardClick([this](TObject* s) { KarutaCardClicked(s); });
  Karutatori->SetOnCardMouseUp([this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KarutaCardMouseUp(s, b, sh, x, y);
  });
  Karutatori->OnCardMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
    HoverNotice(s, sh, x, y);
  };
  // The game reports a new play order through this callback, which passes it to the main window.
  // MainWindow is tested again because the callback runs later than this setup.
  Karutatori->OnPlayOrder = [this](const std::vector<int>& order) {
    if (MainWindow)
      MainWindow->SetPlayOrderItems(order);
  };
  // Needs Candidates, so it comes after they are filled. The wanted count is capped at what can be
  // dealt: 20 wanted with 12 candidates gives 12.
  Karutatori->SetCardCount(std::min(MainWindow->KarutaCardCountValue(),
                                    static_cast<int>(Karutatori->Candidates.size())));
  Karutatori->ReplayInterval = ReplayInterval;
  Karutatori->BorderLine = BorderLine;
  Karutatori->SetAlignStyle(static_cast<unsigned char>(MainWindow->KarutaAlignValue()));
}

// The page is shared with other games, so it deals cards only in mode 15.
void TdlgMonitor::tsKarutatoriShow(TObject*)
{
  if (MonitorMode != 15 || !Karutatori || !MainWindow)
    return;
  SetUpKarutatori();
  if (Karutatori->PrepareCards())
    ShowExerciseProgress();
  else
    ShowMessage("このタイトルは カルタ取りゲームに 使えません");
}

// Starts a game and returns its play order, or an empty list when there is no game or main window.
// The cards are prepared before the play order is filled, and the result is read last.
std::vector<int> TdlgMonitor::DealKaruta()
{
  if (!Karutatori || !MainWindow)
    return {};
  // The page deals when it shows; a game started before it showed takes the play order now.
  if (Karutatori->Candidates.empty() || Karutatori->Host != tsKarutatori)
    SetUpKarutatori();
  ShowExerciseProgress();
  // Each deal starts again from the base limit, so a value given to SetKarutaTimeLimit or
  // SetBaseTimeLimit reaches TimeLimit here.
  TimeLimit = BaseTimeLimit;
  Karutatori->PrepareCards();
  Karutatori->FillPlayOrder();
  return Karutatori->PlayOrder;
}

void TdlgMonitor::ClearKarutaCards()
{
  if (Karutatori)
    Karutatori->Clear();
}

void TdlgMonitor::SetKarutaTimeLimit(int Ms)
{
  BaseTimeLimit = Ms;
}

void TdlgMonitor::SetBaseTimeLimit(int Ms)
{
  BaseTimeLimit = Ms;
}

// State 0 is reported as -1; other states are returned unchanged.
int TdlgMonitor::ExerciseStepTaken() const
{
  // A question is presented once per entry: repeats of the entry do not ask it again.
  return AnswerState == 0 ? -1 : AnswerState;
}

// Gets the page ready for one phrase: hints off, the last touched card raised, and the pictures
// laid on the phrase's card without changing their visibility. With no card for the phrase, the
// pictures stay where they are.
void TdlgMonitor::PresentKarutaQuestion(int Phrase)
{
  if (!Karutatori)
    return;
  Karutatori->SetShowCardHint(false);
  // The touch picture still lies on the card clicked last, so its parent tells which card to
  // raise. This has to happen before the picture is moved to the new card below.
  if (imKarutatoriTouch)
    if (auto* last = dynamic_cast<TCustomPanel*>(imKarutatoriTouch->Parent()))
      last->SetBevelOuter(bvRaised);
  TImageField* card = Karutatori->CardOf(Phrase);
  if (!card)
    return;
  PutLowerRight(imKarutatoriAnswer, card);
  PutLowerRight(imKarutatoriTouch, card);
  PutInto(imKarutatoriLoss, card, 2, 2);
  PutCentre(imRedCross, card);
  PutCentre(imBikkuri, card);
}

// Takes a click only in state 1. The pictures move to the clicked card before the step runs, so
// they already lie there when the answer is judged.
void TdlgMonitor::KarutaCardClicked(TObject* Sender)
{
  if (AnswerState != 1 || !Karutatori)
    return;
  TImageField* card = CardOfPicture(Sender);
  if (!card)
    return;
  // The card stays while its own click runs, whatever the step does meanwhile.
  Karutatori->BeginCardEvent();
  // The destructor closes the card event on every way out, including an exception thrown by the
  // step.
  struct End {
    TKarutatori* game;
    ~End() { game->EndCardEvent(); }
  } end{Karutatori};
  PutLowerRight(imKarutatoriTouch, card);
  PutCentre(imRedCross, card);
  PutCentre(imMaru, card);
  // The card stays lowered until PresentKarutaQuestion raises it for the next question.
  card->SetBevelOuter(bvLowered);
  KarutaCardTouched(card->Tag());
  CardTouchTick = GetTickCount();
}

// Judges the touched phrase against the selected row of the play order. With order 5, 2, 9 and row
// 1, touching 2 runs step 2 and touching 9 runs step 4.
void TdlgMonitor::KarutaCardTouched(int Index)
{
  if (!MainWindow)
    return;
  const int row = MainWindow->SelectedPlayOrderRow();
  if (row < 0)
    return;
  TouchedPhrase = Index;
  const std::vector<int> order = MainWindow->PlayOrderItems();
  // A row beyond the end of the list gives -1 instead of reading outside it.
  const int asked =
      row < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(row)] : -1;
  ExerciseStep(Index == asked ? 2 : 4);
  if (Karutatori)
    Karutatori->SetShowCardHint(true);
}

// A right click opens the card's form, but not in state 1, while a touch is awaited.
void TdlgMonitor::KarutaCardMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button != mbRight || AnswerState == 1 || !MainWindow)
    return;
  TImageField* card = CardOfPicture(Sender);
  TPlayPackage* package = MainWindow->OpenPackage();
  // The tag indexes the package's cards below, so it is checked against their count first.
  if (!card || !package || card->Tag() < 0 || card->Tag() >= package->Cards.Count())
    return;
  // The card plays its phrase once; the repeat count comes back however the card ends.
  const int repeat = MainWindow->RepeatCountValue();
  MainWindow->SetRepeatCount(1);
  struct Restore {
    IMainWindow* main;
    int repeat;
    ~Restore() { main->SetRepeatCount(repeat); }
  } restore{MainWindow, repeat};
  // Declared after restore and so destroyed before it: the form is gone when the repeat count is
  // put back.
  TOwnedPtr<TfrmCard> form(NewForm<TfrmCard>(this));
  form->Player = MainWindow->Player();
  auto* control = dynamic_cast<TControl*>(Sender);
  // X and Y count from the sender, which may be a picture on the card, so the sender and not the
  // card converts them to the screen.
  const TPoint at = control ? control->ClientToScreen(TPoint(X, Y)) : TPoint(X, Y);
  form->WantedLeft = at.x;
  form->WantedTop = at.y;
  form->Card = package->Cards.Item(card->Tag());
  form->ShowModal();
}

// Hides the pictures and moves them from the cards back to the page. Callers run this before they
// clear the cards or delete the game, so no picture is still a child of a card by then.
void TdlgMonitor::ReturnFeedbackPictures()
{
  for (TImage* picture :
       {imKarutatoriAnswer, imKarutatoriLoss, imKarutatoriTouch, imBikkuri, imMaru, imRedCross})
    if (picture) {
      picture->SetVisible(false);
      if (tsKarutatori)
        picture->SetParent(tsKarutatori);
    }
}

void TdlgMonitor::ResetKarutaPage()
{
  ReturnFeedbackPictures();
  if (Karutatori) {
    Karutatori->FreeCardImages();
    Karutatori->Clear();
  }
}

void TdlgMonitor::FreeKarutatori()
{
  ReturnFeedbackPictures();
  delete Karutatori;
  // Cleared because the other karuta methods take null to mean that there is no game.
  Karutatori = nullptr;
}

// The most cards that can be dealt, one for each candidate; 0 without a game.
int TdlgMonitor::KarutaCardLimit() const
{
  return Karutatori ? static_cast<int>(Karutatori->Candidates.size()) : 0;
}

int TdlgMonitor::KarutaCardCount() const
{
  return Karutatori ? Karutatori->MaxCards : 0;
}

int TdlgMonitor::KarutaAlign() const
{
  return Karutatori ? Karutatori->AlignStyle : 0;
}

// Style and count are set before the images are freed and the cards prepared again, so the rebuilt
// cards use the new values. Count is passed on as given; KarutaCardLimit tells how many candidates
// there are.
void TdlgMonitor::ApplyKarutaLayout(int Align, int Count)
{
  if (!Karutatori)
    return;
  Karutatori->SetAlignStyle(static_cast<unsigned char>(Align));
  Karutatori->SetCardCount(Count);
  Karutatori->FreeCardImages();
  Karutatori->PrepareCards();
}
