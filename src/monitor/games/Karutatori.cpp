// TKarutatori: dealing the karuta game's rounds and laying out its cards.
#include "monitor/games/Karutatori.h"

#include "foundation/data/Consts.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "monitor/exercises/ItemUsable.h"
#include "platform/classes/Lists.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "seams/IMainWindow.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace {

const char* const CardHint = "マウスの右クリックで、カード情報を表示して再生";

// The result points into the open package, so it is fetched anew by each method that needs it and
// not kept. Null without a main window or an open package.
TPlayCards* PhrasesOf(IMainWindow* main)
{
  TPlayPackage* package = main ? main->OpenPackage() : nullptr;
  return package ? &package->Cards : nullptr;
}

// The hourglass while the cards are dealt, the cursor as it was on every way out.
class THourGlass {
public:
  THourGlass()
  {
    if (Screen) {
      old_ = Screen->Cursor();
      Screen->SetCursor(crHourGlass);
    }
  }
  ~THourGlass()
  {
    if (Screen)
      Screen->SetCursor(old_);
  }
  // A copy would set the cursor back a second time, so copying is ruled out.
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

private:
  TCursor old_ = crDefault;
};

// Two cards are twins when they show the same picture and field, or the same words.
class TDistinctKeys {
public:
  explicit TDistinctKeys(const TPlayCards* phrases) : phrases_(phrases) {}
  // True, with the phrase's keys taken, when neither key was taken before.
  bool Take(int phrase)
  {
    const TPlayCardItem item = phrases_->Item(phrase);
    const AnsiString field = GetCommaTextValue(item.DataText, "IFI");
    // "A.jpg" with field 2 gives "a.jpg2", and without a field "a.jpg-1". Phrases with neither
    // picture nor field share the key "-1", so at most one of them is taken.
    const AnsiString pictureKey = LowerCase(item.Picture) + IntToStr(StrToIntDef(field, -1));
    // Case and closing punctuation do not count: "Hello!" and "hello" are twins.
    const AnsiString textKey = TrimToChars(LowerCase(phrases_->GetRangeText(phrase)),
                                           TCharSet::Range('0', '9') + TCharSet::Range('a', 'z'));
    // Both keys are checked before either is stored, so a refused phrase leaves the sets as they
    // were.
    if (pictures_.count(pictureKey) || texts_.count(textKey))
      return false;
    pictures_.insert(pictureKey);
    texts_.insert(textKey);
    return true;
  }

private:
  const TPlayCards* phrases_;
  std::set<AnsiString> pictures_;
  std::set<AnsiString> texts_;
};

