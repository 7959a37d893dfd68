// TdlgMonitor: the game page and its objects, and the shooting, balloon and typing questions.
#include "monitor/dlgMonitorU.h"

#include "foundation/data/DataFile.h"
#include "foundation/pictures/ImageField.h"
#include "foundation/system/MySysUtilsLists.h"
#include "foundation/text/CharSet.h"
#include "foundation/text/Strings.h"
#include "foundation/text/StringsCanvas.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/Shooting.h"
#include "monitor/games/SlotMachine.h"
#include "monitor/games/TextCardGame.h"
#include "platform/classes/Lists.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <memory>

namespace {

// Builds the game page once with its pictures, boards and event handlers, and then puts the
// shooting, balloon and typing questions on it. A shooting question fills ShootingCards, launches
// one target, plays its voice and lets the end of that voice launch the next, until an answer, a
// closed round or the end of the list stops the chain. ShootingIndex, ShootingAnswerIndex and
// ShootingOpen carry that state between the calls. A click on a target, or the balloon that
// completes or spoils the word, reports to ExerciseStep with 2 for right and 4 for wrong.
const char* const kCRLF = "\r\n";
// The longest any wait of the program lasts.
constexpr std::uint32_t kLongestWait = 10000;

// Set while a click on a target is handled: a second click meanwhile is ignored.
bool ShootingClickBusy = false;

// What a target's caption and the answer compare: the word without what surrounds it.
AnsiString TargetKey(const AnsiString& text)
{
  // Unlike ChoiceKey the case is kept, so "Polish" and "polish" are two words. Apostrophe and
  // hyphen belong to the set: "(well-known)," becomes "well-known".
  static const TCharSet keep = TCharSet("'-") + TCharSet::Range('0', '9') +
                               TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');
  return TrimToChars(text, keep);
}

// Draws from the sixteen burst colours until one differs from the given colour. The loop ends only
// if the table holds at least one other colour.
TColor OtherBurstColor(TColor than)
{
  TColor c = than;
  while (c == than)
    c = BurstColors[Random(16)];
  return c;
}

// The pictures of the game page, drawn once: they stand for the design-time images.
void DrawPicture(TImage* image, int w, int h, const std::function<void(TCanvas*)>& draw,
                 TColor key = clFuchsia)
{
  TBitmap bmp;
  bmp.SetSize(w, h);
  TCanvas* c = bmp.Canvas();
  // The whole bitmap is filled with the key colour before anything is drawn. What draw leaves
  // uncovered keeps that colour and is transparent on the page, so draw must not use the key for a
  // part that is to be seen.
  c->Brush()->SetColor(key);
  c->FillRect(TRect(0, 0, w, h));
  bmp.SetTransparentColor(key);
  draw(c);
  image->Picture()->SetGraphic(&bmp);
  image->SetTransparent(true);
  // The picture keeps its place and takes the size it was drawn in.
  image->SetBounds(image->Left(), image->Top(), w, h);
}

void DrawHand(TCanvas* c, bool left)
{
  c->Pen()->SetColor(clMaroon);
  c->Brush()->SetColor(0x99CCFF);
  c->Ellipse(10, 40, 70, 100);
  // The four fingers stand 13 apart, from x = 14 rightwards on the left hand and from x = 54
  // leftwards on the right one. The middle two start at y = 8 and the outer two at 16, which makes
  // them shorter.
  for (int f = 0; f < 4; ++f) {
    const int x = left ? 14 + f * 13 : 54 - f * 13;
    c->RoundRect(x, 8 + (f == 1 || f == 2 ? 0 : 8), x + 12, 64, 10, 10);
  }
  // The thumb lies on the inner side, where the two hands meet: right on the left hand, left on
  // the right one.
  const int tx = left ? 62 : 0;
  c->RoundRect(tx, 50, tx + 18, 62, 10, 10);
}

}  // namespace

