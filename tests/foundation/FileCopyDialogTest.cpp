// The copy-conflict dialog: the memo's text, the rename rules, the close box, and the dialog and
// progress window plugged into the shell copy.
#include "foundation/system/DialogKit.h"
#include "foundation/system/IsFileCopy.h"
#include "foundation/system/MySysUtilsFiles.h"
#include "foundation/system/MySysUtilsProgress.h"
#include "foundation/messages/PlainMessage.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2021/03/04 05:06:08 and two seconds later, packed as DOS dates.
constexpr int kOlder = (41 << 25) | (3 << 21) | (4 << 16) | (5 << 11) | (6 << 5) | 4;
// The seconds field counts in steps of two, so the 4 above stands for 8 seconds and adding 1 gives
// 05:06:10 without carrying into the minutes.
constexpr int kNewer = kOlder + 1;

// Each test starts with an existing dst/a.txt dated kOlder and a three-byte src/a.txt, and
// collects in messages the plain messages that would otherwise reach the user.
class FileCopyDialog : public ::testing::Test {
protected:
  // The UI application has to exist before a form is made. The date is set after the bytes are
  // written, since writing would stamp the file with the current time. The length 1234567 makes
  // the memo show its thousands separators.
  void SetUp() override
  {
    EnsureUiApplication();
    WriteHostBytes(root.DriveC() + "/dst/a.txt", std::string(1234567, 'x'));
    FileSetDate("C:\\dst\\a.txt", kOlder);
    WriteHostBytes(root.DriveC() + "/src/a.txt", "new");
    previousMessage = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
  }
  // The hook's lambda captures this fixture, so the previous hook goes back before the fixture is
  // destroyed.
  void TearDown() override { SetPlainMessageHook(previousMessage); }

  // Runs one dialog to its end and returns its modal result. The form is owned here and is gone
  // when Show returns, so out may be used only while the dialog is up; tests read the outcome from
  // last.
  int Show(TdlgFileCopy*& out, int date)
  {
    TOwnedPtr<TdlgFileCopy> dlg(NewForm<TdlgFileCopy>(nullptr));
    dlg->ExistingFile = "C:\\dst\\a.txt";
    dlg->IncomingFile = "C:\\dst\\a.txt";
    dlg->IncomingFileDate = date;
    dlg->IncomingFileSize = 3;
    dlg->SetCopyAction(0);
    out = dlg.get();
    const int r = dlg->ShowModal();
    // Copied while the form still exists.
    last = {dlg->CopyAction, dlg->IncomingIsNewer, dlg->ExistingFile, dlg->IncomingFile};
    return r;
  }

  struct Outcome {
    int action = -1;
    bool newer = false;
    AnsiString existing, incoming;
  } last;
  TestRoot root;
  std::vector<AnsiString> messages;
  TPlainMessageHook previousMessage;
};

TEST_F(FileCopyDialog, MemoShowsBothFilesAndEqualTimesAreNotNewer)
{
  // The handler runs inside ShowModal, so the memo text is copied out there for checking after the
  // dialog has been freed.
  ModalResponder r;
  AnsiString memo;
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    EXPECT_EQ(f.Caption(), "ファイル コピー");
    EXPECT_EQ(f.Form().ClientWidth(), 636);
    EXPECT_EQ(f.Text("edOld"), "a.txt");
    EXPECT_FALSE(f.Control("edNew").Enabled());
    memo = f.Text("Memo1");
    f.Click("Button1");
    return mrNone;
  });
  TdlgFileCopy* dlg;
  EXPECT_EQ(Show(dlg, kOlder), 1);
  EXPECT_FALSE(last.newer);
  // The handler leaves the radio group alone, so this action follows from the SetCopyAction(0) in
  // Show.
  EXPECT_EQ(last.action, caCopyIfNewer);
  const AnsiString br = "\r\n\r\n";
  // 1,234,567 is the size of the file on disk, while 3 and the second date are the values Show put
  // into the form. Both dates agree because kOlder was passed.
  EXPECT_EQ(memo, br + "ファイル名： a.txt" + br + "フォルダ名： C:\\dst" + br + "元からあるファイル" + br +
                      "     1,234,567 バイト" + br + "     更新日時 2021/03/04 05:06:08" + br + "コピーするファイル" + br +
                      "     3 バイト" + br + "     更新日時 2021/03/04 05:06:08" + br);

  // One DOS time unit more is enough to count as newer. The second button ends the dialog with 3
  // instead of 1.
  r.ExpectClick("TdlgFileCopy", "Button2");
  EXPECT_EQ(Show(dlg, kNewer), 3);
  EXPECT_TRUE(last.newer);
}

