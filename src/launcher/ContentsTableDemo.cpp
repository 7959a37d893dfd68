// TfrmContentsTable: the shop's demonstration: the close code, the demo learner and a random
// choice when nobody has touched the machine for a while.
#include "launcher/ContentsTable.h"

#include "foundation/messages/myMessagesChoice.h"
#include "launcher/ContentsPaths.h"
#include "platform/sys/Random.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ToolBar.h"
#include "titledata/program/PlayFDemo.h"
#include "titledata/program/PlayFModes.h"

// Must run before SetLearnerRoot, which in the demo selects PresetLearner without asking. With
// both buttons off, customers cannot change the learner.
void TfrmContentsTable::PrepareStoreDemo()
{
  tbUseList->SetEnabled(false);
  tbNewComer->SetEnabled(false);
  PresetLearner = StoreDemoLearner;
}

// Guards only the Close button's result 2 during the demo; other results close freely.
void TfrmContentsTable::FormCloseQuery(TObject*, bool& CanClose)
{
  if (ModalResult() != 2 || !StoreDemoOn)
    return;
  const AnsiString entered = MessageNumberDlg(
      Format("%D 桁の数字を入力してください", {Length(StoreDemoPass)}), false, true);
  // An empty StoreDemoPass matches no entry, so the window then stays open.
  CanClose = !StoreDemoPass.empty() && entered == StoreDemoPass;
}

// Draws rows until one has its title file, giving up after 100 tries so that a disc without titles
// cannot loop forever.
bool TfrmContentsTable::PickRandomChoice()
{
  const int rows = Bars->RowCount();
  if (rows == 0)
    return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    TContentBar* row = Bars->Rows(Random(rows));
    if (!row->TitleExists || !TitleFileExists(TitlesFolder, row->Title))
      continue;
    FChosenFile = row->Title;
    // Random(n) gives 0 to n - 1; -1 stands for no column.
    const int column = Bars->ColumnCount() > 0 ? Random(Bars->ColumnCount()) : -1;
    FChosenMode = UsingModeOfName(Bars->ColumnMode(column));
    FChosenExt = ExtOfUsingMode(FChosenMode);
    FChosenLearner = PresetLearner;
    return true;
  }
  return false;
}
