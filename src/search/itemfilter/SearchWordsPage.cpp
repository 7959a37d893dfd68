// TdgItemFilter: the sound-dictionary page (mode 15): the virtual discs that bring a word
// dictionary, found under the program's "vcd" folder and on the data discs; one is chosen.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "foundation/data/DataFile.h"
#include "foundation/messages/myMessages.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"
#include "titledata/program/PlayFFolders.h"

#include <memory>

// Lists the folders whose disc has a word dictionary and hands back the chosen one. The page must
// be built before ScanSoundDictionaries runs, because the scan adds to its list box. A single find
// starts tmItemFilter, whose tick accepts it without a click; with several, Button6Click takes the
// highlighted row. Both routes store the folder in dictionary_ before they set mrOk, so
// SelectedDictionary can be read once the dialog has closed.
void TdgItemFilter::BuildSearchWordsPage()
{
  tsSearchWords = NewPage("tsSearchWords");
  Panel7 = NewControl<TPanel>(this, tsSearchWords, "Panel7", 0, 400, 570, 44);
  Panel7->SetAlign(alBottom);
  Panel7->SetCaption("利用する辞典をひとつ選んで「OK」ボタンを押しましょう");
  Panel7->SetAlignment(taLeftJustify);
  lbSearchWords = NewControl<TListBox>(this, tsSearchWords, "lbSearchWords", 0, 0, 570, 400);
  lbSearchWords->SetAlign(alClient);
  Button6 = NewControl<TButton>(this, Panel7, "Button6", 390, 10, 80, 25);
  Button6->SetCaption("OK");
  Button6->SetDefault(true);
  Button8 = NewControl<TButton>(this, Panel7, "Button8", 478, 10, 80, 25);
  Button8->SetCaption("キャンセル");
  Button8->SetCancel(true);
  Button8->SetModalResult(mrCancel);
  Button6->OnClick = [this](TObject* s) { Button6Click(s); };
}

void TdgItemFilter::ScanSoundDictionaries()
{
  const TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  // A std::function lets the lambda call itself for subfolders. The folder passed in must end with
  // a backslash, because names are joined to it directly: "vcd\" and "A" give "vcd\A\".
  std::function<void(const AnsiString&)> scan = [&](const AnsiString& folder) {
    for (const TSearchRec& f : WalkEntries(folder, "*.*", faAnyFile)) {
      if (f.Attr & faDirectory) {
        scan(folder + f.Name + "\\");
        continue;
      }
      if (!SameText(f.Name, "vcd.ini"))
        continue;
      // The description is a data file of the program's compressed format.
      const std::unique_ptr<TDataFile> data(new TDataFile(folder + f.Name));
      // A disc is listed only if its code is set and the title folder for that code holds
      // WordsDic.dat. Without main_ that folder cannot be found, so nothing is added.
      const AnsiString code = data->ReadString("system", "code", "");
      if (!code.empty() && main_ && FileExists(main_->GetDiscTitlePath(code) + "WordsDic.dat"))
        lbSearchWords->Items()->Add(folder);
      // The first vcd.ini ends the walk of this folder, whether or not the disc was listed.
      return;
    }
  };
  if (DirectoryExists(ExeDir() + "vcd"))
    scan(ExeDir() + "vcd\\");
  if (main_)
    for (char drive : main_->QuodiscDrives()) {
      const AnsiString root = AnsiString(1, drive) + ":\\VirtualCD";
      if (DirectoryExists(root))
        scan(root + "\\");
    }
  Screen->SetCursor(saved);
  if (lbSearchWords->Items()->Count() == 0) {
    MyMessageDlg("音の辞典がないので、この機能は使えません", mtInformation,
                 TMsgDlgButtons() << mbOK);
  } else if (lbSearchWords->Items()->Count() == 1) {
    tmItemFilter->SetInterval(1000);
    tmItemFilter->SetEnabled(true);
  }
}

void TdgItemFilter::tmItemFilterTimer(TObject*)
{
  // While the dialog is inactive the timer stays enabled, so a later tick tries again.
  if (!Active())
    return;
  tmItemFilter->SetEnabled(false);
  if (Mode != fmSearchWords)
    return;
  lbSearchWords->SetItemIndex(0);
  dictionary_ = lbSearchWords->Items()->Strings(0);
  SetModalResult(mrOk);
}

void TdgItemFilter::Button6Click(TObject*)
{
  const int index = lbSearchWords->ItemIndex();
  // Rows without a highlighted one bring the prompt. An empty list passes with index -1 and closes
  // with an empty dictionary_.
  if (lbSearchWords->Items()->Count() > 0 && index < 0) {
    MyMessageDlg("音の辞典をひとつ選びましょう", mtInformation, TMsgDlgButtons() << mbOK);
    return;
  }
  dictionary_ = index >= 0 ? lbSearchWords->Items()->Strings(index) : AnsiString();
  SetModalResult(mrOk);
}

AnsiString TdgItemFilter::SelectedDictionary() const
{
  return dictionary_;
}