// Must run before a game question is put: the starters below use the boards, lists and pictures
// made here. Most controls are made only when their member is still null, while the handlers are
// set in either case.
void TdlgMonitor::BuildGameQuestions()
{
  // The game page and what lies on it; made here unless the steps made them already.
  if (!tsKarutatori) {
    tsKarutatori = NewTabSheet(this, pcTopMonitor, "tsKarutatori", "");
    tsKarutatori->SetTabVisible(false);
  }
  tsKarutatori->OnResize = [this](TObject* s) { tsKarutatoriResize(s); };
  if (!sboxKarutatori) {
    sboxKarutatori = NewControl<TScrollBox>(this, tsKarutatori, "sboxKarutatori", 0, 0, 795, 504);
    sboxKarutatori->SetAlign(alClient);
    sboxKarutatori->SetColor(clSilver);
  }
  if (!lbKaruta) {
    lbKaruta = NewControl<TLabel>(this, tsKarutatori, "lbKaruta", 10, 10, 700, 40);
    lbKaruta->SetVisible(false);
    lbKaruta->SetTransparent(true);
    lbKaruta->SetShowAccelChar(false);
  }
  // Looks for a component of that name before it makes a new, hidden one, and stores the result in
  // the member, so an image that exists is reused.
  auto image = [this](TImage*& field, const char* name) {
    if (!field)
      field = dynamic_cast<TImage*>(FindComponent(name));
    if (!field) {
      field = NewControl<TImage>(this, tsKarutatori, name, 0, 0, 32, 32);
      field->SetVisible(false);
    }
    return field;
  };
  if (!imGame) {
    image(imGame, "imGame");
  }
  if (!imUFO) {
    // Its transparent colour, a pale sky, is also the sky of the shooting page.
    DrawPicture(
        image(imUFO, "imUFO"), 100, 40,
        [](TCanvas* c) {
          c->Pen()->SetColor(clGray);
          c->Brush()->SetColor(clSilver);
          c->Ellipse(0, 12, 100, 36);
          c->Brush()->SetColor(clAqua);
          c->Ellipse(30, 0, 70, 24);
        },
        RGB(214, 234, 255));
  }
  if (!imPawLeft)
    DrawPicture(image(imPawLeft, "imPawLeft"), 84, 104, [](TCanvas* c) { DrawHand(c, true); });
  if (!imPawRight)
    DrawPicture(image(imPawRight, "imPawRight"), 84, 104, [](TCanvas* c) { DrawHand(c, false); });
  // The card's pointing hand, its circle and cross, and the answer and loss pictures.
  TImage *touch = nullptr, *answer = nullptr, *loss = nullptr, *maru = nullptr, *cross = nullptr;
  // These pictures have no member of their own: the local pointers serve only to draw them, and
  // named finds them again below. One that exists already is not drawn over.
  if (!FindComponent("imKarutatoriTouch"))
    DrawPicture(image(touch, "imKarutatoriTouch"), 40, 28, [](TCanvas* c) {
      c->Pen()->SetColor(clMaroon);
      c->Brush()->SetColor(0x99CCFF);
      c->RoundRect(0, 8, 30, 22, 8, 8);
      c->RoundRect(20, 10, 40, 18, 6, 6);
    });
  if (!FindComponent("imKarutatoriAnswer"))
    DrawPicture(image(answer, "imKarutatoriAnswer"), 32, 32, [](TCanvas* c) {
      c->Brush()->SetColor(clYellow);
      c->Pen()->SetColor(clOlive);
      c->Ellipse(0, 0, 32, 32);
    });
  if (!FindComponent("imKarutatoriLoss"))
    DrawPicture(image(loss, "imKarutatoriLoss"), 32, 32, [](TCanvas* c) {
      c->Brush()->SetColor(clGray);
      c->Pen()->SetColor(clBlack);
      c->Ellipse(0, 0, 32, 32);
    });
  if (!FindComponent("imMaru"))
    DrawPicture(image(maru, "imMaru"), 48, 48, [](TCanvas* c) {
      c->Pen()->SetColor(clRed);
      c->Pen()->SetWidth(6);
      c->Brush()->SetStyle(bsClear);
      c->Ellipse(4, 4, 44, 44);
    });
  if (!FindComponent("imRedCross"))
    DrawPicture(image(cross, "imRedCross"), 48, 48, [](TCanvas* c) {
      c->Pen()->SetColor(clRed);
      c->Pen()->SetWidth(6);
      c->MoveTo(6, 6);
      c->LineTo(42, 42);
      c->MoveTo(42, 6);
      c->LineTo(6, 42);
    });
  // Gives null when the name is missing or belongs to something other than an image.
  auto named = [this](const char* name) { return dynamic_cast<TImage*>(FindComponent(name)); };

  TextCardGame = Own(new TTextCardGame(this));
  TextCardGame->SetOnAnswer([this](TObject* s) { TextCardAnswered(s); });
  TextCardGame->SetOnChoiceMouseUp([this](TObject* s, TMouseButton b, TShiftState sh, int x,
                                          int y) { ShowChoiceCard(s, b, sh, x, y); });
  TextCardGame->ImgTouch = named("imKarutatoriTouch");
  TextCardGame->ImgAnswer = named("imKarutatoriAnswer");
  TextCardGame->ImgLoss = named("imKarutatoriLoss");
  TextCardGame->ImgMaru = named("imMaru");
  TextCardGame->ImgBatsu = named("imRedCross");
  // The callbacks look at MainWindow when they are called, not now, so the page can be built
  // before the main window is known. Until then they answer with an empty path, no video, -1 or 0.
  TextCardGame->ExpandPicturePath = [this](const AnsiString& r) {
    return MainWindow ? MainWindow->ExpandPicturePath(r) : AnsiString();
  };
  TextCardGame->MediaIsVideo = [this] {
    TOrvaMediaPlayer* p = MainWindow ? MainWindow->Player() : nullptr;
    // A player without an open device counts as no video, whatever it showed before.
    return p && p->DeviceID() != 0 && p->IsVideo();
  };
  TextCardGame->FontSizeIndex = [this] {
    return MainWindow ? MainWindow->FontSizeChoice(false) : -1;
  };
  TextCardGame->FontSizeAt = [this](int i) {
    return MainWindow ? MainWindow->MainFontSizeAt(i) : 0;
  };
  TextCardGame->FontSmaller = [this] {
    if (acFontSmall)
      acFontSmall->Execute();
  };
  TextCardGame->OnStateSet = [this] {
    if (MainWindow)
      MainWindow->StopPauseTimer();
  };

  BalloonBoard = new TAnimeImageBaloon(this);
  BalloonBoard->SetName("BalloonBoard");
  BalloonBoard->SetVisible(false);
  KeyGame = new TAnimeImageKeyGame(this);
  KeyGame->SetName("KeyGame");
  KeyGame->SetVisible(false);
  KeyGame->Player = MePlayer;
  // The letter names come from the sound dictionaries in the folder "voice" beside the program.
  if (KeyGame->FindSoundDictionaries(ExeDir() + "voice"))
    KeyGame->PickSoundDictionary();
  SlotMachine = Own(new TSlotMachine(tsKarutatori));
  SlotMachine->SetVisible(false);
  SlotMachine->OnStopped = [this](TObject* s) { SlotStopped(s); };
  SlotMachine->OnCellClick = [this](TObject* s, TMouseButton b, TShiftState sh, int column, int row,
                                    int cell) {
    // The cell number travels as text; SlotCellClicked turns it back into a phrase index.
    SlotCellClicked(s, b, sh, column, row, IntToStr(cell));
  };
  ShootingCards = Own(new TPlayCardList);
  ShootingTargets = Own(new TList);

  // The slot machine's answer buttons.
  if (!sbTrue) {
    // The place given here is provisional: SlotStopped centres both buttons on the page before it
    // shows them.
    sbTrue = NewControl<TSpeedButton>(this, tsKarutatori, "sbTrue", 560, 470, 100, 28);
    sbTrue->SetCaption("true");
    sbTrue->SetHint("正しい（ &True ）");
    sbTrue->SetVisible(false);
  }
  sbTrue->OnClick = [this](TObject* s) { sbTrueClick(s); };
  if (!sbFalse) {
    sbFalse = NewControl<TSpeedButton>(this, tsKarutatori, "sbFalse", 670, 470, 100, 28);
    sbFalse->SetCaption("false");
    sbFalse->SetHint("まちがい（ &False ）");
    sbFalse->SetVisible(false);
  }
  sbFalse->OnClick = [this](TObject* s) { sbFalseClick(s); };
}

