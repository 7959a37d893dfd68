// TForm1: the contents table of a virtual CD: the launcher shown over its cover, the learner,
// title, item and activity chosen there carried out, another installed disc chosen as a work.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessagesChoice.h"
#include "foundation/text/Strings.h"
#include "mainwindow/hook/HookState.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Picture.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>

namespace {

AnsiString ContentsFileOf(const AnsiString& DiscFolder)
{
  return "vcd\\" + DiscFolder + "\\" + "contents.dat";
}

// Clears a flag however the scope is left.
struct TFlagScope {
  explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagScope() { flag_ = false; }
  bool& flag_;
};

// Whether a modal window (a box, a dialog, the launcher itself) is up: its loop is running.
bool ModalWindowUp()
{
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Modal())
      return true;
  return false;
}

}  // namespace

void TForm1::SetFromContentsTable(bool Value)
{
  FromContentsTable = Value;
  RestrictedView = false;
}

void TForm1::SetContentsTableButton(bool Value)
{
  DiscHasContentsTable = Value;
  sbShowContentsTable->SetVisible(Value);
  ArrangeDiscRowButtons();
}

void TForm1::CheckContentsTable()
{
  ContentsTitleFile.clear();
  ContentsModeExtension.clear();
  PresetLearner.clear();
  ContentsWidening = 0;
  if (FileExists(ContentsFileOf(DiscFolder))) {
    SetContentsTableButton(true);
    if (Windows)
      PresetLearner = Windows->LauncherLearner();
  } else {
    SetContentsTableButton(false);
  }
}

int TForm1::ShowContentsTable()
{
  CloseTitleList();
  ContentsTitleFile.clear();
  ContentsModeExtension.clear();
  ContentsWidening = 0;
  if (!FileExists(ContentsFileOf(DiscFolder))) {
    SetContentsTableButton(false);
    return 2;
  }
  SetContentsTableButton(true);
  if (!Windows)
    return 3;

  if (Hook->Launcher) {
    // The launcher follows a learner renamed or removed meanwhile: its learner is read after.
    Hook->Launcher->RefreshHistory(DataDir() + "dic" + "\\" + Hook->Launcher->Learner() + "\\" +
                                   DiscSerial);
    PresetLearner = Hook->Launcher->Learner();
  } else {
    Hook->Launcher = Windows->NewLauncher(this);
    if (!Hook->Launcher)
      return 3;
    ILauncher& table = *Hook->Launcher;
    table.SetPresetLearner(PresetLearner);
    table.SetDiscCode(DiscSerial);
    table.SetTitlesFolder(GetDiscTitlePath(DiscSerial));
    table.SetDiscButton(VirtualCDs && VirtualCDs->Count() > 1);
    table.LoadContents("vcd\\" + ExcludeTrailingBackslash(DiscFolder));
    // A shop's demonstration is decided by each launcher built: contents without a close code
    // switch it off again.
    StoreDemoOn = table.StoreDemoMode();
    Hook->DemoTicker->SetEnabled(StoreDemoOn);
    if (StoreDemoOn) {
      // The quiet time counts from the launcher's coming up, not from the machine's start.
      DemoLastActivityTick = GetTickCount();
      table.PrepareStoreDemo();
      if (Monitor)
        Monitor->SetStoreDemoLook();
    }
    table.SetLearnerRoot(DataDir() + "dic");
  }
  ILauncher& table = *Hook->Launcher;
  int result = 0;
  {
    TFlagScope shown(Hook->LauncherShown);
    result = table.ShowModal();
  }
  if (result == 1) {
    ContentsTitleFile = GetDiscTitlePath(DiscSerial) + table.ChosenFile();
    ContentsModeExtension = table.ChosenExt();
    PresetLearner = table.ChosenLearner();
    ContentsWidening = table.ChosenWidening();
    ContentsItemIndex = table.ChosenItemIndex();
    ContentsAction = table.ChosenMode();
    ContentsActionOption = table.ChosenParam();
    SetLearner(PresetLearner);
  }
  return result;
}

