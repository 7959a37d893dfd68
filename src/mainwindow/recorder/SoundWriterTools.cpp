// TForm1: the sound writer's commands: speaker, memo, copying the list, the shortcut list, the
// sliders, the floating list, fonts, pictures and the tool's introduction.
#include "mainwindow/PlayU.h"

#include "foundation/controls/Floater.h"
#include "foundation/messages/myMessages.h"
#include "foundation/messages/myMessagesChoice.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "foundation/text/Strings.h"
#include "mainwindow/recorder/PhrasingBar.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FindFile.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Application.h"
#include "platform/sys/ShellOpen.h"
#include "platform/text/Format.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/Numbers.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FormWalks.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <cstdint>

namespace {

// The first file of this name in the folder, else in its sub-folders, depth first; "" when none.
AnsiString FindFileBelow(const AnsiString& folder, const AnsiString& name)
{
  // Appending a name below needs the trailing backslash.
  const AnsiString dir = IncludeTrailingBackslash(folder);
  if (FileExists(dir + name))
    return dir + name;
  TSearchRec f;
  AnsiString found;
  if (FindFirst(dir + "*", faDirectory, f) == 0) {
    do {
      // Plain files can be reported as well, hence the attribute test. Entering "." or ".." would
      // recurse without end.
      if ((f.Attr & faDirectory) && f.Name != "." && f.Name != "..")
        found = FindFileBelow(dir + f.Name, name);
    } while (found.empty() && FindNext(f) == 0);
    // Closed only when FindFirst succeeded, and also when the search stops early on a hit.
    FindClose(f);
  }
  return found;
}

// A width taken from the text column for a column that was hidden.
void WidenColumn(TListView* view, int column, int width)
{
  // Width 0 marks a hidden column; one that already shows keeps its width.
  if (view->Columns()->Count() <= column || view->Columns()->Items(column)->Width() != 0)
    return;
  view->Columns()->Items(column)->SetWidth(width);
  // Column 3 pays for the new width, so the total stays the same while it has enough: 300 less 60
  // leaves 240. From 40 it drops to 0, not below.
  if (view->Columns()->Count() > 3) {
    TListColumn* text = view->Columns()->Items(3);
    text->SetWidth(std::max(0, text->Width() - width));
  }
}

}  // namespace

void TForm1::acSWInputCastExecute(TObject*)
{
  // With several rows selected it would be unclear which one is meant, so exactly one is required.
  if (!Package || lvPhrases->SelCount() != 1)
    return;
  const int c = lvPhrases->ItemIndex();
  TStringList speakers;
  // The speakers already used in the title are offered as choices.
  CollectTagValues(Package->Cards, &speakers, "TAG");
  const AnsiString answer = MessageDlgComboBoxText("話者", &speakers, 0, "", "");
  const TPlayCardItem item = Package->Cards.Item(c);
  // An empty answer or the speaker already set writes nothing.
  if (answer.empty() || answer == GetCommaTextValue(item.DataText, "TAG"))
    return;
  Package->Cards.SetDataText(c, SetCommaTextValue(item.DataText, "TAG", answer));
  RedrawWriterRow(c);
  // The speaker column may still be hidden; it is opened once there is something to show in it.
  WidenColumn(lvPhrases, 2, 60);
}

void TForm1::acSWInputMemoExecute(TObject*)
{
  if (!Package || lvPhrases->SelCount() != 1)
    return;
  const int c = lvPhrases->ItemIndex();
  AnsiString memo = Package->Cards.Item(c).SubText;
  // The query edits memo in place; cancelling or leaving it as it was writes nothing.
  if (!InputQuery(Application->Title(), "メモ編集", memo) || memo == Package->Cards.Item(c).SubText)
    return;
  Package->Cards.SetSubText(c, memo);
  RedrawWriterRow(c);
  WidenColumn(lvPhrases, 4, 200);
}

