// The real main window and monitor on the demo disc: a title whose phrase was deleted and not yet
// saved is never dropped or read again from disk without the save question, and Cancel keeps it.
#include "RealWindows.h"
#include "DemoDisc.h"
#include "dialogue/dlgMask.h"
#include "mainwindow/PlayU.h"
#include "monitor/dlgMonitorU.h"
#include "platform/ui/Buttons.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/Timer.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "search/itemfilter/dgItemFilterU.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/transfer/trainer.h"
#include "platform/classes/StringList.h"
#include "platform/ui/StdCtrls.h"
#include "foundation/controls/NewEdit.h"
#include "foundation/text/Strings.h"
#include "titledata/program/PlayFText.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class LostEdits : public ::testing::Test {
protected:
  TestRoot root;
  TVirtualClock clock;
  SimMediaScope sim;
  TFakeWindowFactory windows;
  int phrases = 0;

  void SetUp() override
  {
    ASSERT_NO_FATAL_FAILURE(OpenRealWindows(&windows, false));
  }
  void TearDown() override { CloseRealWindows(); }
  TForm1& F() { return *Form1; }

  // A demo title opened from the title page, its first phrase deleted as the user deletes one.
  void OpenAndDeleteAPhrase()
  {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    ASSERT_TRUE(F().DataState & dstTitleOpen);
    F().acStop->Execute();
    clock.Advance(200);
    DeleteTheFirstPhrase();
  }
  // The title edited so, with its file's name and its bytes from before the edit: what a question
  // left with Cancel must leave on disk.
  struct EditedTitle {
    AnsiString title;
    std::string bytes;
  };
  EditedTitle EditATitle()
  {
    OpenAndDeleteAPhrase();
    const AnsiString title = F().TitleFileName;
    return {title, ReadHostBytes(HostPath(title))};
  }
  void DeleteTheFirstPhrase()
  {
    phrases = F().Package->Cards.Count();
    ASSERT_GT(phrases, 1);
    // The user goes back to the main window's phrase list.
    F().Show();
    F().Activate();
    F().pcPlayerList->SetActivePage(F().tsPhrSheet);
    F().SetActiveControl(F().lvPhrases);
    F().lvPhrases->ClearSelection();
    F().lvPhrases->Items()->Item(0)->SetSelected(true);
    ModalResponder r;
    r.ExpectResult("", mrYes);
    F().acDelList->Execute();
    ASSERT_EQ(phrases - 1, F().Package->Cards.Count());
    ASSERT_TRUE(F().IsTitleModified());
  }
  void ExpectEditKept(const AnsiString& title)
  {
    EXPECT_TRUE(SameFileName(F().TitleFileName, title));
    EXPECT_TRUE(F().DataState & dstTitleOpen);
    EXPECT_EQ(phrases - 1, F().Package->Cards.Count());
    EXPECT_TRUE(F().IsTitleModified());
  }
};

TMenuItem* DiscItem(TMenuItem* items, const AnsiString& caption)
{
  for (int i = 0; i < items->Count(); ++i)
    if (items->Items(i)->Caption() == caption)
      return items->Items(i);
  return nullptr;
}

// The windows made on demand with the real item filter, which uninstalls discs.
class RealFilterWindows : public TFakeWindowFactory {
public:
  std::unique_ptr<IItemFilter> NewItemFilter(TComponent* Owner) override
  {
    return std::unique_ptr<IItemFilter>(NewForm<TdgItemFilter>(Owner, Form1, dlgMonitor));
  }
};

// The windows made on demand with the real dialogue window, whose mask page the main window opens.
class RealDialogueWindows : public TFakeWindowFactory {
public:
  std::unique_ptr<IDialogueWindow> NewDialogue(TComponent* Owner) override
  {
    return std::unique_ptr<IDialogueWindow>(NewForm<TfrmDiaologue>(Owner, Form1, dlgMonitor));
  }
};

