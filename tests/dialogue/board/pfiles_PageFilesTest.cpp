// The poster board's page files on disk: the proposed name, the save choice kept inside the page
// folder, and page files renamed, moved and deleted together with their previews.
#include "dialogue/board/PosterPageFiles.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileSys.h"
#include "platform/ui/Dialogs.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

class PageFiles : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  const AnsiString folder = "C:\\pages";

  void SetUp() override
  {
    EnsureUiApplication();
    ForceDirectories(folder + "\\sub");
  }
  static void Put(const AnsiString& path, const std::string& bytes)
  {
    ASSERT_TRUE(WriteFileAtomic(path, bytes)) << path;
  }
  static std::string Bytes(const AnsiString& path)
  {
    std::string b;
    ReadFileBytes(path, b);
    return b;
  }
  // A page file and its preview, with bytes that tell them apart.
  void PutPage(const AnsiString& dir, const AnsiString& name, bool preview = true)
  {
    Put(dir + "\\" + name + ".ptp", "page " + name);
    if (preview)
      Put(dir + "\\" + name + ".jpg", "jpeg " + name);
  }
};

TEST_F(PageFiles, TheProposedNameIsTheTimeOfSavingWithTheWeekday)
{
  EXPECT_EQ(PosterPageDefaultName(EncodeDate(2009, 10, 10) + EncodeTime(22, 44, 38, 0)),
            "2009-10-10(土)22-44-38");
  EXPECT_EQ(PosterPageDefaultName(EncodeDate(2026, 1, 5) + EncodeTime(7, 3, 9, 0)),
            "2026-01-05(月)07-03-09");
  EXPECT_EQ(PosterPagePreview("C:\\p\\a.b.ptp"), "C:\\p\\a.b.jpg");
}

TEST_F(PageFiles, ThePageFolderListsItsPageFilesSortedAndItsFoldersTreeOrdered)
{
  PutPage(folder, "b");
  PutPage(folder, "A");
  Put(folder + "\\c.jpg", "x");
  Put(folder + "\\d.ptpx", "x");
  ForceDirectories(folder + "\\sub\\deep");
  ForceDirectories(folder + "\\a");
  TStringList names;
  ListPosterPageNames(folder, &names);
  EXPECT_EQ(names.CommaText(), "A,b");
  TStringList folders;
  ListPosterPageFolders(folder, &folders);
  EXPECT_EQ(folders.CommaText(), "a,sub,sub\\deep");
}

TEST_F(PageFiles, ARenameTakesThePreviewAlongAndOnlyPlainNames)
{
  PutPage(folder, "old");
  ASSERT_TRUE(RenamePosterPage(folder, "old", "新しい"));
  EXPECT_EQ(Bytes(folder + "\\新しい.ptp"), "page old");
  EXPECT_EQ(Bytes(folder + "\\新しい.jpg"), "jpeg old");
  EXPECT_FALSE(FileExists(folder + "\\old.ptp"));
  EXPECT_FALSE(FileExists(folder + "\\old.jpg"));

  // Without a preview the page file goes alone.
  PutPage(folder, "bare", false);
  ASSERT_TRUE(RenamePosterPage(folder, "bare", "renamed"));
  EXPECT_EQ(Bytes(folder + "\\renamed.ptp"), "page bare");
  EXPECT_FALSE(FileExists(folder + "\\renamed.jpg"));

  // Names that would land elsewhere, or that the disk would not keep as typed.
  for (const char* bad : {"", "..", ".", "sub\\x", "..\\x", "a/b", "C:x", "a*b", "a?b", "a|b",
                          "a<b", "a\"b", "x.", "x "}) {
    EXPECT_FALSE(RenamePosterPage(folder, "renamed", bad)) << bad;
    EXPECT_EQ(Bytes(folder + "\\renamed.ptp"), "page bare") << bad;
  }
  EXPECT_FALSE(FileExists(folder + "\\sub\\x.ptp"));
  EXPECT_FALSE(FileExists("C:\\x.ptp"));

  // A name taken fails and leaves both.
  EXPECT_FALSE(RenamePosterPage(folder, "renamed", "新しい"));
  EXPECT_EQ(Bytes(folder + "\\新しい.ptp"), "page old");
  EXPECT_EQ(Bytes(folder + "\\renamed.ptp"), "page bare");
}

TEST_F(PageFiles, WhenThePreviewCannotFollowThePageFileGetsItsOldNameBack)
{
  PutPage(folder, "p");
  Put(folder + "\\q.jpg", "another preview");
  EXPECT_FALSE(RenamePosterPage(folder, "p", "q"));
  EXPECT_EQ(Bytes(folder + "\\p.ptp"), "page p");
  EXPECT_EQ(Bytes(folder + "\\p.jpg"), "jpeg p");
  EXPECT_FALSE(FileExists(folder + "\\q.ptp"));
  EXPECT_EQ(Bytes(folder + "\\q.jpg"), "another preview");
}

