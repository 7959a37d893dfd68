#pragma once
// What the monitor asks of the main window: its transport, its state and the open title. The
// main window implements it; the monitor holds it, set by the program's start.
#include "platform/text/AnsiString.h"

#include <functional>
#include <vector>
#include "platform/classes/Object.h"

class TBitmap;

class TAction;
class TPlayCards;
class TPlayPackage;
class TOrvaMediaPlayer;
class TMaskStringList;
class TStringList;
class TWinControl;
class TPopupMenu;
class TControl;
class TBitmap;
class TImageList;
class IWindowFactory;
class TLexivo;
class TTreeNode;
struct TPlayCardItem;

// The main window's five transport actions, as other windows name them.
enum TTransportAction { taPlay = 0, taPrev = 1, taNext = 2, taPause = 3, taStop = 4 };

// Which of the main window's lists has the user's attention.
enum TMainListView { lvkOther = 0, lvkPhrases = 1, lvkVirtualTracks = 2 };

class IMainWindow {
public:
  virtual ~IMainWindow() = default;

  // The transport actions, executed as the user's buttons would.
  virtual void ExecutePlay() = 0;
  virtual void ExecuteStop() = 0;
  virtual void ExecutePause() = 0;
  virtual void ExecuteNext() = 0;
  virtual void ExecutePrev() = 0;

  // State the monitor reads.
  virtual int CurrentPlaySource() const = 0;
  virtual int CurrentUsingMode() const = 0;
  virtual unsigned CurrentPlayControlState() const = 0;
  virtual TPlayPackage* OpenPackage() = 0;
  virtual TOrvaMediaPlayer* Player() = 0;

  // Operations of the main window that the monitor calls.
  virtual void SetPlaySource(unsigned char Value) = 0;
  virtual void SetMute(bool Value) = 0;
  virtual void SetRepeatPlay(bool Value) = 0;
  virtual bool SetModified(bool Value) = 0;
  // The open title's unsaved edits settled before the monitor goes back to the title list: the
  // save question, Yes saving and No dropping them with the title closed. False when the user
  // cancelled and the edits stay.
  virtual bool SettleTitleEdits() = 0;
  virtual bool InterruptibleWait(int Milliseconds) = 0;
  virtual void EndCapture() = 0;
  // Ctrl pressed where the keyboard is while 取り込み is down and a play runs: a new item starts
  // at the position heard (EndCapture ends it). False when no capture started.
  virtual bool StartCapture() = 0;
  // What a monitor play mode sets in the main window: tempo, repeat count, auto-pause.
  virtual void SetTempo(int Tempo) = 0;
  virtual void SetRepeatCount(int Count) = 0;
  virtual void SetAutoPause(bool Value) = 0;

  // ---- What the monitor's display and synchronisation read.
  virtual int CurrentTempo() const = 0;
  virtual int CurrentSkipPercent() const = 0;
  virtual int CurrentExtendSeconds() const = 0;
  virtual bool IsCaretOn() const = 0;
  virtual bool IsSliderOn() const = 0;
  virtual AnsiString CurrentEESOrder() const = 0;
  // Sets the order of translation and comment and refreshes the monitor's sub text.
  virtual void SetEESOrder(const AnsiString& Order) = 0;
  // The main window's action that sets that order, for the menus that offer it; null when none.
  virtual TAction* EESOrderAction(const AnsiString& Order) = 0;
  // The phrase of the play order's selected row; -1 when none.
  virtual int SelectedPlayOrderItem() const = 0;
  // The end position of the time-edit panel and the player's time format.
  virtual int EditEndPos() = 0;
  virtual unsigned char PlayerTimeFormat() = 0;
  // The shown sub text of a phrase: its translation and comment in the given order.
  virtual AnsiString ComposeSubText(const TPlayCardItem& Item, const AnsiString& Order) = 0;
  // While the play list plays an entry with its text kept, the monitor leaves its texts alone.
  virtual bool PlaysWithTextKept() const = 0;
  // The phrase list view: its selected row, selecting a row (and the matching play-order row when
  // the phrase list has the attention), its tag.
  virtual int SelectedPhraseRow() const = 0;
  virtual void SelectPhraseRow(int Index, bool Focus) = 0;
  virtual void SetPhraseListTag(int Index) = 0;
  virtual TMainListView CurrentListView() const = 0;

