// TPosterCard and TPoster: the card layer of a poster page.
#include "dialogue/poster/PosterCards.h"

#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "platform/classes/Streams.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Factory.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

// The tray size is a quarter of the full card, rounded down: 185 / 4 = 46 and 113 / 4 = 28.
const int kWidth = 185, kHeight = 113;
const int kTrayWidth = 46, kTrayHeight = 28;
const TColor kBackGrey = 8421504;
const TColor kFrameGreen = 16384;
// The largest scale a card takes (its largest size step): a record asking more is damaged.
const int kMaxScale = 400;

// Red sits in the low byte and blue in the third, each 0 to 31, with green at 128 to 159 between
// them, so the hue varies a little from card to card but stays green.
TColor RandomDarkGreen()
{
  return static_cast<TColor>(Random(32) | ((128 + Random(32)) << 8) | (Random(32) << 16));
}

// Keeps the order of the cards left in the list. A card that is not in it is no error: nothing
// changes.
void Erase(std::vector<TPosterCard*>& list, TPosterCard* c)
{
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

bool Contains(const std::vector<TPosterCard*>& list, TPosterCard* c)
{
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The steps and time of the last accelerated move of any card.
std::uint32_t lastMoveTick = 0;
// False until the first move, so that the initial tick of 0 is not taken for a recent one. These
// values are shared by the cards of every poster.
bool moved = false;
int lastStepX = 0, lastStepY = 0;

const TCharSet& PosterWordChars()
{
  static const TCharSet chars = TCharSet("'-") + TCharSet::Range('0', '9') +
                                TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
  return chars;
}

// A byte of 0 or 1. LoadFromStream takes any nonzero byte as true.
void WriteBool(TStream& s, bool v)
{
  s.WriteUInt8(v ? 1 : 0);
}

}  // namespace

// ---- the card

TPosterCard::TPosterCard(TComponent* AOwner) : TCustomSheetCard(AOwner)
{
  SetBevelInner(bvLowered);
  BackLetters = 0;
  Scale = 100;
  SizeStep = 1;
  SoundButton = new TSpeedButton(this);
  SoundButton->SetParent(this);
  SoundButton->SetBounds(kWidth - 22, 2, 20, 20);
  // Anchored without the left side, the buttons keep their size and follow the card's right
  // corners as it is resized.
  SoundButton->SetAnchors(TAnchors() << akTop << akRight);
  SoundButton->SetFlat(true);
  SoundButton->SetTransparent(true);
  SoundButton->SetCursor(crUpArrow);
  FlipButton = new TSpeedButton(this);
  FlipButton->SetParent(this);
  FlipButton->SetBounds(kWidth - 22, kHeight - 22, 20, 20);
  FlipButton->SetAnchors(TAnchors() << akRight << akBottom);
  FlipButton->SetFlat(true);
  FlipButton->SetTransparent(true);
  FlipButton->SetCursor(crUpArrow);
}

// DeleteCard, ClearPoster and the poster's destructor set poster_ to null first, so Forget runs
// only for a card destroyed by some other way.
TPosterCard::~TPosterCard()
{
  // A card may go with the tray it lies in before its poster frees it.
  if (poster_)
    poster_->Forget(this);
}

void TPosterCard::Repaint()
{
  PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
  PaintPicture(0);
  ShowWord(0);
}

// Moves the card between poster and tray and keeps InCards, OutCards and the selection in step
// with Reserved. Callers that loop over either list must loop over a copy, since both are edited
// here.
void TPosterCard::SetReserved(bool Value)
{
  if (Value == Reserved || !poster_)
    return;
  TPoster* p = poster_;
  Reserved = Value;
  if (Value) {
    WordLabel->Font()->SetSize(8);
    if (p->Tray)
      SetParent(p->Tray);
    // A provisional place at full tray size; ArrangeTray below gives the card its slot.
    SetBounds(1, 1, kTrayWidth, kTrayHeight);
    PaintPicture(0);
    ShowWord(0);
    PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
    SetState(1);
    if (p->CurrentCard == this)
      p->SelectCard(nullptr);
    Erase(p->InCards, this);
    // A copy put away goes into neither list: it is hidden but stays in Cards, so AllFromTray and
    // SwapWithTray do not bring it back, while DeleteCopies still finds it.
    if (IsCopy) {
      Hide();
    } else {
      p->OutCards.push_back(this);
    }
    BringToFront();
  } else {
    WordLabel->Font()->SetSize(24);
    SetParent(p);
    const int cw = p->ClientWidth(), ch = p->ClientHeight();
    int left, top;
    // During a drag the card appears centred under the pointer (92 is half of 185), and not lower
    // than fits: in a poster 600 high, a pointer at y 590 gives a top of 600 - 113 = 487.
    if (p->leftHeld_) {
      const TPoint m = p->ScreenToClient(p->pointer_);
      left = m.x - 92;
      top = std::min(m.y, ch - kHeight);
    } else {
      // A poster narrower than a card puts it at the left edge.
      left = cw - 186 > 0 ? Random(cw - 186 + 1) : 0;
      // Without a drag the card only peeks over the lower edge: in a poster 600 high its top falls
      // between 537 and 544, so about half of it shows.
      top = ch - 56 - Random(8);
    }
    SetBounds(left, top, kWidth, kHeight);
    PaintPicture(0);
    ShowWord(0);
    PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
    Erase(p->OutCards, this);
    p->InCards.push_back(this);
  }
  SoundButton->SetVisible(!Reserved);
  FlipButton->SetVisible(!Reserved);
  // Needed in both directions: a card that left the tray leaves a gap, and one that entered has no
  // slot yet.
  p->ArrangeTray();
}

void TPosterCard::SaveToStream(TStream& Stream)
{
  TCustomSheetCard::SaveToStream(Stream);
  WriteBool(Stream, Reserved);
  WriteBool(Stream, IsCopy);
}

void TPosterCard::LoadFromStream(TStream& Stream)
{
  // Cleared first, so that each early return below reports the record as not whole and LoadCards
  // removes the card.
  loadedWhole_ = false;
  Stream.SetPosition(0);
  TCardRecord r = Record();
  const int count = ReadCardRecord(Stream, r);
  // A scale past the largest card size comes only from a damaged record (it would make a
  // picture of any size): the record is refused before anything is applied.
  if (count > crScale && (r.Scale < 0 || r.Scale > kMaxScale))
    return;
  // A short record is still applied as far as it was read, but the card does not count as loaded
  // whole.
  ApplyRecord(r, count);
  if (count < crFieldCount || Stream.Size() - Stream.Position() < 2)
    return;
  Reserved = Stream.ReadUInt8() != 0;
  IsCopy = Stream.ReadUInt8() != 0;
  loadedWhole_ = true;
  // The check keeps a card that is loaded twice from being listed twice, which would make
  // SelectNext stop at it twice.
  if (poster_ && !Contains(poster_->InCards, this))
    poster_->InCards.push_back(this);
  Repaint();
  Show();
}

// The press may come from the card or its word label, so the sender does the conversion to screen
// coordinates. DownPoint has to be a screen point because the card moves under the pointer during
// the drag.
void TPosterCard::CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button != mbLeft || !poster_)
    return;
  auto* from = dynamic_cast<TControl*>(Sender);
  DragTarget = this;
  BringToFront();
  Dragging = true;
  DragOffset = TPoint(X, Y);
  DownPoint = from ? from->ClientToScreen(TPoint(X, Y)) : ClientToScreen(TPoint(X, Y));
  // SetReserved reads these two to put a card pulled out of the tray under the pointer.
  poster_->leftHeld_ = true;
  poster_->pointer_ = DownPoint;
}

