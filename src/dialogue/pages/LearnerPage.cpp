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
#include "titledata/program/PlayFFolders.h"

#include <algorithm>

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
  // Renaming, deleting and the learner of the hour come with the learning history.
  tool(sbSelDicUserRename, "sbSelDicUserRename", "名前の変更", 108);
  tool(SpeedButton2, "SpeedButton2", "削除", 208);
  tool(SpeedButton19, "SpeedButton19", "現在時で新設", 308);
  for (TSpeedButton* b : {sbSelDicUserRename, SpeedButton2, SpeedButton19})
    b->OnClick = [this](TObject* s) { LearnerToolNotYet(s); };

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

void TfrmDiaologue::FillUserList()
{
  TStringList names;
  ListLearnerFolders(&names, 0);
  std::vector<AnsiString> sorted;
  for (int i = 0; i < names.Count(); ++i)
    sorted.push_back(names[i]);
  std::stable_sort(sorted.begin(), sorted.end(), [](const AnsiString& a, const AnsiString& b) {
    return AnsiCompareText(a, b) < 0;
  });
  lvSelDicUser->Items()->Clear();
  for (const AnsiString& name : sorted)
    lvSelDicUser->Items()->Add()->SetCaption(name);
  if (sorted.empty())
    return;
  // The current learner is selected when there, whatever the case of its letters; else the first.
  const AnsiString current = Main ? Main->CurrentLearner() : AnsiString();
  std::size_t at = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (AnsiCompareText(sorted[i], current) == 0) {
      at = i;
      break;
    }
  lvSelDicUser->SetItemIndex(static_cast<int>(at));
  btSelDicUser->SetEnabled(true);
}

bool TfrmDiaologue::AddLearner()
{
  AnsiString name;
  for (;;) {
    if (!InputQuery("ユーザー登録", "ユーザー名を入れてください", name))
      return false;
    if (name.compare(0, 5, "guest") == 0 || name.compare(0, 7, "teacher") == 0) {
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
  const AnsiString folder = LearnerRootPath() + name;
  if (DirectoryExists(folder)) {
    MyMessageDlg(Format("%S はすでに登録されています", {name}), mtWarning,
                 TMsgDlgButtons() << mbOK);
    return false;
  }
  if (!ForceDirectories(folder) || !DirectoryExists(folder))
    throw Exception(Format("%S のユーザー登録に失敗しました", {name}));
  FillUserList();
  return true;
}

void TfrmDiaologue::lvSelDicUserClick(TObject*)
{
  btSelDicUser->SetEnabled(lvSelDicUser->SelCount() == 1);
}

void TfrmDiaologue::lvSelDicUserDblClick(TObject*)
{
  if (lvSelDicUser->SelCount() == 1)
    SetModalResult(mrOk);
}

void TfrmDiaologue::sbSelDicUserAddClick(TObject*)
{
  AddLearner();
}

void TfrmDiaologue::LearnerToolNotYet(TObject*)
{
  MyMessageDlg("この機能は、このプレーヤーではまだ使えません。", mtInformation,
               TMsgDlgButtons() << mbOK);
}

void TfrmDiaologue::SetUsingMode(int Mode)
{
  ForUsingMode = Mode;
}

AnsiString TfrmDiaologue::SelectedLearner() const
{
  TListItem* item = lvSelDicUser->Selected();
  return item ? item->Caption() : AnsiString();
}
