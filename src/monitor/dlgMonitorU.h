#pragma once
// The monitor window: it follows playback and shows the current phrase. It lives for the whole
// run; the main window reaches it through IMonitor, and it reaches the main window through
// IMainWindow, both set by the program's start.
#include "platform/ui/Forms.h"
#include "seams/IMonitor.h"

class IMainWindow;
class TLabel;

class TdlgMonitor : public TForm, public IMonitor {
public:
  explicit TdlgMonitor(TComponent* AOwner);

  IMainWindow* MainWindow = nullptr;

  bool IsMonitorActive() const override { return Active(); }
  void SetMute(bool Value) override { Muted = Value; }
  void SetMaskOn(bool Value) override { MaskOn = Value; }
  void SetTrappingOn(bool Value) override { TrappingOn = Value; }
  void SetPlayMode(int Mode) override { PlayMode = Mode; }
  void ShowTrackButtons(bool Value) override { TrackButtonsOpen = Value; }
  void SetTrackLabelVisible(bool Value) override;
  void SetTrackActionsEnabled(bool Value) override { TrackActionsEnabled = Value; }
  void SetTrackListEnabled(bool Value) override { TrackListEnabled = Value; }
  void SetPlayControlState(unsigned Bits) override { PlayControlState = Bits; }
  void MatchDictionarySubTextFont() override {}
  void ShowGuide(unsigned) override {}
  AnsiString MainTextFontName() const override;
  int MainTextFontCharset() const override;

  bool Muted = false;
  bool MaskOn = false;
  bool TrappingOn = false;
  int PlayMode = 0;
  bool TrackButtonsOpen = false;
  bool TrackActionsEnabled = false;
  bool TrackListEnabled = false;
  unsigned PlayControlState = 0;

  TLabel* lbPlayThisTrack = nullptr;
};

extern TdlgMonitor* dlgMonitor;