void TPosterCard::CardMouseMove(TObject* Sender, TShiftState, int X, int Y)
{
  if (!Dragging || !poster_)
    return;
  TPoster* p = poster_;
  auto* from = dynamic_cast<TControl*>(Sender);
  const TPoint screen = from ? from->ClientToScreen(TPoint(X, Y)) : ClientToScreen(TPoint(X, Y));
  p->pointer_ = screen;
  const int parentWidth = Parent() ? Parent()->ClientWidth() : 0;
  // At least about half the card stays inside its parent: with a width of 185 and a parent 800
  // wide, left runs from -92 to 708. The inner max keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow.
  const int left = std::clamp(X + Left() - DragOffset.x, -Width() / 2,
                              std::max(-Width() / 2, parentWidth - Width() / 2));
  // The top is not clamped, because crossing an edge vertically is what moves a card into or out
  // of the tray.
  const int top = Y + Top() - DragOffset.y;
  SetBounds(left, top, Width(), Height());
  if (Reserved) {
    // A tray card pulled above the tray's top edge goes to the poster. Its grip was measured on
    // the shrunken card, so it is reset to the middle of the full-size one, where SetReserved has
    // just put the pointer.
    if (top < 0) {
      SetReserved(false);
      DragOffset = TPoint(92, 56);
    }
  } else if (p->ScreenToClient(screen).y > p->ClientHeight()) {
    // Selected first, so that SetReserved finds it current and reports an empty selection to
    // OnSelChanged.
    p->SelectCard(this);
    SetReserved(true);
    Dragging = false;
    DragTarget = nullptr;
  }
}