// ---- shooting ----

AnsiString TdlgMonitor::ShootingDescription(int DriveState)
{
  // Gives the path of the file that lists the voice files, which PlayShootingVoice opens later. It
  // is empty when there is no main window or the drive state is none of the three.
  if (!MainWindow)
    return AnsiString();
  const AnsiString folder = MainWindow->CurrentDiscFolder();
  switch (DriveState) {
  case 1:
  case 3:
    return MainWindow->VirtualCDPath(folder, MainWindow->CurrentDriveLetter()) + "vcd.ini";
  case 2:
    // The folder VirtualCD lies beside the title's folder. "E:\TITLE\" loses its last backslash,
    // ExtractFilePath leaves "E:\", and the result is "E:\VirtualCD\vcd.ini". Without removing the
    // backslash first, the path would lead into the title's own folder.
    return ExtractFilePath(ExcludeTrailingBackslash(folder)) + "VirtualCD\\vcd.ini";
  default:
    return AnsiString();
  }
}

// Works in a fixed order: paint the page, choose the voice player, show the instruction with its
// clue, wait, and only then line up the targets and launch the first one.
void TdlgMonitor::StartShootingQuestion(TPlayCards* List, int Index, int Mode)
{
  if (!List || Index < 0 || Index >= List->Count() || !MainWindow || !tsKarutatori)
    return;
  ShootingMode = Mode;
  // The page's picture: the transparent colour, then a rainbow over its lower third.
  imGame->SetParent(tsKarutatori);
  imGame->SetAlign(alClient);
  // Drops the drawing of the question before, so that nothing of it shows through the new page.
  imGame->Picture()->SetGraphic(nullptr);
  imGame->SetVisible(true);
  {
    TCanvas* c = imGame->Canvas();
    const TRect r = imGame->ClientRect();
    const TGraphic* ufo = imUFO->Picture()->Graphic();
    const auto* ufoBitmap = dynamic_cast<const TBitmap*>(ufo);
    c->Brush()->SetStyle(bsSolid);
    // The same colour that is transparent in the flying saucer's bitmap; white stands in when the
    // picture is no bitmap.
    c->Brush()->SetColor(ufoBitmap ? ufoBitmap->TransparentColor() : clWhite);
    c->FillRect(r);
    const TColor pale = RandomPaleColor();
    // On a page 600 high the rainbow starts at 400. The second colour is drawn until it differs
    // from the pale one, or there would be no gradation to see.
    PaintGradation(c, TRect(r.Left, (r.Top + r.Bottom) * 2 / 3, r.Right, r.Bottom), pale,
                   OtherBurstColor(pale), gtRainbow);
  }

  // Where the voices come from.
  const int driveState = MainWindow->SelectedDriveStateValue();
  TOrvaMediaPlayer* main = MainWindow->Player();
  // State 1 plays through the main window's player. States 2 and 3 close that player and use the
  // monitor's own, whose end notice drives the chain of targets. With another state no voice can
  // be played, and the question ends here before a target is made.
  if (driveState == 1) {
    VoicePlayer = main;
  } else if (driveState == 2 || driveState == 3) {
    CloseVoicePlayer(main);
    VoicePlayer = MePlayer;
    MePlayer->OnNotify = [this](TObject*) { ShootingVoiceEnded(); };
  } else {
    return;
  }
  const AnsiString description = ShootingDescription(driveState);

  lbKaruta->SetParent(tsKarutatori);
  lbKaruta->SetWordWrap(false);
  lbKaruta->SetAutoSize(true);
  lbKaruta->Font()->SetCharset(SHIFTJIS_CHARSET);
  lbKaruta->Font()->SetName("ＭＳ Ｐゴシック");
  lbKaruta->Font()->SetSize(24);
  lbKaruta->SetBounds(10, 10, tsKarutatori->ClientWidth(), lbKaruta->Height());

  const TPlayCardItem item = List->Item(Index);
  AnsiString picture, fieldFile;
  int fieldIndex = -1;
  // These are the modes that show a picture; in the others picture stays empty and the drawing
  // further down is skipped.
  if (Mode == 33 || Mode == 34 || Mode == 36) {
    picture = MainWindow->ExpandPicturePath(item.Picture);
    fieldFile = GetCommaTextValue(item.DataText, "IFF");
    fieldIndex = StrToIntDef(GetCommaTextValue(item.DataText, "IFI"), -1);
  }
  AnsiString clue;
  // Mode 32 gives the EES field as the clue, modes 33 and 34 the first line of the sub text. Mode
  // 36 has the picture alone.
  if (Mode == 32)
    clue = GetCommaTextValue(item.DataText, "EES");
  else if (Mode == 33 || Mode == 34)
    clue = FirstLineOfField(DecodeLineBreaks(item.SubText));
  AnsiString kind = "絵";
  if (Mode != 36 && !clue.empty()) {
    // This small bitmap is never shown. It lends a canvas with the label's font, so that the text
    // is measured as the label will draw it.
    TBitmap measure;
    measure.SetSize(8, 8);
    measure.Canvas()->Font()->Assign(*lbKaruta->Font());
    AnsiString wrapped;
    // Leaves 10 pixels free on either side of the page. At least 1 is passed, so a very narrow
    // page does not give a width of zero or less.
    WrapTextToWidth(measure.Canvas(), clue, kCRLF, wrapped, 0,
                    std::max(1, tsKarutatori->ClientWidth() - 20), TCharSet("\t -."));
    clue = wrapped;
    // The instruction names what is really given: a text, or a picture and a text. Without a text
    // clue it keeps the word for a picture.
    kind = picture.empty() ? "文" : "絵や文";
  }
  lbKaruta->SetCaption(Format("指令>> 次の%Sに最適な単語を撃墜せよ", {kind}) + kCRLF + kCRLF +
                       clue);
  lbKaruta->SetWordWrap(true);
  lbKaruta->SetVisible(true);
  lbKaruta->BringToFront();

  // The clue's picture under the instruction: its picture field shown the way a picture field
  // shows it (the field picked out, the rest dimmed) in a square of 300 pixels coloured like the
  // page, then copied onto the page.
  if ((Mode == 36 || Mode == 33 || Mode == 34) && !picture.empty() && FileExists(picture)) {
    // A temporary, hidden field that lives for this block alone; only its picture is copied out.
    // Inside the block its name hides the text clue above.
    TOwnedPtr<TImageField> clue(new TImageField(this));
    clue->SetVisible(false);
    clue->SetParent(tsKarutatori);
    clue->SetBevelOuter(bvNone);
    clue->SetBevelInner(bvNone);
    clue->SetBounds(0, 0, 300, 300);
    const auto* ufoBitmap = dynamic_cast<const TBitmap*>(imUFO->Picture()->Graphic());
    const TColor paper = ufoBitmap ? ufoBitmap->TransparentColor() : clWhite;
    clue->SetColor(paper);
    clue->Image()->SetColor(paper);
    try {
      clue->ShowField(picture, fieldFile, fieldIndex);
      const TRect bounds = clue->GetImageBounds();
      const TGraphic* shown = clue->Image()->Picture()->Graphic();
      // The label already has its caption, so its height is final here. With its top at 10 and a
      // height of 90 the picture starts at 110.
      const int top = lbKaruta->Top() + lbKaruta->Height() + 10;
      if (shown && bounds.Width() > 0 && bounds.Height() > 0)
        imGame->Canvas()->StretchDraw(TRect(10, top, 10 + bounds.Width(), top + bounds.Height()),
                                      shown);
    } catch (...) {
      // The question goes on without its picture.
    }
  }

  // The instruction stands alone for this time before the first target flies.
  MainWindow->InterruptibleWait(1000);

  // The other phrases whose word can fly, in random order.
  const AnsiString answerKey = TargetKey(List->GetRangeText(Index));
  // The mode under which the other phrases are tested; 32 keeps the first value.
  TUsingMode mode = umShootingEE;
  if (Mode == 33)
    mode = umShootingJVE;
  else if (Mode == 34)
    mode = umUFOShootingJVE;
  else if (Mode == 36)
    mode = umShootingPVE;
  std::unique_ptr<TList> candidates(new TList);
  for (int i = 0; i < List->Count(); ++i) {
    if (i == Index)
      continue;
    const AnsiString key = TargetKey(List->GetRangeText(i));
    // An empty key would give a target without a word on it.
    if (!key.empty() && key != answerKey && IsCardUsableFor(mode, List->Item(i)))
      candidates->Add(IntItem(i));
  }
  ShuffleListBlocks(candidates.get(), 1);
  const int count = candidates->Count();
  // Without any other phrase the answer flies alone.
  const int m = std::max(0, std::min(count - 1, Random(7)));
  const int last = std::min(count - 1, m + 20);
  ShootingCards->Clear();
  // Each card takes the drive state as its media type and the description as its media file;
  // PlayShootingVoice reads the voice's source from these two. Here the state is 1, 2 or 3, as the
  // others have returned above.
  auto add = [&](int at, int i) {
    const TPlayCardItem c = List->Item(i);
    ShootingCards->Insert(at, c.MainText, c.SubText, c.DataText, c.Picture, c.StartPos, c.EndPos,
                          c.TimeFormat, static_cast<std::uint8_t>(driveState), description, i);
  };
  for (int k = last; k >= 1; --k)
    add(ShootingCards->Count(), ListInt(candidates->Items(k)));
  // Has to come before ShootingOpen is set below, because it clears that flag along with the old
  // targets.
  FreeShootingTargets();
  add(std::min(m, ShootingCards->Count()), Index);
  ShootingIndex = 0;
  // The same place as in the insertion above: the count has grown by one since, so Count() - 1 is
  // the old count.
  ShootingAnswerIndex = std::min(m, ShootingCards->Count() - 1);
  ShootingOpen = true;
  LaunchShootingTarget();
}