void TForm1::HandleLauncherMessage()
{
  // The launcher posts this message again for another disc; one shown at a time.
  if (Hook->LauncherBusy)
    return;
  // Asked for while a box or another modal window is up (the main window activated by a save
  // dialog's closing, the save's overwrite question still to come), the launcher waits for the
  // last of them to close: shown from that window's loop it would cover the box the work waits
  // on, and the user would work in the launcher with the box still up under it.
  if (ModalWindowUp()) {
    Hook->LauncherWait->SetEnabled(true);
    return;
  }
  Hook->LauncherWait->SetEnabled(false);
  TFlagScope busy(Hook->LauncherBusy);
  if (!DiscHasContentsTable)
    return;
  // A contents.dat gone meanwhile leaves the user here; only the launcher's Close ends the
  // program.
  if (!FileExists(ContentsFileOf(DiscFolder))) {
    // The launcher goes with its contents, and its cover with it: left over the screen after a
    // Disk Rack, the cover would hide the player the user stays in.
    Hook->Launcher.reset();
    SetContentsTableButton(false);
    SetFromContentsTable(false);
    tmCDIsThere->SetEnabled(true);
    return;
  }
  const int result = ShowContentsTable();
  switch (result) {
  case 1:
    tmCDIsThere->SetEnabled(false);
    SetFromContentsTable(true);
    ActOnContentsChoice();
    break;
  case 3:
    SetFromContentsTable(false);
    tmCDIsThere->SetEnabled(true);
    break;
  case 4: {
    const AnsiString learner = Hook->Launcher ? Hook->Launcher->Learner() : PresetLearner;
    const int chosen = SelectWorkFromDiscs();
    AnsiString folder = DiscFolder;
    if (folder.empty() || folder[0] != '\\')
      folder = "\\" + folder;
    int current = VirtualCDs ? VirtualCDs->IndexOf(folder) : -1;
    if (current < 0)
      current = 0;
    if (chosen >= 0 && chosen != current && chosen < VirtualCDs->Count()) {
      GetVirtualCDDataExecute(VirtualCDs->Strings(chosen), true);
      Application->ProcessMessages();
      Sleep(300);
    }
    PresetLearner = learner;
    PostMessage(this, ShowContentsTableMsg, 0, 0);
    break;
  }
  default:
    Close();
    // A close the save question refused (Cancel, or a save that failed) takes the user back to
    // the launcher the Close was pressed in, with the title and its edit kept: the launcher had
    // already gone, and the user would be left in the player without having asked for it.
    if (!Closing && !Application->Terminated() && ShowContentsTableMsg != 0)
      PostMessage(this, ShowContentsTableMsg, 0, 0);
    break;
  }
}

void TForm1::LauncherWaitTimer()
{
  if (ModalWindowUp())
    return;
  Hook->LauncherWait->SetEnabled(false);
  if (ShowContentsTableMsg != 0)
    PostMessage(this, ShowContentsTableMsg, 0, 0);
}

void TForm1::SelectTitleRow(const AnsiString& FileName)
{
  const AnsiString folder = ExtractFilePath(FileName);
  if (!SameText(folder, TitleListFolder)) {
    LoadTitleList(folder);
    BuildFolderTree();
  }
  lvTitles->ClearSelection();
  const AnsiString name = ExtractFileName(FileName);
  for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
    TListItem* item = lvTitles->Items()->Item(i);
    if (item->SubItems()->Count() > 3 && SameText(item->SubItems()->Strings(3), name)) {
      item->SetSelected(true);
      lvTitles->SetItemFocused(item);
      break;
    }
  }
}

void TForm1::ActOnContentsChoice()
{
  if (ContentsWidening < 0)
    ContentsWidening = 0;
  if (ContentsWidening != 0) {
    OpenTitleAtItem(ContentsTitleFile, ContentsItemIndex, ContentsWidening);
    return;
  }
  {
    const TCursor saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    if (Monitor)
      Monitor->SwitchTitle(ContentsTitleFile);
    SelectTitleRow(ContentsTitleFile);
    Screen->SetCursor(saved);
  }
  // The activities that have an action of their own run it (once the action exists); the others
  // start their usage mode.
  auto run = [this](const char* name) {
    if (auto* action = dynamic_cast<TAction*>(FindComponent(name))) {
      action->Execute();
      return true;
    }
    return false;
  };
  switch (ContentsAction) {
  case 0:
    break;
  case 1:
    tbPlayTitle->Click();
    break;
  case 2:
    StartFlashCards(ContentsActionOption);
    break;
  case 3:
    acPlayCard->Execute();
    PostMessage(this, ShowContentsTableMsg, 0, 0);
    break;
  case 53:
    if (!run("acOpnTitle3BeatsPlay"))
      StartUsingMode(ContentsAction);
    break;
  case 57:
    if (!run("acOpnTitleRepeat"))
      StartUsingMode(ContentsAction);
    break;
  case 61:
    if (!run("acOpnTitleShadowSpeaking"))
      StartUsingMode(ContentsAction);
    break;
  case 62:
    if (!run("acOpnTitleShadowingLight"))
      StartUsingMode(ContentsAction);
    break;
  case 72:
    if (!run("acPoster"))
      StartUsingMode(ContentsAction);
    PostMessage(this, ShowContentsTableMsg, 0, 0);
    break;
  case 76:
    if (!run("acMyPaceReading"))
      StartUsingMode(ContentsAction);
    break;
  default:
    StartUsingMode(ContentsAction);
    break;
  }
}

