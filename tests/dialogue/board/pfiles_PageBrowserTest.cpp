// The page browser of the poster board: its place kept in Play.ini, the folder tree and the
// thumbnails, and the tools that keep the page folder in order (folders made, renamed, moved and
// deleted; page files renamed, moved and deleted with their previews).
#include "dialogue/board/PosterPageFiles.h"
#include "dialogue/board/dlgPosterOpeImage.h"
#include "foundation/system/MySysUtilsWindows.h"
#include "platform/classes/IniFiles.h"
#include "platform/fs/FileSys.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ToolBar.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Each test lays out its own folders and page files on disk first and then calls Open, which fills
// the tree from them. The form is declared after root and clock, so it is destroyed before either
// of them.
class PageBrowser : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  const AnsiString pages = "C:\\pages";
  TOwnedPtr<TfrmPosterOpeImage> form;

  void SetUp() override { EnsureUiApplication(); }
  // May be called several times in one test. The new form is built before reset takes it, and node
  // and item pointers taken from the earlier form must not be used afterwards. PageFolder has to
  // be set before FillFolderTree, because the tree's root stands for that folder.
  TfrmPosterOpeImage& Open()
  {
    form.reset(NewForm<TfrmPosterOpeImage>(nullptr));
    form->PageFolder = pages;
    form->FillFolderTree();
    return *form;
  }
  static void Put(const AnsiString& path, const std::string& bytes)
  {
    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked failed but
    // runs on.
    ASSERT_TRUE(WriteFileAtomic(path, bytes)) << path;
  }
  // The result of the read is dropped, so an unreadable file shows up only as bytes that differ
  // from the expected ones.
  static std::string Bytes(const AnsiString& path)
  {
    std::string b;
    ReadFileBytes(path, b);
    return b;
  }
  // The bytes carry the name the page was made under, so after a rename or move they tell which
  // page arrived: "p" renamed to "q" must leave "jpeg p" in q.jpg. With preview false no .jpg is
  // written, which gives a page file without a picture.
  void PutPage(const AnsiString& dir, const AnsiString& name, bool preview = true)
  {
    ForceDirectories(dir);
    Put(dir + "\\" + name + ".ptp", "page " + name);
    if (preview)
      Put(dir + "\\" + name + ".jpg", "jpeg " + name);
  }
  // Walks all levels of the tree and returns the first node with this text, or nullptr. Where two
  // folders share a name, as a and b\a do in the folder drop test, Folder must be used, since it
  // compares whole paths.
  TTreeNode* Node(const AnsiString& text) const
  {
    for (TTreeNode* n = form->tvPosterOpeImage->Items()->GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == text)
        return n;
    return nullptr;
  }
  // The node of a folder below the page folder ("" the root).
  TTreeNode* Folder(const AnsiString& rel) const
  {
    const AnsiString path = rel.empty() ? pages : pages + "\\" + rel;
    for (TTreeNode* n = form->tvPosterOpeImage->Items()->GetFirstNode(); n; n = n->GetNext())
      if (form->NodeFolder(n) == path)
        return n;
    return nullptr;
  }
  TListItem* Item(const AnsiString& caption) const
  {
    TListItems* items = form->lvPosterOpeImage->Items();
    for (int i = 0; i < items->Count(); ++i)
      if (items->Item(i)->Caption() == caption)
        return items->Item(i);
    return nullptr;
  }
  // One string for order, captions and image numbers together: "A/2;b/1;" means A stands first
  // with thumbnail 2, then b with thumbnail 1.
  std::string Captions() const
  {
    std::string out;
    TListItems* items = form->lvPosterOpeImage->Items();
    for (int i = 0; i < items->Count(); ++i)
      out += items->Item(i)->Caption() + "/" + std::to_string(items->Item(i)->ImageIndex()) + ";";
    return out;
  }
  void Click(TTreeNode* node) { form->tvPosterOpeImage->ClickNodeByUser(node); }
};

