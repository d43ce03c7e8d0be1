/*
 * Pins the input data file to a golden text and tests writing and reading against it. Many tests
 * build TEST CELL A in memory, change a value or two, and compare the text or the problem that
 * comes back; the failure cases edit the golden text instead and expect a refusal with a reason. A
 * new problem is made for each reading whose result is compared with a fresh state, because
 * reading does not clear the tables.
 */
#include "data/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/check_problem_data.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::CrLf;
using testing::NewProblem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string kTestCellA = CrLf({
    " 100 'TEST CELL A'  1  1",
    " 101  1 ",
    " 102  .8  .000001  10  0  25  62.4  0 ",
    " 103  1  1  1 ",
    " 104  20  1  4 ",
    " 105  1  2.7  .04  .15  2 ",
    " 106  1.2  .05  .00002 ",
    " 107  .9  1  .000005 ",
    " 108  2  2.65  .04  .15  2 ",
    " 109  6  .01  .001 ",
    " 110  3  1  .00001 ",
    " 111  2 ",
    " 112  5  30  6  1  6  2  4 ",
    " 113  365  0  30  6  1 ",
    " 114  1.5  .9  30  1 ",
    " 115  .05  .3 ",
    " 116  .07  .3 ",
    " 117  .1  .35 ",
    " 118  .15  .3 ",
    " 119  .2  .3 ",
    " 120  .25  .25 ",
    " 121  .28  .25 ",
    " 122  .25  .25 ",
    " 123  .2  .25 ",
    " 124  .12  .2 ",
    " 125  .08  .25 ",
    " 126  .05  .3 ",
    " 127  1  .95  2 ",
});

TEST(DataFileTest, GoldenExampleIsWrittenByteForByteAndReadBack) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  const auto path = TempFolder() / "TESTCELA.KVI";
  const sys::Status written = WriteDataFile(*problem, path.string());
  ASSERT_TRUE(written.ok()) << written.message();
  EXPECT_EQ(ReadBytes(path), kTestCellA);

  auto back = NewProblem();
  const sys::Status read = ReadDataFile(*back, path.string());
  ASSERT_TRUE(read.ok()) << read.message();
  // Exact equality works here because the values of this example come back from their text
  // unchanged; the capacity test below needs a tolerance.
  EXPECT_TRUE(*back == *problem);
}

TEST(DataFileTest, ShippedExampleIsTheGoldenFile) {
  // Ties the example file to the constant above, so a change of format has to update both.
  EXPECT_EQ(ReadBytes(testing::SourcePath("examples/TESTCELA.KVI")), kTestCellA);
}

TEST(DataFileTest, LineEndsAndSeparatorsAreTolerated) {
  std::string lf = kTestCellA;
  // The replacement holds no CR, so each pass removes one pair and the loop ends when find()
  // reports none.
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  // Values moved between lines and separated by commas read the same.
  std::string moved = lf;
  // 15 is the length of the searched text with its line end. In the new text a comma stands before
  // a line end and another after an empty line; neither may be read as an extra empty value, so
  // the three counts must still come out as 1, 1 and 1.
  moved.replace(moved.find(" 103  1  1  1 \n"), 15, " 103,1,\n1\n\n,1\n");
  for (const std::string& text : {lf, moved}) {
    auto expected = NewProblem();
    MakeTestCellA(*expected);
    auto problem = NewProblem();
    const sys::Status read = ReadDataText(*problem, text);
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_TRUE(*problem == *expected);
  }
}

