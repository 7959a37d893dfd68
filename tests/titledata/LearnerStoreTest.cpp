// The learner store and the figures of a learning-result file: folders made, renamed, deleted and
// moved aside only directly below the learner root; the sums, match, repetition and grade of a
// result file.
#include "titledata/learners/ExerciseModes.h"
#include "titledata/learners/HistoryFileModes.h"
#include "titledata/learners/HistoryStats.h"
#include "titledata/learners/LearnerStore.h"

#include "TitleTestUtil.h"
#include "platform/fs/FileSys.h"
#include "platform/text/DateTime.h"
#include "support/ModalResponder.h"
#include "support/TestWorld.h"
#include "titledata/program/PlayFFolders.h"
#include "titledata/program/PlayFModes.h"
#include "titledata/program/PlayFPaths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Fixture for the store tests: each test starts from its own TestRoot, so the learner folders one
// test makes are not there for the next.
class LearnerStore : public ::testing::Test {
protected:
  TestRoot root;
  ModalResponder dialogs;  // nothing may be shown
  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A
  // failure here ends only the helper; the calling test is marked failed but runs on.
  static void AddFolders(std::initializer_list<const char*> names)
  {
    for (const char* n : names)
      ASSERT_TRUE(ForceDirectories(LearnerRootPath() + n));
  }
};

TEST_F(LearnerStore, PathsAndSortedLearners)
{
  // The root ends in a backslash, so a learner's name is appended to it directly and the path of a
  // learner ends in one as well.
  EXPECT_EQ(LearnerRootPath(), GetLearnerPath());
  EXPECT_EQ(LearnerRootPath() + "Taro\\", GetLearnerPath("Taro"));
  EXPECT_EQ(LearnerRootPath() + "Taro\\0123456789\\", LearnerDiscFolder("Taro", "0123456789"));
  EXPECT_EQ(DataDir() + "dicdel\\", DeletedLearnersPath());
  // Must come before the first AddFolders: with no learner made yet the list is empty and no
  // dialog appears.
  EXPECT_TRUE(ListLearnersSorted().empty());
  // The mixed case tells the orders apart: by bytes "Bob" would come first, with case ignored
  // "alice" does.
  AddFolders({"taro", "Bob", "alice"});
  // A plain file in the learner root must not be listed as a learner.
  WriteTitleLines(LearnerRootPath() + "note.txt", {"x"});
  const std::vector<AnsiString> sorted = ListLearnersSorted();
  EXPECT_EQ((std::vector<AnsiString>{"alice", "Bob", "taro"}), sorted);
  // FindLearner gives the index in the list passed to it, ignoring case, or -1 when the name is
  // not there.
  EXPECT_EQ(2, FindLearner(sorted, "TARO"));
  EXPECT_EQ(-1, FindLearner(sorted, "Ken"));
}

