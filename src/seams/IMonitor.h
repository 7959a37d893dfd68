#pragma once
// What the main window asks of the monitor window. The monitor is its own window library; the
// main window holds this interface (set by the program's start), never the monitor's widgets.
// Where the main window brings a monitor control in line with its own state, the monitor offers
// one operation named for that effect and keeps its controls to itself.
#include "platform/text/AnsiString.h"

class TBitmap;
class TImageFieldEditable;
class TMessageReceiver;
struct TPoint;
class TStringList;
class TPlayCards;
class TCharSet;
class TFont;
class TWinControl;
class TNewULEdit;
#include <vector>
#include "platform/classes/Object.h"
#include "platform/ui/UiTypes.h"

class IMonitor {
public:
  virtual ~IMonitor() = default;

  // The monitor's window is the active one.
  virtual bool IsMonitorActive() const = 0;

  // Sound off or on for the monitor's playback, with its mute caption.
  virtual void SetMute(bool Value) = 0;
  // The title's text masks and the trapping of the main text.
  virtual void SetMaskOn(bool Value) = 0;
  virtual void SetTrappingOn(bool Value) = 0;
  // Play mode 0 to 10.
  virtual void SetPlayMode(int Mode) = 0;
  // The pop-up track buttons open or closed.
  virtual void ShowTrackButtons(bool Value) = 0;
  // The virtual-track controls as the main window's play source allows them: the "play this
  // track" label, the three track actions, the track-list button.
  virtual void SetTrackLabelVisible(bool Value) = 0;
  virtual void SetTrackActionsEnabled(bool Value) = 0;
  virtual void SetTrackListEnabled(bool Value) = 0;
  // The transport's state bits of the main window, shown by the monitor's own transport.
  virtual void SetPlayControlState(unsigned Bits) = 0;
  // The dictionary sub-text box takes the font size of the sub-text box.
  virtual void MatchDictionarySubTextFont() = 0;
  // Composes the monitor's guidance line; 0 resets it.
  virtual void ShowGuide(unsigned Time) = 0;
  // The face and character set of the main text, stored in the settings.
  // The panel pictures the main window's look was just set to: the title strip, and the gold and
  // flame strips of the tool bars (nullptr: none).
  virtual void SetPanelPictures(const TBitmap* Title, const TBitmap* Gold,
                                const TBitmap* Flame) = 0;
  // The picture pane shown or hidden.
  virtual void SetImagePane(bool Value) = 0;
  // The caret button: down, red and "キャレットを解除する" when on; grey and "キャレットをつける" when off.
  virtual void SetCaretButton(bool Value) = 0;
  virtual AnsiString MainTextFontName() const = 0;
  virtual int MainTextFontCharset() const = 0;
  // ---- the title's share
  // The monitor's window is shown (its display state is then the one to store with a title).
  virtual bool IsMonitorShown() const = 0;
  // The display keys whose current values differ from their defaults, one "Name=Value" a line.
  virtual void CollectState(TStringList& Keys) = 0;
  // The monitor's play mode number, stored with a title.
  virtual int PlayModeNumber() const = 0;
  // The monitor opens the title file (full path) as its current title and plays it; false when
  // the switch did not happen.
  virtual bool SwitchTitle(const AnsiString& FileName) = 0;
  // The monitor's picture is emptied.
  virtual void ClearPicture() = 0;
  // The related-page button, with its hint, and the title-memo button.
  virtual void ShowJumpToLinkPage(bool Visible, const AnsiString& Hint) = 0;
  virtual void ShowTitleMemoOpen(bool Visible) = 0;

  // ---- What the play list hands over for the entry about to play, in this order: its tags,
  // picture, main text, sub text. An empty picture reference is the title's master picture,
  // "nil" none.
  // True when the tags name where the practice range starts (SST).
  virtual bool SetItemData(const AnsiString& Tags) = 0;
  virtual void ShowPicture(const AnsiString& Reference) = 0;
  virtual void ShowMainText(const AnsiString& Text) = 0;
  // The main text shown again as it is, after its colours, cover-up or pull-up changed.
  virtual void RefreshMainText() = 0;
  virtual void ShowSubText(const AnsiString& Text) = 0;
  // The transport state bits (1 edit play, 2 pause shown, 4 playing); the monitor follows the
  // player while the playing bit is set.
  virtual void SetPlayState(unsigned Bits) = 0;
  virtual void SetMonitorMode(int Mode) = 0;
  // The monitor shown in place of the main window.
  virtual void ShowMonitor() = 0;
  // The learning record of one answered question, written into the learning-result file.
  virtual void WriteDictationRecord(TPlayCards* List, int Index, int ShownScore,
                                    int RecordScore, int BlankCount) = 0;

