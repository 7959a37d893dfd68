// TForm1: opening, adding, saving, overwriting, closing and reopening titles.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/text/MaskStringList.h"
#include "mainwindow/modes/ModeState.h"
#include "mainwindow/shell/MainHelpers.h"
#include "mainwindow/titles/MiStringList.h"
#include "mainwindow/titles/TitleFiles.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/title/CompressedLines.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include <algorithm>
#include <memory>

namespace {

const char* const kCRLF = "\r\n";

// The busy cursor for the span of one piece of work.
class BusyCursor {
public:
  BusyCursor() : previous_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~BusyCursor() { Screen->SetCursor(previous_); }

private:
  TCursor previous_;
};

// The time format of the medium a title's phrases (or, without phrases, its virtual tracks) play
// from. On a disc of media files each file keeps its own: the player's current one may be another
// title's (the video beside the sound titles), or none at all since the title was opened; 0 when
// the title names no medium the player holds.
std::uint8_t TimeFormatOfTitleMedium(const TOrvaMediaPlayer& player, const TPlayCards* items,
                                     const TPlayCards* virtualTracks)
{
  if (player.MediaType() != mtQuodisc && player.MediaType() != mtVirtualCD)
    return 0;
  for (const TPlayCards* list : {items, virtualTracks})
    for (int i = 0; list && i < list->Count(); ++i) {
      const int track = list->GetStartTrack(i);
      if (track >= 1 && track <= player.MediaCount())
        return player.MediaTimeFormat(track - 1);
    }
  return 0;
}

bool IsDisplayKey(const AnsiString& name)
{
  for (const char* key : DisplayKeys)
    if (SameText(name, key))
      return true;
  return false;
}

AnsiString NameOfLine(const AnsiString& line)
{
  const std::size_t eq = line.find('=');
  return eq == AnsiString::npos ? line : line.substr(0, eq);
}

// Window-side keys whose lines a write sets itself, from the window's state.
bool IsWindowSideKey(const AnsiString& name)
{
  static const char* const keys[] = {"JmpPag",       "KarutatoriNum", "KarutatoriAlign", "SPackCnt",
                                     "iAttribute",   "PlayMode",      "SelIndex",        "Parent",
                                     "VolFileTitle", "VolSerialNum"};
  for (const char* k : keys)
    if (SameText(name, k))
      return true;
  return false;
}

bool IsMaskLine(const AnsiString& name)
{
  return SameText(name, "Mask") || SameText(name, "MaskColor") || SameText(name, "MaskReverse") ||
         SameText(name, "MaskUnderBar");
}

// Sets name=value: replaced in place when the header has it, appended otherwise. An empty value
// removes an earlier line, so that a value gone back to its default does not stay behind.
void SetHeaderKey(TStringList& header, const AnsiString& name, const AnsiString& value)
{
  const int at = header.IndexOfName(name);
  if (value.empty()) {
    if (at >= 0)
      header.Delete(at);
    return;
  }
  const AnsiString line = name + "=" + value;
  if (at >= 0)
    header.SetStrings(at, line);
  else
    header.Add(line);
}

int IntValue(const TStringList& header, const char* name, int def)
{
  return StrToIntDef(Trim(header.Values(name)), def);
}

}  // namespace

bool TForm1::AskTitleName(AnsiString& Name, const AnsiString& FileName)
{
  if (MyMessageDlg("このファイルにはタイトルがないので書き込みますか？" + AnsiString(kCRLF) +
                       kCRLF + FileName,
                   mtConfirmation, mbYesNo()) != mrYes)
    return false;
  AnsiString value = Name;
  if (!InputQuery("タイトル/" + FileName, "このファイルに固有のタイトルをつけます", value))
    return false;
  Name = value;
  return true;
}

