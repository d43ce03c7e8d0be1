#include "data/diagnostics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;

// One expected finding: its test, where it is and what it says.
struct Expected {
  const char* name;
  void (*change)(ProblemData&);
  FindingKind kind;
  int line;  // physical line in the file of the changed problem; 0 when it cannot be written
  const char* sentence;
  size_t count = 1;  // findings in all; 0 when more follow from the same change
  // An empty sentence: no finding of the test is expected.
};

// Writes the problem, reads it back noting the lines, and returns what `diagnose` finds. A problem
// no file can hold is diagnosed as it stands, without lines.
template <typename Diagnose>
std::vector<Finding> Diagnosed(const ProblemData& problem, bool restart, Diagnose diagnose) {
  const std::string text = restart ? FormatRestartFile(problem) : FormatDataFile(problem);
  if (text.empty()) return diagnose(problem, nullptr);
  auto read = NewProblem();
  SourceLines lines(*read);
  if (restart) {
    ReadRestartText(*read, text, &lines);
  } else {
    ReadDataText(*read, text, &lines);
  }
  return diagnose(*read, &lines);
}

void ExpectCases(const std::vector<Expected>& cases, void (*make)(ProblemData&), bool restart,
                 std::vector<Finding> (*diagnose)(const ProblemData&, const SourceLines*)) {
  auto problem = NewProblem();
  for (const Expected& c : cases) {
    make(*problem);
    c.change(*problem);
    const std::vector<Finding> found = Diagnosed(*problem, restart, diagnose);
    if (c.count != 0) {
      EXPECT_EQ(found.size(), c.count) << c.name;
    }
    int matching = 0;
    for (const Finding& f : found) {
      if (f.kind != c.kind) continue;
      ++matching;
      EXPECT_EQ(f.sentence, c.sentence) << c.name;
      EXPECT_EQ(f.line, c.line) << c.name << ": " << f.sentence;
    }
    EXPECT_EQ(matching, *c.sentence ? 1 : 0) << c.name;
  }
}

std::vector<Finding> FullCheck(const ProblemData& p, const SourceLines* lines) {
  return CheckFindings(p, CheckMode::kFull, lines);
}

