// TForm1: files dropped from the file manager: transfer files installed, a picture attached to
// the selected items, link files carried out, media files added to the open virtual CD.
#include "mainwindow/PlayU.h"

#include "foundation/system/FrmSearchFile.h"
#include "foundation/system/LinkBoxWindow.h"
#include "mainwindow/hook/HookState.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/Drives.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Beep.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/phrases/PlayCard.h"
#include "titledata/program/PlayFFiles.h"
#include "titledata/program/PlayFMedia.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/transfer/trainer.h"

#include <cstdint>
#include <vector>

namespace {

const char* const kLineBreaks = "\r\n\r\n";

// The picture of a drop as the items store it: relative where the title's rules make it so,
// else a copy in the disc's "pic" folder; "" when neither works.
AnsiString PictureForItems(TForm1& form, const AnsiString& File)
{
  // The form's own rule is tried first. What comes back counts as absolute when it holds a colon
  // or starts with two backslashes: "C:\a.jpg" does, "pic\a.jpg" does not. An empty result passes
  // as relative and is returned as it is, so the caller attaches nothing.
  AnsiString path = form.ExtractPicturePath(File);
  const bool absolute = path.find(':') != AnsiString::npos || path.compare(0, 2, "\\\\") == 0;
  if (!absolute)
    return path;
  if (form.DiscTitleDir.empty())
    return AnsiString();
  const AnsiString folder = form.DiscTitleDir + "\\pic";
  const AnsiString copy = folder + "\\" + ExtractFileName(File);
  // The folder must exist before the copy, and a failure of either gives "", so the items keep the
  // picture they had.
  if (!ForceDirectories(folder) || !CopyFileConfirm(File, copy))
    return AnsiString();
  path = form.ExtractPicturePath(copy);
  // The copy's path has to pass the same test as the first one. An item is never given an absolute
  // path, even though the copy then stays in "pic".
  return path.find(':') != AnsiString::npos || path.compare(0, 2, "\\\\") == 0 ? AnsiString()
                                                                               : path;
}

// Gives one picture to the selected rows of the active list. Without a usable path or a list it
// returns before touching the items or the undo state.
void AttachPicture(TForm1& form, const AnsiString& File)
{
  const AnsiString picture = PictureForItems(form, File);
  if (picture.empty() || !form.ActiveList)
    return;
  // Only a list that keeps undo gets the group, which must be closed after the loop; other lists
  // take the picture without it.
  auto* undo = dynamic_cast<TUndoPlayCardList*>(form.ActiveList);
  if (undo)
    undo->BeginGroupUndo("画像D&D");
  // Rows and list indexes are matched one to one, so the shorter of the two counts bounds the
  // loop.
  const int rows = std::min(form.lvPhrases->Items()->Count(), form.ActiveList->Count());
  for (int row = 0; row < rows; ++row)
    if (form.lvPhrases->Items()->Item(row)->Selected())
      form.ActiveList->SetPicture(row, picture);
  if (undo)
    undo->EndGroupUndo();
  form.lvPhrases->Repaint();
  if (form.lvPhrases->Showing())
    form.lvPhrases->SetFocus();
}

}  // namespace

