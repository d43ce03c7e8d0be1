#include "data/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using testing::NewProblem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A save whose check fails leaves an older good file exactly as it was and no temporary file.
TEST(SaveTest, FailedCheckKeepsTheOldFile) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "an older good file\r\n");
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->FileKind = 0;
  problem->Material[1][3] = 0.5f;
  problem->DaysPerMonth = 0;  // fails the check

  float result = 0;
  WriteDataFile(*problem, path.string(), result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(ReadBytes(path), "an older good file\r\n");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
  // The in-memory effects of the write stay.
  EXPECT_EQ(problem->FileKind, 1);
  EXPECT_EQ(problem->Material[1][3], 0.04f);

  const FileResult again = WriteDataFile(*problem, (folder / "NEW.KVI").string());
  EXPECT_EQ(again.reason,
            "desiccation: the number of time periods per month 0 is not greater than 0");
  EXPECT_TRUE(again.dataIncorrect);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(SaveTest, SuccessReplacesTheFileAndKeepsItsPermissions) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  ASSERT_TRUE(WriteDataFile(*problem, path.string()).ok());
  EXPECT_EQ(ReadBytes(path), FormatDataFile(*problem));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(SaveTest, ALinkedFileIsReplacedBehindTheLink) {
  const auto folder = TempFolder();
  WriteBytes(folder / "REAL.KVI", "old");
  fs::create_symlink("REAL.KVI", folder / "LINK.KVI");
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  ASSERT_TRUE(WriteDataFile(*problem, (folder / "LINK.KVI").string()).ok());
  EXPECT_TRUE(fs::is_symlink(folder / "LINK.KVI"));
  EXPECT_EQ(ReadBytes(folder / "REAL.KVI"), FormatDataFile(*problem));
}

// A file that cannot be created or written is a failure with its reason, for both writers.
TEST(SaveTest, UnwritableTargetsFailWithTheirReason) {
  const auto folder = TempFolder();
  WriteBytes(folder / "PLAIN", "x");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {(folder / "NO" / "SUCH.KVI").string(), "cannot create file: No such file or directory"},
      {(folder / "PLAIN" / "A.KVI").string(), "cannot create file: Not a directory"},
      {folder.string(), "cannot create file: it is a folder"},
      {"", "cannot create file: no file name"},
      {"/dev/full", "cannot write file: No space left on device"},
  };
  auto problem = NewProblem();
  for (const Case& c : cases) {
    MakeTestCellA(*problem);
    const FileResult data = WriteDataFile(*problem, c.path);
    EXPECT_EQ(data.code, ResultCode::kFailure) << c.path;
    EXPECT_EQ(data.reason, c.reason) << c.path;
    EXPECT_FALSE(data.dataIncorrect) << c.path;
    MakeTestCellARestart(*problem);
    const FileResult restart = WriteRestartFile(*problem, c.path);
    EXPECT_EQ(restart.code, ResultCode::kFailure) << c.path;
    EXPECT_EQ(restart.reason, c.reason) << c.path;
  }
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"PLAIN"});
}

TEST(SaveTest, AFolderWithoutWritePermissionFails) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const auto folder = TempFolder();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const FileResult result = WriteDataFile(*problem, (folder / "A.KVI").string());
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(result.reason, "cannot create file: Permission denied");
}

// Counts beyond a table are refused before anything is written.
TEST(SaveTest, CountsBeyondATableAreRefused) {
  const auto folder = TempFolder();
  const auto path = folder / "CELL.KVI";
  WriteBytes(path, "old");
  auto problem = NewProblem();
  const std::pair<void (*)(ProblemData&), const char*> cases[] = {
      {[](ProblemData& p) { p.NumFoundationLayers = 101; }, "foundation layers"},
      {[](ProblemData& p) { p.NumFoundationLayers = -1; }, "foundation layers"},
      {[](ProblemData& p) { p.NumFillMaterials = 30; }, "materials"},
      {[](ProblemData& p) { p.NumScheduleRows = 101; }, "print times"},
      {[](ProblemData& p) { p.Material[2][5] = 61; }, "more than 60 points"},
      {[](ProblemData& p) { p.Climate[1][3] = INFINITY; }, "not a finite number"},
  };
  for (const auto& [spoil, reason] : cases) {
    MakeTestCellA(*problem);
    spoil(*problem);
    const FileResult result = WriteDataFile(*problem, path.string());
    EXPECT_EQ(result.code, ResultCode::kFailure) << reason;
    EXPECT_TRUE(result.dataIncorrect) << reason;
    EXPECT_NE(result.reason.find(reason), std::string::npos) << result.reason;
  }
  const std::pair<void (*)(ProblemData&), const char*> restartCases[] = {
      {[](ProblemData& p) { p.NumNewFillLayers = 100; }, "new layers"},
      {[](ProblemData& p) { p.NumNewFillMaterials = 31; }, "new materials"},
      {[](ProblemData& p) { p.Material[1][5] = 61; }, "more than 60 points"},
  };
  for (const auto& [spoil, reason] : restartCases) {
    MakeTestCellARestart(*problem);
    spoil(*problem);
    const FileResult result = WriteRestartFile(*problem, path.string());
    EXPECT_EQ(result.code, ResultCode::kFailure) << reason;
    EXPECT_TRUE(result.dataIncorrect) << reason;
    EXPECT_NE(result.reason.find(reason), std::string::npos) << result.reason;
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"CELL.KVI"});
}

TEST(ReadWholeFileTest, RefusesWhatIsNoDataFile) {
  const auto folder = TempFolder();
  std::string text;
  EXPECT_EQ(ReadWholeFile((folder / "NONE").string(), text).reason,
            "cannot open file: No such file or directory");
  EXPECT_EQ(ReadWholeFile("/dev/zero", text).reason, "cannot open file: not a regular file");
  WriteBytes(folder / "BIG", std::string(kMaxDataFileBytes + 1, ' '));
  EXPECT_EQ(ReadWholeFile((folder / "BIG").string(), text).reason,
            "cannot read file: it is too large for a data file");
}

}  // namespace
}  // namespace data