// TEST CELL A's lines: 1 title, 3 foundation, 4 counts, 5 layer, 6 and 9 materials (points 7, 8
// and 10, 11), 12 schedule rows, 13 first fill, 14 print time 1, 15 desiccation, 16-27 climate,
// 28 the last line.
TEST(CheckFindingsTest, OneFindingPerFailingTestWithItsLine) {
  ExpectCases(
      {
          {"101 layers", [](ProblemData& p) { p.NumFoundationLayers = 101; },
           FindingKind::kLayerCount, 0, "the number of foundation layers 101 is not within 0..100",
           0},
          {"31 materials", [](ProblemData& p) { p.NumFillMaterials = 30; },
           FindingKind::kMaterialCount, 0,
           "1 foundation and 30 dredged fill materials do not fit the 30 rows of the material "
           "table",
           0},
          {"100 print times", [](ProblemData& p) { p.NumScheduleRows = 101; },
           FindingKind::kScheduleRowCount, 0,
           "100 print times are more than the 99 the table holds", 0},
          {"61 points", [](ProblemData& p) { p.Material[1][5] = 61; }, FindingKind::kPointCapacity,
           0, "material 1 (identification 1): 61 points are more than the 60 a curve holds"},
          {"drainage path", [](ProblemData& p) { p.IncompFoundation[3] = -0.1f; },
           FindingKind::kFoundationValue, 3,
           "incompressible foundation: the length of the drainage path -0.1 is negative"},
          {"unit weight", [](ProblemData& p) { p.IncompFoundation[6] = 0; },
           FindingKind::kUnitWeight, 3,
           "incompressible foundation: the unit weight of water 0 is not greater than 0"},
          {"secondary start", [](ProblemData& p) { p.IncompFoundation[7] = -1; },
           FindingKind::kSecondaryStart, 3,
           "incompressible foundation: the secondary compression pressure -1 is negative"},
          {"no fill material", [](ProblemData& p) { p.NumFillMaterials = 0; },
           FindingKind::kFillMaterialCount, 4, "there is no dredged fill material"},
          {"layer thickness", [](ProblemData& p) { p.FoundationLayer[1][1] = 0; },
           FindingKind::kLayerThickness, 5,
           "foundation layer 1: the thickness 0 is not greater than 0"},
          {"layer material", [](ProblemData& p) { p.FoundationLayer[1][2] = 1.5f; },
           FindingKind::kLayerMaterial, 5,
           "foundation layer 1: the material identification 1.5 is not whole"},
          {"layer sub-layers", [](ProblemData& p) { p.FoundationLayer[1][3] = 0; },
           FindingKind::kLayerSubLayers, 5,
           "foundation layer 1: the number of sub-layers 0 is not greater than 0"},
          {"material number", [](ProblemData& p) { p.Material[2][1] = 0; },
           FindingKind::kMaterialId, 9, "material 2: the identification 0 is not greater than 0"},
          {"specific gravity", [](ProblemData& p) { p.Material[1][2] = 0; },
           FindingKind::kSpecificGravity, 6,
           "material 1 (identification 1): the specific gravity 0 is not greater than 0"},
          {"Ca/Cc", [](ProblemData& p) { p.Material[1][3] = -0.04f; }, FindingKind::kCaCc, 6,
           "material 1 (identification 1): Ca/Cc -0.04 is not greater than 0"},
          {"Cr/Cc", [](ProblemData& p) { p.Material[2][4] = 0; }, FindingKind::kCrCc, 9,
           "material 2 (identification 2): Cr/Cc 0 is not greater than 0"},
          {"no points", [](ProblemData& p) { p.Material[1][5] = 0; }, FindingKind::kPointCount, 6,
           "material 1 (identification 1): the number of points 0 is not greater than 0"},
          {"negative permeability", [](ProblemData& p) { p.MaterialCurve[2][3][2] = -1e-6f; },
           FindingKind::kNegativePoint, 11,
           "material 2 (identification 2): point 2 has a negative permeability"},
          {"two negatives of one point",
           [](ProblemData& p) { p.MaterialCurve[1][1][1] = p.MaterialCurve[1][2][1] = -1; },
           FindingKind::kNegativePoint, 7,
           "material 1 (identification 1): point 1 has a negative void ratio and effective stress"},
          {"no print time", [](ProblemData& p) { p.NumScheduleRows = 1; },
           FindingKind::kPrintTimeCount, 12, "there is no print time"},
          {"first thickness", [](ProblemData& p) { p.FillSchedule[1][2] = 0; },
           FindingKind::kFirstThickness, 13,
           "first dredged fill layer: the thickness 0 is not greater than 0"},
          {"first desiccation", [](ProblemData& p) { p.FillSchedule[1][3] = 30.5f; },
           FindingKind::kFirstDesiccationStart, 13,
           "first dredged fill layer: the desiccation start 30.5 is not whole"},
          {"first month", [](ProblemData& p) { p.FillSchedule[1][4] = 13; },
           FindingKind::kFirstMonth, 13,
           "first dredged fill layer: month 13 is not between 1 and 12"},
          {"first month 12.5", [](ProblemData& p) { p.FillSchedule[1][4] = 11.5f; },
           FindingKind::kFirstMonth, 13, "first dredged fill layer: month 11.5 is not whole"},
          {"first void ratio", [](ProblemData& p) { p.FillSchedule[1][6] = -1; },
           FindingKind::kFirstVoidRatio, 13,
           "first dredged fill layer: the initial void ratio -1 is negative"},
          {"first material", [](ProblemData& p) { p.FillSchedule[1][7] = 0; },
           FindingKind::kFirstMaterial, 13,
           "first dredged fill layer: the material identification 0 is not greater than 0"},
          {"first sub-layers", [](ProblemData& p) { p.FillSchedule[1][8] = 0; },
           FindingKind::kFirstSubLayers, 13,
           "first dredged fill layer: the number of sub-layers 0 is not greater than 0"},
          {"print time days", [](ProblemData& p) { p.FillSchedule[2][1] = 365.5f; },
           FindingKind::kPrintTimeDays, 14, "print time 1: the day count 365.5 is not whole"},
          {"print thickness", [](ProblemData& p) { p.FillSchedule[2][2] = -1; },
           FindingKind::kPrintThickness, 14, "print time 1: the new fill thickness -1 is negative"},
          {"print desiccation", [](ProblemData& p) { p.FillSchedule[2][3] = 0; },
           FindingKind::kPrintDesiccationStart, 14,
           "print time 1: the desiccation start 0 is not greater than 0"},
          {"print month", [](ProblemData& p) { p.FillSchedule[2][4] = 0; },
           FindingKind::kPrintMonth, 14, "print time 1: month 0 is not between 1 and 12"},
          {"new fill void ratio",
           [](ProblemData& p) {
             p.FillSchedule[2][2] = 1, p.FillSchedule[2][6] = -1, p.FillSchedule[2][7] = 2,
             p.FillSchedule[2][8] = 4;
           },
           FindingKind::kNewFillVoidRatio, 14,
           "print time 1: the new fill's initial void ratio -1 is negative"},
          {"new fill material",
           [](ProblemData& p) {
             p.FillSchedule[2][2] = 1, p.FillSchedule[2][6] = 5, p.FillSchedule[2][8] = 4;
           },
           FindingKind::kNewFillMaterial, 14,
           "print time 1: the new fill's material identification 0 is not greater than 0"},
          {"new fill sub-layers",
           [](ProblemData& p) {
             p.FillSchedule[2][2] = 1, p.FillSchedule[2][6] = 5, p.FillSchedule[2][7] = 2;
           },
           FindingKind::kNewFillSubLayers, 14,
           "print time 1: the new fill's number of sub-layers 0 is not greater than 0"},
          {"days per month", [](ProblemData& p) { p.DaysPerMonth = 0; },
           FindingKind::kDesiccationValue, 15,
           "desiccation: the number of time periods per month 0 is not greater than 0"},
          {"shrinkage limit", [](ProblemData& p) { p.ShrinkageLimit = 0; },
           FindingKind::kDesiccationValue, 15,
           "desiccation: the shrinkage limit 0 is not greater than 0"},
          {"rainfall", [](ProblemData& p) { p.Climate[2][12] = -0.1f; }, FindingKind::kClimateValue,
           27, "climate, month 12: the rainfall -0.1 is negative"},
          {"drying depth", [](ProblemData& p) { p.MaxDryingDepth = 0; }, FindingKind::kDryingValue,
           28, "desiccation: the maximum drying depth 0 is not greater than 0"},
      },
      MakeTestCellA, false, FullCheck);
}