bool Contains(const std::vector<int>& list, int value)
{
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TKarutatori::TKarutatori() = default;

TKarutatori::~TKarutatori()
{
  // With the depth at 0, FreeCardImages frees the cards at once, and EndCardEvent then frees those
  // that had been put off.
  cardEventDepth_ = 0;
  FreeCardImages();
  EndCardEvent();
}

bool TKarutatori::PrepareCards()
{
  THourGlass hourGlass;
  // When the replay interval leaves no usable phrase, the split is repeated with an interval of 0.
  // If that finds none either, BuildCards returns false.
  if (!SplitCandidates(ReplayInterval))
    SplitCandidates(0);
  return BuildCards();
}

bool TKarutatori::NextRound()
{
  const bool dealt = BuildCards();
  // Done even when the deal failed, so OnPlayOrder is told either way. If Usable was empty, Cards
  // still holds the previous round and is shuffled anew.
  FillPlayOrder();
  return dealt;
}

bool TKarutatori::SplitCandidates(int Interval)
{
  Usable.clear();
  Others.clear();
  PreviousCards.clear();
  Cards.clear();
  if (MainWindow && MainWindow->IsRandomPlay() && !Candidates.empty()) {
    // The list holds the numbers themselves as items, so nothing in it has to be freed. The
    // shuffled order is written back into Candidates, which BuildCards later follows when laying
    // out the cards.
    std::unique_ptr<TList> list(new TList);
    for (int c : Candidates)
      list->Add(IntItem(c));
    ShuffleListBlocks(list.get(), 1);
    for (int i = 0; i < list->Count(); ++i)
      Candidates[static_cast<std::size_t>(i)] = ListInt(list->Items(i));
  }
  const TPlayCards* phrases = PhrasesOf(MainWindow);
  const int count = phrases ? phrases->Count() : 0;
  for (int c : Candidates) {
    // An entry that names no phrase can be neither asked nor dealt.
    if (c < 0 || c >= count)
      continue;
    if (IsItemUsableFor(phrases->Item(c), umKarutatori, Interval, BorderLine, MainWindow))
      Usable.push_back(c);
    else
      Others.push_back(c);
  }
  return !Usable.empty();
}

void TKarutatori::GridFor(int Count, int Width, int Height, unsigned char AlignStyle, int& Columns,
                          int& Rows)
{
  // An area not laid out yet counts as one pixel each way, and a very flat or very tall area
  // still gets one row and one column.
  const double w = std::max(Width, 1), h = std::max(Height, 1), n = std::max(Count, 1);
  // A non-zero style aims at cells 13 wide to 8 high, zero at 8 wide to 13 high. For 10 cards on
  // 800 x 600, the first gives 3 columns and 4 rows, the second 2 rows and 5 columns. The second
  // number is rounded up so that every card has a cell.
  if (AlignStyle != 0) {
    Columns = std::max<int>(1, static_cast<int>(Round(std::sqrt(n * w * 8 / h / 13))));
    Rows = std::max(1, (Count + Columns - 1) / Columns);
  } else {
    Rows = std::max<int>(1, static_cast<int>(Round(std::sqrt(n * h * 8 / w / 13))));
    Columns = std::max(1, (Count + Rows - 1) / Rows);
  }
}

bool TKarutatori::BuildCards()
{
  // Up to FreeCardImages a false result leaves the cards of the last round in place.
  if (Usable.empty())
    return false;
  const TPlayCards* phrases = PhrasesOf(MainWindow);
  if (!phrases)
    return false;
  FreeCardImages();
  // The cards of the past rounds pile up here as the last reserve; SplitCandidates empties it.
  PreviousCards.insert(PreviousCards.end(), Cards.begin(), Cards.end());
  Cards.clear();

  TDistinctKeys keys(phrases);
  const int count = phrases->Count();
  const int maxCards = MaxCards;
  // Runs from the end, so that erasing an entry does not move those still to be visited. Dealt
  // phrases leave Usable and are not drawn from it again; twins stay for a later round.
  for (int i = static_cast<int>(Usable.size()) - 1; i >= 0; --i) {
    if (static_cast<int>(Cards.size()) >= maxCards)
      break;
    const int phrase = Usable[static_cast<std::size_t>(i)];
    // The range is checked first, because Take reads the phrase from the package.
    if (phrase < 0 || phrase >= count || !keys.Take(phrase))
      continue;
    Cards.push_back(phrase);
    Usable.erase(Usable.begin() + i);
  }
  // Short of cards: the other candidates, then the earlier cards, each slipped in at random but
  // never behind the last card.
  auto fillFrom = [&](const std::vector<int>& source) {
    const int short_ = maxCards - static_cast<int>(Cards.size());
    if (short_ <= 0 || source.empty())
      return;
    // This is the smaller of the two numbers: 3 missing and 5 in the source give 3. Only that many
    // entries are tried and a skipped twin is not replaced, so the deal may stay below MaxCards.
    const int take = std::min(short_ - 1, static_cast<int>(source.size()) - 1) + 1;
    for (int i = 0; i < take; ++i) {
      const int phrase = source[static_cast<std::size_t>(i)];
      if (phrase < 0 || phrase >= count || !keys.Take(phrase))
        continue;
      const int size = static_cast<int>(Cards.size());
      // With 5 cards the place is 0 to 3, always before the last one; a single card is also kept
      // last by inserting at 0.
      const int at = size < 2 ? 0 : Random(size - 1);
      Cards.insert(Cards.begin() + at, phrase);
    }
  };
  fillFrom(Others);
  if (static_cast<int>(Cards.size()) < maxCards)
    fillFrom(PreviousCards);

  const int n = static_cast<int>(Cards.size());
  // One card leaves nothing to choose from. By now the old card images are gone and the phrase has
  // left Usable.
  if (n <= 1)
    return false;
  int columns = 1, rows = 1;
  GridFor(n, AreaWidth, AreaHeight, AlignStyle, columns, rows);
  const int cellWidth = std::max(AreaWidth, 1) / columns;
  const int cellHeight = std::max(AreaHeight, 1) / rows;

  TProgressForm* progress = nullptr;
  ShowProgressWindow(progress, "カード準備中", static_cast<int>(Candidates.size()), false, Host);
  // Closes the progress window on every way out, an exception included. It holds a reference to
  // the pointer, so the pointer must be declared before it.
  struct CloseOnExit {
    TProgressForm*& window;
    ~CloseOnExit() { CloseProgressWindow(window); }
  } closeOnExit{progress};

  int k = 0;
  // The cards are laid in the order of Candidates, not of Cards, so the place of a card does not
  // tell when it was dealt. CardOf keeps a phrase listed twice from getting a second card.
  for (int phrase : Candidates) {
    if (progress)
      StepProgressBar(progress);
    if (!Contains(Cards, phrase) || CardOf(phrase) || !Host)
      continue;
    const TPlayCardItem item = phrases->Item(phrase);
    auto* card = new TImageField(Host);
    card->SetVisible(false);
    card->SetName("Karuta" + IntToStr(phrase));
    card->SetParent(Host);
    card->SetCaption("");
    card->SetAlign(alNone);
    card->SetBevelOuter(bvRaised);
    card->SetBevelWidth(2);
    // With 3 columns, k = 7 falls in column 1 of row 2, both counted from 0. k grows only for
    // cards really made, so skipped phrases leave no gap.
    card->SetBounds((k % columns) * cellWidth, (k / columns) * cellHeight, cellWidth, cellHeight);
    // The phrase number is the link back from a card: CardOf searches by it, and the picture,
    // which carries the mouse handlers, has it as well.
    card->SetTag(phrase);
    TImage* picture = card->Image();
    picture->SetTag(phrase);
    picture->OnClick = OnCardClick;
    picture->OnMouseUp = OnCardMouseUp;
    picture->OnMouseMove = OnCardMouseMove;
    picture->SetEnabled(true);
    card->SetImageTransparent(false);
    picture->SetCursor(crHandPoint);
    card->SetCanDrawLine(false);
    card->SetCanMoveImage(false);
    const AnsiString file = MainWindow->ExpandPicturePath(item.Picture);
    bool shown = false;
    if (!file.empty() && FileExists(file)) {
      shown = card->ShowField(file, GetCommaTextValue(item.DataText, "IFF"),
                              StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1));
      const int zoom = MainWindow->CurrentImageZoom();
      if (shown && zoom > 1) {
        card->SetZoom(zoom);
        card->ShowSelected();
      }
    }
    card->SetVisible(true);
    // A card without its picture is blank, but numbered and touchable all the same.
    if (!shown)
      card->LoadFromFile("");
    CardImages.push_back(card);
    ++k;
  }
  // Applies the current setting to the new cards, whose pictures have no hint yet.
  SetShowCardHint(ShowCardHint);

  // The numbers, in the order the cards lie.
  for (std::size_t i = 0; i < CardImages.size(); ++i) {
    // Drawn after the pictures are loaded, because the number goes onto the card's own picture and
    // loading afterwards would replace it.
    TCanvas* canvas = CardImages[i]->Image()->Canvas();
    canvas->Brush()->SetColor(RGB(238, 238, 238));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Font()->SetSize(38);
    canvas->Font()->SetColor(CardImages.size() > 9 ? clBlue : clBlack);
    canvas->TextOut(0, 0, Format(" %D ", {static_cast<int>(i) + 1}));
    CardImages[i]->Image()->Invalidate();
  }
  return true;
}

