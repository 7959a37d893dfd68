// TdlgSaveCtrlState: the display-state dialog.
#include "mainwindow/display/dlgSaveCtrlState.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "mainwindow/PlayU.h"
#include "mainwindow/modes/ModeSets.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMonitor.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>
#include <utility>
#include <vector>

// Compares the monitor's display state with the system defaults and stores the differences in the
// header of the open title. CollectState fills StateLines with "key=value" lines and marks those
// that differ from the default; the report and the save both work from these lines and marks, so
// it has to run before them. Showing the dialog does this and enables saving if a line is marked.
// Two further buttons apply the values as loaded or the defaults through Form1, without writing a
// file.
TdlgSaveCtrlState* dlgSaveCtrlState = nullptr;

namespace {

const char* const kBar = "----------";

// A mark lives in the object pointer of a state line: 0 becomes null, which is unmarked, and 1 a
// non-null pointer that is compared but not followed.
void* Mark(int v)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(v));
}

// Ignores case and returns the first line of that name, or -1.
int IndexOfKey(const TStringList& list, const AnsiString& key)
{
  for (int i = 0; i < list.Count(); ++i)
    if (SameText(list.Names(i), key))
      return i;
  return -1;
}

// Unlike IndexOfKey, this respects case. BuildReport uses the result as an index into
// DisplayKeyLabels, so every key in its groups must be spelled exactly as in DisplayKeys.
int KeyIndex(const char* key)
{
  for (int i = 0; i < DisplayKeyCount; ++i)
    if (AnsiString(DisplayKeys[static_cast<std::size_t>(i)]) == key)
      return i;
  return -1;
}

}  // namespace

TdlgSaveCtrlState::TdlgSaveCtrlState(TComponent* AOwner) : TForm(AOwner)
{
  SetName("dlgSaveCtrlState");
  SetCaption("ウィンドウの状態を保存");
  SetBorderStyle(bsDialog);
  // Owned by the dialog and freed in the destructor.
  StateLines = new TStringList;
  SetClientWidth(560);
  SetHeight(100);
  SetLeft((Screen->Width() - Width()) / 2);
  SetTop((Screen->Height() - Height()) / 4);
  Label1 = NewControl<TLabel>(this, this, "Label1", 8, 8, 300, 16);
  Label1->SetCaption("現在のモニターの表示状態をファイルに保存します");
  auto button = [this](const char* name, const char* caption, int left, int width) {
    TButton* b = NewControl<TButton>(this, this, name, left, 36, width, 25);
    b->SetCaption(caption);
    return b;
  };
  btSaveExe = button("btSaveExe", "保存する", 8, 80);
  btSaveExe->OnClick = [this](TObject* s) { btSaveExeClick(s); };
  Button2 = button("Button2", "キャンセル", 92, 80);
  // As default and cancel button in one, it makes Enter and Esc both leave without saving, unless
  // another button has the focus.
  Button2->SetDefault(true);
  Button2->SetCancel(true);
  Button2->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  Button1 = button("Button1", "読み込んだ時の設定にもどす", 176, 170);
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button3 = button("Button3", "システムの既定値にもどす", 350, 150);
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button4 = NewControl<TButton>(this, this, "Button4", 504, 8, 50, 22);
  Button4->SetCaption("詳細表示");
  Button4->OnClick = [this](TObject* s) { Button4Click(s); };
  mmState = NewControl<TMemo>(this, this, "mmState", 8, 70, 544, 290);
  mmState->SetReadOnly(true);
  mmState->SetVisible(false);
  OnShow = [this](TObject* s) { FormShow(s); };
}

TdlgSaveCtrlState::~TdlgSaveCtrlState()
{
  delete StateLines;
}

bool TdlgSaveCtrlState::IsMarked(int Line) const
{
  return StateLines->Objects(Line) != nullptr;
}

// Works in two passes: first every key with a value is listed unmarked, then those whose value
// differs from the default are marked. Case does not count, so "on" equals "On". A key without a
// default line stays unmarked and is therefore not saved.
void TdlgSaveCtrlState::CollectState()
{
  StateLines->Clear();
  for (int k = 0; k < DisplayKeyCount; ++k) {
    const AnsiString value = Form1->CurrentDisplayValue(k);
    if (!value.empty())
      StateLines->AddObject(AnsiString(DisplayKeys[static_cast<std::size_t>(k)]) + "=" + value,
                            Mark(0));
  }
  const TStringList* defaults = Form1->DefaultDisplayKeys;
  for (int i = 0; defaults && i < defaults->Count(); ++i) {
    const int line = IndexOfKey(*StateLines, defaults->Names(i));
    if (line >= 0 && !SameText(StateLines->ValueFromIndex(line), defaults->ValueFromIndex(i)))
      StateLines->SetObjects(line, Mark(1));
  }
}

