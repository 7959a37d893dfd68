// The time unit of a media file, measured by playing it (declared in PlayFDiscData.h).
#include "foundation/data/DataFile.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/fs/FilePaths.h"
#include "platform/media/MediaPlayer.h"
#include "platform/sys/Clock.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Dialogs.h"
#include "titledata/program/PlayFDiscData.h"

#include <exception>

namespace {

const std::uint32_t kStartWaitMs = 3000;
const std::uint32_t kSettleMs = 300;
const std::uint32_t kSpanMs = 3000;

class TProgressScope {
public:
  TProgressScope() { ShowProgress(window_, "メディアファイルの処理中", 100, false, MainForm()); }
  ~TProgressScope() { CloseProgress(window_); }
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

private:
  TProgressForm* window_ = nullptr;
};

}  // namespace

bool MeasureMillPerFrame(TDataFile* DataFile, const AnsiString& MediaFile, int Number)
{
  try {
    // Nobody is to hear the measuring: the player plays at no volume.
    TMediaPlayer player;
    player.SetDeviceType(dtAutoSelect);
    player.SetSilent(true);
    player.SetFileName(MediaFile);
    player.Open();
    player.SetDisplay(nullptr);
    player.SetNotify(false);
    player.SetStartPos(0);
    player.SetEndPos(player.Length());
    player.Play();
    TProgressScope progress;

    // Only the player is asked here: no window message runs while it is measured.
    const std::uint32_t waitStart = GetTickCount();
    while (player.Mode() != mpPlaying) {
      if (GetTickCount() - waitStart >= kStartWaitMs)
        return false;
      Sleep(1);
    }
    Sleep(kSettleMs);
    const std::uint32_t t1 = GetTickCount();
    const int p1 = player.Position();
    const std::uint32_t t2 = GetTickCount();
    Sleep(kSpanMs);
    const std::uint32_t t3 = GetTickCount();
    const int p2 = player.Position();
    const std::uint32_t t4 = GetTickCount();
    player.Stop();

    bool measured = false;
    if (p2 > p1) {
      // The time between the middles of the two readings, per unit the position moved.
      const double value =
          (static_cast<double>(t3) + t4 - (static_cast<double>(t1) + t2)) / (p2 - p1) / 2;
      if (DataFile)
        DataFile->WriteString("millsec", IntToStr(Number), Format("%F", {value}));
      measured = true;
    }
    player.Close();
    return measured;
  } catch (const std::exception&) {
    ShowMessage(ExtractFileName(MediaFile) + " が開けません" + "\r\n" +
                "他のアプリケーションを閉じてから もう一度お試しください");
    return false;
  }
}