  // The open title's text masks; none without a title.
  virtual TMaskStringList* TitleMasks() = 0;

  // The open disc's code, and the disc whose phrases show their reading speed in words per
  // minute (the settings' "Orva" section of Play.ini; empty: none).
  virtual AnsiString CurrentDiscCode() const = 0;
  virtual AnsiString WordsPerMinuteDiscCode() const = 0;

  // ---- Pictures.
  virtual AnsiString MasterImage() const = 0;
  // The picture file a stored reference names; empty when no file is found.
  virtual AnsiString ExpandPicturePath(const AnsiString& Reference) = 0;
  virtual int CurrentImageZoom() const = 0;
  virtual bool IsImageShowOn() const = 0;

  // ---- Exercises and their records.
  virtual bool IsWordInDictionary(const TPlayCardItem& Item) = 0;
  virtual AnsiString LearningRecordFileName() const = 0;
  virtual bool WriteTitleFile(const AnsiString& FileName, TStringList* Header,
                              TPlayCards* KHGCards, TPlayCards* KHSCards,
                              TPlayCards* VirtualTracks, TPlayCards* Items) = 0;

  // ---- The monitor taking the screen and giving it back.
  virtual void HideMainWindow() = 0;
  // Shown again, usage mode 0, the contents page.
  virtual void ReturnFromMonitor() = 0;
  // The time counter and the repeat-count and play-interval boxes live in the given monitor
  // panels while the monitor is active, and go home again.
  virtual void LendControls(TWinControl* TimeDoc, TWinControl* ContCnt,
                            TWinControl* PlayInterval) = 0;
  virtual void TakeBackControls() = 0;
  // Ends the running usage mode.
  virtual void EndUsingMode() = 0;
  virtual bool IsMuted() const = 0;
  virtual bool IsInNotify() const = 0;
  virtual bool IsMonitorGridMode() const = 0;
  virtual bool IsSearchHitListActive() const = 0;
  virtual bool SearchWindowExists() const = 0;
  virtual int CurrentTextPanes() const = 0;
  virtual void SetTextPanes(int Panes) = 0;
  virtual int MonitorPlacementValue() const = 0;
  virtual void MonitorBoundsValue(int& Left, int& Top, int& Width,
                                  int& Height) const = 0;
  virtual void SetMonitorPlacement(int Value) = 0;
  virtual void SetMonitorBounds(int Left, int Top, int Width, int Height) = 0;
  virtual void CancelWait() = 0;

  // ---- The monitor's text and picture tools.
  // Steps the main-text (or sub-text) size choice one entry up (Step 1) or down (-1), not past
  // its ends, and applies the size.
  virtual void StepFontSizeChoice(bool SubText, int Step) = 0;
  // The monitor's colour scheme: 0 standard, 1 navy text, 2 cinema.
  virtual int MonitorStyleValue() const = 0;
  // The picture pane switch of the settings.
  virtual void SetImageShow(bool Value) = 0;
  // The dialog that stores the display state, shown modally.
  virtual void ShowDisplayStateDialog() = 0;
  // ---- asked by the poster board
  // The item editor's trimming page on the monitor's picture field: the user cuts a region out of
  // Picture; true, with the region in Result, when confirmed. SavedFile: the file the editor saved
  // the region to ('' when it was used without saving).
  virtual bool TrimPicture(const TBitmap& Picture, TBitmap& Result, AnsiString& SavedFile) = 0;

  // ---- Help and the search window's hit list.
  // The help page of a usage mode.
  virtual void ShowUsingModeHelp(int Mode) = 0;
  // The search window's list of hits, which the main window may play (none: the window closed).
  virtual void SetSearchHitList(TPlayCards* List) = 0;
  // The trapping page's "clear all": the trapping tags leave every item of the package.
  virtual bool ClearTrapping(TPlayPackage* Pkg) = 0;

