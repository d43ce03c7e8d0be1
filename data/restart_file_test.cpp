/*
 * Checks restart writing and reading against the example files, fixture files and short texts
 * typed in place. The round trips write or format a problem, compare the bytes, read them into a
 * new problem and compare that with ==. Each read starts from its own ProblemData, so values left
 * over from the writing side cannot hide a field that was not read.
 */
#include "data/restart_file.h"

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;
using testing::ReadBytes;
using testing::SourcePath;
using testing::TempFolder;

TEST(RestartFileTest, ShippedExampleIsWhatTheWriterWrites) {
  auto problem = NewProblem();
  MakeTestCellARestart(*problem);
  // MakeTestCellARestart has set the restart kind already; clearing it lets the check for 2 below
  // show that the writer sets it.
  problem->FileKind = 0;
  const auto path = TempFolder() / "RESTARTA.KVI";
  const sys::Status written = WriteRestartFile(*problem, path.string());
  ASSERT_TRUE(written.ok()) << written.message();
  EXPECT_EQ(problem->FileKind, 2);
  const std::string text = ReadBytes(path);
  // ReadBytes opens files in binary mode, so the CR LF line ends and trailing blanks are compared
  // too.
  EXPECT_EQ(text, ReadBytes(SourcePath("examples/RESTARTA.KVI")));
  // Row 2 adds fill (eight values), row 3 only prints (five values).
  EXPECT_NE(text.find(" 106  400  3  430  7  1  5.5  3  4 \r\n"), std::string::npos);
  EXPECT_NE(text.find(" 107  500  0  530  9  2 \r\n"), std::string::npos);

  auto back = NewProblem();
  ASSERT_TRUE(ReadRestartFile(*back, path.string()).ok());
  // Built anew rather than compared with `problem`, which WriteRestartFile may change.
  auto expected = NewProblem();
  MakeTestCellARestart(*expected);
  EXPECT_TRUE(*back == *expected);
}

// Problems whose restart data hold no new material or no new layer, written and read back.
TEST(RestartFileTest, NoMaterialsAndNoLayers) {
  auto noMaterials = NewProblem();
  noMaterials->ProblemTitle = "NO NEW MATERIAL";
  noMaterials->FileKind = 2;
  noMaterials->ContinuationOption = 1;
  noMaterials->NumNewFillLayers = 2;
  // The leading 0 fills column 0, which the tables leave unused; the values proper start at column
  // 1.
  noMaterials->FillSchedule[2] = {0, 400, 0, 430, 7, 1};
  // This fill names material 2 although there are no new materials. The read must accept it, since
  // it makes no completeness check.
  noMaterials->FillSchedule[3] = {0, 500, 1.5f, 530, 9, 2, 6, 2, 4};

  auto noLayers = NewProblem();
  noLayers->ProblemTitle = "NO NEW LAYER";
  noLayers->FileKind = 2;
  noLayers->ContinuationOption = 2;
  noLayers->NumNewFillMaterials = 1;
  noLayers->Material[1] = {0, 3, 2.68f, .04f, .15f, 2};
  noLayers->MaterialCurve[1][kVoidRatio][1] = 7.5f;
  noLayers->MaterialCurve[1][kEffectiveStress][1] = .01f;
  noLayers->MaterialCurve[1][kPermeability][1] = .002f;
  noLayers->MaterialCurve[1][kVoidRatio][2] = 4.5f;
  noLayers->MaterialCurve[1][kEffectiveStress][2] = .5f;
  noLayers->MaterialCurve[1][kPermeability][2] = .00005f;

  const std::pair<ProblemData*, const char*> cases[] = {
      {noMaterials.get(), "data/testdata/restart_no_materials.KVI"},
      {noLayers.get(), "data/testdata/restart_no_layers.KVI"},
  };
  for (const auto& [problem, fixture] : cases) {
    // FormatRestartFile takes the problem as const, so the comparison after reading uses exactly
    // what was built above.
    EXPECT_EQ(FormatRestartFile(*problem).value, ReadBytes(SourcePath(fixture))) << fixture;
    auto back = NewProblem();
    const sys::Status read = ReadRestartFile(*back, SourcePath(fixture));
    ASSERT_TRUE(read.ok()) << fixture << ": " << read.message();
    EXPECT_TRUE(*back == *problem) << fixture;
  }
}

