// TForm1: title-page handlers, disc documents and small helpers.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/Waves.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayPackageModes.h"

#include <algorithm>
#include <climits>

namespace {

// What SavePlayState keeps for the run.
struct TPlayStateSnapshot {
  // These defaults are what SavePlayState(false) applies when nothing was saved before it in the
  // run.
  bool LoopPlay = false, RandomPlay = false, AutoPause = false, ImageShow = false;
  bool Underline = false, Caret = true, Muted = false;
  unsigned char Panes = 6;
  int MainFontIndex = -1, SubFontIndex = -1, Volume = 0;
} g_snapshot;

}  // namespace

// The result is false after a message about a missing file or application, or when the user
// declines to go on without the anchor; otherwise it is that of ShellOpenDocument.
bool TForm1::OpenDocumentAt(const AnsiString& FileName, const AnsiString& Anchor)
{
  if (!FileExists(FileName)) {
    ShowMessage("ファイルがありません" + AnsiString("\r\n\r\n") + FileName);
    return false;
  }
  if (FindExecutable(FileName).empty()) {
    ShowMessage(ExtractFileName(FileName) + "\r\n\r\n" +
                "このファイルを開けるアプリケーションがありません");
    return false;
  }
  AnsiString anchor = Trim(Anchor);
  if (!anchor.empty()) {
    std::string bytes;
    ReadFileBytes(FileName, bytes);
    // File and anchor are both lower-cased, so case does not matter. The name has to be the tag's
    // last attribute: <a name=top> and <a name="top"> are found, <a name="top" class=x> is not and
    // brings up the question.
    const AnsiString text = LowerCase(bytes);
    const AnsiString a = LowerCase(anchor);
    if (text.find(Format(" name=%S>", {a})) == AnsiString::npos &&
        text.find(Format(" name=\"%S\">", {a})) == AnsiString::npos) {
      // An anchor that names a using mode is shown to the user under its exercise name; 0 means it
      // names none. The anchor passed on stays the same.
      const int mode = UsingModeOfName(anchor);
      const AnsiString shown =
          mode != 0 ? ExerciseNameOfMode(static_cast<TUsingMode>(mode), anchor) : anchor;
      if (MessageDlg(Format("ドキュメントに検索キー < %S > はありません", {shown}) + "\r\n\r\n" +
                         "かまわずドキュメントを開きますか？",
                     mtConfirmation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
        return false;
    }
  }
  // Handed to the desktop as a document: nothing a disc names is ever run.
  return ShellOpenDocument(FileName, anchor);
}

void TForm1::tbPlayTitleClick(TObject*)
{
  // Every click restarts the second within which the next one is ignored.
  const unsigned now = GetTickCount();
  // The unsigned difference holds when the tick count wraps: from 4294967196 to 200 it is 300.
  // PlayTitleClicked keeps the very first click from being measured against a tick that was never
  // set.
  const bool tooSoon = PlayTitleClicked && now - PlayTitleClickTick < 1000;
  PlayTitleClicked = true;
  PlayTitleClickTick = now;
  if (tooSoon)
    return;
  if (!AutoPlayTitles) {
    PlaySelectedTitle();
    return;
  }
  TListItem* focused = lvTitles->ItemFocused();
  if (!focused)
    return;
  if (!TitlePlayList)
    TitlePlayList = std::make_unique<TStringList>();
  // The list object is reused between plays, so the old titles go before new ones are added.
  TitlePlayList->Clear();
  // Checked titles or a selection of two or more rows are played as chosen; otherwise the list
  // starts at the focused row.
  if ((clbSelTitles->Visible() && clbSelTitles->Items()->Count() > 0) ||
      lvTitles->SelCount() >= 2) {
    CollectSelectedTitles();
    for (int i = 0; SelectedTitles && i < SelectedTitles->Count(); ++i)
      TitlePlayList->Add(SelectedTitles->Strings(i));
  } else {
    const int count = lvTitles->Items()->Count();
    const int at = focused->Index();
    // The file name is the fourth sub-item of the row, relative to TitleListFolder.
    const auto fileOf = [this](int row) {
      TStrings* sub = lvTitles->Items()->Item(row)->SubItems();
      return TitleListFolder + (sub && sub->Count() > 3 ? sub->Strings(3) : AnsiString());
    };
    for (int row = at; row < count; ++row)
      TitlePlayList->Add(fileOf(row));
    // With 5 rows and the focus on row 2 the order is 2, 3, 4 and then, when repeating, 0, 1, so
    // each row comes once.
    if (RepeatTitleList)
      for (int row = 0; row < at; ++row)
        TitlePlayList->Add(fileOf(row));
  }
  // Index 0 belongs to the title opened below; it is set anew with each list so that no position
  // of an earlier list remains.
  TitlePlayIndex = 0;
  TitlePlayWrap = RepeatTitleList;
  if (TitlePlayList->Count() == 0) {
    ShowMessage("再生リストにタイトルの登録がありません");
    return;
  }
  // Page, play source and monitor are touched only once the first title is open, and all are set
  // before ExecutePlay.
  if (!OpenLinkedTitleFile(TitlePlayList->Strings(0)))
    return;
  acOpenMokuji->Execute();
  SetPlaySource(2);
  if (Monitor)
    Monitor->ShowMonitor();
  ExecutePlay();
}

bool TForm1::IsUsingModeAvailable(int Mode)
{
  // The range test also makes the cast to TUsingMode in the lambda below valid.
  if (!Package || Mode < 0 || Mode >= UsingModeCount)
    return false;
  const bool music = BackMusicOn;
  // A lambda, so the package is examined only for the modes that depend on its contents.
  const auto phrases = [&] { return IsPackageUsableFor(static_cast<TUsingMode>(Mode), *Package); };
  switch (Mode) {
  // Depends on the background music alone; the package's contents are not asked.
  case 5:
    return !music;
  case 9:
  case 10:
  case 21:
  case 22:
  case 23:
  case 24:
  case 25:
  case 26:
  case 41:
  case 54:
  case 63:
    return phrases();
  // The one mode here that needs the background music on, and the matching cards as well.
  case 49:
    return Package->HasHojuwExVoiceCards() && music;
  // An open package is enough for these.
  case 4:
  case 50:
  case 51:
  case 52:
  case 53:
  case 55:
  case 56:
  case 57:
  case 59:
  case 61:
  case 62:
    return true;
  // Modes not listed above need usable contents and the background music off.
  default:
    return phrases() && !music;
  }
}

bool TForm1::HasWaveData(TOrvaMediaPlayer* Player)
{
  if (!Player || (Player->MediaType() != mtQuodisc && Player->MediaType() != mtVirtualCD))
    return false;
  // The file open in the player, else the current entry of its media list (numbered from 1).
  AnsiString file = Player->FileName();
  // CurrentMedia 3 gives index 2; 0 is raised to 1 first, so it gives index 0 and not -1.
  if (file.empty())
    file = Player->MediaFile(std::max(Player->CurrentMedia(), 1) - 1);
  const AnsiString kind = MediaKindOfFile(file);
  if (kind == "video") {
    // A video's sound is looked for in a wave file beside it: lesson.avi needs lesson.wav. An
    // audio file is loaded itself.
    file = ChangeFileExt(file, ".wav");
    if (!FileExists(file))
      return false;
  } else if (kind != "audio") {
    return false;
  }
  TDispWave wave;
  wave.LoadFromFile(file);
  return wave.DataSize() > 0;
}

// There is one snapshot: a second save replaces the first, so pairs of save and restore cannot be
// nested.
void TForm1::SavePlayState(bool Save)
{
  TPlayStateSnapshot& s = g_snapshot;
  if (Save) {
    s.LoopPlay = LoopPlay;
    s.RandomPlay = RandomPlay;
    s.AutoPause = AutoPause;
    s.ImageShow = ImageShow;
    s.Caret = CaretOn;
    s.Panes = ShowTexts;
    s.MainFontIndex = cbFontSize->ItemIndex();
    s.SubFontIndex = cbFontSizeSub->ItemIndex();
    s.Muted = Muted;
    s.Volume = GetVolume();
    return;
  }
  SetLoopPlay(s.LoopPlay);
  SetRandomPlay(s.RandomPlay);
  SetAutoPause(s.AutoPause);
  SetImageShow(s.ImageShow);
  SetCaret(s.Caret);
  SetTextPanes(s.Panes);
  cbFontSize->SetItemIndex(s.MainFontIndex);
  // The handler is called explicitly after the index is set, so the restored size goes through the
  // same path as a change by the user.
  if (cbFontSize->OnChange)
    cbFontSize->OnChange(cbFontSize);
  cbFontSizeSub->SetItemIndex(s.SubFontIndex);
  if (cbFontSizeSub->OnChange)
    cbFontSizeSub->OnChange(cbFontSizeSub);
  SetMute(s.Muted);
  SetVolume(s.Volume);
}

void TForm1::SpeedButton1Click(TObject*)
{
  if (!Package)
    return;
  // Positions are packed (the media number sits in the low byte): the times are taken as
  // milliseconds of their media, and each item counts only its own part of a shared text.
  const auto ms = [this](const TPlayCardItem& item, int pos) -> long long {
    const int value = PositionValue(item.TimeFormat, pos);
    // 75 frames make a second: 150 becomes 2000 ms.
    if (item.TimeFormat == mtfTMSF)
      return value * 1000LL / 75;
    if (item.TimeFormat == mtfFrames && MainPlayer) {
      // Media are numbered from 1 in a position but from 0 in the player. At 40 ms a frame, 250
      // frames are 10000 ms; without a player or a positive frame time the value is used as it is.
      const double perFrame = MainPlayer->MediaMillPerFrame(TrackOfPos(pos) - 1);
      if (perFrame > 0)
        return static_cast<long long>(value * perFrame);
    }
    return value;
  };
  int words = 0;
  // Starting from the extremes lets the first item set both ends.
  long long first = LLONG_MAX, last = LLONG_MIN;
  TUndoPlayCardList& cards = Package->Cards;
  for (int i = 0; i < cards.Count(); ++i) {
    const TPlayCardItem item = cards.Item(i);
    words += CountWords(cards.GetRangeText(i));
    first = std::min(first, ms(item, item.StartPos));
    last = std::max(last, ms(item, item.EndPos));
  }
  // The span runs from the earliest start to the latest end, pauses between items included. With
  // no cards the two extremes must not be subtracted, as that would overflow.
  const int seconds = cards.Count() > 0 ? static_cast<int>((last - first) / 1000) : 0;
  // 300 words in 120 seconds give 150 wpm. A span under one second counts as 0 and clears the
  // label, which also avoids a division by zero.
  if (seconds > 0)
    lbWords->SetCaption(Format("%D 単語, %D 秒 %D wpm", {words, seconds, words * 60 / seconds}));
  else
    lbWords->SetCaption("");
}

void TForm1::pnFloatingVideoMouseDown(TObject*, TMouseButton Button, TShiftState, int, int)
{
  // The panel is moved by a drag of its inside, as by a caption.
  if (Button != mbLeft)
    return;
  // What moves is the form that holds the panel; without one the click has no effect.
  if (TCustomForm* host = GetParentForm(pnFloatingVideo))
    host->StartSystemMove();
}
