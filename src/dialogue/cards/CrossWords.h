#pragma once
// The crossword game: a small crossword of the title's words on a plate of letter cells, free
// cells filled with decoy letters or hidden; the learner drags the head letter of each word onto
// its picture.
#include "foundation/pictures/ImageField.h"
#include "platform/ui/ExtCtrls.h"

#include <functional>
#include <memory>
#include <vector>

class TLabel;
class TCrossCard;

enum TCardState { psEmpty = 0, psLetter = 1, psOffLimits = 2, psSelected = 3, psUsed = 4 };

struct TData {
  AnsiString Word;
  AnsiString PictureFile;
  AnsiString FieldFile;  // relative to the picture's folder; empty for a whole picture
  int FieldIndex = -1;
  AnsiString SoundFile;
  int SoundStart = 0, SoundEnd = 0;
  bool Placed = false;
  TCrossCard* StartCell = nullptr;
};

class TDatas {
public:
  int Add(const AnsiString& Word, const AnsiString& PictureFile, const AnsiString& FieldFile,
          int FieldIndex, const AnsiString& SoundFile, int SoundStart, int SoundEnd);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  TData* Items(int Index) const;
  // Exact comparison; -1 when absent.
  int IndexOfWord(const AnsiString& Word) const;
  void SetStartCell(int Index, TCrossCard* Cell);

private:
  std::vector<std::unique_ptr<TData>> items_;
};

class TCrossCard : public TPanel {
public:
  explicit TCrossCard(TComponent* AOwner);
  TCardState CardState() const { return state_; }
  void SetCardState(TCardState Value);
  int CellIndex = 0;

private:
  TCardState state_ = psEmpty;
};

class TCrossPlate : public TPanel {
public:
  explicit TCrossPlate(TComponent* AOwner);
  ~TCrossPlate() override;

  std::vector<TCrossCard*> Cells;
  int Columns = 7;
  int Rows = 7;
  int CellSize = 89;
  int CellFontSize = 56;
  TDatas Words;

  void NewPlate();
  void ClearPlate();
  // The cell at a column and row; nullptr outside the plate.
  TCrossCard* CellAt(int Column, int Row) const;
  // The word that starts at a cell (across, or down, which wins); with Mark its first cell turns
  // red and the others blue. Empty when neither run is a word.
  AnsiString WordAt(int CellIndex, bool Mark);
  void Generate();
  bool TryPlace(TCrossCard* Cell, const AnsiString& Word);
  bool TryAcross(int Column, int Row, const AnsiString& Word);
  bool TryDown(int Column, int Row, const AnsiString& Word);

protected:
  // The part of the plate the cells may take: all of it but a margin of 4. The cells stand at
  // its bottom left, 89 pixels each, smaller where it holds less.
  virtual TRect CellRoom() const;
  // Called once the words are placed and before the cells are laid out in CellRoom.
  virtual void WordsPlaced() {}
  // The letters of the run from a cell rightwards (Across) or downwards.
  AnsiString RunFrom(int CellIndex, bool Across) const;
  void MarkRun(int CellIndex, bool Across, int Length);

private:
  bool TryLine(int Column, int Row, const AnsiString& Word, bool Across);
  void FreeOldCells();
  std::shared_ptr<bool> alive_;
  std::vector<TCrossCard*> oldCells_;
};

class TExtraImageCrossGame : public TImageField {
public:
  explicit TExtraImageCrossGame(TComponent* AOwner);
};

using TCrossWordEvent = std::function<void(TData* Word)>;

class TCrossToPic : public TCrossPlate {
public:
  // The hint label is owned by Owner (the page's window) and lies on the plate.
  explicit TCrossToPic(TComponent* AOwner);
  ~TCrossToPic() override;

  std::vector<TExtraImageCrossGame*> Pictures;
  TLabel* HintLabel = nullptr;
  TCrossWordEvent OnCardError;
  TCrossWordEvent OnCardCorrect;

  void NewGame();
  void FinishGame();
  int PicCount() const { return picCount_; }
  int CorrectCount() const { return correctCount_; }
  int ErrorCount() const { return errorCount_; }

  void CellMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // What a drop of the cell does, its left and top being where it was dropped (the cell has gone
  // back to its place).
  void CellDropped(TCrossCard* Cell, int DroppedLeft, int DroppedTop);

protected:
  // Below the hint and left of the pictures' columns, so that no cell covers a drop target.
  TRect CellRoom() const override;
  // Fits the hint to the pictures that are to come.
  void WordsPlaced() override;

private:
  void FreePictures();
  int PlacedCount() const;
  // Where the Nth placed word's picture stands: stacked up from the bottom right, a new column
  // to the left once one is as high as the plate.
  TRect PictureBounds(int N) const;
  // The hint in its full size where that stands clear of the pictures and within the plate,
  // else smaller until it does.
  void FitHint();
  int picCount_ = 0;
  int correctCount_ = 0;
  int errorCount_ = 0;
};
