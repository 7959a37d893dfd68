// TForm1: the usage-mode launcher.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "mainwindow/modes/ModeSets.h"
#include "mainwindow/modes/ModeState.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>

TModeState ModeState;

namespace {

const char* const kCRLF2 = "\r\n\r\n";

// The typing exercises' character sets.
AnsiString LetterChars()
{
  AnsiString s = "'0123456789";
  for (char c = 'A'; c <= 'Z'; ++c)
    s += c;
  for (char c = 'a'; c <= 'z'; ++c)
    s += c;
  return s;
}

// Letters that are neither vowels nor digits.
AnsiString ConsonantChars()
{
  AnsiString out;
  const AnsiString vowels = VowelChars, digits = DigitChars;
  for (char c : LetterChars())
    if (vowels.find(c) == AnsiString::npos && digits.find(c) == AnsiString::npos)
      out += c;
  return out;
}

}  // namespace

void TForm1::StartUsingMode(int Mode)
{
  LaunchedUsingMode = Mode;
  if (!IsHistoryFileMode(Mode)) {
    if (Mode == umFlashCard)
      UsingMode = umListen;
    return;
  }
  Application->ProcessMessages();
  if (!ConfirmTrainingEditsSaved())
    return;
  bool confirmed = false;
  if (FromContentsTable) {
    SetLearner(PresetLearner);
    confirmed = true;
  } else if (Windows) {
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    dialogue->SetUsingMode(Mode);
    dialogue->SetDialogueKind(4);
    if (dialogue->ShowModal() == mrOk) {
      SetLearner(dialogue->SelectedLearner());
      confirmed = true;
    }
    dialogue.reset();
    Application->ProcessMessages();
  }
  if (confirmed)
    StartRecordedMode(Mode);
  if (!Monitor)
    return;
  switch (Mode) {
  case 6:
  case 7:
  case 9:
  case 21:
  case 40:
  case 49:
    Monitor->FocusAnswerEdit();
    break;
  case 11:
  case 12:
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
  case 46:
  case 47:
    Monitor->FocusTypingControl();
    break;
  default:
    break;
  }
}

void TForm1::StartRecordedMode(int Mode)
{
  if (Monitor)
    Monitor->SaveViewState();
  if (IsHistoryFileMode(Mode))
    BeginRecordedMode(Mode);
}

void TForm1::BeginRecordedMode(int Mode)
{
  // Marks the start for its whole length.
  const TModeStarting starting;
  int mode = Mode;
  // An exercise running until the learner's choice ends when the choice is taken and gives the
  // learner's place back, while the monitor still stands where that exercise put it: closing the
  // monitor then must not hand the exercise's place over as the learner's.
  const bool exerciseEnds = IsTitleReturnMode(UsingMode);
  if (ChooseHistoryFile(mode)) {
    Application->ProcessMessages();
    if (LearnerName.empty() || LearningRecordFile.empty())
      return;
    if (Monitor && Monitor->IsMonitorActive()) {
      const int placement = MonitorPlacement;
      const int b[4] = {MonitorBounds[0], MonitorBounds[1], MonitorBounds[2], MonitorBounds[3]};
      Monitor->CloseMonitor();
      if (exerciseEnds && !IsTitleReturnMode(UsingMode)) {
        SetMonitorPlacement(placement);
        SetMonitorBounds(b[0], b[1], b[2] - b[0], b[3] - b[1]);
      }
      // Hiding gave the learner's view back and forgot it; the mode about to start changes it
      // again, so it is kept once more for the mode's end.
      Monitor->SaveViewState();
    }
    SetUsingMode(mode);
    if (Screen->ActiveForm() == this && FromContentsTable && ShowContentsTableMsg)
      PostMessage(this, ShowContentsTableMsg, 0, 0);
  } else if (FromContentsTable && ShowContentsTableMsg) {
    PostMessage(this, ShowContentsTableMsg, 0, 0);
  }
}

