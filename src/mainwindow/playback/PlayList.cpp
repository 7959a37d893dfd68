// TForm1: the play-list engine. One entry of the play order at a time: compose what the monitor
// shows, wait the interval between showing and sounding, play the entry's segment. The end of the
// segment comes back through the player's notification (EndOfItem.cpp).
#include "mainwindow/PlayU.h"
#include "mainwindow/modes/ModeSets.h"
#include "platform/sys/Application.h"
#include "platform/text/StrFuncs.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FindFile.h"
#include "platform/media/MediaTypes.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Numbers.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFText.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace {

bool IsRangeTextMode(int m)
{
  return InModeRanges(m, {{6, 7}, {11, 19}, {21, 21}, {40, 40}, {46, 47}, {49, 49}});
}
bool IsGameMode(int m)
{
  return InModeRanges(m, {{20, 20}, {28, 28}, {36, 39}, {45, 45}, {58, 58}});
}
bool IsQuestionFirstMode(int m)
{
  return InModeRanges(
      m,
      {{10, 10}, {20, 20}, {27, 31}, {33, 39}, {41, 45}, {48, 48}, {54, 54}, {58, 58}, {66, 67}});
}

bool IsCanNo(const TPlayCardItem& item)
{
  return GetCommaTextValue(item.DataText, "CAN") == "No";
}

bool HasPhraseOnTrack(const TPlayCards& Cards, int Track)
{
  for (int i = 0; i < Cards.Count(); ++i)
    if ((Cards.Item(i).StartPos & 0xFF) == Track)
      return true;
  return false;
}

// The disc's title whose phrases are spoken on the track: the first of the disc's title folder
// that names the disc and has a phrase there; empty when none has.
AnsiString TitleFileOfTrack(const AnsiString& Folder, const AnsiString& DiscSerial, int Track,
                            int DriveState)
{
  TSearchRec f;
  AnsiString found;
  if (FindFirst(Folder + "*.qvc", faReadOnly | faHidden | faArchive, f) != 0)
    return found;
  do {
    if (f.Attr & faDirectory)
      continue;
    TPlayPackage title;
    if (title.LoadFromFile(Folder + f.Name, false, DriveState) &&
        title.GetHeaderValue("VolSerialNum") == DiscSerial &&
        HasPhraseOnTrack(title.Cards, Track)) {
      found = Folder + f.Name;
      break;
    }
  } while (FindNext(f) == 0);
  FindClose(f);
  return found;
}

// "[" and as many blanks as the text has bytes, then "]".
AnsiString Brackets(const AnsiString& r)
{
  return "[" + AnsiString(r.size(), ' ') + "]";
}

}  // namespace

bool TForm1::CheckSystemResources(int Limit)
{
  if (!SystemResourcesLow(Limit))
    return false;
  ShowMessage("システムリソースが不足して、システムが不安定になる危険があります\r\n\r\n"
              "利用中の他のアプリケーションを閉じてください");
  return true;
}

bool TForm1::IsItemPlaySource()
{
  return PlaySource >= 2 && PlaySource <= 5;
}

TPlayCardItem TForm1::ItemOf(TPlayCards* List, int I)
{
  if (!List || I < 0 || I >= List->Count())
    return TPlayCardItem();
  return List->Item(I);
}

int TForm1::SegmentMs()
{
  return SegmentMs(MainPlayer->MStartPos(), MainPlayer->MEndPos());
}

int TForm1::SegmentMs(int Start, int End)
{
  const std::uint8_t format = MainPlayer->MTimeFormat();
  return MainPlayer->UnitsToMs(PosToUnits(End, format) - PosToUnits(Start, format),
                               MainPlayer->MediaNoOf(Start));
}

