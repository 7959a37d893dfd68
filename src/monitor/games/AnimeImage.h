#pragma once
// The game boards of the monitor. TAnimeImage composes, every 500 ms, a background gradation, an
// instruction text, an optional picture and its sprites on an off-screen bitmap and shows it; it
// tracks the sprite under the mouse and passes clicks on to it. TAnimeImageBaloon is the spelling
// game of balloons; TAnimeImageKey the animated keyboard with its hands and letter voices, and
// TAnimeImageKeyGame the typing game played on it.
#include "monitor/games/Shooting.h"

#include <memory>
#include <vector>

class TBitmap;
class TMediaPlayer;
class TStringList;
class TTimer;

enum TGradType { gtHorisontal, gtVertical, gtRainbow };

// Paints a gradation from c1 to c2 over the rectangle: textured bands across (gtHorisontal) or
// down (gtVertical), or rainbow arcs.
void PaintGradation(TCanvas* canvas, const TRect& rect, TColor c1, TColor c2, TGradType type);

class TAnimeImage : public TImage {
public:
  explicit TAnimeImage(TComponent* AOwner);
  ~TAnimeImage() override;

  virtual void TimerEvent(TObject* Sender);
  virtual void Clear();
  virtual void Start();

  // The sprites, drawn in list order (later ones on top); the board frees them.
  std::vector<TMovingImage*> Sprites;
  int AddSprite(TMovingImage* image);

  void Render();
  bool IsRunning() const;
  // The off-screen bitmap takes the parent's size.
  void FitBitmap();
  void SetHover(int index);

  int TextFontSize() const { return textFontSize_; }
  void SetTextFontSize(int v) { textFontSize_ = v; }
  TColor BackColor1() const { return backColor1_; }
  void SetBackColor1(TColor c) { backColor1_ = c; }
  TColor BackColor2() const { return backColor2_; }
  void SetBackColor2(TColor c) { backColor2_ = c; }
  const AnsiString& Comment() const { return comment_; }
  void SetComment(const AnsiString& text);
  int CommentFontSize() const { return commentFontSize_; }
  void SetCommentFontSize(int v) { commentFontSize_ = v; }
  TFontCharset CommentFontCharset() const { return commentFontCharset_; }
  void SetCommentFontCharset(TFontCharset v) { commentFontCharset_ = v; }
  const AnsiString& CommentFontName() const { return commentFontName_; }
  void SetCommentFontName(const AnsiString& v) { commentFontName_ = v; }
  int CommentLeft() const { return commentLeft_; }
  void SetCommentLeft(int v) { commentLeft_ = v; }
  int CommentTop() const { return commentTop_; }
  void SetCommentTop(int v) { commentTop_ = v; }
  TGradType GradType() const { return gradType_; }
  void SetGradType(TGradType v) { gradType_ = v; }
  int TimeLimit() const { return timeLimit_; }
  void SetTimeLimit(int v) { timeLimit_ = v; }
  bool ShowComment() const { return showComment_; }
  void SetShowComment(bool v) { showComment_ = v; }
  bool AutoGradation() const { return autoGradation_; }
  void SetAutoGradation(bool v) { autoGradation_ = v; }
  const AnsiString& ComPicture() const { return comPicture_; }
  // A file that does not exist empties the property; otherwise the picture is drawn stretched
  // into the 300 x 300 comment picture.
  void SetComPicture(const AnsiString& fileName);

  int HoverIndex = -1;
  int PrevHoverIndex = -1;
  // Set while a frame is composed; clearing it cancels that frame at its next check.
  bool Rendering = false;
  TStringList* CommentLines() const { return commentLines_.get(); }
  TTimer* AnimationTimer() const { return timer_.get(); }
  TBitmap* OffscreenBitmap() const { return bitmap_.get(); }

  // The topmost enabled sprite at a point of the board, or -1.
  int SpriteIndexAt(int x, int y, bool pixelExact) const;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;

private:
  std::unique_ptr<TTimer> timer_;
  std::unique_ptr<TBitmap> bitmap_;
  std::unique_ptr<TBitmap> comBitmap_;
  std::unique_ptr<TStringList> commentLines_;
  int textFontSize_ = 0;
  TColor backColor1_ = 0;
  TColor backColor2_ = 0;
  AnsiString comment_;
  int commentFontSize_ = 0;
  TFontCharset commentFontCharset_ = SHIFTJIS_CHARSET;
  AnsiString commentFontName_;
  int commentLeft_ = 0;
  int commentTop_ = 0;
  TGradType gradType_ = gtHorisontal;
  int timeLimit_ = 15000;
  bool showComment_ = true;
  bool autoGradation_ = true;
  AnsiString comPicture_;

protected:
  // A sprite lives on the board's parent, which frees it when it goes before the board does:
  // the board forgets it then, so that nothing frees it twice.
  void Notification(TComponent* component, bool removing) override;
};