TEST(CheckFindingsTest, AgreesWithTheCheckAndItsModes) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty());
  problem->FoundationLayer[1][3] = 0;
  problem->FillSchedule[1][8] = 0;
  EXPECT_EQ(CheckFindings(*problem, CheckMode::kFull).size(), 2u);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kWithoutSubLayers).empty());
  EXPECT_EQ(FirstCheckFailure(*problem),
            "foundation layer 1: the number of sub-layers 0 is not greater than 0");

  // A reset problem fails many tests; the first in the order of the check comes first.
  ResetProblemData(*problem);
  const std::vector<Finding> found = CheckFindings(*problem, CheckMode::kFull);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().kind, FindingKind::kUnitWeight);
  EXPECT_EQ(CheckProblemData(*problem, CheckMode::kFull), ResultCode::kFailure);

  FillToCapacity(*problem);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty());
}

// TEST CELL A with three points to each curve, so that it raises no warning.
void MakeQuietCell(ProblemData& p) {
  MakeTestCellA(p);
  p.Material[1][5] = p.Material[2][5] = 3;
  p.MaterialCurve[1][1][3] = .7f, p.MaterialCurve[1][2][3] = 5, p.MaterialCurve[1][3][3] = 1e-6f;
  p.MaterialCurve[2][1][3] = 2, p.MaterialCurve[2][2][3] = 5, p.MaterialCurve[2][3][3] = 2e-6f;
}