// Works in two stages. The first loop acts at once on pictures and links but only gathers transfer
// files and media; these are then installed and registered, and the first transfer installed is
// opened last.
void TForm1::HandleDroppedFiles(TMsg& Msg)
{
  // The window the user dropped onto, before the main window comes forward.
  TCustomForm* activeBefore = Screen->ActiveForm();
  StopPlay();
  Timer1->SetEnabled(false);
  tmMessage->SetEnabled(false);
  // Whatever the drop does, the guidance runs again and the hint line comes back afterwards.
  struct TRestart {
    TForm1& f;
    ~TRestart()
    {
      f.HintLineOn = true;
      f.tmMessage->SetEnabled(true);
    }
  } restart{*this};

  // Taken before the layout can change, as pictures are judged by it later. Edit mode without a
  // selected row does not count. While an item is being edited the page and its selection are left
  // alone, because AttachPicture reads that selection.
  const bool editingItem = EditMode && lvPhrases->Selected() != nullptr;
  if (!editingItem && pcControl->ActivePage() != tsTitleList) {
    EditMode = false;
    SetPanelLayout(0);
  }
  Show();
  BringToFront();
  HintLineOn = false;
  ShowGuidance(0);
  lbTelop->SetCaption("インストール中です");
  lbTelop->Repaint();

  auto drop = reinterpret_cast<HDROP>(Msg.wParam);
  std::vector<AnsiString> files;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu);
  for (UINT i = 0; i < count; ++i) {
    AnsiString name;
    DragQueryFile(drop, i, &name, 255);
    files.push_back(name);
  }
  // Frees the drop handle, so the names must be copied out before it. It stands ahead of the early
  // returns below, so none of them leaves the handle unreleased.
  DragFinish(drop);

  // A drop on a window other than the main one goes to the file search if that was the active
  // form, and is otherwise ignored. The form noted at the start is used because BringToFront above
  // can change the active one.
  if (Msg.hwnd != static_cast<TMessageReceiver*>(this)) {
    if (auto* search = dynamic_cast<TFrmSearchFiles*>(activeBefore))
      search->AcceptFoundFiles(files);
    return;
  }

  TStringList transfers, media;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const AnsiString& file = files[i];
    const AnsiString ext = ExtractFileExt(file);
    const AnsiString lower = LowerCase(ext);
    if (lower == ".qvz" || lower == ".qvw") {
      transfers.Add(file);
    } else if (lower == ".bmp" || lower == ".jpg" || lower == ".gif") {
      if (!editingItem) {
        MessageBeep();
        ShowMessage("編集以外では無効なファイル形式です" + AnsiString(kLineBreaks) + ext);
        continue;
      }
      // Counts the whole drop, not just its pictures. While editing, a drop of a.qvz, b.jpg and
      // c.mp3 stops here at b.jpg: a.qvz is still installed below, c.mp3 is never looked at.
      if (files.size() > 1) {
        ShowMessage("項目に関連づけられるファイルは１個までです");
        break;
      }
      AttachPicture(*this, file);
    } else if (lower == ".qvc" || lower == ".ini") {
      // Title and settings files are passed over without a message.
      continue;
    } else if (lower == ".qvl") {
      AnsiString command;
      if (ReadLinkFile(file, true, command) && !command.empty())
        LinkBox->SetText(command);
    } else if (IsPlayableMediaFile(file, true)) {
      AnsiString path = file;
      // The second argument tells whether more files follow: true, true, false for a drop of
      // three. Of the answers, 1 goes on with this file, 2 gives up the whole drop including
      // transfers already gathered, and others skip the file.
      const int placed = EnsureMediaOnPlayerDrive(path, i + 1 < files.size());
      if (placed == 2)
        return;
      if (placed != 1)
        continue;
      // A file without a positive length is left out. The length travels in the list's object slot
      // as a plain number, so it must not be followed or freed as a pointer.
      const int length = GetMediaFileLength(path, true, this);
      if (length > 0)
        media.AddObject(path, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(length)));
    }
  }

  AnsiString installed;
  for (int i = 0; i < transfers.Count(); ++i) {
    const AnsiString& file = transfers[i];
    const int mode = SameText(ExtractFileExt(file), ".qvw") ? 1 : 0;
    if (ExtractTransferFile(this, file, GetPlayerPath(), nullptr, mode, true)) {
      // Only the first success is remembered; later transfers are installed but not opened.
      if (installed.empty())
        installed = file;
    } else {
      BringToFront();
      ShowMessage(file + kLineBreaks + "のインストールに失敗しました");
    }
  }

  const AnsiString playerFolder = GetPlayerPath();
  // Runs backwards so that deleting a refused file does not shift those still to be checked.
  for (int i = media.Count() - 1; i >= 0; --i) {
    const AnsiString file = media[i];
    const AnsiString drive = ExtractFileDrive(file);
    const int type = GetDriveType(drive + "\\");
    // A CurrentDrive of 0 means no drive is chosen; 'E' is compared as "E:". Fixed disks are
    // accepted, a removable one only when it is the current drive, and other kinds are refused
    // with a message.
    const bool onDisc = CurrentDrive != 0 && SameText(drive, AnsiString(1, CurrentDrive) + ":");
    if (type != DRIVE_FIXED && !(type == DRIVE_REMOVABLE && onDisc)) {
      ShowMessage(file + kLineBreaks +
                  "このファイルの位置からでは、バーチャルＣＤに組み込めません" + kLineBreaks +
                  "いったんハードディスクにコピーして、それを登録しましょう" + kLineBreaks);
      media.Delete(i);
      continue;
    }
    media.SetStrings(i, "\"" + (onDisc ? StripBaseFolder(file, playerFolder) : file) + "\"");
  }

  if (media.Count() > 0)
    RegisterDroppedMedia(&media);
  lbTelop->SetCaption("");
  if (!installed.empty()) {
    AnsiString report;
    OpenInstalledTransferTitle(installed, report);
    if (!report.empty())
      ShowMessage(report);
  }
  // Asked afresh, since the messages and the opened title may have changed which form is active.
  if (TCustomForm* active = Screen->ActiveForm())
    active->BringToFront();
}
