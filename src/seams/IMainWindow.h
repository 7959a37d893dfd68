#pragma once
// What the monitor asks of the main window: its transport, its state and the open title. The
// main window implements it; the monitor holds it, set by the program's start.
#include "platform/text/AnsiString.h"

class TPlayPackage;
class TOrvaMediaPlayer;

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
};
