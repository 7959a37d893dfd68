// TdlgMonitor: the keys of every page. Each page and kind of view has its own table of key and
// modifiers to what runs; a row's run says whether the key is used up (cleared).
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/LightDictate.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/pictures/ExtraBoard.h"
#include "foundation/pictures/ImageField.h"
#include "monitor/games/AnimeImage.h"
#include "monitor/games/Karutatori.h"
#include "monitor/games/TextCardGame.h"
#include "platform/sys/Clock.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/CoolBar.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// The modifier sets the tables tell apart; Shift, Ctrl and Ctrl+Alt are exact sets.
enum TMods { mkNone, mkShift, mkCtrl, mkCtrlAlt, mkAny };

TMods ModsOf(TShiftState s)
{
  const bool shift = s.Contains(ssShift), ctrl = s.Contains(ssCtrl), alt = s.Contains(ssAlt);
  if (!shift && !ctrl && !alt)
    return mkNone;
  if (shift && !ctrl && !alt)
    return mkShift;
  if (ctrl && !shift && !alt)
    return mkCtrl;
  if (ctrl && alt && !shift)
    return mkCtrlAlt;
  return mkAny;  // matched only by the rows for any modifiers
}

// A row: up to three keys, the modifiers, and what runs; the run gives true when the key is used
// up. The first row of the key whose modifiers match wins.
using TKeyRun = bool (*)(TdlgMonitor&);
struct TKeyRow {
  WORD keys[3];
  TMods mods;
  TKeyRun run;
};

bool RunKeyRows(std::initializer_list<TKeyRow> rows, TdlgMonitor& m, WORD& key, TShiftState shift)
{
  if (key == 0)
    return false;
  const TMods mods = ModsOf(shift);
  for (const TKeyRow& row : rows) {
    if (std::find(std::begin(row.keys), std::end(row.keys), key) == std::end(row.keys))
      continue;
    if (row.mods != mkAny && row.mods != mods)
      continue;
    if (row.run(m))
      key = 0;
    return true;
  }
  return false;
}

// A row of the character tables: the characters it takes and what runs with the character.
using TCharRun = bool (*)(TdlgMonitor&, char);
struct TCharRow {
  const char* chars;
  TCharRun run;
};

bool RunCharRows(std::initializer_list<TCharRow> rows, TdlgMonitor& m, char& key)
{
  if (key == 0)
    return false;
  for (const TCharRow& row : rows)
    if (std::strchr(row.chars, key)) {
      if (row.run(m, key))
        key = 0;
      return true;
    }
  return false;
}

void Run(TAction* a)
{
  if (a)
    a->Execute();
}

// A row that only runs one of the monitor's actions and uses the key up.
template <TAction* TdlgMonitor::*Action>
bool RunAction(TdlgMonitor& m)
{
  Run(m.*Action);
  return true;
}

template <TAction* TdlgMonitor::*Action>
bool RunCharAction(TdlgMonitor& m, char)
{
  return RunAction<Action>(m);
}

bool Visible(const TAction* a)
{
  return a && a->Visible();
}

