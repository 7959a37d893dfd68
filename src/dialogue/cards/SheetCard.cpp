// TCustomSheetCard and TCustomSheet: a card's back, faces, size steps and record; the sheet's
// list of cards and its card-list stream; the unit's waits and helpers.
#include "dialogue/cards/Nervous.h"

#include "foundation/messages/myMessages.h"
#include "foundation/pictures/ImageFieldPicture.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>

// Percentages of the base card size; two steps up doubles it (100, 200, 400). SetScale also
// derives the word's font size from this table.
const int CardScaleSteps[6] = {71, 100, 141, 200, 283, 400};
// Shared by all cards: one PaintBack call with real colours changes what every later repaint uses.
TColor BackColors[3] = {static_cast<TColor>(-1), static_cast<TColor>(-1),
                        static_cast<TColor>(-1)};
// The number of questions must stay in step with Random(8) in AskConfirmQuestion.
const char* const ConfirmQuestions[8] = {"Are you sure?",         "Is this OK?",
                                         "Do you agree?",         "Do you think it's right?",
                                         "Is this true?",         "OK with you?",
                                         "Final decision?",       "Is this your final answer?"};
// Once set, it stays set until GameWait, or a caller such as TSpeed::Run, clears it.
bool GameWaitStop = false;

namespace {
const int kCardWidth = 185;
const int kCardHeight = 113;
std::function<bool()> g_closingCheck;
}  // namespace

void SetCardGameClosingCheck(std::function<bool()> Check)
{
  g_closingCheck = std::move(Check);
}

// Asks the closing check only while no stop is recorded, and remembers a yes in GameWaitStop.
// Without a check, the flag alone decides.
bool CardGameStopped()
{
  if (!GameWaitStop && g_closingCheck && g_closingCheck())
    GameWaitStop = true;
  return GameWaitStop;
}

// Pumps messages while it waits, so handlers run inside this call and may discard cards;
// TSpeed::Run therefore waits under a TEventScope. A negative time counts as 0 and returns without
// pumping.
void GameWait(int Milliseconds)
{
  // A stop left from an earlier wait must not end this one; if the closing check still says yes,
  // the loop's first test sets the flag again.
  GameWaitStop = false;
  const std::uint32_t start = GetTickCount();
  const auto limit = static_cast<std::uint32_t>(std::max(0, Milliseconds));
  // The unsigned subtraction keeps the elapsed time right when the tick counter wraps past zero.
  while (!CardGameStopped() && GetTickCount() - start < limit) {
    // Slices of at most 10 ms keep the stop test prompt. The clock is read again here: with a
    // limit of 10 and 11 ms now gone, the difference wraps to a huge number and the min brings it
    // back to 10.
    WaitForEvents(std::min<std::uint32_t>(10, limit - (GetTickCount() - start)));
    Application->ProcessMessages();
  }
}

void SetButtonGlyph(TSpeedButton* Button, TImageList* Images, int Index)
{
  if (!Button || !Images)
    return;
  TBitmap bitmap;
  if (Images->GetBitmap(Index, &bitmap))
    Button->SetGlyph(&bitmap);
}

AnsiString BackLetterText(int Number)
{
  AnsiString text;
  // Builds the text from its last letter, with no zero digit: 26 gives Z; 28 gives B, then (28 -
  // 1) / 26 = 1 puts A in front, so AB. Zero or less gives an empty text.
  for (int n = Number; n > 0; n = (n - 1) / 26)
    text.insert(text.begin(), static_cast<char>('A' + (n - 1) % 26));
  return text;
}

bool AskConfirmQuestion(int FontSize)
{
  return MyBigMessageDlg(ConfirmQuestions[Random(8)], mtCustom, TMsgDlgButtons() << mbYes << mbNo,
                         -1, 8, FontSize) == mrYes;
}

// ---- the card

TCustomSheetCard::TCustomSheetCard(TComponent* AOwner) : TPanel(AOwner)
{
  SetBounds(0, 0, kCardWidth, kCardHeight);
  // Hidden until a layout such as TSpeed::Lay places and shows it.
  SetVisible(false);
  SetCursor(crHandPoint);
  SetBevelOuter(bvNone);
  BackImage = new TImage(this);
  BackImage->SetParent(this);
  BackImage->SetAlign(alClient);
  BackImage->SetEnabled(false);
  PicImage = new TImage(this);
  PicImage->SetParent(this);
  PicImage->SetBounds(0, 0, kCardWidth, kCardHeight);
  PicImage->SetAlign(alClient);
  PicImage->SetEnabled(false);
  PicImage->SetVisible(false);
  WordLabel = new TLabel(this);
  WordLabel->SetParent(this);
  WordLabel->SetAlign(alClient);
  WordLabel->SetAlignment(taCenter);
  WordLabel->SetLayout(tlCenter);
  WordLabel->SetWordWrap(true);
  WordLabel->SetTransparent(true);
  WordLabel->SetVisible(false);
  WordLabel->Font()->SetName("Georgia");
  WordLabel->Font()->SetSize(24);
  Timer = std::make_unique<TTimer>(this);
  Timer->SetEnabled(false);
  Timer->SetInterval(100);
  BtmSrc = std::make_unique<TBitmap>();
}