TEST(DataFileTest, RoundTripAtEveryCapacity) {
  auto problem = NewProblem();
  FillToCapacity(*problem);
  const auto folder = TempFolder();
  for (int16_t option : {1, 2}) {
    problem->ContinuationOption = option;
    const auto path = folder / "FULL.KVI";
    ASSERT_TRUE(WriteDataFile(*problem, path.string()).ok());
    auto back = NewProblem();
    // An input data file does not carry these two counts of a restart problem, so they are copied
    // to keep the two problems alike.
    back->NumNewFillLayers = problem->NumNewFillLayers;
    back->NumNewFillMaterials = problem->NumNewFillMaterials;
    ASSERT_TRUE(ReadDataFile(*back, path.string()).ok());
    // Every value goes through 7 significant digits; compare relative to that.
    EXPECT_EQ(back->ContinuationOption, option);
    EXPECT_EQ(back->NumScheduleRows, 100);
    for (int c = 1; c <= kMaxMaterials; ++c) {
      for (int p = 1; p <= kMaxPoints; ++p) {
        const float a = problem->MaterialCurve[c][kPermeability][p],
                    b = back->MaterialCurve[c][kPermeability][p];
        ASSERT_NEAR(a, b, std::abs(a) * 1e-6f) << c << "," << p;
      }
    }
    EXPECT_EQ(back->FillSchedule[100], problem->FillSchedule[100]);
    EXPECT_EQ(back->FoundationLayer[100][kLayerMaterial],
              problem->FoundationLayer[100][kLayerMaterial]);
    // A second write of what was read gives the same bytes.
    const auto again = folder / "AGAIN.KVI";
    ASSERT_TRUE(WriteDataFile(*back, again.string()).ok());
    // Rounding happens once: a value read from 7 digits must be written as the same 7 digits, even
    // where it differs from the original in its last bits.
    EXPECT_EQ(ReadBytes(again), ReadBytes(path));
  }
}

TEST(DataFileTest, WritingWithoutSecondaryCompressionSetsTheDefaults) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  // Both ratios get values other than the defaults, so that the overwriting shows. The flag is 0
  // here; the second half sets it to 1 and expects the 0.5 to survive.
  problem->Material[1][kSecondaryRatio] = 0.5f;
  problem->Material[2][kRecompressionRatio] = 0.7f;
  problem->FileKind = 0;
  ASSERT_TRUE(WriteDataFile(*problem, (TempFolder() / "A.KVI").string()).ok());
  EXPECT_EQ(problem->Material[1][kSecondaryRatio], 0.04f);
  EXPECT_EQ(problem->Material[2][kRecompressionRatio], 0.15f);
  EXPECT_EQ(problem->FileKind, 1);

  problem->SecondaryCompression = 1;
  problem->IncompFoundation[kSecondaryCompressionPressure] = 3;
  problem->Material[1][kSecondaryRatio] = 0.5f;
  ASSERT_TRUE(WriteDataFile(*problem, (TempFolder() / "B.KVI").string()).ok());
  EXPECT_EQ(problem->Material[1][kSecondaryRatio], 0.5f);
}

// The flag is derived on reading, so that saving a file straight after opening it keeps the
// materials' own Ca/Cc and Cr/Cc.
TEST(DataFileTest, ReadingDerivesSecondaryCompression) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->SecondaryCompression = 1;
  problem->IncompFoundation[kSecondaryCompressionPressure] = 2.5f;
  problem->Material[1][kSecondaryRatio] = 0.07f;
  const std::string text = FormatDataFile(*problem).value;
  auto back = NewProblem();
  ASSERT_TRUE(ReadDataText(*back, text).ok());
  EXPECT_EQ(back->SecondaryCompression, 1);
  const auto path = TempFolder() / "A.KVI";
  ASSERT_TRUE(WriteDataFile(*back, path.string()).ok());
  EXPECT_EQ(ReadBytes(path), text);

  // Preset to 1 to show that reading sets the flag in both directions: the seventh foundation
  // value of the golden text is 0, so it must drop back to 0.
  back->SecondaryCompression = 1;
  ASSERT_TRUE(ReadDataText(*back, kTestCellA).ok());
  EXPECT_EQ(back->SecondaryCompression, 0);
}

TEST(DataFileTest, ScheduleRowsCarryFiveOrEightValues) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->NumScheduleRows = 4;
  // Index 0 is padding, because the table's columns count from 1. The first row has a thickness of
  // 2.5 and is written with eight values; the second has -1, which is not new fill, and is written
  // with five. Its three 9s must not reach the file.
  const float rows[][9] = {{0, 400, 2.5f, 430, 7, 1, 5.5f, 2, 4}, {0, 500, -1, 530, 8, 2, 9, 9, 9}};
  for (int k = 3; k <= 4; ++k)
    std::copy(rows[k - 3], rows[k - 3] + 9, problem->FillSchedule[k].begin());
  const std::string text = FormatDataFile(*problem).value;
  EXPECT_NE(text.find(" 114  400  2.5  430  7  1  5.5  2  4 \r\n"), std::string::npos);
  EXPECT_NE(text.find(" 115  500 -1  530  8  2 \r\n"), std::string::npos);
  // Column 6 to 8 of a row without new fill are not part of the file.
  auto back = NewProblem();
  // The negative thickness fails the check; what was read stays.
  ASSERT_EQ(AsSingle(ReadDataText(*back, text)), 2);
  EXPECT_EQ(back->FillSchedule[4][kFillThickness], -1);
  // The 9 in memory was not written, so this is the 0 that NewProblem left in place.
  EXPECT_EQ(back->FillSchedule[4][kFillVoidRatio], 0);
  EXPECT_EQ(back->FillSchedule[3][kFillSubLayers], 4);
}

