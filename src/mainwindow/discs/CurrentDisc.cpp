// TForm1: the disc in use: its code, record file and title folder; closing it; and the few
// services of the title library that reading a disc calls.
#include "mainwindow/PlayU.h"

#include "mainwindow/titles/MiStringList.h"
#include "titledata/title/PlayTitles.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

AnsiString TForm1::DiscTitleDirOf(const AnsiString& Code)
{
  AnsiString base;
  const AnsiString exe = ExeDir();
  const bool ownDrive =
      CurrentDrive == 0 ||
      (!exe.empty() && UpperCase(exe.substr(0, 1)) == UpperCase(AnsiString(1, CurrentDrive)));
  if (CurrentDriveState == dsAudioCD || CurrentDriveState == dsQuodisc || ownDrive)
    base = exe;
  else if (CurrentDriveState == dsLAN)
    base = IncludeTrailingBackslash(GetDriveBasePath());
  else
    base = AnsiString(1, CurrentDrive) + ":\\orva\\player\\";
  return DiscTitlesPath(base, Code);
}

void TForm1::SetCurrentDisc(const AnsiString& Code)
{
  // Until the disc's titles are listed there is no title menu to offer.
  for (TAction* a : {acShowMenuTogle, acFileRecord, acOpenMokuji})
    a->SetVisible(false);
  if (miGakushuRireki)
    miGakushuRireki->SetEnabled(false);
  DiscSerial = Code == "code error" ? AnsiString() : Code;
  if (DiscSerial.empty())
    return;
  if (miGakushuRireki)
    miGakushuRireki->SetEnabled(true);
  const AnsiString recordFolder = DiscTitlesFolder(DataDir(), DiscSerial);
  if (!recordFolder.empty()) {
    ForceDirectories(recordFolder);
    SetPlayRecIni(recordFolder + "PlayRec.ini");
  }
  SetDiscCaption("");
  TitleFilter = "（すべて）";
  if (OpenSearchWindow)
    OpenSearchWindow->SetCurrentDisc(DiscSerial);
  LoadDiscNamesForDisc();
  DiscTitleDir = DiscTitleDirOf(DiscSerial);
  for (TAction* a : {acGatherCardB, acGatherCardHomeB})
    if (a)
      a->SetEnabled(SoundDictionaryAvailable());
  LoadWordsDic(DiscTitleDir + "\\" + "WordsDic.dat");
  LoadRecentTitlesForDisc();
  ReopenMostRecentTitle();
  // The word-book program is another program: it is told nothing of the disc.
}

bool TForm1::SoundDictionaryAvailable() const
{
  // The word-book program is looked for by its bare name, in the working folder.
  return !DiscTitleDir.empty() && FileExists(DiscTitleDir + "\\" + "WordsDic.dat") &&
         FileExists("WordsOv.exe");
}

void TForm1::ReopenMostRecentTitle()
{
  // A title with unsaved edits stays: the learner has not been asked to let it go.
  if (IsTitleModified() || WaveModified)
    return;
  TitleOpening opening(*this);
  for (int i = 0; i < RecentTitles->Count(); ++i) {
    const AnsiString file = ExpandPlayerRelativePath(RecentTitles->Strings(i));
    if (!FileExists(file))
      continue;
    TCompressStringList lines;
    try {
      lines.LoadFromFile(file);
    } catch (const std::exception&) {
      continue;
    }
    const int at = lines.IndexOfName("VolSerialNum");
    if (at < 0 || lines.ValueFromIndex(at) != DiscSerial)
      continue;
    // Only the first title that belongs to this disc is tried. A title still open is let go
    // first: read over it, its name would stand for the other title's phrases meanwhile.
    if (SameFileName(file, TitleFileName) || !CloseTitleForDisc())
      return;
    if (OpenTitle(file, true))
      SetCurrentTitleFile(file);
    return;
  }
}

bool TForm1::CloseDisc()
{
  if (DiscTitleDir.empty())
    return true;
  StopPlay();
  if (!CloseTitleForDisc())
    return false;
  DiscTitleDir.clear();
  RecentTitles->Clear();
  cbStartTra->Items()->Clear();
  cbEndTra->Items()->Clear();
  TitleFileName.clear();
  SetDataState(0);
  SetUsingMode(0);
  SetPanelLayout(0);
  tvTitles->Items()->Clear();
  CDTracks->Clear();
  MainPlayer->ClearMedia();
  lvVCDTrack->Items()->SetCount(0);
  lvCDTrack->Items()->SetCount(0);
  SetCurrentDisc("");
  SetDiscCaption("");
  if (OpenSearchWindow)
    OpenSearchWindow->SetCurrentDisc("");
  return true;
}

// ---- the title library's services, with the least the disc code needs until they are built


namespace {

TTitleCardItem EntryOf(const TLastTitleEntry& e)
{
  return TTitleCardItem{e.DriveState, e.VolSerialNum, e.CDName, e.TitleFile};
}

}  // namespace

bool TForm1::HistoryTitleAvailableForDisc() { return IsHistoryTitleAvailable(EntryOf(LastTitleEntry)); }

bool TForm1::OpenHistoryTitleForDisc()
{
  if (!OpenHistoryTitle(EntryOf(LastTitleEntry)))
    return false;
  // The phrase that was selected when the program last closed is selected again.
  if (LastTitleIndex > 0 && LastTitleIndex < lvPhrases->Items()->Count())
    SelectOnlyRow(lvPhrases, LastTitleIndex);
  return true;
}

void TForm1::ShowDiscTitleList()
{
  PlaceDiscRow();
  acOpenMokujiExecute(this);
}

void TForm1::LoadDiscNamesForDisc() { LoadDiscNames(); }

void TForm1::LoadRecentTitlesForDisc()
{
  // The disc's own recent titles, kept per disc code.
  RecentTitles->IniFileName = TitleRecordFile();
  RecentTitles->SetSection(DiscSerial);
  if (!DiscSerial.empty())
    RecentTitles->LoadFromIni();
}


void TForm1::PopupVirtualCDMenu() { PopupDiscMenu(); }
void TForm1::NoteContentsTable() { CheckContentsTable(); }