// Usage modes and monitor modes by group.
template <std::size_t N>
bool In(int v, const int (&set)[N])
{
  return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

bool IsRecordedMode(int u)
{
  return (u >= 6 && u <= 50) || u == 54 || u == 58 || u == 60 || u == 63 || u == 66 || u == 67 ||
         u == 74;
}

bool IsTextCardGame(int m)
{
  static const int set[] = {24, 25, 26, 28, 29, 30, 31, 37, 41, 47, 48, 52};
  return In(m, set);
}

bool IsStepByPlus(int m)
{
  return m == 15 || m == 24 || m == 25 || m == 26 || (m >= 28 && m <= 37) || m == 41 || m == 47 ||
         m == 48 || m == 49 || m == 52;
}

bool IsAutoNext(int m)
{
  return (m >= 8 && m <= 15) || (m >= 24 && m <= 26) || m == 38 || m == 39 ||
         (m >= 43 && m <= 47) || m == 51 || m == 52;
}

bool IsShooting(int m)
{
  return m == 32 || m == 33 || m == 34 || m == 36;
}

int UsingModeOf(const TdlgMonitor& m)
{
  return m.MainWindow ? m.MainWindow->CurrentUsingMode() : 1;
}

bool MainPlaying(TdlgMonitor& m)
{
  TOrvaMediaPlayer* p = m.MainWindow ? m.MainWindow->Player() : nullptr;
  return p && p->Mode() == mpPlaying;
}

bool Used(TdlgMonitor&)
{
  return true;
}

bool Kept(TdlgMonitor&)
{
  return false;
}

// Whether the keys go into text the learner writes (an answer, the typing editor, the texts
// edited by hand): there every character is text.
bool EditorHasKeyboard(const TdlgMonitor& m)
{
  const auto* edit = dynamic_cast<const TCustomEdit*>(m.ActiveControl());
  return edit && !edit->ReadOnly() && edit->Visible() && edit->Enabled();
}

// The play that a play mode stands for, as the grid and the replay start it.
void RunPlayOfMode(TdlgMonitor& m)
{
  switch (m.CurrentPlayMode) {
  case 0:
    Run(m.acPlayOnce);
    break;
  case 2:
    Run(m.acPlayRepeat);
    break;
  case 3:
    Run(m.acPlayVCD);
    break;
  case 4:
    Run(m.acPlayVCDPause);
    break;
  case 5:
    Run(m.acPlayThisPage);
    break;
  default:
    if (m.CurrentPlayMode == 1 || (m.CurrentPlayMode >= 6 && m.CurrentPlayMode <= 10))
      Run(m.acPlayAuto);
    break;
  }
}

// ---- The grid page: only these keys run.
const std::initializer_list<TKeyRow> GridKeys = {
    {{VK_RETURN, 'H'},
     mkAny,
     +[](TdlgMonitor& m) {
       if (m.MonitorMode == moGridLists)
         Run(m.acReplay);
       else
         RunPlayOfMode(m);
       return true;
     }},
    {{VK_ESCAPE},
     mkAny,
     +[](TdlgMonitor& m) {
       // The same as on the monitor's other pages, however the monitor was opened: a disc with
       // its own contents table is left through the table, which the monitor's close brings back.
       if (!m.MainWindow)
         return false;
       Run(MainPlaying(m) ? m.acStop : m.acClose);
       return true;
     }},
    {{VK_SPACE}, mkAny, &RunAction<&TdlgMonitor::acPause>},
};

// The step key of the exercises; false when there is no step to take.
bool StepKey(TdlgMonitor& m)
{
  if (IsStepByPlus(m.MonitorMode)) {
    m.EnterStep();
    return true;
  }
  if (!Visible(m.acMsgStep))
    return false;
  Run(m.acMsgStep);
  // The step may take long; what was typed meanwhile is not meant for the next question.
  DropPendingKeys();
  return true;
}

// ---- The recorded exercises.
const std::initializer_list<TKeyRow> ExerciseKeys = {
    {{VK_RETURN},
     mkNone,
     +[](TdlgMonitor& m) {
       if (Visible(m.acMsgPlay))
         Run(m.acMsgPlay);
       return true;
     }},
    {{VK_RETURN},
     mkShift,
     +[](TdlgMonitor& m) {
       if (Visible(m.acMsgDictate))
         Run(m.acMsgDictate);
       else if (Visible(m.acMsgStep))
         m.EnterStep();
       return true;
     }},
    {{VK_RETURN},
     mkCtrl,
     +[](TdlgMonitor& m) {
       if (Visible(m.acMsgNext))
         Run(m.acMsgNext);
       return true;
     }},
    {{VK_RETURN}, mkAny, &Kept},
    // The main keyboard's key of "=" and "+" is text while an editor has the keyboard; the
    // keypad's "+" steps whatever has it.
    {{VK_OEM_PLUS}, mkAny, +[](TdlgMonitor& m) { return !EditorHasKeyboard(m) && StepKey(m); }},
    {{VK_ADD}, mkAny, &StepKey},
};

// ---- The monitor outside the recorded exercises.
const std::initializer_list<TKeyRow> MonitorKeys = {
    {{VK_BACK}, mkAny, &RunAction<&TdlgMonitor::acPlayNextPage>},
    {{VK_RETURN, 'H'},
     mkNone,
     +[](TdlgMonitor& m) {
       if (m.cbTextColor && m.cbTextColor->Visible() && m.acPlaySelect && m.acPlaySelect->Enabled())
         Run(m.acPlaySelect);
       else
         Run(m.acReplay);
       return true;
     }},
    {{VK_RETURN, 'H'}, mkCtrl, &RunAction<&TdlgMonitor::acThisPage>},
    {{VK_RETURN, 'H'},
     mkShift,
     +[](TdlgMonitor& m) {
       if (m.WaveStrip && m.WaveStrip->Visible())
         m.WaveStrip->PlaySelection();
       return true;
     }},
    {{VK_RETURN, 'H'}, mkCtrlAlt, &RunAction<&TdlgMonitor::acPlayThisPage>},
    {{VK_RETURN, 'H'}, mkAny, &Used},
    {{VK_PRIOR}, mkAny, &RunAction<&TdlgMonitor::acPlayPreTrack>},
    {{VK_NEXT}, mkAny, &RunAction<&TdlgMonitor::acPlayNextTrack>},
    {{VK_HOME}, mkAny, &RunAction<&TdlgMonitor::acPlayTop>},
    {{'B', VK_SUBTRACT, VK_OEM_MINUS}, mkCtrl, &RunAction<&TdlgMonitor::acPrevPage>},
    {{'B', VK_SUBTRACT, VK_OEM_MINUS}, mkCtrlAlt, &RunAction<&TdlgMonitor::acPlayPrevPage>},
    {{'N', VK_ADD, VK_OEM_PLUS}, mkCtrl, &RunAction<&TdlgMonitor::acNextPage>},
    {{'N', VK_ADD, VK_OEM_PLUS}, mkCtrlAlt, &RunAction<&TdlgMonitor::acPlayNextPage>},
};

// ---- Character keys.
// A tempo key: the main window's tempo, then the play in order unless it already plays so.
bool TempoKey(TdlgMonitor& m, int tempo)
{
  if (!m.MainWindow)
    return true;
  m.MainWindow->SetTempo(tempo);
  const bool inOrder = m.CurrentPlayMode == 1 || (m.CurrentPlayMode >= 6 && m.CurrentPlayMode <= 10);
  if (!(MainPlaying(m) && inOrder))
    Run(m.acPlayAuto);
  return true;
}

bool PackageHasVirtualTracks(TdlgMonitor& m)
{
  TPlayPackage* p = m.MainWindow ? m.MainWindow->OpenPackage() : nullptr;
  return p && p->VirtualTracks.Count() > 0;
}

const std::initializer_list<TCharRow> MonitorChars = {
    {"+;Nn", &RunCharAction<&TdlgMonitor::acPlayForward>},
    {"-Bb", &RunCharAction<&TdlgMonitor::acPlayBackward>},
    {" .", &RunCharAction<&TdlgMonitor::acPause>},
    {"1Jj",
     +[](TdlgMonitor& m, char) {
       Run(m.acPlayOnce);
       m.SetPlayMode(0);
       return true;
     }},
    {"2Kk", +[](TdlgMonitor& m, char) { return TempoKey(m, 5); }},
    {"3Ll", +[](TdlgMonitor& m, char) { return TempoKey(m, 0); }},
    {"4Uu", +[](TdlgMonitor& m, char) { return TempoKey(m, 1); }},
    {"5Ii", +[](TdlgMonitor& m, char) { return TempoKey(m, 2); }},
    {"6Oo",
     +[](TdlgMonitor& m, char) {
       if (!PackageHasVirtualTracks(m))
         return TempoKey(m, 1);
       // The virtual tracks play smoothly; the play in order would take their place again.
       Run(m.acPlayVCD);
       if (m.MainWindow)
         m.MainWindow->SetTempo(3);
       return true;
     }},
    {"0Mm",
     +[](TdlgMonitor& m, char) {
       m.VolumeKey();
       return true;
     }},
    {"7", &RunCharAction<&TdlgMonitor::acShowMain>},
    {"8", &RunCharAction<&TdlgMonitor::acShowSub>},
    {"9", &RunCharAction<&TdlgMonitor::acShowImage>},
    {"*", &RunCharAction<&TdlgMonitor::acPlayThisPage>},
    {"/", &RunCharAction<&TdlgMonitor::acPlayTop>},
    // The other digits and letters do nothing here.
    {"ACDEFGHPQRSTVWXYZacdefghpqrstvwxyz", +[](TdlgMonitor&, char) { return true; }},
};

const std::initializer_list<TCharRow> GridChars = {
    {"+;Nn", &RunCharAction<&TdlgMonitor::acPlayForward>},
    {"-Bb", &RunCharAction<&TdlgMonitor::acPlayBackward>},
};

bool ToggleAutoNext(TdlgMonitor& m)
{
  if (m.cbLightDicAutoNext)
    m.cbLightDicAutoNext->SetChecked(!m.cbLightDicAutoNext->Checked());
  return true;
}

// The target and balloon sizes.
bool GameFontStep(TdlgMonitor& m, char key)
{
  if (key == '-')
    m.SetGameFontSize(std::max(24, m.ShootingSize - 4));
  else
    m.SetGameFontSize(std::min(144, m.ShootingSize + 4));
  return true;
}

bool IsLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A letter for the balloon game: a popped balloon ends the question when the word is complete or
// has gone wrong; a letter no balloon carries is shown and counts as wrong.
void BalloonLetter(TdlgMonitor& m, char key)
{
  const char c = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
  PlayResourceSound(3);
  const AnsiString letter(1, c);
  if (m.BalloonBoard->PopLetter(letter)) {
    const int check = m.BalloonBoard->CheckWord();
    if (check == 1)
      m.ExerciseStep(2);
    else if (check == 2)
      m.ExerciseStep(4);
    return;
  }
  m.BalloonBoard->AddTyped(letter);
  m.ExerciseStep(4);
}

// The game page, by monitor mode; true when the key was used.
bool GamePageKey(TdlgMonitor& m, char key)
{
  const int mode = m.MonitorMode;
  if (IsAutoNext(mode) && key == '.')
    return ToggleAutoNext(m);
  if (mode == 15) {
    if (key >= '1' && key <= '9')
      return m.TakeKarutaCard(key - '0');
    return false;
  }
  if (mode == 42) {
    if (!m.KeyGame || !m.KeyGame->TimerOn())
      return false;
    m.KeyGame->QueueKey(key);
    PlayResourceSound(3);
    return true;
  }
  if (mode == 49) {
    if (!m.sbTrue || !m.sbTrue->Visible())
      return false;
    if (std::strchr("TtYy", key)) {  // ascii: a key code
      m.sbTrue->Click();
      return true;
    }
    if (std::strchr("FfNn", key) && m.sbFalse) {  // ascii: a key code
      m.sbFalse->Click();
      return true;
    }
    return false;
  }
  if (IsShooting(mode)) {
    if (key == '+' || key == ';' || key == '-')
      return GameFontStep(m, key);
    if (key == '0') {
      m.VolumeKey();
      return true;
    }
    return false;
  }
  if (IsTextCardGame(mode) || mode == 39) {
    if (key == '+') {
      Run(m.acFontBig);
      return true;
    }
    if (key == '-') {
      Run(m.acFontSmall);
      return true;
    }
    if (!m.TakeTextCardChoice(key))
      return false;
    PlayResourceSound(3);
    return true;
  }
  if (mode == 35 && m.BalloonBoard && m.BalloonBoard->IsRunning()) {
    if (key == '+' || key == ';' || key == '-')
      return GameFontStep(m, key);
    if (IsLetter(key)) {
      BalloonLetter(m, key);
      return true;
    }
  }
  return false;
}

// Whether the key goes into one of the answer editors, where it is text and no command.
bool TypedIntoAnswer(const TdlgMonitor& m)
{
  const TWinControl* active = m.ActiveControl();
  return active && (active == m.LightDictate || active == m.AnswerEdit ||
                    active == m.AnswerSubEdit);
}

// Whether the typing editor has completed the sentence itself (it fills in the closing
// punctuation) and gone out of use until the next question: the "." the learner types to end the
// sentence then reaches the window, but it is the answer's, not a command.
bool SentenceCompletedForTheLearner(const TdlgMonitor& m)
{
  return m.LightDictate && m.LightDictate->Visible() && m.LightDictate->Completed &&
         !m.LightDictate->Enabled();
}

bool DictationPageKey(TdlgMonitor& m, char key)
{
  if (IsAutoNext(m.MonitorMode) && key == '.' && !TypedIntoAnswer(m)) {
    if (SentenceCompletedForTheLearner(m))
      return true;
    return ToggleAutoNext(m);
  }
  if (m.MonitorMode == 39 || m.MonitorMode == 51) {
    if (key == '+') {
      Run(m.acFontBig);
      return true;
    }
    if (key == '-') {
      Run(m.acFontSmall);
      return true;
    }
  }
  return false;
}

bool OnPage(const TdlgMonitor& m, const TTabSheet* page)
{
  return page && m.pcTopMonitor && m.pcTopMonitor->ActivePage() == page;
}

}  // namespace

