// Damaged and hostile transfer containers: read and unpacked, or refused, within bounded memory
// and time, without an escaping exception, and never writing outside the destination.
#include "titledata/transfer/trainer.h"

#include "foundation/data/Compress.h"
#include "foundation/messages/PlainMessage.h"
#include "support/Mutations.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Four bytes, lowest first: 6 becomes 06 00 00 00, and -1 becomes four FF bytes. The shift is made
// on the unsigned value, so negative numbers split up cleanly.
std::string Int32(std::int32_t v)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<std::size_t>(i)] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

std::string Record(const std::string& name, const std::string& data, bool pack)
{
  // The number before the data is the packed size, or 0 when the bytes are stored as they are; the
  // size of the unpacked data is given earlier in either case.
  std::string stored = data;
  std::int32_t p = 0;
  if (pack) {
    TDeltaCode().EncodeBytes(data.data(), data.size(), stored);
    p = static_cast<std::int32_t>(stored.size());
  }
  return "orva" + Int32((40 << 25) | (5 << 21) | (1 << 16)) + Int32(static_cast<std::int32_t>(data.size())) +
         Int32(static_cast<std::int32_t>(name.size())) + name + Int32(p) + stored;
}

// Files below the folder, but not below skip.
int CountFiles(const std::string& folder, const std::string& skip)
{
  int n = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(folder); it != std::filesystem::recursive_directory_iterator(); ++it) {
    if (it->path().string() == skip) {
      // Keeps the walk from entering skip, so nothing below it is counted.
      it.disable_recursion_pending();
      continue;
    }
    n += it->is_regular_file();
  }
  return n;
}

}  // namespace

TEST(HostileContainers, MutatedContainersAreReadOrRefusedWithinBounds)
{
  TestRoot root;
  std::vector<AnsiString> messages;
  // Collects the messages instead of showing them, so no refused container can halt the run.
  const TPlainMessageHook old = SetPlainMessageHook([&](const AnsiString& t) { messages.push_back(t); });
  // The seed is well formed and covers packed and plain records as well as names with and without
  // a folder, so that mutations start close to valid input.
  const std::string seed = "0101" + Int32(6) + "Disc 1" + Record("titles\\a.qvc", "VolSerialNum=1\r\n1,0,0,0,,,\r\n", true) +
                           Record("b.txt", "plain bytes", false) + Record("sub\\c.wav", std::string(40, 'w'), true);
  // Pieces for the mutator: record marks, lengths that are negative or huge, and path parts that
  // could lead out of the destination.
  const std::vector<std::string> tokens = {"orva", "0101", Int32(-1), Int32(0x7FFFFFFF), "..\\", "\\", "BDC1", "C:\\"};
  const std::string out = root.DriveC() + "/out";
  // Counted before the first round. Each round removes its container before counting again, so a
  // difference means that a file was left outside out.
  const int outside = CountFiles(root.Host(), out);

  Mutator m(MutationSeed(31009));
  const int rounds = MutationRounds(1500);
  int listed = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string bytes = m.Mutate(seed, tokens);
    const std::string host = root.DriveC() + "/m" + std::to_string(round % 50) + ".qvz";
    const AnsiString name = "C:\\m" + std::to_string(round % 50) + ".qvz";
    std::remove(host.c_str());
    WriteHostBytes(host, bytes);
    RunBounds run;
    run.Start();
    try {
      TTrainFiles entries;
      AnsiString folder;
      // Counts only containers that were accepted and also had entries.
      listed += ReadTransferFile(name, entries, folder) && entries.Count() > 0;
      // Unpacking writes each file whole and waits for the disk: now and then.
      if (round % 20 == 0) {
        // Rounds 0, 40, 80 pass true as the last argument and rounds 20, 60, 100 pass false, so
        // both ways are tried.
        ExtractTransferFile(nullptr, name, "C:\\out", nullptr, 1, round % 40 == 0);
        std::filesystem::remove_all(out);
      }
    } catch (const std::exception& e) {
      FAIL() << "round " << round << ": " << e.what();
    }
    ASSERT_TRUE(run.Within(bytes.size(), 64, 0)) << "round " << round << ": " << run.Memory() << " bytes, "
                                                       << run.Ms() << " ms";
    std::remove(host.c_str());
    ASSERT_EQ(CountFiles(root.Host(), out), outside) << "round " << round;
  }
  SetPlainMessageHook(old);
  // Guards the test itself: more than a tenth must still be readable, or the mutations only reach
  // the first checks, and at least one must not be.
  EXPECT_GT(listed, rounds / 10);
  EXPECT_LT(listed, rounds);
}