// ツール → 仮想CDのアンインストール over an edited title: the user is asked before anything goes,
// the open title is settled before its disc's titles are touched, and every Cancel on the way
// (the question, the save question, the media list) keeps the disc, its titles and media.
TEST_F(LostEdits, UninstallingTheOpenDiscAsksFirstAndEachCancelKeepsTheDiscWhole)
{
  const auto [title, bytes] = EditATitle();
  const AnsiString titles = F().DiscTitleDir;
  const AnsiString disc = IncludeTrailingBackslash(ExeDir()) + "vcd\\" + DemoDiscFolder;
  ASSERT_TRUE(DirectoryExists(titles));
  RealFilterWindows filters;
  F().Windows = &filters;
  const auto discWhole = [&] {
    EXPECT_TRUE(DirectoryExists(titles));
    EXPECT_TRUE(FileExists(title));
    EXPECT_TRUE(FileExists(disc + "\\vcd.ini"));
  };
  {
    SCOPED_TRACE("No to the question");
    ModalResponder r;
    r.ExpectResult("", mrNo);
    F().acUninstallVCD->Execute();
    EXPECT_EQ(0, r.Pending());
    discWhole();
    ExpectEditKept(title);
  }
  {
    SCOPED_TRACE("Cancel at the save question");
    ModalResponder r;
    r.ExpectResult("", mrYes);
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().acUninstallVCD->Execute();
    EXPECT_EQ(0, r.Pending());
    discWhole();
    ExpectEditKept(title);
    EXPECT_TRUE(F().DataState & dstDiscRead);
    EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
  }
  {
    SCOPED_TRACE("saved, then Cancel at the media list");
    ModalResponder r;
    r.ExpectResult("", mrYes);
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("btOK");  // 上書きする
      return mrNone;
    });
    r.ExpectResult("TMessageDlgCheckBoxes", mrCancel);
    F().acUninstallVCD->Execute();
    EXPECT_EQ(0, r.Pending());
    discWhole();
    TPlayPackage written;
    ASSERT_TRUE(written.LoadFromFile(title, false, 3));
    EXPECT_EQ(phrases - 1, written.Cards.Count());
    // The disc is open again, as it was before the command.
    EXPECT_TRUE(F().DataState & dstDiscRead);
  }
  {
    SCOPED_TRACE("OK at the media list");
    ModalResponder r;
    r.ExpectResult("", mrYes);
    r.ExpectResult("TMessageDlgCheckBoxes", mrOk);
    F().acUninstallVCD->Execute();
    EXPECT_EQ(0, r.Pending());
    EXPECT_FALSE(DirectoryExists(titles));
    EXPECT_FALSE(DirectoryExists(disc));
  }
  F().Windows = &windows;
}

// Text typed into the sound writer's field, then the window's close box: the field's question
// applies the text first, so that the save question covers it and はい writes it.
TEST_F(LostEdits, TheSoundWritersTextIsAppliedBeforeTheCloseQuestionAndSaved)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  clock.Advance(200);
  const AnsiString title = F().TitleFileName;
  F().Show();
  F().Activate();
  QApplication::setActiveWindow(F().Widget());
  // The list's menu shows the writer; the user clicks into its field and types.
  auto* writer = dynamic_cast<TMenuItem*>(F().FindComponent("miSoundWriter"));
  ASSERT_TRUE(writer);
  writer->Click();
  ASSERT_TRUE(F().edPhraseText->Visible());
  F().edPhraseText->SetFocus();
  ASSERT_TRUE(F().edPhraseText->Focused()) << "the field did not take the keyboard";
  F().acStop->Execute();
  clock.Advance(200);
  F().edPhraseText->SetText("typed before closing");
  ModalResponder r;
  r.ExpectResult("", mrYes);  // 編集中です。書き換えた内容を適用しますか？
  r.ExpectResult("", mrYes);  // ファイルが編集されています。保存しますか？
  // The close box: the window system's close request.
  QCloseEvent close;
  QApplication::sendEvent(F().Widget(), &close);
  EXPECT_EQ(0, r.Pending());
  ASSERT_GE(r.Seen().size(), 2u);
  EXPECT_EQ(AnsiString("編集中です。書き換えた内容を適用しますか？"), r.Seen()[0].message);
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  bool found = false;
  for (int i = 0; i < written.Cards.Count(); ++i)
    found = found || written.Cards.Item(i).MainText == "typed before closing";
  EXPECT_TRUE(found) << "the typed text is not in the title file";
}

// The monitor closed over an edited title: the save question comes while it is still there, and
// Cancel keeps the monitor as well as the edit; 上書きする writes the title and the monitor goes.
TEST_F(LostEdits, TheMonitorsCloseCancelledKeepsTheMonitorAndTheEdit)
{
  OpenAndDeleteAPhrase();
  const AnsiString title = F().TitleFileName;
  F().acPlay->Execute();
  clock.Advance(300);
  ASSERT_TRUE(dlgMonitor->Visible());
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    dlgMonitor->sbClose->Click();
    clock.Advance(1000);
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(dlgMonitor->Visible()) << "Cancel closed the monitor";
  ExpectEditKept(title);
  {
    ModalResponder r;
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("btOK");  // 上書きする
      return mrNone;
    });
    dlgMonitor->sbClose->Click();
    clock.Advance(1000);
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_FALSE(dlgMonitor->Visible());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  EXPECT_EQ(phrases - 1, written.Cards.Count());
}