std::vector<Finding> Warnings(const ProblemData& p, const SourceLines* lines) {
  return InputDataWarnings(p, lines);
}

// Lines of the quiet cell: 5 layer, 6 and 10 materials (points 7-9 and 11-13), 15 first fill,
// 16 print time 1, 17 print time 2.
TEST(InputDataWarningsTest, OneCasePerWarning) {
  auto quiet = NewProblem();
  MakeQuietCell(*quiet);
  EXPECT_TRUE(InputDataWarnings(*quiet).empty());
  ExpectCases(
      {
          {"undefined layer material", [](ProblemData& p) { p.FoundationLayer[1][2] = 7; },
           FindingKind::kUndefinedMaterial, 5,
           "foundation layer 1: material identification 7 is not defined by any material"},
          {"undefined fill material", [](ProblemData& p) { p.FillSchedule[1][7] = 9; },
           FindingKind::kUndefinedMaterial, 15,
           "first dredged fill layer: material identification 9 is not defined by any material"},
          {"undefined new fill material",
           [](ProblemData& p) {
             p.FillSchedule[2][2] = 1, p.FillSchedule[2][6] = 5, p.FillSchedule[2][7] = 4,
             p.FillSchedule[2][8] = 4;
           },
           FindingKind::kUndefinedMaterial, 16,
           "print time 1, new fill: material identification 4 is not defined by any material"},
          {"duplicate identification",
           [](ProblemData& p) { p.Material[2][1] = 1, p.FillSchedule[1][7] = 1; },
           FindingKind::kDuplicateMaterial, 10,
           "material 2 (identification 1): material 1 has the same identification"},
          {"print times not increasing",
           [](ProblemData& p) {
             p.NumScheduleRows = 3;
             p.FillSchedule[3] = {0, 300, 0, 30, 6, 1};
           },
           FindingKind::kPrintTimesNotIncreasing, 17,
           "print time 2: the day count 300 is not after print time 1's 365"},
          {"void ratio not falling", [](ProblemData& p) { p.MaterialCurve[1][2][3] = 0.5f; },
           FindingKind::kVoidRatioNotFalling, 9,
           "material 1 (identification 1): point 3: the void ratio does not fall as the effective "
           "stress rises (point 2: 0.9 at 1, point 3: 0.7 at 0.5)"},
          {"permeability not falling", [](ProblemData& p) { p.MaterialCurve[1][3][3] = 6e-6f; },
           FindingKind::kPermeabilityNotFalling, 9,
           "material 1 (identification 1): point 3: the permeability does not fall with the void "
           "ratio (point 2: 0.000005 at 0.9, point 3: 0.000006 at 0.7)"},
          {"two points", [](ProblemData& p) { p.Material[1][5] = 2; }, FindingKind::kFewPoints, 6,
           "material 1 (identification 1): the curve has only 2 points"},
          {"a jump", [](ProblemData& p) { p.MaterialCurve[2][3][2] = 0.5f; },
           FindingKind::kValueJump, 12,
           "material 2 (identification 2): point 2: the permeability 0.5 jumps by more than ten "
           "times from its neighbours (0.001 and 0.000002)",
           2},
          {"secondary compression without Ca/Cc",
           [](ProblemData& p) { p.IncompFoundation[7] = 0.35f, p.Material[1][3] = 0; },
           FindingKind::kSecondaryWithoutCaCc, 6,
           "material 1 (identification 1): secondary compression is simulated but Ca/Cc is 0"},
      },
      MakeQuietCell, false, Warnings);
}