bool TForm1::ChooseHistoryFile(int& Mode)
{
  if (LearnerName.empty() || !Windows)
    return false;
  std::unique_ptr<ILearningHistory> history = Windows->NewLearningHistory(this);
  history->SetUsingMode(Mode);
  history->SetTitleFile(SelectedTitleFile);
  history->SetLearner(LearnerName);
  history->SetRecordFile(LearningRecordFile);
  bool result = false;
  if (Mode == umGakushuRireki) {
    if (history->ShowModal() == mrOk) {
      ApplyLearnerChoice(history.get(), Mode);
      result = ShowExerciseSettings(history.get(), Mode);
    } else if (!history->JumpTitleFile().empty()) {
      const AnsiString file = history->JumpTitleFile();
      if (acOpenMokuji)
        acOpenMokuji->Execute();
      const AnsiString folder = ExcludeTrailingBackslash(ExtractFilePath(file));
      for (int i = 0; tvTitles && i < tvTitles->Items()->Count(); ++i) {
        TTreeNode* node = tvTitles->Items()->Item(i);
        if (SameText(ExcludeTrailingBackslash(DiscTitleDir + GetFolderNodePath(node)), folder)) {
          tvTitles->SetSelected(node);
          LoadTitleList(folder);
          break;
        }
      }
      // A row names its title file in its fourth sub-item.
      for (int i = 0; lvTitles && i < lvTitles->Items()->Count(); ++i) {
        TListItem* row = lvTitles->Items()->Item(i);
        if (row->SubItems()->Count() > 3 &&
            SameText(TitleListFolder + row->SubItems()->Strings(3), file)) {
          lvTitles->ClearSelection();
          lvTitles->SetSelected(row);
          row->SetFocused(true);
          row->MakeVisible(false);
          // The list takes the keys, so that the new title shows as chosen and opens with Enter.
          if (lvTitles->CanFocus())
            lvTitles->SetFocus();
          break;
        }
      }
    } else if (lvTitles && lvTitles->Selected()) {
      TListItem* row = lvTitles->Selected();
      row->SetSelected(false);
      row->SetSelected(true);
    }
  } else if (Mode == umKarutatori) {
    history->SetOrderIndex(0);
    if (history->ClickStart() == mrOk) {
      ApplyLearnerChoice(history.get(), Mode);
      result = true;
    }
  } else if (history->ClickStart() == mrOk) {
    ApplyLearnerChoice(history.get(), Mode);
    result = ShowExerciseSettings(history.get(), Mode);
  }
  return result;
}

void TForm1::ApplyLearnerChoice(ILearningHistory* History, int& Mode)
{
  SetUsingMode(0);
  RandomQuestionOrder = rgTrainingOrder && rgTrainingOrder->ItemIndex() == 0;
  Mode = History->UsingMode();
  SetLearner(History->Learner());
  SetLearningRecordFile(History->RecordFile());
  SetBorderLine(IsFullBorderMode(Mode) ? 99 : History->AverageScore());
}