// Text typed into the monitor's main text after 編集(&E): closing the monitor asks whether to put it
// into the phrase. Cancel keeps the monitor and the typed text; Yes applies it and the title's save
// question follows, 上書きする writing it; by the close box, No lets it go knowingly.
TEST_F(LostEdits, TextTypedIntoTheMonitorIsAskedAboutWhenItClosesAndAppliedToThePhrase)
{
  const auto playAndType = [this](const char* typed) {
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    clock.Advance(300);
    if (!dlgMonitor->Visible()) {
      F().acPlay->Execute();
      clock.Advance(300);
    }
    ASSERT_TRUE(dlgMonitor->Visible());
    F().acStop->Execute();
    clock.Advance(200);
    ASSERT_FALSE(TrimBlanks(dlgMonitor->MainText).empty()) << "no phrase on show";
    // The main text's menu opens the editor for typing; the user types at its end.
    if (dlgMonitor->MainEdit->ReadOnly())
      dlgMonitor->acCanEdit->Execute();
    ASSERT_FALSE(dlgMonitor->MainEdit->ReadOnly());
    QWidget* edit = dlgMonitor->MainEdit->Widget();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &end);
    for (const char* c = typed; *c; ++c) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
      QCoreApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(QLatin1Char(*c)));
      QCoreApplication::sendEvent(edit, &release);
    }
    ASSERT_NE(AnsiString::npos, dlgMonitor->MainEdit->Text().find(typed)) << "the typing did not arrive";
  };
  const auto phraseHolding = [](const TPlayPackage& p, const char* typed) {
    for (int i = 0; i < p.Cards.Count(); ++i)
      if (p.Cards.Item(i).MainText.find(typed) != AnsiString::npos)
        return i;
    return -1;
  };

  ASSERT_NO_FATAL_FAILURE(playAndType(" kept"));
  const AnsiString title = F().TitleFileName;
  const std::string bytes = ReadHostBytes(HostPath(title));
  {
    SCOPED_TRACE("とじる, Cancel");
    ModalResponder r;
    r.ExpectResult("", mrCancel);  // 編集中です。書き換えた内容を適用しますか？
    dlgMonitor->sbClose->Click();
    clock.Advance(1000);
    EXPECT_EQ(0, r.Pending());
    ASSERT_GE(r.Seen().size(), 1u);
    EXPECT_EQ(AnsiString("編集中です。書き換えた内容を適用しますか？"), r.Seen()[0].message);
    EXPECT_TRUE(dlgMonitor->Visible()) << "Cancel closed the monitor";
    EXPECT_NE(AnsiString::npos, dlgMonitor->MainEdit->Text().find(" kept"));
    EXPECT_FALSE(F().IsTitleModified());
  }
  {
    SCOPED_TRACE("とじる, Yes, 上書きする");
    ModalResponder r;
    r.ExpectResult("", mrYes);
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("btOK");  // 上書きする
      return mrNone;
    });
    dlgMonitor->sbClose->Click();
    clock.Advance(1000);
    EXPECT_EQ(0, r.Pending());
    EXPECT_FALSE(dlgMonitor->Visible());
    TPlayPackage written;
    ASSERT_TRUE(written.LoadFromFile(title, false, 3));
    EXPECT_GE(phraseHolding(written, " kept"), 0) << "the typed text is not in the title file";
  }
  WriteHostBytes(HostPath(title), bytes);
  ASSERT_NO_FATAL_FAILURE(playAndType(" dropped"));
  {
    SCOPED_TRACE("close box, No");
    ModalResponder r;
    r.ExpectResult("", mrNo);
    QCloseEvent close;
    QApplication::sendEvent(dlgMonitor->Widget(), &close);
    clock.Advance(1000);
    EXPECT_EQ(0, r.Pending());
    ASSERT_GE(r.Seen().size(), 1u);
    EXPECT_EQ(AnsiString("編集中です。書き換えた内容を適用しますか？"), r.Seen()[0].message);
    EXPECT_LT(phraseHolding(*F().Package, " dropped"), 0);
    EXPECT_FALSE(F().IsTitleModified());
  }
}

// A title without a date is written back with one when it opens: who made it stays as the file
// says, with or without a user name in the program; the learner's result file made from it
// names the learner among its makers.
TEST_F(LostEdits, OpeningATitleKeepsItsAuthorsAndAResultFileNamesTheLearner)
{
  const AnsiString title = DemoDiscTitleFiles(ExeDir()).at(2);
  for (const char* user : {"", "Taro"}) {
    SCOPED_TRACE(std::string("user name ") + user);
    TPlayPackage p;
    ASSERT_TRUE(p.LoadFromFile(title, false, 3));
    p.DeleteHeaderValue("VolDate");
    ASSERT_TRUE(p.SaveToFile(title, "Orva", "Orva", "Hanako"));
    F().UserName = user;
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitle(title, true));
    TPlayPackage written;
    ASSERT_TRUE(written.LoadFromFile(title, false, 3));
    EXPECT_FALSE(written.GetHeaderValue("VolDate").empty());
    EXPECT_EQ(AnsiString("Orva"), written.GetHeaderValue("VolUser"));
    EXPECT_EQ(AnsiString("Hanako,Orva"), written.GetHeaderValue("VolMaker"));
  }
  F().LearnerName = "Hana";
  const AnsiString result = ChangeFileExt(title, ".qvd");
  ASSERT_TRUE(F().CreateLearningHistoryFile(title, result));
  TPlayPackage made;
  ASSERT_TRUE(made.LoadFromFile(result, false, 3));
  EXPECT_EQ(AnsiString("Orva"), made.GetHeaderValue("VolUser"));
  EXPECT_EQ(AnsiString("Hanako,Orva,Hana"), made.GetHeaderValue("VolMaker"));
}