  // asked by playback
  // The play mode last set (0 plOnce ... 10 pl3BeatsReading).
  virtual int PlayMode() const = 0;
  // The window is shown; it is being hidden; show it; its close action.
  virtual bool IsMonitorVisible() const = 0;
  virtual bool IsHiding() const = 0;
  virtual void CloseMonitor() = 0;
  virtual void RepaintMonitor() = 0;
  // The texts and picture the monitor shows now, and the tags last handed over (SST and SLG give
  // the practice range).
  virtual AnsiString ShownMainText() const = 0;
  virtual AnsiString ShownSubText() const = 0;
  virtual AnsiString ShownPicture() const = 0;
  virtual AnsiString ItemData() const = 0;
  // The picture field's slide-in for the next picture; clearing the picture field.
  virtual void SetPictureSlider(bool Value) = 0;
  virtual void ResetPictureField() = 0;
  // The picture field shown in front (false: the video panel in its place).
  virtual void ShowPictureField(bool Value) = 0;
  // Shows or hides a pane: 2 the main text, 4 the sub text.
  virtual void TogglePane(int Pane) = 0;
  // Whether its sub-text and picture panes show.
  virtual bool SubPaneShown() const = 0;
  virtual bool PicturePaneShown() const = 0;
  // The main-text editor's caret: scrolled into view, put at a byte offset.
  virtual void ScrollMainTextToCaret() = 0;
  virtual void SetMainTextCaret(int Pos) = 0;
  virtual void ScrollAnswerToCaret() = 0;
  // Silences the main player for the plays before the last one.
  virtual void SetVolumeOff(bool Value) = 0;
  // The segment about to play; the follow timer run once or switched on or off.
  virtual void UpdatePhraseLength() = 0;
  virtual void SyncOnce() = 0;
  virtual void SetSyncTimer(bool On) = 0;
  virtual void StopTelopTimer() = 0;
  // The guidance line.
  virtual void SetTelopText(const AnsiString& Text) = 0;
  // Exercises: the step taken last (-1 none yet), a step; the karuta game's time limit.
  virtual int ExerciseStepTaken() const = 0;
  virtual void ExerciseStep(int Step) = 0;
  // On to the next question, as the learner's "次にすすむ" asks.
  virtual void AdvanceExercise() = 0;
  virtual void SetKarutaTimeLimit(int Ms) = 0;
  // The karuta game: shows the exercise progress, deals its cards and returns the play order of
  // the dealt cards in a random order (item indexes).
  virtual std::vector<int> DealKaruta() = 0;
  // The operation bar's mode 0 to 2 (bars shown, button bar hidden, all hidden).
  virtual void SetOperationBar(int Mode) = 0;
  // Its play-from-the-top action and the title switch.
  virtual void PlayTop() = 0;
  virtual bool SwitchTitle(int Index) = 0;
  // The tempo button and label, the counter panel, the auto-pause button and the options label.
  virtual void SetTempo(int Tempo) = 0;
  virtual void SetRepeatCounterText(const AnsiString& Text) = 0;
  virtual void SetAutoPause(bool Value) = 0;
  virtual void SetOptionsLabel(const AnsiString& Text) = 0;
  virtual bool ShowsPlayOptions() const = 0;
  // Its sound controls follow the current media number (enabled above 0).
  virtual void SetSoundControlsEnabled(bool Value) = 0;
  // Widening marks its auto-pause button.
  virtual void SetWideningMark(bool Value) = 0;