TEST_F(PageBrowser, ItsPlaceComesFromPlayIniWithinTheScreenAndGoesBackOnClose)
{
  // The expected values are computed from the screen at hand. By default the window takes three
  // quarters of it and starts at one eighth, which centres it: 1600 x 1200 would give 1200 x 900
  // at (200, 150).
  const int sw = Screen->Width(), sh = Screen->Height();
  {
    Open();
    EXPECT_EQ(form->Caption(), "ポスターページファイル");
    EXPECT_EQ(form->Width(), sw * 3 / 4);
    EXPECT_EQ(form->Height(), sh * 3 / 4);
    EXPECT_EQ(form->Left(), sw / 8);
    EXPECT_EQ(form->Top(), sh / 8);
    EXPECT_EQ(form->tvPosterOpeImage->Width(), 120);
    EXPECT_FALSE(form->tbPosterOpeImgOpen->Enabled());
    EXPECT_FALSE(form->tbPosterOpeImgDel->Enabled());
  }
  struct Case {
    const char *width, *height, *left, *top, *tv;
    int w, h, l, t, tvw;
  };
  // The limits depend on each other: the position is held to what the clamped size leaves free, so
  // a left of 900 becomes 0 once the width is the whole screen, and sw - 600 for a width of 600.
  // The rows count on a modest screen: a left of 900 is too far only if sw is below 1500, and a
  // tree width of 700 is too wide only if half of sw is no more than that.
  const Case cases[] = {
      {"500", "400", "30", "40", "200", 500, 400, 30, 40, 200},
      // Out of range: clamped to the screen, the tree to half the window.
      {"5000", "-3", "900", "-9", "700", sw, 0, 0, 0, sw / 2},
      {"600", "500", "900", "900", "x", 600, 500, sw - 600, sh - 500, 120},
      // Not numbers: the defaults.
      {"abc", "", "1e3", "1.5", "12a", sw * 3 / 4, sh * 3 / 4, sw / 8, sh / 8, 120},
  };
  for (const Case& c : cases) {
    {
      // The inner block ends this TIniFile before Open creates the form that reads the same file.
      TIniFile ini(DataDir() + "Play.ini");
      ini.WriteString("ポスター", "Width", c.width);
      ini.WriteString("ポスター", "Height", c.height);
      ini.WriteString("ポスター", "Left", c.left);
      ini.WriteString("ポスター", "Top", c.top);
      ini.WriteString("ポスター", "TVWidth", c.tv);
    }
    Open();
    EXPECT_EQ(form->Width(), c.w) << c.width;
    EXPECT_EQ(form->Height(), c.h) << c.height;
    EXPECT_EQ(form->Left(), c.l) << c.left;
    EXPECT_EQ(form->Top(), c.t) << c.top;
    EXPECT_EQ(form->tvPosterOpeImage->Width(), c.tvw) << c.tv;
  }
  Open();
  // Five different numbers, so that a value written under the wrong key is noticed.
  form->SetBounds(11, 22, 333, 444);
  form->tvPosterOpeImage->SetWidth(99);
  form->Close();
  // Opened only after Close, which is what writes the place. The empty defaults below make a
  // missing key fail.
  TIniFile ini(DataDir() + "Play.ini");
  EXPECT_EQ(ini.ReadString("ポスター", "Left", ""), "11");
  EXPECT_EQ(ini.ReadString("ポスター", "Top", ""), "22");
  EXPECT_EQ(ini.ReadString("ポスター", "Width", ""), "333");
  EXPECT_EQ(ini.ReadString("ポスター", "Height", ""), "444");
  EXPECT_EQ(ini.ReadString("ポスター", "TVWidth", ""), "99");
}

