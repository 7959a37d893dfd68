// The crossword: the word list, the plate and its placement rules, the pictures and the drop of
// a head letter on them.
#include "dialogue/cards/CrossWords.h"

#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/ui/MouseMove.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <numeric>

namespace {

// Builds a crossword from a word list, lays out its cells and pictures, and judges the drop of a
// word's first cell on its picture. NewGame has NewPlate create the cells and Generate place the
// words; only then are the cells sized to the room left by the hint and pictures. Each picture's
// tag holds its word's index, so the list must not change during a game. A drag runs from
// CellMouseDown to CellDropped, which checks the letters read by RunFrom, colours a right word
// through MarkRun and calls a handler.
std::vector<int> Shuffled(int n)
{
  std::vector<int> order(static_cast<std::size_t>(std::max(0, n)));
  std::iota(order.begin(), order.end(), 0);
  // Each place from the last down swaps with a random one at or before it, so every index stays in
  // the order exactly once.
  for (int i = n - 1; i > 0; --i)
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(Random(i + 1))]);
  return order;
}

// Takes null as no letter, so that callers can pass CellAt's result for a place beyond the edge.
bool HoldsLetter(const TCrossCard* c)
{
  return c && c->CardState() == psLetter;
}

// Counts marked cells too, so a word that crosses an already solved one can still be read in full.
bool InWord(const TCrossCard* c)
{
  return c && (c->CardState() == psLetter || c->CardState() == psSelected ||
               c->CardState() == psUsed);
}

}  // namespace

// ---- the word list

int TDatas::Add(const AnsiString& Word, const AnsiString& PictureFile, const AnsiString& FieldFile,
                int FieldIndex, const AnsiString& SoundFile, int SoundStart, int SoundEnd)
{
  auto d = std::make_unique<TData>();
  d->Word = Word;
  d->PictureFile = PictureFile;
  d->FieldFile = FieldFile;
  d->FieldIndex = FieldIndex;
  d->SoundFile = SoundFile;
  d->SoundStart = SoundStart;
  d->SoundEnd = SoundEnd;
  items_.push_back(std::move(d));
  return Count() - 1;
}

// The list keeps ownership. Each entry is allocated separately, so a returned pointer stays valid
// while words are added, until the list is cleared or destroyed.
TData* TDatas::Items(int Index) const
{
  return Index >= 0 && Index < Count() ? items_[static_cast<std::size_t>(Index)].get() : nullptr;
}

// Where a word is listed twice, the first entry is found.
int TDatas::IndexOfWord(const AnsiString& Word) const
{
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->Word == Word)
      return i;
  return -1;
}

void TDatas::SetStartCell(int Index, TCrossCard* Cell)
{
  if (TData* d = Items(Index))
    d->StartCell = Cell;
}

// ---- a cell

TCrossCard::TCrossCard(TComponent* AOwner) : TPanel(AOwner) {}

// Going off limits hides the cell, but no state shows it again: NewPlate does that for the cells
// in use. Empty and letter leave the font colour alone, which works because each plate gets new
// cells.
void TCrossCard::SetCardState(TCardState Value)
{
  state_ = Value;
  if (Value == psOffLimits)
    SetVisible(false);
  else if (Value == psSelected)
    Font()->SetColor(clRed);
  else if (Value == psUsed)
    Font()->SetColor(clBlue);
}

// ---- the plate

TCrossPlate::TCrossPlate(TComponent* AOwner)
    : TPanel(AOwner), alive_(std::make_shared<bool>(true))
{}

TCrossPlate::~TCrossPlate()
{
  // The cells are created without an owner, so the plate deletes them itself, both the current
  // ones and those still waiting in oldCells_.
  for (TCrossCard* c : Cells)
    delete c;
  FreeOldCells();
}

void TCrossPlate::FreeOldCells()
{
  std::vector<TCrossCard*> cells;
  // The list is emptied before the deletes, so a second scheduled call finds nothing left to free.
  cells.swap(oldCells_);
  for (TCrossCard* c : cells)
    delete c;
}