// An edited title in storage folder "a", the folder renamed to "b" from the tree's menu: the
// save goes into "b", and no folder "a" comes back.
TEST_F(LostEdits, AnEditedTitleFollowsItsStorageFolderWhenItIsRenamed)
{
  const AnsiString source = DemoDiscTitleFiles(ExeDir()).at(1);
  const AnsiString a = F().DiscTitleDir + "\\a";
  ASSERT_TRUE(ForceDirectories(a));
  const AnsiString inA = a + "\\" + ExtractFileName(source);
  ASSERT_TRUE(CopyFile(source, inA, false));
  F().BuildFolderTree();
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(inA));
    F().SetCurrentTitle(inA);
  }
  F().acStop->Execute();
  clock.Advance(200);
  DeleteTheFirstPhrase();
  TTreeNode* node = nullptr;
  for (TTreeNode* root = F().tvTitles->Items()->GetFirstNode(); root && !node; root = nullptr)
    for (int i = 0; i < root->Count(); ++i)
      if (root->Item(i)->Text() == "a")
        node = root->Item(i);
  ASSERT_TRUE(node);
  F().tvTitles->SetSelected(node);
  windows.ModalResult = mrOk;
  windows.DialogueAnswer = "b";
  F().acStorageChangeName->Execute();
  ASSERT_TRUE(DirectoryExists(F().DiscTitleDir + "\\b"));
  const AnsiString inB = F().DiscTitleDir + "\\b\\" + ExtractFileName(source);
  EXPECT_TRUE(SameFileName(inB, F().TitleFileName)) << F().TitleFileName;
  F().acFileOverWrite->Execute();
  EXPECT_FALSE(DirectoryExists(a)) << "the save made the old folder again";
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(inB, false, 3));
  EXPECT_EQ(phrases - 1, written.Cards.Count());
}

// The folder tree as the program starts shows ホーム selected, where renaming and deleting have no
// folder to act on: they are not offered. A storage folder listed and renamed: the path bar names
// it by its new name at once.
TEST_F(LostEdits, TheFolderCommandsFollowTheTreeAndThePathBarFollowsARenamedFolder)
{
  TTreeNode* home = F().tvTitles->Items()->GetFirstNode();
  ASSERT_TRUE(home);
  ASSERT_EQ(home, F().tvTitles->Selected());
  EXPECT_FALSE(F().acStorageChangeName->Enabled()) << "倉庫の名前を変える offered on ホーム";
  EXPECT_FALSE(F().acStorageDelete->Enabled()) << "倉庫を削除する offered on ホーム";

  ASSERT_TRUE(ForceDirectories(F().DiscTitleDir + "\\a"));
  F().BuildFolderTree();
  TTreeNode* a = nullptr;
  home = F().tvTitles->Items()->GetFirstNode();
  for (int i = 0; home && i < home->Count(); ++i)
    if (home->Item(i)->Text() == "a")
      a = home->Item(i);
  ASSERT_TRUE(a);
  F().tvTitles->SetSelected(a);
  EXPECT_TRUE(F().acStorageChangeName->Enabled());
  EXPECT_EQ(AnsiString("a"), F().lbSelTitlePage->Caption());
  windows.ModalResult = mrOk;
  windows.DialogueAnswer = "b";
  ModalResponder r;
  F().acStorageChangeName->Execute();
  ASSERT_TRUE(DirectoryExists(F().DiscTitleDir + "\\b"));
  EXPECT_EQ(AnsiString("b"), F().lbSelTitlePage->Caption()) << "the path bar kept the old name";
}

