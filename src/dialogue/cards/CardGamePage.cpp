// TfrmDiaologue: the card-game page: its controls, the set-up of each game kind, the layout when
// the window is activated, the controls' handlers and the close step and question.
#include "dialogue/dlgMask.h"

#include "dialogue/cards/CrossWords.h"
#include "dialogue/cards/Nervous.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"

#include <algorithm>

namespace {

const TColor kPanelColor = static_cast<TColor>(8105430);
const TColor kScoreColor = static_cast<TColor>(15185292);

// One kind's four choices: the captions the radio group shows and the DealCount each stands for,
// matched by index.
struct TCountChoice {
  int Kind;
  const char* Captions[4];
  int Counts[4];
};

// The matching game's captions count pairs while its counts are cards, so "3" stands for 6. The
// second choice of each row must equal the DealCount that SetUpCardGameKind gives that kind,
// because it selects index 1 there. The crossword has no row and so no choice.
const TCountChoice kCountChoices[] = {
    {dkNervous, {"6", "10", "14", "18"}, {6, 10, 14, 18}},
    {dkNervousMatching, {"2", "3", "4", "6"}, {4, 6, 8, 12}},
    {dkNervousUncalled, {"3", "5", "8", "12"}, {3, 5, 8, 12}},
    {dkSpeed, {"3", "5", "9", "16"}, {3, 5, 9, 16}},
};

void SetItems(TRadioGroup* group, std::initializer_list<const char*> captions)
{
  group->Items()->Clear();
  for (const char* c : captions)
    group->Items()->Add(c);
}

void ScoreFont(TLabel* label, TColor color)
{
  label->Font()->SetName("Comic Sans MS");
  label->Font()->SetHeight(-64);
  label->Font()->SetColor(color);
}

// The score labels across the panel from Top down, the maroon one 2 pixels in from the left and
// its yellow twin 2 pixels further left and 3 lower, both inside the panel. Their font keeps the
// design's 64 pixels where a score of Digits of the font's widest digit fits across, and is as
// large as fits where the font draws its digits wider.
void PlaceScore(TLabel* maroon, TLabel* yellow, const TWinControl* panel, int top, int digits)
{
  // The yellow label starts at 0 and the maroon one at 2, both this wide, so the maroon one ends
  // exactly at the panel's right edge.
  const int room = panel->ClientWidth() - 2;
  TCanvas canvas;
  canvas.Font()->Assign(*maroon->Font());
  int height = 64;
  for (;; --height) {
    canvas.Font()->SetHeight(-height);
    int digit = 0;
    // All ten digits are measured, since a font may draw them in different widths. On a panel 113
    // wide the room is 111, so a three-digit score needs a widest digit of 37 pixels or less. The
    // search stops at height 8 even if that does not fit.
    for (char d = '0'; d <= '9'; ++d)
      digit = std::max(digit, canvas.TextWidth(AnsiString(1, d)));
    if (digits * digit <= room || height <= 8)
      break;
  }
  for (TLabel* l : {maroon, yellow}) {
    l->Font()->SetHeight(-height);
    // Switching the automatic size on makes the label take the height of its new font; switching
    // it off again lets the bounds below hold.
    l->SetAutoSize(true);
    l->SetAutoSize(false);
  }
  const int lineHeight = maroon->Height();
  // The 3 leaves room for the yellow twin, which lies that much lower. If the panel is too short
  // for a whole line, the score starts at its top.
  top = std::max(0, std::min(top, panel->ClientHeight() - lineHeight - 3));
  maroon->SetBounds(2, top, room, lineHeight);
  yellow->SetBounds(0, top + 3, room, lineHeight);
}

}  // namespace

