// The title history as a user makes it: a title opened from the title list is recorded with its
// disc, written to Play.ini when the window closes, and at the next start the title opens again
// with the phrase that was selected.
#include "DemoDisc.h"
#include "DemoTitlesApp.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayTitles.h"

#include <gtest/gtest.h>

namespace {

class TitleHistoryApp : public ShownDemoTitlesApp {
protected:
  // The row of the title list whose caption holds the text, selected as a click selects it;
  // the row's title file.
  AnsiString SelectRow(const AnsiString& text)
  {
    TListView* list = F().lvTitles;
    for (int i = 0; i < list->Items()->Count(); ++i) {
      TListItem* row = list->Items()->Item(i);
      if (row->Caption().find(text) != AnsiString::npos) {
        list->SetItemIndex(i);
        return F().TitleListFolder + row->SubItems()->Strings(3);
      }
    }
    ADD_FAILURE() << "no row " << text;
    return "";
  }
};

TEST_F(TitleHistoryApp, ATitleOpenedFromTheListIsRecordedAndReopenedAtTheNextStart)
{
  F().acOpenMokuji->Execute();
  ASSERT_TRUE(F().IsTitleListShown());
  const AnsiString station = SelectRow("駅で");
  {
    // Opened, the title offers its usage modes.
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu&) -> TMenuItem* { return nullptr; });
    F().tbOpenSeleTitles->Click();
  }
  ASSERT_TRUE(SameFileName(F().TitleFileName, station)) << F().TitleFileName;

  // The history names the disc by its folder below the virtual-CD folder.
  ASSERT_GT(F().TitleHistory->Count(), 0);
  const TTitleCardItem entry = F().TitleHistory->Get(0);
  const AnsiString stored = F().TitleHistory->GetCommaText(0);
  EXPECT_EQ(AnsiString("--Virtual CD--"), entry.DriveState);
  EXPECT_EQ(AnsiString("\\") + DemoDiscFolder, entry.CDName);
  EXPECT_EQ(AnsiString(DemoDiscCode), entry.VolSerialNum);
  EXPECT_EQ(ExtractPlayerRelativePath(station), entry.TitleFile);

  ASSERT_GT(F().lvPhrases->Items()->Count(), 2);
  F().lvPhrases->SetItemIndex(2);
  F().Close();
  {
    TIniFile ini(DataDir() + "Play.ini");
    EXPECT_EQ(stored, ini.ReadString("タイトル履歴", "A", ""));
    EXPECT_EQ(entry.DriveState, ini.ReadString("Orva", "LastDriSta", ""));
    EXPECT_EQ(entry.VolSerialNum, ini.ReadString("Orva", "LastVolSerNum", ""));
    EXPECT_EQ(entry.CDName, ini.ReadString("Orva", "LastCDNam", ""));
    EXPECT_EQ(entry.TitleFile, ini.ReadString("Orva", "LastTitFil", ""));
    EXPECT_EQ(AnsiString("2"), ini.ReadString("Orva", "LastTitIdx", ""));
  }

  // The next start opens the title again with that phrase selected.
  CloseRealWindows();
  ASSERT_NO_FATAL_FAILURE(OpenRealWindows(nullptr, true));
  Form1->Show();
  ASSERT_TRUE(SameFileName(F().TitleFileName, station)) << F().TitleFileName;
  EXPECT_EQ(2, F().lvPhrases->ItemIndex());

  // Closed again, the title stands in the history menu of the title page.
  F().acFileClose->Execute();
  ASSERT_TRUE(F().TitleFileName.empty());
  std::vector<AnsiString> captions;
  ModalResponder r;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i)
      captions.push_back(menu.Items()->Items(i)->Caption());
    return nullptr;
  });
  F().tbRirekiOpen->Click();
  bool listed = false;
  for (const AnsiString& c : captions)
    listed = listed || c.find("駅で") != AnsiString::npos;
  EXPECT_TRUE(listed) << ::testing::PrintToString(captions);
}

}  // namespace