AnsiString TdlgMonitor::ShootingAnswerText()
{
  // Needs a valid ShootingAnswerIndex; LaunchShootingTarget turns away a negative one first. The
  // text holds the word, in mode 32 its EES field, and the sub text.
  const TPlayCardItem answer = ShootingCards->Item(ShootingAnswerIndex);
  AnsiString text = "● " + ShootingCards->GetRangeText(ShootingAnswerIndex) + kCRLF + kCRLF;
  if (ShootingMode == 32)
    text += GetCommaTextValue(answer.DataText, "EES") + kCRLF;
  return text + DecodeLineBreaks(answer.SubText);
}

// Sends off the card at ShootingIndex: makes the sprite, gives it the text to show when it is hit,
// throws it on the path of the mode and starts its voice.
void TdlgMonitor::LaunchShootingTarget()
{
  const int k = ShootingIndex;
  if (!ShootingCards || k < 0 || k >= ShootingCards->Count() || ShootingAnswerIndex < 0)
    return;
  const TPlayCardItem target = ShootingCards->Item(k);
  const AnsiString answerText = ShootingAnswerText();
  const bool right = k == ShootingAnswerIndex;
  AnsiString comment = answerText;
  if (right) {
    // The clock starts with the right target, not with the question, so the learner loses no time
    // to the wrong ones that fly before it.
    ShotStartTick = GetTickCount();
    if (tmKarutatori)
      tmKarutatori->SetEnabled(true);
  } else {
    // A wrong target also explains itself: its own word and sub text follow the answer's, marked
    // with a cross.
    comment += AnsiString(kCRLF) + kCRLF +
               Format("× %S%S%S", {ShootingCards->GetRangeText(k), AnsiString(kCRLF) + kCRLF,
                                   DecodeLineBreaks(target.SubText)});
  }

  auto* sprite = new TShootingImage(this);
  // The list is what FreeShootingTargets goes through, so a sprite has to be in it to be taken
  // away with the round.
  ShootingTargets->Add(sprite);
  sprite->SetParent(tsKarutatori);
  sprite->SetCanBeFree(false);
  sprite->SetTextFontSize(ShootingSize);
  sprite->SetFrameType(ShootingMode == 33 || ShootingMode == 34 ? ftOval
                       : ShootingMode == 36                     ? ftRectangle
                                                                : ftNone);
  sprite->SetCaption(" " + TargetKey(ShootingCards->GetRangeText(k)) + " ");
  // The tag is how ShootingTargetMouseDown tells the right target from the wrong ones.
  sprite->SetTag(right ? 1 : 0);
  sprite->SetComment(comment);
  sprite->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int, int) {
    ShootingTargetMouseDown(s);
  };
  // A negative limit must become 0 before the cast, or it would turn into a huge unsigned number.
  const unsigned life = static_cast<unsigned>(std::max(TimeLimit, 0));
  sprite->SetTimeLimit(life);
  sprite->SetTimeToTop(life);
  const int W = tsKarutatori->ClientWidth();
  const int H = tsKarutatori->ClientHeight();
  const int w = sprite->Width();
  if (ShootingMode == 36) {
    // The target falls straight down from the top edge. With a page 800 wide and a sprite of 80, n
    // is 120 and x lies between 120 and 719, so the sprite's right edge stays within the page.
    const int n = std::max(50, (W - sprite->Width()) / 6);
    const int x = n + Random(5 * n);
    sprite->ThrowTo(x, 0, x, H - 50);
  } else if (ShootingMode == 34) {
    // Starts somewhere in the right half, in the middle half of the height, with the saucer half a
    // sprite further right. The lower bound 1 keeps Random from getting a range of zero on a tiny
    // page.
    const int a = W / 2 + Random(std::max(1, W / 2));
    const int y = H / 4 + Random(std::max(1, H / 2));
    imUFO->SetParent(tsKarutatori);
    imUFO->SetBounds(a + w / 2, y, 100, imUFO->Height());
    imUFO->SetVisible(true);
    imUFO->BringToFront();
    sprite->ThrowAcross(a, y, -a);
  } else {
    // Replaces the time to the top set above with half the life, leaving the other half for the
    // way down. On a page of 800 by 640 the target rises from the bottom centre to x between 200
    // and 599 and y between 80 and 159.
    sprite->SetTimeToTop(life / 2);
    const int q = H / 8;
    sprite->ThrowTo(W / 2 - w / 2, H - 50, Random(std::max(1, W / 2)) + W / 4,
                    q + Random(std::max(1, q)));
  }
  sprite->BringToFront();
  PlayShootingVoice(target);
  if (ShootingMode == 34) {
    imUFO->BringToFront();
    if (MainWindow)
      MainWindow->InterruptibleWait(500);
    // The saucer is seen only at the start of the flight; the target goes on without it.
    imUFO->SetVisible(false);
  }
}