// Makes the controls of all the game kinds at their design places. SetUpCardGameKind then hides or
// changes what its kind does not need, and ActivateCardGamePage does the final layout, so the
// three have to run in this order.
void TfrmDiaologue::BuildCardGamePage()
{
  pnNervous = NewControl<TPanel>(this, tsNervous, "pnNervous", 0, 0, 113, 719);
  pnNervous->SetAlign(alLeft);
  pnNervous->SetBevelOuter(bvNone);
  imNervous = NewControl<TImage>(this, pnNervous, "imNervous", 0, 0, 113, 719);
  imNervous->SetEnabled(false);
  // The panel's background picture fills it, however wide a game makes the panel.
  imNervous->SetAlign(alClient);

  // The field is taken by reference, so the call fills in the form's own pointer.
  auto button = [this](TButton*& field, const char* name, const char* caption, int top) {
    field = NewControl<TButton>(this, pnNervous, name, 8, top, 97, 33);
    field->SetCaption(caption);
  };
  button(btNervousClose, "btNervousClose", "とじる", 8);
  btNervousClose->OnClick = [this](TObject* s) { btNervousCloseClick(s); };

  rgNervousGameType = NewControl<TRadioGroup>(this, pnNervous, "rgNervousGameType", 4, 50, 105, 112);
  rgNervousGameType->SetCaption("ゲーム");
  // The place of an item decides its game type, together with GameTypeOffset. These three stand
  // for types 1, 2 and 3; the set-up of a kind that inserts or deletes items has to keep that sum
  // right.
  SetItems(rgNervousGameType, {"絵文字あわせ", "絵あわせ", "文字あわせ"});
  rgNervousGameType->OnClick = [this](TObject* s) { rgNervousGameTypeClick(s); };
  rgCharCase = NewControl<TRadioGroup>(this, pnNervous, "rgCharCase", 4, 170, 105, 90);
  rgCharCase->SetCaption("文字の種類");
  // SetupCardGame reads this choice by index at each deal, so the order of the items matters. The
  // group has no click handler: a change takes effect with the next deal.
  SetItems(rgCharCase, {"大文字", "小文字", "ランダム"});
  rgCharCase->SetItemIndex(0);
  rgBackNumber = NewControl<TRadioGroup>(this, pnNervous, "rgBackNumber", 4, 268, 105, 90);
  rgBackNumber->SetCaption("背文字");
  // The index is the BackLetterKind itself, 0 for none.
  SetItems(rgBackNumber, {"なし", "アルファベット", "数字"});
  rgBackNumber->SetItemIndex(1);
  rgBackNumber->OnClick = [this](TObject* s) { rgBackNumberClick(s); };
  // A placeholder until SetGameScore writes the pairs left and the pairs dealt.
  lbNervousState = NewControl<TLabel>(this, pnNervous, "lbNervousState", 8, 366, 97, 20);
  lbNervousState->SetCaption("%D / %D");

  rgNervous = NewControl<TRadioGroup>(this, pnNervous, "rgNervous", 4, 420, 105, 112);
  rgNervous->SetCaption("枚数");
  rgNervous->SetHint("並べる最大枚数");
  rgNervous->SetShowHint(true);
  rgNervous->OnClick = [this](TObject* s) { rgNervousClick(s); };
  cbMeeting = NewControl<TCheckBox>(this, pnNervous, "cbMeeting", 8, 540, 97, 20);
  cbMeeting->SetCaption("ミーティング");
  cbMeeting->OnClick = [this](TObject* s) { cbMeetingClick(s); };

  button(btNervousStart, "btNervousStart", "並べる", 566);
  btNervousStart->OnClick = [this](TObject* s) { btNervousStartClick(s); };
  button(btNervousFlash, "btNervousFlash", "フラッシュ", 604);
  btNervousFlash->OnClick = [this](TObject* s) { btNervousFlashClick(s); };
  button(btNervousShowPic, "btNervousShowPic", "絵を見る", 642);
  btNervousShowPic->OnClick = [this](TObject* s) { btNervousShowPicClick(s); };
  button(btNervousShowText, "btNervousShowText", "字を見る", 680);
  btNervousShowText->OnClick = [this](TObject* s) { btNervousShowTextClick(s); };

  lbNervous = NewControl<TLabel>(this, pnNervous, "lbNervous", 0, 720, 113, 80);
  lbNervous->SetAlignment(taCenter);
  ScoreFont(lbNervous, clMaroon);
  lbNervousYel = NewControl<TLabel>(this, pnNervous, "lbNervousYel", -2, 723, 113, 80);
  lbNervousYel->SetAlignment(taCenter);
  ScoreFont(lbNervousYel, clYellow);

  lbNervousDone = NewControl<TLabel>(this, tsNervous, "lbNervousDone", 200, 200, 400, 80);
  ScoreFont(lbNervousDone, clMaroon);
  lbNervousDone->SetVisible(false);
  lbNervousDoneYel = NewControl<TLabel>(this, tsNervous, "lbNervousDoneYel", 194, 194, 400, 80);
  ScoreFont(lbNervousDoneYel, clYellow);
  lbNervousDoneYel->SetVisible(false);

  // Belongs to the speed game, whose sheet gets a pointer to it; hidden here for all kinds.
  NervousSpeedBar = NewControl<TProgressBar>(this, tsNervous, "NervousSpeedBar", 0, 0, 200, 32);
  NervousSpeedBar->SetSmooth(true);
  NervousSpeedBar->SetMin(0);
  NervousSpeedBar->SetVisible(false);
}

