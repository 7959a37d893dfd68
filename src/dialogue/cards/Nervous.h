#pragma once
// The card games' sheets and cards. A sheet is a panel that owns an ordered list of cards; a card
// is a panel with a painted back, a word face and a picture face. The concentration games
// (classic, matching, uncalled card) and the speed game derive from them, as does the poster's
// card layer. The sheets know nothing of titles: the page deals the cards, fills their fields and
// answers the sheets' events (sounds, score, verdict).
#include "dialogue/cards/CardStream.h"
#include "platform/ui/ExtCtrls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBitmap;
class TImageList;
class TLabel;
class TProgressBar;
class TSpeedButton;
class TTimer;
class TStream;
class TCustomSheet;

// Card sizes in per cent of 185 x 113: six steps of about the square root of two.
extern const int CardScaleSteps[6];
// The back, frame and fill colours every card paints its back with (-1 until a back is painted
// with colours).
extern TColor BackColors[3];
// The questions of the meeting mode, one picked at random.
extern const char* const ConfirmQuestions[8];
// Ends a running GameWait (the card page's close sets it).
extern bool GameWaitStop;

// Clears GameWaitStop, then processes messages until the time has passed or GameWaitStop is set.
// While the games' window is closing the wait ends at once.
void GameWait(int Milliseconds);
// The check that tells the games their window is closing (the card page sets it for its life;
// nullptr: none). While it answers true, GameWaitStop is kept set.
void SetCardGameClosingCheck(std::function<bool()> Check);
// GameWaitStop, set again first when the window is closing.
bool CardGameStopped();
// Copies one image of the list into the button's glyph.
void SetButtonGlyph(TSpeedButton* Button, TImageList* Images, int Index);
// The back letters of a number: "A" for 1, "Z" for 26, "AA" for 27 (bijective base 26).
AnsiString BackLetterText(int Number);
// The asked question of the meeting mode in large type, 8 pixels from the top of the screen and
// centred across; true for Yes.
bool AskConfirmQuestion(int FontSize);

class TCustomSheetCard : public TPanel {
public:
  explicit TCustomSheetCard(TComponent* AOwner);
  ~TCustomSheetCard() override;

  TImage* BackImage = nullptr;
  TImage* PicImage = nullptr;
  TLabel* WordLabel = nullptr;
  std::unique_ptr<TTimer> Timer;
  std::uint8_t State = 0;
  std::unique_ptr<TBitmap> BtmSrc;
  TRect PictureRect;
  TNotifyEvent OnSound;
  std::uint8_t BackLetters = 0;
  int Scale = 0;
  int SizeStep = 0;
  int Number = 0;
  int Index = 0;
  AnsiString Word;
  AnsiString PictureFile;
  AnsiString FieldFile;
  int FieldIndex = 0;
  AnsiString SoundFile;
  int SoundStart = 0, SoundEnd = 0;
  std::uint8_t FaceKind = 0;

  void PaintBack(TColor BackColor, TColor FrameColor, TColor FillColor);
  void PaintPicture(int HalfMode);
  void ShowWord(int CaseMode);
  void SetState(std::uint8_t Value);
  void ToggleFace();
  void SetBackLetters(std::uint8_t Kind);
  void SetScale(int Percent);
  void SetSizeStep(int Step);
  void SizeDown() { SetSizeStep(SizeStep - 1); }
  void SizeUp() { SetSizeStep(SizeStep + 1); }
  void SetNumber(int N) { Number = N; }
  void SetIndex(int I);
  // The card record: saved appended at the stream's end, loaded from the stream's start.
  virtual void SaveToStream(TStream& Stream);
  virtual void LoadFromStream(TStream& Stream);
  // The record of the card's fields, and the fields of a record applied in stream order (the
  // first Count of them).
  TCardRecord Record() const;
  void ApplyRecord(const TCardRecord& Record, int Count);
  // The card's back shows through (a red frame when the card's colour is red), or is opaque.
  void SetBackTransparent(bool Value);
  // The sheet the card lies on, or nullptr.
  TCustomSheet* Sheet() const;
};

class TCustomSheet : public TPanel {
public:
  explicit TCustomSheet(TComponent* AOwner);
  ~TCustomSheet() override;

  std::vector<TCustomSheetCard*> Cards;
  AnsiString CurrentSoundFile;
  int CurrentSoundStart = 0, CurrentSoundEnd = 0;

  void Clear();
  virtual void DeleteCard(int Index);
  int CardCount() const { return static_cast<int>(Cards.size()); }

  // The card-list stream: every card Keep accepts (all without it), in order; and the cards of a
  // stream added with NewCard. False when an entry was cut short (the cards before it stay).
  void SaveCardList(TStream& Stream, const std::function<bool(TCustomSheetCard*)>& Keep = {});
  bool LoadCardList(TStream& Stream, const std::function<TCustomSheetCard*()>& NewCard);

  // A card's own event (a click, its timer) may end in a new deal that clears the sheet: the
  // cards taken away then are freed once the outermost such event is over.
  class TEventScope {
  public:
    explicit TEventScope(TCustomSheet* Sheet);
    ~TEventScope();
    TEventScope(const TEventScope&) = delete;
    TEventScope& operator=(const TEventScope&) = delete;

  private:
    TCustomSheet* sheet_;
  };

protected:
  // Takes a card out of the sheet: hidden, and freed now or after the running card event.
  void Discard(TCustomSheetCard* Card);

private:
  void FreeDiscarded();
  std::shared_ptr<bool> alive_;
  int eventDepth_ = 0;
  std::vector<TCustomSheetCard*> discarded_;
};