bool TForm1::LoadTitleFile(const AnsiString& FileName, bool Replace)
{
  if (!FileExists(FileName)) {
    MyMessageDlg(Format("%S%Sファイルが見つかりません", {FileName, AnsiString(kCRLF) + kCRLF}),
                 mtWarning, mbOKOnly());
    return false;
  }
  // A title that replaces the current one is read straight into the window's package (the old
  // one is settled already and a failed read empties it anyway), so that ten thousand items are
  // not copied once more; added items come through a package of their own.
  std::unique_ptr<TPlayPackage> added;
  if (Replace) {
    ++TitleReadings;
    Package->Reset();
    Package->Cards.DisableUndo();
    Package->VirtualTracks.DisableUndo();
  } else {
    added = std::make_unique<TPlayPackage>();
  }
  TPlayPackage& pkg = Replace ? *Package : *added;
  const unsigned reading = TitleReadings;
  pkg.Player = MainPlayer;
  const bool read = pkg.LoadFromFile(FileName, true, CurrentDriveState);
  if (Replace) {
    Package->Cards.EnableUndo();
    Package->VirtualTracks.EnableUndo();
    // The title as read is unchanged. Its set-up below (the boxes, the display settings) lets the
    // user's input in, and what that input changes in the title is an edit: it keeps its undo
    // steps, so that the title counts as modified and the change is saved or asked about.
    Package->ClearUndo();
  }
  if (read) {
    TStringList& header = pkg.Header;
    bool rewrite = false;
    if (header.IndexOfName("VolSerialNum") < 0) {
      if (MyMessageDlg("ファイル固有データがないので書き込みますか？" + AnsiString(kCRLF) + kCRLF +
                           FileName,
                       mtCustom, mbYesNo()) == mrYes) {
        pkg.SetHeaderValueFirst("VolSerialNum", DiscSerial);
        rewrite = true;
      }
    }
    const AnsiString serial = pkg.GetHeaderValue("VolSerialNum");
    if (!serial.empty() && !SameText(serial, DiscSerial)) {
      SetTitleName(pkg.GetHeaderValue("VolFileTitle"));
      const AnsiString msg = AnsiString("ＣＤ番号とタイトル番号が一致しません") + kCRLF + kCRLF +
                             "ファイルの VolSerialNum を現在のＣＤのものに書き換えますか" + kCRLF +
                             kCRLF + Format("CDタイトル [ %S ]", {DiscCaption}) + kCRLF +
                             kCRLF + Format("タイトル名 [ %S ]", {TitleName}) + kCRLF +
                             Format("ファイル名 [ %S ]", {FileName}) + kCRLF + kCRLF;
      if (MyMessageDlg(msg, mtCustom, mbYesNo()) == mrYes) {
        const int at = header.IndexOfName("VolSerialNum");
        header.SetStrings(at, "VolSerialNum=" + DiscSerial);
        rewrite = true;
      }
    }
    TitleDate = pkg.GetHeaderValue("VolDate");
    if (TitleDate.empty()) {
      TitleDate = FormatDateTime(AnsiString(ShortDateFormat) + " " + LongTimeFormat, Now());
      pkg.SetHeaderValueFirst("VolDate", TitleDate);
      rewrite = true;
    }
    TitleFileType = pkg.GetHeaderValue("FileType");
    if (pkg.GetHeaderValue("VolFileTitle").empty() && Replace) {
      AnsiString name = ChangeFileExt(ExtractFileName(FileName), "");
      if (AskTitleName(name, FileName)) {
        pkg.SetHeaderValueFirst("VolFileTitle", name);
        rewrite = true;
      }
    }
    // While the boxes waited, another title may have been read into the package (the launcher,
    // which the main window's activation asks for, opens its choice): that title stays as it was
    // opened, and this reading is given up before anything of it is written or named.
    if (TitleReadings != reading)
      return false;
    if (rewrite) {
      BusyCursor busy;
      SaveKeepingAuthors(pkg, FileName, true);
    }

    const AnsiString fileTitle = pkg.GetHeaderValue("VolFileTitle");
    if (Replace) {
      // The display keys of the title, as applied for it and as loaded.
      // (the lists exist from the first activation on)
      if (AppliedDisplayKeys && LoadedDisplayKeys) {
        ApplyDisplaySettings(&header, AppliedDisplayKeys);
        LoadedDisplayKeys->Assign(*AppliedDisplayKeys);
      }
      JumpPage = header.Values("JmpPag");
      int karuta = IntValue(header, "KarutatoriNum", DefaultKarutaCardCount);
      karuta = std::max(karuta, 3);
      karuta = std::min(karuta, pkg.Cards.Count());
      KarutaCardCount = karuta;
      KarutaAlign = static_cast<unsigned char>(IntValue(header, "KarutatoriAlign", 1));
      TitlePackCount = IntValue(header, "SPackCnt", 1);
      StoredPackCount = TitlePackCount;
      SetPackCount(TitlePackCount);
      if (btSPackCnt)
        btSPackCnt->SetEnabled(false);
      if (TitleName.empty() || !fileTitle.empty())
        SetTitleName(fileTitle);
      Masks->LoadFromList(&header);
      TitleMemoLines->Clear();
    } else if (TitleName.empty()) {
      SetTitleName(fileTitle);
    }
    // The memo entries are the consecutive MEM lines from the first one.
    for (int i = header.IndexOfName("MEM");
         i >= 0 && i < header.Count() && SameText(header.Names(i), "MEM"); ++i)
      TitleMemoLines->Add(header.ValueFromIndex(i));

    if (Monitor) {
      AnsiString hint;
      if (!JumpPage.empty()) {
        AnsiString pageSerial, pageTitle;
        if (ReadTitleFileIdentity(ExpandPlayerRelativePath(JumpPage), pageSerial, pageTitle))
          hint = Format("関連ページ < %S > へのジャンプ", {pageTitle});
        else
          hint = "関連ファイルが見つかりません";
      }
      Monitor->ShowJumpToLinkPage(!JumpPage.empty(), hint);
    }
    // The memos are anchors in the disc's own memo page.
    const bool memo = TitleMemoLines->Count() > 0 && TitleMemoExists();
    if (acOpenTitleMemo)
      acOpenTitleMemo->SetEnabled(memo);
    if (Monitor)
      Monitor->ShowTitleMemoOpen(memo);

    // Setting the title up lets other work run too.
    if (TitleReadings != reading)
      return false;
    if (Replace) {
      Package->FileName = FileName;
    } else {
      Package->Cards.AddCards(pkg.Cards);
      Package->VirtualTracks.AddCards(pkg.VirtualTracks);
      Package->KHSCards.AddCards(pkg.KHSCards);
      Package->KHGCards.AddCards(pkg.KHGCards);
      Package->TimeFormat = pkg.TimeFormat;
    }
  } else {
    Package->Clear();
  }
  lvVCDTrack->Items()->SetCount(Package->VirtualTracks.Count());
  lvPhrases->Items()->SetCount(Package->Cards.Count());
  if (!read)
    MyMessageDlg("このファイルは読めません" + AnsiString(kCRLF) + kCRLF + FileName, mtWarning,
                 mbOKOnly());
  return read;
}