TCrossCard* TCrossPlate::CellAt(int Column, int Row) const
{
  if (Column < 0 || Row < 0 || Column >= Columns || Row >= Rows)
    return nullptr;
  // Cells lie row by row: with 7 columns, column 2 of row 3 is index 2 + 3 * 7 = 23. The size
  // check covers a plate that has no cells yet.
  const std::size_t i = static_cast<std::size_t>(Column + Row * Columns);
  return i < Cells.size() ? Cells[i] : nullptr;
}

void TCrossPlate::ClearPlate()
{
  for (int i = 0; i < Words.Count(); ++i) {
    Words.Items(i)->Placed = false;
    Words.Items(i)->StartCell = nullptr;
  }
  // A new plate may be built from the drop of one of the old cells, whose mouse path is still
  // running: the old cells go hidden and are freed from the message loop.
  for (TCrossCard* c : Cells) {
    c->SetVisible(false);
    c->OnMouseDown = nullptr;
    oldCells_.push_back(c);
  }
  Cells.clear();
  if (!oldCells_.empty()) {
    // The plate may be destroyed before the scheduled call runs. The weak pointer expires with it,
    // and the call then leaves this untouched.
    std::weak_ptr<bool> alive = alive_;
    Clock().Schedule(0, [alive, this] {
      if (!alive.expired())
        FreeOldCells();
    });
  }
}

void TCrossPlate::NewPlate()
{
  ClearPlate();
  Repaint();
  SetColor(static_cast<TColor>(12514516 + (Random(16) << 16) + (Random(8) << 8) + Random(16)));
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column) {
      auto* c = new TCrossCard(nullptr);
      c->SetVisible(false);
      c->SetParent(this);
      c->SetName(Format("CrossCard_%D_%D", {column, row}));
      c->SetCaption("");
      c->CellIndex = static_cast<int>(Cells.size());
      c->SetCardState(psEmpty);
      Cells.push_back(c);
    }
  Generate();
  // Must come before CellRoom: a derived plate may change here what the room depends on, as
  // TCrossToPic does with the height of its hint.
  WordsPlaced();
  // Laid out once the words are placed: the pictures beside the plate are one per word.
  const TRect room = CellRoom();
  // The tightest of full size, width and height decides: a room 430 wide and 500 high with 7 by 7
  // cells gives min(89, 61, 71) = 61. The font shrinks in step, 56 * 61 / 89 = 38, but not below
  // 8.
  const int size = std::max(1, std::min({89, room.Width() / Columns, room.Height() / Rows}));
  CellSize = size;
  CellFontSize = std::max(8, 56 * size / 89);
  for (TCrossCard* c : Cells) {
    const int column = c->CellIndex % Columns;
    const int row = c->CellIndex / Columns;
    // Rows are measured up from the bottom edge, so spare height stays above the cells.
    c->SetBounds(room.Left + column * size, room.Bottom - (Rows - row) * size, size, size);
    c->Font()->SetSize(CellFontSize);
  }
  // Cells stay hidden until they have their final bounds; those off limits are left hidden for
  // good.
  for (TCrossCard* c : Cells)
    if (c->CardState() == psEmpty || c->CardState() == psLetter)
      c->SetVisible(true);
}

TRect TCrossPlate::CellRoom() const
{
  return TRect(4, 4, ClientWidth() - 4, ClientHeight() - 4);
}

int TCrossToPic::PlacedCount() const
{
  int placed = 0;
  for (int i = 0; i < Words.Count(); ++i)
    placed += Words.Items(i)->Placed ? 1 : 0;
  return placed;
}

TRect TCrossToPic::PictureBounds(int N) const
{
  // A picture of 142 by 89 takes a slot of 146 by 93, which leaves gaps of 4. At a height of 600 a
  // column holds 6, so picture 7 goes in the second column from the right, second from the bottom.
  // The max keeps the divisions below from dividing by zero on a low plate.
  const int perColumn = std::max(1, ClientHeight() / 93);
  const int left = ClientWidth() - 146 * (N / perColumn + 1);
  const int top = ClientHeight() - 93 * (N % perColumn + 1);
  return TRect(left, top, left + 142, top + 89);
}

