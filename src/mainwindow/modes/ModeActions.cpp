// TForm1: reading modes, game launches, the picture slide-in and the exercise options.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "mainwindow/modes/ModeSets.h"
#include "mainwindow/modes/ModeState.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/sys/Application.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The view settings a reading keeps aside.
struct TViewSettings {
  bool Loop = false, Random = false, AutoPause = false, Image = false, Underline = true,
       Caret = true, Muted = false;
  unsigned char Panes = 6;
  int MainSize = 0, SubSize = 0;
} SavedView;

int RandomInRange(int low, int high)
{
  return low + std::rand() % (high - low + 1);
}

}  // namespace

void TForm1::acReadingExecute(TObject*)
{
  SetUsingMode(umReading);
  StartUsingMode(umReading);
  StartReadingMode();
}

void TForm1::acPhrasedReadingExecute(TObject*)
{
  SetUsingMode(umPhrasedReading);
  StartUsingMode(umPhrasedReading);
  StartReadingMode();
}

void TForm1::SaveRestoreViewSettings(bool Save)
{
  if (Save) {
    SavedView = {LoopPlay,
                 RandomPlay,
                 AutoPause,
                 ImageShow,
                 UnderlineOn,
                 CaretOn,
                 Muted,
                 ShowTexts,
                 cbFontSize->ItemIndex(),
                 cbFontSizeSub->ItemIndex()};
    return;
  }
  SetLoopPlay(SavedView.Loop);
  SetRandomPlay(SavedView.Random);
  SetAutoPause(SavedView.AutoPause);
  SetImageShow(SavedView.Image);
  SetUnderline(SavedView.Underline);
  SetCaret(SavedView.Caret);
  SetTextPanes(SavedView.Panes);
  for (auto [combo, index] :
       {std::pair{cbFontSize, SavedView.MainSize}, std::pair{cbFontSizeSub, SavedView.SubSize}})
    if (index >= 0 && index < combo->Items()->Count()) {
      combo->SetItemIndex(index);
      if (combo->OnChange)
        combo->OnChange(combo);
    }
  SetMute(SavedView.Muted);
}

void TForm1::StartReadingMode()
{
  if (!Windows)
    return;
  // The learner box's closing activates the main window before the page is up: its ask for the
  // launcher is no return of the user's, and a launcher shown here would run its choice with the
  // reading half begun, the page then coming up over that choice.
  TModeStarting starting;
  {
    std::unique_ptr<IDialogueWindow> learner = Windows->NewDialogue(this);
    learner->SetUsingMode(UsingMode);
    learner->SetDialogueKind(4);
    if (learner->ShowModal() != mrOk)
      return;
    SetLearner(learner->SelectedLearner());
  }
  Application->ProcessMessages();
  SaveRestoreViewSettings(true);
  // The phrase the monitor shows, given back to it when the page closes.
  const int shownRow = lvPhrases->ItemIndex();
  // The page hands the editor's clicks to itself: the monitor's own handlers wait meanwhile.
  if (Monitor)
    Monitor->SetMainTextHandlersAside(true);
  const bool telop = tmMessage && tmMessage->Enabled();
  if (tmMessage)
    tmMessage->SetEnabled(false);
  // The page reads each phrase once at its own pace; listening goes on afterwards with the
  // learner's repeat count and tempo.
  const int repeats = RepeatCount;
  const int tempo = Tempo;
  // The page's close leaves the monitor playing once; the learner's play mode goes back with the
  // tempo, or the next replay would play once and set that mode's tempo over the learner's.
  const int playMode = Monitor ? Monitor->PlayMode() : 0;
  // The monitor stays up through the page; going back to listening reads the title again, whose
  // display keys would move and size it: it is given back where the learner had it.
  const bool monitorShown = Monitor && Monitor->IsMonitorShown();
  int kept[4] = {0, 0, 0, 0};
  if (monitorShown)
    Monitor->WindowBoundsValue(kept[0], kept[1], kept[2], kept[3]);
  SetRepeatCount(1);
  ChoosePanesForTitle();
  // The page joins the open title's texts in place, so that playback and the monitor follow the
  // joined text; the untouched backup goes back into the title afterwards.
  auto backup = std::make_unique<TPlayPackage>();
  backup->AssignPackage(*Package);
  // Joining and giving back are no edits of the user's: nothing to undo, nothing to save.
  Package->Cards.DisableUndo();
  Package->VirtualTracks.DisableUndo();
  bool ok = false;
  try {
    std::unique_ptr<IDialogueWindow> reading = Windows->NewDialogue(this);
    reading->SetSizeable();
    reading->SetMaximizeBox();
    reading->SetPackage(Package);
    reading->SetBackupPackage(backup.get());
    reading->SetDialogueKind(17);
    ShownReadingPage = reading.get();
    starting.End();
    reading->ShowModal();
    ShownReadingPage = nullptr;
    ok = true;
  } catch (...) {
    ShownReadingPage = nullptr;
  }
  Package->AssignPackage(*backup);
  Package->Cards.EnableUndo();
  Package->VirtualTracks.EnableUndo();
  if (Monitor) {
    Monitor->SetMainTextHandlersAside(false);
    Monitor->SetPlayMode(playMode);
  }
  SaveRestoreViewSettings(false);
  if (tmMessage)
    tmMessage->SetEnabled(telop);
  if (ok)
    SetUsingMode(umListen);
  if (monitorShown && Monitor->IsMonitorShown())
    Monitor->SetWindowBounds(kept[0], kept[1], kept[2], kept[3]);
  SetRepeatCount(repeats);
  SetTempo(tempo);
  // The page walked the title's phrases and left the monitor's texts as it used them: the
  // monitor shows again the phrase it showed, with its place in the count.
  if (Monitor && shownRow >= 0 && shownRow < Package->Cards.Count()) {
    lvPhrases->ClearSelection();
    lvPhrases->SetItemIndex(shownRow);
    const TPlayCardItem item = Package->Cards.Item(shownRow);
    HandTextsToMonitor(item.MainText, UsingMode == umListen ? ComposeSubText(item, EESOrder) : item.SubText,
                       item.Picture, item.DataText);
  }
}