// Plays the stretch of one target. For media type 1 the positions are used as they are; for types
// 2 and 3 they also name the file, which is looked up in the description first. Whatever fails
// leaves the target silent.
void TdlgMonitor::PlayShootingVoice(const TPlayCardItem& Target)
{
  TOrvaMediaPlayer* player = VoicePlayer;
  if (!Visible() || !player)
    return;
  try {
    if (Target.MediaType == 1) {
      // The notice is off while the positions change and on again right before Play, so that it
      // belongs to the new stretch.
      player->SetNotify(false);
      player->SetStartPos(Target.StartPos);
      player->SetEndPos(Target.EndPos);
      player->SetNotify(true);
      player->Play();
      return;
    }
    if (Target.MediaType != 2 && Target.MediaType != 3)
      return;
    std::unique_ptr<TDataFile> description(new TDataFile(Target.MediaFile));
    TStringList files;
    description->ReadSectionValues("files", files);
    // The low byte of StartPos is the file's number, counted from 1, and the bits above it are the
    // position. 0x00012C03 means file 3 from position 300.
    const int n = static_cast<int>(Target.StartPos & 0xFF);
    if (n < 1 || n > files.Count())
      return;
    AnsiString file;
    if (Target.MediaType == 2) {
      // Only the file's name counts: the disc's media lie in its own "VirtualCD" folder, reached
      // through the drive table like every path of the program.
      const AnsiString drive = ExtractFileDrive(Target.MediaFile);
      // Two characters are a drive letter with its colon; a path without a drive, or one on a
      // network share, is not followed.
      if (drive.size() != 2)
        return;
      file = drive + "\\VirtualCD\\" + ExtractFileName(files.Strings(n - 1));
      if (!FileExists(file))
        return;
    } else if (!MainWindow || !MainWindow->LocateMediaFile(files.Strings(n - 1), file)) {
      return;
    }
    player->SetNotify(false);
    // The player stays open while targets come from the same file, and is closed only for a
    // different one. An open device then skips the opening below.
    if (player->DeviceID() != 0 && !SameText(player->FileName(), file))
      CloseVoicePlayer(player);
    if (player->DeviceID() == 0) {
      if (!Visible())
        return;
      player->SetDeviceType(dtAutoSelect);
      player->SetFileName(file);
      player->Open();
    }
    // Shifted as an unsigned number, so that a set top bit is not carried into the position as a
    // sign.
    const int start = static_cast<int>(static_cast<std::uint32_t>(Target.StartPos) >> 8);
    const int end = static_cast<int>(static_cast<std::uint32_t>(Target.EndPos) >> 8);
    player->SetStartPos(start);
    // An end behind the end of the file is pulled back to its length.
    player->SetEndPos(std::min(end, player->Length()));
    player->SetNotify(true);
    player->Play();
  } catch (...) {
    // A target without its voice flies silently.
  }
}

