/*
 * Drives StartupGuard, the check that decides whether a start of the player may go on, through its
 * refusals, questions and notes. GuardTest gives each test its own drives and Application; a test
 * then plants a condition, calls the guard and compares its answer, the window texts and what it
 * stored. A live TForm1 stands for the running player, whose link box receives the argument of a
 * second start. The last tests repeat that hand-over between two processes: the test program
 * launches itself, and an environment variable tells the child which argument to use.
 */
#include "titledata/program/PlayFGuard.h"

#include "foundation/system/LinkBoxWindow.h"
#include "platform/classes/Registry.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/SpecialFolders.h"
#include "platform/sys/Application.h"
#include "platform/sys/CommandLine.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Forms.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestWorld.h"
#include "support/UiTestApp.h"
#include "titledata/program/PlayFFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

const AnsiString kAlreadyRunning =
    "Orvaはすでに起動しています\r\n\r\n\r\n\r\n-----------------------------------\r\n\r\n"
    "Orvaが起動していないのに このメッセージが出る時は\r\n\r\n"
    "このメッセージを閉じた後に もう一度、起動してください\r\n\r\n"
    "それでもこのメッセージが出る時は\r\n\r\n"
    "コンピュータをいったん終了させて、再起動してください";

// The running player's main window with its link box, ready for commands.
class TForm1 : public TForm {
public:
  TForm1() : TForm(nullptr)
  {
    SetCaption("Orva");
    LinkBox = new TLinkBox(this);
    LinkBox->SetParent(this);
    // Empty text is skipped, so clearing the box to make it ready for the next command adds
    // nothing to Commands.
    LinkBox->OnChange = [this](TObject*) {
      if (!LinkBox->Text().empty())
        Commands.push_back(LinkBox->Text());
    };
  }
  AnsiString ClassName() const override { return "TForm1"; }
  TLinkBox* LinkBox;
  std::vector<AnsiString> Commands;
};

class GuardTest : public ::testing::Test {
protected:
  // Must stay ahead of drives, which is built from it; members are constructed in the order they
  // are declared.
  TestRoot root;
  TestDrives drives{root};
  TApplication app;
  // Read while the fixture is built, before SetUp points the global at app. TearDown puts it back,
  // so the global does not outlive the app it points to.
  TApplication* saved = Application;
  void SetUp() override
  {
    EnsureUiApplication();
    Application = &app;
    app.SetExeName("C:\\Orva\\PlayOv.exe");
    app.SetTitle("プレーヤー･オルバ");
    SetCommandLineArgs({});
  }
  void TearDown() override
  {
    SetCommandLineArgs({});
    Application = saved;
  }
  static AnsiString StoredVersion()
  {
    TRegistry reg;
    return reg.OpenKey(PlayerRegistryKey, false) ? reg.ReadString("Version") : AnsiString("<none>");
  }
  static void StoreVersion(const AnsiString& v)
  {
    TRegistry reg;
    // ASSERT_TRUE needs a function returning void, and its failure leaves this helper, not the
    // calling test.
    ASSERT_TRUE(reg.OpenKey(PlayerRegistryKey, true));
    reg.WriteString("Version", v);
  }
  // Runs the guard, answering each window it shows with OK; the texts shown, in order.
  std::vector<AnsiString> Refusal(const AnsiString& formClass = "TMessageForm")
  {
    ModalResponder responder;
    responder.ExpectClick(formClass, "OK");
    // EXPECT rather than ASSERT: the texts are still collected when the guard wrongly lets the
    // start go on, and the caller can show them.
    EXPECT_FALSE(StartupGuard());
    std::vector<AnsiString> texts;
    for (const auto& seen : responder.Seen()) {
      texts.push_back(seen.message);
      EXPECT_EQ("", seen.caption);  // the guard emptied the application title
    }
    return texts;
  }
};

TEST_F(GuardTest, FirstStartRecordsTheVersionAndLeavesNoTestFile)
{
  ModalResponder responder;  // nothing may be shown
  EXPECT_TRUE(StartupGuard());
  EXPECT_EQ("", app.Title());
  EXPECT_EQ(ProgramFileVersion(), StoredVersion());
  EXPECT_TRUE(DirectoryExists(DataDir() + "titles"));
  // The guard tries writing with a file of this name and removes it again when it made the file
  // itself; one that was there before is kept, as ReadOnlyTestFileFailsTheWriteTest shows.
  EXPECT_FALSE(FileExists(DataDir() + "titles\\" + WriteTestFileName));
}