int TForm1::PlayerReadingDefault() const
{
  return rgReadingDefMode ? std::max(0, rgReadingDefMode->ItemIndex()) : 0;
}

int TForm1::DiscReadingDefault() const
{
  return rgVCDReadingDefMode ? std::max(0, rgVCDReadingDefMode->ItemIndex()) : DiscReadingDefMode;
}

void TForm1::TitleWriterNames(AnsiString& User, AnsiString& Owner, AnsiString& Maker)
{
  User = UserName;
  Owner = Package ? Package->GetHeaderValue("VolUser") : AnsiString();
  Maker = Package ? Package->GetHeaderValue("VolMaker") : AnsiString();
}

void TForm1::acVoiceTrainingExecute(TObject*)
{
  const unsigned char panes = ShowTexts;
  const bool image = ImageShow, muted = Muted;
  SetUsingMode(umVoiceTraining);
  StartUsingMode(umVoiceTraining);
  SetPlaySource(2);
  SetTextPanes(0);
  SetImageShow(true);
  SetLoopPlay(false);
  SetRandomPlay(false);
  SetAutoPause(true);
  SetMute(false);
  if (Windows) {
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    if (lvPhrases->SelCount() == 0 && lvPhrases->Items()->Count() > 0)
      lvPhrases->SetItemIndex(0);
    const int row = lvPhrases->ItemIndex();
    if (row >= 0 && row < Package->Cards.Count()) {
      const TPlayCardItem item = Package->Cards.Item(row);
      dialogue->SetTexts(PracticeRangeText(item.MainText, item.DataText), item.SubText);
    }
    dialogue->SetDialogueKind(8);
    dialogue->ShowModal();
  }
  SetTextPanes(panes);
  SetImageShow(image);
  SetMute(muted);
  SetUsingMode(umListen);
}

void TForm1::acPlayGameExecute(TObject* Sender)
{
  auto* action = dynamic_cast<TAction*>(Sender);
  const int mode = action ? action->Tag() : 0;
  int kind = 0;
  switch (mode) {
  case umNervousClassic:
    kind = 24;
    break;
  case umNervousMatching:
    kind = 25;
    break;
  case umNervousUncalled:
    kind = 26;
    break;
  case umCrossWordToPic:
    kind = 27;
    break;
  case umSpeed:
    kind = 29;
    break;
  default:
    return;
  }
  SetUsingMode(mode);
  StartUsingMode(mode);
  // Listening comes back however the game ends, also when its window fails.
  struct TBackToListening {
    TForm1* Form;
    ~TBackToListening()
    {
      try {
        Form->SetUsingMode(umListen);
      } catch (...) {
        // The failure that brought us here is the one the user hears of.
      }
    }
  } back{this};
  if (Windows) {
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    dialogue->SetFullScreen(mode != umSpeed);
    dialogue->SetCards(&Package->Cards);
    dialogue->SetDialogueKind(kind);
    dialogue->ShowModal();
  }
}