TEST_F(PageBrowser, TheTreeHoldsTheFoldersAndTheListTheNewestPagesFirst)
{
  PutPage(pages, "2009-10-10(土)22-44-38");
  PutPage(pages, "2009-10-11(日)08-00-00", false);
  PutPage(pages, "A");
  PutPage(pages + "\\b\\c", "deep");
  ForceDirectories(pages + "\\a");
  Open();
  TTreeNodes* nodes = form->tvPosterOpeImage->Items();
  // home, a, b and c: the folder c below b counts as well.
  ASSERT_EQ(nodes->Count(), 4);
  TTreeNode* home = nodes->GetFirstNode();
  EXPECT_EQ(home->Text(), "home");
  EXPECT_EQ(home->ImageIndex(), 155);
  EXPECT_EQ(home->SelectedIndex(), 100);
  EXPECT_EQ(home->Item(0)->Text(), "a");
  EXPECT_EQ(home->Item(1)->Text(), "b");
  EXPECT_EQ(home->Item(1)->ImageIndex(), 154);
  EXPECT_TRUE(home->Item(1)->Expanded());
  EXPECT_EQ(form->NodeFolder(Node("c")), pages + "\\b\\c");
  EXPECT_EQ(form->NodeFolder(home), pages);
  EXPECT_EQ(form->NodeFolder(nullptr), "");
  EXPECT_EQ(form->CurrentFolder, pages);
  // Thumbnails are numbered by ascending name and the list runs the other way. "Newest first"
  // therefore comes from the date in the name: A, which has no date, sorts after the digits and
  // stands on top. The page without a preview still takes a number, hence three images.
  EXPECT_EQ(Captions(), "A/2;2009-10-11(日)08-00-00/1;2009-10-10(土)22-44-38/0;");
  EXPECT_EQ(form->ilPosterOpeImage->Count(), 3);
  EXPECT_EQ(form->ilPosterOpeImage->Width(), 110);
  EXPECT_EQ(form->ilPosterOpeImage->Height(), 75);

  Click(Node("c"));
  EXPECT_EQ(form->CurrentFolder, pages + "\\b\\c");
  EXPECT_EQ(Captions(), "deep/0;");
  form->lvPosterOpeImage->SetSelected(Item("deep"));
  EXPECT_TRUE(form->tbPosterOpeImgOpen->Enabled());
  EXPECT_TRUE(form->tbPosterOpeImgDel->Enabled());
}

// A page of white cards shows white in the browser: the thumbnail as the browser's own list draws
// it keeps the page's white and the white frame around it, the bands beside the page black.
TEST_F(PageBrowser, APagesWhiteShowsWhiteInItsThumbnail)
{
  ForceDirectories(pages);
  // The .ptp only puts the page in the list; its content is no real page, so the thumbnail's
  // colours can come only from the .jpg saved below.
  Put(pages + "\\cards.ptp", "page");
  TBitmap page;
  page.SetPixelFormat(pf24bit);
  page.SetSize(200, 100);
  page.Canvas()->Brush()->SetColor(clWhite);
  page.Canvas()->FillRect(TRect(0, 0, 200, 100));
  // Scaled by 110 / 200 = 0.55 and moved down 10 rows, the blue card covers about x 44 to 66 and y
  // 32 to 43, so the spot (55, 37) lies well inside it.
  page.Canvas()->Brush()->SetColor(clBlue);
  page.Canvas()->FillRect(TRect(80, 40, 120, 60));
  ASSERT_TRUE(SaveBitmapAsJpeg(&page, pages + "\\cards.jpg"));
  Open();
  ASSERT_EQ(form->ilPosterOpeImage->Count(), 1);
  ASSERT_EQ(Item("cards")->ImageIndex(), 0);
  const QImage shown = form->ilPosterOpeImage->DrawnImage(0);
  ASSERT_EQ(shown.size(), QSize(110, 75));
  // Fitted to the width: 110 x 55 from row 10 to row 64.
  struct Spot {
    int x, y;
    QColor colour;
    const char* what;
  } spots[] = {
      {50, 5, Qt::black, "the band above"},   {50, 10, Qt::white, "the frame"},
      {0, 40, Qt::white, "the frame"},        {20, 30, Qt::white, "the page"},
      {100, 55, Qt::white, "the page"},       {55, 37, Qt::blue, "the card"},
      {50, 70, Qt::black, "the band below"},
  };
  for (const Spot& s : spots) {
    const QColor c = shown.pixelColor(s.x, s.y);
    EXPECT_EQ(255, c.alpha()) << s.what;
    // JPEG and scaling shift colours a little, so the three channel differences together may reach
    // 60. A grey of 240 in place of white differs by 45 and passes; 230 differs by 75 and fails.
    EXPECT_LE(std::abs(c.red() - s.colour.red()) + std::abs(c.green() - s.colour.green()) +
                  std::abs(c.blue() - s.colour.blue()),
              60)
        << s.what << " at " << s.x << "," << s.y << " is " << c.name().toStdString();
  }
}