// A title closed by each road, edited and let go or as it came: the caption line no longer names it.
TEST_F(LostEdits, TheCaptionLineLetsGoOfAClosedTitle)
{
  const auto dropAtTheQuestion = [](ModalResponder& r) {
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
  };
  const struct {
    const char* road;
    bool edited;
  } cases[] = {{"閉じる", false}, {"閉じる", true}, {"the monitor's とじる", true}, {"もくじ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.road) + (c.edited ? ", edited, 保存しない" : ""));
    if (c.edited) {
      ASSERT_NO_FATAL_FAILURE(OpenAndDeleteAPhrase());
    } else {
      F().lvTitles->SetItemIndex(1);
      F().PlaySelectedTitle();
      F().acStop->Execute();
      clock.Advance(200);
    }
    const AnsiString name = F().TitleName;
    ASSERT_FALSE(name.empty());
    ASSERT_NE(AnsiString::npos, F().lbFormTitle->Caption().find(name));
    ModalResponder r;
    if (c.edited)
      dropAtTheQuestion(r);
    if (std::string(c.road) == "閉じる") {
      F().acFileClose->Execute();
    } else if (std::string(c.road) == "もくじ") {
      F().acOpenMokuji->Execute();
    } else {
      F().acPlay->Execute();
      clock.Advance(300);
      ASSERT_TRUE(dlgMonitor->Visible());
      dlgMonitor->sbClose->Click();
      clock.Advance(1000);
    }
    EXPECT_EQ(0, r.Pending());
    EXPECT_TRUE(F().TitleFileName.empty());
    EXPECT_EQ(AnsiString::npos, F().lbFormTitle->Caption().find(name))
        << "the caption line still names the closed title: " << F().lbFormTitle->Caption();
  }
}

// A backup of the open title restored over its file: the window shows the restored title, so
// that the next edit and save start from it and do not undo the restore.
TEST_F(LostEdits, ARestoredBackupOfTheOpenTitleIsWhatTheNextSaveStartsFrom)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  const AnsiString title = F().TitleFileName;
  TStringList files;
  files.Add(title);
  ASSERT_TRUE(MakeTransferFile(files, ChangeFileExt(title, ".qvzb"),
                               ExcludeTrailingBackslash(F().GetPlayerPath()), ""));
  F().acStop->Execute();
  clock.Advance(200);
  DeleteTheFirstPhrase();
  const int original = phrases;
  F().acFileOverWrite->Execute();
  ASSERT_FALSE(F().IsTitleModified());
  {
    ModalResponder r;
    r.Expect("TMessageDlgCheckBoxes", [](FormDriver& d) {
      d.SetChecked("CheckBox1", true);
      d.Click("btOK");
      return mrNone;
    });
    r.ExpectClick("TMessageForm", "Yes");
    r.ExpectClick("TMessageForm", "OK");
    F().acRestoreTitlesExecute(nullptr);
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_EQ(original, F().Package->Cards.Count()) << "the window still shows the title before the restore";
  EXPECT_FALSE(F().IsTitleModified());
  DeleteTheFirstPhrase();
  F().acFileOverWrite->Execute();
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  EXPECT_EQ(original - 1, written.Cards.Count());
}

TEST_F(LostEdits, ADiscChosenFromTheDiscMenuAsksFirstAndCancelKeepsTheEdit)
{
  const auto [title, bytes] = EditATitle();
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) { return DiscItem(menu.Items(), DemoDiscFolder); });
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().PopupDiscMenu();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);
  EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);

  // Not saved: the disc is read afresh and reopens its most recent title as the file holds it.
  {
    ModalResponder r;
    r.ExpectPopup([](TPopupMenu& menu) { return DiscItem(menu.Items(), DemoDiscFolder); });
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
    F().PopupDiscMenu();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, title));
  EXPECT_TRUE(F().DataState & dstTitleOpen);
  EXPECT_EQ(phrases, F().Package->Cards.Count());
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_TRUE(F().DataState & dstDiscRead);
  EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
}

// The poster board of the strip's button and of the launcher starts empty, so the open title is
// closed first: Cancel on its save question keeps the title with its edit and opens no board;
// 保存しない lets the title go and the board opens.
TEST_F(LostEdits, ThePosterButtonsCloseTheEditedTitleOnlyWhenTheSaveQuestionLetsIt)
{
  const auto [title, bytes] = EditATitle();
  const int mode = F().CurrentUsingMode();
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"strip button", [this] { F().sbPoster->Click(); }},
      {"launcher", [this] { F().OpenPosterFromLauncher(); }},
  };
  for (const auto& [name, open] : roads) {
    SCOPED_TRACE(name);
    windows.Calls.clear();
    {
      ModalResponder r;
      r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
      open();
      EXPECT_EQ(0, r.Pending());
    }
    ExpectEditKept(title);
    EXPECT_EQ(mode, F().CurrentUsingMode());
    EXPECT_EQ(0, std::count(windows.Calls.begin(), windows.Calls.end(), "Dialogue.ShowModal"));
    EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
  }

  windows.Calls.clear();
  {
    ModalResponder r;
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
    F().sbPoster->Click();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_EQ(1, std::count(windows.Calls.begin(), windows.Calls.end(), "Dialogue.ShowModal"));
  EXPECT_TRUE(F().TitleFileName.empty());
  EXPECT_FALSE(F().DataState & dstTitleOpen);
  EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
}

