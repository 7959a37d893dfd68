#pragma once
// The pop-up card: one phrase as a large flash card in a borderless modal window, with its main
// text, its sub text and explanation, its picture, and buttons to play it, change the text size
// and the volume. The games, the dialogue and the search window open it where the learner
// clicked; the caller makes it, shows it modally and frees it.
#include "platform/ui/Forms.h"
#include "titledata/phrases/PlayCardItem.h"

class TImage;
class TLabel;
class TOrvaMediaPlayer;
class TSpeedButton;
class TTrackBar;

// What the card asks of the main window, which sits above it: the volume and its two steps, and
// where a picture reference of the open title lies. The main window sets it when it is made.
class ICardHost {
public:
  virtual ~ICardHost() = default;
  virtual int GetVolume() = 0;
  virtual void SetVolume(int Volume) = 0;
  virtual void VolumeDown() = 0;
  virtual void VolumeUp() = 0;
  virtual AnsiString ExpandPicturePath(const AnsiString& Reference) = 0;
};
extern ICardHost* CardHost;

class TfrmCard : public TForm {
public:
  // The card is the global frmCard while it exists, so that the main window's volume keys move
  // its volume bar whoever opened it.
  explicit TfrmCard(TComponent* AOwner);
  ~TfrmCard() override;

  TPlayCardItem Card;
  int WantedLeft = 0;
  int WantedTop = 0;
  // Where on the screen the card must not lie (its opener's play bar, whose buttons stay in
  // sight): a card that would cover it goes below it, or above it where below has no room. Empty:
  // anywhere.
  TRect KeepClear;
  // Plays the phrase unless a play handler is set (not owned; may be none).
  TOrvaMediaPlayer* Player = nullptr;
  // Plays instead of Player; Sender is the play button, or nullptr for the Enter key.
  TNotifyEvent PlayHandler;
  void SetPlayHandler(TNotifyEvent Handler) { PlayHandler = std::move(Handler); }

  TLabel* lbMain;
  TLabel* lbSub;
  TSpeedButton* SpeedButton1;
  TSpeedButton* sbPlay;
  TImage* imVolume;
  TTrackBar* tbVolume;
  TSpeedButton* SpeedButton3;
  TSpeedButton* SpeedButton4;
  TSpeedButton* sbCopy;
  TImage* Image9;
  TImage* Image1;
  TImage* imPicture;

  // Lays the texts and the picture out and fits the window to them and to the screen.
  void LayOut();
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void sbPlayClick(TObject* Sender);
  void ChangeTextSize(int Delta);
  void tbVolumeChange(TObject* Sender);
  void DragWindow(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

private:
  bool layingOut_ = false;
};

extern TfrmCard* frmCard;