void TdlgMonitor::FormKeyDown(TObject*, WORD& Key, TShiftState Shift)
{
  // The main window's capture takes Ctrl wherever the keyboard is: a play shows the monitor.
  if (Key == VK_CONTROL && MainWindow && MainWindow->StartCapture())
    CaptureHeld = true;
  if (OnPage(*this, tsGlidLists)) {
    RunKeyRows(GridKeys, *this, Key, Shift);
    return;
  }
  UpdateFunctionKeys(Shift);
  const int usingMode = UsingModeOf(*this);
  // While the texts are edited by hand the keys are the editor's.
  if (MainEdit->ReadOnly()) {
    if (Key == VK_ESCAPE)
      EscapePressed();
    if (IsRecordedMode(usingMode)) {
      if (usingMode == 74)
        return;
      if (IsTextCardGame(MonitorMode) && sboxKarutatori) {
        TControlScrollBar* v = sboxKarutatori->VertScrollBar();
        TControlScrollBar* h = sboxKarutatori->HorzScrollBar();
        if (Key == VK_UP || Key == VK_DOWN)
          v->SetPosition(v->Position() + (Key == VK_UP ? -36 : 36));
        else if (Key == VK_LEFT || Key == VK_RIGHT)
          h->SetPosition(h->Position() + (Key == VK_LEFT ? -36 : 36));
      }
      RunKeyRows(ExerciseKeys, *this, Key, Shift);
    } else {
      RunKeyRows(MonitorKeys, *this, Key, Shift);
    }
  } else if (usingMode == 74) {
    return;
  }
  ShowColourMarks(Shift);
}