// Creates the sheet of the current kind, connects its events to this form and sets the starting
// count and type. The form owns the sheet, so nothing here deletes it. CardPageReady is still
// false, so the choices set here start no deal.
void TfrmDiaologue::SetUpCardGameKind()
{
  // A module-wide stop left set by an earlier window must not end this one's waits.
  GameWaitStop = false;
  CardGameClosed = false;
  SetCardGameClosingCheck([this] { return CardGameClosing(); });
  // Used as a guard, not as an owner: its deleter leaves the form alone and removes the check,
  // which would otherwise go on calling a form that is gone. Replacing an existing guard would
  // remove the check just installed, so call this once for each form.
  CardGameScope = std::shared_ptr<void>(static_cast<void*>(this),
                                        [](void*) { SetCardGameClosingCheck(nullptr); });
  // The sheet fills the part of the page that the side panel, aligned left, leaves free.
  auto sheetLook = [this](TPanel* sheet) {
    sheet->SetParent(tsNervous);
    sheet->SetAlign(alClient);
    sheet->SetBevelInner(bvNone);
    sheet->SetBevelOuter(bvLowered);
  };
  switch (Kind) {
  case dkNervous: {
    auto* sheet = new TNervous(this);
    sheet->SetName("NervousSheet");
    sheetLook(sheet);
    NervousSheet = sheet;
    BackLetterKind = 1;
    rgCharCase->SetVisible(false);
    rgBackNumber->SetVisible(true);
    sheet->OnCardSound = [this](TObject* s) { PlayCardSound(s); };
    sheet->OnCardFaceUp = [this](TObject* s) { PlayCurrentCardSound(s); };
    sheet->OnTurnUpGood = [this](TObject* s) { CardTurnGood(s); };
    sheet->OnTurnUpError = [this](TObject* s) { CardTurnError(s); };
    DealCount = 10;
    GameType = 1;
    break;
  }
  case dkNervousMatching: {
    auto* sheet = new TNervousMatching(this);
    sheet->SetName("MatchingSheet");
    sheetLook(sheet);
    // Both pointers name the same sheet: the shared code works through NervousSheet, and the calls
    // of this game alone go through MatchingSheet. The uncalled and speed games do the same with
    // theirs.
    NervousSheet = MatchingSheet = sheet;
    BackLetterKind = 1;
    rgCharCase->SetVisible(false);
    sheet->OnCardSound = [this](TObject* s) { PlayCardSound(s); };
    sheet->OnCardFaceUp = [this](TObject* s) { PlayCurrentCardSound(s); };
    sheet->OnMatchingOver = [this](int score) { MatchingOver(score); };
    DealCount = 6;
    for (TControl* c : {static_cast<TControl*>(btNervousShowPic),
                        static_cast<TControl*>(btNervousShowText),
                        static_cast<TControl*>(lbNervous), static_cast<TControl*>(lbNervousYel),
                        static_cast<TControl*>(lbNervousState)})
      c->SetVisible(false);
    // One type goes in front and one behind, which makes five items for types 0 to 4.
    // GameTypeOffset is therefore 0 here, and index 1 is still type 1.
    rgNervousGameType->Items()->Insert(0, "文字絵あわせ");
    rgNervousGameType->Items()->Add("音あわせ");
    rgNervousGameType->SetHeight(150);
    GameType = 1;
    break;
  }
  case dkNervousUncalled: {
    auto* sheet = new TNervousUncalled(this);
    sheet->SetName("UncalledSheet");
    sheetLook(sheet);
    NervousSheet = UncalledSheet = sheet;
    BackLetterKind = 1;
    rgCharCase->SetVisible(true);
    sheet->OnCardSound = [this](TObject* s) { PlayCardSound(s); };
    sheet->OnCardFaceUp = [this](TObject* s) { PlayCurrentCardSound(s); };
    sheet->OnUncalledOver = [this](int score) { UncalledOver(score); };
    DealCount = 5;
    for (TControl* c : {static_cast<TControl*>(btNervousShowPic),
                        static_cast<TControl*>(btNervousShowText),
                        static_cast<TControl*>(lbNervous), static_cast<TControl*>(lbNervousYel),
                        static_cast<TControl*>(lbNervousState)})
      c->SetVisible(false);
    // Without the mixed type the first item is type 2, pictures, which is why GameTypeOffset gives
    // 2 for this kind and for speed.
    rgNervousGameType->Items()->Delete(0);
    GameType = 2;
    break;
  }
  case dkCrossToPic: {
    auto* sheet = new TCrossToPic(this);
    sheet->SetName("CrossSheet");
    sheetLook(sheet);
    // NervousSheet stays null for the crossword, so SetupCardGame does nothing for it and the
    // common part after the switch is skipped.
    CrossSheet = sheet;
    sheet->OnCardError = [this](TData* d) { CrossError(d); };
    sheet->OnCardCorrect = [this](TData* d) { CrossCorrect(d); };
    btNervousClose->SetLeft(0);
    btNervousStart->SetLeft(0);
    // The panel shrinks to the width of its buttons, which have moved to its left edge; the labels
    // for the lives are made as wide.
    pnNervous->SetWidth(btNervousStart->Width());
    for (TControl* c : {static_cast<TControl*>(lbNervousState), static_cast<TControl*>(rgNervous),
                        static_cast<TControl*>(btNervousFlash),
                        static_cast<TControl*>(btNervousShowPic),
                        static_cast<TControl*>(btNervousShowText),
                        static_cast<TControl*>(cbMeeting),
                        static_cast<TControl*>(rgNervousGameType),
                        static_cast<TControl*>(rgBackNumber), static_cast<TControl*>(rgCharCase)})
      c->SetVisible(false);
    for (TLabel* l : {lbNervous, lbNervousYel}) {
      l->SetBounds(0, l->Top(), btNervousStart->Width(), l->Height());
      l->SetCaption("10");
    }
    break;
  }
  case dkSpeed: {
    auto* sheet = new TSpeed(this);
    sheet->SetName("SpeedSheet");
    sheetLook(sheet);
    NervousSheet = SpeedSheet = sheet;
    sheet->SpeedBar = NervousSpeedBar;
    BackLetterKind = 0;
    rgBackNumber->SetVisible(false);
    rgCharCase->SetVisible(true);
    sheet->OnCardSound = [this](TObject* s) { PlayCardSound(s); };
    sheet->OnPointDown = [this](TObject* s) { SpeedPointDown(s); };
    sheet->OnPointUp = [this](TObject* s) { SpeedPointUp(s); };
    sheet->OnSpeedOver = [this](TObject* s) { SpeedOver(s); };
    DealCount = 5;
    GameType = 2;
    // The first round starts by itself on activation, so the button stays hidden until that round
    // is over.
    btNervousStart->SetVisible(false);
    btNervousStart->SetCaption("START");
    for (TControl* c : {static_cast<TControl*>(btNervousFlash),
                        static_cast<TControl*>(btNervousShowPic),
                        static_cast<TControl*>(btNervousShowText),
                        static_cast<TControl*>(cbMeeting)})
      c->SetVisible(false);
    rgNervousGameType->Items()->Delete(0);
    break;
  }
  // A kind that has no game here gets no sheet and no choices.
  default:
    return;
  }
  if (NervousSheet) {
    NervousSheet->SetTitleLabel(lbNervousDone);
    NervousSheet->GameType = static_cast<std::uint8_t>(GameType);
    // Turns the type back into an item index: type 1 less 1 is item 0 for the pairs game, type 2
    // less 2 is item 0 for the uncalled game, and type 1 less 0 is item 1 for matching.
    rgNervousGameType->SetItemIndex(GameType - GameTypeOffset());
    rgBackNumber->SetItemIndex(BackLetterKind);
  }
  if (Kind == dkNervousMatching)
    btNervousFlash->SetCaption("FLASH");
  else if (Kind == dkNervousUncalled || Kind == dkSpeed)
    btNervousFlash->SetCaption("SOUND");
  // Filled side by side with the radio items, so that rgNervousClick can use the item index in
  // this list.
  NervousCounts.clear();
  rgNervous->Items()->Clear();
  for (const TCountChoice& choice : kCountChoices)
    if (choice.Kind == Kind)
      for (int i = 0; i < 4; ++i) {
        rgNervous->Items()->Add(choice.Captions[i]);
        NervousCounts.push_back(choice.Counts[i]);
      }
  if (!NervousCounts.empty())
    rgNervous->SetItemIndex(1);
}