void TPosterCard::CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button != mbLeft || !poster_)
    return;
  TPoster* p = poster_;
  // Cleared before the Dragging test, since a card dropped into the tray by CardMouseMove has
  // already ended its drag while the button was still down.
  p->leftHeld_ = false;
  if (!Dragging)
    return;
  Dragging = false;
  DragTarget = nullptr;
  if (Reserved)
    return;
  auto* from = dynamic_cast<TControl*>(Sender);
  const TPoint screen = from ? from->ClientToScreen(TPoint(X, Y)) : ClientToScreen(TPoint(X, Y));
  // A release within one pixel of the press on both axes is a click: from (300, 200), a release at
  // (301, 199) opens the menu and one at (302, 200) does not.
  if (std::abs(screen.x - DownPoint.x) < 2 && std::abs(screen.y - DownPoint.y) < 2)
    ShowCardMenu();
  // The menu may have sent the card to the tray: only a card on the poster is selected.
  if (!Reserved)
    p->SelectCard(this);
}

void TPosterCard::ShowCardMenu()
{
  if (!poster_)
    return;
  TPoster* p = poster_;
  auto hide = [](TPosterCard* c) { c->SetReserved(true); };
  // The menu belongs to this call and is freed when it returns.
  std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
  menu->SetName("PosterCardMenu");
  TMenuItem* root = menu->Items();
  TMenuItem* swap = NewMenuItem(menu.get(), "miSwapFace", "絵と文字を入れ替える", [this](TObject*) {
    FaceKind = FaceKind == 1 ? 0 : 1;
    SetState(1);
  });
  // Only a face-up card (State 1) can swap picture and word.
  swap->SetEnabled(State == 1);
  root->Add(swap);
  root->Add(NewMenuItem(menu.get(), "miTurnOver", "裏返す",
                        [this](TObject*) { SetState(State == 1 ? 0 : 1); }));
  root->Add(NewMenuItem(menu.get(), "miToTray", "引っ込める", [this, hide](TObject*) { hide(this); }));
  root->Add(NewMenuItem(menu.get(), "miBelowToTray", "ここより下を引っ込める",
                        [this, p, hide](TObject*) {
                          const int top = Top();
                          // A copy of the list, because hiding a card erases it from InCards. The
                          // card's own top is read beforehand, and cards at exactly that height
                          // stay.
                          const std::vector<TPosterCard*> cards = p->InCards;
                          for (TPosterCard* c : cards)
                            if (c->Top() > top)
                              hide(c);
                        }));
  root->Add(NewMenuItem(menu.get(), "miCopy", "複写", [this, p](TObject*) { p->CopyCard(this); }));
  if (OnCardToImage) {
    TMenuItem* toImage = NewMenuItem(menu.get(), "miToImage", "イメージに変換");
    // The handler receives the menu item as its sender, so the card travels in the item's Tag.
    toImage->SetTag(reinterpret_cast<std::intptr_t>(this));
    toImage->OnClick = [this](TObject* s) {
      if (OnCardToImage)
        OnCardToImage(s);
    };
    root->Add(toImage);
  }
  root->Add(NewMenuItem(menu.get(), "miLine1", "-"));
  if (OnCardToImage)
    root->Add(NewMenuItem(menu.get(), "miHelp", "ヘルプ", [this](TObject* s) {
      if (OnCardHelp)
        OnCardHelp(s);
    }));
  root->Add(NewMenuItem(menu.get(), "miLine2", "-"));
  root->Add(NewMenuItem(menu.get(), "miCancel", "キャンセル"));
  // After a click both flags are already cleared, so the menu opens where the button went down.
  const TPoint at = p->leftHeld_ || Dragging ? p->pointer_ : DownPoint;
  menu->Popup(at.x, at.y);
}

