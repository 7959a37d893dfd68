// Link commands and link files, drops from other programs, transfer files installed and made,
// titles copied to another player and restored from backups, on the demo disc in the test world.
#include "mainwindow/PlayU.h"
#include "platform/sys/Application.h"
#include "platform/ui/DragSource.h"

#include "DemoDisc.h"
#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/system/LinkBox.h"
#include "foundation/system/LinkBoxWindow.h"
#include "mainwindow/shell/MainHelpers.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FileAttrs.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/FileTimes.h"
#include "platform/fs/HostPath.h"
#include "platform/sys/ShellOpen.h"
#include "platform/sys/Timer.h"
#include "platform/text/Format.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/Clipbrd.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace transfer_test {

// Value of DriveState in a link whose title lies on a virtual CD. OpenOrva puts it in each command
// it builds; the quodisc test writes "--Quodisc--" in the same place and gets a request for the
// disc instead.
const char* const kVirtualCD = "--Virtual CD--";

// A drop as another program offers it.
struct FakeDrop : TDropData {
  // The flags, not the strings, decide what the drop offers: with a flag clear the getter returns
  // false and leaves the caller's variable as it was, so an empty text can still be offered as a
  // text.
  bool hasText = false, hasUrl = false;
  AnsiString text, url;
  bool GetText(AnsiString& t) const override
  {
    if (hasText)
      t = text;
    return hasText;
  }
  bool GetUrl(AnsiString& u) const override
  {
    if (hasUrl)
      u = url;
    return hasUrl;
  }
};

// Offers a text and no address, so Drop can only take the path for plain texts; UrlDrop is its
// counterpart with the address alone.
FakeDrop TextDrop(const AnsiString& text)
{
  FakeDrop d;
  d.hasText = true;
  d.text = text;
  return d;
}

FakeDrop UrlDrop(const AnsiString& url)
{
  FakeDrop d;
  d.hasUrl = true;
  d.url = url;
  return d;
}

// Fixture for one main window driven through fakes. Create builds the window over the fake
// monitor, window factory and search window, OpenOrva composes link commands for it, and Spy
// counts the actions they set off. TearDown frees the window while the fixture's members still
// exist, so the window never outlives the fakes it points to.
class TransferTest : public ::testing::Test {
protected:
  // The virtual clock stands before the test body creates the window, so the window's timers can
  // be moved on with Advance instead of by real waiting.
  void SetUp() override { clock_ = std::make_unique<TVirtualClock>(); }
  void TearDown() override
  {
    // A test that never calls Create leaves Form1 null, as the one on file addresses does. Form1
    // is a global, so it is cleared after Free; otherwise the next test would meet a dangling
    // pointer here.
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // The main window shown and active, with the demo disc open.
  TForm1& Create(bool demo = true)
  {
    // The disc has to lie in the program folder before the window is built. Tests that prepare the
    // disc themselves, or need none, pass false.
    if (demo) {
      EXPECT_TRUE(MakeDemoDisc(ExeDir(), true));
    }
    Form1 = new TForm1(nullptr);
    // Monitor and Windows are set before AfterConstruction, so whatever that step does through
    // them already reaches the fakes and shows up in their Calls.
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    Form1->OpenSearchWindow = &search_;
    Form1->Show();
    // Being the active form is a precondition for many tests: drops are refused while another form
    // is active, and a link first closes the dialogs in front.
    EXPECT_EQ(Form1, Screen->ActiveForm());
    return *Form1;
  }

  // Path of a demo title, counted from 0. The list is asked for anew on each call and no path is
  // kept, so a test that moves or deletes a title and needs the old path has to hold on to it
  // itself.
  AnsiString DemoTitle(int i) { return DemoDiscTitleFiles(ExeDir())[static_cast<std::size_t>(i)]; }

  // The "openorva" command of a demo title with extra items.
  AnsiString OpenOrva(int title, const std::vector<AnsiString>& extra = {})
  {
    // The items become one comma-separated line. CommaText puts quotes around an item with a blank
    // in it, such as the DriveState one, so it comes apart again as a single item when the line is
    // read back.
    TStringList v;
    v.Add(AnsiString("DriveState=") + kVirtualCD);
    v.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
    v.Add(AnsiString("CDName=\\") + DemoDiscFolder);
    // The title is named relative to the player, not by its full path; ReadLinkFile writes a
    // repaired title in the same form.
    v.Add("TitleFile=" + ExtractPlayerRelativePath(DemoTitle(title)));
    for (const AnsiString& e : extra)
      v.Add(e);
    return "openorva=" + v.CommaText();
  }

  // A spy in place of the named action (added when the window has none yet).
  int* Spy(TForm1& f, const AnsiString& name)
  {
    // The counter is owned twice, by the handler and by spies_. The plain pointer handed to the
    // test therefore stays valid until the fixture goes, even if the window and its action are
    // freed earlier.
    auto counter = std::make_shared<int>(0);
    spies_.push_back(counter);
    TAction* action = nullptr;
    for (int i = 0; i < f.ActionList1->ActionCount(); ++i)
      if (SameText(f.ActionList1->Actions(i)->Name(), name))
        action = f.ActionList1->Actions(i);
    if (!action)
      action = NewAction(f.ActionList1, name, name);
    // The handler replaces the action's own, so the real work is not done and only the calls are
    // counted. A spy must be set before the link that should set it off.
    action->OnExecute = [counter](TObject*) { ++*counter; };
    return counter.get();
  }

  TestRoot root_;
  // Built from root_, so it must stay declared after it: members are constructed in the order of
  // their declaration.
  TestDrives drives_{root_};
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  TFakeSearchWindow search_;
  // Keeps the counters alive for the pointers that Spy returns.
  std::vector<std::shared_ptr<int>> spies_;
  // Without the demo disc the program's drive holds no virtual CD: the disc menu the scan offers
  // is not what these tests look at.
  DismissPopupsNamed discMenu_{"pmVCDs"};
};

// ---- link commands -----------------------------------------------------------------------------

TEST_F(TransferTest, UsingModesAreFoundByTheirNamesWithoutRegardToCase)
{
  EXPECT_EQ(umVoiceTraining, TForm1::UsingModeOfName("umVoiceTraining"));
  EXPECT_EQ(umMyPaceReading, TForm1::UsingModeOfName("UMMYPACEREADING"));
  EXPECT_EQ(umNone, TForm1::UsingModeOfName("umNone"));
  // The prefix is part of the name, so "VoiceTraining" is not found; a name that is not found
  // gives 0.
  EXPECT_EQ(0, TForm1::UsingModeOfName("VoiceTraining"));
}

// A link's usage number passes through one signed byte before the mode is chosen. 300 is 256 + 44
// and runs as 44, while 200 becomes 200 - 256 = -56 and leads to the title list. The rest of the
// test checks which action a mode starts, which counts it takes from the link, and when it is
// refused.
TEST_F(TransferTest, TheUsingModeOfALinkIsItsLowByteAndRunsWhatTheTableSays)
{
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true));
  {
    // The first title gets a word-group card, which the word-block exercise needs.
    TPlayPackage pkg;
    // The card is added to the title's file, and before the window exists, so the window finds it
    // when the link opens the title.
    ASSERT_TRUE(pkg.LoadFromFile(DemoTitle(0), false, 3));
    pkg.KHGCards.Add("a b c", "", "", "", 0, 1000, 0, 0, "", 0);
    ASSERT_TRUE(pkg.SaveToFile(DemoTitle(0), "tester", "", ""));
  }
  // False, because the disc has been made already and its first title changed; making it again
  // here could undo the added card.
  TForm1& f = Create(false);
  int* reading = Spy(f, "acReading");
  int* mokuji = Spy(f, "acOpenMokuji");
  int* pageMute = Spy(f, "acOpnTitlePlayMute");
  int* poster = Spy(f, "acPoster");

  // 300 is 44 in its low byte.
  ModalResponder early;
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=300"}));
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_EQ(umGojunBlock, f.LaunchedUsingMode);
  EXPECT_EQ(SameText(f.TitleFileName, DemoTitle(0)), true) << f.TitleFileName;

  // 200 is a negative byte: the title list, and the contents table asked for.
  f.SetUsingMode(0);
  // Counts are compared with a snapshot, as earlier links in the same test may already have raised
  // them.
  const int before = *mokuji;
  f.LinkBox->SetText(OpenOrva(1, {"usingmode=200"}));
  EXPECT_EQ(before + 1, *mokuji);
  EXPECT_NE(umGojunBlock, f.UsingMode);

  struct Case {
    const char* mode;
    int* spy;
  } cases[] = {{"4", reading}, {"59", reading}, {"51", pageMute}, {"72", poster}};
  // Modes 4 and 59 share one counter, so each round takes its own snapshot and expects exactly one
  // call more.
  for (const Case& c : cases) {
    const int n = *c.spy;
    f.LinkBox->SetText(OpenOrva(0, {AnsiString("usingmode=") + c.mode}));
    EXPECT_EQ(n + 1, *c.spy) << c.mode;
  }

  // The typing exercises take their counts from the link.
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=13", "headnum=2"}));
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=19", "hintnum=7"}));
  EXPECT_EQ((std::vector<std::string>{"SetTypingHeadCount(2)"}),
            monitor_.CallsOf("SetTypingHeadCount"));
  // The head count reaches the monitor as given, 2 for 2, but the hint count does not: a link with
  // 7 is expected to arrive as 1.
  EXPECT_EQ((std::vector<std::string>{"SetTypingHintCount(1)"}),
            monitor_.CallsOf("SetTypingHintCount"));
  EXPECT_EQ(19, f.LaunchedUsingMode);

  // A mode of this version's contents table is refused while the table is open.
  windows_.LauncherAround = true;
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=60"}));
  // The refusal is a message that carries the mode's number, and it is the only one this responder
  // has seen.
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("現在のバージョンでは利用できません < 60 >", r.Messages()[0]);
}

