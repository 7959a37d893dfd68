// Link commands and link files, drops from other programs, transfer files installed and made,
// titles copied to another player and restored from backups, on the demo disc in the test world.
#include "mainwindow/PlayU.h"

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
#include "platform/fs/HostPath.h"
#include "platform/sys/Timer.h"
#include "platform/text/StrFuncs.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/Factory.h"
#include "platform/ui/ListView.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/title/PlayPackage.h"
#include "titledata/title/PlayTitles.h"
#include "titledata/transfer/trainer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <iostream>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace transfer_test {

const char* const kVirtualCD = "--Virtual CD--";

// A drop as another program offers it.
struct FakeDrop : TDropData {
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

class TransferTest : public ::testing::Test {
protected:
  void SetUp() override { clock_ = std::make_unique<TVirtualClock>(); }
  void TearDown() override
  {
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }

  // The main window shown and active, with the demo disc open.
  TForm1& Create(bool demo = true)
  {
    if (demo) {
      EXPECT_TRUE(MakeDemoDisc(ExeDir(), true));
    }
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    Form1->OpenSearchWindow = &search_;
    Form1->Show();
    EXPECT_EQ(Form1, Screen->ActiveForm());
    return *Form1;
  }

  AnsiString DemoTitle(int i) { return DemoDiscTitleFiles(ExeDir())[static_cast<std::size_t>(i)]; }

  // The "openorva" command of a demo title with extra items.
  AnsiString OpenOrva(int title, const std::vector<AnsiString>& extra = {})
  {
    TStringList v;
    v.Add(AnsiString("DriveState=") + kVirtualCD);
    v.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
    v.Add(AnsiString("CDName=\\") + DemoDiscFolder);
    v.Add("TitleFile=" + ExtractPlayerRelativePath(DemoTitle(title)));
    for (const AnsiString& e : extra)
      v.Add(e);
    return "openorva=" + v.CommaText();
  }

  // A spy in place of the named action (added when the window has none yet).
  int* Spy(TForm1& f, const AnsiString& name)
  {
    auto counter = std::make_shared<int>(0);
    spies_.push_back(counter);
    TAction* action = nullptr;
    for (int i = 0; i < f.ActionList1->ActionCount(); ++i)
      if (SameText(f.ActionList1->Actions(i)->Name(), name))
        action = f.ActionList1->Actions(i);
    if (!action)
      action = NewAction(f.ActionList1, name, name);
    action->OnExecute = [counter](TObject*) { ++*counter; };
    return counter.get();
  }

