#pragma once
// The monitor's multiple-choice board: a question line, an optional sub text, an optional
// picture, labelled choices each with a check box, and an explanation shown after the answer. A
// question builder loads a question; the learner answers with the mouse or with keys; the card
// judges the answer and tells its owner "correct" or "wrong" through OnAnswer. It is a plain
// object: everything it shows lives in the host scroll box it is given.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"
#include "platform/ui/Controls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TBitmap;
class TCheckBox;
class TImage;
class TImageField;
class TImageWithBackG;
class TLabel;
class TPicture;
class TScrollBox;
class TStringList;

class TTextCardGame : public TObject {
public:
  explicit TTextCardGame(TComponent* AOwner);
  ~TTextCardGame() override;

  // 0 idle, 1 waiting for the answer, 2 answered correctly, 3 timed out, 4 answered wrongly.
  std::uint8_t State = 0;
  TImageWithBackG* Background = nullptr;
  TLabel* QuestionLabel = nullptr;
  TLabel* SubLabel = nullptr;
  TImageField* QuestionImage = nullptr;
  std::vector<TLabel*> ChoiceLabels;
  std::vector<TCheckBox*> CheckBoxes;
  TLabel* ExplanationLabel = nullptr;
  TScrollBox* Host = nullptr;
  // Display positions of the correct choices; the first of them (-1 none).
  std::set<int> CorrectSet;
  int FirstCorrect = -1;
  bool ShowSubText = false;
  bool ShowExplanation = false;
  bool ShowComments = false;
  bool Horizontal = false;
  TLabel* ChosenLabel = nullptr;
  int ChosenIndex = -1;
  std::uint8_t Kind = 0;
  AnsiString QuestionText, SubText, PictureFile, FieldFile;
  int FieldIndex = -1;
  // Choice texts in display order; their comments in the same order, then extra explanation lines.
  std::unique_ptr<TStringList> Choices;
  std::unique_ptr<TStringList> Comments;
  bool FillBlank = false;
  bool Shuffle = false;
  bool CommentAll = false;
  std::vector<int> ChoiceObjects;
  char FirstKey = '1';
  // The pointing hand, the answer and loss pictures, the circle and the cross (not owned).
  TImage *ImgTouch = nullptr, *ImgAnswer = nullptr, *ImgLoss = nullptr, *ImgMaru = nullptr,
         *ImgBatsu = nullptr;

  // Fired when the state becomes 2 or 4; Sender is the label of the first correct choice.
  TNotifyEvent OnAnswer;
  TMouseEvent OnChoiceMouseUp;

  // What the card asks of the program around it; each may be left unset.
  // A picture reference resolved to its file ("" when not found).
  std::function<AnsiString(const AnsiString&)> ExpandPicturePath;
  // Whether the main media is a video (the picture area then shows it).
  std::function<bool()> MediaIsVideo;
  // The main-text size choice: the current entry (-1 none), the size of an entry (clamped to the
  // list), and one entry smaller (the monitor's smaller-font action).
  std::function<int()> FontSizeIndex;
  std::function<int(int)> FontSizeAt;
  std::function<void()> FontSmaller;
  // Run whenever the state is set (the play list's pause timer stops).
  std::function<void()> OnStateSet;

  void SetHost(TScrollBox* host);
  void SetBackPicture(const TPicture* picture);
  void SetOnAnswer(TNotifyEvent event) { OnAnswer = std::move(event); }
  void SetOnChoiceMouseUp(TMouseEvent event) { OnChoiceMouseUp = std::move(event); }
  void SetShowSubText(bool v) { ShowSubText = v; }
  void SetShowExplanation(bool v) { ShowExplanation = v; }
  void SetShowComments(bool v) { ShowComments = v; }
  void SetHorizontal(bool v) { Horizontal = v; }

  // Loads a question. The choices' objects are the phrase indexes; the correct set holds input
  // positions. Nothing happens without a host.
  void SetQuestion(const AnsiString& question, const AnsiString& subText, int kind, char firstKey,
                   const TStringList* comments, const TStringList& choices,
                   const std::set<int>& correct, int fieldIndex, const AnsiString& fieldFile,
                   const AnsiString& pictureFile);
  void SetState(int s);
  // The display position a key chooses, -1 for none.
  int ChoiceIndexOfKey(char key) const;
  // The label text of display position i ("" without labels).
  AnsiString ChoicePrefix(int i) const;
  void SelectChoice(int i);
  void Clear();
  void Resized();
  void TrimCards(int n);
  void ChoiceClick(TObject* Sender);
  void CheckBoxClick(TObject* Sender);
  void ChoiceMouseMove(TObject* Sender);
  void ChoiceMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void LayoutCards();
  int MeasureLayoutHeight(int size, int pictureWidth);

private:
  TComponent* owner_;
  std::unique_ptr<TPicture> backPicture_;
  std::unique_ptr<TBitmap> measure_;
  bool pictureShown_ = false;
  // The sub text with every blank filled by the first correct choice, when asked.
  AnsiString FilledSubText() const;
  int Gap() const;
};