bool TForm1::OpenTitle(const AnsiString& FileName, bool Replace)
{
  TitleOpening opening(*this);
  if (!LoadTitleFile(FileName, Replace))
    return false;
  if (UsingMode == umListen && RecentTitles) {
    RecentTitles->IniFileName = TitleRecordFile();
    RecentTitles->SetSection(DiscSerial);
    RecentTitles->AddRecent(ExtractPlayerRelativePath(FileName), 0);
  }
  unsigned short state = DataState | dstTitleOpen;
  SetRandomPlay(false);
  SetContinuousPlay(false);
  if (Package->VirtualTracks.Count() > 0)
    state |= dstVirtualTracks;
  else
    state &= static_cast<unsigned short>(~dstVirtualTracks);
  SetDataState(state);
  if (UsingMode == 1 || UsingMode == 3 || UsingMode == 5) {
    if (DataState & dstVirtualTracks)
      SetPlaySource(4);
    else if (DataState & dstCDPageMayStay)
      SetPlaySource(3);
    else if (DataState & dstTitleOpen)
      SetPlaySource(2);
  }
  return true;
}

void TForm1::WriteTitleFileIdentity(const AnsiString& VolSerialNum, const AnsiString& VolFileTitle,
                                    const AnsiString& FileName)
{
  TCompressStringList lines;
  // A file that cannot be read whole is never written over with the two lines alone.
  if (!LoadCompressedLines(FileName, lines))
    return;
  const auto put = [&](const char* name, const AnsiString& value) {
    const int at = lines.IndexOfName(name);
    if (at >= 0)
      lines.SetStrings(at, AnsiString(name) + "=" + value);
    else
      lines.Insert(0, AnsiString(name) + "=" + value);
  };
  put("VolSerialNum", VolSerialNum);
  put("VolFileTitle", VolFileTitle);
  lines.SaveToFile(FileName);
}