TCustomSheetCard::~TCustomSheetCard() = default;

TCustomSheet* TCustomSheetCard::Sheet() const
{
  return dynamic_cast<TCustomSheet*>(Parent());
}

// A BackColor of -1 repaints with the remembered colours, and the other two arguments are then
// ignored.
void TCustomSheetCard::PaintBack(TColor BackColor, TColor FrameColor, TColor FillColor)
{
  if (BackColor != static_cast<TColor>(-1)) {
    BackColors[0] = BackColor;
    BackColors[1] = FrameColor;
    BackColors[2] = FillColor;
  }
  TBitmap* b = BackImage->Picture()->Bitmap();
  b->SetSize(Width(), Height());
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(BackColors[0]);
  c->FillRect(TRect(0, 0, Width(), Height()));
  c->Pen()->SetColor(BackColors[1]);
  c->Pen()->SetWidth(2);
  c->Brush()->SetColor(BackColors[2]);
  c->RoundRect(8, 8, Width() - 8, Height() - 8, Width() / 3, Width() / 3);
  // Kind 1 puts letters on the back and kind 2 digits; any other kind leaves it plain.
  AnsiString letters;
  if (BackLetters == 1)
    letters = BackLetterText(Number);
  else if (BackLetters == 2)
    letters = IntToStr(Number);
  if (!letters.empty()) {
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetSize(36);
    c->Font()->SetColor(clWhite);
    c->TextOut(20, 20, letters);
  }
  BackImage->Invalidate();
}

// Loads the picture anew on each call, keeps it unscaled in BtmSrc and draws it centred on the
// face. HalfMode 1 then whites out the left part, 2 the right part.
void TCustomSheetCard::PaintPicture(int HalfMode)
{
  TBitmap bitmap;
  if (FileExists(PictureFile)) {
    LoadFieldPicture(&bitmap, PictureFile, FieldFile, -2, FieldIndex);
    const AnsiString ext = LowerCase(ExtractFileExt(PictureFile));
    bitmap.SetTransparent(ext == ".gif" || ext == ".bmp" ||
                          (!FieldFile.empty() && FileExists(FieldFile)));
  } else {
    bitmap.SetSize(Width(), Height());
    TCanvas* c = bitmap.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(TRect(0, 0, Width(), Height()));
    c->Font()->SetColor(clRed);
    c->TextOut(8, 20, "画像がありません");
    bitmap.SetTransparent(true);
  }
  BtmSrc->Assign(bitmap);

  TBitmap* face = PicImage->Picture()->Bitmap();
  face->SetSize(Width(), Height());
  TCanvas* c = face->Canvas();
  c->Brush()->SetColor(Color());
  c->FillRect(TRect(0, 0, Width(), Height()));
  const int w = Width() - 4, h = Height() - 4;
  const int pw = bitmap.Width(), ph = bitmap.Height();
  // A picture without size (a field that loaded nothing) leaves the face blank.
  if (pw > 0 && ph > 0 && w > 0 && h > 0) {
    int dw = w, dh = h;
    // Fits the picture into the card less 4 pixels, keeping its proportions; long long guards the
    // products against overflow. On a 185 x 113 card, 400 x 300 gives 43600 - 54300 < 1, so height
    // 109 rules and the width is 145; 800 x 200 takes the full width 181 and height 45.
    if (static_cast<long long>(h) * pw - static_cast<long long>(w) * ph < 1)
      dw = static_cast<int>(static_cast<long long>(h) * pw / ph);
    else
      dh = static_cast<int>(static_cast<long long>(w) * ph / pw);
    const int left = (Width() - dw) / 2, top = (Height() - dh) / 2;
    PictureRect = TRect(left, top, left + dw, top + dh);
    c->StretchDraw(PictureRect, &bitmap);
  } else {
    PictureRect = TRect(0, 0, 0, 0);
  }
  if (HalfMode == 1 || HalfMode == 2) {
    const int L = PictureRect.Left, R = PictureRect.Right, H = Height();
    // The cut slants from three quarters of the picture's width at the top to one quarter at the
    // bottom: with edges at 20 and 165, from x 128 to x 56.
    std::vector<TPoint> p = {TPoint((3 * R + L) / 4, 0), TPoint((R + 3 * L) / 4, H)};
    if (HalfMode == 2) {
      p.push_back(TPoint(R, H));
      p.push_back(TPoint(R, 0));
    } else {
      p.push_back(TPoint(0, H));
      p.push_back(TPoint(0, 0));
    }
    c->Pen()->SetColor(clWhite);
    c->Brush()->SetColor(clWhite);
    c->Polygon(p);
  }
  PicImage->Invalidate();
}