// A ContinuationOption never chosen is written as 1 so that the file reads back.
TEST(RestartFileTest, ContinuationOptionZeroIsSavedAsOne) {
  auto problem = NewProblem();
  MakeTestCellARestart(*problem);
  problem->ContinuationOption = 0;
  const auto path = TempFolder() / "R.KVI";
  ASSERT_TRUE(WriteRestartFile(*problem, path.string()).ok());
  EXPECT_EQ(problem->ContinuationOption, 1);
  const std::string text = ReadBytes(path);
  // The text up to the first CR is the title line: running number 100, the title, kind 2 and the
  // option raised from 0 to 1.
  EXPECT_EQ(text.substr(0, text.find('\r')), " 100 'TEST CELL A'  2  1");
  auto back = NewProblem();
  EXPECT_TRUE(ReadRestartFile(*back, path.string()).ok());
}

TEST(RestartFileTest, AnInputDataFileIsHandedOver) {
  auto problem = NewProblem();
  // Filled with restart data first, so that the final comparison shows the tables survive when the
  // file turns out to be of the other kind.
  MakeTestCellARestart(*problem);
  auto expected = NewProblem();
  MakeTestCellARestart(*expected);
  float result = 0;
  ReadRestartFile(*problem, SourcePath("examples/TESTCELA.KVI"), result);
  EXPECT_EQ(result, 1);
  expected->FileKind = 1;
  EXPECT_TRUE(*problem == *expected);  // only the title (the same here) and the kind changed
}

TEST(RestartFileTest, KindCodesThreeToNineReadAsRestartData) {
  auto problem = NewProblem();
  // Zero materials and zero layers make the two lines a complete file. The kind is kept as read,
  // 7, and becomes 2 only when the problem is written.
  const sys::Status read = ReadRestartText(*problem, " 100 'X'  7  2\r\n 101  0  0 \r\n");
  ASSERT_TRUE(read.ok()) << read.message();
  EXPECT_EQ(problem->FileKind, 7);
  EXPECT_EQ(problem->ContinuationOption, 2);
}

// Each text breaks one rule, several just past a limit: 100 layers where 99 fit, 31 materials
// where 30 fit, 61 points where 60 fit. The next to last stops after four of the five values that
// a row without fill needs.
TEST(RestartFileTest, ReadFailures) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "ends before"},
      {" 100 'X'  2\r\n 101  0  0 \r\n", "no continuation option"},
      {" 100 X  2  1\r\n 101  0  0 \r\n", "single quotes"},
      {" 100 'X'  2  1\r\n 101  100  0 \r\n", "new dredged fill layers 100 is not"},
      {" 100 'X'  2  1\r\n 101 -1  0 \r\n", "new dredged fill layers -1 is not"},
      {" 100 'X'  2  1\r\n 101  0  31 \r\n", "new dredged fill materials 31 is not"},
      {" 100 'X'  2  1\r\n 101  0  1 \r\n 102  3  2.68  .04  .15  61 \r\n", "more than 60"},
      {" 100 'X'  2  1\r\n 101  1  0 \r\n 102  400  0  430  7 \r\n", "ends before"},
      {" 100 'X'  2  1\r\n 101  1  0 \r\n 102  400  0  430  7  one \r\n", "not a number"},
  };
  for (const auto& [text, reason] : cases) {
    auto problem = NewProblem();
    const sys::Status read = ReadRestartText(*problem, text);
    EXPECT_EQ(AsSingle(read), 2) << text;
    EXPECT_NE(read.message().find(reason), std::string::npos) << text << " -> " << read.message();
  }
  auto problem = NewProblem();
  float result = 0;
  // TempFolder has just emptied the folder, so no file NONE can be there and opening it fails.
  ReadRestartFile(*problem, (TempFolder() / "NONE").string(), result);
  EXPECT_EQ(result, 2);
}

}  // namespace
}  // namespace data
