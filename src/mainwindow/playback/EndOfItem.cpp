// TForm1: the end of a segment. The player's notification decides what follows: the same entry
// again, a pause and the next entry, the first entry again, or the end of the title.
#include "mainwindow/PlayU.h"
#include "mainwindow/modes/ModeSets.h"
#include "platform/text/StrFuncs.h"

#include "foundation/controls/PlayU2.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFText.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Milliseconds of pause by tempo; the last value is tempo 6's default share of a segment.
const int kTempoPause[7] = {2000, 500, 0, 0, 0, 500, 75};

bool IsShootingMode(int m)
{
  return m == 28 || m == 36 || m == 37 || m == 39;
}

}  // namespace

// One-shot handler: only a successful notification stops Timer1, sets control state 129 and hands
// later notifications to PlayerNotify. After another value it stays installed and waits for the
// next one.
void TForm1::mpNotify1(TObject*)
{
  if (MainPlayer->NotifyValue() != nvSuccessful)
    return;
  Timer1->SetEnabled(false);
  SetPlayControlState(129);
  MainPlayer->OnNotify = [this](TObject* s) { PlayerNotify(s); };
}

// The decision runs in a lambda, so each early return inside it still reaches the common tail that
// sets the controls, clears InNotify and calls FinishPlayerNotify.
void TForm1::PlayerNotify(TObject*)
{
  // The waits below can let the user work and other events run, so a second notification may
  // arrive before this one is finished. It is dropped.
  if (InNotify)
    return;
  InNotify = true;
  ListEnded = false;
  // 0 nothing, 1 play the title again, 2 the next title.
  int mark = 0;
  // Control state bits, cleared as the cases below demand. A playing device keeps 511, a paused
  // one gets 507, a stopped one 281; after a successful end bits 2 and 4 go as well.
  unsigned e = 511;
  bool setState = true;
  try {
    [&] {
      // These modes leave the controls as they are, and mark stays 0, so FinishPlayerNotify does
      // nothing either.
      if (IsShootingMode(UsingMode)) {
        setState = false;
        return;
      }
      EndCapture();
      // Without an open device the mode counts as stopped and the player is not asked.
      const TMPModes mode = MainPlayer->DeviceID() != 0 ? MainPlayer->Mode() : mpStopped;
      pbCD->SetVisible(mode != mpStopped || Paused);
      if (mode == mpStopped)
        e &= ~(4u | 32u | 64u | 128u);
      if (mode != mpPlaying)
        e &= ~4u;
      if (mode != mpPlaying && mode != mpPaused)
        e &= ~2u;
      const TMPNotifyValues value = MainPlayer->NotifyValue();

      // These sources do not follow the play order: a successful end only updates the controls,
      // and 7 and 8 first give back the source that was set before them.
      if (PlaySource == 1 || PlaySource == 7 || PlaySource == 8) {
        if (value != nvSuccessful)
          return;
        if (PlaySource != 1)
          SetPlaySource(PrevPlaySource);
        e &= ~(2u | 4u);
        return;
      }
      // An aborted segment never leads to the next entry; with an extension in force only the
      // selection returns to the entry that was widened.
      if (value == nvAborted) {
        if (ExtendSeconds > 0)
          SelectPlayedItem();
        return;
      }
      if (value != nvSuccessful)
        return;
      e &= ~(2u | 4u);
      Timer1->SetEnabled(false);

      if (UsingMode == 66 && RepeatCount == 0) {
        // Heard once: a chime, and the monitor goes on to the next question.
        Sleep(500);
        PlayResourceSound(4);
        if (Monitor)
          Monitor->AdvanceExercise();
        setState = false;
        return;
      }
      if (!lvForPlay->Selected())
        return;
      PlayNextPending = false;
      int i = lvForPlay->ItemIndex();
      const int rows = lvForPlay->Items()->Count();
      // Gives -1 for a row outside the play order. ItemOf turns that into an empty item, so the
      // callers below need no check of their own.
      auto entry = [&](int row) {
        return row >= 0 && row < static_cast<int>(PlayOrder.size())
                   ? PlayOrder[static_cast<std::size_t>(row)]
                   : -1;
      };
      const int tempoPause = kTempoPause[std::min(std::max(Tempo, 0), 6)];
      const int playMode = Monitor ? Monitor->PlayMode() : 0;
      int b = 0;
      bool handled = false;
      // With RepeatCount 3 an entry starts with the counter at 2; its ends take it to 1, then 0,
      // each asking for another play, and the third end finds 0 and moves on. At -1 no count was
      // running: the counter is set anew, nothing follows, and handled keeps the end message away.
      if (RepeatsLeft == -1) {
        SetRepeatCounter(RepeatCount - 1);
        handled = true;
      } else if (RepeatsLeft > 0) {
        if (IsRepeatPauseMode(UsingMode))
          b = BackMusicOn ? 100 : 3000;
        else if (Tempo <= 2)
          b = tempoPause;
        else if (Tempo == 5)
          b = SegmentMs() + 500;
        else
          b = 1500;
        SetRepeatCounter(RepeatsLeft - 1);
        PlayNextPending = true;
      } else {
        SetRepeatCounter(-1);
        // Row i stays as it is, so the same entry comes again with a fresh repeat counter.
        if (RepeatPlay) {
          PlayNextPending = true;
          b = Tempo == 5 ? SegmentMs() : 1500;
        } else if (i < rows - 1) {
          // The entries that rows i and i + 1 play, whatever order the play order has.
          char c = 'a';
          if (ActiveList == &Package->Cards) {
            const AnsiString range = Trim(PracticeRangeText(ItemOf(ActiveList, entry(i)).MainText,
                                                            ItemOf(ActiveList, entry(i)).DataText));
            if (!range.empty())
              c = range.back();
          }
          const int w =
              StrToIntDef(GetCommaTextValue(ItemOf(ActiveList, entry(i)).DataText, "PBT"), 0);
          // The finished entry's text and PBT were read above; from here on i is the row to play
          // next.
          ++i;
          PlayNextPending = true;
          const TPlayCardItem next = ItemOf(ActiveList, entry(i));
          if (Tempo == 5) {
            // The pause is as long as the segment just played. If the next entry has an EES text
            // to show, it is at least 2500 ms: 1200 becomes 2500, 3000 becomes 3500.
            b = SegmentMs();
            if (AnsiPos("E", EESOrder) > 0 &&
                !Trim(GetCommaTextValue(next.DataText, "EES")).empty())
              b = std::max(2000, b) + 500;
          } else {
            // PBT can lengthen the tempo's pause but not shorten it: PBT 800 at tempo 1 gives 800,
            // PBT 200 gives 500.
            b = std::max(w, tempoPause);
          }
          if (playMode == 3 || playMode == 4) {
            b = 300;
          } else if (playMode == 5) {
            // Play mode 5 goes on only while the next entry has the selected main text. Otherwise
            // it stops without the end message, and the monitor gets the play mode that fits the
            // tempo.
            if (next.MainText != SelectedMainText) {
              PlayNextPending = false;
              handled = true;
              if (Monitor)
                Monitor->SetPlayMode(Tempo <= 2 || Tempo == 5 ? 1 : Tempo == 3 ? 3 : 0);
            }
          }
          // A finished sentence gets at least 400 ms, even at tempos 2 to 4, whose own pause is 0.
          // Play modes 3 and 4 keep their fixed 300.
          if (playMode != 3 && playMode != 4 && (c == '!' || c == '.' || c == '?'))
            b = std::max(b, 400);
        } else if (LoopPlay) {
          i = 0;
          PlayNextPending = true;
        } else {
          MainPlayer->SetNotify(false);
          SetRepeatCounter(0);
        }
      }

      const AnsiString tags = Monitor ? Monitor->ItemData() : AnsiString();
      const int sst = StrToIntDef(GetCommaTextValue(tags, "SST"), 0);
      const int slg = StrToIntDef(GetCommaTextValue(tags, "SLG"), -1);
      // The counter is below 0 here only when a new round of plays begins; repeats within a round
      // leave it at 0 or more and go to the second block below.
      if (PlayNextPending && RepeatsLeft < 0) {
        SetRepeatCounter(RepeatCount - 1);
        if (ContinuousPlay || LoopPlay || RepeatPlay) {
          const int wanted = entry(i);
          if (Tempo == 5) {
            const TPlayCardItem item = ItemOf(ActiveList, entry(i));
            // Play mode 8 does not wait before an entry that has no practice text or is marked
            // CAN=No.
            const bool skip =
                playMode == 8 && (Trim(PracticeRangeText(item.MainText, item.DataText)).empty() ||
                                  GetCommaTextValue(item.DataText, "CAN") == "No");
            if (!skip && !WaitWithCaretWalk(b, sst, slg)) {
              setState = false;
              return;
            }
          } else if (!InterruptibleWait(b)) {
            setState = false;
            return;
          }
          // The pause lets the user work: a search that lists its hits as the play order may
          // have replaced the list meanwhile. Its row i is then another phrase, or none, and the
          // play ends here with the controls showing it stopped.
          if (i >= lvForPlay->Items()->Count() || entry(i) != wanted)
            return;
          lvForPlay->ClearSelection();
          // mpPlayList plays whatever row lvForPlay has selected, so the selection must move
          // before the call.
          lvForPlay->SetItemIndex(i);
          if (Monitor && Monitor->IsHiding()) {
            setState = false;
            return;
          }
          mpPlayList();
          // Bits 2 and 4 are left out (505) when the entry did not start to play.
          e = MainPlayer->DeviceID() != 0 && MainPlayer->Mode() == mpPlaying ? 511 : 505;
          return;
        }
        if (UsingMode == 1) {
          if (Tempo != 4) {
            SetTelops("演奏はここまでです");
            if (playMode == 8 && !WaitWithCaretWalk(b, sst, slg)) {
              setState = false;
              return;
            }
            if (lvForPlay->ItemIndex() == rows - 1)
              ListEnded = true;
          } else if (ExtendSeconds > 0) {
            SelectPlayedItem();
          }
        }
        return;
      }
      // A repeat of the same entry: the selection stays. Outside tempo 5 the pause is cut to 3000
      // ms.
      if (PlayNextPending) {
        if (Tempo == 5) {
          if (!WaitWithCaretWalk(b, sst, slg)) {
            setState = false;
            return;
          }
        } else if (FromContentsTable) {
          // The timer calls PlayNextWithText after the pause, and this notification ends at once.
          // With no pause the entry is played directly below.
          if (b > 0) {
            PauseTimer->PauseAndDo(static_cast<unsigned>(std::min(3000, b)),
                                   [this](TObject* s) { PlayNextWithText(s); });
            setState = false;
            return;
          }
        } else if (!InterruptibleWait(std::min(3000, b))) {
          setState = false;
          return;
        }
        if (Monitor && Monitor->IsHiding()) {
          setState = false;
          return;
        }
        mpPlayListWithText(this, IsAnswerEditorMode(UsingMode));
        e = 511;
        return;
      }
      if (!handled) {
        SetTelops("演奏はここまでです");
        ListEnded = true;
        if (UsingMode == 74) {
          ShowMessage("終了しました");
          if (Monitor)
            Monitor->CloseMonitor();
        }
      }
      if (UsingMode == 1 && Monitor && Monitor->IsMonitorVisible()) {
        if (RepeatTitle) {
          Sleep(1500);
          mark = 1;
        } else if (AutoPlayTitles && TitlePlayList) {
          ++TitlePlayIndex;
          // With five titles, index 4 becomes 5: it wraps to 0, or stays 5 and FinishPlayerNotify
          // reports that all titles have been played.
          if (TitlePlayIndex >= TitlePlayList->Count() && TitlePlayWrap)
            TitlePlayIndex = 0;
          Sleep(1500);
          mark = 2;
        }
      }
    }();
    if (setState)
      SetPlayControlState(e);
  } catch (...) {
    // Left set, the flag would make PlayerNotify drop every later notification.
    InNotify = false;
    throw;
  }
  InNotify = false;
  // Runs after InNotify is cleared: a title started here must get its own notifications through,
  // and mpPlayList does not open a hidden monitor while the flag is set.
  FinishPlayerNotify(e, mark);
}

