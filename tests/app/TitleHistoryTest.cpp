// The title history as a user makes it: a title opened from the title list is recorded with its
// disc, written to Play.ini when the window closes, and at the next start the title opens again
// with the phrase that was selected.
#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "platform/classes/Streams.h"
#include "platform/ui/ActnList.h"
#include <memory>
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

namespace {

AnsiString FileBytes(const AnsiString& file)
{
  std::unique_ptr<TFileStream> s(new TFileStream(file, fmOpenRead));
  AnsiString bytes(static_cast<std::size_t>(s->Size()), '\0');
  s->Read(&bytes[0], static_cast<int>(bytes.size()));
  return bytes;
}

// A title of the other virtual CD chosen in the history menu opens under its own file name:
// what the window holds, what it names and what a save writes are that title, and the open
// title of the first disc is left as it was.
TEST_F(TitleHistoryApp, AHistoryTitleOfAnotherDiscOpensUnderItsOwnName)
{
  ASSERT_TRUE(MakeDemoShopDisc(ExeDir()));
  // The shop disc's media lie elsewhere: each reading of it offers to look for them, declined.
  const auto declineSearch = [](ModalResponder& r) {
    r.ExpectResult("TFrmSearchFiles", mrCancel);
  };
  {
    ModalResponder r;
    declineSearch(r);
    F().GetVirtualCDDataExecute(DemoShopDiscFolder, false);
  }
  ASSERT_EQ(AnsiString(DemoShopDiscCode), F().DiscSerial);
  F().LoadTitleList(F().DiscTitleDir);
  const AnsiString numbers = SelectRow("Numbers");
  ASSERT_TRUE(F().OpenTitle(numbers, true));
  F().SetCurrentTitleFile(numbers);
  ASSERT_EQ(AnsiString(DemoShopDiscCode), F().TitleHistory->Get(0).VolSerialNum);

  F().GetVirtualCDDataExecute(DemoDiscFolder, false);
  ASSERT_EQ(AnsiString(DemoDiscCode), F().DiscSerial);
  Open(1);
  const AnsiString station = titles.at(1);
  const AnsiString stationBytes = FileBytes(station);
  F().acOpenMokuji->Execute();

  std::vector<AnsiString> captions;
  ModalResponder r;
  r.ExpectPopup([&](TPopupMenu& menu) -> TMenuItem* {
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      TMenuItem* item = menu.Items()->Items(i);
      captions.push_back(item->Caption());
      if (item->Caption().find(DemoShopDiscFolder) != AnsiString::npos)
        return item;
    }
    return nullptr;
  });
  declineSearch(r);
  F().tbRirekiOpen->Click();

  EXPECT_TRUE(SameFileName(F().TitleFileName, numbers)) << F().TitleFileName << " "
                                                        << ::testing::PrintToString(captions);
  EXPECT_EQ(AnsiString(DemoShopDiscCode), F().DiscSerial);
  ASSERT_GT(F().Package->Cards.Count(), 0);
  EXPECT_EQ(0u, F().Package->Cards.Item(0).MainText.find("One."));

  // A save writes the title the window holds to that title's file, never to the other disc's.
  F().SetModified(true);
  F().acFileOverWrite->Execute();
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_EQ(stationBytes, FileBytes(station));
  TCompressStringList saved;
  saved.LoadFromFile(numbers);
  EXPECT_NE(AnsiString::npos, saved.Text().find("One."));
}

}  // namespace
