/*
 * Checks the functions that work on Windows path text: splitting, joining, expanding, comparing,
 * matching masks and keeping container entries inside a folder. Paths are CP932 bytes, so the
 * cases lean on characters whose second byte equals an ASCII sign such as the backslash. Most
 * cases need text alone, but expanding a relative path also depends on the current directory,
 * which TestRoot sets up. The last test bounds the time spent on very long names.
 */
#include "platform/fs/FilePaths.h"
#include "platform/fs/HostPath.h"
#include "platform/fs/FileSys.h"
#include "support/Mutations.h"
#include "support/Scaling.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// One input path with the part each Extract function must return for it.
struct PathCase {
  const char* in;
  const char* path;
  const char* dir;
  const char* name;
  // Includes the dot, and looks at the last name only: C:\a.d\b has no extension although its
  // folder has a dot.
  const char* ext;
  // For a network path the server and share together take the place of the drive letter.
  const char* drive;
};

// ソ is 83 5C and 表 is 95 5C: their trail byte is the backslash and must never split a path.
const PathCase pathCases[] = {
  {"C:\\a\\b.txt", "C:\\a\\", "C:\\a", "b.txt", ".txt", "C:"},
  {"C:\\b.txt", "C:\\", "C:\\", "b.txt", ".txt", "C:"},
  {"C:\\a.d\\b", "C:\\a.d\\", "C:\\a.d", "b", "", "C:"},
  {"C:b.qvc", "C:", "C:", "b.qvc", ".qvc", "C:"},
  {"name", "", "", "name", "", ""},
  {"C:\\ソ\\表", "C:\\ソ\\", "C:\\ソ", "表", "", "C:"},
  {"C:\\データ表", "C:\\", "C:\\", "データ表", "", "C:"},
  {"C:\\表\\", "C:\\表\\", "C:\\表", "", "", "C:"},
  {"\\\\srv\\share\\x.doc", "\\\\srv\\share\\", "\\\\srv\\share", "x.doc", ".doc", "\\\\srv\\share"},
};

TEST(FilePaths, ExtractHelpersStepOverDoubleByteCharacters)
{
  for (const PathCase& c : pathCases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ExtractFilePath(c.in), c.path);
    EXPECT_EQ(ExtractFileDir(c.in), c.dir);
    EXPECT_EQ(ExtractFileName(c.in), c.name);
    EXPECT_EQ(ExtractFileExt(c.in), c.ext);
    EXPECT_EQ(ExtractFileDrive(c.in), c.drive);
  }
}

TEST(FilePaths, TrailingBackslashAndExtensionChanges)
{
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(IncludeTrailingBackslash("C:\\表"), "C:\\表\\");
  EXPECT_EQ(IncludeTrailingBackslash(""), "\\");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\"), "C:");
  // The last byte is 5C, but it is the second half of ソ, so there is no backslash to take off.
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\ソ"), "C:\\ソ");
  EXPECT_EQ(ExcludeTrailingBackslash("C:\\ソ\\"), "C:\\ソ");
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\c.qvc", ".qvz"), "C:\\a.b\\c.qvz");
  // The dot in a.b belongs to the folder, so the new extension is appended instead of replacing
  // text from that dot on.
  EXPECT_EQ(ChangeFileExt("C:\\a.b\\c", ".qvz"), "C:\\a.b\\c.qvz");
  EXPECT_EQ(ChangeFileExt("C:\\表.txt", ""), "C:\\表");
  // Positions count bytes from 1. In a\表 the backslash is byte 2, and byte 4 is also 5C but only
  // the trail byte of 表.
  EXPECT_EQ(LastDelimiter("\\", "a\\表"), 2);
}