  TestRoot root_;
  TestDrives drives_{root_};
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  TFakeSearchWindow search_;
  std::vector<std::shared_ptr<int>> spies_;
};

// ---- link commands -----------------------------------------------------------------------------

TEST_F(TransferTest, UsingModesAreFoundByTheirNamesWithoutRegardToCase)
{
  EXPECT_EQ(umVoiceTraining, TForm1::UsingModeOfName("umVoiceTraining"));
  EXPECT_EQ(umMyPaceReading, TForm1::UsingModeOfName("UMMYPACEREADING"));
  EXPECT_EQ(umNone, TForm1::UsingModeOfName("umNone"));
  EXPECT_EQ(0, TForm1::UsingModeOfName("VoiceTraining"));
}

TEST_F(TransferTest, TheUsingModeOfALinkIsItsLowByteAndRunsWhatTheTableSays)
{
  ASSERT_TRUE(MakeDemoDisc(ExeDir(), true));
  {
    // The first title gets a word-group card, which the word-block exercise needs.
    TPlayPackage pkg;
    ASSERT_TRUE(pkg.LoadFromFile(DemoTitle(0), false, 3));
    pkg.KHGCards.Add("a b c", "", "", "", 0, 1000, 0, 0, "", 0);
    ASSERT_TRUE(pkg.SaveToFile(DemoTitle(0), "tester", "", ""));
  }
  TForm1& f = Create(false);
  int* reading = Spy(f, "acReading");
  int* mokuji = Spy(f, "acOpenMokuji");
  int* pageMute = Spy(f, "acOpnTitlePlayMute");
  int* poster = Spy(f, "acPoster");

  // 300 is 44 in its low byte.
  ModalResponder early;
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=300"}));
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_EQ(umGojunBlock, f.UsingMode);
  EXPECT_EQ(SameText(f.TitleFileName, DemoTitle(0)), true) << f.TitleFileName;

  // 200 is a negative byte: the title list, and the contents table asked for.
  f.SetUsingMode(0);
  const int before = *mokuji;
  f.LinkBox->SetText(OpenOrva(1, {"usingmode=200"}));
  EXPECT_EQ(before + 1, *mokuji);
  EXPECT_NE(umGojunBlock, f.UsingMode);

  struct Case {
    const char* mode;
    int* spy;
  } cases[] = {{"4", reading}, {"59", reading}, {"51", pageMute}, {"72", poster}};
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
  EXPECT_EQ((std::vector<std::string>{"SetTypingHintCount(1)"}),
            monitor_.CallsOf("SetTypingHintCount"));
  EXPECT_EQ(19, f.UsingMode);

  // A mode of this version's contents table is refused while the table is open.
  windows_.LauncherShown = true;
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=60"}));
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("現在のバージョンでは利用できません < 60 >", r.Messages()[0]);
}

TEST_F(TransferTest, OpenDialogsAreClosedBeforeTheLinkRuns)
{
  TForm1& f = Create();
  std::vector<TForm*> dialogs;
  for (int i = 0; i < 3; ++i) {
    dialogs.push_back(new TForm(nullptr));
    dialogs.back()->Show();
  }
  ASSERT_EQ(dialogs.back(), Screen->ActiveForm());
  f.LinkBox->SetText(OpenOrva(0, {"usingmode=57"}));
  EXPECT_EQ(&f, Screen->ActiveForm());
  for (TForm* d : dialogs)
    EXPECT_FALSE(d->Visible());
  EXPECT_EQ("", f.LinkBox->Text());
  EXPECT_EQ(5, f.Tempo);
  EXPECT_EQ(2, f.PlaySource);

  // A window that will not close keeps the command in the box for a later try.
  TForm* stubborn = new TForm(nullptr);
  stubborn->OnCloseQuery = [](TObject*, bool& can) { can = false; };
  stubborn->Show();
  const AnsiString command = OpenOrva(1);
  f.LinkBox->SetText(command);
  EXPECT_EQ(command, f.LinkBox->Text());
  EXPECT_EQ(stubborn, Screen->ActiveForm());
  stubborn->OnCloseQuery = nullptr;
  stubborn->Close();
  for (TForm* d : dialogs)
    d->Free();
  stubborn->Free();
}

// A link file as the browser saves it: compressed lines, the "openorva" one among them.
void WriteLinkFile(const AnsiString& file, const AnsiString& line)
{
  TCompressStringList lines;
  lines.Add("[link]");
  lines.Add(line);
  ForceDirectories(ExtractFileDir(file));
  ASSERT_EQ(0, lines.SaveToFile(file));
}

TEST_F(TransferTest, ALinkFileFollowsItsMovedVirtualCdAndTitleAndIsWrittenBack)
{
  TForm1& f = Create();
  const AnsiString link = "C:\\links\\a.qvl";
  WriteLinkFile(link, OpenOrva(0));
  // The virtual CD moved into a folder of its own, the title into a sub-folder.
  ForceDirectories(ExeDir() + "vcd\\moved");
  ASSERT_TRUE(MoveFile(ExeDir() + "vcd\\" + DemoDiscFolder, ExeDir() + "vcd\\moved\\disc"));
  const AnsiString title = DemoTitle(0);
  const AnsiString movedTitle = ExtractFilePath(title) + "sub\\" + ExtractFileName(title);
  ForceDirectories(ExtractFileDir(movedTitle));
  ASSERT_TRUE(MoveFile(title, movedTitle));

  const std::string before = ReadHostBytes(HostPath(link));
  AnsiString command;
  EXPECT_TRUE(f.ReadLinkFile(link, false, command));
  TStringList v;
  v.SetCommaText(command.substr(9));
  EXPECT_EQ("\\moved\\disc", v.Values("CDName"));
  EXPECT_EQ(ExtractPlayerRelativePath(movedTitle), v.Values("TitleFile"));
  EXPECT_EQ(before, ReadHostBytes(HostPath(link)));  // not saved without the flag

  EXPECT_TRUE(f.ReadLinkFile(link, true, command));
  TCompressStringList saved;
  saved.LoadFromFile(link);
  ASSERT_EQ(2, saved.Count());
  EXPECT_EQ("[link]", saved[0]);
  EXPECT_EQ(command, saved[1]);

  // On a CD the repair is used but nothing is written.
  const std::string cd = drives_.AddCdrom('Q', "LINKS", 0x1234);
  WriteHostBytes(cd + "/b.qvl", ReadHostBytes(HostPath(link)));
  WriteLinkFile("C:\\links\\c.qvl", OpenOrva(0));
  WriteHostBytes(cd + "/c.qvl", ReadHostBytes(HostPath("C:\\links\\c.qvl")));
  const std::string onCd = ReadHostBytes(cd + "/c.qvl");
  EXPECT_TRUE(f.ReadLinkFile("Q:\\c.qvl", true, command));
  EXPECT_EQ(onCd, ReadHostBytes(cd + "/c.qvl"));
}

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
  EXPECT_EQ("\r\n[VolSerialNum] 情報がありません\r\n[TitleFile] 情報がありません", r.Messages()[0]);
  EXPECT_EQ("[openorva] 情報がありません", r.Messages()[1]);
}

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
  f.LinkBox->SetText("C:\\a.qvl");
  EXPECT_EQ(1u, r.Messages().size());
  EXPECT_EQ("", f.LinkBox->Text());
}