// Commands that close the open title before doing their own work (gathering word cards, looking
// words up, making a title from tracks, opening a title of the history, deleting titles): Cancel
// on the close's save question stops the command, so the edited title stays open under its name
// with its edit, and its file is neither rewritten nor deleted.
TEST_F(LostEdits, CommandsThatCloseTheTitleFirstStopWhenItsSaveQuestionIsCancelled)
{
  const auto [title, bytes] = EditATitle();
  // Another title of the list, for the history's open.
  AnsiString other;
  for (int i = 0; i < F().lvTitles->Items()->Count() && other.empty(); ++i) {
    const AnsiString file =
        F().TitleListFolder + F().lvTitles->Items()->Item(i)->SubItems()->Strings(3);
    if (!SameFileName(file, title))
      other = file;
  }
  ASSERT_FALSE(other.empty());
  windows.Gathered.Assign(F().Package->Cards);
  ASSERT_GT(windows.Gathered.Count(), 0);

  struct Road {
    const char* name;
    std::vector<std::pair<const char*, int>> answers;  // form class ("" any), result
    std::function<void()> run;
  };
  const Road roads[] = {
      {"gather word cards", {{"TMessageDlgRadioButtons", mrCancel}},
       [this] { F().GatherWordCards(9); }},
      {"look words up", {{"", mrYes}, {"TMessageDlgRadioButtons", mrCancel}},
       [this] { F().acConsultWordsExecute(nullptr); }},
      {"title from tracks", {{"TMessageDlgRadioButtons", mrCancel}, {"", mrOk}},
       [this] { F().acCreateAtIntervalExecute(nullptr); }},
      {"title of the history", {{"TMessageDlgRadioButtons", mrCancel}},
       [this, other] { EXPECT_FALSE(F().ReopenTitle(other)); }},
      {"delete titles, Cancel at its own question", {{"", mrYes}, {"", mrCancel}},
       [this] { F().acDeleteTitleExecute(nullptr); }},
      {"delete titles, No, then Cancel at the close",
       {{"", mrYes}, {"", mrNo}, {"TMessageDlgRadioButtons", mrCancel}},
       [this] { F().acDeleteTitleExecute(nullptr); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // The open title is the selected row, as the user leaves it on the title page.
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i) {
      TListItem* item = F().lvTitles->Items()->Item(i);
      item->SetSelected(SameFileName(F().TitleListFolder + item->SubItems()->Strings(3), title));
    }
    {
      ModalResponder r;
      for (const auto& [form, result] : road.answers)
        r.ExpectResult(form, result);
      road.run();
      EXPECT_EQ(0, r.Pending());
    }
    ExpectEditKept(title);
    ASSERT_TRUE(FileExists(title));
    EXPECT_EQ(ReadHostBytes(HostPath(title)), bytes);
  }

  // 保存しない at the close lets the title go, and the delete goes on.
  {
    ModalResponder r;
    r.ExpectResult("", mrYes);
    r.ExpectResult("", mrNo);
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
    F().acDeleteTitleExecute(nullptr);
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(F().TitleFileName.empty());
  EXPECT_FALSE(F().DataState & dstTitleOpen);
  EXPECT_FALSE(FileExists(title));
}

// マスクの設定 over an edited title: the page left with its キャンセル or its close box, after
// the user changed its settings, writes nothing and leaves the edit marked unsaved; OK is what
// writes the title.
TEST_F(LostEdits, TheMaskPageLeftWithCancelKeepsTheEditUnsaved)
{
  const auto [title, bytes] = EditATitle();
  RealDialogueWindows dialogues;
  F().Windows = &dialogues;
  const auto changeTheBackColour = [](FormDriver& d) {
    auto& page = dynamic_cast<TfrmDiaologue&>(d.Form());
    EXPECT_TRUE(page.tsMask->Visible());
    d.Select("rgMaskCaseBackColor", 1);
  };
  const struct {
    const char* name;
    ModalResponder::Handler leave;
  } cancels[] = {
      {"キャンセル", [&](FormDriver& d) {
         changeTheBackColour(d);
         d.Click("Button7");
         return mrNone;
       }},
      {"the close box", [&](FormDriver& d) {
         changeTheBackColour(d);
         return mrCancel;
       }},
  };
  for (const auto& c : cancels) {
    SCOPED_TRACE(c.name);
    ModalResponder r;
    r.Expect("TfrmDiaologue", c.leave);
    F().acMask->Execute();
    EXPECT_EQ(0, r.Pending());
    ExpectEditKept(title);
    EXPECT_TRUE(ReadHostBytes(HostPath(title)) == bytes) << "the title's file was written";
  }
  {
    // The edit made before the page opened goes into the file only when the user agrees.
    ModalResponder r;
    r.ExpectClick("TfrmDiaologue", "Button1");  // OK
    r.ExpectResult("", mrYes);
    F().acMask->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_FALSE(F().IsTitleModified());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  EXPECT_EQ(phrases - 1, written.Cards.Count());
  F().Windows = &windows;
}

// A mask recorded in a title saved under a new name writes it as 上書き保存 does, under the
// title name it was given; an edit made before the page opened is written only when the user
// agrees to it.
TEST_F(LostEdits, AMaskRecordedWritesTheTitleUnderItsNameAndAsksForOtherEdits)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  clock.Advance(200);
  const AnsiString first = F().TitleFileName;
  {
    ModalResponder r;
    r.Expect("TFileDialogForm", [](FormDriver& f) {
      f.SetText("FileName", "renamed");
      f.Click("OK");
      return mrNone;
    });
    r.Expect("TInputQueryForm", [](FormDriver& f) {
      f.SetText("Edit", "新しい名前");
      return mrOk;
    });
    F().pmCDFileLoadPopup(nullptr);
    F().acFileSave2->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  const AnsiString renamed = F().TitleFileName;
  ASSERT_FALSE(SameFileName(first, renamed));
  ASSERT_EQ("新しい名前", F().TitleName);
  RealDialogueWindows dialogues;
  F().Windows = &dialogues;
  // A mask added on the page and recorded in the title.
  const auto addMask = [](ModalResponder& r, const char* text) {
    r.Expect("TfrmDiaologue", [text](FormDriver& d) {
      d.SetText("meMaskSource", text);
      d.SetText("meMaskDest", "___");
      d.Click("btAddMask");
      d.Click("Button1");
      return mrNone;
    });
    r.Expect("", [](FormDriver& d) {
      EXPECT_EQ("マスクの設定をタイトルに記録しますか？", d.Text("Message"));
      return mrYes;
    });
  };
  {
    ModalResponder r;
    addMask(r, "the");
    F().acMask->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_FALSE(F().IsTitleModified());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(renamed, false, 3));
  EXPECT_EQ("新しい名前", written.GetHeaderValue("VolFileTitle"));
  EXPECT_NE("", written.GetHeaderValue("Mask"));
  TPlayPackage left;
  ASSERT_TRUE(left.LoadFromFile(first, false, 3));
  EXPECT_NE("新しい名前", left.GetHeaderValue("VolFileTitle"));

  // A phrase deleted, then a mask: No keeps the file as it was and the edits marked.
  DeleteTheFirstPhrase();
  const std::string bytes = ReadHostBytes(HostPath(renamed));
  {
    ModalResponder r;
    addMask(r, "and");
    r.Expect("", [](FormDriver& d) {
      EXPECT_NE(AnsiString::npos, d.Text("Message").find("上書き保存しますか？"));
      return mrNo;
    });
    F().acMask->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_TRUE(ReadHostBytes(HostPath(renamed)) == bytes) << "the title's file was written";
  ExpectEditKept(renamed);
  F().Windows = &windows;
}

// タイトルを開く(O)... adds the titles selected in the list to the open title: the open title
// itself, selected with another, is not added to itself, and the user hears so.
TEST_F(LostEdits, AddingTitlesLeavesOutTheOpenTitleAndSaysSo)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  clock.Advance(200);
  const AnsiString open = F().TitleFileName;
  const int own = F().Package->Cards.Count();
  // Alone, then with the row after it.
  for (int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    F().lvTitles->ClearSelection();
    AnsiString other;
    for (int i = 0; i < F().lvTitles->Items()->Count(); ++i) {
      TListItem* row = F().lvTitles->Items()->Item(i);
      const AnsiString file = F().TitleListFolder + row->SubItems()->Strings(3);
      const bool isOpen = SameFileName(ExpandFileName(file), ExpandFileName(open));
      if (isOpen || (rows == 2 && other.empty() && i > 0)) {
        row->SetSelected(true);
        if (!isOpen)
          other = file;
      }
    }
    ASSERT_EQ(rows, F().lvTitles->SelCount());
    int added = 0;
    if (!other.empty()) {
      TPlayPackage package;
      ASSERT_TRUE(package.LoadFromFile(other, false, 3));
      added = package.Cards.Count();
      ASSERT_GT(added, 0);
    }
    const int before = F().Package->Cards.Count();
    ModalResponder r;
    r.Expect("", [](FormDriver& d) {
      EXPECT_NE(AnsiString::npos, d.Text("Message").find("同じタイトルは追加しません"));
      return mrOk;
    });
    ASSERT_TRUE(F().acFileLoadAdd->Enabled());
    F().acFileLoadAdd->Execute();
    EXPECT_EQ(0, r.Pending());
    EXPECT_EQ(before + added, F().Package->Cards.Count());
    EXPECT_TRUE(SameFileName(F().TitleFileName, open));
  }
  EXPECT_GT(F().Package->Cards.Count(), own);
}

// The monitor's title switch opens through the main window's open-a-file call: what it opens is
// the current title, so its edits are asked about before another title takes its place.
TEST_F(LostEdits, ATitleOpenedByItsFileIsCurrentAndAnotherTitleAsksFirst)
{
  const std::vector<AnsiString> titles = DemoDiscTitleFiles(ExeDir());
  ASSERT_GE(titles.size(), 3u);
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(titles.at(0)));
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, titles.at(0)));
  // Played once and stopped, as the monitor's switch leaves it.
  F().acPlay->Execute();
  clock.Advance(200);
  F().acStop->Execute();
  clock.Advance(200);
  DeleteTheFirstPhrase();
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().lvTitles->SetItemIndex(1);
    F().PlaySelectedTitle();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(titles.at(0));
}

