#pragma once
// What the main window asks of the monitor window. The monitor is its own window library; the
// main window holds this interface (set by the program's start), never the monitor's widgets.
// Where the main window brings a monitor control in line with its own state, the monitor offers
// one operation named for that effect and keeps its controls to itself.
#include "platform/text/AnsiString.h"

class TBitmap;
class TStringList;
class TPlayCards;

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
  virtual void SetPanelPictures(const TBitmap* /*Title*/, const TBitmap* /*Gold*/,
                                const TBitmap* /*Flame*/)
  {
  }
  // The caret button: down, red and "キャレットを解除する" when on; grey and "キャレットをつける" when off.
  virtual void SetCaretButton(bool /*Value*/) {}
  virtual AnsiString MainTextFontName() const = 0;
  virtual int MainTextFontCharset() const = 0;
  // ---- the title's share (empty by default until the monitor offers it)
  // The monitor's window is shown (its display state is then the one to store with a title).
  virtual bool IsMonitorShown() const { return false; }
  // The display keys whose current values differ from their defaults, one "Name=Value" a line.
  virtual void CollectState(TStringList& /*Keys*/) {}
  // The monitor's play mode number, stored with a title.
  virtual int PlayModeNumber() const { return 0; }
  // The monitor opens the title file (full path) as its current title.
  virtual void SwitchTitle(const AnsiString& /*FileName*/) {}
  // The monitor's picture is emptied.
  virtual void ClearPicture() {}
  // The related-page button, with its hint, and the title-memo button.
  virtual void ShowJumpToLinkPage(bool /*Visible*/, const AnsiString& /*Hint*/) {}
  virtual void ShowTitleMemoOpen(bool /*Visible*/) {}

  // ---- What the play list hands over for the entry about to play, in this order: its tags,
  // picture, main text, sub text. An empty picture reference is the title's master picture,
  // "nil" none.
  virtual void SetItemData(const AnsiString& /*Tags*/) {}
  virtual void ShowPicture(const AnsiString& /*Reference*/) {}
  virtual void ShowMainText(const AnsiString& /*Text*/) {}
  virtual void ShowSubText(const AnsiString& /*Text*/) {}
  // The transport state bits (1 edit play, 2 pause shown, 4 playing); the monitor follows the
  // player while the playing bit is set.
  virtual void SetPlayState(unsigned /*Bits*/) {}
  virtual void SetMonitorMode(int /*Mode*/) {}
  // The monitor shown in place of the main window.
  virtual void ShowMonitor() {}
  // The learning record of one answered question, written into the learning-result file.
  virtual void WriteDictationRecord(TPlayCards* /*List*/, int /*Index*/, int /*ShownScore*/,
                                    int /*RecordScore*/, int /*BlankCount*/)
  {}
};
