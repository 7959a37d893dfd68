// TdlgMonitor: following the player every 10 ms: the phrase at the player's position, texts shown
// early or cleared between phrases, the caret walked through the text, the stop past the end.
#include "monitor/dlgMonitorU.h"

#include "foundation/controls/NewEdit.h"
#include "foundation/messages/myMessages.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Colors.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "seams/IMainWindow.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/WavePanel.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

int MediaOf(int pos)
{
  return pos & 0xFF;
}

// The phrase the tick looks at: one record filled again and again, so that a tick copies texts
// into buffers it already has instead of making new ones (the tick comes every 10 ms).
TPlayCardItem& SyncScratch()
{
  static TPlayCardItem item;
  return item;
}

// The fewest units, 1 to Limit, after which Changed holds, for a Changed that stays true once
// true; Limit + 1 when it does not hold within Limit.
template <class F>
int FirstUnitsUntil(int Limit, F Changed)
{
  int lo = 1;
  int hi = Limit + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Changed(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

void TdlgMonitor::FollowSoon()
{
  // A stopped follow keeps the step for when it starts again.
  if (tmMonitor)
    tmMonitor->SetInterval(kFollowStep);
}

void TdlgMonitor::WatchPlayerCommands(TOrvaMediaPlayer* Player)
{
  if (!Player)
    return;
  std::weak_ptr<bool> alive = FollowAlive;
  Player->OnCommand = [this, alive](TObject*) {
    if (!alive.expired())
      FollowSoon();
  };
}

int TdlgMonitor::CaretIndexFor(int Width, int Length, int Left, int Tempo, int SkipPercent,
                               int RangeStart)
{
  // In 64 bits: a long phrase's milliseconds times the text's bytes pass 32 bits.
  std::int64_t v = static_cast<std::int64_t>(Width) * (Length - Left) / Length;
  if (Tempo == 6 && SkipPercent > 0)
    v = v * 100 / SkipPercent;
  v += RangeStart;
  return static_cast<int>(std::max<std::int64_t>(INT_MIN, std::min<std::int64_t>(INT_MAX, v)));
}

void TdlgMonitor::UpdatePhraseLength()
{
  TOrvaMediaPlayer* player = MainWindow ? MainWindow->Player() : nullptr;
  if (!player)
    return;
  const unsigned char tf = MainWindow->PlayerTimeFormat();
  PhraseLength = PosToUnits(player->MEndPos(), tf) - PosToUnits(player->MStartPos(), tf);
}

void TdlgMonitor::tmMonitorTimer(TObject*)
{
  if (SyncBusy || !MainWindow)
    return;
  SyncBusy = true;
  // The next tick comes when the next change is due: `wake` units from now, or a step from now
  // when it cannot be foreseen. Set last, so that commands the tick gives on its way do not
  // leave their step behind.
  int wake = 0;
  bool foreseen = false;
  struct Clear {
    TdlgMonitor& m;
    const int& wake;
    const bool& foreseen;
    unsigned char tf = mtfTrackMilliseconds;
    ~Clear()
    {
      m.SyncBusy = false;
      if (!m.tmMonitor->Enabled())
        return;
      // Only milliseconds run with the clock; frames of a video are counted at a fixed rate here.
      const int ms = foreseen && tf == mtfTrackMilliseconds ? wake : kFollowStep;
      m.tmMonitor->SetInterval(static_cast<unsigned>(std::max(1, std::min(ms, kFollowLongest))));
    }
  } clear{*this, wake, foreseen};

  TOrvaMediaPlayer* player = MainWindow->Player();
  const int usingMode = MainWindow->CurrentUsingMode();
  // A reading keeps following while nothing plays; a player whose media is closed (its file
  // gone, another title failing to load) has no position to follow until it opens again.
  if (!player || player->DeviceID() == 0 || (player->Mode() != mpPlaying && usingMode != 4)) {
    tmMonitor->SetEnabled(false);
    // Started again, it looks at once.
    tmMonitor->SetInterval(kFollowStep);
    tmTelop->SetEnabled(tmTelop->OnTimer != nullptr);
    return;
  }
  const int p = player->MPosition();
  if (p == LastPosition)
    return;
  LastPosition = p;
  ShowPlayCounter();

  const unsigned char tf = MainWindow->PlayerTimeFormat();
  clear.tf = tf;
  const int units = PosToUnits(p, tf);
  const bool endHere = MediaOf(p) == MediaOf(MainWindow->EditEndPos());
  const int remaining = endHere ? PosToUnits(player->MEndPos(), tf) - units : 0;
  int left = remaining;
  if (remaining < 0) {
    // Past the end: stopped with notification, so that the end-of-item handler takes over.
    if (!EditsByHand())
      MainEdit->SetSelStart(0);
    player->SetNotify(true);
    player->Stop();
    return;
  }
  // The stop one unit past the end.
  wake = endHere ? remaining + 1 : INT_MAX;
  foreseen = true;
  if (!Visible())
    return;

  TPlayPackage* package = MainWindow->OpenPackage();
  TPlayCards* cards = package ? static_cast<TPlayCards*>(&package->Cards) : nullptr;
  PhraseLength = PosToUnits(player->MEndPos(), tf) - PosToUnits(player->MStartPos(), tf);
  int spanStart = 0;
  int spanEnd = 0;
  const int selected = MainWindow->SelectedPhraseRow();
  if (cards && selected >= 0 && selected < cards->Count()) {
    TPlayCardItem& row = SyncScratch();
    cards->Get(selected, row);
    spanEnd = PosToUnits(row.EndPos, tf);
    spanStart = PosToUnits(row.StartPos, tf);
  }

  const int source = MainWindow->CurrentPlaySource();
  // An index into another title's phrases would name a phrase of this one.
  if (package && package->FileName != FollowedTitle) {
    FollowedTitle = package->FileName;
    CurrentIndex = -1;
  }
  // A track played from the track list shows the open title's phrases where they lie on it.
  const bool search = cards && (source == 1 || source == 3 || source == 4 || source == 7 || source == 8 ||
                                MainWindow->CurrentListView() == lvkVirtualTracks ||
                                (CurrentPlayMode == 0 && MainWindow->CurrentExtendSeconds() > 0) ||
                                (MonitorMode == moGojunSeeDic && !player->IsVideo()));
  bool ranThrough = false;
  NoPhrasePlays = false;
  if (search) {
    AnsiString foundMain, foundSub, foundTags, foundPicture;
    int nextIndex = -1;
    int nextGap = INT_MAX;
    int pastGap = -INT_MAX;
    spanStart = spanEnd = 0;
    const int count = cards->Count();
    int index = CurrentIndex >= 0 && CurrentIndex < count ? CurrentIndex : 0;
    int counter = count;
    bool found = false;
    bool rowChanged = false;
    bool inMedia = false;
    while (counter > 0) {
      TPlayCardItem& c = SyncScratch();
      cards->Get(index, c);
      if (MediaOf(c.EndPos) == MediaOf(p)) {
        inMedia = true;
        const int end = PosToUnits(c.EndPos, tf);
        spanStart = spanEnd = end;
        left = end - units;
        bool holds = false;
        if (left > 0 && MediaOf(c.StartPos) == MediaOf(p)) {
          const int start = PosToUnits(c.StartPos, tf);
          spanStart = start;
          const int d = start - units;
          holds = d < 0 || (d == 0 && player->DeviceType() == dtSequencer) ||
                  (d == 0 && end - start == 1);
          if (!holds && d < nextGap) {
            nextGap = d;
            nextIndex = index;
          }
        }
        if (holds) {
          if (index == CurrentIndex) {
            counter = -1;
            break;
          }
          if (MonitorMode == moGojunSeeDic) {
            MainWindow->SetPhraseListTag(index);
            CurrentIndex = index;
            ShowPicture(c.Picture);
          } else {
            foundTags = c.DataText;
            foundMain = c.MainText;
            foundSub = usingMode == 1 ? MainWindow->ComposeSubText(c, MainWindow->CurrentEESOrder())
                                      : c.SubText;
            foundPicture = c.Picture;
            MainWindow->SelectPhraseRow(index, true);
            rowChanged = true;
            MainWindow->SetPhraseListTag(index);
            CurrentIndex = index;
            found = true;
            break;
          }
        } else if (left <= 0) {
          if (left > pastGap)
            pastGap = left;
          if (usingMode == 74 && selected == index && CardHasTRCMinusOne(c) &&
              AnsiPos("DRS=100", c.DataText) == 0) {
            AskDictation(index);
            // The prompt may have stopped, replayed, stepped on or closed: the list it walked
            // is not the one it left, so this tick ends here.
            foreseen = false;
            return;
          }
        }
      }
      --counter;
      index = (index + 1) % count;
    }
    NoPhrasePlays = !inMedia;
    if (!inMedia && (CurrentIndex >= 0 || !MainText.empty() || !SubText.empty())) {
      // Nothing of the title lies in what plays: no phrase of it stays on show.
      CurrentIndex = -1;
      SetItemData("");
      ShowMainText("");
      ShowSubText("");
      ShowPicture("");
      rowChanged = true;
    }
    if (found) {
      SetItemData(foundTags);
      ShowMainText(foundMain);
      ShowSubText(foundSub);
      ShowPicture(foundPicture);
    }
    if (found || counter < 0) {
      // The phrase holds until its end.
      wake = std::min(wake, left);
    } else {
      ranThrough = true;
      // The next phrase holds one unit past its start.
      if (nextIndex >= 0)
        wake = std::min(wake, nextGap + 1);
      if (nextIndex >= 0 && (usingMode == 1 || usingMode == 74)) {
        // Its texts come early once it is nearer than the last and within 1300 ms; the last
        // texts go 1300 ms after their phrase ended.
        const auto early = [&](int x) {
          return static_cast<long long>(nextGap) - x + pastGap - x < 0 &&
                 UnitsToMs(nextGap - x, tf) < 1300;
        };
        if (!early(0))
          wake = std::min(wake, FirstUnitsUntil(std::min(wake, nextGap), early));
        const auto cleared = [&](int x) { return UnitsToMs(x - pastGap, tf) > 1300; };
        if (pastGap > -INT_MAX && !cleared(0))
          wake = std::min(wake, FirstUnitsUntil(wake, cleared));
      }
      if (nextIndex >= 0 && (usingMode == 1 || usingMode == 74)) {
        TPlayCardItem& next = SyncScratch();
        cards->Get(nextIndex, next);
        const AnsiString m = DecodeLineBreaks(next.MainText);
        const AnsiString s = MainWindow->ComposeSubText(next, MainWindow->CurrentEESOrder());
        if (m != MainText || s != SubText) {
          if (nextGap + pastGap < 0 && UnitsToMs(nextGap, tf) < 1300) {
            MainWindow->SelectPhraseRow(nextIndex, false);
            rowChanged = true;
            SetItemData(next.DataText);
            ShowPicture(next.Picture);
            ShowMainText(next.MainText);
            ShowSubText(s);
          } else if (UnitsToMs(-pastGap, tf) > 1300) {
            if (MainText != m)
              ShowMainText("");
            if (SubText != s)
              ShowSubText("");
          }
        }
      }
    }
    if (MonitorMode == moGojunSeeDic) {
      ranThrough = true;
      foreseen = false;
    }
    // The counter shows the row picked in the same tick as its texts.
    if (rowChanged)
      ShowPlayCounter();
  }

  const int f = search ? spanEnd - spanStart : PhraseLength;
  // The waveform follows the phrase being played, on the discs whose files it can read.
  if (WaveStrip && WaveStrip->Visible() && spanEnd > spanStart &&
      (player->MediaType() == mtQuodisc || player->MediaType() == mtVirtualCD)) {
    if (WaveStrip->TargetFile() != player->FileName())
      WaveStrip->SetTargetFile(player->FileName());
    WaveStrip->SetSelection(spanStart, spanEnd);
    WaveStrip->SetBarPosition(units);
    // Its bar moves on at every step.
    foreseen = false;
  }
  if (f > 0) {
    int v = -1;
    // A caret walking through a text the user types into would put each key where it stands.
    const bool canFocus = MainEdit->Visible() && !EditsByHand();
    int w = 0;
    int tempo = 0;
    int skip = 0;
    if (!ranThrough && canFocus) {
      w = std::min(static_cast<int>(MainEdit->Text().size()), PracticeLength);
      tempo = MainWindow->CurrentTempo();
      skip = MainWindow->CurrentSkipPercent();
      v = CaretIndexFor(w, f, left, tempo, skip, PracticeStart);
    }
    if (MainWindow->IsCaretOn()) {
      // Only a caret that moves is set.
      if (canFocus && v >= 0) {
        // Putting the caret empties the selection already; a second cursor change would
        // repaint the editor once more.
        if (MainEdit->SelStart() != v || MainEdit->SelLength() != 0)
          MainEdit->SetSelStart(v);
        // An answer being typed keeps the keyboard: the caret walks on without taking it.
        const auto* typing = dynamic_cast<const TCustomEdit*>(ActiveControl());
        const bool answering = typing && typing != MainEdit && !typing->ReadOnly() &&
                               typing->Visible() && typing->Enabled();
        if (!MainEdit->Focused() && MainEdit->CanFocus() && !answering)
          MainEdit->SetFocus();
      }
    } else if (canFocus && v >= 0 && usingMode != 4 && usingMode != 59) {
      MainEdit->ScrollToChar(v);
    }
    if (v >= 0 && left > 0) {
      // The caret's next character.
      wake = std::min(wake, FirstUnitsUntil(std::min(wake, left), [&](int x) {
                        return CaretIndexFor(w, f, left - x, tempo, skip, PracticeStart) != v;
                      }));
    }
  }
  if (usingMode != 4 && usingMode != 59) {
    // The bar follows the play: its change handler, which seeks a video to where the user moved
    // it, has nothing to do for these moves.
    TReentryGuard following(BarFollowing);
    if (tbSelPos->Max() != PhraseLength) {
      tbSelPos->SetPosition(tbSelPos->Min());
      tbSelPos->SetMax(PhraseLength);
    }
    tbSelPos->SetPosition(PhraseLength - remaining);
    // The handle's next pixel.
    if (endHere && tbSelPos->Position() == PhraseLength - remaining)
      wake = std::min(wake, tbSelPos->NextHandleMove() - tbSelPos->Position());
  }
}

void TdlgMonitor::AskDictation(int Index)
{
  acStop->Execute();
  TStringList captions;
  captions.Add("答え合わせ(&Y)");
  captions.Add("もう一度再生(&P)");
  captions.Add("やめる(&E)");
  const int choice =
      MyMessageDlgEx("書き取り練習",
                     AnsiString("書き取ったら「答え合わせ」ボタンをクリック") + "\r\n\r\n" +
                         "聞き取れなかったら「もう一度再生」ボタンをクリック" + "\r\n\r\n",
                     &captions);
  TPlayPackage* package = MainWindow->OpenPackage();
  if (choice == 1 && package) {
    const TPlayCardItem c = package->Cards.Item(Index);
    RevealTrappedWords(c.DataText);
    const int score =
        MyMessageDlg("合っていましたか？", mtCustom, TMsgDlgButtons() << mbYes << mbNo) == mrYes
            ? 100
            : 0;
    WriteDictationRecord(&package->Cards, Index, score, score, 0);
    if (Index == package->Cards.Count() - 1) {
      MyMessageDlg("終了しました", mtCustom, TMsgDlgButtons() << mbOK);
      acClose->Execute();
    } else {
      acPlayForward->Execute();
    }
  } else if (choice == 2) {
    acReplay->Execute();
  } else {
    acClose->Execute();
  }
}

void TdlgMonitor::RevealTrappedWords(const AnsiString& Tags)
{
  const int sst = StrToIntDef(GetCommaTextValue(Tags, "SST"), 0);
  TStringList pairs, colours;
  pairs.SetCommaText(GetCommaTextValue(Tags, "TRD"));
  colours.SetCommaText(GetCommaTextValue(Tags, "TRC"));
  for (int i = 0; i + 1 < pairs.Count() || i < pairs.Count(); i += 2) {
    if (i + 1 >= pairs.Count())
      break;
    const int offset = StrToIntDef(pairs[i], -1);
    const int length = StrToIntDef(pairs[i + 1], 0);
    const int colourIndex = i / 2;
    const bool hidden = colourIndex < colours.Count() && StrToIntDef(colours[colourIndex], 0) == -1;
    if (offset >= 0 && length > 0 && hidden) {
      MainEdit->SetSelStart(sst + offset);
      MainEdit->SetSelLength(length);
      MainEdit->SelAttributes()->SetColor(clRed);
    }
  }
  MainEdit->SetSelLength(0);
}