void TForm1::FinishPlayerNotify(unsigned, int Mark)
{
  if (Mark == 1) {
    if (Monitor)
      Monitor->PlayTop();
  } else if (Mark == 2) {
    if (TitlePlayList && TitlePlayIndex < TitlePlayList->Count()) {
      try {
        // SwitchTitle must succeed before the new title plays from its top; a refusal is reported
        // and closes the monitor.
        if (Monitor && Monitor->SwitchTitle(TitlePlayIndex)) {
          Monitor->PlayTop();
        } else {
          ShowMessage("メディアファイルの読み込みに失敗しました");
          if (Monitor)
            Monitor->CloseMonitor();
        }
      } catch (const std::exception&) {
        // After an exception the player decides: without an open device the load counts as failed,
        // otherwise the play starts from the top all the same.
        if (MainPlayer->DeviceID() == 0) {
          ShowMessage("メディアファイルの読み込みに失敗");
          if (Monitor)
            Monitor->CloseMonitor();
        } else if (Monitor) {
          Monitor->PlayTop();
        }
      }
    } else {
      ShowMessage("再生がひと通り終わりました");
    }
  }
}

// Stops both timers first, then selects the widened entry in lvPhrases and, if the play order was
// built from that view, in lvForPlay too.
void TForm1::SelectPlayedItem()
{
  if (Monitor)
    Monitor->SetSyncTimer(false);
  Timer1->SetEnabled(false);
  if (WidenedItemIndex >= 0 && WidenedItemIndex < lvPhrases->Items()->Count()) {
    lvPhrases->ClearSelection();
    lvPhrases->SetItemIndex(WidenedItemIndex);
    lvPhrases->SetItemFocused(lvPhrases->Items()->Item(WidenedItemIndex));
    if (PlayOrderView == lvPhrases) {
      // Filtering and shuffling make play order rows differ from list rows, so the row is searched
      // by value: in the order 4, 2, 0 the entry 2 is row 1.
      for (std::size_t r = 0; r < PlayOrder.size(); ++r)
        if (PlayOrder[r] == WidenedItemIndex) {
          lvForPlay->ClearSelection();
          lvForPlay->SetItemIndex(static_cast<int>(r));
          lvForPlay->SetItemFocused(lvForPlay->Items()->Item(static_cast<int>(r)));
          break;
        }
    }
  }
}

void TForm1::PlayNextWithText(TObject*)
{
  // The repeat goes on only over the monitor in use, never behind a box or another window. Not
  // played, it ends as a stop does: the player is already silent, and a play state left standing
  // would keep both windows showing a play that no longer comes.
  if (!Monitor || !Monitor->IsMonitorActive()) {
    StopPlay();
    return;
  }
  mpPlayListWithText(this, IsAnswerEditorMode(UsingMode));
  // PlayerNotify left the controls alone when it started the timer, so the play state is set here.
  SetPlayControlState(511);
}