TEST_F(PageBrowser, TheWheelIsTakenOverTheListOnly)
{
  Open();
  form->SetBounds(0, 0, 600, 400);
  bool handled = false;
  // The tree comes first because handled is not reset between the two calls: after the list's turn
  // it would already be true and prove nothing. The positions are passed in screen coordinates.
  form->FormMouseWheel(true, form->tvPosterOpeImage->ClientToScreen(TPoint(5, 5)), handled);
  EXPECT_FALSE(handled);
  form->FormMouseWheel(true, form->lvPosterOpeImage->ClientToScreen(TPoint(5, 5)), handled);
  EXPECT_TRUE(handled);
}

TEST_F(PageBrowser, ANewFolderIsOnePlainNameAndAnExistingOneCountsAsMade)
{
  Open();
  // Opening selects the root, so the selection has to be removed to reach the message that asks
  // for a folder.
  form->tvPosterOpeImage->SetSelected(nullptr);
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrOk);
  form->ToolButton140->UserClick();
  EXPECT_EQ(r.Messages().back(), "目的のフォルダを選択しましょう");

  form->tvPosterOpeImage->SetSelected(Node("home"));
  // Queues the answer to one name dialog. The name is captured by copy, because the handler runs
  // only later, when the button is clicked and the loop below has moved on.
  auto answer = [&](const AnsiString& name) {
    r.Expect("TInputQueryForm", [name](FormDriver& f) {
      EXPECT_EQ(f.Caption(), "ポスターページ保存用フォルダの新規作成");
      f.SetText("Edit", name);
      f.Click("OK");
      return mrNone;
    });
  };
  // Names that are no single name are refused and asked again.
  for (const char* bad : {"a\\b", "..", "x/y", "c:d", "a*", ""}) {
    answer(bad);
    r.ExpectResult("TMyMessageForm", mrOk);
  }
  answer("写真");
  // One click works through the whole queue: six refused names, each followed by its message, then
  // the accepted one. Pending at 0 shows that the dialog came back after every refusal.
  form->ToolButton140->UserClick();
  EXPECT_EQ(r.Pending(), 0);
  EXPECT_TRUE(DirectoryExists(pages + "\\写真"));
  // Folders that a refused name could have left behind if it had been taken as a path, such as a
  // from "a\b".
  EXPECT_FALSE(DirectoryExists(pages + "\\a"));
  EXPECT_FALSE(DirectoryExists("C:\\x"));
  EXPECT_FALSE(DirectoryExists("C:\\d"));
  // Messages holds an entry for each dialog shown: 0 is the request to choose a folder, 1 the
  // first name dialog, 2 the first refusal.
  EXPECT_EQ(r.Messages()[2], "作成できませんでした");
  TTreeNode* home = Node("home");
  ASSERT_EQ(home->Count(), 1);
  EXPECT_EQ(home->Item(0)->Text(), "写真");

  // The same name again: no message, and a further node of that name.
  answer("写真");
  form->ToolButton140->UserClick();
  EXPECT_EQ(home->Count(), 2);
  EXPECT_EQ(home->Item(1)->Text(), "写真");

  r.ExpectClick("TInputQueryForm", "Cancel");
  form->ToolButton140->UserClick();
  EXPECT_EQ(home->Count(), 2);
}

