#pragma once
// What the monitor asks of the main window: its transport, its state and the open title. The
// main window implements it; the monitor holds it, set by the program's start.
#include "platform/text/AnsiString.h"

class TBitmap;

class TPlayCards;
class TPlayPackage;
class TOrvaMediaPlayer;
class TMaskStringList;
class TStringList;
class TWinControl;
class TBitmap;
class TImageList;
struct TPlayCardItem;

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
  virtual bool InterruptibleWait(int Milliseconds) = 0;
  virtual void EndCapture() = 0;
  // What a monitor play mode sets in the main window: tempo, repeat count, auto-pause.
  virtual void SetTempo(int /*Tempo*/) {}
  virtual void SetRepeatCount(int /*Count*/) {}
  virtual void SetAutoPause(bool /*Value*/) {}

  // ---- What the monitor's display and synchronisation read. Each has a neutral answer until
  // the main window gives its own.
  virtual int CurrentTempo() const { return 1; }
  virtual int CurrentSkipPercent() const { return 75; }
  virtual int CurrentExtendSeconds() const { return 0; }
  virtual bool IsCaretOn() const { return false; }
  virtual bool IsSliderOn() const { return false; }
  virtual AnsiString CurrentEESOrder() const { return "J"; }
  // Sets the order of translation and comment and refreshes the monitor's sub text.
  virtual void SetEESOrder(const AnsiString& /*Order*/) {}
  // The phrase of the play order's selected row; -1 when none.
  virtual int SelectedPlayOrderItem() const { return -1; }
  // The end position of the time-edit panel and the player's time format.
  virtual int EditEndPos() { return 0; }
  virtual unsigned char PlayerTimeFormat() { return 0; }
  // The shown sub text of a phrase: its translation and comment in the given order.
  virtual AnsiString ComposeSubText(const TPlayCardItem& /*Item*/, const AnsiString& /*Order*/)
  {
    return AnsiString();
  }
  // While the play list plays an entry with its text kept, the monitor leaves its texts alone.
  virtual bool PlaysWithTextKept() const { return false; }
  // The phrase list view: its selected row, selecting a row (and the matching play-order row when
  // the phrase list has the attention), its tag.
  virtual int SelectedPhraseRow() const { return -1; }
  virtual void SelectPhraseRow(int /*Index*/, bool /*Focus*/) {}
  virtual void SetPhraseListTag(int /*Index*/) {}
  virtual TMainListView CurrentListView() const { return lvkOther; }

  // The open title's text masks; none without a title.
  virtual TMaskStringList* TitleMasks() { return nullptr; }

  // The open disc's code, and the disc whose phrases show their reading speed in words per
  // minute (the settings' "Orva" section of Play.ini; empty: none).
  virtual AnsiString CurrentDiscCode() const { return AnsiString(); }
  virtual AnsiString WordsPerMinuteDiscCode() const { return AnsiString(); }

  // ---- Pictures.
  virtual AnsiString MasterImage() const { return AnsiString(); }
  // The picture file a stored reference names; empty when no file is found.
  virtual AnsiString ExpandPicturePath(const AnsiString& /*Reference*/) { return AnsiString(); }
  virtual int CurrentImageZoom() const { return 1; }
  virtual bool IsImageShowOn() const { return false; }

  // ---- Exercises and their records.
  virtual bool IsWordInDictionary(const TPlayCardItem& /*Item*/) { return false; }
  virtual AnsiString LearningRecordFileName() const { return AnsiString(); }
  virtual bool WriteTitleFile(const AnsiString& /*FileName*/, TStringList* /*Header*/,
                              TPlayCards* /*KHGCards*/, TPlayCards* /*KHSCards*/,
                              TPlayCards* /*VirtualTracks*/, TPlayCards* /*Items*/)
  {
    return false;
  }

  // ---- The monitor taking the screen and giving it back.
  virtual void HideMainWindow() {}
  // Shown again, usage mode 0, the contents page.
  virtual void ReturnFromMonitor() {}
  // The time counter and the repeat-count and play-interval boxes live in the given monitor
  // panels while the monitor is active, and go home again.
  virtual void LendControls(TWinControl* /*TimeDoc*/, TWinControl* /*ContCnt*/,
                            TWinControl* /*PlayInterval*/)
  {}
  virtual void TakeBackControls() {}
  // Ends the running usage mode.
  virtual void EndUsingMode() {}
  virtual bool IsMuted() const { return false; }
  virtual bool IsInNotify() const { return false; }
  virtual bool IsMonitorGridMode() const { return false; }
  virtual bool IsSearchHitListActive() const { return false; }
  virtual bool SearchWindowExists() const { return false; }
  virtual int CurrentTextPanes() const { return 6; }
  virtual void SetTextPanes(int /*Panes*/) {}
  virtual int MonitorPlacementValue() const { return 0; }
  virtual void MonitorBoundsValue(int& /*Left*/, int& /*Top*/, int& /*Width*/,
                                  int& /*Height*/) const
  {}
  virtual void SetMonitorPlacement(int /*Value*/) {}
  virtual void SetMonitorBounds(int /*Left*/, int /*Top*/, int /*Width*/, int /*Height*/) {}
  virtual void CancelWait() {}

  // ---- The monitor's text and picture tools.
  // Steps the main-text (or sub-text) size choice one entry up (Step 1) or down (-1), not past
  // its ends, and applies the size.
  virtual void StepFontSizeChoice(bool /*SubText*/, int /*Step*/) {}
  // The monitor's colour scheme: 0 standard, 1 navy text, 2 cinema.
  virtual int MonitorStyleValue() const { return 0; }
  // The picture pane switch of the settings.
  virtual void SetImageShow(bool /*Value*/) {}
  // The dialog that stores the display state, shown modally.
  virtual void ShowDisplayStateDialog() {}
  // ---- asked by the poster board
  // The item editor's trimming page on the monitor's picture field: the user cuts a region out of
  // Picture; true, with the region in Result, when confirmed.
  virtual bool TrimPicture(const TBitmap& /*Picture*/, TBitmap& /*Result*/) { return false; }

  // ---- Help and the search window's hit list.
  // The help page of a usage mode.
  virtual void ShowUsingModeHelp(int /*Mode*/) {}
  // The search window's list of hits, which the main window may play (none: the window closed).
  virtual void SetSearchHitList(TPlayCards* /*List*/) {}
  // The trapping page's "clear all": the trapping tags leave every item of the package.
  virtual bool ClearTrapping(TPlayPackage* /*Pkg*/) { return false; }

  // ---- What the monitor borrows of the main window's looks and settings.
  // The title image list the buttons, tool bars and menus of both windows draw from.
  virtual TImageList* TitleImages() { return nullptr; }
  // The glyph of the main window's speed button of that name; nullptr when there is none.
  virtual const TBitmap* ButtonGlyph(const AnsiString& /*Name*/) { return nullptr; }
  // The volume of the line the open disc plays on, 0..65535.
  virtual int CurrentVolume() { return 0; }

  // ---- asked by the monitor's layout and window chrome
  // The option "再生窓の操作バーの位置" (上 / 下): true when 上 is chosen.
  virtual bool OperationBarAtTop() const { return true; }
  virtual void SetOperationBarAtTop(bool /*Top*/) {}
  // The operation-bar mode: 0 all bars shown, 1 the button bar hidden, 2 all hidden.
  virtual int OperationBarMode() const { return 0; }
  // The main text's width in pixels; 2147483647 is the full width.
  virtual int MainTextWidthValue() const { return 2147483647; }
  virtual void SetMainTextWidth(int /*Width*/) {}
  // The monitor's colour scheme 0..2, the main text's alignment 0..2 and its indent type.
  virtual void SetMonitorDisplayType(int /*Style*/) {}
  virtual void SetMainTextAlign(int /*Alignment*/) {}
  virtual void SetTextIndent(int /*Type*/) {}
  // The underline and caret switches.
  virtual bool IsUnderlineOn() const { return true; }
  virtual void SetUnderline(bool /*Value*/) {}
  virtual void SetCaret(bool /*Value*/) {}
  // The main text's size choice (its index in the size list) and the text-to-sound interval.
  virtual int MainFontSizeIndex() const { return 12; }
  virtual void SetMainFontSizeIndex(int /*Index*/) {}
  virtual int PlayIntervalValue() const { return 0; }
  virtual void SetPlayInterval(int /*Ms*/) {}
  // The monitor's options label follows its play-option group.
  virtual void UpdatePlayOptionsLabel() {}
  // The open title has virtual tracks; its audio is background music, not the texts' voice.
  virtual bool HasVirtualTracks() const { return false; }
  virtual bool IsBackMusicOn() const { return false; }
};