  // ---- What the monitor borrows of the main window's looks and settings.
  // The title image list the buttons, tool bars and menus of both windows draw from.
  virtual TImageList* TitleImages() = 0;
  // The glyph of the main window's speed button of that name; nullptr when there is none.
  virtual const TBitmap* ButtonGlyph(const AnsiString& Name) = 0;
  // The volume of the line the open disc plays on, 0..65535.
  virtual int CurrentVolume() = 0;

  // ---- Asked by the exercise steps and the karuta game.
  // The pause timer that resumes a repeat stops.
  virtual void StopPauseTimer() = 0;
  // The selected row of the play-order list; -1 when none.
  virtual int SelectedPlayOrderRow() const = 0;
  // The play order (item indexes, one per row of the play-order list), read and replaced; the
  // list then has a row per entry.
  virtual std::vector<int> PlayOrderItems() const = 0;
  virtual void SetPlayOrderItems(const std::vector<int>& Items) = 0;
  // The repeat count chosen, and the counter of the entry playing (0 ends its repeats).
  virtual int RepeatCountValue() const = 0;
  virtual void SetRepeatCounter(int Value) = 0;
  virtual bool IsBackMusicOn() const = 0;
  virtual bool IsRandomPlay() const = 0;
  // The karuta game's cards per round and their orientation (0 upright, else lying).
  virtual int KarutaCardCountValue() const = 0;
  virtual int KarutaAlignValue() const = 0;
  // ---- asked by the monitor's modes and its guidance line
  // The operation-bar setting (display key OpeBar): 0 bars shown, 1 button bar hidden, 2 bars,
  // telop and title bar hidden; the function-key bar is hidden by it.
  virtual int OperationBarSetting() const = 0;
  virtual bool FunctionKeysHidden() const = 0;
  // The guidance option ("操作ガイド" on "表示する"), the guidance delay in milliseconds, and the
  // hints of the control under the mouse.
  virtual bool GuidanceShown() const = 0;
  virtual int GuidanceDelay() const = 0;
  virtual bool HoverHintsOn() const = 0;
  // The title recommends reading (RecRead); the play list has played to its end.
  virtual bool TitleRecommendsReading() const = 0;
  virtual bool PlayListEnded() const = 0;
  // The usage mode last handed to the launcher.
  virtual int LastLaunchedUsingMode() const = 0;
  // The wait between showing a text and its sound, in milliseconds.
  virtual void SetPlayInterval(int Ms) = 0;
  // The font-size choices of the main and sub text select these sizes (not applied).
  virtual void SelectFontSizes(int Main, int Sub) = 0;
  // The caption of the main window's title label.
  virtual AnsiString FormTitleText() const = 0;
  // The main window's own guidance line shows a text as it is.
  virtual void SetTelopCaption(const AnsiString& Text) = 0;

  // ---- Pages, tracks and selections played from the monitor.
  // Whether the open disc brings its own contents table (then Esc does not leave the grid page).
  virtual bool HasContentsTable() const = 0;
  // The play-order list view: its selected row (-1 none), its row count, and one row selected
  // alone (-1 clears the selection).
  virtual int PlayOrderRowCount() const = 0;
  virtual void SelectPlayOrderRow(int Row) = 0;
  // The virtual-track list view likewise.
  virtual int VirtualTrackRow() const = 0;
  virtual void SelectVirtualTrackRow(int Row) = 0;
  // The rows of the phrase list view.
  virtual int PhraseRowCount() const = 0;
  // The repeat count, the remaining-repeats counter and the play options label.
  virtual void UpdatePlayOptionsLabel() = 0;
  // Plays from Start to End; Notify: the end is reported; MonitorTimer: the monitor follows.
  virtual void PlayRange(int Start, int End, bool Notify, bool MonitorTimer) = 0;
  // Whether the main player's media can be drawn as a waveform.
  virtual bool MainMediaHasWaveData() = 0;