  // asked by link commands
  // The typing exercise's head-letter and hint counts (1 to 3).
  virtual void SetTypingHeadCount(int Count) = 0;
  virtual void SetTypingHintCount(int Count) = 0;
  // Plays the page shown; plays the virtual tracks one after another.
  virtual void PlayThisPage() = 0;
  virtual void PlayVirtualTracks() = 0;
  // asked by the message hook
  // The one-shot mouse modes: the buttons exchanged; a single press taken as a double click.
  virtual bool ButtonExchangeMode() const = 0;
  virtual void SetButtonExchangeMode(bool Value) = 0;
  virtual bool DoubleClickMode() const = 0;
  virtual void SetDoubleClickMode(bool Value) = 0;
  // Which of its controls a window is, for the mouse modes: 1 the main or the sub-text box, 2 the
  // drawing board or the picture field, 0 neither.
  virtual int MouseModeTarget(const TMessageReceiver* Window) const = 0;
  // The mouse moved to another point over it: the cursor it hid shows again.
  virtual void ShowHiddenCursor() = 0;
  // Its pop-up panels follow the mouse (a screen point): the telop panel comes up at the edge
  // the mouse nears, panels the mouse left by 20 pixels close (the interval panel not while
  // IntervalDropped, the main window's repeat or interval combo being dropped down), and the
  // guide line resets over its monitor page.
  virtual void FollowMouse(const TPoint& Screen, bool IntervalDropped) = 0;
  // Its title bar as the program becomes the active one (navy) or not (grey).
  virtual void SetTitleBarActive(bool Value) = 0;
  // The store demonstration: no minimise or maximise buttons, no size grip.
  virtual void SetStoreDemoLook() = 0;
  // Plays the selected item again (its replay action).
  virtual void Replay() = 0;
  // The characters its typing control accepts (nullptr while it has none): the worm-eaten
  // dictation takes the items whose range text holds one of them.
  virtual const TCharSet* TypedChars() const = 0;
  // ---- asked by the usage modes and the display keys
  // The view state kept before an exercise changes it, and put back.
  virtual void SaveViewState() = 0;
  virtual void RestoreViewState() = 0;
  // Ends the editing of its texts by hand before an exercise takes the monitor: an edit is first
  // applied or let go as the user answers; false when the user keeps editing (Cancel).
  virtual bool EndHandEditing() = 0;
  // Whether the play-list entry at Position may be asked now in the exercise of the current
  // usage mode (its last score, the border line and the replay interval decide).
  virtual bool CheckDictateCondition(int Position) = 0;
  // An exercise started with nothing left to ask: the learner gets its summary, as at its end.
  virtual void ReportAllAnswered() = 0;
  // The typing control: the characters the learner types (the others are filled in), the letters
  // given at each word's head and as a hint, an underline per character still to type, the rest
  // of the target shown as placeholders.
  virtual void SetTypedChars(const AnsiString& Chars) = 0;
  virtual int HeadLetters() const = 0;
  virtual void SetHeadLetters(int Count) = 0;
  virtual int HintLetters() const = 0;
  virtual void SetHintLetters(int Count) = 0;
  virtual void SetShowUnderbars(bool Value) = 0;
  virtual void SetWormEaten(bool Value) = 0;
  // The check box that asks for one underline per character to type.
  virtual bool UnderbarsChecked() const = 0;
  // The balloon game's extra letters (0 exact .. 3 free).
  virtual void SetDecoyCount(int Count) = 0;
  // The timed exercises' base time limit in milliseconds.
  virtual void SetBaseTimeLimit(int Ms) = 0;
  // The on-screen keyboard: children's typeface, lower-case letters; both read back.
  virtual void SetKeyboardStyle(bool Children, bool LowerCase) = 0;
  virtual bool KeyboardChildren() const = 0;
  virtual bool KeyboardLowerCase() const = 0;
  virtual void ShowExerciseProgress() = 0;
  // The visible head letters of trapped words (0: all hidden).
  virtual void SetTrapLetters(int Count) = 0;
  // The karuta game forgets its cards.
  virtual void ClearKarutaCards() = 0;
  // The answer editor and the typing control take the focus when they can.
  virtual void FocusAnswerEdit() = 0;
  virtual void FocusTypingControl() = 0;
  // The main-text editors (main, answer, typing), the sub-text editor and the grid list.
  virtual void SetMainFontName(const AnsiString& Name, int Charset) = 0;
  virtual void SetMainFontSize(int Size) = 0;
  virtual void SetSubFontName(const AnsiString& Name) = 0;
  virtual void SetSubFontSize(int Size) = 0;
  virtual void SetGridFont(const AnsiString& Name, int Size) = 0;
  // Alignments 0 alNone .. 5 alClient, ratios in percent, placement 0 wsTop .. 3 wsBounds.
  virtual void SetSubTextAlign(int Align) = 0;
  virtual void SetImageAlign(int Align) = 0;
  virtual void SetTextImageRatio(int Percent) = 0;
  virtual void SetMainSubRatio(int Percent) = 0;
  virtual void SetWindowPlacement(int Placement) = 0;
  virtual void SetWindowBounds(int Left, int Top, int Width, int Height) = 0;
  // Where the monitor's window stands now, and its size.
  virtual void WindowBoundsValue(int& Left, int& Top, int& Width, int& Height) const = 0;
  virtual void SetListLanguage(int Mode) = 0;
  virtual void SetShowMemo(bool Value) = 0;
  virtual void SetGridPictureWidth(int Width) = 0;
  virtual void SetGridMemoHeight(int Height) = 0;
  // The main text's width changed: its base panel is laid out again.
  virtual void LayoutMainText() = 0;
  // Colours of a display type: splitters, editors, text, window; the editors' border and 3-D
  // look; the background picture (off for the cinema type); Exercise keeps the window's colour.
  virtual void SetDisplayColours(unsigned Splitter, unsigned Editor, unsigned Text,
                                 unsigned Window, bool Border, bool BackPicture,
                                 bool Exercise) = 0;
  // Paragraph alignment 0 left, 1 right, 2 centre of every text editor.
  virtual void SetMainTextAlign(int Alignment) = 0;
  virtual void SetTextIndent(int Type) = 0;
  // The cover-up and pull-up tool buttons and actions.
  virtual void SetCoverUp(bool Value) = 0;
  virtual void SetPullUp(bool Value) = 0;
  virtual void SetUnderlineButton(bool Value) = 0;
  // The video panel's crop: sides (bits 1 left, 2 top, 4 right, 8 bottom), percentages, fixed
  // sides and the stored hide-in flag.
  virtual void SetCropSides(int Sides) = 0;
  virtual void SetCropRect(int Left, int Top, int Right, int Bottom) = 0;
  virtual void SetFixedCropSides(int Sides) = 0;
  virtual void SetHideInFlag(int Sides) = 0;
  // Pinpoint mute (a comma text of tag names) and colours (names with colours as objects).
  virtual void SetPinpointMute(const AnsiString& Names) = 0;
  virtual bool PinpointMuteOn() const = 0;
  virtual void SetPinpointColors(const TStringList& Colors) = 0;
  // The picture control's slide-in: type 2-7, direction 2-5, tempo 0-4.
  virtual void SetSliderSettings(int Type, int Dir, int Tempo) = 0;
  // The current value, as the display-state dialog writes it, of a display key the monitor keeps
  // (by its index); empty when it has none.
  virtual AnsiString DisplayValue(int Key) const = 0;
  // Its trapping state.
  virtual bool IsTrappingOn() const = 0;
  // ---- asked by the item editor
  // The editable picture field, lent to the item editor (which parents it on its own page and
  // keeps the field's click event, OnFieldClick, aside while it has it); none without one.
  virtual TImageFieldEditable* EditablePictureField() = 0;
  // The lent field goes back onto the picture panel.
  virtual void ReturnPictureField() = 0;
  // The button panel shows on the monitor page; the item counter shows the selected item anew.
  virtual bool ButtonPanelShown() const = 0;
  virtual void RefreshItemCounter() = 0;
  // With the speaker mute on, the sound follows the speaker of the item of this row.
  virtual void MuteBySpeaker(int Row) = 0;
  // ---- asked by the volume commands
  // Its volume bar moved to the volume (0..65535), its own volume-down and volume-up commands
  // enabled as given; its wave volume bar moved to the wave line's volume.
  virtual void SetVolumeBar(int Volume, bool CanDown, bool CanUp) = 0;
  virtual void SetWaveVolumeBar(int Volume) = 0;