void TForm1::acSWCopyExecute(TObject*)
{
  TStringList choices;
  const char* names[] = {"番号", "時間", "話者", "書き起こし文", "メモ"};
  // The check state travels as the entry's object pointer: null is unchecked, anything else is
  // checked.
  for (int i = 0; i < 5; ++i)
    choices.AddObject(names[i],
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(SWCopyChoice[i])));
  if (MessageDlgCheckBoxes("コピー項目にチェックを入れる", &choices, "", "") != mrOk)
    return;
  bool chosen[5];
  bool any = false;
  for (int i = 0; i < 5; ++i) {
    chosen[i] = choices.Objects(i) != nullptr;
    any = any || chosen[i];
  }
  // Leaves before the remembered choice is overwritten, so an empty selection does not replace the
  // last useful one.
  if (!any)
    return;
  std::copy(chosen, chosen + 5, SWCopyChoice);
  TStringList lines;
  for (int row = 0; row < lvPhrases->Items()->Count(); ++row) {
    TListItem* item = lvPhrases->Items()->Item(row);
    AnsiString line;
    for (int column = 0; column < 5; ++column) {
      if (!chosen[column])
        continue;
      // Column 0 is the row's caption and the others are sub-items, one lower: column 3 is
      // sub-item 2.
      if (column == 0)
        line += item->Caption();
      else if (column - 1 < item->SubItems()->Count())
        line += item->SubItems()->Strings(column - 1);
      // Added even when the sub-item is missing, so that cells stay under each other. Number and
      // text chosen give "5", tab, text, tab.
      line += "\t";
    }
    lines.Add(line);
  }
  Clipboard()->SetAsText(lines.Text());
  MyTimerMessageDlg("クリップボードにコピーしました\r\n\r\nエクセルなどに貼り付けてご利用ください",
                    mtInformation, TMsgDlgButtons() << mbOK, 3000);
}

void TForm1::ListShortCuts(TStringList* Lines)
{
  // Sorting with dupIgnore drops a repeated line, such as an action and its menu item with the
  // same key and caption.
  Lines->SetSorted(true);
  Lines->SetDuplicates(dupIgnore);
  auto add = [Lines](TShortCut shortCut, const AnsiString& caption, bool enabled, bool visible) {
    // A command is left out only when it is neither enabled nor visible.
    if (shortCut == 0 || !(enabled || visible))
      return;
    const AnsiString text = ShortCutToText(shortCut);
    // Combinations whose text begins with Ctrl are not listed.
    if (text.empty() || text.compare(0, 4, "Ctrl") == 0)
      return;
    Lines->Add(text + "　　" + caption);
  };
  WalkActionsAndMenuItems(
      this, [&add](TAction* a) { add(a->ShortCut(), a->Caption(), a->Enabled(), a->Visible()); },
      [&add](TMenuItem* m) { add(m->ShortCut(), m->Caption(), m->Enabled(), m->Visible()); });
  // Added by hand, outside the walk; the sorted list puts it in its place.
  Lines->Add("ESC　　再生停止");
}

void TForm1::acListUpShortCutExecute(TObject*)
{
  TStringList lines;
  ListShortCuts(&lines);
  // Sorting must be off before inserting at fixed places. The blank line goes in first, so the
  // heading pushed in at 0 ends up above it.
  lines.SetSorted(false);
  lines.Insert(0, "");
  lines.Insert(0, "ショートカット キー 一覧");
  MyMessageDlg(lines.Text(), mtInformation, TMsgDlgButtons() << mbOK);
}

void TForm1::acPlayerListFloaterExecute(TObject*)
{
  // Remembered before toggling, so that the same row can be selected afterwards. No selection
  // becomes row 0; an empty list gets none.
  const int row = std::max(0, lvPhrases->ItemIndex());
  Floater->ToggleFloating();
  if (row < lvPhrases->Items()->Count())
    lvPhrases->SetItemIndex(row);
}

namespace {

void SetFontSize(TListView* view, int size)
{
  // Works on a copy of the list's font, so that only the size changes.
  TFont font;
  font.Assign(*view->Font());
  font.SetSize(size);
  view->SetFont(&font);
}

}  // namespace

void TForm1::acBigFontExecute(TObject*)
{
  SetFontSize(lvPhrases, 14);
}

