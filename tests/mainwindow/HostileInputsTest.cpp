// Hostile input through the main window: link commands over the user's channel, descriptions of
// discs, dropped texts and addresses. Each costs processor time bounded by its length (measured on
// the window's own thread, as the readers' mutation tests measure theirs), and values outside the
// packed positions are read as damaged data.
#include "mainwindow/PlayU.h"

#include "titledata/program/PlayFFolders.h"
#include "foundation/system/LinkBoxWindow.h"
#include "foundation/data/DataFile.h"
#include "foundation/system/LinkBox.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/ui/CheckLst.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/ModalResponder.h"
#include "support/Mutations.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/media/OrvaMediaPlayer.h"
#include "titledata/media/myMMSystem.h"
#include "titledata/phrases/PlayCardList.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace hostile_inputs_test {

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

class HostileInputs : public ::testing::Test {
protected:
  void SetUp() override { clock_ = std::make_unique<TVirtualClock>(); }
  void TearDown() override
  {
    if (Form1) {
      Form1->Free();
      Form1 = nullptr;
    }
  }
  TForm1& Create(bool show)
  {
    Form1 = new TForm1(nullptr);
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    if (show) {
      Form1->Show();
      EXPECT_EQ(Form1, Screen->ActiveForm());
    }
    return *Form1;
  }
  AnsiString WriteDescription(const AnsiString& name, const std::vector<std::string>& lines)
  {
    const AnsiString folder = ExeDir() + "vcd\\" + name + "\\";
    ForceDirectories(folder);
    TDataFile* file = new TDataFile(folder + "vcd.ini");
    for (const std::string& l : lines)
      file->Add(l);
    file->SaveAndFree();
    return folder;
  }

  TestRoot root_;
  TestDrives drives_{root_};
  // A drive without a chosen virtual CD offers the disc menu when the window first shows.
  DismissPopupsNamed discMenu_{"pmVCDs"};
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
};

