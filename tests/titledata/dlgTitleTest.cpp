// The title rename dialog: what it writes into the title file, when it writes nothing, and that a
// name it could not write is never taken for a written one.
#include "titledata/title/dlgTitle.h"

#include "foundation/messages/PlainMessage.h"
#include "platform/fs/Drives.h"
#include "platform/ui/StdCtrls.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "TitleTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<AnsiString> kTitle = {"VolFileTitle=古い名前", "TimeFormat=TMSF", "VolSerialNum=OLD-0001",
                                        "1,2,3,4,5,6,7,8,\"Hello.\",\"こんにちは\",\"\",\"\""};

class TitleRenameDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureUiApplication();
    WriteTitleLines(kFile, kTitle);
    before = ReadHostBytes(kHost());
    previousMessage = SetPlainMessageHook([this](const AnsiString& t) { messages.push_back(t); });
  }
  void TearDown() override { SetPlainMessageHook(previousMessage); }

  std::string kHost() const { return root.DriveC() + "/titles/a.qvc"; }

  // Shows the dialog as the main window does and returns its result; the dialog's fields after
  // closing land in `name`.
  int Show(const AnsiString& file, const AnsiString& name = "古い名前")
  {
    TOwnedPtr<TdlgTitle> dlg(NewForm<TdlgTitle>(nullptr));
    dlg->TitleName = name;
    dlg->TitleFile = file;
    dlg->DiscSerial = "NEW-0002";
    const int r = dlg->ShowModal();
    this->name = dlg->TitleName;
    changed = dlg->Changed;
    return r;
  }

  const AnsiString kFile = "C:\\titles\\a.qvc";
  TestRoot root;
  std::string before;
  AnsiString name;
  bool changed = true;
  std::vector<AnsiString> messages;
  TPlainMessageHook previousMessage;
};

TEST_F(TitleRenameDialog, ShowsTheNameInAShortCentredWindow)
{
  ModalResponder r;
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    TCustomForm& form = f.Form();
    EXPECT_EQ(f.Caption(), "タイトル");
    EXPECT_EQ(form.Height(), 136);
    EXPECT_EQ(form.Left(), (kTestScreenWidth - form.Width()) / 2);
    EXPECT_EQ(form.Top(), (kTestScreenHeight - 136) / 2);
    EXPECT_EQ(f.Text("Edit1"), "古い名前");
    EXPECT_EQ(form.ActiveControl(), &f.Control("Edit1"));
    EXPECT_FALSE(f.Control("btReSetTitle").Enabled());
    // The buttons and the name group are in sight; the icon group is not.
    EXPECT_LE(f.Control("Button1").Top() + f.Control("Button1").Height(), form.ClientHeight());
    EXPECT_GE(f.Control("GroupBox2").Top(), form.ClientHeight());
    EXPECT_EQ(f.Text("Button3"), "ファイルから読み込む(&R)");
    EXPECT_EQ(f.Text("Button4"), "クリップボードから貼り付ける(&V)");
    f.SetText("Edit1", "新しい名前");
    EXPECT_TRUE(f.Control("btReSetTitle").Enabled());
    f.SetText("Edit1", "古い名前");
    EXPECT_FALSE(f.Control("btReSetTitle").Enabled());
    f.Click("Button2");
    return mrNone;
  });
  EXPECT_EQ(Show(kFile), mrCancel);
}

TEST_F(TitleRenameDialog, OkWritesTheUntrimmedNameAndTheDiscCodeInPlace)
{
  ModalResponder r;
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    f.SetText("Edit1", " 新しい名前 ");
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_EQ(Show(kFile), mrOk);
  EXPECT_EQ(name, " 新しい名前 ");
  EXPECT_FALSE(changed);
  EXPECT_EQ(ReadTitleLines(kFile), (std::vector<AnsiString>{"VolFileTitle= 新しい名前 ", "TimeFormat=TMSF",
                                                             "VolSerialNum=NEW-0002", kTitle[3]}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(TitleRenameDialog, UpdateThenCancelKeepsTheWrittenName)
{
  ModalResponder r;
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    f.SetText("Edit1", "新しい名前");
    f.Click("btReSetTitle");
    EXPECT_FALSE(f.Control("btReSetTitle").Enabled());
    EXPECT_EQ(ReadTitleLines(kFile)[0], "VolFileTitle=新しい名前");
    f.Click("Button2");
    return mrNone;
  });
  EXPECT_EQ(Show(kFile), mrCancel);
  EXPECT_EQ(ReadTitleLines(kFile), (std::vector<AnsiString>{"VolFileTitle=新しい名前", "TimeFormat=TMSF",
                                                             "VolSerialNum=NEW-0002", kTitle[3]}));
}

// Nothing reaches the file when the dialog is cancelled, closed by its close box, or given a name
// that differs only by surrounding blanks (also on OK).
TEST_F(TitleRenameDialog, UnwrittenNamesLeaveTheFileByteIdentical)
{
  struct Case {
    const char* what;
    AnsiString typed;
    std::function<void(FormDriver&)> close;
    int result;
  };
  const std::vector<Case> cases = {
      {"cancel", "新しい名前", [](FormDriver& f) { f.Click("Button2"); }, mrCancel},
      {"escape", "新しい名前", [](FormDriver& f) { f.Key(VK_ESCAPE); }, mrCancel},
      {"close box", "新しい名前", [](FormDriver& f) { f.Form().HostCloseRequest(); }, mrCancel},
      {"blanks only, OK", "  古い名前\t", [](FormDriver& f) { f.Click("Button1"); }, mrOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModalResponder r;
    r.Expect("TdlgTitle", [&](FormDriver& f) {
      f.SetText("Edit1", c.typed);
      c.close(f);
      return mrNone;
    });
    EXPECT_EQ(Show(kFile), c.result);
    EXPECT_EQ(ReadHostBytes(kHost()), before);
  }
}

TEST_F(TitleRenameDialog, FileWithoutBothKeysGetsThemAsItsFirstTwoLines)
{
  WriteTitleLines(kFile, {"TimeFormat=TMSF", kTitle[3]});
  ModalResponder r;
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    f.SetText("Edit1", "名前");
    f.Click("Button1");
    return mrNone;
  });
  EXPECT_EQ(Show(kFile, ""), mrOk);
  EXPECT_EQ(ReadTitleLines(kFile),
            (std::vector<AnsiString>{"VolFileTitle=名前", "VolSerialNum=NEW-0002", "TimeFormat=TMSF", kTitle[3]}));
}