// The link's speaking practice (usage 57) reads from the whole text: cover-up off, pull-up on.
TEST_F(TransferTest, TheLinkedSpeakingPracticeUncoversAndPullsUp)
{
  TForm1& f = Create();
  // Cover-up, pull-up and the interval are first set to the opposite of what usage 57 should
  // leave, so each expectation below proves a change made by the link and not a default.
  f.SetCoverUp(true);
  f.SetPullUp(false);
  f.SetPlayInterval(1000);
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=57"}));
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_FALSE(f.CoverUpOn);
  EXPECT_TRUE(f.PullUpOn);
  EXPECT_EQ(0, f.PlayInterval);
  EXPECT_EQ(5, f.Tempo);
}

// A link needs the main window in front. Windows above it are closed one after the other; if one
// refuses, the command stays in the link box and can be handed over again. An empty box is the
// sign that a command has been carried out.
TEST_F(TransferTest, OpenDialogsAreClosedBeforeTheLinkRuns)
{
  TForm1& f = Create();
  std::vector<TForm*> dialogs;
  for (int i = 0; i < 3; ++i) {
    dialogs.push_back(new TForm(nullptr));
    dialogs.back()->Show();
  }
  // Each Show brings its dialog to the front, so the last one made is active and all three lie
  // above the main window when the link arrives.
  ASSERT_EQ(dialogs.back(), Screen->ActiveForm());
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=57"}));
  EXPECT_EQ(&f, Screen->ActiveForm());
  // Closing only hides these dialogs. They are not freed by it, which is why the test may still
  // ask them here and has to free them at the end.
  for (TForm* d : dialogs)
    EXPECT_FALSE(d->Visible());
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_EQ(5, f.Tempo);
  EXPECT_EQ(2, f.PlaySource);

  // A window that will not close keeps the command in the box for a later try.
  TForm* stubborn = new TForm(nullptr);
  // A handler that sets its flag to false vetoes the closing, as a dialog with unsaved input
  // would.
  stubborn->OnCloseQuery = [](TObject*, bool& can) { can = false; };
  stubborn->Show();
  const AnsiString command = OpenOrva(1);
  f.LinkBox->SetText(command);
  // The box still holds the whole command, and the window that refused is still in front: nothing
  // of the link has been run.
  EXPECT_EQ(command, f.LinkBox->Text());
  EXPECT_EQ(stubborn, Screen->ActiveForm());
  // The same command handed again once the window lets go is carried out, not lost for being
  // the text the box still holds.
  stubborn->OnCloseQuery = nullptr;
  f.LinkBox->SetText(command);
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_FALSE(stubborn->Visible());
  EXPECT_EQ(&f, Screen->ActiveForm());
  stubborn->Close();
  for (TForm* d : dialogs)
    d->Free();
  stubborn->Free();
}

// A link file as the browser saves it: compressed lines, the "openorva" one among them.
void WriteLinkFile(const AnsiString& file, const AnsiString& line)
{
  // The command stands second on purpose, after "[link]", so a reader has to look for the
  // "openorva" line instead of taking the first. The function returns void because ASSERT_EQ may
  // only be used in such a function.
  TCompressStringList lines;
  lines.Add("[link]");
  lines.Add(line);
  ForceDirectories(ExtractFileDir(file));
  ASSERT_EQ(0, lines.SaveToFile(file));
}

// A link file records where the disc and the title were when it was made. Here both are moved, and
// ReadLinkFile has to find them again, hand back a command with the new places and, if its flag
// says so, save that command to the file. A file on a CD gets the repaired command but no write.
TEST_F(TransferTest, ALinkFileFollowsItsMovedVirtualCdAndTitleAndIsWrittenBack)
{
  TForm1& f = Create();
  const AnsiString link = "C:\\links\\a.qvl";
  WriteLinkFile(link, OpenOrva(0));
  // The virtual CD moved into a folder of its own, the title into a sub-folder.
  ForceDirectories(ExeDir() + "vcd\\moved");
  ASSERT_TRUE(MoveFile(ExeDir() + "vcd\\" + DemoDiscFolder, ExeDir() + "vcd\\moved\\disc"));
  // Asked for after the disc has been moved, because the path has to name the title at its new
  // place for the second move to succeed.
  const AnsiString title = DemoTitle(0);
  const AnsiString movedTitle = ExtractFilePath(title) + "sub\\" + ExtractFileName(title);
  ForceDirectories(ExtractFileDir(movedTitle));
  ASSERT_TRUE(MoveFile(title, movedTitle));

  // The raw bytes are kept, not the lines, so even a rewrite with equal text but another
  // compressed form would be noticed.
  const std::string before = ReadHostBytes(HostPath(link));
  AnsiString command;
  EXPECT_TRUE(f.ReadLinkFile(link, false, command));
  TStringList v;
  // Skips the 9 characters of "openorva=", leaving the comma-separated items, which can then be
  // read by their keys.
  v.SetCommaText(command.substr(9));
  // CDName starts with a backslash and is relative to the folder "vcd", so the disc now under
  // vcd\moved\disc is written as "\moved\disc".
  EXPECT_EQ("\\moved\\disc", v.Values("CDName"));
  EXPECT_EQ(ExtractPlayerRelativePath(movedTitle), v.Values("TitleFile"));
  EXPECT_EQ(before, ReadHostBytes(HostPath(link)));  // not saved without the flag

  EXPECT_TRUE(f.ReadLinkFile(link, true, command));
  TCompressStringList saved;
  saved.LoadFromFile(link);
  // Still two lines: the repaired command replaced the old one in its place, and the line before
  // it was kept.
  ASSERT_EQ(2, saved.Count());
  EXPECT_EQ("[link]", saved[0]);
  EXPECT_EQ(command, saved[1]);

  // On a CD the repair is used but nothing is written.
  const std::string cd = drives_.AddCdrom('Q', "LINKS", 0x1234);
  WriteHostBytes(cd + "/b.qvl", ReadHostBytes(HostPath(link)));
  // OpenOrva names the disc by its old folder, so this fresh link needs the repair as well. That
  // makes the unchanged bytes on the CD meaningful: there was something to write, and it was not
  // written.
  WriteLinkFile("C:\\links\\c.qvl", OpenOrva(0));
  WriteHostBytes(cd + "/c.qvl", ReadHostBytes(HostPath("C:\\links\\c.qvl")));
  const std::string onCd = ReadHostBytes(cd + "/c.qvl");
  EXPECT_TRUE(f.ReadLinkFile("Q:\\c.qvl", true, command));
  EXPECT_EQ(onCd, ReadHostBytes(cd + "/c.qvl"));
}

