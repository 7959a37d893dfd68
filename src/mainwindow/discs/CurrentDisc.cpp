// TForm1: the disc in use: its code, record file and title folder; closing it; and the few
// services of the title library that reading a disc calls.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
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
  DiscSerial = Code == "code error" ? AnsiString() : Code;
  if (DiscSerial.empty())
    return;
  const AnsiString recordFolder = DiscTitlesFolder(DataDir(), DiscSerial);
  if (!recordFolder.empty()) {
    ForceDirectories(recordFolder);
    PlayRecIni = recordFolder + "PlayRec.ini";
  }
  SetDiscCaption("");
  TitleFilter = "（すべて）";
  if (OpenSearchWindow)
    OpenSearchWindow->SetCurrentDisc(DiscSerial);
  LoadDiscNamesForDisc();
  DiscTitleDir = DiscTitleDirOf(DiscSerial);
  LoadRecentTitlesForDisc();
  // The word-book program is another program: it is told nothing of the disc.
}

void TForm1::CloseDisc()
{
  if (DiscTitleDir.empty())
    return;
  StopPlay();
  CloseTitleForDisc();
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
}

// ---- the title library's services, with the least the disc code needs until they are built

bool TForm1::CloseTitleForDisc()
{
  return (DataState & dstTitleOpen) == 0;
}

bool TForm1::HistoryTitleAvailableForDisc()
{
  return false;
}

bool TForm1::OpenHistoryTitleForDisc()
{
  return false;
}

void TForm1::ShowDiscTitleList()
{
  // Until the title list is built the disc shows its tracks.
  if (CDTracks->Count() == 0)
    return;
  SetPlaySource(1);
  SetPanelLayout(PanelLayout | 2);
  PlaceDiscRow();
  pcPlayerList->SetActivePage(tsCDTrack);
}

void TForm1::LoadDiscNamesForDisc()
{
  // The disc's own name, as it was given to it, is the caption's disc part.
  const AnsiString folder = DiscTitleDirOf(DiscSerial);
  if (folder.empty() || !FileExists(folder + "\\PlayCDs.ini"))
    return;
  TIniFile ini(folder + "\\PlayCDs.ini");
  const AnsiString title = ini.ReadString(DiscSerial, "Title", "");
  if (!title.empty())
    SetDiscCaption(title);
}
void TForm1::LoadRecentTitlesForDisc()
{}

AnsiString TForm1::SelectWorkFromDiscs()
{
  return AnsiString();
}

void TForm1::PopupVirtualCDMenu()
{}
void TForm1::NoteContentsTable()
{}