  // ---- The monitor's transport, replay, play modes and grid page.
  virtual void ExecuteVolUp() = 0;
  virtual void ExecuteVolDown() = 0;
  // The play-list engine for the entry selected in the play order.
  virtual void ExecutePlayList() = 0;
  // The position poll of the main window (its Timer1).
  virtual void SetPositionTimer(bool On) = 0;
  virtual bool IsAutoPauseOn() const = 0;
  // The play order: its length, the phrase of row r (-1 outside), the selected row (-1: none),
  // selecting a row (the selection cleared first), and rebuilding it from the phrase list.
  virtual int PlayOrderCount() const = 0;
  virtual int PlayOrderItemAt(int Row) const = 0;
  virtual void RebuildPlayOrder() = 0;
  // Whether the play order has an entry of the phrase.
  virtual bool PlayOrderHasPhrase(int Index) const = 0;
  // The virtual-track list: its selected row (-1: none) and selecting a row.
  // The time-edit panel's start position and setting both ends.
  virtual int EditStartPos() = 0;
  virtual void SetEditStartPos(int Pos) = 0;
  virtual void SetEditEndPos(int Pos) = 0;
  // Loads the times of a play-order row into the time-edit panel; false when it cannot.
  virtual bool LoadPlayOrderTimes(int Row) = 0;
  // The phrase remembered when widening was chosen (-1: none) and how far, in ms, the widened
  // range moves from that phrase by its neighbours (negative: back).
  virtual int ExtendAnchor() const = 0;
  virtual int WidenedOffset(int Index, int DistanceMs) = 0;
  // Plays from Start to End; Notify: the end is reported; MonitorTimer: the monitor follows.
  // The grid rows the monitor plays as one range.
  virtual void SetMonitorGridRange(int Top, int Bottom) = 0;
  virtual bool TitleHasSubText() = 0;
  // Whether any phrase has a comment (an EES tag).
  virtual bool TitleHasComments() const = 0;
  virtual unsigned CurrentDataState() const = 0;
  // Fills the menu with play-from entries of the title's phrases (or virtual tracks), marking the
  // current one of the phrase list or the play order; each entry's tag is its row.
  virtual void BuildItemListMenu(TPopupMenu* Menu, bool VirtualTracks,
                                 bool MarkInPhrases, TNotifyEvent Handler) = 0;
  virtual void SetPopupOpen(bool Value) = 0;
  // The item filter: asks for a condition and selects the first match; the next match forward
  // (Direction 0) or backward (1); the condition's first and second words.
  virtual void RunItemFilter() = 0;
  virtual void FindFilteredItem(int Direction) = 0;
  virtual void ItemFilterWords(AnsiString& Word1, AnsiString& Word2) const = 0;

  // ---- asked by the exercise checks
  // The play order: its entries, the item index of a row (-1 outside), the rows of its list
  // view, the selected row (-1 none) and selecting one.
  // Plays the selected play-order entry; with its text kept on the monitor.
  virtual void PlayListWithText() = 0;
  // The pause between two entries, in milliseconds.
  virtual int PlayIntervalValue() const = 0;
  virtual void SetPausedState(bool Value) = 0;
  // Stops the pause timer's pending handler.
  virtual void SetWaveVolumeValue(int Volume) = 0;
  // The entry chosen in the main (or sub) text font-size box; -1 none.
  virtual int FontSizeChoice(bool SubText) const = 0;
  // The factory of the windows made when needed; none in a bare run.
  virtual IWindowFactory* WindowFactory() = 0;

  // ---- asked by the word-button answers and the item-list menu
  // The play-order list's row made the only selected one.
  // The alignment of the monitor's texts: 0 left, 1 right, 2 centre.
  virtual int CurrentMainTextAlign() const = 0;
  virtual void ApplyMainTextAlign(int Alignment) = 0;

  // ---- What the games' questions ask.
  // The list the play order indexes (the phrases, or the search window's hits) and its entries.
  virtual TPlayCards* ActivePhraseList() = 0;
  // Whether a phrase can be asked in a usage mode, as the main window's mode tests say.
  virtual bool IsItemUsableForMode(int Mode, const TPlayCardItem& Item) = 0;
  // The number-of-choices setting: 0 six choices, 1 five.
  virtual int NumOfSelectionsIndex() const = 0;
  // The size an entry of the main-text size choice stands for (the index clamped to the list).
  virtual int MainFontSizeAt(int Index) const = 0;
  // The word dictionary's record of a phrase's word, line by line; false when it has none.
  virtual bool DictionaryRecord(const TPlayCardItem& Item, TStringList& Lines) = 0;
  // The selected drive's state (1 audio CD, 2 data disc, 3 virtual CD), its letter, the open
  // disc's name and folder, and the virtual-CD folder of a disc (ending in "\").
  virtual int SelectedDriveStateValue() = 0;
  virtual char CurrentDriveLetter() const = 0;
  virtual AnsiString CurrentDiscName() const = 0;
  virtual AnsiString CurrentDiscFolder() const = 0;
  virtual AnsiString VirtualCDPath(const AnsiString& Name, char Drive) = 0;
  // A media file named in a disc description, looked for where the disc's media may lie.
  virtual bool LocateMediaFile(const AnsiString& Stored, AnsiString& Found) = 0;
  // Plays the play order's selected entry once, its text shown.
  // The pause timer of the play list stops.
  // A background picture of the main window ("imGrayPaper", ...); nullptr when it has none.
  virtual const TBitmap* PaperPicture(const AnsiString& Name) = 0;

