// Seeded mutations of what the main window takes from outside: a title's header keys, a disc's
// description ("vcd.ini"), the disc names ("PlayCDs.ini"), the title history of "Play.ini", word
// dictionaries, link files, link commands and dropped texts and addresses. Each damaged input is
// taken or refused without an escaping exception, within memory and processor time bounded by its
// size, as the readers' mutation tests bound theirs. Messages and windows that come up on the way
// are answered as their close box would (counted, not checked: a damaged input may well deserve one).
#include "mainwindow/PlayU.h"

#include "DemoDisc.h"
#include "platform/sys/Timer.h"
#include "titledata/title/PlayTitles.h"
#include "mainwindow/shell/MainHelpers.h"
#include "foundation/system/LinkBoxWindow.h"
#include "foundation/data/Compress.h"
#include "foundation/data/Consts.h"
#include "foundation/data/DataFile.h"
#include "platform/classes/StringList.h"
#include "platform/fs/FilePaths.h"
#include "platform/fs/FileSys.h"
#include "platform/fs/HostPath.h"
#include "platform/text/Numbers.h"
#include "platform/ui/DropTarget.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/StdCtrls.h"
#include "support/FakeSeams.h"
#include "support/Mutations.h"
#include "support/TestDrives.h"
#include "support/TestMedia.h"
#include "support/TestWorld.h"
#include "support/VirtualClock.h"
#include "titledata/program/PlayFDiscs.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFPaths.h"
#include "titledata/title/PlayPackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace window_mutations_test {

// Feeds damaged input to a live main window through one shared loop. Each test builds a
// well-formed seed and hands Rounds two callbacks: one damages the seed and returns the size that
// bounds the cost, the other passes the result to a window method. The window lasts for all rounds
// of a test, so what one round leaves in it is the starting state of the next. Hooks answer modal
// forms and popup menus, so that a round does not wait for a user. FakeDrop carries the damaged
// text or address for the drop test.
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

// Pieces handed to Mutate beside a seed: separators, section heads and keys from the seeds below,
// and numbers at or past the limits of an int. 16777216 is one more than the largest length that
// fits 24 bits. The zero byte is built by count because a "\0" literal would become an empty
// string.
const std::vector<std::string> kTokens = {
    ",",          "\"",         "=",          "\r\n",      "\\",         "..\\",       "2147483647",
    "-2147483648", "99999999999", "16777216",  "[files]\r\n", "[tracks]\r\n", "[History]\r\n",
    "openorva=",  "##\r\n",     "!!\r\n",     "file:///",  "C:\\",       std::string(200, '.'),
    std::string(1, '\0'),       "\x81",       "--Virtual CD--", "usingmode=", "TitleFile="};

class WindowMutations : public ::testing::Test {
protected:
  // The order matters: hooks and demo disc are in place before the window exists, so whatever it
  // opens or reads while starting already finds them.
  void SetUp() override
  {
    clock_ = std::make_unique<TVirtualClock>();
    previousModal_ = SetModalHook([this](TCustomForm&) {
      ++answered_;
      return static_cast<int>(mrCancel);
    });
    previousPopup_ = SetPopupMenuHook([this](TPopupMenu&, int, int) -> TMenuItem* {
      ++answered_;
      return nullptr;
    });
    EXPECT_TRUE(MakeDemoDisc(ExeDir(), true));
    Form1 = new TForm1(nullptr);
    // The fakes are set between the constructor and AfterConstruction, so that start-up work done
    // there already meets them.
    Form1->Monitor = &monitor_;
    Form1->Windows = &windows_;
    Form1->AfterConstruction();
    Form1->Show();
  }
  void TearDown() override
  {
    // The window goes first, while the hooks still answer anything it raises on closing. After
    // that the earlier hooks are put back for later tests.
    Form1->Free();
    Form1 = nullptr;
    SetModalHook(previousModal_);
    SetPopupMenuHook(previousPopup_);
  }
  TForm1& F() { return *Form1; }

  // Runs the rounds: each writes its damaged input (returning its size) and feeds it to the
  // window, which must take or refuse it within the bounds.
  void Rounds(std::uint32_t seed, int usual, const std::function<std::size_t(Mutator&, int)>& write,
              const std::function<void(int)>& feed)
  {
    Mutator m(MutationSeed(seed));
    const int rounds = MutationRounds(usual);
    for (int round = 0; round < rounds; ++round) {
      // Written before the measurement starts, so that making the damaged input is not charged to
      // the window.
      const std::size_t size = write(m, round);
      RunBounds run;
      run.Start();
      try {
        // A failure here or in the bounds check below returns from Rounds alone, not from the
        // test. The tests therefore call Rounds as their last step; code placed after it would
        // still run.
        feed(round);
      } catch (const std::exception& e) {
        FAIL() << "round " << round << ": " << e.what();
      }
      // The allowance depends on the size that write returned, so a callback must count all the
      // input it made. Too small a number would fail an input that was handled properly.
      ASSERT_TRUE(run.Within(size, 256, 0))
          << "round " << round << ": " << run.Memory() << " bytes, " << run.Ms() << " ms";
    }
  }