// Changes the caption only; Word keeps its own spelling for the record.
void TCustomSheetCard::ShowWord(int CaseMode)
{
  if (CaseMode == 1)
    WordLabel->SetCaption(AnsiUpperCase(Word));
  else if (CaseMode == 2)
    WordLabel->SetCaption(AnsiLowerCase(Word));
  else
    WordLabel->SetCaption(Word);
}

void TCustomSheetCard::SetBackTransparent(bool Value)
{
  BackImage->Picture()->Bitmap()->SetTransparent(Value);
  BackImage->SetTransparent(Value);
  BackImage->Invalidate();
}

void TCustomSheetCard::SetState(std::uint8_t Value)
{
  State = Value;
  // Takes back the red of state 5 when another state follows.
  SetColor(clWhite);
  switch (Value) {
  case 1:
    WordLabel->SetVisible(FaceKind == 0);
    PicImage->SetVisible(FaceKind == 1);
    BackImage->SetVisible(false);
    break;
  // Hides the whole card. No other state shows it again, so the caller must make it visible
  // itself.
  case 2:
    SetVisible(false);
    break;
  case 5:
    SetColor(clRed);
    SetBackTransparent(true);
    break;
  case 6:
    break;
  default:
    PicImage->SetVisible(false);
    WordLabel->SetVisible(false);
    BackImage->SetVisible(true);
    break;
  }
}

// Turns only between 0 and 1; a card in any other state stays as it is.
void TCustomSheetCard::ToggleFace()
{
  if (State == 0)
    SetState(1);
  else if (State == 1)
    SetState(0);
}

void TCustomSheetCard::SetBackLetters(std::uint8_t Kind)
{
  if (Kind == BackLetters)
    return;
  BackLetters = Kind;
  PaintBack(static_cast<TColor>(-1), static_cast<TColor>(-1), static_cast<TColor>(-1));
}

// The card's size follows Percent, the font follows SizeStep. At 141 percent the card becomes 260
// x 159, fractions dropped, with its top left corner kept.
void TCustomSheetCard::SetScale(int Percent)
{
  if (Percent <= 0 || Percent == Scale)
    return;
  Scale = Percent;
  SetBounds(Left(), Top(), Percent * kCardWidth / 100, Percent * kCardHeight / 100);
  PicImage->SetBounds(0, 0, Width(), Height());
  WordLabel->Font()->SetSize(CardScaleSteps[std::clamp(SizeStep, 0, 5)] * 24 / 100);
  // The faces are redone for the new size; this also returns the word to its own case and removes
  // a half cut.
  ShowWord(0);
  PaintBack(static_cast<TColor>(-1), static_cast<TColor>(-1), static_cast<TColor>(-1));
  PaintPicture(0);
}

void TCustomSheetCard::SetSizeStep(int Step)
{
  if (Step < 0 || Step >= 6 || Step == SizeStep)
    return;
  // Stored before the call because SetScale reads it for the font size.
  SizeStep = Step;
  SetScale(CardScaleSteps[Step]);
}

// Index counts from 0 and Number, painted on the back, from 1. The back is not repainted here.
void TCustomSheetCard::SetIndex(int I)
{
  Index = I;
  Number = I + 1;
}

TCardRecord TCustomSheetCard::Record() const
{
  TCardRecord r;
  r.Word = Word;
  r.PictureFile = PictureFile;
  r.FieldFile = FieldFile;
  r.FieldIndex = FieldIndex;
  r.SoundFile = SoundFile;
  r.SoundStart = SoundStart;
  r.SoundEnd = SoundEnd;
  r.FaceKind = FaceKind;
  r.BackLetters = BackLetters;
  r.State = State;
  r.SizeStep = SizeStep;
  r.Scale = Scale;
  r.Left = Left();
  r.Top = Top();
  return r;
}