// The difference between a game type and its place in the radio group. It has to follow the items
// that SetUpCardGameKind inserts or deletes for the kind.
int TfrmDiaologue::GameTypeOffset() const
{
  switch (Kind) {
  case dkNervous: return 1;
  case dkNervousUncalled:
  case dkSpeed: return 2;
  default: return 0;
  }
}

void TfrmDiaologue::ActivateCardGamePage()
{
  // The layout moves controls relative to where they stand, so it must run once only; later
  // activations stop here.
  if (CardPageReady || CardGameClosing())
    return;
  if (Kind == dkCrossToPic) {
    if (!CrossSheet)
      return;
    // The grid's size is set before SetupCrossword, which ends by starting a game on it.
    CrossSheet->Columns = 7;
    CrossSheet->Rows = 7;
    CrossSheet->Words.Clear();
    btNervousClose->SetTop(8);
    // The count of lives shows as the card games' score does: yellow over its maroon twin.
    for (TLabel* l : {lbNervous, lbNervousYel})
      l->SetTransparent(true);
    // The banner's labels move onto the sheet, because ShowVerdict reckons their place from the
    // sheet's own corner.
    for (TLabel* l : {lbNervousDone, lbNervousDoneYel}) {
      l->SetVisible(false);
      l->SetParent(CrossSheet);
      l->SetTransparent(true);
    }
    // On a short panel the start button comes up, leaving the lives' count room under it.
    btNervousStart->SetTop(std::min(btNervousStart->Top(), pnNervous->ClientHeight() -
                                                               btNervousStart->Height() - 90));
    // Lives left, ten at most.
    PlaceScore(lbNervous, lbNervousYel, pnNervous,
               btNervousStart->Top() + btNervousStart->Height() + 8, 2);
    // Set before the game starts, so that an activation arriving meanwhile does not lay the page
    // out again.
    CardPageReady = true;
    SetupCrossword();
    return;
  }
  if (!NervousSheet)
    return;
  btNervousClose->SetTop(8);
  // A panel shorter than the design's (a screen of fewer than 768 lines) stacks its controls
  // closer and its choice groups lower, so that the score still finds room under the buttons.
  const bool tight = pnNervous->ClientHeight() < 700;
  const int gap = tight ? 3 : 8;
  if (tight) {
    // Rows of 17 pixels at least, as the three-row groups get: the matching game's five kinds in
    // the three kinds' height would press their round buttons into each other.
    rgNervousGameType->SetHeight(std::max(84, 20 + 17 * rgNervousGameType->Items()->Count()));
    rgCharCase->SetHeight(72);
    rgBackNumber->SetHeight(72);
    rgNervous->SetHeight(92);
  }
  // The first group is centred in the panel, and the controls placed by follow share its left
  // edge.
  rgNervousGameType->SetBounds((pnNervous->ClientWidth() - rgNervousGameType->Width()) / 2,
                               btNervousClose->Top() + btNervousClose->Height() + gap,
                               rgNervousGameType->Width(), rgNervousGameType->Height());
  rgNervousGameType->SetColor(kPanelColor);
  TControl* above = rgNervousGameType;
  const int left = rgNervousGameType->Left();
  // Puts a control under the last one placed and makes it the new last one, so the order of the
  // calls is the order on the panel.
  auto follow = [&](TControl* c) {
    c->SetBounds(left, above->Top() + above->Height() + gap, c->Width(), c->Height());
    c->SetColor(kPanelColor);
    above = c;
  };
  if (Kind == dkNervousUncalled || Kind == dkSpeed)
    follow(rgCharCase);
  // This group and the state label are placed even where the kind hides them, so the block below
  // starts under the state label for every kind.
  follow(rgBackNumber);
  follow(lbNervousState);
  // The card count, the meeting box and the buttons follow as laid out, and the score comes under
  // them: the panel then holds them all on a screen of 768 lines.
  const int shift = rgNervous->Top() - (above->Top() + above->Height() + 8);
  int bottom = 0;
  for (TControl* c : {static_cast<TControl*>(rgNervous), static_cast<TControl*>(cbMeeting),
                      static_cast<TControl*>(btNervousStart), static_cast<TControl*>(btNervousFlash),
                      static_cast<TControl*>(btNervousShowPic),
                      static_cast<TControl*>(btNervousShowText)}) {
    if (tight) {
      // A bottom of 0 means that nothing has been placed yet. A hidden control does not raise
      // bottom, so the next one takes the same place and no gap is left for it.
      c->SetTop(bottom == 0 ? above->Top() + above->Height() + gap : bottom + gap);
    } else {
      c->SetTop(c->Top() - shift);
    }
    // The start button counts while hidden: the speed game shows it between its rounds.
    if (c->Visible() || c == btNervousStart)
      bottom = std::max(bottom, c->Top() + c->Height());
  }
  // Scores of three digits: the games start at 100.
  PlaceScore(lbNervous, lbNervousYel, pnNervous, bottom + 8, 3);
  rgNervous->SetColor(kPanelColor);
  imNervous->SetBounds(0, 0, pnNervous->ClientWidth(), pnNervous->ClientHeight());
  imNervous->SetStretch(true);
  // The page takes the picture of the component imWordsList where that has one, and otherwise the
  // main window's grey paper. With neither, the panel stays without a picture.
  const auto* wordsList = dynamic_cast<TImage*>(FindComponent("imWordsList"));
  if (wordsList && !wordsList->Picture()->Bitmap()->Empty())
    imNervous->Picture()->Assign(*wordsList->Picture());
  else if (Main)
    if (const TBitmap* paper = Main->PaperPicture("imGrayPaper"))
      imNervous->Picture()->Assign(*paper);
  // The picture fills the whole panel, so it has to lie behind the controls.
  imNervous->SendToBack();
  for (TLabel* l : {lbNervous, lbNervousYel}) {
    l->SetTransparent(true);
    l->SetColor(kScoreColor);
  }
  // As in the crossword, ShowVerdict places the banner relative to the sheet.
  for (TLabel* l : {lbNervousDone, lbNervousDoneYel}) {
    l->SetVisible(false);
    l->SetParent(NervousSheet);
    l->SetTransparent(true);
  }
  if (Kind == dkNervousMatching)
    btNervousFlash->SetCaption("FLASH");
  else if (Kind == dkNervousUncalled || Kind == dkSpeed)
    btNervousFlash->SetCaption("SOUND");
  // Set before the deal: in the speed game SetupCardGame does not return until the round is over,
  // and a second activation or a choice made during it must find the page ready.
  CardPageReady = true;
  SetupCardGame();
}