TEST_F(LearnerStore, NamesThatReachNoFolderOfTheirOwnAreTakenAndRefused)
{
  AddFolders({"Taro"});
  const struct {
    const char* name;
    // Two separate answers. folder says whether the name can be a folder directly below the root,
    // taken whether LearnerNameTaken reports it as in use. "a\b" is neither, so a name that is not
    // taken is not yet one that can be used; a caller needs both checks.
    bool folder, taken;
  } cases[] = {{"Hana", true, false},   {"taro", true, true},  {"", false, true},
               {" ", false, true},      {".", false, true},    {"..", false, true},
               {"...", false, true},    {"a\\b", false, false}, {"..\\x", false, false},
               {"a/b", false, false},   {"guestA", true, false},
               // A name cut inside a character (a damaged list) would swallow the separator
               // after it; ソ ends in that byte and is a name of its own. A learner named with a
               // bracket before brackets were refused stays one, to be deleted like any other.
               {"a\x81", false, false},  {"ソ", true, false},    {"Class]A", true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.folder, IsLearnerFolderName(c.name)) << c.name;
    EXPECT_EQ(c.taken, LearnerNameTaken(c.name)) << c.name;
    if (!c.folder) {
      // A refused name has to fail in every operation that receives it. In the rename the source
      // "Taro" exists, so only the new name can be the reason for the failure.
      EXPECT_FALSE(CreateLearnerFolder(c.name)) << c.name;
      EXPECT_FALSE(DeleteLearnerFolder(c.name)) << c.name;
      EXPECT_FALSE(RenameLearnerFolder("Taro", c.name)) << c.name;
      EXPECT_FALSE(MoveLearnerToDeleted(c.name, EncodeDateTime(2024, 5, 13, 14, 5, 9, 0)));
    }
  }
  // The root and its learner are still there; nothing was made below a learner.
  EXPECT_TRUE(DirectoryExists(LearnerRootPath() + "Taro"));
  // These are places where "a\b" and "..\x" would have left a folder if a separator in the name
  // had been followed.
  EXPECT_FALSE(DirectoryExists(LearnerRootPath() + "a"));
  EXPECT_FALSE(DirectoryExists(DataDir() + "x"));
  EXPECT_EQ((std::vector<AnsiString>{"Taro"}), ListLearnersSorted());
}

TEST_F(LearnerStore, CreateRenameDeleteAndMoveAside)
{
  EXPECT_TRUE(CreateLearnerFolder("Taro"));  // the root is made with it
  // The prefix is compared with its case, so "Guest" is not reserved while "guestA" is. The rename
  // to "guestA" further down succeeds, so the store does not enforce the reservation; a caller
  // that wants it must ask here first.
  EXPECT_TRUE(HasReservedLearnerPrefix("guestA"));
  EXPECT_TRUE(HasReservedLearnerPrefix("teacher1"));
  EXPECT_FALSE(HasReservedLearnerPrefix("Guest"));
  // Gives the learner a disc folder with a file in it, so that the rename is seen to carry the
  // contents along and the delete to remove a folder that is not empty.
  WriteTitleLines(LearnerDiscFolder("Taro", "D1") + "a.qvd", {"VolSerialNum=D1"});
  ASSERT_TRUE(CreateLearnerFolder("Hana"));
  // Renaming onto an existing learner, or onto itself, fails and keeps both.
  EXPECT_FALSE(RenameLearnerFolder("Taro", "Hana"));
  EXPECT_FALSE(RenameLearnerFolder("Taro", "Taro"));
  EXPECT_FALSE(RenameLearnerFolder("Nobody", "Ken"));
  EXPECT_TRUE(RenameLearnerFolder("Taro", "guestA"));
  EXPECT_TRUE(FileExists(LearnerDiscFolder("guestA", "D1") + "a.qvd"));
  EXPECT_FALSE(DirectoryExists(GetLearnerPath("Taro")));
  EXPECT_TRUE(DeleteLearnerFolder("guestA"));
  EXPECT_FALSE(DirectoryExists(GetLearnerPath("guestA")));
  // Deleting a learner that is already gone reports failure.
  EXPECT_FALSE(DeleteLearnerFolder("guestA"));
  EXPECT_TRUE(DirectoryExists(LearnerRootPath()));
  // The launcher's removal keeps the folder under the name and the time.
  EXPECT_TRUE(MoveLearnerToDeleted("Hana", EncodeDateTime(2024, 5, 13, 14, 5, 9, 0)));
  EXPECT_FALSE(DirectoryExists(GetLearnerPath("Hana")));
  // The time is appended as year, month, day, hour, minute and second without a separator:
  // 14:05:09 on 13 May 2024 becomes 20240513140509.
  EXPECT_TRUE(DirectoryExists(DeletedLearnersPath() + "Hana20240513140509"));
  // The hour is cut, not rounded: 14:59 still gives 14, so two calls for one learner within the
  // same hour give the same name.
  EXPECT_EQ("Taro-2024051314", HourLearnerName("Taro", EncodeDateTime(2024, 5, 13, 14, 59, 0, 0)));
}