// Runs the sender on another thread while this one serves, as a second process would.
int SendFromOtherProcess(const AnsiString& text)
{
  std::atomic<bool> done{false};
  int result = -1;
  std::thread t([&]() {
    result = SendToLinkBox("TForm1", "Orva", text, true);
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.join();
  return result;
}

std::string Bounds(const RunBounds& run)
{
  return std::to_string(run.Ms()) + " ms, " + std::to_string(run.Memory()) + " bytes";
}

TEST_F(HostileInputs, ANameEndingInManyDotsCostsNoMoreThanItsLength)
{
  TForm1& f = Create(true);
  // Over the channel: a command naming such a file.
  const AnsiString command = "C:\\a" + AnsiString(40000, '.');
  RunBounds run;
  run.Start();
  EXPECT_EQ(lbSent, SendFromOtherProcess(command));
  EXPECT_TRUE(run.Within(command.size(), 64, 0)) << Bounds(run);
  EXPECT_EQ("", f.LinkBox->Text());

  // In a disc's description (stored compressed, as the player writes it).
  const AnsiString folder = WriteDescription(
      "Dots", {"[system]", "code=D", "[files]", "0=vcd\\Dots\\a" + std::string(40000, '.'),
               "0=vcd\\Dots\\b" + std::string(40000, ' '), "[tracks]", "1=1", "2=2"});
  const std::size_t size = ReadHostBytes(HostPath(folder + "vcd.ini")).size();
  run.Start();
  EXPECT_EQ("D", f.OpenDiscDescription(3, mtVirtualCD, folder));
  EXPECT_TRUE(run.Within(80000, 64, 0)) << Bounds(run) << " for " << size << " bytes stored";
  ASSERT_EQ(2, f.CDTracks->Count());
  EXPECT_EQ("nil", f.MainPlayer->MediaFile(0));
}

TEST_F(HostileInputs, ADropOfManyLinesCostsNoMoreThanItsLength)
{
  TForm1& f = Create(true);
  AnsiString text;
  for (int i = 0; i < 16000; ++i)
    text += "C:\\t\\" + std::to_string(i) + ".qvc\r\n";
  // Blank lines between, and the same name again in other letter case, are taken once.
  text += "\r\n\r\nc:\\T\\7.QVC\r\n";
  FakeDrop drop;
  drop.hasText = true;
  drop.text = text;
  int effect = deCopy;
  RunBounds run;
  run.Start();
  EXPECT_EQ(drAccept, f.Drop(drop, effect));
  // 16,000 lines cost seconds when each line searched the list and each row was compared.
  EXPECT_TRUE(run.Within(text.size(), 64, 0)) << Bounds(run);
  ASSERT_EQ(16000, f.clbSelTitles->Items()->Count());
  EXPECT_EQ("C:\\t\\15999.qvc", f.clbSelTitles->Items()->Strings(15999));
  EXPECT_TRUE(f.clbSelTitles->Checked(0));
  EXPECT_TRUE(f.clbSelTitles->Checked(15999));

  // Leading and trailing full-width blanks, as many as a drop can hold.
  const AnsiString wide = "　";
  AnsiString padded;
  for (int i = 0; i < 40000; ++i)
    padded += wide;
  drop.text = padded + "C:\\t\\x.qvc" + padded + "\r\n" + "C:\\t\\y.qvc";
  run.Start();
  f.Drop(drop, effect);
  EXPECT_TRUE(run.Within(drop.text.size(), 64, 0)) << Bounds(run);
  EXPECT_EQ("C:\\t\\y.qvc", f.clbSelTitles->Items()->Strings(16001));
}

TEST_F(HostileInputs, AFileAddressOfManyNamesCostsNoMoreThanItsLength)
{
  TForm1& f = Create(true);
  AnsiString url = "file://" + AnsiString(root_.DriveC());
  for (int i = 0; i < 200000; ++i)
    url += "/x";
  url += ".qvl";
  FakeDrop drop;
  drop.hasUrl = true;
  drop.url = url;
  ModalResponder r;
  r.ExpectClick("TMessageForm", "OK");
  int effect = deCopy;
  RunBounds run;
  run.Start();
  EXPECT_EQ(drAccept, f.Drop(drop, effect));
  EXPECT_TRUE(run.Within(url.size(), 64, 0)) << Bounds(run);
  // Longer than the host allows: no drive holds it.
  ASSERT_EQ(1u, r.Messages().size());
  EXPECT_EQ(0u, r.Messages()[0].find("このファイルには対応していません"));
}

TEST_F(HostileInputs, LengthsOutsideThePackedPositionsAreDamagedData)
{
  TForm1& f = Create(false);
  struct Case {
    const char* key;
    int length;  // as the track list and the player take it
  } cases[] = {
      {"16777215", 16777215},  // the last that fits 24 bits
      {"8388608", 8388608},    // 2^23: the sign bit of the packed position
      {"16777216", 0},
      {"-5", 0},
      {"-2147483648", 0},
      {"99999999999", 0},
  };
  std::vector<std::string> lines = {"[system]", "code=L", "[files]"};
  for (const Case& c : cases)
    lines.push_back(std::string(c.key) + "=nil");
  const AnsiString folder = WriteDescription("Long", lines);
  ModalResponder r;
  f.OpenDiscDescription(3, mtVirtualCD, folder);
  ASSERT_EQ(static_cast<int>(std::size(cases)), f.CDTracks->Count());
  for (int i = 0; i < f.CDTracks->Count(); ++i) {
    SCOPED_TRACE(cases[i].key);
    const auto item = f.CDTracks->Item(i);
    EXPECT_EQ(i + 1, TrackOfPos(item.EndPos));
    EXPECT_EQ(cases[i].length, PosMilliseconds(item.EndPos));
    EXPECT_EQ(cases[i].length, f.MainPlayer->MediaLength(i));
  }
}

}  // namespace hostile_inputs_test