// ---- the concentration games

class TNervous;

enum TNervousGameState : std::uint8_t {
  gsDown = 0, gsUp = 1, gsRemoved = 2, gsMatched = 3, gsMissed = 4, gsSelected = 5, gsFalling = 6
};

class TNervousCard : public TCustomSheetCard {
public:
  explicit TNervousCard(TComponent* AOwner);

  std::uint8_t GameState = 0;
  TNotifyEvent OnFaceUp;
  std::uint8_t GameFace = 0;
  int PairId = 0;
  TNervous* Owner = nullptr;

  void SetGameState(std::uint8_t Value);
  // Shows the face after Delay for Hold milliseconds (a card that is down).
  void ScheduleFlip(int Delay, int Hold);
  void DropAfter(int Milliseconds);
  void SetOnFaceUp(TNotifyEvent Event) { OnFaceUp = std::move(Event); }
  void TimerTick();
};

class TNervousMatchingCard : public TNervousCard {
public:
  explicit TNervousMatchingCard(TComponent* AOwner) : TNervousCard(AOwner) {}
  bool Uncalled = false;
  int HomeLeft = 0, HomeTop = 0;
};

using TScoreEvent = std::function<void(int Score)>;

class TNervous : public TCustomSheet {
public:
  explicit TNervous(TComponent* AOwner);

  int FirstCard = -1;
  int MeetingCard = -1;
  std::uint8_t MeetingMode = 0;
  TLabel* TitleLabel = nullptr;
  std::uint8_t GameType = 1;

  TNotifyEvent OnCardSound;
  TNotifyEvent OnCardFaceUp;
  TNotifyEvent OnTurnUpGood;
  TNotifyEvent OnTurnUpError;

  virtual TNervousCard* AddCard();
  virtual void Arrange();
  void ClearCards();
  TNervousCard* CardAt(int Index) const;
  virtual void Flash();
  void ShowPictures();
  void ShowWords();
  void ShowAllAndDrop();
  bool Animating() const;
  int RemainingCount() const;
  virtual bool InProgress() const;
  bool AnyFaceUp() const;
  void SetTitleLabel(TLabel* Label);
  void SetMeetingMode(std::uint8_t Value);
  // The classic game's turn of a card, and the meeting mode's choice of one.
  void TurnCard(int Index);
  void MeetingSelect(int Index);
  void CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // The sheet's cards painted for the game: back colours, and the face by GameFace.
  virtual void PaintCard(TNervousCard* Card);
  // Makes the card's current sound the sheet's.
  void TakeSound(TCustomSheetCard* Card);

protected:
  // Takes a new card of the uncalled and speed sheets: pressing it (card or word) runs Press,
  // its sound goes to OnCardSound.
  TNervousCard* AddCalledCard(TNervousCard* Card, TMouseEvent Press);
  // The face of a card of the uncalled and speed sheets: a grey back, and a picture or a word.
  void PaintCalledCard(TNervousCard* Card);
  // The classic layout from a first row's top.
  void LayRows(int FirstTop);
  // Makes the cards smaller where the sheet does not hold its layout at their own size: Rows rows
  // of cards one above the other, and the width of four cards and the alternate rows' indent.
  void FitCards(int Rows, int Top = 0);
  void ShowTitle(const AnsiString& Text, int FontSize, bool Top);
  // A prompt in the title label at (20, 20), as wide as its text.
  void ShowPrompt(const AnsiString& Text);
  void RestoreLook(TNervousCard* Card);
};

class TNervousMatching : public TNervous {
public:
  explicit TNervousMatching(TComponent* AOwner);

  TScoreEvent OnMatchingOver;
  // One entry per card; entry i (second half only) holds the card dropped beside card i.
  std::vector<TNervousMatchingCard*> Slots;

  TNervousCard* AddCard() override;
  void Arrange() override;
  void Flash() override;
  bool InProgress() const override;
  void SoundAll();
  void CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // What a drop does once the card stands at its dropped place.
  void CardDropped(TNervousMatchingCard* Card);
  // Judges the pairs of the filled slots and reports the score.
  void Judge();

private:
  void SendHome(TNervousMatchingCard* Card);
  void ThrowOut(TNervousCard* Card);
};

class TNervousUncalled : public TNervous {
public:
  explicit TNervousUncalled(TComponent* AOwner);

  TScoreEvent OnUncalledOver;

  TNervousCard* AddCard() override;
  void Arrange() override;
  bool InProgress() const override { return false; }
  void PlayRound();
  void CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintCard(TNervousCard* Card) override;
  // Turns the cards up one by one and marks the secret card; no prompt.
  void Deal();
  TNervousMatchingCard* UncalledCard() const;
};

// ---- the speed game

class TSpeedCard : public TNervousCard {
public:
  explicit TSpeedCard(TComponent* AOwner);
};

class TSpeed : public TNervous {
public:
  explicit TSpeed(TComponent* AOwner);

  TProgressBar* SpeedBar = nullptr;
  std::vector<int> Called;
  bool Playing = false;

  TNotifyEvent OnPointUp;
  TNotifyEvent OnPointDown;
  TNotifyEvent OnSpeedOver;

  TNervousCard* AddCard() override;
  void Arrange() override;
  // A picture card shows its whole picture; a word card follows the word-case rule.
  void PaintCard(TNervousCard* Card) override;
  // Lays the cards out face up and places the bar; no prompt.
  void Lay();
  void Run();
  void CardClick(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  bool GetPlaying() const { return Playing; }
  void SetPlaying(bool Value) { Playing = Value; }
};