  // ---- asked by the monitor's layout and window chrome
  // The option "再生窓の操作バーの位置" (上 / 下): true when 上 is chosen.
  virtual bool OperationBarAtTop() const = 0;
  virtual void SetOperationBarAtTop(bool Top) = 0;
  // The operation-bar mode: 0 all bars shown, 1 the button bar hidden, 2 all hidden.
  virtual int OperationBarMode() const = 0;
  // The main text's width in pixels; 2147483647 is the full width.
  virtual int MainTextWidthValue() const = 0;
  virtual void SetMainTextWidth(int Width) = 0;
  // The monitor's colour scheme 0..2, the main text's alignment 0..2 and its indent type.
  virtual void SetMonitorDisplayType(int Style) = 0;
  virtual void SetMainTextAlign(int Alignment) = 0;
  virtual void SetTextIndent(int Type) = 0;
  // The underline and caret switches.
  virtual bool IsUnderlineOn() const = 0;
  virtual void SetUnderline(bool Value) = 0;
  virtual void SetCaret(bool Value) = 0;
  // Selects an entry of the main text's size choice (its index in the size list).
  virtual void SetMainFontSizeIndex(int Index) = 0;
  // The monitor's options label follows its play-option group.
  // The open title has virtual tracks; its audio is background music, not the texts' voice.
  virtual bool HasVirtualTracks() const = 0;

