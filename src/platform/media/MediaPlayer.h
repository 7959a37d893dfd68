#pragma once
// TMediaPlayer: the class library's media-player component over our media control interface.
// One instance drives one device at a time: a media file (automatic device choice), an audio CD
// ("D:" with the CD-audio device) or the wave-audio device, which also records. StartPos and
// EndPos apply to the next play command only; Notify applies to the next command only, and the
// outcome of a command with notification arrives later as OnNotify with NotifyValue. Commands on
// a device that is not open, and failing opens, raise EMCIDeviceError; Error then holds the
// failure's number (0 after a command that succeeded).
#include "platform/classes/Object.h"
#include "platform/gfx/Types.h"
#include "platform/media/MediaTypes.h"
#include "platform/text/AnsiString.h"

#include <memory>

class QImage;
class TPlaybackChannel;
class TRecorder;
struct TCdDisc;

// Error numbers of the media control interface that the player reports through Error(); each
// keeps the meaning it has there.
enum : int {
  MCIERR_INVALID_DEVICE_ID = 257,     // no device is open
  MCIERR_HARDWARE = 262,              // the engine cannot start the device (no capture device)
  MCIERR_INVALID_DEVICE_NAME = 263,   // no such CD drive
  MCIERR_UNSUPPORTED_FUNCTION = 274,  // the device cannot do that (record a file, save a CD)
  MCIERR_FILE_NOT_FOUND = 275,
  MCIERR_DEVICE_NOT_READY = 276,      // no disc, or a disc without audio tracks
  MCIERR_OUTOFRANGE = 282,
  MCIERR_FILE_NOT_SAVED = 286,
  MCIERR_MUST_USE_SHAREABLE = 291,    // another program holds the device
  MCIERR_BAD_TIME_FORMAT = 293,
  MCIERR_INVALID_FILE = 296,          // the file is there but cannot be played
};

// The window a video shows in. Controls that can show video implement it.
class TMediaDisplay {
public:
  virtual ~TMediaDisplay() = default;
  virtual int DisplayWidth() const = 0;
  virtual int DisplayHeight() const = 0;
  // A new picture at left, top of the window (nullptr: no picture any more).
  virtual void PresentVideoFrame(const QImage* frame, int left, int top) = 0;
};

class TMediaPlayer : public TObject {
public:
  explicit TMediaPlayer(TObject* Owner = nullptr);
  ~TMediaPlayer() override;
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  TMPDeviceTypes DeviceType() const { return deviceType_; }
  void SetDeviceType(TMPDeviceTypes value) { deviceType_ = value; }
  const AnsiString& FileName() const { return fileName_; }
  void SetFileName(const AnsiString& value) { fileName_ = value; }
  // Whether the next open shares the device with other programs; a CD drive that another program
  // holds opens only shared.
  bool Shareable() const { return shareable_; }
  void SetShareable(bool value) { shareable_ = value; }
  // A silent player plays at no volume whatever the line volumes say (a play that only measures).
  bool Silent() const { return silent_; }
  void SetSilent(bool value);
  // The number of the last command's failure (MCIERR_...), 0 when it succeeded.
  int Error() const { return error_; }

  void Open();
  void Close();
  void Play();
  // The play command for a caller that retries a start: a start that fails sends no failure
  // notification (the end notification is kept for an attempt that plays). True when the device
  // plays.
  bool TryPlay();
  void Stop();
  void Pause();       // pauses a play, or resumes a paused one
  void PauseOnly();
  void Resume();
  void Step();        // Frames units on
  void Back();        // Frames units back
  void Rewind();      // to the start
  void StartRecording();
  void Save(const AnsiString& fileName);
  // The wave format of the next recording (one set command of the wave-audio device).
  void SetWaveFormat(const TWaveFormat& format);

  // Non-zero while a device is open.
  unsigned DeviceID() const { return deviceId_; }
  TMPModes Mode();
  int Position();
  void SetPosition(int value);  // seeks; playing stops
  int StartPos() const { return startPos_; }
  void SetStartPos(int value);
  int EndPos() const { return endPos_; }
  void SetEndPos(int value);
  int Length();
  int Tracks();
  int TrackLength(int track);    // MSF for a CD: minutes in the low byte, then seconds, frames
  int TrackPosition(int track);
  TMPTimeFormats TimeFormat() const { return timeFormat_; }
  void SetTimeFormat(TMPTimeFormats value);
  int Frames() const { return frames_; }
  void SetFrames(int value) { frames_ = value; }

  bool Notify() const { return notify_; }
  void SetNotify(bool value) { notify_ = value; }
  TMPNotifyValues NotifyValue() const { return notifyValue_; }
  TNotifyEvent OnNotify;
  // Runs as a command changes whether or where it plays (a play, stop, pause, resume or seek, a
  // new start or end), before it has taken effect: for one who follows the play and would
  // otherwise have to ask again and again. It must not give the player commands.
  TNotifyEvent OnCommand;

  TMediaDisplay* Display() const { return display_; }
  void SetDisplay(TMediaDisplay* value);
  // Left, top, width and height of the picture in the display (Right and Bottom hold the size);
  // setting an empty rectangle returns to the natural size.
  TRect DisplayRect();
  void SetDisplayRect(const TRect& value);

  // Whether the open medium carries a picture.
  bool HasVideo();
  // The host file or disc the open device plays (for tests and diagnostics).
  const std::string& OpenSource() const { return source_; }

private:
  enum class Kind { None, File, CD, Wave };

  void CheckOpen();
  [[noreturn]] void Fail(int error, const char* what);
  bool TakeNotify();
  bool PlayCommand(bool reportStartFailure);
  void StartCommand(bool notify);   // ends a pending play notification
  void Commanded();
  void Post(TMPNotifyValues value);
  double UnitsToMs(int units);
  int MsToUnits(double ms);
  double DevicePositionMs();
  bool StartChannel(double fromMs, double toMs);
  void ChannelEnded();
  void ChannelFailed();
  void ApplyGain();
  void ConnectVideo();
  bool LoadSource(const std::string& source);
  int CdTrackAt(double ms) const;

  TMPDeviceTypes deviceType_ = dtAutoSelect;
  AnsiString fileName_;
  bool shareable_ = false;
  bool silent_ = false;
  int error_ = 0;
  Kind kind_ = Kind::None;
  unsigned deviceId_ = 0;
  std::string source_;
  std::unique_ptr<TPlaybackChannel> channel_;
  std::unique_ptr<TRecorder> recorder_;
  std::unique_ptr<TCdDisc> disc_;
  int cdTrack_ = 0;          // the track the channel is on; 0 while the position is held
  std::string loadedSource_;
  double playToMs_ = -1;     // end of the running play on the device's time line
  double heldMs_ = 0;        // position while nothing is loaded (wave device, CD before play)
  TWaveFormat waveFormat_;
  std::string recorded_;
  bool recordedDirty_ = false;
  std::string tempWave_;

  int startPos_ = 0;
  int endPos_ = 0;
  bool startSet_ = false;
  bool endSet_ = false;
  TMPTimeFormats timeFormat_ = tfMilliseconds;
  int frames_ = 1;
  bool notify_ = false;
  TMPNotifyValues notifyValue_ = nvSuccessful;
  bool pending_ = false;     // a play with notification has not ended yet
  bool paused_ = false;
  std::uint64_t gainGeneration_ = 0;
  int volumeWatch_ = 0;

  TMediaDisplay* display_ = nullptr;
  TRect displayRect_;
  std::shared_ptr<bool> alive_;
};