// ---- handlers

void TfrmDiaologue::btNervousStartClick(TObject*)
{
  // The crossword starts anew from the words it already has and asks nothing. The card games ask
  // when a game is under way and then deal from the phrases again.
  if (Kind == dkCrossToPic) {
    if (CrossSheet)
      CrossSheet->NewGame();
  } else if (ConfirmRestart()) {
    SetupCardGame();
  }
}

void TfrmDiaologue::btNervousFlashClick(TObject*)
{
  if (Kind == dkNervousMatching && MatchingSheet) {
    // Type 4 is the matching by sound, so the button plays the cards instead of showing them.
    if (GameType == 4)
      MatchingSheet->SoundAll();
    else
      MatchingSheet->Flash();
  } else if (Kind == dkNervousUncalled && UncalledSheet) {
    UncalledSheet->PlayRound();
  } else if (NervousSheet) {
    NervousSheet->Flash();
  }
}

void TfrmDiaologue::btNervousShowPicClick(TObject*)
{
  if (NervousSheet)
    NervousSheet->ShowPictures();
}

void TfrmDiaologue::btNervousShowTextClick(TObject*)
{
  if (NervousSheet)
    NervousSheet->ShowWords();
}

void TfrmDiaologue::btNervousCloseClick(TObject*)
{
  // During a speed round the button reads "中止" and ends just the round: the waits stop, Arrange
  // can return, and the window stays open. A click outside a round closes it.
  if (Kind == dkSpeed && SpeedSheet && SpeedSheet->Playing) {
    SpeedSheet->Playing = false;
    GameWaitStop = true;
    Application->ProcessMessages();
  } else {
    Close();
  }
}

