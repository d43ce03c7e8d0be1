/*
 * Writes rescue files into temporary folders and reads them back with the ordinary readers, to
 * show that unfinished, restart and overfull problems survive. The fixed time from When makes the
 * file names predictable, which lets the tests occupy names beforehand and check which one is
 * chosen. Failures are checked for their reason and for leaving no file.
 */
#include "data/rescue_file.h"

#include <unistd.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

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
  // Fields not set here stay 0, including the hour. Months count from 0, so 11 is December.
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 21;
  t.tm_min = 30;
  // Lets mktime work out whether daylight saving time applies. The value is built from local time
  // and RescueFileName turns it back into local time, so the expected name holds in any time zone.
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
  // Makes sure the sample really is incomplete; otherwise the test would prove nothing about
  // skipping the check.
  ASSERT_FALSE(CheckProblemData(*typed, CheckMode::kFull));

  std::string path;
  sys::Status r = WriteRescueFile(*typed, false, folder.string(), When(), &path);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(path, (folder / "VARDELO-RESCUE-20261221-003000.KVI").string());

  auto back = std::make_unique<ProblemData>();
  sys::Status read = ReadDataText(*back, ReadBytes(path));
  EXPECT_EQ(AsSingle(read), 2) << "only the completeness check fails";
  EXPECT_TRUE(read.Is(FileCode::kDataIncorrect));
  // Formatting the problem read back and comparing it with the file covers all the values the file
  // holds, without naming each field.
  EXPECT_EQ(FormatDataFile(*back).value, ReadBytes(path)) << "every value came back";
  EXPECT_EQ(back->DaysPerMonth, 0);
  EXPECT_EQ(back->ProblemTitle, typed->ProblemTitle);
  // A complete problem rescued reads back and passes.
  MakeTestCellA(*typed);
  // The folder and time are unchanged, so the plain name is taken and this file gets the next one;
  // path is updated to it.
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
  // Texts are compared rather than the structures, since a restart file need not carry every field
  // of ProblemData.
  EXPECT_EQ(FormatRestartFile(*back).value, FormatRestartFile(*typed).value);
  // The input reader must refuse the file as the other kind, which shows that the kind code in the
  // title line was set for a restart.
  EXPECT_TRUE(ReadDataText(*back, ReadBytes(path)).Is(FileCode::kOtherKind));
}

TEST(RescueFileTest, NeverWritesOverAFile) {
  const auto folder = TempFolder();
  // Occupies the first two names, so that the search has to pass over them.
  WriteBytes(folder / RescueFileName(When()), "older rescue");
  WriteBytes(folder / RescueFileName(When(), 2), "another");
  // A link named like the next one must not be followed either.
  ASSERT_EQ(symlink((folder / "elsewhere").c_str(), (folder / RescueFileName(When(), 3)).c_str()),
            0);
  auto typed = std::make_unique<ProblemData>();
  MakeTestCellA(*typed);
  std::string path;
  ASSERT_TRUE(WriteRescueFile(*typed, false, folder.string(), When(), &path).ok());
  // Names 1 and 2 are files and name 3 is a link whose target does not exist. A check that
  // followed the link would take name 3 as free, so reaching name 4 shows that the link itself
  // counts as taken.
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
  // The missing folder makes creation fail with an error other than EEXIST, so no further names
  // are tried and path keeps its old text.
  sys::Status r = WriteRescueFile(*typed, false, (folder / "missing").string(), When(), &path);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.message().find("cannot create file"), std::string::npos) << r.message();
  EXPECT_EQ(path, "unchanged");

  // Infinity has no written form in the file, so formatting fails before a name is tried. The
  // folder therefore stays empty.
  typed->IncompFoundation[kFoundationVoidRatio] =
      std::numeric_limits<float>::infinity();  // no number to write
  r = WriteRescueFile(*typed, false, folder.string(), When(), &path);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.Is(FileCode::kDataIncorrect));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// A count the screen took beyond its table never costs the rest of the problem: the count is
// brought into its table, the file says what it says of everything else, and each change is
// named.
TEST(RescueFileTest, CountsBeyondTheirTablesAreFittedAndNamed) {
  struct Case {
    const char* what;
    bool restart;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*change)(ProblemData&);
    std::vector<std::string> fitted;
  };
  // The expected 29 is 30 less the sample's one foundation material. In the second case the
  // foundation is cut to 30 first, which leaves no room for the one fill material. The sentences
  // are compared in order, so they must follow the order in which the counts are fitted.
  const Case cases[] = {
      {"99 fill materials",
       false,
       [](ProblemData& p) { p.NumFillMaterials = 99; },
       {"the number of fill materials 99 was written as 29"}},
      {"negative and excess counts",
       false,
       [](ProblemData& p) {
         p.NumFoundationLayers = -3;
         p.NumFoundationMaterials = 40;
         p.NumScheduleRows = 500;
       },
       {"the number of foundation layers -3 was written as 0",
        "the number of foundation materials 40 was written as 30",
        "the number of fill materials 1 was written as 0",
        "the number of schedule rows 500 was written as 100"}},
      {"a curve of 99 points",
       false,
       [](ProblemData& p) { p.Material[2][kCurvePointCount] = 99; },
       {"the number of points of material 2 99 was written as 60"}},
      {"restart counts",
       true,
       [](ProblemData& p) {
         p.NumNewFillMaterials = 31;
         p.NumNewFillLayers = -1;
       },
       {"the number of new materials 31 was written as 30",
        "the number of new layers -1 was written as 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps earlier files from taking the name.
    const auto folder = TempFolder();
    auto typed = std::make_unique<ProblemData>();
    MakeTestCellA(*typed);
    // Set after the sample, which fills in a title of its own.
    typed->ProblemTitle = "KEPT TITLE";
    c.change(*typed);
    std::string path;
    std::vector<std::string> fitted;
    const sys::Status r =
        WriteRescueFile(*typed, c.restart, folder.string(), When(), &path, &fitted);
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(fitted, c.fitted);
    auto back = std::make_unique<ProblemData>();
    const sys::Status read =
        c.restart ? ReadRestartText(*back, ReadBytes(path)) : ReadDataText(*back, ReadBytes(path));
    // Cutting counts can leave a problem that fails the completeness check, so that verdict is
    // accepted too. Any other failure would mean that the file itself cannot be read.
    EXPECT_TRUE(read.ok() || read.Is(FileCode::kDataIncorrect)) << read.message();
    EXPECT_EQ(back->ProblemTitle, "KEPT TITLE");
    // A restart file brings back no DaysPerMonth, so the fresh problem keeps its 0.
    EXPECT_EQ(back->DaysPerMonth, c.restart ? 0 : typed->DaysPerMonth);
    EXPECT_EQ(back->Material[1][kMaterialId], typed->Material[1][kMaterialId]);
  }
}

}  // namespace
}  // namespace data