  // Lines stored as the player stores them ("BDC1"), or, every third round, the stored bytes
  // damaged instead of the text.
  static std::size_t WriteCompressed(Mutator& m, const AnsiString& file, const std::string& plain, int round)
  {
    TCompressStringList lines;
    // Rounds 1, 2, 4 and 5 damage the text and then pack it properly, so the damage gets as far as
    // the code reading the lines. Rounds 0, 3 and 6 pack the text intact and damage the stored
    // bytes, which tries the unpacking itself.
    lines.SetText(round % 3 ? m.Mutate(plain, kTokens) : plain);
    lines.SaveToFile(file);
    if (round % 3 == 0) {
      const std::string host = HostPath(file);
      const std::string bytes = m.Mutate(ReadHostBytes(host));
      std::remove(host.c_str());
      WriteHostBytes(host, bytes);
    }
    // The text's length is added because a small packed file can unpack to much more, and the
    // stored size by itself would set too tight a bound.
    return ReadHostBytes(HostPath(file)).size() + plain.size();
  }
  // For files kept as plain text. There is nothing to unpack, so the size of the damaged bytes is
  // the whole input.
  static std::size_t WritePlain(Mutator& m, const AnsiString& file, const std::string& plain)
  {
    const std::string host = HostPath(file);
    const std::string bytes = m.Mutate(plain, kTokens);
    std::remove(host.c_str());
    WriteHostBytes(host, bytes);
    return bytes.size();
  }
  static std::string TextOf(const AnsiString& file)
  {
    TCompressStringList lines;
    lines.LoadFromFile(file);
    return lines.Text();
  }

  // The index is not checked here; the tests use 0 to 2.
  AnsiString DemoTitle(int i) { return DemoDiscTitleFiles(ExeDir())[static_cast<std::size_t>(i)]; }
  AnsiString DemoFolder() { return ExeDir() + "vcd\\" + DemoDiscFolder + "\\"; }

  // drives_ is built from root_, so root_ has to stay declared before it.
  TestRoot root_;
  TestDrives drives_{root_};
  std::unique_ptr<TVirtualClock> clock_;
  SimMediaScope sim_;
  TFakeMonitor monitor_;
  TFakeWindowFactory windows_;
  TModalHook previousModal_;
  TPopupMenuHook previousPopup_;
  int answered_ = 0;
};

TEST_F(WindowMutations, TitleHeaderKeys)
{
  const std::string seed = TextOf(DemoTitle(0));
  // Makes sure the seed really holds header keys; otherwise the rounds would damage a text that
  // tests nothing.
  ASSERT_NE(seed.find("VolSerialNum="), std::string::npos);
  const AnsiString folder = ExtractFilePath(DemoTitle(0));
  Rounds(
      58001, 100,
      [&](Mutator& m, int round) {
        // Twenty names are used in turn, so round 20 writes m0.qvc again. The feeding callback has
        // to build the same name from the round.
        return WriteCompressed(m, folder + "m" + IntToStr(round % 20) + ".qvc", seed, round);
      },
      [&](int round) { F().OpenTitle(folder + "m" + IntToStr(round % 20) + ".qvc", true); });
}

TEST_F(WindowMutations, DiscDescriptions)
{
  const std::string seed = TextOf(DemoFolder() + "vcd.ini");
  ASSERT_NE(seed.find("[files]"), std::string::npos);
  const AnsiString folder = ExeDir() + "vcd\\Mutated\\";
  ForceDirectories(folder);
  Rounds(
      58002, 300, [&](Mutator& m, int round) { return WriteCompressed(m, folder + "vcd.ini", seed, round); },
      [&](int) { F().OpenDiscDescription(3, mtVirtualCD, folder); });
}

TEST_F(WindowMutations, DiscNames)
{
  // The serial names both the folder of the file and the section inside it, so an empty one would
  // make the seed meaningless.
  ASSERT_FALSE(F().DiscSerial.empty());
  const AnsiString file = DiscTitlesFolder(ExeDir(), F().DiscSerial) + "PlayCDs.ini";
  const std::string seed = "[" + F().DiscSerial + "]\r\nTitle=Demo\r\n1=Track one\r\n2=Track two\r\n";
  Rounds(
      58003, 400, [&](Mutator& m, int) { return WritePlain(m, file, seed); },
      [&](int) { F().LoadDiscNames(); });
}