TEST_F(PageBrowser, AFolderIsDeletedWithItsPagesButNeverThePageFolder)
{
  PutPage(pages + "\\sub\\deeper", "p");
  PutPage(pages, "top");
  Open();
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrOk);
  // The root is still selected after Open, so this asks to delete the page folder itself and gets
  // a refusal instead of the question.
  form->ToolButton139->UserClick();
  EXPECT_EQ(r.Messages().back(), "このフォルダは削除できません");

  Click(Node("sub"));
  r.ExpectClick("TMyMessageForm", "Cancel");
  form->ToolButton139->UserClick();
  EXPECT_TRUE(DirectoryExists(pages + "\\sub"));
  r.ExpectClick("TMyMessageForm", "Yes");
  form->ToolButton139->UserClick();
  EXPECT_EQ(r.Messages().back(),
            "フォルダを削除します\r\n\r\nフォルダ内の保存ファイルも削除されます\r\n\r\nよろしいか？");
  EXPECT_FALSE(DirectoryExists(pages + "\\sub"));
  EXPECT_EQ(Node("sub"), nullptr);
  // With the folder gone, selection, CurrentFolder and list must all move to home together;
  // otherwise the page tools would work on a folder that no longer exists.
  EXPECT_EQ(form->tvPosterOpeImage->Selected(), Node("home"));
  EXPECT_EQ(form->CurrentFolder, pages);
  EXPECT_EQ(Captions(), "top/0;");
  EXPECT_EQ(Bytes(pages + "\\top.ptp"), "page top");
}

TEST_F(PageBrowser, SelectedPageFilesAreDeletedOneByOneEachAskedWithTheirPreviews)
{
  PutPage(pages, "a");
  PutPage(pages, "b");
  PutPage(pages, "c");
  PutPage(pages + "\\s", "x");
  PutPage(pages + "\\s", "y");
  Open();
  // The list selects several items at once: selecting a leaves c selected.
  form->lvPosterOpeImage->SetSelected(Item("c"));
  form->lvPosterOpeImage->SetSelected(Item("a"));
  ModalResponder r;
  r.ExpectClick("TMyMessageForm", "Yes");
  r.ExpectClick("TMyMessageForm", "Yes");
  form->tbPosterOpeImgDel->UserClick();
  ASSERT_EQ(r.Messages().size(), 2u);
  EXPECT_EQ(r.Messages()[0], "イメージファイル < c > を削除しますか？");
  EXPECT_EQ(r.Messages()[1], "イメージファイル < a > を削除しますか？");
  for (const char* gone : {"a.ptp", "a.jpg", "c.ptp", "c.jpg"})
    EXPECT_FALSE(FileExists(pages + "\\" + gone)) << gone;
  EXPECT_EQ(Bytes(pages + "\\b.jpg"), "jpeg b");
  // b keeps thumbnail 1 although it is now the only page. The deleted items are taken out without
  // numbering the rest anew; a freshly filled list would show "b/0;".
  EXPECT_EQ(Captions(), "b/1;");

  // Cancel keeps that page file and the ones after it.
  Click(Node("s"));
  form->lvPosterOpeImage->SelectAll();
  // One answer for two selected pages: the first Cancel has to end the whole run, without a second
  // question.
  r.ExpectClick("TMyMessageForm", "Cancel");
  form->tbPosterOpeImgDel->UserClick();
  EXPECT_EQ(Bytes(pages + "\\s\\x.ptp"), "page x");
  EXPECT_EQ(Bytes(pages + "\\s\\y.jpg"), "jpeg y");
  EXPECT_EQ(Captions(), "y/1;x/0;");
}

