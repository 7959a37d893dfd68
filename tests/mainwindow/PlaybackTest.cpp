// Playing a title through the main window on the test clock with the simulated engine: the ranges
// the player gets, the pauses between them, the rows that follow, and the options that shape them.
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscData.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace playback_test {

// The monitor, also noting the moments the main window says it started a segment.
class WatchingMonitor : public TFakeMonitor {
public:
  std::function<void(unsigned)> OnState;
  void SetPlayControlState(unsigned b) override
  {
    TFakeMonitor::SetPlayControlState(b);
    if (OnState)
      OnState(b);
  }
};

struct Play {
  std::int64_t at;
  int start, end;
  int forPlayRow, phraseRow;
};

class Playback : public ::testing::Test {
protected:
  void SetUp() override
  {
    clock_ = std::make_unique<TVirtualClock>();
    AnsiString error;
    ASSERT_TRUE(MakeDemoDisc(ExeDir(), true, &error)) << error;
    f_ = new TForm1(nullptr);
    Form1 = f_;
    f_->Monitor = &monitor_;
    f_->AfterConstruction();
    monitor_.Active = true;
    monitor_.Visible = true;
    monitor_.OnState = [this](unsigned bits) {
      if (bits == 127)
        plays_.push_back({clock_->Milliseconds(), f_->MainPlayer->MStartPos(),
                          f_->MainPlayer->MEndPos(), f_->lvForPlay->ItemIndex(),
                          f_->lvPhrases->ItemIndex()});
    };
    TOrvaMediaPlayer* mp = f_->MainPlayer;
    mp->OnNotify = [this](TObject* s) {
      if (f_->MainPlayer->NotifyValue() == nvSuccessful)
        ends_.push_back(clock_->Milliseconds());
      f_->PlayerNotify(s);
    };
    // The disc's media as the drive layer lists them for the main player.
    const AnsiString description = ExeDir() + "vcd\\" + DemoDiscFolder + "\\vcd.ini";
    TStringList media;
    ListDataFileMedia(description, &media);
    mp->SetMediaType(mtVirtualCD);
    for (int i = 0; i < media.Count(); ++i) {
      const AnsiString file = ExeDir() + media[i];
      mp->AddMedia(file, GetMediaFileLength(file, false, nullptr), 0, mtfTrackMilliseconds);
    }
    f_->CurrentDriveState = dsVirtualCD;
  }

  void TearDown() override
  {
    f_->Free();
    Form1 = nullptr;
  }

  // Opens title t of the demo disc and shows its phrases as the play source.
  TPlayPackage& OpenTitle(int t)
  {
    const AnsiString file = DemoDiscTitleFiles(ExeDir()).at(static_cast<std::size_t>(t));
    EXPECT_TRUE(f_->Package->LoadFromFile(file, false, 3));
    f_->SetDataState(dstDiscRead | dstTitleOpen);
    f_->lvPhrases->Items()->SetCount(f_->Package->Cards.Count());
    f_->SetPlaySource(2);
    return *f_->Package;
  }

  // The pause the end of entry i sets before entry i + 1, as the tempo rules give it.
  int PauseAfter(int tempo, int i)
  {
    const int table[] = {2000, 500, 0, 0, 0, 500, 75};
    const TPlayCardItem item = f_->Package->Cards.Item(i);
    const AnsiString range = Trim(PracticeRangeText(item.MainText, item.DataText));
    int b = std::max(StrToIntDef(GetCommaTextValue(item.DataText, "PBT"), 0), table[tempo]);
    if (tempo == 5)
      b = PosMilliseconds(f_->Package->Cards.Item(i).EndPos) -
          PosMilliseconds(f_->Package->Cards.Item(i).StartPos);
    const char c = range.empty() ? 'a' : range.back();
    if (c == '!' || c == '.' || c == '?')
      b = std::max(b, 400);
    return b;
  }

  TestRoot root_;
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  WatchingMonitor monitor_;
  TForm1* f_ = nullptr;
  std::vector<Play> plays_;
  std::vector<std::int64_t> ends_;
};

TEST_F(Playback, ATitlePlaysThroughAtEveryTempoWithThePausesOfTheTempo)
{
  for (int tempo = 0; tempo <= 6; ++tempo) {
    SCOPED_TRACE(tempo);
    plays_.clear();
    ends_.clear();
    monitor_.Telop.clear();
    TPlayPackage& p = OpenTitle(0);
    f_->SetAutoPause(false);
    f_->SetTempo(tempo);
    f_->lvPhrases->SetItemIndex(0);
    f_->ExecutePlay();
    clock_->Advance(60000);

    const int n = p.Cards.Count();
    ASSERT_EQ(n, static_cast<int>(plays_.size()));
    ASSERT_EQ(n, static_cast<int>(ends_.size()));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const TPlayCardItem item = p.Cards.Item(i);
      EXPECT_EQ(item.StartPos, plays_[i].start);
      int end = item.EndPos;
      if (tempo == 6) {
        // Only the first 75 % of the segment sounds.
        const int s = PosMilliseconds(item.StartPos), e = PosMilliseconds(item.EndPos);
        end = MakePos(TrackOfPos(item.EndPos), (75 * e + 25 * s) / 100);
      }
      EXPECT_EQ(end, plays_[i].end);
      EXPECT_EQ(i, plays_[i].forPlayRow);
      EXPECT_EQ(i, plays_[i].phraseRow);
      EXPECT_EQ(PosMilliseconds(end) - PosMilliseconds(item.StartPos), ends_[i] - plays_[i].at);
      if (i + 1 < n) {
        // Tempo 5 waits through the caret walk, which the clock cuts into steps.
        EXPECT_EQ(PauseAfter(tempo, i), plays_[i + 1].at - ends_[i]);
      }
    }
    // The end of the list is told at every tempo; "とまる" only keeps quiet after each entry.
    EXPECT_EQ("演奏はここまでです", monitor_.Telop);
    EXPECT_TRUE(f_->ListEnded);
    EXPECT_EQ(0u, f_->PlayControlState & pcsPlaying);
    EXPECT_FALSE(f_->Timer1->Enabled());
  }
}
}  // namespace playback_test