// Writes the marked lines into the title's header and file, and returns whether the file was
// written. Ask is true for the user's own save, which reports problems; with false the method
// stays silent. It uses StateLines as they stand and does not collect them again.
bool TdlgSaveCtrlState::SaveState(bool Ask)
{
  TForm1& f = *Form1;
  // The open title is written back only to the file it was read from. While an exercise runs,
  // that is the learner's result file; a title opened over the exercise is another file, and
  // its phrases written over the result file would wipe the learner's tries.
  const bool recordOpen = IsHistoryFileMode(f.UsingMode) && !f.LearningRecordFile.empty() &&
                          SameFileName(f.TitleFileName, f.LearningRecordFile);
  const AnsiString target = recordOpen ? f.LearningRecordFile : f.TitleFileName;
  if (Ask) {
    // The user's save needs a file that already exists; a title never saved must be given a name
    // first. Nothing has been changed at this point.
    if (target.empty() || !FileExists(target)) {
      const AnsiString what = target.empty() ? AnsiString("作成中のファイルです")
                                             : "ファイルが見つかりません\r\n\r\n" + target;
      MyMessageDlg(what + "\r\n\r\n" + "名前をつけて保存してからにしましょう", mtCustom,
                   mbOKOnly());
      return false;
    }
  } else if (target.empty() || !SameFileName(f.Package->FileName, target)) {
    // A quiet write puts the package only into the file it was read from: emptied by a reading
    // that failed, or holding a title being read in its place, it would wipe that file.
    return false;
  }
  // Rebuilt from the marked lines alone, whereas ApplyDisplaySettings lists every key here.
  f.AppliedDisplayKeys->Clear();
  for (int i = 0; i < StateLines->Count(); ++i)
    if (IsMarked(i))
      f.AppliedDisplayKeys->Add(StateLines->Strings(i));
  TStringList& header = f.Package->Header;
  // A marked line replaces its header line or is inserted at the top. An unmarked one is removed,
  // since a default needs no entry: a font size set from 36 back to 24 loses its line. Keys that
  // gave no value are not in StateLines, so their header lines stay as they are.
  for (int i = 0; i < StateLines->Count(); ++i) {
    // Searched anew for each key, because the inserts and deletes shift the positions.
    const int line = IndexOfKey(header, StateLines->Names(i));
    if (IsMarked(i)) {
      if (line >= 0)
        header.SetStrings(line, StateLines->Strings(i));
      else
        header.Insert(0, StateLines->Strings(i));
    } else if (line >= 0) {
      header.Delete(line);
    }
  }
  // Written with the user and makers the title writer gives the open title: the quiet writes (a
  // title left, the monitor hidden after an exercise) are no save of the user's and change no
  // author.
  const bool saved = f.SaveKeepingAuthors(*f.Package, target, !Ask);
  if (!saved && Ask)
    MyMessageDlg("保存できませんでした\r\n\r\n" + target, mtWarning, mbOKOnly());
  return saved;
}