TEST_F(PageBrowser, RenamingAPageFileKeepsItsPreviewWithItOrFailsWhole)
{
  PutPage(pages, "p");
  PutPage(pages, "bare", false);
  Open();
  TListView* lv = form->lvPosterOpeImage;
  // The blanks around the typed name are trimmed before the files are renamed.
  ASSERT_TRUE(lv->EditCaptionByUser(Item("p"), "  表紙 "));
  EXPECT_NE(Item("表紙"), nullptr);
  EXPECT_EQ(Item("p"), nullptr);
  EXPECT_EQ(Bytes(pages + "\\表紙.ptp"), "page p");
  EXPECT_EQ(Bytes(pages + "\\表紙.jpg"), "jpeg p");
  // Without a preview the page file is renamed alone.
  ASSERT_TRUE(lv->EditCaptionByUser(Item("bare"), "nopic"));
  EXPECT_EQ(Bytes(pages + "\\nopic.ptp"), "page bare");
  EXPECT_FALSE(FileExists(pages + "\\nopic.jpg"));
  // An empty name restores the caption, without a message.
  ModalResponder r;
  lv->EditCaptionByUser(Item("nopic"), "  ");
  EXPECT_NE(Item("nopic"), nullptr);
  // A path, a forbidden character or a name taken: "失敗しました" and the old caption.
  for (const char* bad : {"..\\up", "a/b", "a:b", "..", "表紙"}) {
    r.ExpectResult("TMyMessageForm", mrOk);
    lv->EditCaptionByUser(Item("nopic"), bad);
    EXPECT_EQ(r.Messages().back(), "失敗しました") << bad;
    EXPECT_NE(Item("nopic"), nullptr) << bad;
  }
  EXPECT_EQ(Bytes(pages + "\\nopic.ptp"), "page bare");
  EXPECT_FALSE(FileExists("C:\\up.ptp"));
}

TEST_F(PageBrowser, RenamingAFolderWorksBelowTheRootOnlyAndTheListFollows)
{
  PutPage(pages + "\\old", "p");
  Open();
  TTreeView* tv = form->tvPosterOpeImage;
  // home stands for the page folder itself, so its text cannot be edited.
  EXPECT_FALSE(tv->EditTextByUser(Node("home"), "x"));
  Click(Node("old"));
  ASSERT_TRUE(tv->EditTextByUser(Node("old"), " 新 "));
  EXPECT_NE(Node("新"), nullptr);
  EXPECT_TRUE(DirectoryExists(pages + "\\新"));
  EXPECT_FALSE(DirectoryExists(pages + "\\old"));
  // CurrentFolder must take the new path at once, because the page tools build their file names
  // from it; the rename of p at the end depends on this.
  EXPECT_EQ(form->CurrentFolder, pages + "\\新");
  ModalResponder r;
  for (const char* bad : {"a\\b", "..", "x:y"}) {
    r.ExpectResult("TMyMessageForm", mrOk);
    tv->EditTextByUser(Node("新"), bad);
    EXPECT_EQ(r.Messages().back(), "失敗しました");
    EXPECT_NE(Node("新"), nullptr) << bad;
  }
  EXPECT_EQ(Bytes(pages + "\\新\\p.ptp"), "page p");
  // The page file tools act on the renamed folder.
  ASSERT_TRUE(form->lvPosterOpeImage->EditCaptionByUser(Item("p"), "q"));
  EXPECT_EQ(Bytes(pages + "\\新\\q.jpg"), "jpeg p");
}