// Two kinds of gap are told apart. With an "openorva" line present, each missing key gets a line
// of its own in one message; without the line, the message names "openorva" itself. In both cases
// the reader returns false and leaves the command empty.
TEST_F(TransferTest, ALinkFileWithoutItsKeysSaysWhichAreMissing)
{
  TForm1& f = Create(false);
  WriteLinkFile("C:\\a.qvl", "openorva=DriveState=x,CDName=y");
  WriteLinkFile("C:\\b.qvl", "other=1");
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
  AnsiString command;
  EXPECT_FALSE(f.ReadLinkFile("C:\\a.qvl", true, command));
  EXPECT_FALSE(f.ReadLinkFile("C:\\b.qvl", true, command));
  EXPECT_EQ("", command);
  ASSERT_EQ(2u, r.Messages().size());
  // Only DriveState and CDName are given, so the other two keys are listed, each after a line
  // break; hence the message starts with one.
  EXPECT_EQ("\r\n[VolSerialNum] 情報がありません\r\n[TitleFile] 情報がありません", r.Messages()[0]);
  EXPECT_EQ("[openorva] 情報がありません", r.Messages()[1]);
}

// A link file may consist of a plain path, which puts that path into the link box and so leads to
// the next file. Two files that point to each other would go round without end; the chain has to
// break off with one message and an empty box.
TEST_F(TransferTest, LinkFilesNamingEachOtherStopWithAMessage)
{
  TForm1& f = Create(false);
  WriteLinkFile("C:\\a.qvl", "C:\\b.qvl");
  WriteLinkFile("C:\\b.qvl", "C:\\a.qvl");
  // The files' first lines are plain paths: each sets the box to the other.
  TCompressStringList a, b;
  a.Add("C:\\b.qvl");
  b.Add("C:\\a.qvl");
  ASSERT_EQ(0, a.SaveToFile("C:\\a.qvl"));
  ASSERT_EQ(0, b.SaveToFile("C:\\b.qvl"));
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  // The call must come back by itself: SetText runs the whole chain before it returns.
  f.LinkBox->SetText("C:\\a.qvl");
  EXPECT_EQ(1u, r.Messages().size());
  EXPECT_EQ("", f.LinkBox->Text());
}

// Runs the sender on another thread while this one serves, as a second process would.
template <class F>
auto FromOtherProcess(F f)
{
  // The flag is atomic because it is set in one thread and polled in the other. The result itself
  // needs no lock: it is written before the flag and read only after join.
  std::atomic<bool> done{false};
  decltype(f()) result{};
  std::thread t([&]() {
    result = f();
    done = true;
  });
  // The sender waits for an answer that this thread has to give, so this thread must go on
  // handling events. A plain join here would leave both waiting for each other. The pause of 1 ms
  // keeps the loop from using up the processor.
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.join();
  return result;
}

// A transfer file made by the container's writer from files below a folder of the program.
AnsiString MakeContainer(const AnsiString& container,
                         const std::map<AnsiString, std::string>& files,
                         const AnsiString& folderName)
{
  // The sources lie below "pack", and the container stores names relative to that folder.
  // "pack\pic\p.jpg" is therefore installed as "pic\p.jpg" in the program folder, apart from its
  // source, so a test can tell an installed file from the one packed.
  const AnsiString base = ExeDir() + "pack";
  TStringList list;
  // A map is walked in the order of its keys, so the files enter the container sorted by name,
  // whatever order the test lists them in.
  for (const auto& [name, bytes] : files) {
    WriteHostBytes(HostPath(base + "\\" + name), bytes);
    list.Add(base + "\\" + name);
  }
  ForceDirectories(ExtractFileDir(container));
  EXPECT_TRUE(MakeTransferFile(list, container, base, folderName));
  return container;
}

// The hand-over has two steps. The running player first only takes the path and answers, so the
// second start can end at once; the installation with its message box follows from the player's
// own queue. Doing it within the answer would hold up the sender until the user had closed the
// message.
TEST_F(TransferTest, ASecondStartHandsItsTransferFileToTheRunningPlayer)
{
  TForm1& f = Create();
  // The title the container brings: the demo's first title under another name.
  const std::string title = ReadHostBytes(HostPath(DemoTitle(0)));
  const AnsiString relative = ExtractPlayerRelativePath(DemoTitle(0));
  // Only the extension is exchanged, so "x.qvc" becomes "x.new.qvc": a name the disc does not have
  // yet, in the same folder as the original.
  const AnsiString brought = ChangeFileExt(relative, ".new.qvc");
  const std::string picture = "picture bytes \x82\xa0";
  const AnsiString qvz =
      MakeContainer("C:\\upload\\a.qvz", {{brought, title}, {"pic\\p.jpg", picture}}, "");
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(lbSent, FromOtherProcess([&] { return SendToLinkBox("TForm1", "Orva", qvz, true); }));
  // The sender has its answer; the player installs after, from its own queue.
  EXPECT_TRUE(r.Messages().empty());
  // The messages waiting in the queue are handled here, and with them the installation. Up to this
  // line no message box has been shown.
  Application->ProcessMessages();
  EXPECT_TRUE(FileExists(ExeDir() + brought));
  EXPECT_EQ(picture, ReadHostBytes(HostPath(ExeDir() + "pic\\p.jpg")));
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("タイトルをインストールしました", r.Messages()[0]);
  // After installing, the player also opens the title that came in the container.
  EXPECT_TRUE(SameText(ExeDir() + brought, f.TitleFileName)) << f.TitleFileName;
  EXPECT_EQ("", f.LinkBox->Text());
}

// ---- drops -------------------------------------------------------------------------------------

TEST_F(TransferTest, FileAddressesBecomeDrivePathsWithEveryEscapeDecoded)
{
  // "%20" becomes a blank and the slashes become backslashes; the slash in front of the drive
  // letter is dropped.
  EXPECT_EQ("C:\\a b\\x.qvl", FileUrlToPath("file:///C:/a%20b/x.qvl"));
  // "日本" in UTF-8 escapes.
  EXPECT_EQ("C:\\Orva\\日本.qvl", FileUrlToPath("file:///C:/Orva/%E6%97%A5%E6%9C%AC.qvl"));
  // An address that names the host's folder behind drive C is turned back into a path on C, so
  // drops with host paths work as well.
  EXPECT_EQ("C:\\t\\y.qvz",
            FileUrlToPath(AnsiString("file://") + root_.DriveC().c_str() + "/t/y.qvz"));
  // Anything but a file address gives an empty path.
  EXPECT_EQ("", FileUrlToPath("http://example.com/a.qvl"));
  // Three outcomes: 0 with the second flag alone, 1 with no flag set, and 2 as soon as the first
  // or the third flag joins the second.
  EXPECT_EQ(0, QueryContinueDrag(false, true, false));
  EXPECT_EQ(1, QueryContinueDrag(false, false, false));
  EXPECT_EQ(2, QueryContinueDrag(true, true, false));
  EXPECT_EQ(2, QueryContinueDrag(false, true, true));
}

// Drop itself only accepts the file and starts tmEvent; the link runs when that timer fires. The
// program that is dragging waits for Drop to return, so opening a title inside it would hold that
// program up.
TEST_F(TransferTest, ADroppedLinkFileOpensItsTitleOnceTheDropHasReturned)
{
  TForm1& f = Create();
  int* poster = Spy(f, "acPoster");
  WriteLinkFile("C:\\links\\a b.qvl", OpenOrva(1, {"usingmode=72"}));
  int effect = deCopy;
  EXPECT_EQ(drAccept, f.Drop(UrlDrop("file:///C:/links/a%20b.qvl"), effect));
  EXPECT_EQ(0, *poster);
  // At 29 ms nothing may have happened yet, and the step to 30 ms fires the timer. The two steps
  // pin the delay from both sides.
  clock_->Advance(29);
  EXPECT_EQ(0, *poster);
  clock_->Advance(1);
  EXPECT_EQ(1, *poster);
  // The timer has to switch itself off, or the same drop would be carried out again every 30 ms.
  EXPECT_FALSE(f.tmEvent->Enabled());
  EXPECT_TRUE(SameText(f.TitleFileName, DemoTitle(1)));
}

