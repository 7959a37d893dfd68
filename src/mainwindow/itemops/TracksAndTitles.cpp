// TForm1: virtual tracks from selected items, titles cut from tracks at a fixed interval, speakers
// from speaker notation, and the title's master picture.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "mainwindow/display/dlgSaveCtrlState.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFTime.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>

// Turns what is selected in the form's lists into virtual tracks and whole titles, and also
// handles speaker notation and the master picture. A virtual track joins the current Package
// inside an undo group. Cutting disc tracks uses that same Package as its work area, so the open
// title must be closed first; each track then replaces the contents left by the one before.
// Speaker notation is processed in a separate package for each file.
void TForm1::acMakeVTrackExecute(TObject*)
{
  MakeVirtualTrack(false);
}

// The new track runs from the earliest start to the latest end among the selected rows, gaps
// included: rows at 100-200 and 300-450 give 100-450. Silent skips only the title question; the
// refusals still show their message.
void TForm1::MakeVirtualTrack(bool Silent)
{
  if (!(PanelLayout & 2) && ActiveControl() != lvTitles)
    return;
  TPlayCards* list = ActiveList;
  const std::vector<int> rows = SelectedRowsOf(lvPhrases);
  if (!list || rows.empty())
    return;
  int track = -1, startRow = -1, endRow = -1, start = 0, end = 0;
  AnsiString title;
  bool titled = false;
  for (int row : rows) {
    if (row >= list->Count())
      continue;
    const int st = list->GetStartTrack(row), et = list->GetEndTrack(row);
    if (st != et) {
      MessageBeep();
      ShowMessage("仮想トラックは、同一トラック内のフレームに限ります");
      return;
    }
    if (track < 0)
      track = st;
    else if (st != track) {
      MessageBeep();
      ShowMessage("仮想トラックは、同一トラック内のフレームに限ります\r\n\r\n"
                  "複数のトラックにまたがってフレームを選択しないでください");
      return;
    }
    const int sv = list->GetStartValue(row), ev = list->GetEndValue(row);
    // The row test lets the first usable row in whatever its value, since start and end begin at
    // 0. The two extremes may come from different rows.
    if (startRow < 0 || sv < start) {
      start = sv;
      startRow = row;
    }
    if (endRow < 0 || ev > end) {
      end = ev;
      endRow = row;
    }
    if (!titled) {
      const AnsiString range = Trim(list->GetRangeText(row));
      if (!range.empty()) {
        title = range;
        titled = true;
      }
    }
  }
  if (startRow < 0)
    return;
  // The number is the one the new track will take: with two tracks present the title begins with
  // 03.
  title = Format("%.2D %S", {Package->VirtualTracks.Count() + 1, title});
  const int d = end - start;
  if (d < 1) {
    MessageBeep();
    ShowMessage("設定時間が不適切です");
    return;
  }
  if (!Silent &&
      !InputQuery("仮想トラックタイトル入力", "仮想トラックのタイトルを入力してください", title))
    return;
  const TPlayCardItem first = list->Item(startRow);
  int seconds = 0;
  if (first.TimeFormat == mtfFrames) {
    // Frame counts carry no fixed number a second: the entry's frame length converts them.
    seconds = MainPlayer->UnitsToMs(d, track) / 1000;
  } else {
    // Outside milliseconds a second has 75 units here, so a span of 6150 gives 82 seconds, shown
    // as minute 1, second 22.
    seconds = d / (first.TimeFormat == mtfTrackMilliseconds ? 1000 : 75);
  }
  TPlayCardItem vt;
  vt.MainText = Format("%2D:%.2D", {seconds / 60, seconds % 60});
  vt.SubText = title;
  vt.StartPos = first.StartPos;
  vt.EndPos = list->Item(endRow).EndPos;
  vt.TimeFormat = Package->TimeFormat;
  {
    Package->VirtualTracks.BeginGroupUndo("作成");
    try {
      Package->VirtualTracks.AddRec(vt);
    } catch (...) {
      Package->VirtualTracks.EndGroupUndo();
      throw;
    }
    Package->VirtualTracks.EndGroupUndo();
  }
  lvVCDTrack->Items()->SetCount(Package->VirtualTracks.Count());
  lvVCDTrack->Invalidate();
  SetDataState(DataState | dstVirtualTracks);
}

