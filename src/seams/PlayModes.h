#pragma once
// The monitor's play modes as both windows name them (IMonitor::SetPlayMode and PlayMode): how
// the monitor follows the player and stages each phrase's text and sound.
enum TMonitorPlayMode : int {
  plOnce = 0,
  plAuto = 1,
  plRepeat = 2,
  plVCD = 3,
  plVCDPause = 4,
  plThisPage = 5,
  pl3Beats = 6,
  pl3BeatsCtrl = 7,
  plShadowingLight = 8,
  plTrans3Beats = 9,
  pl3BeatsReading = 10,
};
