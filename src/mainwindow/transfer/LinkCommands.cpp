// TForm1: link commands written into the link box by other programs, link files and drops.
#include "mainwindow/PlayU.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/system/LinkBoxWindow.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Messages.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"

#include <cstdint>
#include <vector>

namespace {

// A link file whose line names itself, or links that name each other, would run without end.
constexpr int kMaxLinkDepth = 8;

int DriveEntryState(TComboBox* combo, int index)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(combo->Items()->Objects(index)));
}

// 1, 2 or 3 from a count's text; 1 for anything else.
int CountOf(const AnsiString& text)
{
  return text == "3" ? 3 : text == "2" ? 2 : 1;
}

}  // namespace

int TForm1::UsingModeOfName(const AnsiString& Name)
{
  return UsingModeOfIdent(Name);
}

bool TForm1::RunNamedAction(const AnsiString& Name)
{
  for (int i = 0; i < ActionList1->ActionCount(); ++i) {
    TAction* a = ActionList1->Actions(i);
    if (SameText(a->Name(), Name)) {
      a->Execute();
      return true;
    }
  }
  return false;
}

bool TForm1::OpenLinkedTitleFile(const AnsiString& FileName)
{
  if (!FileExists(FileName))
    return false;
  // The open title's edits are settled first, with one question as the menu's open asks it: a
  // Cancel keeps the title and its edits, and nothing of the handed file is opened.
  if (!CloseTitleForDisc())
    return false;
  // The disc the title's code belongs to is found and selected then (a title without a code
  // stays on the current disc), so the title opens with its disc's media and pictures.
  OpenTitleFileOnItsDisc(FileName);
  if (!OpenTitle(FileName, true))
    return false;
  SetCurrentTitleFile(FileName);
  return true;
}

void TForm1::ExecuteLinkCommand(TObject*)
{
  if (!LinkBox)
    return;
  const AnsiString command = LinkBox->Text();
  if (command.empty())
    return;
  if (LinkCommandDepth >= kMaxLinkDepth) {
    // The outermost command clears the box when it returns.
    ShowMessage("リンクが循環しています" + AnsiString("\r\n\r\n") + command);
    return;
  }
  ++LinkCommandDepth;
  bool keep = true;
  try {
    keep = RunLinkCommand(command);
  } catch (...) {
    --LinkCommandDepth;
    throw;
  }
  --LinkCommandDepth;
  if (!keep && LinkCommandDepth == 0)
    LinkBox->SetText("");
}

bool TForm1::RunLinkCommand(const AnsiString& Command)
{
  if (!Screen->ActiveForm()) {
    if (Visible())
      Activate();
    if (!Screen->ActiveForm())
      return true;
  }
  if (Screen->ActiveForm() != this) {
    // A dialog of ours is open: close it, and whatever opens behind it, before the command runs.
    for (int round = 0; round < 10; ++round) {
      TCustomForm* active = Screen->ActiveForm();
      if (active == this)
        break;
      if (!active) {
        if (Visible())
          Activate();
        continue;
      }
      active->BringToFront();
      Sleep(3);
      Application->ProcessMessages();
      const bool modal = active->Modal();
      active->Close();
      // A window that asked before closing and was kept by the answer keeps its work, and is not
      // asked again: the command waits in the box, as for any window that will not close. (A
      // modal one only learns its result here and closes when its own loop returns.)
      if (!modal && active->Visible())
        return true;
      Sleep(3);
      Application->ProcessMessages();
    }
    if (Screen->ActiveForm() != this)
      return true;
    Sleep(300);
    Application->ProcessMessages();
    return RunLinkCommand(Command);
  }

  if (Command.find_first_of("\r\n") == AnsiString::npos && FileExists(Command)) {
    const AnsiString ext = LowerCase(ExtractFileExt(Command));
    if (ext == ".qvl") {
      // Its "openorva" line counts wherever it stands, as for "openorvafile=".
      AnsiString linked;
      ReadLinkFile(Command, true, linked);
      if (!linked.empty())
        LinkBox->SetText(linked);
    } else if (ext == ".qvz") {
      InstallTransferFile(Command);
    } else if (ext == ".qvc") {
      // A title file opens with its disc, and the title list shows where it stands.
      if (OpenLinkedTitleFile(Command))
        acOpenMokuji->Execute();
    }
    return false;
  }

  TStringList lines;
  lines.SetText(Command);
  if (lines.Count() == 0)
    return true;
  const AnsiString name = LowerCase(lines.Names(0));
  const AnsiString value = lines.ValueFromIndex(0);
  if (name == "openorvafile") {
    for (int i = 0; i < 100 && cbCDDrives->Items()->Count() == 0; ++i)
      InterruptibleWait(100);
    AnsiString linked;
    ReadLinkFile(value, true, linked);
    if (!linked.empty())
      LinkBox->SetText(linked);
  } else if (name == "openorva") {
    if (!RunOpenOrvaCommand(value))
      return true;
  } else if (name == "loderorvaqvc") {
    TStringList values;
    values.SetCommaText(value);
    if (OpenLinkedTitleFile(AbsolutePathFrom(values.Values("TitleFile"), ExeDir())))
      acOpenMokuji->Execute();
  }
  return false;
}