TEST_F(PageFiles, AMoveTakesThePreviewAndReplacesAPageOfThatName)
{
  const AnsiString sub = folder + "\\sub";
  PutPage(folder, "p");
  PutPage(folder, "bare", false);
  PutPage(sub, "p");
  Put(sub + "\\p.ptp", "page p there");
  PutPage(sub, "bare");
  ASSERT_TRUE(MovePosterPage(folder, "p", sub));
  EXPECT_EQ(Bytes(sub + "\\p.ptp"), "page p");
  EXPECT_EQ(Bytes(sub + "\\p.jpg"), "jpeg p");
  EXPECT_FALSE(FileExists(folder + "\\p.ptp"));
  EXPECT_FALSE(FileExists(folder + "\\p.jpg"));
  // The replaced page's preview would show the other page: it goes.
  ASSERT_TRUE(MovePosterPage(folder, "bare", sub));
  EXPECT_EQ(Bytes(sub + "\\bare.ptp"), "page bare");
  EXPECT_FALSE(FileExists(sub + "\\bare.jpg"));
  EXPECT_FALSE(MovePosterPage(folder, "missing", sub));
  // A picture of the page's name where no page was is not a preview: it stays.
  PutPage(folder, "alone", false);
  Put(sub + "\\alone.jpg", "the user's photo");
  ASSERT_TRUE(MovePosterPage(folder, "alone", sub));
  EXPECT_EQ(Bytes(sub + "\\alone.ptp"), "page alone");
  EXPECT_EQ(Bytes(sub + "\\alone.jpg"), "the user's photo");
}

TEST_F(PageFiles, APageMovedOntoItsOwnFolderStaysAsItIs)
{
  PutPage(folder, "p");
  EXPECT_TRUE(MovePosterPage(folder, "p", folder + "\\"));
  EXPECT_TRUE(MovePosterPage(folder, "p", "c:\\PAGES\\sub\\.."));
  EXPECT_EQ(Bytes(folder + "\\p.ptp"), "page p");
  EXPECT_EQ(Bytes(folder + "\\p.jpg"), "jpeg p");
}

TEST_F(PageFiles, DeletingAPageDeletesItsPreview)
{
  PutPage(folder, "p");
  PutPage(folder, "bare", false);
  EXPECT_TRUE(DeletePosterPage(folder, "p"));
  EXPECT_FALSE(FileExists(folder + "\\p.ptp"));
  EXPECT_FALSE(FileExists(folder + "\\p.jpg"));
  EXPECT_TRUE(DeletePosterPage(folder, "bare"));
  EXPECT_FALSE(FileExists(folder + "\\bare.ptp"));
}

// The save dialog as the user fills it: the name typed into "FileName", then OK.
ModalResponder::Handler SaveDialogTyping(const AnsiString& name, AnsiString* proposed = nullptr)
{
  return [name, proposed](FormDriver& f) {
    if (proposed)
      *proposed = f.Text("FileName");
    f.SetText("FileName", name);
    f.Click("OK");
    return mrNone;
  };
}

TEST_F(PageFiles, TheSaveChoiceStaysInsideThePageFolderNameByName)
{
  const AnsiString pages = "C:\\Orva\\voradezidid\\file";
  ForceDirectories("C:\\Orva\\voradezidid\\file2");
  clock.SetNow(EncodeDate(2009, 10, 10) + EncodeTime(22, 44, 38, 0));
  AnsiString first, second;
  ModalResponder r;
  // A sibling whose name begins with the page folder's name is outside it.
  r.Expect("TFileDialogForm", SaveDialogTyping("C:\\Orva\\voradezidid\\file2\\x", &first));
  r.Expect("TMyMessageForm", [&](FormDriver&) {
    clock.SetNow(EncodeDate(2009, 10, 10) + EncodeTime(22, 44, 40, 0));
    return mrOk;
  });
  r.Expect("TFileDialogForm", SaveDialogTyping("C:\\Orva\\voradezidid\\file\\..\\x"));
  r.ExpectResult("TMyMessageForm", mrOk);
  r.Expect("TFileDialogForm", SaveDialogTyping("C:\\Orva\\voradezidid\\FILE\\sub\\y", &second));
  AnsiString chosen;
  ForceDirectories(pages + "\\sub");
  ASSERT_TRUE(ChoosePosterPageFile(nullptr, pages, chosen));
  EXPECT_EQ(chosen, "C:\\Orva\\voradezidid\\FILE\\sub\\y.ptp");
  EXPECT_EQ(first, "2009-10-10(土)22-44-38");
  EXPECT_EQ(second, "2009-10-10(土)22-44-40");
  std::vector<AnsiString> said;
  for (const AnsiString& m : r.Messages())
    if (!m.empty())
      said.push_back(m);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "保存先は < C:\\Orva\\voradezidid\\file > か、そのサブフォルダに限ります\r\n\r\n"
                     "C:\\Orva\\voradezidid\\file2");
  EXPECT_EQ(said[1], "保存先は < C:\\Orva\\voradezidid\\file > か、そのサブフォルダに限ります\r\n\r\n"
                     "C:\\Orva\\voradezidid");
}

TEST_F(PageFiles, TheSaveChoiceTurnsAnyNameIntoAPageFileAndAsksBeforeReplacingOne)
{
  PutPage(folder, "old");
  ModalResponder r;
  // Typed without an extension: the dialog's own question sees the page file; then typed with
  // another extension: asked once the dialog has closed, as it becomes "old.ptp" too.
  r.Expect("TFileDialogForm", [](FormDriver& f) {
    f.SetText("FileName", "old");
    f.Click("OK");
    f.SetText("FileName", "old.txt");
    f.Click("OK");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "No");
  r.ExpectClick("TMessageForm", "No");
  r.Expect("TFileDialogForm", SaveDialogTyping("old.txt"));
  r.ExpectClick("TMessageForm", "Yes");
  AnsiString chosen;
  ASSERT_TRUE(ChoosePosterPageFile(nullptr, folder, chosen));
  EXPECT_EQ(chosen, folder + "\\old.ptp");
  EXPECT_EQ(r.Pending(), 0);

  ModalResponder cancel;
  cancel.ExpectClick("TFileDialogForm", "Cancel");
  EXPECT_FALSE(ChoosePosterPageFile(nullptr, folder, chosen));
}

}  // namespace