bool TForm1::ShowExerciseSettings(ILearningHistory* History, int Mode)
{
  std::unique_ptr<IItemFilter> dialog = Windows->NewItemFilter(this);
  // The learning-history list starts the exercise of the row chosen, not the list's own mode.
  dialog->SetExerciseMode(Mode);
  dialog->SetMode(20);
  const int progress = History->Progress();
  const int count = History->ItemCount();
  dialog->SetFileClearEnabled(progress > 0);
  if (progress <= 0)
    dialog->SetFileLabel(count <= 0 ? AnsiString("はじめて") : Format("問題数 %D 個", {count}));
  else
    dialog->SetFileLabel(Format("項目数 %D 個", {count}) + " / " +
                         Format("更新日 %S", {History->UpdateDate()}));
  dialog->ClearChart();
  dialog->AddChartSlice("残り", std::max(0, std::min(100, 100 - progress)) / 100.0, 255);
  const int p = std::min(100, progress);
  const int a = History->AverageScore();
  const int wrong = (100 - a) * p / 100;
  const int right = p * a / 100;
  if (wrong > 0 || right > 0)
    dialog->AddChartSlice("不正解", wrong / 100.0, 65535);
  dialog->AddChartSlice("正解", right / 100.0, 32768);
  dialog->SetLevelIndex(ModeState.LastLevelIndex);
  dialog->SetKeyboardCase(ModeState.LastKeyboardCase);
  dialog->SetKeyboardFont(ModeState.LastKeyboardFont);
  if (Mode == umGojunSeeDic)
    dialog->SetOrderIndex(1, false);
  else
    dialog->SetOrderIndex(ModeState.LastOrderIndex >= 0
                              ? ModeState.LastOrderIndex
                              : (rgTrainingOrder ? rgTrainingOrder->ItemIndex() : 0),
                          true);
  dialog->SetChosenMatch(a);
  const bool ok = Windows->StoreDemoMode() || dialog->ShowModal() == mrOk;
  // A fill-in exercise whose history was cleared starts from nothing.
  if (dialog->HistoryCleared() && Mode == umHojuwWrite)
    History->ClearChosenValues();
  if (!ok)
    return false;
  ModeState.LastLevelIndex = dialog->LevelIndex();
  ModeState.LastOrderIndex = dialog->OrderIndex();
  RandomQuestionOrder = ModeState.LastOrderIndex == 0;
  static const int limits[] = {40000, 20000, 15000, 10000, 5000, 3600000};
  const int level = std::clamp(ModeState.LastLevelIndex, 0, 5);
  if (Monitor) {
    Monitor->SetBaseTimeLimit(limits[level]);
    Monitor->SetKeyboardStyle(dialog->KeyboardFont() != 0, dialog->KeyboardCase() != 0);
    ModeState.LastKeyboardFont = Monitor->KeyboardChildren() ? 1 : 0;
    ModeState.LastKeyboardCase = Monitor->KeyboardLowerCase() ? 1 : 0;
  }
  return true;
}

void TForm1::SetUsingMode(int Mode)
{
  if (Mode == UsingMode)
    return;
  if (UsingMode == umMyPaceReading) {
    SetCaret(true);
    SetPullUp(false);
    SetMute(false);
  }
  UsingMode = Mode;
  ApplyUsingMode();
}