void TfrmDiaologue::rgNervousClick(TObject*)
{
  const int i = rgNervous->ItemIndex();
  // Until the page is ready the index is set by the program, not by the user, and must not start a
  // deal.
  if (CardPageReady && i >= 0 && i < static_cast<int>(NervousCounts.size()))
    SetCardCount(NervousCounts[static_cast<std::size_t>(i)]);
}

void TfrmDiaologue::rgNervousGameTypeClick(TObject*)
{
  if (CardPageReady && rgNervousGameType->ItemIndex() >= 0)
    SetGameType(rgNervousGameType->ItemIndex() + GameTypeOffset());
}

void TfrmDiaologue::cbMeetingClick(TObject*)
{
  if (CardPageReady)
    SetMeeting(cbMeeting->Checked());
}

void TfrmDiaologue::rgBackNumberClick(TObject*)
{
  if (CardPageReady && rgBackNumber->ItemIndex() >= 0)
    SetBackLetterKind(rgBackNumber->ItemIndex());
}

// ---- choices

bool TfrmDiaologue::GameInProgress()
{
  // Tells whether a new deal would cost the user a game. The uncalled game never counts as one.
  // The default covers the crossword, which always does; its start button therefore does not come
  // this way, and CardGameCloseQuestion leaves that kind out.
  switch (Kind) {
  case dkNervous: return NervousSheet && NervousSheet->InProgress();
  case dkNervousMatching: return MatchingSheet && MatchingSheet->InProgress();
  case dkNervousUncalled: return false;
  case dkSpeed: return SpeedSheet && SpeedSheet->Playing;
  default: return true;
  }
}