bool TForm1::OpenTitleFile(const AnsiString& FileName)
{
  TitleOpening opening(*this);
  if (!CloseTitleForDisc() || !OpenTitle(FileName, true))
    return false;
  SetCurrentTitleFile(FileName);
  // Another title opened while this one was made current stays the current one: this opening
  // failed, and nothing goes on with the other title under this one's name.
  return SameText(TitleFileName, FileName);
}

int TForm1::AskSaveTitleEdits()
{
  if (!IsTitleModified())
    return 0;
  TStringList choices;
  choices.Add("上書きする");
  choices.Add("名前を変える");
  choices.Add("保存しない");
  const int choice = MessageDlgRadioButtons("ファイルが編集されています。保存しますか？" +
                                                AnsiString(kCRLF) + kCRLF + "< " + TitleName + " >",
                                            &choices, 0, "", "", "");
  if (choice == 0) {
    acFileOverWriteExecute(acFileOverWrite);
  } else if (choice == 1) {
    acFileSaveExecute(acFileSave);
  } else if (choice == 2) {
    SetModified(false);
    Package->ClearUndo();
    SetWaveModified(false);
    return 1;
  }
  return IsTitleModified() ? -1 : 0;
}

bool TForm1::SettleTitleEdits()
{
  if (!IsTitleModified())
    return true;
  const int settled = AskSaveTitleEdits();
  if (settled < 0)
    return false;
  // Edits the user let go leave with the title: nothing of them can be saved later.
  if (settled > 0)
    CloseTitleForDisc();
  return true;
}

void TForm1::SetCurrentTitleFile(const AnsiString& FileName)
{
  if (SameText(FileName, TitleFileName))
    return;
  // Its questions and the change of mode let messages run before the file is named.
  TitleOpening opening(*this);
  if (!TitleFileName.empty()) {
    AnsiString serial, title;
    if (ReadTitleFileIdentity(TitleFileName, serial, title)) {
      bool accepted = false;
      if (serial.empty() && MyMessageDlg("ファイル固有データがないので書き込みますか？" +
                                             AnsiString(kCRLF) + kCRLF + TitleFileName,
                                         mtCustom, mbYesNo()) == mrYes)
        accepted = true;
      if (title.empty()) {
        AnsiString name = ChangeFileExt(ExtractFileName(TitleFileName), "");
        if (AskTitleName(name, TitleFileName)) {
          SetTitleName(name);
          accepted = true;
        }
      }
      if (accepted)
        WriteTitleFileIdentity(DiscSerial, TitleName, TitleFileName);
    }
    const int settled = AskSaveTitleEdits();
    if (settled > 0) {
      TitleFileName.clear();
      // Let go with its edits and no title made current: the window no longer names it.
      if (FileName.empty())
        SetTitleName("");
      return;
    }
    if (settled < 0)
      return;
  }
  // Callers make a file current after opening it: the state the opening set up stays then, and
  // only closing (an empty name) drops the title's bits, which also empties the package.
  if (FileName.empty()) {
    SetDataState(DataState & static_cast<unsigned short>(~(dstTitleOpen | dstCDPageMayStay |
                                                           dstVirtualTracks | dstPlayOrderFilled)));
    if (DataState & dstDiscRead)
      SetPlaySource(1);
  }
  // A reading or an exercise still on ends here; its end would read the title it started from back
  // into the package, over the title the caller has just read, and leave it under this name.
  ModeState.TitleReplaced = true;
  SetUsingMode(1);
  ModeState.TitleReplaced = false;
  // Callers read the title before making it current, and the questions above and the mode's
  // change let other work run: a title read or closed in the while (the launcher's choice, which
  // the main window's activation asks for) is what the package holds now, under its own name.
  // Only the title the package holds is named, so that no save puts it into another's file.
  if (!FileName.empty() && !SameText(Package->FileName, FileName))
    return;
  TitleFileName = FileName;
  HistoryTitleFile = FileName;
  PlayOrder.clear();
  lvForPlay->Items()->Clear();
  if (MainPlayer && CurrentDriveState != dsAudioCD)
    MainPlayer->Close();
  if (FileName.empty()) {
    SetTitleName("");
    SetPackCount(1);
    if (AppliedDisplayKeys && DefaultDisplayKeys)
      AppliedDisplayKeys->Assign(*DefaultDisplayKeys);
  }
  if (Monitor)
    Monitor->ClearPicture();
  SetModified(false);
  EnableTitleActions();
  const AnsiString discName = HistoryDiscName();
  pnFloatingVideo->SetVisible(false);
  if (!discName.empty() && !FileName.empty()) {
    static const char* const stateNames[] = {"  No Disk",      "--Audio CD--", "--Quodisc--",
                                             "--Virtual CD--", "[LAN]",        "  Not Audio"};
    AnsiString name = discName;
    // Virtual CDs and a data disc's discs are named by their folder below the drive's virtual-CD
    // folder; an audio CD's root stands as it is, so that the disc test finds it again.
    if (CurrentDriveState != dsAudioCD && name[0] != '\\')
      name = "\\" + name;
    TTitleCardItem entry;
    entry.DriveState = stateNames[std::clamp(CurrentDriveState, 0, 5)];
    entry.VolSerialNum = DiscSerial;
    entry.CDName = name;
    entry.TitleFile = ExtractPlayerRelativePath(FileName);
    TitleHistory->MoveToTop(entry);
  }
}