void TForm1::HandTextsToMonitor(const AnsiString& Main, const AnsiString& Sub,
                                const AnsiString& Picture, const AnsiString& Data)
{
  Monitor->SetItemData(Data);
  // A picture slides in only when it and the text change under the user's eyes.
  const bool slide = UsingMode == 1 && Monitor->PlayMode() < 6 && SliderOn &&
                     !Trim(Monitor->ShownMainText()).empty() && Monitor->IsMonitorActive() &&
                     Picture != Monitor->ShownPicture() &&
                     DecodeLineBreaks(Main) != Monitor->ShownMainText();
  Monitor->SetPictureSlider(slide);
  Monitor->ShowPicture(Picture);
  if ((UsingMode == 1 || UsingMode == 2 || UsingMode == 74) && PlayInterval != 0)
    Monitor->ScrollMainTextToCaret();
  Monitor->ShowMainText(Main);
  Monitor->ShowSubText(Sub);
}

void TForm1::StageTexts(int PlayMode, const TPlayCardItem& Item, AnsiString& Main, AnsiString& Sub,
                        AnsiString& Picture, AnsiString& Data, const AnsiString& Comment)
{
  if (PlayMode < 6 || PlayMode > 10)
    return;
  const AnsiString r = Trim(PracticeRangeText(Main, Data));
  const bool canNo = IsCanNo(Item);
  switch (PlayMode) {
  case 8:  // shadowing light
    if (RepeatsLeft > 0 && (canNo || r.empty()))
      SetRepeatCounter(0);
    Main = RepeatsLeft >= 1 ? r : !r.empty() ? Brackets(r) : AnsiString();
    break;
  case 10:  // three beats, reading
    if (r.empty() || canNo)
      SetRepeatCounter(0);
    Main = r;
    if (RepeatsLeft >= 1)
      Picture.clear();
    Monitor->SetVolumeOff(RepeatsLeft > 0);
    break;
  case 9: {  // translation in three beats
    if (r.empty() || Sub.empty() || canNo)
      SetRepeatCounter(0);
    const int n = RepeatsLeft;
    Main = n == 1 || n <= 0 ? r : n == 2 ? Brackets(r) : AnsiString();
    Monitor->SetVolumeOff(n > 0);
    break;
  }
  default: {  // 6 and 7: three beats
    const bool video = MainPlayer->IsVideo();
    if (RepeatsLeft > 0 && canNo)
      SetRepeatCounter(0);
    else if (video && Main.empty())
      SetRepeatCounter(0);
    const bool subEmpty = !Monitor->SubPaneShown() || Trim(Item.SubText).empty();
    if (video && r.empty() && !Comment.empty()) {
      Main.clear();
      if (RepeatsLeft <= 0) {
        Main = Comment;
        Sub = Comment;
      } else {
        Sub.clear();
        SetRepeatCounter(1);
      }
    } else {
      int s = PlayMode == 6 ? RepeatsLeft : RepeatCount - RepeatsLeft - 1 + (subEmpty ? 1 : 0);
      if (!Picture.empty()) {
        if (PlayMode == 7 && !Monitor->PicturePaneShown())
          ++s;
        if (s == 1) {
          Main = r;
          Sub.clear();
        } else if (s == 2) {
          Main = r;
          Sub.clear();
          Picture.clear();
          Monitor->ResetPictureField();
          if (!Monitor->PicturePaneShown())
            SetRepeatCounter(RepeatsLeft - 1);
        } else if (s <= 0) {
          Main = r;
        } else {
          Main = Brackets(r);
          Sub.clear();
          Picture.clear();
        }
      } else if (s == 1) {
        Main = r;
        Sub.clear();
      } else if (s <= 0) {
        Main = r;
      } else {
        Main = Brackets(r);
        Sub.clear();
      }
    }
    if (RepeatsLeft == 1 && subEmpty)
      SetRepeatCounter(0);
    break;
  }
  }
  // The monitor applies no range again.
  Data = DeleteCommaTextValue(DeleteCommaTextValue(Data, "SST"), "SLG");
}