bool TfrmDiaologue::ConfirmRestart()
{
  // Without a running game the answer is yes at once; otherwise only the Yes button allows the
  // restart.
  if (!GameInProgress())
    return true;
  return MyMessageDlg("ゲームの途中ですが、はじめからやり直しますか？", mtConfirmation,
                      TMsgDlgButtons() << mbYes << mbCancel) == mrYes;
}

void TfrmDiaologue::SetCardCount(int N)
{
  // The count changes only after the user has agreed, so a refusal leaves both DealCount and the
  // cards as they were.
  if (N != DealCount && ConfirmRestart()) {
    DealCount = N;
    SetupCardGame();
  }
  // A refused change shows the count in force again, as a refused game type does.
  for (std::size_t i = 0; i < NervousCounts.size(); ++i)
    if (NervousCounts[i] == DealCount)
      rgNervous->SetItemIndex(static_cast<int>(i));
}

void TfrmDiaologue::SetGameType(int T)
{
  if (T != GameType && ConfirmRestart()) {
    GameType = T;
    // The sheet keeps its own copy of the type, which has to be up to date before the new cards
    // are dealt.
    if (NervousSheet)
      NervousSheet->GameType = static_cast<std::uint8_t>(T);
    SetupCardGame();
  }
  // After a refusal this puts the mark back on the type still in force.
  rgNervousGameType->SetItemIndex(GameType - GameTypeOffset());
}