// A point count just below a whole number is written as that number; the point lines follow the
// written count so that the file reads back.
TEST(DataFileTest, PointLinesFollowTheWrittenPointCount) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  // Rounded down, this count is 2, but in 7 significant digits it becomes 3. A third point line is
  // therefore expected, with the zeros the table holds for its stress and permeability.
  problem->Material[1][kCurvePointCount] = 2.9999998f;
  problem->MaterialCurve[1][kVoidRatio][3] = 0.7f;
  const std::string text = FormatDataFile(*problem).value;
  EXPECT_NE(
      text.find(" 105  1  2.7  .04  .15  3 \r\n 106  1.2  .05  .00002 \r\n 107  .9  1  .000005 "
                "\r\n 108  .7  0  0 \r\n"),
      std::string::npos);
  auto back = NewProblem();
  ASSERT_TRUE(ReadDataText(*back, text).ok());
  EXPECT_EQ(back->Material[1][kCurvePointCount], 3);

  problem->Material[1][kCurvePointCount] = 60.999998f;  // 60 points in memory, 61 once written
  EXPECT_TRUE(FormatDataFile(*problem).status.Is(FileCode::kDataIncorrect));
}

TEST(DataFileTest, ATitleWithDigitsReadsBackUnchanged) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  // The digits and commas inside the quotes look like further values; the reader must take the
  // closing quote as the end of the title and find the two codes after it.
  problem->ProblemTitle = "CELL 2, 0 AND 1";
  problem->ContinuationOption = 2;
  const std::string text = FormatDataFile(*problem).value;
  EXPECT_EQ(text.substr(0, text.find('\r')), " 100 'CELL 2, 0 AND 1'  1  2");
  auto back = NewProblem();
  ASSERT_TRUE(ReadDataText(*back, text).ok());
  EXPECT_EQ(back->ProblemTitle, "CELL 2, 0 AND 1");
  EXPECT_EQ(back->ContinuationOption, 2);
}

TEST(DataFileTest, ARestartFileIsHandedOver) {
  // Filled beforehand, so that a value the reader stored beyond the title line would show in the
  // comparison below.
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  auto restart = NewProblem();
  MakeTestCellARestart(*restart);
  const std::string text = FormatRestartFile(*restart).value;
  const sys::Status read = ReadDataText(*problem, text);
  EXPECT_TRUE(read.Is(FileCode::kOtherKind));
  EXPECT_EQ(problem->FileKind, 2);
  // Nothing but the title and the kind changed.
  auto expected = NewProblem();
  // The title is not adjusted here, so the comparison also relies on the restart sample bearing
  // the same title.
  MakeTestCellA(*expected);
  expected->FileKind = 2;
  EXPECT_TRUE(*problem == *expected);

  float result = 0;
  const auto path = TempFolder() / "R.KVI";
  WriteBytes(path, text);
  ReadDataFile(*problem, path.string(), result);
  EXPECT_EQ(result, 1);
}

