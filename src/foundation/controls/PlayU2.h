#pragma once
// Small types the main window is built with: the pause timer that runs one handler once after a
// pause, and the classes of its position bar and of its two small combo boxes.
#include "platform/sys/Timer.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

class TPauseTimer : public TTimer {
public:
  explicit TPauseTimer(TObject* Owner = nullptr);
  // Runs Handler once, Interval ms from now; a new call before then replaces both and starts the
  // pause again. Without a handler nothing happens.
  void PauseAndDo(unsigned Interval, TNotifyEvent Handler);
  TNotifyEvent Handler;
};

class TOMTrackBar : public TTrackBar {
public:
  explicit TOMTrackBar(TComponent* AOwner) : TTrackBar(AOwner) {}
};

class TmyComboBox : public TComboBox {
public:
  explicit TmyComboBox(TComponent* AOwner) : TComboBox(AOwner) {}
};