TEST_F(GuardTest, PlacesWherePlayerCannotKeepItsData)
{
  drives.AddRemovable('E', "STICK", 1);
  drives.AddRemote('N');
  drives.AddCdrom('Q', "Quodisc", 2);
  AnsiString desktop;
  ASSERT_TRUE(SpecialFolderPath(nullptr, CSIDL_DESKTOPDIRECTORY, desktop));
  // The cases differ in the program's path alone; the drive letter, or the desktop folder, decides
  // which refusal appears.
  struct Case {
    AnsiString exe;
    AnsiString text;
  } cases[] = {
      {desktop + "\\PlayOv.exe", "このソフトは、デスクトップ 上では動作しません\r\n\r\nインストールフォルダを変更してください"},
      {"E:\\Orva\\PlayOv.exe", "このソフトは、リムーバブルディスク 上では動作しません"},
      {"N:\\Orva\\PlayOv.exe", "このソフトは、ネットワークドライブ 上では動作しません"},
      {"Q:\\PlayOv.exe", "このソフトは、コンパクトディスク 上では動作しません"},
  };
  for (const Case& c : cases) {
    app.SetExeName(c.exe);
    // Comparing the whole list checks the text and also that exactly one window was shown.
    EXPECT_EQ(std::vector<AnsiString>{c.text}, Refusal()) << ToUtf8(c.exe);
  }
  // Only the desktop folder itself refuses, not a folder on it.
  app.SetExeName(desktop + "\\Orva\\PlayOv.exe");
  ModalResponder responder;
  EXPECT_TRUE(StartupGuard());
}

TEST_F(GuardTest, ReadOnlyTestFileFailsTheWriteTest)
{
  const AnsiString file = DataDir() + "titles\\" + WriteTestFileName;
  ASSERT_TRUE(ForceDirectories(DataDir() + "titles"));
  // An empty file is planted under the name the guard uses, so that the read-only mark makes its
  // write test fail.
  ASSERT_TRUE(WriteFileAtomic(file, ""));
  ASSERT_EQ(0, FileSetAttr(file, faReadOnly));
  const std::vector<AnsiString> texts = Refusal();
  ASSERT_EQ(1u, texts.size());
  // Position 0 means that the message begins with this text; the part between here and the tail is
  // not compared.
  EXPECT_EQ(0u, texts[0].find("\r\n権限のないユーザーがアクセスしているか\r\n\r\nファイルへの書き込みが禁止されていて"));
  const AnsiString tail = "フォルダのファイルに書き込み禁止が設定されている場合には解除してください\r\n\r\n"
                          "インストールフォルダは C:\\Orva\\ です\r\n\r\n";
  // The message must end with the tail: in one of 300 bytes with a tail of 100, the last match has
  // to start at 200.
  EXPECT_EQ(texts[0].size() - tail.size(), texts[0].rfind(tail));

  // A writable test file is opened and kept.
  ASSERT_EQ(0, FileSetAttr(file, 0));
  ModalResponder responder;
  EXPECT_TRUE(StartupGuard());
  EXPECT_TRUE(FileExists(file));
}

// The guard asks when the recorded user is known and is not the present one, a start time is
// recorded, and the end time is missing or earlier than the start. An end equal to the start
// counts as closed.
TEST_F(GuardTest, AnotherUsersUnclosedStartIsAskedAbout)
{
  const AnsiString me = WindowsUserName();
  struct Case {
    AnsiString user, start, end;
    bool asks;
  } cases[] = {
      {"hanako", "2026/03/01 10:00:00", "2026/03/01 09:00:00", true},
      {"hanako", "2026/03/01 10:00:00", "", true},  // started, never closed in order
      {me, "2026/03/01 10:00:00", "2026/03/01 09:00:00", false},
      {"hanako", "2026/03/01 10:00:00", "2026/03/01 10:00:00", false},
      {"hanako", "2026/03/01 10:00:00", "2026/03/02 08:00:00", false},
      {"hanako", "", "2026/03/01 09:00:00", false},
      {"", "2026/03/01 10:00:00", "2026/03/01 09:00:00", false},
  };
  const std::string ini = HostPath(DataDir() + "Play.ini");
  for (const Case& c : cases) {
    // A time that is empty in the table gets no line at all, so these cases test a missing key
    // rather than an empty value.
    AnsiString text = "[Orva]\r\nLogOnUser=" + c.user + "\r\n";
    if (!c.start.empty())
      text += "起動時間=" + c.start + "\r\n";
    if (!c.end.empty())
      text += "終了時間=" + c.end + "\r\n";
    WriteHostBytes(ini, text);
    ModalResponder responder;
    if (c.asks)
      responder.ExpectClick("TMessageForm", "No");
    // The question is answered "No", so a case that asks must also refuse the start.
    EXPECT_EQ(!c.asks, StartupGuard()) << ToUtf8(c.user + " " + c.start + " / " + c.end);
    // The count is tested before indexing, without an ASSERT that would end the loop and leave the
    // later cases unrun.
    if (c.asks && responder.Seen().size() == 1) {
      const AnsiString& q = responder.Seen()[0].message;
      EXPECT_EQ(0u, q.find("\r\n\r\n別のユーザー ［ hanako ］ が、ログオンして、プレーヤー・オルバを開いているか\r\n\r\n"));
      const AnsiString end = "------------------------------------------\r\n\r\n\r\n\r\n\r\n\r\n"
                             "かまわず、プレーヤー・オルバを開きますか？\r\n\r\n";
      EXPECT_EQ(q.size() - end.size(), q.rfind(end));
    }
  }
  // The same record as the never closed case above, now answered "Yes": the start goes on.
  WriteHostBytes(ini, "[Orva]\r\nLogOnUser=hanako\r\n起動時間=2026/03/01 10:00:00\r\n");
  ModalResponder responder;
  responder.ExpectClick("TMessageForm", "Yes");
  EXPECT_TRUE(StartupGuard());
}

