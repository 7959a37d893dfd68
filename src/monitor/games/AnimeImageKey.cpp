// TAnimeImageKey and TAnimeImageKeyGame: the animated keyboard and the typing game.
#include "monitor/games/AnimeImage.h"

#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/SoundPlay.h"
#include "platform/sys/Application.h"
#include "platform/sys/Random.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <climits>

namespace {

// The longest row has 11 keys, as many as KeyColors and FingerOffsets have entries; a longer row
// needs both tables extended. The letters must be upper case, because FindKey compares the
// captions with an upper-cased character.
const char* const KeyboardRows[4] = {"1234567890-", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

const TColor KeyColors[11] = {0x66FFFF, 0x44CCEE, 0x2288DD, 0x0055CC, 0x0055CC, 0x40CC40,
                              0x40CC40, 0x70DD70, 0xB0EEB0, 0xE0FFE0, 0xE0FFE0};

// Where a hand picture goes relative to the key of each column.
const TPoint FingerOffsets[11] = {{8, -8},  {56, 8}, {104, 4}, {144, -20}, {144, -20}, {8, -20},
                                  {8, -20}, {52, 0}, {96, 8},  {144, -8},  {144, -8}};

// INT_MAX rather than the largest unsigned value, so that the casts to int for SetInterval stay
// positive.
constexpr unsigned kForever = INT_MAX;

// Waits that long while the program goes on handling its messages.
void WaitProcessingMessages(std::uint32_t ms)
{
  const std::uint32_t start = GetTickCount();
  for (;;) {
    Application->ProcessMessages();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it is
    // 32.
    const std::uint32_t spent = GetTickCount() - start;
    if (spent >= ms)
      break;
    // spent is below ms here, so the remaining wait cannot wrap around. Messages are handled at
    // least once, even for a wait of 0, so callers must expect other handlers to run meanwhile.
    WaitForEvents(ms - spent);
  }
}

}  // namespace

// ---- TAnimeImageKey ----

TAnimeImageKey::TAnimeImageKey(TComponent* AOwner)
  : TAnimeImage(AOwner),
    soundTitles_(std::make_unique<TStringList>()),
    keyTimer_(std::make_unique<TTimer>())
{
  // The timer stays off until QueueKey has something for it; each tick then takes one key, so
  // quick typing is shown at a steady pace.
  keyTimer_->SetEnabled(false);
  keyTimer_->SetInterval(450);
  keyTimer_->OnTimer = [this](TObject* sender) { KeyTimerTick(sender); };
  AnimationTimer()->SetInterval(500);
}

TAnimeImageKey::~TAnimeImageKey()
{
  // The handler holds this, so it is stopped and detached before the members go.
  keyTimer_->SetEnabled(false);
  keyTimer_->OnTimer = nullptr;
}

void TAnimeImageKey::QueueKey(char c)
{
  KeyQueue += c;
  keyTimer_->SetEnabled(true);
}

TKeyBoardImage* TAnimeImageKey::MakeHand(const TImage* picture, int left, int top)
{
  auto* hand = new TKeyBoardImage(this);
  AddSprite(hand);
  hand->SetParent(Parent());
  hand->SetCanBeFree(false);
  if (const TGraphic* g = picture->Picture()->Graphic()) {
    // The hand gets its own bitmap, since PicLeft and PicRight belong to someone else. A picture
    // without a graphic gives a hand without an image.
    TBitmap copy;
    copy.Assign(*g);
    hand->Picture()->SetGraphic(&copy);
  }
  hand->SetAutoSize(true);
  hand->SetTransparent(true);
  hand->SetCursor(crDefault);
  hand->SetCanPointed(false);
  hand->SetInterval(static_cast<int>(kForever));
  hand->SetTimeLimit(kForever);
  hand->SetTimeToTop(kForever);
  hand->PlaceAt(left, top);
  hand->SetEnabled(true);
  return hand;
}

void TAnimeImageKey::BuildKeyboard()
{
  int widest = 0;
  // Each row is shifted by half a key, 24 pixels, from the one above. The rows end at 550, 524,
  // 498 and 422, so widest is 550, and a client width of 800 puts left0 at 125.
  for (int i = 0; i < 4; ++i)
    widest =
        std::max(widest, static_cast<int>(std::string(KeyboardRows[i]).size()) * 50 + i * 48 / 2);
  const int left0 = (ClientWidth() - widest) / 2;
  const int top0 = 52;
  SetCommentLeft(-1);
  SetCommentTop(2);
  SetCommentFontSize(36);
  // 154 is the top of the fourth row: 3 * 34 + 52. The hands are first placed one row lower, at
  // 188, and come to these rests only through MoveHandTo or ResetHands.
  LeftRest = TPoint(left0, 154);
  RightRest = TPoint(left0 + 350, 154);
  for (int i = 0; i < 4; ++i) {
    const std::string row = KeyboardRows[i];
    for (int j = 1; j <= static_cast<int>(row.size()); ++j) {
      auto* key = new TKeyBoardImage(this);
      AddSprite(key);
      key->SetParent(Parent());
      key->SetCanBeFree(false);
      key->SetInterval(1000);
      key->SetBackColor(KeyColors[j - 1]);
      key->SetTextFontSize(18);
      key->SetFrameType(ftKeyTip);
      key->SetTransparent(false);
      key->SetBounds(key->Left(), key->Top(), 48, 32);
      key->SetCaption(AnsiString(1, row[static_cast<std::size_t>(j - 1)]));
      // OnKeyMouseDown has to be set before BuildKeyboard, since the keys receive it here.
      key->OnMouseDown = OnKeyMouseDown;
      key->SetCursor(crHandPoint);
      key->SetBurstNum(3);
      key->SetBurstTimeLimit(200);
      key->SetBurstInterval(450);
      key->SetTimeLimit(kForever);
      key->SetTimeToTop(kForever);
      // Columns 1 to 5 belong to the left hand (1), the others to the right (2): "T" is struck by
      // the left, "Y" by the right.
      key->Hand = j > 5 ? 2 : 1;
      key->FingerX = FingerOffsets[j - 1].x;
      key->FingerY = FingerOffsets[j - 1].y;
      // For "S" (i = 2, j = 2) this gives left0 + 98 and 120.
      key->PlaceAt(left0 + (j - 1) * 50 + i * 48 / 2, i * 34 + top0);
      key->SetEnabled(true);
    }
  }
  // Added after the keys, and the marker after the hands, because later sprites are drawn on top.
  // Without a picture the hand stays null, which MoveHandTo and ResetHands allow for.
  if (PicLeft)
    LeftHand = MakeHand(PicLeft, left0, top0 + 136);
  if (PicRight)
    RightHand = MakeHand(PicRight, left0, top0 + 136);
  Marker = new TKeyBoardImage(this);
  AddSprite(Marker);
  Marker->SetParent(Parent());
  Marker->SetCanBeFree(false);
  Marker->SetTextColor(clRed);
  Marker->SetFrameType(ftOval);
  Marker->SetTransparent(true);
  Marker->SetCaption("★");
  Marker->SetBounds(Marker->Left(), Marker->Top(), 24, 24);
  Marker->SetCursor(crDefault);
  Marker->SetCanPointed(false);
  Marker->SetInterval(static_cast<int>(kForever));
  Marker->SetTimeLimit(kForever);
  Marker->SetTimeToTop(kForever);
  Marker->PlaceAt(left0, top0 + 136);
  Marker->SetEnabled(true);
}

void TAnimeImageKey::SearchDictionaries(const AnsiString& folder)
{
  for (const TSearchRec& f : WalkEntries(folder, "*.qvc", faReadOnly | faHidden | faArchive)) {
    // A folder may itself be named like "x.qvc"; it is left to the second walk.
    if (f.Attr & faDirectory)
      continue;
    // Keeps the program responsive during a long search, so handlers can run in the middle of it.
    Application->ProcessMessages();
    // The folder must end in a backslash, as the name is simply appended. The title is stored
    // without extension, and PlayLetterSound adds ".qvc" and ".wav" to it.
    const AnsiString base = folder + ChangeFileExt(f.Name, "");
    if (FileExists(base + ".wav"))
      soundTitles_->Add(base);
  }
  // A second walk over all names, because sub-folders need not match "*.qvc".
  for (const TSearchRec& f :
       WalkEntries(folder, "*.*", faDirectory | faReadOnly | faHidden | faArchive))
    if (f.Attr & faDirectory)
      SearchDictionaries(folder + f.Name + "\\");
}

bool TAnimeImageKey::FindSoundDictionaries(const AnsiString& folder)
{
  soundTitles_->Clear();
  SearchDictionaries(IncludeTrailingBackslash(folder));
  return soundTitles_->Count() > 0;
}

bool TAnimeImageKey::PickSoundDictionary()
{
  // When nothing was found, SoundTitle keeps its earlier value.
  if (soundTitles_->Count() == 0)
    return false;
  SoundTitle = soundTitles_->Strings(Random(soundTitles_->Count()));
  return true;
}

TKeyBoardImage* TAnimeImageKey::FindKey(char c) const
{
  // The sprites are compared in list order, so the keys come before the hands and the marker. A
  // character without a key gives null, which PressKey takes as nothing to show.
  const AnsiString want = UpperCase(AnsiString(1, c));
  for (TMovingImage* s : Sprites)
    if (s->Caption() == want)
      return dynamic_cast<TKeyBoardImage*>(s);
  return nullptr;
}

void TAnimeImageKey::MoveHandTo(TKeyBoardImage* key)
{
  if (!key)
    return;
  // Hand 1 moves the left hand and rests the right, 2 the reverse, and 0 leaves both where they
  // are.
  TKeyBoardImage* moving = key->Hand == 1 ? LeftHand : key->Hand == 2 ? RightHand : nullptr;
  TKeyBoardImage* resting = key->Hand == 1 ? RightHand : key->Hand == 2 ? LeftHand : nullptr;
  if (key->Hand == 0)
    return;
  // FingerX is subtracted but FingerY added: for column 1, with offsets 8 and -8, the picture lies
  // 8 left of the key and 8 above it.
  if (moving)
    moving->SetBounds(key->Left() - key->FingerX, key->Top() + key->FingerY, moving->Width(),
                      moving->Height());
  const TPoint rest = key->Hand == 1 ? RightRest : LeftRest;
  if (resting)
    resting->SetBounds(rest.x, rest.y, resting->Width(), resting->Height());
}

void TAnimeImageKey::MarkKey(TKeyBoardImage* key)
{
  if (!key || !Marker)
    return;
  // Enabled again because ResetHands turns the marker off.
  Marker->SetEnabled(true);
  Marker->SetBounds(key->Left(), key->Top() + key->Height() * 3 / 4, Marker->Width(),
                    Marker->Height());
}

void TAnimeImageKey::PressKey(char c)
{
  TKeyBoardImage* key = FindKey(c);
  if (!key)
    return;
  // The hand and the marker are placed from the key's position before the key is shifted by 2 and
  // 1 below; the other order would shift them too.
  MoveHandTo(key);
  MarkKey(key);
  key->SetBounds(key->Left() + 2, key->Top() + 1, key->Width(), key->Height());
  Render();
}

void TAnimeImageKey::PlayLetterSound(char c, bool last)
{
  if (!Player)
    return;
  if (c >= 'a' && c <= 'z')
    c = static_cast<char>(c - 'a' + 'A');
  // Only letters have a voice; digits and "-" are shown silently.
  if (c < 'A' || c > 'Z')
    return;
  const AnsiString title = SoundTitle + ".qvc";
  const AnsiString wave = SoundTitle + ".wav";
  if (SoundTitle.empty() || !FileExists(title) || !FileExists(wave))
    return;
  try {
    TPlayPackage package;
    package.LoadFromFile(title, false, 0);
    // Cards 0-25 hold the voices of A-Z and 26-51 those for the last letter of a word: "C" is card
    // 2, or 28 at the end. A package with too few cards leaves the letter silent.
    const int k = c - 'A' + (last ? 26 : 0);
    if (k >= package.Cards.Count())
      return;
    if (Player->DeviceID() != 0)
      Player->Close();
    Player->SetDeviceType(dtAutoSelect);
    Player->SetFileName(wave);
    // The file must be named before Open, and the start and end positions set after it, when there
    // is a medium for them to refer to.
    Player->Open();
    Player->SetStartPos(package.Cards.GetStartValue(k));
    Player->SetEndPos(package.Cards.GetEndValue(k));
    Player->Play();
  } catch (...) {
    // The letter is shown without its voice.
  }
}

void TAnimeImageKey::PlayAndPress(char c, bool last)
{
  PlayLetterSound(c, last);
  PressKey(c);
}

bool TAnimeImageKey::NextQueuedKey(char& c)
{
  // The timer rests while the key is shown and goes on again only if more keys wait. The result is
  // true even for a character the keyboard lacks, since PressKey just ignores it.
  keyTimer_->SetEnabled(false);
  if (KeyQueue.empty())
    return false;
  c = KeyQueue[0];
  PressKey(c);
  KeyQueue.erase(0, 1);
  if (!KeyQueue.empty())
    keyTimer_->SetEnabled(true);
  return true;
}

void TAnimeImageKey::KeyTimerTick(TObject*)
{
  try {
    char c = 0;
    NextQueuedKey(c);
  } catch (...) {
    // The key is dropped; the next one is shown at the next tick.
  }
}

void TAnimeImageKey::ResetHands()
{
  if (LeftHand)
    LeftHand->SetBounds(LeftRest.x, LeftRest.y, LeftHand->Width(), LeftHand->Height());
  if (RightHand)
    RightHand->SetBounds(RightRest.x, RightRest.y, RightHand->Width(), RightHand->Height());
  if (Marker)
    Marker->SetEnabled(false);
  // Cancels a frame still being composed with the old positions, so that Render can draw the hands
  // at rest.
  Rendering = false;
  Render();
}

void TAnimeImageKey::Notification(TComponent* component, bool removing)
{
  TAnimeImage::Notification(component, removing);
  if (!removing)
    return;
  // Forgets a hand or marker that is being destroyed, so that later calls do not reach a freed
  // sprite. Only the addresses are compared.
  for (TKeyBoardImage** held : {&LeftHand, &RightHand, &Marker})
    if (*held && static_cast<TComponent*>(*held) == component)
      *held = nullptr;
}

void TAnimeImageKey::Clear()
{
  TAnimeImage::Clear();
  // The hands and the marker were sprites, freed with the others.
  LeftHand = nullptr;
  RightHand = nullptr;
  Marker = nullptr;
  // The timer may still be on; its next tick finds the queue empty and switches it off.
  KeyQueue.clear();
}

// ---- TAnimeImageKeyGame ----

TAnimeImageKeyGame::TAnimeImageKeyGame(TComponent* AOwner) : TAnimeImageKey(AOwner)
{
  Balloons = new TAnimeImageBaloon(this);
  Balloons->SetShowComment(false);
  // Replaces the handler set by the base constructor, so queued keys are judged by the game and
  // not merely shown.
  KeyTimer()->OnTimer = [this](TObject* sender) { GameKeyTick(sender); };
}

bool TAnimeImageKeyGame::TimerOn() const
{
  return Balloons->IsRunning();
}

void TAnimeImageKeyGame::StartBalloons()
{
  Balloons->Clear();
  // The order counts: FitBitmap takes the size of the parent, and SetupBalloons reads the bitmap's
  // canvas, the client size, the time limit, the direction and the shuffling, so all of these come
  // before it.
  Balloons->SetParent(Parent());
  Balloons->SetAlign(alClient);
  // Shown again after the game that hid them, in front of what another game left on the page.
  Balloons->SetVisible(true);
  Balloons->BringToFront();
  Balloons->SetTextFontSize(48);
  Balloons->SetBackColor1(RandomPaleColor());
  // Made equal first so that the loop runs at least once; it draws until the second colour differs
  // from the first.
  Balloons->SetBackColor2(Balloons->BackColor1());
  while (Balloons->BackColor2() == Balloons->BackColor1())
    Balloons->SetBackColor2(BurstColors[Random(16)]);
  Balloons->SetTimeLimit(TimeLimit());
  Balloons->SetDirection(sidUp);
  Balloons->SetFullVisible(ivFull);
  Balloons->SetShuffle(false);
  Balloons->FitBitmap();
  Balloons->SetupBalloons(Word);
  Balloons->Start();
}

void TAnimeImageKeyGame::StartRound()
{
  Render();
  StartBalloons();
}

void TAnimeImageKeyGame::GameKeyTick(TObject*)
{
  // The wrong-key wait handles messages; a tick meanwhile leaves its key queued for later.
  TReentryGuard guard(keyTickBusy_);
  // The timer is left on, so the waiting key is taken by a later tick.
  if (!guard)
    return;
  try {
    char c = 0;
    // The key is taken and shown even when the word is already complete; it just no longer counts.
    if (!NextQueuedKey(c) || Word == Balloons->Typed)
      return;
    const AnsiString typed = Balloons->Typed;
    const AnsiString ch(1, c);
    // Right when the text so far plus the key begins the word, whatever the case: for "Cat" with
    // "Ca" typed, "t" gives "cat" at position 1, while "x" gives "cax", which is not found.
    const bool right = Pos(LowerCase(typed + ch), LowerCase(Word)) == 1;
    SetComment(typed + " <" + ch + ">");
    bool finished = false;
    if (!right) {
      Beep(500, 100);
      WaitProcessingMessages(1000);
    } else if (Balloons->PopLetter(ch)) {
      SetComment(Balloons->Typed);
      finished = SameText(Word, Balloons->Typed);
    } else {
      // The letter is right but no enabled balloon carries it any more, so the round is over.
      finished = true;
    }
    if (finished) {
      ResetHands();
      return;
    }
    // Read again after the pop or the wait. After a right key this shows the following letter,
    // after a wrong one the letter still expected; with "Ca" of "Cat" typed, next is 2 and "t" is
    // spoken as the last letter.
    const std::size_t next = Balloons->Typed.size();
    if (next < Word.size())
      PlayAndPress(Word[next], next + 1 == Word.size());
  } catch (...) {
    // The key is lost; the game goes on with the next.
  }
}

void TAnimeImageKeyGame::ClearBalloons()
{
  Balloons->ClearBalloons();
}

AnsiString TAnimeImageKeyGame::GetTyped() const
{
  return Balloons->Typed;
}

void TAnimeImageKeyGame::Clear()
{
  TAnimeImageKey::Clear();
  SetComment(AnsiString());
  StartTickCount = GetTickCount();
  Balloons->Clear();
  // Takes away the last frame shown, which would otherwise stay visible.
  Balloons->Picture()->SetGraphic(nullptr);
}