std::vector<Finding> RestartCheckAndWarnings(const ProblemData& p, const SourceLines* lines) {
  std::vector<Finding> all = CheckRestartFindings(p, lines);
  for (Finding& f : RestartWarnings(p, lines)) all.push_back(std::move(f));
  return all;
}

// RESTARTA's lines: 2 counts, 3 the material, 4-6 its points, 7 and 8 print times 1 and 2.
TEST(RestartFindingsTest, TheMaterialAndPrintTimeTestsAndWarnings) {
  auto problem = NewProblem();
  MakeTestCellARestart(*problem);
  EXPECT_TRUE(RestartCheckAndWarnings(*problem, nullptr).empty());
  ExpectCases(
      {
          {"specific gravity", [](ProblemData& p) { p.Material[1][2] = 0; },
           FindingKind::kSpecificGravity, 3,
           "material 1 (identification 3): the specific gravity 0 is not greater than 0"},
          {"month", [](ProblemData& p) { p.FillSchedule[3][4] = 13; }, FindingKind::kPrintMonth, 8,
           "print time 2: month 13 is not between 1 and 12"},
          {"sub-layers", [](ProblemData& p) { p.FillSchedule[2][8] = 0; },
           FindingKind::kNewFillSubLayers, 7,
           "print time 1: the new fill's number of sub-layers 0 is not greater than 0"},
          {"too many layers", [](ProblemData& p) { p.NumNewFillLayers = 100; },
           FindingKind::kScheduleRowCount, 0,
           "the number of new dredged fill layers 100 is not within 0..99", 0},
          {"print times", [](ProblemData& p) { p.FillSchedule[3][1] = 300; },
           FindingKind::kPrintTimesNotIncreasing, 8,
           "print time 2: the day count 300 is not after print time 1's 400"},
          // A new layer may name a material of the continued run.
          {"material of the earlier run", [](ProblemData& p) { p.FillSchedule[2][7] = 1; },
           FindingKind::kUndefinedMaterial, 0, "", 0},
      },
      MakeTestCellARestart, true, RestartCheckAndWarnings);
}

TEST(CurveWarningsTest, TablesOfPoints) {
  struct Case {
    const char* name;
    std::vector<CurvePoint> points;  // stress, void ratio, permeability
    std::vector<std::pair<FindingKind, int>> found;
  };
  const Case cases[] = {
      {"falling", {{.1f, 3, 1e-3f}, {1, 2, 1e-4f}, {10, 1, 1e-5f}}, {}},
      {"listed from the high stress end", {{10, 1, 1e-5f}, {1, 2, 1e-4f}, {.1f, 3, 1e-3f}}, {}},
      {"no points", {}, {{FindingKind::kFewPoints, 0}}},
      {"one point", {{1, 2, 3}}, {{FindingKind::kFewPoints, 0}}},
      {"repeated stress",
       {{.1f, 3, 1e-3f}, {.1f, 2, 1e-4f}, {10, 1, 1e-5f}},
       {{FindingKind::kVoidRatioNotFalling, 2}}},
      {"constant permeability",
       {{.1f, 3, 1e-3f}, {1, 2, 1e-3f}, {10, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 2}}},
      {"a permeability typed without its exponent",
       {{.1f, 3, 1e-3f}, {1, 2, 2e-4f}, {10, 1.5f, 5}, {20, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 3}, {FindingKind::kValueJump, 3}}},
      {"a zero between two values",
       {{.1f, 3, 1e-3f}, {0, 2, 1e-4f}, {10, 1, 1e-5f}},
       {{FindingKind::kVoidRatioNotFalling, 2}, {FindingKind::kValueJump, 2}}},
      {"end points never jump", {{.001f, 30, 1}, {1, 2, 1e-4f}, {10, 1, 1e-8f}}, {}},
      {"negative values are the check's",
       {{.1f, 3, 1e-3f}, {1, 2, -1}, {10, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 3}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<FindingKind, int>> found;
    for (const CurveFinding& f : CurveWarnings(c.points)) found.emplace_back(f.kind, f.point);
    EXPECT_EQ(found, c.found) << c.name;
  }
  const std::vector<CurveFinding> one = CurveWarnings(std::vector<CurvePoint>{{1, 2, 3}});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].sentence, "the curve has only 1 point");
}

