// TForm1: things dragged onto the main window from other programs, and drags that start here.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "foundation/text/Strings.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ReentryGuard.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/transfer/trainer.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_set>

namespace {

// Takes in what other programs drag onto the main window and follows the mouse over the title tree
// and list. Drop sorts the data three ways: plain text becomes a database search or rows of title
// files, a file URL is installed or read as a link file, and other URLs only get a message. A
// search or a link command is kept in a field and started by tmEvent 30 ms later, once Drop has
// returned. The mouse handlers share DragStartX and DragStartY to tell a drag from a hover.
const char* const kBlankLine = "\r\n\r\n";

// Blanks, then full-width blanks, off both ends (cut once, however many there are), whole
// characters only: "メ　" loses its blank, "メ@" (83 81 40) keeps its last character.
AnsiString TrimDropped(const AnsiString& Text)
{
  return TrimStr(Trim(Text), "　");
}

}  // namespace

int TForm1::DragEnter(const TDropData& Data, int&)
{
  AnsiString s;
  if (Data.GetUrl(s))
    return drAccept;
  return Data.GetText(s) ? drAccept : drRefuse;
}

int TForm1::DragOver(int&)
{
  return Active() ? drAccept : drRefuse;
}

int TForm1::DragLeave()
{
  return drAccept;
}

void TForm1::ShowDropMessage(const AnsiString& Message)
{
  BringToFront();
  ShowMessage(Message);
}

int TForm1::Drop(const TDropData& Data, int& Effect)
{
  if (DropBusy || !Active())
    return drAccept;
  // The dialogs below run a message loop, so a second drop can arrive before this one ends;
  // DropBusy makes that one return at the test above.
  TReentryGuard busy(DropBusy);
  AnsiString text;
  const bool hasText = Data.GetText(text);
  if (hasText) {
    text = TrimDropped(text);
    if (text.empty())
      return drAccept;
  }
  if (hasText && text.compare(0, 8, "file:///") != 0) {
    TStringList all, lines;
    all.SetText(text);
    for (int i = 0; i < all.Count(); ++i)
      if (!Trim(all[i]).empty())
        lines.Add(all[i]);
    if (lines.Count() == 0)
      return drAccept;
    // One line without ".qvc" is a search text: "apple" asks for a search, "C:\a.qvc" goes to the
    // list. Two or more lines are taken as title files whatever they hold.
    if (lines.Count() == 1 && LowerCase(lines[0]).find(".qvc") == AnsiString::npos) {
      if (MessageDlg(Format("文字列 ＜ %S ＞ で、データベース検索をしますか？", {lines[0]}),
                     mtConfirmation, TMsgDlgButtons() << mbYes << mbNo) == mrYes) {
        DeferredSearchText = lines[0];
        tmEvent->OnTimer = [this](TObject* s) { StartDeferredSearch(s); };
        tmEvent->SetInterval(30);
        tmEvent->SetEnabled(true);
      }
      // No effect is reported back, so a source that offered a move has no reason to delete its
      // original.
      Effect = deNone;
      return drAccept;
    }
    // Title files, each ticked once in the cross-folder list.
    // The rows are added in one update of the list, and found again by a set of their names
    // without case: a drop of many lines costs no more than its length.
    const AnsiString discPath = GetDiscTitlePath(DiscSerial);
    TStrings* items = clbSelTitles->Items();
    std::unordered_set<AnsiString> listed;
    for (int j = 0; j < items->Count(); ++j)
      listed.insert(UpperCase(items->Strings(j)));
    const int before = items->Count();
    items->BeginUpdate();
    for (int i = 0; i < lines.Count(); ++i) {
      AnsiString path = Trim(lines[i]);
      // A path below the disc's folder takes that folder's own spelling, so rows differing only in
      // the case of this part look alike.
      if (path.size() >= discPath.size() && SameText(path.substr(0, discPath.size()), discPath))
        path = discPath + path.substr(discPath.size());
      // The insert fails for a name already listed and for one repeated within the drop, so
      // neither gets a second row.
      if (listed.insert(UpperCase(path)).second)
        items->Add(path);
    }
    items->EndUpdate();
    // Rows from the old count on are the new ones; the earlier rows keep their ticks.
    for (int j = before; j < items->Count(); ++j)
      clbSelTitles->SetChecked(j, true);
    UpdateCrossFolderSelection();
    Effect = deNone;
    return drAccept;
  }

  AnsiString url;
  if (!Data.GetUrl(url))
    return drRefuse;
  if (hasText)
    url = text;
  AnsiString message;
  const AnsiString lowerUrl = LowerCase(url);
  if (lowerUrl.compare(0, 8, "file:///") == 0) {
    // Every escape decoded (names in Japanese arrive as UTF-8 escapes).
    const AnsiString path = FileUrlToPath(url);
    const AnsiString ext = LowerCase(ExtractFileExt(path));
    // Preset for a file of another kind; the branches below replace it, and an empty message at
    // the end means there is nothing to show.
    message = "このファイルには対応していません" + AnsiString(kBlankLine) + ExtractFileName(path);
    if (ext == ".qvl") {
      message = "ファイルがありません" + AnsiString(kBlankLine) + path;
      if (!path.empty() && FileExists(path)) {
        TDataFile* file = new TDataFile(path);
        // This pass only looks for the "openorva" line, so saving is switched off before
        // SaveAndFree.
        file->NoSave = true;
        const bool linked = file->IndexOfName("openorva") >= 0;
        file->SaveAndFree();
        if (!linked) {
          message = Format("[%S] 情報がありません", {AnsiString("openorva")});
        } else {
          // ReadLinkFile shows its own message when the link cannot be used, so an empty command
          // is passed over in silence here.
          message = "";
          AnsiString command;
          ReadLinkFile(path, true, command);
          if (!command.empty()) {
            // The dragging program waits until Drop returns, so the command goes into the link box
            // from the timer.
            DeferredLinkCommand = command;
            tmEvent->OnTimer = [this](TObject* s) { SendDeferredLinkCommand(s); };
            tmEvent->SetInterval(30);
            tmEvent->SetEnabled(true);
          }
        }
      }
    } else if (ext == ".qvz" || ext == ".qvw") {
      BringToFront();
      if (ExtractTransferFile(this, path, LowerCase(ExeDir()), nullptr, ext == ".qvw" ? 1 : 0,
                              true))
        message = "";
      else
        message = ExtractFileName(path) + kBlankLine + "のインストールをしませんでした";
    }
  } else {
    const AnsiString ext = LowerCase(ExtractFileExt(url));
    if (ext != ".qvl" && ext != ".qvz") {
      message = "利用可能なファイルではありません" + AnsiString(kBlankLine) + url;
    } else {
      message = "現在の環境ではこのファイルをＤ＆Ｄで取り込めません" + AnsiString(kBlankLine) + url;
      if (lowerUrl.compare(0, 7, "http://") == 0)
        message += AnsiString(kBlankLine) + "リンクをクリックして「開く」か、" +
                   "ファイルをいったんダウンロードしたものを" +
                   "プレーヤーオルバにＤ＆Ｄしましょう";
    }
  }
  if (!message.empty())
    ShowDropMessage(message);
  return drAccept;
}