// Replaces the first occurrence of `from` in the golden file.
std::string Golden(const std::string& from, const std::string& to) {
  std::string text = kTestCellA;
  const size_t at = text.find(from);
  // A text that is not found fails the test here, and replace() then throws because npos lies
  // beyond the end. An ASSERT cannot be used in a function that returns a value.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(DataFileTest, ReadFailures) {
  struct Case {
    std::string name;
    std::string text;
  };
  // The blanks around the searched texts keep them from matching inside longer numbers. Some cases
  // aim at one condition: 1 and 30 materials are each within the table but not together, while -1
  // and 2 add up to an acceptable 1 and must fail for the sign. The truncated text ends inside its
  // last line. The last case reads to the end and fails in the completeness check.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", kTestCellA.substr(0, kTestCellA.size() - 8)},
      {"no quotes", Golden("'TEST CELL A'", "TEST CELL A")},
      {"one quote", Golden("'TEST CELL A'", "'TEST CELL A")},
      {"no codes", Golden("'  1  1", "'  0  0")},
      {"no continuation option", Golden("'  1  1", "'  1  0")},
      // A token that is not a number is an error, not a zero.
      {"word", Golden(" 2.7 ", " x2.7 ")},
      {"two points", Golden(" 2.7 ", " 2.7.1 ")},
      {"line number", Golden(" 104 ", " L104 ")},
      // Counts beyond a table fail without indexing outside it.
      {"101 layers", Golden(" 103  1  1  1 ", " 103  101  1  1 ")},
      {"negative layers", Golden(" 103  1  1  1 ", " 103 -1  1  1 ")},
      {"31 materials", Golden(" 103  1  1  1 ", " 103  1  1  30 ")},
      {"31 foundation materials", Golden(" 103  1  1  1 ", " 103  1  31  0 ")},
      {"negative materials", Golden(" 103  1  1  1 ", " 103  1 -1  2 ")},
      {"61 points", Golden(" 105  1  2.7  .04  .15  2 ", " 105  1  2.7  .04  .15  61 ")},
      {"101 schedule rows", Golden(" 111  2 ", " 111  101 ")},
      {"negative schedule rows", Golden(" 111  2 ", " 111 -2 ")},
      {"integer beyond range", Golden(" 101  1 ", " 101  40000 ")},
      {"value beyond float", Golden(" 62.4 ", " 1E+39 ")},
      // Complete but failing the check.
      {"check", Golden(" 104  20  1  4 ", " 104  20  1  0 ")},
  };
  for (const Case& c : cases) {
    auto problem = NewProblem();
    const sys::Status read = ReadDataText(*problem, c.text);
    EXPECT_EQ(AsSingle(read), 2) << c.name;
    EXPECT_FALSE(read.message().empty()) << c.name;
  }
}

TEST(DataFileTest, ValuesReadBeforeAFailureStay) {
  auto problem = NewProblem();
  // The golden text has two materials, so row 5 is not read and keeps this mark unless the tables
  // are cleared.
  problem->Material[5][kSpecificGravity] = 9;
  const sys::Status read = ReadDataText(*problem, Golden(" 111  2 ", " 111  101 "));
  ASSERT_EQ(AsSingle(read), 2);
  // The message counts lines of the file from 1, not the numbers written in it: the line numbered
  // 111 is the twelfth.
  EXPECT_EQ(read.message(),
            "line 12: the count of the first dredged fill layer and the print times 101 is not "
            "within 0..100");
  EXPECT_EQ(problem->ProblemTitle, "TEST CELL A");
  EXPECT_EQ(problem->MaterialCurve[2][kPermeability][2], .00001f);
  EXPECT_EQ(problem->NumScheduleRows, 0);                // the refused count is not stored
  EXPECT_EQ(problem->Material[5][kSpecificGravity], 9);  // the tables are not cleared
}

TEST(DataFileTest, MissingFileAndFoldersFail) {
  auto problem = NewProblem();
  const auto folder = TempFolder();
  float result = 0;
  ReadDataFile(*problem, (folder / "NONE.KVI").string(), result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(ReadDataFile(*problem, folder.string()).message(),
            "cannot open file: not a regular file");
}

// A ContinuationOption never chosen is written as 1, what the problem screen shows for it, so
// that the file can be read back.
TEST(DataFileTest, ContinuationOptionZeroIsSavedAsOne) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->ContinuationOption = 0;
  const auto path = TempFolder() / "A.KVI";
  ASSERT_TRUE(WriteDataFile(*problem, path.string()).ok());
  EXPECT_EQ(problem->ContinuationOption, 1);
  // The problem held 0, yet the bytes equal the golden text, whose title line ends in 1.
  EXPECT_EQ(ReadBytes(path), kTestCellA);
  auto back = NewProblem();
  EXPECT_TRUE(ReadDataFile(*back, path.string()).ok());
}

}  // namespace
}  // namespace data