void TForm1::ApplyUsingMode()
{
  const int m = UsingMode;
  if (Monitor) {
    Monitor->SetTrappingOn(Package && Package->HasTRDCards() && m == umListen);
    Monitor->SetTrapLetters(0);
  }
  Application->ProcessMessages();
  // What ran meanwhile (the launcher shown again, a title chosen there) may have set another mode,
  // which its own call has set up: this one is over before it began.
  if (UsingMode != m)
    return;
  if (m == umFlashCard || m == umVoiceTraining || m == umGakushuRireki || m == umMyPaceReading)
    return;
  if (IsHistoryFileMode(m) && !ConfirmTrainingEditsSaved())
    return;
  if (Monitor) {
    const AnsiString letters = LetterChars(), vowels = VowelChars;
    auto typing = [&](const AnsiString& chars, int head, int hint, bool worm) {
      Monitor->SetTypedChars(chars);
      if (head >= 0)
        Monitor->SetHeadLetters(head);
      if (hint >= 0)
        Monitor->SetHintLetters(hint);
      Monitor->SetWormEaten(worm);
    };
    switch (m) {
    case umLightDictate:
      typing(letters, 0, 0, false);
      break;
    case umLightDicVowel:
      typing(vowels, 0, 0, false);
      break;
    case umLightDicHead:
      typing(letters, Monitor->HeadLetters() == 0 ? 1 : -1, 0, false);
      break;
    case umLightTranslate:
      typing(letters, 0, 0, false);
      break;
    case umLightTranHead:
      typing(letters, -1, 0, false);
      break;
    case umLightTraVowel:
      typing(vowels, 0, 0, false);
      break;
    case umTraWormEatenVowel:
      typing(vowels, 0, 0, true);
      break;
    case umTraWormEatenConsonant:
      typing(ConsonantChars(), 0, 0, true);
      break;
    case umLightTranHint:
      typing(letters, 0, -1, false);
      break;
    case umDicWormEatenVowel:
      typing(vowels, 0, 0, true);
      break;
    case umDicWormEatenConsonant:
      typing(ConsonantChars(), 0, 0, true);
      break;
    case umKarutatori:
      Monitor->ClearKarutaCards();
      break;
    default:
      break;
    }
    Monitor->SetShowUnderbars(Monitor->UnderbarsChecked());
  }

  if (IsTitleReturnMode(m)) {
    if (!IsTitleReturnMode(ModeState.SavedUsingMode)) {
      ModeState.SavedMonitorPlacement = MonitorPlacement;
      std::copy(std::begin(MonitorBounds), std::end(MonitorBounds),
                std::begin(ModeState.SavedMonitorBounds));
      ModeState.SavedRepeatCount = RepeatCount;
      ModeState.SavedTempo = Tempo;
    }
    ModeState.SavedTitleFile = TitleFileName;
    ModeState.SavedUsingMode = m;
    ModeState.SavedAutoPause = AutoPause;
    if (!IsHistoryFileMode(m))
      return;
    if (!OpenTitle(LearningRecordFile, true)) {
      UsingMode = umListen;
      MyMessageDlg("学習履歴ファイルの読み込みに失敗しました" + AnsiString(kCRLF2) +
                       ExtractFileName(LearningRecordFile),
                   mtWarning, mbOKOnly());
      return;
    }
    // The result file is the current title now; making it current through the title list's
    // setter would end the mode again.
    TitleFileName = LearningRecordFile;
    HistoryTitleFile = LearningRecordFile;
    TCompressStringList lines;
    if (FileExists(LearningRecordFile))
      lines.LoadFromFile(LearningRecordFile);
    const AnsiString parent = lines.Values("Parent");
    if (!parent.empty()) {
      const AnsiString expanded = ExpandPlayerRelativePath(parent);
      if (FileExists(expanded)) {
        ModeState.SavedTitleFile = expanded;
        // A record continued from the learning history is its title's exercise: the title comes
        // back afterwards, and an exercise started then is made from it, as if it had been
        // chosen in the title list.
        SelectedTitleFile = expanded;
      }
    }
    switch (m) {
    case umSaiteki:
      SetPlaySource(4);
      break;
    case umKuhSantaku:
      SetPlaySource(6);
      break;
    case umGojunBlock:
      SetPlaySource(9);
      break;
    case umHojuwWrite:
      RandomQuestionOrder = false;
      SetPlaySource(4);
      if (Monitor)
        Monitor->SetPlayMode(3);
      if (lvVCDTrack && lvVCDTrack->Items()->Count() > 0) {
        lvVCDTrack->ClearSelection();
        lvVCDTrack->SetItemIndex(0);
      }
      SetPullUp(true);
      if (Monitor)
        Monitor->SetTrappingOn(true);
      SetUnderline(true);
      break;
    default:
      SetPlaySource(2);
      break;
    }
    SetAutoPause(true);
    SetRandomPlay(RandomQuestionOrder);
    SetMonitorPlacement(2);
    SetLoopPlay(false);
    unsigned char panes = static_cast<unsigned char>(ShowTexts | 2);
    panes = IsSubTextMode(m) ? static_cast<unsigned char>(panes | 4)
                             : static_cast<unsigned char>(panes & ~4);
    SetTextPanes(panes);
    if (Monitor)
      Monitor->ShowExerciseProgress();
    const bool muted = IsMutedStartMode(m) && Monitor;
    if (muted)
      Monitor->SetMute(true);
    try {
      if (acPlayLV)
        acPlayLV->Execute();
    } catch (...) {
      if (muted)
        Monitor->SetMute(false);
      throw;
    }
    if (muted)
      Monitor->SetMute(false);
    return;
  }

  // Going back reads the title again (or closes it): edits made meanwhile are settled first and,
  // on Cancel, kept with the title as it stands. A title made current over the mode stays as read.
  if (IsTitleReturnMode(ModeState.SavedUsingMode) && ModeState.TitleReplaced) {
    // The new title is the window's now.
  } else if (IsTitleReturnMode(ModeState.SavedUsingMode) && AskSaveTitleEdits() < 0) {
    // The edited title stays.
  } else if (IsTitleReturnMode(ModeState.SavedUsingMode)) {
    if (!ModeState.SavedTitleFile.empty() && FileExists(ModeState.SavedTitleFile)) {
      if (OpenTitle(ModeState.SavedTitleFile, true)) {
        TitleFileName = ModeState.SavedTitleFile;
        HistoryTitleFile = ModeState.SavedTitleFile;
      }
    } else {
      CloseTitle();
      TitleFileName.clear();
      HistoryTitleFile.clear();
      SetDataState(DataState & static_cast<unsigned short>(~(4u | 8u | 16u | 32u)));
      if (DataState & dstDiscRead)
        SetPlaySource(1);
    }
  } else if (ModeState.SavedUsingMode != 0) {
    SetPlaySource(2);
  }
  if (IsTitleReturnMode(ModeState.SavedUsingMode)) {
    // The monitor comes back where the learner had put it, not where the exercise or the title
    // read again placed it.
    const int* b = ModeState.SavedMonitorBounds;
    SetMonitorPlacement(ModeState.SavedMonitorPlacement);
    SetMonitorBounds(b[0], b[1], b[2] - b[0], b[3] - b[1]);
    SetRepeatCount(ModeState.SavedRepeatCount);
    SetTempo(ModeState.SavedTempo);
  }
  if (m >= 2 && Monitor)
    Monitor->SetVolumeOff(false);
  ModeState.SavedTitleFile.clear();
  ModeState.SavedUsingMode = 0;
  ModeState.TitleReplaced = false;
  SetAutoPause(ModeState.SavedAutoPause);
  SetRandomPlay(false);
  SetSoundLengthDelay(false);
  SetSliderOn(false);
}