// Runs the sender on another thread while this one serves, as a second process would.
template <class F>
auto FromOtherProcess(F f)
{
  std::atomic<bool> done{false};
  decltype(f()) result{};
  std::thread t([&]() {
    result = f();
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.join();
  return result;
}

// A transfer file made by the container's writer from files below a folder of the program.
AnsiString MakeContainer(const AnsiString& container, const std::map<AnsiString, std::string>& files,
                         const AnsiString& folderName)
{
  const AnsiString base = ExeDir() + "pack";
  TStringList list;
  for (const auto& [name, bytes] : files) {
    WriteHostBytes(HostPath(base + "\\" + name), bytes);
    list.Add(base + "\\" + name);
  }
  ForceDirectories(ExtractFileDir(container));
  EXPECT_TRUE(MakeTransferFile(list, container, base, folderName));
  return container;
}

TEST_F(TransferTest, ASecondStartHandsItsTransferFileToTheRunningPlayer)
{
  TForm1& f = Create();
  // The title the container brings: the demo's first title under another name.
  const std::string title = ReadHostBytes(HostPath(DemoTitle(0)));
  const AnsiString relative = ExtractPlayerRelativePath(DemoTitle(0));
  const AnsiString brought = ChangeFileExt(relative, ".new.qvc");
  const std::string picture = "picture bytes \x82\xa0";
  const AnsiString qvz =
      MakeContainer("C:\\upload\\a.qvz", {{brought, title}, {"pic\\p.jpg", picture}}, "");
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  EXPECT_EQ(lbSent, FromOtherProcess([&] { return SendToLinkBox("TForm1", "Orva", qvz, true); }));
  EXPECT_TRUE(FileExists(ExeDir() + brought));
  EXPECT_EQ(picture, ReadHostBytes(HostPath(ExeDir() + "pic\\p.jpg")));
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ("タイトルをインストールしました", r.Messages()[0]);
  EXPECT_TRUE(SameText(ExeDir() + brought, f.TitleFileName)) << f.TitleFileName;
  EXPECT_EQ("", f.LinkBox->Text());
}

}  // namespace transfer_test