// A track of the disc played from the track list shows the phrases of the disc's title on that
// track: the monitor follows them by the player's position, with their own count. The open title
// stays when it is that title already, or when it holds edits not saved yet.
void TForm1::OpenTitleOfPlayingTrack()
{
  const int row = lvForPlay->ItemIndex();
  if (row < 0 || row >= static_cast<int>(PlayOrder.size()))
    return;
  const int track = PlayOrder[static_cast<std::size_t>(row)] + 1;
  if ((DataState & dstTitleOpen) && HasPhraseOnTrack(Package->Cards, track))
    return;
  if (IsTitleModified() || DiscSerial.empty())
    return;
  const AnsiString file =
      TitleFileOfTrack(IncludeTrailingBackslash(GetDiscTitlePath(DiscSerial)), DiscSerial, track,
                       CurrentDriveState);
  if (file.empty())
    return;
  const unsigned char source = PlaySource;
  const unsigned char previous = PrevPlaySource;
  if (!OpenTitle(file, true))
    return;
  SetCurrentTitleFile(file);
  // An exercise started now is the exercise of this title, as if it had been chosen in the list.
  SelectedTitleFile = file;
  // The track list goes on playing: the title's phrases are what the monitor shows meanwhile.
  SetPlaySource(source);
  PrevPlaySource = previous;
  lvPhrases->ClearSelection();
}