void TCrossToPic::FitHint()
{
  // The pictures do not exist yet when this runs, so the test uses the bounds they will get from
  // PictureBounds.
  const int placed = PlacedCount();
  auto clear = [&] {
    const TRect hint = HintLabel->BoundsRect();
    if (hint.Right > ClientWidth() - 4)
      return false;
    TRect overlap;
    for (int n = 0; n < placed; ++n)
      if (IntersectRect(overlap, hint, PictureBounds(n)))
        return false;
    return true;
  };
  // The label takes its text's size anew only when told to.
  auto resize = [this](int size) {
    HintLabel->Font()->SetSize(size);
    HintLabel->SetAutoSize(false);
    HintLabel->SetAutoSize(true);
  };
  resize(36);
  // Steps down by 2 from 36 and stops at 12, even if the hint still meets a picture there.
  while (HintLabel->Font()->Size() > 12 && !clear())
    resize(HintLabel->Font()->Size() - 2);
}

void TCrossToPic::WordsPlaced()
{
  if (HintLabel)
    FitHint();
}

TRect TCrossToPic::CellRoom() const
{
  TRect room = TCrossPlate::CellRoom();
  // The pictures stand in columns 146 wide from the right edge, each as many as the height holds.
  const int placed = PlacedCount();
  const int perColumn = std::max(1, ClientHeight() / 93);
  // Rounds up to whole columns: 8 pictures at 6 per column take (8 + 5) / 6 = 2, or 292 pixels.
  // One column is kept free even when no word was placed.
  const int columns = std::max(1, (placed + perColumn - 1) / perColumn);
  room.Right = std::max(room.Left, ClientWidth() - 146 * columns - 4);
  if (HintLabel)
    room.Top = std::max(room.Top, HintLabel->Top() + HintLabel->Height() + 4);
  return room;
}

void TCrossPlate::Generate()
{
  // Every cell is tried once as a start, with the unplaced words in random order, and takes the
  // first that fits. So at most one word starts at a cell, and a word that fits nowhere stays
  // unplaced and gets no picture.
  for (int cellIndex : Shuffled(static_cast<int>(Cells.size()))) {
    TCrossCard* cell = Cells[static_cast<std::size_t>(cellIndex)];
    for (int w : Shuffled(Words.Count())) {
      TData* d = Words.Items(w);
      if (d->Placed || !TryPlace(cell, d->Word))
        continue;
      d->Placed = true;
      d->StartCell = cell;
      break;
    }
  }
  for (TCrossCard* c : Cells) {
    if (c->CardState() != psEmpty)
      continue;
    // About a third of the free cells, 2 outcomes of 6, are hidden. The others get a random letter
    // from the list but stay psEmpty, so RunFrom stops at them and a decoy never lengthens a word.
    if (Random(6) >= 4) {
      c->SetCardState(psOffLimits);
    } else if (Words.Count() > 0) {
      const AnsiString& word = Words.Items(Random(Words.Count()))->Word;
      if (!word.empty())
        c->SetCaption(AnsiString(1, word[static_cast<std::size_t>(Random(static_cast<int>(word.size())))]));
    }
  }
}

bool TCrossPlate::TryPlace(TCrossCard* Cell, const AnsiString& Word)
{
  if (!Cell || Word.empty())
    return false;
  const int column = Cell->CellIndex % Columns, row = Cell->CellIndex / Columns;
  // A coin toss picks the direction tried first, so that neither is favoured; the other is the
  // fallback.
  if (Random(2) == 0)
    return TryDown(column, row, Word) || TryAcross(column, row, Word);
  return TryAcross(column, row, Word) || TryDown(column, row, Word);
}

bool TCrossPlate::TryAcross(int Column, int Row, const AnsiString& Word)
{
  return TryLine(Column, Row, Word, true);
}

bool TCrossPlate::TryDown(int Column, int Row, const AnsiString& Word)
{
  return TryLine(Column, Row, Word, false);
}