void TForm1::acUsualFontExecute(TObject*)
{
  SetFontSize(lvPhrases, 9);
}

void TForm1::acRemovePicExecute(TObject*)
{
  if (!Package)
    return;
  TUndoPlayCardList& cards = Package->Cards;
  // All selected rows form one undo step, and the group is closed on failure as well.
  cards.BeginGroupUndo("画像設定取り消し");
  try {
    for (int row = 0; row < lvPhrases->Items()->Count() && row < cards.Count(); ++row) {
      if (!lvPhrases->Items()->Item(row)->Selected())
        continue;
      cards.SetPicture(row, "");
      AnsiString data = cards.Item(row).DataText;
      // The picture's two entries in the data text go with it; the data is written back only if
      // one was there.
      data = DeleteCommaTextValue(DeleteCommaTextValue(data, "IFF"), "IFI");
      if (data != cards.Item(row).DataText)
        cards.SetDataText(row, data);
    }
  } catch (...) {
    cards.EndGroupUndo();
    lvPhrases->Invalidate();
    throw;
  }
  cards.EndGroupUndo();
  lvPhrases->Invalidate();
}

// Slider positions are half seconds: 3 is shown as 1.5 and 4 as 2, without a decimal.
void TForm1::SliderChanged(TTrackBar* Bar, TLabel* Label, TPanel* Panel, const char* Word,
                           const char* HintHead)
{
  const int n = Bar->Position();
  const AnsiString time =
      n % 2 ? Format("%S 秒", {FormatFloat("0.0", n / 2.0)}) : Format("%D 秒", {n / 2});
  Label->SetCaption(AnsiString(Word) + " " + time);
  // Built from the caption just set, so the label must come first.
  Bar->SetHint(HintHead + Label->Caption());
  Panel->SetHint(Bar->Hint());
  // Moving a slider takes the focus from the text field; it is given back so that typing can go
  // on. The selection is dropped, as the next key would replace selected text.
  if (edPhraseText->CanFocus()) {
    edPhraseText->SetFocus();
    edPhraseText->SetSelLength(0);
  }
}

void TForm1::tbSWBackSecChange(TObject*)
{
  SliderChanged(tbSWBackSec, lbSWBackSec, pnSWBackSec, "もどし", "一時停止後に再開するときの巻き");
}

void TForm1::tbSWSleepChange(TObject*)
{
  SliderChanged(tbSWSleep, lbSWSleep, pnSWSleep, "間合い", "音声の繰り返し");
}

void TForm1::sbCopyWavePicClick(TObject*)
{
  // The position marker must not be in the copied picture. Handling pending messages lets the
  // window repaint without it before the copy is made.
  spDispWavePos->SetVisible(false);
  Application->ProcessMessages();
  // Falls back to the tab sheet when no control of that name exists.
  auto* panel = dynamic_cast<TControl*>(FindComponent("pnEditPages"));
  CopyPanelImageToClipboard(panel ? panel : tsEditPages);
  spDispWavePos->SetVisible(true);
}

void TForm1::sbSW_KeyHelpClick(TObject*)
{
  ShowHelpPage("index.html", "sbSW_KeyHelp");
}

void TForm1::miPlayHelpClick(TObject*)
{
  // The link file is looked for in the program folder and everything below it; without it the
  // player is not tried.
  const AnsiString link = FindFileBelow(ExeDir(), "SndWrtView.qvw");
  if (link.empty()) {
    ShowMessage(Format("ファイル <%S> が見つかりません", {AnsiString("SndWrtView.qvw")}));
    return;
  }
  // The network player is another system's program: the shell starts no program, so it is not
  // found; nothing is looked for outside the program folder.
  const AnsiString player = ExeDir() + "Sarvik.exe";
  if (!FileExists(player) || !ShellOpenDocument(player))
    ShowMessage(Format("ファイル <%S> が見つかりません", {AnsiString("Sarvik.exe")}));
}

void TForm1::pnPhrasingBarResize(TObject*)
{
  // A resize can arrive while there is no bar to redraw.
  if (PhrasingBar)
    PhrasingBar->Redraw();
}