bool TForm1::ConfirmTrainingEditsSaved()
{
  if (ConfirmSaveTitle("トレーニングの結果を記録するために" + AnsiString(kCRLF2) +
                       "編集結果をファイルに記録しておく必要があります"))
    return true;
  ShowMessage("トレーニングモードに入れませんでした");
  UsingMode = umListen;
  return false;
}

AnsiString TForm1::ExerciseTitleFile() const
{
  // The result file is the open title while its exercise runs; the title it was made from is
  // the one the exercise will give back.
  if (IsTitleReturnMode(UsingMode) && !LearningRecordFile.empty() &&
      SameFileName(TitleFileName, LearningRecordFile) && !ModeState.SavedTitleFile.empty())
    return ModeState.SavedTitleFile;
  return TitleFileName;
}

bool TForm1::CreateLearningHistoryFile(const AnsiString& TitleFile, const AnsiString& ResultFile)
{
  if (!FileExists(TitleFile)) {
    MyMessageDlg("ファイルが見つかりません" + AnsiString(kCRLF2) + TitleFile, mtWarning,
                 mbOKOnly());
    return false;
  }
  auto pkg = std::make_unique<TPlayPackage>();
  pkg->Player = MainPlayer;
  pkg->LoadFromFile(TitleFile, true, CurrentDriveState);
  // An exercise that would ask nothing leaves no result behind: it would only stand in the
  // learning history as an empty try.
  const TUsingMode mode = UsingModeOfFile(ResultFile);
  if (!PackageHasItemsFor(mode, *pkg)) {
    const AnsiString caption =
        mode >= 0 && mode < UsingModeCount ? UsingModeCaptions[static_cast<std::size_t>(mode)] : "";
    MyMessageDlg(Format("このタイトルには「%S」で出題できる項目がありません", {caption}) +
                     kCRLF2 + TitleFile,
                 mtInformation, mbOKOnly());
    return false;
  }
  // The file type stands first and takes the value of the result file's extension when the
  // package is written; the parent title comes second.
  pkg->SetHeaderValueFirst("Parent", ExtractPlayerRelativePath(TitleFile));
  pkg->DeleteHeaderValue("FileType");
  pkg->SetHeaderValueFirst("FileType", "AudioCDDictate");
  if (UsingMode == umSaiteki || UsingMode == umKuhSantaku || UsingMode == umTrueFalse) {
    const int line = pkg->Header.IndexOfName("MTxFSz");
    if (line >= 0)
      pkg->Header.SetStrings(line, "MTxFSz=16");
    else
      pkg->Header.Add("MTxFSz=16");
  }
  if (mode == umHojuwWrite)
    for (int i = 0; i < pkg->VirtualTracks.Count(); ++i)
      pkg->VirtualTracks.SetEndPos(i, AddToTrackPos(pkg->VirtualTracks.Item(i).EndPos, 300));
  // The learner who does the exercise is the one the result file names.
  if (pkg->SaveToFile(ResultFile, LearnerName.empty() ? UserName : LearnerName,
                      pkg->GetHeaderValue("VolUser"),
                      pkg->GetHeaderValue("VolMaker"))) {
    FileSetAttr(ResultFile, faArchive);
    return true;
  }
  MyMessageDlg("学習履歴ファイルの作成ができませんでした" + AnsiString(kCRLF2) + ResultFile,
               mtWarning, mbOKOnly());
  return false;
}

