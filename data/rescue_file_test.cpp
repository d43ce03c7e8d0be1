#include "data/rescue_file.h"

#include <unistd.h>

#include <memory>

#include <gtest/gtest.h>

#include "data/check_problem_data.h"
#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// 21 December 2026, 00:30:00 local time.
std::time_t When() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 21;
  t.tm_min = 30;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST(RescueFileTest, NamesCarryDateTimeAndAttempt) {
  EXPECT_EQ(RescueFileName(When()), "VARDELO-RESCUE-20261221-003000.KVI");
  EXPECT_EQ(RescueFileName(When(), 2), "VARDELO-RESCUE-20261221-003000-2.KVI");
}

// An unfinished problem (the completeness check fails) is written all the
// same and reads back whole: the same values, the same verdict of the check.
TEST(RescueFileTest, IncompleteProblemIsWrittenAndReadsBackWhole) {
  const auto folder = TempFolder();
  auto typed = std::make_unique<ProblemData>();
  MakeTestCellA(*typed);
  typed->DaysPerMonth = 0;  // not entered yet
  ASSERT_EQ(CheckProblemData(*typed, CheckMode::kFull), ResultCode::kFailure);

  std::string path;
  FileResult r = WriteRescueFile(*typed, false, folder.string(), When(), &path);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(path, (folder / "VARDELO-RESCUE-20261221-003000.KVI").string());

  auto back = std::make_unique<ProblemData>();
  FileResult read = ReadDataText(*back, ReadBytes(path));
  EXPECT_EQ(read.code, ResultCode::kFailure) << "only the completeness check fails";
  EXPECT_TRUE(read.dataIncorrect);
  EXPECT_EQ(FormatDataFile(*back), ReadBytes(path)) << "every value came back";
  EXPECT_EQ(back->DaysPerMonth, 0);
  EXPECT_EQ(back->ProblemTitle, typed->ProblemTitle);
  // A complete problem rescued reads back and passes.
  MakeTestCellA(*typed);
  ASSERT_TRUE(WriteRescueFile(*typed, false, folder.string(), When(), &path).ok());
  EXPECT_TRUE(ReadDataText(*back, ReadBytes(path)).ok());
}

TEST(RescueFileTest, RestartProblemIsRescuedAsRestartData) {
  const auto folder = TempFolder();
  auto typed = std::make_unique<ProblemData>();
  MakeTestCellARestart(*typed);
  std::string path;
  ASSERT_TRUE(WriteRescueFile(*typed, true, folder.string(), When(), &path).ok());
  auto back = std::make_unique<ProblemData>();
  ASSERT_TRUE(ReadRestartText(*back, ReadBytes(path)).ok());
  EXPECT_EQ(FormatRestartFile(*back), FormatRestartFile(*typed));
  EXPECT_EQ(ReadDataText(*back, ReadBytes(path)).code, ResultCode::kOtherKind);
}

TEST(RescueFileTest, NeverWritesOverAFile) {
  const auto folder = TempFolder();
  WriteBytes(folder / RescueFileName(When()), "older rescue");
  WriteBytes(folder / RescueFileName(When(), 2), "another");
  // A link named like the next one must not be followed either.
  ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / RescueFileName(When(), 3)).c_str()),
            0);
  auto typed = std::make_unique<ProblemData>();
  MakeTestCellA(*typed);
  std::string path;
  ASSERT_TRUE(WriteRescueFile(*typed, false, folder.string(), When(), &path).ok());
  EXPECT_EQ(path, (folder / RescueFileName(When(), 4)).string());
  EXPECT_EQ(ReadBytes(folder / RescueFileName(When())), "older rescue");
  EXPECT_EQ(ReadBytes(folder / RescueFileName(When(), 2)), "another");
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
}

TEST(RescueFileTest, FailuresSayWhyAndLeaveNothing) {
  const auto folder = TempFolder();
  auto typed = std::make_unique<ProblemData>();
  MakeTestCellA(*typed);
  std::string path = "unchanged";
  FileResult r = WriteRescueFile(*typed, false, (folder / "missing").string(), When(), &path);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.reason.find("cannot create file"), std::string::npos) << r.reason;
  EXPECT_EQ(path, "unchanged");

  typed->NumFoundationLayers = kMaxFoundationLayers + 1;  // cannot be written at all
  r = WriteRescueFile(*typed, false, folder.string(), When(), &path);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.dataIncorrect);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace data