TEST(HistoryFileModes, TheModesThatKeepResults)
{
  // Runs past both ends of the set, so a mode wrongly added is caught as well as one left out.
  for (int m = 0; m < 100; ++m) {
    const bool expected = (m >= 6 && m <= 50) || m == 54 || m == 58 || m == 60 || m == 63 ||
                          m == 66 || m == 67 || m == 74;
    EXPECT_EQ(expected, IsHistoryFileMode(m)) << m;
  }
}

TEST(ExerciseModes, TheSetsTheMainWindowAndTheMonitorShare)
{
  const struct {
    bool (*is)(int);
    // Inclusive ranges, a single mode being written as a pair of equal numbers. A mode may be in
    // two sets: 6 is in the first and second, 10 in the first and third. The second and third sets
    // share none.
    std::vector<std::pair<int, int>> members;
  } sets[] = {
      {IsRepeatPauseMode,
       {{6, 6}, {10, 13}, {20, 21}, {29, 31}, {33, 35}, {40, 41}, {43, 43}, {46, 48}, {54, 54},
        {66, 67}}},
      {IsAnswerEditorMode,
       {{6, 9}, {11, 19}, {21, 26}, {32, 32}, {40, 40}, {42, 44}, {46, 47}, {49, 49}, {63, 63},
        {66, 66}}},
      {IsFullBorderMode,
       {{10, 10}, {20, 20}, {27, 31}, {33, 39}, {41, 41}, {45, 45}, {48, 48}, {54, 54}, {58, 58},
        {67, 67}}},
  };
  for (const auto& set : sets)
    for (int m = 0; m < 100; ++m) {
      bool expected = false;
      for (const auto& [first, last] : set.members)
        expected = expected || (m >= first && m <= last);
      EXPECT_EQ(expected, set.is(m)) << m;
    }
}

// Progress limits what the average can earn. Below 50 even an average of 100 gives 76; from 50 an
// average of at least 50 gives 77, from 80 it gives 78, and only at 100 do 95 and 100 reach 79 and
// 80. Full progress also lifts a low average: 80 with 49 gives 76, 100 with 49 gives 77. Progress
// of 0 or less, or a negative average, gives -1, and progress above 100 counts as 100.
TEST(Grades, ByProgressAndAverage)
{
  const struct {
    int progress, average, grade;
  } cases[] = {{0, 100, -1},   {-5, 50, -1},  {1, 0, 76},    {49, 100, 76}, {50, 49, 76},
               {50, 50, 77},   {79, 90, 77},  {80, 49, 76},  {99, 50, 78},  {100, 0, 77},
               {100, 49, 77},  {100, 50, 78}, {100, 89, 78}, {100, 95, 79}, {100, 100, 80},
               {120, 100, 80}, {100, -1, -1}, {60, 40, 76}};
  for (const auto& c : cases)
    EXPECT_EQ(GradeFromScores(c.progress, c.average), c.grade) << c.progress << " " << c.average;
}

// Match is the score sum divided by the answered count, repetition the tries times 100 divided by
// the questions. Both drop the fraction: 99 / 2 gives 49, 700 / 3 gives 233. A divisor of zero
// gives 0, each figure on its own: with one answer and no questions the match is still 50.
TEST(HistoryFigures, MatchAndRepetition)
{
  const struct {
    int scoreSum, answered, questions, trySum, match, repetition;
  } cases[] = {{0, 0, 0, 0, 0, 0},        {0, 0, 5, 0, 0, 0},     {120, 2, 5, 3, 60, 60},
               {300, 3, 3, 7, 100, 233},  {50, 1, 0, 4, 50, 0},   {99, 2, 4, 1, 49, 25}};
  for (const auto& c : cases) {
    TDictationSummary s;
    s.ScoreSum = c.scoreSum;
    s.AnsweredCount = c.answered;
    s.QuestionCount = c.questions;
    s.TrySum = c.trySum;
    EXPECT_EQ(c.match, MatchPercent(s)) << c.scoreSum << "/" << c.answered;
    EXPECT_EQ(c.repetition, RepetitionPercent(s)) << c.trySum << "/" << c.questions;
  }
}