// All checks come before the first change, so a refused word leaves the plate as it was. A word
// takes one cell per byte.
bool TCrossPlate::TryLine(int c, int r, const AnsiString& Word, bool Across)
{
  const int n = static_cast<int>(Word.size());
  const int dc = Across ? 1 : 0, dr = Across ? 0 : 1;
  if ((Across ? c : r) + n > (Across ? Columns : Rows))
    return false;
  auto at = [&](int i) { return CellAt(c + i * dc, r + i * dr); };
  for (int i = 0; i < n; ++i)
    if (!at(i) || at(i)->CardState() == psOffLimits)
      return false;
  // A letter directly before or after would join the word into a longer run, which would no longer
  // match the list.
  if (HoldsLetter(at(-1)) || HoldsLetter(at(n)))
    return false;
  // At least one cell must be new; otherwise a word contained in one already placed would be set
  // on top of it.
  bool adds = false;
  for (int i = 0; i < n; ++i)
    adds = adds || at(i)->CardState() == psEmpty;
  if (!adds)
    return false;
  for (int i = 0; i < n; ++i) {
    TCrossCard* cell = at(i);
    // A crossing is allowed only where both words have the same letter. Its side neighbours are
    // not checked, since they belong to the word being crossed.
    if (cell->CardState() == psLetter) {
      if (cell->Caption() != AnsiString(1, Word[static_cast<std::size_t>(i)]))
        return false;
    } else {
      // A new letter may not stand beside another across the word's direction.
      if (HoldsLetter(CellAt(c + i * dc - dr, r + i * dr - dc)) ||
          HoldsLetter(CellAt(c + i * dc + dr, r + i * dr + dc)))
        return false;
    }
  }
  for (int i = 0; i < n; ++i) {
    at(i)->SetCaption(AnsiString(1, Word[static_cast<std::size_t>(i)]));
    at(i)->SetCardState(psLetter);
  }
  // Closing both ends keeps later words from continuing this one and hides the cells there, so no
  // decoy stands in line with the word.
  if (TCrossCard* before = at(-1))
    before->SetCardState(psOffLimits);
  if (TCrossCard* after = at(n))
    after->SetCardState(psOffLimits);
  return true;
}

AnsiString TCrossPlate::RunFrom(int CellIndex, bool Across) const
{
  if (CellIndex < 0 || CellIndex >= static_cast<int>(Cells.size()))
    return AnsiString();
  const int c = CellIndex % Columns, r = CellIndex / Columns;
  AnsiString run;
  // The loop ends at the plate's edge at the latest, where CellAt gives null and InWord is false.
  for (int i = 0;; ++i) {
    const TCrossCard* cell = Across ? CellAt(c + i, r) : CellAt(c, r + i);
    if (!InWord(cell))
      break;
    run += cell->Caption();
  }
  return run;
}

void TCrossPlate::MarkRun(int CellIndex, bool Across, int Length)
{
  const int c = CellIndex % Columns, r = CellIndex / Columns;
  // A cell shared by two words takes the colour of the one marked last.
  for (int i = 0; i < Length; ++i)
    if (TCrossCard* cell = Across ? CellAt(c + i, r) : CellAt(c, r + i))
      cell->SetCardState(i == 0 ? psSelected : psUsed);
}

AnsiString TCrossPlate::WordAt(int CellIndex, bool Mark)
{
  AnsiString result;
  // Down is tried second and overwrites the result, so it wins when both runs are words. With Mark
  // set, both runs are then coloured.
  for (bool across : {true, false}) {
    const AnsiString run = RunFrom(CellIndex, across);
    if (!run.empty() && Words.IndexOfWord(run) >= 0) {
      result = run;
      if (Mark)
        MarkRun(CellIndex, across, static_cast<int>(run.size()));
    }
  }
  return result;
}

// ---- pictures

TExtraImageCrossGame::TExtraImageCrossGame(TComponent* AOwner) : TImageField(AOwner)
{
  SetBevelOuter(bvRaised);
  SetColor(clSilver);
}

// ---- the game

TCrossToPic::TCrossToPic(TComponent* AOwner) : TCrossPlate(AOwner)
{
  HintLabel = new TLabel(AOwner);
  HintLabel->SetParent(this);
  HintLabel->SetBounds(8, 8, HintLabel->Width(), HintLabel->Height());
  HintLabel->Font()->SetSize(36);
  HintLabel->Font()->SetColor(clMaroon);
  HintLabel->SetShowAccelChar(false);
  HintLabel->SetCaption("Drag and Drop the head letter\r\nonto the picture.");
}

TCrossToPic::~TCrossToPic()
{
  FreePictures();
}

