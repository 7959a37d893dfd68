// TForm1: the title page's category tabs, the stored file-name filters and the web-disc command.
#include "mainwindow/PlayU.h"

#include "foundation/messages/myMessages.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Beep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TabControl.h"
#include "seams/IWindows.h"

#include <memory>

namespace {

// Category tabs, stored filters and the web-disc command each turn a choice on the title page into
// a list, a filter or a dialogue. This text is both the filter for the first tab and the first
// entry of the filter combo.
const char* const kAll = "（すべて）";

}  // namespace

void TForm1::tcTitlesChange(TObject*)
{
  // The title selected before stays selected when the filter still lists it.
  TListItem* selected = lvTitles->Selected();
  // The caption is copied before the filter is applied, since the item itself may not outlive a
  // refilled list. The first title with the same caption is selected again.
  const AnsiString caption = selected ? selected->Caption() : AnsiString();
  const int tab = tcTitles->TabIndex();
  const AnsiString filter =
      tab <= 0 ? AnsiString(kAll) : "｜" + tcTitles->Tabs()->Strings(tab) + "｜";
  SetTitleFilter(filter);
  if (tcTitles->CanFocus())
    tcTitles->SetFocus();
  if (!caption.empty())
    for (int i = 0; i < lvTitles->Items()->Count(); ++i) {
      TListItem* item = lvTitles->Items()->Item(i);
      if (item->Caption() == caption) {
        lvTitles->ClearSelection();
        item->SetSelected(true);
        item->MakeVisible(false);
        break;
      }
    }
  TitleFilterText = filter;
}

void TForm1::tcTitlesDrawTab(TTabControl* Control, int TabIndex, const TRect& Rect, bool Active)
{
  TCanvas* canvas = Control->Canvas();
  const AnsiString text = Control->Tabs()->Strings(TabIndex);
  canvas->Font()->Assign(*Control->Font());
  canvas->Font()->SetColor(Active ? clRed : clWindowText);
  const int width = canvas->TextWidth(text);
  const int height = canvas->TextHeight(text);
  const int x = Rect.Left + (Rect.Width() - width) / 2;
  // The active tab's text is centred and the others sit one pixel above the bottom: in a tab 20
  // high with text 12 high, that is 4 against 7 from the top.
  const int y = Active ? Rect.Top + (Rect.Height() - height) / 2 : Rect.Bottom - height - 1;
  canvas->TextOut(x, y, text);
}

void TForm1::SetPlayRecIni(const AnsiString& FileName)
{
  PlayRecIni = FileName;
  LoadFileNameFilters();
}

// The two fixed entries come first, so stored filters start at index 2. Only their values are
// shown, and without an ini file the fixed entries stand alone.
void TForm1::LoadFileNameFilters()
{
  TStrings* items = cbFilter->Items();
  items->Clear();
  items->Add(kAll);
  items->Add("(新規追加)");
  if (!PlayRecIni.empty()) {
    TIniFile ini(PlayRecIni);
    TStringList values;
    ini.ReadSectionValues("ファイル名フィルタ", values);
    for (int i = 0; i < values.Count(); ++i)
      items->Add(values.ValueFromIndex(i));
  }
  cbFilter->SetItemIndex(0);
}

void TForm1::acMakeWebDiscExecute(TObject*)
{
  if (IsTitleModified()) {
    ShowMessage("ファイルが編集されています。保存してからにしましょう");
    return;
  }
  // SelectedTitles is filled by this call, so it must come before the count is read.
  CollectSelectedTitles();
  if (SelectedTitles->Count() != 1) {
    MessageBeep();
    ShowMessage(SelectedTitles->Count() == 0 ? "タイトルを選択しましょう"
                                             : "タイトルを１つだけ選択しましょう");
    return;
  }
  if (!Windows)
    return;
  std::unique_ptr<IDialogueWindow> dialogue = Windows->NewDialogue(this);
  dialogue->SetDialogueKind(30);
  dialogue->ShowModal();
}