// ---- the poster

TPoster::TPoster(TComponent* AOwner) : TCustomSheet(AOwner) {}

// Each card's link to the poster is cut here; otherwise its destructor would call Forget on a
// poster that is itself half destroyed.
TPoster::~TPoster()
{
  // The base frees the cards: they need not leave the lists one by one.
  for (TCustomSheetCard* c : Cards)
    if (auto* pc = dynamic_cast<TPosterCard*>(c))
      pc->poster_ = nullptr;
  InCards.clear();
  OutCards.clear();
  CurrentCard = nullptr;
}

// Drops the pointers to a card that is being destroyed. CurrentCard is cleared directly, so
// OnSelChanged is not raised.
void TPoster::Forget(TPosterCard* Card)
{
  Erase(InCards, Card);
  Erase(OutCards, Card);
  Cards.erase(std::remove(Cards.begin(), Cards.end(), Card), Cards.end());
  if (CurrentCard == Card)
    CurrentCard = nullptr;
}

// The new card enters Cards but neither InCards nor OutCards. The caller has to see to that, as
// CopyCard, LoadFromStream and Arrange do.
TPosterCard* TPoster::AddCard()
{
  auto* c = new TPosterCard(this);
  c->poster_ = this;
  c->SetParent(this);
  Cards.push_back(c);
  auto down = [c](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    c->CardMouseDown(s, b, sh, x, y);
  };
  auto move = [c](TObject* s, TShiftState sh, int x, int y) { c->CardMouseMove(s, sh, x, y); };
  auto up = [c](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    c->CardMouseUp(s, b, sh, x, y);
  };
  c->OnMouseDown = down;
  c->OnMouseMove = move;
  c->OnMouseUp = up;
  // The label covers part of the card, so it shares the handlers and a card can also be dragged by
  // its word.
  c->WordLabel->OnMouseDown = down;
  c->WordLabel->OnMouseMove = move;
  c->WordLabel->OnMouseUp = up;
  c->Reserved = false;
  // Sound events look up the poster's OnSound when they fire, so it may be assigned later.
  // OnCardToImage and OnCardHelp below are copied now and must be set before cards are added.
  c->OnSound = [this](TObject* s) {
    if (OnSound)
      OnSound(s);
  };
  c->SoundButton->OnClick = [this](TObject* s) {
    if (OnSound)
      OnSound(s);
  };
  c->FlipButton->OnClick = [c](TObject*) { c->ToggleFace(); };
  c->OnCardToImage = OnCardToImage;
  c->OnCardHelp = OnCardHelp;
  if (Glyphs) {
    SetButtonGlyph(c->SoundButton, Glyphs, SoundGlyphIndex);
    SetButtonGlyph(c->FlipButton, Glyphs, 13);
  }
  c->SetIndex(CardCount() - 1);
  return c;
}