  // ---- asked by the main text's pointer handling and the monitor's small commands
  // The reading aids shadow text and pull-up.
  virtual bool IsShadowTextOn() const = 0;
  virtual bool IsPullUpOn() const = 0;
  // An interruptible wait is running.
  virtual bool IsWaiting() const = 0;
  // The dialogue window's phrased-reading page is the active form and takes phrase breaks (its
  // reading timer runs).
  virtual bool TakesPhraseBreaks() const = 0;
  // How many seconds a replay widens the phrase by.
  virtual void SetWideningSeconds(int Seconds) = 0;
  // The pictures' slide-in: on or off, and its type, direction and tempo.
  virtual void SetSlideIn(bool On) = 0;
  virtual void SetSlideInKind(int Type, int Dir, int Tempo) = 0;
  // ---- asked by the monitor's text tools and selection play
  // Sets the operation-bar mode (0 all bars shown, 1 the button bar hidden, 2 all hidden).
  virtual void SetOperationBarMode(int Mode) = 0;
  // The 1-based media number of the entry in use; 0 none.
  virtual int CurrentMediaNumber() const = 0;
  // The usage-mode menu pops up under the control.
  virtual void PopUpModeMenu(TControl* Under) = 0;
  // The contents (title list) command, as its button runs it.
  virtual void ExecuteOpenMokuji() = 0;
  // ---- asked by the reading aids, trapping, the sound-off switch and the picture field
  // The reading aids: text read is hidden (cover-up), text is shown only as it is read (pull-up),
  // text read is shaded (shadow text); the monitor switches the first two.
  virtual bool IsCoverUpOn() const = 0;
  virtual void SetCoverUp(bool Value) = 0;
  virtual void SetPullUp(bool Value) = 0;
  // The volume of the line the open disc plays on, 0..65535 (CurrentVolume reads it).
  virtual void SetVolume(int Volume) = 0;
  // The picture zoom the next picture is shown with (CurrentImageZoom reads it).
  virtual void SetImageZoom(int Zoom) = 0;
  // The disc whose reading speed is shown although it plays video (the settings' "Orva" section
  // of Play.ini; empty: none).
  virtual AnsiString ReadingSpeedVideoDiscCode() const = 0;
  // ---- asked by the monitor's copy, search and board tools
  // The word-form dictionary the base-form copy loads and uses; nullptr when there is none.
  virtual TLexivo* WordFormDictionary() = 0;
  // Runs Body with the active list and list view remembered, and gives them back afterwards,
  // also when Body throws (the search window may change them while it is open).
  virtual void KeepingActiveLists(const std::function<void()>& Body) = 0;
  // ---- asked by the monitor's title switch and its title menu
  // The open title's file ('' none); whether it holds unsaved edits.
  virtual AnsiString CurrentTitleFile() const = 0;
  // The title a learning record is made from: while an exercise runs on its result file, the
  // exercise's title; otherwise the open title's file.
  virtual AnsiString ExerciseTitleFile() const = 0;
  virtual bool IsTitleEdited() = 0;
  // The open disc's title folder, without a trailing "\".
  virtual AnsiString DiscTitleFolder() const = 0;
  // A path stored relative to the player's folder made absolute; '' when it climbs above its root.
  virtual AnsiString ExpandPlayerPath(const AnsiString& Path) const = 0;
  // The display state collected and stored into the open title without asking.
  virtual void StoreDisplayStateQuietly() = 0;
  // The open title closed: no file is current afterwards unless closing failed.
  virtual void CloseCurrentTitle() = 0;
  // The title file read into the phrase list (false: it could not be), and made the current one.
  virtual bool OpenTitleFile(const AnsiString& FileName) = 0;
  virtual void SetCurrentTitle(const AnsiString& FileName) = 0;
  // The opening play of a title: the virtual tracks one after another, or the phrases in order.
  virtual void ExecuteOpeningPlay(bool VirtualTracks) = 0;
  // The title play list: whether it runs, its files, the entry shown, going to an entry.
  virtual bool AutoPlayTitlesOn() const = 0;
  virtual std::vector<AnsiString> TitlePlayListFiles() const = 0;
  virtual int TitlePlayListIndex() const = 0;
  virtual void GoToTitlePlayEntry(int Index) = 0;
  // The repeat-the-title switch.
  virtual bool RepeatTitleOn() const = 0;
  virtual void SetRepeatTitleSwitch(bool Value) = 0;
  // Going on to the next title of the title play list when one ends.
  virtual void SetAutoPlayTitles(bool Value) = 0;
  // A phrase waits as long as it sounded before the next (the learner repeats it meanwhile).
  virtual void SetSoundLengthDelay(bool Value) = 0;
  // The text read is shaded.
  virtual void SetShadowText(bool Value) = 0;
  // The disc's recent titles as stored (entry 0 the current one).
  virtual std::vector<AnsiString> RecentTitleEntries() const = 0;
  // The title history: each entry's disc code, disc path and title file (made absolute), and
  // whether it opens without asking; opening one.
  struct TTitleHistoryEntry {
    AnsiString DiscCode;
    AnsiString DiscName;
    AnsiString TitleFile;
    bool CanOpen = false;
  };
  virtual std::vector<TTitleHistoryEntry> TitleHistoryEntries() = 0;
  virtual void OpenHistoryEntry(int Index) = 0;
  // The rows of the title list (their files) and the row that has the focus (-1 none).
  virtual std::vector<AnsiString> TitleListFiles(int& Focused) = 0;
  // The title folder tree in order, each node with its depth (0 top level), text and folder.
  struct TTitleFolderNode {
    int Level = 0;
    AnsiString Text;
    AnsiString Folder;
  };
  virtual std::vector<TTitleFolderNode> TitleFolderTree() = 0;
  // The title's memo anchors, and the disc's title memo opened at one of them.
  virtual std::vector<AnsiString> TitleMemoAnchors() const = 0;
  virtual void OpenTitleMemoAt(int Index) = 0;
  // A page of the help folder; the point-help mode; the disc's usage guide.
  virtual void OpenHelpPage(const AnsiString& Page) = 0;
  virtual void StartPointHelp() = 0;
  virtual void ShowDiscGuide() = 0;
  // The title's related page made absolute ('' none, or one that climbs above its root).
  virtual AnsiString LinkPageFile() const = 0;
  // The display state collected now: the keys whose values differ from their defaults, one
  // "Name=Value" a line.
  virtual void CollectDisplayState(TStringList& Keys) = 0;