TEST_F(LostEdits, LeavingReadingModeAsksBeforeTheTitleIsReadAgain)
{
  // Reading started, the learner page cancelled, then plain listening from the mode menu.
  OpenAndDeleteAPhrase();
  const AnsiString title = F().TitleFileName;
  windows.ModalResult = mrCancel;
  F().acReading->Execute();
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    // Opening the mode menu ends the running mode.
    F().pmMenusPopup(F().pmMenus);
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);

  // A reading that ends goes back the same way: Cancel keeps the edit, 上書きする writes it.
  windows.ModalResult = mrOk;
  {
    ModalResponder r;
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().acReading->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  ExpectEditKept(title);
  {
    ModalResponder r;
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("btOK");  // 上書きする, the first choice
      return mrNone;
    });
    F().acReading->Execute();
  }
  EXPECT_FALSE(F().IsTitleModified());
  EXPECT_EQ(phrases - 1, F().Package->Cards.Count());
  TPlayPackage written;
  ASSERT_TRUE(written.LoadFromFile(title, false, 3));
  EXPECT_EQ(phrases - 1, written.Cards.Count());
}

// Titles added from the title list lengthen the title in hand: it is unsaved, so closing the
// window asks first.
TEST_F(LostEdits, TitlesAddedFromTheTitleListAreAskedAboutOnClose)
{
  F().lvTitles->SetItemIndex(1);
  F().PlaySelectedTitle();
  ASSERT_TRUE(F().DataState & dstTitleOpen);
  F().acStop->Execute();
  clock.Advance(200);
  const AnsiString title = F().TitleFileName;
  ASSERT_FALSE(F().IsTitleModified());
  const int before = F().Package->Cards.Count();
  F().lvTitles->ClearSelection();
  F().lvTitles->Items()->Item(2)->SetSelected(true);
  ASSERT_TRUE(F().acFileLoadAdd->Enabled());
  {
    ModalResponder r;
    F().acFileLoadAdd->Execute();
  }
  EXPECT_TRUE(SameFileName(F().TitleFileName, title));
  ASSERT_GT(F().Package->Cards.Count(), before);
  EXPECT_TRUE(F().IsTitleModified());
  ModalResponder r;
  r.ExpectResult("", mrCancel);
  EXPECT_FALSE(F().CloseQuery());
  EXPECT_EQ(1u, r.Messages().size());
  EXPECT_TRUE(F().IsTitleModified());
}