// A file that is missing, does not decode or lies on a read-only medium keeps its bytes; the user is
// told, and OK does not close the dialog on the unwritten name.
TEST_F(TitleRenameDialog, FailedWriteIsToldAndOkStaysOpen)
{
  const std::string cd = root.Host() + "/cd";
  WriteHostBytes(cd + "/titles/a.qvc", before);
  TDriveEntry q;
  q.Letter = 'Q';
  q.Type = DRIVE_CDROM;
  q.HostFolder = cd;
  q.Label = "DISC";
  ASSERT_TRUE(AddDrive(q));
  WriteHostBytes(root.DriveC() + "/titles/bad.qvc", "BDC1 not a coded image");

  struct Case {
    AnsiString file;
    std::string host;
  };
  const std::vector<Case> cases = {{"Q:\\titles\\a.qvc", cd + "/titles/a.qvc"},
                                   {"C:\\titles\\bad.qvc", root.DriveC() + "/titles/bad.qvc"},
                                   {"C:\\titles\\none.qvc", root.DriveC() + "/titles/none.qvc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    messages.clear();
    const std::string bytes = ReadHostBytes(c.host);
    ModalResponder r;
    r.Expect("TdlgTitle", [&](FormDriver& f) {
      f.SetText("Edit1", "新しい名前");
      f.Click("btReSetTitle");
      EXPECT_TRUE(f.Control("btReSetTitle").Enabled());
      f.Click("Button1");
      return mrNone;
    });
    r.Expect("TdlgTitle", [&](FormDriver& f) {
      EXPECT_EQ(f.Form().ModalResult(), mrNone);  // still open
      f.Click("Button2");
      return mrNone;
    });
    EXPECT_EQ(Show(c.file), mrCancel);
    EXPECT_EQ(name, "古い名前");
    EXPECT_EQ(ReadHostBytes(c.host), bytes);
    EXPECT_EQ(HostFileExists(c.host), !bytes.empty());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "タイトル名を書き込めませんでした\r\n\r\n" + c.file);
  }
}

// The failure told in the program's own box: the box's closing activates the dialog again, and the
// name typed is still the change to write. OK asks again and stays open; nothing is written.
TEST_F(TitleRenameDialog, AFailedWriteToldInABoxKeepsTheNameToWrite)
{
  const std::string cd = root.Host() + "/cd";
  WriteHostBytes(cd + "/titles/a.qvc", before);
  TDriveEntry q;
  q.Letter = 'Q';
  q.Type = DRIVE_CDROM;
  q.HostFolder = cd;
  q.Label = "DISC";
  ASSERT_TRUE(AddDrive(q));
  const TPlainMessageHook test = SetPlainMessageHook(nullptr);
  int boxes = 0;
  ModalResponder r;
  // Typed and OK'd; the failure's box; OK once more after it; the box again; then Cancel.
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    f.SetText("Edit1", "新しい名前");
    f.Click("Button1");
    return mrNone;
  });
  const auto box = [&](FormDriver&) {
    ++boxes;
    return mrOk;
  };
  r.Expect("", box);
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    EXPECT_EQ(f.Form().ModalResult(), mrNone);  // still open
    EXPECT_TRUE(f.Control("btReSetTitle").Enabled()) << "the change was forgotten after the box";
    f.Click("Button1");
    return mrNone;
  });
  r.Expect("", box);
  r.Expect("TdlgTitle", [&](FormDriver& f) {
    EXPECT_EQ(f.Form().ModalResult(), mrNone) << "OK closed on a name that was not written";
    f.Click("Button2");
    return mrNone;
  });
  EXPECT_EQ(Show("Q:\\titles\\a.qvc"), mrCancel);
  SetPlainMessageHook(test);
  EXPECT_EQ(2, boxes);
  EXPECT_EQ(name, "古い名前");
  EXPECT_EQ(ReadHostBytes(cd + "/titles/a.qvc"), before);
}

}  // namespace