  // ---- asked by the item-filter dialog
  // Installs every transfer file of the current drive's titles folder, with its own progress and
  // messages; true when something was installed.
  virtual bool InstallTitlesFromDrive() = 0;
  // The disc's game level (item of its level group, 0..5).
  virtual int GameLevel() const = 0;
  // The order exercises ask their questions in (true: random), and the random play switch.
  virtual bool ExerciseRandomOrder() const = 0;
  virtual void SetExerciseRandomOrder(bool Value) = 0;
  virtual void SetRandomPlay(bool Value) = 0;
  // The karuta defaults for new games (KarutaCardCountValue and KarutaAlignValue read them).
  virtual void SetKarutaCardCount(int Count) = 0;
  virtual void SetKarutaAlign(int Align) = 0;
  // The user name titles are saved with.
  virtual AnsiString TitleUserName() const = 0;
  // The history-clear choice: 0 delete the learning-record file, 1 keep it under the next
  // numbered name.
  virtual int HistoryClearChoice() const = 0;
  // A new learning-record file made from a title (reports its own failure).
  virtual bool CreateLearningHistoryFile(const AnsiString& TitleFile,
                                         const AnsiString& ResultFile) = 0;
  // The open package's items replaced by those of a learning-record file; false when it cannot
  // be read.
  virtual bool ReplaceOpenItemsFrom(const AnsiString& RecordFile) = 0;
  // An operation help topic.
  virtual void ShowOperationHelp(const AnsiString& Topic) = 0;
  // The title files selected in the title list, as last collected.
  virtual std::vector<AnsiString> SelectedTitleFiles() const = 0;
  // The files a title needs beside it (pictures, picture-field files, its icon) as stored
  // references, and those of them that cannot be found.
  virtual void CollectTitleRelatedFiles(const AnsiString& TitleFile, TStringList& Related,
                                        TStringList& Missing) = 0;
  // The player's folder (ending in "\").
  virtual AnsiString GetPlayerPath() = 0;
  // The letters of the drive box's entries that hold a data disc.
  virtual std::vector<char> QuodiscDrives() = 0;
  // The title folder of a disc by its code.
  virtual AnsiString GetDiscTitlePath(const AnsiString& Code) = 0;
  // The picture slide's type, direction and speed as chosen now.
  virtual void SlideInChoice(int& Type, int& Dir, int& Tempo) const = 0;
  // ---- asked by the dialogue window
  // The hint of one of the transport actions (its buttons copy it).
  virtual AnsiString TransportHint(TTransportAction Action) const = 0;
  // A help page of the help folder at a topic; the operation manual at a topic.
  virtual void ShowHelpPage(const AnsiString& Page, const AnsiString& Topic) = 0;
  // The main window's help action opens this page at this topic from now on.
  virtual void PointHelpAction(const AnsiString& Page, const AnsiString& Topic) = 0;
  // The current learner's name ('' none).
  virtual AnsiString CurrentLearner() const = 0;
  // ---- asked by the learning history
  // The exercise order the open disc asks for (0 none, 1 random, 2 in order) and the player's
  // own (0 random, 1 in order).
  virtual int TrainingOrderOfDisc() const = 0;
  virtual int TrainingOrderOfPlayer() const = 0;
  // Back to listening with the main window shown (the history closed without a choice).
  virtual void ReturnToListening() = 0;
  // ---- asked by the search window
  // A phrase's picture reference looked up against a title folder (with "\"); '' when no file.
  virtual AnsiString FindPictureFile(const AnsiString& Picture, const AnsiString& Folder) = 0;
  // The main window shown again after a window that took its place.
  virtual void ShowMainWindow() = 0;
  // ---- asked by the CD viewer
  // The player folder of the open disc, against which media paths stored relative in a disc's
  // description resolve (without a trailing "\").
  virtual AnsiString GetPlayerDir() = 0;
  // When a disc is open: playing stops, the title closes, the title, track and media lists and
  // the search window's disc are cleared. False when the user kept the open title and its disc.
  virtual bool CloseOpenDisc() = 0;
  // The prefix of the codes given to virtual CDs made here.
  virtual AnsiString DiscCodePrefix() const = 0;
  // ---- asked by the launcher
  // The search window over the launcher, opened without search words.
  virtual void ShowSearchFromLauncher() = 0;
  // The open title closed, then the poster board run; the main window hides meanwhile.
  virtual void OpenPosterFromLauncher() = 0;
  // Whether the launcher opens when the program starts (the settings' "起動時に開かない" clear).
  virtual bool LauncherAtStart() const = 0;
  virtual void SetLauncherAtStart(bool Value) = 0;
  // ---- asked by the dialogue window's text pages
  // The main window's own caption (the trapping page's caption ends with it).
  virtual AnsiString WindowCaption() const = 0;
  // ---- asked by the card games
  // The media file of a media number (1-based) of the open disc's track list; '' outside it.
  virtual AnsiString TrackMediaFile(int MediaNumber) = 0;
  // ---- asked by the play-bar pages of the dialogue window
  // The phrase list's single selection one row up (Direction 2) or down (3), scrolled to; true
  // when it moved (at the ends the monitor's telop says there is nothing before or after).
  virtual bool MoveListSelection(int Direction) = 0;
  // Plays as the play button does: resumes a pause, else the selection or the play order.
  virtual void PlayCurrent() = 0;
  // The phrase menu pops up under the control.
  virtual void PopUpPhraseMenu(TControl* Under) = 0;
  // Whether a player's media can be drawn as a waveform.
  virtual bool HasWaveData(TOrvaMediaPlayer* Player) = 0;
  // ---- asked by the reading page
  // Continuous play on or off; the skip rate of the skipping tempo (20-99 %).
  virtual void SetContinuousPlay(bool Value) = 0;
  virtual void SetSkipPercent(int Percent) = 0;
  // The monitor shows the title as one text (its as-text display).
  virtual bool IsAsTextOn() const = 0;
  // The reading defaults: the player's (0 ふつう, 1 マイペース) and the open disc's (0 指定しない,
  // 1 ふつう, 2 マイペース).
  virtual int PlayerReadingDefault() const = 0;
  virtual int DiscReadingDefault() const = 0;
  // The open disc's caption and the open title's name (its VolFileTitle).
  virtual AnsiString CurrentDiscCaption() const = 0;
  virtual AnsiString CurrentTitleName() const = 0;
  // Stops playback; the phrase list's selection one down (up) and played.
  virtual void StopPlay() = 0;
  virtual void PlayNextItem() = 0;
  virtual void PlayPreviousItem() = 0;
  // The names a title file is written with: the user, the title's owner and its maker.
  virtual void TitleWriterNames(AnsiString& User, AnsiString& Owner, AnsiString& Maker) = 0;
  // ---- asked by the poster board
  // The material store's folders, kept by the main window's folder routines: the folder is Root
  // + the node's path. Results of creating and renaming: 0 done, 1 failed, 2 cancelled, 3 not
  // possible (a folder of that name exists, or no node).
  virtual int CreateStorageFolder(TTreeNode* Node, TTreeNode*& NewNode, const AnsiString& Root) = 0;
  virtual int RenameStorageFolder(TTreeNode* Node, const AnsiString& Root) = 0;
  virtual bool DeleteStorageFolder(TTreeNode* Node, const AnsiString& Root) = 0;
  virtual bool MoveStorageFolder(TTreeNode* Node, TTreeNode* Target, const AnsiString& Root) = 0;
  // A tree node's path: the root's text, then "\" and the text of each level below it.
  virtual AnsiString GetFullNodePath(TTreeNode* Node) = 0;
  // Value put at the top of a history section of an ini file, at most Maximum values kept.
  virtual void AddIniHistoryEntry(const AnsiString& IniFile, const AnsiString& Section,
                                  int Maximum, const AnsiString& Value) = 0;
  // The main player's media closed (before media files are attached to pictures or deleted).
  virtual void CloseMainPlayer() = 0;
};