// The end of one voice brings the next target after a pause of one second. An answer, a closed
// round or a hidden monitor during the pause ends the chain.
void TdlgMonitor::ShootingVoiceEnded()
{
  if (!Visible() || !VoicePlayer)
    return;
  // The loop below handles messages, so another notice can arrive while this one is still waiting;
  // the guard turns it away, or two targets would follow one voice.
  TReentryGuard guard(VoiceBusy);
  if (!guard)
    return;
  // Only a stretch played to its end counts; a stopped or failed one must not launch a target.
  if (VoicePlayer->NotifyValue() != nvSuccessful)
    return;
  const std::uint32_t start = GetTickCount();
  auto answered = [this] { return !ShootingOpen || (AnswerState >= 2 && AnswerState <= 4); };
  for (;;) {
    Application->ProcessMessages();
    if (answered() || !Visible())
      return;
    // Unsigned subtraction gives the right time even when the tick counter wraps to zero in
    // between.
    const std::uint32_t spent = GetTickCount() - start;
    if (spent >= 1000)
      break;
    // Waits for no more than the rest of the second. An event wakes it earlier, and the loop then
    // looks again whether an answer has come.
    WaitForEvents(1000 - spent);
  }
  ShootingIndex += 1;
  if (ShootingIndex < ShootingCards->Count() && Visible())
    LaunchShootingTarget();
}