TEST_F(PageBrowser, PageFilesDroppedOnAFolderMoveWithTheirPreviewsAndAskBeforeReplacing)
{
  PutPage(pages, "a");
  PutPage(pages, "b");
  PutPage(pages, "c");
  PutPage(pages + "\\to", "b");
  // Overwrites the page file PutPage has just made, so that the page already there and the one
  // moved in can be told apart by their bytes.
  Put(pages + "\\to\\b.ptp", "page b there");
  Open();
  TListView* lv = form->lvPosterOpeImage;
  lv->SetSelected(Item("c"));
  lv->SetSelected(Item("b"));
  lv->SetSelected(Item("a"));
  ModalResponder r;
  // A single Yes is enough: of the three pages only b meets a file of its name in the target.
  r.ExpectClick("TMyMessageForm", "Yes");
  form->DropOnNode(lv, Node("to"));
  EXPECT_EQ(r.Messages()[0], "移動先に同じ名前のファイルがあります\r\n\r\n上書きしますか？\r\n\r\n");
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(Bytes(pages + "\\to\\" + name + ".ptp"), std::string("page ") + name);
    EXPECT_EQ(Bytes(pages + "\\to\\" + name + ".jpg"), std::string("jpeg ") + name);
    EXPECT_FALSE(FileExists(pages + "\\" + name + ".ptp"));
    EXPECT_FALSE(FileExists(pages + "\\" + name + ".jpg"));
  }
  EXPECT_EQ(form->tvPosterOpeImage->Selected(), Node("to"));
  EXPECT_EQ(form->CurrentFolder, pages + "\\to");
  EXPECT_EQ(Captions(), "c/2;b/1;a/0;");

  // Anything but Yes ends the move: what moved before stays moved.
  PutPage(pages, "a");
  PutPage(pages, "c");
  // The list is showing the target folder after the move; going back to home brings in the two
  // pages just written.
  Click(Node("home"));
  lv->SelectAll();
  // Both names exist in the target by now, so the first page already raises the question, and
  // Cancel there leaves the other one unmoved too.
  r.ExpectClick("TMyMessageForm", "Cancel");
  form->DropOnNode(lv, Node("to"));
  EXPECT_EQ(Bytes(pages + "\\a.ptp"), "page a");
  EXPECT_EQ(Bytes(pages + "\\to\\c.ptp"), "page c");
}

TEST_F(PageBrowser, PageFilesDroppedOnTheirOwnFolderStayUnchangedAndUnasked)
{
  PutPage(pages + "\\s", "p");
  Open();
  Click(Node("s"));
  form->lvPosterOpeImage->SelectAll();
  ModalResponder r;  // no question comes
  // Without a check for the same folder, the page would meet itself as a file of that name and
  // raise the question about replacing.
  form->DropOnNode(form->lvPosterOpeImage, Node("s"));
  EXPECT_EQ(Bytes(pages + "\\s\\p.ptp"), "page p");
  EXPECT_EQ(Bytes(pages + "\\s\\p.jpg"), "jpeg p");
  EXPECT_EQ(Captions(), "p/0;");
  EXPECT_TRUE(r.Seen().empty());
}

TEST_F(PageBrowser, AFolderDroppedOnAnotherMovesInUnderItsOwnName)
{
  PutPage(pages + "\\a", "p");
  // Serves two ends: a second folder named a, which must not be mistaken for the first, and the
  // name clash for the refused move into b below.
  ForceDirectories(pages + "\\b\\a");
  ForceDirectories(pages + "\\c");
  Open();
  Click(Folder("a"));
  TTreeView* tv = form->tvPosterOpeImage;
  form->DropOnNode(tv, Folder("c"));
  EXPECT_EQ(Bytes(pages + "\\c\\a\\p.ptp"), "page p");
  EXPECT_FALSE(DirectoryExists(pages + "\\a"));
  ASSERT_NE(Folder("c\\a"), nullptr);
  EXPECT_EQ(Folder("a"), nullptr);
  // The moved folder stays the current one under its new path, and its pages stay listed.
  EXPECT_EQ(form->CurrentFolder, pages + "\\c\\a");
  EXPECT_EQ(Captions(), "p/0;");

  // Into a folder that holds one of that name, or into itself: refused.
  ModalResponder r;
  r.ExpectResult("TMyMessageForm", mrOk);
  Click(Folder("c\\a"));
  form->DropOnNode(tv, Folder("b"));
  EXPECT_EQ(r.Messages().back(), "移動できませんでした");
  EXPECT_TRUE(DirectoryExists(pages + "\\c\\a"));
  r.ExpectResult("TMyMessageForm", mrOk);
  Click(Folder("c"));
  // c\a lies inside c, so this move would put the folder below itself; it must be refused with the
  // tree and disk left as they were.
  form->DropOnNode(tv, Folder("c\\a"));
  EXPECT_TRUE(DirectoryExists(pages + "\\c\\a"));
  EXPECT_NE(Folder("c\\a"), nullptr);
  EXPECT_EQ(r.Pending(), 0);
}

}  // namespace