// Deals the cards afresh in the order of Cards, copies included: the first ones fill a grid on the
// poster and the rest go to the tray. Both lists are rebuilt from nothing.
void TPoster::Arrange()
{
  if (Cards.empty())
    return;
  InCards.clear();
  OutCards.clear();
  auto* first = static_cast<TPosterCard*>(Cards.front());
  // The size the first card has on the poster (a card in the tray is shrunk).
  const int w = std::max(1, first->Scale * kWidth / 100);
  const int h = std::max(1, first->Scale * kHeight / 100);
  // At scale 100 a cell is 189 by 116, so a poster of 800 by 600 has 4 columns and 5 rows. One of
  // each is given up as margin, which leaves 3 * 4 = 12 places.
  const int cols = ClientWidth() / (w + 4), rows = ClientHeight() / (h + 3);
  // Under two columns or rows there is no place: every card waits in the tray.
  const int places = cols < 2 || rows < 2 ? 0 : (cols - 1) * (rows - 1);
  // Centres the reduced grid: for 800 by 600, x0 = (800 - 567) / 2 = 116 and y0 = (600 - 464) / 2
  // = 68.
  const int x0 = (ClientWidth() - (cols - 1) * (w + 4)) / 2;
  const int y0 = (ClientHeight() - (rows - 1) * (h + 3)) / 2;
  TProgressForm* progress = nullptr;
  ShowProgress(progress, "画像を並べています", CardCount(), false, this);
  // Closes the progress window on the way out, also when an exception ends the loop.
  struct TClose {
    TProgressForm*& Window;
    ~TClose() { CloseProgress(Window); }
  } close{progress};
  int k = 0;
  for (TCustomSheetCard* base : Cards) {
    auto* c = static_cast<TPosterCard*>(base);
    StepProgressBar(progress);
    if (k < places) {
      // Reached only when places is above 0, so cols is at least 2 and the divisor is not zero.
      const int col = k % (cols - 1), row = k / (cols - 1);
      c->SetParent(this);
      // The random shift of up to 3 pixels across and 2 down stays within the gaps of 4 and 3, so
      // neighbours do not overlap.
      c->SetBounds(x0 + col * (w + 4) + Random(4), y0 + row * (h + 3) + Random(3), w, h);
      c->SetState(1);
      c->Show();
      c->PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
      c->SoundButton->SetVisible(!c->SoundFile.empty() && c->SoundStart < c->SoundEnd);
      c->FlipButton->SetVisible(true);
      c->PaintPicture(0);
      c->WordLabel->Font()->SetSize(24);
      c->ShowWord(0);
      c->PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
      // Set directly: SetReserved would edit the lists being built here and lay out the tray again
      // for each card.
      c->Reserved = false;
      InCards.push_back(c);
    } else {
      c->SetBounds(0, 0, kTrayWidth, kTrayHeight);
      c->SetState(1);
      if (Tray)
        c->SetParent(Tray);
      c->Show();
      c->Reserved = true;
      c->SoundButton->SetVisible(false);
      c->FlipButton->SetVisible(false);
      c->PaintPicture(0);
      c->WordLabel->Font()->SetSize(8);
      c->ShowWord(0);
      c->PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
      OutCards.push_back(c);
    }
    ++k;
  }
  SelectCard(InCards.empty() ? nullptr : InCards.front());
  ArrangeTray();
}

void TPoster::ArrangeTray()
{
  if (!Tray)
    return;
  // Children of a scroll box are placed relative to the scrolled view, so it goes back to the top
  // before positions are set.
  if (auto* box = dynamic_cast<TScrollBox*>(Tray))
    box->VertScrollBar()->SetPosition(0);
  int x = 1, y = 1;
  for (TPosterCard* c : OutCards) {
    c->SetBounds(x, y, c->Width(), c->Height());
    x += c->Width() + 1;
    // Starts a new row when another card of this width would not fit. In a tray 200 wide, cards of
    // 46 stand at 1, 48, 95 and 142; then 189 + 47 passes 200 and the next row begins at y 30.
    if (x + c->Width() + 1 >= Tray->ClientWidth()) {
      x = 1;
      y += c->Height() + 1;
    }
  }
}

