#pragma once
// The card layer of a poster page: picture-and-word cards that lie face up on the poster or wait,
// shrunk, in a tray beside it. The learner drags them about (out of the tray and back into it
// across the poster's lower edge), flips them, swaps picture and word, copies them and hears
// them; a click opens a card's menu. The poster file keeps the cards on the poster in the
// card-list stream, each card's record followed by its tray and copy bytes.
#include "dialogue/cards/Nervous.h"

#include <cstdint>
#include <vector>

class IMainWindow;
class TImageList;
class TMenuItem;
class TPlayCards;
class TPoster;
class TSpeedButton;

class TPosterCard : public TCustomSheetCard {
public:
  explicit TPosterCard(TComponent* AOwner);
  ~TPosterCard() override;

  bool Reserved = false;
  bool IsCopy = false;
  TControl* DragTarget = nullptr;
  bool Dragging = false;
  TPoint DragOffset;
  TPoint DownPoint;
  TSpeedButton* SoundButton = nullptr;
  TSpeedButton* FlipButton = nullptr;
  TNotifyEvent OnCardToImage, OnCardHelp;

  void SetReserved(bool Value);
  // The card record, then Reserved and IsCopy as one byte each. Loading a whole record puts the
  // card on its poster, painted and shown.
  void SaveToStream(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  // Whether the last LoadFromStream read the record whole.
  bool LoadedWhole() const { return loadedWhole_; }
  void ShowCardMenu();

  // The drag handlers of the card and its word label (coordinates in the card).
  void CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CardMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  TPoster* Poster() const { return poster_; }

private:
  friend class TPoster;
  // Paints the back in the poster's colours, the whole picture and the unchanged word.
  void Repaint();
  TPoster* poster_ = nullptr;
  bool loadedWhole_ = false;
};

class TPoster : public TCustomSheet {
public:
  explicit TPoster(TComponent* AOwner);
  ~TPoster() override;

  TNotifyEvent OnSound;
  TNotifyEvent OnCardToImage;
  TNotifyEvent OnSelChanged;
  TNotifyEvent OnCardHelp;
  std::vector<TPosterCard*> InCards;
  std::vector<TPosterCard*> OutCards;
  TPosterCard* CurrentCard = nullptr;
  TWinControl* Tray = nullptr;
  TImageList* Glyphs = nullptr;
  int SoundGlyphIndex = 0;

  int InCardCount() const { return static_cast<int>(InCards.size()); }
  int OutCardCount() const { return static_cast<int>(OutCards.size()); }

  TPosterCard* AddCard();
  void Arrange();
  void ArrangeTray();
  void Scatter();
  void SwapWithTray();
  void AllToTray();
  void AllFromTray();
  void SizeUpAll();
  void SizeDownAll();
  void DeleteCopies();
  void DeleteCard(int Index) override;
  void ClearPoster();
  void SelectCard(TPosterCard* Card);
  void SelectNext();
  void SelectPrevious();
  TPosterCard* CopyCard(TPosterCard* Card);
  void Renumber();
  // The card-list stream of the cards on the poster; and the cards of one added (false when an
  // entry or a card record is damaged: the cards before it stay).
  void SaveCards(TStream& Stream);
  bool LoadCards(TStream& Stream);

  static void MoveCardBy(TControl* Control, int DX, int DY);
  // MoveCardBy, with steps growing by a tenth while the calls come within 100 ms of each other
  // (a held key); a step stops growing at the size of the control's parent.
  static void MoveCardAccelerated(TControl* Control, int DX, int DY);

  // Whether the left button is held on one of the poster's cards.
  bool LeftButtonHeld() const { return leftHeld_; }

private:
  friend class TPosterCard;
  void Forget(TPosterCard* Card);
  bool leftHeld_ = false;
  // The pointer's screen position as the cards' drag last saw it.
  TPoint pointer_;
};

// The poster board's first poster, dealt from the open title: one card per picture-and-text phrase
// whose picture exists, the first of each picture and field and then of each word, in title order,
// picture face up; then Arrange.
void FillPosterFromTitle(TPoster* Poster, TPlayCards* Phrases, IMainWindow* Main);