void TForm1::mpPlayList()
{
  if (CheckSystemResources(10) || !lvForPlay->Selected())
    return;
  if (!LoadItemTimes(lvForPlay->Selected()))
    return;
  if (PlayOrderView == lvCDTrack)
    OpenTitleOfPlayingTrack();
  WaitCancelled = false;
  bool holdBack = false;
  if (Monitor && !Monitor->IsMonitorActive() &&
      (InModeRanges(UsingMode, {{1, 5}, {59, 59}, {76, 76}}))) {
    holdBack = rgShowAndPlay->ItemIndex() == 1;
    if (KeyIsDown(VK_SHIFT))
      holdBack = !holdBack;
  }

  const int row = lvForPlay->ItemIndex();
  const int index = row >= 0 && row < static_cast<int>(PlayOrder.size())
                        ? PlayOrder[static_cast<std::size_t>(row)]
                        : -1;
  const bool readable = ActiveList == &Package->Cards || ActiveList == &Package->KHGCards ||
                        (SearchHitList && ActiveList == SearchHitList);
  TPlayCardItem item;
  AnsiString main, sub, picture, data, comment;
  bool handedOver = false;
  // The editing layout plays the same phrases: the monitor shows them there too, or it would
  // play with empty panes (or the texts of the title before).
  if (IsItemPlaySource() && PlayOrderView != lvCDTrack &&
      (PlaySource == 2 || PlaySource == 4 || PlaySource == 5)) {
    if (readable) {
      item = ItemOf(ActiveList, index);
      main = item.MainText;
      picture = item.Picture;
      data = item.DataText;
      comment = Trim(GetCommaTextValue(data, "EES"));
      const int playMode = Monitor ? Monitor->PlayMode() : 0;
      if (UsingMode == 8 || UsingMode == 42 || UsingMode == 43 || UsingMode == 66) {
        main = PracticeRangeText(main, data);
        data.clear();
      }
      if ((UsingMode == 1 || UsingMode == 43 || UsingMode == 66) && playMode != 9) {
        sub = ComposeSubText(item, EESOrder);
      } else {
        sub = item.SubText;
        if (sub.empty() && UsingMode >= 11 && UsingMode <= 13)
          sub = comment;
      }
    }
    if (IsRangeTextMode(UsingMode))
      main = PracticeRangeText(main, data);
    if (readable && Monitor) {
      if (IsGameMode(UsingMode)) {
        Monitor->SetItemData(data);
      } else {
        StageTexts(Monitor->PlayMode(), item, main, sub, picture, data, comment);
        HandTextsToMonitor(main, sub, picture, data);
        handedOver = true;
      }
    }
  }

  if (Monitor && UsingMode != 3 && UsingMode != 4 && UsingMode != 5 && UsingMode != 59 &&
      !(PanelLayout & 2)) {
    if (Monitor->IsMonitorVisible()) {
      Monitor->UpdatePhraseLength();
    } else {
      // The user closed the monitor while an entry ended: it is not opened again.
      if (InNotify)
        return;
      Monitor->ShowMonitor();
      if (UsingMode == 20 && !SetUpKaruta())
        return;
      if ((PlaySource == 2 || PlaySource == 4) && (UsingMode == 1 || UsingMode == 74) &&
          Monitor->PlayMode() != 9 && Monitor->PlayMode() != 10) {
        if (handedOver) {
          // The window shows now: the texts again, in the order its panes take them.
          Monitor->SetItemData(data);
          Monitor->SetPictureSlider(false);
          Monitor->ShowSubText(sub);
          Monitor->ShowPicture(picture);
          Monitor->ShowMainText(main);
        }
        Application->ProcessMessages();
        if (!InterruptibleWait(500))
          return;
      }
      Monitor->UpdatePhraseLength();
      Monitor->RepaintMonitor();
      if (IsAnswerEditorMode(UsingMode))
        Monitor->ScrollAnswerToCaret();
      Application->ProcessMessages();
    }
  }

  const int i = SoundLengthDelay ? -1 : PlayInterval;
  if (i >= 0) {
    const int p = StrToIntDef(GetCommaTextValue(item.DataText, "PTP"), 0);
    if (i + p < 1)
      mpPlay->Execute();
    else if (InterruptibleWait(i + p))
      mpPlay->Execute();
  } else if ((PlaySource == 2 || PlaySource == 5) && (UsingMode == 1 || UsingMode == 2)) {
    int w;
    if (i == -2) {
      const int bytes = Monitor ? static_cast<int>(std::max(Monitor->ShownMainText().size(),
                                                            Monitor->ShownSubText().size()))
                                : 0;
      w = bytes * 1000 / 12;
    } else {
      // The entry about to sound: the player still holds the segment played before it.
      w = SegmentMs(GetEditStartPos(), GetEditEndPos()) + 500;
    }
    const AnsiString tags = Monitor ? Monitor->ItemData() : AnsiString();
    if (WaitWithCaretWalk(w, StrToIntDef(GetCommaTextValue(tags, "SST"), 0),
                          StrToIntDef(GetCommaTextValue(tags, "SLG"), -1)))
      mpPlay->Execute();
  } else {
    mpPlay->Execute();
  }

  if ((holdBack || Muted) && PlaySource == 4 && UsingMode == 1 && Monitor) {
    const TPlayCardItem shown = ItemOf(&Package->Cards, lvPhrases->ItemIndex());
    Monitor->SetItemData(shown.DataText);
    Monitor->ShowSubText(shown.SubText);
    Monitor->ShowPicture(shown.Picture);
    Monitor->ShowMainText(shown.MainText);
  }

  if (UsingMode == 76 && lvPhrases->ItemIndex() == 0) {
    if (Monitor)
      Monitor->StopTelopTimer();
    ShowMessage("マイペースリーディング 開始\r\n\r\n" + AnsiString(70, '-') +
                "\r\n\r\n[＋] キーか [Ｎ] キーを押しながら 読み進める\r\n\r\n"
                "読み終えると、読解速度(WPM)が 表示される");
    ReadingStartTick = GetTickCount();
  }
}

void TForm1::mpPlayListWithText(TObject*, bool Keep)
{
  KeepMainText = Keep;
  try {
    mpPlayList();
  } catch (...) {
    KeepMainText = false;
    throw;
  }
  KeepMainText = false;
}

void TForm1::PlayCurrent()
{
  if (Paused) {
    SetPaused(false);
    SetEditStartPos(PausePosition);
    mpPlay->Execute();
    return;
  }
  if (PlaySource >= 1 && PlaySource <= 4)
    acPlayLVExecute(this);
  else if (PlaySource == 5)
    mpPlayList();
}

