#pragma once
// The wave panel: one WAV file as a waveform, with its spectrum below when asked, around a
// selection the user moves with two markers or by double clicks, and a thin bar for the play
// position. TWavePanelPlayer adds playing the selection (through the title's player when one is
// attached, else through a hidden player of its own) and recording the learner's voice.
#include "platform/media/MediaTypes.h"
#include "platform/ui/ExtCtrls.h"

#include <memory>

class TDispWave;
class TWaveImage;
class TImage;
class TShape;
class TSpeedButton;
class TTimer;
class TMediaPlayer;
class TOrvaMediaPlayer;

// The largest font size, Largest at most and 6 at least, at which Caption in Font's face takes
// no more than Room pixels: a mark drawn whole on a small control.
int FittingCaptionSize(const TFont& Font, const AnsiString& Caption, int Room, int Largest);

class TWavePanel : public TPanel {
public:
  explicit TWavePanel(TComponent* AOwner);
  ~TWavePanel() override;

  TDispWave* DispWave() const { return dispWave_.get(); }
  AnsiString TargetFile() const;
  void SetTargetFile(const AnsiString& fileName);
  int Indent() const;
  void SetIndent(int ms);
  void SetBarPosition(int ms);
  bool ShowCenterLine() const;
  void SetShowCenterLine(bool v);
  bool ShowFreqImage() const;
  void SetShowFreqImage(bool v);
  bool ShowBar() const { return showBar_; }
  void SetShowBar(bool v);

  // The selection in ms: X the start, Y the end.
  TPoint GetSelection() const;
  void SetSelection(int start, int end);
  void SetSelection(const TPoint& selection) { SetSelection(selection.x, selection.y); }
  // Lays everything out again for the current selection; only while the panel can be focused.
  void ReDraw();

  // The panel keeps a least size, so that the pictures always have room.
  void SetBounds(int left, int top, int width, int height) override;

  // The parts, for the owner's layout and for tests.
  TImage* WaveImage() const { return waveImage_; }
  TImage* FreqImage() const { return freqImage_; }
  TShape* Bar() const { return bar_; }
  TPanel* StartMarker() const { return startMarker_; }
  TPanel* EndMarker() const { return endMarker_; }

protected:
  // The space a bevel takes on each side (none when the panel draws no bevel).
  int BevelSpace() const;
  // The leftmost place of a marker on the waveform: its left edge, or right of what stands on
  // its top left corner.
  virtual int MarkersLeftmost() const;

private:
  // Each marker over its time on the waveform, wholly on it and the end marker right of the
  // start marker, as a drag keeps them.
  void PlaceMarkers();
  void MarkerMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void MarkerMouseMove(TObject* sender, TShiftState shift, int x, int y);
  void MarkerMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ShowPicture(TImage* control, TWaveImage* picture);
  void ShowPictures();

  TImage* waveImage_ = nullptr;
  TImage* freqImage_ = nullptr;
  TShape* bar_ = nullptr;
  std::unique_ptr<TDispWave> dispWave_;
  TPanel* startMarker_ = nullptr;
  TPanel* endMarker_ = nullptr;
  bool showBar_ = false;
  int pressX_ = 0;
  int pressLeft_ = 0;
  bool dragging_ = false;
  // What the display draws on; the two image controls show these pictures.
  std::unique_ptr<TWaveImage> wavePicture_;
  std::unique_ptr<TWaveImage> freqPicture_;
};

class TWavePanelPlayer : public TWavePanel {
public:
  explicit TWavePanelPlayer(TComponent* AOwner);
  ~TWavePanelPlayer() override;

  void PlaySelection();
  void PauseOrResume();
  void StopPlaying();
  void StartRecording();
  void StopRecording();
  void SetTracking(bool v);
  void SetLowQuality(bool v) { lowQuality_ = v; }
  bool LowQuality() const { return lowQuality_; }
  // How long a recording goes on after the stop request, so that the last syllable is kept.
  int TailDelay() const { return tailDelay_; }
  void SetTailDelay(int ms) { tailDelay_ = ms; }
  void SetReferenceWave(TDispWave* wave);
  void SetMatchReferenceScale(bool v);
  int SelectionHistoryCount() const;
  TPoint GetHistorySelection(int index) const;
  TMediaPlayer* GetMediaPlayer() const { return mediaPlayer_.get(); }
  // The title's player the selection plays through instead of the own one; not owned.
  TOrvaMediaPlayer* AttachedPlayer() const { return attachedPlayer_; }
  void SetAttachedPlayer(TOrvaMediaPlayer* player) { attachedPlayer_ = player; }
  TMPModes Mode() const;
  const AnsiString& RecordingFile() const { return recordingFile_; }
  TSpeedButton* PlayButton() const { return playButton_; }
  TTimer* BarTimer() const { return barTimer_.get(); }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  LRESULT WindowProc(UINT Msg, WPARAM wParam, LPARAM lParam) override;

protected:
  int MarkersLeftmost() const override;

private:
  void BarTimerTimer(TObject* sender);
  void MediaPlayerNotify(TObject* sender);
  void DoubleClickAt(TMouseButton button, int x);

  std::unique_ptr<TMediaPlayer> mediaPlayer_;
  std::unique_ptr<TTimer> barTimer_;
  AnsiString recordingFile_;
  TSpeedButton* playButton_ = nullptr;
  bool lowQuality_ = false;
  int tailDelay_ = 0;
  TOrvaMediaPlayer* attachedPlayer_ = nullptr;
};