class HistoryStatsTest : public ::testing::Test {
protected:
  TestRoot root;
  ModalResponder dialogs;  // nothing may be shown
  // Writes a result file of four phrases, two of them with a record. The two without one count as
  // questions but not as answered.
  AnsiString Write(const AnsiString& name)
  {
    const AnsiString file = "C:\\dic\\Taro\\D1\\" + name;
    WriteTitleLines(file, {"FileType=AudioCDDictate", "VolFileTitle=Lesson", "VolSerialNum=D1",
                           "1,0,0,0,1,0,1,0,alpha,,,\"DRS=80,DCT=2,DDT=2024/05/13\"",
                           "1,0,0,0,1,0,1,0,beta,,,\"DRS=40,DCT=1,DDT=2024/05/14\"",
                           "1,0,0,0,1,0,1,0,gamma,,,", "1,0,0,0,1,0,1,0,delta,,,"});
    return file;
  }
};

TEST_F(HistoryStatsTest, SumsTheRecordsOfTheFilesMode)
{
  // Scores 80 + 40 = 120 over 2 answers give a match of 60; tries 2 + 1 = 3 over 4 questions give
  // a repetition of 75.
  const TDictationSummary s = GetHistoryStats(Write("lesson.qvd"));
  // The mode comes from the extension alone, in either case; no file of this bare name was
  // written.
  EXPECT_EQ(umDictation, HistoryModeOfFile("lesson.QVD"));
  EXPECT_EQ(120, s.ScoreSum);
  EXPECT_EQ(2, s.AnsweredCount);
  EXPECT_EQ(4, s.QuestionCount);
  EXPECT_EQ(3, s.TrySum);
  // The later of the two DDT dates.
  EXPECT_DOUBLE_EQ(EncodeDateTime(2024, 5, 14, 0, 0, 0, 0), s.LastTry);
  EXPECT_EQ(60, MatchPercent(s));
  EXPECT_EQ(75, RepetitionPercent(s));
  // Here the caller names the mode; for the mode the extension stands for, the sums must agree.
  const TDictationSummary forMode = GetHistoryStatsForMode(Write("lesson.qvd"), umDictation);
  EXPECT_EQ(s.ScoreSum, forMode.ScoreSum);
  EXPECT_EQ(s.QuestionCount, forMode.QuestionCount);
}

TEST_F(HistoryStatsTest, RecordsOutsideTheirRangeSumWithinIt)
{
  // A score is a percentage; tries and blanks may be as large as an int holds, and sum beyond.
  const AnsiString file = "C:\\dic\\Taro\\D1\\big.qvd";
  WriteTitleLines(file, {"FileType=AudioCDDictate", "VolSerialNum=D1",
                         "1,0,0,0,1,0,1,0,a,,,\"DRS=2147483647,DCT=2147483647\"",
                         "1,0,0,0,1,0,1,0,b,,,\"DRS=150,DCT=2147483647\"",
                         "1,0,0,0,1,0,1,0,c,,,\"DRS=-5,DCT=1\""});
  const TDictationSummary s = GetHistoryStats(file);
  // Each score is brought into 0 to 100 before it is added: 100 + 100 + 0. The record with -5
  // still counts as answered, so the match is 200 / 3 = 66.
  EXPECT_EQ(200, s.ScoreSum);
  EXPECT_EQ(3, s.AnsweredCount);
  EXPECT_EQ(3, s.QuestionCount);
  // The sum stops at the largest int instead of wrapping to a negative number, and the repetition
  // worked out from it stops there too.
  EXPECT_EQ(INT32_MAX, s.TrySum);
  EXPECT_EQ(66, MatchPercent(s));
  EXPECT_EQ(INT_MAX, RepetitionPercent(s));
  // KUN makes one record count for that many questions, answers and scores, so those three sums
  // reach the limit. Tries are added once per record, 1 + 1 = 2.
  const AnsiString blanks = "C:\\dic\\Taro\\D1\\blanks.qvd";
  WriteTitleLines(blanks, {"FileType=AudioCDDictate", "VolSerialNum=D1",
                           "1,0,0,0,1,0,1,0,a,,,\"DRS=100,DCT=1,KUN=2147483647\"",
                           "1,0,0,0,1,0,1,0,b,,,\"DRS=100,DCT=1,KUN=2147483647\""});
  const TDictationSummary b = GetHistoryStats(blanks);
  EXPECT_EQ(INT32_MAX, b.QuestionCount);
  EXPECT_EQ(INT32_MAX, b.AnsweredCount);
  EXPECT_EQ(INT32_MAX, b.ScoreSum);
  EXPECT_EQ(2, b.TrySum);
}

