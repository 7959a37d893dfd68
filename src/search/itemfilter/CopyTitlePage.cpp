// TdgItemFilter: the copy page (mode 17): what to copy into another player's folder; the main
// window copies it afterwards.
#include "search/itemfilter/dgItemFilterU.h"

#include "platform/classes/StringList.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IMainWindow.h"

#include <algorithm>

// Creates the page with everything ticked and the first way of copying chosen. The setters and
// CopyTitleChoices below use these controls without testing them, so this must have run before
// they are called.
void TdgItemFilter::BuildCopyTitlePage()
{
  tsCopyTitle = NewPage("tsCopyTitle");
  TTabSheet* p = tsCopyTitle;
  lbCopyTitle = NewControl<TLabel>(this, p, "lbCopyTitle", 8, 8, 300, 100);
  lbCopyTitle->SetWordWrap(true);
  rgCopyTitle = NewControl<TRadioGroup>(this, p, "rgCopyTitle", 8, 112, 300, 44);
  rgCopyTitle->SetCaption("転送の仕方");
  rgCopyTitle->Items()->Add("新しい日付のみ");
  rgCopyTitle->Items()->Add("すべて上書き");
  rgCopyTitle->SetColumns(2);
  // Index 0 is the entry that copies only newer files. CopyTitleChoices compares against this
  // index, so the two entries must keep their order.
  rgCopyTitle->SetItemIndex(0);
  gbCopyTitle = NewControl<TGroupBox>(this, p, "gbCopyTitle", 8, 160, 300, 84);
  gbCopyTitle->SetCaption("タイトルファイル");
  cbCopyPic = NewControl<TCheckBox>(this, gbCopyTitle, "cbCopyPic", 10, 18, 280, 17);
  cbCopyPic->SetCaption("画像などの関連ファイルも転送する");
  cbCopyTitleFiles = NewControl<TCheckBox>(this, gbCopyTitle, "cbCopyTitleFiles", 10, 38, 280, 17);
  cbCopyTitleFiles->SetCaption("タイトルファイルを転送する");
  cbCopyBackup = NewControl<TCheckBox>(this, gbCopyTitle, "cbCopyBackup", 10, 58, 280, 17);
  cbCopyBackup->SetCaption("バックアップも転送する");
  for (TCheckBox* box : {cbCopyPic, cbCopyTitleFiles, cbCopyBackup})
    box->SetChecked(true);
  Button12 = NewControl<TButton>(this, p, "Button12", 8, 252, 90, 25);
  Button12->SetCaption("OK");
  Button12->SetDefault(true);
  // The modal results close the dialog; the page itself copies nothing, and the choices are read
  // from its controls.
  Button12->SetModalResult(mrOk);
  Button13 = NewControl<TButton>(this, p, "Button13", 104, 252, 90, 25);
  Button13->SetCaption("キャンセル");
  Button13->SetCancel(true);
  Button13->SetModalResult(mrCancel);
  sbCopyTitleHelp = NewControl<TSpeedButton>(this, p, "sbCopyTitleHelp", 218, 252, 90, 25);
  sbCopyTitleHelp->SetCaption("ヘルプ");
  sbCopyTitleHelp->OnClick = [this](TObject*) {
    if (main_)
      main_->ShowOperationHelp("umfCopyTitle");
  };
  gbCopySystems = NewControl<TGroupBox>(this, p, "gbCopySystems", 316, 8, 300, 272);
  gbCopySystems->SetCaption("その他のシステムファイル");
  Label18 = NewControl<TLabel>(this, gbCopySystems, "Label18", 8, 18, 284, 13);
  Label18->SetCaption("リストにあるファイルのうちチェックのあるファイルを転送します");
  // The note takes one line: the group, its lists and the window that follows its right edge
  // widen to it where the font draws it wider than the group was laid out for.
  gbCopySystems->SetWidth(std::max(gbCopySystems->Width(), 2 * Label18->Left() + Label18->Width()));
  // The box and list members are given by address, so that one loop can create each pair and store
  // it in the form.
  struct Pair {
    TCheckBox** box;
    TCheckListBox** list;
    const char* boxName;
    const char* listName;
    const char* caption;
    int top, height;
  };
  // The height covers the check box and its list together. The first pair starts at 36 with height
  // 62, so its list starts at 54 and is 44 high, ending at 98; the next pair starts at 118. The
  // list width follows the group, which must therefore have its final width by now.
  const Pair pairs[] = {
      {&cbCopySystems, &clbCopySystem, "cbCopySystems", "clbCopySystem", "システム関連", 36, 62},
      {&cbCopyVCD, &clbCopyVCD, "cbCopyVCD", "clbCopyVCD", "仮想ディスク関連", 118, 50},
      {&cbCopyHelp, &clbCopyHelp, "cbCopyHelp", "clbCopyHelp", "ヘルプ関連", 188, 76},
  };
  for (const Pair& pair : pairs) {
    *pair.box = NewControl<TCheckBox>(this, gbCopySystems, pair.boxName, 8, pair.top, 200, 17);
    (*pair.box)->SetCaption(pair.caption);
    (*pair.box)->SetChecked(true);
    *pair.list = NewControl<TCheckListBox>(this, gbCopySystems, pair.listName, 8, pair.top + 18,
                                           gbCopySystems->Width() - 16, pair.height - 18);
    (*pair.list)->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      clbCopySystemMouseMove(s, sh, x, y);
    };
  }
  clbCopySystem->SetShowHint(true);
}