// Applies the first Count fields by field number, so a shorter record leaves the rest untouched.
// Word, picture and sound fields are merely stored; showing them takes a later paint, or a scale
// change in the same record.
void TCustomSheetCard::ApplyRecord(const TCardRecord& r, int Count)
{
  for (int f = 0; f < Count && f < crFieldCount; ++f) {
    switch (f) {
    case crWord: Word = r.Word; break;
    case crPictureFile: PictureFile = r.PictureFile; break;
    case crFieldFile: FieldFile = r.FieldFile; break;
    case crFieldIndex: FieldIndex = r.FieldIndex; break;
    case crSoundFile: SoundFile = r.SoundFile; break;
    case crSoundStart: SoundStart = r.SoundStart; break;
    case crSoundEnd: SoundEnd = r.SoundEnd; break;
    case crFaceKind: FaceKind = r.FaceKind; break;
    case crBackLetters: SetBackLetters(r.BackLetters); break;
    case crState: SetState(r.State); break;
    case crSizeStep: SetSizeStep(r.SizeStep); break;
    case crScale: SetScale(r.Scale); break;
    case crLeft: SetLeft(r.Left); break;
    case crTop: SetTop(r.Top); break;
    default: break;
    }
  }
}

void TCustomSheetCard::SaveToStream(TStream& Stream)
{
  // Appends, whereas LoadFromStream reads from position 0, so each card needs a stream of its own.
  Stream.Seek(0, soFromEnd);
  WriteCardRecord(Stream, Record());
}

void TCustomSheetCard::LoadFromStream(TStream& Stream)
{
  Stream.SetPosition(0);
  // Starts from the card's present values, which stand in for fields the stream does not fill.
  TCardRecord r = Record();
  const int count = ReadCardRecord(Stream, r);
  ApplyRecord(r, count);
}

// ---- the sheet

TCustomSheet::TCustomSheet(TComponent* AOwner)
    : TPanel(AOwner), alive_(std::make_shared<bool>(true))
{}

TCustomSheet::~TCustomSheet()
{
  for (TCustomSheetCard* c : Cards)
    delete c;
  Cards.clear();
  eventDepth_ = 0;
  // Frees the cards still waiting from an event; the scheduled call later finds alive_ expired and
  // does nothing.
  FreeDiscarded();
}

// Takes over the card, which must already be out of Cards or it would be deleted twice. During an
// event it is only stopped, hidden and queued.
void TCustomSheet::Discard(TCustomSheetCard* Card)
{
  Card->Timer->SetEnabled(false);
  Card->SetVisible(false);
  if (eventDepth_ > 0)
    discarded_.push_back(Card);
  else
    delete Card;
}

void TCustomSheet::FreeDiscarded()
{
  std::vector<TCustomSheetCard*> cards;
  // Swapped out first, so the member list is already empty while the destructors run.
  cards.swap(discarded_);
  for (TCustomSheetCard* c : cards)
    delete c;
}

void TCustomSheet::Clear()
{
  std::vector<TCustomSheetCard*> cards;
  cards.swap(Cards);
  for (TCustomSheetCard* c : cards)
    Discard(c);
}

void TCustomSheet::DeleteCard(int Index)
{
  if (Index < 0 || Index >= CardCount())
    return;
  TCustomSheetCard* c = Cards[static_cast<std::size_t>(Index)];
  // Later cards move down one place; their Index and Number are not renumbered here.
  Cards.erase(Cards.begin() + Index);
  Discard(c);
}

// Scopes nest: a click handled while TSpeed::Run waits opens a second one, and only the end of the
// outermost schedules the freeing.
TCustomSheet::TEventScope::TEventScope(TCustomSheet* Sheet) : sheet_(Sheet)
{
  ++sheet_->eventDepth_;
}

TCustomSheet::TEventScope::~TEventScope()
{
  // The card whose event this was may be among the discarded ones, and its timer or mouse path
  // is still on the stack: they are freed from the message loop, after it.
  if (--sheet_->eventDepth_ == 0 && !sheet_->discarded_.empty()) {
    std::weak_ptr<bool> alive = sheet_->alive_;
    TCustomSheet* sheet = sheet_;
    Clock().Schedule(0, [alive, sheet] {
      // The sheet may be gone by now, or a new event may be running; in that case the end of its
      // scope schedules the freeing again.
      if (!alive.expired() && sheet->eventDepth_ == 0)
        sheet->FreeDiscarded();
    });
  }
}

void TCustomSheet::SaveCardList(TStream& Stream,
                                const std::function<bool(TCustomSheetCard*)>& Keep)
{
  for (TCustomSheetCard* c : Cards) {
    // An empty Keep saves all cards.
    if (Keep && !Keep(c))
      continue;
    TMemoryStream record;
    c->SaveToStream(record);
    WriteCardListEntry(Stream, record.Bytes());
  }
}

bool TCustomSheet::LoadCardList(TStream& Stream,
                                const std::function<TCustomSheetCard*()>& NewCard)
{
  return ReadCardList(Stream, [&](TMemoryStream& entry) {
    // Without a new card the entry is passed over and reading goes on. Adding the card to a sheet
    // is left to NewCard.
    if (TCustomSheetCard* c = NewCard ? NewCard() : nullptr)
      c->LoadFromStream(entry);
  });
}