void TdlgMonitor::FormKeyPress(TObject*, char& Key)
{
  if (Key == '=' && !EditorHasKeyboard(*this)) {
    EscapePressed();
    Key = 0;
    return;
  }
  if (OnPage(*this, tsKarutatori)) {
    if (GamePageKey(*this, Key))
      Key = 0;
    return;
  }
  if (OnPage(*this, tsDictate)) {
    if (DictationPageKey(*this, Key))
      Key = 0;
    return;
  }
  if (OnPage(*this, tsGlidLists)) {
    RunCharRows(GridChars, *this, Key);
    return;
  }
  const int usingMode = UsingModeOf(*this);
  if (MainEdit->ReadOnly() && (usingMode == 1 || usingMode == 76))
    RunCharRows(MonitorChars, *this, Key);
}

void TdlgMonitor::FormKeyUp(TObject*, WORD& Key, TShiftState Shift)
{
  if (Key == VK_CONTROL && CaptureHeld) {
    CaptureHeld = false;
    if (MainWindow)
      MainWindow->EndCapture();
  }
  UpdateFunctionKeys(Shift);
  ShowPenColorMark(PenColor);
  if (WritingBoard)
    ShowMarkerColorMark(WritingBoard->RectColor());
}

void TdlgMonitor::ShowColourMarks(TShiftState Shift)
{
  if (Shift.Contains(ssShift)) {
    ShowPenColorMark(ShiftPenColor);
    if (WritingBoard)
      ShowMarkerColorMark(WritingBoard->RectColorS());
  } else if (Shift.Contains(ssCtrl)) {
    ShowPenColorMark(CtrlPenColor);
    if (WritingBoard)
      ShowMarkerColorMark(WritingBoard->RectColorC());
  } else {
    ShowPenColorMark(PenColor);
    if (WritingBoard)
      ShowMarkerColorMark(WritingBoard->RectColor());
  }
}

