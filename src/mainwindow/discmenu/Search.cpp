// TForm1: opening the search window with the conditions kept for the run, the maker's separate
// search program, the folders marked for the database search and the count of ticked titles.
#include "mainwindow/PlayU.h"

#include "mainwindow/titles/FolderTree.h"

#include "foundation/data/Consts.h"
#include "foundation/messages/myMessages.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Splitter.h"
#include "seams/IWindows.h"
#include "titledata/program/PlayFFolders.h"

void TForm1::ShowSearchWindow(const AnsiString& Word1, const AnsiString& Word2, int Mode)
{
  if (!Windows)
    return;
  std::unique_ptr<ISearchWindow> window = Windows->NewSearch(this);
  if (!window)
    return;
  if (!SearchConditions)
    SearchConditions = std::make_shared<TSearchConditions>();
  OpenSearchWindow = window.get();
  window->SetCurrentDisc(DiscSerial);

  ActiveList = nullptr;
  PlayOrderView = nullptr;
  // The search window hides this one while it is up; showing it again folds its panels away, and
  // the user comes back to the window as it was left.
  const unsigned char layout = PanelLayout;
  const int discPanelHeight = pnMainCD->Height();
  const unsigned char panes = ShowTexts;
  const unsigned char source = PlaySource;
  const bool picture = ImageShow;
  const int repeats = RepeatCount;
  const int tempo = Tempo;
  SetTextPanes(static_cast<unsigned char>(6));
  SetImageShow(false);
  SetRepeatCount(1);

  window->SetConditions(*SearchConditions);
  window->SetOpenMode(Mode);
  window->SetPreSearchVCD(ReadPlayIni("Orva", "PreSearchVCD", ""));
  if (!Word1.empty())
    window->SetWords(Word1, Word2);
  struct Release {
    TForm1* form;
    std::unique_ptr<ISearchWindow>& window;
    ~Release()
    {
      window.reset();
      form->OpenSearchWindow = nullptr;
    }
  } release{this, window};
  window->ShowModal();
  *SearchConditions = window->Conditions();
  WritePlayIni("Orva", "PreSearchVCD", window->PreSearchVCD());
  window.reset();
  OpenSearchWindow = nullptr;

  ActiveList = nullptr;
  PlayOrderView = nullptr;
  SetDataState(DataState & ~dstPlayOrderFilled);
  unsigned char restored = source;
  if (PlaySource == 5) {
    if (DataState & dstVirtualTracks)
      restored = 4;
    else if (DataState & dstTitleOpen)
      restored = 2;
    else if (DataState & dstDiscRead)
      restored = 1;
    else
      restored = 0;
  }
  SetPlaySource(restored);
  SetTextPanes(panes);
  SetImageShow(picture);
  // The hits played once each; the learner's own phrases repeat as the learner had asked.
  SetRepeatCount(repeats);
  // Coming back to the virtual tracks (the play order went with the search) is no choice of the
  // learner's: their smooth tempo does not replace the one the learner had.
  SetTempo(tempo);
  if (Visible() && PanelLayout != layout) {
    pnMainCD->SetHeight(discPanelHeight);
    SetPanelLayout(layout);
  }
}

void TForm1::StartDeferredSearch(TObject*)
{
  tmEvent->SetEnabled(false);
  ShowSearchWindow(DeferredSearchText, "", 0);
}

void TForm1::miMyDatabaseClick(TObject*)
{
  ShowSearchWindow("", "", 1);
}

void TForm1::acGrepSearchExecute(TObject*)
{
  // The maker's search program belongs to another system: the shell refuses to start a program,
  // so it is reported as not found.
  const AnsiString program = ExeDir() + "Kestrin.exe";
  if (!ShellOpenDocument(program))
    ShowMessage(Format("%S ファイルが見つかりません", {program}));
}

int TForm1::ToggleFolderSearchMark(TTreeNode* Node)
{
  if (!Node)
    return 3;
  const AnsiString folder = ExcludeTrailingBackslash(DiscTitleDir + FolderNodePath(Node));
  if (!DirectoryExists(folder)) {
    ShowMessage("フォルダが見つかりません\r\n\r\n" + folder);
    return 2;
  }
  const bool marked = (FileGetAttr(folder) & faArchive) != 0;
  if (FileSetAttr(folder, marked ? faDirectory : faDirectory | faArchive) != 0)
    return 1;
  Node->SetImageIndex(marked ? 154 : 172);
  Node->SetSelectedIndex(marked ? 155 : 173);
  tvTitles->Invalidate();
  return 0;
}

void TForm1::miChangeArchiveClick(TObject*)
{
  if (ToggleFolderSearchMark(tvTitles->Selected()) == 1)
    ShowMessage("他のシステムで利用中などの理由で失敗しました");
}

void TForm1::UpdateCrossFolderSelection()
{
  const int total = clbSelTitles->Items()->Count();
  int ticked = 0;
  for (int i = 0; i < total; ++i)
    if (clbSelTitles->Checked(i))
      ++ticked;
  pnMsgSelTitles->SetCaption(Format("選択 %D 本／全 %D 本", {ticked, total}));
  const bool shown = total > 0;
  pnMsgSelTitles->SetVisible(shown);
  clbSelTitles->SetVisible(shown);
  spSelTitles->SetVisible(shown);
  spSelTitles->SetTop(0);
}