// The hit target shows the text it was given at launch in place of the instruction, and its tag
// decides the step: 2 for right, 4 for wrong.
void TdlgMonitor::ShootingTargetMouseDown(TObject* Target)
{
  auto* target = dynamic_cast<TShootingImage*>(Target);
  if (!target)
    return;
  TReentryGuard guard(ShootingClickBusy);
  if (!guard)
    return;
  PlayResourceSound(3);
  Sleep(100);
  target->Clicked({1});
  // The text is usually longer than the instruction, so the label gets the full width of the page
  // before the caption changes.
  lbKaruta->SetWidth(lbKaruta->Parent() ? lbKaruta->Parent()->ClientWidth() : lbKaruta->Width());
  lbKaruta->SetCaption(target->Comment());
  ExerciseStep(target->Tag() != 0 ? 2 : 4);
}

void TdlgMonitor::FreeShootingTargets()
{
  // Cleared first, and even when there is no list yet: a wait still running in ShootingVoiceEnded
  // sees it and launches nothing more.
  ShootingOpen = false;
  if (!ShootingTargets)
    return;
  // Taken out of the list first: freeing a sprite may run messages that look at the list. Each is
  // released, not freed: the press that answered the question is still being handled by one.
  std::vector<TShootingImage*> sprites;
  for (int i = 0; i < ShootingTargets->Count(); ++i)
    sprites.push_back(static_cast<TShootingImage*>(ShootingTargets->Items(i)));
  ShootingTargets->Clear();
  for (TShootingImage* s : sprites)
    s->Release();
}

// ---- balloons ----

void TdlgMonitor::StartBalloonQuestion(TPlayCards* List, int Index)
{
  // Asks for the spelling of the word: the learner bursts balloons letter by letter. The clue is
  // the phrase's picture or, without one, its sub text.
  if (!List || Index < 0 || Index >= List->Count() || !BalloonBoard || !tsKarutatori)
    return;
  const TPlayCardItem item = List->Item(Index);
  const AnsiString picture =
      MainWindow ? MainWindow->ExpandPicturePath(item.Picture) : AnsiString();
  // A picture that is named but not found counts as none, so the learner gets the text and not an
  // empty clue.
  const bool withPicture = !picture.empty() && FileExists(picture);
  AnsiString comment;
  if (withPicture)
    comment =
        Format("指令>> %Sに最適な単語のつづり順に風船を割れ", {AnsiString("画像") + kCRLF + kCRLF});
  else
    comment = Format("指令>> %Sに最適な単語のつづり順に風船を割れ", {AnsiString("和文")}) + kCRLF +
              kCRLF + FirstLineOfField(DecodeLineBreaks(item.SubText)) + kCRLF + kCRLF;
  // The letters of the question before have to be gone before SetupBalloons adds new ones.
  BalloonBoard->Clear();
  BalloonBoard->SetParent(tsKarutatori);
  BalloonBoard->SetAlign(alClient);
  BalloonBoard->SetTimeLimit(TimeLimit);
  BalloonBoard->SetTextFontSize(ShootingSize);
  BalloonBoard->SetComment(comment);
  BalloonBoard->SetCommentFontSize(28);
  BalloonBoard->SetCommentLeft(10);
  BalloonBoard->SetCommentTop(10);
  BalloonBoard->SetGradType(gtHorisontal);
  BalloonBoard->SetBackColor1(RandomPaleColor());
  // Read back from the board, so that the second colour is sure to differ from the one just set.
  BalloonBoard->SetBackColor2(OtherBurstColor(BalloonBoard->BackColor1()));
  BalloonBoard->SetComPicture(withPicture ? picture : AnsiString());
  BalloonBoard->SetVisible(true);
  BalloonBoard->BringToFront();
  BalloonBoard->FitBitmap();
  BalloonBoard->OnBalloonMouseDown = [this](TObject* s, TMouseButton, TShiftState, int, int) {
    BalloonMouseDown(s);
  };
  // The balloons get the word in lower case, and the result text shows it in the same form.
  const AnsiString word = LowerCase(item.MainText);
  BalloonBoard->SetupBalloons(word);
  BalloonBoard->ResultText = word + kCRLF + kCRLF + DecodeLineBreaks(item.SubText);
  BalloonBoard->Start();
}