TEST_F(WindowMutations, TitleHistory)
{
  // The settings are written first so that the seed is a real Play.ini, to which one history entry
  // of four fields is added: drive state, disc code, folder and title path.
  F().WriteSettings();
  const AnsiString file = DataDir() + "Play.ini";
  std::string seed = ReadHostBytes(HostPath(file));
  ASSERT_FALSE(seed.empty());
  seed += "[History]\r\n0=" + std::string(DriveStateLabels[dsVirtualCD]) + "," + DemoDiscCode + ",\\" +
          DemoDiscFolder + "," + ExtractPlayerRelativePath(DemoTitle(0)) + "\r\n";
  Rounds(
      58004, 200, [&](Mutator& m, int) { return WritePlain(m, file, seed); },
      [&](int) {
        // Emptied before each read, so that entries of earlier rounds are not carried into this
        // one's cost.
        F().TitleHistory->Clear();
        F().ReadSettings();
      });
}

TEST_F(WindowMutations, WordDictionaries)
{
  // Three entries, each opened by "##" and followed by 13 lines, with "!!" after the last. Both
  // marks are also among the tokens.
  std::string seed = "words\r\n";
  for (const char* w : {"book", "run", "apple"}) {
    seed += "##\r\n" + std::string(w) + "\r\nbuk\r\nu\r\nu\r\nbk\r\n1\r\n1\r\n4\r\n名\r\n" + w +
            "\r\nA\r\nB\r\n" + w + "s\r\n";
  }
  seed += "!!\r\n";
  const AnsiString folder = ExeDir() + "dics\\";
  ForceDirectories(folder);
  Rounds(
      58005, 400,
      [&](Mutator& m, int round) {
        return WriteCompressed(m, folder + "w" + IntToStr(round % 2) + ".dat", seed, round);
      },
      [&](int round) {
        F().LoadWordsDic(folder + "w" + IntToStr(round % 2) + ".dat");
        // Looks words up after loading, so that a dictionary taken in spite of its damage is used
        // and not merely read.
        F().TitleHasDictionaryWords(F().Package);
      });
}

// Builds an undamaged link command: five name=value pairs joined by CommaText behind "openorva=".
AnsiString OpenOrvaLine(const AnsiString& title)
{
  TStringList v;
  v.Add(AnsiString("DriveState=") + DriveStateLabels[dsVirtualCD]);
  v.Add(AnsiString("VolSerialNum=") + DemoDiscCode);
  v.Add(AnsiString("CDName=\\") + DemoDiscFolder);
  v.Add("TitleFile=" + ExtractPlayerRelativePath(title));
  v.Add("usingmode=72");
  return "openorva=" + v.CommaText();
}

TEST_F(WindowMutations, LinkFilesAndTheirCommands)
{
  const std::string seed = "[link]\r\n" + OpenOrvaLine(DemoTitle(1)) + "\r\n";
  const AnsiString folder = "C:\\links\\";
  ForceDirectories(folder);
  Rounds(
      58006, 200,
      [&](Mutator& m, int round) {
        return WriteCompressed(m, folder + "l" + IntToStr(round % 10) + ".qvl", seed, round);
      },
      [&](int round) {
        AnsiString command;
        F().ReadLinkFile(folder + "l" + IntToStr(round % 10) + ".qvl", true, command);
        // Whatever command the damaged file yielded goes on to the link box, so one round tries
        // both the file reader and the command reader. The box is then emptied for the next round.
        F().LinkBox->SetText(command);
        F().LinkBox->SetText("");
      });
}

TEST_F(WindowMutations, LinkCommands)
{
  const std::string seed = OpenOrvaLine(DemoTitle(2));
  // Declared outside the callbacks because one fills it and the other reads it.
  AnsiString command;
  Rounds(
      58007, 300,
      [&](Mutator& m, int) {
        command = m.Mutate(seed, kTokens);
        return command.size();
      },
      [&](int) {
        F().LinkBox->SetText(command);
        F().LinkBox->SetText("");
      });
}

TEST_F(WindowMutations, DroppedTextsAndAddresses)
{
  const std::string text = DemoTitle(0) + "\r\n" + DemoTitle(1) + "\r\n\r\n" + DemoTitle(2) + "\r\n";
  const std::string url = "file://" + root_.DriveC() + "/links/a%20b.qvl";
  FakeDrop drop;
  Rounds(
      58008, 400,
      [&](Mutator& m, int round) {
        // Starts from an empty drop each time; otherwise the text of the round before would still
        // be offered and counted in the size. Odd rounds drop a text, even ones an address.
        drop = FakeDrop();
        if (round % 2) {
          drop.hasText = true;
          drop.text = m.Mutate(text, kTokens);
        } else {
          drop.hasUrl = true;
          drop.url = m.Mutate(url, kTokens);
        }
        return drop.text.size() + drop.url.size();
      },
      [&](int) {
        int effect = deCopy;
        F().Drop(drop, effect);
        // Keeps a timer that the drop may have left running from firing into a later round.
        F().tmEvent->SetEnabled(false);
      });
}

}  // namespace window_mutations_test