// The disc part of a title-history entry: the drive root of an audio CD, the data disc's folder
// below "VirtualCD" with a trailing "\", the virtual CD's folder below the virtual-CD folder.
// Empty when the disc cannot be named.
AnsiString TForm1::HistoryDiscName() const
{
  if (!CurrentDrive)
    return "";
  switch (CurrentDriveState) {
  case dsAudioCD:
    return AnsiString(1, CurrentDrive) + ":\\";
  case dsQuodisc:
    return DiscFolder.empty() ? AnsiString() : DiscFolder + "\\";
  case dsVirtualCD:
    return DiscFolder;
  default:
    return "";
  }
}

void TForm1::EnableTitleActions()
{
  const bool open = !TitleFileName.empty();
  miReLoadAdd->SetEnabled(open);
  for (TAction* a : {acFileClose, acCDPReplace, acTitleMemoEdit, acFileTitle, acFileLoadAdd})
    a->SetEnabled(open);
}

bool TForm1::CloseTitleForDisc()
{
  SetCurrentTitleFile("");
  return TitleFileName.empty();
}

void TForm1::CloseTitle()
{
  ++TitleReadings;
  pnPlayList->SetVisible(false);
  SetDataState(DataState & static_cast<unsigned short>(~0x3FCu));
  if (DataState & dstDiscRead)
    SetPlaySource(0);
  SetRepeatCount(1);
  SetPlayInterval(0);
  SetShadowText(false);
  Package->Reset();
  lvPhrases->Items()->SetCount(0);
  // The play order goes with its view: an order left behind would name rows the view no longer has.
  PlayOrder.clear();
  lvForPlay->Items()->Clear();
  lvVCDTrack->Items()->SetCount(0);
  JumpPage.clear();
  KarutaCardCount = DefaultKarutaCardCount;
  KarutaAlign = 1;
  SetPackCount(1);
  TitlePackCount = 1;
  TitleMemoLines->Clear();
  Masks->Clear();
  if (AppliedDisplayKeys && DefaultDisplayKeys)
    ApplyDisplaySettings(DefaultDisplayKeys, AppliedDisplayKeys);
  if (MainPlayer && CurrentDriveState != dsAudioCD)
    MainPlayer->Close();
  SetModified(false);
  SetTitleName("");
}

void TForm1::acFileCloseExecute(TObject*)
{
  SetCurrentTitleFile("");
  if (TitleFileName.empty())
    CloseTitle();
}

void TForm1::acFileLoadAddExecute(TObject*)
{
  CollectSelectedTitles();
  // The open title is never added to itself: its phrases would stand twice.
  int added = 0;
  bool self = false;
  for (int i = 0; i < SelectedTitles->Count(); ++i) {
    const AnsiString file = SelectedTitles->Strings(i);
    if ((DataState & dstTitleOpen) && !TitleFileName.empty() &&
        SameFileName(ExpandFileName(file), ExpandFileName(TitleFileName))) {
      self = true;
      continue;
    }
    OpenTitle(file, false);
    ++added;
  }
  if (added > 0)
    SetModified(false);
  if (self)
    MyMessageDlg(Format("タイトル < %S > は開いているタイトルです", {TitleName}) + kCRLF + kCRLF +
                     "開いているタイトルに同じタイトルは追加しません",
                 mtInformation, mbOKOnly());
  CloseTitleList();
}