class TAnimeImageBaloon : public TAnimeImage {
public:
  explicit TAnimeImageBaloon(TComponent* AOwner);

  AnsiString Answer;
  AnsiString Typed;
  AnsiString Letters;
  AnsiString ResultText;  // kept for the owner
  int DecoyCount = 0;     // extra letters: 0-2, or 3 for 0, 1 or 2 at random
  TMouseEvent OnBalloonMouseDown;

  TSIDirction Direction() const { return direction_; }
  void SetDirection(TSIDirction v) { direction_ = v; }
  bool Shuffle() const { return shuffle_; }
  void SetShuffle(bool v) { shuffle_ = v; }
  TImageFullVisible FullVisible() const { return fullVisible_; }
  void SetFullVisible(TImageFullVisible v) { fullVisible_ = v; }

  // One balloon per letter of the word (and the extra letters), lined up to drift in Direction.
  void SetupBalloons(const AnsiString& word);
  // Releases the next balloon when the one before has gone far enough, then renders.
  void TimerEvent(TObject* Sender) override;
  // Hides the first enabled balloon of that letter (without regard to case) and adds it to
  // Typed; false when none carries it.
  bool PopLetter(const AnsiString& key);
  void AddTyped(const AnsiString& letters);
  void SetTyped(const AnsiString& text) { Typed = text; }
  // 2 when Typed does not begin the answer, 1 when it is the whole answer, else 0.
  int CheckWord() const;
  void ClearBalloons();
  void Clear() override;
  int SpriteCount() const { return static_cast<int>(Sprites.size()); }
  // The sprite at i, or the board itself when i is out of range.
  TImage* SpriteAt(int i);

  // The letters a-z not in the lower-cased word, shuffled, as many as DecoyCount asks.
  AnsiString RandomExtraLetters(const AnsiString& word) const;

private:
  TSIDirction direction_ = sidLeft;
  bool shuffle_ = true;
  TImageFullVisible fullVisible_ = ivNone;
};

class TAnimeImageKey : public TAnimeImage {
public:
  explicit TAnimeImageKey(TComponent* AOwner);
  ~TAnimeImageKey() override;

  virtual void QueueKey(char c);

  TStringList* SoundTitles() const { return soundTitles_.get(); }
  TPoint LeftRest;
  TPoint RightRest;
  AnsiString KeyQueue;
  TImage* PicLeft = nullptr;  // the hand pictures (not owned)
  TImage* PicRight = nullptr;
  AnsiString SoundTitle;
  TMouseEvent OnKeyMouseDown;
  TKeyBoardImage* LeftHand = nullptr;
  TKeyBoardImage* RightHand = nullptr;
  TKeyBoardImage* Marker = nullptr;
  TMediaPlayer* Player = nullptr;  // speaks the letter names; not owned
  TTimer* KeyTimer() const { return keyTimer_.get(); }

  void BuildKeyboard();
  // Finds the titles (".qvc" with a ".wav" beside) under a folder, sub-folders included.
  bool FindSoundDictionaries(const AnsiString& folder);
  bool PickSoundDictionary();
  TKeyBoardImage* FindKey(char c) const;
  void MoveHandTo(TKeyBoardImage* key);
  void MarkKey(TKeyBoardImage* key);
  void PressKey(char c);
  void PlayLetterSound(char c, bool last);
  void PlayAndPress(char c, bool last);
  bool NextQueuedKey(char& c);
  void KeyTimerTick(TObject* Sender);
  void ResetHands();
  void Clear() override;

protected:
  void Notification(TComponent* component, bool removing) override;

private:
  void SearchDictionaries(const AnsiString& folder);
  TKeyBoardImage* MakeHand(const TImage* picture, int left, int top);
  std::unique_ptr<TStringList> soundTitles_;
  std::unique_ptr<TTimer> keyTimer_;
};

class TAnimeImageKeyGame : public TAnimeImageKey {
public:
  explicit TAnimeImageKeyGame(TComponent* AOwner);

  TAnimeImageBaloon* Balloons = nullptr;  // owned by the game
  std::uint32_t StartTickCount = 0;
  AnsiString Word;
  AnsiString ResultText;  // kept for the owner
  bool TimerOn() const;

  void SetWord(const AnsiString& word) { Word = word; }
  void StartBalloons();
  void StartRound();
  void GameKeyTick(TObject* Sender);
  void ClearBalloons();
  AnsiString GetTyped() const;
  void Clear() override;

private:
  bool keyTickBusy_ = false;
};
