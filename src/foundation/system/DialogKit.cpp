/*
 * Supplies the two callbacks through which the file helpers reach the user, and registers both in
 * InstallDialogKit. One wraps a progress window in an object whose destructor closes it; the other
 * runs the conflict dialog modally and turns its action and modal result into a single overwrite
 * answer. Neither keeps state of its own between calls.
 */
#include "foundation/system/DialogKit.h"

#include "foundation/system/IsFileCopy.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

class WindowProgress : public TFileProgress {
public:
  explicit WindowProgress(TProgressForm* w) : window_(w) {}
  ~WindowProgress() override { CloseProgress(window_); }
  void SetText(const AnsiString& Text) override { window_->Label1->SetCaption(Text); }
  void SetPosition(int Position) override
  {
    window_->ProgressBar1->SetPosition(Position);
    window_->ProgressBar1->Repaint();
  }

private:
  TProgressForm* window_;
};

std::unique_ptr<TFileProgress> MakeWindowProgress(TWinControl* Owner, const AnsiString& Caption,
                                                  int Steps, bool CanCancel)
{
  // Copies started without a window still show their progress over the program's window.
  TWinControl* owner = Owner ? Owner : static_cast<TWinControl*>(Screen->ActiveForm());
  if (!owner)
    owner = MainForm();
  TProgressForm* w = nullptr;
  ShowProgress(w, Caption, Steps, CanCancel, owner);
  if (!w)
    return nullptr;
  return std::make_unique<WindowProgress>(w);
}

TOverwriteAnswer AskByConflictDialog(const AnsiString& Existing, const AnsiString& Incoming,
                                     AnsiString& CopiedAs)
{
  TOwnedPtr<TdlgFileCopy> dlg(NewForm<TdlgFileCopy>(Screen->ActiveForm()));
  dlg->ExistingFile = Existing;
  dlg->IncomingFile = Existing;
  dlg->IncomingFileDate = FileAge(Incoming);
  // The cast keeps the low 32 bits, which the dialog reads back as unsigned: 3,000,000,000 bytes
  // travel as -1,294,967,296 and are shown as 3,000,000,000.
  dlg->IncomingFileSize = static_cast<std::int32_t>(GetFileSize(Incoming));
  dlg->SetCopyAction(caCopyIfNewer);
  const int r = dlg->ShowModal();
  const bool all = r == 3;
  switch (dlg->CopyAction) {
  case caCopyIfNewer:
    return dlg->IncomingIsNewer ? oaYes : oaNo;
  case caOverwrite:
    return all ? oaYesToAll : oaYes;
  case caRename: {
    // Both names were checked as plain names: they stay in the existing file's folder.
    const AnsiString folder = ExtractFilePath(Existing);
    const AnsiString oldTarget = folder + dlg->ExistingFile;
    const AnsiString newTarget = folder + dlg->IncomingFile;
    // The existing file is renamed first, which frees its name in case the copy is to take it:
    // x.wav becomes old.wav, then the copy arrives as x.wav. A name left unchanged needs no
    // rename.
    if (!SameFileName(oldTarget, Existing) && !RenameFile(Existing, oldTarget))
      return oaCancel;
    if (!CopyFile(Incoming, newTarget, true))
      return oaCancel;
    // Copied here under its new name: the caller takes that file, and the shell copy leaves
    // the target alone.
    CopiedAs = newTarget;
    return oaCopiedAs;
  }
  default:
    // Closing the window without a button gives result 2, so only this file is refused; result 3
    // with the skip action gives oaCancel.
    return all ? oaCancel : oaNo;
  }
}

}  // namespace

void InstallDialogKit()
{
  SetFileProgressFactory(MakeWindowProgress);
  SetShellOverwriteQuestion(AskByConflictDialog);
}