// Builds the text of the detail view: current values by group, the applied values, the defaults,
// and the lines a save would write. It only reads the state, which must have been collected
// before.
void TdlgSaveCtrlState::BuildReport(TStringList& Lines)
{
  TForm1& f = *Form1;
  Lines.Clear();
  Lines.Add(kBar);
  Lines.Add(Format("%-30S%25S ← %S", {"現在の状態", "現在値", "変更前"}));
  Lines.Add(kBar);
  static const std::pair<const char*, std::vector<const char*>> groups[] = {
      {"モニター画面タイプ", {"MoDisT"}},
      {"モニター画面の配置", {"MoWiSt", "MoWiBd"}},
      {"メインテキスト",
       {"MTxShw", "MTxFNm", "MTxFSz", "MTxFCl", "CsrShw", "UlnShw", "MTxAln", "MTxWid", "MTxInd"}},
      {"サブテキスト", {"STxShw", "STxAln", "STxFNm", "STxFSz", "STxFCl", "ComShw"}},
      {"イメージ", {"ImgShw", "ImgAln", "ImgMst", "ImgZom"}},
      {"表示割合", {"TxIRat", "MSbRat"}},
      {"一覧表示", {"GTxFSz", "GTxFNm", "GTxLMd", "GTxSMm", "GPicW", "GPicH"}},
      {"マスキング、トラッピング", {"MaskOn", "TrapOn"}},
      {"ビデオ表示", {"VHidSt", "VHidRt", "VHidFx", "VHidIn"}},
      {"その他",
       {"RecRead", "AsText", "BacMus", "CovUp", "PullUp", "OpeBar", "MutTag", "ColTag", "Slider",
        "SliderType", "SliderDir", "SliderTempo"}},
  };
  for (const auto& group : groups) {
    Lines.Add(group.first);
    for (const char* key : group.second) {
      const int k = KeyIndex(key);
      AnsiString value;
      // Trapping is read from the monitor itself, because the collected value may come from the
      // title's header while the monitor is hidden.
      if (k == dkTrapOn)
        value = f.Monitor && f.Monitor->IsTrappingOn() ? "On" : "Off";
      else {
        const int line = IndexOfKey(*StateLines, key);
        value = line >= 0 ? StateLines->ValueFromIndex(line) : AnsiString();
      }
      AnsiString suffix;
      const int applied = IndexOfKey(*f.AppliedDisplayKeys, key);
      const int def = IndexOfKey(*f.DefaultDisplayKeys, key);
      // An applied value takes precedence over the default in the comparison. With 24 applied and
      // 36 now, the suffix is " ← 24"; with nothing applied and a default of 24 it is " ← [24]".
      // The default is not consulted if an applied line exists, even an equal one.
      if (applied >= 0) {
        if (!SameText(f.AppliedDisplayKeys->ValueFromIndex(applied), value))
          suffix = " ← " + f.AppliedDisplayKeys->ValueFromIndex(applied);
      } else if (def >= 0 && !SameText(f.DefaultDisplayKeys->ValueFromIndex(def), value)) {
        suffix = " ← [" + f.DefaultDisplayKeys->ValueFromIndex(def) + "]";
      }
      Lines.Add(Format("    %-20S :%S = %20S%S",
                       {DisplayKeyLabels[static_cast<std::size_t>(k)], key, value, suffix}));
    }
  }
  Lines.Add(kBar);
  Lines.Add("初期設定読込値");
  Lines.Add(kBar);
  for (int i = 0; i < f.AppliedDisplayKeys->Count(); ++i)
    Lines.Add("    " + f.AppliedDisplayKeys->Strings(i));
  Lines.Add(kBar);
  Lines.Add(Format("%-28S → %S", {"システム既定値", "現在値"}));
  Lines.Add(kBar);
  for (int i = 0; i < f.DefaultDisplayKeys->Count(); ++i) {
    const AnsiString key = f.DefaultDisplayKeys->Names(i);
    const int line = IndexOfKey(*StateLines, key);
    // The present value is added only for marked lines, those that differ from the default.
    const AnsiString suffix =
        line >= 0 && IsMarked(line) ? " → " + StateLines->ValueFromIndex(line) : AnsiString();
    Lines.Add(Format("%S =%20S%S", {key, f.DefaultDisplayKeys->ValueFromIndex(i), suffix}));
  }
  // This section uses the same marks as SaveState, so it lists the lines that will be written, and
  // is left out if there are none.
  bool anyMarked = false;
  for (int i = 0; i < StateLines->Count(); ++i)
    anyMarked = anyMarked || IsMarked(i);
  if (anyMarked) {
    Lines.Add(kBar);
    Lines.Add("確認   以下のデータがファイルに書き込まれます");
    Lines.Add(kBar);
    for (int i = 0; i < StateLines->Count(); ++i)
      if (IsMarked(i))
        Lines.Add("    " + StateLines->Strings(i));
  }
  Lines.Add(kBar);
  Lines.Add("説明");
  Lines.Add(kBar);
  for (const char* line : {"：現在の状態", "    現在の各種表示状態", "：初期設定読込値",
                           "    データファイルで指定されている状態設定値", "：システム既定値",
                           "    データファイルで指定されていないときの状態値", ""})
    Lines.Add(line);
  Lines.Add(AnsiString("・データファイルに初期設定値が書き込まれているときには、") +
            "システム既定値よりも優先的に、扱われます．");
}

void TdlgSaveCtrlState::FormShow(TObject*)
{
  // Must come first: the report and the save button both depend on the fresh lines and marks.
  CollectState();
  btSaveExe->SetEnabled(false);
  TStringList report;
  BuildReport(report);
  mmState->Lines()->Assign(report);
  for (int i = 0; i < StateLines->Count(); ++i)
    if (IsMarked(i))
      btSaveExe->SetEnabled(true);
}

void TdlgSaveCtrlState::btSaveExeClick(TObject*)
{
  SaveState(true);
  // The dialog closes even if the save failed, as SaveState has already told the user.
  SetModalResult(mrOk);
}

// Returns to the values the title was loaded with. If there is no such list, ApplyDisplaySettings
// does nothing and the dialog still closes.
void TdlgSaveCtrlState::Button1Click(TObject*)
{
  Form1->ApplyDisplaySettings(Form1->LoadedDisplayKeys, Form1->AppliedDisplayKeys);
  SetModalResult(mrOk);
}

// Applies the defaults to the monitor only; the title's header and file stay unchanged until a
// save.
void TdlgSaveCtrlState::Button3Click(TObject*)
{
  Form1->ApplyDisplaySettings(Form1->DefaultDisplayKeys, Form1->AppliedDisplayKeys);
  SetModalResult(mrOk);
}

void TdlgSaveCtrlState::Button4Click(TObject*)
{
  const bool show = !mmState->Visible();
  mmState->SetVisible(show);
  // The smaller height ends above the memo's text, and the larger makes room for it.
  SetHeight(show ? 400 : 100);
}