TEST_F(HistoryStatsTest, TheSharedExtensionCountsAsTheFirstKind)
{
  EXPECT_EQ(umGojunDictate, HistoryModeOfFile("C:\\x\\lesson.qvgd"));
  EXPECT_TRUE(IsResultFileExtension(".QVGD"));
  EXPECT_FALSE(IsResultFileExtension(".qvc"));
}

TEST_F(HistoryStatsTest, MissingUnreadableAndForeignFilesGiveZeros)
{
  // A readable result file in the same folder, whose figures must not turn up for the files asked
  // for below.
  Write("lesson.qvd");
  // The record is a valid one, so the zeros for this file can come only from its extension.
  WriteTitleLines("C:\\dic\\Taro\\D1\\lesson.txt", {"VolSerialNum=D1", "1,0,0,0,1,0,1,0,a,,,\"DRS=80,DCT=2\""});
  WriteHostBytes(root.DriveC() + "/dic/Taro/D1/bad.qvd", "BDC1 damaged");
  for (const char* f : {"C:\\dic\\Taro\\D1\\none.qvd", "C:\\dic\\Taro\\D1\\lesson.txt",
                        "C:\\dic\\Taro\\D1\\bad.qvd"}) {
    const TDictationSummary s = GetHistoryStats(f);
    EXPECT_EQ(0, s.ScoreSum) << f;
    EXPECT_EQ(0, s.AnsweredCount) << f;
    EXPECT_EQ(0, s.QuestionCount) << f;
    EXPECT_EQ(0, s.TrySum) << f;
    EXPECT_EQ(0, s.LastTry) << f;
  }
}

// The base folder source is global and holds a lambda that refers to a local of the test. TearDown
// removes it, or a later call would read a variable that no longer exists.
class PlayerPaths : public ::testing::Test {
protected:
  void TearDown() override { SetPlayerBaseFolderSource(nullptr); }
};

TEST_F(PlayerPaths, StoredPathsFollowTheBaseFolderOfTheOpenDisc)
{
  AnsiString base = "C:\\Orva\\";
  // Captured by reference: the source is asked again on each call, so the new value of base below
  // takes effect without setting the source again.
  SetPlayerBaseFolderSource([&] { return base; });
  EXPECT_EQ("C:\\Orva\\titles\\a.qvc", ExpandPlayerRelativePath("titles\\a.qvc"));
  EXPECT_EQ("titles\\a.qvc", ExtractPlayerRelativePath("C:\\Orva\\titles\\a.qvc"));
  base = "E:\\orva\\player\\";
  EXPECT_EQ("E:\\orva\\player\\titles\\a.qvc", ExpandPlayerRelativePath("titles\\a.qvc"));
  SetPlayerBaseFolderSource(nullptr);
  EXPECT_EQ("", CurrentPlayerBaseFolder());
}

}  // namespace