// Parts are compared as numbers, so 2.10 is newer than 2.5 because 10 > 5. Missing parts count as
// zero (1.0 equals 1.0.0), leading zeros do not matter, and a letter after the number still
// decides (1.0b over 1.0a).
TEST_F(GuardTest, VersionsCompareNumberByNumber)
{
  struct Case {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"2.10", "2.5", 1}, {"10.0", "9.9", 1}, {"1.0", "1.0.0", 0}, {"2.9", "3.0", -1},
      {"1.0.0", "1.0.0", 0}, {"01.2", "1.2", 0}, {"1.0b", "1.0a", 1}, {"", "1", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.order, CompareVersions(c.a, c.b)) << c.a << " " << c.b;
    // Swapping the arguments must turn the sign round, and leave 0 as it is.
    EXPECT_EQ(-c.order, CompareVersions(c.b, c.a)) << c.b << " " << c.a;
  }
  EXPECT_EQ("10", MainVersion("10.2.1"));
}

TEST_F(GuardTest, RecordedVersionAgainstTheProgram)
{
  const AnsiString program = ProgramFileVersion();
  // The table below spells out 1.0.0 in its texts, so a different program version has to stop the
  // test here.
  ASSERT_EQ("1.0.0", program);
  struct Case {
    AnsiString stored;
    bool starts;
    const char* form;  // the window shown, or null
    AnsiString text;
    // An upgrade overwrites the record. A downgrade keeps the newer version whether the start is
    // allowed (1.2, same main version) or refused (2.0, another main version).
    AnsiString storedAfter;
  } cases[] = {
      {"0.9", true, "TMyTimerMessageForm", "0.9 から 1.0.0 にバージョンアップされました", "1.0.0"},
      // Not by character order: 0.10 is newer than 0.9 and older than 1.0.0.
      {"0.10", true, "TMyTimerMessageForm", "0.10 から 1.0.0 にバージョンアップされました", "1.0.0"},
      {"1.0.0", true, nullptr, "", "1.0.0"},
      {"1.2", true, "TMyTimerMessageForm", "1.2 から 1.0.0 にバージョンダウンされました", "1.2"},
      {"2.0", false, "TMessageForm", "2.0 から 1.0.0 にバージョンダウンされました．起動できません", "2.0"},
      {"10.0", false, "TMessageForm", "10.0 から 1.0.0 にバージョンダウンされました．起動できません", "10.0"},
      {"", true, nullptr, "", "1.0.0"},  // an empty value counts as missing
  };
  for (const Case& c : cases) {
    StoreVersion(c.stored);
    ModalResponder responder;
    if (c.form)
      responder.ExpectResult(c.form, c.starts ? mrCancel : mrOk);  // the note closes by itself
    EXPECT_EQ(c.starts, StartupGuard()) << ToUtf8(c.stored);
    if (c.form && responder.Seen().size() == 1) {
      EXPECT_EQ(c.text, responder.Seen()[0].message) << ToUtf8(c.stored);
    }
    EXPECT_EQ(c.storedAfter, StoredVersion()) << ToUtf8(c.stored);
  }
}