// Shuffles the cards on the poster into a loose grid sized by the first card's step. The last row
// takes whatever the rows above cannot hold. Tray cards are not moved, though Renumber gives them
// new numbers too.
void TPoster::Scatter()
{
  if (InCards.empty())
    return;
  const int s = CardScaleSteps[std::clamp(InCards.front()->SizeStep, 0, 5)];
  const int W = s * kWidth / 100, R = s * kHeight / 100 + 3;
  // 100 pixels are kept free each way. At scale 100, a poster of 800 by 600 gives 700 / 189 = 3
  // columns and 500 / 116 = 4 rows.
  const int cols = (ClientWidth() - 100) / (W + 4), rows = (ClientHeight() - 100) / R;
  // A poster too small for one column or row has nowhere to scatter to.
  if (cols <= 0 || rows <= 0)
    return;
  // This shuffle changes the order in which SelectNext and SelectPrevious walk. The second one
  // below decides only the places, so neighbours on the poster need not be neighbours in that
  // walk.
  for (int i = InCardCount() - 1; i > 0; --i)
    std::swap(InCards[static_cast<std::size_t>(i)], InCards[static_cast<std::size_t>(Random(i + 1))]);
  Renumber();
  const int x0 = (ClientWidth() - (W + 4) * cols) / 2, y0 = (ClientHeight() - R * rows) / 2;
  std::vector<TPosterCard*> order = InCards;
  for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(Random(i + 1))]);
  const int grid = cols * (rows - 1);
  const int n = static_cast<int>(order.size());
  for (int k = 0; k < n && k < grid; ++k) {
    TPosterCard* c = order[static_cast<std::size_t>(k)];
    c->SetLeft(x0 + (k % cols) * (W + 4) + Random(4));
    c->SetTop(y0 + (k / cols) * R + Random(3));
  }
  const int left = n - grid;
  if (left <= 0)
    return;
  int step = W + 4;
  // With too many cards the last row overlaps. For 15 cards on 3 by 4 places, 6 are left and the
  // step is 189 * 2 / 5 = 75, so the sixth lies 375 from x0, within the third column's start at
  // 378.
  if (n > cols * rows && left > 1)
    step = std::min(W, (W + 4) * (cols - 1) / (left - 1));
  int x = x0;
  const int y = y0 + (rows - 1) * R;
  for (int k = grid; k < n; ++k) {
    TPosterCard* c = order[static_cast<std::size_t>(k)];
    c->SetLeft(x);
    c->SetTop(y);
    // Each later card slides under the one before, so the left part of the row lies on top.
    c->SendToBack();
    x += step;
  }
}

void TPoster::SwapWithTray()
{
  // Both lists are copied before the first move; otherwise the cards just taken out of the tray
  // would be sent straight back.
  const std::vector<TPosterCard*> in = InCards, out = OutCards;
  for (TPosterCard* c : out)
    c->SetReserved(false);
  for (TPosterCard* c : in)
    c->SetReserved(true);
  Scatter();
}

void TPoster::AllToTray()
{
  const std::vector<TPosterCard*> in = InCards;
  // Goes backwards, as AllFromTray does, so the round trip restores the order: A, B, C enters an
  // empty tray as C, B, A and comes back to an empty poster as A, B, C.
  for (auto it = in.rbegin(); it != in.rend(); ++it)
    (*it)->SetReserved(true);
}

void TPoster::AllFromTray()
{
  const std::vector<TPosterCard*> out = OutCards;
  for (auto it = out.rbegin(); it != out.rend(); ++it)
    (*it)->SetReserved(false);
}

void TPoster::SizeUpAll()
{
  for (TPosterCard* c : InCards)
    c->SizeUp();
}

void TPoster::SizeDownAll()
{
  for (TPosterCard* c : InCards)
    c->SizeDown();
}

void TPoster::DeleteCopies()
{
  // Runs from the end, so that deleting a card does not shift those still to be visited.
  for (int i = CardCount() - 1; i >= 0; --i) {
    auto* c = static_cast<TPosterCard*>(Cards[static_cast<std::size_t>(i)]);
    if (c->IsCopy)
      DeleteCard(i);
  }
}

// The lists and the selection let go of the card while it still exists; the base class deletes it
// last. An index out of range is ignored.
void TPoster::DeleteCard(int Index)
{
  if (Index < 0 || Index >= CardCount())
    return;
  auto* c = static_cast<TPosterCard*>(Cards[static_cast<std::size_t>(Index)]);
  if (Contains(InCards, c))
    Erase(InCards, c);
  else
    Erase(OutCards, c);
  if (CurrentCard == c)
    SelectCard(nullptr);
  c->poster_ = nullptr;
  TCustomSheet::DeleteCard(Index);
}

// The selection is dropped first, so listeners hear of it while the cards still exist.
void TPoster::ClearPoster()
{
  SelectCard(nullptr);
  for (TCustomSheetCard* c : Cards)
    static_cast<TPosterCard*>(c)->poster_ = nullptr;
  InCards.clear();
  OutCards.clear();
  Clear();
}