bool TForm1::CloseTitleForCreate()
{
  // A title with a file is asked about by the close itself; one without is asked here, and
  // stays open when the user cancels.
  if ((DataState & dstTitleOpen) &&
      (!TitleFileName.empty() || !IsTitleModified() || ConfirmSaveTitle("")))
    acFileCloseExecute(acFileClose);
  // The state is read again because the close may have been skipped or may not have gone through;
  // the caller goes on to clear Package only on true.
  if (!(DataState & dstTitleOpen))
    return true;
  ShowMessage("開いているタイトルを閉じてください");
  return false;
}

int TForm1::ChooseItemSeconds()
{
  TStringList entries;
  for (int i = 1; i <= 10; ++i)
    entries.Add(IntToStr(i) + " sec");
  const int chosen = MessageDlgComboBox("１項目の秒数を選択する", &entries, 0, "", "");
  // The dialog counts from 0 and the entries from 1 second, so choice 4 means 5 seconds. A
  // negative result becomes -1, which both callers take as a reason to stop.
  return chosen < 0 ? -1 : chosen + 1;
}

void TForm1::acCreateAtIntervalExecute(TObject*)
{
  if (!CloseTitleForCreate())
    return;
  const std::vector<int> rows = SelectedRowsOf(lvCDTrack);
  if (rows.empty()) {
    ShowMessage("タイトルを作成するトラックを選択しましょう");
    return;
  }
  const int seconds = ChooseItemSeconds();
  if (seconds <= 0)
    return;
  for (int row : rows) {
    const int index = CDTracks ? IndexOfObject(*CDTracks, row + 1) : -1;
    if (index < 0)
      continue;
    const AnsiString name = ChangeFileExt(ExtractFileName(CDTracks->Item(index).MediaFile), "");
    // A false result, such as a refused overwrite, doesn't stop the remaining tracks.
    CreateTitleAtIntervals(row, seconds, name);
  }
  MessageBeep();
}

// Seconds outside 1 to 15 make it ask for itself. The questions all come before Package is
// cleared, so a refusal leaves its contents untouched.
bool TForm1::CreateTitleAtIntervals(int Row, int Seconds, const AnsiString& Name)
{
  if (Seconds < 1 || Seconds > 15) {
    Seconds = ChooseItemSeconds();
    if (Seconds < 1)
      return false;
  }
  const int index = CDTracks ? IndexOfObject(*CDTracks, Row + 1) : -1;
  if (index < 0)
    return false;
  const AnsiString file = DiscTitlesFolder(ExeDir(), DiscSerial) + Name + TitleFileExtension;
  // A title of the same name is written over only when the user agrees.
  if (FileExists(file) &&
      MyMessageDlg("同じ名前があります、上書きしてもいいですか？\r\n\r\n" + Name, mtCustom,
                   mbYesNo()) != mrYes)
    return false;
  const TPlayCardItem trackItem = CDTracks->Item(index);
  MainPlayer->SetMStartPos(trackItem.StartPos);
  Package->Clear();

  const int track = TrackOfPos(trackItem.StartPos);
  const int entry = track - 1;
  std::uint8_t format = MainPlayer->MediaTimeFormat(entry);
  if (format == mtfNone)
    format = MainPlayer->MTimeFormat();
  // step and length must share a unit, as the loop measures one against the other: 5 seconds are
  // 5000 in milliseconds and 375 in TMSF, whose length is turned into frames.
  int step = 1000 * Seconds;
  int length = MainPlayer->MediaLength(entry);
  if (format == mtfTMSF) {
    step = 75 * Seconds;
    length = TmsfToFrames(length);
  } else if (format == mtfFrames) {
    // Each item lasts the chosen seconds: the frames of that many milliseconds.
    const double perFrame = MainPlayer->MediaMillPerFrame(entry);
    // The frame length is rounded to whole milliseconds, or taken as 1000 when not positive. At
    // 33.4 ms, 5 seconds become 5000 / 33 = 151 frames; the outer max keeps step at 1 or more,
    // without which the loop would not advance.
    const int ms = perFrame > 0 ? static_cast<int>(perFrame + 0.5) : 1000;
    step = std::max(1, 1000 * Seconds / std::max(1, ms));
  }
  if (length <= 0)
    length = MainPlayer->Length();

  // Positions start from the track number alone, and each item's end is the next one's start. A 12
  // second track cut at 5 gives items of 5, 5 and 2 seconds, since the last part takes what is
  // left.
  int p = track;
  for (int offset = 0; offset < length;) {
    const int part = std::min(step, length - offset);
    TPlayCardItem item;
    item.TimeFormat = format;
    item.StartPos = p;
    item.EndPos = AddToPos(p, part, format);
    Package->Cards.AddRec(item);
    p = item.EndPos;
    offset += part;
  }
  Package->Header.Add(Format("%S=%S", {AnsiString("VolFileTitle"), Name}));
  Package->Header.Add(Format("%S=%S", {AnsiString("VolSerialNum"), DiscSerial}));
  ForceDirectories(ExtractFileDir(file));
  const bool saved = Package->SaveToFile(file, UserName, "", "");
  Package->Cards.ClearUndo();
  return saved;
}