void TForm1::tvTitlesMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y)
{
  if (Button == mbLeft) {
    // The press point, against which lvTitlesMouseMove measures how far the mouse has gone.
    DragStartX = X;
    DragStartY = Y;
  }
}

void TForm1::tvTitlesMouseMove(TObject*, TShiftState, int X, int Y)
{
  TTreeNode* node = tvTitles->GetNodeAt(X, Y);
  ShowGuidance(0);
  // The doubled "&&" shows as a single "&" in a caption, where one alone would underline the next
  // letter.
  lbTelop->SetCaption(node ? GetFullNodePath(node) + " / D&&D でフォルダを移動" : AnsiString());
}

void TForm1::lvTitlesMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
  // With the left button down and a title selected, a move of 5 pixels on either axis is a drag
  // and one of 4 is not. During a drag the caption is left as it was.
  const bool dragging = lvTitles->SelCount() > 0 && Shift.Contains(ssLeft) &&
                        (std::abs(X - DragStartX) > 4 || std::abs(Y - DragStartY) > 4);
  if (dragging)
    return;
  TListItem* item = lvTitles->GetItemAt(X, Y);
  if (!item) {
    lbTelop->SetCaption("");
    return;
  }
  // The marks are a number stored in the object slot of the fifth sub-item, not a pointer to
  // follow. A row with fewer sub-items counts as 0.
  int marks = 0;
  TStrings* sub = item->SubItems();
  if (sub && sub->Count() > 4)
    marks = static_cast<int>(reinterpret_cast<std::intptr_t>(sub->Objects(4)));
  AnsiString text = item->Caption() + " ";
  for (int bit = 0; bit <= 8; ++bit) {
    const bool set = (marks >> bit) & 1;
    // Bit 3 works the other way round: its name is added when the bit is clear. Marks of 0 give
    // name 3 alone, 5 gives names 0, 2 and 3, and 9 gives name 0 alone.
    if (bit == 3 ? !set : set)
      text += AnsiString("/") + TitleAttributeNames[static_cast<std::size_t>(bit)];
  }
  ShowGuidance(0);
  lbTelop->SetCaption(text);
}