// Raises OnSelChanged on each call, also for null or the card already selected.
void TPoster::SelectCard(TPosterCard* Card)
{
  CurrentCard = Card;
  if (OnSelChanged)
    OnSelChanged(Card);
}

// Steps through InCards and wraps from the last to the first. With nothing selected it starts at
// the first card; a current card that is not in the list leaves the selection as it is.
void TPoster::SelectNext()
{
  if (InCards.empty())
    return;
  if (!CurrentCard) {
    SelectCard(InCards.front());
    return;
  }
  auto it = std::find(InCards.begin(), InCards.end(), CurrentCard);
  if (it == InCards.end())
    return;
  ++it;
  SelectCard(it == InCards.end() ? InCards.front() : *it);
}

void TPoster::SelectPrevious()
{
  if (InCards.empty())
    return;
  if (!CurrentCard) {
    SelectCard(InCards.back());
    return;
  }
  auto it = std::find(InCards.begin(), InCards.end(), CurrentCard);
  if (it == InCards.end())
    return;
  SelectCard(it == InCards.begin() ? InCards.back() : *(it - 1));
}

// The copy lies 16 pixels right of and below its source, shows the same face and state, and comes
// to the front. It is not selected.
TPosterCard* TPoster::CopyCard(TPosterCard* Card)
{
  if (!Card)
    return nullptr;
  TPosterCard* c = AddCard();
  c->SetBounds(Card->Left() + 16, Card->Top() + 16, c->Width(), c->Height());
  c->IsCopy = true;
  c->Reserved = false;
  c->Word = Card->Word;
  c->PictureFile = Card->PictureFile;
  c->FieldFile = Card->FieldFile;
  c->FieldIndex = Card->FieldIndex;
  c->SoundFile = Card->SoundFile;
  c->SoundStart = Card->SoundStart;
  c->SoundEnd = Card->SoundEnd;
  c->FaceKind = Card->FaceKind;
  c->SetSizeStep(Card->SizeStep);
  InCards.push_back(c);
  c->PaintBack(kBackGrey, kFrameGreen, RandomDarkGreen());
  c->PaintPicture(0);
  c->ShowWord(0);
  c->SetState(Card->State);
  c->Show();
  c->BringToFront();
  return c;
}

// Gives the cards the numbers 1 to n in random order without repeats. The order of Cards itself
// does not change.
void TPoster::Renumber()
{
  std::vector<int> numbers(Cards.size());
  for (std::size_t i = 0; i < numbers.size(); ++i)
    numbers[i] = static_cast<int>(i) + 1;
  for (int i = static_cast<int>(numbers.size()) - 1; i > 0; --i)
    std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(Random(i + 1))]);
  for (std::size_t i = 0; i < Cards.size(); ++i) {
    Cards[i]->SetNumber(numbers[i]);
    Cards[i]->PaintBack(kBackGrey, BackColors[1], BackColors[2]);
  }
}

void TPoster::SaveCards(TStream& Stream)
{
  TProgressForm* progress = nullptr;
  ShowProgress(progress, "カードの処理中", CardCount(), false, this);
  struct TClose {
    TProgressForm*& Window;
    ~TClose() { CloseProgress(Window); }
  } close{progress};
  int written = 0;
  for (int i = 0; i < CardCount(); ++i) {
    auto* c = static_cast<TPosterCard*>(Cards[static_cast<std::size_t>(i)]);
    // Cards in the tray are left out, and so are copies that were put away, since these are
    // Reserved too.
    if (c->Reserved)
      continue;
    TMemoryStream record;
    c->SaveToStream(record);
    WriteCardListEntry(Stream, record.Bytes());
    ++written;
    StepProgress(progress, Format("%d / %d", {i + 1, written}));
  }
}

bool TPoster::LoadCards(TStream& Stream)
{
  bool damaged = false;
  const bool whole = ReadCardList(Stream, [&](TMemoryStream& entry) {
    // After a damaged record the page's reading is over: the rest is not trusted.
    if (damaged)
      return;
    // The card has to exist before its record can be read. If the record turns out damaged, this
    // card is still the last one, and that is the one deleted.
    TPosterCard* c = AddCard();
    c->LoadFromStream(entry);
    if (!c->LoadedWhole()) {
      damaged = true;
      DeleteCard(CardCount() - 1);
    }
  });
  return whole && !damaged;
}