void TForm1::mpPlayExecute(TObject*)
{
  if (CheckSystemResources(10))
    return;
  WaitCancelled = true;
  SetExtendSeconds(0);
  const int start = GetEditStartPos(), end = GetEditEndPos();
  const int number = MainPlayer->MediaNoOf(start);
  const AnsiString file = MainPlayer->MediaFile(number - 1);
  const AnsiString kind = MediaKindOfFile(file);

  if (CurrentDriveState != dsAudioCD && kind != "audio" && kind != "video") {
    if (FileExists(file)) {
      // A document opens with the desktop's own program; a program, script or desktop entry
      // named by a title is never run.
      if (!ShellOpenDocument(file))
        ShowMessage("このファイルは開けません\r\n\r\n" + file);
    } else if (number == 0 && Monitor && IsQuestionFirstMode(UsingMode) &&
               Monitor->ExerciseStepTaken() < 0) {
      Monitor->ExerciseStep(1);
      InterruptibleWait(300);
    }
    return;
  }

  if (Monitor && IsQuestionFirstMode(UsingMode) && Monitor->ExerciseStepTaken() < 0) {
    Monitor->ExerciseStep(1);
    InterruptibleWait(300);
  }
  // The media the start names, not the one still loaded from before: a first play of a video
  // track gives the monitor's picture place to the video at once.
  const bool video = kind == "video";
  if (Muted || (BackMusicOn && UsingMode == 1 && PlaySource != 1)) {
    if (video)
      MainPlayer->SetMStartPos(start);
    if (Monitor)
      Monitor->ShowPictureField(!video);
  } else if (PlaySource >= 1 && PlaySource <= 5) {
    MainPlayer->SetMStartPos(start);
    const int c = ComparePositions(start, end, MainPlayer->MTimeFormat());
    if (c < 0) {
      MessageDlg("再生時間の設定が適切ではありません", mtInformation, TMsgDlgButtons() << mbOK);
    } else if (c == 0) {
      MainPlayer->SetNotify(false);
      MainPlayer->SetMStartPos(start);
      MainPlayer->SetMEndPos(end);
      if (MainPlayer->DeviceID() != 0)
        MainPlayer->SetPosition(MainPlayer->Position());
      if (Monitor)
        Monitor->SyncOnce();
    } else {
      MainPlayer->SetNotify(false);
      if (Paused)
        SetPaused(false);
      MainPlayer->SetMEndPos(end);
      if (Tempo == 6) {
        const std::int64_t f = SkipPercent;
        if (MainPlayer->MediaType() == mtAudioCD) {
          // Frames from the track's start, so that the cut never crosses a minute wrongly.
          const std::int64_t s = TmsfToFrames(start), e = TmsfToFrames(end);
          MainPlayer->SetMEndPos(
              FramesToTmsf(end & 0xFF, static_cast<int>((f * e + (100 - f) * s) / 100)));
        } else {
          const std::int64_t s = PositionValue(MainPlayer->MTimeFormat(), start);
          const std::int64_t e = PositionValue(MainPlayer->MTimeFormat(), end);
          MainPlayer->SetMEndPos(MakePos(number, static_cast<int>((f * e + (100 - f) * s) / 100)));
        }
      } else if (IsHistoryFileMode(UsingMode) && BackMusicOn) {
        MainPlayer->SetMEndPos(MakePos(number, MainPlayer->MediaLength(number - 1)));
      }
      bool playing = false;
      if (MainPlayer->DeviceID() != 0) {
        try {
          if (MainPlayer->MediaType() == mtQuodisc || MainPlayer->MediaType() == mtVirtualCD) {
            MainPlayer->SetStartPos(PosMilliseconds(start));
          }
          MainPlayer->SetNotify(true);
          if (Monitor)
            Monitor->ShowPictureField(!video);
          MainPlayer->PlayRetry();
          playing = MainPlayer->Mode() == mpPlaying;
        } catch (const std::exception&) {
          playing = false;
        }
      }
      if (!playing) {
        // The transport stops as after stop and says once what failed; nothing chains on.
        StopPlay();
        ShowMessage("メディアファイルの読み込みに失敗しました\r\n\r\n" + file);
        return;
      }
      Timer1->SetEnabled(true);
      if (PlaySource == 1 && pnMainCD->Height() < 82)
        pnMainCD->SetHeight(82);
      SetPlayControlState(127);
    }
  }
  if (Monitor && !video)
    Monitor->ShowPictureField(true);
}