void TdlgMonitor::VolumeKey()
{
  const unsigned now = GetTickCount();
  if (VolumeKeyRan && now - VolumeKeyTick <= 100)
    return;
  VolumeKeyRan = true;
  VolumeKeyTick = now;
  Run(acVolumeOff);
}

void TdlgMonitor::EnterStep()
{
  const int m = MonitorMode;
  const bool gameMode =
      m == 15 || (m >= 24 && m <= 26) || (m >= 28 && m <= 42) || (m >= 47 && m <= 49) || m >= 51;
  if (gameMode && m <= 52 && ExerciseStepBusy)
    return;
  const bool answered = m == 15 || (m >= 24 && m <= 26) || (m >= 28 && m <= 37) || m == 41 ||
                        m == 42 || (m >= 47 && m <= 49) || m == 52;
  if (answered && ((m >= 32 && m <= 36) ? GameAnswerState() : TextCardState()) == 1)
    return;
  if (((m >= 38 && m <= 40) || m == 51) && GameAnswerState() == 1)
    return;
  // The exercises on the dictation page check a changed answer first.
  static const int dictationPage[] = {6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22,
                                      23, 24, 25, 26, 32, 40, 42, 43, 44, 46, 47, 49, 63, 66};
  if (LastScore < 100 && In(UsingModeOf(*this), dictationPage) && AnswerEdit) {
    const AnsiString text = AnswerEdit->Text();
    if (text != "Write Down Here!" && text != "ここに書き込みましょう" && text != CheckedAnswer) {
      AnswerEdit->SetText(Trim(text));
      Run(acDictateCheck);
      SetCheckedAnswer(AnswerEdit->Text());
      return;
    }
  }
  Run(acMsgStep);
}

