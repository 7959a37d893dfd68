// The disc's usage guide menu, the folder tree's order and setting up trapping.
#include "mainwindow/PlayU.h"

#include "foundation/data/Consts.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/UndoPlayCardList.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"

#include <string>
#include <vector>

namespace assorted_test {

// Fixture that replaces two of the main window's ways out: dialogs go to windows_, which records
// calls in windows_.Calls, and opened pages go to opened_. A test prepares the form through F(),
// runs a click or action handler, and compares those records with what it expects.
class AssortedTest : public WithMainWindow {
protected:
  void SetUp() override
  {
    WithMainWindow::SetUp();
    F().Windows = &windows_;
    // The hook captures this, so it must not outlive the fixture. Returning true makes each
    // opening count as successful.
    previous_ = SetShellOpenHook([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override
  {
    // Put back before the base fixture tears down, while this object still exists.
    SetShellOpenHook(previous_);
    WithMainWindow::TearDown();
  }
  // Writes a one-line page below the program's vcd\Guide folder, making the folder first, and
  // returns the full path so that it can go straight into DiscGuides.
  static AnsiString Page(const AnsiString& name, const AnsiString& text)
  {
    const AnsiString file = ExeDir() + "vcd\\Guide\\" + name;
    ForceDirectories(ExtractFilePath(file));
    TStringList page;
    page.Add(text);
    page.SaveToFile(file);
    return file;
  }
  // Collects the direct children in sibling order; deeper levels are not visited.
  std::vector<std::string> Texts(TTreeNode* parent)
  {
    std::vector<std::string> out;
    for (TTreeNode* n = parent->getFirstChild(); n; n = n->getNextSibling())
      out.push_back(n->Text());
    return out;
  }

  TFakeWindowFactory windows_;
  std::vector<std::string> opened_;
  TShellOpenHook previous_;
};

// Four guides are listed but three are offered. The first gets a fixed caption in place of its own
// title, the second its title, and the fourth its file name, because its title tag is never opened
// before it is closed. The third is not on disk and drops out.
TEST_F(AssortedTest, SeveralGuidePagesOfAVirtualCdAreOfferedByTheirTitles)
{
  F().DiscGuides->Add(Page("vcd.html", "<html><title>ignored</title></html>"));
  F().DiscGuides->Add(Page("vcd2.html", "<html><head><title>練習の進め方</title></head></html>"));
  F().DiscGuides->Add(ExeDir() + "vcd\\Guide\\vcdgone.html");
  F().DiscGuides->Add(Page("vcd3.html", "<html>no title</title><title>"));
  // The object slot carries the drive state as a number cast to a pointer; it must never be
  // dereferenced.
  F().cbCDDrives->Items()->AddObject("C：--Virtual CD--", reinterpret_cast<void*>(dsVirtualCD));
  F().cbCDDrives->SetItemIndex(0);
  std::vector<std::string> captions;
  std::vector<int> tags;
  ModalResponder responder;
  // Runs while sbHowToUseClick waits for the popup, and its return value is the item the user
  // picks.
  responder.ExpectPopup([&](TPopupMenu& menu) {
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      captions.push_back(menu.Items()->Items(i)->Caption());
      tags.push_back(menu.Items()->Items(i)->Tag());
    }
    return menu.Items()->Items(1);
  });
  F().sbHowToUseClick(nullptr);
  EXPECT_EQ(
      (std::vector<std::string>{"この仮想ディスク(VCD)の使い方", "練習の進め方", "vcd3.html"}),
      captions);
  // A tag is the index in DiscGuides, not the menu position: the third item has tag 3 because
  // guide 2 was left out.
  EXPECT_EQ((std::vector<int>{0, 1, 3}), tags);
  EXPECT_EQ((std::vector<std::string>{DocumentUrl(F().DiscGuides->Strings(1))}), opened_);

  // One page opens at once.
  opened_.clear();
  F().DiscGuides->Clear();
  F().DiscGuides->Add(Page("vcd.html", "<html></html>"));
  F().sbHowToUseClick(nullptr);
  EXPECT_EQ(1u, opened_.size());
}

// The nodes go in as beta, Alpha, gamma, but the order that comes back after two clicks is the
// ascending one, not the order of insertion.
TEST_F(AssortedTest, ReversingTheFolderTreeTwiceGivesTheFirstOrderAgain)
{
  TTreeNode* root = F().tvTitles->Items()->Add(nullptr, "root");
  for (const char* name : {"beta", "Alpha", "gamma"})
    F().tvTitles->Items()->AddChild(root, name);
  F().tbTitleFolderRevClick(nullptr);
  EXPECT_EQ((std::vector<std::string>{"gamma", "beta", "Alpha"}), Texts(root));
  F().tbTitleFolderRevClick(nullptr);
  EXPECT_EQ((std::vector<std::string>{"Alpha", "beta", "gamma"}), Texts(root));
  EXPECT_FALSE(F().FolderTreeReversed);
}

// The title's one card starts without trapping data. The dialog's hook supplies it, and
// acTrappingExecute must bring it back into the form's package, switch trapping on, and save.
TEST_F(AssortedTest, NewTrappingAsksHowTheTitleOpensAndSavesWithTheDialogsPlace)
{
  F().Package->Cards.Add("Hello.", "", "", "", MakePos(1, 0), MakePos(1, 900), mtfTrackMilliseconds,
                         0, "", 0);
  // Adding the card must not itself count as an edit of the title.
  F().Package->Cards.ClearUndo();
  F().SetDataState(dstDiscRead | dstTitleOpen);
  int saved = 0;
  // Counts saves instead of writing a file, so the modified state has to be reset by hand before
  // the second run.
  F().acFileSave->OnExecute = [&](TObject*) { ++saved; };
  windows_.MovedBounds[0] = 5, windows_.MovedBounds[1] = 6;
  windows_.MovedBounds[2] = 700, windows_.MovedBounds[3] = 500;
  // Acts as the user inside the dialog, which works on a package of its own. Item gives a separate
  // value here, so the change takes effect through Put.
  windows_.OnDialogueShown = [this] {
    ASSERT_NE(nullptr, windows_.DialoguePackage);
    EXPECT_NE(F().Package, windows_.DialoguePackage);
    TPlayCardItem item = windows_.DialoguePackage->Cards.Item(0);
    item.DataText = "TRD=1";
    windows_.DialoguePackage->Cards.Put(0, item);
  };
  ModalResponder responder;
  responder.ExpectClick("", "Yes");
  F().acTrappingExecute(nullptr);
  // With no place remembered, the dialog takes 7/8 of the screen, centred across and 1/16 down. On
  // 1920 x 1080 that is 1680 x 945 at 120,67, in integer division.
  const int w = Screen->Width() * 7 / 8, h = Screen->Height() * 7 / 8;
  const std::vector<std::string> expected = {"Dialogue.Package", "Dialogue.Kind(15)",
                                             "Dialogue.Bounds(" +
                                                 std::to_string((Screen->Width() - w) / 2) + "," +
                                                 std::to_string(Screen->Height() / 16) + "," +
                                                 std::to_string(w) + "," + std::to_string(h) + ")",
                                             "Dialogue.ShowModal"};
  EXPECT_EQ(expected, windows_.Calls);
  ASSERT_EQ(1u, responder.Messages().size());
  EXPECT_EQ(0u, responder.Messages()[0].find("トラッピングが新たに設定されました\r\n\r\n\r\n\r\n"));
  EXPECT_TRUE(F().Package->HasTRDCards());
  EXPECT_EQ("On", F().Package->HeaderValueDef("TrapOn", ""));
  // The monitor ends with trapping on (the title's display keys may say so once more).
  ASSERT_FALSE(monitor_.CallsOf("SetTrappingOn").empty());
  EXPECT_EQ("SetTrappingOn(1)", monitor_.CallsOf("SetTrappingOn").back());
  EXPECT_EQ(1, saved);
  EXPECT_TRUE(F().TitleEdited);

  // Trapping that was there already asks nothing; the dialog opens where it was left.
  windows_.Calls.clear();
  F().SetModified(false);  // what the save did
  F().Package->Cards.ClearUndo();
  F().Package->VirtualTracks.ClearUndo();
  ASSERT_FALSE(F().IsTitleModified());
  F().acTrappingExecute(nullptr);
  // Index 2 is the Bounds call, after Package and Kind. Its values are the MovedBounds from the
  // first run.
  EXPECT_EQ("Dialogue.Bounds(5,6,700,500)", windows_.Calls.at(2));
  EXPECT_EQ(2, saved);
}

}  // namespace assorted_test