  // ---- asked by the title plays
  // The pointer rests on its picture panel.
  virtual bool PointerOverPicture() const = 0;
  // Its picture field moves onto Host (another window's panel) with its fixed-selection lock off;
  // nullptr brings it back to its own picture panel with the lock as it was.
  virtual void LendPictureField(TWinControl* Host) = 0;
  // A font for one of its text boxes: "Form" the window, "MainEdit", "AnswerEdit",
  // "LightDictate", "SubEdit"; the box's font read back.
  virtual void SetBoxFont(const AnsiString& Box, const TFont& Font) = 0;
  virtual void GetBoxFont(const AnsiString& Box, TFont& Font) const = 0;
  // Its main-text box has the focus; its own larger- and smaller-text actions.
  virtual bool MainEditFocused() const = 0;
  virtual void MainFontBigger() = 0;
  virtual void MainFontSmaller() = 0;
  // The serial-play button "▼" shown; the repeat-this-title button down.
  virtual void ShowAutoPlayTitleButton(bool Visible) = 0;
  virtual void SetRepeatTitleButton(bool Down) = 0;
  // ---- asked by the usage modes' learner choice
  // The learner shown on the dictation page (">" and the name).
  virtual void SetLearner(const AnsiString& Name) = 0;
  // The score border in percent; the minutes before an item is asked again and before its
  // record is updated again.
  virtual void SetBorderLine(int Percent) = 0;
  virtual void SetReplayInterval(int Minutes) = 0;
  virtual void SetUpdateInterval(int Minutes) = 0;