void TCrossToPic::FreePictures()
{
  // The pictures have no owner, so they are deleted here, on a new game as well as on destruction.
  for (TExtraImageCrossGame* p : Pictures)
    delete p;
  Pictures.clear();
  picCount_ = 0;
}

void TCrossToPic::NewGame()
{
  FreePictures();
  ClearPlate();
  NewPlate();
  for (TCrossCard* c : Cells)
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      CellMouseDown(s, b, sh, x, y);
    };
  // Pictures.size() serves as the number of the placed word, so the pictures fill the slots
  // without gaps, just as FitHint and CellRoom counted them. The tag holds the index in the whole
  // list, which can be higher because unplaced words are skipped.
  for (int i = 0; i < Words.Count(); ++i) {
    TData* d = Words.Items(i);
    if (!d->Placed)
      continue;
    auto* p = new TExtraImageCrossGame(nullptr);
    p->SetParent(this);
    p->SendToBack();
    const TRect at = PictureBounds(static_cast<int>(Pictures.size()));
    p->SetBounds(at.Left, at.Top, at.Width(), at.Height());
    p->SetTag(i);
    p->ShowField(d->PictureFile, d->FieldFile, d->FieldIndex);
    p->SetVisible(true);
    Pictures.push_back(p);
  }
  picCount_ = static_cast<int>(Pictures.size());
  HintLabel->SetVisible(true);
  HintLabel->BringToFront();
  correctCount_ = 0;
  errorCount_ = 0;
}

void TCrossToPic::FinishGame()
{
  // Takes away the decoys and leaves all the words standing, solved or not.
  for (TCrossCard* c : Cells)
    if (!InWord(c))
      c->SetCardState(psOffLimits);
  HintLabel->SetVisible(false);
}

void TCrossToPic::CellMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int)
{
  auto* cell = dynamic_cast<TCrossCard*>(Sender);
  if (Button != mbLeft || !cell)
    return;
  // The home position is saved before the drag. The drop position is read after it, and the cell
  // is put back before the drop is judged, because a handler may start a new plate and retire this
  // cell. Nothing here touches the cell after CellDropped.
  const int left = cell->Left(), top = cell->Top();
  cell->BringToFront();
  MoveControlByMouse(cell);
  const int droppedLeft = cell->Left(), droppedTop = cell->Top();
  cell->SetBounds(left, top, cell->Width(), cell->Height());
  CellDropped(cell, droppedLeft, droppedTop);
}

void TCrossToPic::CellDropped(TCrossCard* Cell, int DroppedLeft, int DroppedTop)
{
  // The offsets are half a picture's 142 by 89, so a cell counts as on a picture when its left is
  // within 70 pixels of the picture's left and its top from 43 above to 44 below the picture's
  // top.
  const int x = DroppedLeft + 71, y = DroppedTop + 44;
  TExtraImageCrossGame* panel = nullptr;
  for (int i = 0; i < ControlCount() && !panel; ++i) {
    auto* p = dynamic_cast<TExtraImageCrossGame*>(Controls(i));
    if (p && p->Visible() && p->Left() < x && x < p->Left() + 142 && p->Top() < y &&
        y < p->Top() + 89)
      panel = p;
  }
  // A drop beside the pictures, or on one already solved and hidden, counts neither as right nor
  // as an error.
  if (!panel)
    return;
  TData* d = Words.Items(panel->Tag());
  if (!d)
    return;
  // Right only when the picture's word begins at this cell, across or down: the run from a
  // middle cell of a longer word may spell another listed word.
  bool across = false, right = false;
  if (d->StartCell == Cell)
    for (bool a : {true, false})
      if (!right && RunFrom(Cell->CellIndex, a) == d->Word) {
        right = true;
        across = a;
      }
  if (!right) {
    ++errorCount_;
    if (OnCardError)
      OnCardError(d);
    return;
  }
  ++correctCount_;
  MarkRun(Cell->CellIndex, across, static_cast<int>(d->Word.size()));
  // The picture is hidden before the handler runs, and the handler comes last: if it starts a new
  // game, NewGame deletes this panel.
  panel->SetVisible(false);
  if (OnCardCorrect)
    OnCardCorrect(d);
}