TEST(FilePaths, ExpandFileNameResolvesAgainstTheCurrentDirectory)
{
  TestRoot root;
  // The relative cases below are right only from this directory, so the test stops here if it
  // differs.
  ASSERT_EQ(GetCurrentDir(), "C:\\");
  EXPECT_EQ(ExpandFileName("a\\b"), "C:\\a\\b");
  EXPECT_EQ(ExpandFileName("c:/x/./y/../z"), "C:\\x\\z");
  // Steps above the root are dropped, so both .. parts vanish and etc lands directly under C:\.
  EXPECT_EQ(ExpandFileName("C:\\..\\..\\etc"), "C:\\etc");
  EXPECT_EQ(ExpandFileName("C:\\a\\b. . \\c"), "C:\\a\\b\\c");
  // A part made only of dots, longer than .., trims to nothing and is left out; it does not climb.
  EXPECT_EQ(ExpandFileName("C:\\a\\...\\c"), "C:\\a\\c");
  EXPECT_EQ(ExpandFileName("C:\\a\\"), "C:\\a\\");
  EXPECT_EQ(ExpandFileName("D:rel"), "D:\\rel");
  EXPECT_EQ(ExpandFileName("\\top"), "C:\\top");
  EXPECT_EQ(ExpandFileName("C:\\ソ\\..\\表"), "C:\\表");
  // The share acts as the root: the first .. removes a, and the second has nothing left to remove.
  EXPECT_EQ(ExpandFileName("\\\\srv\\share\\a\\..\\..\\b"), "\\\\srv\\share\\b");
  EXPECT_EQ(ExpandFileName(""), "");
}

TEST(FilePaths, NameRulesAndComparison)
{
  for (const char* bad : {"a?b", "a*", "a:b", "a|b", "a<b", "a>b", "a\"b", "a/b", "a\\b", "", ".", "..", "...", "CON", "nul.txt", "com1", "LPT9.log"})
    EXPECT_FALSE(IsValidWinName(bad)) << bad;
  // The names ending in a dot or a blank are valid here even though trimming shortens them. The
  // full-width question mark is a double-byte character and no wildcard.
  for (const char* good : {"a;b,c", "ソ", "表.txt", "name.", "x ", "con2", "？"})
    EXPECT_TRUE(IsValidWinName(good)) << good;
  EXPECT_EQ(TrimNameEnd("abc. . "), "abc");
  // A dot after a lead byte is its trail byte, and stays with it.
  EXPECT_EQ(TrimNameEnd("a\x81.. "), "a\x81.");
  EXPECT_EQ(TrimNameEnd("\x81\x40. "), "\x81\x40");
  EXPECT_EQ(TrimNameEnd(". ."), "");
  EXPECT_TRUE(SameFileName("Title.QVC", "title.qvc"));
  // Only ASCII letters fold: the trail byte 0x5C/0x61 of a double-byte character stays as it is.
  EXPECT_FALSE(SameFileName("\x83\x61", "\x83\x41"));
  // Folding makes this C against D, hence negative. Compared as raw bytes, a (61) would come after
  // A (41) and the sign would flip.
  EXPECT_LT(CompareFileNames("abc", "ABD"), 0);
  EXPECT_EQ(UpperFileName("a\x83\x61z"), "A\x83\x61Z");
}