  // ---- asked by the item-filter dialog
  // The karuta game: how many cards it can lay out, its card count and orientation (0 upright),
  // and a new layout applied (its cards made again).
  virtual int KarutaCardLimit() const = 0;
  virtual int KarutaCardCount() const = 0;
  virtual int KarutaAlign() const = 0;
  virtual void ApplyKarutaLayout(int Align, int Count) = 0;
  // Minutes within which a second result of the same item is not recorded.
  virtual int RecordUpdateInterval() const = 0;
  // ---- asked by the dialogue window
  // The writing board is lent to another window for as long as that window lives: it lies on
  // Host over MainSheet (pen cursors, white, behind the sheet); the board's toggle bar goes hidden
  // onto BarHost at (BarLeft, BarTop) with the band caption "描", its board button running
  // BoardAction. Taking them back puts both home as they were (the band caption "文", the button
  // running the monitor's own board switch) with the drawing erased.
  virtual void LendWritingBoard(TWinControl* Host, TWinControl* MainSheet, TWinControl* BarHost,
                                int BarLeft, int BarTop, TNotifyEvent BoardAction) = 0;
  virtual void TakeBackWritingBoard() = 0;
  // ---- asked by the dialogue window's text pages
  // The colour of its main-text editor (what the mask page's "背景色" takes).
  virtual unsigned MainTextColor() const = 0;
  // ---- asked by the selection-play page, while the writing board is lent
  // The lent board shown over its host (a snapshot of what lies under it), hidden, and asked;
  // the image index of its board switch (acExtraBoard); the lent toggle bar shown or hidden.
  virtual bool LentBoardShown() const = 0;
  virtual void ShowLentBoard() = 0;
  virtual void HideLentBoard() = 0;
  virtual void SetExtraBoardImageIndex(int Index) = 0;
  virtual void ShowBoardBar(bool Visible) = 0;
  // ---- asked by the reading page
  // Its main-text editor moves onto Host (client-aligned, underline reset) and hands its
  // right-button release to RightUp; the editor is returned (nullptr: none). Host nullptr brings
  // it home onto its text panel, enabled, with its own mouse-up handling again.
  virtual TNewULEdit* LendMainTextEditor(TWinControl* Host, TMouseEvent RightUp) = 0;
  // The main-text editor's pop-up menu, selection-change and mouse-up handlers put aside (and
  // cleared) or back, around a reading.
  virtual void SetMainTextHandlersAside(bool Aside) = 0;
  // Its actions "もどる" and "順に再生"; "連続演奏" run with its play mode set to Mode for that one
  // call and restored afterwards.
  virtual void PlayBackward() = 0;
  virtual void PlayAuto() = 0;
  virtual void PlayContinuousInMode(int Mode) = 0;
};
