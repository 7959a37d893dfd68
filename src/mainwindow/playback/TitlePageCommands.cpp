// TForm1: commands of the title page that serve playing: the masks, the how-to demonstration,
// the loader check, the message page of the dialogue window, the folder of a disc's titles, the
// monitor's operation bar and the karuta game's set-up.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Colors.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ListView.h"
#include "seams/IMonitor.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFAssoc.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <algorithm>
#include <climits>

void TForm1::acMaskExecute(TObject*)
{
  if (!Windows)
    return;
  // Edits made before the page opened are the user's to save: the masks do not carry them into
  // the file unasked.
  const bool editedBefore = IsTitleModified();
  int answer = mrCancel;
  {
    std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
    dialogue->SetDialogueKind(0);
    answer = dialogue->ShowModal();
  }
  // A page left with Cancel (or its close box) changed nothing, and writes nothing: the title's
  // own unsaved edits stay marked for the user to save or drop. A title that has no file yet is
  // saved by the user, not here; the edited mark stays until the file is written.
  if (answer != mrOk || !IsTitleModified() || TitleFileName.empty() || !FileExists(TitleFileName))
    return;
  if (editedBefore &&
      MyMessageDlg(Format("タイトル < %S > は編集されています", {TitleName}) + "\r\n\r\n" +
                       "マスクの設定といっしょに、ほかの編集も上書き保存しますか？",
                   mtConfirmation, mbYesNo()) != mrYes)
    return;
  // The title is written as 上書き保存 writes it: under its own title name, with its masks.
  OverwriteTitle();
}

void TForm1::acHowDemoOpenExecute(TObject*)
{
  // The demonstration is a program of its own, which never runs from here: whether its file is
  // there or not, the user hears that it is missing.
  ShowMessage("ファイルがありません\r\n\r\nPlayOvHow");
}

void TForm1::acShowChangeExecute(TObject*)
{
  // Only the program's own windows are looked at.
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (form->Caption() == "Demonstration of How to Use Orva") {
      form->BringToFront();
      return;
    }
  }
  acHowDemoOpenExecute(this);
}

bool TForm1::CheckLoaderProgram()
{
  const AnsiString loader = ExeDir() + "Brisko.exe";
  if (FileExists(loader)) {
    RegisterFileExtension(loader, ".qvz");
    return true;
  }
  return MessageDlg(Format("タイトルをネットからインストールするときに使うファイル %S がありません",
                           {AnsiString("Brisko.exe")}) +
                        "\r\n\r\nもう一度はじめから上書きインストールすると復帰するはずです\r\n\r\n"
                        "このままでもインストールはできますが、つづけますか？\r\n\r\n",
                    mtCustom, mbYesNo()) == mrYes;
}

int TForm1::ShowDialogueMessage(const AnsiString& Caption, const AnsiString& Text, bool& CheckState,
                                const AnsiString& CheckCaption, const AnsiString& HelpAnchor,
                                const AnsiString& HelpPage, unsigned Flags)
{
  if (!Windows)
    return mrNone;
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetDialogueKind(3);
  dialogue->SetCaption(Caption);
  dialogue->SetMessageText(Text);
  dialogue->SetButtons(Flags & (1u | 2u | 1024u));
  dialogue->SetHelp(HelpPage, HelpAnchor);
  dialogue->SetCheck(CheckCaption, CheckState);
  const int result = dialogue->ShowModal();
  CheckState = dialogue->CheckState();
  return result;
}

AnsiString TForm1::GetDiscTitleDir(const AnsiString& Code)
{
  // An audio CD carries no titles: they live beside the program. Every other drive keeps them
  // where the player's own folder is for that drive (the LAN's shared folder on a LAN drive).
  const AnsiString base = CurrentDriveState == dsAudioCD ? ExeDir() : PlayerBaseFolder();
  AnsiString dir = DiscTitlesPath(base, Code);
  if (IsPathDelimiter(dir, Length(dir)))
    dir.pop_back();
  return dir;
}

AnsiString TForm1::GetDiscTitlePath(const AnsiString& Code)
{
  return GetDiscTitleDir(Code) + "\\";
}

void TForm1::CollectSubFolders(const AnsiString& Base, TStringList* List)
{
  // Depth first: a folder's own sub-folders come before it; the object tells a virtual CD (0).
  // ソ ends in 0x5C: only a separator of its own ends the base.
  const AnsiString base = Base.empty() ? Base : IncludeTrailingBackslash(Base);
  auto walk = [&](auto& self, const AnsiString& relative) -> void {
    const AnsiString folder = base + relative;
    for (const TSearchRec& e : WalkEntries(folder, "*.*", faDirectory)) {
      if (!(e.Attr & faDirectory))
        continue;
      const AnsiString sub = relative.empty() ? e.Name : relative + "\\" + e.Name;
      self(self, sub);
      const AnsiString full = base + sub + "\\vcd.ini";
      List->AddObject(
          sub, reinterpret_cast<void*>(static_cast<std::intptr_t>(FileExists(full) ? 0 : 1)));
    }
  };
  walk(walk, "");
}

void TForm1::SetOperationBarMode(int Value)
{
  OperationBar = UsingMode == 0 || UsingMode == 1 || UsingMode == 74 ? Value : 0;
  if (Monitor)
    Monitor->SetOperationBar(OperationBar);
}

bool TForm1::SetUpKaruta()
{
  TDictationSummary summary;
  bool demo = false;
  if (Windows) {
    std::unique_ptr<ILearningHistory> history = Windows->NewLearningHistory(this);
    summary = history->GetHistoryStats(LearningRecordFile);
    demo = history->StoreDemoMode();
  }
  bool confirmed = demo;
  int level = 0;
  if (Windows) {
    std::unique_ptr<IItemFilter> filter = Windows->NewItemFilter(this);
    filter->SetMode(2);
    filter->SetFileClearEnabled(summary.AnsweredCount > 0);
    const int q = summary.QuestionCount;
    if (summary.TrySum < 1)
      filter->SetFileLabel(q < 1 ? AnsiString("なし") : Format("問題数 %D 個", {q}));
    else
      filter->SetFileLabel(Format("項目数 %D 個", {q}) + " / " +
                           Format("更新日 %S", {DateTimeToStr(summary.LastTry)}));
    // Without questions nothing is answered: no share to divide out.
    const int m = q > 0 ? summary.AnsweredCount * 100 / q : 0;
    const int t = q < 1 ? 0 : std::min(100, summary.ScoreSum / q);
    filter->AddChartSlice("残り", (100 - m) / 100.0, clRed);
    if (100 - m > 0 || m - t > 0)
      filter->AddChartSlice("不正解", (m - t) / 100.0, clYellow);
    filter->AddChartSlice("正解", t / 100.0, clGreen);
    if (!demo)
      confirmed = filter->ShowModal() == mrOk;
    level = filter->LevelIndex();
  }
  const int limits[] = {40000, 20000, 15000, 10000, 5000, 3600000};
  if (Monitor)
    Monitor->SetKarutaTimeLimit(level >= 1 && level <= 5 ? limits[level] : 40000);
  if (!confirmed) {
    if (Monitor)
      Monitor->CloseMonitor();
    return false;
  }
  if (Monitor)
    PlayOrder = Monitor->DealKaruta();
  lvForPlay->Items()->SetCount(static_cast<int>(PlayOrder.size()));
  if (!PlayOrder.empty()) {
    lvForPlay->SetItemIndex(0);
    LoadItemTimes(lvForPlay->Items()->Item(0));
  }
  if (Monitor)
    Monitor->ExerciseStep(0);
  SetRepeatCount(INT_MAX);
  return true;
}