TEST(FilePaths, WildcardMasks)
{
  // The mask *.* also takes names without a dot, and *. takes only those. Brackets are plain
  // characters, and ? stands for one whole character, be it one byte or two.
  struct { const char* name; const char* mask; bool match; } cases[] = {
    {"a.qvc", "*.qvc", true},   {"A.QVC", "*.qvc", true},  {"a.qvcx", "*.qvc", false},
    {"noext", "*.*", true},     {"noext", "noext.*", true}, {"noext", "*.", true},
    {"a.b", "*.", false},       {"voice[12].wav", "voice[*].wav", true},
    {"voice.wav", "voice[*].wav", false}, {"abc", "a?c", true}, {"ac", "a?c", false},
    {"表a", "表?", true},       {"\x95\x5C", "?", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FilePaths, ContainerEntriesStayInsideTheirFolder)
{
  AnsiString path;
  EXPECT_TRUE(ContainedEntryPath("C:\\Orva\\titles", "disc\\表.qvc", path));
  EXPECT_EQ(path, "C:\\Orva\\titles\\disc\\表.qvc");
  EXPECT_TRUE(ContainedEntryPath("C:\\t\\", "a/b.txt", path));
  EXPECT_EQ(path, "C:\\t\\a\\b.txt");
  // A .. is refused even where the result would stay inside, as in a/../x. Parts such as ... or ".
  // ." are refused as well, since trimming leaves nothing of them.
  for (const char* bad : {"", "\\x", "/etc/passwd", "C:\\x", "c:x", "\\\\srv\\s\\x", "..\\x", "a\\..\\..\\x",
                          "a/../x", ".\\x", "...\\x", ". .\\x", "a\\b?", "a:b"}) {
    EXPECT_FALSE(ContainedEntryPath("C:\\t", bad, path)) << bad;
    // A refusal also clears the path, so the result of an earlier accepted entry cannot be used by
    // mistake.
    EXPECT_EQ(path, "");
  }
}

TEST(FilePaths, APathLiesInAFolderNameByNameNotByItsText)
{
  struct Case {
    const char* folder;
    const char* path;
    bool inside;
  };
  // The folder itself counts as inside. Both sides are resolved first, so file\..\pic is judged as
  // voradezidid\pic, and an empty folder or path gives false.
  const Case cases[] = {
      {"C:\\Orva\\voradezidid\\file", "C:\\Orva\\voradezidid\\file", true},
      {"C:\\Orva\\voradezidid\\file", "c:\\orva\\VORADEZIDID\\File\\a\\b", true},
      {"C:\\Orva\\voradezidid\\file\\", "C:\\Orva\\voradezidid\\file\\表", true},
      // A sibling whose name begins with the folder's name is beside it, not in it.
      {"C:\\Orva\\voradezidid\\file", "C:\\Orva\\voradezidid\\file2", false},
      {"C:\\Orva\\voradezidid\\file", "C:\\Orva\\voradezidid\\file2\\x", false},
      {"C:\\Orva\\voradezidid\\file", "C:\\Orva\\voradezidid", false},
      {"C:\\Orva\\voradezidid\\file", "C:\\Orva\\voradezidid\\file\\..\\pic", false},
      {"C:\\Orva\\voradezidid\\file", "D:\\Orva\\voradezidid\\file", false},
      {"C:\\Orva\\voradezidid\\file", "\\\\srv\\C:\\Orva\\voradezidid\\file", false},
      {"\\\\srv\\share", "\\\\srv\\share\\a", true},
      {"", "C:\\a", false},
      {"C:\\a", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPathInFolder(c.folder, c.path), c.inside) << c.folder << " / " << c.path;
}

} // namespace

TEST(FilePaths, ANameEndingInManyDotsCostsNoMoreThanItsLength)
{
  TestRoot root;
  // Every name check trimmed the end by looking at each character from the start again: 40,000
  // dots took seconds.
  const AnsiString name = "C:\\a" + AnsiString(40000, '.');
  RunBounds run;
  run.Start();
  // The dots trim away, leaving C:\a, which this test has not created.
  EXPECT_FALSE(FileExists(name));
  EXPECT_EQ(TrimNameEnd(AnsiString(80000, '.') + "x" + AnsiString(80000, ' ')), AnsiString(80000, '.') + "x");
  // The bound grows with the bytes handled: the file name plus the 80,000 dots, one x and 80,000
  // blanks of the trim above.
  EXPECT_TRUE(run.Within(name.size() + 160001, 64, 0)) << run.Ms() << " ms";
  // And the cost grows with the length, not with its square.
  auto dots = [](int n) {
    // The size is captured by value because the returned function runs after dots has returned.
    return [n] {
      EXPECT_FALSE(FileExists("C:\\a" + AnsiString(static_cast<std::size_t>(n), '.')));
      const AnsiString kept = AnsiString(static_cast<std::size_t>(n), '.') + "x";
      EXPECT_EQ(TrimNameEnd(kept + AnsiString(static_cast<std::size_t>(n), ' ')), kept);
    };
  };
  const TScalingRuns runs = FastestRuns(dots(5000), dots(5000 * kScalingStep), 3);
  // A linear cost makes the large run take about kScalingStep times as long as the small one, a
  // quadratic cost about the square of that.
  EXPECT_LT(runs.Ratio(), kLinearRatioLimit) << runs.Small << " s, " << runs.Large << " s";
}
