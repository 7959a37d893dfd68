// TfrmDiaologue: the learner page: the learners are the folders of the learner store; one is
// chosen (or added) before a recorded exercise.
#include "dialogue/dlgMask.h"

#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/text/Exceptions.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFFolders.h"
#include "platform/text/DateTime.h"

#include <algorithm>

// Shows the learner folders as rows of a list and lets the user choose, add, rename or delete one,
// or derive a new one from the selected name and the time. The rows are a view of the store: a
// change goes to the folder functions first, and FillUserList then reads the names anew. New names
// go through RefusedLearnerName and LearnerNameTaken before a folder is made or renamed. The page
// closes with mrOk from its button or a double-click, and SelectedLearner gives the chosen
// caption.
void TfrmDiaologue::BuildLearnerPage()
{
  imSelDicUser = NewControl<TImage>(this, tsSelDicUser, "imSelDicUser", 0, 0, 885, 719);
  imSelDicUser->SetAlign(alClient);
  imSelDicUser->SetStretch(true);
  lbSelDicUser = NewControl<TLabel>(this, tsSelDicUser, "lbSelDicUser", 8, 10, 500, 16);
  lbSelDicUser->SetCaption("利用するユーザーを選択して「ひらく」ボタンを押します");

  auto tool = [this](TSpeedButton*& field, const char* name, const char* caption, int left) {
    field = NewControl<TSpeedButton>(this, tsSelDicUser, name, left, 34, 96, 25);
    field->SetCaption(caption);
  };
  tool(sbSelDicUserAdd, "sbSelDicUserAdd", "新規追加", 8);
  sbSelDicUserAdd->OnClick = [this](TObject* s) { sbSelDicUserAddClick(s); };
  tool(sbSelDicUserRename, "sbSelDicUserRename", "名前の変更", 108);
  sbSelDicUserRename->OnClick = [this](TObject* s) { sbSelDicUserRenameClick(s); };
  tool(SpeedButton2, "SpeedButton2", "削除", 208);
  SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
  tool(SpeedButton19, "SpeedButton19", "現在時で新設", 308);
  SpeedButton19->OnClick = [this](TObject* s) { SpeedButton19Click(s); };

  btSelDicUser = NewControl<TButton>(this, tsSelDicUser, "btSelDicUser", 560, 34, 96, 25);
  btSelDicUser->SetCaption("ひらく");
  btSelDicUser->SetDefault(true);
  btSelDicUser->SetModalResult(mrOk);
  btSelDicUserCancel =
      NewControl<TButton>(this, tsSelDicUser, "btSelDicUserCancel", 664, 34, 96, 25);
  btSelDicUserCancel->SetCaption("キャンセル");
  btSelDicUserCancel->SetCancel(true);
  btSelDicUserCancel->SetModalResult(mrCancel);

  lvSelDicUser = NewControl<TListView>(this, tsSelDicUser, "lvSelDicUser", 8, 68, 400, 400);
  lvSelDicUser->SetViewStyle(vsReport);
  lvSelDicUser->SetReadOnly(true);
  lvSelDicUser->SetRowSelect(true);
  lvSelDicUser->SetMultiSelect(false);
  lvSelDicUser->SetHideSelection(false);
  TListColumn* column = lvSelDicUser->Columns()->Add();
  column->SetCaption("ユーザー");
  column->SetWidth(300);
  lvSelDicUser->OnClick = [this](TObject* s) { lvSelDicUserClick(s); };
  lvSelDicUser->OnDblClick = [this](TObject* s) { lvSelDicUserDblClick(s); };
}

// Rebuilds the rows from the store, so the earlier selection is lost and set anew. The rows are
// added in the order of the sorted vector, which is why the index from FindLearner can serve as a
// row index.
void TfrmDiaologue::FillUserList()
{
  const std::vector<AnsiString> sorted = ListLearnersSorted();
  lvSelDicUser->Items()->Clear();
  for (const AnsiString& name : sorted)
    lvSelDicUser->Items()->Add()->SetCaption(name);
  if (sorted.empty())
    return;
  // The current learner is selected when there, whatever the case of its letters; else the first.
  const int at = FindLearner(sorted, Main ? Main->CurrentLearner() : AnsiString());
  // A negative index means no match: with three learners and an unknown current one, row 0 is
  // selected.
  lvSelDicUser->SetItemIndex(at < 0 ? 0 : at);
  btSelDicUser->SetEnabled(true);
}

// Selects the row with this name, ignoring letter case; without a match the selection stays as it
// is.
void TfrmDiaologue::SelectLearnerRow(const AnsiString& Name)
{
  for (int i = 0; i < lvSelDicUser->Items()->Count(); ++i)
    if (AnsiCompareText(lvSelDicUser->Items()->Item(i)->Caption(), Name) == 0) {
      lvSelDicUser->ClearSelection();
      lvSelDicUser->SetItemIndex(i);
      btSelDicUser->SetEnabled(true);
      return;
    }
}