void TPoster::MoveCardBy(TControl* Control, int DX, int DY)
{
  if (Control)
    Control->SetBounds(Control->Left() + DX, Control->Top() + DY, Control->Width(),
                       Control->Height());
}

void TPoster::MoveCardAccelerated(TControl* Control, int DX, int DY)
{
  const std::uint32_t now = GetTickCount();
  int sx = DX, sy = DY;
  // The unsigned difference stays right when the tick counter wraps round to 0.
  if (moved && now - lastMoveTick <= 100) {
    // Integer arithmetic: a step of 20 becomes 22, 24, then 26, while one under 10 keeps its size.
    sx = lastStepX * 11 / 10;
    sy = lastStepY * 11 / 10;
    // A held key speeds the card up, but never past a step across the whole poster.
    if (Control && Control->Parent()) {
      const int w = std::max(1, Control->Parent()->ClientWidth());
      const int h = std::max(1, Control->Parent()->ClientHeight());
      sx = std::clamp(sx, -w, w);
      sy = std::clamp(sy, -h, h);
    }
  }
  moved = true;
  lastMoveTick = now;
  // The step is stored after the clamp, so a key held for long cannot make it grow without limit.
  lastStepX = sx;
  lastStepY = sy;
  MoveCardBy(Control, sx, sy);
}

// ---- the first poster of the board

void FillPosterFromTitle(TPoster* Poster, TPlayCards* Phrases, IMainWindow* Main)
{
  if (!Poster)
    return;
  Poster->ClearPoster();
  const TCursor old = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  // Each random part stays within its own colour byte: the base has blue 196, green 244 and red
  // 199, which rise to at most 227, 251 and 230, so nothing carries over.
  Poster->SetColor(static_cast<TColor>(12907719 + (Random(32) << 16) + (Random(8) << 8) +
                                       Random(32)));
  std::set<std::pair<AnsiString, int>> pictures;
  std::set<AnsiString> words;
  // Without phrases the poster ends up cleared and empty.
  const int count = Phrases ? Phrases->Count() : 0;
  for (int p = 0; p < count; ++p) {
    const TPlayCardItem item = Phrases->Item(p);
    if (!IsPictureTextCard(item) || !Main)
      continue;
    const AnsiString picture = Main->ExpandPicturePath(item.Picture);
    if (picture.empty() || !FileExists(LowerCase(picture)))
      continue;
    const AnsiString field = GetCommaTextValue(item.DataText, "IFF");
    // The field index counts only along with a field name; -1 stands for none. It is part of the
    // key below, so two fields of one picture give two cards.
    const int fieldIndex =
        field.empty() ? -1 : StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1);
    // The picture is noted before the word is checked. A phrase dropped for its word therefore
    // still uses up its picture, and a later phrase with that picture and field is skipped.
    if (!pictures.insert({LowerCase(picture), fieldIndex}).second)
      continue;
    const AnsiString word = TrimToChars(Phrases->GetRangeText(p), PosterWordChars());
    // Compared in lower case, so "Dog" and "dog" give one card. An empty word is treated like any
    // other and passes once.
    if (!words.insert(LowerCase(word)).second)
      continue;
    TPosterCard* c = Poster->AddCard();
    // Kept relative to the program's folder; the field file is then built on the same relative
    // folder.
    c->PictureFile = RelativePathTo(picture, ExeDir());
    if (!field.empty()) {
      c->FieldFile = ExtractFilePath(c->PictureFile) + field;
      c->FieldIndex = fieldIndex;
    }
    c->Word = word;
    c->SoundFile = Main->TrackMediaFile(Phrases->GetStartTrack(p));
    c->SoundStart = Phrases->GetStartValue(p);
    c->SoundEnd = Phrases->GetEndValue(p);
    c->FaceKind = 1;
  }
  Screen->SetCursor(old);
  // The new cards are in neither list yet. Arrange sorts them onto the poster or into the tray and
  // paints them.
  Poster->Arrange();
  if (TCustomForm* f = GetParentForm(Poster))
    f->SetEnabled(true);
}