void TfrmDiaologue::SetMeeting(bool On)
{
  if (On == MeetingOn || !NervousSheet)
    return;
  // Only the pairs game refuses the change while a card is face up.
  if (Kind == dkNervous && NervousSheet->AnyFaceUp()) {
    // A card is up: the choice goes back and nothing changes.
    const bool ready = CardPageReady;
    // Setting the box back may raise its click event; with the flag down cbMeetingClick ignores
    // it. The old value is restored afterwards, not simply true.
    CardPageReady = false;
    cbMeeting->SetChecked(MeetingOn);
    CardPageReady = ready;
    return;
  }
  MeetingOn = On;
  NervousSheet->SetMeetingMode(On ? 1 : 0);
}

void TfrmDiaologue::SetBackLetterKind(int K)
{
  // A click on the choice already in force must not throw the running game away, because the deal
  // below comes without a question. A new deal is needed since each card takes its back letter
  // kind when it is made.
  if (K == BackLetterKind)
    return;
  BackLetterKind = K;
  SetupCardGame();
}

// ---- closing

bool TfrmDiaologue::CardGameClosing() const
{
  // True from the moment a modal result is set, which is before CloseCardGamePage runs, so the
  // game loops end as soon as the user has chosen to close.
  return CardGameClosed || ModalResult() != mrNone;
}

bool TfrmDiaologue::CardGameCloseQuestion()
{
  // The question comes only when one of these three games is under way. The uncalled game and the
  // crossword close without asking.
  if ((Kind == dkNervous || Kind == dkNervousMatching || Kind == dkSpeed) &&
      const_cast<TfrmDiaologue*>(this)->GameInProgress())
    return MyMessageDlg("ゲームの途中ですが、とじますか？", mtConfirmation,
                        TMsgDlgButtons() << mbYes << mbCancel) == mrYes;
  return true;
}

void TfrmDiaologue::CloseCardGamePage()
{
  // Every running wait ends, and nothing more is dealt, asked or played.
  CardGameClosed = true;
  // Ends the waits already running, while CardGameClosed keeps the handlers that return from them
  // from dealing again.
  GameWaitStop = true;
  if (SpeedSheet)
    SpeedSheet->Playing = false;
  // The main player held the cards' sounds: its device closes, so that the main window's next
  // play opens its own media again and starts from that phrase, not from where a card ended.
  if (CardSoundPlayed && Main && Main->Player()) {
    // Cleared before the device is closed, so that a second call leaves the player alone even if
    // Close throws.
    CardSoundPlayed = false;
    try {
      Main->Player()->Close();
    } catch (const std::exception&) {
      // Nothing was open any more.
    }
  }
}