// A dropped text is judged by its content: paths of titles are ticked in the cross-folder list,
// other text is offered as a search. Web addresses only get an explanation, which differs by file
// type. While a dialog is in front, a drop does nothing.
TEST_F(TransferTest, DroppedTextsSearchOrTickTitlesAndAddressesAreExplained)
{
  TForm1& f = Create();
  ModalResponder r;
  // One word: a search, after the drop.
  r.ExpectClick("TMessageForm", "Yes");
  int effect = deCopy;
  f.Drop(TextDrop("　apple "), effect);
  EXPECT_EQ(deNone, effect);
  // The blanks at both ends are gone, the full-width one in front and the plain one behind. The
  // cleaned text waits in this field until the timer asks about the search.
  EXPECT_EQ("apple", f.DeferredSearchText);
  EXPECT_TRUE(f.tmEvent->Enabled());
  clock_->Advance(30);
  EXPECT_FALSE(f.tmEvent->Enabled());
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("文字列 ＜ apple ＞ で、データベース検索をしますか？", r.Messages()[0]);

  // Title paths: each ticked once in the cross-folder list.
  const AnsiString a = DemoTitle(0), b = DemoTitle(1), c = DemoTitle(2);
  // Five lines with one of them empty and the first path repeated at the end: the empty line is
  // passed over and the repeat adds nothing, which leaves three entries.
  f.Drop(TextDrop(a + "\r\n\r\n" + b + "\r\n" + c + "\r\n" + a), effect);
  ASSERT_EQ(3, f.clbSelTitles->Items()->Count());
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(f.clbSelTitles->Checked(i));
  EXPECT_TRUE(f.clbSelTitles->Visible());
  // The count line above the list follows.
  EXPECT_TRUE(f.pnMsgSelTitles->Visible());
  EXPECT_EQ("選択 3 本／全 3 本", f.pnMsgSelTitles->Caption());
  // The check for duplicates also looks at what earlier drops have put into the list, so the count
  // stays at 3.
  f.Drop(TextDrop(b), effect);
  EXPECT_EQ(3, f.clbSelTitles->Items()->Count());

  // Addresses the player cannot fetch.
  r.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
  f.Drop(UrlDrop("http://example.com/t/a.qvz"), effect);
  f.Drop(UrlDrop("http://example.com/t/a.txt"), effect);
  ASSERT_EQ(3u, r.Messages().size());
  // A transfer file could be used if it were on the disk, so this message tells how to get it
  // there; the text file below is simply not a usable kind.
  EXPECT_EQ("現在の環境ではこのファイルをＤ＆Ｄで取り込めません\r\n\r\nhttp://example.com/t/a.qvz"
            "\r\n\r\nリンクをクリックして「開く」か、ファイルをいったんダウンロードしたものを"
            "プレーヤーオルバにＤ＆Ｄしましょう",
            r.Messages()[1]);
  EXPECT_EQ("利用可能なファイルではありません\r\n\r\nhttp://example.com/t/a.txt", r.Messages()[2]);

  // Nothing is taken while a dialog is the active window.
  TForm* dialog = new TForm(nullptr);
  dialog->Show();
  EXPECT_EQ(drRefuse, f.DragOver(effect));
  f.Drop(UrlDrop("http://example.com/t/a.txt"), effect);
  // Still the three messages from before: the drop is ignored without a word, since a message box
  // would come up over the dialog.
  EXPECT_EQ(3u, r.Messages().size());
  dialog->Free();
}

// In this double-byte encoding the full-width blank is the pair 81 40, and both values also occur
// inside or next to other characters. Trimming has to go character by character; cutting by bytes
// would tear "メ@" apart.
TEST_F(TransferTest, ADroppedTextLosesItsFullWidthBlanksAsWholeCharactersOnly)
{
  TForm1& f = Create();
  ModalResponder r;
  int effect = deCopy;
  // "メ@" is 83 81 40: its last two bytes are those of the full-width blank, yet no blank is there.
  const std::pair<const char*, const char*> cases[] = {
      {"メ@", "メ@"}, {"　メ　　", "メ"}, {"ソ　", "ソ"}, {" 時々　", "時々"}};
  for (const auto& [dropped, searched] : cases) {
    SCOPED_TRACE(searched);
    r.ExpectClick("TMessageForm", "Yes");
    f.Drop(TextDrop(dropped), effect);
    EXPECT_EQ(searched, f.DeferredSearchText);
    EXPECT_EQ("文字列 ＜ " + AnsiString(searched) + " ＞ で、データベース検索をしますか？",
              r.Messages().back());
    // Lets the timer run out and the question be answered before the next text is dropped, so each
    // round begins with no search pending.
    clock_->Advance(30);
  }
}