void TForm1::miCastToTagTitleClick(TObject*)
{
  CollectSelectedTitles();
  if (SelectedTitles->Count() == 0)
    return;
  if (MyMessageDlg("話者表記<Tom: >から<話者>を作成し、話者表記を削除します\r\n\r\nよろしいか？",
                   mtCustom, mbYesNo()) != mrYes)
    return;
  // A title that could not be written back keeps its notation: it is named, never passed off
  // as done.
  AnsiString unsaved;
  for (int i = 0; i < SelectedTitles->Count(); ++i) {
    const AnsiString file = SelectedTitles->Strings(i);
    TPlayPackage title;
    title.Player = MainPlayer;
    if (!title.LoadFromFile(file, true, CurrentDriveState))
      continue;
    // The file is written only when ExtractAllSpeakers returns true; otherwise the && leaves it as
    // it was.
    if (ExtractAllSpeakers(title.Cards) && !SaveKeepingAuthors(title, file, false))
      unsaved += "\r\n" + file;
  }
  if (unsaved.empty())
    ShowMessage("終了しました");
  else
    MyMessageDlg("保存できませんでした\r\n" + unsaved, mtWarning, mbOKOnly());
}

void TForm1::acEditMasterImageExecute(TObject*)
{
  if (ActiveControl() != lvPhrases || !ActiveList)
    return;
  const std::vector<int> rows = SelectedRowsOf(lvPhrases);
  if (rows.size() != 1 || rows[0] >= ActiveList->Count()) {
    ShowMessage("項目を１つだけ選択してください");
    return;
  }
  const AnsiString picture = ActiveList->Item(rows[0]).Picture;
  AnsiString chosen;
  bool ok = false;
  if (ChooseMasterPicture) {
    ok = ChooseMasterPicture(picture, chosen);
  } else {
    TOpenDialog dialog(this);
    dialog.SetFilter("画像|*.jpg;*.jpeg;*.bmp;*.qvj|すべて|*.*");
    dialog.SetFileName(ExpandPicturePath(picture));
    ok = dialog.Execute();
    chosen = dialog.FileName();
  }
  if (!ok)
    return;
  // An empty choice and the word nil pass unchanged; other names go through ExtractPicturePath.
  SetMasterImage(chosen.empty() || chosen == "nil" ? chosen : ExtractPicturePath(chosen));
}

// Saves the settings at once, but only when the name changes and dlgSaveCtrlState exists; without
// that dialog the name is just kept in the field.
void TForm1::SetMasterImage(const AnsiString& FileName)
{
  if (FileName == MasterImageFile)
    return;
  MasterImageFile = FileName;
  if (dlgSaveCtrlState) {
    dlgSaveCtrlState->CollectState();
    dlgSaveCtrlState->SaveState(false);
  }
}