bool TForm1::RunOpenOrvaCommand(const AnsiString& Value)
{
  TStringList values;
  values.SetCommaText(Value);
  TTitleCardItem entry;
  entry.DriveState = values.Values("DriveState");
  entry.VolSerialNum = values.Values("VolSerialNum");
  entry.CDName = values.Values("CDName");
  entry.TitleFile = values.Values("TitleFile");

  // A data disc's link names the drive it was made on; any drive holding a data disc may do.
  std::vector<TTitleCardItem> entries;
  const bool quodisc = entry.DriveState == DriveStateLabels[dsQuodisc];
  if (!quodisc || entry.CDName.size() < 3 || entry.CDName.substr(1, 2) != ":\\") {
    entries.push_back(entry);
  } else {
    for (int i = 0; i < cbCDDrives->Items()->Count(); ++i) {
      const AnsiString text = cbCDDrives->Items()->Strings(i);
      if (text.empty() || DriveEntryState(cbCDDrives, i) != dsQuodisc)
        continue;
      TTitleCardItem e = entry;
      e.CDName[0] = text[0];
      entries.push_back(e);
    }
  }
  if (entries.empty()) {
    ShowMessage(Format("Quodisc 【 %S 】 をドライブに入れましょう",
                       {ExtractFileName(ExcludeTrailingBackslash(entry.CDName))}));
    return true;
  }

  // Menus and pop-ups of ours close on Escape; our own windows only.
  BringToFront();
  for (int i = 0; i < 10; ++i) {
    TCustomForm* active = Screen->ActiveForm();
    TWinControl* target = active ? (active->ActiveControl() ? active->ActiveControl() : active)
                                 : static_cast<TWinControl*>(this);
    SendKeyDown(target, VK_ESCAPE);
    Application->ProcessMessages();
    Sleep(10);
    Application->ProcessMessages();
  }
  if (Screen->ActiveForm() != this) {
    ShowMessage("プレーヤーオルバの開いている窓をすべて閉じてからもう一度実行してください");
    return false;
  }

  TTitleCardItem chosen = entries.front();
  for (const TTitleCardItem& e : entries)
    if (IsHistoryTitleAvailable(e)) {
      chosen = e;
      break;
    }

  if (chosen.DriveState == DriveStateLabels[dsQuodisc] &&
      !DirectoryExists(GetDiscTitleDir(chosen.VolSerialNum))) {
    for (char d = 'A'; d <= 'Z'; ++d) {
      if (GetDriveType(AnsiString(1, d) + ":\\") != DRIVE_CDROM || chosen.CDName.empty())
        continue;
      AnsiString path = chosen.CDName;
      path[0] = d;
      if (DirectoryExists(path)) {
        InstallTitlesFromDrive(d);
        break;
      }
    }
  }

  if (!OpenHistoryTitle(chosen))
    return true;
  // The mode works on the title itself: it is open in the window, not only listed.
  const AnsiString titleFile = ExpandPlayerRelativePath(chosen.TitleFile);
  if (!SameText(TitleFileName, titleFile) && !OpenLinkedTitleFile(titleFile))
    return true;
  if (!Active())
    Activate();
  Application->ProcessMessages();
  int mode = static_cast<signed char>(StrToIntDef(values.Values("usingmode"), 0) & 0xFF);
  if (!IsUsingModeAvailable(mode))
    mode = 0;
  StartLinkedUsingMode(mode, values);
  return true;
}

