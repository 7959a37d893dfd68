// The material store on the poster board page: the tree built at set-up, the pop-up menu's
// enabling, node drags between the trees, text lines placed on the poster, and the text editor
// opened through the shell without the board waiting for it.
#include "dialogue/board/MaterialStore.h"
#include "dialogue/dlgMask.h"
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/RotateImage.h"
#include "platform/classes/FileText.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/gfx/ImageList.h"
#include "platform/sys/Application.h"
#include "platform/text/Numbers.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScrollBox.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises the poster page of a real TfrmDiaologue whose main window and monitor are fakes,
// calling its event handlers directly instead of sending mouse or menu input. SetUp writes a small
// store on a test drive and only then creates the form, because the material tree is filled while
// the page is set up. Tests pick nodes by path through Node, or through Choose when the node's
// material must be loaded as well, and then look at actions, the text list and the images on the
// current poster.
class MaterialPageTest : public ::testing::Test {
protected:
  TestRoot root;
  TestDrives drives{root};
  TVirtualClock clock;
  TFakeMainWindow main;
  TFakeMonitor monitor;
  std::unique_ptr<TfrmDiaologue> d;
  AnsiString savedExe;

  void SetUp() override
  {
    EnsureUiApplication();
    drives.AddFixed('E');
    savedExe = Application->ExeName();
    Application->SetExeName("E:\\orva\\player\\PlayOv.exe");
    const AnsiString store = ExeDir() + "voradezidid\\";
    ForceDirectories(store + "background\\sky");
    ForceDirectories(store + "pic\\animals");
    WriteFileText(store + "text\\words\\colours.txt", "red\r\ngreen\r\n\r\nblue\r\n", true);
    SetCurrentDir(ExeDir());
    // The form receives bare pointers to main and monitor, so both have to outlive it; TearDown
    // therefore destroys it first, while the program path is also still the test one.
    d.reset(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
    d->SetBounds(0, 0, 1280, 1000);
    d->SetDialogueKind(dkPoster);
    if (!d->PosterSheets)  // until the kind table marks the board built
      d->SetUpPosterPage();
    d->FormActivate(nullptr);
  }
  void TearDown() override
  {
    d.reset();
    Application->SetExeName(savedExe);
    SetCurrentDir("C:\\");
  }
  TTreeNode* Node(const AnsiString& path)
  {
    // Compares the path made of the captions from the root down. Text files appear without their
    // extension, so colours.txt is found as text\words\colours.
    for (TTreeNode* n = d->tvCharactors->Items()->GetFirstNode(); n; n = n->GetNext()) {
      AnsiString full = n->Text();
      for (TTreeNode* p = n->Parent(); p; p = p->Parent())
        full = p->Text() + "\\" + full;
      if (full == path)
        return n;
    }
    ADD_FAILURE() << "no node " << path.c_str();
    return nullptr;
  }
  void Choose(const AnsiString& path)
  {
    d->tvCharactors->SetSelected(Node(path));
    // Runs the change handler by hand so that the node's lines reach lbCharactors. Tests that need
    // only a selection call SetSelected alone.
    d->tvCharactorsChange(d->tvCharactors, d->tvCharactors->Selected());
  }
};

TEST_F(MaterialPageTest, ThePopUpMenuOffersWhatTheSelectedNodeAllows)
{
  // Each character stands for one action, a dot meaning disabled. For pic, 1....11 allows creating
  // a folder, opening it and importing, but neither renaming nor deleting, since it is a root;
  // pic\animals gains both.
  struct Case {
    const char* node;
    const char* enabled;  // in the order of the list below
  } cases[] = {
      // create, rename, delete, edit, new text, open folder, import
      {"pic", "1....11"},
      {"pic\\animals", "111..11"},
      {"background\\sky", "111..11"},
      {"text", "1...1.."},
      {"text\\words", "111.1.."},
      {"text\\words\\colours", ".111..."},
  };
  for (const Case& c : cases) {
    d->tvCharactors->SetSelected(Node(c.node));
    d->pmCharactorsPopup(d->pmCharactors);
    AnsiString shown;
    for (TAction* a : {d->acStorageCreate, d->acStorageChangeName, d->acStorageDelete,
                       d->acTextEdit, d->acTextCreate, d->acOpenFolder, d->acDropMedia})
      shown += a->Enabled() ? "1" : ".";
    EXPECT_EQ(c.enabled, shown) << c.node;
    // Character 6 is the import action; the separate import menu item has to agree with it.
    EXPECT_EQ(shown[6] == '1', d->miDropMediaFrom->Enabled()) << c.node;
  }
  AnsiString captions;
  for (int i = 0; i < d->pmCharactors->Items()->Count(); ++i)
    captions += d->pmCharactors->Items()->Items(i)->Caption() + "|";
  EXPECT_EQ("画像を取り込む(&D)|-|フォルダ作成(&C)|名前を変更(&R)|フォルダ削除(&D)|-|"
            "新規テキスト作成(&T)|テキストの編集(&E)|-|フォルダを開く(&F)|-|ヘルプ|キャンセル|",
            captions);
}

TEST_F(MaterialPageTest, TheTreeDrawsTheMainWindowsPicturesAndItsHelpOpensTheMaterialTopic)
{
  // Declared before the second form so that it is destroyed after it. A new form is needed because
  // the one from SetUp was built while main had no such list.
  TImageList titles(16, 16);
  main.Images = &titles;
  std::unique_ptr<TfrmDiaologue> w(NewForm<TfrmDiaologue>(nullptr, &main, &monitor));
  w->SetBounds(0, 0, 1280, 1000);
  w->SetDialogueKind(dkPoster);
  if (!w->PosterSheets)
    w->SetUpPosterPage();
  // Cleared so that main keeps no pointer to a local object; the tree took its list during set-up
  // and still has it on the next line.
  main.Images = nullptr;
  EXPECT_EQ(&titles, w->tvCharactors->Images());
  TMenuItem* help = nullptr;
  for (int i = 0; i < w->pmCharactors->Items()->Count(); ++i)
    if (w->pmCharactors->Items()->Items(i)->Caption() == "ヘルプ")
      help = w->pmCharactors->Items()->Items(i);
  ASSERT_NE(nullptr, help);
  help->Click();
  EXPECT_EQ("ShowHelpPage(poster.html,n20091010231721)", main.Calls.back());
}

TEST_F(MaterialPageTest, APictureFolderCannotBeDraggedIntoTheBackgroundTree)
{
  TTreeView* tree = d->tvCharactors;
  tree->SetSelected(Node("pic\\animals"));
  // Aims at the middle of the target's caption. accept starts as true, so a false result must come
  // from the handler.
  auto over = [&](const AnsiString& target) {
    const TRect r = Node(target)->DisplayRect(true);
    bool accept = true;
    d->tvCharactorsDragOver(tree, tree, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2,
                            dsDragMove, accept);
    return accept;
  };
  EXPECT_FALSE(over("background"));
  EXPECT_FALSE(over("background\\sky"));
  EXPECT_FALSE(over("text\\words"));
  EXPECT_FALSE(over("pic\\animals"));  // itself
  // The folder's present parent is still accepted as a target, unlike the folder itself.
  EXPECT_TRUE(over("pic"));
  tree->SetSelected(Node("text\\words\\colours"));
  EXPECT_TRUE(over("text"));
  EXPECT_FALSE(over("text\\words\\colours"));
  tree->SetSelected(Node("pic"));  // a root never moves
  EXPECT_FALSE(over("background"));
}

TEST_F(MaterialPageTest, SelectedTextLinesLandUpAndLeftOfThePointerTheLastFirst)
{
  Choose("text\\words\\colours");
  // The file has four lines, one of them blank, and the blank one is dropped.
  ASSERT_EQ(3, d->lbCharactors->Items()->Count());
  EXPECT_TRUE(d->lbCharactors->Visible());
  // Keeps the drop point at y = 300 well inside the poster.
  ASSERT_GT(d->CurrentPoster()->Height(), 400);
  for (int i = 0; i < 3; ++i)
    d->lbCharactors->SetSelected(i, true);
  bool accept = false;
  d->PosterDragOver(d->CurrentPoster(), d->lbCharactors, 200, 300, dsDragMove, accept);
  EXPECT_TRUE(accept);
  d->PosterDragDrop(d->CurrentPoster(), d->lbCharactors, 200, 300);
  TInOutImages* images = d->CurrentImages();
  ASSERT_EQ(3, images->PosterCount());
  const struct {
    const char* line;
    // Lines are placed from the last to the first, each 16 pixels further left and up: blue at the
    // pointer (200, 300), green at (184, 284), red at (168, 268). Blue is therefore item 0.
    int left, top;
  } want[] = {{"blue", 200, 300}, {"green", 184, 284}, {"red", 168, 268}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(want[k].line);
    TSoundRotateImage* i = images->Item(k)->Image;
    EXPECT_EQ(0, images->Item(k)->Place);
    EXPECT_EQ(want[k].line, i->Caption());
    EXPECT_EQ(want[k].left, i->Left());
    EXPECT_EQ(want[k].top, i->Top());
  }
}

TEST_F(MaterialPageTest, TheEditorOpensThroughTheShellAndTheNodeLoadsAgainWhenTheBoardIsActive)
{
  std::vector<std::string> opened;
  // The hook captures the local list, so the old one is restored straight after the call and
  // before any ASSERT that could leave the test early.
  const TShellOpenHook old = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Choose("text\\words\\colours");
  d->acTextEditExecute(d->acTextEdit);
  SetShellOpenHook(old);
  ASSERT_EQ(1u, opened.size());
  EXPECT_NE(std::string::npos, opened[0].find("colours.txt"));
  // The board went on at once; the learner edits and comes back.
  WriteFileText(ExeDir() + "voradezidid\\text\\words\\colours.txt", "cyan\r\n", false);
  // The changed file is not noticed yet; the list keeps its three lines until the board is
  // activated.
  EXPECT_EQ(3, d->lbCharactors->Items()->Count());
  d->FormActivate(nullptr);
  ASSERT_EQ(1, d->lbCharactors->Items()->Count());
  EXPECT_EQ("cyan", d->lbCharactors->Items()->Strings(0));
  // Later activations load nothing again.
  WriteFileText(ExeDir() + "voradezidid\\text\\words\\colours.txt", "x\r\ny\r\n", false);
  // One edit brings one reload. The file now has two lines, so a further load would show as a
  // count of 2.
  d->FormActivate(nullptr);
  EXPECT_EQ(1, d->lbCharactors->Items()->Count());
}

}  // namespace