void TKarutatori::FillPlayOrder()
{
  PlayOrder.clear();
  if (!Cards.empty()) {
    // Shuffled apart from the layout, so the order of asking does not follow the places on the
    // table. The range needs at least one card, hence the check above.
    std::unique_ptr<TList> order(MakeShuffledRange(0, static_cast<int>(Cards.size()) - 1));
    for (int i = 0; i < order->Count(); ++i)
      PlayOrder.push_back(Cards[static_cast<std::size_t>(ListInt(order->Items(i)))]);
  }
  if (OnPlayOrder)
    OnPlayOrder(PlayOrder);
}

void TKarutatori::FreeCardImages()
{
  for (TImageField* card : CardImages) {
    // Whatever the monitor put into a card (its feedback pictures) is not the card's to free.
    for (int i = card->ControlCount() - 1; i >= 0; --i) {
      TControl* child = card->Controls(i);
      if (child == card->Image())
        continue;
      child->SetVisible(false);
      child->SetParent(Host);
    }
    // During a card's own event, freeing it would destroy the object whose handler is still
    // running. It is hidden instead and freed by the EndCardEvent that brings the depth back to 0.
    if (cardEventDepth_ > 0) {
      card->SetVisible(false);
      pendingFree_.push_back(card);
    } else {
      card->Free();
    }
  }
  CardImages.clear();
}

void TKarutatori::EndCardEvent()
{
  if (cardEventDepth_ > 0)
    --cardEventDepth_;
  if (cardEventDepth_ > 0)
    return;
  std::vector<TImageField*> cards;
  // The list is emptied before anything is freed, so a call that comes back here meanwhile cannot
  // free a card twice.
  cards.swap(pendingFree_);
  for (TImageField* card : cards)
    card->Free();
}

void TKarutatori::Clear()
{
  // Empties only the lists of phrases; the card images and PlayOrder stay until they are freed or
  // refilled.
  Candidates.clear();
  Cards.clear();
  PreviousCards.clear();
  Others.clear();
  Usable.clear();
}

void TKarutatori::SetShowCardHint(bool Value)
{
  ShowCardHint = Value;
  for (TImageField* card : CardImages) {
    card->Image()->SetHint(Value ? AnsiString(CardHint) : AnsiString());
    card->Image()->SetShowHint(Value);
  }
}

TImageField* TKarutatori::CardOf(int Phrase) const
{
  for (TImageField* card : CardImages)
    if (card->Tag() == Phrase)
      return card;
  return nullptr;
}