// Asks for a name and makes its folder. False covers a cancelled prompt and each refused name,
// true means the folder was made and the list refilled, and a folder that cannot be made raises an
// exception.
bool TfrmDiaologue::AddLearner()
{
  AnsiString name;
  for (;;) {
    if (!InputQuery("ユーザー登録", "ユーザー名を入れてください", name))
      return false;
    // Only a reserved prefix leads back to the prompt, with the typed text still in name; the
    // checks after the loop end the method instead.
    if (HasReservedLearnerPrefix(name)) {
      MyMessageDlg(Format("名前の先頭に %S, %S が付いたものは使えません",
                          {AnsiString("guest"), AnsiString("teacher")}) +
                       "\r\n\r\n" + "名前を変えてください",
                   mtWarning, TMsgDlgButtons() << mbOK);
      continue;
    }
    break;
  }
  if (name.empty())
    return false;
  if (!IsValidFileName(name, true))
    return false;
  // The result is the reason as text, ready to be shown; an empty one means the name is accepted.
  if (!RefusedLearnerName(name).empty()) {
    MyMessageDlg(RefusedLearnerName(name), mtWarning, TMsgDlgButtons() << mbOK);
    return false;
  }
  if (LearnerNameTaken(name)) {
    MyMessageDlg(Format("%S はすでに登録されています", {name}), mtWarning,
                 TMsgDlgButtons() << mbOK);
    return false;
  }
  if (!CreateLearnerFolder(name))
    throw Exception(Format("%S のユーザー登録に失敗しました", {name}));
  FillUserList();
  return true;
}

// A click beside the rows can leave nothing selected, and the page should not then be confirmed.
void TfrmDiaologue::lvSelDicUserClick(TObject*)
{
  btSelDicUser->SetEnabled(lvSelDicUser->SelCount() == 1);
}

void TfrmDiaologue::lvSelDicUserDblClick(TObject*)
{
  // A double-click on the empty part of the list must not close the page without a learner.
  if (lvSelDicUser->SelCount() == 1)
    SetModalResult(mrOk);
}

void TfrmDiaologue::sbSelDicUserAddClick(TObject*)
{
  AddLearner();
}

// The prompt is the loop condition, so each continue asks again with the text last typed.
// Cancelling or clearing the name ends the loop with nothing renamed.
void TfrmDiaologue::sbSelDicUserRenameClick(TObject*)
{
  const AnsiString old = SelectedLearner();
  if (old.empty())
    return;
  AnsiString name = old;
  while (InputQuery("ユーザー名変更", "新しいユーザー名を入れてください", name) && !name.empty()) {
    if (!IsValidFileName(name, true))
      continue;
    if (!RefusedLearnerName(name).empty()) {
      MyMessageDlg(RefusedLearnerName(name), mtWarning, TMsgDlgButtons() << mbOK);
      continue;
    }
    // Its own name too: the folder is there.
    if (LearnerNameTaken(name)) {
      MyMessageDlg(Format("この名前 < %S > はすでに使われています", {name}), mtWarning,
                   TMsgDlgButtons() << mbOK);
      continue;
    }
    // A failed rename falls through to the message and then back to the prompt.
    if (RenameLearnerFolder(old, name)) {
      // The current learner keeps its name: it is the main window's to change.
      FillUserList();
      return;
    }
    MyMessageDlg(Format("この名前 < %S > の変更に失敗しました", {name}), mtWarning,
                 TMsgDlgButtons() << mbOK);
  }
}

// Only an explicit Yes deletes; closing the question counts as a refusal.
void TfrmDiaologue::SpeedButton2Click(TObject*)
{
  const AnsiString name = SelectedLearner();
  if (name.empty())
    return;
  const AnsiString breaks = "\r\n\r\n";
  if (MyMessageDlg(Format("%S を削除します%Sすべての学習履歴が消されます%Sよろしいか？",
                          {name, breaks, breaks}),
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  if (!DeleteLearnerFolder(name))
    MyMessageDlg(Format("%S は%S", {name, AnsiString("削除できませんでした")}) + breaks +
                     "他のアプリケーションがアクセスしている可能性があります" + breaks,
                 mtWarning, TMsgDlgButtons() << mbOK);
  // The list shows whatever is left.
  FillUserList();
}

void TfrmDiaologue::SpeedButton19Click(TObject*)
{
  const AnsiString base = SelectedLearner();
  if (base.empty()) {
    MyMessageDlg("元になるユーザー名を選択しましょう", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  // The name is worked out once, before the question, so the folder gets the very name the user
  // confirmed even if time moves on meanwhile.
  const AnsiString name = HourLearnerName(base, Now());
  // A learner named before brackets were refused passes them on to no new name.
  if (!RefusedLearnerName(name).empty()) {
    MyMessageDlg(RefusedLearnerName(name), mtWarning, TMsgDlgButtons() << mbOK);
    return;
  }
  if (MyMessageDlg(Format("< %S > この名前で登録します", {name}) + "\r\n\r\n" + "よろしいか？",
                   mtCustom, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  if (LearnerNameTaken(name)) {
    MyMessageDlg(Format("%S はすでに登録されています", {name}), mtWarning,
                 TMsgDlgButtons() << mbOK);
    // The learner is already there, so its row is selected for the user instead of a second one
    // being made.
    SelectLearnerRow(name);
    return;
  }
  if (!CreateLearnerFolder(name))
    throw Exception(Format("%S のユーザー登録に失敗しました", {name}));
  FillUserList();
  // Has to follow the refill, which puts the selection on the current learner or the first row.
  SelectLearnerRow(name);
}

void TfrmDiaologue::SetUsingMode(int Mode)
{
  ForUsingMode = Mode;
}

// Empty when no row is selected; the rename, delete and derive handlers test for that before they
// touch a folder.
AnsiString TfrmDiaologue::SelectedLearner() const
{
  TListItem* item = lvSelDicUser->Selected();
  return item ? item->Caption() : AnsiString();
}