void TForm1::SetLearner(const AnsiString& Name)
{
  const bool changed = Name != LearnerName;
  LearnerName = Name;
  if (!Monitor)
    return;
  Monitor->SetLearner(Name);
  if (changed)
    ResetReviewIntervals();
}

void TForm1::SetLearningRecordFile(const AnsiString& FileName)
{
  const bool changed = FileName != LearningRecordFile;
  LearningRecordFile = FileName;
  if (Monitor && changed)
    ResetReviewIntervals();
}

void TForm1::ResetReviewIntervals()
{
  // Another learner or another record file: an item is asked again after 7 minutes, its record
  // updated after 20.
  Monitor->SetUpdateInterval(20);
  Monitor->SetReplayInterval(7);
}

void TForm1::SetBorderLine(int Percent)
{
  BorderLine = Percent;
  if (Monitor)
    Monitor->SetBorderLine(Percent);
}

// ---- the commands that start a mode

void TForm1::ModeItemClick(TObject* Sender)
{
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item)
    return;
  // The items carry their mode in the hint; head and hint letters and the balloon game's extra
  // letters are preset by the item's Tag.
  const int mode = UsingModeOfName(item->Hint());
  if (Monitor) {
    if (mode == umLightDicHead || mode == umLightTranHead)
      Monitor->SetHeadLetters(item->Tag());
    else if (mode == umLightTranHint)
      Monitor->SetHintLetters(item->Tag());
    else if (mode == umBaloonJE)
      Monitor->SetDecoyCount(item->Tag());
  }
  StartUsingMode(mode);
}

void TForm1::GatherCardsFromFolder(unsigned char Kind)
{
  TTreeNode* folder = tvTitles ? tvTitles->Selected() : nullptr;
  if (!folder) {
    ShowMessage("収集するフォルダを選択しましょう");
    return;
  }
  if (MyMessageDlg(Format("フォルダ《 %S 》にあるタイトルから収集します", {folder->Text()}) +
                       kCRLF2 + "よろしいか？",
                   mtCustom, mbYesNo()) != mrYes)
    return;
  // The gathering actions belong to the word tools; without them nothing more happens.
  if (TAction* gather = dynamic_cast<TAction*>(
          FindComponent(Kind == 13 ? "acGatherCardB" : "acGatherCardA")))
    gather->Execute();
}

void TForm1::acShowDicReportExecute(TObject*)
{
  StartUsingMode(umGakushuRireki);
}

// Placeholder forms until flash cards are built: the titles open and the action runs.
void TForm1::StartFlashCards(int Variant)
{
  if (!OpenSelectedTitles())
    return;
  TAction* action = nullptr;
  switch (Variant) {
  case 1:
    action = acPlayFlashRandom;
    break;
  case 2:
    action = acPlayFlashRandomInterval;
    break;
  case 3:
    action = acPlayFlashinterval;
    break;
  case 4:
    action = acRiseOutRandom;
    break;
  case 5:
    action = acRiseOutRandInt;
    break;
  default:
    action = acPlayFlash;
    break;
  }
  if (action)
    action->Execute();
}
