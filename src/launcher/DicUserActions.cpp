// TfrmDicUser: what its callers set, the start button, and the page's buttons and boxes.
#include "launcher/DicUser.h"

#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/learners/LearnerStore.h"
#include "titledata/program/PlayFModes.h"

#include <algorithm>
#include <map>

namespace {

// Carries out what the user does on the training page. A new learner or kind of exercise goes
// through SetUserFilter or SetUsingMode and ends in RefreshList; the start, delete and copy
// handlers then work on the selected rows of lvDicFiles, whose sub-items hold figures, mode and
// disc code at fixed indexes. btOKClick copies one row into the Chosen fields and closes the
// window with mrOk only once the history file exists on disk.
const char* const kBreaks = "\r\n\r\n";
const char* const kAllModes = "-- すべて --";

// Exercise kinds travel as the object pointers of list entries, and ObjectMode undoes the cast.
// The pointers hold plain numbers and must not be dereferenced or freed.
void* ModeObject(int Mode)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(Mode));
}

int ObjectMode(void* Object)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(Object));
}

// A row with too few sub-items gives an empty text, which the number parsing in btOKClick turns
// into its defaults.
AnsiString SubText(const TListItem* Row, int Index)
{
  const TStrings* subs = Row->SubItems();
  return Index < subs->Count() ? subs->Strings(Index) : AnsiString();
}

}  // namespace

// Changes the mode and the caption only; a caller that wants the rows to follow calls RefreshList
// itself, as cbUsinModeChange does.
void TfrmDicUser::SetUsingMode(int Mode)
{
  UsingMode = Mode;
  SetCaption(ExerciseNameOfMode(static_cast<TUsingMode>(Mode), kAllModes));
}

void TfrmDicUser::SetUserFilter(const AnsiString& Learner)
{
  if (Learner == UserFilter)
    return;
  UserFilter = Learner;
  // The listing comes first, because FillModeBox collects its entries from the rows then in the
  // list.
  RefreshList();
  FillModeBox();
  SelectLearnerFolder();
}

void TfrmDicUser::FillModeBox()
{
  // The kinds the listed rows hold, by name, then all of them.
  std::map<AnsiString, int> modes;
  TListItems* items = lvDicFiles->Items();
  for (int i = 0; i < items->Count(); ++i) {
    const TStrings* subs = items->Item(i)->SubItems();
    if (subs->Count() > 4)
      modes.emplace(subs->Strings(4), ObjectMode(subs->Objects(4)));
  }
  std::vector<std::pair<AnsiString, int>> sorted(modes.begin(), modes.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return AnsiCompareText(a.first, b.first) < 0;
  });
  TStrings* box = cbUsinMode->Items();
  box->Clear();
  for (const auto& [name, mode] : sorted)
    box->AddObject(name, ModeObject(mode));
  box->AddObject(kAllModes, ModeObject(umGakushuRireki));
  // A single kind stops at its first match. For umGakushuRireki the search runs on and the last
  // match wins, which is the closing entry for all kinds. A mode without an entry leaves -1,
  // nothing chosen.
  int at = -1;
  for (int i = 0; i < box->Count(); ++i)
    if (ObjectMode(box->Objects(i)) == UsingMode) {
      at = i;
      if (UsingMode != umGakushuRireki)
        break;
    }
  cbUsinMode->SetItemIndex(at);
}

void TfrmDicUser::FillLearnerBox()
{
  TStrings* box = cbDicUsers->Items();
  box->Clear();
  for (const AnsiString& name : ListLearnersSorted())
    box->Add(name);
  cbDicUsers->SetItemIndex(box->IndexOf(UserFilter));
}

// A double click on the list comes here too, so the number of selected rows is checked again and
// not left to the button's enabled state. The Chosen fields are filled before the file is examined
// and stay filled on a later return, so a caller goes by mrOk.
void TfrmDicUser::btOKClick(TObject*)
{
  if (lvDicFiles->SelCount() != 1) {
    MyMessageDlg("利用するタイトルを１つだけ選択してください", mtInformation,
                 TMsgDlgButtons() << mbOK);
    return;
  }
  TListItem* row = lvDicFiles->Selected();
  // Sub-item 7 holds the code of the row's disc, which can differ from the open one when the list
  // is not limited to it.
  if (SubText(row, 7) != DiscCode()) {
    MyMessageDlg(AnsiString("ＣＤとタイトルが一致しません") + kBreaks +
                     "このタイトルを利用するには、ＣＤを入れ換えてください",
                 mtWarning, TMsgDlgButtons() << mbOK);
    return;
  }
  const AnsiString file = RowFile(row);
  ChosenLearner = UserFilter;
  ChosenFile = file;
  // A match text that is no whole number counts as 50, while repetition and total fall back to 0.
  ChosenScore = StrToIntDef(SubText(row, 0), 50);
  ChosenRepetition = StrToIntDef(SubText(row, 1), 0);
  ChosenTotal = StrToIntDef(SubText(row, 2), 0);
  ChosenDate = SubText(row, 3);
  if (FileExists(file)) {
    // A file that lies where the title's new one would go but was not listed could not be read
    // as this disc's history; it stays as it is, and nothing starts on it.
    if (SubText(row, 3).empty()) {
      MyMessageDlg(AnsiString("学習履歴ファイルの読み込みに失敗しました") + kBreaks + file,
                   mtWarning, TMsgDlgButtons() << mbOK);
      return;
    }
    // Started from the view of all kinds, the window takes over the kind told by the file.
    if (UsingMode == umNone || UsingMode == umGakushuRireki)
      SetUsingMode(HistoryModeOfFile(file));
  } else {
    ForceDirectories(ExtractFilePath(file));
    // The file is looked for again after its creation, so a reported success alone does not lead
    // to mrOk.
    if (!Main || !Main->CreateLearningHistoryFile(SourceTitleFile, file) || !FileExists(file))
      return;
  }
  SetModalResult(mrOk);
}