TEST_F(GuardTest, SecondStartInThisProcessHandsOverOrSaysSo)
{
  TOwnedPtr<TForm1> first(NewForm<TForm1>());
  // The argument goes to the running player, silently.
  SetCommandLineArgs({"C:\\t\\a.qvz"});
  {
    ModalResponder responder;
    EXPECT_FALSE(StartupGuard());
  }
  // The running player answers at once and takes the command from its queue after.
  Application->ProcessMessages();
  EXPECT_EQ(std::vector<AnsiString>{"C:\\t\\a.qvz"}, first->Commands);
  // An empty box marks the player as ready; without this the next starts would meet the text of
  // the last command.
  first->LinkBox->SetText("");

  // No argument, or "fromstarter" (exactly): the player is already running.
  for (const std::vector<AnsiString>& args : {std::vector<AnsiString>{}, std::vector<AnsiString>{"fromstarter"}}) {
    SetCommandLineArgs(args);
    EXPECT_EQ(std::vector<AnsiString>{kAlreadyRunning}, Refusal());
  }
  SetCommandLineArgs({"FromStarter"});
  {
    ModalResponder responder;
    EXPECT_FALSE(StartupGuard());
  }
  Application->ProcessMessages();
  // The comparison with "fromstarter" heeds case, so this spelling is handed over like any other
  // argument.
  EXPECT_EQ("FromStarter", first->Commands.back());

  // A player still starting cannot take it: said, not swallowed.
  first->LinkBox->SetText("busy");
  SetCommandLineArgs({"C:\\t\\b.qvz"});
  EXPECT_EQ(std::vector<AnsiString>{"Orvaは起動の途中です\r\n\r\n起動が終わってから、もう一度、開いてください\r\n\r\nC:\\t\\b.qvz"},
            Refusal());
  // The refused argument must not overwrite the text that was waiting in the box.
  EXPECT_EQ("busy", first->LinkBox->Text());
}

std::string ThisProgram()
{
  std::vector<char> buf(4096);
  // readlink adds no terminating zero, so the string is built from the returned length. A failure
  // gives an empty path.
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

// Starts this test program as the second start of the player and serves until it ends.
int RunSecondStart(const std::string& argument)
{
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The argument travels in the environment because the child's command line is taken up by the
  // gtest filter.
  env.insert(QStringLiteral("ORVA_GUARD_SECOND"), QString::fromUtf8(argument.c_str()));
  second.setProcessEnvironment(env);
  second.setProgram(QString::fromUtf8(ThisProgram().c_str()));
  second.setArguments({QStringLiteral("--gtest_filter=GuardSecondStart.*")});
  second.start();
  if (!second.waitForStarted(10000))
    return -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Events are processed while waiting because the first player lives in this process and has to
  // answer the child; a blocking wait would leave it silent.
  while (second.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (second.state() != QProcess::NotRunning) {
    second.kill();
    second.waitForFinished(5000);
    return -2;
  }
  const QByteArray out = second.readAllStandardOutput();
  if (second.exitCode() != 0)
    ADD_FAILURE() << std::string(out.constData(), static_cast<size_t>(out.size()));
  return second.exitCode();
}

TEST_F(GuardTest, TwoProcessesTheSecondHandsItsArgumentToTheFirst)
{
  TOwnedPtr<TForm1> first(NewForm<TForm1>());
  // The path goes out as UTF-8 (e8 a1 a8) and must arrive as Shift-JIS (95 5c). The waiting loop
  // has already run the events, so Commands can be compared at once.
  EXPECT_EQ(0, RunSecondStart("C:\\t\\\xe8\xa1\xa8.qvz"));  // 表: its Shift-JIS trail byte is "\"
  EXPECT_EQ(std::vector<AnsiString>{"C:\\t\\\x95\x5c.qvz"}, first->Commands);
  // Without an argument the second start says that the player runs, and stops.
  EXPECT_EQ(0, RunSecondStart("-"));
  // Still the one command from before: the start without an argument added none.
  EXPECT_EQ(1u, first->Commands.size());
}

// The second start itself: run only by the test above, in its own process.
TEST(GuardSecondStart, StopsAndHandsOver)
{
  const char* argument = std::getenv("ORVA_GUARD_SECOND");
  // In an ordinary run of the whole program the variable is not set, and this test is skipped.
  if (!argument)
    GTEST_SKIP() << "run as the second start of another test";
  EnsureUiApplication();
  const std::string arg = argument;
  // The first entry takes the place of the program name, so the argument comes second. The vector
  // lives until the call ends.
  if (arg != "-")
    SetCommandLine(2, std::vector<char*>{const_cast<char*>("PlayOv"), const_cast<char*>(arg.c_str())}.data());
  ModalResponder responder;
  if (arg == "-")
    responder.ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(StartupGuard());
  if (arg == "-") {
    ASSERT_EQ(1u, responder.Seen().size());
    EXPECT_EQ(kAlreadyRunning, responder.Seen()[0].message);
  }
  // No window of the second start was made.
  EXPECT_EQ(0, Screen->FormCount());
}

}  // namespace