bool TForm1::OpenTitleAtItem(const AnsiString& FileName, int ItemIndex, int Widening)
{
  if (!SameText(ExtractFileExt(FileName), ".qvc") || !FileExists(FileName) || Widening < 0 ||
      Widening > 7 || ItemIndex < 0)
    return false;
  {
    TPlayPackage title;
    if (!title.LoadFromFile(FileName, true, CurrentDriveState))
      return false;
    if (ItemIndex >= title.Cards.Count())
      return false;
  }
  if (Monitor)
    Monitor->SwitchTitle(FileName);
  SelectTitleRow(FileName);
  SetRandomPlay(false);
  SetPlaySource(2);
  if (Monitor)
    Monitor->SetPlayMode(0);
  auto selectItem = [this, ItemIndex] {
    lvPhrases->ClearSelection();
    if (ItemIndex < lvPhrases->Items()->Count()) {
      TListItem* item = lvPhrases->Items()->Item(ItemIndex);
      item->SetSelected(true);
      lvPhrases->SetItemFocused(item);
    }
  };
  selectItem();
  SetMute(true);
  try {
    acOpnTitleOnce->Execute();
    selectItem();
  } catch (...) {
    SetMute(false);
    throw;
  }
  SetMute(false);
  SetAutoPause(Widening > 0);
  SetExtendSeconds(Widening);
  if (Monitor)
    Monitor->Replay();
  return true;
}

int TForm1::SelectWorkFromDiscs()
{
  if (!VirtualCDs || VirtualCDs->Count() == 0)
    return -1;
  if (VirtualCDs->Count() == 1)
    return 0;
  AnsiString folder = DiscFolder;
  if (folder.empty() || folder[0] != '\\')
    folder = "\\" + folder;
  int current = VirtualCDs->IndexOf(folder);
  if (current < 0)
    current = 0;

  auto object = [](int i) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(i)); };
  TStringList lines, others;
  AnsiString group;
  bool first = true;
  for (int i = 0; i < VirtualCDs->Count(); ++i) {
    AnsiString entry = VirtualCDs->Strings(i);
    while (!entry.empty() && entry[0] == '\\')
      entry.erase(0, 1);
    entry = StringReplace(entry, "\\", "/", rfReplaceAll);
    AnsiString head, name;
    if (!SplitAt(entry, "/", head, name)) {
      others.AddObject(entry + "," + "dummy.txt", object(i));
      continue;
    }
    if (first || head != group)
      lines.AddObject(head + ",", object(-1));
    first = false;
    group = head;
    lines.AddObject(name + "," + "dummy.txt", object(i));
  }
  if (others.Count() > 0) {
    lines.AddObject(AnsiString("ほか") + ",", object(-1));
    for (int i = 0; i < others.Count(); ++i)
      lines.AddObject(others[i], others.Objects(i));
  }
  const int line = MessageDlgTreeNodes("作品選択", &lines, current, "", "", "");
  if (line < 0 || line >= lines.Count())
    return current;
  const int chosen = static_cast<int>(reinterpret_cast<std::intptr_t>(lines.Objects(line)));
  return chosen < 0 || chosen >= VirtualCDs->Count() ? current : chosen;
}

void TForm1::sbShowContentsTableClick(TObject*)
{
  // What Escape would close of our own first: the usage-mode pop-up.
  pnPopupMenu->SetVisible(false);
  Application->ProcessMessages();
  ShowContentsTableMsg = RegisterWindowMessage("ShowContentsTable");
  PostMessage(this, ShowContentsTableMsg, 0, 0);
}