AnsiString TForm1::ProposedTitleFileName()
{
  if (TitleFileName.empty() || TitleFileName == "newTitleFile")
    return DiscTitleDir + "\\" + "my titles" + "\\新規ファイル";
  return TitleFileName;
}

void TForm1::acFileSaveExecute(TObject*)
{
  if (DataState == 0)
    return;
  ActiveList = &Package->Cards;
  const AnsiString previousFolder = TitleListFolder;
  const AnsiString filter =
      Format("%SFiles (*%S)|*%S", {AnsiString("Orva： "), AnsiString(".qvc"), AnsiString(".qvc")});
  if (SaveTitleAs(".qvc", filter, ProposedTitleFileName())) {
    const AnsiString chosen = SaveDialog1->FileName();
    // The package holds what the chosen file holds now.
    Package->FileName = chosen;
    if (!SameText(chosen, TitleFileName) && !TitleFileName.empty()) {
      TitleFileName.clear();
      SetCurrentTitleFile(chosen);
      if (RecentTitles)
        RecentTitles->AddRecent(ExtractPlayerRelativePath(chosen), 0);
    } else {
      SetCurrentTitleFile(chosen);
    }
    SetModified(false);
  }
  BuildFolderTree();
  LoadTitleList(TitleFileName.empty() ? previousFolder : ExtractFilePath(TitleFileName));
}

bool TForm1::SaveTitleAs(const AnsiString& Ext, const AnsiString& Filter,
                         const AnsiString& Proposed)
{
  SaveDialog1->SetFileName(Proposed);
  SaveDialog1->SetDefaultExt(Ext);
  SaveDialog1->SetFilter(Filter);
  AnsiString folder = ExtractFileDir(Proposed);
  if (folder.empty())
    folder = DiscTitleDir;
  if (folder.empty())
    folder = ExcludeTrailingBackslash(ExeDir());
  ForceDirectories(folder);
  SaveDialog1->SetInitialDir(folder);
  // A name refused (another folder, or a file not to be overwritten) asks for another one: the
  // message says to change it, and the title is still unsaved.
  AnsiString chosen;
  for (;;) {
    if (!SaveDialog1->Execute())
      return false;
    // The name is taken with its "..\" resolved: a title outside the disc's title folder is one
    // the title list never shows.
    chosen = ExpandFileName(SaveDialog1->FileName());
    SaveDialog1->SetFileName(chosen);
    const AnsiString home = IncludeTrailingBackslash(ExpandFileName(DiscTitleDir));
    if (DiscTitleDir.empty()) {
      MyMessageDlg("保存先のフォルダが不適切なので、保存先を変更してください", mtWarning,
                   mbOKOnly());
      return false;
    }
    if (chosen.size() <= home.size() || !SameFileName(chosen.substr(0, home.size()), home)) {
      MyMessageDlg("保存先のフォルダが不適切なので、保存先を変更してください", mtWarning,
                   mbOKOnly());
      // Asked again in the title folder.
      SaveDialog1->SetFileName(Proposed);
      SaveDialog1->SetInitialDir(folder);
      continue;
    }
    if (FileExists(chosen) &&
        MyMessageDlg(chosen + "\r\r" + "同名のファイルが存在します。上書きしますか？", mtCustom,
                     mbYesNo()) != mrYes)
      continue;
    break;
  }
  AnsiString name = TitleName;
  if (name.empty() || name == "無題")
    name = ChangeFileExt(ExtractFileName(chosen), "");
  if (InputQuery("タイトル/" + chosen, "このファイルに固有のタイトルをつけます", name))
    SetTitleName(name);
  else if (TitleName.empty() || TitleName == "無題")
    SetTitleName(name);
  bool written;
  // The chosen file becomes the open title's: the title holds the time format written into it,
  // as it holds the one written over its own file.
  const std::uint8_t timeFormat = TimeFormatToWrite(&Package->Cards, &Package->VirtualTracks);
  {
    BusyCursor busy;
    written = WriteTitleFile(chosen, &Package->Header, &Package->KHGCards, &Package->KHSCards,
                             &Package->VirtualTracks, &Package->Cards);
  }
  if (written) {
    Package->TimeFormat = timeFormat;
    Package->ClearUndo();
    IsTitleModified();
  }
  return written;
}