TEST_F(FileCopyDialog, RenameNeedsTwoDifferentPlainNames)
{
  // All four handlers serve a single Show call: each refused click leaves the dialog open for the
  // next handler, and only the fourth ends it.
  ModalResponder r;
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    f.Select("RadioGroup1", 2);
    EXPECT_TRUE(f.Control("edNew").Enabled());
    f.Click("Button1");
    return mrNone;
  });
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    // Still mrNone, so the refused click did not begin to close the form.
    EXPECT_EQ(f.Form().ModalResult(), mrNone);
    f.SetText("edNew", "A.TXT");  // the same name in other letters
    f.Click("Button1");
    return mrNone;
  });
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    // A name with a path separator gets the message about forbidden symbols, not the one about
    // equal names.
    f.SetText("edNew", "..\\b.txt");
    f.Click("Button1");
    return mrNone;
  });
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    f.SetText("edNew", "b.txt");
    f.Click("Button1");
    return mrNone;
  });
  TdlgFileCopy* dlg;
  EXPECT_EQ(Show(dlg, kNewer), 1);
  EXPECT_EQ(last.action, caRename);
  // Show put in full paths; after a rename both fields hold bare file names.
  EXPECT_EQ(last.existing, "a.txt");
  EXPECT_EQ(last.incoming, "b.txt");
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0], "ファイル名を変えてください");
  EXPECT_EQ(messages[1], "ファイル名を変えてください");
  EXPECT_NE(messages[2].find("の記号は使えません"), AnsiString::npos);
}

TEST_F(FileCopyDialog, CloseBoxSkipsThisFile)
{
  ModalResponder r;
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    // Entry 1 is selected but no button is clicked, so the result must be 2 and caSkip whatever
    // the radio group says.
    f.Select("RadioGroup1", 1);
    return mrNone;
  });
  TdlgFileCopy* dlg;
  EXPECT_EQ(Show(dlg, kNewer), 2);
  EXPECT_EQ(last.action, caSkip);
}

TEST_F(FileCopyDialog, ShellCopyAsksThroughTheDialogAndShowsProgress)
{
  // From here on the shell copy asks through TdlgFileCopy and shows the progress window. Both
  // hooks outlive this test and are cleared at its end.
  InstallDialogKit();
  TOwnedPtr<TForm> owner(NewForm<TForm>(nullptr));
  owner->Show();
  ModalResponder r;
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    EXPECT_FALSE(owner->Enabled());  // the progress window is up
    f.Select("RadioGroup1", 1);
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_TRUE(ShellCopyFile(owner.get(), "C:\\src\\a.txt", "C:\\dst\\a.txt"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst/a.txt"), "new");
  // The owner was disabled while the copy ran and must be usable again afterwards.
  EXPECT_TRUE(owner->Enabled());

  // Renaming keeps the old file under its new name and writes the copy under the other.
  WriteHostBytes(root.DriveC() + "/src/a.txt", "newer");
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    f.Select("RadioGroup1", 2);
    f.SetText("edOld", "a-old.txt");
    f.SetText("edNew", "a-new.txt");
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_TRUE(ShellCopyFile(owner.get(), "C:\\src\\a.txt", "C:\\dst\\a.txt"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst/a-old.txt"), "new");
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst/a-new.txt"), "newer");
  // Neither file keeps the contested name: the old one moved to a-old.txt and the copy went to
  // a-new.txt.
  EXPECT_FALSE(FileExists("C:\\dst\\a.txt"));

  // "コピーを中止する" with "以降すべて" stops the copy.
  WriteHostBytes(root.DriveC() + "/dst/a.txt", "kept");
  // The rename left no a.txt in dst, so it was written again above; without it there would be no
  // conflict to ask about.
  r.Expect("TdlgFileCopy", [&](FormDriver& f) {
    f.Select("RadioGroup1", 3);
    f.Click("Button2");
    return mrNone;
  });
  EXPECT_FALSE(ShellCopyFile(owner.get(), "C:\\src\\a.txt", "C:\\dst\\a.txt"));
  EXPECT_EQ(ReadHostBytes(root.DriveC() + "/dst/a.txt"), "kept");
  SetShellOverwriteQuestion(nullptr);
  SetFileProgressFactory(nullptr);
}

}  // namespace
