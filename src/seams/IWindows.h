#pragma once
// The windows that the main window makes when it needs them (the dialogue window, the item
// filter, the search window, the launcher, the learning history), each as the few operations it
// is used through: set its kind or mode, fill it, show it modally, read it back. One factory makes
// them; the program's start installs the real one and tests install their own.
#include "platform/text/AnsiString.h"
#include "titledata/title/DictationRecord.h"

#include <memory>
#include <vector>

class TBitmap;
class TComponent;
class TOrvaMediaPlayer;
class TPlayPackage;
class TWinControl;

// What the title-copy page hands back.
struct TCopyTitleChoices {
  bool OnlyNewer = true;     // "新しい日付のみ" (else "すべて上書き")
  bool Pictures = false;     // related files
  bool Backups = false;
  bool TitleFiles = false;
  bool Systems = false;      // the ticked program files
  bool Help = false;         // the ticked help pages
  std::vector<AnsiString> SystemFiles;  // ticked entries of the program-file list
  std::vector<AnsiString> HelpFiles;    // ticked entries of the help list
};
class TStringList;
struct TPoint;
class TPlayCards;

// The item filter's search page (mode 0): the words, conditions and boxes handed in and read back.
struct TItemFilterChoice {
  AnsiString Word1;  // trimmed when read back
  AnsiString Word2;
  int Cond1 = 0;  // 0 "を含む", 1 "を含まない"
  int Cond2 = 0;
  bool AndMode = true;
  bool WholeWord = false;
  bool MatchCase = false;
  bool InMainText = true;
  bool InSubText = true;
  bool InComment = true;
  bool InTag = true;          // the cast
  bool InTack = true;         // the tags
  bool TagBoxesShown = true;  // the cast and tag boxes are visible
  int Direction = 0;          // 0 "すすむ", 1 "もどる", 2 "フィルター"
};

class IDialogueWindow {
public:
  virtual ~IDialogueWindow() = default;
  virtual void SetDialogueKind(int Kind) = 0;
  virtual void SetMessageText(const AnsiString& Text) = 0;
  virtual void SetInput(const AnsiString& Text) = 0;
  virtual AnsiString Input() const = 0;
  virtual int ShowModal() = 0;
  // asked by playback
  // The message page (kind 3): caption, the buttons by flag bits 0, 1 and 10 (Yes, No, Help),
  // the help page and anchor, the check box (hidden without a caption) and its state afterwards.
  virtual void SetCaption(const AnsiString& Caption) = 0;
  virtual void SetButtons(unsigned Flags) = 0;
  virtual void SetHelp(const AnsiString& Page, const AnsiString& Anchor) = 0;
  virtual void SetCheck(const AnsiString& Caption, bool State) = 0;
  virtual bool CheckState() const = 0;
  // asked by the usage modes
  // The usage mode the window serves (the learner page names it in its caption).
  virtual void SetUsingMode(int Mode) = 0;
  // The learner page (kind 4): the caption of the chosen learner row.
  virtual AnsiString SelectedLearner() const = 0;
  // Pages shown whole screen, with a tool-window border, with or without border icons.
  virtual void SetFullScreen(bool BorderIcons) = 0;
  // The pages given a title: its items; a copy of the title (reading and trapping pages).
  virtual void SetCards(TPlayCards* Cards) = 0;
  virtual void SetPackage(TPlayPackage* Package) = 0;
  // The voice-training page: the practice text and the sub text.
  virtual void SetTexts(const AnsiString& Main, const AnsiString& Sub) = 0;
  // Where the page opens and where it was when it closed.
  virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
  virtual void GetBounds(int& Left, int& Top, int& Width, int& Height) const = 0;
  // asked by the word tools
  // The gathering pages (kinds 9, 13, 14): the titles to search, the sort group (its index and
  // how many entries it has), a sizeable border, the word list memo; gathering and confirming
  // without showing the window; the cards gathered (read after mrOk; the window keeps them).
  virtual void SetSelectedTitles(const TStringList& Files) = 0;
  virtual int GatherSortCount() const = 0;
  virtual void SetGatherSort(int Index) = 0;
  virtual int GatherSort() const = 0;
  virtual void SetSizeable() = 0;
  virtual void SetWordList(const TStringList& Words) = 0;
  virtual void GatherAndConfirm() = 0;
  virtual const TPlayCards* GatheredCards() const = 0;
  // asked by the title plays
  // The karuta page (kind 1): the panel that hosts the picture lent to it, its show-picture
  // button.
  virtual TWinControl* PictureHost() = 0;
  virtual void ShowImageButton(bool Visible) = 0;
  // asked by the monitor's selection play
  // The selection-play page (kind 2): the player its wave panel plays through (the caller keeps
  // it alive while the window is shown) and the selection as packed positions of media 0; the
  // texts go through SetTexts.
  virtual void SetSelectionPlayer(TOrvaMediaPlayer* Player) = 0;
  virtual void SetSelStart(int Pos) = 0;
  virtual void SetSelEnd(int Pos) = 0;
  // asked by the monitor's phrase marks
  // The window's shared timer counts the seconds of a reading measurement.
  virtual bool MeasuresReading() const = 0;
  // asked by the karuta reading of the main window
  // The karuta page's counter ("のこり %D / %D" as the main window writes it), and whether the
  // window is the application's active form now.
  virtual void SetKarutaCounter(const AnsiString& Text) = 0;
  virtual bool IsActiveForm() const = 0;
  // asked by the reading start
  // The reading page (kind 17) works on the open package set with SetPackage; the backup is an
  // untouched copy the caller copies back afterwards. A maximise box beside the system menu.
  virtual void SetBackupPackage(TPlayPackage* Package) = 0;
  virtual void SetMaximizeBox() = 0;
};