void TfrmDicUser::acDeleteExecute(TObject*)
{
  const int count = lvDicFiles->SelCount();
  if (count == 0) {
    MyMessageDlg("タイトルを選択しましょう", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  if (MyMessageDlg(IntToStr(count) + " 個のタイトルの学習結果を削除してもいいですか？",
                   mtInformation, TMsgDlgButtons() << mbYes << mbNo) != mrYes)
    return;
  TListItems* items = lvDicFiles->Items();
  for (int i = items->Count() - 1; i >= 0; --i) {
    TListItem* row = items->Item(i);
    if (!row->Selected())
      continue;
    // A row of a history not made yet stands for no file: one lying under its name could not be
    // read as this disc's history, and is kept.
    if (!RowIsRead(row))
      continue;
    const AnsiString file = RowFile(row);
    if (file.empty() || !FileExists(file))
      continue;
    if (!DeleteFileForce(file))
      MyMessageDlg("---  " + row->Caption() + " ---" + kBreaks + file + kBreaks +
                       "を削除できませんでした" + kBreaks +
                       "他のプロセスがこのファイルを利用していたり、ファイルの属性が削除禁止になっていませんか？",
                   mtWarning, TMsgDlgButtons() << mbOK);
  }
  RefreshList();
}

void TfrmDicUser::SpeedButton1Click(TObject*)
{
  lvDicFiles->SelectAll();
  UpdateSelectionState();
}

void TfrmDicUser::sbDicFilesCopyClick(TObject*)
{
  TStringList lines;
  AnsiString header = "ユーザー名";
  // The six captions from title to mode line up with the row's caption and sub-items 0 to 4 below,
  // with the learner's name in front of both. A change to one loop needs the same change in the
  // other.
  for (int c = 0; c <= 5; ++c)
    header += "\t" + lvDicFiles->Column(c)->Caption();
  lines.Add(header);
  TListItems* items = lvDicFiles->Items();
  for (int i = 0; i < items->Count(); ++i) {
    TListItem* row = items->Item(i);
    if (!row->Selected())
      continue;
    AnsiString line = UserFilter + "\t" + row->Caption();
    for (int c = 0; c <= 4; ++c)
      line += "\t" + SubText(row, c);
    lines.Add(line);
  }
  Clipboard()->SetAsText(lines.Text());
  MyMessageDlg(AnsiString("データをクリップボードにコピーしました") + kBreaks +
                   "表計算ソフトなどに貼り付けてご利用ください",
               mtInformation, TMsgDlgButtons() << mbOK);
}

void TfrmDicUser::sbReadingListClick(TObject*)
{
  IWindowFactory* windows = Main ? Main->WindowFactory() : nullptr;
  if (!windows)
    return;
  std::unique_ptr<IDialogueWindow> dialogue = windows->NewDialogue(this);
  dialogue->SetSizeable();
  dialogue->SetDialogueKind(22);
  dialogue->ShowModal();
}

void TfrmDicUser::SpeedButton5Click(TObject*)
{
  if (Main)
    Main->ShowOperationHelp("gakushurireki");
}

void TfrmDicUser::Button2Click(TObject*)
{
  if (Main)
    Main->ReturnToListening();
}

void TfrmDicUser::cbDicUsersChange(TObject*)
{
  const int at = cbDicUsers->ItemIndex();
  if (at >= 0)
    SetUserFilter(cbDicUsers->Items()->Strings(at));
}

void TfrmDicUser::cbUsinModeChange(TObject*)
{
  const int at = cbUsinMode->ItemIndex();
  if (at < 0)
    return;
  SetUsingMode(ObjectMode(cbUsinMode->Items()->Objects(at)));
  RefreshList();
}

void TfrmDicUser::cbIsSerialOnlyClick(TObject*)
{
  RefreshList();
}

void TfrmDicUser::FormShow(TObject*)
{
  cbIsSerialOnly->SetChecked(true);
  // The disc's own order when it sets one, else the player's.
  const int disc = Main ? Main->TrainingOrderOfDisc() : 0;
  // The disc's setting counts from 1 and the radio group from 0: a 2 becomes index 1, while 0
  // leaves the choice to the player. A 3 would give 2, which the clamp brings back to 1.
  const int order = disc > 0 ? disc - 1 : (Main ? Main->TrainingOrderOfPlayer() : 0);
  rgDicOrder->SetItemIndex(std::clamp(order, 0, 1));
}

void TfrmDicUser::FormActivate(TObject*)
{
  btOK->SetEnabled(false);
  FillLearnerBox();
  btOK->SetEnabled(lvDicFiles->SelCount() == 1);
  GatherFirstActivation();
  TellUnreadFiles();
}
