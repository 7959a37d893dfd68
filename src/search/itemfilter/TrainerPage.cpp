// TdgItemFilter: the transfer-file page (mode 14): the selected titles, optionally with their
// pictures and the disc's player settings, packed into one ".qvz" file in a chosen folder.
#include "search/itemfilter/dgItemFilterU.h"

#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/FileCtrl.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/transfer/trainer.h"

// Gathers the ticked titles and the files that belong to them, asks for confirmation and writes
// them into one transfer file. The caller fills the list with AddTrainerTitle, in the same order
// as main_->SelectedTitleFiles(), since btTrainerClick matches rows to files by index. Ticks and
// name edits both run lbTrainerClickCheck, which rewrites the status line and enables the create
// button only while a title is ticked. The folder list merely fills edTrainerDir; the text in that
// box is what decides where the file goes.
void TdgItemFilter::BuildTrainerPage()
{
  tsTrainer = NewPage("tsTrainer");
  TTabSheet* p = tsTrainer;
  Panel6 = NewControl<TPanel>(this, p, "Panel6", 0, 160, 604, 116);
  Panel6->SetAlign(alBottom);
  Panel6->SetBevelOuter(bvNone);
  pnSelFolder = NewControl<TPanel>(this, p, "pnSelFolder", 0, 0, 190, 160);
  pnSelFolder->SetAlign(alLeft);
  pnSelFolder->SetBevelOuter(bvNone);
  Label9 = NewControl<TLabel>(this, pnSelFolder, "Label9", 0, 0, 190, 16);
  Label9->SetAlign(alTop);
  Label9->SetCaption("転送ファイルを作成するフォルダ");
  dcbTrainer = NewControl<TDriveComboBox>(this, pnSelFolder, "dcbTrainer", 0, 16, 190, 21);
  dcbTrainer->SetAlign(alTop);
  dlbTrainer = NewControl<TDirectoryListBox>(this, pnSelFolder, "dlbTrainer", 0, 37, 190, 123);
  dlbTrainer->SetAlign(alClient);
  dcbTrainer->SetDirList(dlbTrainer);
  spSelFolder = NewControl<TSplitter>(this, p, "spSelFolder", 190, 0, 4, 160);
  spSelFolder->SetAlign(alLeft);
  Panel9 = NewControl<TPanel>(this, p, "Panel9", 194, 0, 410, 160);
  Panel9->SetAlign(alClient);
  Panel9->SetBevelOuter(bvNone);
  Label8 = NewControl<TLabel>(this, Panel9, "Label8", 0, 0, 410, 16);
  Label8->SetAlign(alTop);
  Label8->SetCaption("転送ファイルに入れるタイトル一覧");
  lbTrainer = NewControl<TCheckListBox>(this, Panel9, "lbTrainer", 0, 16, 410, 144);
  lbTrainer->SetAlign(alClient);
  Label4 = NewControl<TLabel>(this, Panel6, "Label4", 8, 10, 60, 13);
  Label4->SetCaption("作成先");
  edTrainerDir = NewControl<TEdit>(this, Panel6, "edTrainerDir", 72, 6, 360, 21);
  Label5 = NewControl<TLabel>(this, Panel6, "Label5", 8, 36, 60, 13);
  Label5->SetCaption("ファイル名");
  edTrainerFile = NewControl<TEdit>(this, Panel6, "edTrainerFile", 72, 32, 200, 21);
  cbIncludePic = NewControl<TCheckBox>(this, Panel6, "cbIncludePic", 8, 62, 340, 17);
  cbIncludePic->SetCaption("転送ファイルに画像など関連ファイルを含める");
  cbIncludeSys = NewControl<TCheckBox>(this, Panel6, "cbIncludeSys", 8, 84, 340, 17);
  cbIncludeSys->SetCaption("転送ファイルにシステムファイル(PlayCDs.ini)を含める");
  btTrainer = NewControl<TButton>(this, Panel6, "btTrainer", 440, 56, 75, 25);
  btTrainer->SetCaption("作成");
  Button7 = NewControl<TButton>(this, Panel6, "Button7", 517, 56, 75, 25);
  Button7->SetCaption("とじる");
  Button7->SetModalResult(mrCancel);
  sbTrainerHelp = NewControl<TSpeedButton>(this, Panel6, "sbTrainerHelp", 517, 4, 75, 25);
  sbTrainerHelp->SetCaption("ヘルプ");

  lbTrainer->OnClickCheck = [this](TObject* s) { lbTrainerClickCheck(s); };
  dlbTrainer->OnChange = [this](TObject* s) { dlbTrainerChange(s); };
  btTrainer->OnClick = [this](TObject* s) { btTrainerClick(s); };
  edTrainerFile->OnChange = [this](TObject* s) { lbTrainerClickCheck(s); };
  sbTrainerHelp->OnClick = [this](TObject*) {
    if (main_)
      main_->ShowOperationHelp("umfTrainer");
  };
}

// The status line and the create button are not refreshed here, so UpdateTrainerStatus should
// follow once the titles have been added.
void TdgItemFilter::AddTrainerTitle(const AnsiString& Title, bool Checked)
{
  lbTrainer->Items()->Add(Title);
  lbTrainer->SetChecked(lbTrainer->Items()->Count() - 1, Checked);
}

void TdgItemFilter::UpdateTrainerStatus()
{
  lbTrainerClickCheck(lbTrainer);
}

// The status line quotes the file name, so it is rebuilt here directly and does not depend on
// SetText raising OnChange.
void TdgItemFilter::SetTrainerFileName(const AnsiString& Name)
{
  edTrainerFile->SetText(Name);
  lbTrainerClickCheck(lbTrainer);
}