void TdgItemFilter::clbCopySystemMouseMove(TObject* Sender, TShiftState, int X, int Y)
{
  auto* list = dynamic_cast<TCheckListBox*>(Sender);
  if (!list)
    return;
  // Passing true asks for existing rows only, so the empty space below the last one gives -1 and
  // leaves the hint as it was.
  const int row = list->ItemAtPos(TPoint(X, Y), true);
  if (row < 0 || row == LastHintIndex)
    return;
  list->SetHint(list->Items()->Strings(row));
  LastHintIndex = row;
}

void TdgItemFilter::SetCopyTitleText(const AnsiString& Text)
{
  lbCopyTitle->SetCaption(Text);
}

// The tick can only be set once the row exists, so the name is added first and the last index is
// then used.
void TdgItemFilter::AddCopySystemFile(const AnsiString& Name, bool Checked)
{
  clbCopySystem->Items()->Add(Name);
  clbCopySystem->SetChecked(clbCopySystem->Items()->Count() - 1, Checked);
}

void TdgItemFilter::AddCopyHelpFile(const AnsiString& Name, bool Checked)
{
  clbCopyHelp->Items()->Add(Name);
  clbCopyHelp->SetChecked(clbCopyHelp->Items()->Count() - 1, Checked);
}

// Collects the state of the controls into a value of its own, so the caller can go on using it
// without the page.
TCopyTitleChoices TdgItemFilter::CopyTitleChoices() const
{
  TCopyTitleChoices c;
  c.OnlyNewer = rgCopyTitle->ItemIndex() == 0;
  c.Pictures = cbCopyPic->Checked();
  c.Backups = cbCopyBackup->Checked();
  c.TitleFiles = cbCopyTitleFiles->Checked();
  c.Systems = cbCopySystems->Checked();
  c.Help = cbCopyHelp->Checked();
  // The names are gathered only when the group's own box is ticked. If it is not, the list stays
  // empty even though rows in it may still be checked.
  if (c.Systems)
    for (int i = 0; i < clbCopySystem->Items()->Count(); ++i)
      if (clbCopySystem->Checked(i))
        c.SystemFiles.push_back(clbCopySystem->Items()->Strings(i));
  // The help files follow the same rule, with their own box and list.
  if (c.Help)
    for (int i = 0; i < clbCopyHelp->Items()->Count(); ++i)
      if (clbCopyHelp->Checked(i))
        c.HelpFiles.push_back(clbCopyHelp->Items()->Strings(i));
  return c;
}