// A container written byte by byte, to hold names the writer would never make.
std::string CraftedContainer(const std::vector<std::pair<std::string, std::string>>& records)
{
  // Writes a number as four bytes, lowest first: 14 becomes 0E 00 00 00 and 300 becomes 2C 01 00
  // 00. Shifting by hand makes the result independent of the machine's own byte order.
  auto i32 = [](std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
      s[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  // Each record gives the size of the data first, then the length of the name, then the name, and
  // the data last. For "..\..\evil.txt" with "x" these two numbers are 1 and 14. Both must match
  // the bytes that follow, or a reader would lose its place at the next record.
  std::string out = "0101" + i32(0);
  for (const auto& [name, data] : records)
    out += "orva" + i32(0x5A8B0000) + i32(static_cast<std::int32_t>(data.size())) +
           i32(static_cast<std::int32_t>(name.size())) + name + i32(0) + data;
  return out;
}

// Names in a container are meant to be relative to the program folder. One record here climbs out
// of it with "..", the other gives a full path with a drive. Neither file may appear at the place
// it names, and the last message says that the container was not installed.
TEST_F(TransferTest, ADroppedContainerUnpacksOnlyInsideTheProgramFolder)
{
  TForm1& f = Create(false);
  WriteHostBytes(HostPath("C:\\in\\evil.qvz"),
                 CraftedContainer({{"..\\..\\evil.txt", "x"}, {"C:\\evil2.txt", "y"}}));
  ModalResponder r;
  r.ExpectResult("", mrOk).ExpectResult("", mrOk);
  int effect = deCopy;
  f.Drop(UrlDrop("file:///C:/in/evil.qvz"), effect);
  EXPECT_FALSE(FileExists("C:\\evil.txt"));
  EXPECT_FALSE(FileExists("C:\\evil2.txt"));
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ("evil.qvz\r\n\r\nのインストールをしませんでした", r.Messages()[1]);
}

// ---- transfer files ----------------------------------------------------------------------------

TEST_F(TransferTest, ADiscsReadOnlyTransferFilesAreInstalledAndOthersSkipped)
{
  TForm1& f = Create(false);
  // A disc copied to a stick keeps the read-only marks of its transfer files.
  const std::string cd = drives_.AddRemovable('Q', "QD", 0x55);
  const std::string a =
      ReadHostBytes(HostPath(MakeContainer("C:\\m\\a.qvz", {{"inst\\a.txt", "A"}}, "")));
  const std::string b =
      ReadHostBytes(HostPath(MakeContainer("C:\\m\\b.qvz", {{"inst\\b.txt", "B"}}, "")));
  const std::string c =
      ReadHostBytes(HostPath(MakeContainer("C:\\m\\c.qvz", {{"inst\\c.txt", "C"}}, "")));
  EXPECT_FALSE(f.InstallTitlesFromDrive('Q'));  // no folder "titles"
  WriteHostBytes(cd + "/titles/readme.txt", "no containers");
  EXPECT_FALSE(f.InstallTitlesFromDrive('Q'));
  // "B.QVZ" is written in capitals to check that the extension is recognised in either case. The
  // third container is left writable and has to be skipped.
  for (const auto& [name, bytes] : {std::pair{"a.qvz", a}, {"B.QVZ", b}, {"c.qvz", c}})
    WriteHostBytes(cd + "/titles/" + name, bytes);
  // Taking away the owner's right to write is how the host expresses the read-only mark.
  std::filesystem::permissions(cd + "/titles/a.qvz", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  std::filesystem::permissions(cd + "/titles/B.QVZ", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_TRUE(f.InstallTitlesFromDrive('Q'));
  EXPECT_EQ("A", ReadHostBytes(HostPath(ExeDir() + "inst\\a.txt")));
  EXPECT_EQ("B", ReadHostBytes(HostPath(ExeDir() + "inst\\b.txt")));
  EXPECT_FALSE(FileExists(ExeDir() + "inst\\c.txt"));
}

// The container holds a document but no title. Its file is put in place all the same, yet the
// report says that it failed, so the message tells about the title and not about the files.
TEST_F(TransferTest, AChosenTransferFileWithoutATitleInstallsItsFilesAndReportsFailure)
{
  TForm1& f = Create(false);
  const AnsiString qvz = MakeContainer(ExeDir() + "upload\\n.qvz", {{"docs\\n.txt", "N"}}, "");
  ModalResponder r;
  r.Expect("TFileDialogForm", [](FormDriver& d) {
    EXPECT_EQ("転送ファイルを読み込みます", d.Caption());
    d.SetText("FileName", "n.qvz");
    d.Click("OK");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "OK");
  f.acInstallQVZExecute(nullptr);
  EXPECT_EQ("N", ReadHostBytes(HostPath(ExeDir() + "docs\\n.txt")));
  ASSERT_EQ(2u, r.Messages().size());  // the file dialog's and the report's
  EXPECT_EQ("失敗しました", r.Messages()[1]);
}

// Two halves: the first checks what the dialog for making a transfer file is given, the second
// packs a title with a picture, deletes both and gets them back by installing the container.
TEST_F(TransferTest, AMadeTransferFileIsNamedMinuteFirstAndItsBytesRoundTrip)
{
  TForm1& f = Create();
  clock_->SetNow(TVirtualClock::EncodeDateTime(2026, 12, 13, 8, 5, 9));
  f.clbSelTitles->Items()->Add(DemoTitle(0));
  f.clbSelTitles->SetChecked(0, true);
  f.clbSelTitles->SetVisible(true);
  f.acTrainerExecute(nullptr);
  TCompressStringList lines;
  lines.LoadFromFile(DemoTitle(0));
  // The proposed name is "5" followed by 20261213080509, the date and time down to the second. The
  // hour is 8, the minute 5 and the second 9, all different, so the leading digit can only come
  // from the minute.
  EXPECT_EQ((std::vector<std::string>{
                "Filter.Mode(14)", "Filter.Trainer(" + lines.Values("VolFileTitle") + ",1)",
                "Filter.TrainerStatus", "Filter.TrainerFile(520261213080509)", "Filter.ShowModal"}),
            windows_.Calls);

  // What the dialog's button makes, another player installs byte for byte.
  const AnsiString picture = ExtractFilePath(DemoTitle(0)) + "round.jpg";
  // The length is given because the bytes contain a zero, at which a plain string would end. The
  // literal has 18 bytes, and the 19th is its closing zero, so the data also ends in one.
  WriteHostBytes(HostPath(picture), std::string("\xff\xd8 picture \0 bytes", 19));
  const std::string pictureBytes = ReadHostBytes(HostPath(picture));
  TStringList files;
  files.Add(DemoTitle(0));
  files.Add(picture);
  ForceDirectories("C:\\out");
  // With the program folder as base, the stored names are relative to it, and the installation
  // puts both files back where they came from.
  ASSERT_TRUE(MakeTransferFile(files, "C:\\out\\t.qvz", ExcludeTrailingBackslash(ExeDir()), ""));
  // Both originals have to be gone first; otherwise the checks below would pass even if nothing
  // had been installed.
  ASSERT_TRUE(DeleteFile(DemoTitle(0)));
  ASSERT_TRUE(DeleteFile(picture));
  ModalResponder r;
  r.ExpectResult("", mrOk);
  f.InstallTransferFile("C:\\out\\t.qvz");
  EXPECT_EQ(pictureBytes, ReadHostBytes(HostPath(picture)));
  EXPECT_TRUE(FileExists(DemoTitle(0)));
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("タイトルをインストールしました", r.Messages()[0]);
}

// ---- copies to another player ------------------------------------------------------------------

TEST_F(TransferTest, ACopyWhoseLastFileFailsIsNotReportedAsFinished)
{
  TForm1& f = Create();
  const AnsiString dest = "C:\\other\\player";
  ForceDirectories(dest + "\\vcd\\x");
  {
    TCompressStringList ini;
    ini.Add("[system]");
    // The destination counts as having the disc because a vcd.ini below its "vcd" folder carries
    // the same code. The folder is called "x" on purpose: the match goes by the code and not by
    // the name.
    ini.Add(AnsiString("code=") + DemoDiscCode);
    ASSERT_EQ(0, ini.SaveToFile(dest + "\\vcd\\x\\vcd.ini"));
  }
  f.clbSelTitles->Items()->Add(DemoTitle(0));
  f.clbSelTitles->SetChecked(0, true);
  f.clbSelTitles->SetVisible(true);
  windows_.CopyChoices.OnlyNewer = false;
  windows_.CopyChoices.TitleFiles = true;
  // The target's name is taken by a folder: the one title cannot be copied.
  const AnsiString target = AbsolutePathFrom(ExtractPlayerRelativePath(DemoTitle(0)), dest + "\\");
  // A file cannot be written where a folder of the same name stands, so this makes the copy fail
  // in a way the test can undo later.
  ForceDirectories(target);
  ModalResponder r;
  r.ExpectResult("", mrOk).ExpectResult("", mrOk);
  f.CopyTitlesToPlayer(dest, true);
  ASSERT_EQ(2u, r.Messages().size());
  // Only the start of the message is compared: it must name the source that failed, and what
  // follows is left open.
  EXPECT_EQ(0u, r.Messages()[0].find("コピーに失敗しました\r\n\r\nfrom: " + DemoTitle(0)));
  EXPECT_EQ("1 個のファイルをコピーできませんでした", r.Messages()[1]);
  EXPECT_NE(std::string::npos, windows_.Calls.size());
  EXPECT_EQ("Filter.Mode(17)", windows_.Calls[0]);

  // Once the way is free the copy is made and reported.
  RemoveDir(target);
  r.ExpectResult("", mrOk);
  f.CopyTitlesToPlayer(dest, true);
  ASSERT_EQ(3u, r.Messages().size());
  EXPECT_EQ("終了しました", r.Messages()[2]);
  // Comparing the bytes proves a real copy; the file's mere existence would not show that its
  // content arrived.
  EXPECT_EQ(ReadHostBytes(HostPath(DemoTitle(0))), ReadHostBytes(HostPath(target)));
}

// Pictures are copied for the titles that did arrive, even if the title handled last was the one
// that failed. The order matters: the good title is ticked first and the blocked one second.
TEST_F(TransferTest, AFailingLastTitleStillLeavesTheOtherTitlesPicturesCopied)
{
  TForm1& f = Create();
  const AnsiString dest = "C:\\other\\player";
  ForceDirectories(dest + "\\vcd\\x");
  {
    TCompressStringList ini;
    ini.Add("[system]");
    ini.Add(AnsiString("code=") + DemoDiscCode);
    ASSERT_EQ(0, ini.SaveToFile(dest + "\\vcd\\x\\vcd.ini"));
  }
  for (int i : {0, 1}) {
    f.clbSelTitles->Items()->Add(DemoTitle(i));
    f.clbSelTitles->SetChecked(i, true);
  }
  f.clbSelTitles->SetVisible(true);
  windows_.CopyChoices.OnlyNewer = false;
  windows_.CopyChoices.TitleFiles = true;
  windows_.CopyChoices.Pictures = true;
  // Maps a file of this player to its place in the other one by keeping its path relative to the
  // player and putting the destination in front.
  const auto destOf = [&](const AnsiString& file) {
    return AbsolutePathFrom(ExtractPlayerRelativePath(file), dest + "\\");
  };
  TStringList related, missing;
  f.CollectTitleMediaFiles(DemoTitle(0), &related, &missing);
  // The title must name exactly one picture, or the check at the end would have nothing to look
  // for. The name is relative to the disc's title folder.
  ASSERT_EQ(1, related.Count());
  const AnsiString picture = f.DiscTitleDir + "\\" + related[0];
  // The second title's place is taken by a folder.
  ForceDirectories(destOf(DemoTitle(1)));
  ModalResponder r;
  r.ExpectResult("", mrOk).ExpectResult("", mrOk);
  f.CopyTitlesToPlayer(dest, true);
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ(0u, r.Messages()[0].find("コピーに失敗しました\r\n\r\nfrom: " + DemoTitle(1)));
  EXPECT_EQ("1 個のファイルをコピーできませんでした", r.Messages()[1]);
  EXPECT_EQ(ReadHostBytes(HostPath(DemoTitle(0))), ReadHostBytes(HostPath(destOf(DemoTitle(0)))));
  ASSERT_TRUE(FileExists(destOf(picture)));
  EXPECT_EQ(ReadHostBytes(HostPath(picture)), ReadHostBytes(HostPath(destOf(picture))));
}

// Both conditions are tested before any choice is offered: the folder has to exist, and it has to
// hold the same virtual disc. No call to the window factory shows that the dialog was never
// opened.
TEST_F(TransferTest, ACopyToAPlayerWithoutTheDiscIsRefusedBeforeTheDialog)
{
  TForm1& f = Create();
  ForceDirectories("C:\\empty\\player");
  f.clbSelTitles->Items()->Add(DemoTitle(0));
  f.clbSelTitles->SetChecked(0, true);
  f.clbSelTitles->SetVisible(true);
  ModalResponder r;
  r.ExpectResult("", mrOk).ExpectResult("", mrOk);
  f.CopyTitlesToPlayer("C:\\nowhere", true);
  f.CopyTitlesToPlayer("C:\\empty\\player", true);
  ASSERT_EQ(2u, r.Messages().size());
  EXPECT_EQ("フォルダがありません\r\n\r\nC:\\nowhere\r\n\r\n", r.Messages()[0]);
  EXPECT_EQ(0u,
            r.Messages()[1].find("選択したフォルダ < C:\\empty\\player > には、仮想ディスク < "));
  EXPECT_TRUE(windows_.Calls.empty());
}

// ---- backups -----------------------------------------------------------------------------------

TEST_F(TransferTest, TwentyFiveFailedRestorationsListTwentyAndCountAll)
{
  TForm1& f = Create();
  // The backups are written below this folder, so an empty path would put them in the wrong place.
  ASSERT_FALSE(f.DiscTitleDir.empty());
  {
    // A block of its own, so this responder is gone before the next one takes over. With no backup
    // on the disc the command ends after one message and shows no list.
    ModalResponder none;
    none.ExpectClick("TMessageForm", "OK");
    f.acRestoreTitlesExecute(nullptr);
    ASSERT_EQ(1u, none.Messages().size());
    EXPECT_EQ("バックアップファイルはありません", none.Messages()[0]);
  }
  for (int i = 0; i < 25; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "b%02d.qvzb", i);
    // The files have the right extension but no container inside, so they are listed like real
    // backups and fail only when they are restored.
    WriteHostBytes(HostPath(f.DiscTitleDir + "\\sub\\" + name), "not a container");
  }
  ModalResponder r;
  r.Expect("TMessageDlgCheckBoxes", [](FormDriver& d) {
    // A backup in a sub-folder is shown with the folder in front, a forward slash between them and
    // without its extension.
    EXPECT_EQ("sub/b00", d.Get<TCheckBox>("CheckBox1").Caption());
    d.Click("btAllSel");
    d.Click("btOK");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "Yes");
  r.ExpectClick("TMessageForm", "OK");
  f.acRestoreTitlesExecute(nullptr);
  // Three boxes have been answered: the list, the question and the report, which is therefore at
  // index 2.
  ASSERT_EQ(3u, r.Messages().size());
  AnsiString expected;
  for (int i = 0; i < 20; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "sub/b%02d\r\n", i);
    expected += name;
  }
  expected += "-------------\r\n他 25 個のバックアップに失敗しました";
  EXPECT_EQ(expected, r.Messages()[2]);
}

// Two backups of one title are made, one beside it and one in "sub". Only the first is ticked, and
// restoring it has to bring back the title's bytes, which were overwritten in between.
TEST_F(TransferTest, ABackupIsRestoredOverItsTitleAndListedByItsFolder)
{
  TForm1& f = Create();
  const AnsiString title = DemoTitle(1);
  const std::string original = ReadHostBytes(HostPath(title));
  TStringList files;
  files.Add(title);
  const AnsiString player = ExcludeTrailingBackslash(f.GetPlayerPath());
  ASSERT_TRUE(MakeTransferFile(files, ChangeFileExt(title, ".qvzb"), player, ""));
  ForceDirectories(f.DiscTitleDir + "\\sub");
  ASSERT_TRUE(MakeTransferFile(files, f.DiscTitleDir + "\\sub\\copy.qvzb", player, ""));
  WriteHostBytes(HostPath(title), "changed");
  TTrainFiles entries;
  AnsiString folder;
  ReadTransferFile(ChangeFileExt(title, ".qvzb"), entries, folder);
  // The caption is built from the same title the list uses, so the test does not depend on the
  // wording inside the demo disc.
  const AnsiString name = TransferFileTitle(ChangeFileExt(title, ".qvzb"), entries);
  ModalResponder r;
  r.Expect("TMessageDlgCheckBoxes", [&](FormDriver& d) {
    // A backup directly in the title folder has no folder name to show and gets a single blank in
    // its place, while the other one starts with "sub/".
    EXPECT_EQ(" " + name, d.Get<TCheckBox>("CheckBox1").Caption());
    EXPECT_EQ("sub/" + name, d.Get<TCheckBox>("CheckBox2").Caption());
    d.SetChecked("CheckBox1", true);
    d.Click("btOK");
    return mrNone;
  });
  r.ExpectClick("TMessageForm", "Yes");
  r.ExpectClick("TMessageForm", "OK");
  f.acRestoreTitlesExecute(nullptr);
  EXPECT_EQ(original, ReadHostBytes(HostPath(title)));
  EXPECT_EQ("バックアップを終了しました", r.Messages().back());
}

// ---- title-page helpers ------------------------------------------------------------------------

TEST_F(TransferTest, ClicksOnPlayWithinASecondOfTheLastAreIgnored)
{
  TForm1& f = Create();
  f.SetAutoPlayTitles(true);
  f.LoadTitleList(f.DiscTitleDir + "\\");
  ASSERT_GT(f.lvTitles->Items()->Count(), 1);
  f.lvTitles->SetItemFocused(f.lvTitles->Items()->Item(1));
  // Counts how often the monitor was shown, which stands for the number of clicks that really
  // started playing.
  const auto shown = [&] {
    std::size_t n = 0;
    for (const std::string& c : monitor_.Calls)
      n += c == "ShowMonitor";
    return n;
  };
  f.tbPlayTitleClick(nullptr);
  EXPECT_EQ(1u, shown());
  // Item 1 has the focus, so the list to play runs from there to the end and leaves out item 0.
  // With RepeatTitleList set, as further down, it takes in every title.
  EXPECT_EQ(f.lvTitles->Items()->Count() - 1, f.TitlePlayList->Count());
  clock_->Advance(600);
  f.tbPlayTitleClick(nullptr);
  clock_->Advance(900);  // 1500 after the first, but 900 after the last
  f.tbPlayTitleClick(nullptr);
  EXPECT_EQ(1u, shown());
  clock_->Advance(1000);
  f.RepeatTitleList = true;
  f.tbPlayTitleClick(nullptr);
  EXPECT_EQ(2u, shown());
  EXPECT_EQ(f.lvTitles->Items()->Count(), f.TitlePlayList->Count());
}

// With background music on, modes that were available for this title drop out, while a fixed group
// of modes is offered in either case. Numbers that are no mode, negative or above a byte, are
// refused.
TEST_F(TransferTest, BackgroundMusicDecidesWhichModesATitleCanUse)
{
  TForm1& f = Create();
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=1"}));
  ASSERT_TRUE(SameText(f.TitleFileName, DemoTitle(0)));
  f.BackMusicOn = false;
  EXPECT_TRUE(f.IsUsingModeAvailable(umVoiceTraining));
  EXPECT_TRUE(f.IsUsingModeAvailable(umListen));
  EXPECT_FALSE(f.IsUsingModeAvailable(umHojuwExMute));
  f.BackMusicOn = true;
  EXPECT_FALSE(f.IsUsingModeAvailable(umVoiceTraining));
  EXPECT_FALSE(f.IsUsingModeAvailable(umListen));
  EXPECT_FALSE(f.IsUsingModeAvailable(umHojuwExMute));  // no voice fill-in items
  for (int always : {4, 50, 51, 52, 53, 55, 56, 57, 59, 61, 62})
    EXPECT_TRUE(f.IsUsingModeAvailable(always)) << always;
  EXPECT_FALSE(f.IsUsingModeAvailable(-1));
  EXPECT_FALSE(f.IsUsingModeAvailable(300));
}

TEST_F(TransferTest, AMemoAnchorMissingFromTheDocumentIsAskedAboutFirst)
{
  TForm1& f = Create(false);
  std::vector<std::string> opened;
  // Both hooks stand in for the desktop: addresses are recorded instead of opened, and only
  // "plain.html" is reported as having no application.
  const TShellOpenHook oldOpen = SetShellOpenHook([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const TFindExecutableHook oldFind = SetFindExecutableHook([](const AnsiString& file) {
    return ExtractFileName(file) == "plain.html" ? AnsiString() : AnsiString("browser.desktop");
  });
  WriteHostBytes(HostPath("C:\\doc\\titlememo.html"), "<html><A NAME=\"Part1\">x</a></html>");
  WriteHostBytes(HostPath("C:\\doc\\plain.html"), "<html></html>");
  ModalResponder r;
  EXPECT_TRUE(f.OpenDocumentAt("C:\\doc\\titlememo.html", "part1"));
  ASSERT_EQ(1u, opened.size());
  // The document has "Part1" in an upper-case NAME attribute and the search was for "part1": the
  // match ignores case, and the address carries the anchor as it was asked for.
  EXPECT_NE(std::string::npos, opened[0].find("titlememo.html#part1"));

  r.ExpectClick("TMessageForm", "No").ExpectClick("TMessageForm", "Yes");
  // "No" opens nothing and returns false; "Yes" two lines on opens the document although the
  // anchor is missing.
  EXPECT_FALSE(f.OpenDocumentAt("C:\\doc\\titlememo.html", "umVoiceTraining"));
  EXPECT_EQ(1u, opened.size());
  EXPECT_TRUE(f.OpenDocumentAt("C:\\doc\\titlememo.html", "missing"));
  EXPECT_EQ(2u, opened.size());
  ASSERT_EQ(2u, r.Messages().size());
  // A search key that is the name of a mode is shown to the user as the name of the exercise, not
  // as the internal word.
  EXPECT_EQ(Format("ドキュメントに検索キー < %S > はありません",
                   {ExerciseNameOfMode(umVoiceTraining, "umVoiceTraining")}) +
                "\r\n\r\nかまわずドキュメントを開きますか？",
            r.Messages()[0]);

  r.ExpectClick("TMessageForm", "OK").ExpectClick("TMessageForm", "OK");
  EXPECT_FALSE(f.OpenDocumentAt("C:\\doc\\none.html", ""));
  EXPECT_FALSE(f.OpenDocumentAt("C:\\doc\\plain.html", ""));
  EXPECT_EQ("ファイルがありません\r\n\r\nC:\\doc\\none.html", r.Messages()[2]);
  EXPECT_EQ("plain.html\r\n\r\nこのファイルを開けるアプリケーションがありません", r.Messages()[3]);
  EXPECT_EQ(2u, opened.size());
  // The old hooks must go back before the function ends: the first one refers to "opened", a local
  // variable, and would otherwise be left pointing to nothing.
  SetShellOpenHook(oldOpen);
  SetFindExecutableHook(oldFind);
}

TEST_F(TransferTest, TheTitleListCopiesPathsFoldersAndOpeningLines)
{
  TForm1& f = Create();
  f.clbSelTitles->Items()->Add(DemoTitle(0));
  f.clbSelTitles->Items()->Add(DemoTitle(2));
  f.clbSelTitles->SetChecked(0, true);
  f.clbSelTitles->SetChecked(1, true);
  f.clbSelTitles->SetVisible(true);
  f.miCopyFileNameClick(nullptr);
  // One path to a line, and the last one ends with a line break too. The folder command below
  // copies a single folder without one.
  EXPECT_EQ(DemoTitle(0) + "\r\n" + DemoTitle(2) + "\r\n", Clipboard()->AsText());
  f.N59Click(nullptr);
  EXPECT_EQ(ExtractFileDir(DemoTitle(0)), Clipboard()->AsText());

  TMenuItem two(nullptr);
  // The tag of the menu item is the number of opening lines to copy for each title, here two.
  two.SetTag(2);
  f.miSkimCopyClick(&two);
  TPlayPackage first;
  ASSERT_TRUE(first.LoadFromFile(DemoTitle(0), false, 3));
  const AnsiString copied = Clipboard()->AsText();
  // For each title come its path, its name and the texts of its first cards. The path of the
  // second title directly after two cards shows that the tag limits the lines; what follows it is
  // not compared.
  EXPECT_EQ(0u, copied.find(DemoTitle(0) + "\r\n" + first.GetHeaderValue("VolFileTitle") + "\r\n" +
                            first.Cards.Item(0).MainText + "\r\n" + first.Cards.Item(1).MainText +
                            "\r\n" + DemoTitle(2) + "\r\n"))
      << copied;
}

// FindPictureFile remembers where it last found a picture and tries that place when a title's own
// folder has nothing. The memory belongs to one disc: once DiscTitleDir changes, the old place no
// longer answers, even for the same arguments.
TEST_F(TransferTest, APictureFoundOnceIsFoundForTheNextTitleOfTheSameDisc)
{
  TForm1& f = Create(false);
  f.DiscTitleDir = "C:\\t\\disc";
  WriteHostBytes(HostPath("C:\\t\\disc\\one\\pic\\p.jpg"), "p");
  EXPECT_EQ("C:\\t\\disc\\one\\pic\\p.jpg", f.FindPictureFile("p.jpg", "C:\\t\\disc\\one\\"));
  // Another title's folder has no such picture: the last place answers.
  EXPECT_EQ("C:\\t\\disc\\one\\pic\\p.jpg", f.FindPictureFile("p.jpg", "C:\\t\\disc\\two\\"));
  // Another disc starts afresh.
  f.DiscTitleDir = "C:\\t\\other";
  EXPECT_EQ("", f.FindPictureFile("p.jpg", "C:\\t\\disc\\two\\"));
}

// The lines are built from the newest entry of the history, so a title must have been opened
// before. "No" has to leave the clipboard untouched, which the text "before" makes visible.
TEST_F(TransferTest, LinkLinesForTheOpenTitleGoToTheClipboardOnYes)
{
  TForm1& f = Create();
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=1"}));
  ASSERT_TRUE(SameText(f.TitleFileName, DemoTitle(0)));
  // Opening the title recorded it in the history, which names its disc.
  ASSERT_GT(f.TitleHistory->Count(), 0);
  const TTitleCardItem e = f.TitleHistory->Get(0);
  EXPECT_EQ(AnsiString("\\") + DemoDiscFolder, e.CDName);
  EXPECT_EQ(ExtractPlayerRelativePath(DemoTitle(0)), e.TitleFile);
  Clipboard()->SetAsText("before");
  ModalResponder r;
  r.ExpectClick("TMessageForm", "No").ExpectClick("TMessageForm", "Yes");
  f.acLinesForLinkBox->Execute();
  EXPECT_EQ("before", Clipboard()->AsText());
  f.acLinesForLinkBox->Execute();
  TStringList v;
  // The command is compared as one string, so the order counts: the keys stand in byte order, with
  // capitals ahead of small letters, which puts "title" last.
  v.Add("CDName=" + e.CDName);
  v.Add("DriveState=" + e.DriveState);
  v.Add("TitleFile=" + e.TitleFile);
  v.Add("VolSerialNum=" + e.VolSerialNum);
  v.Add("title=" + f.TitleCaption);
  EXPECT_EQ("openorva=" + v.CommaText(), Clipboard()->AsText());
  EXPECT_EQ(0u, r.Messages()[1].find(Format("現在開いているタイトル %S への", {f.TitleCaption})));
}

TEST_F(TransferTest, AQuodiscLinkWithoutADiscAsksForItAndALoaderLinkOpensItsTitle)
{
  TForm1& f = Create();
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  f.LinkBox->SetText("openorva=DriveState=--Quodisc--,VolSerialNum=QD1,CDName=E:\\VirtualCD\\QDISC,"
                     "TitleFile=titles\\a.qvc");
  ASSERT_EQ(1u, r.Messages().size());
  // Only the last part of CDName is shown to the user, "QDISC" from "E:\VirtualCD\QDISC". The box
  // is emptied although no title could be opened.
  EXPECT_EQ("Quodisc 【 QDISC 】 をドライブに入れましょう", r.Messages()[0]);
  EXPECT_EQ("", f.LinkBox->Text());

  int* mokuji = Spy(f, "acOpenMokuji");
  // This command names a title and nothing else, without a disc or a mode. What follows the line
  // break is not taken as part of the path.
  f.LinkBox->SetText("LoderOrvaQvc=TitleFile=" + ExtractPlayerRelativePath(DemoTitle(2)) +
                     "\r\nmore");
  EXPECT_EQ(1, *mokuji);
  EXPECT_TRUE(SameText(f.TitleFileName, DemoTitle(2)));

  // A link file named by a command is read and its line carried out.
  WriteLinkFile("C:\\links\\x.qvl", OpenOrva(1, {"usingmode=1"}));
  f.LinkBox->SetText("openorvafile=C:\\links\\x.qvl");
  EXPECT_TRUE(SameText(f.TitleFileName, DemoTitle(1)));
  EXPECT_EQ("", f.LinkBox->Text());

  // Handed over by its path, the same file opens too: its "openorva" line is not its first.
  WriteLinkFile("C:\\links\\y.qvl", OpenOrva(0, {"usingmode=1"}));
  f.LinkBox->SetText("C:\\links\\y.qvl");
  EXPECT_TRUE(SameText(f.TitleFileName, DemoTitle(0)));
  EXPECT_EQ("", f.LinkBox->Text());
}

TEST_F(TransferTest, ThePlayStateIsGivenBackAsItWasTaken)
{
  TForm1& f = Create();
  f.SetLoopPlay(true);
  f.SetRandomPlay(false);
  f.SetCaret(false);
  // True takes the state, false gives it back. All three settings are turned round in between, so
  // a value that was not saved would show.
  f.SavePlayState(true);
  f.SetLoopPlay(false);
  f.SetRandomPlay(true);
  f.SetCaret(true);
  f.SavePlayState(false);
  EXPECT_TRUE(f.LoopPlay);
  EXPECT_FALSE(f.RandomPlay);
  EXPECT_FALSE(f.CaretOn);
}

// The figures are sums over the cards. Words: 3 in the first, then 2 and 2 from the ranges of the
// shared text. Seconds: 4 + 2 + 3 = 9. The rate is 7 * 60 / 9 = 46.67, shown without its fraction
// as 46.
TEST_F(TransferTest, TheTitlesFiguresCountSecondsAndEachItemsOwnWords)
{
  TForm1& f = Create();
  TUndoPlayCardList& cards = f.Package->Cards;
  cards.Clear();
  cards.Add("Good morning everyone", "", "", "", MakePos(1, 1000), MakePos(1, 5000),
            mtfTrackMilliseconds, 0, "", 0);
  // Two items share one text: each counts only its own range of it.
  cards.Add("a b c d e f", "", "SST=4,SLG=3", "", MakePos(1, 5000), MakePos(1, 7000),
            mtfTrackMilliseconds, 0, "", 0);
  cards.Add("a b c d e f", "", "SST=8,SLG=3", "", MakePos(1, 7000), MakePos(1, 10000),
            mtfTrackMilliseconds, 0, "", 0);
  f.SpeedButton1Click(nullptr);
  EXPECT_EQ("7 単語, 9 秒 46 wpm", f.lbWords->Caption());
  // Without cards there are no seconds to divide by; the caption becomes empty instead of showing
  // a rate.
  cards.Clear();
  f.SpeedButton1Click(nullptr);
  EXPECT_EQ("", f.lbWords->Caption());
}

TEST_F(TransferTest, WaveDataIsReadFromTheDiscsAudioFile)
{
  TForm1& f = Create();
  ASSERT_EQ(mtVirtualCD, f.MainPlayer->MediaType());
  EXPECT_TRUE(f.HasWaveData(f.MainPlayer));
  // A file that holds no sound must give false, also on a player that had wave data a moment ago.
  f.MainPlayer->SetFileName("C:\\none.txt");
  EXPECT_FALSE(f.HasWaveData(f.MainPlayer));
}

TEST_F(TransferTest, TheCopyDialogOffersHelpPagesTheDestinationLacksOrHasOlder)
{
  TForm1& f = Create();
  const AnsiString player = ExcludeTrailingBackslash(f.GetPlayerPath());
  const AnsiString dest = "C:\\other\\player";
  ForceDirectories(dest + "\\vcd\\x");
  TCompressStringList ini;
  ini.Add(AnsiString("code=") + DemoDiscCode);
  ASSERT_EQ(0, ini.SaveToFile(dest + "\\vcd\\x\\vcd.ini"));
  // Four pages for four cases: "a.htm" is newer at the destination, "old.gif" is older there,
  // "b.css" is missing there, and "notes.txt" is missing too but is not a kind the dialog offers.
  for (const char* name : {"help\\a.htm", "help\\old.gif", "help\\sub\\b.css", "help\\notes.txt"})
    WriteHostBytes(HostPath(player + "\\" + name), "page");
  WriteHostBytes(HostPath(dest + "\\help\\a.htm"), "same age");
  WriteHostBytes(HostPath(dest + "\\help\\old.gif"), "older");
  const TDateTime then = TVirtualClock::EncodeDateTime(2020, 1, 1);
  // The dates are set by hand, far before and far after the player's own pages, so the comparison
  // does not depend on how fast the files were written.
  ASSERT_TRUE(SetFileTimes(dest + "\\help\\old.gif", nullptr, nullptr, &then));
  const TDateTime later = TVirtualClock::EncodeDateTime(2030, 1, 1);
  ASSERT_TRUE(SetFileTimes(dest + "\\help\\a.htm", nullptr, nullptr, &later));
  f.clbSelTitles->Items()->Add(DemoTitle(0));
  f.clbSelTitles->SetChecked(0, true);
  f.clbSelTitles->SetVisible(true);
  windows_.ModalResult = mrCancel;
  f.CopyTitlesToPlayer(dest, true);
  std::vector<std::string> help;
  for (const std::string& c : windows_.Calls)
    if (c.compare(0, 12, "Filter.Help(") == 0)
      help.push_back(c);
  EXPECT_EQ(
      (std::vector<std::string>{"Filter.Help(help\\old.gif,1)", "Filter.Help(help\\sub\\b.css,1)"}),
      help);
  EXPECT_EQ("Filter.ShowModal", windows_.Calls.back());
  EXPECT_FALSE(FileExists(dest + "\\help\\sub\\b.css"));  // cancelled: nothing copied
}

TEST_F(TransferTest, APagePlayLinkPlaysVirtualTracksFromTheFirstWhenTheTitleHasThem)
{
  TForm1& f = Create();
  // The first title is played by the page, the third by its virtual tracks. Each way must have
  // been taken exactly once, which also shows that a title with virtual tracks is not played by
  // the page as well.
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=55"}));
  f.LinkBox->SetText(OpenOrva(2, {"usingmode=55"}));
  ASSERT_GT(f.Package->VirtualTracks.Count(), 0);
  std::size_t pages = 0, tracks = 0;
  for (const std::string& c : monitor_.Calls) {
    pages += c == "PlayThisPage";
    tracks += c == "PlayVirtualTracks";
  }
  EXPECT_EQ(1u, pages);
  EXPECT_EQ(1u, tracks);
  EXPECT_EQ(2, f.PlaySource);
  EXPECT_FALSE(f.Muted);
}

}  // namespace transfer_test