class IItemFilter {
public:
  virtual ~IItemFilter() = default;
  virtual void SetMode(int Mode) = 0;
  virtual void SetFolder(const AnsiString& Folder) = 0;
  virtual AnsiString Folder() const = 0;
  virtual int ShowModal() = 0;
  // asked by playback
  // The exercise-details page (mode 2) of the karuta game: the learner's file can be cleared, the
  // label of its summary, the chart's slices (caption, share 0..1, colour), the level chosen.
  virtual void SetFileClearEnabled(bool Value) = 0;
  virtual void SetFileLabel(const AnsiString& Text) = 0;
  virtual void AddChartSlice(const AnsiString& Caption, double Share, unsigned Color) = 0;
  virtual int LevelIndex() const = 0;
  // asked by the disc menu
  // Removes the virtual CD in Folder (made without being shown). False when the user stopped it:
  // the disc and everything of it stay.
  virtual bool UninstallVirtualDiscs(const AnsiString& Folder) = 0;
  // asked by transfer files and copies
  // The transfer-file page (mode 14): the title list to tick, the file-name edit.
  virtual void AddTrainerTitle(const AnsiString& Title, bool Checked) = 0;
  virtual void UpdateTrainerStatus() = 0;
  virtual void SetTrainerFileName(const AnsiString& Name) = 0;
  // The title-copy page (mode 17): its text, the two check lists, and the choices read back.
  virtual void SetCopyTitleText(const AnsiString& Text) = 0;
  virtual void AddCopySystemFile(const AnsiString& Name, bool Checked) = 0;
  virtual void AddCopyHelpFile(const AnsiString& Name, bool Checked) = 0;
  virtual TCopyTitleChoices CopyTitleChoices() const = 0;
  // asked by the message hook
  // The media files to add to the open virtual CD (mode 4): one quoted path a line, the length
  // in milliseconds as object.
  virtual void SetMediaFiles(const TStringList& Files) = 0;
  // Mode 6, the CD viewer: the 0-based index of the media file whose track is selected when the
  // viewer opens (SetFolder names the disc, relative to the vcd folder).
  virtual void SetSelectFileIndex(int Index) = 0;
  // asked by the usage modes
  // Mode 20, the exercise settings: the chart emptied, the level, keyboard case and typeface
  // groups, the order group (and whether it may change).
  virtual void ClearChart() = 0;
  virtual void SetLevelIndex(int Index) = 0;
  virtual void SetKeyboardCase(int Index) = 0;
  virtual int KeyboardCase() const = 0;
  virtual void SetKeyboardFont(int Index) = 0;
  virtual int KeyboardFont() const = 0;
  virtual void SetOrderIndex(int Index, bool Enabled) = 0;
  virtual int OrderIndex() const = 0;
  // Mode 24, the slide-in settings: type, direction and tempo groups; "次回も使う" chosen.
  virtual void SetSliderChoice(int Type, int Dir, int Tempo) = 0;
  virtual int SliderType() const = 0;
  virtual int SliderDir() const = 0;
  virtual int SliderTempo() const = 0;
  virtual bool SliderNextTime() const = 0;
  // Mode 23, the pop-up customisation: the offered and the chosen rows (caption, data, image);
  // the chosen rows after the dialog.
  virtual void AddOffered(const AnsiString& Caption, int Data, int Image) = 0;
  virtual void AddChosen(const AnsiString& Caption, int Data, int Image) = 0;
  virtual int ChosenCount() const = 0;
  virtual AnsiString ChosenCaption(int Index) const = 0;
  virtual int ChosenData(int Index) const = 0;
  // asked by the item editor
  // Shown with a sizeable tool-window border (the picture index, mode 16).
  virtual void SetSizeableToolWindow() = 0;
  // asked by the word tools
  // Mode 0, the search page: the recent words fill both word lists (the first becomes the first
  // word), the boxes are set and read back. Mode 15: the sound dictionary chosen ("" none).
  virtual void SetRecentWords(const TStringList& Words) = 0;
  virtual void SetFilterChoice(const TItemFilterChoice& Choice) = 0;
  virtual TItemFilterChoice FilterChoice() const = 0;
  virtual AnsiString SelectedDictionary() const = 0;
  // asked by the title plays
  // Mode 4 (media into a virtual CD): the virtual CD's name field.
  virtual void SetVirtualCDName(const AnsiString& Name) = 0;
  virtual AnsiString VirtualCDName() const = 0;
  // asked by the exercise checks
  // Mode 8, the finished exercise: the replay interval, the learner's label, the exercise's
  // name, the learner's statistics and whether nothing is left to ask.
  virtual void SetExerciseFinished(int ReplayInterval, const AnsiString& Learner,
                                   const AnsiString& Exercise,
                                   const TDictationSummary& Stats, bool NothingLeft) = 0;
  // asked by the monitor's slide settings
  // Mode 24 without its "次回は？" group (hidden and disabled).
  virtual void HideSliderNextTime() = 0;
  // asked by the exercise settings of a launch (mode 20)
  // The match % of the chosen learning-history row (100 blocks the start of a fill-in exercise);
  // whether the history was cleared while the dialog was up.
  virtual void SetChosenMatch(int Percent) = 0;
  virtual bool HistoryCleared() const = 0;
  // The exercise the settings are for, when it is not the mode last launched (a row of the
  // learning-history list names its own): the caption, the groups offered and the help follow it.
  virtual void SetExerciseMode(int Mode) = 0;
};