AnsiString TForm1::TrackMediaFile(int MediaNumber)
{
  // Media number n is the track list's entry n - 1.
  if (!CDTracks || MediaNumber < 1 || MediaNumber > CDTracks->Count())
    return AnsiString();
  return CDTracks->Item(MediaNumber - 1).MediaFile;
}

void TForm1::acPosterExecute(TObject*)
{
  OpenPosterBoard();
}

// The board takes the place of whatever runs. An exercise ends as the learner's own close of its
// monitor ends it, its title and the monitor's place given back: else its page, with buttons that
// set the player up for its questions, would stay up over the plain player the board leaves.
// False when the monitor stays (its close refused): then no board opens over the exercise.
namespace {

bool EndExerciseForBoard(TForm1& Form)
{
  IMonitor* monitor = Form.Monitor;
  const auto running = [&] {
    return IsTitleReturnMode(Form.UsingMode) && monitor && monitor->IsMonitorActive();
  };
  if (running())
    monitor->CloseMonitor();
  return !running();
}

}  // namespace

void TForm1::OpenPosterBoard()
{
  if (!EndExerciseForBoard(*this))
    return;
  SetUsingMode(umPoster);
  StartUsingMode(umPoster);
  Hide();
  if (Windows) {
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    dialogue->SetFullScreen(true);
    dialogue->SetCards(&Package->Cards);
    dialogue->SetDialogueKind(28);
    dialogue->ShowModal();
  }
  SetUsingMode(umListen);
  Show();
  // A launcher that opened the board is where the learner goes on from.
  if (Windows && Windows->LauncherExists())
    Windows->BringLauncherToFront();
}

void TForm1::sbPosterClick(TObject*)
{
  // The board of the strip's button starts empty: the open title is closed first. A save
  // question answered Cancel keeps the title with its edits, and then no board opens over it.
  // An exercise running ends before, so that its own title comes back to be closed.
  if (!EndExerciseForBoard(*this))
    return;
  acFileClose->Execute();
  if (!TitleFileName.empty())
    return;
  OpenPosterBoard();
}

void TForm1::acRiseOutRandomExecute(TObject*)
{
  StartUsingMode(umFlashCard);
  ChoosePanesForTitle();
  if (Monitor)
    Monitor->SetPlayMode(0);
  SetImageShow(Package->HasPictures());
  SetLoopPlay(false);
  SetRandomPlay(true);
  SetAutoPause(true);
  if (!ModeState.SliderSettingsRead) {
    TIniFile ini(DataDir() + "Play.ini");
    ModeState.LastSliderType = StrToIntDef(ini.ReadString("Orva", "SliderType", "2"), 2);
    ModeState.LastSliderDir = StrToIntDef(ini.ReadString("Orva", "SliderDir", "5"), 5);
    ModeState.LastSliderTempo = StrToIntDef(ini.ReadString("Orva", "SliderTempo", "0"), 0);
    ModeState.SliderSettingsRead = true;
  }
  SetSliderType(ModeState.LastSliderType);
  SetSliderDir(ModeState.LastSliderDir);
  SetSliderTempo(ModeState.LastSliderTempo);
  SetSliderOn(false);
  if (!Windows)
    return;
  std::unique_ptr<IItemFilter> dialog = Windows->NewItemFilter(this);
  dialog->SetMode(24);
  dialog->SetSliderChoice(SliderType, SliderDir, SliderTempo);
  if (dialog->ShowModal() != mrOk) {
    if (ShowContentsTableMsg)
      PostMessage(this, ShowContentsTableMsg, 0, 0);
    return;
  }
  SetSliderOn(true);
  SetSliderType(dialog->SliderType());
  SetSliderDir(dialog->SliderDir());
  SetSliderTempo(dialog->SliderTempo());
  if (dialog->SliderNextTime()) {
    ModeState.LastSliderType = dialog->SliderType();
    ModeState.LastSliderDir = dialog->SliderDir();
    ModeState.LastSliderTempo = dialog->SliderTempo();
    TIniFile ini(DataDir() + "Play.ini");
    ini.WriteString("Orva", "SliderType", IntToStr(ModeState.LastSliderType));
    ini.WriteString("Orva", "SliderDir", IntToStr(ModeState.LastSliderDir));
    ini.WriteString("Orva", "SliderTempo", IntToStr(ModeState.LastSliderTempo));
  }
  acPlay->Execute();
}