TEST(SourceLinesTest, ValuesOnOtherLinesAndTheFailureLine) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  problem->FoundationLayer[1][3] = 0;
  std::string text = FormatDataFile(*problem);
  // The layer's sub-layers moved to a line of their own: every later line moves down by one.
  const std::string layer = " 104  20  1  0 \r\n";
  ASSERT_NE(text.find(layer), std::string::npos);
  text.replace(text.find(layer), layer.size(), " 104  20  1\n 0 \r\n");
  auto read = NewProblem();
  SourceLines lines(*read);
  EXPECT_FALSE(ReadDataText(*read, text, &lines).ok());
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[1][2]), 5);
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[1][3]), 6);
  EXPECT_EQ(lines.LineOf(*read, &read->MaxDryingDepth), 29);
  EXPECT_EQ(lines.LineOf(*read, &read->NumFillMaterials), 4);
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[2][1]), 0) << "never read";
  // A copy of the problem finds the same lines.
  auto copy = std::make_unique<ProblemData>(*read);
  EXPECT_EQ(lines.LineOf(*copy, &copy->FoundationLayer[1][3]), 6);
  const std::vector<Finding> found = CheckFindings(*read, CheckMode::kFull, &lines);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 6);
  EXPECT_EQ(lines.failureLine(), 0);

  SourceLines failed(*read);
  EXPECT_FALSE(ReadDataText(*read, " 100 'T'  1  1\r\n 101  1 \r 102  abc", &failed).ok());
  EXPECT_EQ(failed.failureLine(), 3) << "a lone CR ends a line too";
  EXPECT_EQ(failed.failure(), "\"abc\" is not a number");
}

TEST(ShownValueTest, Forms) {
  const std::pair<float, const char*> cases[] = {
      {0, "0"},         {.04f, "0.04"}, {-.5f, "-0.5"}, {365.5f, "365.5"},
      {1e-8f, "1E-08"}, {12, "12"},     {NAN, "NaN"},   {-INFINITY, "-infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ShownValue(value), text);
}

}  // namespace
}  // namespace data

namespace data {
namespace {

TEST(RandomProblemsTest, PassTheCheckAndReadBackAsWritten) {
  auto problem = testing::NewProblem();
  auto again = testing::NewProblem();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    MakeRandomProblem(*problem, seed);
    EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty()) << "seed " << seed;
    const std::string text = FormatDataFile(*problem);
    ASSERT_FALSE(text.empty()) << "seed " << seed;
    ASSERT_TRUE(ReadDataText(*again, text).ok()) << "seed " << seed;
    EXPECT_EQ(FormatDataFile(*again), text) << "seed " << seed;

    MakeRandomRestart(*problem, seed);
    EXPECT_TRUE(CheckRestartFindings(*problem).empty()) << "seed " << seed;
    const std::string restart = FormatRestartFile(*problem);
    ASSERT_TRUE(ReadRestartText(*again, restart).ok()) << "seed " << seed;
    EXPECT_EQ(FormatRestartFile(*again), restart) << "seed " << seed;
  }
  MakeRandomProblem(*problem, 7);
  MakeRandomProblem(*again, 7);
  EXPECT_TRUE(*problem == *again) << "a seed gives one problem";
}

}  // namespace
}  // namespace data