// An edited title in storage folder "a", the folder deleted from the tree's menu: the open title
// is settled first as on any close. Cancel keeps the folder, the title and the edit; not saving
// closes the title and the folder goes, and nothing saved afterwards makes the folder again.
TEST_F(LostEdits, DeletingTheStorageFolderOfTheOpenTitleClosesTheTitleFirst)
{
  const AnsiString source = DemoDiscTitleFiles(ExeDir()).at(1);
  const AnsiString a = F().DiscTitleDir + "\\a";
  ASSERT_TRUE(ForceDirectories(a));
  const AnsiString inA = a + "\\" + ExtractFileName(source);
  ASSERT_TRUE(CopyFile(source, inA, false));
  F().BuildFolderTree();
  {
    ModalResponder r;
    ASSERT_TRUE(F().OpenTitleFile(inA));
    F().SetCurrentTitle(inA);
  }
  F().acStop->Execute();
  clock.Advance(200);
  DeleteTheFirstPhrase();
  const std::string bytes = ReadHostBytes(HostPath(inA));
  auto selectA = [&] {
    TTreeNode* node = nullptr;
    for (TTreeNode* root = F().tvTitles->Items()->GetFirstNode(); root && !node; root = nullptr)
      for (int i = 0; i < root->Count(); ++i)
        if (root->Item(i)->Text() == "a")
          node = root->Item(i);
    ASSERT_TRUE(node);
    F().tvTitles->SetSelected(node);
    F().SetActiveControl(F().tvTitles);
  };
  {
    ASSERT_NO_FATAL_FAILURE(selectA());
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrYes);
    r.ExpectResult("TMessageDlgRadioButtons", mrCancel);
    F().acStorageDelete->Execute();
    EXPECT_EQ(0, r.Pending());
    EXPECT_TRUE(DirectoryExists(a));
    EXPECT_EQ(ReadHostBytes(HostPath(inA)), bytes);
    ExpectEditKept(inA);
  }
  {
    ASSERT_NO_FATAL_FAILURE(selectA());
    ModalResponder r;
    r.ExpectResult("TMyMessageForm", mrYes);
    r.Expect("TMessageDlgRadioButtons", [](FormDriver& d) {
      d.Click("CheckBox3");  // 保存しない
      d.Click("btOK");
      return mrNone;
    });
    F().acStorageDelete->Execute();
    EXPECT_EQ(0, r.Pending());
  }
  EXPECT_FALSE(DirectoryExists(a));
  EXPECT_TRUE(F().TitleFileName.empty()) << F().TitleFileName;
  EXPECT_FALSE(F().DataState & dstTitleOpen);
  {
    ModalResponder r;
    F().acFileOverWrite->Execute();
  }
  EXPECT_FALSE(DirectoryExists(a)) << "a save made the deleted folder again";
}

}  // namespace