// The card games answer through their own objects.
int TdlgMonitor::TextCardState()
{
  return TextCardGame ? TextCardGame->State : 0;
}

int TdlgMonitor::GameAnswerState()
{
  return AnswerState;
}

// A key chooses the card's choice it labels, as a click on it would; false when it labels none or
// the card waits for no answer.
bool TdlgMonitor::TakeTextCardChoice(char Key)
{
  if (!TextCardGame || TextCardGame->State != 1)
    return false;
  const int i = TextCardGame->ChoiceIndexOfKey(Key);
  if (i < 0)
    return false;
  TextCardGame->SelectChoice(i);
  return true;
}

// A number key touches the card of that number, as a click on it would; only while the round
// holds no more than nine cards, so that one key names one card.
bool TdlgMonitor::TakeKarutaCard(int Number)
{
  if (!Karutatori)
    return false;
  const std::vector<TImageField*>& cards = Karutatori->CardImages;
  if (cards.size() > 9 || Number < 1 || Number > static_cast<int>(cards.size()))
    return false;
  KarutaCardClicked(cards[static_cast<std::size_t>(Number - 1)]->Image());
  return true;
}

int TdlgMonitor::ChoiceCardPhrase(TObject* Label)
{
  if (!TextCardGame || !Label)
    return -1;
  const std::vector<TLabel*>& labels = TextCardGame->ChoiceLabels;
  const auto at = std::find(labels.begin(), labels.end(), Label);
  const std::size_t i = static_cast<std::size_t>(at - labels.begin());
  if (at == labels.end() || i >= TextCardGame->ChoiceObjects.size())
    return -1;
  return TextCardGame->ChoiceObjects[i];
}