bool TForm1::OverwriteTitle()
{
  // A title that has no file yet is saved under a name instead.
  if (TitleFileName.empty() || TitleFileName == "newTitleFile") {
    acFileSaveExecute(acFileSave);
    return !IsTitleModified();
  }
  if (!WriteTitleFile(TitleFileName, &Package->Header, &Package->KHGCards, &Package->KHSCards,
                      &Package->VirtualTracks, &Package->Cards)) {
    // The edits stay, so that closing still offers them.
    MyMessageDlg(TitleFileName + kCRLF + kCRLF + "タイトルを保存できませんでした", mtWarning,
                 mbOKOnly());
    return false;
  }
  Package->ClearUndo();
  SetModified(false);
  IsTitleModified();
  return true;
}

void TForm1::acFileOverWriteExecute(TObject*)
{
  OverwriteTitle();
}

bool TForm1::WriteTitleFile(const AnsiString& FileName, const TStringList* Header,
                            const TPlayCards* KHG, const TPlayCards* KHS,
                            const TPlayCards* VirtualTracks, const TPlayCards* Items)
{
  BusyCursor busy;
  TPlayPackage pkg;
  pkg.Player = MainPlayer;
  TPlayPackage::CopyCards(Items, &pkg.Cards);
  TPlayPackage::CopyCards(VirtualTracks, &pkg.VirtualTracks);
  TPlayPackage::CopyCards(KHS, &pkg.KHSCards);
  TPlayPackage::CopyCards(KHG, &pkg.KHGCards);
  TStringList& header = pkg.Header;
  const bool monitorShown = Monitor && Monitor->IsMonitorShown();
  // The title's own lines are carried over; the memo and mask blocks and the window-side keys are
  // written afresh below, and with the monitor shown the display keys are the collected ones.
  const bool resultFile = IsExerciseFileExt(ExtractFileExt(FileName));
  if (Header)
    for (int i = 0; i < Header->Count(); ++i) {
      const AnsiString name = NameOfLine(Header->Strings(i));
      // A result file keeps the title it was made from where it stands, at the head.
      if (resultFile && SameText(name, "Parent") && !Header->ValueFromIndex(i).empty()) {
        header.Add(Header->Strings(i));
        continue;
      }
      if (SameText(name, "MEM") || IsMaskLine(name) || IsWindowSideKey(name))
        continue;
      if (monitorShown && IsDisplayKey(name))
        continue;
      header.Add(Header->Strings(i));
    }
  if (monitorShown)
    Monitor->CollectState(header);

  const auto copied = [&](const char* name, const char* def) {
    const AnsiString v = Header ? Header->Values(name) : AnsiString();
    return v == def ? AnsiString() : v;
  };
  SetHeaderKey(header, "JmpPag", JumpPage);
  SetHeaderKey(header, "KarutatoriNum",
               KarutaCardCount != DefaultKarutaCardCount && KarutaCardCount >= 2
                   ? IntToStr(KarutaCardCount)
                   : AnsiString());
  SetHeaderKey(header, "KarutatoriAlign", KarutaAlign != 1 ? IntToStr(KarutaAlign) : AnsiString());
  SetHeaderKey(header, "SPackCnt", PackCount > 1 ? IntToStr(PackCount) : AnsiString());
  SetHeaderKey(header, "DsMain", copied("DsMain", "英文"));
  SetHeaderKey(header, "DsSub", copied("DsSub", "和文"));
  SetHeaderKey(header, "DsCom", copied("DsCom", "メモ"));
  SetHeaderKey(header, "DsPic", copied("DsPic", "画像"));
  SetHeaderKey(header, "AutoPlayList", copied("AutoPlayList", ""));
  SetHeaderKey(header, "IconImage", copied("IconImage", ""));
  for (int i = 0; i < TitleMemoLines->Count(); ++i)
    header.Add("MEM=" + TitleMemoLines->Strings(i));
  SetHeaderKey(header, "iAttribute", TitleAttributeText(pkg));
  SetHeaderKey(header, "PlayMode", IntToStr(Monitor ? Monitor->PlayModeNumber() : 0));
  SetHeaderKey(header, "SelIndex", IntToStr(std::max(0, lvPhrases->ItemIndex())));
  // A result file names the title it was made from, relative to the player's folder, so that
  // the learning history finds its title after the folder moves. The name it was made with is
  // kept: the result file's own name need not be its title's.
  if (resultFile && header.Values("Parent").empty())
    SetHeaderKey(header, "Parent",
                 ExtractPlayerRelativePath(DiscTitlesFolder(ExeDir(), DiscSerial) +
                                           ChangeFileExt(ExtractFileName(FileName), ".qvc")));
  pkg.TimeFormat = TimeFormatToWrite(Items, VirtualTracks);
  if (TitleName.empty()) {
    AnsiString name = ChangeFileExt(ExtractFileName(FileName), "");
    if (AskTitleName(name, FileName))
      SetTitleName(name);
  }
  SetHeaderKey(header, "VolFileTitle", TitleName);
  TStringList masks;
  masks.SetText(Masks->SaveToText());
  for (int i = 0; i < masks.Count(); ++i)
    header.Add(masks.Strings(i));
  pkg.DeleteHeaderValue("VolSerialNum");
  header.Add("VolSerialNum=" + DiscSerial);
  const bool written = SaveKeepingAuthors(pkg, FileName, false);
  // The open title's own lists written into its own file (an exercise's records into the result
  // file): nothing of them is left unsaved, and leaving the exercise asks nothing.
  // It holds the time format written too: a title that took another's over with its phrases
  // (titles read together) says its own medium's again, as it will when read back.
  if (written && Package && Items == &Package->Cards && SameFileName(FileName, TitleFileName)) {
    Package->ClearUndo();
    Package->TimeFormat = pkg.TimeFormat;
  }
  return written;
}