// Choosing a folder replaces whatever was typed in the box.
void TdgItemFilter::dlbTrainerChange(TObject*)
{
  edTrainerDir->SetText(dlbTrainer->Directory());
}

void TdgItemFilter::lbTrainerClickCheck(TObject*)
{
  int ticked = 0;
  for (int i = 0; i < lbTrainer->Items()->Count(); ++i)
    if (lbTrainer->Checked(i))
      ++ticked;
  StatusBar1->SetSimpleText(ticked > 0 ? Format(" %D 個のタイトルを転送用ファイル <%S> にします",
                                                {ticked, edTrainerFile->Text()})
                                       : AnsiString("タイトルが選択されていません"));
  btTrainer->SetEnabled(ticked > 0);
}

// Nothing is written until the questions have been answered, and most early exits leave the dialog
// open so the user can change the settings and try again.
void TdgItemFilter::btTrainerClick(TObject*)
{
  if (!main_)
    return;
  // Row i of the list stands for selected[i]; the size check skips a ticked row that has no
  // matching file.
  const std::vector<AnsiString> selected = main_->SelectedTitleFiles();
  TStringList files;
  for (int i = 0; i < lbTrainer->Items()->Count(); ++i)
    if (lbTrainer->Checked(i) && i < static_cast<int>(selected.size()))
      files.Add(selected[static_cast<std::size_t>(i)]);
  // The titles take the first places in the list and everything else is appended after them. This
  // count therefore marks where they end, both for the picture loop and for the totals in the
  // question.
  const int titles = files.Count();
  if (titles == 0)
    return;
  const AnsiString player = main_->GetPlayerPath();
  if (cbIncludeSys->Checked())
    files.Add(DiscTitlesFolder(player, main_->CurrentDiscCode()) + "PlayCDs.ini");
  // The loop runs to titles, not to files.Count(), because related files are appended to the same
  // list while it runs and must not be searched for related files themselves.
  if (cbIncludePic->Checked())
    for (int i = 0; i < titles; ++i) {
      TStringList related, missing;
      main_->CollectTitleRelatedFiles(files[i], related, missing);
      // One missing file stops the whole job before anything is written. The message lists what is
      // missing for this title; later titles have not been looked at yet.
      if (missing.Count() > 0) {
        MessageBeep();
        AnsiString text = "以下のファイルが見つかりませんでした、作業を中止します\r\n\r\n";
        for (int m = 0; m < missing.Count(); ++m)
          text += missing[m] + "\r\n";
        MyMessageDlg(text, mtWarning, TMsgDlgButtons() << mbOK);
        return;
      }
      for (int r = 0; r < related.Count(); ++r)
        files.Add(related[r]);
    }
  const AnsiString br = "\r\n\r\n";
  AnsiString question = Format("タイトル： %D 本", {titles}) + br;
  // The second count covers everything after the titles, PlayCDs.ini included: 3 titles, the ini
  // and 5 pictures make 9 files, shown as 3 and 6.
  if (files.Count() > titles)
    question += Format("画像など関連ファイル： %D 本", {files.Count() - titles}) + br;
  question += Format("作成ファイル名： %S", {edTrainerFile->Text()}) + br +
              Format("作成先： %S", {edTrainerDir->Text()}) + br +
              "---------------------------------" + br + "転送ファイルを作成します" + br;
  if (MyMessageDlg(question, mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  // A colon as the second character marks a path with a drive, which stays as it is. Other entries
  // are made full through main_, so "pic\a.bmp" is expanded and "C:\pic\a.bmp" is not.
  for (int i = 0; i < files.Count(); ++i)
    if (!(files[i].size() > 1 && files[i][1] == ':'))
      files.SetStrings(i, main_->ExpandPicturePath(files[i]));
  // ForceDirectories creates missing parent folders too. Its result is not used; the
  // DirectoryExists check that follows decides whether to go on.
  const AnsiString folder = ExcludeTrailingBackslash(Trim(edTrainerDir->Text()));
  ForceDirectories(folder);
  if (!DirectoryExists(folder)) {
    MyMessageDlg(folder + " フォルダが作成できません", mtWarning, TMsgDlgButtons() << mbOK);
    return;
  }
  // The extension is added here, so the box holds the bare name: folder "D:\out" and name "lesson"
  // give "D:\out\lesson.qvz".
  const AnsiString target = folder + "\\" + Trim(edTrainerFile->Text()) + ".qvz";
  // The overwrite question appears only when the target exists; any answer but Yes returns to the
  // dialog with the old file untouched.
  if (FileExists(target) &&
      MyMessageDlg(target + " と同じ名前のファイルがあります。上書きしますか？", mtConfirmation,
                   TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  if (!MakeTransferFile(files, target, ExcludeTrailingBackslash(player), "")) {
    // The writer leaves no file behind; the dialog closes as nothing was made.
    MyMessageDlg("失敗しました", mtWarning, TMsgDlgButtons() << mbOK);
    SetModalResult(mrCancel);
    return;
  }
  // Yes opens the folder and closes the dialog with mrOk. Any other answer leaves the dialog open,
  // with the file already made, so another one can be created.
  if (MyMessageDlg("作成しました。転送ファイルのあるフォルダを開きますか？", mtConfirmation,
                   TMsgDlgButtons() << mbYes << mbNo) == mrYes) {
    ShellOpenDocument(folder);
    SetModalResult(mrOk);
  }
}
