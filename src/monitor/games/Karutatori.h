#pragma once
// The karuta game: the phrases of the play order are dealt in rounds as numbered picture cards on
// a page of the monitor; the learner hears a phrase and touches its card. A round takes the
// phrases still to be asked first, then fills up with the others and with earlier cards, never
// two cards with the same picture or the same words.
#include "platform/classes/Object.h"
#include "platform/ui/UiTypes.h"

#include <vector>

class IMainWindow;
class TImageField;
class TWinControl;

class TKarutatori : public TObject {
public:
  TKarutatori();
  ~TKarutatori() override;

  // Phrase indexes: the candidates that may be asked now, the other candidates, the cards of the
  // earlier rounds, the cards of this round, all candidates, and the play order of this round.
  std::vector<int> Usable;
  std::vector<int> Others;
  std::vector<int> PreviousCards;
  std::vector<int> Cards;
  std::vector<int> Candidates;
  std::vector<int> PlayOrder;
  // The card controls of this round, in candidate order.
  std::vector<TImageField*> CardImages;

  int MaxCards = 0;
  // 0 upright cards (8 : 13), anything else lying cards (13 : 8).
  unsigned char AlignStyle = 0;
  int AreaHeight = 0;
  int AreaWidth = 0;
  TWinControl* Host = nullptr;
  bool ShowCardHint = false;
  int ReplayInterval = 0;
  int BorderLine = 100;
  TNotifyEvent OnCardClick;
  TMouseEvent OnCardMouseUp;
  // The monitor's hover notice, given to every card as its mouse-move event.
  TMouseMoveEvent OnCardMouseMove;
  // The play order of a new round goes to the main window through this.
  std::function<void(const std::vector<int>&)> OnPlayOrder;
  // The open title's phrases, the random-order setting, the picture files and the zoom come from
  // the main window.
  IMainWindow* MainWindow = nullptr;

  // Splits the candidates and deals a round; false when fewer than two cards could be dealt.
  bool PrepareCards();
  // Deals the next round and fills the play order with it.
  bool NextRound();
  bool BuildCards();
  // Usable := the candidates due for the game with this replay interval; true when there is one.
  bool SplitCandidates(int Interval);
  // The play order becomes this round's cards in a random order.
  void FillPlayOrder();
  void FreeCardImages();
  void Clear();
  // While a card's own event runs its control is not freed; it goes once the event is over.
  void BeginCardEvent() { ++cardEventDepth_; }
  void EndCardEvent();

  void SetAlignStyle(unsigned char Value) { AlignStyle = Value; }
  void SetCardCount(int Value) { MaxCards = Value; }
  void SetAreaHeight(int Value) { AreaHeight = Value; }
  void SetAreaWidth(int Value) { AreaWidth = Value; }
  void SetHost(TWinControl* Value) { Host = Value; }
  void SetOnCardClick(TNotifyEvent Value) { OnCardClick = std::move(Value); }
  void SetOnCardMouseUp(TMouseEvent Value) { OnCardMouseUp = std::move(Value); }
  void SetShowCardHint(bool Value);

  // The card of a phrase in this round; nullptr when it was not dealt.
  TImageField* CardOf(int Phrase) const;
  // Columns and rows of n cards over a W x H area, at least one of each.
  static void GridFor(int Count, int Width, int Height, unsigned char AlignStyle, int& Columns,
                      int& Rows);

private:
  std::vector<TImageField*> pendingFree_;
  int cardEventDepth_ = 0;
};