void TForm1::acRiseOutRandIntExecute(TObject* Sender)
{
  SetSoundLengthDelay(true);
  acRiseOutRandomExecute(Sender);
}

void TForm1::SetSliderType(int Value)
{
  SliderType = Value;
  if (Monitor)
    Monitor->SetSliderSettings(Value == 0 ? RandomInRange(2, 7) : Value,
                               SliderDir == 0 ? RandomInRange(2, 5) : SliderDir, SliderTempo);
}

void TForm1::SetSliderDir(int Value)
{
  SliderDir = Value;
  if (Monitor)
    Monitor->SetSliderSettings(SliderType == 0 ? RandomInRange(2, 7) : SliderType,
                               Value == 0 ? RandomInRange(2, 5) : Value, SliderTempo);
}

void TForm1::SetSliderTempo(int Value)
{
  SliderTempo = Value;
  if (Monitor)
    Monitor->SetSliderSettings(SliderType == 0 ? RandomInRange(2, 7) : SliderType,
                               SliderDir == 0 ? RandomInRange(2, 5) : SliderDir, Value);
}

void TForm1::SetSliderOn(bool Value)
{
  SliderOn = Value;
}

void TForm1::acHojuwWriteExecute(TObject*)
{
  if (!ConfirmSaveTitle("") || !Windows)
    return;
  auto copy = std::make_unique<TPlayPackage>();
  copy->AssignPackage(*Package);
  copy->Player = MainPlayer;
  // Hidden words (-1) become visible for editing and hidden again afterwards.
  auto recolour = [&](const char* from, const char* to) {
    for (int i = 0; i < copy->Cards.Count(); ++i) {
      TPlayCardItem item = copy->Cards.Item(i);
      TStringList tags;
      tags.SetCommaText(item.DataText);
      const AnsiString trc = tags.Values("TRC");
      if (trc.empty())
        continue;
      TStringList values;
      values.SetCommaText(trc);
      for (int k = 0; k < values.Count(); ++k)
        if (!from || values[k] == from)
          values.SetStrings(k, to);
      tags.SetValues("TRC", values.CommaText());
      copy->Cards.SetDataText(i, tags.CommaText());
    }
  };
  recolour("-1", "255");
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetCaption("トラッピング（単語を指定して隠す） / " + Caption());
  dialogue->SetPackage(copy.get());
  if (!QuestionDialogPlaced) {
    const int w = Screen->Width() * 7 / 8, h = Screen->Height() * 7 / 8;
    QuestionDialogBounds[0] = (Screen->Width() - w) / 2;
    QuestionDialogBounds[1] = Screen->Height() / 16;
    QuestionDialogBounds[2] = w;
    QuestionDialogBounds[3] = h;
    QuestionDialogPlaced = true;
  }
  dialogue->SetBounds(QuestionDialogBounds[0], QuestionDialogBounds[1], QuestionDialogBounds[2],
                      QuestionDialogBounds[3]);
  dialogue->SetDialogueKind(31);
  if (dialogue->ShowModal() != mrOk)
    return;
  dialogue->GetBounds(QuestionDialogBounds[0], QuestionDialogBounds[1], QuestionDialogBounds[2],
                      QuestionDialogBounds[3]);
  SetModified(true);
  recolour(nullptr, "-1");
  Package->AssignCards(&copy->Cards);
  acFileSave->Execute();
}

void TForm1::SetNumKarutaCards(int Count)
{
  if (Count == DefaultKarutaCardCount)
    return;
  DefaultKarutaCardCount = Count;
  TIniFile ini(DataDir() + "Play.ini");
  ini.WriteString("Orva", "NumKarutaCards", IntToStr(Count));
}

void TForm1::cbNumKarutaCardsChange(TObject*)
{
  SetNumKarutaCards(cbNumKarutaCards->ItemIndex() + 2);
}

void TForm1::TabSheet4Show(TObject*)
{
  if (cbNumKarutaCards->Items()->Count() == 0) {
    for (int n = 2; n <= 16; ++n)
      cbNumKarutaCards->Items()->Add(IntToStr(n) + " 枚");
    cbNumKarutaCards->SetStyle(csDropDownList);
    cbNumKarutaCards->SetDropDownCount(20);
  }
  cbNumKarutaCards->SetItemIndex(std::clamp(DefaultKarutaCardCount, 2, 16) - 2);
}
