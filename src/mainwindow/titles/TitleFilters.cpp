// TForm1: the file-name filters of the title list, kept per disc.
#include "mainwindow/PlayU.h"

#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"

namespace {

// Keeps the filter combo, the active filter and the disc's ini file in step. Combo entries from
// index 2 on are the remembered filters; a chosen or typed text is selected or inserted there,
// applied, and then the list is written out if a disc serial is known.
const char* const kFilterSection = "ファイル名フィルタ";
const char* const kAll = "（すべて）";
const char* const kNew = "(新規追加)";

}  // namespace

AnsiString TForm1::TitleRecordFile()
{
  return DiscTitlesFolder(DataDir(), DiscSerial) + "PlayRec.ini";
}

void TForm1::SetTitleFilterCombo(const AnsiString& Text)
{
  TitleFilterText = Text;
  const int at = cbFilter->Items()->IndexOf(Text);
  cbFilter->SetItemIndex(at >= 0 ? at : 0);
  TitleFilter = Text.empty() ? AnsiString(kAll) : Text;
}

void TForm1::cbFilterChange(TObject*)
{
  TStrings* items = cbFilter->Items();
  AnsiString text =
      cbFilter->ItemIndex() >= 0 ? items->Strings(cbFilter->ItemIndex()) : cbFilter->Text();
  if (text == kNew) {
    AnsiString typed;
    if (!InputQuery("タイトル フィルタ", "特定の文字列を含むタイトルだけを表示します", typed) ||
        typed.empty()) {
      // Cancelling or entering nothing puts the selection back on the filter in force, or on entry
      // 0 if it is not listed.
      const int at = items->IndexOf(TitleFilter);
      cbFilter->SetItemIndex(at >= 0 ? at : 0);
      return;
    }
    text = typed;
  }
  const int known = items->IndexOf(text);
  if (known >= 0) {
    cbFilter->SetItemIndex(known);
  } else {
    items->Insert(2, text);
    cbFilter->SetItemIndex(2);
  }
  TitleFilterText = text;
  SetTitleFilter(text);
  if (DiscSerial.empty())
    return;
  const AnsiString file = TitleRecordFile();
  ForceDirectories(ExtractFileDir(file));
  TIniFile ini(file);
  // Inserting at 2 shifts the older filters, so all keys are rewritten: index 2 goes to A, 3 to B,
  // and 20, the last one saved, to S.
  for (int i = 2; i < items->Count() && i <= 20; ++i)
    ini.WriteString(kFilterSection, AnsiString(1, static_cast<char>('A' + i - 2)),
                    items->Strings(i));
}