void TdlgMonitor::BalloonMouseDown(TObject* Balloon)
{
  auto* balloon = dynamic_cast<TMovingImage*>(Balloon);
  if (!balloon || !BalloonBoard)
    return;
  MessageBeep();
  Sleep(100);
  balloon->Clicked({3});
  // A balloon without a caption adds no letter, but the word is checked all the same.
  if (!balloon->Caption().empty())
    BalloonBoard->AddTyped(balloon->Caption());
  // 1 means the word is complete and right, 2 that it went wrong. With another result the question
  // stays open for the next balloon.
  switch (BalloonBoard->CheckWord()) {
  case 1:
    ExerciseStep(2);
    break;
  case 2:
    ExerciseStep(4);
    break;
  default:
    break;
  }
}

// ---- typing ----

void TdlgMonitor::StartTypingQuestion(TPlayCards* List, int Index)
{
  // Puts the keyboard at the foot of the page, plays the phrase and, when it has ended, shows the
  // first key to press.
  if (!List || Index < 0 || Index >= List->Count() || !KeyGame || !tsKarutatori)
    return;
  const TPlayCardItem item = List->Item(Index);
  KeyGame->Clear();
  KeyGame->SetParent(tsKarutatori);
  KeyGame->SetAlign(alBottom);
  KeyGame->SetHeight(250);
  KeyGame->SetBackColor1(RandomPaleColor());
  KeyGame->SetBackColor2(OtherBurstColor(KeyGame->BackColor1()));
  KeyGame->PicLeft = imPawLeft;
  KeyGame->PicRight = imPawRight;
  KeyGame->SetTimeLimit(TimeLimit);
  // The keyboard lies over the page's lower part, where the falling game's picture may lie.
  imGame->SetVisible(false);
  KeyGame->SetVisible(true);
  KeyGame->BringToFront();
  KeyGame->FitBitmap();
  KeyGame->BuildKeyboard();
  KeyGame->ResetHands();
  // The word keeps its case here, unlike in the balloon game.
  KeyGame->Word = item.MainText;
  KeyGame->ResultText = item.MainText + kCRLF + kCRLF + DecodeLineBreaks(item.SubText);
  // With the monitor hidden the board is ready, but the round does not start and no phrase is
  // played.
  if (!Visible())
    return;
  KeyGame->StartRound();
  // The sound is let through for the call that plays the phrase, and muted again straight after
  // it.
  SetMute(false);
  if (MainWindow)
    MainWindow->PlayListWithText();
  SetMute(true);
  // The phrase plays to its end before the first letter is shown; the wait lets the media layer
  // report that end and never lasts longer than any wait of the program.
  TOrvaMediaPlayer* main = MainWindow ? MainWindow->Player() : nullptr;
  const std::uint32_t start = GetTickCount();
  while (main && main->Mode() == mpPlaying) {
    const std::uint32_t spent = GetTickCount() - start;
    if (spent >= kLongestWait)
      break;
    // Sleeps 50 at most, so the end of the phrase is noticed soon, and less near the limit: after
    // 9980 only 20 are left. ProcessMessages then handles what arrived, the player's report
    // included.
    WaitForEvents(std::min<std::uint32_t>(50, kLongestWait - spent));
    Application->ProcessMessages();
  }
  // An empty word has no first letter to show.
  if (!KeyGame->Word.empty())
    KeyGame->PlayAndPress(KeyGame->Word[0], false);
}

void TdlgMonitor::CloseVoicePlayer(TOrvaMediaPlayer* Player)
{
  // A device ID of 0 means that nothing is open, and the file name is then left alone.
  if (!Player || Player->DeviceID() == 0)
    return;
  try {
    Player->Close();
  } catch (...) {
    // A device that fails to close is left as it is.
  }
  // Runs after a failed close too, so that the old name cannot be taken for the file
  // PlayShootingVoice wants next.
  Player->SetFileName(AnsiString());
}