void TForm1::StartLinkedUsingMode(int Mode, const TStringList& Values)
{
  // The plays that start from the title's first item.
  const auto playFromTop = [this](int MonitorMode) {
    acOpenMokuji->Execute();
    SetRandomPlay(false);
    SetPlaySource(2);
    if (Monitor)
      Monitor->SetPlayMode(MonitorMode);
    if (lvPhrases->Items()->Count() > 0)
      lvPhrases->SetItemIndex(0);
  };
  switch (Mode) {
  case 1:
    acOpenMokuji->Execute();
    acShowMonitor->Execute();
    break;
  case 2:
    StartFlashCards(StrToIntDef(Values.Values("random"), 1));
    break;
  case 3:
    acPlayCard->Execute();
    break;
  case 4:
  case 59:
    RunNamedAction("acReading");
    break;
  case 5:
    RunNamedAction("acVoiceTraining");
    break;
  case 13:
  case 15:
    if (Monitor)
      Monitor->SetTypingHeadCount(CountOf(Values.Values("headnum")));
    StartUsingMode(Mode);
    break;
  case 19:
    if (Monitor)
      Monitor->SetTypingHintCount(CountOf(Values.Values("hintnum")));
    StartUsingMode(Mode);
    break;
  case 51:
    RunNamedAction("acOpnTitlePlayMute");
    break;
  case 52:
  case 53:
    playFromTop(Mode == 52 ? 0 : 6);
    acPlay->Execute();
    break;
  case 55:
    // A link names no virtual track: with virtual tracks the play starts at the first one.
    playFromTop(0);
    if (Package && Package->VirtualTracks.Count() > 0) {
      SetMute(true);
      if (Monitor)
        Monitor->PlayVirtualTracks();
      SetMute(false);
    } else {
      Sleep(500);
      if (Monitor)
        Monitor->PlayThisPage();
    }
    break;
  case 56:
    RunNamedAction("acOpnTitle3StepSpeaking");
    break;
  case 57:
    playFromTop(1);
    SetTempo(5);
    SetCoverUp(false);
    SetPullUp(true);
    SetPlayInterval(0);
    acPlay->Execute();
    break;
  case 61:
    RunNamedAction("acOpnTitleShadowSpeaking");
    break;
  case 62:
    RunNamedAction("acOpnTitleShadowingLight");
    break;
  case 64:
    RunNamedAction("acOpnTitleTrans3Beats");
    break;
  case 65:
    RunNamedAction("acOpnTitle3BeatsReading");
    break;
  case 68:
    RunNamedAction("acPlayNervous");
    break;
  case 69:
    RunNamedAction("acPlayNervousMatching");
    break;
  case 70:
    RunNamedAction("acPlayNervousUncalled");
    break;
  case 71:
    RunNamedAction("acPlayCrossToPic");
    break;
  case 72:
    RunNamedAction("acPoster");
    break;
  case 73:
    RunNamedAction("acSpeed");
    break;
  case 75:
    acOpenMokuji->Execute();
    if (!Package || Package->VirtualTracks.Count() == 0) {
      acShowMonitor->Execute();
    } else {
      SetRandomPlay(false);
      SetPlaySource(4);
      if (Monitor)
        Monitor->SetPlayMode(4);
      PlayListViewItem(lvVCDTrack, 0);
    }
    break;
  case 76:
    RunNamedAction("acMyPaceReading");
    break;
  default:
    if (Mode <= 0 || Mode == 60 || Mode == 74 || Mode >= 77) {
      acOpenMokuji->Execute();
      if (Windows && Windows->LauncherExists() && !FromContentsTable)
        ShowMessage(
            Format("現在のバージョンでは利用できません < %S >", {Values.Values("usingmode")}));
      else if (ShowContentsTableMsg != 0)
        PostMessage(this, ShowContentsTableMsg, 0, 0);
    } else {
      StartUsingMode(Mode);
    }
    break;
  }
}

void TForm1::SendDeferredLinkCommand(TObject*)
{
  tmEvent->SetEnabled(false);
  LinkBox->SetText(DeferredLinkCommand);
}

void TForm1::acLinesForLinkBoxExecute(TObject*)
{
  if (!Package || Package->Cards.Count() == 0 || !TitleHistory || TitleHistory->Count() == 0)
    return;
  const AnsiString question =
      Format("現在開いているタイトル %S への", {TitleCaption}) + "\r\n\r\n" +
      "リンク用の文字列を作成して、クリップボードにコピーします。" + "\r\n\r\n" + "いいですか？";
  if (MessageDlg(question, mtCustom, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
    return;
  const TTitleCardItem e = TitleHistory->Get(0);
  TStringList values;
  values.Add("CDName=" + e.CDName);
  values.Add("DriveState=" + e.DriveState);
  values.Add("TitleFile=" + e.TitleFile);
  values.Add("VolSerialNum=" + e.VolSerialNum);
  values.Add("title=" + TitleCaption);
  Clipboard()->SetAsText("openorva=" + values.CommaText());
}