std::uint8_t TForm1::TimeFormatToWrite(const TPlayCards* Items, const TPlayCards* VirtualTracks) const
{
  // The player's time format, as the medium of the title's own phrases gives it.
  const std::uint8_t ownMedium =
      MainPlayer ? TimeFormatOfTitleMedium(*MainPlayer, Items, VirtualTracks) : 0;
  return ownMedium    ? ownMedium
         : MainPlayer ? MainPlayer->MTimeFormat()
                      : Package->TimeFormat;
}

bool TForm1::SaveKeepingAuthors(TPlayPackage& Pkg, const AnsiString& FileName, bool Untouched)
{
  const AnsiString volUser = Pkg.GetHeaderValue("VolUser");
  const AnsiString makers = Pkg.GetHeaderValue("VolMaker");
  if (Untouched || UserName.empty()) {
    const AnsiString user = volUser.empty() ? UserName : volUser;
    return Pkg.SaveToFile(FileName, user, volUser, makers);
  }
  return Pkg.SaveToFile(FileName, UserName, "", makers);
}

bool TForm1::ConfirmSaveTitle(const AnsiString& Reason)
{
  if (!IsTitleModified())
    return true;
  const AnsiString msg =
      Format("タイトル < %S > は編集されています", {TitleName}) + kCRLF + kCRLF +
      (Trim(Reason).empty() ? AnsiString("まず、ファイルに保存する必要があります") : Reason) +
      kCRLF + kCRLF + "保存しますか？" + kCRLF + kCRLF;
  if (MyMessageDlg(msg, mtConfirmation, TMsgDlgButtons() << mbYes << mbCancel) == mrYes)
    acFileSaveExecute(acFileSave);
  return !IsTitleModified();
}

bool TForm1::ReopenTitle(const AnsiString& FileName)
{
  static const char* const stateNames[] = {"  No Disk",      "--Audio CD--", "--Quodisc--",
                                           "--Virtual CD--", "[LAN]",        "  Not Audio"};
  TTitleCardItem entry;
  entry.DriveState = stateNames[std::clamp(CurrentDriveState, 0, 5)];
  entry.VolSerialNum = DiscSerial;
  entry.CDName = DiscFolder;
  entry.TitleFile = RelativePathTo(FileName, ExeDir());
  return OpenHistoryTitle(entry);
}