// The search window's conditions that the main window keeps between two openings in a run.
struct TSearchConditions {
  int Cond1 = 8;
  int Cond2 = 8;
  bool InMainText = true;
  bool InSubText = true;
  bool InComment = true;
  bool InTag = true;    // the cast
  bool InTack = true;   // the tags
  int SearchMode = 0;
  bool IsUpper = false;
};

class ISearchWindow {
public:
  virtual ~ISearchWindow() = default;
  virtual void SetOpenMode(int Mode) = 0;
  virtual void SetCurrentDisc(const AnsiString& Code) = 0;
  virtual int ShowModal() = 0;
  // The monitor's look-up: the word becomes the first word, looked for as contained.
  virtual void SetSearchWord(const AnsiString& Word) = 0;
  // asked by the disc menu
  virtual void SetConditions(const TSearchConditions& Conditions) = 0;
  virtual TSearchConditions Conditions() const = 0;
  // The choice of virtual discs to search (Play.ini "PreSearchVCD").
  virtual void SetPreSearchVCD(const AnsiString& Value) = 0;
  virtual AnsiString PreSearchVCD() const = 0;
  // Puts the two words into the word boxes and runs their change handlers.
  virtual void SetWords(const AnsiString& Word1, const AnsiString& Word2) = 0;
  // asked by the message hook
  // The window is the active one; its phrase-statistics group closes once the mouse (screen
  // point) is 20 pixels away from it.
  virtual bool IsActive() const = 0;
  virtual void ClosePhrasingWhenAway(const TPoint& Screen) = 0;
};

class ILauncher {
public:
  virtual ~ILauncher() = default;
  // Filled in this order when the launcher is made for a disc: the learner to prefer, the disc's
  // code (it names the learner's disc folder), its title folder, whether "Disk Rack" is offered
  // (more than one virtual disc installed), the contents folder ("vcd\" + the disc's folder),
  // then, for a demonstration, its preparation, and last the learner root (data folder + "dic"),
  // which selects or asks for a learner.
  virtual void SetPresetLearner(const AnsiString& Name) = 0;
  virtual void SetDiscCode(const AnsiString& Code) = 0;
  virtual void SetTitlesFolder(const AnsiString& Folder) = 0;
  virtual void SetDiscButton(bool Value) = 0;
  virtual void LoadContents(const AnsiString& Folder) = 0;
  // The contents ask for the shop's demonstration (a close code); PrepareStoreDemo then turns the
  // learner list and the newcomer button off and presets the demonstration learner.
  virtual bool StoreDemoMode() const = 0;
  virtual void PrepareStoreDemo() = 0;
  virtual void SetLearnerRoot(const AnsiString& Root) = 0;
  // Before a repeated showing: the learner's disc folder whose progress the rows show again.
  virtual void RefreshHistory(const AnsiString& LearnerDiscFolder) = 0;
  // The learner the launcher shows now.
  virtual AnsiString Learner() const = 0;
  // 1 a title and mode chosen, 2 close (the program ends), 3 the player window, 4 another disc.
  virtual int ShowModal() = 0;
  // The choice after a result of 1: the title relative to the title folder, the extension of the
  // mode's learning-result file, the mode, its parameter (the flash-card order) and the learner.
  virtual AnsiString ChosenFile() const = 0;
  virtual AnsiString ChosenExt() const = 0;
  virtual int ChosenMode() const = 0;
  virtual int ChosenParam() const = 0;
  virtual AnsiString ChosenLearner() const = 0;
  // The chosen widening and item: the launcher offers none.
  virtual int ChosenWidening() const = 0;
  virtual int ChosenItemIndex() const = 0;
  // asked by the message hook
  // The window is shown and active; an idle demonstration's random title and mode (false: none
  // could be chosen); its showing ends with a result.
  virtual bool IsActive() const = 0;
  virtual bool PickRandomChoice() = 0;
  virtual void EndModal(int Result) = 0;
  // Its playing-mode pop-up closes once the mouse (screen point) is 20 pixels away.
  virtual void CloseModeComboWhenAway(const TPoint& Screen) = 0;
};

class ILearningHistory {
public:
  virtual ~ILearningHistory() = default;
  virtual void SetTitleFile(const AnsiString& File) = 0;
  virtual int ShowModal() = 0;
  // asked by playback
  virtual TDictationSummary GetHistoryStats(const AnsiString& File) = 0;
  virtual bool StoreDemoMode() const = 0;
  // asked by the usage modes
  // Inputs, in the order the launcher gives them: the mode (which sets the caption), the source
  // title (SetTitleFile), the learner (fills the learner's result files), the current result file.
  virtual void SetUsingMode(int Mode) = 0;
  virtual void SetLearner(const AnsiString& Name) = 0;
  virtual void SetRecordFile(const AnsiString& File) = 0;
  // The order group (0 random).
  virtual void SetOrderIndex(int Index) = 0;
  // Runs the start button without showing the window; its modal result.
  virtual int ClickStart() = 0;
  // Read after the start button: the mode (changed to the file's for modes 0 and 50), learner,
  // result file, average score, progress percent, item count, update date; a title to jump to.
  virtual int UsingMode() const = 0;
  virtual AnsiString Learner() const = 0;
  virtual AnsiString RecordFile() const = 0;
  virtual int AverageScore() const = 0;
  virtual int Progress() const = 0;
  virtual int ItemCount() const = 0;
  virtual AnsiString UpdateDate() const = 0;
  virtual AnsiString JumpTitleFile() const = 0;
  // asked by the exercise settings: after a history clear, the chosen row's match %, progress
  // and question count become 0.
  virtual void ClearChosenValues() = 0;
};

class IWindowFactory {
public:
  virtual ~IWindowFactory() = default;
  virtual std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) = 0;
  virtual std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) = 0;
  virtual std::unique_ptr<ISearchWindow> NewSearch(TComponent* Owner) = 0;
  virtual std::unique_ptr<ILauncher> NewLauncher(TComponent* Owner) = 0;
  virtual std::unique_ptr<ILearningHistory> NewLearningHistory(TComponent* Owner) = 0;
  // asked by link commands: the launcher (contents table) window exists.
  virtual bool LauncherExists() const = 0;
  // The learner the launcher's unit remembers from its last showing.
  virtual AnsiString LauncherLearner() const = 0;
  // The launcher window runs its store demonstration: dialogs that would wait count as confirmed.
  virtual bool StoreDemoMode() const = 0;
  // asked by the poster board's caller: the launcher window, when it exists, comes to the front.
  virtual void BringLauncherToFront() = 0;
};
